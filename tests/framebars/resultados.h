// Values of the analysis arrays in the store, as the frame-bar tests read them.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "info/info.h"
#include "memory/memory.h"

namespace korvane::prueba::resultados {

// Member of a numbered family ("DE", 2 -> "DE02").
inline std::string familia(const char* raiz, int numero) {
  std::string n;
  EXPECT_EQ(NOMBRE(raiz, numero, n), 0);
  return n;
}
// Element i (1-based) of an array of doubles or integers.
inline double d(const std::string& nombre, int i) {
  int p = 0;
  EXPECT_EQ(BUSCA(nombre, p), 0) << nombre;
  return p ? dobleMD(p + i - 1) : 0.0;
}
inline int e(const std::string& nombre, int i) {
  int p = 0;
  EXPECT_EQ(BUSCA(nombre, p), 0) << nombre;
  return p ? enteroMD(p + i - 1) : 0;
}
// Displacement of degree of freedom gdl (1..6) of a node in a load state, 0 when restrained.
inline double u(int nudo, int gdl, int estado = 1) {
  const int q = e("NECU", e("NUDI", nudo) + Contadores.NU * (gdl - 1));
  return q > 0 ? d(familia("DE", estado), q) : 0.0;
}
// End force r (1..12) of element el in its local axes.
inline double es(int el, int r, int estado = 1) {
  return d(familia("ES", estado), 24 * (el - 1) + r);
}

}  // namespace korvane::prueba::resultados
