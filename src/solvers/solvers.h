// Mathematical-programming solvers: the sequential quadratic programming solver PMSQL2 with its
// least-squares subproblem kernels, line search, quasi-Newton update, scaling and reports, and its
// drivers on the work store; the reverse-communication solver PMRCAD with its dual active-set
// subproblem; the dual evaluation of the separable approximations.
//
// Arrays are passed as pointers to their first element and addressed 1-based in the comments, as
// the store holds them: a matrix is stored by columns with its leading dimension, element (i, j)
// of a matrix of leading dimension L at [(i-1) + (j-1)*L]. Logical arrays are 32-bit words (0 or
// 1), as the store's logical view. No routine allocates but the dual's maximiser and its
// evaluation (their scratch vectors); none writes a message but those named.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace korvane {

// ---------------------------------------------------------------------------------------------
// Counters shared with the optimisation drivers

// Iteration counter of the optimiser run under way (PMSQL2 counts its iterations here; the
// approximate optimisation resets it at the start of each cycle).
extern int NITOPT;
// Cycle counter of the approximate optimisation (1 for the first subproblem).
extern int NITSUB;
// 1 while PMSQL2 returns for the values of a second or later trial step of one line search
// (such an evaluation is not a new iterate); 0 at every entry.
extern int EvalRepetidaQL;

// ---------------------------------------------------------------------------------------------
// Non-negative least squares and orthogonal transformations

// Householder transformation: mode 1 constructs it from the pivot vector U (element k at
// U[(k-1)*IUE]) and applies it, mode 2 applies one constructed earlier, to NCV vectors of CVEC
// (element stride ICE, vector stride ICV); it acts on elements LPIVOT and L1..M.
void HOUSQL(int MODE, int LPIVOT, int L1, int M, double* U, int IUE, double& UP, double* CVEC,
            int ICE, int ICV, int NCV);
// Plane rotation with CO*P1 + SI*P2 = SIG and -SI*P1 + CO*P2 = 0, and its application.
void GIVCQL(double P1, double P2, double& CO, double& SI, double& SIG);
void GIVAQL(double CO, double SI, double& X, double& Y);
// min |A x - b| over x >= 0 by the active-set method. A (MDA x N) and B are destroyed; W gets
// the dual vector, INDEX the sets. MODE 1 solved, 2 M or N not positive, 3 iteration limit 3N
// (its line " NNLS Excesivo numero de iteraciones." on unit IOUT).
void NNLS(double* A, int MDA, int M, int N, double* B, double* X, double& RNORM, double* W,
          double* ZZ, int* INDEX, int& MODE, int IOUT);

// ---------------------------------------------------------------------------------------------
// Quadratic subproblem as a least-distance problem

// Words of W that MCSUBQ needs for M constraints (ME equalities) and N unknowns.
[[nodiscard]] int LongitudMCSUBQ(int M, int ME, int N);
// min 1/2 |R d + CV|^2 subject to CON + A d = 0 (rows 1..ME), CON + A d >= 0 (rows ME+1..M) and
// DL <= d <= DU, with R (NMAX x N) upper triangular. U gets M + 2N multipliers: the constraints
// in order, then the N lower and the N upper bounds. MODE 0 solved, 1 cannot be set up (N < 1,
// ME >= N, a zero pivot of the equality rows), 2 iteration limit of NNLS, 3 incompatible.
void MCSUBQ(int M, int ME, int MMAX, int N, int NMAX, const double* R, const double* CV,
            const double* A, const double* CON, const double* DL, const double* DU, double* D,
            double* U, int& MODE, double* W, int* JW, int IOUT);
// Minimum-norm z subject to E z = F (MC rows) and G z >= H (MG rows); U gets the MC equality
// and then the MG inequality multipliers. MODE 1 solved, 2 not solvable (MC >= N or a zero
// pivot), 3 NNLS limit, 4 incompatible.
void MCIGDE(double* E, int LDE, int MC, int N, double* F, double* G, int LDG, int MG, double* H,
            double* Z, double& ZNRM, double* W, int* JW, int& MODE, double* U, int IOUT);
// Minimum-norm z subject to G z >= H through the dual non-negative least squares.
// MODE 1 solved, 2 N < 1, 3 NNLS limit, 4 incompatible.
void MCDESI(const double* G, int LDG, int MG, int N, const double* H, double* Z, double& ZNRM,
            double* W, int* JW, int& MODE, double* U, int IOUT);

