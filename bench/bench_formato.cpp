// Cost of one listing line through the edit-item formatter, and of a group echo line.
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/rt/formato.h"

using namespace korvane::rt;

static void LineaDeListado(benchmark::State& estado) {
  for (auto _ : estado) {
    auto r = formatea("(1X,I6,3F12.4,2(1PE13.5))", {123LL, 1.25, -3.5e-3, 1234.5678, 2.1e5, -7.7e-9});
    benchmark::DoNotOptimize(r);
  }
}
BENCHMARK(LineaDeListado);

static void CampoE(benchmark::State& estado) {
  double v = 0.1;
  for (auto _ : estado) {
    auto r = formatea1("(E12.4)", {v});
    benchmark::DoNotOptimize(r);
    v += 1.0;
  }
}
BENCHMARK(CampoE);

// The listings' lines through today's formatter against the one it replaced (snprintf for
// every field, the format parsed on every call), on the same lines in the same run: the
// ratio of the two is the figure, the bytes are the same (tests/rt/test_formato_anterior.cpp).
#include <random>
#include <vector>

#include "../tests/rt/formato_anterior.h"

namespace {

struct LineaListado {
  const char* formato;
  std::vector<Valor> valores;
};

std::vector<LineaListado> lineasDeListado() {
  std::mt19937_64 g(73);
  std::uniform_real_distribution<double> m(-1.0, 1.0), e(-6.0, 6.0);
  auto x = [&] { return m(g) * std::pow(10.0, std::round(e(g))); };
  std::vector<LineaListado> r;
  for (long long i = 1; i <= 256; ++i) {
    r.push_back({"(1X,I6,6(1PE12.4))", {i, x(), x(), x(), x(), x(), x()}});
    r.push_back({"(2X,I5,2I5,1(1X,1PE11.3))", {i, i + 1, i + 2, x()}});
    r.push_back({"(I5,1X,I5,1X,I5,1X,I5,1X,I5,1X,E12.4,2(I5))", {i, 1LL, 2LL, 3LL, 4LL, x(), 5LL, 6LL}});
    r.push_back({"(9X,A6,1X,1PE10.3,3(1X,0PF7.4),3(1X,0PF7.2))", {std::string_view("TUBO"), x(), x(), x(), x(), x(), x(), x()}});
  }
  return r;
}

template <typename Formateador>
void lineas(benchmark::State& estado, Formateador f) {
  const std::vector<LineaListado> l = lineasDeListado();
  for (auto _ : estado)
    for (const LineaListado& x : l) benchmark::DoNotOptimize(f(x.formato, x.valores));
  estado.SetItemsProcessed(static_cast<std::int64_t>(estado.iterations() * l.size()));
}

}  // namespace

static void ListadoFormateador(benchmark::State& estado) {
  lineas(estado, [](const char* f, const std::vector<Valor>& v) { return formatea(f, v); });
}
BENCHMARK(ListadoFormateador);

static void ListadoFormateadorAnterior(benchmark::State& estado) {
  lineas(estado, [](const char* f, const std::vector<Valor>& v) { return anterior::formatea(f, v); });
}
BENCHMARK(ListadoFormateadorAnterior);
