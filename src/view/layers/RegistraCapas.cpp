// The layers' steps in the model window's driver and the symbol-size commands.
#include "frame/frame.h"
#include "view/layers/capas.h"

namespace korvane {

void RegistraCapasModelo() {
  FijaPasoDibujo("RepCargas", [](std::string_view, std::string_view) { RepCargas(); });
  FijaPasoDibujo("DiagramasModelo", [](std::string_view modo, std::string_view) { DiagramasModelo(modo); });
  // From here on the results of a map are drawn along the bars, in place of their lines.
  DiagramasEnBarras = true;
  // Every symbol of loads, nodal forces and diagrams at once; the drawable model stays as built.
  auto simbolos = [](int numero, float factor) {
    RegistraOrden(numero, [factor](RegistroMensaje&) {
      auto& e = EscalasCargas;
      if (factor > 0) {
        e.MultCargas *= factor;
        e.MultFuerzas *= factor;
        e.MultDiagramas *= factor;
      } else {
        e.MultCargas = e.MultCargasInicial;
        e.MultFuerzas = e.MultFuerzasInicial;
        e.MultDiagramas = e.MultDiagramasInicial;
      }
      if (ModeloDibujable) DibujoModelo();
    });
  };
  simbolos(OrdenAmpliarSimbolos, 1.25f);
  simbolos(OrdenReducirSimbolos, 1.0f / 1.25f);
  simbolos(OrdenSimbolosIniciales, 0.0f);
}

}  // namespace korvane
