// Menus and the tool bar in windows: the same command from both, the marks that follow the
// program's state, a long command shown and stopped, the recent files.
#include "ventanas/ventanas_prueba.h"

namespace kv = korvane;
namespace kit = korvane::kit;

namespace prueba {
namespace {

// Works the full menu and the tool bar as a user would and checks the commands they post and the
// marks, visibility and texts they show. SetUp loads the shipped resources and the full menu after
// the window kit has started. Picks and presses only queue a message, so a test that needs the
// command to run takes the message and passes it to ProcesaMensajesMenu itself.
class Ordenes : public Ventanas {
 protected:
  void SetUp() override {
    Ventanas::SetUp();
    menuCompleto();
  }
};

TEST_F(Ordenes, AMenuItemAndItsToolButtonPostTheSameCommand) {
  ASSERT_GT(usuario::herramientas(), 0);
  for (int orden : {40145, 40120, 4001, 40243}) {
    ASSERT_TRUE(usuario::eligeMenu(orden)) << orden;
    ASSERT_TRUE(usuario::pulsaHerramienta(orden)) << orden;
    // One pick and one press per command, so two messages are due, and both must carry the same
    // number in valor and in the record's comando.
    const auto ms = mensajes();
    ASSERT_EQ(ms.size(), 2u) << orden;
    for (const auto& m : ms) {
      EXPECT_EQ(m.tipo, kit::MsjMenu);
      EXPECT_EQ(m.valor, orden);
      EXPECT_EQ(kv::RegistroDeMensaje(m).comando, orden);
    }
  }
}

TEST_F(Ordenes, ChecksAndEnabledStatesShowTheProgramsState) {
  kit::marcaMenu(40209, true);
  EXPECT_TRUE(usuario::itemMarcado(40209));
  // A click flips no mark by itself: the command sets it when it runs.
  ASSERT_TRUE(usuario::eligeMenu(40209));
  EXPECT_TRUE(usuario::itemMarcado(40209));
  kit::marcaMenu(40209, false);
  EXPECT_FALSE(usuario::itemMarcado(40209));
  kit::activaMenu(40120, false);
  EXPECT_FALSE(usuario::itemActivo(40120));
  EXPECT_FALSE(usuario::eligeMenu(40120)) << "a disabled item cannot be picked";
  kit::activaMenu(40120, true);
  EXPECT_TRUE(usuario::eligeMenu(40120));

  // The drawing and layout marks follow the interface state through the frame.
  kv::EstadoInterfaz.modeloSolido = 1;
  kv::ActMenusDibujo("Actualizar");
  EXPECT_TRUE(usuario::itemMarcado(40209));
  // The mark goes off although modeloSolido is still 1, so this action clears it without regard to
  // the state.
  kv::ActMenusDibujo("DesactivarModeloDibujo");
  EXPECT_FALSE(usuario::itemMarcado(40209));
  kv::Mp_Ventanas.disposicion = "MHMT";
  kv::ActMenusGenerales("Actualizar");
  EXPECT_TRUE(usuario::itemMarcado(kv::OrdenDisposicion("MHMT")));
  EXPECT_FALSE(usuario::itemMarcado(kv::OrdenDisposicion("M")));
}

TEST_F(Ordenes, ALongCommandShowsItsButtonPressedAndTheBusyCursorAndStopsOn4001) {
  int vueltas = 0;
  bool abajo = false, ocupado = false;
  kv::RegistraOrden(40118, [&](kv::RegistroMensaje&) {
    // Passes 1 to 3 find EstadoProceso at 0. The press of 4001 in pass 3 is only queued, and
    // ProcesarMensaje handles it in pass 4, where the loop returns with vueltas at 4. The limit of
    // 1000 keeps a stop that fails from hanging the test.
    for (vueltas = 1; vueltas < 1000; ++vueltas) {
      kv::ProcesarMensaje();
      if (kv::EstadoProceso != 0) return;
      if (vueltas == 3) {
        // Sampled inside the command, because the button and the cursor are back to normal once it
        // returns.
        abajo = usuario::herramientaAbajo(40118);
        ocupado = kit::cursorActual() == kit::Cursor::Ocupado;
        usuario::pulsaHerramienta(4001);  // the user's stop
      }
    }
  });
  ASSERT_TRUE(usuario::pulsaHerramienta(40118));
  kit::Mensaje m = siguiente();
  kv::RegistroMensaje r = kv::RegistroDeMensaje(m);
  kv::ProcesaMensajesMenu(r);
  EXPECT_TRUE(abajo) << "the button stays down while the command runs";
  EXPECT_TRUE(ocupado);
  EXPECT_EQ(vueltas, 4) << "stopped at the next checkpoint";
  EXPECT_EQ(kv::EstadoProceso, 10);
  EXPECT_FALSE(usuario::herramientaAbajo(40118));
  EXPECT_EQ(kit::cursorActual(), kit::Cursor::Flecha);
  EXPECT_EQ(usuario::textoCampo(6), "Proceso interrumpido");
}

TEST_F(Ordenes, TheRecentFilesShowTheirNamesAndHideTheEmptyEntries) {
  // Entries are numbered from 1 and matched to items from 40501 on, so the empty third entry hides
  // 40503.
  kv::Configuracion.recientes = {"/m/a.kvz", "/m/b.kvz", "", ""};
  kv::ActualizaMenuRecientes();
  EXPECT_EQ(usuario::textoItem(40501), "1 /m/a.kvz");
  EXPECT_EQ(usuario::textoItem(40502), "2 /m/b.kvz");
  EXPECT_TRUE(usuario::itemVisible(40502));
  EXPECT_FALSE(usuario::itemVisible(40503));
  EXPECT_TRUE(usuario::eligeMenu(40502));
  const auto ms = mensajes();
  ASSERT_EQ(ms.size(), 1u);
  // The message carries the item's number, not the path of the file.
  EXPECT_EQ(ms[0].valor, 40502);
}

TEST_F(Ordenes, TheShortMenuOfTheStartUpHasNoAnalysis) {
  // Replaces the full menu loaded by SetUp. Item 40145 stays visible, while 40120 is hidden and
  // cannot be picked.
  kit::cargaMenu(kv::MenuInicio);
  EXPECT_TRUE(usuario::itemVisible(40145));
  EXPECT_FALSE(usuario::itemVisible(40120));
  EXPECT_FALSE(usuario::eligeMenu(40120));
}

}  // namespace
}  // namespace prueba
