// CAMBIA: renaming an array.
#include <cstring>

#include "memory/almacen.h"
#include "memory/memory.h"

namespace korvane {

int CAMBIA(std::string_view viejo, std::string_view nuevo) {
  md::Clave cv, cn;
  if (!md::claveNombre(viejo, cv)) return md::avisoNombre("CAMBIA", viejo);
  if (!md::claveNombre(nuevo, cn)) return md::avisoNombre("CAMBIA", nuevo);
  if (md::nombreReservado(cn)) {
    md::aviso("** ERROR ** En CAMBIA. Nombre reservado (" + std::string(nuevo) + ")");
    return 1;
  }
  int e = md::buscaEntrada(cv);
  if (e < 0) return md::avisoNoExiste("CAMBIA", cv);
  int otra = md::buscaEntrada(cn);
  // When both names lead to one entry there is nothing to rename, and going on would delete the
  // very array being renamed.
  if (otra == e) return 0;
  // An array that already holds the new name is deleted without a message.
  if (otra >= 0) md::borraEntrada(otra);
  // The array takes the new name under the current pair.
  std::int32_t* p = md::entrada(e);
  // The entry leaves the index while it still carries its old name and pair, and is indexed again
  // once both are rewritten.
  md::desindexa(e);
  std::memcpy(p + md::kNombre, cn.data(), 8);
  std::memcpy(p + md::kPar, md::almacen().par.data(), 8);
  md::indexa(e);
  return 0;
}

}  // namespace korvane