// ---------------------------------------------------------------------------------------------
// Quasi-Newton update of B = L D L^T (L unit lower triangular in the strict lower triangle of
// DCL, D in CD) and its triangular factor R = D^1/2 L^T in the upper triangle of DCL

// Damped BFGS update for the step ALF*DEL and the gradient change DLA - DLAO; DBD in: d'Bd, out:
// s'Bs. BDEL (B d) and Y are destroyed. A step with s'Bs or s'y not positive and finite leaves
// the factors as they are.
void BFGSQL(int N, int NMAX, double ALF, double& DBD, double THETA, double* BDEL, double* Y,
            const double* DLA, const double* DLAO, const double* DEL, double* CD, double* DCL);
// B := B + z z' - w w' on the factors (Z and W destroyed).
void LDLQL(int N, int NMAX, double* DCL, double* CD, double* Z, double* W);
// R from L and D, and CLF = R^-T DF. A diagonal sqrt(D(i)) <= EPS sets IFAIL 3 (with IPRINT its
// line on unit IOUT) and stops.
void UNDFQL(int N, int NMAX, const double* CD, double EPS, int& IFAIL, int IPRINT, double* DCL,
            double* CLF, const double* DF, int IOUT);
// Gradient of the Lagrangian: DF (or DFALT when IFLAG != 0) less the lower-bound multiplier
// U(M+i), plus the upper-bound multiplier U(K+i), and, when IFLAG = 0, less U(j) times row j of
// DG for every U(j) != 0.
void GRLAQL(int N, int M, int MMAX, int K, const double* DF, const double* DFALT, double* DLA,
            const double* U, const double* DG, int IFLAG);

// ---------------------------------------------------------------------------------------------
// Scaling of objective and constraints

// Modes 1 (decide and apply), 2 to 7 (apply or remove the factors fixed by mode 1), as the
// solver uses them. FILAS, when given, limits the rows of DG scaled or unscaled to those with a
// true flag (the rows just evaluated); the other rows keep the state they are in. With SCBO < 0
// the caller's SCF and SCG(j) are used where they are positive and finite, the computed factor
// elsewhere; an objective of 0 gets the factor 1.
void OPTIM3(int MODE, int N, int M, int MMAX, double& F, double* G, double* DF, double* DG,
            double* VMU, double SCBO, double& SCF, double* SCG, bool& IFSCAL, bool& IGSCAL,
            int IPRINT, int IOUT, int IERR, const std::int32_t* FILAS = nullptr);

// ---------------------------------------------------------------------------------------------
// Merit function and step-length control

// Modes: 1 active set, 2 penalty update from PAR (d'Bd, delta, growth limit, iteration), 3 value
// PHI, 4 gradient DPHI (N + MTOT).
void MERIQL(int MODE, int M, int ME, int MMAX, int N, int MTOT, double ACC, double* PEN, double F,
            const double* DF, const double* G, const double* DG, const double* VMU,
            const double* U, const double* X, const double* XL, const double* XU, double& PHI,
            double* DPHI, std::int32_t* ACTI, const double* PAR, std::int32_t* INDE);
// Armijo acceptance and the quadratic-interpolation reduction; the state in IREV and SAVE(2).
void PASOQL(double& ALPHA, double ALPHA0, double PHI, double& DPHI, double MU, double AMIN,
            int& ITER, int MAXIT, int& IREV, double* SAVE);

// ---------------------------------------------------------------------------------------------
// PMSQL2: the state block, the arrays and the iteration

// The state block of PMSQL2; VLOG: 1 objective scaled, 2 constraints scaled, 3 line search
// ended, 4 last subproblem with the inconsistency variable, 5 augmented-Lagrangian direction,
// 6 reverse communication.
struct ComunQLDatos {
  double ACC = 0.001;
  double SCBO = 1000.0;
  int MAXF = 10;
  int MAXI = 40;
  int IMRO = 0;
  int MODE = 2;
  int IFAIL = -5;
  int NFUN = 0, NGRA = 0, NQL = 0;
  bool VLOG[6] = {false, false, false, false, false, false};
  // Whether the subproblem of a cycle is solved finer than ACC (PrecisionSubproblemaQL), by DIREQL
  // and by the PMRCAD step of the approximated subproblem alike.
  bool subproblemaFino = true;
};
extern ComunQLDatos ComunQL;

