// The small nonlinear programmes of the solver tests and benchmarks, with what they give by hand,
// and the arrays of PMSQL2 for one of them, sized as the optimisation drivers size them.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "files/files.h"
#include "solvers/solvers.h"

namespace korvane::prueba {

// A nonlinear programme: f and g(1..M) at x, and their gradients (dg by rows, leading dimension
// max(1, M)). Constraints hold when g >= 0, the first ME being equalities.
struct Programa {
  int N = 0, M = 0, ME = 0;
  std::vector<double> x0, xl, xu;
  double fOptima = 0;  // the optimum's objective, by hand
  std::function<void(const double* x, double& f, double* g)> valores;
  std::function<void(const double* x, double* df, double* dg, int mmax)> gradientes;
};

// The small programmes, with what they give by hand.
// Rosenbrock with x1 <= 0.8 as a constraint: (0.8, 0.64), f 0.04, multiplier 0.4 (df/dx1 = -0.4).
inline Programa rosenbrock(double factor = 1) {
  Programa p;
  p.N = 2;
  p.M = 1;
  p.x0 = {-1.2, 1};
  p.xl = {-10, -10};
  p.xu = {10, 10};
  p.fOptima = 0.04 * factor;
  p.valores = [factor](const double* x, double& f, double* g) {
    f = factor * (100 * std::pow(x[1] - x[0] * x[0], 2) + std::pow(1 - x[0], 2));
    g[0] = 0.8 - x[0];
  };
  p.gradientes = [factor](const double* x, double* df, double* dg, int) {
    df[0] = factor * (-400 * x[0] * (x[1] - x[0] * x[0]) - 2 * (1 - x[0]));
    df[1] = factor * 200 * (x[1] - x[0] * x[0]);
    dg[0] = -1;
    dg[1] = 0;
  };
  return p;
}

// min x1 + x2 inside the circle of radius sqrt 2: (-1, -1), f -2, multiplier 0.5.
inline Programa circulo(double factor = 1) {
  Programa p;
  p.N = 2;
  p.M = 1;
  p.x0 = {0.5, 0.5};
  p.xl = {-10, -10};
  p.xu = {10, 10};
  p.fOptima = -2 * factor;
  p.valores = [factor](const double* x, double& f, double* g) {
    f = factor * (x[0] + x[1]);
    g[0] = 2 - x[0] * x[0] - x[1] * x[1];
  };
  p.gradientes = [factor](const double* x, double* df, double* dg, int) {
    df[0] = factor;
    df[1] = factor;
    dg[0] = -2 * x[0];
    dg[1] = -2 * x[1];
  };
  return p;
}

// min (x1-2)^2 + (x2-1)^2 + x3^2, x1 + x2 + x3 = 2, x1 <= 1.2, x3 >= 0 (bounds): (1.2, 0.8, 0),
// f 0.68; grad f = (-1.6, -0.4, 0) = l (1,1,1) + u3 e3 - v1 e1: l = -0.4, v1 = 1.2, u3 = 0.4.
inline Programa tresVariables(double factor = 1) {
  Programa p;
  p.N = 3;
  p.M = 1;
  p.ME = 1;
  p.x0 = {0.5, 0.5, 1};
  p.xl = {-10, -10, 0};
  p.xu = {1.2, 10, 10};
  p.fOptima = 0.68 * factor;
  p.valores = [factor](const double* x, double& f, double* g) {
    f = factor * (std::pow(x[0] - 2, 2) + std::pow(x[1] - 1, 2) + x[2] * x[2]);
    g[0] = x[0] + x[1] + x[2] - 2;
  };
  p.gradientes = [factor](const double* x, double* df, double* dg, int) {
    df[0] = factor * 2 * (x[0] - 2);
    df[1] = factor * 2 * (x[1] - 1);
    df[2] = factor * 2 * x[2];
    dg[0] = dg[1] = dg[2] = 1;
  };
  return p;
}

// The arrays of PMSQL2 for a programme, sized as the drivers size them.
struct TrabajoQL {
  explicit TrabajoQL(const Programa& p) {
    const int N = p.N, M = p.M, mmax = std::max(1, M), nmax = N + 1;
    a.M = M;
    a.ME = p.ME;
    a.MMAX = mmax;
    a.N = N;
    a.NMAX = nmax;
    x = p.x0;
    f.assign(1, 0);
    g.assign(mmax, 0);
    df.assign(nmax, 0);
    dg.assign(static_cast<std::size_t>(mmax) * nmax, 0);
    u.assign(M + 2 * N + 2, 0);
    xl = p.xl;
    xu = p.xu;
    dcl.assign(static_cast<std::size_t>(nmax) * nmax, 0);
    cd.assign(nmax, 0);
    vmu.assign(M + 2 * N, 0);
    del.assign(nmax, 0);
    dla.assign(N, 0);
    clf.assign(nmax, 0);
    bdel.assign(N, 0);
    eta.assign(N, 0);
    xold.assign(N, 0);
    dlao.assign(N, 0);
    v.assign(nmax, 0);
    wop.assign(nmax, 0);
    vmuo.assign(M + 2 * N, 0);
    dphi.assign(M + 3 * N, 0);
    pen.assign(M + 2 * N, 0);
    scg.assign(mmax, 0);
    wa.assign(LongitudWAQL(M, p.ME, N), 0);
    kwa.assign(LongitudKWAQL(M, p.ME, N), 0);
    acti.assign(mmax + 5, 1);
    inde.assign(mmax, 0);
    escalares.assign(7, 0);
    enteros.assign(3, 0);
    a.X = x.data();
    a.F = f.data();
    a.G = g.data();
    a.DF = df.data();
    a.DG = dg.data();
    a.U = u.data();
    a.XL = xl.data();
    a.XU = xu.data();
    a.DCL = dcl.data();
    a.CD = cd.data();
    a.VMU = vmu.data();
    a.DEL = del.data();
    a.DLA = dla.data();
    a.CLF = clf.data();
    a.BDEL = bdel.data();
    a.ETA = eta.data();
    a.XOLD = xold.data();
    a.DLAO = dlao.data();
    a.V = v.data();
    a.WOP = wop.data();
    a.VMUO = vmuo.data();
    a.DPHI = dphi.data();
    a.PEN = pen.data();
    a.SCG = scg.data();
    a.WA = wa.data();
    a.LWA = static_cast<int>(wa.size());
    a.KWA = kwa.data();
    a.LKWA = static_cast<int>(kwa.size());
    a.ILIN = &enteros[0];
    a.IFLI = &enteros[1];
    a.NOPT = &enteros[2];
    a.PHI = &escalares[0];
    a.DFDE = &escalares[1];
    a.DBD = &escalares[2];
    a.ALFM = &escalares[3];
    a.ALF0 = &escalares[4];
    a.SCF = &escalares[5];
    a.PROD = &escalares[6];
    a.ACTI = acti.data();
    a.LACTIV = static_cast<int>(acti.size());
    a.INDE = inde.data();
    a.IFSAL = IFSAL;
    a.IFEVD = IFEVD;
    a.IFERR = IFERR;
  }
  ArreglosQL a;
  std::vector<double> x, f, g, df, dg, u, xl, xu, dcl, cd, vmu, del, dla, clf, bdel, eta, xold,
      dlao, v, wop, vmuo, dphi, pen, scg, wa, escalares;
  std::vector<int> kwa, enteros;
  std::vector<std::int32_t> acti, inde;
};

}  // namespace korvane::prueba
