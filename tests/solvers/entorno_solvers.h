// What the solver tests share: the listing files of a model, a work store with the print
// switches, plain arrays for PMSQL2 and the loops that drive it as the optimisation drivers do.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "files/entorno.h"
#include "memory/memory.h"
#include "solvers/solvers.h"

namespace korvane::prueba {

// The switch words of DAT_IRO (up to 15 words of 4 characters).
inline void ponInterruptores(const std::vector<std::string>& palabras) {
  int existe = 0;
  EXISTE("DAT_IRO", existe);
  if (existe) BORRA("DAT_IRO");
  int p = 0;
  ASSERT_EQ(CREA("DAT_IRO", "A", 15, 1, 1, p), 0);
  std::vector<std::string> w(15, "    ");
  for (std::size_t k = 0; k < palabras.size() && k < 15; ++k) w[k] = palabras[k];
  ASSERT_EQ(ESCMDA("DAT_IRO", w, 4), 0);
}

class ConAlmacen : public ConArchivos {
 protected:
  void SetUp() override {
    ConArchivos::SetUp();
    ASSERT_EQ(INICMD(palabrasAlmacen()), 0);
    ASSERT_EQ(PONPREF("Korv", "ane "), 0);
    ponInterruptores({});
    NITOPT = 0;
    PonEvaluacionesQL({}, {});
  }
  void TearDown() override {
    PonEvaluacionesQL({}, {});
    ConArchivos::TearDown();
  }
  virtual int palabrasAlmacen() const { return 2'000'000; }
};

// A nonlinear programme: f and g(1..M) at x, and their gradients (dg by rows, leading dimension
// max(1, M)). Constraints hold when g >= 0, the first ME being equalities.
struct Programa {
  int N = 0, M = 0, ME = 0;
  std::vector<double> x0, xl, xu;
  std::function<void(const double* x, double& f, double* g)> valores;
  std::function<void(const double* x, double* df, double* dg, int mmax)> gradientes;
};

// The small programmes of the tests, with what they give by hand.
// Rosenbrock with x1 <= 0.8 as a constraint: (0.8, 0.64), f 0.04, multiplier 0.4 (df/dx1 = -0.4).
inline Programa rosenbrock(double factor = 1) {
  Programa p;
  p.N = 2;
  p.M = 1;
  p.x0 = {-1.2, 1};
  p.xl = {-10, -10};
  p.xu = {10, 10};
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

// The outcome of a run, with every point evaluated in order.
struct Corrida {
  int ifail = 0;
  std::vector<double> x, u;
  double f = 0;
  std::vector<double> g;
  std::vector<std::vector<double>> puntos;
  int nfun = 0, ngra = 0, nql = 0, llamadas = 0;
};

inline void ponOpciones(double acc, int maxf, int maxi, int modo, double scbo) {
  ComunQL.ACC = acc;
  ComunQL.MAXF = maxf;
  ComunQL.MAXI = maxi;
  ComunQL.MODE = modo;
  ComunQL.SCBO = scbo;
  ComunQL.IMRO = 0;
}

// What a test looks at during a reverse-communication run, each after the evaluation PMSQL2
// asked for (or at the end of an iteration).
struct TrasPeticiones {
  std::function<void()> valores, gradientes, iteracion;
};

// PMSQL2 in reverse communication (MODE 2) from the programme's start point, the requests
// answered with the programme's plain gradients, for at most `llamadasMax` calls.
inline void corridaInversa(const Programa& p, TrabajoQL& t, const TrasPeticiones& tras,
                           int llamadasMax = 2000) {
  ponOpciones(1e-6, 10, 100, 2, 1000);
  p.valores(t.a.X, *t.a.F, t.a.G);
  p.gradientes(t.a.X, t.a.DF, t.a.DG, t.a.MMAX);
  ComunQL.IFAIL = -5;
  for (int llamadas = 0; llamadas < llamadasMax; ++llamadas) {
    PMSQL2(t.a);
    const int c = ComunQL.IFAIL;
    if (c == -1) {
      p.valores(t.a.X, *t.a.F, t.a.G);
      if (tras.valores) tras.valores();
    } else if (c == -2) {
      p.gradientes(t.a.X, t.a.DF, t.a.DG, t.a.MMAX);
      if (tras.gradientes) tras.gradientes();
    } else if (c == 9) {
      if (tras.iteracion) tras.iteracion();
    } else {
      break;
    }
  }
}

// A run of PMSQL2 on the programme: in reverse communication (MODE 2) the loop of the drivers,
// in direct mode (MODE 3) through the registered evaluations.
inline Corrida resuelve(const Programa& p, bool inverso, double acc = 1e-6, int maxf = 10,
                        int maxi = 100, double scbo = 1000, int llamadasMax = 10000) {
  TrabajoQL t(p);
  ArreglosQL& a = t.a;
  Corrida r;
  ponOpciones(acc, maxf, maxi, inverso ? 2 : 3, scbo);
  const int mmax = a.MMAX;
  auto valores = [&](double& f, double* g, double* x) {
    r.puntos.emplace_back(x, x + p.N);
    p.valores(x, f, g);
  };
  auto gradientes = [&](double* df, double* dg, double* x) {
    std::vector<double> dgt(static_cast<std::size_t>(mmax) * p.N, 0);
    p.gradientes(x, df, dgt.data(), mmax);
    for (int j = 0; j < p.M; ++j)
      if (a.ACTI[j])
        for (int i = 0; i < p.N; ++i) dg[j + static_cast<long>(i) * mmax] = dgt[j + i * mmax];
  };
  NITOPT = 0;
  if (inverso) {
    valores(*a.F, a.G, a.X);
    std::fill(a.ACTI, a.ACTI + mmax, 1);
    gradientes(a.DF, a.DG, a.X);
    ComunQL.IFAIL = -5;
    for (;;) {
      PMSQL2(a);
      ++r.llamadas;
      const int c = ComunQL.IFAIL;
      if (c == -1) {
        valores(*a.F, a.G, a.X);
      } else if (c == -2) {
        gradientes(a.DF, a.DG, a.X);
      } else if (c != 9) {
        break;
      }
      if (r.llamadas >= llamadasMax) break;
    }
  } else {
    PonEvaluacionesQL(
        [&](int, int, int, int, double& f, double* g, double* x) { valores(f, g, x); },
        [&](int, int, int, int, double&, double*, double* df, double* dg, double* x,
            const std::int32_t*) { gradientes(df, dg, x); });
    ComunQL.IFAIL = -5;
    PMSQL2(a);
    r.llamadas = 1;
    PonEvaluacionesQL({}, {});
  }
  r.ifail = ComunQL.IFAIL;
  r.x.assign(a.X, a.X + p.N);
  r.u.assign(a.U, a.U + p.M + 2 * p.N);
  r.f = *a.F;
  r.g.assign(a.G, a.G + p.M);
  r.nfun = ComunQL.NFUN;
  r.ngra = ComunQL.NGRA;
  r.nql = ComunQL.NQL;
  return r;
}

}  // namespace korvane::prueba
