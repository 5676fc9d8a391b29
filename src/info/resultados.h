// Results of every load state: the combined load states and the envelopes formed after the
// analysis, the rule of each envelope criterion word, and (later in this header) the services
// that answer element forces, stresses, displacements, nodal forces and the loads of a state.
//
// Load states are numbered simple 1..NS, combined NS+1..NS+NC, envelopes NS+NC+1..NHC. Every
// state nn has the double arrays DEnn (displacements by equation), ESnn (element forces:
// components x points x elements), TEnn (element stresses, same arrangement), FUnn (nodal
// forces: free degrees of freedom by equation, then the restrained ones by restraint number)
// and REnn (reactions), under the owner pair current during the analysis.
#pragma once
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <string_view>

namespace korvane {

// 1 while the results of an analysis are available for drawing and for the result listings; the
// analysis sets it.
extern int HayResultados;

// Values 4 to 10 of a stress point of a plane element from its sx, sy, txy (v[0..2]): s1, s2,
// sz (given), R, the principal direction in degrees, von Mises, and the energy measure
// (s1^2 + s2^2 + sz^2) x energia, where energia is the point's volume over twice its elastic
// modulus. The analysis derives them for its stresses, the combined states for theirs.
void valoresTension(double* v, double sz, double energia);

// ---- Envelope criteria --------------------------------------------------------------------
//
// One rule per criterion word, shared by the envelope states, the envelopes of the laws along
// the bars and the listings. E is the envelope's value at one position (0 before any member),
// v the value of the member being applied, `primero` true for the first member applied:
//   "MAXI", "MAXP"  the largest value             "MINI", "MINN"  the smallest value
//   "MAXA"  the value of largest magnitude, with its sign (on a tie the earlier member stays)
//   "MINA"  the value of smallest magnitude, with its sign (on a tie the earlier member stays)
//   "ABMA"  the largest magnitude                 "ABMI"  the smallest magnitude
//   "MAXN"  the largest negative value (nearest zero); 0 when no member value is negative
//   "MINP"  the smallest positive value; 0 when no member value is positive
// A comparison with a value that is not a number is false. A blank word asks for nothing: the
// component is not enveloped and keeps 0.
enum class Criterio { Nada, MAXI, MINI, MAXA, MINA, ABMA, ABMI, MAXP, MINP, MAXN, MINN, Desconocido };
// The criterion of a word (its first four characters, blank-padded; upper case as the reader
// stores them): Nada for a blank word, Desconocido for any word that is not one of the ten.
Criterio CodigoCriterio(std::string_view palabra);
// Applies member value v to the envelope value E by the criterion's rule; Nada and Desconocido
// leave E unchanged. Inline: the envelopes of the laws apply it to every value of every member.
inline void AplicaCriterio(Criterio c, bool primero, double& E, double v) {
  switch (c) {
    case Criterio::MAXI:
    case Criterio::MAXP:
      if (primero || v > E) E = v;
      break;
    case Criterio::MINI:
    case Criterio::MINN:
      if (primero || v < E) E = v;
      break;
    case Criterio::MAXA:
      if (primero || std::fabs(v) > std::fabs(E)) E = v;
      break;
    case Criterio::MINA:
      if (primero || std::fabs(v) < std::fabs(E)) E = v;
      break;
    case Criterio::ABMA:
      if (primero || std::fabs(v) > E) E = std::fabs(v);
      break;
    case Criterio::ABMI:
      if (primero || std::fabs(v) < E) E = std::fabs(v);
      break;
    // Only members of the right sign take part, the first one included.
    case Criterio::MAXN:
      if (v < 0 && (E >= 0 || v > E)) E = v;
      break;
    case Criterio::MINP:
      if (v > 0 && (E <= 0 || v < E)) E = v;
      break;
    case Criterio::Nada:
    case Criterio::Desconocido:
      break;
  }
}


// ---- Combined load states -----------------------------------------------------------------

// The combination step: every combined state's DE, ES, TE, FU and RE arrays made anew as the
// weighted sum of the simple states by ESCO (NC, NS); a simple state whose coefficient is 0 is
// neither read nor required. flag 1 when the analysis runs through its order, 0 when a caller
// runs the sequence directly. A failure of any family (its message already on the errors file)
// stops the step, sets EstadoProceso to 1 and, with flag 0, gives the unrecoverable-error
// report naming "COMBI". Result 0 done (or nothing to do), 1 failed.
[[nodiscard]] int COMBI(int flag);
// The four families, in the step's order; 0 done or nothing to do, 1 failed.
[[nodiscard]] int MSDESE();  // displacements DEnn (when NEQ is not 0)
[[nodiscard]] int MSESFE();  // element forces ESnn (when ES01 exists)
[[nodiscard]] int MSTENE();  // element stresses TEnn (when the model has plane elements and TE01 exists)
[[nodiscard]] int MSFNUE();  // nodal forces FUnn and reactions REnn

// ---- Envelope load states -----------------------------------------------------------------

// The envelope step: every envelope state's DE, ES, TE, FU and RE arrays made anew from the
// member states of its list LEnn (simple or combined states, applied in the order of the list,
// each once; entries outside 1..NS+NC are passed over) by the criteria CRIT (NEnv, 12): the
// degree of freedom d of a node takes column d, the element-force or stress component i takes
// column i. With the switch ListasEnvolventesEnArchivo on, an input that is not in the store
// is read from the logical file of its name when there is one. Failures as for COMBI, naming
// "ENVOL". After a successful step the evolution file receives the note that nodal-force
// component envelopes are not implemented.
[[nodiscard]] int ENVOL(int flag);
[[nodiscard]] int MendE();  // displacements
[[nodiscard]] int MENES();  // element forces (when ES01 exists)
[[nodiscard]] int MENTE();  // element stresses (when the model has plane elements and TE01 exists)
[[nodiscard]] int MENFU();  // nodal forces and reactions

// Fills the analysis steps "COMBI" and "ENVOL" (done once at the start of the program) and
// those of the laws. Defined beside EnlazaSubsistemas, above the analysis that runs the steps.
void RegistraPasosEstados();

// ---- Result services ----------------------------------------------------------------------
//
// They follow the information-service protocol (info/services/protocolo.h): "A_IM" opens,
// "C_IM" closes, any request opens a closed service, a compaction is noticed through the move
// registry; the caller's owner pair is set back on every return. They read simple, combined
// and envelope states alike. A failure writes its message and returns 1.

// Stress components of a bar end, in the one order that the stress laws write into the TE
// arrays, the listings read and inf_Tens answers: normal stress, buckling values in planes 1
// and 2, the two shear stresses, the equivalent stress.
enum ComponenteTensionBarra { kSxE = 1, kPa1E = 2, kPa2E = 3, kTxyE = 4, kTxzE = 5, kTEVM = 6 };
constexpr int kComponentesTensionBarra = 6;

// Element end forces of a state (ESF under any pair): "ESFE", "ESF1"/"EsfI", "ESF2"/"EsfJ",
// "FX1"/"Ni" "FY1"/"Vyi" "FZ1"/"Vzi" "MX1"/"Ti" "MY1"/"Myi" "MZ1"/"Mzi", the same of end 2
// ("FX2"/"Nj" ... "MZ2"/"Mzj"), "DEDN", "TEVM" (components 1..5), "TVMG" (2..5), "NHC" (in n).
// A truss bar has one component, its axial force (end 2 is its negative) and "DEDN" second;
// a frame bar six per end; a plane element half of its components per end. A component that
// the table does not hold is answered as 0. A word of one value (of an end, or "DEDN") with
// `clase` "VECT" is that of every element 1..NE of the table in the state, the element not
// read (an element whose kind is not known refuses them all); `clase` is not used otherwise.
[[nodiscard]] int inf_esfs(int elemento, int estado, std::string_view palabra, int& n, double* valores,
             std::string_view clase = "    ");

// Element stresses of a state (TEN under any pair, NMTE components per end): "TENE"/"TenE",
// "TEN1"/"TenI", "TEN2"/"TenJ", one value of an end ("SX1"/"SxI", "PXY1"/"PxyI" the buckling
// value of plane 1, "PXZ1"/"PxzI" of plane 2, "TVM1"/"TVMI", and the same with 2 or J), both
// ends of a component ("SXE"/"SxE", "Pa1E", "Pa2E", "TxyE", "TxzE", "TEVM"), and the nodal
// stresses of plane elements at the element's first four nodes (TNnn): "TVMN" the equivalent
// stress, "SIG1" the smaller and "SIG2" the larger principal stress, "EDN"; with `clase`
// "VECT", "TVMN" and "EDN" give every element: value e + (k-1) NE for node k of element e.
// Nodes an element lacks give 0. Every failure also sets EstadoProceso to 1.
[[nodiscard]] int inf_Tens(int elemento, int estado, std::string_view palabra, int& n, double* valores,
             std::string_view clase = "    ");

// The critical load factor of the last nonlinear incremental analysis (kept by that analysis;
// 0 until one has run), and its notice for the global-stability constraints: a state other
// than 1 is warned about ("Estado carga > 1. Sólo un fccrit"), the factor given in any case.
extern double FactorCargaCritica;
void AvisoFccrit(int estado, double& factor);

// Displacements at a node in a state (DEnn): "DESN" the six, "DX" "DY" "DZ" "GX" "GY" "GZ"
// one; a restrained degree of freedom gives 0; before the equations are numbered every word
// of the service gives zeros. With `clase` "VECT" those of every node 1..NU, every first value
// of the nodes, then every second one ..., refused at the first node without a row as node by
// node. n[0] is set to 0. Every failure also sets EstadoProceso to 1.
[[nodiscard]] int inf_desp(int nudo, int estado, std::string_view palabra, int* n, double* valores,
             std::string_view clase = "    ");
// Nodal forces at a node in a state (FUnn): "FUNU" the six (the reaction at a restrained
// degree of freedom), "REAC" the six flags in n (1 restrained) with the reactions (0 where
// free), "FX" "FY" "FZ" "MX" "MY" "MZ" one. Every failure also sets EstadoProceso to 1.
[[nodiscard]] int inf_funu(int nudo, int estado, std::string_view palabra, int* n, double* valores);

// The load states (arrays looked up on every call, under the analysis pair), by a word of up
// to 20 characters: "NECS" "NECC" "NECE" (whole words), "NHC", "TIHC" (the 80 characters of
// the title into texto), "VGRA", "NTCAN", "DCAN" (the load of node item), "NTCAE", "NCAE" (the
// loads on element item), "TDCAE" (the k-th of them: kind in ival, 12 values), "NTCTE",
// "DCTE", "Combinaciones" (the NS coefficients of a combined state), "Envolventes", "NECEE"
// and "ECEE" (the member states of an envelope; a state that is no envelope is its own only
// member), "CRIT" (the criteria words of an envelope into texto, four characters each).
// status 0 answered, 1 failed (message written).
void InfCargas(int item, int estado, int k, std::string_view palabra, int* ival, double* rvals,
               std::string& texto, int& status);

// Releases the registrations of the result services, so that they look their arrays up again:
// run by every step that makes result arrays anew.
void RenuevaServiciosResultados();

// ---- Laws along the bars --------------------------------------------------------------------
//
// The course of the internal forces and of the stresses along every bar element (truss and
// frame bars; plane elements have none) in every load state, at kPuntosLey equally spaced
// points from end I (point 1) to end J (point 21). Force components 1..6: N, Vy, Vz, T, My, Mz
// (component 2 of a truss bar is "DEDN" in a model without frame bars); stress components
// 1..6 in the order of ComponenteTensionBarra, at four corners of the section. Values are
// single precision, kept outside the work store and read through the accessors: the force laws
// NE x NHC x 6 x 21 values, the stress laws NE x NHC x 6 x 21 x 4, each element's values
// together; allocated again only when NE or NHC change.
// Element 1..NE, state 1..NHC, component 1..6; an accessor called with anything out of range,
// or before the laws exist, writes nothing.
constexpr int kPuntosLey = 21;
extern const char* const CodigosLeyes[12];
// Drawing sign of each force component (+1 N, Vy, Vz, T; -1 My, Mz), written by the force laws.
extern std::array<float, 6> SignoComponentes;
// 1 once the stress laws have been computed and their end values written into the TE arrays.
extern int LeyesTensionesCalculadas;
bool HayLeyesEsfuerzos();
bool HayLeyesTensiones();

// The six force components at the i-th of n equally spaced points of the element (x its
// distance from end I; n 1 gives end I); a point beyond end J (i > n) leaves the values.
void ValorLeyEsfs(int elemento, int estado, int i, int n, double* valores, double& x);
// The stresses there: modo 4 the 24 values (component c at corner k at c + 6 (k - 1)), 2 the
// largest (c) and smallest (c + 6) over the corners, 1 of those the one of larger magnitude (the
// smaller on a tie); any other mode writes nothing.
void ValorLeyTens(int elemento, int estado, int i, int n, int modo, double* valores, double& x);
// The stored values of a component at the first n law points (n at most 21), read straight
// from the laws for a drawing: the force law's n values, the stress law's four corners of each
// point together (4 n values). Out of range: nothing written.
void LeyEsfsEnPuntos(int elemento, int estado, int componente, int n, float* valores);
void LeyTensEnPuntos(int elemento, int estado, int componente, int n, float* valores);
// Largest (extremos[0]) and smallest value of a component over the law (and the corners).
void PuntosLeyEsfs(int elemento, int estado, int componente, double* extremos);
void PuntosLeyTens(int elemento, int estado, int componente, double* extremos);
// The governing corner value of a stress component at end I (extremos[0]) and end J: of the
// largest and smallest corner value the one of larger magnitude, the smaller on a tie.
void MaxLeyTens(int elemento, int estado, int componente, double* extremos);
// Extremes of a component over the whole model: "MAMI" largest and smallest value, "ABSO" largest
// and smallest magnitude; another mode writes its message and leaves extremos.
void ValsMaxsEsfs(int componente, double* extremos, std::string_view modo);
void ValsMaxsTens(int componente, double* extremos, std::string_view modo);
// The end values of the stress laws of the states of the kind ("Simples", "Combinados",
// "Envolventes", "Todos") into TEnn (6, 2, NE): TE(c, 1, e) end I, TE(c, 2, e) end J. A state
// whose TE array holds the stresses of plane elements keeps it: only its bar elements' first
// two points are written.
void mCopiaTensiones(std::string_view clase);
// The same end values of one state into te (n, 2, m).
void CopiaTensionesEstado(double* te, int n, int m, int estado);
// Frees the law arrays (every reset of the analysis results).
void LiberaLeyes();
// The heap the laws may take, in bytes: the budget of the analysis or a quarter of the physical
// memory, whichever is larger (the analysis budget sizes the band blocks, and a small one for
// blocks on disk must not take the laws and the stresses of the listing with it). The program may
// set another (a negative value returns to that).
double PresupuestoLeyes();
void PonPresupuestoLeyes(double bytes);
// The force laws from the element end forces, the element loads of the state (on a simply
// supported span) and the self weight of frame bars; combined states by their coefficients,
// envelopes by their criteria. Failure: EstadoProceso 1 and its message.
void CalculoLeyesEsfuerzos(std::string_view clase);
// The stress laws from the force laws (computed first when missing), the section values and
// the buckling coefficients; then their end values into the TE arrays, the conversion of the
// results, and LeyesTensionesCalculadas 1.
void CalculoLeyesTensiones(std::string_view clase);
// The stresses (6 x 4, component c at corner k at (c - 1) + 6 (k - 1)) of an element at a law
// point of a state, from its force law there.
void TensionesElemento(int elemento, int estado, int punto, double* tensiones);
// What the stress laws ask of later subsystems: the buckling coefficient of an element in plane
// "W1  " or "W2  " (status 0 and the value, as the checks' Inf_Pandeo answers; any other status:
// none, and its buckling stresses are 0) and the conversion of the results into the program's
// arrays once the end values are written (the analysis's MCIR_QZKV). Left empty: no coefficient,
// no conversion.
struct EnganchesLeyes {
  std::function<void(int elemento, std::string_view palabra, int& status, double* valores)> pandeo;
  std::function<void()> conversion;
};
extern EnganchesLeyes enganchesLeyes;
// Fills the analysis steps "LeyesEsfuerzos" and "LeyesTensiones" and the hooks of the laws.
// Defined beside EnlazaSubsistemas, above the analysis and the checks.
void RegistraPasosLeyes();

}  // namespace korvane
