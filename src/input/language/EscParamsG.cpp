// The user variables in the data-and-results listing.
#include <climits>
#include <cmath>
#include <string>

#include "input/input.h"
#include "input/language/servicios.h"
#include "platform/rt/formato.h"

namespace korvane {

void EscParamsG() {
  const auto& vu = variablesUsuario;
  if (vu.NVars == 0) return;
  const int u = lenguaje::unidadListado();
  lenguaje::cabeceraListado();
  lenguaje::escribe(u, " PARÁMETROS GENERALES DEL PROBLEMA");
  lenguaje::escribe(u, " " + std::string(33, '='));
  for (int i = 1; i <= vu.NVars; ++i) {
    const std::string& tipo = vu.TipoVar[i];
    const std::string_view nombre = vu.NombreVar[i];
    const double v = vu.ValorVar[i];
    std::string linea;
    if (tipo == "ENTE") {
      const double t = std::trunc(v);
      // A value beyond any integer field shows as the field's asterisks.
      const long long e = std::fabs(t) < 9.2e18 ? static_cast<long long>(t) : LLONG_MAX;
      linea = rt::formatea1("(1X,A8,' = ',I12,4X,'(',A4,')')", {nombre, e, std::string_view(tipo)});
    } else if (tipo == "REAL") {
      const double r = static_cast<double>(static_cast<float>(v));
      linea = rt::formatea1("(1X,A8,' = ',E13.6,4X,'(',A4,')')", {nombre, r, std::string_view(tipo)});
    } else {
      linea = rt::formatea1("(1X,A8,' = ',D13.6,4X,'(',A4,')')", {nombre, v, std::string_view(tipo)});
    }
    lenguaje::escribe(u, linea);
  }
  lenguaje::escribe(u, " ");
}

}  // namespace korvane
