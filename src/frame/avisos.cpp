// The frame's messages.
#include "files/files.h"
#include "frame/frame.h"
#include "frame/frame_interno.h"

namespace korvane::frame {

void Aviso(std::string_view modo, std::string_view texto) {
  // One line of the box per line of the text, each whole.
  AVISOT(modo, texto);
}

void NoDisponible(std::string_view que, std::string_view donde) {
  Aviso("INFORMACION",
        "* AVISO * En " + std::string(donde) + "\n" + std::string(que) +
            ": no está disponible en esta versión del programa.");
}

}  // namespace korvane::frame
