// Cost of one listing line through the edit-item formatter, and of a group echo line.
#include <benchmark/benchmark.h>

#include "platform/rt/formato.h"

using namespace korvane::rt;

static void LineaDeListado(benchmark::State& estado) {
  for (auto _ : estado) {
    auto r = formatea("(1X,I6,3F12.4,2(1PE13.5))", {123LL, 1.25, -3.5e-3, 1234.5678, 2.1e5, -7.7e-9});
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(LineaDeListado);

static void CampoE(benchmark::State& estado) {
  double v = 0.1;
  for (auto _ : estado) {
    auto r = formatea1("(E12.4)", {v});
    benchmark::DoNotOptimize(r);
    v += 1.0;
  }
}
BENCHMARK(CampoE);
