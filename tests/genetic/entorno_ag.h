// The genetic algorithm on a fresh store with a model's files in a temporary folder: the
// settings at their defaults, the results folder in the folder, the hooks empty.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/files.h"
#include "frame/frame.h"
#include "genetic/genetic.h"
#include "optdata/optdata.h"
#include "platform/rt/formato.h"
#include "platform/rt/unidades.h"
#include "reader/entorno_base.h"

namespace korvane::prueba {

// The genetic algorithm's program-wide state as at the start of the program, with the defaults.
inline void reiniciaAG() {
  static const PoblacionAG vacia{};
  comunAG = ComunAG{};
  poblacionAG = vacia;
  codificacionAG = CodificacionAG{};
  estadoPenalAG = EstadoPenalAG{};
  enganchesAG = EnganchesAG{};
  procesadorAG = ProcesadorAG{};
  graficosAG = GraficosAG{};
  IdVentanasFunciones = IdVentanasFuncionesAG{};
  MemResultadosAG("BORRA");
  ImagenesAG().clear();
  ValoresPorDefectoAG();
  EscrituraAG = 1;
  nCasoAG = 0;
  nEvalFunc = nFilter = 0;
}

class ConAG : public ConArchivosModelo {
 protected:
  void SetUp() override {
    ConArchivosModelo::SetUp();
    resultados_ = CarpetaResultados;
    imagenes_ = CarpetaImagenes;
    CarpetaResultados = dir_.archivo("Resultados") + "/";
    CarpetaImagenes = dir_.archivo("Imagenes") + "/";
    IniParamsControl();
    reinicia();
    abre("");
  }
  void TearDown() override {
    CierraTrazaAG();
    reinicia();
    CarpetaResultados = resultados_;
    CarpetaImagenes = imagenes_;
    ConArchivosModelo::TearDown();
  }
  static void reinicia() { reiniciaAG(); }
  // The parameters of a run set directly: bounds, allowed values and kind of each.
  struct Parametro {
    double min, max;
    int posibles;
    const char* tipo = "CONT";
  };
  static void parametros(const std::vector<Parametro>& v) {
    comunAG.NPARAM = static_cast<int>(v.size());
    for (int k = 1; k <= comunAG.NPARAM; ++k) {
      const Parametro& p = v[static_cast<std::size_t>(k - 1)];
      comunAG.PARMIN(k) = codificacionAG.PARMINV(k) = p.min;
      comunAG.PARMAX(k) = codificacionAG.PARMAXV(k) = p.max;
      comunAG.NPOSIBL(k) = p.posibles;
      codificacionAG.tipo(k).pon(p.tipo);
    }
  }
  // The encoding of the parameters as a run's start builds it (the population drawn too).
  static void codifica() {
    double s1 = 0, s2 = 0;
    int fallo = 0;
    iniciaAG(s1, s2, fallo);
    ASSERT_EQ(fallo, 0);
  }
  std::string evolucion() {
    if (IFEVD != 0) {
      EXPECT_EQ(rt::confirma(IFEVD), 0);
    }
    return utf8ACp1252(bytesDe(base_ + ".evd"));
  }
  std::string listado() {
    if (IFSAL != 0) {
      EXPECT_EQ(rt::confirma(IFSAL), 0);
    }
    return utf8ACp1252(bytesDe(base_ + ".rst"));
  }
  // The lines of a text.
  static std::vector<std::string> lineas(const std::string& t) { return lineasDe(t); }

  std::string resultados_, imagenes_;
};

}  // namespace korvane::prueba
