// The history of a run of the reverse-communication SQP solver refreshed after every evaluation
// it asks for, as the drivers do: a later trial step of a line search is no new iteration, so
// its refresh rewrites the row of the iteration and the history holds one row per iteration,
// with the point the search accepted.
#include "graficas_prueba.h"
#include "solvers/entorno_solvers.h"

namespace korvane::prueba {
namespace {

using Repeticion = ConFunciones;

TEST_F(Repeticion, ALaterTrialOfALineSearchRewritesTheRowOfItsIteration) {
  problemaUsuario(2, 1);
  parDiseno();
  ponInterruptores({});
  NITOPT = 0;
  // Rosenbrock from (-1.2, 1): some line searches need a second trial.
  const Programa p = rosenbrock();
  TrabajoQL t(p);
  std::vector<double> esperadas;  // per iteration: the objective of its last trial
  int repetidas = 0;
  TrasPeticiones tras;
  tras.valores = [&] {
    EXPECT_EQ(RepiteIteracion, EvalRepetidaQL);
    if (RepiteIteracion) {
      ++repetidas;
      ASSERT_FALSE(esperadas.empty());
      esperadas.back() = *t.a.F;
    } else {
      esperadas.push_back(*t.a.F);
    }
    refresco("IVF ", *t.a.F, {t.a.G[0]}, {t.a.X[0], t.a.X[1]});
  };
  tras.gradientes = [] { EXPECT_EQ(RepiteIteracion, 0) << "cleared at the next call"; };
  corridaInversa(p, t, tras);
  ASSERT_EQ(EstadoProceso, 0);
  ASSERT_EQ(ComunQL.IFAIL, 0);
  EXPECT_EQ(RepiteIteracion, 0) << "the run's last call clears it";
  EXPECT_GT(repetidas, 0);
  ASSERT_EQ(NITFUN, static_cast<int>(esperadas.size()));
  ASSERT_LT(NITFUN, MAXITF);
  for (int r = 1; r <= NITFUN; ++r) EXPECT_FLOAT_EQ(historia("EVFOBJ", r), static_cast<float>(esperadas[r - 1])) << r;
  // The optimum (0.8, 0.64) with f 0.04 is the last row.
  EXPECT_NEAR(historia("EVFOBJ", NITFUN), 0.04, 1e-4);
}

}  // namespace
}  // namespace korvane::prueba
