// Lattice towers and steel members: effective-length factors, the bar searches, the ASCE rules,
// angle bending, the erector's weight, the NBE-MV member checks and the capacity table, against
// the formulas worked by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "checks/checks.h"
#include "files/entorno.h"
#include "info/info.h"
#include "info/modelo_info.h"
#include "memory/memory.h"
#include "optdata/optdata.h"

namespace korvane::prueba {
namespace {

// omega by hand: scr = pi^2 E/lambda^2, k = 0.65 s/scr + 0.5, omega = k + sqrt(k^2 - s/scr).
double omega(double lambda, double s, double E) {
  const double scr = 9.869604401090658 * E / (lambda * lambda), k = 0.65 * s / scr + 0.5;
  return k + std::sqrt(k * k - s / scr);
}

TEST(Factores, ColumnsBracingAndAlignedBars) {
  double b = 0;
  const struct {
    int d2;
    double e1, e2, beta;
  } columnas[] = {{2, 0, 0, 1.0}, {2, 1, 0, 0.7}, {2, 0, 1, 0.7}, {2, 1, 1, 0.5}, {3, 1, 1, 1.0}, {3, 1, 0, 2.0}};
  for (const auto& c : columnas) {
    ASSERT_EQ(BetaColumna(c.d2, c.e1, c.e2, b), 0);
    EXPECT_NEAR(b, c.beta, 1e-12) << c.d2 << " " << c.e1 << " " << c.e2;
  }
  EXPECT_EQ(BetaColumna(3, 0, 0, b), 1);  // a mechanism
  EXPECT_NEAR(BetaAlineada(2, 2), 1.0, 1e-12);
  EXPECT_NEAR(BetaAlineada(2, 1), 0.875, 1e-12);
  EXPECT_NEAR(BetaAlineada(1, -1), 0.5, 1e-12);
  EXPECT_EQ(BetaAlineada(0, -3), 1.0);
  // Bracing: compression N of the bar, tension Nb of the bracing bar.
  ASSERT_EQ(BetaArriostrada(1, 1, 2, 2, b), 0);
  EXPECT_NEAR(b, 0.5, 1e-12);
  ASSERT_EQ(BetaArriostrada(1, -1, 2, 2, b), 0);
  EXPECT_NEAR(b, std::sqrt(1.75), 1e-12);
  ASSERT_EQ(BetaArriostrada(0, 1, 2, 2, b), 0);
  EXPECT_EQ(b, 1.0);
  EXPECT_NEAR(CoefPandeoOmega(100, 2600, 2.1e6), 2.00518, 1e-5);
  EXPECT_EQ(CoefPandeoOmega(0, 2600, 2.1e6), 1.0);
}

TEST(ASCE, EffectiveSlendernessAndTheColumnCurve) {
  EXPECT_NEAR(EsbeltezEfectivaASCE(2, 100, 2, false), 110, 1e-12);
  EXPECT_NEAR(EsbeltezEfectivaASCE(2, 150, 2, false), 138.45, 1e-12);
  EXPECT_NEAR(EsbeltezEfectivaASCE(2, 150, 2, true), 142.9, 1e-12);
  EXPECT_NEAR(EsbeltezEfectivaASCE(2, 150, 1, false), 150, 1e-12);
  EXPECT_NEAR(EsbeltezEfectivaASCE(4, 100, 2, false), 100, 1e-12);
  EXPECT_NEAR(EsbeltezEfectivaASCE(1, 150, 2, false), 150, 1e-12);
  EXPECT_NEAR(EsbeltezEfectivaASCE(3, 100, 2, false), 110, 1e-12);
  // E 200,000 MPa, Fy 250: Cc = pi sqrt(1600) = 125.664.
  EXPECT_NEAR(TensionAdmisibleASCE(2e5, 250, 100), 250 * (1 - 1e4 / (2 * std::pow(M_PI * 40, 2))), 1e-6);
  EXPECT_NEAR(TensionAdmisibleASCE(2e5, 250, 100), 170.843, 1e-3);
  EXPECT_NEAR(TensionAdmisibleASCE(2e5, 250, 150), 87.730, 1e-3);
  EXPECT_NEAR(TensionAdmisibleASCE(2e5, 250, 3.1415926536 * 40), 125.0, 1e-9);
}

TEST(Angulo, BendingOfBothEndsAndTheErectorsWeight) {
  // L60.6 in cm and kp: b 6, t 0.6, E 2.1e6, Fy 2400, L 200.
  const double b = 6, t = 0.6, E = 2.1e6, Fy = 2400, L = 200;
  const double bc = b - t / 2, S = bc * bc * t / 2.121320343559643, K1 = 2.33 * E * t * std::pow(bc, 4), Lb = L / 2;
  double v = 0;
  // Mz = 0: theta = pi/2, phi = 2 pi.
  ASSERT_EQ(FlexionAngulo(1000, 0, E, Fy, L, t, b, 0.2, 0, 0, 0, v), 0);
  {
    const double phi = 2 * M_PI, s = std::sin(phi), c = std::cos(phi), m = 1 + 3 * c * c;
    const double Me = std::fabs(K1 / (Lb * Lb * m) * (std::sqrt(s * s + 0.162 * m * Lb * Lb * t * t / std::pow(bc, 4)) + s));
    const double Myld = std::min(std::fabs(Fy * S / 2 / s), std::fabs(Fy / (c / S + s / (S / 2))));
    double Mn = Me <= 0.5 * Myld ? Me : (1 - Myld / (4 * Me)) * Myld;
    Mn = std::min(Mn, Myld);
    const double Cy = Mn, Cu = Cy / std::sqrt(2.0), Cv = Cy / std::sqrt(2.0);
    EXPECT_NEAR(v, 1 - (0.2 + (1000 / std::sqrt(2.0)) / Cu + (1000 / std::sqrt(2.0)) / Cv), 1e-9);
  }
  // Equal moments of one sign: no moment about u, a finite value.
  ASSERT_EQ(FlexionAngulo(800, 800, E, Fy, L, t, b, 0.1, 0, 0, 0, v), 0);
  EXPECT_TRUE(std::isfinite(v));
  EXPECT_LT(v, 0.9);
  // Compression at the Euler load leaves no capacity.
  EXPECT_EQ(FlexionAngulo(800, 100, E, Fy, L, t, b, 0.1, 5e4, 4e4, 9e4, v), 1);
  // Erector 100 kp on a bar of 200 cm, A 6.91, W 5.29.
  EXPECT_NEAR(TensionMontador(100, 1, 200, 6.91, 5.29), 0.5 * 100 / 6.91, 1e-6);
  EXPECT_NEAR(TensionMontador(100, 0, 200, 6.91, 5.29), 0.25 * 100 * 200 / 5.29, 1e-6);
  EXPECT_NEAR(TensionMontador(100, std::sqrt(0.5), 200, 6.91, 5.29),
              std::sqrt(0.5) * (0.5 * 100 / 6.91 + 0.25 * 100 * 200 / 5.29), 1e-6);
}

TEST(NBEMV, CompressionWithBendingPairsEachAxisWithItsPlane) {
  EXPECT_NEAR(TensionCompresionFlexionMV(10, 0, 20, 2, 1.5), 38, 1e-12);
  EXPECT_NEAR(TensionCompresionFlexionMV(10, 20, 0, 2, 1.5), 33, 1e-12);
  EXPECT_NEAR(TensionCompresionFlexionMV(10, 5, 20, 2, 1.5), 45, 1e-12);
  EXPECT_NEAR(TensionCompresionFlexionMV(10, 5, 20, 1, 1), 35, 1e-12);
}

// ---- A small tower in the store ------------------------------------------------------------
//
// Truss bars in cm: e1 1-2 and e2 2-3 up the line x = 0 (lengths 100), e3 4-2 and e4 2-5 one
// straight diagonal crossing at node 2 (lengths 141.42), e5 6-1 below e1 of another type family.
// L 60.6 angles: A 6.91, Iy = Iz 22.8, Im 36.1, In 9.43 (cm4); E 2.1e6, sigma 1733, 1733, 2600.

class Torre : public ConArchivos {
 protected:
  void SetUp() override {
    ConArchivos::SetUp();
    ASSERT_EQ(INICMD(400'000), 0);
    IniEstadoModelo();
    IniEstadoResultados();
    paramsControl.SISUNI = "cmkp";
    auto& c = Contadores;
    c.NU = c.NUMAX = 6, c.NE = 5, c.NGE = 1, c.NPM = 1, c.NPG = 1, c.NIM = 8, c.NIP = 22;
    c.NECS = 2, c.NECC = 0, c.NECE = 0, c.hayBNAE = 1, c.tipoGrupo[0] = 1;
    const std::vector<double> X = {0, 0, 0, -100, 100, 0}, Y = {0, 100, 200, 0, 200, -100};
    ASSERT_EQ(PONPREF("Pemo", "90"), 0);
    creaE("NUDI", "E", 6, 1, {1, 2, 3, 4, 5, 6});
    creaE("IGRU", "E", 4, 1, {1, 5, 0, 2});
    creaE("IE01", "E", 5, 6, {1, 2, 4, 2, 6, 2, 3, 2, 5, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2});
    creaA("EPRE", 8, 1, 2, {"L", "L60.6"});
    ASSERT_EQ(PONPREF("####", "####"), 0);
    creaA("MATS", 12, 1, 2, {"ACERO", "S275"});
    creaD("PROM", 1, 8, {2.1e6, 8.1e5, 0.3, 7.85e-3, 1.2e-5, 2600, 2600, 2600});
    std::vector<double> proe(22, 0.0);
    proe[0] = 6.91, proe[4] = 22.8, proe[5] = 22.8, proe[8] = 5.29, proe[9] = 5.29, proe[10] = 36.1, proe[11] = 9.43;
    int p = 0;
    ASSERT_EQ(CREA("PROE", "D", 1, 22, 1, p), 0);
    for (int k = 0; k < 22; ++k) dobleMD(p + k) = proe[k];
    const double d = std::sqrt(2.0) * 100;
    creaD("LONG", 5, 1, {100, 100, d, d, 100});
    ASSERT_EQ(CREA("COOR", "D", 6, 3, 1, p), 0);
    for (int n = 0; n < 6; ++n) dobleMD(p + n) = X[n], dobleMD(p + 6 + n) = Y[n];
    creaE("INFE", "E", 5, 6, {1, 2, 4, 2, 6, 2, 3, 2, 5, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2});
    creaR("SIGM", 1, 3, {1733, 1733, 2600});
    ASSERT_EQ(CREA("ESF", "D", 5, 2, 2, p), 0);
    esf_ = p;
    ASSERT_EQ(PONPREF("Korv", "ane "), 0);
    creaE("NPD", "E", 1, 1, {1});
    creaE("INPD", "E", 1, 1, {1});
    creaA("TIPP", 4, 1, 1, {"L   "});
    creaE("I_CARD", "E", 2, 1, {2211, 1111});
  }
  void TearDown() override {
    paramsControl = ParamsControl{};
    ConArchivos::TearDown();
  }
  // The axial force N (tension positive) of element e in state s: the stored end force is -N.
  void axil(int e, int s, double N) { dobleMD(esf_ + (e - 1) + 10 * (s - 1)) = -N; }
  // Two bolts of 1.6 at each end, legs 6 x 0.6.
  void tornillos() {
    ASSERT_EQ(PONPREF("####", "####"), 0);
    creaE("NTOR", "E", 5, 1, {2, 2, 2, 2, 2});
    creaD("DTOR", 1, 1, {1.6});
    creaD("EPER", 1, 1, {0.6});
    creaD("BPER", 1, 1, {6.0});
    ASSERT_EQ(PONPREF("Korv", "ane "), 0);
  }
  void tipos(int a, int b) { EXPECT_EQ(ESCMDE("I_CARD", std::vector<int>{a, b}), 0); }
  std::string errores() { return contenido(".err"); }
  int esf_ = 0;
};

TEST_F(Torre, SearchesFindTheContinuationAndTheCrossingMember) {
  int nali = 0, ierr = -1;
  std::string aviso = "SI";
  ASSERT_EQ(BARRAS_ALI(1, "f", nali, ierr, aviso), 0);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(nali, 2);
  // Below e1 only a bar of another family continues it.
  ASSERT_EQ(BARRAS_ALI(1, "I", nali, ierr, aviso), 0);
  EXPECT_EQ(ierr, 1);
  EXPECT_NE(errores().find("No hay barra alineada con la barra"), std::string::npos);
  EXPECT_EQ(BARRAS_ALI(1, "F", nali, ierr, aviso), 1);
  EXPECT_NE(errores().find("extremo  F  no valido"), std::string::npos);
  EstadoProceso = 0;
  int narr[2] = {0, 0};
  ASSERT_EQ(BARRAS_CR(1, nali, narr, "SI", ierr), 0);
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(nali, 2);
  EXPECT_EQ(narr[0], 3);
  EXPECT_EQ(narr[1], 4);
  double lali = 0, lmax = 0;
  int n1 = 0;
  ASSERT_EQ(BARRAS_CR_L(1, lali, n1), 0);
  EXPECT_EQ(lali, 100);
  EXPECT_EQ(n1, 3);
  ASSERT_EQ(BARRAS_ALI_OLD(3, lmax), 0);
  EXPECT_NEAR(lmax, std::sqrt(2.0) * 100, 1e-9);
  // The crossing member bent at the node.
  int p = 0;
  ASSERT_EQ(PONPREF("####", "####"), 0);
  ASSERT_EQ(BUSCA("COOR", p), 0);
  dobleMD(p + 4) = 120;  // node 5 moved
  ASSERT_EQ(BARRAS_CR(1, nali, narr, "SI", ierr), 0);
  EXPECT_EQ(ierr, 5);
  // A duplicate of e2: the same nodes.
  dobleMD(p + 4) = 100;
  ASSERT_EQ(BUSCA("INFE", p), 0);
  enteroMD(p + 3) = 2, enteroMD(p + 8) = 3;  // e4 now 2-3, of length 100
  ASSERT_EQ(BUSCA("LONG", p), 0);
  dobleMD(p + 3) = 100;
  ASSERT_EQ(BUSCA("INFE", p), 0);
  ASSERT_EQ(PONPREF("Pemo", "90"), 0);
  ASSERT_EQ(BUSCA("IE01", p), 0);
  enteroMD(p + 3) = 2, enteroMD(p + 8) = 3;
  ASSERT_EQ(PONPREF("Korv", "ane "), 0);
  ASSERT_EQ(BARRAS_CR(1, nali, narr, "SI", ierr), 0);
  EXPECT_EQ(ierr, 2);
  aviso = "SI";
  ASSERT_EQ(BARRAS_ALI(1, "f", nali, ierr, aviso), 0);
  EXPECT_EQ(ierr, 2);
  EXPECT_NE(errores().find("Hay mas de una barra"), std::string::npos);
  // With the index kept open the answers are the same.
  ASSERT_EQ(IndiceBarras("A_IM"), 0);
  ASSERT_EQ(BARRAS_CR(1, nali, narr, "NO", ierr), 0);
  EXPECT_EQ(ierr, 2);
  EXPECT_EQ(IndiceBarras("C_IM"), 0);
}

TEST_F(Torre, LatticeFactorsFromTheNeighboursForces) {
  // Aligned rule, e1 compressed by 2, e2 by 1: 0.75 + 0.25/2.
  tipos(21211, 1111);
  axil(1, 1, -2), axil(2, 1, -1);
  DatosPandeo r;
  ASSERT_EQ(DatosPandeoMV(1, 1, r), 0) << errores();
  EXPECT_EQ(r.beta[0], 1.0);
  EXPECT_NEAR(r.beta[1], 0.875, 1e-12);
  // Bracing rule: e1 compressed by 2, its bracing bar e3 in tension 2: L 100, Lb 141.42.
  tipos(21411, 1111);
  axil(3, 1, 2);
  ASSERT_EQ(DatosPandeoMV(1, 1, r), 0) << errores();
  EXPECT_NEAR(r.beta[1], std::sqrt(1 - 0.75 * (2 * 100) / (2 * std::sqrt(2.0) * 100)), 1e-12);
  // Radii, slenderness and omega of both planes (Iz, Iy of a profile that is no "LS").
  const double i = std::sqrt(22.8 / 6.91);
  EXPECT_NEAR(r.radio[0], i, 1e-12);
  EXPECT_NEAR(r.lambda[0], 100 / i, 1e-9);
  EXPECT_NEAR(r.omega[0], omega(100 / i, 2600, 2.1e6), 1e-12);
  // 25611: beta1 1.6, beta2 2.0; 25600 has the same factors but fails the digit check.
  tipos(25611, 1111);
  ASSERT_EQ(DatosPandeoMV(1, 1, r), 0);
  EXPECT_EQ(r.beta[0], 1.6);
  EXPECT_EQ(r.beta[1], 2.0);
  EXPECT_EQ(EstadoProceso, 0);
  tipos(25600, 1111);
  ASSERT_EQ(DatosPandeoMV(1, 1, r), 0);
  EXPECT_EQ(r.beta[1], 2.0);
  EXPECT_EQ(EstadoProceso, 1);
  EXPECT_NE(errores().find("Tipo estructural NO VALIDO"), std::string::npos);
}

TEST_F(Torre, AnglesUseTheirPrincipalInertiasAndColumnsTheirNeighbours) {
  EXPECT_EQ(ESCMDA("TIPP", std::vector<std::string>{"LS06"}, 4), 0);
  tipos(0, 0);
  double w1 = 0, w2 = 0, wmax = 0;
  int iv = 0;
  std::string cv;
  ASSERT_EQ(Inf_Pandeo_MV(1, 1, "W1  ", iv, w1, cv), 0);
  ASSERT_EQ(Inf_Pandeo_MV(1, 1, "W2  ", iv, w2, cv), 0);
  ASSERT_EQ(Inf_Pandeo_MV(1, 1, "WMAX", iv, wmax, cv), 0);
  EXPECT_NEAR(w1, omega(100 / std::sqrt(9.43 / 6.91), 2600, 2.1e6), 1e-12);  // In
  EXPECT_NEAR(w2, omega(100 / std::sqrt(36.1 / 6.91), 2600, 2.1e6), 1e-12);  // Im
  EXPECT_EQ(wmax, w1);
  EXPECT_EQ(Inf_Pandeo_MV(1, 1, "w1  ", iv, w1, cv), 1);
  // A non-sway column (42311): plane 2 fixity at its upper end from the continuing e2 and the
  // two bars e3, e4: G2 = (K3 + K4)/(K1 + K2 + K3 + K4), K = I/L.
  EXPECT_EQ(ESCMDA("TIPP", std::vector<std::string>{"L   "}, 4), 0);
  tipos(42311, 42311);
  DatosPandeo r;
  ASSERT_EQ(DatosPandeoMV(1, 1, r), 0) << errores();
  const double k = 22.8 / 100, kd = 22.8 / (std::sqrt(2.0) * 100), G = 2 * kd / (2 * k + 2 * kd);
  EXPECT_NEAR(r.beta[1], (3 - 1.6 * G) / (3 - G), 1e-12);
  // At its lower end only e5 continues it, no beams: G1 = 0, beta 1.
  EXPECT_NEAR(r.beta[0], 1.0, 1e-12);
}

TEST_F(Torre, ASCEChecksReadACompressedBarAsCompressed) {
  // e1 in tension 3000: net area 6.91 - 1.6 x 0.6.
  tornillos();
  tipos(1111, 1111);
  axil(1, 1, 3000);
  double v = 0;
  ASSERT_EQ(RESTT_ASCE(1, 1, v), 0) << errores();
  EXPECT_NEAR(v, 1 - 3000 / ((6.91 - 0.96) * 1733), 1e-12);
  // Compressed by 3000: leg class 1, pattern 1: KL/r = L/rn on the column curve.
  axil(1, 2, -3000);
  const double rn = std::sqrt(9.43 / 6.91), klr = 100 / rn;
  const double Cc = M_PI * std::sqrt(2 * 2.1e6 / 1733);
  const double Fa = klr <= Cc ? 1733 * (1 - klr * klr / (2 * Cc * Cc)) : M_PI * M_PI * 2.1e6 / (klr * klr);
  ASSERT_EQ(RESTT_ASCE(1, 2, v), 0) << errores();
  EXPECT_NEAR(v, 1 - 3000 / (6.91 * Fa), 1e-9);
  // Slenderness: the compression limit for the compressed bar, the tension one otherwise.
  ASSERT_EQ(RESTE_ASCE(1, 2, 300, 200, v), 0);
  EXPECT_NEAR(v, 1 - klr / 200, 1e-12);
  ASSERT_EQ(RESTE_ASCE(1, 1, 300, 200, v), 0);
  EXPECT_NEAR(v, 1 - (100 / rn) / 300, 1e-12);
  axil(1, 2, -0.5e-8);
  ASSERT_EQ(RESTE_ASCE(1, 2, 300, 200, v), 0);
  EXPECT_NEAR(v, 1 - (100 / rn) / 300, 1e-12);
  tipos(0, 0);
  ASSERT_EQ(RESTT_ASCE(1, 2, v), 0);
  EXPECT_EQ(v, 1.0);
  // A net area of nothing is no capacity.
  ASSERT_EQ(PONPREF("####", "####"), 0);
  EXPECT_EQ(ESCMDD("DTOR", std::vector<double>{20.0}), 0);
  ASSERT_EQ(PONPREF("Korv", "ane "), 0);
  EXPECT_EQ(RESTT_ASCE(1, 1, v), 1);
  EXPECT_NE(errores().find("Area neta no positiva"), std::string::npos);
  // An invalid ASCE code.
  tipos(5911, 5911);
  axil(1, 2, -3000);
  EXPECT_EQ(RESTT_ASCE(1, 2, v), 1);
  EXPECT_NE(errores().find("Tipo estructural ASCE no valido"), std::string::npos);
  // A section without principal radii (a rectangle by values): the check cannot be made, and
  // the message says so of the element in the user's words, no unrecoverable error.
  tipos(1111, 1111);
  EstadoProceso = 0;
  ASSERT_EQ(PONPREF("####", "####"), 0);
  int p = 0;
  ASSERT_EQ(BUSCA("PROE", p), 0);
  dobleMD(p + 10) = 0, dobleMD(p + 11) = 0;  // Im, In
  ASSERT_EQ(PONPREF("Korv", "ane "), 0);
  EXPECT_EQ(RESTT_ASCE(1, 2, v), 1);
  EXPECT_EQ(EstadoProceso, 1);
  EXPECT_NE(utf8ACp1252(errores()).find("La comprobación ASCE del elemento 1 necesita los radios de giro de su sección"),
            std::string::npos) << errores();
  EXPECT_EQ(errores().find("irrecuperable"), std::string::npos) << errores();
  EXPECT_NE(utf8ACp1252(errores()).find("Tipo estructural ASCE no válido: 5911"), std::string::npos);
  EXPECT_NE(errores().find("no tiene área neta a tracción"), std::string::npos) << errores();
}

TEST_F(Torre, NBEMVChecksWithTheirTraceRecords) {
  tipos(0, 0);
  double v = 0;
  // Tension 100: sigma = 100/6.91 against 1733.
  axil(1, 1, 100);
  ASSERT_EQ(REST_PM_TP(1, 1, "PAND", v), 0) << errores();
  EXPECT_NEAR(v, 1 - 100 / 6.91 / 1733, 1e-12);
  // Compressed by 100: omega of the larger slenderness, 100/sqrt(22.8/6.91) in both planes.
  axil(1, 2, -100);
  ASSERT_EQ(REST_PM_TP(1, 2, "PAND", v), 0) << errores();
  const double w = omega(100 / std::sqrt(22.8 / 6.91), 2600, 2.1e6);
  EXPECT_NEAR(v, 1 - w * 100 / 6.91 / 1733, 1e-12);
  ASSERT_EQ(REST_PM_TP(1, 2, "TENS", v), 0);
  EXPECT_NEAR(v, 1 - 100 / 6.91 / 1733, 1e-12);
  const std::string evd = contenido(".evd");
  EXPECT_NE(evd.find(" T: ke=    1 khc=    1 area_neta=  0.69100E+01"), std::string::npos) << evd;
  EXPECT_NE(evd.find(" CC: ke=    1 khc=    2 axial=  0.10000E+03"), std::string::npos) << evd;
  EXPECT_NE(evd.find("     tencom= "), std::string::npos);
}

TEST_F(Torre, CapacityTableOfTheBoltedMembers) {
  tornillos();
  creaE("ESTC_RTP", "E", 2, 1, {1, 1});
  creaA("TIPTOR", 8, 1, 1, {"ORD 4t"});
  // Only e1 is a member of the table; tension 3000 in state 1, compression 2000 in state 2.
  EXPECT_EQ(ESCMDE("I_CARD", std::vector<int>{0, 1111}), 0);
  int p = 0;
  ASSERT_EQ(PONPREF("####", "####"), 0);
  ASSERT_EQ(BUSCA("INFE", p), 0);
  enteroMD(p + 25) = 2;
  ASSERT_EQ(PONPREF("Korv", "ane "), 0);
  axil(1, 1, 3000), axil(1, 2, -2000);
  ASSERT_EQ(MRESB(), 0) << errores();
  const std::string rst = contenido(".rst");
  EXPECT_NE(rst.find("Propiedad de Diseño   1. Propiedad geometrica   1"), std::string::npos) << rst;
  EXPECT_NE(rst.find("Nº  Met"), std::string::npos);
  // Fv = 1.6^2 x 0.785398 x 0.65 x 2400 = 3136.6 below Fbr = 1.6 x 0.6 x 2 x 1733 = 3327.36:
  // two bolts 6273.1; tension capacity (6.91 - 0.96) 1733 = 10311.35.
  EXPECT_NE(rst.find("M16"), std::string::npos) << rst;
  EXPECT_NE(rst.find("  6273.1"), std::string::npos) << rst;
  EXPECT_NE(rst.find("   10311."), std::string::npos) << rst;
  // The smallest factor: the bolts, 6273.1/3000 = 2.09.
  EXPECT_NE(rst.find("  2.09"), std::string::npos) << rst;
  EXPECT_EQ(ESCMDA("TIPTOR", std::vector<std::string>{"XYZ 4t"}, 8), 0);
  EXPECT_EQ(MRESB(), 1);
  EXPECT_NE(errores().find("Tipo de tornillo *XYZ 4t  * no valido"), std::string::npos);
}

}  // namespace
}  // namespace korvane::prueba
