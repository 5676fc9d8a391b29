// Member checks and constraint evaluation: the services of the checks that the rest of the
// program reads.
#pragma once
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "sections/sections.h"

namespace korvane {

// Buckling data of bar element ne, by word (upper-cased first): "KMEP" the buckling piece in
// ival (the macro-element, or the element itself when it belongs to none); "ESBT"/"ESBC" the
// slenderness limits; "BE1 "/"BE2 " the effective-length factors; "EPP1"/"EPP2" the axis and
// "PP1 "/"PP2 " the plane word in cval; "LMEP" the buckling length, "LP1 "/"LP2 " times the
// factor; "RG1 "/"RG2 " the radii of gyration, "ESB1"/"ESB2" the slendernesses, "SCR1"/"SCR2"
// the Euler stresses (1e12 at zero slenderness), "W1  "/"W2  " the buckling coefficients (1 at
// zero slenderness), each of plane 1 or 2. "A_IM"/"C_IM" open and close the service. Result 0
// answered; 1 with ival 1 and nothing answered when the element's data are not valid (report on
// the warnings file) or the word is refused or a look-up fails (EstadoProceso 1 then).
[[nodiscard]] int Inf_Pandeo(int ne, std::string_view orden, int& ival, double& dval, std::string& cval);
// The same for the numeric words, the answer in valores[0]; status the ival above.
[[nodiscard]] int Inf_Pandeo(int elemento, std::string_view palabra, int& status, double* valores);
// The buckling coefficient omega = k + sqrt(k^2 - fy/scr), k = 0.65 fy/scr + 0.5, of a bar of
// slenderness lambda > 0, with scr = pi^2 E / lambda^2 as the buckling data compute it (1 at zero
// slenderness); with d, its derivative along lambda (what the analytic sensitivities take).
double CoeficienteOmega(double lambda, double E, double fy, double* d = nullptr);
// The Euler critical stress of the buckling data at slenderness lambda (1e12 at zero slenderness).
double TensionCriticaEuler(double lambda, double E);

// ---------------------------------------------------------------------------------------------
// The evaluation step of a design (arrays under the design pair): the orders of OIAO ("FUNV",
// "FUND" objective; "RESV", "RESD" constraints; "BORR" clears the list after the scan), the
// objective into FOBJ(1) (MFOBJ) and the constraint vector REST (NREST) with I_REST (NREST, 4)
// block by block (stresses, buckling of elements, local buckling, slenderness, displacements,
// global stability), whose count must be NREST. The first failure stops it.
void IntAO();
void OintAO(int& objetivo, int& restricciones);
void MFOBJ();
void MRESTS();
void ERESTS(int nrest);
// The stress checks of one steel-bar constraint in load state j (value 1 - stress/allowable).
bool TENART(int e, int j, const std::string& ttp, const std::string& trp, double& valor, bool lasce, int pm);
bool TENRIP(int e, int j, const std::string& ttp, const std::string& trp, double& valor);
bool TENRIE(int e, int j, const std::string& ttp, const std::string& trp, double& valor);
// The check of a stress constraint of code `codigo` (1, 21, 22, 23 ...) by design code and bar.
bool TENSIO(int codigo, int e, int j, const std::string& ttp, double& valor, int pm, bool lasce,
            const std::string& norma);

// The checks that later parts of the program provide; while one is empty, a constraint that
// needs it stops the evaluation saying that it is not available. Each returns 0 done, 1 failed
// (reported); `valor` is the constraint value of element e in load state j.
struct EnganchesComprobaciones {
  std::function<int(int e, int j, const std::string& ttp, double& valor)> REST_PM_TP;  // NBE-MV
  std::function<int(int e, int j, double& valor)> RESTT_ASCE;                          // ASCE stress
  std::function<int(int e, int j, float esbt, float esbc, double& valor)> RESTE_ASCE;  // ASCE slenderness
  std::function<int(int e, double& tension)> REST_PM;  // stress of the erector's weight
  std::function<int(int e, int j, double& valor)> DTENN_H, DTENT_H, DTENTO_H;  // concrete
  std::function<int(int e, int j, double& valor)> dten_eb;  // von Mises of plane elements
  std::function<int()> FOBJ_H;                              // cost of concrete members
};
extern EnganchesComprobaciones enganchesComprobaciones;
// Fills the hooks with the checks of lattice, NBE-MV and concrete members (at start-up).
void RegistraComprobaciones();

// The axial force of a bar in a load state, tension positive, whatever the bar's kind keeps as
// its first end force: a truss bar ("BNAE", "BNAP") the force at end 1 along the bar, a frame bar
// ("BNRE", "BNRP") half the difference of its two ends. tipo receives the kind. 0; 1 a bar of
// another kind or a failed query (nothing reported for the kind).
[[nodiscard]] int AxialBarra(int elemento, int estado, double& N, std::string& tipo);
// The same from the forces of the bar as the results keep them ("ESF1" of a truss bar, "ESFE"
// of a frame bar).
double AxialDeEsfuerzos(std::string_view tipo, const double* v);

// ---------------------------------------------------------------------------------------------
// Stresses at points of a thin-walled section (design property IPROP of kind "VL_M").
// ESF: N, Vy, Vz, T, My, Mz in the axes SEJESF ("SEJCDG" or "SEJPRI"); TEN: sigma, tau of the
// shear forces, tau of torsion, equivalent stress. CONTROL "PUNT" the point (YP, ZP) in the axes
// SEJPUN ("SEJREF", "SEJCAL", "SEJCDG", "SEJPRI"), "SECC" every stress point of the profile,
// keeping for each value the one of largest magnitude. A point outside the profile gives 0.
// 0, or 1 after the records and the report.
[[nodiscard]] int MPTENS(int IPROP, int NESF, const double* ESF, std::string_view SEJESF, double* TEN, int NTEN,
           std::string_view CONTROL, double YP, double ZP, std::string_view SEJPUN);
// The same on a profile already built and its section rows, with the orders ORDTEN.
[[nodiscard]] int EPTENS(GeoPer& g, const PropiedadesPerfil& f, std::span<std::string> ORDTEN, const double* ESF,
           std::string_view SEJESF, double* TEN, int NTEN, std::string_view CONTROL, double YP,
           double ZP, std::string_view SEJPUN);
[[nodiscard]] int OPTENS(std::span<std::string> ORDTEN, int& NORM, int& CORT, int& TORS, int& EQUI, int& IMPR);
// The four stresses of one point; g holds the centroid and principal angle of f already.
[[nodiscard]] int TensionPunto(const GeoPer& g, const PropiedadesPerfil& f, const double* ESF,
                 std::string_view SEJESF, double YP, double ZP, std::string_view SEJPUN, double* v,
                 int IMPR = 0);

// ---------------------------------------------------------------------------------------------
// Buckling macro-elements: the global-buckling and local plate-buckling blocks of the constraint
// vector. REST (NREST) and I_REST (NREST, 4, by columns) are the evaluation's arrays; K is the
// last entry written before the block and after it. Every macro-element (every row of I_RPL) is
// evaluated in every load state 1..NHC, by load state, then by macro-element (row); I_REST gets
// (5, macro-element or row, load state). 0, or 1 after the records and the report.
[[nodiscard]] int MRESTPG_V(double* REST, int* I_REST, int NREST, int NRPG, int& K);
[[nodiscard]] int mrestpl_v(double* REST, int* I_REST, int NREST, int NRPL, int& K);

// The stress of a macro-element of kind `tipo` ("BNAE" or "BNRE") with length L and factors b1,
// b2, its averaged section values, axial force N (tension positive) and moments Mz, My, modulus
// E and stress of the buckling curve se. 0, or 1 after the records and the report.
[[nodiscard]] int PANDGE(std::string_view tipo, double L, double b1, double b2, double A, double WZPOS,
           double WZNEG, double WYNEG, double WYPOS, double iy, double iz, double N, double Mz,
           double My, double E, double se, double& sigma);
// Reference stress of the plate limits, 2400 kp/cm2 in the working stress unit of the system.
[[nodiscard]] int TensionReferenciaChapas(std::string_view sistema, double& f0);
// The plates of a compressed member by their width-to-thickness limits, and of a member not in
// compression by the critical stresses of its plates under the stresses of its governing end
// section (sa, sb, ta, tb: the normal and shear stresses at the two points of each plate).
// valor the smallest plate value, chapa its plate (1..5).
[[nodiscard]] int PLCOMP(const GeoPer& g, double L, double s1, double lambda, double f0, double& valor, int& chapa);
// Normal and shear stresses at the two points (first index: 0 the plate's first point, 1 its
// second) of one plate in the two end sections of the member (second index).
struct TensionesChapa {
  double s[2][2] = {}, t[2][2] = {};
};
[[nodiscard]] int PLFLEXP(const GeoPer& g, const TensionesChapa t[GeoPer::NPL], double L, double s1, double s2, double E,
            double s3, double f0, double& valor, int& chapa);

// ---------------------------------------------------------------------------------------------
// Buckling data of steel bars, structural-type codes, lattice members (ASCE), NBE-MV members.
// Axial forces are read through AxialBarra: a compressed bar is compressed in every check.

// The buckling coefficient at the slenderness lambda on the curve of stress sigma and modulus E:
// k = 0.65 sigma/scr + 0.5, omega = k + sqrt(k^2 - sigma/scr), scr = pi^2 E/lambda^2; 1 at lambda
// 0; 1e30 (with its warning) when scr is not positive.
double CoefPandeoOmega(double lambda, double sigma, double E);
// i = sqrt(I/A) (1e-30 with a warning when A is not positive), Lp = beta L, lambda = Lp/i.
void Esbeltez(double L, double A, double I, double beta, double& i, double& Lp, double& lambda);
// Everything the NBE-MV checks ask of a bar in a load state, planes 1 (index 0) and 2.
struct DatosPandeo {
  double beta[2] = {1, 1}, radio[2] = {}, Lp[2] = {}, lambda[2] = {}, omega[2] = {1, 1};
  double wmax() const { return omega[1] > omega[0] ? omega[1] : omega[0]; }
};
[[nodiscard]] int DatosPandeoMV(int NE, int NC, DatosPandeo& r);
// One of them by word ("BE1 ", "RG1 ", "ESB1", "LP1 ", "W1  " and the same with 2, "WMAX").
// 0, or 1 after the messages (EstadoProceso 1, DVAL unchanged).
[[nodiscard]] int Inf_Pandeo_MV(int NE, int NC, std::string_view ORDEN, int& IVAL, double& DVAL, std::string& CVAL);

// Structural-type code d1..d5: its check (reported, EstadoProceso 1, result 1 when invalid; the
// caller goes on) and the effective-length factors of members of uniform section, lattice bars
// in load state NC, columns.
[[nodiscard]] int ChequeoTipoEstructural(int d1, int d2, int d3, int d4, int d5);
[[nodiscard]] int beta_psc_ccu(int TIPE, double& beta);
[[nodiscard]] int beta_bet(int NE, int NC, int TIPE, double& b1, double& b2);
[[nodiscard]] int beta_pil(int NE, int TIPE, double& b1, double& b2);
// The fixity of plane 1 (Iz) and plane 2 (Iy) at the end `nudo` of column NE: the beams over
// the continuing column, the column and the beams, K = I/L (a missing bar adds nothing).
[[nodiscard]] int GradoEmpotramiento(int NE, int nudo, double& G1, double& G2);
// The rules themselves: aligned bars with compressions c1, c2; a bar of compression N braced by
// a bar of tension Nb (lengths L, Lb; 1 after "Raiz negativa" when the root is negative); a
// column of bracing type d2 (2 non-sway, 3 sway) with end fixities e1, e2 (1 when a sway column
// is pinned at both ends).
double BetaAlineada(double c1, double c2);
[[nodiscard]] int BetaArriostrada(double N, double Nb, double L, double Lb, double& beta);
[[nodiscard]] int BetaColumna(int d2, double e1, double e2, double& beta);

// Bar searches among the bars of the same type family (first two digits of the four-digit code).
// An index of the bars at each node is built by IndiceBarras("A_IM") and kept until "C_IM"; while
// it is closed every search builds its own. BARRAS_ALI: the aligned bar at end "I" or "f"
// (IERR 0 one, 1 none, 2 several); BARRAS_CR: the aligned bar and the two bracing bars (IERR the
// status 0..5); BARRAS_CR_L: the length of the aligned bar and the first bracing bar (0 found);
// BARRAS_ALI_OLD: the longest aligned bar at either end. BarrasEnNudo: at one end of NE, its
// continuation and the first two other bars of any family (0 for none).
[[nodiscard]] int IndiceBarras(std::string_view orden);
[[nodiscard]] int BARRAS_ALI(int NE, std::string_view EXTREMO, int& NALI, int& IERR, std::string& AVISO);
[[nodiscard]] int BARRAS_CR(int NE, int& NALI, int NARR[2], std::string_view AVISO, int& IERR);
[[nodiscard]] int BARRAS_CR_L(int NE, double& LALI, int& NARR1);
[[nodiscard]] int BARRAS_ALI_OLD(int NE, double& LMAX);
[[nodiscard]] int BarrasEnNudo(int NE, int nudo, int& NALI, int NOTRAS[2]);

// ASCE lattice members: the stress constraint (truss bars by tension on the net section or the
// column curve, rigid-jointed angles by TENSIO_F_ASCE), the slenderness constraint with the
// limits in tension and compression; each 1 - demand/capacity. 0, or 1 after the report.
[[nodiscard]] int CHECKTIPO(int TIPE);
[[nodiscard]] int RESTT_ASCE(int NE, int NC, double& REST);
[[nodiscard]] int TENSIO_ASCE(int NE, int NC, double& REST);
[[nodiscard]] int TENCR_ASCE(int NE, int NC, double& REST);
[[nodiscard]] int RESTE_ASCE(int NE, int NC, double ESBT, double ESBC, double& REST);
// The unbraced slenderness of the bar by its code (menor: the minor axis governs), the effective
// slenderness KL/r of class ind1 and the allowable compressive stress.
[[nodiscard]] int EsbeltezASCE(int NE, int NC, int TIPE, const char* rutina, double& lambda, bool& menor);
double EsbeltezEfectivaASCE(int ind1, double lambda, int NTOR, bool menor);
double TensionAdmisibleASCE(double E, double Fy, double klr);
// Angle in bending: one end's value from its moments, with fa the axial term and, in
// compression (P > 0), the Euler loads of the principal axes.
[[nodiscard]] int FlexionAngulo(double My, double Mz, double E, double Fy, double L, double t, double b, double fa,
                  double P, double PeU, double PeV, double& valor);
[[nodiscard]] int TENSIO_F_ASCE(int NE, int NC, double& REST);
// The stress of the erector's weight W at mid-span: |0.5 W cos a/A| + |0.25 W L sin a/WY|.
double TensionMontador(double W, double cosAlfa, double L, double A, double WY);
[[nodiscard]] int REST_PM(int NE, double& P);

// NBE-MV: the stress constraint 1 - sigma*/sigma_adm of a bar in a load state, T_TP "TENS",
// "PAND" or "PANO"; trace records on the evolution file. The stress of one end in compression
// with bending (a moment stress of 0 is no bending about that axis).
[[nodiscard]] int REST_PM_TP(int IELE, int J, std::string_view T_TP, double& VALOR);
double TensionCompresionFlexionMV(double sN, double sMy, double sMz, double w1, double w2);

// The member-capacity table of the lattice tower on the listing, and one member's row.
[[nodiscard]] int MRESB();
[[nodiscard]] int ERESB(int NE, int NHC, int UNIT, const int* ESTC_RTP);
// Bearing factor kb, shear factor ks and bolt stress sb of the bolt kind ("ORD"/"CAL", "4t"/"5t").
[[nodiscard]] int FactoresTornillo(std::string_view TIPTOR, double& kb, double& ks, double& sb);

// ---------------------------------------------------------------------------------------------
// Reinforced-concrete members in the evaluation.

// The information service of concrete members: e an element, -k design property k, any e for
// "CMA" 1.15, "CMH " 1.5, "CMC " 1.6, "ROA " and "ROH " (7820 and 2350 kp/m3 in the unit system);
// "TIPP" (in texto), "FCK ", "FYK ", "FYKT" (the property set's strengths), "REC " (the width or
// diameter over 12), "H   ", "B   ", "HF  ", "BW  ", "AS  ", "AI  ", "AL  ", "D   ", "AT  " of the
// element's own family; any case. "A_IM" reads the design's data once until "C_IM" (an evaluation);
// closed, each request reads them. e = 0 with an element word answers nothing. 0, or 1 after the
// records.
[[nodiscard]] int INF_E_H(int e, std::string_view palabra, int& n, double& valor, std::string& texto);
// The twelve end forces of element e in load state j, kept while the service is open.
[[nodiscard]] int EsfuerzosH(int e, int j, double* v);
// The kind of element e ("BNRE", ...), kept while the service is open.
[[nodiscard]] int TipoBarraH(int e, std::string& tipa);
// The smallest of g(1..n) ("CRES") or their Kreisselmeier-Steinhauser aggregate ("KRST", rho 10
// when not positive on entry, each exponent limited to 200). 0, or 1 after the report.
[[nodiscard]] int C_REST(std::string_view modo, double& rho, int n, const double* g, double& resultado);
// The cost objective "COSH" of the concrete members into FOBJ(1).
[[nodiscard]] int FOBJ_H();
[[nodiscard]] int EFOBJ_H(double& FOBJ, const std::vector<std::string>& TIPP, int NPD, const std::vector<float>& COSH);
// The "TN_H", "TT_H" and "TO_H" constraints of element e in load state j (bending, bending with
// axial force of columns, shear, torsion), each family's check below them. A truss or plane frame
// bar gets no bending value (value unchanged, result 0) and fails shear and torsion. 0, or 1 after
// the records and the report.
[[nodiscard]] int DTENN_H(int e, int j, double& valor);
[[nodiscard]] int DTENT_H(int e, int j, double& valor);
[[nodiscard]] int DTENTO_H(int e, int j, double& valor);
[[nodiscard]] int TENN_H_VHSR(int e, int j, double& valor);
[[nodiscard]] int TENN_H_VHST(int e, int j, double& valor);
[[nodiscard]] int TENN_H_PHSR(int e, int j, double& valor);
[[nodiscard]] int TENN_H_PHSC(int e, int j, double& valor);
// The minimum tension reinforcement of a rectangular beam at an end moment M: 1 - Amin/Ast.
double AMIN_H_VHSR(double M, double Ast, double fcd, double h, double rec, double Ac, double fyd);

// ---------------------------------------------------------------------------------------------
// Reinforced-concrete section strengths. Inputs in the caller's unit system (paramsControl
// .SISUNI, "mt" or "mkp" only), results in the same; the inputs are taken by value, so they are
// never changed. A failure writes its records on the errors file, names the routine to the
// unrecoverable-error report (EstadoProceso 1) and returns 1 with the results unset; 0 otherwise.

// The length, force, area, stress and moment factors of the unit system into metres and kiloponds.
[[nodiscard]] int UNI_H(double& fl, double& ff, double& fa, double& fs, double& fm);

// Ultimate moment of a rectangular section in simple bending (tension steel Ast, compression
// steel Asc at the cover r from the compressed face).
[[nodiscard]] int CMFSSR(double b, double h, double r, double fyk, double cma, double fck, double cmh, double Ast,
           double Asc, double& Mult);
// The same for a T section with its flange (b by hf) compressed, and for an inverted T whose
// web (bw) is compressed.
[[nodiscard]] int CMFSST(double b, double h, double bw, double hf, double r, double fyk, double cma, double fck,
           double cmh, double Ast, double Asc, double& Mult);
[[nodiscard]] int CMFSTI(double b, double h, double bw, double hf, double r, double fyk, double cma, double fck,
           double cmh, double Ast, double Asc, double& Mult);
// Equilibrium of the rectangular section at the relative neutral-axis depth xi (working units):
// mu the moment about the tension steel over fcd b d^2, nu the axial resultant over fcd b d.
[[nodiscard]] int EQFSSR(double xi, double wt, double wc, double r, double d, double fyd, double& mu, double& nu);
// Steel stresses of tension and compression reinforcement at the neutral-axis depth x.
void TENARM_TI(double x, double d, double r, double fyd, double Es, double esu, double ecu,
               double& st, double& sc);

// Ultimate compressive axial force of a rectangular section with nrb bars in its two outer rows
// and nrh rows, under Nd with the moment Md (minimum eccentricity applied); biaxial bending
// through the reduced uniaxial moment.
[[nodiscard]] int CMFRSR(double b, double h, double r, double fyk, double cma, double fck, double cmh, int nrb,
           int nrh, double Aat, double Nd, double Md, double& NULT);
[[nodiscard]] int CMFESR(double b, double h, double r, double fyk, double cma, double fck, double cmh, int Nrb,
           int Nrh, double Aat, double Nd, double Mx, double My, double& Nult);
// Axial force and moment about the centroid of the rectangular section at the neutral-axis depth
// x (working units; x below 1e-14 is raised to it).
void RESUSR(double& x, double b, double h, double d, double fyd, double fcd, int nrb, int nrh,
            double Aat, const double* yfila, const int* nfila, double& N, double& M);

// Ultimate compressive axial force of a circular section with Nrs bars on a circle; X a starting
// neutral-axis depth when positive, on return the depth found (working units).
[[nodiscard]] int CMFRSC(double D, double r, double fyk, double cma, double fck, double cmh, int Nrs, double Aat,
           double Nd, double Md, double& Nult, double& X);
// Axial force and moment about the centre at the neutral-axis depth x (working units).
void RESUSC(double x, double D, double r, double fyk, double cma, double fck, double cmh, int Nrs,
            double Aat, const double* ybarra, double& N, double& M);
// Integrals over the circular segment between the levels u1 <= u2 above a neutral axis at depth
// x of the circle of diameter D: of the half chord w, u w, u^2 w, u^3 w.
double AREASEG(double D, double x, double u1, double u2);
double MOMSEG1(double D, double x, double u1, double u2);
double MOMSEG2(double D, double x, double u1, double u2);
double MOMSEG3(double D, double x, double u1, double u2);

// Shear strengths (concrete, stirrups At per unit length) of rectangular and circular sections
// (Cr the cover as a fraction of D), and the punching strength of a slab a2 x b2 round a column
// a1 x b1 (a zero datum: no check, Vult 0).
[[nodiscard]] int CCSR(double b, double h, double r, double fyk, double cma, double fck, double cmh, double At,
         double& Vcu, double& Vsu);
[[nodiscard]] int CCSC(double D, double Cr, double fck, double cmh, double fyk, double cma, double At, double& Vcu,
         double& Vsu);
[[nodiscard]] int CPUNZ(double a2, double b2, double a1, double b1, double h, double r, double ha, double hb,
          double fck, double cmh, double& Vult);
// Torsion strengths: compression struts, stirrups (one leg At at spacing s), longitudinal bars.
// The wall thickness he (t1 web, t2 flange) is computed and returned.
[[nodiscard]] int TORU_VHSR(double b, double h, double A1, double A2, double At, double& he, double s, double fyl,
              double gs, double fck, double gc, double fyt, double& Tu1, double& Tu2, double& Tu3);
[[nodiscard]] int TORU_VHST(double h, double hf, double b, double bw, double A1, double A2, double At, double& t1,
              double& t2, double s, double fyl, double gs, double fck, double gc, double fyt,
              double& Tu1, double& Tu2, double& Tu3);
[[nodiscard]] int TORU_PHSR(double b, double h, double Al, double At, double& he, double s, double fyl, double gs,
              double fck, double gc, double fyt, double& Tu1, double& Tu2, double& Tu3);
[[nodiscard]] int TORU_PHSC(double D, double Al, double At, double& he, double s, double fyl, double gs, double fck,
              double gc, double fyt, double& Tu1, double& Tu2, double& Tu3);

}  // namespace korvane
