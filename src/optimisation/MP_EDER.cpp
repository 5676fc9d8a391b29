// The derivative driver of the solvers: the choice of the kinds of the objective and of the
// constraints (MP_EDER), the finite differences of the three orders on exact evaluations
// (DPDFF, DPDFC, DPDFX) with the listing of the displacement derivatives (DDESPS), the analytic
// part of the mixed kinds (DPANA) and the transfer of the derivatives back to the design
// variables (MTRSDER, ETRSDER).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "files/files.h"
#include "info/info.h"
#include "info/resultados.h"
#include "memory/memory.h"
#include "optdata/opciones.h"
#include "optimisation/interno.h"
#include "optimisation/optimisation.h"
#include "platform/rt/estado_salida.h"
#include "platform/rt/formato.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"
#include "problems/problems.h"

namespace korvane {

namespace {

// The finite-difference family of a kind word; nullopt-like -1 when it has none.
int familia(const std::string& w) {
  if (w == "DFX " || w == "ANAX") return static_cast<int>(Diferencias::Cuarto);
  if (w == "DFC " || w == "ANAC") return static_cast<int>(Diferencias::Centrada);
  if (w == "DFF " || w == "ANAF") return static_cast<int>(Diferencias::Adelante);
  return -1;
}
bool analiticaPrimero(const std::string& w) { return w == "ANAF" || w == "ANAC" || w == "ANAX"; }

// The finite-difference derivatives of one call of the driver: how many were computed and how
// many of them came out exactly zero, over the objective's and the constraints' drivers.
struct CuentaDerivadas {
  int calculadas = 0, nulas = 0;
  double epsd = 0.0;
};
CuentaDerivadas cuenta;

double pasoRelativo(Diferencias d, double epsd) {
  if (epsd > 0.0) return epsd;
  return d == Diferencias::Adelante ? 1e-7 : d == Diferencias::Centrada ? 1e-4 : 1e-5;
}

// One evaluation of the objective or of the constraints of the set S at the design in VOPT.
bool evalua(const char* orden, Diferencias d) {
  ORDPRO("MPEFDA", orden, "PO");
  if (EstadoProceso == 0 && d == Diferencias::Adelante) ORDPRO("MPEFDA", "BORR", "PO");
  if (EstadoProceso != 0) return false;
  MPEFDA();
  const int e = EstadoProceso;
  if (d != Diferencias::Adelante) {
    EstadoProceso = 0;
    ORDPRO("MPEFDA", orden, "AO");
    if (e != 0) EstadoProceso = e;
  }
  return EstadoProceso == 0;
}

// The nodal displacements of load state 1, read through the displacement service while the
// driver runs (opened on the first read, closed with the reader).
class Desplazamientos {
 public:
  ~Desplazamientos() {
    if (!abierto_) return;
    const int e = EstadoProceso;
    int n[8] = {};
    double v[kGdl] = {};
    static_cast<void>(inf_desp(0, 0, "C_IM", n, v));  // a release: the state is the run's
    EstadoProceso = e;
  }
  // The numbers of the model's nodes, in increasing order.
  const std::vector<int>& numeros() const { return numeros_; }
  bool abre() {
    int entero = 0;
    double doble = 0.0;
    std::string texto;
    if (inf_pc_a(0, "NU  ", entero, doble, texto) != 0) return false;
    numeros_.clear();
    {
      // Node numbers may leave gaps: those with a row in the analysis model.
      ParPropietarioMD analisis("Pemo", "90");
      std::vector<int> nudi;
      int n1 = 0, n2 = 0, n3 = 0, w = 0, e = 0;
      std::string tipo;
      if (analisis.ok() && EXISTE("NUDI", e) == 0 && e && TAMANO("NUDI", n1, n2, n3, tipo, w) == 0) {
        nudi.resize(static_cast<std::size_t>(n1) * std::max(n2, 1) * std::max(n3, 1));
        if (LECMDE("NUDI", nudi) != 0) return false;
      }
      for (std::size_t k = 0; k < nudi.size(); ++k)
        if (nudi[k] >= 1) numeros_.push_back(static_cast<int>(k) + 1);
    }
    if (numeros_.empty())
      for (int k = 1; k <= entero; ++k) numeros_.push_back(k);
    int n[8] = {};
    double v[kGdl] = {};
    if (inf_desp(0, 0, "A_IM", n, v) != 0) return false;
    abierto_ = true;
    return true;
  }
  // The six values of the i-th node of numeros() at i * 6.
  bool lee(std::vector<double>& u) const {
    u.assign(numeros_.size() * kGdl, 0.0);
    for (std::size_t i = 0; i < numeros_.size(); ++i) {
      int n[8] = {};
      if (inf_desp(numeros_[i], 1, "DESN", n, &u[i * kGdl]) != 0) return false;
    }
    return true;
  }
  static constexpr int kGdl = 6;

