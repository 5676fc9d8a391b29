// SimboloEje: a symbol drawn on a segment between two points of a problem's drawing, an axis or
// the step of a dimension across it.
#include <cmath>
#include <string>

#include "platform/rt/texto.h"
#include "problems/problems.h"

namespace korvane {

namespace {

struct V3 {
  double x = 0, y = 0, z = 0;
};
V3 operator+(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
V3 operator-(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V3 operator*(double s, V3 a) { return {s * a.x, s * a.y, s * a.z}; }
V3 cruz(V3 a, V3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double norma(V3 a) { return std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z); }
V3 unitario(V3 a) {
  const double n = norma(a);
  return n > 0 ? (1.0 / n) * a : V3{};
}

}  // namespace

bool SimboloEje(DibujoProblema& d, std::vector<std::array<int, 4>>& poligonos, std::string_view tipo, int p1,
                int p2, float tamano, float razon, int color) {
  const std::string t = rellena(tipo, 4).substr(0, 4);
  const int n = static_cast<int>(d.puntos.size());
  if (p1 < 1 || p1 > n || p2 < 1 || p2 > n) return false;
  const auto& q1 = d.puntos[static_cast<std::size_t>(p1 - 1)];
  const auto& q2 = d.puntos[static_cast<std::size_t>(p2 - 1)];
  const V3 a{q1.x, q1.y, q1.z}, b{q2.x, q2.y, q2.z};
  auto punto = [&](V3 v) {
    DibujoProblema::Punto p;
    p.x = static_cast<float>(v.x);
    p.y = static_cast<float>(v.y);
    p.z = static_cast<float>(v.z);
    p.numero = static_cast<int>(d.puntos.size()) + 1;
    p.tipo = 0;
    p.color = color;
    d.puntos.push_back(p);
    return p.numero;
  };
  auto linea = [&](int i, int j) {
    DibujoProblema::Linea l;
    l.p1 = i;
    l.p2 = j;
    l.color1 = l.color2 = color;
    d.lineas.push_back(l);
  };
  if (t == "SEJE") {
    const int i = punto(a), j = punto(b);
    linea(i, j);
    return true;
  }
  if (t != "EADO" && t != "EAIO" && t != "EADV" && t != "EAIV") return false;
  // The side of the step: across the segment in the horizontal plane (O) or in the vertical
  // plane through it (V); a vertical segment has no horizontal normal of its own, and takes x.
  const V3 u = unitario(b - a), z{0, 0, 1};
  V3 h = unitario(cruz(u, z));
  if (norma(h) == 0) h = {1, 0, 0};
  V3 lado = t[3] == 'O' ? h : unitario(cruz(h, u));
  if (t[2] == 'I') lado = -1.0 * lado;
  const double s = tamano, w = static_cast<double>(razon) * tamano;
  const V3 m = 0.5 * (a + b);
  // The step: s along the segment about its middle, w across it; then the two lines that carry
  // the ends of the segment out to the same width.
  const int c1 = punto(m - (s / 2) * u), c2 = punto(m + (s / 2) * u);
  const int c3 = punto(m + (s / 2) * u + w * lado), c4 = punto(m - (s / 2) * u + w * lado);
  const int e1 = punto(a), f1 = punto(a + w * lado), e2 = punto(b), f2 = punto(b + w * lado);
  linea(c1, c2);
  linea(c2, c3);
  linea(c3, c4);
  linea(c4, c1);
  linea(e1, f1);
  linea(e2, f2);
  poligonos.push_back({c1, c2, c3, c4});
  return true;
}

}  // namespace korvane
