// Shape functions, elasticity, the matrices of one element and the refusal of bad elements.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include <cmath>
#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "plane/malla.h"

namespace korvane {
namespace {

using prueba::Analisis;
using prueba::ArchivoErrores;
using prueba::Malla;

TEST(FormasPlano, InterpolanLosNudosYLoLineal) {
  // Each function is 1 at its node and 0 at the others, they sum to 1, and they reproduce xi
  // and eta exactly (with their derivatives), for every count of mid-side nodes.
  for (int k = 4; k <= 8; ++k) {
    double n[8], dn[16];
    for (int j = 1; j <= k; ++j) {
      double xi, eta;
      coordenadasNaturalesPlano(j, xi, eta);
      FORMEPTD(xi, eta, k, n, dn);
      for (int i = 1; i <= k; ++i) EXPECT_NEAR(n[i - 1], i == j ? 1.0 : 0.0, 1e-15) << k;
    }
    const double puntos[3][2] = {{0.3, -0.7}, {-0.55, 0.2}, {0.9, 0.9}};
    for (auto& p : puntos) {
      FORMEPTD(p[0], p[1], k, n, dn);
      double s = 0, sx = 0, sy = 0, dxx = 0, dxy = 0, dyx = 0, dyy = 0;
      for (int j = 1; j <= k; ++j) {
        double xi, eta;
        coordenadasNaturalesPlano(j, xi, eta);
        s += n[j - 1];
        sx += n[j - 1] * xi;
        sy += n[j - 1] * eta;
        dxx += dn[2 * (j - 1)] * xi;
        dxy += dn[2 * (j - 1)] * eta;
        dyx += dn[2 * j - 1] * xi;
        dyy += dn[2 * j - 1] * eta;
      }
      EXPECT_NEAR(s, 1.0, 1e-15);
      EXPECT_NEAR(sx, p[0], 1e-15);
      EXPECT_NEAR(sy, p[1], 1e-15);
      EXPECT_NEAR(dxx, 1.0, 1e-15);
      EXPECT_NEAR(dxy, 0.0, 1e-15);
      EXPECT_NEAR(dyx, 0.0, 1e-15);
      EXPECT_NEAR(dyy, 1.0, 1e-15);
    }
  }
  // The derivatives against central differences, for the full element.
  double n1[8], n2[8], dn[16], d0[16];
  const double xi = 0.21, eta = -0.43, h = 1e-6;
  FORMEPTD(xi, eta, 8, n1, dn);
  FORMEPTD(xi + h, eta, 8, n1, d0);
  FORMEPTD(xi - h, eta, 8, n2, d0);
  for (int j = 0; j < 8; ++j) EXPECT_NEAR((n1[j] - n2[j]) / (2 * h), dn[2 * j], 1e-9);
  FORMEPTD(xi, eta + h, 8, n1, d0);
  FORMEPTD(xi, eta - h, 8, n2, d0);
  for (int j = 0; j < 8; ++j) EXPECT_NEAR((n1[j] - n2[j]) / (2 * h), dn[2 * j + 1], 1e-9);
}

// A load spread evenly over a square of side 2 (area 4) and over a rectangle of 3 x 1 turned
// 30 degrees: each corner of a 4-node element takes a quarter of the area; an 8-node element
// gives its corners -1/12 and its mid-sides 1/3 of it (the consistent loads of the serendipity
// element), and the shares always sum to the area.
TEST(FormasPlano, CargaRepartidaSobreElElemento) {
  const double c = std::cos(M_PI / 6), s = std::sin(M_PI / 6);
  auto gira = [&](double x, double y) { return std::array<double, 2>{c * x - s * y, s * x + c * y}; };
  const struct {
    int k;
    std::vector<std::array<double, 2>> nudos;
    double area, esquina, medio;
  } casos[] = {
      {4, {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}, 4, 1, 0},
      {4, {gira(0, 0), gira(3, 0), gira(3, 1), gira(0, 1)}, 3, 0.75, 0},
      {8, {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}, {0, -1}, {1, 0}, {0, 1}, {-1, 0}}, 4, -1.0 / 3,
       4.0 / 3},
      {8, {gira(0, 0), gira(3, 0), gira(3, 1), gira(0, 1), gira(1.5, 0), gira(3, 0.5),
           gira(1.5, 1), gira(0, 0.5)},
       3, -0.25, 1},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.k);
    double xy[16], w[8];
    for (int j = 0; j < caso.k; ++j) {
      xy[2 * j] = caso.nudos[j][0];
      xy[2 * j + 1] = caso.nudos[j][1];
    }
    integralesFormaPlano(xy, caso.k, w);
    double suma = 0;
    for (int j = 0; j < caso.k; ++j) {
      EXPECT_NEAR(w[j], j < 4 ? caso.esquina : caso.medio, 1e-12) << j;
      suma += w[j];
    }
    EXPECT_NEAR(suma, caso.area, 1e-12);
  }
}

