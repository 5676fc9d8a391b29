// The resizing method on catalogue profiles: passes that start every designed property from
// its smallest section and, with the forces of the last analysis held, move the overstressed
// ones up the catalogue (MREDIM, with its start and growth steps MPROPS_V, EPROPS_V).
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "checks/checks.h"
#include "files/files.h"
#include "info/info.h"
#include "memory/memory.h"
#include "optdata/opciones.h"
#include "optimisation/interno.h"
#include "optimisation/optimisation.h"
#include "platform/rt/formato.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"
#include "solvers/solvers.h"

namespace korvane {

namespace {

// A growth that never settles (a violation no property can take) is ended by the cap.
constexpr int kPasadasMaximas = 50;
// Reaching this cap raises no error: the growth loop in MREDIM just ends, and the pass goes on to
// M_FUNCS and MREVRE with the sections as they stand.
constexpr int kCrecimientosMaximos = 10000;

std::string ent(std::string_view f, long long v) { return rt::formatea1(f, {v}); }

void ventanas() {
  TituloVentanas("REDI", "IVF ");
  if (EstadoProceso == 0) RepMF();
}

// The list is taken by value so that the heading can be put in front of it; the size passed on is
// read after the insertion and so counts the heading.
void avisoMredim(std::vector<std::string> l) {
  l.insert(l.begin(), "** AVISO ** en mredim");
  AVISOSF("ATENCION", l, 60, static_cast<int>(l.size()));
}

// The design variable of each design property (0 none) and whether it is free.
struct VariablesPropiedades {
  std::vector<int> variable;
  std::vector<char> activa;
  // Returns false at the first query that fails. Only a variable whose ESTV is 1 counts as free,
  // and a property without a variable keeps activa at 0, so callers must test iv > 0 before they
  // index with iv - 1.
  bool lee(int npd) {
    variable.assign(static_cast<std::size_t>(npd), 0);
    activa.assign(static_cast<std::size_t>(npd), 0);
    std::string t;
    double d = 0;
    for (int k = 1; k <= npd; ++k) {
      int iv = 0, e = 0;
      if (INF_VARS(k, "VDPD", iv, d, t) != 0) return false;
      variable[static_cast<std::size_t>(k - 1)] = iv;
      if (iv > 0) {
        if (INF_VARS(iv, "ESTV", e, d, t) != 0) return false;
        activa[static_cast<std::size_t>(k - 1)] = e == 1;
      }
    }
    return true;
  }
};

// The pass listing: the profile and area of every design property.
void listaPasada(int npd) {
  const int u = IFSAL;
  diseno::escribe(u, "");
  diseno::escribe(u, "");
  diseno::escribe(u, " REDIMENSIONADO. Iteracion numero " + ent("I4", NITOPT));
  diseno::escribe(u, " " + std::string(37, '*'));
  diseno::escribe(u, " kpg  kpd        Perfil        area");
  diseno::escribe(u, " " + std::string(34, '='));
  // Negative numbers ask Inf_elems about properties instead of elements. The area is asked with
  // the kpg that KGKD returned, not with k, so the two queries must stay in this order. A failed
  // query ends the listing at that row without an error.
  for (int k = 1; k <= npd; ++k) {
    int n[8] = {};
    double d[24] = {};
    std::string perfil, t;
    if (Inf_elems(-k, "PERF", n, d, perfil) != 0) return;
    if (Inf_elems(-k, "KGKD", n, d, t) != 0) return;
    const int kpg = n[0];
    if (Inf_elems(-kpg, "A", n, d, t) != 0) return;
    std::string l(1, ' ');
    l += ent("I3", kpg);
    l += "  ";
    l += ent("I3", k);
    l += "  ";
    l += rellena(perfil, 12);
    l += rt::formatea1("E12.5", {d[0]});
    diseno::escribe(u, l);
  }
}

}  // namespace

// Works in two steps: it first marks in indpv the properties that own an overstressed constraint,
// then grows the marked ones. A property with five violated constraints therefore grows once per
// call, not five times. The new values stay in vdis; storing them is left to MPROPS_V.
static void EPROPS_V(std::span<double> vdis, double acc, int npd,
              const std::vector<int>& variable, const std::vector<char>& activa, std::span<int> indpv, int& cambia,
              int modo, int nhc, std::span<const int> estcRtp, std::span<const int> estcRe) {
  cambia = 0;
  std::fill(indpv.begin(), indpv.end(), 0);
  if (modo == 1) return;
  optim::TablasRestricciones t;
  std::vector<double> rest;
  if (!t.lee() || !optim::leeD("REST", rest)) return ErrorIrrecuperable("EPROPS_V");
  const int nrest = std::min<int>(t.nrest, static_cast<int>(rest.size()));
  // This limit is looser than the one in MREVRE, which tests against -acc. With acc = 0.001 the
  // limit is -0.002, so a value of -0.0015 asks for no growth here although MREVRE still reports
  // it as violated.
  const double limite = -2.0 * std::fabs(acc);
  bool falla = false;
  std::vector<int> kpd;
  for (int k = 1; k <= nrest && !falla; ++k) {
    // Column 3 holds the number of the state the constraint belongs to and column 1 its code; a
    // state outside 1..nhc drops the constraint.
    const int h = t.col(k, 3), codigo = t.col(k, 1);
    if (h < 1 || h > nhc) continue;
    // A state takes part if either list holds a 1 for it. Both lists are optional and may be empty
    // or short, hence the size tests before the indexing; with both empty nothing is marked and
    // cambia stays 0.
    const bool enEstado = (static_cast<std::size_t>(h) <= estcRtp.size() && estcRtp[static_cast<std::size_t>(h - 1)] == 1) ||
                          (static_cast<std::size_t>(h) <= estcRe.size() && estcRe[static_cast<std::size_t>(h - 1)] == 1);
    if (!enEstado || rest[static_cast<std::size_t>(k - 1)] >= limite) continue;
    // Only a violated displacement constraint gets this far, since the satisfied ones were skipped
    // above. Growing sections under held forces cannot answer it, so the run stops.
    if (codigo == optim::kCodigoDesplazamiento) {
      optim::errores({" ** ERROR **", "    Hay restricciones de desplazamiento", "    REDIMENSIONADO no valido"});
      return ErrorIrrecuperable("EPROPS_V");
    }
    if (!optim::DeTension(codigo) && !optim::DeEsbeltez(codigo)) continue;
    const int e = t.elemento(k);
    if (e < 1) continue;
    int n[8] = {};
    double d[8] = {};
    std::string tx;
    if (Inf_elems(e, "KPD", n, d, tx) != 0) return ErrorIrrecuperable("EPROPS_V");
    // A KPD outside 1..npd marks nothing, so a violation on such an element causes no growth.
    if (n[0] >= 1 && n[0] <= npd) indpv[static_cast<std::size_t>(n[0] - 1)] = 1;
  }
  for (int k = 1; k <= npd; ++k) {
    if (!indpv[static_cast<std::size_t>(k - 1)]) continue;
    // Only a marked property grows: a violation that no property can take ends the growth.
    cambia = 1;
    const int iv = variable[static_cast<std::size_t>(k - 1)];
    // One step is 0.1 per cent: 100 becomes 100.1. Two marked properties that share a variable
    // multiply it twice, giving 100.2001.
    if (iv > 0 && activa[static_cast<std::size_t>(k - 1)]) {
      vdis[static_cast<std::size_t>(iv - 1)] *= 1.001;
    } else {
      optim::errores({"** ERROR ** en Redimensionado", "   Se intenta cambiar la propiedad " + std::to_string(k),
                      "   asociada a la variable (no libre) " + std::to_string(iv)});
      // The error is raised only after the loop, so that all the marked properties without a free
      // variable are reported in one run.
      falla = true;
    }
  }
  if (falla) return ErrorIrrecuperable("EPROPS_V");
}

// With modo 1 the free variables go to their lower bounds; otherwise EPROPS_V makes one growth
// step and cambia tells whether anything was marked. Both ways then store VDIS and run M_VDISC on
// it.
void MPROPS_V(int& cambia, int modo) {
  cambia = 0;
  diseno::ParDiseno par;
  auto falla = [] { ErrorIrrecuperable("MPROPS_V"); };
  int npd = 0, nhc = 0;
  double acc = 0.0, d = 0.0;
  std::string t;
  std::vector<double> vdis, dmin, dmax;
  std::vector<int> estcRtp, estcRe;
  if (!par.ok() || !diseno::leeE("NPD", npd) || !diseno::leeD("ACC", acc) || inf_pc_a(0, "NHC", nhc, d, t) != 0 ||
      !optim::leeD("VDIS", vdis) || !optim::leeD("DMIN", dmin) || !optim::leeD("DMAX", dmax))
    return falla();
  // A missing ESTC_RTP or ESTC_RE is accepted and leaves its list empty; one that exists but
  // cannot be read is an error.
  if (optim::existe("ESTC_RTP") && !optim::leeE("ESTC_RTP", estcRtp)) return falla();
  if (optim::existe("ESTC_RE") && !optim::leeE("ESTC_RE", estcRe)) return falla();
  VariablesPropiedades v;
  if (!v.lee(npd)) return;
  std::vector<int> indpv(static_cast<std::size_t>(std::max(npd, 0)), 0);
  if (modo == 1) {
    for (int k = 1; k <= npd; ++k) {
      const int iv = v.variable[static_cast<std::size_t>(k - 1)];
      // Variables that are not free keep their present value, so the start design is the lower
      // bound only where the method may change it.
      if (iv > 0 && v.activa[static_cast<std::size_t>(k - 1)])
        vdis[static_cast<std::size_t>(iv - 1)] = dmin[static_cast<std::size_t>(iv - 1)];
    }
  } else {
    EPROPS_V(vdis, acc, npd, v.variable, v.activa, indpv, cambia, modo, nhc, estcRtp, estcRe);
    // Leaving before the write keeps the stored VDIS as it was when the growth step failed.
    if (EstadoProceso != 0) return;
  }
  // M_VDISC receives no values as arguments, so the new ones must be stored first. The bound check
  // further down uses the values read back after it.
  if (ESCMDD("VDIS", vdis) != 0) return falla();
  M_VDISC(1);
  if (EstadoProceso != 0) return;
  if (modo == 1) return;
  // A grown property beyond its upper bound: every one is reported, then the step fails.
  if (!optim::leeD("VDIS", vdis)) return falla();
  bool excede = false;
  for (int k = 1; k <= npd; ++k) {
    const int iv = v.variable[static_cast<std::size_t>(k - 1)];
    // Only properties grown in this call are checked. By now an excessive value is already stored
    // in VDIS; MREDIM puts the best design back when it sees the failed state.
    if (!indpv[static_cast<std::size_t>(k - 1)] || iv < 1 || !v.activa[static_cast<std::size_t>(k - 1)]) continue;
    const double x = vdis[static_cast<std::size_t>(iv - 1)], xm = dmax[static_cast<std::size_t>(iv - 1)];
    if (x <= xm) continue;
    excede = true;
    optim::errores({"** ERROR ** en Redimensionado", "   La propiedad " + std::to_string(k),
                    "   asociada a la variable " + std::to_string(iv),
                    "   con valor " + rt::formatea1("G15.7", {x}), "   excede el valor maximo " + rt::formatea1("G15.7", {xm})});
  }
  if (excede) ErrorIrrecuperable("EPROPS_V");
}

// Each pass restarts from the smallest sections, grows them in the inner loop until MPROPS_V
// reports no change, then runs M_FUNCS and lets MREVRE judge the result. Passes that hold are
// compared by FOBJ. The arguments control listings: primera for the initial design, cada for the
// passes, ultima for the end.
void MREDIM(int primera, int cada, int ultima) {
  int nvpa = 0, npd = 0, nrd = 0;
  {
    diseno::ParDiseno par;
    double d = 0;
    std::string t;
    if (!par.ok() || INF_VARS(0, "NVPA", nvpa, d, t) != 0) return;
    diseno::leeE("NPD", npd);
    diseno::leeE("NRD", nrd);
    // This exit leaves EstadoProceso alone, since having nothing to resize is no failure; the two
    // refusals below set it to 1.
    if (nvpa < 1)
      return avisoMredim({"   No hay variables de propiedades", "   asociadas a variables activas"});
    // The resizing holds the forces and cannot follow displacements; it takes its profiles
    // from the catalogue the execution type prepares.
    if (nrd > 0) {
      avisoMredim({"   Hay " + std::to_string(nrd) + " restricciones de desplazamiento.", "   REDIMENSIONADO no válido."});
      EstadoProceso = 1;
      return;
    }
    if (!optim::existe("GAMAD") || !optim::existe("COND") || !optim::existe("IDPERF")) {
      avisoMredim({"   No hay catálogo de perfiles preparado", "   (tipo de ejecución VDISC, VDISC_RU, OPTIMI o VINT)",
                   "   REDIMENSIONADO no válido."});
      EstadoProceso = 1;
      return;
    }
  }
  // NITOPT is global and serves here as the pass number that listaPasada prints, so the caller's
  // value is kept and fin puts it back.
  const int guardado = NITOPT;
  NITOPT = 0;
  std::vector<double> mejor;
  auto fin = [&] {
    // The state is kept across the clean-up, so a failure that led here still reaches the caller.
    // If clearing DISCP fails, the state set by ErrorIrrecuperable stands instead.
    const int e = EstadoProceso;
    diseno::ParDiseno par;
    if (!par.ok() || !diseno::escL("DISCP", false)) ErrorIrrecuperable("MREDIM");
    else EstadoProceso = e;
    NITOPT = guardado;
  };
  // A failed pass leaves the best design found: its values and its catalogue profiles.
  auto vuelveAlMejor = [&] {
    const int e = EstadoProceso;
    // The failure is set aside while the best design is written and M_VDISC runs, because M_VDISC
    // reports through this same state; the original value is put back afterwards.
    EstadoProceso = 0;
    diseno::ParDiseno par;
    if (!mejor.empty() && par.ok() && ESCMDD("VDIS", mejor) == 0) M_VDISC(1);
    EstadoProceso = e;
    fin();
  };
  auto leeVdis = [](std::vector<double>& v) {
    diseno::ParDiseno par;
    return par.ok() && optim::leeD("VDIS", v);
  };
  auto fobj = [] {
    diseno::ParDiseno par;
    double f = 0.0;
    if (LECMDD1("FOBJ", f) != 0) ErrorIrrecuperable("MREDIM");
    return f;
  };
  MTRSVO();
  if (EstadoProceso != 0) return fin();
  M_VDISC(1);
  // From here mejor holds the starting design as M_VDISC left it, so a failure in the first pass
  // has something to return to even when primera is 0.
  if (EstadoProceso != 0 || !leeVdis(mejor)) return fin();
  double fbest = 0.0;
  if (primera != 0) {
    M_FUNCS(1);
    if (EstadoProceso != 0) return fin();
    fbest = fobj();
    ORDPRO("MPEFDA", "IMPR", "PO");
    if (EstadoProceso == 0) ORDPRO("MPEFDA", "BORR", "PO");
    if (EstadoProceso == 0) MPEFDA();
    if (EstadoProceso != 0) return fin();
  }
  if (cada != 0) ventanas();
  bool primeraPasada = true;  // no pass kept yet
  std::vector<double> anterior;
  for (int pasada = 1; pasada <= kPasadasMaximas; ++pasada) {
    ++NITOPT;
    int cambia = 0;
    // Restarting at the lower bounds lets a section end up smaller than in the previous pass;
    // growth alone could only enlarge it.
    MPROPS_V(cambia, 1);
    if (EstadoProceso != 0) return vuelveAlMejor();
    for (int n = 0; n < kCrecimientosMaximos; ++n) {
      {
        diseno::ParDiseno par;
        std::vector<std::string> oiao = {"FUNV", "RESV", "BORR"};
        // The list is read first so that entries beyond the third are written back unchanged; only
        // the first three are replaced.
        if (!par.ok() || LECMDA("OIAO", oiao, 4) != 0 || oiao.size() < 3) return ErrorIrrecuperable("MREDIM"), fin();
        oiao[0] = "FUNV", oiao[1] = "RESV", oiao[2] = "BORR";
        if (ESCMDA("OIAO", oiao, 4) != 0) return ErrorIrrecuperable("MREDIM"), fin();
        if (OPER_SUB() != 0) return fin();
      }
      MRESTI("RESD");
      if (EstadoProceso != 0) return vuelveAlMejor();
      IntAO();
      if (EstadoProceso == 10) return;
      if (EstadoProceso != 0) return vuelveAlMejor();
      MPROPS_V(cambia, 0);
      if (EstadoProceso != 0) return vuelveAlMejor();
      if (!cambia) break;
    }
    M_FUNCS(0);
    if (EstadoProceso != 0) return vuelveAlMejor();
    int violada = 0, segunda = 0;
    double maxima = 0.0;
    // MREVRE reads REST as M_FUNCS leaves it, so a pass whose growth had settled can still be
    // found violated.
    MREVRE(violada, segunda, maxima);
    if (EstadoProceso != 0) return vuelveAlMejor();
    if (violada) {
      if (cada != 0) ventanas();
      // A violated pass is not kept: the first pass that holds is kept whatever it weighs (the
      // best weight so far may be that of a design that did not hold, or none).
      // The same design as the pass before: the forces did not move and no further pass can
      // change it.
      std::vector<double> ahora;
      if (!leeVdis(ahora)) return ErrorIrrecuperable("MREDIM"), fin();
      // Exact comparison works because passes restart from the same bounds and repeat the same
      // multiplications. anterior is set only by violated passes and starts empty, so the first of
      // them cannot match.
      if (ahora == anterior) break;
      anterior = std::move(ahora);
      continue;
    }
    const double fnew = fobj();
    // With fbest = 120, a pass of 115 is kept and another follows; a later 118 is heavier, so the
    // 115 design is restored and the method ends; a second 115 ends it too, without a restore.
    // primeraPasada covers the case where fbest is still the 0 it was given at the start.
    const bool mejora = primeraPasada || fnew < fbest;
    primeraPasada = false;
    if (mejora) {
      fbest = fnew;
      if (!leeVdis(mejor)) return ErrorIrrecuperable("MREDIM"), fin();
    } else if (fnew > fbest) {
      {
        diseno::ParDiseno par;
        if (!par.ok() || ESCMDD("VDIS", mejor) != 0) return ErrorIrrecuperable("MREDIM"), fin();
      }
      M_VDISC(1);
      // The stored function values belong to the rejected pass, so they are evaluated again for
      // the restored design.
      if (EstadoProceso == 0) M_FUNCS(0);
      if (EstadoProceso == 0 && ultima != 0) ventanas();
      return fin();
    }
    // With only ultima set, the listing is made just for the pass that repeats the best weight,
    // which is the last one.
    if (cada != 0 || (ultima != 0 && !mejora)) {
      ventanas();
      if (EstadoProceso != 0) return fin();
      listaPasada(npd);
      ORDPRO("MPEFDA", "IMPR", "PO");
      if (EstadoProceso == 0) ORDPRO("MPEFDA", "BORR", "PO");
      if (EstadoProceso == 0) MPEFDA();
      if (EstadoProceso != 0) return fin();
    }
    if (!mejora) break;
  }
  fin();
}

}  // namespace korvane
