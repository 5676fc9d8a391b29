// Parametric series of runs over the settings of their codes, with their result files, on the
// stand-in problem of two parameters of four values.
#include <filesystem>

#include "genetic/entorno_ag.h"

namespace korvane::prueba {
namespace {

class Serie : public ConAG {
 protected:
  void SetUp() override {
    ConAG::SetUp();
    parametros({{0.0, 3.0, 4}, {0.0, 3.0, 4}});
    comunAG.NPOPSIZ = 6;
    comunAG.MAXGEN = 3;
    paramsControl.TITU = "Serie";
    enganchesAG.evaluacion = [](int J, double* X, int, double& Fp, double& Fo, double&, double&,
                                double&, double&, int& v) {
      if (comunAG.NGENACT == 1 && J == 1) comunAG.FOMEJORVAL = 1e6, comunAG.GENMEJORVAL = 0;
      Fo = Fp = 1.0 + X[0] + 2.0 * X[1];
      v = 1;
      return true;
    };
    // What each run was given, seen at its first generation.
    enganchesAG.informe = [this] {
      if (comunAG.NGENACT == 1)
        corridas_.push_back({comunAG.PCROSS, comunAG.PMUTATE, comunAG.NPOPSIZ, comunAG.MAXGEN, comunAG.IDUM});
    };
  }
  void TearDown() override {
    IniParamsControl();
    ConAG::TearDown();
  }
  void serie(const char* parst, int x0, int x1, int y0, int y1) {
    comunAG.TOPTIMAG = 1;
    comunAG.PARST.pon(parst);
    comunAG.NINIXT = x0, comunAG.NFINXT = x1, comunAG.NINIYT = y0, comunAG.NFINYT = y1;
    corridas_.clear();
    nOptimAG();
  }
  struct Corrida {
    double pcross, pmutate;
    int npopsiz, maxgen, idum;
  };
  std::vector<Corrida> corridas_;
};

TEST(TablasSerie, EntriesInSinglePrecision) {
  double v = 0;
  ASSERT_TRUE(ValorTablaSerieAG("PM", 6, v));
  EXPECT_EQ(v, 0.005000000353902578);
  ASSERT_TRUE(ValorTablaSerieAG("PC", 3, v));
  EXPECT_EQ(v, static_cast<double>(0.1f));
  ASSERT_TRUE(ValorTablaSerieAG("PC", 22, v));
  EXPECT_EQ(v, 1.0);
  ASSERT_TRUE(ValorTablaSerieAG("FA", 69, v));
  EXPECT_EQ(v, 17250.0);
  ASSERT_TRUE(ValorTablaSerieAG("PV", 10, v));
  EXPECT_EQ(v, 90.0);
  ASSERT_TRUE(ValorTablaSerieAG("RP", 1, v));
  EXPECT_EQ(v, 0.0);
  EXPECT_FALSE(ValorTablaSerieAG("TP", 41, v));
  EXPECT_FALSE(ValorTablaSerieAG("PC", 0, v));
}

TEST_F(Serie, CrossoverAndMutationRatesAndTheirFiles) {
  serie("PCPM", 1, 3, 2, 2);
  EXPECT_EQ(EstadoProceso, 0);
  ASSERT_EQ(corridas_.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(corridas_[static_cast<std::size_t>(i)].pmutate, static_cast<double>(0.001f));
    EXPECT_EQ(corridas_[static_cast<std::size_t>(i)].pcross, static_cast<double>(0.05f * static_cast<float>(i)));
  }
  EXPECT_EQ(EscrituraAG, 1);
  EXPECT_EQ(nCasoAG, 3);
  const auto f = lineasDe(utf8ACp1252(bytesDe(ArchivoSerieAG())));
  ASSERT_EQ(f.size(), 4u);
  // The labels are texts of 25 characters, the first 24 written.
  EXPECT_EQ(f[0], "     3   1 2 'Crossover rate          ' 'Mutation rate           ' '" +
                      rellena("PCPM", 100) + "'");
  for (int i = 1; i <= 3; ++i) {
    // case, repetitions, X, Y, best valid, its generation, mean penalised value, running mean,
    // the seed.
    EXPECT_EQ(f[static_cast<std::size_t>(i)].size(), 110u);
    EXPECT_EQ(f[static_cast<std::size_t>(i)].substr(0, 15),
              rt::formatea1("3I5", {static_cast<long long>(2 * i), 1LL, 1LL}));
    EXPECT_EQ(f[static_cast<std::size_t>(i)].substr(95), rt::formatea1("I15", {-10000LL}));
  }
  // The last run's values as the run left them.
  const double fv = static_cast<float>(comunAG.FOMEJORVAL);
  EXPECT_EQ(f[3].substr(45, 20), rt::formatea1("EN15.3,I5", {fv, static_cast<long long>(comunAG.GENMEJORVAL)}));
  EXPECT_EQ(f[2].substr(15, 15), rt::formatea1("EN15.3", {static_cast<double>(0.05f)}));
  const auto c = lineasDe(utf8ACp1252(bytesDe(ArchivoSerieCompanionAG())));
  ASSERT_EQ(c.size(), 7u);  // header, then per run its line and one line of two parameters
  EXPECT_EQ(c[0].substr(0, 4), "   3");
  EXPECT_EQ(c[1].substr(0, 10), "... Caso: ");
  EXPECT_EQ(c[6], rt::formatea1("2EN15.3", {poblacionAG.PARACT(1), poblacionAG.PARACT(2)}));
  // The run images, named by the run and the two values.
  ASSERT_EQ(ImagenesAG().size(), 3u);
  EXPECT_EQ(ImagenesAG()[1], CarpetaImagenes + "KORVANE/Serie_Opt_000002-" +
                                 rt::formatea1("EN15.3", {static_cast<double>(0.05f)}) + "-" +
                                 std::string(recorta(rt::formatea1("EN15.3", {static_cast<double>(0.001f)}))) + ".png");
  // A second series appends to the same files without a header.
  serie("PCPM", 4, 4, 2, 2);
  const auto g = lineasDe(utf8ACp1252(bytesDe(ArchivoSerieAG())));
  ASSERT_EQ(g.size(), 5u);
  EXPECT_EQ(g[0], f[0]);
  EXPECT_EQ(g[4].substr(0, 5), "    8");
}

TEST_F(Serie, EvaluationCountsFixTheDependentSize) {
  serie("TPNA", 2, 2, 4, 4);
  ASSERT_EQ(corridas_.size(), 1u);
  EXPECT_EQ(corridas_[0].npopsiz, 50);
  EXPECT_EQ(corridas_[0].maxgen, 200);
  serie("NGNA", 3, 3, 1, 1);
  ASSERT_EQ(corridas_.size(), 1u);
  EXPECT_EQ(corridas_[0].maxgen, 75);
  EXPECT_EQ(corridas_[0].npopsiz, 33);
}

TEST_F(Serie, RepetitionsWithNewSeedsAndTheEmptySeries) {
  comunAG.TOPTIMAG = 0;
  comunAG.NREPI = 3;
  comunAG.RECAI = 0;
  comunAG.IDUM = -2000000000;
  corridas_.clear();
  nOptimAG();
  ASSERT_EQ(corridas_.size(), 3u);
  EXPECT_EQ(corridas_[0].idum, 1);  // the first draw of a run makes it 1
  const auto f = lineasDe(bytesDe(ArchivoSerieAG()));
  ASSERT_EQ(f.size(), 4u);
  EXPECT_NE(f[0].find("Population Size"), std::string::npos);
  EXPECT_NE(f[0].find("Generations"), std::string::npos);
  for (int i = 1; i <= 3; ++i) {
    const long long semilla = std::stoll(f[static_cast<std::size_t>(i)].substr(f[static_cast<std::size_t>(i)].size() - 15));
    EXPECT_LT(semilla, 0);  // negative like the series' seed, within the range of a seed
    EXPECT_GE(semilla, -2147483647LL);
    if (i == 1) {
      EXPECT_EQ(semilla, -2000000000LL);
    }
  }
  // A series of no outer repetition makes no run and no file.
  std::filesystem::remove(ArchivoSerieAG());
  comunAG.TOPTIMAG = 1;
  comunAG.NREPE = 0;
  corridas_.clear();
  nOptimAG();
  EXPECT_TRUE(corridas_.empty());
  EXPECT_FALSE(std::filesystem::exists(ArchivoSerieAG()));
  EXPECT_EQ(EscrituraAG, 1);
}

TEST_F(Serie, ASeriesCodeThatLeavesNoUsableRunStopsTheSeries) {
  comunAG.INCXT = 1;
  serie("PCPM", 23, 23, 1, 1);  // beyond the PC table
  EXPECT_EQ(EstadoProceso, 1);
  EXPECT_TRUE(corridas_.empty());
  EXPECT_TRUE(hayAviso("índice 23 fuera de la tabla PC"));
  EXPECT_EQ(EscrituraAG, 1);
}

TEST_F(Serie, OnlyTheProgramsOwnImagesAreDeleted) {
  const std::string carpeta = CarpetaImagenes + "KORVANE";
  std::filesystem::create_directories(carpeta);
  escribeBytes(carpeta + "/Serie_Opt_000001-x.png", "png");
  escribeBytes(carpeta + "/mio.png", "png");
  escribeBytes(carpeta + "/notas.txt", "texto");
  comunAG.MAXGEN = 1;
  nOptimAG();  // a single run empties the folder of the series' images too
  EXPECT_FALSE(std::filesystem::exists(carpeta + "/Serie_Opt_000001-x.png"));
  EXPECT_TRUE(std::filesystem::exists(carpeta + "/mio.png"));
  EXPECT_TRUE(std::filesystem::exists(carpeta + "/notas.txt"));
  // A title with separators stays inside the images folder.
  paramsControl.TITU = "../../fuera";
  EXPECT_EQ(TituloArchivoAG(), "_.._.._fuera");
}

}  // namespace
}  // namespace korvane::prueba
