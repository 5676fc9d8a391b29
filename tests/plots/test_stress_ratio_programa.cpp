// The stress-ratio command run in the program, headless, on the two-bar bracket: bar 1 (node 1
// to 3, 400 in) carries -13,333.3 lb and bar 2 (node 2 to 3, 500 in) 16,666.7 lb whatever the
// areas, so one iteration reaches the fully stressed design A = |N| / 25,000. The command opens
// the function window, and every cycle of the run records a row of the objective's history.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "diferido_prueba.h"
#include "frame/frame_prueba.h"
#include "margen_prueba.h"
#include "rt/carpeta.h"
#include "memory/memory.h"
#include "optdata/optdata.h"
#include "optimisation/optimisation.h"
#include "platform/gl/gl.h"
#include "platform/images/images.h"
#include "platform/kit/kit.h"
#include "platform/rt/reloj.h"
#include "plots/plots.h"
#include "view/view.h"

namespace {

namespace kv = korvane;
namespace kit = korvane::kit;
using prueba::Frame;

// The program started on a copy of a model, with a store for its design run; a failing test
// leaves the first function window's picture.
class ConModeloDeDiseno : public Frame {
 protected:
  void carga(const std::string& origen) {
    const std::string nombre = std::filesystem::path(origen).filename().string();
    prueba::escribe(dir / nombre, prueba::lee(origen));
    // The design's arrays (the variable transformation asks 2,000,000 words) need more than
    // the frame tests' small store.
    ASSERT_TRUE(prueba::arrancaYCarga(dir, nombre, 4000000)) << ultimaCaja();
  }
  void TearDown() override {
    if (HasFailure() && kv::Mp_Ventanas.hFuncion[0] > 0) {
      kv::gl::Imagen im;
      if (kv::gl::imagenVentana(kv::Mp_Ventanas.hFuncion[0], im))
        kv::imagenes::escribeImagen(
            im, "fallo_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name()) +
                    ".png");
    }
    kv::CierreKorvane();
    ::unsetenv("KORVANE_RAIZ");
    Frame::TearDown();
  }
};

class SrPrograma : public ConModeloDeDiseno {
 protected:
  void SetUp() override {
    Frame::SetUp();
    carga(std::string(KORVANE_TEST_DATA) + "/optimisation/mensula.kvz");
  }
  // Row `fila` of the objective's history.
  static float evfobj(int fila) {
    kv::ParPropietarioMD par(kv::kPrefDiseno1, kv::kPrefDiseno2);
    int p = 0;
    if (!par.ok() || kv::BUSCA("EVFOBJ", p) != 0) return NAN;
    return kv::realMD(p + fila - 1);
  }
};

TEST_F(SrPrograma, WeightHistoryAndPaneFive) {
  kit::fijaEntrada("40156\n40124\n");
  kv::BucleMensajes();
  const auto& m = kv::Mp_Ventanas;
  ASSERT_EQ(m.funcionesDefinidas, 1);
  ASSERT_EQ(m.iFCount, 1);
  const int v = m.hFuncion[0];
  ASSERT_TRUE(kit::existeVentana(v));
  // The first row is the design of the data (both areas 1 in2): W = 0.1 (400 + 500) = 90 lb;
  // the last the fully stressed design, W = rho sum |N| L / sigma
  // = 0.1 (13,333.33 x 400 + 16,666.67 x 500) / 25,000 = 54.6667 lb.
  ASSERT_GE(kv::NITFUN, 2);
  EXPECT_NEAR(evfobj(1), 90.0, 1e-4);
  const double w = 0.1 * (13333.333333 * 400 + 16666.666667 * 500) / 25000;
  EXPECT_NEAR(evfobj(kv::NITFUN), w, 1e-4 * w);
  // The window's picture: the objective's curve in ROJO-M in pane 5, from row 1 to row 2.
  kv::gl::Imagen im;
  ASSERT_EQ(kv::gl::WglSelect(1, v, 2), 0);
  ASSERT_TRUE(kv::gl::imagenVentana(v, im)) << kv::gl::ultimoError();
  const auto& p = kv::PanelesGraficas;
  const int c = kv::ROJO_M;
  const int r = static_cast<int>(std::lround(kv::TablaColores.R[c] * 255)),
            g = static_cast<int>(std::lround(kv::TablaColores.G[c] * 255)),
            b = static_cast<int>(std::lround(kv::TablaColores.B[c] * 255));
  int puntos = 0, xi = im.ancho, xf = -1, yi = 0, yf = 0;
  for (int y = static_cast<int>(p.y0[4]); y < static_cast<int>(p.y1[4]) && y < im.alto; ++y)
    for (int x = static_cast<int>(p.x0[4]); x < static_cast<int>(p.x1[4]) && x < im.ancho; ++x) {
      const auto* q = im.pixel(x, im.alto - 1 - y);
      if (std::abs(q[0] - r) > 3 || std::abs(q[1] - g) > 3 || std::abs(q[2] - b) > 3) continue;
      ++puntos;
      if (x < xi) xi = x, yi = y;
      if (x > xf) xf = x, yf = y;
    }
  // Where the two rows lie by hand: x 1 .. XMAXF 10 with a quarter of the span on each side;
  // y over the adaptive range 0.8 x 54.67 .. 1.2 x 90 with 0.175 of the span on each side (both
  // widened where the pane is too small for the legible texts).
  ASSERT_GT(puntos, 0);
  const double y0 = 0.8 * w, y1 = 1.2 * 90.0;
  const double my = korvane::prueba::margenGrafica(0.175f, static_cast<float>(y1 - y0), p.y1[4] - p.y0[4]);
  const double mx = korvane::prueba::margenGraficaX(0.25f, 9, p.x1[4] - p.x0[4], p.y1[4] - p.y0[4]);
  auto px = [&](double x) { return p.x0[4] + (x - (1 - mx)) / (9 + 2 * mx) * (p.x1[4] - p.x0[4]); };
  auto py = [&](double y) { return p.y0[4] + (y - (y0 - my)) / (y1 - y0 + 2 * my) * (p.y1[4] - p.y0[4]); };
  EXPECT_NEAR(xi, px(1), 2.0);
  EXPECT_NEAR(yi, py(90.0), 2.0);
  EXPECT_NEAR(xf, px(2), 2.0);
  EXPECT_NEAR(yf, py(w), 2.0);
}

// A history that cannot be drawn (an array of the design's missing) when the windows of a run
// repaint: a repaint cannot tell it from a run that is still making its arrays, so eleven
// windows exposed one after the other show their background and report nothing (the run's own
// refresh reports a missing array); the next command runs.
TEST_F(SrPrograma, NoReportFromManyRepaints) {
  kit::fijaEntrada("40156\n");
  kv::BucleMensajes();
  ASSERT_EQ(kv::Mp_Ventanas.funcionesDefinidas, 1);
  kv::Mp_Ventanas.iFCount = 11;
  kv::ActivaVentanasFunciones();
  ASSERT_EQ(kv::Mp_Ventanas.iFCount, 11);
  {
    kv::ParPropietarioMD par(kv::kPrefDiseno1, kv::kPrefDiseno2);
    ASSERT_EQ(kv::BORRA("DRES"), 0);
  }
  kit::cajasRegistradas().clear();
  kv::EstadoProceso = 0;
  for (int vuelta = 0; vuelta < 2; ++vuelta)
    for (int k = 0; k < 11; ++k) kv::gl::dibujaVentana(kv::Mp_Ventanas.hFuncion[k], false);
  int cajas = 0;
  for (const auto& c : kit::cajasRegistradas()) cajas += c.texto.find("MFUNS") != std::string::npos;
  EXPECT_EQ(cajas, 0);
  const std::string err = prueba::lee(dir / "mensula.err");
  size_t veces = 0;
  for (size_t p = err.find("irrecuperable: MFUNS"); p != std::string::npos; p = err.find("irrecuperable: MFUNS", p + 1))
    ++veces;
  EXPECT_EQ(veces, 0u) << err;
  EXPECT_EQ(kv::EstadoProceso, 0);
  // The program goes on: the model is analysed again.
  kv::EstadoProceso = 0;
  orden(40120);
  EXPECT_EQ(kv::EstadoProceso, 0);
}

// The function windows of a run take the place of the second model pane of the design's layout:
// that pane closes. In a frame where eleven tiles of the place give each chart the room to be
// read (MinimoVentanaFunciones pixels of drawing area) they tile it without a gap or an
// overlap; in a smaller one (the 800 x 600 of the headless frame gives tiles of some 100 x 75)
// they form a cascade within the client area, each of that size at least, the first window in
// front at the place's bottom right (or as low as the cascade's height lets it), each next one
// behind it with its title strip clear of
// every window in front, so that a click on it can bring the window forward.
TEST_F(SrPrograma, FunctionWindowsTakeTheSecondPanesPlace) {
  struct R {
    int x, y, w, h;
  };
  for (const bool grande : {true, false}) {
    SCOPED_TRACE(grande ? "a frame of 4200 x 2000" : "the headless frame of 800 x 600");
    kv::CierraVentanasFunciones();
    const int W = grande ? 4200 : 800, H = grande ? 2000 : 600;
    kit::fijaTamano(kit::VentanaPrincipal, W, H);
    ASSERT_EQ(kv::DisposicionVentanas(kv::Mp_Ventanas.disposicion), 0);
    auto& m = kv::Mp_Ventanas;
    ASSERT_EQ(m.iMCount, 2) << "the design's layout has two model panes";
    int px = 0, py = 0, pw = 0, ph = 0;
    kit::lugarDeVentana(m.hModelo[1], px, py, pw, ph);
    const int segundo = m.hModelo[1];
    m.iFCount = 11;
    kv::ActivaVentanasFunciones();
    EXPECT_EQ(m.iMCount, 1);
    EXPECT_FALSE(kit::existeVentana(segundo));
    std::vector<R> r;
    long long area = 0;
    for (int k = 0; k < 11; ++k) {
      R a{};
      kit::lugarDeVentana(m.hFuncion[k], a.x, a.y, a.w, a.h);
      r.push_back(a);
      area += static_cast<long long>(a.w) * a.h;
      EXPECT_GE(a.x, 0) << k;
      EXPECT_GE(a.y, 0) << k;
      EXPECT_LE(a.x + a.w, 10000 + 1) << k;
      EXPECT_LE(a.y + a.h, 10000 + 1) << k;
      // The drawing area in pixels (the kit units of the frame's client area).
      EXPECT_GE(a.w * W / 10000.0 - 2 * kit::BordeVentana, kv::MinimoVentanaFunciones[0] - 1) << k;
      EXPECT_GE(a.h * H / 10000.0 - kit::BordeVentana - kit::TituloVentana, kv::MinimoVentanaFunciones[1] - 1) << k;
    }
    if (grande) {
      for (int k = 0; k < 11; ++k) {
        const R& a = r[static_cast<size_t>(k)];
        EXPECT_GE(a.x, px) << k;
        EXPECT_GE(a.y, py) << k;
        EXPECT_LE(a.x + a.w, px + pw) << k;
        EXPECT_LE(a.y + a.h, py + ph) << k;
        for (int j = 0; j < k; ++j) {
          const R& b = r[static_cast<size_t>(j)];
          EXPECT_FALSE(a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h) << k;
        }
      }
      EXPECT_EQ(area, static_cast<long long>(pw) * ph) << "no gap between the charts";
      continue;
    }
    // The first window opened last, in front of the others.
    const std::vector<kit::Ventana> abiertas = kit::ventanasAbiertas();
    ASSERT_FALSE(abiertas.empty());
    EXPECT_EQ(abiertas.back(), m.hFuncion[0]);
    EXPECT_NEAR(r[0].x + r[0].w, px + pw, 20) << "the place's right edge";
    // Its bottom at the place's, unless the cascade is taller than room above it: then the last
    // window at the client area's top.
    EXPECT_TRUE(std::abs(r[0].y + r[0].h - (py + ph)) <= 40 || r[10].y == 0) << r[0].y + r[0].h << " " << r[10].y;
    const double titulo = kit::TituloVentana * 10000.0 / H;
    for (int k = 1; k < 11; ++k) {
      const R& a = r[static_cast<size_t>(k)];
      for (int j = 0; j < k; ++j) {
        const R& b = r[static_cast<size_t>(j)];
        EXPECT_FALSE(a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + titulo)
            << "the title of window " << k + 1 << " under window " << j + 1;
      }
    }
  }
}

}  // namespace

