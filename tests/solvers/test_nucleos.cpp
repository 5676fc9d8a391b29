// The numerical kernels of PMSQL2: non-negative least squares, least distance, the quadratic
// subproblem, the BFGS factors and the scaling, against values derived by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "solvers/entorno_solvers.h"

namespace korvane::prueba {
namespace {

struct CasoNNLS {
  const char* nombre;
  int m, n;
  std::vector<double> a;  // by columns
  std::vector<double> b;
  std::vector<double> x;
  double rnorm;
};

TEST(NNLS, SolvesTheTableOfCases) {
  const std::vector<CasoNNLS> casos = {
      {"identidad", 2, 2, {1, 0, 0, 1}, {1, -1}, {1, 0}, 1},
      {"b nulo", 2, 2, {1, 0, 0, 1}, {0, 0}, {0, 0}, 0},
      // Column 2 is twice column 1: once it is in the set, column 1 has no dual value left.
      {"columna dependiente", 2, 3, {1, 0, 2, 0, 0, 1}, {2, 1}, {0, 1, 1}, 0},
      // More columns than rows: at most M variables become positive.
      {"mas columnas", 1, 3, {1, 2, 3}, {6}, {0, 0, 2}, 0},
      // The unconstrained solution (-1, 2) is infeasible; x1 = 0 and x2 = the projection.
      {"cota activa", 2, 2, {1, 1, 1, 2}, {1, 3}, {0, 1.4}, std::sqrt(0.2)},
  };
  for (const CasoNNLS& c : casos) {
    SCOPED_TRACE(c.nombre);
    std::vector<double> a = c.a, b = c.b, x(c.n), w(c.n), zz(c.m);
    std::vector<int> index(c.n);
    double rnorm = -1;
    int mode = 0;
    NNLS(a.data(), c.m, c.m, c.n, b.data(), x.data(), rnorm, w.data(), zz.data(), index.data(), mode, 0);
    EXPECT_EQ(mode, 1);
    for (int i = 0; i < c.n; ++i) EXPECT_NEAR(x[i], c.x[i], 1e-6);
    EXPECT_NEAR(rnorm, c.rnorm, 1e-6);
  }
}

TEST(NNLS, RefusesEmptyDimensions) {
  double a = 1, b = 1, x = 7, w = 0, zz = 0, rnorm = 5;
  int index = 0, mode = 0;
  NNLS(&a, 1, 0, 1, &b, &x, rnorm, &w, &zz, &index, mode, 0);
  EXPECT_EQ(mode, 2);
  EXPECT_EQ(x, 7);
  EXPECT_EQ(rnorm, 5);
}

TEST(GIVCQL, RotatesOntoTheFirstAxis) {
  double co, si, sig;
  GIVCQL(3, 4, co, si, sig);
  EXPECT_NEAR(sig, 5, 1e-15);
  EXPECT_NEAR(co * 3 + si * 4, 5, 1e-15);
  EXPECT_NEAR(-si * 3 + co * 4, 0, 1e-15);
  GIVCQL(0, 0, co, si, sig);
  EXPECT_EQ(co, 0);
  EXPECT_EQ(si, 1);
  EXPECT_EQ(sig, 0);
}

TEST(MCDESI, LeastDistanceAndIncompatibility) {
  // z1 >= 1: z = (1, 0), multiplier 1.
  std::vector<double> g = {1, 0}, h = {1}, z(2), w(100), u(1);
  std::vector<int> jw(1);
  double znrm = 0;
  int mode = 0;
  MCDESI(g.data(), 1, 1, 2, h.data(), z.data(), znrm, w.data(), jw.data(), mode, u.data(), 0);
  ASSERT_EQ(mode, 1);
  EXPECT_NEAR(z[0], 1, 1e-7);
  EXPECT_NEAR(z[1], 0, 1e-12);
  EXPECT_NEAR(u[0], 1, 1e-7);
  EXPECT_NEAR(znrm, 1, 1e-7);
  // With -z1 >= 0 as well there is no point.
  std::vector<double> g2 = {1, -1, 0, 0}, h2 = {1, 0}, u2(2);
  std::vector<int> jw2(2);
  MCDESI(g2.data(), 2, 2, 2, h2.data(), z.data(), znrm, w.data(), jw2.data(), mode, u2.data(), 0);
  EXPECT_EQ(mode, 4);
}

// The arrays of MCSUBQ for a subproblem with R = I.
struct Subproblema {
  Subproblema(int m, int me, int n) : M(m), ME(me), N(n), r((n + 1) * (n + 1), 0), a(std::max(1, m) * n, 0),
                                      con(std::max(1, m), 0), cv(n, 0), dl(n, -1e3), du(n, 1e3), d(n, 0),
                                      u(m + 2 * n + 2, -99), w(LongitudMCSUBQ(m, me, n)), jw(m + 2 * n + 2) {
    for (int i = 0; i < n; ++i) r[i + i * (n + 1)] = 1;
  }
  int resuelve() {
    int mode = -1;
    MCSUBQ(M, ME, std::max(1, M), N, N + 1, r.data(), cv.data(), a.data(), con.data(), dl.data(), du.data(),
           d.data(), u.data(), mode, w.data(), jw.data(), 0);
    return mode;
  }
  int M, ME, N;
  std::vector<double> r, a, con, cv, dl, du, d, u, w;
  std::vector<int> jw;
};

TEST(MCSUBQ, InequalityGivesStepAndMultiplier) {
  // B = I, g = (-1, -1), d1 + d2 <= 1  ->  d = (0.5, 0.5), multiplier 0.5.
  Subproblema s(1, 0, 2);
  s.cv = {-1, -1};
  s.a = {-1, -1};
  s.con = {1};
  ASSERT_EQ(s.resuelve(), 0);
  EXPECT_NEAR(s.d[0], 0.5, 1e-6);
  EXPECT_NEAR(s.d[1], 0.5, 1e-6);
  EXPECT_NEAR(s.u[0], 0.5, 1e-6);
  for (int k = 1; k < 5; ++k) EXPECT_NEAR(s.u[k], 0, 1e-9);
}

TEST(MCSUBQ, EqualityWithAnActiveBoundIsSolvedWhole) {
  // g = 0, d1 + d2 = 1, d2 <= 0  ->  d = (1, 0), multipliers 1 (equality) and 1 (upper bound of
  // d2); the minimum-norm step of the equality alone, (0.5, 0.5), would leave the bound.
  Subproblema s(1, 1, 2);
  s.a = {1, 1};
  s.con = {-1};
  s.du = {10, 0};
  ASSERT_EQ(s.resuelve(), 0);
  EXPECT_NEAR(s.d[0], 1, 1e-6);
  EXPECT_NEAR(s.d[1], 0, 1e-6);
  EXPECT_NEAR(s.u[0], 1, 1e-6);   // equality
  EXPECT_NEAR(s.u[1], 0, 1e-6);   // lower bounds
  EXPECT_NEAR(s.u[2], 0, 1e-6);
  EXPECT_NEAR(s.u[3], 0, 1e-6);   // upper bound of d1
  EXPECT_NEAR(s.u[4], 1, 1e-6);   // upper bound of d2
}

TEST(MCSUBQ, EqualityAndInequalityTogether) {
  // min 1/2|d|^2 + (0, -2, 0)'d, d1 + d2 + d3 = 1, d2 <= 0.2 as a constraint (0.2 - d2 >= 0):
  // d2 = 0.2, d1 = d3 = 0.4; stationarity d + g = l (1,1,1) + m (0,-1,0): l = 0.4, m = 2.2.
  Subproblema s(2, 1, 3);
  s.cv = {0, -2, 0};
  s.a = {1, 0, 1, -1, 1, 0};  // by columns, rows: equality, inequality
  s.con = {-1, 0.2};
  ASSERT_EQ(s.resuelve(), 0);
  EXPECT_NEAR(s.d[0], 0.4, 1e-6);
  EXPECT_NEAR(s.d[1], 0.2, 1e-6);
  EXPECT_NEAR(s.d[2], 0.4, 1e-6);
  EXPECT_NEAR(s.u[0], 0.4, 1e-6);
  EXPECT_NEAR(s.u[1], 2.2, 1e-6);
}

TEST(MCSUBQ, FailuresOfTheSetUp) {
  Subproblema s(2, 2, 2);
  s.u.assign(s.u.size(), 7);
  EXPECT_EQ(s.resuelve(), 1);  // ME >= N
  EXPECT_EQ(s.u[0], 7);
  Subproblema t(1, 0, 1);      // d >= 2 with d <= 1
  t.a = {1};
  t.con = {-2};
  t.du = {1};
  EXPECT_EQ(t.resuelve(), 3);
}

TEST(MCSUBQ, UnconstrainedMinimiserInsideEverythingHasZeroMultipliers) {
  Subproblema s(1, 0, 2);
  s.cv = {-0.25, 0.5};  // d = -v = (0.25, -0.5)
  s.a = {1, 0};
  s.con = {1};
  ASSERT_EQ(s.resuelve(), 0);
  EXPECT_NEAR(s.d[0], 0.25, 1e-7);
  EXPECT_NEAR(s.d[1], -0.5, 1e-7);
  for (int k = 0; k < 5; ++k) EXPECT_EQ(s.u[k], 0);
}

// Dense B of the factors L (strict lower triangle of dcl) and D.
std::vector<double> densa(int n, const std::vector<double>& dcl, const std::vector<double>& cd, int nmax) {
  std::vector<double> b(n * n, 0);
  auto l = [&](int i, int k) { return i == k ? 1.0 : (i > k ? dcl[i + k * nmax] : 0.0); };
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j)
      for (int k = 0; k < n; ++k) b[i + j * n] += l(i, k) * cd[k] * l(j, k);
  return b;
}

TEST(BFGSQL, UpdateOfTheIdentityByHand) {
  struct Caso {
    double y1;
    double d1;
  };
  // s = (1, 0), B s = (1, 0): y = (2, 0) gives diag(2, 1); y = (-1, 0) is damped with
  // theta = 0.8/2 = 0.4 to y = (0.2, 0), giving diag(0.2, 1).
  for (Caso c : {Caso{2, 2}, Caso{-1, 0.2}}) {
    std::vector<double> dcl(9, 0), cd = {1, 1, 1}, bdel = {1, 0}, y(2), dla = {c.y1, 0}, dlao = {0, 0},
                        del = {1, 0};
    double dbd = 1;
    BFGSQL(2, 3, 1.0, dbd, 0.2, bdel.data(), y.data(), dla.data(), dlao.data(), del.data(), cd.data(), dcl.data());
    EXPECT_NEAR(cd[0], c.d1, 1e-14);
    EXPECT_NEAR(cd[1], 1, 1e-14);
    EXPECT_NEAR(dcl[1], 0, 1e-14);
    EXPECT_EQ(dbd, 1);
  }
}

TEST(BFGSQL, RandomFactorsMatchTheDenseUpdate) {
  std::mt19937 gen(7);
  std::uniform_real_distribution<double> un(-1, 1);
  for (int caso = 0; caso < 40; ++caso) {
    const int n = 1 + caso % 7, nmax = n + 1;
    std::vector<double> dcl(nmax * nmax, 0), cd(nmax);
    for (int j = 0; j < n; ++j) {
      cd[j] = 0.5 + 2 * std::fabs(un(gen));
      for (int i = j + 1; i < n; ++i) dcl[i + j * nmax] = un(gen);
    }
    std::vector<double> b = densa(n, dcl, cd, nmax);
    std::vector<double> d(n), dla(n), dlao(n, 0), bd(n, 0), y(n);
    for (int i = 0; i < n; ++i) d[i] = un(gen);
    const double alfa = 0.5 + std::fabs(un(gen));
    for (int i = 0; i < n; ++i)
      for (int k = 0; k < n; ++k) bd[i] += b[i + k * n] * d[k];
    double dbd = 0;
    for (int i = 0; i < n; ++i) dbd += d[i] * bd[i];
    // Half the cases need damping: y against s chosen of either sign.
    for (int i = 0; i < n; ++i) dla[i] = (caso % 2 ? 1 : -0.3) * alfa * bd[i] + 0.4 * un(gen);
    // Dense expectation.
    std::vector<double> s(n), bs(n), yy(n);
    double sbs = 0, sy = 0;
    for (int i = 0; i < n; ++i) {
      s[i] = alfa * d[i];
      bs[i] = alfa * bd[i];
      yy[i] = dla[i];
      sbs += s[i] * bs[i];
      sy += s[i] * yy[i];
    }
    if (sy < 0.2 * sbs) {
      const double th = 0.8 * sbs / (sbs - sy);
      for (int i = 0; i < n; ++i) yy[i] = th * yy[i] + (1 - th) * bs[i];
      sy = 0.2 * sbs;
    }
    std::vector<double> esperada(n * n);
    for (int i = 0; i < n; ++i)
      for (int j = 0; j < n; ++j)
        esperada[i + j * n] = b[i + j * n] + yy[i] * yy[j] / sy - bs[i] * bs[j] / sbs;
    std::vector<double> bdel = bd;
    BFGSQL(n, nmax, alfa, dbd, 0.2, bdel.data(), y.data(), dla.data(), dlao.data(), d.data(), cd.data(),
           dcl.data());
    EXPECT_NEAR(dbd, sbs, 1e-12 * sbs);
    std::vector<double> obtenida = densa(n, dcl, cd, nmax);
    for (int k = 0; k < n * n; ++k) EXPECT_NEAR(obtenida[k], esperada[k], 1e-12 * (1 + std::fabs(esperada[k])));
    for (int j = 0; j < n; ++j) EXPECT_GT(cd[j], 0);
  }
}

TEST(BFGSQL, ZeroStepLeavesTheFactors) {
  std::vector<double> dcl(9, 0), cd = {1, 1, 1}, bdel = {0, 0}, y(2), dla = {1, 1}, dlao = {0, 0}, del = {0, 0};
  double dbd = 0;
  BFGSQL(2, 3, 1.0, dbd, 0.2, bdel.data(), y.data(), dla.data(), dlao.data(), del.data(), cd.data(), dcl.data());
  EXPECT_EQ(cd[0], 1);
  EXPECT_EQ(cd[1], 1);
  EXPECT_EQ(dcl[1], 0);
}

TEST(UNDFQL, FactorAndLinearTermAndUnderflow) {
  // D = (4, 9), L21 = 0.5: R = [[2, 1], [0, 3]]; v = R^-T g for g = (2, 4): v1 = 1, v2 = (4-1)/3.
  std::vector<double> dcl = {0, 0.5, 0, 0}, cd = {4, 9}, clf(2), df = {2, 4};
  int ifail = 0;
  UNDFQL(2, 2, cd.data(), 1e-70, ifail, 0, dcl.data(), clf.data(), df.data(), 0);
  EXPECT_EQ(ifail, 0);
  EXPECT_EQ(dcl[0], 2);
  EXPECT_EQ(dcl[2], 1);
  EXPECT_EQ(dcl[3], 3);
  EXPECT_EQ(dcl[1], 0.5);  // L stays
  EXPECT_NEAR(clf[0], 1, 1e-15);
  EXPECT_NEAR(clf[1], 1, 1e-15);
  std::vector<double> cd2 = {1e-140, 1};
  UNDFQL(2, 2, cd2.data(), 1e-70, ifail, 0, dcl.data(), clf.data(), df.data(), 0);
  EXPECT_EQ(ifail, 3);
}

TEST(OPTIM3, ScalesByTheSquareRootsAndUndoes) {
  double f = 100, scf = 0;
  std::vector<double> g = {0.5, 400}, df = {2, 4}, dg = {1, 8, 2, 40}, scg(2), vmu = {3, 5};
  bool fs = false, gs = false;
  OPTIM3(1, 2, 2, 2, f, g.data(), df.data(), dg.data(), vmu.data(), 1.0, scf, scg.data(), fs, gs, 0, 0, 0);
  EXPECT_TRUE(fs);
  EXPECT_TRUE(gs);
  EXPECT_DOUBLE_EQ(scf, 0.1);
  EXPECT_DOUBLE_EQ(scg[0], 1);
  EXPECT_DOUBLE_EQ(scg[1], 0.05);
  EXPECT_DOUBLE_EQ(f, 10);
  EXPECT_DOUBLE_EQ(g[1], 20);
  EXPECT_DOUBLE_EQ(dg[3], 2);
  const std::vector<double> f0 = {f, g[0], g[1], df[0], df[1], dg[0], dg[1], dg[2], dg[3], vmu[0], vmu[1]};
  for (auto [ida, vuelta] : {std::pair{4, 7}, {2, 3}, {5, 6}}) {
    OPTIM3(ida, 2, 2, 2, f, g.data(), df.data(), dg.data(), vmu.data(), 1.0, scf, scg.data(), fs, gs, 0, 0, 0);
    OPTIM3(vuelta, 2, 2, 2, f, g.data(), df.data(), dg.data(), vmu.data(), 1.0, scf, scg.data(), fs, gs, 0, 0, 0);
    const std::vector<double> f1 = {f, g[0], g[1], df[0], df[1], dg[0], dg[1], dg[2], dg[3], vmu[0], vmu[1]};
    for (std::size_t k = 0; k < f0.size(); ++k) EXPECT_NEAR(f1[k], f0[k], 1e-12 * std::fabs(f0[k]));
  }
  // Mode 2 multiplies the multipliers by SCF/SCG(j).
  OPTIM3(2, 2, 2, 2, f, g.data(), df.data(), dg.data(), vmu.data(), 1.0, scf, scg.data(), fs, gs, 0, 0, 0);
  EXPECT_DOUBLE_EQ(vmu[0], 0.3);
  EXPECT_DOUBLE_EQ(vmu[1], 10);
}

TEST(OPTIM3, ExplicitFactorsWhereValidAndUnitFactorForZeroObjective) {
  double f = 0, scf = 0;
  std::vector<double> g = {16, 4}, df = {1}, dg = {1, 1}, scg = {0.5, std::nan("")}, vmu(2);
  bool fs = false, gs = false;
  OPTIM3(1, 1, 2, 2, f, g.data(), df.data(), dg.data(), vmu.data(), -1.0, scf, scg.data(), fs, gs, 0, 0, 0);
  EXPECT_TRUE(fs);
  EXPECT_EQ(scf, 1);          // F = 0: factor 1, never 1/0
  EXPECT_EQ(scg[0], 0.5);     // the explicit factor
  EXPECT_EQ(scg[1], 0.5);     // not finite: computed, 1/sqrt(4)
  EXPECT_EQ(g[0], 8);
  EXPECT_EQ(g[1], 2);
}

TEST(GRLAQL, VanishesAtAKuhnTuckerPointWithBothKindsOfBound) {
  // min (x1-2)^2 + (x2-1)^2 + x3^2, x1 + x2 + x3 = 2, x1 <= 1.2, x3 >= 0 at (1.2, 0.8, 0):
  // grad f = (-1.6, -0.4, 0), multipliers: equality -0.4, lower x3 0.4, upper x1 1.2.
  const std::vector<double> df = {-1.6, -0.4, 0}, dg = {1, 1, 1};
  const std::vector<double> u = {-0.4, 0, 0, 0.4, 1.2, 0, 0};
  std::vector<double> dla(3, 9);
  GRLAQL(3, 1, 1, 1 + 3, df.data(), df.data(), dla.data(), u.data(), dg.data(), 0);
  for (double v : dla) EXPECT_NEAR(v, 0, 1e-15);
}

class Optim3Errores : public ConArchivos {};

TEST_F(Optim3Errores, InvalidModeIsAnUnrecoverableError) {
  double f = 1, scf = 1;
  double g = 1, df = 1, dg = 1, scg = 1, vmu = 1;
  bool fs = false, gs = false;
  OPTIM3(8, 1, 1, 1, f, &g, &df, &dg, &vmu, 1.0, scf, &scg, fs, gs, 0, IFSAL, IFERR);
  EXPECT_EQ(EstadoProceso, 1);
  const std::string err = contenido(".err");
  EXPECT_NE(err.find(" Indice *"), std::string::npos);
  EXPECT_NE(err.find("OPTIM3"), std::string::npos);
}

}  // namespace
}  // namespace korvane::prueba
