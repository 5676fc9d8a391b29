// The augmented-Lagrangian merit function of PMSQL2, the step-length control and the line
// search along the joint direction of the variables and the multiplier estimates.
#include <cmath>
#include <string>

#include "platform/rt/formato.h"
#include "platform/rt/unidades.h"
#include "solvers/interno_ql.h"
#include "solvers/solvers.h"

namespace korvane {

void MERIQL(int MODE, int M, int ME, int MMAX, int N, int MTOT, double ACC, double* PEN, double F,
            const double* DF, const double* G, const double* DG, const double* VMU,
            const double* U, const double* X, const double* XL, const double* XU, double& PHI,
            double* DPHI, std::int32_t* ACTI, const double* PAR, std::int32_t* INDE) {
  auto dg = [&](int j, int i) { return DG[j + static_cast<long>(i) * MMAX]; };
  if (MODE == 2) {
    const double dbd = PAR[kWACurvatura], delta = PAR[kWAPasoDescartado],
                 tope = PAR[kWATopePenalizacion], k = PAR[kWAIteraciones];
    // The bounds are terms of the merit function as the constraints are, so all MTOT terms
    // count in the factor: with the constraints alone the multiplier terms of the bounds can
    // cancel the descent of the step (a line search that cannot succeed), and with M = 0 the
    // penalties of the bounds would never grow. Without curvature, or with a subproblem whose
    // linearisation was dropped whole (delta 1), the growth is bounded by the limit alone.
    double fac = tope;
    if (dbd > 1.0e-70 && (1 - delta) > 0) {
      fac = 2.0 * MTOT / ((1 - delta) * dbd);
      if (!std::isfinite(fac)) fac = tope;
    }
    for (int j = 0; j < MTOT; ++j) {
      const double du = U[j] - VMU[j];
      const double t = std::fmin(fac * du * du, tope);
      const double s = std::fmin(PEN[j], k * std::sqrt(PEN[j]));
      PEN[j] = std::fmax(t, s);
    }
    return;
  }
  if (MODE == 3 || MODE == 4) {
    for (int j = 0; j < M; ++j) INDE[j] = (j < ME || G[j] <= VMU[j] / PEN[j]) ? 1 : 0;
    if (MODE == 3) {
      double phi = F;
      for (int j = 0; j < M; ++j) {
        if (INDE[j])
          phi -= (VMU[j] - 0.5 * PEN[j] * G[j]) * G[j];
        else
          phi -= 0.5 * VMU[j] * VMU[j] / PEN[j];
      }
      for (int i = 0; i < N; ++i) {
        for (int lado = 0; lado < 2; ++lado) {
          const int j = M + lado * N + i;
          const double b = lado == 0 ? X[i] - XL[i] : XU[i] - X[i];
          if (b <= (1 / PEN[j]) * VMU[j])
            phi -= (VMU[j] - 0.5 * PEN[j] * b) * b;
          else
            phi -= 0.5 * VMU[j] * VMU[j] / PEN[j];
        }
      }
      PHI = phi;
      return;
    }
    for (int i = 0; i < N; ++i) DPHI[i] = DF[i];
    for (int j = 0; j < M; ++j) {
      if (INDE[j]) {
        const double f = VMU[j] - PEN[j] * G[j];
        for (int i = 0; i < N; ++i) DPHI[i] -= f * dg(j, i);
        DPHI[N + j] = -G[j];
      } else {
        DPHI[N + j] = -VMU[j] / PEN[j];
      }
    }
    for (int i = 0; i < N; ++i) {
      const int jl = M + i, ju = M + N + i;
      const double bl = X[i] - XL[i], bu = XU[i] - X[i];
      if (bl <= (1 / PEN[jl]) * VMU[jl]) {
        DPHI[i] -= VMU[jl] - PEN[jl] * bl;
        DPHI[N + jl] = -bl;
      } else {
        DPHI[N + jl] = -VMU[jl] / PEN[jl];
      }
      if (bu <= (1 / PEN[ju]) * VMU[ju]) {
        DPHI[i] += VMU[ju] - PEN[ju] * bu;
        DPHI[N + ju] = -bu;
      } else {
        DPHI[N + ju] = -VMU[ju] / PEN[ju];
      }
    }
    return;
  }
  // Mode 1, and any other mode: the constraints whose gradients are needed.
  for (int j = ME; j < M; ++j) ACTI[j] = (VMU[j] == 0 && G[j] > ACC) ? 0 : 1;
}

void PASOQL(double& ALPHA, double ALPHA0, double PHI, double& DPHI, double MU, double AMIN,
            int& ITER, int MAXIT, int& IREV, double* SAVE) {
  if (IREV != -1) {
    SAVE[0] = PHI;
    ITER = 1;
    ALPHA = ALPHA0;
    SAVE[1] = ALPHA0;
    DPHI = ALPHA0 * DPHI;
    IREV = -1;
    return;
  }
  if (ITER >= MAXIT) {
    IREV = 1;
    return;
  }
  if (PHI - SAVE[0] <= MU * DPHI) {
    IREV = 0;
    return;
  }
  double rho = 0.5 * DPHI / (DPHI - (PHI - SAVE[0]));
  if (AMIN >= rho || !std::isfinite(rho)) rho = AMIN;
  SAVE[1] = rho;
  DPHI = rho * DPHI;
  ALPHA = rho * ALPHA;
  ++ITER;
  IREV = -1;
}

void BUSLIN(ArreglosQL& a, ComunQLDatos& c, double MU, double AMIN, int IPRINT) {
  const bool revcom = c.VLOG[5];
  const bool found = c.VLOG[2];
  const int N = a.N, M = a.M, mtot = M + 2 * N;
  for (;;) {
    PASOQL(*a.ALF0, *a.ALFM, *a.PHI, *a.PROD, MU, AMIN, *a.ILIN, c.MAXF, *a.IFLI,
           a.WA + kWABusqueda);
    const double alfa = *a.ALF0;
    for (int i = 0; i < N; ++i) a.X[i] = a.XOLD[i] + alfa * a.DEL[i];
    for (int j = 0; j < mtot; ++j) a.VMU[j] = a.VMUO[j] + alfa * (a.U[j] - a.VMUO[j]);
    if (*a.IFLI == 0) {
      c.VLOG[2] = true;
      if (IPRINT) {
        rt::escribeLinea(a.IFSAL, "");
        if (*a.ILIN == 1)
          rt::escribeLinea(a.IFSAL, "    Busqueda lineal Util en un paso: Alfa = 1.");
        else
          rt::escribeLinea(a.IFSAL, rt::formatea1("(4X,'Busqueda lineal Util en ',I3,' pasos:',' Alfa =',D13.4)",
                                                  {static_cast<long long>(*a.ILIN), alfa}));
      }
      return;
    }
    if (*a.IFLI == 1) {
      c.IFAIL = 4;
      rt::escribeLinea(a.IFEVD, "");
      rt::escribeLinea(a.IFEVD, "    **AVISO**");
      rt::escribeLinea(a.IFEVD, "  Numero máximo de evaluaciones de función en busqueda lineal");
      return;
    }
    if (revcom) {
      c.IFAIL = -1;
      return;
    }
    FUNC(M, a.ME, a.MMAX, N, *a.F, a.G, a.X);
    if (a.reubica && !a.reubica(a)) {
      a.perdidos = true;
      return;
    }
    ++c.NFUN;
    if (!ValoresFinitosQL(a, false)) {
      *a.IFLI = 1;
      return;
    }
    OPTIM3(5, N, M, a.MMAX, *a.F, a.G, a.DF, a.DG, a.VMU, c.SCBO, *a.SCF, a.SCG, c.VLOG[0],
           c.VLOG[1], 0, a.IFSAL, a.IFERR);
    MERIQL(3, M, a.ME, a.MMAX, N, mtot, c.ACC, a.PEN, *a.F, a.DF, a.G, a.DG, a.VMU, a.U, a.X,
           a.XL, a.XU, *a.PHI, a.DPHI, a.ACTI, a.WA, a.INDE);
    if (found) return;
  }
}

}  // namespace korvane
