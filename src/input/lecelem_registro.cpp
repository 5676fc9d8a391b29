// The readers of frame-bar groups, bar loads and thermal loads given to the model reader.
#include "input/modelo2.h"

namespace korvane {

void RegistraLectoresBarras() {
  FijaLectorBNRE(MLBNRE);
  FijaLectorCargasBarras([](int estado, int, int& pendiente, int&) { MLCARB(estado, pendiente); });
  FijaLectorCargasTermicas(
      [](int estado, int, int& pendiente, int& error) { MLTERM(estado, pendiente, error); });
}

}  // namespace korvane
