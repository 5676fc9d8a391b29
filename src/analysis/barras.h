// Frame bars with rigid joints, loads along bars and thermal loads.
//
// The workers here run on plain arrays and touch nothing else; the managers that look the
// arrays up in the store and the readers of the model sections call them. Matrices are stored
// by columns, 0-based in memory: entry (i, j) of an n x n matrix is a[(i-1) + n*(j-1)]. The
// twelve degrees of freedom of a bar are u, v, w, thx, thy, thz of its first end, then of its
// second end, along the local axes x, y, z for local matrices and X, Y, Z for global ones.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace korvane {

// Material and section values of one frame bar.
struct SeccionBarraRigida {
  double E = 0.0, G = 0.0;
  double A = 0.0, Ay = 0.0, Az = 0.0, It = 0.0, Iy = 0.0, Iz = 0.0;
};

// ---- Local axes -----------------------------------------------------------------------------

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

// ---- Local stiffness --------------------------------------------------------------------------

// Bending coefficients of one plane: 12, 6, 4, 2 without axial force.
struct CoeficientesFlexion {
  double c12 = 12.0, c6 = 6.0, c4 = 4.0, c2 = 2.0;
};

// Stability functions of a bar of parameter mu = L sqrt(|P| / EI), in compression or in tension.
// Small mu are taken from their power series, so that short bars keep accurate values (the
// closed forms lose every digit there to cancellation). Returns false, leaving the default
// coefficients, when the compressed bar sits at a zero of its denominator (a critical load of
// the clamped bar): its stiffness is not defined there.
bool funcionesEstabilidad(double mu, bool compresion, CoeficientesFlexion& c);

// Local stiffness (12 x 12) of a bar of length L with shear deformation. With estabilidad, the
// mean axial force P (positive in compression) changes the bending coefficients into the
// stability functions when |P / max(E Iy, E Iz)| > 1e-6. Without elastica (the "MRG" form of
// the geometric stiffness) the matrix is zero. Result 0, or 1 when the stability functions are
// singular for this P (the matrix is then the one without axial-force effects).
int rigidezLocalBarraRigida(const SeccionBarraRigida& s, double L, bool estabilidad, double P,
                            bool elastica, double* k);

// A released degree of freedom that has no stiffness left to condense.
struct LiberacionSinRigidez {
  int extremo = 0;   // 1 or 2
  int posicion = 0;  // 1 to 6 within the end
};

// Static condensation of the end releases: for end 1 then end 2, for the six places of the
// mask from the left (weights 100000 down to 1), a released degree of freedom p is removed
// from k (12 x 12, symmetric) and, when f is given, from the fixed-end forces f (12). A diagonal
// that is not above 1e-12 (nor above 1e-9 of its value before any condensation) is recorded in
// `fallos` and skipped, never divided by. Returns the number of such degrees of freedom.
int condensaLiberaciones(double* k, double* f, int mascaraI, int mascaraJ,
                         std::vector<LiberacionSinRigidez>* fallos);

// Packed upper triangle by rows (78 values) of a symmetric 12 x 12 matrix, and back.
void empaqueta12(const double* k, double* ril);
void desempaqueta12(const double* ril, double* k);

// stri (12 x 12) := K T and rig (78) := the packed upper triangle of T' K T, with T the block
// diagonal of four copies of r; ril is the packed local stiffness.
void transformaBarraRigida(const double* ril, const double* r, double* stri, double* rig);

// End forces of one bar in local axes: es(r) = sum over k with ml(k) > 0 of
// stri(r, k) de(ml(k)), plus factor fr(r) when fr is given (its fixed-end forces).
void esfuerzosBarraRigida(const int* ml, const double* stri, const double* de, const double* fr,
                          double factor, double* es);

// ---- Fixed-end forces -------------------------------------------------------------------------

// Load codes of the bar loads.
constexpr int kCargaPuntual = 1, kCargaUniforme = 2, kCargaTriangularCreciente = 3,
              kCargaTriangularDecreciente = 4, kCargaTrapecial = 5, kFuerzasEmpotramiento = 6;

// Coefficients h (6 x 6 by columns) giving value r of the fixed-end forces of one end (1 or 2)
// of a clamped bar of length L per unit load value j, for shape 1 (point load at a from the
// first end) or shapes 2 to 4 (uniform, rising and falling triangular loads over a to L - b).
void coeficientesEmpotramiento(int forma, int extremo, double a, double b, double L, double* h);

enum class FalloCarga { Ninguno, TipoFueraDeRango, PosicionIncoherente };

// Fixed-end forces f (12, local axes, the forces of the clamps on the bar) of one bar load: its
// code and its twelve stored values fb (rows 7 and 8 are a and b for codes 1 to 5).
FalloCarga fuerzasEmpotramiento(int codigo, const double* fb, double L, double* f);

// Fixed-end forces of a uniform temperature change: f(1) = N, f(7) = -N, the rest 0.
void fuerzasEmpotramientoTermicas(double axil, double* f);

// Equivalent nodal loads in global axes, fglo = -(r' applied to each triplet of f), added into
// the load vector vc at the positive equation numbers of ml (12).
void sumaCargasEquivalentes(const double* r, const double* f, const int* ml, double* vc);

