// Speed of the assembly, factorisation and solution of one plane truss girder against the
// number of blocks its stiffness matrix is cut into: one block in the heap, or several on the
// scratch files RIBL, RITB (and AUX1, AUX2 when the band reaches past the next block).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>

#include "analysis/analysis.h"
#include "files/files.h"
#include "modelo_viga.h"
#include "platform/rt/globals.h"

using namespace korvane;

namespace {

// The girder of `paneles` panels numbered, planned, with its element matrices and load vectors,
// and cut into `bloques` blocks.
void preparaViga(int paneles, int bloques) {
  banco::colocaViga(paneles);
  EstadoProceso = 0;
  PasosAnalisis.fill(0);
  for (int k : {1, 2, 3, 4}) PasosAnalisis[k - 1] = 1;
  PEMOAN(0);
  auto& c = Contadores;
  c.NEQB = (c.NEQ + bloques - 1) / bloques;
  c.NBLOQS = (c.NEQ - 1) / c.NEQB + 1;
}

void pasos(std::initializer_list<int> lista) {
  EstadoProceso = 0;
  PasosAnalisis.fill(0);
  for (int k : lista) PasosAnalisis[k - 1] = 1;
  PEMOAN(0);
}

// Arguments: panels of the girder, blocks of the matrix; what is timed: the assembly, the
// factorisation and the solution, or the two last, or the assembly alone.
enum class Medida { Todo, FactorSolucion, Ensamblaje };
void bloquesViga(benchmark::State& st, Medida medida) {
  const int paneles = static_cast<int>(st.range(0)), bloques = static_cast<int>(st.range(1));
  const std::string carpeta =
      (std::filesystem::temp_directory_path() / ("korvane_bench_ooc_" + std::to_string(getpid())))
          .string();
  std::filesystem::create_directories(carpeta);
  int estado = 0;
  AbreArchivosGlobales(carpeta + "/viga", "", estado);
  IniArchivosLogicos();
  preparaViga(paneles, bloques);
  for (auto _ : st) {
    if (medida == Medida::FactorSolucion) {
      st.PauseTiming();
      pasos({5});
      st.ResumeTiming();
      pasos({6, 7});
    } else if (medida == Medida::Ensamblaje) {
      pasos({5});
    } else {
      pasos({5, 6, 7});
    }
    if (EstadoProceso != 0) st.SkipWithError("el análisis falla");
  }
  const auto& c = Contadores;
  st.counters["ecuaciones"] = c.NEQ;
  st.counters["banda"] = c.ANCHOBANDA;
  st.counters["bloques"] = c.NBLOQS;
  st.counters["ec_por_bloque"] = c.NEQB;
  CierraArchivosLogicos();
  CierraArchivosGlobales();
  std::filesystem::remove_all(carpeta);
}

// Assembly, factorisation and solution. Each pass of the assembly meets only the elements (or
// the records of the element file) that reach its pair of blocks.
void BM_BloquesViga(benchmark::State& st) { bloquesViga(st, Medida::Todo); }
// Factorisation and solution alone: every block read once, written once, read twice.
void BM_BloquesVigaFactorSolucion(benchmark::State& st) {
  bloquesViga(st, Medida::FactorSolucion);
}
// The assembly alone.
void BM_BloquesVigaEnsamblaje(benchmark::State& st) { bloquesViga(st, Medida::Ensamblaje); }
BENCHMARK(BM_BloquesViga)
    ->ArgsProduct({{20000}, {1, 2, 3, 8, 32, 128, 512, 2048, 16384}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BloquesVigaFactorSolucion)
    ->ArgsProduct({{20000}, {1, 2, 3, 8, 32, 128, 512, 2048, 16384}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BloquesVigaEnsamblaje)
    ->ArgsProduct({{20000}, {1, 8, 128, 2048}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
