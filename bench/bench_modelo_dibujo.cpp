// Speed of the drawable model's build: the force map of a continuous frame beam of n bars and
// the stress map of a strip of n four-node plates, each with its automatic range, at two sizes
// (the time grows linearly).
#include <benchmark/benchmark.h>

#include "modelo_dibujo.h"

using namespace korvane;

namespace {

void construye(benchmark::State& state, bool placas, const char* mapa) {
  const int n = static_cast<int>(state.range(0));
  banco::colocaModeloDibujo(n, placas);
  EstadoInterfaz.TipoMapa = mapa;
  for (auto _ : state) {
    EstadoProceso = 0;
    CreaModeloDibujo();
    if (EstadoProceso != 0 || ModeloDibujo.NPUN == 0) state.SkipWithError("sin modelo");
  }
  state.counters["elementos"] = n;
}

void BM_ModeloDibujoPortico(benchmark::State& state) { construye(state, false, "ESFU"); }
BENCHMARK(BM_ModeloDibujoPortico)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ModeloDibujoPlacas(benchmark::State& state) { construye(state, true, "TENS"); }
BENCHMARK(BM_ModeloDibujoPlacas)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace


