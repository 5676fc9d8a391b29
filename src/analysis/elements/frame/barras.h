// Frame bars with rigid joints: local axes, stiffness, end releases, end forces and the messages
// of their matrices.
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

#include "info/info.h"

namespace korvane {

// Material and section values of one frame bar.
struct SeccionBarraRigida {
  double E = 0.0, G = 0.0;
  double A = 0.0, Ay = 0.0, Az = 0.0, It = 0.0, Iy = 0.0, Iz = 0.0;
};

// ---- Local axes -----------------------------------------------------------------------------

// The local axes of a bar (ejesBarraRigida) and its default reference point are the model's
// geometry, shared with the readers and the laws along the bars: info/info.h.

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
[[nodiscard]] int rigidezLocalBarraRigida(const SeccionBarraRigida& s, double L, bool estabilidad, double P,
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
[[nodiscard]] int condensaLiberaciones(double* k, double* f, int mascaraI, int mascaraJ,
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

// ---- Messages of the frame-bar matrices (on the errors-file unit) ------------------------------

// Coincident nodes or a reference point on the bar's axis.
void mensajeEjesBarraRigida(int unidad, FalloEjes fallo, int elemento, int nudoI, int nudoJ,
                            double longitud);
// Material ("MATE") or property set ("PROP") number out of range.
void mensajeNumeroFueraDeRango(int unidad, std::string_view que, int numero, int elemento);
// The checks of the values of one bar: result 0, or 1 after its message.
[[nodiscard]] int compruebaSeccionBarraRigida(int unidad, const SeccionBarraRigida& s, int elemento);
// A released degree of freedom without stiffness.
void mensajeSolidoRigido(int unidad, int elemento, int posicion, int nudo);
// A compressed bar at a critical load: the stability functions are singular.
void mensajeFuncionesSingulares(int unidad, int elemento, double axil);

// ---- Managers on the store (analysis arrays under "Pemo"+"90  ") ---------------------------------

// Element matrices of frame-bar group `grupo` (elements primero..ultimo) for the element-matrix
// step: to the element-matrix file on `unidad` when `archivo` is 1, else kept in the store.
// Result 0, or 1 when a bar failed (its message written; the remaining bars are still done).
[[nodiscard]] int MRBNRE(int grupo, int primero, int ultimo, int unidad, int archivo);

// End forces of the frame bars primero..ultimo of one group for state s into ESnn (nv values per
// point, npt points per element), from the element-matrix file on `unidad` (archivo 1) or the
// block arrays in the store, with the fixed-end forces of the listed loaded bars (NRnn from
// `cursor`, `listadas` entries) in a linear analysis. nombreModo names the step in messages.
[[nodiscard]] int bnree(const std::string& nombreModo, int unidad, int archivo, int primero, int ultimo, int s,
          int nv, int npt, int& cursor, int listadas);
// Nodal forces of the frame bars primero..ultimo of one group for state s: their end forces
// (ESnn) turned to global axes and added into FUnn and, at restrained degrees of freedom, into
// the reactions REnn. Result 0, or 1 after the message.
[[nodiscard]] int BNREF(int unidad, int archivo, int primero, int ultimo, int s);
// The number of listed loaded frame bars of state s (0 without FRnn); 1 after the message when
// FRnn exists without NRnn.
[[nodiscard]] int BarrasRigidasCargadas(const std::string& nombreModo, int s, int& listadas);

}  // namespace korvane
