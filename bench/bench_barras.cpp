// Speed of the frame-bar workers: the matrices of one bar (axes, local stiffness with or without
// stability functions, releases, transformation) and the fixed-end forces of one bar load.
#include <benchmark/benchmark.h>

#include "analysis/analysis.h"
#include "estado_banco.h"

using namespace korvane;

namespace {

SeccionBarraRigida seccion() {
  SeccionBarraRigida s;
  s.E = 2.1e8;
  s.G = 8.0e7;
  s.A = 0.01;
  s.Ay = 0.006;
  s.Az = 0.007;
  s.It = 2e-4;
  s.Iy = 1e-4;
  s.Iz = 5e-5;
  return s;
}

// range(0): 0 elastic, 1 with the axial force of a short bar (series), 2 of a long bar;
// range(1): 1 with a released rotation at each end.
void BM_MatricesBarraRigida(benchmark::State& st) {
  const SeccionBarraRigida s = seccion();
  const double p1[3] = {1, 2, 3}, p2[3] = {3, 5, 9}, p3[3] = {0, 7, 1};
  const double axil = st.range(0) == 0 ? 0.0 : st.range(0) == 1 ? 50.0 : 4000.0;
  const int mascara = st.range(1) ? 1 : 0;
  double r[9], k[144], ril[78], stri[144], rig[78], L = 0;
  for (auto _ : st) {
    ejesBarraRigida(p1, p2, p3, r, L);
    if (rigidezLocalBarraRigida(s, L, st.range(0) != 0, axil, true, k) != 0) {
      st.SkipWithError("la rigidez de la barra falla");
      return;
    }
    // The count of released places left without stiffness is an answer, not a failure: under
    // the long bar's axial force one rotation has none, and the time is measured all the same.
    static_cast<void>(condensaLiberaciones(k, nullptr, mascara, mascara, nullptr));
    empaqueta12(k, ril);
    transformaBarraRigida(ril, r, stri, rig);
    benchmark::DoNotOptimize(rig);
  }
}
BENCHMARK(BM_MatricesBarraRigida)->ArgsProduct({{0, 1, 2}, {0, 1}});

void BM_FuerzasEmpotramiento(benchmark::State& st) {
  double fb[12] = {1, -2, 3, 0.5, -1, 2, 0.4, 1.1, 0, 0, 0, 0};
  double f[12];
  const int codigo = static_cast<int>(st.range(0));
  for (auto _ : st) {
    fuerzasEmpotramiento(codigo, fb, 6.0, f);
    benchmark::DoNotOptimize(f);
  }
}
BENCHMARK(BM_FuerzasEmpotramiento)->DenseRange(1, 5);

}  // namespace
