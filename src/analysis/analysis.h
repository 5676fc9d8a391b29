// Finite-element analysis: analysis orders and the linear sequence, equation numbering, band
// width and the block plan, element matrices of truss bars on the element-matrix file, load
// vectors, assembly, L D Lt factorisation and solution of the band matrix, element forces,
// nodal forces and reactions, force components at the nodes, and the copy of the numbering and
// of the results to the program's own arrays.
//
// All analysis arrays lie in the work store under the owner pair "Pemo"+"90  "; PEMOAN sets the
// pair and restores the caller's. Steps report failures through their result or ok argument
// and EstadoProceso, never by exceptions.
//
// This is the one header of the analysis that the rest of the program includes. It brings the
// parts that other subsystems, the tests and the benchmarks call: the numerical workers of the
// band solver, the numbering and the truss bars (nucleo.h), the frame bars (elements/frame), the
// plane elements (elements/plane), the bar and thermal loads (loads) and the nonlinear analysis
// (nonlinear). The headers of the store look-ups, messages, element-matrix file and solver
// blocks are internal to the folder.
#pragma once
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/elements/frame/barras.h"
#include "analysis/elements/plane/planos.h"
#include "analysis/loads/cargas.h"
#include "analysis/nonlinear/nolineal.h"
#include "analysis/nucleo.h"
#include "info/resultados.h"
#include "memory/memory.h"

