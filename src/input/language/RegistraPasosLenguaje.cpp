// The frame's steps that the data language fills, and its part of the data listing.
#include "info/listados.h"
#include "input/input.h"
#include "programa/programa.h"

namespace korvane {

void RegistraPasosLenguaje() {
  // Start-up: the table of named lists is empty.
  FijaPaso("IniListas", [](const std::string&) {
    IniListas();
    return 0;
  });
  // The data listing shows the user variables of the file.
  enganchesListados.parametrosGenerales = EscParamsG;
}

}  // namespace korvane
