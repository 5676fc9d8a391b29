// Buckling of macro-elements: the buckling coefficient, the global stress with bending, the
// plate limits of compressed members and the critical plate stresses of members in bending, each
// against the formulas worked by hand; and both blocks of the constraint vector on a small model.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "checks/checks.h"
#include "files/entorno.h"
#include "info/info.h"
#include "info/modelo_info.h"
#include "memory/memory.h"
#include "optdata/optdata.h"
#include "sections/sections.h"

namespace korvane::prueba {
namespace {

// sigma_cr = E pi^2/lambda^2, k = 0.65 se/scr + 0.5, omega = k + sqrt(k^2 - se/scr) by hand.
TEST(Pandeo, BucklingCoefficientOfTheCurve) {
  // 2.1e6 x 9.8696044/100^2 = 2072.617; k = 1.315392; omega = 2.005184.
  EXPECT_NEAR(CoefPandeoOmega(100, 2600, 2.1e6), 2.005184, 1e-6);
  EXPECT_NEAR(CoefPandeoOmega(100, 2.6e5, 2.1e8), 2.005184, 1e-6);
  // lambda 40: scr = 1,295,385.6, se/scr = 0.200713, k = 0.630464.
  EXPECT_NEAR(CoefPandeoOmega(40, 2.6e5, 2.1e8), 1.074052, 1e-6);
  EXPECT_EQ(CoefPandeoOmega(0, 2.6e5, 2.1e8), 1.0);
}

class Global : public ConArchivos {
 protected:
  // A = 10, moduli +-100 (y) and +-50 (z), iy 5, iz 4, E 2.1e6, se 2600; lambda1 = b1 L/iz.
  double sigma(const char* tipo, double b1, double b2, double N, double Mz, double My) {
    double s = -1;
    EXPECT_EQ(PANDGE(tipo, 400, b1, b2, 10, 50, -50, -100, 100, 5, 4, N, Mz, My, 2.1e6, 2600, s), 0);
    return s;
  }
  const double w100 = 2.005184;  // lambda 100
};

TEST_F(Global, TensionAndCentredCompression) {
  EXPECT_EQ(sigma("BNRE", 1, 1, 50, 10, 10), 0.0);
  EXPECT_EQ(sigma("BNAE", 1, 1, 0, 0, 0), 0.0);
  // No slenderness in either plane: omega 1.
  EXPECT_NEAR(sigma("BNAE", 0, 0, -100, 0, 0), 10, 1e-12);
  // lambda1 = 1 x 400/4 = 100, lambda2 = 0.5 x 400/5 = 40: the larger omega.
  EXPECT_NEAR(sigma("BNAE", 1, 0.5, -100, 0, 0), w100 * 10, 1e-5);
  // A truss member ignores moments.
  EXPECT_NEAR(sigma("BNAE", 1, 0.5, -100, 70, 70), w100 * 10, 1e-5);
}

TEST_F(Global, BendingAboutZGoesWithPlaneOneAndAboutYWithPlaneTwo) {
  // Plane 1 slender (omega1 2.005), plane 2 not (b2 0): Mz 1000 on |WZNEG| 50 gives 20.
  EXPECT_NEAR(sigma("BNRE", 1, 0, -100, 1000, 0), 0.9 * 20 + w100 * 10, 1e-5);
  // My 1000 on |WYNEG| 100 gives 10; omega2 = 1, and the centred check governs.
  EXPECT_NEAR(sigma("BNRE", 1, 0, -100, 0, 1000), std::max(0.9 * 10 + 10.0, w100 * 10), 1e-5);
  // Plane 2 slender: lambda2 = 1.25 x 400/5 = 100.
  EXPECT_NEAR(sigma("BNRE", 0, 1.25, -100, 0, -2000), 0.9 * 20 + w100 * 10, 1e-5);
  // Both moments: their stresses and the larger omega.
  EXPECT_NEAR(sigma("BNRE", 1, 0, -100, -1000, 1000), 20 + 10 + w100 * 10, 1e-5);
}

TEST_F(Global, AnotherElementKindIsRefused) {
  ConArchivos::SetUp();
  double s = 0;
  EXPECT_EQ(PANDGE("EPTP", 400, 1, 1, 10, 50, -50, -100, 100, 5, 4, -1, 0, 0, 2.1e6, 2600, s), 1);
  const std::string e = contenido(".err");
  EXPECT_NE(e.find("Tipo de elemento  EPTP  no va lido"), std::string::npos) << e;
  EXPECT_NE(e.find("Tipos posibles: BNAE, BNRE"), std::string::npos);
}

// ---- Plates ------------------------------------------------------------------------------

GeoPer perfil(double D1, double D2, double D3, double D4) {
  GeoPer g;
  const double D[4] = {D1, D2, D3, D4};
  EXPECT_EQ(ConstruyePerfil("DTDS", D, g), 0);
  return g;
}

TEST(Chapas, ReferenceStressIs2400KpPerCm2InTheWorkingUnit) {
  double f0 = 0;
  const struct {
    const char* sistema;
    double f0;
  } casos[] = {{"cmkp", 2400}, {"mkp ", 2.4e7}, {"mt  ", 2.4e4}, {"mkN ", 2400 * 9.80665e-3 / 1e-4},
               {"SI  ", 2400 * 9.80665 / 1e-4}, {"mmkN", 2400 * 9.80665e-3 / 100}};
  for (const auto& c : casos) {
    ASSERT_EQ(TensionReferenciaChapas(c.sistema, f0), 0) << c.sistema;
    EXPECT_NEAR(f0, c.f0, 1e-9 * c.f0) << c.sistema;
  }
}

TEST(Chapas, CompressedMemberByTheWidthToThicknessLimits) {
  // Web 300 x 10 between flanges 300 x 10: b/t 30 and phi 300/10 at each end (the collinear
  // half adds nothing); L 150 makes alpha of the flange halves 1.
  GeoPer g = perfil(310, 300, 10, 10);
  double v = 0;
  int k = 0;
  ASSERT_EQ(PLCOMP(g, 150, 2400, 50, 2400, v, k), 0);
  // Internal plate: r = 30/60, kl = 52.5 - 7.5/4 = 50.625. The flange halves: r = 15/30,
  // kl = 25.5 - (10.5 - 15)/4 = 26.625, value 1 - 15/26.625 = 0.437.
  EXPECT_EQ(k, 5);
  EXPECT_NEAR(v, 1 - 30 / 50.625, 1e-9);
  // sigma1 a quarter of f0: the limits shrink by 2.
  ASSERT_EQ(PLCOMP(g, 150, 600, 50, 2400, v, k), 0);
  EXPECT_NEAR(v, std::min(1 - 30 / (2 * 50.625), 1 - 15 / (2 * 26.625)), 1e-9);
  // One free edge, lambda 100, alpha 2, r 1: flange halves 100 x 10 on a web 200 x 20.
  GeoPer h = perfil(210, 200, 10, 20);
  ASSERT_EQ(PLCOMP(h, 200, 2400, 100, 2400, v, k), 0);
  EXPECT_EQ(k, 1);
  EXPECT_NEAR(v, 1 - 10 / ((0.34 - (0.14 - 0.21 / 4)) * 100), 1e-9);  // kl 25.25
}

class ChapasErrores : public ConArchivos {};

TEST_F(ChapasErrores, NarrowPlatesAndPlatesFreeAtBothEdgesAreReported) {
  GeoPer g = perfil(310, 300, 10, 10);
  double v = 0;
  int k = 0;
  GeoPer m = g;
  m.INCI[1][0] = 1, m.INCI[1][1] = 3;  // plate 1 alone at points 1, 2 ... and 2 now
  for (int q = 1; q < 5; ++q) m.INCI[q][0] = 3 + (q > 2 ? 2 : 0), m.INCI[q][1] = 4 + (q > 2 ? 2 : 0);
  EXPECT_EQ(PLCOMP(m, 150, 2400, 50, 2400, v, k), 1);
  std::string e = contenido(".err");
  EXPECT_NE(e.find("Ambos nudos del elemento plano"), std::string::npos);
  TensionesChapa t[5];
  EXPECT_EQ(PLFLEXP(m, t, 150, 2400, 2400, 2.1e6, 2600, 2400, v, k), 1);
  m = g;
  m.COOR[1][0] = m.COOR[0][0];
  EXPECT_EQ(PLCOMP(m, 150, 2400, 50, 2400, v, k), 1);
  EXPECT_NE(contenido(".err").find("demasiado pequeño"), std::string::npos);
  EXPECT_EQ(PLFLEXP(m, t, 150, 2400, 2400, 2.1e6, 2600, 2400, v, k), 1);
  EXPECT_EQ(EstadoProceso, 1);
}

class Flexion : public ::testing::Test {
 protected:
  // The web 300 x 10 (b/t 30) of the profile above, the flanges in tension.
  void SetUp() override {
    g = perfil(310, 300, 10, 10);
    for (auto& p : t)
      for (int q = 0; q < 2; ++q) p.s[q][0] = p.s[q][1] = 100;
  }
  double web(double sa, double sb, double ta = 0, double tb = 0, double L = 600) {
    t[4] = {};
    t[4].s[0][0] = t[4].s[0][1] = sa;
    t[4].s[1][0] = t[4].s[1][1] = sb;
    t[4].t[0][0] = t[4].t[0][1] = ta;
    t[4].t[1][0] = t[4].t[1][1] = tb;
    double v = 0;
    int k = 0;
    EXPECT_EQ(PLFLEXP(g, t, L, s1, s1, E, s3, 2400, v, k), 0);
    EXPECT_EQ(k, 5);
    return v;
  }
  GeoPer g;
  TensionesChapa t[5];
  // A reference stress high enough that the web's value stays below the 1.0 of the flanges.
  const double E = 2.1e6, s1 = 1e5, s3 = 1e9;
  // sigma_p = E pi^2/(0.91 x 12) (t/b)^2 with b/t 30.
  const double sp = 2.1e6 * 9.869604401090658 / (0.91 * 12.0) / 900;
};

TEST_F(Flexion, TensilePlatesHoldAndUniformCompressionReachesTheCriticalStress) {
  double v = 0;
  int k = 0;
  ASSERT_EQ(PLFLEXP(g, t, 600, s1, s1, E, s3, 2400, v, k), 0);
  EXPECT_EQ(v, 1.0);
  // psi 1, alpha 2: k = 10.5/2.1 = 5; the combined formula gives sigma_vi = sigma_cr.
  const double scr = 5 * sp;
  EXPECT_NEAR(web(-scr, -scr), 0.0, 1e-9);
  EXPECT_NEAR(web(-scr / 2, -scr / 2), (scr - scr / 2) / s1, 1e-9);
}

TEST_F(Flexion, StressRatioReachesEveryRange) {
  // Unequal compression: psi = 50/100, k = 10.5/1.6.
  EXPECT_NEAR(web(-100, -50), (10.5 / 1.6 * sp - 100) / s1, 1e-9);
  EXPECT_NEAR(web(-50, -100), (10.5 / 1.6 * sp - 100) / s1, 1e-9);
  // One edge in tension: psi = -0.5, k = 0.5 k0 + 0.5 k1 - 3.75 (k0 = 10.5/1.1 in single
  // precision, k1 = 29.9).
  const double kmix = 0.5 * static_cast<double>(10.5f / 1.1f) + 0.5 * 29.9 - 3.75;
  EXPECT_NEAR(web(-100, 50), (kmix * sp - 100) / s1, 1e-9);
  // Pure bending, psi = -1: k1 = 29.9.
  EXPECT_NEAR(web(-100, 100), (29.9 * sp - 100) / s1, 1e-9);
}

TEST_F(Flexion, ShearCoefficientAtAlphaOneAndTheInelasticRange) {
  // alpha = 1 (L = b = 300): k_tau = 11.66. Nearly no compression, shear only:
  // sigma_vi -> sqrt(3) tau_cr.
  const double tcr = 11.66 * sp, tau = 10;
  const double sig = -2e-4, sv = std::sqrt(sig * sig + 3 * tau * tau);
  const double q = 2e-4 / (10.5 / 2.1 * sp);
  const double svi = sv / (std::sqrt(std::pow(tau / tcr, 2) + std::pow(0.5 * q, 2)) + 0.5 * q);
  EXPECT_NEAR(web(sig, sig, tau, -tau, 300), (svi - sv) / s1, 1e-9);
  // Above 0.8 sigma3 the stress is reduced: s1 (1 - 0.046 s1/(svi - 0.57 s1)).
  const double s3_ = 100;
  t[4] = {};
  double v = 0;
  int k = 0;
  const double scr = 5 * sp;
  for (int q2 = 0; q2 < 2; ++q2) t[4].s[q2][0] = t[4].s[q2][1] = -scr / 2;
  ASSERT_EQ(PLFLEXP(g, t, 600, 2400, 2400, E, s3_, 2400, v, k), 0);
  EXPECT_NEAR(v, (2400 * (1 - 0.046 * 2400 / (scr - 0.57 * 2400)) - scr / 2) / 2400, 1e-9);
}

TEST_F(Flexion, FlangeWithAFreeEdgeUnderCompression) {
  // Flange half 150 x 10 (b/t 15) on the web 300 x 10 (phi 30), L 600 (alpha 4).
  for (int q = 0; q < 2; ++q) t[0].s[q][0] = t[0].s[q][1] = -100;
  double v = 0;
  int k = 0;
  ASSERT_EQ(PLFLEXP(g, t, 600, 2400, 2400, E, s3, 2400, v, k), 0);
  EXPECT_EQ(k, 1);
  const double kl = (25.5 - 0.25 * (10.5 - 15 / 16.0)) * 10;
  EXPECT_NEAR(v, 1 - 150 / kl, 1e-9);
  // One edge compressed: bc = 100 x 150/150 = 100 of the width.
  t[0].s[0][0] = t[0].s[0][1] = -100;
  t[0].s[1][0] = t[0].s[1][1] = 50;
  ASSERT_EQ(PLFLEXP(g, t, 600, 2400, 2400, E, s3, 2400, v, k), 0);
  const double bc = 100 * 150 / 150.0;
  EXPECT_NEAR(v, 1 - 150 / ((25.5 - 0.25 * (10.5 - 15 * std::pow(bc / 150, 2))) * 10), 1e-9);
}

TEST_F(Flexion, TheMoreCompressedEndSectionGoverns) {
  // Section 2 compressed on average: its stresses are taken.
  t[4] = {};
  t[4].s[0][0] = t[4].s[1][0] = -10;
  t[4].s[0][1] = t[4].s[1][1] = -100;
  double v = 0;
  int k = 0;
  ASSERT_EQ(PLFLEXP(g, t, 600, s1, s1, E, s3, 2400, v, k), 0);
  EXPECT_NEAR(v, (5 * sp - 100) / s1, 1e-9);
  // Equal means: the section with the larger stresses in magnitude.
  t[4].s[0][0] = -100, t[4].s[1][0] = 80;
  t[4].s[0][1] = -10, t[4].s[1][1] = -10;
  ASSERT_EQ(PLFLEXP(g, t, 600, s1, s1, E, s3, 2400, v, k), 0);
  const double psi = -0.8, k0 = static_cast<double>(10.5f / 1.1f);
  EXPECT_NEAR(v, (((1 + psi) * k0 - psi * 29.9 + 15 * psi * (1 + psi)) * sp - 100) / s1, 1e-9);
}

// ---- Both blocks on the small model -----------------------------------------------------
//
// Elements 1 and 2 (frame bars 1-2, 2-3, lengths 4 and 3) are macro-element 1, element 3 (the
// truss bar 3-4, length 4) macro-element 2; two load states.

class Bloques : public ConArchivos {
 protected:
  void SetUp() override {
    ConArchivos::SetUp();
    colocaModeloInfo();
    Contadores.NECS = 2, Contadores.NECC = 0, Contadores.NECE = 0;
    paramsControl.SISUNI = "mkN ";
    ASSERT_EQ(PONPREF("####", "####"), 0);
    int p = 0;
    ASSERT_EQ(BUSCA("PROM", p), 0);
    dobleMD(p + 1) = 2.1e8;  // both materials of E 2.1e8
    creaE("NMEP", "E", 1, 1, {2});
    creaE("IMEP", "E", 3, 1, {1, 1, 2});
    creaD("LMEP", 2, 1, {0, 0});
    creaR("BETA", 3, 2, {4 / 7.0f, 1.0f, 0, 1.0f, 0.5f, 0});
    // Both design properties: A 0.01, W +-2e-4 (y) and +-1e-4 (z), iy 0.05, iz 0.04.
    ASSERT_EQ(CREA("PROPEP", "D", 2, 17, 1, p), 0);
    const double fila[17] = {0.01, 0, 0, 0, 0, 0, 0, 0, 2e-4, -2e-4, 1e-4, -1e-4, 0, 0.05, 0.04, 0, 0};
    for (int c = 0; c < 17; ++c) dobleMD(p + 2 * c) = dobleMD(p + 2 * c + 1) = fila[c];
    creaR("SIGM", 2, 3, {2.35359597e5f, 2.35359597e5f, 1.5e5f, 1.5e5f, 2.6e5f, 2.6e5f});
    // State 1: the frame bars compressed by 20 and 30 with end moments about z, the truss bar
    // compressed by 50 (end forces at end 1 push on the bar); state 2 all in tension.
    ASSERT_EQ(CREA("ESF", "D", 3, 12, 2, p), 0);
    auto esf = [&](int e, int c, int s) -> double& { return dobleMD(p + (e - 1) + 3 * (c - 1) + 36 * (s - 1)); };
    esf(1, 1, 1) = 20, esf(1, 7, 1) = -20, esf(1, 6, 1) = 2, esf(1, 12, 1) = -3;
    esf(2, 1, 1) = 30, esf(2, 7, 1) = -30, esf(2, 6, 1) = 1;
    esf(3, 1, 1) = 50, esf(3, 7, 1) = -50;
    esf(1, 1, 2) = -20, esf(1, 7, 2) = 20;
    esf(2, 1, 2) = -30, esf(2, 7, 2) = 30;
    esf(3, 1, 2) = -50, esf(3, 7, 2) = 50;
    REST.assign(4, -9);
    I_REST.assign(16, -9);
  }
  void TearDown() override {
    paramsControl = ParamsControl{};
    ConArchivos::TearDown();
  }
  int fila(int k, int c) { return I_REST[(k - 1) + 4 * (c - 1)]; }
  std::vector<double> REST;
  std::vector<int> I_REST;
};

TEST_F(Bloques, GlobalBucklingOfEveryMacroElementInEveryLoadState) {
  int K = 0;
  ASSERT_EQ(MRESTPG_V(REST.data(), I_REST.data(), 4, 1, K), 0) << contenido(".err");
  EXPECT_EQ(K, 4);
  // Macro-element 1: L 7, lambda1 = (4/7) 7/0.04 = 100, lambda2 = 7/0.05 = 140; N -25, Mz 3
  // (the larger of 2 and 3), on |WZNEG| 1e-4: 0.9 x 30,000 + omega1 x 2,500.
  const double w1 = 2.005184, w2 = 3.492304;
  EXPECT_NEAR(REST[0], 1 - std::max(27000 + w1 * 2500, w2 * 2500) / 1.5e5, 1e-6);
  // Macro-element 2, the compressed truss bar: lambda 100 and 40, sigma = omega |N|/A.
  EXPECT_NEAR(REST[1], 1 - w1 * 50 / 0.01 / 1.5e5, 1e-6);
  EXPECT_EQ(REST[2], 1.0);
  EXPECT_EQ(REST[3], 1.0);
  for (int k = 1; k <= 4; ++k) {
    EXPECT_EQ(fila(k, 1), 5);
    EXPECT_EQ(fila(k, 2), 2 - k % 2);
    EXPECT_EQ(fila(k, 3), (k + 1) / 2);
    EXPECT_EQ(fila(k, 4), -9);
  }
  // The lengths were still 0: summed from the elements.
  std::vector<double> l(2);
  ASSERT_EQ(LECMDD("LMEP", l), 0);
  EXPECT_EQ(l, (std::vector<double>{7, 4}));
}

TEST_F(Bloques, BrokenChainsFullVectorsAndMissingSetsAreReported) {
  int K = 0;
  EXPECT_EQ(MRESTPG_V(REST.data(), I_REST.data(), 4, 0, K), 1);
  EXPECT_NE(contenido(".err").find("pandeo global es  <=  cero"), std::string::npos);
  K = 0;
  EXPECT_EQ(MRESTPG_V(REST.data(), I_REST.data(), 3, 1, K), 1);
  EXPECT_EQ(K, 3);
  EXPECT_NE(contenido(".err").find("distinto del numero"), std::string::npos);
  // Elements 1 (1-2) and 3 (3-4) do not make a chain.
  EXPECT_EQ(ESCMDE("IMEP", std::vector<int>{1, 2, 1}), 0);
  K = 0;
  EXPECT_EQ(MRESTPG_V(REST.data(), I_REST.data(), 4, 1, K), 1);
  EXPECT_NE(contenido(".err").find("extremos del macroelemento  1"), std::string::npos);
  EXPECT_EQ(ESCMDE1("NMEP", 0), 0);
  EXPECT_EQ(MRESTPG_V(REST.data(), I_REST.data(), 4, 1, K), 1);
  EXPECT_EQ(EstadoProceso, 1);
}

TEST_F(Bloques, LocalBucklingOfTheRowsInEveryLoadState) {
  // Design property 1 (the truss bar's) a doubly symmetric I in metres: 0.31, 0.30, 0.01, 0.01.
  // The design's own arrays lie under the program's pair, as the evaluation runs.
  ASSERT_EQ(PONPREF("Korv", "ane "), 0);
  for (const char* a : {"INVP", "VDIS", "TIPP"}) ASSERT_EQ(BORRA(a), 0);
  ASSERT_EQ(BORRA("PROPEP"), 0);
  creaE("INVP", "E", 2, 8, {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4});
  creaR("FACP", 2, 8, {1, 1, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0});
  creaR("EXVP", 2, 8, std::initializer_list<float>(
                          {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
  creaD("VDIS", 4, 1, {0.31, 0.30, 0.01, 0.01});
  creaA("TIPP", 4, 2, 1, {"DTDS", "DTDS"});
  creaA("TIPV", 4, 2, 1, {"VL_M", "VL_M"});
  ASSERT_EQ(MPROEV(), 0) << contenido(".err");
  creaE("I_RPL", "E", 1, 4, {2, 1, 0, 0});
  int K = 0;
  ASSERT_EQ(mrestpl_v(REST.data(), I_REST.data(), 2, 1, K), 0) << contenido(".err");
  EXPECT_EQ(K, 2);
  // Compressed (state 1), lambda = 4/iz = 56.6 at most 75: the flange halves govern, b/t 15 on
  // the web's 0.30/0.01 (r = 0.5, alpha = 4/0.15), with sigma1 = f0.
  const double a = 4 / 0.15, kl = 25.5 - (10.5 - 15 / (a * a)) * 0.25;
  EXPECT_NEAR(REST[0], 1 - 15 / kl, 1e-6);
  // In tension (state 2) every plate is in tension.
  EXPECT_EQ(REST[1], 1.0);
  EXPECT_EQ(I_REST[0], 5);
  EXPECT_EQ(I_REST[2], 1);  // row 1
  EXPECT_EQ(I_REST[5], 2);  // state 2
  // No rows, or a row naming no macro-element.
  EXPECT_EQ(mrestpl_v(REST.data(), I_REST.data(), 2, 0, K), 1);
  EXPECT_NE(contenido(".err").find("pandeo local es  <=  cero"), std::string::npos);
  EXPECT_EQ(ESCMDE("I_RPL", std::vector<int>{7, 1, 0, 0}), 0);
  K = 0;
  EXPECT_EQ(mrestpl_v(REST.data(), I_REST.data(), 2, 1, K), 1);
}

}  // namespace
}  // namespace korvane::prueba
