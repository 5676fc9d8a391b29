// Rational B-splines against an independent de Boor evaluation over the same knots, and the
// counts and capacities of their point lists.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "platform/rt/globals.h"
#include "shape/entorno_forma.h"

namespace korvane::prueba {
namespace {

struct Resultado {
  int n = 0, nDib = 0, nMues = 0, nKn = 0;
  std::vector<Punto2> muestras, dibujo, nudos;
};

// One curve through CALBS with the lists of the drawable model's capacities.
Resultado evalua(const std::vector<Punto2>& P, int grado, int nptbs, std::vector<double> w = {},
                 int cerrada = 0, int cuerda = 0, int capCp = 22, int nMuesAntes = 0, int ordinal = 1) {
  if (w.empty()) w.assign(P.size(), 1.0);
  const int capKn = 90, capDib = 540, capMues = 27 * nptbs;
  std::vector<double> kn(2 * capKn), cp(2 * static_cast<std::size_t>(capCp)), dib(2 * capDib),
      mues(2 * static_cast<std::size_t>(capMues));
  for (std::size_t i = 0; i < P.size() && i < static_cast<std::size_t>(capCp); ++i) {
    cp[i] = P[i].x;
    cp[static_cast<std::size_t>(capCp) + i] = P[i].y;
  }
  Resultado r;
  r.n = static_cast<int>(P.size());
  r.nMues = nMuesAntes;
  CALBS(kn.data(), capKn, r.n, cp.data(), capCp, grado, 0, cuerda, 0, cerrada, dib.data(), capDib, r.nDib, 6,
        mues.data(), capMues, r.nMues, nptbs, ordinal, r.nKn, w.data(), static_cast<int>(w.size()));
  for (int i = 0; i < r.nMues; ++i) r.muestras.push_back({mues[static_cast<std::size_t>(i)], mues[static_cast<std::size_t>(capMues + i)]});
  for (int i = 0; i < r.nDib; ++i) r.dibujo.push_back({dib[static_cast<std::size_t>(i)], dib[static_cast<std::size_t>(capDib + i)]});
  for (int i = 0; i < r.nKn; ++i) r.nudos.push_back({kn[static_cast<std::size_t>(i)], kn[static_cast<std::size_t>(capKn + i)]});
  return r;
}

const std::vector<Punto2> kM1 = {{155, 45}, {110, 45}, {90, 75}, {90, 90}};

class BSplines : public ConForma {};

TEST_F(BSplines, SamplesAgreeWithDeBoorAndTheHandValues) {
  struct Caso {
    std::vector<Punto2> P;
    std::vector<double> w;
    int grado, nptbs;
    std::vector<double> U;
    std::vector<std::pair<int, Punto2>> esperados;  // sample number, value worked out by hand
  };
  const Caso casos[] = {
      {kM1, {1, 1, 1, 1}, 2, 6, {0, 0, 0, 1, 1.5, 1.5, 1.5},
       {{2, {140.8796, 45.5556}}, {5, {109.0741, 53.8889}}, {7, {96.6667, 65.0}}, {13, {90, 90}}}},
      {kM1, {1, 1.5, 1.5, 1}, 2, 6, {0, 0, 0, 1, 1.5, 1.5, 1.5},
       {{2, {136.6265, 45.7229}}, {5, {107.3077, 54.2308}}, {7, {96.6667, 65.0}}}},
      {kM1, {1, 1, 1, 1}, 3, 12, {0, 0, 0, 0, 1, 1, 1, 1}, {{5, {118.1481, 53.3333}}, {7, {105.625, 61.875}}}},
      {{{0, 0}, {10, 0}, {20, 10}, {30, 0}, {40, 0}}, {1, 1, 1, 1, 1}, 3, 2, {0, 0, 0, 0, 1, 2, 2, 2, 2},
       {{1, {0, 0}}, {2, {11.875, 2.5}}, {3, {20, 5}}, {4, {28.125, 2.5}}, {5, {40, 0}}}},
      {{{0, 0}, {0, 10}, {10, 10}, {10, 0}}, {1, 1, 1, 1}, 3, 2, {0, 0, 0, 0, 1, 1, 1, 1}, {{2, {5, 7.5}}}},
      {{{0, 0}, {10, 10}, {20, 0}}, {1, 1.5, 1}, 2, 2, {0, 0, 0, 1, 1, 1}, {{1, {0, 0}}, {2, {10, 6}}, {3, {20, 0}}}},
  };
  for (const Caso& c : casos) {
    const Resultado r = evalua(c.P, c.grado, c.nptbs, c.w);
    ASSERT_EQ(EstadoProceso, 0);
    // Sample s of the curve lies at the s-th step of nptbs per knot span.
    std::vector<double> u;
    for (std::size_t k = static_cast<std::size_t>(c.grado); k + 1 < c.U.size() - static_cast<std::size_t>(c.grado); ++k) {
      if (c.U[k + 1] == c.U[k]) continue;
      for (int s = 0; s < c.nptbs; ++s) u.push_back(c.U[k] + (c.U[k + 1] - c.U[k]) * s / c.nptbs);
    }
    u.push_back(c.U.back());
    ASSERT_EQ(r.muestras.size(), u.size());
    for (std::size_t i = 0; i < u.size(); ++i) {
      const Punto2 q = deBoor(c.P, c.w, c.U, c.grado, u[i]);
      EXPECT_NEAR(r.muestras[i].x, q.x, 1e-4) << "muestra " << i + 1;
      EXPECT_NEAR(r.muestras[i].y, q.y, 1e-4) << "muestra " << i + 1;
    }
    for (const auto& [s, v] : c.esperados) {
      EXPECT_NEAR(r.muestras[static_cast<std::size_t>(s - 1)].x, v.x, 1e-4) << "muestra " << s;
      EXPECT_NEAR(r.muestras[static_cast<std::size_t>(s - 1)].y, v.y, 1e-4) << "muestra " << s;
    }
  }
}

TEST_F(BSplines, SegmentKnotAndDrawingCounts) {
  Resultado q = evalua(kM1, 2, 6);
  EXPECT_EQ(q.nMues, 13);
  EXPECT_EQ(q.nDib, 14);
  EXPECT_EQ(q.nKn, 3);
  Resultado c = evalua(kM1, 3, 12);
  EXPECT_EQ(c.nMues, 13);
  EXPECT_EQ(c.nDib, 7);
  EXPECT_EQ(c.nKn, 2);
  // The joint of the quadratic is (1/3) P2 + (2/3) P3 and a knot point.
  EXPECT_NEAR(q.nudos[1].x, 110.0 / 3 + 2 * 90.0 / 3, 1e-4);
  EXPECT_NEAR(q.nudos[1].y, 45.0 / 3 + 2 * 75.0 / 3, 1e-4);
  // A later curve of the same contour numbers its samples after the earlier ones.
  Resultado s = evalua(kM1, 2, 6, {}, 0, 0, 22, 13, 2);
  EXPECT_EQ(s.nMues, 26);
  EXPECT_NEAR(s.muestras[13].x, 155, 1e-4);
}

TEST_F(BSplines, AClosedCurveRepeatsThreePointsWithAlternateWeights) {
  // Eight points of an octagon; closed, 11 points, weights 1, 0.4, 1, ... on a copy.
  std::vector<Punto2> P;
  for (int k = 0; k < 8; ++k) P.push_back({10 * std::cos(k * M_PI / 4), 10 * std::sin(k * M_PI / 4)});
  std::vector<double> w(11, 1.5);
  const Resultado r = evalua(P, 2, 2, w, 1);
  ASSERT_EQ(EstadoProceso, 0);
  EXPECT_EQ(r.n, 11);
  EXPECT_EQ(r.nMues, 9 * 2 + 1);
  EXPECT_EQ(w, std::vector<double>(11, 1.5));
  std::vector<Punto2> Q = P;
  for (int k = 0; k < 3; ++k) Q.push_back(P[static_cast<std::size_t>(k)]);
  std::vector<double> wq;
  for (int k = 1; k <= 11; ++k) wq.push_back(k % 2 == 1 ? 1.0 : 0.4);
  std::vector<double> U = {0, 0, 0};
  for (int k = 1; k <= 9; ++k) U.push_back(0.5 * k);
  U.push_back(4.5);
  U.push_back(4.5);
  for (int i = 0; i < r.nMues; ++i) {
    const Punto2 q = deBoor(Q, wq, U, 2, 0.25 * i);
    EXPECT_NEAR(r.muestras[static_cast<std::size_t>(i)].x, q.x, 1e-4) << i;
    EXPECT_NEAR(r.muestras[static_cast<std::size_t>(i)].y, q.y, 1e-4) << i;
  }
  EXPECT_NEAR(r.muestras.back().x, P[2].x, 1e-4);
  EXPECT_NEAR(r.muestras.back().y, P[2].y, 1e-4);
  // As a cubic only every second segment is evaluated.
  const Resultado c = evalua(P, 3, 2, w, 1);
  EXPECT_EQ(c.nMues, 4 * 2 + 1);
  EXPECT_NEAR(c.muestras.front().x, P[1].x, 1e-4);
  EXPECT_NEAR(c.muestras.front().y, P[1].y, 1e-4);
}

TEST_F(BSplines, ChordLengthsFollowTheLegs) {
  // Equal legs give equal intervals: the uniform quadratic through the midpoints of the legs.
  const std::vector<Punto2> P = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  const Resultado r = evalua(P, 2, 2, {}, 0, 1);
  ASSERT_EQ(EstadoProceso, 0);
  // Intervals 10, 10, 10 averaged: 10, 10, 10 (d1 = d2), so the joint is the midpoint of leg 2.
  EXPECT_NEAR(r.muestras[2].x, 10, 1e-4);
  EXPECT_NEAR(r.muestras[2].y, 5, 1e-4);
  // Two coincident points make a zero chord: the cubic skips the segment of that interval; the
  // quadratic's averaging leaves no interval at 0.
  const std::vector<Punto2> Z = {{0, 0}, {10, 0}, {10, 0}, {10, 10}, {0, 10}};
  EXPECT_EQ(evalua(Z, 3, 2, {}, 0, 1).nMues, 1 * 2 + 1);
  EXPECT_EQ(evalua(Z, 2, 2, {}, 0, 1).nMues, 3 * 2 + 1);
  EXPECT_EQ(EstadoProceso, 0);
}

TEST_F(BSplines, ACurveBeyondItsCapacitiesIsRefusedBeforeAnythingIsWritten) {
  std::vector<Punto2> P;
  for (int k = 0; k < 31; ++k) P.push_back({1.0 * k, 0.0});
  Resultado r = evalua(P, 2, 2, {}, 0, 0, 40);
  EXPECT_EQ(EstadoProceso, 1);
  EXPECT_EQ(r.nMues, 0);
  EXPECT_NE(errores().find("  Dimension de parm insuficiente"), std::string::npos);
  EXPECT_NE(errores().find("CALBS"), std::string::npos);
  // 23 points pass the 30 intervals but not the polygon of 22.
  EstadoProceso = 0;
  P.resize(23);
  r = evalua(P, 2, 2, {}, 0, 0, 22);
  EXPECT_EQ(EstadoProceso, 1);
  EXPECT_NE(errores().find("  Dimension de poligono de control insuficiente"), std::string::npos);
  // 28 samples do not fit 27 rows of one sample per segment.
  EstadoProceso = 0;
  P.resize(22);
  r = evalua(P, 2, 1, {}, 0, 0, 22, 7, 2);
  EXPECT_EQ(EstadoProceso, 1);
  EXPECT_EQ(r.nMues, 7);
  EXPECT_NE(errores().find("  Dimension de puntos de muestreo insuficiente"), std::string::npos);
}

TEST(MULMAT, ProductOfColumnMajorMatrices) {
  const float A[6] = {1, 4, 2, 5, 3, 6};  // 2 x 3
  const float B[6] = {7, 9, 11, 8, 10, 12};  // 3 x 2
  float R[4] = {};
  MULMAT(2, 3, 2, A, B, R);
  EXPECT_FLOAT_EQ(R[0], 58);
  EXPECT_FLOAT_EQ(R[1], 139);
  EXPECT_FLOAT_EQ(R[2], 64);
  EXPECT_FLOAT_EQ(R[3], 154);
}

}  // namespace
}  // namespace korvane::prueba
