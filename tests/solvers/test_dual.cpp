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
  EXPECT_EQ(ESCMDA("LIMOV", no, 4), 0);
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

// A hybrid dual held in vectors: min sum x_j, constraints g_i = 1 - sum_j c_ij / x_j >= 0, x0 =
// 10 (the reciprocal terms are exact there), bounds [xmin, xmax].
struct Hibrido {
  int n, m;
  std::vector<double> xo, df, g, dg, x, mul, dlg, xmin, xmax;
  double f, lg = 0;
  DatosDuales d;
  Hibrido(const std::vector<std::vector<double>>& c, double xmin_ = 0.1, double xmax_ = 100)
      : n(static_cast<int>(c[0].size())), m(static_cast<int>(c.size())), xo(n, 10), df(n, 1), g(m), dg(m * n),
        x(n), mul(m, 1.0), dlg(m), xmin(n, xmin_), xmax(n, xmax_), f(10.0 * n) {
    for (int i = 0; i < m; ++i) {
      g[i] = 1;
      for (int j = 0; j < n; ++j) {
        g[i] -= c[i][j] / 10;
        dg[i + j * m] = c[i][j] / 100;
      }
    }
    d.N = n;
    d.M = m;
    d.LDG = m;
    d.APRO = "SHA ";
    d.VOPT = x.data();
    d.XO = xo.data();
    d.F = &f;
    d.DF = df.data();
    d.G = g.data();
    d.DG = dg.data();
    d.MUL = mul.data();
    d.LG = &lg;
    d.DLG = dlg.data();
    d.XUMI = xmin.data();
    d.XUMA = xmax.data();
  }
  std::vector<int> todas() const {
    std::vector<int> t(m);
    for (int i = 0; i < m; ++i) t[i] = i;
    return t;
  }
  // From mu0, as the dual driver: the full evaluation, then the maximiser.
  int maximiza(const std::vector<double>& mu0, double tolerancia = 1e-12, int evaluaciones = 200) {
    DualSeparable dual(d);
    std::vector<double> mu = mu0, gr(m);
    double D = 0;
    EXPECT_TRUE(dual.evalua(mu.data(), todas(), true, D, gr.data()));
    const int r = MaximizaDual(m, mu.data(), gr.data(), D, tolerancia, evaluaciones, dual);
    resultado = mu;
    if (r == 1) {
      EXPECT_EQ(D, lg);
    }
    return r;
  }
  std::vector<double> resultado;
};

// min x1 + x2 + x3 with 1/x1 + 4/x2 + 9/x3 <= 1: x_j = sqrt(mu c_j), D = 12 sqrt(mu) - mu,
// mu* = 36, x* = (6, 12, 18). In the second case also x1 >= 3 (1 - 3/x1 >= 0), slack at x* = 6:
// its multiplier goes to exactly zero.
TEST(MaximizadorDual, NewtonStepsReachTheHybridMaximum) {
  struct Caso {
    std::vector<std::vector<double>> c;
    std::vector<double> mu0, esperado;
  };
  const std::vector<double> r = {1, 4, 9}, x1 = {3, 0, 0};
  for (const Caso& caso : {Caso{{r}, {1}, {36}}, Caso{{r}, {30}, {36}}, Caso{{r}, {400}, {36}},
                           Caso{{r, x1}, {1, 1}, {36, 0}}, Caso{{r, x1}, {0, 0}, {36, 0}}}) {
    Hibrido h(caso.c);
    SCOPED_TRACE(caso.mu0[0]);
    EXPECT_EQ(h.maximiza(caso.mu0), 1);
    for (int i = 0; i < h.m; ++i) EXPECT_NEAR(h.resultado[i], caso.esperado[i], 1e-9) << i;
    EXPECT_EQ(h.resultado.back() == 0, caso.esperado.back() == 0);
    // The evaluation is left at the maximum: the design, D = f* = 36, DLG.
    EXPECT_NEAR(h.x[0], 6, 1e-9);
    EXPECT_NEAR(h.x[1], 12, 1e-9);
    EXPECT_NEAR(h.x[2], 18, 1e-9);
    EXPECT_NEAR(h.lg, 36, 1e-9);
    EXPECT_LE(ResiduoDual(h.m, h.resultado.data(), h.dlg.data()), 1e-12);
  }
}

