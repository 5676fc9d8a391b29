// Fixed-end forces of loads along bars and of temperature changes, their equivalent nodal
// loads, and the lists of loaded bars.
#include <algorithm>
#include <cmath>

#include "analysis/loads/cargas.h"

namespace korvane {

namespace {

inline double& h6(double* h, int r, int j) { return h[(r - 1) + 6 * (j - 1)]; }

// Integral over [x1, x2] of q(x) g(x) for the unit distribution of shape 2, 3 or 4 over that
// stretch. Three Gauss points integrate the polynomials of degree at most 4 met here (a linear
// load times a cubic field) exactly.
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

// The deflection and the section rotation along a bar clamped at both ends when one end takes a
// unit transverse displacement or a unit rotation, with shear deformation of parameter
// phi = 12 E I / (G As L^2) (0 without shear areas: the cubic shapes). By reciprocity the clamp
// forces of a load are its work through these fields, so they agree with the element's own
// flexibility. xi = x / L from the first end; the second end's fields are the first end's
// mirrored.
struct Formas {
  double L, phi;
  int extremo;
  Formas(double l, double p, int e) : L(l), phi(p), extremo(e) {}
  // First end's fields at t.
  double v1(double t) const {
    return (1 - 3 * t * t + 2 * t * t * t + phi * (1 - t)) / (1 + phi);
  }
  double v2(double t) const {
    return L * (t - 2 * t * t + t * t * t + 0.5 * phi * (t - t * t)) / (1 + phi);
  }
  double r1(double t) const { return 6 * (t * t - t) / (L * (1 + phi)); }
  double r2(double t) const { return (1 - 4 * t + 3 * t * t + phi * (1 - t)) / (1 + phi); }
  // Deflection for a unit displacement and for a unit rotation of this end, and the section
  // rotation for each.
  double desplazamiento(double xi) const { return extremo == 1 ? v1(xi) : v1(1 - xi); }
  double giro(double xi) const { return extremo == 1 ? v2(xi) : -v2(1 - xi); }
  double giroPorDesplazamiento(double xi) const { return extremo == 1 ? r1(xi) : -r1(1 - xi); }
  double giroPorGiro(double xi) const { return extremo == 1 ? r2(xi) : r2(1 - xi); }
};

}  // namespace

double parametroCortante(double ei, double ga, double L) {
  return ga != 0.0 && L != 0.0 ? 12.0 * ei / (ga * L * L) : 0.0;
}

void coeficientesEmpotramiento(int forma, int extremo, double a, double b, double L, double* h,
                               double phiY, double phiZ) {
  std::fill(h, h + 36, 0.0);
  const Formas fy(L, phiY, extremo), fz(L, phiZ, extremo);
  if (forma == kCargaPuntual) {
    const double xi = a / L;
    h6(h, 1, 1) = h6(h, 4, 4) = -(extremo == 1 ? 1.0 - xi : xi);
    h6(h, 2, 2) = -fy.desplazamiento(xi);
    h6(h, 3, 3) = -fz.desplazamiento(xi);
    h6(h, 6, 2) = -fy.giro(xi);
    h6(h, 5, 3) = fz.giro(xi);
    // A moment at the load point works through the rotation of the section there.
    h6(h, 2, 6) = -fy.giroPorDesplazamiento(xi);
    h6(h, 3, 5) = fz.giroPorDesplazamiento(xi);
    h6(h, 6, 6) = -fy.giroPorGiro(xi);
    h6(h, 5, 5) = -fz.giroPorGiro(xi);
    return;
  }
  if (forma < kCargaUniforme || forma > kCargaTriangularDecreciente) return;
  const double x1 = a, x2 = L - b;
  const double axil = -integral(forma, x1, x2, [&](double x) {
    return extremo == 1 ? (L - x) / L : x / L;
  });
  h6(h, 1, 1) = axil;
  if (forma == kCargaUniforme) {
    h6(h, 4, 4) = axil;
    // Distributed moments about y and z work through the rotation of the sections, as a
    // moment at a point does.
    h6(h, 2, 6) = -integral(forma, x1, x2, [&](double x) { return fy.giroPorDesplazamiento(x / L); });
    h6(h, 3, 5) = integral(forma, x1, x2, [&](double x) { return fz.giroPorDesplazamiento(x / L); });
    h6(h, 6, 6) = -integral(forma, x1, x2, [&](double x) { return fy.giroPorGiro(x / L); });
    h6(h, 5, 5) = -integral(forma, x1, x2, [&](double x) { return fz.giroPorGiro(x / L); });
  }
  h6(h, 2, 2) = -integral(forma, x1, x2, [&](double x) { return fy.desplazamiento(x / L); });
  h6(h, 3, 3) = -integral(forma, x1, x2, [&](double x) { return fz.desplazamiento(x / L); });
  h6(h, 5, 3) = integral(forma, x1, x2, [&](double x) { return fz.giro(x / L); });
  h6(h, 6, 2) = -integral(forma, x1, x2, [&](double x) { return fy.giro(x / L); });
}

FalloCarga fuerzasEmpotramiento(int codigo, const double* fb, double L, double* f, double phiY,
                                double phiZ) {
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
      coeficientesEmpotramiento(partes[p].forma, extremo, a, b, L, h, phiY, phiZ);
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
