// Scaling of the objective and the constraints of PMSQL2: mode 1 decides the factors at the
// start of a run, the other modes apply or remove them.
#include <cmath>
#include <string>

#include "files/files.h"
#include "platform/rt/formato.h"
#include "platform/rt/unidades.h"
#include "solvers/solvers.h"

namespace korvane {

namespace {

bool factorValido(double f) { return f > 0 && std::isfinite(f); }

// 1/sqrt|F|; an objective of 0 (reachable only with a threshold of 0) keeps the factor 1.
double factorObjetivo(double f) {
  const double a = std::fabs(f);
  return a > 0 ? 1 / std::sqrt(a) : 1.0;
}

}  // namespace

void OPTIM3(int MODE, int N, int M, int MMAX, double& F, double* G, double* DF, double* DG,
            double* VMU, double SCBO, double& SCF, double* SCG, bool& IFSCAL, bool& IGSCAL,
            int IPRINT, int IOUT, int IERR, const std::int32_t* FILAS) {
  auto dg = [&](int j, int i) -> double& { return DG[j + static_cast<long>(i) * MMAX]; };
  auto fila = [&](int j) { return FILAS == nullptr || FILAS[j] != 0; };

  if (MODE == 1) {
    IFSCAL = false;
    IGSCAL = false;
    if (std::fabs(F) >= SCBO) {
      IFSCAL = true;
      if (SCBO >= 0 || !factorValido(SCF)) SCF = factorObjetivo(F);
      F *= SCF;
      for (int i = 0; i < N; ++i) DF[i] *= SCF;
    }
    if (M > 0) {
      bool alguna = false;
      for (int j = 0; j < M; ++j)
        if (std::fabs(G[j]) >= SCBO) alguna = true;
      if (alguna) {
        IGSCAL = true;
        for (int j = 0; j < M; ++j) {
          if (SCBO > 0 || !factorValido(SCG[j]))
            SCG[j] = 1 / std::fmax(1.0, std::sqrt(std::fabs(G[j])));
          G[j] *= SCG[j];
          for (int i = 0; i < N; ++i) dg(j, i) *= SCG[j];
        }
      }
    }
    if (IPRINT != 0 && (IFSCAL || IGSCAL)) {
      const char* que = IFSCAL && IGSCAL ? " de funcion objetivo y restricciones"
                        : IFSCAL         ? " de la funcion objetivo"
                                         : " de las restricciones";
      rt::escribeLinea(IOUT, "");
      rt::escribeLinea(IOUT, std::string("     \"Scaling\"") + que);
    }
    return;
  }
  if (MODE < 2 || MODE > 7) {
    rt::escribeLinea(IERR, rt::listaLibre({std::string_view(" **ERROR**")}));
    rt::escribeLinea(IERR, rt::listaLibre({std::string_view(" Indice *"), static_cast<long long>(MODE),
                                           std::string_view("* no valido")}));
    ErrorIrrecuperable("OPTIM3");
    return;
  }

  // Scale (+1) or unscale (-1) the values and, when asked, the gradients.
  const int sentido = (MODE == 2 || MODE == 4 || MODE == 5) ? 1 : -1;
  const bool gradientes = MODE == 4 || MODE == 7;
  auto aplica = [&](double& x, double f) { x = sentido > 0 ? x * f : x / f; };
  if (IFSCAL) {
    aplica(F, SCF);
    if (gradientes)
      for (int i = 0; i < N; ++i) aplica(DF[i], SCF);
  }
  if (IGSCAL && M > 0) {
    for (int j = 0; j < M; ++j) {
      aplica(G[j], SCG[j]);
      if (gradientes && fila(j))
        for (int i = 0; i < N; ++i) aplica(dg(j, i), SCG[j]);
    }
  }
  // A multiplier of the scaled problem is the unscaled one times SCF/SCG(j).
  if (MODE == 2 || MODE == 3) {
    for (int j = 0; j < M; ++j) {
      double f = 1;
      if (IFSCAL) f *= SCF;
      if (IGSCAL) f /= SCG[j];
      aplica(VMU[j], f);
    }
  }
}

}  // namespace korvane
