// Whole runs on a stand-in design problem of two parameters of four values each, whose
// objective and validity come from a table, so that its best valid design is known.
#include <filesystem>

#include "genetic/entorno_ag.h"

namespace korvane::prueba {
namespace {

constexpr double kObjetivo[4][4] = {{12, 10, 9, 15}, {11, 7, 13, 8}, {14, 6, 5, 16}, {4, 18, 17, 3}};
// Designs below 6 violate their constraints: the best valid one is (2, 1), objective 6.
bool valido(int i, int j) { return kObjetivo[i][j] >= 6; }

class Ciclo : public ConAG {
 protected:
  void SetUp() override {
    ConAG::SetUp();
    parametros({{0.0, 3.0, 4}, {0.0, 3.0, 4}});
    comunAG.NPOPSIZ = 20;
    comunAG.MAXGEN = 30;
    comunAG.IELITE = 3;
    comunAG.PCROSS = 0.8;
    comunAG.PMUTATE = 0.05;
    enganchesAG.evaluacion = [this](int J, double* X, int, double& Fp, double& Fo, double&,
                                    double&, double&, double&, int& v) {
      if (comunAG.NGENACT == 1 && J == 1) {  // the run's reset of the best valid design
        comunAG.FOMEJORVAL = 1e6;
        comunAG.GENMEJORVAL = comunAG.IMEJORVAL = 0;
      }
      const int i = static_cast<int>(X[0]), j = static_cast<int>(X[1]);
      Fo = kObjetivo[i][j];
      v = valido(i, j) ? 1 : 0;
      Fp = Fo + (v ? 0.0 : 20.0);
      return true;
    };
    enganchesAG.informe = [this] { mejores_.push_back(comunAG.FOMEJORVAL); };
  }
  struct Ejecucion {
    std::string traza, resumen;
    std::vector<float> historia;
    std::vector<double> mejores;
  };
  Ejecucion corre() {
    mejores_.clear();
    comunAG.IDUM = -10000;
    CicloAG();
    EXPECT_EQ(EstadoProceso, 0);
    EXPECT_FALSE(ProgresoActual().abierto);
    const std::string evd = evolucion();
    const std::size_t resumen = evd.rfind("Resumen de resultados:");
    return {bytesDe(ArchivoTrazaAG()), resumen == std::string::npos ? "" : evd.substr(resumen),
            resultadosAG.VARPOBAG, mejores_};
  }
  std::vector<double> mejores_;
};

TEST_F(Ciclo, FindsTheBestValidDesignAndRepeatsItselfFromTheSameSeed) {
  double enumerado = 1e30;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      if (valido(i, j)) enumerado = std::min(enumerado, kObjetivo[i][j]);
  const Ejecucion a = corre();
  EXPECT_EQ(comunAG.NGENACT, 31);
  EXPECT_DOUBLE_EQ(comunAG.FOMEJORVAL, enumerado);
  ASSERT_EQ(a.mejores.size(), 30u);
  for (std::size_t g = 1; g < a.mejores.size(); ++g) EXPECT_LE(a.mejores[g], a.mejores[g - 1]) << g;
  EXPECT_EQ(nEvalFunc, 600);
  // The trace: its header, then one record per evaluation of the generations.
  const auto l = lineas(a.traza);
  ASSERT_EQ(l.size(), 601u);
  EXPECT_EQ(l[0], " 30 20 2");
  EXPECT_EQ(l[1].substr(0, 3), " 1 ");
  EXPECT_EQ(l[600].substr(0, 5), " 600 ");
  // The summary: one line per generation.
  const auto r = lineas(a.resumen);
  ASSERT_GE(r.size(), 32u);
  EXPECT_EQ(r[1], "  Gener.  Evals. Ajuste medio  Mejor ajuste          Fobj");
  EXPECT_EQ(r[2].substr(0, 16), "       1      20");
  EXPECT_EQ(r[31].substr(0, 16), "      30     600");
  // A second run from the same seed is the same run.
  const Ejecucion b = corre();
  EXPECT_EQ(a.traza, b.traza);
  EXPECT_EQ(a.resumen, b.resumen);
  EXPECT_EQ(a.historia, b.historia);
  EXPECT_EQ(a.mejores, b.mejores);
}

TEST_F(Ciclo, GenerationLinesOfTheEvolutionFile) {
  comunAG.MAXGEN = 2;
  comunAG.NPOPSIZ = 4;
  corre();
  const std::string evd = evolucion();
  EXPECT_NE(evd.find("===================== Generación    1 ====================="), std::string::npos);
  EXPECT_NE(evd.find("===================== Generación    2 ====================="), std::string::npos);
  EXPECT_NE(evd.find("       Param1   Param2   Param3   Param4   Param5   Param6   Param7   "
                     "Param8   Param9  Param10      Fitness   Fobjetivo"),
            std::string::npos);
  EXPECT_NE(evd.find(" Valores medios:"), std::string::npos);
  EXPECT_NE(evd.find(" Valor máximo Ajuste                   "), std::string::npos);
  EXPECT_NE(evd.find(" Número de cruces             "), std::string::npos);
}

TEST_F(Ciclo, TwoChildrenPerPairWithAnOddPopulation) {
  comunAG.NCHILD = 2;
  comunAG.NPOPSIZ = 7;
  comunAG.MAXGEN = 1;
  comunAG.PCROSS = 1.0;
  comunAG.IUNIFRM = 0;
  for (int b = 1; b <= 4; ++b) poblacionAG.CROMHIJ(b, 8) = 5;
  corre();
  EXPECT_NE(evolucion().find(" Número de cruces                 4"), std::string::npos);  // 1 3 5 7
  for (int b = 1; b <= 4; ++b) EXPECT_EQ(poblacionAG.CROMHIJ(b, 8), 5) << b;  // no eighth child
  for (int j = 1; j <= 7; ++j)
    for (int b = 1; b <= 4; ++b) EXPECT_TRUE(poblacionAG.CROMHIJ(b, j) == 0 || poblacionAG.CROMHIJ(b, j) == 1);
}

TEST_F(Ciclo, AnEvaluationOnlyRunAndTheQuietRuns) {
  comunAG.NPOPSIZ = 1;
  corre();
  EXPECT_EQ(nEvalFunc, 1);
  EXPECT_EQ(comunAG.NGENACT, 1);
  // The evolution file stays open for what comes after.
  ASSERT_NE(IFEVD, 0);
  EXPECT_EQ(rt::escribeLinea(IFEVD, "despues"), 0);
  EXPECT_NE(evolucion().find("despues"), std::string::npos);
  // Without the detailed output: no trace file, no generation lines.
  std::filesystem::remove(ArchivoTrazaAG());
  CierraTrazaAG();
  EscrituraAG = 0;
  comunAG.NPOPSIZ = 6;
  comunAG.MAXGEN = 3;
  const std::string antes = evolucion();
  corre();
  EXPECT_FALSE(std::filesystem::exists(ArchivoTrazaAG()));
  EXPECT_EQ(evolucion(), antes);
  EXPECT_EQ(nEvalFunc, 18);
}

TEST_F(Ciclo, SettingsThatNoRunCanUseStopItBeforeItStarts) {
  comunAG.NPOPSIZ = 0;  // as a series code can leave it
  CicloAG();
  EXPECT_EQ(EstadoProceso, 1);
  EXPECT_EQ(nEvalFunc, 0);
  EXPECT_TRUE(hayAviso("NPOPSIZ= 0 fuera de 1 a 500"));
  EXPECT_FALSE(ProgresoActual().abierto);
}

TEST_F(Ciclo, AnInterruptedRunClosesItsDialog) {
  auto evalua = enganchesAG.evaluacion;
  enganchesAG.evaluacion = [evalua](int J, double* X, int n, double& Fp, double& Fo, double& a,
                                    double& b, double& c, double& d, int& v) {
    evalua(J, X, n, Fp, Fo, a, b, c, d, v);
    if (comunAG.NGENACT == 3 && J == 5) EstadoProceso = 10;
    return true;
  };
  comunAG.IDUM = -10000;
  CicloAG();
  EXPECT_EQ(EstadoProceso, 10);
  EXPECT_EQ(comunAG.NGENACT, 3);
  EXPECT_EQ(nEvalFunc, 45);
  EXPECT_FALSE(ProgresoActual().abierto);
  EXPECT_EQ(evolucion().find("Resumen de resultados:"), std::string::npos);
}

TEST_F(Ciclo, ImagesOfTheGenerationsAreNamedByTheRunAndTheGeneration) {
  comunAG.IMAGENESGENS = 1;
  comunAG.MAXGEN = 2;
  paramsControl.TITU = "Celosía 3/4 ../x";
  nCasoAG = 12;
  corre();
  ASSERT_EQ(ImagenesAG().size(), 2u);
  EXPECT_EQ(ImagenesAG()[0], CarpetaImagenes + "Celos_a_3_4_.._x_000012_000001.png");
  EXPECT_EQ(ImagenesAG()[1], CarpetaImagenes + "Celos_a_3_4_.._x_000012_000002.png");
  IniParamsControl();
}

}  // namespace
}  // namespace korvane::prueba
