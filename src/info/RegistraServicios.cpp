// What the information services fill of the steps of other subsystems.
#include "info/info.h"
#include "input/modelo.h"

namespace korvane {

void RegistraServiciosInformacion() { enganchesLECDAT.tiposNudo = eDefTipoNudo; }

}  // namespace korvane