 private:
  std::vector<int> numeros_;
  bool abierto_ = false;
};

}  // namespace

void DDESPS(int n, std::span<const int> nudos, std::span<const double> derivadas) {
  const int nu = static_cast<int>(nudos.size());
  constexpr int g = Desplazamientos::kGdl;
  auto e = [](const std::string& l) { diseno::escribe(IFSAL, l); };
  auto i5 = [](long long v) { return rt::formatea1("I5", {v}); };
  e("");
  e("");
  e(" Derivadas de los desplazamientos");
  e(std::string(1, ' ').append(32, '='));
  for (int v = 1; v <= n; ++v) {
    e(std::string(" Estado de carga ").append(i5(1)).append(" Variable ").append(i5(v)));
    e(std::string(1, ' ').append(37, '-'));
    for (int k = 1; k <= nu; ++k) {
      std::string l = std::string(1, ' ').append(i5(nudos[static_cast<std::size_t>(k - 1)]));
      for (int q = 0; q < g; ++q) {
        const std::size_t i = (static_cast<std::size_t>(v - 1) * nu + (k - 1)) * g + q;
        l += rt::formatea1("E18.10", {i < derivadas.size() ? derivadas[i] : 0.0});
      }
      e(l);
    }
  }
}

PasosDiferencias PasosDeDiferencias(Diferencias d, double epsd, double x, double xl, double xu, double minimo) {
  PasosDiferencias p;
  const double h = std::max(pasoRelativo(d, epsd) * std::max(1.0, std::fabs(x)), minimo);
  p.h = h;
  if (xu - xl <= 0.0) {
    p.omitida = true;
    return p;
  }
  if (d == Diferencias::Adelante) {
    const double r = xu - x;
    // At the upper bound the step goes backwards: no design outside its bounds is evaluated.
    if (r <= 0.0) p.h = -h;
    else if (h > r) p.h = r;
  } else if (d == Diferencias::Centrada) {
    p.hu = std::max(0.0, std::min(h, xu - x));
    p.hl = std::max(0.0, std::min(h, x - xl));
    if (p.hu + p.hl <= 0.0) p.omitida = true;
  }
  return p;
}

std::vector<double> PasosMinimosForma() {
  diseno::ParDiseno par;
  std::vector<int> icon, icpd, ivdis;
  std::vector<double> mtrs, pg, pf;
  if (!par.ok() || paramsControl.TIPP_OPT.compare(0, 3, "DOF") != 0 || !optim::icon(icon) || !optim::icpd(icpd) ||
      !optim::existe("COOR_PG") || !optim::leeD("COOR_PG", pg) || !optim::leeE("I_VDIS", ivdis) ||
      !optim::leeD("MTRS", mtrs))
    return {};
  if (optim::existe("COOR_PF") && !optim::leeD("COOR_PF", pf)) return {};
  const int n = icon[2], nvdis = icpd[2];
  if (n < 1 || nvdis < 1 || static_cast<int>(ivdis.size()) < nvdis || static_cast<int>(mtrs.size()) < nvdis * n)
    return {};
  double extension = 0.0;
  for (double v : pg) extension = std::max(extension, std::fabs(v));
  for (double v : pf) extension = std::max(extension, std::fabs(v));
  const double minimo = std::sqrt(static_cast<double>(std::numeric_limits<float>::epsilon())) * extension;
  std::vector<double> m(static_cast<std::size_t>(n), 0.0);
  for (int j = 1; j <= n; ++j) {
    double factor = 0.0;
    for (int k = 1; k <= nvdis; ++k)
      if (ivdis[static_cast<std::size_t>(k - 1)] == 2)
        factor = std::max(factor, std::fabs(mtrs[static_cast<std::size_t>((k - 1) + nvdis * (j - 1))]));
    if (factor > 0.0) m[static_cast<std::size_t>(j - 1)] = minimo / factor;
  }
  return m;
}

void DPDIF(Diferencias d, int objetivo, int restricciones, bool reacciones, bool desplazamientos) {
  const char* nombre = d == Diferencias::Adelante ? "DPDFF " : d == Diferencias::Centrada ? "DPDFC " : "DPDFX ";
  diseno::ParDiseno par;
  auto falla = [nombre] { ErrorIrrecuperable(nombre); };
  std::vector<int> icon, icpd, idfo, idres, indv, indr, ires;
  std::vector<double> vopt, xlv, xuv, df, dg, g0;
  double epsd = 0.0, f0 = 0.0;
  if (!par.ok() || !optim::icon(icon) || !optim::icpd(icpd) || !optim::leeE("IDFO", idfo) ||
      !optim::leeE("INDV", indv) || !optim::leeD("VOPT", vopt) || !optim::leeD("XLV", xlv) ||
      !optim::leeD("XUV", xuv) || !optim::leeD("DF", df) || !optim::leeD("DG", dg) || !optim::leeD("G", g0) ||
      LECMDD1("F", f0) != 0 || !diseno::leeD("EPSD", epsd) || !optim::leeE("IRES", ires))
    return falla();
  const int m = icon[0], n = icon[2];
  const int mm = std::max(optim::filas("DG"), 1);
  std::vector<std::int32_t> acti(static_cast<std::size_t>(std::max(m, 0)), 0);
  if (m > 0) {
    int pa = 0;
    if (!optim::leeE("INDR", indr) || !optim::leeE("IDRES", idres) || BUSCA("ACTI", pa) != 0) return falla();
    for (int i = 0; i < m; ++i) acti[static_cast<std::size_t>(i)] = logicoMD(pa + i);
  }
  const int filasR = std::max(optim::filas("IDRES"), 1);
  const bool hayRest = m > 0 && restricciones;
  // The displacement derivatives are taken at the constraint evaluations of the forward and
  // central drivers: u(x) of the design once, then each variable's points.
  const bool conDesp = desplazamientos && hayRest && d != Diferencias::Cuarto;
  Desplazamientos desp;
  std::vector<double> u0, uMas, uMenos, du;
  auto fallaD = [] { ErrorIrrecuperable("DDESPS"); };
  if (conDesp) {
    if (!desp.abre() || (d == Diferencias::Adelante && !desp.lee(u0))) return fallaD();
    du.assign(static_cast<std::size_t>(std::max(n, 0)) * desp.numeros().size() * Desplazamientos::kGdl, 0.0);
  }
  // The design as it was, given back on every way out.
  struct Al {
    std::vector<double> vopt, g0;
    double f0;
    ~Al() {
      const int e = EstadoProceso;
      diseno::ParDiseno p;
      int r = ESCMDD("VOPT", vopt);
      r |= ESCMDD1("F", f0);
      r |= ESCMDD("G", g0);
      EstadoProceso = e;
      // A design that could not be given back is none to go on with.
      if (r != 0) ErrorIrrecuperable("DPDIF");
    }
  } al{vopt, g0, f0};
  auto fija = [&](int j, double t) {
    vopt[static_cast<std::size_t>(j - 1)] = t;
    return ESCMDD("VOPT", vopt) == 0;
  };
  // The objective at a point; false on a failed evaluation.
  auto objetivoEn = [&](double& f) {
    if (ESCMDE1("IFOB", 1) != 0) return falla(), false;
    if (!evalua("FOBJ", d)) return false;
    if (ESCMDE1("IFOB", 0) != 0 || LECMDD1("F", f) != 0) return falla(), false;
    return true;
  };
  // The constraints of S at a point.
  auto restriccionesEn = [&](const std::vector<int>& S, std::vector<double>& g) {
    for (int i : S) ires[static_cast<std::size_t>(indr[static_cast<std::size_t>(i - 1)] - 1)] = 1;
    if (ESCMDE("IRES", ires) != 0) return falla(), false;
    const bool ok = evalua("REST", d);
    for (int i : S) ires[static_cast<std::size_t>(indr[static_cast<std::size_t>(i - 1)] - 1)] = 0;
    {
      const int e = EstadoProceso;
      diseno::ParDiseno p;
      if (ESCMDE("IRES", ires) != 0) return falla(), false;
      EstadoProceso = e;
    }
    return ok && optim::leeD("G", g);
  };
  const std::vector<double> minimos = PasosMinimosForma();
  bool pasoDeForma = false;
  for (int j = 1; j <= n; ++j) {
    const double x = vopt[static_cast<std::size_t>(j - 1)];
    const int k = indv[static_cast<std::size_t>(j - 1)];
    const double minimo = static_cast<std::size_t>(j) <= minimos.size() ? minimos[static_cast<std::size_t>(j - 1)] : 0.0;
    const PasosDiferencias p =
        PasosDeDiferencias(d, epsd, x, xlv[static_cast<std::size_t>(j - 1)], xuv[static_cast<std::size_t>(j - 1)], minimo);
    if (minimo > pasoRelativo(d, epsd) * std::max(1.0, std::fabs(x))) pasoDeForma = true;
    const bool obj = objetivo && k >= 1 && idfo[static_cast<std::size_t>(k - 1)] > 0;
    std::vector<int> S;
    if (hayRest)
      for (int i = 1; i <= m; ++i)
        if (acti[static_cast<std::size_t>(i - 1)] && k >= 1 &&
            idres[static_cast<std::size_t>((i - 1) + filasR * (k - 1))] > 0)
          S.push_back(i);
    auto DG = [&](int i) -> double& { return dg[static_cast<std::size_t>((i - 1) + mm * (j - 1))]; };
    if (p.omitida) {
      // A variable whose bounds meet cannot move: its derivatives are zero.
      if (obj) df[static_cast<std::size_t>(j - 1)] = 0.0;
      for (int i : S) DG(i) = 0.0;
      if (reacciones && d == Diferencias::Centrada) {
        // So do the actions on the foundations (the two records of one analysis, factor 0).
        for (int q = 1; q <= 2 && EstadoProceso == 0; ++q) DREACS(q, 0.0, j, n);
        if (EstadoProceso != 0) return;
      }
      continue;
    }
    std::vector<double> puntos, pesos;
    double divisor = 1.0;
    if (d == Diferencias::Adelante) {
      puntos = {x + p.h};
      pesos = {1.0};
      divisor = p.h;
    } else if (d == Diferencias::Centrada) {
      puntos = {x + p.hu, x - p.hl};
      pesos = {1.0, -1.0};
      divisor = p.hu + p.hl;
    } else {
      puntos = {x + 2 * p.h, x + p.h, x - p.h, x - 2 * p.h};
      pesos = {-1.0, 8.0, -8.0, 1.0};
      divisor = 12.0 * p.h;
    }
    double sumaF = d == Diferencias::Adelante ? -f0 : 0.0;
    std::vector<double> sumaG(static_cast<std::size_t>(std::max(m, 0)), 0.0), g;
    if (d == Diferencias::Adelante)
      for (int i : S) sumaG[static_cast<std::size_t>(i - 1)] = -g0[static_cast<std::size_t>(i - 1)];
    for (std::size_t q = 0; q < puntos.size(); ++q) {
      if (!fija(j, puntos[q])) return falla();
      if (obj) {
        double f = 0.0;
        if (!objetivoEn(f)) return;
        sumaF += pesos[q] * f;
      }
      if (hayRest) {
        if (!restriccionesEn(S, g)) return;
        for (int i : S) sumaG[static_cast<std::size_t>(i - 1)] += pesos[q] * g[static_cast<std::size_t>(i - 1)];
        if (conDesp && !desp.lee(q == 0 ? uMas : uMenos)) return fallaD();
      }
      if (reacciones && d == Diferencias::Centrada) {
        // The actions follow the analysis of this point, which the constraints may not have asked.
        if ((!hayRest || S.empty()) && !restriccionesEn(S, g)) return;
        DREACS(static_cast<int>(q) + 1, 1.0 / divisor, j, n);
        if (EstadoProceso != 0) return;
      }
    }
    if (!fija(j, x)) return falla();
    if (obj) df[static_cast<std::size_t>(j - 1)] = sumaF / divisor;
    for (int i : S) DG(i) = sumaG[static_cast<std::size_t>(i - 1)] / divisor;
    cuenta.epsd = epsd;
    cuenta.calculadas += (obj ? 1 : 0) + static_cast<int>(S.size());
    if (obj && sumaF == 0.0) ++cuenta.nulas;
    for (int i : S)
      if (sumaG[static_cast<std::size_t>(i - 1)] == 0.0) ++cuenta.nulas;
    if (conDesp) {
      const std::vector<double>& menos = d == Diferencias::Adelante ? u0 : uMenos;
      const std::size_t base = static_cast<std::size_t>(j - 1) * uMas.size();
      for (std::size_t q = 0; q < uMas.size(); ++q) du[base + q] = (uMas[q] - menos[q]) / divisor;
    }
  }
  if (ESCMDD("DF", df) != 0 || ESCMDD("DG", dg) != 0) return falla();
  if (conDesp) DDESPS(n, desp.numeros(), du);
  // Once a command: the user who gave EPSD learns that the shape variables took another step.
  if (pasoDeForma && PrimeraVezEnOrden("paso de forma")) {
    const double m = *std::max_element(minimos.begin(), minimos.end());
    diseno::escribe(IFEVD, "");
    diseno::escribe(IFEVD, " Variables de forma: paso de diferencias finitas de al menos " + rt::formatea1("E12.5", {m}));
    diseno::escribe(IFEVD, "   (la malla de cada diseño se genera en precisión simple y no resuelve un paso menor)");
  }
}

void DPANA(int objetivo, int restricciones) {
  diseno::ParDiseno par;
  auto corre = [](const char* orden, const char* marcas) {
    ORDPRO("MPEFDA", orden, "PO");
    if (EstadoProceso != 0) return;
    MPEFDA();
    const int e = EstadoProceso;
    EstadoProceso = 0;
    ORDPRO("MPEFDA", orden, "AO");
    if (e != 0) EstadoProceso = e;
    if (EstadoProceso != 0) return;
    std::vector<int> v;
    if (!optim::leeE(marcas, v)) return ErrorIrrecuperable("DPANA ");
    for (int& x : v)
      if (x == -1) x = 0;
    if (ESCMDE(marcas, v) != 0) ErrorIrrecuperable("DPANA ");
  };
  if (!par.ok()) return ErrorIrrecuperable("DPANA ");
  if (objetivo) corre("DFOB", "IDFO");
  if (EstadoProceso == 0 && restricciones) corre("DRES", "IDRES");
}

void ETRSDER(int nvdis, double* dfob, double* dres, int ldres, const double* mtrs, int ldmtrs, int n, int m,
             const double* df, const double* dg, int lddg, const int* indr, double scfo, const double* scre) {
  for (int k = 1; k <= nvdis; ++k) {
    double s = 0.0;
    for (int l = 1; l <= n; ++l) {
      const double t = mtrs[(k - 1) + ldmtrs * (l - 1)];
      if (t != 0.0) s += df[l - 1] / t;
    }
    dfob[k - 1] = scfo * s;
  }
  for (int i = 1; i <= m; ++i) {
    const double sc = scre ? scre[indr[i - 1] - 1] : 1.0;
    // An unscaled constraint has no factor (0 is kept for it).
    const double f = sc != 0.0 ? sc : 1.0;
    for (int k = 1; k <= nvdis; ++k) {
      double s = 0.0;
      for (int l = 1; l <= n; ++l) {
        const double t = mtrs[(k - 1) + ldmtrs * (l - 1)];
        if (t != 0.0) s += dg[(i - 1) + lddg * (l - 1)] / t;
      }
      dres[(i - 1) + ldres * (k - 1)] = f * s;
    }
  }
}

void MTRSDER() {
  diseno::ParDiseno par;
  auto falla = [] { ErrorIrrecuperable("MTRSDER"); };
  std::vector<int> icon, icpd, indr;
  std::vector<double> mtrs, dfob, dres, df, dg, scre;
  double scfo = 1.0;
  if (!par.ok() || !optim::icon(icon) || !optim::icpd(icpd) || !optim::leeD("MTRS", mtrs) ||
      !optim::leeD("DFOB", dfob) || !optim::leeD("DF", df) || !optim::leeD("DG", dg) || LECMDD1("SCFO", scfo) != 0)
    return falla();
  const int m = icon[0], n = icon[2], nvdis = std::min<int>(icpd[2], static_cast<int>(dfob.size()));
  if (m > 0 && (!optim::leeD("DRES", dres) || !optim::leeE("INDR", indr) || !optim::leeD("SCRE", scre))) return falla();
  const int ldres = std::max(optim::filas("DRES"), 1);
  if (m > 0 && (ldres < m || static_cast<int>(indr.size()) < m)) return falla();
  ETRSDER(nvdis, dfob.data(), m > 0 ? dres.data() : nullptr, ldres, mtrs.data(), std::max(optim::filas("MTRS"), 1), n,
          m, df.data(), dg.data(), std::max(optim::filas("DG"), 1), indr.data(), scfo, m > 0 ? scre.data() : nullptr);
  if (ESCMDD("DFOB", dfob) != 0 || (m > 0 && ESCMDD("DRES", dres) != 0)) falla();
}

namespace {

std::string textoEpsd(double v) {
  char t[32];
  std::snprintf(t, sizeof t, "%.3G", v);
  return t;
}

// Finite differences that came out zero for every variable, the objective's and every
// constraint's: the steps did not change the evaluated design at all (a step lost in the
// precision of the model's coordinates, a variable that reaches nothing). A solver would take
// that design for an optimum; the run stops saying it has not reached one.
void derivadasNulas() {
  if (cuenta.calculadas == 0 || cuenta.nulas < cuenta.calculadas) return;
  // Sections fixed on catalogue profiles do not follow their variables: a design all of whose
  // sections are discrete has nothing left to move, and its zero derivatives say just that.
  bool discretas = false;
  if (diseno::leeL("DISCP", discretas) && discretas) return;
  const std::vector<std::string> l = {
      "** ERROR ** Todas las derivadas del diseño son nulas: ningún paso de diferencias finitas",
      "    (EPSD = " + textoEpsd(cuenta.epsd) + ") cambia la función objetivo ni las restricciones evaluadas.",
      "    El diseño no es un óptimo: el diseño se detiene sin haber convergido."};
  for (int u : {IFEVD, IFSAL}) {
    diseno::escribe(u, "");
    for (const std::string& t : l) diseno::escribe(u, t);
  }
  std::string texto;
  for (const std::string& t : l) texto += (texto.empty() ? "" : "\n") + t;
  // The warnings, the errors file and, without windows, standard error.
  AVISOT("ATENCION", texto);
  AnotaFallo(Fallo::DisenoNoConvergido);
  EstadoProceso = 1;
}

}  // namespace

void MP_EDER() {
  TiemposFases("MP_EDER ");
  cuenta = CuentaDerivadas{};
  struct Al {
    ~Al() { TiemposFases("MP_EDER "); }
  } al;
  diseno::ParDiseno par;
  auto falla = [] { ErrorIrrecuperable("MP_EDER"); };
  std::vector<double> vdis, rest;
  double f = 0.0, fobj = 0.0;
  std::vector<std::string> oder;
  if (!par.ok() || !optim::leeD("VDIS", vdis) || !optim::leeD("REST", rest) || LECMDD1("F", f) != 0 ||
      LECMDD1("FOBJ", fobj) != 0 || !diseno::leePalabras("ODER", oder) || oder.size() < 2)
    return falla();
  // The design, its objective and its constraints as they were, whatever the drivers met: the
  // perturbed evaluations leave nothing behind that a listing of the design would show.
  struct Vuelta {
    std::vector<double> vdis, rest;
    double f, fobj;
    ~Vuelta() {
      const int e = EstadoProceso;
      diseno::ParDiseno p;
      int r = ESCMDD("VDIS", vdis);
      r |= ESCMDD("REST", rest);
      r |= ESCMDD1("F", f);
      r |= ESCMDD1("FOBJ", fobj);
      EstadoProceso = e;
      // A design that could not be given back is none to go on with.
      if (r != 0) ErrorIrrecuperable("MP_EDER");
    }
  } vuelta{vdis, rest, f, fobj};
  const std::string w1 = rellena(oder[0], 4), w2 = rellena(oder[1], 4);
  std::string tfun;
  bool acoplamiento = false, desplazamientos = false;
  if (rellena(paramsControl.IDPU, 4) == "TOEF") {
    std::string ddesp, dreac;
    if (!diseno::leeA("DDESP", ddesp) || !diseno::leeA("DREAC", dreac)) return falla();
    desplazamientos = ddesp.compare(0, 2, "SI") == 0;
    if (diseno::leeA("TFUN", tfun) && rellena(tfun, 4) == "COSC") acoplamiento = true;
  }
  // A tower costed with its foundations records the actions on them in the central differences.
  if (rellena(paramsControl.IDPU, 4) == "TOEF" && !diseno::escA("DREAC", acoplamiento ? "SI" : "NO")) return falla();
  const int f1 = familia(w1), f2 = familia(w2);
  // The constraints by their own kind, from the requests left to them.
  auto restricciones = [&] {
    if (analiticaPrimero(w2)) DPANA(0, 1);
    if (EstadoProceso != 0) return;
    if (f2 < 0) {
      optim::errores({" Tipo de derivadas de Rest. *" + w2 + "* no válido"});
      return falla();
    }
    DPDIF(static_cast<Diferencias>(f2), 0, 1, acoplamiento, desplazamientos);
  };
  if (rellena(paramsControl.IDPU, 4) == "TOEF" && w1 == "ANA ") {
    MDEREF();
    if (EstadoProceso != 0 || w2 == "ANA ") return;
    // Analytic objective, constraints of another kind: their own driver computes them, never
    // the gradients of an earlier design.
    restricciones();
  } else if (f1 >= 0 && f1 == f2) {
    if (analiticaPrimero(w1) && analiticaPrimero(w2)) DPANA(1, 1);
    if (EstadoProceso == 0) DPDIF(static_cast<Diferencias>(f1), 1, 1, acoplamiento, desplazamientos);
  } else if (!analiticaPrimero(w1)) {
    optim::errores({" ** ERROR ** en derivadas (MP_EDER)", "    Combinación de derivadas de Función objetivo *" + w1 + "*",
                    "    y de restricciones *" + w2 + "* no válida.",
                    "    Combinaciones válidas: DFF - DFF, DFC - DFC, DFX - DFX"});
    return falla();
  } else {
    if (analiticaPrimero(w2)) DPANA(1, 1);
    if (EstadoProceso == 0) DPANA(1, 0);
    if (EstadoProceso == 0) DPDIF(static_cast<Diferencias>(f1), 1, 0);
    if (EstadoProceso == 0) restricciones();
  }
  if (EstadoProceso != 0) return;
  derivadasNulas();
  if (EstadoProceso != 0) return;
  MTRSDER();
  if (EstadoProceso == 0 && acoplamiento) DERCON();
}

}  // namespace korvane
