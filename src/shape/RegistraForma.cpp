// Where the shape design fills the steps of the design road.
#include <string>

#include "frame/frame.h"
#include "genetic/genetic.h"
#include "optdata/optdata.h"
#include "platform/gl/gl.h"
#include "platform/kit/kit.h"
#include "platform/rt/globals.h"
#include "view/view.h"
#include "optimisation/optimisation.h"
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
  enganchesIsolineas.mapaMaterial = [] { RedibujaModelo(); };
  // The stress map of the run: the component chosen while the model is prepared, the colour
  // range fixed from the display minimum to the filtered top; the panes drawn with that
  // component (their title and legend name it) before it is given back.
  enganchesIsolineas.mapaTensiones = [](int componente, double vmin, double vtop) {
    EstadoInterfaz.TipoMapa = "TENS";
    const int antes = ExtensionModelo.componenteTens;
    ExtensionModelo.componenteTens = componente;
    PreprocesoModelo();
    if (EstadoProceso == 0) {
      RangoUniforme(vtop, vmin, 0.0, "TENS");
      DibujoModelo();
    }
    ExtensionModelo.componenteTens = antes;
  };
  // The eleven function windows of the run beside the model, the model drawn again.
  enganchesIsolineas.ventanas = [] {
    DefVentanasFunciones("ISO");
    if (graficosAG.activaVentanas) graficosAG.activaVentanas();
    RedibujaModelo();
  };
  // The main window's image: the model's first pane, on screen or in its off-screen buffer.
  enganchesIsolineas.guardaImagen = [](const std::string& archivo) {
    if (Mp_Ventanas.iMCount < 1 || !gl::tieneContexto(Mp_Ventanas.hModelo[0])) return 1;
    return kit::guardaImagen(Mp_Ventanas.hModelo[0], archivo);
  };
}

}  // namespace korvane
