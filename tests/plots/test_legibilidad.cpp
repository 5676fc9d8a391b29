// The texts of the charts a person can read in small windows: the heights in pixels of the tick
// numbers, captions and titles of the nonlinear chart and of a function window's graph, and
// numbers that keep clear of each other.
#include "graficas_prueba.h"
#include "platform/fonts/fonts.h"

namespace korvane::prueba {
namespace {

using LegibilidadGraficas = ConFunciones;

// A picture read by rows from the top; ink is any dark pixel (texts and frames are black).
struct Lamina {
  const gl::Imagen& im;
  bool tinta(int x, int fila) const {
    const auto* p = im.pixel(x, fila);
    return p[0] + p[1] + p[2] < 200;
  }
  // The lowest row (from the top) within [f0, f1] whose ink runs across a third of [x0, x1]: the
  // frame's bottom line.
  int base(int x0, int x1, int f0, int f1) const {
    int mejor = -1;
    for (int f = f0; f <= f1; ++f) {
      int n = 0;
      for (int x = x0; x <= x1; ++x) n += tinta(x, f);
      if (n > (x1 - x0) / 3) mejor = f;
    }
    return mejor;
  }
  // The runs of rows with ink within [x0, x1] from row f0 down to f1: the lines of text (runs of
  // three rows or fewer are the ticks under the frame).
  std::vector<std::pair<int, int>> lineas(int x0, int x1, int f0, int f1) const {
    std::vector<std::pair<int, int>> r;
    int desde = -1;
    for (int f = f0; f <= f1 + 1; ++f) {
      bool hay = false;
      for (int x = x0; x <= x1 && f <= f1 && !hay; ++x) hay = tinta(x, f);
      if (hay && desde < 0) desde = f;
      if (!hay && desde >= 0) {
        if (f - desde > 3) r.push_back({desde, f - 1});
        desde = -1;
      }
    }
    return r;
  }
  // The runs of columns with ink in rows [f0, f1]: the numbers of a line, apart.
  std::vector<std::pair<int, int>> palabras(int x0, int x1, int f0, int f1, int hueco) const {
    std::vector<std::pair<int, int>> r;
    int desde = -1, ultima = -1;
    for (int x = x0; x <= x1; ++x) {
      bool hay = false;
      for (int f = f0; f <= f1 && !hay; ++f) hay = tinta(x, f);
      if (!hay) continue;
      if (desde >= 0 && x - ultima > hueco) r.push_back({desde, ultima}), desde = -1;
      if (desde < 0) desde = x;
      ultima = x;
    }
    if (desde >= 0) r.push_back({desde, ultima});
    return r;
  }
};

TEST_F(LegibilidadGraficas, TheNonlinearChartOfASmallWindowHasLegibleTicksCaptionAndTitle) {
  RegistraGraficas();
  VentanaEvolucionANL("ABRIR");
  const int v = DatosEvolucionANL().ventana;
  kit::fijaTamano(v, 240, 200);
  for (int paso = 1; paso <= 3; ++paso) {
    DialogoANL.aceptados = paso;
    DialogoANL.lambda = 0.25 * paso;
    DialogoANL.dlambda = 0.25;
    VentanaEvolucionANL("PUNTO");
  }
  gl::Imagen im;
  ASSERT_TRUE(gl::imagenVentana(v, im));
  const Lamina l{im};
  const int legible = fuentes::AltoLegible;
  // Under the frame's bottom line: the numbers of the steps, then the caption "Iteración".
  const int fondo = l.base(60, 230, 100, 199);
  ASSERT_GT(fondo, 100);
  const auto abajo = l.lineas(50, 239, fondo + 2, 199);
  ASSERT_GE(abajo.size(), 2u);
  EXPECT_GE(abajo[0].second - abajo[0].first + 1, legible) << "tick numbers";
  EXPECT_GE(abajo[1].second - abajo[1].first + 1, legible) << "caption";
  // The numbers along the axis stand apart (1.0 ... 4.0, at least three of them seen whole).
  const auto numeros = l.palabras(40, 239, abajo[0].first, abajo[0].second, 3);
  EXPECT_GE(numeros.size(), 3u);
  // The title over the plot.
  const auto arriba = l.lineas(60, 230, 0, 30);
  ASSERT_GE(arriba.size(), 1u);
  EXPECT_GE(arriba[0].second - arriba[0].first + 1, legible) << "title";
  VentanaEvolucionANL("CERRAR");
  DialogoANL = EstadoDialogoANL{};
  FijaPaso("graficosEvolucion", {});
}

// The nonlinear run's window opens over the first model pane of a frame of 1280 x 700 pixels:
// right of it stays the strip of the pane's legend (at least 120 pixels), above it the band of
// the pane's title lines, and its drawing area is large enough for the chart to be read
// (360 x 320 pixels at least, where the rotated caption "Factor de carga" fits whole; the
// place of 2250 units gave 280 x 130, over the legend).
TEST_F(LegibilidadGraficas, TheNonlinearWindowStaysClearOfTheLegendAtALegibleSize) {
  RegistraGraficas();
  kit::fijaTamano(kit::VentanaPrincipal, 1280, 700);
  const kit::Ventana panel = kit::abreVentana("Modelo", 0, 0, 10000, 10000);
  Mp_Ventanas.hModelo[0] = panel;
  Mp_Ventanas.iMCount = 1;
  VentanaEvolucionANL("ABRIR");
  const int v = DatosEvolucionANL().ventana;
  int x = 0, y = 0, ancho = 0, alto = 0;
  kit::lugarDeVentana(v, x, y, ancho, alto);
  const double px = 1280 / 10000.0, py = 700 / 10000.0;
  EXPECT_GE(ancho * px - 2 * kit::BordeVentana, MinimoEvolucionANL[0] - 1);
  EXPECT_GE(alto * py - 2 * kit::BordeVentana - kit::TituloVentana, MinimoEvolucionANL[1] - 1);
  EXPECT_LE((x + ancho) * px, 1280 - 120) << "clear of the legend";
  EXPECT_GE(y * py, kit::TituloVentana + 60) << "under the pane's title lines";
  EXPECT_GE(x, 0);
  VentanaEvolucionANL("CERRAR");
  Mp_Ventanas.hModelo[0] = -1;
  Mp_Ventanas.iMCount = 0;
}

TEST_F(LegibilidadGraficas, AFunctionWindowsGraphInAPaneOfAHundredPixelsHasLegibleTexts) {
  // A window of 500 x 400: panes of 245 x 100 pixels.
  kit::fijaTamano(ventana, 500, 400);
  problemaUsuario(1, 1);
  for (double f : {100.0, 130.0, 90.0}) refresco("IVF ", f);
  const gl::Imagen im = imagen();
  const Lamina l{im};
  const auto& p = PanelesGraficas;
  const int legible = fuentes::AltoLegible;
  // Pane 5 (the objective's history), rows from the top.
  const int x0 = static_cast<int>(p.x0[4]), x1 = static_cast<int>(p.x1[4]) - 1;
  const int f0 = im.alto - static_cast<int>(p.y1[4]), f1 = im.alto - 1 - static_cast<int>(p.y0[4]);
  const int fondo = l.base(x0, x1, f0, f1);
  ASSERT_GT(fondo, f0);
  const auto abajo = l.lineas(x0, x1, fondo + 2, f1);
  ASSERT_GE(abajo.size(), 2u);
  EXPECT_GE(abajo[0].second - abajo[0].first + 1, legible) << "tick numbers";
  EXPECT_GE(abajo[1].second - abajo[1].first + 1, legible) << "caption";
  EXPECT_GE(l.palabras(x0, x1, abajo[0].first, abajo[0].second, 3).size(), 3u) << "numbers apart";
  const auto arriba = l.lineas(x0, x1, f0, f0 + 25);
  ASSERT_GE(arriba.size(), 1u);
  EXPECT_GE(arriba[0].second - arriba[0].first + 1, legible) << "title";
}


// The design run's window at its default size beside the model (630 x 330 pixels): each graph
// it draws gets a pane of its own, clear of the others, where its frame is tall enough to show
// a curve (50 pixels and more) between the title and the axis' numbers; on the eight-pane grid
// each frame was some 10 pixels high.
TEST_F(LegibilidadGraficas, EveryGraphOfAFunctionWindowOfTheDefaultSizeHasRoomForItsCurves) {
  kit::fijaTamano(ventana, 630, 330);
  problemaUsuario(2, 1);
  ponD("DFOB", {3.0, -2.0});
  for (double f : {100.0, 130.0, 90.0}) refresco("IVFS", f, {0.3}, {1.0, 1.5});
  const gl::Imagen im = imagen();
  const Lamina l{im};
  const auto& p = PanelesGraficas;
  int dibujados = 0;
  for (size_t k = 0; k < 8; ++k) {
    if (!(p.x1[k] > p.x0[k])) continue;
    ++dibujados;
    SCOPED_TRACE("pane " + std::to_string(k + 1));
    for (size_t j = 0; j < k; ++j) {
      if (p.x1[j] > p.x0[j]) {
        EXPECT_TRUE(p.x1[j] <= p.x0[k] || p.x1[k] <= p.x0[j] || p.y1[j] <= p.y0[k] || p.y1[k] <= p.y0[j])
            << "overlaps pane " << j + 1;
      }
    }
    const int x0 = static_cast<int>(p.x0[k]), x1 = static_cast<int>(p.x1[k]) - 1;
    const int f0 = im.alto - static_cast<int>(p.y1[k]), f1 = im.alto - 1 - static_cast<int>(p.y0[k]);
    // The frame's top and bottom lines: the rows whose ink runs across a third of the pane.
    int arriba = -1, abajo = -1;
    for (int f = f0; f <= f1; ++f) {
      int n = 0;
      for (int x = x0; x <= x1; ++x) n += l.tinta(x, f);
      if (n > (x1 - x0) / 3) {
        if (arriba < 0) arriba = f;
        abajo = f;
      }
    }
    ASSERT_GE(arriba, 0) << "no frame";
    EXPECT_GE(abajo - arriba, 50);
  }
  EXPECT_EQ(dibujados, 6) << "the values and ranges of the variables, the objective, the constraints, the "
                             "sensitivities and their bars";
}


// A surface chart (filled contours) in a window of 300 x 240: the tick numbers and the caption
// under the frame, the title over it, each legible and on lines of their own; the y numbers
// clear of the rotated caption at their left.
TEST_F(LegibilidadGraficas, ASurfaceChartOfASmallWindowHasLegibleTicksCaptionsAndTitle) {
  const int W = 300, H = 240;
  kit::fijaTamano(ventana, W, H);
  IniOpcionesDibujo();
  PaletaModelo();
  IniGraficos();
  ConfGraficos.G3D = 0;
  std::vector<float> x, y, z;  // z = x + y on a 10 x 10 grid
  for (int i = 1; i <= 10; ++i)
    for (int j = 1; j <= 10; ++j) {
      x.push_back(static_cast<float>(i));
      y.push_back(static_cast<float>(j));
      z.push_back(static_cast<float>(i + j));
    }
  float zmin = 2, zmax = 20;
  ASSERT_EQ(gl::WglSelect(1, ventana, 2), 0);
  GraficoSuperficie(100, x.data(), y.data(), z.data(), "Plano", "Eje X", "Eje Y", "Z", zmin, zmax);
  gl::Finish();
  const gl::Imagen im = gl::leePixeles();
  ASSERT_EQ(im.ancho, W);
  struct Guarda {
    const gl::Imagen& im;
    ~Guarda() {
      if (::testing::Test::HasFailure()) imagenes::escribeImagen(im, "fallo_superficie.png");
    }
  } guarda{im};
  // The texts and the frame are grey or black, the bands coloured: ink is a dark grey pixel.
  gl::Imagen arriba = im;
  for (int f = 0; f < im.alto; ++f)
    for (int c = 0; c < im.ancho; ++c) {
      const auto* p = im.pixel(c, f);
      const int mayor = std::max({p[0], p[1], p[2]}), menor = std::min({p[0], p[1], p[2]});
      const unsigned char v = mayor - menor < 40 && mayor < 170 ? 0 : 255;
      auto* q = arriba.pixel(c, f);
      q[0] = q[1] = q[2] = v;
    }
  const Lamina l{arriba};
  const int legible = fuentes::AltoLegible;
  // Under the plot (its bands are no ink, its frame's line too thin to be a line of text): the
  // numbers, then the caption.
  const auto lineas = l.lineas(W / 4, 3 * W / 4, H / 2, H - 1);
  ASSERT_GE(lineas.size(), 2u);
  const std::vector<std::pair<int, int>> bajo(lineas.end() - 2, lineas.end());
  EXPECT_GE(bajo[0].second - bajo[0].first + 1, legible) << "tick numbers";
  EXPECT_GE(bajo[1].second - bajo[1].first + 1, legible) << "caption";
  EXPECT_LT(bajo[1].second, H) << "the caption inside the window";
  // The title over the frame.
  const auto sobre = l.lineas(W / 4, 3 * W / 4, 0, H / 4);
  ASSERT_GE(sobre.size(), 1u);
  EXPECT_GE(sobre[0].second - sobre[0].first + 1, legible) << "title";
  // Left of the frame, along its middle: the rotated caption, then the numbers, apart.
  const auto izquierda = l.palabras(0, W / 3, H / 2 - 20, H / 2 + 20, 2);
  ASSERT_GE(izquierda.size(), 2u) << "the caption and the numbers apart";
  EXPECT_GE(izquierda[0].first, 0);
}

}  // namespace
}  // namespace korvane::prueba
