// What the routines of the sections folder share among themselves.
#pragma once
#include <initializer_list>
#include <string>

#include "files/files.h"
#include "platform/rt/unidades.h"

namespace korvane::secciones {

// Records on the errors file, one a line (nothing when it is not open).
inline void alErrores(std::initializer_list<std::string> registros) {
  if (IFERR == 0) return;
  for (const std::string& r : registros) rt::escribeLinea(IFERR, r);
}

}  // namespace korvane::secciones
