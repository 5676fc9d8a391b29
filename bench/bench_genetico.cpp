// A whole run of the genetic algorithm with a free evaluator (a sum of squares): 100
// generations of 500 individuals of 60 parameters of 30 bits, uniform crossover, jump and creep
// mutation and elitism, without the detailed output.
#include <benchmark/benchmark.h>

#include "frame/frame.h"
#include "genetic/genetic.h"
#include "optdata/optdata.h"
#include "platform/rt/globals.h"

namespace {

using namespace korvane;

void prepara(int generaciones) {
  IniParamsControl();
  ValoresPorDefectoAG();
  ComunAG& g = comunAG;
  g.NPOPSIZ = 500;
  g.MAXGEN = generaciones;
  g.NPARAM = 60;
  g.IUNIFRM = 1;
  g.PCROSS = 0.5;
  g.PMUTATE = 0.01;
  g.ICREEP = 1;
  g.PCREEP = 0.02;
  g.IELITE = 3;
  for (int k = 1; k <= 60; ++k) {
    g.PARMIN(k) = codificacionAG.PARMINV(k) = -1.0;
    g.PARMAX(k) = codificacionAG.PARMAXV(k) = 1.0;
    g.NPOSIBL(k) = 1 << 30;
    codificacionAG.tipo(k).pon("CONT");
  }
  EscrituraAG = 0;
  enganchesAG.evaluacion = [](int J, double* X, int n, double& Fp, double& Fo, double&, double&,
                              double&, double&, int& valido) {
    if (comunAG.NGENACT == 1 && J == 1) comunAG.FOMEJORVAL = 1e30;
    double s = 1.0;
    for (int k = 0; k < n; ++k) s += X[k] * X[k];
    Fp = Fo = s;
    valido = 1;
    return true;
  };
}

void BM_CicloAG(benchmark::State& s) {
  prepara(static_cast<int>(s.range(0)));
  for (auto _ : s) {
    comunAG.IDUM = -10000;
    EstadoProceso = 0;
    CicloAG();
  }
  s.counters["evaluaciones"] = nEvalFunc;
  s.counters["mejor"] = comunAG.FOMEJORVAL;
}
BENCHMARK(BM_CicloAG)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
