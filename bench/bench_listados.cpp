// Speed of the result listings on large models: the displacement and nodal-force listings of
// one load state of n nodes (every node one free and five restrained degrees of freedom),
// written to a listing file in a temporary folder.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "analysis/analysis.h"
#include "files/files.h"
#include "info/info.h"
#include "info/listados.h"
#include "memory/memory.h"
#include "platform/rt/globals.h"
#include "platform/rt/unidades.h"
#include "../tests/listings/nudos_listado.h"
#include "almacen_banco.h"
#include "estado_banco.h"

using namespace korvane;

namespace {

using banco::creaArreglo;

void modelo(int n) {
  banco::almacenNuevo(8 * n + 1'000'000);
  prueba::nudosConDXLibre(n, creaArreglo);
  Contadores.NECS = 1;
  int p = creaArreglo("TIHC", "A4", 1, 20);
  for (int w = 0; w < 20; ++w) std::memcpy(textoMD(p + w, 4), "    ", 4);
  p = creaArreglo("DE01", "D", n);
  for (int i = 0; i < n; ++i) dobleMD(p + i) = 1e-3 * (i + 1);
  p = creaArreglo("FU01", "D", 6 * n);
  for (int i = 0; i < 6 * n; ++i) dobleMD(p + i) = i + 1;
}

void BM_ListadoNudos(benchmark::State& st) {
  const int n = static_cast<int>(st.range(0));
  const std::string base =
      (std::filesystem::temp_directory_path() / ("korvane_bench_listados_" + std::to_string(getpid())))
          .string();
  int estado = 0;
  banco::exige(AbreArchivosGlobales(base, "", estado), "AbreArchivosGlobales");
  modelo(n);
  int todo = 1;
  for (auto _ : st) {
    banco::exige(rt::rebobina(IFSAL), "rebobina");
    MESDE(todo, kLineasPagina);
    MESFU(todo, kLineasPagina, "FUER");
    rt::vacia(IFSAL);
  }
  st.counters["lineas"] = benchmark::Counter(2.0 * n, benchmark::Counter::kIsIterationInvariantRate);
  static_cast<void>(CierraArchivosGlobales());
  for (const char* e : {".rst", ".evd", ".err", ".avs"}) std::filesystem::remove(base + e);
}
BENCHMARK(BM_ListadoNudos)->Arg(1000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond);

}  // namespace
