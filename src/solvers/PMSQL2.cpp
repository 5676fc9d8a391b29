// PMSQL2: sequential quadratic programming with a least-distance subproblem, an inconsistency
// variable, an augmented-Lagrangian merit function searched along the joint direction of the
// variables and the multipliers, and a damped BFGS matrix kept as L D L'. It runs in direct mode
// (FUNC and GRAD called here) or by reverse communication (a return for every evaluation).
#include <cmath>
#include <string>

#include "files/files.h"
#include "platform/rt/formato.h"
#include "platform/rt/texto.h"
#include "platform/rt/unidades.h"
#include "programa/programa.h"
#include "solvers/interno_ql.h"
#include "solvers/solvers.h"

namespace korvane {

// Advanced once at each Iteracion step and reset by a cold start. The driver in PMSQL.cpp reads 0
// as "no run in progress" and creates the work arrays again.
int NITOPT = 0;
int NITSUB = 0;
// Cleared on each entry to PMSQL2 and set to 1 only when it returns for a second or later trial of
// the same line search.
int EvalRepetidaQL = 0;
// Scalars and flags that must outlive a return to the caller: in reverse communication the next
// call picks its step from IFAIL and goes on with the VLOG flags and counters kept here.
ComunQLDatos ComunQL;

namespace {

// A function-local static is built on first use, so a registration made during static
// initialisation still finds a constructed object.
FuncQL& funcRegistrada() {
  static FuncQL f;
  return f;
}
GradQL& gradRegistrada() {
  static GradQL g;
  return g;
}

// Whether the phase of an iteration is open: a run can end in the middle of one, and the phase
// timer only toggles.
bool faseIteracionAbierta = false;

void abreFaseIteracion() {
  if (!faseIteracionAbierta) TiemposFases("ITER-RQP");
  faseIteracionAbierta = true;
}
// Does nothing when the phase is closed, so a cold start, the end of a run and the loss of the
// arrays can each call it without knowing whether an iteration was under way.
void cierraFaseIteracion() {
  if (faseIteracionAbierta) TiemposFases("ITER-RQP");
  faseIteracionAbierta = false;
}

// A line on both listing files (results, then evolution).
void ambos(const ArreglosQL& a, std::string_view linea) {
  rt::escribeLinea(a.IFSAL, linea);
  rt::escribeLinea(a.IFEVD, linea);
}
void ambosUtf8(const ArreglosQL& a, const std::string& utf8) {
  rt::escribeLineaUtf8(a.IFSAL, utf8);
  rt::escribeLineaUtf8(a.IFEVD, utf8);
}
// One format can give several records (each slash opens a new one); each record goes to both files
// before the next, which keeps the two listings in the same order.
void ambosFormato(const ArreglosQL& a, std::string_view formato, std::initializer_list<rt::Valor> v) {
  for (const std::string& r : rt::formatea(formato, v)) ambos(a, r);
}

// A CP1252 line in which the byte `marca` stands for a character that CP1252 lacks.
std::string conLetra(const std::string& linea, char marca, std::string_view utf8) {
  // The text between marks is converted piece by piece and the UTF-8 letter is put in afterwards,
  // so its bytes never pass through the CP1252 conversion. With no mark in the line the loop adds
  // nothing and the last statement converts it whole.
  std::string out;
  std::size_t desde = 0;
  for (std::size_t p; (p = linea.find(marca, desde)) != std::string::npos; desde = p + 1)
    out += cp1252AUtf8(linea.substr(desde, p - desde)) + std::string(utf8);
  return out + cp1252AUtf8(linea.substr(desde));
}

}  // namespace

// Replaces both evaluations together. An empty function counts as not registered: FUNC or GRAD
// then ends in the unrecoverable error, leaving its output arguments untouched.
void PonEvaluacionesQL(FuncQL func, GradQL grad) {
  funcRegistrada() = std::move(func);
  gradRegistrada() = std::move(grad);
}

void FUNC(int M, int ME, int MMAX, int N, double& F, double* G, double* X) {
  if (!funcRegistrada()) {
    ErrorIrrecuperable("FUNC");
    return;
  }
  funcRegistrada()(M, ME, MMAX, N, F, G, X);
}

void GRAD(int M, int ME, int MMAX, int N, double& F, double* G, double* DF, double* DG, double* X,
          const std::int32_t* ACTI) {
  if (!gradRegistrada()) {
    ErrorIrrecuperable("GRAD");
    return;
  }
  gradRegistrada()(M, ME, MMAX, N, F, G, DF, DG, X, ACTI);
}

// With gradientes false it tests F and all M constraints; with true, DF and only the DG rows whose
// ACTI is set, as the other rows are not evaluated anew. The first bad value is written to IFERR
// with 1-based indices and puts kFalloDatosQL in IFAIL, so callers need only go to the end.
bool ValoresFinitosQL(const ArreglosQL& a, bool gradientes) {
  auto falla = [&](std::string nombre, double v) {
    rt::escribeLinea(a.IFERR, rt::formatea1("(1X,'** ERROR ** PMSQL2: valor no finito ',A,' = ',G15.6)",
                                            {std::string_view(nombre), v}));
    ComunQL.IFAIL = kFalloDatosQL;
    return false;
  };
  if (!gradientes) {
    if (!std::isfinite(*a.F)) return falla("F", *a.F);
    for (int j = 0; j < a.M; ++j)
      if (!std::isfinite(a.G[j])) return falla("G(" + std::to_string(j + 1) + ")", a.G[j]);
    return true;
  }
  for (int i = 0; i < a.N; ++i)
    if (!std::isfinite(a.DF[i])) return falla("DF(" + std::to_string(i + 1) + ")", a.DF[i]);
  for (int j = 0; j < a.M; ++j) {
    if (!a.ACTI[j]) continue;
    for (int i = 0; i < a.N; ++i) {
      // DG is stored by columns, one per variable, with MMAX as the stride: with MMAX = 3,
      // constraint j = 1 and variable i = 2 (both from 0) lie at 1 + 2*3 = 7.
      const double v = a.DG[j + static_cast<long>(i) * a.MMAX];
      if (!std::isfinite(v))
        return falla("DG(" + std::to_string(j + 1) + "," + std::to_string(i + 1) + ")", v);
    }
  }
  return true;
}

// The two demands share the same space, so the larger one counts; the final mmax words are added
// on top because PMSQL2 keeps there the constraint values of the start of the line search. The sum
// is formed in long and narrowed only at the end.
int LongitudWAQL(int M, int ME, int N) {
  const long mmax = M > 1 ? M : 1;
  const long dada = N + 2L * ME + (N + 4L) * (M - ME + 2L * N + 2) +
                    (M - ME + 2L * N + 4) * (N - ME + 2L) + kLWAConstante;
  // Sized for N + 1 variables, since the extended subproblem adds the inconsistency variable to
  // the N of the problem.
  const long subproblema = kWASubproblema + static_cast<long>(LongitudMCSUBQ(M, ME, N + 1));
  return static_cast<int>(std::max(dada, subproblema) + mmax);
}

int LongitudKWAQL(int M, int ME, int N) { return M - ME + 2 * N + kLKWAConstante; }

// A state machine: IFAIL and MODE choose the first step, each step names the next one, and Volver
// leaves. Whatever must survive a return for an evaluation lies in the arrays of `a` or in
// ComunQL, never in a local variable.
void PMSQL2(ArreglosQL& a) {
  ComunQLDatos& c = ComunQL;
  const int N = a.N, M = a.M, ME = a.ME, MMAX = a.MMAX, NMAX = a.NMAX;
  const int mtot = M + 2 * N;
  // Indices from 1, stored by columns with stride NMAX. The leading N by N upper triangle is the
  // factor R with B = R'R; element (N+1, N+1) is the weight of the inconsistency variable. The
  // pointer is read from `a` at each use, so it follows a relocation.
  auto dcl = [&](int i, int j) -> double& { return a.DCL[(i - 1) + static_cast<long>(j - 1) * NMAX]; };
  auto dg = [&](int j, int i) -> double& { return a.DG[(j - 1) + static_cast<long>(i - 1) * MMAX]; };
  double* qpW = a.WA + kWASubproblema;
  int* qpJW = a.KWA + kKWASubproblema;
  // The values at the start of a line search, which a failed search gives back: F and PHI at
  // their places near the front of WA, G after the subproblem's space at the end of WA.
  double* gInicio = a.WA + (a.LWA - MMAX);

  // The timer toggles, so every way out of this function has to call it once more.
  TiemposFases("PMSQL2  ");
  EvalRepetidaQL = 0;
  RepiteIteracion = 0;
  InterruptoresQL s;
  PARINL(s, NITOPT);
  int infa = s.INFA;

  // The order of the modes matters: 5 follows an evaluation of F and G, 4 follows the gradients, 6
  // goes before the gradients are asked for and 3 closes the run. Without vmu the merit function's
  // multipliers VMU are used.
  auto escala = [&](int modo, double* vmu = nullptr, const std::int32_t* filas = nullptr) {
    OPTIM3(modo, N, M, MMAX, *a.F, a.G, a.DF, a.DG, vmu ? vmu : a.VMU, c.SCBO, *a.SCF, a.SCG,
           c.VLOG[0], c.VLOG[1], infa, a.IFSAL, a.IFERR, filas);
  };
  auto merito = [&](int modo) {
    MERIQL(modo, M, ME, MMAX, N, mtot, c.ACC, a.PEN, *a.F, a.DF, a.G, a.DG, a.VMU, a.U, a.X,
           a.XL, a.XU, *a.PHI, a.DPHI, a.ACTI, a.WA, a.INDE);
  };
  // The sizes are arguments because three problems share this call: the plain one (M, ME, N), the
  // extended one with N + 1 variables, and the augmented-Lagrangian one with no constraints but
  // the bounds. The step comes back in DEL and the multipliers in U; modeq other than 0 is a
  // failure.
  auto subproblema = [&](int m, int me, int n, int& modeq) {
    MCSUBQ(m, me, MMAX, n, NMAX, a.DCL, a.CLF, a.DG, a.G, a.V, a.WOP, a.DEL, a.U, modeq, qpW, qpJW,
           a.IFEVD);
  };
  // The gradient of the Lagrangian at X from the subproblem's multipliers; along the
  // augmented-Lagrangian direction the gradient of the merit function takes the place of DF.
  auto gradienteLagrangiana = [&]() {
    if (c.VLOG[4])
      GRLAQL(N, M, MMAX, M + N, a.DF, a.DPHI, a.DLA, a.U, a.DG, 1);
    else
      GRLAQL(N, M, MMAX, M + N, a.DF, a.DF, a.DLA, a.U, a.DG, 0);
  };
  auto mensajeSubproblema = [&](int modeq, bool extendido) {
    if (!s.IEVO) return;
    ambos(a, "");
    ambos(a, "  **AVISO** ");
    ambosFormato(a, "(1X,' Error (',I4,') en resolucion subproblema cuadrático')",
                 {static_cast<long long>(modeq)});
    if (extendido && modeq == 2)
      ambos(a, rt::listaLibre({std::string_view(" Numero máximo de iteraciones en NNLS")}));
  };

  c.VLOG[5] = false;
  if (s.ANY && (c.IFAIL == 0 || c.IFAIL == -2)) {
    escala(7);
    escala(4);
  }
  const bool inverso = c.MODE == 2 || c.MODE == 7;
  c.VLOG[5] = inverso;

  // TrasEvaluacion and TrasGradientes are the points where a reverse-communication run resumes.
  // Extendido and ExtendidoSinRho share one body; neither recomputes the weight of the
  // inconsistency variable, which only Subproblema does.
  enum class Paso { Iteracion, Subproblema, Extendido, ExtendidoSinRho, Lagrangiano, Preparar,
                    Busqueda, TrasEvaluacion, Gradientes, TrasGradientes, Fin, Volver };
  Paso paso;
  // In reverse mode -2 means the caller has just supplied gradients and -1 function values; 9 asks
  // for the next iteration with the matrix and multipliers kept. Any other IFAIL starts the run
  // afresh, losing the counters.
  if (inverso && c.IFAIL == -2) {
    paso = Paso::TrasGradientes;
  } else if (inverso && c.IFAIL == -1) {
    paso = Paso::TrasEvaluacion;
  } else if (c.IFAIL == 9) {
    paso = Paso::Iteracion;
  } else {
    // Cold start.
    cierraFaseIteracion();
    c.NFUN = 0;
    c.NGRA = 0;
    NITOPT = 0;
    c.NQL = 0;
    *a.NOPT = 0;
    // Flags 0 and 1 tell whether F and G are scaled, 2 whether the search is over once the pending
    // evaluation arrives, 3 whether the step came from the extended subproblem, and 4 whether it
    // is an augmented-Lagrangian direction.
    c.VLOG[0] = c.VLOG[1] = c.VLOG[2] = c.VLOG[3] = c.VLOG[4] = false;
    // In reverse mode nothing is evaluated here: the caller must have F, G, DF and DG filled in
    // before the first call.
    if (!inverso) {
      for (int j = 0; j < M; ++j) a.ACTI[j] = 1;
      FUNC(M, ME, MMAX, N, *a.F, a.G, a.X);
      // An evaluation can move the work arrays, so the pointers are looked up again before GRAD
      // receives them. If that fails GRAD is not called at all, as its arguments would point to
      // memory no longer held.
      if (a.reubica && !a.reubica(a)) a.perdidos = true;
      if (!a.perdidos) GRAD(M, ME, MMAX, N, *a.F, a.G, a.DF, a.DG, a.X, a.ACTI);
      if (!a.perdidos && a.reubica && !a.reubica(a)) a.perdidos = true;
    }
    if (a.perdidos) {
      c.IFAIL = kFalloDatosQL;
      TiemposFases("PMSQL2  ");
      return;
    }
    c.NFUN = 1;
    c.NGRA = 1;
    paso = Paso::Iteracion;
    for (int j = 0; j < M; ++j) a.ACTI[j] = 1;
    if (!ValoresFinitosQL(a, false) || !ValoresFinitosQL(a, true)) {
      paso = Paso::Fin;
    } else {
      escala(1);
      // The inconsistency variable gets no linear term and no coupling with the others, only its
      // own diagonal weight, which starts at 1.
      a.CLF[N] = 0;
      a.DF[N] = 0;
      for (int k = 1; k <= NMAX; ++k) dcl(N + 1, k) = dcl(k, N + 1) = 0;
      dcl(N + 1, N + 1) = 1;
      // These modes start from the matrix already held in DCL and CD and from the multipliers in
      // U, instead of the unit matrix and zeros.
      const bool caliente = c.MODE == 1 || c.MODE == 6;
      if (caliente) {
        UNDFQL(N, NMAX, a.CD, 1.0e-70, c.IFAIL, infa, a.DCL, a.CLF, a.DF, a.IFSAL);
        if (c.IFAIL == 3) paso = Paso::Fin;
      } else {
        // With R the unit matrix, the linear term R^-T DF is DF itself, so CLF is a plain copy.
        for (int i = 1; i <= N; ++i) {
          a.CLF[i - 1] = a.DF[i - 1];
          a.CD[i - 1] = 1;
          for (int k = 1; k <= N; ++k) dcl(i, k) = i == k ? 1 : 0;
        }
      }
      if (paso != Paso::Fin) {
        for (int j = 0; j < mtot; ++j) {
          a.PEN[j] = 0.01;
          a.VMU[j] = caliente ? a.U[j] : 0;
        }
        // The first iteration reports PHI before the descent loop evaluates the merit function, so
        // it must have a value by now.
        merito(3);
      }
    }
  }

  // Three tolerances come from one: with ACC = 1e-8, the complementarity sum is held to 1e-8, the
  // sum of violations to 1e-4 and the largest component of the Lagrangian's gradient to 1e-2.
  const double raizAcc = std::sqrt(c.ACC), cuartaAcc = std::pow(c.ACC, 0.25);
  for (;;) {
    if (a.perdidos) {
      // The arrays moved out of reach during an evaluation (its report is written): nothing
      // more can be read or written.
      c.IFAIL = kFalloDatosQL;
      cierraFaseIteracion();
      paso = Paso::Volver;
    }
    switch (paso) {
      case Paso::Iteracion: {
        abreFaseIteracion();
        // Left set from the previous iteration, this flag would make the first trial of the new
        // search pass for its last.
        c.VLOG[2] = false;
        c.VLOG[3] = c.VLOG[4] = false;
        if (s.ANY) {
          escala(7);
          ITERQL(NITOPT, N, M, MMAX, mtot, a.X, *a.F, a.G, a.DF, a.DG, a.VMU, infa, a.IFSAL);
          escala(4);
        }
        ++NITOPT;
        // The count is advanced before the test, so MAXI = 10 lets nine iterations through and
        // stops at the tenth entry; MAXI = 1 stops right after the initial evaluation.
        if (NITOPT >= c.MAXI) {
          c.IFAIL = 1;
          for (int u : {a.IFSAL, infa ? a.IFEVD : 0}) {
            if (!u) continue;
            rt::escribeLinea(u, "");
            rt::escribeLinea(u, " Numero maximo de iteraciones");
            rt::escribeLinea(u, "");
          }
          paso = Paso::Fin;
          break;
        }
        // The subproblem's unknown is the step, so the bounds are shifted by X: XL = 1, X = 3, XU
        // = 4 allow a step from -2 to 1.
        for (int i = 0; i < N; ++i) {
          a.V[i] = a.XL[i] - a.X[i];
          a.WOP[i] = a.XU[i] - a.X[i];
        }
        paso = Paso::Subproblema;
        break;
      }

      case Paso::Subproblema: {
        // Modes from 5 up go straight to the extended subproblem; the others come to it only when
        // the plain one fails.
        if (c.MODE < 5) {
          int modeq = 0;
          subproblema(M, ME, N, modeq);
          ++c.NQL;
          // No inconsistency in the plain subproblem: the weight formula below and the penalty
          // update both read this entry, and would otherwise find the value of an earlier
          // iteration.
          a.DEL[N] = 0;
          c.VLOG[3] = false;
          if (modeq == 0) {
            c.VLOG[4] = false;
            paso = Paso::Preparar;
            break;
          }
        }
        // DFDE and DBD are left by an earlier Preparar, so the first iteration has none and keeps
        // the weight 1 of the cold start.
        if (NITOPT >= 2) {
          // rho = 2|DFDE DBD| / ((1 - delta) sqrt(DBD)), written without the quotient by DBD.
          const double unoMenosDelta = 1 - a.DEL[N];
          const double dbd = std::fmax(*a.DBD, 0.0);
          // With DFDE = -4, DBD = 9 and delta = 0.5 this gives 2*4*3/0.5 = 48. A delta of 1 or
          // more takes the ceiling, and the result is then held between 1 and 1000.
          double rho = unoMenosDelta > 0 ? 2 * std::fabs(*a.DFDE) * std::sqrt(dbd) / unoMenosDelta : 1000;
          if (!std::isfinite(rho)) rho = 1000;
          dcl(N + 1, N + 1) = std::fmin(1000.0, std::fmax(1.0, rho));
        }
        paso = Paso::Extendido;
        break;
      }

      case Paso::Extendido:
      case Paso::ExtendidoSinRho: {
        for (int i = 0; i < N; ++i) a.DEL[i] = 0;
        a.DEL[N] = 1;
        // The extra column relaxes each active constraint by delta times its value: with a zero
        // step and delta = 1 the linearised constraint is G - G = 0, so the extended problem has a
        // feasible point even when the plain one has none.
        for (int j = 1; j <= M; ++j) dg(j, N + 1) = a.ACTI[j - 1] ? -a.G[j - 1] : 0;
        a.V[N] = 0;
        a.WOP[N] = 1;
        int modeq = 0;
        subproblema(M, ME, N + 1, modeq);
        ++c.NQL;
        c.VLOG[3] = true;
        if (modeq != 0) {
          c.IFAIL = 10 + modeq;
          mensajeSubproblema(modeq, true);
          paso = Paso::Fin;
          break;
        }
        // Drop the multiplier of delta's lower bound: U keeps constraints, lower, upper bounds.
        for (int k = M + N + 2; k <= M + 2 * N + 1; ++k) a.U[k - 2] = a.U[k - 1];
        const double delta = a.DEL[N];
        if (infa)
          ambosFormato(a, "(/,1X,'Prevencion de inconsistencia: DELTA   ',D13.4)", {delta});
        if (s.IEVO)
          ambosFormato(a, "(/,1X,'Parametro de penalizacion DELTA: RHO   ',D13.4)",
                       {std::sqrt(dcl(N + 1, N + 1))});
        // A delta near 1 means the constraints were almost wholly relaxed and the step does little
        // to meet them, so it is refused.
        if (delta < 0.9) {
          c.VLOG[4] = false;
          paso = Paso::Preparar;
          break;
        }
        const double rho = dcl(N + 1, N + 1);
        dcl(N + 1, N + 1) = 10 * rho;
        // The test uses the weight just tried, not the raised one: starting from 1, the problem is
        // solved with 1, 10, 100 and 1000 before the augmented-Lagrangian direction is taken.
        paso = rho < 1000 ? Paso::Extendido : Paso::Lagrangiano;
        break;
      }

      case Paso::Lagrangiano: {
        c.VLOG[4] = true;
        if (s.IEVO) {
          ambos(a, "");
          ambos(a, "  **AVISO**");
          ambos(a, "  Direccion de busqueda tipo Lagrangiano Aumentado");
        }
        // The flag set above has to be in place first, and DPHI is needed at once: its first N
        // entries are the gradient used below, the following M serve for the multipliers.
        merito(4);
        // The linear term of the least-squares form is R^-T times the gradient, as for DF.
        for (int k = 1; k <= N; ++k) {
          // Forward substitution with R', in increasing k because each entry uses the earlier
          // ones. With R = (2 1; 0 1) and DPHI = (4, 5): CLF = 4/2 = 2, then (5 - 1*2)/1 = 3.
          double t = a.DPHI[k - 1];
          for (int i = 1; i < k; ++i) t -= dcl(i, k) * a.CLF[i - 1];
          a.CLF[k - 1] = t / dcl(k, k);
        }
        int modeq = 0;
        subproblema(0, 0, N, modeq);
        if (modeq > 0) {
          c.IFAIL = 10 + modeq;
          mensajeSubproblema(modeq, false);
          paso = Paso::Fin;
          break;
        }
        if (M > 0) {
          // Without constraints the subproblem leaves its 2N bound multipliers at the front of U;
          // they move up M places, last one first so that none is overwritten before it is copied.
          for (int k = 2 * N; k >= 1; --k) a.U[M + k - 1] = a.U[k - 1];
          for (int j = 0; j < M; ++j) a.U[j] = a.VMU[j] - a.DPHI[N + j];
        }
        paso = Paso::Preparar;
        break;
      }

      case Paso::Preparar: {
        // Clips what rounding leaves outside the bounds, so that a full step from X cannot pass
        // them by more than the rounding of the sum.
        for (int i = 0; i < N; ++i) a.DEL[i] = std::fmax(a.V[i], std::fmin(a.WOP[i], a.DEL[i]));
        *a.ALFM = 1;
        gradienteLagrangiana();
        double dfde = 0, gmax = 0;
        for (int i = 0; i < N; ++i) {
          dfde += a.DF[i] * a.DEL[i];
          // The gradient at the start of the step is kept because BFGSQL later needs both it and
          // the one at the new point.
          a.DLAO[i] = a.DLA[i];
          gmax = std::fmax(gmax, std::fabs(a.DLA[i]));
          a.XOLD[i] = a.X[i];
        }
        *a.DFDE = dfde;
        for (int j = 0; j < mtot; ++j) a.VMUO[j] = a.VMU[j];
        a.WA[kWAFInicio] = *a.F;
        for (int j = 0; j < M; ++j) gInicio[j] = a.G[j];
        double dbd = 0;
        // ETA = R d, and DBD is its squared length, so it equals d'Bd and cannot be negative. With
        // R = (2 1; 0 1) and d = (1, 1): ETA = (3, 1) and DBD = 10.
        for (int i = 1; i <= N; ++i) {
          double t = 0;
          for (int k = i; k <= N; ++k) t += dcl(i, k) * a.DEL[k - 1];
          a.ETA[i - 1] = t;
          dbd += t * t;
        }
        // BDEL = R' ETA = B d. In the same example it is (6, 4), whose product with d gives 10
        // again.
        for (int i = 1; i <= N; ++i) {
          const double* ci = a.DCL + static_cast<long>(i - 1) * NMAX;
          double t = 0;
          for (int k = 1; k <= i; ++k) t += ci[k - 1] * a.ETA[k - 1];
          a.BDEL[i - 1] = t;
        }
        *a.DBD = dbd;

        // Optimality measures.
        double dnorm = 0, lnorm = 0;
        for (int i = 0; i < N; ++i) {
          dnorm += a.DEL[i] * a.DEL[i];
          lnorm += a.DLA[i] * a.DLA[i];
        }
        dnorm = std::sqrt(dnorm);
        lnorm = std::sqrt(lnorm);
        double comp = std::fabs(dfde);
        if (c.VLOG[0]) {
          lnorm /= *a.SCF;
          comp /= *a.SCF;
        }
        double viol = 0, vmax = 0;
        int nviol = 0, jmax = 0;
        for (int j = 0; j < M; ++j) {
          double aj = std::fabs(a.G[j]);
          if (c.VLOG[1]) aj /= a.SCG[j];
          // Equalities count at any value; inequalities are met when G >= 0, but count as soon as
          // G is below ACC, so a tiny positive value also adds to the sum. The sums are in the
          // problem's own scale.
          if (j < ME || a.G[j] < c.ACC) {
            viol += aj;
            ++nviol;
            if (jmax == 0 || aj > vmax) {
              vmax = aj;
              jmax = j + 1;
            }
          }
          comp += std::fabs(a.U[j] * a.G[j]);
        }
        for (int i = 0; i < N; ++i)
          comp += std::fabs(a.U[M + i] * a.V[i]) + std::fabs(a.U[M + N + i] * a.WOP[i]);

        if (infa) {
          rt::escribeFormato(a.IFSAL,
                             "(/,1X,'Norma E. dirección de búsqueda       ',D12.5,/,1X,'Norma E. Gradiente de Lagrangiano    ',D12.5,/,1X,'Suma de violación de restricciones   ',D12.5,/,1X,'Maxima violación de restricciones    ',D12.5,/,1X,'Maxima violación en la restricción   ',I15,/)",
                             {dnorm, lnorm, viol, vmax, static_cast<long long>(jmax)});
        }
        if (s.IEVO) {
          if (c.VLOG[4]) {
            ambos(a, "");
            ambos(a, "  ** AVISO **");
            ambos(a, "  Direccion de busqueda tipo Lagrangiano Aumentado");
          }
          // F and PHI are reported in the problem's own scale, whatever scale the solver works in.
          const double f = c.VLOG[0] ? *a.F / *a.SCF : *a.F;
          ambosUtf8(a, conLetra(rt::formatea1("(1X,I4,'  F = ',D12.5,'  R(',I5,') = ',D12.5,'  \x01(',I3,') Rv = ',D12.5)",
                                              {static_cast<long long>(NITOPT - 1), f,
                                               static_cast<long long>(jmax), -vmax,
                                               static_cast<long long>(nviol), -viol}),
                              '\x01', "\xCE\xA3"));
        }
        if (infa) {
          const double phi = c.VLOG[0] ? *a.PHI / *a.SCF : *a.PHI;
          ambosUtf8(a, conLetra(rt::formatea1("(1X,4X,'  \x01 = ',D12.5,'  |d| =',D12.5,'  |L| =',D12.5,'  alfa0(',I3,') = ',F8.5)",
                                              {phi, dnorm, lnorm, static_cast<long long>(*a.ILIN), *a.ALF0}),
                              '\x01', "\xCF\x86"));
        }

        // Convergence.
        bool convergido = false, lagrangiano = false, reiniciaHessiano = false;
        // A step of practically zero length cannot improve anything, so below this limit only the
        // violation decides between convergence and another kind of direction.
        if (dbd >= 1.0e-70) {
          if (comp < c.ACC && viol <= raizAcc) {
            if (gmax > cuartaAcc) {
              // The Lagrangian's gradient is still large although the other tests hold. Such a
              // point is accepted at the third occurrence in the run (antes = 2); NOPT is reset
              // only by a cold start, so the three need not be consecutive.
              const int antes = *a.NOPT;
              ++*a.NOPT;
              convergido = antes >= 2;
              if (!convergido && dbd <= c.ACC) {
                // The step is short only because the curvature estimate is stiff along a
                // direction in which the Lagrangian still falls: the estimate starts again from
                // the unit matrix and the subproblem is solved with it.
                for (int i = 1; i <= N; ++i) {
                  a.CLF[i - 1] = a.DF[i - 1];
                  a.CD[i - 1] = 1;
                  for (int k = 1; k <= N; ++k) dcl(i, k) = i == k ? 1 : 0;
                }
                reiniciaHessiano = true;
              }
            } else {
              convergido = true;
            }
          }
        } else if (viol < raizAcc) {
          convergido = true;
        } else if (!(dbd > 0)) {
          // DBD is zero or not a number here and the constraints are still violated. One change to
          // the augmented-Lagrangian direction is allowed; if that is already the direction in
          // use, the run ends with IFAIL 7 instead of looping.
          if (c.VLOG[4]) {
            c.IFAIL = 7;
            if (s.IEVO) {
              ambos(a, "");
              ambos(a, " *\"Underflow\" en D(T)*B*D e iteracion imposible X");
            }
            paso = Paso::Fin;
            break;
          }
          lagrangiano = true;
        }
        if (convergido) {
          c.IFAIL = 0;
          paso = Paso::Fin;
          break;
        }
        if (reiniciaHessiano) {
          // Goes back without counting an iteration: X has not moved, so the shifted bounds in V
          // and WOP still hold.
          paso = Paso::Subproblema;
          break;
        }
        if (lagrangiano) {
          paso = Paso::Lagrangiano;
          break;
        }

        // Penalty update before the line search.
        if (!c.VLOG[4]) {
          // MERIQL receives these four values through the front of WA, so they must be stored
          // before the call that updates the penalties.
          a.WA[kWACurvatura] = dbd;
          a.WA[kWAPasoDescartado] = a.DEL[N];
          a.WA[kWATopePenalizacion] = 1.0e9;
          a.WA[kWAIteraciones] = static_cast<double>(NITOPT);
          merito(2);
        } else {
          double t = 0;
          for (int i = 0; i < N; ++i)
            t += std::fabs(a.U[M + N + i] * a.WOP[i]) + std::fabs(a.U[M + i] * a.V[i]) + a.DPHI[i] * a.DEL[i];
          // The predicted change is not clearly positive enough, so the penalties rise tenfold, up
          // to 1000, and DPHI is computed again because it depends on them.
          if (t <= cuartaAcc) {
            for (int j = 0; j < mtot; ++j) a.PEN[j] = std::fmin(1000.0, 10 * a.PEN[j]);
            merito(4);
          }
        }
        if (infa) rt::escribeFormato(a.IFSAL, "(/,1X,'Producto D(T)*B*D   ',D16.8)", {dbd});
        if (s.PARP) {
          std::vector<rt::Valor> v;
          for (int j = 0; j < mtot; ++j) v.emplace_back(a.PEN[j]);
          rt::escribeFormato(a.IFSAL, "(/,1X,'Parámetros de penalización',/,/,1(1X,4D16.8))",
                             std::span<const rt::Valor>(v));
        }

        // Descent loop.
        bool aBusqueda = false;
        // The slope of the merit function along the step and the multiplier change U - VMU must be
        // negative. Until it is, all penalties rise tenfold: with a largest penalty of 1, nine
        // slopes are tested before it reaches 1e9 and the direction is given up.
        for (;;) {
          merito(3);
          if (!c.VLOG[4]) merito(4);
          double prod = 0;
          for (int i = 0; i < N; ++i) prod += a.DPHI[i] * a.DEL[i];
          for (int j = 0; j < mtot; ++j) prod += (a.U[j] - a.VMU[j]) * a.DPHI[N + j];
          *a.PROD = prod;
          if (prod < 0) {
            if (infa) rt::escribeFormato(a.IFSAL, "(/,1X,'Producto DFI*P   ',D13.4)", {prod});
            *a.IFLI = 0;
            aBusqueda = true;
            break;
          }
          double pmax = 0;
          for (int j = 0; j < mtot; ++j) {
            a.PEN[j] *= 10;
            pmax = std::fmax(pmax, a.PEN[j]);
          }
          if (pmax < 1.0e9) {
            if (c.VLOG[4]) merito(4);
            continue;
          }
          break;
        }
        if (aBusqueda) {
          // Stored only now because the penalties raised in the loop change the merit function;
          // the value to give back after a failed search is the one under the final penalties.
          a.WA[kWAPhiInicio] = *a.PHI;
          paso = Paso::Busqueda;
          break;
        }
        // The ways out are tried in order: a heavier weight on the inconsistency variable while it
        // is below 1000, then the augmented-Lagrangian direction. When that one fails too, the run
        // ends with IFAIL 2, so the fallbacks cannot cycle.
        if (c.VLOG[4]) {
          c.IFAIL = 2;
          if (s.IEVO) {
            ambos(a, "");
            ambosFormato(a, "(1X,'Dirección de búsqueda no util: DFI*P',D13.4)", {*a.PROD});
          }
          paso = Paso::Fin;
        } else if (c.VLOG[3] && dbd >= c.ACC && dcl(N + 1, N + 1) < 1000) {
          dcl(N + 1, N + 1) *= 10;
          paso = Paso::ExtendidoSinRho;
        } else {
          paso = Paso::Lagrangiano;
        }
        break;
      }

      case Paso::Busqueda: {
        // IFLI tells the outcome: 0 the step is accepted, 1 the search failed, anything else needs
        // F and G at the new X.
        BUSLIN(a, c, 1.0e-4, 0.1, infa);
        if (*a.IFLI == 0) {
          paso = Paso::Gradientes;
        } else if (*a.IFLI == 1) {
          // The search failed: the run ends at the point where it started.
          for (int i = 0; i < N; ++i) a.X[i] = a.XOLD[i];
          for (int j = 0; j < mtot; ++j) a.VMU[j] = a.VMUO[j];
          *a.F = a.WA[kWAFInicio];
          for (int j = 0; j < M; ++j) a.G[j] = gInicio[j];
          *a.PHI = a.WA[kWAPhiInicio];
          paso = Paso::Fin;
        } else {
          c.IFAIL = -1;
          // A later trial of the same line search is no new iterate: the caller's refresh
          // rewrites the history row of the iteration instead of opening one.
          if (*a.ILIN > 1) {
            EvalRepetidaQL = 1;
            if (inverso) RepiteIteracion = 1;
          }
          paso = Paso::Volver;
        }
        break;
      }

      case Paso::TrasEvaluacion: {
        ++c.NFUN;
        if (!ValoresFinitosQL(a, false)) {
          // The point, multipliers, F, G and PHI go back to the start of the search, so that the
          // run ends on finite values; IFAIL was already set by the check.
          for (int i = 0; i < N; ++i) a.X[i] = a.XOLD[i];
          for (int j = 0; j < mtot; ++j) a.VMU[j] = a.VMUO[j];
          *a.F = a.WA[kWAFInicio];
          for (int j = 0; j < M; ++j) a.G[j] = gInicio[j];
          *a.PHI = a.WA[kWAPhiInicio];
          paso = Paso::Fin;
          break;
        }
        escala(5);
        merito(3);
        // When the search had already settled on this trial point, its values were all that was
        // missing and the gradients come next; otherwise the search judges the trial.
        paso = c.VLOG[2] ? Paso::Gradientes : Paso::Busqueda;
        break;
      }

      case Paso::Gradientes: {
        merito(1);
        escala(6);
        // Both modes meet again in TrasGradientes: here the caller evaluates the gradients and
        // calls again with IFAIL -2, while direct mode calls GRAD and goes on at once.
        if (inverso) {
          c.IFAIL = -2;
          paso = Paso::Volver;
          break;
        }
        GRAD(M, ME, MMAX, N, *a.F, a.G, a.DF, a.DG, a.X, a.ACTI);
        if (a.reubica && !a.reubica(a)) a.perdidos = true;
        paso = Paso::TrasGradientes;
        break;
      }

      case Paso::TrasGradientes: {
        ++c.NGRA;
        if (!ValoresFinitosQL(a, true)) {
          escala(5);  // the end unscales the values
          paso = Paso::Fin;
          break;
        }
        // Only the rows just evaluated are scaled; the others are in the solver's scale already.
        escala(4, nullptr, a.ACTI);
        if (c.VLOG[4]) merito(4);
        // DLA now becomes the gradient at the new point with the same multipliers U, so its
        // difference from DLAO reflects the change of X alone, as the matrix update needs.
        gradienteLagrangiana();
        BFGSQL(N, NMAX, *a.ALF0, *a.DBD, 0.2, a.BDEL, a.ETA, a.DLA, a.DLAO, a.DEL, a.CD, a.DCL);
        // Rebuilds R in DCL from the updated factors, and CLF from the new DF; the next subproblem
        // reads both. IFAIL 3 means this could not be done, and the run ends.
        UNDFQL(N, NMAX, a.CD, 1.0e-70, c.IFAIL, infa, a.DCL, a.CLF, a.DF, a.IFSAL);
        if (c.IFAIL == 3) {
          paso = Paso::Fin;
          break;
        }
        cierraFaseIteracion();
        if (inverso) {
          // Reverse mode returns after each completed iteration as well; the next call with IFAIL
          // 9 goes straight to Iteracion.
          c.IFAIL = 9;
          paso = Paso::Volver;
        } else {
          paso = Paso::Iteracion;
        }
        break;
      }

      case Paso::Fin: {
        cierraFaseIteracion();
        // U is passed in place of VMU because the subproblem's multipliers are the ones handed
        // back and listed.
        escala(3, a.U);
        // The bound multipliers come back in the problem's own scale too, as the constraints'.
        if (c.VLOG[0])
          for (int k = M; k < mtot; ++k) a.U[k] /= *a.SCF;
        if (s.RESF)
          FINQL(N, M, mtot, *a.F, a.X, a.U, a.G, a.V, a.WOP, c.NFUN, c.NGRA, c.NQL, a.IFSAL);
        paso = Paso::Volver;
        break;
      }

      case Paso::Volver:
        TiemposFases("PMSQL2  ");
        return;
    }
  }
}

}  // namespace korvane
