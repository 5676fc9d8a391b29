// The window set in windows: each layout opens its panes where the README says, a resize
// reaches the window steps with the new size, the status bar cuts its texts, the boxes,
// the choosers and the files opened as text.
#include <map>

#include "ventanas/ventanas_prueba.h"

namespace kv = korvane;
namespace kit = korvane::kit;

namespace prueba {
namespace {

// Fixture for the window set: menu, window table and warnings editor are ready, but no layout is
// open yet. Tests that need one open it themselves through DisposicionVentanas or the menu.
class Disposiciones : public Ventanas {
 protected:
  void SetUp() override {
    Ventanas::SetUp();
    menuCompleto();
    kv::IniVentanas();
    // The warnings strip is part of the set but no layout opens it, so its handle is registered
    // here; the area check below counts it with the panes.
    kv::Mp_Ventanas.hAvisos = kit::abreEditor("Avisos");
  }
};

TEST_F(Disposiciones, EachLayoutOpensItsPanesWithTheirCountsAndHandles) {
  struct Caso {
    const char* codigo;
    int modelos, textos;
  };
  // The counts can be read from the code: MVT2M has two M for two models, and T2 stands for two
  // texts. The cases run one on top of the other, so each also tests the change from the previous
  // layout.
  const Caso casos[] = {{"M", 1, 0},    {"MVTM", 2, 1},  {"MHMT", 2, 1},
                        {"TMTTT", 1, 4}, {"MHMT2", 2, 2}, {"MVT2M", 2, 2}};
  int aw, ah;
  kit::tamanoVentana(kit::VentanaPrincipal, aw, ah);
  for (const Caso& c : casos) {
    ASSERT_EQ(kv::DisposicionVentanas(c.codigo), 0) << c.codigo;
    const auto& m = kv::Mp_Ventanas;
    EXPECT_EQ(m.disposicion, c.codigo);
    EXPECT_EQ(m.iMCount, c.modelos) << c.codigo;
    EXPECT_EQ(m.nTextosAbiertos, c.textos) << c.codigo;
    EXPECT_EQ(m.modeloAbierto, 1);
    EXPECT_TRUE(usuario::itemMarcado(kv::OrdenDisposicion(c.codigo))) << c.codigo;
    // Every pane a shown window of its own kind; together with the warnings strip they
    // cover the client area without overlapping.
    std::vector<int> hs;
    // All four model slots are checked, since those a layout does not use must be -1 and not keep
    // a handle from the layout before.
    for (int i = 0; i < 4; ++i) {
      if (i < c.modelos) {
        ASSERT_TRUE(kit::existeVentana(m.hModelo[i])) << c.codigo;
        EXPECT_EQ(usuario::claseDelCliente(m.hModelo[i]), "lienzo");
        hs.push_back(m.hModelo[i]);
      } else {
        EXPECT_EQ(m.hModelo[i], -1);
      }
    }
    for (int i = 0; i < c.textos; ++i) {
      ASSERT_TRUE(kit::existeVentana(m.hTexto[i]));
      EXPECT_EQ(usuario::claseDelCliente(m.hTexto[i]), "editor");
      hs.push_back(m.hTexto[i]);
    }
    hs.push_back(m.hAvisos);
    long area = 0;
    for (int h : hs) {
      int x, y, w, hh;
      ASSERT_TRUE(usuario::lugarDelCliente(h, x, y, w, hh));
      // The place obtained is that of the client area, so the frame is added back: a border on
      // both sides in width, the title and one border in height.
      area += static_cast<long>(w + 2 * kit::BordeVentana) * (hh + kit::TituloVentana + kit::BordeVentana);
    }
    // Overlapping panes would push the ratio above 1 and gaps would pull it below; one per cent is
    // left for rounding.
    EXPECT_NEAR(static_cast<double>(area) / (static_cast<double>(aw) * ah), 1.0, 0.01)
        << c.codigo;
    EXPECT_EQ(kit::ventanasAbiertas().size(), hs.size()) << "the panes of the last layout closed";
  }
  // The answer is queued before the call that raises the box, which would otherwise wait for a
  // user.
  kit::encolaRespuesta(kit::Respuesta::Aceptar);  // the error box
  EXPECT_EQ(kv::DisposicionVentanas("XYZ"), 1);
  // MVT2M is the last layout of the table above, so reordering the cases changes what is expected
  // here.
  EXPECT_EQ(kv::Mp_Ventanas.disposicion, "MVT2M") << "an unknown code changes nothing";
}

TEST_F(Disposiciones, TheLayoutCommandOpensItAndAResizeReachesTheWindowSteps) {
  std::map<std::string, std::vector<std::pair<int, int>>> tamanos;
  // Stands in for the program's step and notes each size under the pane's handle, which arrives as
  // text.
  kv::FijaPaso("DimVentanaModelo", [&](const std::string& h) {
    int w, hh;
    kit::tamanoVentana(std::stoi(h), w, hh);
    tamanos[h].emplace_back(w, hh);
    return 0;
  });
  int redibujos = 0;
  kv::FijaPaso("RedibujaModelo", [&](const std::string&) { return ++redibujos, 0; });
  ASSERT_TRUE(usuario::eligeMenu(kv::OrdenDisposicion("MHMT")));
  // Choosing the menu item only leaves a message; the layout opens when it is processed here.
  kv::ProcesarMensaje();
  ASSERT_EQ(kv::Mp_Ventanas.disposicion, "MHMT");
  // One entry for each model pane of MHMT; the text pane does not go through this step.
  ASSERT_EQ(tamanos.size(), 2u);
  EXPECT_GE(redibujos, 1);
  const std::string h1 = std::to_string(kv::Mp_Ventanas.hModelo[0]);
  const auto antes = tamanos[h1].back();
  // Emptied so that whatever is found after the resize was caused by it.
  tamanos.clear();
  int x, y, w, h;
  usuario::lugarDelMarco(x, y, w, h);
  usuario::redimensionaMarco(w - 200, h - 100);
  kv::ProcesarMensaje();
  // Stops here if nothing arrived, because taking the last element of an empty list is undefined.
  ASSERT_FALSE(tamanos[h1].empty()) << "the resize reached the pane's step";
  const auto despues = tamanos[h1].back();
  // The pane spans the frame's width and loses the full 200. The 100 lost in height are shared
  // with the panes above or below, so it is only required to shrink.
  EXPECT_EQ(despues.first, antes.first - 200);
  EXPECT_LT(despues.second, antes.second);
  int aw, ah;
  kit::tamanoVentana(kit::VentanaPrincipal, aw, ah);
  EXPECT_EQ(kv::Mp_Ventanas.W, aw) << "the set's size follows the frame";
  EXPECT_EQ(kv::Mp_Ventanas.H, ah);
  kv::FijaPaso("DimVentanaModelo", {});
}

TEST_F(Disposiciones, ADrawWhileALongCommandRunsWaitsForItsEnd) {
  int redibujos = 0;
  kv::FijaPaso("RedibujaModelo", [&](const std::string&) { return ++redibujos, 0; });
  ASSERT_EQ(kv::DisposicionVentanas("M"), 0);
  // The handler resizes the frame and processes messages while its own command is still running,
  // which is when a redraw could get in.
  kv::RegistraOrden(40118, [&](kv::RegistroMensaje&) {
    int x, y, w, h;
    usuario::lugarDelMarco(x, y, w, h);
    usuario::redimensionaMarco(w - 50, h);
    kv::ProcesarMensaje();
    EXPECT_EQ(redibujos, 0) << "the command may be changing what the pane draws";
  });
  orden(40118);
  // Exactly one: the pending draw is neither lost nor repeated.
  EXPECT_EQ(redibujos, 1) << "drawn once the command ended";
}

TEST_F(Disposiciones, AClosedPaneLeavesItsSlot) {
  ASSERT_EQ(kv::DisposicionVentanas("MVTM"), 0);
  const int h2 = kv::Mp_Ventanas.hModelo[1];
  ASSERT_TRUE(usuario::pulsaCierre(h2));
  // The slot is released while messages are processed, not by the click itself.
  kv::ProcesarMensaje();
  EXPECT_FALSE(kit::existeVentana(h2));
  EXPECT_EQ(kv::Mp_Ventanas.hModelo[1], -1);
  // modeloAbierto counts on one model pane being left, so closing the second must not clear it.
  EXPECT_EQ(kv::Mp_Ventanas.modeloAbierto, 1) << "pane 1 is still open";
}

TEST_F(Disposiciones, AClickOnATitleBringsTheWindowToTheFront) {
  kit::Ventana a = kit::abreVentana("A", 0, 0, 6000, 6000);
  // Placed so that it overlaps A. Being opened later it starts in front, which gives the click
  // something to change.
  kit::Ventana b = kit::abreVentana("B", 3000, 3000, 6000, 6000);
  EXPECT_TRUE(usuario::enPrimerPlano(b));
  usuario::raton(a, "abajo", 1, 2, 2);
  EXPECT_TRUE(usuario::enPrimerPlano(a));
  // The window in front and the kit's current window must go together, or later commands would act
  // on another one.
  EXPECT_EQ(kit::ventanaActual(), a);
}

TEST_F(Disposiciones, StatusTextsAreCutAtEighty) {
  ASSERT_EQ(usuario::camposBarra(), 6);
  const std::string largo(100, 'x');
  kv::BarraEstado(6, "TEXTO", largo);
  EXPECT_EQ(usuario::textoCampo(6), std::string(80, 'x'));
  // TEXNUM joins the number to the text with nothing in between; the blank in the result comes
  // from "SN: " itself.
  kv::BarraEstado(2, "TEXNUM", "SN: ", 12);
  EXPECT_EQ(usuario::textoCampo(2), "SN: 12");
  // The new format also has six fields, so the count alone would not show that the bar was
  // rebuilt; the emptied field does.
  kv::FormatoBarraEstado(2);
  EXPECT_EQ(usuario::camposBarra(), 6);
  EXPECT_EQ(usuario::textoCampo(6), "") << "a new layout clears the fields";
}

TEST_F(Disposiciones, BoxesWaitForTheUsersButton) {
  // The box blocks its caller, so the press is armed first and happens as soon as a modal window
  // appears.
  usuario::cuando(hayModal, [] {
    EXPECT_EQ(usuario::modalMostrada(), "Korvane");
    EXPECT_TRUE(usuario::pulsaEnModal("No"));
  });
  // Neither of the two answers, so the 0 read afterwards must have been written by the call.
  int r = -1;
  kv::PreguntaSiNo({"¿Seguir con el diseño?"}, 40, 1, r);
  EXPECT_EQ(r, 0);
  // The default button of this box is Aceptar, which makes the difference visible: closing it must
  // not count as accepting.
  usuario::cuando(hayModal, [] { EXPECT_TRUE(usuario::cierraModal()); });
  EXPECT_EQ(kit::cajaMensaje("Aviso", "Texto", kit::Icono::Atencion, kit::Botones::AceptarCancelar,
                             kit::Respuesta::Aceptar),
            kit::Respuesta::Cancelar)
      << "closing the box is its cancel";
  // Both boxes are on record in the order they appeared; the size is asserted before the first one
  // is read.
  ASSERT_EQ(kit::cajasRegistradas().size(), 2u);
  EXPECT_EQ(kit::cajasRegistradas()[0].respuesta, kit::Respuesta::No);
}

TEST_F(Disposiciones, ACancelledChooserLeavesTheLoadWithState2) {
  usuario::selectorDelToolkit();
  std::string chooser;
  // This closes the chooser, while the queued answer below is for the message box that follows it.
  usuario::cuando(hayModal, [&] {
    chooser = usuario::modalMostrada();
    EXPECT_TRUE(usuario::cierraModal());
  });
  kit::encolaRespuesta(kit::Respuesta::Aceptar);  // the box that says so
  orden(40145);
  EXPECT_EQ(chooser, "Cargar datos");
  EXPECT_EQ(kv::EstadoProceso, 2);
  EXPECT_NE(ultimaCaja().find("No se ha elegido"), std::string::npos);
}

TEST_F(Disposiciones, AFileThatIsNotUtf8ShowsAsCp1252) {
  // F3 followed by a plain n is not valid UTF-8, so the file has to be taken as cp1252, where F3
  // is ó.
  escribe(dir / "viejo.txt", "Cimentaci\xF3n\nZapata \xE1rea\n");
  escribe(dir / "nuevo.txt", "Cimentaci\xC3\xB3n\n");
  kit::Ventana v = kit::abreEditor("Texto");
  ASSERT_TRUE(kit::abreArchivoEnEditor(v, (dir / "viejo.txt").string()));
  EXPECT_EQ(kit::textoDeEditor(v), "Cimentaci\xF3n\nZapata \xE1rea\n");
  // The newline at the end does not count as a third, empty line.
  EXPECT_EQ(kit::lineasEditor(v), 2);
  ASSERT_TRUE(kit::abreArchivoEnEditor(v, (dir / "nuevo.txt").string()));
  // The file held C3 B3 for the ó and the editor gives back F3: text from either encoding ends up
  // in the same form.
  EXPECT_EQ(kit::textoDeEditor(v), "Cimentaci\xF3n\n");
  kit::anadeTextoEditor(v, "más\n");
  EXPECT_EQ(kit::textoDeEditor(v), "Cimentaci\xF3n\nmás\n");
  EXPECT_FALSE(kit::abreArchivoEnEditor(v, (dir / "no_existe.txt").string()));
}

// The window on the screen keeps the last lines of an editor with a bound, as the kit does
// without windows.
TEST_F(Disposiciones, AnEditorOnTheScreenKeepsItsLastLines) {
  kit::Ventana v = kit::abreEditor("Avisos");
  // From here on the oldest lines go as new ones arrive: after 500 additions only 499 and 500
  // remain.
  kit::limitaLineasEditor(v, 2);
  for (int i = 1; i <= 500; ++i) kit::anadeTextoEditor(v, std::to_string(i) + "\n");
  EXPECT_EQ(kit::textoDeEditor(v), "499\n500\n");
  kit::ponTextoEditor(v, "a\nb\nc\n");
  // The bound also holds for text set as a whole: of a, b, c and the added d only the last two
  // lines are left.
  kit::anadeTextoEditor(v, "d\n");
  EXPECT_EQ(kit::textoDeEditor(v), "c\nd\n");
}

TEST_F(Disposiciones, AGlPaneCallsTheProgramsDrawingWithItsSize) {
  kit::Ventana v = kit::abreVentana("Modelo 1", 0, 0, 5000, 5000);
  int llamadas = 0, wv = 0, hv = 0;
  // Setting a drawing function is what turns the pane into a GL one; the class checked below
  // changes from lienzo to gl.
  kit::fijaDibujo(v, [&](kit::Ventana p, int w, int h) {
    EXPECT_EQ(p, v);
    ++llamadas;
    wv = w;
    hv = h;
  });
  EXPECT_EQ(usuario::claseDelCliente(v), "gl");
  // Only asks for a redraw. The function is called later, while the loop below lets the window
  // system work.
  kit::redibujaVentana(v);
  // The window system draws it when it likes: half a minute at most, however loaded the machine.
  for (int i = 0; i < 1500 && llamadas == 0; ++i) kit::pausa(0.02);
  EXPECT_GE(llamadas, 1);
  int w, h;
  kit::tamanoVentana(v, w, h);
  // The size handed to the drawing must be the one the kit reports, or the picture would not fill
  // the pane.
  EXPECT_EQ(wv, w);
  EXPECT_EQ(hv, h);
  EXPECT_TRUE(kit::contextoVentana(v));
  // An empty function turns the pane back into a canvas and its context goes with it. It also
  // drops the lambda, which refers to local variables of this test.
  kit::fijaDibujo(v, {});
  EXPECT_EQ(usuario::claseDelCliente(v), "lienzo");
  EXPECT_FALSE(kit::contextoVentana(v));
}

}  // namespace
}  // namespace prueba
