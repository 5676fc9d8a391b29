// The listings' test set-up: the model files in a temporary folder, a fixed clock and page
// title, the unit labels of "mkN", and helpers that read the listing back.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "analysis/modelo_prueba.h"
#include "files/entorno.h"
#include "files/files.h"
#include "frame/frame.h"
#include "info/info.h"
#include "info/listados.h"
#include "input/modelo.h"
#include "memory/memory.h"
#include "optdata/optdata.h"
#include "platform/rt/globals.h"
#include "platform/rt/reloj.h"

namespace korvane::prueba {

class Listados : public ConAnalisis {
 protected:
  void SetUp() override {
    ConAnalisis::SetUp();
    rt::fijaRelojPrueba(rt::FechaHora{2026, 12, 27, 10, 30, 0, 0});
    PonTituloPaginas("Celosia triangular", "Korvane");
    paramsControl.SISUNI = "mkN ";
    EtiquetasUnidades();
    EscrituraDatos = EscrituraResultados = 0;
    OrdenesEscDat = {};
    OrdenesEscRes = {};
    int lineas = 0;
    CabeceraPagina(IFSAL, lineas, 1);
  }
  // The listing as lines.
  std::vector<std::string> lineas() {
    std::vector<std::string> l;
    const std::string t = contenido(".rst");
    std::size_t p = 0;
    while (p < t.size()) {
      std::size_t q = t.find('\n', p);
      if (q == std::string::npos) q = t.size();
      l.push_back(t.substr(p, q - p));
      p = q + 1;
    }
    return l;
  }
  // Lines written between page headers: one count per page, header lines left out.
  std::vector<int> lineasPorPagina() {
    std::vector<int> paginas;
    const std::vector<std::string> l = lineas();
    for (std::size_t i = 0; i < l.size(); ++i) {
      if (l[i].find(" Página") != std::string::npos) {
        paginas.push_back(0);
        i += 3;  // the rest of the header
        continue;
      }
      if (!paginas.empty() && i + 1 < l.size() && l[i + 1].find(" Página") != std::string::npos)
        continue;  // the empty first line of the next header
      if (!paginas.empty()) ++paginas.back();
    }
    return paginas;
  }
  static int crea(const char* nombre, const char* tipo, int n1, int n2 = 1, int n3 = 1) {
    int inicio = 0;
    EXPECT_EQ(CREA_C(nombre, tipo, n1, n2, n3, inicio), 0) << nombre;
    return inicio;
  }
  // Titles of the load states, each padded to 80 characters.
  static void titulos(const std::vector<std::string>& t) {
    const int n = static_cast<int>(t.size());
    const int p = crea("TIHC", "A4", n, 20);
    for (int s = 0; s < n; ++s) {
      std::string x = t[s];
      x.resize(80, ' ');
      for (int w = 0; w < 20; ++w)
        for (int c = 0; c < 4; ++c) textoMD(p + s + n * w, 4)[c] = x[4 * w + c];
    }
  }
  static int cuenta(const std::string& texto, const std::string& que) { return cuentaEn(texto, que); }

 public:
  static int cuentaEn(const std::string& texto, const std::string& que) {
    int n = 0;
    for (std::size_t p = texto.find(que); p != std::string::npos; p = texto.find(que, p + 1)) ++n;
    return n;
  }
};

}  // namespace korvane::prueba
