// The variable transformation at the limit of 1,000 design variables, all active: its build
// (MTRSVO, which clears and fills the 1,000 x 1,000 matrix) and one mapping each way.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "memory/memory.h"
#include "optdata/optdata.h"
#include "optimisation/optimisation.h"
#include "estado_banco.h"

namespace {

using namespace korvane;

constexpr int kN = 1000;

// Builds the problem on a new store, so no benchmark depends on what an earlier one left. tipo may
// have at most 8 characters, the width of TRSVAR.
void problema(const char* tipo) {
  // The store has to hold MTRS, which alone takes 1,000 x 1,000 doubles.
  banco::exige(INICMD(4'000'000), "INICMD");
  banco::exige(PONPREF(kPrefDiseno1, kPrefDiseno2), "PONPREF");
  int p = 0;
  banco::exige(CREA("ICPD", "E4", 6, 1, 1, p), "CREA");
  banco::exige(CREA("ICON", "E4", 6, 1, 1, p), "CREA");
  banco::exige(ESCMDE("ICPD", std::vector<int>{0, 0, kN, 0, 0, 0}), "ESCMDE");
  banco::exige(ESCMDE("ICON", std::vector<int>{0, 0, kN, 0, 0, 0}), "ESCMDE");
  std::vector<double> x(kN), lo(kN, 0.1), hi(kN, 100.0);
  std::vector<int> indv(kN), ivdis(4 * kN, 0);
  // ivdis holds four columns of kN one after another, the first two left at zero. For i = 17, x is
  // back at 1, indv[17] = 18, ivdis[2017] = 1 and ivdis[3017] = 18. The values of x run from 1 to
  // 17, inside the bounds 0.1 and 100.
  for (int i = 0; i < kN; ++i) {
    x[static_cast<std::size_t>(i)] = 1.0 + i % 17;
    indv[static_cast<std::size_t>(i)] = i + 1;
    ivdis[static_cast<std::size_t>(2 * kN + i)] = 1;
    ivdis[static_cast<std::size_t>(3 * kN + i)] = i + 1;
  }
  // Only VDIS, DMIN and DMAX are given values below; the other four are just created here.
  for (const char* a : {"VDIS", "DMIN", "DMAX", "VCD0", "VOPT", "XLV", "XUV"})
    banco::exige(CREA(a, "D8", kN, 1, 1, p), "CREA");
  banco::exige(CREA("MTRS", "D8", kN, kN, 1, p), "CREA");
  banco::exige(CREA("I_VDIS", "E4", kN, 4, 1, p), "CREA");
  banco::exige(CREA("INDV", "E4", kN, 1, 1, p), "CREA");
  banco::exige(CREA("TRSVAR", "A8", 1, 1, 1, p), "CREA");
  banco::exige(CREA("IMPTRSV", "A4", 1, 1, 1, p), "CREA");
  banco::exige(ESCMDD("VDIS", x), "ESCMDD");
  banco::exige(ESCMDD("DMIN", lo), "ESCMDD");
  banco::exige(ESCMDD("DMAX", hi), "ESCMDD");
  banco::exige(ESCMDE("I_VDIS", ivdis), "ESCMDE");
  banco::exige(ESCMDE("INDV", indv), "ESCMDE");
  // The text is padded with blanks to the full 8 characters: "OM1T" gets four.
  banco::exige(
      ESCMDA("TRSVAR", std::vector<std::string>{std::string(tipo) + std::string(8 - std::string(tipo).size(), ' ')}, 8),
      "ESCMDA");
  banco::exige(ESCMDA("IMPTRSV", std::vector<std::string>{"NO  "}, 4), "ESCMDA");
}

void BM_MTRSVO(benchmark::State& s) {
  problema("OM1T");
  // Each pass rebuilds the matrix over the same arrays, with no new setup.
  for (auto _ : s) MTRSVO();
}
BENCHMARK(BM_MTRSVO)->Unit(benchmark::kMicrosecond);

void BM_MTRSXD(benchmark::State& s) {
  problema("OM1T");
  // The matrix is built once before the loop, so the time measured is that of the mapping alone.
  MTRSVO();
  for (auto _ : s) MTRSXD();
}
BENCHMARK(BM_MTRSXD)->Unit(benchmark::kMicrosecond);

void BM_MTRSDX(benchmark::State& s) {
  problema("OM1T");
  MTRSVO();
  // The arrays are passed by name, and both were created by problema with kN values.
  for (auto _ : s) MTRSDX("VDIS", "VOPT");
}
BENCHMARK(BM_MTRSDX)->Unit(benchmark::kMicrosecond);

}  // namespace
