// NOMBRE: the name of a member of a numbered array family.
#include "memory/almacen.h"
#include "memory/memory.h"

namespace korvane {

int NOMBRE(std::string_view raiz, int numero, std::string& nombre) {
  std::string_view r = raiz.substr(0, raiz.find_first_of(" \0", 0, 2));
  if (r.empty() || numero < 1 || numero > 99 || r.size() + 2 > 8) {
    md::aviso("** ERROR ** En NOMBRE. No se puede formar el nombre con la raíz (" + std::string(raiz) +
              ") y el número " + std::to_string(numero));
    return 1;
  }
  nombre.assign(r);
  nombre += static_cast<char>('0' + numero / 10);
  nombre += static_cast<char>('0' + numero % 10);
  return 0;
}

}  // namespace korvane
