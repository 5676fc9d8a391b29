// The analytic constraint derivatives of a space truss of 2,000 bars (a simply supported box
// girder of 125 bays of 1 x 1 x 1 m: four chords, four ring bars and crossed diagonals on its four
// faces in every bay), two load states, 1,000 area variables (two bars each) and 20 active
// displacement constraints, measured in analyses: the time of the adjoint (and of the direct)
// derivatives over the time of one analysis of the same model, and the analyses that forward
// differences run for the same gradient (one per variable).
#include <benchmark/benchmark.h>

#include <chrono>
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

namespace {

using namespace korvane;

constexpr int kVanos = 125, kBarras = 16 * kVanos, kVariables = kBarras / 2;

// Node of corner c (0..3: (y, z) = (0, 0), (1, 0), (1, 1), (0, 1)) of section s (0..kVanos).
int nudo(int s, int c) { return 4 * s + c + 1; }

std::string viga(const char* tipdre, const char* forma) {
  std::string t = std::string(
                      "*CONTROL DEL PROBLEMA\n TITU = \"Viga cajon de 2000 barras\"\n IDPU = TOEF\n TIPP_OPT = PROP\n"
                      " TIPEJ = OPTIM\n PAEF = PEMO\n SISUNI = mkN\n TIPEST = EE_NA\n*PARAMETROS DE ANALISIS\n"
                      ".>TIPO DE ANALISIS.\n TIPAN = LINE\n.*.>.EOF.\n.>METODO DE OPTIMIZACION.\n METODO = DIEX\n"
                      ".*.>.EOF.\n.>SENSIBILIDADES DEL DISENO.\n TIPDFO = ANA\n TIPDRE = ") +
                  tipdre + "\n TIPDANA = " + forma +
                  "\n EPSD = 1.0E-6\n.*.>.EOF.\n.>REDUCCION DEL PROBLEMA DE DISENO.\n REDENR = NO\n VMAXRO = 1.0\n"
                  " NMINRO = 1\n NMAXRO = 100\n NMINRP = 1\n.*.>.EOF.\n>COORDENADAS\n";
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
  t += "FIN\n>FUNCION OBJETIVO\nTIPF = PESO\nFIN\n>RESTRICCIONES DE DESPLAZAMIENTO\nESTADOS 1 2\n";
  for (int j = 1; j <= 5; ++j) {
    const int s = j * kVanos / 6;
    t.append(" ").append(std::to_string(nudo(s, 0))).append("  3  0.05  0.05\n");
    t.append(" ").append(std::to_string(nudo(s, 1))).append("  2  0.05  0.05\n");
  }
  return t + "FIN\n";
}

void carga(const char* tipdre, const char* forma) {
  static bool registrado = false;
  banco::cargaDiseno("sensibilidades", viga(tipdre, forma), [] {
    if (registrado) return;
    registrado = true;
    RegistraComprobaciones();
    RegistraOptimizacion();
  });
  banco::vectoresDeResultados();
  // The design evaluated, every constraint active.
  M_FUNCS(1);
  if (EstadoProceso != 0) std::abort();
  PONPREF(kPrefDiseno1, kPrefDiseno2);
  int icon = 0, acti = 0;
  if (BUSCA("ICON", icon) != 0 || BUSCA("ACTI", acti) != 0) std::abort();
  const int m = enteroMD(icon);
  if (m != 20) std::abort();
  for (int i = 0; i < m; ++i) logicoMD(acti + i) = 1;
}

// Seconds of one analysis of the current design (mapping and linear analysis), the best of three.
double segundosDeUnAnalisis() {
  double mejor = 1e30;
  for (int k = 0; k < 3; ++k) {
    const auto t0 = std::chrono::steady_clock::now();
    intOA();
    OrdenAnalisis("OPT_");
    PEMOAN(0);
    const std::chrono::duration<double> d = std::chrono::steady_clock::now() - t0;
    if (EstadoProceso != 0) std::abort();
    mejor = std::min(mejor, d.count());
  }
  RegistraDisenoAnalizado();
  return mejor;
}

// The derivatives of the design timed (the best of the iterations) over one analysis, with the
// analyses they ran.
void mide(benchmark::State& s) {
  const double analisis = segundosDeUnAnalisis();
  long long corridos = 0;
  double segundos = 1e30;
  for (auto _ : s) {
    const long long antes = ContadorAnalisis;
    const auto t0 = std::chrono::steady_clock::now();
    intDER();
    const std::chrono::duration<double> d = std::chrono::steady_clock::now() - t0;
    if (EstadoProceso != 0) s.SkipWithError("intDER");
    corridos = ContadorAnalisis - antes;
    segundos = std::min(segundos, d.count());
  }
  s.counters["analisis"] = segundos / analisis;
  s.counters["analisis_ms"] = 1e3 * analisis;
  s.counters["analisis_corridos"] = static_cast<double>(corridos);
}

// Argument: 0 adjoint, 1 direct. The counter "analisis" is the derivatives' time in analyses.
void BM_DerivadasAnaliticas2000Barras(benchmark::State& s) {
  carga("ANA", s.range(0) == 0 ? "ADJU" : "NORM");
  mide(s);
}
BENCHMARK(BM_DerivadasAnaliticas2000Barras)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same gradient by forward differences: one analysis per area.
void BM_DiferenciasAdelante2000Barras(benchmark::State& s) {
  carga("DFF", "NORM");
  mide(s);
}
BENCHMARK(BM_DiferenciasAdelante2000Barras)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
