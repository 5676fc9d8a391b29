// PMSQL2 on plain arrays: solutions of small programmes with their multipliers, direct and
// reverse communication alike, scaling, end codes and the failures of bad input.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "solvers/entorno_solvers.h"

namespace korvane::prueba {
namespace {

class PMSQL2Prueba : public ConAlmacen {};

// One expected solution, stated for an objective factor of 1. The test multiplies f and the
// multipliers by the factor itself and leaves x as it stands.
struct CasoSolucion {
  const char* nombre;
  Programa (*programa)(double);
  std::vector<double> x;
  double f;
  // U holds the M constraints first, then the N lower bounds, then the N upper ones. With one
  // constraint and three variables, 1 + 2 is the lower bound of x3 and 1 + 3 the upper bound of
  // x1.
  std::vector<std::pair<int, double>> multiplicadores;  // (index in U, value)
};

TEST_F(PMSQL2Prueba, SolvesTheProgrammesDirectAndReverseAlike) {
  const std::vector<CasoSolucion> casos = {
      {"rosenbrock", rosenbrock, {0.8, 0.64}, 0.04, {{0, 0.4}}},
      {"circulo", circulo, {-1, -1}, -2, {{0, 0.5}}},
      {"tres variables", tresVariables, {1.2, 0.8, 0}, 0.68, {{0, -0.4}, {1 + 2, 0.4}, {1 + 3, 1.2}}},
  };
  for (const CasoSolucion& c : casos) {
    // Scaling the objective must not move the solution, but f and the multipliers grow with it.
    // Rosenbrock at 1e4 has to give f = 0.04 * 1e4 = 400 within 1 and a multiplier of 4000 within
    // 20.
    for (double factor : {1.0, 1e4}) {
      for (double scbo : {1000.0, 1.0}) {
        SCOPED_TRACE(std::string(c.nombre) + " f x " + std::to_string(factor) + " SCBO " + std::to_string(scbo));
        const Programa p = c.programa(factor);
        // The flag picks reverse communication; the 10 is MAXF and the 100 the iteration limit.
        Corrida inversa = resuelve(p, true, 1e-6, 10, 100, scbo);
        Corrida directa = resuelve(p, false, 1e-6, 10, 100, scbo);
        EXPECT_EQ(inversa.ifail, 0);
        EXPECT_EQ(directa.ifail, 0);
        for (std::size_t i = 0; i < c.x.size(); ++i) EXPECT_NEAR(inversa.x[i], c.x[i], 1e-4);
        EXPECT_NEAR(inversa.f, factor * c.f, 1e-4 * factor);
        for (auto [k, u] : c.multiplicadores) EXPECT_NEAR(inversa.u[k], factor * u, 2e-3 * factor);
        // The two modes ask for the same points in the same order and end at the same point.
        EXPECT_EQ(inversa.puntos, directa.puntos);
        // Compared exactly, without tolerance, so the checks of x above against the known solution
        // hold for the direct run too.
        EXPECT_EQ(inversa.x, directa.x);
        EXPECT_EQ(inversa.nfun, directa.nfun);
        EXPECT_EQ(inversa.ngra, directa.ngra);
      }
    }
  }
}

TEST_F(PMSQL2Prueba, IterationLimitOfOneEndsBeforeAnySubproblem) {
  // The last argument is the iteration limit. Ending with nql at 0 shows that the limit is tested
  // before a subproblem is solved, so x keeps its initial values.
  Corrida r = resuelve(circulo(), true, 1e-6, 10, 1);
  EXPECT_EQ(r.ifail, 1);
  EXPECT_EQ(r.nql, 0);
  EXPECT_EQ(r.x, (std::vector<double>{0.5, 0.5}));
  EXPECT_NE(contenido(".rst").find("\n Numero maximo de iteraciones\n"), std::string::npos);
}

TEST_F(PMSQL2Prueba, FailedLineSearchLeavesTheLastAcceptedPoint) {
  // With MAXF 1 the first trial is evaluated and never accepted.
  Corrida r = resuelve(rosenbrock(), true, 1e-6, 1, 100);
  EXPECT_EQ(r.ifail, 4);
  // The rejected trial must not leak into the results: x, f and g all belong to the accepted
  // point.
  EXPECT_EQ(r.x, (std::vector<double>{-1.2, 1}));
  EXPECT_NEAR(r.f, 24.2, 1e-12);  // f(-1.2, 1) = 100 * 0.44^2 + 2.2^2
  EXPECT_NEAR(r.g[0], 2.0, 1e-12);
  EXPECT_EQ(r.puntos.size(), 2u);  // the start and the one trial
  // The message is searched for character by character, accents included: máximo and función carry
  // them, busqueda does not.
  const std::string evd = contenido(".evd");
  EXPECT_NE(evd.find("\n    **AVISO**\n  Numero máximo de evaluaciones de función en busqueda lineal\n"),
            std::string::npos);
}

TEST_F(PMSQL2Prueba, TwoEqualitiesInOneVariableCannotBeSetUp) {
  Programa p;
  p.N = 1;
  p.M = 2;
  // Both constraints are equalities, so x would have to be 1 and 2 at once.
  p.ME = 2;
  p.x0 = {0};
  p.xl = {-10};
  p.xu = {10};
  p.valores = [](const double* x, double& f, double* g) {
    f = x[0] * x[0];
    g[0] = x[0] - 1;
    g[1] = x[0] - 2;
  };
  p.gradientes = [](const double* x, double* df, double* dg, int) {
    df[0] = 2 * x[0];
    // Equal gradients with different values make the linearised equalities contradict each other:
    // from x = 0 one asks for a step of 1 and the other for a step of 2.
    dg[0] = dg[1] = 1;
  };
  ponInterruptores({"IEVO"});
  Corrida r = resuelve(p, true);
  EXPECT_EQ(r.ifail, 11);
  EXPECT_NE(contenido(".evd").find(" Error (   1) en resolucion subproblema cuadrático"), std::string::npos);
}

TEST_F(PMSQL2Prueba, NonFiniteValuesEndTheRunNamingThem) {
  struct Caso {
    const char* nombre;
    int cuando;  // evaluation at which g turns into NaN: 0 the start, 1 the first trial
    // Chooses which callback is spoilt; when true, cuando is not consulted.
    bool gradiente;
    const char* texto;
  };
  for (Caso c : {Caso{"inicio", 0, false, "G(1)"}, Caso{"ensayo", 1, false, "G(1)"},
                 Caso{"gradiente", 0, true, "DF(2)"}}) {
    SCOPED_TRACE(c.nombre);
    Programa p = circulo();
    // Shared through a pointer so that the reset before each mode reaches the counter the callback
    // holds.
    auto cuenta = std::make_shared<int>(0);
    // The original callback is kept apart, because the wrapper assigned next takes its place and
    // still has to call it.
    auto v = p.valores;
    p.valores = [v, cuenta, c](const double* x, double& f, double* g) {
      v(x, f, g);
      // Only one evaluation is spoilt. With cuando 1 the first call sees a count of 0 and passes,
      // the second sees 1 and gets the NaN, and later ones are finite again.
      if (!c.gradiente && (*cuenta)++ == c.cuando) g[0] = std::numeric_limits<double>::quiet_NaN();
    };
    auto gr = p.gradientes;
    p.gradientes = [gr, c](const double* x, double* df, double* dg, int m) {
      gr(x, df, dg, m);
      // Index 1 here is the DF(2) of the message, which counts from one.
      if (c.gradiente) df[1] = std::numeric_limits<double>::infinity();
    };
    for (bool inverso : {true, false}) {
      *cuenta = 0;
      Corrida r = resuelve(p, inverso);
      EXPECT_EQ(r.ifail, kFalloDatosQL);
      EXPECT_NE(contenido(".err").find(std::string("valor no finito ") + c.texto), std::string::npos);
      // Even when a trial brings the bad value, the point handed back must be usable.
      EXPECT_TRUE(std::isfinite(r.x[0]) && std::isfinite(r.x[1]));
    }
  }
}

TEST_F(PMSQL2Prueba, ReverseCommunicationMarksRepeatedEvaluations) {
  // Rosenbrock from (-1.2, 1): some line searches need a second trial.
  const Programa p = rosenbrock();
  TrabajoQL t(p);
  int repetidas = 0, primeras = 0, iteraciones = 0;
  // True from a request for values until the next request for gradients, that is, while a line
  // search may still ask again.
  bool trasPrimera = false;
  TrasPeticiones tras;
  tras.valores = [&] {
    if (EvalRepetidaQL) {
      ++repetidas;
      // A repeated evaluation makes sense only after an earlier one with no gradients asked in
      // between.
      EXPECT_TRUE(trasPrimera);
    } else {
      ++primeras;
    }
    trasPrimera = true;
  };
  tras.gradientes = [&] {
    trasPrimera = false;
    EXPECT_EQ(EvalRepetidaQL, 0);
  };
  tras.iteracion = [&] {
    ++iteraciones;
    // NITOPT must already hold the current iteration, counted from 1 without gaps, when this
    // callback runs.
    EXPECT_EQ(NITOPT, iteraciones);
  };
  corridaInversa(p, t, tras);
  EXPECT_EQ(ComunQL.IFAIL, 0);
  // Without at least one repetition the check inside the callback would never have run.
  EXPECT_GT(repetidas, 0);
  EXPECT_EQ(primeras, iteraciones);
}

TEST_F(PMSQL2Prueba, WithoutConstraintsTheBoundsAlone) {
  // min (x1 - 3)^2 + (x2 + 1)^2 in [0, 2]^2: (2, 0), bound multipliers 2 (upper x1) and 2 (lower x2).
  Programa p;
  p.N = 2;
  // With no constraints, U starts directly with the bounds: entries 0 and 1 are the lower ones, 2
  // and 3 the upper ones.
  p.M = 0;
  p.x0 = {1, 1};
  p.xl = {0, 0};
  p.xu = {2, 2};
  p.valores = [](const double* x, double& f, double*) { f = std::pow(x[0] - 3, 2) + std::pow(x[1] + 1, 2); };
  p.gradientes = [](const double* x, double* df, double*, int) {
    df[0] = 2 * (x[0] - 3);
    df[1] = 2 * (x[1] + 1);
  };
  // At (2, 0) the gradient is (2 * (2 - 3), 2 * (0 + 1)) = (-2, 2), and the two active bounds have
  // to balance it, hence both multipliers of 2.
  Corrida r = resuelve(p, true);
  EXPECT_EQ(r.ifail, 0);
  EXPECT_NEAR(r.x[0], 2, 1e-6);
  EXPECT_NEAR(r.x[1], 0, 1e-6);
  EXPECT_NEAR(r.u[1], 2, 1e-3);  // lower bound of x2
  EXPECT_NEAR(r.u[2], 2, 1e-3);  // upper bound of x1
}

}  // namespace
}  // namespace korvane::prueba
