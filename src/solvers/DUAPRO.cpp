// The dual of the separable approximations: for multipliers mu >= 0 the minimiser x*(mu) of the
// Lagrangian of the hybrid ("SHA ") or moving-asymptote ("MMA ") approximation, the dual
// function D(mu) and its gradient -G~(x*); for "MMA " also the asymptotes, the move limits and
// the coefficients, built once per subproblem.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "files/files.h"
#include "memory/memory.h"
#include "platform/rt/formato.h"
#include "platform/rt/texto.h"
#include "platform/rt/unidades.h"
#include "solvers/solvers.h"

namespace korvane {

namespace {

bool localiza(std::string_view nombre, double*& p) {
  int i = 0;
  if (BUSCA(nombre, i) != 0) return false;
  p = &dobleMD(i);
  return true;
}

void refusa(std::string_view rutina, std::string_view que, int j, double valor) {
  AVISO1("IFERR", rt::formatea1("(1X,'** ERROR ** ',A,': ',A,'(',I6,') =',G15.6,' no admitido')",
                                {rutina, que, static_cast<long long>(j), valor}));
  ErrorIrrecuperable(rutina);
}

}  // namespace

int ASMEDU(DatosDuales& d) {
  d = DatosDuales{};
  int icon = 0, existe = 0;
  std::string apro, limov;
  auto falla = [&]() {
    ErrorIrrecuperable("ASMEDU");
    return 1;
  };
  if (BUSCA("ICON", icon) != 0 || EXISTE("IMRO", existe) != 0 || !existe || LECMDA1("APRO", apro) != 0 ||
      LECMDA1("LIMOV", limov) != 0)
    return falla();
  d.M = enteroMD(icon);
  d.N = enteroMD(icon + 2);
  d.LDG = std::max(1, d.M);
  d.NITSUB = NITSUB;
  d.APRO = rellena(apro, 4);
  d.LIMOV = rellena(limov, 4);
  d.mma = mismaPalabra(d.APRO, "MMA");
  if (d.mma && (LECMDD1("TMM", d.TMM) != 0 || LECMDD1("STMM", d.STMM) != 0 || LECMDD1("RLMM", d.RLMM) != 0))
    return falla();
  if (!localiza("VOPT", d.VOPT) || !localiza("F", d.F) || !localiza("G", d.G) || !localiza("DF", d.DF) ||
      !localiza("DG", d.DG) || !localiza("XO", d.XO) || !localiza("MUL", d.MUL) || !localiza("LG", d.LG) ||
      !localiza("DLG", d.DLG) || !localiza("XUMI", d.XUMI) || !localiza("XUMA", d.XUMA) ||
      !localiza("XAMI", d.XAMI) || !localiza("XAMA", d.XAMA))
    return falla();
  if (d.mma &&
      (!localiza("XO1", d.XO1) || !localiza("XO2", d.XO2) || !localiza("LMM", d.LMM) || !localiza("UMM", d.UMM) ||
       !localiza("PFMM", d.PFMM) || !localiza("QFMM", d.QFMM) || !localiza("RFMM", d.RFMM) ||
       !localiza("PGMM", d.PGMM) || !localiza("QGMM", d.QGMM) || !localiza("RGMM", d.RGMM) ||
       !localiza("AUXP", d.AUXP) || !localiza("AUXQ", d.AUXQ) || !localiza("W1MM", d.W1MM) ||
       !localiza("W2MM", d.W2MM)))
    return falla();
  return 0;
}

namespace {

// Calls f(i) for the multipliers of S, or for all M when S is null.
template <class Fn>
void paraCada(const std::vector<int>* S, int M, Fn f) {
  if (S != nullptr)
    for (int i : *S) f(i);
  else
    for (int i = 0; i < M; ++i) f(i);
}

// The hybrid dual over the multipliers of S (all when null; the others are zero): VOPT, LG, and
// DLG for S or for all (`todas`). h (optional): the curvature of the Lagrangian in each variable,
// 2 A x0^2 / x^3 strictly inside the bounds and 0 at one.
void evaluaSHA(int N, int M, int LDG, double* VOPT, const double* XO, double F, const double* DF,
               const double* G, const double* DG, const double* MUL, double& LG, double* DLG,
               const double* XUMI, const double* XUMA, const std::vector<int>* S, bool todas, double* h) {
  for (int j = 0; j < N; ++j) {
    const double* columna = DG + static_cast<long>(j) * LDG;
    double a = 0, b = 0;
    paraCada(S, M, [&](int i) {
      const double gij = columna[i];
      if (gij > 0)
        a += MUL[i] * gij;
      else
        b -= MUL[i] * gij;
    });
    if (h != nullptr) h[j] = 0;
    if (DF[j] > 0) {
      b += DF[j];
    } else {
      if (std::fabs(b) < 1e-10) {
        VOPT[j] = XUMA[j];
        continue;
      }
      a -= DF[j];
    }
    double x = XO[j] * std::sqrt(a / b);
    if (h != nullptr && x > XUMI[j] && x < XUMA[j]) h[j] = 2 * a * XO[j] * XO[j] / (x * x * x);
    // A quotient that is not a number (0/0) takes the lower bound.
    x = x > XUMI[j] ? std::fmin(x, XUMA[j]) : XUMI[j];
    VOPT[j] = x;
  }
  const std::vector<int>* filas = todas ? nullptr : S;
  paraCada(filas, M, [&](int i) { DLG[i] = -G[i]; });
  for (int j = 0; j < N; ++j) {
    const double* columna = DG + static_cast<long>(j) * LDG;
    const double x = VOPT[j], x0 = XO[j];
    paraCada(filas, M, [&](int i) {
      const double gij = columna[i];
      DLG[i] -= gij > 0 ? gij * x0 * (x - x0) / x : gij * (x - x0);
    });
  }
  double lg = F;
  paraCada(S, M, [&](int i) { lg += MUL[i] * DLG[i]; });
  for (int j = 0; j < N; ++j) {
    const double x = VOPT[j];
    lg += DF[j] > 0 ? DF[j] * (x - XO[j]) : DF[j] * XO[j] * (x - XO[j]) / x;
  }
  LG = lg;
}

}  // namespace

void DUASHA(int N, int M, int LDG, double* VOPT, const double* XO, double F, const double* DF,
            const double* G, const double* DG, const double* MUL, double& LG, double* DLG,
            const double* XUMI, const double* XUMA) {
  evaluaSHA(N, M, LDG, VOPT, XO, F, DF, G, DG, MUL, LG, DLG, XUMI, XUMA, nullptr, true, nullptr);
}

void ASIMMA(const DatosDuales& d) {
  const int N = d.N, M = d.M;
  auto dg = [&](int i, int j) { return d.DG[i + static_cast<long>(j) * d.LDG]; };
  double* L = d.LMM;
  double* U = d.UMM;
  for (int j = 0; j < N; ++j) {
    const double x0 = d.XO[j];
    if (d.NITSUB <= 2) {
      L[j] = d.TMM * x0;
      U[j] = x0 / d.TMM;
      if (d.NITSUB <= 1)
        d.XO2[j] = x0;
      else
        d.XO1[j] = x0;
    } else {
      const double x1 = d.XO1[j], x2 = d.XO2[j];
      if ((x1 - x2) * (x0 - x1) < 0) {
        L[j] = x0 - (x1 - L[j]) * d.STMM;
        U[j] = x0 + (U[j] - x1) * d.STMM;
        if (!(L[j] > 0)) {
          if (IFEVD)
            rt::escribeLinea(IFEVD, rt::listaLibre({std::string_view("asintota inferior variable "),
                                                    static_cast<long long>(j + 1), std::string_view(" negativa")}));
          L[j] = d.STMM * x0;
        }
      } else {
        L[j] = x0 - (x1 - L[j]) / d.RLMM;
        U[j] = x0 + (U[j] - x1) / d.RLMM;
      }
      d.XO2[j] = x1;
      d.XO1[j] = x0;
    }
    if (mismaPalabra(d.LIMOV, "SI")) {
      d.XAMI[j] = 0.9 * L[j] + 0.1 * x0;
      d.XAMA[j] = 0.9 * U[j] + 0.1 * x0;
    }
    d.W1MM[j] = U[j] - x0;
    d.W2MM[j] = x0 - L[j];
  }
  double r0 = *d.F;
  for (int j = 0; j < N; ++j) {
    const double df = d.DF[j];
    d.PFMM[j] = df > 0 ? d.W1MM[j] * d.W1MM[j] * df : 0;
    d.QFMM[j] = df < 0 ? -df * d.W2MM[j] * d.W2MM[j] : 0;
    r0 -= d.PFMM[j] / d.W1MM[j] + d.QFMM[j] / d.W2MM[j];
  }
  *d.RFMM = r0;
  for (int i = 0; i < M; ++i) {
    double ri = d.G[i];
    for (int j = 0; j < N; ++j) {
      const double gij = dg(i, j);
      double& p = d.PGMM[j + static_cast<long>(i) * N];
      double& q = d.QGMM[j + static_cast<long>(i) * N];
      p = gij < 0 ? -d.W1MM[j] * d.W1MM[j] * gij : 0;
      q = gij > 0 ? d.W2MM[j] * d.W2MM[j] * gij : 0;
      ri += p / d.W1MM[j] + q / d.W2MM[j];
    }
    d.RGMM[i] = ri;
  }
}

// The box of variable j: the tighter of the kept bounds and the subproblem's, and always inside
// [0.9 L + 0.1 x0, 0.9 U + 0.1 x0], so that it stays clear of the asymptotes whatever LIMOV says.
void CajaMMA(const DatosDuales& d, int j, double& alfa, double& beta) {
  alfa = std::fmax(std::fmax(d.XUMI[j], d.XAMI[j]), 0.9 * d.LMM[j] + 0.1 * d.XO[j]);
  beta = std::fmin(std::fmin(d.XUMA[j], d.XAMA[j]), 0.9 * d.UMM[j] + 0.1 * d.XO[j]);
}

namespace {

// The moving-asymptote dual over the multipliers of S (all when null; the others are zero), as
// DUAMMA: VOPT, AUXP, AUXQ, W1MM, W2MM, LG, and DLG for S or for all (`todas`). inv1, inv2: the
// inverses of U - x and x - L; h (optional): the curvature of the Lagrangian in each variable,
// 2P/(U - x)^3 + 2Q/(x - L)^3 strictly inside its box and 0 at one.
void evaluaMMA(const DatosDuales& d, const std::vector<int>* S, bool todas, double* inv1, double* inv2,
               double* h) {
  const int N = d.N, M = d.M;
  const double* L = d.LMM;
  const double* U = d.UMM;
  double* P = d.AUXP;
  double* Q = d.AUXQ;
  std::copy(d.PFMM, d.PFMM + N, P);
  std::copy(d.QFMM, d.QFMM + N, Q);
  // Constraint by constraint: its coefficients lie together.
  paraCada(S, M, [&](int i) {
    const double mu = d.MUL[i];
    if (mu == 0) return;
    const double* p = d.PGMM + static_cast<long>(i) * N;
    const double* q = d.QGMM + static_cast<long>(i) * N;
    for (int j = 0; j < N; ++j) {
      P[j] += mu * p[j];
      Q[j] += mu * q[j];
    }
  });
  for (int j = 0; j < N; ++j) {
    double alfa, beta;
    CajaMMA(d, j, alfa, beta);
    double x;
    bool libre = false;
    if (std::fabs(P[j]) < 1e-8 && std::fabs(Q[j]) < 1e-8) {
      x = alfa;
    } else {
      auto pendiente = [&](double t) { return P[j] / ((U[j] - t) * (U[j] - t)) - Q[j] / ((t - L[j]) * (t - L[j])); };
      if (pendiente(alfa) > 0) {
        x = alfa;
      } else if (pendiente(beta) < 0) {
        x = beta;
      } else {
        x = (L[j] * std::sqrt(P[j]) + U[j] * std::sqrt(Q[j])) / (std::sqrt(P[j]) + std::sqrt(Q[j]));
        libre = x > alfa && x < beta;
      }
    }
    d.VOPT[j] = x;
    d.W1MM[j] = U[j] - x;
    d.W2MM[j] = x - L[j];
    inv1[j] = 1 / d.W1MM[j];
    inv2[j] = 1 / d.W2MM[j];
    if (h != nullptr)
      h[j] = libre ? 2 * P[j] * inv1[j] * inv1[j] * inv1[j] + 2 * Q[j] * inv2[j] * inv2[j] * inv2[j] : 0;
  }
  paraCada(todas ? nullptr : S, M, [&](int i) {
    const double* p = d.PGMM + static_cast<long>(i) * N;
    const double* q = d.QGMM + static_cast<long>(i) * N;
    double s = 0;
    for (int j = 0; j < N; ++j) s += p[j] * inv1[j] + q[j] * inv2[j];
    d.DLG[i] = s - d.RGMM[i];
  });
  double lg = *d.RFMM;
  paraCada(S, M, [&](int i) { lg -= d.MUL[i] * d.RGMM[i]; });
  for (int j = 0; j < N; ++j) lg += P[j] * inv1[j] + Q[j] * inv2[j];
  *d.LG = lg;
}

}  // namespace

void DUAMMA(const DatosDuales& d, bool primera) {
  if (primera) ASIMMA(d);
  std::vector<double> inv1(d.N), inv2(d.N);
  evaluaMMA(d, nullptr, true, inv1.data(), inv2.data(), nullptr);
}

DualSeparable::DualSeparable(const DatosDuales& d)
    : d_(d), h_(d.N), inv1_(d.N), inv2_(d.N) {}

bool DualSeparable::evalua(const double* mu, const std::vector<int>& S, bool todas, double& D, double* DLG) {
  // The evaluations write into the approximation's own arrays, as DUAPRO.
  if (mu != d_.MUL) std::copy(mu, mu + d_.M, d_.MUL);
  if (d_.mma) {
    evaluaMMA(d_, &S, todas, inv1_.data(), inv2_.data(), h_.data());
  } else {
    evaluaSHA(d_.N, d_.M, d_.LDG, d_.VOPT, d_.XO, *d_.F, d_.DF, d_.G, d_.DG, d_.MUL, *d_.LG, d_.DLG, d_.XUMI,
              d_.XUMA, &S, todas, h_.data());
  }
  D = *d_.LG;
  if (DLG != d_.DLG) {
    if (todas)
      std::copy(d_.DLG, d_.DLG + d_.M, DLG);
    else
      for (int i : S) DLG[i] = d_.DLG[i];
  }
  return true;
}

bool DualSeparable::curvatura(const std::vector<int>& R, std::vector<double>& A, int k) {
  const int N = d_.N;
  std::vector<int> libres;
  for (int j = 0; j < N; ++j)
    if (h_[j] > 0) libres.push_back(j);
  const int nf = static_cast<int>(libres.size());
  // Column b: the slopes of the constraints of R in free variable b, over the square root of its
  // curvature; A = the sum of their outer products (lower triangle, then mirrored).
  fila_.assign(static_cast<std::size_t>(k) * nf, 0.0);
  for (int b = 0; b < nf; ++b) {
    const int j = libres[b];
    const double s = 1 / std::sqrt(h_[j]);
    double* f = fila_.data() + static_cast<std::size_t>(b) * k;
    for (int a = 0; a < k; ++a) {
      const int i = R[a];
      double pendiente;
      if (d_.mma) {
        pendiente = d_.QGMM[j + static_cast<long>(i) * N] * inv2_[j] * inv2_[j] -
                    d_.PGMM[j + static_cast<long>(i) * N] * inv1_[j] * inv1_[j];
      } else {
        const double gij = d_.DG[i + static_cast<long>(j) * d_.LDG], x = d_.VOPT[j], x0 = d_.XO[j];
        pendiente = gij > 0 ? gij * x0 * x0 / (x * x) : gij;
      }
      f[a] = pendiente * s;
    }
  }
  A.assign(static_cast<std::size_t>(k) * k, 0.0);
  for (int b = 0; b < nf; ++b) {
    const double* f = fila_.data() + static_cast<std::size_t>(b) * k;
    for (int a = 0; a < k; ++a) {
      const double fa = f[a];
      if (fa == 0) continue;
      double* fila = A.data() + static_cast<std::size_t>(a) * k;
      for (int c = 0; c <= a; ++c) fila[c] += fa * f[c];
    }
  }
  for (int a = 0; a < k; ++a)
    for (int c = 0; c < a; ++c) A[static_cast<std::size_t>(c) * k + a] = A[static_cast<std::size_t>(a) * k + c];
  return true;
}

void DUAPRO(int flag) {
  (void)flag;  // always the full evaluation
  DatosDuales d;
  if (ASMEDU(d) != 0) return;
  if (mismaPalabra(d.APRO, "SHA")) {
    // The hybrid terms are reciprocal in x: the expansion point and the bounds must be positive.
    for (int j = 0; j < d.N; ++j) {
      if (!(d.XO[j] > 0)) return refusa("DUASHA", "XO", j + 1, d.XO[j]);
      if (!(d.XUMI[j] > 0)) return refusa("DUASHA", "XUMI", j + 1, d.XUMI[j]);
      if (!(d.XUMA[j] > 0)) return refusa("DUASHA", "XUMA", j + 1, d.XUMA[j]);
    }
    DUASHA(d.N, d.M, d.LDG, d.VOPT, d.XO, *d.F, d.DF, d.G, d.DG, d.MUL, *d.LG, d.DLG, d.XUMI, d.XUMA);
  } else if (d.mma) {
    const bool primera = NITOPT == 0;
    if (primera) ASIMMA(d);
    for (int j = 0; j < d.N; ++j) {
      double alfa, beta;
      CajaMMA(d, j, alfa, beta);
      if (!(d.LMM[j] < alfa && alfa <= beta && beta < d.UMM[j]))
        return refusa("DUAMMA", "VOPT", j + 1, d.XO[j]);
    }
    DUAMMA(d, false);
  } else {
    rt::escribeLinea(IFERR, rt::listaLibre({std::string_view(" ** ERROR **")}));
    rt::escribeLinea(IFERR, rt::listaLibre({std::string_view(" Aproximacion "), std::string_view(d.APRO),
                                            std::string_view(" no implementada.")}));
    ErrorIrrecuperable("DUAPRO");
  }
}

}  // namespace korvane
