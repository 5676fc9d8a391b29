// One drawing routine, two hosts: a scene drawn in an FLTK GL pane on the display and into an
// off-screen EGL context in the same process gives the same pixels.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

#include "platform/fonts/fonts.h"
#include "platform/gl/gl.h"
#include "platform/images/images.h"
#include "platform/rt/reloj.h"
#include "ventanas/ventanas_prueba.h"
#include "view/corridas.h"
#include "view/vista_prueba.h"
#include "info/resultados.h"
#include "info/seleccion.h"
#include "genetic/genetic.h"
#include "optimisation/optimisation.h"
#include "plots/plots.h"
#include "view/view.h"

namespace kv = korvane;
namespace kit = korvane::kit;
namespace gl = korvane::gl;

namespace prueba {
namespace {

const std::string Texto = "P\xE1gina \xBA \xF1";  // "Página º ñ" in the program's CP1252

// The scene in pane pixels: background, a dashed line, an arrow, the text in bitmap and in
// outline glyphs.
void escena(int w, int h) {
  kv::kvM_Viewport(0, static_cast<float>(w), 0, static_cast<float>(h));
  kv::kvM_Ventana2D(0, static_cast<float>(w), 0, static_cast<float>(h));
  gl::MatrixMode(gl::MODELVIEW);
  gl::LoadIdentity();
  const auto& t = kv::TablaColores;
  gl::ClearColor(t.R[kv::FondoM], t.G[kv::FondoM], t.B[kv::FondoM], 1.0f);
  gl::Clear(gl::COLOR_BUFFER_BIT | gl::DEPTH_BUFFER_BIT);
  const int negro[2] = {kv::NEGRO, kv::NEGRO};
  const float a[3] = {20.5f, 20.5f, 0}, b[3] = {w - 20.5f, 20.5f, 0};
  kv::kvM_Segmento(2, negro, a, b, 1.0f);
  kv::EstadoInterfaz.modeloSolido = 1;
  kv::EstadoInterfaz.modeloLineas = 0;
  const float f1[3] = {w * 0.5f, 45.0f, 0}, f2[3] = {w * 0.9f, 45.0f, 0};
  float ancho = 8.0f;
  kv::RepFlecha("3D", f1, f2, ancho, 0.25f, 1.0f, kv::ROJO_M);
  for (int contorno : {0, 1}) {
    kv::OpcionesDibujo.FuenteContorno = contorno;
    kv::kvM_creaFuente(3, kv::NEGRO, 1, 5, 0.0f, 0.12f, 0.5f);
    kv::kvM_Texto2D(20, contorno ? 0.45f * h : 0.7f * h, Texto, static_cast<int>(Texto.size()));
  }
}

class Pantalla : public Ventanas {
 protected:
  void SetUp() override {
    Ventanas::SetUp();
    kv::ColoresIniciales();
    kv::IniOpcionesDibujo();
    kv::IniEstadoInteraccion();
    kv::PaletaModelo();
    kv::RegistraVista();
  }
  // A pane has its context once the window system has shown it (half a minute at most, however
  // loaded the machine).
  static bool esperaContexto(kit::Ventana v) {
    for (int i = 0; i < 3000 && !kit::contextoVentana(v); ++i) {
      mensajes();
      kit::pausa(0.01);
    }
    return kit::contextoVentana(v);
  }
  // A pane on the display that draws the scene, once it has its context (0 when it never does).
  static kit::Ventana escenaEnPantalla(int& w, int& h) {
    const kit::Ventana v = kit::abreVentana("Escena", 500, 500, 4500, 4500);
    kit::tamanoVentana(v, w, h);
    gl::fijaDibujo(v, [w, h](bool terminar) {
      escena(w, h);
      if (terminar) gl::terminaCuadro();
    });
    return esperaContexto(v) ? v : 0;
  }
};

TEST_F(Pantalla, OneSceneGivesTheSamePixelsOnTheDisplayAndOffScreen) {
  const kit::Ventana enPantalla = kit::abreVentana("Escena", 500, 500, 4500, 4500);
  const kit::Ventana fuera = kit::abreVentana("Fuera", 5200, 500, 4500, 4500);
  int w = 0, h = 0, w2 = 0, h2 = 0;
  kit::tamanoVentana(enPantalla, w, h);
  kit::tamanoVentana(fuera, w2, h2);
  ASSERT_EQ(w, w2);
  ASSERT_EQ(h, h2);
  ASSERT_GT(w, 200);
  ASSERT_GT(h, 150);
  // The second window draws into an off-screen context of its size.
  gl::ponAnfitrion(fuera, gl::creaAnfitrionFueraPantalla(w, h));
  for (kit::Ventana v : {enPantalla, fuera})
    gl::fijaDibujo(v, [w, h](bool terminar) {
      escena(w, h);
      if (terminar) gl::terminaCuadro();
    });
  ASSERT_TRUE(esperaContexto(enPantalla));
  ASSERT_TRUE(gl::anfitrionDe(enPantalla)->enPantalla());
  ASSERT_FALSE(gl::anfitrionDe(fuera)->enPantalla());
  gl::Imagen a, b;
  ASSERT_TRUE(gl::imagenVentana(enPantalla, a)) << gl::ultimoError();
  ASSERT_TRUE(gl::imagenVentana(fuera, b)) << gl::ultimoError();
  ASSERT_EQ(a.ancho, b.ancho);
  ASSERT_EQ(a.alto, b.alto);
  auto igual = [&](int x, int y) {  // y from the bottom
    const auto* p = a.pixel(x, a.alto - 1 - y);
    const auto* q = b.pixel(x, b.alto - 1 - y);
    return std::abs(p[0] - q[0]) <= 2 && std::abs(p[1] - q[1]) <= 2 && std::abs(p[2] - q[2]) <= 2;
  };
  int distintos = 0, tinta = 0;
  auto compara = [&](int x0, int y0, int x1, int y1) {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        distintos += !igual(x, y);
        const auto* p = a.pixel(x, a.alto - 1 - y);
        tinta += !(p[0] == 218 && p[1] == 232 && p[2] == 255);
      }
  };
  compara(0, 0, 10, 10);           // background
  compara(20, 18, w - 20, 23);     // the dashes and their gaps
  compara(w / 2, 30, w - 10, 60);  // the arrow
  // The two texts inside their boxes.
  for (float y : {0.7f * h, 0.45f * h}) {
    float xs[4], ys[4];
    kv::kvM_CajaTexto(20, y, static_cast<int>(Texto.size()), xs, ys);
    compara(static_cast<int>(xs[0]), static_cast<int>(ys[0]), static_cast<int>(xs[2]) + 1,
            static_cast<int>(ys[2]) + 1);
  }
  EXPECT_EQ(distintos, 0);
  EXPECT_GT(tinta, 300) << "the probes see the drawing";
  if (HasFailure()) {
    korvane::imagenes::escribeImagen(a, "fallo_pantalla.png");
    korvane::imagenes::escribeImagen(b, "fallo_fuera.png");
  }
}

// The program on a copy of an example, with its first model pane on the display.
void atiendeMensajes(const std::vector<kit::Mensaje>& ms);

class ProgramaEnPantalla : public Ventanas {
 protected:
  // The user answers every box from now on with its "Aceptar" (the progress window is no box:
  // it goes by itself); each box's title and texts are kept. The answers stop with the test
  // (the toolkit keeps its timers from one test to the next).
  void respondeCajas() { responde(vivo, cajas_); }
  static void responde(std::shared_ptr<bool> vivo, std::shared_ptr<std::vector<std::string>> cajas) {
    usuario::cuando([vivo] { return !*vivo || (hayModal() && usuario::modalMostrada() != "Progreso"); },
                    [vivo, cajas] {
                      if (!*vivo) return;
                      std::string t = usuario::modalMostrada();
                      for (const std::string& x : usuario::textosDeModal()) t += " | " + x;
                      cajas->push_back(t);
                      usuario::despues(0.05, [vivo, cajas] { responde(vivo, cajas); });
                      usuario::pulsaEnModal("Aceptar");
                    });
  }
  void TearDown() override {
    *vivo = false;
    Ventanas::TearDown();
  }
  std::shared_ptr<bool> vivo = std::make_shared<bool>(true);
  std::shared_ptr<std::vector<std::string>> cajas_ = std::make_shared<std::vector<std::string>>();
  std::vector<std::string>& cajas = *cajas_;

