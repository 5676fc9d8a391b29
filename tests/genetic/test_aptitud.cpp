// The evaluation of a generation: fitness, ranking, the best valid design and the penalty
// reference, with an evaluator that answers from a table.
#include <cmath>
#include <limits>

#include "genetic/entorno_ag.h"

namespace korvane::prueba {
namespace {

class Aptitud : public ConAG {
 protected:
  struct Respuesta {
    double Fp, Fo;
    int valido;
  };
  // Individual J answers row J of the table.
  void tabla(const std::vector<Respuesta>& t) {
    tabla_ = t;
    enganchesAG.evaluacion = [this](int J, double*, int, double& Fp, double& Fo, double&, double&,
                                    double&, double&, int& valido) {
      const Respuesta& r = tabla_[static_cast<std::size_t>(J - 1)];
      Fp = r.Fp;
      Fo = r.Fo;
      valido = r.valido;
      return true;
    };
    comunAG.NPOPSIZ = static_cast<int>(t.size());
    comunAG.MAXGEN = 3;
    parametros({{0.0, 1.0, 2}});
    codifica();
    MemResultadosAG("CREA");
  }
  void evalua(int generacion) {
    comunAG.NGENACT = generacion;
    EvalOut(0, 0, mejor_.data(), valido_.data(), media_, comunAG.FITMEJOR, comunAG.FITMEJORVAL,
            comunAG.IMEJOR, comunAG.IMEJORVG, foMejor_, EstadoProceso);
  }
  std::vector<Respuesta> tabla_;
  std::array<std::int32_t, kBitsMaxAG> mejor_{}, valido_{};
  double media_ = 0, foMejor_ = 0;
};

TEST_F(Aptitud, FitnessScaleOfTheFirstGeneration) {
  tabla({{4, 4, 1}, {2, 2, 1}, {8, 8, 1}});
  comunAG.FOMEJORVAL = 1e30;
  evalua(1);
  EXPECT_DOUBLE_EQ(comunAG.CESCALA, 2.8284271247461903);
  EXPECT_DOUBLE_EQ(comunAG.FMINGEN1, 2.0);
  EXPECT_NEAR(poblacionAG.APTITUD(1), 0.70710678118654752, 1e-15);
  EXPECT_NEAR(poblacionAG.APTITUD(2), 1.41421356237309505, 1e-15);
  EXPECT_NEAR(poblacionAG.APTITUD(3), 0.35355339059327376, 1e-15);
  EXPECT_EQ(comunAG.IMEJOR, 2);
  EXPECT_DOUBLE_EQ(comunAG.FPMEJOR, 2.0);
  EXPECT_DOUBLE_EQ(foMejor_, 2.0);
  EXPECT_DOUBLE_EQ(comunAG.FPMEDIA, 14.0 / 3);
  EXPECT_NEAR(media_, (0.70710678118654752 + 1.41421356237309505 + 0.35355339059327376) / 3, 1e-15);
  // Ranks: 2, 1, 3.
  EXPECT_DOUBLE_EQ(poblacionAG.FOBJORD(1), 2);
  EXPECT_DOUBLE_EQ(poblacionAG.FOBJORD(3), 8);
  // The scale stays in later generations: 4, 2, 8 again give the same fitness.
  tabla_ = {{1, 1, 1}, {2, 2, 1}, {4, 4, 1}};
  evalua(2);
  EXPECT_DOUBLE_EQ(comunAG.CESCALA, 2.8284271247461903);
  EXPECT_NEAR(poblacionAG.APTITUD(1), 2.8284271247461903, 1e-15);
  // A penalised value of 0 gives the scale divided by 1e-12.
  tabla_ = {{0, 0, 1}, {2, 2, 1}, {4, 4, 1}};
  evalua(3);
  EXPECT_DOUBLE_EQ(poblacionAG.APTITUD(1), 2.8284271247461903 / 1e-12);
}

TEST_F(Aptitud, AnUnusableIndividualRanksLast) {
  tabla({{4, 3, 0}, {-1, 0, 0}, {8, 5, 0}});
  comunAG.FOMEJORVAL = 1e30;
  evalua(1);
  EXPECT_DOUBLE_EQ(poblacionAG.FOBJIND(2), 0.0);
  EXPECT_DOUBLE_EQ(poblacionAG.FPENIND(2), 8.08);
  EXPECT_DOUBLE_EQ(comunAG.CESCALA, 16 * 0.7071067811865476);
  EXPECT_DOUBLE_EQ(poblacionAG.APTITUD(2), 16 * 0.7071067811865476 / 8.08);
  EXPECT_DOUBLE_EQ(poblacionAG.FOBJORD(3), 0.0);
  // No valid individual: the best valid fitness stays at -1e30, the best valid design unset.
  EXPECT_DOUBLE_EQ(comunAG.FITMEJORVAL, -1e30);
  EXPECT_EQ(comunAG.GENMEJORVAL, 0);
}

// A penalised value that is not finite (a penalty factor of 1E999) is a refused individual: it
// takes no part in the scale, is never valid and never the best; the scale is that of the one
// finite value, 2 x 2 x 0.70710678 = 2.8284271.
TEST_F(Aptitud, AnIndividualWithoutAFiniteValueIsRefused) {
  const double inf = std::numeric_limits<double>::infinity(), nan = std::nan("");
  tabla({{inf, 4, 1}, {2, 2, 1}, {nan, 1, 1}});
  comunAG.FOMEJORVAL = 1e30;
  evalua(1);
  ASSERT_EQ(EstadoProceso, 0);
  EXPECT_DOUBLE_EQ(comunAG.CESCALA, 2.8284271247461903);
  EXPECT_EQ(comunAG.IMEJOR, 2);
  EXPECT_EQ(comunAG.IMEJORVG, 2);
  EXPECT_DOUBLE_EQ(poblacionAG.APTITUD(1), 0.0);
  EXPECT_DOUBLE_EQ(poblacionAG.APTITUD(3), 0.0);
  EXPECT_DOUBLE_EQ(comunAG.FOMEJORVAL, 2.0) << "the refused one of objective 1 is not valid";
  // With every individual refused the generation has no best: the run stops, and no index
  // outside the population is left behind.
  tabla_ = {{inf, 4, 1}, {nan, 2, 1}, {-inf, 1, 1}};
  evalua(2);
  EXPECT_EQ(EstadoProceso, 1);
  EXPECT_GE(comunAG.IMEJOR, 1);
  EXPECT_LE(comunAG.IMEJOR, 3);
  EXPECT_NE(errores().find("ning\xFAn individuo con valor finito en la generaci\xF3n 2\n"),
            std::string::npos)
      << errores();
}

// The best valid design of the run is the valid individual of least objective, not the valid
// one of best fitness.
TEST_F(Aptitud, BestValidDesignIsTheValidOneOfLeastObjective) {
  tabla({{9, 5, 1}, {7, 7, 1}, {3, 3, 0}});
  comunAG.FOMEJORVAL = 1e30;
  poblacionAG.CROMPAD(1, 1) = 1;
  evalua(1);
  EXPECT_EQ(comunAG.IMEJOR, 3);
  EXPECT_EQ(comunAG.IMEJORVG, 2);
  EXPECT_DOUBLE_EQ(comunAG.FOMEJORVAL, 5.0);
  EXPECT_EQ(comunAG.GENMEJORVAL, 1);
  EXPECT_EQ(comunAG.IMEJORVAL, 3);  // its fitness rank
  EXPECT_DOUBLE_EQ(poblacionAG.PARMEJORVAL(1), 1.0);
  EXPECT_DOUBLE_EQ(resultadosAG.varpob(1, 3, 1), 1.0f);
  EXPECT_DOUBLE_EQ(comunAG.MEDFVOPT, 5.0);
  // A later generation without a better valid design keeps it; the running mean follows.
  tabla_ = {{9, 6, 1}, {7, 7, 0}, {3, 3, 0}};
  evalua(2);
  EXPECT_DOUBLE_EQ(comunAG.FOMEJORVAL, 5.0);
  EXPECT_EQ(comunAG.GENMEJORVAL, 1);
  EXPECT_EQ(comunAG.IMEJORVG, 1);
}

TEST_F(Aptitud, OnlyTheRangeIsEvaluatedButMeansAreOverThePopulation) {
  tabla({{4, 4, 1}, {2, 2, 1}, {8, 8, 1}});
  comunAG.FOMEJORVAL = 1e30;
  comunAG.NGENACT = 1;
  EvalOut(3, 3, mejor_.data(), valido_.data(), media_, comunAG.FITMEJOR, comunAG.FITMEJORVAL,
          comunAG.IMEJOR, comunAG.IMEJORVG, foMejor_, EstadoProceso);
  EXPECT_EQ(nEvalFunc, 1);
  EXPECT_DOUBLE_EQ(comunAG.CESCALA, 64 * 0.7071067811865476);
  EXPECT_DOUBLE_EQ(comunAG.FPMEDIA, 8.0 / 3);
  EXPECT_EQ(comunAG.IMEJOR, 3);
}

TEST_F(Aptitud, AnInterruptionStopsTheGenerationAtOnce) {
  tabla({{4, 4, 1}, {2, 2, 1}, {8, 8, 1}});
  enganchesAG.evaluacion = [](int J, double*, int, double& Fp, double& Fo, double&, double&,
                              double&, double&, int&) {
    Fp = Fo = J;
    if (J == 2) EstadoProceso = 10;
    return true;
  };
  poblacionAG.APTITUD(3) = 123.0;
  evalua(1);
  EXPECT_EQ(EstadoProceso, 10);
  EXPECT_EQ(nEvalFunc, 2);
  EXPECT_DOUBLE_EQ(poblacionAG.APTITUD(3), 123.0);
}

// The RP scheme: the invalid penalties scaled by the two coefficients. With 1 valid of 4
// (25 % against the target 5 %, WRP 0.1): f = 1 - 20 x 0.1 / 30, below 1 but v above the
// target, so f = 1; the relative penalty of the usable ones at or below the valid mean (only
// the valid one, 0 %) gives COEFRP1 = ((0 - 0.05) 0.1 / 0.05 + 1) = 0.9.
TEST_F(Aptitud, PenaltyRescalingScheme) {
  tabla({{10, 10, 1}, {20, 10, 0}, {30, 10, 0}, {40, 10, 0}});
  comunAG.FOMEJORVAL = 1e30;
  comunAG.PENRP = 1;
  evalua(1);
  EXPECT_DOUBLE_EQ(comunAG.COEFRP1, 0.9);
  EXPECT_DOUBLE_EQ(comunAG.COEFRP2, 1.0);
  EXPECT_DOUBLE_EQ(comunAG.COEFRP, 0.9);
  EXPECT_DOUBLE_EQ(poblacionAG.FPENIND(2), 9.0);
  EXPECT_DOUBLE_EQ(poblacionAG.FPENIND(1), 0.0);
  EXPECT_DOUBLE_EQ(estadoPenalAG.PRPMEDIO, 0.0);
  EXPECT_DOUBLE_EQ(estadoPenalAG.FREFMEDIA, 10.0);
}

// The DNV shift: reference the mean valid value (10), base "FObj" the objective (6) of the
// individual of least penalised value: shift COEFDNV x (10 - 6) x g/G.
TEST_F(Aptitud, ShiftOfTheInvalidTowardsTheReference) {
  tabla({{10, 6, 1}, {20, 10, 0}});
  comunAG.FOMEJORVAL = 1e30;
  comunAG.PENDNV = 1;
  comunAG.COEFDNV = 2.0;
  comunAG.MAXGEN = 4;
  evalua(1);
  const double s = 2.0 * (10.0 - 6.0) * 0.25;
  EXPECT_DOUBLE_EQ(poblacionAG.FPENIND(2), 10.0 + s);
  EXPECT_DOUBLE_EQ(estadoPenalAG.DESPDNV, 100.0 * s / 10.0);
  comunAG.TIPOFUNREF.pon("LiMiMeFVFMin");
  evalua(2);
  EXPECT_DOUBLE_EQ(estadoPenalAG.DESPDNV, 0.0);  // base the least value itself: no shift
  comunAG.TIPOFUNREF.pon("OtraCosaFObj");
  evalua(3);
  EXPECT_EQ(EstadoProceso, 1);
  EXPECT_TRUE(hayAviso("Tipo de función de referencia: OtraCosaFObj, no válida"));
}

}  // namespace
}  // namespace korvane::prueba
