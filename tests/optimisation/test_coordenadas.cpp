// Node coordinates as design quantities: the block of coordinate links read and listed, its
// refusals, the generation of the linked coordinates at every mapping, and the bracket whose
// height is designed.
#include <cmath>
#include <sstream>

#include "optimisation/entorno_optim.h"
#include "rt/carpeta.h"

namespace korvane::prueba {
namespace {

class Coordenadas : public ConOptimizacion {
 protected:
  static double& vdis(int i) {
    parDiseno();
    int p = 0;
    EXPECT_EQ(BUSCA("VDIS", p), 0);
    return dobleMD(p + i - 1);
  }
  // The program's coordinate d of node n.
  static double coor(int n, int d) {
    parDiseno();
    int p = 0, n1 = 0, n2 = 0, n3 = 0, w = 0;
    std::string tipo;
    EXPECT_EQ(TAMANO("COOR", n1, n2, n3, tipo, w), 0);
    EXPECT_EQ(BUSCA("COOR", p), 0);
    return dobleMD(p + (n - 1) + n1 * (d - 1));
  }
  // The model's files open (the messages of the generation go to its errors file).
  void abreArchivos() { ASSERT_EQ(carga(MensulaConAltura(kAlturaDirecta)), 0) << errores(); }
  static double longitud(int e) {
    ParPropietarioMD modelo("Pemo", "90");
    int p = 0;
    EXPECT_EQ(BUSCA("LONG", p), 0);
    return dobleMD(p + e - 1);
  }
};

TEST_F(Coordenadas, TheBlockIsReadListedAndNumbersTheVariablesByKind) {
  ASSERT_EQ(carga(MensulaConAltura(kAlturaDirecta)), 0) << avisos() << errores();
  EXPECT_EQ(dE("NCD"), std::vector<int>{1});
  EXPECT_EQ(dE("NVG"), std::vector<int>{1});
  const std::vector<int> ivdis = dE("I_VDIS");
  ASSERT_GE(ivdis.size(), 6u);
  EXPECT_EQ(std::vector<int>(ivdis.begin(), ivdis.begin() + 6), (std::vector<int>{1, 1, 2, 1, 2, 1}));
  EXPECT_TRUE(contiene(rst(), " Relaciones Vars. Optimizacion/Vars. Geometria\n"));
  EXPECT_TRUE(contiene(rst(), "  Numero de variables de geometria         1\n"));
  EXPECT_TRUE(contiene(rst(), " Numero de nudos con coordenadas directas      1\n"));
  EXPECT_TRUE(contiene(rst(), "    2" + std::string(15, ' ') + "1")) << rst();
  // Variables 1 and 3 of properties, 2 of coordinates: numbered 1, 1, 2 within their kinds.
  nuevaCarga();
  std::string t = datos("mensula.kvz");
  t = cambia(t, " 1 - 2  AREA  0.1  1.0  100.0  ACTIVA  CONT\n",
             " 1 - 1  AREA  0.1  1.0  100.0  ACTIVA  CONT\n 2 - 2  ALTU  100.0  300.0  1000.0  ACTIVA  CONT\n"
             " 3 - 3  AREA  0.1  1.0  100.0  ACTIVA  CONT\n");
  t = cambia(t, " 1.0  1  2  1.0\nFIN", " 1.0  1  3  1.0\nFIN");
  t = cambia(t, ">FUNCION OBJETIVO",
             ">COORDENADAS DE DISENO\n 1  0.0  1\n 1.0  1  2  1.0\nCOORDENADAS DIRECTAS\n 2  Y  1\nFIN\n>FUNCION OBJETIVO");
  ASSERT_EQ(carga(t), 0) << avisos() << errores();
  const std::vector<int> k = dE("I_VDIS");
  EXPECT_EQ(std::vector<int>(k.begin(), k.begin() + 6), (std::vector<int>{1, 2, 1, 1, 1, 2}));
}

TEST_F(Coordenadas, EveryMappingMovesTheNodeAndRecomputesTheLengths) {
  ASSERT_EQ(carga(MensulaConAltura(kAlturaDirecta)), 0) << avisos() << errores();
  // The load mapped the starting design: h = 300, L23 = 500.
  EXPECT_DOUBLE_EQ(coor(2, 2), 300.0);
  EXPECT_NEAR(longitud(2), 500.0, 1e-9);
  vdis(3) = 500.0;
  intOA();
  ASSERT_EQ(EstadoProceso, 0) << errores();
  EXPECT_DOUBLE_EQ(coor(2, 2), 500.0);
  EXPECT_DOUBLE_EQ(coor(2, 1), 0.0);
  EXPECT_NEAR(longitud(2), std::sqrt(400.0 * 400.0 + 500.0 * 500.0), 1e-9);  // 640.31
  EXPECT_NEAR(longitud(1), 400.0, 1e-9);
}

// The generation on its own, on a plane model of 8 nodes. Independent coordinates c1 = 2 + v1 and
// c2 = 10 + 2 v2^2 with v = (3, -3): c1 = 5, c2 = 28. Model coordinates 0 but node 2 x = 1, node
// 5 (0, 2), node 7 (4, 0). Node 6 = (c1, -c2) = (5, -28) directly; node 3 halfway from 5 to 6 =
// (2.5, -13); node 1 symmetric to 3 about the x axis = (2.5, 13); node 2's y at its own relative x
// on 5-6: t = 0.2, y = 2 - 6 = -4; node 4 where line 5-1 (y = 2 + 4.4 x) meets line 6-7 (y = 112
// - 28 x): x = 110 / 32.4; node 8's x mirrored from node 4's about the plane YZ. Every chain runs
// against the node order.
struct Generacion {
  static constexpr int kFilas = 8, kNdim = 2;
  double vdis[2] = {3, -3};
  double coori[2] = {};
  double coor[kFilas * 3] = {};
  int ivcn[kFilas * (kNdim + 4)] = {};
  float sumc[2] = {2, 10}, facc[2] = {1, 2}, exvc[2] = {1, 2};
  int invc[2] = {1, 2};
  Generacion() {
    X(2, 1) = 1;
    X(5, 2) = 2;
    X(7, 1) = 4;
    int uno = 1, s = 1, c = 0;
    EXPECT_EQ(CODI2E(uno, s, c, "COD_4"), 0);
    L(6, 1) = c;
    s = -2;
    EXPECT_EQ(CODI2E(uno, s, c, "COD_4"), 0);
    L(6, 2) = c;
    double t = 0.5;
    EXPECT_EQ(CODIRE(t, c, "CODIF"), 0);
    interpola(3, {1, 2}, 5, 6, c);
    interpola(2, {2}, 5, 6, -1);
    simetrico(1, 1, 5, 3);
    simetrico(1, 2, 5, 3);
    for (int d = 1; d <= kNdim; ++d) L(4, d) = 10;
    const int rectas[4] = {5, 1, 6, 7};
    for (int k = 0; k < 4; ++k) L(4, kNdim + 1 + k) = rectas[k];
    simetrico(8, 1, 4, 4);
  }
  double& X(int n, int d) { return coor[(n - 1) + kFilas * (d - 1)]; }
  int& L(int n, int c) { return ivcn[(n - 1) + kFilas * (c - 1)]; }
  void interpola(int n, std::initializer_list<int> dirs, int a, int b, int parametro) {
    for (int d : dirs) L(n, d) = 9;
    L(n, kNdim + 1) = a;
    L(n, kNdim + 2) = b;
    L(n, kNdim + 3) = parametro;
  }
  void simetrico(int n, int d, int tipo, int r) {
    L(n, d) = tipo;
    L(n, kNdim + d) = r;
  }
  int genera() {
    return EACOOR(vdis, coori, coor, kFilas, kNdim, 2, 1, 1, invc, exvc, sumc, facc, ivcn, IFERR);
  }
};

TEST_F(Coordenadas, ChainsAgainstTheNodeOrderGiveTheCoordinatesComputedByHand) {
  abreArchivos();
  Generacion g;
  const std::vector<int> antes(std::begin(g.ivcn), std::end(g.ivcn));
  ASSERT_EQ(g.genera(), 0) << errores();
  EXPECT_DOUBLE_EQ(g.coori[0], 5.0);
  EXPECT_DOUBLE_EQ(g.coori[1], 28.0);
  const double x4 = 110.0 / 32.4;
  const double esperado[8][2] = {{2.5, 13}, {1, -4}, {2.5, -13}, {x4, 2 + 4.4 * x4},
                                 {0, 2},    {5, -28}, {4, 0},    {-x4, 0}};
  for (int n = 1; n <= 8; ++n)
    for (int d = 1; d <= 2; ++d) EXPECT_NEAR(g.X(n, d), esperado[n - 1][d - 1], 1e-9) << n << " " << d;
  EXPECT_EQ(std::vector<int>(std::begin(g.ivcn), std::end(g.ivcn)), antes);
}

TEST_F(Coordenadas, SignsOfTheSymmetriesAndTheInterpolationParameter) {
  abreArchivos();
  // 3-D, node 1 at (1, 2, 3); nodes 2..8 mirror it by kinds PXY .. OSC.
  constexpr int filas = 11, nd = 3;
  double coor[filas * 3] = {}, coori[1] = {}, vdis[1] = {0};
  int ivcn[filas * (nd + 4)] = {};
  auto X = [&](int n, int d) -> double& { return coor[(n - 1) + filas * (d - 1)]; };
  auto L = [&](int n, int c) -> int& { return ivcn[(n - 1) + filas * (c - 1)]; };
  X(1, 1) = 1, X(1, 2) = 2, X(1, 3) = 3;
  X(9, 1) = 7, X(9, 2) = 8, X(9, 3) = 9;
  for (int tipo = 2; tipo <= 8; ++tipo)
    for (int d = 1; d <= 3; ++d) L(tipo, d) = tipo, L(tipo, nd + d) = 1;
  // Node 10 on 1-9 at t = 2 (past node 9); node 11 at t = 0 in y (on node 1).
  int c = 0;
  double t = 2.0;
  ASSERT_EQ(CODIRE(t, c, "CODIF"), 0);
  for (int d = 1; d <= 3; ++d) L(10, d) = 9;
  L(10, nd + 1) = 1, L(10, nd + 2) = 9, L(10, nd + 3) = c;
  L(11, 2) = 9, L(11, nd + 1) = 1, L(11, nd + 2) = 9, L(11, nd + 3) = 0;
  const float sumc[1] = {0}, facc[1] = {0}, exvc[1] = {0};
  const int invc[1] = {0};
  ASSERT_EQ(EACOOR(vdis, coori, coor, filas, nd, 1, 1, 1, invc, exvc, sumc, facc, ivcn, IFERR), 0) << errores();
  const int signos[7][3] = {{1, 1, -1}, {1, -1, 1}, {-1, 1, 1}, {1, -1, -1}, {-1, 1, -1}, {-1, -1, 1}, {-1, -1, -1}};
  for (int tipo = 2; tipo <= 8; ++tipo)
    for (int d = 1; d <= 3; ++d) EXPECT_EQ(X(tipo, d), signos[tipo - 2][d - 1] * X(1, d)) << tipo << " " << d;
  EXPECT_DOUBLE_EQ(X(10, 1), 13.0);
  EXPECT_DOUBLE_EQ(X(10, 2), 14.0);
  EXPECT_DOUBLE_EQ(X(10, 3), 15.0);
  EXPECT_DOUBLE_EQ(X(11, 2), 2.0);
  EXPECT_DOUBLE_EQ(X(11, 1), 0.0);  // not linked: kept
}

TEST_F(Coordenadas, PowersOfNonPositiveVariables) {
  abreArchivos();
  // x = 2 + v: v = -3 gives -1 (an integer power taken as it is).
  Generacion g;
  g.exvc[1] = 1;
  g.facc[1] = 1;
  g.sumc[1] = 2;
  ASSERT_EQ(g.genera(), 0) << errores();
  EXPECT_DOUBLE_EQ(g.coori[1], -1.0);
  double w = 0;
  EXPECT_TRUE(PotenciaEnlace(0.0, 2.0, w));
  EXPECT_EQ(w, 0.0);
  EXPECT_TRUE(PotenciaEnlace(-2.0, 3.0, w));
  EXPECT_EQ(w, -8.0);
  // A fractional power of a negative value, a negative power of 0: the link is named.
  for (auto [v, e] : {std::pair{-3.0, 0.5f}, std::pair{0.0, -1.0f}}) {
    Generacion h;
    h.vdis[1] = v;
    h.exvc[1] = e;
    EXPECT_EQ(h.genera(), 1);
    EXPECT_TRUE(contiene(errores(), "  Coord. indep.  2 , termino  1 : variable  2")) << errores();
    EXPECT_TRUE(contiene(errores(), " sin valor")) << errores();
    EstadoProceso = 0;
  }
}

TEST_F(Coordenadas, GenerationFailuresNameTheNode) {
  abreArchivos();
  {
    // Nodes 1 and 3 symmetric to each other in y: never known, nor the intersection point 4
    // on line 5-1 (the last pending, named with the direction 123).
    Generacion g;
    g.simetrico(3, 2, 3, 1);
    g.L(3, 1) = 0;
    g.L(8, 1) = 0;
    EXPECT_EQ(g.genera(), 1);
    const std::string e = errores();
    EXPECT_TRUE(contiene(e, "  Existen coordenadas no generables")) << e;
    EXPECT_TRUE(contiene(e, "  Falta nudo  4  dimension  123")) << e;
    EstadoProceso = 0;
  }
  {
    // Node 2 interpolated at its x between two nodes of the same x.
    Generacion g;
    g.X(7, 1) = 0;
    g.interpola(2, {2}, 5, 7, -1);
    EXPECT_EQ(g.genera(), 1);
    EXPECT_TRUE(contiene(errores(), " Interpolacion del nudo  2")) << errores();
    EstadoProceso = 0;
  }
  {
    // Node 4 where line 5-7 meets line 6-8, both of direction (4, -2): parallel.
    Generacion g;
    g.X(8, 1) = 9;
    g.X(8, 2) = -30;
    g.L(8, 1) = 0;
    const int rectas[4] = {5, 7, 6, 8};
    for (int k = 0; k < 4; ++k) g.L(4, 3 + k) = rectas[k];
    EXPECT_EQ(g.genera(), 1);
    EXPECT_TRUE(contiene(errores(), "Recta 1: ni= 5   nf= 7")) << errores();
    EstadoProceso = 0;
  }
}

TEST_F(Coordenadas, BadBlocksStopTheLoad) {
  struct Caso {
    std::string bloque;
    const char* mensaje;
  };
  const std::string cab = ">COORDENADAS DE DISENO\n 1  0.0  1\n 1.0  1  3  1.0\n";
  const Caso casos[] = {
      {cab + " 3  0.0  1\n 1.0  1  3  1.0\nFIN\n", " Las coordenadas independientes han de ser correlativas"},
      {">COORDENADAS DE DISENO\n 1  0.0  1\n 1.0  1  4  1.0\nFIN\n",
       " Num. variable de geometria  4  superior al numero   de variables  3"},
      {">COORDENADAS DE DISENO\n 1  0.0  1\n 1.0  1  1  1.0\nFIN\n", "  Variable  1  ya tiene  asignado tipo"},
      {">COORDENADAS DE DISENO\n 1  0.0  11\n", " nmtac=  11  > mtac= 10"},
      {">COORDENADAS DE DISENO\n 1  0  1\n", " Datos de geometria (1) no validos"},
      {cab + "COORDENADAS SIMETRICAS\n 2  Y  Pxz  3\nFIN\n", " Dato  Pxz  no valido"},
      {cab + "COORDENADAS SIMETRICAS\n 2  Y  PXZ  2\nFIN\n", " Nudo de referencia igual al definido"},
      {cab + "COORDENADAS DIRECTAS\n 2  Y  2\nFIN\n", " Coord. indep.  2  no valida. Max.  1"},
      {cab + "COORDENADAS DIRECTAS\n 2  W  1\nFIN\n", " Dato  W  no valido"},
      {cab + "COORDENADAS DIRECTAS\n 9  Y  1\nFIN\n", "directas: nudo 9 no valido (1 a 3)"},
      {cab + "COORDENADAS INTERPOLADAS\n 2  Y  1  3  -0.5\nFIN\n", " Parametro de interpolacion negativo en el nudo 2"},
      {cab + "COORDENADAS INTERPOLADAS\n 2  Y  1  7  0.5\nFIN\n", "interpoladas: nudo 7 no valido (1 a 3)"},
      // The load maps the starting design: two nodes symmetric to each other never become known.
      {cab + "COORDENADAS DIRECTAS\n 3  X  1\nCOORDENADAS SIMETRICAS\n 1  Y  PXZ  2\n 2  Y  PXZ  1\nFIN\n",
       "  Existen coordenadas no generables"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.bloque);
    nuevaCarga();
    const std::string texto = MensulaConAltura(c.bloque);
    EXPECT_NE(carga(texto), 0);
    EXPECT_TRUE(contiene(errores(), c.mensaje)) << errores();
    // The data file is never written.
    EXPECT_EQ(bytesDe(base_ + ".kvz"), texto);
    EstadoProceso = 0;
  }
}

TEST_F(Coordenadas, AllSubSectionsInAnyOrderAndLowerCaseWords) {
  // Node 3 (400, 0) moved to x = h by a direct link, then its y between nodes 1 and 2 at t 0.5
  // (150), node 1's x mirrored from node 2 by "pyz" (0), and the intersection sub-section read.
  const std::string b =
      ">COORDENADAS DE DISENO\n 1  0.0  1\n coeficiente y factores\n 1.0  1  3  1.0\n"
      "coordenadas interpoladas\n 3  Y  1  2  0.5\nCOORDENADAS DIRECTAS\n 3  X  1\n"
      "COORDENADAS SIMETRICAS\n 1  X  pyz  2\nFIN\n";
  ASSERT_EQ(carga(MensulaConAltura(b, "100.0  400.0  1000.0")), 0) << avisos() << errores();
  EXPECT_DOUBLE_EQ(coor(3, 1), 400.0);
  EXPECT_DOUBLE_EQ(coor(3, 2), 150.0);
  EXPECT_DOUBLE_EQ(coor(1, 1), 0.0);
  EXPECT_TRUE(contiene(rst(), " Coordenadas interpoladas linealmente (9)\n"));
  const std::string blanco(8, ' ');
  EXPECT_TRUE(contiene(rst(), "    3" + blanco + "      SI" + blanco + "       1       2     0.50000\n")) << rst();
  EXPECT_TRUE(contiene(rst(), "\n   1      4      2")) << rst();
}

// The bracket run headless with h as variable 3 (bounds 100 and 1000, the stresses only, DIEX):
// A13 = P a / (s h), A23 = P L23 / (s h) with L23^2 = a^2 + h^2, so W(h) = rho P (2 a^2 + h^2) /
// (s h), least at h = a sqrt 2 = 565.685 with W = 2 sqrt 2 a rho P / s = 45.2548 lb and A =
// (0.282843, 0.489898) in2 (a 400 in, P 10 kip, s 25 ksi, rho 0.1 lb/in3).
TEST(CoordenadasPrograma, TheBracketFindsItsBestHeight) {
  CarpetaTemporal dir;
  std::string t = MensulaConAltura(kAlturaDirecta);
  t = cambia(t, " MAXFUN = 10", " MAXFUN = 40");
  escribeBytes(dir.archivo("m.kvz"), t);
  EXPECT_EQ(ejecutaKorvane(dir, "m.kvz", "40118\n40124\n"), 0);
  const std::string evd = utf8ACp1252(bytesDe(dir.archivo("m.evd")));
  const std::string clave = " Funcion Objetivo:  ";
  const auto p = evd.rfind(clave);
  ASSERT_NE(p, std::string::npos) << evd;
  const double peso = std::stod(evd.substr(p + clave.size(), 16));
  const auto v = evd.rfind("AREA-1", p);
  ASSERT_NE(v, std::string::npos) << evd;
  std::istringstream linea(evd.substr(v, evd.find('\n', v) - v));
  std::vector<double> x;
  std::string nombre;
  double valor = 0;
  int k = 0;
  while (linea >> nombre >> valor) {
    x.push_back(valor);
    linea >> k;
  }
  const double a = 400, P = 1e4, s = 2.5e4, rho = 0.1, h = a * std::sqrt(2.0);
  const double W = 2 * std::sqrt(2.0) * a * rho * P / s;
  EXPECT_NEAR(peso, W, 1e-3 * W) << evd;
  ASSERT_EQ(x.size(), 3u) << evd;
  EXPECT_NEAR(x[0], P * a / (s * h), 1e-3 * 0.282843);
  EXPECT_NEAR(x[1], P * std::sqrt(a * a + h * h) / (s * h), 1e-3 * 0.489898);
  EXPECT_NEAR(x[2], h, 1e-3 * h);
}

}  // namespace
}  // namespace korvane::prueba
