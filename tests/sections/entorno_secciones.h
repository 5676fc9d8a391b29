// A fresh store with the in-memory catalogue open, the model's global files and the shipped
// catalogues (or a folder of the test's own).
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "files/entorno.h"
#include "memory/memory.h"
#include "sections/sections.h"

namespace korvane::prueba {

class ConCatalogo : public ConArchivos {
 protected:
  void SetUp() override {
    ConArchivos::SetUp();
    ASSERT_EQ(INICMD(400'000), 0);
    ReiniciaNivelCatalogo();
    PonCarpetaCatalogos("");
    ASSERT_EQ(PERFIL("ABRE"), 0);
  }
  void TearDown() override {
    PonCarpetaCatalogos("");
    ReiniciaNivelCatalogo();
    ConArchivos::TearDown();
  }
  std::string errores() { return contenido(".err"); }
  std::string avisos() { return contenido(".avs"); }
  bool hayCaja(const std::string& fragmento) {
    for (const auto& c : kit::cajasRegistradas())
      if (c.texto.find(fragmento) != std::string::npos) return true;
    return false;
  }
  // A catalogue folder of the test's own with one profile file.
  void catalogoPropio(const std::string& nombre, const std::string& texto) {
    std::filesystem::create_directories(dir_.archivo("cat/Perfiles"));
    escribeBytes(dir_.archivo("cat/Perfiles/" + nombre + ".PER"), texto);
    PonCarpetaCatalogos(dir_.archivo("cat"));
  }
  // One search of one design property; the label found, or "" when it is unchanged.
  int busca(const std::string& gama, const std::string& cond, const char* modo, const char* pin,
            double in, const char* sistema, const char* pout, double& out, std::string& label) {
    const std::vector<std::string> g = {rellena(gama, 8)}, c = {rellena(cond, 12)};
    std::vector<std::string> id = {std::string(12, ' ')};
    const int r = BUSPER(g, c, 1, modo, pin, &in, sistema, pout, &out, sistema, id);
    label = std::string(recorta(id[0]));
    return r;
  }
};

}  // namespace korvane::prueba
