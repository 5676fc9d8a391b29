// The subproblem of a cycle of the approximate optimisation: the expansion point, the move
// limits, the solver's workspace and the solve in the primal variables (PMSQL or PMRCAD, with
// restarts) or through the dual (its maximum over the multipliers).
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

namespace {

void errores(std::initializer_list<std::string> ls) {
  for (const std::string& l : ls) rt::escribeLinea(IFERR, l);
}
std::string libre(std::initializer_list<rt::Valor> v) { return rt::listaLibre(v); }

// Yes/No with two lines cut to the width: true when the user chose to finish.
bool finalizar(std::string_view linea1, int ancho) {
  int respuesta = 0;
  PreguntaSiNo({std::string(linea1), "Finalizar Si / No ?"}, ancho, 2, respuesta);
  return respuesta == 1;
}

// The title of a solver's new start in the evolution file.
void continuacion(std::string_view titulo) {
  if (IFEVD == 0) return;
  for (int b = 0; b < 4; ++b) rt::escribeLinea(IFEVD, "");
  rt::escribeLinea(IFEVD, "     " + std::string(49, '-'));
  rt::escribeLinea(IFEVD, "     " + std::string(titulo));
  rt::escribeLinea(IFEVD, "     " + std::string(49, '-'));
}

int& icon5(bool& ok) {
  static int nada = 0;
  int p = 0;
  if (BUSCA("ICON", p) != 0) {
    ok = false;
    return nada;
  }
  return enteroMD(p + 4);
}

// INF created when missing, and set.
bool ponINF(int valor) {
  int p = 0;
  // Looked for only when it exists: a failed look-up reports an error of the store.
  int existe = 0;
  if (EXISTE("INF", existe) != 0) return false;
  if (existe ? BUSCA("INF", p) != 0 : CREA("INF", "E", 1, 1, 1, p) != 0) return false;
  enteroMD(p) = valor;
  return true;
}

bool leeINF(int& valor) { return LECMDE1("INF", valor) == 0; }

// The violations of the expansion point that the elastic subproblem relaxes (w_j = -g_j where
// g_j < 0, else 0), and the price of a unit violation; false when the design violates nothing
// beyond the accuracy of the run. A design within it is feasible by the run's own measure, and the
// subproblem from it is solved as from any other: relaxed, it would take one more variable whose
// price, ten times the objective, sets the solver's scale, so that the accuracy asked of the
// subproblem lies below the rounding of its objective and its line search fails on the last bits
// of the derivatives.
bool violaciones(int N, int M, const double* XO, std::vector<double>& w, double& precio) {
  std::vector<double> g, df;
  double f = 0, acc = 0;
  if (M <= 0 || !optim::leeD("G", g) || !optim::leeD("DF", df) || LECMDD1("F", f) != 0 ||
      LECMDD1("ACC", acc) != 0)
    return false;
  w.assign(static_cast<std::size_t>(M), 0.0);
  bool alguna = false;
  for (int j = 0; j < M && j < static_cast<int>(g.size()); ++j)
    if (g[static_cast<std::size_t>(j)] < 0) {
      w[static_cast<std::size_t>(j)] = -g[static_cast<std::size_t>(j)];
      alguna = alguna || g[static_cast<std::size_t>(j)] < -acc;
    }
  if (!alguna || static_cast<int>(df.size()) < N) return false;
  precio = optim::PrecioElastico(N, f, df.data(), XO);
  return true;
}

void avisoElastico(std::string_view que, double v) {
  if (IFEVD != 0)
    rt::escribeLinea(IFEVD, rt::listaLibre({std::string_view(que), v}));
}

// The elastic primal subproblem laid out in the store for the solvers: ICON word 3 and the
// arrays of the variables one longer, s last, starting at 1 (the expansion point with s = 1 is
// feasible) within [0, 1]; everything is put back when it goes out of scope.
class PrimalElastico {
 public:
  // False after the unrecoverable error naming SUBPRO.
  bool prepara(int N, int M, const double* XO) {
    optim::SubproblemaElastico& e = optim::elastico;
    e = optim::SubproblemaElastico{};
    double precio = 0;
    std::vector<double> w;
    if (!violaciones(N, M, XO, w, precio)) return true;
    int icon = 0;
    if (BUSCA("ICON", icon) != 0) return falla();
    for (const char* n : kArreglos)
      if (AMPLIA(n, 1, 0, 0) != 0) return falla();
    if (BUSCA("ICON", icon) != 0) return falla();
    enteroMD(icon + 2) = N + 1;
    e.activo = true;
    e.N = N;
    // s relaxes constraint j by w_j: its price covers the multipliers times the largest w_j.
    e.c = precio * std::max(1.0, *std::max_element(w.begin(), w.end()));
    e.w = std::move(w);
    for (const auto& [nombre, valor] : {std::pair{"VOPT", 1.0}, std::pair{"XUMI", 0.0}, std::pair{"XAMI", 0.0},
                                        std::pair{"XUMA", 1.0}, std::pair{"XAMA", 1.0}}) {
      int p = 0;
      if (BUSCA(nombre, p) != 0) return falla();
      dobleMD(p + N) = valor;
    }
    avisoElastico(" Subproblema elástico: restricciones violadas en el punto de partida; precio", e.c);
    return true;
  }
  ~PrimalElastico() { deshaz(); }
  void deshaz() {
    optim::SubproblemaElastico& e = optim::elastico;
    if (!e.activo) return;
    e.activo = false;
    int p = 0;
    if (BUSCA("VOPT", p) == 0) e.s = dobleMD(p + e.N);
    bool ok = true;
    for (const char* n : kArreglos) ok = REDUCE(n, 1, 0, 0) == 0 && ok;
    if (BUSCA("ICON", p) == 0)
      enteroMD(p + 2) = e.N;
    else
      ok = false;
    if (!ok && EstadoProceso == 0) ErrorIrrecuperable("SUBPRO");
    double acc = 0, wmax = 0;
    for (double v : e.w) wmax = std::max(wmax, v);
    e.relajado = LECMDD1("ACC", acc) == 0 && e.s * wmax > acc;
    avisoElastico(" Holgura del subproblema elástico al final:", e.s);
  }

