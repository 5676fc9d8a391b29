// The intersection of two straight lines: the points by the table of fixed coordinates, and the
// statuses and messages of degenerate, parallel and skew lines.
#include <gtest/gtest.h>

#include "platform/rt/globals.h"
#include "shape/entorno_forma.h"

namespace korvane::prueba {
namespace {

class Rectas : public ConForma {};

struct Caso {
  double A1[3], A2[3], B1[3], B2[3];
  int ndim, estado;
  double X[3];
};

TEST_F(Rectas, IntersectionPoints) {
  const double t = 1.0 / 3, dt = 2.0 / 3;
  const Caso casos[] = {
      {{0, 0, 7}, {1, 2, 7}, {1, 0, 7}, {2, -1, 7}, 2, 0, {t, dt, 7}},
      {{0, 0, 0}, {4, 4, 0}, {0, 4, 0}, {4, 0, 0}, 2, 0, {2, 2, 0}},
      {{0, 0, 0}, {2, 2, 2}, {2, 0, 0}, {0, 2, 2}, 3, 0, {1, 1, 1}},
      {{5, 0, 0}, {5, 10, 0}, {0, 3, 0}, {10, 3, 0}, 2, 0, {5, 3, 0}},
      {{0, 0, 5}, {1, 2, 5}, {1, 0, 5}, {2, -1, 5}, 3, 0, {t, dt, 5}},
      // A line along an axis against a general one, and two lines along different axes.
      {{3, 0, 0}, {3, 0, 9}, {0, 0, 0}, {6, 0, 6}, 3, 0, {3, 0, 3}},
      {{0, 2, 1}, {8, 2, 1}, {4, -3, 1}, {4, 5, 1}, 3, 0, {4, 2, 1}},
      {{0, 0, 0}, {2, 4, 6}, {1, 0, 3}, {1, 4, 3}, 3, 0, {1, 2, 3}},
      // The same in the other order, and a line along an axis against a line in a plane across it
      // (the point is where the axis line pierces that plane: (2, 1) lies on the other line).
      {{0, 0, 0}, {6, 0, 6}, {3, 0, 0}, {3, 0, 9}, 3, 0, {3, 0, 3}},
      {{2, 1, 0}, {2, 1, 5}, {0, 0, 4}, {4, 2, 4}, 3, 0, {2, 1, 4}},
      {{0, 0, 4}, {4, 2, 4}, {2, 1, 0}, {2, 1, 5}, 3, 0, {2, 1, 4}},
      // Lines sharing their first point, even the same line.
      {{1, 1, 1}, {2, 3, 4}, {1, 1, 1}, {2, 3, 4}, 3, 0, {1, 1, 1}},
  };
  for (const Caso& c : casos) {
    double X[3] = {9, 9, 9};
    int estado = -1;
    intERE(c.A1, c.A2, c.B1, c.B2, c.ndim, X, estado, 1);
    EXPECT_EQ(estado, c.estado);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(X[k], c.X[k], 1e-12) << c.A1[0] << " " << k;
  }
  EXPECT_EQ(EstadoProceso, 0);
  EXPECT_EQ(errores().find("ERROR"), std::string::npos);
}

TEST_F(Rectas, DegenerateParallelAndSkewLines) {
  struct Fallo {
    Caso c;
    std::vector<std::string> lineas;
  };
  const Fallo fallos[] = {
      {{{0, 0, 0}, {5e-10, 0, 0}, {0, 1, 0}, {1, 1, 0}, 2, 1, {}}, {"Recta  1  dada por dos puntos iguales"}},
      {{{0, 0, 0}, {1, 0, 0}, {3, 3, 3}, {3, 3, 3 + 5e-10}, 3, 1, {}}, {"Recta  2  dada por dos puntos iguales"}},
      {{{0, 0, 0}, {0, 0, 1}, {1, 1, 0}, {1, 1, 5}, 3, 2, {}}, {"  Rectas paralelas o coincidentes"}},
      {{{0, 0, 0}, {1, 0, 0}, {0, 1, 1}, {0, 2, 1}, 3, 3, {}},
       {"  Las rectas se cruzan", "  minima distancia=  1", "distancia admisible="}},
  };
  for (const Fallo& f : fallos) {
    limpiaMensajes();
    abre("x\n");
    double X[3] = {9, 9, 9};
    int estado = -1;
    intERE(f.c.A1, f.c.A2, f.c.B1, f.c.B2, f.c.ndim, X, estado, 0);
    EXPECT_EQ(estado, f.c.estado);
    EXPECT_EQ(X[0], 0);
    EXPECT_EQ(X[1], 0);
    EXPECT_EQ(X[2], 0);
    EXPECT_EQ(errores(), "");
    intERE(f.c.A1, f.c.A2, f.c.B1, f.c.B2, f.c.ndim, X, estado, 1);
    const std::string err = errores();
    EXPECT_NE(err.find("**ERROR**"), std::string::npos);
    for (const std::string& l : f.lineas) EXPECT_NE(err.find(l), std::string::npos) << l << "\n" << err;
    EXPECT_EQ(EstadoProceso, 0);
    intERE(f.c.A1, f.c.A2, f.c.B1, f.c.B2, f.c.ndim, X, estado, 2);
    EXPECT_EQ(EstadoProceso, 1);
    EXPECT_NE(errores().find("intERE"), std::string::npos);
  }
}

}  // namespace
}  // namespace korvane::prueba
