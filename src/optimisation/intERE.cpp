// The intersection of two straight lines, each given by two points.
#include <algorithm>
#include <array>
#include <cmath>

#include "files/files.h"
#include "platform/rt/formato.h"
#include "optimisation/rectas.h"

namespace korvane {

namespace {

constexpr double kSeparacion = 1e-9;

using P3 = std::array<double, 3>;

P3 resta(const double* a, const double* b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
double norma(const P3& v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

// How a line lies against the axes: the number of its fixed coordinates; with two, its free
// axis f and the first of its fixed axes g; with one, the fixed axis a.
struct Fijas {
  bool fija[3] = {false, false, false};
  int cuenta = 0, f = -1, g = -1, a = -1;
};

Fijas fijas(const double* p, const double* q, int ndim) {
  Fijas r;
  for (int k = 0; k < 3; ++k) {
    r.fija[k] = k < ndim && std::fabs(q[k] - p[k]) <= kSeparacion;
    if (r.fija[k]) ++r.cuenta;
  }
  if (r.cuenta == 2) {
    for (int k = 0; k < 3; ++k)
      if (!r.fija[k]) r.f = k;
    // The fixed axes taken in the order (x, y) for z, (z, x) for y, (y, z) for x.
    r.g = r.f == 2 ? 0 : (r.f == 1 ? 2 : 1);
  } else if (r.cuenta == 1) {
    for (int k = 0; k < 3; ++k)
      if (r.fija[k]) r.a = k;
  }
  return r;
}

// The point of the line p-q whose coordinate k is X[k]: the other two coordinates of X.
void enRecta(const double* p, const double* q, int k, double* X) {
  const double s = (X[k] - p[k]) / (q[k] - p[k]);
  for (int j = 0; j < 3; ++j)
    if (j != k) X[j] = p[j] + s * (q[j] - p[j]);
}

// The two lines in the projection (i against j): solves coordinate j, then i from the slope and
// the third coordinate from line 1 at coordinate j. false when the slopes do not differ.
bool proyeccion(const double* A1, const double* A2, const double* B1, const double* B2, int i, int j,
                double* X) {
  const double m1 = (A2[i] - A1[i]) / (A2[j] - A1[j]);
  const double m2 = (B2[i] - B1[i]) / (B2[j] - B1[j]);
  if (!std::isfinite(m1) || !std::isfinite(m2) || std::fabs(m1 - m2) <= kSeparacion) return false;
  X[j] = ((B1[i] - m2 * B1[j]) - (A1[i] - m1 * A1[j])) / (m1 - m2);
  X[i] = m1 * X[j] + (A1[i] - m1 * A1[j]);
  const int k = 3 - i - j;
  const double s = (X[j] - A1[j]) / (A2[j] - A1[j]);
  X[k] = A1[k] + s * (A2[k] - A1[k]);
  return true;
}

void mensajes(int estado, int recta, double d, int modo) {
  if (modo < 1) return;
  AVISO1("IFERR", "**ERROR**");
  if (estado == 1) {
    AVISO1("IFERR", rt::listaLibre({"Recta ", static_cast<long long>(recta), " dada por dos puntos iguales"}));
  } else if (estado == 2) {
    AVISO1("IFERR", "  Rectas paralelas o coincidentes");
  } else {
    AVISO1("IFERR", "  Las rectas se cruzan");
    AVISO1("IFERR", rt::listaLibre({"  minima distancia= ", d, " distancia admisible=", kSeparacion}));
  }
  if (modo == 2) ErrorIrrecuperable("intERE");
}

// The point by the table of fixed coordinates; the status (0, 1 or 2).
int punto(const double* A1, const double* A2, const double* B1, const double* B2, int ndim, double* X,
          int& recta) {
  const Fijas L1 = fijas(A1, A2, ndim), L2 = fijas(B1, B2, ndim);
  if (L1.cuenta == 3) return recta = 1, 1;
  if (L2.cuenta == 3) return recta = 2, 1;
  auto copia = [&](const double* p, int a, int b) {
    X[a] = p[a];
    X[b] = p[b];
  };
  auto otras = [](int a, int& b, int& c) {
    b = (a + 1) % 3;
    c = (a + 2) % 3;
  };
  // Line p (two coordinates fixed) against line q (one fixed): the point keeps p's fixed
  // coordinates and takes its free one from q, q's fixed value when that is p's free axis, else
  // where q passes at p's fixed coordinate that q leaves free.
  auto dosYUna = [&](const Fijas& p, const double* p1, const Fijas& q, const double* q1, const double* q2) {
    int b = 0, c = 0;
    otras(p.f, b, c);
    copia(p1, b, c);
    if (q.a == p.f) {
      X[q.a] = q1[q.a];
      return 0;
    }
    const int libre = q.fija[b] ? c : b;
    const double s = (X[libre] - q1[libre]) / (q2[libre] - q1[libre]);
    X[p.f] = q1[p.f] + s * (q2[p.f] - q1[p.f]);
    return 0;
  };
  if (L1.cuenta == 2) {
    int b = 0, c = 0;
    otras(L1.f, b, c);  // the two fixed coordinates of line 1
    if (L2.cuenta == 2) {
      if (L1.f == L2.f) return 2;
      X[L1.f] = B1[L1.f];
      X[L2.f] = A1[L2.f];
      const int k = 3 - L1.f - L2.f;
      X[k] = A1[k];
      return 0;
    }
    if (L2.cuenta == 1) return dosYUna(L1, A1, L2, B1, B2);
    copia(A1, b, c);
    const double s = (X[L1.g] - B1[L1.g]) / (B2[L1.g] - B1[L1.g]);
    X[L1.f] = B1[L1.f] + s * (B2[L1.f] - B1[L1.f]);
    return 0;
  }
  if (L1.cuenta == 1) {
    if (L2.cuenta == 2) return dosYUna(L2, B1, L1, A1, A2);
    if (L2.cuenta == 0) {
      X[L1.a] = A1[L1.a];
      enRecta(B1, B2, L1.a, X);
      return 0;
    }
    if (L2.a != L1.a) {
      X[L1.a] = A1[L1.a];
      X[L2.a] = B1[L2.a];
      const int k = 3 - L1.a - L2.a;
      const double s = (X[L1.a] - B1[L1.a]) / (B2[L1.a] - B1[L1.a]);
      X[k] = B1[k] + s * (B2[k] - B1[k]);
      return 0;
    }
    const int a = L1.a, u = a == 0 ? 1 : 0, w = a == 2 ? 1 : 2;
    X[a] = A1[a];
    const double m1 = (A2[w] - A1[w]) / (A2[u] - A1[u]);
    const double m2 = (B2[w] - B1[w]) / (B2[u] - B1[u]);
    if (!std::isfinite(m1) || !std::isfinite(m2) || m1 == m2) return 2;
    X[u] = (B1[w] - A1[w] + m1 * A1[u] - m2 * B1[u]) / (m1 - m2);
    X[w] = A1[w] + m1 * (X[u] - A1[u]);
    return 0;
  }
  if (L2.cuenta == 2) {
    int b = 0, c = 0;
    otras(L2.f, b, c);
    copia(B1, b, c);
    const double s = (X[L2.g] - A1[L2.g]) / (A2[L2.g] - A1[L2.g]);
    X[L2.f] = A1[L2.f] + s * (A2[L2.f] - A1[L2.f]);
    return 0;
  }
  if (L2.cuenta == 1) {
    X[L2.a] = B1[L2.a];
    enRecta(A1, A2, L2.a, X);
    return 0;
  }
  if (proyeccion(A1, A2, B1, B2, 0, 1, X) || proyeccion(A1, A2, B1, B2, 0, 2, X) ||
      proyeccion(A1, A2, B1, B2, 1, 2, X))
    return 0;
  X[0] = X[1] = X[2] = 0.0;
  return 2;
}

}  // namespace

void intERE(const double A1[3], const double A2[3], const double B1[3], const double B2[3], int ndim,
            double X[3], int& estado, int modo) {
  X[0] = X[1] = X[2] = 0.0;
  estado = 999;
  if (norma(resta(A2, A1)) < kSeparacion) {
    estado = 1;
    return mensajes(1, 1, 0.0, modo);
  }
  if (norma(resta(B2, B1)) < kSeparacion) {
    estado = 1;
    return mensajes(1, 2, 0.0, modo);
  }
  const P3 ab = resta(B1, A1);
  if (norma(ab) < kSeparacion) {
    X[0] = A1[0];
    X[1] = A1[1];
    X[2] = A1[2];
    estado = 0;
    return;
  }
  const P3 u = resta(A2, A1), v = resta(B2, B1);
  const P3 n = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
  const double nn = norma(n);
  if (nn < kSeparacion) {
    estado = 2;
    return mensajes(2, 0, 0.0, modo);
  }
  const double d = std::fabs(ab[0] * n[0] + ab[1] * n[1] + ab[2] * n[2]) / nn;
  if (d > kSeparacion) {
    estado = 3;
    return mensajes(3, 0, d, modo);
  }
  int recta = 0;
  estado = punto(A1, A2, B1, B2, std::max(2, std::min(ndim, 3)), X, recta);
  if (estado != 0) {
    X[0] = X[1] = X[2] = 0.0;
    mensajes(estado, recta, 0.0, modo);
  }
}

}  // namespace korvane