namespace {

// Without windows the model pane is not drawn at every cycle of the run, nobody seeing it, nor
// when the run ends: it is drawn once, when its picture is asked for, and that picture is the
// one a redraw of the final design makes.
TEST_F(SrPrograma, TheModelPaneIsDrawnOnceWhenItsPictureIsTaken) {
  int titulos = 0;
  ASSERT_TRUE(kv::FijaPasoDibujo("TituloModelo", [&titulos](std::string_view, std::string_view) { ++titulos; }));
  kit::fijaEntrada("40156\n");
  kv::BucleMensajes();
  ASSERT_GE(kv::NITFUN, 2) << "the run has cycles";
  EXPECT_EQ(titulos, 0);
  const int v = kv::Mp_Ventanas.hModelo[0];
  kv::gl::Imagen fin, otra;
  ASSERT_TRUE(kv::gl::imagenVentana(v, fin)) << kv::gl::ultimoError();
  // One full redraw of the one pane draws its title twice (into its fixed list and at once).
  EXPECT_EQ(titulos, 2);
  kv::RedibujaModelo();
  ASSERT_TRUE(kv::gl::imagenVentana(v, otra)) << kv::gl::ultimoError();
  EXPECT_EQ(fin.rgb, otra.rgb);
  ASSERT_FALSE(fin.rgb.empty());
  const unsigned char fondo = fin.rgb[0];
  EXPECT_GT(std::count_if(fin.rgb.begin(), fin.rgb.end(), [fondo](unsigned char c) { return c != fondo; }), 0)
      << "the pane shows the model";
}

}  // namespace

