// A model data file in a temporary folder with the model's output files beside it, on a fresh
// work store, and the messages it gave.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "files/files.h"
#include "memory/memory.h"
#include "platform/kit/kit.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"
#include "platform/rt/unidades.h"
#include "rt/carpeta.h"

namespace korvane::prueba {

class ConArchivosModelo : public ::testing::Test {
 protected:
  void SetUp() override {
    limpiaMensajes();
    ASSERT_EQ(INICMD(4'000'000), 0);
    base_ = dir_.archivo("modelo");
  }
  void TearDown() override {
    static_cast<void>(CierraArchivosGlobales());
    limpiaMensajes();
  }
  static void limpiaMensajes() {
    ReiniciaAvisos();
    PonSumideroVentanaAvisos({});
    kit::cajasRegistradas().clear();
    EstadoProceso = 0;
  }
  // Writes the data file and opens it with the model's output files.
  void abre(const std::string& texto) {
    ASSERT_EQ(CierraArchivosGlobales(), 0);  // those of an earlier text, if any
    const std::string archivo = base_ + ".kvz";
    escribeBytes(archivo, texto);
    int estado = 0;
    ASSERT_EQ(AbreArchivosGlobales(base_, archivo, estado), 0);
  }
  // The warnings and errors files of the model so far (the program's CP1252 text).
  std::string avisos() {
    if (IFAVS != 0) {
      EXPECT_EQ(rt::confirma(IFAVS), 0);
    }
    return utf8ACp1252(bytesDe(base_ + ".avs"));
  }
  std::string errores() {
    if (IFERR != 0) {
      EXPECT_EQ(rt::confirma(IFERR), 0);
    }
    return utf8ACp1252(bytesDe(base_ + ".err"));
  }
  bool hayAviso(const std::string& fragmento) { return avisos().find(fragmento) != std::string::npos; }
  // The data file as the messages name it.
  std::string archivoModelo() const { return base_ + ".kvz"; }

  CarpetaTemporal dir_;
  std::string base_;
};

}  // namespace korvane::prueba
