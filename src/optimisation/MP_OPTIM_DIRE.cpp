// The direct optimisation: the workspace of its solver (ASMEOP).
#include <algorithm>
#include <vector>

#include "files/files.h"
#include "memory/memory.h"
#include "optdata/opciones.h"
#include "optimisation/interno.h"
#include "optimisation/optimisation.h"

namespace korvane {

void ASMEOP() {
  diseno::ParDiseno par;
  std::vector<int> icon;
  if (!par.ok() || !optim::icon(icon)) return ErrorIrrecuperable("ASMEOP");
  const int m = icon[0], n = std::max(icon[2], 0), mmax = std::max(m, 1);
  int p = 0;
  if (CREA_C("F", "D", 1, 1, 1, p) != 0 || CREA_C("G", "D", mmax, 1, 1, p) != 0 ||
      CREA_C("DG", "D", mmax, n + 1, 1, p) != 0 || CREA_C("DF", "D", n + 1, 1, 1, p) != 0 ||
      CREA_C("ACTI", "L", mmax + 5, 1, 1, p) != 0)
    return ErrorIrrecuperable("ASMEOP");
  for (int j = 0; j < m; ++j) logicoMD(p + j) = 1;
}

}  // namespace korvane
