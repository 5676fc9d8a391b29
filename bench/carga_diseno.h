// Design problems of the benchmarks: the plane truss girder as design data, and the load of a
// design data text as the load command does it.
#pragma once
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <tuple>

#include "analysis/analysis.h"
#include "checks/checks.h"
#include "files/files.h"
#include "frame/frame.h"
#include "frame/frame_interno.h"
#include "input/input.h"
#include "input/modelo.h"
#include "input/modelo2.h"
#include "memory/memory.h"
#include "optdata/optdata.h"
#include "optimisation/optimisation.h"
#include "platform/rt/globals.h"
#include "estado_banco.h"

namespace korvane::banco {

// A girder of p panels of 1 x 1 (bottom chord property 1, top chord 2, verticals 3, diagonals
// 4; 4p + 1 bars), pinned at its first bottom node and on rollers at the last: the control block
// of the execution type, the coordinates, restraints, material, properties and elements.
inline std::string vigaDiseno(int p, const char* titulo, const char* tipej) {
  const int nu = 2 * (p + 1);
  std::string t = std::string("*CONTROL DEL PROBLEMA\nTITU = \"") + titulo +
                  "\"\nIDPU = TOEF\nTIPEJ = " + tipej + "\nPAEF = PEMO\nSISUNI = mkN\nTIPEST = EP_NA_XY\n>COORDENADAS\n";
  for (int i = 0; i <= p; ++i) {
    t += std::to_string(2 * i + 1) + " " + std::to_string(i) + ".0 0.0\n";
    t += std::to_string(2 * i + 2) + " " + std::to_string(i) + ".0 1.0\n";
  }
  t += ">RESTRICCIONES\nTODO DZ GX GY GZ\n1 DX DY\n" + std::to_string(nu - 1) + " DY\n";
  t += ">MATERIALES\n1 2.1E8 0 0.3 78.5 1.2E-5 2.75E5\n>PROPIEDADES\n1 1.0E-3\n2 1.0E-3\n3 1.0E-3\n4 1.0E-3\n";
  t += ">ELEMENTOS\nGRUPO 1 BNA\n";
  int e = 0;
  t += std::to_string(++e) + " 1 2 1 3\n";  // the first vertical
  for (int i = 0; i < p; ++i) {
    const int a = 2 * i + 1, b = a + 1, c = a + 2, d = a + 3;
    for (auto [n1, n2, q] : {std::tuple{a, c, 1}, std::tuple{b, d, 2}, std::tuple{c, d, 3}, std::tuple{a, d, 4}})
      t += std::to_string(++e) + " " + std::to_string(n1) + " " + std::to_string(n2) + " 1 " + std::to_string(q) + "\n";
  }
  return t;
}

// The design properties of the girder's four property sets, each the area of its variable.
inline std::string propiedadesDisenoViga() {
  std::string t = ">PROPIEDADES DE DISENO\n";
  for (int k = 1; k <= 4; ++k) {
    const std::string n = std::to_string(k);
    t.append(" ").append(n).append(" ").append(n).append(" RECT AREA 0.0 1\n 1.0 1 ").append(n).append(" 1.0\n");
  }
  return t + "FIN\n";
}

// Writes the text as a data file in a temporary folder of the name and loads it on a fresh
// store, as the load command does, up to the end of a design problem's steps (`antes` runs
// just before them, to fill or empty its steps); the program ends when the load fails.
inline void cargaDiseno(const std::string& nombre, const std::string& texto,
                        const std::function<void()>& antes = {}) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("korvane_bench_" + nombre);
  std::filesystem::create_directories(dir);
  const std::string archivo = (dir / (nombre + ".kvz")).string();
  std::ofstream(archivo) << texto;
  banco::exige(INICMD(40'000'000), "INICMD");
  // The order arrays of the optimisation, which the frame makes on every new store.
  if (frame::PasoPropio("OpcionesOptimizacion", "") != 0) std::abort();
  int estado = 0;
  banco::exige(AbreArchivosGlobales((dir / nombre).string(), archivo, estado), "AbreArchivosGlobales");
  RegistraLectorModelo2();
  // The mapping of the design and the resets of a load, as the program gives them.
  RegistraMapeoDiseno();
  IniEstadoModelo();
  IniEstadoResultados();
  IniParamsControl();
  CONFOPT();
  LecParamsCP();
  IniEstadoControl();
  LecParamsG("INIP");
  if (antes) antes();
  datos_kv();
  if (EstadoProceso != 0) std::abort();
}

// One automatic design run of the problem in `texto`, timed without its load: the load (with
// the member checks and the optimisation registered once in the process) under paused timing,
// then MP_OPTIM; the analyses the run took, with its status in `estado` and its objective in
// `peso` (read under the design pair).
inline long long disenoAutomatico(benchmark::State& s, const std::string& nombre,
                                  const std::string& texto, int& estado, double& peso) {
  static bool registrado = false;
  s.PauseTiming();
  cargaDiseno(nombre, texto, [] {
    if (registrado) return;
    registrado = true;
    RegistraComprobaciones();
    RegistraOptimizacion();
  });
  s.ResumeTiming();
  const long long antes = ContadorAnalisis;
  estado = 0;
  MP_OPTIM("AUTO     ", estado);
  const long long analisis = ContadorAnalisis - antes;
  banco::exige(PONPREF(kPrefDiseno1, kPrefDiseno2), "PONPREF");
  banco::exige(LECMDD1("FOBJ", peso), "LECMDD1");
  return analisis;
}

// The result vectors of the design, under the design pair, as a run of the drivers sets them up
// before its first evaluation.
inline void vectoresDeResultados() {
  banco::exige(PONPREF(kPrefDiseno1, kPrefDiseno2), "PONPREF");
  ORDPRO("MPEFDA", "MDIN", "PO");
  MPEFDA();
  ORDPRO("MPEFDA", "MDIN", "AO");
}

}  // namespace korvane::banco
