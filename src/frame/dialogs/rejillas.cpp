// What the grid dialogs share: a grid saved to a file the user chooses.
#include "frame/frame.h"
#include "frame/frame_interno.h"
#include "platform/kit/kit.h"
#include "platform/rt/texto.h"

namespace korvane::frame {

void GuardaRejillaElegida(int dialogo, int campo, bool html) {
  std::string archivo;
  if (!kit::eligeArchivo("Guardar la tabla", html ? "Página HTML (*.html)|*.html|"
                                                  : "Texto (*.txt)|*.txt|",
                         Configuracion.carpetaTrabajo, archivo, true))
    return;
  if (!kit::guardaRejilla(dialogo, campo, archivo, html))
    Aviso("ERROR", "** ERROR ** No se puede escribir el archivo " + textoDeNombre(archivo));
}

}  // namespace korvane::frame
