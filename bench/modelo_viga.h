// A plane truss girder placed in the work store as the model reader leaves it, for the
// benchmarks of the analysis.
#pragma once
#include <array>
#include <cmath>
#include <vector>

#include "analysis/analysis.h"
#include "info/info.h"
#include "memory/memory.h"
#include "almacen_banco.h"
#include "estado_banco.h"

namespace korvane::banco {

// A fresh store of `palabras` words under the analysis pair and nu nodes numbered 1..nu, every
// one in the restraint table with the codes `codigos(row)`; the start of COOR, to be filled.
template <typename Codigos>
int colocaNudos(int nu, int palabras, Codigos codigos) {
  almacenNuevo(palabras);
  auto& c = Contadores;
  c.NU = c.NUMAX = nu;
  const int coor = creaArreglo("COOR", "D", nu, 3);
  int q = creaArreglo("NUDI", "E", nu);
  for (int i = 0; i < nu; ++i) enteroMD(q + i) = i + 1;
  c.NNR = nu;
  q = creaArreglo("NUDR", "E", nu);
  const int g = creaArreglo("IGDR", "E", 6, nu);
  for (int i = 0; i < nu; ++i) {
    enteroMD(q + i) = i + 1;
    const std::array<int, 6> r = codigos(i);
    for (int k = 0; k < 6; ++k) enteroMD(g + k + 6 * i) = r[k];
  }
  return coor;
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

// The one load state, a load of the nodes `cargados` along the component `componente` (0 to 5),
// and the shared arrays: one steel of E 2.1e8, one property of area 1e-3, the bars' lengths.
inline void colocaCargasYComunes(const std::vector<int>& cargados, int componente, double valor,
                                 const std::vector<double>& longitudes) {
  auto& c = Contadores;
  c.NECS = 1;
  creaArreglo("VGRA", "D", 1, 3);
  const int n = static_cast<int>(cargados.size());
  int q = creaArreglo("NC01", "E", 1, n);
  const int f = creaArreglo("FN01", "D", 6, n);
  for (int r = 0; r < n; ++r) {
    enteroMD(q + r) = cargados[r];
    dobleMD(f + componente + 6 * r) = valor;
  }
  c.NPM = 1, c.NIM = 8, c.NPG = 1, c.NIP = 22;
  banco::exige(PONPREF("####", "####"), "PONPREF");
  q = creaArreglo("PROM", "D", 1, 8);
  dobleMD(q) = 2.1e8;
  q = creaArreglo("PROE", "D", 1, 22);
  dobleMD(q) = 1e-3;
  q = creaArreglo("TICA", "E", 6, 1);
  enteroMD(q) = n;
  q = creaArreglo("LONG", "D", static_cast<int>(longitudes.size()));
  for (std::size_t e = 0; e < longitudes.size(); ++e) dobleMD(q + static_cast<int>(e)) = longitudes[e];
  banco::exige(PONPREF("Pemo", "90"), "PONPREF");
}

// A girder of p panels of 1 x 1 with bottom and top chords, verticals and diagonals: nodes
// 2k+1 (bottom) and 2k+2 (top) at x = k; pinned at the first bottom node, on rollers every ten
// panels and at the last; a load of -1 in Y at every top node.
inline void colocaViga(int p) {
  const int nu = 2 * (p + 1);
  // Bottom nodes of every tenth panel on rollers: a continuous girder of short spans keeps the
  // system well conditioned however long it is.
  const int q = colocaNudos(nu, 40'000'000, [nu](int i) {
    const bool apoyo = i % 2 == 0 && (i / 2) % 10 == 0;
    return std::array<int, 6>{i == 0, apoyo || i == nu - 2, 1, 1, 1, 1};
  });
  for (int i = 0; i < nu; ++i) {
    dobleMD(q + i) = i / 2;
    dobleMD(q + i + nu) = i % 2;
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
  std::vector<int> arriba;
  for (int k = 0; k <= p; ++k) arriba.push_back(2 * k + 2);
  std::vector<double> longitudes;
  for (int e = 0; e < ne; ++e) {
    const bool diagonal = (e % 4) == 3 && e < 4 * p;
    longitudes.push_back(diagonal ? std::sqrt(2.0) : 1.0);
  }
  colocaCargasYComunes(arriba, 1, -1.0, longitudes);
}

}  // namespace korvane::banco
