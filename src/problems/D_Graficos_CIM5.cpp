// D_Graficos_CIM5: a CIM5 design drawn as one flat sheet of three views (plan, elevations in
// the xz and yz planes) with the ground lines, the anchors, the local axes of the line and a
// framing rectangle.
#include <algorithm>
#include <cmath>

#include "problems/problemas_interno.h"

namespace korvane {

namespace {

// The sheet is laid out by the first drawing after a load, so that it does not move while the
// design changes during an optimisation.
struct HojaCIM5 {
  bool fija = false;
  float cx = 0, cy = 0;
  float xz0 = 0, yz0 = 0, base = 0;  // centres of the elevations and their base line
  float marco[4][2] = {};
  float caja[2][2] = {};
} hoja;

}  // namespace

void NuevaHojaCIM5() { hoja = HojaCIM5{}; }

int D_Graficos_CIM5(const double* X, int nvdis, DibujoProblema& d) {
  Geom_CIM5(nvdis, X);
  double coste = 0;
  Costes_CIM5(coste, X, 0, 0);
  const ComunCIM& c = comunCIM;
  const float a1 = static_cast<float>(c.a1), b1 = static_cast<float>(c.b1);
  const float a2 = static_cast<float>(c.a2), b2 = static_cast<float>(c.b2);
  const float a3 = static_cast<float>(c.a3), b3 = static_cast<float>(c.b3);
  const float t1 = static_cast<float>(c.t1), t2 = static_cast<float>(c.t2), t3 = static_cast<float>(c.t3);
  const float hs = static_cast<float>(c.HSOBRE), hp = static_cast<float>(c.HPIRAM);
  const float tx = static_cast<float>(std::tan(c.ANGXZ)), ty = static_cast<float>(std::tan(c.ANGYZ));
  const float L = static_cast<float>(c.LANC), th = static_cast<float>(c.ANGLIN);
  if (!hoja.fija) {
    const float s = a1 + b1;
    hoja.cx = a1 / 2;
    hoja.cy = b1 / 2;
    hoja.xz0 = hoja.cx;
    hoja.base = b1 + 0.15f * s;
    hoja.yz0 = a1 + 0.15f * s + b1 / 2;
    const float x0 = 0.7f * s, w = 0.45f * s, h = 0.5f * s;
    const float m[4][2] = {{x0, 0}, {x0 + w, 0}, {x0 + w, h}, {x0, h}};
    std::copy(&m[0][0], &m[0][0] + 8, &hoja.marco[0][0]);
  }
  float P[64][2] = {};
  auto pon = [&](int i, float x, float y) { P[i][0] = x, P[i][1] = y; };
  // Plan view: rectangles centred on (cx, cy).
  auto rect = [&](int ll, int lr, int ul, int ur, float a, float b, float dx, float dy) {
    pon(ll, hoja.cx - a / 2 + dx, hoja.cy - b / 2 + dy);
    pon(lr, hoja.cx + a / 2 + dx, hoja.cy - b / 2 + dy);
    pon(ul, hoja.cx - a / 2 + dx, hoja.cy + b / 2 + dy);
    pon(ur, hoja.cx + a / 2 + dx, hoja.cy + b / 2 + dy);
  };
  rect(1, 2, 11, 12, a1, b1, 0, 0);
  rect(3, 4, 9, 10, a2, b2, 0, 0);
  rect(5, 6, 7, 8, a3, b3, 0, 0);
  const float sx = (t3 + hs) * tx, sy = (t3 + hs) * ty;
  rect(13, 14, 15, 16, a3, b3, sx, sy);
  pon(17, hoja.cx + sx, hoja.cy + sy);
  // Elevation in xz (x as in the plan, y up from the base line).
  const float y0 = hoja.base;
  auto alzado = [&](int p0, float cx, float a1_, float a2_, float a3_, float t, float X0, float ang,
                    float signo) {
    // p0 is the first point of the view (18 or 35).
    pon(p0 + 0, cx - a1_ / 2, y0);
    pon(p0 + 1, cx + a1_ / 2, y0);
    pon(p0 + 2, cx - a1_ / 2, y0 + t1);
    pon(p0 + 5, cx + a1_ / 2, y0 + t1);
    pon(p0 + 3, cx - a2_ / 2, y0 + t1);
    pon(p0 + 4, cx + a2_ / 2, y0 + t1);
    pon(p0 + 6, cx - a2_ / 2, y0 + t1 + t2);
    pon(p0 + 9, cx + a2_ / 2, y0 + t1 + t2);
    pon(p0 + 7, cx - a3_ / 2, y0 + t1 + t2);
    pon(p0 + 8, cx + a3_ / 2, y0 + t1 + t2);
    for (int k : {0, 1}) {
      pon(p0 + 10 + k, P[p0 + 7 + k][0] + signo * t3 * t, P[p0 + 7 + k][1] + t3);
      pon(p0 + 12 + k, P[p0 + 10 + k][0] + signo * hs * t, P[p0 + 10 + k][1] + hs);
    }
    pon(p0 + 14, (P[p0 + 12][0] + P[p0 + 13][0]) / 2, (P[p0 + 12][1] + P[p0 + 13][1]) / 2 + hp);
    pon(p0 + 15, P[p0 + 14][0] + signo * X0, P[p0 + 14][1] + static_cast<float>(c.Z0));
    pon(p0 + 16, P[p0 + 15][0] - signo * std::sin(ang) * L, P[p0 + 15][1] - std::cos(ang) * L);
  };
  alzado(18, hoja.xz0, a1, a2, a3, tx, static_cast<float>(c.X0), static_cast<float>(c.ANCXZ), 1.0f);
  alzado(35, hoja.yz0, b1, b2, b3, ty, static_cast<float>(c.Y0), static_cast<float>(c.ANCYZ), -1.0f);
  pon(52, P[28][0] - a2 / 2, P[28][1]);
  pon(53, P[29][0] + a2 / 2, P[29][1]);
  pon(54, P[45][0] - b2 / 2, P[45][1]);
  pon(55, P[46][0] + b2 / 2, P[46][1]);
  pon(56, P[17][0] + a1 / 2 * std::cos(th), P[17][1] - a1 / 2 * std::sin(th));
  pon(57, P[17][0] + b1 / 2 * std::sin(th), P[17][1] + b1 / 2 * std::cos(th));
  for (int k = 0; k < 4; ++k) pon(58 + k, hoja.marco[k][0], hoja.marco[k][1]);
  if (!hoja.fija) {
    float lo[2] = {P[1][0], P[1][1]}, hi[2] = {P[1][0], P[1][1]};
    for (int i = 1; i <= 61; ++i)
      for (int k = 0; k < 2; ++k) lo[k] = std::min(lo[k], P[i][k]), hi[k] = std::max(hi[k], P[i][k]);
    for (int k = 0; k < 2; ++k) {
      const float m = 0.05f * (hi[k] - lo[k]);
      hoja.caja[0][k] = lo[k] - m;
      hoja.caja[1][k] = hi[k] + m;
    }
    hoja.fija = true;
  }
  pon(62, hoja.caja[0][0], hoja.caja[0][1]);
  pon(63, hoja.caja[1][0], hoja.caja[1][1]);

  d = DibujoProblema{};
  d.coordenadas = 3;
  for (int i = 1; i <= 63; ++i) {
    DibujoProblema::Punto q;
    q.x = P[i][0];
    q.y = P[i][1];
    q.numero = i;
    // A plain point, drawn as the nodes of the other drawings are: the code's last digits
    // name restrained directions, and a foundation's outline points hold none (code 1 drew
    // each point as a support of z, a square that hid the outline).
    q.tipo = 1000;
    d.puntos.push_back(q);
  }
  static constexpr int lineas[65][2] = {
      {1, 2},   {3, 4},   {5, 6},   {13, 14}, {15, 16}, {9, 10},  {11, 12}, {1, 11},  {3, 9},
      {5, 7},   {13, 15}, {14, 16}, {4, 10},  {2, 12},  {13, 17}, {14, 17}, {15, 17}, {16, 17},
      {7, 15},  {5, 13},  {6, 14},  {18, 19}, {18, 20}, {19, 23}, {20, 21}, {22, 23}, {21, 24},
      {22, 27}, {24, 25}, {26, 27}, {25, 28}, {26, 29}, {28, 30}, {29, 31}, {30, 31}, {30, 32},
      {31, 32}, {35, 36}, {35, 37}, {36, 40}, {37, 38}, {39, 40}, {38, 41}, {39, 44}, {41, 42},
      {43, 44}, {42, 45}, {43, 46}, {45, 47}, {46, 48}, {47, 48}, {47, 49}, {48, 49}, {28, 52},
      {29, 53}, {45, 54}, {46, 55}, {33, 34}, {50, 51}, {17, 56}, {17, 57}, {58, 59}, {59, 60},
      {60, 61}, {61, 58}};
  for (int k = 0; k < 65; ++k) {
    DibujoProblema::Linea l;
    l.p1 = lineas[k][0];
    l.p2 = lineas[k][1];
    const int n = k + 1;
    if (n <= 53) l.tipo = 1, l.color1 = 2;
    else if (n <= 57) l.tipo = 1, l.color1 = 14;
    else if (n <= 59) l.tipo = 4, l.color1 = 5;
    else if (n <= 61) l.tipo = 3, l.color1 = 7;
    else l.tipo = 1, l.color1 = 3;
    l.color2 = l.color1;
    d.lineas.push_back(l);
  }
  return 0;
}

}  // namespace korvane
