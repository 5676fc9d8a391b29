// Special design problems: the separate-leg pad-and-chimney foundation "CIM5", the stepped
// foundation "CIM2" and the welded plate girder "VA10". For the optimisers each is a vector of
// design variables and a vector of constraints: the reader of its "*PARAMETROS DE DISEÑO" block
// declares how many of each (ICPD and the response counts), the evaluator fills the objective
// and the constraint values of a design and writes the listings, the drawing routine gives the
// drawable geometry of a design.
//
// Every array of a problem lives under the design owner pair "Korv"+"ane ".
#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace korvane {

// ---- State of the foundation problems ------------------------------------------------------

// The foundation state block: the data of the last CIM5 or CIM2 reading and the working fields
// of the design being evaluated (lengths in m, forces in kp, moments in kp·m, stresses in kp/m2,
// specific weights in kp/m3, costs in "uc"). Texts are blank-padded to 8 (AGRUP to 4).
struct ComunCIM {
  // Structure
  int NPATAS = 0;
  double LADOA0 = 0, LADOB0 = 0, X0 = 0, Y0 = 0, Z0 = 0;
  // Geometry
  std::string TIPANC = std::string(8, ' ');
  double LANCMIN = 0, ANCXZ = 0, ANCYZ = 0, BPATXZ = 0, BPATYZ = 0, HSOBRE = 0, HPIRAM = 0;
  double RMINPA = 0, RMINPB = 0, RMINEA = 0, RMINEB = 0, RMINFA = 0, RMINFB = 0, RMINBASE = 0;
  double RMECF = 0, RMECE = 0, RMECP = 0;
  int NREDA3 = 0, NREDB3 = 0;
  // Materials
  double EHOR = 0, PESHOR = 0, FCK = 0, GAMC = 0, EACE = 0, PESACE = 0, FYK = 0, GAMS = 0;
  // Analysis model
  double FEMPAS = 0;
  std::string METPRE = std::string(8, ' ');
  double FARCE = 0, FARCP = 0, FDFLE = 0, FDFLP = 0, DIVVC = 0, DIVVA = 0, FEXCM = 0;
  // Ground
  std::string TIPTER = std::string(8, ' ');
  double PESTER = 0, PHITER = 0, COHTER = 0, SADM = 0, ANGCONO = 0;
  std::string HCONO = std::string(8, ' ');
  double NFREAT = 0, PESTSUM = 0, PESHSUM = 0;
  // Safety factors
  double CSEST = 0, CSARR = 0, CSCOMP = 0, CSVARR = 0, CSVCOMP = 0;
  // Objective
  double FCOSTE = 0, CUHOR = 0, CUEXC = 0, CUCOMP = 0, CUANC = 0, CUENC = 0, CUARL = 0, CUART = 0;
  // Bounds
  double A1MAX = 0, A1MIN = 0, B1MAX = 0, B1MIN = 0, A2MAX = 0, A2MIN = 0, B2MAX = 0, B2MIN = 0;
  double R1MAX = 0, R1MIN = 0, R2MAX = 0, R2MIN = 0, R3MAX = 0, R3MIN = 0;
  double CGMINP = 0, CGMINE = 0, CGMINF = 0;
  std::string AGRUP = std::string(4, ' ');
  // Stepped foundation (CIM2): side covers of the stubs, admissible pressures at 1 (1.5) and
  // 0.5 m, compressibility of the soil at 2 m and of the backfill, their variation with depth,
  // the limits of the depth.
  double RECINFXZ = 0, RECSUPXZ = 0, RECINFYZ = 0, RECSUPYZ = 0;
  double SADM1 = 0, SADM05 = 0, CCOMP2 = 0, CCOMPC = 0, TMAX = 0, TMIN = 0;
  std::string FORMAC = std::string(8, ' ');

