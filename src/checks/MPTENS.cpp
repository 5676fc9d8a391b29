// Stresses at points of a thin-walled section: the normal stress of the axial force and both
// moments, the shear stress of the shear forces from the first moment of the part cut off at
// the point, the shear stress of torsion about the shear centre, and the equivalent stress.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "checks/checks.h"
#include "checks/comun.h"
#include "files/files.h"
#include "memory/memory.h"
#include "platform/rt/texto.h"
#include "platform/rt/unidades.h"

namespace korvane {

namespace {

using comprobacion::falla;
using comprobacion::registro;

constexpr double kTol = 1e-8;
constexpr int NPT = GeoPer::NPT, NPL = GeoPer::NPL;

void lista(std::initializer_list<rt::Valor> v) {
  if (IFSAL != 0) rt::escribeLinea(IFSAL, rt::listaLibre(v));
}

// The origin and angle of an axis system relative to the reference axes; false for an
// unknown keyword.
bool ejes(const GeoPer& g, std::string_view clave, double& y0, double& z0, double& ang) {
  const std::string k = rellena(clave, 8);
  const double yG = g.EJES[3], zG = g.EJES[4], be = g.EJES[2], th = g.EJES[5];
  if (k == "SEJREF  ") y0 = z0 = ang = 0.0;
  else if (k == "SEJCAL  ") y0 = g.EJES[0], z0 = g.EJES[1], ang = be;
  else if (k == "SEJCDG  ") y0 = yG, z0 = zG, ang = be;
  else if (k == "SEJPRI  ") y0 = yG, z0 = zG, ang = be + th;
  else return false;
  return true;
}

struct Localizado {
  int chapa = -1;    // plate holding the point, -1 when none does
  double t = 0;      // its thickness
  double signo = 1;  // side of the plate's line
  double s = 0;      // place of the point's projection along the plate, 0 at P1 and 1 at P2
  double y = 0, z = 0;  // the point in reference axes
};

// The plate that holds the point (y, z) given in reference axes.
Localizado LOCATE(const GeoPer& g, double y, double z) {
  Localizado r;
  r.y = y, r.z = z;
  for (int k = 0; k < NPL; ++k) {
    const double* p1 = g.COOR[g.INCI[k][0] - 1];
    const double* p2 = g.COOR[g.INCI[k][1] - 1];
    const double ly = p2[0] - p1[0], lz = p2[1] - p1[1], L = std::hypot(ly, lz);
    if (L < kTol) continue;  // a plate of no length holds nothing
    const double dist = std::hypot(y - p1[0], z - p1[1]);
    const double esc1 = ly * (y - p1[0]) + lz * (z - p1[1]);
    const double esc2 = -ly * (y - p2[0]) - lz * (z - p2[1]);
    double d = 0.0;
    if (dist > kTol) {
      const double c = esc1 / std::max(dist * L, esc1);
      d = dist * std::sqrt(std::max(0.0, 1.0 - c * c));
    }
    const double t = g.ESPE[k];
    if (esc1 < 0 || esc2 < 0 || !(d <= t / 2 || std::fabs(t / 2 - d) < kTol)) continue;
    // At a junction the thinner plate holds the point; of equal ones the last.
    if (r.chapa >= 0 && t > r.t) continue;
    r.chapa = k, r.t = t, r.s = esc1 / (L * L);
    r.signo = ((z - p1[1]) * ly - (y - p1[0]) * lz > 0) ? -1.0 : 1.0;
  }
  return r;
}

struct Momento {
  double valor = 0;
  double sentido = 1;  // +1 "AB", -1 "BA"
};

// The first moment of the part cut off, taken from the side whose value is the larger.
bool lado(double a, double b, double escala, Momento& m) {
  if (std::fabs(a + b) > kTol * escala) return false;
  if (a >= b) m = {a, -1.0};
  else m = {b, 1.0};
  return true;
}

}  // namespace

int OPTENS(std::span<std::string> ORDTEN, int& NORM, int& CORT, int& TORS, int& EQUI, int& IMPR) {
  NORM = CORT = TORS = EQUI = IMPR = 0;
  bool alguna = false, borra = false;
  for (const std::string& o : ORDTEN) {
    const std::string w = rellena(o, 4);
    if (w == "****") continue;
    alguna = true;
    if (w == "NORM") NORM = 1;
    else if (w == "CORT") CORT = 1;
    else if (w == "TORS") TORS = 1;
    else if (w == "EQUI") EQUI = 1;
    else if (w == "TODO") NORM = CORT = TORS = EQUI = 1;
    else if (w == "IMPR") IMPR = 1;
    else if (w == "BORR") borra = true;
    else {
      registro({"**ERROR**"});
      registro({"  Orden *" + w + " * no definida"});
      return falla("OPTENS");
    }
  }
  if (!alguna) {
    registro({" **ERROR** "});
    registro({"   No se ha dado ninguna orden"});
    return falla("OPTENS");
  }
  if (borra)
    for (std::string& o : ORDTEN) o = "****";
  return 0;
}

int TensionPunto(const GeoPer& g, const PropiedadesPerfil& f, const double* ESF,
                 std::string_view SEJESF, double YP, double ZP, std::string_view SEJPUN, double* v,
                 int IMPR) {
  std::fill(v, v + 4, 0.0);
  double y0 = 0, z0 = 0, ang = 0, y = 0, z = 0;
  if (!ejes(g, SEJPUN, y0, z0, ang)) {
    registro({" ** ERROR ** Descripción incorrecta del sist"});
    registro({"             de ejes de ref. del punto de   "});
    registro({"             cálculo (SEJPUN).              "});
    return falla("LOCATE");
  }
  TRACOR(y, z, ang, y0, z0, YP, ZP, "D");
  const Localizado p = LOCATE(g, y, z);
  if (p.chapa < 0) {
    if (IMPR) lista({" ¡ATENCION! No se ha localizado el punto de"}), lista({"            cálculo dentro del perfil"});
    return 0;
  }
  // Everything in the axes of the forces, centroidal or principal.
  const std::string se = rellena(SEJESF, 8);
  if (se != "SEJCDG  " && se != "SEJPRI  ") return falla("UNIEJE");
  ejes(g, se, y0, z0, ang);
  double cy[NPT], cz[NPT], py = 0, pz = 0;
  for (int n = 0; n < NPT; ++n) {
    double a = g.COOR[n][0], b = g.COOR[n][1];
    TRACOR(a, b, ang, y0, z0, cy[n], cz[n], "I");
  }
  TRACOR(y, z, ang, y0, z0, py, pz, "I");
  // The cut plate splits the profile: side A from its first end, side B from its second.
  const int k = p.chapa, a1 = g.INCI[k][0] - 1, a2 = g.INCI[k][1] - 1;
  int lado_p[NPT];
  std::fill(lado_p, lado_p + NPT, 0);
  lado_p[a1] = 1, lado_p[a2] = 2;
  int lado_c[NPL] = {};
  for (int pasada = 0; pasada < NPL; ++pasada)
    for (int q = 0; q < NPL; ++q) {
      if (q == k || lado_c[q]) continue;
      const int a = g.INCI[q][0] - 1, b = g.INCI[q][1] - 1;
      const int s = lado_p[a] ? lado_p[a] : lado_p[b];
      if (s) lado_c[q] = s, lado_p[a] = lado_p[b] = s;
    }
  double SY[3] = {}, SZ[3] = {}, escala = 0;
  for (int q = 0; q < NPL; ++q) {
    const int a = g.INCI[q][0] - 1, b = g.INCI[q][1] - 1;
    const double dA = g.ESPE[q] * std::hypot(cy[b] - cy[a], cz[b] - cz[a]);
    escala += dA * (std::fabs(cy[a]) + std::fabs(cy[b]) + std::fabs(cz[a]) + std::fabs(cz[b]));
    if (q == k) continue;
    if (!lado_c[q]) return falla("MOMSTA");
    SY[lado_c[q]] += (cy[a] + cy[b]) / 2 * dA;
    SZ[lado_c[q]] += (cz[a] + cz[b]) / 2 * dA;
  }
  const double qy = cy[a1] + p.s * (cy[a2] - cy[a1]), qz = cz[a1] + p.s * (cz[a2] - cz[a1]);
  const double dA1 = p.t * std::hypot(qy - cy[a1], qz - cz[a1]);
  const double dA2 = p.t * std::hypot(cy[a2] - qy, cz[a2] - qz);
  SY[1] += (cy[a1] + qy) / 2 * dA1, SZ[1] += (cz[a1] + qz) / 2 * dA1;
  SY[2] += (cy[a2] + qy) / 2 * dA2, SZ[2] += (cz[a2] + qz) / 2 * dA2;
  Momento mz, my;
  if (!lado(SZ[1], SZ[2], escala, mz)) {
    registro({"**ERROR** en la asignación de SZPUN."});
    registro({"   SZA Ø -SZB   "});
    registro({"   SZA= ", SZ[1]});
    registro({"   SZB= ", SZ[2]});
    return falla("MOMSTA");
  }
  if (!lado(SY[1], SY[2], escala, my)) {
    registro({"** ERROR ** en la asignación de SYPUN."});
    registro({"   SYA Ø -SYB   "});
    registro({"   SYA= ", SY[1]});
    registro({"   SYB= ", SY[2]});
    return falla("MOMSTA");
  }
  const bool pri = se == "SEJPRI  ";
  const double* S = pri ? f.P : f.G;
  const double A = f.G[0], It = f.G[3], Iy = S[4], Iz = S[5], Iyz = S[6], yS = S[15], zS = S[16];
  const double D = Iy * Iz - Iyz * Iyz, t = p.t;
  const double N = ESF[0], Vy = ESF[1], Vz = ESF[2], T = ESF[3], My = ESF[4], Mz = ESF[5];
  v[0] = N / A - (Iy * py - Iyz * pz) * Mz / D + (Iz * pz - Iyz * py) * My / D;
  const double P = (Iy * my.valor - Iyz * mz.valor) * Vy / (D * t);
  const double Q = (Iz * mz.valor - Iyz * my.valor) * Vz / (D * t);
  v[1] = my.sentido * P + mz.sentido * Q;
  v[2] = It != 0 ? p.signo * (T + zS * Vy - yS * Vz) * t / It : 0.0;
  v[3] = std::sqrt(v[0] * v[0] + 3 * std::pow(v[1] + v[2], 2));
  if (IMPR)
    lista({"Chapa", static_cast<long long>(k + 1), "Punto", py, pz, "SY=", my.valor, "SZ=", mz.valor,
           "SIG=", v[0], "TAUV=", v[1], "TAUT=", v[2], "SIGEQ=", v[3]});
  return 0;
}

int EPTENS(GeoPer& g, const PropiedadesPerfil& f, std::span<std::string> ORDTEN, const double* ESF,
           std::string_view SEJESF, double* TEN, int NTEN, std::string_view CONTROL, double YP,
           double ZP, std::string_view SEJPUN) {
  std::fill(TEN, TEN + NTEN, 0.0);
  int flag[4] = {}, IMPR = 0;
  if (OPTENS(ORDTEN, flag[0], flag[1], flag[2], flag[3], IMPR) != 0) return 1;
  g.EJES[3] = f.AUX[0], g.EJES[4] = f.AUX[1], g.EJES[5] = f.AUX[6];
  double v[4];
  if (rellena(CONTROL, 4) == "SECC") {
    double m[4] = {};
    for (int i = 0; i < g.nPTEN; ++i) {
      if (TensionPunto(g, f, ESF, SEJESF, g.PTEN[i][0], g.PTEN[i][1], g.SEJPTE, v, IMPR) != 0) return 1;
      for (int c = 0; c < 4; ++c)
        if (std::fabs(v[c]) > std::fabs(m[c])) m[c] = v[c];
    }
    std::copy(m, m + 4, v);
  } else if (TensionPunto(g, f, ESF, SEJESF, YP, ZP, SEJPUN, v, IMPR) != 0) {
    return 1;
  }
  for (int c = 0; c < 4 && c < NTEN; ++c) TEN[c] = flag[c] ? v[c] : 0.0;
  return 0;
}

int MPTENS(int IPROP, int /*NESF*/, const double* ESF, std::string_view SEJESF, double* TEN, int NTEN,
           std::string_view CONTROL, double YP, double ZP, std::string_view SEJPUN) {
  int existe = 0, p = 0;
  if (EXISTE("ORDTEN", existe) != 0) return falla("MPTENS");
  if (!existe) {
    if (CREA("ORDTEN", "A", 5, 1, 1, p) != 0 ||
        ESCMDA("ORDTEN", std::vector<std::string>(5, "****"), 4) != 0)
      return falla("MPTENS");
  }
  std::vector<std::string> orden;
  PropiedadesPerfil f;
  if (LECMDA("ORDTEN", orden, 4) != 0 || orden.empty() || FilaPerfil(IPROP, f) != 0)
    return falla("MPTENS");
  orden[0] = "TODO";
  if (DATPER(IPROP) != 0) return 1;
  const int r = EPTENS(GEOPER(), f, orden, ESF, SEJESF, TEN, NTEN, CONTROL, YP, ZP, SEJPUN);
  if (BORRA("ORDTEN") != 0 && r == 0) return falla("MPTENS");
  return r;
}

}  // namespace korvane
