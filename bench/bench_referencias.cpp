// The classic truss-sizing problems from their usual starting designs, designed by every method
// of the design steps and, as a yardstick, by NLopt's SLSQP on a model of the same problem written
// here (a direct-stiffness truss with direct sensitivities): the final weight against the optimum
// published for it, the worst constraint, the structural analyses and the cycles used. The table
// is printed at the end; every line should be within 0.1 % of the published weight and feasible
// within ACC (1e-4).
//
// Problems (lb, in; E 1e7 psi, 0.1 lb/in3): the ten-bar cantilever truss (stresses 25 ksi,
// displacements 2 in) under 100 kip at nodes 2 and 4 (case I, 5060.8 lb, with a neighbouring local
// optimum of 5076.7 lb with bar 6 at its bound) and under
// 150 kip down at nodes 2 and 4 with 50 kip up at nodes 1 and 3 (case II, 4676.9 lb), both from
// areas of 10 in2; the 25-bar transmission tower (two load cases, displacements 0.35 in, group
// compression limits) from 2 in2, 545.2 lb; the 72-bar space tower (two load cases, top
// displacements 0.25 in) from 1 in2, 379.6 lb.
//
// Where a line is not within 0.1 %, as last measured (every line feasible within ACC): on case I
// the hybrid sequences (DIAP and DUAP with SHA) settle on the neighbouring Kuhn-Tucker point,
// 5076.7 lb with bar 6 at its bound (0.31 %), and the dual of the asymptotes approaches it too,
// ending 0.07 % above it (0.38 % above the optimum) when its objective moves by less than ERRFUN
// (1e-4, 0.3 lb a cycle); the linear approximation needs its move limits, and with them shrinking
// by 0.9 a cycle from a half its limits close on case I 0.5 % above the optimum, where a cycle
// whose step they hold is no convergence: the run stops at its 60 cycles and says so (exit status
// 7); within 0.03 % on the other three problems, in 51-57 cycles. With analytic derivatives SHA
// and MMA take at most 15 cycles (5-15) on every problem.
#include <benchmark/benchmark.h>
#include <nlopt.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "checks/checks.h"
#include "memory/memory.h"
#include "optdata/optdata.h"
#include "optimisation/optimisation.h"
#include "platform/rt/globals.h"

#include "carga_diseno.h"
#include "problemas_clasicos.h"