 private:
  static constexpr const char* kArreglos[] = {"VOPT", "XUMI", "XUMA", "XAMI", "XAMA", "DFA", "DGA"};
  static bool falla() {
    ErrorIrrecuperable("SUBPRO");
    return false;
  }
};

}  // namespace

int SUBPRO(DatosCiclo& d) {
  diseno::ParDiseno par;
  if (IFSAL != 0) {
    rt::escribeLinea(IFSAL, "");
    rt::escribeLinea(IFSAL, "");
    rt::escribeLinea(IFSAL, " -----------------------------------");
    rt::escribeLinea(IFSAL, " Minimización de la función objetivo");
    rt::escribeLinea(IFSAL, " -----------------------------------");
  }
  const int N = d.N;
  optim::elastico = optim::SubproblemaElastico{};
  *d.FO = *d.F;
  for (int i = 0; i < N; ++i) d.XO[i] = d.VOPT[i];
  if (LIMVAR(d.limites, N, d.XO, d.XLV, d.XUV, d.XUMI, d.XUMA, d.XAMI, d.XAMA, d.INCV, d.INCI,
             d.INCV2, d.INCI2, d.tipo.data(), d.texto.data(), IFSAL, IFERR) != 0)
    return 0;
  PreparaCoeficientesMMA();
  const std::string metodo = rellena(d.METO, 4), algoritmo = rellena(d.ALGO, 4);
  if (mismaPalabra(metodo, "DIAP")) {
    const bool pmrc = mismaPalabra(algoritmo, "PMRC"), pmsq = mismaPalabra(algoritmo, "PMSQ");
    if (!pmrc && !pmsq) {
      errores({" ** ERROR **", "    Algoritmo de Optimizacion no válido: " + algoritmo});
      ErrorIrrecuperable("SUBPRO");
      return 0;
    }
    PrimalElastico elastico;
    if (!elastico.prepara(N, d.M, d.XO)) return 0;
    if (pmrc)
      ASDIVF("CREAR");
    else
      ASDIQL("CREAR", "APROXI");
    if (EstadoProceso != 0) return 0;
    const int fin = PRIMAL(algoritmo);
    if (EstadoProceso != 0) return fin;
    if (pmrc)
      ASDIVF("BORRAR");
    else
      ASDIQL("BORRAR", "APROXI");
    return fin;
  }
  if (mismaPalabra(metodo, "DUAP")) {
    // PMSQL is a solver the program has, but not for the dual: DUAL names it as not built.
    if (!mismaPalabra(algoritmo, "PMRC") && !mismaPalabra(algoritmo, "PMSQ")) {
      errores({" **ERROR**", " Algoritmo de Optimización no válido:" + algoritmo});
      ErrorIrrecuperable("SUBPRO");
      return 0;
    }
    ASDUVF("CREAR");
    if (EstadoProceso != 0) return 0;
    const int fin = DUAL(algoritmo);
    if (EstadoProceso != 0) return 0;
    ASDUVF("BORRAR");
    return fin;
  }
  errores({" ** ERROR **", "    Método de Optimización no válido: " + metodo});
  ErrorIrrecuperable("SUBPRO");
  return 0;
}

