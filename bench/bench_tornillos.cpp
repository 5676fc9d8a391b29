// Bolt sizing of a lattice tower of 5,000 truss bars in 200 design properties of bolted angles
// and 4 load states: three catalogue searches per design property and one count per bar and
// state. Target: well under a second.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "files/files.h"
#include "info/info.h"
#include "memory/memory.h"
#include "optdata/optdata.h"
#include "sections/sections.h"
#include "modelo_barras.h"
#include "estado_banco.h"

namespace {

using namespace korvane;

using banco::crea;

void colocaTorre(int ne, int npd, int nhc) {
  const int nu = ne + 1;
  banco::colocaBarras(40 * ne + 400'000, ne, nu, 1, npd, nhc, "cmkp");
  int p = 0;
  ReiniciaNivelCatalogo();
  banco::exige(PERFIL("ABRE"), "PERFIL");
  // Element e: nodes e, e+1, material 1, property set (e mod npd) + 1, structural type 1 or 2.
  p = crea("INFE", "E", ne, 6);
  for (int e = 0; e < ne; ++e) {
    enteroMD(p + e) = e + 1;
    enteroMD(p + ne + e) = e + 2;
    enteroMD(p + 2 * ne + e) = 1;
    enteroMD(p + 3 * ne + e) = e % npd + 1;
    enteroMD(p + 5 * ne + e) = e % 2 + 1;
  }
  p = crea("LONG", "D", ne, 1);
  for (int e = 0; e < ne; ++e) dobleMD(p + e) = 1.0 + e % 7;
  crea("COOR", "D", nu, 3);
  p = crea("PROE", "D", npd, 22);
  for (int g = 0; g < npd; ++g) dobleMD(p + g) = 5.0 + 7.0 * g / npd;  // areas 5 to 12 cm2
  p = crea("PROM", "D", 1, 8);
  dobleMD(p + 5) = 2600.0;
  p = crea("ESF", "D", ne, 2, nhc);
  for (int s = 0; s < nhc; ++s)
    for (int e = 0; e < ne; ++e) dobleMD(p + e + 2 * ne * s) = (e % 13 - 6) * 1500.0 * (s + 1);
  banco::exige(PONPREF("Korv", "ane "), "PONPREF");
  p = crea("NPD", "E", 1, 1);
  enteroMD(p) = npd;
  p = crea("INPD", "E", npd, 1);
  for (int j = 0; j < npd; ++j) enteroMD(p + j) = j + 1;
  p = crea("I_CARD", "E", 2, 1);
  enteroMD(p) = 1001;
  enteroMD(p + 1) = 2;
  crea("GAMAD", "A8", npd, 1);
  crea("COND", "A12", npd, 1);
  crea("IDPERF", "A12", npd, 1);
  banco::exige(ESCMDA("GAMAD", std::vector<std::string>(npd, "L"), 8), "ESCMDA");
  banco::exige(ESCMDA("COND", std::vector<std::string>(npd, "L"), 12), "ESCMDA");
  crea("TIPTOR", "A8", 1, 1);
  banco::exige(ESCMDA("TIPTOR", std::vector<std::string>{"ORD 4t"}, 8), "ESCMDA");
}

void BM_TornillosTorre(benchmark::State& st) {
  colocaTorre(5000, 200, 4);
  for (auto _ : st) {
    if (MTORNIL() != 0) st.SkipWithError("MTORNIL");
  }
}
BENCHMARK(BM_TornillosTorre)->Unit(benchmark::kMillisecond);

}  // namespace
