// Fixed-end forces of loads along bars and of temperature changes, their equivalent nodal
// loads, and the lists of loaded bars.
#include <algorithm>
#include <cmath>

#include "analysis/loads/cargas.h"

namespace korvane {

namespace {

inline double& h6(double* h, int r, int j) { return h[(r - 1) + 6 * (j - 1)]; }

// Integral over [x1, x2] of q(x) g(x) for the unit distribution of shape 2, 3 or 4 over that
// stretch. Three Gauss points integrate the polynomials of degree at most 4 met here exactly.
template <class G>
double integral(int forma, double x1, double x2, G g) {
  if (!(x2 > x1)) return 0.0;
  static const double xi[3] = {-0.774596669241483377, 0.0, 0.774596669241483377};
  static const double pw[3] = {5.0 / 9.0, 8.0 / 9.0, 5.0 / 9.0};
  const double c = 0.5 * (x1 + x2), m = 0.5 * (x2 - x1);
  double v = 0.0;
  for (int i = 0; i < 3; ++i) {
    const double x = c + m * xi[i];
    const double t = (x - x1) / (x2 - x1);
    const double q = forma == kCargaUniforme ? 1.0 : forma == kCargaTriangularCreciente ? t : 1.0 - t;
    v += pw[i] * q * g(x);
  }
  return v * m;
}

}  // namespace

void coeficientesEmpotramiento(int forma, int extremo, double a, double b, double L, double* h) {
  std::fill(h, h + 36, 0.0);
  const double L2 = L * L, L3 = L2 * L;
  if (forma == kCargaPuntual) {
    const double s = extremo == 1 ? a : L - a;
    const double t = extremo == 1 ? L - a : a;
    const double signo = extremo == 1 ? 1.0 : -1.0;
    h6(h, 1, 1) = h6(h, 4, 4) = -t / L;
    h6(h, 2, 2) = h6(h, 3, 3) = -(3.0 * s + t) * t * t / L3;
    h6(h, 5, 3) = signo * s * t * t / L2;
    h6(h, 6, 2) = -signo * s * t * t / L2;
    h6(h, 2, 6) = signo * 6.0 * s * t / L3;
    h6(h, 3, 5) = -signo * 6.0 * s * t / L3;
    h6(h, 5, 5) = h6(h, 6, 6) = (2.0 * s - t) * t / L2;
    return;
  }
  if (forma < kCargaUniforme || forma > kCargaTriangularDecreciente) return;
  const double x1 = a, x2 = L - b;
  double axil, cortante, momento;
  if (extremo == 1) {
    axil = -integral(forma, x1, x2, [&](double x) { return (L - x) / L; });
    cortante = -integral(forma, x1, x2, [&](double x) { return (L - x) * (L - x) * (L + 2 * x) / L3; });
    momento = integral(forma, x1, x2, [&](double x) { return x * (L - x) * (L - x) / L2; });
  } else {
    axil = -integral(forma, x1, x2, [&](double x) { return x / L; });
    cortante = -integral(forma, x1, x2, [&](double x) { return x * x * (3 * L - 2 * x) / L3; });
    momento = -integral(forma, x1, x2, [&](double x) { return x * x * (L - x) / L2; });
  }
  h6(h, 1, 1) = axil;
  if (forma == kCargaUniforme) h6(h, 4, 4) = axil;
  h6(h, 2, 2) = h6(h, 3, 3) = cortante;
  h6(h, 5, 3) = momento;
  h6(h, 6, 2) = -momento;
}

FalloCarga fuerzasEmpotramiento(int codigo, const double* fb, double L, double* f) {
  std::fill(f, f + 12, 0.0);
  if (codigo == kFuerzasEmpotramiento) {
    std::copy(fb, fb + 12, f);
    return FalloCarga::Ninguno;
  }
  if (codigo < kCargaPuntual || codigo > kCargaTrapecial) return FalloCarga::TipoFueraDeRango;
  const double a = fb[6], b = fb[7];
  if (a > L + 1e-12 || b > L + 1e-12 || a + b > L + 1e-12) return FalloCarga::PosicionIncoherente;
  // A trapezoid is a uniform load of its start values and a rising triangle of the difference.
  struct Parte {
    int forma;
    double carga[6];
  } partes[2];
  int nPartes = 1;
  if (codigo == kCargaTrapecial) {
    partes[0] = {kCargaUniforme, {fb[0], fb[1], fb[2], 0, 0, 0}};
    partes[1] = {kCargaTriangularCreciente, {fb[3] - fb[0], fb[4] - fb[1], fb[5] - fb[2], 0, 0, 0}};
    nPartes = 2;
  } else {
    partes[0].forma = codigo;
    std::copy(fb, fb + 6, partes[0].carga);
  }
  double h[36];
  for (int p = 0; p < nPartes; ++p)
    for (int extremo = 1; extremo <= 2; ++extremo) {
      coeficientesEmpotramiento(partes[p].forma, extremo, a, b, L, h);
      for (int r = 0; r < 6; ++r) {
        double v = 0.0;
        for (int j = 0; j < 6; ++j) v += h[r + 6 * j] * partes[p].carga[j];
        f[6 * (extremo - 1) + r] += v;
      }
    }
  return FalloCarga::Ninguno;
}

void fuerzasEmpotramientoTermicas(double axil, double* f) {
  std::fill(f, f + 12, 0.0);
  f[0] = axil;
  f[6] = -axil;
}

void sumaCargasEquivalentes(const double* r, const double* f, const int* ml, double* vc) {
  for (int t = 0; t < 4; ++t)
    for (int c = 0; c < 3; ++c) {
      // Global component c of the triplet: -(R' f) = -sum over a of R(a, c) f(a).
      double v = 0.0;
      for (int a = 0; a < 3; ++a) v += r[a + 3 * c] * f[3 * t + a];
      const int q = ml[3 * t + c];
      if (q > 0) vc[q - 1] -= v;
    }
}

int entradaBarraCargada(int e, int* lista, double* col, int nfil, int& n, int capacidad) {
  int* fin = lista + n;
  int* sitio = std::lower_bound(lista, fin, e);
  const int p = static_cast<int>(sitio - lista);
  if (sitio != fin && *sitio == e) return p;
  if (n >= capacidad) return -1;
  for (int i = n; i > p; --i) {
    lista[i] = lista[i - 1];
    std::copy(col + nfil * (i - 1), col + nfil * i, col + nfil * i);
  }
  lista[p] = e;
  std::fill(col + nfil * p, col + nfil * (p + 1), 0.0);
  ++n;
  return p;
}

}  // namespace korvane
