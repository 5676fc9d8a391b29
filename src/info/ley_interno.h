// What the law files share: the law arrays with their kept sizes, their indexing, the element
// data asked once per element, and the kind texts of a computation.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "info/resultados.h"
#include "memory/asignador.h"

namespace korvane::leyes {

// Where the laws of each element lie in one of the law arrays. A law constant along its bar (a
// truss bar without loads of its own, or an element that is no bar and whose laws are 0) keeps
// one point for the 21: on a truss model that is the 21st part of the memory and of its zeroing.
struct Disposicion {
  std::vector<std::size_t> base;      // first value of each element
  std::vector<unsigned char> puntos;  // points kept by each element: kPuntosLey or 1
  std::size_t total = 0;              // values in all
};

// The laws of a large model are tens of megabytes, made again by every analysis: on huge pages.
using VectorLeyes = std::vector<float, AsignadorBloques<float>>;

struct Almacen {
  VectorLeyes esf, ten;  // LeyesEsf, LeyesTen
  Disposicion dEsf, dTen;
  // Sizes of the last allocation of each kind: NE, NHC.
  int neEsf = 0, nhcEsf = 0, neTen = 0, nhcTen = 0;
  bool hayEsf = false, hayTen = false;
  std::vector<float> trabajoEsf, trabajoTen;
};
Almacen& almacen();

// The layout of laws of nhc states, `porPunto` values per component and point, for elements that
// keep the points `puntos` (one entry per element).
Disposicion dispone(std::vector<unsigned char> puntos, int nhc, int porPunto);

// The values of one element lie together (element slowest, then state, component, point and
// corner): a computation walks an element's laws in order, and the accessors read one element.
// Every point of a law kept at one point reads that point.
inline std::size_t indiceEsf(const Almacen& a, int e, int s, int c, int p) {
  const std::size_t n = a.dEsf.puntos[e - 1];
  return a.dEsf.base[e - 1] + (static_cast<std::size_t>(s - 1) * 6 + (c - 1)) * n + (n == 1 ? 0 : p - 1);
}
inline std::size_t indiceTen(const Almacen& a, int e, int s, int c, int p, int k) {
  const std::size_t n = a.dTen.puntos[e - 1];
  return a.dTen.base[e - 1] +
         ((static_cast<std::size_t>(s - 1) * 6 + (c - 1)) * n + (n == 1 ? 0 : p - 1)) * 4 + (k - 1);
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

// The force laws of `valores` single values and their stress laws (four corners a value); false
// (one message written) when both take more than the heap budget of the analysis allows.
bool cabenLeyes(std::size_t valores);

// Type of an element as the element service names it ("BNAE", "BNRE", ...); empty after a
// failed query.
std::string tipoElemento(int elemento);

// The member states of envelope s, in list order, each once, only simple and combined states;
// its criteria words (12); false after a failed query.
bool datosEnvolvente(int s, std::vector<int>& miembros, std::vector<std::string>& criterios);

}  // namespace korvane::leyes
