// The graphs of the function windows drawn off screen: curves where the ranges put them,
// colours, captions, the zero line, the power-of-ten factor, and the warnings of bad input.
#include <algorithm>
#include <set>

#include "graficas_prueba.h"

namespace korvane::prueba {
namespace {

using Graficas = ConFunciones;

// The pixel of a drawing point in pane p of the current table, for the ranges of a graph with
// the given x and y ranges (margins of the reset: half of MarcoX and MarcoY of each span, the
// vertical one widened for the legible texts of a small pane).
struct Proyeccion {
  float px0, px1, py0, py1;  // pane in pixels
  float xmin, xmax, ymin, ymax;
  float x(float v) const {
    const float mx = 0.25f * (xmax - xmin);
    return px0 + (v - (xmin - mx)) / (xmax - xmin + 2 * mx) * (px1 - px0);
  }
  float y(float v) const {
    const float my = margenGrafica(0.175f, ymax - ymin, py1 - py0);
    return py0 + (v - (ymin - my)) / (ymax - ymin + 2 * my) * (py1 - py0);
  }
};

bool hayColorCerca(const gl::Imagen& im, float x, float y, std::array<int, 3> c) {
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy) {
      const int px = static_cast<int>(std::lround(x)) + dx, py = static_cast<int>(std::lround(y)) + dy;
      const auto* p = im.pixel(px, im.alto - 1 - py);
      if (std::abs(p[0] - c[0]) <= 3 && std::abs(p[1] - c[1]) <= 3 && std::abs(p[2] - c[2]) <= 3) return true;
    }
  return false;
}

TEST_F(Graficas, ObjectiveHistoryIsDrawnInPaneFiveOnItsComputedPath) {
  problemaUsuario(1, 1);
  for (double f : {100.0, 130.0, 90.0}) refresco("IVF ", f);
  ASSERT_EQ(NITFUN, 3);
  // Pane 5: x 490 .. 980, y 600 .. 800; x 1 .. XMAXF 10, y 80 .. 156.
  const Proyeccion p{490, 980, 600, 800, 1, 10, 80, 156};
  const gl::Imagen im = imagen();
  EXPECT_TRUE(cerca(pixel(im, 492, 797), rgb(FondoF))) << "the pane's corner is background";
  EXPECT_TRUE(cerca(rgb(FondoF), {219, 232, 255}, 1));
  for (float t : {0.3f, 0.5f, 0.7f}) {
    const float x = 1 + t, y = 100 + 30 * t;
    EXPECT_TRUE(hayColorCerca(im, p.x(x), p.y(y), rgb(ROJO_M))) << "segment from row 1 to row 2 at " << t;
  }
  const float x = 2.5f, y = 110.0f;
  EXPECT_TRUE(hayColorCerca(im, p.x(x), p.y(y), rgb(ROJO_M))) << "segment from row 2 to row 3";
  EXPECT_TRUE(cerca(rgb(ROJO_M), {204, 0, 0}, 1));
  // The same pixels come from the window's own repaint (a window image replays it).
  const gl::Imagen otra = imagen();
  EXPECT_EQ(otra.rgb, im.rgb);
}

TEST_F(Graficas, TheObjectiveRangeOnlyGrowsDuringARun) {
  problemaUsuario(1, 1);
  const struct {
    double f;
    float a, b;
  } filas[] = {{100, 80, 120}, {130, 80, 156}, {90, 80, 156}};
  int fila = 0;
  for (const auto& c : filas) {
    refresco("IVF ", c.f);
    ++fila;
    ASSERT_EQ(gl::WglSelect(1, ventana, 2), 0);
    REP_FOBJ(fila, 5);
    EXPECT_FLOAT_EQ(AtributosGrafica.ymin, c.a) << fila;
    EXPECT_FLOAT_EQ(AtributosGrafica.ymax, c.b) << fila;
    EXPECT_FLOAT_EQ(AtributosGrafica.xmax, 10) << fila;
  }
}

TEST_F(Graficas, TheCommonXRangeGrowsByFiveWhenTheRowReachesIt) {
  problemaUsuario(1, 1);
  for (int i = 1; i <= 15; ++i) {
    refresco("IVF ", 10.0 + i);
    const int esperado = i < 10 ? 10 : i < 15 ? 15 : 20;
    EXPECT_EQ(XMAXF, esperado) << i;
  }
}

TEST_F(Graficas, TheMostViolatedUserConstraintIsTheOneCurve) {
  problemaUsuario(1, 3);
  refresco("IVF ", 1.0, {0.3, -0.2, -0.2});
  refresco("IVF ", 1.0, {0.3, -0.2, -0.2});
  parDiseno();
  int lista = 0;
  ASSERT_EQ(BUSCA("LIFUN", lista), 0);
  EXPECT_EQ(enteroMD(lista), 2) << "constraint 2, the first of the two least";
  // Pane 6: one red segment at -0.2 (rows 1 and 2).
  const Proyeccion p{490, 980, 400, 600, 1, 10, -1.01f, 1.01f};
  const Retro r = retro();
  int enPanel = 0;
  for (const auto& l : r.lineasDeColor(ROJO_M)) {
    if (l.v[0].x < 490 || l.v[0].y < 400 || l.v[0].y > 600) continue;
    ++enPanel;
    EXPECT_NEAR(l.v[0].y, p.y(-0.2f), 0.6f);
    EXPECT_NEAR(l.v[1].y, p.y(-0.2f), 0.6f);
    EXPECT_NEAR(l.v[0].x, p.x(1), 0.6f);
    EXPECT_NEAR(l.v[1].x, p.x(2), 0.6f);
  }
  EXPECT_EQ(enPanel, 1);
}

TEST_F(Graficas, CaptionsFollowTheLanguageSetting) {
  problemaUsuario(1, 1);
  refresco("IVF ", 5.0);
  EXPECT_TRUE(retro().tieneTexto("Funcion Objetivo"));
  EXPECT_TRUE(retro().tieneTexto("Iteraciones"));
  Idioma = 2;
  const Retro r = retro();
  EXPECT_TRUE(r.tieneTexto("Objective function"));
  EXPECT_TRUE(r.tieneTexto("Iterations"));
  EXPECT_TRUE(r.tieneTexto("User Constrai."));
  EXPECT_FALSE(r.tieneTexto("Funcion Objetivo"));
}

TEST_F(Graficas, AutomaticColoursCycleEverySixCurves) {
  parDiseno();
  int p = 0;
  ASSERT_EQ(CREA("PRUEBA", "R", 2, 7, 1, p), 0);
  for (int k = 0; k < 14; ++k) realMD(p + k) = static_cast<float>(k % 2 + k / 2);
  ASSERT_EQ(gl::WglSelect(1, ventana, 2), 0);
  PreparaVentanaFunciones();
  KvF_orden("EJES", "NO");
  KvF_orden("TCFU", 1);
  KvF_orden("CLFU", -1);
  const std::vector<int> curvas{1, 2, 3, 4, 5, 6, 7}, puntos{1, 2};
  int estado = -1;
  const Retro r = Retro::de([&] { DibujaGrafica("PRUEBA", "VARFUN", curvas, puntos, "ORDEN", 1, 1.0f, 1, estado); });
  EXPECT_EQ(estado, 0);
  const int colores[7] = {ROJO_M, MAGEN_M, OCRE_M, VERDE_M, CIANO_M, AZUL_M, ROJO_M};
  std::vector<int> vistos;
  for (const auto& pr : r.primitivas)
    if (pr.tipo == gl::FB_LINE || pr.tipo == gl::FB_LINE_RESET)
      for (int c : {ROJO_M, MAGEN_M, OCRE_M, VERDE_M, CIANO_M, AZUL_M})
        if (Retro::esColor(pr.v[0], c)) vistos.push_back(c);
  ASSERT_EQ(vistos.size(), 7u);
  for (int k = 0; k < 7; ++k) EXPECT_EQ(vistos[static_cast<size_t>(k)], colores[k]) << k + 1;
  EXPECT_FALSE(existeDiseno("COFU")) << "the work arrays go with the graph";
}

TEST_F(Graficas, ConstraintGraphsHaveAZeroLineTwoPixelsWide) {
  problemaUsuario(1, 1);
  refresco("IVF ", 1.0, {0.8});
  refresco("IVF ", 1.0, {0.8});
  const Proyeccion p{490, 980, 400, 600, 1, 10, -1.01f, 1.01f};
  const gl::Imagen im = imagen();
  const int x = static_cast<int>(std::lround(p.x(1.5f)));
  int negros = 0, filaCero = -1;
  for (int y = 480; y <= 520; ++y)
    if (cerca(pixel(im, x, y), rgb(NEGRO), 10)) {
      ++negros;
      filaCero = y;
    }
  EXPECT_EQ(negros, 2);
  EXPECT_NEAR(filaCero, p.y(0), 1.5f);
  // The constraint numbers -1, 0 and 1 are integers, -0.5 and 0.5 reals.
  const Retro r = retro();
  EXPECT_TRUE(r.tieneTexto("    -1"));
  EXPECT_TRUE(r.tieneTexto(" -0.50"));
  EXPECT_TRUE(r.tieneTexto("  0.50"));
}

TEST_F(Graficas, NumbersThatDoNotFitShowTheFactorBesideTheAxis) {
  // A pane of 98 x 127 pixels leaves 4 characters for the y numbers.
  kit::fijaTamano(ventana, 200, 510);
  parDiseno();
  int p = 0;
  ASSERT_EQ(CREA("PRUEBA", "R", 3, 1, 1, p), 0);
  realMD(p) = 0;
  realMD(p + 1) = 100000;
  realMD(p + 2) = 200000;
  ASSERT_EQ(gl::WglSelect(1, ventana, 2), 0);
  PreparaVentanaFunciones();
  KvF_orden("TTEJ", 1);
  KvF_orden("RANX", 1.0f, 3.0f);
  KvF_orden("RANY", 0.0f, 200000.0f);
  KvF_orden("INGY", 50000.0f);
  const std::vector<int> curvas{1}, puntos{1, 2, 3};
  int estado = -1;
  const Retro r = Retro::de([&] { DibujaGrafica("PRUEBA", "VARFUN", curvas, puntos, "ORDEN", 1, 1.0f, 1, estado); });
  EXPECT_EQ(estado, 0);
  EXPECT_TRUE(r.tieneTexto("*10"));
  EXPECT_TRUE(r.tieneTexto("+6"));
  // Legible numbers (18 px) of grid lines some 14 px apart: every other one is written.
  for (const char* t : {"     0", "  0.10", "  0.20"}) EXPECT_TRUE(r.tieneTexto(t)) << t;
  for (const char* t : {"  0.05", "  0.15"}) EXPECT_FALSE(r.tieneTexto(t)) << t;
}

TEST_F(Graficas, BadTablesWarnAndTheOtherGraphsAreStillDrawn) {
  problemaUsuario(1, 1);
  refresco("IVF ", 100.0);
  ASSERT_EQ(gl::WglSelect(1, ventana, 2), 0);
  const std::vector<int> curvas{1}, puntos{1};
  int estado = -1;
  DibujaGrafica("NOHAY", "VARFUN", curvas, puntos, "ORDEN", 3, 1.0f, 1, estado);
  EXPECT_TRUE(hayAviso("* ATENCION * No hay funcion (NOHAY)")) << avisos();
  EXPECT_TRUE(hayAviso("* ATENCION * Problemas cargando datos"));
  EXPECT_EQ(EstadoProceso, 0);
  // An inverted y range fails the scale check: its report, status 1, nothing drawn.
  KvF_orden("RANY", 10.0f, 5.0f);
  KvF_orden("RANX", 1.0f, 10.0f);
  DibujaGrafica("EVFOBJ", "VARFUN", curvas, puntos, "ORDEN", 3, 1.0f, 1, estado);
  EXPECT_EQ(estado, 1);
  const std::string e = errores();
  EXPECT_NE(e.find("**ERROR**. Factor de escala en x mal"), std::string::npos) << e;
  EXPECT_NE(e.find("EVFOBJ"), std::string::npos) << e;
  EXPECT_FALSE(existeDiseno("COFU"));
  // The window still shows the objective.
  const Proyeccion p{490, 980, 600, 800, 1, 10, 80, 120};
  EXPECT_TRUE(hayColorCerca(imagen(), p.x(1), p.y(100), rgb(ROJO_M)));
}

TEST_F(Graficas, BarsTakeTheSmallestSpacingOfTheirPoints) {
  parDiseno();
  int p = 0, px = 0;
  ASSERT_EQ(CREA("PRUEBA", "R", 3, 1, 1, p), 0);
  ASSERT_EQ(CREA("ABSC", "R", 3, 1, 1, px), 0);
  const float xs[3] = {1, 2, 4};
  for (int i = 0; i < 3; ++i) {
    realMD(p + i) = 2.0f;
    realMD(px + i) = xs[i];
  }
  ASSERT_EQ(gl::WglSelect(1, ventana, 2), 0);
  PreparaVentanaFunciones();
  KvF_orden("EJES", "NO");
  KvF_orden("TCFU", 0);
  KvF_orden("TBFU", 1);
  KvF_orden("CBFU", VERDE_M);
  KvF_orden("RANY", 0.0f, 3.0f);
  const std::vector<int> curvas{1}, puntos{1, 2, 3};
  // The pitch is the smaller of 0.05 of the x span and the smallest gap between the points (1);
  // bars are 0.8 of it wide. Pane 1 is 490 pixels for 1.5 x spans.
  for (const auto& [tramo, paso] : {std::pair{100.0f, 1.0f}, std::pair{5.0f, 0.25f}}) {
    KvF_orden("RANX", 0.0f, tramo);
    int estado = -1;
    const Retro r = Retro::de([&] { DibujaGrafica("PRUEBA", "VARFUN", curvas, puntos, "ABSC", 1, 1.0f, 1, estado); });
    ASSERT_EQ(estado, 0);
    const float pixelesPorUnidad = 490.0f / (1.5f * tramo);
    int barras = 0;
    for (const auto& pr : r.primitivas) {
      if (pr.tipo != gl::FB_POLYGON || !Retro::esColor(pr.v[0], VERDE_M)) continue;
      float a = 1e9f, b = -1e9f;
      for (const auto& v : pr.v) {
        a = std::min(a, v.x);
        b = std::max(b, v.x);
      }
      EXPECT_NEAR(b - a, 0.8f * paso * pixelesPorUnidad, 0.05f) << tramo;
      ++barras;
    }
    EXPECT_GE(barras, 3);
  }
}

}  // namespace
}  // namespace korvane::prueba

