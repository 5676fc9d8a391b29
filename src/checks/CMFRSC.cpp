// Ultimate axial force of circular concrete sections with bars on a circle: the resultants by
// closed-form integrals over the compressed circular segment, the search of the neutral axis.
#include <algorithm>
#include <array>
#include <cmath>

#include "checks/checks.h"
#include "checks/hormigon.h"
#include "platform/rt/numeros.h"

namespace korvane {

using hormigon::registro;

namespace {

constexpr int kMaxBarras = 16;

struct Segmento {
  double R, c, s1, s2;  // radius, x - R, heights above the centre of the two levels
  Segmento(double D, double x, double u1, double u2)
      : R(D / 2), c(x - D / 2), s1(u1 + D / 2 - x), s2(u2 + D / 2 - x) {}
  double q(double s) const { return std::max(R * R - s * s, 0.0); }
  double as(double s) const { return std::asin(std::clamp(s / R, -1.0, 1.0)); }
  template <class F>
  double entre(F f) const { return f(s2) - f(s1); }
  // Integrals over the chord of w, s w, s^2 w, s^3 w (s from the centre).
  double i0() const { return entre([&](double s) { return 0.5 * s * std::sqrt(q(s)) + 0.5 * R * R * as(s); }); }
  double i1() const { return entre([&](double s) { return -std::pow(q(s), 1.5) / 3.0; }); }
  double i2() const {
    return entre([&](double s) {
      return s / 8.0 * (2 * s * s - R * R) * std::sqrt(q(s)) + std::pow(R, 4) / 8.0 * as(s);
    });
  }
  double i3() const {
    return entre([&](double s) { return std::pow(q(s), 2.5) / 5.0 - R * R * std::pow(q(s), 1.5) / 3.0; });
  }
};

}  // namespace

double AREASEG(double D, double x, double u1, double u2) { return Segmento(D, x, u1, u2).i0(); }

double MOMSEG1(double D, double x, double u1, double u2) {
  const Segmento g(D, x, u1, u2);
  return g.c * g.i0() + g.i1();
}

double MOMSEG2(double D, double x, double u1, double u2) {
  const Segmento g(D, x, u1, u2);
  return g.c * g.c * g.i0() + 2 * g.c * g.i1() + g.i2();
}

double MOMSEG3(double D, double x, double u1, double u2) {
  const Segmento g(D, x, u1, u2);
  const double K = MOMSEG2(D, x, u1, u2), J = MOMSEG1(D, x, u1, u2);
  return 3 * g.c * K - 3 * g.c * g.c * J + g.c * g.c * g.c * g.i0() + g.i3();
}

void RESUSC(double x, double D, double r, double fyk, double cma, double fck, double cmh, int Nrs,
            double Aat, const double* ybarra, double& N, double& M) {
  const double d = D - r, R = D / 2, fyd = fyk / cma, fcd = fck / cmh;
  // Curvature (per mil per metre), the level where the parabola ends, the lowest compressed level.
  double phi = 0.0, u0 = x, a = 0.0;
  if (x <= d / 6) {
    phi = 10.0 / (d - x);
  } else if (x <= 7 * d / 27) {
    phi = 10.0 / (d - x);
    u0 = (d - x) / 5;
  } else if (x <= D) {
    phi = 3.5 / x;
    u0 = 2 * x / 3.5;
  } else {
    phi = 2.0 / (x - 3 * D / 7);
    u0 = x - 3 * D / 7;
    a = x - D;
  }
  const double Nc = 2 * fcd * (phi * MOMSEG1(D, x, a, u0) - phi * phi / 4 * MOMSEG2(D, x, a, u0) +
                               AREASEG(D, x, u0, x));
  const double Mc = (R - x) * Nc + 2 * fcd * (phi * MOMSEG2(D, x, a, u0) -
                                              phi * phi / 4 * MOMSEG3(D, x, a, u0) +
                                              MOMSEG1(D, x, u0, x));
  N = Nc;
  M = Mc;
  for (int i = 0; i < Nrs; ++i) {
    const double s = std::clamp((ybarra[i] - (R - x)) * phi * 21'000'000.0, -fyd, fyd);
    const double F = Aat / Nrs * s;
    N += F;
    M += ybarra[i] * F;
  }
}

int CMFRSC(double D, double r, double fyk, double cma, double fck, double cmh, int Nrs, double Aat,
           double Nd, double Md, double& Nult, double& X) {
  auto datos = [&] {
    registro({" diam= ", D});
    registro({" diam-rec= ", D - r});
    registro({" fyk= ", fyk, " cma= ", cma});
    registro({" fck= ", fck, " cmh= ", cmh});
    registro({" nrs= ", static_cast<long long>(Nrs)});
    registro({" Aat= ", Aat});
    registro({" Nd = ", Nd});
  };
  if (D <= 0 || D - r <= 0 || r < 0 || cmh <= 0 || cma <= 0 || fyk <= 0 || fck <= 0 || Nrs < 2 ||
      Nrs > kMaxBarras || Nd <= 0 || Aat <= 0) {
    registro({" ** ERROR ** en comprobación flexión recta"});
    registro({"             sección circular"});
    registro({" Diam= ", D});
    registro({" diam-r= ", D - r});
    registro({" fyk= ", fyk, " cma= ", cma});
    registro({" fck= ", fck, " cmh= ", cmh});
    registro({" Nrs= ", static_cast<long long>(Nrs)});
    registro({" Nd= ", Nd});
    registro({" Aat= ", Aat});
    return hormigon::falla("CMFRSC");
  }
  const hormigon::Unidades u;
  if (!u.ok) return 1;
  const double Dc = D * u.l, rc = r * u.l, fykc = fyk * u.s, fckc = fck * u.s, Ac = Aat * u.a;
  const double Ndc = Nd * u.f, Mdc = Md * u.m;
  std::array<double, kMaxBarras> y{};
  for (int i = 0; i < Nrs; ++i) y[i] = (Dc / 2 - rc) * std::sin(2 * kPi * i / Nrs + kPi / 2);
  const double e = std::fabs(Mdc) / std::max(Ndc, 1e-14);
  const bool porNM = e > Dc;
  double N = 0.0, M = 0.0;
  auto f = [&](double x) {
    RESUSC(x, Dc, rc, fykc, cma, fckc, cmh, Nrs, Ac, y.data(), N, M);
    return porNM ? N / M - 1.0 / e : M / N - e;
  };
  auto fin = [&](double x) {
    Nult = N / u.f;
    X = x;
    return 0;
  };
  // Bracketing with growing steps. Working on M/N, a depth that gives no compression or too
  // large a ratio is too shallow: the largest such depth is the lower bound towards which the
  // search comes down from a negative end.
  double x = X > 0 ? X : Dc / 2;
  double xp = 0, fp = 0, xn = 0, fn = 0, lb = 0.0;
  bool hayP = false, hayN = false;
  int k = 0, evaluaciones = 0;
  while (!(hayP && hayN)) {
    if (evaluaciones == 99) {
      registro({" ** ERROR ** en CMFRSC"});
      registro({"    realizadas ", static_cast<long long>(evaluaciones), " iteraciones"});
      registro({"X1= ", xn, " ERREX1= ", fn});
      registro({"X2= ", xp, " ERREX2= ", fp});
      registro({"SIGNOP=", hayP, " SIGNON=", hayN});
      registro({"dabs(ERREX2)=", std::fabs(fp), " errex= ", 1e-7});
      datos();
      registro({" Nult= ", N / u.f, " X= ", x});
      return hormigon::falla("CMFRSC");
    }
    const double fx = f(x);
    ++evaluaciones;
    if (!porNM && N <= 0) {
      lb = std::max(lb, x);
      x = hayN ? 0.5 * (lb + xn) : x + 0.1 * Dc;
      continue;
    }
    if (std::fabs(fx) <= 1e-7) return fin(x);
    if (fx > 1e-7) {
      if (!hayP) xp = x, fp = fx, hayP = true;
      if (!porNM) lb = std::max(lb, x);
      if (hayN) break;
      ++k;
      x = porNM ? std::max(x - 0.1 * k * Dc, 0.0) : x + 0.1 * k * Dc;
    } else {
      if (!hayN) xn = x, fn = fx, hayN = true;
      if (hayP) break;
      x = porNM ? x + 0.2 * Dc : 0.5 * (lb + x);
    }
  }
  // Refinement: the secant through the last two points, the bracket's midpoint when it falls
  // outside or when the last point gave no compression.
  double xa = xn, fa = fn, xb = xp, fb = fp;
  bool mitad = false;
  for (int it = 1; it <= 50; ++it) {
    const double lo = std::min(xn, xp), hi = std::max(xn, xp);
    double den = fa - fb;
    if (std::fabs(den) <= 1e-14) den = std::copysign(1e-14, den);
    double xs = xb - fb * (xa - xb) / den;
    if (mitad || !(xs > lo && xs < hi)) xs = 0.5 * (lo + hi);
    double fs = f(xs);
    mitad = !porNM && N <= 0;
    if (mitad) fs = 1.0;  // too shallow
    else if (std::fabs(fs) <= 1e-7) return fin(xs);
    if (fs > 0) xp = xs, fp = fs;
    else xn = xs, fn = fs;
    xa = xb, fa = fb, xb = xs, fb = fs;
  }
  registro({" ** ERROR ** en CMFRSC"});
  registro({"    realizadas ", 50LL, " iteraciones"});
  registro({"EX2= ", porNM ? N / M : M / N, " EXD= ", porNM ? 1.0 / e : e, " X= ", xb});
  registro({"dabs(ERREX2)=", std::fabs(fb), " errex= ", 1e-7});
  datos();
  return hormigon::falla("CMFRSC");
}

}  // namespace korvane
