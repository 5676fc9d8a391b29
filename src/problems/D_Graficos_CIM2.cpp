// D_Graficos_CIM2: a stepped-foundation design drawn in three dimensions: the two steps, the
// prism and the pyramid as solids, the box of the largest allowed block, the lowest panel of
// the tower as lines; the whole lowered so that the apex of the pyramid lies at z = 0.
#include <cmath>

#include "problems/problemas_interno.h"

namespace korvane {

namespace {

// Colours of the colour table.
constexpr int GrisM = 4, AzulM = 19, MarronO = 26;

}  // namespace

int D_Graficos_CIM2(const double* X, int nvdis, DibujoProblema& d) {
  Geom_CIM2(nvdis, X);
  double coste = 0;
  Costes_CIM2(coste, X, 0, 0);
  const ComunCIM& c = comunCIM;
  float P[50][3] = {};
  auto esquinas = [&](int p0, double a, double b, double z) {
    const double sx[4] = {-1, 1, -1, 1}, sy[4] = {-1, -1, 1, 1};
    for (int k = 0; k < 4; ++k) {
      P[p0 + k][0] = static_cast<float>(sx[k] * a / 2);
      P[p0 + k][1] = static_cast<float>(sy[k] * b / 2);
      P[p0 + k][2] = static_cast<float>(z);
    }
  };
  esquinas(1, c.A1MAX, c.B1MAX, -c.TMAX);
  esquinas(5, c.a1, c.b1, -(c.t1 + c.t2));
  esquinas(9, c.a1, c.b1, -c.t2);
  esquinas(13, c.a2, c.b2, -c.t2);
  esquinas(17, c.a2, c.b2, c.HSOBRE);
  P[21][2] = static_cast<float>(c.HSOBRE + c.HPIRAM);
  esquinas(22, c.A1MAX, c.B1MAX, 0);
  // Stub ends and the legs above them, moved towards the axis by thirds of the stub's reach.
  const double sx = c.LANC * std::sin(c.ANCXZ), sy = c.LANC * std::sin(c.ANCYZ);
  const double sz = c.LANC * std::cos(c.ANCXZ) * std::cos(c.ANCYZ);
  const double ex[4] = {-1, 1, 1, -1}, ey[4] = {-1, -1, 1, 1};
  for (int k = 0; k < 4; ++k) {
    for (int j = 0; j <= 5; ++j) {
      const int p = j == 0 ? 26 + k : 30 + 4 * (j - 1) + k;
      const double f = 1 - j / 3.0;
      P[p][0] = static_cast<float>(ex[k] * (c.LADOA0 / 2 + f * sx));
      P[p][1] = static_cast<float>(ey[k] * (c.LADOB0 / 2 + f * sy));
      P[p][2] = static_cast<float>(c.HSOBRE - f * sz);
    }
  }
  d = DibujoProblema{};
  d.coordenadas = 3;
  const float baja = static_cast<float>(c.HSOBRE + c.HPIRAM);
  for (int i = 1; i <= 49; ++i) {
    DibujoProblema::Punto q;
    q.x = P[i][0];
    q.y = P[i][1];
    q.z = P[i][2] - baja;
    q.numero = i;
    q.tipo = 0;
    q.color = 0;
    d.puntos.push_back(q);
  }
  auto solido = [&](std::initializer_list<std::array<int, 4>> caras, int color) {
    DibujoProblema::Solido s;
    s.caras = caras;
    s.colores.assign(s.caras.size(), color);
    d.solidos.push_back(s);
  };
  solido({{5, 7, 8, 6}, {5, 9, 11, 7}, {7, 8, 12, 11}, {5, 6, 10, 9}, {6, 8, 12, 10}, {9, 10, 12, 11}}, GrisM);
  solido({{13, 14, 18, 17}, {14, 16, 20, 18}, {16, 15, 19, 20}, {15, 13, 17, 19}}, GrisM);
  solido({{17, 18, 21, 0}, {18, 20, 21, 0}, {20, 19, 21, 0}, {19, 17, 21, 0}}, GrisM);
  solido({{1, 3, 4, 2}, {1, 2, 23, 22}, {2, 4, 25, 23}, {4, 3, 24, 25}, {1, 22, 24, 3}, {22, 23, 25, 24}}, MarronO);
  static constexpr int lineas[24][2] = {{26, 27}, {27, 28}, {28, 29}, {29, 26}, {26, 46}, {27, 47},
                                        {28, 48}, {29, 49}, {26, 31}, {31, 34}, {34, 39}, {39, 42},
                                        {27, 32}, {32, 35}, {35, 40}, {40, 43}, {28, 33}, {33, 36},
                                        {36, 41}, {41, 44}, {29, 30}, {30, 37}, {37, 38}, {38, 45}};
  for (const auto& l : lineas) {
    DibujoProblema::Linea x;
    x.p1 = l[0];
    x.p2 = l[1];
    x.tipo = 11;
    x.color1 = x.color2 = AzulM;
    x.atributo = 0.07f;
    d.lineas.push_back(x);
  }
  return 0;
}

}  // namespace korvane
