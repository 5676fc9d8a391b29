// Cost of reading elements and loads: a chain of truss bars given line by line, the same chain
// generated from one line, and one nodal load on every node (each a new node of the block).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "lectura_modelo.h"
#include "input/modelo2.h"

using namespace korvane;

namespace {

// The benchmarks share one preamble: n + 1 generated nodes one unit apart, a single material and a
// single property set, with node 1 also held in DX and DY. Each adds its own element or load
// sections, and the finished file is read repeatedly under the timer. Because the preamble is
// generated from one line, its text hardly grows with n, and the added sections make the
// difference.
std::string escribeModelo(const std::string& nombre, int n, const std::string& secciones) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("korvane_bench2_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::string archivo = (dir / (nombre + ".kvz")).string();
  std::ofstream f(archivo);
  f << "*CONTROL DEL PROBLEMA\nTIPEJ = AMEF\nSISUNI = mkN\n>COORDENADAS\n1 0 0 0 L " << n + 1
    << " 1 1.0 0 0\n>RESTRICCIONES\nTODO DZ GX GY GZ\n1 DX DY\n>MATERIALES\n1 2.1E8 0 0.3\n"
    << ">PROPIEDADES\n1 1.0E-3\n" << secciones << ">FIN\n";
  return archivo;
}

void lee(benchmark::State& estado, const std::string& archivo) {
  // Done before the reading, since these files hold sections beyond nodes and restraints.
  RegistraLectorModelo2();
  leeModeloRepetido(estado, archivo);
  estado.counters["elementos"] = Contadores.NE;
}

void BarrasExplicitas(benchmark::State& estado) {
  const int n = static_cast<int>(estado.range(0));
  std::string s = ">ELEMENTOS\nGRUPO BNA\n";
  // Bar i joins nodes i and i + 1, which is why the preamble makes n + 1 nodes: for n = 1000 the
  // last bar ends at node 1001.
  for (int i = 1; i <= n; ++i)
    s += std::to_string(i) + " " + std::to_string(i) + " " + std::to_string(i + 1) + " 1 1\n";
  lee(estado, escribeModelo("explicitas" + std::to_string(n), n, s));
}
BENCHMARK(BarrasExplicitas)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BarrasGeneradas(benchmark::State& estado) {
  const int n = static_cast<int>(estado.range(0));
  const std::string s = ">ELEMENTOS\nGRUPO BNA\n1 1 2 1 1 0 0 L " + std::to_string(n) + " 1 1 1\n";
  lee(estado, escribeModelo("generadas" + std::to_string(n), n, s));
}
// The size 10,000 is also run with explicit lines, so the two forms can be compared directly.
BENCHMARK(BarrasGeneradas)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void CargaEnCadaNudo(benchmark::State& estado) {
  const int n = static_cast<int>(estado.range(0));
  std::string s = ">ELEMENTOS\nGRUPO BNA\n1 1 2 1 1 0 0 L " + std::to_string(n) +
                  " 1 1 1\n>CARGAS\nESTADO\nCARGAS EN NUDOS\n";
  // Loads start at node 2, as node 1 is fixed; n = 1000 loads nodes 2 to 1001, one line each.
  for (int i = 1; i <= n; ++i) s += std::to_string(i + 1) + " 0 -1\n";
  lee(estado, escribeModelo("cargas" + std::to_string(n), n, s));
}
BENCHMARK(CargaEnCadaNudo)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
