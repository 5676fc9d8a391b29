// The folders of the installation, set at start-up.
#include "files/files.h"
#include "platform/kit/kit.h"
#include "platform/rt/texto.h"

namespace korvane {

// Empty until IniCarpetas fills them, two from the installation root and two from the writable
// one.
std::string CarpetaPerfiles, CarpetaMateriales, CarpetaResultados, CarpetaImagenes;

std::string CarpetaInstalacion() { return kit::raizInstalacion(); }

void IniCarpetas() {
  const std::string raiz = CarpetaInstalacion();
  // Joined without a separator: the root must already end with a slash.
  CarpetaPerfiles = raiz + "Perfiles/";
  CarpetaMateriales = raiz + "Materiales/";
  const std::string escritura = kit::carpetaEscritura();
  CarpetaResultados = escritura + "Resultados/";
  CarpetaImagenes = escritura + cp1252AUtf8("Imágenes/");
}

}  // namespace korvane
