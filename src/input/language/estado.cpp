// The state blocks of the data language: one instance each for the whole run.
#include "input/input.h"

namespace korvane {

ItemsLinea::ItemsLinea() {
  for (int i = 0; i <= kMaxItems; ++i) {
    TipoItem[i] = ClaseNumItem[i] = MarcaNumItem[i] = Texto4Item[i] = std::string(4, ' ');
    Texto8Item[i] = std::string(8, ' ');
    Texto12Item[i] = std::string(12, ' ');
    Texto24Item[i] = std::string(24, ' ');
    Texto48Item[i] = std::string(48, ' ');
    Texto80Item[i] = std::string(80, ' ');
  }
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
int gSinEjecutar = 0;
}

bool ejecutaLineas() { return gSinEjecutar == 0; }
SinEjecutar::SinEjecutar()
    : lineaAsignada_(estadoControl.LineaAsignada), lineaLista_(estadoControl.LineaLista) {
  ++gSinEjecutar;
}
SinEjecutar::~SinEjecutar() {
  --gSinEjecutar;
  estadoControl.LineaAsignada = lineaAsignada_;
  estadoControl.LineaLista = lineaLista_;
}

void marcaError() {
  if (EstadoProceso == 0) EstadoProceso = 1;
}

std::string enCampo(long long v, int w) {
  return rt::formatea1("(I" + std::to_string(w) + ")", {v});
}

}  // namespace korvane::lenguaje