  // Working fields of the design (Geom_CIM5).
  double a1 = 0, b1 = 0, t1 = 0, a2 = 0, b2 = 0, t2 = 0, a3 = 0, b3 = 0, t3 = 0, HTOT = 0;
  double AS3 = 0, AT3 = 0, Aa2s = 0, Ab2s = 0, Aa1s = 0, Ab1s = 0, Aa1i = 0, Ab1i = 0;
  double ANGLIN = 0, ANGXZ = 0, ANGYZ = 0, LANC = 0, COSTECIM = 0;
  double ALFA = 0;  // rotation of the stepped block (CIM2)
};
extern ComunCIM comunCIM;

// The load table of the foundation problems: at most 15 cases of six components
// Fx Fy Fz Mx My Mz, case k = (hypothesis − 1)·NPATAS + leg.
inline constexpr int MaxCasosCIM = 15;
struct CargasCIM {
  int NCASOS = 0;
  std::array<int, MaxCasosCIM> CODPATA{};
  std::array<std::array<double, 6>, MaxCasosCIM> CARGAS{};
  int NHIPOT = 0;
};
extern CargasCIM cargasCIM;

// ---- The frame -----------------------------------------------------------------------------

// Creates (or reuses) and sets the response counts of a special problem: NREST, NVGU, NRGU
// (= NREST), TFUN, NVP … NREG (0) and LPESOM (false). Unrecoverable error on a store failure.
void st_memoria_repfuns(int NREST, int NVGU);
// ICPD (integer, 6) created or reused, words 1 = nrest, 2 = 0, 3 = nvdis. false on a store
// failure (reported).
bool FijaICPD(int nrest, int nvdis);

// The evaluation of a special problem for the evaluation processor: finds VDIS, FOBJ, IFOB,
// REST, IRES, DFOB, IDFO and ICPD under the design pair and calls the evaluator of IDPU with the
// requests for the objective, the constraints and their derivatives, the first-evaluation flag
// and the print mode; the listings go to IFSAL. An unknown identifier is refused (errors file
// and unrecoverable error naming Efda_PU).
void Efda_PU(int pideF, int pideR, int pideDF, int pideDR, int primera, int impresion);

// The arguments every evaluator receives: the design, the constraint vectors and their request
// flags, the derivative arrays (DRES, IDRES: NREST × NVDIS, may be null when not requested), the
// requests and the print mode (0 nothing, 1 and 3 full listing, 2 computes without listing).
struct ArgumentosEvaluacion {
  int nvdis = 0;
  const double* VDIS = nullptr;
  int nrest = 0;
  int icpd2 = 0;
  double* FOBJ = nullptr;
  int* IFOB = nullptr;
  double* REST = nullptr;
  const int* IRES = nullptr;
  double* DFOB = nullptr;
  int* IDFO = nullptr;
  double* DRES = nullptr;
  int* IDRES = nullptr;
  int pideF = 1, pideR = 1, pideDF = 0, pideDR = 0, primera = 0, impresion = 0;
  int unidad = 0;
};

// ---- The drawing of a special problem ------------------------------------------------------

// The drawable geometry of a design, as the model view's arrays take it: points with their
// number, symbol type, colour and label; lines by their end points with type and the colours of
// both ends; solids (items of faces × corners point numbers, 0 past the last corner) with their
// colours. `coordenadas` is the number of coordinates in use.
struct DibujoProblema {
  struct Punto {
    float x = 0, y = 0, z = 0;
    int numero = 0, tipo = 1, color = 1;
    float atributo = 0;
  };
  struct Linea {
    int p1 = 0, p2 = 0, tipo = 1, color1 = 1, color2 = 1;
    float atributo = 0;
  };
  struct Solido {
    std::vector<std::array<int, 4>> caras;  // point numbers of each face's corners
    std::vector<int> colores;               // one per face
    std::string etiqueta;                   // 8 characters at the most; blank when empty
  };
  std::vector<Punto> puntos;
  std::vector<Linea> lineas;
  std::vector<Solido> solidos;
  int coordenadas = 3;
  int caras = 6, esquinas = 4;
  // Given by the caller: the model view's deformed-shape factor (not positive: true size).
  double factor = 0;
  // Given back: the axis the drawing stands on ("EjeY"), empty when the view's own.
  std::string ejeVertical;
};

