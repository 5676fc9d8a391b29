// Node renumbering of an n x n grid of four-node plane elements whose nodes are numbered at
// random: every node is tried as a start of the level numbering, so the work grows with the
// square of the nodes; the adjacency is built in one pass.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

#include "analysis/analysis.h"
#include "info/info.h"
#include "memory/memory.h"

namespace {

using namespace korvane;

int crea(const char* nombre, const char* tipo, int n1, int n2 = 1) {
  int p = 0;
  CREA(nombre, tipo, n1, n2, 1, p);
  return p;
}

void colocaMalla(int n) {
  INICMD(20'000'000);
  IniEstadoModelo();
  IniEstadoResultados();
  PONPREF("Pemo", "90");
  const int lado = n + 1, nu = lado * lado, ne = n * n;
  auto& c = Contadores;
  c.NU = c.NUMAX = nu;
  c.NE = ne;
  c.NGE = 1;
  std::vector<int> numero(nu);
  std::iota(numero.begin(), numero.end(), 1);
  std::shuffle(numero.begin(), numero.end(), std::mt19937(7));
  int p = crea("COOR", "D", nu, 3);
  const int q = crea("NUDI", "E", nu);
  for (int k = 0; k < nu; ++k) {
    dobleMD(p + k) = k % lado;
    dobleMD(p + k + nu) = k / lado;
    enteroMD(q + numero[k] - 1) = k + 1;
  }
  p = crea("IGRU", "E", 4, 1);
  const int g[4] = {3, ne, 1, 4};
  for (int j = 0; j < 4; ++j) enteroMD(p + j) = g[j];
  p = crea("IE01", "E", ne, 8);
  for (int j = 0, e = 0; j < n; ++j)
    for (int i = 0; i < n; ++i, ++e) {
      const int a = j * lado + i;
      const int nodos[4] = {numero[a], numero[a + 1], numero[a + lado + 1], numero[a + lado]};
      for (int k = 0; k < 4; ++k) enteroMD(p + e + ne * k) = nodos[k];
    }
}

void BM_RenumeraMalla(benchmark::State& st) {
  const int n = static_cast<int>(st.range(0));
  for (auto _ : st) {
    st.PauseTiming();
    colocaMalla(n);
    st.ResumeTiming();
    RENUME();
  }
  st.counters["nudos"] = (n + 1) * (n + 1);
}
BENCHMARK(BM_RenumeraMalla)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
