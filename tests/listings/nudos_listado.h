// The nodes of the listings' tests and benchmark: n nodes numbered 1..n, DX free (its equation
// is the node's row), the other five restrained (row r's reactions 5 r + 1 to 5 r + 5): the
// counters, NUDI and NECU, each array made by `crea(nombre, tipo, n1, n2)`.
#pragma once
#include "info/info.h"
#include "memory/memory.h"

namespace korvane::prueba {

template <typename Crea>
void nudosConDXLibre(int n, Crea crea) {
  auto& c = Contadores;
  c.NU = c.NUMAX = c.NEQ = n;
  c.NR = 5 * n;
  int p = crea("NUDI", "E", n, 1);
  for (int i = 0; i < n; ++i) enteroMD(p + i) = i + 1;
  p = crea("NECU", "E", n, 6);
  for (int r = 0; r < n; ++r) {
    enteroMD(p + r) = r + 1;
    for (int j = 1; j < 6; ++j) enteroMD(p + r + n * j) = -(5 * r + j);
  }
}

}  // namespace korvane::prueba
