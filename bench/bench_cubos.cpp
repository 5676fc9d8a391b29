// Braced cubes against CalculiX, in one run: n x n x n nodes 1 m apart, each joined by a bar to
// its 26 neighbours, the bottom layer pinned, 1 kN along X at every top node (3 (n^3 - n^2)
// equations: 22,800 for n = 20). The program loads the cube numbered at random and renumbers it
// (">RENUMERACION"), then analyses and lists it; CalculiX solves the same springs (calculix.h);
// both one thread. For each n: their processor times and the ratio, their peak memory, the
// largest difference of their displacements, the band the renumbering reached against that of
// the cube numbered in layers (run by the program too, without the request, and its time), and
// the load of the machine before and after.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "../tests/rt/cubo.h"
#include "calculix.h"

namespace {

using namespace korvane;
namespace fs = std::filesystem;

constexpr unsigned kSemilla = 7;

banco::ModeloMuelles muellesCubo(int n, unsigned semilla) {
  const std::vector<int> numero = prueba::numerosCubo(n, semilla);
  banco::ModeloMuelles m;
  m.ea = 2.1e8 * 1.0e-3;
  for (int q = 0; q < n * n * n; ++q)
    m.nudos.push_back({numero[static_cast<std::size_t>(q)], static_cast<double>(q % n),
                       static_cast<double>(q / n % n), static_cast<double>(q / (n * n))});
  prueba::barrasCubo(n, [&](int a, int b, int) {
    m.barras.push_back({numero[static_cast<std::size_t>(a)], numero[static_cast<std::size_t>(b)]});
  });
  for (int q = 0; q < n * n; ++q) m.fijos.push_back(numero[static_cast<std::size_t>(q)]);
  for (int q = n * n * (n - 1); q < n * n * n; ++q) m.cargas.push_back({numero[static_cast<std::size_t>(q)], {1.0, 0, 0}});
  return m;
}

// The band of the equations that the analysis wrote to the evolution file; -1 when absent.
int bandaEvolucion(const fs::path& evd) {
  std::ifstream f(evd);
  for (std::string l; std::getline(f, l);)
    if (const std::size_t p = l.find("Ancho de banda"); p != std::string::npos) return std::atoi(l.c_str() + l.find(':', p) + 1);
  return -1;
}

double cargaMaquina() {
  double c[1] = {0};
  return getloadavg(c, 1) == 1 ? c[0] : -1;
}

void BM_CuboContraCalculix(benchmark::State& st) {
  const int n = static_cast<int>(st.range(0));
  const fs::path dir = fs::temp_directory_path() / ("korvane_bench_cubos_" + std::to_string(getpid()) + "_" + std::to_string(n));
  fs::create_directories(dir / "capas");
  std::ofstream(dir / "cubo.kvz") << prueba::cubo(n, kSemilla, true);
  std::ofstream(dir / "capas" / "capas.kvz") << prueba::cubo(n, 0, false);
  const bool conCalculix = banco::hayOrden("ccx");
  if (conCalculix) banco::escribeMazoCalculix(dir / "muelles.inp", muellesCubo(n, kSemilla));
  for (auto _ : st) {
    st.counters["carga_maquina_antes"] = cargaMaquina();
    const banco::Corrida k = banco::corridaKorvane(dir, "cubo.kvz");
    banco::Corrida c;
    if (conCalculix) c = banco::corridaCalculix(dir, "muelles");
    const banco::Corrida kc = banco::corridaKorvane(dir / "capas", "capas.kvz");
    st.counters["carga_maquina_despues"] = cargaMaquina();
    st.counters["korvane_estado"] = k.estado;
    st.counters["korvane_cpu_s"] = k.cpu;
    st.counters["korvane_MB"] = k.picoMB;
    st.counters["korvane_capas_cpu_s"] = kc.cpu;
    st.counters["renumerado_sobre_capas_cpu"] = k.cpu / kc.cpu;
    const int banda = bandaEvolucion(dir / "cubo.evd"), capas = bandaEvolucion(dir / "capas" / "capas.evd");
    st.counters["banda"] = banda;
    st.counters["banda_capas"] = capas;
    st.counters["banda_sobre_capas"] = static_cast<double>(banda) / capas;
    if (conCalculix) {
      st.counters["ccx_estado"] = c.estado;
      st.counters["ccx_cpu_s"] = c.cpu;
      st.counters["ccx_MB"] = c.picoMB;
      st.counters["korvane_sobre_ccx_cpu"] = k.cpu / c.cpu;
      st.counters["dif_desplazamientos"] = banco::diferenciaRelativa(banco::desplazamientosKorvane(dir / "cubo.rst"),
                                                                     banco::desplazamientosCalculix(dir / "muelles.dat"));
    }
    if (k.estado != 0 || kc.estado != 0 || (conCalculix && c.estado != 0)) st.SkipWithError("una de las corridas ha fallado");
  }
  if (!conCalculix) st.SetLabel("sin CalculiX (ccx no está instalado)");
  std::error_code ec;
  if (!std::getenv("KORVANE_BANCO_CONSERVA")) fs::remove_all(dir, ec);
}
BENCHMARK(BM_CuboContraCalculix)->Arg(12)->Arg(16)->Arg(20)->Arg(26)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace
