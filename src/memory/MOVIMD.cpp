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
  // The services ask whether their arrays moved at every request: that question first.
  if (mismaPalabra(orden, "IMMD")) {
    flag = (i < 0 || a.registro[i].movido) ? 1 : 0;
  } else if (mismaPalabra(orden, "PPMD")) {
    a.registro.push_back({palabra, false});
    a.nRegistros = static_cast<int>(a.registro.size());
  } else if (mismaPalabra(orden, "EMMD")) {
    if (i >= 0) a.registro[i].movido = false;
  } else if (mismaPalabra(orden, "QPMD")) {
    if (i >= 0) {
      a.registro.erase(a.registro.begin() + i);
      a.nRegistros = static_cast<int>(a.registro.size());
    }
  } else {
    flag = 1;
  }
  return 0;
}

int RegistrosMD() { return md::almacen().nRegistros; }

}  // namespace korvane
