// One evaluation of a design (objective, stresses with the buckling coefficient, slenderness,
// displacements) of a 10,000-bar truss girder in 4 load states, against its linear analysis.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "checks/checks.h"
#include "files/files.h"
#include "frame/frame.h"
#include "info/info.h"
#include "input/input.h"
#include "input/modelo.h"
#include "input/modelo2.h"
#include "memory/memory.h"
#include "optdata/optdata.h"
#include "platform/rt/globals.h"

#include "carga_diseno.h"

namespace {

using namespace korvane;

constexpr int kPaneles = 2500, kEstados = 4;  // 4 bars a panel and the first vertical

std::string modelo() {
  const int ne = 4 * kPaneles + 1;
  std::string t = banco::vigaDiseno(kPaneles, "Viga", "OPTIM");
  t += ">CARGAS\n";
  for (int h = 1; h <= kEstados; ++h)
    t += "ESTADO " + std::to_string(h) + " \"S\"\nCARGAS EN NUDOS\n" + std::to_string(2 * (kPaneles / 2) + 2) +
         " 0 -" + std::to_string(h) + ".0\n";
  t += ">FIN\n*VARIABLES DE DISENO\n 1 - 4 A 1.0E-4 1.0E-3 1.0E-2\nFIN\n>CARACTERISTICAS DE DISENO\n"
       "TENSIONES MAXIMAS\n 1 A 4 1.5E5 1.5E5 2.75E5\nFIN\n" + banco::propiedadesDisenoViga();
  t += ">FUNCION OBJETIVO\nTIPF = PESO\nFIN\n>RESTRICCIONES DE TENSION\nELEMENTOS RESTRINGIDOS\n"
       "TIPO = PANDEO_W ELEMENTOS = 1 A " + std::to_string(ne) + "\nFIN\n>RESTRICCIONES DE ESBELTEZ\n"
       "ELEMENTOS RESTRINGIDOS\nTIPO = NORM ELEMENTOS = 1 A " + std::to_string(ne) + "\nFIN\n"
       ">RESTRICCIONES DE DESPLAZAMIENTO\n";
  for (int i = 1; i <= 50; ++i) t.append(" ").append(std::to_string(2 * (i * kPaneles / 51) + 2)).append(" 2 0.05 0.05\n");
  t += "FIN\n";
  return t;
}

void carga() {
  static bool hecho = false;
  if (hecho) return;
  hecho = true;
  banco::cargaDiseno("evaluacion", modelo());
  OrdenAnalisis("ANALISIS");
  PEMOAN(1);
  PONPREF(kPrefDiseno1, kPrefDiseno2);
  int nrest = 0, p = 0;
  LECMDE1("NREST", nrest);
  CREA("FOBJ", "D8", 1, 1, 1, p);
  CREA("REST", "D8", nrest, 1, 1, p);
  CREA("I_REST", "E4", nrest, 4, 1, p);
  CREA("IRES", "E4", nrest, 1, 1, p);
  ESCMDE("IRES", std::vector<int>(static_cast<std::size_t>(nrest), 1));
  CREA_0("OIAO", "A4", 15, 1, 1, p);
  if (EstadoProceso != 0) std::abort();
}

void BM_Analisis(benchmark::State& s) {
  carga();
  for (auto _ : s) {
    OrdenAnalisis("ANALISIS");
    PEMOAN(0);
  }
}
BENCHMARK(BM_Analisis)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_IntAO(benchmark::State& s) {
  carga();
  int nrest = 0;
  for (auto _ : s) {
    PONPREF(kPrefDiseno1, kPrefDiseno2);
    std::vector<std::string> o = {"FUNV", "RESV"};
    o.resize(15, "****");
    ESCMDA("OIAO", o, 4);
    IntAO();
    if (EstadoProceso != 0) s.SkipWithError("IntAO");
  }
  PONPREF(kPrefDiseno1, kPrefDiseno2);
  LECMDE1("NREST", nrest);
  s.counters["entradas"] = nrest;
}
BENCHMARK(BM_IntAO)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
