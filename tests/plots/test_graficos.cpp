// The line, bar and surface charts: their ranges and scale suffixes as tables, and their
// drawings off screen (curves on their paths, bands of filled contours rising with the value).
#include <algorithm>

#include "graficas_prueba.h"
#include "plots/graficos_interno.h"

namespace korvane::prueba {
namespace {

using Graficos = ConFunciones;

// A chart range is a bottom, a top, a divisor for the values and the suffix that announces that
// divisor. The numbers below are the contract that the drawing tests further down build on when
// they turn values into pixels.
TEST(Evolucion, RangesAndScaleOfTheValueAxis) {
  struct Caso {
    std::vector<float> v;
    float abajo, arriba, escala;
    const char* sufijo;
  };
  // An all-zero series still gets a range of nonzero height, -1 .. 1. Data without negatives
  // starts at -0.2, while a minimum of -10 gives a bottom of only -2, so the axis need not reach
  // the lowest value. A top of 1.23456 is cut to 1.234, not rounded to 1.235.
  const Caso casos[] = {
      {{0, 0, 0}, -1.0f, 1.0f, 1, ""},
      {{5, 40, 12}, -0.2f, 40.0f, 1, ""},
      {{-10, 3, 0}, -2.0f, 3.0f, 1, ""},
      {{0.01f, 0.05f}, -0.2f, 0.05f, 1, ""},
      {{100, 2500, 7}, 0.0f, 2.5f, 1000, "/1.0E+03"},  // -0.2 / 1000 cut to 3 decimals
      {{1.23456f, 1.0f}, -0.2f, 1.234f, 1, ""},
  };
  for (const Caso& c : casos) {
    // The length goes in twice, followed by one set. A new row needs at least two values, because
    // c.v[1] labels the failures.
    const RangoGrafico r = RangoEvolucion(c.v.data(), static_cast<int>(c.v.size()), static_cast<int>(c.v.size()), 1);
    EXPECT_FLOAT_EQ(r.abajo, c.abajo) << c.v[1];
    EXPECT_FLOAT_EQ(r.arriba, c.arriba) << c.v[1];
    EXPECT_FLOAT_EQ(r.escala, c.escala) << c.v[1];
    EXPECT_EQ(r.sufijo, c.sufijo) << c.v[1];
  }
}

// The bottom is 0.9 times the smallest single value and the top 1.1 times the largest stacked
// total: for 2, 5, 3 that is 1.8 and 5.5.
TEST(Barras, RangesAndScaleOfTheStackedValues) {
  const float una[] = {2, 5, 3};
  RangoGrafico r = RangoBarras(una, 3, 3, 1, 0.0f);
  EXPECT_FLOAT_EQ(r.abajo, 1.8f);
  EXPECT_FLOAT_EQ(r.arriba, 5.5f);
  EXPECT_EQ(r.sufijo, "");
  // Two sets, rows (1, 2) and (4, 4): the top is the largest total.
  const float dos[] = {1, 4, 2, 4};
  // Values are stored set after set, so set 1 is (1, 4) and set 2 is (2, 4). The rows total 3 and
  // 8, which gives the top 1.1 x 8 = 8.8, while the bottom comes from the single value 1 and not
  // from a total.
  r = RangoBarras(dos, 2, 2, 2, 0.0f);
  EXPECT_FLOAT_EQ(r.abajo, 0.9f);
  EXPECT_FLOAT_EQ(r.arriba, 8.8f);
  // The last argument asks for a top: 10 lies above the computed 8.8 and is used as it stands,
  // without the 1.1 margin. The 0 passed above leaves the computed top.
  r = RangoBarras(dos, 2, 2, 2, 10.0f);
  EXPECT_FLOAT_EQ(r.arriba, 10.0f);
  const struct {
    float total, escala;
    const char* sufijo;
  } escalas[] = {{5000, 1000, "/1.0E+3"}, {2.0e6f, 1.0e6f, "/1.0E+6"}, {0.0005f, 0.001f, "/1.0E-3"}, {500, 1, ""}};
  // The bar suffix has a one-digit exponent, "/1.0E+3", unlike the "/1.0E+03" of the curves, so
  // the two texts can't be interchanged. Small totals scale as well: 0.0005 is shown in units of
  // 0.001, while 500 stays unscaled.
  for (const auto& c : escalas) {
    const float v[] = {c.total};
    r = RangoBarras(v, 1, 1, 1, 0.0f);
    EXPECT_FLOAT_EQ(r.escala, c.escala) << c.total;
    EXPECT_EQ(r.sufijo, c.sufijo) << c.total;
  }
}

TEST(Superficie, RulesOfTheZRangeTheBandsAndTheKey) {
  // The cut gets coarser as the span grows: a span of 566 takes 1234 down to 1200, and a span of
  // 7655 takes 12345 down to 10000.
  EXPECT_FLOAT_EQ(CortaZMin(1234, 1800), 1200);
  EXPECT_LE(CortaZMin(-1234, -800), -1234) << "cut downwards, never above the data";
  EXPECT_FLOAT_EQ(CortaZMin(10, 40), 10) << "a span of 50 or less stays";
  EXPECT_FLOAT_EQ(CortaZMin(12345, 20000), 10000);
  // The key's integer format is as wide as the largest value has digits: 150000 has six, hence i6.
  EXPECT_EQ(FormatoClave(150000), "(i6)");
  EXPECT_EQ(FormatoClave(12000), "(i5)");
  EXPECT_EQ(FormatoClave(1800), "(i4)");
  // Pairs of band and expected colour. From band 2 on the colour is one less than the band, but
  // the last band jumps from 29 to 31. Bands 1 and 2 therefore share colour 1 and can't be told
  // apart in a picture.
  const int bandas[][2] = {{1, 1}, {2, 1}, {3, 2}, {16, 15}, {30, 29}, {31, 31}};
  for (const auto& b : bandas) EXPECT_EQ(ColorBanda(b[0]), b[1]) << b[0];
  for (int k = 1; k <= 31; ++k) EXPECT_NE(ColorBanda(k), 30) << "colour 30 is never used";
}

// The first two points share the place (1, 1) with z 3 and 7, so they form the one group whose
// values can change. The other two points must come through the grouping untouched.
TEST(Superficie, FiltersKeepThePointsWithinTheirBoundsAndGroupsTakeTheirExtreme) {
  IniGraficos();
  std::vector<float> x{1, 1, 2, 5}, y{1, 1, 2, 5}, z{3, 7, 4, 9};
  ConfGraficos.FilMinZ = 1;
  // FiltraPuntos works on the vectors it is given, so each case starts again from fresh copies of
  // x, y and z.
  auto a = x, b = y, c = z;
  // Grouping removes no points: both members stay and take the group's minimum, 3.
  EXPECT_EQ(FiltraPuntos(a, b, c), 4);
  EXPECT_EQ(c, (std::vector<float>{3, 3, 4, 9}));
  // The minimum is switched off before the maximum is switched on, so that the 7 expected below
  // comes from one rule alone.
  ConfGraficos.FilMinZ = 0;
  ConfGraficos.FilMaxZ = 1;
  a = x, b = y, c = z;
  FiltraPuntos(a, b, c);
  EXPECT_EQ(c, (std::vector<float>{7, 7, 4, 9}));
  ConfGraficos.FilMaxZ = 0;
  ConfGraficos.FilX = 1;
  ConfGraficos.FilXMin = 1.5f;
  ConfGraficos.FilXMax = 5;
  a = x, b = y, c = z;
  // Both bounds are inclusive at the top end tested here: x = 5 equals FilXMax and stays, while
  // the two points at x = 1 fall below 1.5 and are dropped.
  EXPECT_EQ(FiltraPuntos(a, b, c), 2);
  EXPECT_EQ(a, (std::vector<float>{2, 5}));
  // ConfGraficos is shared by the tests, so the filters set here must not remain for the next one.
  IniGraficos();
}

TEST(Superficie, GriddingWeighsThePointsWithinTheSearchRectangle) {
  // Points at x 0 and 2 (values 0 and 10) on the line y 0: the node at 1 lies midway.
  const std::vector<float> x{0, 2}, y{0, 0}, z{0, 10};
  // A grid of 3 x 2 nodes over x 0 .. 2 and y 0 .. 1. The node (i, j) is at i * 2 + j, with y
  // running fastest, so r[1 * 2 + 0] is the node at x = 1, y = 0. Its two points are equally far
  // away and weigh the same: (0 + 10) / 2 = 5.
  const std::vector<float> r = RejillaSuperficie(x, y, z, 3, 2, 0, 2, 0, 1, 2.2f, 2.2f);
  EXPECT_FLOAT_EQ(r[0], 0) << "a node on a point takes its value";
  EXPECT_FLOAT_EQ(r[1 * 2 + 0], 5);
  EXPECT_FLOAT_EQ(r[2 * 2 + 0], 10);
  // A narrow rectangle finds nothing away from the points.
  const std::vector<float> s = RejillaSuperficie(x, y, z, 3, 2, 0, 2, 0, 1, 0.5f, 0.5f);
  // A node with no point in reach is NaN, not 0, which would look like a real value. NaN equals
  // nothing, itself included, hence isnan rather than a comparison.
  EXPECT_TRUE(std::isnan(s[1 * 2 + 0]));
}

TEST_F(Graficos, EvolutionCurvesFollowTheirComputedPathsInTheirPaletteColours) {
  // Two curves of 5 steps: 0, 1, 2, 3, 4 and 4, 3, 2, 1, 0.
  std::vector<float> v(10);
  // The second curve starts at index 5, the number of steps per set, because the sets follow one
  // another in the array.
  for (int i = 0; i < 5; ++i) {
    v[static_cast<size_t>(i)] = static_cast<float>(i);
    v[static_cast<size_t>(5 + i)] = static_cast<float>(4 - i);
  }
  // Drawing and pixel reading act on the current context, so the window is selected before the
  // chart call.
  ASSERT_EQ(gl::WglSelect(1, ventana, 2), 0);
  graficosEvolucion(v.data(), 5, 5, 2, 2, "VARS", "Evolución", "Iteración", "Valor");
  // Finish waits until the drawing is complete, so the pixels read next show the whole chart.
  gl::Finish();
  const gl::Imagen im = gl::leePixeles();
  // Plot area (0.14, 0.2) .. (0.975, 0.85); x 1 .. 5, y -0.2 .. 4.
  auto px = [&](float x) { return 0.14f * ancho + (x - 1) / 4 * 0.835f * ancho; };
  // The inverse of the chart's own layout: y = 4 lands at 0.2 + 0.65 = 0.85 of the height. A
  // change to the plot area or to the range rule must be repeated here.
  auto py = [&](float y) { return 0.2f * alto + (y + 0.2f) / 4.2f * 0.65f * alto; };
  const graficos::Rgb c16 = graficos::paleta(16), c32 = graficos::paleta(32);
  auto rgb = [](const graficos::Rgb& c) {
    return std::array<int, 3>{static_cast<int>(std::lround(c[0] * 255)), static_cast<int>(std::lround(c[1] * 255)),
                              static_cast<int>(std::lround(c[2] * 255))};
  };
  // Searches the 3 x 3 pixels around the computed place, since rasterising a thin line may put it
  // one pixel to the side.
  auto cercaDe = [&](float x, float y, std::array<int, 3> c) {
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy)
        if (cerca(pixel(im, static_cast<int>(std::lround(x)) + dx, static_cast<int>(std::lround(y)) + dy), c))
          return true;
    return false;
  };
  // The samples lie between whole steps, so they test the segments and not just the vertices. They
  // also avoid step 3, where the curves cross at the value 2 and one would cover the other.
  for (float t : {1.5f, 2.3f, 3.7f, 4.4f}) {
    EXPECT_TRUE(cercaDe(px(t), py(t - 1), rgb(c16))) << "curve 1 at step " << t;
    EXPECT_TRUE(cercaDe(px(t), py(5 - t), rgb(c32))) << "curve 2 at step " << t;
  }
  EXPECT_TRUE(cerca(pixel(im, 5, 5), ConFunciones::rgb(FondoF))) << "the window cleared to FondoF";
}

TEST_F(Graficos, EvolutionChartsWarnCutAndRepeatTheirColours) {
  ASSERT_EQ(gl::WglSelect(1, ventana, 2), 0);
  std::vector<float> v(2 * 13, 0.5f);
  v[1] = 1.23456f;
  // 13 curves: the 13th takes the colour of the first; values cut to three decimals.
  Retro r = Retro::de([&] { graficosEvolucion(v.data(), 2, 2, 13, 13, "VARS", "T", "Iteración", "Valor"); });
  std::vector<graficos::Rgb> colores;
  float ymax = -1;
  // Lines that aren't black are taken as curves, which leaves out the black frame and scales. With
  // two steps a curve is a single segment, so each one adds one colour.
  for (const auto& p : r.primitivas)
    if (p.tipo == gl::FB_LINE || p.tipo == gl::FB_LINE_RESET) {
      const graficos::Rgb c{p.v[0].r, p.v[0].g, p.v[0].b};
      if (c != graficos::Rgb{0, 0, 0}) colores.push_back(c);
      // Curves 1 and 13 both match this colour. Curve 13 is flat at 0.5, so the maximum still
      // comes from curve 1.
      if (c == graficos::paleta(16) || (std::fabs(c[0] - graficos::paleta(16)[0]) < 0.01f &&
                                        std::fabs(c[1] - graficos::paleta(16)[1]) < 0.01f))
        ymax = std::max({ymax, p.v[0].y, p.v[1].y});
    }
  ASSERT_EQ(colores.size(), 13u);
  // Index 12 is the 13th curve: the palette repeats after twelve. The next check shows that
  // neighbouring curves differ, so a chart drawn in one colour would not pass.
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(colores[12][k], colores[0][k], 0.01f);
  EXPECT_GT(std::fabs(colores[1][0] - colores[0][0]) + std::fabs(colores[1][1] - colores[0][1]), 0.1f);
  // 1.23456 is the top of the range, cut to 1.234: the curve reaches the top of the area.
  EXPECT_NEAR(ymax, 0.85f * alto, 0.6f);
  // More curves than the array holds: the warning, and the array's curves drawn.
  r = Retro::de([&] { graficosEvolucion(v.data(), 2, 2, 2, 3, "VARS", "T", "X", "Y"); });
  EXPECT_TRUE(hayAviso("nSets =    3 > mSets =    2")) << avisos();
  int curvas = 0;
  for (const auto& p : r.primitivas)
    if ((p.tipo == gl::FB_LINE || p.tipo == gl::FB_LINE_RESET) && (p.v[0].r + p.v[0].g + p.v[0].b) > 0.01f) ++curvas;
  EXPECT_EQ(curvas, 2);
  // One step: frame, titles and scales, no curve.
  r = Retro::de([&] { graficosEvolucion(v.data(), 2, 1, 13, 13, "VARS", "Uno", "X", "Y"); });
  curvas = 0;
  for (const auto& p : r.primitivas)
    if ((p.tipo == gl::FB_LINE || p.tipo == gl::FB_LINE_RESET) && (p.v[0].r + p.v[0].g + p.v[0].b) > 0.01f) ++curvas;
  EXPECT_EQ(curvas, 0);
  EXPECT_TRUE(r.tieneTexto("Uno"));
}

TEST_F(Graficos, BarChartsStackTheirSetsAndShowTheScaleInTheTitle) {
  ASSERT_EQ(gl::WglSelect(1, ventana, 2), 0);
  // 7 sets of one step of 1000 each: the top 7700, scale 1000.
  std::vector<float> v(7, 1000.0f);
  const Retro r = Retro::de([&] { GraficoBarras(v.data(), 1, 1, 7, 7, "VARS", "Barras", "Individuo", "Valor", 0.0f); });
  EXPECT_TRUE(r.tieneTexto("Barras /1.0E+3"));
  std::vector<graficos::Rgb> colores;
  // Adjacent polygons of equal colour merge into one entry, because a bar may arrive as several
  // polygons. The first seven entries are then the sets in drawing order, and other shades may
  // follow them.
  for (const auto& p : r.primitivas)
    if (p.tipo == gl::FB_POLYGON) {
      const graficos::Rgb c{p.v[0].r, p.v[0].g, p.v[0].b};
      if (colores.empty() || std::fabs(colores.back()[0] - c[0]) + std::fabs(colores.back()[1] - c[1]) +
                                     std::fabs(colores.back()[2] - c[2]) > 0.01f)
        colores.push_back(c);
    }
  ASSERT_GE(colores.size(), 7u);
  const graficos::Rgb p16 = graficos::paleta(16), p48 = graficos::paleta(48);
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(colores[0][k], p16[k], 0.01f);
    EXPECT_NEAR(colores[1][k], p48[k], 0.01f);
    // Bars cycle through six colours, not the twelve of the curves.
    EXPECT_NEAR(colores[6][k], p16[k], 0.01f) << "the seventh set takes 16 again";
  }
}

