// Crossover of the children of a slot (uniform or single-point) and its filter.
#include <algorithm>

#include "genetic/aleatorio.h"
#include "genetic/genetic.h"

namespace korvane {

// Mixes two mates into the children at j and j + 1, which must already hold copies of mate1 and
// mate2, since only crossed bits are written. Uniform crossover draws one number per bit and adds
// the crossed bits to cruces; single-point crossover adds one per cut. The filter, when on, then
// judges each child.
void crosovr(int& cruces, int j, int mate1, int mate2, int& aceptado) {
  const ComunAG& g = comunAG;
  PoblacionAG& p = poblacionAG;
  const bool dos = g.NCHILD == 2 && j + 1 <= g.NPOPSIZ;
  std::int32_t* h1 = p.CROMHIJ.columna(j);
  std::int32_t* h2 = dos ? p.CROMHIJ.columna(j + 1) : nullptr;
  const std::int32_t* m1 = p.CROMPAD.columna(mate1);
  const std::int32_t* m2 = p.CROMPAD.columna(mate2);
  if (g.IUNIFRM == 1) {
    // Without branches: half of the bits cross, and a branch on a coin toss is mispredicted.
    const int tope = ag::hasta(g.PCROSS);
    const int nb = g.LONCROM;
    int n1 = 0;
    // The copy overwrites the shared generator when this branch closes, so a draw from the shared
    // one in between would be lost.
    ag::SorteoLocal sorteo;
    if (h2) {
      for (int n = 0; n < nb; ++n) {
        const int c = sorteo.entero() <= tope ? 1 : 0;
        n1 += c;
        h1[n] = c ? m2[n] : h1[n];
        h2[n] = c ? m1[n] : h2[n];
      }
    } else {
      for (int n = 0; n < nb; ++n) {
        const int c = sorteo.entero() <= tope ? 1 : 0;
        n1 += c;
        h1[n] = c ? m2[n] : h1[n];
      }
    }
    cruces += n1;
  } else {
    if (ag::siguiente() <= g.PCROSS) {
      ++cruces;
      const double r2 = ag::siguiente();
      // With 10 bits and r2 = 0.5 the cut is 2 + 4 = 6: bits 6 to 10 cross, and bit 1 never does.
      const int corte = 2 + static_cast<int>((g.LONCROM - 1) * r2);  // 2 .. LONCROM
      for (int n = corte - 1; n < g.LONCROM; ++n) {
        h1[n] = m2[n];
        if (h2) h2[n] = m1[n];
      }
    }
  }
  int a1 = 1, a2 = 1;
  if (g.MITERFILTERC >= 1) {
    FilterAG("crosovr", g.TIPOFILTERC.sv(), 1, h1, a1, p.APTITUD(mate1), p.APTITUD(mate2));
    if (h2) FilterAG("crosovr", g.TIPOFILTERC.sv(), 2, h2, a2, p.APTITUD(mate1), p.APTITUD(mate2));
  }
  // The lowest code stands for the slot: 1 and -2 give -2.
  aceptado = h2 ? std::min(a1, a2) : std::min(a1, 1);
}

}  // namespace korvane
