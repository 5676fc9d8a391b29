// Threads of the band solver's matrix products.
#include <cblas.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "analysis/analysis.h"
#include "analysis/solver/bloques.h"

namespace korvane {

namespace {
int hilosFijados = 0;  // set by PonHilosSolver; 0: the setting

// The processes that want a core, averaged over the last minute; 0 when it cannot be read.
double cargaDelSistema() {
  double carga = 0.0;
  if (std::FILE* f = std::fopen("/proc/loadavg", "r")) {
    if (std::fscanf(f, "%lf", &carga) != 1) carga = 0.0;
    std::fclose(f);
  }
  return carga;
}

// The program's own count, else KORVANE_HILOS, else the default up to `tope`.
int hilosHasta(int tope) {
  if (hilosFijados > 0) return hilosFijados;
  if (const char* v = std::getenv("KORVANE_HILOS")) {
    char* fin = nullptr;
    const long n = std::strtol(v, &fin, 10);
    if (fin != v && *fin == '\0' && n >= 1 && n <= 1024) return static_cast<int>(n);
  }
  return HilosPorDefecto(std::thread::hardware_concurrency(), cargaDelSistema(), tope);
}
}  // namespace

int HilosSolver() { return hilosHasta(kHilosPorDefecto); }

int HilosDerivadas() { return hilosHasta(kHilosDerivadasPorDefecto); }

int HilosPorDefecto(unsigned nucleos, double carga, int tope) {
  // Measured on a band of 801 (bench_banda): on a busy machine every thread beyond the idle cores
  // makes the factorisation slower (2, 4 and 8 threads 1.2 to 1.8, 3.5 to 4.3 and 6.5 to 18 times
  // one thread's time: each product waits for its slowest worker). So the band takes at most four
  // (the derivatives' groups, handed out one at a time, more), and no more than the cores that the
  // running processes leave idle.
  const double libres = static_cast<double>(std::max(nucleos, 1u)) - std::max(carga, 0.0);
  const int ociosos = libres >= 1.0 ? static_cast<int>(libres) : 1;
  return std::clamp(ociosos, 1, std::max(tope, 1));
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
