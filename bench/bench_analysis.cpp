// Speed of the band solver workers (profile L D Lt reduction and the two sweeps of one block, on
// a symmetric positive definite band matrix of n equations and half band b) and of the whole
// linear sequence on plane truss girders.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>

#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "files/files.h"
#include "info/info.h"
#include "memory/memory.h"
#include "modelo_viga.h"
#include "platform/rt/globals.h"
#include "estado_banco.h"

using namespace korvane;
using korvane::banco::colocaViga;

namespace {

// A diagonally dominant band matrix: 2b + 1 on the diagonal, -1 on every codiagonal.
std::vector<double> matrizBanda(int n, int b) {
  // Row i keeps its diagonal in a[i] and the entry of column i + j in a[i + n j], so b counts the
  // diagonal as one of the stored columns.
  std::vector<double> a(static_cast<std::size_t>(n) * b, 0.0);
  for (int i = 0; i < n; ++i) {
    a[i] = 2.0 * b + 1.0;
    // The test i + j < n leaves the places past the last column at zero: with n = 5 and b = 3, row
    // 4 stores its diagonal alone. A row meets at most 2(b - 1) entries of -1, counting both
    // triangles, which stays under the 2b + 1 of its diagonal.
    for (int j = 1; j < b && i + j < n; ++j) a[i + static_cast<std::size_t>(n) * j] = -1.0;
  }
  return a;
}

void BM_FactorizaBloque(benchmark::State& st) {
  const int n = static_cast<int>(st.range(0)), b = static_cast<int>(st.range(1));
  const std::vector<double> original = matrizBanda(n, b);
  std::vector<int> loco(static_cast<std::size_t>(n + b - 1));
  perfilBloque(original.data(), n, b, loco.data());
  for (auto _ : st) {
    st.PauseTiming();
    // The factorisation writes over the matrix, so each pass needs an unfactored copy; it is made
    // with the clock stopped, as copying n b doubles is not part of the figure.
    std::vector<double> a = original;
    st.ResumeTiming();
    double pivMin = 0;
    bool singular = false;
    std::vector<char> malo(static_cast<std::size_t>(n));
    if (factorizaBloque(a.data(), n, b, n, loco.data(), nullptr, 1e-12, 1, pivMin, singular, malo.data(), {}, {}) !=
        0) {
      st.SkipWithError("la factorización falla");
      return;
    }
    benchmark::DoNotOptimize(a.data());
  }
  // The work is taken as n b² per pass, and the counter gives it per second: 2000 equations with b
  // = 20 count 800,000, so cases of different sizes can be compared.
  st.counters["ecuaciones_x_banda2"] =
      benchmark::Counter(static_cast<double>(n) * b * b, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_FactorizaBloque)->Args({2000, 20})->Args({20000, 20})->Args({20000, 100})->Args({50000, 200});

void BM_Barridos(benchmark::State& st) {
  const int n = static_cast<int>(st.range(0)), b = static_cast<int>(st.range(1));
  std::vector<double> a = matrizBanda(n, b);
  std::vector<int> loco(static_cast<std::size_t>(n + b - 1));
  perfilBloque(a.data(), n, b, loco.data());
  double pivMin = 0;
  bool singular = false;
  std::vector<char> malo(static_cast<std::size_t>(n));
  // One factorisation before the loop serves every pass, since the sweeps only read the factor;
  // its time stays out of the measurement.
  banco::exige(
      factorizaBloque(a.data(), n, b, n, loco.data(), nullptr, 1e-12, 1, pivMin, singular, malo.data(), {}, {}),
      "factorizaBloque");
  std::vector<double> x(static_cast<std::size_t>(n), 1.0);
  for (auto _ : st) {
    // The forward sweep must come first, as the backward one works on what it leaves in x; if it
    // fails, || skips the second.
    if (barridoAdelante(a.data(), n, b, n, loco.data(), x.data(), {}) != 0 ||
        barridoAtras(a.data(), n, b, n, loco.data(), x.data(), {}) != 0) {
      st.SkipWithError("los barridos fallan");
      return;
    }
    benchmark::DoNotOptimize(x.data());
  }
}
BENCHMARK(BM_Barridos)->Args({20000, 20})->Args({50000, 200});

}  // namespace

// ---- The whole linear sequence on a plane truss girder ---------------------------------------

namespace {

void BM_AnalisisViga(benchmark::State& st) {
  const int p = static_cast<int>(st.range(0));
  const std::string carpeta =
      (std::filesystem::temp_directory_path() / ("korvane_bench_" + std::to_string(getpid()))).string();
  std::filesystem::create_directories(carpeta);
  int estado = 0;
  banco::exige(AbreArchivosGlobales(carpeta + "/viga", "", estado), "AbreArchivosGlobales");
  banco::exige(IniArchivosLogicos(), "IniArchivosLogicos");
  for (auto _ : st) {
    st.PauseTiming();
    colocaViga(p);
    // Cleared before each analysis because the check after PEMOAN takes any nonzero value as a
    // failure of this pass.
    EstadoProceso = 0;
    st.ResumeTiming();
    banco::exige(OrdenAnalisis("ANALISIS"), "OrdenAnalisis");
    PEMOAN(1);
    if (EstadoProceso != 0) st.SkipWithError("el análisis falla");
  }
  // A girder of 250 panels counts 1001 bars.
  st.counters["barras"] = 4.0 * p + 1;
  static_cast<void>(CierraArchivosLogicos());
  static_cast<void>(CierraArchivosGlobales());
  // The folder goes only after both sets of files are closed; setting KORVANE_BENCH_GUARDA to any
  // value, even an empty one, keeps it for inspection.
  if (!getenv("KORVANE_BENCH_GUARDA")) std::filesystem::remove_all(carpeta);
}
BENCHMARK(BM_AnalisisViga)->Arg(250)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace
