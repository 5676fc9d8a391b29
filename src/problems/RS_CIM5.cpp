// RS_CIM5: the constraint vector of a CIM5 design: 39 design constraints, then 17 checks per
// load case (stability, chimney, base plate, step), with the listing "ANALISIS CIMENTACION CIM5".
//
// Every denominator is floored at ε, so that no entry is infinite or not a number; a trial
// section that the concrete checks cannot take gives its entry a violated value and one line in
// the errors file, never a stop. The checks are called in the block's own kp and m.
#include <algorithm>
#include <cmath>
#include <functional>

#include "checks/checks.h"
#include "checks/hormigon.h"
#include "files/files.h"
#include "platform/rt/globals.h"
#include "platform/rt/numeros.h"
#include "platform/rt/texto.h"
#include "problems/bloque.h"
#include "problems/problemas_interno.h"

namespace korvane {

using namespace problemas;

namespace {

// Below this size a divisor, a lever or a capacity counts as zero here; it is an absolute limit,
// whatever the unit of the quantity tested.
constexpr double eps = 1e-14;
constexpr double PI = kPi6;

double dv(double a, double b) { return divide(a, b); }
// A value smaller than eps becomes eps with the same sign: 0 gives 1e-14 and -1e-20 gives -1e-14.
// Signbit also tells -0.0 from 0.0, so later quotients keep the direction of the force.
double conSigno(double v) {
  if (std::fabs(v) < eps) return std::signbit(v) ? -eps : eps;
  return v;
}

// The listing of the constraints: one entry per computed constraint.
struct Listado {
  int u = 0;
  // Off by default, so the checks can call the listing unconditionally; entrada and grupo return
  // at once when it is false.
  bool on = false;
  // Writes a blank line, the numbered heading and then the lines, indented by two. An empty list
  // leaves just the heading, which is how the bending checks open an entry before they add their
  // figures with grupo.
  void entrada(int n, std::string_view cabecera, std::initializer_list<std::string> lineas) const {
    if (!on) return;
    escribe(u, "");
    escribe(u, "  R - " + I(n, 4) + std::string(cabecera));
    for (const std::string& l : lineas) escribe(u, "  " + l);
  }
  void grupo(std::initializer_list<std::string> lineas) const {
    if (!on) return;
    escribe(u, "");
    for (const std::string& l : lineas) escribe(u, "  " + l);
  }
};

std::string A15(std::string_view t) { return rellena(t, 15); }

// What the load-case checks share of one design.
struct Diseno {
  // V1, V2 and V3 are the volumes of plate, step and buried chimney, P1 to P3 their weights with
  // the water level taken into account. Pcs is the part standing above the ground, heq its
  // equivalent height, and Pc the sum of the four weights.
  double V1 = 0, V2 = 0, A3 = 0, V3 = 0, heq = 0, P1 = 0, P2 = 0, P3 = 0, Pcs = 0, Pc = 0;
  // Pchim joins the chimney's buried and exposed weight, because the overturning and pull-out
  // formulas treat it as one body. Fe is the total resistance to pull-out. Rx and Ry are indexed
  // plate, step, chimney, in the same order as Px and Py of a case.
  double Pchim = 0, Vchim = 0, Pt = 0, Fciz = 0, Fe = 0, K = 0, Rx[3] = {}, Ry[3] = {}, Capx = 0, Capy = 0;
  double fcd = 0, fyd = 0;
};

// What the checks of one load case share.
struct Caso {
  // Counted from 1, as it is printed in the errors file; the load table is read at k - 1.
  int k = 0;
  // True for Fz > 0. A case with Fz exactly 0 is handled as compression throughout.
  bool arranque = false;
  double Fx = 0, Fy = 0, Fz = 0, Mx = 0, My = 0, Mz = 0;
  // The p values are the loads turned into the axes of the foundation; the f values are the
  // moments after moving them by the offsets X0, Y0 and Z0.
  double Fxp = 0, Fyp = 0, Mxp = 0, Myp = 0, Mxf = 0, Myf = 0, Mzf = 0;
  // Pull-out fills q and leaves Mxb, Myb and St at zero; compression does the reverse. A check
  // must therefore look at arranque before it reads any of them.
  double Px[3] = {}, Py[3] = {}, q = 0, L = 0, Mxb = 0, Myb = 0, St[4] = {};
  // Mean pressures of two opposite edges, sorted so that the first is the smaller: sx for the
  // edges across x, sy for those across y. Which side is the more loaded is lost on purpose of the
  // sort, since the cantilever checks take the worse one.
  double sx1 = 0, sx2 = 0, sy1 = 0, sy2 = 0;
  std::string clase() const { return A15(arranque ? "Arrancamiento" : "Compresión"); }
};

// Computes what does not depend on the load case, so that it runs once per design. The order
// matters: the volumes feed the weights, the weights and the soil feed Fe, and the passive
// capacities need K.
Diseno porDiseno(const ComunCIM& c) {
  Diseno d;
  d.fcd = dv(c.FCK, c.GAMC);
  d.fyd = dv(c.FYK, c.GAMS);
  d.V1 = c.a1 * c.b1 * c.t1;
  d.V2 = c.a2 * c.b2 * c.t2;
  d.A3 = c.a3 * c.b3;
  d.V3 = d.A3 * c.t3;
  // The pyramid on top holds a third of the prism of the same base and height, so it counts as a
  // third of its height: HPIRAM 0.30 and HSOBRE 0.20 give heq 0.30.
  d.heq = c.HPIRAM / 3 + c.HSOBRE;
  // NFREAT acts as a depth below the ground: at HTOT or deeper the whole foundation is dry. Above
  // that, the branches find the body the water level cuts and weigh its lower part with PESHSUM
  // and its upper part with PESHOR.
  const double g = c.PESHOR, gs = c.PESHSUM, nf = c.NFREAT, H = c.HTOT;
  if (nf >= H) {
    d.P1 = d.V1 * g, d.P2 = d.V2 * g, d.P3 = d.V3 * g;
  } else if (nf >= H - c.t1) {
    // With HTOT 3.0, t1 0.5 and the water at 2.8, the lower 0.2 m of the plate is submerged and
    // the upper 0.3 m is dry; the thickness-weighted sum times V1 / t1 gives the weight.
    d.P1 = dv(((H - nf) * gs + (nf - (H - c.t1)) * g) * d.V1, c.t1);
    d.P2 = d.V2 * g, d.P3 = d.V3 * g;
  } else if (nf >= c.t3) {
    d.P1 = d.V1 * gs;
    // The plate is wholly submerged here and the step is cut. Its two shares add up to t2 when
    // HTOT equals t1 + t2 + t3.
    d.P2 = dv(((H - c.t1 - nf) * gs + (nf - c.t3) * g) * d.V2, c.t2);
    d.P3 = d.V3 * g;
  } else {
    d.P1 = d.V1 * gs, d.P2 = d.V2 * gs;
    d.P3 = dv(((c.t3 - nf) * gs + nf * g) * d.V3, c.t3);
  }
  // The part above the ground never touches the water, so it takes the dry weight in all branches.
  d.Pcs = c.PESHOR * d.A3 * d.heq;
  d.Pc = d.P1 + d.P2 + d.P3 + d.Pcs;
  d.Pchim = d.Pcs + d.P3;
  d.Vchim = d.A3 * d.heq + d.V3;
  // Soil over the foundation: a cone of earth from the base (or from the top of the plate).
  const bool desdeBase = mismaPalabra(c.HCONO, "HTOT");
  // HCONO chooses where the earth cone starts. Starting at the top of the plate shortens the cone
  // by t1, and the plate must then stay out of the volumes subtracted from it.
  const double Hc = desdeBase ? H : H - c.t1;
  const double r = Hc * std::tan(c.ANGCONO * GradosARadianes);
  // Volume of a body with base a1 x b1 whose sides spread outwards, with rounded corners, by r
  // over the height h: the integral of a1 b1 + 2 (a1 + b1) x + PI x² while x grows from 0 to r.
  // With a1 = b1 = 2, r = 1 and h = 2 it is 8 + 8 + 2.09 = 18.09.
  auto cono = [&](double h) { return c.a1 * c.b1 * h + (c.a1 + c.b1) * r * h + PI * r * r * h / 3; };
  const double Vcone = cono(Hc);
  // The concrete inside the cone, which must not be weighed as soil.
  const double Vin = desdeBase ? d.V1 + d.V2 + d.V3 : d.V2 + d.V3;
  double Vsub = 0;
  // With the water level inside the plate or deeper, Vsub stays 0 and all the soil over the
  // foundation is weighed with PESTER.
  if (nf < H - c.t1) {
    const double S = cono(Hc - nf);
    // Takes away the submerged part of the concrete: a slice of the step when the water is in the
    // step, otherwise the whole step and a slice of the chimney. The plate, wholly under water
    // here, goes too if the cone includes it.
    if (nf >= c.t3) Vsub = S - dv(d.V2 * (H - c.t1 - nf), c.t2);
    else Vsub = S - d.V2 - dv(d.V3 * (c.t3 - nf), c.t3);
    if (desdeBase) Vsub -= d.V1;
  }
  // The first bracket is the soil above the water level, as both the concrete and the submerged
  // soil are taken off the cone.
  d.Pt = c.PESTER * (Vcone - Vin - Vsub) + c.PESTSUM * Vsub;
  // Cohesion acting on the four side faces of a block of the plate's plan and the full depth;
  // soils other than ARCILLAS get none.
  d.Fciz = mismaPalabra(c.TIPTER, "ARCILLAS") ? 2 * c.COHTER * (c.a1 + c.b1) * H : 0;
  d.Fe = d.Pc + d.Pt + d.Fciz;
  // The square of this tangent is the Rankine passive coefficient. For PHITER 30 the tangent of 60
  // degrees is 1.732, its square 3, and K becomes 1.5 times PESTER.
  const double t = std::tan((45 + c.PHITER / 2) * GradosARadianes);
  d.K = 0.5 * c.PESTER * t * t;
  const double tt[3] = {c.t1, c.t2, c.t3}, bx[3] = {c.b1, c.b2, c.b3}, ay[3] = {c.a1, c.a2, c.a3};
  for (int i = 0; i < 3; ++i) {
    // The resultant of a triangular passive pressure over the body's own thickness, which is why
    // the moments below place it at a third of that thickness. The x direction pushes on the b
    // sides and the y direction on the a sides.
    d.Rx[i] = bx[i] * tt[i] * tt[i] * d.K;
    d.Ry[i] = ay[i] * tt[i] * tt[i] * d.K;
  }
  d.Capx = c.FEMPAS * (d.Rx[0] + d.Rx[1] + d.Rx[2]);
  d.Capy = c.FEMPAS * (d.Ry[0] + d.Ry[1] + d.Ry[2]);
  return d;
}

// Shares the soil reaction to F among the three bodies in proportion to R, against the direction
// of F. With R 1, 2, 1 and cap 4, F = 2 gives -0.5, -1, -0.5, while F = 10 exceeds cap and gives
// the full -1, -2, -1. With no capacity the reactions are zero, which also avoids the division.
void pasivas(double F, const double R[3], double cap, double P[3]) {
  for (int i = 0; i < 3; ++i) {
    if (cap <= eps) P[i] = 0;
    else if (cap > std::fabs(F)) P[i] = -F * R[i] / cap;
    else P[i] = (F > 0 ? -1.0 : F < 0 ? 1.0 : 0.0) * R[i];
  }
}

// Builds the state of one case from the design data, so porDiseno must have run before. Pull-out
// leaves halfway with q; compression goes on to the moments at the base and the corner pressures.
Caso porCaso(const ComunCIM& c, const Diseno& d, int k) {
  Caso s;
  s.k = k;
  const auto& f = cargasCIM.CARGAS[static_cast<std::size_t>(k - 1)];
  s.Fx = f[0], s.Fy = f[1], s.Fz = f[2], s.Mx = f[3], s.My = f[4], s.Mz = f[5];
  s.arranque = s.Fz > 0;
  // ANGLIN goes straight into cos and sin, so it is in radians, unlike ANGCONO and PHITER, which
  // are converted from degrees.
  const double ct = std::cos(c.ANGLIN), st = std::sin(c.ANGLIN);
  s.Fxp = s.Fx * ct + s.Fy * st;
  s.Fyp = s.Fy * ct - s.Fx * st;
  s.Mxp = s.Mx * ct + s.My * st;
  s.Myp = s.My * ct - s.Mx * st;
  // These three lines add the cross product of the offset (X0, Y0, Z0) and the turned force to the
  // moments. The signs must change together if an axis is ever redefined. Mzf is used just for the
  // listing.
  s.Mxf = s.Mxp - s.Fyp * c.Z0 + s.Fz * c.Y0;
  s.Myf = s.Myp + s.Fxp * c.Z0 - s.Fz * c.X0;
  s.Mzf = s.Mz - s.Fxp * c.Y0 + s.Fyp * c.X0;
  pasivas(s.Fxp, d.Rx, d.Capx, s.Px);
  pasivas(s.Fyp, d.Ry, d.Capy, s.Py);
  // The height from the top of the pyramid to the underside of the plate: the lever arm of the
  // horizontal load about the base.
  s.L = c.HPIRAM + c.HSOBRE + c.HTOT;
  if (s.arranque) {
    // The net uplift, after the chimney's own weight, is spread over the plate area outside the
    // chimney. The floor keeps the division finite when chimney and plate have the same plan.
    double div = c.a1 * c.b1 - c.a3 * c.b3;
    if (div <= eps) div = eps;
    s.q = (s.Fz - d.Pchim) / div;
    return s;
  }
  const double t1 = c.t1, t2 = c.t2, t3 = c.t3;
  // Vertical load and self-weights, each times its height above the base. The tangents of the
  // leg's inclination turn this into the moment caused by their sideways shift. Fz is negative in
  // compression, so the weights, which are positive numbers, are subtracted to act in the same
  // direction.
  const double G = s.Fz * s.L - c.PESHOR * d.V2 * t1 - c.PESHOR * d.Vchim * (t1 + t2 + (t3 + c.HSOBRE) / 2);
  // Moment at the level of the base: the moment at the top, the horizontal force times L, and the
  // passive reactions at a third of the height of each body. Px and Py already carry the sign
  // opposite to the force, so here they reduce its effect.
  s.Mxb = s.Mxf - s.Fyp * s.L - s.Py[0] * t1 / 3 - s.Py[1] * (t1 + t2 / 3) - s.Py[2] * (t1 + t2 + t3 / 3) +
          std::tan(c.ANGYZ) * G;
  s.Myb = s.Myf + s.Fxp * s.L + s.Px[0] * t1 / 3 + s.Px[1] * (t1 + t2 / 3) + s.Px[2] * (t1 + t2 + t3 / 3) -
          std::tan(c.ANGXZ) * G;
  const double A = c.a1 * c.b1;
  // Axial pressure and the two bending pressures, using the section moduli a1 b1² / 6 and a1² b1 /
  // 6. Pressure on the soil is positive.
  const double s0 = dv(-s.Fz, A), sMx = dv(s.Mxb, c.a1 * c.b1 * c.b1 / 6), sMy = dv(s.Myb, c.a1 * c.a1 * c.b1 / 6);
  // The corner order is relied on further down: 0 and 3 share the side with positive Myb, 1 and 2
  // the opposite one; 0 and 1 share one side for Mxb, 2 and 3 the other.
  s.St[0] = s0 - sMx + sMy;
  s.St[1] = s0 - sMx - sMy;
  s.St[2] = s0 + sMx - sMy;
  s.St[3] = s0 + sMx + sMy;
  const bool negativa = *std::min_element(s.St, s.St + 4) < 0;
  // AREAEF uses the effective area for any compression case and NUCLEO for none. With another word
  // it is used when the linear distribution would leave a corner in tension, which soil cannot
  // give.
  const bool efectiva = mismaPalabra(c.METPRE, "AREAEF") || (!mismaPalabra(c.METPRE, "NUCLEO") && negativa);
  if (efectiva) {
    // The effective area is the rectangle centred on the resultant, with uniform pressure. With a1
    // = b1 = 2, ex 0.3 and ey 0 it measures 1.4 x 2 = 2.8, so a load of 2800 gives 1000 at all
    // four corners, against a mean of 700 on the full plate.
    const double ex = std::fabs(dv(s.Myb, s.Fz)), ey = std::fabs(dv(s.Mxb, s.Fz));
    const double ae = c.a1 - 2 * ex, be = c.b1 - 2 * ey;
    if (ae > eps && be > eps) {
      for (double& p : s.St) p = -s.Fz / (ae * be);
    } else {
      // The resultant at or beyond an edge: the corners of that side carry a pressure far above
      // any admissible one, the other two keep their linear values.
      const double enorme = -s.Fz / eps;
      if (ae <= eps) s.St[0] = s.St[3] = enorme;
      else s.St[1] = s.St[2] = enorme;
    }
  }
  // Orders the two edge means so that lo <= hi, which the cantilever formulas expect.
  auto par = [](double a, double b, double& lo, double& hi) {
    if (a <= b) lo = a, hi = b;
    else lo = b, hi = a;
    if (a == b) lo = hi = a;
  };
  par((s.St[0] + s.St[3]) / 2, (s.St[1] + s.St[2]) / 2, s.sx1, s.sx2);
  par((s.St[0] + s.St[1]) / 2, (s.St[2] + s.St[3]) / 2, s.sy1, s.sy2);
  return s;
}

// A concrete section check in kp and m; a trial section it cannot take gives a violated value
// and one line naming the entry and the case.
bool seccion(int entrada, int caso, const std::function<int()>& llamada) {
  // Kept so that a refused trial section does not leave the global process state marked as failed:
  // it is put back below before the line goes to the errors file.
  const int antes = EstadoProceso;
  int r = 0;
  {
    // The inner block limits the kp and m units to the call itself; they end before the message is
    // written and before the next check starts.
    hormigon::SistemaKp kp;
    r = llamada();
  }
  if (r == 0) return true;
  EstadoProceso = antes;
  AVISOT("IFERR", " **ERROR** en RS_CIM5: sección no válida en la restricción " + std::to_string(entrada) +
                      (caso > 0 ? ", carga " + std::to_string(caso) : std::string()));
  return false;
}
// The data of a section that the checks would refuse: no depth left over the cover.
bool seccionImposible(int entrada, int caso, double b, double h, double r) {
  // Written as the accepted condition, so that a NaN in the data also ends as refused. A depth of
  // 0.10 with a cover of 0.12 is refused, as is a zero width or a negative cover.
  if (b > 0 && h - r > 0 && r >= 0) return false;
  AVISOT("IFERR", " **ERROR** en RS_CIM5: sección no válida en la restricción " + std::to_string(entrada) +
                      (caso > 0 ? ", carga " + std::to_string(caso) : std::string()) + " (b " +
                      F(b, 8, 3) + ", h " + F(h, 8, 3) + ", rec " + F(r, 8, 3) + ")");
  return true;
}
// The entries have the form 1 - demand / capacity, where zero or more means satisfied; -1 is what
// a demand of twice the capacity would give.
constexpr double Violada = -1.0;

// ---- Entries 1 to 39 -----------------------------------------------------------------------

void disenoRestricciones(const ComunCIM& c, const Diseno& d, const int* IRES, double* REST,
                         const Listado& ls) {
  // Entries are numbered from 1 and the arrays from 0. An entry that is not requested is neither
  // computed nor written, so REST keeps whatever it held there.
  auto pide = [&](int i) { return IRES[i - 1] > 0; };
  auto pon = [&](int i, double v) { REST[i - 1] = finito(v); };
  // Here H is the height above the ground; in porDiseno the same letter stands for the buried
  // depth HTOT.
  const double H = c.HSOBRE + c.HPIRAM;
  const double cl = std::cos(c.ANGLIN), sl = std::sin(c.ANGLIN);
  // Spacing of the legs.
  for (int i : {1, 2}) {
    if (!pide(i)) continue;
    // Distance between neighbouring legs at the level of the base: the one at the top plus, on
    // both sides, the spread of the inclined leg over the full height and its offset.
    const double sact = (i == 1 ? c.LADOA0 : c.LADOB0) +
                        2 * ((c.HTOT + c.HSOBRE + c.HPIRAM) * std::tan(i == 1 ? c.ANGXZ : c.ANGYZ) * cl +
                             (i == 1 ? c.X0 : c.Y0));
    // Width of the plate, turned by ANGLIN, seen along the axis. A plate of 2 x 2 needs 2.00 m
    // unturned and 2.83 m at 45 degrees; with 4 m needed and 5 m available the entry is 0.2.
    const double smin = i == 1 ? c.a1 * cl + c.b1 * sl : c.a1 * sl + c.b1 * cl;
    pon(i, 1 - dv(smin, sact));
    ls.entrada(i, i == 1 ? ". Condición de no interferencia eje x" : ". Condición de no interferencia eje y",
               {"   Smín =" + F(smin, 7, 3) + " m    Sact =" + F(sact, 7, 3) + " m"});
  }
  // Bounds of the dimensions.
  const struct {
    const char* n;
    double v, lo, hi;
  } dims[] = {{"a1", c.a1, c.A1MIN, c.A1MAX}, {"b1", c.b1, c.B1MIN, c.B1MAX},
              {"a2", c.a2, c.A2MIN, c.A2MAX}, {"b2", c.b2, c.B2MIN, c.B2MAX}};
  // Entries 3 to 10 in pairs, lower bound first: a1 takes 3 and 4, b1 5 and 6, a2 7 and 8, b2 9
  // and 10. For a1 = 2 between 1.5 and 4 the pair is 0.25 and 0.5.
  for (int k = 0; k < 4; ++k) {
    const auto& m = dims[k];
    const int i = 3 + 2 * k;
    const std::string n = m.n;
    if (pide(i)) {
      pon(i, 1 - dv(m.lo, m.v));
      ls.entrada(i, ". Condición  " + n + " >= " + n + "mín", {"   " + n + "-" + n + "mín =" + F(m.v - m.lo, 7, 3)});
    }
    if (pide(i + 1)) {
      pon(i + 1, 1 - dv(m.v, m.hi));
      ls.entrada(i + 1, ". Condición  " + n + " <= " + n + "máx", {"   " + n + "máx - " + n + " =" + F(m.hi - m.v, 7, 3)});
    }
  }
  // Side ratios.
  const struct {
    const char* n;
    double a, b, rmax, rmin;
  } rel[] = {{"1", c.a1, c.b1, c.R1MAX, c.R1MIN}, {"2", c.a2, c.b2, c.R2MAX, c.R2MIN},
             {"3", c.a3, c.b3, c.R3MAX, c.R3MIN}};
  // Entries 11 to 16, upper limit of a/b first. With a = 3, b = 2, RMAX 2 and RMIN 1 the pair is 2
  // x 2/3 - 1 = 0.33 and 1 - 2/3 = 0.33.
  for (int k = 0; k < 3; ++k) {
    const auto& r = rel[k];
    const int i = 11 + 2 * k;
    const std::string q = std::string("a") + r.n + "/b" + r.n;
    const std::string sep = k == 0 ? " " : "";
    if (pide(i)) {
      pon(i, r.rmax * dv(r.b, r.a) - 1);
      ls.entrada(i, ": Condición  " + q + " <=" + sep + F(r.rmax, 7, 3), {"   " + q + " =" + F(dv(r.a, r.b), 7, 3)});
    }
    if (pide(i + 1)) {
      pon(i + 1, 1 - r.rmin * dv(r.b, r.a));
      ls.entrada(i + 1, ": Condición  " + q + " >=" + sep + F(r.rmin, 7, 3), {"   " + q + " =" + F(dv(r.a, r.b), 7, 3)});
    }
  }
  // Sizes needed by the anchorage and its covers.
  const bool total = mismaPalabra(c.TIPANC, "TOTAL");
  // Odd entries size the a side with the angles of plane xz, even ones the b side with those of
  // plane yz: 17 and 18 for the plate, 19 and 20 for the step, 21 and 22 for the chimney.
  for (int i = 17; i <= 22; ++i) {
    if (!pide(i)) continue;
    const bool planoA = (i % 2) == 1;
    const double tanc = std::tan(planoA ? c.ANCXZ : c.ANCYZ), sanc = std::sin(planoA ? c.ANCXZ : c.ANCYZ);
    const double canc = std::cos(planoA ? c.ANCXZ : c.ANCYZ), tang = std::tan(planoA ? c.ANGXZ : c.ANGYZ);
    // For the b side this holds Y0, despite its name.
    const double X0 = planoA ? c.X0 : c.Y0;
    const double B = planoA ? c.BPATXZ : c.BPATYZ;
    const int cuerpo = (i - 17) / 2;  // 0 plate, 1 step, 2 chimney
    const double rec[3][2] = {{c.RMINPA, c.RMINPB}, {c.RMINEA, c.RMINEB}, {c.RMINFA, c.RMINFB}};
    const double rmin = rec[cuerpo][planoA ? 0 : 1];
    // Depth below the ground at which each body ends: plate, step, chimney.
    const double prof[3] = {c.HTOT, c.t2 + c.t3, c.t3};
    double off = 0;
    if (total) {
      // An anchorage through the full depth is followed down to the end of the body; in the plate
      // it stops RMINBASE above the underside.
      const double z = cuerpo == 0 ? c.Z0 + H + c.HTOT - c.RMINBASE : c.Z0 + H + prof[cuerpo];
      // How far the anchorage lies outside the leg's axis at that level, plus the cover it needs
      // there.
      off = tanc * z - tang * (H + prof[cuerpo]) - X0 + rmin;
    } else if (cuerpo == 0) {
      // Here the anchorage ends after the length LANCMIN, so its own end, not the bottom of the
      // plate, fixes the width.
      off = tanc * c.Z0 + sanc * c.LANCMIN - tang * (H + c.HTOT) - X0 + rmin;
    } else {
      const double E1 = cuerpo == 1 ? tanc * c.Z0 + sanc * c.LANCMIN - tanc * (H + prof[1])
                                    : tanc * c.Z0 + sanc * c.LANCMIN - canc * c.LANCMIN * tang;
      // The anchorage as if it went on down to the bottom of this body; the smaller of the two
      // offsets is the one used, so a body deeper than the anchorage is not asked for more width
      // than its end needs.
      const double E2 = tanc * (c.Z0 + H + prof[cuerpo]) - tang * (H + prof[cuerpo]);
      off = (E1 <= E2 ? E1 : E2) - X0 + rmin;
    }
    // The offset is needed on both sides: a base plate of 0.20 m and an offset of 0.15 m ask for
    // 0.50 m, and a side of 0.80 m then gives 0.375.
    const double smin = B + 2 * off;
    const double lados[3][2] = {{c.a1, c.b1}, {c.a2, c.b2}, {c.a3, c.b3}};
    pon(i, 1 - dv(smin, lados[cuerpo][planoA ? 0 : 1]));
    const std::string n = std::string(planoA ? "a" : "b") + std::to_string(cuerpo + 1) + "min";
    ls.entrada(i, ": Condición " + n + " por recubrimiento", {"   " + n + " = " + F(smin, 6, 3) + " m."});
  }
  // Depth.
  if (pide(23)) {
    // Vertical projection of the inclined anchorage length, less the part above the ground, plus
    // the cover under its end.
    const double tmin = std::cos(c.ANCYZ) * std::cos(c.ANCXZ) * c.LANCMIN - c.HSOBRE + c.RMINBASE;
    pon(23, 1 - dv(tmin, c.HTOT));
    ls.entrada(23, ": Condición tmín por anclaje mínimo", {"   tmin lados a y b =" + F(tmin, 6, 3) + " m."});
  }
  if (pide(24)) {
    // Applies to ARENAS: a depth of 3 m gives 0.25, 4 m gives 0 and 5 m gives -0.25. Other soils
    // are reported as satisfied.
    pon(24, mismaPalabra(c.TIPTER, "ARENAS") ? 1 - 0.25 * c.HTOT : 1.0);
    ls.entrada(24, ": Condición validez teoría arrancamiento (t <= 4 m)", {"   t =" + F(c.HTOT, 10, 3) + " m."});
  }
  // Minimum geometric steel ratios.
  const struct {
    // Steel parallel to b crosses the section a1 x t1 and steel parallel to a the section b1 x t1,
    // hence the crossed names. The plate counts top and bottom steel together.
    double wg, wgmin;
    const char* t;
  } cuantias[] = {{dv(c.Ab1s + c.Ab1i, c.a1 * c.t1), c.CGMINP, " mínima placa base (sección plano xz)"},
                  {dv(c.Aa1s + c.Aa1i, c.b1 * c.t1), c.CGMINP, " mínima placa base (sección plano yz)"},
                  {dv(c.Ab2s, c.a2 * c.t2), c.CGMINE, " mínima escalón (sección plano xz)"},
                  {dv(c.Aa2s, c.b2 * c.t2), c.CGMINE, " mínima escalón (sección plano yz)"},
                  {dv(c.AS3, c.a3 * c.b3), c.CGMINF, " mínima fuste"}};
  for (int k = 0; k < 5; ++k) {
    const int i = 25 + k;
    if (!pide(i)) continue;
    const auto& w = cuantias[k];
    // A ratio of 0.0020 against a minimum of 0.0015 gives 0.25. No steel with a minimum set gives
    // -1, and no steel with no minimum gives 1, so a zero ratio never reaches the division.
    pon(i, w.wg > 0 ? 1 - dv(w.wgmin, w.wg) : w.wgmin > 0 ? w.wg / w.wgmin - 1 : 1.0);
    ls.entrada(i, std::string(": Cuantía geométrica") + w.t,
               {"   wg =" + F(w.wg, 10, 6) + "   wg(mín) =" + F(w.wgmin, 10, 6)});
  }
  if (pide(30)) {
    // The chimney steel may not carry more than its concrete section.
    const double Us = c.AS3 * d.fyd, Uc = c.a3 * c.b3 * d.fcd;
    pon(30, 1 - dv(Us, Uc));
    ls.entrada(30, ": Aportación máxima acero en el fuste ", {"   Uc =" + F(Uc, 10, 3) + "   Us =" + F(Us, 10, 3)});
  }
  // Balance of the two steel directions.
  const struct {
    double A, B;
    const char *nA, *nB, *t;
  } pares[] = {{c.Aa1i, c.Ab1i, "Aa1i", "Ab1i", " inferiores placa base"},
               {c.Aa1s, c.Ab1s, "Aa1s", "Ab1s", " superiores placa base"},
               {c.Aa2s, c.Ab2s, "Aa2s", "Ab2s", " superiores escalón"}};
  for (int k = 0; k < 3; ++k) {
    const int i = 31 + k;
    if (!pide(i)) continue;
    const auto& p = pares[k];
    // The smaller area is floored, so a direction without steel gives a very negative entry
    // instead of a division by zero.
    const double m = std::min(p.A, p.B) >= eps ? std::min(p.A, p.B) : eps;
    // The stronger direction may have up to five times the steel of the weaker one: 10 against 4
    // gives 0.5, 10 against 2 gives 0.
    pon(i, 1 - 0.2 * std::max(p.A, p.B) / m);
    auto q = [](double a, double b) { return a / (b >= eps ? b : eps); };
    ls.entrada(i, std::string(": Relación armaduras longitudinales") + p.t,
               {std::string("   ") + p.nA + "/" + p.nB + " =" + F(q(p.A, p.B), 10, 6) + "   " + p.nB + "/" + p.nA +
                " =" + F(q(p.B, p.A), 10, 6)});
  }
  // Minimum tension steel.
  bool compresion = false, arranque = false;
  // Finds which kinds of load occur, since bottom steel is in tension under compression and top
  // steel under pull-out. Steel that no case puts in tension is exempt from the minimum below.
  // Zero Fz counts as compression, as in porCaso.
  for (int k = 0; k < cargasCIM.NCASOS && k < MaxCasosCIM; ++k) {
    if (cargasCIM.CARGAS[static_cast<std::size_t>(k)][2] > 0) arranque = true;
    else compresion = true;
  }
  const struct {
    double A, Uc;
    bool cond;
    const char* t;
  } traccion[] = {{c.Aa1i, c.b1 * d.fcd * c.t1, compresion, " inferior placa base paralela lado a"},
                  {c.Ab1i, c.a1 * d.fcd * c.t1, compresion, " inferior placa base paralela lado b"},
                  {c.Aa1s, c.b1 * d.fcd * c.t1, arranque, " superior placa base paralela lado a"},
                  {c.Ab1s, c.a1 * d.fcd * c.t1, arranque, " superior placa base paralela lado b"},
                  {c.Aa2s, c.b2 * d.fcd * c.t2, arranque, " superior escalón paralela lado a"},
                  {c.Ab2s, c.a2 * d.fcd * c.t2, arranque, " superior escalón paralela lado b"}};
  for (int k = 0; k < 6; ++k) {
    const int i = 34 + k;
    if (!pide(i)) continue;
    const auto& t = traccion[k];
    const double Us = t.A * d.fyd;
    double alfa = 0;
    // Below 4 % of the concrete capacity alfa runs from 1.5 with no steel to 1 at the limit, so
    // the entry goes from -0.5 up to 0. At the limit or above, alfa is 0 and the entry jumps to 1;
    // it is not continuous there.
    if (t.cond && t.A < dv(0.04 * t.Uc, d.fyd)) alfa = 1.5 - 12.5 * dv(Us, t.Uc);
    pon(i, 1 - alfa);
    ls.entrada(i, std::string(": Cuantía mínima tracción armadura") + t.t,
               {"   Us =" + F(Us, 10, 3) + "   0.04*Uc =" + F(0.04 * t.Uc, 10, 3) + "   alfa =" + F(alfa, 10, 6)});
  }
}

// ---- The checks of one load case -----------------------------------------------------------

struct Comprobador {
  // The four references are borrowed: the design, the case and the listing must outlive this
  // object, which RS_CIM5 builds anew for each case.
  const ComunCIM& c;
  const Diseno& d;
  const Caso& s;
  const Listado& ls;
  // Must be set before each check, because both the listing and the error lines use it.
  int n = 0;  // the entry number being computed
  double gF() const { return c.CSEST; }