TEST(ElasticidadPlano, MatricesDeTensionYDeformacionPlanas) {
  double d[9];
  ASSERT_EQ(ELASEPTD(0, 1, 1, 1.0, 0.25, d), 0);
  EXPECT_NEAR(d[0], 16.0 / 15.0, 1e-15);
  EXPECT_NEAR(d[3], 4.0 / 15.0, 1e-15);
  EXPECT_NEAR(d[8], 6.0 / 15.0, 1e-15);  // G = E / (2 (1 + Nu)) = 0.4
  EXPECT_EQ(d[2], 0.0);
  EXPECT_EQ(d[6], 0.0);
  // Plane strain, E = 1, Nu = 0.25: lambda + 2 mu = 1.2, lambda = 0.4, mu = 0.4.
  ASSERT_EQ(ELASEPTD(0, 1, 2, 1.0, 0.25, d), 0);
  EXPECT_NEAR(d[0], 1.2, 1e-15);
  EXPECT_NEAR(d[1], 0.4, 1e-15);
  EXPECT_NEAR(d[8], 0.4, 1e-15);
  // Nu = 0.5 is a valid plane-stress material.
  EXPECT_EQ(ELASEPTD(0, 1, 1, 1.0, 0.5, d), 0);
}

TEST(ElasticidadPlano, RechazaDatosFueraDeRango) {
  struct Caso {
    int subtipo;
    double e, nu;
    const char* texto;
  } casos[] = {
      {1, 0.0, 0.3, "    Modulo de elasticidad no válido (  0.0000000E+00)"},
      {1, 1.0, 0.0, "    Módulo de Poisson no válido (  0.0000000E+00)"},
      {1, 1.0, 0.51, "    Módulo de Poisson no válido (  5.1000000E-01)"},
      {2, 1.0, 0.5, "    Módulo de Poisson no válido (  5.0000000E-01)"},
      {3, 1.0, 0.3, "    Tipo de elemento plano no válido (          3)"},
  };
  for (const Caso& c : casos) {
    ArchivoErrores err;
    double d[9];
    EXPECT_EQ(ELASEPTD(err.unidad(), 7, c.subtipo, c.e, c.nu, d), 1) << c.texto;
    const std::string t = err.texto();
    EXPECT_EQ(t, std::string(" ** ERROR ** en datos para analisis\n") + c.texto +
                     "\n    para el elemento          7\n")
        << t;
  }
}

using prueba::cuadrado;

TEST(ElementoPlano, RigidezDelCuadrado) {
  Malla m = cuadrado();
  ArchivoErrores err;
  Analisis a(m, err.unidad());
  ASSERT_EQ(a.matrices(), 0) << err.texto();
  // Rectangle a x b: k11 = E t/(1 - Nu^2) (b/(3a) + (1 - Nu) a/(6b)), k12 = E t (1 + Nu) /
  // (8 (1 - Nu^2)); for the square 0.48889 and 1/6. The Z rows are zero.
  const double c = 16.0 / 15.0;
  EXPECT_NEAR(a.K[0], c * (1.0 / 3 + 0.75 / 6), 1e-14);
  EXPECT_NEAR(a.K[1 * 8 + 0], c * 1.25 / 8, 1e-14);
  EXPECT_EQ(a.rig[2], 0.0);         // (1, 3): X against Z of node 1
  EXPECT_EQ(a.rig[13], 0.0);    // (2, 3)
  // A rigid translation and a rigid rotation give no forces.
  std::vector<double> u(8);
  for (int n = 1; n <= 4; ++n) {
    u[2 * n - 2] = -m.y[n - 1];
    u[2 * n - 1] = m.x[n - 1];
  }
  for (int r = 0; r < 8; ++r) {
    double s = 0, s2 = 0;
    for (int j = 0; j < 8; ++j) {
      s += a.K[r + 8 * j] * u[j];
      s2 += a.K[r + 8 * j] * (j % 2 == 0 ? 1.0 : 0.0);
    }
    EXPECT_NEAR(s, 0.0, 1e-14);
    EXPECT_NEAR(s2, 0.0, 1e-14);
  }
  // The last stress matrix is the centre's: for ux = x it gives sx = D11, sy = D12.
  std::vector<double> de(8, 0.0);
  for (int n = 1; n <= 4; ++n) de[2 * n - 2] = m.x[n - 1];
  a.de = de;
  ASSERT_EQ(a.tensiones(), 0);
  for (int p = 1; p <= 9; ++p) {
    EXPECT_NEAR(a.punto(1, p, 1), c, 1e-14) << p;
    EXPECT_NEAR(a.punto(1, p, 2), 0.25 * c, 1e-14) << p;
  }
}

TEST(ElementoPlano, ElementoColapsadoSeAdmite) {
  // A triangle given as a quadrilateral with its last node repeated.
  Malla m;
  m.material(1000, 0.3, 1);
  for (auto [x, y] : {std::pair{0.0, 0.0}, {1.0, 0.0}, {0.0, 1.0}}) m.nudo(x, y);
  m.elems = {{1, 2, 3, 3}};
  ArchivoErrores err;
  Analisis a(m, err.unidad());
  ASSERT_EQ(a.matrices(), 0) << err.texto();
}

