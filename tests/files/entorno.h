// A fresh message state and the five global files of a model in a temporary folder.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "files/files.h"
#include "platform/kit/kit.h"
#include "platform/rt/globals.h"
#include "platform/rt/reloj.h"
#include "platform/rt/texto.h"
#include "platform/rt/unidades.h"
#include "rt/carpeta.h"

namespace korvane::prueba {

inline void reiniciaMensajes() {
  ReiniciaAvisos();
  PonSumideroVentanaAvisos({});
  kit::cajasRegistradas().clear();
  EstadoProceso = 0;
  nError = -1;
}

class ConArchivos : public ::testing::Test {
 protected:
  void SetUp() override {
    reiniciaMensajes();
    base_ = dir_.archivo("modelo");
    int estado = 0;
    ASSERT_EQ(AbreArchivosGlobales(base_, "", estado), 0);
  }
  void TearDown() override {
    static_cast<void>(CierraArchivosGlobales());  // a test may have broken the files on purpose
    rt::fijaRelojPrueba(std::nullopt);
    reiniciaMensajes();
  }
  // The current text of an output file of the model as a command that ended leaves it, as program text: the
  // file's UTF-8 read back as CP1252.
  std::string contenido(const char* extension) {
    for (int u : {IFSAL, IFEVD, IFERR, IFAVS})
      if (u) {
        EXPECT_EQ(rt::confirma(u), 0) << "unidad " << u;
      }
    return utf8ACp1252(bytes(extension));
  }
  std::string bytes(const char* extension) {
    for (int u : {IFSAL, IFEVD, IFERR, IFAVS})
      if (u) {
        EXPECT_EQ(rt::confirma(u), 0) << "unidad " << u;
      }
    return bytesDe(base_ + extension);
  }
  CarpetaTemporal dir_;
  std::string base_;
};

}  // namespace korvane::prueba
