// The penalised evaluation of one individual.
#include "genetic/genetic.h"
#include "optdata/opciones.h"
#include "platform/rt/globals.h"

namespace korvane {

bool EvalPenalAG(int J, double* X, int NX, double& Fp, double& Fo, double& PT, double& PE,
                 double& PD, double& PU, int& IVALIDO) {
  ++nEvalFunc;
  Fp = -1.0;
  Fo = PT = PE = PD = PU = 0.0;
  IVALIDO = 0;
  if (enganchesAG.evaluacion) return enganchesAG.evaluacion(J, X, NX, Fp, Fo, PT, PE, PD, PU, IVALIDO);
  diseno::NoDisponible("La evaluación penalizada del algoritmo genético (EvalPenalAG)", "EvalPenalAG");
  return false;
}

}  // namespace korvane