TEST_F(Graficos, FilledContoursRiseInBandWithTheValue) {
  IniOpcionesDibujo();
  PaletaModelo();
  IniGraficos();
  ConfGraficos.G3D = 0;
  // z = x on a 10 x 10 grid.
  std::vector<float> x, y, z;
  for (int i = 1; i <= 10; ++i)
    for (int j = 1; j <= 10; ++j) {
      x.push_back(static_cast<float>(i));
      y.push_back(static_cast<float>(j));
      z.push_back(static_cast<float>(i));
    }
  // The chart may overwrite the range it is given, so it needs variables and not constants.
  float zmin = 1, zmax = 10;
  ASSERT_EQ(gl::WglSelect(1, ventana, 2), 0);
  GraficoSuperficie(100, x.data(), y.data(), z.data(), "Plano", "X", "Y", "Z", zmin, zmax);
  gl::Finish();
  const gl::Imagen im = gl::leePixeles();
  // The band of each pixel along a row in the middle of the plot area, left to right.
  const std::vector<int>& paleta = PaletaKit();
  ASSERT_GE(paleta.size(), 31u);
  // Finds the first band whose colour matches the pixel within 2 per channel, or 0 if none does.
  // Palette entries hold red in the low byte, then green, then blue. Colours count from 1 and the
  // vector from 0, hence the - 1. A pixel of band 2 reads as 1, since the two share a colour.
  auto banda = [&](std::array<int, 3> p) {
    for (int k = 1; k <= 31; ++k) {
      const int c = paleta[static_cast<size_t>(ColorBanda(k) - 1)];
      if (std::abs((c & 255) - p[0]) <= 2 && std::abs(((c >> 8) & 255) - p[1]) <= 2 && std::abs(((c >> 16) & 255) - p[2]) <= 2)
        return k;
    }
    return 0;
  };
  const int y0 = static_cast<int>(0.5f * alto);
  int anterior = 0, distintas = 0;
  for (int px = static_cast<int>(0.14f * ancho); px < static_cast<int>(0.82f * ancho); px += 4) {
    const int k = banda(pixel(im, px, y0));
    // Pixels in no band colour are skipped, so they can't break the rising order.
    if (k == 0) continue;
    EXPECT_GE(k, anterior) << "at pixel " << px;
    if (k != anterior) ++distintas;
    anterior = k;
  }
  // At most 30 different bands can be seen, as 1 and 2 look alike. The margin down to 20 allows
  // for narrow bands missed by the 4-pixel step.
  EXPECT_GE(distintas, 20);
  EXPECT_EQ(anterior, 31);
}

