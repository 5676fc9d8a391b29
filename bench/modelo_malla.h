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
  const int nu = nx * ny * nz;
  auto id = [&](int i, int j, int k) { return 1 + i + nx * (j + ny * k); };
  const int q = colocaNudos(nu, palabras, [&](int i) {
    const int fijo = i < nx * ny ? 1 : 0;
    return std::array<int, 6>{fijo, fijo, fijo, 1, 1, 1};
  });
  for (int k = 0; k < nz; ++k)
    for (int j = 0; j < ny; ++j)
      for (int i = 0; i < nx; ++i) {
        const int r = id(i, j, k) - 1;
        dobleMD(q + r) = i;
        dobleMD(q + r + nu) = j;
        dobleMD(q + r + 2 * nu) = k;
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
  colocaBarras(barras);
  std::vector<int> arriba;
  for (int r = nu - nx * ny + 1; r <= nu; ++r) arriba.push_back(r);
  colocaCargasYComunes(arriba, 0, 1.0, longitudes);
}

}  // namespace korvane::banco