// More binding constraints than the working set first holds: min sum x_j over 100 variables
// with x_j >= t_j (1 - t_j / x_j >= 0), t_j in [1, 2], and 30 slack limits x_j >= t_j / 2: x* = t,
// mu*_j = x_j^2 / t_j = t_j for the first 100 (d/dx_j of the Lagrangian: 1 - mu t / x^2 = 0),
// zero for the rest.
TEST(MaximizadorDual, ConstraintsOutsideTheWorkingSetEnterWhenViolated) {
  const int n = 100;
  std::vector<std::vector<double>> c;
  std::vector<double> t(n);
  for (int j = 0; j < n; ++j) {
    t[j] = 1 + (j * 37 % n) / 100.0;
    c.push_back(std::vector<double>(n, 0.0));
    c.back()[j] = t[j];
  }
  for (int j = 0; j < 30; ++j) {
    c.push_back(std::vector<double>(n, 0.0));
    c.back()[j] = t[j] / 2;
  }
  Hibrido h(c);
  ASSERT_EQ(h.maximiza(std::vector<double>(h.m, 1.0), 1e-10), 1);
  for (int j = 0; j < n; ++j) {
    EXPECT_NEAR(h.resultado[j], t[j], 1e-8) << j;
    EXPECT_NEAR(h.x[j], t[j], 1e-8) << j;
  }
  for (int i = n; i < h.m; ++i) EXPECT_EQ(h.resultado[i], 0) << i;
  EXPECT_LE(ResiduoDual(h.m, h.resultado.data(), h.dlg.data()), 1e-10);
}

// An infeasible subproblem (x1 >= 4 with x1 <= 2) has an unbounded dual: the maximiser stops at
// its evaluation limit; a failed evaluation, or a refusal before a step, is said.
TEST(MaximizadorDual, UnboundedDualEndsAtTheLimitAndFailuresAreSaid) {
  Hibrido h({{4, 0, 0}}, 0.1, 2);
  EXPECT_EQ(h.maximiza({1}, 1e-10, 30), 2);
  EXPECT_GT(h.resultado[0], 1e3);

  struct Falla : ProblemaDual {
    bool evalua(const double*, const std::vector<int>&, bool, double&, double*) override { return false; }
    bool curvatura(const std::vector<int>&, std::vector<double>& A, int k) override {
      A.assign(static_cast<std::size_t>(k) * k, 1.0);
      return true;
    }
  } falla;
  std::vector<double> mu = {1}, g = {1};
  double D = 0;
  EXPECT_EQ(MaximizaDual(1, mu.data(), g.data(), D, 1e-10, 10, falla), -1);
  EXPECT_EQ(MaximizaDual(1, mu.data(), g.data(), D, 1e-10, 10, falla, [] { return false; }), -1);
  // Already at the maximum: nothing is evaluated.
  g = {0};
  EXPECT_EQ(MaximizaDual(1, mu.data(), g.data(), D, 1e-10, 10, falla), 1);
}

// Near its maximum the dual's rise falls below what its value resolves (the value sums terms much
// larger than itself): a dual whose value drifts down by 1e-8 at every evaluation, its gradient
// exact, is still maximised to its residual, steps judged by the rise that concavity guarantees.
TEST(MaximizadorDual, AMaximumBelowTheRoundingOfTheValueIsReached) {
  Hibrido h({{1, 4, 9}});
  struct Deriva : ProblemaDual {
    ProblemaDual& base;
    int n = 0;
    explicit Deriva(ProblemaDual& b) : base(b) {}
    bool evalua(const double* mu, const std::vector<int>& S, bool todas, double& D, double* DLG) override {
      const bool ok = base.evalua(mu, S, todas, D, DLG);
      D -= 1e-8 * ++n;
      return ok;
    }
    bool curvatura(const std::vector<int>& R, std::vector<double>& A, int k) override {
      return base.curvatura(R, A, k);
    }
  };
  DualSeparable dual(h.d);
  Deriva deriva(dual);
  std::vector<double> mu = {1}, g(1);
  double D = 0;
  ASSERT_TRUE(deriva.evalua(mu.data(), h.todas(), true, D, g.data()));
  EXPECT_EQ(MaximizaDual(1, mu.data(), g.data(), D, 1e-12, 200, deriva), 1);
  EXPECT_NEAR(mu[0], 36, 1e-9);
  EXPECT_LE(std::fabs(g[0]), 1e-12);
}

