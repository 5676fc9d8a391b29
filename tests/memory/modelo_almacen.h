// A model's start in the work store as the reader leaves it: a fresh store under the analysis
// pair with the model and result states reset, and the nodes (their coordinates and the table
// from a node's number to its row). The fixtures of each subsystem add their own arrays on top.
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <vector>

#include "analysis/analysis.h"
#include "info/info.h"
#include "memory/memory.h"

namespace korvane::prueba {

inline int crea(const char* nombre, const char* tipo, int n1, int n2 = 1, int n3 = 1) {
  int inicio = 0;
  EXPECT_EQ(CREA(nombre, tipo, n1, n2, n3, inicio), 0) << nombre;
  return inicio;
}

// A store of `palabras` words, nothing of a model or of its results left, the analysis pair current.
inline void almacenNuevo(int palabras) {
  ASSERT_EQ(INICMD(palabras), 0);
  IniEstadoModelo();
  IniEstadoResultados();
  IniEstadoResultados();
  ASSERT_EQ(PONPREF("Pemo", "90"), 0);
}

// COOR (the N coordinates a node gives, by columns) and NUDI (row of each node number) of the
// nodes numbered `numeros` (ascending; empty: 1..n), and the node counters. Returns the numbers.
template <std::size_t N>
std::vector<int> colocaNudos(const std::vector<std::array<double, N>>& nudos, std::vector<int> numeros) {
  const int nu = static_cast<int>(nudos.size());
  if (numeros.empty())
    for (int i = 1; i <= nu; ++i) numeros.push_back(i);
  Contadores.NU = nu;
  Contadores.NUMAX = numeros.back();
  int p = crea("COOR", "D", nu, 3);
  for (int i = 0; i < nu; ++i)
    for (std::size_t k = 0; k < N; ++k) dobleMD(p + i + nu * static_cast<int>(k)) = nudos[i][k];
  p = crea("NUDI", "E", Contadores.NUMAX);
  for (int i = 0; i < nu; ++i) enteroMD(p + numeros[i] - 1) = i + 1;
  return numeros;
}

}  // namespace korvane::prueba