// An eight-node element given around its outline (vertex, mid-side node, vertex ...) instead of
// its four vertices and then its mid-side nodes: refused, saying which order to give.
TEST(ElementoPlano, OchoNudosPorElContornoSeRechazanDiciendoElOrden) {
  Malla m;
  m.k = 8;
  m.material(1000, 0.3, 1);
  for (auto [x, y] : {std::pair{0.0, 0.0}, {2.0, 0.0}, {2.0, 2.0}, {0.0, 2.0}, {1.0, 0.0}, {2.0, 1.0},
                      {1.0, 2.0}, {0.0, 1.0}})
    m.nudo(x, y);
  m.elems = {{1, 2, 3, 4, 5, 6, 7, 8}};
  {
    ArchivoErrores err;
    Analisis a(m, err.unidad());
    EXPECT_EQ(a.matrices(), 0) << err.texto();
  }
  m.elems = {{1, 5, 2, 6, 3, 7, 4, 8}};
  ArchivoErrores err;
  Analisis a(m, err.unidad());
  EXPECT_EQ(a.matrices(), 1);
  const std::string t = err.texto();
  EXPECT_NE(t.find("    Elemento          1 muy distorsionado\n"), std::string::npos) << t;
  EXPECT_NE(t.find("    Sus nudos van por el contorno: un vértice y un intermedio cada vez.\n"
                   "    Dé primero los 4 vértices en sentido antihorario y después los nudos\n"
                   "    intermedios de los lados 1-2, 2-3, 3-4 y 4-1.\n"),
            std::string::npos)
      << t;
  EXPECT_EQ(t.find("coor ="), std::string::npos) << t;
}

// Refusals: the model is a valid square element changed by one fault.
TEST(ElementoPlano, RechazaElementosDegeneradosYDatosMalos) {
  struct Caso {
    const char* nombre;
    std::function<void(Malla&)> cambia;
    std::function<void(Analisis&)> cambiaDatos;
    std::vector<std::string> lineas;
  } casos[] = {
      {"corners clockwise",
       [](Malla& m) { m.elems[0] = {1, 3, 4, 2}; },
       {},
       // At the first Gauss point (-a, -a) J = [0 1; 1 0]; the message says what to mend, no
       // dump of the element's arrays.
       {" ** ERROR ** en datos para análisis", "    Elemento          1 muy distorsionado",
        "    Determinante del Jacobiano =  -0.100E+01",
        "    Sus vértices (sus cuatro primeros nudos) van en sentido horario.",
        "    Dé primero los 4 vértices en sentido antihorario y después los nudos"}},
      {"three collinear corners",
       [](Malla& m) { m.x[1] = 0; m.y[1] = 0; },  // 1, 2 and 4 on y = x
       {},
       {" ** ERROR ** en datos para análisis", "    Elemento          1 muy distorsionado"}},
      {"zero thickness", [](Malla& m) { m.t = 0; }, {},
       {" ** ERROR ** en datos para analisis", "    Hay un espesor no positivo (  0.0000000E+00)",
        "    para el elemento          1"}},
      {"plane strain at Nu 0.5", [](Malla& m) { m.subtipo = 2; m.nu = 0.5; }, {},
       {" ** ERROR ** en datos para analisis", "    Módulo de Poisson no válido (  5.0000000E-01)"}},
      // Node 3, the element's fourth corner: the message names the node, not the corner.
      {"node off the plane", {}, [](Analisis& a) { a.coor[2 + 2 * a.nu] = 1e-20; },
       {" ** ERROR ** en datos para analisis",
        "    Nudo          3 fuera del plano XOY (Z=  1.0000000E-20)",
        "    para el elemento          1"}},
      {"material out of range", {}, [](Analisis& a) { a.ie[4] = 2; },
       {" ** ERROR ** en datos para analisis",
        "    Hay un numero de grupo de material fuera de rango (          2)",
        "    para el elemento          1"}},
      {"property out of range", {}, [](Analisis& a) { a.ie[5] = 0; },
       {" ** ERROR ** en datos para analisis",
        "    Hay un numero de grupo de propiedades fuera de rango (          0)"}},
      {"node without coordinates", {}, [](Analisis& a) { a.ie[1] = 99; },
       {" ** ERROR ** en datos para analisis", "    Existe un elemento (          1)",
        "    conectado a un nudo no definido:          99"}},
  };
  for (const Caso& c : casos) {
    Malla m = cuadrado();
    // Nodes 1 (-1,-1), 2 (1,-1), 3 (-1,1), 4 (1,1): the element is 1 2 4 3.
    if (c.cambia) c.cambia(m);
    ArchivoErrores err;
    Analisis a(m, err.unidad());
    if (c.cambiaDatos) c.cambiaDatos(a);
    EXPECT_EQ(a.matrices(), 1) << c.nombre;
    const std::string t = err.texto();
    std::size_t desde = 0;
    for (const std::string& l : c.lineas) {
      const std::size_t p = t.find(l + "\n", desde);
      EXPECT_NE(p, std::string::npos) << c.nombre << ": " << l << "\n" << t;
      if (p != std::string::npos) desde = p + l.size();
    }
  }
}

}  // namespace
}  // namespace korvane
