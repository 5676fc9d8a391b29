// The element groups of the analysis model (IGRU, under the current pair) as the services
// read them: type code, element count, plane kind and nodes per element of every group.
#pragma once
#include <vector>

namespace korvane {
struct TipoElemento;
}

namespace korvane::info {

struct Grupos {
  bool hay = false;
  int n = 0;
  int inicio = 1;
  // Row r (1 type, 2 elements, 3 plane kind, 4 nodes per element) of group g.
  int fila(int r, int g) const;
  // The group of an element: the first whose cumulative count reaches it; 1 for an item of 0
  // or below, the last group for an item beyond the last element.
  int de(int elemento) const;
};
bool leeGrupos(Grupos& g);

// The kind and the first two nodes of every element (0 where it has fewer), read from the
// tables that the element service holds since its last answer: what "TIPA" and "NUDS" with
// "VECT" give, without a text per element. False, with nothing written, when that answer
// would not come from the tables held (they moved, or a group has no known kind): the
// caller asks the words, which look the tables up again and say what is wrong.
bool extremosDeElementos(std::vector<const TipoElemento*>& clases, std::vector<int>& extremos);

}  // namespace korvane::info
