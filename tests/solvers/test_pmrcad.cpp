// PMRCAD and its subproblem: the dual active-set programme, the run by reverse communication on
// small programmes (bounds handed as constraints, as the drivers do), the end codes and messages.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "solvers/entorno_solvers.h"

namespace korvane::prueba {
namespace {

struct QP {
  int n, M, MEQ;
  std::vector<double> xl, xu, a, rh, c, h;
  std::vector<double> x, w;
  std::vector<int> iact;
  int nact = 0, info = 0;
  double diag = -1;
  QP(int n_, int m_, int meq_) : n(n_), M(m_), MEQ(meq_), xl(n_, -10), xu(n_, 10), a(std::max(1, m_) * n_, 0),
                                 rh(std::max(1, m_), 0), c(n_, 0), h(n_ * n_, 0), x(n_, 0),
                                 w((3 * n_ * n_ + 15 * n_) / 2 + m_, 0), iact(n_, 0) {}
  void resuelve() {
    PMRCQS(n, M, MEQ, xl.data(), xu.data(), a.data(), n, rh.data(), c.data(), h.data(), n, x.data(), nact,
           iact.data(), info, diag, w.data());
  }
};

TEST(PMRCQS, InequalityMultiplierAndNoShiftOfAPositiveDefiniteMatrix) {
  // min |x|^2/2 - x1 - x2, x1 + x2 <= 1 (-x1 - x2 >= -1): (0.5, 0.5), multiplier 0.5.
  QP q(2, 1, 0);
  q.a = {-1, -1};
  q.rh = {-1};
  q.c = {-1, -1};
  q.h = {1, 0, 0, 1};
  q.resuelve();
  EXPECT_GE(q.info, 1);
  EXPECT_NEAR(q.x[0], 0.5, 1e-14);
  EXPECT_NEAR(q.x[1], 0.5, 1e-14);
  ASSERT_EQ(q.nact, 1);
  EXPECT_EQ(q.iact[0], 1);
  EXPECT_NEAR(q.w[0], 0.5, 1e-14);
  EXPECT_EQ(q.diag, 0);
}

TEST(PMRCQS, ShiftsWhatIsNotPositiveDefiniteAndRestoresIt) {
  struct Caso {
    const char* nombre;
    std::vector<double> h;
    double diagMin;
  };
  // A zero row and column: the shift is at least 2e-30 (eps - 0, doubled).
  for (const Caso& c : {Caso{"indefinida", {1, 0, 0, -1}, 2.0}, Caso{"fila nula", {1, 0, 0, 0}, 2e-30}}) {
    SCOPED_TRACE(c.nombre);
    QP q(2, 0, 0);
    q.h = c.h;
    q.c = {0.5, 0.25};
    q.xl = {-1, -1};
    q.xu = {1, 1};
    q.resuelve();
    EXPECT_GE(q.diag, c.diagMin);
    EXPECT_EQ(q.h, c.h);
    // The shifted programme: (1 + diag) x1 = -0.5 and (h22 + diag) x2 = -0.25, inside the box.
    EXPECT_NEAR(q.x[0], -0.5 / (1 + q.diag), 1e-12);
    EXPECT_TRUE(q.x[1] >= -1 && q.x[1] <= 1);
  }
}

TEST(PMRCQS, DependentConstraintWithNothingToDropIsReported) {
  // x = 1 (equality) and x <= 0: the second depends on the first, which cannot be dropped.
  QP q(1, 2, 1);
  q.a = {1, -1};
  q.rh = {1, 0};
  q.h = {1};
  q.resuelve();
  EXPECT_EQ(q.info, -2);
  EXPECT_NEAR(q.x[0], 1, 1e-14);
}

TEST(PMRCQS, ZeroNormalThatCannotHoldEndsAtOnce) {
  QP q(1, 1, 0);
  q.a = {0};
  q.rh = {1};
  q.h = {4};
  q.x = {7};
  q.resuelve();
  EXPECT_EQ(q.info, -1);
  EXPECT_EQ(q.nact, 0);
  EXPECT_EQ(q.x[0], 7);
  EXPECT_EQ(q.diag, -1);
}

TEST(PMRCQS, ActiveBoundsComeBackExactAndTiesGoToTheLowerNumber) {
  // min (x1 - 3)^2/2 + (x2 - 3)^2/2 with x <= 0.3 (bounds) and x1 >= 2.9, x2 >= 2.9 as general
  // constraints would be inconsistent; here only the bounds: both violated alike.
  QP q(2, 0, 0);
  q.h = {1, 0, 0, 1};
  q.c = {-3, -3};
  q.xu = {0.3, 0.3};
  q.resuelve();
  EXPECT_EQ(q.x[0], 0.3);
  EXPECT_EQ(q.x[1], 0.3);
  ASSERT_EQ(q.nact, 2);
  EXPECT_EQ(q.iact[0], 0 + 2 + 1);  // upper bound of x1: M + n + 1
  EXPECT_EQ(q.iact[1], 0 + 2 + 2);
  EXPECT_NEAR(q.w[0], 2.7, 1e-14);
  EXPECT_NEAR(q.w[1], 2.7, 1e-14);
}

// The reverse-communication loop of the drivers, bounds handed as constraints x - xl >= 0 and
// xu - x >= 0 after the programme's own.
struct CorridaRC {
  int info = 0, llamadas = 0;
  std::vector<double> x;
  double f = 0;
};

CorridaRC correPMRCAD(const Programa& p, double acc, int maxfun = 500, int iprint = 0, bool cotas = true,
                      int inicio = -5) {
  const int n = p.N, mc = p.M + (cotas ? 2 * n : 0), ia = n + 1;
  std::vector<double> x = p.x0, g(n), c(std::max(1, mc)), cn(ia * std::max(1, mc)), w(LongitudWPMRCAD(n, mc));
  std::vector<int> iw(n + 1);
  const int mmax = std::max(1, p.M);
  std::vector<double> gp(mmax), dgp(mmax * n);
  double f = 0;
  auto evalua = [&]() {
    p.valores(x.data(), f, gp.data());
    p.gradientes(x.data(), g.data(), dgp.data(), mmax);
    for (int j = 0; j < p.M; ++j) {
      c[j] = gp[j];
      for (int i = 0; i < n; ++i) cn[i + j * ia] = dgp[j + i * mmax];
    }
    if (!cotas) return;
    for (int i = 0; i < n; ++i) {
      const int jl = p.M + i, ju = p.M + n + i;
      c[jl] = x[i] - p.xl[i];
      c[ju] = p.xu[i] - x[i];
      for (int k = 0; k < n; ++k) {
        cn[k + jl * ia] = k == i ? 1 : 0;
        cn[k + ju * ia] = k == i ? -1 : 0;
      }
    }
  };
  CorridaRC r;
  evalua();
  int info = inicio;
  for (r.llamadas = 1; r.llamadas < 5000; ++r.llamadas) {
    PMRCAD(n, mc, p.ME, x.data(), f, g.data(), c.data(), cn.data(), ia, maxfun, acc, iprint, info, w.data(),
           static_cast<int>(w.size()), iw.data(), static_cast<int>(iw.size()));
    if (info != 0) break;
    evalua();
  }
  r.info = info;
  r.x = x;
  r.f = f;
  return r;
}

class PMRCADPrueba : public ConAlmacen {};

TEST_F(PMRCADPrueba, SolvesTheProgrammesWithTheBoundsAsConstraints) {
  struct Caso {
    const char* nombre;
    Programa p;
    std::vector<double> x;
    double f;
  };
  const std::vector<Caso> casos = {{"rosenbrock", rosenbrock(), {0.8, 0.64}, 0.04},
                                   {"circulo", circulo(), {-1, -1}, -2},
                                   {"tres variables", tresVariables(), {1.2, 0.8, 0}, 0.68}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    CorridaRC r = correPMRCAD(c.p, 1e-6);
    EXPECT_EQ(r.info, 1);
    for (std::size_t i = 0; i < c.x.size(); ++i) EXPECT_NEAR(r.x[i], c.x[i], 1e-4);
    EXPECT_NEAR(r.f, c.f, 1e-5);
  }
}

// min -0.01 x with 1 - x^2 >= 0 from x = 2: the linearised constraint takes x to 1.25, 1.025 and
// 1.0003 (x' = (1 + x^2) / 2x), where 1 - x^2 = -6.1e-4 and the multiplier is 0.005 (half the
// slope of the objective over x): the complementarity, 0.01 |d| + 0.005 |c| = 6e-6, is within ACC
// (1e-4) while the constraint is violated six times beyond it. The run ends only once the
// constraint holds within ACC too, at the solution x = 1.
TEST_F(PMRCADPrueba, ASolutionHoldsItsConstraintsWithinTheAccuracy) {
  Programa p;
  p.N = 1;
  p.M = 1;
  p.x0 = {2};
  p.xl = {-10};
  p.xu = {10};
  p.valores = [](const double* x, double& f, double* g) {
    f = -0.01 * x[0];
    g[0] = 1 - x[0] * x[0];
  };
  p.gradientes = [](const double* x, double* df, double* dg, int) {
    df[0] = -0.01;
    dg[0] = -2 * x[0];
  };
  const CorridaRC r = correPMRCAD(p, 1e-4);
  EXPECT_EQ(r.info, 1);
  EXPECT_GE(1 - r.x[0] * r.x[0], -1e-4);
  EXPECT_NEAR(r.x[0], 1, 1e-4);
}

TEST_F(PMRCADPrueba, AStartAtTheSolutionEndsAtTheFirstCall) {
  Programa p = circulo();
  p.x0 = {-1, -1};
  CorridaRC r = correPMRCAD(p, 1e-6);
  EXPECT_EQ(r.info, 1);
  EXPECT_EQ(r.llamadas, 1);
}

TEST_F(PMRCADPrueba, ShortWorkSpaceAndWrongSizes) {
  std::vector<double> x = {0, 0}, g = {1, 1}, c = {1}, cn = {1, 1, 0}, w(100);
  std::vector<int> iw(3);
  int info = -5;
  PMRCAD(2, 1, 0, x.data(), 0, g.data(), c.data(), cn.data(), 3, 10, 1e-6, 0, info, w.data(), 72, iw.data(), 3);
  EXPECT_EQ(info, 7);
  EXPECT_NE(contenido(".err").find(" ERROR return FROM PMRCAD BECAuse W SHOULD HAVE LENGTH AT LEAST      73\n"),
            std::string::npos);
  info = -5;
  PMRCAD(2, 1, 2, x.data(), 0, g.data(), c.data(), cn.data(), 3, 10, 1e-6, 0, info, w.data(), 100, iw.data(), 3);
  EXPECT_EQ(info, 8);
  EXPECT_NE(contenido(".err").find(" ERROR return FROM PMRCAD BECAuse N=     2   M=     1   MEQ=     2"),
            std::string::npos);
  // The leading dimension and the integer work space are checked too: row N + 1 of CN and
  // N + 1 entries of IW are written.
  info = -5;
  PMRCAD(2, 1, 0, x.data(), 0, g.data(), c.data(), cn.data(), 2, 10, 1e-6, 0, info, w.data(), 100, iw.data(), 3);
  EXPECT_EQ(info, 8);
  info = -5;
  PMRCAD(2, 1, 0, x.data(), 0, g.data(), c.data(), cn.data(), 3, 10, 1e-6, 0, info, w.data(), 100, iw.data(), 2);
  EXPECT_EQ(info, 7);
  EXPECT_EQ(x, (std::vector<double>{0, 0}));
}

TEST_F(PMRCADPrueba, EvaluationLimitOfOneEndsWithoutARequest) {
  CorridaRC r = correPMRCAD(rosenbrock(), 1e-6, 1);
  EXPECT_EQ(r.info, 2);
  EXPECT_EQ(r.llamadas, 1);
  EXPECT_EQ(r.x, (std::vector<double>{-1.2, 1}));
  EXPECT_NE(contenido(".err").find("     ERROR return FROM PMRCAD DUE TO    1 CALLS OF PMRCAD"), std::string::npos);
}

TEST_F(PMRCADPrueba, TwentyTrialsInOneLineSearch) {
  // The gradient points the wrong way: every trial along the "descent" direction rises.
  Programa p;
  p.N = 1;
  p.M = 0;
  p.x0 = {1};
  p.xl = {-10};
  p.xu = {10};
  p.valores = [](const double* x, double& f, double*) { f = x[0] * x[0]; };
  p.gradientes = [](const double* x, double* df, double*, int) { df[0] = -2 * x[0]; };
  CorridaRC r = correPMRCAD(p, 1e-6, 500, 0, false);
  EXPECT_EQ(r.info, 3);
  EXPECT_EQ(r.x[0], 1);  // back at the base point
  EXPECT_NE(contenido(".err").find(" CALLS OF PMRCAD IN A LINE SEARCH"), std::string::npos);
}

TEST_F(PMRCADPrueba, SilentRunStillTracesAndACallAfterTheEndRepeatsIt) {
  CorridaRC r = correPMRCAD(circulo(), 1e-6, 500, -1);
  EXPECT_EQ(r.info, 1);
  EXPECT_EQ(contenido(".err"), "");
  const std::string evd = contenido(".evd");
  EXPECT_NE(evd.find("   0  F= 0.10000000D+01  R(  0)= 0.00000000D+00  nra=  0  S(  0)Rv= 0.00000000D+00"),
            std::string::npos)
      << evd;
  // Again, with the same arrays: the same code.
  std::vector<double> x = {-1, -1}, g = {1, 1}, c(5), cn(3 * 5), w(LongitudWPMRCAD(2, 5));
  std::vector<int> iw(3);
  int info = -5;
  PMRCAD(2, 5, 0, x.data(), -2, g.data(), c.data(), cn.data(), 3, 10, 1e-6, 0, info, w.data(),
         static_cast<int>(w.size()), iw.data(), 3);
  const int fin = info;
  info = 0;
  PMRCAD(2, 5, 0, x.data(), -2, g.data(), c.data(), cn.data(), 3, 10, 1e-6, 0, info, w.data(),
         static_cast<int>(w.size()), iw.data(), 3);
  EXPECT_EQ(info, fin);
}

TEST_F(PMRCADPrueba, NonFiniteValueEndsTheRunNamingIt) {
  Programa p = circulo();
  auto v = p.valores;
  p.valores = [v](const double* x, double& f, double* g) {
    v(x, f, g);
    if (x[0] != 0.5) g[0] = std::nan("");
  };
  CorridaRC r = correPMRCAD(p, 1e-6);
  EXPECT_EQ(r.info, kFalloValorPMRCAD);
  EXPECT_EQ(r.x, (std::vector<double>{0.5, 0.5}));
  EXPECT_NE(contenido(".err").find("BECAuse C(1) IS NOT FINITE"), std::string::npos);
}

TEST_F(PMRCADPrueba, WatchdogRestartSolvesAtTheBasePointWithoutCountingAnIteration) {
  // min 2(x1^2 + x2^2 - 1) - x1 on the unit circle from the angle 2.5: the steps along the circle
  // raise the L1 merit function, and the watchdog goes back to the best point once.
  const int n = 2, m = 1, ia = 3;
  std::vector<double> x = {std::cos(2.5), std::sin(2.5)}, g(2), c(1), cn(3), w(LongitudWPMRCAD(n, m));
  std::vector<int> iw(3);
  double f = 0;
  auto evalua = [&]() {
    f = 2 * (x[0] * x[0] + x[1] * x[1] - 1) - x[0];
    g = {4 * x[0] - 1, 4 * x[1]};
    c[0] = x[0] * x[0] + x[1] * x[1] - 1;
    cn[0] = 2 * x[0];
    cn[1] = 2 * x[1];
  };
  evalua();
  int info = -5, reinicios = 0;
  const double* xb = w.data() + 2 * m + 2 * n + 2;
  for (int k = 0; k < 500; ++k) {
    PMRCAD(n, m, 1, x.data(), f, g.data(), c.data(), cn.data(), ia, 500, 1e-8, 0, info, w.data(),
           static_cast<int>(w.size()), iw.data(), 3);
    if (info != 0) break;
    if (EstadoPMRCAD.estado == -1) {
      ++reinicios;
      EXPECT_EQ(x[0], xb[0]);
      EXPECT_EQ(x[1], xb[1]);
      const int iteraciones = EstadoPMRCAD.k;
      evalua();
      PMRCAD(n, m, 1, x.data(), f, g.data(), c.data(), cn.data(), ia, 500, 1e-8, 0, info, w.data(),
             static_cast<int>(w.size()), iw.data(), 3);
      EXPECT_EQ(EstadoPMRCAD.k, iteraciones);
      EXPECT_EQ(EstadoPMRCAD.kb, iteraciones);
      EXPECT_EQ(EstadoPMRCAD.reinicio, iteraciones);
      if (info != 0) break;
    }
    evalua();
  }
  EXPECT_EQ(info, 1);
  EXPECT_EQ(reinicios, 1);
  EXPECT_NEAR(x[0], 1, 1e-6);
  EXPECT_NEAR(x[1], 0, 1e-6);
}

}  // namespace
}  // namespace korvane::prueba
