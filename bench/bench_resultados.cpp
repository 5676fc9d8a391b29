// The combination and envelope steps on models of 10,000 to 40,000 nodes with 20,000 to
// 80,000 elements (12 force components at 2 points), 4 simple states, 2 combined states and
// 2 envelopes of 6 members each: both must grow linearly with the model, and the displacement
// query of every node of every state must cost a constant time per call.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "info/info.h"
#include "info/resultados.h"
#include "memory/memory.h"
#include "estado_banco.h"

namespace {

using namespace korvane;

int crea(const std::string& nombre, const char* tipo, int n1, int n2 = 1, int n3 = 1) {
  int p = 0;
  banco::exige(CREA(nombre, tipo, n1, n2, n3, p), "CREA");
  return p;
}

std::string nombre(const char* raiz, int n) {
  std::string s;
  banco::exige(NOMBRE(raiz, n, s), "NOMBRE");
  return s;
}

// Nodes with their six degrees of freedom, the first node restrained; two elements per node.
void colocaEstados(int nu) {
  // The first node's six restrained components leave 6 * nu - 6 equations; nu = 10,000 gives
  // 59,994.
  const int ne = 2 * nu, nr = 6, neq = 6 * nu - nr;
  // The sum is made in 64 bits and narrowed only for INICMD. At 40,000 nodes it comes to
  // 39,600,216 words, which still fits an int.
  const long long palabras = 2LL * 9 * (neq + nr + 12LL * 2 * ne + nr + nr) + 8LL * nu + 400'000;
  banco::exige(INICMD(static_cast<int>(palabras)), "INICMD");
  IniEstadoModelo();
  IniEstadoResultados();
  auto& c = Contadores;
  c.NU = c.NUMAX = nu;
  c.NE = ne;
  c.NEQ = neq;
  c.NR = nr;
  c.NECS = 4;
  c.NECC = 2;
  c.NECE = 2;
  c.hayBNRE = 1;
  banco::exige(PONPREF("Pemo", "90"), "PONPREF");
  int p = crea("NUDI", "E", nu);
  for (int i = 0; i < nu; ++i) enteroMD(p + i) = i + 1;
  p = crea("NECU", "E", nu, 6);
  int q = 0;
  // Equations are numbered component by component, not node by node: node 2 takes 1 in the first
  // component and nu in the second. The count ends at 6 * (nu - 1), which must equal neq. The
  // restrained node holds -1 to -6 instead.
  for (int d = 0; d < 6; ++d)
    for (int i = 0; i < nu; ++i) enteroMD(p + i + nu * d) = i == 0 ? -(d + 1) : ++q;
  for (int s = 1; s <= c.NECS; ++s) {
    for (auto [raiz, n1, n2, n3] : {std::tuple{"DE", neq, 1, 1}, {"ES", 12, 2, ne},
                                    {"FU", neq + nr, 1, 1}, {"RE", nr, 1, 1}}) {
      const int a = crea(nombre(raiz, s), "D", n1, n2, n3);
      const long long n = static_cast<long long>(n1) * n2 * n3;
      // The factors -1.5, -0.5, 0.5 and 1.5 give the four states different signs and sizes, so no
      // single state governs both extremes.
      for (long long i = 0; i < n; ++i) dobleMD(a + static_cast<int>(i)) = (s - 2.5) * (i % 97);
    }
  }
  p = crea("ESCO", "D", 2, 4);
  for (int k = 0; k < 8; ++k) dobleMD(p + k) = 0.5 + k;
  p = crea("CRIT", "A4", 2, 12);
  const char* palabrasCrit[] = {"MAXI", "MINA", "ABMA", "MAXN", "MINP", "MAXA"};
  // The first index runs fastest, so the first row takes the even k (MAXI, ABMA, MINP) and the
  // second the odd ones (MINA, MAXN, MAXA). Four characters are copied, without a terminator.
  for (int k = 0; k < 24; ++k) std::copy_n(palabrasCrit[k % 6], 4, textoMD(p + k, 4));
  // States 7 and 8 are the envelopes; each lists states 1 to 6, the four simple and the two
  // combined.
  for (int e = 7; e <= 8; ++e) {
    p = crea(nombre("LE", e), "E", 6);
    for (int k = 0; k < 6; ++k) enteroMD(p + k) = k + 1;
  }
}

void BM_Combinados(benchmark::State& st) {
  colocaEstados(static_cast<int>(st.range(0)));
  for (auto _ : st) benchmark::DoNotOptimize(COMBI(1));
  st.SetComplexityN(st.range(0));
}
// Range steps through powers of the multiplier between its ends, so the sizes run are 10,000,
// 16,384, 32,768 and 40,000.
BENCHMARK(BM_Combinados)->RangeMultiplier(2)->Range(10'000, 40'000)->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

void BM_Envolventes(benchmark::State& st) {
  colocaEstados(static_cast<int>(st.range(0)));
  // The envelopes list states 5 and 6, so the combinations must exist before the timed loop.
  banco::exige(COMBI(1), "COMBI");
  for (auto _ : st) benchmark::DoNotOptimize(ENVOL(1));
  st.SetComplexityN(st.range(0));
}
BENCHMARK(BM_Envolventes)->RangeMultiplier(2)->Range(10'000, 40'000)->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

void BM_DesplazamientosPorNudo(benchmark::State& st) {
  colocaEstados(static_cast<int>(st.range(0)));
  banco::exige(COMBI(1), "COMBI");
  banco::exige(ENVOL(1), "ENVOL");
  int n[6];
  double v[6];
  const int nu = Contadores.NU;
  for (auto _ : st)
    for (int s = 1; s <= 8; ++s)
      for (int i = 1; i <= nu; ++i) benchmark::DoNotOptimize(inf_desp(i, s, "DESN", n, v));
  // One iteration makes 8 * nu calls, 320,000 at the largest size, so a linear fit in nu means a
  // constant time per call.
  st.SetItemsProcessed(st.iterations() * 8LL * nu);
  st.SetComplexityN(st.range(0));
}
BENCHMARK(BM_DesplazamientosPorNudo)->RangeMultiplier(2)->Range(10'000, 40'000)
    ->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

}  // namespace
