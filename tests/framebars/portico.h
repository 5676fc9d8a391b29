// Frame models placed in the store as the model reader leaves them: the truss placement of the
// analysis tests with frame groups on top (reference points, release masks, sections) and the
// bar and thermal loads of each state.
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "analysis/analysis.h"
#include "analysis/modelo_prueba.h"
#include "framebars/resultados.h"
#include "info/info.h"
#include "memory/memory.h"

namespace korvane::prueba {

using resultados::familia;

// E, G (Nu = 0.3), Nu, Rho, Alfa, SigE.
constexpr std::array<double, 8> kAcero{2.1e8, 2.1e8 * 0.5 / 1.3, 0.3, 78.5, 1.2e-5, 2.75e5, 0, 0};
// A, Ay, Az, It, Iy, Iz.
constexpr std::array<double, 6> kSeccion{0.01, 0, 0, 2e-4, 1e-4, 5e-5};

struct CargaBarra {
  int elemento, codigo;
  std::array<double, 12> valores;
};

// A frame model: the truss placement of the analysis tests, with frame groups on top.
struct Portico {
  Modelo m;
  std::vector<std::array<double, 6>> secciones{kSeccion};
  std::vector<std::vector<std::array<int, 2>>> mascaras;  // per group, per bar (I, J)
  std::vector<std::vector<int>> tipos;                    // per group: 1 truss, 2 frame
  std::vector<std::vector<CargaBarra>> cargasBarra;       // per state
  std::vector<std::vector<std::pair<int, double>>> termicas;  // per state: element, dT
};

inline int crea(const std::string& n, const char* tipo, int n1, int n2 = 1) {
  int inicio = 0;
  EXPECT_EQ(CREA(n, tipo, n1, n2, 1, inicio), 0) << n;
  return inicio;
}

inline void coloca(const Portico& p, const std::vector<int>& tiposGrupo) {
  Modelo m = p.m;
  m.areas.assign(p.secciones.size(), 0.0);
  colocaModelo(m);
  auto& c = Contadores;
  c.hayBNAE = c.hayBNRE = 0;
  int q = 0;
  ASSERT_EQ(BUSCA("IGRU", q), 0);
  int ultimo = 0;
  for (int g = 0; g < c.NGE; ++g) {
    const int tipo = tiposGrupo[g];
    enteroMD(q + 4 * g) = tipo;
    c.tipoGrupo[g] = tipo;
    (tipo == 2 ? c.hayBNRE : c.hayBNAE) = 1;
    const int n = static_cast<int>(m.grupos[g].size());
    if (tipo == 2) {
      // Reference points by default and release masks, as the frame-bar reader stores them.
      const int ca = crea(familia("CA", g + 1), "D", n, 3);
      const int ln = crea(familia("LN", g + 1), "E", n, 2);
      for (int r = 0; r < n; ++r) {
        const auto& b = m.grupos[g][r];
        double p3[3];
        const double t[3] = {0, 0, 0};
        puntoReferenciaPorDefecto(m.nudos[b.i - 1].data(), m.nudos[b.j - 1].data(), t, p3);
        for (int k = 0; k < 3; ++k) dobleMD(ca + r + n * k) = p3[k];
        if (g < static_cast<int>(p.mascaras.size()) && r < static_cast<int>(p.mascaras[g].size()))
          for (int k = 0; k < 2; ++k) enteroMD(ln + r + n * k) = p.mascaras[g][r][k];
      }
    }
    ultimo += n;
  }
  (void)ultimo;
  for (std::size_t s = 0; s < p.cargasBarra.size() + p.termicas.size(); ++s) {
    const bool termica = s >= p.cargasBarra.size();
    const std::size_t estado = termica ? s - p.cargasBarra.size() : s;
    const int n = static_cast<int>(termica ? p.termicas[estado].size() : p.cargasBarra[estado].size());
    if (n == 0) continue;
    const int num = static_cast<int>(estado) + 1;
    if (termica) {
      const int a = crea(familia("NT", num), "E", n), b = crea(familia("FT", num), "D", 1, n);
      for (int k = 0; k < n; ++k) {
        enteroMD(a + k) = p.termicas[estado][k].first;
        dobleMD(b + k) = p.termicas[estado][k].second;
      }
    } else {
      const int a = crea(familia("NB", num), "E", 2, n), b = crea(familia("FB", num), "D", 12, n);
      for (int k = 0; k < n; ++k) {
        enteroMD(a + 2 * k) = p.cargasBarra[estado][k].elemento;
        enteroMD(a + 2 * k + 1) = p.cargasBarra[estado][k].codigo;
        for (int v = 0; v < 12; ++v) dobleMD(b + 12 * k + v) = p.cargasBarra[estado][k].valores[v];
      }
    }
  }
  ASSERT_EQ(BUSCA("PROE", q), 0);
  const int npg = c.NPG;
  for (int i = 0; i < npg; ++i)
    for (int k = 0; k < 6; ++k) dobleMD(q + i + npg * k) = p.secciones[i][k];
  ASSERT_EQ(BUSCA("TICA", q), 0);
  for (std::size_t s = 0; s < p.cargasBarra.size(); ++s)
    enteroMD(q + 6 * s + 2) = static_cast<int>(p.cargasBarra[s].size());
  for (std::size_t s = 0; s < p.termicas.size(); ++s)
    enteroMD(q + 6 * s + 3) = static_cast<int>(p.termicas[s].size());
}

}  // namespace korvane::prueba
