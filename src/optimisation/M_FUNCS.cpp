// The evaluation of the current design: M_FUNCS (with the set-up of a run), the marks of the
// constraints to compute (MRESTI, ERESTI), the structural problem (MPTOEF), the switch between
// catalogue and continuous sections (M_VDISC, M_VCONT) and the von Mises constraint of an
// element (dten_eb).
#include <algorithm>
#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "checks/checks.h"
#include "files/files.h"
#include "info/info.h"
#include "info/resultados.h"
#include "memory/memory.h"
#include "optdata/opciones.h"
#include "optdata/optdata.h"
#include "optimisation/interno.h"
#include "optimisation/optimisation.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"
#include "problems/problems.h"
#include "programa/programa.h"

namespace korvane {

void ReiniciaEjecucion() {
  banderasOptimizacion = BanderasOptimizacion{};
  historiaOscilacion = HistoriaOscilacion{};
  ReiniciaStressRatio();
}

namespace {

void ordenes(std::initializer_list<const char*> o) {
  for (const char* x : o) {
    ORDPRO("MPEFDA", x, "PO");
    if (EstadoProceso != 0) return;
  }
}

}  // namespace

void M_FUNCS(int modo) {
  diseno::ParDiseno par;
  auto falla = [] { ErrorIrrecuperable("M_FUNCS"); };
  if (!par.ok()) return falla();
  if (OPER_SUB() != 0) return;
  BanderasOptimizacion& f = banderasOptimizacion;
  // The set-up made the solver vectors of the store; a store without them (a problem loaded since,
  // by a command that did not start the drivers' state again) needs the set-up again.
  if (f.preparado && !optim::existe("F")) f = BanderasOptimizacion{};
  if (f.preparado && modo == 0) {
    ordenes({"FOBJ", "REST", "BORR"});
    if (EstadoProceso != 0) return;
    if (ESCMDE1("IFOB", 1) != 0) return falla();
    MRESTI("RESD");
    if (EstadoProceso == 0) MPEFDA();
    return;
  }
  MTRSVO();
  if (EstadoProceso != 0) return;
  ordenes({"FOBD", "RESD", "BORR"});
  if (EstadoProceso != 0) return;
  if (ESCMDE1("IFOB", 1) != 0) return falla();
  MRESTI("RESD");
  if (EstadoProceso != 0) return;
  if (ESCMDE1("ILLA", 1) != 0) return falla();
  MPEFDA();
  if (EstadoProceso != 0) return;
  MREDRE();
  if (EstadoProceso != 0) return;
  std::string meto;
  if (!diseno::leeA("METO", meto)) return falla();
  meto = rellena(meto, 4);
  if (meto == "DIEX") {
    ASMEOP();
  } else if (meto == "DIAP" || meto == "DUAP") {
    if (!enganchesMetodos.ASMEAP)
      return optim::NoDisponible("La optimización aproximada (ASMEAP)", "M_FUNCS");
    enganchesMetodos.ASMEAP(f.espacioAproximado ? 0 : 1);
    f.espacioAproximado = true;
  } else {
    AVISOT("ERROR", "Método de optimización: " + meto + " no válido");
    EstadoProceso = 1;
    return;
  }
  if (EstadoProceso != 0) return;
  ordenes({"VIES", "ESCA", "BORR"});
  if (EstadoProceso != 0) return;
  MPEFDA();
  if (EstadoProceso == 0) f.preparado = true;
}

void ERESTI(int nrest, int nigualdades, std::span<const int> irdc, bool hayIrdc, std::span<int> ires,
            std::span<const int> indr, int m, std::string_view operacion) {
  const std::string op = rellena(operacion, 4);
  if (op == "RESD") {
    const bool todas = !hayIrdc || static_cast<int>(irdc.size()) == nrest;
    for (int k = 1; k <= nrest && k <= static_cast<int>(ires.size()); ++k) {
      if (k <= nigualdades || todas || std::find(irdc.begin(), irdc.end(), k) != irdc.end())
        ires[static_cast<std::size_t>(k - 1)] = 1;
    }
    return;
  }
  if (op == "RESO") {
    for (int j = 1; j <= m && j <= static_cast<int>(indr.size()); ++j) {
      const int k = indr[static_cast<std::size_t>(j - 1)];
      if (k >= 1 && k <= static_cast<int>(ires.size())) ires[static_cast<std::size_t>(k - 1)] = 1;
    }
    return;
  }
  optim::errores({" **ERROR**", " Operacion *" + std::string(operacion) + "* no valida"});
  ErrorIrrecuperable("ERESTI");
}

void MRESTI(std::string_view operacion) {
  diseno::ParDiseno par;
  std::vector<int> icpd, icon, ires, irdc, indr;
  if (!par.ok() || !optim::icpd(icpd) || !optim::icon(icon) || !optim::leeE("IRES", ires))
    return ErrorIrrecuperable("MRESTI");
  // The list of the constraints to consider is optional; the solver's list exists only once the
  // constraint set has been reduced, and only "RESO" needs it.
  const bool hayIrdc = optim::existe("IRDC");
  if (hayIrdc && !optim::leeE("IRDC", irdc)) return ErrorIrrecuperable("MRESTI");
  if (rellena(operacion, 4) == "RESO" && icon[0] > 0 && !optim::leeE("INDR", indr))
    return ErrorIrrecuperable("MRESTI");
  ERESTI(icpd[0], icpd[1], irdc, hayIrdc, ires, indr, icon[0], operacion);
  if (EstadoProceso == 0 && ESCMDE("IRES", ires) != 0) ErrorIrrecuperable("MRESTI");
}

bool DisenoAnalizado() {
  diseno::ParDiseno par;
  std::vector<double> vdis, analizado;
  return par.ok() && optim::existe("VDIS_AEF") && optim::leeD("VDIS", vdis) && optim::leeD("VDIS_AEF", analizado) &&
         vdis == analizado;
}

void RegistraDisenoAnalizado() {
  diseno::ParDiseno par;
  std::vector<double> vdis;
  int p = 0;
  if (!par.ok() || !optim::leeD("VDIS", vdis)) return ErrorIrrecuperable("MPTOEF");
  if (optim::existe("VDIS_AEF") && optim::filas("VDIS_AEF") != static_cast<int>(vdis.size()) &&
      BORRA("VDIS_AEF") != 0)
    return ErrorIrrecuperable("MPTOEF");
  if (!optim::existe("VDIS_AEF") && CREA("VDIS_AEF", "D", std::max<int>(static_cast<int>(vdis.size()), 1), 1, 1, p) != 0)
    return ErrorIrrecuperable("MPTOEF");
  if (!vdis.empty() && ESCMDD("VDIS_AEF", vdis) != 0) ErrorIrrecuperable("MPTOEF");
}

void MPTOEF(int objetivo, int restricciones, int /*nivel*/) {
  intOA();
  if (EstadoProceso != 0) return;
  diseno::ParDiseno par;
  if (restricciones) {
    if (OrdenAnalisis("OPT_") != 0) {
      EstadoProceso = 1;
      return;
    }
    PEMOAN(0);
    if (EstadoProceso != 0) return;
    RegistraDisenoAnalizado();
    if (EstadoProceso != 0) return;
    // A tower costed with its foundations keeps the actions on them (CR).
    if (ReaccionesCimentacion() != 0) return;
  }
  std::vector<int> icon;
  if (!par.ok() || !optim::icon(icon) || ESCMDE1("KRES", icon[0]) != 0) return ErrorIrrecuperable("MPTOEF");
  std::vector<std::string> oiao;
  if (LECMDA("OIAO", oiao, 4) != 0 || oiao.size() < 3) return ErrorIrrecuperable("MPTOEF");
  std::size_t i = 0;
  if (objetivo) oiao[i++] = "FUNV";
  if (restricciones) oiao[i++] = "RESV";
  // Neither wanted (derivatives alone): the design is mapped and nothing is computed.
  if (i == 0) return;
  oiao[i] = "BORR";
  if (ESCMDA("OIAO", oiao, 4) != 0) return ErrorIrrecuperable("MPTOEF");
  BarraEstado(6, "TEXTO", "IntAO ...");
  IntAO();
  BarraEstado(6, "TEXTO", "Fin de IntAO");
}

namespace {

// DISCP and PROPD(1 .. NPD) set to the given values.
bool catalogo(bool discp, int propd) {
  int npd = 0;
  if (!diseno::escL("DISCP", discp) || LECMDE1("NPD", npd) != 0) return false;
  return npd < 1 || ESCMDE("PROPD", std::vector<int>(static_cast<std::size_t>(npd), propd)) == 0;
}

}  // namespace

void M_VDISC(int mantener) {
  diseno::ParDiseno par;
  bool discp = false;
  std::vector<int> propd;
  if (par.ok()) diseno::leeL("DISCP", discp);
  if (!par.ok() || (optim::existe("PROPD") && !optim::leeE("PROPD", propd)) || !catalogo(true, 2))
    return ErrorIrrecuperable("M_VDISC");
  MAPROE();
  if (EstadoProceso != 0) {
    // A design property with no catalogue profile for its value: the design stays as it was,
    // and so do the switches, so that the next evaluation maps it again.
    const int e = EstadoProceso;
    EstadoProceso = 0;
    diseno::ParDiseno p;
    if (!diseno::escL("DISCP", discp) || (!propd.empty() && ESCMDE("PROPD", propd) != 0))
      ErrorIrrecuperable("M_VDISC");
    EstadoProceso = e;
    return;
  }
  if (mantener == 0 && !catalogo(false, 0)) return ErrorIrrecuperable("M_VDISC");
  MTRSDX("VDIS", "VOPT");
}

void M_VCONT() {
  diseno::ParDiseno par;
  if (!par.ok() || !diseno::escL("DISCP", false)) return ErrorIrrecuperable("M_VCONT");
  MAPROE();
  if (EstadoProceso != 0) return;
  MTRSDX("VDIS", "VOPT");
}

int dten_eb(int elemento, int estado, double& valor) {
  int n[8] = {}, cuenta = 0;
  double d[8] = {}, s[12] = {};
  std::string t;
  if (Inf_elems(elemento, "SIGT", n, d, t) != 0 || inf_esfs(elemento, estado, "TVMG", cuenta, s) != 0 ||
      d[0] == 0.0) {
    ErrorIrrecuperable("dten_eb");
    return 1;
  }
  valor = 1.0 - s[0] / d[0];
  return 0;
}

}  // namespace korvane
