// The band solver against LAPACK's band Cholesky (dpbtrf of the linked OpenBLAS), the yardstick:
// the factorisation of one band matrix in the heap, with one thread, four and every core (also on
// the grid's size and on a wide band of 1,000, where the products are large enough to share); the
// whole linear analysis of a space grid of 142,128 equations (half band 360) in core and out of
// core with a quarter of the memory, against dpbtrf alone on a band matrix of its size, and the
// same analysis step by step.
#include <benchmark/benchmark.h>
#include <cblas.h>
#include <lapacke.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "analysis/analysis.h"
#include "analysis/solver/bloques.h"
#include "files/files.h"
#include "modelo_malla.h"
#include "platform/rt/globals.h"
#include "estado_banco.h"

using namespace korvane;

namespace {

int todosLosNucleos() { return static_cast<int>(std::max(1u, std::thread::hardware_concurrency())); }

// The band matrix of both: 2b + 1 on the diagonal, -1 on every codiagonal (diagonally
// dominant). Our storage: row i of the upper band, column j its (j - 1)-th codiagonal,
// a[i + n j]; LAPACK's lower band storage: ab[(i - j) + b (j)] for column j.
std::vector<double> bandaPropia(int n, int b) {
  std::vector<double> a(static_cast<std::size_t>(n) * b, 0.0);
  for (int i = 0; i < n; ++i) {
    a[i] = 2.0 * b + 1.0;
    for (int j = 1; j < b && i + j < n; ++j) a[i + static_cast<std::size_t>(n) * j] = -1.0;
  }
  return a;
}
std::vector<double> bandaLapack(int n, int b) {
  std::vector<double> ab(static_cast<std::size_t>(n) * b, 0.0);
  for (int j = 0; j < n; ++j) {
    ab[static_cast<std::size_t>(b) * j] = 2.0 * b + 1.0;
    for (int d = 1; d < b && j + d < n; ++d) ab[d + static_cast<std::size_t>(b) * j] = -1.0;
  }
  return ab;
}

// One kernel on the band matrix. Arguments: equations, half band (diagonal included), threads
// (0: every core).
using Nucleo = int (*)(double*, int, int, int, const int*, const double*, double, int, double&,
                       bool&, char*, const InformePivote&, const Progreso&, int);
void factoriza(benchmark::State& st, Nucleo nucleo) {
  const int n = static_cast<int>(st.range(0)), b = static_cast<int>(st.range(1));
  // The library's threads as asked, whatever the band: what they give is what is measured
  // (-1: the program's default, from the cores the machine's load leaves idle).
  PonHilosSolver(st.range(2) > 0 ? static_cast<int>(st.range(2)) : st.range(2) == 0 ? todosLosNucleos() : 0);
  analisis::fijaHilosBLAS(HilosSolver());
  const std::vector<double> original = bandaPropia(n, b);
  std::vector<int> loco(static_cast<std::size_t>(n + b - 1));
  std::vector<char> malo(static_cast<std::size_t>(n));
  perfilBloque(original.data(), n, b, loco.data());
  std::vector<double> a;
  for (auto _ : st) {
    st.PauseTiming();
    a = original;
    st.ResumeTiming();
    double pivMin = 0;
    bool singular = false;
    nucleo(a.data(), n, b, n, loco.data(), nullptr, 1e-12, 1, pivMin, singular, malo.data(), {},
           {}, 0);
    benchmark::DoNotOptimize(a.data());
  }
  st.counters["ecuaciones_x_banda2"] = benchmark::Counter(
      static_cast<double>(n) * b * b, benchmark::Counter::kIsIterationInvariantRate);
  st.counters["hilos"] = HilosSolver();
  PonHilosSolver(0);
}
int paneles(double* a, int neqb, int banda, int neq, const int* loco, const double* diag0,
            double tol, int todos, double& pivMin, bool& singular, char* malo,
            const InformePivote& informe, const Progreso& progreso, int inicio) {
  return factorizaBloquePaneles(a, neqb, banda, neq, loco, diag0, tol, todos, pivMin, singular,
                                malo, informe, progreso, inicio);
}
int columnas(double* a, int neqb, int banda, int neq, const int* loco, const double* diag0,
             double tol, int todos, double& pivMin, bool& singular, char* malo,
             const InformePivote& informe, const Progreso& progreso, int inicio) {
  return factorizaBloqueColumnas(a, neqb, banda, neq, loco, diag0, tol, todos, pivMin, singular,
                                 malo, informe, progreso, inicio);
}
// The reduction by panels (what the factorisation uses from a band of 24), and the former one
// column by column.
void BM_FactorizaBloque(benchmark::State& st) { factoriza(st, paneles); }
void BM_FactorizaColumnas(benchmark::State& st) { factoriza(st, columnas); }

void BM_Dpbtrf(benchmark::State& st) {
  const int n = static_cast<int>(st.range(0)), b = static_cast<int>(st.range(1));
  openblas_set_num_threads(st.range(2) > 0 ? static_cast<int>(st.range(2)) : todosLosNucleos());
  const std::vector<double> original = bandaLapack(n, b);
  std::vector<double> ab;
  for (auto _ : st) {
    st.PauseTiming();
    ab = original;
    st.ResumeTiming();
    if (LAPACKE_dpbtrf(LAPACK_COL_MAJOR, 'L', n, b - 1, ab.data(), b) != 0)
      st.SkipWithError("dpbtrf falla");
    benchmark::DoNotOptimize(ab.data());
  }
  st.counters["ecuaciones_x_banda2"] = benchmark::Counter(
      static_cast<double>(n) * b * b, benchmark::Counter::kIsIterationInvariantRate);
  st.counters["hilos"] = openblas_get_num_threads();
}
BENCHMARK(BM_FactorizaBloque)
    ->ArgsProduct({{50000}, {200}, {1, 4, 0}})
    ->ArgsProduct({{142128}, {360}, {1, 4, 0}})
    ->ArgsProduct({{20000}, {1000}, {1, 4}})
    ->ArgsProduct({{20000}, {8, 16, 24, 32, 64}, {1}})
    ->Unit(benchmark::kMillisecond);
// The default number of threads: a band of 801 by one, two, four, eight threads, every core and
// the program's own choice, with the load average of the machine beside each (the default's
// choice depends on it).
void BM_FactorizaHilos(benchmark::State& st) {
  factoriza(st, paneles);
  double carga = 0;
  if (std::FILE* f = std::fopen("/proc/loadavg", "r")) {
    if (std::fscanf(f, "%lf", &carga) != 1) carga = 0;
    std::fclose(f);
  }
  st.counters["carga"] = carga;
}
BENCHMARK(BM_FactorizaHilos)
    ->ArgsProduct({{20000}, {801}, {1, 2, 4, 8, 0, -1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A busy machine of the benchmark's own: as many processes as the machine has cores, each turning
// in a loop of arithmetic, started before the measurement and ended (by their process numbers)
// after it. The load average then climbs towards the cores within a minute; the counters give it
// as the measurement ends.
class CargaPropia {
 public:
  CargaPropia() {
    for (int i = 0; i < todosLosNucleos(); ++i) {
      const pid_t p = fork();
      if (p == 0) {
        volatile double x = 1.0;
        for (;;) x = x * 1.0000001 + 1e-9;
      }
      if (p > 0) hijos_.push_back(p);
    }
  }
  ~CargaPropia() {
    for (pid_t p : hijos_) kill(p, SIGKILL);
    for (pid_t p : hijos_) waitpid(p, nullptr, 0);
  }
  CargaPropia(const CargaPropia&) = delete;
  CargaPropia& operator=(const CargaPropia&) = delete;

 private:
  std::vector<pid_t> hijos_;
};

// The same threads as BM_FactorizaHilos with every core busy with the load above: what forced
// threads cost when the cores are taken, and what the default (which counts the idle cores by the
// load of the last minute) chooses.
void BM_FactorizaHilosMaquinaOcupada(benchmark::State& st) {
  CargaPropia carga;
  // The load average follows the processes within a minute: the default reads it.
  for (int i = 0; i < 60; ++i) {
    double c = 0;
    if (std::FILE* f = std::fopen("/proc/loadavg", "r")) {
      if (std::fscanf(f, "%lf", &c) != 1) c = 0;
      std::fclose(f);
    }
    if (c >= 0.8 * todosLosNucleos()) break;
    std::this_thread::sleep_for(std::chrono::seconds(1));
  }
  BM_FactorizaHilos(st);
}
BENCHMARK(BM_FactorizaHilosMaquinaOcupada)
    ->ArgsProduct({{20000}, {801}, {1, 2, 4, 8, -1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();
BENCHMARK(BM_FactorizaColumnas)
    ->Args({50000, 200, 1})
    ->ArgsProduct({{20000}, {8, 16, 24, 32, 64}, {1}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Dpbtrf)
    ->ArgsProduct({{50000}, {200}, {1, 4, 0}})
    ->Args({20000, 64, 1})
    ->ArgsProduct({{142128}, {360}, {1, 4, 0}})
    ->ArgsProduct({{20000}, {1000}, {1, 4}})
    ->Unit(benchmark::kMillisecond);

// The files, the thread and the heap budget of the grid's analyses, for the life of a benchmark.
// Argument of the benchmark: the heap budget in megabytes (0: the default, one block).
struct EntornoMalla {
  std::string carpeta;
  explicit EntornoMalla(const benchmark::State& st)
      : carpeta((std::filesystem::temp_directory_path() /
                 ("korvane_bench_malla_" + std::to_string(getpid())))
                    .string()) {
    std::filesystem::create_directories(carpeta);
    int estado = 0;
    banco::exige(AbreArchivosGlobales(carpeta + "/malla", "", estado), "AbreArchivosGlobales");
    banco::exige(IniArchivosLogicos(), "IniArchivosLogicos");
    PonHilosSolver(1);
    PonPresupuestoMemoriaAnalisis(st.range(0) > 0 ? st.range(0) * 1e6 : -1.0);
  }
  ~EntornoMalla() {
    PonHilosSolver(0);
    PonPresupuestoMemoriaAnalisis(-1);
    static_cast<void>(CierraArchivosLogicos());
    static_cast<void>(CierraArchivosGlobales());
    std::filesystem::remove_all(carpeta);
  }
};

// The whole linear analysis of the space grid, one thread.
void BM_AnalisisMalla(benchmark::State& st) {
  EntornoMalla entorno(st);
  for (auto _ : st) {
    st.PauseTiming();
    banco::colocaMalla();
    EstadoProceso = 0;
    st.ResumeTiming();
    banco::exige(OrdenAnalisis("ANALISIS"), "OrdenAnalisis");
    PEMOAN(0);
    if (EstadoProceso != 0) st.SkipWithError("el análisis falla");
  }
  const auto& c = Contadores;
  st.counters["ecuaciones"] = c.NEQ;
  st.counters["banda"] = c.ANCHOBANDA;
  st.counters["bloques"] = c.NBLOQS;
}
// In core (one block, about 512 MB), and with a quarter of that; twice, and once alone (the
// first analysis of a model, whose band blocks and work files take new pages of the system; the
// next one writes over those it kept).
BENCHMARK(BM_AnalisisMalla)->Arg(0)->Arg(128)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_AnalisisMalla)->Arg(0)->Arg(128)->Unit(benchmark::kMillisecond)->Iterations(1);

// The same analysis step by step: the wall time of each step in milliseconds, as counters
// (mean of the iterations).
void BM_PasosMalla(benchmark::State& st) {
  EntornoMalla entorno(st);
  const char* nombres[] = {"numeracion", "plan", "elementos", "cargas", "ensamblaje",
                           "factorizacion", "solucion", "esfuerzos", "fuerzas_nudos",
                           "componentes"};
  double suma[10] = {};
  for (auto _ : st) {
    st.PauseTiming();
    banco::colocaMalla();
    EstadoProceso = 0;
    st.ResumeTiming();
    int paso = 0;
    auto t = std::chrono::steady_clock::now();
    auto marca = [&] {
      const auto ahora = std::chrono::steady_clock::now();
      suma[paso++] += std::chrono::duration<double, std::milli>(ahora - t).count();
      t = ahora;
      if (EstadoProceso != 0) st.SkipWithError("un paso del análisis falla");
    };
    int ok = 1, error = 0;
    MCN();
    MCIA_QZKV();
    marca();
    if (MPARIG(0) != 0) st.SkipWithError("un paso del análisis falla");
    marca();
    if (mrELEMS() != 0) st.SkipWithError("un paso del análisis falla");
    marca();
    if (MCVCAR() != 0) st.SkipWithError("un paso del análisis falla");
    marca();
    mEnsamMRE(ok, 0);
    marca();
    MTRIAN(Solver.pivMin, ok, 1, error, 1);
    marca();
    MRESOL(ok, 0);
    marca();
    meste("ESFU", ok, 0);
    marca();
    MFUNU(ok, 0);
    marca();
    MCONU(ok, 0);
    marca();
  }
  for (int i = 0; i < 10; ++i) st.counters[nombres[i]] = suma[i] / st.iterations();
}
BENCHMARK(BM_PasosMalla)->Arg(0)->Arg(128)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