// The arrays and scalars PMSQL2 works on (each a pointer to its first element), with their
// sizes. In direct mode `reubica`, when set, is called after every evaluation so that arrays of
// the work store are looked up again (an evaluation may move them); when it fails, `perdidos`
// is set and the solver returns at once without touching any array.
struct ArreglosQL {
  int M = 0, ME = 0, MMAX = 1, N = 0, NMAX = 1;
  double* X = nullptr;  // N
  double* F = nullptr;  // 1
  double* G = nullptr;  // MMAX
  double* DF = nullptr;  // NMAX
  double* DG = nullptr;  // MMAX x NMAX
  double* U = nullptr;   // M + 2N + 2
  double* XL = nullptr;  // N
  double* XU = nullptr;  // N
  double* DCL = nullptr;  // NMAX x NMAX
  double* CD = nullptr;   // NMAX
  double* VMU = nullptr;  // M + 2N
  double* DEL = nullptr;  // NMAX
  double* DLA = nullptr;  // N
  double* CLF = nullptr;  // NMAX
  double* BDEL = nullptr;  // N
  double* ETA = nullptr;   // N
  double* XOLD = nullptr;  // N
  double* DLAO = nullptr;  // N
  double* V = nullptr;     // NMAX
  double* WOP = nullptr;   // NMAX
  double* VMUO = nullptr;  // M + 2N
  double* DPHI = nullptr;  // M + 3N
  double* PEN = nullptr;   // M + 2N
  double* SCG = nullptr;   // MMAX
  double* WA = nullptr;    // LWA (LongitudWAQL)
  int LWA = 0;
  int* ILIN = nullptr;
  int* IFLI = nullptr;
  int* NOPT = nullptr;
  int* KWA = nullptr;  // LKWA
  int LKWA = 0;
  double* PHI = nullptr;
  double* DFDE = nullptr;
  double* DBD = nullptr;
  double* ALFM = nullptr;
  double* ALF0 = nullptr;
  double* SCF = nullptr;
  double* PROD = nullptr;
  std::int32_t* ACTI = nullptr;  // MMAX + 5
  int LACTIV = 0;
  std::int32_t* INDE = nullptr;  // MMAX
  int IFSAL = 0, IFEVD = 0, IFERR = 0;
  std::function<bool(ArreglosQL&)> reubica;
  bool perdidos = false;
};

// The work arrays of PMSQL2, as positions from 0 in their views (WA(k) of the solver's text is
// WA[k - 1]):
//   WA[0..3]    what the penalty update of the merit function (MERIQL mode 2) is given: the
//               curvature along the step, the part of the step that the subproblem dropped
//               (DEL(N+1)), the bound of a penalty and the iteration count;
//   WA[5..6]    the line search's own state (PASOQL): the merit at the start and the last factor;
//   WA[7..8]    F and PHI at the start of a line search, which a failed search gives back;
//   WA[40..]    the real work space of the quadratic subproblem (MCSUBQ, with N + 1 unknowns);
//   last MMAX   G at the start of a line search.
//   KWA[10..]   the integer work space of the quadratic subproblem.
inline constexpr int kWACurvatura = 0;
inline constexpr int kWAPasoDescartado = 1;
inline constexpr int kWATopePenalizacion = 2;
inline constexpr int kWAIteraciones = 3;
inline constexpr int kWABusqueda = 5;
inline constexpr int kWAFInicio = 7;
inline constexpr int kWAPhiInicio = 8;
inline constexpr int kWASubproblema = 40;
inline constexpr int kKWASubproblema = 10;
// The constant terms of the sizes LWA and LKWA.
inline constexpr int kLWAConstante = 806;
inline constexpr int kLKWAConstante = 110;

// Sizes of the work arrays (integer arithmetic). LWA covers the subproblem with N + 1 unknowns
// from WA[kWASubproblema] on and, after it, the values at the start of a line search (MMAX
// words), which a failed search restores.
[[nodiscard]] int LongitudWAQL(int M, int ME, int N);
[[nodiscard]] int LongitudKWAQL(int M, int ME, int N);

