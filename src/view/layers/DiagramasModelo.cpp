// The diagram layer (list 2312): the results of the map along the bars, or the nodal forces
// and reactions of the "FUNU" and "REAC" maps.
#include "info/info.h"
#include "input/modelo.h"
#include "info/seleccion.h"
#include "platform/rt/texto.h"
#include "view/layers/capas.h"

namespace korvane {

namespace {

bool esModo(std::string_view modo, const char* palabra) { return mismaPalabra(modo, palabra); }

}  // namespace

void DiagramasModelo(std::string_view modo) {
  const auto& o = OpcionesDibujo;
  const auto& e = EstadoInterfaz;
  const std::string mapa = TipoMapaDibujo();
  // A layer with nothing to show is compiled empty, so that no diagram of an earlier map is
  // replayed while a style stays switched on.
  auto vacia = [] {
    gl::NewList(ListaDiagramas, gl::COMPILE);
    gl::EndList();
  };
  if (!flagsModelo.SinElementos || (Contadores.hayBNAE == 0 && Contadores.hayBNRE == 0) ||
      mismaPalabra(mapa, "GEOM"))
    return vacia();
  const bool estilos = o.LineasGraduadas || o.DiagramasLineales || o.DiagramasSolidos;
  if ((esModo(modo, "LineasGraduadas") && !e.modeloLineas) || !estilos ||
      (esModo(modo, "LineasGraduadas") && !o.LineasGraduadas) ||
      (esModo(modo, "DiagramasLineales") && !o.DiagramasLineales) ||
      (esModo(modo, "DiagramasSolidos") && !o.DiagramasSolidos))
    return vacia();
  RangoUniforme(0.0, 0.0, 0.0, "Recu" + rellena(mapa, 4));
  if (o.ValoresResultados) kvM_creaFuente(o.FuenteValores, o.ColorDiagramas, 2, 3, 0.0f, o.TamDiagramas, 0.5f);
  capas::descartaRotulos();
  capas::DibujoElementos dibujo;
  gl::NewList(ListaDiagramas, gl::COMPILE);
  if (mismaPalabra(mapa, "FUNU") || mismaPalabra(mapa, "REAC")) {
    RepFuerzasNudos(o.EstadoCarga);
  } else {
    CalcFactoresDiagramas();
    EmpiezaDibujoDiagramas();
    const int NE = Contadores.NE;
    for (int el = 1; el <= NE && EstadoProceso == 0; ++el) {
      int d = 0, s = 0;
      EstadoElemento("Dibujo", el, d);
      if (!d) continue;
      EstadoElemento("Seleccion", el, s);
      if (s) continue;
      DiagramaElemento(modo, o.EstadoCarga, el);
    }
    TerminaDibujoDiagramas();
  }
  capas::escribeRotulos();
  gl::EndList();
}

}  // namespace korvane
