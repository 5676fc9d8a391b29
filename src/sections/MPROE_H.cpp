// Concrete sections of a design: dimensions from the design variables, section values into the
// property sets, wall thickness for torsion.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "files/files.h"
#include "memory/memory.h"
#include "platform/rt/formato.h"
#include "platform/rt/numeros.h"
#include "platform/rt/texto.h"
#include "sections/interno.h"
#include "sections/sections.h"

namespace korvane {

namespace {


// Turns the design variables of a concrete section into the values of its property set. MPROE_H
// walks the design properties of type VARS and hands each to MPPROP_H, which gets the dimensions
// from EDATSEC_H, has EPPROP_H compute the section values and writes them into one row of PROE.
// The family code selects both the count of dimensions here and the formulas in EPPROP_H, so a new
// family needs a branch in both; a count of 0 marks an unknown one. Failures are reported below
// and travel up as 1.
int dimensiones(const std::string& f) {
  if (f == "VHSR") return 5;
  if (f == "VHST") return 7;
  if (f == "PHSR") return 4;
  if (f == "PHSC") return 3;
  return 0;
}

int familiaNoValida(const char* rutina, const char* sub, const std::string& f) {
  secciones::alErrores({" ** ERROR ** Se ha intentado acceder a la",
                        std::string("   subrutina ") + sub + " con un tipo de perfil",
                        "   (" + f + ") no implementado incorrecto"});
  ErrorIrrecuperable(rutina);
  return 1;
}

// The hollow section of wall t of a rectangle H by B.
double torsionRectangulo(double H, double B) {
  double t = 0.0;
  ESPTOR_R(t, H, B);
  // Closed thin-walled tube, 4 A^2 t / perimeter, with A taken as the full H B. For H = 60 and B =
  // 30, t is 5 and the result is 2 * 5 * 1800^2 / 90 = 360000.
  return 2.0 * t * (H * B) * (H * B) / (H + B);
}

}  // namespace

void ESPTOR_R(double& he, double s1, double s2) { he = (s1 <= s2 ? s1 : s2) / 6.0; }
void ESPTOR_C(double& he, double d) { he = d / 6.0; }
// The web depth is what the flange leaves, h - hf. EPPROP_H does not call this: it reaches the
// same thicknesses through torsionRectangulo, so a change here does not alter It.
void ESPTOR_T(double& hfe, double& hwe, double h, double hf, double b, double bw) {
  hfe = std::min(hf, b) / 6.0;
  hwe = std::min(bw, h - hf) / 6.0;
}

int DATSEC_H(int k, double* D, std::string_view familia, const double* VDIS, const int* INVP,
             const float* FACP, const float* EXVP, int LD) {
  const std::string f = rellena(familia, 4);
  const int m = dimensiones(f);
  if (m == 0) return familiaNoValida("EDATSEC_H", "datsec_h", f);
  for (int j = 1; j <= m; ++j) {
    // The tables are stored by columns with LD rows: k = 2, j = 3 and LD = 5 give index 11. INVP
    // counts the design variables from 1, hence the -1 below.
    const int i = (k - 1) + LD * (j - 1);
    D[j - 1] = static_cast<double>(FACP[i]) * std::pow(VDIS[INVP[i] - 1], static_cast<double>(EXVP[i]));
  }
  return 0;
}

// The last argument is not read, so D must have room for the dimensions of the family, up to 7.
int EDATSEC_H(int k, double* D, int /*n*/) {
  std::vector<std::string> tipp;
  if (LECMDA("TIPP", tipp, 4) != 0 || k < 1 || k > static_cast<int>(tipp.size())) {
    ErrorIrrecuperable("EDATSEC_H");
    return 1;
  }
  const std::string f = rellena(tipp[k - 1], 4);
  const int m = dimensiones(f);
  if (m == 0) return familiaNoValida("EDATSEC_H", "datsec_h", f);
  // Every dimension must name a design variable.
  const int r = ParametrosSeccion(k, m, D);
  if (r == 2) return familiaNoValida("EDATSEC_H", "datsec_h", f);
  if (r != 0) {
    ErrorIrrecuperable("EDATSEC_H");
    return 1;
  }
  return 0;
}

int EPPROP_H(std::string_view familia, const double* D, double* v) {
  const std::string f = rellena(familia, 4);
  double A = 0, It = 0, Iy = 0, Iz = 0;
  if (f == "VHSR" || f == "PHSR") {
    const double H = D[0], B = D[1];
    A = H * B;
    It = torsionRectangulo(H, B);
    Iy = H * B * B * B / 12;
    Iz = H * H * H * B / 12;
    // The two families take the bending axes the other way round. H = 60 and B = 30 give Iy =
    // 135000 and Iz = 540000 for VHSR, and the reverse for PHSR.
    if (f == "PHSR") std::swap(Iy, Iz);
  } else if (f == "VHST") {
    const double H = D[0], HF = D[1], B = D[2], BW = D[3], hw = H - HF;
    A = B * HF + BW * hw;
    // Centroid height from the bottom of the web. H = 50, HF = 10, B = 40 and BW = 10 give hw =
    // 40, A = 800 and yg = (18000 + 8000) / 800 = 32.5.
    const double yg = (B * HF * (H - HF / 2) + BW * hw * hw / 2) / A;
    It = torsionRectangulo(HF, B) + (hw > 0 ? torsionRectangulo(hw, BW) : 0.0);
    Iy = (HF * B * B * B + hw * BW * BW * BW) / 12;
    Iz = B * HF * HF * HF / 12 + B * HF * std::pow(H - HF / 2 - yg, 2) + BW * hw * hw * hw / 12 +
         BW * hw * std::pow(yg - hw / 2, 2);
  } else if (f == "PHSC") {
    const double d = D[0];
    A = kPi11 * d * d / 4;
    // A ring whose wall is d / 6, as in ESPTOR_C: d = 60 leaves an inner diameter of 40. Area and
    // bending use the solid circle.
    It = kPi11 * (std::pow(d, 4) - std::pow(d - d / 3, 4)) / 32;
    Iy = Iz = kPi11 * std::pow(d, 4) / 64;
  } else {
    return familiaNoValida("EPPROP_H", "epprop_h", f);
  }
  const double valores[6] = {A, 0.0, 0.0, It, Iy, Iz};
  std::copy(valores, valores + 6, v);
  return 0;
}

int MPPROP_H(int k) {
  double D[7] = {0};
  if (EDATSEC_H(k, D, 7) != 0) return 1;
  std::vector<std::string> tipp;
  std::vector<int> inpd;
  int n1 = 0, n2 = 0, n3 = 0, w = 0, p = 0;
  std::string tipo;
  if (LECMDA("TIPP", tipp, 4) != 0) {
    ErrorIrrecuperable("EPPROP_H");
    return 1;
  }
  if (TAMANO("INPD", n1, n2, n3, tipo, w) != 0) {
    ErrorIrrecuperable("MPPROP_H");
    return 1;
  }
  inpd.resize(n1);
  // The order of the tests matters: k is compared with the length of INPD before TAMANO puts the
  // row count of PROE into the same n1.
  if (LECMDE("INPD", inpd) != 0 || k > n1 || TAMANO("PROE", n1, n2, n3, tipo, w) != 0 ||
      BUSCA("PROE", p) != 0 || n2 < 6) {
    ErrorIrrecuperable("MPPROP_H");
    return 1;
  }
  // The design property's own property set, not the set of its number.
  const int g = inpd[k - 1];
  if (g < 1 || g > n1) {
    secciones::alErrores({" ** ERROR **", rt::listaLibre({" Propiedad geometrica", static_cast<long long>(g),
                                                           " fuera de PROE. Propiedad de diseño",
                                                           static_cast<long long>(k)})});
    ErrorIrrecuperable("MPPROP_H");
    return 1;
  }
  double v[6];
  if (EPPROP_H(tipp[k - 1], D, v) != 0) return 1;
  // PROE is stored by columns, so consecutive values of a row lie n1 apart: g = 3 and n1 = 10 put
  // the sixth value at p + 52.
  for (int j = 0; j < 6; ++j) dobleMD(p + (g - 1) + n1 * j) = v[j];
  return 0;
}

int MPROE_H() {
  int npd = 0;
  std::vector<std::string> tipv;
  if (LECMDE1("NPD", npd) != 0 || LECMDA("TIPV", tipv, 4) != 0) {
    ErrorIrrecuperable("MPROE_H");
    return 1;
  }
  // Stops at the first failure; the rows already written for earlier properties stay in PROE.
  for (int k = 1; k <= npd && k <= static_cast<int>(tipv.size()); ++k)
    if (rellena(tipv[k - 1], 4) == "VARS" && MPPROP_H(k) != 0) return 1;
  return 0;
}

}  // namespace korvane