// The dual's curvature against differences of its gradient, for both approximations, at
// multipliers where some variables are inside their box and others at a bound; and the
// evaluation over a working set equal to the full one with the multipliers outside it zero.
TEST(MaximizadorDual, CurvatureIsTheDerivativeOfTheGradient) {
  for (const char* apro : {"SHA ", "MMA "}) {
    SCOPED_TRACE(apro);
    // Three constraints on four variables; the fourth variable has a negative slope in the
    // objective (SHA: reciprocal there) and reaches its bound.
    Hibrido h({{1, 4, 0, 2}, {0, 1, 3, 1}, {2, 0, 1, 0.5}}, 0.5, 30);
    h.df[3] = -0.05;
    h.dg[1 + 0 * 3] = -0.02;  // a negative slope: a linear term in SHA, a p term in MMA
    std::vector<double> xo1(4), xo2(4), lmm(4), umm(4), pf(4), qf(4), pg(12), qg(12), rg(3), ap(4), aq(4),
        w1(4), w2(4), xami(h.xmin), xama(h.xmax);
    double rf = 0;
    DatosDuales& d = h.d;
    if (std::string(apro) == "MMA ") {
      d.APRO = apro;
      d.mma = true;
      d.NITSUB = 1;
      d.TMM = 0.25;
      d.LIMOV = "NO  ";
      d.XAMI = xami.data();
      d.XAMA = xama.data();
      d.XO1 = xo1.data();
      d.XO2 = xo2.data();
      d.LMM = lmm.data();
      d.UMM = umm.data();
      d.PFMM = pf.data();
      d.QFMM = qf.data();
      d.RFMM = &rf;
      d.PGMM = pg.data();
      d.QGMM = qg.data();
      d.RGMM = rg.data();
      d.AUXP = ap.data();
      d.AUXQ = aq.data();
      d.W1MM = w1.data();
      d.W2MM = w2.data();
      ASIMMA(d);
    }
    DualSeparable dual(d);
    const std::vector<int> todas = h.todas();
    const std::vector<double> mu = {0.6, 0.9, 0.3};
    std::vector<double> g0(3), A;
    double D = 0;
    dual.evalua(mu.data(), todas, true, D, g0.data());
    int enCaja = 0, enCota = 0;
    for (int j = 0; j < 4; ++j) {
      double lo = h.xmin[j], hi = h.xmax[j];
      if (d.mma) CajaMMA(d, j, lo, hi);
      (h.x[j] > lo && h.x[j] < hi ? enCaja : enCota)++;
    }
    EXPECT_GE(enCaja, 2);
    EXPECT_GE(enCota, 1);
    ASSERT_TRUE(dual.curvatura(todas, A, 3));
    for (int b = 0; b < 3; ++b) {
      const double paso = 1e-6;
      std::vector<double> mas = mu, menos = mu, gm(3), gn(3);
      mas[b] += paso;
      menos[b] -= paso;
      double Dm = 0, Dn = 0;
      dual.evalua(mas.data(), todas, true, Dm, gm.data());
      dual.evalua(menos.data(), todas, true, Dn, gn.data());
      for (int a = 0; a < 3; ++a) EXPECT_NEAR(A[a * 3 + b], -(gm[a] - gn[a]) / (2 * paso), 1e-6 * (1 + std::fabs(A[a * 3 + b]))) << a << b;
      // and D's own derivative is the gradient
      EXPECT_NEAR((Dm - Dn) / (2 * paso), g0[b], 1e-7);
    }
    // Over the working set {0, 2} with mu_1 = 0: the same D and gradient as the full evaluation.
    std::vector<double> mu2 = {0.6, 0, 0.3}, gp(3, 99), gt(3);
    double Dp = 0, Dt = 0;
    dual.evalua(mu2.data(), {0, 2}, false, Dp, gp.data());
    const std::vector<double> xp = h.x;
    dual.evalua(mu2.data(), todas, true, Dt, gt.data());
    EXPECT_DOUBLE_EQ(Dp, Dt);
    EXPECT_DOUBLE_EQ(gp[0], gt[0]);
    EXPECT_DOUBLE_EQ(gp[2], gt[2]);
    EXPECT_EQ(gp[1], 99);  // outside the set: not computed
    EXPECT_EQ(xp, h.x);
  }
}

}  // namespace
}  // namespace korvane::prueba