  // The genetic algorithm's example, its generations cut to the number given (all its graphs in
  // a fraction of its time), loaded by a fresh program as a user loads it.
  void cargaCelosiaAG(const char* generaciones) {
    std::ifstream f(fs::path(KORVANE_SOURCE_DIR) / "examples/celosia_ag.kvz", std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    std::string datos = ss.str();
    const std::size_t p = datos.find("MAXGEN = 40,");
    ASSERT_NE(p, std::string::npos);
    datos.replace(p, 12, generaciones);
    respondeCajas();
    std::ofstream(dir / "celosia_ag.kvz", std::ios::binary) << datos;
    kv::EnlazaSubsistemas();
    kv::PalabrasAlmacen = 4'000'000;
    ASSERT_EQ(kv::IniKorvane(), 0);
    kv::ArchivoDatos = (dir / "celosia_ag.kvz").string();
    kv::EstadoProceso = -5;
    orden(40145);
    ASSERT_EQ(kv::EstadoProceso, 0) << (cajas.empty() ? "" : cajas.back());
  }

  // The analysis (40120) as a user runs it: every question accepted, the run told to go on
  // without stops when its dialog first waits, the window system's messages handled a while.
  void analizaSinParadas() {
    for (int i = 0; i < 20; ++i) kit::encolaRespuesta(kit::Respuesta::Aceptar);
    usuario::cuando([] { return usuario::dialogoVisible(140); }, [] { usuario::pulsaBotonDialogo(140, 11); });
    orden(40120);
    for (int i = 0; i < 20; ++i) {
      mensajes();
      kit::pausa(0.01);
    }
  }

  // The screen's pace runs on the program's clock, which a test fixes: stopped, every picture
  // asked during a command comes within a thirtieth of a second of the last one; advanced a
  // second before each, none does. The tests then count pictures that do not depend on how fast
  // the machine is. Each fixed a million seconds after the real clock and the last fixed one, past
  // any picture drawn before.
  struct RelojFijo {
    RelojFijo() {
      static int veces = 0;
      kv::rt::fijaRelojPrueba(kv::rt::FechaHora{2026, 12, 1, 12, 0, 0, 0}, kv::rt::tiempoPared() + 1e6 * ++veces);
    }
    ~RelojFijo() { kv::rt::fijaRelojPrueba(std::nullopt); }
    RelojFijo(const RelojFijo&) = delete;
    RelojFijo& operator=(const RelojFijo&) = delete;
  };

  // The program started on the ten-bar truss with a store for its design run, its model
  // loaded and shown.
  void cargaCelosiaDiez() {
    kv::EnlazaSubsistemas();
    kv::PalabrasAlmacen = 8'000'000;
    ASSERT_EQ(kv::IniKorvane(), 0);
    respondeCajas();
    fs::copy_file(fs::path(KORVANE_SOURCE_DIR) / "examples/celosia10.kvz", dir / "celosia10.kvz");
    kv::ArchivoDatos = (dir / "celosia10.kvz").string();
    kv::EstadoProceso = -5;
    orden(40145);
    ASSERT_EQ(kv::EstadoProceso, 0) << (cajas.empty() ? "" : cajas.back());
    for (int i = 0; i < 30; ++i) {
      atiendeMensajes(mensajes());
      kit::pausa(0.01);
    }
  }

  // The program started on the example and its first model pane once the window system has
  // shown and drawn it (0 when it never comes).
  kit::Ventana cargaEjemploEnPanel(const std::string& ejemplo) {
    kv::EnlazaSubsistemas();
    kv::PalabrasAlmacen = 2'000'000;
    if (kv::IniKorvane() != 0) return 0;
    const fs::path modelo = dir / ejemplo;
    fs::copy_file(fs::path(KORVANE_SOURCE_DIR) / "examples" / ejemplo, modelo);
    kv::ArchivoDatos = modelo.string();
    kv::EstadoProceso = -5;
    orden(40145);
    if (kv::EstadoProceso != 0) return 0;
    const kit::Ventana panel = kv::Mp_Ventanas.hModelo[0];
    if (panel <= 0) return 0;
    for (int i = 0; i < 500 && !kv::PreparaPanel(panel); ++i) {
      mensajes();
      kit::pausa(0.01);
    }
    return kv::PreparaPanel(panel) ? panel : 0;
  }
};

// The pixel of a model point in a pane as the user's pointer gives it (x from the left, y from
// the top), by the pane's own projection and view transform.
bool pixelDelPunto(kit::Ventana panel, double X, double Y, double Z, int& px, int& py) {
  if (!kv::PreparaPanel(panel)) return false;
  kv::TransformaVista();
  double M[16], P[16];
  int vp[4];
  gl::GetDoublev(gl::MODELVIEW_MATRIX, M);
  gl::GetDoublev(gl::PROJECTION_MATRIX, P);
  gl::GetIntegerv(gl::VIEWPORT, vp);
  const double p[4] = {X, Y, Z, 1};
  double e[4] = {}, c[4] = {};
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) e[i] += M[j * 4 + i] * p[j];
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) c[i] += P[j * 4 + i] * e[j];
  int W = 0, H = 0;
  kit::tamanoVentana(panel, W, H);
  px = static_cast<int>(std::lround(vp[0] + (c[0] / c[3] + 1) / 2 * vp[2]));
  py = H - 1 - static_cast<int>(std::lround(vp[1] + (c[1] / c[3] + 1) / 2 * vp[3]));
  return true;
}

// The window messages queued now handed to the frame, as its checkpoint does.
void atiendeMensajes(const std::vector<kit::Mensaje>& ms) {
  for (kit::Mensaje m : ms) {
    kv::RegistroMensaje r = kv::RegistroDeMensaje(m);
    int tipo = m.tipo;
    kv::LeerMensaje(r, tipo, "ProcesarMensaje");
  }
}

// The user points at a node of a model in its pane on the display and clicks: the status bar
// names the node, the click selects it.
TEST_F(ProgramaEnPantalla, PointingAtANodeShowsItAndAClickSelectsIt) {
  const kit::Ventana panel = cargaEjemploEnPanel("celosia.kvz");
  ASSERT_GT(panel, 0);
  orden(40290);
  ASSERT_EQ(kv::OpcionesDibujo.PunteroNudos, 1);
  // Node 3 at (4, 3) where the pane's projection puts it.
  int px = 0, py = 0;
  ASSERT_TRUE(pixelDelPunto(panel, 4, 3, 0, px, py));
  auto atiende = [] {
    for (kit::Mensaje m : mensajes()) {
      kv::RegistroMensaje r = kv::RegistroDeMensaje(m);
      int tipo = m.tipo;
      kv::LeerMensaje(r, tipo, "ProcesarMensaje");
    }
  };
  usuario::raton(panel, "mueve", 0, px, py);
  atiende();
  EXPECT_EQ(kv::NudoMostrado, 3);
  EXPECT_EQ(kit::textoDeBarraEstado(4).rfind("N:        3", 0), 0u) << kit::textoDeBarraEstado(4);
  usuario::raton(panel, "abajo", 1, px, py);
  usuario::raton(panel, "arriba", 1, px, py);
  atiende();
  EXPECT_EQ(kv::NudosSeleccionados(), std::vector<int>{3});
  kv::CierreKorvane();
}

// From the start a left drag turns the model, 100 x 50 pixels a moderate turn (25 and 12.5
// degrees); the arrow keys act on the pane under the pointer though nothing was clicked there
// (no widget has the keyboard's focus).
TEST_F(ProgramaEnPantalla, TheLeftDragTurnsTheModelAndTheKeysActOnThePaneUnderThePointer) {
  const kit::Ventana panel = cargaEjemploEnPanel("celosia.kvz");
  ASSERT_GT(panel, 0);
  auto atiende = [] {
    for (kit::Mensaje m : mensajes()) {
      kv::RegistroMensaje r = kv::RegistroDeMensaje(m);
      int tipo = m.tipo;
      kv::LeerMensaje(r, tipo, "ProcesarMensaje");
    }
  };
  const auto& t = kv::TransformacionVista;
  const double azimut = t.azimut, elevacion = t.elevacion;
  usuario::raton(panel, "abajo", 1, 200, 200);
  usuario::raton(panel, "arrastra", 1, 300, 250);
  usuario::raton(panel, "arriba", 1, 300, 250);
  atiende();
  EXPECT_NEAR(t.azimut - azimut, 25.0, 0.5);
  EXPECT_NEAR(t.elevacion - elevacion, 12.5, 0.5);
  usuario::sueltaFoco();
  usuario::raton(panel, "mueve", 0, 150, 150);
  atiende();
  const double antes = t.azimut;
  usuario::teclaAlMarco("derecha");
  atiende();
  EXPECT_NEAR(t.azimut - antes, 1.0, 1e-9) << "a degree a key";
  kv::CierreKorvane();
}

