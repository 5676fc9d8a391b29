// The frame in windows: the display, the frame at 80 % of the screen, the program on an
// example model, the close request, and the headless run beside a display.
#include <algorithm>
#include <cstdlib>
#include <regex>

#include "platform/gl/gl.h"
#include "platform/images/images.h"
#include "platform/rt/texto.h"
#include "ventanas/ventanas_prueba.h"

namespace kv = korvane;
namespace kit = korvane::kit;

namespace prueba {
namespace {

TEST(Pantalla, TheDisplayOpensBeforeTheToolkitTouchesIt) {
  ASSERT_TRUE(usuario::pantallaDisponible()) << "no display: the window tests run under xvfb-run";
}

TEST(Pantalla, WithoutADisplayTheKitStaysHeadless) {
  kit::reiniciaKit();
  const char* antes = std::getenv("DISPLAY");
  const std::string guardado = antes ? antes : "";
  ::unsetenv("KORVANE_KIT");
  ::setenv("DISPLAY", ":9999", 1);  // no server there
  EXPECT_EQ(kit::iniciaKit(), kit::Backend::SinVentanas);
  EXPECT_TRUE(kit::sinVentanas());
  ::setenv("DISPLAY", guardado.c_str(), 1);
  ::setenv("KORVANE_KIT", "headless", 1);
  EXPECT_EQ(kit::iniciaKit(), kit::Backend::SinVentanas) << "KORVANE_KIT=headless wins";
  ::unsetenv("KORVANE_KIT");
}

class Marco : public Ventanas {};

TEST_F(Marco, OpensAtEightyPerCentOfTheScreen) {
  ASSERT_TRUE(usuario::marcoVisible());
  int sw, sh, x, y, w, h;
  usuario::pantalla(sw, sh);
  usuario::lugarDelMarco(x, y, w, h);
  EXPECT_EQ(w, sw * 8 / 10);
  EXPECT_EQ(h, sh * 8 / 10);
  EXPECT_NEAR(x + w / 2, sw / 2, 2) << "centred";
  EXPECT_NEAR(y + h / 2, sh / 2, 2);
  int aw, ah;
  kit::tamanoVentana(kit::VentanaPrincipal, aw, ah);
  EXPECT_EQ(aw, w) << "the client area spans the frame";
  EXPECT_LT(ah, h) << "below the menu and tool bars, above the status bar";
}

TEST_F(Marco, TheWindowManagersCloseIsACloseRequestOfTheFrame) {
  usuario::cierraMarco();
  const auto ms = mensajes();
  ASSERT_EQ(ms.size(), 1u);
  EXPECT_EQ(ms[0].tipo, kit::MsjCierre);
  EXPECT_EQ(ms[0].ventana, kit::VentanaPrincipal);
  EXPECT_TRUE(usuario::marcoVisible()) << "the program decides";
}

TEST_F(Marco, TheProgramOpensTheExampleWithTheFullMenuAndEndsOnAClose) {
  fs::copy_file(KORVANE_SOURCE_DIR "/examples/celosia.kvz", dir / "celosia.kvz");
  const std::string modelo = (dir / "celosia.kvz").string();
  std::string recienteMostrado, titulo;
  int menu = 0;
  bool completo = false;
  // Once the model is loaded, as the user would see it.
  usuario::cuando([&] { return kv::OperacionEnCurso == 0 && kv::Configuracion.recientes[0] == modelo; },
                  [&] {
    menu = kit::menuActual();
    completo = usuario::itemVisible(40120) && usuario::itemActivo(40120);
    recienteMostrado = usuario::textoItem(kv::PrimeraOrdenReciente);
    usuario::cierraMarco();
  });
  const char* argv[] = {"korvane", modelo.c_str()};
  EXPECT_EQ(kv::Korvane(2, argv), 0);
  EXPECT_EQ(menu, kv::MenuCompleto);
  EXPECT_TRUE(completo) << "Analizar in the full menu";
  EXPECT_EQ(recienteMostrado, "1 " + modelo) << "the model first in the recent files";
  const std::string par = lee(conf / "korvane" / "Vodidide.par");
  EXPECT_NE(par.find("Reciente1 = " + modelo), std::string::npos) << par;
  EXPECT_TRUE(fs::exists(dir / "celosia.rst"));
}

TEST_F(Marco, HeadlessBesideADisplayWritesWhatItWritesWithout) {
  fs::create_directories(dir / "a");
  fs::create_directories(dir / "b");
  for (const char* d : {"a", "b"})
    fs::copy_file(KORVANE_SOURCE_DIR "/examples/portico.kvz", dir / d / "portico.kvz");
  auto corre = [&](const char* sub, bool conPantalla) {
    const std::string orden = std::string("cd '") + (dir / sub).string() + "' && " +
                              (conPantalla ? "" : "env -u DISPLAY ") + "XDG_CONFIG_HOME='" +
                              conf.string() + "' KORVANE_KIT=headless '" KORVANE_EXE
                              "' portico.kvz > salida.txt 2> errores.txt";
    std::string guion = "printf '40120\\n40124\\n' | sh -c \"" + orden + "\"";
    return std::system(guion.c_str());
  };
  ASSERT_EQ(corre("a", true), 0);
  ASSERT_EQ(corre("b", false), 0);
  // The same files, up to the clock of their page headers and the seconds of the CPU-time
  // table.
  auto sinHoras = [](const std::string& t) {
    static const std::regex fechaHora(R"(\d\d/\d\d/\d{4}\s+\d\d:\d\d:\d\d)");
    static const std::regex segundos(R"(\n( .{8} +)\d+\.\d{3}( +\d+)(?=\n))");
    return std::regex_replace(std::regex_replace(t, fechaHora, "dd/mm/aaaa hh:mm:ss"), segundos,
                              "\n$1s.sss$2");
  };
  for (const char* ext : {".rst", ".evd", ".err", ".avs"}) {
    const std::string a = lee(dir / "a" / (std::string("portico") + ext));
    const std::string b = lee(dir / "b" / (std::string("portico") + ext));
    EXPECT_FALSE(a.empty() && std::string(ext) == ".rst");
    EXPECT_EQ(sinHoras(a), sinHoras(b)) << ext;
  }
}

}  // namespace
}  // namespace prueba

