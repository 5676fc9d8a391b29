// The GA function windows: their planning for the problem's counts and what each graph is given
// to draw (the charts are stood in by recorders).
#include "genetic/entorno_ag.h"
#include "memory/memory.h"

namespace korvane::prueba {
namespace {

class Ventanas : public ConAG {
 protected:
  void SetUp() override {
    ConAG::SetUp();
    guardadas_ = Mp_Ventanas;
    paramsControl.TIPEJ = "OPT_AG  ";
    for (int i = 0; i < 11; ++i) Mp_Ventanas.hFuncion[static_cast<std::size_t>(i)] = 101 + i;
    graficosAG.seleccionaVentana = [this](int h) { ventana_ = h; };
    graficosAG.tituloVentana = [this](std::string_view t) { titulos_[ventana_] = std::string(t); };
    graficosAG.graficosEvolucion = [this](const float* Y, int m, int n, int, int ns, std::string_view modo,
                                          std::string_view t, std::string_view, std::string_view) {
      curvas_.push_back({ventana_, std::string(t), std::string(modo), ns, std::vector<float>(Y, Y + (ns - 1) * m + n)});
    };
    graficosAG.GraficoBarras = [this](const float*, int, int, int, int ns, std::string_view,
                                      std::string_view t, std::string_view, std::string_view, float tope) {
      curvas_.push_back({ventana_, std::string(t), "BARRAS", ns, {tope}});
    };
  }
  void TearDown() override {
    Mp_Ventanas = guardadas_;
    IniParamsControl();
    ConAG::TearDown();
  }
  static void cuentas(int nvp, int nvg, int nrt, int nre, int nrd) {
    ParPropietarioMD par(kPrefDiseno1, kPrefDiseno2);
    int i = 0;
    for (auto [n, v] : {std::pair{"NVP", nvp}, {"NVG", nvg}, {"NRT", nrt}, {"NRE", nre}, {"NRD", nrd}}) {
      EXPECT_EQ(CREA_C(n, "E4", 1, 1, 1, i), 0);
      EXPECT_EQ(ESCMDE1(n, v), 0);
    }
  }
  std::vector<int> ventanas() const {
    return std::vector<int>(IdVentanasFunciones.ventana.begin(), IdVentanasFunciones.ventana.end());
  }
  struct Curva {
    int ventana;
    std::string titulo, modo;
    int series;
    std::vector<float> Y;
  };
  VentanasKorvane guardadas_;
  int ventana_ = 0;
  std::map<int, std::string> titulos_;
  std::vector<Curva> curvas_;
};

TEST_F(Ventanas, PlanningOfTheThreeExamples) {
  cuentas(3, 0, 3, 0, 0);
  DefVentanasFunciones("AG");
  EXPECT_EQ(Mp_Ventanas.iFCount, 11);
  EXPECT_EQ(ventanas(), (std::vector<int>{1, 2, -1, -1, 3, -1, -1, 4, 5, 6, 7, 8, -1, 9, 10, 11}));
  cuentas(3, 2, 3, 3, 4);
  comunAG.PENCP = 1;
  DefVentanasFunciones("AG");
  EXPECT_EQ(Mp_Ventanas.iFCount, 11);
  EXPECT_EQ(ventanas(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 9, 10, 11, -1, -1, -1}));
  comunAG.PENCP = 0;
  // A user problem: its counts from ICPD; the structural ones are 0.
  paramsControl.IDPU = "VA10";
  {
    ParPropietarioMD par(kPrefDiseno1, kPrefDiseno2);
    int i = 0;
    EXPECT_EQ(CREA_C("ICPD", "E4", 6, 1, 1, i), 0);
    EXPECT_EQ(ESCMDE("ICPD", std::vector<int>{4, 0, 5, 0, 0, 0}), 0);
  }
  DefVentanasFunciones("AG");
  EXPECT_EQ(Mp_Ventanas.iFCount, 11);
  EXPECT_EQ(ventanas(), (std::vector<int>{1, 2, -1, -1, 3, -1, -1, 4, 5, 6, 7, 8, -1, 9, 10, 11}));
  EXPECT_EQ(estadoPenalAG.U.NR, 4);
  EXPECT_EQ(estadoPenalAG.T.NR, 0);
  EXPECT_EQ(IdVentanasFunciones.NVUAG, 5);
}

TEST_F(Ventanas, OtherKindsOfOptimisation) {
  cuentas(3, 0, 3, 0, 0);
  DefVentanasFunciones("AG");
  const std::vector<int> antes = ventanas();
  DefVentanasFunciones("PMNL");
  EXPECT_EQ(Mp_Ventanas.iFCount, 1);
  EXPECT_EQ(ventanas(), antes);
  DefVentanasFunciones("ISO");
  EXPECT_EQ(Mp_Ventanas.iFCount, 11);
  paramsControl.TIPEJ = "OPTIM   ";
  DefVentanasFunciones("AG");
  EXPECT_EQ(Mp_Ventanas.iFCount, 1);
  // A missing count ends the planning with the unrecoverable report, the table as it was.
  paramsControl.TIPEJ = "OPT_AG  ";
  {
    ParPropietarioMD par(kPrefDiseno1, kPrefDiseno2);
    ASSERT_EQ(BORRA("NRD"), 0);
  }
  DefVentanasFunciones("AG");
  EXPECT_EQ(EstadoProceso, 1);
  EXPECT_EQ(ventanas(), antes);
}

TEST_F(Ventanas, GraphsOfASlendernessProblem) {
  cuentas(2, 0, 0, 2, 0);
  DefVentanasFunciones("AG");
  parametros({{0.0, 3.0, 4}, {1.0, 5.0, 4}});
  comunAG.NPOPSIZ = 4;
  comunAG.MAXGEN = 3;
  codifica();
  MemResultadosAG("CREA");
  ResultadosAG& r = resultadosAG;
  for (int g = 1; g <= 3; ++g) {
    r.en(r.DATPOBAG, g, 4) = 40.0f + 10 * g;  // no slenderness violation in 70 % at the end
    for (int j = 1; j <= 6; ++j) r.en(r.FUNSGENAG, g, j) = static_cast<float>(10 * j + g);
  }
  comunAG.NGENACT = 3;
  comunAG.FMINGEN1 = 8.0;
  comunAG.FOMEJORVAL = 10.0;
  DibFunsAG(100, "actv");
  const auto titulo = [&](int grafico) {
    const int h = 100 + IdVentanasFunciones.ventana[static_cast<std::size_t>(grafico - 1)];
    for (const Curva& c : curvas_)
      if (c.ventana == h) return c.titulo;  // the first drawn into the window
    return std::string("(nada)");
  };
  EXPECT_EQ(titulo(11), "DVE( 70.0) %");
  // Graph 8: Fo, Fp, Fv capped by Fv of generation 1 (41), the last generation's in the title.
  EXPECT_EQ(titulo(8), "Fo(  23.000E+00) Fp(  33.000E+00) Fv(  41.000E+00)");
  EXPECT_EQ(titulo(5), "(nada)");  // no stress constraints
  EXPECT_EQ(titulo(6), "Restricciones de esbeltez");
  EXPECT_EQ(titulo(15), "Variables");
  EXPECT_EQ(titulos_[100 + IdVentanasFunciones.ventana[14]], "Variables Población");
  // A repaint shows what the last drawing showed, whatever the run says now; one window only.
  curvas_.clear();
  comunAG.NGENACT = 1;
  DibFunsAG(100 + IdVentanasFunciones.ventana[10], "rege");
  ASSERT_EQ(curvas_.size(), 1u);
  EXPECT_EQ(curvas_[0].titulo, "DVE( 70.0) %");
  EXPECT_EQ(curvas_[0].Y.size(), 3u);
  // Nothing evaluated yet: every window cleared, nothing drawn.
  curvas_.clear();
  int limpias = 0;
  graficosAG.limpiaVentana = [&] { ++limpias; };
  comunAG.NGENACT = 0;
  DibFunsAG(100, "actv");
  EXPECT_TRUE(curvas_.empty());
  EXPECT_EQ(limpias, Mp_Ventanas.iFCount);
}

}  // namespace
}  // namespace korvane::prueba