// The print command of a pane on the display: the printer's dialog shows; the user cancels it
// (nothing printed, no message), or prints into a PostScript file: one page holding the pane's
// picture at its size, centred across the printable width.
TEST_F(Pantalla, PrintingAPaneGoesThroughThePrinterDialog) {
  int w = 0, h = 0;
  const kit::Ventana v = escenaEnPantalla(w, h);
  ASSERT_GT(v, 0);
  ASSERT_TRUE(gl::anfitrionDe(v)->enPantalla());
  usuario::selectorDelToolkit();
  const fs::path ps = dir / "pagina.ps";
  for (const bool imprime : {false, true}) {
    SCOPED_TRACE(imprime ? "printed into a file" : "cancelled");
    std::vector<std::string> vistas;
    // What the user does at each window: the dialog is answered, then the file chooser that
    // printing into a file opens. The next step waits before the button, whose callback returns
    // only once the window it opens is closed.
    std::function<void()> actua = [&] {
      vistas.push_back(usuario::modalMostrada());
      const std::string esta = vistas.back();
      if (vistas.size() == 1 && imprime) {
        usuario::cuando([esta] { return hayModal() && usuario::modalMostrada() != esta; }, actua);
        usuario::pulsaEnModal("Imprimir");
      } else if (vistas.size() == 1) {
        usuario::pulsaEnModal("Cancelar");
      } else {
        usuario::escribeEnModal(ps.string());
        usuario::pulsaEnModal("Aceptar");
      }
    };
    usuario::cuando(hayModal, actua);
    std::string motivo;
    const int r = kit::imprimeVentana(v, motivo);
    ASSERT_FALSE(vistas.empty());
    EXPECT_EQ(vistas[0], "Imprimir");
    if (!imprime) {
      EXPECT_EQ(r, 1) << motivo;
      EXPECT_FALSE(fs::exists(ps));
      continue;
    }
    ASSERT_EQ(r, 0) << motivo;
    ASSERT_EQ(vistas.size(), 2u);
    EXPECT_EQ(vistas[1], "Imprimir en un archivo PostScript");
    std::ifstream f(ps, std::ios::binary);
    const std::string t((std::istreambuf_iterator<char>(f)), {});
    EXPECT_EQ(t.rfind("%!PS", 0), 0u);
    EXPECT_NE(t.find("%%Pages: 1"), std::string::npos);
    // The picture at its size (it fits the page: never enlarged), placed at x = (width of the
    // printable area - w) / 2.
    const std::string tam = std::to_string(w) + " -" + std::to_string(h) + " " + std::to_string(w) + " " +
                            std::to_string(h);
    const auto en = t.find(tam);
    ASSERT_NE(en, std::string::npos) << tam;
    const auto linea = t.rfind('\n', en);
    std::istringstream campos(t.substr(linea + 1, en - linea - 1));
    int x = -1, y = -1;
    campos >> x >> y;
    EXPECT_GT(x, 0);
    EXPECT_EQ(y, h);
  }
}

// The printer dialog speaks the program's language and its labels do not run into one another.
TEST_F(Pantalla, ThePrinterDialogIsInSpanishWithNoLabelOverAnother) {
  int w = 0, h = 0;
  const kit::Ventana v = escenaEnPantalla(w, h);
  ASSERT_GT(v, 0);
  std::vector<std::string> textos, solapados;
  usuario::cuando([] { return hayModal() && usuario::modalPintada(); }, [&] {
    textos = usuario::textosDeModal();
    solapados = usuario::rotulosSolapados();
    usuario::pulsaEnModal("Cancelar");
  });
  std::string motivo;
  EXPECT_EQ(kit::imprimeVentana(v, motivo), 1) << motivo;
  auto tiene = [&](const std::string& t) { return std::find(textos.begin(), textos.end(), t) != textos.end(); };
  for (const char* ingles : {"Selection", "Collate", "Print", "Cancel", "Pages", "Copies"})
    EXPECT_FALSE(tiene(ingles)) << ingles;
  for (const char* propio : {"Selecci\xF3n", "Intercalar", "Imprimir", "Cancelar", "P\xE1ginas", "Desde:", "Hasta:"})
    EXPECT_TRUE(tiene(propio)) << propio;
  EXPECT_TRUE(solapados.empty()) << solapados.front();
}

// The portico's pane on the display saved as EPS: its drawing fed back with no display list
// replayed (this driver crashed replaying the supports' and bodies' lists in feedback), a whole
// file holding the supports' and bars' lines, faces and the legend's title, as off screen.
TEST_F(ProgramaEnPantalla, AModelPaneOnTheDisplaySavesItsPictureAsEps) {
  const kit::Ventana panel = cargaEjemploEnPanel("portico.kvz");
  ASSERT_GT(panel, 0);
  ASSERT_TRUE(gl::anfitrionDe(panel)->enPantalla());
  const fs::path eps = dir / "portico.eps";
  ASSERT_EQ(kit::guardaImagen(panel, eps.string()), 0);
  std::ifstream f(eps, std::ios::binary);
  const std::string t((std::istreambuf_iterator<char>(f)), {});
  EXPECT_EQ(t.rfind("%!PS-Adobe-3.0 EPSF-3.0", 0), 0u);
  EXPECT_NE(t.find("%%EOF"), std::string::npos);
  EXPECT_NE(t.find(" LS\n"), std::string::npos) << "lines";
  EXPECT_NE(t.find(" T\n"), std::string::npos) << "faces";
  EXPECT_NE(t.find("(Cargas aplicadas (kN, m, kN*m))"), std::string::npos);
  kv::CierreKorvane();
}

// Dark pixels (the texts' black and grey) in a rectangle of a picture, y from the top.
int tintaOscura(const gl::Imagen& im, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1 && y < im.alto; ++y)
    for (int x = x0; x < x1 && x < im.ancho; ++x) {
      const auto* p = im.pixel(x, y);
      n += p[0] < 140 && p[1] < 140 && p[2] < 140;
    }
  return n;
}

// A second model loaded in the same session opens its panes afresh (new contexts, whose lists
// start empty): the pane heading and the legend labels of its axial force map are written as in
// the first.
TEST_F(ProgramaEnPantalla, ASecondLoadKeepsThePanesTexts) {
  kit::Ventana panel = cargaEjemploEnPanel("portico.kvz");
  ASSERT_GT(panel, 0);
  std::vector<int> titulo, leyenda;
  for (int vez = 0; vez < 2; ++vez) {
    if (vez == 1) {
      kv::ArchivoDatos = (dir / "portico.kvz").string();
      kv::EstadoProceso = -5;
      orden(40145);
      ASSERT_EQ(kv::EstadoProceso, 0);
      panel = kv::Mp_Ventanas.hModelo[0];
      for (int i = 0; i < 500 && !kv::PreparaPanel(panel); ++i) {
        mensajes();
        kit::pausa(0.01);
      }
      ASSERT_TRUE(kv::PreparaPanel(panel));
    }
    orden(40120);
    orden(41141);
    for (int i = 0; i < 20; ++i) {
      mensajes();
      kit::pausa(0.01);
    }
    gl::Imagen im;
    ASSERT_TRUE(gl::imagenVentana(panel, im)) << gl::ultimoError();
    // The heading at the top left, the legend's labels down the right-hand strip.
    titulo.push_back(tintaOscura(im, 0, 0, im.ancho / 3, 45));
    leyenda.push_back(tintaOscura(im, im.ancho - 70, 45, im.ancho, im.alto - 45));
  }
  EXPECT_GT(titulo[0], 150);
  EXPECT_GT(leyenda[0], 100);
  EXPECT_NEAR(titulo[1], titulo[0], titulo[0] / 10);
  EXPECT_NEAR(leyenda[1], leyenda[0], leyenda[0] / 10);
  kv::CierreKorvane();
}

// A nonlinear analysis in windows, in a layout with text windows: "Texto 1" shows the listing of
// the run.
TEST_F(ProgramaEnPantalla, TheFirstTextWindowShowsTheListingOfARun) {
  const kit::Ventana panel = cargaEjemploEnPanel("euler.kvz");
  ASSERT_GT(panel, 0);
  orden(kv::OrdenDisposicion("MVTM"));
  ASSERT_GT(kv::Mp_Ventanas.nTextosAbiertos, 0);
  analizaSinParadas();
  const std::string texto = kit::textoDeEditor(kv::Mp_Ventanas.hTexto[0]);
  EXPECT_NE(texto.find("D E S P L A Z A M I E N T O S"), std::string::npos) << texto.substr(0, 300);
  kv::CierreKorvane();
}

