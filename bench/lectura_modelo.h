// The steps of a load up to the analysis model read, repeated for a benchmark: a fresh store,
// the model state, the global files, the control block, the general parameters and LECDAT.
#pragma once
#include <benchmark/benchmark.h>

#include <string>

#include "analysis/analysis.h"
#include "files/files.h"
#include "frame/frame.h"
#include "info/info.h"
#include "input/input.h"
#include "input/modelo.h"
#include "memory/memory.h"
#include "optdata/optdata.h"
#include "platform/rt/globals.h"
#include "sections/sections.h"
#include "estado_banco.h"

namespace korvane {

// One read of the data file into a fresh store of the given words; the global files stay open
// (the caller closes them). EstadoProceso says whether the read failed.
inline void leeModelo(const std::string& archivo, int palabras) {
  const std::string base = archivo.substr(0, archivo.size() - 4);
  banco::exige(INICMD(palabras), "INICMD");
  int e = 0;
  banco::exige(AbreArchivosGlobales(base, archivo, e), "AbreArchivosGlobales");
  IniEstadoModelo();
  IniEstadoResultados();
  IniFlagsModelo();
  ReiniciaNivelCatalogo();
  RegistraCatalogos();
  IniEstadoControl();
  LecParamsCP();
  LecParamsG("INIP");
  LeerModeloAnalisis = 1;
  LECDAT();
}

inline void leeModeloRepetido(benchmark::State& estado, const std::string& archivo) {
  for (auto _ : estado) {
    leeModelo(archivo, 20'000'000);
    static_cast<void>(CierraArchivosGlobales());
    if (EstadoProceso != 0) estado.SkipWithError("la lectura ha fallado");
  }
}

}  // namespace korvane
