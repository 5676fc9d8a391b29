// The maximum of the concave dual of a separable subproblem over mu >= 0, the non-negativity of
// the multipliers held as simple bounds. Newton steps on the multipliers that count, with the
// dual's own Hessian -J diag(1/h) J' (J the constraints' slopes at x*(mu), h the curvature of the
// Lagrangian in each variable strictly inside its box), damped where the model fails; the
// constraints enter a working set as they are violated, so that a step costs the square of the
// multipliers that count, not of all of them.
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

// Constraints taken into the working set at once, and the size it is first held to.
constexpr int kEntranPorVuelta = 32;
constexpr int kConjuntoInicial = 64;

}  // namespace

namespace {

// The residual of one multiplier: the projected gradient step on [0, cota].
double residuo(double mu, double g, double cota) {
  if (g > 0) return std::min(g, std::max(0.0, cota - mu));
  return std::min(-g, std::max(0.0, mu));
}

}  // namespace

double ResiduoDual(int M, const double* MUL, const double* DLG, double cota) {
  double r = 0;
  for (int i = 0; i < M; ++i) r = std::max(r, residuo(MUL[i], DLG[i], cota));
  return r;
}

int MaximizaDual(int M, double* MUL, double* DLG, double& D, double tolerancia, int evaluaciones,
                 ProblemaDual& p, const std::function<bool()>& alPaso, double cota) {
  int usadas = 0;
  // The working set S (ascending), and the multipliers outside it at zero.
  std::vector<int> S;
  std::vector<char> dentro(M, 0);
  {
    std::vector<int> candidatos;
    for (int i = 0; i < M; ++i)
      if (MUL[i] > 0 || DLG[i] > tolerancia) candidatos.push_back(i);
    if (static_cast<int>(candidatos.size()) > kConjuntoInicial) {
      // The most violated constraints first: they are the likeliest to hold at the maximum.
      std::partial_sort(candidatos.begin(), candidatos.begin() + kConjuntoInicial, candidatos.end(),
                        [&](int a, int b) { return DLG[a] > DLG[b]; });
      candidatos.resize(kConjuntoInicial);
    }
    for (int i : candidatos) dentro[i] = 1;
  }
  bool cambia = false;
  for (int i = 0; i < M; ++i) {
    if (MUL[i] > cota) {
      MUL[i] = cota;
      cambia = true;
    }
    if (dentro[i])
      S.push_back(i);
    else if (MUL[i] != 0) {
      MUL[i] = 0;
      cambia = true;
    }
  }
  if (cambia) {
    if (usadas >= evaluaciones) return 2;
    ++usadas;
    if (!p.evalua(MUL, S, true, D, DLG)) return -1;
  }

  std::vector<double> A, L, paso, mu1, g1(M), mu0;
  std::vector<int> libres;
  double amortiguamiento = 0;  // relative to the largest curvature; 0: not yet set
  for (;;) {
    // Newton steps on the working set.
    for (;;) {
      double r = 0;
      for (int i : S) r = std::max(r, residuo(MUL[i], DLG[i], cota));
      if (r <= tolerancia) break;
      if (alPaso && !alPaso()) return -1;
      // A multiplier near zero whose constraint holds goes to zero; the others take the Newton
      // step (a violated constraint with a zero multiplier among them: the dual rises along it).
      double mumax = 1;
      for (int i : S) mumax = std::max(mumax, MUL[i]);
      const double cerca = std::min(r, 1e-6 * mumax);
      // So does one near its cota whose constraint is violated: it stays at the cota.
      auto enCota = [&](int i) { return MUL[i] >= cota - cerca && DLG[i] > 0; };
      auto enCero = [&](int i) { return MUL[i] <= cerca && DLG[i] < 0; };
      libres.clear();
      for (int i : S)
        if (!enCero(i) && !enCota(i)) libres.push_back(i);
      const int k = static_cast<int>(libres.size());
      if (k > 0 && !p.curvatura(libres, A, k)) return -1;
      double escala = 0;
      for (int a = 0; a < k; ++a) escala = std::max(escala, A[a * k + a]);
      if (!(escala > 0)) {
        // No curvature: the dual is linear along these multipliers; the step follows the gradient
        // at the size of the multipliers.
        double gmax = 0, mmax = 0;
        for (int i : libres) {
          gmax = std::max(gmax, std::fabs(DLG[i]));
          mmax = std::max(mmax, MUL[i]);
        }
        escala = gmax / std::max(mmax, 1.0);
        if (!(escala > 0)) escala = 1;
      }
      if (amortiguamiento == 0) amortiguamiento = 1e-8;
      bool aceptado = false;
      while (!aceptado) {
        const double delta = amortiguamiento * escala;
        // Along a multiplier the dual has no curvature for, it is linear: its step is held to
        // the size of the multipliers.
        L = A;
        for (int a = 0; a < k; ++a) {
          L[a * k + a] += delta;
          if (A[a * k + a] <= 1e-10 * escala) L[a * k + a] += std::fabs(DLG[libres[a]]) / mumax;
        }
        if (!cholesky(L, k)) {
          amortiguamiento *= 10;
          if (amortiguamiento > 1e20) return 3;
          continue;
        }
        paso.assign(k, 0.0);
        for (int a = 0; a < k; ++a) paso[a] = DLG[libres[a]];
        resuelve(L, k, paso);
        // The step kept on mu >= 0, the bound multipliers to zero; the model's rise along it.
        mu1.assign(MUL, MUL + M);
        for (int i : S) {
          if (enCero(i)) mu1[i] = 0;
          if (enCota(i)) mu1[i] = cota;
        }
        for (int a = 0; a < k; ++a)
          mu1[libres[a]] = std::clamp(MUL[libres[a]] + paso[a], 0.0, cota);
        double prevista = 0;
        for (int i : S) prevista += DLG[i] * (mu1[i] - MUL[i]);
        for (int a = 0; a < k; ++a) {
          const double sa = mu1[libres[a]] - MUL[libres[a]];
          double t = 0;
          for (int b = 0; b < k; ++b) t += A[a * k + b] * (mu1[libres[b]] - MUL[libres[b]]);
          prevista -= 0.5 * sa * t;
        }
        if (usadas >= evaluaciones) return 2;
        ++usadas;
        double D1 = 0;
        if (!p.evalua(mu1.data(), S, false, D1, g1.data())) return -1;
        // A dual that overflows (multipliers grown without bound) counts as a failed step. Close
        // to the maximum the rise is below what the dual's value shows (it sums terms much larger
        // than itself): there the concavity of the dual bounds the rise from below by the
        // gradient at the new point, g1 (mu1 - mu), and a step whose bound is not negative rises;
        // it is taken when the residual falls.
        const double ruido = 1e-12 * (1 + std::fabs(D));
        double rho = -1;
        bool bueno = false;
        if (std::isfinite(D1)) {
          double r1 = 0, subida = 0;
          for (int i : S) {
            r1 = std::max(r1, residuo(mu1[i], g1[i], cota));
            subida += g1[i] * (mu1[i] - MUL[i]);
          }
          if (prevista > ruido) {
            rho = (D1 - D) / prevista;
            bueno = rho > 1e-4 && D1 >= D;
          } else {
            bueno = D1 >= D - ruido && r1 < r;
            rho = bueno ? 1 : -1;
          }
          if (!bueno && subida >= 0 && r1 < r) {
            bueno = true;
            rho = 0.5;
          }
        }
        if (bueno) {
          aceptado = true;
          std::copy(mu1.begin(), mu1.end(), MUL);
          for (int i : S) DLG[i] = g1[i];
          D = D1;
          if (rho > 0.75) amortiguamiento = std::max(1e-14, amortiguamiento * 0.1);
          else if (rho < 0.25) amortiguamiento *= 4;
        } else {
          // The step is tried again shorter, with the curvature already taken (the evaluation is
          // left at the rejected point until a step is accepted).
          amortiguamiento = std::max(amortiguamiento * 10, 1e-6);
          if (amortiguamiento > 1e20) return 3;
        }
      }
    }
    // Every constraint at the working set's maximum: those outside it that are violated enter.
    if (static_cast<int>(S.size()) < M) {
      if (usadas >= evaluaciones) return 2;
      ++usadas;
      if (!p.evalua(MUL, S, true, D, DLG)) return -1;
    }
    std::vector<int> violadas;
    for (int i = 0; i < M; ++i)
      if (!dentro[i] && DLG[i] > tolerancia) violadas.push_back(i);
    if (violadas.empty()) return 1;
    const int entran = std::min<int>(kEntranPorVuelta, static_cast<int>(violadas.size()));
    std::partial_sort(violadas.begin(), violadas.begin() + entran, violadas.end(),
                      [&](int a, int b) { return DLG[a] > DLG[b]; });
    for (int e = 0; e < entran; ++e) dentro[violadas[e]] = 1;
    // Constraints that hold with a zero multiplier leave, so that the set stays small.
    for (int i : S)
      if (MUL[i] == 0 && DLG[i] < -tolerancia) dentro[i] = 0;
    S.clear();
    for (int i = 0; i < M; ++i)
      if (dentro[i]) S.push_back(i);
  }
}

}  // namespace korvane
