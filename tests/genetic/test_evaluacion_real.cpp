// The three-bar truss evaluated by the program's own analysis and member checks (the mapping,
// the linear analysis and the constraint evaluation that the drivers' processor chains), the
// genetic algorithm run through its command in process.
#include "analysis/analysis.h"
#include "checks/checks.h"
#include "genetic/problema_ag.h"

namespace korvane::prueba {
namespace {

class EvaluacionReal : public ConCelosiaAG {
 protected:
  // The processor: the design into the model (but for the initial design), the analysis, the
  // objective and the constraints.
  void real() {
    ParPropietarioMD par(kPrefDiseno1, kPrefDiseno2);
    int nrest = 0, p = 0;
    ASSERT_EQ(LECMDE1("NREST", nrest), 0);
    EXPECT_EQ(CREA_C("REST", "D8", nrest, 1, 1, p), 0);
    EXPECT_EQ(CREA_C("I_REST", "E4", nrest, 4, 1, p), 0);
    EXPECT_EQ(CREA_C("IRES", "E4", nrest, 1, 1, p), 0);
    EXPECT_EQ(ESCMDE("IRES", std::vector<int>(static_cast<std::size_t>(nrest), 1)), 0);
    EXPECT_EQ(CREA_0("OIAO", "A4", 15, 1, 1, p), 0);
    auto evalua = [this](bool deVOPT) {
      ++evaluaciones_;
      if (deVOPT) intOA();
      if (EstadoProceso != 0) return;
      EXPECT_EQ(OrdenAnalisis("ANALISIS"), 0);
      PEMOAN(0);
      if (EstadoProceso != 0) return;
      ParPropietarioMD par(kPrefDiseno1, kPrefDiseno2);
      std::vector<std::string> o = {"FUNV", "RESV"};
      o.resize(15, "****");
      EXPECT_EQ(ESCMDA("OIAO", o, 4), 0);
      IntAO();
    };
    procesadorAG.MPEFDA = [this, evalua] { evalua(ordenes_.empty() || ordenes_.back() != "MDIN PO"); };
    procesadorAG.M_FUNCS = [evalua](int) {
      MTRSVO();
      evalua(false);
    };
  }
};

TEST_F(EvaluacionReal, TheConstraintsOfTheAnalysedTrussAreThoseOfItsClosedForm) {
  ASSERT_EQ(cargaEjemplo(), 0) << avisos();
  real();
  comunAG.PRIMERAEVAL = 1;
  comunAG.NGENACT = 1;
  estadoPenalAG.miembro = true;
  std::vector<double> x = {3e-5, 9e-5, 6e-5};
  double Fp = 0, Fo = 0, PT = 0, PE = 0, PD = 0, PU = 0;
  int valido = 0;
  ASSERT_TRUE(EvalPenalAG(1, x.data(), 3, Fp, Fo, PT, PE, PD, PU, valido)) << avisos() << errores();
  EXPECT_EQ(EstadoProceso, 0);
  EXPECT_NEAR(Fo, peso(3e-5, 9e-5, 6e-5), 1e-12);
  const double g2 = 1.0 - 27.5 / (9e-5 * kSigma);
  EXPECT_NEAR(estadoPenalAG.T.RMV, g2, 1e-9);
  EXPECT_EQ(estadoPenalAG.T.IRMV, 2);
  EXPECT_NEAR(estadoPenalAG.T.VREST[2], 1.0 - 12.5 / (6e-5 * kSigma), 1e-9);
  EXPECT_NEAR(PT, -g2 * Fo * 10, 1e-9);
  EXPECT_EQ(valido, 0);
}

TEST_F(EvaluacionReal, TheRunFindsTheLightestValidTruss) {
  ASSERT_EQ(cargaEjemplo("&GA NPOPSIZ = 20, MAXGEN = 12, IDUM = -10000, PCROSS = 0.8, IUNIFRM = 1,\n"
                         " PMUTATE = 0.03, IELITE = 3, NPOSIBL = 3*8, TIPOFT = 'Fobj', FACT = 10.0 /"),
            0)
      << avisos();
  real();
  ModeloDibujable = 1;
  OrdenAlgoritmosGeneticos();
  EXPECT_EQ(EstadoProceso, 0) << avisos();
  EXPECT_NEAR(comunAG.FOMEJORVAL, 0.06123, 1e-9);
  EXPECT_NEAR(poblacionAG.PARACT(1), 3e-5, 1e-15);
  EXPECT_NEAR(poblacionAG.PARACT(2), 1.2e-4, 1e-15);
  EXPECT_NEAR(poblacionAG.PARACT(3), 6e-5, 1e-15);
  EXPECT_TRUE(hayAviso("Resultados del diseño óptimo válido"));
  EXPECT_EQ(lineasDe(bytesDe(ArchivoTrazaAG())).size(), 1u + 12 * 20);
}

}  // namespace
}  // namespace korvane::prueba
