// The sequential approximate optimisation of the ten-bar truss of the examples (stresses of
// 25 ksi and displacements of 2 in), counted in cycles and analyses: the hybrid approximation
// solved in the primal (DIAP, PMSQ) and through its dual (DUAP, PMRC), without move limits and
// with the default ones, its derivatives by forward differences or analytic ("ANA").
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "analysis/analysis.h"
#include "checks/checks.h"
#include "memory/memory.h"
#include "optdata/optdata.h"
#include "optimisation/optimisation.h"
#include "platform/rt/globals.h"

#include "carga_diseno.h"

namespace {

using namespace korvane;

std::string celosia10(const std::string& metodo, const std::string& algoritmo, bool limites, bool analiticas) {
  std::ifstream f(std::string(KORVANE_EXAMPLES) + "/celosia10.kvz", std::ios::binary);
  std::ostringstream o;
  o << f.rdbuf();
  std::string t = o.str();
  auto cambia = [&t](const std::string& a, const std::string& b) {
    const auto p = t.find(a);
    if (p == std::string::npos) std::abort();
    t.replace(p, a.size(), b);
  };
  cambia(" METODO = DIEX", " METODO = " + metodo);
  cambia(" ALGO = PMSQ", " ALGO = " + algoritmo);
  if (analiticas) {
    cambia(" TIPDFO = DFF", " TIPDFO = ANA");
    cambia(" TIPDRE = DFF", " TIPDRE = ANA");
  }
  cambia(">COORDENADAS", std::string(".>CONTROL DE LA OPTIMIZACION.\n APRO = SHA\n") +
                             (limites ? "" : " LIMOV = NO\n") + ".*.>.EOF.\n>COORDENADAS");
  return t;
}

// Arguments: 0 DIAP with PMSQ, 1 DUAP with PMRC; move limits 0 none, 1 the default ones;
// derivatives 0 forward differences, 1 analytic.
void BM_AproximadaCelosia10(benchmark::State& s) {
  const bool dual = s.range(0) == 1, limites = s.range(1) == 1, analiticas = s.range(2) == 1;
  long long analisis = 0;
  double peso = 0.0;
  int ciclos = 0, fin = 0;
  for (auto _ : s) {
    int estado = 0;
    analisis = banco::disenoAutomatico(
        s, "aproximada", celosia10(dual ? "DUAP" : "DIAP", dual ? "PMRC" : "PMSQ", limites, analiticas),
        estado, peso);
    ciclos = NITSUB;
    int icon = 0;
    // The run's end code (ICON word 5: 0 converged, 1 stopped by the user or a limit), -1 when it
    // ended in the unrecoverable error.
    fin = estado != 0 || EstadoProceso != 0 ? -1 : (BUSCA("ICON", icon) == 0 ? enteroMD(icon + 4) : -2);
    EstadoProceso = 0;
  }
  s.counters["ciclos"] = ciclos;
  s.counters["analisis"] = static_cast<double>(analisis);
  s.counters["peso_lb"] = peso;
  s.counters["fin"] = fin;
}
BENCHMARK(BM_AproximadaCelosia10)
    ->Args({0, 0, 0})
    ->Args({1, 0, 0})
    ->Args({0, 1, 0})
    ->Args({1, 1, 0})
    ->Args({0, 0, 1})
    ->Args({1, 0, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
