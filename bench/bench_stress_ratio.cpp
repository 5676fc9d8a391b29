// Sizing without a solver on a 5,001-bar plane truss girder: one linear analysis against one
// stress-ratio factor computation (the ratios of every constraint, the new design, its
// listing), the work the method adds to each of its iterations.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "memory/memory.h"
#include "optdata/optdata.h"
#include "optimisation/optimisation.h"
#include "platform/rt/globals.h"

#include "carga_diseno.h"
#include "estado_banco.h"

namespace {

using namespace korvane;

constexpr int kPaneles = 1250;  // 4 x 1250 + 1 bars

std::string modelo() {
  std::string t = banco::vigaDiseno(kPaneles, "Viga de 5001 barras", "OPTIM");
  t += ">CARGAS\nESTADO 1 \"S\"\nCARGAS EN NUDOS\n" + std::to_string(kPaneles + 2) + " 0.0 -10.0\n>FIN\n";
  t += "*VARIABLES DE DISENO\n 1 - 4 A 1.0E-5 1.0E-3 1.0E-1\nFIN\n>CARACTERISTICAS DE DISENO\n"
       "TENSIONES MAXIMAS\n 1 A 4 2.0E5 2.0E5 2.75E5\nFIN\n" + banco::propiedadesDisenoViga();
  t += ">FUNCION OBJETIVO\nTIPF = PESO\nFIN\n>RESTRICCIONES DE TENSION\nELEMENTOS RESTRINGIDOS\n"
       "TIPO = TENSION ELEMENTOS = 1 A " + std::to_string(4 * kPaneles + 1) + "\nFIN\n";
  return t;
}

void carga() {
  static bool hecho = false;
  if (hecho) return;
  hecho = true;
  banco::cargaDiseno("stress_ratio", modelo());
  banco::vectoresDeResultados();
  M_FUNCS(1);
  if (EstadoProceso != 0) std::abort();
}

void BM_AnalisisViga(benchmark::State& s) {
  carga();
  for (auto _ : s) {
    banco::exige(OrdenAnalisis("OPT_"), "OrdenAnalisis");
    PEMOAN(0);
  }
}
BENCHMARK(BM_AnalisisViga)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_FactoresStressRatio(benchmark::State& s) {
  carga();
  for (auto _ : s) {
    banco::exige(PONPREF(kPrefDiseno1, kPrefDiseno2), "PONPREF");
    MESCV("srat", 0.0);
    if (EstadoProceso != 0) s.SkipWithError("MESCV");
  }
}
BENCHMARK(BM_FactoresStressRatio)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
