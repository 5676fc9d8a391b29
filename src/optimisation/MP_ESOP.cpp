// The sensitivities of the optimum to the parameters of the problem, by differences of whole
// automatic optimisations: MP_ESOP, its two drivers SOPDFF (forward) and SOPDFC (central), the
// parameter service INSOPD and the listing IMPSOP.
//
// The parameters are handed to the problems' own services, which put them where the evaluation
// reads them (the stepped foundation's sides of the legs, the girder's strength and deflection
// ratio): a parameter that the evaluation never reads would give runs that are all alike and
// derivatives that are zero by construction, so a problem without such a service is refused.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "files/files.h"
#include "memory/memory.h"
#include "optdata/opciones.h"
#include "optimisation/interno.h"
#include "optimisation/optimisation.h"
#include "platform/rt/formato.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"
#include "platform/rt/unidades.h"
#include "problems/problems.h"

namespace korvane {

namespace {

// While the analysis runs its optimisations, they are plain automatic ones: none of them
// starts the analysis again.
bool enCurso = false;

bool fallo() { return EstadoProceso != 0; }

// The unperturbed optimum: optimisation variables, design variables, objective, constraints.
struct Optimo {
  std::vector<double> vopt, vdis, rest;
  double fobj = 0;
};

bool leeOptimo(Optimo& o) {
  diseno::ParDiseno par;
  std::vector<double> f;
  if (!par.ok() || !optim::leeD("VOPT", o.vopt) || !optim::leeD("VDIS", o.vdis) || !optim::leeD("FOBJ", f) ||
      f.empty())
    return false;
  o.fobj = f[0];
  if (optim::existe("REST") && !optim::leeD("REST", o.rest)) return false;
  return true;
}

bool ponOptimo(const Optimo& o) {
  diseno::ParDiseno par;
  if (!par.ok() || ESCMDD("VOPT", o.vopt) != 0 || ESCMDD("VDIS", o.vdis) != 0 || ESCMDD1("FOBJ", o.fobj) != 0)
    return false;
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

// One automatic optimisation of the problem as its parameters stand; false when it failed.
bool optimiza() {
  int estado = 0;
  MP_OPTIM("AUTO     ", estado);
  return estado == 0 && !fallo();
}

}  // namespace

bool SensibilidadesOptimoEnCurso() { return enCurso; }

double PasoSensibilidadOptimo(bool central, double epso, double acc, double q) {
  const double s = epso > 0.0 ? epso : central ? std::cbrt(acc) : std::sqrt(acc);
  return s * std::max(1.0, std::fabs(q));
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

// One perturbed optimisation: parameter p at q + h, the run, the parameter back. The results
// are kept in the store across the run, which may move or compact what it does not own.
bool perturbada(Sensibilidades& s, int p, double h, Optimo& r, const char* rutina) {
  INSOPD(s.np, s.psop, "VP=P");
  if (fallo()) return false;
  const double q = s.psop[static_cast<std::size_t>(p - 1)];
  s.psop[static_cast<std::size_t>(p - 1)] = q + h;
  INSOPD(s.np, s.psop, "P=VP");
  if (fallo()) return false;
  if (!s.escribe()) {
    ErrorIrrecuperable(rutina);
    return false;
  }
  const bool ok = optimiza();
  // The parameter goes back whatever the run did, so that the problem is left as it was given.
  const int estado = EstadoProceso;
  EstadoProceso = 0;
  s.psop[static_cast<std::size_t>(p - 1)] = q;
  INSOPD(s.np, s.psop, "P=VP");
  if (estado != 0) EstadoProceso = estado;
  if (!ok || fallo()) return false;
  if (!leeOptimo(r)) {
    ErrorIrrecuperable(rutina);
    return false;
  }
  return true;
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

void SOPDFF(double acc, double epso, Sensibilidades& s, bool obj, bool vars, bool rests) {
  if (!optimiza()) return;
  Optimo o;
  if (!leeOptimo(o)) return ErrorIrrecuperable("SOPDFF");
  for (int p = 1; p <= s.np; ++p) {
    INSOPD(s.np, s.psop, "VP=P");
    if (fallo()) return;
    const double h = PasoSensibilidadOptimo(false, epso, acc, s.psop[static_cast<std::size_t>(p - 1)]);
    Optimo r;
    if (!perturbada(s, p, h, r, "SOPDFF")) return;
    diferencias(s, p, r, o, h, obj, vars, rests);
  }
  if (!ponOptimo(o)) ErrorIrrecuperable("SOPDFF");
}

void SOPDFC(double acc, double epso, Sensibilidades& s, bool obj, bool vars, bool rests) {
  // The design in memory is the optimum of the run just made.
  Optimo o;
  if (!leeOptimo(o)) return ErrorIrrecuperable("SOPDFC");
  std::vector<Optimo> mas(static_cast<std::size_t>(s.np));
  for (int signo : {1, -1})
    for (int p = 1; p <= s.np; ++p) {
      INSOPD(s.np, s.psop, "VP=P");
      if (fallo()) return;
      const double h = PasoSensibilidadOptimo(true, epso, acc, s.psop[static_cast<std::size_t>(p - 1)]);
      Optimo r;
      if (!perturbada(s, p, signo * h, r, "SOPDFC")) return;
      Optimo& m = mas[static_cast<std::size_t>(p - 1)];
      if (signo == 1) {
        m = r;
        if (obj) s.sfop[static_cast<std::size_t>(p - 1)] = r.fobj;
        if (vars)
          for (int i = 1; i <= s.nvdis && static_cast<std::size_t>(i) <= r.vdis.size(); ++i)
            s.svd(i, p) = r.vdis[static_cast<std::size_t>(i - 1)];
        if (rests)
          for (int i = 1; i <= s.nrest && static_cast<std::size_t>(i) <= r.rest.size(); ++i)
            s.sre(i, p) = r.rest[static_cast<std::size_t>(i - 1)];
      } else {
        diferencias(s, p, m, r, 2 * h, obj, vars, rests);
      }
    }
  if (!ponOptimo(o)) ErrorIrrecuperable("SOPDFC");
}

}  // namespace

void IMPSOP(int nvdis, int nrest, int np, const std::vector<double>& sfop, const std::vector<double>& svdp,
            const std::vector<double>& srep, std::string_view w3, std::string_view w4, std::string_view w5,
            int unidad) {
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

void MP_ESOP() {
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
        if (EXISTE(n, e) == 0 && e) BORRA(n);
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
  {
    // The unperturbed optimum, kept in the store while the analysis runs.
    Optimo o;
    diseno::ParDiseno par;
    int p = 0;
    if (!leeOptimo(o)) return ErrorIrrecuperable("MP_ESOP");
    if (o.rest.empty()) o.rest.assign(1, 0.0);
    auto guarda = [&](const char* n, const std::vector<double>& v) {
      return CREA_C(n, "D", static_cast<int>(std::max<std::size_t>(v.size(), 1)), 1, 1, p) == 0 &&
             (v.empty() || ESCMDD(n, v) == 0);
    };
    if (!guarda("X0", o.vopt) || !guarda("D0", o.vdis) || !guarda("R0", o.rest)) return ErrorIrrecuperable("MP_ESOP");
  }
  enCurso = true;
  if (tipo == "DFC ")
    SOPDFC(acc, epso, s, true, true, true);
  else
    SOPDFF(acc, epso, s, true, true, true);
  enCurso = false;
  // What was computed is listed and kept even after a failed run.
  const int estado = EstadoProceso;
  EstadoProceso = 0;
  INSOPD(s.np, s.psop, "VP=P");
  if (!s.escribe()) ErrorIrrecuperable("MP_ESOP");
  IMPSOP(s.nvdis, s.nrest, s.np, s.sfop, s.svdp, s.srep, osop[2], osop[3], osop[4], IFSAL);
  if (estado != 0) EstadoProceso = estado;
}

}  // namespace korvane
