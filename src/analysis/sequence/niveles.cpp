// A numbering of narrow band by level structures, on plain arrays.
//
// A breadth-first pass from a node puts the nodes in levels by their distance to it; numbered
// level after level, two neighbours are never more than two levels apart, so the band is about
// the size of the widest pair of levels. The pass starts from a node far from the rest (a
// pseudo-peripheral node: the lowest degree of the last level, until the levels stop growing in
// number), and the numbering is tried from it and from whole far levels: in a mesh of bricks or
// of squares joined at their corners the levels from one node are shells around it, but the
// last level seen from a node inside a face is the whole opposite face, and the levels from
// there are slices as wide as the mesh's section. Each try costs a few passes over the
// neighbour lists and their number is bounded, so the whole costs about as the lists.
#include <algorithm>
#include <vector>

#include "analysis/analysis.h"

namespace korvane {

namespace {

constexpr std::size_t kCandidatos = 8;  // far nodes tried, at most one of each degree

struct Grafo {
  int n = 0;
  std::vector<int> puntero;  // neighbours of row r: lista[puntero[r]] .. lista[puntero[r + 1] - 1]
  std::vector<int> lista;    // each row's neighbours by ascending degree, then row
  std::vector<int> grado;
};

// Levels from the roots (level 0): the rows in the order they are reached and the first place
// of the last level in that order; the number of levels. nivel must hold -1 for every row.
int niveles(const Grafo& g, const std::vector<int>& raices, std::vector<int>& nivel, std::vector<int>& orden,
            int& inicioUltimo) {
  orden.assign(raices.begin(), raices.end());
  for (int r : raices) nivel[r] = 0;
  int hasta = 0;
  inicioUltimo = 0;
  for (std::size_t p = 0; p < orden.size(); ++p) {
    const int r = orden[p];
    if (nivel[r] > hasta) {
      hasta = nivel[r];
      inicioUltimo = static_cast<int>(p);
    }
    for (int i = g.puntero[r]; i < g.puntero[r + 1]; ++i) {
      const int m = g.lista[i];
      if (nivel[m] < 0) {
        nivel[m] = nivel[r] + 1;
        orden.push_back(m);
      }
    }
  }
  return hasta + 1;
}

// The numbering that gives the roots the first numbers in their order and then every row the
// next numbers, row after row in number order, its neighbours without a number by ascending
// degree. Its band is measured on the way (each row against its neighbour of highest number,
// known once the row's turn is over); the numbering stops as soon as the band reaches `cota`.
// Returns the band, or -1 when it stopped or did not reach every row.
int numeraDesde(const Grafo& g, const std::vector<int>& raices, int cota, std::vector<int>& numero,
                std::vector<int>& orden) {
  std::fill(numero.begin(), numero.end(), 0);
  orden.clear();
  for (int r : raices) {
    orden.push_back(r);
    numero[r] = static_cast<int>(orden.size());
  }
  int banda = 0;
  for (std::size_t p = 0; p < orden.size(); ++p) {
    const int r = orden[p];
    int mayor = 0;
    for (int i = g.puntero[r]; i < g.puntero[r + 1]; ++i) {
      const int m = g.lista[i];
      if (numero[m] == 0) {
        orden.push_back(m);
        numero[m] = static_cast<int>(orden.size());
      }
      mayor = std::max(mayor, numero[m]);
    }
    banda = std::max(banda, mayor - numero[r]);
    if (banda >= cota) return -1;
  }
  return static_cast<int>(orden.size()) == g.n ? banda : -1;
}

// The rows of a set in the order in which the first level takes its numbers: the set's own
// numbering by levels inside it, from its row with fewest neighbours in the set (a corner of a
// face), one connected group after another when the set falls apart.
std::vector<int> ordenaConjunto(const Grafo& g, std::vector<int> conjunto, std::vector<int>& marca) {
  for (int r : conjunto) marca[r] = 1;
  std::vector<int> dentro(static_cast<std::size_t>(g.n) + 1, 0);
  for (int r : conjunto)
    for (int i = g.puntero[r]; i < g.puntero[r + 1]; ++i) dentro[r] += marca[g.lista[i]] != 0;
  std::sort(conjunto.begin(), conjunto.end(), [&](int a, int b) {
    if (dentro[a] != dentro[b]) return dentro[a] < dentro[b];
    if (g.grado[a] != g.grado[b]) return g.grado[a] < g.grado[b];
    return a < b;
  });
  std::vector<int> salida;
  salida.reserve(conjunto.size());
  for (int s : conjunto) {
    if (marca[s] != 1) continue;
    marca[s] = 2;
    std::size_t q = salida.size();
    salida.push_back(s);
    for (; q < salida.size(); ++q) {
      const int r = salida[q];
      for (int i = g.puntero[r]; i < g.puntero[r + 1]; ++i) {
        const int m = g.lista[i];
        if (marca[m] == 1) {
          marca[m] = 2;
          salida.push_back(m);
        }
      }
    }
  }
  for (int r : salida) marca[r] = 0;
  return salida;
}

}  // namespace

int numeracionEstrecha(const std::vector<int>& puntero, const std::vector<int>& vecinos, int nu,
                       std::vector<int>& numero) {
  numero.assign(static_cast<std::size_t>(nu) + 1, 0);
  for (int r = 1; r <= nu; ++r) numero[r] = r;
  if (nu < 2) return 0;
  Grafo g;
  g.n = nu;
  g.puntero.assign(puntero.begin(), puntero.begin() + nu + 2);
  g.lista.assign(vecinos.begin() + puntero[1], vecinos.begin() + puntero[nu + 1]);
  for (int r = 1; r <= nu + 1; ++r) g.puntero[r] -= puntero[1];
  g.grado.assign(static_cast<std::size_t>(nu) + 1, 0);
  for (int r = 1; r <= nu; ++r) g.grado[r] = g.puntero[r + 1] - g.puntero[r];
  for (int r = 1; r <= nu; ++r)
    std::sort(g.lista.begin() + g.puntero[r], g.lista.begin() + g.puntero[r + 1], [&](int a, int b) {
      return g.grado[a] != g.grado[b] ? g.grado[a] < g.grado[b] : a < b;
    });
  std::vector<int> nivel(static_cast<std::size_t>(nu) + 1, -1), orden, marca(static_cast<std::size_t>(nu) + 1, 0);
  auto menorGrado = [&](const std::vector<int>& filas, int desde) {
    int mejor = filas[desde];
    for (std::size_t p = desde; p < filas.size(); ++p)
      if (g.grado[filas[p]] < g.grado[mejor] || (g.grado[filas[p]] == g.grado[mejor] && filas[p] < mejor))
        mejor = filas[p];
    return mejor;
  };

  // The pseudo-peripheral node: from the row of lowest degree, to the lowest degree of the last
  // level as long as the levels grow in number.
  int v = 1;
  for (int r = 2; r <= nu; ++r)
    if (g.grado[r] < g.grado[v]) v = r;
  int ultimo = 0;
  int profundidad = niveles(g, {v}, nivel, orden, ultimo);
  if (static_cast<int>(orden.size()) < nu) return -1;
  for (;;) {
    const int u = menorGrado(orden, ultimo);
    std::vector<int> nivelU(static_cast<std::size_t>(nu) + 1, -1), ordenU;
    int ultimoU = 0;
    const int p = niveles(g, {u}, nivelU, ordenU, ultimoU);
    if (p <= profundidad) break;
    v = u, profundidad = p, ultimo = ultimoU;
    nivel.swap(nivelU), orden.swap(ordenU);
  }
  const std::vector<int> lejanos(orden.begin() + ultimo, orden.end());

  // The roots tried: the pseudo-peripheral node, its last level, and the last level seen from
  // each of a few nodes of that level (the first of each degree, evenly spread over the degrees
  // when there are many).
  std::vector<std::vector<int>> raices{{v}, ordenaConjunto(g, lejanos, marca)};
  {
    std::vector<int> porGrado(lejanos);
    std::sort(porGrado.begin(), porGrado.end(), [&](int a, int b) {
      return g.grado[a] != g.grado[b] ? g.grado[a] < g.grado[b] : a < b;
    });
    std::vector<int> candidatos;
    for (std::size_t p = 0; p < porGrado.size(); ++p)
      if (p == 0 || g.grado[porGrado[p]] != g.grado[porGrado[p - 1]]) candidatos.push_back(porGrado[p]);
    if (candidatos.size() > kCandidatos) {
      std::vector<int> repartidos;
      const std::size_t k = candidatos.size() - 1;
      for (std::size_t i = 0; i < kCandidatos; ++i)
        repartidos.push_back(candidatos[(2 * k * i + kCandidatos - 1) / (2 * (kCandidatos - 1))]);
      candidatos.swap(repartidos);
    }
    for (int u : candidatos) {
      std::fill(nivel.begin(), nivel.end(), -1);
      int ultimoU = 0;
      niveles(g, {u}, nivel, orden, ultimoU);
      raices.push_back(ordenaConjunto(g, std::vector<int>(orden.begin() + ultimoU, orden.end()), marca));
    }
  }

  // Each try stops as soon as it is no narrower than the best before it.
  int mejor = nu;
  std::vector<int> prueba(static_cast<std::size_t>(nu) + 1, 0);
  for (const auto& r : raices) {
    const int banda = numeraDesde(g, r, mejor, prueba, orden);
    if (banda >= 0) {
      mejor = banda;
      numero.swap(prueba);
    }
  }
  return mejor;
}

}  // namespace korvane