namespace {

// What a run of the command leaves: its output files, every history array, and the picture of
// its function window.
struct Huella {
  std::map<std::string, std::string> archivos;
  std::map<std::string, std::vector<float>> reales;
  std::map<std::string, std::vector<int>> enteros;
  std::vector<unsigned char> imagen;
};

class SrDiferido : public prueba::ConCorridas<SrPrograma, Huella> {
 protected:
  // The stress-ratio run; cadaCiclo: every function window drawn after every refresh, as on
  // a screen.
  Huella corre(bool cadaCiclo, long& cuadrosDelCiclo) override {
    cuadrosDelCiclo = prueba::correOrdenes("40156\n", kv::enganchesMetodos.RefrescoFunciones, cadaCiclo,
                                           kv::CuadrosFunciones);
    Huella h;
    h.archivos = prueba::salidasDe(dir, "mensula");
    kv::ParPropietarioMD par(kv::kPrefDiseno1, kv::kPrefDiseno2);
    for (const char* n : {"EVVARS", "EVFOBJ", "EVDFOB", "EVREST", "EVRESGU", "EVRESD", "EVRESEG", "VALFUN",
                          "EV_RTP", "EV_REP", "LIVARS", "LIFUN", "LITER"}) {
      int e = 0, p = 0, n1 = 0, n2 = 0, n3 = 0, w = 0;
      std::string tipo;
      if (kv::EXISTE(n, e) != 0 || !e || kv::BUSCA(n, p) != 0 || kv::TAMANO(n, n1, n2, n3, tipo, w) != 0) continue;
      for (int i = 0; i < n1 * n2 * n3; ++i) {
        if (tipo[0] == 'R') h.reales[n].push_back(kv::realMD(p + i));
        else h.enteros[n].push_back(kv::enteroMD(p + i));
      }
    }
    kv::gl::Imagen im;
    EXPECT_TRUE(kv::gl::imagenVentana(kv::Mp_Ventanas.hFuncion[0], im)) << kv::gl::ultimoError();
    h.imagen = im.rgb;
    return h;
  }
};

// Without windows a refresh of the run records its row of the history and draws no function
// window: the window's picture is owed and drawn when it is asked for, and it is the picture
// that drawing the window at every cycle leaves; the history and the files are the same.
TEST_F(SrDiferido, TheFunctionWindowIsDrawnWhenItsPictureIsAsked) {
  // The run drawn at every refresh is the second one compared.
  const prueba::Corridas<Huella> c = comparadas([] {
    EXPECT_FALSE(kv::FuncionDebida(kv::Mp_Ventanas.hFuncion[0])) << "the picture taken drew the window";
  });
  const Huella& diferida = c.diferida;
  const Huella& cadaCiclo = c.cadaCiclo;
  ASSERT_GE(kv::NITFUN, 2) << "the run has cycles";
  EXPECT_EQ(c.dibujosDiferida, 0) << "no function window drawn while the run went on";
  ASSERT_FALSE(diferida.imagen.empty());
  ASSERT_FALSE(diferida.reales.at("EVFOBJ").empty());
  EXPECT_GE(c.dibujosCadaCiclo, kv::NITFUN);
  for (const auto& [ext, texto] : diferida.archivos) EXPECT_EQ(texto, cadaCiclo.archivos.at(ext)) << ext;
  EXPECT_EQ(diferida.reales, cadaCiclo.reales);
  EXPECT_EQ(diferida.enteros, cadaCiclo.enteros);
  EXPECT_TRUE(diferida.imagen == cadaCiclo.imagen) << "the owed picture is the one of a window drawn at every cycle";
}

// A redraw of the history (the frame's refresh of a window) draws nothing either: the window
// is owed until its picture is taken.
TEST_F(SrDiferido, AFrameRefreshOwesThePicture) {
  kit::fijaEntrada("40156\n");
  kv::BucleMensajes();
  const int v = kv::Mp_Ventanas.hFuncion[0];
  kv::gl::Imagen im;
  ASSERT_TRUE(kv::gl::imagenVentana(v, im)) << kv::gl::ultimoError();
  ASSERT_FALSE(kv::FuncionDebida(v));
  const long antes = kv::CuadrosFunciones();
  kv::DIBFUNSG(false);
  EXPECT_EQ(kv::CuadrosFunciones(), antes);
  EXPECT_TRUE(kv::FuncionDebida(v));
}

}  // namespace

