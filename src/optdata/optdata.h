// Design and optimisation input: the problem control block of the data file, which says what
// kind of problem the file holds and how it is run, the program mode that chooses the steps of
// the load, and the unit labels printed beside values; the optimisation options (built-in
// values, user configuration file, the data file's option blocks) with their echo; the steps of
// a design problem's load and its design variables with the reduction, transformation and
// scaling blocks.
//
// Every option and design-problem array lives in the work store under the design owner pair
// "Korv"+"ane " (kPrefDiseno1/2); the routines set that pair and give the caller's back.
#pragma once
#include <array>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "info/info.h"

namespace korvane {

// The control parameters, the program word and the unit labels are declared with the model's
// shared records (info/info.h); their readers are here.

// The defaults of the control parameters and of the program word (the built-in configuration
// sets them at start-up and at every load).
void IniParamsControl();

// Reads the control block of the input data file into paramsControl and PalabraPrograma, checks
// its words (every wrong one is reported, EstadoProceso 1), sets the unit labels for an accepted
// unit system and the program mode ModoPrograma ("ANAL" or "DISE").
void LecParamsCP();
// The words that the control block's values choose from: the kinds of run (TIPEJ), of structure
// (TIPEST) and the unit systems (SISUNI).
std::vector<std::string> PalabrasControlProblema();
// The unit labels of paramsControl.SISUNI.
void EtiquetasUnidades();

// ---- Optimisation options -------------------------------------------------------------------
//
// Named scalars of the store: integers ("E4"), doubles ("D8"), logicals ("L4") and texts of 4
// characters ("A4"); ODER, OSOP, DAT_IRD and DAT_IRO are 15 texts of 4. A freshly created
// option holds zero (texts: blanks) until a configuration gives it a value.

inline constexpr std::string_view kPrefDiseno1 = "Korv";
inline constexpr std::string_view kPrefDiseno2 = "ane ";

// Builds the option set on a freshly initialised store: the arrays (DEFOPT_MO), the built-in
// values when the configuration's built-in flag is "SI" (INIOPT_MO and its banner on the
// evolution file), the user configuration file when its flag is "SI" (LECCONF, banner), and the
// echo (ESCOPT_MO) of whichever configuration was applied last.
void CONFOPT();
void DEFOPT_MO();
void INIOPT_MO();
// Reads every option block of the file (reassigned as the input data file for the time of the
// reading); resultado 1 when the file was read and the previous input file assigned again.
// A relative name is taken in the user's configuration folder.
void LECCONF(std::string_view archivo, int& resultado);
// The analysis section of the current input file into the analysis options; a file without the
// section keeps them. Wrong values: reported, EstadoProceso 1.
void LECANA();
void LECOPT_SR();
void LECOPT_MO();
void LECOPT_PM();
void LECOPT_AP();
void LECOPT_SD();
void LECOPT_SO();
// "*CONTROL DE LA EJECUCION": the reading switches, the output word lists and the interactive
// control flag.
void LECCOE();
// The echo of every option to the evolution file.
void ESCOPT_MO();
// A datum of the design input that the program cannot take (an option out of its range, a word
// that is none of its values, options that cannot go together, a special problem's datum): its
// lines (the first one "** ERROR ** ...") to the errors file and to the user, standard error
// without windows, and EstadoProceso 1, so that the load stops as a load with a data error and
// not as an unrecoverable error of the program.
void ErrorDatosDiseno(const std::vector<std::string>& lineas);
// The words of the approximation APRO and of the kinds of derivatives TIPDFO and TIPDRE.
inline constexpr std::array<std::string_view, 6> kAproximaciones = {"SLA", "SIA", "SHA", "GPA", "GHA", "MMA"};
inline constexpr std::array<std::string_view, 7> kTiposDerivadas = {"ANA", "ANAF", "ANAC", "ANAX",
                                                                    "DFF", "DFC", "DFX"};
// Whether the value is one of the words (fixed-width comparison).
bool PalabraDe(std::string_view valor, std::span<const std::string_view> palabras);
// Whether the derivative driver has a way for the kinds of the objective and of the
// constraints: both of one finite-difference family, an analytic-first kind with differences of
// another order, or the analytic sensitivities of a structure (estructura) with analytic or
// finite-difference constraints.
bool DerivadasCompatibles(std::string_view objetivo, std::string_view restricciones, bool estructura);
// The options that cannot go together, once every option block is read: the dual method with
// another algorithm than PMRC or another approximation than SHA and MMA, kinds of derivatives
// that no driver combines. Said as a data error (ErrorDatosDiseno).
void CompruebaOpcionesDiseno();

// The output switches of the design listing (DAT_IRD) and of the optimisation listing (DAT_IRO)
// decoded into "SI"/"NO" texts in the order of their tables, with the iteration choice (8
// characters: "NINGUNA", "TODAS", "INICIAL", "FINAL", "INI_FIN" or blanks).
struct SalidasResultados {
  std::string iteracionesDiseno = std::string(8, ' ');
  // VDIS FOBJ REST DFOB DRES VCOS ANAL OPTI
  std::array<std::string, 8> diseno;
  std::string iteracionesOptimizacion = std::string(8, ' ');
  // VARS FOBJ REST MULT DFOB DRES PARP INFA IEVO RESF
  std::array<std::string, 10> optimizacion;
};
// 0, or 1 when DAT_IRD or DAT_IRO is not in the store.
[[nodiscard]] int DecodificaSalidas(SalidasResultados& s);

// ---- Loading of a design problem -------------------------------------------------------------

// The kind of transformation named by TRSVAR, recognised on the keyword's own length (the
// transformation block is checked with it, the optimisation builds the transformation by it).
enum class TipoTransformacion { Om1t, Om1d0t, Int01, Nula, Dato, Desconocida };
TipoTransformacion ClaseTransformacion(std::string_view trsvar);

// The steps of a load whose program mode is "DISE": the data file's option blocks and their
// echo, the problem by its identifier, the genetic-algorithm settings, the store compacted.
void datos_kv();
// The analysis model, its numbering and data listing, and the design data of a "TOEF" problem.
void DatosTOEF();
// A special problem's own data reader, by IDPU.
void Datos_PU();
// The design variables block with the reduction, transformation and scaling blocks.
void datosg_kv();

// The design characteristics (">CARACTERISTICAS DE DISE") under "####"+"####": IMEP, NMEP,
// PLANOSP, BETA, ESBM (bar models), SIGM, I_CARD, TIPTOR, and the macro-element lengths LMEP.
void ECARDI();
// LMEP from the element lengths LONG through IMEP.
void mLongsMacroElementosPandeo();
// out(1..n) := sums of values(e) over the elements e whose IMEP(e) is that macro-element.
void SumaMacroElementos(int n, double* out, int ne, const int* imep, const double* valores);
// The design links of the properties (and, through their readers, of coordinates and
// materials): NPD, NVP, INPD, TIPP, TIPV, SUMP, FACP, INVP, EXVP, PROPD, DISCP, and the catalogue
// of the design properties for the execution types that work on catalogue profiles.
void MDIOA();
// The block ">COORDENADAS DE DISE" (its title the current line): NCD, NVG, SUMC, FACC, INVC,
// EXVC cut to the coordinates, terms and factors used, IVCN, the coordinate variables of kind 2.
void EGEODI();
// The block ">MATERIALES DE DISE" (its title the current line): NMD, NVM, INMD, TIPM, SUMM, FACM,
// INVM, EXVM cut to the rows, terms and factors used, the material variables of kind 3 in I_VDIS.
void EMATDI();
// The objective, constraint, constructive and method blocks into the design problem's arrays;
// NREST, ICPD(1..2) and ICON(1..2).
void MDIAO();

// The steps of a design load, the later ones filled by later parts of the program (the mapping
// intOA and the resets by the optimisation). A step left empty stops the load saying that it is
// not available.
struct EnganchesDiseno {
  std::function<void()> ECARDI = korvane::ECARDI;  // design characteristics
  std::function<void()> MDIOA = korvane::MDIOA;    // design links of properties, coordinates, materials
  std::function<void()> MDIAO = korvane::MDIAO;    // objective, constraint and method blocks
  std::function<void()> intOA;    // the initial design mapped into the model
  std::function<void()> LecDatosAG;  // genetic-algorithm settings
  std::function<void()> LimVarAG;    // their encoding of the design variables
  std::function<void()> Datos_Cim2, Datos_Cim5, Datos_VA10;  // special problems
  std::function<void()> EGEODI = korvane::EGEODI;  // coordinate links (called by MDIOA)
  std::function<void()> EMATDI = korvane::EMATDI;  // material links (called by MDIOA)
  std::function<void()> ModeloForma;     // the built-in model of a shape problem ("DOF") checked
  // The optimisation's state of a fresh program, given again at every load (its run flags and
  // set-up record), and that of a new design problem (the transformation's folded offsets, the
  // mapping's first-cycle work). Left empty, nothing is reset.
  std::function<void()> reiniciaEjecucion, reiniciaProblema;
};
extern EnganchesDiseno enganchesDiseno;

// Fills the frame's steps of the design input: the option set at start-up and at every load,
// the control parameters' defaults, the design problem's load.
void RegistraPasosDiseno();

}  // namespace korvane
