// What the two buckling blocks of macro-elements share: the data of the macro-elements read once
// per evaluation, their length-weighted section values, forces and end elements.
#pragma once
#include <string>
#include <vector>

namespace korvane::macro {

struct Elemento {
  int e = 0;          // element number
  std::string tipo;   // "BNAE", "BNRE", ...
  int a = 0, b = 0;   // end nodes
  int kmat = 0, kpg = 0, kpd = 0;
  double L = 0;
};

struct Datos {
  int NMEP = 0, NE = 0, NHC = 0;
  std::vector<double> LMEP;
  std::vector<float> BETA;  // (ldBeta, 2)
  int ldBeta = 0;
  std::vector<std::vector<Elemento>> elementos;  // of each macro-element, in element order
  std::vector<double> PROPEP;                    // (npd, 17)
  int npd = 0;
  std::vector<double> PROM;                      // (nmat, ncm)
  int nmat = 0;
  std::vector<float> SIGM;                       // (npg, 3)
  int npg = 0;
  double beta(int m, int p) const { return BETA[(m - 1) + ldBeta * (p - 1)]; }
  double propep(int kpd, int c) const { return PROPEP[(kpd - 1) + npd * (c - 1)]; }
  double sigm(int kpg, int c) const { return SIGM[(kpg - 1) + npg * (c - 1)]; }
};

// Reads the macro-elements and what their checks use; the lengths are summed again while
// coordinates are design variables or while they are still 0. 0, or 1 after the report naming
// `rutina`.
[[nodiscard]] int carga(const char* rutina, Datos& d);

// Length-weighted values of macro-element m: A, WYPOS, WYNEG, WZPOS, WZNEG, iy, iz, E, the
// allowable stress and the stress of the buckling curve.
struct Promedios {
  double A = 0, WYPOS = 0, WYNEG = 0, WZPOS = 0, WZNEG = 0, iy = 0, iz = 0, E = 0, sadm = 0, se = 0;
};
Promedios promedia(const Datos& d, int m);

// The end elements of macro-element m (indices into d.elementos[m-1]) by walking its chain in
// element order; false, after the records, when an element does not continue the chain.
bool extremos(const Datos& d, int m, int& ea, int& eb);

// Axial force (tension positive, the mean of its elements) and the moments of largest magnitude
// of macro-element m in load state j. 0, or 1 after the records and the report naming "ESFMEP".
[[nodiscard]] int ESFMEP(const Datos& d, int j, int m, double& N, double& Mz, double& My);

// Writes entry K + 1 of the block; false, after the report naming `rutina`, when the vector is
// full.
bool anota(double* REST, int* I_REST, int NREST, int& K, double valor, int fila, int estado,
           const char* rutina);

}  // namespace korvane::macro
