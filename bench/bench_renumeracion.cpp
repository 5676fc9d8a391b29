// Node renumbering against the load of the same model, in the same run:
// - braced cubes of n x n x n nodes (26 neighbours each) numbered at random, n = 20 and 26
//   (8,000 and 17,576 nodes): the load of the model without the request, and the renumbering
//   alone on the model it loaded, by the process's CPU clock; their ratio, and the growth of the
//   renumbering's time with the nodes as an exponent (time ~ nodes^k) between the two sizes;
//   the bands reached against the band of the numbering in layers;
// - an n x n grid of four-node plane elements numbered at random (the case of small and
//   medium plane models, where the search from every start still runs below its limit).
#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "../tests/rt/cubo.h"
#include "analysis/analysis.h"
#include "info/info.h"
#include "input/modelo2.h"
#include "lectura_modelo.h"
#include "memory/memory.h"
#include "estado_banco.h"

namespace {

using namespace korvane;

double segundosDeProceso() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

struct Carpeta {
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("korvane_bench_renumeracion_" + std::to_string(getpid()));
  Carpeta() { std::filesystem::create_directories(dir); }
  ~Carpeta() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

// The band of the rows of the model in the store (the largest spread of one element's rows),
// of its one group of elements.
int bandaDeFilas() {
  int p = 0, q = 0, g = 0, n1 = 0, n2 = 0, n3 = 0, w = 0;
  std::string t;
  banco::exige(BUSCA("NUDI", q), "BUSCA");
  banco::exige(BUSCA("IGRU", g), "BUSCA");
  banco::exige(BUSCA("IE01", p), "BUSCA");
  banco::exige(TAMANO("IE01", n1, n2, n3, t, w), "TAMANO");
  const int k = enteroMD(g + 3);
  int banda = 0;
  for (int e = 0; e < n1; ++e) {
    int menor = 1 << 30, mayor = 0;
    for (int j = 0; j < k; ++j) {
      const int f = enteroMD(q + enteroMD(p + e + n1 * j) - 1);
      menor = std::min(menor, f);
      mayor = std::max(mayor, f);
    }
    banda = std::max(banda, mayor - menor);
  }
  return banda;
}

struct Medida {
  double carga = 0, renumeracion = 0;
  int banda = 0, nudos = 0;
};

// The cube's model loaded without the request (timed), then renumbered on its own (timed); the
// best of `veces` of each, so that a busy moment of the machine weighs less.
Medida mideCubo(const Carpeta& c, int n, int veces) {
  const std::string archivo = (c.dir / ("cubo" + std::to_string(n) + ".kvz")).string();
  std::ofstream(archivo, std::ios::binary) << prueba::cubo(n, 7, false);
  RegistraLectorModelo2();
  Medida m;
  m.carga = m.renumeracion = 1e30;
  for (int v = 0; v < veces; ++v) {
    const double t0 = segundosDeProceso();
    leeModelo(archivo, 40'000'000);
    const double t1 = segundosDeProceso();
    banco::exige(PONPREF("Pemo", "90"), "PONPREF");
    RENUME();
    const double t2 = segundosDeProceso();
    static_cast<void>(CierraArchivosGlobales());
    if (EstadoProceso != 0) return Medida{};
    m.carga = std::min(m.carga, t1 - t0);
    m.renumeracion = std::min(m.renumeracion, t2 - t1);
    m.banda = bandaDeFilas();
    m.nudos = Contadores.NU;
  }
  return m;
}

void BM_RenumeracionFrenteACarga(benchmark::State& st) {
  Carpeta c;
  for (auto _ : st) {
    const Medida a = mideCubo(c, 20, 3), b = mideCubo(c, 26, 3);
    if (a.nudos == 0 || b.nudos == 0) {
      st.SkipWithError("la carga o la renumeración han fallado");
      break;
    }
    st.counters["carga_8000_s"] = a.carga;
    st.counters["renumeracion_8000_s"] = a.renumeracion;
    st.counters["renumeracion_sobre_carga_8000"] = a.renumeracion / a.carga;
    st.counters["carga_17576_s"] = b.carga;
    st.counters["renumeracion_17576_s"] = b.renumeracion;
    st.counters["renumeracion_sobre_carga_17576"] = b.renumeracion / b.carga;
    st.counters["exponente_renumeracion"] = std::log(b.renumeracion / a.renumeracion) / std::log(17576.0 / 8000.0);
    st.counters["exponente_carga"] = std::log(b.carga / a.carga) / std::log(17576.0 / 8000.0);
    // Bands of the nodes' rows: in layers a bar spans at most n^2 + n + 1 of them.
    st.counters["banda_20_sobre_capas"] = a.banda / (20.0 * 20 + 20 + 1);
    st.counters["banda_26_sobre_capas"] = b.banda / (26.0 * 26 + 26 + 1);
  }
}
BENCHMARK(BM_RenumeracionFrenteACarga)->Unit(benchmark::kSecond)->Iterations(1);

int crea(const char* nombre, const char* tipo, int n1, int n2 = 1) {
  int p = 0;
  banco::exige(CREA(nombre, tipo, n1, n2, 1, p), "CREA");
  return p;
}

void colocaMalla(int n) {
  banco::exige(INICMD(20'000'000), "INICMD");
  IniEstadoModelo();
  IniEstadoResultados();
  banco::exige(PONPREF("Pemo", "90"), "PONPREF");
  const int lado = n + 1, nu = lado * lado, ne = n * n;
  auto& c = Contadores;
  c.NU = c.NUMAX = nu;
  c.NE = ne;
  c.NGE = 1;
  std::vector<int> numero(nu);
  std::iota(numero.begin(), numero.end(), 1);
  std::shuffle(numero.begin(), numero.end(), std::mt19937(7));
  int p = crea("COOR", "D", nu, 3);
  const int q = crea("NUDI", "E", nu);
  for (int k = 0; k < nu; ++k) {
    dobleMD(p + k) = k % lado;
    dobleMD(p + k + nu) = k / lado;
    enteroMD(q + numero[k] - 1) = k + 1;
  }
  p = crea("IGRU", "E", 4, 1);
  const int g[4] = {3, ne, 1, 4};
  for (int j = 0; j < 4; ++j) enteroMD(p + j) = g[j];
  p = crea("IE01", "E", ne, 8);
  for (int j = 0, e = 0; j < n; ++j)
    for (int i = 0; i < n; ++i, ++e) {
      const int a = j * lado + i;
      const int nodos[4] = {numero[a], numero[a + 1], numero[a + lado + 1], numero[a + lado]};
      for (int k = 0; k < 4; ++k) enteroMD(p + e + ne * k) = nodos[k];
    }
}

// Below the limit (40 x 40: every start tried, then the far levels) and above it (100 and 200).
void BM_RenumeraMalla(benchmark::State& st) {
  const int n = static_cast<int>(st.range(0));
  int banda = 0;
  for (auto _ : st) {
    st.PauseTiming();
    colocaMalla(n);
    st.ResumeTiming();
    RENUME();
    st.PauseTiming();
    banda = bandaDeFilas();
    st.ResumeTiming();
  }
  st.counters["nudos"] = (n + 1) * (n + 1);
  // Numbered across, a four-node element spans n + 2 rows.
  st.counters["banda_sobre_filas"] = banda / (n + 2.0);
}
BENCHMARK(BM_RenumeraMalla)->Arg(40)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
