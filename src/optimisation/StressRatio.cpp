// The stress-ratio method: the command (MP_StressRatio), its iterations (StressRatio) and the
// factors of every designed property set (MESCV, EESCV), which with all exponents 1 and one
// factor for the whole design are also the design scaling's.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "files/files.h"
#include "info/info.h"
#include "memory/memory.h"
#include "optdata/opciones.h"
#include "optdata/optdata.h"
#include "optimisation/interno.h"
#include "optimisation/optimisation.h"
#include "platform/rt/formato.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"
#include "solvers/solvers.h"

namespace korvane {

namespace {

std::string fmt(std::string_view f, double v) { return rt::formatea1(f, {v}); }
std::string ent(std::string_view f, long long v) { return rt::formatea1(f, {v}); }

// The property set of every element, asked once per loaded model: the factors of every
// iteration need it for every constrained element.
std::vector<int>& propiedadesDeElementos() {
  // Indexed directly by element number, so slot 0 is never used. A value of -1 means the element
  // has not been asked for yet.
  static std::vector<int> kpg;
  return kpg;
}

// Looks the element up in the cache and asks Inf_elems only the first time. Returns 0 for an
// element number below 1, which no property set matches, and -1 when the query fails. A failed
// query leaves the slot at -1, so a later call asks again.
int propiedadDe(int e) {
  std::vector<int>& kpg = propiedadesDeElementos();
  if (e < 1) return 0;
  if (static_cast<std::size_t>(e) >= kpg.size()) kpg.resize(static_cast<std::size_t>(e) + 1, -1);
  int& p = kpg[static_cast<std::size_t>(e)];
  if (p == -1) {
    int n[8] = {};
    double d[8] = {};
    std::string t;
    if (Inf_elems(e, "KPG", n, d, t) != 0) return -1;
    p = n[0];
  }
  return p;
}

}  // namespace

// The cache is keyed by element number alone, so it must be emptied whenever the model changes;
// otherwise the factors would use the property sets of the previous model. ReiniciaEjecucion calls
// this.
void ReiniciaStressRatio() { propiedadesDeElementos().clear(); }

// Takes the largest of the four ratios, each raised to its own exponent, and never less than cota.
// A ratio of 0 means that no constraint of that kind took part, and it is skipped because pow(0,
// 0) would give 1. With r.t = 1.2, x.t = 1, r.d = 1.21, x.d = 0.5 and the others 0, the candidates
// are 1.2 and 1.1, so the factor is 1.2.
double FactorStressRatio(const RazonesSR& r, const ExponentesSR& x, double cota) {
  double m = 0.0;
  if (r.t != 0.0) m = std::max(m, std::pow(r.t, x.t));
  if (r.e != 0.0) m = std::max(m, std::pow(r.e, x.e));
  if (r.d != 0.0) m = std::max(m, std::pow(r.d, x.d));
  if (r.eg != 0.0) m = std::max(m, std::pow(r.eg, x.eg));
  return std::max(m, cota);
}

// Turns the constraint values g into ratios where more than 1 means violated. Stress and
// slenderness are kept per property set in rt and re, while displacement and stability give one
// maximum each for the whole structure. irest is read by columns of nrest rows: the code comes
// from the first and the load state from the third. Ratios with no constraint behind them stay at
// 0, which FactorStressRatio relies on.
void RazonesDeRestricciones(std::span<const int> irest, std::span<const double> rest, int nrest,
                            std::span<const int> estados, std::span<const int> propiedad, std::span<double> rt,
                            std::span<double> re, double& dmax, double& smax) {
  std::fill(rt.begin(), rt.end(), 0.0);
  std::fill(re.begin(), re.end(), 0.0);
  dmax = smax = 0.0;
  const int nhc = static_cast<int>(estados.size());
  for (int k = 1; k <= nrest; ++k) {
    const int codigo = irest[static_cast<std::size_t>(k - 1)];
    const int l = irest[static_cast<std::size_t>(k - 1 + 2 * nrest)];
    // A constraint whose load state is out of range or not selected has no influence on the
    // factors.
    if (l < 1 || l > nhc || !estados[static_cast<std::size_t>(l - 1)]) continue;
    const double g = rest[static_cast<std::size_t>(k - 1)];
    const int p = propiedad[static_cast<std::size_t>(k - 1)];
    const bool enRango = p >= 1 && static_cast<std::size_t>(p) <= rt.size();
    if (optim::DeTension(codigo)) {
      // The constraint is g = 1 - stress/limit, as in dten_eb, so 1 - g gives back the ratio: g =
      // -0.2 becomes 1.2.
      if (enRango) rt[static_cast<std::size_t>(p - 1)] = std::max(rt[static_cast<std::size_t>(p - 1)], 1.0 - g);
    } else if (optim::DeEsbeltez(codigo)) {
      if (enRango)
        re[static_cast<std::size_t>(p - 1)] = std::max(re[static_cast<std::size_t>(p - 1)], (1.0 - g) * (1.0 - g));
    } else if (codigo == optim::kCodigoDesplazamiento) {
      dmax = std::max(dmax, 1.0 - g);
    } else if (codigo == optim::kCodigoEstabilidad) {
      // Here g = -0.2 gives 1 / 0.8 = 1.25, and g = 0 gives 1.
      smax = std::max(smax, 1.0 / (g + 1.0));
    }
  }
}

// Resizes VDIS once from the constraint values already in REST, so the design must have been
// evaluated before. In "srat" mode each property set gets its own factor; in any other mode they
// all get the largest ratio found, and cota is not used. The new design is also passed on to VOPT.
void MESCV(std::string_view modo, double cota) {
  const bool srat = rellena(modo, 4) == "srat";
  diseno::ParDiseno par;
  auto falla = [] { ErrorIrrecuperable("MESCV"); };
  int npg = 0, nhc = 0, ne = 0;
  double d = 0;
  std::string t;
  if (!par.ok() || inf_pc_a(0, "NPG", npg, d, t) != 0 || inf_pc_a(0, "NHC", nhc, d, t) != 0 ||
      inf_pc_a(0, "NE", ne, d, t) != 0)
    return falla();
  ExponentesSR x;
  bool srdisc = false;
  if (srat) {
    if (!diseno::leeD("EXPRT", x.t) || !diseno::leeD("EXPRE", x.e) || !diseno::leeD("EXPRD", x.d)) return falla();
    // The global-stability exponent is an option of the problem's own block only.
    if (!diseno::leeD("EXPR_EG", x.eg)) x.eg = 1.0;
    // The result is not checked: if the option cannot be read, srdisc stays false and the
    // variables are continuous.
    diseno::leeL("SRDISC", srdisc);
  }
  // The load states that take part: any of the four selections on.
  std::vector<int> estados(static_cast<std::size_t>(std::max(nhc, 0)), 0);
  for (const char* s : {"ESTC_RTP", "ESTC_RE", "ESTC_RD", "ESTC_REG"}) {
    std::vector<int> e;
    if (!optim::existe(s)) continue;
    if (!optim::leeE(s, e)) return falla();
    for (std::size_t l = 0; l < estados.size() && l < e.size(); ++l)
      if (e[l] == 1) estados[l] = 1;
  }
  optim::TablasRestricciones tablas;
  std::vector<double> rest, vdis, dmin, dmax;
  if (!tablas.lee() || !optim::leeD("REST", rest) || !optim::leeD("VDIS", vdis) || !optim::leeD("DMIN", dmin) ||
      !optim::leeD("DMAX", dmax))
    return falla();
  const int nrest = std::min<int>(tablas.nrest, static_cast<int>(rest.size()));
  std::vector<int> propiedad(static_cast<std::size_t>(std::max(nrest, 0)), 0);
  for (int k = 1; k <= nrest; ++k) {
    const int c = tablas.col(k, 1);
    // Only stress and slenderness constraints belong to an element. The others keep property 0,
    // which RazonesDeRestricciones treats as out of range.
    if (!optim::DeTension(c) && !optim::DeEsbeltez(c)) continue;
    const int p = propiedadDe(tablas.elemento(k));
    if (p < 0) return falla();
    propiedad[static_cast<std::size_t>(k - 1)] = p;
  }
  std::vector<double> rt(static_cast<std::size_t>(std::max(npg, 0))), re(rt.size()), m(rt.size(), 0.0),
      rc(rt.size(), -1.0), rd(rt.size(), -1.0);
  std::vector<int> variable(rt.size(), 0);
  double dm = 0.0, sm = 0.0;
  RazonesDeRestricciones(tablas.irest, rest, nrest, estados, propiedad, rt, re, dm, sm);
  // EESCV: the factors and the new design.
  double r = std::max(dm, sm);
  // The largest ratio of the whole design, used as the single factor outside "srat" mode.
  for (int p = 0; p < npg; ++p) r = std::max({r, rt[static_cast<std::size_t>(p)], re[static_cast<std::size_t>(p)]});
  // Kept because vdis is overwritten below, and rc and rd are measured against the design before
  // the resize.
  const std::vector<double> antes = vdis;
  std::vector<int> tomada(vdis.size() + 1, 0);
  for (int p = 1; p <= npg; ++p) {
    const std::size_t i0 = static_cast<std::size_t>(p - 1);
    int n[8] = {};
    double v[8] = {};
    if (Inf_elems(-p, "KDKG", n, v, t) != 0) return ErrorIrrecuperable("EESCV");
    const int kpd = n[0];
    if (kpd <= 0) continue;
    m[i0] = srat ? FactorStressRatio({rt[i0], re[i0], dm, sm}, x, cota) : r;
    int iv = 0;
    double dd = 0;
    if (INF_VARS(kpd, "VDPD", iv, dd, t) != 0) return;
    if (iv < 1 || static_cast<std::size_t>(iv) > vdis.size()) continue;
    // A variable shared by two property sets would be multiplied twice, the second time from an
    // already scaled value, so it stops the run. VDIS has not been written yet at this point.
    if (tomada[static_cast<std::size_t>(iv)]) {
      optim::errores({" **ERROR**", " La variable de diseño " + std::to_string(iv) + " afecta a varias propiedades.",
                      " La segunda afectada es kpd= " + std::to_string(kpd)});
      return ErrorIrrecuperable("EESCV");
    }
    tomada[static_cast<std::size_t>(iv)] = 1;
    variable[i0] = iv;
    double& y = vdis[static_cast<std::size_t>(iv - 1)];
    // The lower bound is applied last, so it wins over the upper one. With y = 10, a factor of 1.2
    // and DMAX = 11, the result is 11 and rc is 1.1, although the listing still shows 1.2 as
    // fac_m.
    y = std::max(std::min(m[i0] * y, dmax[static_cast<std::size_t>(iv - 1)]), dmin[static_cast<std::size_t>(iv - 1)]);
    rc[i0] = y / antes[static_cast<std::size_t>(iv - 1)];
  }
  if (ESCMDD("VDIS", vdis) != 0) return falla();
  const bool discreta = srat && srdisc;
  if (discreta) {
    // The mapping may replace the values by those of catalogue profiles, so VDIS is read again
    // before rd is computed. It relies on DISCP and PROPD having been set by catalogoSR(true) in
    // StressRatio.
    MAPROE();
    if (EstadoProceso != 0) return;
    if (!optim::leeD("VDIS", vdis)) return falla();
    MTRSDX("VDIS", "VOPT");
    if (EstadoProceso != 0) return;
    for (int p = 1; p <= npg; ++p) {
      const int iv = variable[static_cast<std::size_t>(p - 1)];
      if (iv > 0) rd[static_cast<std::size_t>(p - 1)] = vdis[static_cast<std::size_t>(iv - 1)] / antes[static_cast<std::size_t>(iv - 1)];
    }
  }
  // The listing of the factors.
  const int u = IFSAL;
  const std::string mo(rellena(modo, 4));
  diseno::escribe(u, " Factores de Escalado. Método: " + mo + (discreta ? " Variables discretas" : " Variables continuas"));
  diseno::escribe(u, std::string(" kpg   fac_t   fac_e   fac_d  fac_eg   fac_m  fac_rc") + (discreta ? "  fac_rd" : ""));
  diseno::escribe(u, " " + std::string(discreta ? 59 : 51, '='));
  // Prints 0 for a ratio that took no part, matching the terms FactorStressRatio skips.
  auto pot = [](double b, double e) { return b != 0.0 ? std::pow(b, e) : 0.0; };
  for (int p = 1; p <= npg; ++p) {
    const std::size_t i0 = static_cast<std::size_t>(p - 1);
    std::string l(1, ' ');
    l += ent("I3", p);
    if (variable[i0] > 0) {
      for (double v : {pot(rt[i0], x.t), pot(re[i0], x.e), pot(dm, x.d), pot(sm, x.eg), m[i0], rc[i0]})
        l += fmt("F8.3", v);
      if (discreta) l += fmt("F8.3", rd[i0]);
    } else {
      l += fmt("F9.5", rt[i0]);
      if (discreta) l += std::string(29, ' ') + fmt("F7.3", rd[i0]);
    }
    diseno::escribe(u, l);
  }
  if (!discreta) MTRSDX("VDIS", "VOPT");
}

namespace {

// The evaluation after a change of the design: the constraints and objective, their listing,
// the windows.
void evaluaYMuestra(std::string_view cabg) {
  // The functions are computed first; the IMPR and BORR orders then go to a second MPEFDA that
  // lists them. Any failure returns before the windows are touched.
  M_FUNCS(0);
  if (EstadoProceso != 0) return;
  ORDPRO("MPEFDA", "IMPR", "PO");
  if (EstadoProceso == 0) ORDPRO("MPEFDA", "BORR", "PO");
  if (EstadoProceso == 0) MPEFDA();
  if (EstadoProceso != 0) return;
  TituloVentanas(cabg, "");
  if (EstadoProceso != 0) return;
  if (enganchesMetodos.RedibujaModelo) enganchesMetodos.RedibujaModelo();
  TituloVentanas("", "IVF ");
  if (EstadoProceso == 0 && enganchesMetodos.RefrescoFunciones) enganchesMetodos.RefrescoFunciones();
}

// DISCP and PROPD(1 .. NPD) for the catalogue profiles of the iterations, and back.
bool catalogoSR(bool on) {
  diseno::ParDiseno par;
  int npd = 0;
  if (!par.ok() || !diseno::escL("DISCP", on) || !diseno::leeE("NPD", npd)) return false;
  return npd < 1 || ESCMDE("PROPD", std::vector<int>(static_cast<std::size_t>(npd), on ? 2 : 1)) == 0;
}

}  // namespace

// Alternates a resize (MESCV) with an evaluation, since each resize needs the constraints of the
// current design. Without antes the caller must supply an evaluated design. Without despues the
// last resize is not evaluated: with iteraciones = 3, evaluations follow resizes 1 and 2 only.
void StressRatio(int antes, int despues, int iteraciones, double cota) {
  int codigo = 0;
  MOSCILA(1, 2, codigo);
  if (EstadoProceso != 0) return;
  bool srdisc = false;
  {
    diseno::ParDiseno par;
    diseno::leeL("SRDISC", srdisc);
  }
  if (srdisc && !catalogoSR(true)) return ErrorIrrecuperable("StressRatio");
  const int guardado = NITOPT;
  // The counter and the continuous properties come back on every way out.
  struct Al {
    int n;
    bool disc;
    ~Al() {
      NITOPT = n;
      if (disc) {
        // The status is put back after the switches are restored, so the caller sees how the
        // iterations ended. Only a failure of the restoring itself replaces it.
        const int e = EstadoProceso;
        if (!catalogoSR(false)) ErrorIrrecuperable("StressRatio");
        else EstadoProceso = e;
      }
    }
  } al{guardado, srdisc};
  IteracionesStressRatio = 0;
  if (antes != 0) {
    evaluaYMuestra("SRAT");
    if (EstadoProceso != 0) return;
  }
  for (int it = 1; it <= iteraciones; ++it) {
    NITOPT = it;
    const int u = IFSAL;
    diseno::escribe(u, "");
    diseno::escribe(u, "");
    diseno::escribe(u, " Iteración Stress Ratio número " + ent("I4", it));
    diseno::escribe(u, " " + std::string(35, '='));
    MESCV("srat", cota);
    if (EstadoProceso != 0) return;
    // Counted once the resize succeeds, so it includes an iteration whose evaluation then fails.
    IteracionesStressRatio = it;
    if (it < iteraciones || despues != 0) {
      // No iteration resizes from a failed analysis.
      evaluaYMuestra("SRAT");
      if (EstadoProceso != 0) return;
    }
    MOSCILA(0, 0, codigo);
    if (EstadoProceso != 0) return;
    // MOSCILA can end the iterations early through these codes.
    if (codigo == 11 || codigo == 13 || codigo >= 21) break;
  }
  // With despues set, every resize has been evaluated by this point, so the flag is cleared only
  // in that case.
  if (despues != 0) banderasOptimizacion.IEVPEN = 0;
}

void MP_StressRatio() {
  int n = 0;
  {
    diseno::ParDiseno par;
    if (!par.ok() || !diseno::leeE("NITSR0", n)) return ErrorIrrecuperable("MP_StressRatio");
  }
  // A cota of 0 sets no floor: a property set with no ratio at all gets factor 0 and drops to its
  // DMIN.
  if (n > 0) StressRatio(1, 1, n, 0.0);
  // The message is shown whatever the iterations gave; a failure stays for the caller.
  std::string l = "Realizadas" + ent("I4", n);
  l += "  iteraciones de Stress Ratio";
  AVISO1("INFORMACION_NoA", l);
}

}  // namespace korvane
