// The state blocks of the data language: one instance each for the whole run.
#include "input/input.h"

namespace korvane {

DatosItemsLinea::DatosItemsLinea() {
  // Index kMaxItems is filled too, so each array needs kMaxItems + 1 entries, all starting as four
  // blanks.
  for (int i = 0; i <= kMaxItems; ++i) TipoItem[i] = ClaseNumItem[i] = MarcaNumItem[i] = std::string(4, ' ');
}

ItemsLinea itemsLinea;
EstadoControl estadoControl;
VariablesUsuario variablesUsuario;
ListasNombradas listasNombradas;
ControlEjecucion controlEjecucion;

}  // namespace korvane

#include "input/language/interno.h"
#include "platform/rt/formato.h"
#include "platform/rt/globals.h"

namespace korvane::lenguaje {

namespace {
// A depth, not a flag: when the inner of two nested guards ends, it goes from 2 to 1 and lines
// still do not run.
int gSinEjecutar = 0;
}

bool ejecutaLineas() { return gSinEjecutar == 0; }
SinEjecutar::SinEjecutar()
    : lineaAsignada_(estadoControl.LineaAsignada), lineaLista_(estadoControl.LineaLista) {
  ++gSinEjecutar;
}
SinEjecutar::~SinEjecutar() {
  --gSinEjecutar;
  // Nested guards end in reverse order, so the values saved by the outermost one are the last put
  // back.
  estadoControl.LineaAsignada = lineaAsignada_;
  estadoControl.LineaLista = lineaLista_;
}

void marcaError() {
  if (EstadoProceso == 0) EstadoProceso = 1;
}

std::string enCampo(long long v, int w) {
  // With w = 4 the format is "(I4)", and 7 gives three blanks and the digit.
  return rt::formatea1("(I" + std::to_string(w) + ")", {v});
}

}  // namespace korvane::lenguaje
