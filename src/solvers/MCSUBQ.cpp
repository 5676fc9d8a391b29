// The quadratic subproblem of PMSQL2 as a least-distance problem: MCSUBQ turns it into
// min |z| under E z = f, G z >= h with z = R d + v, MCIGDE solves that, MCDESI solves the
// inequality part through the dual non-negative least squares.
#include <cmath>

#include "solvers/solvers.h"

namespace korvane {

namespace {

// Words of the inner solver's work space: the Householder pivots of the equality rows and the
// reduced right-hand side, then the least-distance problem in the N - ME remaining unknowns.
long trabajoInterno(long me, long n, long mg) {
  const long nr = me > 0 ? n - me : n;
  return (me > 0 ? me + mg : 0) + (nr + 1) * (mg + 2) + 2 * mg;
}

}  // namespace

int LongitudMCSUBQ(int M, int ME, int N) {
  const long mi = M - ME, mg = mi + 2L * N;
  const long total = mg * (N + 1) + (ME + 1L) * (N + 1) + N + 1 + trabajoInterno(ME, N, mg);
  return static_cast<int>(total);
}

void MCDESI(const double* G, int LDG, int MG, int N, const double* H, double* Z, double& ZNRM,
            double* W, int* JW, int& MODE, double* U, int IOUT) {
  if (N <= 0) {
    MODE = 2;
    return;
  }
  for (int i = 0; i < N; ++i) Z[i] = 0;
  ZNRM = 0;
  if (MG <= 0) {
    MODE = 1;
    return;
  }
  const int n1 = N + 1;
  double* q = W;                                   // (N+1) x MG, column j = (row j of G, h_j)
  double* rhs = q + static_cast<long>(n1) * MG;     // N + 1
  double* zz = rhs + n1;                           // N + 1
  double* y = zz + n1;                             // MG
  double* dual = y + MG;                           // MG
  for (int j = 0; j < MG; ++j) {
    double* c = q + static_cast<long>(j) * n1;
    for (int i = 0; i < N; ++i) c[i] = G[j + static_cast<long>(i) * LDG];
    c[N] = H[j];
  }
  for (int i = 0; i < N; ++i) rhs[i] = 0;
  rhs[N] = 1;
  double rnorm = 0;
  NNLS(q, n1, n1, MG, rhs, y, rnorm, dual, zz, JW, MODE, IOUT);
  if (MODE != 1) return;
  if (rnorm <= 0) {
    MODE = 4;
    return;
  }
  double fac = 1;
  for (int j = 0; j < MG; ++j) fac -= H[j] * y[j];
  if (!(fac > 0)) {
    MODE = 4;
    return;
  }
  double s2 = 0;
  for (int i = 0; i < N; ++i) {
    double s = 0;
    for (int j = 0; j < MG; ++j) s += G[j + static_cast<long>(i) * LDG] * y[j];
    Z[i] = s / fac;
    s2 += Z[i] * Z[i];
  }
  ZNRM = std::sqrt(s2);
  MODE = 1;
  for (int j = 0; j < MG; ++j) U[j] = y[j] / fac;
}

// The equality rows are triangularised from the right, E Q = [L 0], which fixes the first MC
// components of Q'z; the inequality rows, transformed alike, then bound the remaining N - MC
// components, whose least-distance problem MCDESI solves. The equality multipliers follow from
// the stationarity z = E'u_E + G'u_G in the transformed coordinates.
void MCIGDE(double* E, int LDE, int MC, int N, double* F, double* G, int LDG, int MG, double* H,
            double* Z, double& ZNRM, double* W, int* JW, int& MODE, double* U, int IOUT) {
  for (int i = 0; i < N; ++i) Z[i] = 0;
  if (MC == 0 && MG == 0) {
    ZNRM = 0;
    MODE = 1;
    return;
  }
  if (MC == 0) {
    MCDESI(G, LDG, MG, N, H, Z, ZNRM, W, JW, MODE, U, IOUT);
    return;
  }
  if (MC >= N) {
    MODE = 2;
    return;
  }
  auto e = [&](int i, int k) -> double& { return E[(i - 1) + static_cast<long>(k - 1) * LDE]; };
  auto g = [&](int r, int k) -> double& { return G[(r - 1) + static_cast<long>(k - 1) * LDG]; };
  double* piv = W;  // MC
  for (int i = 1; i <= MC; ++i)
    HOUSQL(1, i, i + 1, N, &e(i, 1), LDE, piv[i - 1], &e(std::min(i + 1, MC), 1), LDE, 1, MC - i);
  // First MC components of Q'z.
  for (int i = 1; i <= MC; ++i) {
    if (e(i, i) == 0) {
      MODE = 2;
      return;
    }
    double s = F[i - 1];
    for (int k = 1; k < i; ++k) s -= e(i, k) * Z[k - 1];
    Z[i - 1] = s / e(i, i);
    F[i - 1] = Z[i - 1];
  }
  double* ug = U + MC;
  if (MG > 0) {
    // G Q, row by row, and the right-hand side of the reduced problem.
    for (int i = 1; i <= MC; ++i) HOUSQL(2, i, i + 1, N, &e(i, 1), LDE, piv[i - 1], G, LDG, 1, MG);
    double* h2 = piv + MC;  // MG
    for (int r = 1; r <= MG; ++r) {
      double s = H[r - 1];
      for (int k = 1; k <= MC; ++k) s -= g(r, k) * Z[k - 1];
      h2[r - 1] = s;
    }
    double znr = 0;
    MCDESI(&g(1, MC + 1), LDG, MG, N - MC, h2, Z + MC, znr, h2 + MG, JW, MODE, ug, IOUT);
    if (MODE != 1) return;
  }
  // Equality multipliers: L'u_E = (Q'z)_1 - (G Q)_1' u_G.
  for (int i = MC; i >= 1; --i) {
    double s = Z[i - 1];
    for (int r = 1; r <= MG; ++r) s -= g(r, i) * ug[r - 1];
    for (int k = i + 1; k <= MC; ++k) s -= e(k, i) * U[k - 1];
    U[i - 1] = s / e(i, i);
  }
  for (int i = MC; i >= 1; --i) HOUSQL(2, i, i + 1, N, &e(i, 1), LDE, piv[i - 1], Z, 1, 1, 1);
  double s2 = 0;
  for (int i = 0; i < N; ++i) s2 += Z[i] * Z[i];
  ZNRM = std::sqrt(s2);
  MODE = 1;
}

void MCSUBQ(int M, int ME, int MMAX, int N, int NMAX, const double* R, const double* CV,
            const double* A, const double* CON, const double* DL, const double* DU, double* D,
            double* U, int& MODE, double* W, int* JW, int IOUT) {
  MODE = 0;
  if (N <= 0 || ME >= N) {
    MODE = 1;
    return;
  }
  const int mi = M - ME, mg = mi + 2 * N;
  auto r = [&](int i, int k) { return R[(i - 1) + static_cast<long>(k - 1) * NMAX]; };
  auto a = [&](int j, int k) { return A[(j - 1) + static_cast<long>(k - 1) * MMAX]; };
  double* gm = W;                                      // MG x N
  double* h = gm + static_cast<long>(mg) * N;          // MG
  double* em = h + mg;                                 // (ME+1) x N
  const int lde = ME + 1;
  double* f = em + static_cast<long>(lde) * N;         // ME + 1
  double* z = f + lde;                                 // N
  double* znrm = z + N;                                // 1
  double* interno = znrm + 1;
  auto gg = [&](int row, int k) -> double& { return gm[(row - 1) + static_cast<long>(k - 1) * mg]; };
  auto ee = [&](int row, int k) -> double& { return em[(row - 1) + static_cast<long>(k - 1) * lde]; };

  for (long k = 0; k < static_cast<long>(mg) * N; ++k) gm[k] = 0;
  // R^-1 row by row (row j of R^-1 solves R't = e_j, by columns of R), and -R^-1 below it;
  // D serves as the contiguous work vector.
  double* t = D;
  for (int j = 1; j <= N; ++j) {
    for (int i = j; i <= N; ++i) {
      const double* ri = R + static_cast<long>(i - 1) * NMAX;
      double s = (i == j) ? 1.0 : 0.0;
      for (int k = j; k < i; ++k) s -= ri[k - 1] * t[k - 1];
      t[i - 1] = s / ri[i - 1];
    }
    for (int i = j; i <= N; ++i) {
      gg(mi + j, i) = t[i - 1];
      gg(mi + N + j, i) = -t[i - 1];
    }
  }
  // a R^-1 for a row a of the constraint gradients: y'R = a.
  auto filaPorRinv = [&](int fila, auto&& destino) {
    for (int l = 1; l <= N; ++l) {
      const double* rl = R + static_cast<long>(l - 1) * NMAX;
      double s = a(fila, l);
      for (int k = 1; k < l; ++k) s -= t[k - 1] * rl[k - 1];
      t[l - 1] = s / rl[l - 1];
    }
    for (int l = 1; l <= N; ++l) destino(l) = t[l - 1];
  };
  for (int row = 1; row <= mi; ++row)
    filaPorRinv(ME + row, [&](int k) -> double& { return gg(row, k); });
  for (int row = 1; row <= ME; ++row)
    filaPorRinv(row, [&](int k) -> double& { return ee(row, k); });

  for (int row = 1; row <= mi; ++row) {
    double s = 0;
    for (int k = 1; k <= N; ++k) s += gg(row, k) * CV[k - 1];
    h[row - 1] = s - CON[ME + row - 1];
  }
  for (int i = 1; i <= N; ++i) {
    double s = 0;  // (R^-1 v)_i
    for (int k = i; k <= N; ++k) s += gg(mi + i, k) * CV[k - 1];
    h[mi + i - 1] = DL[i - 1] + s;
    h[mi + N + i - 1] = -s - DU[i - 1];
  }
  for (int row = 1; row <= ME; ++row) {
    double s = 0;
    for (int k = 1; k <= N; ++k) s += ee(row, k) * CV[k - 1];
    f[row - 1] = s - CON[row - 1];
  }
  int modo = 0;
  MCIGDE(em, lde, ME, N, f, gm, mg, mg, h, z, *znrm, interno, JW, modo, U, IOUT);
  MODE = modo - 1;
  // d = R^-1 (z - v)
  for (int i = N; i >= 1; --i) {
    double s = z[i - 1] - CV[i - 1];
    for (int k = i + 1; k <= N; ++k) s -= r(i, k) * D[k - 1];
    D[i - 1] = s / r(i, i);
  }
}

}  // namespace korvane
