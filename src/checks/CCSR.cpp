// Shear, punching and torsion strengths of concrete sections, in closed form.
#include <algorithm>
#include <cmath>

#include "checks/checks.h"
#include "checks/hormigon.h"
#include "platform/rt/numeros.h"
#include "sections/sections.h"

namespace korvane {

using hormigon::registro;

// Inputs are brought to working units through u and the strengths are divided by u.f to return to
// the caller's force unit. Nothing is validated here: cma and cmh must not be zero.
int CCSR(double b, double h, double r, double fyk, double cma, double fck, double cmh, double At,
         double& Vcu, double& Vsu) {
  const hormigon::Unidades u;
  if (!u.ok) return 1;
  // At is steel area per unit length here, hence u.a / u.l. The torsion functions take an area and
  // the spacing s separately.
  b *= u.l, h *= u.l, r *= u.l, fyk *= u.s, fck *= u.s, At *= u.a / u.l;
  const double d = h - r, fyd = fyk / cma, fcd = fck / cmh;
  // 0.55 sqrt(fcd) in kp/cm2 over b d.
  Vcu = 5500.0 * std::sqrt(fcd / 1e4) * b * d / u.f;
  Vsu = fyd * At * d / u.f;
  return 0;
}

int CCSC(double D, double Cr, double fck, double cmh, double fyk, double cma, double At, double& Vcu,
         double& Vsu) {
  // Zero is accepted for D, Cr, fyk and At, which only lower the strengths, but not for the two
  // divisors or fck.
  if (D < 0 || Cr < 0 || cmh <= 0 || cma <= 0 || fyk < 0 || fck <= 0 || At < 0) {
    registro({" ** ERROR ** en comprobación cortante"});
    registro({"             sección circular (ACI)"});
    registro({" Diam= ", D, " Cr= ", Cr});
    registro({" fyk= ", fyk, " cma= ", cma});
    registro({" fck= ", fck, " cmh= ", cmh});
    registro({" At= ", At});
    return hormigon::falla("CCSC");
  }
  const hormigon::Unidades u;
  if (!u.ok) return 1;
  D *= u.l, fck *= u.s, fyk *= u.s, At *= u.a / u.l;
  // Cr is a fraction of the diameter, which is why it is not converted: D = 1 and Cr = 0.1 give d
  // = 0.5 + 0.3 * 0.8 = 0.74.
  const double d = 0.5 * D + 0.3 * D * (1.0 - 2.0 * Cr), fcd = fck / cmh, fyd = fyk / cma;
  Vcu = 0.85 * 5000.0 * std::sqrt(fcd / 1e4) * D * d / u.f;
  Vsu = 0.85 * d * fyd * At / u.f;
  return 0;
}

int CPUNZ(double a2, double b2, double a1, double b1, double h, double r, double ha, double hb,
          double fck, double cmh, double& Vult) {
  // Missing data means no strength, not an error. This comes before the test for negatives, so a
  // zero here returns 0 whatever the other values are. One of ha and hb may be zero; its pair of
  // faces then adds nothing.
  if (a2 == 0 || b2 == 0 || a1 == 0 || b1 == 0 || h == 0 || fck == 0 || (ha == 0 && hb == 0)) {
    Vult = 0.0;
    return 0;
  }
  if (a2 < 0 || b2 < 0 || a1 < 0 || b1 < 0 || h < 0 || r < 0 || ha < 0 || hb < 0 || fck < 0 ||
      h - r < 0) {
    registro({" ** ERROR ** en comprobación punzonadura"});
    registro({" a2= ", a2, " b2= ", b2});
    registro({" a1= ", a1, " b1= ", b1});
    registro({" ha= ", ha, " hb= ", hb});
    registro({" h= ", h, " r= ", r, " h-r= ", h - r});
    registro({" fck= ", fck});
    return hormigon::falla("CPUNZ");
  }
  const hormigon::Unidades u;
  if (!u.ok) return 1;
  a2 *= u.l, b2 *= u.l, a1 *= u.l, b1 *= u.l, h *= u.l, r *= u.l, ha *= u.l, hb *= u.l, fck *= u.s;
  const double d = h - r;
  // The critical perimeter at d/2 from the column's faces, within the slab.
  const double ap = std::min(a1 + d, a2), bp = std::min(b1 + d, b2);
  // Two faces of width ap and depth ha, and two of width bp and depth hb. With a1 = b1 = 0.4, d =
  // 0.2, a slab wide enough and ha = hb = 0.2, A is 2 * (0.12 + 0.12) = 0.48.
  const double A = 2.0 * (ap * ha + bp * hb);
  // The square root is taken with the stress divided by 1e4, and the result is scaled back; the
  // root is not linear, so the two factors cannot be cancelled.
  const double tau = 1e4 * std::sqrt(fck / cmh / 1e4);
  const double beta = std::max(a1, b1) / std::min(a1, b1);
  // Elongated columns lose strength: the factor stays at 1 up to beta = 2 and falls to 0.75 at
  // beta = 4.
  Vult = std::min(0.5 * (1.0 + 2.0 / beta), 1.0) * tau * A / u.f;
  return 0;
}

namespace {

// Tu1 (struts), Tu2 (stirrups), Tu3 (longitudinal bars) of the wall of area Ae, perimeter ue and
// thickness he, all in working units; the struts' stress limited to 90 kp/cm2.
void torsion(double Ae, double ue, double he, double Al, double At, double s, double fyl, double gs,
             double fck, double gc, double fyt, const hormigon::Unidades& u, double& Tu1,
             double& Tu2, double& Tu3) {
  const double tau = std::min(0.36 * fck / gc, 90.0 * 1e4);
  Tu1 = tau * Ae * he / u.m;
  Tu2 = 2.0 * Ae * At * (fyt / gs) / s / u.m;
  Tu3 = Al * 2.0 * Ae * (fyl / gs) / ue / u.m;
}

// ue is measured on the centre line of the wall, he / 2 inside each face: b = 0.4, h = 0.6 and he
// = 0.1 give 2 * 0.5 + 2 * 0.3 = 1.6.
void rectangulo(double b, double h, double he, double& Ae, double& ue) {
  Ae = b * h - (b - 2 * he) * (h - 2 * he);
  ue = 2 * (h - he) + 2 * (b - he);
}

}  // namespace

// A1 and A2 count only through their sum. he is purely an output: the wall thickness comes from
// ESPTOR_R, whatever value the caller passes in.
int TORU_VHSR(double b, double h, double A1, double A2, double At, double& he, double s, double fyl,
              double gs, double fck, double gc, double fyt, double& Tu1, double& Tu2, double& Tu3) {
  const hormigon::Unidades u;
  if (!u.ok) return 1;
  b *= u.l, h *= u.l, A1 *= u.a, A2 *= u.a, At *= u.a, s *= u.l, fyl *= u.s, fck *= u.s, fyt *= u.s;
  double e = 0.0, Ae = 0.0, ue = 0.0;
  ESPTOR_R(e, b, h);
  rectangulo(b, h, e, Ae, ue);
  torsion(Ae, ue, e, A1 + A2, At, s, fyl, gs, fck, gc, fyt, u, Tu1, Tu2, Tu3);
  // The thickness was worked out from converted sides, so it goes back to the caller's length
  // unit.
  he = e / u.l;
  return 0;
}

// Same calculation as TORU_VHSR, with the longitudinal steel given as one total.
int TORU_PHSR(double b, double h, double Al, double At, double& he, double s, double fyl, double gs,
              double fck, double gc, double fyt, double& Tu1, double& Tu2, double& Tu3) {
  const hormigon::Unidades u;
  if (!u.ok) return 1;
  b *= u.l, h *= u.l, Al *= u.a, At *= u.a, s *= u.l, fyl *= u.s, fck *= u.s, fyt *= u.s;
  double e = 0.0, Ae = 0.0, ue = 0.0;
  ESPTOR_R(e, b, h);
  rectangulo(b, h, e, Ae, ue);
  torsion(Ae, ue, e, Al, At, s, fyl, gs, fck, gc, fyt, u, Tu1, Tu2, Tu3);
  he = e / u.l;
  return 0;
}

int TORU_PHSC(double D, double Al, double At, double& he, double s, double fyl, double gs, double fck,
              double gc, double fyt, double& Tu1, double& Tu2, double& Tu3) {
  const hormigon::Unidades u;
  if (!u.ok) return 1;
  D *= u.l, Al *= u.a, At *= u.a, s *= u.l, fyl *= u.s, fck *= u.s, fyt *= u.s;
  double e = 0.0;
  ESPTOR_C(e, D);
  const double Ae = kPi6 * D * D / 4 - kPi6 * (D - e) * (D - e) / 4;
  // Circumference of the centre line, whose diameter is D - e: with D = 0.5 and e = 0.1 it is
  // about 1.257.
  const double ue = 2 * kPi6 * (D - e) / 2;
  torsion(Ae, ue, e, Al, At, s, fyl, gs, fck, gc, fyt, u, Tu1, Tu2, Tu3);
  he = e / u.l;
  return 0;
}

int TORU_VHST(double h, double hf, double b, double bw, double A1, double A2, double At, double& t1,
              double& t2, double s, double fyl, double gs, double fck, double gc, double fyt,
              double& Tu1, double& Tu2, double& Tu3) {
  const hormigon::Unidades u;
  if (!u.ok) return 1;
  h *= u.l, hf *= u.l, b *= u.l, bw *= u.l, A1 *= u.a, A2 *= u.a, At *= u.a, s *= u.l;
  fyl *= u.s, fck *= u.s, fyt *= u.s;
  double ef = 0.0, ew = 0.0;  // flange and web walls
  ESPTOR_T(ef, ew, h, hf, b, bw);
  const double w = ew, f = ef;
  const double Ae = f * (2 * w + b - bw - 2 * f) + 2 * f * (hf - f) + b * f + 2 * w * (h - hf - w) + bw * w;
  const double ue = 2 * ((b - f) - bw + w) + 2 * (f / 2 + h - w / 2 - hf) + (b - f) + (bw - w) + 2 * (hf - f);
  // The struts are checked with the flange wall f; the web wall w enters only through Ae and ue.
  torsion(Ae, ue, f, A1 + A2, At, s, fyl, gs, fck, gc, fyt, u, Tu1, Tu2, Tu3);
  // The web comes first here, the reverse of the order in which ESPTOR_T gives them.
  t1 = w / u.l;
  t2 = f / u.l;
  return 0;
}

}  // namespace korvane
