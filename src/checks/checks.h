// Member checks and constraint evaluation: the services of the checks that the rest of the
// program reads.
#pragma once
#include <string_view>

namespace korvane {

// Buckling data of an element: "W1" or "W2" give in valores[0] the buckling coefficient of
// the element in its plane 1 or 2 (the factor of the compressive axial stress), status 0 when
// it is available. Until the buckling data are computed no coefficient is available: status 1
// and valores unchanged. "A_IM" and "C_IM" open and close the service. Result 0 answered, 1
// an unknown word (message written).
int Inf_Pandeo(int elemento, std::string_view palabra, int& status, double* valores);


// ---------------------------------------------------------------------------------------------
// Reinforced-concrete section strengths. Inputs in the caller's unit system (paramsControl
// .SISUNI, "mt" or "mkp" only), results in the same; the inputs are taken by value, so they are
// never changed. A failure writes its records on the errors file, names the routine to the
// unrecoverable-error report (EstadoProceso 1) and returns 1 with the results unset; 0 otherwise.

// The length, force, area, stress and moment factors of the unit system into metres and kiloponds.
int UNI_H(double& fl, double& ff, double& fa, double& fs, double& fm);

// Ultimate moment of a rectangular section in simple bending (tension steel Ast, compression
// steel Asc at the cover r from the compressed face).
int CMFSSR(double b, double h, double r, double fyk, double cma, double fck, double cmh, double Ast,
           double Asc, double& Mult);
// The same for a T section with its flange (b by hf) compressed, and for an inverted T whose
// web (bw) is compressed.
int CMFSST(double b, double h, double bw, double hf, double r, double fyk, double cma, double fck,
           double cmh, double Ast, double Asc, double& Mult);
int CMFSTI(double b, double h, double bw, double hf, double r, double fyk, double cma, double fck,
           double cmh, double Ast, double Asc, double& Mult);
// Equilibrium of the rectangular section at the relative neutral-axis depth xi (working units):
// mu the moment about the tension steel over fcd b d^2, nu the axial resultant over fcd b d.
int EQFSSR(double xi, double wt, double wc, double r, double d, double fyd, double& mu, double& nu);
// Steel stresses of tension and compression reinforcement at the neutral-axis depth x.
void TENARM_TI(double x, double d, double r, double fyd, double Es, double esu, double ecu,
               double& st, double& sc);

// Ultimate compressive axial force of a rectangular section with nrb bars in its two outer rows
// and nrh rows, under Nd with the moment Md (minimum eccentricity applied); biaxial bending
// through the reduced uniaxial moment.
int CMFRSR(double b, double h, double r, double fyk, double cma, double fck, double cmh, int nrb,
           int nrh, double Aat, double Nd, double Md, double& NULT);
int CMFESR(double b, double h, double r, double fyk, double cma, double fck, double cmh, int Nrb,
           int Nrh, double Aat, double Nd, double Mx, double My, double& Nult);
// Axial force and moment about the centroid of the rectangular section at the neutral-axis depth
// x (working units; x below 1e-14 is raised to it).
void RESUSR(double& x, double b, double h, double d, double fyd, double fcd, int nrb, int nrh,
            double Aat, const double* yfila, const int* nfila, double& N, double& M);

// Ultimate compressive axial force of a circular section with Nrs bars on a circle; X a starting
// neutral-axis depth when positive, on return the depth found (working units).
int CMFRSC(double D, double r, double fyk, double cma, double fck, double cmh, int Nrs, double Aat,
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
int CCSR(double b, double h, double r, double fyk, double cma, double fck, double cmh, double At,
         double& Vcu, double& Vsu);
int CCSC(double D, double Cr, double fck, double cmh, double fyk, double cma, double At, double& Vcu,
         double& Vsu);
int CPUNZ(double a2, double b2, double a1, double b1, double h, double r, double ha, double hb,
          double fck, double cmh, double& Vult);
// Torsion strengths: compression struts, stirrups (one leg At at spacing s), longitudinal bars.
// The wall thickness he (t1 web, t2 flange) is computed and returned.
int TORU_VHSR(double b, double h, double A1, double A2, double At, double& he, double s, double fyl,
              double gs, double fck, double gc, double fyt, double& Tu1, double& Tu2, double& Tu3);
int TORU_VHST(double h, double hf, double b, double bw, double A1, double A2, double At, double& t1,
              double& t2, double s, double fyl, double gs, double fck, double gc, double fyt,
              double& Tu1, double& Tu2, double& Tu3);
int TORU_PHSR(double b, double h, double Al, double At, double& he, double s, double fyl, double gs,
              double fck, double gc, double fyt, double& Tu1, double& Tu2, double& Tu3);
int TORU_PHSC(double D, double Al, double At, double& he, double s, double fyl, double gs, double fck,
              double gc, double fyt, double& Tu1, double& Tu2, double& Tu3);

}  // namespace korvane
