// Small helpers shared by the plane-element files: array access and the fixed fields of their
// messages.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace korvane::plano {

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

std::string i11(long long v);   // an integer right-aligned in 11 columns
std::string es15(double v);     // exponent form, one digit before the point, 15 columns, 7 decimals
// Writes the lines on the unit (errors file).
void escribe(int unidad, std::initializer_list<std::string_view> lineas);

}  // namespace korvane::plano
