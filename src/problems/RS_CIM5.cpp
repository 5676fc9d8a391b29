// RS_CIM5: the constraint vector of a CIM5 design.
#include "files/files.h"
#include "platform/rt/globals.h"
#include "problems/problemas_interno.h"

namespace korvane {

int RS_CIM5(const int* IRES, double* REST, int nrest, int impresion, int unidad) {
  (void)IRES, (void)REST, (void)nrest, (void)impresion, (void)unidad;
  AVISOT("ATENCION", "* AVISO * En RS_CIM5\nLas restricciones de la cimentación CIM5 no están "
                     "disponibles en esta versión del programa.");
  EstadoProceso = 2;
  return 1;
}

}  // namespace korvane
