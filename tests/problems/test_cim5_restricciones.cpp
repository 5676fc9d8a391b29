// The CIM5 constraint vector: the design rules and the checks of every load case, against
// values derived by hand from the foundation's formulas.
#include <cmath>

#include "problems/entorno_problemas.h"

namespace korvane::prueba {
namespace {

std::vector<double> disenoD7() {
  return {0.5, 0.5, 0.6, 0.3, 0.3, 0.5, 0.4, 0.4, 1.5, 0.002, 0.0005,
          0.001, 0.001, 0.0008, 0.0008, 0.0012, 0.0012, 0, 0, 0};
}

// The D.7 design's weight and soil: Pc + Pt resisting the pull (kp), and Pc alone.
constexpr double kFe = 56404.66, kPc = 13513.6;

class Cim5Restricciones : public ConProblema {
 protected:
  void SetUp() override {
    ConProblema::SetUp();
    ASSERT_EQ(cargaDiseno(fixtureProblema("cim5.kvz")), 0) << errores();
  }
  // The whole vector of a design, every entry requested; `previo` fills REST beforehand.
  std::vector<double> evalua(const std::vector<double>& x, int impresion = 0, double previo = 7.0,
                             std::vector<int> ires = {}) {
    const int n = cargasCIM.NCASOS == 0 ? 39 : (mismaPalabra(comunCIM.AGRUP, "SI") ? 56 : 39 + 17 * cargasCIM.NCASOS);
    const std::vector<double> r = evaluaCon(Efda_CIM5, x, n, impresion, std::move(ires), previo);
    EXPECT_EQ(resultado_, 0);
    EXPECT_EQ(EstadoProceso, 0);
    return r;
  }
  static double R(const std::vector<double>& r, int i) { return r[static_cast<std::size_t>(i - 1)]; }
  // Entry of offset j of load case k (not grouped).
  static double C(const std::vector<double>& r, int k, int j) { return R(r, 39 + 17 * (k - 1) + j + 1); }
};

TEST_F(Cim5Restricciones, TheStartDesignByHand) {
  const std::vector<double> r = evalua(disenoD7());
  ASSERT_EQ(r.size(), 73u);
  const struct {
    int i;
    double v;
  } diseno[] = {{1, 1 - 2.4 / 6.2}, {3, 1 - 1 / 2.4},  {4, 0.4},    {11, 0.5},         {12, 0.33},
                {17, 1 - 0.1 / 2.4}, {23, 1 - 1.8 / 2.6}, {24, 0.35}, {25, 0.352},     {29, -0.28},
                {30, 1 - 88695.652174 / 1066666.666667}, {31, 0.8},  {34, -0.222826}, {36, -0.315217}};
  for (const auto& e : diseno) EXPECT_NEAR(R(r, e.i), e.v, 1e-6) << "entry " << e.i;
  // Case 1 pulls the foundation out: 1 − CSARR Fz / Fe, and no core check.
  EXPECT_NEAR(C(r, 1, 0), 1 - 1.5 * 20000 / kFe, 1e-6);
  EXPECT_EQ(C(r, 1, 1), 1.0);
  // Case 2 pushes it down 0.1 off both axes (the anchorage point X0, Y0): Mxf −3000, Myf 3000,
  // the pressure on the effective base 2.2 × 2.2 plus the own weight 2346.111 against 20000.
  EXPECT_NEAR(C(r, 2, 0), 1 - (30000 / 4.84 + kPc / 5.76) / 20000, 1e-9);
  // The resultant with the weights, −86404.66, 0.034720 off each axis: Ea 0.049101 against the
  // core's 0.2 √2 along the diagonal.
  const double e = 3000 / (30000 + kFe), ea = e * std::sqrt(2.0);
  EXPECT_NEAR(C(r, 2, 1), 1 - ea / (0.2 * std::sqrt(2.0)), 1e-6);
  EXPECT_EQ(C(r, 2, 5), 1.0);  // no shear
  EXPECT_NEAR(C(r, 2, 6), 1 - 4800 / 88695.652174, 1e-6);
  EXPECT_EQ(C(r, 2, 9), 1.0);  // the plate's cantilever shorter than its depth
  EXPECT_NEAR(C(r, 2, 11), 1 - 1.6 * 30000 / 4.84 * 1.9575 / 604185.4, 1e-6);
  for (int j : {14, 15, 16}) EXPECT_EQ(C(r, 2, j), 1.0) << j;

  // The same load centred (anchorage point on the chimney's axis).
  comunCIM.X0 = comunCIM.Y0 = 0;
  const std::vector<double> c = evalua(disenoD7());
  EXPECT_NEAR(C(c, 2, 0), 1 - (30000 + kPc) / 5.76 / 20000, 1e-6);
  EXPECT_NEAR(C(c, 2, 0), 0.622278, 1e-6);
  for (int j : {1, 2, 3}) EXPECT_EQ(C(c, 2, j), 1.0) << j;
  EXPECT_NEAR(C(c, 2, 11), 1 - 16312.5 / 604185.4, 1e-6);
  EXPECT_NEAR(C(c, 2, 11), 0.973001, 1e-6);
  // Plate bending about x: lever 0.71, Md = 3 σ0 γF a1 Lv² / 6 = 5041 kp·m.
  EXPECT_LT(C(r, 2, 7), 1.0);
  EXPECT_GT(C(r, 2, 7), 0.0);
}

TEST_F(Cim5Restricciones, ChimneyShearWithTheStirrups) {
  cargasCIM.CARGAS[1] = {2000, 0, -30000, 0, 0, 0};
  const std::vector<double> r = evalua(disenoD7(), 1);
  // Vcu = 5500 √(fcd / 10⁴) b (h − r) = 42602.8, Vsu = AT3 fyd (h − r) = 16630.4 on 0.8 × 0.75.
  const double vcu = 5500 * std::sqrt(2.5e6 / 1.5 / 1e4) * 0.8 * 0.75, vsu = 0.0005 * 5.1e7 / 1.15 * 0.75;
  EXPECT_NEAR(vcu, 42602.8, 0.05);
  EXPECT_NEAR(vsu, 16630.4, 0.05);
  EXPECT_NEAR(C(r, 2, 5), 1 - 3200 / (vcu + vsu), 1e-9);
  EXPECT_NEAR(C(r, 2, 5), 0.945976, 1e-6);
  EXPECT_TRUE(contiene(rst(), "     Vcux=    42603. Kp   Vsux=    16630. Kp")) << rst();
}

TEST_F(Cim5Restricciones, TheEdgeCasesOfTheChecks) {
  const std::vector<double> x = disenoD7();
  comunCIM.X0 = comunCIM.Y0 = 0;  // loads on the chimney's axis
  {
    SCOPED_TRACE("a pull equal to Fe / CSARR");
    cargasCIM.CARGAS[0][2] = kFe / 1.5;
    EXPECT_NEAR(C(evalua(x), 1, 0), 0.0, 1e-6);
    cargasCIM.CARGAS[0][2] = 20000;
  }
  {
    SCOPED_TRACE("the largest pressure at SADM / CSCOMP");
    comunCIM.SADM = (30000 + 13513.6) / 5.76 * 2.0;
    comunCIM.CSCOMP = 2.0;
    EXPECT_NEAR(C(evalua(x), 2, 0), 0.0, 1e-9);
  }
  {
    SCOPED_TRACE("no passive earth force");
    comunCIM.FEMPAS = 0;
    // Overturning of the pull-out case in xz: the horizontal force alone over L = 3.1 and the
    // pull at a1/2 (plus My = Fx' Z0 = 200) against the weights at a1/2.
    const double mdesa = 1000 * 3.1 + 1.2 * 20000 + 200, mesta = 1.2 * kFe;
    EXPECT_NEAR(C(evalua(x), 1, 2), 1 - 1.5 * mdesa / mesta, 1e-6);
    comunCIM.FEMPAS = 1;
    EXPECT_GT(C(evalua(x), 1, 2), 1 - 1.5 * mdesa / mesta + 0.01) << "the earth takes part of it";
  }
  {
    SCOPED_TRACE("a ground other than sand");
    comunCIM.TIPTER = "ROCA    ";
    EXPECT_EQ(R(evalua(x), 24), 1.0);
    comunCIM.TIPTER = "ARENAS  ";
  }
  {
    SCOPED_TRACE("no steel with a minimum ratio");
    std::vector<double> y = x;
    y[14] = y[16] = 0;  // Ab1s, Ab1i
    EXPECT_EQ(R(evalua(y), 25), -1.0);
  }
  {
    SCOPED_TRACE("a step covering the plate in a pull-out case");
    std::vector<double> y = x;
    y[0] = y[1] = 0;
    const std::vector<double> r = evalua(y);
    EXPECT_EQ(C(r, 1, 11), 1.0);
  }
}

TEST_F(Cim5Restricciones, GroupedCasesKeepTheSmallestValueOfEachCheck) {
  comunCIM.AGRUP = "SI  ";
  cargasCIM.NCASOS = 3;
  cargasCIM.CARGAS[2] = {0, 0, -60000, 0, 0, 0};
  const std::vector<double> r = evalua(disenoD7(), 1);
  ASSERT_EQ(r.size(), 56u);
  comunCIM.AGRUP = "NO  ";
  const std::vector<double> s = evalua(disenoD7());
  for (int j = 0; j <= 16; ++j)
    EXPECT_DOUBLE_EQ(R(r, 40 + j), std::min({C(s, 1, j), C(s, 2, j), C(s, 3, j)})) << j;
  const std::string t = rst();
  int veces = 0;
  for (std::size_t p = t.find("  R -   40: "); p != std::string::npos; p = t.find("  R -   40: ", p + 1)) ++veces;
  EXPECT_EQ(veces, 3);
  EXPECT_TRUE(contiene(t, "  ANALISIS CIMENTACION CIM5\n  " + std::string(26, '=') + "\n"));
  EXPECT_TRUE(contiene(t, "  Fuerzas y momentos en la peana. Carga   3\n"));
  EXPECT_TRUE(contiene(t, "  R -   41: Restricción nucleo central. No considerada"));
}

TEST_F(Cim5Restricciones, RequestsCasesAndPrintModes) {
  const std::vector<double> x = disenoD7();
  std::vector<int> ires(73, 1);
  ires[2] = 0;
  ires[56] = 0;  // case 2, offset 0
  const std::vector<double> r = evalua(x, 0, 7.0, ires);
  EXPECT_EQ(R(r, 3), 7.0);
  EXPECT_EQ(R(r, 57), 7.0);
  EXPECT_NE(R(r, 4), 7.0);
  const std::size_t antes = rst().size();
  EXPECT_EQ(evalua(x, 2), evalua(x, 0));
  EXPECT_EQ(rst().size(), antes) << "print mode 2 writes nothing";
  EXPECT_EQ(evalua(x, 3), evalua(x, 0));
  EXPECT_GT(rst().size(), antes);
  // No load case: the design entries only.
  cargasCIM.NCASOS = 0;
  EXPECT_EQ(evalua(x).size(), 39u);
}

TEST_F(Cim5Restricciones, TheChecksAreCalledInKpAndMetresWhateverTheUnitSystem) {
  const std::vector<double> x = disenoD7();
  const std::vector<double> mkp = evalua(x);
  paramsControl.SISUNI = "SI  ";
  EXPECT_EQ(evalua(x), mkp);
  paramsControl.SISUNI = "mt  ";
  EXPECT_EQ(evalua(x), mkp);
  EXPECT_EQ(paramsControl.SISUNI, "mt  ");
}

TEST_F(Cim5Restricciones, ASectionTheChecksCannotTakeIsViolatedAndTheRunGoesOn) {
  std::vector<double> x = disenoD7();
  x[2] = 0.04;  // t1 below the cover RMECP 0.05
  const std::vector<double> r = evalua(x);
  EXPECT_LT(C(r, 2, 11), 0.0);
  EXPECT_LT(C(r, 2, 7), 0.0);
  EXPECT_TRUE(contiene(errores(), "sección no válida en la restricción 68, carga 2")) << errores();
  // A zero dimension: finite, violated entries, reported.
  std::vector<double> y = disenoD7();
  y[6] = 0;  // a3 = 0
  y[0] = y[3] = 0;
  const std::vector<double> s = evalua(y);
  EXPECT_LT(R(s, 16), 0.0);
  EXPECT_LT(C(s, 2, 4), 0.0);
}

}  // namespace
}  // namespace korvane::prueba
