// Fixture of the window tests: the frame's fixture with the window backend on the test's own
// virtual display, the splash without its pause.
#pragma once
#include "frame/frame_prueba.h"
#include "platform/kit/fltk/usuario.h"

namespace prueba {

namespace usuario = korvane::kit::usuario;

class Ventanas : public Frame {
 protected:
  void SetUp() override {
    Frame::SetUp();
    ::unsetenv("KORVANE_KIT");
    korvane::SegundosPresentacion = 0.0;
    ASSERT_EQ(korvane::kit::iniciaKit(), korvane::kit::Backend::Ventanas)
        << "the window tests need a display";
  }
  void TearDown() override {
    korvane::SegundosPresentacion = 5.0;
    Frame::TearDown();
  }

  // The frame with the shipped resources and the full menu.
  static void menuCompleto() {
    std::string error;
    ASSERT_TRUE(korvane::kit::cargaRecursos(error)) << error;
    korvane::kit::cargaMenu(korvane::MenuCompleto);
  }

  // Whether a modal window shows (a box, a chooser): what the user waits for before answering.
  static bool hayModal() { return !usuario::modalMostrada().empty(); }

  // The next message of the user (waiting for it), past the display's exposures and ticks.
  static korvane::kit::Mensaje siguiente() {
    for (;;) {
      korvane::kit::Mensaje m = korvane::kit::esperaMensaje();
      if (m.tipo != korvane::kit::MsjExposicion && m.tipo != korvane::kit::MsjTemporizador) return m;
    }
  }

  // The messages queued now, by way of the checkpoint's peek, without the exposures and ticks
  // that the display sends when it likes (late on a loaded machine).
  static std::vector<korvane::kit::Mensaje> mensajes() {
    std::vector<korvane::kit::Mensaje> ms;
    korvane::kit::Mensaje m;
    while (korvane::kit::miraMensaje(m))
      if (m.tipo != korvane::kit::MsjExposicion && m.tipo != korvane::kit::MsjTemporizador)
        ms.push_back(m);
    return ms;
  }
};

}  // namespace prueba
