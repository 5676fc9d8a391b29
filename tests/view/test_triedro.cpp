// The axes glyphs of the model and of an element.
#include "platform/fonts/fonts.h"
#include "vista_prueba.h"

namespace korvane::prueba {
namespace {

using Triedro = Dibujo;

struct Medida {
  float punta = 0, radioCabeza = 0;
  int textos = 0;
};

// The reach of the red (x) axis from the origin at (100, 50) and the marked texts.
Medida mide(unsigned lista) {
  const std::vector<float> fb = gl::Retroalimentacion([&] { gl::CallList(lista); });
  Medida m;
  for (size_t i = 0; i < fb.size();) {
    const int t = static_cast<int>(fb[i]);
    if (t == gl::FB_PASS_THROUGH) {
      m.textos += gl::textoDeMarca(fb[i + 1]) != nullptr;
      i += 2;
      continue;
    }
    size_t n = 0;
    if (t == gl::FB_POLYGON) {
      n = static_cast<size_t>(fb[i + 1]);
      ++i;
    } else if (t == gl::FB_LINE || t == gl::FB_LINE_RESET) {
      n = 2;
    } else if (t == gl::FB_POINT || t == gl::FB_BITMAP) {
      n = 1;
    } else {
      break;
    }
    ++i;
    for (size_t k = 0; k < n; ++k, i += 7) {
      const float r = fb[i + 3], g = fb[i + 4];
      if (r > 0.7f && g < 0.1f) {
        m.punta = std::max(m.punta, fb[i] - 100.0f);
        if (fb[i] - 100.0f > 1.0f) m.radioCabeza = std::max(m.radioCabeza, std::fabs(fb[i + 1] - 50.0f));
      }
    }
  }
  return m;
}

TEST_F(Triedro, ModelAxesTakeSixtyFivePixelsAndTheElementGlyphHalf) {
  EstadoInterfaz.modeloSolido = 1;
  ExtensionModelo.TamPixel = 0.5;  // half a unit a pixel: the axis is 32.5 long
  gl::MatrixMode(gl::MODELVIEW);
  gl::LoadIdentity();
  gl::Translatef(100, 50, 0);
  DibujaTriedro("Modelo");
  const Medida m = mide(ListaEjesModelo);
  const float A = 65 * 0.5f;
  EXPECT_NEAR(m.punta, A + 0.3f * A, 0.01f);
  EXPECT_NEAR(m.radioCabeza, 0.4f * 0.3f * A, 0.05f);
  EXPECT_EQ(m.textos, 3) << "X, Y and Z";
  gl::NewList(ListaCargas, gl::COMPILE);
  DibujaTriedro("Elementos");
  gl::EndList();
  const Medida e = mide(ListaCargas);
  EXPECT_NEAR(e.punta, A / 2 + 0.4f * A / 2, 0.01f);
  EXPECT_NEAR(e.radioCabeza, 0.5f * 0.4f * A / 2, 0.05f);
  EXPECT_EQ(e.textos, 0);
}

// The corner triad's letters are 12 pixels high whatever the pane's size, raised to the legible
// cell of their face: the corner viewport takes 18 % of the shorter side (at least 20 px), and
// the letters are sized in it.
TEST_F(Triedro, CornerTriadLettersKeepOneLegibleSizeWhateverThePane) {
  OpcionesDibujo.TriedroEsquina = 1;
  for (const auto& [w, h] : {std::pair{200.0f, 100.0f}, std::pair{1000.0f, 800.0f}}) {
    auto& v = VentanaModelo;
    v.ancho = w, v.alto = h, v.x0 = 0, v.x1 = w, v.y0 = 0, v.y1 = h;
    Primitivas.altoCaracter = 0;
    EjesGlobales();
    EXPECT_EQ(Primitivas.altoCaracter, std::max(12, fuentes::celdaLegible(4, false))) << w << " x " << h;
    EXPECT_FLOAT_EQ(Primitivas.vy1 - Primitivas.vy0, h) << "the pane's viewport given back";
  }
}

TEST_F(Triedro, ElementAxesAreNotDrawnWhenTheOptionIsOff) {
  OpcionesDibujo.VerEjesElementos = 0;
  EstadoProceso = 0;
  const auto fb = gl::Retroalimentacion([] { EjesElementos(1); });
  EXPECT_TRUE(fb.empty());
  EXPECT_EQ(EstadoProceso, 0) << "no service asked";
}

}  // namespace
}  // namespace korvane::prueba
