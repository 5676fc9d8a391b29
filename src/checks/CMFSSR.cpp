// Ultimate moment in simple bending of rectangular, T and inverted-T concrete sections.
#include <algorithm>
#include <cmath>

#include "checks/checks.h"
#include "checks/hormigon.h"

namespace korvane {

using hormigon::registro;

namespace {

// The ultimate state of the section. Strains of EQFSSR are in units of 1e-4: the tension steel
// at its limit of 10 per mil (100) pivots the section while the concrete's compressed face is
// below its limit of 3.5 per mil (35); the concrete's parabola ends at 2 per mil. With the
// steel at 10 per mil, the face reaches 2 per mil at the depth xi = x/d = 2 / (2 + 10) = 1/6 of
// the neutral axis, and 3.5 per mil at xi = 3.5 / (3.5 + 10) = 0.2593.
constexpr double kAceroLimite = 100.0, kCaraLimite = 35.0;
constexpr double kXiFinParabola = 0.16667, kXiCaraLimite = 0.2593;
// Past xi = 0.2593 the face stays at 3.5 per mil, and the block of the parabola and its
// rectangle at 0.85 fcd has a mean stress of 0.85 (1 - 2 / (3 x 3.5)) = 0.688095 fcd over the
// depth x, its resultant at 99/238 = 0.415966 x from the face.
constexpr double kPsiCaraLimite = 0.688095, kDeltaCaraLimite = 0.415966;
// The steel's modulus (hormigon::kEs, 2.1e10 kp/m2) for strains in units of 1e-4.
constexpr double kEsDiezMilesimas = 2'100'000.0;
// The stress of the concrete's block, 0.85 fcd, and the rectangular block's depth, 0.8 x; the
// rectangle's depth when the neutral axis is at 1/6 of d (the face at 2 per mil): 0.8 / 6 d.
constexpr double kFactorBloque = 0.85, kProfundidadBloque = 0.8, kBloqueFinParabola = 0.1333;
// The strain limits of the steel and the concrete as plain ratios.
constexpr double kEpsAcero = 0.01, kEpsHormigon = 0.0035;

}  // namespace

int EQFSSR(double xi, double wt, double wc, double r, double d, double fyd, double& mu, double& nu) {
  double psi = 0.0, delta = 0.0, ec = 0.0;
  if (xi < 0.0) {
    registro({" ** ERROR ** en comprobación flexión simple"});
    registro({" Posición fibra neutra x = ", xi * d});
    return hormigon::falla("EQFSSR");
  }
  // psi: the block's mean stress over the depth x as a fraction of fcd; delta: the depth of its
  // resultant as a fraction of x; ec: the face's strain. Up to 1/6 the parabola alone, with
  // its peak ratio n = ec / 20 = 5 xi / (1 - xi): psi = 0.85 (n - n^2 / 3); then the parabola and
  // its rectangle: psi = 0.85 (1 - 20 / (3 ec)); the forms below are these in xi.
  if (xi < kXiFinParabola) {
    psi = 4.25 * xi * (3.0 - 8.0 * xi) / (3.0 * (1.0 - xi) * (1.0 - xi));
    delta = (4.0 - 9.0 * xi) / (12.0 - 32.0 * xi);
    ec = kAceroLimite * xi / (1.0 - xi);
  } else if (xi < kXiCaraLimite) {
    psi = kFactorBloque * (16.0 * xi - 1.0) / (15.0 * xi);
    delta = (171.0 * xi * xi - 22.0 * xi + 1.0) / (320.0 * xi * xi - 20.0 * xi);
    ec = kAceroLimite * xi / (1.0 - xi);
  } else {
    psi = kPsiCaraLimite;
    delta = kDeltaCaraLimite;
    ec = kCaraLimite;
  }
  // Compression steel: strain from the face strain (in 1e-4), limited to the yield stress.
  double s = xi > 0.0 ? kEsDiezMilesimas * ec * (xi - r / d) / xi : -fyd;
  s = std::clamp(s, -fyd, fyd);
  nu = psi * xi - wt + wc * s / fyd;
  mu = (1.0 - delta * xi) * psi * xi + wc * (s / fyd) * (d - r) / d;
  return 0;
}

int CMFSSR(double b, double h, double r, double fyk, double cma, double fck, double cmh, double Ast,
           double Asc, double& Mult) {
  if (b <= 0 || h <= 0 || h - r <= 0 || r < 0 || cmh <= 0 || cma <= 0 || fyk <= 0 || fck <= 0 ||
      Ast <= 0 || Asc < 0) {
    registro({" ** ERROR ** en comprobación flexión simple"});
    registro({" b= ", b, " h= ", h, " h-r= ", h - r});
    registro({" fyk= ", fyk, " cma= ", cma});
    registro({" fck= ", fck, " cmh= ", cmh});
    registro({" Ast= ", Ast, " Asc= ", Asc});
    return hormigon::falla("CMFSSR");
  }
  const hormigon::Unidades u;
  if (!u.ok) return 1;
  b *= u.l, h *= u.l, r *= u.l, fyk *= u.s, fck *= u.s, Ast *= u.a, Asc *= u.a;
  const double fyd = fyk / cma, fcd = fck / cmh, d = h - r;
  const double U = fcd * b * d, wt = Ast * fyd / U, wc = Asc * fyd / U;
  double x0 = 0.628, mu = 0.0, n0 = 0.0;
  if (EQFSSR(x0, wt, wc, r, d, fyd, mu, n0) != 0) return 1;
  if (n0 <= 0.0) {
    Mult = mu * U * d / u.m;
    return 0;
  }
  double x1 = 0.1, n1 = 0.0;
  for (int it = 1; it <= 35; ++it) {
    if (EQFSSR(x1, wt, wc, r, d, fyd, mu, n1) != 0) return 1;
    if (std::fabs(n1) <= 1e-8) {
      Mult = mu * U * d / u.m;
      return 0;
    }
    double paso = std::clamp((x0 - x1) * n1 / (n0 - n1), -0.2, 0.2);
    if (paso > x1) paso = x1 - 0.01;
    x0 = x1, n0 = n1, x1 -= paso;
  }
  registro({" ** ERROR ** en CMFSSR"});
  registro({"    realizadas ", 35LL, " iteraciones"});
  registro({"gi1= ", x0, " gi2= ", x1});
  registro({"dabs(axre2)=", std::fabs(n1), "erraxre= ", 1e-8});
  registro({" b= ", b, "h-r= ", d});
  registro({" fyk= ", fyk, "fck= ", fck});
  registro({" Ast= ", Ast, " Asc= ", Asc});
  registro({" Mult= ", mu * U * d, " Gi= ", x1});
  return hormigon::falla("CMFSSR");
}

namespace {

bool datosT(const char* segundo, bool conRecubrimiento, double b, double h, double bw, double hf,
            double r, double fyk, double cma, double fck, double cmh, double Ast, double Asc) {
  if (!(b <= 0 || h <= 0 || h - r <= 0 || r < 0 || cmh <= 0 || cma <= 0 || fyk <= 0 || fck <= 0 ||
        Ast <= 0 || Asc < 0 || bw < 0 || hf < 0 || bw > b || hf > h))
    return true;
  registro({" ** ERROR ** en comp. flexion simple"});
  registro({std::string_view(segundo)});
  if (conRecubrimiento) registro({" b=  ", b, " h=  ", h, " rec=", r});
  else registro({" b=  ", b, " h=  ", h});
  registro({" bw= ", bw, " hf= ", hf, " h-r= ", h - r});
  registro({" fyk= ", fyk, " cma= ", cma});
  registro({" fck= ", fck, " cmh= ", cmh});
  registro({" Ast= ", Ast, " Asc= ", Asc});
  return false;
}

}  // namespace

int CMFSST(double b, double h, double bw, double hf, double r, double fyk, double cma, double fck,
           double cmh, double Ast, double Asc, double& Mult) {
  if (!datosT("             seccion en T normal", true, b, h, bw, hf, r, fyk, cma, fck, cmh, Ast, Asc))
    return hormigon::falla("CMFSST");
  const hormigon::Unidades u;
  if (!u.ok) return 1;
  b *= u.l, h *= u.l, bw *= u.l, hf *= u.l, r *= u.l, fyk *= u.s, fck *= u.s, Ast *= u.a, Asc *= u.a;
  const double fyd = fyk / cma, d = h - r, fc = kFactorBloque * fck / cmh;
  // The compression steel counts once the block is deeper than at the parabola's end.
  const double y0 = (Ast * fyd / fc - (b - bw) * hf) / bw, ylim = kBloqueFinParabola * d;
  double Fsc = 0.0, y = y0;
  if (y0 > ylim) {
    const double y1 = y0 - Asc * fyd / (bw * fc);
    if (y1 >= ylim) {
      Fsc = Asc * fyd;
      y = y1;
    } else {
      y = ylim;
      Fsc = (y0 - ylim) * bw * fc;
    }
  }
  if (y <= std::min(hf, 0.5 * d)) {
    // The block lies in the flange: the rectangle of the flange's width, on converted data.
    const hormigon::SistemaKp kp;
    double m = 0.0;
    if (CMFSSR(b, h, r, fyk, cma, fck, cmh, Ast, Asc, m) != 0) return 1;
    Mult = m / u.m;
    return 0;
  }
  const double hf1 = std::min(hf, 0.5 * d), y1 = std::min(y, 0.5 * d);
  Mult = (Fsc * (d - r) + fc * ((d - hf1 / 2) * (b - bw) * hf1 + (d - y1 / 2) * bw * y1)) / u.m;
  return 0;
}

void TENARM_TI(double x, double d, double r, double fyd, double Es, double esu, double ecu,
               double& st, double& sc) {
  const double xb = d * ecu / (ecu + esu);
  double ec = 0.0, es = 0.0;
  if (x <= xb) {
    ec = esu * (x - r) / (d - x);
    es = esu;
  } else {
    ec = ecu * (x - r) / x;
    es = ecu * (d - x) / x;
  }
  sc = std::clamp(Es * ec, -fyd, fyd);
  st = std::min(Es * es, fyd);
}

int CMFSTI(double b, double h, double bw, double hf, double r, double fyk, double cma, double fck,
           double cmh, double Ast, double Asc, double& Mult) {
  if (!datosT("             de seccion T invertida", false, b, h, bw, hf, r, fyk, cma, fck, cmh, Ast,
              Asc))
    return hormigon::falla("CMFSTI");
  const hormigon::Unidades u;
  if (!u.ok) return 1;
  b *= u.l, h *= u.l, bw *= u.l, hf *= u.l, r *= u.l, fyk *= u.s, fck *= u.s, Ast *= u.a, Asc *= u.a;
  const double fyd = fyk / cma, d = h - r, fc = kFactorBloque * fck / cmh;
  double st = 0.0, sc = 0.0, y = 0.0;
  // The steels' stresses with the neutral axis at the block's depth over 0.8.
  auto tensiones = [&](double y) {
    TENARM_TI(y / kProfundidadBloque, d, r, fyd, hormigon::kEs, kEpsAcero, kEpsHormigon, st, sc);
  };
  auto bloque = [&](double y) {
    tensiones(y);
    return (Ast * st - Asc * sc) / (bw * fc);
  };
  // The depth of the block is the fixed point y = g(y) of the steel forces; g falls as y grows
  // (the tension steel leaves its yield), so g(y) - y has one root, bracketed by 0 and the depth
  // where the tension steel is compressed. Regula falsi with the Illinois halving, which
  // converges where a relaxed fixed-point iteration oscillates (heavy tension steel).
  auto resto = [&](double yy) { return bloque(yy) - yy; };
  double lo = 0.0, hi = std::max(Ast * fyd / (bw * fc), kProfundidadBloque * d) * 1.5, flo = resto(lo), fhi = resto(hi);
  int evaluaciones = 2;
  while (fhi > 0.0 && evaluaciones < 60) hi *= 2, fhi = resto(hi), ++evaluaciones;
  double ynew = lo, yprev = hi;
  bool converge = flo <= 0.0;
  int lado = 0;
  while (!converge && evaluaciones < 200) {
    const double ys = (lo * fhi - hi * flo) / (fhi - flo);
    const double fs = resto(ys);
    ++evaluaciones;
    yprev = ynew;
    ynew = ys;
    if (std::fabs(fs) <= 1e-10 || hi - lo <= 1e-10) {
      converge = true;
      break;
    }
    if (fs > 0) {
      lo = ys, flo = fs;
      if (lado == 1) fhi /= 2;
      lado = 1;
    } else {
      hi = ys, fhi = fs;
      if (lado == -1) flo /= 2;
      lado = -1;
    }
  }
  if (!converge) {
    registro({" ** ERROR ** en CMFSTI"});
    registro({"    realizadas ", static_cast<long long>(evaluaciones), " iteraciones TI G"});
    registro({"y1= ", ynew, " y0= ", yprev});
    registro({"dabs(y1-y0)=", std::fabs(ynew - yprev), " errex= ", 1e-8});
    registro({"   b  = ", b, "    h = ", h});
    registro({"   bw = ", bw, "    hf= ", hf, "     h-r= ", d});
    registro({"   fyk= ", fyk, "   fck= ", fck});
    registro({"   Aat= ", Ast, "   Aac= ", Asc});
    registro({"   MULT = ", 0.0});
    return hormigon::falla("CMFSTI");
  }
  y = ynew;
  tensiones(y);
  const double t = h - hf;
  bool rectangular = y <= t;
  if (rectangular) {
    if (y > 0.5 * d) {
      y = 0.5 * d;
      tensiones(y);
    }
  } else {
    const double y1 = (t * (b - bw) + Ast * fyd / fc) / b;
    tensiones(y1);
    const double y2 = (t * (b - bw) + (Ast * st - Asc * sc) / fc) / b;
    if (std::fabs(y2 - y1) > 1e-8) {
      y = y2 + (y1 - y2) / 2.0;
    } else {
      y = y2;
      if (y2 > 0.5 * d) {
        y = 0.5 * d;
        if (0.5 * d < t) rectangular = true;
        tensiones(y);
      }
    }
  }
  if (rectangular) Mult = (d - r) * sc * Asc + (d - y / 2) * fc * bw * y;
  else Mult = (d - r) * sc * Asc + fc * (((d - t) - (y - t) / 2) * b * (y - t) + (d - t / 2) * bw * t);
  Mult /= u.m;
  return 0;
}

}  // namespace korvane
