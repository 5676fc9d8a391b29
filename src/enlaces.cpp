// Where the subsystems that exist fill the frame's steps: called once at the start of the
// program, before the start-up steps run. Each subsystem says in its header what it fills. It
// stands above every subsystem, so that a computation whose steps the frame runs (the analysis)
// need not include the frame.
#include "analysis/analysis.h"
#include "checks/checks.h"
#include "files/files.h"
#include "frame/frame.h"
#include "genetic/genetic.h"
#include "info/info.h"
#include "info/listados.h"
#include "info/resultados.h"
#include "input/editor.h"
#include "input/input.h"
#include "input/modelo.h"
#include "input/modelo2.h"
#include "optdata/optdata.h"
#include "optimisation/optimisation.h"
#include "platform/rt/estado_salida.h"
#include "platform/rt/texto.h"
#include "problems/problems.h"
#include "sections/sections.h"
#include "shape/shape.h"

namespace korvane {

namespace {
std::function<void()>& enlaceVentanas() {
  static std::function<void()> e;
  return e;
}
}  // namespace

void FijaEnlaceVentanas(std::function<void()> enlace) { enlaceVentanas() = std::move(enlace); }

void RegistraPasosAnalisis() {
  // The model reader renumbers the nodes when the data file asks for it.
  enganchesLECDAT.renumeracion = [] {
    RENUME();
    return EstadoProceso != 0 ? 1 : 0;
  };
  FijaPaso("NumeraEcuaciones", [](const std::string&) {
    PasosAnalisis.fill(0);
    PasosAnalisis[0] = 1;
    PEMOAN(0);
    return EstadoProceso == 0 ? 0 : 1;
  });
  FijaPaso("OrdenAnalisis", [](const std::string&) {
    // A special design problem (a foundation, a plate girder) has no finite-element model to
    // analyse: its designs are evaluated by the design commands.
    if (!mismaPalabra(paramsControl.IDPU, "TOEF")) {
      const std::vector<std::string> l = {
          "* ATENCION * En Analizar",
          "El problema cargado (IDPU = " + std::string(recorta(paramsControl.IDPU)) +
              ") no tiene modelo de elementos finitos:",
          "sus diseños se evalúan con las órdenes del menú Optimizar."};
      AVISOS("ATENCION", l, 80, static_cast<int>(l.size()));
      EstadoProceso = 2;
      AnotaFallo(Fallo::Orden);
      return 1;
    }
    return OrdenAnalisis("ANALISIS");
  });
  FijaPaso("PEMOAN", [](const std::string&) {
    PEMOAN(1);
    return EstadoProceso == 0 ? 0 : 1;
  });
}

void RegistraPasosLectura() {
  RegistraLectorModelo2();
  FijaPaso("IniEstadoModelo", [](const std::string&) {
    // The user variables are the data of the file loaded before: the options' echo at the
    // start of the next load lists the table in the new model's listing, where they are not.
    variablesUsuario = VariablesUsuario{};
    IniEstadoModelo();
    IniEstadoResultados();
    IniFlagsModelo();
    ReiniciaNivelCatalogo();
    return 0;
  });
  // The general parameters of the file are read right after its control block, so that every
  // later reader of the analysis' load and of the design's sees the user variables.
  FijaPaso("LecParamsCP", [](const std::string&) {
    LecParamsCP();
    if (EstadoProceso != 0) return 1;
    IniEstadoControl();
    LecParamsG("INIP");
    return EstadoProceso != 0 ? 1 : 0;
  });
  FijaPaso("LECDAT", [](const std::string&) {
    LECDAT();
    return EstadoProceso != 0 ? 1 : 0;
  });
}

void RegistraPasosLeyes() {
  enganchesLeyes.pandeo = [](int e, std::string_view palabra, int& status, double* valores) {
    // A refused word answers 1 with its status 1: the laws read the status.
    if (Inf_Pandeo(e, palabra, status, valores) != 0 && status == 0) status = 1;
  };
  enganchesLeyes.conversion = MCIR_QZKV;
  FijaPasoResultados("LeyesEsfuerzos", [](int) {
    if (EstadoProceso != 0) return 1;
    CalculoLeyesEsfuerzos("Todos");
    return EstadoProceso != 0 ? 1 : 0;
  });
  FijaPasoResultados("LeyesTensiones", [](int) {
    if (EstadoProceso != 0) return 1;
    CalculoLeyesTensiones("Todos");
    return EstadoProceso != 0 ? 1 : 0;
  });
}

void RegistraPasosEstados() {
  // A step runs only while no earlier step of the analysis has failed.
  FijaPasoResultados("COMBI", [](int informe) { return EstadoProceso != 0 ? 1 : COMBI(informe); });
  FijaPasoResultados("ENVOL", [](int informe) { return EstadoProceso != 0 ? 1 : ENVOL(informe); });
  RegistraPasosLeyes();
}

void EnlazaSubsistemas() {
  RegistraPasosLenguaje();  // named lists
  RegistraPasosLectura();   // model state, control block, the reader of the analysis model
  RegistraCatalogos();      // the catalogues that materials and property sets name in that reader
  RegistraLectoresBarras(); // frame-bar groups, bar loads and thermal loads in that reader
  RegistraPasosDiseno();    // the options, the control parameters' defaults, the design's load
  RegistraPasosAG();        // the genetic algorithm's settings in that load
  RegistraProblemas();      // the special problems' readers in that load
  RegistraForma();          // the shape problems' built-in models in that load and in the mapping
  RegistraPasosAnalisis();  // numbering at the load, the analysis
  RegistraComprobaciones(); // the member checks of lattice, NBE-MV and concrete members
  RegistraOptimizacion();   // the dispatcher, its methods and the optimisation commands
  RegistraPasosEstados();   // combined load states and envelopes after the analysis
  RegistraListados();       // the data and result listings
  RegistraEditorComandos(); // the command editor
  // The view and the plots last: they fill the window steps the window set left unfilled.
  if (enlaceVentanas()) enlaceVentanas()();
}

}  // namespace korvane
