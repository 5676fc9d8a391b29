// A space grid of truss bars placed in the work store as the model reader leaves it, for the
// benchmarks of the band solver: nx x ny x nz nodes 1 apart, numbered along X, then Y, then Z;
// the bars of every edge and one diagonal of every face (each cell then a rigid body), the
// bottom layer fixed, a lateral load at every top node.
#pragma once
#include <array>
#include <cmath>
#include <vector>

#include "analysis/analysis.h"
#include "info/info.h"
#include "memory/memory.h"
#include "modelo_viga.h"

namespace korvane::banco {

// 7 x 16 x 424 nodes: 142,128 equations, half band 360 (the yz diagonals span 7 x 17 nodes). A
// larger grid needs a larger store.
inline void colocaMalla(int nx = 7, int ny = 16, int nz = 424, int palabras = 40'000'000) {
  INICMD(palabras);
  IniEstadoModelo();
  IniEstadoResultados();
  PONPREF("Pemo", "90");
  auto& c = Contadores;
  const int nu = nx * ny * nz;
  auto id = [&](int i, int j, int k) { return 1 + i + nx * (j + ny * k); };
  c.NU = c.NUMAX = nu;
  int q = creaArreglo("COOR", "D", nu, 3);
  for (int k = 0; k < nz; ++k)
    for (int j = 0; j < ny; ++j)
      for (int i = 0; i < nx; ++i) {
        const int r = id(i, j, k) - 1;
        dobleMD(q + r) = i;
        dobleMD(q + r + nu) = j;
        dobleMD(q + r + 2 * nu) = k;
      }
  q = creaArreglo("NUDI", "E", nu);
  for (int i = 0; i < nu; ++i) enteroMD(q + i) = i + 1;
  c.NNR = nu;
  q = creaArreglo("NUDR", "E", nu);
  const int g = creaArreglo("IGDR", "E", 6, nu);
  for (int i = 0; i < nu; ++i) {
    enteroMD(q + i) = i + 1;
    const int fijo = i < nx * ny ? 1 : 0;
    const int codigos[6] = {fijo, fijo, fijo, 1, 1, 1};
    for (int k = 0; k < 6; ++k) enteroMD(g + k + 6 * i) = codigos[k];
  }
  std::vector<std::array<int, 2>> barras;
  std::vector<double> longitudes;
  auto barra = [&](int a, int b, double l) {
    barras.push_back({a, b});
    longitudes.push_back(l);
  };
  const double d2 = std::sqrt(2.0);
  for (int k = 0; k < nz; ++k)
    for (int j = 0; j < ny; ++j)
      for (int i = 0; i < nx; ++i) {
        const int n = id(i, j, k);
        if (i + 1 < nx) barra(n, id(i + 1, j, k), 1.0);
        if (j + 1 < ny) barra(n, id(i, j + 1, k), 1.0);
        if (k + 1 < nz) barra(n, id(i, j, k + 1), 1.0);
        if (i + 1 < nx && j + 1 < ny) barra(n, id(i + 1, j + 1, k), d2);
        if (i + 1 < nx && k + 1 < nz) barra(n, id(i + 1, j, k + 1), d2);
        if (j + 1 < ny && k + 1 < nz) barra(n, id(i, j + 1, k + 1), d2);
      }
  const int ne = colocaBarras(barras);
  c.NECS = 1;
  creaArreglo("VGRA", "D", 1, 3);
  const int arriba = nx * ny;
  q = creaArreglo("NC01", "E", 1, arriba);
  const int f = creaArreglo("FN01", "D", 6, arriba);
  for (int r = 0; r < arriba; ++r) {
    enteroMD(q + r) = nu - arriba + 1 + r;
    dobleMD(f + 6 * r) = 1.0;
  }
  c.NPM = 1, c.NIM = 8, c.NPG = 1, c.NIP = 22;
  PONPREF("####", "####");
  q = creaArreglo("PROM", "D", 1, 8);
  dobleMD(q) = 2.1e8;
  q = creaArreglo("PROE", "D", 1, 22);
  dobleMD(q) = 1e-3;
  q = creaArreglo("TICA", "E", 6, 1);
  enteroMD(q) = arriba;
  q = creaArreglo("LONG", "D", ne);
  for (int e = 0; e < ne; ++e) dobleMD(q + e) = longitudes[e];
  PONPREF("Pemo", "90");
}

}  // namespace korvane::banco
