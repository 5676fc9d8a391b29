// Props_VA10, PropSec_VA10, Peso_VA10, Leyes_VA10 and Efda_VA10: the plate girder of a design
// (its plates, the stiffener sizes that follow from rules), the properties of its I section,
// its weights, the force laws of the span and the evaluation entry; SOVA10, the two data a
// study of the optimum may vary.
#include <cmath>
#include <string>

#include "files/files.h"
#include "platform/rt/texto.h"
#include "problems/problemas_interno.h"

namespace korvane {

namespace {

// The smaller of two sizes, the first on a tie; an undefined first one gives the second.
double menor(double a, double b) { return a <= b ? a : b; }

}  // namespace

// Stops at the first size whose variable number exceeds nvdis, reports it and returns false. A
// number of 0, which the data allow for hl and Ll, passes and means that the size has no variable.
bool VariablesVA10(std::string_view rutina, int nvdis) {
  static constexpr const char* nombres[9] = {"h", "e", "bs", "bi", "e1s", "e1i", "srt", "hl", "Ll"};
  for (int k = 0; k < 9; ++k) {
    const int n = comunVA10.variable[static_cast<std::size_t>(k)];
    if (n <= nvdis) continue;
    AVISOT("IFERR", " **ERROR** en " + std::string(rutina) + ": variable " + std::to_string(n) + " de " + nombres[k] +
                        " inexistente (hay " + std::to_string(nvdis) + ")");
    return false;
  }
  return true;
}

// Sizes without a variable keep the value already in comunVA10. Several sizes may share a number:
// bs and bi both set to 3 take X[2] and stay equal.
void Props_VA10(int nvdis, const double* X) {
  ComunVA10& c = comunVA10;
  double* tamanos[9] = {&c.h, &c.e, &c.bs, &c.bi, &c.e1s, &c.e1i, &c.srt, &c.hl, &c.Ll};
  for (int k = 0; k < 9; ++k) {
    const int n = c.variable[static_cast<std::size_t>(k)];
    if (n > 0 && n <= nvdis) *tamanos[k] = X[n - 1];
  }
  // Keeps the longitudinal stiffener short of mid-depth: h = 100 caps hl at 49.9999. It needs the
  // new h, so it follows the loop.
  c.hl = menor(c.hl, 0.499999 * c.h);
  c.nt = divide(c.L, c.srt) + 1;
  const double ancho = menor(c.bs, c.bi) - c.e / 2;
  c.bst = menor(c.h / 20.74, ancho);
  c.est = c.bst / 15;
  c.Ast = 2 * c.bst * c.est;
  const double r = divide(c.srt, c.h);
  // With esl = bsl / 15, the fourth root solves bsl^4 / 45 = h e^3 (2.4 r^2 - 0.13). For h = 100,
  // e = 1 and r = 1, base is 10215 and the root about 10.05. Below r of about 0.233 base is
  // negative and has no real root, hence the test.
  const double base = 45 * c.h * c.e * c.e * c.e * (2.4 * r * r - 0.13);
  c.bsl = base >= 0 ? menor(std::pow(base, 0.25), ancho) : ancho;
  c.esl = c.bsl / 15;
  c.Asl = c.esl * c.bsl;
  // The negated test also catches an undefined ratio. Clearing Asl removes the longitudinal
  // stiffener from both weights.
  if (!(divide(c.hl, c.h) >= 0.001)) {
    c.Asl = 0;
    c.hl = 1e-08;
  }
}

void PropSec_VA10() {
  ComunVA10& c = comunVA10;
  const double Ai = c.bi * c.e1i, Aw = c.h * c.e, As = c.bs * c.e1s;
  c.Ax = Ai + Aw + As;
  // Measured from the underside of the lower flange. Equal 30 x 2 flanges on a 100 x 1 web give
  // 11440 / 220 = 52, half the total depth of 104.
  c.ycg = divide(As * (c.e1i + c.h + c.e1s / 2) + Aw * (c.e1i + c.h / 2) + Ai * c.e1i / 2, c.Ax);
  c.yi = c.ycg;
  c.ys = c.h + c.e1s + c.e1i - c.ycg;
  auto cubo = [](double x) { return x * x * x; };
  c.It = (c.bs * cubo(c.e1s) + c.bi * cubo(c.e1i) + c.h * cubo(c.e)) / 3;
  c.Iy = (cubo(c.bs) * c.e1s + cubo(c.bi) * c.e1i + c.h * cubo(c.e)) / 12;
  const double ds = c.e1i + c.h + c.e1s / 2 - c.ycg, di = c.ycg - c.e1i / 2, dw = c.ycg - c.h / 2 - c.e1i;
  c.Iz = As * ds * ds + c.bs * cubo(c.e1s) / 12 + Ai * di * di + c.bi * cubo(c.e1i) / 12 + Aw * dw * dw +
         cubo(c.h) * c.e / 12;
  c.Wzs = divide(c.Iz, c.ys);
  c.Wzi = divide(c.Iz, c.ycg);
  c.Ia = c.h * c.h * c.Iy / 4;
  c.Qze1s = As * ds;
  const double sobre = c.e1i + c.h - c.ycg;
  // First moment of what lies above the centroid: the web part, sobre deep, plus the upper flange.
  c.Qz = sobre * sobre * c.e / 2 + c.Qze1s;
  c.Qze1i = di * Ai;
  // The effective-length factor of the girder, 1/0.8 as the single-precision 0.8 gives it.
  const double k = 1.0 / static_cast<double>(0.8f);
  c.Clt = std::sqrt(std::fabs(divide(0.039 * c.Lb * c.Lb * c.It + k * k * c.Ia, c.Iy)));
}

double Peso_VA10() {
  ComunVA10& c = comunVA10;
  // The weight with cost coefficients is the objective; pesoTotal is the plain one. They agree
  // when the four coefficients are 1. Both need the stiffener sizes from Props_VA10.
  c.peso = c.rho * (c.cw * c.L * c.h * c.e + c.cf * c.L * (c.bs * c.e1s + c.bi * c.e1i) + c.ct * c.nt * c.h * c.Ast +
                    c.cl * c.Ll * c.Asl);
  c.pesoTotal = c.rho * (c.L * (c.h * c.e + c.bs * c.e1s + c.bi * c.e1i) + c.h * c.nt * c.Ast + c.Ll * c.Asl);
  return c.peso;
}

// Each support takes one Pd because the loads are symmetric. With modo 0 the laws are taken at x;
// otherwise x is ignored and the span is scanned. For L = 800, a = 200, g = 400, Pd = 1000 and qd
// = 10, R is 5000 and midspan gives M = 1000000 and V = 0.
void Leyes_VA10(double Pd, double qd, double a, double g, double L, double x, int modo, double& M, double& V) {
  const double R = qd * L / 2 + Pd;
  auto en = [&](double s, double& m, double& v) {
    m = R * s - qd * s * s / 2;
    v = R - qd * s;
    if (s > a) {
      m -= Pd * (s - a);
      v -= Pd;
      if (s > a + g) {
        m -= Pd * (s - a - g);
        v -= Pd;
      }
    }
  };
  if (modo != 0) return en(x, M, V);
  double s = 0, m = 0, v = 0;
  en(s, M, V);
  for (int i = 1; i <= 8; ++i) {
    s += L / 8;
    en(s, m, v);
    // Compares magnitudes but keeps the sign. The strict test keeps the first section on a tie.
    if (std::fabs(m) > std::fabs(M)) M = m;
    if (std::fabs(v) > std::fabs(V)) V = v;
  }
}

// The variable numbers are checked before any size changes, and a bad one returns 1.
int Efda_VA10(const ArgumentosEvaluacion& a) {
  if (!VariablesVA10("Efda_VA10", a.nvdis)) return 1;
  Props_VA10(a.nvdis, a.VDIS);
  const double peso = Peso_VA10();
  if (a.pideF && a.FOBJ) *a.FOBJ = finito(peso);
  if (a.pideR && a.REST && a.IRES) return RS_VA10(a.IRES, a.REST, a.nrest, a.impresion, a.unidad);
  return 0;
}

void SOVA10(int, double* P, std::string_view modo, int unidad) {
  const std::string m = rellena(modo, 4).substr(0, 4);
  ComunVA10& c = comunVA10;
  // "VP=P" copies the problem data out to P and "P=VP" copies P back in; P needs two places.
  if (m == "VP=P") {
    P[0] = c.fyd;
    P[1] = c.flecha;
  } else if (m == "P=VP") {
    c.fyd = P[0];
    c.flecha = P[1];
  } else {
    for (const std::string& l : {std::string(), std::string(), std::string(" ** ERROR ** "),
                                 " Tipo de funcion = " + m + " = no válida"})
      problemas::escribe(unidad, l);
    ErrorIrrecuperable("SOVA10");
  }
}

}  // namespace korvane
