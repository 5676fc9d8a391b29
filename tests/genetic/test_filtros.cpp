// The individual filters on chromosomes of bars (the first NVP parameters), with a stand-in
// evaluation that records what it is asked.
#include "genetic/entorno_ag.h"
#include "memory/memory.h"

namespace korvane::prueba {
namespace {

class Filtros : public ConAG {
 protected:
  void SetUp() override {
    ConAG::SetUp();
    // Three bars of 4 values 0, 1, 2, 3 and a fourth parameter that is no bar.
    parametros({{0.0, 3.0, 4}, {0.0, 3.0, 4}, {0.0, 3.0, 4}, {0.0, 3.0, 4}});
    comunAG.NPOPSIZ = 4;
    codifica();
    nvp(3);
    enganchesAG.evaluacion = [this](int J, double* X, int n, double& Fp, double& Fo, double&,
                                    double&, double&, double&, int& v) {
      vistos_.push_back(std::vector<double>(X, X + n));
      jotas_.push_back(J);
      if (falla_) {
        EstadoProceso = 1;
        return true;
      }
      Fo = Fp = valor_;
      v = valido_;
      return true;
    };
  }
  static void nvp(int n) {
    ParPropietarioMD par(kPrefDiseno1, kPrefDiseno2);
    int i = 0;
    EXPECT_EQ(CREA_C("NVP", "E4", 1, 1, 1, i), 0);
    EXPECT_EQ(ESCMDE1("NVP", n), 0);
  }
  // A chromosome of the four integers.
  std::vector<std::int32_t> cromosoma(std::initializer_list<int> n) {
    std::vector<std::int32_t> c(static_cast<std::size_t>(comunAG.LONCROM), 0);
    int k = 1;
    for (int x : n) PonEnteroParametroAG(c.data(), k++, x);
    return c;
  }
  int filtra(std::string_view etapa, std::string_view tipo, int slot, std::initializer_list<int> n,
             double F1 = 0, double F2 = 0) {
    int aceptado = 99;
    const auto c = cromosoma(n);
    FilterAG(etapa, tipo, slot, c.data(), aceptado, F1, F2);
    f2_ = F2;
    return aceptado;
  }
  std::vector<std::vector<double>> vistos_;
  std::vector<int> jotas_;
  bool falla_ = false;
  double valor_ = 10.0, f2_ = 0;
  int valido_ = 1;
};

TEST_F(Filtros, AStageSwitchedOffAnswersAtOnce) {
  EXPECT_EQ(filtra("crosovr", "TopRepVal", 3, {0, 0, 0, 0}), 1);
  EXPECT_EQ(nFilter, 0);
  EXPECT_TRUE(vistos_.empty());
}

TEST_F(Filtros, BarsBelowTheLeastValueAreAbsent) {
  comunAG.FILTERC = 1;
  comunAG.MINVDP = 1.0;  // a bar at exactly MINVDP is present
  comunAG.MINBARS = 2;
  EXPECT_EQ(filtra("crosovr", "No", 1, {1, 0, 0, 3}), -1);
  EXPECT_TRUE(TEXAVS.find("*  Invalid design: NBars   1( Min    2) from: crosovr") == 0) << TEXAVS;
  EXPECT_TRUE(vistos_.empty());  // refused before any analysis
  EXPECT_EQ(filtra("crosovr", "No", 1, {1, 0, 2, 0}), 1);
  ASSERT_EQ(vistos_.size(), 1u);
  EXPECT_EQ(vistos_[0], (std::vector<double>{1, 0, 2, 0}));  // the absent bar evaluated at 0
  EXPECT_EQ(jotas_[0], 2);
  EXPECT_EQ(nFilter, 2);
  comunAG.MINBARS = 0;
  EXPECT_EQ(filtra("crosovr", "No", 1, {0, 0, 0, 0}), 1);
}

TEST_F(Filtros, RepeatedTopologyMeansEqualToEveryEarlierSlot) {
  comunAG.FILTERI = 1;
  comunAG.MINVDP = 0.5;
  const char* tipo = "TopValRep   ";
  EXPECT_EQ(filtra("iniciaAG", tipo, 1, {1, 0, 2, 0}), 1);  // slot 1 is never repeated
  EXPECT_EQ(filtra("iniciaAG", tipo, 2, {3, 0, 1, 2}), -2);  // same bars as slot 1
  EXPECT_TRUE(TEXAVS.find("*  Invalid design: Repeated topology from iniciaAG") == 0) << TEXAVS;
  EXPECT_EQ(filtra("iniciaAG", tipo, 2, {1, 1, 0, 0}), 1);
  // Slot 3 is refused only when its bars are those of slots 1 and 2 both.
  EXPECT_EQ(filtra("iniciaAG", tipo, 3, {1, 0, 1, 0}), 1);
  EXPECT_EQ(filtra("iniciaAG", tipo, 2, {2, 0, 3, 1}), -2);
  EXPECT_EQ(filtra("iniciaAG", tipo, 3, {1, 0, 1, 0}), -2);
  // Without property variables every chromosome beyond slot 1 is repeated.
  nvp(0);
  EXPECT_EQ(filtra("iniciaAG", tipo, 5, {3, 3, 3, 3}), -2);
}

TEST_F(Filtros, AnalysisValidityAndValueTests) {
  comunAG.FILTERM = 1;
  comunAG.FILTERC = 1;
  // A failed analysis refuses the chromosome whatever the kind, and the run goes on.
  falla_ = true;
  for (const char* tipo : {"No", "TopVal", "DisVal"}) {
    EXPECT_EQ(filtra("mutate", tipo, 2, {1, 1, 1, 1}), 0) << tipo;
    EXPECT_EQ(EstadoProceso, 0);
  }
  falla_ = false;
  valido_ = 0;
  EXPECT_EQ(filtra("mutate", "DisVal", 2, {1, 1, 1, 1}), 0);
  EXPECT_EQ(filtra("mutate", "TopVal", 2, {1, 1, 1, 1}), 1);
  // Values: the mutated child against the value before the round; the crossover child against
  // the mean of its mates' cells.
  comunAG.FILTERMS = 1;
  comunAG.FILTERCS = 1;
  valor_ = 10.0;
  EXPECT_EQ(filtra("mutate", "No", 2, {1, 1, 1, 1}, 10.0), 1);
  EXPECT_DOUBLE_EQ(f2_, 10.0);
  EXPECT_EQ(filtra("mutate", "No", 2, {1, 1, 1, 1}, 9.0), 0);
  EXPECT_EQ(filtra("crosovr", "No", 1, {1, 1, 1, 1}, 8.0, 12.0), 1);
  EXPECT_EQ(filtra("crosovr", "No", 1, {1, 1, 1, 1}, 8.0, 11.0), 0);
  // The user's interruption stays.
  enganchesAG.evaluacion = [](int, double*, int, double&, double&, double&, double&, double&,
                              double&, int&) {
    EstadoProceso = 10;
    return false;
  };
  EXPECT_EQ(filtra("mutate", "No", 2, {1, 1, 1, 1}), 3);
  EXPECT_EQ(EstadoProceso, 10);
}

TEST_F(Filtros, WithoutTheBarCountTheFilterCannotJudge) {
  comunAG.FILTERI = 1;
  {
    ParPropietarioMD par(kPrefDiseno1, kPrefDiseno2);
    ASSERT_EQ(BORRA("NVP"), 0);
  }
  EXPECT_EQ(filtra("iniciaAG", "No", 1, {1, 1, 1, 1}), 3);
  EXPECT_EQ(EstadoProceso, 1);
  EXPECT_TRUE(hayAviso("En FilterAG"));
}

// The start-up filter through the population: a refused individual is drawn again, and one
// refused every time takes the last accepted one.
TEST_F(Filtros, TheInitialPopulationDrawsAgainWhatTheFilterRefuses) {
  comunAG.FILTERI = 1;
  comunAG.MINVDP = 2.0;
  comunAG.MINBARS = 3;  // every bar at 2 or 3: one chance in 8 for each draw
  comunAG.MITERFILTERI = 40;
  comunAG.NPOPSIZ = 20;
  comunAG.IDUM = -10000;
  codifica();
  for (int j = 1; j <= comunAG.NPOPSIZ; ++j)
    for (int k = 1; k <= 3; ++k) EXPECT_GE(EnteroParametroAG(poblacionAG.CROMPAD.columna(j), k), 2) << j;
  comunAG.MITERFILTERI = 2;
  comunAG.MINBARS = 4;  // impossible: every individual keeps its last draw, with the notice
  codifica();
  EXPECT_TRUE(hayAviso("*** Max. iters. (   2,       No) individuo:   1, se adopta uno anterior"));
}

}  // namespace
}  // namespace korvane::prueba
