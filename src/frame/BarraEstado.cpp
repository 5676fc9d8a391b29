// Status bar, cursor.
#include <string>

#include "frame/frame.h"
#include "frame/frame_interno.h"
#include "platform/kit/kit.h"
#include "platform/rt/texto.h"

namespace korvane {

// Writes to the status bar according to a mode word, sets its field widths and switches the
// cursor. BarraEstado notes the current window on entry and selects it again at the end, also
// after a wrong mode. LIMPIA blanks the whole bar and ignores the field number.
void BarraEstado(int campo, std::string_view modo, std::string_view texto, int numero) {
  const kit::Ventana anterior = kit::ventanaActual();
  // The cut applies to the text alone; TEXNUM appends its number afterwards, so the number is not
  // lost to a long text.
  const std::string_view cortado = texto.substr(0, 80);
  if (mismaPalabra(modo, "TEXTO")) {
    kit::textoBarraEstado(campo, cortado);
  } else if (mismaPalabra(modo, "NUMERO")) {
    kit::textoBarraEstado(campo, std::to_string(numero));
  } else if (mismaPalabra(modo, "TEXNUM")) {
    kit::textoBarraEstado(campo, std::string(cortado) + std::to_string(numero));
  } else if (mismaPalabra(modo, "LIMPIA")) {
    for (int i = 1; i <= kit::camposBarraEstado(); ++i) kit::textoBarraEstado(i, "");
  } else {
    frame::Aviso("ERROR", "** ERROR ** Modo incorrecto (" + std::string(modo) +
                              ") en BarraEstado");
  }
  kit::seleccionaVentana(anterior);
}

void FormatoBarraEstado(int formato) {
  if (formato == 2)
    kit::formatoBarraEstado({20, 4, 19, 19, 19, 19});  // the isoline run: field 2 narrow
  else
    kit::formatoBarraEstado({15, 10, 15, 20, 20, 20});
}

void CursorOcupado() { kit::fijaCursor(kit::Cursor::Ocupado); }
void CursorFlecha() { kit::fijaCursor(kit::Cursor::Flecha); }

}  // namespace korvane
