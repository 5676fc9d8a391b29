// The steps of the frame's roads that the data language fills.
#include "frame/frame.h"
#include "input/input.h"

namespace korvane {

void RegistraPasosLenguaje() {
  // Start-up: the table of named lists is empty.
  FijaPaso("IniListas", [](const std::string&) {
    IniListas();
    return 0;
  });
}

}  // namespace korvane
