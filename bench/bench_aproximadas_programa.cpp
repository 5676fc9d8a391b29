// The approximate methods as a user runs them (the program's summary is read by its ASCII words,
// standard output being UTF-8 and these sources' texts the program's code page): the program headless (KORVANE_KIT=headless, command
// 40118) on the four classic trusses from their usual starts, DIAP with each of the six
// approximations by PMSQL and by PMRCAD and DUAP with the two its dual takes (SHA, MMA), within
// the built-in move limits (a tenth of each variable a cycle) and without them (LIMOV = NO), 40
// cycles at most (MAXISU's default). Each line gives the final weight, its distance to the
// optimum, the worst constraint, the cycles, the analyses and the exit status, and its verdict:
// "óptimo" when the run ended with status 0 within 0.1 % of an optimum and feasible within ACC
// (1e-4); "no converge (7)" or "no factible (2)" when the run said that it did not get there; and
// "FALSO" when it ended 0 anywhere else, a result presented as an optimum that is not one.
//
// The optima are those of problemas_clasicos.h (for case I also its neighbouring local optimum).
// The table is printed at the end.
#include <benchmark/benchmark.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "problemas_clasicos.h"

namespace {

namespace fs = std::filesystem;

using Problema = korvane::banco::ProblemaClasico;
const auto& kProblemas = korvane::banco::problemasClasicos();

struct Metodo {
  const char *meto, *algo, *apro;
};
const Metodo kMetodos[] = {
    {"DIAP", "PMSQ", "SLA"}, {"DIAP", "PMSQ", "SIA"}, {"DIAP", "PMSQ", "SHA"}, {"DIAP", "PMSQ", "GPA"},
    {"DIAP", "PMSQ", "GHA"}, {"DIAP", "PMSQ", "MMA"}, {"DIAP", "PMRC", "SLA"}, {"DIAP", "PMRC", "SIA"},
    {"DIAP", "PMRC", "SHA"}, {"DIAP", "PMRC", "GPA"}, {"DIAP", "PMRC", "GHA"}, {"DIAP", "PMRC", "MMA"},
    {"DUAP", "PMRC", "SHA"}, {"DUAP", "PMRC", "MMA"},
};

std::string sustituye(std::string t, const std::string& a, const std::string& b) {
  const auto p = t.find(a);
  if (p == std::string::npos) std::abort();
  return t.replace(p, a.size(), b);
}

std::string modelo(const Problema& p, const Metodo& m, bool limites) {
  std::string t = korvane::banco::leeArchivo(p.archivo);
  t = sustituye(t, " METODO = DIEX", std::string(" METODO = ") + m.meto);
  t = sustituye(t, " ALGO = PMSQ", std::string(" ALGO = ") + m.algo);
  return sustituye(t, ">COORDENADAS",
                   std::string(".>CONTROL DE LA OPTIMIZACION.\n APRO = ") + m.apro + "\n" +
                       (limites ? "" : " LIMOV = NO\n") + ".*.>.EOF.\n>COORDENADAS");
}

struct Fila {
  double peso = std::nan(""), peor = std::nan(""), error = std::nan("");
  int ciclos = -1, analisis = -1, estado = -1;
  std::string veredicto;
};
std::map<std::string, Fila>& tabla() {
  static std::map<std::string, Fila> t;
  return t;
}

// A value after a label of the summary on standard output.
double tras(const std::string& salida, const std::string& etiqueta) {
  const auto p = salida.find(etiqueta);
  return p == std::string::npos ? std::nan("") : std::atof(salida.c_str() + p + etiqueta.size());
}

// One run of the program in a folder of its own (the build tree's catalogues and resources linked
// into it, as the tests do), its standard output read.
Fila corre(const Problema& p, const Metodo& m, bool limites) {
  static int cuenta = 0;
  const fs::path dir = fs::temp_directory_path() / ("korvane_banco_aprox_" + std::to_string(getpid()) + "_" +
                                                   std::to_string(++cuenta));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path propia = fs::path(KORVANE_EXE).parent_path();
  for (const char* c : {"Perfiles", "Materiales", "recursos"}) fs::create_directory_symlink(propia / c, dir / c);
  std::ofstream(dir / "m.kvz", std::ios::binary) << modelo(p, m, limites);
  std::ofstream(dir / "entrada.txt") << "40118\n40124\n";
  const std::string d = dir.string();
  const std::string orden = "cd '" + d + "' && KORVANE_RAIZ='" + d + "' XDG_CONFIG_HOME='" + d +
                            "/conf' KORVANE_KIT=headless '" KORVANE_EXE "' m.kvz < entrada.txt > salida.txt 2> errores.txt";
  const int r = std::system(orden.c_str());
  Fila f;
  f.estado = WIFEXITED(r) ? WEXITSTATUS(r) : -1;
  const std::string salida = korvane::banco::leeArchivo((dir / "salida.txt").string());
  fs::remove_all(dir);
  f.peso = tras(salida, "objetivo final:");
  const auto v = salida.find("violada: ");
  if (v != std::string::npos) f.peor = std::atof(salida.c_str() + salida.find('=', v) + 1);
  f.ciclos = static_cast<int>(tras(salida, "Subproblemas: "));
  f.analisis = static_cast<int>(tras(salida, "lisis: "));
  f.error = 100 * (f.peso - p.optimo) / p.optimo;
  const double local = p.local > 0 ? 100 * (f.peso - p.local) / p.local : f.error;
  const bool optimo = (std::fabs(f.error) <= 0.1 || std::fabs(local) <= 0.1) && f.peor >= -1e-4;
  if (f.estado == 0)
    f.veredicto = optimo ? (std::fabs(f.error) <= 0.1 ? "optimo" : "optimo local") : "FALSO";
  else if (f.estado == 7)
    f.veredicto = "no converge (7)";
  else if (f.estado == 2)
    f.veredicto = "no factible (2)";
  else
    f.veredicto = "FALLA (" + std::to_string(f.estado) + ")";
  return f;
}

void BM_Aproximada(benchmark::State& s) {
  const Problema& p = kProblemas[s.range(0)];
  const Metodo& m = kMetodos[s.range(1)];
  const bool limites = s.range(2) == 1;
  Fila f;
  for (auto _ : s) f = corre(p, m, limites);
  s.counters["peso"] = f.peso;
  s.counters["error_pct"] = f.error;
  s.counters["ciclos"] = f.ciclos;
  s.counters["estado"] = f.estado;
  char clave[96];
  std::snprintf(clave, sizeof clave, "%-12s %s %s %s %s", p.nombre, m.meto, m.algo, m.apro,
                limites ? "limites" : "LIMOV=NO");
  tabla()[clave] = f;
}

void argumentos(benchmark::internal::Benchmark* b) {
  for (int i = 0; i < static_cast<int>(std::size(kProblemas)); ++i)
    for (int j = 0; j < static_cast<int>(std::size(kMetodos)); ++j)
      for (int l : {1, 0}) b->Args({i, j, l});
}
BENCHMARK(BM_Aproximada)->Apply(argumentos)->Unit(benchmark::kMillisecond)->Iterations(1);

// The table, once every case has run (registered last, run last).
void BM_TablaAproximadas(benchmark::State& s) {
  for (auto _ : s) {
    if (tabla().empty()) continue;
    std::printf("\n%-38s %10s %8s %13s %6s %8s %6s  %s\n", "problema, metodo, limites", "peso (lb)", "error %",
                "peor restr.", "ciclos", "analisis", "estado", "veredicto");
    int falsos = 0;
    for (const auto& [clave, f] : tabla()) {
      std::printf("%-38s %10.2f %8.3f %13.3e %6d %8d %6d  %s\n", clave.c_str(), f.peso, f.error, f.peor, f.ciclos,
                  f.analisis, f.estado, f.veredicto.c_str());
      if (f.veredicto == "FALSO" || f.veredicto.rfind("FALLA", 0) == 0) ++falsos;
    }
    std::printf("%d lineas presentadas como optimo sin serlo, o fallidas\n", falsos);
    std::fflush(stdout);
  }
}
BENCHMARK(BM_TablaAproximadas)->Iterations(1);

}  // namespace
