// The sequential approximate optimisation: the run of cycles (MP_OPTIM_APRO), its workspace
// (ASMEAP, and the solver vectors of ASMEOP), the data of a cycle (REMESU), the convergence
// test (CONVER) and the switch of the bolt sizing (OPER_SUB).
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
#include "programa/programa.h"
#include "solvers/solvers.h"

namespace korvane {

PasosAproximada pasosAproximada;

namespace {

std::string libre(std::initializer_list<rt::Valor> v) { return rt::listaLibre(v); }

// The orders of the evaluation processor queued, then run.
void ordenes(std::initializer_list<const char*> os) {
  for (const char* o : os) {
    ORDPRO("MPEFDA", o, "PO");
    if (EstadoProceso != 0) return;
  }
  MPEFDA();
}

// The steps of a run: a stand-in where a test put one, else the program's own.
PasosAproximada pasos() {
  PasosAproximada p = pasosAproximada;
  const EnganchesMetodos& h = enganchesMetodos;
  if (!p.M_FUNCS) p.M_FUNCS = [](int modo) { M_FUNCS(modo); };
  if (!p.intFUN) p.intFUN = [] { intFUN(); };
  if (!p.intDER) p.intDER = [] { intDER(); };
  if (!p.imprime) p.imprime = [] { ordenes({"IMPR", "BORR"}); };
  if (!p.objetivo)
    p.objetivo = [] {
      ORDPRO("MPEFDA", "FOBJ", "PO");
      if (EstadoProceso == 0) ORDPRO("MPEFDA", "BORR", "PO");
      if (EstadoProceso != 0) return;
      diseno::ParDiseno par;
      if (ESCMDE1("IFOB", 1) != 0) return ErrorIrrecuperable("MP_OPTIM_APRO");
      MPEFDA();
    };
  if (!p.restricciones)
    p.restricciones = [] {
      for (const char* o : {"REST", "IMPR", "BORR"}) {
        ORDPRO("MPEFDA", o, "PO");
        if (EstadoProceso != 0) return;
      }
      MRESTI("RESD");
      if (EstadoProceso == 0) MPEFDA();
    };
  if (!p.MREVRE) p.MREVRE = [](int& a, int& b, double& v) { MREVRE(a, b, v); };
  if (!p.StressRatio) p.StressRatio = h.StressRatio;
  if (!p.M_ESCD) p.M_ESCD = h.M_ESCD;
  if (!p.MOSCILA) p.MOSCILA = [](int i, int d, int& c) { MOSCILA(i, d, c); };
  if (!p.RepMF) p.RepMF = [] { RepMF(); };
  if (!p.RefrescoFunciones) p.RefrescoFunciones = h.RefrescoFunciones;
  return p;
}

bool existe(std::string_view n) { return optim::existe(n); }

// Whether the array is there with n1 elements.
bool conTamano(std::string_view nombre, int n1) {
  if (!existe(nombre)) return false;
  int a = 0, b = 0, c = 0, palabras = 0;
  std::string t;
  return TAMANO(nombre, a, b, c, t, palabras) == 0 && a * b * c == std::max(1, n1);
}

bool borraSiEsta(std::initializer_list<const char*> nombres) {
  for (const char* n : nombres)
    if (existe(n) && BORRA(n) != 0) return false;
  return true;
}

// A missing step of another method: the run stops saying so.
bool disponible(bool hay, std::string_view paso) {
  if (hay) return true;
  optim::NoDisponible(paso, "MP_OPTIM_APRO");
  return false;
}

void redibuja(const PasosAproximada& p, std::string_view cabg, std::string_view refu) {
  TituloVentanas(cabg, refu);
  if (EstadoProceso == 0 && p.RepMF) p.RepMF();
}

void refresca(const PasosAproximada& p, std::string_view refu) {
  TituloVentanas("", refu);
  if (EstadoProceso == 0 && p.RefrescoFunciones) p.RefrescoFunciones();
}

// The progress of a cycle: the dialog, the iteration and objective in field 3 and the elapsed
// time in field 1 of the status bar.
void muestraProgreso(int ciclo, int maxs, double fobj) {
  dia_Progreso(ciclo, maxs, static_cast<float>(fobj), static_cast<float>(fobj), "    ");
  BarraEstado(3, "TEXTO",
              rt::formatea1("'Iter: ',I4,', Fobj = ',G15.6", {static_cast<long long>(ciclo), fobj}));
  int h = 0, m = 0, s = 0, ms = 0;
  Cronometro("TIEMPO", h, m, s, ms);
  BarraEstado(1, "TEXTO",
              rt::formatea1("'T-CPU: ',I3,':',I2,':',I2,'.',I3",
                            {static_cast<long long>(h), static_cast<long long>(m),
                             static_cast<long long>(s), static_cast<long long>(ms)}));
}

// The moving asymptotes and the two last expansion points are kept in the optimisation
// variables, whose scale the set-up of every cycle may change (the transformation "OM1T" makes
// the design of the cycle all ones): across a set-up they are carried in the design's own units,
// each optimisation variable j through its design variable k = INDV(j), d = VCD0(k) + MTRS(k, j) v.
// Without that the history of every variable reads "no move" and the asymptotes only widen.
class HistoriaMMA {
 public:
  void guarda() {
    hay_ = false;
    diseno::ParDiseno par;
    std::string apro;
    if (LECMDA1("APRO", apro) != 0 || !mismaPalabra(apro, "MMA") || !leeTransformacion()) return;
    for (int a = 0; a < 4; ++a) {
      if (!optim::leeD(kNombres[a], v_[a]) || static_cast<int>(v_[a].size()) < N_) return;
      for (int j = 0; j < N_; ++j) v_[a][static_cast<std::size_t>(j)] = c0_[static_cast<std::size_t>(j)] + m_[static_cast<std::size_t>(j)] * v_[a][static_cast<std::size_t>(j)];
    }
    hay_ = true;
  }
  void restaura() {
    if (!hay_) return;
    hay_ = false;
    diseno::ParDiseno par;
    const int N = N_;
    if (!leeTransformacion() || N_ != N) return;
    for (int a = 0; a < 4; ++a) {
      std::vector<double>& v = v_[a];
      for (int j = 0; j < N_; ++j) {
        const double m = m_[static_cast<std::size_t>(j)];
        if (m == 0) return;
        v[static_cast<std::size_t>(j)] = (v[static_cast<std::size_t>(j)] - c0_[static_cast<std::size_t>(j)]) / m;
      }
      if (optim::filas(kNombres[a]) < N_ || ESCMDD(kNombres[a], std::span<const double>(v.data(), static_cast<std::size_t>(N_))) != 0) return;
    }
  }

