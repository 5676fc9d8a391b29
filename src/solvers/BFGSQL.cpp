// The quasi-Newton matrix B = L D L' of PMSQL2: the damped BFGS update on the factors, the
// rank-one corrections, the triangular factor R = D^1/2 L' with its underflow guard, and the
// gradient of the Lagrangian.
#include <cmath>

#include "platform/rt/unidades.h"
#include "solvers/solvers.h"

namespace korvane {

void LDLQL(int N, int NMAX, double* DCL, double* CD, double* Z, double* W) {
  auto l = [&](int i, int j) -> double& { return DCL[(i - 1) + static_cast<long>(j - 1) * NMAX]; };
  auto d = [&](int i) -> double& { return CD[i - 1]; };
  auto z = [&](int i) -> double& { return Z[i - 1]; };
  auto w = [&](int i) -> double& { return W[i - 1]; };

  // B + z z'
  double t = 1;
  for (int j = 1; j <= N; ++j) {
    const double v = z(j), dj = d(j);
    const double tnew = t + v * v / dj;
    const double beta = tnew / t;
    d(j) = dj * beta;
    if (j < N) {
      const double b = v / (dj * tnew);
      if (d(j) > 4 * dj) {
        const double gamma = 1 / beta;
        for (int i = j + 1; i <= N; ++i) {
          const double viejo = l(i, j);
          l(i, j) = b * z(i) + gamma * viejo;
          z(i) -= v * viejo;
        }
      } else {
        for (int i = j + 1; i <= N; ++i) {
          z(i) -= v * l(i, j);
          l(i, j) += b * z(i);
        }
      }
    }
    t = tnew;
  }

  // B - w w': L p = w into Z, then the backward recursion.
  double suma = 0;
  for (int j = 1; j <= N; ++j) {
    double p = w(j);
    for (int k = 1; k < j; ++k) p -= l(j, k) * z(k);
    z(j) = p;
    suma += p * p / d(j);
  }
  t = 1 - suma;
  // The floor keeps D positive when the correction would make B singular or indefinite.
  if (t <= 1.0e-12) t = 1.0e-12;
  for (int j = N; j >= 1; --j) {
    const double p = z(j), dj = d(j);
    const double told = t;
    t += p * p / dj;
    w(j) = p;
    d(j) = dj * told / t;
    if (j < N) {
      const double b = -p / (dj * told);
      for (int i = j + 1; i <= N; ++i) {
        const double viejo = l(i, j);
        l(i, j) += b * w(i);
        w(i) += p * viejo;
      }
    }
  }
}

void BFGSQL(int N, int NMAX, double ALF, double& DBD, double THETA, double* BDEL, double* Y,
            const double* DLA, const double* DLAO, const double* DEL, double* CD, double* DCL) {
  const double alfa = ALF;
  const double sbs = alfa * alfa * DBD;
  double sy = 0;
  for (int i = 0; i < N; ++i) {
    BDEL[i] *= alfa;
    Y[i] = DLA[i] - DLAO[i];
    sy += alfa * DEL[i] * Y[i];
  }
  DBD = sbs;
  // Without a step of positive curvature in B (a zero or underflowed step) there is nothing to
  // update, and the scaling below would divide by zero.
  if (!(sbs > 0) || !std::isfinite(sbs) || !std::isfinite(sy)) return;
  if (sy < THETA * sbs) {
    const double theta = (sbs - THETA * sbs) / (sbs - sy);
    for (int i = 0; i < N; ++i) Y[i] = theta * Y[i] + (1 - theta) * BDEL[i];
    sy = THETA * sbs;
  }
  if (!(sy > 0) || !std::isfinite(sy)) return;
  const double fb = std::sqrt(1 / sbs), fy = std::sqrt(1 / sy);
  for (int i = 0; i < N; ++i) {
    BDEL[i] *= fb;
    Y[i] *= fy;
    if (!std::isfinite(BDEL[i]) || !std::isfinite(Y[i])) return;
  }
  LDLQL(N, NMAX, DCL, CD, Y, BDEL);
}

void UNDFQL(int N, int NMAX, const double* CD, double EPS, int& IFAIL, int IPRINT, double* DCL,
            double* CLF, const double* DF, int IOUT) {
  auto r = [&](int i, int j) -> double& { return DCL[(i - 1) + static_cast<long>(j - 1) * NMAX]; };
  for (int i = 1; i <= N; ++i) {
    const double s = std::sqrt(CD[i - 1]);
    if (!(s > EPS)) {
      IFAIL = 3;
      if (IPRINT) rt::escribeLinea(IOUT, "        *\"UNDERFLOW\" en actualización BFGS");
      return;
    }
    for (int j = i + 1; j <= N; ++j) r(i, j) = r(j, i) * s;
    r(i, i) = s;
  }
  for (int k = 1; k <= N; ++k) {
    const double* rk = DCL + static_cast<long>(k - 1) * NMAX;
    double s = DF[k - 1];
    for (int i = 1; i < k; ++i) s -= rk[i - 1] * CLF[i - 1];
    CLF[k - 1] = s / rk[k - 1];
  }
}

void GRLAQL(int N, int M, int MMAX, int K, const double* DF, const double* DFALT, double* DLA,
            const double* U, const double* DG, int IFLAG) {
  // The upper bound x <= xu is the constraint xu - x >= 0, whose gradient is -e_i: its
  // (non-negative) multiplier enters with the opposite sign to the lower bound's.
  const double* s = IFLAG == 0 ? DF : DFALT;
  for (int i = 0; i < N; ++i) DLA[i] = s[i] - U[M + i] + U[K + i];
  if (IFLAG != 0) return;
  for (int j = 0; j < M; ++j) {
    if (U[j] == 0) continue;
    for (int i = 0; i < N; ++i) DLA[i] -= U[j] * DG[j + static_cast<long>(i) * MMAX];
  }
}

}  // namespace korvane
