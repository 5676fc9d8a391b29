// The work store of the benchmarks' models: a fresh store under the analysis pair, and the
// arrays created in it (a failure shows in the figures, not as a stop).
#pragma once
#include "analysis/analysis.h"
#include "info/info.h"
#include "memory/memory.h"

namespace korvane::banco {

inline int creaArreglo(const char* nombre, const char* tipo, int n1, int n2 = 1) {
  int inicio = 0;
  CREA(nombre, tipo, n1, n2, 1, inicio);
  return inicio;
}

// A store of `palabras` words with nothing of a model or its results, the analysis pair current.
inline void almacenNuevo(int palabras) {
  INICMD(palabras);
  IniEstadoModelo();
  IniEstadoResultados();
  PONPREF("Pemo", "90");
}

}  // namespace korvane::banco
