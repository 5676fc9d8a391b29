// MOVIMD: the registry through which services that keep start indices learn that a
// compaction has moved their arrays.
#include "memory/almacen.h"
#include "memory/memory.h"
#include "platform/rt/texto.h"

namespace korvane {

namespace {

// The latest registration of the word, or -1.
int ultimo(const md::Almacen& a, int palabra) {
  for (int i = a.nRegistros - 1; i >= 0; --i)
    if (a.registro[i].palabra == palabra) return i;
  return -1;
}

}  // namespace

int MOVIMD(std::string_view, std::string_view orden, int palabra, int& flag) {
  md::Almacen& a = md::almacen();
  flag = 0;
  if (palabra < 1 || palabra > a.capacidad) {
    flag = 1;
    return 0;
  }
  int i = ultimo(a, palabra);
  if (mismaPalabra(orden, "PPMD")) {
    if (a.nRegistros == kRegistrosMD) {
      flag = 1;
    } else {
      a.registro[a.nRegistros++] = {palabra, false};
    }
  } else if (mismaPalabra(orden, "EMMD")) {
    if (i >= 0) a.registro[i].movido = false;
  } else if (mismaPalabra(orden, "QPMD")) {
    if (i >= 0) {
      for (int k = i; k + 1 < a.nRegistros; ++k) a.registro[k] = a.registro[k + 1];
      a.registro[--a.nRegistros] = {};
    }
  } else if (mismaPalabra(orden, "IMMD")) {
    flag = (i < 0 || a.registro[i].movido) ? 1 : 0;
  } else {
    flag = 1;
  }
  return 0;
}

}  // namespace korvane