// The capacities of the model view's drawable arrays.
inline constexpr int CapacidadDibujoProblema = 1000;

// Writes a drawing into the drawable arrays of the store (CPUN, NUPU, ITPU, ICPU, IEPU, EPUN,
// LINS, ITLI, ICLI, ELIN, INPE, ICPE, ETPE as the model view created them, every row of their
// capacity: points beyond the drawing carry their number, type 1, colour 1). A drawing larger
// than an array, or an array missing, is reported naming the count; result 0 done, 1 failed.
[[nodiscard]] int EscribeDibujoProblema(const DibujoProblema& d);

// The drawing routine of a special problem by its name ("CIM5", "CIM2", "VA10"), null for
// another: the design's variables, their number, the drawing; 0 done, 1 failed.
using RutinaDibujoProblema = int (*)(const double* X, int nvdis, DibujoProblema& d);
RutinaDibujoProblema RutinaDibujo(std::string_view problema);

// ---- CIM5: separate-leg pad-and-chimney foundation -----------------------------------------

inline constexpr int VariablesCIM5 = 20;

// Reader: the block, its echo to IFSAL, the sign change by leg, the equal-case reduction, ICPD
// and the response counts. A failure stops the load (EstadoProceso 1) with its line in the
// errors file; nothing of a half-read block is kept.
void Datos_Cim5();
// Sign change of the NHIPOT × NPATAS cases by their leg codes.
void SignosCargasCim5(int NPATAS);
// Removes the cases equal (within 100 in every component) to an earlier one.
void CargasIgualesCim5(int NPATAS, int& NCASOS);

// The dimensions, areas, angles and anchorage length of design X (20 values) into comunCIM.
void Geom_CIM5(int nvdis, const double* X);
// The quantities and the weighted cost of the design (also kept in COSTECIM), listed on the
// unit in modes 1, 3 and 4.
void Costes_CIM5(double& COSTE, const double* X, int modo, int unidad);
// The quantities of the last Costes_CIM5 (for tests and listings).
struct CantidadesCIM5 {
  double Vb = 0, Vh = 0, Ve = 0, Vc = 0, Se = 0, WL = 0, WT = 0;
  double Ch = 0, Ce = 0, Ca = 0, Cc = 0, Cf = 0, CL = 0, CT = 0, Ct = 0;
};
const CantidadesCIM5& UltimasCantidadesCIM5();

// The drawing of design X: three views on one sheet, 63 points and 65 lines. The layout of the
// sheet is fixed by the first drawing after a load.
[[nodiscard]] int D_Graficos_CIM5(const double* X, int nvdis, DibujoProblema& d);
// The sheet is laid out anew at the next drawing (every CIM5 load calls it).
void NuevaHojaCIM5();

// The CIM5 evaluator: objective (the weighted cost) and the constraint vector.
[[nodiscard]] int Efda_CIM5(const ArgumentosEvaluacion& a);

// ---- CIM2: stepped foundation under all the legs -----------------------------------------

inline constexpr int VariablesCIM2 = 7;

