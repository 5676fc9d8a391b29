// The words of the data language gathered from the tables its readers recognise them by.
#include <string>
#include <vector>

#include "input/input.h"
#include "input/language/interno.h"
#include "input/lecdat_comun.h"

namespace korvane {

std::vector<std::string> PalabrasLenguaje() {
  std::vector<std::string> v(std::begin(lecdat::titulo::kTodos), std::end(lecdat::titulo::kTodos));
  for (const auto& lista : {lenguaje::palabrasReservadas(), lecdat::palabrasRestriccion(),
                            lecdat::criteriosEnvolvente()})
    v.insert(v.end(), lista.begin(), lista.end());
  return v;
}

}  // namespace korvane
