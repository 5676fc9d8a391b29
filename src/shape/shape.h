// Shape design: the four built-in plane shape models whose control points follow the design
// variables, their rational B-spline contours, the dependent points and supernodes that the
// mesh follows, the drawable shape model, and the intersection of two straight lines.
//
// The shape model lives in the work store under the design owner pair "Korv"+"ane ":
//   COOR_PG  D npg x 2   given points                 COOR_PF  D npf x 2   base points
//   DIR_PC   D ndir      ray directions (radians)     INF_PC   E npc x 4   base, direction, variables
//   COOR_PC  D npc x 2   control points               INF_REC  E nrec x 4  straight lines
//   INF_BS   E nbs x c   B-splines (start, end, degree, three switches, m, m interior points)
//   INF_ARCO E narc x 6  arcs (m3, m4 only)           INF_CC   E ncc x 2   contour (kind, number)
//   WGTS     D nw        weights by polygon position  NPT_BS   E 1         samples per segment
//   INF_PD   E npd x 5   dependent points             COOR_PD  D npd x 2, TPD E npd
//   INF_N_SE E nsn x 2   supernodes (kind, number)    COOR_SE  D nsn x 2   supernodes
//   INF_SE   E nse x 14  superelements                COOR_PS  D 27 NPT_BS x 2  sample points
// Kinds in INF_REC, INF_BS and INF_ARCO: 1 given point, 2 control point; in INF_PD and
// INF_N_SE: 1 given point, 2 sample point, 3 dependent point.
// The drawable shape model: CPUN1 (R n x 2) and TPUN1 (E n) points, CLIN1 (E l x 2) and TLIN1
// (E l) line pieces, COOR_KN, COOR_KBS, COOR_BS (knot and drawing points), CPBS (polygon).
//
// A routine that fails writes its own lines to the errors file and reports the unrecoverable
// error naming itself (EstadoProceso 1); callers test EstadoProceso.
#pragma once
#include <string>
#include <string_view>

#include "optimisation/rectas.h"  // intERE, which the shape design uses too
#include "shape/isolineas.h"

namespace korvane {

// ---- Built-in models --------------------------------------------------------------------------

// The model that ID_MOD names, checked against the problem before anything is built: characters
// 1-2 "m1".."m4", 4 "2" or "3", 5-7 "0" or "1"; the design variables the model reads; and the
// switch choices whose sample points the model's references fit (m1 and m4 open, m2 closed and
// quadratic, m3 open and cubic). 0 accepted; 1 refused, with the lines `mensaje` holds.
[[nodiscard]] int ValidaModeloForma(std::string_view id_mod, int variables, std::string& mensaje);
// The load's check of a shape problem (TIPP_OPT "DOF..."): ValidaModeloForma on ID_MOD and the
// number of design variables; a refusal is written to the errors file, EstadoProceso 1.
void CompruebaModeloForma();

// The arrays of a built-in model created, filled and its control points placed from VDIS, by
// ID_MOD's degree and switches. Failures: ErrorIrrecuperable naming the routine.
void MD_M1();
void MD_M2();
void MD_M3();
void MD_M4();
// The model that ID_MOD names ("no valido" and ErrorIrrecuperable "DF_DMOD" for another).
void DF_DMOD();

// The control points COOR_PC from VDIS: base point plus one variable (or the sum of two) along
// the ray's direction.
void MACT_PC();
void EACT_PC(double* coor_pc, int npc, const int* inf_pc, const double* coor_pf, int npf,
             const double* dir_pc, const double* vdis);

// ---- Rational B-splines -----------------------------------------------------------------------

// One rational B-spline of degree 2 or 3 over the control polygon cp (n points, leading
// dimension capCp; the closing points are appended when the closed switch is 1, n then n + 3),
// evaluated in single precision segment by segment: knot points (segment ends), drawing points
// (S subdivisions per segment) and sample points (nptbs per segment and one closing point). The
// lists are column-major with their capacity as leading dimension. nMues is the sample count of
// the contour so far, restarted when `ordinal` is 1; nDib and nKn are this curve's counts.
// The closing weights are taken on a copy: wgts is never written. Every capacity is checked
// before anything is written; a curve that would not fit reports "CALBS".
void CALBS(double* kn, int capKn, int& n, double* cp, int capCp, int grado, int swPesos,
           int swCuerda, int noUsado, int swCerrada, double* dib, int capDib, int& nDib, int S,
           double* mues, int capMues, int& nMues, int nptbs, int ordinal, int& nKn,
           const double* wgts, int nw);
// R (n x p) := A (n x m) B (m x p), single precision, column-major.
void MULMAT(int n, int m, int p, const float* A, const float* B, float* R);

// ---- Dependent points and supernodes ----------------------------------------------------------

// COOR_PD and TPD (created at the first call) from the given, sample and dependent points, in
// passes (at most 30); `pasadas` the passes it took.
void MCOOR_PD();
void ECOOR_PD(const double* coor_pg, int npg, const double* coor_ps, int nps, const int* inf_pd,
              int npd, double* coor_pd, int* tpd, int& pasadas);
// The passes of the last MCOOR_PD.
[[nodiscard]] int PasadasPuntosDependientes();
// COOR_SE from the points the supernodes of each superelement copy.
void MACT_CS();
void EACT_CS(const double* coor_pg, int npg, const double* coor_pd, int npd, const double* coor_ps,
             int nps, const int* inf_n_se, int nsn, const int* inf_se, int nse, double* coor_se);

// ---- Drawable shape model ---------------------------------------------------------------------

// The drawable arrays built anew, with the switches contour, control polygon and superelement
// outlines (0 off); the sample points, dependent points and supernodes of the current geometry
// on the way.
void DF_REPF(int contorno, int poligono, int superelementos);
// n points on the segment from U to W (column-major, leading dimension cap).
void PUNREC(const double U[2], const double W[2], int n, double* puntos, int cap);
// n points of an arc of radius r about c from a1 to a2 degrees; 'c' closed, 'a' open.
char PUNARCO(const double c[2], double r, double a1, double a2, int n, double* puntos, int cap);

// ---- Superelement mesh ------------------------------------------------------------------------

// "fichgen.dat" written in the run's scratch folder from INF_SE and COOR_SE (NSIST 0, TIMP 1,
// OREN 0, TSAL "PEMO"): NSUP + NNUD + 8 records.
void MGENFICH();
void EscFichGen(int unidad, int NSUP, int NNUD, int NSIST, int TIMP, int OREN, const int* INF_SE,
                const double* COOR_SE);
// The superelement file read (listed in "fichgen.rst" beside the model), ordered by adjacency,
// meshed (with the renumbering when its option is on) and transferred into the design model's
// COOR and INFE. A bad file or an inconsistent superelement generates nothing and leaves the
// model's mesh; EstadoProceso tells.
void GeneraMalla();
void SD_PEMO();
// The shape-model update of a design: the built-in model built when the store has none (its
// first mesh then compared with the analysis model), the control points, the curves, the
// dependent points, the supernodes, the superelement file and the mesh, stopping at the first
// step that fails.
void ActModeloForma();
// The store holds the shape model.
bool ModeloFormaConstruido();

// ---- Registration -----------------------------------------------------------------------------

// Fills the design load's check of shape problems and the mapping's shape update.
void RegistraForma();

}  // namespace korvane
