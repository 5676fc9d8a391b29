// The local axes of a bar from its end points and its reference point, and the default
// reference point of a bar line that names none.
#include <algorithm>
#include <cmath>

#include "info/info.h"

namespace korvane {

namespace {

double punto(const double* a, const double* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

}  // namespace

FalloEjes ejesBarraRigida(const double* p1, const double* p2, const double* p3, double* r,
                          double& longitud) {
  std::fill(r, r + 9, 0.0);
  double d1[3], d2[3];
  for (int i = 0; i < 3; ++i) {
    d1[i] = p2[i] - p1[i];
    d2[i] = p3[i] - p2[i];
  }
  const double s = punto(d1, d1);
  longitud = std::sqrt(s);
  if (!(s > 1e-20)) return FalloEjes::NudosCoincidentes;
  // The part of d2 normal to the bar, scaled by s so that no division is needed yet.
  const double d12 = punto(d1, d2);
  double v[3];
  for (int i = 0; i < 3; ++i) v[i] = d2[i] * s - d1[i] * d12;
  const double t = punto(v, v);
  if (!(t > 1e-20)) return FalloEjes::PuntoAuxiliar;
  const double rt = std::sqrt(t);
  double x[3], y[3];
  for (int i = 0; i < 3; ++i) {
    x[i] = d1[i] / longitud;
    y[i] = v[i] / rt;
  }
  const double z[3] = {x[1] * y[2] - x[2] * y[1], x[2] * y[0] - x[0] * y[2],
                       x[0] * y[1] - x[1] * y[0]};
  for (int j = 0; j < 3; ++j) {
    r[0 + 3 * j] = x[j];
    r[1 + 3 * j] = y[j];
    r[2 + 3 * j] = z[j];
  }
  return FalloEjes::Ninguno;
}

void puntoReferenciaPorDefecto(const double* pi, const double* pj, const double* t, double* p3) {
  const double dx = std::fabs(pj[0] - pi[0]), dy = std::fabs(pj[1] - pi[1]),
               dz = std::fabs(pj[2] - pi[2]);
  const double d = dx + dy + dz;
  for (int i = 0; i < 3; ++i) p3[i] = pi[i] + t[i];
  if (dx + dz >= 0.01 * d) p3[1] += d;
  else if (pi[1] <= pj[1]) p3[0] -= d;
  else p3[0] += d;
}

}  // namespace korvane
