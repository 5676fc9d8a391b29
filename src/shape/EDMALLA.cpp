// Meshing of the ordered superelements through the eight-node serendipity functions: the
// neighbour search, the grid of each superelement with its shared sides, the linear and
// quadratic element generators, the variable-order pass; and the band-width renumbering.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "files/files.h"
#include "platform/rt/formato.h"
#include "platform/rt/globals.h"
#include "platform/rt/rectangulo.h"
#include "shape/malla.h"

namespace korvane::malla {

namespace {

using L = long long;
// Index 0 is left unused, so a line number from 1 to kLineasMax is a valid index as it stands.
constexpr int G = kLineasMax + 1;  // leading dimension of the grid tables (1-based)

// The grid of one superelement: node numbers in T, coordinates in X and Y. Row NR lies on side 1,
// column NC on side 2, row 1 on side 3 and column 1 on side 4. EDMALLA reuses one object for all
// superelements, so T has to be cleared for each.
struct Rejilla {
  int NR = 0, NC = 0;
  std::array<std::array<int, G>, G> T{};
  std::array<std::array<float, G>, G> X{}, Y{};
};

// With no output unit (IFSAL zero) the listing is skipped without error.
void salidaF(std::string_view f, std::initializer_list<rt::Valor> v) {
  if (IFSAL != 0) rt::escribeFormato(IFSAL, f, v);
}

// Returns false in every case, so a caller can report the error and leave with one return
// statement.
bool fallo(const std::string& a, const std::string& b = "") {
  AVISO1("IFERR", " **ERROR**");
  AVISO1("IFERR", a);
  if (!b.empty()) AVISO1("IFERR", b);
  ErrorIrrecuperable("EDMALLA");
  return false;
}

// Local nodes a, m, b of side k (1..4) of a superelement.
void nodosLado(const Superelemento& e, int k, int& a, int& m, int& b) {
  // Side k takes nodes 2k-1, 2k and 2k+1, and side 4 closes on node 1: side 3 is 5, 6, 7 and side
  // 4 is 7, 8, 1.
  a = e.nodos[static_cast<std::size_t>(2 * k - 1)];
  m = e.nodos[static_cast<std::size_t>(2 * k)];
  b = e.nodos[static_cast<std::size_t>(k == 4 ? 1 : 2 * k + 1)];
}

// The side of t that runs from b to a (with the middle node m when t has eight nodes), 0 if none.
int ladoOpuesto(const Superelemento& t, int a, int m, int b) {
  for (int k = 1; k <= 4; ++k) {
    int ta = 0, tm = 0, tb = 0;
    nodosLado(t, k, ta, tm, tb);
    // Two superelements numbered in the same sense run along their common side in opposite
    // directions, hence the crossed comparison: a side from 3 to 9 matches one from 9 to 3. The
    // middle node is compared only if t has one of its own.
    if (ta == b && tb == a && (t.paso != 1 || tm == m)) return k;
  }
  return 0;
}

// Types 3 to 5 have nodes at mid-side and need a grid line between divisions: 4 divisions give 9
// lines, against 5 for the linear types.
int lineasPorDivision(int tipo) { return tipo >= 3 && tipo <= 5 ? 2 : 1; }

// The eight serendipity functions at (xi, eta), single precision.
void funciones(float xi, float eta, float* N) {
  // N is filled from index 1, so the caller's buffer needs nine places. Each function is 1 at its
  // own node and 0 at the other seven; nodes 1, 3, 5 and 7 are the corners (-1,-1), (-1,1), (1,1)
  // and (1,-1).
  N[1] = 0.25f * (1 - xi) * (1 - eta) * (-xi - eta - 1);
  N[3] = 0.25f * (1 - xi) * (1 + eta) * (eta - xi - 1);
  N[5] = 0.25f * (1 + xi) * (1 + eta) * (xi + eta - 1);
  N[7] = 0.25f * (1 + xi) * (1 - eta) * (xi - eta - 1);
  N[2] = 0.5f * (1 - xi) * (1 - eta * eta);
  N[4] = 0.5f * (1 + eta) * (1 - xi * xi);
  N[6] = 0.5f * (1 + xi) * (1 - eta * eta);
  N[8] = 0.5f * (1 - eta) * (1 - xi * xi);
}

// Places the grid points at even steps of the local coordinates and maps them through the eight
// supernodes in xl and yl (from index 1). NR and NC must be at least 2, as the steps divide by NR
// - 1 and NC - 1.
void mapea(Rejilla& g, const float* xl, const float* yl) {
  const float di = 2.0f / static_cast<float>(g.NR - 1), dj = 2.0f / static_cast<float>(g.NC - 1);
  for (int i = 1; i <= g.NR; ++i)
    for (int j = 1; j <= g.NC; ++j) {
      float N[9];
      // xi falls from 1 to -1 as i grows, while eta rises from -1 to 1 with j. With NR = 5 the
      // step is 0.5, so row 2 has xi = 0.5.
      funciones(1.0f - static_cast<float>(i - 1) * di, -1.0f + static_cast<float>(j - 1) * dj, N);
      float x = 0, y = 0;
      for (int k = 1; k <= 8; ++k) {
        x += N[k] * xl[k];
        y += N[k] * yl[k];
      }
      g.X[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = x;
      g.Y[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = y;
    }
}

// Position (i, j) of entry q (1-based) of the grid line of side k.
void enLado(const Rejilla& g, int k, int q, int& i, int& j) {
  // q follows the growing grid index, not the direction of the side's nodes: on sides 1 and 4 it
  // runs from the first node to the last, on sides 2 and 3 from the last to the first. kSentido
  // depends on this choice.
  switch (k) {
    case 1: i = g.NR; j = q; break;
    case 2: i = q; j = g.NC; break;
    case 3: i = 1; j = q; break;
    default: i = q; j = 1; break;
  }
}

// Indexed by the side k of this superelement and the side kt of its neighbour: 1 when both lists
// of points run the same way, -1 when one must be read backwards. Sides 1 and 1 each follow their
// own nodes, which run opposite ways, so the entry is -1; sides 1 and 2 give 1.
constexpr int kSentido[5][5] = {{0, 0, 0, 0, 0}, {0, -1, 1, 1, -1}, {0, 1, -1, -1, 1}, {0, 1, -1, -1, 1}, {0, -1, 1, 1, -1}};

double distancia(const Rejilla& g, int i1, int j1, int i2, int j2) {
  const double dx = g.X[static_cast<std::size_t>(i1)][static_cast<std::size_t>(j1)] - g.X[static_cast<std::size_t>(i2)][static_cast<std::size_t>(j2)];
  const double dy = g.Y[static_cast<std::size_t>(i1)][static_cast<std::size_t>(j1)] - g.Y[static_cast<std::size_t>(i2)][static_cast<std::size_t>(j2)];
  return std::sqrt(dx * dx + dy * dy);
}

// Appends one element with the material, geometry and type of its superelement. borde is the
// contact side its cell touches, or 0.
bool elemento(ComunMalla& c, std::initializer_list<int> nodos, const Superelemento& s, int borde) {
  // Checked before the count is raised, so a full table is not written past its end; the message
  // quotes the number that would have been reached.
  if (c.NELE >= kElementosMax) {
    salidaF("1X,'Numero de elementos a generar (',I4,')',/,1X,'superior al maximo permitido (',I4,')'",
            {static_cast<L>(c.NELE + 1), static_cast<L>(kElementosMax)});
    return fallo(rt::formatea1("1X,'Numero de elementos a generar (',I4,')'", {static_cast<L>(c.NELE + 1)}),
                 rt::formatea1("1X,'superior al maximo permitido (',I4,')'", {static_cast<L>(kElementosMax)}));
  }
  Elemento& e = c.el[static_cast<std::size_t>(++c.NELE)];
  // The entry may hold an element of an earlier mesh. RenumeraMalla reads a node list up to its
  // first zero, so old nodes left behind would count as neighbours.
  e = Elemento{};
  int k = 1;
  for (int n : nodos) e.n[static_cast<std::size_t>(k++)] = n;
  e.material = s.material;
  e.geometria = s.geometria;
  e.tipo = s.tipo;
  e.borde = borde;
  // The band is the largest difference of node numbers within an element: nodes 4, 9 and 12 give
  // 8.
  for (int a : nodos)
    for (int b : nodos) c.NBAND = std::max(c.NBAND, std::abs(a - b));
  return true;
}

bool lineales(ComunMalla& c, const Rejilla& g, const Superelemento& s, int contacto) {
  for (int i = 1; i <= g.NR - 1; ++i)
    for (int j = 2; j <= g.NC; ++j) {
      const auto& T = g.T;
      // The corners go round the cell in the same sense as supernodes 1, 3, 5 and 7, so the
      // elements inherit the orientation of their superelement.
      const int Q1 = T[static_cast<std::size_t>(i + 1)][static_cast<std::size_t>(j - 1)],
                Q2 = T[static_cast<std::size_t>(i + 1)][static_cast<std::size_t>(j)],
                Q3 = T[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)],
                Q4 = T[static_cast<std::size_t>(i)][static_cast<std::size_t>(j - 1)];
      // Only cells along the contact side are marked. When a cell is cut in two, both triangles
      // carry the mark, including the one that may not have an edge on that side; ordenVariable
      // compares the edges themselves.
      const bool borde = (contacto == 1 && i == g.NR - 1) || (contacto == 2 && j == g.NC) ||
                         (contacto == 3 && i == 1) || (contacto == 4 && j == 2);
      const int f = borde ? contacto : 0;
      if (s.tipo == 2) {
        if (!elemento(c, {Q1, Q2, Q3, Q4}, s, f)) return false;
      } else if (distancia(g, i + 1, j - 1, i, j) > 1.02 * distancia(g, i + 1, j, i, j - 1)) {
        // The cell is cut along its shorter diagonal, here Q2-Q4. The 2 % margin keeps nearly
        // equal diagonals on the Q1-Q3 cut: lengths 1.01 and 1.00 stay there, while 1.50 against
        // 1.00 comes here.
        if (!elemento(c, {Q1, Q2, Q4}, s, f) || !elemento(c, {Q2, Q3, Q4}, s, f)) return false;
      } else {
        if (!elemento(c, {Q1, Q2, Q3}, s, f) || !elemento(c, {Q1, Q3, Q4}, s, f)) return false;
      }
    }
  return true;
}

bool cuadraticos(ComunMalla& c, const Rejilla& g, const Superelemento& s, int contacto) {
  // Each element cell covers three lines by three, sharing its outer lines with the next: q = 2
  // takes rows 3 to 5, and w is the middle column.
  for (int q = 1; 2 * q + 1 <= g.NR; ++q)
    for (int w = 2; w + 1 <= g.NC; w += 2) {
      auto T = [&](int i, int j) { return g.T[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)]; };
      const int BL = T(2 * q + 1, w - 1), BM = T(2 * q + 1, w), BR = T(2 * q + 1, w + 1), RM = T(2 * q, w + 1),
                TR = T(2 * q - 1, w + 1), TM = T(2 * q - 1, w), TL = T(2 * q - 1, w - 1), LM = T(2 * q, w - 1),
                CE = T(2 * q, w);
      const bool borde = (contacto == 1 && 2 * q + 1 == g.NR) || (contacto == 2 && w + 1 == g.NC) ||
                         (contacto == 3 && q == 1) || (contacto == 4 && w == 2);
      const int f = borde ? contacto : 0;
      // The eight-node element lists corners and mid-side nodes in turn and leaves out the centre,
      // which EDMALLA gives no number for this type.
      if (s.tipo == 5) {
        if (!elemento(c, {BL, BM, BR, RM, TR, TM, TL, LM}, s, f)) return false;
      } else if (distancia(g, 2 * q + 1, w - 1, 2 * q - 1, w + 1) > 1.02 * distancia(g, 2 * q + 1, w + 1, 2 * q - 1, w - 1)) {
        // The three corners come first, then the midpoints of sides 1-2, 2-3 and 3-1. The cut
        // follows the shorter diagonal as in lineales, and the centre node CE becomes the midpoint
        // of that diagonal in both triangles.
        if (!elemento(c, {TL, BL, BR, LM, BM, CE}, s, f) || !elemento(c, {BR, TR, TL, RM, TM, CE}, s, f)) return false;
      } else {
        if (!elemento(c, {BL, BR, TR, BM, RM, CE}, s, f) || !elemento(c, {TR, TL, BL, TM, LM, CE}, s, f)) return false;
      }
    }
  return true;
}

// The merge tolerance: a millionth of the extent of the supernodes, compared in double precision.
double tolerancia(const ComunMalla& c) {
  rt::Rectangulo<double> r;
  for (int s = 1; s <= c.NSUP; ++s)
    for (int k = 1; k <= 8; ++k) {
      const int n = c.se[static_cast<std::size_t>(s)].nodos[static_cast<std::size_t>(k)];
      // Zero marks a supernode that is not given, and its coordinates must not enter the extent.
      if (n != 0) r.incluye(c.XS[static_cast<std::size_t>(n)], c.YS[static_cast<std::size_t>(n)]);
    }
  const double extension = std::max(r.xmax - r.xmin, r.ymax - r.ymin);
  // An extent of 250 gives 0.00025. If all points coincide, 1.0 stands in for the extent so that
  // the tolerance does not become zero.
  return 1e-6 * (extension > 0 ? extension : 1.0);
}

// Where a quadratic element meets a linear one along marked cells, the linear element receives the
// mid-side node of the common edge, so that both share it. It needs nn already set, and changes
// both nn and the node list of the linear element.
void ordenVariable(ComunMalla& c) {
  for (int e = 1; e <= c.NELE; ++e) {
    Elemento& q = c.el[static_cast<std::size_t>(e)];
    if (q.borde == 0 || q.tipo < 3 || q.tipo > 5) continue;
    const int nc = q.tipo == 5 ? 4 : 3;
    int previo = 0;
    for (int p = 1; p <= nc; ++p) {
      int a = 0, m = 0, b = 0;
      if (q.tipo == 5) {
        a = q.n[static_cast<std::size_t>(2 * p - 1)];
        m = q.n[static_cast<std::size_t>(2 * p)];
        b = q.n[static_cast<std::size_t>(p == nc ? 1 : 2 * p + 1)];
      } else {
        // Six-node triangles: corners 1-3, midpoints of sides 1-2, 2-3, 3-1 at 4-6.
        a = q.n[static_cast<std::size_t>(p)];
        m = q.n[static_cast<std::size_t>(3 + p)];
        b = q.n[static_cast<std::size_t>(p == 3 ? 1 : p + 1)];
      }
      for (int e2 = 1; e2 <= c.NELE; ++e2) {
        // The element that took the node of the last matched side is left out of the search for
        // the following sides.
        if (e2 == e || e2 == previo) continue;
        Elemento& r = c.el[static_cast<std::size_t>(e2)];
        if (r.borde == 0 || (r.tipo != 1 && r.tipo != 2)) continue;
        // nn counts nodes inserted earlier, so an element can receive further nodes on its other
        // edges.
        const int lim = r.nn;
        bool hecho = false;
        for (int j = 1; j <= lim; ++j) {
          const int sig = r.n[static_cast<std::size_t>(j == lim ? 1 : j + 1)];
          // The neighbour runs along the common edge the opposite way, from b to a.
          if (r.n[static_cast<std::size_t>(j)] != b || sig != a) continue;
          // The later nodes move up one place, from the end so that none is overwritten. With
          // nodes 7, 8, 9, the edge 8-9 (j = 2) and m = 20 the list becomes 7, 8, 20, 9. On the
          // closing edge nothing moves and m goes at the end.
          for (int k = lim; k > j; --k) r.n[static_cast<std::size_t>(k + 1)] = r.n[static_cast<std::size_t>(k)];
          r.n[static_cast<std::size_t>(j + 1)] = m;
          ++r.nn;
          hecho = true;
          break;
        }
        if (hecho) {
          previo = e2;
          break;
        }
      }
    }
  }
}

}  // namespace

// Works on comunMalla, which must already hold the superelements in order. Neighbours are found
// first; then each superelement takes the numbers of sides already meshed, numbers its other
// points and generates its elements. Node counts, the variable-order pass and the renumbering
// follow, since they need the whole mesh. False means that an error was reported and the tables
// are only partly filled.
bool EDMALLA() {
  ComunMalla& c = comunMalla;
  c.NNOD = c.NELE = c.NBAND = 0;
  c.renumerado = 0;
  for (auto& v : c.vecino) v.fill(0);
  c.contacto.fill(0);
  for (int s = 1; s <= c.NSUP; ++s) {
    const Superelemento& S = c.se[static_cast<std::size_t>(s)];
    // Only superelements with given middle nodes search for neighbours. The others get no entry in
    // vecino, and their shared points are found later by coordinates.
    if (S.paso != 1) continue;
    for (int k = 1; k <= 4; ++k) {
      int a = 0, m = 0, b = 0;
      nodosLado(S, k, a, m, b);
      for (int t : [&] {
             std::vector<int> v;
             for (int x = 1; x <= c.NSUP; ++x)
               if (x != s) v.push_back(x);
             return v;
           }()) {
        const int kt = ladoOpuesto(c.se[static_cast<std::size_t>(t)], a, m, b);
        if (kt == 0) continue;
        // A later match replaces an earlier one. contacto holds a single side per superelement, so
        // with several shared sides the last one recorded is the one whose cells are marked. It is
        // also set for t, which may have only four nodes.
        c.vecino[static_cast<std::size_t>(s)][static_cast<std::size_t>(k)] = t;
        c.contacto[static_cast<std::size_t>(s)] = k;
        c.contacto[static_cast<std::size_t>(t)] = kt;
      }
    }
  }
  if (c.TSAL == "DRUV") {
    salidaF("/,/,1X,'DATOS DE CONECTIVIDAD intRODUCIDOS',/,1X,'SUPERELEMENTO          1         2         3         4',/", {});
    for (int s = 1; s <= c.NSUP; ++s) {
      const auto& v = c.vecino[static_cast<std::size_t>(s)];
      salidaF("2X,I4,15X,4(I4,6X)", {static_cast<L>(s), static_cast<L>(v[1]), static_cast<L>(v[2]), static_cast<L>(v[3]), static_cast<L>(v[4])});
    }
    salidaF("/,1X,'INFORMACION DE LOS SUPERELEMENTOS INTRODUCIDOS'", {});
    salidaF("/,1X,'SUPER. FILAS COLUMN. MAT. GEOM.         NODOS',/", {});
  }
  const double tol = tolerancia(c);
  Rejilla g;
  for (int s = 1; s <= c.NSUP; ++s) {
    const Superelemento& S = c.se[static_cast<std::size_t>(s)];
    const int lpd = lineasPorDivision(S.tipo);
    // Four rows of divisions of type 3 give 4 * 2 + 1 = 9 lines.
    g.NR = S.filas * lpd + 1;
    g.NC = S.columnas * lpd + 1;
    if (c.TSAL == "DRUV") {
      std::vector<rt::Valor> v = {static_cast<L>(s), static_cast<L>(S.filas), static_cast<L>(S.columnas),
                                  static_cast<L>(S.material), static_cast<L>(S.geometria)};
      for (int k = 1; k <= 8; k += S.paso) v.push_back(static_cast<L>(S.nodos[static_cast<std::size_t>(k)]));
      if (IFSAL != 0) rt::escribeFormato(IFSAL, "1X,I3,4X,I3,4X,I3,3X,I3,5X,I3,3X,8I4", v);
    }
    // Tested before the grid is touched, because the tables have room for kLineasMax lines each
    // way.
    if (g.NR > kLineasMax || g.NC > kLineasMax) {
      salidaF("/,/,5X,'NUMERO DE SUBDIVISIONES EN UN SUPERELEMENTO',5X,' EXCEDE LO PERMITIDO. PROGRAMA TERMINADO'", {});
      return fallo("     NUMERO DE SUBDIVISIONES EN UN SUPERELEMENTO EXCEDE LO PERMITIDO",
                   "     Superelemento " + std::to_string(s) + ": " + std::to_string(std::max(g.NR, g.NC)) +
                       " líneas (máximo 21)");
    }
    float xl[9], yl[9];
    for (int k = 1; k <= 7; k += 2) {
      const int n = S.nodos[static_cast<std::size_t>(k)];
      xl[k] = c.XS[static_cast<std::size_t>(n)];
      yl[k] = c.YS[static_cast<std::size_t>(n)];
    }
    // The corners are filled first, as a missing middle node is taken halfway between them, which
    // makes the side straight. For k = 8 the corners are 7 and 1.
    for (int k = 2; k <= 8; k += 2) {
      if (S.paso == 1) {
        const int n = S.nodos[static_cast<std::size_t>(k)];
        xl[k] = c.XS[static_cast<std::size_t>(n)];
        yl[k] = c.YS[static_cast<std::size_t>(n)];
      } else {
        const int b = k == 8 ? 1 : k + 1;
        xl[k] = 0.5f * (xl[k - 1] + xl[b]);
        yl[k] = 0.5f * (yl[k - 1] + yl[b]);
      }
    }
    for (auto& f : g.T) f.fill(0);
    std::array<bool, 5> hecho{};
    for (int k = 1; k <= 4; ++k) {
      const int t = c.vecino[static_cast<std::size_t>(s)][static_cast<std::size_t>(k)];
      // Only neighbours already meshed have numbers to give; a later one will copy from this
      // superelement in its turn. Another type may place its points differently along the side, so
      // those points are left to the search by coordinates.
      if (t == 0 || t > s || c.se[static_cast<std::size_t>(t)].tipo != S.tipo) continue;
      int a = 0, m = 0, b = 0;
      nodosLado(S, k, a, m, b);
      const int kt = ladoOpuesto(c.se[static_cast<std::size_t>(t)], a, m, b);
      if (kt == 0) continue;
      const int cuenta = (k == 1 || k == 3) ? g.NC : g.NR;
      const int suyos = c.ladoN[static_cast<std::size_t>(t)][static_cast<std::size_t>(kt)];
      // Numbers can be copied only point to point, so both superelements must divide the common
      // side alike.
      if (suyos != cuenta)
        return fallo("   Superelementos " + std::to_string(t) + " y " + std::to_string(s) +
                     ": el lado común tiene otro número de divisiones",
                     "   (" + std::to_string(suyos) + " y " + std::to_string(cuenta) + " puntos)");
      const auto& lista = c.lado[static_cast<std::size_t>(t)][static_cast<std::size_t>(kt)];
      const int sentido = kSentido[k][kt];
      for (int q = 1; q <= cuenta; ++q) {
        int i = 0, j = 0;
        enLado(g, k, q, i, j);
        // Read backwards, a side of 5 points gives its entry 5 to q = 1 and its entry 1 to q = 5.
        g.T[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] =
            lista[static_cast<std::size_t>(sentido > 0 ? q : cuenta + 1 - q)];
      }
      hecho[static_cast<std::size_t>(k)] = true;
    }
    mapea(g, xl, yl);
    for (int i = 1; i <= g.NR; ++i)
      for (int j = 1; j <= g.NC; ++j) {
        // Points on copied sides already have a number and keep the coordinates given by the
        // neighbour.
        if ((hecho[1] && i == g.NR) || (hecho[2] && j == g.NC) || (hecho[3] && i == 1) || (hecho[4] && j == 1))
          continue;
        // Even row and even column is the centre of an eight-node element, which has no node
        // there.
        if (S.tipo == 5 && i % 2 == 0 && j % 2 == 0) {
          g.T[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = 0;
          continue;
        }
        const float x = g.X[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
        const float y = g.Y[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
        int n = 0;
        // Finds points shared without a copied side, such as a common corner or a side with a
        // four-node superelement. Both coordinates must agree within the tolerance; the first
        // match is taken.
        for (int k = 1; k <= c.NNOD && n == 0; ++k)
          if (std::fabs(static_cast<double>(x) - c.X[static_cast<std::size_t>(k)]) <= tol &&
              std::fabs(static_cast<double>(y) - c.Y[static_cast<std::size_t>(k)]) <= tol)
            n = k;
        // A merged point is no new node and counts against no limit.
        if (n == 0) {
          if (c.NNOD >= kNudosMax) {
            salidaF("1X,'Numero de nodos generados    (',I4,')',/,1X,'superior al maximo permitido (',I4,')'",
                    {static_cast<L>(c.NNOD + 1), static_cast<L>(kNudosMax)});
            return fallo(rt::formatea1("1X,'Numero de nodos generados    (',I4,')'", {static_cast<L>(c.NNOD + 1)}),
                         rt::formatea1("1X,'superior al maximo permitido (',I4,')'", {static_cast<L>(kNudosMax)}));
          }
          n = ++c.NNOD;
        }
        // A merged node takes the coordinates computed here, a change no larger than the tolerance
        // in each direction.
        c.X[static_cast<std::size_t>(n)] = x;
        c.Y[static_cast<std::size_t>(n)] = y;
        g.T[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = n;
      }
    auto& lados = c.lado[static_cast<std::size_t>(s)];
    auto& n = c.ladoN[static_cast<std::size_t>(s)];
    // The numbers along the four sides are kept in the order of enLado, for the later
    // superelements that copy them.
    for (int k = 1; k <= 4; ++k) {
      n[static_cast<std::size_t>(k)] = (k == 1 || k == 3) ? g.NC : g.NR;
      for (int q = 1; q <= n[static_cast<std::size_t>(k)]; ++q) {
        int i = 0, j = 0;
        enLado(g, k, q, i, j);
        lados[static_cast<std::size_t>(k)][static_cast<std::size_t>(q)] = g.T[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
      }
    }
    const int contacto = c.contacto[static_cast<std::size_t>(s)];
    if (S.tipo == 1 || S.tipo == 2) {
      if (!lineales(c, g, S, contacto)) return false;
    } else if (S.tipo >= 3 && S.tipo <= 5) {
      if (!cuadraticos(c, g, S, contacto)) return false;
    }
  }
  for (int e = 1; e <= c.NELE; ++e) {
    Elemento& q = c.el[static_cast<std::size_t>(e)];
    constexpr int nodos[6] = {0, 3, 4, 6, 6, 8};
    // Indexed by type: 3 nodes for type 1, 4 for type 2, 6 for types 3 and 4, and 8 for type 5.
    q.nn = nodos[q.tipo];
    // Type 4 is the triangle with straight sides: its mid-side nodes move to the middle of the
    // chord. Type 3 keeps the points mapped on the curved side.
    if (q.tipo == 4) {
      for (int p = 1; p <= 3; ++p) {
        const int a = q.n[static_cast<std::size_t>(p)], b = q.n[static_cast<std::size_t>(p == 3 ? 1 : p + 1)];
        const int m = q.n[static_cast<std::size_t>(3 + p)];
        c.X[static_cast<std::size_t>(m)] = 0.5f * (c.X[static_cast<std::size_t>(a)] + c.X[static_cast<std::size_t>(b)]);
        c.Y[static_cast<std::size_t>(m)] = 0.5f * (c.Y[static_cast<std::size_t>(a)] + c.Y[static_cast<std::size_t>(b)]);
      }
    }
  }
  // This has to precede the renumbering, because an inserted node adds neighbours and can widen
  // the band.
  if (c.TIMP != 0) ordenVariable(c);
  if (c.OREN != 0) return RenumeraMalla();
  return true;
}

// Looks for a numbering with a narrower band. Elements and coordinates keep their generated
// numbers; the result is the pair of tables nuevo (generated to new) and viejo (new to generated),
// valid when renumerado is 1. Finding nothing better still returns true.
bool RenumeraMalla() {
  ComunMalla& c = comunMalla;
  const int N = c.NNOD;
  std::vector<std::vector<int>> vecinos(static_cast<std::size_t>(N + 1));
  c.nuevo.fill(0);
  c.viejo.fill(0);
  // The band is measured again from the neighbour lists, which include nodes inserted by
  // ordenVariable.
  c.NBAND = 0;
  for (int e = 1; e <= c.NELE; ++e) {
    const Elemento& q = c.el[static_cast<std::size_t>(e)];
    for (int u = 1; u <= 9 && q.n[static_cast<std::size_t>(u)] != 0; ++u) {
      const int a = q.n[static_cast<std::size_t>(u)];
      for (int v = 1; v <= 9 && q.n[static_cast<std::size_t>(v)] != 0; ++v) {
        const int b = q.n[static_cast<std::size_t>(v)];
        if (v == u || b == a) continue;
        auto& l = vecinos[static_cast<std::size_t>(a)];
        // Elements with a common edge meet the same pair of nodes again, and a repeated neighbour
        // would use up the MAXADJ allowance.
        if (std::find(l.begin(), l.end(), b) != l.end()) continue;
        if (static_cast<int>(l.size()) >= c.MAXADJ) {
          c.renumerado = 0;
          return fallo("   Nudo " + std::to_string(a) + ": más de " + std::to_string(c.MAXADJ) +
                       " nudos vecinos para la renumeración");
        }
        l.push_back(b);
        c.NBAND = std::max(c.NBAND, std::abs(a - b));
      }
    }
  }
  if (c.TSAL == "DRUV") salidaF("/,/,1X,'DIFERENCIA ENTRE NUDOS ORIGINAL:',I4", {static_cast<L>(c.NBAND)});
  int mejor = c.NBAND;
  bool mejorado = false;
  std::vector<int> orden(static_cast<std::size_t>(N + 1)), numero(static_cast<std::size_t>(N + 1));
  // Each node in turn starts a trial: its neighbours are numbered next, then theirs, in order of
  // arrival. orden gives the node at each position and numero the position of each node.
  for (int r = 1; r <= N; ++r) {
    std::fill(orden.begin(), orden.end(), 0);
    std::fill(numero.begin(), numero.end(), 0);
    orden[1] = r;
    numero[static_cast<std::size_t>(r)] = 1;
    int cuenta = 1, ancho = 0;
    bool abandonada = false, completa = N == 1;
    for (int p = 1; p <= cuenta && !abandonada && !completa; ++p) {
      const int u = orden[static_cast<std::size_t>(p)];
      for (int v : vecinos[static_cast<std::size_t>(u)]) {
        if (numero[static_cast<std::size_t>(v)] != 0) continue;
        ++cuenta;
        orden[static_cast<std::size_t>(cuenta)] = v;
        numero[static_cast<std::size_t>(v)] = cuenta;
        // If position 3 hands out number 9 the difference is 6. Checking only new numbers is
        // enough: a neighbour already numbered later than p got its number from an earlier
        // position, where the difference was larger.
        const int d = cuenta - p;
        // A trial that equals the best is dropped too, so ties keep the earlier numbering.
        if (d >= mejor) {
          abandonada = true;
          break;
        }
        ancho = std::max(ancho, d);
      }
      if (!abandonada && cuenta == N) completa = true;
    }
    // A trial that never reaches every node (a mesh in pieces) is no numbering.
    if (abandonada || !completa) continue;
    mejor = ancho;
    mejorado = true;
    for (int n = 1; n <= N; ++n) c.nuevo[static_cast<std::size_t>(n)] = numero[static_cast<std::size_t>(n)];
  }
  // Then the numbering from far nodes and far levels, when the mesh hangs together: it is kept
  // only when strictly narrower than the best above (measured as the band it gives) or than
  // the generated numbering.
  {
    // The neighbour lists are joined into one: those of node n lie from puntero[n] up to, but not
    // including, puntero[n + 1]. If node 1 has three neighbours, puntero[1] is 0 and puntero[2] is
    // 3.
    std::vector<int> puntero(static_cast<std::size_t>(N + 2), 0), lista, numero;
    for (int n = 1; n <= N; ++n) {
      puntero[static_cast<std::size_t>(n)] = static_cast<int>(lista.size());
      lista.insert(lista.end(), vecinos[static_cast<std::size_t>(n)].begin(), vecinos[static_cast<std::size_t>(n)].end());
    }
    puntero[static_cast<std::size_t>(N + 1)] = static_cast<int>(lista.size());
    int vigente = c.NBAND;
    if (mejorado) {
      vigente = 0;
      for (int n = 1; n <= N; ++n)
        for (int v : vecinos[static_cast<std::size_t>(n)])
          vigente = std::max(vigente, std::abs(c.nuevo[static_cast<std::size_t>(n)] - c.nuevo[static_cast<std::size_t>(v)]));
    }
    const int banda = numeracionEstrecha(puntero, lista, N, numero);
    // A negative band is not accepted as a result, and an equal one changes nothing.
    if (banda >= 0 && banda < vigente) {
      mejor = banda;
      mejorado = true;
      for (int n = 1; n <= N; ++n) c.nuevo[static_cast<std::size_t>(n)] = numero[static_cast<std::size_t>(n)];
    }
  }
  // A mesh of one node completes its trial with band 0, which is no gain over 0, so the strict
  // comparison keeps the generated numbering.
  if (mejorado && mejor < c.NBAND) {
    c.renumerado = 1;
    c.NBAND = mejor;
    if (c.TSAL == "DRUV") salidaF("1X,'DIFERENCIA ENTRE NUDOS DESPUES DE RENUMERAR:',I4,/,/", {static_cast<L>(c.NBAND)});
    // The inverse table: if nuevo[7] is 2, viejo[2] is 7.
    for (int n = 1; n <= N; ++n) c.viejo[static_cast<std::size_t>(c.nuevo[static_cast<std::size_t>(n)])] = n;
  } else {
    c.renumerado = 0;
    salidaF("/,5X,'ESQUEMA DE NUMERACION ORIGINAL MANTENIDO',/,5X,'SEMIANCHO DE BANDO SE MANTIENE',/", {});
  }
  return true;
}

}  // namespace korvane::malla
