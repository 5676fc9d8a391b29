// The penalties of the constraint families, and the penalised evaluation of an individual of the
// three-bar truss through a stand-in of the drivers' evaluation.
#include <cmath>

#include "genetic/problema_ag.h"
#include "info/info.h"

namespace korvane::prueba {
namespace {

// One call of the family penalty on given values, the settings of the call in one place.
struct Familia {
  std::string tipoF = "Coef";
  TextoAG<4> tipoR;
  double FAC = 1, SUM = 0, EXP = 1, TOL = 0.001, ALFA = 0, EXPF = 1, Fo = 1, FREF0 = 5;
  int DIV = 0, KGen = 0, actualiza = 1;
  double pordViol = 50, CoefCP = 1, CoefCPP = 1;
  // Results.
  double P = 0, RMV = 0, SRV = 0, TOLEF = 0;
  int NV = 0, IRMV = 0;
  std::array<double, kRestriccionesMaxAG> VREST{};
  Familia() { tipoR.pon("SRV"); }
  double corre(const std::vector<double>& v) {
    Ag_RestX("ResT", tipoF, tipoR, static_cast<int>(v.size()), v.data(), KGen, Fo, P, FREF0,
             actualiza, NV, FAC, SUM, EXP, TOL, ALFA, DIV, EXPF, VREST, RMV, IRMV, SRV, CoefCP,
             CoefCPP, TOLEF, pordViol, 0, nullptr);
    return P;
  }
};

class Penalizacion : public ConAG {
 protected:
  void SetUp() override {
    ConAG::SetUp();
    comunAG.MAXGEN = 10;
    comunAG.NGENACT = 2;
  }
};

TEST_F(Penalizacion, MeasureOfTheViolationAndItsPowerLaw) {
  // No violation: the measure is -1e-12, so SUM 0 and EXP 2 give (1e-12)^2.
  Familia f;
  f.tipoR.pon("RMV");
  f.EXP = 2;
  EXPECT_DOUBLE_EQ(f.corre({0.2, 0.5}), 1e-24);
  EXPECT_EQ(f.NV, 0);
  // Violations -0.1 and -0.3 (a margin of -0.0005 is within the tolerance, but negative).
  struct Caso {
    const char* tipoF;
    const char* tipoR;
    int tipopen;
    double SUM, EXP, P;
  };
  const Caso casos[] = {
      {"Fobj", "SRV", -2, 0, 1, 0.4 * 2 * 10},                     // |s| Fo FAC
      {"Fobj", "RMV", -2, 0, 1, 0.3 * 2 * 10},                     // the most violated
      {"Fobj", "SRV", -1, 0, 2, 0.16 * 4 * 10},                    // Fo^EXP
      {"Fobj", "SRV", -2, 1, 2, (1.4 * 1.4 - 1) * 2 * 10},         // offset SUM
      {"Fopt", "SRV", -2, 0, 1, 0.4 * 5 * 10},                     // base FREF0
      {"Coef", "SRVX", -2, 0, 1, 0.4 * 10},                        // three characters count
  };
  for (const Caso& c : casos) {
    Familia g;
    g.tipoF = c.tipoF;
    g.tipoR.pon(c.tipoR);
    comunAG.TIPOPEN = c.tipopen;
    g.SUM = c.SUM, g.EXP = c.EXP, g.FAC = 10, g.Fo = 2;
    EXPECT_NEAR(g.corre({-0.1, -0.0005, 0.2, -0.3}), c.P, 1e-12) << c.tipoF << c.tipoR << c.tipopen;
    EXPECT_EQ(g.NV, 2);
    EXPECT_EQ(g.IRMV, 4);
    EXPECT_DOUBLE_EQ(g.RMV, -0.3);
    EXPECT_DOUBLE_EQ(g.SRV, -0.4005);
  }
  comunAG.TIPOPEN = -2;
  Familia d;
  d.tipoF = "Fobj";
  d.DIV = 1, d.Fo = 2, d.FAC = 10;
  EXPECT_NEAR(d.corre({-0.1, -0.3}), 0.4 * 20 / 2, 1e-12);  // divided by the violated count
}

TEST_F(Penalizacion, ToleranceFallsOverTheRun) {
  Familia f;
  f.TOL = 0.01;
  f.ALFA = 1.0;
  comunAG.NGENACT = 1;
  f.corre({0.1});
  EXPECT_NEAR(f.TOLEF, 0.01 * std::exp(0.9), 1e-9);
  comunAG.NGENACT = 10;
  f.corre({0.1});
  EXPECT_DOUBLE_EQ(f.TOLEF, 0.01);
  f.ALFA = 0;
  comunAG.NGENACT = 3;
  f.corre({0.1});
  EXPECT_DOUBLE_EQ(f.TOLEF, 0.01);
}

TEST_F(Penalizacion, PopulationCoefficient) {
  comunAG.PENCPP = 1;
  comunAG.ALPHA0 = 0.5;
  comunAG.COEFCPPMIN = 0.0;
  struct Caso {
    int porvaldin, generacion;
    double banda, violando, f;
  };
  const Caso casos[] = {
      {0, 2, 0.2, 70, 1 + 0.5 * 0.1}, {0, 2, 0.2, 50, 1},   {0, 2, 0.2, 30, 1 - 0.5 * 0.1},
      {1, 5, 0.2, 52, 1 + 0.5 * 0.02}, {1, 5, 5.0, 51, 1}, {1, 5, 5.0, 47, 1 - 0.5 * 0.03},
  };
  for (const Caso& c : casos) {
    comunAG.PORVALDIN = c.porvaldin;
    comunAG.NGENACT = c.generacion;
    comunAG.BANDA = c.banda;
    Familia f;
    f.pordViol = c.violando;
    f.corre({-0.1});
    EXPECT_NEAR(f.CoefCPP, c.f, 1e-12) << c.violando;
    EXPECT_NEAR(f.P, 0.1 * c.f, 1e-12);
  }
  // Bounded below by COEFCPPMIN, and 1 in generation 1 whatever came before.
  comunAG.PORVALDIN = 0;
  comunAG.COEFCPPMIN = 1.0;
  Familia f;
  f.pordViol = 30;
  f.corre({-0.1});
  EXPECT_DOUBLE_EQ(f.CoefCPP, 1.0);
  comunAG.NGENACT = 1;
  f.pordViol = 50;
  f.CoefCPP = 7;
  f.corre({-0.1});
  EXPECT_DOUBLE_EQ(f.CoefCPP, 1.0);
}

TEST_F(Penalizacion, HistoryCoefficientAndGenerationFactor) {
  comunAG.PENCP = 1;
  comunAG.DVINC = 2;
  comunAG.BETA1 = 2;
  comunAG.BETA2 = 4;
  comunAG.CPINI = 3;
  Familia f;
  comunAG.NGENACT = 1;
  f.corre({-0.1});
  EXPECT_DOUBLE_EQ(f.CoefCP, 3.0);
  comunAG.NGENACT = 2;
  f.KGen = -2;  // the best violated for two generations
  f.corre({-0.1});
  EXPECT_DOUBLE_EQ(f.CoefCP, 6.0);
  EXPECT_EQ(f.KGen, 0);
  f.KGen = 2;
  f.corre({-0.1});
  EXPECT_DOUBLE_EQ(f.CoefCP, 1.5);
  f.KGen = 3;
  f.actualiza = 0;  // only the first individual of a generation changes it
  f.corre({-0.1});
  EXPECT_DOUBLE_EQ(f.CoefCP, 1.5);
  comunAG.PENCP = 0;
  comunAG.PEND = 1;
  comunAG.EXPPD = 2;
  comunAG.NGENACT = 5;
  Familia h;
  EXPECT_NEAR(h.corre({-0.1}), 0.1 * 1.5 * 1.5, 1e-12);
}

TEST_F(Penalizacion, AKindTheEvaluationCannotUseIsAFailureNotAnInterruption) {
  Familia f;
  f.tipoF = "RMV";
  f.corre({-0.1});
  EXPECT_EQ(EstadoProceso, 1);
  EstadoProceso = 0;
  comunAG.TIPOPEN = 3;
  Familia g;
  g.corre({-0.1});
  EXPECT_EQ(EstadoProceso, 1);
}

// ---- The penalised evaluation of the truss -------------------------------------------------

class EvaluacionCelosia : public ConCelosiaAG {
 protected:
  struct Resultado {
    double Fp = 0, Fo = 0, PT = 0, PE = 0, PD = 0, PU = 0;
    int valido = 0;
    bool completa = false;
  };
  Resultado evalua(int J, std::vector<double> x, int generacion = 1) {
    comunAG.NGENACT = generacion;
    Resultado r;
    estadoPenalAG.miembro = J > 0;
    r.completa = EvalPenalAG(J, x.data(), static_cast<int>(x.size()), r.Fp, r.Fo, r.PT, r.PE, r.PD,
                             r.PU, r.valido);
    estadoPenalAG.miembro = false;
    return r;
  }
};

TEST_F(EvaluacionCelosia, WeightAndStressPenalty) {
  ASSERT_EQ(cargaEjemplo(), 0) << avisos();
  comunAG.PRIMERAEVAL = 1;
  // Bar 2 at 3e-5 carries 27.5 kN: 1 - 27.5 / (3e-5 x 2.75e5) = -7/3.
  const Resultado r = evalua(1, {3e-5, 3e-5, 2.4e-4});
  ASSERT_TRUE(r.completa) << avisos() << errores();
  EXPECT_EQ(EstadoProceso, 0);
  EXPECT_NEAR(r.Fo, peso(3e-5, 3e-5, 2.4e-4), 1e-15);
  EXPECT_NEAR(r.PT, (7.0 / 3) * r.Fo * 10, 1e-12);  // SRV x Fobj x FACT 10
  EXPECT_NEAR(r.Fp, r.Fo + r.PT, 1e-15);
  EXPECT_EQ(r.valido, 0);
  EXPECT_EQ(estadoPenalAG.T.NIndViol, 1);
  EXPECT_EQ(estadoPenalAG.T.IRMV, 2);
  // The set-up evaluated the initial design (areas 1.2e-4) once; the run reset followed.
  EXPECT_NEAR(estadoPenalAG.FOBJ0, peso(1.2e-4, 1.2e-4, 1.2e-4), 1e-15);
  EXPECT_NEAR(comunAG.FOMEJORVAL, 5 * estadoPenalAG.FOBJ0, 1e-15);
  EXPECT_EQ(comunAG.PRIMERAEVAL, 0);
  EXPECT_EQ(ordenes_.front(), "MDIN PO");
  // The areas reached the design through the problem's transformation.
  ASSERT_EQ(areas_.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(areas_[i], (std::array{3e-5, 3e-5, 2.4e-4})[i], 1e-18);
  // A valid design: no violation, the penalty of the measure -1e-12.
  const Resultado v = evalua(2, {3e-5, 1.2e-4, 6e-5});
  EXPECT_EQ(v.valido, 1);
  EXPECT_NEAR(v.Fo, 0.06123, 1e-12);
  EXPECT_NEAR(v.PT, 1e-12 * v.Fo * 10, 1e-20);
}

TEST_F(EvaluacionCelosia, AccelerationOverTheQuartersOfTheRun) {
  ASSERT_EQ(cargaEjemplo("&GA MAXGEN=10, PENACEL=T, NPOSIBL=3*8 /"), 0) << avisos();
  comunAG.PRIMERAEVAL = 1;
  const double base = evalua(1, {3e-5, 3e-5, 2.4e-4}, 1).PT;
  ASSERT_GT(base, 0.0);
  const double factores[] = {1, 1.25, 1.25, 1.25, 1.5, 1.5, 3, 3, 3, 3};
  for (int g = 1; g <= 10; ++g)
    EXPECT_NEAR(evalua(2, {3e-5, 3e-5, 2.4e-4}, g).PT, base * factores[g - 1], 1e-12) << g;
}

// Repair: bar 2 lacks the area |N| / sigma_a - A, whose weight is the penalty; above the bound
// of its variable the relative increase grows by ((A' - U) / U + 1)^1.1.
TEST_F(EvaluacionCelosia, RepairPenaltyIsTheMissingWeight) {
  ASSERT_EQ(cargaEjemplo("&GA MAXGEN=10, TIPOFT='RepB', FACT=1, NPOSIBL=3*8 /"), 0) << avisos();
  comunAG.PRIMERAEVAL = 1;
  Resultado r = evalua(1, {3e-5, 3e-5, 2.4e-4});
  EXPECT_NEAR(r.PT, kRho * 3.0 * (27.5 / kSigma - 3e-5), 1e-15);
  EXPECT_NEAR(estadoPenalAG.penT[1], r.PT, 1e-15) << estadoPenalAG.penT[0] << " " << estadoPenalAG.penT[2];
  EXPECT_EQ(estadoPenalAG.penT[0], 0.0);
  nuevaCarga();
  ASSERT_EQ(cargaEjemplo("&GA MAXGEN=10, TIPOFT='RepB', FACT=1, NPOSIBL=3*8 /",
                         {{"3.0E-5  1.2E-4  2.4E-4", "3.0E-5  6.0E-5  9.0E-5"}}),
            0)
      << avisos();
  comunAG.PRIMERAEVAL = 1;
  r = evalua(1, {3e-5, 3e-5, 9e-5});
  const double q = 27.5 / (3e-5 * kSigma) - 1.0, A2 = (1 + q) * 3e-5;
  EXPECT_NEAR(r.PT, kRho * 3.0 * 3e-5 * q * std::pow((A2 - 9e-5) / 9e-5 + 1.0, 1.1), 1e-15);
}

TEST_F(EvaluacionCelosia, AnUnusableDesignViolatesEveryFamily) {
  ASSERT_EQ(cargaEjemplo(), 0) << avisos();
  comunAG.PRIMERAEVAL = 1;
  evalua(1, {1.2e-4, 1.2e-4, 1.2e-4});
  falla_ = [](const std::vector<double>& a) { return a[0] < 5e-5; };
  const Resultado r = evalua(2, {3e-5, 1.2e-4, 1.2e-4});
  EXPECT_TRUE(r.completa);
  EXPECT_DOUBLE_EQ(r.Fp, -1.0);
  EXPECT_DOUBLE_EQ(r.Fo, 0.0);
  EXPECT_EQ(r.valido, 0);
  EXPECT_EQ(estadoPenalAG.T.NIndViol, 1);
  EXPECT_EQ(EstadoProceso, 1);  // left for the caller, which clears it
            EstadoProceso = 0;
  // The re-evaluation of the best counts in no share.
  falla_ = nullptr;
  evalua(-1, {3e-5, 3e-5, 1.2e-4});
  EXPECT_EQ(estadoPenalAG.T.NIndViol, 1);
}

// A fictitious model: a bar whose area is below MINVDP is absent, a tiny area of the last
// material; back above it, the bar gets its own material again.
TEST_F(EvaluacionCelosia, AbsentBarsOfAFictitiousModel) {
  ASSERT_EQ(cargaEjemplo("&GA MAXGEN=10, MODEFIC=T, MINVDP=1.0E-4, NPOSIBL=3*8 /",
                         {{"1 2.1E8 0 0.3 78.5 1.2E-5 2.75E5\n", "1 2.1E8 0 0.3 78.5 1.2E-5 2.75E5\n2 1.0 0 0.3 0.0 0.0 1.0\n"}}),
            0)
      << avisos();
  comunAG.PRIMERAEVAL = 1;
  auto material = [](int e) {
    int m[8] = {};
    double d[24] = {};
    std::string t;
    EXPECT_EQ(Inf_elems(e, "KMAT", m, d, t), 0);
    return m[0];
  };
  std::vector<double> x = {3e-5, 1.2e-4, 1.2e-4};
  Resultado r;
  estadoPenalAG.miembro = true;
  comunAG.NGENACT = 1;
  EvalPenalAG(1, x.data(), 3, r.Fp, r.Fo, r.PT, r.PE, r.PD, r.PU, r.valido);
  EXPECT_DOUBLE_EQ(x[0], 1e-10);  // max(MINVDP x 1e-6, 1e-20)
  EXPECT_NEAR(areas_[0], 1e-10, 1e-22);
  EXPECT_EQ(material(1), 2);
  EXPECT_EQ(material(2), 1);
  x = {2e-4, 1.2e-4, 1.2e-4};
  EvalPenalAG(2, x.data(), 3, r.Fp, r.Fo, r.PT, r.PE, r.PD, r.PU, r.valido);
  EXPECT_EQ(material(1), 1);
}

TEST_F(EvaluacionCelosia, AFamilyOfMoreThan999ConstraintsStartsNoRun) {
  ASSERT_EQ(cargaEjemplo(), 0) << avisos();
  {
    ParPropietarioMD par(kPrefDiseno1, kPrefDiseno2);
    EXPECT_EQ(ESCMDE1("NRT", 1000), 0);
  }
  CicloAG();
  EXPECT_EQ(EstadoProceso, 1);
  EXPECT_TRUE(hayAviso("**ERROR** (1): nrT= 1000 > maxRestT=  999"));
  EXPECT_EQ(evaluaciones_, 0);
}

TEST_F(EvaluacionCelosia, WithoutTheDriversTheEvaluationIsNotAvailable) {
  ASSERT_EQ(cargaEjemplo(), 0) << avisos();
  procesadorAG = ProcesadorAG{};
  EXPECT_FALSE(EvaluacionDisponibleAG());
  comunAG.PRIMERAEVAL = 1;
  CicloAG();
  EXPECT_EQ(EstadoProceso, 2);
  EXPECT_TRUE(hayAviso("no está disponible en esta versión del programa."));
}

}  // namespace
}  // namespace korvane::prueba