// The nonlinear run of the Euler column in windows: what it warns of in the warnings file (the
// frame bar's section without b, h or De for its bending stresses) the warnings window shows
// too, once for the whole run; the pivots of the increments' failed factorisations, which the
// step back reads as the loss of stability it looks for, appear in neither.
TEST_F(ProgramaEnPantalla, TheWarningsWindowShowsWhatANonlinearRunWarnsOfOnce) {
  const kit::Ventana panel = cargaEjemploEnPanel("euler.kvz");
  ASSERT_GT(panel, 0);
  ASSERT_GT(kv::Mp_Ventanas.hAvisos, 0);
  analizaSinParadas();
  ASSERT_GT(kv::FactorCargaCritica, 6.4);
  const std::string ventana = kit::textoDeEditor(kv::Mp_Ventanas.hAvisos);
  const std::string aviso = "**AVISO No hay datos suficientes (falta b y/o h y/o De";
  auto veces = [](const std::string& en, const std::string& que) {
    std::size_t n = 0;
    for (std::size_t i = en.find(que); i != std::string::npos; i = en.find(que, i + 1)) ++n;
    return n;
  };
  EXPECT_EQ(veces(ventana, aviso), 1u) << ventana;
  EXPECT_EQ(ventana.find("Pivote"), std::string::npos) << ventana;
  kv::CierreKorvane();
  std::ifstream f(dir / "euler.avs", std::ios::binary);
  const std::string avs((std::istreambuf_iterator<char>(f)), {});
  EXPECT_EQ(veces(avs, aviso), 1u) << avs.substr(0, 2000);
  EXPECT_EQ(avs.find("Pivote"), std::string::npos);
}

// A design run in windows: the first text window of the design's layout shows the run's listing
// when it ends, without an analysis after it.
TEST_F(ProgramaEnPantalla, DesignRunListing) {
  kv::EnlazaSubsistemas();
  kv::PalabrasAlmacen = 8'000'000;
  ASSERT_EQ(kv::IniKorvane(), 0);
  fs::copy_file(fs::path(KORVANE_TEST_DATA) / "checks/celosia_diseno.kvz", dir / "celosia.kvz");
  kv::ArchivoDatos = (dir / "celosia.kvz").string();
  kv::EstadoProceso = -5;
  orden(40145);
  ASSERT_EQ(kv::EstadoProceso, 0);
  ASSERT_GT(kv::Mp_Ventanas.nTextosAbiertos, 0) << "the design's layout has text windows";
  const kit::Ventana texto = kv::Mp_Ventanas.hTexto[0];
  kit::ponTextoEditor(texto, "");
  for (int i = 0; i < 20; ++i) kit::encolaRespuesta(kit::Respuesta::Aceptar);
  orden(40118);
  for (int i = 0; i < 20; ++i) {
    mensajes();
    kit::pausa(0.01);
  }
  std::ifstream f(dir / "celosia.rst", std::ios::binary);
  const std::string rst((std::istreambuf_iterator<char>(f)), {});
  ASSERT_GT(rst.size(), 1000u);
  const std::string visto = kit::textoDeEditor(texto);
  EXPECT_GT(visto.size(), 1000u);
  // The listing to its end: the run's last words on its final design.
  EXPECT_NE(visto.find("Resumen de Restricciones de dise"), std::string::npos) << visto.substr(0, 300);
  EXPECT_NE(visto.find("Dise"), std::string::npos);
  kv::CierreKorvane();
}


// The status bar tells what the pointer is on now: an element's information whole in its field
// (the bar gives it what the short fields leave), and a node's or element's field emptied once
// the pointer has left it.
TEST_F(ProgramaEnPantalla, TheStatusBarShowsWhatIsPointedAtWholeAndNothingStale) {
  const kit::Ventana panel = cargaEjemploEnPanel("portico.kvz");
  ASSERT_GT(panel, 0);
  orden(40290);
  ASSERT_EQ(kv::OpcionesDibujo.PunteroNudos, 1);
  auto apunta = [&](double X, double Y) {
    int px = 0, py = 0;
    ASSERT_TRUE(pixelDelPunto(panel, X, Y, 0, px, py));
    usuario::raton(panel, "mueve", 0, px, py);
    for (int i = 0; i < 5; ++i) {
      atiendeMensajes(mensajes());
      kit::pausa(0.01);
    }
  };
  apunta(0, 4);  // node 2, the top of the left column
  EXPECT_EQ(kv::NudoMostrado, 2);
  EXPECT_EQ(usuario::textoCampo(4).rfind("N:        2", 0), 0u) << usuario::textoCampo(4);
  apunta(3, 4);  // the middle of the beam, element 2, 3 m from either node
  EXPECT_EQ(kv::NudoMostrado, 0);
  EXPECT_EQ(kv::ElemMostrado, 2);
  EXPECT_EQ(usuario::textoCampo(4), "") << "the node pointed at before";
  const std::string e = usuario::textoCampo(5);
  EXPECT_EQ(e.rfind("E:        2, BNRE", 0), 0u) << e;
  EXPECT_NE(e.find("L =        6.000"), std::string::npos) << e;
  EXPECT_TRUE(usuario::campoCabe(5)) << e;
  EXPECT_TRUE(usuario::campoCabe(6)) << usuario::textoCampo(6);
  apunta(3, 2);  // inside the frame, on nothing
  EXPECT_EQ(kv::ElemMostrado, 0);
  EXPECT_EQ(usuario::textoCampo(4), "");
  EXPECT_EQ(usuario::textoCampo(5), "");
  apunta(0, 4);
  orden(40290);  // pointing off: nothing is shown as pointed
  EXPECT_EQ(usuario::textoCampo(4), "");
  EXPECT_EQ(usuario::textoCampo(5), "");
  kv::CierreKorvane();
}

// A nonlinear analysis in windows: while its stop dialog waits, and while its result box waits,
// the status bar does not say that the analysis has ended (it says so once the box is closed,
// before the model is drawn again).
TEST_F(ProgramaEnPantalla, TheEndOfANonlinearAnalysisIsSaidOnceItsBoxIsClosed) {
  const kit::Ventana panel = cargaEjemploEnPanel("euler.kvz");
  ASSERT_GT(panel, 0);
  std::vector<std::string> enDialogo, enCaja;
  // At the stop dialog's first wait the user goes on without stops; then answers the result box.
  usuario::cuando([] { return usuario::dialogoVisible(140); }, [&] {
    enDialogo.push_back(kit::textoDeBarraEstado(6));
    usuario::cuando(hayModal, [&] {
      enCaja.push_back(usuario::modalMostrada() + ": " + kit::textoDeBarraEstado(6));
      usuario::pulsaEnModal("Aceptar");
    });
    usuario::pulsaBotonDialogo(140, 11);
  });
  orden(40120);
  ASSERT_EQ(enDialogo.size(), 1u);
  for (const std::string& t : enDialogo) EXPECT_NE(t, "Fin del an\xE1lisis");
  ASSERT_EQ(enCaja.size(), 1u);
  EXPECT_EQ(enCaja[0].find("Fin del an\xE1lisis"), std::string::npos) << enCaja[0];
  kv::CierreKorvane();
}


// A genetic-algorithm run, then a design run of another model in the same session, as a user
// does in the windows: the design runs to its end with no unrecoverable error (a repaint of the
// function windows between its steps used to end it with one, repeated). The design command on
// the genetic model itself is refused once, and the program goes on.
TEST_F(ProgramaEnPantalla, DesignAfterGenetic) {
  kv::EnlazaSubsistemas();
  kv::PalabrasAlmacen = 8'000'000;
  ASSERT_EQ(kv::IniKorvane(), 0);
  for (const char* e : {"celosia_ag.kvz", "celosia10.kvz"})
    fs::copy_file(fs::path(KORVANE_SOURCE_DIR) / "examples" / e, dir / e);
  auto carga = [&](const char* e) {
    kv::ArchivoDatos = (dir / e).string();
    kv::EstadoProceso = -5;
    orden(40145);
    ASSERT_EQ(kv::EstadoProceso, 0) << e;
    for (int i = 0; i < 20; ++i) {
      atiendeMensajes(mensajes());
      kit::pausa(0.01);
    }
  };
  auto lee = [&](const char* n) {
    std::ifstream f(dir / n, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), {});
  };
  auto cuenta = [](const std::string& t, const std::string& x) {
    int n = 0;
    for (auto p = t.find(x); p != std::string::npos; p = t.find(x, p + 1)) ++n;
    return n;
  };
  respondeCajas();
  carga("celosia_ag.kvz");
  // The automatic design knows no genetic execution type: one error, one box.
  orden(40118);
  EXPECT_EQ(cuenta(lee("celosia_ag.err"), "irrecuperable: oauto"), 1) << lee("celosia_ag.err");
  EXPECT_NE(lee("celosia_ag.err").find("OPT_AG"), std::string::npos);
  EXPECT_EQ(cajas.size(), 1u);
  cajas.clear();
  orden(40121);
  EXPECT_NE(lee("celosia_ag.avs").find("Resultados del dise\xC3\xB1o \xC3\xB3ptimo v\xC3\xA1lido"), std::string::npos)
      << "the genetic run to its end";
  carga("celosia10.kvz");
  orden(40118);
  for (int i = 0; i < 50; ++i) {
    atiendeMensajes(mensajes());
    kit::pausa(0.01);
  }
  const std::string err = lee("celosia10.err");
  EXPECT_EQ(err.find("irrecuperable"), std::string::npos) << err.substr(0, 2000);
  for (const std::string& c : cajas) EXPECT_EQ(c.find("Error"), std::string::npos) << c;
  EXPECT_NE(lee("celosia10.rst").find("Resumen de Restricciones de dise"), std::string::npos)
      << "the design run to its end";
  kv::CierreKorvane();
}


