// A long session: an example analysed thousands of times in one run of the program (headless,
// in this process, as a script of 40120 lines would), with the resident memory read before the
// first and after every thousandth analysis. The analysis gives back what it took: the growth
// over the session, in per cent of the memory after the first thousand, is the counter to watch.
// The frame is analysed 5,000 times; the truss 20,000 times, since each of its analyses gives a
// warning of five lines that the warnings window shows (and keeps only its last lines of).
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "memory/memory.h"
#include "platform/gl/gl.h"
#include "programa_en_proceso.h"

using namespace korvane;

namespace {

// The resident set of this process, in MB.
double residenteMB() {
  std::ifstream f("/proc/self/statm");
  long paginas = 0, residentes = 0;
  f >> paginas >> residentes;
  return static_cast<double>(residentes) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / 1.0e6;
}

// The heap in use by the allocator (its arenas' chunks and the large blocks it maps), in MB:
// against the resident set it tells memory held through malloc from pages mapped otherwise.
double montonMB() {
  const struct mallinfo2 m = ::mallinfo2();
  return static_cast<double>(m.uordblks + m.hblkhd) / 1.0e6;
}

// The session on one example. Arg 0: the number of analyses; arg 1: 0 the analyses alone
// (headless nobody sees the pane, which is not drawn), 1 each followed by a picture of the pane,
// as a script of 40120 and 40505 lines takes, so that the drawing's memory is measured too.
void sesion(benchmark::State& st, const char* ejemplo) {
  namespace fs = std::filesystem;
  const fs::path dir = banco::carpetaDelBanco("sesion");
  const fs::path datos = dir / ejemplo;
  fs::copy_file(fs::path(KORVANE_EXAMPLES) / ejemplo, datos, fs::copy_options::overwrite_existing);
  if (!banco::cargaYAnaliza(datos, kPalabrasMD)) {
    st.SkipWithError("the example does not load and analyse");
    return;
  }
  // KORVANE_ANALISIS_SESION shortens the session while looking for what grows.
  const char* cuantos = std::getenv("KORVANE_ANALISIS_SESION");
  const int n = cuantos ? std::max(1000, std::atoi(cuantos)) : static_cast<int>(st.range(0));
  const bool conImagen = st.range(1) != 0;
  double inicial = 0, tras1000 = 0, final = 0, maximo = 0, monton1000 = 0, montonFinal = 0;
  for (auto _ : st) {
    inicial = residenteMB();
    for (int i = 1; i <= n; ++i) {
      banco::orden(40120);
      if (conImagen) {
        gl::Imagen im;
        if (!gl::imagenVentana(Mp_Ventanas.hModelo[0], im)) {
          st.SkipWithError("no picture of the pane");
          return;
        }
      }
      if (EstadoProceso != 0) {
        st.SkipWithError("an analysis failed");
        return;
      }
      if (i % 1000 == 0) {
        const double r = residenteMB();
        if (i == 1000) {
          tras1000 = r;
          monton1000 = montonMB();
        }
        maximo = std::max(maximo, r);
      }
    }
    final = residenteMB();
    montonFinal = montonMB();
  }
  st.counters["MB_inicial"] = inicial;
  st.counters["MB_tras_1000"] = tras1000;
  st.counters["MB_final"] = final;
  st.counters["monton_MB_tras_1000"] = monton1000;
  st.counters["monton_MB_final"] = montonFinal;
  st.counters["crecimiento_pct"] = tras1000 > 0 ? 100.0 * (maximo - tras1000) / tras1000 : 0.0;
  st.counters["crecimiento_MB"] = maximo - tras1000;
  st.counters["analisis_por_s"] = benchmark::Counter(n, benchmark::Counter::kIsRate);
}

void BM_CincoMilAnalisis(benchmark::State& st) { sesion(st, "portico.kvz"); }
BENCHMARK(BM_CincoMilAnalisis)->Args({5000, 0})->Args({5000, 1})->Iterations(1)->Unit(benchmark::kSecond);

// The truss's growth over 20,000 analyses should stay within 1 MB.
void BM_VeinteMilAnalisisCelosia(benchmark::State& st) { sesion(st, "celosia.kvz"); }
BENCHMARK(BM_VeinteMilAnalisisCelosia)->Args({20000, 0})->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
