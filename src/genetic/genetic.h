// The genetic algorithm: its settings (the parameter group `GA` of the data file), the binary
// encoding of the design variables it optimises, its own random-number generator, the
// population and its operators (sharing, tournaments, crossover, jump and creep mutation,
// elitism, micro-GA restart), the evaluation of a generation into fitness, the history of a run
// and the generation cycle of one run.
//
// Every state block here is program-wide and keeps its contents between runs, so that the
// result windows, the reports and a parametric series can read what the last run left.
// Indices start at 1; an individual is one column of the population arrays.
#pragma once
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rt/grupos.h"

namespace korvane {

// Limits of the genetic algorithm.
inline constexpr int kIndividuosMaxAG = 500;
inline constexpr int kParametrosMaxAG = 60;
inline constexpr int kBitsMaxAG = 1800;
inline constexpr int kGeneracionesMaxAG = 1500;
inline constexpr int kRestriccionesMaxAG = 999;

// A vector and a column-major matrix indexed from 1, of fixed room.
template <class T, int N>
struct Vector1 {
  std::array<T, N> v{};
  T& operator()(int i) { return v[static_cast<std::size_t>(i - 1)]; }
  const T& operator()(int i) const { return v[static_cast<std::size_t>(i - 1)]; }
  T* data() { return v.data(); }
  void llena(T x) { v.fill(x); }
};
template <class T, int N1, int N2>
struct Matriz1 {
  std::array<T, static_cast<std::size_t>(N1) * N2> v{};
  T& operator()(int i, int j) { return v[static_cast<std::size_t>(j - 1) * N1 + (i - 1)]; }
  const T& operator()(int i, int j) const {
    return v[static_cast<std::size_t>(j - 1) * N1 + (i - 1)];
  }
  // Element 1 of column j (an individual's chromosome or parameter values).
  T* columna(int j) { return &v[static_cast<std::size_t>(j - 1) * N1]; }
  const T* columna(int j) const { return &v[static_cast<std::size_t>(j - 1) * N1]; }
};
// A fixed-width text of the group, blank-padded.
template <int N>
struct TextoAG {
  char c[N];
  TextoAG() { std::memset(c, ' ', N); }
  std::string_view sv() const { return std::string_view(c, N); }
  void pon(std::string_view s) {
    std::memset(c, ' ', N);
    std::memcpy(c, s.data(), s.size() < N ? s.size() : N);
  }
};

// ---- ComunAG: the settings of group `GA` and the run state ----------------------------------
//
// Logicals are 32-bit integers (true = 1, tested as nonzero). The meaning of each setting is
// in the README; the group table of GrupoGA gives their order and the defaults that every read
// assigns.
struct ComunAG {
  // Group `GA`, in its order.
  std::int32_t NRESTRT = 0, NPOPSIZ = 0;
  double PMUTATE = 0;
  std::int32_t MAXGEN = 0, IDUM = 0, RECAI = 0;
  double PCROSS = 0;
  std::int32_t ISELECT = 0, IELITE = 0, ICREEP = 0;
  double PCREEP = 0;
  std::int32_t IUNIFRM = 0, INICHE = 0, ISKIP = 0, IEND = 0, NCHILD = 0, NPARAM = 0;
  Vector1<double, kParametrosMaxAG> PARMIN, PARMAX;
  Vector1<std::int32_t, kParametrosMaxAG> NPOSIBL;
  std::int32_t NOWRITE = 0;
  Vector1<std::int32_t, kParametrosMaxAG> NICHFLG;
  std::int32_t MICROGA = 0, KOUNTMX = 0;
  TextoAG<4> TIPOFT, TIPORT;
  double FACT = 0, EXPT = 0, TOLT = 0, ALFAT = 0;
  TextoAG<4> TIPOFE, TIPORE;
  double FACE = 0, EXPE = 0, TOLE = 0, ALFAE = 0;
  TextoAG<4> TIPOFD, TIPORD;
  double FACD = 0, EXPD = 0, TOLD = 0, ALFAD = 0;
  double FACU = 0, EXPU = 0, TOLU = 0, EXPF = 0;
  std::int32_t TIPOPEN = 0, PENCP = 0, PENCPP = 0, PENDNV = 0;
  TextoAG<12> TIPOFUNREF;
  double ALPHADNV = 0, COEFDNV = 0;
  std::int32_t PENDDNV = 0;
  double CPINI = 0, ALPHA0 = 0, BETA1 = 0, BETA2 = 0;
  std::int32_t DVINC = 0, DIVRESTT = 0, DIVRESTE = 0, DIVRESTD = 0, DIVRESTU = 0;
  double SUMT = 0, SUME = 0, SUMD = 0;
  TextoAG<4> TIPODISC;
  double TOLCP1 = 0, FACCP1 = 0, TOLCP2 = 0, FACCP2 = 0;
  std::int32_t MODEFIC = 0;
  double MINVDP = 0, MINDIFFRAC = 0;
  std::int32_t REPALLMODEL = 0, FILTERI = 0, FILTERC = 0, FILTERM = 0, FILTERCS = 0,
               FILTERMS = 0, MINBARS = 0;
  TextoAG<12> TIPOFILTERI;
  std::int32_t MITERFILTERI = 0;
  TextoAG<12> TIPOFILTERC;
  std::int32_t MITERFILTERC = 0;
  TextoAG<12> TIPOFILTERM;
  std::int32_t MITERFILTERM = 0;
  double PORINFVAL = 0, PORSUPVAL = 0;
  std::int32_t PEND = 0;
  double COEFPD = 0, EXPPD = 0;
  std::int32_t TOPTIMAG = 0, NINIXT = 0, NFINXT = 0, INCXT = 0, NINIYT = 0, NFINYT = 0,
               INCYT = 0;
  TextoAG<100> PARST;
  std::int32_t PENPMM = 0;
  double MAXCOEFPMM = 0, BETA1M = 0, BETA2M = 0;
  std::int32_t NREPE = 0, NREPI = 0;
  double COEFCPMIN = 0, COEFCPMAX = 0, COEFCPPMIN = 0, COEFCPPMAX = 0;
  std::int32_t PORVALDIN = 0;
  double BANDA = 0;
  std::int32_t AJUSTEDEDN_T = 0, AJUSTEDEDN_D = 0, PENACEL = 0, IMAGENESGENS = 0,
               IMAGENESOPTS = 0, PENRP = 0;
  double ALPHARP0 = 0, WRP = 0, LANDARP = 0, PORDVALRP = 0;

