// Speed of one step of the optimisation with isolines without its analysis: the modulus change
// of every quarter (the area above the isoline of its four nodal values) and the two histograms,
// on a square plate of n x n plane elements whose nodal field is a smooth hill, so that the
// isoline crosses many elements.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "shape/shape.h"

using namespace korvane;

namespace {

struct Placa {
  int ne = 0;
  std::vector<int> INFD;
  std::vector<double> VN, AREA, ESPB, facMod;
};

Placa placa(int n) {
  Placa p;
  p.ne = n * n;
  p.INFD.assign(static_cast<std::size_t>(p.ne), 1);
  p.AREA.assign(static_cast<std::size_t>(p.ne), 1.0);
  p.ESPB.assign(static_cast<std::size_t>(p.ne), 0.01);
  p.facMod.assign(static_cast<std::size_t>(p.ne) * 4, 1.0);
  p.VN.resize(static_cast<std::size_t>(p.ne) * 4);
  const double dx[4] = {0, 1, 1, 0}, dy[4] = {0, 0, 1, 1};
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      const int e = i * n + j;
      for (int k = 0; k < 4; ++k) {
        const double x = (j + dx[k]) / n - 0.5, y = (i + dy[k]) / n - 0.5;
        p.VN[static_cast<std::size_t>(e + p.ne * k)] = 1000.0 * std::exp(-8.0 * (x * x + y * y));
      }
    }
  return p;
}

void BM_CambioDeModulosEHistogramas(benchmark::State& st) {
  OPTIMISO = ParamsOptimIso{};
  Placa p = placa(static_cast<int>(st.range(0)));
  const std::vector<double> inicial = p.facMod;
  std::vector<float> h(200);
  for (auto _ : st) {
    p.facMod = inicial;
    const PasoModulos r = CambiaModulos(p.ne, p.INFD.data(), p.VN.data(), p.AREA.data(), p.ESPB.data(), 500.0, p.facMod);
    double tope = 0;
    ValsExtsIso(p.ne, p.INFD.data(), p.VN.data(), p.facMod.data(), 99.0, tope, h.data());
    ValsExtsIso(p.ne, p.INFD.data(), p.VN.data(), p.facMod.data(), 99.0, tope, h.data() + 100);
    benchmark::DoNotOptimize(r.V);
    benchmark::DoNotOptimize(tope);
  }
  st.counters["elementos"] = benchmark::Counter(static_cast<double>(p.ne), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_CambioDeModulosEHistogramas)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);

}  // namespace