TEST_F(Graficos, SurfaceChartsReturnTheirRangeAndScaleLargeCoordinates) {
  IniGraficos();
  std::vector<float> x{0, 2500, 0, 2500}, y{0, 0, 1, 1}, z{1, 2, 3, 4};
  // With EscZ set, the fixed limits 0 and 100 replace the caller's zmin and zmax, whatever the
  // data span.
  ConfGraficos.EscZ = 1;
  ConfGraficos.EscZMin = 0;
  ConfGraficos.EscZMax = 100;
  ConfGraficos.FacZ = 2;
  float zmin = 1, zmax = 4;
  ASSERT_EQ(gl::WglSelect(1, ventana, 2), 0);
  const Retro r = Retro::de([&] {
    GraficoSuperficie(4, x.data(), y.data(), z.data(), "Sup", "Eje X", "Eje Y", "Z", zmin, zmax);
  });
  EXPECT_FLOAT_EQ(zmin, 0);
  EXPECT_FLOAT_EQ(zmax, 100);
  EXPECT_EQ(z, (std::vector<float>{2, 4, 6, 8})) << "the caller's values take the factor";
  // Each axis is scaled on its own: x reaches 2500 and is divided by 1000, while y reaches only 1
  // and keeps its plain title.
  EXPECT_TRUE(r.tieneTexto("Eje X/1.0E+3"));
  EXPECT_FALSE(r.tieneTexto("Eje Y/1.0E+3"));
  IniGraficos();
}

