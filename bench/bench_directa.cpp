// The direct optimisation of the ten-bar truss of the examples, counted in analyses: one
// forward-difference gradient (one analysis per area for the constraints, none for the
// weight), and the automatic design with DIEX, PMSQ and forward differences to its end.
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
#include "estado_banco.h"

namespace {

using namespace korvane;

std::string celosia10() {
  std::ifstream f(std::string(KORVANE_EXAMPLES) + "/celosia10.kvz", std::ios::binary);
  std::ostringstream t;
  t << f.rdbuf();
  if (t.str().empty()) std::abort();
  return t.str();
}

// The example loaded on a fresh store with the program's registrations, its result vectors made
// as every optimisation command makes them.
void carga() {
  static bool registrado = false;
  banco::cargaDiseno("directa", celosia10(), [] {
    if (registrado) return;
    registrado = true;
    RegistraComprobaciones();
    RegistraOptimizacion();
  });
  banco::vectoresDeResultados();
  if (EstadoProceso != 0) std::abort();
}

void BM_GradienteAdelanteCelosia10(benchmark::State& s) {
  carga();
  M_FUNCS(1);
  if (EstadoProceso != 0) std::abort();
  long long analisis = 0;
  for (auto _ : s) {
    const long long antes = ContadorAnalisis;
    intDER();
    if (EstadoProceso != 0) s.SkipWithError("intDER");
    analisis = ContadorAnalisis - antes;
  }
  // Ten areas: ten analyses.
  if (analisis != 10) s.SkipWithError("the gradient did not cost one analysis per area");
  s.counters["analisis"] = static_cast<double>(analisis);
}
BENCHMARK(BM_GradienteAdelanteCelosia10)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_DisenoAutomaticoCelosia10(benchmark::State& s) {
  long long analisis = 0;
  double peso = 0.0;
  for (auto _ : s) {
    s.PauseTiming();
    carga();
    s.ResumeTiming();
    const long long antes = ContadorAnalisis;
    int estado = 0;
    MP_OPTIM("AUTO     ", estado);
    if (estado != 0) s.SkipWithError("AUTO");
    analisis = ContadorAnalisis - antes;
    banco::exige(PONPREF(kPrefDiseno1, kPrefDiseno2), "PONPREF");
    banco::exige(LECMDD1("FOBJ", peso), "LECMDD1");
  }
  s.counters["analisis"] = static_cast<double>(analisis);
  s.counters["peso_lb"] = peso;
}
BENCHMARK(BM_DisenoAutomaticoCelosia10)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
