// Events of the panes become the kit's messages and the frame's message record: keys,
// buttons with their state word, drags, the pointer in kit units; the rubber band; the
// command line of an editor with its history.
#include "ventanas/ventanas_prueba.h"

namespace kv = korvane;
namespace kit = korvane::kit;

namespace prueba {
namespace {

// Plays keys, pointer actions and typed commands into a pane or an editor and checks what comes
// out of the message queue, as raw kit messages and as the frame's records. SetUp opens the pane v
// and keeps its pixel size w by h, which the tests use to turn pixels into kit units and back. The
// events travel through one shared queue, so a test must take out what an earlier step left before
// it counts or reads the next messages.
class Eventos : public Ventanas {
 protected:
  kit::Ventana v = 0;
  int w = 0, h = 0;
  void SetUp() override {
    Ventanas::SetUp();
    v = kit::abreVentana("Modelo 1", 1000, 1000, 5000, 5000);
    kit::tamanoVentana(v, w, h);
    ASSERT_GT(w, 10);
    // Drops whatever opening the pane has queued, since the tests count messages from an empty
    // queue.
    mensajes();
  }
};

TEST_F(Eventos, KeysButtonsAndDragsReachTheRecordWithTheirCodesAndStateWord) {
  struct Caso {
    const char* que;  // tecla:..., abajo, arriba, arrastra, mueve
    int boton, px, py, mods;
    bool publica;
    int tipo, valor, estado, x, y;
  };
  // The last pixel, not the size, is the far end of the scale: the table expects pixel 0 to give 0
  // and pixel w - 1 to give 10000 kit units.
  const int W = w - 1, H = h - 1;
  // The rows are played in order on one pane and depend on each other: a drag needs the press
  // above it, and the plain move comes after the last release. A press already carries its own
  // button in the state word, while a release no longer does, so the release of button 1 expects
  // 0.
  const Caso casos[] = {
      {"tecla:arriba", 0, 0, 0, 0, true, kit::MsjTecla, 258, 0, -1, -1},
      {"tecla:abajo", 0, 0, 0, 0, true, kit::MsjTecla, 259, 0, -1, -1},
      {"tecla:derecha", 0, 0, 0, 0, true, kit::MsjTecla, 260, 0, -1, -1},
      {"tecla:izquierda", 0, 0, 0, 0, true, kit::MsjTecla, 261, 0, -1, -1},
      {"tecla:escape", 0, 0, 0, 0, true, kit::MsjTecla, 27, 0, -1, -1},
      {"tecla:arriba", 0, 0, 0, kit::EstadoMayusculas, true, kit::MsjTecla, 258, 1, -1, -1},
      {"abajo", 1, 0, 0, 0, true, kit::MsjBotonAbajo, 1, kit::EstadoBoton1, 0, 0},
      {"arrastra", 1, W, H, 0, true, kit::MsjRaton, 0, kit::EstadoBoton1, 10000, 10000},
      {"arrastra", 1, W / 2, H / 4, kit::EstadoControl, true, kit::MsjRaton, 0,
       kit::EstadoBoton1 | kit::EstadoControl, kit::unidadesKit(W / 2, w),
       kit::unidadesKit(H / 4, h)},
      {"arriba", 1, W, 0, 0, true, kit::MsjBotonArriba, 1, 0, 10000, 0},
      {"abajo", 2, 0, H, kit::EstadoMayusculas, true, kit::MsjBotonAbajo, 2,
       kit::EstadoBoton2 | kit::EstadoMayusculas, 0, 10000},
      {"arriba", 2, 0, H, 0, true, kit::MsjBotonArriba, 2, 0, 0, 10000},
      {"abajo", 3, 5, 5, kit::EstadoMayusculas | kit::EstadoControl, true, kit::MsjBotonAbajo, 3,
       kit::EstadoBoton3 | kit::EstadoMayusculas | kit::EstadoControl, kit::unidadesKit(5, w),
       kit::unidadesKit(5, h)},
      {"arriba", 3, 5, 5, 0, true, kit::MsjBotonArriba, 3, 0, -1, -1},
      {"mueve", 0, 7, 7, 0, false, 0, 0, 0, 0, 0},
      {"tecla:a", 0, 0, 0, 0, false, 0, 0, 0, 0, 0},
  };
  for (const Caso& c : casos) {
    const std::string que = c.que;
    if (que.rfind("tecla:", 0) == 0)
      usuario::tecla(v, que.substr(6), c.mods);
    else
      usuario::raton(v, que, c.boton, c.px, c.py, c.mods);
    // Emptied once per row, so a surplus message fails the row that caused it instead of shifting
    // the rows after it.
    const auto ms = mensajes();
    // Besides the plain move this covers the letter key "a", which is expected to post no key
    // message to the pane either.
    if (!c.publica) {
      EXPECT_TRUE(ms.empty()) << que << ": a move without a button posts nothing";
      continue;
    }
    ASSERT_EQ(ms.size(), 1u) << que;
    const kv::RegistroMensaje r = kv::RegistroDeMensaje(ms[0]);
    EXPECT_EQ(ms[0].tipo, c.tipo) << que;
    EXPECT_EQ(r.ventana, v) << que;
    EXPECT_EQ(r.valor, c.valor) << que;
    EXPECT_EQ(r.estado, c.estado) << que << " " << c.px << "," << c.py;
    // A negative x marks a row whose position is not compared: the keys and the release of button
    // 3.
    if (c.x >= 0) {
      EXPECT_EQ(r.x, c.x) << que;
      EXPECT_EQ(r.y, c.y) << que;
      // The program's conversion back gives the pixel of the event.
      EXPECT_EQ(kit::pixelDeUnidades(r.x, w), c.px) << que;
      EXPECT_EQ(kit::pixelDeUnidades(r.y, h), c.py) << que;
    }
  }
}

TEST_F(Eventos, TheFramesModelHandlerGetsTheEventsOfAPane) {
  std::vector<int> tipos;
  kv::FijaManejadorVentanaModelo([&](kv::RegistroMensaje& r, int tipo) {
    EXPECT_EQ(r.ventana, v);
    tipos.push_back(tipo);
  });
  usuario::raton(v, "abajo", 1, 3, 3);
  usuario::raton(v, "arrastra", 1, 9, 9);
  usuario::raton(v, "arriba", 1, 9, 9);
  usuario::tecla(v, "derecha");
  // One call has to hand over all four queued events, in the order they were played: press 4, drag
  // 6, release 5, key 1.
  kv::ProcesarMensaje();
  EXPECT_EQ(tipos, (std::vector<int>{4, 6, 5, 1}));
}

TEST_F(Eventos, TheRubberBandFollowsTheDragUntilTheButtonGoesUp) {
  usuario::raton(v, "abajo", 1, 10, 10);
  // Takes the press out of the queue before the band starts, and at(0) throws if no press was
  // posted.
  const kit::Mensaje abajo = mensajes().at(0);
  // The band holds this thread until it ends, so the drags and the release are scheduled before
  // the call and arrive while it runs.
  usuario::despues(0.05, [&] { usuario::raton(v, "arrastra", 1, 30, 40); });
  usuario::despues(0.10, [&] { usuario::raton(v, "arrastra", 1, 50, 60); });
  usuario::despues(0.15, [&] { usuario::raton(v, "arriba", 1, 50, 60); });
  int x1 = -1, y1 = -1;
  ASSERT_TRUE(kit::bandaElastica(v, false, abajo.x, abajo.y, x1, y1));
  EXPECT_EQ(kit::pixelDeUnidades(x1, w), 50);
  EXPECT_EQ(kit::pixelDeUnidades(y1, h), 60);
  EXPECT_TRUE(mensajes().empty()) << "the band takes its release";

  // A release already queued ends it at once, where the button went up; Escape cancels it.
  usuario::raton(v, "abajo", 1, 10, 10);
  usuario::raton(v, "arrastra", 1, 20, 20);
  usuario::raton(v, "arriba", 1, 20, 25);
  // Takes the press alone. mensajes() would also swallow the drag and the release that the band
  // must find waiting.
  const kit::Mensaje otra = siguiente();
  ASSERT_EQ(otra.tipo, kit::MsjBotonAbajo);
  ASSERT_TRUE(kit::bandaElastica(v, true, otra.x, otra.y, x1, y1));
  EXPECT_EQ(kit::pixelDeUnidades(x1, w), 20);
  EXPECT_EQ(kit::pixelDeUnidades(y1, h), 25);
  EXPECT_TRUE(mensajes().empty());
  usuario::raton(v, "abajo", 1, 10, 10);
  mensajes();
  // No release is scheduled here, so Escape is what ends the band, and the result is false.
  usuario::despues(0.05, [&] { usuario::tecla(v, "escape"); });
  EXPECT_FALSE(kit::bandaElastica(v, false, 0, 0, x1, y1));
}

TEST_F(Eventos, TheCommandLineSendsItsLinesAndWalksItsHistory) {
  kit::Ventana e = kit::abreEditor("Editor de comandos", "Comando: ");
  ASSERT_EQ(usuario::claseDelCliente(e), "editor");
  usuario::escribeComando(e, "X = 3");
  usuario::escribeComando(e, "Y = Cimentación");
  // Read before the history steps, so the two messages are exactly the two lines sent.
  const auto ms = mensajes();
  ASSERT_EQ(ms.size(), 2u);
  EXPECT_EQ(ms[0].tipo, kit::MsjLineaComando);
  EXPECT_EQ(ms[0].ventana, e);
  EXPECT_EQ(ms[0].texto, "X = 3");
  EXPECT_EQ(ms[1].texto, "Y = Cimentación");
  EXPECT_EQ(usuario::comandoMostrado(e), "") << "the line is cleared once sent";
  // "historia-" and "historia+" step through the lines sent instead of sending one. Starting past
  // the newest line, two steps back reach "X = 3" and one step forward returns to "Y =
  // Cimentación".
  usuario::escribeComando(e, "historia-");
  EXPECT_EQ(usuario::comandoMostrado(e), "Y = Cimentación");
  usuario::escribeComando(e, "historia-");
  EXPECT_EQ(usuario::comandoMostrado(e), "X = 3");
  usuario::escribeComando(e, "historia+");
  EXPECT_EQ(usuario::comandoMostrado(e), "Y = Cimentación");
  kit::ponComando(e, "Z = 1");
  EXPECT_EQ(usuario::comandoMostrado(e), "Z = 1");
}

}  // namespace
}  // namespace prueba