// End code of PMSQL2 for data it cannot work on: a non-finite value handed to it (its line names
// the value on the errors file), or arrays lost during a direct-mode evaluation.
inline constexpr int kFalloDatosQL = 5;

// The accuracy to which PMSQL solves the explicit subproblem of a cycle (DIREQL) for the
// accuracy ACC of the design: a hundredth of it, not below 1e-6 unless ACC is.
inline double PrecisionSubproblemaQL(double acc) { return std::max(0.01 * acc, std::min(acc, 1e-6)); }

// One call of the solver: a new run, or the continuation of one with IFAIL -1, -2 or 9 in
// reverse communication. The outcome is ComunQL.IFAIL.
void PMSQL2(ArreglosQL& a);

// The evaluations of the design problem that PMSQL2 calls in direct mode (the optimisation
// drivers register them). F and G(1..M) at X; DF and the rows j of DG with ACTI(j).
using FuncQL = std::function<void(int M, int ME, int MMAX, int N, double& F, double* G, double* X)>;
using GradQL = std::function<void(int M, int ME, int MMAX, int N, double& F, double* G, double* DF,
                                  double* DG, double* X, const std::int32_t* ACTI)>;
void PonEvaluacionesQL(FuncQL func, GradQL grad);
void FUNC(int M, int ME, int MMAX, int N, double& F, double* G, double* X);
void GRAD(int M, int ME, int MMAX, int N, double& F, double* G, double* DF, double* DG, double* X,
          const std::int32_t* ACTI);

// ---------------------------------------------------------------------------------------------
// Print switches and reports of PMSQL2

struct InterruptoresQL {
  int FOBJ = 0, VARS = 0, MULT = 0, REST = 0, PARP = 0, DFOB = 0, DRES = 0, INFA = 0, RESF = 0,
      IEVO = 0, ANY = 0;
};
// The switches of the words of DAT_IRO (a missing array: the unrecoverable error naming PARINL
// and every switch 0).
void PARINL(InterruptoresQL& s, int nitopt);
// Iteration report on IFSAL; INFA is read again and handed back.
void ITERQL(int nitopt, int N, int M, int MMAX, int MTOT, const double* X, double F,
            const double* G, const double* DF, const double* DG, const double* VMU, int& INFA,
            int IFSAL);
// Final report on IFSAL.
void FINQL(int N, int M, int MTOT, double F, const double* X, const double* U, const double* G,
           const double* V, const double* WOP, int NFUN, int NGRA, int NQL, int IFSAL);

// ---------------------------------------------------------------------------------------------
// PMSQL2 on the work store

// One call of the solver on the exact problem (VOPT, F, G, DF, DG, XLV, XUV) and on the
// approximated subproblem (FA, GA, DFA, DGA within the move limits). The end or request code is
// ICON(5).
void PMSQL();
void DIREQL();
// Creates ("CREAR", a fresh zeroed set) or deletes ("BORRAR") the work arrays of a kind
// ("EXACTOS" or "APROXI"); every array is looked for before it is deleted.
void ASDIQL(std::string_view operacion, std::string_view clase);
// The arrays of a kind located in the store (nullptr where missing) and the sizes. Result 0, or
// 1 after the unrecoverable error naming the routine.
[[nodiscard]] int REDIQL(ArreglosQL& a, std::string_view clase, std::string_view rutina = "REDIQL");
// Copies the approximation into the solver's arrays as the request code asks, and sets the
// effective bounds.
void COPIQL(int N, int M, int MMAX, const double* FA, const double* GA, const double* DFA,
            const double* DGA, double* FQL, double* GQL, double* DFQL, double* DGQL,
            const double* XUMI, const double* XUMA, const double* XAMI, const double* XAMA,
            double* XOMI, double* XOMA, const std::int32_t* ACTI, int CODE);

// ---------------------------------------------------------------------------------------------
// PMRCAD: sequential quadratic programming by reverse communication

