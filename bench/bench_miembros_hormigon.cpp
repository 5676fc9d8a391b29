// The bending, shear and torsion constraints and the cost of a 1,000-member reinforced-concrete
// frame (500 rectangular beams, 500 rectangular columns) in 4 load states, with the element-data
// service open for the evaluation. Target: no more than one linear analysis of a frame that size
// (bench_analysis, BM_AnalisisViga/250: 1,001 bars).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "checks/checks.h"
#include "files/files.h"
#include "info/info.h"
#include "memory/memory.h"
#include "modelo_barras.h"
#include "optdata/optdata.h"

namespace {

using namespace korvane;
using banco::crea;

constexpr int kMiembros = 1000, kEstados = 4;

void colocaPortico() {
  const int ne = kMiembros, nu = ne + 1;
  banco::colocaBarras(100 * ne + 400'000, ne, nu, 2, 2, kEstados, "mkp ");
  int p = crea("INFE", "E", ne, 6);
  // Even elements beams (property set 1), odd ones columns (property set 2).
  for (int e = 0; e < ne; ++e) {
    enteroMD(p + e) = e + 1, enteroMD(p + ne + e) = e + 2;
    enteroMD(p + 2 * ne + e) = 1, enteroMD(p + 3 * ne + e) = e % 2 + 1;
  }
  p = crea("LONG", "D", ne, 1);
  for (int e = 0; e < ne; ++e) dobleMD(p + e) = 3.0 + e % 3;
  crea("COOR", "D", nu, 3);
  p = crea("PROE", "D", 2, 22);
  dobleMD(p) = 0.15, dobleMD(p + 1) = 0.16;
  p = crea("PROM", "D", 1, 8);
  dobleMD(p) = 2.7e9;
  p = crea("SIGM", "R", 2, 3);
  for (int g = 0; g < 2; ++g) realMD(p + g) = 2.5e6f, realMD(p + 2 + g) = 4.1e7f, realMD(p + 4 + g) = 4.1e7f;
  p = crea("ESF", "D", ne, 12, kEstados);
  for (int s = 0; s < kEstados; ++s)
    for (int e = 0; e < ne; ++e) {
      auto v = [&](int k) -> double& { return dobleMD(p + e + ne * (k - 1) + 12 * ne * s); };
      const double f = 1.0 + 0.1 * s + 0.01 * (e % 7);
      if (e % 2 == 0) {
        v(2) = 6000 * f, v(8) = -3000 * f, v(4) = 800 * f, v(10) = -800 * f;
        v(6) = -10000 * f, v(12) = 5000 * f;
      } else {
        v(1) = 1e5 * f, v(7) = -1e5 * f, v(6) = 1e4 * f, v(12) = -5e3 * f, v(2) = 2000 * f;
      }
    }
  PONPREF("Korv", "ane ");
  p = crea("NPD", "E", 1, 1);
  enteroMD(p) = 2;
  p = crea("INPD", "E", 2, 1);
  enteroMD(p) = 1, enteroMD(p + 1) = 2;
  crea("TIPP", "A4", 2, 1);
  ESCMDA("TIPP", std::vector<std::string>{"VHSR", "PHSR"}, 4);
  // Beam H B AS AI AT = v1..v5, column H B AL AT = v6..v9.
  const int pi = crea("INVP", "E", 2, 7), pf = crea("FACP", "R", 2, 7), pe = crea("EXVP", "R", 2, 7);
  const int invp[2][7] = {{1, 2, 3, 4, 5, 1, 1}, {6, 7, 8, 9, 1, 1, 1}};
  for (int k = 0; k < 2; ++k)
    for (int j = 0; j < 7; ++j) enteroMD(pi + k + 2 * j) = invp[k][j], realMD(pf + k + 2 * j) = 1, realMD(pe + k + 2 * j) = 1;
  p = crea("VDIS", "D", 9, 1);
  const double vd[9] = {0.5, 0.3, 5e-4, 10e-4, 5e-4, 0.4, 0.4, 16e-4, 5e-4};
  for (int i = 0; i < 9; ++i) dobleMD(p + i) = vd[i];
  p = crea("COSH", "R", 2, 5);
  for (int i = 0; i < 10; ++i) realMD(p + i) = 1.0f;
  crea("FOBJ", "D", 1, 1);
}

void BM_MiembrosHormigon(benchmark::State& st) {
  colocaPortico();
  for (auto _ : st) {
    double suma = 0;
    int n = 0;
    double x = 0;
    std::string t;
    INF_E_H(0, "A_IM", n, x, t);
    if (FOBJ_H() != 0) st.SkipWithError("cost");
    for (int j = 1; j <= kEstados; ++j)
      for (int e = 1; e <= kMiembros; ++e) {
        double a = 0, b = 0, c = 0;
        if (DTENN_H(e, j, a) != 0 || DTENT_H(e, j, b) != 0 || DTENTO_H(e, j, c) != 0) {
          st.SkipWithError("a check failed");
          return;
        }
        suma += a + b + c;
      }
    INF_E_H(0, "C_IM", n, x, t);
    benchmark::DoNotOptimize(suma);
  }
}
BENCHMARK(BM_MiembrosHormigon)->Unit(benchmark::kMillisecond);

}  // namespace