// Entry (0-based) of element e in the ascending list of loaded bars (n entries, each with nfil
// values in col), inserted in its place with a zero column when new; -1 when the list is full.
int entradaBarraCargada(int e, int* lista, double* col, int nfil, int& n, int capacidad);

// ---- Release codes ----------------------------------------------------------------------------

// A release code of a bar line (digits 1 to 6 naming degrees of freedom of the end) into the
// stored mask (degree of freedom d adds 10^(6 - d)). Digits above 6 and repeated digits are
// reported on the unit and counted as faults, and skipped.
int DECLIB(int unidad, double codigo, int& mascara, int& faltas);

// ---- Messages of the frame-bar matrices (on the errors-file unit) ------------------------------

// Coincident nodes or a reference point on the bar's axis.
void mensajeEjesBarraRigida(int unidad, FalloEjes fallo, int elemento, int nudoI, int nudoJ,
                            double longitud);
// Material ("MATE") or property set ("PROP") number out of range.
void mensajeNumeroFueraDeRango(int unidad, std::string_view que, int numero, int elemento);
// The checks of the values of one bar: result 0, or 1 after its message.
int compruebaSeccionBarraRigida(int unidad, const SeccionBarraRigida& s, int elemento);
// A released degree of freedom without stiffness.
void mensajeSolidoRigido(int unidad, int elemento, int posicion, int nudo);
// A compressed bar at a critical load: the stability functions are singular.
void mensajeFuncionesSingulares(int unidad, int elemento, double axil);

// ---- Reading of frame-bar groups -------------------------------------------------------------

// The element lines of frame-bar group `grupo`, whose first element is `primero`, from the line
// reader into IE, CA and LN of the group (one row per bar); `cuenta` gets the number of bars.
// Faults of values and codes are written to the errors file and counted in `faltas`; a full
// table, a node above the highest node number, a numbering gap or repetition and a failure of the
// line reader set EstadoProceso to 1. The word line that ends the group stays current
// (pendiente 1); with pendiente 1 at the call the current line is read first.
void MLBNRE(int grupo, int primero, int& cuenta, int nudosPorElemento, int& faltas,
            int& pendiente);

// ---- Reading of bar loads and thermal loads -----------------------------------------------------

// One block of bar loads of load state `estado`: its sub-blocks, each headed by a shape line
// ("PUNT", "UNIF", "TRC" or "TRIA CREC", "TRD" or "TRIA DECR", "TRAP" [a [b]]; "FEMP" or
// "FUERZAS DE EMPOTRAMIENTO"), into NBnn (element, shape) and FBnn (12 values) sorted by element,
// and TICA(3, estado). Loads of one element, shape and position are added. The line that ends
// the block stays current (pendiente 1). Errors set EstadoProceso to 1.
void MLCARB(int estado, int& pendiente);
// One block of thermal loads of load state `estado` into NTnn and FTnn, and TICA(4, estado);
// `error` 1 (and EstadoProceso 1) when the block failed.
void MLTERM(int estado, int& pendiente, int& error);

// Gives the model reader the readers of frame-bar groups, bar loads and thermal loads.
void RegistraLectoresBarras();

// ---- Managers on the store (analysis arrays under "Pemo"+"90  ") ---------------------------------

// Element matrices of frame-bar group `grupo` (elements primero..ultimo) for the element-matrix
// step: to the element-matrix file on `unidad` when `archivo` is 1, else kept in the store.
// Result 0, or 1 when a bar failed (its message written; the remaining bars are still done).
int MRBNRE(int grupo, int primero, int ultimo, int unidad, int archivo);

// The lists of loaded truss bars (NAnn/FAnn, nA entries of allocA) and frame bars (NRnn/FRnn)
// of one load state, shared by its bar loads and its thermal loads; E bounds the loaded bars.
struct ListasCargadas {
  int nA = 0, allocA = 0, nR = 0, allocR = 0, E = 0;
};
// Equivalent loads of the bar loads (NBnn/FBnn) and of the thermal loads (NTnn/FTnn) of state
// s, added into the load vector named vc. Result 0 done (or an unrecoverable error, with
// EstadoProceso 1), 1 failed after the message.
int MCOCB(int s, const std::string& vc, ListasCargadas& listas);
int MCOTE(int s, const std::string& vc, ListasCargadas& listas);
// End of the state: the lists cut to their count and TICA(5, s), TICA(6, s) set.
int CierraListasCargadas(int s, ListasCargadas& listas);

// End forces of the frame bars primero..ultimo of one group for state s into ESnn (nv values per
// point, npt points per element), from the element-matrix file on `unidad` (archivo 1) or the
// block arrays in the store, with the fixed-end forces of the listed loaded bars (NRnn from
// `cursor`, `listadas` entries) in a linear analysis. nombreModo names the step in messages.
int bnree(const std::string& nombreModo, int unidad, int archivo, int primero, int ultimo, int s,
          int nv, int npt, int& cursor, int listadas);
// Nodal forces of the frame bars primero..ultimo of one group for state s: their end forces
// (ESnn) turned to global axes and added into FUnn and, at restrained degrees of freedom, into
// the reactions REnn. Result 0, or 1 after the message.
int BNREF(int unidad, int archivo, int primero, int ultimo, int s);
// The number of listed loaded frame bars of state s (0 without FRnn); 1 after the message when
// FRnn exists without NRnn.
int BarrasRigidasCargadas(const std::string& nombreModo, int s, int& listadas);

}  // namespace korvane
