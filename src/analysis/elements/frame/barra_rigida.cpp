// Frame-bar workers: stability functions, local stiffness with shear deformation,
// condensation of end releases, transformation to global axes and end forces.
#include <algorithm>
#include <cmath>

#include "analysis/elements/frame/barras.h"

namespace korvane {

namespace {

constexpr int n12 = 12;

inline double& en(double* k, int i, int j) { return k[(i - 1) + n12 * (j - 1)]; }
inline double en(const double* k, int i, int j) { return k[(i - 1) + n12 * (j - 1)]; }

}  // namespace

// ---- Stability functions ----------------------------------------------------------------------

bool funcionesEstabilidad(double mu, bool compresion, CoeficientesFlexion& c) {
  c = CoeficientesFlexion{};
  mu = std::fabs(mu);
  if (mu < 1.0) {
    // Every coefficient is a ratio of power series in mu^2 (tension is compression at i mu);
    // with X = -mu^2 in compression and X = mu^2 in tension all their terms are positive:
    //   phi/mu^4 = sum (2j+2)/(2j+4)! X^j,  c12 = sum X^j/(2j+1)! / (phi/mu^4),
    //   c6 = sum X^j/(2j+2)!, c4 = sum (2j+2)/(2j+3)! X^j, c2 = sum X^j/(2j+3)!  (likewise).
    const double X = compresion ? -mu * mu : mu * mu;
    double fi = 0.0, s12 = 0.0, s6 = 0.0, s4 = 0.0, s2 = 0.0;
    double potencia = 1.0;
    double f1 = 1.0;  // (2j+1)!
    for (int j = 0; j < 12; ++j) {
      const double f2 = f1 * (2 * j + 2), f3 = f2 * (2 * j + 3), f4 = f3 * (2 * j + 4);
      s12 += potencia / f1;
      s6 += potencia / f2;
      s4 += potencia * (2 * j + 2) / f3;
      s2 += potencia / f3;
      fi += potencia * (2 * j + 2) / f4;
      potencia *= X;
      f1 = f3;
    }
    c.c12 = s12 / fi;
    c.c6 = s6 / fi;
    c.c4 = s4 / fi;
    c.c2 = s2 / fi;
    return true;
  }
  const double m2 = mu * mu;
  if (compresion) {
    const double s = std::sin(mu), co = std::cos(mu);
    const double fi = 2.0 - 2.0 * co - mu * s;
    // The numerators grow as mu^2: a denominator this small is a critical load.
    if (!(std::fabs(fi) > 1e-10 * m2)) return false;
    c.c12 = m2 * mu * s / fi;
    c.c6 = m2 * (1.0 - co) / fi;
    c.c4 = mu * (s - mu * co) / fi;
    c.c2 = mu * (mu - s) / fi;
    return true;
  }
  // Tension: numerators and denominator divided by sinh, which keeps them finite for large mu.
  const double th = std::tanh(mu);
  const double inv = 1.0 / std::sinh(mu);  // 0 once sinh overflows
  const double fi = mu - 2.0 / th + 2.0 * inv;
  c.c12 = m2 * mu / fi;
  c.c6 = m2 * (1.0 / th - inv) / fi;
  c.c4 = mu * (mu / th - 1.0) / fi;
  c.c2 = mu * (1.0 - mu * inv) / fi;
  return true;
}

// ---- Local stiffness --------------------------------------------------------------------------

int rigidezLocalBarraRigida(const SeccionBarraRigida& s, double L, bool estabilidad, double P,
                            bool elastica, double* k) {
  std::fill(k, k + n12 * n12, 0.0);
  if (!elastica) return 0;
  int resultado = 0;
  CoeficientesFlexion cz, cy;  // plane x-y (v, thz) with E Iz; plane x-z (w, thy) with E Iy
  const double eiz = s.E * s.Iz, eiy = s.E * s.Iy;
  const double mayor = std::max(eiy, eiz);
  if (estabilidad && mayor > 0.0 && std::fabs(P / mayor) > 1e-6) {
    auto plano = [&](double ei, CoeficientesFlexion& c) {
      if (!(ei > 0.0)) return;
      if (!funcionesEstabilidad(L * std::sqrt(std::fabs(P) / ei), P > 0.0, c)) {
        c = CoeficientesFlexion{};
        resultado = 1;
      }
    };
    plano(eiz, cz);
    plano(eiy, cy);
  }
  const double L2 = L * L, L3 = L2 * L;
  const double gay = s.G * s.Ay, gaz = s.G * s.Az;
  double fy = gay != 0.0 ? cz.c12 * eiz / (gay * L2) : 0.0;
  double fz = gaz != 0.0 ? cy.c12 * eiy / (gaz * L2) : 0.0;
  if (!(std::fabs(1.0 + fy) > 1e-12) || !(std::fabs(1.0 + fz) > 1e-12)) {
    resultado = 1;
    fy = 0.0;
    fz = 0.0;
  }
  const double kz = eiz / (1.0 + fy), ky = eiy / (1.0 + fz);

  auto pon = [&](int i, int j, double v) {
    en(k, i, j) = v;
    en(k, j, i) = v;
  };
  const double ea = s.E * s.A / L;
  pon(1, 1, ea), pon(7, 7, ea), pon(1, 7, -ea);
  const double a22 = cz.c12 * kz / L3, a26 = cz.c6 * kz / L2;
  pon(2, 2, a22), pon(8, 8, a22), pon(2, 8, -a22);
  pon(2, 6, a26), pon(2, 12, a26), pon(6, 8, -a26), pon(8, 12, -a26);
  const double a33 = cy.c12 * ky / L3, a35 = cy.c6 * ky / L2;
  pon(3, 3, a33), pon(9, 9, a33), pon(3, 9, -a33);
  pon(3, 5, -a35), pon(3, 11, -a35), pon(5, 9, a35), pon(9, 11, a35);
  const double gt = s.G * s.It / L;
  pon(4, 4, gt), pon(10, 10, gt), pon(4, 10, -gt);
  pon(5, 5, (cy.c4 + fz) * ky / L), pon(11, 11, (cy.c4 + fz) * ky / L);
  pon(5, 11, (cy.c2 - fz) * ky / L);
  pon(6, 6, (cz.c4 + fy) * kz / L), pon(12, 12, (cz.c4 + fy) * kz / L);
  pon(6, 12, (cz.c2 - fy) * kz / L);
  return resultado;
}

// ---- End releases -----------------------------------------------------------------------------

int condensaLiberaciones(double* k, double* f, int mascaraI, int mascaraJ,
                         std::vector<LiberacionSinRigidez>* fallos) {
  if (mascaraI == 0 && mascaraJ == 0) return 0;
  double diagonal[n12];
  for (int i = 1; i <= n12; ++i) diagonal[i - 1] = en(k, i, i);
  int sinRigidez = 0;
  for (int extremo = 1; extremo <= 2; ++extremo) {
    int resto = extremo == 1 ? mascaraI : mascaraJ;
    int peso = 100000;
    for (int d = 1; d <= 6; ++d, peso /= 10) {
      if (resto < peso) continue;
      resto -= peso;
      const int p = (extremo - 1) * 6 + d;
      const double piv = en(k, p, p);
      // A diagonal left by rounding after earlier condensations counts as no stiffness too.
      if (!(piv > 1e-12) || !(piv > 1e-9 * diagonal[p - 1])) {
        ++sinRigidez;
        if (fallos) fallos->push_back({extremo, d});
        continue;
      }
      double col[n12];
      for (int i = 1; i <= n12; ++i) col[i - 1] = en(k, i, p);
      for (int j = 1; j <= n12; ++j)
        for (int i = 1; i <= n12; ++i) en(k, i, j) -= col[i - 1] * col[j - 1] / piv;
      for (int i = 1; i <= n12; ++i) {
        en(k, i, p) = 0.0;
        en(k, p, i) = 0.0;
      }
      if (f) {
        const double fp = f[p - 1];
        for (int i = 1; i <= n12; ++i) f[i - 1] -= col[i - 1] * fp / piv;
        f[p - 1] = 0.0;
      }
    }
  }
  return sinRigidez;
}

// ---- Storage and transformation ---------------------------------------------------------------

void empaqueta12(const double* k, double* ril) {
  int p = 0;
  for (int i = 1; i <= n12; ++i)
    for (int j = i; j <= n12; ++j) ril[p++] = en(k, i, j);
}

void desempaqueta12(const double* ril, double* k) {
  int p = 0;
  for (int i = 1; i <= n12; ++i)
    for (int j = i; j <= n12; ++j) {
      en(k, i, j) = ril[p];
      en(k, j, i) = ril[p];
      ++p;
    }
}

void transformaBarraRigida(const double* ril, const double* r, double* stri, double* rig) {
  double k[n12 * n12];
  desempaqueta12(ril, k);
  // stri(i, 3b + c) = sum over a of K(i, 3b + a) R(a, c).
  for (int b = 0; b < 4; ++b)
    for (int c = 0; c < 3; ++c)
      for (int i = 0; i < n12; ++i) {
        double v = 0.0;
        for (int a = 0; a < 3; ++a) v += k[i + n12 * (3 * b + a)] * r[a + 3 * c];
        stri[i + n12 * (3 * b + c)] = v;
      }
  // (T' stri)(3b + c, j) = sum over a of R(a, c) stri(3b + a, j).
  int p = 0;
  for (int i = 0; i < n12; ++i) {
    const int b = i / 3, c = i % 3;
    for (int j = i; j < n12; ++j) {
      double v = 0.0;
      for (int a = 0; a < 3; ++a) v += r[a + 3 * c] * stri[(3 * b + a) + n12 * j];
      rig[p++] = v;
    }
  }
}

void esfuerzosBarraRigida(const int* ml, const double* stri, const double* de, const double* fr,
                          double factor, double* es) {
  for (int r = 0; r < n12; ++r) {
    double v = 0.0;
    for (int k = 0; k < n12; ++k)
      if (ml[k] > 0) v += stri[r + n12 * k] * de[ml[k] - 1];
    if (fr) v += factor * fr[r];
    es[r] = v;
  }
}

}  // namespace korvane
