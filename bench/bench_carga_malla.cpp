// Loading a large model at the speed of the disk: the model reader on the data file of a space
// grid (one line a node and a bar) against reading the same file's lines and splitting them on
// blanks, in the same run. The figure is the ratio of the two (the aim: within 3 times), also
// measured iteration by iteration ("veces" of LecturaFrenteALineas).
#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "input/modelo2.h"
#include "lectura_modelo.h"

using namespace korvane;

namespace {

// The folder of the grids' files, removed at the end of the run.
struct Carpeta {
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("korvane_bench_carga_" + std::to_string(getpid()));
  ~Carpeta() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};
Carpeta gCarpeta;

// nx x ny x nz nodes 1 apart, the bars of every edge and one diagonal of every face, the bottom
// layer fixed, a lateral load at every top node; 7 x 16 x 424 is the grid of 142,128 equations.
std::string escribeMalla(int nx, int ny, int nz) {
  const auto& dir = gCarpeta.dir;
  std::filesystem::create_directories(dir);
  const std::string archivo =
      (dir / ("malla_" + std::to_string(nx) + "_" + std::to_string(ny) + "_" + std::to_string(nz) + ".kvz")).string();
  if (std::filesystem::exists(archivo)) return archivo;
  auto id = [&](int i, int j, int k) { return 1 + i + nx * (j + ny * k); };
  std::ostringstream f;
  f << "*CONTROL DEL PROBLEMA\n TITU = \"Malla espacial\"\n TIPEJ = AMEF\n PAEF = PEMO\n SISUNI = mkN\n"
       " TIPEST = EE_NA\n*PARAMETROS DE ANALISIS\n.>TIPO DE ANALISIS.\n TIPAN = LINE\n.*.>.EOF.\n>COORDENADAS\n";
  for (int k = 0; k < nz; ++k)
    for (int j = 0; j < ny; ++j)
      for (int i = 0; i < nx; ++i) f << id(i, j, k) << ' ' << i << ' ' << j << ' ' << k << '\n';
  f << ">RESTRICCIONES\nTODO GX GY GZ\n";
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i) f << id(i, j, 0) << " DX DY DZ\n";
  f << ">MATERIALES\n1 2.1E8 8.1E7 0.3 78.5 1.2E-5 2.75E5\n>PROPIEDADES\n1 1.0E-3\n>ELEMENTOS\nGRUPO 1 BNA\n";
  int e = 0;
  for (int k = 0; k < nz; ++k)
    for (int j = 0; j < ny; ++j)
      for (int i = 0; i < nx; ++i) {
        const int n = id(i, j, k);
        const bool x = i + 1 < nx, y = j + 1 < ny, z = k + 1 < nz;
        const std::pair<bool, int> otros[] = {{x, x ? id(i + 1, j, k) : 0},
                                              {y, y ? id(i, j + 1, k) : 0},
                                              {z, z ? id(i, j, k + 1) : 0},
                                              {x && y, x && y ? id(i + 1, j + 1, k) : 0},
                                              {x && z, x && z ? id(i + 1, j, k + 1) : 0},
                                              {y && z, y && z ? id(i, j + 1, k + 1) : 0}};
        for (const auto& [hay, m] : otros)
          if (hay) f << ++e << ' ' << n << ' ' << m << " 1 1\n";
      }
  f << ">CARGAS\nESTADO 1 \"Lateral\"\nCARGAS EN NUDOS\n";
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i) f << id(i, j, nz - 1) << " 1.0 0 0\n";
  f << ">ESCRITURA RESULTADOS\n>FIN\n";
  std::ofstream(archivo, std::ios::binary) << f.str();
  return archivo;
}

// The yardstick: every line of the file read and split into its blank-separated items.
long long lineasDelArchivo(const std::string& archivo) {
  std::ifstream f(archivo, std::ios::binary);
  long long items = 0;
  for (std::string l; std::getline(f, l);) {
    std::string_view v(l);
    while (!v.empty()) {
      const std::size_t a = v.find_first_not_of(" \t");
      if (a == std::string_view::npos) break;
      v.remove_prefix(a);
      const std::size_t b = std::min(v.find_first_of(" \t"), v.size());
      benchmark::DoNotOptimize(v.data());
      ++items;
      v.remove_prefix(b);
    }
  }
  return items;
}

void LineasDelArchivo(benchmark::State& estado) {
  const std::string archivo = escribeMalla(7, 16, static_cast<int>(estado.range(0)));
  long long items = 0;
  for (auto _ : estado) items = lineasDelArchivo(archivo);
  estado.counters["items"] = static_cast<double>(items);
}
BENCHMARK(LineasDelArchivo)->Arg(60)->Arg(424)->Unit(benchmark::kMillisecond);

// The reader of the program on the same file: every section, the elements included.
bool leeLaMalla(const std::string& archivo) {
  leeModelo(archivo, 40'000'000);
  static_cast<void>(CierraArchivosGlobales());
  return EstadoProceso == 0;
}

void LecturaDelModelo(benchmark::State& estado) {
  const std::string archivo = escribeMalla(7, 16, static_cast<int>(estado.range(0)));
  RegistraLectorModelo2();
  for (auto _ : estado)
    if (!leeLaMalla(archivo)) estado.SkipWithError("la lectura ha fallado");
  estado.counters["nudos"] = Contadores.NU;
  estado.counters["elementos"] = Contadores.NE;
}
BENCHMARK(LecturaDelModelo)->Arg(60)->Arg(424)->Unit(benchmark::kMillisecond);

double segundosDeProceso() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// The two one after the other in every iteration, each timed by the process's CPU clock: the
// ratio of their sums ("veces") drifts less with the load of a busy machine than two
// benchmarks run minutes apart.
void LecturaFrenteALineas(benchmark::State& estado) {
  const std::string archivo = escribeMalla(7, 16, static_cast<int>(estado.range(0)));
  RegistraLectorModelo2();
  double lineas = 0, lectura = 0;
  for (auto _ : estado) {
    const double t0 = segundosDeProceso();
    benchmark::DoNotOptimize(lineasDelArchivo(archivo));
    const double t1 = segundosDeProceso();
    if (!leeLaMalla(archivo)) estado.SkipWithError("la lectura ha fallado");
    lineas += t1 - t0;
    lectura += segundosDeProceso() - t1;
  }
  estado.counters["veces"] = lineas > 0 ? lectura / lineas : 0;
}
BENCHMARK(LecturaFrenteALineas)->Arg(424)->Unit(benchmark::kMillisecond);

}  // namespace
