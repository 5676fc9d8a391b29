// The work store with 10,000 arrays: creating them, finding each by name, and compacting
// after every other one is deleted, on the full 40,000,000-word store.
#include <benchmark/benchmark.h>

#include <cstdio>

#include <string>
#include <vector>

#include "memory/memory.h"
#include "estado_banco.h"

namespace {

constexpr int kArreglos = 10'000;

std::vector<std::string> nombres() {
  std::vector<std::string> v;
  for (int i = 0; i < kArreglos; ++i) {
    std::string s("A");
    s += std::to_string(i);
    v.push_back(s);
  }
  return v;
}

// Mixed types and sizes, as a model leaves them.
void creaTodos(const std::vector<std::string>& n) {
  static const char* const tipos[] = {"E", "D", "A8", "R", "A12"};
  int p = 0;
  for (int i = 0; i < kArreglos; ++i)
    korvane::banco::exige(korvane::CREA(n[i], tipos[i % 5], 50 + i % 97, 3, 1, p), "CREA");
}

void BM_Crea10000(benchmark::State& st) {
  auto n = nombres();
  for (auto _ : st) {
    st.PauseTiming();
    korvane::banco::exige(korvane::INICMD(), "INICMD");
    st.ResumeTiming();
    creaTodos(n);
  }
  st.SetItemsProcessed(st.iterations() * kArreglos);
}
BENCHMARK(BM_Crea10000)->Unit(benchmark::kMillisecond);

void BM_Busca10000(benchmark::State& st) {
  auto n = nombres();
  korvane::banco::exige(korvane::INICMD(), "INICMD");
  creaTodos(n);
  for (auto _ : st) {
    int p = 0;
    for (int i = 0; i < kArreglos; ++i) korvane::banco::exige(korvane::BUSCA(n[i], p), "BUSCA");
    benchmark::DoNotOptimize(p);
  }
  st.SetItemsProcessed(st.iterations() * kArreglos);
}
BENCHMARK(BM_Busca10000)->Unit(benchmark::kMillisecond);

void BM_Compacta10000(benchmark::State& st) {
  auto n = nombres();
  for (auto _ : st) {
    st.PauseTiming();
    korvane::banco::exige(korvane::INICMD(), "INICMD");
    creaTodos(n);
    for (int i = 0; i < kArreglos; i += 2) korvane::banco::exige(korvane::BORRA(n[i]), "BORRA");
    st.ResumeTiming();
    korvane::banco::exige(korvane::COMPAD(), "COMPAD");
  }
}
BENCHMARK(BM_Compacta10000)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

long paginasResidentes() {
  long total = 0, residentes = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%ld %ld", &total, &residentes) != 2) residentes = 0;
    std::fclose(f);
  }
  return residentes;
}

// The full store is allocated and cleared without touching its pages: the resident memory
// grows only with what the arrays use.
void BM_IniciaCompleto(benchmark::State& st) {
  long antes = 0, despues = 0;
  for (auto _ : st) {
    st.PauseTiming();
    korvane::banco::exige(korvane::INICMD(1000), "INICMD");
    antes = paginasResidentes();
    st.ResumeTiming();
    korvane::banco::exige(korvane::INICMD(), "INICMD");
    st.PauseTiming();
    despues = paginasResidentes();
    st.ResumeTiming();
  }
  st.counters["KiB_residentes"] = static_cast<double>(despues - antes) * 4.0;
}
BENCHMARK(BM_IniciaCompleto)->Unit(benchmark::kMicrosecond);

}  // namespace
