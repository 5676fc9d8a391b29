// Selection of the mates: binary tournaments over a population shuffled every time its pairs
// are used up.
#include <algorithm>

#include "files/files.h"
#include "genetic/genetic.h"
#include "platform/rt/formato.h"
#include "platform/rt/globals.h"

namespace korvane {

// Picks two parents for a slot and starts its children as copies of parent chromosomes.
// SeleccionAG runs two tournaments, and TorneoAG calls BarajaAG once the caller's counter
// elecciones has no full pair left. The shuffle moves CROMPAD and APTITUD together but not PARPAD,
// so afterwards an index no longer matches across them.
void BarajaAG(int& elecciones) {
  const ComunAG& g = comunAG;
  PoblacionAG& p = poblacionAG;
  elecciones = 1;
  for (int j = 1; j <= g.NPOPSIZ - 1; ++j) {
    int uno = 1;
    double r = 0.0;
    AleatorioAG(uno, r);
    // The partner is a later slot, never j itself: with 4 individuals, j = 1 and r = 0.5 it is 2 +
    // 1 = 3.
    const int otro = std::min(j + 1 + static_cast<int>((g.NPOPSIZ - j) * r), g.NPOPSIZ);
    std::swap_ranges(p.CROMPAD.columna(j), p.CROMPAD.columna(j) + g.LONCROM,
                     p.CROMPAD.columna(otro));
    std::swap(p.APTITUD(j), p.APTITUD(otro));
  }
}

void TorneoAG(int& mate, int& elecciones) {
  const ComunAG& g = comunAG;
  // With 5 individuals the pairs are 1-2 and 3-4; at 5 the last one sits out and a new shuffle
  // begins.
  if (elecciones >= g.NPOPSIZ) {
    if (g.NPOPSIZ >= 2) BarajaAG(elecciones);
    elecciones = 1;
  }
  const int q = elecciones;
  // A tie goes to q + 1.
  mate = poblacionAG.APTITUD(q) > poblacionAG.APTITUD(q + 1) ? q : q + 1;
  elecciones = q + 2;
}

void SeleccionAG(int& elecciones, int j, int& mate1, int& mate2) {
  const ComunAG& g = comunAG;
  if (g.ISELECT != 1) {
    TEXAVS = rt::formatea1("1X,'ERROR: type of selection = ',I5,' not valid'",
                           {static_cast<long long>(g.ISELECT)});
    AVISOT("ATENCION", TEXAVS);
    EstadoProceso = 1;
    return;
  }
  TorneoAG(mate1, elecciones);
  TorneoAG(mate2, elecciones);
  PoblacionAG& p = poblacionAG;
  std::copy(p.CROMPAD.columna(mate1), p.CROMPAD.columna(mate1) + g.LONCROM, p.CROMHIJ.columna(j));
  // With an odd population the last slot holds one child only.
  if (g.NCHILD == 2 && j + 1 <= g.NPOPSIZ)
    std::copy(p.CROMPAD.columna(mate2), p.CROMPAD.columna(mate2) + g.LONCROM,
              p.CROMHIJ.columna(j + 1));
}

}  // namespace korvane
