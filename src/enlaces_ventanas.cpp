// The windows and drawing library given to the engine, the links of the windows' side above the
// view and the plots: the kit's window backend, the view and the plots registered when the
// subsystems are linked, and the drawings the engine's computations ask for through their hooks.
#include <algorithm>
#include <string>

#include "frame/frame.h"
#include "genetic/genetic.h"
#include "optimisation/optimisation.h"
#include "platform/kit/fltk/ventanas.h"
#include "platform/rt/reloj.h"
#include "plots/plots.h"
#include "problems/problems.h"
#include "shape/shape.h"
#include "view/view.h"

namespace korvane {

namespace {

// While a command runs in windows, the pane is drawn at most at the pace a screen shows
// pictures: a redraw asked less than a thirtieth of a second after the last one ended is owed,
// and the command's end draws what is owed (the final design).
bool aRitmoDePantalla() {
  static rt::RitmoPantalla ritmo;
  if (!ritmo.aTiempo()) return false;
  RedibujaModelo();
  ritmo.dibujado();
  return true;
}

// A problem's drawing routine as the model view calls it: the design drawn with the view's
// deformed-shape factor, written into the view's arrays, and its counts.
GraficosProblema dibujoProblema(RutinaDibujoProblema rutina) {
  return [rutina](const double* vdis, int n, int icpd3, ContadoresGraficos& c) {
    DibujoProblema d;
    d.factor = ExtensionModelo.FactorDeformada;
    const int r = rutina(vdis, std::min(n, icpd3 > 0 ? icpd3 : n), d);
    if (!d.ejeVertical.empty()) EjeVertical = d.ejeVertical;
    if (r != 0) return 1;
    if (EscribeDibujoProblema(d) != 0) return 1;
    c.NPUN = static_cast<int>(d.puntos.size());
    c.NLIN = static_cast<int>(d.lineas.size());
    c.NPOL = c.NVPO = 0;
    c.NPE = static_cast<int>(d.solidos.size());
    c.caras = d.caras;
    c.esquinas = d.esquinas;
    c.coordenadas = d.coordenadas;
    return 0;
  };
}

}  // namespace

void RegistraDibujosMotor() {
  enganchesMetodos.RedibujaModelo = [] {
    if (OperacionEnCurso == 0) {
      RedibujaModelo();
      return;
    }
    if (kit::sinVentanas() || !aRitmoDePantalla()) RedibujoDebido() = true;
  };

  // Each generation shows its best design; without windows the pane is made ready and drawn
  // when its picture is taken (the images of the generations, the run's last one).
  enganchesAG.redibujoModelo = [] { RedibujaModeloAlVerlo(); };
  for (const char* p : {"CIM5", "CIM2", "VA10"}) FijaGraficosProblema(p, dibujoProblema(RutinaDibujo(p)));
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
  // The run's maps show the legend of the map's range, without the loads layer, whose range
  // would take the legend's place; the grey scale and both layers come back at the end.
  enganchesIsolineas.opcionesVista = [](bool corrida) {
    static int grises = 0, cargas = 1, rango = 0;
    auto& o = OpcionesDibujo;
    if (corrida) {
      grises = o.GamaGrises, cargas = o.VerCargas, rango = o.VerRango;
      o.VerCargas = 0;
      o.VerRango = 1;
    } else {
      o.GamaGrises = grises, o.VerCargas = cargas, o.VerRango = rango;
    }
  };
}

void RegistraVentanas() {
  kit::RegistraVentanasKit();
  FijaEnlaceVentanas([] {
    RegistraVista();
    RegistraGraficas();
  });
}

}  // namespace korvane
