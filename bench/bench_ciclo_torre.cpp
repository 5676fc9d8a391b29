// One design cycle of the 72-bar tower by forward differences (an analysis, the evaluation and
// one analysis more for each of the 16 area groups: 17 analyses) against a NumPy model of the
// same truss on one thread (bench/torre72_numpy.py), in the same run: the figure is the ratio
// of the two (the aim: within 2 times). The program's side is the whole headless design run
// (40118) divided by its analyses, times 17, with the windows library linked as the program
// has it: whatever the run does around its analyses (the drawing of panes and function windows
// nobody sees included) counts.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "analysis/analysis.h"
#include "memory/memory.h"
#include "programa_en_proceso.h"

using namespace korvane;

namespace {

namespace fs = std::filesystem;

const fs::path kBanco = fs::path(KORVANE_EXAMPLES) / ".." / "bench";

// The tower's data with the derivatives of the objective and of the constraints by forward
// differences.
fs::path torreDFF(const fs::path& dir) {
  std::ifstream f(kBanco / "datos" / "torre72.kvz", std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  std::string t = s.str();
  for (const char* de : {" TIPDFO = ANA", " TIPDRE = ANA"}) {
    const std::size_t p = t.find(de);
    if (p != std::string::npos) t.replace(p + 10, 3, "DFF");
  }
  const fs::path datos = dir / "torre72.kvz";
  std::ofstream(datos, std::ios::binary) << t;
  return datos;
}

// The NumPy model's milliseconds of one cycle, or a negative value when it cannot run here.
double cicloNumPy() {
  for (const char* python : {"python3", "/usr/bin/python3"}) {
    const std::string orden = std::string("OPENBLAS_NUM_THREADS=1 ") + python + " '" +
                              (kBanco / "torre72_numpy.py").string() + "' '" +
                              (kBanco / "datos" / "torre72.kvz").string() + "' 2>/dev/null";
    FILE* p = ::popen(orden.c_str(), "r");
    if (!p) continue;
    char linea[256] = {};
    const bool leida = std::fgets(linea, sizeof linea, p) != nullptr;
    const int estado = ::pclose(p);
    double ms = -1.0;
    if (leida && estado == 0 && std::sscanf(linea, "ciclo_ms %lf", &ms) == 1) return ms;
  }
  return -1.0;
}

void BM_CicloTorre72(benchmark::State& st) {
  const fs::path dir = banco::carpetaDelBanco("ciclo_torre");
  const fs::path datos = torreDFF(dir);
  if (!banco::cargaYAnaliza(datos, kPalabrasMD)) {
    st.SkipWithError("the tower does not load and analyse");
    return;
  }
  // The yardstick run before and after the program's runs, its mean taken: the load of a busy
  // machine drifts within a repetition.
  const double antes = cicloNumPy();
  if (antes <= 0.0) {
    st.SkipWithError("no python3 with NumPy here: the yardstick cannot run");
    return;
  }
  long long analisis = 0;
  double segundos = 0.0;
  for (auto _ : st) {
    EstadoProceso = -5;
    banco::orden(40145);
    const long long antes = ContadorAnalisis;
    const auto t0 = std::chrono::steady_clock::now();
    banco::orden(40118);
    const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    st.SetIterationTime(t);
    segundos += t;
    analisis += ContadorAnalisis - antes;
  }
  const double despues = cicloNumPy();
  const double numpy = despues > 0.0 ? 0.5 * (antes + despues) : antes;
  const double porAnalisis = 1e3 * segundos / static_cast<double>(analisis);
  st.counters["analisis"] = static_cast<double>(analisis) / static_cast<double>(st.iterations());
  st.counters["ms_por_analisis"] = porAnalisis;
  st.counters["ms_ciclo"] = 17.0 * porAnalisis;
  st.counters["ms_ciclo_numpy"] = numpy;
  st.counters["veces_numpy"] = 17.0 * porAnalisis / numpy;
}
// Three ratios in one run, each beside its own run of the yardstick: on a loaded machine one
// ratio alone says little.
BENCHMARK(BM_CicloTorre72)->UseManualTime()->Iterations(3)->Repetitions(3)->Unit(benchmark::kMillisecond);

}  // namespace