// The heights of the lines of dark text (black and grey) in a rectangle of a picture, y from the
// top: the runs of rows that hold such pixels.
std::vector<int> lineasOscuras(const gl::Imagen& im, int x0, int y0, int x1, int y1) {
  return kv::prueba::alturasDeCorridas(y0, y1, [&](int y) { return tintaOscura(im, x0, y, x1, y + 1) > 0; });
}

// A design model loaded twice in one session, then designed (40118), in the frame of a 1600 x
// 1000 screen: the panes' headings and legend labels are as high after the run as before it,
// and legible.
TEST_F(ProgramaEnPantalla, TextsAfterDesign) {
  kv::EnlazaSubsistemas();
  kv::PalabrasAlmacen = 8'000'000;
  ASSERT_EQ(kv::IniKorvane(), 0);
  usuario::redimensionaMarco(1280, 800);
  respondeCajas();
  fs::copy_file(fs::path(KORVANE_SOURCE_DIR) / "examples/celosia10.kvz", dir / "celosia10.kvz");
  auto espera = [] {
    for (int i = 0; i < 30; ++i) {
      atiendeMensajes(mensajes());
      kit::pausa(0.01);
    }
  };
  for (int vez = 0; vez < 2; ++vez) {
    kv::ArchivoDatos = (dir / "celosia10.kvz").string();
    kv::EstadoProceso = -5;
    orden(40145);
    ASSERT_EQ(kv::EstadoProceso, 0) << (cajas.empty() ? "" : cajas.back());
    espera();
  }
  // The lines of the heading at the top left and of the legend's labels down the right-hand
  // strip of pane k.
  auto lineas = [&](int k, const char* cuando) {
    const kit::Ventana panel = kv::Mp_Ventanas.hModelo[static_cast<size_t>(k)];
    gl::Imagen im;
    EXPECT_TRUE(gl::imagenVentana(panel, im)) << gl::ultimoError();
    std::vector<int> l = lineasOscuras(im, 0, 0, im.ancho / 2, 40);
    const std::vector<int> leyenda = lineasOscuras(im, im.ancho - 70, 0, im.ancho - 1, im.alto - 1);
    l.insert(l.end(), leyenda.begin(), leyenda.end());
    if (HasFailure()) korvane::imagenes::escribeImagen(im, "fallo_textos_" + std::to_string(k) + "_" + cuando + ".png");
    return l;
  };
  std::vector<std::vector<int>> antes;
  for (int k = 0; k < kv::Mp_Ventanas.iMCount; ++k) antes.push_back(lineas(k, "antes"));
  orden(40118);
  espera();
  // The function windows take the place of the layout's last pane.
  ASSERT_GE(kv::Mp_Ventanas.iMCount, 1);
  for (int k = 0; k < kv::Mp_Ventanas.iMCount && k < static_cast<int>(antes.size()); ++k) {
    SCOPED_TRACE("pane " + std::to_string(k + 1));
    const std::vector<int> despues = lineas(k, "despues");
    ASSERT_GE(antes[k].size(), 2u) << "two heading lines (a geometry view has no legend)";
    EXPECT_EQ(despues, antes[k]);
    for (int h : despues) EXPECT_GE(h, korvane::fuentes::AltoLegible);
  }
  kv::CierreKorvane();
}

// A design run on the display asks for a redraw of the model at every cycle: the pane is drawn
// at most at the screen's pace, far fewer times than the cycles, and the run ends on the
// picture of its final design.
TEST_F(ProgramaEnPantalla, ADesignRunDrawsAtTheScreensPaceAndEndsOnItsFinalDesign) {
  cargaCelosiaDiez();
  if (HasFatalFailure()) return;
  int ciclos = 0, dibujosEnCiclos = 0;
  const auto redibuja = kv::enganchesMetodos.RedibujaModelo;
  ASSERT_TRUE(redibuja);
  kv::enganchesMetodos.RedibujaModelo = [&] {
    ++ciclos;
    const int antes = kv::DibujosPanel();
    redibuja();
    dibujosEnCiclos += kv::DibujosPanel() - antes;
  };
  const int antes = kv::DibujosPanel();
  {
    // Every cycle within a thirtieth of a second of the last picture: only the first is drawn.
    const RelojFijo reloj;
    orden(40118);
  }
  const int dibujos = kv::DibujosPanel() - antes;
  kv::enganchesMetodos.RedibujaModelo = redibuja;
  ASSERT_GE(ciclos, 10) << "the run has many cycles";
  EXPECT_EQ(dibujosEnCiclos, 1) << dibujosEnCiclos << " drawn in " << ciclos << " cycles";
  EXPECT_GE(dibujos, 2) << "the first cycle's picture, and the final design's owed at the end";
  const int panes = kv::Mp_Ventanas.iMCount;
  ASSERT_GE(panes, 1);
  const kit::Ventana panel = kv::Mp_Ventanas.hModelo[0];
  gl::Imagen fin, otra;
  ASSERT_TRUE(gl::imagenVentana(panel, fin)) << gl::ultimoError();
  kv::RedibujaModelo();
  ASSERT_TRUE(gl::imagenVentana(panel, otra)) << gl::ultimoError();
  EXPECT_EQ(fin.rgb, otra.rgb) << "the picture at the end is the final design's";
  if (HasFailure()) {
    korvane::imagenes::escribeImagen(fin, "fallo_ritmo_fin.png");
    korvane::imagenes::escribeImagen(otra, "fallo_ritmo_redibujo.png");
  }
  // Two hundred cycles of a command a second apart: a picture each.
  {
    const RelojFijo reloj;
    ASSERT_TRUE(kv::EmpiezaOperacionLarga(40118));
    const int alEmpezar = kv::DibujosPanel();
    for (int i = 0; i < 200; ++i) {
      kv::rt::avanzaRelojPrueba(1.0);
      kv::enganchesMetodos.RedibujaModelo();
    }
    EXPECT_EQ(kv::DibujosPanel() - alEmpezar, 200);
    kv::TerminaOperacionLarga(40118);
    EXPECT_FALSE(kv::RedibujoDebido());
  }
  // Two hundred cycles in a row, faster than any screen: the first drawn, and the one owed
  // drawn when the command ends.
  const RelojFijo reloj;
  kv::rt::avanzaRelojPrueba(1.0);
  ASSERT_TRUE(kv::EmpiezaOperacionLarga(40118));
  const int alEmpezar = kv::DibujosPanel();
  for (int i = 0; i < 200; ++i) kv::enganchesMetodos.RedibujaModelo();
  const int enLaOrden = kv::DibujosPanel() - alEmpezar;
  EXPECT_EQ(enLaOrden, 1);
  kv::TerminaOperacionLarga(40118);
  EXPECT_EQ(kv::DibujosPanel() - alEmpezar, enLaOrden + 1) << "the last state drawn at the end";
  EXPECT_FALSE(kv::RedibujoDebido());
  kv::CierreKorvane();
}