  // Run state.
  int NGENACT = 0;      // current generation (G + 1 after a complete run)
  int INDACT = 0;       // individual under evaluation (negative: the re-evaluated best)
  int IMEJOR = 0;       // best individual of the generation
  int IMEJORVG = 0;     // best valid individual of the generation
  int LONCROM = 0;      // chromosome length in bits
  double FMINGEN1 = 0;  // smallest penalised value of generation 1
  double FPMEDIA = 0;   // mean penalised value of the generation
  double MEDFVOPT = 0;  // running mean of FOMEJORVAL over the generations
  double FITMEJOR = 0, CESCALA = 0, FITMEJORVAL = 0, FPMEJOR = 0;
  double FOMEJORVAL = 0;  // objective of the best valid design of the run
  double FOMEDIA = 0;
  int GENMEJORVAL = 0;    // its generation (0: none yet)
  int IMEJORVAL = 0;      // its fitness rank in that generation
  int PRIMERAEVAL = 0;    // 1: the next penalised evaluation does its one-time set-up
  double CPMM = 1, COEFRP1 = 1, COEFRP2 = 1, COEFRP = 1;
  Vector1<std::int32_t, kIndividuosMaxAG> VALIDO, VALIDORD;
};
extern ComunAG comunAG;

// ---- PoblacionAG, CodificacionAG ------------------------------------------------------------

struct PoblacionAG {
  Matriz1<std::int32_t, kBitsMaxAG, kIndividuosMaxAG> CROMPAD, CROMHIJ;  // one bit per element
  Matriz1<double, kParametrosMaxAG, kIndividuosMaxAG> PARPAD, PARHIJ;
  Vector1<double, kIndividuosMaxAG> APTITUD, FOBJIND, FPENIND, PENTIND, PENEIND, PENDIND,
      COMPLIND, FOBJORD, FPENORD, FTOTORD, COMPLORD;
  Vector1<double, kParametrosMaxAG> PARACT;
  // The parameter values of the best valid design of the run as it was evaluated (the history
  // keeps them in single precision only, which can move a design at a tight margin).
  Vector1<double, kParametrosMaxAG> PARMEJORVAL;
};
extern PoblacionAG poblacionAG;
using CromosomasAG = Matriz1<std::int32_t, kBitsMaxAG, kIndividuosMaxAG>;
using ParametrosAG = Matriz1<double, kParametrosMaxAG, kIndividuosMaxAG>;

struct CodificacionAG {
  Vector1<double, kParametrosMaxAG> PARMINV, PARMAXV;  // design-variable bounds, for the windows
  std::array<TextoAG<4>, kParametrosMaxAG> TIPOPAR;     // kind of each parameter
  Vector1<double, kParametrosMaxAG> PARBASE, PARRANGO, PARINCR;
  Vector1<int, kParametrosMaxAG> NBITSPAR;
  Vector1<int, kParametrosMaxAG> BITINICIAL;  // first bit of each parameter
  const TextoAG<4>& tipo(int k) const { return TIPOPAR[static_cast<std::size_t>(k - 1)]; }
  TextoAG<4>& tipo(int k) { return TIPOPAR[static_cast<std::size_t>(k - 1)]; }
};
extern CodificacionAG codificacionAG;

// ---- EstadoPenalAG: the penalty state of a run, by constraint family -------------------------
//
// Families: T stresses, E slenderness, D displacements, U user constraints.
struct FamiliaPenalAG {
  int NR = 0;                                    // constraints of the family
  std::array<double, kRestriccionesMaxAG> VREST{};  // values of the last evaluation
  double TOLEF = 0, RMV = 0, SRV = 0;
  int IRMV = 0, NV = 0;
  double CoefCP = 1, CoefCPP = 1, pordViol = 0;
  int NIndViol = 0, KGen = 0;
  bool MejorViol = false;
};
struct EstadoPenalAG {
  FamiliaPenalAG T, E, D, U;
  double FOBJ0 = 0, FREF0 = 0;
  int GENULT = 0;
  int NEVALAG = 0;        // evaluations of the run written to the trace file
  double topeTraza = 0;   // the cap of the trace values: 3 times the first objective
  std::vector<int> KMATINI;
  double FREFMEDIA = 0, PRPMEDIO = 0, DESPDNV = 0;  // left by the penalty reference
  // Set by the evaluation of a generation while it evaluates its members: only those count in
  // the shares of violating individuals (not the filters' evaluations).
  bool miembro = false;
  std::vector<double> penT, penE, penD;  // per-element penalties of the last evaluation
};
extern EstadoPenalAG estadoPenalAG;

// ---- ResultadosAG: the history of a run, by generation (single precision) -------------------

struct ResultadosAG {
  int NGENRES = 0;                  // rows: MAXGEN at the allocation
  int individuos = 0, parametros = 0;  // NPOPSIZ and NPARAM at the allocation
  bool asignado = false;
  std::vector<float> VARPOBAG, FUNSGENAG, VARPROPAG, VARGEOMAG, VARUSUAG, RESTTAG, RESTEAG,
      RESTDAG, RESTUAG, DATPOBAG;
  int NCOLT = 0, NCOLE = 0, NCOLD = 0, NCOLU = 0;
  int informada = 0;  // the last generation whose report was made (a repaint only redraws)
  // Element (g, r, k) of VARPOBAG; element (g, j) of the two-dimensional arrays.
  float& varpob(int g, int r, int k) {
    return VARPOBAG[static_cast<std::size_t>(g - 1) +
                    static_cast<std::size_t>(NGENRES) * (static_cast<std::size_t>(r - 1) +
                                                         static_cast<std::size_t>(individuos) * (k - 1))];
  }
  static float& de(std::vector<float>& a, int filas, int g, int j) {
    return a[static_cast<std::size_t>(g - 1) + static_cast<std::size_t>(filas) * (j - 1)];
  }
  float& en(std::vector<float>& a, int g, int j) { return de(a, NGENRES, g, j); }
};
extern ResultadosAG resultadosAG;

// "CREA" allocates the history for the current MAXGEN, NPOPSIZ and NPARAM (releasing the last
// run's); "BORRA" releases it; any other word does nothing.
void MemResultadosAG(std::string_view modo);

// ---- Program-wide values of a run ----------------------------------------------------------

extern int nEvalFunc;       // penalised evaluations of the run
extern int nFilter;         // filter evaluations of the run
extern double AJUSTEMEDIO;  // mean fitness of the last evaluated generation
extern int nCasoAG;         // run number within the current parametric series

// ---- What the run calls of the parts that come after it -------------------------------------
//
// The penalised evaluation of one individual: parameter values X(1..NX) in (and, for absent
// bars of a fictitious model, changed), the penalised value Fp (-1 when the design cannot be
// evaluated), the objective Fo, the penalties of the stress, slenderness, displacement and user
// families and the validity flag out. Result true when the evaluation went to its end (it then
// counts in the trace file); false when it returned early (interruption, a failure, the set-up).
using EvaluacionAG = std::function<bool(int J, double* X, int NX, double& Fp, double& Fo,
                                        double& PT, double& PE, double& PD, double& PU,
                                        int& IVALIDO)>;
struct EnganchesAG {
  EvaluacionAG evaluacion;           // empty: the program's own penalised evaluation
  std::function<void()> informe;     // report of each generation's best (VerResOptimoAG)
  std::function<void()> redibujoModelo;  // RedibujaModelo; empty: no model window to redraw
  // Saves the current graphics of window 0 as the named PNG file; 0 done. Empty: the name is
  // only recorded (no window images yet).
  std::function<int(const std::string& archivo)> guardaImagen;
};
extern EnganchesAG enganchesAG;

// The penalised evaluation (through enganchesAG.evaluacion when it is set). J is the number of
// the individual, negative for the re-evaluation of a generation's best.
bool EvalPenalAG(int J, double* X, int NX, double& Fp, double& Fo, double& PT, double& PE,
                 double& PD, double& PU, int& IVALIDO);

// The evaluation processor of the optimisation drivers that the penalised evaluation uses:
// ORDPRO (processor, order, action "PO"/"AO"), MPEFDA, M_FUNCS (mode), MRESTI (operation) and
// MP_RESU (state). Filled by RegistraPasosAG from the drivers; tests fill their own.
struct ProcesadorAG {
  std::function<void(std::string_view, std::string_view, std::string_view)> ORDPRO;
  std::function<void()> MPEFDA;
  std::function<void(int)> M_FUNCS;
  std::function<void(std::string_view)> MRESTI;
  std::function<void(int&)> MP_RESU;
};
extern ProcesadorAG procesadorAG;
// False while neither a stand-in nor the drivers' processor can evaluate a design.
bool EvaluacionDisponibleAG();
// The constraint families of the problem fit the run (at most 999 constraints each): 0, or 1
// with the family named (EstadoProceso 1).
[[nodiscard]] int CompruebaFamiliasAG();

// The penalty of a constraint family "ResT", "ResE" or "ResD" (measure kinds "Fobj", "Fopt",
// "Coef", or repair "RepB" into the per-element penalties), in the order of the arguments of
// its definition; failures through EstadoProceso.
void Ag_RestX(std::string_view familia, std::string_view tipoF, TextoAG<4>& tipoR, int n,
              const double* valores, int& KGen, double Fo, double& P, double FREF0, int actualiza,
              int& NV, double FAC, double SUM, double EXP, double TOL, double ALFA, int DIVREST,
              double EXPF, std::array<double, kRestriccionesMaxAG>& VREST, double& RMV, int& IRMV,
              double& SRV, double& CoefCP, double& CoefCPP, double& TOLEF, double pordViol, int NE,
              double* penElem);
// The penalty of the user constraints.
void Ag_RestU(int NRU, const double* valores, int& KGenU, double& PU, int actualiza,
              double tolerancia, int& NVU, int& IRMVU, double pordViolU);

// ---- Settings --------------------------------------------------------------------------

// The table of group `GA`: its 122 variables in order, pointing into comunAG.
std::span<const rt::VariableGrupo> GrupoGA();
// The defaults of the group, assigned at every read.
void ValoresPorDefectoAG();
// Reads group `GA` of the input data file with its defaults, echoes it to the listing and to
// the evolution file, checks the settings and applies those the micro-GA forces. Failure
// through EstadoProceso (1 error, 2 stopped) and its message.
void LecDatosAG();
// The GA parameters from the design variables flagged in column 3 of I_VDIS: their number,
// bounds and kinds, checked. Failure through EstadoProceso and its message.
void LimVarAG();
// Checks the settings a run needs (those a parametric series may change included): 0 when a
// run can start, else 1 with the setting and its value named (EstadoProceso 1).
[[nodiscard]] int CompruebaAjustesAG();
// Fills the genetic algorithm's steps of a design problem's load.
void RegistraPasosAG();

// ---- Encoding and random numbers -----------------------------------------------------------

// Uniform number 0 <= r < 1 of the GA's subtractive generator; a negative semilla, or the
// first call of the program, starts the sequence again and sets semilla to 1.
void AleatorioAG(int& semilla, double& r);
// The value of a discrete parameter: kinds "Camp", "AISC", "ESP1" (catalogues, by the integer
// n when tipodisc is "ENT ", by the continuous value when "REAL"), "SRIG", "NENT". fuera 1 when
// no catalogue value fits (valmax is then the kind's largest value). Result 0, or 1 when the
// kind or the mode is unknown (reported; nothing set).
[[nodiscard]] int ConvVB_VD(int n, int nposibl, std::string_view tipo, double valcont, double& valor, int& fuera,
              double& valmax, std::string_view tipodisc);
// The integer n of parameter k of a chromosome, and its bits from an integer (all zeros below
// 0, all ones above the largest pattern).
long long EnteroParametroAG(const std::int32_t* crom, int k);
void PonEnteroParametroAG(std::int32_t* crom, int k, long long n);
// The value of parameter k for its integer.
double ValorParametroAG(int k, long long n);
// Decodes the chromosome into the parameter values par(1..NPARAM).
void DecodificaCromosomaAG(const std::int32_t* crom, double* par);
// Individual j of a pair of population arrays.
void DecodificaAG(int j, ParametrosAG& par, CromosomasAG& crom);
void CodificaAG(int j, int k, ParametrosAG& par, CromosomasAG& crom);
// Replaces, in every individual of the pair, each parameter whose integer encodes no allowed
// value by a random allowed one.
void PosiblesAG(ParametrosAG& par, CromosomasAG& crom);
// Checks the kinds of the parameters and the discretisation mode: 0, or 1 reported.
[[nodiscard]] int CompruebaTiposAG();

// ---- Population, filters, operators --------------------------------------------------------

// The encoding data of the run and its random initial population; fallo 1 when the chromosome
// is too long.
void iniciaAG(double& sumaPosibles, double& sumaPotencias, int& fallo);
// Whether a new chromosome may enter the population at a stage ("iniciaAG", "crosovr",
// "mutate"): aceptado 1 accepted, 0 rejected by the analysis, validity or value tests, -1 too
// few bars, -2 repeated topology, 3 not judged.
void FilterAG(std::string_view etapa, std::string_view tipo, int slot, const std::int32_t* crom,
              int& aceptado, double& F1, double& F2);
void NichoAG();
void SeleccionAG(int& elecciones, int j, int& mate1, int& mate2);
void TorneoAG(int& mate, int& elecciones);
void BarajaAG(int& elecciones);
void crosovr(int& cruces, int j, int mate1, int mate2, int& aceptado);
void mutate();
void NuevaGenAG(int ielite, double sumaPosibles, double sumaPotencias, const std::int32_t* mejor,
                const std::int32_t* mejorValido);
void MicroAG(int ngenact, double sumaPosibles, double sumaPotencias, const std::int32_t* mejor,
             const std::int32_t* mejorValido);

// ---- Best-design report, function windows, series ------------------------------------------

// The report of each generation's best: re-evaluation, trace lines, status bar, its row of the
// history, the GA graphs; after the last generation of a single run the best valid design of
// the run is evaluated again and reported ("Resultados del diseño óptimo válido"). A second
// call for a generation already reported (a repaint) only redraws.
void VerResOptimoAG();
void ResOptimoAG();

// The function window of each of the 16 GA graphs (-1: none), the counts of the problem the
// planning took, and what DibFunsAG keeps for a repaint.
struct IdVentanasFuncionesAG {
  std::array<int, 16> ventana{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  int NVPAG = 0, NVGAG = 0, NVUAG = 0;
  int NGENDIB = 0, GENPOBDIB = 1;
  float TOPEPOBAG = 0.0f;
  std::vector<float> objetivos, penalizados;  // graph 10 of the last computation
};
extern IdVentanasFuncionesAG IdVentanasFunciones;

// The charts and the kit calls the GA graphs draw with (the function plots): empty, nothing is
// drawn (the data are still formed, so that the windows show them once the charts exist).
struct GraficosAG {
  // Y(1..nValores, 1..nSeries) with leading dimension mValores.
  std::function<void(const float* Y, int mValores, int nValores, int mSeries, int nSeries,
                     std::string_view modo, std::string_view titulo, std::string_view ejeX,
                     std::string_view ejeY)>
      graficosEvolucion;
  std::function<void(const float* Y, int mValores, int nValores, int mSeries, int nSeries,
                     std::string_view modo, std::string_view titulo, std::string_view ejeX,
                     std::string_view ejeY, float ymax)>
      GraficoBarras;
  std::function<void(int ventana)> seleccionaVentana;  // kit handle of a function window
  std::function<void(std::string_view titulo)> tituloVentana;
  std::function<void()> limpiaVentana;  // the current window to the plot background
  std::function<void(std::string_view modo)> GraficosFVOpt;  // the series file plotted
  std::function<void()> activaVentanas;  // the planned function windows opened
  // Around each drawing of the run as it stands (true before it, false after it): the windows
  // choose once for all its graphs whether to draw them now or to owe their pictures.
  std::function<void(bool empieza)> refresco;
};
extern GraficosAG graficosAG;

// Plans the function windows of an optimisation kind ("ISO", "PMNL", "AG"): iFCount of the
// window set and, for the genetic algorithm, the window of each graph.
void DefVentanasFunciones(std::string_view tipo);
// Draws the GA graphs into the function window of handle IW (100, or another value above 20 that
// is no function window's handle: all of them); mode
// "rege" repaints what the last drawing showed, any other word the run as it stands.
void DibFunsAG(int IW, std::string_view modo);

// The entry of the genetic algorithm: one run, or the parametric series of the settings.
void nOptimAG();
// Entry i (from 1) of a value table of the series ("PC", "PM", "FA", "EA", "BE", "CP", "AV" real;
// "TP", "NA", "GV", "RP", "PV" integer); false beyond the table.
bool ValorTablaSerieAG(std::string_view tabla, int i, double& valor);
// The series' file and its companion.
std::string ArchivoSerieAG();
std::string ArchivoSerieCompanionAG();
// Command 40121: the GA windows planned and the run or series started on the loaded problem.
void OrdenAlgoritmosGeneticos();

// ---- Evaluation of a generation and the run --------------------------------------------------

// Evaluates individuals iskip..iend (0: 1 and NPOPSIZ), turns their penalised values into
// fitness, finds the best and best valid individuals, ranks the population into the history,
// updates the best valid design of the run and forms the means.
void EvalOut(int iskip, int iend, std::int32_t* mejor, std::int32_t* mejorValido,
             double& ajusteMedio, double& fitMejor, double& fitMejorVal, int& imejor,
             int& imejorvg, double& foMejor, int& estado);
// The penalty reference over the whole population (the RP and DNV schemes, the unusable
// individuals placed last).
void FunRefAG();
// Sum over the nodes of the nodal loads times the displacements of the load state.
void ValorCompliance(double& compliance, int estado);
// One complete run of the genetic algorithm.
void CicloAG();
// The path of the trace file of a run.
std::string ArchivoTrazaAG();
// The trace file is opened anew for a run and replaces the former one at the run's end (kept
// whole: a trace that cannot be written leaves the former one), closed at the next run or when
// the program ends.
void AbreTrazaAG();
void VaciaTrazaAG();
void CierraTrazaAG();
// One record of the trace file for an evaluation of the generation (the header first at the
// first evaluation of the run).
void RegistroTrazaAG(const double* X, int NX, double Fp, double Fo);
// The problem title made safe as part of a file name: letters, digits, "-", "_" and "." stay,
// any other character becomes "_"; never empty, never starting with ".".
std::string TituloArchivoAG();
// Saves the image of window 0 under the name (through enganchesAG.guardaImagen), and records
// the name; the names saved since the list was last cleared.
void GuardaImagenAG(const std::string& archivo);
std::vector<std::string>& ImagenesAG();

}  // namespace korvane
