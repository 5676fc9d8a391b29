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
#include "solvers/programas_ql.h"
#include "solvers/solvers.h"

namespace korvane::prueba {

// The switch words of DAT_IRO (up to 15 words of 4 characters).
inline void ponInterruptores(const std::vector<std::string>& palabras) {
  int existe = 0;
  ASSERT_EQ(EXISTE("DAT_IRO", existe), 0);
  if (existe) {
    ASSERT_EQ(BORRA("DAT_IRO"), 0);
  }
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