namespace {

using namespace korvane;

using Problema = banco::ProblemaClasico;
const auto& kProblemas = banco::problemasClasicos();

struct Metodo {
  const char *meto, *algo, *apro, *der;
  const char* opciones;  // lines of the block of the approximate optimisation
};
// The convex approximations need no move limits (their curvature holds the moves); the linear one
// needs them shrinking.
const Metodo kMetodos[] = {
    {"DIEX", "PMSQ", "SHA", "ANA", ""},
    {"DIEX", "PMSQ", "SHA", "DFF", ""},
    {"DIEX", "PMRC", "SHA", "ANA", ""},
    {"DIEX", "PMRC", "SHA", "DFF", ""},
    {"DIAP", "PMSQ", "SHA", "ANA", " LIMOV = NO\n"},
    {"DIAP", "PMSQ", "MMA", "ANA", " LIMOV = NO\n"},
    {"DIAP", "PMSQ", "SLA", "ANA", " INCVAR = 0.5\n INCint = 0.5\n FACLV = 0.9\n MAXISU = 60\n"},
    {"DUAP", "PMRC", "SHA", "ANA", " LIMOV = NO\n"},
    {"DUAP", "PMRC", "MMA", "ANA", " LIMOV = NO\n"},
};

std::string sustituye(std::string t, const std::string& a, const std::string& b) {
  const auto p = t.find(a);
  if (p == std::string::npos) std::abort();
  return t.replace(p, a.size(), b);
}

std::string modelo(const Problema& p, const Metodo& m) {
  std::string t = banco::leeArchivo(p.archivo);
  t = sustituye(t, " METODO = DIEX", std::string(" METODO = ") + m.meto);
  t = sustituye(t, " ALGO = PMSQ", std::string(" ALGO = ") + m.algo);
  for (const char* clave : {" TIPDFO = ", " TIPDRE = "}) {
    const auto i = t.find(clave);
    if (i == std::string::npos) std::abort();
    t.replace(i, t.find('\n', i) - i, std::string(clave) + m.der);
  }
  return sustituye(t, ">COORDENADAS",
                   std::string(".>CONTROL DE LA OPTIMIZACION.\n APRO = ") + m.apro + "\n" + m.opciones +
                       ".*.>.EOF.\n>COORDENADAS");
}

struct Fila {
  double peso = 0, peor = 0;
  long long analisis = 0;
  int ciclos = 0;
};
std::map<std::string, Fila>& tabla() {
  static std::map<std::string, Fila> t;
  return t;
}

void BM_Diseno(benchmark::State& s) {
  const Problema& p = kProblemas[s.range(0)];
  const Metodo& m = kMetodos[s.range(1)];
  Fila f;
  for (auto _ : s) {
    int estado = 0;
    f.analisis = banco::disenoAutomatico(s, "referencias", modelo(p, m), estado, f.peso);
    f.ciclos = std::string(m.meto) == "DIEX" ? 0 : NITSUB;
    // The run ends evaluating every constraint of its final design.
    int n1 = 0, n2 = 0, n3 = 0, palabras = 0, q = 0;
    std::string tipo;
    f.peor = 0;
    if (TAMANO("REST", n1, n2, n3, tipo, palabras) == 0 && BUSCA("REST", q) == 0)
      for (int k = 0; k < n1; ++k) f.peor = std::min(f.peor, dobleMD(q + k));
    if (estado != 0 || EstadoProceso != 0) f.peso = std::nan("");
    EstadoProceso = 0;
  }
  s.counters["peso"] = f.peso;
  s.counters["error_pct"] = 100 * (f.peso - p.optimo) / p.optimo;
  s.counters["peor"] = f.peor;
  s.counters["analisis"] = static_cast<double>(f.analisis);
  s.counters["ciclos"] = f.ciclos;
  tabla()[std::string(p.nombre) + " " + m.meto + " " + m.algo + " " + (std::string(m.meto) == "DIEX" ? m.der : m.apro)] = f;
}

void argumentos(benchmark::internal::Benchmark* b) {
  for (int i = 0; i < static_cast<int>(std::size(kProblemas)); ++i)
    for (int j = 0; j < static_cast<int>(std::size(kMetodos)); ++j) b->Args({i, j});
}
BENCHMARK(BM_Diseno)->Apply(argumentos)->Unit(benchmark::kMillisecond)->Iterations(1);

// ---- The yardstick: a truss of our own and SLSQP -------------------------------------------

struct Celosia {
  int dim = 2;
  std::vector<std::array<double, 3>> nudos;
  std::vector<std::array<int, 3>> barras;  // node 1, node 2, group (from 0)
  std::vector<int> fijos;                  // restrained degrees of freedom
  std::vector<std::vector<std::pair<int, double>>> cargas;  // per load case: (dof, force)
  std::vector<double> traccion, compresion;                 // per group
  std::vector<std::pair<int, double>> desplazamientos;      // (dof, limit)
  double E = 1e7, rho = 0.1, amin = 0.1, amax = 100, a0 = 10;
  int grupos = 0;
};

// The published data of each problem (the same as the fixtures').
Celosia celosia10(bool caso2) {
  Celosia c;
  c.nudos = {{720, 360, 0}, {720, 0, 0}, {360, 360, 0}, {360, 0, 0}, {0, 360, 0}, {0, 0, 0}};
  const int b[10][2] = {{3, 5}, {1, 3}, {4, 6}, {2, 4}, {3, 4}, {1, 2}, {4, 5}, {3, 6}, {2, 3}, {1, 4}};
  for (int i = 0; i < 10; ++i) c.barras.push_back({b[i][0] - 1, b[i][1] - 1, i});
  c.grupos = 10;
  c.fijos = {8, 9, 10, 11};
  if (caso2)
    c.cargas = {{{3, -150000}, {7, -150000}, {1, 50000}, {5, 50000}}};
  else
    c.cargas = {{{3, -100000}, {7, -100000}}};
  c.traccion.assign(10, 25000);
  c.compresion.assign(10, 25000);
  for (int n = 0; n < 4; ++n)
    for (int d = 0; d < 2; ++d) c.desplazamientos.push_back({2 * n + d, 2.0});
  return c;
}

Celosia torre25() {
  Celosia c;
  c.dim = 3;
  c.nudos = {{-37.5, 0, 200},   {37.5, 0, 200},    {-37.5, 37.5, 100}, {37.5, 37.5, 100}, {37.5, -37.5, 100},
             {-37.5, -37.5, 100}, {-100, 100, 0},   {100, 100, 0},      {100, -100, 0},    {-100, -100, 0}};
  const std::vector<std::vector<std::pair<int, int>>> g = {
      {{1, 2}}, {{1, 4}, {2, 3}, {1, 5}, {2, 6}}, {{2, 4}, {2, 5}, {1, 3}, {1, 6}}, {{3, 6}, {4, 5}},
      {{3, 4}, {5, 6}}, {{3, 10}, {6, 7}, {4, 9}, {5, 8}}, {{3, 8}, {4, 7}, {6, 9}, {5, 10}},
      {{3, 7}, {4, 8}, {5, 9}, {6, 10}}};
  for (int k = 0; k < 8; ++k)
    for (auto [a, b] : g[static_cast<std::size_t>(k)]) c.barras.push_back({a - 1, b - 1, k});
  c.grupos = 8;
  for (int n = 6; n < 10; ++n)
    for (int d = 0; d < 3; ++d) c.fijos.push_back(3 * n + d);
  c.cargas = {{{0, 1000}, {1, 10000}, {2, -5000}, {4, 10000}, {5, -5000}, {6, 500}, {15, 500}},
              {{1, 20000}, {2, -5000}, {4, -20000}, {5, -5000}}};
  c.traccion.assign(8, 40000);
  c.compresion = {35092, 11590, 17305, 35092, 35092, 6759, 6959, 11082};
  for (int n = 0; n < 6; ++n)
    for (int d = 0; d < 3; ++d) c.desplazamientos.push_back({3 * n + d, 0.35});
  c.amin = 0.01;
  c.amax = 40;
  c.a0 = 2;
  return c;
}

Celosia torre72() {
  Celosia c;
  c.dim = 3;
  const double planta[4][2] = {{0, 0}, {120, 0}, {120, 120}, {0, 120}};
  for (int piso = 0; piso < 5; ++piso)
    for (auto& xy : planta) c.nudos.push_back({xy[0], xy[1], 240.0 - 60 * piso});
  for (int piso = 0; piso < 4; ++piso) {
    const int s = 4 * piso, b = s + 4, g = 4 * piso;
    for (int i = 0; i < 4; ++i) c.barras.push_back({s + i, b + i, g});
    for (int i = 0; i < 4; ++i) {
      const int j = (i + 1) % 4;
      c.barras.push_back({s + i, b + j, g + 1});
      c.barras.push_back({s + j, b + i, g + 1});
    }
    for (int i = 0; i < 4; ++i) c.barras.push_back({s + i, s + (i + 1) % 4, g + 2});
    c.barras.push_back({s, s + 2, g + 3});
    c.barras.push_back({s + 1, s + 3, g + 3});
  }
  c.grupos = 16;
  for (int n = 16; n < 20; ++n)
    for (int d = 0; d < 3; ++d) c.fijos.push_back(3 * n + d);
  c.cargas = {{{0, 5000}, {1, 5000}, {2, -5000}}, {{2, -5000}, {5, -5000}, {8, -5000}, {11, -5000}}};
  c.traccion.assign(16, 25000);
  c.compresion.assign(16, 25000);
  for (int n = 0; n < 4; ++n)
    for (int d = 0; d < 2; ++d) c.desplazamientos.push_back({3 * n + d, 0.25});
  c.amax = 10;
  c.a0 = 1;
  return c;
}

// The analysis of a design and the sensitivities of its responses by the direct method: per load
// case, u = K^-1 f and du/dA_g = -K^-1 (dK/dA_g) u on the free degrees of freedom (dense Cholesky).
struct Modelo {
  const Celosia& c;
  int ngl = 0;
  std::vector<int> libre;  // dof -> free index, -1 restrained
  int nl = 0;
  long long analisis = 0;
  explicit Modelo(const Celosia& cel) : c(cel) {
    ngl = c.dim * static_cast<int>(c.nudos.size());
    libre.assign(static_cast<std::size_t>(ngl), 0);
    for (int f : c.fijos) libre[static_cast<std::size_t>(f)] = -1;
    for (int& l : libre)
      if (l == 0) l = nl++;
  }
  double longitud(const std::array<int, 3>& b, double* cosenos) const {
    double l2 = 0;
    for (int d = 0; d < c.dim; ++d) {
      cosenos[d] = c.nudos[static_cast<std::size_t>(b[1])][static_cast<std::size_t>(d)] -
                   c.nudos[static_cast<std::size_t>(b[0])][static_cast<std::size_t>(d)];
      l2 += cosenos[d] * cosenos[d];
    }
    const double l = std::sqrt(l2);
    for (int d = 0; d < c.dim; ++d) cosenos[d] /= l;
    return l;
  }
  // Responses r = (stress ratios of every bar in tension and compression, displacement ratios
  // both signs) per load case, each constraint r <= 1; their derivatives if asked.
  void responde(const double* A, std::vector<double>& r, std::vector<double>* dr) {
    ++analisis;
    const int ng = c.grupos;
    std::vector<double> K(static_cast<std::size_t>(nl) * nl, 0.0);
    std::vector<std::array<double, 3>> cs(c.barras.size());
    std::vector<double> L(c.barras.size());
    auto gdl = [&](int nudo, int d) { return libre[static_cast<std::size_t>(c.dim * nudo + d)]; };
    for (std::size_t e = 0; e < c.barras.size(); ++e) {
      const auto& b = c.barras[e];
      L[e] = longitud(b, cs[e].data());
      const double k = c.E * A[b[2]] / L[e];
      for (int i = 0; i < 2; ++i)
        for (int di = 0; di < c.dim; ++di)
          for (int j = 0; j < 2; ++j)
            for (int dj = 0; dj < c.dim; ++dj) {
              const int p = gdl(b[static_cast<std::size_t>(i)], di), q = gdl(b[static_cast<std::size_t>(j)], dj);
              if (p < 0 || q < 0) continue;
              K[static_cast<std::size_t>(p) * nl + q] += (i == j ? 1 : -1) * k * cs[e][static_cast<std::size_t>(di)] * cs[e][static_cast<std::size_t>(dj)];
            }
    }
    // Cholesky in place (lower).
    for (int j = 0; j < nl; ++j) {
      double d = K[static_cast<std::size_t>(j) * nl + j];
      for (int p = 0; p < j; ++p) d -= K[static_cast<std::size_t>(j) * nl + p] * K[static_cast<std::size_t>(j) * nl + p];
      d = std::sqrt(d);
      K[static_cast<std::size_t>(j) * nl + j] = d;
      for (int i = j + 1; i < nl; ++i) {
        double s = K[static_cast<std::size_t>(i) * nl + j];
        for (int p = 0; p < j; ++p) s -= K[static_cast<std::size_t>(i) * nl + p] * K[static_cast<std::size_t>(j) * nl + p];
        K[static_cast<std::size_t>(i) * nl + j] = s / d;
      }
    }
    auto resuelve = [&](std::vector<double>& x) {
      for (int i = 0; i < nl; ++i) {
        double s = x[static_cast<std::size_t>(i)];
        for (int p = 0; p < i; ++p) s -= K[static_cast<std::size_t>(i) * nl + p] * x[static_cast<std::size_t>(p)];
        x[static_cast<std::size_t>(i)] = s / K[static_cast<std::size_t>(i) * nl + i];
      }
      for (int i = nl - 1; i >= 0; --i) {
        double s = x[static_cast<std::size_t>(i)];
        for (int p = i + 1; p < nl; ++p) s -= K[static_cast<std::size_t>(p) * nl + i] * x[static_cast<std::size_t>(p)];
        x[static_cast<std::size_t>(i)] = s / K[static_cast<std::size_t>(i) * nl + i];
      }
    };
    r.clear();
    if (dr) dr->clear();
    for (const auto& carga : c.cargas) {
      std::vector<double> u(static_cast<std::size_t>(nl), 0.0);
      for (auto [g, f] : carga)
        if (libre[static_cast<std::size_t>(g)] >= 0) u[static_cast<std::size_t>(libre[static_cast<std::size_t>(g)])] += f;
      resuelve(u);
      auto desp = [&](const std::vector<double>& v, int nudo, int d) {
        const int p = gdl(nudo, d);
        return p < 0 ? 0.0 : v[static_cast<std::size_t>(p)];
      };
      // du/dA_g for every group.
      std::vector<std::vector<double>> du(static_cast<std::size_t>(ng));
      if (dr)
        for (int g = 0; g < ng; ++g) {
          std::vector<double> v(static_cast<std::size_t>(nl), 0.0);
          for (std::size_t e = 0; e < c.barras.size(); ++e) {
            const auto& b = c.barras[e];
            if (b[2] != g) continue;
            double alarg = 0;
            for (int d = 0; d < c.dim; ++d) alarg += cs[e][static_cast<std::size_t>(d)] * (desp(u, b[1], d) - desp(u, b[0], d));
            const double k = c.E / L[e] * alarg;  // dK/dA u, bar's share
            for (int d = 0; d < c.dim; ++d) {
              const int p0 = gdl(b[0], d), p1 = gdl(b[1], d);
              if (p0 >= 0) v[static_cast<std::size_t>(p0)] += k * cs[e][static_cast<std::size_t>(d)];
              if (p1 >= 0) v[static_cast<std::size_t>(p1)] -= k * cs[e][static_cast<std::size_t>(d)];
            }
          }
          resuelve(v);
          du[static_cast<std::size_t>(g)] = std::move(v);
        }
      for (std::size_t e = 0; e < c.barras.size(); ++e) {
        const auto& b = c.barras[e];
        auto tension = [&](const std::vector<double>& v) {
          double alarg = 0;
          for (int d = 0; d < c.dim; ++d) alarg += cs[e][static_cast<std::size_t>(d)] * (desp(v, b[1], d) - desp(v, b[0], d));
          return c.E * alarg / L[e];
        };
        const double s = tension(u);
        r.push_back(s / c.traccion[static_cast<std::size_t>(b[2])]);
        r.push_back(-s / c.compresion[static_cast<std::size_t>(b[2])]);
        if (dr)
          for (double signo : {1.0, -1.0})
            for (int g = 0; g < ng; ++g)
              dr->push_back(signo * tension(du[static_cast<std::size_t>(g)]) /
                            (signo > 0 ? c.traccion : c.compresion)[static_cast<std::size_t>(b[2])]);
      }
      for (auto [dof, lim] : c.desplazamientos) {
        const int p = libre[static_cast<std::size_t>(dof)];
        const double v = p < 0 ? 0.0 : u[static_cast<std::size_t>(p)];
        r.push_back(v / lim);
        r.push_back(-v / lim);
        if (dr)
          for (double signo : {1.0, -1.0})
            for (int g = 0; g < ng; ++g)
              dr->push_back(p < 0 ? 0.0 : signo * du[static_cast<std::size_t>(g)][static_cast<std::size_t>(p)] / lim);
      }
    }
  }
  double peso(const double* A, double* dA) const {
    double w = 0;
    for (int g = 0; g < c.grupos; ++g) dA[g] = 0;
    for (const auto& b : c.barras) {
      double cs[3];
      const double l = longitud(b, cs);
      w += c.rho * l * A[b[2]];
      dA[b[2]] += c.rho * l;
    }
    return w;
  }
};

struct DatosSLSQP {
  Modelo* m = nullptr;
  std::vector<double> x, r, dr;
  bool vigente = false;
  void analiza(const double* A) {
    if (vigente && std::equal(x.begin(), x.end(), A)) return;
    x.assign(A, A + m->c.grupos);
    m->responde(A, r, &dr);
    vigente = true;
  }
};

double objetivo(unsigned n, const double* A, double* g, void* d) {
  std::vector<double> dA(n);
  const double w = static_cast<DatosSLSQP*>(d)->m->peso(A, dA.data());
  if (g) std::copy(dA.begin(), dA.end(), g);
  return w;
}
void restricciones(unsigned m, double* res, unsigned n, const double* A, double* g, void* d) {
  auto* s = static_cast<DatosSLSQP*>(d);
  s->analiza(A);
  for (unsigned i = 0; i < m; ++i) {
    res[i] = s->r[i] - 1;
    if (g)
      for (unsigned k = 0; k < n; ++k) g[i * n + k] = s->dr[i * n + k];
  }
}

// The neighbouring Kuhn-Tucker point of case I where the hybrid and asymptote sequences settle
// (5076.7 lb, bars 2, 5, 6 and 10 at their bound 0.1 in2), as the program lists it.
const std::vector<double> kVecinoCasoI = {30.7352, 0.1, 23.9387, 14.7363, 0.1, 0.1, 8.54065, 20.9496, 20.8325, 0.1};

// Argument 0 to 3 the problems from their usual starts; 4 case I from its neighbouring point,
// which SLSQP leaves only if it is not a local optimum.
void BM_SLSQP(benchmark::State& s) {
  const bool vecino = s.range(0) == 4;
  const Problema& p = kProblemas[vecino ? 0 : s.range(0)];
  const Celosia c = s.range(0) == 0 || vecino ? celosia10(false) : s.range(0) == 1 ? celosia10(true) : s.range(0) == 2 ? torre25() : torre72();
  Fila f;
  for (auto _ : s) {
    Modelo m(c);
    DatosSLSQP d;
    d.m = &m;
    std::vector<double> A(static_cast<std::size_t>(c.grupos), c.a0), r;
    if (vecino) A = kVecinoCasoI;
    m.responde(A.data(), r, nullptr);
    const unsigned nr = static_cast<unsigned>(r.size());
    nlopt_opt opt = nlopt_create(NLOPT_LD_SLSQP, static_cast<unsigned>(c.grupos));
    nlopt_set_min_objective(opt, objetivo, &d);
    std::vector<double> tol(nr, 1e-8);
    nlopt_add_inequality_mconstraint(opt, nr, restricciones, &d, tol.data());
    std::vector<double> lo(A.size(), c.amin), hi(A.size(), c.amax);
    nlopt_set_lower_bounds(opt, lo.data());
    nlopt_set_upper_bounds(opt, hi.data());
    nlopt_set_ftol_rel(opt, 1e-8);
    nlopt_set_maxeval(opt, 2000);
    double w = 0;
    m.analisis = 0;
    nlopt_optimize(opt, A.data(), &w);
    nlopt_destroy(opt);
    f.analisis = m.analisis;
    f.peso = w;
    m.responde(A.data(), r, nullptr);
    f.peor = 0;
    for (double v : r) f.peor = std::min(f.peor, 1 - v);
  }
  s.counters["peso"] = f.peso;
  s.counters["error_pct"] = 100 * (f.peso - p.optimo) / p.optimo;
  s.counters["peor"] = f.peor;
  s.counters["analisis"] = static_cast<double>(f.analisis);
  tabla()[std::string(p.nombre) + (vecino ? " SLSQP desde 5076.7" : " SLSQP (NLopt)")] = f;
}
BENCHMARK(BM_SLSQP)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->Iterations(1);

// The table, once every case has run (registered last, run last).
void BM_Tabla(benchmark::State& s) {
  for (auto _ : s) {
    if (tabla().empty()) continue;
    std::printf("\n%-34s %12s %9s %13s %9s %6s\n", "problema y metodo", "peso (lb)", "error %", "peor restr.",
                "analisis", "ciclos");
    for (const auto& [clave, f] : tabla()) {
      double optimo = 0;
      for (const Problema& p : kProblemas)
        if (clave.rfind(p.nombre, 0) == 0 && clave[std::string(p.nombre).size()] == ' ') optimo = p.optimo;
      std::printf("%-34s %12.2f %9.3f %13.3e %9lld %6s\n", clave.c_str(), f.peso, 100 * (f.peso - optimo) / optimo,
                  f.peor, f.analisis, f.ciclos > 0 ? std::to_string(f.ciclos).c_str() : "-");
    }
    std::fflush(stdout);
  }
}
BENCHMARK(BM_Tabla)->Iterations(1);

}  // namespace
