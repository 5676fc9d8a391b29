// A sizing problem of 20,000 bars in 10 load states: the constraint blocks (600,000 rows of
// stress constraints, MDIAO) and one mapping of its property links into the sections (intOA):
// one link per property set, 1,000 sets (the most a model holds), 20 bars each.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "files/files.h"
#include "frame/frame.h"
#include "info/info.h"
#include "input/input.h"
#include "input/modelo.h"
#include "input/modelo2.h"
#include "memory/memory.h"
#include "optdata/optdata.h"
#include "optimisation/optimisation.h"
#include "platform/rt/globals.h"
#include "sections/sections.h"

#include "carga_diseno.h"
#include "modelo_cadena.h"
#include "estado_banco.h"

namespace {

using namespace korvane;

constexpr int kBarras = 20'000, kEstados = 10, kConjuntos = 1000;

std::string modelo() {
  const std::string b = std::to_string(kBarras);
  return banco::cadenaDiseno(kBarras, kEstados, kConjuntos,
                             "TIPO = TENSION ELEMENTOS = 1 A " + b + "\nTIPO = TENN_H ELEMENTOS = 1 A " + b +
                                 "\nTIPO = PANDEO_W ELEMENTOS = 1 A " + b + "\n");
}

// The load of the problem once, as the load command does it, up to the design links.
void carga() {
  static bool hecho = false;
  if (hecho) return;
  hecho = true;
  banco::cargaDiseno("dimensionado", modelo(), [] {
    enganchesDiseno.MDIAO = [] {};
    enganchesDiseno.intOA = [] {};
  });
}

void BM_MDIAO(benchmark::State& s) {
  carga();
  for (auto _ : s) {
    MDIAO();
    if (EstadoProceso != 0) s.SkipWithError("MDIAO");
  }
  int nrt = 0;
  banco::exige(PONPREF(kPrefDiseno1, kPrefDiseno2), "PONPREF");
  banco::exige(LECMDE1("NRT", nrt), "LECMDE1");
  s.counters["filas"] = nrt;
}
BENCHMARK(BM_MDIAO)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_intOA(benchmark::State& s) {
  carga();
  intOA();
  for (auto _ : s) intOA();
}
BENCHMARK(BM_intOA)->Unit(benchmark::kMillisecond);

}  // namespace
