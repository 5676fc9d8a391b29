// Reinforced-concrete sections: the section values of the four families from the design's
// dimensions, and the ultimate strengths against values worked by hand, by strain compatibility
// or by a fibre integration of the section written here.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "checks/checks.h"
#include "files/entorno.h"
#include "info/modelo_info.h"
#include "memory/memory.h"
#include "optdata/optdata.h"
#include "sections/sections.h"

namespace korvane::prueba {
namespace {

class Hormigon : public ConArchivos {
 protected:
  void SetUp() override {
    ConArchivos::SetUp();
    ASSERT_EQ(INICMD(400'000), 0);
    paramsControl.SISUNI = "mkp ";
  }
  void TearDown() override {
    paramsControl = ParamsControl{};
    ConArchivos::TearDown();
  }
  std::string errores() { return contenido(".err"); }
};

// Materials of every case: fyk 4.1e7, fck 2.5e6 kp/m2, partial factors 1.15 and 1.5.
constexpr double fyk = 4.1e7, cma = 1.15, fck = 2.5e6, cmh = 1.5;

// ---- Section values ---------------------------------------------------------------------

TEST_F(Hormigon, SectionValuesOfTheFourFamilies) {
  struct Caso {
    const char* familia;
    std::vector<double> D;
    double A, It, Iy, Iz, tol;
  } const casos[] = {
      {"VHSR", {0.5, 0.3}, 0.15, 0.0028125, 0.001125, 0.003125, 1e-12},
      {"PHSR", {0.5, 0.3}, 0.15, 0.0028125, 0.003125, 0.001125, 1e-12},
      // pi 0.6^2/4; pi (0.6^4 - 0.4^4)/32; pi 0.6^4/64.
      {"PHSC", {0.6}, 0.2827433, 0.0102102, 0.0063617, 0.0063617, 1e-7},
      // T: flange 1.0 x 0.15, web 0.3 x 0.45; yg = 0.38289 above the web's bottom.
      {"VHST", {0.6, 0.15, 1.0, 0.3}, 0.285, 0.0034083, 0.0135125, 0.0089541, 1e-7},
      // A flange as deep as the section is the rectangle.
      {"VHST", {0.5, 0.5, 0.3, 0.3}, 0.15, 0.0028125, 0.001125, 0.003125, 1e-12},
  };
  for (const Caso& c : casos) {
    double D[7] = {0}, v[6] = {-1, -1, -1, -1, -1, -1};
    std::copy(c.D.begin(), c.D.end(), D);
    ASSERT_EQ(EPPROP_H(c.familia, D, v), 0) << c.familia;
    EXPECT_NEAR(v[0], c.A, c.tol) << c.familia;
    EXPECT_EQ(v[1], 0.0);
    EXPECT_EQ(v[2], 0.0);
    EXPECT_NEAR(v[3], c.It, c.tol) << c.familia;
    EXPECT_NEAR(v[4], c.Iy, c.tol) << c.familia;
    EXPECT_NEAR(v[5], c.Iz, c.tol) << c.familia;
  }
  double D[7] = {1, 1}, v[6];
  EXPECT_EQ(EPPROP_H("XXXX", D, v), 1);
  EXPECT_NE(errores().find("subrutina epprop_h con un tipo de perfil"), std::string::npos);
}

TEST_F(Hormigon, DesignDimensionsWriteTheRowOfTheirPropertySet) {
  // Design property 1 ("VARS" beam) is property set 2; design property 2 is not by dimensions.
  creaE("NPD", "E", 1, 1, {2});
  creaE("INPD", "E", 2, 1, {2, 1});
  creaA("TIPP", 4, 2, 1, {"VHSR", "VHSR"});
  creaA("TIPV", 4, 2, 1, {"VARS", "AREA"});
  // H = 1 * v1^1, B = 0.5 * v2^1 (v2 = 0.6), the areas of steel 1 * v3^0.
  creaE("INVP", "E", 2, 5, {1, 1, 2, 2, 3, 3, 3, 3, 3, 3});
  creaR("FACP", 2, 5, {1, 1, 0.5f, 0.5f, 2, 2, 2, 2, 2, 2});
  creaR("EXVP", 2, 5, {1, 1, 1, 1, 0, 0, 0, 0, 0, 0});
  creaD("VDIS", 3, 1, {0.5, 0.6, 9.0});
  int p = creaD("PROE", 2, 22, {});
  for (int k = 0; k < 44; ++k) dobleMD(p + k) = 7.0;
  double D[7] = {0};
  ASSERT_EQ(EDATSEC_H(1, D, 7), 0);
  EXPECT_DOUBLE_EQ(D[0], 0.5);
  EXPECT_DOUBLE_EQ(D[1], 0.3);
  EXPECT_DOUBLE_EQ(D[2], 2.0);  // exponent 0: the factor whatever the variable
  ASSERT_EQ(MPROE_H(), 0) << errores();
  p = 0;
  ASSERT_EQ(BUSCA("PROE", p), 0);
  const double esperado[6] = {0.15, 0, 0, 0.0028125, 0.001125, 0.003125};
  for (int j = 0; j < 6; ++j) {
    EXPECT_NEAR(dobleMD(p + 1 + 2 * j), esperado[j], 1e-12) << j;  // row 2
    EXPECT_EQ(dobleMD(p + 2 * j), 7.0) << j;                       // row 1 untouched
  }
  EXPECT_EQ(dobleMD(p + 1 + 2 * 6), 7.0);  // columns beyond the sixth untouched
  // A family outside the four.
  ASSERT_EQ(ESCMDA("TIPP", std::vector<std::string>{"VHSX", "VHSR"}, 4), 0);
  EXPECT_EQ(MPROE_H(), 1);
  EXPECT_NE(errores().find("subrutina datsec_h con un tipo de perfil"), std::string::npos);
  EXPECT_EQ(EstadoProceso, 1);
}

// The dimensions of a design property straight from the design variables, D(j) = FACP(k, j) *
// VDIS(INVP(k, j)) ** EXVP(k, j), of the first m dimensions of its family. With VDIS 0.5, 0.6, 4
// and row 2 of tables of leading dimension 2 (row 1 would give 100 x 0.5 = 50 everywhere):
// 0.5 x 4^0.5 = 1, 2 x 0.5 = 1, 0.6^2 = 0.36, 1.5 x 4 = 6, 0.5^0 = 1, 0.25 x 0.6 = 0.15, 4^1.5 = 8.
TEST_F(Hormigon, DimensionsFromTheDesignVariablesByFamily) {
  const double VDIS[3] = {0.5, 0.6, 4.0};
  const int INVP[14] = {1, 3, 1, 1, 1, 2, 1, 3, 1, 1, 1, 2, 1, 3};
  const float FACP[14] = {100, 0.5f, 100, 2, 100, 1, 100, 1.5f, 100, 1, 100, 0.25f, 100, 1};
  const float EXVP[14] = {1, 0.5f, 1, 1, 1, 2, 1, 1, 1, 0, 1, 1, 1, 1.5f};
  const double todas[7] = {1, 1, 0.36, 6, 1, 0.15, 8};
  const struct {
    const char* familia;
    int m;
  } casos[] = {{"VHSR", 5}, {"VHST", 7}, {"PHSR", 4}, {"PHSC", 3}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.familia);
    double D[7] = {-1, -1, -1, -1, -1, -1, -1};
    ASSERT_EQ(DATSEC_H(2, D, c.familia, VDIS, INVP, FACP, EXVP, 2), 0);
    for (int j = 0; j < 7; ++j) EXPECT_NEAR(D[j], j < c.m ? todas[j] : -1.0, 1e-6) << j;
  }
  double D[7] = {-1};
  EXPECT_EQ(DATSEC_H(2, D, "VHSX", VDIS, INVP, FACP, EXVP, 2), 1);
  EXPECT_EQ(D[0], -1);
  EXPECT_NE(errores().find(" ** ERROR ** Se ha intentado acceder a la\n   subrutina datsec_h con un tipo de "
                           "perfil\n   (VHSX) no implementado incorrecto"),
            std::string::npos)
      << errores();
  EXPECT_EQ(EstadoProceso, 1);
}

// ---- Simple bending ---------------------------------------------------------------------

TEST_F(Hormigon, SimpleBendingOfARectangle) {
  // 0.3 x 0.5, cover 0.05, 10 cm2: neutral axis at 0.237266 d by strain compatibility,
  // Mult 14,492.46 kp m; 4 cm2 more on the compressed side: 14,691.9.
  double M = 0;
  ASSERT_EQ(CMFSSR(0.3, 0.5, 0.05, fyk, cma, fck, cmh, 10e-4, 0.0, M), 0);
  EXPECT_NEAR(M, 14492.46, 0.01);
  ASSERT_EQ(CMFSSR(0.3, 0.5, 0.05, fyk, cma, fck, cmh, 10e-4, 4e-4, M), 0);
  EXPECT_NEAR(M, 14691.9, 0.1);
  // In "mt": stresses in t/m2, the moment in t m.
  paramsControl.SISUNI = "mt  ";
  ASSERT_EQ(CMFSSR(0.3, 0.5, 0.05, fyk / 1000, cma, fck / 1000, cmh, 10e-4, 0.0, M), 0);
  EXPECT_NEAR(M, 14.49246, 1e-5);
  EXPECT_EQ(paramsControl.SISUNI, "mt  ");
  // So much steel that the axis lies below 0.628 d: the moment there, no iteration.
  paramsControl.SISUNI = "mkp ";
  double Mmucho = 0;
  ASSERT_EQ(CMFSSR(0.3, 0.5, 0.05, fyk, cma, fck, cmh, 200e-4, 0.0, Mmucho), 0);
  // psi 0.688095, delta 0.415966 at xi 0.628: mu = (1 - 0.415966 * 0.628) * 0.688095 * 0.628.
  const double U = fck / cmh * 0.3 * 0.45;
  EXPECT_NEAR(Mmucho, (1 - 0.415966 * 0.628) * 0.688095 * 0.628 * U * 0.45, 1e-6);
  // Another unit system, and invalid data: the report, no result.
  paramsControl.SISUNI = "SI  ";
  M = -1;
  EXPECT_EQ(CMFSSR(0.3, 0.5, 0.05, fyk, cma, fck, cmh, 10e-4, 0.0, M), 1);
  EXPECT_EQ(M, -1);
  EXPECT_NE(errores().find("unidades * SI    * no validas"), std::string::npos) << errores();
  paramsControl.SISUNI = "mkp ";
  EstadoProceso = 0;
  EXPECT_EQ(CMFSSR(0.3, 0.5, 0.05, fyk, cma, fck, cmh, 0.0, 0.0, M), 1);
  EXPECT_EQ(EstadoProceso, 1);
  EXPECT_NE(errores().find("en comprobación flexión simple"), std::string::npos);
}

TEST_F(Hormigon, TSectionsThatAreRectangles) {
  double Mr = 0, Mt = 0, Mi = 0;
  ASSERT_EQ(CMFSSR(0.3, 0.5, 0.05, fyk, cma, fck, cmh, 10e-4, 0.0, Mr), 0);
  // The block within the flange: the rectangle's own moment, with the unit word kept.
  paramsControl.SISUNI = "mt  ";
  ASSERT_EQ(CMFSST(0.3, 0.5, 0.3, 0.5, 0.05, fyk / 1000, cma, fck / 1000, cmh, 10e-4, 0.0, Mt), 0);
  EXPECT_NEAR(Mt, Mr / 1000, 1e-9);
  EXPECT_EQ(paramsControl.SISUNI, "mt  ");
  paramsControl.SISUNI = "mkp ";
  // Inverted T as a rectangle: the block of 0.85 fcd over y = As fyd / (0.85 fcd b) = 0.083887 m
  // with the steel yielding: (0.45 - y/2) As fyd = 14,548.1 kp m.
  ASSERT_EQ(CMFSTI(0.3, 0.5, 0.3, 0.5, 0.05, fyk, cma, fck, cmh, 10e-4, 0.0, Mi), 0);
  const double fyd = fyk / cma, y = 10e-4 * fyd / (0.85 * fck / cmh * 0.3);
  EXPECT_NEAR(Mi, (0.45 - y / 2) * 10e-4 * fyd, 1e-6);
  // A T whose flange is compressed and the block reaches the web: 1.0 x 0.1 flange on a
  // 0.2 web, 0.6 deep, 40 cm2. y0 = (As fyd/fc - 0.8*0.1)/0.2 = 0.10352 > hf, below d/2; with no
  // compression steel Mult = fc [(d - hf/2)(b - bw) hf + (d - y/2) bw y].
  const double fc = 0.85 * fck / cmh, y0 = (40e-4 * fyd / fc - 0.8 * 0.1) / 0.2;
  ASSERT_EQ(CMFSST(1.0, 0.6, 0.2, 0.1, 0.05, fyk, cma, fck, cmh, 40e-4, 0.0, Mt), 0);
  EXPECT_NEAR(Mt, fc * ((0.55 - 0.05) * 0.8 * 0.1 + (0.55 - y0 / 2) * 0.2 * y0), 1e-6);
  EXPECT_EQ(CMFSST(0.3, 0.5, 0.4, 0.2, 0.05, fyk, cma, fck, cmh, 10e-4, 0.0, Mt), 1);  // bw > b
  EXPECT_NE(errores().find("seccion en T normal"), std::string::npos);
}

// ---- Axial force with bending -----------------------------------------------------------

TEST_F(Hormigon, RectangleWithAxialForceAndBending) {
  // 0.4 x 0.4, cover 0.04, four corner bars of 4 cm2 (fibre model of the section: 161,559.8 kp
  // with the axis at 0.31047 m; at the minimum eccentricity 0.02 m, 250,306.9).
  double N = 0;
  ASSERT_EQ(CMFRSR(0.4, 0.4, 0.04, fyk, cma, fck, cmh, 2, 2, 16e-4, 1e5, 1e4, N), 0) << errores();
  EXPECT_NEAR(N, 161559.8, 0.5);
  ASSERT_EQ(CMFRSR(0.4, 0.4, 0.04, fyk, cma, fck, cmh, 2, 2, 16e-4, 1e5, 0.0, N), 0);
  EXPECT_NEAR(N, 250306.9, 0.5);
  // Centred: fyd Aat + 0.8 fcd b h.
  ASSERT_EQ(CMFESR(0.4, 0.4, 0.04, fyk, cma, fck, cmh, 2, 2, 16e-4, 1e5, 0.0, 0.0, N), 0);
  EXPECT_NEAR(N, fyk / cma * 16e-4 + 0.8 * fck / cmh * 0.16, 1e-6);
  EXPECT_NEAR(N, 270376.8, 0.1);
  // One moment only: the uniaxial check of the section as it stands, or turned.
  double N1 = 0;
  ASSERT_EQ(CMFESR(0.4, 0.4, 0.04, fyk, cma, fck, cmh, 2, 2, 16e-4, 1e5, 1e4, 0.0, N), 0);
  ASSERT_EQ(CMFRSR(0.4, 0.4, 0.04, fyk, cma, fck, cmh, 2, 2, 16e-4, 1e5, 1e4, N1), 0);
  EXPECT_DOUBLE_EQ(N, N1);
  // Biaxial, 3 x 3 rows: nu 0.375 gives beta 0.9 (omega 0.34), e = 0.08 + 0.9 * 0.04 = 0.116 m.
  ASSERT_EQ(CMFESR(0.4, 0.4, 0.04, fyk, cma, fck, cmh, 3, 3, 16e-4, 1e5, 8000, 4000, N), 0);
  EXPECT_NEAR(N, 141590, 1.0);
  ASSERT_EQ(CMFRSR(0.4, 0.4, 0.04, fyk, cma, fck, cmh, 3, 3, 16e-4, 1e5, 0.116 * 1e5, N1), 0);
  EXPECT_NEAR(N, N1, 1e-6);
  // In "mt", and the word restored after the delegated checks.
  paramsControl.SISUNI = "mt  ";
  ASSERT_EQ(CMFESR(0.4, 0.4, 0.04, fyk / 1000, cma, fck / 1000, cmh, 3, 3, 16e-4, 100, 8, 4, N), 0);
  EXPECT_NEAR(N, 141.590, 1e-3);
  EXPECT_EQ(paramsControl.SISUNI, "mt  ");
  // Invalid data: a report, no program end, the word back.
  EstadoProceso = 0;
  EXPECT_EQ(CMFESR(0.4, 0.4, 0.3, fyk, cma, fck, cmh, 2, 2, 16e-4, 1e5, 8, 4, N), 1);
  EXPECT_EQ(EstadoProceso, 1);
  EXPECT_NE(errores().find("en comprobación flexión esviada"), std::string::npos);
  // Nd 0 with moments: the delegated check needs a compression and fails; the word is back.
  EstadoProceso = 0;
  EXPECT_EQ(CMFESR(0.4, 0.4, 0.04, fyk / 1000, cma, fck / 1000, cmh, 2, 2, 16e-4, 0, 8, 4, N), 1);
  EXPECT_EQ(paramsControl.SISUNI, "mt  ");
  paramsControl.SISUNI = "mkp ";
  EXPECT_EQ(CMFRSR(0.4, 0.4, 0.04, fyk, cma, fck, cmh, 2, 2, 16e-4, -1.0, 1e4, N), 1);
  EXPECT_NE(errores().find("en comprobacion flexion recta"), std::string::npos);
}

// The circular section integrated in 4000 strips and the bars, with the law of the check:
// curvature by the pivots, parabola up to 2 per mil with peak fcd (no 0.85), steel 2.1e10
// limited to fyd. N and M about the centre at the neutral-axis depth x.
void fibras(double x, double D, double r, int nb, double As, double& N, double& M) {
  const double fcd = fck / cmh, fyd = fyk / cma, d = D - r, R = D / 2;
  double phi = 0.0;  // per mil per metre
  if (x <= 7 * d / 27) phi = 10.0 / (d - x);
  else if (x <= D) phi = 3.5 / x;
  else phi = 2.0 / (x - 3 * D / 7);
  N = M = 0.0;
  const int n = 4000;
  for (int i = 0; i < n; ++i) {
    const double s = -R + (i + 0.5) * D / n;  // height above the centre
    const double u = s - (R - x);            // above the neutral axis
    if (u <= 0) continue;
    const double e = phi * u, sig = e < 2 ? fcd * (e - e * e / 4) : fcd;
    const double F = sig * 2 * std::sqrt(R * R - s * s) * D / n;
    N += F;
    M += F * s;
  }
  for (int i = 0; i < nb; ++i) {
    const double y = (R - r) * std::cos(2 * M_PI * i / nb);
    const double sig = std::clamp((y - (R - x)) * phi * 1e-3 * 2.1e10, -fyd, fyd);
    N += sig * As / nb;
    M += sig * As / nb * y;
  }
}

TEST_F(Hormigon, CircleAgainstAFibreIntegration) {
  // D 0.4, cover 0.04, 8 bars of 12 cm2 in all, Nd 50,000 kp, Md 5,000 kp m (e 0.1 m).
  double lo = 0.05, hi = 0.4, N = 0, M = 0;
  for (int i = 0; i < 80; ++i) {
    const double x = 0.5 * (lo + hi);
    fibras(x, 0.4, 0.04, 8, 12e-4, N, M);
    (M / N > 0.1 ? lo : hi) = x;
  }
  const double xf = 0.5 * (lo + hi);
  fibras(xf, 0.4, 0.04, 8, 12e-4, N, M);
  EXPECT_NEAR(xf, 0.25333, 2e-4);
  double Nu = 0, X = 0;
  ASSERT_EQ(CMFRSC(0.4, 0.04, fyk, cma, fck, cmh, 8, 12e-4, 5e4, 5e3, Nu, X), 0) << errores();
  EXPECT_NEAR(Nu, N, 2e-4 * N);
  EXPECT_NEAR(Nu, 118958.6, 0.5);
  EXPECT_NEAR(X, xf, 2e-4);
  // The depth found is a good start for the next call.
  double Nu2 = 0, X2 = X;
  ASSERT_EQ(CMFRSC(0.4, 0.04, fyk, cma, fck, cmh, 8, 12e-4, 5e4, 5e3, Nu2, X2), 0);
  EXPECT_NEAR(Nu2, Nu, 1e-6 * Nu);
  // A large eccentricity (searched on N/M) and a zero moment (axis outside the section).
  ASSERT_EQ(CMFRSC(0.4, 0.04, fyk, cma, fck, cmh, 8, 12e-4, 5e4, 3e4, Nu, X = 0), 0);
  fibras(X, 0.4, 0.04, 8, 12e-4, N, M);
  EXPECT_NEAR(M / N, 0.6, 1e-3);
  ASSERT_EQ(CMFRSC(0.4, 0.04, fyk, cma, fck, cmh, 8, 12e-4, 5e4, 0.0, Nu, X = 0), 0);
  EXPECT_GT(X, 0.4);
  // No compression: a report, no program end.
  EstadoProceso = 0;
  EXPECT_EQ(CMFRSC(0.4, 0.04, fyk, cma, fck, cmh, 8, 12e-4, 0.0, 5e3, Nu, X), 1);
  EXPECT_EQ(EstadoProceso, 1);
  EXPECT_NE(errores().find("sección circular"), std::string::npos);
}

// ---- Shear, torsion, punching -----------------------------------------------------------

TEST_F(Hormigon, ShearPunchingAndTorsion) {
  // 0.3 x 0.5, d 0.45: Vcu = 5500 sqrt(166.67) 0.3 0.45 = 9,585.6; Vsu = fyd 5e-4 0.45.
  double Vc = 0, Vs = 0;
  ASSERT_EQ(CCSR(0.3, 0.5, 0.05, fyk, cma, fck, cmh, 5e-4, Vc, Vs), 0);
  EXPECT_NEAR(Vc, 9585.6, 0.1);
  EXPECT_NEAR(Vs, 8021.7, 0.1);
  ASSERT_EQ(CCSR(0.3, 0.5, 0.05, fyk, cma, fck, cmh, 0.0, Vc, Vs), 0);
  EXPECT_EQ(Vs, 0.0);
  paramsControl.SISUNI = "mt  ";
  ASSERT_EQ(CCSR(0.3, 0.5, 0.05, fyk / 1000, cma, fck / 1000, cmh, 5e-4, Vc, Vs), 0);
  EXPECT_NEAR(Vc, 9.5856, 1e-4);
  // The circle converts like the rectangle: D 0.4, cover 0.1 of D, d = 0.2 + 0.12 * 0.8.
  ASSERT_EQ(CCSC(0.4, 0.1, fck / 1000, cmh, fyk / 1000, cma, 5e-4, Vc, Vs), 0);
  const double dc = 0.2 + 0.12 * 0.8;
  EXPECT_NEAR(Vc, 0.85 * 5000 * std::sqrt(fck / cmh / 1e4) * 0.4 * dc / 1000, 1e-9);
  EXPECT_NEAR(Vs, 0.85 * dc * fyk / cma * 5e-4 / 1000, 1e-9);
  paramsControl.SISUNI = "mkp ";
  EXPECT_EQ(CCSC(-0.4, 0.1, fck, cmh, fyk, cma, 5e-4, Vc, Vs), 1);

  // Punching of a 0.4 column in a 2 x 2 slab, h 0.5, d 0.45: A = 2 (0.85 0.45) 2 = 1.53 m2,
  // tau = 1e4 sqrt(166.67) = 129,099 kp/m2, 197,522 kp; a column 4 times longer than wide 0.75.
  double V = 0;
  ASSERT_EQ(CPUNZ(2, 2, 0.4, 0.4, 0.5, 0.05, 0.45, 0.45, fck, cmh, V), 0);
  EXPECT_NEAR(V, 197522, 1.0);
  ASSERT_EQ(CPUNZ(2, 2, 0.8, 0.2, 0.5, 0.05, 0.45, 0.45, fck, cmh, V), 0);
  const double tau = 1e4 * std::sqrt(fck / cmh / 1e4);
  EXPECT_NEAR(V, 0.75 * tau * 2 * (std::min(1.25, 2.0) * 0.45 + 0.65 * 0.45), 1e-6);
  ASSERT_EQ(CPUNZ(2, 2, 0.4, 0.4, 0.0, 0.05, 0.45, 0.45, fck, cmh, V), 0);
  EXPECT_EQ(V, 0.0);
  EXPECT_EQ(CPUNZ(2, 2, 0.4, 0.4, 0.5, -0.05, 0.45, 0.45, fck, cmh, V), 1);
  EXPECT_NE(errores().find("en comprobación punzonadura"), std::string::npos);

  // Torsion of the 0.3 x 0.5 beam: he 0.05, Ae = 0.15 - 0.2 * 0.4 = 0.07, u 1.4; struts
  // tau = 0.36 fck / 1.5 = 6e5 kp/m2 (below 90 kp/cm2): Tu1 = 6e5 0.07 0.05 = 2100;
  // Tu2 = 2 0.07 5e-4 (fyt/1.15) / 1 = 2495.7; Tu3 = 10e-4 2 0.07 (fyl/1.15) / 1.4 = 3565.2.
  double he = 0, T1 = 0, T2 = 0, T3 = 0;
  ASSERT_EQ(TORU_VHSR(0.3, 0.5, 5e-4, 5e-4, 5e-4, he, 1.0, fyk, 1.15, fck, 1.5, fyk, T1, T2, T3), 0);
  EXPECT_NEAR(he, 0.05, 1e-15);
  EXPECT_NEAR(T1, 2100.0, 1e-6);
  EXPECT_NEAR(T2, 2495.65, 0.01);
  EXPECT_NEAR(T3, 3565.22, 0.01);
  // A strong concrete is held at 90 kp/cm2 = 9e5 kp/m2; in "mt" that is 900 t/m2.
  ASSERT_EQ(TORU_PHSR(0.3, 0.5, 10e-4, 5e-4, he, 1.0, fyk, 1.15, 5e6, 1.5, fyk, T1, T2, T3), 0);
  EXPECT_NEAR(T1, 9e5 * 0.07 * 0.05, 1e-6);
  paramsControl.SISUNI = "mt  ";
  ASSERT_EQ(TORU_PHSR(0.3, 0.5, 10e-4, 5e-4, he, 1.0, fyk / 1000, 1.15, 5e3, 1.5, fyk / 1000, T1, T2, T3), 0);
  EXPECT_NEAR(T1, 900 * 0.07 * 0.05, 1e-9);
  EXPECT_NEAR(T3, 3.56522, 1e-5);
  paramsControl.SISUNI = "mkp ";
  // The circle: he = D/6, Ae and u of its wall.
  ASSERT_EQ(TORU_PHSC(0.6, 10e-4, 5e-4, he, 1.0, fyk, 1.15, fck, 1.5, fyk, T1, T2, T3), 0);
  EXPECT_NEAR(he, 0.1, 1e-15);
  const double Ae = 3.141592 * (0.36 - 0.25) / 4;
  EXPECT_NEAR(T1, 6e5 * Ae * 0.1, 1e-6);
  EXPECT_NEAR(T3, 10e-4 * 2 * Ae * fyk / 1.15 / (6.283184 * 0.5 / 2), 1e-6);
  // The T: flange wall min(hf, b)/6, web wall min(bw, h - hf)/6.
  double t1 = 0, t2 = 0;
  ASSERT_EQ(TORU_VHST(0.6, 0.15, 1.0, 0.3, 5e-4, 5e-4, 5e-4, t1, t2, 1.0, fyk, 1.15, fck, 1.5, fyk, T1,
                      T2, T3), 0);
  EXPECT_NEAR(t2, 0.025, 1e-15);
  EXPECT_NEAR(t1, 0.05, 1e-15);
}

}  // namespace
}  // namespace korvane::prueba
