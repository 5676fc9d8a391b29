// The node types and the element queries on chain models of 25,000 to 100,000 elements (half
// frame bars, half truss bars, every node shared by two bars): both must grow linearly.
#include <benchmark/benchmark.h>

#include <string>

#include "analysis/analysis.h"
#include "info/info.h"
#include "memory/memory.h"
#include "almacen_banco.h"
#include "estado_banco.h"

namespace {

using namespace korvane;

using banco::creaArreglo;

// A chain of ne bars: elements 1..ne/2 frame bars (group 1), the rest truss bars (group 2).
void colocaCadena(int ne) {
  banco::almacenNuevo(20 * ne + 200'000);
  const int nu = ne + 1, g1 = ne / 2, g2 = ne - g1;
  auto& c = Contadores;
  c.NU = c.NUMAX = nu;
  c.NE = ne;
  c.NGE = 2;
  c.NPM = c.NPG = 1;
  c.NIM = 8;
  c.NIP = 22;
  c.hayBNRE = c.hayBNAE = 1;
  int p = creaArreglo("NUDI", "E", nu, 1);
  for (int i = 0; i < nu; ++i) enteroMD(p + i) = i + 1;
  p = creaArreglo("IGRU", "E", 4, 2);
  const int igru[8] = {2, g1, 0, 2, 1, g2, 0, 2};
  for (int k = 0; k < 8; ++k) enteroMD(p + k) = igru[k];
  banco::exige(PONPREF("####", "####"), "PONPREF");
  p = creaArreglo("INFE", "E", ne, 6);
  for (int e = 0; e < ne; ++e) {
    enteroMD(p + e) = e + 1;
    enteroMD(p + ne + e) = e + 2;
    enteroMD(p + 2 * ne + e) = 1;
    enteroMD(p + 3 * ne + e) = 1;
  }
  p = creaArreglo("LONG", "D", ne, 1);
  for (int e = 0; e < ne; ++e) dobleMD(p + e) = 1.0 + e % 7;
  creaArreglo("COOR", "D", nu, 3);
  creaArreglo("PROE", "D", 1, 22);
  creaArreglo("PROM", "D", 1, 8);
  banco::exige(PONPREF("Korv", "ane "), "PONPREF");
}

void BM_TiposDeNudos(benchmark::State& st) {
  const int ne = static_cast<int>(st.range(0));
  colocaCadena(ne);
  for (auto _ : st) eDefTipoNudo();
  st.SetComplexityN(ne);
}
BENCHMARK(BM_TiposDeNudos)->Arg(25'000)->Arg(50'000)->Arg(100'000)->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

// Every element asked for its nodes and length with the service open, as the drawing and the
// listings loop.
void BM_ConsultasDeElementos(benchmark::State& st) {
  const int ne = static_cast<int>(st.range(0));
  colocaCadena(ne);
  int e[8];
  double d[8];
  std::string t;
  banco::exige(Inf_elems(0, "A_IM", e, d, t), "Inf_elems");
  for (auto _ : st) {
    double suma = 0.0;
    for (int k = 1; k <= ne; ++k) {
      if (Inf_elems(k, "NUDS", e, d, t) != 0 || Inf_elems(k, "LONG", e, d, t) != 0) {
        st.SkipWithError("una consulta de elementos falla");
        return;
      }
      suma += d[0] + e[1];
    }
    benchmark::DoNotOptimize(suma);
  }
  st.SetComplexityN(ne);
}
BENCHMARK(BM_ConsultasDeElementos)->Arg(25'000)->Arg(50'000)->Arg(100'000)
    ->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

}  // namespace