// The function windows of a design run on the display are refreshed at every cycle: each is
// drawn at most at the screen's pace, and the command's end draws the pictures it owes.
TEST_F(ProgramaEnPantalla, ADesignRunDrawsItsFunctionWindowsAtTheScreensPace) {
  cargaCelosiaDiez();
  if (HasFatalFailure()) return;
  int refrescos = 0;
  const auto refresca = kv::enganchesMetodos.RefrescoFunciones;
  ASSERT_TRUE(refresca);
  kv::enganchesMetodos.RefrescoFunciones = [&] {
    ++refrescos;
    refresca();
  };
  const long antes = kv::CuadrosFunciones();
  {
    // Every refresh within a thirtieth of a second of the last picture: the first drawn, the
    // rest owed to the end.
    const RelojFijo reloj;
    orden(40118);
  }
  const long cuadros = kv::CuadrosFunciones() - antes;
  kv::enganchesMetodos.RefrescoFunciones = refresca;
  std::vector<int> ventanas;
  for (int h : kv::Mp_Ventanas.hFuncion)
    if (h > 0 && kit::existeVentana(h)) ventanas.push_back(h);
  ASSERT_FALSE(ventanas.empty()) << "the run opened its function windows";
  ASSERT_GE(refrescos, 10) << "the run has many cycles";
  const long n = static_cast<long>(ventanas.size());
  // The first refresh's pictures, the owed ones at the end, and the window system's first
  // exposure of each new window (which may come before the run ends or after it).
  EXPECT_LE(cuadros, 3 * n) << cuadros << " pictures of " << n << " windows in " << refrescos << " refreshes";
  for (int h : ventanas) EXPECT_FALSE(kv::FuncionDebida(h)) << "window " << h << " shows the run's end";
  // Two hundred redraws of a command a second apart: every window drawn each time.
  {
    const RelojFijo reloj;
    ASSERT_TRUE(kv::EmpiezaOperacionLarga(40118));
    const long alEmpezar = kv::CuadrosFunciones();
    for (int i = 0; i < 200; ++i) {
      kv::rt::avanzaRelojPrueba(1.0);
      kv::DIBFUNSG(false);
    }
    EXPECT_EQ(kv::CuadrosFunciones() - alEmpezar, 200 * n);
    for (int h : ventanas) EXPECT_FALSE(kv::FuncionDebida(h));
    kv::TerminaOperacionLarga(40118);
    EXPECT_EQ(kv::CuadrosFunciones() - alEmpezar, 200 * n) << "nothing owed";
  }
  // Two hundred in a row, faster than any screen: the first drawn, the pictures of the last owed
  // and drawn once when the command ends.
  const RelojFijo reloj;
  kv::rt::avanzaRelojPrueba(1.0);
  ASSERT_TRUE(kv::EmpiezaOperacionLarga(40118));
  const long alEmpezar = kv::CuadrosFunciones();
  for (int i = 0; i < 200; ++i) kv::DIBFUNSG(false);
  EXPECT_EQ(kv::CuadrosFunciones() - alEmpezar, n);
  EXPECT_EQ(std::count_if(ventanas.begin(), ventanas.end(), kv::FuncionDebida), n) << "the last redraws owed every window";
  kv::TerminaOperacionLarga(40118);
  EXPECT_EQ(kv::CuadrosFunciones() - alEmpezar, 2 * n) << "each window owed drawn once at the end";
  for (int h : ventanas) EXPECT_FALSE(kv::FuncionDebida(h));
  kv::CierreKorvane();
}

// The genetic algorithm's graphs on the display: a run draws them at most at the screen's pace
// (a generation drawn less than a thirtieth of a second after the last picture keeps what its
// drawing keeps and owes its windows' pictures), and the command's end draws what it owes, so
// that each window shows the final generation as a run drawn at every generation leaves it.
TEST_F(ProgramaEnPantalla, AGeneticRunDrawsItsGraphsAtTheScreensPace) {
  // Each run compared from a fresh program and load, as the generator's state goes on from one
  // run to the next.
  auto arranca = [&] { cargaCelosiaAG("MAXGEN = 12,"); };
  arranca();
  if (HasFatalFailure()) return;
  // The run; cadaGeneracion: every function window drawn after every generation as well, as
  // on a screen that keeps up with the run. Gives the windows' pictures at its end.
  std::vector<int> ventanas;
  long dibujados = 0, generaciones = 0;
  auto corre = [&](bool cadaGeneracion) {
    const auto redibuja = kv::enganchesAG.redibujoModelo;
    kv::enganchesAG.redibujoModelo = [&] {
      ++generaciones;
      if (redibuja) redibuja();
      if (cadaGeneracion)
        for (int h : ventanas) gl::dibujaVentana(h, true);
    };
    generaciones = 0;
    const long antes = kv::GraficosAGDibujados();
    {
      // Every generation within a thirtieth of a second of the last picture.
      const RelojFijo reloj;
      orden(40121);
    }
    dibujados = kv::GraficosAGDibujados() - antes;
    kv::enganchesAG.redibujoModelo = redibuja;
    ventanas.clear();
    for (int i = 0; i < kv::Mp_Ventanas.iFCount; ++i) {
      const int h = kv::Mp_Ventanas.hFuncion[static_cast<std::size_t>(i)];
      if (h > 0 && kit::existeVentana(h)) ventanas.push_back(h);
    }
    std::vector<std::vector<unsigned char>> imagenes;
    for (int h : ventanas) {
      EXPECT_FALSE(kv::FuncionDebida(h)) << "window " << h << " shows the run's end";
      gl::Imagen im;
      EXPECT_TRUE(gl::imagenVentana(h, im)) << gl::ultimoError();
      imagenes.push_back(im.rgb);
    }
    return imagenes;
  };
  const auto aRitmo = corre(false);
  ASSERT_GE(kv::comunAG.NGENACT, kv::comunAG.MAXGEN) << "the run went through its generations";
  ASSERT_GE(ventanas.size(), 2u);
  // The graphs of one generation, drawn as they come when no command runs.
  const long antes = kv::GraficosAGDibujados();
  kv::DibFunsAG(100, "actv");
  const long porGeneracion = kv::GraficosAGDibujados() - antes;
  ASSERT_GE(porGeneracion, static_cast<long>(ventanas.size()));
  // The first generation drawn, and the owed windows once more at the end; besides, the window
  // system may ask the windows it maps during the run to be drawn (their first exposure arrives
  // when it comes, on a busy machine while the run goes on). Far fewer than a run that draws
  // every generation (ten at least); the exact count, without the window system, is below.
  ASSERT_GE(generaciones, 10);
  EXPECT_LE(dibujados, 4 * porGeneracion) << dibujados << " graphs in " << generaciones << " generations";
  kv::CierreKorvane();
  TearDown();
  vivo = std::make_shared<bool>(true);
  SetUp();
  arranca();
  if (HasFatalFailure()) return;
  const auto cadaGeneracion = corre(true);
  ASSERT_EQ(aRitmo.size(), cadaGeneracion.size());
  for (std::size_t i = 0; i < aRitmo.size(); ++i)
    EXPECT_TRUE(aRitmo[i] == cadaGeneracion[i])
        << "window " << i + 1 << ": the picture at the end is the one of a run drawn at every generation";
  // Two hundred generations' drawings of a command in a row, faster than any screen: the first
  // drawn, the windows owed drawn once when the command ends.
  const RelojFijo reloj;
  kv::rt::avanzaRelojPrueba(1.0);
  ASSERT_TRUE(kv::EmpiezaOperacionLarga(40121));
  const long alEmpezar = kv::GraficosAGDibujados();
  for (int i = 0; i < 200; ++i) kv::DibFunsAG(100, "actv");
  EXPECT_EQ(kv::GraficosAGDibujados() - alEmpezar, porGeneracion);
  EXPECT_EQ(std::count_if(ventanas.begin(), ventanas.end(), kv::FuncionDebida), static_cast<long>(ventanas.size()))
      << "the last drawings owed every window";
  kv::TerminaOperacionLarga(40121);
  EXPECT_EQ(kv::GraficosAGDibujados() - alEmpezar, 2 * porGeneracion) << "the windows owed drawn at the end";
  for (int h : ventanas) EXPECT_FALSE(kv::FuncionDebida(h));
  kv::CierreKorvane();
}

