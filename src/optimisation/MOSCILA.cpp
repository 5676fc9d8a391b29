// The oscillation control: the detection on the objective, the design variables and the states
// of the constraints (OSCILA, EOSCILA) and the decision to end or go on (MOSCILA).
#include <algorithm>
#include <string>
#include <vector>

#include "files/files.h"
#include "info/info.h"
#include "memory/memory.h"
#include "optdata/opciones.h"
#include "optimisation/interno.h"
#include "optimisation/optimisation.h"
#include "platform/rt/formato.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"
#include "programa/programa.h"

namespace korvane {

// Detects a design process that swings back and forth instead of settling, and turns that into a
// code telling the caller how to proceed. MOSCILA calls EOSCILA, which loads the stored histories,
// lets OSCILA compare them with the current design and writes them back; when something
// oscillates, MOSCILA weighs it against the constraint violation and either asks the user or
// decides alone. The histories live partly in this global and partly in the design arrays, so a
// call with init nonzero must come first in each run to reset the counters and set the limit.
HistoriaOscilacion historiaOscilacion;

namespace {

// Both tests are strict, so a step of exactly zero is no reversal and breaks a series of them.
bool cambiaDeSentido(double a, double b) { return (a > 0.0 && b < 0.0) || (a < 0.0 && b > 0.0); }

// The text in columns [desde, hasta] (from 1) of an 80-column line, right-aligned.
void ponEn(std::string& l, int desde, int hasta, const std::string& v) {
  // A text wider than the field loses its left end: the twelve characters of F12.4 for 12.5 put in
  // nine columns leave "  12.5000".
  const int w = hasta - desde + 1;
  std::string c = v.size() >= static_cast<std::size_t>(w) ? v.substr(v.size() - static_cast<std::size_t>(w))
                                                          : std::string(static_cast<std::size_t>(w) - v.size(), ' ') + v;
  // The line must reach column hasta before replace, which throws if its start lies beyond the end
  // of the string.
  if (l.size() < static_cast<std::size_t>(hasta)) l.resize(static_cast<std::size_t>(hasta), ' ');
  l.replace(static_cast<std::size_t>(desde - 1), static_cast<std::size_t>(w), c);
}

std::string i(long long v) { return std::to_string(v); }
std::string f4(double v) { return rt::formatea1("F12.4", {static_cast<double>(static_cast<float>(v))}); }

}  // namespace

void OSCILA(double fobj, std::span<const double> vdis, std::span<int> osvd, std::span<double> vdOld,
            std::span<const int> estados, std::span<int> osrd, std::span<double> rdOld, HistoriaOscilacion& h,
            int& ifo, int& ivar, int& ires) {
  ifo = ivar = ires = 0;
  const std::size_t nvd = vdis.size();
  // A reversal needs two earlier values of this run, a change of state one: the first checks of
  // a run never compare with another run's values.
  const bool dos = h.historias >= 2, una = h.historias >= 1;
  // Compares the last two steps. With 10, 12 and now 11, the differences are 1 and -2, so the
  // count rises; a check without a reversal puts it back to 0, so only consecutive reversals add
  // up.
  if (dos && cambiaDeSentido(h.f1 - fobj, h.f2 - h.f1)) ++h.cuentaF;
  else h.cuentaF = 0;
  // The older value is moved first; in the other order both histories would hold the current
  // objective.
  h.f2 = h.f1;
  h.f1 = fobj;
  for (std::size_t k = 0; k < nvd && k < osvd.size(); ++k) {
    const double v = vdis[k];
    double& v1 = vdOld[k];
    // The second column starts nvd places on, so vdOld must be packed with exactly vdis.size()
    // rows; EOSCILA builds cols for this.
    double& v2 = vdOld[k + nvd];
    if (dos && cambiaDeSentido(v1 - v, v2 - v1)) ++osvd[k];
    else osvd[k] = 0;
    v2 = v1;
    v1 = v;
  }
  for (std::size_t j = 0; j < estados.size() && j < osrd.size(); ++j) {
    const double s = estados[j];
    // States have no direction, so one earlier value is enough and any change counts.
    if (una && s != rdOld[j]) ++osrd[j];
    else osrd[j] = 0;
    rdOld[j] = s;
  }
  // Capped at 2 because no test looks further back.
  h.historias = std::min(h.historias + 1, 2);
  // The count must exceed the limit: with a limit of 2, three reversals in a row are needed, and
  // as the first can appear on the third check, the earliest report is on the fifth.
  if (h.cuentaF > h.limite) ifo = 1;
  // The result is a number from 1, with 0 for none; if several variables oscillate, the last one
  // is reported.
  for (std::size_t k = 0; k < nvd && k < osvd.size(); ++k)
    if (osvd[k] > h.limite) ivar = static_cast<int>(k) + 1;
  for (std::size_t j = 0; j < estados.size() && j < osrd.size(); ++j)
    if (osrd[j] > h.limite) ires = static_cast<int>(j) + 1;
}

void EOSCILA(int& ifo, int& ivar, int& ires, int init, int defmax) {
  ifo = ivar = ires = 0;
  diseno::ParDiseno par;
  std::string coos;
  int maxos = -1;
  if (!par.ok() || !diseno::leeA("COOS", coos) || !diseno::leeE("MAXOS", maxos)) return ErrorIrrecuperable("EOSCILA");
  // With the control switched off the three results stay 0, which MOSCILA takes as no oscillation.
  if (coos.compare(0, 2, "SI") != 0) return;
  HistoriaOscilacion& h = historiaOscilacion;
  std::vector<int> osvd, osrd;
  if (!optim::leeE("OSVD", osvd) || !optim::leeE("OSRD", osrd)) return ErrorIrrecuperable("EOSCILA");
  if (init != 0) {
    // Every run starts its histories and its continuations afresh.
    h.cuentaF = 0;
    // Zero histories also retire the old f1, f2, VD_OLD and RD_OLD values, which can therefore
    // stay uncleared: OSCILA does not compare with them until they are rewritten.
    h.historias = 0;
    h.continuaciones = 0;
    // A negative MAXOS hands the choice of the limit to the caller's default.
    h.limite = maxos < 0 ? defmax : maxos;
    std::fill(osvd.begin(), osvd.end(), 0);
    std::fill(osrd.begin(), osrd.end(), 0);
    if (ESCMDE("OSVD", osvd) != 0 || ESCMDE("OSRD", osrd) != 0) ErrorIrrecuperable("OSCILA");
    return;
  }
  int nvd = 0, nrd = 0;
  double d = 0.0, fobj = 0.0;
  std::string t;
  if (INF_VARS(0, "NVD", nvd, d, t) != 0) return;
  if (inf_rests(0, 0, "NRD", nrd, d, t) != 0) return ErrorIrrecuperable("EOSCILA");
  std::vector<double> vdis(static_cast<std::size_t>(std::max(nvd, 0))), vdOld, rdOld;
  for (int k = 1, n = 0; k <= nvd; ++k)
    if (INF_VARS(k, "VDIS", n, vdis[static_cast<std::size_t>(k - 1)], t) != 0) return;
  std::vector<int> estados(static_cast<std::size_t>(std::max(nrd, 0)));
  for (int j = 1; j <= nrd; ++j) {
    double r = 0.0;
    if (inf_rests(j, 0, "ESTA", estados[static_cast<std::size_t>(j - 1)], r, t) != 0) return ErrorIrrecuperable("EOSCILA");
  }
  if (LECMDD1("FOBJ", fobj) != 0 || !optim::leeD("VD_OLD", vdOld) || !optim::leeD("RD_OLD", rdOld))
    return ErrorIrrecuperable("OSCILA");
  // Trimmed to what the stored histories can hold, so the copies below stay within vdOld and
  // rdOld.
  vdis.resize(std::min(vdis.size(), vdOld.size() / 2));
  estados.resize(std::min(estados.size(), rdOld.size()));
  // VD_OLD is (variables x 2): column 1 the previous check, column 2 the one before.
  const std::size_t n1 = vdOld.size() / 2;
  std::vector<double> cols(2 * vdis.size());
  for (std::size_t k = 0; k < vdis.size(); ++k) cols[k] = vdOld[k], cols[k + vdis.size()] = vdOld[k + n1];
  OSCILA(fobj, vdis, osvd, cols, estados, osrd, rdOld, h, ifo, ivar, ires);
  for (std::size_t k = 0; k < vdis.size(); ++k) vdOld[k] = cols[k], vdOld[k + n1] = cols[k + vdis.size()];
  if (ESCMDE("OSVD", osvd) != 0 || ESCMDE("OSRD", osrd) != 0 || ESCMDD("VD_OLD", vdOld) != 0 ||
      ESCMDD("RD_OLD", rdOld) != 0)
    ErrorIrrecuperable("OSCILA");
}

void MOSCILA(int init, int defmax, int& codigo) {
  codigo = 0;
  int ifo = 0, ivar = 0, ires = 0;
  EOSCILA(ifo, ivar, ires, init, defmax);
  if (EstadoProceso != 0 || init != 0 || (ifo == 0 && ivar == 0 && ires == 0)) return;
  int violada = 0, segunda = 0;
  double v = 0.0;
  MREVRE(violada, segunda, v);
  if (EstadoProceso != 0) return;
  diseno::escribe(IFEVD, " oscilacion. maxvrd=" + rt::formatea1("G15.7", {v}));
  std::string mcoos;
  int maxos = -1;
  {
    diseno::ParDiseno par;
    if (!par.ok() || !diseno::leeA("MCOOS", mcoos) || !diseno::leeE("MAXOS", maxos)) return ErrorIrrecuperable("MOSCILA");
  }
  std::vector<std::string> l(3);
  if (mcoos == "intE" || mcoos == "INTE") {
    // One cause is shown even if several oscillate: constraints first, then variables, then the
    // objective.
    if (ires) {
      l[0] = "Oscilaciones en restricciones (";
      ponEn(l[0], 32, 39, i(ires));
      l[0] += ")";
    } else if (ivar) {
      l[0] = "Oscilaciones en variable (";
      ponEn(l[0], 27, 31, i(ivar));
      l[0] += ")";
    } else {
      l[0] = "Oscilaciones en Funcion Objetivo";
    }
    if (!violada) {
      l[1] = "Diseno SI valido.";
      codigo = 1;
    } else {
      l[1] = "Diseno NO valido. (Maxv=";
      ponEn(l[1], 25, 33, f4(v));
      l[1] += ")";
      codigo = 2;
    }
    l[2] = "Fin de proceso Si/No?";
    int si = 0;
    PreguntaSiNo(l, 40, 3, si);
    // The interactive codes are 1 for a valid design and 2 for an invalid one; a yes to ending
    // makes them 21 or 22.
    if (si) codigo += 20;
    return;
  }
  if (mcoos != "AUTO") {
    optim::errores({" ** ERROR **", "    Modo de control de oscilaciones *" + mcoos + "* no valido"});
    return ErrorIrrecuperable("MOSCILA");
  }
  if (ires) {
    l[0] = "Oscilaciones en rest. (";
    ponEn(l[0], 24, 29, i(ires));
    l[0] += ")";
  } else if (ivar) {
    l[0] = "Oscilaciones en variable (";
    ponEn(l[0], 27, 29, i(ivar));
    l[0] += ")";
  } else {
    l[0] = "Oscilaciones en Func. Objetivo";
  }
  HistoriaOscilacion& h = historiaOscilacion;
  if (!violada) {
    l[1] = "Diseno SI valido.";
    l[2] = std::string(9, ' ') + "Fin del proceso";
    codigo = 11;
  } else {
    l[1] = "Diseno NO valido. (Maxv=";
    ponEn(l[1], 25, 34, f4(v));
    l[1] += ")";
    const int limite = maxos < 0 ? defmax : maxos;
    // An invalid design may go on a limited number of times per run: with a limit of 2, the first
    // two calls that reach this point give 12 and the third gives 13. The test comes before the
    // increment, so a limit of 0 ends at once.
    codigo = h.continuaciones < limite ? 12 : 13;
    ++h.continuaciones;
    l[2] = std::string(9, ' ') + (codigo == 12 ? "Sigue el proceso" : "Fin del proceso");
  }
  AVISOSF("ATENCION_NoA", l, 35, 3);
}

}  // namespace korvane
