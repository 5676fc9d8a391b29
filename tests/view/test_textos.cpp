// Fonts and texts: the face of a code, the box of a text and where its glyphs land.
#include "platform/fonts/fonts.h"
#include "vista_prueba.h"

namespace korvane::prueba {
namespace {

using Textos = Dibujo;

TEST_F(Textos, FontCodesChooseFaceAndWeight) {
  kvM_creaFuente(20, NEGRO, 1, 1, 0.0f, 0.2f, 0.5f);
  EXPECT_EQ(Primitivas.caraIndice, 2);
  EXPECT_TRUE(Primitivas.negrita);
  EXPECT_EQ(Primitivas.cara, "Courier         ");
  EXPECT_EQ(Primitivas.altoCaracter, 20);  // 100 px x 0.2
  EXPECT_EQ(Primitivas.anchoCaracter, 10);
  kvM_creaFuente(3, NEGRO, 1, 1, 12.34f, 0.2f, 0.5f);
  EXPECT_FALSE(Primitivas.negrita);
  EXPECT_EQ(Primitivas.angulo, 123);
  EXPECT_NE(Primitivas.baseFuente, 0u);
}

TEST_F(Textos, UndefinedFontCodeFallsBackToTheUsualFaceAfterItsMessage) {
  for (int codigo : {5, 0}) {
    EstadoProceso = 0;
    kvM_creaFuente(codigo, NEGRO, 1, 1, 0.0f, 0.2f, 0.5f);
    EXPECT_EQ(EstadoProceso, 0) << "the redraw goes on";
    EXPECT_EQ(Primitivas.caraIndice, 3);
  }
  const std::string avs = contenido(".avs");
  EXPECT_NE(avs.find("Fuente de texto no definida (   0)"), std::string::npos);
  EXPECT_NE(avs.find("kvM_creaFuente"), std::string::npos);
}

TEST_F(Textos, BoxFollowsTheJustificationCodes) {
  kvM_creaFuente(3, NEGRO, 1, 1, 0.0f, 0.2f, 0.5f);  // 20 x 10 px, one unit a pixel
  struct Caso {
    int h, v;
    float x0, y0;
  };
  for (const Caso c : {Caso{1, 1, 50, 30}, Caso{2, 2, 25, 34}, Caso{3, 3, 0, 40}, Caso{1, 4, 50, 46},
                       Caso{1, 5, 50, 50}}) {
    Primitivas.codigoH = c.h;
    Primitivas.codigoV = c.v;
    float xs[4], ys[4];
    kvM_CajaTexto(50, 50, 5, xs, ys);
    EXPECT_FLOAT_EQ(xs[0], c.x0) << c.h << c.v;
    EXPECT_FLOAT_EQ(ys[0], c.y0) << c.h << c.v;
    EXPECT_FLOAT_EQ(xs[2] - xs[0], 50.0f);
    EXPECT_FLOAT_EQ(ys[2] - ys[0], 20.0f);
  }
}

TEST_F(Textos, SpanishTextLandsInsideItsBoxInBothGlyphKinds) {
  const std::string texto = "Página º ñ";
  for (int contorno : {0, 1}) {
    OpcionesDibujo.FuenteContorno = contorno;
    limpia(FondoM);
    kvM_creaFuente(3, NEGRO, 1, 5, 0.0f, 0.3f, 0.5f);
    EXPECT_EQ(Primitivas.contorno, contorno == 1);
    kvM_Texto2D(20, 30, texto, static_cast<int>(texto.size()));
    float xs[4], ys[4];
    kvM_CajaTexto(20, 30, static_cast<int>(texto.size()), xs, ys);
    const gl::Imagen im = gl::leePixeles();
    int dentro = 0, fuera = 0;
    for (int y = 0; y < im.alto; ++y)
      for (int x = 0; x < im.ancho; ++x) {
        if (cerca(pixel(im, x, y), rgb(FondoM), 8)) continue;
        const bool en = x + 0.5f >= xs[0] - 1 && x + 0.5f <= xs[2] + 1 && y + 0.5f >= ys[0] - 1 &&
                        y + 0.5f <= ys[2] + 1;
        (en ? dentro : fuera)++;
      }
    EXPECT_GT(dentro, 60) << "contorno " << contorno;
    EXPECT_EQ(fuera, 0) << "contorno " << contorno;
    // The accents: something is drawn above the lower-case letters' height.
    int arriba = 0;
    for (int x = static_cast<int>(xs[0]); x < static_cast<int>(xs[2]); ++x)
      for (int y = static_cast<int>(ys[0] + 0.85f * (ys[2] - ys[0])); y < static_cast<int>(ys[2]); ++y)
        arriba += !cerca(pixel(im, x, y), rgb(FondoM), 8);
    EXPECT_GT(arriba, 0) << "contorno " << contorno;
  }
}

// A number beside its point in either kind of glyph: digits at least the legible height, and
// off the point by the pixels asked, up and to the right (here half a model unit a pixel).
TEST_F(Textos, ANumberBesideItsPointIsLegibleAndOffItInBothGlyphKinds) {
  kvM_Ventana2D(0, 0.5f * ancho, 0, 0.5f * alto);
  ExtensionModelo.TamPixel = 0.5;
  const float X = 30, Y = 10;  // pixel (60, 20)
  for (int contorno : {0, 1}) {
    SCOPED_TRACE(contorno ? "outline" : "bitmap");
    OpcionesDibujo.FuenteContorno = contorno;
    limpia(FondoM);
    kvM_creaFuente(3, NEGRO, 1, 5, 0.0f, 0.05f, 0.5f);  // 5 px asked
    kvM_Texto3DAlLado(X, Y, 0, 9, 9, "12", 2);
    const gl::Imagen im = gl::leePixeles();
    int x0 = ancho, x1 = -1, y0 = alto, y1 = -1;
    for (int y = 0; y < alto; ++y)
      for (int x = 0; x < ancho; ++x)
        if (!cerca(pixel(im, x, y), rgb(FondoM), 60))
          x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    ASSERT_GE(x1, 0);
    EXPECT_GE(y1 - y0 + 1, fuentes::AltoLegible);
    EXPECT_GE(x0, 60 + 9 - 1);
    EXPECT_GE(y0, 20 + 9 - 1);
    EXPECT_LE(y0, 20 + 9 + 2) << "on the line of the point's offset";
  }
}

// Texts compiled into a list keep their own fonts, whatever font is chosen before the list is
// drawn: each one lands in its own box at its own height.
TEST_F(Textos, CompiledTextsKeepTheirFontsAndPlaces) {
  for (gl::Enum modo : {gl::COMPILE, gl::COMPILE_AND_EXECUTE}) {
    limpia(FondoM);
    const unsigned lista = gl::GenLists(1);
    ASSERT_NE(lista, 0u);
    gl::NewList(lista, modo);
    kvM_creaFuente(3, ROJO_M, 1, 5, 0.0f, 0.12f, 0.5f);  // 12 px asked, raised to be legible
    kvM_Texto2D(10, 40, "12", 2);
    kvM_creaFuente(3, VERDE_M, 1, 5, 0.0f, 0.5f, 0.5f);  // 50 px high
    kvM_Texto2D(100, 20, "88", 2);
    gl::EndList();
    kvM_creaFuente(2, NEGRO, 1, 5, 0.0f, 0.3f, 0.5f);  // another font in the shared lists
    if (modo == gl::COMPILE) {
      // Nothing was drawn while compiling.
      const gl::Imagen antes = gl::leePixeles();
      for (int y = 0; y < alto; ++y)
        for (int x = 0; x < ancho; ++x) ASSERT_TRUE(cerca(pixel(antes, x, y), rgb(FondoM), 8));
    }
    limpia(FondoM);
    gl::CallList(lista);
    const gl::Imagen im = gl::leePixeles();
    // Rows and columns reached by each colour.
    int rojoY0 = alto, rojoY1 = -1, rojoX0 = ancho, rojoX1 = -1, verdeY0 = alto, verdeY1 = -1, verdeX0 = ancho,
        otros = 0;
    for (int y = 0; y < alto; ++y)
      for (int x = 0; x < ancho; ++x) {
        const auto p = pixel(im, x, y);
        if (cerca(p, rgb(FondoM), 8)) continue;
        if (cerca(p, rgb(ROJO_M), 8)) {
          rojoY0 = std::min(rojoY0, y), rojoY1 = std::max(rojoY1, y);
          rojoX0 = std::min(rojoX0, x), rojoX1 = std::max(rojoX1, x);
        } else if (cerca(p, rgb(VERDE_M), 8)) {
          verdeY0 = std::min(verdeY0, y), verdeY1 = std::max(verdeY1, y), verdeX0 = std::min(verdeX0, x);
        } else {
          ++otros;
        }
      }
    const char* m = modo == gl::COMPILE ? "compiled" : "compiled and executed";
    EXPECT_EQ(otros, 0) << m;
    // "12" from its box's lower left corner (10, 40), in the legible cell (18 px of DejaVu Sans
    // rather than the 12 asked): digits at least 11 px.
    const int c = fuentes::celdaLegible(3, false);
    EXPECT_GE(c, 12);
    EXPECT_GE(rojoX0, 10) << m;
    EXPECT_LE(rojoX1, 10 + 2 * c) << m;
    EXPECT_GE(rojoY0, 40) << m;
    EXPECT_LE(rojoY1, 40 + c) << m;
    EXPECT_GE(rojoY1 - rojoY0 + 1, fuentes::AltoLegible) << m;
    // "88" from (100, 20) in a 50 px cell: digits about 31 px tall.
    EXPECT_GE(verdeX0, 100) << m;
    EXPECT_GE(verdeY0, 20) << m;
    EXPECT_LE(verdeY1, 20 + 50) << m;
    EXPECT_GE(verdeY1 - verdeY0, 25) << m;
    gl::DeleteLists(lista, 1);
  }
}

// The kit's three-dimensional text sets the model-view matrix aside (a translation made before
// it does not move the text) and gives it back; it is drawn in its colour in a cell of height x
// scale model units (a pixel each here) on the baseline y: "Izquierda" starts at x (the capital's
// side bearing, under a fifth of the cell, aside), "Derecha" ends there, "Centro" and any other
// word are centred on it. "HH" is about 1.5 cells wide and its capitals about 0.73 of a cell high.
TEST_F(Textos, ThreeDimensionalTextAlignsOnItsPointAndKeepsTheMatrix) {
  const struct {
    const char* alineacion;
    float escala, altura;
  } casos[] = {{"Izquierda", 1, 30}, {"Derecha", 2, 15}, {"Centro", 1, 30}, {"Otra", 0.5f, 60}};
  constexpr float X = 100, Y = 40, Celda = 30;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.alineacion);
    limpia(FondoM);
    gl::MatrixMode(gl::MODELVIEW);
    gl::LoadIdentity();
    gl::Translatef(37, 11, 0);
    double antes[16], despues[16];
    gl::GetDoublev(gl::MODELVIEW_MATRIX, antes);
    kvM_TextoGL(X, Y, 0, c.escala, ROJO_M, c.altura, "HH", c.alineacion);
    gl::GetDoublev(gl::MODELVIEW_MATRIX, despues);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(antes[i], despues[i]) << i;
    const gl::Imagen im = gl::leePixeles();
    int x0 = ancho, x1 = -1, y0 = alto, y1 = -1, rojos = 0, tinta = 0;
    for (int y = 0; y < alto; ++y)
      for (int x = 0; x < ancho; ++x) {
        const auto p = pixel(im, x, y);
        if (cerca(p, rgb(FondoM), 8)) continue;
        ++tinta;
        rojos += cerca(p, rgb(ROJO_M), 8);
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
    ASSERT_GT(tinta, 0);
    EXPECT_GE(rojos, 0.9 * tinta);
    const std::string a = c.alineacion;
    if (a == "Izquierda") {
      EXPECT_GE(x0, X - 1);
      EXPECT_LE(x0, X + Celda / 5);
    } else if (a == "Derecha") {
      EXPECT_LE(x1, X + 1);
      EXPECT_GE(x1, X - Celda / 5);
    } else {
      EXPECT_NEAR((x0 + x1 + 1) / 2.0, X, 2.0);
    }
    EXPECT_NEAR(x1 - x0 + 1, 1.3 * Celda, 0.3 * Celda);
    EXPECT_NEAR(y0, Y, 1.5);
    EXPECT_NEAR(y1 - y0 + 1, 0.73 * Celda, 0.1 * Celda);
  }
}

}  // namespace
}  // namespace korvane::prueba
