// The heights of the lines of text in a rectangle of a picture: the runs of rows, from y0 down
// to y1, in which `hayTinta(y)` finds the text's pixels.
#pragma once
#include <vector>

namespace korvane::prueba {

template <typename Fila>
std::vector<int> alturasDeCorridas(int y0, int y1, Fila hayTinta) {
  std::vector<int> alturas;
  int corrida = 0;
  for (int y = y0; y <= y1 + 1; ++y) {
    if (y <= y1 && hayTinta(y)) {
      ++corrida;
    } else if (corrida > 0) {
      alturas.push_back(corrida);
      corrida = 0;
    }
  }
  return alturas;
}

}  // namespace korvane::prueba