  // Offset 0: pull-out or soil compression.
  double arranqueCompresion() const {
    if (s.arranque) {
      // The load times its safety factor against the resistance: Fz 100, Fe 200 and CSARR 1.5 give
      // 0.25.
      const double v = 1 - c.CSARR * dv(s.Fz, d.Fe);
      ls.entrada(n, ": Arrancamiento",
                 {"   Pc =" + F(d.Pc, 10, 3) + " Kp   Pt =" + F(d.Pt, 10, 3) + " Kp" + "   Fciz =" + F(d.Fciz, 10, 3),
                  "   Fa =" + F(s.Fz, 10, 3) + " Kp   Fe =" + F(d.Fe, 10, 3) + " Kp",
                  "   Csa (Fe/Fa) = " + E(dv(d.Fe, std::fabs(s.Fz)), 11, 4)});
      return v;
    }
    // St comes from the load and the base moments alone, so the pressure of the concrete's weight
    // is added here, equally at all corners.
    const double Spcim = dv(d.Pc, c.a1 * c.b1);
    const double Smax = *std::max_element(s.St, s.St + 4) + Spcim;
    const double v = 1 - c.CSCOMP * dv(Smax, c.SADM);
    // Serves the printed quotient; the entry itself is already computed with Smax.
    const double sm = Smax == 0 ? 1.0 : Smax;
    ls.entrada(n, ": Compresión (presiones sin mayorar)",
               {"  Spcim=" + E(Spcim, 12, 5) + " Kp/m2",
                "  St1 =" + E(s.St[0] + Spcim, 12, 5) + "  St2 =" + E(s.St[1] + Spcim, 12, 5) + " Kp/m2",
                "  St3 =" + E(s.St[2] + Spcim, 12, 5) + "  St4 =" + E(s.St[3] + Spcim, 12, 5) + " Kp/m2" +
                    "  " + "  Smáx =" + E(Smax, 12, 5) + "  Kp/m2",
                "  Csc (Sadm/Smáx) =" + E(dv(c.SADM, sm), 11, 4)});
    return v;
  }

