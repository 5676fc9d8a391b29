// COMPAD: compaction of the store.
#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

#include "memory/almacen.h"
#include "memory/memory.h"

namespace korvane {

int COMPAD() {
  md::Almacen& a = md::almacen();
  // Live entries in the order of the table, and the same entries in the order of their blocks.
  std::vector<int> vivas;
  for (int e = 0; e < a.nEntradas; ++e)
    if (!md::entradaLibre(e)) vivas.push_back(e);
  std::vector<int> porInicio = vivas;
  std::sort(porInicio.begin(), porInicio.end(),
            [](int x, int y) { return md::campo(x, md::kInicio) < md::campo(y, md::kInicio); });

  // Slide every block down as far as its alignment lets it; gaps left for alignment are
  // cleared, so that the free space stays zero, and stay free blocks.
  int primeraMovida = INT_MAX;
  int cursor = 1;
  md::Huecos huecos;
  for (int e : porInicio) {
    md::Tipo t = md::tipoEntrada(e);
    int ini = md::campo(e, md::kInicio);
    int n = md::palabrasEntrada(e);
    int destino = md::alinea(cursor, t.alineacion);
    if (destino > cursor) {
      md::ceros(cursor, destino - cursor);
      huecos.pon(cursor, destino - cursor);
    }
    if (destino != ini) {
      std::memmove(md::bytesPalabra(destino), md::bytesPalabra(ini), static_cast<std::size_t>(n) * 4);
      md::entrada(e)[md::kInicio] = destino;
      primeraMovida = std::min(primeraMovida, ini);
    }
    cursor = destino + n;
  }
  md::ceros(cursor, a.finDatos - cursor + 1);
  a.finDatos = cursor - 1;
  a.huecos = std::move(huecos);

  // The table keeps its live entries, in their order, from the top down.
  if (static_cast<int>(vivas.size()) != a.nEntradas) {
    int k = 0;
    for (int e : vivas) {
      if (e != k) std::memcpy(md::entrada(k), md::entrada(e), kPalabrasEntradaMD * 4);
      ++k;
    }
    int quitadas = a.nEntradas - k;
    md::ceros(a.capacidad - kPalabrasEntradaMD * a.nEntradas + 1, kPalabrasEntradaMD * quitadas);
    a.nEntradas = k;
    a.entradasLibres.clear();
    md::reindexa();
  }

  // A service whose highest start word lies at or above a block that moved must look again.
  if (primeraMovida != INT_MAX)
    for (int i = 0; i < a.nRegistros; ++i)
      if (a.registro[i].palabra >= primeraMovida) a.registro[i].movido = true;
  return 0;
}

}  // namespace korvane
