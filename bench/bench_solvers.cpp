// The SQP solvers against NLopt's SLSQP (its documented C API, as a yardstick): evaluations to
// reach the optimum within 1e-6 on the small programmes, and time per iteration on
// min sum (x_i - i/n)^2, sum x_i = n/4, 0 <= x <= 1.
#include <benchmark/benchmark.h>
#include <nlopt.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "memory/memory.h"
#include "solvers/solvers.h"
#include "../tests/solvers/programas_ql.h"
#include "estado_banco.h"

namespace {

using namespace korvane;
using prueba::Programa;

Programa grande(int n) {
  Programa p;
  p.N = n;
  p.M = 1;
  p.ME = 1;
  p.x0.assign(n, 0.25);
  p.xl.assign(n, 0);
  p.xu.assign(n, 1);
  p.valores = [n](const double* x, double& f, double* g) {
    f = 0;
    double s = 0;
    for (int i = 0; i < n; ++i) {
      f += std::pow(x[i] - (i + 1.0) / n, 2);
      s += x[i];
    }
    g[0] = s - n / 4.0;
  };
  p.gradientes = [n](const double* x, double* df, double* dg, int) {
    for (int i = 0; i < n; ++i) {
      df[i] = 2 * (x[i] - (i + 1.0) / n);
      dg[i] = 1;
    }
  };
  // f*: x_i = clamp(i/n + c) with sum n/4, c found by bisection.
  double lo = -1, hi = 1;
  for (int k = 0; k < 200; ++k) {
    const double c = 0.5 * (lo + hi);
    double s = 0;
    for (int i = 0; i < n; ++i) s += std::clamp((i + 1.0) / n + c, 0.0, 1.0);
    (s > n / 4.0 ? hi : lo) = c;
  }
  for (int i = 0; i < n; ++i) p.fOptima += std::pow(std::clamp((i + 1.0) / n + lo, 0.0, 1.0) - (i + 1.0) / n, 2);
  return p;
}

double violacion(const Programa& p, const double* g) {
  double v = 0;
  for (int j = 0; j < p.M; ++j) v = std::max(v, j < p.ME ? std::fabs(g[j]) : std::max(0.0, -g[j]));
  return v;
}

struct Resultado {
  int evaluaciones = 0;        // value evaluations until f* within 1e-6 (0: never)
  int evaluacionesTotal = 0;
  int iteraciones = 0;
  double segundos = 0;
  double f = 0;
};

// PMSQL2 by reverse communication, as the drivers run it.
Resultado correPMSQL2(const Programa& p, double acc) {
  const int N = p.N, M = p.M, mmax = std::max(1, M);
  prueba::TrabajoQL t(p);
  ArreglosQL& a = t.a;
  a.IFSAL = a.IFEVD = a.IFERR = 0;  // no report
  ComunQL.ACC = acc;
  ComunQL.MAXF = 10;
  ComunQL.MAXI = 500;
  ComunQL.MODE = 2;
  ComunQL.SCBO = 1000;
  NITOPT = 0;
  Resultado r;
  std::vector<double> dgr(static_cast<std::size_t>(mmax) * N);
  auto evalua = [&]() {
    p.valores(a.X, *a.F, a.G);
    ++r.evaluacionesTotal;
    if (r.evaluaciones == 0 && std::fabs(*a.F - p.fOptima) <= 1e-6 * std::max(1.0, std::fabs(p.fOptima)) &&
        violacion(p, a.G) <= 1e-6)
      r.evaluaciones = r.evaluacionesTotal;
  };
  auto gradientes = [&]() {
    p.gradientes(a.X, a.DF, dgr.data(), mmax);
    for (int j = 0; j < M; ++j)
      if (a.ACTI[j])
        for (int i = 0; i < N; ++i) a.DG[j + i * mmax] = dgr[j + i * mmax];
  };
  const auto t0 = std::chrono::steady_clock::now();
  evalua();
  gradientes();
  ComunQL.IFAIL = -5;
  for (int k = 0; k < 100000; ++k) {
    PMSQL2(a);
    const int c = ComunQL.IFAIL;
    if (c == -1) evalua();
    else if (c == -2) gradientes();
    else if (c != 9) break;
  }
  r.segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  r.iteraciones = std::max(1, NITOPT);
  r.f = *a.F;
  return r;
}

struct DatosNlopt {
  const Programa* p;
  Resultado* r;
  std::vector<double> g, dg;
};

double objetivoNlopt(unsigned n, const double* x, double* grad, void* datos) {
  auto* d = static_cast<DatosNlopt*>(datos);
  double f = 0;
  d->p->valores(x, f, d->g.data());
  ++d->r->evaluacionesTotal;
  if (d->r->evaluaciones == 0 &&
      std::fabs(f - d->p->fOptima) <= 1e-6 * std::max(1.0, std::fabs(d->p->fOptima)) &&
      violacion(*d->p, d->g.data()) <= 1e-6)
    d->r->evaluaciones = d->r->evaluacionesTotal;
  if (grad) {
    d->p->gradientes(x, grad, d->dg.data(), std::max(1, d->p->M));
    (void)n;
  }
  return f;
}

// NLopt's constraints are c(x) <= 0 (inequality) and h(x) = 0: c = -g.
double restriccionNlopt(unsigned n, const double* x, double* grad, void* datos) {
  auto* d = static_cast<DatosNlopt*>(datos);
  std::vector<double> g(std::max(1, d->p->M)), df(n), dg(std::max(1, d->p->M) * n);
  double f = 0;
  d->p->valores(x, f, g.data());
  if (grad) {
    d->p->gradientes(x, df.data(), dg.data(), std::max(1, d->p->M));
    const double signo = d->p->ME > 0 ? 1 : -1;
    for (unsigned i = 0; i < n; ++i) grad[i] = signo * dg[i];
  }
  return d->p->ME > 0 ? g[0] : -g[0];
}

Resultado correSLSQP(const Programa& p, double tol) {
  Resultado r;
  DatosNlopt d{&p, &r, std::vector<double>(std::max(1, p.M)), std::vector<double>(std::max(1, p.M) * p.N)};
  nlopt_opt opt = nlopt_create(NLOPT_LD_SLSQP, p.N);
  nlopt_set_min_objective(opt, objetivoNlopt, &d);
  if (p.M > 0) {
    if (p.ME > 0)
      nlopt_add_equality_constraint(opt, restriccionNlopt, &d, 1e-10);
    else
      nlopt_add_inequality_constraint(opt, restriccionNlopt, &d, 1e-10);
  }
  nlopt_set_lower_bounds(opt, p.xl.data());
  nlopt_set_upper_bounds(opt, p.xu.data());
  nlopt_set_ftol_abs(opt, tol);
  nlopt_set_maxeval(opt, 5000);
  std::vector<double> x = p.x0;
  double f = 0;
  const auto t0 = std::chrono::steady_clock::now();
  nlopt_optimize(opt, x.data(), &f);
  r.segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  r.iteraciones = r.evaluacionesTotal;  // at most one iteration per evaluation
  r.f = f;
  nlopt_destroy(opt);
  return r;
}

void preparaAlmacen() {
  static bool hecho = false;
  if (hecho) return;
  banco::exige(INICMD(100'000), "INICMD");
  int p = 0;
  banco::exige(CREA("DAT_IRO", "A", 15, 1, 1, p), "CREA");
  hecho = true;
}

void Evaluaciones(benchmark::State& state, Programa (*programa)()) {
  preparaAlmacen();
  const Programa p = programa();
  Resultado q, s;
  for (auto _ : state) {
    q = correPMSQL2(p, 1e-8);
    s = correSLSQP(p, 1e-10);
  }
  state.counters["PMSQL2_eval_1e-6"] = q.evaluaciones;
  state.counters["SLSQP_eval_1e-6"] = s.evaluaciones;
  state.counters["PMSQL2_eval_total"] = q.evaluacionesTotal;
  state.counters["SLSQP_eval_total"] = s.evaluacionesTotal;
}
BENCHMARK_CAPTURE(Evaluaciones, rosenbrock, [] { return prueba::rosenbrock(); })->Iterations(1);
BENCHMARK_CAPTURE(Evaluaciones, circulo, [] { return prueba::circulo(); })->Iterations(1);
BENCHMARK_CAPTURE(Evaluaciones, tres_variables, [] { return prueba::tresVariables(); })->Iterations(1);

void Grande(benchmark::State& state) {
  preparaAlmacen();
  const int n = static_cast<int>(state.range(0));
  const Programa p = grande(n);
  Resultado q, s;
  for (auto _ : state) {
    q = correPMSQL2(p, 1e-8);
    s = correSLSQP(p, 1e-10);
  }
  state.counters["PMSQL2_ms_por_iter"] = 1e3 * q.segundos / q.iteraciones;
  state.counters["SLSQP_ms_por_eval"] = 1e3 * s.segundos / s.iteraciones;
  state.counters["PMSQL2_iter"] = q.iteraciones;
  state.counters["SLSQP_eval"] = s.evaluacionesTotal;
  state.counters["PMSQL2_eval_1e-6"] = q.evaluaciones;
  state.counters["SLSQP_eval_1e-6"] = s.evaluaciones;
  state.counters["PMSQL2_s"] = q.segundos;
  state.counters["SLSQP_s"] = s.segundos;
}
BENCHMARK(Grande)->Arg(100)->Arg(300)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

// PMRCAD by reverse communication, the bounds handed as constraints (as the drivers do).
Resultado correPMRCAD(const Programa& p, double acc) {
  const int n = p.N, mc = p.M + 2 * n, ia = n + 1, mmax = std::max(1, p.M);
  std::vector<double> x = p.x0, g(n), c(mc), cn(static_cast<std::size_t>(ia) * mc, 0), w(LongitudWPMRCAD(n, mc)),
                      gp(mmax), dgp(static_cast<std::size_t>(mmax) * n);
  std::vector<int> iw(n + 1);
  for (int i = 0; i < n; ++i) {
    cn[i + static_cast<std::size_t>(p.M + i) * ia] = 1;
    cn[i + static_cast<std::size_t>(p.M + n + i) * ia] = -1;
  }
  Resultado r;
  double f = 0;
  auto evalua = [&]() {
    p.valores(x.data(), f, gp.data());
    p.gradientes(x.data(), g.data(), dgp.data(), mmax);
    ++r.evaluacionesTotal;
    if (r.evaluaciones == 0 && std::fabs(f - p.fOptima) <= 1e-6 * std::max(1.0, std::fabs(p.fOptima)) &&
        violacion(p, gp.data()) <= 1e-6)
      r.evaluaciones = r.evaluacionesTotal;
    for (int j = 0; j < p.M; ++j) {
      c[j] = gp[j];
      for (int i = 0; i < n; ++i) cn[i + static_cast<std::size_t>(j) * ia] = dgp[j + static_cast<std::size_t>(i) * mmax];
    }
    for (int i = 0; i < n; ++i) {
      c[p.M + i] = x[i] - p.xl[i];
      c[p.M + n + i] = p.xu[i] - x[i];
    }
  };
  const auto t0 = std::chrono::steady_clock::now();
  evalua();
  int info = -5;
  for (int k = 0; k < 100000; ++k) {
    PMRCAD(n, mc, p.ME, x.data(), f, g.data(), c.data(), cn.data(), ia, 2000, acc, -1, info, w.data(),
           static_cast<int>(w.size()), iw.data(), n + 1);
    if (info != 0) break;
    evalua();
  }
  r.segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  r.iteraciones = std::max(1, EstadoPMRCAD.k);
  r.f = f;
  return r;
}

void EvaluacionesPMRCAD(benchmark::State& state, Programa (*programa)()) {
  const Programa p = programa();
  Resultado q, s;
  for (auto _ : state) {
    q = correPMRCAD(p, 1e-8);
    s = correSLSQP(p, 1e-10);
  }
  state.counters["PMRCAD_eval_1e-6"] = q.evaluaciones;
  state.counters["SLSQP_eval_1e-6"] = s.evaluaciones;
  state.counters["PMRCAD_eval_total"] = q.evaluacionesTotal;
}
BENCHMARK_CAPTURE(EvaluacionesPMRCAD, rosenbrock, [] { return prueba::rosenbrock(); })->Iterations(1);
BENCHMARK_CAPTURE(EvaluacionesPMRCAD, circulo, [] { return prueba::circulo(); })->Iterations(1);
BENCHMARK_CAPTURE(EvaluacionesPMRCAD, tres_variables, [] { return prueba::tresVariables(); })->Iterations(1);

void GrandePMRCAD(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const Programa p = grande(n);
  Resultado q;
  for (auto _ : state) q = correPMRCAD(p, 1e-8);
  state.counters["PMRCAD_ms_por_iter"] = 1e3 * q.segundos / q.iteraciones;
  state.counters["PMRCAD_iter"] = q.iteraciones;
  state.counters["PMRCAD_eval_1e-6"] = q.evaluaciones;
  state.counters["PMRCAD_s"] = q.segundos;
}
BENCHMARK(GrandePMRCAD)->Arg(100)->Arg(300)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

// A separable test problem of n variables and m constraints for the dual: min sum c_j x_j with
// sum_j a_ij / x_j <= 1 (g_i = 1 - sum a_ij/x_j), at x0 = 1; sum_j a_ij is about `escala`.
struct DualPrueba {
  int n, m;
  std::vector<double> vopt, xo, df, g, dg, mul, dlg, xumi, xuma, xami, xama, xo1, xo2, lmm, umm, pf, qf, pg, qg,
      rg, auxp, auxq, w1, w2;
  double f = 0, lg = 0, rf = 0;
  DatosDuales d;
  // `distintas`: the constraints differ (heavy-tailed coefficients, sums spread over [0.4, 1] of
  // the scale), so that a few of them are active at the optimum, as the stresses of a structure.
  DualPrueba(int n_, int m_, double escala = 4, bool distintas = false) : n(n_), m(m_) {
    vopt.assign(n, 0); xo.assign(n, 1); df.assign(n, 0); g.assign(m, 0); dg.assign(static_cast<std::size_t>(m) * n, 0);
    mul.assign(m, 1); dlg.assign(m, 0); xumi.assign(n, 0.01); xuma.assign(n, 100); xami = xumi; xama = xuma;
    for (auto* v : {&xo1, &xo2, &lmm, &umm, &auxp, &auxq, &w1, &w2, &pf, &qf}) v->assign(n, 0);
    pg.assign(static_cast<std::size_t>(n) * m, 0); qg = pg; rg.assign(m, 0);
    unsigned s = 12345;
    auto azar = [&]() { s = s * 1103515245u + 12345u; return ((s >> 8) & 0xFFFF) / 65536.0; };
    for (int j = 0; j < n; ++j) {
      df[j] = 1 + azar();
      f += df[j];
    }
    for (int i = 0; i < m; ++i) {
      double suma = 0;
      for (int j = 0; j < n; ++j) {
        const double r = azar(), a = distintas ? (0.02 + r * r * r * r) / n : (0.5 + azar()) / n;
        dg[i + static_cast<std::size_t>(j) * m] = a;  // d(-a/x)/dx at x0 = 1
        suma += a;
      }
      const double e = distintas ? escala * (0.4 + 0.6 * azar()) / suma : escala;
      g[i] = 1 - suma * e;  // the constraint scaled so that x0 violates it
      for (int j = 0; j < n; ++j) dg[i + static_cast<std::size_t>(j) * m] *= e;
    }
    d.N = n; d.M = m; d.LDG = m; d.NITSUB = 1; d.APRO = "MMA "; d.LIMOV = "SI  "; d.mma = true;
    d.TMM = 0.25; d.STMM = 0.75; d.RLMM = 0.75;
    d.VOPT = vopt.data(); d.F = &f; d.G = g.data(); d.DF = df.data(); d.DG = dg.data(); d.XO = xo.data();
    d.MUL = mul.data(); d.LG = &lg; d.DLG = dlg.data(); d.XUMI = xumi.data(); d.XUMA = xuma.data();
    d.XAMI = xami.data(); d.XAMA = xama.data(); d.XO1 = xo1.data(); d.XO2 = xo2.data(); d.LMM = lmm.data();
    d.UMM = umm.data(); d.PFMM = pf.data(); d.QFMM = qf.data(); d.RFMM = &rf; d.PGMM = pg.data();
    d.QGMM = qg.data(); d.RGMM = rg.data(); d.AUXP = auxp.data(); d.AUXQ = auxq.data(); d.W1MM = w1.data();
    d.W2MM = w2.data();
  }
  void sha() {
    DUASHA(n, m, m, vopt.data(), xo.data(), f, df.data(), g.data(), dg.data(), mul.data(), lg, dlg.data(),
           xumi.data(), xuma.data());
  }
};

void DualSHA(benchmark::State& state) {
  DualPrueba p(10000, 10);
  for (auto _ : state) {
    p.sha();
    benchmark::DoNotOptimize(p.lg);
  }
}
BENCHMARK(DualSHA)->Unit(benchmark::kMicrosecond);

void DualMMA(benchmark::State& state) {
  DualPrueba p(10000, 10);
  ASIMMA(p.d);
  for (auto _ : state) {
    DUAMMA(p.d, false);
    benchmark::DoNotOptimize(p.lg);
  }
}
BENCHMARK(DualMMA)->Unit(benchmark::kMicrosecond);

// The dual of 10,000 variables and 5 constraints: argument 0 PMRCAD with mu >= 0 as its
// constraints, to its own end (ACC 1e-6); 1 the dual's maximiser, mu >= 0 as bounds, until the
// design's approximate constraints hold within 1e-7 (as the dual driver runs it, a tenth of ACC).
void DualMaximizado(benchmark::State& state) {
  const bool maximizador = state.range(0) == 1;
  int info = 0, evaluaciones = 0;
  double lg = 0, viol = 0;
  for (auto _ : state) {
    DualPrueba p(10000, 5);
    const int m = 5, ia = m + 1;
    evaluaciones = 0;
    if (maximizador) {
      p.d.mma = false;  // the hybrid approximation, as p.sha()
      p.d.APRO = "SHA ";
      DualSeparable dual(p.d);
      std::vector<int> todas = {0, 1, 2, 3, 4};
      std::vector<double> mu(m, 1.0), dlg(m);
      double D = 0;
      dual.evalua(mu.data(), todas, true, D, dlg.data());
      info = MaximizaDual(m, mu.data(), dlg.data(), D, 1e-7, 200, dual, [&]() { return ++evaluaciones, true; });
    } else {
      std::vector<double> mu(m, 1.0), g(m), c(m), cn(ia * m, 0), w(LongitudWPMRCAD(m, m));
      std::vector<int> iw(m + 1);
      for (int i = 0; i < m; ++i) cn[i + i * ia] = 1;
      double f = 0;
      auto evalua = [&]() {
        p.mul = mu;
        p.sha();
        ++evaluaciones;
        f = -p.lg;
        for (int i = 0; i < m; ++i) {
          g[i] = -p.dlg[i];
          c[i] = mu[i];
        }
      };
      evalua();
      info = -5;
      for (int k = 0; k < 1000; ++k) {
        PMRCAD(m, m, 0, mu.data(), f, g.data(), c.data(), cn.data(), ia, 200, 1e-6, -1, info, w.data(),
               static_cast<int>(w.size()), iw.data(), m + 1);
        evalua();
        if (info != 0) break;
      }
    }
    lg = p.lg;
    viol = 0;
    for (int i = 0; i < m; ++i) viol = std::max(viol, p.dlg[i]);
  }
  state.counters["info"] = info;
  state.counters[maximizador ? "pasos" : "evaluaciones"] = evaluaciones;
  state.counters["D"] = lg;
  state.counters["max_violacion"] = viol;
}
BENCHMARK(DualMaximizado)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A moving-asymptote subproblem of 1,000 variables and m constraints solved by its dual, from
// mu = 1 as the dual driver does, until the approximate constraints hold within 1e-7 (a tenth of
// ACC 1e-6). The constraints sum to 0.8 .. 2 at x0 = 1, so the box of the first cycle, [0.325,
// 3.7], holds feasible designs. Second argument: 1 the dual's maximiser (mu >= 0 as bounds) on
// heavy-tailed constraints (their sums spread over [0.8, 2]: a few tens hold at the end, as the
// stresses of a structure); 2 the same on constraints alike (all sums 2: a handful hold); 0 PMRCAD
// with mu >= 0 as m constraints on the first kind, for its first step only (on 2,000 multipliers
// one step takes seconds). Counters: the end code, the evaluations (a restricted one counts as one) and their
// time, the Newton steps, the multipliers left above zero, the largest approximate violation and
// the dual's value.
void DualMMAGrande(benchmark::State& state) {
  const int n = 1000, m = static_cast<int>(state.range(0));
  const bool maximizador = state.range(1) >= 1;
  int info = 0, evaluaciones = 0, pasos = 0, activos = 0;
  double viol = 0, evaluacion = 0, D = 0;
  DualPrueba p(n, m, 2, state.range(1) != 2);
  ASIMMA(p.d);
  for (auto _ : state) {
    std::vector<double> mu(m, 1.0), dlg(m);
    evaluaciones = pasos = 0;
    evaluacion = 0;
    if (maximizador) {
      // The evaluations timed on their own through a wrapper.
      struct Cronometrado : ProblemaDual {
        DualSeparable dual;
        double& segundos;
        int& cuenta;
        Cronometrado(const DatosDuales& d, double& s, int& c) : dual(d), segundos(s), cuenta(c) {}
        bool evalua(const double* mu, const std::vector<int>& S, bool todas, double& D, double* g) override {
          const auto t0 = std::chrono::steady_clock::now();
          const bool ok = dual.evalua(mu, S, todas, D, g);
          segundos += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
          ++cuenta;
          return ok;
        }
        bool curvatura(const std::vector<int>& R, std::vector<double>& A, int k) override {
          return dual.curvatura(R, A, k);
        }
      } problema(p.d, evaluacion, evaluaciones);
      std::vector<int> todas(m);
      for (int i = 0; i < m; ++i) todas[i] = i;
      problema.evalua(mu.data(), todas, true, D, dlg.data());
      info = MaximizaDual(m, mu.data(), dlg.data(), D, 1e-7, 100000, problema, [&]() { return ++pasos, true; });
    } else {
      const int ia = m + 1;
      std::vector<double> g(m), c(m), cn(static_cast<std::size_t>(ia) * m, 0.0), w(LongitudWPMRCAD(m, m));
      std::vector<int> iw(m + 1);
      for (int i = 0; i < m; ++i) cn[i + static_cast<std::size_t>(i) * ia] = 1;
      double f = 0;
      auto evalua = [&]() {
        const auto t0 = std::chrono::steady_clock::now();
        p.mul = mu;
        p.d.MUL = p.mul.data();
        DUAMMA(p.d, false);
        evaluacion += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        ++evaluaciones;
        f = -p.lg;
        for (int i = 0; i < m; ++i) {
          g[i] = -p.dlg[i];
          c[i] = mu[i];
        }
      };
      evalua();
      info = -5;
      PMRCAD(m, m, 0, mu.data(), f, g.data(), c.data(), cn.data(), ia, 2, 1e-6, -1, info, w.data(),
             static_cast<int>(w.size()), iw.data(), m + 1);
      ++pasos;
      D = p.lg;
    }
    viol = 0;
    activos = 0;
    for (int i = 0; i < m; ++i) {
      viol = std::max(viol, p.dlg[i]);
      if (mu[i] > 0) ++activos;
    }
  }
  state.counters["info"] = info;
  state.counters["evaluaciones"] = evaluaciones;
  state.counters["ms_evaluaciones"] = 1e3 * evaluacion;
  state.counters["pasos"] = pasos;
  state.counters["activos"] = activos;
  state.counters["max_violacion"] = viol;
  state.counters["D"] = D;
}
BENCHMARK(DualMMAGrande)->Args({200, 1})->Args({2000, 1})->Args({200, 2})->Args({2000, 2})->Unit(benchmark::kMillisecond);
BENCHMARK(DualMMAGrande)->Args({2000, 0})->Iterations(1)->Unit(benchmark::kMillisecond);

// The same subproblem of 1,000 variables and 2,000 constraints solved in the primal by NLopt's
// SLSQP (the yardstick): min F~(x) with G~_i(x) >= 0 in the box, from x0 = 1, until F changes by
// less than 1e-7 or for 120 s at most (code 6: the time ran out). Counters: NLopt's code,
// evaluations, F~ (at the optimum equal to the dual's D), the largest violation.
struct PrimalMMA {
  DualPrueba* p;
  int evaluaciones = 0;
};

double objetivoPrimalMMA(unsigned n, const double* x, double* grad, void* datos) {
  auto* q = static_cast<PrimalMMA*>(datos);
  const DatosDuales& d = q->p->d;
  ++q->evaluaciones;
  double f = *d.RFMM;
  for (unsigned j = 0; j < n; ++j) {
    const double w1 = d.UMM[j] - x[j], w2 = x[j] - d.LMM[j];
    f += d.PFMM[j] / w1 + d.QFMM[j] / w2;
    if (grad) grad[j] = d.PFMM[j] / (w1 * w1) - d.QFMM[j] / (w2 * w2);
  }
  return f;
}

// NLopt's c(x) <= 0: c_i = -G~_i = sum_j (p_ij/(U - x) + q_ij/(x - L)) - r_i.
void restriccionesPrimalMMA(unsigned m, double* c, unsigned n, const double* x, double* grad, void* datos) {
  const DatosDuales& d = static_cast<PrimalMMA*>(datos)->p->d;
  for (unsigned i = 0; i < m; ++i) {
    const double* pp = d.PGMM + static_cast<std::size_t>(i) * n;
    const double* qq = d.QGMM + static_cast<std::size_t>(i) * n;
    double s = -d.RGMM[i];
    for (unsigned j = 0; j < n; ++j) {
      const double w1 = d.UMM[j] - x[j], w2 = x[j] - d.LMM[j];
      s += pp[j] / w1 + qq[j] / w2;
      if (grad) grad[static_cast<std::size_t>(i) * n + j] = pp[j] / (w1 * w1) - qq[j] / (w2 * w2);
    }
    c[i] = s;
  }
}

void PrimalMMAGrandeSLSQP(benchmark::State& state) {
  const int n = 1000, m = static_cast<int>(state.range(0));
  DualPrueba p(n, m, 2, true);
  ASIMMA(p.d);
  int codigo = 0;
  double f = 0, viol = 0;
  PrimalMMA datos{&p};
  for (auto _ : state) {
    std::vector<double> lo(n), hi(n), x(n, 1.0);
    for (int j = 0; j < n; ++j) CajaMMA(p.d, j, lo[j], hi[j]);
    nlopt_opt opt = nlopt_create(NLOPT_LD_SLSQP, n);
    nlopt_set_min_objective(opt, objetivoPrimalMMA, &datos);
    std::vector<double> tol(m, 1e-7);
    nlopt_add_inequality_mconstraint(opt, m, restriccionesPrimalMMA, &datos, tol.data());
    nlopt_set_lower_bounds(opt, lo.data());
    nlopt_set_upper_bounds(opt, hi.data());
    nlopt_set_ftol_abs(opt, 1e-7);
    nlopt_set_maxtime(opt, 120);
    datos.evaluaciones = 0;
    codigo = nlopt_optimize(opt, x.data(), &f);
    nlopt_destroy(opt);
    std::vector<double> c(m);
    restriccionesPrimalMMA(m, c.data(), n, x.data(), nullptr, &datos);
    viol = *std::max_element(c.begin(), c.end());
  }
  state.counters["codigo"] = codigo;
  state.counters["evaluaciones"] = datos.evaluaciones;
  state.counters["F"] = f;
  state.counters["max_violacion"] = viol;
}
BENCHMARK(PrimalMMAGrandeSLSQP)->Arg(200)->Arg(2000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
