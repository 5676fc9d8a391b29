// The laws of internal forces and stresses along the bars of a continuous frame beam of 20,000
// bars (nodes every metre along X, clamped at the first node, on a support every tenth node,
// rectangle 0.3 x 0.5) with 10 load states: 4 simple (point loads at the supports' midpoints, a
// uniform load on every bar, self weight, point loads along the bars), 4 combined and 2
// envelopes. The model is read from its data file and analysed once; the laws are timed.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "analysis/analysis.h"
#include "lectura_modelo.h"
#include "files/files.h"
#include "frame/frame.h"
#include "info/info.h"
#include "info/resultados.h"
#include "input/input.h"
#include "input/modelo.h"
#include "input/modelo2.h"
#include "memory/memory.h"
#include "optdata/optdata.h"
#include "platform/rt/globals.h"
#include "sections/sections.h"
#include "estado_banco.h"

namespace {

using namespace korvane;

std::string escribeModelo(int barras) {
  const std::string dir = (std::filesystem::temp_directory_path() / "korvane_bench_leyes").string();
  std::filesystem::create_directories(dir);
  const std::string archivo = dir + "/viga.kvz";
  std::ofstream f(archivo);
  f << "*CONTROL DEL PROBLEMA\nTITU = \"Viga continua\"\nTIPEJ = AMEF\nPAEF = PEMO\nSISUNI = mkN\n"
       "TIPEST = EE_NR\n*PARAMETROS DE ANALISIS\n.>TIPO DE ANALISIS.\nTIPAN = LINE\n.*.>.EOF.\n";
  f << ">COORDENADAS\n1 0.0 0.0 0.0 L " << barras + 1 << " 1 1.0 0.0 0.0\n";
  f << ">RESTRICCIONES\nTODO DZ GX GY\n1 DX DY GZ\n";
  for (int n = 11; n <= barras + 1; n += 10) f << n << " DY\n";
  f << ">MATERIALES\n1 2.1E8 8.1E7 0.3 78.5 1.2E-5 2.75E5\n";
  f << ">PROPIEDADES\n1 0.15 0.125 0.125 2.8E-3 3.125E-3 1.125E-3 0.3 0.5\n";
  f << ">ELEMENTOS\nGRUPO 1 BNR\n1 1 2 1 1 L " << barras << " 1 1 1\n";
  f << ">CARGAS\nESTADO 1 \"Puntuales en nudos\"\nCARGAS EN NUDOS\n";
  for (int n = 6; n <= barras + 1; n += 10) f << n << " 0 -20.0\n";
  f << "ESTADO 2 \"Repartida\"\nCARGAS EN BARRAS\nUNIF 0 0\n";
  for (int e = 1; e <= barras; ++e) f << e << " 0 -5.0\n";
  f << "ESTADO 3 \"Peso propio\"\nPESO\n0 -1 0\n";
  f << "ESTADO 4 \"Puntuales en barras\"\nCARGAS EN BARRAS\nPUNT 0.5\n";
  for (int e = 3; e <= barras; e += 10) f << e << " 2.0 -10.0\n";
  f << ">COMBINACIONES\nESTADO 5 \"C1\"\n1 1.35 2 1.5\nESTADO 6 \"C2\"\n2 1.35 3 1.5\n"
       "ESTADO 7 \"C3\"\n1 1.0 3 1.0 4 1.0\nESTADO 8 \"C4\"\n1 0.8 2 0.8 3 0.8 4 0.8\n";
  f << ">ENVOLVENTES\nESTADO 9 \"E1\"\n1 2 3 4 5 6 7 8\nMAXA\nESTADO 10 \"E2\"\n5 6 7 8\n"
       "MAXI MINI ABMA MINA MAXA ABMI\n>ESCRITURA RESULTADOS\n";
  return archivo;
}

void preparaModelo(int barras) {
  static bool registrado = false;
  if (!registrado) {
    RegistraLectorModelo2();
    RegistraLectoresBarras();
    RegistraPasosEstados();
    registrado = true;
  }
  const std::string archivo = escribeModelo(barras);
  leeModelo(archivo, 40'000'000);
  if (EstadoProceso != 0) return;
  banco::exige(IniArchivosLogicos(), "IniArchivosLogicos");
  EstadoProceso = 0;
  banco::exige(OrdenAnalisis("ANALISIS"), "OrdenAnalisis");
  // The laws are what is timed: the analysis runs without them.
  PasosAnalisis[12] = PasosAnalisis[13] = 0;
  PEMOAN(0);
}

void BM_LeyesEsfuerzosYTensiones(benchmark::State& st) {
  const int barras = static_cast<int>(st.range(0));
  preparaModelo(barras);
  if (EstadoProceso != 0) {
    st.SkipWithError("el modelo no se ha analizado");
    return;
  }
  for (auto _ : st) {
    banco::exige(PONPREF("Pemo", "90"), "PONPREF");
    CalculoLeyesEsfuerzos("Todos");
    CalculoLeyesTensiones("Todos");
    if (EstadoProceso != 0 || LeyesTensionesCalculadas != 1) st.SkipWithError("las leyes han fallado");
  }
  st.counters["bytes_por_elemento_y_estado"] =
      static_cast<double>(6 * kPuntosLey * 5 * 4);
  st.counters["MB_leyes"] = static_cast<double>(barras) * NHC() * 6 * kPuntosLey * 5 * 4 / 1e6;
  LiberaLeyes();
  static_cast<void>(CierraArchivosLogicos());
  static_cast<void>(CierraArchivosGlobales());
}
BENCHMARK(BM_LeyesEsfuerzosYTensiones)->Arg(2'000)->Arg(20'000)->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
