// One evaluation of a design (objective, stresses with the buckling coefficient, slenderness,
// displacements) of a 10,000-bar space truss in 4 load states, against its linear analysis.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "checks/checks.h"
#include "files/files.h"
#include "frame/frame.h"
#include "info/info.h"
#include "input/input.h"
#include "input/modelo.h"
#include "input/modelo2.h"
#include "memory/memory.h"
#include "optdata/optdata.h"
#include "platform/rt/globals.h"

#include "carga_diseno.h"
#include "estado_banco.h"

namespace {

using namespace korvane;

// A space girder of square section 1 x 1: four chords, a square frame with one diagonal at
// every station and one diagonal in each face of every panel, 13 bars a panel and the first
// frame's 5: 10,002 bars. Pinned at the first station, on rollers along the girder at the last,
// a load at the top of the middle station in each state.
constexpr int kPaneles = 769, kEstados = 4;

// Writes the whole problem as input text: geometry, supports, bars and loads first, then the
// design variables and the constraints.
std::string modelo() {
  // Has to equal the last number that barra gives out, because the stress and slenderness
  // constraints name the elements 1 to ne. A change to the bars of marco or of a panel changes
  // this formula too.
  const int ne = 13 * kPaneles + 5;
  // Stations and corners count from 0 and nodes from 1: nudo(0, 0) is 1 and nudo(769, 3) is 3080.
  auto nudo = [](int estacion, int esquina) { return 4 * estacion + esquina + 1; };
  std::string t =
      "*CONTROL DEL PROBLEMA\nTITU = \"Viga espacial\"\nIDPU = TOEF\nTIPEJ = OPTIM\nPAEF = PEMO\n"
      "SISUNI = mkN\nTIPEST = EE_NA\n>COORDENADAS\n";
  // The corners go round the square, so c and (c + 1) % 4 share a side, while 0 and 2 are
  // opposite. The bar loops depend on this order.
  constexpr int kEsquinas[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};  // (y, z)
  for (int i = 0; i <= kPaneles; ++i)
    for (int c = 0; c < 4; ++c)
      t += std::to_string(nudo(i, c)) + " " + std::to_string(i) + " " + std::to_string(kEsquinas[c][0]) + " " +
           std::to_string(kEsquinas[c][1]) + "\n";
  t += ">RESTRICCIONES\nTODO GX GY GZ\n";
  // The first station is held in three directions and the last in Y and Z, which leaves the girder
  // free to lengthen along X.
  for (int c = 0; c < 4; ++c) t += std::to_string(nudo(0, c)) + " DX DY DZ\n";
  for (int c = 0; c < 4; ++c) t += std::to_string(nudo(kPaneles, c)) + " DY DZ\n";
  t += ">MATERIALES\n1 2.1E8 0 0.3 78.5 1.2E-5 2.75E5\n>PROPIEDADES\n1 1.0E-3\n2 1.0E-3\n3 1.0E-3\n4 1.0E-3\n";
  t += ">ELEMENTOS\nGRUPO 1 BNA\n";
  int e = 0;
  // Elements are numbered in the order of the calls. The last argument is the property set: 1
  // chords, 2 frame sides, 3 frame diagonals, 4 face diagonals.
  auto barra = [&](int a, int b, int p) {
    t += std::to_string(++e) + " " + std::to_string(a) + " " + std::to_string(b) + " 1 " + std::to_string(p) + "\n";
  };
  auto marco = [&](int i) {
    for (int c = 0; c < 4; ++c) barra(nudo(i, c), nudo(i, (c + 1) % 4), 2);
    barra(nudo(i, 0), nudo(i, 2), 3);
  };
  // The first frame goes before the loop because each panel adds only the frame at its far end:
  // bars 1 to 5 here, then 6 to 18 for the first panel.
  marco(0);
  for (int i = 0; i < kPaneles; ++i) {
    for (int c = 0; c < 4; ++c) barra(nudo(i, c), nudo(i + 1, c), 1);
    for (int c = 0; c < 4; ++c) barra(nudo(i, c), nudo(i + 1, (c + 1) % 4), 4);
    marco(i + 1);
  }
  t += ">CARGAS\n";
  const int medio = kPaneles / 2;
  // Loads grow with the state at corners 2 and 3, the two with z = 1: state 3 puts 3.0 in Y and
  // -6.0 in Z on node 1539, and -6.0 in Z on node 1540.
  for (int h = 1; h <= kEstados; ++h)
    t += "ESTADO " + std::to_string(h) + " \"S\"\nCARGAS EN NUDOS\n" + std::to_string(nudo(medio, 2)) + " 0 " +
         std::to_string(h) + ".0 -" + std::to_string(2 * h) + ".0\n" + std::to_string(nudo(medio, 3)) + " 0 0 -" +
         std::to_string(2 * h) + ".0\n";
  t += ">FIN\n*VARIABLES DE DISENO\n 1 - 4 A 1.0E-4 1.0E-3 1.0E-2\nFIN\n>CARACTERISTICAS DE DISENO\n"
       "TENSIONES MAXIMAS\n 1 A 4 1.5E5 1.5E5 2.75E5\nFIN\n" + banco::propiedadesDisenoViga();
  t += ">FUNCION OBJETIVO\nTIPF = PESO\nFIN\n>RESTRICCIONES DE TENSION\nELEMENTOS RESTRINGIDOS\n"
       "TIPO = PANDEO_W ELEMENTOS = 1 A " + std::to_string(ne) + "\nFIN\n>RESTRICCIONES DE ESBELTEZ\n"
       "ELEMENTOS RESTRINGIDOS\nTIPO = NORM ELEMENTOS = 1 A " + std::to_string(ne) + "\nFIN\n"
       ">RESTRICCIONES DE DESPLAZAMIENTO\n";
  // The integer division spreads the 50 nodes over stations 15 to 753, clear of both supported
  // ends.
  for (int i = 1; i <= 50; ++i)
    t.append(" ").append(std::to_string(nudo(i * kPaneles / 51, 2))).append(" 3 0.05 0.05\n");
  t += "FIN\n";
  return t;
}

// Runs once and is shared by both benchmarks, so neither depends on the other having run first.
void carga() {
  static bool hecho = false;
  if (hecho) return;
  hecho = true;
  banco::cargaDiseno("evaluacion", modelo());
  banco::exige(OrdenAnalisis("ANALISIS"), "OrdenAnalisis");
  PEMOAN(1);
  // Selected before the design names are read or created, and again in BM_IntAO, so that nothing
  // relies on what an analysis or evaluation left selected.
  banco::exige(PONPREF(kPrefDiseno1, kPrefDiseno2), "PONPREF");
  int nrest = 0, p = 0;
  // The result vectors are sized from this count, so it has to be read before they are created.
  banco::exige(LECMDE1("NREST", nrest), "LECMDE1");
  banco::exige(CREA("FOBJ", "D8", 1, 1, 1, p), "CREA");
  banco::exige(CREA("REST", "D8", nrest, 1, 1, p), "CREA");
  banco::exige(CREA("I_REST", "E4", nrest, 4, 1, p), "CREA");
  banco::exige(CREA("IRES", "E4", nrest, 1, 1, p), "CREA");
  banco::exige(ESCMDE("IRES", std::vector<int>(static_cast<std::size_t>(nrest), 1)), "ESCMDE");
  banco::exige(CREA_0("OIAO", "A4", 15, 1, 1, p), "CREA_0");
  if (EstadoProceso != 0) std::abort();
}

// The reference time for BM_IntAO: each iteration gives the analysis order again before PEMOAN.
void BM_Analisis(benchmark::State& s) {
  carga();
  for (auto _ : s) {
    banco::exige(OrdenAnalisis("ANALISIS"), "OrdenAnalisis");
    PEMOAN(0);
  }
}
BENCHMARK(BM_Analisis)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_IntAO(benchmark::State& s) {
  carga();
  int nrest = 0;
  for (auto _ : s) {
    banco::exige(PONPREF(kPrefDiseno1, kPrefDiseno2), "PONPREF");
    // Two orders and 13 fillers of four characters, to match the 15 entries created for OIAO in
    // carga. The list is written anew in each iteration, inside the timed part.
    std::vector<std::string> o = {"FUNV", "RESV"};
    o.resize(15, "****");
    banco::exige(ESCMDA("OIAO", o, 4), "ESCMDA");
    IntAO();
    if (EstadoProceso != 0) s.SkipWithError("IntAO");
  }
  banco::exige(PONPREF(kPrefDiseno1, kPrefDiseno2), "PONPREF");
  banco::exige(LECMDE1("NREST", nrest), "LECMDE1");
  s.counters["entradas"] = nrest;
}
BENCHMARK(BM_IntAO)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
