// A sizing problem of 20,000 bars in 10 load states: the constraint blocks (600,000 rows of
// stress constraints, MDIAO) and one mapping of its property links into the sections (intOA):
// one link per property set, 1,000 sets (the most a model holds), 20 bars each.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "files/files.h"
#include "frame/frame.h"
#include "info/info.h"
#include "input/input.h"
#include "input/modelo.h"
#include "input/modelo2.h"
#include "memory/memory.h"
#include "optdata/optdata.h"
#include "optimisation/optimisation.h"
#include "platform/rt/globals.h"
#include "sections/sections.h"

#include "carga_diseno.h"

namespace {

using namespace korvane;

constexpr int kBarras = 20'000, kEstados = 10, kConjuntos = 1000;

std::string modelo() {
  std::string t =
      "*CONTROL DEL PROBLEMA\nTITU = \"Cadena\"\nIDPU = TOEF\nTIPEJ = OPTIM\nPAEF = PEMO\nSISUNI = mkN\n"
      "TIPEST = EP_NA_XY\n>COORDENADAS\n";
  for (int i = 1; i <= kBarras + 1; ++i) t += std::to_string(i) + " " + std::to_string(i) + ".0 " + std::to_string(i % 2) + ".0\n";
  t += ">RESTRICCIONES\nTODO DZ GX GY GZ\n1 DX DY\n2 DX DY\n>MATERIALES\n1 2.1E8 0 0.3 78.5 1.2E-5 2.75E5\n>PROPIEDADES\n";
  for (int i = 1; i <= kConjuntos; ++i) t += std::to_string(i) + " 1.0E-3\n";
  t += ">ELEMENTOS\nGRUPO 1 BNA\n";
  for (int i = 1; i <= kBarras; ++i)
    t += std::to_string(i) + " " + std::to_string(i) + " " + std::to_string(i + 1) + " 1 " +
         std::to_string((i - 1) % kConjuntos + 1) + "\n";
  t += ">CARGAS\n";
  for (int h = 1; h <= kEstados; ++h) t += "ESTADO " + std::to_string(h) + " \"S\"\nCARGAS EN NUDOS\n" + std::to_string(kBarras + 1) + " 1 0\n";
  t += ">FIN\n*VARIABLES DE DISENO\n 1 - 1000 A 0.1 1.0 100.0\nFIN\n>PROPIEDADES DE DISENO\n";
  for (int i = 1; i <= kConjuntos; ++i)
    t += " " + std::to_string(i) + " " + std::to_string(i) + " RECT AREA 0.0 1\n 1.0 1 " + std::to_string(i) + " 1.0\n";
  t += "FIN\n>FUNCION OBJETIVO\nTIPF = PESO\nFIN\n>RESTRICCIONES DE TENSION\nELEMENTOS RESTRINGIDOS\n";
  t += "TIPO = TENSION ELEMENTOS = 1 A " + std::to_string(kBarras) + "\nTIPO = TENN_H ELEMENTOS = 1 A " +
       std::to_string(kBarras) + "\nTIPO = PANDEO_W ELEMENTOS = 1 A " + std::to_string(kBarras) + "\nFIN\n";
  return t;
}

// The load of the problem once, as the load command does it, up to the design links.
void carga() {
  static bool hecho = false;
  if (hecho) return;
  hecho = true;
  banco::cargaDiseno("dimensionado", modelo(), [] {
    enganchesDiseno.MDIAO = [] {};
    enganchesDiseno.intOA = [] {};
  });
}

void BM_MDIAO(benchmark::State& s) {
  carga();
  for (auto _ : s) {
    MDIAO();
    if (EstadoProceso != 0) s.SkipWithError("MDIAO");
  }
  int nrt = 0;
  PONPREF(kPrefDiseno1, kPrefDiseno2);
  LECMDE1("NRT", nrt);
  s.counters["filas"] = nrt;
}
BENCHMARK(BM_MDIAO)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_intOA(benchmark::State& s) {
  carga();
  intOA();
  for (auto _ : s) intOA();
}
BENCHMARK(BM_intOA)->Unit(benchmark::kMillisecond);

}  // namespace
