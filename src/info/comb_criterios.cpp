// The rule of every envelope criterion word.
#include <cmath>
#include <string>

#include "info/resultados.h"
#include "platform/rt/texto.h"

namespace korvane {

Criterio CodigoCriterio(std::string_view palabra) {
  static constexpr struct {
    const char* palabra;
    Criterio c;
  } tabla[] = {{"MAXI", Criterio::MAXI}, {"MINI", Criterio::MINI}, {"MAXA", Criterio::MAXA},
               {"MINA", Criterio::MINA}, {"ABMA", Criterio::ABMA}, {"ABMI", Criterio::ABMI},
               {"MAXP", Criterio::MAXP}, {"MINP", Criterio::MINP}, {"MAXN", Criterio::MAXN},
               {"MINN", Criterio::MINN}};
  const std::string_view w = palabra.substr(0, 4);
  if (recorta(w).empty()) return Criterio::Nada;
  for (const auto& t : tabla)
    if (mismaPalabra(w, t.palabra, 4)) return t.c;
  return Criterio::Desconocido;
}

void AplicaCriterio(Criterio c, bool primero, double& E, double v) {
  switch (c) {
    case Criterio::MAXI:
    case Criterio::MAXP:
      if (primero || v > E) E = v;
      break;
    case Criterio::MINI:
    case Criterio::MINN:
      if (primero || v < E) E = v;
      break;
    case Criterio::MAXA:
      if (primero || std::fabs(v) > std::fabs(E)) E = v;
      break;
    case Criterio::MINA:
      if (primero || std::fabs(v) < std::fabs(E)) E = v;
      break;
    case Criterio::ABMA:
      if (primero || std::fabs(v) > E) E = std::fabs(v);
      break;
    case Criterio::ABMI:
      if (primero || std::fabs(v) < E) E = std::fabs(v);
      break;
    // Only members of the right sign take part, the first one included.
    case Criterio::MAXN:
      if (v < 0 && (E >= 0 || v > E)) E = v;
      break;
    case Criterio::MINP:
      if (v > 0 && (E <= 0 || v < E)) E = v;
      break;
    case Criterio::Nada:
    case Criterio::Desconocido:
      break;
  }
}

}  // namespace korvane