// The genetic algorithm's eleven windows beside the model of a frame of the default size: too
// many for tiles in which a chart can be read, they open as a cascade in front of the second
// pane's place, the first in front. Each chart reads whole at its window's size: its title (up
// to some fifty characters with the values of the last generation) within the window and no
// lower than the legible cell (the tiles of some 130 x 90 pixels cut them to "ficciones d").
// The run draws its windows one after the other and leaves the stacking as it was; a click on a
// window's title brings it to the front, as the window system stacks it, and it stays there
// while the charts are drawn again.
TEST_F(ProgramaEnPantalla, TheGeneticWindowsOpenAsACascadeOfLegibleChartsThatAClickBringsForward) {
  cargaCelosiaAG("MAXGEN = 6, ");
  if (HasFatalFailure()) return;
  orden(40121);
  for (int i = 0; i < 30; ++i) {
    atiendeMensajes(mensajes());
    kit::pausa(0.01);
  }
  const auto& m = kv::Mp_Ventanas;
  ASSERT_EQ(m.iFCount, 11);
  std::vector<int> ventanas;
  for (int k = 0; k < 11; ++k) ventanas.push_back(m.hFuncion[static_cast<std::size_t>(k)]);
  auto delante = [] {
    const std::vector<kit::Ventana> a = usuario::apiladoEnPantalla();
    return a.empty() ? 0 : a.back();
  };
  EXPECT_EQ(delante(), ventanas[0]) << "the first window in front";
  const int legible = kv::fuentes::AltoLegible;
  for (int k = 0; k < 11; ++k) {
    SCOPED_TRACE("window " + std::to_string(k + 1));
    const int v = ventanas[static_cast<std::size_t>(k)];
    int w = 0, h = 0;
    kit::tamanoVentana(v, w, h);
    EXPECT_GE(w, kv::MinimoVentanaFunciones[0] - 1);
    EXPECT_GE(h, kv::MinimoVentanaFunciones[1] - 1);
    gl::Imagen im;
    ASSERT_TRUE(gl::imagenVentana(v, im)) << gl::ultimoError();
    // The title: the dark pixels of the window's top eighth.
    int x0 = im.ancho, x1 = -1, f0 = -1, f1 = -1;
    for (int fila = 0; fila < im.alto / 8; ++fila)
      for (int x = 0; x < im.ancho; ++x) {
        const auto* q = im.pixel(x, fila);
        if (q[0] + q[1] + q[2] >= 200) continue;
        x0 = std::min(x0, x), x1 = std::max(x1, x);
        if (f0 < 0) f0 = fila;
        f1 = fila;
      }
    ASSERT_GE(x1, 0) << "no title";
    EXPECT_GT(x0, 1) << "the title cut at the left";
    EXPECT_LT(x1, im.ancho - 2) << "the title cut at the right";
    EXPECT_GE(f1 - f0 + 1, legible - 2) << "the title's letters";
    if (HasFailure()) korvane::imagenes::escribeImagen(im, "fallo_ag_" + std::to_string(k + 1) + ".png");
  }
  // The charts drawn again, as at every generation: the stacking holds.
  kv::DibFunsAG(100, "actv");
  EXPECT_EQ(delante(), ventanas[0]) << "drawing brought another window forward";
  ASSERT_TRUE(usuario::pulsaTitulo(ventanas[4]));
  EXPECT_EQ(delante(), ventanas[4]) << "the clicked window in front";
  kv::DibFunsAG(100, "actv");
  EXPECT_EQ(delante(), ventanas[4]);
  kv::CierreKorvane();
}

// The portico in every layout, in every model pane: the frame of 6 x 4 about (3, 2) is fitted to
// the part of the pane that the band of the title's two lines and the mark (top) leave (a
// geometry view has no legend), its centre at that part's middle; the beam and the columns are
// drawn where that puts them, all of them below the band.
TEST_F(ProgramaEnPantalla, ThePorticoFitsThePartOfEveryPaneItsTitleAndLegendLeave) {
  ASSERT_GT(cargaEjemploEnPanel("portico.kvz"), 0);
  respondeCajas();
  for (const char* codigo : {"M", "MVTM", "MHMT", "TMTTT", "MHMT2", "MVT2M"}) {
    orden(kv::OrdenDisposicion(codigo));
    ASSERT_EQ(kv::Mp_Ventanas.disposicion, codigo);
    for (int k = 0; k < kv::Mp_Ventanas.iMCount; ++k) {
      SCOPED_TRACE(std::string(codigo) + ", pane " + std::to_string(k + 1));
      const kit::Ventana panel = kv::Mp_Ventanas.hModelo[static_cast<size_t>(k)];
      for (int i = 0; i < 500 && !kv::PreparaPanel(panel); ++i) {
        mensajes();
        kit::pausa(0.01);
      }
      gl::Imagen im;
      ASSERT_TRUE(gl::imagenVentana(panel, im)) << gl::ultimoError();
      const double d = 0.0005 * (im.ancho + im.alto);  // the margin of the model area
      const double w = im.ancho - 2 * d, h = im.alto - 2 * d;
      const kv::prueba::Encuadre e{6, 4, 3, 2, 0, 2, w, h, std::trunc(w), std::trunc(h)};
      // Ink: anything but the background within two pixels of a place (rows from the top).
      auto tinta = [&](double x, double y) {
        const int cx = static_cast<int>(e.px(x)), cy = im.alto - 1 - static_cast<int>(e.py(y));
        for (int yy = cy - 2; yy <= cy + 2; ++yy)
          for (int xx = cx - 2; xx <= cx + 2; ++xx) {
            if (xx < 0 || yy < 0 || xx >= im.ancho || yy >= im.alto) continue;
            const auto* p = im.pixel(xx, yy);
            if (std::abs(p[0] - 218) > 12 || std::abs(p[1] - 232) > 12 || std::abs(p[2] - 255) > 12) return true;
          }
        return false;
      };
      EXPECT_GT(im.alto - 1 - e.py(4), e.arriba()) << "the beam below the band";
      for (double x : {0.75, 1.5, 3.0, 4.5, 5.25}) EXPECT_TRUE(tinta(x, 4)) << "beam at x = " << x;
      for (double y : {0.75, 2.0, 3.25}) {
        EXPECT_TRUE(tinta(0, y)) << "left column at y = " << y;
        EXPECT_TRUE(tinta(6, y)) << "right column at y = " << y;
      }
      EXPECT_FALSE(tinta(3, 2)) << "nothing at the frame's middle";
      if (HasFailure())
        korvane::imagenes::escribeImagen(im, std::string("fallo_encaje_") + codigo + "_" + std::to_string(k + 1) + ".png");
    }
  }
  kv::CierreKorvane();
}

// The portico cut inside its load block (the file ends after its first nodal load).
fs::path porticoCortado(const fs::path& dir) {
  std::ifstream f(fs::path(KORVANE_SOURCE_DIR) / "examples/portico.kvz", std::ios::binary);
  const std::string t((std::istreambuf_iterator<char>(f)), {});
  const auto fin = t.find("2 10.0\n");
  const fs::path corto = dir / "corto.kvz";
  std::ofstream(corto, std::ios::binary) << t.substr(0, fin + 7);
  return corto;
}

// A load that fails, as the program's first or over a good model: a box says so with the reason
// the errors file gives and where that file is; the warnings window (in view, no pane over it)
// shows the same lines; the status bar is back at its idle text. Analizar (F5) then says why
// there is no model. A good model loaded next shows its own warnings only.
class CargaFallidaEnPantalla : public ProgramaEnPantalla, public ::testing::WithParamInterface<bool> {};

TEST_P(CargaFallidaEnPantalla, SaysWhyInABoxAndTheWindowsShowTheCurrentModelOnly) {
  if (GetParam()) {
    ASSERT_GT(cargaEjemploEnPanel("portico.kvz"), 0);
  } else {
    kv::EnlazaSubsistemas();
    kv::PalabrasAlmacen = 2'000'000;
    ASSERT_EQ(kv::IniKorvane(), 0);
    fs::copy_file(fs::path(KORVANE_SOURCE_DIR) / "examples/portico.kvz", dir / "portico.kvz");
  }
  respondeCajas();
  kv::ArchivoDatos = porticoCortado(dir).string();
  kv::EstadoProceso = -5;
  orden(40145);
  ASSERT_EQ(cajas.size(), 1u);
  for (const char* dicho : {"No se ha completado la carga de datos", "corto.kvz", "bloque >CARGAS", "corto.err"})
    EXPECT_NE(cajas[0].find(dicho), std::string::npos) << dicho << " in " << cajas[0];
  EXPECT_EQ(kv::EstadoSalida(), 5);
  EXPECT_EQ(usuario::textoCampo(6), "");
  EXPECT_EQ(kv::Mp_Ventanas.iMCount, 0);
  for (int h : kv::Mp_Ventanas.hModelo) EXPECT_LE(h, 0) << "no pane of a model that is not there";
  ASSERT_GT(kv::Mp_Ventanas.hAvisos, 0);
  EXPECT_NE(kit::textoDeEditor(kv::Mp_Ventanas.hAvisos).find("bloque >CARGAS"), std::string::npos);
  cajas.clear();
  orden(40120);
  ASSERT_EQ(cajas.size(), 1u);
  EXPECT_NE(cajas[0].find("No se ha completado la carga de datos"), std::string::npos) << cajas[0];
  EXPECT_NE(cajas[0].find("bloque >CARGAS"), std::string::npos) << cajas[0];
  cajas.clear();
  kv::ArchivoDatos = (dir / "portico.kvz").string();
  kv::EstadoProceso = -5;
  orden(40145);
  ASSERT_EQ(kv::EstadoProceso, 0);
  EXPECT_EQ(kit::textoDeEditor(kv::Mp_Ventanas.hAvisos).find(">CARGAS"), std::string::npos)
      << kit::textoDeEditor(kv::Mp_Ventanas.hAvisos);
  EXPECT_EQ(usuario::textoCampo(6), "Fin de la entrada de datos");
  kv::CierreKorvane();
}

INSTANTIATE_TEST_SUITE_P(PrimeraOSobreUnModelo, CargaFallidaEnPantalla, ::testing::Bool());

