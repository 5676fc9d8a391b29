// Small frames built from the frame-bar workers and solved densely, against closed forms of
// beam theory.
#include <gtest/gtest.h>

#include <cmath>

#include "framebars/modelo_denso.h"

namespace korvane {
namespace {

using prueba::BarraModelo;
using prueba::ModeloDenso;

constexpr std::array<bool, 6> kEmpotrado = {true, true, true, true, true, true};
// A beam bending in the XY plane: out-of-plane motions held.
constexpr std::array<bool, 6> kPlano = {false, false, true, true, true, false};

// G from E and Nu = 0.3.
SeccionBarraRigida acero() { return prueba::seccionPrueba(2.1e8 * 0.5 / 1.3); }

BarraModelo barra(const ModeloDenso& m, int i, int j, SeccionBarraRigida s = acero()) {
  BarraModelo b;
  b.i = i;
  b.j = j;
  b.s = s;
  puntoReferenciaPorDefecto(m.nudos[i].data(), m.nudos[j].data(), std::array<double, 3>{}.data(),
                            b.referencia.data());
  return b;
}

TEST(Modelos, VigaBiempotradaConCargaUniforme) {
  // L = 6 in two bars, q = 5 along -Y, E Iz = 10500.
  ModeloDenso m;
  const int n1 = m.nudo(0, 0, 0), n2 = m.nudo(3, 0, 0), n3 = m.nudo(6, 0, 0);
  m.fija(n1, kEmpotrado);
  m.fija(n2, kPlano);
  m.fija(n3, kEmpotrado);
  m.barras = {barra(m, n1, n2), barra(m, n2, n3)};
  for (int e = 0; e < 2; ++e) m.cargasBarra.push_back({e, kCargaUniforme, {0, -5}});
  ASSERT_TRUE(m.resuelve());
  const double q = 5, L = 6, EI = 10500;
  EXPECT_NEAR(m.u(n2, 1), -q * L * L * L * L / (384 * EI), 1e-12);  // 1.60714e-3
  EXPECT_NEAR(m.u(n2, 1), -1.60714e-3, 1e-8);
  EXPECT_NEAR(m.u(n2, 5), 0.0, 1e-14);
  // End moments qL^2/12 = 15, mid-span moment 7.5, end shears 15 (forces of the nodes on bars).
  EXPECT_NEAR(m.es(0, 6), 15.0, 1e-9);
  EXPECT_NEAR(m.es(0, 2), 15.0, 1e-9);
  EXPECT_NEAR(m.es(0, 12), 7.5, 1e-9);
  EXPECT_NEAR(m.es(1, 12), -15.0, 1e-9);
  EXPECT_NEAR(m.es(1, 8), 15.0, 1e-9);
}

TEST(Modelos, VoladizoConCargaEnLaPunta) {
  // L = 4, P = 10 along -Y at the tip: PL^3/(3EI), PL^2/(2EI); with Ay, add PL/(G Ay).
  for (double ay : {0.0, 0.008}) {
    SCOPED_TRACE(ay);
    SeccionBarraRigida s = acero();
    s.Ay = ay;
    ModeloDenso m;
    const int n1 = m.nudo(0, 0, 0), n2 = m.nudo(4, 0, 0);
    m.fija(n1, kEmpotrado);
    m.barras = {barra(m, n1, n2, s)};
    m.cargasNudo[n2][1] = -10;
    ASSERT_TRUE(m.resuelve());
    const double P = 10, L = 4, EI = s.E * s.Iz;
    const double corte = ay > 0 ? P * L / (s.G * ay) : 0.0;
    EXPECT_NEAR(m.u(n2, 1), -(P * L * L * L / (3 * EI) + corte), 1e-12);
    EXPECT_NEAR(m.u(n2, 5), -P * L * L / (2 * EI), 1e-12);
    if (ay == 0) {
      EXPECT_NEAR(m.u(n2, 1), -0.0203175, 1e-7);
    }
    EXPECT_NEAR(m.es(0, 2), 10.0, 1e-9);
    EXPECT_NEAR(m.es(0, 6), 40.0, 1e-9);
  }
}

TEST(Modelos, VoladizoApoyadoPorLiberacion) {
  // Clamped at i, pinned at j through a release of theta z there: reaction 3qL/8 at the
  // support, qL^2/8 at the clamp.
  {
    ModeloDenso m;
    const int n1 = m.nudo(0, 0, 0), n2 = m.nudo(6, 0, 0);
    m.fija(n1, kEmpotrado);
    m.fija(n2, {true, true, true, true, true, true});
    BarraModelo b = barra(m, n1, n2);
    b.mascaraJ = 1;  // LIBE 0 6
    m.barras = {b};
    m.cargasBarra.push_back({0, kCargaUniforme, {0, -5}});
    ASSERT_TRUE(m.resuelve());
    const double q = 5, L = 6;
    EXPECT_NEAR(m.es(0, 8), 3 * q * L / 8, 1e-9);
    EXPECT_NEAR(m.es(0, 2), 5 * q * L / 8, 1e-9);
    EXPECT_NEAR(m.es(0, 6), q * L * L / 8, 1e-9);
    EXPECT_NEAR(m.es(0, 12), 0.0, 1e-9);
  }
}

TEST(Modelos, EmparrilladoEnL) {
  // Bars a = 4 along X and b = 3 along Y, clamped at node 1; It = 2e-4, Iy = 1e-4, G = E/2.6.
  auto modelo = [] {
    ModeloDenso m;
    const int n1 = m.nudo(0, 0, 0), n2 = m.nudo(4, 0, 0), n3 = m.nudo(4, 3, 0);
    m.fija(n1, kEmpotrado);
    m.barras = {barra(m, n1, n2), barra(m, n2, n3)};
    (void)n3;
    return m;
  };
  ModeloDenso e1 = modelo();
  e1.cargasNudo[2][2] = -10;
  ASSERT_TRUE(e1.resuelve());
  EXPECT_NEAR(e1.u(2, 2), -0.0367302, 1e-7);
  EXPECT_NEAR(e1.u(1, 2), -0.0101587, 1e-7);
  EXPECT_NEAR(e1.u(1, 3), -0.0074286, 1e-7);
  EXPECT_NEAR(e1.u(1, 4), 0.0038095, 1e-7);
  EXPECT_NEAR(e1.es(0, 3), 10.0, 1e-9);
  EXPECT_NEAR(e1.es(0, 4), 30.0, 1e-9);
  EXPECT_NEAR(e1.es(0, 5), -40.0, 1e-9);

  ModeloDenso e2 = modelo();
  e2.cargasBarra.push_back({0, kCargaUniforme, {0, 0, -5}});  // local z of bar 1 is +Z
  ASSERT_TRUE(e2.resuelve());
  const double q = 5, a = 4, EIy = 2.1e8 * 1e-4;
  EXPECT_NEAR(e2.u(1, 2), -q * a * a * a * a / (8 * EIy), 1e-12);
  EXPECT_NEAR(e2.u(2, 2), -0.0076190, 1e-7);
  EXPECT_NEAR(e2.es(0, 3), 20.0, 1e-9);
  EXPECT_NEAR(e2.es(0, 5), -40.0, 1e-9);
  // The combination 1.35 S1 + 1.5 S2.
  EXPECT_NEAR(1.35 * e1.u(2, 2) + 1.5 * e2.u(2, 2), -0.0610143, 1e-7);
}

TEST(Modelos, ParTermico) {
  // Two bars of L = 2 in series, EA = 2.1e5, alfa = 1.2e-5, outer nodes fixed; bar 1 heated
  // by 50: u2 = alfa dT L / 2, N = -EA alfa dT / 2 in both bars.
  SeccionBarraRigida s = acero();
  s.A = 1e-3;
  ModeloDenso m;
  const int n1 = m.nudo(0, 0, 0), n2 = m.nudo(2, 0, 0), n3 = m.nudo(4, 0, 0);
  m.fija(n1, kEmpotrado);
  m.fija(n2, {false, true, true, true, true, true});
  m.fija(n3, kEmpotrado);
  m.barras = {barra(m, n1, n2, s), barra(m, n2, n3, s)};
  const double N = s.E * s.A * 1.2e-5 * 50;
  m.termicas.push_back({0, N});
  ASSERT_TRUE(m.resuelve());
  EXPECT_NEAR(m.u(n2, 0), 6.0e-4, 1e-12);
  // End forces of bar e at j along x: the axial force, tension positive.
  EXPECT_NEAR(m.es(0, 7), -63.0, 1e-9);
  EXPECT_NEAR(m.es(1, 7), -63.0, 1e-9);
  EXPECT_NEAR(m.es(0, 1), 63.0, 1e-9);
}

}  // namespace
}  // namespace korvane
