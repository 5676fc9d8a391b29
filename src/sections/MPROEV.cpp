// Section properties of thin-walled profiles given as points and plates: area, moments in the
// reference, calculation, centroidal and principal axes, moduli, shear centre, warping and
// torsion constants; and their copy into the property sets of the design.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "files/files.h"
#include "memory/memory.h"
#include "platform/rt/formato.h"
#include "platform/rt/numeros.h"
#include "platform/rt/texto.h"
#include "platform/rt/unidades.h"
#include "sections/interno.h"
#include "sections/sections.h"

namespace korvane {

namespace {

constexpr double kMedioPi = kPi11 / 2;
constexpr double kCuartoPi = kPi11 / 4;
// Serves both as an absolute limit, on the run of a plate along y and on the total area, and as a
// relative one, on the product of inertia against the moments. The absolute uses depend on the
// length unit of the data.
constexpr double kTol = 1e-8;
constexpr int NPT = GeoPer::NPT, NPL = GeoPer::NPL;

// Angle of a plate direction in [-pi/2, pi/2].
double anguloChapa(double dy, double dz) {
  // The near-vertical case is split off so that dz is not divided by a vanishing dy. The sense of
  // the plate is lost: (3, 3) and (-3, -3) both give pi/4. That does no harm to the inertias,
  // whose sin², cos² and sin(2a) repeat every half turn.
  double a = std::fabs(dy) < kTol ? (dz > 0 ? kMedioPi : -kMedioPi) : std::atan(dz / dy);
  if (a < -kMedioPi) a += kPi11;
  if (a > kMedioPi) a -= kPi11;
  return a;
}

// A quotient whose divisor is exactly zero counts as 0, so an empty side or a null moment gives a
// zero result instead of an infinity or NaN.
double cociente(double a, double b) { return b != 0.0 ? a / b : 0.0; }

// Unit 0 in IFSAL means no listing: the line is dropped without an error.
void lista(std::initializer_list<rt::Valor> v) {
  if (IFSAL != 0) rt::escribeLinea(IFSAL, rt::listaLibre(v));
}
void lista(const std::string& s) {
  if (IFSAL != 0) rt::escribeLinea(IFSAL, s);
}

// The points in principal axes (u, v).
void principales(const GeoPer& g, double ang, double yG, double zG, double u[NPT], double v[NPT]) {
  for (int n = 0; n < NPT; ++n) {
    // Local copies, because TRACOR takes this pair by reference and fills it when called with "D";
    // with "I", as here, it reads the pair and gives the turned coordinates in u, v.
    double y = g.COOR[n][0], z = g.COOR[n][1];
    TRACOR(y, z, ang, yG, zG, u[n], v[n], "I");
  }
}

// Radii of gyration of the moments in columns 5 and 6.
void radios(double* c) {
  // Works on the zero-based cells 4 and 5. The clamp keeps a moment that round-off left slightly
  // below zero from reaching the square root as a negative number.
  c[13] = std::sqrt(std::max(0.0, cociente(c[4], c[0])));
  c[14] = std::sqrt(std::max(0.0, cociente(c[5], c[0])));
}

// The four moduli over the corners of the plate rectangles.
void MODRES(const GeoPer& g, double ang, double yG, double zG, double I1, double I2, double* P) {
  // The extremes start at 0 because the origin is the centroid, which lies between them. The
  // minima therefore end at or below zero, and the moduli taken from them are negative or zero.
  double umax = 0, vmax = 0, umin = 0, vmin = 0;
  for (int k = 0; k < NPL; ++k) {
    const int a = g.INCI[k][0] - 1, b = g.INCI[k][1] - 1;
    double al = anguloChapa(g.COOR[b][0] - g.COOR[a][0], g.COOR[b][1] - g.COOR[a][1]);
    if (al < 0) al += kPi11;
    for (int e : {a, b}) {
      double y = g.COOR[e][0], z = g.COOR[e][1], yl = 0, zl = 0;
      TRACOR(y, z, al, 0, 0, yl, zl, "I");
      for (double s : {-0.5, 0.5}) {
        // In the plate's own frame zl is the position across the plate, so half the thickness is
        // added to each side before turning back to the reference axes. A plate from (0, 0) to
        // (100, 0) with thickness 10 gives corners at z = -5 and z = 5.
        double ye = 0, ze = 0, zc = zl + s * g.ESPE[k], u = 0, v = 0;
        TRACOR(ye, ze, al, 0, 0, yl, zc, "D");
        TRACOR(ye, ze, ang, yG, zG, u, v, "I");
        umax = std::max(umax, u), umin = std::min(umin, u);
        vmax = std::max(vmax, v), vmin = std::min(vmin, v);
      }
    }
  }
  // I1 goes with the distances in v and I2 with those in u, since each moment is taken about the
  // axis from which its distance is measured.
  P[8] = cociente(I1, vmax);
  P[9] = cociente(I1, vmin);
  P[10] = cociente(I2, umax);
  P[11] = cociente(I2, umin);
}

// Bending part, on which PROPIC relies: it checks the geometry, adds up the plates in the
// reference axes, moves the moments to the calculation, centroidal and principal axes, and fills
// r. Returns 1 after reporting an error, before r is touched, and 0 otherwise.
int PROPIF(GeoPer& g, PropiedadesPerfil& r, int IMPR) {
  double emax = 0, ymax = 0, zmax = 0;
  for (int k = 0; k < NPL; ++k) {
    const int a = g.INCI[k][0], b = g.INCI[k][1];
    // Incidences are point numbers from 1 to NPT. Each of the NPL plates must name two different
    // points, even one of zero thickness, because the loops below index COOR with them
    // unconditionally.
    if (a < 1 || b < 1 || a > NPT || b > NPT || a == b) {
      secciones::alErrores({" ** ERROR ** Incidencias cero o iguales"});
      ErrorIrrecuperable("PROPIF");
      return 1;
    }
    emax = std::max(emax, g.ESPE[k]);
  }
  for (int n = 0; n < NPT; ++n) {
    ymax = std::max(ymax, std::fabs(g.COOR[n][0]));
    zmax = std::max(zmax, std::fabs(g.COOR[n][1]));
  }
  if (emax == 0 || ymax == 0 || zmax == 0) {
    if (emax == 0) secciones::alErrores({" ** ERROR **   Todos los espesores son cero"});
    if (ymax == 0) secciones::alErrores({" ** ERROR **   Todos las coordenadas y cero"});
    if (zmax == 0) secciones::alErrores({" ** ERROR **   Todos las coordenadas z cero"});
    ErrorIrrecuperable("PROPIF");
    return 1;
  }
  double A = 0, Sy = 0, Sz = 0, Iy = 0, Iz = 0, Iyz = 0;
  for (int k = 0; k < NPL; ++k) {
    const double* p1 = g.COOR[g.INCI[k][0] - 1];
    const double* p2 = g.COOR[g.INCI[k][1] - 1];
    const double dy = p2[0] - p1[0], dz = p2[1] - p1[1], L = std::hypot(dy, dz), t = g.ESPE[k];
    const double Ak = t * L, al = anguloChapa(dy, dz);
    const double ym = (p1[0] + p2[0]) / 2, zm = (p1[1] + p2[1]) / 2;
    // Own moments of the rectangle: J1 across the thickness, J2 along the length. They are turned
    // by the plate angle and carried to the reference axes by the parallel axis theorem. For (0,
    // 0) to (100, 0) with t = 10: Ak = 1000, J1 = 8333.3, J2 = 833333.3, so Iy gains 8333.3 and Iz
    // gains 50² * 1000 + 833333.3 = 3333333.3.
    const double J1 = L * t * t * t / 12, J2 = t * L * L * L / 12;
    const double s = std::sin(al), c = std::cos(al);
    A += Ak;
    Sy += zm * Ak;
    Sz += ym * Ak;
    Iy += zm * zm * Ak + s * s * J2 + c * c * J1;
    Iz += ym * ym * Ak + c * c * J2 + s * s * J1;
    Iyz += ym * zm * Ak + 0.5 * std::sin(-2 * al) * (J1 - J2);
  }
  // Must come before the centroid, which divides by A.
  if (A < kTol) {
    secciones::alErrores({"Error  **** Area nula *****"});
    ErrorIrrecuperable("PROPIF");
    return 1;
  }
  const double yG = Sz / A, zG = Sy / A;
  const double y0 = g.EJES[0], z0 = g.EJES[1], be = g.EJES[2];
  // The move to the origin of the calculation axes starts from the reference origin, not from the
  // centroid, so the first moments Sy and Sz enter too. Only then are the moments turned by the
  // angle be.
  const double Iy_ = Iy - 2 * z0 * Sy + z0 * z0 * A, Iz_ = Iz - 2 * y0 * Sz + y0 * y0 * A;
  const double Iyz_ = Iyz - y0 * Sy - z0 * Sz + y0 * z0 * A;
  const double cb = std::cos(be), sb = std::sin(be), s2b = std::sin(2 * be), c2b = std::cos(2 * be);
  const double Iyc = cb * cb * Iy_ + sb * sb * Iz_ - s2b * Iyz_;
  const double Izc = sb * sb * Iy_ + cb * cb * Iz_ + s2b * Iyz_;
  const double Iyzc = 0.5 * s2b * (Iy_ - Iz_) + c2b * Iyz_;
  double yGv = yG, zGv = zG, yGc = 0, zGc = 0;
  TRACOR(yGv, zGv, be, y0, z0, yGc, zGc, "I");
  // Removes the centroid's share, measured in the turned axes; the result is centroidal and still
  // parallel to the calculation axes.
  const double IyG = Iyc - zGc * zGc * A, IzG = Izc - yGc * yGc * A, IyzG = Iyzc - yGc * zGc * A;
  // A vanishing product (round-off of the moments' own size) keeps the principal axes on the
  // centroidal ones: I1 = IyG, I2 = IzG.
  double th = 0.0;
  if (std::fabs(IyzG) > kTol * (std::fabs(IyG) + std::fabs(IzG))) {
    // With equal moments the divisor is zero while the product is not, so the atan of an infinity
    // gives half of ±pi/2, a turn of 45 degrees. The angle is measured from the calculation axes;
    // the angle from the reference axes is be + th.
    th = 0.5 * std::atan(2 * IyzG / (IzG - IyG));
    if (th < -kMedioPi) th += kPi11;
    if (th > kMedioPi) th -= kPi11;
  }
  double I1 = IyG, I2 = IzG;
  if (th != 0.0) {
    const double m = (IyG + IzG) / 2, rr = std::sqrt(IyzG * IyzG + std::pow((IzG - IyG) / 2, 2));
    // I1 belongs to the axis reached by turning y through th, so it is not always the smaller
    // moment. With IyG = 2, IzG = 10, IyzG = 3: m = 6, rr = 5, th = 0.32, and I1 = 1, I2 = 11.
    // With IyG and IzG exchanged, th = -0.32 and I1 = 11, I2 = 1.
    const bool menor = (IyG <= IzG && std::fabs(th) <= kCuartoPi) || (IyG > IzG && std::fabs(th) > kCuartoPi);
    I1 = menor ? m - rr : m + rr;
    I2 = menor ? m + rr : m - rr;
  }
  double* R = r.R;
  double* C = r.C;
  double* G = r.G;
  double* P = r.P;
  // The comma puts both actions in the loop: each set is cleared and gets the area in its first
  // cell. This also wipes earlier shear and torsion results, so PROPIF has to run before PROPIC
  // and PROPIT.
  for (double* v : {R, C, G, P}) std::fill(v, v + 17, 0.0), v[0] = A;
  R[4] = Iy, R[5] = Iz, R[6] = Iyz;
  C[4] = Iyc, C[5] = Izc, C[6] = Iyzc;
  G[4] = IyG, G[5] = IzG, G[6] = IyzG;
  P[4] = I1, P[5] = I2;
  MODRES(g, be + th, yG, zG, I1, I2, P);
  for (double* v : {R, C, G, P}) radios(v);
  double* X = r.AUX;
  // PROPIC takes the centroid and the principal angle from cells 0, 1 and 6, and later adds its
  // own results in cells 7 to 9.
  X[0] = yG, X[1] = zG, X[2] = yGc, X[3] = zGc, X[4] = Sy, X[5] = Sz, X[6] = th;
  if (IMPR) {
    const std::string marco(40, '=');
    lista(marco), lista("=     Características de flexión     ="), lista(marco);
    lista({"AREA DE LA SECCION:", A});
    lista("CARACTERISTICAS RESPECTO A LOS EJES (Yo,Zo) DE REF.:");
    lista({"YGO=", yG, "ZGO=", zG}), lista({"IYO=", Iy, "IZO=", Iz, "IYOZO=", Iyz});
    lista("CARACTERISTICAS RESPECTO A LOS EJES (Yc,Zc) DE CALCULO:");
    lista({"YGC=", yGc, "ZGC=", zGc}), lista({"IYC=", Iyc, "IZC=", Izc, "IYCZC=", Iyzc});
    lista({"IYG=", IyG, "IZG=", IzG, "IYGZG=", IyzG});
    lista({"TETA=", th, "(rad)", th * 180 / kPi11, "(grados)"}), lista({"I1=", I1, "I2=", I2});
    lista("MODULOS RESISTENTES A FLEXION:");
    lista("En el eje principal Y"), lista({"   WYPOS=", P[8]}), lista({"   WYNEG=", P[9]});
    lista("En el eje principal Z"), lista({"   WZPOS=", P[10]}), lista({"   WZNEG=", P[11]});
  }
  return 0;
}

// Sectorial coordinate of every point by the traversal order, pole at the origin of (u, v).
void sectorial(const int orde[NPL][2], const bool orientada[NPL], const double u[NPT],
               const double v[NPT], double w[NPT]) {
  // Point 1, where the traversal starts, keeps the value 0.
  std::fill(w, w + NPT, 0.0);
  for (int j = 0; j < NPL; ++j) {
    // Both ends of such a plate already have their coordinate from other plates; writing it again
    // would overwrite a value that later plates may have started from.
    if (!orientada[j]) continue;
    const int f = orde[j][0], t = orde[j][1];
    // Adds twice the signed area of the triangle between the pole and the plate. From (0, 5) to
    // (10, 5) the gain is 10 * 5 - 0 * 5 = 50. w[f] must be final here, which the traversal order
    // ensures.
    w[t] = w[f] + u[t] * v[f] - u[f] * v[t];
  }
}

// Shear centre and warping part. It needs the centroid, angle and principal moments PROPIF left in
// r, works in principal axes, and integrates the sectorial coordinate twice: first with the pole
// at the centroid to locate the shear centre, then with the pole there to get Iw.
int PROPIC(const GeoPer& g, PropiedadesPerfil& r, int IMPR) {
  const double yG = r.AUX[0], zG = r.AUX[1], th = r.AUX[6];
  const double y0 = g.EJES[0], z0 = g.EJES[1], be = g.EJES[2];
  double u[NPT], v[NPT];
  principales(g, be + th, yG, zG, u, v);
  // Traversal from point 1, each plate oriented from the end reached first.
  bool alcanzado[NPT] = {true}, tomada[NPL] = {}, orientada[NPL] = {};
  int orde[NPL][2] = {}, punt[NPL] = {}, ntomadas = 0;
  // Passes repeat because a plate can be listed before the one that connects it to point 1. A pass
  // that takes no plate means the rest cannot be reached, and ends the loop with an error.
  while (ntomadas < NPL) {
    const int antes = ntomadas;
    for (int n = 0; n < NPT; ++n)
      for (int k = 0; k < NPL; ++k) {
        const int a = g.INCI[k][0] - 1, b = g.INCI[k][1] - 1;
        if (tomada[k] || (a != n && b != n) || (!alcanzado[a] && !alcanzado[b])) continue;
        tomada[k] = true;
        // Has to be read before both ends are marked as reached below. A plate whose two ends were
        // already reached closes a loop and is left out of the propagation, though it still counts
        // in the integrals.
        orientada[ntomadas] = !(alcanzado[a] && alcanzado[b]);
        orde[ntomadas][0] = alcanzado[a] ? a : b;
        orde[ntomadas][1] = alcanzado[a] ? b : a;
        alcanzado[a] = alcanzado[b] = true;
        punt[ntomadas++] = k;
      }
    if (ntomadas == antes) {
      secciones::alErrores({" ** ERROR ** Perfil con chapas no unidas al punto 1"});
      ErrorIrrecuperable("PROPIC");
      return 1;
    }
  }
  double area[NPL];
  for (int j = 0; j < NPL; ++j) {
    const int k = punt[j];
    const double* p1 = g.COOR[g.INCI[k][0] - 1];
    const double* p2 = g.COOR[g.INCI[k][1] - 1];
    // Indexed by traversal step, like orde and orientada, not by plate number; punt translates
    // between the two.
    area[j] = g.ESPE[k] * std::hypot(p2[0] - p1[0], p2[1] - p1[1]);
  }
  double w[NPT];
  sectorial(orde, orientada, u, v, w);
  double Iwu = 0, Iwv = 0;
  for (int j = 0; j < NPL; ++j) {
    const int f = orde[j][0], t = orde[j][1];
    // Exact integral of the product of two quantities that vary linearly along the plate. With
    // area 100, w from 0 to 50 and u from 0 to 10: 100 / 6 * 2 * 50 * 10 = 16666.7.
    Iwu += area[j] / 6 * (2 * w[f] * u[f] + 2 * w[t] * u[t] + w[f] * u[t] + w[t] * u[f]);
    Iwv += area[j] / 6 * (2 * w[f] * v[f] + 2 * w[t] * v[t] + w[f] * v[t] + w[t] * v[f]);
  }
  double uS = -cociente(Iwv, r.P[4]), vS = cociente(Iwu, r.P[5]);
  r.P[15] = uS, r.P[16] = vS;
  double yS = 0, zS = 0;
  // "D" goes back from principal to reference axes, filling yS and zS; the next two calls express
  // that same point in the calculation and centroidal axes.
  TRACOR(yS, zS, be + th, yG, zG, uS, vS, "D");
  r.R[15] = yS, r.R[16] = zS;
  TRACOR(yS, zS, be, y0, z0, r.C[15], r.C[16], "I");
  TRACOR(yS, zS, be, yG, zG, r.G[15], r.G[16], "I");
  // Pole at the shear centre, normalised to a zero mean.
  double uc[NPT], vc[NPT], ws[NPT];
  for (int n = 0; n < NPT; ++n) TRACOR(u[n], v[n], 0.0, uS, vS, uc[n], vc[n], "I");
  sectorial(orde, orientada, uc, vc, ws);
  double media = 0;
  // The coordinate is linear on a plate, so the mean of its ends times the area is its integral.
  // Subtracting the overall mean makes the result independent of the starting value given to point
  // 1.
  for (int j = 0; j < NPL; ++j) media += (ws[orde[j][0]] + ws[orde[j][1]]) / 2 * area[j];
  media = cociente(media, r.P[0]);
  for (double& x : ws) x -= media;
  double Iw = 0;
  for (int j = 0; j < NPL; ++j) {
    const double a = ws[orde[j][0]], b = ws[orde[j][1]];
    // Exact integral of the square of a linear variation: area 10 with ends -3 and 3 gives 10 * (9
    // - 9 + 9) / 3 = 30.
    Iw += area[j] * (a * a + a * b + b * b) / 3;
  }
  r.AUX[7] = Iwu, r.AUX[8] = Iwv, r.AUX[9] = Iw;
  for (double* c : {r.P, r.G, r.R, r.C}) c[1] = c[2] = 0.0;
  if (IMPR) {
    lista("MOMENTOS ESTATICOS SECTORIALES (\"SOMELE\"):");
    for (int j = 0; j < NPL; ++j)
      lista({"Elem", static_cast<long long>(punt[j] + 1), "Ws(nudoi)", ws[orde[j][0]], "Ws(nudof)",
             ws[orde[j][1]]});
    lista({"IWU=", Iwu, "IWV=", Iwv, "IW=", Iw}), lista({"CENTRO DE ESFUERZOS CORTANTES U,V=", uS, vS});
  }
  return 0;
}

// Adds L * t³ / 3 for each plate, as for an open section: length 100 and thickness 10 give
// 33333.3. The constant is the same in the four sets of axes.
void PROPIT(const GeoPer& g, PropiedadesPerfil& r, int IMPR) {
  double It = 0;
  for (int k = 0; k < NPL; ++k) {
    // The order PROT alone gets here without the incidence check of PROPIF, so the clamp keeps the
    // index inside COOR.
    const double* p1 = g.COOR[std::clamp(g.INCI[k][0], 1, NPT) - 1];
    const double* p2 = g.COOR[std::clamp(g.INCI[k][1], 1, NPT) - 1];
    It += std::hypot(p2[0] - p1[0], p2[1] - p1[1]) * std::pow(g.ESPE[k], 3) / 3;
  }
  for (double* c : {r.P, r.G, r.R, r.C}) c[3] = It, c[7] = c[12] = 0.0;
  if (IMPR) lista("INERCIA A TORSION:"), lista({"   IT=", It});
}

// Returns 1 so that callers can report and leave in a single return statement.
int falloAlmacen(const char* rutina) {
  ErrorIrrecuperable(rutina);
  return 1;
}

}  // namespace

// Turns the order words into flags. Words are padded to four characters before comparing, "****"
// is an empty slot, and an unknown word or a list with no orders is an error.
int OPPROP(std::span<std::string> ORDPRO, int& PROF, int& PROC, int& PROT, int& IMPR) {
  PROF = PROC = PROT = IMPR = 0;
  bool alguna = false, borra = false;
  for (const std::string& o : ORDPRO) {
    const std::string w = rellena(o, 4);
    if (w == "****") continue;
    alguna = true;
    // PROC also sets PROF, because the shear centre is computed from the bending results.
    if (w == "PROF") PROF = 1;
    else if (w == "PROC") PROF = PROC = 1;
    else if (w == "PROT") PROT = 1;
    else if (w == "TODO") PROF = PROC = PROT = 1;
    else if (w == "IMPR") IMPR = 1;
    else if (w == "BORR") borra = true;
    else {
      secciones::alErrores({"** ERROR **", "   Orden *" + w + " * no definida"});
      ErrorIrrecuperable("OPPROP");
      return 1;
    }
  }
  if (!alguna) {
    secciones::alErrores({" **ERROR** ", "   No se ha dado ninguna orden"});
    ErrorIrrecuperable("OPPROP");
    return 1;
  }
  // Erasing waits until the list has been read, so the other orders given along with BORR still
  // take effect in this call.
  if (borra)
    for (std::string& o : ORDPRO) o = "****";
  return 0;
}

// Runs the requested parts in the order their data demand: PROPIF clears the sets that the other
// two complete.
int EPPROP(GeoPer& g, std::span<std::string> ORDPRO, PropiedadesPerfil& r) {
  int PROF = 0, PROC = 0, PROT = 0, IMPR = 0;
  if (OPPROP(ORDPRO, PROF, PROC, PROT, IMPR) != 0) return 1;
  if (PROF) {
    if (PROPIF(g, r, IMPR) != 0) return 1;
    // The centroid and the principal angle are also written back into the caller's geometry.
    g.EJES[3] = r.AUX[0], g.EJES[4] = r.AUX[1], g.EJES[5] = r.AUX[6];
  }
  if (PROC && PROPIC(g, r, IMPR) != 0) return 1;
  if (PROT) PROPIT(g, r, IMPR);
  return 0;
}

// Computes one profile and stores its row in PROPEP, PROPEG and PROAUX. The sets R and C are not
// stored.
int MPPROP(int IPROP) {
  if (DATPER(IPROP) != 0) return 1;
  std::vector<std::string> orden;
  int npd = 0;
  if (LECMDA("ORDPRO", orden, 4) != 0 || LECMDE1("NPD", npd) != 0 || IPROP < 1 || IPROP > npd)
    return falloAlmacen("MPPROP");
  // The result rows persist between calls: found when they exist, created otherwise.
  struct Resultado {
    const char* nombre;
    int columnas;
    const double* valores;
  };
  PropiedadesPerfil r;
  const Resultado res[] = {{"PROPEP", 17, r.P}, {"PROPEG", 17, r.G}, {"PROAUX", 10, r.AUX}};
  for (const Resultado& x : res) {
    int existe = 0, p = 0;
    if (EXISTE(x.nombre, existe) != 0 || (!existe && CREA(x.nombre, "D", npd, x.columnas, 1, p) != 0))
      return falloAlmacen("MPPROP");
  }
  if (EPPROP(GEOPER(), orden, r) != 0) return 1;
  // Writes the list back so that a BORR order reaches the stored copy.
  if (ESCMDA("ORDPRO", orden, 4) != 0) return falloAlmacen("MPPROP");
  for (const Resultado& x : res) {
    int n1 = 0, n2 = 0, n3 = 0, w = 0, p = 0;
    std::string tipo;
    // An array that already existed may have other dimensions than those of this run, so row and
    // columns are checked before writing.
    if (TAMANO(x.nombre, n1, n2, n3, tipo, w) != 0 || BUSCA(x.nombre, p) != 0 || IPROP > n1 ||
        n2 < x.columnas)
      return falloAlmacen("MPPROP");
    // Storage goes by columns: with n1 = 20 rows, profile 3 and c = 4, the value lies at p + 2 +
    // 80.
    for (int c = 0; c < x.columnas; ++c) dobleMD(p + (IPROP - 1) + n1 * c) = x.valores[c];
  }
  return 0;
}

// Reads back the rows MPPROP stored. It returns 1 without reporting anything, and r may then be
// partly filled; R and C are left as they were.
int FilaPerfil(int IPROP, PropiedadesPerfil& r) {
  struct Fila {
    const char* nombre;
    int columnas;
    double* valores;
  };
  const Fila filas[] = {{"PROPEP", 17, r.P}, {"PROPEG", 17, r.G}, {"PROAUX", 10, r.AUX}};
  for (const Fila& x : filas) {
    int n1 = 0, n2 = 0, n3 = 0, w = 0, p = 0;
    std::string tipo;
    if (TAMANO(x.nombre, n1, n2, n3, tipo, w) != 0 || BUSCA(x.nombre, p) != 0 || IPROP < 1 ||
        IPROP > n1 || n2 < x.columnas)
      return 1;
    for (int c = 0; c < x.columnas; ++c) x.valores[c] = dobleMD(p + (IPROP - 1) + n1 * c);
  }
  return 0;
}

// Computes each design property of type VL_M and copies its principal values into the PROE row
// that INPD assigns to it. If two properties share a row, the later one prevails.
int EPROEV() {
  int npd = 0;
  std::vector<std::string> tipv;
  if (LECMDE1("NPD", npd) != 0 || LECMDA("TIPV", tipv, 4) != 0) return falloAlmacen("EPROEV");
  std::vector<int> inpd(std::max(npd, 0));
  if (npd > 0 && LECMDE("INPD", inpd) != 0) return falloAlmacen("EPROEV");
  for (int i = 1; i <= npd && i <= static_cast<int>(tipv.size()); ++i) {
    if (rellena(tipv[i - 1], 4) != "VL_M") continue;
    if (MPPROP(i) != 0) return 1;
    int ng = 0, nc = 0, n3 = 0, w = 0, pe = 0, np = 0, pp = 0;
    std::string tipo;
    // Looked up after MPPROP, which may have just created PROPEP. PROE needs ten columns because
    // the moduli go into 9 and 10.
    if (TAMANO("PROE", ng, nc, n3, tipo, w) != 0 || BUSCA("PROE", pe) != 0 || nc < 10 ||
        TAMANO("PROPEP", np, n3, n3, tipo, w) != 0 || BUSCA("PROPEP", pp) != 0)
      return falloAlmacen("EPROEV");
    // The design property's own property set, not the set of its number.
    const int fila = inpd[i - 1];
    if (fila < 1 || fila > ng) {
      secciones::alErrores({" ** ERROR **", rt::listaLibre({" Propiedad geometrica", static_cast<long long>(fila),
                                                             " fuera de PROE. Propiedad de diseño",
                                                             static_cast<long long>(i)})});
      return falloAlmacen("EPROEV");
    }
    // Columns count from 1 here, so P(5) is the value PROPIF left in r.P[4].
    auto P = [&](int c) { return dobleMD(pp + (i - 1) + np * (c - 1)); };
    auto E = [&](int c) -> double& { return dobleMD(pe + (fila - 1) + ng * (c - 1)); };
    // Area and principal moments, with columns 2 and 3, which PROPIC sets to zero. Columns 4, 7
    // and 8 of PROE are not written.
    for (int c : {1, 2, 3, 5, 6}) E(c) = P(c);
    // The governing modulus of each axis is the smaller in magnitude: Wy, Wz.
    E(9) = std::min(std::fabs(P(9)), std::fabs(P(10)));
    E(10) = std::min(std::fabs(P(11)), std::fabs(P(12)));
  }
  return 0;
}

int MPROEV() {
  int existe = 0, p = 0;
  if (EXISTE("ORDPRO", existe) != 0) return falloAlmacen("MPROEV");
  if (!existe) {
    if (CREA("ORDPRO", "A", 5, 1, 1, p) != 0) return falloAlmacen("MPROEV");
    const std::vector<std::string> vacio(5, "****");
    if (ESCMDA("ORDPRO", vacio, 4) != 0) return falloAlmacen("MPROEV");
  }
  std::vector<std::string> orden;
  // The two BUSCA calls only confirm that the arrays exist; the position they return is not used.
  if (LECMDA("ORDPRO", orden, 4) != 0 || orden.empty() || BUSCA("PROE", p) != 0 ||
      BUSCA("TIPV", p) != 0)
    return falloAlmacen("MPROEV");
  orden[0] = "TODO";
  if (ESCMDA("ORDPRO", orden, 4) != 0) return falloAlmacen("MPROEV");
  const int r = EPROEV();
  // The list is deleted even when EPROEV failed; a failure to delete is reported only if there was
  // no earlier error.
  if (BORRA("ORDPRO") != 0 && r == 0) return falloAlmacen("MPROEV");
  return r;
}

}  // namespace korvane
