// Cost of reading the analysis model: explicit node lines with restraints on every node, and
// a generated grid of nodes restrained with TODO.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "lectura_modelo.h"
#include "files/files.h"
#include "frame/frame.h"
#include "input/input.h"
#include "input/modelo.h"
#include "memory/memory.h"
#include "optdata/optdata.h"
#include "platform/rt/globals.h"
#include "sections/sections.h"

using namespace korvane;

namespace {

// Each benchmark builds its sections as text, has them wrapped into a complete data file and then
// times repeated readings of that file. The writing comes before the timing helper gets the state,
// so it stays out of the measure. The process id in the folder and the size in the file name keep
// runs and sizes apart. The stream closes on return, so the text is on disk before it is read.
std::string escribeModelo(const std::string& nombre, const std::string& secciones) {
  const auto dir = std::filesystem::temp_directory_path() / ("korvane_bench_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::string archivo = (dir / (nombre + ".kvz")).string();
  std::ofstream f(archivo);
  f << "*CONTROL DEL PROBLEMA\nTIPEJ = AMEF\nSISUNI = mkN\n" << secciones << ">FIN\n";
  return archivo;
}

void lee(benchmark::State& estado, const std::string& archivo) {
  leeModeloRepetido(estado, archivo);
  // Taken after the readings, so it shows the nodes of the last model read.
  estado.counters["nudos"] = Contadores.NU;
}

void NudosExplicitos(benchmark::State& estado) {
  const int n = static_cast<int>(estado.range(0));
  std::string s = ">COORDENADAS\n";
  // Node i lies at x = 0.5 i, so n = 1000 ends at 500.
  for (int i = 1; i <= n; ++i) s += std::to_string(i) + " " + std::to_string(i * 0.5) + " 0 0\n";
  s += ">RESTRICCIONES\n";
  for (int i = 1; i <= n; ++i) s += std::to_string(i) + " DZ GX GY GZ\n";
  lee(estado, escribeModelo("explicitos" + std::to_string(n), s));
}
BENCHMARK(NudosExplicitos)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void MallaGenerada(benchmark::State& estado) {
  const int n = static_cast<int>(estado.range(0));
  // The text keeps the same few lines for any n. The second line steps the numbers by 1000, which
  // is above the largest n used, 300, so the rows do not share node numbers.
  const std::string s = ">COORDENADAS\n1 0 0 0 L " + std::to_string(n) + " 1 1 0 0\nP " + std::to_string(n) +
                        " 1000 0 1 0\n>RESTRICCIONES\nTODO DZ GX GY GZ\n";
  lee(estado, escribeModelo("malla" + std::to_string(n), s));
}
BENCHMARK(MallaGenerada)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);

}  // namespace