TEST_F(Graficos, ASurfaceWithoutPointsShowsItsFrameAndAWarning) {
  IniGraficos();
  // The filter accepts z from 100 to 200 and the data are 1 and 2, so no point is left to grid.
  ConfGraficos.FilZ = 1;
  ConfGraficos.FilZMin = 100;
  ConfGraficos.FilZMax = 200;
  std::vector<float> x{1, 2}, y{1, 2}, z{1, 2};
  float zmin = 1, zmax = 2;
  ASSERT_EQ(gl::WglSelect(1, ventana, 2), 0);
  const Retro r = Retro::de([&] {
    GraficoSuperficie(2, x.data(), y.data(), z.data(), "Vacia", "X", "Y", "Z", zmin, zmax);
  });
  EXPECT_TRUE(r.tieneTexto("Vacia"));
  EXPECT_TRUE(hayAviso("GraficoSuperficie")) << avisos();
  // An empty z range is the same.
  IniGraficos();
  std::vector<float> z2{5, 5};
  zmin = zmax = 5;
  GraficoSuperficie(2, x.data(), y.data(), z2.data(), "Plana", "X", "Y", "Z", zmin, zmax);
  // A flat surface is no error of the run: EstadoProceso stays 0.
  EXPECT_EQ(EstadoProceso, 0);
}

