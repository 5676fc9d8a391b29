// The genetic algorithm on a generated plane truss of 201 bars (a girder of 50 panels) with
// stress and displacement constraints in 2 load states: 20 generations of 30 individuals, the
// time per evaluation against the drivers' evaluation of a design alone (M_FUNCS: the mapping,
// the linear analysis and the constraint evaluation).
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
#include "genetic/genetic.h"
#include "info/info.h"
#include "input/input.h"
#include "input/modelo.h"
#include "input/modelo2.h"
#include "memory/memory.h"
#include "optdata/optdata.h"
#include "optimisation/optimisation.h"
#include "platform/rt/globals.h"

#include "carga_diseno.h"
#include "estado_banco.h"

namespace {

using namespace korvane;

constexpr int kPaneles = 50, kEstados = 2;

std::string modelo() {
  const int ne = 4 * kPaneles + 1;
  std::string t = banco::vigaDiseno(kPaneles, "Viga AG", "OPT_AG");
  t += ">CARGAS\n";
  for (int h = 1; h <= kEstados; ++h)
    t += "ESTADO " + std::to_string(h) + " \"S\"\nCARGAS EN NUDOS\n" + std::to_string(2 * (kPaneles / (h + 1)) + 2) +
         " 0 -" + std::to_string(10 * h) + ".0\n";
  t += ">FIN\n*VARIABLES DE DISENO\n 1 - 4 A 1.0E-4 1.0E-3 1.6E-3 ACTIVA CONT\nFIN\n>CARACTERISTICAS DE DISENO\n"
       "TENSIONES MAXIMAS\n 1 A 4 1.5E5 1.5E5 2.75E5\nFIN\n" + banco::propiedadesDisenoViga();
  t += ">FUNCION OBJETIVO\nTIPF = PESO\nFIN\n>RESTRICCIONES DE TENSION\nELEMENTOS RESTRINGIDOS\n"
       "ESTADOS 1 2\nTIPO = TENSION ELEMENTOS = 1 A " + std::to_string(ne) + "\nFIN\n"
       ">RESTRICCIONES DE DESPLAZAMIENTO\nESTADOS 1 2\n";
  for (int i = 1; i <= 10; ++i) t.append(" ").append(std::to_string(2 * (i * kPaneles / 11) + 2)).append(" 2 0.05 0.05\n");
  t += "FIN\n&GA NPOPSIZ = 30, MAXGEN = 20, PCROSS = 0.8, IUNIFRM = 1, PMUTATE = 0.03, IELITE = 3,\n"
       " NPOSIBL = 4*16, TIPOFT = 'Fobj', TIPOFD = 'Fobj', FACT = 10.0, FACD = 10.0 /\n";
  return t;
}

void carga() {
  static bool hecho = false;
  if (hecho) return;
  hecho = true;
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "korvane_bench_genetico";
  CarpetaResultados = (dir / "Resultados").string() + "/";
  CarpetaImagenes = (dir / "Imagenes").string() + "/";
  // The drivers' evaluation processor, as the program registers it at start-up.
  banco::cargaDiseno("genetico", modelo(), [] {
    RegistraComprobaciones();
    RegistraOptimizacion();
    RegistraPasosAG();
  });
  banco::exige(OrdenAnalisis("ANALISIS"), "OrdenAnalisis");
  PEMOAN(1);
  // The result vectors and the first evaluation, as a run of the drivers sets them up.
  banco::vectoresDeResultados();
  M_FUNCS(1);
  if (EstadoProceso != 0) std::abort();
}

// One evaluation of the design as the genetic algorithm asks it of the drivers: the objective
// and the constraints of the design in VOPT (mapping, linear analysis, checks).
void BM_EvaluacionSola(benchmark::State& s) {
  carga();
  for (auto _ : s) {
    M_FUNCS(0);
    if (EstadoProceso != 0) s.SkipWithError("evaluación");
  }
}
BENCHMARK(BM_EvaluacionSola)->Unit(benchmark::kMillisecond)->Iterations(60);

void BM_CicloAG_Celosia201(benchmark::State& s) {
  carga();
  EscrituraAG = 0;
  for (auto _ : s) {
    comunAG.PRIMERAEVAL = 1;
    comunAG.IDUM = -10000;
    EstadoProceso = 0;
    CicloAG();
    if (EstadoProceso != 0) s.SkipWithError("CicloAG");
  }
  s.counters["evaluaciones"] = nEvalFunc;
  s.counters["ms_por_evaluacion"] =
      benchmark::Counter(static_cast<double>(nEvalFunc) * s.iterations(),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  s.counters["peso"] = comunAG.FOMEJORVAL;
}
BENCHMARK(BM_CicloAG_Celosia201)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