namespace {

// The stress-ratio design run by the program itself, headless, as a user runs it: its function
// window owed and never drawn, the run ends well and its evolution file holds the starting
// design's weight, 0.1 (400 + 500) = 90 lb, and the fully stressed design's,
// 0.1 (13,333.33 x 400 + 16,666.67 x 500) / 25,000 = 54.6667 lb.
class SrEjecutable : public Frame {};

TEST_F(SrEjecutable, TheHeadlessRunEndsWithTheFullyStressedWeight) {
  prueba::escribe(dir / "mensula.kvz", prueba::lee(std::string(KORVANE_TEST_DATA) + "/optimisation/mensula.kvz"));
  ASSERT_EQ(ejecutaPrograma("40156\n40124\n", "mensula.kvz"), 0) << prueba::lee(dir / "errores.txt");
  const std::string evd = prueba::lee(dir / "mensula.evd");
  const std::size_t inicio = evd.find(" Funcion Objetivo:  0.90000000E+02");
  EXPECT_NE(inicio, std::string::npos) << evd;
  EXPECT_NE(evd.find(" Funcion Objetivo:  0.54666667E+02", inicio), std::string::npos) << evd;
  EXPECT_TRUE(prueba::lee(dir / "mensula.err").empty()) << prueba::lee(dir / "mensula.err");
}

}  // namespace