 private:
  static constexpr const char* kNombres[4] = {"LMM", "UMM", "XO1", "XO2"};
  bool leeTransformacion() {
    std::vector<int> icon, indv;
    std::vector<double> mtrs, vcd0;
    if (!optim::icon(icon) || !optim::existe("MTRS") || !optim::leeE("INDV", indv) || !optim::leeD("MTRS", mtrs) ||
        !optim::leeD("VCD0", vcd0))
      return false;
    N_ = icon[2];
    const int filas = optim::filas("MTRS");
    if (static_cast<int>(indv.size()) < N_) return false;
    m_.assign(static_cast<std::size_t>(N_), 0.0);
    c0_.assign(static_cast<std::size_t>(N_), 0.0);
    for (int j = 0; j < N_; ++j) {
      const int k = indv[static_cast<std::size_t>(j)];
      const std::size_t e = static_cast<std::size_t>((k - 1) + filas * j);
      if (k < 1 || k > filas || e >= mtrs.size() || static_cast<std::size_t>(k) > vcd0.size()) return false;
      m_[static_cast<std::size_t>(j)] = mtrs[e];
      c0_[static_cast<std::size_t>(j)] = vcd0[static_cast<std::size_t>(k - 1)];
    }
    return true;
  }
  bool hay_ = false;
  int N_ = 0;
  std::vector<double> m_, c0_, v_[4];
};

// Whether the subproblem's step stopped at a move limit of some variable that is not one of its
// bounds (the box of the solvers: the tighter of the move limits and the subproblem's own limits,
// and for the moving asymptotes their box): its design is still on its way, whatever the change
// of the variables or of the objective says. A variable counts as stopped there when it went
// through all but a thousandth of the move allowed on that side.
bool pasoEnLimites(const DatosCiclo& d) {
  std::string apro;
  std::vector<double> lmm, umm;
  const bool mma = LECMDA1("APRO", apro) == 0 && mismaPalabra(apro, "MMA") && optim::leeD("LMM", lmm) &&
                   optim::leeD("UMM", umm) && static_cast<int>(lmm.size()) >= d.N && static_cast<int>(umm.size()) >= d.N;
  for (int i = 0; i < d.N; ++i) {
    const std::size_t k = static_cast<std::size_t>(i);
    double lo = std::max(d.XUMI[i], d.XAMI[i]), hi = std::min(d.XUMA[i], d.XAMA[i]);
    if (mma) {
      lo = std::max(lo, 0.9 * lmm[k] + 0.1 * d.XO[i]);
      hi = std::min(hi, 0.9 * umm[k] + 0.1 * d.XO[i]);
    }
    const double x = d.VOPT[i], x0 = d.XO[i];
    const double holgura = 1e-9 * std::max(d.XUV[i] - d.XLV[i], std::fabs(x0));
    if (lo > d.XLV[i] + holgura && x0 - lo > holgura && x - lo <= 1e-3 * (x0 - lo)) return true;
    if (hi < d.XUV[i] - holgura && hi - x0 > holgura && hi - x <= 1e-3 * (hi - x0)) return true;
  }
  return false;
}

// What the user can change at the cycle limit: the limit itself, and the move limits where the
// approximation is convex (its curvature holds the moves) and they are on: with them a variable
// moves a tenth of its value a cycle, and one that must shrink to its bound takes some fifty.
// Whether the approximation is convex (its curvature holds the moves of its subproblem): SHA, MMA
// and GHA with PMIN <= 0 <= PMAX. Its name in `apro`.
bool aproximacionConvexa(std::string& apro) {
  double pmin = 0, pmax = 0;
  if (LECMDA1("APRO", apro) != 0) return false;
  apro = std::string(recorta(apro));
  return mismaPalabra(apro, "SHA") || mismaPalabra(apro, "MMA") ||
         (mismaPalabra(apro, "GHA") && LECMDD1("PMIN", pmin) == 0 && LECMDD1("PMAX", pmax) == 0 && pmin <= 0 &&
          pmax >= 0);
}

std::string consejoLimiteCiclos(const DatosCiclo& d) {
  std::string apro;
  if (aproximacionConvexa(apro) && mismaPalabra(rellena(d.limites.LIMOV, 4), "SI"))
    return "Aumente MAXISU, o quite los límites de movimiento (LIMOV = NO), que la aproximación " + apro +
           " no necesita.";
  return "Aumente MAXISU para dejar continuar los ciclos.";
}

// What the user can change when a subproblem was left unsolved: without move limits an
// approximation that is not convex may have no minimum within the bounds of the variables.
std::string consejoSubproblema(const DatosCiclo& d) {
  std::string apro;
  if (!aproximacionConvexa(apro) && mismaPalabra(rellena(d.limites.LIMOV, 4), "NO"))
    return "Sin límites de movimiento (LIMOV = NO) la aproximación " + apro +
           " no acota el paso: use LIMOV = SI o una aproximación convexa (SHA, MMA).";
  return "Revise el archivo de errores (.err); MAXIT limita las iteraciones de cada subproblema.";
}

}  // namespace

int OPER_SUB() {
  diseno::ParDiseno par;
  if (!existe("LASCE")) return 0;
  bool lasce = false;
  if (LECMDL1("LASCE", lasce) != 0 || (lasce && ESCMDL1("LTOR", true) != 0)) {
    ErrorIrrecuperable("OPER_SUB");
    return 1;
  }
  return 0;
}

void ASMEAP(int IFRESH) {
  diseno::ParDiseno par;
  int icon = 0;
  std::string meto, apro;
  if (BUSCA("ICON", icon) != 0 || LECMDA1("METO", meto) != 0 || LECMDA1("APRO", apro) != 0)
    return ErrorIrrecuperable("ASMEAP");
  const int M = enteroMD(icon), N = enteroMD(icon + 2);
  const bool diap = mismaPalabra(meto, "DIAP"), mma = mismaPalabra(apro, "MMA");
  // The history of the asymptotes and of the multipliers goes on from run to run; a fresh
  // start, or a history that is missing (a model was loaded since) or of other sizes, makes it
  // anew.
  const bool frescaMMA = IFRESH != 0 || !conTamano("LMM", N) || !conTamano("UMM", N) ||
                         !conTamano("XO1", N) || !conTamano("XO2", N);
  const bool frescaDual = IFRESH != 0 || !conTamano("MUL", M) || !conTamano("LG", 1) || !conTamano("DLG", M);
  bool ok = borraSiEsta({"W2MM", "W1MM", "AUXQ", "AUXP", "RGMM", "QGMM", "PGMM", "RFMM", "QFMM", "PFMM"}) &&
            (!frescaMMA || borraSiEsta({"XO2", "XO1", "UMM", "LMM"})) && borraSiEsta({"XAMA", "XAMI"}) &&
            borraSiEsta({"XUMA", "XUMI"}) && borraSiEsta({"FO", "XO"}) &&
            (!frescaDual || borraSiEsta({"DLG", "LG", "MUL"})) &&
            borraSiEsta({"DGA", "GA", "DFA", "FA"});
  if (!ok) return ErrorIrrecuperable("ASMEAP");
  ASMEOP();
  if (EstadoProceso != 0) return;
  int p = 0;
  auto crea = [&](const char* n, int n1, int n2 = 1) {
    return ok = ok && CREA_0(n, "D", std::max(1, n1), std::max(1, n2), 1, p) == 0;
  };
  if (diap) {
    crea("FA", 1);
    crea("DFA", N);
    crea("GA", M);
    crea("DGA", N, M);
  } else if (frescaDual) {
    // The multipliers of the dual (the history of a dual run, kept while its sizes hold).
    crea("MUL", M);
    crea("LG", 1);
    crea("DLG", M);
  }
  crea("XO", N);
  crea("FO", 1);
  for (const char* n : {"XUMI", "XUMA", "XAMI", "XAMA"}) crea(n, N);
  if (mma) {
    if (frescaMMA)
      for (const char* n : {"LMM", "UMM", "XO1", "XO2"}) crea(n, N);
    crea("PFMM", N);
    crea("QFMM", N);
    crea("RFMM", 1);
    crea("PGMM", N, M);
    crea("QGMM", N, M);
    crea("RGMM", M);
    if (!diap) {
      crea("AUXP", N);
      crea("AUXQ", N);
    }
    crea("W1MM", N);
    crea("W2MM", N);
  }
  if (!ok) ErrorIrrecuperable("ASMEAP");
}

int REMESU(DatosCiclo& d) {
  diseno::ParDiseno par;
  auto falla = [] {
    ErrorIrrecuperable("REMESU");
    return 1;
  };
  d = DatosCiclo{};
  int icon = 0, icpd = 0;
  if (BUSCA("ICON", icon) != 0 || BUSCA("ICPD", icpd) != 0) return falla();
  d.M = enteroMD(icon);
  d.N = enteroMD(icon + 2);
  d.NVDIS = enteroMD(icpd + 2);
  OpcionesLimites& o = d.limites;
  if (LECMDA1("METO", d.METO) != 0 || LECMDA1("ALGO", d.ALGO) != 0 || LECMDA1("LIMOV", o.LIMOV) != 0 ||
      LECMDA1("TLIMS", o.TLIMS) != 0 || LECMDA1("TLIMS2", o.TLIMS2) != 0 ||
      LECMDA1("IMPLV", o.IMPLV) != 0 || LECMDD1("INCV", d.INCV) != 0 || LECMDD1("INCI", d.INCI) != 0 ||
      LECMDD1("INCV2", d.INCV2) != 0 || LECMDD1("INCI2", d.INCI2) != 0 ||
      LECMDD1("FACLV", o.FACLV) != 0 || LECMDD1("EXPLV", o.EXPLV) != 0 || LECMDD1("MINI", o.MINI) != 0 ||
      LECMDD1("MINS", o.MINS) != 0 || LECMDD1("ERFU", d.ERFU) != 0 || LECMDD1("ERVA", d.ERVA) != 0)
    return falla();
  const int N = d.N;
  std::vector<int> indv(static_cast<std::size_t>(std::max(N, 1)), 0);
  if (N > 0 && LECMDE("INDV", std::span<int>(indv.data(), static_cast<std::size_t>(N))) != 0) return falla();
  // Kind and text of each optimisation variable's design variable.
  int ivdis = 0, n1 = 0, n2 = 0, n3 = 0, palabras = 0;
  std::string tipo;
  if (BUSCA("I_VDIS", ivdis) != 0 || TAMANO("I_VDIS", n1, n2, n3, tipo, palabras) != 0) return falla();
  std::vector<std::string> txvd;
  if (existe("TXVD") && LECMDA("TXVD", txvd, 8) != 0) return falla();
  d.tipo.assign(static_cast<std::size_t>(N), 0);
  d.texto.assign(static_cast<std::size_t>(N), std::string(8, ' '));
  for (int i = 0; i < N; ++i) {
    const int k = indv[static_cast<std::size_t>(i)];
    if (k >= 1 && k <= n1) d.tipo[static_cast<std::size_t>(i)] = enteroMD(ivdis + k - 1);
    if (k >= 1 && k <= static_cast<int>(txvd.size())) d.texto[static_cast<std::size_t>(i)] = txvd[static_cast<std::size_t>(k - 1)];
  }
  bool ok = true;
  auto pos = [&](const char* n) -> double* {
    int p = 0;
    if (!ok || BUSCA(n, p) != 0) {
      ok = false;
      return nullptr;
    }
    return &dobleMD(p);
  };
  d.VOPT = pos("VOPT");
  d.F = pos("F");
  d.XO = pos("XO");
  d.FO = pos("FO");
  d.XLV = pos("XLV");
  d.XUV = pos("XUV");
  d.XUMI = pos("XUMI");
  d.XUMA = pos("XUMA");
  d.XAMI = pos("XAMI");
  d.XAMA = pos("XAMA");
  return ok ? 0 : falla();
}

void CONVER(int& IVAR, int& IFUN, const double* X1, const double* X0, double F1, double F0,
            const double* XUV, const double* XLV, double ERVA, double ERFU, int N, int NITSUB,
            int IFSAL, int IFEVD, bool listaVariaciones) {
  if (listaVariaciones && IFSAL != 0) {
    rt::escribeLinea(IFSAL, "");
    rt::escribeLinea(IFSAL, "");
    rt::escribeLinea(IFSAL, rt::formatea1("' Variaciones de las variables de optimizacion.','Subp.',I4",
                                          {static_cast<long long>(NITSUB)}));
    rt::escribeLinea(IFSAL, " " + std::string(54, '='));
    rt::escribeLinea(IFSAL, " Var.            xi           xoi         xi-xoi   %Var/x0i  %Var/inti");
    rt::escribeLinea(IFSAL, " " + std::string(68, '-'));
    for (int i = 0; i < N; ++i) {
      const double dx = X1[i] - X0[i];
      const double x0 = std::fabs(X0[i]) <= 1e-12 ? 1e-12 : X0[i];
      const double rango = XUV[i] - XLV[i];
      const double pr = std::fabs(rango) <= 1e-12 ? 0.0 : 100 * dx / rango;
      rt::escribeLinea(IFSAL, rt::formatea1("1X,I4,3E14.6,2F11.3",
                                            {static_cast<long long>(i + 1), X1[i], X0[i], dx, 100 * dx / x0, pr}));
    }
  }
  auto satisfecho = [&](std::string_view donde) {
    for (int u : {IFEVD, IFSAL}) {
      if (u == 0) continue;
      rt::escribeLinea(u, libre({std::string_view("Satisfecho el criterio de convergencia")}));
      rt::escribeLinea(u, libre({donde}));
    }
  };
  // The change of a variable against its own size: its value, or a thousandth of its range for
  // a value near zero (a signed mean would divide by about zero, or turn negative and let any
  // change pass).
  IVAR = 1;
  for (int i = 0; i < N; ++i) {
    const double escala = std::max(std::fabs(X0[i]), 1e-3 * std::fabs(XUV[i] - XLV[i]));
    const double dx = std::fabs(X1[i] - X0[i]);
    const double d = escala > 0 ? dx / escala : (dx > 0 ? HUGE_VAL : 0.0);
    if (!(d <= ERVA)) {
      IVAR = 0;
      break;
    }
  }
  if (IVAR == 1) return satisfecho(" en las variables");
  const double suma = F0 + F1;
  const double d = suma != 0 ? std::fabs(2 * (F0 - F1) / suma) : (F0 == F1 ? 0.0 : HUGE_VAL);
  IFUN = d <= ERFU ? 1 : 0;
  if (IFUN == 1) satisfecho(" en la funcion objetivo");
}

void MP_OPTIM_APRO() {
  diseno::ParDiseno par;
  const PasosAproximada p = pasos();
  int& IEVPEN = banderasOptimizacion.IEVPEN;
  if (!disponible(static_cast<bool>(p.M_FUNCS), "Evaluación del diseño (M_FUNCS)") ||
      !disponible(p.intFUN && p.intDER, "Funciones y derivadas (intFUN, intDER)") ||
      !disponible(p.imprime && p.objetivo && p.restricciones, "Procesador de evaluaciones (MPEFDA)") ||
      !disponible(static_cast<bool>(p.MREVRE), "Revisión de restricciones (MREVRE)") ||
      !disponible(static_cast<bool>(p.MOSCILA), "Control de oscilaciones (MOSCILA)"))
    return;
  auto falla = [](std::string_view rutina) {
    dia_Progreso(1, 0, 0, 0, "    ");  // past its range: closed
    if (EstadoProceso == 0) ErrorIrrecuperable(rutina);
  };
  int icon = 0, maxs = 0, nitsr1 = 0;
  double maxvsr = 0, maxvp = 0;
  std::string escalv;
  if (BUSCA("ICON", icon) != 0 || LECMDE1("MAXS", maxs) != 0 || LECMDE1("NITSR1", nitsr1) != 0 ||
      LECMDD1("MAXVSR", maxvsr) != 0 || LECMDA1("ESCALV", escalv) != 0 || LECMDD1("MAXVP", maxvp) != 0)
    return falla("MP_OPTIM_APRO");
  enteroMD(icon + 4) = -5;
  NITSUB = 0;
  ReiniciaLimitesMovimiento();
  int codigo = 0;
  p.MOSCILA(1, 4, codigo);
  if (EstadoProceso != 0) return;
  dia_Progreso(0, maxs, 0, 0, "    ");
  // The phase of the run, closed on every way out.
  TiemposFases("MPAPRO  ");
  struct Fase {
    ~Fase() { TiemposFases("MPAPRO  "); }
  } fase;
  double fobj = 0;
  auto leeFobj = [&] {
    if (LECMDD1("FOBJ", fobj) != 0) falla("MP_OPTIM_APRO");
    return EstadoProceso == 0;
  };
  p.M_FUNCS(1);
  if (EstadoProceso != 0) return;
  IEVPEN = 0;
  if (!leeFobj()) return;
  int fin = -5;
  bool convergio = false;
  // IFUN keeps its value from cycle to cycle when the variables converge (no objective test).
  int ivar = 0, ifun = 0;
  const bool escalado = mismaPalabra(rellena(escalv, 4).substr(0, 2), "SI");
  for (;;) {
    muestraProgreso(NITSUB, maxs, fobj);
    if (EstadoProceso != 0) return;  // interrupted: the dialog stays, ICON(5) at -5
    int violada = 0, excesiva = 0;
    double v = 0;
    p.MREVRE(violada, excesiva, v);
    if (EstadoProceso != 0) return;
    bool stressRatio = false;
    if (v < maxvsr && NITSUB > 0 && nitsr1 > 0) {
      if (!disponible(static_cast<bool>(p.StressRatio), "Stress ratio (StressRatio)")) return;
      p.StressRatio(IEVPEN, 1, nitsr1, 1.0);
      if (EstadoProceso != 0) return;
      IEVPEN = 0;
      stressRatio = true;
    }
    if (escalado) {
      if (stressRatio) {
        p.MREVRE(violada, excesiva, v);
        if (EstadoProceso != 0) return;
      }
      if (v < maxvp) {
        if (!disponible(static_cast<bool>(p.M_ESCD), "Escalado del diseño (M_ESCD)")) return;
        int estado = 0;
        p.M_ESCD(0, estado);
        if (EstadoProceso != 0) return;
        IEVPEN = 0;
      }
    }
    redibuja(p, "SUBP", stressRatio ? " VF " : "IVF ");
    if (EstadoProceso != 0) return;
    if (IEVPEN) {
      p.intFUN();
      if (EstadoProceso != 0) return;
      IEVPEN = 0;
    }
    p.intDER();
    if (EstadoProceso != 0) return;
    refresca(p, "   S");
    if (EstadoProceso != 0) return;
    ++NITSUB;
    if (IFEVD != 0) {
      rt::escribeLinea(IFEVD, "");
      rt::escribeLinea(IFEVD, "");
      rt::escribeLinea(IFEVD, " -----------------");
      rt::escribeLinea(IFEVD, rt::formatea1("' Subproblema ',I4", {static_cast<long long>(NITSUB)}));
      rt::escribeLinea(IFEVD, " -----------------");
    }
    NITOPT = 0;
    p.imprime();
    if (EstadoProceso != 0) return;
    DatosCiclo d;
    if (REMESU(d) != 0) return;
    const int usuario = SUBPRO(d);
    if (EstadoProceso != 0) return;
    if (usuario == 1) {
      // The user chose to finish at a solver failure: the run ends on the last design it evaluated
      // (the cycle's expansion point), not on the point the solver was left at, without
      // convergence.
      if (REMESU(d) != 0) return;
      for (int i = 0; i < d.N; ++i) d.VOPT[i] = d.XO[i];
      DisenoNoConvergido(rt::formatea1("'el subproblema del ciclo ',I0,' no se resolvió'", {static_cast<long long>(NITSUB)}),
                         consejoSubproblema(d));
      fin = 1;
      break;
    }
    p.objetivo();
    if (EstadoProceso != 0) return;
    if (REMESU(d) != 0) return;
    std::string impvv;
    if (LECMDA1("IMPVV", impvv) != 0) return falla("CONVER");
    CONVER(ivar, ifun, d.VOPT, d.XO, *d.F, *d.FO, d.XUV, d.XLV, d.ERVA, d.ERFU, d.N, NITSUB, IFSAL,
           IFEVD, mismaPalabra(rellena(impvv, 4), "SI"));
    // A subproblem that ended without its solution, or whose constraints could hold only relaxed,
    // says nothing of the optimum: the design it left barely moved because the solver stopped,
    // not because the approximation's optimum is at hand.
    const bool resuelto = usuario == 0 && !optim::elastico.relajado;
    if (!resuelto && (ivar == 1 || ifun == 1) && IFEVD != 0)
      rt::escribeLinea(IFEVD, libre({std::string_view(" Subproblema sin solución propia: no se toma como convergencia")}));
    // Nor one whose step its move limits held: the variables or the objective change little
    // because the limits let them, not because the optimum is at hand (a light bar that must
    // still shrink moves a tenth a cycle while the objective hardly changes).
    const bool enLimites = resuelto && (ivar == 1 || ifun == 1) && pasoEnLimites(d);
    if (enLimites)
      for (int u : {IFEVD, IFSAL})
        if (u != 0)
          rt::escribeLinea(u, libre({std::string_view(" Paso del subproblema en sus límites de movimiento: no se toma como convergencia")}));
    const bool convergido = resuelto && !enLimites && (ivar == 1 || ifun == 1);
    if (convergido) {
      p.restricciones();
      if (EstadoProceso != 0) return;
      p.MREVRE(violada, excesiva, v);
      if (EstadoProceso != 0) return;
      if (excesiva == 0) {
        fin = 0;
        convergio = true;
        break;
      }
    }
    // The cycle limit holds also for a run that converges on a design with a violated
    // constraint: such a run would otherwise repeat the same cycle for ever.
    if (NITSUB >= maxs) {
      rt::escribeLinea(IFERR, libre({std::string_view(" **ERROR**")}));
      rt::escribeLinea(IFERR, libre({std::string_view(" Numero maximo de subproblemas")}));
      int respuesta = 0;
      PreguntaSiNo({"**ERROR** Numero maximo de subproblemas", "Finalizar Si / No ?"}, 40, 2, respuesta);
      // Either answer ends the run at the cycle limit, its designs and listings standing, and
      // unless this last cycle converged the run says that it stopped short.
      fin = 1;
      convergio = convergido;
      if (!convergido)
        DisenoNoConvergido(rt::formatea1("'alcanzado el número máximo de subproblemas (MAXISU = ',I0,')'",
                                         {static_cast<long long>(maxs)}),
                           consejoLimiteCiclos(d));
      break;
    }
    if (!convergido) {
      p.MOSCILA(0, 0, codigo);
      if (EstadoProceso != 0) return;
      if (codigo == 11 || codigo == 13 || codigo == 21 || codigo == 22) {
        DisenoNoConvergido(rt::formatea1("'el control de oscilaciones detuvo la optimización en el ciclo ',I0", {static_cast<long long>(NITSUB)}),
                           "Desactive el control de oscilaciones (COOS = NO) o admita más oscilaciones (MAXOS).");
        fin = -5;
        break;
      }
    }
    HistoriaMMA historia;
    historia.guarda();
    p.M_FUNCS(1);
    if (EstadoProceso != 0) return;
    historia.restaura();
    IEVPEN = 0;
    if (!leeFobj()) return;
  }
  dia_Progreso(maxs + 1, maxs, 0, 0, "    ");
  if (convergio) redibuja(p, "RFAP", "IVFS");
  if (BUSCA("ICON", icon) != 0) return ErrorIrrecuperable("MP_OPTIM_APRO");
  enteroMD(icon + 4) = fin;
}

}  // namespace korvane
