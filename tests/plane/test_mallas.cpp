// Whole meshes of plane elements, assembled and solved here, against closed-form answers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

#include "analysis/analysis.h"
#include "plane/malla.h"

namespace korvane {
namespace {

using prueba::Analisis;
using prueba::ArchivoErrores;
using prueba::Malla;

// The plate of two 1 x 1 elements, nodes 1, 2, 3 at y = 0 and 4, 5, 6 above, pulled at x = 2
// by sigma = 1000 (E = 2e8, Nu = 0.3, t = 0.01): node 1 fixed, node 4 held in X; each loaded
// node takes sigma t h / 2 (t = 1 in plane strain, whatever the property says). Solved.
struct Placa {
  Malla m;
  ArchivoErrores err;
  Analisis a;
  int resultado = 0;
  static Malla malla(int subtipo) {
    Malla m;
    m.subtipo = subtipo;
    m.material(2e8, 0.3, 0.01);
    for (double y : {0.0, 1.0})
      for (double x : {0.0, 1.0, 2.0}) m.nudo(x, y);
    m.elems = {{1, 2, 5, 4}, {2, 3, 6, 5}};
    return m;
  }
  explicit Placa(int subtipo) : m(malla(subtipo)), a(m, err.unidad()) {
    resultado = a.matrices();
    a.fija(1, 1);
    a.fija(1, 2);
    a.fija(4, 1);
    const double f = subtipo == 2 ? 500.0 : 5.0;
    a.carga(3, 1, f);
    a.carga(6, 1, f);
    a.resuelve();
  }
};

TEST(MallaPlana, PlacaATraccionEnTensionPlana) {
  Placa p(1);
  ASSERT_EQ(p.resultado, 0) << p.err.texto();
  Analisis& a = p.a;
  ArchivoErrores& err = p.err;
  // ux = sigma L / E, uy = -Nu sigma h / E.
  EXPECT_NEAR(a.ux(3), 1.0e-5, 1e-17);
  EXPECT_NEAR(a.ux(6), 1.0e-5, 1e-17);
  EXPECT_NEAR(a.ux(2), 0.5e-5, 1e-17);
  for (int n : {4, 5, 6}) EXPECT_NEAR(a.uy(n), -1.5e-6, 1e-18) << n;
  EXPECT_NEAR(a.reaccion[0], -5.0, 1e-9);   // node 1, X
  EXPECT_NEAR(a.reaccion[1], 0.0, 1e-9);    // node 1, Y
  EXPECT_NEAR(a.reaccion[6], -5.0, 1e-9);   // node 4, X
  ASSERT_EQ(a.tensiones(), 0) << err.texto();
  for (int e = 1; e <= 2; ++e)
    for (int p = 1; p <= 9; ++p) {
      EXPECT_NEAR(a.punto(e, p, 1), 1000.0, 1e-7) << e << " " << p;
      EXPECT_NEAR(a.punto(e, p, 2), 0.0, 1e-7);
      EXPECT_NEAR(a.punto(e, p, 3), 0.0, 1e-7);
      EXPECT_NEAR(a.punto(e, p, 4), 1000.0, 1e-7);
      EXPECT_NEAR(a.punto(e, p, 6), 0.0, 1e-12);
      EXPECT_NEAR(a.punto(e, p, 7), 500.0, 1e-7);
      EXPECT_NEAR(a.punto(e, p, 9), 1000.0, 1e-7);
      // sigma^2 / (2E) x (A / 4) t = 1e6 / 4e8 x 0.25 x 0.01.
      EXPECT_NEAR(a.punto(e, p, 10), 6.25e-6, 1e-15);
    }
  for (int n = 1; n <= 6; ++n) {
    EXPECT_NEAR(a.nodal(n, 1), 1000.0, 1e-7) << n;
    EXPECT_NEAR(a.nodal(n, 9), 1000.0, 1e-7) << n;
  }
  // Nodes 2 and 5 carry a quarter of both elements.
  EXPECT_NEAR(a.nodal(1, 10), 6.25e-6, 1e-15);
  EXPECT_NEAR(a.nodal(2, 10), 1.25e-5, 1e-15);
  EXPECT_NEAR(a.nodal(5, 10), 1.25e-5, 1e-15);
}

TEST(MallaPlana, PlacaATraccionEnDeformacionPlana) {
  Placa p(2);
  ASSERT_EQ(p.resultado, 0) << p.err.texto();
  Analisis& a = p.a;
  ArchivoErrores& err = p.err;
  // ux = (1 - Nu^2) sigma L / E, uy = -Nu (1 + Nu) sigma h / E, sz = Nu sigma.
  EXPECT_NEAR(a.ux(3), 9.1e-6, 1e-17);
  EXPECT_NEAR(a.ux(6), 9.1e-6, 1e-17);
  for (int n : {4, 5, 6}) EXPECT_NEAR(a.uy(n), -1.95e-6, 1e-18) << n;
  ASSERT_EQ(a.tensiones(), 0) << err.texto();
  // Von Mises of (1000, 0, 300): sqrt(1000^2 + 300^2 - 1000 x 300).
  const double vm = std::sqrt(790000.0);
  for (int e = 1; e <= 2; ++e)
    for (int p = 1; p <= 9; ++p) {
      EXPECT_NEAR(a.punto(e, p, 1), 1000.0, 1e-7);
      EXPECT_NEAR(a.punto(e, p, 6), 300.0, 1e-7);
      EXPECT_NEAR(a.punto(e, p, 9), vm, 1e-7);
      // (1000^2 + 300^2) / (2E) x A/4 x 1.
      EXPECT_NEAR(a.punto(e, p, 10), 1.09e6 / 4e8 * 0.25, 1e-12);
    }
  for (int n = 1; n <= 6; ++n) {
    EXPECT_NEAR(a.nodal(n, 6), 300.0, 1e-7);
    EXPECT_NEAR(a.nodal(n, 9), vm, 1e-7);
  }
}

TEST(MallaPlana, VoladizoDeOchoNudosEnFlexionPura) {
  // L = 10, h = 1, t = 0.1, E = 1e4, five 2 x 1 elements; forces +1 and -1 at the tip corners
  // make M = 1. The field u = -k x y, v = k (x^2 + Nu y^2) / 2 with k = -M / (E I) is quadratic,
  // so rectangular 8-node elements give it exactly: tip deflection M L^2 / (2 E I) = 0.6.
  prueba::VoladizoFlexion v;
  ASSERT_EQ(v.resultado, 0) << v.err.texto();
  const Malla& m = v.m;
  Analisis& a = v.a;
  const int punta = v.punta;
  const double I = 0.1 / 12, k = -1.0 / (m.E * I);
  EXPECT_NEAR(a.uy(punta), -0.6, 1e-12);
  for (int n = 1; n <= m.nudos(); ++n) {
    const double x = m.x[n - 1], y = m.y[n - 1];
    EXPECT_NEAR(a.ux(n), -k * x * y, 1e-12) << n;
    EXPECT_NEAR(a.uy(n), k * (x * x + m.nu * y * y) / 2, 1e-12) << n;
  }
  ASSERT_EQ(a.tensiones(), 0) << v.err.texto();
  // sx = M y / I at every node of every element.
  for (int e = 1; e <= 5; ++e)
    for (int j = 1; j <= 8; ++j) {
      const double y = m.y[m.elems[e - 1][j - 1] - 1];
      EXPECT_NEAR(a.punto(e, 5 + j, 1), y / I, 1e-8);
      EXPECT_NEAR(a.punto(e, 5 + j, 3), 0.0, 1e-8);
    }
}

// The patch of five distorted quadrilaterals in the rectangle 0.24 x 0.12, its boundary moved as
// u = 1e-3 (x + y/2), v = 1e-3 (y + x/2), E = 1e6, Nu = 0.25: sx = sy = 1333.33, txy = 400.
Malla parcheDistorsionado(int k) {
  Malla m;
  m.k = k;
  m.material(1e6, 0.25, 0.001);
  const double p[8][2] = {{0, 0},       {0.24, 0},    {0.24, 0.12}, {0, 0.12},
                          {0.04, 0.02}, {0.18, 0.03}, {0.16, 0.08}, {0.08, 0.08}};
  for (auto& q : p) m.nudo(q[0], q[1]);
  m.elems = {{1, 2, 6, 5}, {2, 3, 7, 6}, {3, 4, 8, 7}, {4, 1, 5, 8}, {5, 6, 7, 8}};
  if (k == 8) {
    // Mid-side nodes; those inside the patch are pushed off the chord, so the sides are curved.
    std::map<std::pair<int, int>, int> lado;
    for (auto& e : m.elems) {
      std::vector<int> medios;
      for (int s = 0; s < 4; ++s) {
        const int a = e[s], b = e[(s + 1) % 4];
        const auto clave = std::minmax(a, b);
        if (!lado.count(clave)) {
          const double dx = m.x[b - 1] - m.x[a - 1], dy = m.y[b - 1] - m.y[a - 1];
          const double c = a > 4 || b > 4 ? 0.02 : 0.0;
          lado[clave] = m.nudo((m.x[a - 1] + m.x[b - 1]) / 2 - c * dy,
                               (m.y[a - 1] + m.y[b - 1]) / 2 + c * dx);
        }
        medios.push_back(lado[clave]);
      }
      e.insert(e.end(), medios.begin(), medios.end());
    }
  }
  return m;
}

TEST(MallaPlana, ParcheDistorsionadoDaTensionConstante) {
  for (int k : {4, 8}) {
    Malla m = parcheDistorsionado(k);
    ArchivoErrores err;
    Analisis a(m, err.unidad());
    ASSERT_EQ(a.matrices(), 0) << err.texto();
    auto u = [](double x, double y) { return 1e-3 * (x + y / 2); };
    auto v = [](double x, double y) { return 1e-3 * (y + x / 2); };
    for (int n = 1; n <= m.nudos(); ++n) {
      const double x = m.x[n - 1], y = m.y[n - 1];
      if (x == 0 || y == 0 || std::fabs(x - 0.24) < 1e-15 || std::fabs(y - 0.12) < 1e-15) {
        a.fija(n, 1, u(x, y));
        a.fija(n, 2, v(x, y));
      }
    }
    a.resuelve();
    for (int n = 1; n <= m.nudos(); ++n) {
      EXPECT_NEAR(a.ux(n), u(m.x[n - 1], m.y[n - 1]), 1e-15) << k << " " << n;
      EXPECT_NEAR(a.uy(n), v(m.x[n - 1], m.y[n - 1]), 1e-15) << k << " " << n;
    }
    ASSERT_EQ(a.tensiones(), 0) << err.texto();
    for (int e = 1; e <= 5; ++e)
      for (int p = 1; p <= k + 5; ++p) {
        EXPECT_NEAR(a.punto(e, p, 1), 4000.0 / 3, 1e-6) << k << " " << e << " " << p;
        EXPECT_NEAR(a.punto(e, p, 2), 4000.0 / 3, 1e-6);
        EXPECT_NEAR(a.punto(e, p, 3), 400.0, 1e-6);
      }
    for (int n = 1; n <= m.nudos(); ++n) EXPECT_NEAR(a.nodal(n, 3), 400.0, 1e-6);
  }
}

// Cantilever L = 48, D = 12, t = 1, E = 3e7, Nu = 0.3 under an end shear P = 1000 spread as the
// parabola tau = P (D^2/4 - y^2) / (2 I), its clamped end held to the exact plane-stress
// solution u = -P y ((6L - 3x) x + (2 + Nu)(y^2 - D^2/4)) / (6EI),
// v = P (3 Nu y^2 (L - x) + (4 + 5 Nu) D^2 x / 4 + (3L - x) x^2) / (6EI).
struct Timoshenko {
  double L = 48, D = 12, E = 3e7, nu = 0.3, P = 1000, I = 12.0 * 12 * 12 / 12;
  double u(double x, double y) const {
    return -P * y * ((6 * L - 3 * x) * x + (2 + nu) * (y * y - D * D / 4)) / (6 * E * I);
  }
  double v(double x, double y) const {
    return P * (3 * nu * y * y * (L - x) + (4 + 5 * nu) * D * D * x / 4 + (3 * L - x) * x * x) /
           (6 * E * I);
  }
  double tau(double y) const { return P * (D * D / 4 - y * y) / (2 * I); }
};

double flechaTimoshenko(int k, int nx, int ny) {
  const Timoshenko s;
  Malla m = prueba::rectangular(k, nx, ny, 0, -s.D / 2, s.L, s.D).material(s.E, s.nu, 1);
  ArchivoErrores err;
  Analisis a(m, err.unidad());
  EXPECT_EQ(a.matrices(), 0) << err.texto();
  int punta = 0;
  for (int n = 1; n <= m.nudos(); ++n) {
    const double x = m.x[n - 1], y = m.y[n - 1];
    if (x == 0) {
      a.fija(n, 1, s.u(x, y));
      a.fija(n, 2, s.v(x, y));
    }
    if (x == s.L && std::fabs(y) < 1e-12) punta = n;
  }
  // Consistent loads of the parabola on each edge of the loaded end (3-point Gauss, exact).
  for (int ey = 0; ey < ny; ++ey) {
    const auto& e = m.elems[(ey + 1) * nx - 1];
    std::vector<int> nodos = {e[1], e[2]};
    if (k == 8) nodos.insert(nodos.begin() + 1, e[5]);
    const double y0 = m.y[e[1] - 1], y1 = m.y[e[2] - 1], h = y1 - y0;
    const double g[3] = {-std::sqrt(0.6), 0, std::sqrt(0.6)}, w[3] = {5.0 / 9, 8.0 / 9, 5.0 / 9};
    for (int q = 0; q < 3; ++q) {
      const double s1 = g[q], y = y0 + (s1 + 1) / 2 * h, f = s.tau(y) * w[q] * h / 2;
      if (k == 8) {
        a.carga(nodos[0], 2, f * s1 * (s1 - 1) / 2);
        a.carga(nodos[1], 2, f * (1 - s1 * s1));
        a.carga(nodos[2], 2, f * s1 * (s1 + 1) / 2);
      } else {
        a.carga(nodos[0], 2, f * (1 - s1) / 2);
        a.carga(nodos[1], 2, f * (1 + s1) / 2);
      }
    }
  }
  a.resuelve();
  return a.uy(punta);
}

TEST(MallaPlana, VoladizoConCortanteConvergeALaSolucionDeTimoshenko) {
  const Timoshenko s;
  const double exacta = s.v(s.L, 0);  // P L^3/(3EI) + (4 + 5 Nu) P L / (2 E D t)
  EXPECT_NEAR(exacta, 1000.0 * 48 * 48 * 48 / (3 * 3e7 * 144) + 5.5 * 1000 * 48 / (2 * 3e7 * 12),
              1e-15);
  const int mallas[3][2] = {{4, 2}, {8, 4}, {16, 8}};
  for (int k : {4, 8}) {
    double error = 1e30;
    for (auto& mm : mallas) {
      const double f = flechaTimoshenko(k, mm[0], mm[1]);
      const double e = std::fabs(f - exacta) / exacta;
      std::printf("[ figures  ] %d nodes, %2d x %d: tip %.6e, exact %.6e, error %.2e\n", k,
                  mm[0], mm[1], f, exacta, e);
      EXPECT_LT(e, error) << k << " " << mm[0];
      error = e;
    }
    EXPECT_LT(error, k == 4 ? 0.03 : 0.002) << k;
  }
}

}  // namespace
}  // namespace korvane
