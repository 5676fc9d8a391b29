// A data file in a temporary folder opened as the input of the line reader, the model's
// output files beside it, and the data language's state as a new load leaves it.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/files.h"
#include "input/input.h"
#include "memory/memory.h"
#include "platform/kit/kit.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"
#include "platform/rt/unidades.h"
#include "rt/carpeta.h"

namespace korvane::prueba {

inline void estadoLenguajeNuevo() {
  itemsLinea = ItemsLinea{};
  variablesUsuario = VariablesUsuario{};
  listasNombradas = ListasNombradas{};
  estadoControl = EstadoControl{};
  estadoControl.AsignacionPermitida = 1;  // as after the general parameters
  controlEjecucion = ControlEjecucion{};
}

// One delivered line: its text and its items.
struct Linea {
  std::string texto;
  std::vector<std::string> tipos;
  std::vector<double> valores;
};

class ConDatos : public ::testing::Test {
 protected:
  void SetUp() override {
    ReiniciaAvisos();
    kit::cajasRegistradas().clear();
    EstadoProceso = 0;
    estadoLenguajeNuevo();
    ASSERT_EQ(INICMD(1'000'000), 0);  // the named lists keep their values in the store
    base_ = dir_.archivo("modelo");
  }
  void TearDown() override {
    static_cast<void>(CierraArchivosGlobales());
    ReiniciaAvisos();
    kit::cajasRegistradas().clear();
    EstadoProceso = 0;
    estadoLenguajeNuevo();
  }
  // Writes the data file (UTF-8 text) and opens it with the model's output files.
  void datos(const std::string& texto) {
    ASSERT_EQ(CierraArchivosGlobales(), 0);  // those of an earlier text, if any
    const std::string archivo = base_ + ".kvz";
    escribeBytes(archivo, texto);
    int estado = 0;
    ASSERT_EQ(AbreArchivosGlobales(base_, archivo, estado), 0);
  }
  // Every line the reader delivers up to the end of the file.
  std::vector<Linea> lineas() {
    std::vector<Linea> r;
    for (int n = 0; n < 10000 && LeeLineaDatos() == 0; ++n) r.push_back(actual());
    return r;
  }
  static Linea actual() {
    const auto& il = itemsLinea;
    Linea l;
    l.texto = std::string(recortaAmbos(il.LineaDatos));
    for (int i = 1; i <= il.NItems; ++i) {
      l.tipos.push_back(il.TipoItem[i]);
      l.valores.push_back(il.DoblItem[i]);
    }
    return l;
  }
  // The texts of the delivered lines.
  std::vector<std::string> textos() {
    std::vector<std::string> t;
    for (const Linea& l : lineas()) t.push_back(l.texto);
    return t;
  }
  // The current bytes of an output file of the model as a command that ended leaves it.
  std::string contenido(const char* extension) {
    for (int u : {IFSAL, IFEVD, IFERR, IFAVS})
      if (u) {
        EXPECT_EQ(rt::confirma(u), 0) << "unidad " << u;
      }
    return bytesDe(base_ + extension);
  }
  // Every line that went to the warnings window, joined by new lines.
  static std::string avisos() {
    std::string t;
    for (const std::string& l : LineasVentanaAvisos()) t += l + "\n";
    return t;
  }
  CarpetaTemporal dir_;
  std::string base_;
};

}  // namespace korvane::prueba
