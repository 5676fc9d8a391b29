// The dual of the separable approximations on the work store: the hybrid and moving-asymptote
// evaluations by hand, the asymptote rules, the maximisation of the dual with PMRCAD as the
// dual driver runs it, and the refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "solvers/entorno_solvers.h"

namespace korvane::prueba {
namespace {

double* d(const char* nombre) {
  int p = 0;
  EXPECT_EQ(BUSCA(nombre, p), 0) << nombre;
  return &dobleMD(p);
}

void creaD(const char* nombre, int n, const std::vector<double>& v = {}) {
  int p = 0;
  ASSERT_EQ(CREA(nombre, "D", n, 1, 1, p), 0) << nombre;
  for (std::size_t k = 0; k < v.size(); ++k) dobleMD(p + static_cast<int>(k)) = v[k];
}

void creaA(const char* nombre, const char* texto) {
  int p = 0;
  ASSERT_EQ(CREA(nombre, "A", 1, 1, 1, p), 0);
  std::vector<std::string> t = {texto};
  ASSERT_EQ(ESCMDA(nombre, t, 4), 0);
}

// The dual data of N variables and M constraints, with the design values at x0.
void creaDatos(int n, int m, const char* apro, const std::vector<double>& xo, double f,
               const std::vector<double>& df, const std::vector<double>& g, const std::vector<double>& dg,
               double xmin, double xmax) {
  int p = 0;
  ASSERT_EQ(CREA("ICON", "E", 6, 1, 1, p), 0);
  enteroMD(p) = m;
  enteroMD(p + 2) = n;
  ASSERT_EQ(CREA("IMRO", "E", 1, 1, 1, p), 0);
  creaA("APRO", apro);
  creaA("LIMOV", "SI");
  creaD("TMM", 1, {0.25});
  creaD("STMM", 1, {0.75});
  creaD("RLMM", 1, {0.75});
  creaD("VOPT", n);
  creaD("XO", n, xo);
  creaD("F", 1, {f});
  creaD("DF", n + 1, df);
  creaD("G", std::max(1, m), g);
  creaD("DG", std::max(1, m) * (n + 1), dg);
  creaD("MUL", std::max(1, m), std::vector<double>(m, 1.0));
  creaD("LG", 1);
  creaD("DLG", std::max(1, m));
  creaD("XUMI", n, std::vector<double>(n, xmin));
  creaD("XUMA", n, std::vector<double>(n, xmax));
  creaD("XAMI", n, std::vector<double>(n, xmin));
  creaD("XAMA", n, std::vector<double>(n, xmax));
  for (const char* a : {"XO1", "XO2", "LMM", "UMM", "PFMM", "QFMM", "AUXP", "AUXQ", "W1MM", "W2MM"}) creaD(a, n);
  creaD("RFMM", 1);
  creaD("PGMM", n * std::max(1, m));
  creaD("QGMM", n * std::max(1, m));
  creaD("RGMM", std::max(1, m));
}

class Dual : public ConAlmacen {};

// min x1 + x2 + x3 with 1/x1 + 4/x2 + 9/x3 <= 1, x0 = 10: g = 1 - sum a_j/x_j, dg_j = a_j/100.
void hibrido() {
  creaDatos(3, 1, "SHA ", {10, 10, 10}, 30, {1, 1, 1}, {-0.4}, {0.01, 0.04, 0.09}, 0.1, 100);
}

TEST_F(Dual, HybridAtMuOne) {
  hibrido();
  NITOPT = 0;
  DUAPRO(0);
  ASSERT_EQ(EstadoProceso, 0);
  // x_j = x0 sqrt(mu dg_j / 1) = sqrt(a_j); DLG = 0.4 - sum (a/10)(x - 10)/x = 5; LG = 30 + 5 - 24.
  EXPECT_NEAR(d("VOPT")[0], 1, 1e-14);
  EXPECT_NEAR(d("VOPT")[1], 2, 1e-14);
  EXPECT_NEAR(d("VOPT")[2], 3, 1e-14);
  EXPECT_NEAR(d("DLG")[0], 5, 1e-13);
  EXPECT_NEAR(*d("LG"), 11, 1e-13);
}

// The dual driver's loop: PMRCAD minimises -D over mu with mu >= 0 as constraints, whose values
// are the multipliers themselves.
int maximizaDual(int m, double acc = 1e-6) {
  const int ia = m + 1;
  std::vector<double> mu(m, 1.0), g(m), c(m), cn(ia * m, 0), w(LongitudWPMRCAD(m, m));
  std::vector<int> iw(m + 1);
  for (int i = 0; i < m; ++i) cn[i + i * ia] = 1;
  auto evalua = [&](double& f) {
    for (int i = 0; i < m; ++i) d("MUL")[i] = mu[i];
    DUAPRO(0);
    f = -*d("LG");
    for (int i = 0; i < m; ++i) {
      g[i] = -d("DLG")[i];
      c[i] = mu[i];
    }
  };
  double f = 0;
  NITOPT = 0;
  evalua(f);
  int info = -5;
  for (int k = 0; k < 1000; ++k) {
    ++NITOPT;
    PMRCAD(m, m, 0, mu.data(), f, g.data(), c.data(), cn.data(), ia, 200, acc, 0, info, w.data(),
           static_cast<int>(w.size()), iw.data(), static_cast<int>(iw.size()));
    if (info != 0) break;
    evalua(f);
  }
  for (int i = 0; i < m; ++i) d("MUL")[i] = mu[i];
  DUAPRO(0);
  return info;
}

TEST_F(Dual, HybridDualMaximised) {
  hibrido();
  EXPECT_EQ(maximizaDual(1), 1);
  // mu* = 36: x* = sqrt(36 a) = (6, 12, 18), D = f = 36.
  EXPECT_NEAR(d("MUL")[0], 36, 1e-3);
  EXPECT_NEAR(d("VOPT")[0], 6, 1e-4);
  EXPECT_NEAR(d("VOPT")[1], 12, 1e-4);
  EXPECT_NEAR(d("VOPT")[2], 18, 1e-4);
  EXPECT_NEAR(*d("LG"), 36, 1e-6);
}

TEST_F(Dual, HybridWithoutMultipliersGoesToTheBounds) {
  // F = x1 - x2: with mu = 0 x1 takes its lower bound (A = 0), x2 its upper bound (B = 0).
  creaDatos(2, 1, "SHA ", {1, 1}, 0, {1, -1}, {1}, {0, 0, 0}, 0.5, 4);
  d("MUL")[0] = 0;
  DUAPRO(0);
  EXPECT_EQ(d("VOPT")[0], 0.5);
  EXPECT_EQ(d("VOPT")[1], 4);
}

TEST_F(Dual, MovingAsymptotesFirstCycle) {
  // x0 = 10, F = x, g = 1 - 1/x, mu = 1, TMM 0.25: L 2.5, U 40, p0 = 900, q1 = 0.5625,
  // x = (2.5 sqrt 900 + 40 sqrt 0.5625)/(sqrt 900 + sqrt 0.5625) = 105/30.75.
  creaDatos(1, 1, "MMA ", {10}, 10, {1}, {0.9}, {0.01}, 0.1, 100);
  NITSUB = 1;
  NITOPT = 0;
  DUAPRO(0);
  ASSERT_EQ(EstadoProceso, 0);
  EXPECT_DOUBLE_EQ(d("LMM")[0], 2.5);
  EXPECT_DOUBLE_EQ(d("UMM")[0], 40);
  EXPECT_DOUBLE_EQ(d("XAMI")[0], 3.25);
  EXPECT_DOUBLE_EQ(d("XAMA")[0], 37);
  EXPECT_DOUBLE_EQ(d("PFMM")[0], 900);
  EXPECT_DOUBLE_EQ(d("QGMM")[0], 0.5625);
  EXPECT_DOUBLE_EQ(*d("RFMM"), -20);
  EXPECT_DOUBLE_EQ(d("RGMM")[0], 0.975);
  EXPECT_NEAR(d("VOPT")[0], 105 / 30.75, 1e-12);
  const double x = 105 / 30.75;
  EXPECT_NEAR(d("DLG")[0], -(0.975 - 0.5625 / (x - 2.5)), 1e-12);
  EXPECT_NEAR(*d("LG"), -20 + 900 / (40 - x) - (0.975 - 0.5625 / (x - 2.5)), 1e-12);
  EXPECT_EQ(d("XO2")[0], 10);
  // Later evaluations of the same subproblem change nothing that was built.
  const std::vector<double> antes = {d("LMM")[0], d("UMM")[0], d("PFMM")[0], d("QGMM")[0], *d("RFMM"),
                                     d("RGMM")[0], d("XAMI")[0], d("XO1")[0], d("XO2")[0]};
  NITOPT = 3;
  d("MUL")[0] = 2;
  DUAPRO(0);
  const std::vector<double> despues = {d("LMM")[0], d("UMM")[0], d("PFMM")[0], d("QGMM")[0], *d("RFMM"),
                                       d("RGMM")[0], d("XAMI")[0], d("XO1")[0], d("XO2")[0]};
  EXPECT_EQ(antes, despues);
}

TEST_F(Dual, AsymptoteRulesFromTheThirdCycle) {
  struct Caso {
    const char* nombre;
    double x2, x1, l, u;   // history and the previous asymptotes
    double lEsperada, uEsperada;
    bool aviso;
  };
  // x0 = 10, STMM = RLMM = 0.75.
  const std::vector<Caso> casos = {
      {"oscila", 10, 12, 3, 48, 10 - 9 * 0.75, 10 + 36 * 0.75, false},
      {"monotona", 8, 9, 2.25, 36, 10 - 6.75 / 0.75, 10 + 27 / 0.75, false},
      {"L no positiva", 10, 30, 0.5, 120, 0.75 * 10, 10 + 90 * 0.75, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    ASSERT_EQ(INICMD(200'000), 0);
    creaDatos(1, 1, "MMA ", {10}, 10, {1}, {0.9}, {0.01}, 0.1, 1000);
    d("XO2")[0] = c.x2;
    d("XO1")[0] = c.x1;
    d("LMM")[0] = c.l;
    d("UMM")[0] = c.u;
    NITSUB = 3;
    NITOPT = 0;
    DUAPRO(0);
    EXPECT_DOUBLE_EQ(d("LMM")[0], c.lEsperada);
    EXPECT_DOUBLE_EQ(d("UMM")[0], c.uEsperada);
    EXPECT_EQ(d("XO2")[0], c.x1);
    EXPECT_EQ(d("XO1")[0], 10);
    EXPECT_EQ(contenido(".evd").find("asintota inferior variable") != std::string::npos, c.aviso);
  }
}

TEST_F(Dual, RefusalsNameTheVariable) {
  hibrido();
  d("XO")[1] = 0;
  DUAPRO(0);
  EXPECT_EQ(EstadoProceso, 1);
  EXPECT_NE(contenido(".err").find("DUASHA: XO(     2)"), std::string::npos);
  reiniciaMensajes();
  ASSERT_EQ(INICMD(200'000), 0);
  creaDatos(1, 1, "GPA ", {10}, 10, {1}, {0.9}, {0.01}, 0.1, 100);
  DUAPRO(0);
  EXPECT_EQ(EstadoProceso, 1);
  const std::string err = contenido(".err");
  EXPECT_NE(err.find(" ** ERROR **\n"), std::string::npos);
  EXPECT_NE(err.find(" Aproximacion  GPA   no implementada."), std::string::npos) << err;
  EXPECT_NE(err.find("irrecuperable: DUAPRO"), std::string::npos);
}

TEST_F(Dual, MovingAsymptoteBoxStaysInsideWithoutMoveLimits) {
  // LIMOV not "SI" and bounds wider than the asymptotes: the box is still cut to
  // [0.9 L + 0.1 x0, 0.9 U + 0.1 x0] = [3.25, 37], so x never reaches an asymptote.
  creaDatos(1, 1, "MMA ", {10}, 10, {1}, {0.9}, {0.01}, 0.1, 100);
  std::vector<std::string> no = {"NO"};
  ESCMDA("LIMOV", no, 4);
  d("MUL")[0] = 0;  // P = 900, Q = 0: the slope is positive, x goes to the lower end of the box
  NITSUB = 1;
  NITOPT = 0;
  DUAPRO(0);
  EXPECT_EQ(EstadoProceso, 0);
  EXPECT_DOUBLE_EQ(d("VOPT")[0], 3.25);
  EXPECT_EQ(d("XAMI")[0], 0.1);
}

}  // namespace
}  // namespace korvane::prueba

namespace korvane::prueba {
namespace {

// The multipliers made exact after the solver, on the hybrid dual of min x1 + x2 + x3 with
// 1/x1 + 4/x2 + 9/x3 <= 1 (at x0 = 10 the terms are exact: x_j = sqrt(mu c_j), D = 12 sqrt(mu) -
// mu, D' = 6 / sqrt(mu) - 1, mu* = 36) and, in the second case, x1 >= 3 as 1 - 3/x1 >= 0, slack
// at x* = 6: its multiplier goes to zero exactly. Bounds [0.1, 100].
TEST(AfinadoDual, NewtonStepsOnTheGradientReachTheMaximum) {
  struct Caso {
    std::vector<double> mu0, esperado;
  };
  for (const Caso& caso : {Caso{{30}, {36}}, Caso{{40}, {36}}, Caso{{30, 0.5}, {36, 0}}, Caso{{35.9, 0}, {36, 0}}}) {
    const int m = static_cast<int>(caso.mu0.size()), n = 3;
    const std::vector<double> xo(n, 10), df(n, 1), xmin(n, 0.1), xmax(n, 100);
    // g_1 = 1 - sum c_j / x_j, g_2 = 1 - 3 / x1 at x0 = 10; DG by rows (leading dimension m).
    std::vector<double> g = {1 - 0.1 - 0.4 - 0.9, 1 - 0.3}, dg(static_cast<std::size_t>(m) * n, 0);
    const double c[3] = {1, 4, 9};
    for (int j = 0; j < n; ++j) dg[static_cast<std::size_t>(j) * m] = c[j] / 100;
    if (m == 2) dg[1] = 3.0 / 100;
    std::vector<double> x(n);
    double lg = 0;
    auto evalua = [&](const double* mu, double* dlg) {
      DUASHA(n, m, m, x.data(), xo.data(), 3 * 10, df.data(), g.data(), dg.data(), mu, lg, dlg, xmin.data(),
             xmax.data());
      return true;
    };
    std::vector<double> mu = caso.mu0, dlg(m);
    evalua(mu.data(), dlg.data());
    SCOPED_TRACE(mu[0]);
    const int evaluaciones = AfinaDual(m, mu.data(), dlg.data(), 1e-12, 8, evalua);
    EXPECT_GT(evaluaciones, 0);
    for (int i = 0; i < m; ++i) EXPECT_NEAR(mu[i], caso.esperado[i], 1e-9) << i;
    EXPECT_LE(ResiduoDual(m, mu.data(), dlg.data()), 1e-12);
    // DLG is the gradient at the multipliers given back: D'(36) = 0 for the first constraint.
    EXPECT_NEAR(dlg[0], 0, 1e-12);
  }
}

TEST(AfinadoDual, AFailedEvaluationIsSaidAndAMaximumIsLeftAlone) {
  std::vector<double> mu = {36}, dlg = {0};
  int llamadas = 0;
  EXPECT_EQ(AfinaDual(1, mu.data(), dlg.data(), 1e-12, 8,
                      [&](const double*, double*) {
                        ++llamadas;
                        return true;
                      }),
            0);
  EXPECT_EQ(llamadas, 0);
  dlg[0] = 1e-3;
  EXPECT_EQ(AfinaDual(1, mu.data(), dlg.data(), 1e-12, 8, [](const double*, double*) { return false; }), -1);
}

}  // namespace
}  // namespace korvane::prueba
