// RS_VA10: the 35 constraints of a plate-girder design (strength over 60 sections, deflection,
// lateral buckling, the two flange checks, the buckling of every web panel) and its listing.
//
// Every web panel is checked, the last shorter one too; panels past the 15th share the last
// pair of entries, which keeps the smallest value. A design with a zero denominator gets
// violated entries and a line in the errors file.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "files/files.h"
#include "platform/rt/formato.h"
#include "platform/rt/texto.h"
#include "problems/bloque.h"
#include "problems/problemas_interno.h"

namespace korvane {

using namespace problemas;

namespace {

// The constants of the buckling formulas as the problem has always taken them (single
// precision values).
constexpr double Pi2 = 9.869600294464002;
// Turns a shear stress into its comparison stress in the strength check.
constexpr double Raiz3 = 1.7320508075688772;
// One twelfth with single-precision rounding, used for the flange inertia in constraint 5; typing
// 1.0 / 12 instead would shift that result in the eighth digit.
constexpr double Un12 = 0.0833333358168602;
// More panels than any girder of sense has: a design beyond it is refused as degenerate.
constexpr int MaxPaneles = 10000;

// Line writer for the listing. With on false, which is the default, it drops each line, so the
// checks can call it without testing whether printing was asked for.
struct Salida {
  int u = 0;
  bool on = false;
  void operator()(const std::string& l) const {
    if (on) escribe(u, l);
  }
  void titulo(const std::string& t, int subrayado) const {
    (*this)("");
    (*this)("    " + t);
    (*this)("    " + std::string(static_cast<std::size_t>(subrayado), '='));
  }
};

std::string P1E(double v) { return rt::formatea1("1PE13.6", {v}); }
std::string I3(int n) { return I(n, 3); }

// One slot of a web panel: its kind, depth, the stresses of section s5 and the critical values.
struct Recuadro {
  // The defaults describe an unstiffened panel over the whole web depth; RS_VA10 replaces
  // posicion, tipo and b only where the longitudinal stiffener runs.
  const char* posicion = "Tot.";
  const char* tipo = "FSIM";
  double x1 = 0, x2 = 0, b = 0;
  double sigma = 0, tau = 0, sco = 0, ks = 0, scr = 0, kt = 0, tcr = 0, svk5 = 0, svkr = 0, valor = 1;
};

// Reads x1, x2, b and tipo from r and fills in the rest, so those four must be set first. The
// section values it divides by must already have passed denominadoresNulos.
void panel(const ComunVA10& c, double Pd, double qd, Recuadro& r) {
  const double ancho = r.x2 - r.x1;
  const std::string tipo = r.tipo;
  const double alfa = divide(ancho, r.b);
  // Ratio of the stresses at the two edges of the panel, -1 for pure bending over the full depth.
  // With h = 200 and hl = 40, COMP gets (100 - 40) / 100 = 0.6 and FSPT gets -200 / 120 = -1.667.
  double psi = -1;
  if (tipo == "COMP") psi = divide(c.h / 2 - c.hl, c.h / 2);
  if (tipo == "FSPT") psi = -divide(c.h, c.h - 2 * c.hl);
  if (tipo == "COMP") {
    // Both branches meet at alfa = 1, where 2.625 * 2 * 2 equals 10.5. With psi = 0.6 that gives
    // ks = 10.5 / 1.7 = 6.18.
    r.ks = alfa >= 1 ? divide(10.5, psi + 1.1) : divide(2.625 * std::pow(alfa + divide(1, alfa), 2), psi + 1.1);
  } else {
    // FSIM and FSPT share this formula, so psi affects them only in the interaction below. Around
    // alfa = 2/3 the two branches give 29.90 and 29.86.
    r.ks = alfa >= 0.666667 ? 29.9225 - divide(0.01, alfa * alfa) : 10.75 * alfa * alfa + divide(2.34, alfa * alfa) + 19.82;
  }
  // The two branches agree at alfa = 1, both giving 11.68; a panel twice as long as deep gets 6.68
  // + 5 / 4 = 7.93.
  r.kt = alfa >= 1 ? 6.68 + divide(5, alfa * alfa) : 5 + divide(6.68, alfa * alfa);
  // Elastic plate buckling stress. It grows with the inverse square of the panel's own depth, so
  // halving b makes both critical stresses four times larger for the same coefficients.
  const double sE = std::pow(divide(c.e, r.b), 2) * Pi2 * c.E / (12 * (1 - c.nu * c.nu));
  r.scr = r.ks * sE;
  r.tcr = r.kt * sE;
  const double s1 = (r.x1 + r.x2) / 2;
  // The order matters: 0 is the middle, 1 and 2 are the ends, 3 and 4 lie half a depth inside each
  // end without crossing the middle. For x1 = 0, x2 = 300, b = 200 they are 150, 0, 300, 100 and
  // 200; in a panel shorter than its depth, 3 and 4 fall on the middle.
  const double s[5] = {s1, r.x1, r.x2, std::min(r.x1 + r.b / 2, s1), std::max(r.x2 - r.b / 2, s1)};
  double svk[5] = {}, sig[5] = {}, ta[5] = {}, sco[5] = {};
  for (int k = 0; k < 5; ++k) {
    double M = 0, V = 0;
    Leyes_VA10(Pd, qd, c.a, c.g, c.L, s[k], 2, M, V);
    // The lower part of a stiffened panel takes the bending stress at the stiffener, hl below the
    // top fibre; the other kinds take it at the top fibre itself.
    sig[k] = std::fabs(M) * (tipo == "FSPT" ? c.ys - c.hl : c.ys) / c.Iz;
    // Mean shear over the web area, unlike the strength check, which uses the static moments.
    ta[k] = std::fabs(V) / (c.h * c.e);
    sco[k] = std::sqrt(sig[k] * sig[k] + 3 * ta[k] * ta[k]);
    const double q = sig[k] / r.scr;
    // Inverse of the load factor at which bending and shear together reach buckling. With psi = -1
    // the first term vanishes and d is the root of the sum of the squared ratios.
    const double d = (1 + psi) / 4 * q + std::sqrt(std::pow((3 - psi) / 4 * q, 2) + std::pow(ta[k] / r.tcr, 2));
    // A section without stress has no critical comparison stress of its own.
    svk[k] = d > 0 ? sco[k] / d : 0.0;
  }
  int g = 0;
  for (int k = 1; k < 5; ++k)
    if (svk[k] >= svk[g]) g = k;
  double gob = svk[g];
  // An end section cannot govern: when one has the largest value, the largest of the three inner
  // sections replaces it. Whichever section wins, gob therefore ends up as the maximum of entries
  // 0, 3 and 4.
  if (g == 1 || g == 2) gob = std::max({svk[0], svk[3], svk[4]});
  // Above 0.8 fyd the elastic value is corrected for plastic behaviour; gob = fyd gives fyd *
  // sqrt(1 - 0.046 / 0.43), about 0.945 fyd. The threshold keeps gob - 0.57 fyd above 0.23 fyd, so
  // the division cannot reach zero.
  r.svkr = gob > 0.8 * c.fyd ? c.fyd * std::sqrt(std::max(0.0, 1 - 0.046 * c.fyd / (gob - 0.57 * c.fyd))) : gob;
  r.sigma = sig[4];
  r.tau = ta[4];
  r.sco = sco[4];
  r.svk5 = svk[4];
  // Margin as a fraction of fyd, taken against the stress at section 4: svkr = 2000, a stress of
  // 1500 and fyd = 2500 give 0.2. Negative means violated, and a panel with no stress at its inner
  // sections counts as fully satisfied.
  r.valor = gob > 0 ? (r.svkr - sco[4]) / c.fyd : 1.0;
}

// Only prints what panel has already stored in r, so it must be called after it.
void listaRecuadro(const Salida& o, int p, const Recuadro& r) {
  auto f = [](double v, int d) { return F(v, 8, d); };
  const std::string x(10, ' ');
  o("    Recuadro " + I(p, 5) + "-" + r.posicion + "     Tipo = " + r.tipo);
  o("    xit =   " + f(r.x1, 1) + x + "xft =   " + f(r.x2, 1));
  o("    Drec =  " + f(r.x2 - r.x1, 1) + x + "Hrec =  " + f(r.b, 1));
  o("    tenn =  " + f(r.sigma, 0) + x + "tent =  " + f(r.tau, 0) + x + "scomb = " + f(r.sco, 0));
  o("    vk1 =   " + f(r.ks, 3) + x + "tenni = " + f(r.scr, 0));
  o("    vk2 =   " + f(r.kt, 3) + x + "tenti = " + f(r.tcr, 0));
  o("    scoir = " + f(r.svk5, 0) + x + "scoi =  " + f(r.svkr, 0) + x + "rest = " + f(r.valor, 5));
  o("");
}

// The quantities a check divides by; the names of those that are zero (or undefined).
std::string denominadoresNulos(const ComunVA10& c) {
  // flecha and L are tested as a product because the deflection limit divides by that product; 1 -
  // nu2 is the factor under the plate buckling stress.
  const struct {
    const char* n;
    double v;
  } d[] = {{"srt", c.srt}, {"h", c.h},   {"e", c.e},   {"Iy", c.Iy},  {"Iz", c.Iz},  {"Ax", c.Ax},
           {"ys", c.ys},   {"yi", c.yi}, {"Lb", c.Lb}, {"fyd", c.fyd}, {"E", c.E},   {"e1s", c.e1s},
           {"bi", c.bi},   {"e1i", c.e1i}, {"flecha/luz", c.flecha * c.L}, {"1 - nu2", 1 - c.nu * c.nu}};
  std::string t;
  // The comparison is negated so that a NaN, for which >= is false, is reported as well;
  // infinities are caught by the second test.
  for (const auto& x : d)
    if (!(std::fabs(x.v) >= EpsilonProblemas) || !std::isfinite(x.v)) t += (t.empty() ? "" : ", ") + std::string(x.n);
  return t;
}

}  // namespace

// Returns 1 only when REST is too short, leaving it untouched; a refused design still returns 0
// and is recognised by its -1 values. IRES must hold an entry for each of the constraints, since
// it comes without a length.
int RS_VA10(const int* IRES, double* REST, int nrest, int impresion, int u) {
  // An alias of the shared block, not a copy: the input data and the section properties are read
  // from it throughout.
  ComunVA10& c = comunVA10;
  if (nrest < RestriccionesVA10) {
    AVISOT("IFERR", " **ERROR** en RS_VA10: " + std::to_string(nrest) + " restricciones, menos de 35");
    return 1;
  }
  // Constraints are numbered from 1 here and in the listing, while the arrays start at 0; both
  // helpers make the shift.
  auto pide = [&](int i) { return IRES[i - 1] > 0; };
  auto pon = [&](int i, double v) { REST[i - 1] = finito(v); };
  Salida o;
  o.u = u;
  // Bit 2 of impresion is ignored, so 1 and 3 print while 0, 2 and 5 do not; a unit of zero or
  // less also silences the listing.
  o.on = u > 0 && (impresion & ~2) == 1;
  const double Pd = c.P * c.gq, qd = c.q * c.gg;
  // Has to come before the zero check and the formulas, which read section properties such as Ax,
  // Iz and ys from the shared block.
  PropSec_VA10();

  const std::string nulos = denominadoresNulos(c);
  // The small subtraction stops rounding noise from adding an empty panel when L is a multiple of
  // srt. L = 1200 and srt = 300 give 4; L = 1000 also gives 4, the last one 100 long.
  const double paneles = std::ceil(divide(c.L, c.srt) - 1e-9);
  // Written as a negated <= so that a NaN count is refused too. This must precede the conversion
  // to int below, which is undefined for values out of range.
  if (!nulos.empty() || !(paneles <= MaxPaneles)) {
    AVISOT("IFERR", " **ERROR** en RS_VA10: diseño no válido, " +
                        (nulos.empty() ? std::string("demasiados recuadros del alma") : "valores nulos de " + nulos) +
                        "; restricciones violadas");
    // Constraint 1 is written even if not requested, as for a valid design; the other unrequested
    // entries keep the caller's values.
    for (int i = 1; i <= RestriccionesVA10; ++i)
      if (i == 1 || pide(i)) pon(i, -1.0);
    return 0;
  }
  // A negative ratio of L to srt yields no panels, and the panel loop is then skipped.
  const int npan = std::max(0, static_cast<int>(paneles));

  // Properties, stiffeners and weights.
  {
    int lineas = 0;
    // Guarded separately because the header goes straight to unit u and does not pass through o.
    if (o.on) CabeceraPagina(u, lineas, 0);
    o("");
    o("");
    o("    Propiedades viga VA10");
    o("    " + std::string(21, '='));
    const struct {
      const char* et;
      double v;
      int d;
      const char* un;
    } props[] = {{"Altura del alma (h)", c.h, 1, " cm"},
                 {"Espesor del alma (e)", c.e, 2, " cm"},
                 {"Ancho del ala inferior (bi)", c.bi, 1, " cm"},
                 {"Ancho del ala superior (bs)", c.bs, 1, " cm"},
                 {"Espesor del ala inferior (e1i)", c.e1i, 2, " cm"},
                 {"Espesor del ala superior (e1s)", c.e1s, 2, " cm"},
                 {"Distancia cdg desde ala inferior (ycg)", c.ycg, 2, " cm"},
                 {"Distancia del cdg a la fibra superior (ys)", c.ys, 2, " cm"},
                 {"Distancia del cdg a la fibra inferior (yi)", c.yi, 2, " cm"},
                 {"Area de la sección transversal (Ax)", c.Ax, 2, " cm2"},
                 {"Momento de torsión (It)", c.It, 0, " cm4"},
                 {"Momento de inercia (Iy)", c.Iy, 0, " cm4"},
                 {"Momento de inercia (Iz)", c.Iz, 0, " cm4"},
                 {"Módulo de alabeo (Ia)", c.Ia, 0, " cm4"},
                 {"Módulo resistente superior (Wzs)", c.Wzs, 0, " cm3"},
                 {"Módulo resistente inferior (Wzi)", c.Wzi, 0, " cm3"},
                 {"Momento estático respecto cdg (Qz)", c.Qz, 0, " cm3"},
                 {"Momento estático ala superior (Qze1s)", c.Qze1s, 0, " cm3"},
                 {"Momento estático ala inferior (Qze1i)", c.Qze1i, 0, " cm3"}};
    int k = 0;
    for (const auto& p : props) {
      o("    " + rellena(p.et, 43) + F(p.v, 10, p.d) + p.un);
      // Leaves a blank line after the six plate dimensions, before the derived properties; a new
      // row among the first six needs this count changed.
      if (++k == 6) o("");
    }
    o("");
    o("");
    o("    Datos rigidizadores Viga armada VA10");
    o("    " + std::string(36, '='));
    const struct {
      const char* et;
      double v;
      int d;
      const char* un;
    } rig[] = {{"Separación rigidizadores transv. (srt)", c.srt, 1, " cm"},
               {"Ancho rigidizadores transversales", c.bst, 2, " cm"},
               {"Esp. rigidizadores transversales", c.est, 2, " cm"},
               {"Area rigidizadores transversales", c.Ast, 2, " cm2"},
               {"Longitud rigidizador longitudinal", c.Ll, 1, " cm"},
               {"Ancho rigidizador longitudinal", c.bsl, 2, " cm"},
               {"Esp. rigidizador longitudinal", c.esl, 2, " cm"},
               {"Area rigidizador longitudinal", c.Asl, 2, " cm2"},
               {"Altura colocación rig. longitudinal", c.hl, 2, " cm"}};
    k = 0;
    for (const auto& p : rig) {
      o("    " + rellena(p.et, 39) + F(p.v, 10, p.d) + p.un);
      if (++k == 4) o("");
    }
    o("");
    o("");
    o("");
    o("    Pesos Viga armada");
    o("    " + std::string(17, '='));
    // Each weight is density times length times area. They appear only in the listing and do not
    // affect any constraint.
    const double pa = c.rho * c.L * c.h * c.e, pf = c.rho * c.L * (c.bs * c.e1s + c.bi * c.e1i);
    const double pt = c.rho * c.h * c.nt * c.Ast, pl = c.rho * c.Ll * c.Asl;
    for (auto [et, v] : {std::pair{"Peso del alma", pa}, std::pair{"Peso de las alas", pf},
                         std::pair{"Peso rigidizadores transversales", pt},
                         std::pair{"Peso rigidizador longitudinal", pl},
                         std::pair{"Peso total viga armada", pa + pf + pt + pl}})
      o("    " + rellena(et, 36) + F(v, 10, 3) + " kg");
  }

  // Largest forces and stresses.
  double Mmax = 0, Vmax = 0;
  // Here the last two arguments receive the largest moment and shear, which only the listing uses;
  // the checks ask for values section by section.
  Leyes_VA10(Pd, qd, c.a, c.g, c.L, 0, 0, Mmax, Vmax);
  if (o.on) {
    int lineas = 0;
    CabeceraPagina(u, lineas, 0);
    o("");
    o("    Esfuerzos y tensiones máximas");
    o("    " + std::string(29, '='));
    o("    " + rellena("Momento flector máximo", 36) + F(Mmax, 10, 0) + " kg.cm ");
    o("    " + rellena("Tensión normal máxima", 36) + F(std::fabs(Mmax) * std::max(c.ys, c.yi) / c.Iz, 10, 0) + " kg/cm2");
    o("    " + rellena("Esfuerzo cortante máximo", 36) + F(Vmax, 10, 0) + " kg    ");
    o("    " + rellena("Tensión tangencial máxima", 36) + F(std::fabs(Vmax) * c.Qz / (c.e * c.Iz), 10, 0) + " kg/cm2");
  }

  // Strength along the span.
  pon(1, 1.0);
  // REST[0] already holds 1.0 at this point, so an unrequested strength check reads as satisfied.
  if (pide(1)) {
    double smax = 0, minimo = 1.0;
    for (int i = 0; i < SeccionesVA10; ++i) {
      double M = 0, V = 0;
      // Dividing by 59 makes 60 sections include both supports: with L = 1180 they are 20 apart,
      // from 0 to 1180.
      Leyes_VA10(Pd, qd, c.a, c.g, c.L, i * (c.L / 59), 2, M, V);
      M = std::fabs(M), V = std::fabs(V);
      const double s1 = M * std::max(c.ys, c.yi) / c.Iz;
      // Shear at the centroid, where bending is zero, so the comparison stress is the shear times
      // the square root of 3.
      const double t3 = Raiz3 * c.Qz * V / (c.e * c.Iz);
      // Where the web meets the top flange, bending and shear act together, so they are combined;
      // the next line does the same at the bottom flange.
      const double ss = std::sqrt(3 * std::pow(c.Qze1s * V / (c.e * c.Iz), 2) + std::pow((c.ys - c.e1s) * M / c.Iz, 2));
      const double si = std::sqrt(3 * std::pow(c.Qze1i * V / (c.e * c.Iz), 2) + std::pow((c.yi - c.e1i) * M / c.Iz, 2));
      const double s = std::max({ss, si, t3, s1});
      smax = std::max(smax, s);
      // Keeps the worst margin, capped at 1: a stress of 2000 against fyd = 2500 leaves 0.2.
      minimo = std::min(minimo, 1 - s / c.fyd);
    }
    pon(1, minimo);
    o("");
    o("    Restricción de resistencia");
    o("    " + std::string(26, '='));
    o("    ScombMax = " + E(smax, 13, 6) + " kg/cm2   Sigu = " + E(c.fyd, 13, 6) + " kg/cm2   rest(" + I3(1) +
      ") = " + F(REST[0], 8, 5));
  }
  // Deflection at midspan under the two point loads.
  if (pide(2)) {
    // Uses P without the factor gq, and the distributed load q does not enter. The formula is for
    // two equal loads, each at a distance a from its support.
    const double d = (3 * c.L * c.L - 4 * c.a * c.a) * c.P * c.a / (24 * c.E * c.Iz);
    const double fmax = c.flecha * c.L;
    pon(2, 1 - d / fmax);
    o("");
    o("    Restricción de flecha");
    o("    " + std::string(21, '='));
    o("    F= " + F(d, 12, 3) + " cm    Fmax=  " + F(fmax, 12, 3) + " cm");
    o("    rest(" + I3(2) + ")= " + F(REST[1], 8, 5));
  }
  // Lateral buckling between the braced points next to midspan.
  if (pide(3)) {
    double M1 = 0, M2 = 0, V = 0;
    Leyes_VA10(Pd, qd, c.a, c.g, c.L, c.L / 2, 2, M1, V);
    // A braced length beyond half the span puts the second section at the support.
    Leyes_VA10(Pd, qd, c.a, c.g, c.L, std::max(0.0, c.L / 2 - c.Lb), 2, M2, V);
    const double mayor = std::max(std::fabs(M1), std::fabs(M2));
    double zeta = 1.0;
    if (mayor > 0) {
      const double psi = std::min(std::fabs(M1), std::fabs(M2)) / mayor;
      // The line segments join at psi = 0.75, where both give 1.141, and zeta rises to about 1.32
      // as psi falls towards 0.5. At 0.5 or below, or with no moment, it stays at 1.
      if (psi >= 0.75) zeta = 1 + 0.564000129699707 * (1 - psi);
      else if (psi > 0.5) zeta = 1.141 + 0.7279996871948242 * (0.75 - psi);
    }
    const double ch = 2.5 * c.h / Pi2;
    const double Mcr = (std::sqrt(c.Clt * c.Clt + ch * ch) - ch) * (c.E * Pi2 * c.Iy / (c.Lb * c.Lb)) * zeta;
    const double Scoi = divide(Mcr, c.Wzs);
    // Reduction beyond the elastic range: Scoi = fyd gives 1 - 0.046 / 0.43 = 0.893. The 0.8
    // threshold keeps the divisor positive.
    const double Kr = Scoi > 0.8 * c.fyd ? 1 - 0.046 * c.fyd / (Scoi - 0.57 * c.fyd) : 1.0;
    const double Mcrr = Kr * Mcr;
    pon(3, 1 - divide(std::fabs(M1), Mcrr));
    o("");
    o("    Restricción de pandeo lateral");
    o("    " + std::string(36, '='));
    o("    Mzm =  " + E(M1, 13, 6) + " kg.cm    zeta = " + P1E(zeta) + "   Mcrpl = " + P1E(Mcr) + " kg.cm");
    o("    Scoi = " + F(Scoi, 12, 0) + " kg/cm2   Kr =   " + F(Kr, 12, 3) + "   Mcrr = " + P1E(Mcrr) + " kg.cm");
    o("    rest(" + I3(3) + ") = " + F(REST[2], 8, 5));
  }
  // Local buckling of the compressed top flange.
  if (pide(4)) {
    // The allowed width shrinks as fyd grows. With fyd = 2400, bs = 30 and e1s = 2 the limit is
    // 60, leaving 0.5.
    pon(4, 1 - c.bs / (30 * c.e1s * std::sqrt(2400 / c.fyd)));
    o("");
    o("    Restricción de pandeo local del ala comprimida (superior)");
    o("    " + std::string(57, '='));
    o("    rest(" + I3(4) + ") = " + F(REST[3], 8, 5));
  }
  // The bottom flange stiff enough to act as an ultra-rigid stiffener.
  if (pide(5)) {
    const double r = c.srt / c.h;
    // Compares the required inertia with that of the flange bent in its own plane. For r = 1, h =
    // 200, e = 1, bi = 30 and e1i = 2 it is 1 - 454 / 4500 = 0.899. When r is below about 0.23 the
    // requirement turns negative and the result exceeds 1.
    pon(5, 1 - (2.4 * r * r - 0.13) * c.h * c.e * c.e * c.e / (c.bi * c.bi * c.bi * c.e1i * Un12));
    o("");
    o("    Restricción de rigidizador ultrarrígido (ala inferior)");
    o("    " + std::string(54, '='));
    o("    rest(" + I3(5) + ") = " + F(REST[4], 8, 5));
  }

  // The web panels: the whole depth, or the parts below and above the longitudinal stiffener
  // where it runs (centred on the span). Panel p beyond the 15th shares the 15th's entries.
  o("");
  o("    Condiciones de estabilidad del alma");
  o("    " + std::string(35, '='));
  o("");
  const bool longitudinal = c.hl > 1e-8;
  const double xl0 = (c.L - c.Ll) / 2;
  // Indexed by constraint number, hence the extra element; marks the entries this call has already
  // written.
  std::vector<char> escrita(RestriccionesVA10 + 1, 0);
  for (int p = 1; p <= npan; ++p) {
    const double x1 = (p - 1) * c.srt, x2 = std::min(x1 + c.srt, c.L);
    // Only a panel lying wholly within the stiffener, give or take h / 100, is split; one partly
    // covered is checked at full depth. With L = 3000 and Ll = 1800 the stiffener runs from 600 to
    // 2400.
    const bool rigidizado = longitudinal && x1 >= xl0 - c.h / 100 && x2 <= c.L - xl0 + c.h / 100;
    const int ranura = std::min(p, PanelesVA10);
    for (int slot = 0; slot < 2; ++slot) {
      // Panel 1 owns constraints 6 and 7, and panel 15 owns 34 and 35.
      const int i = 4 + 2 * ranura + slot;
      if (!pide(i)) continue;
      Recuadro r;
      r.x1 = x1;
      r.x2 = x2;
      r.b = c.h;
      if (rigidizado) {
        // Slot 0 is the part below the stiffener and slot 1 the part above. In an unsplit panel
        // both slots run the same full-depth check and store the same value.
        r.tipo = slot == 0 ? "FSPT" : "COMP";
        r.posicion = slot == 0 ? "Inf." : "Sup.";
        r.b = slot == 0 ? c.h - c.hl : c.hl;
      }
      panel(c, Pd, qd, r);
      const double v = finito(r.valor);
      // The first write replaces whatever the caller left in REST; later panels sharing the entry
      // may only lower it. Without the flag, a smaller leftover value would survive as a false
      // result.
      if (!escrita[static_cast<std::size_t>(i)] || v < REST[i - 1]) REST[i - 1] = v;
      escrita[static_cast<std::size_t>(i)] = 1;
      listaRecuadro(o, p, r);
    }
  }
  // Entries of panels the girder does not have count as satisfied, requested or not: with 4
  // panels, constraints 14 to 35 become 1.0.
  for (int i = 5 + 2 * std::min(npan, PanelesVA10) + 1; i <= RestriccionesVA10; ++i) pon(i, 1.0);
  return 0;
}

}  // namespace korvane
