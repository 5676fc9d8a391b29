// The discretisation of a continuous optimum to catalogue sections: rounded up at once
// ("VDISC_RU") or by iterations that fix the properties on neighbouring sections and optimise
// again within the raised bounds ("VDISC"): MVDISC, MPERFI, EVDISC.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "checks/checks.h"
#include "files/files.h"
#include "memory/memory.h"
#include "optdata/opciones.h"
#include "optimisation/interno.h"
#include "optimisation/optimisation.h"
#include "platform/rt/formato.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"
#include "programa/programa.h"
#include "sections/sections.h"

namespace korvane {

namespace {

// Bounds two loops: the discretisation iterations of MVDISC and the resizing passes of EVDISC for
// a discrete design that violates constraints. The closing warning of MVDISC spells the 5 out in
// its text, so both change together.
constexpr int kIteracionesDiscretizacion = 5;
// MVDISC deletes by this list before it creates the arrays, and its exit guard deletes by it
// again; an array added to the CREA_0 calls must be named here too.
const char* const kArreglosDisc[] = {"NVDISC", "DATSC", "SOLDI", "SOLDS", "VINC", "INDPD", "NUMDIS", "VCONT", "FCONT"};

std::string E(double v, int w, int d) { return rt::formatea1("E" + std::to_string(w) + "." + std::to_string(d), {v}); }
std::string F(double v, int w, int d) { return rt::formatea1("F" + std::to_string(w) + "." + std::to_string(d), {v}); }
std::string I(long long v, int w) { return rt::formatea1("I" + std::to_string(w), {v}); }

// The work of one run: the arrays it names live in the store for the length of the run, their
// copies here.
struct Discretizacion {
  // Design variables in all (n) and properties to discretise (npd). invp[k-1] is the design
  // variable of property k, counted from 1, hence the -1 wherever it indexes a vector.
  int n = 0, npd = 0;
  // indpd is the order in which a property was fixed in the current iteration, 0 while it is free;
  // numdis counts over the whole run how often it was fixed.
  std::vector<int> invp, indpd, numdis;
  // datsc holds the areas handed to the neighbour search, soldi and solds the section areas next
  // below and above, vinc the estimated objective increase of rounding up, vcont the continuous
  // optimum.
  std::vector<double> datsc, soldi, solds, vinc, vcont;
  double fcont = 0.0;
  int nvdisc = 0;
};

bool leeVdis(std::vector<double>& v, std::vector<double>& dmin, std::vector<double>& dmax) {
  diseno::ParDiseno par;
  return par.ok() && optim::leeD("VDIS", v) && optim::leeD("DMIN", dmin) && optim::leeD("DMAX", dmax);
}
bool escribeVdis(const std::vector<double>& v, const std::vector<double>& dmin, const std::vector<double>& dmax) {
  diseno::ParDiseno par;
  return par.ok() && ESCMDD("VDIS", v) == 0 && ESCMDD("DMIN", dmin) == 0 && ESCMDD("DMAX", dmax) == 0;
}

// Sets DISCP and gives every property the same PROPD mark, 2 for on and 1 for off. With no
// properties only the flag is written.
bool catalogo(bool on) {
  diseno::ParDiseno par;
  int npd = 0;
  if (!par.ok() || !diseno::escL("DISCP", on) || !diseno::leeE("NPD", npd)) return false;
  return npd < 1 || ESCMDE("PROPD", std::vector<int>(static_cast<std::size_t>(npd), on ? 2 : 1)) == 0;
}

// The catalogue neighbours of every property by area: the profile next below and next above.
bool vecinos(Discretizacion& d) {
  diseno::ParDiseno par;
  std::vector<std::string> gamad, cond, idperf;
  if (LECMDA("GAMAD", gamad, 8) != 0 || LECMDA("COND", cond, 12) != 0 || LECMDA("IDPERF", idperf, 12) != 0)
    return false;
  // Both searches start from the same areas in datsc. idperf passes through the two of them, so
  // what is stored afterwards is its state after the PSUP search.
  if (BUSPER(gamad, cond, d.npd, "PINF", "A", d.datsc.data(), paramsControl.SISUNI, "A", d.soldi.data(),
             paramsControl.SISUNI, idperf) != 0 ||
      BUSPER(gamad, cond, d.npd, "PSUP", "A", d.datsc.data(), paramsControl.SISUNI, "A", d.solds.data(),
             paramsControl.SISUNI, idperf) != 0)
    return false;
  diseno::ParDiseno otra;
  return ESCMDA("IDPERF", idperf, 12) == 0;
}

// A changed design and bounds: the optimisation variables follow, and the next mathematical
// programming step evaluates it and rebuilds the transformation and its bounds.
bool nuevoDiseno(const std::vector<double>& v, const std::vector<double>& dmin, const std::vector<double>& dmax) {
  if (!escribeVdis(v, dmin, dmax)) return false;
  // MTRSDX takes VDIS from the store, not from v, so the write above must come first. It returns
  // nothing; its failure is seen in EstadoProceso, tested at the end.
  MTRSDX("VDIS", "VOPT");
  banderasOptimizacion.IEVPEN = 1;
  banderasOptimizacion.IPREPA = 0;
  return EstadoProceso == 0;
}

void listado(const Discretizacion& d, int iter, double fact, double fdisc, const std::vector<double>& vdis) {
  const int u = IFSAL;
  auto w = [u](const std::string& l) { diseno::escribe(u, l); };
  w("");
  w(" Discretización: " + I(iter, 4));
  w(" " + std::string(21, '='));
  w(" Soluciones continuas y discretas");
  w(" " + std::string(32, '='));
  w("");
  w(" Función objetivo");
  w(" " + std::string(16, '-'));
  w("        v_cont.        v_act.       v_disc. % inc_f");
  w(" " + std::string(50, '-'));
  // A zero continuous objective would divide the percentages by zero, so 1 stands in. With fcont
  // 200 and fdisc 210 the line below gives 5.000.
  const double fc = d.fcont != 0.0 ? d.fcont : 1.0;
  w(" " + E(d.fcont, 14, 5) + E(fact, 14, 5) + E(fdisc, 14, 5) + F(100.0 * (fdisc - d.fcont) / fc, 8, 3));
  w("");
  w(" Propiedades");
  w(" " + std::string(11, '-'));
  w(" Numero minimo de propiedades a discretizar   " + I(d.npd, 4));
  w(" Numero de propiedades discretas              " + I(d.nvdisc, 4));
  w("");
  w(" kpd        v_cont.        v_act.       v_disc. % inc_p   % inc_f    estado no. nd.");
  w(" " + std::string(82, '-'));
  double suma = 0.0;
  for (int k = 1; k <= d.npd; ++k) {
    const std::size_t k0 = static_cast<std::size_t>(k - 1);
    const int iv = d.invp[k0];
    const double vc = iv >= 1 ? d.vcont[static_cast<std::size_t>(iv - 1)] : 0.0;
    const double vd = iv >= 1 ? vdis[static_cast<std::size_t>(iv - 1)] : 0.0;
    // The estimate as a percentage of the continuous objective: vinc 4 on an objective of 200
    // gives 2.000. Only fixed properties enter the total, a linear estimate to set against the
    // evaluated % inc_f at the top.
    const double incf = 100.0 * d.vinc[k0] / fc;
    if (d.indpd[k0] > 0) suma += incf;
    w(" " + I(k, 4) + E(vc, 14, 6) + E(d.datsc[k0], 14, 6) + E(vd, 14, 6) +
      F(vc != 0.0 ? 100.0 * (vd - vc) / vc : 0.0, 8, 3) + "  " + F(incf, 8, 3) + "  " +
      (d.indpd[k0] > 0 ? std::string("discreta") : std::string(8, ' ')) + I(d.indpd[k0], 4) + I(d.numdis[k0], 4));
  }
  w(" Incremento estimado de la función objetivo" + std::string(17, ' ') + F(suma, 8, 3));
  if (d.n > d.npd) {
    w("");
    w("");
    w(" Geometría");
    w(" " + std::string(9, '-'));
    w(" kvg        v_cont.        v_act.       v_disc. % inc_v");
    w(" " + std::string(54, '-'));
    // Relies on the properties taking design variables 1 to npd, the geometry following them.
    // Geometry is not rounded to sections, so its one current value fills both the v_act. and
    // v_disc. columns.
    for (int j = d.npd + 1; j <= d.n; ++j) {
      const double vc = d.vcont[static_cast<std::size_t>(j - 1)], vd = vdis[static_cast<std::size_t>(j - 1)];
      w(" " + I(j, 4) + E(vc, 14, 6) + E(vd, 14, 6) + E(vd, 14, 6) + F(vc != 0.0 ? 100.0 * (vd - vc) / vc : 0.0, 8, 3));
    }
  }
}

}  // namespace

// indpd needs an entry for each vinc, with 0 meaning unfixed; numbering goes on from cuenta, which
// returns as the new total. With vinc {3, 1, 2}, indpd {0, 1, 0} and cuenta 1, the third gets 2
// and the first gets 3: indpd {3, 1, 2}, cuenta 3.
void OrdenRedondeo(std::span<const double> vinc, std::span<int> indpd, int& cuenta) {
  // Repeatedly the unfixed property of the smallest estimated cost, the lower number on ties.
  for (;;) {
    int k = -1;
    for (std::size_t i = 0; i < vinc.size(); ++i)
      if (indpd[i] == 0 && (k < 0 || vinc[i] < vinc[static_cast<std::size_t>(k)])) k = static_cast<int>(i);
    if (k < 0) return;
    indpd[static_cast<std::size_t>(k)] = ++cuenta;
  }
}

// One iteration: find the neighbouring sections, fix the properties already on one, then either
// check the complete discrete design or round the rest up, and evaluate and list the result. hecho
// can already be 1 when a later step fails, so the caller must test EstadoProceso first.
void EVDISC(Discretizacion& d, int iter, int& hecho) {
  hecho = 0;
  auto falla = [] { ErrorIrrecuperable("EVDISC"); };
  std::vector<double> vdis, dmin, dmax, dfob;
  double fact = 0.0;
  {
    diseno::ParDiseno par;
    if (!par.ok() || LECMDD1("FOBJ", fact) != 0 || !optim::leeD("DFOB", dfob)) return falla();
  }
  if (!leeVdis(vdis, dmin, dmax)) return falla();
  // Property k, counted from 1, as a reference into vdis. The vector is captured by reference, so
  // V stays good after leeVdis refills it.
  auto V = [&](int k) -> double& { return vdis[static_cast<std::size_t>(d.invp[static_cast<std::size_t>(k - 1)] - 1)]; };
  for (int k = 1; k <= d.npd; ++k) d.datsc[static_cast<std::size_t>(k - 1)] = V(k);
  if (!vecinos(d)) return falla();
  // Only the first iteration resizes before rounding. The design is read again because the local
  // copies predate MREDIM; soldi, solds and datsc remain those of the areas before it.
  if (iter == 1) {
    MREDIM(0, 0, 1);
    if (EstadoProceso != 0) return;
    if (!leeVdis(vdis, dmin, dmax)) return falla();
  }
  int cuenta = 0;
  std::fill(d.indpd.begin(), d.indpd.end(), 0);
  for (int k = 1; k <= d.npd; ++k) {
    const std::size_t k0 = static_cast<std::size_t>(k - 1);
    const double v = V(k);
    // Strictly between its neighbours, with a relative margin of one in a million, a property
    // stays free. Between 10 and 12, an area of 11 is free, 10.000005 counts as the lower section
    // and becomes 10, and 11.99999 becomes 12.
    if (0.999999 * v > d.soldi[k0] && 1.000001 * v < d.solds[k0]) continue;
    ++cuenta;
    ++d.numdis[k0];
    d.indpd[k0] = cuenta;
    if (0.999999 * v <= d.soldi[k0]) V(k) = d.soldi[k0];
    else if (1.000001 * v > d.solds[k0]) V(k) = d.solds[k0];
    // The section becomes the lower bound, so the next optimisation cannot go below it.
    dmin[static_cast<std::size_t>(d.invp[k0] - 1)] = V(k);
  }
  // Every property sits on a section; with npd 0 this holds at once.
  if (cuenta == d.npd) {
    optim::evdYrst({" Obtenida una posible solucion discreta", " **************************************"});
    for (int k = 1; k <= d.npd; ++k) d.datsc[static_cast<std::size_t>(k - 1)] = V(k);
    d.nvdisc = cuenta;
    if (!nuevoDiseno(vdis, dmin, dmax)) return falla();
    // The catalogue marks are on for this evaluation only and off again before any resizing below.
    if (!catalogo(true)) return falla();
    M_FUNCS(0);
    if (EstadoProceso != 0) return;
    if (!catalogo(false)) return falla();
    int violada = 0, segunda = 0;
    double maxima = 0.0;
    MREVRE(violada, segunda, maxima);
    // segunda, not violada, keeps the resizing going, for five passes at most; hecho is set
    // whichever of the two ends the loop.
    for (int vez = 0; EstadoProceso == 0 && segunda && vez < kIteracionesDiscretizacion; ++vez) {
      optim::evdYrst({" * ATENCION * El diseño discreto viola restricciones"});
      MREDIM(0, 0, 1);
      if (EstadoProceso != 0) return;
      if (!leeVdis(vdis, dmin, dmax)) return falla();
      // The areas read back after MREDIM become the lower bounds in turn.
      for (int k = 1; k <= d.npd; ++k) dmin[static_cast<std::size_t>(d.invp[static_cast<std::size_t>(k - 1)] - 1)] = V(k);
      if (!escribeVdis(vdis, dmin, dmax)) return falla();
      MREVRE(violada, segunda, maxima);
    }
    if (EstadoProceso != 0) return;
    hecho = 1;
    // This time the catalogue marks stay on, so the closing MPEFDA evaluation runs with them.
    if (!nuevoDiseno(vdis, dmin, dmax) || !catalogo(true)) return falla();
  } else {
    for (int k = 1; k <= d.npd; ++k) {
      const std::size_t k0 = static_cast<std::size_t>(k - 1);
      // First-order cost of rounding up: area added times the objective's derivative. From 11 to
      // 12 with a derivative of 3.5 it is 3.5.
      d.vinc[k0] = (d.solds[k0] - d.datsc[k0]) * dfob[static_cast<std::size_t>(d.invp[k0] - 1)];
    }
    // The order is worked out on a copy because the loop below still needs the zeros of d.indpd to
    // know which properties to raise; OrdenRedondeo leaves none.
    std::vector<int> orden = d.indpd;
    OrdenRedondeo(d.vinc, orden, cuenta);
    for (int k = 1; k <= d.npd; ++k) {
      const std::size_t k0 = static_cast<std::size_t>(k - 1);
      if (d.indpd[k0] != 0) continue;
      const std::size_t iv = static_cast<std::size_t>(d.invp[k0] - 1);
      V(k) = dmin[iv] = d.solds[k0];
      // Without this an upper bound of 11.5 under a section of 12 would make MTRSVO pull both the
      // value and its lower bound back to 11.5, off the section.
      dmax[iv] = std::max(dmax[iv], d.solds[k0]);
      ++d.numdis[k0];
      d.indpd[k0] = orden[k0];
    }
    d.nvdisc = cuenta;
    if (!nuevoDiseno(vdis, dmin, dmax)) return falla();
  }
  // The orders must be placed before MPEFDA runs; the objective it leaves in FOBJ is read next as
  // fdisc.
  ORDPRO("MPEFDA", "FOBJ", "PO");
  if (EstadoProceso == 0) ORDPRO("MPEFDA", "BORR", "PO");
  if (EstadoProceso == 0) MPEFDA();
  if (EstadoProceso != 0) return;
  double fdisc = 0.0;
  {
    diseno::ParDiseno par;
    if (LECMDD1("FOBJ", fdisc) != 0) return ErrorIrrecuperable("EVDISC");
  }
  listado(d, iter, fact, fdisc, vdis);
}

// Any modo but 0 rounds the continuous optimum up at once; 0 iterates with EVDISC and optimises
// again after each pass that is not yet discrete.
void MVDISC(int modo) {
  Discretizacion d;
  std::vector<int> icpd;
  int nitsr0 = 0, nitsr1 = 0;
  bool srdisc = false;
  {
    diseno::ParDiseno par;
    int p = 0, n2 = 0, n3 = 0, w = 0;
    std::string t;
    if (!par.ok() || !optim::icpd(icpd) || !diseno::leeE("NPD", d.npd) || !optim::leeE("INVP", d.invp) ||
        TAMANO("INVP", p, n2, n3, t, w) != 0)
      return ErrorIrrecuperable("MVDISC");
    d.invp.resize(static_cast<std::size_t>(std::max(d.npd, 0)));  // the first column
    d.n = icpd[2];
    for (const char* a : kArreglosDisc)
      if (optim::existe(a) && BORRA(a) != 0) return ErrorIrrecuperable("MVDISC");
    if (CREA_0("FCONT", "D", 1, 1, 1, p) != 0 || CREA_0("VCONT", "D", std::max(d.n, 1), 1, 1, p) != 0 ||
        CREA_0("INDPD", "E", std::max(d.npd, 1), 1, 1, p) != 0 || CREA_0("NUMDIS", "E", std::max(d.npd, 1), 1, 1, p) != 0 ||
        CREA_0("DATSC", "D", std::max(d.npd, 1), 1, 1, p) != 0 || CREA_0("SOLDI", "D", std::max(d.npd, 1), 1, 1, p) != 0 ||
        CREA_0("SOLDS", "D", std::max(d.npd, 1), 1, 1, p) != 0 || CREA_0("VINC", "D", std::max(d.npd, 1), 1, 1, p) != 0 ||
        CREA_0("NVDISC", "E", 1, 1, 1, p) != 0)
      return ErrorIrrecuperable("MVDISC");
    diseno::leeE("NITSR0", nitsr0);
    diseno::leeE("NITSR1", nitsr1);
    diseno::leeL("SRDISC", srdisc);
  }
  const std::size_t np = static_cast<std::size_t>(std::max(d.npd, 0));
  d.indpd.assign(np, 0);
  d.numdis.assign(np, 0);
  d.datsc.assign(np, 0.0);
  d.soldi.assign(np, 0.0);
  d.solds.assign(np, 0.0);
  d.vinc.assign(np, 0.0);
  // Every way out deletes the run's arrays and, for the iterations, gives the stress-ratio
  // options back.
  struct Al {
    int modo, n0, n1;
    bool sr;
    ~Al() {
      // The status is cleared so that the clean-up does not start with the run's failure pending,
      // and is put back last so that the caller still sees it.
      const int e = EstadoProceso;
      EstadoProceso = 0;
      int iv = 0;
      double dv = 0.0;
      std::string cv;
      static_cast<void>(Inf_Pandeo(0, "C_IM", iv, dv, cv));  // a release, nothing looked up
      diseno::ParDiseno par;
      for (const char* a : kArreglosDisc)
        // A clean-up on the way out: the outcome of the run is decided already.
        if (optim::existe(a)) static_cast<void>(BORRA(a));
      // Only the iterations switch these options off, so only they restore them.
      if (modo == 0) {
        diseno::escE("NITSR0", n0);
        diseno::escE("NITSR1", n1);
        diseno::escL("SRDISC", sr);
      }
      EstadoProceso = e;
    }
  } al{modo, nitsr0, nitsr1, srdisc};
  // The guard above already exists here, so a failed continuous optimisation also deletes the
  // arrays.
  MPCONTI();
  if (EstadoProceso != 0) return;
  auto fin = [] {
    TituloVentanas("RFVD", "");
    if (EstadoProceso == 0) RepMF();
  };
  if (modo != 0) {
    diseno::escribe(IFEVD, " " + std::string(36, '*'));
    diseno::escribe(IFEVD, " Discretización de Perfiles (RoundUp)");
    diseno::escribe(IFEVD, " " + std::string(36, '*'));
    M_VDISC(1);
    // The rounded design evaluated, so that its weight and constraints are the ones listed.
    if (EstadoProceso == 0) M_FUNCS(0);
    if (EstadoProceso != 0) return;
    {
      // The property sets with their profiles are the analysis model's: listed a set a line.
      ParPropietarioMD modelo("Pemo", "90");
      int npg = 0, n2 = 0, n3 = 0, palabras = 0;
      std::string tipo;
      std::vector<std::string> nombres;
      if (!modelo.ok() || TAMANO("EPRE", npg, n2, n3, tipo, palabras) != 0 || LECMDA("EPRE", nombres, 8) != 0)
        return ErrorIrrecuperable("MVDISC");
      diseno::escribe(IFEVD, " Perfiles de las propiedades geométricas del diseño redondeado:");
      // EPRE holds npg families followed by npg profile names: with 3 sets, the first uses entries
      // 0 and 3. The second test stops the loop when the names are not there.
      for (int p = 0; p < npg && p + npg < static_cast<int>(nombres.size()); ++p) {
        // A set given by values has "-" for its family: the profile's name alone.
        const std::string familia(recortaAmbos(nombres[static_cast<std::size_t>(p)]));
        diseno::escribe(IFEVD, "   Propiedad " + std::to_string(p + 1) + ": " + (familia == "-" ? "" : familia + " ") +
                                   std::string(recorta(nombres[static_cast<std::size_t>(p + npg)])));
      }
    }
    return fin();
  }
  {
    diseno::ParDiseno par;
    if (!diseno::escE("NITSR0", 0) || !diseno::escE("NITSR1", 0) || !diseno::escL("SRDISC", false))
      return ErrorIrrecuperable("MVDISC");
  }
  int lineas = 0;
  CabeceraPagina(IFSAL, lineas, 0);
  for (int r = 1; r <= kIteracionesDiscretizacion; ++r) {
    const std::string estrellas(45, '*');
    diseno::escribe(IFSAL, " " + estrellas);
    diseno::escribe(IFSAL, " Discretización de perfiles, iter_d = " + std::to_string(r));
    diseno::escribe(IFSAL, " " + estrellas);
    TituloVentanas("DISC", "");
    if (EstadoProceso == 0) RepMF();
    if (EstadoProceso != 0) return;
    // The continuous optimum is kept before EVDISC first changes VDIS; the percentages of every
    // later listing refer to it.
    if (r == 1) {
      diseno::ParDiseno par;
      std::vector<double> v;
      if (LECMDD1("FOBJ", d.fcont) != 0 || !optim::leeD("VDIS", v)) return ErrorIrrecuperable("MPERFI");
      d.vcont = v;
      if (ESCMDD1("FCONT", d.fcont) != 0 || ESCMDD("VCONT", v) != 0) return ErrorIrrecuperable("MPERFI");
    }
    int hecho = 0;
    EVDISC(d, r, hecho);
    if (EstadoProceso != 0) return;
    if (hecho) return fin();
    // Optimises again from the rounded design, within the lower bounds EVDISC has raised.
    MPCONTI_PM();
    if (EstadoProceso != 0) return;
  }
  // Five iterations without a discrete design: a failure of its own, not an interruption.
  AVISOT("ATENCION_NoA", "Número máximo (5) de iteraciones de discretización.");
  // Set before the guard is destroyed, which saves this 1 and restores it after the clean-up.
  EstadoProceso = 1;
}

}  // namespace korvane
