// The genetic algorithm's graphs drawn by the charts in the function windows that its command
// opens: the three-bar truss of the example run through the command with the stand-in of the
// drivers' evaluation, its trace drawn as a surface.
#include "genetic/problema_ag.h"
#include "platform/gl/gl.h"
#include "plots/graficos_interno.h"
#include "plots/plots.h"
#include "view/retroalimentacion.h"
#include "view/view.h"

namespace korvane::prueba {
namespace {

class GraficasAG : public ConCelosiaAG {
 protected:
  void SetUp() override {
    ConCelosiaAG::SetUp();
    ColoresIniciales();
    IniOpcionesDibujo();
    PaletaModelo();
    IniGraficos();
    RegistraGraficas();
    Mp_Ventanas = VentanasKorvane{};
    ModeloDibujable = 1;
  }
  void TearDown() override {
    CierraVentanasFunciones();
    kit::reiniciaKit();
    Mp_Ventanas = VentanasKorvane{};
    ConCelosiaAG::TearDown();
  }
};

TEST_F(GraficasAG, TheRunDrawsItsGraphsInTheWindowsItsCommandOpens) {
  ASSERT_EQ(cargaEjemplo("&GA NPOPSIZ = 6, MAXGEN = 4, IDUM = -10000 /"), 0) << avisos();
  OrdenAlgoritmosGeneticos();
  ASSERT_EQ(EstadoProceso, 0) << avisos();
  const auto& m = Mp_Ventanas;
  ASSERT_EQ(m.funcionesDefinidas, 1);
  ASSERT_GE(m.iFCount, 8);
  for (int i = 0; i < m.iFCount; ++i) EXPECT_TRUE(kit::existeVentana(m.hFuncion[static_cast<size_t>(i)])) << i;
  // Graph 8, the objective and penalised values per generation, in its window: a repaint
  // draws it again as the last drawing left it.
  const int w = IdVentanasFunciones.ventana[7];
  ASSERT_GE(w, 1);
  const int h = m.hFuncion[static_cast<size_t>(w - 1)];
  EXPECT_EQ(kit::tituloDeVentana(h), "Evolución");
  ASSERT_EQ(gl::WglSelect(1, h, 2), 0);
  const Retro r = Retro::de([h] { gl::dibujaVentana(h, false); });
  EXPECT_TRUE(r.tieneTexto("Fo(")) << "the chart's title with the last values";
  EXPECT_TRUE(r.tieneTexto("Generación"));
  // Graph 8 drawn off screen: its first curve (colour 16) lies in the plot area.
  int curvas = 0;
  const graficos::Rgb c16 = graficos::paleta(16);
  int ancho = 0, alto = 0;
  kit::tamanoVentana(h, ancho, alto);
  float xmin = 1e9f, xmax = -1e9f;
  for (const auto& p : r.primitivas)
    if ((p.tipo == gl::FB_LINE || p.tipo == gl::FB_LINE_RESET) && std::fabs(p.v[0].r - c16[0]) < 0.01f &&
        std::fabs(p.v[0].g - c16[1]) < 0.01f && std::fabs(p.v[0].b - c16[2]) < 0.01f) {
      ++curvas;
      for (const auto& v : p.v) {
        EXPECT_GE(v.y, 0.2f * alto - 0.5f);
        EXPECT_LE(v.y, 0.85f * alto + 0.5f);
        xmin = std::min(xmin, v.x);
        xmax = std::max(xmax, v.x);
      }
    }
  EXPECT_GE(curvas, 3) << "the first curve over the four generations";
  // The plot area of the evolution chart lies within 0.14 .. 0.975 of the width and 0.2 .. 0.85
  // of the height, its margins widened where the numbers' glyphs need it: the curve runs from its
  // left edge (generation 1) to its right edge (4), across most of the window.
  EXPECT_GE(xmin, 0.14f * ancho - 0.5f);
  EXPECT_LE(xmax, 0.975f * ancho + 0.5f);
  EXPECT_GT(xmax - xmin, 0.7f * ancho);
  // The run's trace as the surface of the fitness over generation and individual.
  ASSERT_EQ(gl::WglSelect(1, h, 2), 0);
  const Retro s = Retro::de([] { SuperficiesAG("SAGP", 1, 2); });
  EXPECT_TRUE(s.tieneTexto("Superficie de ajuste"));
  EXPECT_TRUE(s.tieneTexto("Generación"));
}

// The population's window repainted after a run shorter than the one before: the generation it
// shows is one of this run's history (a longer run had left 40, beyond this one's 4 rows, and a
// window exposed before the run's first drawing read past the history's end).
TEST_F(GraficasAG, ARepaintShowsAGenerationOfTheRunsOwnHistory) {
  ASSERT_EQ(cargaEjemplo("&GA NPOPSIZ = 6, MAXGEN = 4, IDUM = -10000 /"), 0) << avisos();
  OrdenAlgoritmosGeneticos();
  ASSERT_EQ(EstadoProceso, 0) << avisos();
  ASSERT_EQ(resultadosAG.NGENRES, 4);
  const int w = IdVentanasFunciones.ventana[14];
  ASSERT_GE(w, 1) << "the population's window";
  IdVentanasFunciones.GENPOBDIB = 40;
  DibFunsAG(100, "rege");
  EXPECT_GE(IdVentanasFunciones.GENPOBDIB, 1);
  EXPECT_LE(IdVentanasFunciones.GENPOBDIB, 4);
}

}  // namespace
}  // namespace korvane::prueba
