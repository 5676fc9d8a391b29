// The sensitivities of the optimum to the parameters of the problem, by differences of whole
// automatic optimisations: MP_ESOP with its forward and central schemes, the parameter service
// INSOPD and the listing IMPSOP.
//
// The parameters are handed to the problems' own services, which put them where the evaluation
// reads them (the stepped foundation's sides of the legs, the girder's strength and deflection
// ratio): a parameter that the evaluation never reads would give runs that are all alike and
// derivatives that are zero by construction, so a problem without such a service is refused.
#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "files/files.h"
#include "memory/memory.h"
#include "optdata/opciones.h"
#include "optimisation/interno.h"
#include "optimisation/optimisation.h"
#include "platform/rt/formato.h"
#include "platform/rt/estado_salida.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"
#include "platform/rt/unidades.h"
#include "problems/problems.h"
#include "solvers/solvers.h"

namespace korvane {

namespace {

// While the analysis runs its optimisations, they are plain automatic ones: none of them
// starts the analysis again.
bool enCurso = false;

bool fallo() { return EstadoProceso != 0; }

// The unperturbed optimum: optimisation variables, design variables, objective, constraints,
// and the transformation and scaling in force. Every run sets the transformation from its own
// starting design, so the optimisation variables of the optimum mean its design only with the
// transformation of its own run.
struct Optimo {
  std::vector<double> vopt, vdis, rest;
  double fobj = 0;
  std::vector<std::pair<const char*, std::vector<double>>> transformacion;
};
constexpr const char* kTransformacion[] = {"MTRS", "VCD0", "XLV", "XUV", "SCFO", "SCRE"};

bool leeOptimo(Optimo& o) {
  diseno::ParDiseno par;
  std::vector<double> f;
  if (!par.ok() || !optim::leeD("VOPT", o.vopt) || !optim::leeD("VDIS", o.vdis) || !optim::leeD("FOBJ", f) ||
      f.empty())
    return false;
  o.fobj = f[0];
  if (optim::existe("REST") && !optim::leeD("REST", o.rest)) return false;
  o.transformacion.clear();
  for (const char* n : kTransformacion) {
    if (!optim::existe(n)) continue;
    o.transformacion.emplace_back(n, std::vector<double>());
    if (!optim::leeD(n, o.transformacion.back().second)) return false;
  }
  return true;
}

bool ponOptimo(const Optimo& o) {
  diseno::ParDiseno par;
  if (!par.ok() || ESCMDD("VOPT", o.vopt) != 0 || ESCMDD("VDIS", o.vdis) != 0 || ESCMDD1("FOBJ", o.fobj) != 0)
    return false;
  for (const auto& [n, v] : o.transformacion) {
    std::vector<double> ahora;
    if (!optim::leeD(n, ahora) || ahora.size() != v.size() || ESCMDD(n, v) != 0) return false;
  }
  return o.rest.empty() || ESCMDD("REST", o.rest) == 0;
}

// The results of the analysis as the store keeps them: the parameters and the derivatives of
// the objective, of the design variables (NVDIS x NP) and of the constraints (max(NREST, 1) x NP).
struct Sensibilidades {
  int nvdis = 0, nrest = 0, np = 0;
  std::vector<double> psop, sfop, svdp, srep;
  double& svd(int i, int p) { return svdp[static_cast<std::size_t>((i - 1) + nvdis * (p - 1))]; }
  double& sre(int i, int p) { return srep[static_cast<std::size_t>((i - 1) + std::max(nrest, 1) * (p - 1))]; }
  bool escribe() const {
    diseno::ParDiseno par;
    return par.ok() && ESCMDD("PSOP", psop) == 0 && ESCMDD("SFOP", sfop) == 0 && ESCMDD("SVDP", svdp) == 0 &&
           ESCMDD("SREP", srep) == 0;
  }
};

}  // namespace

bool SensibilidadesOptimoEnCurso() { return enCurso; }

double PasoSensibilidadOptimo(bool central, double epso, double acc, double q) {
  const double s = epso > 0.0 ? epso : central ? std::cbrt(acc) : std::sqrt(acc);
  // Relative to the parameter's own size: a ratio of 0.0033 moves by a fraction of itself, not
  // by 0.03, which would leave it far from the problem asked (and below zero going back).
  return s * (q != 0.0 ? std::fabs(q) : 1.0);
}

void INSOPD(int& np, std::vector<double>& psop, std::string_view modo) {
  const std::string id = rellena(paramsControl.IDPU, 4).substr(0, 4);
  const std::string m = rellena(modo, 4).substr(0, 4);
  if (id == "CIM2") {
    if (m == "INIP") {
      double nada = 0;
      SO_CIM2(np, nada, "INIP");
    } else {
      psop.resize(static_cast<std::size_t>(std::max(np, 0)));
      for (int i = 1; i <= np && !fallo(); ++i) SO_CIM2(i, psop[static_cast<std::size_t>(i - 1)], m);
    }
  } else if (id == "VA10") {
    if (m == "INIP") {
      np = ParametrosVA10;
    } else {
      psop.resize(ParametrosVA10);
      SOVA10(0, psop.data(), m, IFERR);
    }
  } else {
    optim::errores({" **ERROR**", " Problema " + id + " no existe"});
    return ErrorIrrecuperable("INSOPD");
  }
  if (fallo()) ErrorIrrecuperable("INSOPD");
}

namespace {

// The parameters' names, for the listing and the messages.
std::string nombreParametro(int p) {
  const std::string id = rellena(paramsControl.IDPU, 4).substr(0, 4);
  static const char* const cim2[] = {"LADOA0", "LADOB0"}, *const va10[] = {"fyd", "fl"};
  if (id == "CIM2" && p >= 1 && p <= 2) return cim2[p - 1];
  if (id == "VA10" && p >= 1 && p <= 2) return va10[p - 1];
  return "P" + std::to_string(p);
}

std::string numero(double v) {
  return std::string(recortaAmbos(rt::formatea1("E14.7", {v})));
}

// What one perturbed optimisation gave: its optimum, or why it is none.
struct Perturbada {
  bool ok = false;
  Optimo r;
  std::string motivo;
};

// One perturbed optimisation: parameter p at `valor`, started from the optimum itself (a
// derivative of the optimum compares optima of neighbouring problems, never one perturbed
// problem with another), the parameter given back whatever the run did. The run's failures
// are the perturbed design's, judged apart from the command's status; an interruption or an
// unrecoverable error of the program stops the analysis.
Perturbada perturbada(Sensibilidades& s, const Optimo& o, int p, double valor, const char* rutina, bool& detener) {
  Perturbada x;
  INSOPD(s.np, s.psop, "VP=P");
  if (fallo()) return detener = true, x;
  const double q = s.psop[static_cast<std::size_t>(p - 1)];
  const std::string cual = nombreParametro(p) + " = " + numero(valor);
  // Every parameter of these problems is a size, a strength or a ratio: above 0.
  if (!(valor > 0) || !std::isfinite(valor)) {
    x.motivo = "el paso deja " + cual + " fuera de su rango (mayor que 0)";
    return x;
  }
  if (!ponOptimo(o)) {
    ErrorIrrecuperable(rutina);
    return detener = true, x;
  }
  s.psop[static_cast<std::size_t>(p - 1)] = valor;
  INSOPD(s.np, s.psop, "P=VP");
  if (fallo()) return detener = true, x;
  if (!s.escribe()) {
    ErrorIrrecuperable(rutina);
    return detener = true, x;
  }
  optim::evdYrst({"", " Sensibilidades del óptimo: diseño óptimo con el parámetro " + std::to_string(p) + ", " + cual +
                          " (desde el óptimo de " + nombreParametro(p) + " = " + numero(q) + ")"});
  int estado = 0, codigo = 0;
  {
    TramoEstadoSalida tramo;
    MP_OPTIM("AUTO     ", estado);
    codigo = tramo.codigo();
    if (codigo == static_cast<int>(Fallo::Orden) || codigo == static_cast<int>(Fallo::DisenoNoFactible) ||
        codigo == static_cast<int>(Fallo::Analisis) || codigo == static_cast<int>(Fallo::DisenoNoConvergido))
      tramo.Aparta();
  }
  // The parameter goes back whatever the run did, so that the problem is left as it was given.
  const int e = EstadoProceso;
  EstadoProceso = 0;
  s.psop[static_cast<std::size_t>(p - 1)] = q;
  INSOPD(s.np, s.psop, "P=VP");
  if (fallo()) return detener = true, x;
  if (e == 10 || codigo == static_cast<int>(Fallo::Irrecuperable) || codigo == static_cast<int>(Fallo::Interrupcion)) {
    EstadoProceso = e != 0 ? e : 1;
    detener = true;
    return x;
  }
  if (e != 0 || estado != 0) {
    x.motivo = "la optimización con " + cual + " no terminó" +
               std::string(codigo == static_cast<int>(Fallo::Analisis) ? " (análisis fallido)" : "");
  } else if (codigo == static_cast<int>(Fallo::DisenoNoFactible)) {
    x.motivo = "el diseño óptimo con " + cual + " no es factible";
  } else if (codigo == static_cast<int>(Fallo::DisenoNoConvergido)) {
    x.motivo = "la optimización con " + cual + " se detuvo antes de converger";
  } else if (!leeOptimo(x.r)) {
    ErrorIrrecuperable(rutina);
    return detener = true, x;
  } else {
    x.ok = true;
  }
  return x;
}

// The differences of two runs over the groups asked for, divided by the step: the objective, the
// design variables and the constraints, as far as both runs have them.
void diferencias(Sensibilidades& s, int p, const Optimo& a, const Optimo& b, double divisor, bool obj, bool vars,
                 bool rests) {
  if (obj) s.sfop[static_cast<std::size_t>(p - 1)] = (a.fobj - b.fobj) / divisor;
  if (vars)
    for (int i = 1; i <= s.nvdis; ++i) {
      const std::size_t k = static_cast<std::size_t>(i - 1);
      if (k < a.vdis.size() && k < b.vdis.size()) s.svd(i, p) = (a.vdis[k] - b.vdis[k]) / divisor;
    }
  if (rests)
    for (int i = 1; i <= s.nrest; ++i) {
      const std::size_t k = static_cast<std::size_t>(i - 1);
      if (k < a.rest.size() && k < b.rest.size()) s.sre(i, p) = (a.rest[k] - b.rest[k]) / divisor;
    }
}

// A column that could not be computed: not a number in the store, its reason kept for the
// listing and the warnings.
void sinColumna(Sensibilidades& s, int p) {
  const double nada = std::nan("");
  s.sfop[static_cast<std::size_t>(p - 1)] = nada;
  for (int i = 1; i <= s.nvdis; ++i) s.svd(i, p) = nada;
  for (int i = 1; i <= std::max(s.nrest, 1); ++i) s.sre(i, p) = nada;
}

// Forward (a single + run per parameter) or central differences (a + and a - run), each
// perturbed run from the optimum `o` of the design that has just ended. The forward scheme
// takes that design for its unperturbed optimum instead of optimising once more.
void diferenciasDeOptimos(bool central, double acc, double epso, Sensibilidades& s, const Optimo& o,
                          std::vector<std::string>& motivos, bool obj, bool vars, bool rests) {
  const char* rutina = central ? "SOPDFC" : "SOPDFF";
  motivos.assign(static_cast<std::size_t>(s.np), std::string());
  for (int p = 1; p <= s.np; ++p) {
    INSOPD(s.np, s.psop, "VP=P");
    if (fallo()) return;
    const double q = s.psop[static_cast<std::size_t>(p - 1)];
    const double h = PasoSensibilidadOptimo(central, epso, acc, q);
    bool detener = false;
    const Perturbada mas = perturbada(s, o, p, q + h, rutina, detener);
    if (detener) return;
    Perturbada menos;
    if (mas.ok && central) {
      menos = perturbada(s, o, p, q - h, rutina, detener);
      if (detener) return;
    }
    std::string& m = motivos[static_cast<std::size_t>(p - 1)];
    if (!mas.ok) m = mas.motivo;
    else if (central && !menos.ok) m = menos.motivo;
    if (!m.empty()) {
      sinColumna(s, p);
      continue;
    }
    if (central) diferencias(s, p, mas.r, menos.r, 2 * h, obj, vars, rests);
    else diferencias(s, p, mas.r, o, h, obj, vars, rests);
  }
}

}  // namespace

void IMPSOP(int nvdis, int nrest, int np, const std::vector<double>& sfop, const std::vector<double>& svdp,
            const std::vector<double>& srep, std::string_view w3, std::string_view w4, std::string_view w5,
            int unidad, std::span<const std::string> parametros) {
  auto linea = [&](std::string_view t) { rt::escribeLinea(unidad, t); };
  // A row of NP values, four to a line.
  auto fila = [&](const double* v, int salto) {
    std::vector<rt::Valor> x;
    for (int p = 0; p < np; ++p) x.emplace_back(v[static_cast<std::ptrdiff_t>(p) * salto]);
    if (!x.empty()) rt::escribeFormato(unidad, "(5X,4E18.10)", std::span<const rt::Valor>(x));
  };
  auto seccion = [&](std::string_view titulo) {
    linea("");
    linea("    " + std::string(titulo));
    linea("");
  };
  linea("");
  linea("");
  linea("    SENSIBILIDADES DEL OPTIMO");
  linea("    " + std::string(25, '='));
  linea("");
  for (const std::string& l : parametros) linea(l);
  // The "ó" of this heading is byte A2, the letter of the DOS Latin code page: the listing keeps
  // the bytes that the files read by other programs of the same studies expect.
  if (rellena(w3, 4) == "IMPF") {
    seccion("Sensibilidades Funci\xA2n Objetivo");
    fila(sfop.data(), 1);
  }
  if (rellena(w4, 4) == "IMPV") {
    seccion("Sensibilidades Variables");
    for (int i = 0; i < nvdis; ++i) fila(svdp.data() + i, nvdis);
  }
  if (rellena(w5, 4) == "IMPR") {
    seccion("Sensibilidades Restricciones");
    for (int i = 0; i < nrest; ++i) fila(srep.data() + i, std::max(nrest, 1));
  }
}

void MP_ESOP(int salidaDelDiseno, long long analisisAlEmpezar) {
  std::vector<std::string> osop;
  std::vector<int> icpd;
  double acc = 0, epso = 0;
  int imrd = 0, imro = 0;
  {
    diseno::ParDiseno par;
    if (!par.ok() || !diseno::leePalabras("OSOP", osop) || osop.size() < 5 || !optim::icpd(icpd) || icpd.size() < 3 ||
        !optim::existe("VOPT") || !optim::existe("VDIS") || !optim::existe("FOBJ") || !diseno::leeD("ACC", acc))
      return ErrorIrrecuperable("MP_ESOP");
    diseno::leeD("EPSO", epso);
    diseno::leeE("IMRD", imrd);
    diseno::leeE("IMRO", imro);
  }
  // The derivatives of an optimum need one: a final design that is not feasible, or a run that
  // stopped before it converged, has none to move.
  if (salidaDelDiseno == static_cast<int>(Fallo::DisenoNoFactible) ||
      salidaDelDiseno == static_cast<int>(Fallo::DisenoNoConvergido)) {
    const std::string t = "* ATENCION * Sensibilidades del óptimo no calculadas: el diseño final no es un óptimo (" +
                          TextoEstadoSalida(salidaDelDiseno) + ")";
    optim::evdYrst({"", t});
    AVISOT("ATENCION", t);
    return;
  }
  {
    diseno::ParDiseno par;
    diseno::escE("IMRD", 0);
    diseno::escE("IMRO", 0);
  }
  const std::string tipo = rellena(osop[1], 4);
  Sensibilidades s;
  s.nrest = icpd[0];
  s.nvdis = icpd[2];
  const int filasR = std::max(s.nrest, 1);
  struct Vuelta {
    int imrd, imro;
    ~Vuelta() {
      const int estado = EstadoProceso;
      EstadoProceso = 0;
      diseno::ParDiseno par;
      diseno::escE("IMRD", imrd);
      diseno::escE("IMRO", imro);
      for (const char* n : {"R0", "D0", "X0"}) {
        int e = 0;
        // A clean-up on the way out: the outcome of the step is decided already.
        if (EXISTE(n, e) == 0 && e) static_cast<void>(BORRA(n));
      }
      EstadoProceso = estado;
    }
  } vuelta{imrd, imro};
  s.np = 1;
  INSOPD(s.np, s.psop, "INIP");
  if (fallo()) return;
  INSOPD(s.np, s.psop, "VP=P");
  if (fallo()) return;
  {
    diseno::ParDiseno par;
    int p = 0;
    // Created on the first analysis, found (and overwritten) on later ones.
    if (!par.ok() || CREA_C("PSOP", "D", s.np, 1, 1, p) != 0 || CREA_C("SFOP", "D", s.np, 1, 1, p) != 0 ||
        CREA_C("SVDP", "D", std::max(s.nvdis, 1), s.np, 1, p) != 0 || CREA_C("SREP", "D", filasR, s.np, 1, p) != 0)
      return ErrorIrrecuperable("MP_ESOP");
  }
  s.sfop.assign(static_cast<std::size_t>(s.np), 0.0);
  s.svdp.assign(static_cast<std::size_t>(std::max(s.nvdis, 1) * s.np), 0.0);
  s.srep.assign(static_cast<std::size_t>(filasR * s.np), 0.0);
  if (tipo != "DFF " && tipo != "DFC ") {
    optim::errores({" Tipo de sensibilidades del óptimo *" + tipo + "* no válido", " Tipos válidos: DFF y DFC"});
    return ErrorIrrecuperable("MP_ESOP");
  }
  // The unperturbed optimum, kept in the store while the analysis runs.
  Optimo o;
  {
    diseno::ParDiseno par;
    int p = 0;
    if (!leeOptimo(o)) return ErrorIrrecuperable("MP_ESOP");
    std::vector<double> r0 = o.rest;
    if (r0.empty()) r0.assign(1, 0.0);
    auto guarda = [&](const char* n, const std::vector<double>& v) {
      return CREA_C(n, "D", static_cast<int>(std::max<std::size_t>(v.size(), 1)), 1, 1, p) == 0 &&
             (v.empty() || ESCMDD(n, v) == 0);
    };
    if (!guarda("X0", o.vopt) || !guarda("D0", o.vdis) || !guarda("R0", r0)) return ErrorIrrecuperable("MP_ESOP");
  }
  // The counts of the optimum's own run, for its summary at the end.
  const int nitopt = NITOPT, nitsub = NITSUB, iteraciones = IteracionesDirecta;
  std::vector<std::string> motivos;
  enCurso = true;
  diferenciasDeOptimos(tipo == "DFC ", acc, epso, s, o, motivos, true, true, true);
  enCurso = false;
  // What was computed is listed and kept even after a failed run; the optimum goes back.
  const int estado = EstadoProceso;
  EstadoProceso = 0;
  INSOPD(s.np, s.psop, "VP=P");
  if (!s.escribe() || !ponOptimo(o)) ErrorIrrecuperable("MP_ESOP");
  NITOPT = nitopt;
  NITSUB = nitsub;
  IteracionesDirecta = iteraciones;
  // The optimum's run converged (or there would be no analysis): what a perturbed run said of
  // its own stop is not the optimum's.
  ReiniciaDesenlaceDiseno();
  motivos.resize(static_cast<std::size_t>(s.np));
  // The parameters, each with its value and its step or the reason its column is missing; the
  // sections list the columns computed, in the parameters' order.
  std::vector<std::string> lineas;
  Sensibilidades c;
  c.nvdis = s.nvdis;
  c.nrest = s.nrest;
  for (int p = 1; p <= s.np; ++p) {
    const std::size_t k = static_cast<std::size_t>(p - 1);
    const double q = s.psop[k];
    std::string l = "    Parámetro " + std::to_string(p) + " (" + nombreParametro(p) + ") = " + numero(q);
    if (motivos[k].empty() && estado == 0) {
      lineas.push_back(l + "   paso " + numero(PasoSensibilidadOptimo(tipo == "DFC ", epso, acc, q)));
      ++c.np;
      c.sfop.push_back(s.sfop[k]);
      for (int i = 1; i <= std::max(s.nvdis, 1); ++i) c.svdp.push_back(s.svd(i, p));
      for (int i = 1; i <= filasR; ++i) c.srep.push_back(s.sre(i, p));
    } else {
      const std::string m = motivos[k].empty() ? "el análisis se detuvo antes" : motivos[k];
      lineas.push_back(l + "   no calculado: " + m);
      if (!motivos[k].empty()) {
        AVISOT("ATENCION", "* ATENCION * Sensibilidades del óptimo: columna del parámetro " + std::to_string(p) + " (" +
                               nombreParametro(p) + ") no calculada:\n  " + m);
        AnotaFallo(Fallo::Orden);
      }
    }
  }
  IMPSOP(c.nvdis, c.nrest, c.np, c.sfop, c.svdp, c.srep, osop[2], osop[3], osop[4], IFSAL, lineas);
  if (estado != 0) {
    EstadoProceso = estado;
    return;
  }
  // The optimum evaluated again: the model, the last design listed and the run's summary are
  // the optimum's, not those of the last perturbed problem.
  if (analisisAlEmpezar >= 0 && CompruebaDisenoFinal() && EstadoProceso == 0)
    ResumenProgramacion(ContadorAnalisis - analisisAlEmpezar);
}

}  // namespace korvane
