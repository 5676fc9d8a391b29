// BORRA and LIMPIA: deleting an array, and zero-filling one in place.
#include "memory/almacen.h"
#include "memory/memory.h"
#include "platform/rt/texto.h"

namespace korvane {

int BORRA(std::string_view nombre) {
  if (mismaPalabra(nombre, "TODO")) {
    // The whole store: every array goes and the registry is emptied, so that every service
    // looks its arrays up again; the owner pair stays.
    return md::iniciaPalabras(md::almacen().capacidad);
  }
  md::Clave c;
  if (!md::claveNombre(nombre, c)) return md::avisoNombre("BORRA", nombre);
  int e = md::buscaEntrada(c);
  if (e < 0) return md::avisoNoExiste("BORRA", c);
  md::borraEntrada(e);
  return 0;
}

int LIMPIA(std::string_view nombre) {
  md::Clave c;
  if (!md::claveNombre(nombre, c)) return md::avisoNombre("LIMPIA", nombre);
  int e = md::buscaEntrada(c);
  if (e < 0) return md::avisoNoExiste("LIMPIA", c);
  md::ceros(md::campo(e, md::kInicio), md::palabrasEntrada(e));
  return 0;
}

}  // namespace korvane