TEST_F(Graficos, PrintingEndsAPageAfterEachChart) {
  const std::string carpeta = CarpetaResultados;
  CarpetaResultados = dir_.archivo("res") + "/";
  // The list of pages outlives a test, so it is emptied for the count of 2 below to hold.
  PaginasImpresas().clear();
  ImprimiendoGraficos = 1;
  ASSERT_EQ(gl::WglSelect(1, ventana, 2), 0);
  const float v[] = {1, 2, 3};
  graficosEvolucion(v, 3, 3, 1, 1, "VARS", "Uno", "X", "Y");
  GraficoBarras(v, 3, 3, 1, 1, "VARS", "Dos", "X", "Y", 0.0f);
  // The globals are put back before the ASSERT that follows, which leaves the test at once when it
  // fails.
  ImprimiendoGraficos = 0;
  CarpetaResultados = carpeta;
  ASSERT_EQ(PaginasImpresas().size(), 2u);
  for (const std::string& p : PaginasImpresas()) EXPECT_TRUE(kit::existeArchivo(p)) << p;
}

}  // namespace
}  // namespace korvane::prueba

namespace korvane::prueba {
namespace {

TEST_F(Graficos, TheNonlinearEvolutionWindowDrawsTheLoadFactorOfEachAcceptedStep) {
  RegistraGraficas();
  VentanaEvolucionANL("ABRIR");
  // The steps give the load factors 0.25, 0.5 and 0.75. Each "PUNTO" takes its point from
  // DialogoANL as it is at that moment, so the fields are set before the call.
  for (int paso = 1; paso <= 3; ++paso) {
    DialogoANL.aceptados = paso;
    DialogoANL.lambda = 0.25 * paso;
    DialogoANL.dlambda = 0.25;
    VentanaEvolucionANL("PUNTO");
  }
  // The evolution window is a window of its own, so its context is selected in place of the
  // fixture's.
  const int v = DatosEvolucionANL().ventana;
  ASSERT_EQ(gl::WglSelect(1, v, 2), 0);
  const Retro r = Retro::de([v] { gl::dibujaVentana(v, false); });
  EXPECT_TRUE(r.tieneTexto("Análisis no lineal"));
  EXPECT_TRUE(r.tieneTexto("Factor de carga"));
  int curvas = 0;
  for (const auto& p : r.primitivas)
    if ((p.tipo == gl::FB_LINE || p.tipo == gl::FB_LINE_RESET) && p.v[0].r + p.v[0].g + p.v[0].b > 0.01f) ++curvas;
  // Three accepted steps plus the starting point make four points, hence three segments per curve.
  EXPECT_EQ(curvas, 2 * 3) << "two curves of four points";
  VentanaEvolucionANL("CERRAR");
  // The dialog state and the step of this name are shared with other tests, so both are reset once
  // the window is closed.
  DialogoANL = EstadoDialogoANL{};
  FijaPaso("graficosEvolucion", {});
}

}  // namespace
}  // namespace korvane::prueba

