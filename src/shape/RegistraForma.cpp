// Where the shape design fills the steps of a design problem's load.
#include <string>

#include "genetic/genetic.h"
#include "optdata/optdata.h"
#include "optimisation/optimisation.h"
#include "platform/kit/kit.h"
#include "platform/rt/globals.h"
#include "programa/programa.h"
#include "shape/shape.h"

namespace korvane {

void RegistraForma() {
  enganchesDiseno.ModeloForma = CompruebaModeloForma;
  enganchesMapeo.ActModeloForma = ActModeloForma;
  FijaPaso("LeeDatosOptimIso", [](const std::string&) {
    if (paramsControl.TIPEJ.compare(0, 7, "OPT_ISO") != 0) return 0;
    int ierr = 0;
    LeeDatosOptimIso(ierr, "SI");
    return 0;
  });
  RegistraOrden(OrdenIsolineas, [](RegistroMensaje&) { OrdenOptimizarIsolineas(); });
  // The eleven function windows of the run beside the model, the model drawn again.
  enganchesIsolineas.ventanas = [] {
    DefVentanasFunciones("ISO");
    if (graficosAG.activaVentanas) graficosAG.activaVentanas();
    if (enganchesMetodos.RedibujaModelo) enganchesMetodos.RedibujaModelo();
  };
  // The main window's image: the model's first pane, on screen or in its off-screen buffer.
  enganchesIsolineas.guardaImagen = [](const std::string& archivo) {
    if (Mp_Ventanas.iMCount < 1 || !kit::ventanaDeDibujo(Mp_Ventanas.hModelo[0])) return 1;
    return kit::guardaImagen(Mp_Ventanas.hModelo[0], archivo);
  };
}

}  // namespace korvane
