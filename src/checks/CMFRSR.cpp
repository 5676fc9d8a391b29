// Ultimate axial force of rectangular concrete sections under axial force with uniaxial or
// biaxial bending.
#include <algorithm>
#include <array>
#include <cmath>

#include "checks/checks.h"
#include "checks/hormigon.h"

namespace korvane {

using hormigon::registro;

namespace {

// Capacity of the row arrays. CMFRSR rejects a larger nrh before it fills them, and the loops over
// rows stop at this bound as well.
constexpr int kMaxFilas = 10;

// Rows parallel to b: the outer two with nrb bars, the inner ones with 2, equally spaced.
void filas(double h, double r, int nrb, int nrh, std::array<double, kMaxFilas>& y,
           std::array<int, kMaxFilas>& n) {
  // Heights are measured from the section's centre, positive towards the compressed face: h = 0.5,
  // r = 0.05 and nrh = 3 give 0.2, 0 and -0.2. The spacing divides by nrh - 1, so at least two
  // rows are needed.
  const int m = std::min(nrh, kMaxFilas);
  for (int k = 0; k < m; ++k) {
    y[k] = (h / 2 - r) - k * (h - 2 * r) / (nrh - 1);
    n[k] = (k == 0 || k == m - 1) ? nrb : 2;
  }
}

}  // namespace

void RESUSR(double& x, double b, double h, double d, double fyd, double fcd, int nrb, int nrh,
            double Aat, const double* yfila, const int* nfila, double& N, double& M) {
  double Fc = 0.0, Mc = 0.0, ec = 0.0;
  // Strains are in units of 1e-4. The two branches meet at x = h: there ec = 20 / (4/7) = 35 and
  // the mean stress is 0.85 (1 - 64/336) = 0.688 fcd, the constants of the branch below, so the
  // search sees no jump.
  if (x > h) {
    // Whole section compressed: the fibre at 3/7 of the depth held at 2 per mil.
    const double eta = x / h;
    ec = 20.0 * eta / (eta - 3.0 / 7.0);
    Fc = (1.0 - 64.0 / (21.0 * (7.0 * eta - 3.0) * (7.0 * eta - 3.0))) * 0.85 * h * b * fcd;
    Mc = (0.5 - 3.0 * (2401.0 * eta * eta - 2058.0 * eta + 185.0) /
                    (14.0 * (1029.0 * eta * eta - 882.0 * eta + 125.0))) * Fc * h;
  } else {
    const double xi = x / d;
    double psi = 0.688095, delta = 0.415966;
    ec = 35.0;
    // Up to xi = 1/6 and then up to 0.2593 the steel at 100 sets the strains: ec is 20 at the
    // first limit and 35 at the second, where the initial constants take over.
    if (xi >= 0.0 && xi <= 0.1667) {
      psi = 4.25 * xi * (3.0 - 8.0 * xi) / (3.0 * (1.0 - xi) * (1.0 - xi));
      delta = (4.0 - 9.0 * xi) / (12.0 - 32.0 * xi);
      ec = 100.0 * xi / (1.0 - xi);
    } else if (xi > 0.1667 && xi <= 0.2593) {
      psi = 0.85 * (16.0 * xi - 1.0) / (15.0 * xi);
      delta = (171.0 * xi * xi - 22.0 * xi + 1.0) / (320.0 * xi * xi - 20.0 * xi);
      ec = 100.0 * xi / (1.0 - xi);
    }
    Fc = psi * x * b * fcd;
    Mc = (h / 2 - delta * x) * Fc;
  }
  // The bar strains below divide by x, so it is kept off zero. The concrete's forces were already
  // computed with the value passed in.
  if (x < 1e-14) x = 1e-14;
  N = Fc;
  M = Mc;
  // The divisor is the number of bars that filas lays out: 2 nrb in the outer rows plus 2 (nrh -
  // 2) in the inner ones.
  const double barra = Aat / (2.0 * (nrb + nrh - 2));
  for (int k = 0; k < std::min(nrh, kMaxFilas); ++k) {
    // The row's height above the neutral axis times the curvature ec / x gives its strain. With h
    // = 0.5, x = 0.3, y = 0.2 and ec = 35, it is 0.25 x 35 / 0.3 = 29.2, then limited to the yield
    // stress.
    const double s = std::clamp((yfila[k] - h / 2 + x) * ec * 2'100'000.0 / x, -fyd, fyd);
    const double F = nfila[k] * s * barra;
    N += F;
    M += yfila[k] * F;
  }
}

int CMFRSR(double b, double h, double r, double fyk, double cma, double fck, double cmh, int nrb,
           int nrh, double Aat, double Nd, double Md, double& NULT) {
  if (b <= 0 || h <= 0 || h - r <= 0 || r < 0 || cmh <= 0 || cma <= 0 || fyk <= 0 || fck <= 0 ||
      nrb <= 0 || nrh <= 1 || nrh > kMaxFilas || Nd <= 0 || Aat <= 0) {
    registro({" ** ERROR ** en comprobacion flexion recta"});
    registro({"             sección rectangular"});
    registro({" b=  ", b, " h=  ", h});
    registro({" h-r= ", h - r});
    registro({" fyk= ", fyk, " cma= ", cma});
    registro({" fck= ", fck, " cmh= ", cmh});
    registro({" nrb= ", static_cast<long long>(nrb), " nrh= ", static_cast<long long>(nrh)});
    registro({" Aat= ", Aat, "  Nd= ", Nd});
    return hormigon::falla("CMFRSR");
  }
  const hormigon::Unidades u;
  if (!u.ok) return 1;
  b *= u.l, h *= u.l, r *= u.l, fyk *= u.s, fck *= u.s, Aat *= u.a, Nd *= u.f, Md *= u.m;
  const double fyd = fyk / cma, fcd = fck / cmh, d = h - r;
  std::array<double, kMaxFilas> y{};
  std::array<int, kMaxFilas> n{};
  filas(h, r, nrb, nrh, y, n);
  // The eccentricity never drops below this minimum, so a zero moment still gives a ratio to
  // search for. With h = 0.5 and b = 0.3 the candidates are 0.025, 0.033 and 0.02, and 0.033
  // governs.
  const double emin = std::max({h / 20.0, 0.02 * h / b, 0.02});
  const double e = std::max(std::fabs(Md) / Nd, emin);
  double N = 0.0, M = 0.0;
  // Within the depth the ratio M/N is followed, beyond it N/M, so both ends converge alike.
  auto f = [&](double x) {
    RESUSR(x, b, h, d, fyd, fcd, nrb, nrh, Aat, y.data(), n.data(), N, M);
    return e <= h ? M / N - e : N / M - 1.0 / e;
  };
  // Secant search without a bracket. f leaves its resultants in N and M, so f(x1) must be the last
  // evaluation before N is returned.
  double x0 = 0.6 * h, f0 = f(x0), x1 = 0.9 * h, f1 = 0.0;
  for (int it = 1; it <= 100; ++it) {
    f1 = f(x1);
    if (std::fabs(f1) <= 1e-8) {
      NULT = N / u.f;
      return 0;
    }
    double den = f0 - f1;
    if (std::fabs(den) <= 1e-14) den = std::copysign(1e-14, den);
    double s = (x0 - x1) * f1 / den;
    // No step exceeds 5% of the depth, which keeps a nearly flat secant from throwing x far
    // outside the section.
    if (std::fabs(s) > 0.05 * h) s = std::copysign(0.05 * h, s);
    x0 = x1, f0 = f1, x1 -= s;
  }
  registro({" ** ERROR ** en CMFRSR"});
  registro({"    realizadas ", 100LL, " iteraciones"});
  registro({"ex2= ", e <= h ? M / N : N / M, " exd= ", e <= h ? e : 1.0 / e});
  registro({"abs(errex2)=", std::fabs(f1), " errex= ", 1e-8});
  registro({" b= ", b, " h= ", h, " h-r= ", d});
  registro({" fyk= ", fyk, "fck= ", fck});
  registro({" Aat= ", Aat});
  registro({" Nd= ", Nd, " Md= ", Md, " NULT= ", N});
  return hormigon::falla("CMFRSR");
}

int CMFESR(double b, double h, double r, double fyk, double cma, double fck, double cmh, int Nrb,
           int Nrh, double Aat, double Nd, double Mx, double My, double& Nult) {
  if (b <= 0 || h <= 0 || h - 2 * r <= 0 || r < 0 || Nd < 0 || cmh <= 0 || cma <= 0 || Nrb < 1 ||
      Nrh < 2 || fyk <= 0 || fck <= 0 || Aat <= 0) {
    registro({" ** ERROR ** en comprobación flexión esviada"});
    registro({" b= ", b, " h= ", h, " r= ", r, " h-r= ", h - r});
    registro({" fyk= ", fyk, " Cma= ", cma});
    registro({" fck= ", fck, " Cmh= ", cmh});
    registro({" Aat= ", Aat, " Nrb= ", static_cast<long long>(Nrb), " Nrh= ", static_cast<long long>(Nrh)});
    registro({" Nd = ", Nd, " Mx = ", Mx, " My = ", My});
    return hormigon::falla("CMFESR");
  }
  const hormigon::Unidades u;
  if (!u.ok) return 1;
  b *= u.l, h *= u.l, r *= u.l, fyk *= u.s, fck *= u.s, Aat *= u.a, Nd *= u.f, Mx *= u.m, My *= u.m;
  // The uniaxial checks below run on the converted data.
  const hormigon::SistemaKp kp;
  const double fyd = fyk / cma, fcd = fck / cmh;
  // A zero Nd avoids the division here, but with a moment it is still rejected by CMFRSR; it gives
  // a result just when both moments are zero.
  const double ex = Nd > 0 ? std::fabs(Mx) / Nd : std::fabs(Mx);
  const double ey = Nd > 0 ? std::fabs(My) / Nd : std::fabs(My);
  double n = 0.0;
  int r1 = 0;
  if (ex == 0.0 && ey == 0.0) {
    n = fyd * Aat + 0.8 * fcd * b * h;
  } else if (ey == 0.0) {
    r1 = CMFRSR(b, h, r, fyk, cma, fck, cmh, Nrb, Nrh, Aat, Nd, Mx, n);
  } else if (ex == 0.0) {
    r1 = CMFRSR(h, b, r, fyk, cma, fck, cmh, Nrb, Nrh, Aat, Nd, My, n);
  } else {
    const double nu = Nd / (fcd * b * h), w = fyd * Aat / (fcd * b * h);
    static constexpr double kBeta[] = {0.6, 0.7, 0.8, 0.9, 0.9, 0.8, 0.7,
                                       0.6, 0.6, 0.6, 0.5, 0.5, 0.4};
    double beta = 0.4;
    // Linear interpolation between table entries 0.1 apart: nu = 0.25 gives i = 2, t = 0.5 and
    // beta = 0.85. From 1.2 on, the last entry, 0.4, holds. The bound on i + 1 covers a quotient
    // that rounds up to 12.
    if (nu < 1.2) {
      const int i = std::max(0, static_cast<int>(std::floor(nu / 0.1)));
      const double t = (nu - 0.1 * i) / 0.1;
      beta = kBeta[i] + t * (kBeta[std::min(i + 1, 12)] - kBeta[i]);
    }
    if (w > 0.6) beta += 0.1;
    if (w < 0.2) beta -= 0.1;
    // The axis with the larger eccentricity relative to its side governs, and the other is added
    // to it reduced by beta. With h = 0.5, b = 0.3, ex = 0.10, ey = 0.03 and beta = 0.85, e = 0.10
    // + 0.85 x 0.03 x 0.5 / 0.3 = 0.1425. It is passed as e Nd because CMFRSR divides by Nd again.
    if (ex / ey >= h / b) {
      const double e = ex + beta * ey * h / b;
      r1 = CMFRSR(b, h, r, fyk, cma, fck, cmh, Nrb, Nrh, Aat, Nd, e * Nd, n);
    } else {
      const double e = ey + beta * ex * b / h;
      r1 = CMFRSR(h, b, r, fyk, cma, fck, cmh, Nrb, Nrh, Aat, Nd, e * Nd, n);
    }
  }
  if (r1 != 0) return 1;
  Nult = n / u.f;
  return 0;
}

}  // namespace korvane
