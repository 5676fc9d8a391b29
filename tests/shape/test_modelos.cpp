// The built-in shape models: control points from the design variables, dependent points and
// supernodes, the drawable shape model, and the check of ID_MOD against the problem.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/rt/globals.h"
#include "shape/entorno_forma.h"

namespace korvane::prueba {
namespace {

class Modelos : public ConForma {};

TEST_F(Modelos, ControlPointsOfM1FollowTheVariablesAlongTheirRays) {
  construye("m1 2000 ", {0, 20, 30});
  auto [x1, y1] = punto("COOR_PC", 1);
  auto [x2, y2] = punto("COOR_PC", 2);
  EXPECT_DOUBLE_EQ(x1, 110);
  EXPECT_DOUBLE_EQ(y1, 45);
  // The stored direction lies slightly above a quarter turn.
  EXPECT_DOUBLE_EQ(x2, 90 + 30 * std::cos(1.5707963267950003));
  EXPECT_NEAR(x2, 89.99999999999689, 1e-12);
  EXPECT_DOUBLE_EQ(y2, 75);
  // A second variable adds along the same ray; a negative one moves back.
  variables({0, -10, 5});
  MACT_PC();
  EXPECT_DOUBLE_EQ(punto("COOR_PC", 1).first, 80);
  paramsControl.ID_MOD = "m3 3000 ";
  variables(std::vector<double>(17, 1.0));
  std::vector<double> v(17, 0.0);
  v[11] = 4;   // variable 12 and
  v[16] = 3;   // variable 17 move control point 1 from (0, 0) along 0 rad
  variables(v);
  EXPECT_EQ(BORRA("COOR_PG"), 0);
  for (const char* a : {"COOR_PF", "DIR_PC", "INF_PC", "COOR_PC", "INF_REC", "INF_BS", "INF_CC", "WGTS", "NPT_BS",
                        "INF_PD", "INF_N_SE", "INF_SE"})
    EXPECT_EQ(BORRA(a), 0) << a;
  DF_DMOD();
  ASSERT_EQ(EstadoProceso, 0);
  EXPECT_DOUBLE_EQ(punto("COOR_PC", 1).first, 7);
  EXPECT_DOUBLE_EQ(punto("COOR_PC", 1).second, 0);
}

TEST_F(Modelos, DependentPointsAndSupernodesOfM1) {
  construye("m1 2000 ", {0, 20, 30});
  DF_REPF(1, 0, 0);
  ASSERT_EQ(EstadoProceso, 0);
  EXPECT_EQ(PasadasPuntosDependientes(), 3);
  auto near = [](std::pair<double, double> p, double x, double y, double tol) {
    EXPECT_NEAR(p.first, x, tol);
    EXPECT_NEAR(p.second, y, tol);
  };
  // 275 thousandths in single precision: 0.2750000059604645 of 200.
  near(punto("COOR_PD", 2), 55.000001192092896, 0, 1e-9);
  near(punto("COOR_PD", 1), 27.500000596046448, 0, 1e-9);
  near(punto("COOR_PD", 3), 74.2500009536743, 49.500001072883606, 1e-9);
  near(punto("COOR_PS", 2), 140.8796, 45.5556, 1e-4);
  near(punto("COOR_PS", 5), 109.0741, 53.8889, 1e-4);
  near(punto("COOR_PS", 7), 96.6667, 65.0, 1e-4);
  near(punto("COOR_PS", 13), 90, 90, 1e-9);
  near(punto("COOR_SE", 12), 109.07406616210938, 53.88888931274414, 1e-6);
  near(punto("COOR_SE", 4), 74.2500009536743, 49.500001072883606, 1e-9);
  near(punto("COOR_SE", 5), 90, 90, 0);
  EXPECT_EQ(enteros("TPD"), std::vector<int>(14, 1));
}

TEST_F(Modelos, AChainOfDependentPointsLongerThanThePassesIsReported) {
  // Point i depends on point i + 1; point 31 on given points only: one more point per pass.
  const int npd = 31;
  std::vector<int> inf(static_cast<std::size_t>(5 * npd));
  for (int i = 0; i < npd; ++i) {
    const bool ultimo = i == npd - 1;
    inf[static_cast<std::size_t>(i)] = ultimo ? 1 : i + 2;
    inf[static_cast<std::size_t>(npd + i)] = ultimo ? 1 : 3;
    inf[static_cast<std::size_t>(2 * npd + i)] = ultimo ? 2 : 1;
    inf[static_cast<std::size_t>(3 * npd + i)] = 1;
    inf[static_cast<std::size_t>(4 * npd + i)] = 500;
  }
  const double pg[4] = {0, 8, 0, 0};
  std::vector<double> pd(2 * npd);
  std::vector<int> tpd(npd);
  int pasadas = 0;
  ECOOR_PD(pg, 2, pg, 2, inf.data(), npd, pd.data(), tpd.data(), pasadas);
  EXPECT_EQ(pasadas, 30);
  EXPECT_EQ(EstadoProceso, 1);
  EXPECT_EQ(tpd[0], 0);
  EXPECT_EQ(tpd[1], 1);
  EXPECT_DOUBLE_EQ(pd[npd - 1], 4.0);
  const std::string err = errores();
  for (const char* l : {"   No se pueden obtener las coordenadas", "   Iteraciones realizadas", "   Numero maximo permitido",
                        "   Puntos sin coordenadas  0 1 1", "ECOOR_PD"})
    EXPECT_NE(err.find(l), std::string::npos) << l << "\n" << err;
  // A point whose two references are the same point is that point.
  EstadoProceso = 0;
  const int uno[5] = {2, 1, 2, 1, 275};
  double p1[2] = {0, 0};
  int t1 = 0;
  ECOOR_PD(pg, 2, pg, 2, uno, 1, p1, &t1, pasadas);
  EXPECT_EQ(pasadas, 1);
  EXPECT_DOUBLE_EQ(p1[0], 8);
}

TEST_F(Modelos, DrawableShapeCounts) {
  struct Caso {
    const char* id;
    int variables;
    int conmutadores[3];
    int puntos, lineas;
  };
  const Caso casos[] = {
      {"m1 2000 ", 3, {1, 0, 0}, 43, 18},
      // m3: outer curve 49 samples and 112 drawing points, the arc 24 points and 23 lines (0 to
      // 360 degrees is not closed), the inner curve 25 and 56.
      {"m3 3000 ", 17, {1, 0, 0}, 289, 191},
      // With the control polygon: two points and one line per control point.
      {"m1 2000 ", 3, {1, 1, 0}, 47, 20},
      // Outlines: 4 superelements of 8 supernodes, 9 points and 8 lines each.
      {"m1 2000 ", 3, {1, 0, 1}, 79, 50},
      // m4: three lines, the half circle (not closed), the cubic of 6 segments.
      {"m4 3000 ", 8, {1, 0, 0}, 11 + 2 + 2 + 24 + 2 + 13 + 42, 1 + 1 + 23 + 1 + 41},
  };
  for (const Caso& c : casos) {
    ASSERT_EQ(INICMD(4'000'000), 0);
    std::vector<double> v(static_cast<std::size_t>(c.variables), 10.0);
    construye(c.id, v);
    DF_REPF(c.conmutadores[0], c.conmutadores[1], c.conmutadores[2]);
    ASSERT_EQ(EstadoProceso, 0) << c.id;
    EXPECT_EQ(filas("CPUN1"), c.puntos) << c.id;
    EXPECT_EQ(filas("TPUN1"), c.puntos) << c.id;
    EXPECT_EQ(filas("CLIN1"), c.lineas) << c.id;
    EXPECT_EQ(filas("TLIN1"), c.lineas) << c.id;
    // Every line joins two points of the model.
    const std::vector<int> l = enteros("CLIN1");
    for (int k : l) {
      EXPECT_GE(k, 1);
      EXPECT_LE(k, c.puntos);
    }
  }
}

TEST_F(Modelos, DrawableKindsAndTwoCallsGiveTheSameArrays) {
  construye("m1 2000 ", {0, 20, 30});
  DF_REPF(1, 1, 1);
  ASSERT_EQ(EstadoProceso, 0);
  const std::vector<float> p = reales("CPUN1");
  const std::vector<int> tp = enteros("TPUN1"), l = enteros("CLIN1"), tl = enteros("TLIN1");
  const std::vector<int> tipos1 = {1, 1, 1, 1, 1, 1, 2, 2};
  EXPECT_EQ(std::vector<int>(tp.begin(), tp.begin() + 8), tipos1);
  EXPECT_EQ(tp[12], 5);   // the first sample point after the three straight lines
  EXPECT_EQ(tp[25], 0);   // the first drawing point
  EXPECT_EQ(tl.front(), 10);
  EXPECT_EQ(tl.back(), 9);
  DF_REPF(1, 1, 1);
  EXPECT_EQ(reales("CPUN1"), p);
  EXPECT_EQ(enteros("TPUN1"), tp);
  EXPECT_EQ(enteros("CLIN1"), l);
  EXPECT_EQ(enteros("TLIN1"), tl);
}

TEST_F(Modelos, ArcsFromWholeDegrees) {
  construye("m3 3000 ", std::vector<double>(17, 10.0));
  DF_REPF(1, 0, 0);
  const std::vector<float> p = reales("CPUN1");
  const int np = filas("CPUN1");
  // The arc follows the outer curve: given points 19, samples 49, drawing points 112.
  const int a = 19 + 49 + 112;
  for (int j = 0; j < 24; ++j) {
    const double t = j * 2 * M_PI / 23;
    EXPECT_NEAR(p[static_cast<std::size_t>(a + j)], 10 * std::cos(t), 1e-4) << j;
    EXPECT_NEAR(p[static_cast<std::size_t>(np + a + j)], 130 + 10 * std::sin(t), 1e-4) << j;
  }
  // From 360 to 0 degrees the arc is closed: 15 degrees apart, a 24th line back to its start.
  int q = 0;
  ASSERT_EQ(PONPREF(kPrefDiseno1, kPrefDiseno2), 0);
  ASSERT_EQ(BUSCA("INF_ARCO", q), 0);
  enteroMD(q + 4) = 360;
  enteroMD(q + 5) = 0;
  DF_REPF(1, 0, 0);
  ASSERT_EQ(EstadoProceso, 0);
  EXPECT_EQ(filas("CPUN1"), 289);
  EXPECT_EQ(filas("CLIN1"), 192);
  const std::vector<float> c = reales("CPUN1");
  EXPECT_NEAR(c[static_cast<std::size_t>(a + 1)], 10 * std::cos(-M_PI / 12), 1e-4);
  EXPECT_NEAR(c[static_cast<std::size_t>(289 + a + 1)], 130 + 10 * std::sin(-M_PI / 12), 1e-4);
}

TEST_F(Modelos, WeightsOfTheModelStayInTheStore) {
  construye("m1 2100 ", {0, 20, 30});
  EXPECT_EQ(dobles("WGTS"), (std::vector<double>{1, 1.5, 1.5, 1}));
  EXPECT_EQ(enteros("INF_BS")[5], 1);
  EXPECT_EQ(enteros("NPT_BS"), std::vector<int>{6});
  ASSERT_EQ(INICMD(4'000'000), 0);
  // The closed curve of m2 evaluates with its closing weights, and WGTS keeps 1.5 at 1 and 3.
  construye("m2 2101 ", {0, 30, 30, 30});
  DF_REPF(1, 0, 0);
  ASSERT_EQ(EstadoProceso, 0);
  const std::vector<double> w = dobles("WGTS");
  EXPECT_EQ(w[0], 1.5);
  EXPECT_EQ(w[1], 1.0);
  EXPECT_EQ(w[2], 1.5);
  // Every dependent point of m2 refers to earlier ones only: one pass.
  EXPECT_EQ(PasadasPuntosDependientes(), 1);
  ASSERT_EQ(INICMD(4'000'000), 0);
  construye("m1 3000 ", {0, 20, 30});
  EXPECT_EQ(enteros("NPT_BS"), std::vector<int>{12});
  EXPECT_EQ(enteros("INF_BS")[4], 3);
}

TEST_F(Modelos, ASupernodeOfM4FollowsTheDegree) {
  construye("m4 2000 ", std::vector<double>(8, 10.0));
  DF_REPF(1, 0, 0);
  ASSERT_EQ(EstadoProceso, 0);
  // Supernode 7 is the last sample point: 15 with degree 2, 13 with degree 3.
  EXPECT_EQ(punto("COOR_SE", 7), punto("COOR_PS", 15));
  EXPECT_NEAR(punto("COOR_PS", 15).second, punto("COOR_PC", 9).second, 1e-5);
  EXPECT_NEAR(punto("COOR_PS", 15).first, punto("COOR_PC", 9).first, 1e-5);
  ASSERT_EQ(INICMD(4'000'000), 0);
  construye("m4 3000 ", std::vector<double>(8, 10.0));
  DF_REPF(1, 0, 0);
  EXPECT_EQ(punto("COOR_SE", 7), punto("COOR_PS", 13));
  EXPECT_NEAR(punto("COOR_PS", 13).second, punto("COOR_PC", 9).second, 1e-5);
  EXPECT_NEAR(punto("COOR_PS", 13).first, punto("COOR_PC", 9).first, 1e-5);
}

TEST_F(Modelos, AnUnknownModelNameIsReported) {
  paramsControl.ID_MOD = "M1 2000 ";
  DF_DMOD();
  EXPECT_EQ(EstadoProceso, 1);
  EXPECT_NE(errores().find("   Modelo M1 2000  no valido"), std::string::npos);
  EXPECT_NE(errores().find("DF_DMOD"), std::string::npos);
  // Character 3 is not read.
  EstadoProceso = 0;
  construye("m1x2000 ", {0, 20, 30});
  EXPECT_EQ(filas("COOR_PG"), 6);
}

TEST(ValidaModeloForma, TheModelItsSwitchesAndItsVariables) {
  struct Caso {
    const char* id;
    int variables;
    int resultado;
    const char* fragmento;
  };
  const Caso casos[] = {
      {"m1 2000 ", 3, 0, ""},
      {"m1 3110 ", 3, 0, ""},
      {"m2 2001 ", 4, 0, ""},
      {"m3 3000 ", 17, 0, ""},
      {"m4 2000 ", 8, 0, ""},
      {"m4 3010 ", 8, 0, ""},
      {"********", 20, 1, "Caracteres 1 y 2"},
      {"m5 2000 ", 20, 1, "Caracteres 1 y 2"},
      {"m1 4000 ", 3, 1, "Carácter 4"},
      {"m1 2200 ", 3, 1, "Carácter 5"},
      {"m1 20x0 ", 3, 1, "Carácter 6"},
      {"m1 200  ", 3, 1, "Carácter 7"},
      {"m1 2000 ", 2, 1, "necesita al menos 3 variables de diseño; hay 2"},
      {"m3 3000 ", 16, 1, "necesita al menos 17 variables"},
      {"m3 2000 ", 17, 1, "El modelo m3 necesita curva abierta"},
      {"m3 3001 ", 17, 1, "El modelo m3 necesita curva abierta"},
      {"m2 2000 ", 4, 1, "El modelo m2 necesita curva cerrada"},
      {"m2 3001 ", 4, 1, "El modelo m2 necesita curva cerrada"},
      {"m1 2001 ", 3, 1, "el modelo m1 es abierto"},
      {"m4 2001 ", 8, 1, "el modelo m4 es abierto"},
  };
  for (const Caso& c : casos) {
    std::string m;
    EXPECT_EQ(ValidaModeloForma(c.id, c.variables, m), c.resultado) << c.id;
    EXPECT_NE(m.find(c.fragmento), std::string::npos) << c.id << ": " << m;
    if (c.resultado) {
      EXPECT_NE(m.find(std::string("   Modelo ") + c.id + " no valido"), std::string::npos) << m;
    }
  }
}

TEST(PuntosAuxiliares, SegmentAndArcPoints) {
  const double U[2] = {0, 0}, W[2] = {10, 20};
  double p[10] = {};
  PUNREC(U, W, 5, p, 5);
  EXPECT_DOUBLE_EQ(p[2], 5);
  EXPECT_DOUBLE_EQ(p[5 + 3], 15);
  EXPECT_DOUBLE_EQ(p[4], 10);
  const double c[2] = {1, 1};
  double a[8] = {};
  EXPECT_EQ(PUNARCO(c, 2, 0, 90, 4, a, 4), 'a');
  EXPECT_NEAR(a[3], 1, 1e-9);
  EXPECT_NEAR(a[4 + 3], 3, 1e-9);
  EXPECT_EQ(PUNARCO(c, 2, 360, 0, 4, a, 4), 'c');
  EXPECT_NEAR(a[1], 1, 1e-9);
  EXPECT_NEAR(a[4 + 1], -1, 1e-9);
}

}  // namespace
}  // namespace korvane::prueba
