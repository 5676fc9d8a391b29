// Analysis orders, the analysis driver and the linear sequence, and the result state.
#include <algorithm>
#include <map>
#include <optional>
#include <string>

#include "analysis/analysis.h"
#include "analysis/elements/archivo_elementos.h"
#include "analysis/elements/plane/planos.h"
#include "analysis/mensajes.h"
#include "analysis/nonlinear/nolineal.h"
#include "analysis/solver/bloques.h"
#include "files/files.h"
#include "programa/programa.h"
#include "info/info.h"
#include "info/resultados.h"
#include "input/modelo.h"
#include "memory/memory.h"
#include "platform/rt/estado_salida.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"

namespace korvane {

using namespace analisis;

std::array<int, 16> PasosAnalisis{};
FlagsResultados Resultados;
int ContadorMatrizSingular = 0;
long long ContadorAnalisis = 0;
int EcuacionesNumeradas = 0;
EstadoSolver Solver;

namespace {

std::map<std::string, PasoResultados, std::less<>>& pasosExternos() {
  static std::map<std::string, PasoResultados, std::less<>> m;
  return m;
}

// Runs a step of another subsystem; 0 when it is not filled.
int externo(std::string_view nombre, int informe) {
  auto& m = pasosExternos();
  auto it = m.find(nombre);
  if (it == m.end() || !it->second) return -1;
  return it->second(informe);
}

void barraTruss(std::array<int, 16>& p, std::initializer_list<int> pasos) {
  for (int k : pasos) p[k - 1] = 1;
}

// Clears every result family: nothing of an earlier analysis passes for current.
void resultadosNoActuales() {
  Resultados.desplazamientos = 0;
  Resultados.esfuerzos = 0;
  Resultados.tensiones = 0;
  Resultados.fuerzasNudos = 0;
  HayResultados = 0;
}

}  // namespace

void FijaPasoResultados(std::string_view nombre, PasoResultados paso) {
  pasosExternos()[std::string(nombre)] = std::move(paso);
}

void IniEstadoSolver() {
  Solver = EstadoSolver{};
  // A new model has no critical load factor until its own nonlinear analysis.
  FactorCargaCritica = 0.0;
}

void IniFlagsResultados() {
  Resultados = FlagsResultados{};
  HayResultados = 0;
  LeyesTensionesCalculadas = 0;
}

void IniEstadoResultados() {
  IniEstadoSolver();
  IniFlagsResultados();
  auto& bq = bloques();
  // The band storage goes back to the system: what the last analysis kept for its next one is
  // not the new model's, whose plan counts its whole budget as free.
  esperaPaginasBloques();
  VectorBloque().swap(bq.rga);
  VectorBloque().swap(bq.rgb);
  bq.factorValido = false;
  liberaMemoriaRegistros();
  EcuacionesNumeradas = 0;
  LiberaFactoresIsolineas();
  LiberaLeyes();
  // The counts of the last nonlinear run are results of that model: the title of the pane of a
  // model loaded after it names no increment until its own analysis gives one.
  DialogoANL.paso = DialogoANL.aceptados = 0;
  DialogoANL.lambda = DialogoANL.dlambda = 0.0;
}

int OrdenAnalisis(std::string_view orden) {
  PasosAnalisis.fill(0);
  const std::string o = mayusculas(rellena(orden, 8));
  const bool barras = Contadores.hayBNAE || Contadores.hayBNRE;
  if (mismaPalabra(o, "NADA")) return 0;
  if (mismaPalabra(o, "TODO")) {
    PasosAnalisis.fill(1);
  } else if (mismaPalabra(o, "ANALISIS")) {
    barraTruss(PasosAnalisis, {1, 2, 3, 4, 5, 6, 7, 9, 10, 12, 13, 14, 15});
    if (barras) barraTruss(PasosAnalisis, {8, 11});
  } else if (mismaPalabra(o, "ANAL-RED")) {
    barraTruss(PasosAnalisis, {3, 5, 6, 7});
    if (barras) barraTruss(PasosAnalisis, {8});
  } else if (mismaPalabra(o, "OPT_") || mismaPalabra(o, "OPT_ISO") || mismaPalabra(o, "OPT_AG")) {
    barraTruss(PasosAnalisis, {2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 15});
  } else if (mismaPalabra(o, "CALCLTEN")) {
    PasosAnalisis[13] = 1;
    PEMOAN(1);
  } else {
    AVISO1("SEGUIR", "Orden de análisis no válida: " + rellena(orden, 8));
    return 1;
  }
  return 0;
}

void PEMOAN(int informe) {
  ++ContadorAnalisis;
  std::string p1, p2;
  if (COGPREF(p1, p2) != 0 || PONPREF("Pemo", "90") != 0) {
    ErrorIrrecuperable("PEMOAN");
    return;
  }
  const std::string tipo = rellena(Params.TIPAN, 4);
  if (mismaPalabra(tipo, "LINE")) {
    PemoLineal(informe);
  } else if (mismaPalabra(tipo, "NOLI")) {
    PemoNL(informe);
  } else if (mismaPalabra(tipo, "ESTG")) {
    AVISOT("INFORMACION_NoA", "Análisis de estabilidad inicial global (ESTG) no disponible");
    EstadoProceso = 1;
  } else {
    AVISOT("ERROR_NoA", "Tipo de análisis *" + tipo + "* no válido");
    EstadoProceso = 1;
  }
  AnotaAnalisisFallido(EstadoProceso == 1);
  // The kind of run is not known here yet: a reported run stands for a plain analysis run.
  if (EstadoProceso != 0 && EstadoProceso != 10 && informe)
    AVISOT("ERROR_NoA", "** ERROR ** en el análisis");
  if (PONPREF(p1, p2) != 0) ErrorIrrecuperable("PEMOAN");
}

void PemoLineal(int informe, bool paso) {
  const auto& p = PasosAnalisis;
  const bool soloNumeracion = p[0] && !p[2];
  estado(soloNumeracion ? "Numeración de ecuaciones ..." : "Análisis ...");
  HayResultados = 0;
  int ok = 1;
  std::string modulo;  // what failed, in the user's words
  // A failing step before the results: nothing of this run is current, and the sequence stops.
  auto falla = [] {
    resultadosNoActuales();
    if (EstadoProceso == 0) EstadoProceso = 1;
  };
  auto fin = [&] {
    if (!paso) estado(soloNumeracion ? "Fin de numeración de ecuaciones" : "Fin del análisis");
    PasosAnalisis.fill(0);  // the order "NADA": no step flag is left on after the run
  };

  if (p[0]) {
    ProcesarMensaje();
    if (EstadoProceso != 0) return resultadosNoActuales();
    FaseTiempos fase("NUMERA");
    MCN();
    if (EstadoProceso != 0) return falla();
    MCIA_QZKV();
    if (EstadoProceso != 0) return falla();
  }
  // The CPU-time table of the evolution file: where an analysis spends its time.
  if (p[1] || p[2] || p[3] || p[4]) {
    FaseTiempos fase("ENSAMBLA");
    if (p[1] && (MPARIG(informe) != 0 || EstadoProceso != 0)) return falla();
    if (p[2] && (mrELEMS() != 0 || EstadoProceso != 0)) return falla();
    if (p[3] && (MCVCAR() != 0 || EstadoProceso != 0)) return falla();
    if (p[4]) {
      mEnsamMRE(ok, informe);
      if (EstadoProceso != 0 || ok == 0) return falla();
    }
  }
  if (p[5]) {
    FaseTiempos fase("FACTORIZ");
    int error = 0;
    MTRIAN(Solver.pivMin, ok, 1, error, 1);
    if (error == 3 || EstadoProceso == 10) {
      // Interrupted: the half factor is not used and no result is current.
      return resultadosNoActuales();
    }
    if (error > 0) {
      ++ContadorMatrizSingular;
      EstadoProceso = 1;
      resultadosNoActuales();
      if (error == 1) return;
      if (AvisosAnalisis || AvisosPivote)
        avisos("SEGUIR",
               {"** ERROR ** En la triangularización de la matriz de rigidez",
                "   Matriz singular",
                "   Pivote mínimo = " + num(Solver.pivMin, "1PE14.6")},
               60);
      return;
    }
    if (EstadoProceso != 0) return falla();
  }
  bool solucionFallida = false;
  if (p[6]) {
    FaseTiempos fase("SOLUCION");
    int okSol = 1;
    MRESOL(okSol, informe);
    if (EstadoProceso == 10) return resultadosNoActuales();
    if (okSol == 1 && EstadoProceso == 0) {
      Resultados.desplazamientos = 1;
    } else {
      resultadosNoActuales();
      solucionFallida = true;
      ok = 0;
      modulo = "la solución del sistema de ecuaciones";
      if (EstadoProceso != 0) return;
    }
  }
  std::optional<FaseTiempos> fase;
  if (std::any_of(p.begin() + 7, p.end(), [](int paso) { return paso != 0; })) fase.emplace("RESULTAD");
  // The result steps work on this run's displacements only.
  if (!solucionFallida) {
    if (p[7]) {
      int hecho = 1;
      meste("ESFU", hecho, informe);
      Resultados.esfuerzos = hecho;
      if (!hecho) ok = 0, modulo = "el cálculo de los esfuerzos en los elementos";
    }
    if (p[8]) {
      int hecho = 1;
      meste("TENS", hecho, informe);
      Resultados.tensiones = hecho;
      if (!hecho) ok = 0, modulo = "el cálculo de las tensiones en los elementos";
    }
    if (EstadoProceso == 0 && p[9]) {
      int hecho = 1;
      MFUNU(hecho, informe);
      Resultados.fuerzasNudos = hecho;
      if (!hecho) ok = 0, modulo = "el cálculo de las fuerzas en los nudos";
    }
    if (EstadoProceso == 0 && p[10]) {
      int hecho = 1;
      MCONU(hecho, informe);
      if (!hecho) ok = 0, modulo = "el cálculo de las componentes de fuerzas en los nudos";
    }
    if (EstadoProceso == 10) return resultadosNoActuales();
    if (EstadoProceso != 0) return falla();
    if (ok && p[11]) {
      if (Contadores.NECC > 0 && externo("COMBI", informe) < 0)
        AVISO1("SEGUIR", "* AVISO * Estados de carga combinados no disponibles");
    }
    if (ok && p[14]) {
      if (Contadores.NECE > 0 && externo("ENVOL", informe) < 0)
        AVISO1("SEGUIR", "* AVISO * Envolventes no disponibles");
    }
  }
  if (informe && !ok) {
    avisos("SEGUIR",
           {"***ERROR en análisis, en " + modulo, "   Ver archivo:",
            "   " + textoDeNombre(NombreArchivoGlobal("NFERR")).substr(0, 77), "   Analisis finalizado"},
           80);
  }
  if (Resultados.esfuerzos || Resultados.tensiones) {
    MCIR_QZKV();
    if (EstadoProceso != 0) return falla();
  }
  if (p[12]) externo("LeyesEsfuerzos", informe);
  if (p[13]) externo("LeyesTensiones", informe);
  // Results are shown when this run's displacements, or those of an earlier successful run
  // that this one did not touch, are current.
  HayResultados = Resultados.desplazamientos;
  fin();
}

}  // namespace korvane
