// The node coordinates of a design: one generation of a 10,000-node model with 5,000 linked
// coordinates (2,500 direct, 1,500 interpolated between direct ones, 1,000 mirrored from those
// interpolated nodes, so that the chains run against the node order over two passes).
#include <benchmark/benchmark.h>

#include <vector>

#include "files/files.h"
#include "optimisation/optimisation.h"
#include "platform/rt/globals.h"
#include "estado_banco.h"

namespace {

using namespace korvane;

// Everything up to the loop is set-up, so only EACOOR and the small step of the variable are
// timed.
void BM_GeneracionCoordenadas(benchmark::State& state) {
  constexpr int filas = 10'000, nd = 3, ncd = 50, terminos = 2, factores = 2, nv = 10;
  std::vector<double> coor(static_cast<std::size_t>(filas) * 3), coori(ncd), vdis(nv);
  // Stored by columns: node n, counted from 0, has X at n and Y at n + filas, and Z stays 0.
  for (int n = 0; n < filas; ++n) {
    coor[static_cast<std::size_t>(n)] = n % 100;
    coor[static_cast<std::size_t>(n + filas)] = n / 100;
  }
  for (int v = 0; v < nv; ++v) vdis[static_cast<std::size_t>(v)] = 1.0 + 0.1 * v;
  std::vector<float> sumc(ncd, 1.0f), facc(ncd * terminos, 0.5f), exvc(ncd * terminos * factores, 1.5f);
  std::vector<int> invc(ncd * terminos * factores);
  // Variable numbers count from 1: they run from 1 to nv and start again.
  for (std::size_t i = 0; i < invc.size(); ++i) invc[i] = static_cast<int>(i % nv) + 1;
  std::vector<int> ivcn(static_cast<std::size_t>(filas) * (nd + 4), 0);
  // Node and column both count from 1 over a table stored by columns: L(5001, 2) is entry 15,000.
  auto L = [&](int n, int c) -> int& { return ivcn[static_cast<std::size_t>((n - 1) + filas * (c - 1))]; };
  // Nodes 5001 to 7500 take the 50 linked coordinates in turn, 50 nodes to each.
  for (int k = 0; k < 2500; ++k) {
    int uno = 1, s = k % ncd + 1, codigo = 0;
    banco::exige(CODI2E(uno, s, codigo, "COD_4"), "CODI2E");
    L(5001 + k, 2) = codigo;
  }
  double t = 0.5;
  int mitad = 0;
  banco::exige(CODIRE(t, mitad, "CODIF"), "CODIRE");
  // The last pair is 6500 and 6501, still inside the direct nodes.
  for (int k = 0; k < 1500; ++k) {
    L(2001 + k, 2) = 9;
    L(2001 + k, nd + 1) = 5001 + k;
    L(2001 + k, nd + 2) = 5002 + k;
    L(2001 + k, nd + 3) = mitad;
  }
  // Node 1 depends on 2001, which in turn depends on 5001 and 5002.
  for (int k = 0; k < 1000; ++k) {
    L(1 + k, 2) = 3;
    L(1 + k, nd + 2) = 2001 + k;
  }
  for (auto _ : state) {
    // Moves one variable so that no call repeats the input of the one before.
    vdis[0] += 1e-6;
    if (EACOOR(vdis.data(), coori.data(), coor.data(), filas, nd, ncd, terminos, factores, invc.data(),
               exvc.data(), sumc.data(), facc.data(), ivcn.data(), 0) != 0)
      state.SkipWithError("la generación falló");
    benchmark::DoNotOptimize(coor.data());
  }
}
BENCHMARK(BM_GeneracionCoordenadas)->Unit(benchmark::kMillisecond);

}  // namespace
