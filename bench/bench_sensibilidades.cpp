// The analytic constraint derivatives of a space truss of 2,000 bars (a simply supported box
// girder of 125 bays of 1 x 1 x 1 m: four chords, four ring bars and crossed diagonals on its four
// faces in every bay), two load states, 1,000 area variables (two bars each) and 20 active
// displacement constraints, or 1,500 (the stresses of the first 740 bars in both states besides),
// measured in analyses: the time of the adjoint (and of the direct) derivatives over the time of
// one analysis of the same model, and the analyses that forward differences run for the same
// gradient (one per variable). With KORVANE_BANCO_DERIVADAS set to a file name, the derivatives of
// the last case run (those of the design variables and the solver's) are written to it (one value
// a line, 17 digits) to compare two builds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "checks/checks.h"
#include "memory/memory.h"
#include "optdata/optdata.h"
#include "optimisation/optimisation.h"
#include "platform/rt/globals.h"

#include "carga_diseno.h"
#include "estado_banco.h"

namespace {

using namespace korvane;

constexpr int kVanos = 125, kBarras = 16 * kVanos, kVariables = kBarras / 2;
// The bars whose stresses are constrained in the case of 1,500 constraints: 740 in two states.
constexpr int kBarrasEnTension = 740;

// Node of corner c (0..3: (y, z) = (0, 0), (1, 0), (1, 1), (0, 1)) of section s (0..kVanos).
int nudo(int s, int c) { return 4 * s + c + 1; }

std::string viga(const char* tipdre, const char* forma, bool tensiones) {
  std::string t = std::string(
                      "*CONTROL DEL PROBLEMA\n TITU = \"Viga cajon de 2000 barras\"\n IDPU = TOEF\n TIPP_OPT = PROP\n"
                      " TIPEJ = OPTIM\n PAEF = PEMO\n SISUNI = mkN\n TIPEST = EE_NA\n*PARAMETROS DE ANALISIS\n"
                      ".>TIPO DE ANALISIS.\n TIPAN = LINE\n.*.>.EOF.\n.>METODO DE OPTIMIZACION.\n METODO = DIEX\n"
                      ".*.>.EOF.\n.>SENSIBILIDADES DEL DISENO.\n TIPDFO = ANA\n TIPDRE = ") +
                  tipdre + "\n TIPDANA = " + forma +
                  "\n EPSD = 1.0E-6\n.*.>.EOF.\n.>REDUCCION DEL PROBLEMA DE DISENO.\n REDENR = NO\n VMAXRO = 1.0\n"
                  " NMINRO = 1\n NMAXRO = " + (tensiones ? "5000" : "100") +
                  "\n NMINRP = 1\n.*.>.EOF.\n>COORDENADAS\n";
  const double y[4] = {0, 1, 1, 0}, z[4] = {0, 0, 1, 1};
  for (int s = 0; s <= kVanos; ++s)
    for (int c = 0; c < 4; ++c)
      t += std::to_string(nudo(s, c)) + " " + std::to_string(s) + ".0 " + std::to_string(y[c]) + " " +
           std::to_string(z[c]) + "\n";
  t += ">RESTRICCIONES\nTODO GX GY GZ\n";
  for (int c = 0; c < 4; ++c) t += std::to_string(nudo(0, c)) + " DX DY DZ\n";
  for (int c = 0; c < 4; ++c) t += std::to_string(nudo(kVanos, c)) + " DY DZ\n";
  t += ">MATERIALES\n1 2.1E8 0 0.3 78.5 1.2E-5 2.75E5\n>PROPIEDADES\n";
  for (int k = 1; k <= kVariables; ++k) t += std::to_string(k) + " 1.0E-3\n";
  t += ">ELEMENTOS\nGRUPO 1 BNA\n";
  int e = 0;
  auto barra = [&](int a, int b) {
    ++e;
    t += std::to_string(e) + " " + std::to_string(a) + " " + std::to_string(b) + " 1 " + std::to_string((e + 1) / 2) +
         "\n";
  };
  for (int s = 1; s <= kVanos; ++s)
    for (int c = 0; c < 4; ++c) {
      const int d = (c + 1) % 4;
      barra(nudo(s - 1, c), nudo(s, c));  // chord
      barra(nudo(s, c), nudo(s, d));      // ring
      barra(nudo(s - 1, c), nudo(s, d));  // the face's two diagonals
      barra(nudo(s - 1, d), nudo(s, c));
    }
  if (e != kBarras) std::abort();
  // State 1: 10 kN down at every top node; state 2: 5 kN sideways at every node of one face.
  t += ">CARGAS\nESTADO 1 \"Vertical\"\nCARGAS EN NUDOS\n";
  for (int s = 1; s < kVanos; ++s)
    for (int c : {2, 3}) t += std::to_string(nudo(s, c)) + " 0.0 0.0 -10.0\n";
  t += "ESTADO 2 \"Lateral\"\nCARGAS EN NUDOS\n";
  for (int s = 1; s < kVanos; ++s)
    for (int c : {0, 3}) t += std::to_string(nudo(s, c)) + " 0.0 5.0 0.0\n";
  t += ">ESCRITURA DATOS\n>ESCRITURA RESULTADOS\n*VARIABLES DE DISENO\n 1 - " + std::to_string(kVariables) +
       "  AREA  1.0E-5  1.0E-3  1.0E-1  ACTIVA  CONT\nFIN\n>PROPIEDADES DE DISENO\n";
  for (int k = 1; k <= kVariables; ++k) {
    const std::string n = std::to_string(k);
    t.append(" ").append(n).append(" ").append(n).append(" RECT AREA 0.0 1\n 1.0 1 ").append(n).append(" 1.0\n");
  }
  // Ten displacements (five vertical, five sideways along the span) in both states: 20.
  t += "FIN\n";
  if (tensiones)
    t += ">CARACTERISTICAS DE DISENO\nTENSIONES MAXIMAS\n 1 A " + std::to_string(kVariables) +
         "  2.75E5  2.75E5  2.75E5\nFIN\n>RESTRICCIONES DE TENSION\nELEMENTOS RESTRINGIDOS\nESTADOS 1 2\n"
         "TIPO = TENSION ELEMENTOS = 1 A " +
         std::to_string(kBarrasEnTension) + "\nFIN\n";
  t += ">FUNCION OBJETIVO\nTIPF = PESO\nFIN\n>RESTRICCIONES DE DESPLAZAMIENTO\nESTADOS 1 2\n";
  for (int j = 1; j <= 5; ++j) {
    const int s = j * kVanos / 6;
    t.append(" ").append(std::to_string(nudo(s, 0))).append("  3  0.05  0.05\n");
    t.append(" ").append(std::to_string(nudo(s, 1))).append("  2  0.05  0.05\n");
  }
  return t + "FIN\n";
}

// The constraints of the two cases.
int restricciones(bool tensiones) { return 20 + (tensiones ? 2 * kBarrasEnTension : 0); }

void carga(const char* tipdre, const char* forma, bool tensiones) {
  static bool registrado = false;
  banco::cargaDiseno("sensibilidades", viga(tipdre, forma, tensiones), [] {
    if (registrado) return;
    registrado = true;
    RegistraComprobaciones();
    RegistraOptimizacion();
  });
  banco::vectoresDeResultados();
  // The design evaluated, every constraint active.
  M_FUNCS(1);
  if (EstadoProceso != 0) std::abort();
  banco::exige(PONPREF(kPrefDiseno1, kPrefDiseno2), "PONPREF");
  int icon = 0, acti = 0;
  if (BUSCA("ICON", icon) != 0 || BUSCA("ACTI", acti) != 0) std::abort();
  const int m = enteroMD(icon);
  if (m != restricciones(tensiones)) std::abort();
  for (int i = 0; i < m; ++i) logicoMD(acti + i) = 1;
}

// Seconds of the process's CPU: on a loaded machine a surer measure of one thread's work than
// the wall clock.
double segundosCpu() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// Wall and CPU seconds of a piece of work.
struct Tiempo {
  double pared = 1e30, cpu = 1e30;
  template <class F>
  void mejorDe(F&& f) {
    const auto t0 = std::chrono::steady_clock::now();
    const double c0 = segundosCpu();
    f();
    const std::chrono::duration<double> d = std::chrono::steady_clock::now() - t0;
    pared = std::min(pared, d.count());
    cpu = std::min(cpu, segundosCpu() - c0);
  }
};

benchmark::IterationCount vueltas();

// One analysis of the current design (mapping and linear analysis), the best of as many as the
// derivative runs timed (three at least): on a loaded machine the two bests are then alike.
Tiempo unAnalisis() {
  Tiempo t;
  for (int k = 0; k < std::max<int>(3, static_cast<int>(vueltas())); ++k) {
    t.mejorDe([] {
      intOA();
      banco::exige(OrdenAnalisis("OPT_"), "OrdenAnalisis");
      PEMOAN(0);
    });
    if (EstadoProceso != 0) std::abort();
  }
  RegistraDisenoAnalizado();
  return t;
}

// The derivatives of the design timed (the best of the iterations) over one analysis, on the
// wall clock ("analisis") and in CPU ("analisis_cpu"), with the analyses they ran.
void mide(benchmark::State& s) {
  const Tiempo analisis = unAnalisis();
  long long corridos = 0;
  Tiempo derivadas;
  for (auto _ : s) {
    const long long antes = ContadorAnalisis;
    derivadas.mejorDe([] { intDER(); });
    if (EstadoProceso != 0) s.SkipWithError("intDER");
    corridos = ContadorAnalisis - antes;
  }
  s.counters["analisis"] = derivadas.pared / analisis.pared;
  s.counters["analisis_cpu"] = derivadas.cpu / analisis.cpu;
  s.counters["analisis_ms"] = 1e3 * analisis.pared;
  s.counters["analisis_cpu_ms"] = 1e3 * analisis.cpu;
  s.counters["derivadas_cpu_ms"] = 1e3 * derivadas.cpu;
  s.counters["analisis_corridos"] = static_cast<double>(corridos);
  if (const char* archivo = std::getenv("KORVANE_BANCO_DERIVADAS")) {
    banco::exige(PONPREF(kPrefDiseno1, kPrefDiseno2), "PONPREF");
    std::FILE* f = std::fopen(archivo, "w");
    for (const char* nombre : {"DFOB", "DRES", "DG"}) {
      int n1 = 0, n2 = 0, n3 = 0, palabras = 0;
      std::string tipo;
      if (TAMANO(nombre, n1, n2, n3, tipo, palabras) != 0) std::abort();
      std::vector<double> v(static_cast<std::size_t>(n1) * n2 * n3);
      if (LECMDD(nombre, v) != 0) std::abort();
      for (double x : v)
        if (f) std::fprintf(f, "%.17g\n", x);
    }
    if (f) std::fclose(f);
  }
}

// The derivative runs timed of each case: 3, or KORVANE_BANCO_VUELTAS (more, for a profile that
// the first run's page faults do not fill).
benchmark::IterationCount vueltas() {
  const char* v = std::getenv("KORVANE_BANCO_VUELTAS");
  return v && std::atoi(v) > 0 ? std::atoi(v) : 3;
}

// Arguments: 0 adjoint, 1 direct; 20 or 1,500 constraints. The counter "analisis" is the
// derivatives' time in analyses.
void BM_DerivadasAnaliticas2000Barras(benchmark::State& s) {
  const bool tensiones = s.range(1) != 20;
  carga("ANA", s.range(0) == 0 ? "ADJU" : "NORM", tensiones);
  mide(s);
}
BENCHMARK(BM_DerivadasAnaliticas2000Barras)
    ->ArgsProduct({{0, 1}, {20, 1500}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(vueltas());

// The same gradient by forward differences: one analysis per area.
void BM_DiferenciasAdelante2000Barras(benchmark::State& s) {
  carga("DFF", "NORM", s.range(0) != 20);
  mide(s);
}
BENCHMARK(BM_DiferenciasAdelante2000Barras)->Arg(20)->Arg(1500)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