  // Offset 1: the compressive resultant within the central core.
  double nucleo() const {
    if (!(s.Fz < 0)) {
      ls.entrada(n, ": Restricción nucleo central. " + A15("No considerada"), {});
      return 1.0;
    }
    // Fz is negative here, so subtracting the weights adds them to the compression. They bring the
    // resultant nearer to the centre.
    const double Fvert = s.Fz - d.Pc - d.Pt;
    const double ex = dv(s.Myb, Fvert), ey = dv(s.Mxb, Fvert);
    const double Ex = std::fabs(ex), Ey = std::fabs(ey), Ea = std::sqrt(ex * ex + ey * ey);
    double Enc = 1, Emx = 0, Emy = 0;
    // A centred load has Ea = 0 and gives an entry of 1 for any positive limit; the 1 merely fills
    // Enc.
    if (Ex == 0 && Ey == 0) {
      Enc = 1;
    } else if (Ex == 0) {
      Emy = c.b1 / 6, Enc = Emy;
    } else if (Ey == 0) {
      Emx = c.a1 / 6, Enc = Emx;
    } else {
      // The point where the direction of the eccentricity meets the edge of the core, a rhombus
      // reaching a1/6 and b1/6 on the axes. For a 2.4 m square and equal eccentricities both
      // coordinates are 0.2, so the limit is 0.283, against 0.4 along an axis.
      Emx = dv(c.b1, 6 * (dv(c.b1, c.a1) + Ey / Ex));
      Emy = dv(c.a1, 6 * (Ex / Ey + dv(c.a1, c.b1)));
      Enc = std::sqrt(Emx * Emx + Emy * Emy);
    }
    // FEXCM widens or narrows the core: the limit on the eccentricity is FEXCM times Enc.
    const double v = 1 - dv(Ea, c.FEXCM * Enc);
    const double Emax = c.FEXCM * Enc, ea = Ea == 0 ? eps : Ea;
    ls.entrada(n, ": Restricción excentricidad carga comp.",
               {"      (Excentricidades sin mayorar cargas)", "  Fvert (Fz+Pt+Pc) =" + F(Fvert, 10, 0) + " Kp.",
                "  Ex    =" + F(Ex, 6, 3) + " m.   Ey    =" + F(Ey, 6, 3) + " m." + "  " + "  Ea   =" + F(ea, 6, 3) + " m.",
                "  Emáxx =" + F(Emx, 6, 3) + " m.   Emáxy =" + F(Emy, 6, 3) + " m." + "  " + "  Enc  =" + F(Enc, 6, 3) + " m.",
                "  Emáx  =" + F(Emax, 6, 3) + " m.   Cse (Emáx/Ea) =" + E(Emax / ea, 11, 4)});
    return v;
  }

