// The ASCE stress and slenderness checks of every bar of a 2,000-bar lattice line in 2 load
// states, half the bars compressed (their slenderness through the aligned-bar search), with the
// index of bars by node kept open for the evaluation. Target: under 0.5 s per evaluation.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "checks/checks.h"
#include "files/files.h"
#include "info/info.h"
#include "memory/memory.h"
#include "optdata/optdata.h"
#include "modelo_barras.h"
#include "estado_banco.h"

namespace {

using namespace korvane;

constexpr int kBarras = 2000, kEstados = 2;

using banco::crea;

void colocaLinea() {
  const int ne = kBarras, nu = ne + 1;
  // This must come first, because it starts a fresh store, here of 60 * 2000 + 400,000 = 520,000
  // words, and leaves the "####" pair set for the arrays created next.
  banco::colocaBarras(60 * ne + 400'000, ne, nu, 1, 1, kEstados, "cmkp");
  int p = 0;
  p = crea("INFE", "E", ne, 6);
  for (int e = 0; e < ne; ++e) {
    // INFE is stored column by column, so column k starts at p + k * ne; bar e = 0 joins nodes 1
    // and 2.
    enteroMD(p + e) = e + 1, enteroMD(p + ne + e) = e + 2;
    enteroMD(p + 2 * ne + e) = 1, enteroMD(p + 3 * ne + e) = 1, enteroMD(p + 5 * ne + e) = 1;
  }
  p = crea("LONG", "D", ne, 1);
  for (int e = 0; e < ne; ++e) dobleMD(p + e) = 100.0;
  p = crea("COOR", "D", nu, 3);
  // Only x is filled; the spacing of 100 has to agree with the lengths in LONG.
  for (int n = 0; n < nu; ++n) dobleMD(p + n) = 100.0 * n;
  p = crea("PROE", "D", 1, 22);
  dobleMD(p) = 6.91, dobleMD(p + 4) = 22.8, dobleMD(p + 5) = 22.8, dobleMD(p + 10) = 36.1, dobleMD(p + 11) = 9.43;
  p = crea("PROM", "D", 1, 8);
  dobleMD(p) = 2.1e6;
  p = crea("SIGM", "R", 1, 3);
  realMD(p) = 1733, realMD(p + 1) = 2600, realMD(p + 2) = 2600;
  p = crea("NTOR", "E", ne, 1);
  for (int e = 0; e < ne; ++e) enteroMD(p + e) = 2;
  p = crea("DTOR", "D", 1, 1);
  dobleMD(p) = 1.6;
  p = crea("EPER", "D", 1, 1);
  dobleMD(p) = 0.6;
  p = crea("BPER", "D", 1, 1);
  dobleMD(p) = 6.0;
  p = crea("ESF", "D", ne, 2, kEstados);
  // The sign alternates with bar plus state, so a bar changes sign between states: e = 0 holds
  // -1000 in the first and 1000 in the second. The stride of 2 * ne skips the second column of
  // ESF.
  for (int s = 0; s < kEstados; ++s)
    for (int e = 0; e < ne; ++e) dobleMD(p + e + 2 * ne * s) = ((e + s) % 2 ? 1 : -1) * (1000.0 + e % 17);
  // Arrays created from here on belong to this pair, those above to the one colocaBarras left.
  banco::exige(PONPREF("Korv", "ane "), "PONPREF");
  p = crea("NPD", "E", 1, 1);
  enteroMD(p) = 1;
  p = crea("INPD", "E", 1, 1);
  enteroMD(p) = 1;
  p = crea("I_CARD", "E", 1, 1);
  enteroMD(p) = 1411;  // legs braced along their line
}

void BM_ComprobacionesASCE(benchmark::State& st) {
  colocaLinea();
  for (auto _ : st) {
    double suma = 0;
    // Opened once per evaluation, before any check, and released after the last, so its cost is
    // part of the measured time.
    if (IndiceBarras("A_IM") != 0) {
      st.SkipWithError("the bar index cannot be opened");
      return;
    }
    // States and bars are numbered from 1 in the checks, unlike the fill loops above; one
    // evaluation makes 2 * 2000 = 4000 passes.
    for (int j = 1; j <= kEstados; ++j)
      for (int e = 1; e <= kBarras; ++e) {
        double r = 0, s = 0;
        if (RESTT_ASCE(e, j, r) != 0 || RESTE_ASCE(e, j, 200, 150, s) != 0) {
          st.SkipWithError("a check failed");
          return;
        }
        suma += r + s;
      }
    if (IndiceBarras("C_IM") != 0) {
      st.SkipWithError("the bar index cannot be released");
      return;
    }
    // Using the sum keeps the compiler from discarding it as an unused result.
    benchmark::DoNotOptimize(suma);
  }
}
BENCHMARK(BM_ComprobacionesASCE)->Unit(benchmark::kMillisecond);

}  // namespace
