// What the law files share: the law arrays with their kept sizes, their indexing, the element
// data asked once per element, and the kind texts of a computation.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "info/resultados.h"

namespace korvane::leyes {

struct Almacen {
  std::vector<float> esf, ten;  // LeyesEsf, LeyesTen
  // Sizes of the last allocation of each kind: NE, NHC.
  int neEsf = 0, nhcEsf = 0, neTen = 0, nhcTen = 0;
  bool hayEsf = false, hayTen = false;
  std::vector<float> trabajoEsf, trabajoTen;
};
Almacen& almacen();

// The values of one element lie together (element slowest, then state, component, point and
// corner): a computation walks an element's laws in order, and the accessors read one element.
inline std::size_t indiceEsf(const Almacen& a, int e, int s, int c, int p) {
  return ((static_cast<std::size_t>(e - 1) * a.nhcEsf + (s - 1)) * 6 + (c - 1)) * kPuntosLey + (p - 1);
}
inline std::size_t indiceTen(const Almacen& a, int e, int s, int c, int p, int k) {
  return (((static_cast<std::size_t>(e - 1) * a.nhcTen + (s - 1)) * 6 + (c - 1)) * kPuntosLey +
          (p - 1)) * 4 + (k - 1);
}
inline bool enRangoEsf(const Almacen& a, int e, int s, int c) {
  return a.hayEsf && e >= 1 && e <= a.neEsf && s >= 1 && s <= a.nhcEsf && c >= 1 && c <= 6;
}
inline bool enRangoTen(const Almacen& a, int e, int s, int c) {
  return a.hayTen && e >= 1 && e <= a.neTen && s >= 1 && s <= a.nhcTen && c >= 1 && c <= 6;
}

// The load states a kind text names: first and last state (last < first: none); false for an
// unknown text.
bool rangoClase(std::string_view clase, int& primero, int& ultimo);
bool esClase(std::string_view clase, std::string_view nombre);

// Law arrays of both kinds take NE x NHC x 630 single values; false (one message written) when
// that is more than the heap budget of the analysis allows.
bool cabenLeyes(int ne, int nhc);

// Type of an element as the element service names it ("BNAE", "BNRE", ...); empty after a
// failed query.
std::string tipoElemento(int elemento);

// The member states of envelope s, in list order, each once, only simple and combined states;
// its criteria words (12); false after a failed query.
bool datosEnvolvente(int s, std::vector<int>& miembros, std::vector<std::string>& criterios);

}  // namespace korvane::leyes