  // Offsets 2 and 3: overturning in the planes xz and yz.
  double vuelco(bool xz) const {
    const double gV = s.Fz >= 0 ? c.CSVARR : c.CSVCOMP;
    const double a = xz ? c.a1 : c.b1, ta = std::tan(xz ? c.ANGXZ : c.ANGYZ);
    const double Fh = xz ? s.Fxp : s.Fyp;
    const double* P = xz ? s.Px : s.Py;
    const double h = c.t1 + c.t2 + (c.t3 + c.HSOBRE) / 2;
    // Plate and soil act at the centre of the plate, so they help both edges equally; the inclined
    // leg shifts the step and the chimney towards edge a and away from b, as the next two lines
    // show.
    const double W = (d.P1 + d.Pt) * a / 2;
    double Mesta = W + (a / 2 - c.t1 * ta) * d.P2 + (a / 2 - h * ta) * d.Pchim;
    double Mestb = W + (a / 2 + c.t1 * ta) * d.P2 + (a / 2 + h * ta) * d.Pchim;
    double Mdesa = 0, Mdesb = 0;
    // Horizontal force times the full height, less the passive reactions, which enter with the
    // opposite sign.
    const double Mh = Fh * s.L + P[0] * c.t1 / 3 + P[1] * (c.t1 + c.t2 / 3) + P[2] * (c.t1 + c.t2 + c.t3 / 3);
    if (Fh >= 0) Mestb += Mh, Mdesa += Mh;
    else Mdesb -= Mh, Mesta -= Mh;
    const double e = s.L * ta;
    // Pull-out overturns about both edges and compression holds both down. Fz is negative in the
    // second case, hence the subtraction.
    if (s.Fz >= 0) Mdesa += (a / 2 - e) * s.Fz, Mdesb += (a / 2 + e) * s.Fz;
    else Mesta -= (a / 2 - e) * s.Fz, Mestb -= (a / 2 + e) * s.Fz;
    if (xz) {
      if (s.Myf >= 0) Mestb += s.Myf, Mdesa += s.Myf;
      else Mdesb -= s.Myf, Mesta -= s.Myf;
    } else {
      // The columns are the other way round from plane xz, because a positive Fy produces a
      // negative moment about x.
      if (s.Mxf >= 0) Mesta += s.Mxf, Mdesb += s.Mxf;
      else Mdesa -= s.Mxf, Mestb -= s.Mxf;
    }
    const double ra = dv(Mdesa, Mesta), rb = dv(Mdesb, Mestb);
    const double r = ra >= rb ? ra : rb;
    // Floors for the printed safety factor; without overturning it becomes very large. The entry
    // uses the ratios above.
    const double da = std::max(Mdesa, eps), db = std::max(Mdesb, eps);
    ls.entrada(n, std::string(xz ? ": Restricción Vuelco plano xz. " : ": Restricción Vuelco plano yz. ") + s.clase(),
               {"  Mesta =" + F(Mesta, 10, 0) + " Kp m   Mdesa=" + F(Mdesa, 10, 0) + " Kp m",
                "  Mestb =" + F(Mestb, 10, 0) + " Kp m   Mdesb=" + F(Mdesb, 10, 0) + " Kp m",
                "  Csv =" + F(std::min(Mesta / da, Mestb / db), 10, 3)});
    return 1 - gV * r;
  }

