// A braced cube of truss bars in the data language, numbered in layers or at random, for the
// tests and benchmarks of the renumbering and of wide bands.
#pragma once
#include <algorithm>
#include <array>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace korvane::prueba {

// The thirteen directions that join a node of the cube to the neighbours of one half of its 26
// (the other half are those of the opposite directions), each pair of nodes once.
inline const std::array<std::array<int, 3>, 13>& direccionesCubo() {
  static const std::array<std::array<int, 3>, 13> d = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}, {1, -1, 0},
                                                        {1, 0, 1}, {1, 0, -1}, {0, 1, 1}, {0, 1, -1}, {1, 1, 1},
                                                        {1, 1, -1}, {1, -1, 1}, {1, -1, -1}}};
  return d;
}

// The user number of node (i, j, k) of a cube of n x n x n nodes: in layers (x fastest, then y,
// then z) when semilla is 0, otherwise a permutation of those numbers drawn from the seed.
inline std::vector<int> numerosCubo(int n, unsigned semilla) {
  std::vector<int> numero(static_cast<std::size_t>(n) * n * n);
  std::iota(numero.begin(), numero.end(), 1);
  if (semilla != 0) std::shuffle(numero.begin(), numero.end(), std::mt19937(semilla));
  return numero;
}

// Every bar of the cube between nodes a and b (0-based, i + n (j + n k)), with its length in
// steps of 1 m squared (1, 2 or 3).
template <typename F>
void barrasCubo(int n, F&& barra) {
  for (int k = 0; k < n; ++k)
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < n; ++i)
        for (const auto& d : direccionesCubo()) {
          const int x = i + d[0], y = j + d[1], z = k + d[2];
          if (x < 0 || y < 0 || z < 0 || x >= n || y >= n || z >= n) continue;
          barra(i + n * (j + n * k), x + n * (y + n * z), d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
        }
}

// n x n x n nodes 1 m apart, each joined by a bar to its 26 neighbours (the edges, the face
// diagonals and the body diagonals of every cell); the bottom layer pinned, a lateral load of
// 1 kN at every top node. The coordinates are listed in ascending node number, so a numbering at
// random gives the rows a random order too. With renumera the file asks for the renumbering.
inline std::string cubo(int n, unsigned semilla, bool renumera) {
  const std::vector<int> numero = numerosCubo(n, semilla);
  std::vector<int> nudo(numero.size());
  for (std::size_t q = 0; q < numero.size(); ++q) nudo[static_cast<std::size_t>(numero[q] - 1)] = static_cast<int>(q);
  std::string t = "*CONTROL DEL PROBLEMA\nTITU = \"Cubo arriostrado\"\nTIPEJ = AMEF\nPAEF = PEMO\nSISUNI = mkN\n"
                  "TIPEST = EE_NA\n*PARAMETROS DE ANALISIS\n.>TIPO DE ANALISIS.\nTIPAN = LINE\n.*.>.EOF.\n>COORDENADAS\n";
  for (std::size_t m = 0; m < nudo.size(); ++m) {
    const int q = nudo[m];
    t += std::to_string(m + 1) + " " + std::to_string(q % n) + " " + std::to_string(q / n % n) + " " +
         std::to_string(q / (n * n)) + "\n";
  }
  t += ">RESTRICCIONES\nTODO GX GY GZ\n";
  for (int q = 0; q < n * n; ++q) t += std::to_string(numero[static_cast<std::size_t>(q)]) + " DX DY DZ\n";
  t += ">MATERIALES\n1 2.1E8 0 0.3 78.5 1.2E-5 2.75E5\n>PROPIEDADES\n1 1.0E-3\n>ELEMENTOS\nGRUPO 1 BNA\n";
  int e = 0;
  barrasCubo(n, [&](int a, int b, int) {
    t += std::to_string(++e) + " " + std::to_string(numero[static_cast<std::size_t>(a)]) + " " +
         std::to_string(numero[static_cast<std::size_t>(b)]) + " 1 1\n";
  });
  t += ">CARGAS\nESTADO 1 \"Lateral\"\nCARGAS EN NUDOS\n";
  for (int q = n * n * (n - 1); q < n * n * n; ++q) t += std::to_string(numero[static_cast<std::size_t>(q)]) + " 1.0 0.0 0.0\n";
  if (renumera) t += ">RENUMERACION\n";
  return t + ">FIN\n";
}

}  // namespace korvane::prueba
