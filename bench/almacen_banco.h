// The work store of the benchmarks' models: a fresh store under the analysis pair, and the
// arrays created in it (a store that cannot be set up stops the program).
#pragma once
#include "analysis/analysis.h"
#include "info/info.h"
#include "memory/memory.h"
#include "estado_banco.h"

namespace korvane::banco {

inline int creaArreglo(const char* nombre, const char* tipo, int n1, int n2 = 1) {
  int inicio = 0;
  banco::exige(CREA(nombre, tipo, n1, n2, 1, inicio), "CREA");
  return inicio;
}

// A store of `palabras` words with nothing of a model or its results, the analysis pair current.
inline void almacenNuevo(int palabras) {
  banco::exige(INICMD(palabras), "INICMD");
  IniEstadoModelo();
  IniEstadoResultados();
  banco::exige(PONPREF("Pemo", "90"), "PONPREF");
}

}  // namespace korvane::banco
