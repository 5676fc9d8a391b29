// A plane truss girder placed in the work store as the model reader leaves it, for the
// benchmarks of the analysis.
#pragma once
#include <array>
#include <cmath>
#include <vector>

#include "analysis/analysis.h"
#include "info/info.h"
#include "memory/memory.h"

namespace korvane::banco {

inline int creaArreglo(const char* nombre, const char* tipo, int n1, int n2 = 1) {
  int inicio = 0;
  CREA(nombre, tipo, n1, n2, 1, inicio);
  return inicio;
}

// One group of truss bars of material and property 1 between the given nodes; their count.
inline int colocaBarras(const std::vector<std::array<int, 2>>& barras) {
  auto& c = Contadores;
  const int ne = static_cast<int>(barras.size());
  c.NE = c.mayorGrupo = ne;
  c.NGE = 1;
  c.tipoGrupo[0] = 1;
  c.hayBNAE = 1;
  int q = creaArreglo("IGRU", "E", 4, 1);
  enteroMD(q) = 1, enteroMD(q + 1) = ne, enteroMD(q + 3) = 2;
  q = creaArreglo("IE01", "E", ne, 6);
  for (int e = 0; e < ne; ++e) {
    enteroMD(q + e) = barras[e][0];
    enteroMD(q + e + ne) = barras[e][1];
    enteroMD(q + e + 2 * ne) = 1;
    enteroMD(q + e + 3 * ne) = 1;
  }
  return ne;
}

// A girder of p panels of 1 x 1 with bottom and top chords, verticals and diagonals: nodes
// 2k+1 (bottom) and 2k+2 (top) at x = k; pinned at the first bottom node, on rollers every ten
// panels and at the last; a load of -1 in Y at every top node.
inline void colocaViga(int p) {
  INICMD(40'000'000);
  IniEstadoModelo();
  IniEstadoResultados();
  PONPREF("Pemo", "90");
  auto& c = Contadores;
  const int nu = 2 * (p + 1);
  c.NU = c.NUMAX = nu;
  int q = creaArreglo("COOR", "D", nu, 3);
  for (int i = 0; i < nu; ++i) {
    dobleMD(q + i) = i / 2;
    dobleMD(q + i + nu) = i % 2;
  }
  q = creaArreglo("NUDI", "E", nu);
  for (int i = 0; i < nu; ++i) enteroMD(q + i) = i + 1;
  c.NNR = nu;
  q = creaArreglo("NUDR", "E", nu);
  const int g = creaArreglo("IGDR", "E", 6, nu);
  for (int i = 0; i < nu; ++i) {
    enteroMD(q + i) = i + 1;
    // Bottom nodes of every tenth panel on rollers: a continuous girder of short spans keeps
    // the system well conditioned however long it is.
    const bool apoyo = i % 2 == 0 && (i / 2) % 10 == 0;
    const int codigos[6] = {i == 0, apoyo || i == nu - 2, 1, 1, 1, 1};
    for (int k = 0; k < 6; ++k) enteroMD(g + k + 6 * i) = codigos[k];
  }
  std::vector<std::array<int, 2>> barras;
  for (int k = 0; k < p; ++k) {
    const int b0 = 2 * k + 1, t0 = 2 * k + 2, b1 = 2 * k + 3, t1 = 2 * k + 4;
    barras.push_back({b0, b1});
    barras.push_back({t0, t1});
    barras.push_back({b0, t0});
    barras.push_back({b0, t1});
  }
  barras.push_back({nu - 1, nu});
  const int ne = colocaBarras(barras);
  c.NECS = 1;
  creaArreglo("VGRA", "D", 1, 3);
  q = creaArreglo("NC01", "E", 1, p + 1);
  const int f = creaArreglo("FN01", "D", 6, p + 1);
  for (int k = 0; k <= p; ++k) {
    enteroMD(q + k) = 2 * k + 2;
    dobleMD(f + 1 + 6 * k) = -1.0;
  }
  c.NPM = 1, c.NIM = 8, c.NPG = 1, c.NIP = 22;
  PONPREF("####", "####");
  q = creaArreglo("PROM", "D", 1, 8);
  dobleMD(q) = 2.1e8;
  q = creaArreglo("PROE", "D", 1, 22);
  dobleMD(q) = 1e-3;
  q = creaArreglo("TICA", "E", 6, 1);
  enteroMD(q) = p + 1;
  q = creaArreglo("LONG", "D", ne);
  for (int e = 0; e < ne; ++e) {
    const bool diagonal = (e % 4) == 3 && e < 4 * p;
    dobleMD(q + e) = diagonal ? std::sqrt(2.0) : 1.0;
  }
  PONPREF("Pemo", "90");
}

}  // namespace korvane::banco
