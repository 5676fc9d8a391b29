// Threads of the band solver's matrix products.
#include <cblas.h>

#include <algorithm>
#include <cstdlib>
#include <thread>

#include "analysis/analysis.h"
#include "analysis/solver/bloques.h"

namespace korvane {

namespace {
int hilosFijados = 0;  // set by PonHilosSolver; 0: the setting
}  // namespace

int HilosSolver() {
  if (hilosFijados > 0) return hilosFijados;
  if (const char* v = std::getenv("KORVANE_HILOS")) {
    char* fin = nullptr;
    const long n = std::strtol(v, &fin, 10);
    if (fin != v && *fin == '\0' && n >= 1 && n <= 1024) return static_cast<int>(n);
  }
  const unsigned n = std::thread::hardware_concurrency();
  return n >= 1 ? static_cast<int>(n) : 1;
}

void PonHilosSolver(int hilos) { hilosFijados = hilos > 0 ? hilos : 0; }

namespace analisis {

void fijaHilosBLAS(int hilos) { openblas_set_num_threads(std::max(1, hilos)); }

void aplicaHilosSolver(double trabajo, int banda) {
  // The library keeps one count for the whole process: set it at every factorisation, so that a
  // change of the setting between two analyses holds. A small matrix, or a narrow band, is reduced
  // faster by one thread than by many waking up for each product, the more so on a busy machine.
  fijaHilosBLAS(trabajo >= kTrabajoConHilos && banda >= kBandaConHilos ? HilosSolver() : 1);
}

}  // namespace analisis

}  // namespace korvane
