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
#include "analysis/nucleo.h"
#include "files/files.h"
#include "info/info.h"
#include "memory/memory.h"
#include "platform/rt/globals.h"

using namespace korvane;

namespace {

// A diagonally dominant band matrix: 2b + 1 on the diagonal, -1 on every codiagonal.
std::vector<double> matrizBanda(int n, int b) {
  std::vector<double> a(static_cast<std::size_t>(n) * b, 0.0);
  for (int i = 0; i < n; ++i) {
    a[i] = 2.0 * b + 1.0;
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
    std::vector<double> a = original;
    st.ResumeTiming();
    double pivMin = 0;
    bool singular = false;
    factorizaBloque(a.data(), n, b, n, loco.data(), 1e-14, 1, pivMin, singular, {}, {});
    benchmark::DoNotOptimize(a.data());
  }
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
  factorizaBloque(a.data(), n, b, n, loco.data(), 1e-14, 1, pivMin, singular, {}, {});
  std::vector<double> x(static_cast<std::size_t>(n), 1.0);
  for (auto _ : st) {
    barridoAdelante(a.data(), n, b, n, loco.data(), x.data(), {});
    barridoAtras(a.data(), n, b, n, loco.data(), x.data(), {});
    benchmark::DoNotOptimize(x.data());
  }
}
BENCHMARK(BM_Barridos)->Args({20000, 20})->Args({50000, 200});

}  // namespace

// ---- The whole linear sequence on a plane truss girder ---------------------------------------

namespace {

int creaArreglo(const char* nombre, const char* tipo, int n1, int n2 = 1) {
  int inicio = 0;
  CREA(nombre, tipo, n1, n2, 1, inicio);
  return inicio;
}

// A girder of p panels of 1 x 1 with bottom and top chords, verticals and diagonals: nodes
// 2k+1 (bottom) and 2k+2 (top) at x = k; pinned at the first bottom node, on rollers every ten
// panels and at the last; a load of -1 in Y at every top node.
void colocaViga(int p) {
  INICMD(40'000'000);
  IniEstadoModelo();
  PONPREF("Pemo", "90");
  auto& c = Contadores;
  const int nu = 2 * (p + 1);
  c.NU = c.NUMAX = nu;
  int q = creaArreglo("COOR", "D", nu, 3);
  for (int i = 0; i < nu; ++i) {
    dobleMD(q + i) = i / 2;
    dobleMD(q + i + nu) = i % 2;
  }
  q = creaArreglo("NUDI", "E", nu);
  for (int i = 0; i < nu; ++i) enteroMD(q + i) = i + 1;
  c.NNR = nu;
  q = creaArreglo("NUDR", "E", nu);
  const int g = creaArreglo("IGDR", "E", 6, nu);
  for (int i = 0; i < nu; ++i) {
    enteroMD(q + i) = i + 1;
    // Bottom nodes of every tenth panel on rollers: a continuous girder of short spans keeps
    // the system well conditioned however long it is.
    const bool apoyo = i % 2 == 0 && (i / 2) % 10 == 0;
    const int codigos[6] = {i == 0, apoyo || i == nu - 2, 1, 1, 1, 1};
    for (int k = 0; k < 6; ++k) enteroMD(g + k + 6 * i) = codigos[k];
  }
  std::vector<std::array<int, 2>> barras;
  for (int k = 0; k < p; ++k) {
    const int b0 = 2 * k + 1, t0 = 2 * k + 2, b1 = 2 * k + 3, t1 = 2 * k + 4;
    barras.push_back({b0, b1});
    barras.push_back({t0, t1});
    barras.push_back({b0, t0});
    barras.push_back({b0, t1});
  }
  barras.push_back({nu - 1, nu});
  const int ne = static_cast<int>(barras.size());
  c.NE = c.mayorGrupo = ne;
  c.NGE = 1;
  c.tipoGrupo[0] = 1;
  c.hayBNAE = 1;
  q = creaArreglo("IGRU", "E", 4, 1);
  enteroMD(q) = 1, enteroMD(q + 1) = ne, enteroMD(q + 3) = 2;
  q = creaArreglo("IE01", "E", ne, 6);
  for (int e = 0; e < ne; ++e) {
    enteroMD(q + e) = barras[e][0];
    enteroMD(q + e + ne) = barras[e][1];
    enteroMD(q + e + 2 * ne) = 1;
    enteroMD(q + e + 3 * ne) = 1;
  }
  c.NECS = 1;
  creaArreglo("VGRA", "D", 1, 3);
  q = creaArreglo("NC01", "E", 1, p + 1);
  const int f = creaArreglo("FN01", "D", 6, p + 1);
  for (int k = 0; k <= p; ++k) {
    enteroMD(q + k) = 2 * k + 2;
    dobleMD(f + 1 + 6 * k) = -1.0;
  }
  c.NPM = 1, c.NIM = 8, c.NPG = 1, c.NIP = 22;
  PONPREF("####", "####");
  q = creaArreglo("PROM", "D", 1, 8);
  dobleMD(q) = 2.1e8;
  q = creaArreglo("PROE", "D", 1, 22);
  dobleMD(q) = 1e-3;
  q = creaArreglo("TICA", "E", 6, 1);
  enteroMD(q) = p + 1;
  q = creaArreglo("LONG", "D", ne);
  for (int e = 0; e < ne; ++e) {
    const bool diagonal = (e % 4) == 3 && e < 4 * p;
    dobleMD(q + e) = diagonal ? std::sqrt(2.0) : 1.0;
  }
  PONPREF("Pemo", "90");
}

void BM_AnalisisViga(benchmark::State& st) {
  const int p = static_cast<int>(st.range(0));
  const std::string carpeta =
      (std::filesystem::temp_directory_path() / ("korvane_bench_" + std::to_string(getpid()))).string();
  std::filesystem::create_directories(carpeta);
  int estado = 0;
  AbreArchivosGlobales(carpeta + "/viga", "", estado);
  IniArchivosLogicos();
  for (auto _ : st) {
    st.PauseTiming();
    colocaViga(p);
    EstadoProceso = 0;
    st.ResumeTiming();
    OrdenAnalisis("ANALISIS");
    PEMOAN(1);
    if (EstadoProceso != 0) st.SkipWithError("el análisis falla");
  }
  st.counters["barras"] = 4.0 * p + 1;
  CierraArchivosLogicos();
  CierraArchivosGlobales();
  if (!getenv("KORVANE_BENCH_GUARDA")) std::filesystem::remove_all(carpeta);
}
BENCHMARK(BM_AnalisisViga)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace
