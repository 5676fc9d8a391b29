// Small helpers shared by the plane-element files: array access and the fixed fields of their
// messages.
#pragma once
#include <cstddef>
#include <string>
#include <vector>
#include <string_view>

#include "analysis/mensajes.h"

namespace korvane::plano {

using analisis::ent;

// Entry (i, j), 1-based, of a column-major array with first extent ld.
template <class T>
inline T& en(T* a, int ld, int i, int j) {
  return a[(i - 1) + static_cast<std::ptrdiff_t>(ld) * (j - 1)];
}

// Row of a node number through nudi (0 when the number or its row is outside the model).
inline int filaNudo(int nudo, const int* nudi, int numax, int nu) {
  if (nudo < 1 || nudo > numax) return 0;
  const int f = nudi[nudo - 1];
  return f >= 1 && f <= nu ? f : 0;
}

// The Jacobian (j11, j12, j21, j22) at a point from the shape-function derivatives dn (dN/dxi,
// dN/deta of each of the k nodes) and the nodes' local coordinates xy (x, y of each node).
inline void jacobiano(const double* dn, const double* xy, int k, double* j) {
  j[0] = j[1] = j[2] = j[3] = 0.0;
  for (int n = 0; n < k; ++n) {
    j[0] += dn[2 * n] * xy[2 * n];
    j[1] += dn[2 * n] * xy[2 * n + 1];
    j[2] += dn[2 * n + 1] * xy[2 * n];
    j[3] += dn[2 * n + 1] * xy[2 * n + 1];
  }
}

// A real as the messages of the plane elements write it: one digit before the point, 15 columns,
// 7 decimals.
std::string es15(double v);
// Writes the lines on the unit (errors file).
void escribe(int unidad, std::initializer_list<std::string_view> lineas);
void escribe(int unidad, const std::vector<std::string>& lineas);

}  // namespace korvane::plano
