// Speed of the assembly, factorisation and solution of one plane truss girder against the
// number of blocks its stiffness matrix is cut into: one block in the heap, or several on the
// scratch files RIBL, RITB (and AUX1, AUX2 when the band reaches past the next block); and of a
// cube of trusses, a wide band, by blocks against in memory in the same run.
#include <benchmark/benchmark.h>

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>

#include "analysis/analysis.h"
#include "files/files.h"
#include "memory/memory.h"
#include "modelo_viga.h"
#include "platform/rt/globals.h"
#include "estado_banco.h"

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
  banco::exige(AbreArchivosGlobales(carpeta + "/viga", "", estado), "AbreArchivosGlobales");
  banco::exige(IniArchivosLogicos(), "IniArchivosLogicos");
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
  static_cast<void>(CierraArchivosLogicos());
  static_cast<void>(CierraArchivosGlobales());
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
// The processor time of this process, in seconds.
double cpu() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// A cube of n x n x n nodes 1 apart, numbered along X, then Y, then Z, each node tied by a bar to
// each of its 26 neighbours (13 bars a node), the bottom layer fixed, a lateral load at every top
// node: 3 n^2 (n - 1) equations and a half band of 3 (n^2 + n + 2), which the diagonal of a cell
// reaches (for n = 20: 22,800 equations, band 1,266).
void colocaCubo(int n) {
  const int nu = n * n * n;
  auto id = [&](int i, int j, int k) { return 1 + i + n * (j + n * k); };
  const int q = banco::colocaNudos(nu, 60'000'000, [&](int i) {
    const int fijo = i < n * n ? 1 : 0;
    return std::array<int, 6>{fijo, fijo, fijo, 1, 1, 1};
  });
  for (int k = 0; k < n; ++k)
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < n; ++i) {
        const int r = id(i, j, k) - 1;
        dobleMD(q + r) = i, dobleMD(q + r + nu) = j, dobleMD(q + r + 2 * nu) = k;
      }
  std::vector<std::array<int, 2>> barras;
  std::vector<double> longitudes;
  for (int k = 0; k < n; ++k)
    for (int j = 0; j < n; ++j)
      for (int i = 0; i < n; ++i)
        for (int c = -1; c <= 1; ++c)
          for (int b = -1; b <= 1; ++b)
            for (int a = -1; a <= 1; ++a) {
              // Each pair once: the neighbours ahead in the numbering.
              if (c < 0 || (c == 0 && (b < 0 || (b == 0 && a <= 0)))) continue;
              const int ii = i + a, jj = j + b, kk = k + c;
              if (ii < 0 || ii >= n || jj < 0 || jj >= n || kk >= n) continue;
              barras.push_back({id(i, j, k), id(ii, jj, kk)});
              longitudes.push_back(std::sqrt(double(a * a + b * b + c * c)));
            }
  banco::colocaBarras(barras);
  std::vector<int> arriba;
  for (int r = nu - n * n + 1; r <= nu; ++r) arriba.push_back(r);
  banco::colocaCargasYComunes(arriba, 0, 1.0, longitudes);
}

// The cube of side n (one thread): assembly, factorisation and solution with the matrix in one
// block in memory, then in `bloques` blocks on the scratch files, each timed by the processor time
// of the process (what the system spends on the files included); the ratio of the two, and the
// largest difference of the displacements over the largest displacement.
void BM_CuboBloquesContraMemoria(benchmark::State& st) {
  const int n = static_cast<int>(st.range(0)), bloques = static_cast<int>(st.range(1));
  const std::string carpeta =
      (std::filesystem::temp_directory_path() / ("korvane_bench_cubo_" + std::to_string(getpid())))
          .string();
  std::filesystem::create_directories(carpeta);
  int estado = 0;
  banco::exige(AbreArchivosGlobales(carpeta + "/cubo", "", estado), "AbreArchivosGlobales");
  banco::exige(IniArchivosLogicos(), "IniArchivosLogicos");
  PonHilosSolver(1);
  colocaCubo(n);
  pasos({1, 2, 3, 4});
  auto& c = Contadores;
  auto corre = [&](int b, std::vector<double>& u) {
    c.NEQB = (c.NEQ + b - 1) / b;
    c.NBLOQS = (c.NEQ - 1) / c.NEQB + 1;
    const double t0 = cpu();
    pasos({5, 6, 7});
    const double t = cpu() - t0;
    int p = 0;
    banco::exige(BUSCA("DE01", p), "BUSCA");
    u.assign(static_cast<std::size_t>(c.NEQ), 0.0);
    for (int i = 0; i < c.NEQ && p > 0; ++i) u[i] = dobleMD(p + i);
    return t;
  };
  for (auto _ : st) {
    std::vector<double> um, ub;
    const double memoria = corre(1, um);
    const double enBloques = corre(bloques, ub);
    if (EstadoProceso != 0) st.SkipWithError("el análisis falla");
    double dif = 0, mayor = 0;
    for (std::size_t i = 0; i < um.size(); ++i) {
      dif = std::max(dif, std::fabs(um[i] - ub[i]));
      mayor = std::max(mayor, std::fabs(um[i]));
    }
    st.counters["memoria_cpu_s"] = memoria;
    st.counters["bloques_cpu_s"] = enBloques;
    st.counters["bloques_sobre_memoria"] = enBloques / memoria;
    st.counters["dif_relativa"] = mayor > 0 ? dif / mayor : -1;
  }
  st.counters["ecuaciones"] = c.NEQ;
  st.counters["banda"] = c.ANCHOBANDA;
  st.counters["bloques"] = c.NBLOQS;
  PonHilosSolver(0);
  static_cast<void>(CierraArchivosLogicos());
  static_cast<void>(CierraArchivosGlobales());
  std::filesystem::remove_all(carpeta);
}
BENCHMARK(BM_CuboBloquesContraMemoria)->Args({20, 5})->Args({20, 12})->Unit(benchmark::kSecond)->Iterations(1);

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
