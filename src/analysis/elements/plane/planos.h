// Plane-stress and plane-strain elements of 4 to 8 nodes (serendipity quadrilaterals in the XOY
// plane, 2 x 2 Gauss integration): their element matrices, their stresses at the centre, the
// integration points and the nodes, and the stresses averaged at the nodes of the model.
//
// The workers below compute on plain arrays and touch nothing else; the managers look their
// arrays up in the work store. Model numbers are 1-based (nodes, rows, elements, materials);
// arrays are column-major and 0-based in memory, so entry (i, j) of an array with first extent
// ld is a[(i-1) + ld*(j-1)]. Results are 0 (done) or 1 (failed, the message already written to
// the errors-file unit given).
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "info/resultados.h"

namespace korvane {

// ---- The isoline optimisation, as the plane elements read it -----------------------------------

// While an optimisation with isolines runs, each plane element has four elastic-modulus factors,
// one per integration point, that soften it in the stiffness and weight the nodal averages.
struct EstadoIsolineas {
  int activo = 0;                 // 1 while the optimisation with isolines runs
  int filas = 0;                  // rows of the factor table (element numbers 1..filas)
  std::vector<double> factores;   // filas x 4, by columns; empty when not allocated
  int EGAUSS = 0;                 // 0: the element's mean factor for the whole element
  std::string PROMREF = "MPS";    // nodal averaging mode (compared as an 8-character word)
  double FACEMIN = 1e-6;          // smallest factor: weight threshold and smallest divisor
};
extern EstadoIsolineas Isolineas;
// Factor of element e at its integration point i (1..4). A node j of 5 to 8 (mid-side) takes the
// mean of the points of the corners of its side. An element without a row of the table is not
// softened (1).
double factorIsolinea(int elemento, int punto);
// Frees the factor table (reset of the results).
void LiberaFactoresIsolineas();

// ---- Element matrices ---------------------------------------------------------------------------

// Natural coordinate of the 2 x 2 Gauss points, taken in the order (-a,-a), (a,-a), (a,a), (-a,a).
constexpr double kGaussPlano = 0.577350269189626;
// Natural coordinates (xi, eta) of node j (1..8) of the element; j = 9 the centre.
void coordenadasNaturalesPlano(int j, double& xi, double& eta);

// Shape functions of a k-node element (k = 4..8; the mid-side nodes 5 (side 1-2), 6 (2-3),
// 7 (3-4), 8 (4-1) present as k says) at (xi, eta): n (k values) and dn (2 x k: dN/dxi, dN/deta
// of each node).
void FORMEPTD(double xi, double eta, int k, double* n, double* dn);

// Integrals over a k-node element of its shape functions (xy: x, y of each node in the element's
// plane; 2 x 2 Gauss points): the share w (k values) of each node in a load spread evenly over the
// element, its area times 1/4 at each corner of a 4-node element, -1/12 at the corners and 1/3 at
// the mid-sides of an 8-node one. The consistent nodal loads of the element's weight.
void integralesFormaPlano(const double* xy, int k, double* w);

// Jacobian and strain-displacement matrix at (xi, eta) from the local coordinates xy (x, y of each
// node) and the element axes st (3 x 3): b (3 x 3k; rows ex, ey, gxy; three columns per node,
// X Y Z). A negative Jacobian, or one that vanishes (a corner angle of 180 degrees, a flat
// element), is refused as "muy distorsionado"; with nuloAdmitido (a node where the element is
// collapsed onto another of its nodes) only a negative one is.
[[nodiscard]] int DERIEPTD(int unidad, const double* xy, double xi, double eta, const double* st, double& detJ,
             double* b, int k, int elemento, bool nuloAdmitido = false);

// Elasticity matrix d (3 x 3) of plane stress (subtipo 1) or plane strain (2). E > 0 and
// 0 < Nu <= 0.5 (Nu < 0.5 in plane strain, where 0.5 would make it infinite).
[[nodiscard]] int ELASEPTD(int unidad, int elemento, int subtipo, double e, double nu, double* d);

// Equation numbers of the element in row r of its group's node array ie (filas rows): for node j
// and direction d = 1..3, ml[3(j-1) + d - 1] = necu(row of node j, d) (0 for a node that has no
// row).
void ecuacionesPlano(const int* ie, int filas, int r, int k, const int* nudi, int numax,
                     const int* necu, int nu, int* ml);

// One element: e its number, r its row in ie (filas rows; columns k+1 material, k+2 property),
// subtipo 1 plane stress or 2 plane strain. Out: rig (packed upper triangle of 3k, global axes),
// dbst (4 stress matrices of 3 x 3k, one per integration point), dbne (k + 1 of them: the nodes,
// then the centre). st holds the element's axes (the identity). coor is nu x 3, prom npm x >=3,
// proe npg x >=1.
[[nodiscard]] int mrEPTD2(int unidad, int elemento, int r, const int* nudi, int numax, const double* coor,
            int nu, const double* prom, int npm, const double* proe, int npg, int subtipo, int k,
            const int* ie, int filas, const double* st, double* dbst, double* dbne, double* rig);

// ---- Element stresses ---------------------------------------------------------------------------

// The derived values of a stress point (valoresTension) are the results' (info/resultados.h):
// the combined states derive them again from their combined components.


// Stresses of one element at its 5 + k points (1 centre, 2..5 integration points, then its nodes)
// into te (10 x (k+5)): ml its 3k equation numbers, dbst and dbne its stress matrices, de the
// displacements by equation. nuPlana is Poisson's ratio in plane strain and 0 in plane stress;
// energia the volume of a quarter of the element over twice its modulus.
void tensionesPlano(const int* ml, int k, const double* dbst, const double* dbne,
                    const double* de, double nuPlana, double energia, double* te);

// The block data of one plane group as the stress step reads them: the arrays hold nblox elements
// at a time. leeBloque, called when the position passes the end of the block, reads the next block
// of the element file (pointing the arrays at it) and gives its element count; empty when the
// arrays hold the whole group.
struct BloquesPlano {
  const int* ml = nullptr;       // 3k x nblox
  const double* dbst = nullptr;  // 3 x 3k x 4 per element
  const double* dbne = nullptr;  // 3 x 3k x (k+1) per element
  std::function<int(int& nb)> leeBloque;
};

// The plane elements primero..ultimo of one group (subtipo, k nodes; ie its node array of filas
// rows): their stresses into te (10 x npt x ne). Area from lon (the model's element sizes),
// thickness from the property (1 in plane strain), E and Nu from the element's own material.
// nombre ("Tensiones") heads the messages. An interruption at a progress point returns 0 with
// EstadoProceso not 0.
[[nodiscard]] int EPTDTE(int unidad, std::string_view nombre, int subtipo, int k, int primero, int ultimo,
           int ne, const int* ie, int filas, const double* prom, int npm, const double* proe,
           int npg, const double* lon, const BloquesPlano& bloques, const double* de, double* te,
           int npt);

// ---- Nodal stresses -----------------------------------------------------------------------------

// Per-node sums of one load state (nu entries each): the weights, and a quarter of the volume of
// each element that has the node over twice the element's modulus.
struct SumasNudos {
  std::vector<double> peso, energia;
};

// Adds the node values of the plane elements primero..ultimo of one group (te, 10 x npt x ne) to
// tn (10 x nu: sx, sy, txy and, in row 6, sz) and to the sums.
void EPTDEN(int subtipo, const double* te, int npt, int primero, int ultimo, const int* nudi,
            int numax, const int* ie, int filas, int k, const double* prom, int npm,
            const double* proe, int npg, const double* lon, double* tn, int nu, SumasNudos& sumas);

// The node arrays of the element groups (nullptr when a group has none) and their row counts.
struct ElementosGrupos {
  const int* const* ie = nullptr;
  const int* filas = nullptr;
};

// One load state: the stresses of the plane elements at their nodes (te, 10 x npt x ne) averaged
// at the nodes of the model into tn (10 x nu, by node row), with the derived values. igru (4 x nge)
// gives per group its type code, element count, plane subtype and nodes per element. sinPlanos is
// cleared when a plane group is met.
[[nodiscard]] int MTTNKH(int unidad, const int* igru, int nge, const int* nudi, int numax, const double* te,
           int nv, int npt, int ne, double* tn, int nu, int& sinPlanos,
           const ElementosGrupos& grupos, const double* prom, int npm, const double* proe,
           int npg, const double* lon);

// ---- Managers: arrays of the work store under the analysis owner pair ------------------------

// Element matrices of plane group `grupo` (elements primero..ultimo, subtipo, k nodes each) by
// the block protocol of the element-matrix step: block arrays ML, RIG, ST, DBST and DBNE of
// nblox elements, written as one record per block to the element file on `unidad` when archivo
// is 1, else kept in the store. 0 done (or interrupted, EstadoProceso not 0), 1 failed.
[[nodiscard]] int MREPTD(int grupo, int primero, int ultimo, int subtipo, int k, int unidad, int archivo);

// Stresses step of one state: TE + estado created zero-filled (10, the largest nodes per element
// of the plane groups + 5, NE). False after a store failure (reported).
bool creaTensionesPlanas(int estado);
// Stresses of plane group `grupo` in state `estado`: its block data read from the element file
// on `unidad` (archivo 1) or found in the store. 0 done, 1 failed.
[[nodiscard]] int tensionesGrupoPlano(std::string_view nombre, int unidad, int archivo, int grupo, int primero,
                        int ultimo, int estado);

// Nodal stresses TN + nn of every simple load state (deleted again when the model has no plane
// group). ok is preset to 1 by the caller and cleared on failure; without the report flag a
// failure is also the unrecoverable-error report.
void MTENU(int& ok, int informe);

// End forces of one plane element, f = RIG u over its free degrees of freedom (ml, n of them,
// rig its packed upper triangle, de the displacements by equation).
void fuerzasPlano(const int* ml, int n, const double* rig, const double* de, double* f);
// Nodal forces of plane group elements primero..ultimo (k nodes) in state `estado`, added to
// FU + nn and RE + nn; the stiffness read from the element file on `unidad` (archivo 1) or found
// in the store. 0 done, 1 failed.
[[nodiscard]] int EPTDF(int unidad, int archivo, int primero, int ultimo, int k, int estado);

}  // namespace korvane
