// Sizing without mathematical programming: the stress-ratio factors and iterations, the design
// scaling, the resizing on catalogue profiles and the oscillation control, on trusses whose
// fully-stressed or scaled designs have closed forms.
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "optimisation/entorno_optim.h"
#include "rt/carpeta.h"
#include "sections/sections.h"
#include "solvers/solvers.h"

namespace korvane::prueba {
namespace {


// The bracket: bar 1 (1-3, 400 in) carries -13,333.3 lb and bar 2 (2-3, 500 in) 16,666.7 lb
// whatever the areas; the fully-stressed areas are |N| / 25,000.
constexpr double kA1 = 13333.333333 / 25000.0, kA2 = 16666.666667 / 25000.0;
// The tip deflection of the bracket with both areas 1 in2: sum N n L / (E A) = 2.1 in.
constexpr double kFlechaMensula = 2.1;
const char* kDesplazamientoMensula =
    ">RESTRICCIONES DE DESPLAZAMIENTO\nESTADOS 1\n 3  2  1.0  1.0\nFIN\n";

class Metodos : public ConOptimizacion {
 protected:
  void SetUp() override {
    ConOptimizacion::SetUp();
    EnganchesMetodos& m = enganchesMetodos;
    m.MP_StressRatio = [] { MP_StressRatio(); };
    m.StressRatio = [](int a, int d, int n, double c) { StressRatio(a, d, n, c); };
    m.mp_EscalV = [] { mp_EscalV(); };
    m.M_ESCD = [](int p, int& e) { M_ESCD(p, e); };
    m.MREDIM = [](int a, int b, int c) { MREDIM(a, b, c); };
  }
  void TearDown() override {
    PonCarpetaCatalogos("");
    ConOptimizacion::TearDown();
  }
  int corre(const char* palabra) {
    int estado = 0;
    MP_OPTIM(palabra, estado);
    return estado;
  }
  static double peso() { return d1("FOBJ"); }
};

TEST(FactoresStressRatio, TheFactorOfEachRatio) {
  struct Caso {
    RazonesSR r;
    ExponentesSR x;
    double cota, factor;
  };
  const Caso casos[] = {
      {{1.0 - 0.0, 0, 0, 0}, {0.75, 1, 1, 1}, 0.0, 1.0},      // a stress at its limit: no change
      {{1.0 - 0.36, 0, 0, 0}, {0.5, 1, 1, 1}, 0.0, 0.8},      // g 0.36, EXPRT 0.5
      {{0, 0.5 * 0.5, 0, 0}, {1, 0.5, 1, 1}, 0.0, 0.5},       // slenderness g 0.5, EXPRE 0.5
      {{0, 0, 0, 1.0 / (1.0 + 1.0)}, {1, 1, 1, 1}, 0.0, 0.5}, // stability g 1, EXPR_EG 1
      {{0.4, 0, 0.9, 0}, {1, 1, 1, 1}, 0.0, 0.9},             // the displacement ratio governs
      {{0.25, 0, 0, 0}, {1, 1, 1, 1}, 1.0, 1.0},              // the lower bound
      {{0, 0, 0, 0}, {1, 1, 1, 1}, 0.0, 0.0},                 // no ratio at all
  };
  for (const Caso& c : casos) EXPECT_NEAR(FactorStressRatio(c.r, c.x, c.cota), c.factor, 1e-12);
  // The ratios of the constraints: the largest of each property set, the slenderness squared,
  // a load state outside the selections left out.
  const int nrest = 5;
  // I_REST columns: code, number within its set, load state, solver position.
  const std::vector<int> irest = {1, 21, 31, 4, 1, 1, 2, 1, 1, 3, 1, 1, 1, 1, 2, 0, 0, 0, 0, 0};
  const std::vector<double> rest = {0.36, 0.2, 0.5, -0.5, -3.0};
  const std::vector<int> estados = {1, 0}, propiedad = {1, 1, 2, 0, 2};
  std::vector<double> rt(2), re(2);
  double dmax = 0, smax = 0;
  RazonesDeRestricciones(irest, rest, nrest, estados, propiedad, rt, re, dmax, smax);
  EXPECT_NEAR(rt[0], 0.8, 1e-12);
  EXPECT_EQ(rt[1], 0.0) << "its only stress is in load state 2";
  EXPECT_NEAR(re[1], 0.25, 1e-12);
  EXPECT_NEAR(dmax, 1.5, 1e-12);
  EXPECT_EQ(smax, 0.0);
}

TEST_F(Metodos, OneIterationFullyStressesADeterminateTruss) {
  ASSERT_EQ(carga(datos("mensula.kvz")), 0) << avisos() << errores();
  ASSERT_EQ(corre("CRIT_OPTI"), 0) << errores();
  std::vector<double> a = dD("VDIS");
  ASSERT_EQ(a.size(), 2u);
  EXPECT_NEAR(a[0], kA1, 1e-5);
  EXPECT_NEAR(a[1], kA2, 1e-5);
  // W = 0.1 (400 A1 + 500 A2).
  EXPECT_NEAR(peso(), 54.6667, 1e-3);
  EXPECT_TRUE(contiene(rst(), " Iteración Stress Ratio número    1"));
  EXPECT_TRUE(contiene(rst(), " kpg   fac_t   fac_e   fac_d  fac_eg   fac_m  fac_rc"));
  EXPECT_TRUE(contiene(rst(), "   1   0.533   0.000   0.000   0.000   0.533   0.533")) << rst();
  EXPECT_TRUE(contiene(avisos(), "Realizadas   1  iteraciones de Stress Ratio")) << avisos();
  // A second iteration finds every bar at its limit.
  ASSERT_EQ(corre("CRIT_OPTI"), 0) << errores();
  const std::vector<double> b = dD("VDIS");
  EXPECT_NEAR(b[0], a[0], 1e-9);
  EXPECT_NEAR(b[1], a[1], 1e-9);
}

TEST_F(Metodos, AnExponentBelowOneRelaxesTheStep) {
  ASSERT_EQ(carga(cambia(datos("mensula.kvz"), " EXPRT = 1.0", " EXPRT = 0.75")), 0) << errores();
  ASSERT_EQ(corre("CRIT_OPTI"), 0) << errores();
  // A_k = A* (A_0 / A*)^(0.25^k).
  const std::vector<double> a = dD("VDIS");
  EXPECT_NEAR(a[0], kA1 * std::pow(1.0 / kA1, 0.25), 1e-5);
  EXPECT_NEAR(a[1], kA2 * std::pow(1.0 / kA2, 0.25), 1e-5);
  EXPECT_NEAR(a[0], 0.62409, 1e-5);
  EXPECT_NEAR(a[1], 0.73779, 1e-5);
}

TEST_F(Metodos, AFactorPastTheUpperBoundStopsThereAndListsTheEffectiveFactor) {
  ASSERT_EQ(carga(cambia(datos("mensula.kvz"), "AREA  0.1  1.0  100.0", "AREA  0.05  0.1  0.5")), 0) << errores();
  ASSERT_EQ(corre("CRIT_OPTI"), 0) << errores();
  const std::vector<double> a = dD("VDIS");
  EXPECT_DOUBLE_EQ(a[0], 0.5);
  EXPECT_DOUBLE_EQ(a[1], 0.5);
  // Bar 1 asks 5.333 and gets 5; bar 2 asks 6.667.
  EXPECT_TRUE(contiene(rst(), "   1   5.333   0.000   0.000   0.000   5.333   5.000")) << rst();
  EXPECT_TRUE(contiene(rst(), "   2   6.667   0.000   0.000   0.000   6.667   5.000"));
}

TEST_F(Metodos, ASharedVariableIsRefusedBeforeAnyChange) {
  // Both property sets on design variable 1.
  std::string t = cambia(datos("mensula.kvz"), " 1.0  1  2  1.0", " 1.0  1  1  1.0");
  ASSERT_EQ(carga(t), 0) << errores();
  const std::vector<double> antes = dD("VDIS");
  EXPECT_NE(corre("CRIT_OPTI"), 0);
  EXPECT_TRUE(contiene(errores(), " La variable de diseño 1 afecta a varias propiedades.")) << errores();
  EXPECT_TRUE(contiene(errores(), " La segunda afectada es kpd= 2"));
  EXPECT_EQ(dD("VDIS"), antes);
}

TEST_F(Metodos, StressRatioOfTheTenBarTrussReachesTheFullyStressedDesign) {
  ASSERT_EQ(carga(datos("celosia10_tension.kvz")), 0) << errores();
  ASSERT_EQ(corre("CRIT_OPTI"), 0) << errores();
  EXPECT_TRUE(contiene(avisos(), "Realizadas  30  iteraciones de Stress Ratio"));
  const std::vector<double> a = dD("VDIS"), g = dD("REST");
  ASSERT_EQ(a.size(), 10u);
  ASSERT_EQ(g.size(), 10u);
  // Every bar above its minimum at the allowable stress, every bar at the minimum below it.
  const double largos[10] = {360, 360, 360, 360, 360, 360, 509.1169, 509.1169, 509.1169, 509.1169};
  double w = 0;
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(i + 1);
    if (a[static_cast<std::size_t>(i)] > 0.1 + 1e-9) EXPECT_NEAR(g[static_cast<std::size_t>(i)], 0.0, 1e-4);
    else EXPECT_GE(g[static_cast<std::size_t>(i)], -1e-9);
    w += 0.1 * largos[i] * a[static_cast<std::size_t>(i)];
  }
  EXPECT_NEAR(peso(), w, 1e-3 * w / 1000);
  EXPECT_NEAR(peso(), 1593.18, 0.05);
}

TEST_F(Metodos, DesignScalingMakesTheTenBarTrussFeasibleInOneStep) {
  ASSERT_EQ(carga(celosia10()), 0) << errores();
  ASSERT_EQ(corre("ESCA_DISE"), 0) << errores();
  // Node 2 moves 3.93957 in down against 2 in: r = 1.96979.
  const std::vector<double> a = dD("VDIS");
  for (double x : a) EXPECT_NEAR(x, 19.6979, 1e-3);
  EXPECT_NEAR(peso(), kPesoCelosia10 * 1.969787, 0.01);
  EXPECT_NEAR(peso(), 8266.15, 0.01);
  double menor = 1;
  for (double g : dD("REST")) menor = std::min(menor, g);
  EXPECT_NEAR(menor, 0.0, 1e-5) << "max |d| = 2.000 in";
  EXPECT_TRUE(contiene(avisos(), "en  1 iteraciones de Escalado de Diseño")) << avisos();
}

TEST_F(Metodos, DesignScalingOfTheBracketByItsDeflection) {
  ASSERT_EQ(carga(datos("mensula.kvz") + kDesplazamientoMensula), 0) << errores();
  ASSERT_EQ(corre("ESCA_DISE"), 0) << errores();
  const std::vector<double> a = dD("VDIS");
  EXPECT_NEAR(a[0], kFlechaMensula, 1e-6);
  EXPECT_NEAR(a[1], kFlechaMensula, 1e-6);
  EXPECT_NEAR(peso(), 0.1 * 900 * kFlechaMensula, 1e-4);
}

TEST_F(Metodos, AVariableHeldAtItsUpperBoundTakesTenScalingSteps) {
  ASSERT_EQ(carga(cambia(celosia10(), "AREA  0.1  10.0  100.0", "AREA  0.1  10.0  10.0")), 0) << errores();
  ASSERT_EQ(corre("ESCA_DISE"), 0) << errores();
  EXPECT_TRUE(contiene(avisos(), "Realizado el número máximo de iteraciones (10) en Escalado de Diseño")) << avisos();
  EXPECT_EQ(cuentaEn(rst(), " Factores de Escalado. Método: esca"), 10);
  for (double x : dD("VDIS")) EXPECT_DOUBLE_EQ(x, 10.0);
}

TEST_F(Metodos, AFailedEvaluationEndsTheScalingAsAFailure) {
  ASSERT_EQ(carga(celosia10()), 0) << errores();
  int estado = 0;
  vectores();
  // The evaluation processor finds no order vector: the first evaluation fails.
  parDiseno();
  ASSERT_EQ(BORRA("OFDA"), 0);
  M_ESCD(1, estado);
  EXPECT_NE(estado, 0);
  EXPECT_NE(EstadoProceso, 0);
  EstadoProceso = 0;
}

// Resizing on the test catalogue (areas 0.1, 0.2, ... 2.0 in2).
class Redimensionado : public Metodos {
 protected:
  void SetUp() override {
    Metodos::SetUp();
    PonCarpetaCatalogos(std::string(KORVANE_TEST_DATA) + "/optimisation");
  }
  static std::string mensulaCatalogo(const std::string& extra = "") {
    std::string t = cambia(datos("mensula.kvz"), "TIPEJ = OPTIM", "TIPEJ = VDISC_RU");
    t = cambia(t, " 1  1  RECT  AREA", " 1  1  IPE   AREA");
    t = cambia(t, " 2  2  RECT  AREA", " 2  2  IPE   AREA");
    return t + extra;
  }
};

TEST_F(Redimensionado, TheBracketOnCatalogueProfiles) {
  ASSERT_EQ(carga(mensulaCatalogo()), 0) << avisos() << errores();
  ASSERT_EQ(corre("REDI     "), 0) << errores() << avisos();
  const std::vector<double> a = dD("VDIS");
  EXPECT_NEAR(a[0], 0.6, 1e-9);
  EXPECT_NEAR(a[1], 0.7, 1e-9);
  EXPECT_NEAR(peso(), 59.0, 1e-6);
  // The second pass finds the same weight and ends the method after its listing.
  EXPECT_TRUE(contiene(rst(), " REDIMENSIONADO. Iteracion numero    2")) << rst();
  EXPECT_FALSE(contiene(rst(), " REDIMENSIONADO. Iteracion numero    3"));
  EXPECT_TRUE(contiene(rst(), "   1    1  P06          0.60000E+00"));
  EXPECT_TRUE(contiene(rst(), "   2    2  P07          0.70000E+00"));
  EXPECT_FALSE(e1("DISCP"));
}

TEST_F(Redimensionado, AViolationTheGrowthToleratesAsksForAnotherPass) {
  // ACC 0.06: bar 1 at 0.5 in2 (g -0.067) and bar 2 at 0.6 in2 (g -0.111) lie between -2 ACC and
  // -ACC: the growth stops there, the revision finds them violated, and a second pass follows,
  // which ends the method since nothing new can come of it.
  ASSERT_EQ(carga(cambia(mensulaCatalogo(), " ACC = 1.0E-4", " ACC = 0.06")), 0) << errores();
  ASSERT_EQ(corre("REDI     "), 0) << errores();
  const std::vector<double> a = dD("VDIS");
  EXPECT_NEAR(a[0], 0.5, 1e-9);
  EXPECT_NEAR(a[1], 0.6, 1e-9);
  EXPECT_EQ(cuentaEn(evd(), "Modulo de comprobacion de restricciones"), 2) << evd();
}

TEST_F(Redimensionado, WithoutAPreparedCatalogueItRefusesToStart) {
  ASSERT_EQ(carga(datos("mensula.kvz")), 0) << errores();
  const std::vector<double> antes = dD("VDIS");
  EXPECT_EQ(corre("REDI     "), 1);
  EXPECT_TRUE(contiene(avisos(), "** AVISO ** en mredim")) << avisos();
  EXPECT_TRUE(contiene(avisos(), "No hay catálogo de perfiles preparado"));
  EXPECT_EQ(dD("VDIS"), antes);
  EstadoProceso = 0;
}

TEST_F(Redimensionado, DisplacementConstraintsAreRefused) {
  ASSERT_EQ(carga(mensulaCatalogo(kDesplazamientoMensula)), 0) << errores();
  EXPECT_EQ(corre("REDI     "), 1);
  EXPECT_TRUE(contiene(avisos(), "   Hay 1 restricciones de desplazamiento.")) << avisos();
  EstadoProceso = 0;
}

TEST_F(Redimensionado, NoActivePropertyVariableLeavesTheDesign) {
  ASSERT_EQ(carga(mensulaCatalogo()), 0) << errores();
  // Both variables made inactive after the load (a problem cannot be loaded without one).
  std::vector<int> ivdis = dE("I_VDIS");
  ASSERT_EQ(ivdis.size(), 8u);
  ivdis[4] = ivdis[5] = 0;
  parDiseno();
  ASSERT_EQ(ESCMDE("I_VDIS", ivdis), 0);
  const std::vector<double> antes = dD("VDIS");
  EXPECT_EQ(corre("REDI     "), 0);
  EXPECT_TRUE(contiene(avisos(), "   No hay variables de propiedades")) << avisos();
  EXPECT_EQ(dD("VDIS"), antes);
}

TEST_F(Redimensionado, AGrowthPastTheUpperBoundFailsAndKeepsTheBestDesign) {
  // Bar 2 needs 0.7 in2 against DMAX 0.65.
  ASSERT_EQ(carga(cambia(mensulaCatalogo(), "AREA  0.1  1.0  100.0", "AREA  0.1  0.5  0.65")), 0) << errores();
  EXPECT_EQ(corre("REDI     "), 1);
  EXPECT_TRUE(contiene(errores(), "   excede el valor maximo")) << errores();
  EXPECT_TRUE(contiene(errores(), "   La propiedad 2"));
  // The best design so far is the start of the method, on its catalogue profiles.
  const std::vector<double> a = dD("VDIS");
  EXPECT_NEAR(a[0], 0.5, 1e-9);
  EXPECT_NEAR(a[1], 0.5, 1e-9);
  EstadoProceso = 0;
}

// The response surface on the bracket with the height h of node 2 as variable 3, the areas resized
// on the test catalogue at every h: A13 = P a / (s h) and A23 = P L23 / (s h) rounded up to the
// next tenth, W(h) = rho (A13 a + A23 L23) (a 400 in, P 10 kip, s 25 ksi, rho 0.1 lb/in3).
class SuperficieRespuesta : public Redimensionado {
 protected:
  void SetUp() override {
    Redimensionado::SetUp();
    enganchesMetodos.MOPT_SR = [] { MOPT_SR(); };
  }
  static std::string mensulaAltura(const std::string& altura) {
    std::string t = mensulaCatalogo();
    const std::string vars = " 1 - 2  AREA  0.1  1.0  100.0  ACTIVA  CONT\n";
    t = cambia(t, vars, vars + " 3 - 3  ALTU  " + altura + "  ACTIVA  CONT\n");
    return cambia(t, ">FUNCION OBJETIVO",
                  ">COORDENADAS DE DISENO\n 1  0.0  1\n 1.0  1  3  1.0\nCOORDENADAS DIRECTAS\n 2  Y  1\nFIN\n"
                  ">FUNCION OBJETIVO");
  }
  static double arriba(double a) { return std::ceil(a * 10.0 - 1e-9) / 10.0; }
  static double W(double h) {
    const double L = std::hypot(400.0, h);
    return 0.1 * (arriba(1e4 * 400.0 / (2.5e4 * h)) * 400.0 + arriba(1e4 * L / (2.5e4 * h)) * L);
  }
  // The vertex of the parabola through three points.
  static double vertice(double x1, double x2, double x3, double f1, double f2, double f3) {
    const double det = (x1 - x2) * (x2 - x3) * (x1 - x3);
    const double P = (x2 * f1 + x1 * f3 + x3 * f2 - x3 * f1 - x1 * f2 - x2 * f3) / det;
    const double Q = (x1 * x1 * f2 + x2 * x2 * f3 + x3 * x3 * f1 - x1 * x1 * f3 - x2 * x2 * f1 - x3 * x3 * f2) / det;
    return -Q / (2 * P);
  }
  // The value after "clave" in the listing line of iteration `iter` that holds it.
  double valor(int iter, const std::string& clave) {
    const std::string t = rst();
    const std::string linea = " Iter= " + std::to_string(iter) + " ";
    for (std::size_t p = t.find(linea); p != std::string::npos; p = t.find(linea, p + 1)) {
      const std::size_t fin = t.find('\n', p), k = t.find(clave, p);
      if (k != std::string::npos && k < fin) return std::stod(t.substr(k + clave.size()));
    }
    ADD_FAILURE() << clave << " de la iteracion " << iter << "\n" << t;
    return 0;
  }
};

TEST_F(SuperficieRespuesta, ParabolasThroughResizedDesignsEndOnTheBestOne) {
  ASSERT_EQ(carga(mensulaAltura("100.0  300.0  1000.0")), 0) << avisos() << errores();
  ASSERT_EQ(corre("SUPE_RESP"), 0) << errores() << avisos();
  // The three starting weights: 134.09, 59.00 and 61.85 lb; the first vertex 645.17 in.
  EXPECT_NEAR(W(100), 134.09, 0.005);
  EXPECT_NEAR(valor(1, " fmin= "), W(100), 1e-5);
  EXPECT_NEAR(valor(1, " fint= "), W(300), 1e-5);
  EXPECT_NEAR(valor(1, " fmax= "), W(1000), 1e-5);
  EXPECT_NEAR(valor(1, " xoptc= "), vertice(100, 300, 1000, W(100), W(300), W(1000)), 1e-3);
  EXPECT_NEAR(valor(1, " xoptc= "), 645.17, 0.005);
  // The bracket moves to the vertex each time: 645.17, 626.13, 534.94, 512.79; four iterations.
  double xmin = 100, xint = 300, xmax = 1000, mejor = 300;
  for (int i = 1; i <= 4; ++i) {
    const double x = vertice(xmin, xint, xmax, W(xmin), W(xint), W(xmax));
    EXPECT_NEAR(valor(i, " xopt= "), x, 1e-3 * x) << i;
    if (W(x) < W(mejor)) mejor = x;
    (x < xint ? xmax : xmin) = xint;
    xint = x;
  }
  EXPECT_FALSE(contiene(rst(), " Iter= 5 "));
  EXPECT_TRUE(contiene(rst(), " Fin optimizacion con superficies de respuesta\n"));
  // The last point (512.79 in, 55.02 lb) is heavier than the third (534.94 in, 45.40 lb): the
  // method ends on the third, its areas 0.3 and 0.5 in2.
  EXPECT_NEAR(mejor, 534.943, 1e-3);
  const std::vector<double> v = dD("VDIS");
  ASSERT_EQ(v.size(), 3u);
  EXPECT_NEAR(v[2], mejor, 1e-3);
  EXPECT_NEAR(v[0], 0.3, 1e-9);
  EXPECT_NEAR(v[1], 0.5, 1e-9);
  EXPECT_NEAR(peso(), W(mejor), 1e-4);
}

TEST_F(SuperficieRespuesta, AVertexPastABoundGoesToItAndEnds) {
  // Through h 200, 300, 400 the vertex is 566.18 in: the bound 400 is resized and the search ends.
  ASSERT_EQ(carga(mensulaAltura("200.0  300.0  400.0")), 0) << errores();
  ASSERT_EQ(corre("SUPE_RESP"), 0) << errores();
  EXPECT_NEAR(valor(1, " xoptc= "), vertice(200, 300, 400, W(200), W(300), W(400)), 1e-3);
  EXPECT_NEAR(valor(1, " xopt= "), 400.0, 1e-9);
  EXPECT_FALSE(contiene(rst(), " Iter= 2 "));
  EXPECT_NEAR(dD("VDIS")[2], 400.0, 1e-9);
  EXPECT_NEAR(peso(), W(400), 1e-4);
}

TEST_F(SuperficieRespuesta, WithoutAMinimumOrAVariableToSearch) {
  // Through h 400, 500, 550 (49.94, 54.42, 46.00 lb) the parabola opens downwards: no vertex is
  // tried and the best point stands.
  ASSERT_EQ(carga(mensulaAltura("400.0  500.0  550.0")), 0) << errores();
  ASSERT_EQ(corre("SUPE_RESP"), 0) << errores();
  EXPECT_TRUE(contiene(rst(), " sin minimo")) << rst();
  EXPECT_NEAR(dD("VDIS")[2], 550.0, 1e-9);
  EXPECT_NEAR(peso(), W(550), 1e-4);
  // The start on a bound: two points coincide.
  nuevaCarga();
  ASSERT_EQ(carga(mensulaAltura("300.0  300.0  1000.0")), 0) << errores();
  ASSERT_EQ(corre("SUPE_RESP"), 0) << errores();
  EXPECT_TRUE(contiene(errores(), " Puntos coincidentes")) << errores();
  // No variable after the property variables.
  nuevaCarga();
  ASSERT_EQ(carga(mensulaCatalogo()), 0) << errores();
  EXPECT_EQ(corre("SUPE_RESP"), 1);
  EXPECT_TRUE(contiene(errores(), " No hay variable de diseño 3")) << errores();
  EstadoProceso = 0;
}

TEST(Oscilaciones, TheDetectionTable) {
  HistoriaOscilacion h;
  h.limite = 4;
  std::vector<int> osvd(3), osrd(1);
  std::vector<double> vdOld(6), rdOld(1);
  int ifo = 0, ivar = 0, ires = 0;
  // The objective alternates, variable 1 stays, variables 2 and 3 alternate, the constraint
  // keeps its state.
  int reportada = 0;
  for (int k = 0; k < 8 && !reportada; ++k) {
    const double f = k % 2 ? 9.0 : 10.0;
    const std::vector<double> v = {1.0, k % 2 ? 2.0 : 3.0, k % 2 ? 5.0 : 4.0};
    const std::vector<int> e = {1};
    OSCILA(f, v, osvd, vdOld, e, osrd, rdOld, h, ifo, ivar, ires);
    if (ifo) reportada = k + 1;
  }
  // The first reversal is seen at the third check: the fifth at the seventh.
  EXPECT_EQ(reportada, 7);
  EXPECT_EQ(h.cuentaF, 5);
  EXPECT_EQ(osvd[0], 0) << "an unchanged variable has no reversal";
  EXPECT_EQ(ivar, 3) << "the last oscillating variable";
  EXPECT_EQ(ires, 0);
  // A constant value resets the count; a constraint flipping its state counts.
  const std::vector<double> v = {1.0, 2.0, 2.0};
  const std::vector<int> e = {0};
  OSCILA(10.0, v, osvd, vdOld, e, osrd, rdOld, h, ifo, ivar, ires);
  EXPECT_EQ(h.cuentaF, 0);
  EXPECT_EQ(osrd[0], 1);
}

TEST_F(Metodos, TheOscillationDecisions) {
  ASSERT_EQ(carga(cambia(datos("mensula.kvz"), " COOS = NO", " COOS = SI\n MCOOS = AUTO\n MAXOS = 1")), 0)
      << errores();
  vectores();
  M_FUNCS(0);
  ASSERT_EQ(EstadoProceso, 0) << errores();
  // The objective made to alternate: the second reversal is beyond the limit 1.
  auto chequeo = [](double f) {
    parDiseno();
    EXPECT_EQ(ESCMDD1("FOBJ", f), 0);
    int c = -1;
    MOSCILA(0, 0, c);
    return c;
  };
  int c = 0;
  MOSCILA(1, 2, c);
  EXPECT_EQ(c, 0);
  for (double f : {10.0, 9.0, 10.0}) EXPECT_EQ(chequeo(f), 0);
  // The design at A = 1 is feasible.
  EXPECT_EQ(chequeo(9.0), 11);
  EXPECT_TRUE(contiene(avisos(), "Oscilaciones en Func. Objetivo"));
  EXPECT_TRUE(contiene(avisos(), "Diseno SI valido."));
  // Infeasible: one continuation (MAXOS 1), then the end.
  parDiseno();
  std::vector<double> g = dD("REST");
  g[0] = -0.5;
  parDiseno();
  EXPECT_EQ(ESCMDD("REST", g), 0);
  EXPECT_EQ(chequeo(10.0), 12);
  EXPECT_EQ(chequeo(9.0), 13);
  EXPECT_TRUE(contiene(avisos(), "Sigue el proceso"));
  EXPECT_TRUE(contiene(evd(), " oscilacion. maxvrd="));
  // A new run grants its continuation again.
  MOSCILA(1, 2, c);
  for (double f : {10.0, 9.0, 10.0}) EXPECT_EQ(chequeo(f), 0);
  EXPECT_EQ(chequeo(9.0), 12);
  // Control off.
  parDiseno();
  EXPECT_EQ(ESCMDA("COOS", std::vector<std::string>{"NO  "}, 4), 0);
  EXPECT_EQ(chequeo(10.0), 0);
  EXPECT_EQ(chequeo(9.0), 0);
  // A mode other than AUTO and intE.
  EXPECT_EQ(ESCMDA("COOS", std::vector<std::string>{"SI  "}, 4), 0);
  EXPECT_EQ(ESCMDA("MCOOS", std::vector<std::string>{"XXXX"}, 4), 0);
  MOSCILA(1, 2, c);
  for (double f : {10.0, 9.0, 10.0, 9.0}) chequeo(f);
  EXPECT_NE(EstadoProceso, 0);
  EXPECT_TRUE(contiene(errores(), "    Modo de control de oscilaciones *XXXX* no valido")) << errores();
  EstadoProceso = 0;
}

// Headless through the program: command 40156 and the end of the session.
TEST(CriterioOptimalidad, TheCommandRunsTheStressRatioIterations) {
  CarpetaTemporal dir;
  std::filesystem::copy_file(std::string(KORVANE_TEST_DATA) + "/optimisation/celosia10_tension.kvz",
                             dir.archivo("celosia10.kvz"));
  ASSERT_EQ(ejecutaKorvane(dir, "celosia10.kvz", "40156\n40124\n"), 0);
  const std::string avs = utf8ACp1252(bytesDe(dir.archivo("celosia10.avs")));
  EXPECT_NE(avs.find("Realizadas  30  iteraciones de Stress Ratio"), std::string::npos) << avs;
  EXPECT_EQ(avs.find("ERROR"), std::string::npos) << avs;
  const std::string rst = utf8ACp1252(bytesDe(dir.archivo("celosia10.rst")));
  EXPECT_NE(rst.find(" Iteración Stress Ratio número   30"), std::string::npos);
}


// Command 40156 on the three-bar truss of the fixture (bars from (-100, 100), (0, 100), (100, 100)
// to node 4 at the origin, load (20, -20) kip, 20 ksi): one stress-ratio iteration resizes every
// bar by its stress, and as the truss is indeterminate the forces move with the areas and the
// design it leaves is not feasible. The command judges it as a design run does: it says so
// where the user looks, and ends with the status of an infeasible design.
TEST(CriterioOptimalidad, AnIterationThatLeavesAConstraintViolatedSaysSo) {
  // The node's stiffness, sum of E A / L n n' over the bars, solved for the load (Cramer's rule),
  // and the stresses E n'u / L; then once more at the areas A |s| / 20,000.
  const double E = 1e7, r2 = std::sqrt(2.0), P[2] = {20000, -20000};
  const double n[3][2] = {{1 / r2, -1 / r2}, {0, -1}, {-1 / r2, -1 / r2}}, L[3] = {100 * r2, 100, 100 * r2};
  auto tensiones = [&](const double A[3], double s[3]) {
    double K[2][2] = {};
    for (int b = 0; b < 3; ++b)
      for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j) K[i][j] += E * A[b] / L[b] * n[b][i] * n[b][j];
    const double det = K[0][0] * K[1][1] - K[0][1] * K[1][0];
    const double u[2] = {(K[1][1] * P[0] - K[0][1] * P[1]) / det, (K[0][0] * P[1] - K[1][0] * P[0]) / det};
    for (int b = 0; b < 3; ++b) s[b] = E * (n[b][0] * u[0] + n[b][1] * u[1]) / L[b];
  };
  const double A0[3] = {1, 1, 1};
  double s0[3], A1[3], s1[3];
  tensiones(A0, s0);
  for (int b = 0; b < 3; ++b) A1[b] = std::clamp(A0[b] * std::fabs(s0[b]) / 20000, 0.1, 10.0);
  tensiones(A1, s1);
  const double peor = 1 - std::fabs(s1[0]) / 20000;
  // That is 2 sqrt 2 - 3 (bar 1 at 20 ksi at the start keeps its area, the others shrink).
  EXPECT_NEAR(peor, 2 * r2 - 3, 1e-12);
  const CorridaKorvane c = corridaKorvane("t", datos("tres_barras.kvz"), "40156\n40124\n");
  EXPECT_EQ(c.estado, 2) << c.errores;
  const std::string linea = "Diseño final no factible: restricción 1 = ";
  for (const std::string* t : {&c.evd, &c.rst, &c.avs, &c.errores}) {
    const auto p = t->find(linea);
    ASSERT_NE(p, std::string::npos) << *t;
    EXPECT_NEAR(std::stod(t->substr(p + linea.size(), 14)), peor, 1e-6);
  }
  EXPECT_NE(c.errores.find("Estado de salida 2: diseño final no factible"), std::string::npos) << c.errores;
  EXPECT_NE(c.avs.find("Realizadas   1  iteraciones de Stress Ratio"), std::string::npos) << c.avs;
  // Its summary: the weight 0.1 sum A L of the design left, one iteration.
  double w = 0;
  for (int b = 0; b < 3; ++b) w += 0.1 * A1[b] * L[b];
  const auto f = c.salida.find(" Función objetivo final:");
  ASSERT_NE(f, std::string::npos) << c.salida;
  EXPECT_NEAR(std::stod(c.salida.substr(f + 25, 16)), w, 1e-3);
  EXPECT_NE(c.salida.find(" Iteraciones de Stress Ratio: 1   Análisis: "), std::string::npos) << c.salida;
}

}  // namespace
}  // namespace korvane::prueba
