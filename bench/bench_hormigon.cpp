// The iterative concrete section checks on 10,000 varied sections each (widths, depths and
// steel areas swept); every call must converge, well under 50 us a call.
#include <benchmark/benchmark.h>

#include "checks/checks.h"
#include "optdata/optdata.h"
#include "platform/rt/globals.h"

namespace {

using namespace korvane;

// One generated set of sections is swept through each check: a shared loop takes the check as a
// lambda, adds up its results and stops at the first failure, so the five benchmarks differ only
// in the call and its extra arguments. Those arguments also vary with the section index, and
// nothing is random, so every iteration repeats the same work.
constexpr double fyk = 4.1e7, cma = 1.15, fck = 2.5e6, cmh = 1.5;
constexpr int kSecciones = 10'000;

// Section i of the sweep: b 0.25..0.5, h 0.35..0.8, steel 4..30 cm2.
void seccion(int i, double& b, double& h, double& As) {
  // The moduli 11, 13 and 17 share no factor, so a combination returns only after 2,431 sections.
  // For i = 5: b = 0.375, h = 0.5375 and As = 12.125 cm2, stored as 1.2125e-3 m2.
  b = 0.25 + 0.25 * (i % 11) / 10.0;
  h = 0.35 + 0.45 * (i % 13) / 12.0;
  As = (4.0 + 26.0 * (i % 17) / 16.0) * 1e-4;
}

template <class F>
void recorre(benchmark::State& st, F llamada) {
  paramsControl.SISUNI = "mkp ";
  for (auto _ : st) {
    double suma = 0.0;
    for (int i = 0; i < kSecciones; ++i) {
      double b, h, As, r = 0.0;
      seccion(i, b, h, As);
      // EstadoProceso is tested as well as the return value, and is not cleared here: a value left
      // over from earlier work stops the run at section 0.
      if (llamada(i, b, h, As, r) != 0 || EstadoProceso != 0) {
        st.SkipWithError("a check failed");
        return;
      }
      suma += r;
    }
    benchmark::DoNotOptimize(suma);
  }
  st.SetItemsProcessed(st.iterations() * kSecciones);
}

void BM_CMFSSR(benchmark::State& st) {
  // The last argument before r cycles through 0, 2e-4 and 4e-4, so a third of the calls pass zero.
  recorre(st, [](int i, double b, double h, double As, double& r) {
    return CMFSSR(b, h, 0.04, fyk, cma, fck, cmh, As, (i % 3) * 2e-4, r);
  });
}
void BM_CMFSTI(benchmark::State& st) {
  recorre(st, [](int, double b, double h, double As, double& r) {
    return CMFSTI(3 * b, h, b, 0.15, 0.04, fyk, cma, fck, cmh, As, 2e-4, r);
  });
}
void BM_CMFRSR(benchmark::State& st) {
  recorre(st, [](int i, double b, double h, double As, double& r) {
    return CMFRSR(b, h, 0.04, fyk, cma, fck, cmh, 2, 2 + i % 3, As, 5e4 + 1e4 * (i % 7),
                  2e3 * (i % 9), r);
  });
}
void BM_CMFESR(benchmark::State& st) {
  recorre(st, [](int i, double b, double h, double As, double& r) {
    return CMFESR(b, h, 0.04, fyk, cma, fck, cmh, 3, 3, As, 5e4 + 1e4 * (i % 7), 2e3 * (i % 9),
                  1e3 * (i % 5 + 1), r);
  });
}
void BM_CMFRSC(benchmark::State& st) {
  recorre(st, [](int i, double, double h, double As, double& r) {
    // X is an argument the call needs; its value is dropped, as is the section width.
    double X = 0.0;
    return CMFRSC(h, 0.04, fyk, cma, fck, cmh, 6 + i % 10, As, 5e4 + 1e4 * (i % 7), 2e3 * (i % 9),
                  r, X);
  });
}
BENCHMARK(BM_CMFSSR)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CMFSTI)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CMFRSR)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CMFESR)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CMFRSC)->Unit(benchmark::kMillisecond);

}  // namespace
