// One evaluation of a design (objective, stresses with the buckling coefficient, slenderness,
// displacements) of a 10,000-bar truss girder in 4 load states, against its linear analysis.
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

namespace {

using namespace korvane;

constexpr int kPaneles = 2500, kEstados = 4;  // 4 bars a panel and the first vertical

std::string modelo() {
  const int nu = 2 * (kPaneles + 1), ne = 4 * kPaneles + 1;
  std::string t =
      "*CONTROL DEL PROBLEMA\nTITU = \"Viga\"\nIDPU = TOEF\nTIPEJ = OPTIM\nPAEF = PEMO\nSISUNI = mkN\n"
      "TIPEST = EP_NA_XY\n>COORDENADAS\n";
  for (int i = 0; i <= kPaneles; ++i) {
    t += std::to_string(2 * i + 1) + " " + std::to_string(i) + ".0 0.0\n";
    t += std::to_string(2 * i + 2) + " " + std::to_string(i) + ".0 1.0\n";
  }
  t += ">RESTRICCIONES\nTODO DZ GX GY GZ\n1 DX DY\n" + std::to_string(nu - 1) + " DY\n";
  t += ">MATERIALES\n1 2.1E8 0 0.3 78.5 1.2E-5 2.75E5\n>PROPIEDADES\n1 1.0E-3\n2 1.0E-3\n3 1.0E-3\n4 1.0E-3\n";
  t += ">ELEMENTOS\nGRUPO 1 BNA\n";
  int e = 0;
  t += std::to_string(++e) + " 1 2 1 3\n";  // the first vertical
  for (int i = 0; i < kPaneles; ++i) {
    const int a = 2 * i + 1, b = a + 1, c = a + 2, d = a + 3;
    for (auto [n1, n2, p] : {std::tuple{a, c, 1}, std::tuple{b, d, 2}, std::tuple{c, d, 3}, std::tuple{a, d, 4}})
      t += std::to_string(++e) + " " + std::to_string(n1) + " " + std::to_string(n2) + " 1 " + std::to_string(p) + "\n";
  }
  t += ">CARGAS\n";
  for (int h = 1; h <= kEstados; ++h)
    t += "ESTADO " + std::to_string(h) + " \"S\"\nCARGAS EN NUDOS\n" + std::to_string(2 * (kPaneles / 2) + 2) +
         " 0 -" + std::to_string(h) + ".0\n";
  t += ">FIN\n*VARIABLES DE DISENO\n 1 - 4 A 1.0E-4 1.0E-3 1.0E-2\nFIN\n>CARACTERISTICAS DE DISENO\n"
       "TENSIONES MAXIMAS\n 1 A 4 1.5E5 1.5E5 2.75E5\nFIN\n>PROPIEDADES DE DISENO\n";
  for (int k = 1; k <= 4; ++k) {
    const std::string n = std::to_string(k);
    t.append(" ").append(n).append(" ").append(n).append(" RECT AREA 0.0 1\n 1.0 1 ").append(n).append(" 1.0\n");
  }
  t += "FIN\n>FUNCION OBJETIVO\nTIPF = PESO\nFIN\n>RESTRICCIONES DE TENSION\nELEMENTOS RESTRINGIDOS\n"
       "TIPO = PANDEO_W ELEMENTOS = 1 A " + std::to_string(ne) + "\nFIN\n>RESTRICCIONES DE ESBELTEZ\n"
       "ELEMENTOS RESTRINGIDOS\nTIPO = NORM ELEMENTOS = 1 A " + std::to_string(ne) + "\nFIN\n"
       ">RESTRICCIONES DE DESPLAZAMIENTO\n";
  for (int i = 1; i <= 50; ++i) t.append(" ").append(std::to_string(2 * (i * kPaneles / 51) + 2)).append(" 2 0.05 0.05\n");
  t += "FIN\n";
  return t;
}

void carga() {
  static bool hecho = false;
  if (hecho) return;
  hecho = true;
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "korvane_bench_evaluacion";
  std::filesystem::create_directories(dir);
  const std::string archivo = (dir / "viga.kvz").string();
  std::ofstream(archivo) << modelo();
  INICMD(40'000'000);
  int estado = 0;
  AbreArchivosGlobales((dir / "viga").string(), archivo, estado);
  RegistraLectorModelo2();
  IniEstadoModelo();
  IniParamsControl();
  CONFOPT();
  LecParamsCP();
  IniEstadoControl();
  LecParamsG("INIP");
  datos_kv();
  if (EstadoProceso != 0) std::abort();
  OrdenAnalisis("ANALISIS");
  PEMOAN(1);
  PONPREF(kPrefDiseno1, kPrefDiseno2);
  int nrest = 0, p = 0;
  LECMDE1("NREST", nrest);
  CREA("FOBJ", "D8", 1, 1, 1, p);
  CREA("REST", "D8", nrest, 1, 1, p);
  CREA("I_REST", "E4", nrest, 4, 1, p);
  CREA("IRES", "E4", nrest, 1, 1, p);
  ESCMDE("IRES", std::vector<int>(static_cast<std::size_t>(nrest), 1));
  CREA_0("OIAO", "A4", 15, 1, 1, p);
  if (EstadoProceso != 0) std::abort();
}

void BM_Analisis(benchmark::State& s) {
  carga();
  for (auto _ : s) {
    OrdenAnalisis("ANALISIS");
    PEMOAN(0);
  }
}
BENCHMARK(BM_Analisis)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_IntAO(benchmark::State& s) {
  carga();
  int nrest = 0;
  for (auto _ : s) {
    PONPREF(kPrefDiseno1, kPrefDiseno2);
    std::vector<std::string> o = {"FUNV", "RESV"};
    o.resize(15, "****");
    ESCMDA("OIAO", o, 4);
    IntAO();
    if (EstadoProceso != 0) s.SkipWithError("IntAO");
  }
  PONPREF(kPrefDiseno1, kPrefDiseno2);
  LECMDE1("NREST", nrest);
  s.counters["entradas"] = nrest;
}
BENCHMARK(BM_IntAO)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
