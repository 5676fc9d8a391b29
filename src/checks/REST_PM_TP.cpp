// Steel bars by the NBE-MV member rules: tension on the net area, centred compression with the
// buckling coefficient and compression with bending; each evaluation leaves its trace record on
// the evolution file.
#include <algorithm>
#include <cmath>
#include <string>

#include "checks/checks.h"
#include "checks/comun.h"
#include "files/files.h"
#include "platform/rt/formato.h"
#include "platform/rt/globals.h"
#include "platform/rt/tipos_elemento.h"
#include "platform/rt/unidades.h"
#include "info/info.h"
#include "info/resultados.h"
#include "memory/memory.h"
#include "platform/rt/formato.h"
#include "platform/rt/texto.h"

namespace korvane {

using comprobacion::falla;
using comprobacion::registro;

namespace {

using L_ = long long;
// Moments up to this size count as absent. The limit selects the member formula and decides
// whether rest_pm_t asks for a section modulus.
constexpr double kTolM = 1e-8;

// Hides the two layouts of v from the checks: a truss bar answers with its single axial force at
// either end and with zero moments, so the formulas need no special case.
struct Barra {
  int e = 0, j = 0;
  bool articulada = false;
  double v[12] = {};  // end forces FX FY FZ MX MY MZ of both ends (a truss bar: FX1 alone)
  double FX(int k) const { return articulada ? v[0] : v[6 * k]; }
  // The second end starts at v[6], so MY(1) reads v[10] and MZ(1) reads v[11].
  double MY(int k) const { return articulada ? 0.0 : v[4 + 6 * k]; }
  double MZ(int k) const { return articulada ? 0.0 : v[5 + 6 * k]; }
};

// Leaves x untouched on failure and takes only the first real value of the reply.
bool pide(int e, const char* w, double& x) {
  int k[32] = {};
  double d[32] = {};
  std::string t;
  if (Inf_elems(e, w, k, d, t) != 0) return false;
  x = d[0];
  return true;
}

// The axial force N, which decides between tension and compression, comes from AxialBarra,
// separately from the end forces in b.v. The bar class must be known before these are read,
// because it selects the label; a type that is not found is read as a bar with both ends.
bool lee(int IELE, int J, Barra& b, double& N) {
  std::string tipo;
  int n = 0;
  b.e = IELE, b.j = J;
  if (AxialBarra(IELE, J, N, tipo) != 0) return false;
  const TipoElemento* clase = tipoDeElemento(tipo);
  b.articulada = clase != nullptr && clase->articulada();
  return inf_esfs(IELE, J, b.articulada ? "ESF1" : "ESFE", n, b.v) == 0;
}

// A zero IFEVD turns the trace off; the results do not depend on it.
void traza(std::string_view formato, std::initializer_list<rt::Valor> v) {
  if (IFEVD) rt::escribeFormato(IFEVD, formato, v);
}
void trazaLibre(std::initializer_list<rt::Valor> v) {
  if (IFEVD) rt::escribeLinea(IFEVD, rt::listaLibre(v));
}

// Adds the absolute axial and bending stresses at each end and compares the larger sum with SIGT.
// Signs are dropped, so the sum is that of the most stressed corner.
int rest_pm_t(const Barra& b, double& VALOR) {
  double areaa = 0, A = 0, st = 0, Wy = 0, Wz = 0;
  // A design without bolts has no holes.
  int hayNtor = 0, hayEper = 0;
  if (EXISTE("NTOR", hayNtor) != 0 || EXISTE("EPER", hayEper) != 0) return falla("rest_pm_t");
  if ((hayNtor && hayEper && !pide(b.e, "EPER", areaa)) || !pide(b.e, "A", A) || !pide(b.e, "SIGT", st))
    return falla("rest_pm_t");
  const double An = A - 0.0 * areaa;
  if (An <= 0) {
    registro({" Area neta negativa, elemento: ", static_cast<L_>(b.e)});
    registro({" Area neta negativa, area_neta: ", An});
    registro({" Area del agujero, areaa: ", areaa});
    registro({" Area del perfil, a_p: ", A});
    return falla("rest_pm_t");
  }
  double s[2] = {0, 0};
  // For a truss bar s[1] stays 0 and cannot govern the maximum.
  for (int k = 0; k < (b.articulada ? 1 : 2); ++k) {
    const double my = std::fabs(b.MY(k)), mz = std::fabs(b.MZ(k));
    s[k] = std::fabs(b.FX(k)) / An;
    if (my > kTolM) {
      // Zero means not read yet: the modulus is requested only when a moment needs it, and the
      // second end reuses the value.
      if (!Wy && !pide(b.e, "Wy", Wy)) return falla("rest_pm_t");
      s[k] += my / Wy;
    }
    if (mz > kTolM) {
      if (!Wz && !pide(b.e, "Wz", Wz)) return falla("rest_pm_t");
      s[k] += mz / Wz;
    }
  }
  VALOR = 1 - std::max(s[0], s[1]) / st;
  // The values must follow the order of the edit descriptors, so a change in one list needs the
  // same change in the other.
  traza("1X,' T: ke= ',I4,' khc= ',I4,' area_neta= ',E12.5/'    axial1=   ',E12.5,' My1=   ',E12.5,' Mz1=   ',E12.5/'    axial2=   ',E12.5,' My2=   ',E12.5,' Mz2=   ',E12.5/'    tencom1= ',E12.5,' tencom2= ',E12.5,' vres= ',E12.5",
        {static_cast<L_>(b.e), static_cast<L_>(b.j), An, b.FX(0), b.MY(0), b.MZ(0),
         b.articulada ? b.FX(0) : b.FX(1), b.MY(1), b.MZ(1), s[0], s[1], VALOR});
  return 0;
}

// Reached only with negligible moments, so the axial force of the first end stands for the whole
// bar. With N = 1000, A = 10, w = 1.5 and SIGC = 200 the stress is 150 and the margin 0.25.
int rest_pm_cc(const Barra& b, std::string_view T_TP, double& VALOR) {
  double A = 0, sc = 0;
  DatosPandeo p;
  if (!pide(b.e, "A", A) || !pide(b.e, "SIGC", sc)) return falla("rest_pm_cc");
  const bool tens = rellena(T_TP, 4) == "TENS";
  if (DatosPandeoMV(b.e, b.j, p) != 0) return falla("rest_pm_cc");
  const double N = std::fabs(b.FX(0)), w = tens ? 1.0 : p.wmax();
  const double s = w * N / A;
  VALOR = 1 - s / sc;
  traza("' CC: ke= ',I4,' khc= ',I4,' axial= ',E12.5/'     area=  ',E12.5,' rg1  = ',E12.5,' rg2  = ',E12.5/'     beta1= ',E12.5,' beta2= ',E12.5,' omega= ',E12.5/'     tencom= ',E12.5,' vres= ',E12.5",
        {static_cast<L_>(b.e), static_cast<L_>(b.j), N, A, p.radio[0], p.radio[1], p.beta[0], p.beta[1], w, s, VALOR});
  return 0;
}

int rest_pm_ce(const Barra& b, std::string_view T_TP, double& VALOR) {
  double A = 0, Wy = 0, Wz = 0, sc = 0;
  DatosPandeo p;
  if (!pide(b.e, "A", A) || !pide(b.e, "Wy", Wy) || !pide(b.e, "Wz", Wz) || !pide(b.e, "SIGC", sc) ||
      DatosPandeoMV(b.e, b.j, p) != 0)
    return falla("rest_pm_ce");
  // Only PAND brings in the coefficients here, whereas rest_pm_cc applies them for everything
  // except TENS.
  const bool pand = rellena(T_TP, 4) == "PAND";
  const double w1 = pand ? p.omega[0] : 1.0, w2 = pand ? p.omega[1] : 1.0;
  // Decided over both ends together, so a moment that matters at one end is also counted at the
  // other, however small it is there.
  const bool hayMy = std::fabs(b.MY(0)) > kTolM || std::fabs(b.MY(1)) > kTolM;
  const bool hayMz = std::fabs(b.MZ(0)) > kTolM || std::fabs(b.MZ(1)) > kTolM;
  double s = hayMy && hayMz ? -1.0e300 : 0.0;
  for (int k = 0; k < 2; ++k) {
    const double sN = std::fabs(b.FX(k)) / A, sMy = std::fabs(b.MY(k)) / Wy, sMz = std::fabs(b.MZ(k)) / Wz;
    // Negligible moments are passed as exact zeros because the function chooses its formula by
    // comparing with 0.
    s = std::max(s, TensionCompresionFlexionMV(sN, hayMy ? sMy : 0.0, hayMz ? sMz : 0.0, w1, w2));
  }
  VALOR = 1 - s / sc;
  trazaLibre({" CE: area=  ", A, "  Wy=    ", Wy, "   Wz=", Wz});
  trazaLibre({" omega1=", w1, "  omega2=", w2});
  trazaLibre({" axial1=", b.FX(0), "  My1=   ", b.MY(0), "  Mz1=", b.MZ(0)});
  trazaLibre({" axial2=", b.FX(1), "  My2=   ", b.MY(1), "  Mz2=", b.MZ(1)});
  // Signed stresses of the second end, for the trace only; they do not enter VALOR.
  const double ta = b.FX(1) / A, ty = b.MY(1) / Wy, tz = b.MZ(1) / Wz;
  trazaLibre({" tenna= ", ta, "  tennfy=", ty, " tennfz=", tz});
  traza("I4,I4,E14.6,E13.6,3E13.6/F6.3,F6.3,4E13.6/F7.3,F7.3,E13.6,3X,'*** vrest=',E15.8",
        {static_cast<L_>(b.e), static_cast<L_>(b.j), b.FX(0), A, ta, ty, tz, p.beta[0], p.beta[1], p.radio[0],
         p.radio[1], w1, w2, p.lambda[0], p.lambda[1], s, VALOR});
  return 0;
}

}  // namespace

// Expects non-negative stresses. With sN = 100, sMz = 50, w1 = 1.2 and w2 = 1.5 the bending about
// z gives max(150, 45 + 120, 150) = 165. With no moment at all the last return leaves sN times the
// largest of 1, w1 and w2.
double TensionCompresionFlexionMV(double sN, double sMy, double sMz, double w1, double w2) {
  const bool hayMy = sMy != 0, hayMz = sMz != 0;
  if (hayMy && hayMz) return std::max(sN + sMy + sMz, std::max(w1, w2) * sN + sMy + sMz);
  // Bending about z goes with buckling in plane 1, about y with plane 2.
  if (hayMz) return std::max({sN + sMz, 0.9 * sMz + w1 * sN, w2 * sN, 0.0});
  return std::max({sN + sMy, 0.9 * sMy + w2 * sN, w1 * sN, 0.0});
}

// Sends the bar to one of three checks by the sign of N and the largest end moment. A truss bar
// reports zero moments, so in compression it always takes the centred formula.
int REST_PM_TP(int IELE, int J, std::string_view T_TP, double& VALOR) {
  Barra b;
  double N = 0;
  if (!lee(IELE, J, b, N)) return falla("REST_PM_TP");
  if (N >= 0) return rest_pm_t(b, VALOR);
  double mmax = 0;
  for (int k = 0; k < 2; ++k) mmax = std::max({mmax, std::fabs(b.MY(k)), std::fabs(b.MZ(k))});
  return mmax <= kTolM ? rest_pm_cc(b, T_TP, VALOR) : rest_pm_ce(b, T_TP, VALOR);
}

}  // namespace korvane
