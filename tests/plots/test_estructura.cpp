// The history of a structural problem: the ten-bar truss with stress constraints on half of its
// bars and its displacement constraints, loaded as the load command does it, the evaluation's
// constraint table put in the store as the drivers leave it.
#include "graficas_prueba.h"

namespace korvane::prueba {
namespace {

class Estructura : public ConFunciones {
 protected:
  void SetUp() override {
    ConFunciones::SetUp();
    std::ifstream f(std::string(KORVANE_TEST_DATA) + "/../../examples/celosia10.kvz");
    std::stringstream ss;
    ss << f.rdbuf();
    std::string texto = ss.str();
    const std::string de = "TIPO = TENSION ELEMENTOS = 1 A 10";
    texto.replace(texto.find(de), de.size(), "TIPO = TENSION ELEMENTOS = 1 A 5");
    ASSERT_EQ(cargaDiseno(texto), 0) << errores();
    CierraVentanasFunciones();
    Mp_Ventanas.iFCount = 1;
    ActivaVentanasFunciones();
    ventana = Mp_Ventanas.hFuncion[0];
    kit::fijaTamano(ventana, ancho, alto);
    ASSERT_EQ(e1("NRT"), 5);
    ASSERT_EQ(e1("NRD"), 8);
    ASSERT_EQ(e1("NREST"), 13);
    // The evaluation's table: stresses of bars 1 to 5, then the eight displacements, state 1.
    parDiseno();
    int p = 0;
    ASSERT_EQ(CREA("I_REST", "E", 13, 4, 1, p), 0);
    for (int i = 1; i <= 13; ++i) {
      enteroMD(p + i - 1) = i <= 5 ? 1 : 4;
      enteroMD(p + 13 + i - 1) = i <= 5 ? i : i - 5;
      enteroMD(p + 26 + i - 1) = 1;
    }
    ASSERT_EQ(CREA("IRES", "E", 13, 1, 1, p), 0);
    for (int i = 0; i < 13; ++i) enteroMD(p + i) = 1;
    ponD("DFOB", std::vector<double>(10, 0.0));
    comunes(10, 13);
  }
};

TEST_F(Estructura, GroupsWithoutStressConstraintsKeepTwo) {
  std::vector<double> rest(13);
  for (int i = 0; i < 13; ++i) rest[static_cast<size_t>(i)] = 0.1 * (i + 1) - 0.4;  // -0.3 .. 0.9
  rest[2] = 3.0;
  refresco("IVF ", 2000.0, rest);
  ASSERT_EQ(EstadoProceso, 0) << errores();
  ASSERT_EQ(NITFUN, 1);
  // Bar e is in property group e: groups 1 to 5 take their bar's value, 6 to 10 have none.
  for (int g = 1; g <= 5; ++g)
    EXPECT_FLOAT_EQ(historia("EV_RTP", 1, g), g == 3 ? 1.0f : static_cast<float>(rest[static_cast<size_t>(g - 1)]))
        << g;
  for (int g = 6; g <= 10; ++g) EXPECT_FLOAT_EQ(historia("EV_RTP", 1, g), 2.0f) << g;
  // 13 + 5 columns fit in NVP + NPG = 20: the block's largest, least and largest violation.
  ASSERT_TRUE(existe("EVREST"));
  EXPECT_FLOAT_EQ(historia("EVREST", 1, 14), 1.0f);
  EXPECT_FLOAT_EQ(historia("EVREST", 1, 15), -0.3f);
  EXPECT_FLOAT_EQ(historia("EVREST", 1, 18), 1.0f);
  for (int j = 1; j <= 8; ++j)
    EXPECT_FLOAT_EQ(historia("EVRESD", 1, j), static_cast<float>(rest[static_cast<size_t>(4 + j)])) << j;
  EXPECT_FALSE(existe("EVRESEG"));
  EXPECT_FALSE(existe("EVRESGU"));
  EXPECT_FLOAT_EQ(historia("EVVARS", 1, 10), 10.0f);
}

TEST_F(Estructura, StressTitleByKindAndSensitivitiesOverPanesFourAndEight) {
  refresco("IVF ", 2000.0);
  std::vector<double> d(10);
  for (int j = 0; j < 10; ++j) d[static_cast<size_t>(j)] = 36.0 + j;
  ponD("DFOB", d);
  refresco("   S", 2000.0);
  ASSERT_EQ(EstadoProceso, 0) << errores();
  const Retro r = retro();
  EXPECT_TRUE(r.tieneTexto("   Rests.: TENSION   "));
  EXPECT_TRUE(r.tieneTexto("Rests. Desp."));
  EXPECT_TRUE(r.tieneTexto("Vars. de Propiedades"));
  EXPECT_TRUE(r.tieneTexto("Sensibilidades F.O."));
  // Without stability constraints the bars of the derivatives go to pane 8 (x 490 .. 980,
  // y 0 .. 200), filled green.
  int barras = 0;
  for (const auto& p : r.primitivas)
    if (p.tipo == gl::FB_POLYGON && Retro::esColor(p.v[0], VERDE_M) && p.v[0].x > 490 && p.v[0].y < 200)
      ++barras;
  EXPECT_GE(barras, 10);
  Idioma = 2;
  EXPECT_TRUE(retro().tieneTexto("   Const.: STRESS    "));
}

TEST_F(Estructura, TheColumnListHoldsTheWidestGraph) {
  // More displacement constraints than columns of the constraint history.
  ponE("NRD", 90);
  refresco("IVF ", 2000.0);
  ASSERT_EQ(EstadoProceso, 0) << errores();
  parDiseno();
  int n1 = 0, n2 = 0, n3 = 0, palabras = 0;
  std::string tipo;
  ASSERT_EQ(TAMANO("LIFUN", n1, n2, n3, tipo, palabras), 0);
  EXPECT_GE(n1, 90);
  ASSERT_EQ(TAMANO("EVRESD", n1, n2, n3, tipo, palabras), 0);
  EXPECT_EQ(n2, 90);
}

}  // namespace
}  // namespace korvane::prueba