int PRIMAL(std::string_view ALGO) {
  diseno::ParDiseno par;
  const bool pmrc = mismaPalabra(ALGO, "PMRC"), pmsq = mismaPalabra(ALGO, "PMSQ");
  if (!pmrc && !pmsq) {
    errores({" ** ERROR **", "    Algoritmo *" + std::string(ALGO) + "* no implementado:"});
    ErrorIrrecuperable("PRIMAL");
    return 0;
  }
  int maxi = 0;
  // The solvers solve the subproblem finer than ACC; a failure to reach that accuracy is not yet
  // a failure of the subproblem: it is solved again, from the design reached, to ACC.
  struct Fino {
    Fino() { ComunQL.subproblemaFino = true; }
    ~Fino() { ComunQL.subproblemaFino = true; }
  } fino;
  for (int r = 1;; ++r) {
    bool ok = true;
    icon5(ok) = -5;
    if (!ok || !ponINF(-5) || LECMDE1("MAXI", maxi) != 0) {
      ErrorIrrecuperable("PRIMAL");
      return 0;
    }
    NITOPT = 0;
    int c = 0;
    for (;;) {
      DIAPRO(c);
      if (EstadoProceso != 0) return 0;
      if (pmrc) {
        DIREVF();
        int inf = 0;
        if (EstadoProceso != 0) return 0;
        if (!leeINF(inf)) {
          ErrorIrrecuperable("PRIMAL");
          return 0;
        }
        if (inf == 0) {
          c = 0;
          continue;
        }
        if (inf == 1) return 0;
        if (ComunQL.subproblemaFino) {
          // Short of the finer accuracy: solved again, from the design reached, to ACC.
          ComunQL.subproblemaFino = false;
          --r;
          break;
        }
        if (inf == 2) {
          errores({"**Error**", libre({std::string_view("Numero maximo de iteraciones "),
                                       std::string_view("para el subproblema:"), static_cast<long long>(maxi)})});
          return finalizar("**ERROR** Numero maximo de iteraciones", 40) ? 1 : 2;
        }
        errores({" **ERROR**", libre({std::string_view(" Error *"), static_cast<long long>(inf),
                                      std::string_view("* en algoritmo de")}),
                 " optimizacion PMRC"});
        return finalizar("**ERROR** En alg. de optimizacion PMRC", 40) ? 1 : 2;
      }
      DIREQL();
      if (EstadoProceso != 0) return 0;
      const int k = icon5(ok);
      if (!ok) {
        ErrorIrrecuperable("PRIMAL");
        return 0;
      }
      if (k == -1 || k == -2 || k == 9) {
        c = k == -1 ? 1 : k == -2 ? 2 : 0;
        continue;
      }
      if (k == 0) return 0;
      if ((k >= 1 && k <= 7) || (k >= 11 && k <= 17)) {
        if (ComunQL.subproblemaFino) {
          ComunQL.subproblemaFino = false;
          --r;
          break;
        }
        errores({" ** ERROR **", libre({std::string_view("    Error *"), static_cast<long long>(k),
                                        std::string_view("* en algoritmo PMSQL")})});
        if (r == 10) return finalizar("** ERROR ** En alg. de optimizacion PMSQL", 42) ? 1 : 2;
        continuacion("Continuacion (diseño inicial el último alcanzado)");
        break;  // the next start, from the design the solver reached
      }
      errores({" **ERROR**", libre({std::string_view(" Error *"), static_cast<long long>(k),
                                    std::string_view("* en algoritmo de")}),
               " optimizacion PMSQL"});
      return finalizar("**ERROR** En alg. de optimizacion PMSQL", 40) ? 1 : 2;
    }
  }
}

