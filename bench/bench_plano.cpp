// Speed of the plane-element workers: the matrices of one element (stiffness and the stress
// matrices at the Gauss points, the nodes and the centre) of 4 and 8 nodes, and the stresses of
// one element from its displacements.
#include <benchmark/benchmark.h>

#include <vector>

#include "analysis/analysis.h"

using namespace korvane;

namespace {

// One distorted element, nodes 1..k in their order, E = 2e8, Nu = 0.3, t = 0.01.
struct Elemento {
  int k;
  std::vector<int> nudi, ie;
  std::vector<double> coor, prom{2e8, 0, 0.3}, proe{0.01}, st{1, 0, 0, 0, 1, 0, 0, 0, 1};
  std::vector<double> dbst, dbne, rig, de, te;
  std::vector<int> ml;
  explicit Elemento(int nudos) : k(nudos) {
    const double x[8] = {0, 2, 2.2, -0.1, 1, 2.1, 1.05, -0.05};
    const double y[8] = {0, 0.1, 1.5, 1.2, 0.05, 0.8, 1.35, 0.6};
    coor.assign(3 * k, 0.0);
    for (int j = 0; j < k; ++j) {
      nudi.push_back(j + 1);
      coor[j] = x[j];
      coor[j + k] = y[j];
      ie.push_back(j + 1);
    }
    ie.push_back(1);
    ie.push_back(1);
    const int n = 3 * k;
    dbst.resize(3 * n * 4);
    dbne.resize(3 * n * (k + 1));
    rig.resize(n * (n + 1) / 2);
    for (int j = 0; j < n; ++j) ml.push_back(j % 3 == 2 ? -1 : j + 1);
    de.assign(n, 1e-4);
    te.resize(10 * (k + 5));
  }
  int matrices() {
    return mrEPTD2(0, 1, 1, nudi.data(), k, coor.data(), k, prom.data(), 1, proe.data(), 1, 1, k,
                   ie.data(), 1, st.data(), dbst.data(), dbne.data(), rig.data());
  }
};

void BM_MatricesElementoPlano(benchmark::State& s) {
  Elemento e(static_cast<int>(s.range(0)));
  if (e.matrices() != 0) s.SkipWithError("element refused");
  for (auto _ : s) {
    benchmark::DoNotOptimize(e.matrices());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MatricesElementoPlano)->Arg(4)->Arg(8);

void BM_TensionesElementoPlano(benchmark::State& s) {
  Elemento e(static_cast<int>(s.range(0)));
  e.matrices();
  for (auto _ : s) {
    tensionesPlano(e.ml.data(), e.k, e.dbst.data(), e.dbne.data(), e.de.data(), 0.0, 1.0,
                   e.te.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_TensionesElementoPlano)->Arg(4)->Arg(8);

}  // namespace
