// Truss-bar matrices and end forces on plain arrays.
#include <cfloat>
#include <cmath>

#include "analysis/nucleo.h"

namespace korvane {

double filaDireccionBarra(const double* x1, const double* x2, double* st) {
  double dif[3];
  double d2 = 0.0;
  for (int i = 0; i < 3; ++i) {
    dif[i] = x1[i] - x2[i];
    d2 += dif[i] * dif[i];
  }
  const double d = std::sqrt(d2);
  for (int i = 0; i < 3; ++i) {
    st[i] = d > 0.0 ? dif[i] / d : 0.0;
    st[i + 3] = -st[i];
  }
  return d;
}

void matricesBarraArticulada(const double* st, double k, double longitud, double axil,
                             double* stri, double* ril, double* rig) {
  for (int i = 0; i < 21; ++i) ril[i] = 0.0;
  ril[posicionTriangulo(1, 1, 6) - 1] = k;
  ril[posicionTriangulo(1, 4, 6) - 1] = -k;
  ril[posicionTriangulo(4, 4, 6) - 1] = k;
  for (int i = 0; i < 3; ++i) {
    stri[i] = st[i] * k;
    stri[i + 3] = -stri[i];
  }
  int p = 0;
  for (int i = 0; i < 6; ++i)
    for (int j = i; j < 6; ++j) rig[p++] = stri[i] * st[j];
  if (axil != 0.0 && longitud != 0.0) {
    // Geometric stiffness (N/L) [G, -G; -G, G] with G = I - c c^T.
    const double f = axil / longitud;
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) {
        const double g = (i == j ? 1.0 : 0.0) - st[i] * st[j];
        if (j >= i) {
          rig[posicionTriangulo(i + 1, j + 1, 6) - 1] += f * g;
          rig[posicionTriangulo(i + 4, j + 4, 6) - 1] += f * g;
        }
        rig[posicionTriangulo(i + 1, j + 4, 6) - 1] -= f * g;
      }
  }
}

void esfuerzosBarraArticulada(const int* ml, const double* stri, const double* de, double fijaI,
                              double fijaJ, double area, double modulo, double* es, int nv) {
  double n = 0.0;
  for (int k = 0; k < 6; ++k)
    if (ml[k] > 0) n += stri[k] * de[ml[k] - 1];
  esfuerzosAxilBarraArticulada(n - fijaI, area, modulo, es, nv);
  // Each end takes its own fixed-end force: the far end is not minus the near one when the
  // loads along the bar push it one way.
  es[nv] = n + fijaJ;
}

void esfuerzosAxilBarraArticulada(double n, double area, double modulo, double* es, int nv) {
  es[0] = -n;
  es[nv] = n;
  const double a = area < 1e-12 ? 1e-12 : area;
  const double e = modulo < 1e-12 ? 1e-12 : modulo;
  const double u = (n / a) * (n / a) * 0.5 / e;
  // The energy density is kept as a single-precision value, never below the smallest normal.
  const double suelo = static_cast<double>(FLT_MIN);
  es[1] = u >= suelo ? static_cast<double>(static_cast<float>(u)) : suelo;
  es[nv + 1] = 0.0;
}

}  // namespace korvane
