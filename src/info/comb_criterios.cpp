// The rule of every envelope criterion word.
#include <cmath>
#include <string>

#include "info/resultados.h"
#include "platform/rt/texto.h"

namespace korvane {

// Only the first four characters count, so "MAXIMO" is looked up as "MAXI".
Criterio CodigoCriterio(std::string_view palabra) {
  static constexpr struct {
    const char* palabra;
    Criterio c;
  } tabla[] = {{"MAXI", Criterio::MAXI}, {"MINI", Criterio::MINI}, {"MAXA", Criterio::MAXA},
               {"MINA", Criterio::MINA}, {"ABMA", Criterio::ABMA}, {"ABMI", Criterio::ABMI},
               {"MAXP", Criterio::MAXP}, {"MINP", Criterio::MINP}, {"MAXN", Criterio::MAXN},
               {"MINN", Criterio::MINN}};
  const std::string_view w = palabra.substr(0, 4);
  // Tested before the table: leeCriterios fills columns beyond CRIT with four blanks, and these
  // must give Nada, because aplicaEn rejects Desconocido and the envelope step then fails.
  if (recorta(w).empty()) return Criterio::Nada;
  for (const auto& t : tabla)
    if (mismaPalabra(w, t.palabra, 4)) return t.c;
  return Criterio::Desconocido;
}

}  // namespace korvane
