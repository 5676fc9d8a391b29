// The separable approximations, the move limits and the convergence test of the approximate
// optimisation, each against values worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "optimisation/entorno_aproximada.h"

namespace korvane::prueba {
namespace {

// Two variables, two constraints with derivatives of both signs, expanded at x0 = (2, 4).
struct Expansion {
  std::vector<double> xo{2, 4}, df{3, -5}, g{0.5, -0.25};
  // DG (MMAX x N, constraint index fastest): dg1 = (2, -1), dg2 = (-3, 0).
  std::vector<double> dg{2, -3, -1, 0};
  double f = 10;
};

class Aproximaciones : public ConAproximada {
 protected:
  // The store of a DIAP run of the expansion, at the approximation given, the point at x.
  void prepara(const std::string& apro, const std::vector<double>& x, int ciclo = 1) {
    Programa p;
    p.N = 2;
    p.M = 2;
    p.x0 = x;
    p.xl = {0.5, 0.5};
    p.xu = {20, 20};
    p.valores = [](const double*, double&, double*) {};
    p.gradientes = [](const double*, double*, double*, int) {};
    creaProblema(p);
    opcion("METO", "DIAP");
    opcion("APRO", apro);
    opcion("LIMOV", "NO");
    ASMEAP(1);
    ASSERT_EQ(EstadoProceso, 0);
    const Expansion e;
    for (int i = 0; i < 2; ++i) {
      dd("XO")[i] = e.xo[i];
      dd("DF")[i] = e.df[i];
      dd("G")[i] = e.g[i];
      dd("XAMI")[i] = dd("XUMI")[i] = 0.5;
      dd("XAMA")[i] = dd("XUMA")[i] = 20;
    }
    *dd("F") = e.f;
    for (int k = 0; k < 4; ++k) dd("DG")[k] = e.dg[k];
    NITSUB = ciclo;
    NITOPT = 0;
    PreparaCoeficientesMMA();
  }
  struct Valores {
    double fa = 0;
    std::vector<double> dfa, ga, dga;
  };
  Valores evalua(int ireq = 0) {
    DIAPRO(ireq);
    EXPECT_EQ(EstadoProceso, 0) << err();
    parDiseno();
    Valores v;
    v.fa = *dd("FA");
    v.dfa = {dd("DFA"), dd("DFA") + 2};
    v.ga = {dd("GA"), dd("GA") + 2};
    v.dga = {dd("DGA"), dd("DGA") + 4};
    return v;
  }
};

TEST_F(Aproximaciones, EveryKindIsExactInValueAndSlopeAtTheExpansionPoint) {
  const Expansion e;
  for (const char* apro : {"SLA ", "SIA ", "SHA ", "GPA ", "GHA ", "MMA "}) {
    SCOPED_TRACE(apro);
    nuevaCarga();
    ASSERT_EQ(cargaOpciones(problema("")), 0);
    parDiseno();
    creaSiFalta("SCBO", 1000.0);
    opcion("PGPA", 0.5);
    prepara(apro, e.xo);
    const Valores v = evalua();
    EXPECT_NEAR(v.fa, e.f, 1e-12);
    for (int i = 0; i < 2; ++i) EXPECT_NEAR(v.dfa[i], e.df[i], 1e-12);
    for (int j = 0; j < 2; ++j) {
      EXPECT_NEAR(v.ga[j], e.g[j], 1e-12);
      // DGA (N x M, variable index fastest) is the transpose of DG.
      for (int i = 0; i < 2; ++i) EXPECT_NEAR(v.dga[i + 2 * j], e.dg[j + 2 * i], 1e-12);
    }
  }
}

TEST_F(Aproximaciones, HybridTermsByTheSignOfTheirDerivative) {
  // At x = (4, 2): linear d(x - x0), reciprocal (x - x0) x0 d / x.
  prepara("SHA ", {4, 2});
  const Valores v = evalua();
  // Objective: d1 = 3 > 0 linear: 3·2 = 6; d2 = -5 < 0 reciprocal: (2 - 4)·4·(-5)/2 = 20.
  EXPECT_NEAR(v.fa, 10 + 6 + 20, 1e-12);
  EXPECT_NEAR(v.dfa[0], 3, 1e-12);
  EXPECT_NEAR(v.dfa[1], -5 * 16.0 / 4, 1e-12);
  // Constraint 1: a1 = 2 > 0 reciprocal (4 - 2)·2·2/4 = 2; a2 = -1 linear -1·(2 - 4) = 2.
  EXPECT_NEAR(v.ga[0], 0.5 + 2 + 2, 1e-12);
  EXPECT_NEAR(v.dga[0], 2 * 4.0 / 16, 1e-12);
  EXPECT_NEAR(v.dga[1], -1, 1e-12);
  // Constraint 2: a1 = -3 linear -3·2 = -6; a2 = 0 linear, nothing.
  EXPECT_NEAR(v.ga[1], -0.25 - 6, 1e-12);
  EXPECT_NEAR(v.dga[3], 0, 0);
}

TEST_F(Aproximaciones, GeneralisedPowerZeroOneTwoAreLinearLogarithmicReciprocal) {
  const std::vector<double> x{4, 2};
  auto con = [&](const char* apro, double p) {
    nuevaCarga();
    EXPECT_EQ(cargaOpciones(problema("")), 0);
    parDiseno();
    creaSiFalta("SCBO", 1000.0);
    opcion("PGPA", p);
    prepara(apro, x);
    return evalua();
  };
  const Valores sla = con("SLA ", 0), gpa0 = con("GPA ", 0);
  const Valores sia = con("SIA ", 0), gpa2 = con("GPA ", 2);
  const Valores gpa1 = con("GPA ", 1);
  EXPECT_NEAR(gpa0.fa, sla.fa, 1e-12);
  EXPECT_NEAR(gpa2.fa, sia.fa, 1e-12);
  for (int j = 0; j < 2; ++j) {
    EXPECT_NEAR(gpa0.ga[j], sla.ga[j], 1e-12);
    EXPECT_NEAR(gpa2.ga[j], sia.ga[j], 1e-12);
  }
  for (int k = 0; k < 4; ++k) {
    EXPECT_NEAR(gpa0.dga[k], sla.dga[k], 1e-12);
    EXPECT_NEAR(gpa2.dga[k], sia.dga[k], 1e-12);
  }
  // p = 1: F + sum d x0 ln(x / x0): 10 + 3·2 ln 2 - 5·4 ln 0.5; slope d x0 / x.
  EXPECT_NEAR(gpa1.fa, 10 + 6 * std::log(2.0) - 20 * std::log(0.5), 1e-12);
  EXPECT_NEAR(gpa1.dfa[0], 3 * 2.0 / 4, 1e-12);
  EXPECT_NEAR(gpa1.dfa[1], -5 * 4.0 / 2, 1e-12);
  // The hybrid power with PMIN 0 and PMAX 2 chooses as the hybrid does.
  nuevaCarga();
  ASSERT_EQ(cargaOpciones(problema("")), 0);
  parDiseno();
  creaSiFalta("SCBO", 1000.0);
  opcion("PMIN", 0.0);
  opcion("PMAX", 2.0);
  prepara("GHA ", x);
  const Valores gha = evalua();
  nuevaCarga();
  ASSERT_EQ(cargaOpciones(problema("")), 0);
  parDiseno();
  creaSiFalta("SCBO", 1000.0);
  prepara("SHA ", x);
  const Valores sha = evalua();
  EXPECT_NEAR(gha.fa, sha.fa, 1e-12);
  for (int j = 0; j < 2; ++j) EXPECT_NEAR(gha.ga[j], sha.ga[j], 1e-12);
}

TEST_F(Aproximaciones, MovingAsymptotesOfTheFirstCycles) {
  opcion("TMM", 0.25);
  prepara("MMA ", {4, 2}, 1);
  const Valores v = evalua();
  // Cycles 1 and 2: L = x0/4, U = 4 x0: variable 1 (0.5, 8), variable 2 (1, 16).
  EXPECT_DOUBLE_EQ(dd("LMM")[0], 0.5);
  EXPECT_DOUBLE_EQ(dd("UMM")[0], 8);
  EXPECT_DOUBLE_EQ(dd("LMM")[1], 1);
  EXPECT_DOUBLE_EQ(dd("UMM")[1], 16);
  // Objective: d1 = 3 > 0: P = 3 (U - x0)^2 = 108; d2 = -5: Q = 5 (x0 - L)^2 = 45;
  // R = 10 - 108/6 - 45/3 = -23. At x = (4, 2): FA = -23 + 108/4 + 45/1 = 49.
  EXPECT_DOUBLE_EQ(dd("PFMM")[0], 108);
  EXPECT_DOUBLE_EQ(dd("QFMM")[1], 45);
  EXPECT_DOUBLE_EQ(dd("QFMM")[0], 0);
  EXPECT_DOUBLE_EQ(dd("PFMM")[1], 0);
  EXPECT_NEAR(v.fa, 49, 1e-12);
  EXPECT_NEAR(v.dfa[0], 108.0 / 16, 1e-12);
  EXPECT_NEAR(v.dfa[1], -45.0, 1e-12);
  // Constraint 2 has a zero derivative in variable 2: no term there.
  EXPECT_EQ(dd("PGMM")[1 + 2], 0);
  EXPECT_EQ(dd("QGMM")[1 + 2], 0);
  // The box of the subproblem is kept clear of the asymptotes.
  EXPECT_DOUBLE_EQ(dd("XAMI")[0], std::max(0.5, 0.9 * 0.5 + 0.1 * 2));
  EXPECT_DOUBLE_EQ(dd("XAMA")[1], std::min(20.0, 0.9 * 16 + 0.1 * 4));

  // A later evaluation of the same subproblem builds nothing again, also at NITOPT 0.
  dd("LMM")[0] = 0.75;
  NITOPT = 0;
  evalua();
  EXPECT_EQ(dd("LMM")[0], 0.75);
}

TEST_F(Aproximaciones, MovingAsymptotesFollowTheDesignFromTheThirdCycle) {
  struct Caso {
    double xo2, xo1, x0, l, u;  // history and the asymptotes before the cycle
    double lEsperada, uEsperada;
  };
  // Oscillating (x went up, then down): L = x0 - 0.75 (x1 - L), U = x0 + 0.75 (U - x1);
  // steady: the gaps over 0.75. A lower asymptote not positive is put at 0.75 x0 with its line.
  const Caso casos[] = {
      {2, 3, 2.5, 1, 8, 2.5 - 0.75 * 2, 2.5 + 0.75 * 5},
      {2, 3, 4, 1, 8, 4 - 2 / 0.75, 4 + 5 / 0.75},
      {2, 3, 2.5, -10, 8, 0.75 * 2.5, 2.5 + 0.75 * 5},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.x0);
    prepara("MMA ", {c.x0, 4}, 3);
    for (int i = 0; i < 2; ++i) {
      dd("XO2")[i] = i == 0 ? c.xo2 : 4;
      dd("XO1")[i] = i == 0 ? c.xo1 : 4;
      dd("LMM")[i] = i == 0 ? c.l : 1;
      dd("UMM")[i] = i == 0 ? c.u : 16;
    }
    dd("XO")[0] = c.x0;
    evalua();
    EXPECT_NEAR(dd("LMM")[0], c.lEsperada, 1e-12);
    EXPECT_NEAR(dd("UMM")[0], c.uEsperada, 1e-12);
    EXPECT_EQ(dd("XO1")[0], c.x0);
    EXPECT_EQ(dd("XO2")[0], c.xo1);
    EXPECT_EQ(contiene(evdTexto(), "asintota inferior variable"), c.l < 0);
    nuevaCarga();
    ASSERT_EQ(cargaOpciones(problema("")), 0);
    parDiseno();
    creaSiFalta("SCBO", 1000.0);
  }
}

TEST_F(Aproximaciones, ValuesOnlyOrGradientsOnlyAsTheSolverAsks) {
  prepara("SLA ", {4, 2});
  *dd("FA") = -1;
  dd("DFA")[0] = -1;
  DIAPRO(2);
  EXPECT_EQ(*dd("FA"), -1);
  EXPECT_EQ(dd("DFA")[0], 3);
  dd("DFA")[0] = -1;
  DIAPRO(1);
  EXPECT_NEAR(*dd("FA"), 10 + 3 * 2 - 5 * -2, 1e-12);
  EXPECT_EQ(dd("DFA")[0], -1);
}

TEST_F(Aproximaciones, APointOutsideTheBoxIsEvaluatedOnItsEdge) {
  prepara("SIA ", {4, 2});
  dd("VOPT")[0] = 0;  // a pole of the reciprocal terms; the box starts at 0.5
  const Valores fuera = evalua();
  dd("VOPT")[0] = 0.5;
  const Valores borde = evalua();
  EXPECT_EQ(fuera.fa, borde.fa);
  EXPECT_TRUE(std::isfinite(fuera.fa));
}

TEST_F(Aproximaciones, ReciprocalKindsRefuseABoxThatReachesZero) {
  prepara("SHA ", {4, 2});
  dd("XAMI")[1] = 0;
  DIAPRO(0);
  EXPECT_EQ(EstadoProceso, 1);
  EXPECT_TRUE(contiene(err(), "sin valores positivos de la variable"));
  // The linear approximation has no such limit.
  EstadoProceso = 0;
  opcion("APRO", "SLA ");
  DIAPRO(0);
  EXPECT_EQ(EstadoProceso, 0);
}

TEST_F(Aproximaciones, AnUnknownKindIsRefused) {
  prepara("QUAD", {4, 2});
  DIAPRO(0);
  EXPECT_EQ(EstadoProceso, 1);
  const std::string e = err();
  EXPECT_TRUE(contiene(e, " ** ERROR **"));
  EXPECT_TRUE(contiene(e, "Aproximacion")) << e;
  EXPECT_TRUE(contiene(e, "QUAD")) << e;
  EXPECT_TRUE(contiene(e, "no implementada.")) << e;
}

// ---- Move limits --------------------------------------------------------------------------

struct Limites {
  std::vector<double> xumi, xuma, xami, xama;
  double incv, inci, incv2, inci2;
  int r;
};

Limites limites(int N, const std::vector<double>& x0, double lo, double hi, double incv, double inci,
                double mini = 0, double mins = 0, const std::string& limov = "SI", int tipo = 1,
                double faclv = 1, double explv = 1, const std::string& regla = "VMIN") {
  OpcionesLimites o;
  o.LIMOV = limov;
  o.TLIMS = regla;
  o.TLIMS2 = "VMAX";
  o.IMPLV = "NO";
  o.FACLV = faclv;
  o.EXPLV = explv;
  o.MINI = mini;
  o.MINS = mins;
  Limites l;
  l.xumi.resize(N);
  l.xuma.resize(N);
  l.xami.resize(N);
  l.xama.resize(N);
  l.incv = incv;
  l.inci = inci;
  l.incv2 = 0.5;
  l.inci2 = 0.5;
  std::vector<double> xl(N, lo), xu(N, hi);
  std::vector<int> t(N, tipo);
  std::vector<std::string> tx(N, "V");
  l.r = LIMVAR(o, N, x0.data(), xl.data(), xu.data(), l.xumi.data(), l.xuma.data(), l.xami.data(),
               l.xama.data(), l.incv, l.inci, l.incv2, l.inci2, t.data(), tx.data(), IFSAL, IFERR);
  return l;
}

class LimitesMovimiento : public ConAproximada {
 protected:
  void SetUp() override {
    ConAproximada::SetUp();
    ReiniciaLimitesMovimiento();
    NITSUB = 1;
  }
};

TEST_F(LimitesMovimiento, AStepOfTheSmallerFractionAroundTheDesign) {
  const Limites l = limites(1, {10}, 0, 1000, 0.1, 0.1);
  ASSERT_EQ(l.r, 0);
  EXPECT_DOUBLE_EQ(l.xumi[0], 9);
  EXPECT_DOUBLE_EQ(l.xuma[0], 11);
  EXPECT_DOUBLE_EQ(l.xami[0], 9);
  EXPECT_DOUBLE_EQ(l.xama[0], 11);
  // VMAX takes the fraction of the range (100), cut by the bounds; VMED the mean (50.5).
  const Limites m = limites(1, {10}, 0, 1000, 0.1, 0.1, 0, 0, "SI", 1, 1, 1, "VMAX");
  EXPECT_DOUBLE_EQ(m.xumi[0], 0);
  EXPECT_DOUBLE_EQ(m.xuma[0], 110);
  const Limites e = limites(1, {10}, 0, 1000, 0.1, 0.1, 0, 0, "SI", 1, 1, 1, "VMED");
  EXPECT_DOUBLE_EQ(e.xuma[0], 60.5);
}

TEST_F(LimitesMovimiento, MinimumMovesWidenAShortStep) {
  const Limites l = limites(1, {10}, 0, 1000, 0.1, 0.1, 3, 5);
  EXPECT_DOUBLE_EQ(l.xumi[0], 7);
  EXPECT_DOUBLE_EQ(l.xuma[0], 15);
}

TEST_F(LimitesMovimiento, CoordinateVariablesTakeTheirOwnRule) {
  // Kind 2: INCV2 = INCI2 = 0.5 with VMAX: step max(5, 500) cut by the bounds.
  const Limites l = limites(1, {10}, 0, 1000, 0.1, 0.1, 0, 0, "SI", 2);
  EXPECT_DOUBLE_EQ(l.xumi[0], 0);
  EXPECT_DOUBLE_EQ(l.xuma[0], 510);
}

TEST_F(LimitesMovimiento, FractionsShrinkOncePerCycleSinceTheFirst) {
  // Cycle k uses the fractions shrunk k - 1 times by 0.5 f^1 (the caller hands the stored
  // option values each cycle).
  ASSERT_EQ(limites(1, {10}, 0, 1000, 0.4, 0.4, 0, 0, "SI", 1, 0.5).r, 0);
  NITSUB = 2;
  Limites l = limites(1, {10}, 0, 1000, 0.4, 0.4, 0, 0, "SI", 1, 0.5);
  EXPECT_DOUBLE_EQ(l.incv, 0.2);
  EXPECT_DOUBLE_EQ(l.xuma[0], 12);
  NITSUB = 3;
  l = limites(1, {10}, 0, 1000, 0.4, 0.4, 0, 0, "SI", 1, 0.5);
  EXPECT_DOUBLE_EQ(l.incv, 0.1);
  EXPECT_DOUBLE_EQ(l.inci, 0.1);
  EXPECT_DOUBLE_EQ(l.xumi[0], 9);
  // The same cycle again is not shrunk again; a new run starts from its own fractions.
  l = limites(1, {10}, 0, 1000, 0.4, 0.4, 0, 0, "SI", 1, 0.5);
  EXPECT_DOUBLE_EQ(l.incv, 0.4);
  ReiniciaLimitesMovimiento();
  NITSUB = 1;
  l = limites(1, {10}, 0, 1000, 0.3, 0.3, 0, 0, "SI", 1, 0.5);
  EXPECT_DOUBLE_EQ(l.incv, 0.3);
  NITSUB = 2;
  l = limites(1, {10}, 0, 1000, 0.3, 0.3, 0, 0, "SI", 1, 0.5);
  EXPECT_DOUBLE_EQ(l.incv, 0.15);
}

TEST_F(LimitesMovimiento, WithoutMoveLimitsTheBoundsAndOnABoundADegenerateSide) {
  const Limites l = limites(2, {10, 0}, 0, 1000, 0.1, 0.1, 0, 0, "NO");
  EXPECT_EQ(l.xumi[0], 0);
  EXPECT_EQ(l.xuma[0], 1000);
  const Limites b = limites(1, {0}, 0, 1000, 0.1, 0.1);
  ASSERT_EQ(b.r, 0);
  EXPECT_EQ(b.xumi[0], 0);
  EXPECT_EQ(b.xuma[0], 0);  // a step of 0.1 x0 = 0
}

TEST_F(LimitesMovimiento, ManyVariablesAreAccepted) {
  const Limites l = limites(1001, std::vector<double>(1001, 10), 0, 1000, 0.1, 0.1);
  EXPECT_EQ(l.r, 0);
  EXPECT_DOUBLE_EQ(l.xuma[1000], 11);
}

TEST_F(LimitesMovimiento, ADesignOutsideItsBoundsAndUnknownWordsAreRefused) {
  Limites l = limites(1, {-1e-13}, 0, 1000, 0.1, 0.1);
  EXPECT_EQ(l.r, 1);
  EXPECT_EQ(EstadoProceso, 1);
  std::string e = err();
  EXPECT_TRUE(contiene(e, " Valores no validos para variable ")) << e;
  EXPECT_TRUE(contiene(e, " xmin= "));
  // Within 1e-14 of the bound it is the bound.
  EstadoProceso = 0;
  EXPECT_EQ(limites(1, {-5e-15}, 0, 1000, 0.1, 0.1).r, 0);
  EXPECT_EQ(limites(1, {10}, 0, 1000, 0.1, 0.1, 0, 0, "QUIZ").r, 1);
  EXPECT_TRUE(contiene(err(), "   Opcion limites de movimiento *QUIZ* no valida"));
  EstadoProceso = 0;
  EXPECT_EQ(limites(1, {10}, 0, 1000, 0.1, 0.1, 0, 0, "SI", 1, 1, 1, "VMEN").r, 1);
  EXPECT_TRUE(contiene(err(), " Tipo de limites *VMEN* no validos"));
}

TEST_F(LimitesMovimiento, TheListingOfTheLimits) {
  OpcionesLimites o;
  o.LIMOV = "SI";
  o.TLIMS = o.TLIMS2 = "VMIN";
  o.IMPLV = "SI";
  double xo = 10, xl = 0, xu = 1000, a = 0, b = 0, c = 0, d = 0;
  double incv = 0.1, inci = 0.1, incv2 = 0.1, inci2 = 0.1;
  int tipo = 1;
  std::string texto = "AREA1";
  ASSERT_EQ(LIMVAR(o, 1, &xo, &xl, &xu, &a, &b, &c, &d, incv, inci, incv2, inci2, &tipo, &texto, IFSAL, IFERR), 0);
  const std::string r = contenido(".rst");
  EXPECT_TRUE(contiene(r, " Limites de las variables de optimizacion\n " + std::string(40, '=') + "\n"));
  EXPECT_TRUE(contiene(r, " Incremento (tanto por uno valor variable)    0.100000E+00\n"));
  EXPECT_TRUE(contiene(r, "    1 AREA1    0.100000E+01 0.900000E+01 0.100000E+02 0.110000E+02\n")) << r;
}

// ---- Convergence test -----------------------------------------------------------------------

TEST(Convergencia, VariablesFirstThenTheObjective) {
  struct Caso {
    std::vector<double> x1, x0;
    double f1, f0;
    int ivar, ifun;
  };
  const std::vector<double> lo{-1, -1}, hi{1, 1};
  const Caso casos[] = {
      // Every change within 1e-4 of the variable's size.
      {{1.00005, 0.5}, {1, 0.5}, 10, 20, 1, -7},
      // One moved: the objective decides: |2(20 - 20.001)/(40.001)| = 5e-5.
      {{1.1, 0.5}, {1, 0.5}, 20.001, 20, 0, 1},
      {{1.1, 0.5}, {1, 0.5}, 21, 20, 0, 0},
      // Near zero (a variable of a mid-range transformation): its size is a thousandth of the
      // range, never a signed mean of about zero or below.
      {{-0.5, 0.5}, {0, 0.5}, 21, 20, 0, 0},
      {{-5e-8, 0.5}, {1e-7, 0.5}, 21, 20, 1, -7},
      {{-0.3, 0.5}, {-0.2, 0.5}, 21, 20, 0, 0},
  };
  for (const Caso& c : casos) {
    int ivar = -7, ifun = -7;
    CONVER(ivar, ifun, c.x1.data(), c.x0.data(), c.f1, c.f0, hi.data(), lo.data(), 1e-4, 1e-4, 2, 1, 0, 0,
           false);
    EXPECT_EQ(ivar, c.ivar) << c.x1[0];
    EXPECT_EQ(ifun, c.ifun) << c.x1[0];
  }
}

TEST_F(ConAproximada, TheListingOfTheVariations) {
  const double x1[] = {1.5}, x0[] = {1.0}, lo[] = {0.0}, hi[] = {5.0};
  int ivar = 0, ifun = 0;
  CONVER(ivar, ifun, x1, x0, 2, 1, hi, lo, 1e-4, 1e-4, 1, 3, IFSAL, IFEVD, true);
  const std::string r = contenido(".rst");
  EXPECT_TRUE(contiene(r, " Variaciones de las variables de optimizacion.Subp.   3\n")) << r;
  EXPECT_TRUE(contiene(r, "    1  0.150000E+01  0.100000E+01  0.500000E+00     50.000     10.000\n")) << r;
}

}  // namespace
}  // namespace korvane::prueba