namespace korvane::prueba {
namespace {

// The demonstration chart's four sets stacked over ten positions: the totals 10, 11, 11, 13,
// 12, 14, 12, 12, 12, 11 put the top of the value axis at 1.1 x 14 = 15.4 and its bottom at 0.9
// times the smallest value 1; in the 1000 x 800 window the plot area spans x 125 .. 975 for the
// positions 0.5 .. 10.5 and y 160 .. 680 for 0.9 .. 15.4.
TEST_F(Graficos, TheDemonstrationChartStacksItsFourSetsOverTenLabelledPositions) {
  const DatosGraficoDemo& d = DatosGraficoBarrasDemo();
  ASSERT_EQ(d.series.size(), 4u);
  EXPECT_EQ(d.titulo, "3D Stacked Bar-chart");
  ASSERT_EQ(gl::WglSelect(1, ventana, 2), 0);
  const Retro r = Retro::de([] { GraficoBarrasDemo(); });
  EXPECT_TRUE(r.tieneTexto("3D Stacked Bar-chart"));
  for (int i = 1; i <= 10; ++i) EXPECT_TRUE(r.tieneTexto("Set " + std::to_string(i))) << i;
  // Each position is 85 pixels wide: position 1 is centred at 125 + 0.05 x 850 = 167.5.
  auto px = [](double x) { return 125.0 + (x - 0.5) / 10.0 * 850.0; };
  // The 14.5 is the height of the range, 15.4 - 0.9. The value 0 falls at about 127.7, below the
  // plot area's 160, and the first set's segments are expected to start there.
  auto py = [](double y) { return 160.0 + (y - 0.9) / 14.5 * 520.0; };
  const std::array<int, 4> colores = {16, 48, 80, 112};
  int vistas = 0;
  for (int k = 0; k < 4; ++k) {
    const graficos::Rgb c = graficos::paleta(colores[static_cast<size_t>(k)]);
    for (int i = 1; i <= 10; ++i) {
      double base = 0;
      // A segment stands on the sum of the sets below it at the same position; for the first set
      // that is 0.
      for (int s = 0; s < k; ++s) base += d.series[static_cast<size_t>(s)][static_cast<size_t>(i - 1)];
      const double v = d.series[static_cast<size_t>(k)][static_cast<size_t>(i - 1)];
      // The front of the segment: the polygons of its colour 0.8 of a position wide about i.
      float y0 = 1e9f, y1 = -1e9f;
      for (const auto& p : r.primitivas) {
        if (p.tipo != gl::FB_POLYGON) continue;
        if (std::fabs(p.v[0].r - c[0]) + std::fabs(p.v[0].g - c[1]) + std::fabs(p.v[0].b - c[2]) > 0.01f) continue;
        float x0 = 1e9f, x1 = -1e9f;
        for (const auto& q : p.v) x0 = std::min(x0, q.x), x1 = std::max(x1, q.x);
        // Only polygons spanning i - 0.4 .. i + 0.4 count, 133.5 .. 201.5 for position 1, which
        // excludes other positions. If none matches, y0 and y1 keep their huge starting values and
        // the checks below fail.
        if (std::fabs(x0 - px(i - 0.4)) > 1.0 || std::fabs(x1 - px(i + 0.4)) > 1.0) continue;
        for (const auto& q : p.v) y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
      }
      SCOPED_TRACE(::testing::Message() << "set " << k + 1 << ", position " << i);
      EXPECT_NEAR(y0, py(base), 1.0);
      EXPECT_NEAR(y1, py(base + v), 1.0);
      ++vistas;
    }
  }
  EXPECT_EQ(vistas, 40);
  // Depth: the right side of the first segment of position 1, a quarter of the bar wide, in a
  // darker shade of its colour.
  const graficos::Rgb c = graficos::paleta(16);
  bool lado = false;
  for (const auto& p : r.primitivas) {
    // The side is recognised by its shade, 0.6 times the front's colour.
    if (p.tipo != gl::FB_POLYGON || std::fabs(p.v[0].r - 0.6f * c[0]) + std::fabs(p.v[0].g - 0.6f * c[1]) > 0.01f) continue;
    float x0 = 1e9f, x1 = -1e9f;
    for (const auto& q : p.v) x0 = std::min(x0, q.x), x1 = std::max(x1, q.x);
    // The side begins at the front's right edge, 201.5, and is a quarter of the 68-pixel bar wide:
    // 17 pixels, up to 218.5.
    lado = lado || (std::fabs(x0 - px(1.4)) < 1.0 && std::fabs(x1 - (px(1.4) + 0.25 * 68.0)) < 1.0);
  }
  EXPECT_TRUE(lado);
}

}  // namespace
}  // namespace korvane::prueba
