// Plane models placed in the work store as the model reader leaves them, for the analysis
// sequence: coordinates, restraints (Z and the rotations always held), groups of plane elements,
// materials, thickness, nodal loads and element areas.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "analysis/modelo_prueba.h"
#include "plane/malla.h"
#include "info/info.h"
#include "memory/memory.h"

namespace korvane::prueba {

struct GrupoPlano {
  int subtipo = 1;                     // 1 plane stress, 2 plane strain (0 with truss bars)
  std::vector<std::vector<int>> elems; // node numbers, 4 to 8 each (the same count)
  int tipo = 3;                        // 3 plane elements, 1 truss bars (2 nodes each)
};
struct ModeloPlano {
  std::vector<std::array<double, 2>> nudos;
  std::vector<std::array<int, 3>> apoyos;          // node, DX held, DY held
  std::vector<std::array<double, 3>> materiales;   // E, Nu, density
  double espesor = 1;
  std::vector<GrupoPlano> grupos;
  std::vector<std::array<double, 3>> cargas;       // node, FX, FY of the one load state
};

inline void colocaModeloPlano(const ModeloPlano& m) {
  almacenNuevo(4'000'000);
  if (::testing::Test::HasFatalFailure()) return;
  auto& c = Contadores;
  colocaNudos(m.nudos, {});
  const int nu = c.NU;
  // Every node holds Z and the rotations; the supports hold their translations too.
  c.NNR = nu;
  int p = crea("NUDR", "E", nu);
  const int q = crea("IGDR", "E", 6, nu);
  for (int i = 0; i < nu; ++i) {
    enteroMD(p + i) = i + 1;
    for (int k = 2; k < 6; ++k) enteroMD(q + k + 6 * i) = 1;
  }
  for (const auto& a : m.apoyos)
    for (int k = 0; k < 2; ++k) enteroMD(q + k + 6 * (a[0] - 1)) = a[1 + k];
  c.NGE = static_cast<int>(m.grupos.size());
  p = crea("IGRU", "E", 4, c.NGE);
  int ne = 0;
  for (int g = 0; g < c.NGE; ++g) {
    const auto& gr = m.grupos[g];
    const int n = static_cast<int>(gr.elems.size()), k = static_cast<int>(gr.elems[0].size());
    const int v[4] = {gr.tipo, n, gr.subtipo, k};
    for (int j = 0; j < 4; ++j) enteroMD(p + 4 * g + j) = v[j];
    c.tipoGrupo[g] = gr.tipo;
    c.subtipoGrupo[g] = gr.subtipo;
    (gr.tipo == 1 ? c.hayBNAE : gr.subtipo == 2 ? c.hayEPDP : c.hayEPTP) = 1;
    c.mayorGrupo = std::max(c.mayorGrupo, n);
    ne += n;
    std::string ie;
    ASSERT_EQ(NOMBRE("IE", g + 1, ie), 0);
    const int t = crea(ie.c_str(), "E", n, k + 4);
    for (int r = 0; r < n; ++r) {
      for (int j = 0; j < k; ++j) enteroMD(t + r + n * j) = gr.elems[r][j];
      enteroMD(t + r + n * k) = 1;
      enteroMD(t + r + n * (k + 1)) = 1;
    }
  }
  c.NE = ne;
  c.NECS = 1;
  crea("VGRA", "D", 1, 3);
  const int nc = static_cast<int>(m.cargas.size());
  p = crea("NC01", "E", 1, nc);
  const int f = crea("FN01", "D", 6, nc);
  for (int i = 0; i < nc; ++i) {
    enteroMD(p + i) = static_cast<int>(m.cargas[i][0]);
    dobleMD(f + 6 * i) = m.cargas[i][1];
    dobleMD(f + 6 * i + 1) = m.cargas[i][2];
  }
  c.NPG = 1;
  c.NIP = 22;
  crea("EPRE", "A8", 1, 2);
  ASSERT_EQ(PONPREF("####", "####"), 0);
  c.NPM = static_cast<int>(m.materiales.size());
  c.NIM = 8;
  crea("MATS", "A12", c.NPM, 2);
  p = crea("PROM", "D", c.NPM, 8);
  for (int i = 0; i < c.NPM; ++i) {
    const double v[4] = {m.materiales[i][0], m.materiales[i][0] / (2 * (1 + m.materiales[i][1])),
                         m.materiales[i][1], m.materiales[i][2]};
    for (int k = 0; k < 4; ++k) dobleMD(p + i + c.NPM * k) = v[k];
  }
  p = crea("PROE", "D", 1, 22);
  dobleMD(p) = m.espesor;
  p = crea("TICA", "E", 6, 1);
  enteroMD(p) = nc;
  crea("TIHC", "A4", 1, 20);
  // Bar lengths, and plane areas from the corners as the reader computes them.
  p = crea("LONG", "D", ne);
  int e = 0;
  for (const auto& g : m.grupos)
    for (const auto& el : g.elems) {
      double x[4] = {}, y[4] = {};
      for (std::size_t j = 0; j < 4 && j < el.size(); ++j) {
        x[j] = m.nudos[el[j] - 1][0];
        y[j] = m.nudos[el[j] - 1][1];
      }
      dobleMD(p + e++) = g.tipo == 1 ? std::hypot(x[1] - x[0], y[1] - y[0]) : areaEsquinas(x, y);
    }
  ASSERT_EQ(PONPREF("Pemo", "90"), 0);
}

}  // namespace korvane::prueba
