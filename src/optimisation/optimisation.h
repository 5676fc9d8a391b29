// Optimisation drivers: the variable transformation between design variables and optimisation
// variables (VDIS = VCD0 + MTRS x VOPT) and the small helpers the drivers share.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "optdata/optdata.h"
#include "solvers/solvers.h"

namespace korvane {

// The kind of transformation named by TRSVAR (TipoTransformacion, ClaseTransformacion) is the
// design input's, which checks the block that names it: optdata/optdata.h.

// Builds VCD0 and MTRS from the design variables and the kind, gives the optimisation variables
// their start values and bounds (XLV <= XUV always), clips design values into their bounds with
// a warning, lists the transformation when IMPTRSV is "SI" and cuts MTRS to the optimisation
// variables. Failures: ErrorIrrecuperable naming "MTRSVO" or "ETRSVO".
void MTRSVO();
// VDIS from VOPT, for every design variable.
void MTRSXD();
// The optimisation variables (array `optimizacion`) from the design variables (array `diseno`).
void MTRSDX(std::string_view diseno, std::string_view optimizacion);
// A new problem is loaded: the "DATO" offsets are folded again at its first build.
void ReiniciaTransformacion();

// The mapping of the current design into the analysis model: VDIS from VOPT, the section
// properties of the property links into PROE (continuous, on catalogue profiles, or interpolated
// between them), coordinates, element lengths and materials. EstadoProceso tells the result.
void intOA();
// Which updates the problem needs (each 0 or 1).
void OintOA(int& variables, int& propiedades, int& coordenadas, int& forma, int& materiales);
// The section properties of every property link.
void MAPROE();
// Whether the run maps every section by interpolating between catalogue profiles (execution
// types VINT, VDISCI, OPTIMI) instead of through the families' fits.
bool InterpolaCatalogo();
// A new problem: the element lengths are computed again at its first mapping and its
// interpolated properties listed.
void ReiniciaMapeo();
// The material links of the design into the model's material table PROM: each row's value
// (SUMM and its terms of powers of VDIS) in the column of its word (E, G, Nu, Rho, Alfa, SigE);
// a later row of the same material and word wins. EAPROM: 0, or 1 after the unrecoverable error.
void MAPROM();
[[nodiscard]] int EAPROM(const double* VDIS, double* PROM, int filas, int terminos, int factores, const int* INMD,
           const std::vector<std::string>& TIPM, const float* SUMM, const float* FACM, const int* INVM,
           const float* EXVM, int NPM, int IFERR);
// A power of a design variable in a link: a positive base to any exponent; a negative base to an
// integer exponent as it is; 0 to a positive exponent is 0, to 0 is 1. A fractional exponent of a
// negative base and a negative exponent of 0 have no value: false.
bool PotenciaEnlace(double base, double exponente, double& valor);
// The node coordinates of the design: the independent coordinates from VDIS, then every linked
// coordinate of IVCN (direct, symmetric, interpolated, intersection of two lines) into the
// program's COOR, in passes until all are known. EACOOR: 0, or 1 after the unrecoverable error
// (IVCN is left as it was). COOR and IVCN have `filas` rows, one per node number.
void MACOOR();
[[nodiscard]] int EACOOR(const double* VDIS, double* COORI, double* COOR, int filas, int NDIM, int NCD, int terminos, int factores,
           const int* INVC, const float* EXVC, const float* SUMC, const float* FACC, const int* IVCN, int IFERR);
// The parts of the mapping that later subsystems fill; empty, the mapping stops saying so.
struct EnganchesMapeo {
  std::function<void()> MACOOR = korvane::MACOOR;
  std::function<void()> ActModeloForma;
  std::function<void()> MAPROM = korvane::MAPROM;
};
extern EnganchesMapeo enganchesMapeo;

// ---- Run state of the optimisation ----------------------------------------------------------

// The run flags of the drivers: an evaluation is due before the next mathematical-programming
// step (IEVPEN), the evaluation set-up has been done (IPREPA), new values or derivatives wait
// for their transfer (INUEVF, INUEVD); whether M_FUNCS has made its set-up and whether the
// workspace of the approximate optimisation has been made once.
struct BanderasOptimizacion {
  int IEVPEN = 1, IPREPA = 0, INUEVF = 0, INUEVD = 0;
  bool preparado = false, espacioAproximado = false;
};
extern BanderasOptimizacion banderasOptimizacion;
// The state of a fresh program, given again at every load (a new problem in the store).
void ReiniciaEjecucion();

// ---- Order vector and evaluation processor ---------------------------------------------

// Puts ("PO"), cancels ("AO") or clears ("IO") a 4-character order of the processor "MPEFDA"
// in OFDA. Failures: the errors-file lines and ErrorIrrecuperable naming "ORDPRO".
void ORDPRO(std::string_view procesador, std::string_view orden, std::string_view accion);
// The flags of one reading of the orders (OPEFDA).
enum BanderaOrden {
  kOrdenObjetivo, kOrdenRestricciones, kOrdenDerObjetivo, kOrdenDerRestricciones, kOrdenCrea,
  kOrdenEvalua, kOrdenCompleta, kOrdenTransforma, kOrdenTransfiere, kOrdenEscalas, kOrdenImprime
};
using BanderasOrdenes = std::array<int, 11>;
// Reads OFDA into the flags, the first-evaluation marker (ILLA) and the print level (0 to 3).
void OPEFDA(BanderasOrdenes& banderas, int& primera, int& nivel);
// Carries out the orders queued in OFDA: create the result vectors, evaluate the design,
// complete the constraints, transform the derivatives, scale and transfer, print.
void MPEFDA();
// The result vectors of the design problem, created or cleared.
void MDEFDA();
// Every inequality constraint without a value gets 999.0 (MPCOMR looks REST up; EPCOMR works
// on it). An entry the last evaluation computed keeps its value, 0.0 included.
void MPCOMR();
void EPCOMR(double* rest, const int* evaluada, int nrest, int nigualdades);
// The design-results listing of the print orders of DAT_IRD.
void MIMPRO();

// ---- Transfer and scaling -----------------------------------------------------------------

// DF and DG from DFOB and DRES through MTRS (DG in the scale of G). marcasTodas: the caller has
// just marked every constraint derivative as asked for (IDRES all -1), so the marks are not read.
void MTRSDA(bool marcasTodas = false);
// New scale factors (SCFO, SCRE) and the transfer of the scaled values into F, G and DF.
void MESFDA(int nuevasEscalas, int transferencia);

// ---- Evaluation of the current design -------------------------------------------------------

// Mode 1: the evaluation with the set-up of a run (transformation, first evaluation, reduction
// of the constraint set, the method's workspace, scale factors); 0 a plain evaluation (the
// set-up still runs when none has been made since the load).
void M_FUNCS(int modo);
// Marks in IRES the constraints to compute: "RESD" the design constraints, "RESO" those
// handed to the solver.
void MRESTI(std::string_view operacion);
void ERESTI(int nrest, int nigualdades, std::span<const int> irdc, bool hayIrdc, std::span<int> ires,
            std::span<const int> indr, int m, std::string_view operacion);
// The structural problem: the design into the model, the analysis when constraints are wanted,
// the objective and the constraint vector.
void MPTOEF(int objetivo, int restricciones, int nivel);
// The design of the model's last analysis by the evaluations is kept (VDIS_AEF): whether it is
// the current design, and its record after an analysis.
bool DisenoAnalizado();
void RegistraDisenoAnalizado();
// The design properties on catalogue profiles (kept with 1) or back to continuous values.
void M_VDISC(int mantener);
void M_VCONT();
// The von Mises constraint of an element in a load state: 1 - TVMG / SIGT. 0, or 1 failed.
[[nodiscard]] int dten_eb(int elemento, int estado, double& valor);

// ---- Dispatcher and automatic mode ----------------------------------------------------------

// An optimisation command: the 9-character method word ("AUTO     ", "CRIT_OPTI" ...).
void MP_OPTIM(std::string_view palabra, int& estado);
// The method flags of the word (one of 11 set).
enum MetodoOptimizacion {
  kAutomatico, kStressRatio, kSuperficieRespuesta, kRedimensionado, kEscalado, kProgramacionMatematica,
  kDiscretizacion, kContinuas, kCatalogo, kEvaluacion, kRedibujo
};
void oopti(std::string_view palabra, std::array<int, 11>& metodos);
// The decisions of the automatic mode; `primera` 1 for the first, 0 for the second; `tipo` the
// code of the execution type (0 on the first call).
void oauto(int primera, int& conjunta, int& continua, int& resultados, int& capacidades, int& sensibilidades,
           int& tipo, int& discretiza);
// The final design of a run evaluated with all its constraints and its results listed; false,
// with the line "Diseño final no factible: restricción k = v" in the evolution file, the results
// listing and the warnings, when it violates one beyond ACC (or after a failure).
bool CompruebaDisenoFinal();
// What the last check found, without windows to standard output: the final objective, the most
// violated constraint, the steps of the method (`cuenta`: "Iteraciones", "Subproblemas" ...) and
// the analyses; a run that stopped before it converged says so first, with its reason.
void ResumenDiseno(long long analisis, std::string_view cuenta, long long pasos);
// The summary of a mathematical-programming run: the cycles of an approximate method, the
// iterations of the direct one.
void ResumenProgramacion(long long analisis);
// A design run that stopped before it reached what it was asked to reach (its cycle or iteration
// limit, a subproblem left unsolved, its oscillation control): the reason and what the user can
// change, in the evolution file, the results listing and the warnings (standard error without
// windows), and the run's exit status 7. The first reason of a command stands.
void DisenoNoConvergido(std::string_view motivo, std::string_view consejo);
// The same, said only when the final check finds the design feasible: a solver that stopped
// because the constraints seemed to have no common point leaves an infeasible design, which the
// check says with its own status (2).
void DisenoNoConvergidoSiFactible(std::string_view motivo, std::string_view consejo);
bool DisenoDetenido();
// Every optimisation command starts without a reason.
void ReiniciaDesenlaceDiseno();
// The iterations the direct optimisation made in its last run, every restart of its solver
// counted; the stress-ratio iterations made by the last stress-ratio run.
extern int IteracionesDirecta;
extern int IteracionesStressRatio;
// The automatic sequence and its mathematical-programming step.
void MPCONTI();
void MPCONTI_PM();
// The window words of the step under way (CABG) and of the histories shown (REFU), and the
// redraw of the model and function windows.
void TituloVentanas(std::string_view cabg, std::string_view refu);
void RepMF();

// ---- Constraint-set reduction and revision -------------------------------------------------

// Chooses the constraints handed to the solver (ICON words 1, 2, INDR, I_REST column 4, RESTA,
// DRES, IDRES).
void MREDRE();
// The worker on plain vectors; `restas`/`indr` of NREST entries, the retained count out.
struct DatosReduccion {
  double VMAXRO = 1.0;
  int NMINRO = 1, NMAXRO = 1, NMINRP = 1;
  bool REDRI = false, IMPRED = false, IMPRIN = false;
  double MAXDRI = 0.0;
};
[[nodiscard]] int REDRES(int nrest, int me, std::span<const double> rest, const DatosReduccion& d, std::span<int> indr,
           std::span<char> repetida, std::span<char> obligatoria, int& retenidas, double& vact);
// Marks the repeated constraints (values within tol of an earlier unmarked one); the count of
// marked ones.
int RESTRE(std::span<const double> rest, double tol, std::span<char> repetida, bool lista);
// Marks the mandatory constraints of each design property; their count. Failures of the
// information services end the marking with the marks made (message "En RESTMIN").
[[nodiscard]] int RESTMIN(std::span<const double> rest, const DatosReduccion& d, std::span<const char> repetida,
            std::span<char> obligatoria);
// Sorts the values ascending (stable), carrying their former positions, and lists them.
void ORDLIS(std::span<double> valores, std::span<int> posiciones);
// The constraint revision: a violation beyond -ACC (both flags), the largest violation.
void MREVRE(int& violada, int& segunda, double& maxima);

// ---- Design results ---------------------------------------------------------------------

// The final results of a run: for the structural problem the final analysis and listings (the
// results listing only when estado is 0); otherwise a last evaluation and its listing.
void MP_RESU(int& estado);
// The design-results listing of the orders of ORDA on the evolution file.
void MP_RESD();

// ---- Direct optimisation ----------------------------------------------------------------

// The solver vectors F, G, DF, DG and ACTI for ICON words 1 and 3.
void ASMEOP();
// The solver's callbacks on the design problem (registered with the solvers): the objective
// and the constraints handed to the solver, and their derivatives (rows with ACTIVE).
void FUNC_OPT(int M, double& F, double* G);
void GRAD_OPT(int M, int N, double* DF, double* DG, const std::int32_t* ACTIVE);
// The callbacks on the solver vectors of the store.
void intFUN();
void intDER();
// The derivatives the solver asks for (kinds of ODER), and the three orders of differences.
void MP_EDER();
enum class Diferencias { Adelante, Centrada, Cuarto };
// The steps of one variable: h (negative: backward at the upper bound), hu and hl of the central
// scheme; `omitida` when the variable cannot move (its bounds meet).
struct PasosDiferencias {
  double h = 0.0, hu = 0.0, hl = 0.0;
  bool omitida = false;
};
// `minimo`: the least step (absolute) that the evaluation can resolve for the variable.
PasosDiferencias PasosDeDiferencias(Diferencias d, double epsd, double x, double xl, double xu, double minimo = 0.0);
// The least step of each optimisation variable that the evaluation resolves (0: the relative
// step alone). A shape design meshes its region in single precision: a variable that moves
// its control points takes a step of at least sqrt(FLT_EPSILON) times the largest coordinate
// of the shape model, divided by the largest factor that maps it onto a shape variable.
std::vector<double> PasosMinimosForma();
// DPDFF, DPDFC, DPDFX: the objective and/or the active requested constraints; the first failed
// evaluation ends the driver (no derivative from it) with the design given back. With
// `reacciones` the central scheme also records, after each perturbed evaluation (analysed even
// when no constraint of the variable is asked), the actions on the foundations (DREACS). With
// `desplazamientos` (DDESP "SI") the forward and central drivers also take the derivatives of
// the nodal displacements of load state 1 at their constraint evaluations and list them.
void DPDIF(Diferencias d, int objetivo, int restricciones, bool reacciones = false, bool desplazamientos = false);
// The listing of the displacement derivatives on the results file: n variables, the nodes by
// number, the six values of the k-th node for variable v at ((v - 1) nu + k - 1) 6.
void DDESPS(int n, std::span<const int> nudos, std::span<const double> derivadas);
void DPANA(int objetivo, int restricciones);
// DFOB and DRES (unscaled, per design variable) from DF and DG through MTRS, SCFO and SCRE.
void MTRSDER();
void ETRSDER(int nvdis, double* dfob, double* dres, int ldres, const double* mtrs, int ldmtrs, int n, int m,
             const double* df, const double* dg, int lddg, const int* indr, double scfo, const double* scre);
// ---- Analytic sensitivities of pinned-bar structures ---------------------------------------

// The analytic derivatives of the objective (ODER word 1 "ANA ") and, when word 2 is "ANA ", of
// the active constraints, into DFOB and DRES and on to DF and DG. Failures: ErrorIrrecuperable.
void MDEREF();
// DFOB of the objective kinds PESO, VOLU, COST and COSC.
void MDERAF();
// D_AREA (NPD x NVDIS): the derivative of the area of every design property set.
void D_AREA();
// DCOO (NU x NDIM x NVG): the derivatives of the node coordinates along the coordinate links.
void MDCOOR();
// The derivative of the length of the bar from xa to xb when its ends move by da and db.
double D_LONG(const double* xa, const double* xb, double L, const double* da, const double* db, int ndim);
// The derivative dr of the radius of gyration r = sqrt(I / A) of element e in its buckling plane
// `plano` (1 or 2) when the area A of its section, linked as "AREA" to the family `tipp` of the
// fits I = a0 + a1 A^n, changes by dA. false after the report (" Tipo de variable *...* no
// valida" for another link kind, the axis of the plane when it is not Y, Z, M or N).
bool D_RGIRO(int e, double A, double r, std::string_view tipp, std::string_view tipv, std::string_view sisuni,
             int plano, double dA, double& dr);
// The derivative of the stiffness of a pinned bar (6 x 6, column-major, three translations per
// end) for a change dA of its area or a change of its end coordinates (dxa, dxb, with dL).
void DKEBNA(const double* xa, const double* xb, double L, double E, double A, double dA, const double* dxa,
            const double* dxb, double dL, bool geometrica, double* dKe);
// The constraint derivatives of the active stress, buckling, slenderness and displacement
// constraints: explicit part plus dg/du . du/dx by the direct or the adjoint method.
void MDERAR();
// The method of ODER word 3 "AUTO": the adjoint one when it takes fewer solves (nact against
// nhca x nvdis; a tie goes to the direct method).
bool AdjuntoMasBarato(int nvdis, int nhca, int nact);
// The sensitivities of the optimum (OSOP word 2 "DFF " or "DFC "): the derivatives of the
// optimal objective, design variables and constraints with respect to each parameter of the
// problem, by differences of whole automatic optimisations, each started from the optimum in
// memory (the design the automatic run has just made; `salidaDelDiseno` the exit code that run
// noted: an infeasible or unconverged design has no sensitivities, which is said), kept in
// PSOP, SFOP, SVDP (NVDIS x NP) and SREP (max(NREST, 1) x NP) and listed on the results file.
// A parameter whose perturbed runs do not all end in a feasible converged optimum has no
// column (not a number in the store), its reason listed and warned, and the command fails
// (status 1); the perturbed runs' own failures do not count as the command's. The optimum is
// given back at the end and, with analisisAlEmpezar >= 0 (the analyses' count when the run
// began), evaluated again and summarised as the run's result. The step of a parameter q: EPSO,
// or sqrt(ACC) forward and ACC^(1/3) central, times |q| (1 when q is 0).
void MP_ESOP(int salidaDelDiseno = 0, long long analisisAlEmpezar = -1);
double PasoSensibilidadOptimo(bool central, double epso, double acc, double q);
// Whether the analysis is running its optimisations (they do not start it again).
bool SensibilidadesOptimoEnCurso();
// The parameters of the problem through its own service (CIM2: the sides of the legs LADOA0,
// LADOB0; VA10: fyd and the deflection ratio): "INIP" gives their number in np, "VP=P" copies
// them into psop (np of them), "P=VP" puts psop into the problem. Another problem: its two lines
// on the errors file and the unrecoverable report naming INSOPD.
void INSOPD(int& np, std::vector<double>& psop, std::string_view modo);
// The listing on the unit: the heading, then the groups that words 3 to 5 of OSOP ask for
// ("IMPF", "IMPV", "IMPR"), each row of NP values four to a line (5X, 4E18.10).
void IMPSOP(int nvdis, int nrest, int np, const std::vector<double>& sfop, const std::vector<double>& svdp,
            const std::vector<double>& srep, std::string_view w3, std::string_view w4, std::string_view w5,
            int unidad, std::span<const std::string> parametros = {});
// The derivative check: analytic against forward-difference derivatives, in percent, on the
// results listing (DFOB and DRES end as the user's kind gives them).
void MP_COMPDER();
void EPCOMPD(int nvdis, std::span<double> dfoa, int m, std::span<double> drea, std::span<double> dfon,
             std::span<double> dren);

// The direct optimisation run (METO "DIEX").
void MP_OPTIM_DIRE();
// The discretisation to catalogue sections: 1 rounds the continuous optimum up, 0 iterates.
void MVDISC(int modo);
// The order in which the unfixed properties (indpd 0) are rounded up: increasing estimated
// cost, the lower number first on ties; `cuenta` counts on from the fixed ones.
void OrdenRedondeo(std::span<const double> vinc, std::span<int> indpd, int& cuenta);
// The solver step of the direct optimisation ("PMSQ" or "PMRC"); empty, the solvers themselves.
struct EnganchesDirecta {
  std::function<void(const std::string& algo)> paso;
};
extern EnganchesDirecta enganchesDirecta;

// ---- Stress ratio, design scaling, resizing and oscillation control -------------------

// The constraint ratios of a designed property set (stress and buckling, slenderness) and of
// the whole design (displacements, global stability), and their exponents.
struct RazonesSR {
  double t = 0.0, e = 0.0, d = 0.0, eg = 0.0;
};
struct ExponentesSR {
  double t = 1.0, e = 1.0, d = 1.0, eg = 1.0;
};
// The stress-ratio factor: the largest ratio raised to its exponent (zero ratios left out), at
// least the lower bound.
double FactorStressRatio(const RazonesSR& r, const ExponentesSR& x, double cota);
// The ratios of every property set (rt, re) and of the design (dmax, smax) from the
// constraints of the load states marked in `estados`; `irest` is I_REST (nrest x 4) and
// `propiedad` the property set behind each constraint (0 none).
void RazonesDeRestricciones(std::span<const int> irest, std::span<const double> rest, int nrest,
                            std::span<const int> estados, std::span<const int> propiedad, std::span<double> rt,
                            std::span<double> re, double& dmax, double& smax);
// The factors of mode "srat" (stress ratio) or "esca" (one factor, the largest ratio), the new
// design within its bounds (on catalogue profiles with SRDISC), and their listing.
void MESCV(std::string_view modo, double cota);
// A new model: the property sets of its elements are asked again.
void ReiniciaStressRatio();
void StressRatio(int antes, int despues, int iteraciones, double cota);
void MP_StressRatio();
// Design scaling: `estado` receives EstadoProceso at its end (a failed evaluation stays failed).
void M_ESCD(int primera, int& estado);
void mp_EscalV();
// Resizing on catalogue profiles; the start (modo 1) and growth (0) steps.
void MREDIM(int primera, int cada, int ultima);
// The response surface: the variable after the property variables set at its lower bound, its
// start and its upper bound, each design resized, then moved to the vertex of the parabola through
// the three weights, at most four times; the method ends on the best design it resized.
void MOPT_SR();
void MPROPS_V(int& cambia, int modo);

// The oscillation histories kept between the checks of a run.
struct HistoriaOscilacion {
  int cuentaF = 0, limite = 0, historias = 0, continuaciones = 0;
  double f1 = 0.0, f2 = 0.0;
};
extern HistoriaOscilacion historiaOscilacion;
// One check: `vdOld` is (variables x 2), `rdOld` the previous states. IFO 1 when the objective
// oscillates, IVAR and IRES the last oscillating variable and constraint (0 none).
void OSCILA(double fobj, std::span<const double> vdis, std::span<int> osvd, std::span<double> vdOld,
            std::span<const int> estados, std::span<int> osrd, std::span<double> rdOld, HistoriaOscilacion& h,
            int& ifo, int& ivar, int& ires);
void EOSCILA(int& ifo, int& ivar, int& ires, int init, int defmax);
// INIT non-zero resets a run (DEFMAX the limit when MAXOS is negative); otherwise the check and
// the decision: 0, 1, 2, 21, 22 (asked), 11, 12, 13 (automatic).
void MOSCILA(int init, int defmax, int& codigo);

// ---- The methods ---------------------------------------------------------------------

// The methods the dispatcher runs, each filled by the file that builds it (RegistraMetodos);
// an empty one says that it is not available and stops the command.
struct EnganchesMetodos {
  // The function windows of a run laid out (of the kind "PMNL", by the genetic algorithm's
  // windows) and shown beside the model (by the plots).
  std::function<void(std::string_view tipo)> DefVentanasFunciones;
  std::function<void()> ActivaVentanasFunciones;
  std::function<void()> MP_StressRatio;
  // (evaluation before the first resize, evaluation after the last, iterations, lower bound)
  std::function<void(int antes, int despues, int iteraciones, double cota)> StressRatio;
  std::function<void()> mp_EscalV;
  std::function<void(int primera, int& estado)> M_ESCD;
  std::function<void(int a, int b, int c)> MREDIM;
  std::function<void()> MOPT_SR;
  std::function<void()> MP_OPTIM_DIRE;
  std::function<void()> MP_OPTIM_APRO;
  std::function<void(int primera)> ASMEAP;
  std::function<void(int modo)> MVDISC;
  std::function<void()> MRESB;
  // The redraws of the windows (none headless).
  std::function<void()> RedibujaModelo, RefrescoFunciones;
};
extern EnganchesMetodos enganchesMetodos;
// Fills the methods built so far, the redraws, the von Mises check of the evaluation and the
// commands of the optimisation menu, and what RegistraMapeoDiseno fills.
void RegistraOptimizacion();
// Fills the design input's hooks of a design load: the mapping of the initial design into the
// model (intOA) and the optimisation's resets of a load and of a new problem.
void RegistraMapeoDiseno();

// Position (from 1) of the first entry equal to the value, 0 when none.
[[nodiscard]] int IPOSVE(int n, std::span<const int> v, int valor);

// ---- Sequential approximate optimisation -----------------------------------------------------
//
// Methods "DIAP" (the subproblem in the primal variables, by PMSQL or PMRCAD) and "DUAP" (its
// dual by PMRCAD): every cycle evaluates the design once with its derivatives, approximates
// objective and constraints by separable functions around it, bounds the moves, solves the
// subproblem and tests convergence.

// One complete approximate run; the end code in ICON(5): 0 converged, 1 ended without
// convergence (the cycle limit, or the user chose to end), -5 oscillation or an interruption.
void MP_OPTIM_APRO();
// Deletes and creates the workspace of the approximate run (XO, FO, the move limits, the
// approximation's or the dual's arrays); the history arrays (the asymptotes with the two last
// expansion points, the multipliers) only with a fresh start, or when they are missing (after a
// load). It creates the solver vectors first (ASMEOP).
void ASMEAP(int IFRESH);
// The sizes, options and arrays a cycle works on, read from the store at each use.
struct OpcionesLimites {
  std::string LIMOV, TLIMS, TLIMS2, IMPLV;
  double FACLV = 1, EXPLV = 1, MINI = 0, MINS = 0;
};
struct DatosCiclo {
  std::string METO, ALGO;
  int N = 0, M = 0, NVDIS = 0;
  double *VOPT = nullptr, *F = nullptr, *XO = nullptr, *FO = nullptr, *XLV = nullptr,
         *XUV = nullptr, *XUMI = nullptr, *XUMA = nullptr, *XAMI = nullptr, *XAMA = nullptr;
  OpcionesLimites limites;
  double INCV = 0, INCI = 0, INCV2 = 0, INCI2 = 0, ERFU = 0, ERVA = 0;
  std::vector<int> tipo;            // per optimisation variable: the kind of its design variable
  std::vector<std::string> texto;   // and its text (TXVD)
};
// Result 0, or 1 after the unrecoverable error naming REMESU.
[[nodiscard]] int REMESU(DatosCiclo& d);
// The convergence test of a cycle: IVAR when no variable moved by more than ERVA of its size
// (|x1 - x0| over the larger of |x0| and a thousandth of its range), else IFUN when the
// objective changed by no more than ERFU of its mean; IFUN is left as it was when IVAR holds.
void CONVER(int& IVAR, int& IFUN, const double* X1, const double* X0, double F1, double F0,
            const double* XUV, const double* XLV, double ERVA, double ERFU, int N, int NITSUB,
            int IFSAL, int IFEVD, bool listaVariaciones);
// LTOR set true when the tower-code checks (LASCE) are on, at the start of every evaluation of
// the design. 0, or 1 after the unrecoverable-error report.
[[nodiscard]] int OPER_SUB();

// The subproblem of a cycle: expansion point, move limits, the solver's workspace and the solve.
// Result 0 when the subproblem was solved, 1 when the user chose to end the run at a solver
// failure's question, 2 when the solver ended without a solution and the run goes on from the
// point it left.
[[nodiscard]] int SUBPRO(DatosCiclo& d);
[[nodiscard]] int PRIMAL(std::string_view ALGO);
[[nodiscard]] int DUAL(std::string_view ALGO);

// The move limits of a cycle (the fractions of the run's first cycle shrunk NITSUB - 1 times by
// FACLV f^EXPLV, handed back): XUMI, XUMA and the solver's bounds XAMI, XAMA. tipo: the kind of
// each variable's design variable (2 coordinates; 1, 3 and 0 take the section fractions). 0, or
// 1 after the unrecoverable error naming LIMVAR.
[[nodiscard]] int LIMVAR(const OpcionesLimites& o, int N, const double* XO, const double* XLV, const double* XUV,
           double* XUMI, double* XUMA, double* XAMI, double* XAMA, double& INCV, double& INCI,
           double& INCV2, double& INCI2, const int* tipo, const std::string* texto, int IFSAL,
           int IFERR);
// A new run: the fractions and the last shrinking cycle are forgotten.
void ReiniciaLimitesMovimiento();

// The separable approximations at the solver's point VOPT (held inside XAMI, XAMA): the
// approximate objective FA with DFA and constraints GA with DGA (N x M, variable index fastest),
// exact in value and slope at the expansion point XO. IREQ 0 values and gradients, 1 values,
// 2 gradients.
void DIAPRO(int IREQ);
struct DatosAproximacion {
  std::string APRO, LIMOV;
  int N = 0, M = 0, MMAX = 1, NITSUB = 0;
  double P1 = 0, P2 = 0, PMIN = 0, PMAX = 0;
  double *VOPT = nullptr, *XO = nullptr, *F = nullptr, *DF = nullptr, *G = nullptr, *DG = nullptr,
         *FA = nullptr, *DFA = nullptr, *GA = nullptr, *DGA = nullptr, *XAMI = nullptr,
         *XAMA = nullptr;
  DatosDuales mma;  // the moving-asymptote arrays ("MMA ")
};
// Result 0, or 1 after the unrecoverable error naming ASMEDI.
[[nodiscard]] int ASMEDI(DatosAproximacion& a);
// "SLA ", "SIA ", "SHA " (DG: MMAX x N, constraint index fastest).
void DIASHA(bool valores, bool gradientes, std::string_view apro, int N, int M, int MMAX,
            const double* x, const double* xo, double F, const double* DF, const double* G,
            const double* DG, double& FA, double* DFA, double* GA, double* DGA);
// "GPA " (P1 = P2 = PGPA) and "GHA " (P1 = PMIN, P2 = PMAX).
void DIAGPA(bool valores, bool gradientes, double P1, double P2, int N, int M, int MMAX,
            const double* x, const double* xo, double F, const double* DF, const double* G,
            const double* DG, double& FA, double* DFA, double* GA, double* DGA);
// "MMA ": the asymptotes and coefficients of the cycle (COEMMA, with primera) and the values.
void COEMMA(const DatosDuales& d);
void DIAMMA(bool valores, bool gradientes, bool primera, const DatosDuales& d, const double* x,
            double& FA, double* DFA, double* GA, double* DGA);
// A new subproblem: its first evaluation builds the moving-asymptote coefficients.
void PreparaCoeficientesMMA();

// ---- PMRCAD on the work store -----------------------------------------------------------------
//
// One step each of the solver on the exact problem (PMRC) and on the approximated subproblem
// (DIREVF: the bounds become 2N constraints). The code exchanged is INF.
void PMRC();
void DIREVF();
// Before each step of the dual's maximiser (MaximizaDual, the multipliers MUL as variables, mu
// >= 0 as bounds): NITOPT + 1, DUC = MUL and, at listing level above 0, the listing of the step.
void DUALVF();
// "CREAR" (deleted when present, created again) or "BORRAR". The dual's workspace is DUC.
void ASDIVF(std::string_view op);
void ASDUVF(std::string_view op);
// Every multiplier 1.0 (and DUC).
void INDUVF();
// PMRCAD's objective, gradient, constraints and normals from the problem's (DGEXACTO: DG of the
// exact problem, MMAX x N, constraint index fastest; else DGA, N x M).
void COPIVF(int NP1, int N, int M, int MV, const double* X, double F, const double* DF,
            const double* G, const double* DG, int MMAX, bool exacto, double* FVF, double* DFVF,
            double* GVF, double* DGVF, const double* LO1, const double* UP1, const double* LO2,
            const double* UP2);
// The listing of one step, level L (1 objective, 2 also variables and constraints, 3 also the
// derivatives).
void LISTVF(int nitopt, int N, int M, int NP1, int MV, const double* X, double F, const double* C,
            const double* DF, const double* CN, int L, int unidad);

// ---- What the approximate run calls -----------------------------------------------------------
//
// The evaluation of the design and the steps between cycles belong to the dispatcher and to the
// other methods. A member left empty is the program's own (the dispatcher's routine, or the
// method's hook of enganchesMetodos); a test may put a stand-in. A method still missing stops
// the run saying that it is not available.
struct PasosAproximada {
  std::function<void(int modo)> M_FUNCS;                // evaluation (1: with its set-up)
  std::function<void()> intFUN, intDER;                 // F, G and DF, DG of the design
  std::function<void()> imprime;                        // orders "IMPR", "BORR" and MPEFDA
  std::function<void()> objetivo;                       // "FOBJ", "BORR", IFOB 1 and MPEFDA
  std::function<void()> restricciones;                  // "REST", "IMPR", "BORR", MRESTI, MPEFDA
  std::function<void(int&, int&, double&)> MREVRE;      // the constraint revision
  std::function<void(int antes, int despues, int n, double cota)> StressRatio;
  std::function<void(int primera, int& estado)> M_ESCD;  // design scaling
  std::function<void(int init, int defmax, int& codigo)> MOSCILA;
  std::function<void()> RepMF, RefrescoFunciones;       // redraws
};
extern PasosAproximada pasosAproximada;

}  // namespace korvane