// Reader: the block, its echo, ICPD (NREST = 23 + 4·NHIPOT, or 27 grouped) and the response
// counts. A failure stops the load with its line in the errors file; nothing half-read is kept.
void Datos_Cim2();
// The steps, rotation and stub length of design X (7 values) into comunCIM.
void Geom_CIM2(int nvdis, const double* X);
// The quantities and the weighted cost, listed in modes 1, 3 and 4.
void Costes_CIM2(double& COSTE, const double* X, int modo, int unidad);
struct CantidadesCIM2 {
  double Vc = 0, Ve = 0, Vk = 0, Af = 0, ka = 0, kb = 0;
  double Ch = 0, Ce = 0, Ca = 0, Ck = 0, Cf = 0, Ct = 0;
};
const CantidadesCIM2& UltimasCantidadesCIM2();
// The formwork factor of an overhang d: 1 from 0.02 m, rising smoothly from 0 at d = 0.
double FactorEncofradoCIM2(double d);
// The evaluator: the weighted cost and the constraint vector (derivatives are left to the
// drivers' finite differences).
[[nodiscard]] int Efda_CIM2(const ArgumentosEvaluacion& a);
// The drawing: steps, prism and pyramid as solids, the largest block as a box, the lowest
// panel of the tower as lines; 49 points, 24 lines, 4 solids, the apex at z = 0.
[[nodiscard]] int D_Graficos_CIM2(const double* X, int nvdis, DibujoProblema& d);
// The derivative answers of the evaluation, fixed values: DFOB(1) = FCOSTE when IDFO(1) asks
// for it (marked -1), and 1 at the entries 1, NREST + 1 and 2·NREST + 1 of DRES (the first
// constraint along the first three variables) whose IDRES asks. Arrays not given are skipped.
void DerivObjCIM2(double* DFOB, int* IDFO);
void DerivRestCIM2(int nrest, double* DRES, int* IDRES);
// The parameters of the problem, LADOA0 (1) and LADOB0 (2): mode "INIP" sets indice to their
// number, "VP=P" copies parameter indice into valor, "P=VP" valor into parameter indice (another
// indice does nothing); any other mode is written on the screen unit and is unrecoverable.
inline constexpr int ParametrosCIM2 = 2;
void SO_CIM2(int& indice, double& valor, std::string_view modo);
// A symbol on the segment between the existing points p1 and p2 of a drawing: "SEJE" an axis
// (its two ends and the line joining them), "EADO", "EAIO", "EADV" and "EAIV" a step of the size
// `tamano` and the ratio `razon` (8 points, 6 lines and one polygon of 4 corners) across it, to
// the right or the left of the segment (D, I), lying flat (O) or standing (V). The polygons of
// the drawing are its corner lists; the new points (symbol type 0) and lines take the colour
// given. Another kind, or an end that is not a point of the drawing, adds nothing: false.
bool SimboloEje(DibujoProblema& d, std::vector<std::array<int, 4>>& poligonos, std::string_view tipo, int p1,
                int p2, float tamano, float razon, int color);

// ---- VA10: welded plate girder ---------------------------------------------------------

// The state of the plate girder: the data (units of the data file, cm and kp), the numbers of
// the design variables of its nine sizes (0: not a variable), and the geometry, stiffeners,
// weights and section properties of the design being evaluated.
struct ComunVA10 {
  double L = 0, a = 0, g = 0, Lb = 0, q = 0, P = 0, gg = 0, gq = 0;
  double E = 0, nu = 0, fyd = 0, rho = 0, flecha = 0, Ll = 0;
  double cw = 0, cf = 0, ct = 0, cl = 0;
  // Variable numbers of h, e, bs, bi, e1s, e1i, srt, hl, Ll.
  std::array<int, 9> variable{};
  // The design.
  double h = 0, e = 0, bs = 0, bi = 0, e1s = 0, e1i = 0, srt = 0, hl = 0;
  double nt = 0, bst = 0, est = 0, Ast = 0, bsl = 0, esl = 0, Asl = 0;
  double peso = 0, pesoTotal = 0;  // cost-weighted (the objective) and plain weight
  double ycg = 0, ys = 0, yi = 0, Ax = 0, It = 0, Iy = 0, Iz = 0, Ia = 0, Wzs = 0, Wzi = 0;
  double Qz = 0, Qze1s = 0, Qze1i = 0, Clt = 0;
};
extern ComunVA10 comunVA10;

inline constexpr int RestriccionesVA10 = 35, PanelesVA10 = 15, SeccionesVA10 = 60;