// A layout chosen after an analysis keeps the listing that its first text window showed.
TEST_F(ProgramaEnPantalla, ALayoutChosenKeepsWhatItsTextWindowsShowed) {
  ASSERT_GT(cargaEjemploEnPanel("portico.kvz"), 0);
  respondeCajas();
  orden(kv::OrdenDisposicion("MVTM"));
  orden(40120);
  ASSERT_GT(kv::Mp_Ventanas.nTextosAbiertos, 0);
  const std::string listado = kit::textoDeEditor(kv::Mp_Ventanas.hTexto[0]);
  const std::string titulo = kit::tituloDeVentana(kv::Mp_Ventanas.hTexto[0]);
  ASSERT_NE(listado.find("D E S P L A Z A M I E N T O S"), std::string::npos) << listado.substr(0, 300);
  for (const char* codigo : {"TMTTT", "MHMT2"}) {
    orden(kv::OrdenDisposicion(codigo));
    ASSERT_EQ(kv::Mp_Ventanas.disposicion, codigo);
    EXPECT_EQ(kit::textoDeEditor(kv::Mp_Ventanas.hTexto[0]), listado) << codigo;
    EXPECT_EQ(kit::tituloDeVentana(kv::Mp_Ventanas.hTexto[0]), titulo) << codigo;
  }
  kv::CierreKorvane();
}

// Guardar imagen with the second pane active: the chooser opening over the first pane (whose
// window system asks it to paint again) leaves the second active, and the picture saved is the
// second pane's.
TEST_F(ProgramaEnPantalla, TheImageSavedIsTheActivePanes) {
  ASSERT_GT(cargaEjemploEnPanel("portico.kvz"), 0);
  orden(kv::OrdenDisposicion("MVTM"));
  const kit::Ventana uno = kv::Mp_Ventanas.hModelo[0], dos = kv::Mp_Ventanas.hModelo[1];
  ASSERT_GT(dos, 0);
  for (int i = 0; i < 500 && !(kv::PreparaPanel(uno) && kv::PreparaPanel(dos)); ++i) {
    mensajes();
    kit::pausa(0.01);
  }
  usuario::raton(dos, "abajo", 1, 40, 40);
  usuario::raton(dos, "arriba", 1, 40, 40);
  atiendeMensajes(mensajes());
  ASSERT_EQ(kit::ventanaActual(), dos);
  usuario::selectorDelToolkit();
  const fs::path png = dir / "activa.png";
  bool activaDurante = false, unoActivo = true;
  usuario::cuando(hayModal, [&] {
    usuario::repinta(uno);
    activaDurante = kit::ventanaActual() == dos && usuario::tituloActivo(dos);
    unoActivo = usuario::tituloActivo(uno);
    usuario::escribeEnModal(png.string());
    usuario::enterEnModal();
  });
  orden(kv::OrdenGuardarImagen);
  EXPECT_TRUE(activaDurante);
  EXPECT_FALSE(unoActivo);
  EXPECT_EQ(kit::ventanaActual(), dos);
  const kv::prueba::Decodificada p = kv::prueba::leePNG(png.string());
  int w = 0, h = 0, w1 = 0, h1 = 0;
  kit::tamanoVentana(dos, w, h);
  kit::tamanoVentana(uno, w1, h1);
  ASSERT_NE(h, h1) << "panes told apart by their sizes";
  EXPECT_EQ(p.ancho, w);
  EXPECT_EQ(p.alto, h);
  kv::CierreKorvane();
}

// Resultados > Matrices after an analysis: the window stays over the frame, its grid shows the
// element's 12 x 12 matrix under one row and one column of indices, and Salir while it is open
// ends the program (the window goes with the frame) without its Cerrar.
TEST_F(ProgramaEnPantalla, TheMatricesWindowStaysOverTheFrameAndAQuitEndsIt) {
  ASSERT_GT(cargaEjemploEnPanel("portico.kvz"), 0);
  respondeCajas();
  orden(40120);
  auto vista = std::make_shared<std::vector<std::string>>();
  auto cerradoAMano = std::make_shared<bool>(false);
  usuario::cuando([] { return usuario::dialogoVisible(kv::DialogoMatrices); }, [vista, cerradoAMano] {
    vista->push_back(usuario::dialogoDelMarco(kv::DialogoMatrices) ? "sobre el marco" : "suelta");
    usuario::pulsaBotonDialogo(kv::DialogoMatrices, kv::BotonMatMostrar);
    usuario::cuando([] {
      std::string t;
      return usuario::celdaMostrada(kv::DialogoMatrices, kv::CampoMatTabla, 0, 0, t);
    }, [vista, cerradoAMano] {
      std::string t;
      for (auto [f, c] : {std::pair{-1, 0}, {-1, 11}, {0, -1}, {11, -1}}) {
        usuario::celdaMostrada(kv::DialogoMatrices, kv::CampoMatTabla, f, c, t);
        vista->push_back(t);
      }
      vista->push_back(usuario::celdaMostrada(kv::DialogoMatrices, kv::CampoMatTabla, 12, 0, t) ? "13 filas" : "12 filas");
      usuario::eligeMenu(40124);
      usuario::despues(60, [cerradoAMano] {
        if (!usuario::dialogoVisible(kv::DialogoMatrices)) return;
        *cerradoAMano = true;
        usuario::pulsaBotonDialogo(kv::DialogoMatrices, kv::BotonMatCerrar);
      });
    });
  });
  orden(kv::OrdenMatrices);
  EXPECT_FALSE(*cerradoAMano) << "the quit waited for Cerrar";
  EXPECT_FALSE(usuario::dialogoVisible(kv::DialogoMatrices));
  const std::vector<std::string> esperado = {"sobre el marco", "1", "12", "1", "12", "12 filas"};
  EXPECT_EQ(*vista, esperado);
  // The quit is the frame's next message: the program ends, with status 0.
  atiendeMensajes(mensajes());
  EXPECT_EQ(kv::EstadoProceso, -1);
  EXPECT_EQ(kv::EstadoSalida(), 0);
  kv::CierreKorvane();
}

// Datos opens the section table and the material database: each dialog shows its catalogue
// (IPE, ACERO) and closes by its Cerrar.
TEST_F(ProgramaEnPantalla, TheCatalogueDialogsOpenFromTheDataMenu) {
  ASSERT_GT(cargaEjemploEnPanel("portico.kvz"), 0);
  struct Caso {
    int orden, dialogo;
    const char* texto, *entrada;
  };
  for (const Caso& c : {Caso{kv::OrdenTablaPerfiles, kv::DialogoPerfiles, "&Tabla de perfiles...", ";80;100;"},
                        Caso{kv::OrdenBaseMateriales, kv::DialogoMateriales, "&Base de datos de materiales...", "S275"}}) {
    SCOPED_TRACE(c.texto);
    EXPECT_EQ(usuario::textoItem(c.orden), c.texto);
    auto filas = std::make_shared<std::string>();
    const int d = c.dialogo;
    usuario::cuando([d] { return usuario::dialogoVisible(d); }, [d, filas] {
      for (int f = 0; f < 4; ++f) {
        std::string t;
        if (usuario::celdaMostrada(d, kv::CampoCatTabla, f, -1, t)) *filas += t + ";";
      }
      usuario::pulsaBotonDialogo(d, kv::BotonCatCerrar);
    });
    ASSERT_TRUE(usuario::eligeMenu(c.orden));
    atiendeMensajes(mensajes());
    EXPECT_NE(filas->find(c.entrada), std::string::npos) << *filas;
    EXPECT_TRUE(filas->rfind(";", 0) == 0) << "the units' row first, without a name: " << *filas;
    EXPECT_FALSE(usuario::dialogoVisible(d));
  }
  kv::CierreKorvane();
}

// The frame closed while the program loads its first model: the user's quit, whatever the load
// read by then, ends the run with status 0.
TEST_F(ProgramaEnPantalla, ClosingTheFrameWhileTheModelLoadsIsAQuit) {
  kv::EnlazaSubsistemas();
  kv::PalabrasAlmacen = 2'000'000;
  ASSERT_EQ(kv::IniKorvane(), 0);
  fs::copy_file(fs::path(KORVANE_SOURCE_DIR) / "examples/portico.kvz", dir / "portico.kvz");
  respondeCajas();
  usuario::cierraMarco();
  kv::ArchivoDatos = (dir / "portico.kvz").string();
  kv::EstadoProceso = -5;
  orden(40145);
  EXPECT_EQ(kv::EstadoProceso, -1);
  EXPECT_FALSE(kv::PasoBucle()) << "the program ends";
  EXPECT_EQ(kv::EstadoSalida(), 0);
  EXPECT_TRUE(cajas.empty()) << cajas.front();
  kv::CierreKorvane();
}

}  // namespace
}  // namespace prueba
