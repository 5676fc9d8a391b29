// Rational B-spline curves of degree 2 and 3 evaluated segment by segment: CALBS, which
// prepares the polygon, the weights and the knot intervals, and its evaluators CALBS2 (quadratic)
// and CALBS3 (cubic); MULMAT.
#include <cmath>
#include <string>
#include <vector>

#include "files/files.h"
#include "platform/rt/formato.h"
#include "shape/shape.h"

namespace korvane {

namespace {

constexpr int kIntervalosMax = 30;

struct Punto {
  double x, y;
};

// The three point lists of one curve.
struct Curva {
  std::vector<Punto> nudos, dibujo, muestras;
};

// One segment as a rational polynomial in t: numerator (x, y) and denominator coefficients of
// t^0 .. t^3, formed once and evaluated in single precision.
struct Segmento {
  float nx[4] = {}, ny[4] = {}, de[4] = {};
  Punto en(float t) const {
    auto h = [t](const float* c) { return ((c[3] * t + c[2]) * t + c[1]) * t + c[0]; };
    const float d = h(de);
    return {static_cast<double>(h(nx) / d), static_cast<double>(h(ny) / d)};
  }
  // Adds basis function N(t) = sum b[k] t^k times weight w at point P.
  void suma(const float* b, float w, const Punto& P) {
    const float px = static_cast<float>(P.x), py = static_cast<float>(P.y);
    for (int k = 0; k < 4; ++k) {
      nx[k] += b[k] * w * px;
      ny[k] += b[k] * w * py;
      de[k] += b[k] * w;
    }
  }
};

// The sample and drawing points of one evaluated segment.
void salidas(const Segmento& s, int nptbs, int S, Curva& c) {
  for (int k = 0; k < nptbs; ++k) c.muestras.push_back(s.en(static_cast<float>(k) / static_cast<float>(nptbs)));
  for (int k = 0; k <= S; ++k) c.dibujo.push_back(s.en(static_cast<float>(k) / static_cast<float>(S)));
}

// Quadratic segments over d(1..n+1) (index 1-based in d).
void CALBS2(const std::vector<Punto>& P, const std::vector<float>& w, const std::vector<float>& d, int nptbs,
            int S, Curva& c) {
  const int n = static_cast<int>(P.size());
  bool hayPunto = false;
  Punto ultimo{0.0, 0.0};
  for (int i = 1; i <= n - 2; ++i) {
    if (d[i + 1] != 0.0f) {
      const float a = d[i + 1] / (d[i] + d[i + 1]);
      const float b = d[i + 1] / (d[i + 1] + d[i + 2]);
      const float N0[4] = {a, -2.0f * a, a, 0.0f};
      const float N1[4] = {1.0f - a, 2.0f * a, -(a + b), 0.0f};
      const float N2[4] = {0.0f, 0.0f, b, 0.0f};
      Segmento s;
      s.suma(N0, w[i - 1], P[i - 1]);
      s.suma(N1, w[i], P[i]);
      s.suma(N2, w[i + 1], P[i + 1]);
      salidas(s, nptbs, S, c);
      if (i == 1) c.nudos.push_back(s.en(0.0f));
      ultimo = s.en(1.0f);
      hayPunto = true;
    }
    // A skipped segment repeats the last point in the knot list.
    if (hayPunto) c.nudos.push_back(ultimo);
  }
}

void CALBS3(const std::vector<Punto>& P, const std::vector<float>& w, const std::vector<float>& d, int nptbs,
            int S, Curva& c) {
  const int n = static_cast<int>(P.size());
  for (int i = 1; i <= n - 3; ++i) {
    const float d0 = d[i], d1 = d[i + 1], D = d[i + 2], d3 = d[i + 3], d4 = d[i + 4];
    if (D == 0.0f) continue;
    const float D2 = D * D;
    const float al = D2 / ((d0 + d1 + D) * (d1 + D));
    const float be = D2 / ((d1 + D) * (d1 + D + d3));
    const float ga = D2 / ((d1 + D + d3) * (D + d3));
    const float de = D2 / ((D + d3 + d4) * (D + d3));
    const float fi = d1 * d1 / ((d1 + D) * (d1 + D + d3));
    const float ps = D * d1 / ((d1 + D) * (d1 + D + d3));
    const float N0[4] = {al, -3.0f * al, 3.0f * al, -al};
    const float N1[4] = {1.0f - al - fi, 3.0f * (al - ps), -3.0f * (al + be), al + be + ga};
    const float N2[4] = {fi, 3.0f * ps, 3.0f * be, -(be + ga + de)};
    const float N3[4] = {0.0f, 0.0f, 0.0f, de};
    Segmento s;
    s.suma(N0, w[i - 1], P[i - 1]);
    s.suma(N1, w[i], P[i]);
    s.suma(N2, w[i + 1], P[i + 1]);
    s.suma(N3, w[i + 2], P[i + 2]);
    salidas(s, nptbs, S, c);
    if (c.nudos.empty()) c.nudos.push_back(s.en(0.0f));
    c.nudos.push_back(s.en(1.0f));
  }
}

// Knot intervals from the legs of the polygon: differences in double, squares rounded to single,
// sum and root in single.
void intervalosCuerda(const std::vector<Punto>& P, std::vector<float>& d) {
  const int n = static_cast<int>(P.size());
  for (int k = 1; k <= n - 1; ++k) {
    const double dx = P[k].x - P[k - 1].x, dy = P[k].y - P[k - 1].y;
    const float sx = static_cast<float>(dx * dx), sy = static_cast<float>(dy * dy);
    d[k + 1] = std::sqrt(sx + sy);
  }
  d[1] = d[2];
}

bool cabe(int necesario, int capacidad, const char* que) {
  if (necesario <= capacidad) return true;
  AVISO1("IFERR", " ** ERROR ** ");
  AVISO1("IFERR", std::string("  Dimension de ") + que + " insuficiente");
  AVISO1("IFERR", rt::listaLibre({"  Actual ", static_cast<long long>(capacidad), " necesaria ",
                                  static_cast<long long>(necesario)}));
  ErrorIrrecuperable("CALBS");
  return false;
}

void escribe(double* lista, int cap, int desde, const std::vector<Punto>& p) {
  for (std::size_t k = 0; k < p.size(); ++k) {
    lista[desde + static_cast<int>(k)] = p[k].x;
    lista[cap + desde + static_cast<int>(k)] = p[k].y;
  }
}

}  // namespace

void CALBS(double* kn, int capKn, int& n, double* cp, int capCp, int grado, int /*swPesos*/, int swCuerda,
           int /*noUsado*/, int swCerrada, double* dib, int capDib, int& nDib, int S, double* mues,
           int capMues, int& nMues, int nptbs, int ordinal, int& nKn, const double* wgts, int nw) {
  const int e = swCerrada == 1 ? 3 : 0;
  if (n + e > kIntervalosMax) {
    AVISO1("IFERR", " ** ERROR ** ");
    AVISO1("IFERR", "  Dimension de parm insuficiente");
    AVISO1("IFERR", rt::listaLibre({"  Actual ", static_cast<long long>(kIntervalosMax), " necesaria ",
                                    static_cast<long long>(n)}));
    ErrorIrrecuperable("CALBS");
    return;
  }
  if (!cabe(n + e, capCp, "poligono de control") || !cabe(n + e, nw + e, "pesos")) return;
  std::vector<Punto> P(static_cast<std::size_t>(n));
  for (int k = 0; k < n; ++k) P[static_cast<std::size_t>(k)] = {cp[k], cp[capCp + k]};
  // The weights on a copy: closing must not change the model's weights.
  std::vector<float> w(static_cast<std::size_t>(n + e));
  for (int k = 0; k < n; ++k) w[static_cast<std::size_t>(k)] = static_cast<float>(wgts[k]);
  // d(1 .. n + 1) at indices 1 .. n + 1, and room for the cubic's d(i + 4).
  std::vector<float> d(static_cast<std::size_t>(n + e + 3), 0.0f);
  if (e == 3) {
    for (int k = 0; k < 3; ++k) P.push_back(P[static_cast<std::size_t>(k)]);
    for (int k = 1; k <= n + 3; ++k) {
      w[static_cast<std::size_t>(k - 1)] = k % 2 == 1 ? 1.0f : 0.4f;
      d[static_cast<std::size_t>(k)] = k % 2 == 1 ? 0.0f : 1.0f;
    }
  } else {
    for (int k = 2; k <= n - 1; ++k) d[static_cast<std::size_t>(k)] = 1.0f;
  }
  const int m = n + e;
  for (int k = n; k < m; ++k) {
    cp[k] = P[static_cast<std::size_t>(k)].x;
    cp[capCp + k] = P[static_cast<std::size_t>(k)].y;
  }
  n = m;
  if (grado != 2 && grado != 3) return;
  if (swCuerda == 1) intervalosCuerda(P, d);
  else if (grado == 3) d[2] = 0.0f;
  if (grado == 2 && n > 2) {
    for (int k = 2; k <= n - 1; ++k) d[static_cast<std::size_t>(k)] = (d[static_cast<std::size_t>(k)] + d[static_cast<std::size_t>(k + 1)]) / 2.0f;
  }
  d[static_cast<std::size_t>(n + 1)] = d[static_cast<std::size_t>(n)];

  Curva c;
  if (grado == 2) CALBS2(P, w, d, nptbs, S, c);
  else CALBS3(P, w, d, nptbs, S, c);
  if (!c.nudos.empty()) c.muestras.push_back(c.nudos.back());

  if (ordinal == 1) nMues = 0;
  if (!cabe(static_cast<int>(c.nudos.size()), capKn, "puntos nodales") ||
      !cabe(static_cast<int>(c.dibujo.size()), capDib, "puntos de dibujo") ||
      !cabe(nMues + static_cast<int>(c.muestras.size()), capMues, "puntos de muestreo"))
    return;
  escribe(kn, capKn, 0, c.nudos);
  escribe(dib, capDib, 0, c.dibujo);
  escribe(mues, capMues, nMues, c.muestras);
  nKn = static_cast<int>(c.nudos.size());
  nDib = static_cast<int>(c.dibujo.size());
  nMues += static_cast<int>(c.muestras.size());
}

void MULMAT(int n, int m, int p, const float* A, const float* B, float* R) {
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < p; ++j) {
      float s = 0.0f;
      for (int k = 0; k < m; ++k) s += A[i + n * k] * B[k + m * j];
      R[i + n * j] = s;
    }
}

}  // namespace korvane
