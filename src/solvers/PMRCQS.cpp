// The convex quadratic programme of PMRCAD, solved by the dual active-set method on the inverse
// Z of the Cholesky factor of the (shifted) objective matrix and the triangular factor R of the
// active normals, both kept by plane rotations; and PMRCQP, which builds the programme of one
// iteration with its extra variable and judges the result.
#include <cmath>

#include "solvers/solvers.h"

namespace korvane {

namespace {

// Serves both as the smallest pivot the Cholesky loop accepts and as the largest scaled violation
// that counts as none.
constexpr double kEps = 1.0e-30;
constexpr double kGrande = 1.0e20;

// The rotation of (p, q) onto its first axis: r, gamma, delta.
void rotacion(double p, double q, double& r, double& ga, double& de) {
  // Dividing by the larger magnitude keeps the squares from overflowing; p and q must not both be
  // zero, since t is a divisor. With p = 3 and q = 4, t = 4, r = 4 * 1.25 = 5, ga = 0.6 and de =
  // 0.8.
  const double t = std::fabs(p) >= std::fabs(q) ? std::fabs(p) : std::fabs(q);
  r = t * std::sqrt((p / t) * (p / t) + (q / t) * (q / t));
  ga = p / r;
  de = q / r;
}

}  // namespace

int IteracionesMaximasPMRCQS(int n, int M) { return 50 * (n + M) + 1000; }

// Minimises CL'x + x'Hx/2 subject to a_k'x >= RH_k, with equality for k <= MEQ, and XL <= x <= XU.
// Constraints are numbered 1..M general, then n lower bounds, then n upper bounds. H needs both
// triangles filled, because the gradient reads all of it; its diagonal is shifted during the run
// and put back before returning. On a normal end the first NACT entries of W hold the multipliers,
// in the order of IACT.
void PMRCQS(int n, int M, int MEQ, const double* XL, const double* XU, const double* A, int LDA,
            const double* RH, const double* CL, double* H, int LDH, double* X, int& NACT,
            int* IACT, int& INFO, double& DIAG, double* W) {
  NACT = 0;
  auto a = [&](int i, int k) { return A[(i - 1) + static_cast<long>(k - 1) * LDA]; };
  auto h = [&](int i, int j) -> double& { return H[(i - 1) + static_cast<long>(j - 1) * LDH]; };
  // W is laid out as n multipliers, the n x n matrix Z, packed R with n spare places, three
  // n-vectors, then M + 2n scale factors. For n = 2 this gives oR = 6, oW = 11, oD = 13, oX = 15
  // and oA = 17.
  const long oR = n + static_cast<long>(n) * n;
  const long oW = oR + static_cast<long>(n) * (n + 3) / 2;
  const long oD = oW + n, oX = oD + n, oA = oX + n;
  auto u = [&](int k) -> double& { return W[k - 1]; };
  auto z = [&](int i, int j) -> double& { return W[n + static_cast<long>(j - 1) * n + i - 1]; };
  // Packed upper triangle by columns: column j starts after the j(j-1)/2 entries of the columns
  // before it, so only i <= j may be addressed.
  auto r = [&](int i, int j) -> double& { return W[oR + static_cast<long>(j) * (j - 1) / 2 + i - 1]; };
  auto w = [&](int i) -> double& { return W[oW + i - 1]; };
  auto dsal = [&](int i) -> double& { return W[oD + i - 1]; };
  auto x0 = [&](int i) -> double& { return W[oX + i - 1]; };
  auto sigma = [&](int k) -> double& { return W[oA + k - 1]; };
  auto x = [&](int i) -> double& { return X[i - 1]; };
  // s is a movable window into the storage of R. Here it lies on the n places after the full
  // triangle, where it cannot overwrite a factor column; when a constraint is taken up it is moved
  // onto column NACT + 1, so that s becomes the new column without copying.
  long oS = oW - n;
  auto s = [&](int i) -> double& { return W[oS + i - 1]; };

  // Scale factors; a zero normal that cannot be satisfied ends the call at once.
  for (int k = 1; k <= M; ++k) {
    double t = 0;
    for (int i = 1; i <= n; ++i) t += a(i, k) * a(i, k);
    if (t > 0) {
      sigma(k) = 1 / std::sqrt(t);
    } else if (RH[k - 1] == 0) {
      sigma(k) = 0;
    } else {
      // A zero normal reads 0 >= RH: false for a positive RH, true for a negative one, and false
      // for any equality with nonzero RH. A harmless row gets scale 0, which hides it from the
      // search for violations.
      INFO = -k;
      if (k <= MEQ || RH[k - 1] > 0) return;
      sigma(k) = 0;
    }
  }
  // The sign of sigma records the state: positive is inactive, negative is active, zero is
  // ignored. Bounds have unit normals and need no scaling.
  for (int k = M + 1; k <= M + 2 * n; ++k) sigma(k) = 1;

  // Diagonal shift that makes H positive definite by the 2 x 2 estimates.
  DIAG = 0;
  for (int i = 1; i <= n; ++i) {
    dsal(i) = h(i, i);
    DIAG = std::fmax(DIAG, kEps - h(i, i));
    for (int j = i + 1; j <= n; ++j) {
      // For the pair H = (1 2; 2 1), t = -1 + 4/2 = 1, exactly the shift that lifts its lowest
      // eigenvalue -1 to zero. The doubling after the loop gives DIAG = 2 and a positive definite
      // (3 2; 2 3).
      double t = -std::fmin(h(i, i), h(j, j));
      const double v = std::fabs(h(i, i) - h(j, j)) + std::fabs(h(i, j));
      if (v > 0) t += h(i, j) * h(i, j) / v;
      DIAG = std::fmax(DIAG, t);
    }
  }
  auto desplaza = [&]() {
    // Always starts from the saved diagonal, so repeated shifts replace one another instead of
    // adding up.
    for (int i = 1; i <= n; ++i) h(i, i) = dsal(i) + DIAG;
  };
  if (DIAG > 0) {
    DIAG *= 2;
    desplaza();
  }
  // Cholesky factor H = R'R, the shift raised until it succeeds.
  for (bool hecho = false; !hecho;) {
    hecho = true;
    for (int j = 1; j <= n && hecho; ++j) {
      for (int i = 1; i <= j; ++i) {
        double t = h(i, j);
        for (int l = 1; l < i; ++l) t -= r(l, i) * r(l, j);
        if (i < j) {
          r(i, j) = t / r(i, i);
        } else if (!(t >= kEps)) {
          // The pivot t at column j: v with v_j = 1 estimates how much more shift it needs.
          u(j) = 1;
          double suma = 0;
          for (int l = j - 1; l >= 1; --l) {
            double sm = 0;
            for (int m = l + 1; m <= j; ++m) sm += r(l, m) * u(m);
            u(l) = -sm / r(l, l);
            suma += u(l) * u(l);
          }
          // The vector v satisfies v'Hv = t on the leading block, so t / (1 + suma) is a Rayleigh
          // quotient and bounds the lowest eigenvalue from above. The sum is doubled so that the
          // shift grows quickly over the retries. u is only scratch here.
          DIAG = 2 * (DIAG + kEps - t / (1 + suma));
          // A NaN in H also ends here, because the pivot test is written to fail on NaN; without
          // this exit the retries would never stop.
          if (!std::isfinite(DIAG)) {
            INFO = -(M + 2 * n + 1);
            for (int q = 1; q <= n; ++q) h(q, q) = dsal(q);
            return;
          }
          desplaza();
          hecho = false;
          break;
        } else {
          r(j, j) = std::sqrt(t);
        }
      }
    }
  }
  // Z = R^-1, row by row.
  for (int i = 1; i <= n; ++i) {
    for (int l = 1; l < i; ++l) z(i, l) = 0;
    // After this Z'HZ = I, and rotating columns of Z preserves that. The storage of R is then free
    // to hold the factor of the active normals, which starts empty.
    z(i, i) = 1 / r(i, i);
    for (int j = i; j <= n - 1; ++j) {
      double sm = 0;
      for (int l = i; l <= j; ++l) sm += z(i, l) * r(l, j + 1);
      z(i, j + 1) = -sm / r(j + 1, j + 1);
    }
  }

  // progreso is a countdown: negative values let at least ten passes with a violation go by before
  // the first reference point is stored, and later the objective is compared on every third such
  // pass.
  int iteracion = 1, refinado = 0, progreso = -std::max(10, n);
  const int tope = IteracionesMaximasPMRCQS(n, M);
  int p = 1;
  double xmag = 0, res = 0, parnew = 0, parinc = 0, ratio = 0;
  int knext = 0, elegido = 0;

  // Upper bounds are written as -x >= -XU, so that every constraint has the same >= form. With n =
  // 2 and M = 3, q = 4, 5 are the lower bounds and q = 6, 7 the upper ones.
  auto rhsDe = [&](int q) { return q <= M ? RH[q - 1] : q <= M + n ? XL[q - M - 1] : -XU[q - M - n - 1]; };
  // Component i of the normal of constraint q.
  auto normal = [&](int q, int i) {
    if (q <= M) return a(i, q);
    if (q <= M + n) return q - M == i ? 1.0 : 0.0;
    return q - M - n == i ? -1.0 : 0.0;
  };
  // Measures the size of the terms that make up the objective. Beyond kGrande the component is
  // added as it is, so that its square cannot overflow.
  auto mag = [&]() {
    double m = 0;
    for (int i = 1; i <= n; ++i) {
      const double xi = std::fabs(x(i));
      m += xi <= kGrande ? xi * (std::fabs(CL[i - 1]) + std::fabs(h(i, i) * x(i))) : xi;
    }
    return m;
  };
  // Back substitution for R w = s over the active columns. It overwrites the first NACT entries of
  // w, so whatever gradient or normal was there must already have been used.
  auto mult = [&]() {
    for (int k = NACT; k >= 1; --k) {
      double t = s(k);
      for (int l = k + 1; l <= NACT; ++l) t -= r(k, l) * w(l);
      w(k) = t / r(k, k);
    }
  };
  // Ratio test: finds the active inequality whose multiplier reaches zero first along the dual
  // step. Equalities are passed over because their multipliers may take either sign. With res < 0,
  // pairs (u, w) of (2, 4) and (3, 1) give ratios 0.5 and 3, and the first is chosen. The ratio is
  // only meaningful when elegido is nonzero.
  auto choose = [&]() {
    elegido = 0;
    for (int k = 1; k <= NACT; ++k) {
      if (IACT[k - 1] <= MEQ || !(res * w(k) < 0)) continue;
      const double t = u(k) / w(k);
      if (elegido == 0 || std::fabs(t) < std::fabs(ratio)) {
        elegido = k;
        ratio = t;
      }
    }
  };
  // Folds s(NACT+2..nu) into s(NACT+1) from the bottom up, turning the columns of Z in step.
  // Columns 1..NACT stay as they are, so R remains valid. The folded entries are not cleared, and
  // must not be read afterwards.
  auto rot = [&](int nu) {
    for (int l = nu; l >= NACT + 2; --l) {
      if (s(l) == 0) continue;
      double rr, ga, de;
      rotacion(s(l - 1), s(l), rr, ga, de);
      s(l - 1) = rr;
      for (int i = 1; i <= n; ++i) {
        const double zi = z(i, l - 1), zl = z(i, l);
        z(i, l - 1) = ga * zi + de * zl;
        z(i, l) = ga * zl - de * zi;
      }
    }
  };
  // Removes active constraint k by moving its column to the end of R, one neighbour at a time,
  // with a rotation restoring the triangle after each exchange. nu is the last column to rotate:
  // NACT alone, or NACT + 1 when s lies there as a pending column. The sign of sigma is flipped
  // first, while IACT still names the constraint.
  auto drop = [&](int k, int nu) {
    sigma(IACT[k - 1]) = -sigma(IACT[k - 1]);
    for (; k < NACT; ++k) {
      double rr, ga, de;
      rotacion(r(k, k + 1), r(k + 1, k + 1), rr, ga, de);
      for (int i = 1; i <= k; ++i) std::swap(r(i, k), r(i, k + 1));
      r(k, k) = rr;
      // The column being moved out had nothing in row k + 1, but this place still holds the
      // diagonal of its neighbour; it must be zero before the rotation below fills it.
      r(k + 1, k + 1) = 0;
      for (int l = k + 1; l <= nu; ++l) {
        const double rk = r(k, l), rk1 = r(k + 1, l);
        r(k, l) = ga * rk + de * rk1;
        r(k + 1, l) = ga * rk1 - de * rk;
      }
      for (int i = 1; i <= n; ++i) {
        const double zk = z(i, k), zk1 = z(i, k + 1);
        z(i, k) = ga * zk + de * zk1;
        z(i, k + 1) = ga * zk1 - de * zk;
      }
      IACT[k - 1] = IACT[k];
      u(k) = u(k + 1);
    }
    --NACT;
  };

  // w = c + H x - sum u_k (normal of active constraint k).
  auto gradienteResiduo = [&]() {
    for (int i = 1; i <= n; ++i) {
      double t = CL[i - 1];
      for (int j = 1; j <= n; ++j) t += h(i, j) * x(j);
      w(i) = t;
    }
    for (int k = 1; k <= NACT; ++k) {
      const int q = IACT[k - 1];
      if (q <= M)
        for (int i = 1; i <= n; ++i) w(i) -= u(k) * a(i, q);
      else if (q <= M + n)
        w(q - M) -= u(k);
      else
        w(q - M - n) += u(k);
    }
  };

  // P6 solves from x = 0 for the current active set and P7 corrects an existing point; both run
  // through P8 and P9 to P11. P12 drops wrong multipliers, P13 picks a violated constraint, P19
  // and P20 step towards it, P21 adds it, and P22 decides between refining and ending.
  enum class Paso { P6, P7, P8, P9, P11, P12, P13, P19, P20, P21, P22, Fin };
  Paso paso = Paso::P6;
  for (;;) {
    switch (paso) {
      case Paso::P6:
        oS = oW - n;
        for (int i = 1; i <= n; ++i) {
          x(i) = 0;
          w(i) = CL[i - 1];
        }
        for (int k = 1; k <= NACT; ++k) {
          u(k) = 0;
          s(k) = rhsDe(IACT[k - 1]);
        }
        xmag = 0;
        p = 1;
        paso = NACT > 0 ? Paso::P8 : Paso::P9;
        break;

      case Paso::P7:
        // s goes back to the spare places: its last window may now be a live column of R, which
        // the writes below would destroy.
        oS = oW - n;
        p = 2;
        gradienteResiduo();
        for (int k = 1; k <= NACT; ++k) {
          const int q = IACT[k - 1];
          if (q <= M) {
            double t = RH[q - 1];
            for (int i = 1; i <= n; ++i) t -= a(i, q) * x(i);
            s(k) = t;
          } else if (q <= M + n) {
            s(k) = XL[q - M - 1] - x(q - M);
          } else {
            s(k) = x(q - M - n) - XU[q - M - n - 1];
          }
        }
        paso = NACT > 0 ? Paso::P8 : Paso::P9;
        break;

      case Paso::P8: {
        // Forward substitution for R's = residual; adding the combination of the first NACT
        // columns of Z then puts x on the active constraints.
        for (int i = 1; i <= NACT; ++i) {
          double t = s(i);
          for (int l = 1; l < i; ++l) t -= r(l, i) * s(l);
          s(i) = t / r(i, i);
        }
        // x += sum s_l z_l; w + H delta is the residual of the gradient condition at the new x.
        for (int i = 1; i <= n; ++i) {
          double t = 0;
          for (int l = 1; l <= NACT; ++l) t += s(l) * z(i, l);
          x(i) += t;
        }
        gradienteResiduo();
        paso = Paso::P9;
        break;
      }

      case Paso::P9:
        for (int i = 1; i <= n; ++i) {
          double t = 0;
          for (int l = 1; l <= n; ++l) t += z(l, i) * w(l);
          s(i) = t;
        }
        // The free columns of Z carry x to the minimum without leaving the active constraints,
        // while the leading part of s corrects the multipliers through mult. With no active
        // constraints after P6 the result is -ZZ'c, the unconstrained minimum.
        for (int j = NACT + 1; j <= n; ++j)
          for (int i = 1; i <= n; ++i) x(i) -= s(j) * z(i, j);
        if (NACT > 0) {
          mult();
          for (int k = 1; k <= NACT; ++k) u(k) += w(k);
        }
        paso = Paso::P11;
        break;

      case Paso::P11:
        xmag = std::fmax(xmag, mag());
        // During refinement a solve from zero gets one correcting pass. P7 sets p to 2, so this
        // cannot repeat itself.
        paso = (p == 1 && refinado == 1) ? Paso::P7 : Paso::P12;
        break;

      case Paso::P12: {
        // Only the first bad multiplier is dropped, since removing it changes the others; P7 then
        // recomputes them. The negated test also catches NaN.
        int k = 0;
        for (int q = 1; q <= NACT; ++q)
          if (!(u(q) >= 0) && IACT[q - 1] > MEQ) {
            k = q;
            break;
          }
        if (k > 0) {
          drop(k, NACT);
          paso = Paso::P7;
        } else {
          paso = Paso::P13;
        }
        break;
      }

      case Paso::P13: {
        double cvmax = 0;
        for (int k = 1; k <= M + 2 * n; ++k) {
          if (!(sigma(k) > 0)) continue;
          double rk, t;
          if (k <= M) {
            rk = -RH[k - 1];
            t = std::fabs(RH[k - 1]);
            for (int i = 1; i <= n; ++i) {
              rk += a(i, k) * x(i);
              t += std::fabs(x(i) * a(i, k));
            }
          } else if (k <= M + n) {
            const int j = k - M;
            rk = x(j) - XL[j - 1];
            t = std::fabs(XL[j - 1]) + std::fabs(x(j));
          } else {
            const int j = k - M - n;
            rk = XU[j - 1] - x(j);
            t = std::fabs(x(j)) + std::fabs(XU[j - 1]);
          }
          // General rows are measured as distances, so they compare fairly with bounds: normal (3,
          // 4) has scale 0.2, and a residual of -10 counts as 2, less than a bound missed by 3. An
          // equality is violated on either side.
          double v = k <= M ? -rk * sigma(k) : -rk;
          if (k <= MEQ) v = std::fabs(v);
          if (v <= cvmax) continue;
          // Skips residuals that vanish when added to the magnitudes they were computed from;
          // taking up such rounding noise could make the method cycle.
          if (t + std::fabs(rk) <= t || t + 1.5 * std::fabs(rk) <= t + std::fabs(rk)) continue;
          cvmax = v;
          res = rk;
          knext = k;
        }
        INFO = iteracion;
        if (cvmax <= kEps) {
          paso = Paso::P22;
          break;
        }
        // Progress check: a run whose objective no longer rises has converged as far as it can.
        if (progreso == -1) {
          for (int i = 1; i <= n; ++i) x0(i) = x(i);
          progreso = 0;
        } else if (progreso == 2) {
          // f is twice the change in the objective since x0, computed from the difference of the
          // points to limit cancellation, and fa is the size of its terms. A dual method must
          // raise the objective as constraints enter, so a change that is negative or lost beside
          // fa means stagnation.
          double f = 0, fa = 0;
          for (int i = 1; i <= n; ++i) {
            const double di = x(i) - x0(i);
            double t = 2 * CL[i - 1], ta = std::fabs(2 * CL[i - 1]);
            for (int j = 1; j <= n; ++j) {
              const double hy = h(i, j) * (x0(j) + x(j));
              t += hy;
              ta += std::fabs(hy);
            }
            f += di * t;
            fa += std::fabs(di) * ta;
          }
          INFO = 0;
          if (fa + f <= fa || fa + 1.5 * f <= fa + f) {
            paso = Paso::P22;
            break;
          }
          for (int i = 1; i <= n; ++i) x0(i) = x(i);
          progreso = 0;
        } else {
          ++progreso;
        }
        // The constraint KNEXT is taken up.
        if (++iteracion > tope) {
          INFO = -(M + 2 * n + 1);
          paso = Paso::Fin;
          break;
        }
        // From here until P21, s is column NACT + 1 of R.
        oS = oR + static_cast<long>(NACT) * (NACT + 1) / 2;
        for (int i = 1; i <= n; ++i) w(i) = normal(knext, i);
        for (int i = 1; i <= n; ++i) {
          double t = 0;
          for (int l = 1; l <= n; ++l) t += z(l, i) * w(l);
          s(i) = t;
        }
        parnew = 0;
        // With n active constraints no free direction is left, so any further normal depends on
        // them.
        bool dependiente = NACT == n, completo = false;
        if (!dependiente) rot(n);
        // Quick dependence test on the column that the new normal would take.
        if (NACT > 0 && NACT < n) {
          // aa is the diagonal that the new normal would give R. If it is lost in the rounding of
          // its own sum, the normal is dependent; if it is only small beside the length of the
          // normal, the component test below decides.
          double aa = 0, bb = 0, ee = 0;
          for (int i = 1; i <= n; ++i) {
            const double wz = w(i) * z(i, NACT + 1);
            aa += wz;
            bb += std::fabs(wz);
            ee += std::fabs(z(i, NACT + 1));
          }
          if (bb + 0.1 * std::fabs(aa) <= bb || bb + 0.2 * std::fabs(aa) <= bb + 0.1 * std::fabs(aa)) {
            dependiente = true;
          } else {
            ee /= sigma(knext);
            if (ee + 0.1 * std::fabs(aa) <= ee || ee + 0.2 * std::fabs(aa) <= ee + 0.1 * std::fabs(aa))
              completo = true;
          }
        }
        if (dependiente || completo) {
          mult();
          if (completo) {
            dependiente = true;
            for (int i = 1; i <= n && dependiente; ++i) {
              double aa = normal(knext, i), bb = std::fabs(normal(knext, i));
              for (int k = 1; k <= NACT; ++k) {
                const double t = w(k) * normal(IACT[k - 1], i);
                aa -= t;
                bb += std::fabs(t);
              }
              if (bb + 0.1 * std::fabs(aa) > bb && bb + 0.2 * std::fabs(aa) > bb + 0.1 * std::fabs(aa))
                dependiente = false;
            }
          }
          if (dependiente) {
            // x cannot move when the normal is dependent, so only multipliers change. If none of
            // them blocks, the constraint contradicts the active ones and INFO carries its
            // negative number; otherwise the blocking one is removed and the step is tried again.
            choose();
            INFO = -knext;
            if (elegido == 0) {
              paso = Paso::P22;
            } else {
              parinc = parnew = ratio;
              paso = Paso::P20;
            }
            break;
          }
        }
        paso = Paso::P19;
        break;
      }

      case Paso::P19: {
        const double sumy = s(NACT + 1);
        // The full step cancels the residual, because x moves along a column whose product with
        // the normal is sumy. With res = -6 and sumy = 2, step = 3 and parinc = 1.5. A blocking
        // ratio of 0.5 gives t = 2/3, step = 1 and res = -4, and the rest is left for the next
        // round.
        double step = -res / sumy;
        parinc = step / sumy;
        elegido = 0;
        if (NACT > 0) {
          mult();
          choose();
          if (elegido != 0) {
            const double t = 1 - ratio / parinc;
            if (t <= 0) {
              elegido = 0;
            } else {
              step = ratio * sumy;
              parinc = ratio;
              res = t * res;
            }
          }
        }
        for (int i = 1; i <= n; ++i) x(i) += step * z(i, NACT + 1);
        parnew += parinc;
        paso = NACT >= 1 ? Paso::P20 : Paso::P21;
        break;
      }

      case Paso::P20: {
        for (int k = 1; k <= NACT; ++k) {
          // The clamp removes small negative values left by rounding, notably in the multiplier
          // that has just been driven to zero.
          u(k) -= parinc * w(k);
          if (IACT[k - 1] > MEQ) u(k) = std::fmax(0.0, u(k));
        }
        if (elegido == 0) {
          paso = Paso::P21;
          break;
        }
        const int viejo = NACT;
        drop(elegido, viejo + 1);
        const int cuantos = std::min(n, viejo + 1);
        const long nuevo = oR + static_cast<long>(NACT) * (NACT + 1) / 2;
        // The pending column must move down to follow the smaller triangle. Copying upwards in
        // index is correct even where the ranges overlap, as the destination lies below the
        // source.
        for (int i = 1; i <= cuantos; ++i) W[nuevo + i - 1] = W[oS + i - 1];
        oS = nuevo;
        rot(cuantos);
        paso = Paso::P19;
        break;
      }

      case Paso::P21: {
        ++NACT;
        // parnew has gathered the parts of all partial steps, so it is the whole multiplier of the
        // new constraint.
        u(NACT) = parnew;
        IACT[NACT - 1] = knext;
        sigma(knext) = -sigma(knext);
        const double m = mag();
        xmag = std::fmax(xmag, m);
        // A drop to under a hundredth of the largest size seen means that big terms have cancelled
        // and x has lost digits, so the point is rebuilt from zero with the same active set.
        if (m < 0.01 * xmag)
          paso = Paso::P6;
        else if (refinado == 1)
          paso = Paso::P7;
        else
          paso = Paso::P13;
        break;
      }

      case Paso::P22:
        // The first arrival, even after an apparent contradiction, starts a refining phase that
        // goes back through the checks; only the second one ends the run.
        if (refinado == 0) {
          refinado = 1;
          progreso = -1;
          paso = Paso::P7;
          break;
        }
        paso = Paso::Fin;
        break;

      case Paso::Fin:
        // Besides restoring H, this sets variables with active bounds exactly on them, free of
        // rounding.
        for (int i = 1; i <= n; ++i) h(i, i) = dsal(i);
        for (int k = 1; k <= NACT; ++k) {
          const int q = IACT[k - 1];
          if (q > M && q <= M + n) x(q - M) = XL[q - M - 1];
          else if (q > M + n) x(q - M - n) = XU[q - M - n - 1];
        }
        return;
    }
  }
}

// Variable NP, called xi here, scales the violated constraints so that the linearised ones can be
// met. D receives the step with xi in its last place, and U the multipliers. estado becomes 5 if
// no usable xi is found, and U is then left unchanged.
void PMRCQP(int N, int M, int MEQ, const double* G, const double* C, double* CN, int IA, int NP,
            int NB, double* U, double* B, double* D, double* XU, double* XL, double* CL,
            double* RHS, double* WQ, int* IACT, int& estado) {
  auto b = [&](int i, int j) -> double& { return B[(i - 1) + static_cast<long>(j - 1) * NP]; };
  if (estado < 0) {
    // These two states build a symmetric box from the XU supplied by the caller; other negative
    // states get a very wide one. Nonnegative states keep the bounds and the last row of B from
    // before.
    if (estado == -111 || estado == -101) {
      for (int j = 0; j < N; ++j) XL[j] = -XU[j];
    } else {
      for (int j = 0; j < N; ++j) {
        XU[j] = 1.0e6;
        XL[j] = -1.0e6;
      }
    }
    XL[NP - 1] = 0;
    for (int k = 1; k <= NP; ++k) b(NP, k) = b(k, NP) = 0;
  }
  for (int j = 0; j < N; ++j) CL[j] = G[j];
  // The large negative cost drives xi up to its bound, outweighing the other terms unless they are
  // of comparable size.
  CL[NP - 1] = -1.0e10;
  for (int i = 0; i < M; ++i) {
    double& cx = CN[(NP - 1) + static_cast<long>(i) * IA];
    // Equalities and violated rows get C as the coefficient of xi, so xi = 1 asks for full
    // correction and less asks for a share: C = -3 with xi = 0.5 requires a'd >= 1.5. Satisfied
    // rows keep their full slack, a'd >= -C.
    if (i < MEQ || C[i] < 0) {
      RHS[i] = 0;
      cx = C[i];
    } else {
      RHS[i] = -C[i];
      cx = 0;
    }
  }
  int nact = 0, info = 0;
  double diag = 0;
  // PMRCQS numbers the upper bound of xi as M + 2 * NP, so NB has to equal 2 * NP for activa to
  // recognise it.
  const int cotaXi = M + NB;
  auto activa = [&]() {
    for (int k = 0; k < nact; ++k)
      if (IACT[k] == cotaXi) return true;
    return false;
  };
  // Must match the failure code of PMRCQS for n = NP. It lies just past the largest constraint
  // number, so it cannot be confused with a contradictory constraint.
  const int agotado = -(M + 2 * NP + 1);
  // Set on each call, because an earlier one may have left a reduced bound here.
  XU[NP - 1] = 1;
  PMRCQS(NP, M, MEQ, XL, XU, CN, IA, RHS, CL, B, NP, D, nact, IACT, info, diag, WQ);
  double xi = D[NP - 1];
  if (info == agotado || !(xi > 1.0e-6)) {
    estado = 5;
    return;
  }
  if (!activa()) {
    // xi stopped short of 1, so the limit is tightened to 0.9 of what was reached, for example
    // 0.45 after 0.5. This leaves the step some freedom, and the second solve must find the bound
    // active.
    XU[NP - 1] = 0.9 * xi;
    PMRCQS(NP, M, MEQ, XL, XU, CN, IA, RHS, CL, B, NP, D, nact, IACT, info, diag, WQ);
    xi = D[NP - 1];
    if (info == agotado || !(xi > 1.0e-6) || nact == 0 || !activa()) {
      estado = 5;
      return;
    }
  }
  // Inactive constraints get zero, and multipliers of the variable bounds are not passed on.
  for (int i = 0; i < M; ++i) U[i] = 0;
  for (int k = 0; k < nact; ++k)
    if (IACT[k] <= M) U[IACT[k] - 1] = WQ[k];
}

}  // namespace korvane
