// The isoline state read by the plane elements, and the fixed fields of their messages.
#include <initializer_list>
#include <string>
#include <vector>

#include "analysis/elements/plane/plano_interno.h"
#include "analysis/elements/plane/planos.h"
#include "files/files.h"
#include "platform/rt/unidades.h"

namespace korvane {

EstadoIsolineas Isolineas;

double factorIsolinea(int elemento, int punto) {
  if (punto > 4) {
    // A mid-side node: the points of the two corners of its side (5: 1-2, 6: 2-3, 7: 3-4, 8: 4-1).
    const int a = punto - 4;
    const int b = a == 4 ? 1 : a + 1;
    return 0.5 * (factorIsolinea(elemento, a) + factorIsolinea(elemento, b));
  }
  const EstadoIsolineas& s = Isolineas;
  if (elemento < 1 || elemento > s.filas || punto < 1 ||
      static_cast<std::size_t>(s.filas) * 4 > s.factores.size())
    return 1.0;
  return s.factores[(elemento - 1) + static_cast<std::size_t>(s.filas) * (punto - 1)];
}

void LiberaFactoresIsolineas() {
  Isolineas.factores.clear();
  Isolineas.factores.shrink_to_fit();
  Isolineas.filas = 0;
}

namespace plano {

std::string es15(double v) { return analisis::num(v, "ES15.7"); }

void escribe(int unidad, const std::vector<std::string>& lineas) {
  // A fault of the model's data: on the errors file it is a message the user is shown too.
  if (unidad != 0 && unidad == IFERR) {
    AVISOS("SEGUIR", lineas, 80, static_cast<int>(lineas.size()));
    return;
  }
  for (std::string_view l : lineas) rt::escribeLinea(unidad, l);
}

void escribe(int unidad, std::initializer_list<std::string_view> lineas) {
  escribe(unidad, std::vector<std::string>(lineas.begin(), lineas.end()));
}

}  // namespace plano
}  // namespace korvane
