// BUSCA, EXISTE and TAMANO: looking arrays up under the current owner pair.
#include "memory/almacen.h"
#include "memory/memory.h"

namespace korvane {

// On success inicio is not the word kept in the entry but that word turned by indiceVista into an
// index for the array's type. On failure it is left untouched, so test the result before using it.
int BUSCA(std::string_view nombre, int& inicio) {
  md::Clave c;
  if (!md::claveNombre(nombre, c)) return md::avisoNombre("BUSCA", nombre, 2);
  int e = md::buscaEntrada(c);
  if (e < 0) {
    md::aviso("** ERROR (150). No existe " + md::texto(c) + " " + md::texto(md::almacen().par));
    return 1;
  }
  inicio = md::indiceVista(md::tipoEntrada(e), md::campo(e, md::kInicio));
  return 0;
}

// An array that is not there is an answer, not an error: existe is 0, the result is 0 and no
// message is given.
int EXISTE(std::string_view nombre, int& existe) {
  existe = 0;
  md::Clave c;
  if (!md::claveNombre(nombre, c)) return md::avisoNombre("EXISTE", nombre);
  existe = md::buscaEntrada(c) >= 0 ? 1 : 0;
  return 0;
}

// A missing array returns 1 without a message, unlike BUSCA, and leaves the outputs as they were.
int TAMANO(std::string_view nombre, int& n1, int& n2, int& n3, std::string& tipo, int& palabras) {
  md::Clave c;
  if (!md::claveNombre(nombre, c)) return md::avisoNombre("TAMANO", nombre, 2);
  int e = md::buscaEntrada(c);
  if (e < 0) return 1;
  n1 = md::campo(e, md::kN1);
  n2 = md::campo(e, md::kN2);
  n3 = md::campo(e, md::kN3);
  tipo = md::codigoTipo(e);
  palabras = md::palabrasEntrada(e);
  return 0;
}

}  // namespace korvane