// Reader: the nine data lines after the block title, their echo, ICPD and the response counts;
// TIPP_OPT, ID_MOD and PAEF set for the problem. A missing title, a line that cannot be read,
// a span other than 2a + g or a variable number out of range stop the load, nothing half-read
// kept.
void Datos_VA10();
// The sizes and stiffeners of design X, the section properties, the weights (the cost-weighted
// one returned).
void Props_VA10(int nvdis, const double* X);
void PropSec_VA10();
double Peso_VA10();
// Bending moment and shear of the span under the factored loads: at x (modo 2) or the largest
// of nine sections (modo 0, the first of equal magnitudes, signed).
void Leyes_VA10(double Pd, double qd, double a, double g, double L, double x, int modo, double& M, double& V);
// The evaluator: the weight and the 35 constraints, the listing in print modes 1 and 3.
[[nodiscard]] int Efda_VA10(const ArgumentosEvaluacion& a);
// Two data of the girder that a study of its optimum may vary, the design strength fyd (P(1))
// and the largest deflection-to-span ratio (P(2)): mode "VP=P" copies them into P, "P=VP" back
// from P; any other mode is written on the unit and is unrecoverable. The first argument is not
// read.
inline constexpr int ParametrosVA10 = 2;
void SOVA10(int n, double* P, std::string_view modo, int unidad);
// The drawing: plates and stiffeners as solids, supports and braced points, load arrows; the
// section enlarged by the deformed-shape factor of the model view.
[[nodiscard]] int D_Graficos_VA10(const double* X, int nvdis, DibujoProblema& d);

// ---- A tower coupled with its two foundations ---------------------------------------------
//
// A tower ("TOEF") whose objective kind is "COSC" records, at every perturbed evaluation of the
// central-difference derivatives, the actions on its two foundations, and lists their
// derivatives with respect to the optimisation variables on the evolution file; the foundation
// cost is then handed to the foundation design, which this run cannot do: the run stops after
// the tables.

inline constexpr int VariablesAcoplamientoCim = 17;

// The coupling state, kept for the whole run. ACCIM are the four support values of the current
// evaluation (reactions, whose negatives are Fx, Fz on foundation 1 then on foundation 2),
// DACCIM(i, j) their derivatives with respect to optimisation variable j, PCIM the sensitivities
// of the foundation cost to the four actions (nothing sets them in this run), Ftorre the tower's
// own objective and Fcimen the estimated foundation objective.
struct AcoplamientoCim {
  int NACCIM = 0, NVOCIM = 0;
  std::array<double, 4> ACCIM{};
  std::array<std::array<double, VariablesAcoplamientoCim>, 4> DACCIM{};
  std::array<double, 4> PCIM{};
  double Ftorre = 0, Fcimen = 0;
};
extern AcoplamientoCim acoplamientoCim;

// After an analysis of a "COSC" tower: CR (analysis pair, double) holds the NEQ nodal forces of
// the free equations of load state 1, then the horizontal and vertical reactions of each
// supported node (a node restrained in either), in node order. A tower of other objective kind
// gets nothing. 0 done, 1 failed (reported).
[[nodiscard]] int ReaccionesCimentacion();
// The support values of the evaluation just made: K 1 the forward, 2 the backward perturbation
// of optimisation variable J of N, FACTOR the reciprocal of the sum of the two steps.
void DREACS(int K, double FACTOR, int J, int N);
// The foundation term of the objective gradient, after the derivatives are transformed to the
// optimisation variables: the hand-over (ESTFOB) and the tables (TablasSensCim).
void DERCON();
// The hand-over to the foundation design: its warning on the evolution file, then the
// unrecoverable-error report (the run stops after the caller's tables).
void ESTFOB(int iteracion);
// The tower, foundation and combined objective sensitivities on the evolution file; DF (n
// values, scaled by SCFO) gains the chain-rule term through the actions.
void TablasSensCim(double* DF, int n, double SCFO);
// The combined objective: Ftorre from FOBJ, the hand-over, FOBJ = Ftorre + Fcimen.
void FOBCON();

// ---- Registration --------------------------------------------------------------------------

// Fills the special problems' readers among a design problem's load steps.
void RegistraProblemas();

}  // namespace korvane
