// Efda_CIM2 and RS_CIM2: the evaluation of a stepped-foundation design, its 23 design
// constraints and the four checks of every load case (slenderness d/t, vertical force,
// stability against overturning, soil pressure), with the listing "ANALISIS CIMENTACION CIM2".
//
// A check that does not apply to a load case is 1; with AGRUP SI the cases share entries 24 to
// 27, each holding the smallest value over the cases. The derivative answers are fixed values
// that the evaluation processor does not take from the problems: the drivers take finite
// differences.
#include <algorithm>
#include <cmath>

#include "files/files.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"
#include "problems/bloque.h"
#include "problems/problemas_interno.h"

namespace korvane {

using namespace problemas;

namespace {

// Evaluates a stepped foundation: 23 checks on its shape, then four for each load case, where a
// negative value means a condition not met. Efda_CIM2 passes geometry, costing and RS_CIM2 to the
// common evaluation, and the checks read the resulting sizes from comunCIM and the loads from
// cargasCIM. Weights and soil coefficients are worked out once, before the case loop, because they
// do not depend on the loads. An unknown soil word stops the evaluation with 1 and leaves the
// entries already written in REST.
constexpr double eps = 1e-14;

// Floor for a divisor: zero, negative or undefined values become eps, so a lower bound of 0 gives
// a very large ratio and not a division by zero.
double D(double v) { return v >= eps ? v : eps; }
double dv(double a, double b) { return divide(a, b); }

enum class Plano { XZ, YZ, Ninguno, Mixto };

// Fx or My puts the case in plane xz, Fy or Mx in yz. Loads in both planes, or in neither, leave
// the checks that work in a single plane at 1.
Plano planoDe(const std::array<double, 6>& f) {
  const bool xz = f[0] != 0 || f[4] != 0, yz = f[1] != 0 || f[3] != 0;
  if (xz && !yz) return Plano::XZ;
  if (yz && !xz) return Plano::YZ;
  if (!xz && !yz) return Plano::Ninguno;
  return Plano::Mixto;
}

struct Listado {
  int u = 0;
  bool on = false;
  // The switch stops the writing, not the formatting: the strings are built by the caller before
  // this test.
  void entrada(std::initializer_list<std::string> lineas) const {
    if (!on) return;
    escribe(u, "");
    for (const std::string& l : lineas) escribe(u, "  " + l);
  }
};

std::string restriccion(int n) { return "Restricción " + I(n, 2); }
std::string rEntrada(int n) { return "R - " + I(n, 4); }

// The refusal of a word the evaluation does not know: on the listing unit whatever the print
// mode, then the unrecoverable report; the evaluation stops, the program goes on.
int rechaza(int u, const std::string& linea) {
  escribe(u, "");
  escribe(u, "");
  escribe(u, " ** ERROR ** ");
  escribe(u, linea);
  AVISOT("IFERR", " ** ERROR ** en RS_CIM2:" + linea);
  ErrorIrrecuperable("RS_CIM2");
  return 1;
}

// Fills just the entries of REST whose IRES is above 0 and leaves the others as they were. Returns
// 0 when finished and 1 when there is no room for the constraints or a word is refused.
int RS_CIM2(const int* IRES, double* REST, int nrest, int impresion, int u) {
  const ComunCIM& c = comunCIM;
  const CargasCIM& q = cargasCIM;
  const bool agrupa = mismaPalabra(c.AGRUP, "SI");
  const int ncasos = CasosEnUso();
  if (!CabenRestricciones("RS_CIM2", nrest, 23, 4)) return 1;
  Listado ls;
  ls.u = u;
  ls.on = u > 0 && (impresion == 1 || impresion == 3);
  if (ls.on) CabeceraAnalisis(u, "ANALISIS CIMENTACION CIM2", 26);
  // Constraint numbers start at 1, as in the listing, while the arrays start at 0; pide and pon
  // make the shift.
  auto pide = [&](int i) { return IRES[i - 1] > 0; };
  auto pon = [&](int i, double v) { REST[i - 1] = finito(v); };
  const double T = c.HTOT;
  // One loaded case is enough to make the shape checks 1 to 4 of that plane apply, even if the
  // other cases leave it unloaded.
  bool cargaXZ = false, cargaYZ = false;
  for (int i = 0; i < ncasos; ++i) {
    const auto& f = q.CARGAS[static_cast<std::size_t>(i)];
    cargaXZ = cargaXZ || f[0] != 0 || f[4] != 0;
    cargaYZ = cargaYZ || f[1] != 0 || f[3] != 0;
  }
  // Slenderness of the upper step and depth of the lower one, by the loaded planes.
  for (int i : {1, 2}) {
    if (!pide(i)) continue;
    const bool xz = i == 1;
    const double lado = xz ? c.a2 : c.b2;
    // The condition t2 <= 5 lado is written as a margin that is 0 at the limit: lado = 1 and t2 =
    // 0.8 give 6.25 - 1 = 5.25.
    pon(i, (xz ? cargaXZ : cargaYZ) ? 5 * dv(lado, c.t2) - 1 : 1.0);
    ls.entrada({restriccion(i) + (xz ? ": t2/a2 <= 5" : ": t2/b2 <= 5"),
                std::string(xz ? "   t2/a2 = " : "   t2/b2 = ") + F(dv(c.t2, lado), 10, 3)});
  }
  for (int i : {3, 4}) {
    if (!pide(i)) continue;
    const bool xz = i == 3;
    const double v1 = xz ? c.a1 : c.b1, v2 = xz ? c.a2 : c.b2;
    double tmin = 0;
    // Without a ledge there is no minimum depth to ask for, and the test also keeps a negative
    // base away from the power. For v1 = 3, v2 = 1 and T = 2, tmin is 0.4 * 12^0.333, about 0.915.
    if ((xz ? cargaXZ : cargaYZ) && v1 - v2 > 1e-5) {
      tmin = 0.4 * std::pow((v1 - v2) * T * v1, 0.333);
      pon(i, 0.25 * (c.t1 - tmin));
    } else {
      pon(i, 1.0);
    }
    const std::string n = xz ? "t1mina" : "t1minb";
    ls.entrada({restriccion(i) + ": Condición  t1 >= " + n + " ", "   " + n + "= " + F(tmin, 10, 3),
                "   t1-" + n + " = " + F(c.t1 - tmin, 10, 3)});
  }
  // Bounds of the depth and of the sides.
  const struct {
    const char* n;
    double v, lo, hi;
  } cotas[] = {{"t", T, c.TMIN, c.TMAX},     {"a1", c.a1, c.A1MIN, c.A1MAX}, {"b1", c.b1, c.B1MIN, c.B1MAX},
               {"a2", c.a2, c.A2MIN, c.A2MAX}, {"b2", c.b2, c.B2MIN, c.B2MAX}};
  for (int k = 0; k < 5; ++k) {
    const auto& m = cotas[k];
    // The order of the table sets the constraint numbers: t takes 5 and 6, a1 7 and 8, up to b2
    // with 13 and 14. Moving a row renumbers the checks.
    const int i = 5 + 2 * k;
    const std::string n = m.n;
    const bool t = k == 0;
    if (pide(i)) {
      pon(i, (m.v - m.lo) / D(m.lo));
      ls.entrada({rEntrada(i) + ". Condición  " + n + " >= " + (t ? "Tmin" : n + "mín"),
                  "   " + n + (t ? " -Tmin =" : "-" + n + "mín =") + F(m.v - m.lo, 7, 3)});
    }
    if (pide(i + 1)) {
      pon(i + 1, 1 - dv(m.v, m.hi));
      ls.entrada({rEntrada(i + 1) + ". Condición  " + n + " <= " + (t ? "Tmáx" : n + "máx"),
                  std::string("   ") + (t ? "Tmax - t =" : n + "máx - " + n + " =") + F(m.hi - m.v, 7, 3)});
    }
  }
  // Side ratios.
  const struct {
    const char* n;
    double a, b, rmax, rmin;
  } rel[] = {{"1", c.a1, c.b1, c.R1MAX, c.R1MIN}, {"2", c.a2, c.b2, c.R2MAX, c.R2MIN}};
  for (int k = 0; k < 2; ++k) {
    const auto& r = rel[k];
    const int i = 15 + 2 * k;
    const std::string qn = std::string("a") + r.n + "/b" + r.n;
    if (pide(i)) {
      // The ratio is multiplied out, so the margin is linear in the sides and needs no division.
      // With a = 3, b = 2 and rmax = 2 it is (4 - 3) / 2 = 0.5.
      pon(i, (r.b * r.rmax - r.a) / 2);
      ls.entrada({restriccion(i) + ": Condición  " + qn + " <= " + F(r.rmax, 10, 3), "   " + qn + " = " + F(dv(r.a, r.b), 10, 3)});
    }
    if (pide(i + 1)) {
      pon(i + 1, (r.a - r.b * r.rmin) / 2);
      ls.entrada({restriccion(i + 1) + (k == 0 ? ": Condición a1/b1 >= " : ": Condición  " + qn + " >= ") + F(r.rmin, 10, 3),
                  "   " + qn + " = " + F(dv(r.a, r.b), 10, 3)});
    }
  }
  // The steps must cover the stubs with their side covers.
  const bool total = mismaPalabra(c.TIPANC, "TOTAL");
  // Horizontal drift of a stub down to its foot: from the vertical height with TOTAL, from the
  // sloping length LANCMIN otherwise.
  auto alcanceInf = [&](double ang) {
    return total ? std::tan(ang) * (c.HSOBRE + T - c.RMINBASE) : std::sin(ang) * c.LANCMIN;
  };
  // Drift at the bottom of the upper step. A stub of fixed length may end above that level, so the
  // smaller of the two drifts counts.
  auto alcanceSup = [&](double ang) {
    const double t = std::tan(ang) * (c.HSOBRE + c.t2);
    return total ? t : std::min(std::sin(ang) * c.LANCMIN, t);
  };
  // Each minimum side is the stub spacing at the top plus, on both sides, the drift and the cover.
  // The rows give constraints 19 to 22 in this order.
  const struct {
    const char* n;
    double lado, min;
  } cubre[] = {{"a1min", c.a1, c.LADOA0 + 2 * (alcanceInf(c.ANCXZ) + c.RECINFXZ)},
               {"b1min", c.b1, c.LADOB0 + 2 * (alcanceInf(c.ANCYZ) + c.RECINFYZ)},
               {"a2min", c.a2, c.LADOA0 + 2 * (alcanceSup(c.ANCXZ) + c.RECSUPXZ)},
               {"b2min", c.b2, c.LADOB0 + 2 * (alcanceSup(c.ANCYZ) + c.RECSUPYZ)}};
  for (int k = 0; k < 4; ++k) {
    const int i = 19 + k;
    if (!pide(i)) continue;
    pon(i, dv(cubre[k].lado - cubre[k].min, cubre[k].min));
    ls.entrada({restriccion(i) + ": Condición " + cubre[k].n + " por recubrimiento",
                std::string("   ") + cubre[k].n + " = " + F(cubre[k].min, 10, 3) + " m."});
  }
  if (pide(23)) {
    // Depth at which a stub of length LANCMIN still ends RMINBASE above the base. With cosine 1,
    // LANCMIN = 2, HSOBRE = 0.3 and RMINBASE = 0.2 it is 1.9; the larger of both planes governs.
    const double ta = std::cos(c.ANCXZ) * c.LANCMIN - c.HSOBRE + c.RMINBASE;
    const double tb = std::cos(c.ANCYZ) * c.LANCMIN - c.HSOBRE + c.RMINBASE;
    const double tmin = std::max(ta, tb);
    pon(23, (T - tmin) / D(tmin));
    ls.entrada({restriccion(23) + ": Condición tmín por anclaje mínimo", "   tmin lado a = " + F(ta, 10, 3) + " m.",
                "   tmin lado b = " + F(tb, 10, 3) + " m."});
  }

  // The compressibility of the soil by its variation with depth.
  const bool lineal = mismaPalabra(c.FORMAC, "LINEAL");
  // Checked whatever entries were requested, since the coefficients below depend on it.
  if (!lineal && !mismaPalabra(c.FORMAC, "CONST."))
    return rechaza(u, " Forma de variación = " + c.FORMAC.substr(0, 6) + " = no válida");
  const double A1 = c.a1 * c.b1, A2 = c.a2 * c.b2;
  const double Ph = c.PESHOR * ((c.HPIRAM / 3 + c.HSOBRE + c.t2) * A2 + c.t1 * A1);
  const double Pt = c.PESTER * c.t2 * (A1 - A2);
  const double tp = std::tan(c.PHITER);
  // Soil outside the vertical prism over the base, within planes that open at PHITER: the frustum
  // less the prism. With a1 = b1 = 2, T = 2 and tangent 0.5, the frustum is 18.667 and the prism
  // 8, which leaves 10.667 times PESTER.
  const double Pta = c.PESTER * (4.0 / 3.0 * T * T * T * tp * tp + T * T * (c.a1 + c.b1) * tp);
  // In the linear form the data are the values at a depth of 2, scaled by T / 2: T = 3 gives 1.5
  // times the datum.
  const double Ct = lineal ? c.CCOMP2 * T / 2 : c.CCOMP2, Cc = lineal ? c.CCOMPC * T / 2 : c.CCOMPC;
  const double dC = Ct - Cc;
  // The tangent divides under the square roots below, so a zero rotation must not reach them.
  const double ta = std::max(std::tan(c.ALFA), eps);

  for (int caso = 1; caso <= ncasos; ++caso) {
    // Without grouping each case has its own four entries: case 3 gives k = 8 and constraints 32
    // to 35. Grouped cases all use 24 to 27.
    const int k = agrupa ? 0 : 4 * (caso - 1);
    const bool directo = !agrupa || caso == 1;
    auto guarda = [&](int i, double v) {
      v = finito(v);
      // The first grouped case must overwrite, because REST may still hold values of an earlier
      // evaluation; later cases replace an entry only with a smaller value.
      if (directo || v < REST[i - 1]) REST[i - 1] = v;
    };
    const auto& f = q.CARGAS[static_cast<std::size_t>(caso - 1)];
    const double Fx = f[0], Fy = f[1], Fz = f[2], Mx = f[3], My = f[4];
    const Plano plano = planoDe(f);
    const bool xz = plano == Plano::XZ, aplica = xz || plano == Plano::YZ;
    const std::string enPlano = xz ? "Cargas en plano xz" : "Cargas en plano yz";
    // A positive Fz pulls upwards, so it is taken from the weight of concrete and soil.
    const double Fv = Ph + Pt + Pta - Fz;
    // Slenderness d/t of the horizontal action.
    if (pide(24 + k)) {
      double v = 1.0;
      if (aplica) {
        const double H = xz ? Fx : Fy, M = xz ? My : Mx;
        const double d = H != 0 ? std::fabs(M / H) : 1000000.0;
        if (H != 0) v = 1 - dv(5 * T, d);
        ls.entrada({restriccion(24 + k) + (xz ? ": " : ". ") + "Condición  d/t >= 5. " + enPlano,
                    "   d/t =" + F(dv(d, T), 10, 3)});
      }
      guarda(24 + k, v);
    }
    if (pide(25 + k)) {
      // Only the sign is kept: 1 for a net downward force, 0 for none, -1 for uplift.
      guarda(25 + k, Fv == 0 ? 0.0 : Fv / std::fabs(Fv));
      ls.entrada({restriccion(25 + k) + ". Fuerza vertical total >= 0",
                  "   Fz =" + F(Fz, 10, 3) + " Kp." + "   Ph =" + F(Ph, 10, 3) + " kp.",
                  "   Pt =" + F(Pt, 10, 3) + " Kp." + "   Pta=" + F(Pta, 10, 3) + " kp." + "   Fv =" + F(Fv, 10, 3) + " Kp."});
    }
    // Stability against overturning, the soil reacting on the buried faces and the base.
    if (pide(26 + k)) {
      double v = 1.0;
      // A net uplift fails the check outright, which also keeps a negative force out of the square
      // root.
      if (aplica && Fv <= 0) {
        v = -1.0;
      } else if (aplica) {
        // Renames the sides so that a1 and a2 lie along the loaded plane and b1 and b2 across it;
        // the formulas then serve both planes.
        const double a1 = xz ? c.a1 : c.b1, a2 = xz ? c.a2 : c.b2, b1 = xz ? c.b1 : c.a1, b2 = xz ? c.b2 : c.a2;
        const double vo = (a1 - a2) / 2;
        // Passes from Ct with no ledge to Cc at a ledge of 2, where value and slope both match the
        // constant branch. With Ct = 10, Cc = 6 and vo = 1 it gives 10 + 1 - 4 = 7.
        const double Ceff = vo >= 2 ? Cc : Ct + dC * vo * vo / 4 - dC * vo;
        const double K1 = Ct * b1, K2 = Ceff * b2, t2 = c.t2;
        // Centre of the lateral reaction, whose stiffness grows with depth, K2 down to t2 and K1
        // below. With K1 = K2 it falls at 2T / 3.
        const double z = dv(2.0 / 3.0 * K1 * T * T * T - 2.0 / 3.0 * t2 * t2 * t2 * (K1 - K2),
                            K1 * T * T - (K1 - K2) * t2 * t2);
        // Distance from the edge to the base reaction. A triangle 3 uu long with peak 3 uu Ct ta
        // over the width b1 carries 4.5 uu^2 ta K1; equating this to Fv gives the factor of about
        // 0.47.
        const double uu = 0.47 * std::sqrt(dv(Fv, ta * K1));
        const double Mb = (a1 / 2 - uu) * Fv;
        const double a = T - 2 * t2 / 3;
        // Second moment of the depth-weighted stiffness about the base, moved to the depth z by
        // the parallel-axis rule. With K1 = K2 = K the whole expression reduces to ta K T^3 / 36,
        // a handy test after a change.
        const double Ms = ta * (dv(a * a * t2 * t2 * (K2 - K1), 2 * T) + dv(t2 * t2 * t2 * t2 * (K2 - K1), 36 * T) +
                                K1 * T * T * T / 12 - dv((K2 * t2 * t2 + K1 * (T * T - t2 * t2)) * (T - z) * (T - z), 2 * T));
        const double Mext = xz ? std::fabs(Fx * z + My) : std::fabs(Mx - Fy * z);
        // The safety factor falls from 1.5 when the sides give nothing to 1 when they match the
        // base: Ms / Mb = 0.5 gives 0.125 + 1.5 - 0.5 = 1.125. Beyond that it stays at 1.
        double fs = 1.0;
        if (Ms <= Mb) {
          const double qq = dv(Ms, Mb);
          fs = 0.5 * qq * qq + 1.5 - qq;
        }
        v = 1 - dv(Mext * fs, Ms + Mb);
        const char* un = xz ? " kp/m3." : " kp/m3";
        auto l = [](const char* et, double x, const char* unidad) {
          return rellena(std::string(et), 29) + "=" + F(x, 12, 3) + unidad;
        };
        ls.entrada({restriccion(26 + k) + ". Estabilidad. " + enPlano, l("Valor del CCOMPT", Ct, un),
                    l("Valor del CCOMCO", Ceff, un), l("Profundidad c.d.g. presiones", z, " m."),
                    l("Distancia (u)", uu, " m."), l("Momento equilibrio base", Mb, " m*kp."),
                    l("Momento equilibrio lateral", Ms, " m*kp."), l("Momento equilibrio total", Ms + Mb, " m*kp."),
                    l("Coeficiente de seguridad", fs, ""), l("Momento exterior", Mext, " m*Kp.")});
      }
      guarda(26 + k, v);
    }
    // Largest soil pressure under the base.
    if (pide(27 + k)) {
      double sadm = 0;
      if (mismaPalabra(c.TIPTER, "COHESI")) {
        sadm = T <= 1.5 ? c.SADM1 : c.SADM1 + (T - 1.5) * c.PESTER;
      } else if (mismaPalabra(c.TIPTER, "NOCOHE")) {
        // Runs in a straight line from SADM05 at a depth of 0.5 to SADM1 at 1, so T = 0.75 gives
        // their mean; deeper, it grows with the soil weight.
        sadm = T <= 0.5 ? c.SADM05
                        : T <= 1 ? c.SADM05 + 2 * (T - 0.5) * (c.SADM1 - c.SADM05) : c.SADM1 + 2.5 * c.PESTER * (T - 1);
      } else {
        return rechaza(u, " Tipo de terreno = " + c.TIPTER.substr(0, 6) + " = no válido");
      }
      double v = 1.0;
      if (aplica && Fv <= 0) {
        v = -1.0;
      } else if (aplica) {
        const double b1 = xz ? c.b1 : c.a1;
        const double uu = 0.47 * std::sqrt(dv(Fv, b1 * Ct * ta));
        // Peak of the same triangular pressure used for the overturning check, so a change to the
        // factor 0.47 must be made in both places.
        const double sigma = 3 * uu * Ct * ta;
        v = 1 - dv(std::fabs(sigma), 4.0 / 3.0 * sadm);
        ls.entrada({restriccion(27 + k) + ". Presión máxima terreno." + (xz ? " " : "") + enPlano,
                    rellena("Distancia (u)", 33) + "=" + F(uu, 10, 3) + " m.",
                    rellena("Presión máxima en la base", 33) + "=" + F(sigma, 10, 3) + " kp/m2.",
                    "Presión admisible a " + F(T, 8, 3) + " m.  =" + F(sadm, 10, 3) + " kp/m2."});
      }
      guarda(27 + k, v);
    }
  }
  return 0;
}

}  // namespace

// Answers only a request above 0 and marks it as answered with -1; null arrays or no request leave
// everything untouched.
void DerivObjCIM2(double* DFOB, int* IDFO) {
  if (!DFOB || !IDFO || IDFO[0] <= 0) return;
  DFOB[0] = comunCIM.FCOSTE;
  IDFO[0] = -1;
}

void DerivRestCIM2(int nrest, double* DRES, int* IDRES) {
  if (!DRES || !IDRES || nrest < 1) return;
  // Touches three places one nrest apart, so both arrays must reach index 2 nrest.
  for (long p : {0L, static_cast<long>(nrest), 2L * nrest})
    if (IDRES[p] > 0) {
      DRES[p] = 1.0;
      IDRES[p] = -1;
    }
}

// The derivative answers are given only after an evaluation that returned 0; otherwise its code
// goes back unchanged.
int Efda_CIM2(const ArgumentosEvaluacion& a) {
  const int r = EvaluaProblema(a, Geom_CIM2, Costes_CIM2, RS_CIM2);
  if (r != 0) return r;
  if (a.pideDF) DerivObjCIM2(a.DFOB, a.IDFO);
  if (a.pideDR) DerivRestCIM2(a.nrest, a.DRES, a.IDRES);
  return 0;
}

}  // namespace korvane