namespace korvane::prueba {
namespace {

// Three user constraints 0.3, -0.2 and -0.5, the last one not handed to the solver: the graph
// takes constraint 2 (solver row 2) and draws its derivatives 2, -1 and 0.5 along the three
// variables as bars from zero in pane 4 (x 0 .. 490, y 0 .. 200), over x 0 .. 4 and y 1.2 times
// the extremes, -1.2 .. 2.4.
TEST_F(Graficas, TheConstraintSensitivitiesOfTheMostViolatedRetainedConstraintAsBars) {
  problemaUsuario(3, 3);
  refresco("IVF ", 1.0, {0.3, -0.2, -0.5});
  parDiseno();
  int p = 0;
  ASSERT_EQ(CREA("I_REST", "E", 3, 4, 1, p), 0);
  for (int k = 0; k < 3; ++k) enteroMD(p + 9 + k) = k < 2 ? k + 1 : 0;
  ASSERT_EQ(CREA("IRES", "E", 3, 1, 1, p), 0);
  for (const char* n : {"LRED", "LREDE", "LREDPL"}) {
    ASSERT_EQ(CREA(n, "L", 1, 1, 1, p), 0);
    ASSERT_EQ(ESCMDL1(n, false), 0);
  }
  ASSERT_EQ(BUSCA("DRES", p), 0);
  const double fila2[3] = {2.0, -1.0, 0.5};
  for (int j = 0; j < 3; ++j) dobleMD(p + 1 + 3 * j) = fila2[j];
  DimensionesHistoria d;
  ASSERT_EQ(DimensionaHistoria(d), 0);
  ASSERT_EQ(gl::WglSelect(1, ventana, 2), 0);
  PreparaVentanaFunciones();
  int k = 0;
  const Retro r = Retro::de([&] { k = REP_SER(4, d); });
  ASSERT_EQ(EstadoProceso, 0) << errores();
  EXPECT_EQ(k, 2);
  ASSERT_EQ(BUSCA("VALFUN", p), 0);
  for (int j = 0; j < 3; ++j) EXPECT_FLOAT_EQ(realMD(p + j), static_cast<float>(fila2[j]));
  EXPECT_EQ(AtributosGrafica.titulo.substr(0, 24), "Sensibilidades rest.   2");
  EXPECT_EQ(AtributosGrafica.ejeY.substr(0, 14), "Sensibilidades");
  const Proyeccion q{0, 490, 0, 200, 0, 4, -1.2f, 2.4f};
  // A bar may reach the feedback as more than one polygon.
  std::set<int> barras;
  for (const auto& pr : r.primitivas) {
    if (pr.tipo != gl::FB_POLYGON || !Retro::esColor(pr.v[0], VERDE_M)) continue;
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (const auto& v : pr.v) {
      x0 = std::min(x0, v.x), x1 = std::max(x1, v.x), y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
    }
    const int j = static_cast<int>(std::lround((x0 + x1) / 2 > q.x(2.5f) ? 3 : (x0 + x1) / 2 > q.x(1.5f) ? 2 : 1));
    SCOPED_TRACE(j);
    EXPECT_NEAR((x0 + x1) / 2, q.x(static_cast<float>(j)), 1.0f);
    const float v = static_cast<float>(fila2[j - 1]);
    EXPECT_NEAR(y0, q.y(std::min(0.0f, v)), 1.0f);
    EXPECT_NEAR(y1, q.y(std::max(0.0f, v)), 1.0f);
    barras.insert(j);
  }
  EXPECT_EQ(barras.size(), 3u);
  // In English the title names the constraint too.
  Idioma = 2;
  REP_SER(4, d);
  EXPECT_EQ(AtributosGrafica.titulo.substr(0, 24), "Const. Sensitivities   2");
}

TEST_F(Graficas, WithoutRetainedConstraintsTheSensitivityGraphIsAnError) {
  problemaUsuario(2, 1);
  refresco("IVF ", 1.0, {0.3});
  parDiseno();
  int p = 0;
  ASSERT_EQ(CREA("I_REST", "E", 1, 4, 1, p), 0);
  ASSERT_EQ(CREA("IRES", "E", 1, 1, 1, p), 0);
  for (const char* n : {"LRED", "LREDE", "LREDPL"}) ASSERT_EQ(CREA(n, "L", 1, 1, 1, p), 0);
  DimensionesHistoria d;
  ASSERT_EQ(DimensionaHistoria(d), 0);
  EXPECT_EQ(REP_SER(4, d), 0);
  EXPECT_NE(EstadoProceso, 0);
  EXPECT_TRUE(contiene(errores(), " **ERROR**\n   No hay restricciones de optimizacion\n")) << errores();
  EstadoProceso = 0;
}

}  // namespace
}  // namespace korvane::prueba
