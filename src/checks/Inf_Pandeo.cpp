// Inf_Pandeo: the buckling-data service, in its least form: no buckling data exist yet.
#include <string>

#include "checks/checks.h"
#include "files/files.h"
#include "info/services/protocolo.h"

namespace korvane {

int Inf_Pandeo(int /*elemento*/, std::string_view palabra, int& status, double* /*valores*/) {
  const std::string w = info::palabra4(palabra);
  status = 0;
  if (info::es(w, "A_IM") || info::es(w, "C_IM")) return 0;
  status = 1;
  if (info::es(w, "W1") || info::es(w, "W2")) return 0;
  AVISO1("SEGUIR", "   Orden: " + w + " no válida");
  AVISO1("ATENCION_NoA", "En Inf_Pandeo");
  return 1;
}

}  // namespace korvane