namespace prueba {
namespace {

class Uso : public Ventanas {
 protected:
  void SetUp() override {
    Ventanas::SetUp();
    usuario::selectorDelToolkit();
    for (const char* m : {"celosia.kvz", "portico.kvz"})
      fs::copy_file(fs::path(KORVANE_SOURCE_DIR "/examples") / m, dir / m);
  }
};

TEST_F(Uso, AModelLoadsByTheChooserAndAgainByTheRecentFiles) {
  const std::string celosia = (dir / "celosia.kvz").string();
  const std::string portico = (dir / "portico.kvz").string();
  std::string elegido, recientes;
  // Started on one model, the user opens another by the chooser, then goes back to the
  // first by the recent files, then leaves by the menu.
  // Each step waits for what the user would see before it.
  auto cargado = [&](const std::string& m) {
    return [&, m] { return kv::OperacionEnCurso == 0 && kv::Configuracion.recientes[0] == m; };
  };
  usuario::cuando(cargado(celosia), [&] { EXPECT_TRUE(usuario::eligeMenu(40145)); });
  usuario::cuando(hayModal, [&] {
    elegido = usuario::modalMostrada();
    EXPECT_TRUE(usuario::escribeEnModal(portico));
    EXPECT_TRUE(usuario::pulsaEnModal("Aceptar"));
    usuario::cuando(cargado(portico), [&] {
      recientes = usuario::textoItem(40501) + "|" + usuario::textoItem(40502);
      EXPECT_TRUE(usuario::eligeMenu(40502));
      usuario::cuando(cargado(celosia), [&] { EXPECT_TRUE(usuario::eligeMenu(40124)); });
    });
  });
  const char* argv[] = {"korvane", celosia.c_str()};
  EXPECT_EQ(kv::Korvane(2, argv), 0);
  EXPECT_EQ(elegido, "Cargar datos");
  EXPECT_EQ(recientes, "1 " + portico + "|2 " + celosia);
  EXPECT_EQ(kv::Configuracion.recientes[0], celosia) << "the recent file loaded again";
  EXPECT_EQ(kv::Configuracion.recientes[1], portico);
  EXPECT_TRUE(fs::exists(dir / "portico.rst"));
}

// The file chooser speaks the program's language, and a path typed into its name field is
// taken with Enter (no button pressed).
TEST_F(Uso, TheFileChooserSpeaksSpanishAndTakesATypedPathWithEnter) {
  const std::string destino = (dir / "imagen.png").string();
  std::vector<std::string> textos;
  usuario::cuando(hayModal, [&] {
    textos = usuario::textosDeModal();
    EXPECT_TRUE(usuario::escribeEnModal(destino));
    EXPECT_TRUE(usuario::enterEnModal());
  });
  std::string nombre;
  EXPECT_TRUE(kit::eligeArchivo("Guardar imagen de la ventana", "Imágenes PNG (*.png)|*.png|", dir.string(),
                                nombre, true));
  EXPECT_EQ(nombre, destino);
  auto tiene = [&](const std::string& t) { return std::find(textos.begin(), textos.end(), t) != textos.end(); };
  for (const char* t : {"Nombre:", "Cancelar", "Mostrar:"}) EXPECT_TRUE(tiene(t)) << t;
  for (const char* t : {"Filename:", "Name", "Cancel", "Show:", "Save", "OK"}) EXPECT_FALSE(tiene(t)) << t;
  // Opening: the same texts, the typed name of an existing file taken with Enter too.
  usuario::cuando(hayModal, [&] {
    textos = usuario::textosDeModal();
    EXPECT_TRUE(usuario::escribeEnModal((dir / "portico.kvz").string()));
    EXPECT_TRUE(usuario::enterEnModal());
  });
  EXPECT_TRUE(kit::eligeArchivo("Cargar datos", "Datos del modelo (*.kvz)|*.kvz|", dir.string(), nombre));
  EXPECT_EQ(nombre, (dir / "portico.kvz").string());
  EXPECT_TRUE(tiene("Nombre:"));
  EXPECT_FALSE(tiene("Cancel"));
}

TEST_F(Uso, TheHelpOpensOnItsContents) {
  menuCompleto();
  ASSERT_TRUE(usuario::eligeMenu(kv::OrdenAyuda));
  kit::Mensaje m = siguiente();
  kv::RegistroMensaje r = kv::RegistroDeMensaje(m);
  kv::ProcesaMensajesMenu(r);
  std::string titulo;
  ASSERT_TRUE(usuario::ayudaMostrada(titulo));
  EXPECT_EQ(titulo, "Ayuda de Korvane");
  EXPECT_FALSE(kit::muestraAyuda("../menus.txt")) << "only pages of the help folder";
}

// The text between the first <title> and </title> of a help page, in the program's text.
std::string tituloDePagina(const fs::path& pagina) {
  const std::string t = prueba::lee(pagina);
  const std::size_t a = t.find("<title>"), b = t.find("</title>");
  return a == std::string::npos || b == std::string::npos ? "" : kv::utf8ACp1252(t.substr(a + 7, b - a - 7));
}

// From F1, every page the contents name opens in the help window with its own title, and every
// link of every page names a page of the help folder.
TEST_F(Uso, EveryHelpPageOpensFromTheContents) {
  menuCompleto();
  ASSERT_TRUE(usuario::eligeMenu(kv::OrdenAyuda));
  kit::Mensaje m = siguiente();
  kv::RegistroMensaje r = kv::RegistroDeMensaje(m);
  kv::ProcesaMensajesMenu(r);
  const fs::path ayuda = fs::path(kit::carpetaRecursos()) / "ayuda";
  const std::regex enlace("href=\"([^\"#]+)\"");
  const std::string indice = prueba::lee(ayuda / "indice.html");
  std::vector<std::string> paginas;
  for (std::sregex_iterator i(indice.begin(), indice.end(), enlace), fin; i != fin; ++i) paginas.push_back((*i)[1]);
  ASSERT_GE(paginas.size(), 7u) << "the language, axes, design, catalogues, menus, files and messages";
  for (const std::string& p : paginas) {
    SCOPED_TRACE(p);
    ASSERT_TRUE(kit::muestraAyuda(p));
    std::string titulo;
    ASSERT_TRUE(usuario::ayudaMostrada(titulo));
    EXPECT_FALSE(titulo.empty());
    EXPECT_EQ(titulo, tituloDePagina(ayuda / p));
    const std::string texto = prueba::lee(ayuda / p);
    for (std::sregex_iterator i(texto.begin(), texto.end(), enlace), fin; i != fin; ++i)
      EXPECT_TRUE(fs::is_regular_file(ayuda / std::string((*i)[1]))) << (*i)[1];
  }
}

// Every help page with a table, in the help window at its first width, scrolled through from top
// to bottom: nothing of the page (a table's border, a cell's words) reaches the last two columns
// of the text left of the vertical scroll bar. The tables were laid out from the text's indent as
// wide as the window, and ran under the scroll bar and past the edge with no way to see their
// end ("según" cut at the right of the menus' first table). At the narrowest width the window
// can be made, what reaches that edge can be scrolled to: the horizontal scroll bar is shown.
TEST_F(Uso, TheHelpsTablesFitTheWidthOfItsWindow) {
  menuCompleto();
  const fs::path ayuda = fs::path(kit::carpetaRecursos()) / "ayuda";
  int paginas = 0;
  for (const auto& e : fs::directory_iterator(ayuda)) {
    if (e.path().extension() != ".html" || prueba::lee(e.path()).find("<table") == std::string::npos) continue;
    ++paginas;
    const std::string p = e.path().filename().string();
    ASSERT_TRUE(kit::muestraAyuda(p)) << p;
    for (const int ancho : {720, 420}) {
      SCOPED_TRACE(p + " at " + std::to_string(ancho));
      std::vector<unsigned char> rgb;
      int w = 0, h = 0, texto = 0, largo = 0;
      bool aLoAncho = false;
      ASSERT_TRUE(usuario::imagenAyuda(ancho, 0, rgb, w, h, texto, largo, aLoAncho));
      EXPECT_EQ(w, ancho);
      if (ancho == 720) {
        EXPECT_FALSE(aLoAncho) << "the page is wider than the window";
      }
      for (int desde = 0; desde < std::max(largo, 1); desde += h / 2) {
        ASSERT_TRUE(usuario::imagenAyuda(ancho, desde, rgb, w, h, texto, largo, aLoAncho));
        int oscuros = 0;
        // The frame's rows at the top and bottom are not the page's.
        for (int y = 4; y < h - 4; ++y)
          for (int x = texto - 2; x < texto; ++x) {
            const unsigned char* q = &rgb[(static_cast<std::size_t>(y) * w + x) * 3];
            oscuros += q[0] + q[1] + q[2] < 300;
          }
        if (oscuros == 0 || aLoAncho) continue;
        ADD_FAILURE() << oscuros << " pixels of the page at its right edge from row " << desde;
        kv::gl::Imagen im;
        im.ancho = w;
        im.alto = h;
        im.rgb.assign(rgb.begin(), rgb.end());
        kv::imagenes::escribeImagen(im, "fallo_ayuda_" + e.path().stem().string() + "_" + std::to_string(ancho) + ".png");
        break;
      }
    }
  }
  EXPECT_GE(paginas, 6);
}

}  // namespace
}  // namespace prueba
