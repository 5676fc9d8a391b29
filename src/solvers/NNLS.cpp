// Non-negative least squares by the active-set method, with the Householder transformation and
// the plane rotation it is built on.
#include <cmath>

#include "platform/rt/unidades.h"
#include "solvers/solvers.h"

namespace korvane {

// Solves the least-squares problem min |A x - b| with x >= 0, keeping the columns of the positive
// variables in an upper triangle and the other variables at zero. NNLS drives the rest: it picks a
// column by its dual value, HOUSQL reflects it into the triangle, and GIVCQL with GIVAQL mend the
// triangle when a column leaves. A and B are overwritten by these transformations, and each
// accepted one must reach both or the system no longer matches. The first nsetp entries of INDEX
// name the triangle's columns in order, and those from iz1 on name the variables at zero.
void HOUSQL(int MODE, int LPIVOT, int L1, int M, double* U, int IUE, double& UP, double* CVEC,
            int ICE, int ICV, int NCV) {
  // With the pivot in the last row, L1 is M + 1 and the call does nothing: there is nothing below
  // to clear.
  if (LPIVOT <= 0 || LPIVOT >= L1 || L1 > M) return;
  auto u = [&](int k) -> double& { return U[(k - 1) * IUE]; };
  double cl = std::fabs(u(LPIVOT));
  if (MODE != 2) {
    // Dividing by the largest magnitude keeps the squares below from overflowing or vanishing.
    for (int k = L1; k <= M; ++k) cl = std::fmax(cl, std::fabs(u(k)));
    if (cl <= 0) return;
    const double clinv = 1.0 / cl;
    double sm = (u(LPIVOT) * clinv) * (u(LPIVOT) * clinv);
    for (int k = L1; k <= M; ++k) sm += (u(k) * clinv) * (u(k) * clinv);
    // The root of the construction is taken in single precision, as the method has always done;
    // the transformation is then orthogonal to about seven digits.
    cl *= std::sqrt(sm);
    // The new pivot takes the sign opposite to the old one, so that UP adds magnitudes and loses
    // no digits. For the column (3, 4) the pivot becomes -5 and UP is 3 + 5 = 8.
    if (u(LPIVOT) > 0) cl = -cl;
    UP = u(LPIVOT) - cl;
    u(LPIVOT) = cl;
  } else if (cl <= 0) {
    return;
  }
  if (NCV <= 0) return;
  // The reflection vector is UP at the pivot and the column's own entries below it. Applied to (3,
  // 4) itself: b = 8 * -5 = -40, sm = 24 + 16 = 40, the factor is -1, and the result is (-5, 0).
  double b = UP * u(LPIVOT);
  if (b >= 0) return;
  b = 1.0 / b;
  for (int j = 1; j <= NCV; ++j) {
    // ICE is the stride between elements of one vector, ICV the stride between vectors.
    double* c = CVEC + ICE * (LPIVOT - 1) + (j - 1) * ICV;  // the pivot element of vector j
    double sm = c[0] * UP;
    for (int k = L1; k <= M; ++k) sm += c[ICE * (k - LPIVOT)] * u(k);
    if (sm == 0) continue;
    sm *= b;
    c[0] += sm * UP;
    for (int k = L1; k <= M; ++k) c[ICE * (k - LPIVOT)] += sm * u(k);
  }
}

// Gives the rotation that takes (P1, P2) to (SIG, 0). Dividing by the larger magnitude keeps the
// ratio within 1: for (3, 4), CO = 0.6, SI = 0.8 and SIG = 5.
void GIVCQL(double P1, double P2, double& CO, double& SI, double& SIG) {
  if (std::fabs(P1) > std::fabs(P2)) {
    const double xr = P2 / P1;
    const double yr = std::sqrt(1.0 + xr * xr);
    CO = std::copysign(1.0 / yr, P1);
    SI = CO * xr;
    SIG = std::fabs(P1) * yr;
  } else if (P2 != 0) {
    const double xr = P1 / P2;
    const double yr = std::sqrt(1.0 + xr * xr);
    SI = std::copysign(1.0 / yr, P2);
    CO = SI * xr;
    SIG = std::fabs(P2) * yr;
  } else {
    SIG = 0;
    CO = 0;
    SI = 1;
  }
}

void GIVAQL(double CO, double SI, double& X, double& Y) {
  const double x = X;
  X = CO * x + SI * Y;
  Y = -SI * x + CO * Y;
}

void NNLS(double* A, int MDA, int M, int N, double* B, double* X, double& RNORM, double* W,
          double* ZZ, int* INDEX, int& MODE, int IOUT) {
  MODE = 1;
  if (M <= 0 || N <= 0) {
    MODE = 2;
    return;
  }
  auto a = [&](int i, int j) -> double& { return A[(i - 1) + static_cast<long>(j - 1) * MDA]; };
  auto col = [&](int j) { return A + static_cast<long>(j - 1) * MDA; };
  auto x = [&](int i) -> double& { return X[i - 1]; };
  auto b = [&](int i) -> double& { return B[i - 1]; };
  auto w = [&](int i) -> double& { return W[i - 1]; };
  auto zz = [&](int i) -> double& { return ZZ[i - 1]; };
  auto index = [&](int i) -> int& { return INDEX[i - 1]; };

  for (int i = 1; i <= N; ++i) {
    x(i) = 0;
    index(i) = i;
  }
  // Between column changes iz1 and npp1 both equal nsetp + 1.
  int iz1 = 1, nsetp = 0, npp1 = 1;
  // The limit counts the inner passes of the whole run, not those of one entering variable.
  const int itmax = 3 * N;
  int iter = 0;
  double up = 0;

  // ZZ := the solution of the triangular system of the columns in P (right-hand side in ZZ).
  auto resuelveTriangular = [&]() {
    for (int ip = nsetp; ip >= 1; --ip) {
      if (ip < nsetp) {
        const int jj = index(ip + 1);
        const double z = zz(ip + 1);
        for (int l = 1; l <= ip; ++l) zz(l) -= a(l, jj) * z;
      }
      zz(ip) /= a(ip, index(ip));
    }
  };

  bool terminar = false;
  while (!terminar) {
    // Dual vector of the variables held at zero.
    for (int iz = iz1; iz <= N; ++iz) {
      const int j = index(iz);
      double sm = 0;
      // The rows above npp1 are solved exactly by the triangle, so only the rest of b carries
      // residual.
      for (int l = npp1; l <= M; ++l) sm += a(l, j) * b(l);
      w(j) = sm;
    }
    // The entering variable: the largest positive dual value, the first among equals.
    int iz = 0, j = 0;
    for (;;) {
      double wmax = 0;
      int izmax = 0;
      for (int k = iz1; k <= N; ++k)
        if (w(index(k)) > wmax) {
          wmax = w(index(k));
          izmax = k;
        }
      // Also reached when no column is left at zero.
      if (wmax <= 0) {
        terminar = true;
        break;
      }
      iz = izmax;
      j = index(iz);
      // HOUSQL changes only the pivot element of the column, so putting this value back undoes a
      // rejected trial.
      const double asave = a(npp1, j);
      HOUSQL(1, npp1, npp1 + 1, M, col(j), 1, up, nullptr, 1, 1, 0);
      double unorm = 0;
      for (int l = 1; l <= nsetp; ++l) unorm += a(l, j) * a(l, j);
      unorm = std::sqrt(unorm);
      // A nearly dependent column is refused: a hundredth of its new diagonal must still show when
      // added to the norm of the part above. With a norm of 1, a diagonal of 1e-15 is lost in
      // rounding.
      if ((unorm + 0.01 * std::fabs(a(npp1, j))) - unorm > 0) {
        for (int l = 1; l <= M; ++l) zz(l) = b(l);
        HOUSQL(2, npp1, npp1 + 1, M, col(j), 1, up, ZZ, 1, 1, 1);
        // The value the entering variable would take; it must be positive, whatever rounding did
        // to its dual value.
        const double ztest = zz(npp1) / a(npp1, j);
        if (ztest > 0) break;
      }
      a(npp1, j) = asave;
      // Zero keeps the next scan from choosing the same column again.
      w(j) = 0;
    }
    if (terminar) break;

    // J moves into P.
    for (int l = 1; l <= M; ++l) b(l) = zz(l);
    index(iz) = index(iz1);
    index(iz1) = j;
    ++iz1;
    nsetp = npp1;
    ++npp1;
    // Must come before the entries under the pivot are cleared, since they hold the reflection
    // vector.
    for (int jz = iz1; jz <= N; ++jz) HOUSQL(2, nsetp, npp1, M, col(j), 1, up, col(index(jz)), 1, MDA, 1);
    for (int l = npp1; l <= M; ++l) a(l, j) = 0;
    w(j) = 0;
    resuelveTriangular();

    // Inner loop: move towards the new solution, dropping the variables that would turn negative.
    for (;;) {
      if (iter >= itmax) {
        MODE = 3;
        rt::escribeLinea(IOUT, " NNLS Excesivo numero de iteraciones.");
        terminar = true;
        break;
      }
      ++iter;
      // 2 means that no variable blocks the step, as a blocking fraction does not exceed 1. A
      // variable going from 2 to -2 blocks at 2 / 4 = 0.5.
      double alpha = 2;
      int jj = 0;
      for (int ip = 1; ip <= nsetp; ++ip) {
        const int l = index(ip);
        if (zz(ip) <= 0) {
          const double t = -x(l) / (zz(ip) - x(l));
          if (alpha > t) {
            alpha = t;
            jj = ip;
          }
        }
      }
      if (alpha == 2) {
        for (int ip = 1; ip <= nsetp; ++ip) x(index(ip)) = zz(ip);
        if (!(iz1 <= N && nsetp < M)) terminar = true;
        break;
      }
      for (int ip = 1; ip <= nsetp; ++ip) {
        const int l = index(ip);
        x(l) += alpha * (zz(ip) - x(l));
      }
      // Remove variable index(jj) from P, and then every other one whose value is not positive.
      for (;;) {
        const int i = index(jj);
        x(i) = 0;
        // The later columns move one place left, each with one entry below the diagonal. Rotating
        // rows jr - 1 and jr clears it, and the same rotation goes through the other columns and
        // b.
        for (int jr = jj + 1; jr <= nsetp; ++jr) {
          const int ii = index(jr);
          index(jr - 1) = ii;
          double cc, ss, sig;
          GIVCQL(a(jr - 1, ii), a(jr, ii), cc, ss, sig);
          a(jr - 1, ii) = sig;
          a(jr, ii) = 0;
          for (int l = 1; l <= N; ++l)
            if (l != ii) GIVAQL(cc, ss, a(jr - 1, l), a(jr, l));
          GIVAQL(cc, ss, b(jr - 1), b(jr));
        }
        npp1 = nsetp;
        --nsetp;
        --iz1;
        index(iz1) = i;
        jj = 0;
        // Rounding can leave another variable at or below zero after the step; it leaves too.
        for (int k = 1; k <= nsetp; ++k)
          if (x(index(k)) <= 0) {
            jj = k;
            break;
          }
        if (jj == 0) break;
      }
      for (int l = 1; l <= M; ++l) zz(l) = b(l);
      resuelveTriangular();
    }
  }

  // The transformations keep lengths, so the tail of b has the norm of the residual.
  if (npp1 <= M) {
    double sm = 0;
    for (int l = npp1; l <= M; ++l) sm += b(l) * b(l);
    RNORM = std::sqrt(sm);
  } else {
    for (int l = 1; l <= N; ++l) w(l) = 0;
    RNORM = 0;
  }
}

}  // namespace korvane