int DUAL(std::string_view ALGO) {
  diseno::ParDiseno par;
  bool ok = true;
  icon5(ok) = -5;
  if (!ok || !ponINF(-5)) {
    ErrorIrrecuperable("DUAL  ");
    return 0;
  }
  if (!mismaPalabra(ALGO, "PMRC")) {
    errores({" ** ERROR **", " Algoritmo no implementado:" + std::string(ALGO)});
    ErrorIrrecuperable("DUAL  ");
    return 0;
  }
  int M = 0, maxi = 0;
  double acc = 0;
  {
    int p = 0;
    if (BUSCA("ICON", p) != 0 || LECMDE1("MAXI", maxi) != 0 || LECMDD1("ACC", acc) != 0) {
      ErrorIrrecuperable("DUAL  ");
      return 0;
    }
    M = enteroMD(p);
  }
  INDUVF();
  if (EstadoProceso != 0) return 0;
  DUAPRO(0);
  if (EstadoProceso != 0) return 0;
  // Without constraints the dual has no variable: the minimiser of the approximate objective in
  // the box is the subproblem's solution.
  if (M == 0) return 0;
  // The dual is maximised over mu >= 0 with at most MAXI evaluations. It is flat at its maximum:
  // a stop on its value would leave the multipliers off by the square root of the accuracy, and
  // their design infeasible by as much (its constraints are the dual's gradient); the run judges
  // a design by its constraints within ACC, so the maximiser stops on them, within a tenth of
  // ACC. The design of the multipliers reached is left in VOPT.
  DatosDuales d;
  if (ASMEDU(d) != 0) return 0;
  // From a design that violates constraints the approximate ones may have no common point in the
  // box, and the dual then grows without bound: each constraint may be violated at a price per
  // unit (the elastic subproblem), which bounds its multiplier by that price.
  std::vector<double> w;
  double cota = HUGE_VAL;
  if (violaciones(d.N, M, d.XO, w, cota))
    avisoElastico(" Subproblema elástico: restricciones violadas en el punto de partida; precio", cota);
  else
    cota = HUGE_VAL;
  DualSeparable problema(d);
  std::vector<double> mu(d.MUL, d.MUL + M), dlg(d.DLG, d.DLG + M);
  std::vector<int> todas(static_cast<std::size_t>(M));
  for (int j = 0; j < M; ++j) todas[static_cast<std::size_t>(j)] = j;
  double D = *d.LG;
  // A maximisation that runs out of evaluations, or of steps that rise, is started again from the
  // multipliers it reached, as PMSQL is from the design it reached; the tenth failure asks.
  for (int r = 1;; ++r) {
    const int inf = MaximizaDual(M, mu.data(), dlg.data(), D, 0.1 * acc, maxi, problema, []() {
      DUALVF();
      return EstadoProceso == 0;
    }, cota);
    if (EstadoProceso != 0) return 0;
    if (!ponINF(inf)) {
      ErrorIrrecuperable("DUAL  ");
      return 0;
    }
    if (inf == 1) {
      if (cota < HUGE_VAL) {
        // The design of the multipliers violates the approximate constraints whose multipliers
        // the price holds: by how much it was relaxed.
        double relajacion = 0;
        for (int j = 0; j < M; ++j)
          if (mu[static_cast<std::size_t>(j)] >= cota * (1 - 1e-9)) relajacion = std::max(relajacion, dlg[static_cast<std::size_t>(j)]);
        optim::elastico.s = relajacion;
        optim::elastico.relajado = relajacion > acc;
        avisoElastico(" Violación mayor del subproblema elástico al final:", relajacion);
      }
      return 0;
    }
    if (inf == 2) {
      errores({"**Error**", libre({std::string_view("Numero maximo de iteraciones "),
                                   std::string_view("para el subproblema:"), static_cast<long long>(maxi)})});
    } else {
      errores({"**Error**", libre({std::string_view("Error "), static_cast<long long>(inf),
                                   std::string_view(" en algoritmo de "), std::string_view("optimización PMRC")})});
    }
    if (inf != 2 && inf != 3) {
      ErrorIrrecuperable("DUAL  ");
      return 0;
    }
    // The evaluation may stand at a step the maximiser rejected: the design and the curvature
    // are those of the multipliers reached again.
    if (!problema.evalua(mu.data(), todas, true, D, dlg.data())) {
      ErrorIrrecuperable("DUAL  ");
      return 0;
    }
    if (r == 10) return finalizar("**ERROR** En alg. de optimizacion PMRC", 40) ? 1 : 2;
    continuacion("Continuacion (multiplicadores iniciales los últimos alcanzados)");
  }
}

}  // namespace korvane
