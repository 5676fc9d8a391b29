// Frame-bar workers: local axes, stability functions, local stiffness, releases, transformation.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "analysis/analysis.h"
#include "framebars/modelo_denso.h"

namespace korvane {
namespace {

constexpr double kPi = std::numbers::pi;

double K(const double* k, int i, int j) { return k[(i - 1) + 12 * (j - 1)]; }

TEST(EjesBarraRigida, EjesLocalesDesdeElPuntoDeReferencia) {
  const double p1[3] = {0, 0, 0}, p2[3] = {4, 0, 0};
  struct Caso {
    double p3[3];
    double y[3], z[3];
  } const casos[] = {{{0, 5, 0}, {0, 1, 0}, {0, 0, 1}}, {{0, 0, 5}, {0, 0, 1}, {0, -1, 0}}};
  for (const auto& c : casos) {
    double r[9], L = 0;
    ASSERT_EQ(ejesBarraRigida(p1, p2, c.p3, r, L), FalloEjes::Ninguno);
    EXPECT_DOUBLE_EQ(L, 4.0);
    for (int j = 0; j < 3; ++j) {
      EXPECT_NEAR(r[0 + 3 * j], j == 0 ? 1.0 : 0.0, 1e-15);
      EXPECT_NEAR(r[1 + 3 * j], c.y[j], 1e-15);
      EXPECT_NEAR(r[2 + 3 * j], c.z[j], 1e-15);
    }
  }
}

TEST(EjesBarraRigida, NudosCoincidentesYPuntoSobreElEje) {
  const double p1[3] = {1, 1, 1}, p2[3] = {3, 1, 1};
  double r[9], L = 0;
  const double sobreEje[3] = {7, 1, 1};
  EXPECT_EQ(ejesBarraRigida(p1, p2, sobreEje, r, L), FalloEjes::PuntoAuxiliar);
  for (double v : r) EXPECT_EQ(v, 0.0);
  const double p3[3] = {0, 5, 0};
  EXPECT_EQ(ejesBarraRigida(p1, p1, p3, r, L), FalloEjes::NudosCoincidentes);
  EXPECT_EQ(L, 0.0);
  for (double v : r) EXPECT_EQ(v, 0.0);
}

TEST(EjesBarraRigida, PuntoDeReferenciaPorDefecto) {
  struct Caso {
    double pi[3], pj[3], t[3], p3[3];
  } const casos[] = {
      {{0, 0, 0}, {6, 0, 0}, {0, 0, 0}, {0, 6, 0}},
      {{0, 0, 0}, {6, 0, 0}, {0, 0, 1}, {0, 6, 1}},   // after TRAS 0 0 1
      {{4, 0, 0}, {4, 3, 0}, {0, 0, 0}, {1, 0, 0}},   // along +Y: backwards along X
      {{4, 3, 0}, {4, 0, 0}, {0, 0, 0}, {7, 3, 0}},   // along -Y: forwards along X
      {{0, 0, 0}, {0, 0, 2}, {0, 0, 0}, {0, 2, 0}},   // vertical bar: along +Y
  };
  for (const auto& c : casos) {
    double p3[3];
    puntoReferenciaPorDefecto(c.pi, c.pj, c.t, p3);
    for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(p3[i], c.p3[i]);
  }
}

// The closed forms in long double, accurate enough away from very small mu to check the
// series and the double-precision forms.
CoeficientesFlexion cerradas(long double mu, bool compresion) {
  CoeficientesFlexion c;
  if (compresion) {
    const long double s = std::sin(mu), co = std::cos(mu), fi = 2 - 2 * co - mu * s;
    c.c12 = static_cast<double>(mu * mu * mu * s / fi);
    c.c6 = static_cast<double>(mu * mu * (1 - co) / fi);
    c.c4 = static_cast<double>(mu * (s - mu * co) / fi);
    c.c2 = static_cast<double>(mu * (mu - s) / fi);
  } else {
    const long double s = std::sinh(mu), co = std::cosh(mu), fi = 2 - 2 * co + mu * s;
    c.c12 = static_cast<double>(mu * mu * mu * s / fi);
    c.c6 = static_cast<double>(mu * mu * (co - 1) / fi);
    c.c4 = static_cast<double>(mu * (mu * co - s) / fi);
    c.c2 = static_cast<double>(mu * (s - mu) / fi);
  }
  return c;
}

TEST(FuncionesEstabilidad, ValoresConocidosEIdentidades) {
  CoeficientesFlexion c;
  // The pinned column: c4 = c2 = pi^2/4.
  ASSERT_TRUE(funcionesEstabilidad(kPi, true, c));
  EXPECT_NEAR(c.c4, kPi * kPi / 4, 1e-12);
  EXPECT_NEAR(c.c2, kPi * kPi / 4, 1e-12);
  // Zero axial force: the elastic coefficients exactly.
  ASSERT_TRUE(funcionesEstabilidad(0.0, true, c));
  EXPECT_EQ(c.c12, 12.0);
  EXPECT_EQ(c.c6, 6.0);
  EXPECT_EQ(c.c4, 4.0);
  EXPECT_EQ(c.c2, 2.0);
  // c6 = c4 + c2 and c12 = 2 c6 -+ mu^2 hold for the exact functions, on both sides of the
  // switch between series and closed forms; the values agree with the closed forms.
  for (bool compresion : {true, false})
    for (double mu : {0.3, 0.5, 0.9, 0.999999, 1.0, 1.000001, 2.0, 3.0, 5.0}) {
      SCOPED_TRACE(testing::Message() << "mu " << mu << " compresion " << compresion);
      ASSERT_TRUE(funcionesEstabilidad(mu, compresion, c));
      EXPECT_NEAR(c.c6, c.c4 + c.c2, 1e-12 * std::fabs(c.c6));
      const double m2 = compresion ? -mu * mu : mu * mu;
      EXPECT_NEAR(c.c12, 2 * c.c6 + m2, 1e-11 * (std::fabs(c.c12) + 1));
      const CoeficientesFlexion x = cerradas(mu, compresion);
      EXPECT_NEAR(c.c12, x.c12, 1e-12 * std::fabs(x.c12) + 1e-13);
      EXPECT_NEAR(c.c4, x.c4, 1e-12 * std::fabs(x.c4));
      EXPECT_NEAR(c.c2, x.c2, 1e-12 * std::fabs(x.c2));
    }
}

TEST(FuncionesEstabilidad, BarrasCortasConservanSuRigidez) {
  // For small mu: c4 = 4 - 2 mu^2/15, c2 = 2 + mu^2/30 in compression (signs swap in tension).
  // The closed forms lose every digit here (phi ~ mu^4/12 against rounding ~1e-16).
  // The next terms are of order mu^4 / 500.
  for (double mu : {3e-5, 1e-3, 1e-2}) {
    const double tol = 1e-13 + 3e-3 * mu * mu * mu * mu;
    CoeficientesFlexion c;
    ASSERT_TRUE(funcionesEstabilidad(mu, true, c));
    EXPECT_NEAR(c.c4, 4 - 2 * mu * mu / 15, tol);
    EXPECT_NEAR(c.c2, 2 + mu * mu / 30, tol);
    EXPECT_NEAR(c.c12, 12 - 6 * mu * mu / 5, 10 * tol);
    ASSERT_TRUE(funcionesEstabilidad(mu, false, c));
    EXPECT_NEAR(c.c4, 4 + 2 * mu * mu / 15, tol);
    EXPECT_NEAR(c.c2, 2 - mu * mu / 30, tol);
  }
}

TEST(FuncionesEstabilidad, SingularidadYTraccionGrande) {
  CoeficientesFlexion c;
  // mu = 2 pi: the clamped bar's critical load, where the denominator is zero.
  EXPECT_FALSE(funcionesEstabilidad(2 * kPi, true, c));
  EXPECT_EQ(c.c4, 4.0);
  // Very large tension: finite, tending to c12 = mu^3/(mu - 2), c4 = mu(mu - 1)/(mu - 2).
  for (double mu : {50.0, 800.0, 1e5}) {
    ASSERT_TRUE(funcionesEstabilidad(mu, false, c));
    EXPECT_NEAR(c.c12, mu * mu * mu / (mu - 2), 1e-12 * mu * mu * mu);
    EXPECT_NEAR(c.c4, mu * (mu - 1) / (mu - 2), 1e-12 * mu);
    EXPECT_NEAR(c.c2, mu / (mu - 2), 1e-12);
  }
}

SeccionBarraRigida seccion() { return prueba::seccionPrueba(8.0e7); }

TEST(RigidezLocal, EulerBernoulliSinAreasACortante) {
  const SeccionBarraRigida s = seccion();
  const double L = 4, eiz = s.E * s.Iz, eiy = s.E * s.Iy;
  double k[144];
  ASSERT_EQ(rigidezLocalBarraRigida(s, L, false, 0, true, k), 0);
  struct Caso {
    int i, j;
    double v;
  } const casos[] = {
      {1, 1, s.E * s.A / L},        {1, 7, -s.E * s.A / L},         {2, 2, 12 * eiz / (L * L * L)},
      {2, 8, -12 * eiz / (L * L * L)}, {2, 6, 6 * eiz / (L * L)},   {8, 12, -6 * eiz / (L * L)},
      {6, 6, 4 * eiz / L},          {6, 12, 2 * eiz / L},           {3, 3, 12 * eiy / (L * L * L)},
      {3, 5, -6 * eiy / (L * L)},   {9, 11, 6 * eiy / (L * L)},     {5, 5, 4 * eiy / L},
      {5, 11, 2 * eiy / L},         {4, 4, s.G * s.It / L},         {4, 10, -s.G * s.It / L},
      {2, 3, 0.0},                  {1, 2, 0.0},                    {5, 6, 0.0},
  };
  for (const auto& c : casos) {
    EXPECT_NEAR(K(k, c.i, c.j), c.v, 1e-9 * std::fabs(c.v)) << c.i << "," << c.j;
    EXPECT_EQ(K(k, c.i, c.j), K(k, c.j, c.i));
  }
  // A rigid translation along y and a rigid rotation about z give no end forces.
  for (int r = 1; r <= 12; ++r) {
    EXPECT_NEAR(K(k, r, 2) + K(k, r, 8), 0.0, 1e-6);
    EXPECT_NEAR(K(k, r, 6) + K(k, r, 12) + L * K(k, r, 8), 0.0, 1e-6);
  }
}

TEST(RigidezLocal, DeformacionPorCortante) {
  // Timoshenko: 12 EI/(L^3 (1 + phi)), (4 + phi) EI/(L (1 + phi)), phi = 12 EI/(G Ay L^2).
  SeccionBarraRigida s = seccion();
  s.Ay = 0.008;
  const double L = 2, eiz = s.E * s.Iz;
  const double fi = 12 * eiz / (s.G * s.Ay * L * L);
  double k[144];
  EXPECT_EQ(rigidezLocalBarraRigida(s, L, false, 0, true, k), 0);
  EXPECT_NEAR(K(k, 2, 2), 12 * eiz / (L * L * L * (1 + fi)), 1e-6);
  EXPECT_NEAR(K(k, 6, 6), (4 + fi) * eiz / (L * (1 + fi)), 1e-6);
  EXPECT_NEAR(K(k, 6, 12), (2 - fi) * eiz / (L * (1 + fi)), 1e-6);
  EXPECT_NEAR(K(k, 3, 3), 12 * s.E * s.Iy / (L * L * L), 1e-6);  // Az = 0: no shear there
}

TEST(RigidezLocal, FuerzaAxilYFormaSinRigidez) {
  const SeccionBarraRigida s = seccion();
  const double L = 4, eiz = s.E * s.Iz, eiy = s.E * s.Iy;
  double k[144];
  // Below |P / max EI| = 1e-6 the elastic values stay.
  EXPECT_EQ(rigidezLocalBarraRigida(s, L, true, 0.9e-6 * eiy, true, k), 0);
  EXPECT_DOUBLE_EQ(K(k, 6, 6), 4 * eiz / L);
  // Compression P: each plane with its own mu; the pinned-column value at mu = pi.
  const double P = kPi * kPi * eiz / (L * L);
  ASSERT_EQ(rigidezLocalBarraRigida(s, L, true, P, true, k), 0);
  EXPECT_NEAR(K(k, 6, 6), kPi * kPi / 4 * eiz / L, 1e-9 * eiz);
  EXPECT_NEAR(K(k, 6, 12), kPi * kPi / 4 * eiz / L, 1e-9 * eiz);
  CoeficientesFlexion cy;
  funcionesEstabilidad(L * std::sqrt(P / eiy), true, cy);
  EXPECT_NEAR(K(k, 5, 5), cy.c4 * eiy / L, 1e-9 * eiy);
  // The clamped bar's critical load in the x-y plane: reported, elastic values kept, no NaN.
  const double Pc = 4 * kPi * kPi * eiz / (L * L);
  EXPECT_EQ(rigidezLocalBarraRigida(s, L, true, Pc, true, k), 1);
  EXPECT_DOUBLE_EQ(K(k, 6, 6), 4 * eiz / L);
  for (double v : k) EXPECT_TRUE(std::isfinite(v));
  // The "MRG" form: no elastic stiffness.
  EXPECT_EQ(rigidezLocalBarraRigida(s, L, false, 0, false, k), 0);
  for (double v : k) EXPECT_EQ(v, 0.0);
}

TEST(Liberaciones, GiroLiberadoYMovimientoDeSolidoRigido) {
  const SeccionBarraRigida s = seccion();
  const double L = 4, eiz = s.E * s.Iz;
  double k[144];
  EXPECT_EQ(rigidezLocalBarraRigida(s, L, false, 0, true, k), 0);
  std::vector<LiberacionSinRigidez> fallos;
  EXPECT_EQ(condensaLiberaciones(k, nullptr, 0, 1, &fallos), 0);
  EXPECT_NEAR(K(k, 6, 6), 3 * eiz / L, 1e-9 * eiz);
  EXPECT_NEAR(K(k, 2, 2), 3 * eiz / (L * L * L), 1e-9 * eiz);
  for (int i = 1; i <= 12; ++i) {
    EXPECT_EQ(K(k, i, 12), 0.0);
    EXPECT_EQ(K(k, 12, i), 0.0);
  }
  // u free at both ends: the second condensation finds no stiffness and is skipped.
  EXPECT_EQ(rigidezLocalBarraRigida(s, L, false, 0, true, k), 0);
  fallos.clear();
  EXPECT_EQ(condensaLiberaciones(k, nullptr, 100000, 100000, &fallos), 1);
  ASSERT_EQ(fallos.size(), 1u);
  EXPECT_EQ(fallos[0].extremo, 2);
  EXPECT_EQ(fallos[0].posicion, 1);
  // All six at both ends: the six of the second end are reported, nothing divides by zero.
  EXPECT_EQ(rigidezLocalBarraRigida(s, L, false, 0, true, k), 0);
  double f[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  fallos.clear();
  EXPECT_EQ(condensaLiberaciones(k, f, 111111, 111111, &fallos), 6);
  ASSERT_EQ(fallos.size(), 6u);
  for (int d = 0; d < 6; ++d) {
    EXPECT_EQ(fallos[d].extremo, 2);
    EXPECT_EQ(fallos[d].posicion, d + 1);
  }
  for (double v : k) EXPECT_TRUE(std::isfinite(v));
  for (double v : f) EXPECT_TRUE(std::isfinite(v));
}

TEST(Transformacion, BarraGiradaEnElEspacio) {
  SeccionBarraRigida s = seccion();
  s.Ay = 0.006;
  s.Az = 0.007;
  const double p1[3] = {1, 2, 3}, p2[3] = {3, 5, 9}, p3[3] = {0, 7, 1};
  double r[9], L = 0, k[144], ril[78], stri[144], rig[78];
  ASSERT_EQ(ejesBarraRigida(p1, p2, p3, r, L), FalloEjes::Ninguno);
  EXPECT_DOUBLE_EQ(L, 7.0);
  EXPECT_EQ(rigidezLocalBarraRigida(s, L, false, 0, true, k), 0);
  empaqueta12(k, ril);
  transformaBarraRigida(ril, r, stri, rig);
  // A rigid motion of the bar (translation t, small rotation w about p1) gives no end forces.
  const double t[3] = {0.3, -0.2, 0.5}, w[3] = {0.01, -0.02, 0.015};
  double u[12];
  const double* p[2] = {p1, p2};
  for (int n = 0; n < 2; ++n) {
    const double d[3] = {p[n][0] - p1[0], p[n][1] - p1[1], p[n][2] - p1[2]};
    const double wd[3] = {w[1] * d[2] - w[2] * d[1], w[2] * d[0] - w[0] * d[2],
                          w[0] * d[1] - w[1] * d[0]};
    for (int i = 0; i < 3; ++i) {
      u[6 * n + i] = t[i] + wd[i];
      u[6 * n + 3 + i] = w[i];
    }
  }
  const int ml[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  double es[12];
  esfuerzosBarraRigida(ml, stri, u, nullptr, 1.0, es);
  for (double v : es) EXPECT_NEAR(v, 0.0, 1e-6);
  // The global matrix has the invariants of the local one: energy of any u is the same when u
  // is turned to local axes.
  const double ug[12] = {0.1, -0.3, 0.2, 0.05, 0.01, -0.02, -0.2, 0.4, 0.1, 0.03, -0.04, 0.02};
  double ul[12];
  for (int b = 0; b < 4; ++b)
    for (int i = 0; i < 3; ++i) {
      ul[3 * b + i] = 0;
      for (int j = 0; j < 3; ++j) ul[3 * b + i] += r[i + 3 * j] * ug[3 * b + j];
    }
  double kg[144];
  desempaqueta12(rig, kg);
  double eg = 0, el = 0;
  for (int i = 0; i < 12; ++i)
    for (int j = 0; j < 12; ++j) {
      eg += ug[i] * kg[i + 12 * j] * ug[j];
      el += ul[i] * k[i + 12 * j] * ul[j];
    }
  EXPECT_NEAR(eg, el, 1e-9 * std::fabs(el));
  // Missing equations (restrained) contribute nothing; fixed-end forces are added with a factor.
  const int ml0[12] = {0, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  const double fr[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  esfuerzosBarraRigida(ml0, stri, u, fr, 0.5, es);
  for (int i = 0; i < 12; ++i) EXPECT_DOUBLE_EQ(es[i], 0.5 * fr[i]);
}

}  // namespace
}  // namespace korvane