namespace {

// The automatic design of the three-bar truss, run by the program, its function window as it
// opens beside the model (630 x 330 pixels): the rotated caption of the variables' graph
// ("Variables *10E+4", longer than its frame is high) ends inside its pane, and the curves of
// the sensitivities, which are 0 in the rows before they are first computed and below their
// range, stay within their frame (they ran down through the numbers and the caption).
class DisenoPrograma : public ConModeloDeDiseno {
 protected:
  void SetUp() override {
    Frame::SetUp();
    carga(std::string(KORVANE_SOURCE_DIR) + "/examples/celosia_dimensionado.kvz");
  }
};

TEST_F(DisenoPrograma, TheCaptionsAndCurvesOfTheFunctionWindowKeepWithinTheirPanes) {
  kit::fijaEntrada("40118\n");
  kv::BucleMensajes();
  const int v = kv::Mp_Ventanas.hFuncion[0];
  ASSERT_TRUE(kit::existeVentana(v));
  kit::fijaTamano(v, 630, 330);
  kv::gl::Imagen im;
  ASSERT_TRUE(kv::gl::imagenVentana(v, im)) << kv::gl::ultimoError();
  ASSERT_EQ(im.ancho, 630);
  const auto& p = kv::PanelesGraficas;
  auto tinta = [&](int x, int fila) {
    const auto* q = im.pixel(x, fila);
    return q[0] + q[1] + q[2] < 200;
  };
  // Pane 1, the property variables: the rotated caption in the pane's first 16 columns, its
  // top at least two rows under the pane's top.
  ASSERT_GT(p.x1[0], p.x0[0]);
  const int arriba = im.alto - static_cast<int>(p.y1[0]), abajo = im.alto - 1 - static_cast<int>(p.y0[0]);
  int primera = -1;
  for (int f = arriba; f <= abajo && primera < 0; ++f)
    for (int x = static_cast<int>(p.x0[0]); x < static_cast<int>(p.x0[0]) + 16; ++x)
      if (tinta(x, f)) {
        primera = f;
        break;
      }
  ASSERT_GE(primera, 0) << "no caption";
  EXPECT_GE(primera, arriba + 2) << "the caption runs out of the pane's top";
  // Pane 4, the sensitivities' history: its frame, the rows and columns of ink across a third of
  // the pane; no pixel of a curve's colour out of it (a marker's half and a pixel aside).
  ASSERT_GT(p.x1[3], p.x0[3]);
  const int x0 = static_cast<int>(p.x0[3]), x1 = static_cast<int>(p.x1[3]) - 1;
  const int f0 = im.alto - static_cast<int>(p.y1[3]), f1 = im.alto - 1 - static_cast<int>(p.y0[3]);
  int mA = -1, mB = -1, mI = -1, mD = -1;
  for (int f = f0; f <= f1; ++f) {
    int n = 0;
    for (int x = x0; x <= x1; ++x) n += tinta(x, f);
    if (n > (x1 - x0) / 3) {
      if (mA < 0) mA = f;
      mB = f;
    }
  }
  for (int x = x0; x <= x1; ++x) {
    int n = 0;
    for (int f = f0; f <= f1; ++f) n += tinta(x, f);
    if (n > (f1 - f0) / 3) {
      if (mI < 0) mI = x;
      mD = x;
    }
  }
  ASSERT_TRUE(mA >= 0 && mB > mA + 20 && mI >= 0 && mD > mI + 20) << "no frame";
  const int holgura = 4;
  int fuera = 0;
  for (int c : {kv::ROJO_M, kv::MAGEN_M, kv::OCRE_M, kv::VERDE_M, kv::CIANO_M, kv::AZUL_M}) {
    const int r = static_cast<int>(std::lround(kv::TablaColores.R[c] * 255)),
              g = static_cast<int>(std::lround(kv::TablaColores.G[c] * 255)),
              b = static_cast<int>(std::lround(kv::TablaColores.B[c] * 255));
    for (int f = f0; f <= f1; ++f)
      for (int x = x0; x <= x1; ++x) {
        if (f >= mA - holgura && f <= mB + holgura && x >= mI - holgura && x <= mD + holgura) continue;
        const auto* q = im.pixel(x, f);
        fuera += std::abs(q[0] - r) <= 3 && std::abs(q[1] - g) <= 3 && std::abs(q[2] - b) <= 3;
      }
  }
  EXPECT_EQ(fuera, 0) << "curve pixels out of the frame";
}

}  // namespace