  // Projects the load on the inclined axis of the chimney, compression negative. It never returns
  // zero, so it can stand in a quotient.
  double axil() const {
    const double N = s.Fz * std::cos(c.ANGXZ) * std::cos(c.ANGYZ) + s.Fxp * std::sin(c.ANGXZ) * std::cos(c.ANGYZ) +
                     s.Fyp * std::sin(c.ANGYZ) * std::cos(c.ANGXZ);
    return conSigno(N);
  }

  // Offset 4: chimney under normal forces.
  double fusteNormales() const {
    // The section checked is the foot of the chimney, where it meets the step; just the passive
    // reaction on the chimney itself acts above it.
    const double H3 = c.HSOBRE + c.HPIRAM + c.t3;
    const double Mdx = s.Mxf - s.Fyp * H3 - s.Py[2] * c.t3 / 3 + s.Fz * H3 * std::tan(c.ANGYZ);
    const double Mdy = s.Myf + s.Fxp * H3 + s.Px[2] * c.t3 / 3 - s.Fz * H3 * std::tan(c.ANGXZ);
    if (s.Fz == 0 && Mdx == 0 && Mdy == 0) {
      ls.entrada(n, ": Resistencia fuste (esf. normales). " + A15("No considerada"), {});
      return 1.0;
    }
    const double N = axil();
    // The inclined chimney is checked with its sides reduced by the cosine of the inclination.
    const double b = c.a3 * std::cos(c.ANGXZ), h = c.b3 * std::cos(c.ANGYZ);
    const double Nd = s.arranque ? 1000 * gF() : -gF() * N;
    double Nu = 0, v = Violada;
    // The order of the two tests matters: data without depth over the cover are reported first and
    // the concrete check is not called, so one line is written, not two. In either case v keeps
    // its violated value.
    if (!seccionImposible(n, s.k, b, h, c.RMECF) &&
        seccion(n, s.k, [&] {
          return CMFESR(b, h, c.RMECF, c.FYK, c.GAMS, c.FCK, c.GAMC, c.NREDA3, c.NREDB3, c.AS3, Nd, gF() * Mdx,
                        gF() * Mdy, Nu);
        })) {
      if (!s.arranque) Nu = conSigno(Nu);
      v = 1 - dv(Nd, Nu);
    }
    ls.entrada(n, ": Resistencia fuste (esf. normales). " + s.clase(),
               {"   Nd =" + F(gF() * N, 10, 0) + " Kp   Mdx =" + F(gF() * Mdx, 10, 0) + " Kp m" + "   Mdy =" +
                    F(gF() * Mdy, 10, 0) + " Kp m.",
                "   Nu =" + F(Nu, 10, 0) + " Kp", "   Cs(Nu/Nd) = " + E(dv(Nu, Nd), 11, 4)});
    return v;
  }

