// The power-law links written into the store and cut to their use.
#include "optdata/potencias.h"

#include <algorithm>

#include "memory/memory.h"

namespace korvane::diseno {

// The caller must keep the links within capacidad and their terms and factors within the two
// maxima, as the positions below are computed from those sizes.
bool guardaPotencias(const ArreglosPotencias& a, const std::vector<const EnlacePotencias*>& enlaces, int capacidad,
                     int maxTerminos, int maxFactores, int terminos, int factores) {
  const int n = static_cast<int>(enlaces.size());
  // Zero-filled, so every slot without a factor holds variable 0.
  std::vector<int> inv(static_cast<std::size_t>(capacidad) * maxTerminos * maxFactores, 0);
  int suma = 0, coef = 0, exp = 0;
  // The positions are taken once and used for all direct writes, so the arrays must not be cut
  // until the loop is over.
  if (BUSCA(a.suma, suma) != 0 || BUSCA(a.coef, coef) != 0 || BUSCA(a.exponentes, exp) != 0) return false;
  for (int k = 0; k < n; ++k) {
    const EnlacePotencias& e = *enlaces[static_cast<std::size_t>(k)];
    realMD(suma + k) = static_cast<float>(e.suma);
    for (std::size_t j = 0; j < e.terminos.size(); ++j) {
      realMD(coef + k + capacidad * static_cast<int>(j)) = static_cast<float>(e.terminos[j].coef);
      for (std::size_t f = 0; f < e.terminos[j].factores.size(); ++f) {
        // First index fastest: link, then term, then factor. With capacidad 10 and maxTerminos 3,
        // k=2, j=1, f=1 gives 2+10+30 = 42.
        const int pos = k + capacidad * static_cast<int>(j) + capacidad * maxTerminos * static_cast<int>(f);
        inv[static_cast<std::size_t>(pos)] = e.terminos[j].factores[f].first;
        realMD(exp + pos) = static_cast<float>(e.terminos[j].factores[f].second);
      }
    }
  }
  if (ESCMDE(a.variables, inv) != 0) return false;
  // Amounts to remove from each dimension, not the final sizes. At least one term and one factor
  // stay: maxTerminos 3 with terminos 0 gives d2 = 2.
  const int d1 = capacidad - n, d2 = maxTerminos - std::max(terminos, 1), d3 = maxFactores - std::max(factores, 1);
  if (d1 > 0 && REDUCE(a.suma, d1, 0, 0) != 0) return false;
  if ((d1 > 0 || d2 > 0) && REDUCE(a.coef, d1, d2, 0) != 0) return false;
  for (const char* x : {a.variables, a.exponentes})
    if ((d1 > 0 || d2 > 0 || d3 > 0) && REDUCE(x, d1, d2, d3) != 0) return false;
  return true;
}

}  // namespace korvane::diseno
