// A flood of warnings of the laws' kind (two lines each, a member's buckling data missing)
// filed through the message routines, against writing the same lines to a file with stdio,
// in the same run: the ratio of the two is the figure. The message files keep their lines in
// their buffers until the command ends, so a flood costs the lines, not a write each.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "files/files.h"
#include "platform/rt/globals.h"
#include "estado_banco.h"

using namespace korvane;

namespace {

constexpr int kAvisos = 1000;  // the most a command files (the rest are counted only)

std::string carpeta() {
  const auto d = std::filesystem::temp_directory_path() / ("korvane_bench_avisos_" + std::to_string(getpid()));
  std::filesystem::create_directories(d);
  return d.string();
}

std::vector<std::string> aviso(int i) {
  return {" * ATENCION * Barra " + std::to_string(i) + ": sin coeficiente de pandeo en el plano XY",
          "   se toma la longitud de la barra como longitud de pandeo"};
}

void AvisosAlArchivo(benchmark::State& st) {
  const std::string avs = carpeta() + "/m.avs";
  int estado = 0;
  banco::exige(ASIGES("NFAVS", avs, estado), "ASIGES");
  for (auto _ : st) {
    ReiniciaContadoresAvisos();
    for (int i = 1; i <= kAvisos; ++i) {
      const std::vector<std::string> l = aviso(i);
      AVISOS("IFAVS", l, kAnchoAviso, 2);
    }
    banco::exige(VaciaArchivosGlobales(), "VaciaArchivosGlobales");
  }
  static_cast<void>(LiberaArchivoGlobal("NFAVS"));
  st.SetItemsProcessed(st.iterations() * kAvisos);
}
BENCHMARK(AvisosAlArchivo)->Unit(benchmark::kMicrosecond);

// The yardstick: the same lines through stdio's buffer, flushed once.
void LineasConStdio(benchmark::State& st) {
  const std::string archivo = carpeta() + "/lineas.txt";
  std::FILE* f = std::fopen(archivo.c_str(), "w");
  for (auto _ : st) {
    for (int i = 1; i <= kAvisos; ++i)
      for (const std::string& l : aviso(i)) std::fprintf(f, "%s\n", l.c_str());
    std::fflush(f);
  }
  std::fclose(f);
  st.SetItemsProcessed(st.iterations() * kAvisos);
}
BENCHMARK(LineasConStdio)->Unit(benchmark::kMicrosecond);

}  // namespace
