// The frame's messages.
#include <algorithm>
#include <vector>

#include "files/files.h"
#include "frame/frame.h"
#include "frame/frame_interno.h"

namespace korvane::frame {

void Aviso(std::string_view modo, std::string_view texto) {
  // One line of the box per line of the text, long lines carried on to the next ones.
  constexpr std::size_t ancho = 79;
  std::vector<std::string> lineas;
  std::size_t inicio = 0;
  while (inicio <= texto.size()) {
    std::size_t fin = texto.find('\n', inicio);
    if (fin == std::string_view::npos) fin = texto.size();
    std::string_view linea = texto.substr(inicio, fin - inicio);
    do {
      lineas.emplace_back(linea.substr(0, ancho));
      linea.remove_prefix(std::min(ancho, linea.size()));
    } while (!linea.empty());
    inicio = fin + 1;
  }
  AVISOS(modo, lineas, static_cast<int>(ancho), static_cast<int>(lineas.size()));
}

void NoDisponible(std::string_view que, std::string_view donde) {
  Aviso("INFORMACION",
        "* AVISO * En " + std::string(donde) + "\n" + std::string(que) +
            ": no está disponible en esta versión del programa.");
}

}  // namespace korvane::frame