  // Offset 5: chimney in shear.
  double fusteCortante() const {
    // The components across the inclined axis: the horizontal force less the share of the vertical
    // one that the inclination makes transverse.
    double Vxd = gF() * (s.Fxp * std::cos(c.ANGXZ) - s.Fz * std::cos(c.ANGYZ) * std::sin(c.ANGXZ));
    double Vyd = gF() * (s.Fyp * std::cos(c.ANGYZ) - s.Fz * std::cos(c.ANGXZ) * std::sin(c.ANGYZ));
    const double Vd = std::sqrt(Vxd * Vxd + Vyd * Vyd);
    if (!(Vd > eps)) {
      ls.entrada(n, ": Resistencia fuste (cortante). " + A15("No considerada"), {});
      return 1.0;
    }
    // After the test on the resultant one component can still be zero; the floor keeps its printed
    // quotient finite.
    Vxd = conSigno(Vxd), Vyd = conSigno(Vyd);
    const double ax = c.a3 * std::cos(c.ANGXZ), by = c.b3 * std::cos(c.ANGYZ);
    double Vcux = 0, Vsux = 0, Vcuy = 0, Vsuy = 0, v = Violada;
    // The section is tested in both directions, with width and depth exchanged. The chain stops at
    // the first refusal and leaves the entry violated.
    if (!seccionImposible(n, s.k, by, ax, c.RMECF) && !seccionImposible(n, s.k, ax, by, c.RMECF) &&
        seccion(n, s.k, [&] { return CCSR(by, ax, c.RMECF, c.FYK, c.GAMS, c.FCK, c.GAMC, c.AT3, Vcux, Vsux); }) &&
        seccion(n, s.k, [&] { return CCSR(ax, by, c.RMECF, c.FYK, c.GAMS, c.FCK, c.GAMC, c.AT3, Vcuy, Vsuy); })) {
      // Each direction is compared with its own resistance, concrete plus transverse steel, and
      // the lower result counts; the resultant Vd is just listed.
      const double Rx = 1 - dv(std::fabs(Vxd), Vcux + Vsux), Ry = 1 - dv(std::fabs(Vyd), Vcuy + Vsuy);
      v = Rx <= Ry ? Rx : Ry;
    }
    ls.entrada(n, ": Resistencia fuste (cortante). " + s.clase(),
               {"   Vxd =" + F(Vxd, 10, 0) + " Kp   Vyd =" + F(Vyd, 10, 0) + " Kp" + "  " + "   Vd  =" + F(Vd, 10, 0) + " Kp",
                "   Vcux=" + F(Vcux, 10, 0) + " Kp   Vsux=" + F(Vsux, 10, 0) + " Kp" + "  " + "   Vux =" +
                    F(Vcux + Vsux, 10, 0) + " Kp",
                "   Csx(Vux/Vxd)=" + F(dv(Vcux + Vsux, std::fabs(Vxd)), 10, 3),
                "   Vcuy=" + F(Vcuy, 10, 0) + " Kp   Vsuy=" + F(Vsuy, 10, 0) + " Kp" + "  " + "   Vuy =" +
                    F(Vcuy + Vsuy, 10, 0) + " Kp",
                "   Csy(Vuy/Vyd)= " + E(dv(Vcuy + Vsuy, std::fabs(Vyd)), 11, 4)});
    return v;
  }

  // Offset 6: minimum steel contribution of the chimney in compression.
  double fusteAcero() const {
    const double N = axil();
    // In compression the chimney steel must be able to carry a tenth of the factored axial force.
    // The listing shows the same condition for half the steel, hence its 0.05.
    const double v = s.Fz < 0 ? 1 - dv(0.1 * gF() * std::fabs(N), c.AS3 * d.fyd) : 1.0;
    ls.entrada(n, ": Aportación mínima del acero en el fuste (compresión)",
               {"   As1,s2*fyd =" + F(0.5 * c.AS3 * d.fyd, 10, 3) + " mín= 0.05*Nd =" + F(-0.05 * gF() * N, 10, 3)});
    return v;
  }

  // The soil pressure at the critical section of a cantilever of length Lv over a side of
  // length `lado`, between the edge pressures lo and hi.
  static double sigmaC(double lo, double hi, double Lv, double lado) { return lo + (hi - lo) * dv(Lv, lado); }

  // Offsets 7 and 8: bending of the base plate about x (7) and y (8).
  double placaFlexion(bool ejeX) const {
    // The local names are relative to the bending axis: b1 is the side along the cantilever and a1
    // the width across it, so for axis y they hold the opposite sides of the design.
    const double b1 = ejeX ? c.b1 : c.a1, b2 = ejeX ? c.b2 : c.a2, a1 = ejeX ? c.a1 : c.b1;
    // The section lies a little inside the step, by 0.15 FDFLP of its side: b1 = 3, b2 = 1 and
    // FDFLP = 1 give 1 + 0.15 = 1.15 m.
    const double Lv = (b1 - b2) / 2 + 0.15 * c.FDFLP * b2;
    const std::string cab = ejeX ? ": Flexión Placa base (eje x). " : ": Flexión Placa base (eje y). ";
    if (Lv <= 0) {
      ls.entrada(n, cab + A15("No considerada"),
                 {"  Lado" + std::string(ejeX ? "b1=" : "a1=") + F(b1, 7, 3) + "   lado" + (ejeX ? "b2=" : "a2=") +
                  F(b2, 7, 3) + "   Lv =" + F(Lv, 7, 3)});
      return 1.0;
    }
    double Md = 0, At = 0, Ac = 0, Semp = 0, Smax = 0;
    const double inf = ejeX ? c.Ab1i : c.Aa1i, sup = ejeX ? c.Ab1s : c.Aa1s;
    if (!s.arranque) {
      const double lo = ejeX ? s.sy1 : s.sx1, hi = ejeX ? s.sy2 : s.sx2;
      const double sc = sigmaC(lo, hi, Lv, b1);
      // Moment of a trapezoid of pressure with hi at the free edge and sc at the section. When
      // both equal p it becomes p Lv² / 2, the form used for the uniform q of pull-out.
      Md = (2 * hi + sc) * gF() * a1 * Lv * Lv / 6;
      // Soil pressure bends the plate upwards and puts the bottom steel in tension; pull-out does
      // the opposite, so the two layers change places below. FARCP scales the steel counted on the
      // compressed side.
      At = inf, Ac = c.FARCP * sup, Semp = sc, Smax = hi;
    } else {
      Md = gF() * s.q * a1 * Lv * Lv / 2;
      At = sup, Ac = c.FARCP * inf, Semp = Smax = s.q;
    }
    double Mu = 0, v = Violada;
    if (!seccionImposible(n, s.k, a1, c.t1, c.RMECP) &&
        seccion(n, s.k, [&] { return CMFSSR(a1, c.t1, c.RMECP, c.FYK, c.GAMS, c.FCK, c.GAMC, At, Ac, Mu); }))
      v = 1 - dv(Md, Mu);
    ls.entrada(n, cab + s.clase(), {});
    ls.grupo({"  Semp =" + E(Semp, 12, 5) + "   Smáx =" + E(Smax, 12, 5) + " Kp/m2",
              "  Lv  =" + F(Lv, 7, 3) + " m.   Md   =" + F(Md, 10, 0) + " Kp m",
              "  bsec=" + F(a1, 7, 3) + " m.   hsec =" + F(c.t1, 7, 3) + " m." + "  " + "  rec =" + F(c.RMECP, 7, 3) + " m.",
              "  At  =" + F(At, 10, 6) + " m2.   Ac =" + F(Ac, 10, 6) + " m2." + "  " + "  Mu  =" + F(Mu, 10, 0) + " Kp m"});
    return v;
  }