namespace korvane {

// ---- Orders and steps ---------------------------------------------------------------------

// Sixteen step flags (0 off, 1 on): numbering, matrix parameters, element matrices, load
// vectors, assembly, factorisation, solution, element forces, stresses, nodal forces and
// reactions, force components, combined states, laws of forces, laws of stresses, envelopes,
// and one that only "TODO" sets.
extern std::array<int, 16> PasosAnalisis;

// Sets the step flags by the order ("NADA", "TODO", "ANALISIS", "ANAL-RED", "OPT_", "OPT_ISO",
// "OPT_AG", "CALCLTEN"; at most 8 characters, any case). An unknown order is reported and
// leaves every flag off (result 1). "CALCLTEN" runs PEMOAN(1) at once.
[[nodiscard]] int OrdenAnalisis(std::string_view orden);
// One analysis of the model's type TIPAN with the steps of the last order; success or failure
// in EstadoProceso. informe 1: failures of the result steps are reported to the user.
void PEMOAN(int informe);
// The linear sequence. A sequence run as a step of a longer analysis (the increments of the
// nonlinear one) leaves the end of the analysis for that one to say.
void PemoLineal(int informe, bool paso = false);

// ---- Result state -------------------------------------------------------------------------

// Which result families are current: they follow the success of this run's steps, and a step
// that fails clears its family.
struct FlagsResultados {
  int desplazamientos = 0;
  int esfuerzos = 0;
  int tensiones = 0;
  int fuerzasNudos = 0;
  int leyesTensiones = 0;
};
extern FlagsResultados Resultados;
// HayResultados, whether the results of an analysis are available, is declared with the
// results (info/resultados.h).
// Failed factorisations since start-up.
extern int ContadorMatrizSingular;
// Analyses run (calls of PEMOAN) since start-up: what an optimisation costs is counted in them.
extern long long ContadorAnalisis;
// Set when the equations of the model have been numbered.
extern int EcuacionesNumeradas;

// Values of the last assembly and factorisation, and the solver's limits.
struct EstadoSolver {
  double numCon = 1.0;          // condition estimate of the assembled diagonal
  double pivMin = 0.0, pivMax = 0.0;
  int ecPivMin = 0, ecPivMax = 0;
  double tolPivote = 1e-14;     // floor of the smallest diagonal in the condition estimate
  // A pivot not above this share of its equation's assembled diagonal is singular.
  double tolPivoteRelativa = 1e-12;
  // Columns the factorisation reduces together, as the memory plan allows.
  int anchoPanel = kAnchoPanel;
  double maxLog10 = 14.0;       // limit of log10 of the condition estimate
  // Zero pivots are reported. Off while a caller takes a failed factorisation for an answer of
  // its own, which is then no error of the model: the step back of the nonlinear increments.
  bool informaPivotes = true;
};
extern EstadoSolver Solver;

void IniEstadoSolver();
void IniFlagsResultados();
// Result state of a newly initialised model: solver state, result flags, the factor of the
// last factorisation released.
void IniEstadoResultados();

// Steps of subsystems that are built elsewhere (combined states "COMBI", envelopes "ENVOL",
// laws "LeyesEsfuerzos" and "LeyesTensiones"): each receives the report flag and returns 0
// done or 1 failed. A step left empty is skipped; combined states or envelopes present while
// their step is empty are reported as not available.
using PasoResultados = std::function<int(int informe)>;
void FijaPasoResultados(std::string_view nombre, PasoResultados paso);

// The heap budget of the memory plan (PresupuestoMemoriaAnalisis) is the store's, memory.h.

// ---- Threads of the band solver ----------------------------------------------------------

// Threads the factorisation's matrix products use: the value given by PonHilosSolver, else the
// environment variable KORVANE_HILOS (a whole number from 1), else HilosPorDefecto of the
// machine's cores and its load average of the last minute. One thread and many give the same
// results to rounding (1e-12 relative).
[[nodiscard]] int HilosSolver();
// At most `tope` (kHilosPorDefecto), and no more than the cores the load leaves idle (at least one).
inline constexpr int kHilosPorDefecto = 4;
[[nodiscard]] int HilosPorDefecto(unsigned nucleos, double carga, int tope = kHilosPorDefecto);
// Threads the analytic derivatives share their solves and tables among: as HilosSolver, but up to
// kHilosDerivadasPorDefecto by default. Their work is handed out a group or a column at a time, so
// it waits for no slow worker as the band's products do: on the 2,000-bar truss with 1,500
// constraints (bench_sensibilidades) 4, 6 and 8 threads took 1.5, 1.25 and 1.1 analyses.
inline constexpr int kHilosDerivadasPorDefecto = 8;
[[nodiscard]] int HilosDerivadas();
// 0 or less returns to the environment or the default.
void PonHilosSolver(int hilos);

// ---- Steps --------------------------------------------------------------------------------

// Equation numbering into NECU (NU x 6); failure: EstadoProceso 1.
void MCN();
// Band width and block plan; 0 done, 1 failed (message written).
[[nodiscard]] int MPARIG(int informe);
// Element matrices of every group, to the element-matrix file "IERI" or, for one group that
// fits one block, kept in the store; 0 done, 1 failed.
[[nodiscard]] int mrELEMS();
// Load vectors VCnn of every simple load state; 0 done, 1 failed.
[[nodiscard]] int MCVCAR();
// Assembly of the band matrix; failure: EstadoProceso 1 (ok 0 with the report flag).
void mEnsamMRE(int& ok, int informe);
// Factorisation. error: 0 none, 1 failure reported, 2 singular matrix, 3 interrupted.
void MTRIAN(double& pivMin, int& ok, int modoFallo, int& error, int informarTodos);
// Displacements DEnn of every simple load state; ok 0 on failure. An interruption leaves
// EstadoProceso 10 and ok 0.
void MRESOL(int& ok, int informe);
// Solves the factorised system for the right-hand sides of a unit (records of three integers
// and NEQ doubles) into another unit, record for record.
void MSENSI(int entrada, int salida, int cuantos);
// The same solves in memory, for nv right-hand sides held by equations: the value of vector v
// (0-based) at equation q is x[(q - 1) ldx + v], ldx >= nv. False after the report of a
// missing factor (errors file) or the unrecoverable error "MSENSI".
bool MSENSI(double* x, int nv, std::size_t ldx);
// Solves in memory for groups of right-hand sides that the caller makes and uses:
// haz(g, hilo, resuelve) for every group g in [0, grupos), where resuelve(x, nv, ldx) solves
// as MSENSI does and hilo (0 .. hilos - 1) tells the caller whose buffers to use. With a factor
// in one block, up to `hilos` threads take the groups at once (the calling thread as hilo 0,
// the only one that reports progress); then haz must touch neither the store nor the files, and
// each group must write what no other group does. haz returns false to stop the rest. False
// after a report (a missing factor, a failed solve) or when haz stopped.
using ResuelveGrupo = std::function<bool(double* x, int nv, std::size_t ldx)>;
bool MSENSIGrupos(std::size_t grupos, int hilos,
                  const std::function<bool(std::size_t g, int hilo, const ResuelveGrupo& resuelve)>& haz);
// Whether the factor of the last analysis is in core in one block (the sweeps of MSENSIGrupos
// may then run on several threads).
bool FactorEnUnBloque();
// Element forces ("ESFU") or stresses ("TENS"); ok 0 on failure.
void meste(std::string_view modo, int& ok, int informe);
// Nodal forces FUnn and reactions REnn; ok 0 on failure.
void MFUNU(int& ok, int informe);
// Force components at the nodes of truss bars, ENnn and NNnn; ok 0 on failure.
void MCONU(int& ok, int informe);
// Node renumbering (">RENUMERACION" in the data file, run by the model reader after its
// sections): the rows of the nodes reordered by the level numbering from the start node that
// gives the narrowest band (on models where trying every start is cheap), or by the numbering
// from far nodes and levels (numeracionEstrecha) when that is narrower still, when the band is
// strictly narrower than the order as read. A model it cannot renumber keeps its order, with
// the messages that say why; only a failure of the store is the unrecoverable report.
void RENUME();
// Band measure of a numbering: the largest spread of the numbers of one element's nodes. filas
// holds the rows of every element's nodes, inicio where each element starts (one more entry than
// elements); numero the new number of each row (empty: the rows themselves).
[[nodiscard]] int MedidaBanda(const std::vector<int>& filas, const std::vector<int>& inicio,
                const std::vector<int>& numero);
// The level numbering tried from every row (1..nu) as start over the adjacency (the neighbours of
// row r are vecinos[puntero[r]] to vecinos[puntero[r + 1] - 1]); resultado[r] is the new number of
// row r (the identity unless a start is strictly narrower than `inicial`). 1 when the rows reached
// from a start are fewer than nu (ultimo the last reached), else 0.
[[nodiscard]] int NumeracionPorNiveles(const std::vector<int>& puntero, const std::vector<int>& vecinos, int nu,
                         int inicial, std::vector<int>& resultado, int& ultimo);

// A numbering of narrow band of a connected adjacency (as NumeracionPorNiveles gives it): level
// structures from a pseudo-peripheral row and from whole far levels, numbered level by level,
// the narrowest kept; its cost is a bounded number of passes over the lists. numero[r] is the
// new number of row r (1..nu); returns the band (the largest difference of the new numbers of
// two neighbours), or -1 when some row is not reached (numero then the identity).
[[nodiscard]] int numeracionEstrecha(const std::vector<int>& puntero, const std::vector<int>& vecinos, int nu,
                       std::vector<int>& numero);

// Node and degree of freedom (1..6) of a global equation; left as they were when not found.
void mNudoGDLL(int ecuacion, int& nudo, int& gdl);

// ---- Copies to the program's arrays --------------------------------------------------------

// Equation numbers and self-weight factors to NECU and VGRA under "Korv"+"ane ".
void MCIA_QZKV();
// Element forces and stresses of every load state to ESF and TEN under "####"+"####".
void MCIR_QZKV();
// The program-side coordinates (row i: node number i) back into the analysis model's COOR.
void MCI_KVQZ();

// ---- Frame steps ---------------------------------------------------------------------------

// Fills the frame's steps of the load and the analysis: "NumeraEcuaciones" (numbering alone),
// "OrdenAnalisis" (the order "ANALISIS") and "PEMOAN" (report 1). Defined beside
// EnlazaSubsistemas, above the analysis, which includes nothing of the frame.
void RegistraPasosAnalisis();

}  // namespace korvane
