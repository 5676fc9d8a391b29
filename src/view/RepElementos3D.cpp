// Local axes of a bar, the roll of its frame, the angle of two vectors, the normal of three
// points, and the orientation angles of a member.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "files/files.h"
#include "info/info.h"
#include "platform/rt/numeros.h"
#include "view/vista_interno.h"

namespace korvane {

namespace {

constexpr double Pi = kPi11;
// Compared mostly with squared quantities, so as a length it stands for 1e-4.
constexpr double Tope = 1.0e-8;

// Three fields of 12 characters make 36 after the label, so the buffer of 64 holds any floats.
std::string tres(const char* rotulo, const float v[3]) {
  char b[64];
  std::snprintf(b, sizeof b, "%12.5g%12.5g%12.5g", v[0], v[1], v[2]);
  return rotulo + std::string(b);
}

std::string linea(int elemento) {
  char b[16];
  std::snprintf(b, sizeof b, "%4d", elemento);
  return "   Linea = " + std::string(b);
}

}  // namespace

// The count outlives each call and is handed out by reference, so other code can read it or set it
// back.
int& ContadorAvisosEjes() {
  static int c = 0;
  return c;
}

// The axes are unit columns of T, x along p1 to p2. T is cleared first: a bar of no length leaves
// it all zero, and a K in line with the bar leaves only the x column filled.
void RepElementos3D(const float p1[3], const float p2[3], const float K[3], float T[9],
                    int elemento) {
  for (int i = 0; i < 9; ++i) T[i] = 0.0f;
  // Widened before subtracting, so that close points far from the origin lose no more digits.
  const double d[3] = {static_cast<double>(p2[0]) - p1[0], static_cast<double>(p2[1]) - p1[1],
                       static_cast<double>(p2[2]) - p1[2]};
  const double L2 = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
  if (L2 <= Tope) {
    const std::vector<std::string> l = {"Error en CosDir",
                                        "   En cálculo de cosenos directores eje x. Longitud cero",
                                        linea(elemento), tres("   coI = ", p1), tres("   coJ = ", p2)};
    AVISOS("SEGUIR", l, 80, static_cast<int>(l.size()));
    return;
  }
  const double L = std::sqrt(L2);
  const double cx = d[0] / L, cy = d[1] / L, cz = d[2] / L;
  // Rows by columns: T[0..2] the x components of the axes x, y, z.
  auto pon = [&](int eje, double x, double y, double z) {
    T[eje] = static_cast<float>(x);
    T[3 + eje] = static_cast<float>(y);
    T[6 + eje] = static_cast<float>(z);
  };
  pon(0, cx, cy, cz);
  // K with all three coordinates near zero means that no auxiliary point is given. The test is on
  // K itself, before p1 is taken from it.
  const bool sinK = std::fabs(K[0]) < Tope && std::fabs(K[1]) < Tope && std::fabs(K[2]) < Tope;
  if (sinK) {
    const double s = std::sqrt(cx * cx + cy * cy);
    if (s * s <= Tope) {
      // A vertical bar: y is the global Y, as in the orientation of members, and z = x × y.
      pon(1, 0, 1, 0);
      pon(2, -cz, 0, 0);
      return;
    }
    // Without K, y stays horizontal and z = x × y has the upward component s. A bar along global X
    // gets y = (0, 1, 0) and z = (0, 0, 1).
    pon(1, -cy / s, cx / s, 0);
    pon(2, -cx * cz / s, -cy * cz / s, s);
    return;
  }
  const double k[3] = {static_cast<double>(K[0]) - p1[0], static_cast<double>(K[1]) - p1[1],
                       static_cast<double>(K[2]) - p1[2]};
  // w = d × k is normal to the plane of the bar and K. For p1 at the origin, p2 = (2, 0, 0) and K
  // = (0, 3, 0), w = (0, 0, 6), so z = (0, 0, 1).
  const double w[3] = {d[1] * k[2] - d[2] * k[1], d[2] * k[0] - d[0] * k[2],
                       d[0] * k[1] - d[1] * k[0]};
  const double w2 = w[0] * w[0] + w[1] * w[1] + w[2] * w[2];
  // Written as a negation so that a NaN also ends here instead of reaching the division.
  if (!(w2 > Tope)) {
    char b[80];
    std::snprintf(b, sizeof b, "   dlony2 = %12.5g <= topeR = %12.5g", w2, Tope);
    const std::vector<std::string> l = {
        "** ERROR ** En cálculo de cosenos directores de RepElementos3D",
        "            Punto auxiliar K alineado con eje x del elemento",
        linea(elemento), tres("   coI   =", p1), tres("   coJ   =", p2), tres("   coK   =", K), b};
    int& n = ContadorAvisosEjes();
    // The first 31 alignment errors go out with SEGUIR, the last of them followed by the notice of
    // too many; later ones use IFAVS and the count stays at 31.
    if (n < 31) {
      AVISOS("SEGUIR", l, 80, static_cast<int>(l.size()));
      if (n == 30) AVISOT("SEGUIR", "*** Número excesivo de errores. Ver archivo de avisos");
      ++n;
    } else {
      AVISOS("IFAVS", l, 80, static_cast<int>(l.size()));
    }
    return;
  }
  const double wl = std::sqrt(w2);
  const double z[3] = {w[0] / wl, w[1] / wl, w[2] / wl};
  pon(2, z[0], z[1], z[2]);
  // y = z × x, which points to the side of the bar where K lies.
  pon(1, z[1] * cz - z[2] * cy, z[2] * cx - z[0] * cz, z[0] * cy - z[1] * cx);
}

// Takes unit vectors, since the product is not divided by their lengths. The result is in degrees,
// from 0 to 180 except for perpendicular vectors, where the sign of a[2] picks 90 or 270.
void AnguloVectores(const float a[3], const float b[3], float& angulo) {
  float p = a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
  // Rounding can carry the product of two unit vectors just past 1, where acos gives NaN.
  p = std::clamp(p, -1.0f, 1.0f);
  if (p == 0.0f) {
    angulo = a[2] > 0.0f ? 90.0f : 270.0f;
    return;
  }
  angulo = static_cast<float>(std::acos(p) * 180.0 / Pi);
}

void AnguloGiro(const float p1[3], const float p2[3], const float K[3], const float v[3],
                int elemento, float& giro) {
  float T[9];
  RepElementos3D(p1, p2, K, T, elemento);
  // The y axis is the second column of T, hence the stride of 3.
  const float y[3] = {T[1], T[4], T[7]};
  const float tope = 1.0e-8f;
  // For a vertical bar v is not used: the roll is measured from global Y and takes the sign of
  // y[0]. A y axis of (-1, 0, 0) gives -90.
  if (std::fabs(T[0]) <= tope && std::fabs(T[3]) <= tope && std::fabs(T[6]) >= 1.0f - tope) {
    giro = static_cast<float>(std::acos(std::clamp(y[1], -1.0f, 1.0f)) * 180.0 / Pi);
    if (y[0] < 0.0f) giro = -giro;
    return;
  }
  AnguloVectores(y, v, giro);
}

// The unit normal follows the right-hand rule from p0p1 to p0p2. When p1 or p2 coincides with p0,
// n is left as it came, so callers must set it beforehand; the face loops carry over the previous
// face's normal this way.
void ProdVec(const float p0[3], const float p1[3], const float p2[3], float n[3], int numero) {
  const float d1[3] = {p1[0] - p0[0], p1[1] - p0[1], p1[2] - p0[2]};
  const float d2[3] = {p2[0] - p0[0], p2[1] - p0[1], p2[2] - p0[2]};
  const bool cero1 = d1[0] == 0 && d1[1] == 0 && d1[2] == 0;
  const bool cero2 = d2[0] == 0 && d2[1] == 0 && d2[2] == 0;
  if (cero1 || cero2) {
    char b[16];
    std::snprintf(b, sizeof b, "%4d", numero);
    const std::vector<std::string> l = {"Error en ProdVec", "Puntos no válidos para producto vectorial",
                                        "Linea/polígono/cara = " + std::string(b), tres("cP0 = ", p0),
                                        tres("cP1 = ", p1), tres("cP2 = ", p2), tres("v1  = ", d1),
                                        tres("v2  = ", d2)};
    AVISOS("SEGUIR", l, 80, static_cast<int>(l.size()));
    return;
  }
  const float c[3] = {d1[1] * d2[2] - d1[2] * d2[1], d1[2] * d2[0] - d1[0] * d2[2],
                      d1[0] * d2[1] - d1[1] * d2[0]};
  const float l = std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
  if (l == 0.0f) {
    // Three points on a line: a horizontal one faces up; any other keeps the normal it had.
    if (p0[2] == p1[2] && p0[2] == p2[2]) {
      n[0] = 0;
      n[1] = 0;
      n[2] = 1;
    }
    return;
  }
  n[0] = c[0] / l;
  n[1] = c[1] / l;
  n[2] = c[2] / l;
}

// Angles are in degrees. A rising bar has negative elevation: dx = 1, dy = 0, dz = 1 gives -45.
void kvM_Orientacion(const float p1[3], const float p2[3], const float K[3], int elemento,
                     float& giro, float& elevacion, float& azimut) {
  constexpr double tol = 1.0e-6;
  const double dx = static_cast<double>(p2[0]) - p1[0], dy = static_cast<double>(p2[1]) - p1[1],
               dz = static_cast<double>(p2[2]) - p1[2];
  const double h = std::sqrt(dx * dx + dy * dy);
  const bool vertical = std::fabs(dx) <= tol && std::fabs(dy) <= tol;
  azimut = vertical ? 0.0f : static_cast<float>(std::atan2(dy, dx) * 180.0 / Pi);
  elevacion = (std::fabs(dz) <= tol && h <= tol) ? 0.0f
                                                 : static_cast<float>(-std::atan2(dz, h) * 180.0 / Pi);
  giro = 0.0f;
  // With both counters at zero the roll stays 0 and the frame is not computed; azimuth and
  // elevation are already set.
  if (Contadores.hayBNAE == 0 && Contadores.hayBNRE == 0) return;
  if (!vertical) {
    const double a = azimut * Pi / 180.0;
    // cos(a + 90°) is -sin(a), so v is the horizontal unit vector square to the bar. It matches
    // the y axis RepElementos3D gives without K, and the roll is then 0.
    const float v[3] = {static_cast<float>(std::cos(a + Pi / 2)), static_cast<float>(std::cos(a)),
                        0.0f};
    AnguloGiro(p1, p2, K, v, elemento, giro);
  } else {
    const float v[3] = {0.0f, 1.0f, 0.0f};
    AnguloGiro(p1, p2, K, v, elemento, giro);
    giro = -giro;
    elevacion = dz >= 0.0 ? -90.0f : 90.0f;
  }
}

}  // namespace korvane
