// Equal-leg angles in axial force and bending at both ends with their lateral-torsional buckling
// (the ASCE rules for rigid-jointed lattice bars), and the stress of an erector's weight at the
// middle of a bar.
#include <algorithm>
#include <cmath>
#include <string>

#include "checks/checks.h"
#include "checks/comun.h"
#include "platform/rt/formato.h"
#include "platform/rt/globals.h"
#include "platform/rt/numeros.h"
#include "platform/rt/unidades.h"
#include "info/info.h"
#include "info/resultados.h"
#include "memory/memory.h"

namespace korvane {

using comprobacion::falla;
using comprobacion::registro;

namespace {
constexpr double kMedioPi = kPi11 / 2, kTresMediosPi = 3 * kPi11 / 2;
constexpr double kRaiz12 = 0.7071067811865476, kPi2 = 9.869604401090658;
}  // namespace

// Finds the moment capacity Mn for the direction of the applied moment, splits it over the axes u
// and v at 45 degrees to the legs, and adds both moment ratios to the axial ratio fa. valor is the
// remaining margin.
int FlexionAngulo(double My, double Mz, double E, double Fy, double L, double t, double b,
                  double fa, double P, double PeU, double PeV, double& valor) {
  const double bc = b - t / 2, S = bc * bc * t / 2.121320343559643, K1 = 2.33 * E * t * std::pow(bc, 4);
  const double Lb = 0.5 * L;
  // The zero case avoids the division and places the moment entirely about y.
  const double th = Mz == 0 ? kMedioPi : std::atan(std::fabs(My / Mz));
  // The sign of Mz selects the quadrant and with it the sign of s, which raises or lowers Me
  // through the last term of its formula. Equal positive moments give th = 45 and phi = 135
  // degrees.
  const double phi = th + (Mz > 0 ? kMedioPi : kTresMediosPi);
  const double s = std::sin(phi), c = std::cos(phi), m = 1 + 3 * c * c;
  const double Me = std::fabs(K1 / (Lb * Lb * m) * (std::sqrt(s * s + 0.162 * m * Lb * Lb * t * t / std::pow(bc, 4)) + s));
  const double My1 = std::fabs(Fy * (S / 2) / s), My2 = std::fabs(Fy / (c / S + s / (S / 2)));
  const double Myld = My1 <= My2 ? My1 : My2;
  // Both expressions meet at Me = 0.5 * Myld, where each gives half of Myld; at Me = 2 * Myld the
  // result is 0.875 * Myld.
  double Mn = Me <= 0.5 * Myld ? Me : (1 - Myld / (4 * Me)) * Myld;
  Mn = std::min(Mn, Myld);
  // Giving the capacity the signs of the applied moments makes Cu and Cv point the same way as mu
  // and mv, so the ratios added below are positive.
  const double Cz = std::cos(th) * Mn * (Mz < 0 ? -1 : 1), Cy = std::sin(th) * Mn * (My < 0 ? -1 : 1);
  const double Cu = (Cy - Cz) * kRaiz12, Cv = (Cy + Cz) * kRaiz12;
  const double mu = (My - Mz) * kRaiz12, mv = (My + Mz) * kRaiz12;
  double ratio = fa;
  // A component with no applied moment adds nothing (its capacity may be 0); compression
  // amplifies the moments, and a load at or above the Euler load leaves no capacity.
  const double tol = 1e-12 * (std::fabs(My) + std::fabs(Mz));
  const double ma[2] = {mu, mv}, C[2] = {Cu, Cv}, Pe[2] = {PeU, PeV};
  for (int q = 0; q < 2; ++q) {
    if (std::fabs(ma[q]) <= tol) continue;
    // P = 50 against an Euler load of 200 leaves a = 0.75, which raises that moment's share by a
    // third.
    const double a = P > 0 ? 1 - P / Pe[q] : 1.0;
    if (a <= 0) {
      registro({" **ERROR** Axil de compresion igual o mayor que la carga de Euler:", P, Pe[q]});
      return 1;
    }
    ratio += ma[q] / a / C[q];
  }
  valor = 1 - ratio;
  return 0;
}

int TENSIO_F_ASCE(int NE, int NC, double& REST) {
  double N = 0, v[12] = {}, d[32] = {};
  int n = 0, k[32] = {};
  std::string tipo, t;
  // ok stays false after one failed request, so a group of values can be read first and tested
  // once.
  auto pide = [&](const char* w, bool& ok) {
    if (Inf_elems(NE, w, k, d, t) != 0) ok = false;
    return d[0];
  };
  bool ok = true;
  const double E = pide("E", ok), Fy = pide("SIGT", ok), L = pide("LONG", ok), e = pide("EPER", ok),
               b = pide("BPER", ok);
  if (!ok || AxialBarra(NE, NC, N, tipo) != 0 || inf_esfs(NE, NC, "ESFE", n, v) != 0)
    return falla("TENSIO_F_ASCE");
  double axil = 0;
  const bool comprimida = N < 0;
  if ((comprimida ? TENCR_ASCE(NE, NC, axil) : TENSIO_ASCE(NE, NC, axil)) != 0) return 1;
  // The axial checks return a margin; this turns it back into the used share: a margin of 0.7
  // means fa = 0.3.
  const double fa = 1 - axil;
  double PeU = 0, PeV = 0;
  // In tension both Euler loads stay 0, which is harmless because P is then passed as 0 and they
  // are not used.
  if (comprimida) {
    const double Iy = pide("Iy", ok), Iz = pide("Iz", ok), Lb = 0.5 * L;
    if (!ok) return falla("TENSIO_F_ASCE");
    PeU = kPi2 * E * Iy / (Lb * Lb), PeV = kPi2 * E * Iz / (Lb * Lb);
  }
  REST = 1.0e20;
  for (int extremo = 0; extremo < 2; ++extremo) {
    double valor = 0;
    if (FlexionAngulo(v[4 + 6 * extremo], v[5 + 6 * extremo], E, Fy, L, e, b, fa, comprimida ? -N : 0.0,
                      PeU, PeV, valor) != 0)
      return falla("TENSIO_F_ASCE");
    REST = std::min(REST, valor);
  }
  return 0;
}

// Half the weight acts along the bar, and the transverse part bends it as a central load on a
// simple span, W L / 4. A horizontal bar has only the bending term, one parallel to the load only
// 0.5 * W / A. The clamp keeps rounding from taking acos out of its domain.
double TensionMontador(double W, double cosAlfa, double L, double A, double WY) {
  const double alfa = std::acos(std::clamp(cosAlfa, -1.0, 1.0));
  return std::fabs(0.5 * W * std::cos(alfa) / A) + std::fabs(0.25 * W * L * std::cos(kPi9 / 2 - alfa) / WY);
}

// P returns a stress, not a margin.
int REST_PM(int NE, double& P) {
  double W = 0, dir[3] = {0, 0, -1}, d[32] = {}, dv = 0;
  int k[32] = {}, ndim = 3;
  std::string t;
  bool ok = LECMDD1("PESOM", W) == 0 && LECMDD1("DIRPM", std::span<double>(dir, 3)) == 0;
  auto pide = [&](const char* w) {
    if (Inf_elems(NE, w, k, d, t) != 0) ok = false;
    return d[0];
  };
  const double L = pide("LONG"), A = pide("A"), WY = pide("Wy");
  int nudos[2] = {0, 0};
  // The node numbers are copied out at once because k is reused as the buffer of the coordinate
  // requests.
  if (ok && Inf_elems(NE, "NUDS", k, d, t) == 0) nudos[0] = k[0], nudos[1] = k[1];
  else ok = false;
  double X[2][3] = {};
  if (ok && (inf_pc_a(0, "NDIM", ndim, dv, t) != 0 || InfNudos(nudos[0], "COOR", k, X[0], t) != 0 ||
             InfNudos(nudos[1], "COOR", k, X[1], t) != 0))
    ok = false;
  if (!ok || L <= 0) return falla("REST_PM");
  double c = 0;
  // Projects the unit vector of the bar on the load direction, so DIRPM has to be of unit length
  // for c to be a cosine. In two dimensions the third component is left out.
  for (int j = 0; j < std::clamp(ndim, 1, 3); ++j) c += (X[1][j] - X[0][j]) / L * dir[j];
  P = TensionMontador(W, c, L, A, WY);
  return 0;
}

}  // namespace korvane
