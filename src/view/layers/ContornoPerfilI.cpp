// The outlines of the sections of members, in the section plane (local y, local z): I and H
// profiles, sloped-flange and double profiles, whole or halved; rectangles with subdivided
// sides; circular rings and hollow rectangles; and the values of the four corners of the
// section's box spread over the points of an outline.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "info/info.h"
#include "platform/rt/numeros.h"
#include "view/layers/capas.h"

namespace korvane {

namespace {

// Polyline k of an outline of leading dimension N: its y row, then its z row.
float* fila(float* contorno, int N, int k) { return contorno + static_cast<size_t>(2 * N) * k; }

void pon(float* c, int N, int i, double y, double z) {
  c[i] = static_cast<float>(y);
  c[N + i] = static_cast<float>(z);
}

void limpia(float* contorno, int N, int asignadas) {
  std::memset(contorno, 0, sizeof(float) * 2 * static_cast<size_t>(N) * std::max(asignadas, 0));
}

bool esMedio(std::string_view clase) { return clase.substr(0, 4) == "MPer"; }

// The upper half of a whole profile mirrored below (points n..2n-1 are n-1..0 with z negated),
// or, for a half profile, closed by the cut across the web and lowered so that the outer face
// of the flange lies at z = ez.
int cierra(float* c, int N, int n, bool medio, double e, double H, double ez) {
  if (!medio) {
    for (int i = 0; i < n; ++i) pon(c, N, n + i, c[n - 1 - i], -c[N + n - 1 - i]);
    return 2 * n;
  }
  pon(c, N, n, -e / 2, 0);
  pon(c, N, n + 1, e / 2, 0);
  const float baja = static_cast<float>(H / 2 - ez);
  for (int i = 0; i < n + 2; ++i) c[N + i] -= baja;
  return n + 2;
}

}  // namespace

void ContornoPerfilI(double b, double h, double h1, double e, double e1, double r, double ez,
                     float* contorno, int N, std::string_view clase, std::string_view, int asignadas,
                     int& polilineas, int* puntos) {
  limpia(contorno, N, asignadas);
  const bool medio = esMedio(clase);
  const double H = medio ? 2 * h : h, H1 = medio ? 2 * h1 : h1;
  float* c = fila(contorno, N, 0);
  const double mitad[8][2] = {{e / 2, H1 / 2},      {e / 2 + r, H / 2 - e1}, {b / 2, H / 2 - e1},
                              {b / 2, H / 2},       {-b / 2, H / 2},         {-b / 2, H / 2 - e1},
                              {-(e / 2 + r), H / 2 - e1}, {-e / 2, H1 / 2}};
  for (int i = 0; i < 8; ++i) pon(c, N, i, mitad[i][0], mitad[i][1]);
  polilineas = 1;
  puntos[0] = cierra(c, N, 8, medio, e, H, ez);
}

void ContornoPerfilIPN(double b, double h, double h1, double e, double e2, double r, double r1,
                       double ez, float* contorno, int N, std::string_view clase,
                       std::string_view familia, int asignadas, int& polilineas, int* puntos) {
  limpia(contorno, N, asignadas);
  const bool medio = esMedio(clase);
  const double H = medio ? 2 * h : h, H1 = medio ? 2 * h1 : h1;
  float* c = fila(contorno, N, 0);
  const double a = 0.95 * H1 / 2;
  const double mitad[10][2] = {{e / 2, a},
                               {e / 2 + r, a + 0.6 * r},
                               {b / 2 - r1 / 2, H / 2 - e2 - 0.6 * r1},
                               {b / 2, H / 2 - e2},
                               {b / 2, H / 2},
                               {-b / 2, H / 2},
                               {-b / 2, H / 2 - e2},
                               {-(b / 2 - r1 / 2), H / 2 - e2 - 0.6 * r1},
                               {-(e / 2 + r), a + 0.6 * r},
                               {-e / 2, a}};
  for (int i = 0; i < 10; ++i) pon(c, N, i, mitad[i][0], mitad[i][1]);
  polilineas = 1;
  puntos[0] = cierra(c, N, 10, medio, e, H, ez);
  std::string f(familia.substr(0, std::min<size_t>(familia.size(), 8)));
  while (!f.empty() && f.back() == ' ') f.pop_back();
  if (medio || f == "IPN" || asignadas < 2) return;
  // A double profile: the two touch at their flange tips, side by side about y = 0.
  float* d = fila(contorno, N, 1);
  for (int i = 0; i < puntos[0]; ++i) {
    c[i] += static_cast<float>(b / 2);
    pon(d, N, i, -c[i], c[N + i]);
  }
  polilineas = 2;
  puntos[1] = puntos[0];
}

void ContornoRectangulo(double b, double h, int nb, int nh, float* contorno, int N, int& puntos) {
  if (nb == 2 && nh == 2) {
    pon(contorno, N, 0, b / 2, h / 2);
    pon(contorno, N, 1, -b / 2, h / 2);
    pon(contorno, N, 2, -b / 2, -h / 2);
    pon(contorno, N, 3, b / 2, -h / 2);
    puntos = 4;
    return;
  }
  const int m = std::max(1, nb / 2), k = std::max(1, nh / 2);
  // The quarter from (b/2, 0) up the right side and along the top to (0, h/2).
  std::vector<double> y, z;
  for (int j = 0; j <= k; ++j) y.push_back(b / 2), z.push_back(j * (h / 2) / k);
  for (int i = 1; i <= m; ++i) y.push_back(b / 2 - i * (b / 2) / m), z.push_back(h / 2);
  const int q = static_cast<int>(y.size());  // k + m + 1
  // Its mirror image to (-b/2, 0), then the lower half back to the start.
  for (int i = q - 2; i >= 0; --i) y.push_back(-y[i]), z.push_back(z[i]);
  const int mitad = static_cast<int>(y.size());  // 2 (k + m) + 1
  for (int i = mitad - 2; i >= 1; --i) y.push_back(y[i]), z.push_back(-z[i]);
  puntos = std::min(static_cast<int>(y.size()), N);
  for (int i = 0; i < puntos; ++i) pon(contorno, N, i, y[i], z[i]);
}

void ContornoAnillo(double D, double t, float* contorno, int N, int asignadas, int& polilineas,
                    int* puntos) {
  limpia(contorno, N, asignadas);
  const int n = std::min(12, N / 2);
  const double R = D / 2, escala = R > 0 ? std::max(0.0, (R - t) / R) : 0.0;
  float* a = fila(contorno, N, 0);
  float* b = fila(contorno, N, 1);
  for (int i = 0; i < n; ++i) {
    const double th = i * (2 * kPi11) / n;
    pon(a, N, i, R * std::cos(th), R * std::sin(th));
    pon(b, N, i, a[i] * escala, a[N + i] * escala);
  }
  polilineas = 2;
  puntos[0] = puntos[1] = n;
}

void ContornoCajon(double b, double h, double e, float* contorno, int N, int asignadas,
                   int& polilineas, int* puntos) {
  limpia(contorno, N, asignadas);
  float* a = fila(contorno, N, 0);
  float* c = fila(contorno, N, 1);
  const double B = b / 2, H = h / 2;
  const double p[8][2] = {{B, H - e}, {B - e, H},   {-(B - e), H},  {-B, H - e},
                          {-B, -(H - e)}, {-(B - e), -H}, {B - e, -H}, {B, -(H - e)}};
  const double sy = b != 0 ? (b - e) / b : 0.0, sz = h != 0 ? (h - e) / h : 0.0;
  for (int i = 0; i < 8; ++i) {
    pon(a, N, i, p[i][0], p[i][1]);
    pon(c, N, i, p[i][0] * sy, p[i][1] * sz);
  }
  polilineas = 2;
  puntos[0] = puntos[1] = 8;
}

namespace {

// Section values of an element by name, each times the factor; false after a failed query.
bool dimensiones(int elemento, double factor, std::initializer_list<const char*> nombres, double* v) {
  int n[32] = {};
  double d[24] = {};
  std::string t;
  int i = 0;
  for (const char* nombre : nombres) {
    if (Inf_elems(elemento, nombre, n, d, t) != 0) return false;
    v[i++] = d[0] * factor;
  }
  return true;
}

}  // namespace

void ContornoCircular(int elemento, double factor, float* contorno, int N, int& puntos,
                      std::string_view, int asignadas, int& polilineas, int* cuentas) {
  double v[2] = {};
  polilineas = puntos = 0;
  if (!dimensiones(elemento, factor, {"De", "et"}, v)) return;
  ContornoAnillo(v[0], v[1], contorno, N, asignadas, polilineas, cuentas);
  puntos = cuentas[0];
}

void ContornoRectHueco(int elemento, double factor, float* contorno, int N, int& puntos,
                       std::string_view, int asignadas, int& polilineas, int* cuentas) {
  double v[3] = {};
  polilineas = puntos = 0;
  if (!dimensiones(elemento, factor, {"b", "h", "e"}, v)) return;
  ContornoCajon(v[0], v[1], v[2], contorno, N, asignadas, polilineas, cuentas);
  puntos = cuentas[0];
}

namespace {

// The weights of the four corners of the b x h box at an outline point.
inline void pesosEsquinas(double b, double h, float y, float z, double w[4]) {
  const double s = b != 0 ? (y + b / 2) / b : 0.5, t = h != 0 ? (z + h / 2) / h : 0.5;
  w[0] = (1 - s) * (1 - t), w[1] = s * (1 - t), w[2] = s * t, w[3] = (1 - s) * t;
}

// The value at a point of those weights at one station of the corner rows.
inline float valorEsquinas(const double w[4], const float* esquinas, int largo, int estacion, bool vm) {
  double v = w[0] * esquinas[estacion] + w[1] * esquinas[largo + estacion] + w[2] * esquinas[2 * largo + estacion] +
             w[3] * esquinas[3 * largo + estacion];
  if (vm) v = std::fabs(v);
  return static_cast<float>(v);
}

}  // namespace

void InterpolaEsquinas(double b, double h, const float* y, const float* z, int n,
                       const float* esquinas, int largo, int j, float* valores,
                       std::string_view componente) {
  const bool vm = componente.substr(0, 4) == "TEVM";
  for (int paso = 0; paso < 2; ++paso) {
    const int estacion = std::clamp(j - 1 + paso, 0, largo - 1);
    for (int i = 0; i < n; ++i) {
      double w[4];
      pesosEsquinas(b, h, y[i], z[i], w);
      valores[paso * n + i] = valorEsquinas(w, esquinas, largo, estacion, vm);
    }
  }
}

void InterpolaEstaciones(double b, double h, const float* y, const float* z, int n,
                         const float* esquinas, int largo, float* valores, std::string_view componente) {
  const bool vm = componente.substr(0, 4) == "TEVM";
  for (int i = 0; i < n; ++i) {
    double w[4];
    pesosEsquinas(b, h, y[i], z[i], w);
    for (int s = 0; s < largo; ++s) valores[static_cast<size_t>(s) * n + i] = valorEsquinas(w, esquinas, largo, s, vm);
  }
}

}  // namespace korvane
