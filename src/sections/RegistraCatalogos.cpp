// What the catalogues give the model reader, which reads before them.
#include "input/modelo.h"
#include "sections/sections.h"

namespace korvane {

void RegistraCatalogos() {
  enganchesLECDAT.catalogo = PROCAT;
  enganchesLECDAT.perfil = PERFIL;
}

}  // namespace korvane
