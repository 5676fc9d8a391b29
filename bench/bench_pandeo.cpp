// Both buckling blocks of the constraint vector for 2,000 macro-elements (two frame bars each,
// thin-walled I profiles in 10 design properties) in 3 load states, half of them compressed and
// half in bending with tension. Target: under 0.2 s for both blocks.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "checks/checks.h"
#include "files/files.h"
#include "info/info.h"
#include "memory/memory.h"
#include "optdata/optdata.h"
#include "sections/sections.h"
#include "modelo_barras.h"
#include "estado_banco.h"

namespace {

using namespace korvane;

// The even property count pairs with the alternating load sign: macro-element m uses set m mod 10,
// so a set serves either compressed or tensioned macro-elements, not both.
constexpr int kMacros = 2000, kEstados = 3, kPropiedades = 10;

using banco::crea;

// Lays out a chain of 4,000 bars on 4,001 nodes. Tables are stored by columns: row r of column c
// (both from 0) lies at p + r + rows * c, while the indices stored inside them count from 1.
void colocaModelo() {
  const int ne = 2 * kMacros, nu = ne + 1, npd = kPropiedades;
  banco::colocaBarras(200 * ne + 400'000, ne, nu, 2, npd, kEstados, "mkN ");
  int p = 0;
  // Element e: nodes e, e+1, material 1, property set (macro-element mod npd) + 1.
  p = crea("INFE", "E", ne, 6);
  for (int e = 0; e < ne; ++e) {
    enteroMD(p + e) = e + 1;
    enteroMD(p + ne + e) = e + 2;
    enteroMD(p + 2 * ne + e) = 1;
    // Both bars of a macro-element get the same set: bars 0 and 1 take set 1, bars 18 and 19 set
    // 10, and bar 20 wraps back to set 1.
    enteroMD(p + 3 * ne + e) = (e / 2) % npd + 1;
  }
  p = crea("LONG", "D", ne, 1);
  for (int e = 0; e < ne; ++e) dobleMD(p + e) = 1.5;
  crea("COOR", "D", nu, 3);
  crea("PROE", "D", npd, 22);
  p = crea("PROM", "D", 1, 8);
  dobleMD(p) = 2.1e8;
  p = crea("SIGM", "R", npd, 3);
  for (int g = 0; g < npd; ++g) realMD(p + g) = 2.35e5f, realMD(p + npd + g) = 1.6e5f, realMD(p + 2 * npd + g) = 2.35e5f;
  // Odd macro-elements compressed, even ones in tension, with end moments about both axes.
  p = crea("ESF", "D", ne, 12, kEstados);
  for (int s = 0; s < kEstados; ++s)
    for (int e = 0; e < ne; ++e) {
      // k counts from 1 to 12 and each load state is a full block of 12 * ne values; k = 7, e = 0,
      // s = 1 gives offset 24,000 + 48,000 = 72,000.
      auto v = [&](int k) -> double& { return dobleMD(p + e + ne * (k - 1) + 12 * ne * s); };
      // The e % 7 term varies the force between bars: e = 2, s = 1 gives -(200 + 50 + 2) = -252.
      const double n = ((e / 2) % 2 ? -1 : 1) * (200.0 + 50 * s + e % 7);
      v(1) = n, v(7) = -n;
      v(5) = 3 + s, v(11) = -2, v(6) = 1.5, v(12) = 4 + e % 3;
      v(2) = 10, v(8) = -10, v(3) = 5, v(9) = -5;
    }
  p = crea("NMEP", "E", 1, 1);
  enteroMD(p) = kMacros;
  p = crea("IMEP", "E", ne, 1);
  for (int e = 0; e < ne; ++e) enteroMD(p + e) = e / 2 + 1;
  crea("LMEP", "D", kMacros, 1);
  p = crea("BETA", "R", ne, 2);
  for (int m = 0; m < ne; ++m) realMD(p + m) = 1.0f, realMD(p + ne + m) = 0.7f;
  p = crea("I_RPL", "E", kMacros, 4);
  for (int r = 0; r < kMacros; ++r) enteroMD(p + r) = r + 1, enteroMD(p + kMacros + r) = 1;
  // Thin-walled I profiles: height 0.3, flanges 0.15 to 0.24 by 0.01, web 0.006.
  banco::exige(PONPREF("Korv", "ane "), "PONPREF");
  p = crea("NPD", "E", 1, 1);
  enteroMD(p) = npd;
  p = crea("INPD", "E", npd, 1);
  for (int j = 0; j < npd; ++j) enteroMD(p + j) = j + 1;
  crea("TIPP", "A4", npd, 1);
  crea("TIPV", "A4", npd, 1);
  banco::exige(ESCMDA("TIPP", std::vector<std::string>(npd, "DTDS"), 4), "ESCMDA");
  banco::exige(ESCMDA("TIPV", std::vector<std::string>(npd, "VL_M"), 4), "ESCMDA");
  const int pi = crea("INVP", "E", npd, 8), pf = crea("FACP", "R", npd, 8), pe = crea("EXVP", "R", npd, 8);
  p = crea("VDIS", "D", 4 * npd, 1);
  for (int k = 0; k < npd; ++k) {
    const double d[4] = {0.3, 0.15 + 0.01 * k, 0.01, 0.006};
    for (int j = 0; j < 4; ++j) {
      dobleMD(p + 4 * k + j) = d[j];
      for (int h = 0; h < 2; ++h) {
        // Each dimension j has two terms h on the same variable, the second with factor 0. For k =
        // 2, j = 1, h = 0 the slot is 2 + 10 * 2 = 22 and the variable number 10, whose value is
        // 0.17.
        const int i = k + npd * (2 * j + h);
        enteroMD(pi + i) = 4 * k + j + 1;
        realMD(pf + i) = h == 0 ? 1.0f : 0.0f;
        realMD(pe + i) = 1.0f;
      }
    }
  }
  banco::exige(MPROEV(), "MPROEV");
}

void BM_BloquesPandeo(benchmark::State& st) {
  colocaModelo();
  // Two blocks of one constraint per macro-element and state: 2 * 2,000 * 3 = 12,000.
  const int nrest = 2 * kMacros * kEstados;
  std::vector<double> rest(nrest);
  std::vector<int> irest(4 * nrest);
  for (auto _ : st) {
    // Both calls share K, which must total nrest after the second, so it restarts at zero in every
    // pass.
    int K = 0;
    if (MRESTPG_V(rest.data(), irest.data(), nrest, kMacros, K) != 0 ||
        mrestpl_v(rest.data(), irest.data(), nrest, kMacros, K) != 0 || K != nrest)
      st.SkipWithError("a block failed");
    benchmark::DoNotOptimize(rest.data());
  }
}
BENCHMARK(BM_BloquesPandeo)->Unit(benchmark::kMillisecond);

}  // namespace
