// Loads along bars and thermal loads: the fixed-end forces of a clamped bar, the equivalent
// nodal loads they add to the load vector, and the lists of the loaded bars of a load state.
//
// The workers run on plain arrays (by columns, 0-based in memory, local axes of the bar as in
// the frame-bar header); the managers look their arrays up in the work store under the analysis
// owner pair.
#pragma once
#include <functional>
#include <string>

#include "input/modelo2.h"

namespace korvane {

// ---- Fixed-end forces -------------------------------------------------------------------------

// The load codes of the bar loads (kCargaPuntual ...) are the data's: input/modelo2.h.


// Shear parameter phi = 12 E I / (G As L^2) of one bending plane: 0 without a shear area or a
// shear modulus, as the element's stiffness takes it.
double parametroCortante(double ei, double ga, double L);

// Coefficients h (6 x 6 by columns) giving value r of the fixed-end forces of one end (1 or 2)
// of a clamped bar of length L per unit load value j, for shape 1 (point load at a from the
// first end) or shapes 2 to 4 (uniform, rising and falling triangular loads over a to L - b).
// phiY and phiZ are the shear parameters of the planes x-y (E Iz, G Ay) and x-z (E Iy, G Az):
// the forces are those of the bar with its shear deformation, as its stiffness has it.
void coeficientesEmpotramiento(int forma, int extremo, double a, double b, double L, double* h,
                               double phiY = 0.0, double phiZ = 0.0);

enum class FalloCarga { Ninguno, TipoFueraDeRango, PosicionIncoherente };

// Fixed-end forces f (12, local axes, the forces of the clamps on the bar) of one bar load: its
// code and its twelve stored values fb (rows 7 and 8 are a and b for codes 1 to 5), with the
// shear parameters of the bar's two bending planes.
FalloCarga fuerzasEmpotramiento(int codigo, const double* fb, double L, double* f,
                                double phiY = 0.0, double phiZ = 0.0);

// Fixed-end forces of a uniform temperature change: f(1) = N, f(7) = -N, the rest 0.
void fuerzasEmpotramientoTermicas(double axil, double* f);

// Equivalent nodal loads in global axes, fglo = -(r' applied to each triplet of f), added into
// the load vector vc at the positive equation numbers of ml (12).
void sumaCargasEquivalentes(const double* r, const double* f, const int* ml, double* vc);

// Entry (0-based) of element e in the ascending list of loaded bars (n entries, each with nfil
// values in col), inserted in its place with a zero column when new; -1 when the list is full.
[[nodiscard]] int entradaBarraCargada(int e, int* lista, double* col, int nfil, int& n, int capacidad);

// ---- Managers on the store (analysis arrays under "Pemo"+"90  ") ---------------------------------

// The lists of loaded truss bars (NAnn/FAnn, nA entries of allocA) and frame bars (NRnn/FRnn)
// of one load state, shared by its bar loads and its thermal loads; E bounds the loaded bars.
struct ListasCargadas {
  int nA = 0, allocA = 0, nR = 0, allocR = 0, E = 0;
};
// Equivalent loads of the bar loads (NBnn/FBnn) and of the thermal loads (NTnn/FTnn) of state
// s, added into the load vector named vc. Result 0 done (or an unrecoverable error, with
// EstadoProceso 1), 1 failed after the message.
[[nodiscard]] int MCOCB(int s, const std::string& vc, ListasCargadas& listas);
[[nodiscard]] int MCOTE(int s, const std::string& vc, ListasCargadas& listas);
// The self weight of the frame bars of state s as the uniform bar load it is: rho A along the
// state's gravity VGRA, its fixed-end forces in the list of loaded frame bars and its
// equivalent loads in the load vector vc. Result 0 done (or an unrecoverable error), 1 failed
// after the message.
[[nodiscard]] int MCOPPR(int s, const std::string& vc, ListasCargadas& listas);
// The self weight of the plane elements of group g in state s, share by share: suma(q, v)
// receives each nodal share v of the weight rho t dA along the state's gravity with the equation
// number q of its degree of freedom (negative: restrained). 0 done (or an unrecoverable error),
// 1 failed after the message.
[[nodiscard]] int PesoPropioPlano(int s, int g, const std::function<void(int q, double v)>& suma);
// End of the state: the lists cut to their count and TICA(5, s), TICA(6, s) set.
[[nodiscard]] int CierraListasCargadas(int s, ListasCargadas& listas);

}  // namespace korvane