// The state block of PMRCAD, kept from call to call (one run at a time). estado: the start code
// (-2, -101, -110, -111) until the first subproblem, 0 while a trial point is evaluated, -1 while
// the base point is evaluated after a watchdog restart, 1 to 6 (or 9) once the run has ended.
struct EstadoPMRCADDatos {
  int estado = 0, k = 0, proximaImpresion = 0, reinicio = -10, mostrarX = 0, mostrarC = 0;
  int estricto = 1, nf = 0, kb = 0, n0 = 0;
  double Fb = 0, phib = 0, phi = 0, gd = 0, swr = 0, dBd = 0, T1 = 0, T2 = 0, phiRef = 0, F0 = 0,
         L0 = 0, phi0 = 0, alfa = 0, phiPred = 0;
  int unidad = 0;
};
extern EstadoPMRCADDatos EstadoPMRCAD;

// End code of PMRCAD for a value handed to it that is not finite (its line names the item).
inline constexpr int kFalloValorPMRCAD = 9;

// Words of W: (5N + 43)N/2 + 6M + 14.
[[nodiscard]] int LongitudWPMRCAD(int N, int M);

// One step of the run: INFO a start code on the first call, 0 on the later ones; on return 0
// (evaluate F, G, C and CN at X and call again) or the end code: 1 converged, 2 MAXFUN
// evaluations, 3 twenty trials in one line search, 4 uphill direction, 5 constraints
// inconsistent, 6 d'Bd not positive, 7 W (LW) or IW (LIW) too short, 8 wrong N, M, MEQ or IA
// below N + 1, 9 a value not finite. Messages on the errors file when IPRINT >= 0, the trace line
// of every subproblem on the evolution file. CN(IA, M): column i the gradient of c_i in rows
// 1..N; row N + 1 is work.
void PMRCAD(int N, int M, int MEQ, double* X, double F, const double* G, const double* C,
            double* CN, int IA, int MAXFUN, double ACC, int IPRINT, int& INFO, double* W,
            int LW, int* IW, int LIW);

// The subproblem of one iteration of PMRCAD in N + 1 variables (the step and the extra variable
// that scales the violated constraints); estado is PMRCAD's run state, set to 5 on failure.
void PMRCQP(int N, int M, int MEQ, const double* G, const double* C, double* CN, int IA, int NP,
            int NB, double* U, double* B, double* D, double* XU, double* XL, double* CL,
            double* RHS, double* WQ, int* IACT, int& estado);
// min c'x + x'Hx/2 under a_k'x = b_k (k <= MEQ), a_k'x >= b_k (k <= M) and XL <= x <= XU by the
// dual active-set method. W: (3n^2 + 15n)/2 + M words; on return W(1..NACT) the multipliers of
// the active constraints IACT (M + j the lower bound of x_j, M + n + j its upper bound). INFO: the
// iteration count, 0 (no more progress), -k (constraint k cannot be met: a zero normal, or
// dependent on the active ones with none to drop), or -(M + 2n + 1) past the iteration cap.
void PMRCQS(int n, int M, int MEQ, const double* XL, const double* XU, const double* A, int LDA,
            const double* RH, const double* CL, double* H, int LDH, double* X, int& NACT,
            int* IACT, int& INFO, double& DIAG, double* W);
[[nodiscard]] int IteracionesMaximasPMRCQS(int n, int M);

// ---------------------------------------------------------------------------------------------
// Dual of the separable approximations

// The dual data located in the store (ASMEDU): sizes, options and the arrays (nullptr where the
// approximation does not use them). Matrices PGMM and QGMM are N x M, column i for constraint i.
struct DatosDuales {
  int N = 0, M = 0, LDG = 1, NITSUB = 0;
  std::string APRO, LIMOV;
  bool mma = false;
  double TMM = 0, STMM = 0, RLMM = 0;
  double *VOPT = nullptr, *F = nullptr, *G = nullptr, *DF = nullptr, *DG = nullptr, *XO = nullptr,
         *MUL = nullptr, *LG = nullptr, *DLG = nullptr, *XUMI = nullptr, *XUMA = nullptr,
         *XAMI = nullptr, *XAMA = nullptr;
  double *XO1 = nullptr, *XO2 = nullptr, *LMM = nullptr, *UMM = nullptr, *PFMM = nullptr,
         *QFMM = nullptr, *RFMM = nullptr, *PGMM = nullptr, *QGMM = nullptr, *RGMM = nullptr,
         *AUXP = nullptr, *AUXQ = nullptr, *W1MM = nullptr, *W2MM = nullptr;
};
// Result 0, or 1 after the unrecoverable error naming ASMEDU.
[[nodiscard]] int ASMEDU(DatosDuales& d);
// The dual of the approximation APRO at the multipliers MUL: x*(mu) into VOPT, D(mu) into LG,
// -G~(x*) into DLG. "MMA " builds its approximation at the first evaluation of a subproblem
// (NITOPT 0). A non-positive expansion point or bound ("SHA "), or a box not strictly between the
// asymptotes ("MMA "), is refused naming the variable; another approximation is the
// unrecoverable error naming DUAPRO. flag: 0, the full evaluation.
void DUAPRO(int flag);
void DUASHA(int N, int M, int LDG, double* VOPT, const double* XO, double F, const double* DF,
            const double* G, const double* DG, const double* MUL, double& LG, double* DLG,
            const double* XUMI, const double* XUMA);
