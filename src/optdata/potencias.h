// The links of the design as sums of power-law terms (coordinates, materials): as read, and
// written into their arrays of the store.
#pragma once
#include <string>
#include <utility>
#include <vector>

namespace korvane::diseno {

struct EnlacePotencias {
  double suma = 0;
  struct Termino {
    double coef = 0;
    std::vector<std::pair<int, double>> factores;  // variable, exponent
  };
  std::vector<Termino> terminos;
};

// The names of a family's arrays: constant, coefficients, variables, exponents.
struct ArreglosPotencias {
  const char *suma, *coef, *variables, *exponentes;
};

// The links into their arrays (made for `capacidad` links of `maxTerminos` x `maxFactores`),
// then the arrays cut to the links, terms and factors used, so that their shape tells the
// evaluation. false on a failure of the store.
bool guardaPotencias(const ArreglosPotencias& a, const std::vector<const EnlacePotencias*>& enlaces, int capacidad,
                     int maxTerminos, int maxFactores, int terminos, int factores);

}  // namespace korvane::diseno
