// The window set and the interface state of the model windows.
#include "frame/frame.h"
#include "platform/kit/kit.h"
#include "platform/rt/texto.h"

namespace korvane {

VentanasKorvane Mp_Ventanas;
EstadoInterfazKorvane EstadoInterfaz;

void IniVentanas() {
  const int hAvisos = Mp_Ventanas.hAvisos;  // the warnings window lives the whole run
  Mp_Ventanas = VentanasKorvane{};
  Mp_Ventanas.hAvisos = hAvisos;
  kit::tamanoVentana(kit::VentanaPrincipal, Mp_Ventanas.W, Mp_Ventanas.H);
}

void IniEstadoInteraccion() {
  EstadoInterfaz = EstadoInterfazKorvane{};
}

void ActMenusDibujo(std::string_view modo) {
  auto& e = EstadoInterfaz;
  if (mismaPalabra(modo, "GuardarModeloDibujo")) {
    e.guardados = {e.modeloSolido, e.modeloAlambre, e.modeloPuntos, e.modeloLineas,
                   e.solidoConAristas};
  } else if (mismaPalabra(modo, "RecuperarModeloDibujo")) {
    e.modeloSolido = e.guardados[0];
    e.modeloAlambre = e.guardados[1];
    e.modeloPuntos = e.guardados[2];
    e.modeloLineas = e.guardados[3];
    e.solidoConAristas = e.guardados[4];
  } else if (mismaPalabra(modo, "DesactivarModeloDibujo")) {
    e.modeloSolido = e.modeloAlambre = e.modeloPuntos = e.solidoConAristas = 0;
    e.modeloLineas = 1;
  }
  // "Actualizar": the check marks of the drawing menu belong to the model view's items,
  // which set them when they are built.
}

void RestableceModoDibujo() {
  EstadoInterfaz.modosRaton.fill(0);
  ActMenusDibujo("DesactivarModeloDibujo");
  CursorFlecha();
}

}  // namespace korvane
