// What the optimisation drivers give the rest of the program: the mapping of a design and the
// resets of a load in the design input's hooks, the methods built so far in the dispatcher's hooks, the von Mises check of the evaluation and the commands of the optimisation
// menu.
#include "checks/checks.h"
#include "files/files.h"
#include "input/control_ejecucion.h"
#include "optdata/optdata.h"
#include "optimisation/optimisation.h"
#include "platform/rt/estado_salida.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"
#include "programa/programa.h"
#include "solvers/solvers.h"

namespace korvane {

namespace {

// A command of the optimisation menu on the model in memory.
void ordenDiseno(std::string_view palabra, std::string_view nombre) {
  if (!HayModeloCargado(nombre)) return;
  // An analysis model has no design variables, objective or constraints to run a method on.
  if (ModoPrograma != "DISE") {
    const std::string tipej(recorta(paramsControl.TIPEJ));
    const std::vector<std::string> l = {
        "* ATENCION * En " + std::string(nombre),
        "El modelo cargado no es un problema de diseño: su tipo de ejecución es",
        "TIPEJ = " + tipej + ".",
        "Para optimizarlo, dé en *CONTROL DEL PROBLEMA un TIPEJ de diseño (OPTIM, VDISC,",
        "VDISC_RU, ...) y los bloques del diseño (*VARIABLES DE DISENO, >FUNCION",
        "OBJETIVO, restricciones), y cárguelo de nuevo."};
    AVISOS("ATENCION", l, 80, static_cast<int>(l.size()));
    EstadoProceso = 2;
    AnotaFallo(Fallo::Orden);
    return;
  }
  EstadoProceso = 0;
  // The interactive control of a run is asked for again by each run.
  controlEjecucion.REPFU = 0;
  // The history graphs of the run: one function window beside the model.
  if (enganchesMetodos.DefVentanasFunciones) enganchesMetodos.DefVentanasFunciones("PMNL");
  if (EstadoProceso != 0) return;
  if (enganchesMetodos.ActivaVentanasFunciones) enganchesMetodos.ActivaVentanasFunciones();
  MP_OPTIM(palabra, EstadoProceso);
}

}  // namespace

void RegistraMapeoDiseno() {
  EnganchesDiseno& d = enganchesDiseno;
  d.intOA = intOA;
  d.reiniciaEjecucion = ReiniciaEjecucion;
  d.reiniciaProblema = [] {
    ReiniciaTransformacion();
    ReiniciaMapeo();
  };
}

void RegistraOptimizacion() {
  RegistraMapeoDiseno();
  EnganchesMetodos& m = enganchesMetodos;
  // A failed table has raised its unrecoverable error (EstadoProceso 1), which the run reads.
  m.MRESB = [] { static_cast<void>(MRESB()); };
  m.MP_StressRatio = [] { MP_StressRatio(); };
  m.StressRatio = [](int a, int d, int n, double c) { StressRatio(a, d, n, c); };
  m.mp_EscalV = [] { mp_EscalV(); };
  m.M_ESCD = [](int p, int& e) { M_ESCD(p, e); };
  m.MREDIM = [](int a, int b, int c) { MREDIM(a, b, c); };
  m.MOPT_SR = [] { MOPT_SR(); };
  m.MP_OPTIM_APRO = [] { MP_OPTIM_APRO(); };
  m.ASMEAP = [](int primera) { ASMEAP(primera); };
  m.MP_OPTIM_DIRE = [] { MP_OPTIM_DIRE(); };
  m.MVDISC = [](int modo) { MVDISC(modo); };
  PonEvaluacionesQL([](int M, int, int, int, double& F, double* G, double*) { FUNC_OPT(M, F, G); },
                    [](int M, int, int, int N, double&, double*, double* DF, double* DG, double*,
                       const std::int32_t* A) { GRAD_OPT(M, N, DF, DG, A); });
  enganchesComprobaciones.dten_eb = [](int e, int j, double& v) { return dten_eb(e, j, v); };
  RegistraOrden(40118, [](RegistroMensaje&) { ordenDiseno("AUTO     ", "Diseño automático"); });
  RegistraOrden(40156, [](RegistroMensaje&) { ordenDiseno("CRIT_OPTI", "Criterio de optimalidad"); });
}

}  // namespace korvane