  // The shear at the critical section of a cantilever of length Lv (side b1 across it, width a1
  // along it): the soil pressure of a compression case, the pull-out pressure q otherwise.
  void cortanteVoladizo(bool xz, double Lv, double b1, double a1, double& Vd, double& Semp, double& Smax) const {
    if (!s.arranque) {
      const double lo = xz ? s.sy1 : s.sx1, hi = xz ? s.sy2 : s.sx2;
      const double sc = sigmaC(lo, hi, Lv, b1);
      // The area of the same trapezoid of pressure times the width, with gF applied here, so the
      // callers must not apply it again.
      Vd = (hi + sc) * gF() * a1 * Lv / 2, Semp = sc, Smax = hi;
    } else {
      Vd = gF() * s.q * a1 * Lv, Semp = Smax = s.q;
    }
  }

  // Offsets 9 and 10: shear of the base plate, sections in plane xz (9) and yz (10).
  double placaCortante(bool xz) const {
    const double b1 = xz ? c.b1 : c.a1, b2 = xz ? c.b2 : c.a2, a1 = xz ? c.a1 : c.b1;
    // The shear section stands one effective depth outside the step: sides 3 and 1, t1 0.60 and
    // cover 0.05 give 1 - 0.55 = 0.45 m. A plate too short to reach it needs no check.
    const double Lv = (b1 - b2) / 2 - (c.t1 - c.RMECP);
    const std::string cab = xz ? ": Cortante Placa base (plano xz). " : ": Cortante Placa base (plano yz). ";
    if (Lv <= 0) {
      ls.entrada(n, cab + A15("No considerada"), {});
      return 1.0;
    }
    double Vd = 0, Semp = 0, Smax = 0;
    cortanteVoladizo(xz, Lv, b1, a1, Vd, Semp, Smax);
    double Vcu = 0, Vsu = 0, v = Violada;
    // The plate has no transverse steel, so zero is passed and the comparison uses the concrete
    // part alone.
    if (!seccionImposible(n, s.k, a1, c.t1, c.RMECP) &&
        seccion(n, s.k, [&] { return CCSR(a1, c.t1, c.RMECP, c.FYK, c.GAMS, c.FCK, c.GAMC, 0.0, Vcu, Vsu); }))
      v = 1 - dv(Vd, Vcu);
    ls.entrada(n, cab + s.clase(), {});
    ls.grupo({"  Semp = " + E(Semp, 12, 5) + "   Smáx = " + E(Smax, 12, 5) + " Kp/m2",
              "  Lv = " + F(Lv, 6, 3) + " m   Vd = " + F(Vd, 10, 0) + " Kp", "  Vcu = " + F(Vcu, 10, 0) + " Kp"});
    return v;
  }

  // Offset 11: punching of the base plate around the step.
  double placaPunzonamiento() const {
    double Szap = 0, Smed = 0;
    if (!s.arranque) {
      const double dd = c.t1 - c.RMECP;
      // Soil pressure inside the punching perimeter goes straight to the step. The perimeter is
      // the step enlarged by one effective depth in total and cut off at the plate: sides 3 and 1
      // with depth 0.5 leave 9 - 2.25 = 6.75 m².
      Szap = c.a1 * c.b1 - std::min(c.a2 + dd, c.a1) * std::min(c.b2 + dd, c.b1);
      Smed = (s.St[0] + s.St[1] + s.St[2] + s.St[3]) / 4;
    } else {
      // In pull-out nothing is deducted beyond the step itself.
      Szap = c.a1 * c.b1 - c.a2 * c.b2, Smed = s.q;
    }
    if (Szap <= 0) {
      ls.entrada(n, ": Punzonadura Placa base. " + A15("No considerada"), {});
      return 1.0;
    }
    const double Vpd = gF() * Smed * Szap;
    double Vpu = 0, v = Violada;
    if (!seccionImposible(n, s.k, c.a1, c.t1, c.RMECP) &&
        seccion(n, s.k, [&] { return CPUNZ(c.a1, c.b1, c.a2, c.b2, c.t1, c.RMECP, c.t1, c.t1, c.FCK, c.GAMC, Vpu); }))
      v = 1 - dv(Vpd, Vpu);
    ls.entrada(n, ": Punzonadura Placa base. " + s.clase(),
               {"  Smed = " + E(Smed, 12, 5) + "   Kp/m2   Szap = " + F(Szap, 10, 4) + " m2",
                "  Vpd = " + F(Vpd, 10, 0) + " Kp   Vpu = " + F(Vpu, 10, 0) + " Kp"});
    return v;
  }

  // Offsets 12 and 13: bending of plate and step about x (12) and y (13).
  double escalonFlexion(bool ejeX) const {
    const double b1 = ejeX ? c.b1 : c.a1, b2 = ejeX ? c.b2 : c.a2, b3 = ejeX ? c.b3 : c.a3;
    const double a1 = ejeX ? c.a1 : c.b1, a2 = ejeX ? c.a2 : c.b2;
    const double Ainf = ejeX ? c.Ab1i : c.Aa1i, Asup = ejeX ? c.Ab1s : c.Aa1s, Aesc = ejeX ? c.Ab2s : c.Aa2s;
    const double Lv = (b1 - b3) / 2 + 0.15 * c.FDFLE * b3;
    const std::string cab = ejeX ? ": Flexión Escalón (eje x). " : ": Flexión Escalón (eje y). ";
    if (Lv <= 0) {
      ls.entrada(n, cab + A15("No considerada"), {});
      return 1.0;
    }
    // The starting values describe the plate alone as a rectangle, b = bw and h = hf. The branches
    // below overwrite what the step changes.
    double Md = 0, Semp = 0, Smax = 0, b = a1, h = c.t1, bw = a1, hf = c.t1, rec = c.RMECP, At = 0, Ac = 0;
    std::string etiqueta;
    bool invertida = true;
    if (!s.arranque) {
      const double lo = ejeX ? s.sy1 : s.sx1, hi = ejeX ? s.sy2 : s.sx2;
      const double sc = sigmaC(lo, hi, Lv, b2);
      Md = (2 * hi + sc) * gF() * a1 * Lv * Lv / 6, Semp = sc, Smax = hi;
      etiqueta = "Sección T invertida";
      // A step that hardly projects beyond the chimney, by 1 % of the plate's overhang or less, or
      // that is no thicker than its cover, is ignored: the section stays the plate, with its own
      // steel.
      if (b2 - b3 <= 0.01 * (b1 - b2) || c.t2 <= c.RMECE) {
        At = Ainf, Ac = c.FARCP * Asup;
      } else {
        // The height of step that can work is limited by its projection divided by DIVVC: b2 - b3
        // = 0.8 and DIVVC = 2 give 0.2, so a step of 0.5 adds just 0.2 to h.
        const double m = (b2 - b3) / (2 * (std::fabs(c.DIVVC) < eps ? eps : c.DIVVC));
        h = c.t1 + (c.t2 <= m ? c.t2 : m), bw = a2, At = Ainf, Ac = c.FARCE * Aesc;
      }
    } else {
      invertida = false;
      Md = gF() * s.q * a1 * Lv * Lv / 2, Semp = Smax = s.q;
      if (b2 - b3 <= 0.01 * (b1 - b2) || c.t2 <= 0.01 * c.t1) {
        etiqueta = "Sección Rectangular";
        bw = a2, At = Asup, Ac = c.FARCP * Ainf;
      } else {
        etiqueta = "Sección en T";
        const double m = (b2 - b3) / (2 * (std::fabs(c.DIVVA) < eps ? eps : c.DIVVA));
        // In pull-out the tension is at the top of the step, so its steel and its cover replace
        // those of the plate, and the plate's bottom steel becomes the compressed layer.
        h = c.t1 + (c.t2 <= m ? c.t2 : m), bw = a2, rec = c.RMECE, At = Aesc, Ac = c.FARCP * Ainf;
      }
    }
    double Mu = 0, v = Violada;
    // The narrower of flange and web is tested, since either without width would make the section
    // useless.
    if (!seccionImposible(n, s.k, std::min(b, bw), h, rec) &&
        seccion(n, s.k, [&] {
          // The wide plate is at the tension side under compression loads, an inverted T, and at
          // the compressed side under pull-out, a normal T.
          return invertida ? CMFSTI(b, h, bw, hf, rec, c.FYK, c.GAMS, c.FCK, c.GAMC, At, Ac, Mu)
                           : CMFSST(b, h, bw, hf, rec, c.FYK, c.GAMS, c.FCK, c.GAMC, At, Ac, Mu);
        }))
      v = 1 - dv(Md, Mu);
    ls.entrada(n, cab + s.clase() + rellena(etiqueta, 20), {});
    ls.grupo({"  Semp =" + E(Semp, 12, 5) + "   Smáx =" + E(Smax, 12, 5) + " Kp/m2",
              "  Lv   =" + F(Lv, 7, 3) + " m.   Md =" + F(Md, 10, 0) + " Kp m",
              "  bsec =" + F(b, 7, 3) + " m.   hsec =" + F(h, 7, 3) + " m.",
              "  bsecw=" + F(bw, 7, 3) + " m.   hsecf=" + F(hf, 7, 3) + " m." + "  " + "  rec  =" + F(rec, 7, 3) + " m.",
              "  At   =" + E(At, 12, 5) + " m2.   Ac   =" + E(Ac, 12, 5) + " m2." + "  " + "  Mu =" + F(Mu, 10, 0) + " Kp m"});
    return v;
  }

