// The direct optimisation: sequential quadratic programming on exact evaluations of the design
// (MP_OPTIM_DIRE) with the workspace of its solver (ASMEOP).
#include <algorithm>
#include <cstdint>
#include <functional>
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
#include "programa/programa.h"
#include "solvers/solvers.h"

namespace korvane {

EnganchesDirecta enganchesDirecta;

void ASMEOP() {
  diseno::ParDiseno par;
  std::vector<int> icon;
  if (!par.ok() || !optim::icon(icon)) return ErrorIrrecuperable("ASMEOP");
  const int m = icon[0], n = std::max(icon[2], 0), mmax = std::max(m, 1);
  int p = 0;
  if (CREA_C("F", "D", 1, 1, 1, p) != 0 || CREA_C("G", "D", mmax, 1, 1, p) != 0 ||
      CREA_C("DG", "D", mmax, n + 1, 1, p) != 0 || CREA_C("DF", "D", n + 1, 1, 1, p) != 0 ||
      CREA_C("ACTI", "L", mmax + 5, 1, 1, p) != 0)
    return ErrorIrrecuperable("ASMEOP");
  for (int j = 0; j < m; ++j) logicoMD(p + j) = 1;
}

// ---- The direct optimisation ------------------------------------------------------------------

namespace {

struct Direct {
  int maxi = 0, mode = 0, nrit = 0, ultimaMostrada = 0;
  std::string algo;
};

bool leeOpciones(Direct& r) {
  diseno::ParDiseno par;
  return par.ok() && diseno::leeA("ALGO", r.algo) && diseno::leeE("MAXI", r.maxi) && diseno::leeE("MODE", r.mode) &&
         diseno::leeE("NRIT", r.nrit);
}

bool gradientesPrimero(int mode) { return mode == 2 || mode == 7 || mode == 12; }

bool icon56(int& k, int* pone5 = nullptr, int* pone6 = nullptr, int* lee6 = nullptr) {
  diseno::ParDiseno par;
  int p = 0;
  if (!par.ok() || BUSCA("ICON", p) != 0) return false;
  if (pone5) enteroMD(p + 4) = *pone5;
  if (pone6) enteroMD(p + 5) = *pone6;
  k = enteroMD(p + 4);
  if (lee6) *lee6 = enteroMD(p + 5);
  return true;
}

// The objective of the design in the store; one that cannot be read is the run's unrecoverable
// error.
double fobj() {
  diseno::ParDiseno par;
  double f = 0.0;
  if (LECMDD1("FOBJ", f) != 0) ErrorIrrecuperable("MP_OPTIM_DIRE");
  return f;
}

void imprime() {
  ORDPRO("MPEFDA", "IMPR", "PO");
  if (EstadoProceso == 0) ORDPRO("MPEFDA", "BORR", "PO");
  if (EstadoProceso == 0) MPEFDA();
}

void ventanas(const char* cabg, const char* refu) {
  TituloVentanas(cabg, refu);
  if (EstadoProceso != 0) return ErrorIrrecuperable("MP_OPTIM_DIRE");
  RepMF();
}

void tiempo() {
  int h = 0, mi = 0, s = 0, ms = 0;
  Cronometro("TIEMPO", h, mi, s, ms);
  std::string t = "T-CPU: ";
  t += rt::formatea1("I3", {static_cast<long long>(h)}) + ":" + rt::formatea1("I2", {static_cast<long long>(mi)}) + ":" +
       rt::formatea1("I2", {static_cast<long long>(s)}) + "." + rt::formatea1("I3", {static_cast<long long>(ms)});
  BarraEstado(1, "TEXTO", t);
}

void nuevaIteracion(Direct& r) {
  ventanas("DIEX", "IVF ");
  r.ultimaMostrada = NITOPT;
  std::string t = "Iter: " + rt::formatea1("I4", {static_cast<long long>(NITOPT)}) + ", Fobj = " +
                  rt::formatea1("G15.6", {fobj()});
  BarraEstado(3, "TEXTO", t);
}

// The question at an exhausted iteration limit; true when the run ends at once (Yes).
bool limite(bool primera) {
  banderasOptimizacion.IEVPEN = 1;
  if (primera) {
    optim::errores({" ** AVISO **", "    Realizado el número máximo de iteraciones"});
  } else {
    optim::errores({" ** AVISO **", "    Realizado el maximo de iteraciones."});
  }
  const std::vector<std::string> l =
      primera ? std::vector<std::string>{"  Realizado el número máximo de iteraciones.", "  ¿Finalizar Si / No ?"}
              : std::vector<std::string>{"   Realizado el número maximo de iteraciones.", "   ¿Finalizar Si / No ?"};
  int si = 0;
  PreguntaSiNo(l, 60, 2, si);
  return si != 0;
}

// A solve that ended at its iteration limit, or whose solver stopped with an error it is not
// started again after: the run stops before it converged.
void limiteAlcanzado(const Direct& r) {
  DisenoNoConvergido(rt::formatea1("'alcanzado el número máximo de iteraciones (MAXIT = ',I0,')'",
                                   {static_cast<long long>(r.maxi)}),
                     "Aumente MAXIT para dejar continuar la optimización.");
}
void noConvergido(int codigo, int mode, bool pmrc) {
  const std::string motivo = rt::formatea1("'el algoritmo de optimización terminó con el índice de error ',I0",
                                           {static_cast<long long>(codigo)});
  const char* consejo = mode > 10 ? "Revise el archivo de errores (.err); otro algoritmo (ALGO) puede resolverlo."
                                  : "Con MODO = 12 el algoritmo continúa desde el último diseño tras un error.";
  // Constraints that seem inconsistent (PMRCAD's 5, PMSQL's 13) leave a design that the final
  // check finds infeasible, and says so.
  if (codigo == (pmrc ? 5 : 13))
    DisenoNoConvergidoSiFactible(motivo, consejo);
  else
    DisenoNoConvergido(motivo, consejo);
}

}  // namespace

void MP_OPTIM_DIRE() {
  TiemposFases("MP_OPT_D");
  bool faseAbierta = true;
  auto cierraFase = [&] {
    if (faseAbierta) TiemposFases("MP_OPT_D");
    faseAbierta = false;
  };
  // The iterations of the solver's earlier starts; with NITOPT, those of the run.
  int hechas = 0;
  IteracionesDirecta = 0;
  struct Al {
    std::function<void()> f;
    ~Al() { f(); }
  } al{[&] {
    IteracionesDirecta = hechas + std::max(NITOPT, 0);
    cierraFase();
  }};
  Direct r;
  auto falla = [] {
    dia_Progreso(1000000, 0, 0, 0, "");
    ErrorIrrecuperable("MP_OPTIM_DIRE");
  };
  auto cierra = [] { dia_Progreso(1000000, 0, 0, 0, ""); };
  if (!leeOpciones(r)) return falla();
  BanderasOptimizacion& b = banderasOptimizacion;
  auto paso = [&](const std::string& algo) {
    if (enganchesDirecta.paso) return enganchesDirecta.paso(algo);
    if (algo == "PMSQ") {
      diseno::ParDiseno par;
      PMSQL();
    } else {
      PMRC();
    }
  };
  // A solve that had every constraint and still ends with one violated is started again from its
  // design this many times at most (each start from the top has the whole iteration limit again).
  int reiniciosCompletos = 2;
  // Start from the top.
  for (;;) {
    int k = 0, menos5 = -5;
    if (!icon56(k, &menos5, &r.maxi)) return falla();
    {
      diseno::ParDiseno par;
      int p = 0;
      if (!par.ok() || CREA_C("INF", "E", 1, 1, 1, p) != 0 || ESCMDE1("INF", -5) != 0) return falla();
    }
    hechas += std::max(NITOPT, 0);
    NITOPT = 0;
    if (!leeOpciones(r)) return falla();
    {
      int limite6 = r.maxi;
      if (!icon56(k, nullptr, &limite6)) return falla();
    }
    dia_Progreso(0, std::max(r.maxi, 1), 0, 0, "");
    r.ultimaMostrada = 0;
    bool revisionReinicia = false;
    // From the design reached (a failure restart continues here).
    for (;;) {
      if (NITOPT >= 0) dia_Progreso(std::max(NITOPT, 1), std::max(r.maxi, 1), static_cast<float>(NITOPT),
                                    static_cast<float>(fobj()), "");
      if (EstadoProceso != 0) return cierra();
      tiempo();
      if (b.IEVPEN == 1) {
        M_FUNCS(b.IPREPA == 0 ? 1 : 0);
        if (EstadoProceso != 0) return cierra();
        b.IPREPA = 1;
        b.IEVPEN = 0;
        ventanas("DIEX", "IVF ");
        if (EstadoProceso != 0) return cierra();
      }
      std::string escalv;
      {
        diseno::ParDiseno par;
        diseno::leeA("ESCALV", escalv);
      }
      if (escalv.compare(0, 2, "SI") == 0) {
        int propio = 0;
        M_ESCD(1, propio);
        if (EstadoProceso != 0) return cierra();
        b.IEVPEN = 0;
      }
      if (r.maxi <= 0) {
        ventanas("DIEX", " VFS");
        return cierra();
      }
      if (gradientesPrimero(r.mode)) {
        intDER();
        if (EstadoProceso != 0) return cierra();
        TituloVentanas("", "   S");
        if (enganchesMetodos.RefrescoFunciones) enganchesMetodos.RefrescoFunciones();
      }
      imprime();
      if (EstadoProceso != 0) return cierra();
      // The solver loop.
      int fin = 0;  // 1 end of the run, 2 revision restart, 3 failure restart
      while (fin == 0) {
        if (NITOPT > 0) dia_Progreso(NITOPT, std::max(r.maxi, 1), static_cast<float>(NITOPT), static_cast<float>(fobj()), "");
        if (EstadoProceso != 0) return cierra();
        const std::string algo = rellena(r.algo, 4);
        if (algo != "PMSQ" && algo != "PMRC") {
          optim::errores({" ** ERROR **", "    Algoritmo de Optimización *" + algo + "* no válido"});
          return falla();
        }
        paso(algo);
        if (EstadoProceso != 0) return cierra();
        int inf = 0;
        {
          diseno::ParDiseno par;
          if (!icon56(k) || LECMDE1("INF", inf) != 0) return falla();
        }
        const bool pmrc = algo == "PMRC";
        if (k == -2 && !pmrc) {
          intDER();
          if (EstadoProceso == 0) imprime();
          if (EstadoProceso != 0) return cierra();
          TituloVentanas("", "   S");
          if (enganchesMetodos.RefrescoFunciones) enganchesMetodos.RefrescoFunciones();
        } else if (k == -1 && !pmrc) {
          b.IEVPEN = 1;
          intFUN();
          b.IEVPEN = 0;
          if (EstadoProceso != 0) return cierra();
          if (NITOPT > r.ultimaMostrada) nuevaIteracion(r);
        } else if (pmrc && inf == 0) {
          intFUN();
          if (EstadoProceso == 0) intDER();
          if (EstadoProceso != 0) return cierra();
          b.IEVPEN = 0;
          ventanas("DIEX", "IVFS");
          ORDPRO("MPEFDA", "IMPR", "PO");
          if (EstadoProceso == 0) ORDPRO("MPEFDA", "BORR", "PO");
          if (EstadoProceso != 0) return cierra();
        } else if ((!pmrc && k == 0) || (pmrc && inf == 1)) {
          fin = 2;
        } else if (pmrc && inf == 2) {
          fin = 3;
        } else if (!pmrc && k == 9) {
          b.IEVPEN = 1;
        } else if (!pmrc && ((k >= 1 && k <= 7) || (k >= 11 && k <= 17))) {
          fin = 3;
        } else {
          fin = 1;
          noConvergido(pmrc ? inf : k, r.mode, pmrc);
        }
        if (fin == 2) {
          // The end of a solve: constraints left out of it, or held only to the solver's
          // accuracy, may be violated.
          std::vector<int> icon, icpd;
          {
            diseno::ParDiseno par;
            if (!optim::icon(icon) || !optim::icpd(icpd)) return falla();
          }
          fin = 1;
          // The solver stops on the accuracy of its objective, and may leave a constraint it had
          // violated beyond ACC as well: a solve that had every constraint is revised too, and
          // started again from its design a few times (a fresh start refines the multipliers and
          // the curvature the first one ended with).
          const bool completo = icon[0] >= icpd[0];
          if (!completo || reiniciosCompletos-- > 0) {
            int violada = 0, segunda = 0;
            double maxima = 0.0;
            MREVRE(violada, segunda, maxima);
            if (EstadoProceso != 0) return cierra();
            if (violada) {
              optim::evdYrst({" * ATENCION * Existe alguna restriccion violada"});
              int l6 = 0;
              if (!icon56(k, nullptr, nullptr, &l6)) return falla();
              l6 -= r.nrit;
              if (!icon56(k, nullptr, &l6)) return falla();
              if (l6 <= 0) {
                limiteAlcanzado(r);
                if (limite(false)) return cierra();
              } else {
                optim::evdYrst({" Se empieza de nuevo con el diseño último alcanzado"});
                // The solve starts again with the constraints the revision found: the set-up
                // reduces the constraint set anew at the design reached.
                b.IEVPEN = 1;
                b.IPREPA = 0;
                revisionReinicia = true;
              }
            }
          }
        } else if (fin == 3) {
          b.IEVPEN = 1;
          fin = 1;
          if (r.mode <= 10) noConvergido(pmrc ? inf : k, r.mode, pmrc);
          if (r.mode > 10) {
            int l6 = 0;
            if (!icon56(k, nullptr, nullptr, &l6)) return falla();
            l6 -= r.nrit;
            if (!icon56(k, nullptr, &l6)) return falla();
            if (l6 <= 0) {
              limiteAlcanzado(r);
              if (limite(true)) return cierra();
            } else {
              const std::string ks = rt::formatea1("I4", {static_cast<long long>(k)});
              for (int u : {IFEVD, IFSAL}) {
                for (int q = 0; q < 4; ++q) diseno::escribe(u, "");
                diseno::escribe(u, " " + std::string(49, '='));
                diseno::escribe(u, " Índice de Error " + ks);
                diseno::escribe(u, " Continuación (Diseño inicial el último alcanzado)");
                diseno::escribe(u, " " + std::string(49, '='));
              }
              hechas += std::max(NITOPT, 0);
              NITOPT = 0;
              r.ultimaMostrada = 0;
              dia_Progreso(0, std::max(l6, 1), 0, 0, "");
              fin = 4;  // continue from the design reached
            }
          }
        }
      }
      if (fin == 4) {
        int menos = -5;
        if (!icon56(k, &menos)) return falla();
        {
          diseno::ParDiseno par;
          if (ESCMDE1("INF", -5) != 0) return falla();
        }
        continue;
      }
      break;
    }
    if (revisionReinicia) continue;
    break;
  }
  // The end of the run.
  cierra();
  if (gradientesPrimero(r.mode)) ventanas("DIEX", " VFS");
}

}  // namespace korvane
