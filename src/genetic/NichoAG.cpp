// Fitness sharing: each parent's fitness divided by the crowding of its neighbourhood (radius
// 0.1 of the normalised parameter distance).
#include <cmath>

#include "files/files.h"
#include "genetic/genetic.h"
#include "platform/rt/globals.h"

namespace korvane {

void NichoAG() {
  const ComunAG& g = comunAG;
  PoblacionAG& p = poblacionAG;
  const CodificacionAG& c = codificacionAG;
  constexpr double kRadio = 0.1;
  int nflag = 0;
  for (int i = 1; i <= g.NPARAM; ++i) nflag += g.NICHFLG(i);
  if (g.NPARAM < 1 || nflag == 0) {
    AVISO1("ATENCION", " iniche= 1 y nichflag(:) = 0");
    EstadoProceso = 1;
    return;
  }
  for (int j = 1; j <= g.NPOPSIZ; ++j) {
    double reparto = 0.0;
    for (int k = 1; k <= g.NPOPSIZ; ++k) {
      double suma = 0.0;
      for (int i = 1; i <= g.NPARAM; ++i) {
        // A parameter without range (one value only) is the same in every individual.
        if (g.NICHFLG(i) == 0 || c.PARRANGO(i) == 0.0) continue;
        const double d = (p.PARPAD(i, k) - p.PARPAD(i, j)) / c.PARRANGO(i);
        suma += d * d;
      }
      const double sep = std::sqrt(suma) / nflag;
      const double sh = sep < kRadio ? 1.0 - sep / kRadio : 0.0;
      reparto += sh / g.NPOPSIZ;
    }
    if (reparto != 0.0) p.APTITUD(j) /= reparto;
  }
}

}  // namespace korvane
