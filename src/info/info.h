// Model and results information: the model-size counters and analysis parameters that the
// readers, the analysis and the services share, the reset of the model state, and the coded
// queries on model counts, elements and load states (the forms the analysis asks for).
//
// A query returns 0 with its answer and 1 when it fails (after writing to the errors file); a
// failed query leaves the caller's variables as they were. Every query saves and restores the
// caller's owner pair.
#pragma once
#include <array>
#include <string>
#include <string_view>

namespace korvane {

// Owner pair of the analysis model: the readers make its arrays under it, the analysis and the
// listings read them there.
inline constexpr std::string_view kPrefModelo1 = "Pemo";
inline constexpr std::string_view kPrefModelo2 = "90  ";

// Degrees of freedom and coordinates per node, fixed for every model.
constexpr int NGDL = 6;
constexpr int NDIM = 3;
// Element groups a model may hold.
constexpr int kMaxGrupos = 99;

// Model-size counters, one record shared by the readers, the conversion, the analysis, the
// information services and the drawing.
struct ContadoresModelo {
  int NU = 0;      // nodes (rows of COOR)
  int NUMAX = 0;   // highest node number (length of NUDI)
  int NNR = 0;     // restrained nodes (rows of NUDR)
  int NE = 0;      // elements
  int NPM = 0;     // materials
  int NIM = 0;     // values per material (8)
  int NPG = 0;     // property sets
  int NIP = 0;     // values per property set (22)
  int NGE = 0;     // element groups
  std::array<int, kMaxGrupos> tipoGrupo{};     // 1 BNAE, 2 BNRE, 3 EPTD
  std::array<int, kMaxGrupos> subtipoGrupo{};  // 0 bars, 1 EPTP, 2 EPDP
  int NECS = 0;    // simple load states
  int NECC = 0;    // combined load states
  int NECE = 0;    // envelopes
  int hayBNAE = 0, hayBNRE = 0, hayEPTP = 0, hayEPDP = 0;  // presence flags
  int NEQ = 0;        // free equations
  int NR = 0;         // restrained degrees of freedom
  int ANCHOBANDA = 0; // half band width, diagonal included
  int NEQB = 0;       // equations per block
  int NBLOQS = 0;     // blocks
  int NBLOX = 0;      // elements per block
  int mayorGrupo = 0; // elements of the largest group
  int NGDLEMAX = 0;   // largest degrees of freedom of one element
  int NRIGEMAX = 0;   // largest packed element matrix
};
extern ContadoresModelo Contadores;

// Load states of the whole system: simple, then combined, then envelopes.
inline int NHC() { return Contadores.NECS + Contadores.NECC + Contadores.NECE; }

// Analysis parameters of the model file, with their defaults.
struct ParamsAnalisis {
  std::string TIPAN = "LINE";  // "LINE" linear, "NOLI" nonlinear
  std::string METAN = "INCR";  // nonlinear method
  int NEC = 1;                 // load state of the nonlinear analysis
  int NINC = 1;                // load increments
  int pasosMax = 0;            // work field of the nonlinear analysis
  std::string GD = "NO";       // large displacements
  std::string GFA = "NO";      // axial-force option
  double FACM = 1.0;           // final load factor
  double TOLC = 0.001;         // tolerance of the nonlinear analysis
};
extern ParamsAnalisis Params;

// Control parameters of the problem: fixed-width, blank-padded texts. The design input reads
// them from the data file's control block; the readers, the listings and the services that
// follow in the load consult them.
struct ParamsControl {
  std::string TITU = std::string(80, ' ');  // title of the problem
  std::string IDPU = "TOEF";      // problem identifier ("TOEF", "CIM2", "CIM5", "VA10")
  std::string TIPP_OPT = "PROP";  // kind of design problem ("PROP", "DOF...")
  std::string ID_MOD = "********";  // model identifier (built-in shape models, plate girder)
  std::string TIPEJ = "AMEF    ";   // execution type ("AMEF" analysis only, "OPTIM", ...)
  std::string PAEF = "PEMO";      // analysis program whose data layout the model follows
  std::string SISUNI = "SI  ";    // unit system ("SI", "mkN", "mmkN", "mkp", "cmkp", "mt", "US-B")
  std::string TIPEST = "EE_NR   ";  // structure type
};
extern ParamsControl paramsControl;
// The program word (8 characters) from which output names and window titles are built.
extern std::string PalabraPrograma;

// Unit labels, each a 6-character blank-padded text.
struct EtiquetasUnidad {
  std::string angulo, temperatura, dilatacion, longitud, fuerza, momento, tension, area, inercia,
      modulo, pesoEspecifico, momento2;
  std::array<std::string, 6> esfuerzos;      // element-force components
  std::array<std::string, 6> fuerzasNodales;  // nodal forces and reactions
  std::array<std::string, 6> desplazamientos;
  std::array<std::string, 16> propiedades;    // section properties
  std::array<std::string, 6> materiales;      // E, G, Nu (blank), Rho, Alfa, SigE
};
extern EtiquetasUnidad etiquetasUnidad;

// Flags of the model reader that the listings follow.
extern int EscrituraDatos;       // the file asks for the data listing (">ESCRITURA DATOS")
extern int EscrituraResultados;  // the file asks for the result listings (">ESCRITURA RESULTADOS")

// Every counter to 0, the analysis parameters to their defaults, the registrations of the
// services released and the node types deleted, before a model is loaded (the load's step of
// the model state resets the analysis's results beside it).
void IniEstadoModelo();

// ---- Local axes of a bar ----------------------------------------------------------------------
//
// The geometry that the reader of the bars, the analysis and the laws along the bars share.

enum class FalloEjes { Ninguno, NudosCoincidentes, PuntoAuxiliar };

// Local axes of a bar from its end coordinates p1, p2 and its reference point p3 (3 values
// each): x from p1 to p2, y the part of p3 - p2 normal to the bar, z = x cross y. r (3 x 3 by
// columns) gets x, y, z as its rows, so that u(local) = r u(global). longitud is the node-to-node
// length, also when the axes fail. A failure leaves r zero.
FalloEjes ejesBarraRigida(const double* p1, const double* p2, const double* p3, double* r,
                          double& longitud);

// The reference point of a bar line without an auxiliary node nor a given point: node I moved
// by d = |dX| + |dY| + |dZ| along +Y, or along X for a bar (nearly) parallel to Y (backwards
// when Y_I <= Y_J), plus the translation t.
void puntoReferenciaPorDefecto(const double* pi, const double* pj, const double* t, double* p3);

// ---- Information services ------------------------------------------------------------------
//
// A service answers coded queries: an item (node, element, design variable, constraint) and a
// word of four characters, compared exactly (upper and lower case distinct; a shorter word is
// blank-padded). The services that keep start indices between calls are opened with "A_IM"
// (or by their first request), closed with "C_IM" (nothing happens when they are closed), and
// look their arrays up again when the store's move registry reports a compaction. Every call
// sets the caller's owner pair back before it returns, failures included. A failure writes its
// message and returns 1.

// The registration word of every service that keeps indices (0: not registered), one slot
// each; the frame clears them with the store's initialisation.
enum PosicionInf { kPosElems, kPosVars, kPosRests, kPosEsfs, kPosTens, kPosDesp, kPosFunu,
                   kPosCargas, kPosPandeo, kPosicionesInf };
extern std::array<int, kPosicionesInf> posiciones_inf;
// Releases every registration still held and sets all the words to 0.
void IniPosicionesInf();

// Model counts and element groups. Words (item only where named): "NU", "KGRU" (group of the
// item), "NE", "NGE", "NEQ", "NR", "NNR", "NDIM", "NPM", "NIM", "NPG", "NIP", "NGDL", "NHC",
// "T_EL" (type code of the item's group, its name in the text: "BNAE", "BNRE", "EPTP",
// "EPDP"), "NNE" (nodes per element of the item's group), "NMES" (force values per element
// of the model: 12 with a frame group, else 5 with a plane group, else 2 with a truss group;
// unchanged without elements), "NMTE" (stress components: 6, 9, 6), "NESF" (force components
// of the item's group: 2, 12, 5), "NTEN" (stress components of the group: 6 bars, 9 plane),
// "NIE" (integers per element: row 4 of group 1 + 4), "NUDS" (obsolete: a warning, result 0).
// The double answer is 0.0 and the first four characters of the text blank after every call.
// It keeps no indices and takes neither "A_IM" nor "C_IM".
[[nodiscard]] int inf_pc_a(int item, std::string_view palabra, int& entero, double& doble, std::string& texto);

// Element data, the element service. The answers go to enteros, dobles and texto from their
// first element on; the caller gives room for the largest answer it asks ("PROE" 22 doubles,
// "NUDS"/"TIPA"/"INFD"/"LONG"/"AREA"/"CADY"/"KMAT"/"KPG" with the text "VECT" on entry: every element at
// once, "NUDS" and "CADY" column after column). Text answers
// are written in pieces of four characters from the start of texto, which grows as needed.
// An item of 0 or below names the property set, the material and the design property -item.
// The words: "TIPA" "CADY" "NNE" "NUDS" "LONG" "AREA" "LIBE" "LIBI" "LIBJ" "NE" "KMES" "KGRU"
// "KMAT" "KPG" "KPD" "KDKG" "KGKD" "IDSL" "INFD" "TIPE" "TIPP" "GAMA" "PERF" "PROE", the 22
// section values ("A" "ESPB" "Ay" "Az" "Ix" "J" "Iy" "Iz" "Iyz" "Wx" "Wy" "Wz" "Im" "In" "b"
// "h" "De" "et" "h1" "e1" "e" "e2" "ez" "Beta") and radii of gyration ("ry" "rz" "rm" "rn"),
// "PROM" "TIPM" "CALM", the material values ("E" "G" "Nu" "Rho" "Alfa" "SigE" "SigU"),
// "SIGT" "SIGC" "SigP", the bolt words "NTOR" "DTOR" "EPER" "BPER" and "EMAT" (writes the
// element's material in the program's table and in the analysis model). A section value, radius,
// material value or stress limit with "VECT" is that of every element 1..NE, refused at the
// first element that refuses it alone.
// A failure sets EstadoProceso to 1, writes its lines and returns 1.
[[nodiscard]] int Inf_elems(int item, std::string_view palabra, int* enteros, double* dobles,
              std::string& texto);
// The short form of the analysis: "NUDS" also gives the node count in `cuenta`; one double.
// A failed query leaves the caller's variables as they were.
[[nodiscard]] int Inf_elems(int elemento, std::string_view palabra, int* enteros, int& cuenta, double& doble,
              std::string& texto);

// Node data by word: "NU", "NDIM" (any item), "TIPN" (node type: 0 no bar, 1 truss bars only,
// 2 frame bars only, 12 both, 3 plane stress, 4 plane strain; 1 while no table has been
// made), "NUDI" (row in the analysis model), "COOR" (X, Y, Z; with "VECT" every X, then every
// Y, then every Z), "CX" "CY" "CZ", "GDLN" (the six equation numbers; with "VECT" those of every
// node 1..NU, every first one, then every second one ...), "REST" (six flags, 1
// restrained), "RESC" (12 characters: "DX" "DY" "DZ" "GX" "GY" "GZ" of the restrained ones,
// then blanks); "A_IM" and "C_IM" answer nothing. The arrays are looked up on every call.
[[nodiscard]] int InfNudos(int item, std::string_view palabra, int* enteros, double* dobles,
             std::string& texto);
// The node-type table from the element types, in one walk over the elements; run after every
// model read that ended without error.
void eDefTipoNudo();
// Deletes the node-type table (the model-state reset).
void BorraTiposNudos();

// Design variables by word: "TIPV" (text "VPRO", "VGEO", "VMAT"), "NVD", "IVL", "ESTV",
// "NVPA" (variables 1..NVD in state 1), "IVA" "IVO", "IVD" (the optimisation variable that
// carries the item, 0 none), "VDIS" "DMIN" "DMAX", "VARO" (the value of that optimisation
// variable), "VDPD" (the design variable of design property item). Its arrays are looked up
// under the caller's pair. A failure ends in the unrecoverable-error report naming "INF_VARS"
// and returns 1.
[[nodiscard]] int INF_VARS(int item, std::string_view palabra, int& entero, double& doble, std::string& texto);

// Design constraints by word (k the constraint, set entry, element or buckling group the word
// names; caso the load case of the reduced sets). "MRTE" gives in ival the number within the
// stress set of the element's governing stress constraint.
[[nodiscard]] int inf_rests(int k, int caso, std::string_view palabra, int& ival, double& rval,
              std::string& texto);

// Analysis matrices for display: "kij", "Kij", "Rij" the element matrices (order m, n columns)
// of element item, "Kred" the full symmetric stiffness matrix (m = n = NEQ), "Pred" the load
// vectors of states 1..n (m = NEQ). A(m, n) is zero-filled first.
void InfMatrices(int item, std::string_view palabra, double* A, int m, int n);
// The sizes m x n that InfMatrices fills for the word, from the arrays in memory: an element
// stiffness matrix its order, a transformation its square (or its values in one column),
// "Kred" NEQ x NEQ, "Pred" NEQ x the simple load states; 0 x 0 for another word and where the
// arrays are not in memory (no analysis, Kred past the in-memory limit).
void DimensionesMatriz(std::string_view palabra, int& m, int& n);

// Load-state data by word: "VGRA" the self-weight factors X, Y, Z of a simple load state.
[[nodiscard]] int InfCargas(int estado, std::string_view palabra, double* dobles);

}  // namespace korvane
