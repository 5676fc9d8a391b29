// The dual's multipliers made exact after the solver: Newton steps on the gradient of the dual
// over the multipliers that count, its Hessian by differences of the gradient.
#include <algorithm>
#include <cmath>
#include <vector>

#include "solvers/solvers.h"

namespace korvane {

namespace {

// The Cholesky factor of the k x k matrix A (row-major, lower triangle written); false when it is
// not positive definite.
bool cholesky(std::vector<double>& A, int k) {
  for (int j = 0; j < k; ++j) {
    double d = A[j * k + j];
    for (int p = 0; p < j; ++p) d -= A[j * k + p] * A[j * k + p];
    if (!(d > 0)) return false;
    d = std::sqrt(d);
    A[j * k + j] = d;
    for (int i = j + 1; i < k; ++i) {
      double s = A[i * k + j];
      for (int p = 0; p < j; ++p) s -= A[i * k + p] * A[j * k + p];
      A[i * k + j] = s / d;
    }
  }
  return true;
}

void resuelve(const std::vector<double>& L, int k, std::vector<double>& b) {
  for (int i = 0; i < k; ++i) {
    double s = b[i];
    for (int p = 0; p < i; ++p) s -= L[i * k + p] * b[p];
    b[i] = s / L[i * k + i];
  }
  for (int i = k - 1; i >= 0; --i) {
    double s = b[i];
    for (int p = i + 1; p < k; ++p) s -= L[p * k + i] * b[p];
    b[i] = s / L[i * k + i];
  }
}

}  // namespace

double ResiduoDual(int M, const double* MUL, const double* DLG) {
  double r = 0;
  for (int i = 0; i < M; ++i) r = std::max(r, std::fabs(std::min(MUL[i], -DLG[i])));
  return r;
}

int AfinaDual(int M, double* MUL, double* DLG, double tolerancia, int pasos, const EvaluaDual& evalua) {
  int evaluaciones = 0;
  auto eval = [&](const std::vector<double>& mu, std::vector<double>& g) {
    ++evaluaciones;
    return evalua(mu.data(), g.data());
  };
  std::vector<double> mu(MUL, MUL + M), g(DLG, DLG + M), mu1(M), g1(M), A, delta;
  double r = ResiduoDual(M, mu.data(), g.data());
  std::vector<int> S;
  for (int paso = 0; paso < pasos && r > tolerancia; ++paso) {
    // A multiplier not above its constraint's value goes to zero (the constraint is left free);
    // the rest count, with the violated constraints whose multiplier is zero (the dual rises
    // along them).
    std::vector<double> mu0 = mu, g0 = g;
    bool cero = false;
    for (int i = 0; i < M; ++i)
      if (mu0[i] > 0 && mu0[i] <= -g0[i]) {
        mu0[i] = 0;
        cero = true;
      }
    if (cero && !eval(mu0, g0)) return -1;
    const double r0 = ResiduoDual(M, mu0.data(), g0.data());
    S.clear();
    double escala = 0;
    for (int i = 0; i < M; ++i) {
      if (mu0[i] > 0 || g0[i] > 0) S.push_back(i);
      escala = std::max(escala, std::fabs(mu0[i]));
    }
    const int k = static_cast<int>(S.size());
    auto acepta = [&](std::vector<double>& m1, std::vector<double>& gg1, double r1) {
      mu.swap(m1);
      g.swap(gg1);
      r = r1;
    };
    if (k == 0) {
      if (r0 < r) acepta(mu0, g0, r0);
      break;
    }
    // -H by forward differences of the gradient, made symmetric.
    A.assign(static_cast<std::size_t>(k) * k, 0.0);
    bool ok = true;
    for (int b = 0; b < k && ok; ++b) {
      const int j = S[b];
      const double h = 1e-6 * std::max(std::fabs(mu0[j]), escala) + 1e-12;
      mu1 = mu0;
      mu1[j] += h;
      ok = eval(mu1, g1);
      for (int a = 0; a < k && ok; ++a) A[a * k + b] = -(g1[S[a]] - g0[S[a]]) / h;
    }
    if (!ok) return -1;
    for (int a = 0; a < k; ++a)
      for (int b = 0; b < a; ++b) A[a * k + b] = A[b * k + a] = 0.5 * (A[a * k + b] + A[b * k + a]);
    // A dual that is flat along some multipliers is made definite by a small shift.
    double traza = 0;
    for (int a = 0; a < k; ++a) traza += std::fabs(A[a * k + a]);
    std::vector<double> L = A;
    for (double desplazamiento = 0; !cholesky(L, k);) {
      desplazamiento = desplazamiento == 0 ? 1e-12 * traza / k + 1e-300 : desplazamiento * 100;
      if (!(desplazamiento < traza)) {
        ok = false;
        break;
      }
      L = A;
      for (int a = 0; a < k; ++a) L[a * k + a] += desplazamiento;
    }
    if (!ok) {
      if (r0 < r) acepta(mu0, g0, r0);
      break;
    }
    delta.assign(k, 0.0);
    for (int a = 0; a < k; ++a) delta[a] = g0[S[a]];
    resuelve(L, k, delta);
    // The step, kept on mu >= 0 and halved until the residual falls below the current one.
    bool mejora = false;
    for (double alfa = 1; alfa > 0.03 && !mejora; alfa *= 0.5) {
      mu1 = mu0;
      for (int a = 0; a < k; ++a) mu1[S[a]] = std::max(0.0, mu0[S[a]] + alfa * delta[a]);
      if (!eval(mu1, g1)) return -1;
      const double r1 = ResiduoDual(M, mu1.data(), g1.data());
      if (r1 < std::min(r, r0)) {
        mejora = true;
        acepta(mu1, g1, r1);
      }
    }
    if (!mejora) {
      if (r0 < r) acepta(mu0, g0, r0);
      else break;
    }
  }
  std::copy(mu.begin(), mu.end(), MUL);
  std::copy(g.begin(), g.end(), DLG);
  return evaluaciones;
}

}  // namespace korvane