// Asymptotes (by the cycle NITSUB), move limits when LIMOV is "SI", and the coefficients.
void ASIMMA(const DatosDuales& d);
// The box of variable j of the moving-asymptote subproblem.
void CajaMMA(const DatosDuales& d, int j, double& alfa, double& beta);
void DUAMMA(const DatosDuales& d, bool primera);

// How far multipliers are from the dual's maximum over 0 <= mu <= cota: the largest
// |clamp(mu_i + DLG_i, 0, cota) - mu_i| with DLG = -G~ (without a cota, |min(mu_i, G~_i)|: a
// violated approximate constraint counts whole, a satisfied one while its multiplier is above
// zero; a violated one whose multiplier is at the cota counts no more).
double ResiduoDual(int M, const double* MUL, const double* DLG, double cota = HUGE_VAL);

// A concave dual over M multipliers for MaximizaDual.
class ProblemaDual {
 public:
  virtual ~ProblemaDual() = default;
  // The dual at mu, which is zero outside the working set S (ascending): D(mu) and the gradient
  // DLG_i for i in S, or for every i when `todas`. False when the evaluation failed.
  virtual bool evalua(const double* mu, const std::vector<int>& S, bool todas, double& D, double* DLG) = 0;
  // -d2D/dmu_a dmu_b over the multipliers of R (ascending, k of them) at the last evaluation,
  // into A (k x k, by rows).
  virtual bool curvatura(const std::vector<int>& R, std::vector<double>& A, int k) = 0;
};

// The maximum of the dual over mu >= 0, from MUL with its value D and full gradient DLG: Newton
// steps with the dual's curvature over a working set of multipliers (at first those above zero
// or violated, at most 64, the most violated), damped where the dual falls short of its model;
// at the working set's maximum the violated constraints outside it enter, 32 at a time, and
// those that hold with a zero multiplier leave. Ends when ResiduoDual is within the tolerance
// over all M (result 1), after `evaluaciones` evaluations (2), when no step rises (3), or when an
// evaluation failed (-1). MUL, D and DLG end at the last point reached, and so does the
// evaluation of the problem when the result is 1. `alPaso` is called before every Newton step;
// false from it ends the maximisation (-1). A finite `cota` bounds every multiplier from above:
// the dual of the subproblem whose constraints may each be violated at the price of cota per
// unit (elastic), which has a maximum also when the approximate constraints cannot all hold.
[[nodiscard]] int MaximizaDual(int M, double* MUL, double* DLG, double& D, double tolerancia, int evaluaciones,
                 ProblemaDual& p, const std::function<bool()>& alPaso = {}, double cota = HUGE_VAL);

// The dual of the hybrid or moving-asymptote approximation held in d (ASMEDU's arrays, or any
// DatosDuales): x*(mu) into VOPT, D into LG, the gradient into DLG, as DUAPRO; the sums run over
// the working set only. The "MMA " approximation must have been built (ASIMMA).
class DualSeparable : public ProblemaDual {
 public:
  explicit DualSeparable(const DatosDuales& d);
  bool evalua(const double* mu, const std::vector<int>& S, bool todas, double& D, double* DLG) override;
  bool curvatura(const std::vector<int>& R, std::vector<double>& A, int k) override;

 private:
  const DatosDuales& d_;
  // Per variable, from the last evaluation: the curvature of the Lagrangian (0 at a bound) and,
  // for "MMA ", the inverses of U - x and x - L; the scaled slopes of the curvature.
  std::vector<double> h_, inv1_, inv2_, fila_;
};

}  // namespace korvane
