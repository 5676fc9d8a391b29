// The heap blocks of the band solver.
#include "analysis/solver/bloques.h"

namespace korvane::analisis {

BloquesSolver& bloques() {
  static BloquesSolver b;
  return b;
}

}  // namespace korvane::analisis
