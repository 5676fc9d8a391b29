// The optimisation dispatcher: MP_OPTIM with its method words (oopti), the automatic mode
// (oauto, MPCONTI, MPCONTI_PM) and the window words and redraw of the drivers.
#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "files/files.h"
#include "memory/memory.h"
#include "optdata/opciones.h"
#include "optdata/optdata.h"
#include "optimisation/interno.h"
#include "optimisation/optimisation.h"
#include "platform/rt/estado_salida.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"
#include "programa/programa.h"
#include "solvers/solvers.h"

namespace korvane {

EnganchesMetodos enganchesMetodos;

namespace {

bool fallo() { return EstadoProceso != 0; }

// Runs a method of the hooks, or says that it is not available.
template <class F, class... A>
void corre(const F& f, const char* que, A... a) {
  if (!f) return optim::NoDisponible(que, "MP_OPTIM");
  f(a...);
}

// The result vectors of the design problem created or cleared: "MDIN" put, run and cancelled.
// Cleared, they hold no evaluation: a method that would start from them evaluates first.
void creaVectores() {
  ORDPRO("MPEFDA", "MDIN", "PO");
  if (fallo()) return;
  banderasOptimizacion.IEVPEN = 1;
  MPEFDA();
  // The order is cancelled even after a failure, so that no later reading stops at it.
  const int estado = EstadoProceso;
  EstadoProceso = 0;
  ORDPRO("MPEFDA", "MDIN", "AO");
  if (estado != 0) EstadoProceso = estado;
}

std::string tipoEjecucion() { return rellena(paramsControl.TIPEJ, 8); }

}  // namespace

void ResumenProgramacion(long long analisis) {
  std::string meto;
  {
    diseno::ParDiseno par;
    if (!par.ok() || !diseno::leeA("METO", meto)) return;
  }
  meto = rellena(meto, 4);
  if (meto == "DIAP" || meto == "DUAP")
    ResumenDiseno(analisis, "Subproblemas", NITSUB);
  else
    ResumenDiseno(analisis, "Iteraciones", IteracionesDirecta);
}

int IteracionesDirecta = 0;
int IteracionesStressRatio = 0;

void TituloVentanas(std::string_view cabg, std::string_view refu) {
  diseno::ParDiseno par;
  int p = 0;
  auto pon = [&](const char* nombre, std::string_view v) {
    if (v.empty()) return true;
    return CREA_0(nombre, "A", 1, 1, 1, p) == 0 && ESCMDA(nombre, std::vector<std::string>{rellena(v, 4)}, 4) == 0;
  };
  if (!par.ok() || !pon("CABG", cabg) || !pon("REFU", refu)) ErrorIrrecuperable("MP_OPTIM");
}

void RepMF() {
  if (enganchesMetodos.RedibujaModelo) enganchesMetodos.RedibujaModelo();
  if (enganchesMetodos.RefrescoFunciones) enganchesMetodos.RefrescoFunciones();
}

void oopti(std::string_view palabra, std::array<int, 11>& metodos) {
  metodos.fill(0);
  const std::string w = rellena(palabra, 9);
  const std::string k1 = mayusculas(w.substr(0, 4)), k2 = mayusculas(w.substr(5, 4));
  struct Fila {
    const char* clave1;
    const char* clave2;  // nullptr: any
    MetodoOptimizacion metodo;
  };
  static constexpr Fila kTabla[] = {
      {"AUTO", nullptr, kAutomatico},      {"CRIT", "OPTI", kStressRatio},
      {"SUPE", "RESP", kSuperficieRespuesta}, {"REDI", nullptr, kRedimensionado},
      {"ESCA", "DISE", kEscalado},          {"VARS", "CONT", kProgramacionMatematica},
      {"VARS", "DISC", kDiscretizacion},    {"CONT", nullptr, kContinuas},
      {"DISC", nullptr, kCatalogo},         {"EVAL", "FUNC", kEvaluacion},
      {"REPR", "GRAF", kRedibujo}};
  for (const Fila& f : kTabla)
    if (k1 == f.clave1 && (!f.clave2 || k2 == f.clave2)) {
      metodos[f.metodo] = 1;
      return;
    }
  optim::errores({" **ERROR** Orden *" + std::string(palabra) + "* no valida"});
  ErrorIrrecuperable("oopti");
}

void oauto(int primera, int& conjunta, int& continua, int& resultados, int& capacidades, int& sensibilidades,
           int& tipo, int& discretiza) {
  conjunta = continua = resultados = capacidades = sensibilidades = discretiza = 0;
  diseno::ParDiseno par;
  if (!par.ok() || !optim::existe("OSIS")) return ErrorIrrecuperable("OAUTO");
  const std::string t = tipoEjecucion();
  if (tipo == 0) {
    struct Clase {
      const char* tipej;
      int codigo;
    };
    static constexpr Clase kClases[] = {{"OPTIM   ", 1}, {"OPTCON  ", 2}, {"TEST    ", 3},
                                        {"VDISC   ", 4}, {"VDISC_RU", 4}, {"VINT    ", 5}};
    for (const Clase& c : kClases)
      if (t == c.tipej) tipo = c.codigo;
    if (tipo == 0) {
      optim::errores({" ** ERROR ** Tipo de ejecucion *" + t + " * no valido"});
      return ErrorIrrecuperable("oauto");
    }
  }
  continua = t == "OPTIM   ";
  conjunta = t == "OPTCON  ";
  discretiza = t == "VDISC   " || t == "VDISC_RU";
  std::vector<std::string> osop;
  if (!diseno::leePalabras("OSOP", osop) || osop.empty()) return ErrorIrrecuperable("oauto");
  sensibilidades = osop[0].compare(0, 2, "SI") == 0;
  if (primera) {
    capacidades = rellena(paramsControl.IDPU, 4) == "TOEF" && optim::existe("IDPERF") && optim::existe("NTOR");
  } else {
    std::vector<std::string> ird;
    if (!diseno::leePalabras("DAT_IRD", ird)) return ErrorIrrecuperable("oauto");
    for (const std::string& w : ird) {
      const std::string x = rellena(w, 4);
      if (x == "ITTO" || x == "ITIF" || x == "ITFI") resultados = 1;
    }
  }
}

namespace {

// The mathematical-programming method of METO run on the result vectors as they stand.
void programacionMatematica() {
  std::string meto;
  {
    diseno::ParDiseno par;
    if (!par.ok() || !diseno::leeA("METO", meto)) return ErrorIrrecuperable("MPCONTI_PM");
  }
  meto = rellena(meto, 4);
  const EnganchesMetodos& h = enganchesMetodos;
  if (meto == "DIEX") return corre(h.MP_OPTIM_DIRE, "La optimización directa (MP_OPTIM_DIRE)");
  if (meto == "DIAP" || meto == "DUAP")
    return corre(h.MP_OPTIM_APRO, "La optimización aproximada (MP_OPTIM_APRO)");
  optim::errores({" **ERROR**", " Metodo " + meto + " no implementado"});
  ErrorIrrecuperable("MPCONTI_PM");
}

// TEST: the design as it stands, evaluated and listed with nothing optimised. Its variable
// transformation is built from it first, so that the evaluation's mapping of the optimisation
// variables gives this design back (a run never set up would map zeros into it); the values are
// asked for alone, there being no solver to hand them to; the first-evaluation mark lets the
// print words of the first iteration list it, as iteration 0 of an optimisation.
void pruebaDiseno() {
  MTRSVO();
  if (fallo()) return;
  NITOPT = NITSUB = 0;
  for (const char* o : {"FOBD", "RESD", "IMPR", "BORR"}) {
    ORDPRO("MPEFDA", o, "PO");
    if (fallo()) return;
  }
  {
    diseno::ParDiseno par;
    if (!par.ok() || ESCMDE1("IFOB", 1) != 0) return ErrorIrrecuperable("MP_OPTIM");
  }
  MRESTI("RESD");
  if (fallo()) return;
  {
    diseno::ParDiseno par;
    if (!par.ok() || ESCMDE1("ILLA", 1) != 0) return ErrorIrrecuperable("MP_OPTIM");
  }
  MPEFDA();
}

}  // namespace

void MPCONTI_PM() {
  creaVectores();
  if (fallo()) return;
  programacionMatematica();
}

void MPCONTI() {
  M_FUNCS(1);
  if (fallo()) return;
  BanderasOptimizacion& f = banderasOptimizacion;
  f.IEVPEN = 0;
  f.IPREPA = 1;
  TituloVentanas("DIEX", "");
  if (fallo()) return;
  if (enganchesMetodos.RedibujaModelo) enganchesMetodos.RedibujaModelo();
  TituloVentanas("", "IVF ");
  if (enganchesMetodos.RefrescoFunciones) enganchesMetodos.RefrescoFunciones();
  if (fallo()) return;
  const EnganchesMetodos& h = enganchesMetodos;
  int nitsr0 = 0;
  bool redim = false, escal = false;
  std::string escalv;
  {
    diseno::ParDiseno par;
    if (!par.ok()) return ErrorIrrecuperable("MPCONTI");
    diseno::leeE("NITSR0", nitsr0);
    diseno::leeL("REDIM", redim);
  }
  if (nitsr0 > 0) {
    corre(h.StressRatio, "El método de Stress Ratio (StressRatio)", 0, 0, nitsr0, 0.0);
    if (fallo()) return;
    f.IEVPEN = 1;
  }
  if (redim) {
    corre(h.MREDIM, "El redimensionado (MREDIM)", 1, 1, 1);
    if (fallo()) return;
  }
  bool hayEscal = false;
  {
    diseno::ParDiseno par;
    hayEscal = diseno::leeL("ESCAL", escal);
    diseno::leeA("ESCALV", escalv);
  }
  if (hayEscal && (escal || escalv.compare(0, 2, "SI") == 0)) {
    int estado = 0;
    if (!h.M_ESCD) return optim::NoDisponible("El escalado del diseño (M_ESCD)", "MPCONTI");
    h.M_ESCD(1, estado);
    if (fallo()) return;
    f.IEVPEN = 0;
  }
  // The vectors were cleared when the command began and now hold the evaluation of the current
  // design, which the method starts from without evaluating it again (IEVPEN 0) and lists as its
  // first iteration: clearing them here would list zeros and complete the constraints it
  // leaves out of the solve from nothing.
  programacionMatematica();
}

void MP_OPTIM(std::string_view palabra, int& estado) {
  optim::derivadasComparadas = false;
  ReiniciaDesenlaceDiseno();
  IteracionesDirecta = IteracionesStressRatio = 0;
  const long long analisisAlEmpezar = ContadorAnalisis;
  int h = 0, m = 0, s = 0, ms = 0;
  Cronometro("INICIO", h, m, s, ms);
  creaVectores();
  if (fallo()) return void(estado = EstadoProceso);
  TituloVentanas("", "");
  std::array<int, 11> metodo{};
  oopti(palabra, metodo);
  if (fallo()) return void(estado = EstadoProceso);
  const EnganchesMetodos& e = enganchesMetodos;
  const std::string t = tipoEjecucion();
  const bool redondeo = t == "VDISC_RU", iterativa = t == "VDISC   ";
  auto titulo = [] {
    TituloVentanas("RGEN", "IVF ");
    if (!fallo()) RepMF();
  };
  if (metodo[kAutomatico]) {
    // What this run notes (an infeasible final design, a run stopped before it converged) tells
    // the sensitivities of the optimum whether there is an optimum.
    TramoEstadoSalida tramo;
    int conjunta = 0, continua = 0, resultados = 0, capacidades = 0, sensibilidades = 0, tipo = 0, discretiza = 0;
    oauto(1, conjunta, continua, resultados, capacidades, sensibilidades, tipo, discretiza);
    if (fallo()) return void(estado = EstadoProceso);
    const int capacidadesPrimera = capacidades;
    const bool prueba = t == "TEST    ";
    if (prueba) {
      pruebaDiseno();
      if (fallo()) return void(estado = EstadoProceso);
    }
    // The listings decided below run after a failed sequence too.
    if (continua) MPCONTI();
    if (conjunta) {
      AVISOT("ATENCION_NoA", "En MPOPTI: Optimizacion conjunta NO INCLUIDA");
      EstadoProceso = 1;
      return void(estado = EstadoProceso);
    }
    if (discretiza) {
      corre(e.MVDISC, "La discretización a perfiles de catálogo (MVDISC)", redondeo ? 1 : 0);
      if (fallo()) return void(estado = EstadoProceso);
    }
    if ((continua || discretiza) && EstadoProceso == 0) {
      CompruebaDisenoFinal();
      if (EstadoProceso == 0) ResumenProgramacion(ContadorAnalisis - analisisAlEmpezar);
    }
    const int despuesDeFallo = EstadoProceso;
    EstadoProceso = 0;
    oauto(0, conjunta, continua, resultados, capacidades, sensibilidades, tipo, discretiza);
    if (!fallo()) EstadoProceso = despuesDeFallo;
    // A special problem's final results are one more evaluation and its listing: after TEST
    // they are the ones just written.
    if (prueba && rellena(paramsControl.IDPU, 4) != "TOEF") resultados = 0;
    if (resultados) {
      int s2 = EstadoProceso;
      MP_RESU(s2);
      EstadoProceso = s2;
    }
    if (fallo()) return void(estado = EstadoProceso);
    if (capacidadesPrimera) {
      corre(e.MRESB, "El listado de capacidades de las barras (MRESB)");
      if (fallo()) return void(estado = EstadoProceso);
    }
    if (sensibilidades && !SensibilidadesOptimoEnCurso()) MP_ESOP(tramo.codigo(), analisisAlEmpezar);
    return void(estado = EstadoProceso);
  }
  if (metodo[kStressRatio]) {
    // The design the iterations leave is judged as a design run's: a resizing by the stresses
    // alone can leave a constraint violated.
    corre(e.MP_StressRatio, "El método de Stress Ratio (MP_StressRatio)");
    if (!fallo()) CompruebaDisenoFinal();
    if (!fallo()) ResumenDiseno(ContadorAnalisis - analisisAlEmpezar, "Iteraciones de Stress Ratio", IteracionesStressRatio);
  } else if (metodo[kRedimensionado]) corre(e.MREDIM, "El redimensionado (MREDIM)", 1, 1, 1);
  else if (metodo[kSuperficieRespuesta]) corre(e.MOPT_SR, "La superficie de respuesta (MOPT_SR)");
  else if (metodo[kEscalado]) corre(e.mp_EscalV, "El escalado del diseño (mp_EscalV)");
  else if (metodo[kProgramacionMatematica]) {
    MPCONTI_PM();
    if (!fallo()) CompruebaDisenoFinal();
    if (!fallo()) ResumenProgramacion(ContadorAnalisis - analisisAlEmpezar);
  }
  else if (metodo[kDiscretizacion]) {
    if (redondeo || iterativa) corre(e.MVDISC, "La discretización a perfiles de catálogo (MVDISC)", redondeo ? 1 : 0);
  } else if (metodo[kContinuas]) {
    M_VCONT();
    if (!fallo()) titulo();
  } else if (metodo[kCatalogo]) {
    M_VDISC(0);
    if (!fallo()) titulo();
  } else if (metodo[kEvaluacion]) {
    M_FUNCS(0);
  } else if (metodo[kRedibujo]) {
    titulo();
  }
  estado = EstadoProceso;
}

}  // namespace korvane