  // Offsets 14 and 15: shear of plate and step, sections in plane xz (14) and yz (15).
  double escalonCortante(bool xz) const {
    const double b1 = xz ? c.b1 : c.a1, b2 = xz ? c.b2 : c.a2, b3 = xz ? c.b3 : c.a3;
    const double a1 = xz ? c.a1 : c.b1, a2 = xz ? c.a2 : c.b2;
    // The cover of the face in tension: the top of the step in pull-out, the underside of the
    // plate otherwise.
    const double rec = s.arranque ? c.RMECE : c.RMECP;
    const double Lv = (b1 - b3) / 2 - (c.t1 + c.t2 - rec);
    const std::string cab = xz ? ": Cortante Escalón (plano xz). " : ": Cortante Escalón (plano yz). ";
    // Besides a positive cantilever, the step must project further than its own height for the
    // check to apply.
    if (!(Lv > 0 && (b2 - b3) / 2 > c.t2)) {
      ls.entrada(n, cab + A15("No considerada"), {});
      return 1.0;
    }
    double Vd = 0, Semp = 0, Smax = 0;
    cortanteVoladizo(xz, Lv, b1, a1, Vd, Semp, Smax);
    // Plate and step are replaced by a rectangle of width a1 and the same area: a1 = 3, a2 = 1.5,
    // t1 = 0.5 and t2 = 0.6 give 0.5 + 0.3 = 0.8 m.
    const double bsec = a1, hsec = c.t1 + c.t2 * dv(a2, a1);
    double Vcu = 0, Vsu = 0, v = Violada;
    if (!seccionImposible(n, s.k, bsec, hsec, rec) &&
        seccion(n, s.k, [&] { return CCSR(bsec, hsec, rec, c.FYK, c.GAMS, c.FCK, c.GAMC, 0.0, Vcu, Vsu); }))
      v = 1 - dv(Vd, Vcu);
    ls.entrada(n, cab + s.clase(),
               {"  Semp =" + E(Semp, 12, 5) + " Kp/m2   Smaxb = " + E(Smax, 12, 5) + " Kp/m2" + "  " + "  Lv  =" +
                    F(Lv, 7, 3) + "   Vcd = " + F(Vd, 10, 0),
                "  bsec =" + F(bsec, 7, 3) + " m.   hsec =" + F(hsec, 7, 3) + " m." + "  " + "  Vcu =" + F(Vcu, 10, 0) + " Kp"});
    return v;
  }

  // Offset 16: punching of plate and step around the chimney.
  double escalonPunzonamiento() const {
    double Szap = 0, Smed = 0;
    if (!s.arranque) {
      // The same deduction as for the plate, now around the chimney and with the joint depth of
      // plate and step.
      const double dd = c.t1 + c.t2 - c.RMECP;
      Szap = c.a1 * c.b1 - std::min(c.a3 + dd, c.a1) * std::min(c.b3 + dd, c.b1);
      Smed = (s.St[0] + s.St[1] + s.St[2] + s.St[3]) / 4;
    } else {
      Szap = c.a1 * c.b1 - c.a3 * c.b3, Smed = s.q;
    }
    // It is enough that the step projects further than its height in one of the two directions.
    if (!(Szap > 0 && ((c.a2 - c.a3) / 2 > c.t2 || (c.b2 - c.b3) / 2 > c.t2))) {
      ls.entrada(n, ": Punzonadura Escalón. " + A15("No considerada"), {});
      return 1.0;
    }
    const double Vpd = gF() * Smed * Szap;
    // Equivalent heights of plate plus step in each direction, by equal area as in the shear
    // check.
    const double ha = c.t1 + c.t2 * dv(c.a2, c.a1), hb = c.t1 + c.t2 * dv(c.b2, c.b1);
    double Vpu = 0, v = Violada;
    if (!seccionImposible(n, s.k, c.a1, c.t1 + c.t2, c.RMECP) &&
        seccion(n, s.k, [&] {
          return CPUNZ(c.a1, c.b1, c.a3, c.b3, c.t1 + c.t2, c.RMECP, ha, hb, c.FCK, c.GAMC, Vpu);
        }))
      v = 1 - dv(Vpd, Vpu);
    ls.entrada(n, ": Punzonadura Escalón. " + s.clase(),
               {"  Smed =" + E(Smed, 12, 5) + " Kp/m2   Szap =" + F(Szap, 10, 4) + " m2" + "  " + "  Vpd =" + F(Vpd, 10, 0) + " Kp",
                "  hseca =" + F(ha, 7, 3) + " m.   hsecb =" + F(hb, 7, 3) + " m." + "  " + "  Vpu =" + F(Vpu, 10, 0) + " Kp"});
    return v;
  }

  // The offset fixes the position of a check within its block of 17 entries, so the order is part
  // of the meaning of REST. The last branch stands for 16, the highest value the caller passes.
  double comprueba(int j) {
    switch (j) {
      case 0: return arranqueCompresion();
      case 1: return nucleo();
      case 2: return vuelco(true);
      case 3: return vuelco(false);
      case 4: return fusteNormales();
      case 5: return fusteCortante();
      case 6: return fusteAcero();
      case 7: return placaFlexion(true);
      case 8: return placaFlexion(false);
      case 9: return placaCortante(true);
      case 10: return placaCortante(false);
      case 11: return placaPunzonamiento();
      case 12: return escalonFlexion(true);
      case 13: return escalonFlexion(false);
      case 14: return escalonCortante(true);
      case 15: return escalonCortante(false);
      default: return escalonPunzonamiento();
    }
  }
};

}  // namespace

// Returns 1 before writing anything to REST if the entries do not fit, otherwise 0, also when a
// section was refused. The design and the loads come from global data, which must be filled
// beforehand.
int RS_CIM5(const int* IRES, double* REST, int nrest, int impresion, int unidad) {
  const ComunCIM& c = comunCIM;
  const bool agrupa = mismaPalabra(c.AGRUP, "SI");
  const int ncasos = CasosEnUso();
  if (!CabenRestricciones("RS_CIM5", nrest, 39, 17)) return 1;
  Listado ls;
  ls.u = unidad;
  // The mask ignores the bit of value 2, so impresion 1 and 3 turn the listing on and 0, 2 or 5 do
  // not.
  ls.on = unidad > 0 && (impresion & ~2) == 1;
  const Diseno d = porDiseno(c);
  if (ls.on) CabeceraAnalisis(unidad, "ANALISIS CIMENTACION CIM5", 26);
  disenoRestricciones(c, d, IRES, REST, ls);
  int s = 39;
  for (int k = 1; k <= ncasos; ++k) {
    // With grouping all cases share entries 40 to 56. Without it case k starts at 40 + 17 (k - 1),
    // so case 2 fills 57 to 73.
    if (agrupa) s = 39;
    // The first grouped case stores its value without comparing, so an old content of REST cannot
    // survive as a false minimum.
    const bool directo = !agrupa || k == 1;
    const Caso caso = porCaso(c, d, k);
    if (ls.on) {
      escribe(unidad, "");
      escribe(unidad, "  Fuerzas y momentos en la peana. Carga " + I(k, 3));
      escribe(unidad, "  Fx=" + F(caso.Fxp, 10, 0) + " Kp  Fy=" + F(caso.Fyp, 10, 0) + " Kp   Fz=" + F(caso.Fz, 10, 0) + " Kp");
      escribe(unidad, "  Mx=" + F(caso.Mxf, 10, 0) + " Kpm My=" + F(caso.Myf, 10, 0) + " Kpm  Mz=" + F(caso.Mzf, 10, 0) + " Kpm");
    }
    Comprobador chk{c, d, caso, ls};
    for (int j = 0; j <= 16; ++j) {
      const int i = s + 1 + j;
      // Skipping here also leaves the check out of the listing, and spares the concrete
      // calculation.
      if (IRES[i - 1] <= 0) continue;
      // The listing entry is written by the check after its value: with grouping the stored value
      // is the smallest of the cases.
      chk.n = i;
      const double v = finito(chk.comprueba(j));
      if (directo) REST[i - 1] = v;
      else if (v < REST[i - 1]) REST[i - 1] = v;
    }
    s += 17;
  }
  return 0;
}

}  // namespace korvane
