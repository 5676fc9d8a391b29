// The model state shared by the readers, the analysis and the services (the counters, the
// analysis and control parameters, the unit labels, the listing flags), its reset, and the
// self-weight factors of a load state that the analysis asks.
#include <string>

#include "info/info.h"
#include "info/services/protocolo.h"
#include "memory/memory.h"
#include "platform/rt/texto.h"
#include "platform/rt/unidades.h"

namespace korvane {

ContadoresModelo Contadores;
ParamsAnalisis Params;
ParamsControl paramsControl;
std::string PalabraPrograma = "KORVANE ";
EtiquetasUnidad etiquetasUnidad;
int EscrituraDatos = 0;
int EscrituraResultados = 0;

void IniEstadoModelo() {
  Contadores = ContadoresModelo{};
  Params = ParamsAnalisis{};
  // A new model: the services index their arrays again and the node types are made anew.
  IniPosicionesInf();
  BorraTiposNudos();
}

int InfCargas(int estado, std::string_view palabra, double* dobles) {
  auto falla = [&] {
    info::errores({" ** ERROR ** En InfCargas",
                   "    Consulta no atendida: " + std::string(palabra) + " " + std::to_string(estado)});
    return 1;
  };
  if (!mismaPalabra(palabra, "VGRA", 4)) return falla();
  info::ParLlamador par;
  if (PONPREF("Pemo", "90") != 0) return falla();
  info::Arreglo vgra;
  info::buscaOpcional("VGRA", vgra);
  if (!vgra.hay || estado < 1 || estado > vgra.n1 || vgra.n2 < 3) return falla();
  for (int j = 0; j < 3; ++j) dobles[j] = dobleMD(vgra.inicio + (estado - 1) + vgra.n1 * j);
  return 0;
}

}  // namespace korvane
