// The primitives, checked by the geometry OpenGL feeds back and by pixels of an off-screen
// picture.
#include <set>

#include "info/info.h"
#include "vista_prueba.h"
#include "view/retroalimentacion.h"

namespace korvane::prueba {
namespace {

// The primitives of a drawing, in window coordinates.
std::vector<Primitiva> primitivas(const std::function<void()>& dibujo) { return Retro::de(dibujo).primitivas; }

int cuenta(const std::vector<Primitiva>& ps, int tipo) {
  int n = 0;
  for (const auto& p : ps) n += p.tipo == tipo;
  return n;
}

using Primitivas_ = Dibujo;

TEST_F(Primitivas_, ArrowHeadTakesItsFractionOfTheLengthAtTheEnd) {
  // 10 pixels per model unit: the arrow from (2, 5) to (6, 5) is 4 long.
  kvM_Ventana2D(0, 20, 0, 10);
  for (bool lineas : {false, true}) {
    EstadoInterfaz.modeloSolido = lineas ? 0 : 1;
    EstadoInterfaz.modeloLineas = lineas ? 1 : 0;
    const float p1[3] = {2, 5, 0}, p2[3] = {6, 5, 0};
    float ancho = 0.6f;
    const auto ps = primitivas([&] { RepFlecha("3D", p1, p2, ancho, 0.25f, 1.0f, ROJO_M); });
    ASSERT_FALSE(ps.empty());
    // Shaft radius w/2; head radius k w/2 with k = 1.5 solid, 4 in the line model.
    const float r = (lineas ? 0.2f : 0.6f) / 2 * 10;
    const float k = lineas ? 4.0f : 1.5f;
    float xmax = 0, radioCabeza = 0, xCabeza = 0, radioAsta = 0, xminAsta = 1e9f;
    for (const auto& p : ps)
      for (const auto& v : p.v) {
        const float rad = std::fabs(v.y - 50.0f);
        xmax = std::max(xmax, v.x);
        if (v.x < 45.0f) {
          radioAsta = std::max(radioAsta, rad);
          xminAsta = std::min(xminAsta, v.x);
        } else if (rad > r * 1.2f) {
          radioCabeza = std::max(radioCabeza, rad);
          xCabeza = v.x;
        }
      }
    EXPECT_NEAR(xmax, 60.0f, 0.01f) << "the tip at p2";
    EXPECT_NEAR(xCabeza, 50.0f, 0.01f) << "the head starts 3 from p1";
    EXPECT_NEAR(radioCabeza, k * r, 0.02f);
    EXPECT_NEAR(radioAsta, r, 0.02f);
    EXPECT_NEAR(xminAsta, 20.0f, 0.01f);
    EXPECT_FLOAT_EQ(ancho, lineas ? 0.2f : 0.6f) << "the caller sees the width drawn";
  }
}

TEST_F(Primitivas_, RepeatedClosingVertexIsDropped) {
  EstadoInterfaz.modeloSolido = 1;
  EstadoInterfaz.modeloLineas = 0;
  const int colores[5] = {ROJO_M, ROJO_M, ROJO_M, ROJO_M, ROJO_M};
  // Four corners and the first again, as three rows of leading dimension 5.
  const float c[15] = {10, 60, 60, 10, 10, 10, 10, 60, 60, 10, 0, 0, 0, 0, 0};
  for (int n : {4, 5}) {
    const auto ps = primitivas([&] { kvM_Poligono(colores, c, 5, n, 0, "peri"); });
    std::set<std::pair<float, float>> distintos;
    int vertices = 0;
    for (const auto& p : ps)
      if (p.tipo == gl::FB_POLYGON) {
        vertices += static_cast<int>(p.v.size());
        for (const auto& v : p.v) distintos.insert({v.x, v.y});
      }
    EXPECT_EQ(distintos.size(), 4u) << n;
    // Four corners fill as two triangles; the repeated corner would add a third.
    EXPECT_EQ(vertices, 6) << n;
  }
  // Colour 0 at every vertex fills nothing; the outline "long" draws the two long sides.
  const int ceros[4] = {0, 0, 0, 0};
  const auto ps = primitivas([&] { kvM_Poligono(ceros, c, 5, 4, 1, "long"); });
  EXPECT_EQ(cuenta(ps, gl::FB_POLYGON), 0);
  EXPECT_EQ(cuenta(ps, gl::FB_LINE) + cuenta(ps, gl::FB_LINE_RESET), 2);
}

// A face is blended from its corners' colours only where they are neighbours in the palette;
// corners some levels apart are cut into the palette's bands (a blend runs straight across, off
// the palette's path), in an ascending and in a descending range, and every corner keeps the
// colour the range gives its value.
TEST_F(Primitivas_, AFaceIsBlendedOnlyBetweenNeighbouringLevelsAndOtherwiseDrawnInBands) {
  EstadoInterfaz.modeloSolido = 1;
  EstadoInterfaz.modeloLineas = 0;
  RangoUniforme(72.0, 0.0, 0.0, "TENS");  // thresholds 0, 1, ... 72: level = integer part + 1
  const float c[12] = {10, 60, 60, 10, 10, 10, 60, 60, 0, 0, 0, 0};
  struct Caso {
    float alto;
    int orden;
    bool bandas;
  };
  for (const Caso caso : {Caso{1.5f, 1, false}, Caso{2.5f, 1, true}, Caso{25.5f, 1, true}, Caso{1.5f, 2, false},
                          Caso{25.5f, 2, true}}) {
    SCOPED_TRACE(std::to_string(caso.alto) + " order " + std::to_string(caso.orden));
    OpcionesDibujo.OrdenRango = caso.orden;
    const float v[4] = {0.5f, caso.alto, caso.alto, 0.5f};
    const auto ps = primitivas([&] { kvM_PoligonoValores(v, c, 4, 4, 0, "peri"); });
    const int poligonos = cuenta(ps, gl::FB_POLYGON);
    if (caso.bandas)
      EXPECT_GT(poligonos, 2) << "one band per level";
    else
      EXPECT_EQ(poligonos, 2) << "one blended quadrilateral";
    // The corners at x = 10 and x = 60 in the colours of their values' levels.
    int cb = 0, ca = 0, nivel = 0;
    ColorValor(0.5f, cb, nivel, RangoColores.UmbralesDibujo.data(), RangoColores.ColoresRango.data(),
               NivelesEnUso(), caso.orden);
    ColorValor(caso.alto, ca, nivel, RangoColores.UmbralesDibujo.data(), RangoColores.ColoresRango.data(),
               NivelesEnUso(), caso.orden);
    bool bajo = false, alto = false;
    for (const auto& p : ps)
      for (const auto& q : p.v) {
        if (q.x < 10.5f) bajo = bajo || Retro::esColor(q, cb);
        if (q.x > 59.5f) alto = alto || Retro::esColor(q, ca);
      }
    EXPECT_TRUE(bajo) << "the corners of the low value";
    EXPECT_TRUE(alto) << "the corners of the high value";
  }
  OpcionesDibujo.OrdenRango = 1;
}

TEST_F(Primitivas_, LocalAxesOfHorizontalAndVerticalBars) {
  struct Caso {
    float p2[3];
    float y[3], z[3];
  };
  const float p1[3] = {0, 0, 0}, sinK[3] = {0, 0, 0};
  for (const Caso& c : {Caso{{5, 0, 0}, {0, 1, 0}, {0, 0, 1}}, Caso{{0, 5, 0}, {-1, 0, 0}, {0, 0, 1}},
                        Caso{{0, 0, 3}, {0, 1, 0}, {-1, 0, 0}}, Caso{{0, 0, -3}, {0, 1, 0}, {1, 0, 0}}}) {
    float T[9];
    RepElementos3D(p1, c.p2, sinK, T, 1);
    for (int d = 0; d < 3; ++d) {
      EXPECT_NEAR(T[1 + 3 * d], c.y[d], 1e-6) << c.p2[0] << c.p2[1] << c.p2[2];
      EXPECT_NEAR(T[2 + 3 * d], c.z[d], 1e-6) << c.p2[0] << c.p2[1] << c.p2[2];
    }
  }
  // An auxiliary point fixes y towards it: K above a bar along x gives y = z global.
  const float p2[3] = {4, 0, 0}, K[3] = {2, 0, 1};
  float T[9];
  RepElementos3D(p1, p2, K, T, 1);
  EXPECT_NEAR(T[7], 1.0f, 1e-6);
  EXPECT_NEAR(T[5], -1.0f, 1e-6);
}

TEST_F(Primitivas_, AuxiliaryPointOnTheAxisIsShownThirtyOneTimesThenOnlyFiled) {
  ContadorAvisosEjes() = 0;
  const float p1[3] = {0, 0, 0}, p2[3] = {4, 0, 0}, K[3] = {8, 0, 0};
  float T[9];
  for (int i = 0; i < 34; ++i) RepElementos3D(p1, p2, K, T, 7);
  EXPECT_EQ(T[0], 1.0f);
  EXPECT_EQ(T[1], 0.0f);
  int enVentana = 0;
  for (const auto& l : LineasVentanaAvisos())
    enVentana += l.find("Punto auxiliar K alineado con eje x del elemento") != std::string::npos;
  EXPECT_EQ(enVentana, 31);
  const std::string avs = contenido(".avs");
  size_t n = 0;
  for (size_t p = avs.find("Punto auxiliar K alineado"); p != std::string::npos;
       p = avs.find("Punto auxiliar K alineado", p + 1))
    ++n;
  EXPECT_EQ(n, 34u);
  EXPECT_EQ(avs.find("*** Número excesivo de errores. Ver archivo de avisos"),
            avs.rfind("*** Número excesivo de errores. Ver archivo de avisos"));
  EXPECT_NE(avs.find("*** Número excesivo de errores"), std::string::npos);
}

TEST_F(Primitivas_, NormalsAndRolls) {
  float n[3] = {0.3f, 0.4f, 0.5f};
  const float a[3] = {0, 0, 0}, b[3] = {1, 0, 0}, c[3] = {0, 1, 0};
  ProdVec(a, b, c, n, 1);
  EXPECT_NEAR(n[2], 1.0f, 1e-6);
  // Collinear points on a slope keep the normal they had; on the level they face up.
  const float s1[3] = {1, 1, 1}, s2[3] = {2, 2, 2};
  n[0] = 1;
  n[1] = n[2] = 0;
  ProdVec(a, s1, s2, n, 2);
  EXPECT_EQ(n[0], 1.0f);
  const float h1[3] = {1, 0, 0}, h2[3] = {3, 0, 0};
  ProdVec(a, h1, h2, n, 3);
  EXPECT_EQ(n[2], 1.0f);
  float ang = 0;
  const float up[3] = {0, 0, 1}, x[3] = {1, 0, 0};
  AnguloVectores(up, x, ang);
  EXPECT_EQ(ang, 90.0f);
  const float down[3] = {0, 0, -1};
  AnguloVectores(down, x, ang);
  EXPECT_EQ(ang, 270.0f);
  // A member standing up: azimuth 0, elevation -90, no NaN roll.
  Contadores.hayBNRE = 1;
  float giro = -1, elev = 0, az = 5;
  const float top[3] = {0, 0, 3}, K0[3] = {0, 0, 0};
  kvM_Orientacion(a, top, K0, 1, giro, elev, az);
  Contadores.hayBNRE = 0;
  EXPECT_EQ(az, 0.0f);
  EXPECT_EQ(elev, -90.0f);
  EXPECT_FALSE(std::isnan(giro));
  EXPECT_NEAR(giro, 0.0f, 1e-4);
}

TEST_F(Primitivas_, PointCodesAndTheirMessage) {
  auto puntos = [&](int codigo) {
    return cuenta(primitivas([&] { kvM_Punto(codigo, NEGRO, 3, 10, 10, 0); }), gl::FB_POINT);
  };
  EXPECT_EQ(puntos(1000), 0);
  EXPECT_EQ(puntos(1500), 1);
  EXPECT_EQ(puntos(2000), 0);
  EXPECT_NE(contenido(".avs").find("Tipo de punto: 2000no definido"), std::string::npos);
}

TEST_F(Primitivas_, DashedSegmentLeavesGapsOfItsPattern) {
  const int negro[2] = {NEGRO, NEGRO};
  const float a[3] = {10.5f, 50.5f, 0}, b[3] = {190.5f, 50.5f, 0};
  kvM_Segmento(2, negro, a, b, 1.0f);
  const gl::Imagen im = gl::leePixeles();
  // 0xF0F0: four pixels on, four off (a smoothed dash covers a fifth pixel at its end).
  std::vector<int> tintas, huecos;
  int corrida = 0;
  bool anterior = true;
  for (int x = 20; x < 180; ++x) {
    const bool negra = cerca(pixel(im, x, 50), rgb(NEGRO), 60);
    if (!negra) {
      EXPECT_TRUE(cerca(pixel(im, x, 50), rgb(FondoM), 8)) << x;
    }
    if (x > 20 && negra != anterior) {
      (anterior ? tintas : huecos).push_back(corrida);
      corrida = 0;
    }
    ++corrida;
    anterior = negra;
  }
  ASSERT_GE(huecos.size(), 19u);
  for (size_t i = 1; i < huecos.size(); ++i) {
    EXPECT_GE(huecos[i], 3) << i;
    EXPECT_LE(huecos[i], 4) << i;
  }
  for (size_t i = 1; i < tintas.size(); ++i) {
    EXPECT_GE(tintas[i], 4) << i;
    EXPECT_LE(tintas[i], 5) << i;
  }
  // Solid style: no gap.
  limpia(FondoM);
  kvM_Segmento(1, negro, a, b, 1.0f);
  const gl::Imagen solida = gl::leePixeles();
  for (int x = 20; x < 180; ++x) ASSERT_TRUE(cerca(pixel(solida, x, 50), rgb(NEGRO), 60)) << x;
  EXPECT_FALSE(gl::IsEnabled(gl::LINE_STIPPLE));
}

TEST_F(Primitivas_, FixedLayerListsAreNeverHandedOut) {
  for (int i = 0; i < 40; ++i) {
    const unsigned b = gl::GenLists(224);
    ASSERT_NE(b, 0u);
    EXPECT_TRUE(b + 223 < 2302 || b > 2312) << b;
  }
}

// A window cleared with a colour of the table: what it held is gone and every probe (the four
// corners and the centre) takes that colour, whichever colour is asked.
TEST_F(Primitivas_, WindowClearedWithATableColour) {
  for (int color : {ROJO_B, AZUL_M}) {
    limpia(VERDE_M);
    LimpiaVentanaGL(ventana, color);
    const gl::Imagen im = gl::leePixeles();
    ASSERT_EQ(im.ancho, ancho);
    ASSERT_EQ(im.alto, alto);
    const std::pair<int, int> sondas[] = {{0, 0}, {ancho - 1, 0}, {0, alto - 1}, {ancho - 1, alto - 1}, {ancho / 2, alto / 2}};
    for (auto [x, y] : sondas)
      EXPECT_TRUE(cerca(pixel(im, x, y), rgb(color))) << color << " at " << x << ", " << y;
  }
}

TEST_F(Primitivas_, ZeroPixelWindowDrawsIntoOnePixel) {
  kit::fijaTamano(ventana, 0, 0);
  ASSERT_EQ(gl::WglSelect(1, ventana, 2), 0);
  limpia(ROJO_B);
  const gl::Imagen im = gl::leePixeles();
  EXPECT_EQ(im.ancho, 1);
  EXPECT_EQ(im.alto, 1);
  EXPECT_TRUE(cerca(pixel(im, 0, 0), rgb(ROJO_B)));
}

}  // namespace
}  // namespace korvane::prueba
