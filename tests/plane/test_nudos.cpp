// Stresses averaged at the nodes, the derived values, and the isoline weights.
#include <gtest/gtest.h>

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

TEST(ValoresTension, PrincipalesDireccionYVonMises) {
  struct Caso {
    double sx, sy, txy, sz, s1, s2, r, angulo, vm;
  } casos[] = {
      {100, 0, 0, 0, 100, 0, 50, 0, 100},
      {50, 50, 20, 0, 70, 30, 20, 45, std::sqrt(70.0 * 70 + 30 * 30 - 70 * 30)},
      // tan 2t = 2 x 30 / 60: s1 lies 22.5 degrees counter-clockwise from X (the normal stress
      // there, 60 cos^2 + 30 sin 2t = 72.43, is s1).
      {60, 0, 30, 0, 30 + std::sqrt(1800.0), 30 - std::sqrt(1800.0), std::sqrt(1800.0), 22.5,
       std::sqrt(60.0 * 60 + 3 * 30 * 30)},
      {100, 50, 0, 45, 100, 50, 25, 0, std::sqrt((50.0 * 50 + 5 * 5 + 55 * 55) / 2)},
      // Pure sy: s1 along Y.
      {0, 10, 0, 0, 10, 0, 5, 90, 10},
      // sx 25.18, sy 9.784, t 58.13: tan 2t = 116.26 / 15.396 = 7.5513, t = 41.228 degrees.
      {25.18, 9.784, 58.13, 0, 17.482 + std::sqrt(7.698 * 7.698 + 58.13 * 58.13),
       17.482 - std::sqrt(7.698 * 7.698 + 58.13 * 58.13), std::sqrt(7.698 * 7.698 + 58.13 * 58.13),
       41.228183, std::sqrt(3 * 58.13 * 58.13 + 25.18 * 25.18 + 9.784 * 9.784 - 25.18 * 9.784)},
      // sx -20, sy 20, t -30: 2t in the third quadrant, atan2(-60, -40) / 2 = -61.845 degrees.
      {-20, 20, -30, 0, std::sqrt(400.0 + 900), -std::sqrt(400.0 + 900), std::sqrt(400.0 + 900),
       -61.845034, std::sqrt(3.0 * 1300)},
  };
  for (const Caso& c : casos) {
    double v[10] = {c.sx, c.sy, c.txy};
    valoresTension(v, c.sz, 0.5);
    EXPECT_NEAR(v[3], c.s1, 1e-12);
    EXPECT_NEAR(v[4], c.s2, 1e-12);
    EXPECT_EQ(v[5], c.sz);
    EXPECT_NEAR(v[6], c.r, 1e-12);
    EXPECT_NEAR(v[7], c.angulo, 1e-6);
    EXPECT_NEAR(v[8], c.vm, 1e-12);
    EXPECT_NEAR(v[9], (c.s1 * c.s1 + c.s2 * c.s2 + c.sz * c.sz) * 0.5, 1e-9);
  }
}

// Two plane elements of unit area side by side (nodes 1..6 as in a plate of 2 x 1) and a bar
// from node 3 to node 7, with node values written straight into the element stresses.
class Nudos : public ::testing::Test {
 protected:
  static constexpr int nu = 7, ne = 3, npt = 9;
  std::vector<int> nudi = {1, 2, 3, 4, 5, 6, 7};
  // Element node array of the plane group: nodes, material, property.
  std::vector<int> ie = {1, 2, 2, 3, 5, 6, 4, 5, 1, 2, 1, 1};
  std::vector<int> ieBarra = {3, 7, 1, 1};
  std::vector<double> prom = {1000, 3000, 0, 0, 0.3, 0.3};  // two materials
  std::vector<double> proe = {0.1};
  std::vector<double> lon = {1.0, 2.0, 5.0};
  std::vector<double> te = std::vector<double>(10 * npt * ne, 0.0);
  std::vector<double> tn = std::vector<double>(10 * nu, -1.0);
  int igru[8] = {3, 2, 1, 4, 1, 1, 0, 2};
  int filas[2] = {2, 1};

  void TearDown() override { Isolineas = EstadoIsolineas{}; }
  // sx, sy, txy and sz of element e at its node j.
  void pon(int e, int j, double sx, double sy = 0, double txy = 0, double sz = 0) {
    double* v = &te[10 * ((5 + j - 1) + npt * (e - 1))];
    v[0] = sx;
    v[1] = sy;
    v[2] = txy;
    v[5] = sz;
  }
  void uniforme(int e, double sx) {
    for (int j = 1; j <= 4; ++j) pon(e, j, sx);
  }
  int calcula(int unidad, int& sinPlanos) {
    const int* ies[2] = {ie.data(), ieBarra.data()};
    sinPlanos = 1;
    return MTTNKH(unidad, igru, 2, nudi.data(), nu, te.data(), 10, npt, ne, tn.data(), nu,
                  sinPlanos, {ies, filas}, prom.data(), 2, proe.data(), 1, lon.data());
  }
  double nodal(int n, int v) const { return tn[(v - 1) + 10 * (n - 1)]; }
};

TEST_F(Nudos, MediaDeLosElementosYEnergiaDeCadaMaterial) {
  uniforme(1, 100);
  uniforme(2, 300);
  int sinPlanos;
  ArchivoErrores err;
  ASSERT_EQ(calcula(err.unidad(), sinPlanos), 0) << err.texto();
  EXPECT_EQ(sinPlanos, 0);
  for (int n : {1, 4}) EXPECT_DOUBLE_EQ(nodal(n, 1), 100);
  for (int n : {2, 5}) EXPECT_DOUBLE_EQ(nodal(n, 1), 200);
  for (int n : {3, 6}) EXPECT_DOUBLE_EQ(nodal(n, 1), 300);
  EXPECT_DOUBLE_EQ(nodal(1, 4), 100);
  EXPECT_DOUBLE_EQ(nodal(1, 7), 50);
  EXPECT_DOUBLE_EQ(nodal(1, 8), 0);
  EXPECT_DOUBLE_EQ(nodal(1, 9), 100);
  // Energy: s^2 x the sum of A t / 4 / (2 E) of the elements that share the node, each with
  // its own area and modulus: node 2 has 1 x 0.1 / 4 / 2000 and 2 x 0.1 / 4 / 6000.
  EXPECT_NEAR(nodal(1, 10), 1e4 * 0.1 / 4 / 2000, 1e-15);
  EXPECT_NEAR(nodal(2, 10), 4e4 * (0.1 / 4 / 2000 + 0.2 / 4 / 6000), 1e-12);
  EXPECT_NEAR(nodal(3, 10), 9e4 * 0.2 / 4 / 6000, 1e-12);
  // A node reached only by the bar keeps zeros.
  for (int v = 1; v <= 10; ++v) EXPECT_EQ(nodal(7, v), 0.0) << v;
}

TEST_F(Nudos, NudoRepetidoCuentaUnaVezYDeformacionPlanaPromediaSz) {
  // Element 2 given as 2 3 6 6: its node 6 counts once (the first of the two).
  ie = {1, 2, 2, 3, 5, 6, 4, 6, 1, 2, 1, 1};
  igru[2] = 2;  // plane strain: sz comes with the element values, thickness 1
  pon(1, 1, 100, 50, 0, 45);
  pon(2, 3, 300, 0, 0, 90);
  pon(2, 4, 900, 0, 0, 270);
  int sinPlanos;
  ArchivoErrores err;
  ASSERT_EQ(calcula(err.unidad(), sinPlanos), 0) << err.texto();
  EXPECT_DOUBLE_EQ(nodal(6, 1), 300);
  EXPECT_DOUBLE_EQ(nodal(6, 6), 90);
  EXPECT_DOUBLE_EQ(nodal(1, 6), 45);
  EXPECT_DOUBLE_EQ(nodal(1, 4), 100);
  EXPECT_DOUBLE_EQ(nodal(1, 5), 50);
  // Plane strain is a slice of unit thickness: 1 x 1 / 4 / 2000.
  EXPECT_NEAR(nodal(1, 10), (1e4 + 2500 + 45 * 45) / 8000.0, 1e-12);
}

TEST_F(Nudos, PesosDeLaOptimizacionConIsolineas) {
  uniforme(1, 100);
  uniforme(2, 300);
  Isolineas.activo = 1;
  Isolineas.filas = 3;
  // Element 1: factor 1 at every point; element 2: 3 at its points (nodes 2 3 6 5).
  Isolineas.factores = {1, 3, 1, 1, 3, 1, 1, 3, 1, 1, 3, 1};
  struct Caso {
    const char* modo;
    double nudo2;
  } casos[] = {{"MP", (100 + 3 * 300) / 4.0}, {"M", 200}, {"MVP", (100 + 900) / 2.0}};
  for (const Caso& c : casos) {
    Isolineas.PROMREF = c.modo;
    int sinPlanos;
    ArchivoErrores err;
    ASSERT_EQ(calcula(err.unidad(), sinPlanos), 0);
    EXPECT_DOUBLE_EQ(nodal(2, 1), c.nudo2) << c.modo;
  }
  // "MVPS": an element whose factor is not above FACEMIN adds neither stress nor weight, but
  // still its volume.
  Isolineas.PROMREF = "MVPS";
  for (int i = 0; i < 4; ++i) Isolineas.factores[1 + 3 * i] = 1e-7;
  int sinPlanos;
  ArchivoErrores err;
  ASSERT_EQ(calcula(err.unidad(), sinPlanos), 0);
  EXPECT_DOUBLE_EQ(nodal(2, 1), 100);
  EXPECT_NEAR(nodal(2, 10), 1e4 * (0.1 / 4 / 2000 + 0.2 / 4 / 6000), 1e-12);
  // Node 3 belongs to element 2 only: no weight, so no derived values.
  EXPECT_EQ(nodal(3, 1), 0.0);
  EXPECT_EQ(nodal(3, 9), 0.0);
  // An unknown mode weighs nothing.
  Isolineas.PROMREF = "X";
  ASSERT_EQ(calcula(err.unidad(), sinPlanos), 0);
  for (int v = 1; v <= 10; ++v) EXPECT_EQ(nodal(2, v), 0.0);
}

TEST_F(Nudos, SinGruposPlanosYDatosDeGruposMalos) {
  int sinPlanos;
  {
    igru[0] = 1;  // only bars
    ArchivoErrores err;
    ASSERT_EQ(calcula(err.unidad(), sinPlanos), 0);
    EXPECT_EQ(sinPlanos, 1);
    igru[0] = 3;
  }
  struct Caso {
    int pos, valor;
    std::vector<std::string> lineas;
  } casos[] = {
      {1, 0,
       {" ** ERROR ** En tensiones en nudos", "    La informacion de grupos",
        "    contiene un numero de elementos fuera de rango (          0)",
        "    Para el grupo           1"}},
      {4, 4,
       {"    contiene un identificador desconocido (          4)",
        "    Para el grupo           2"}},
  };
  for (const Caso& c : casos) {
    const int antes = igru[c.pos];
    igru[c.pos] = c.valor;
    ArchivoErrores err;
    EXPECT_EQ(calcula(err.unidad(), sinPlanos), 1);
    const std::string t = err.texto();
    for (const std::string& l : c.lineas) EXPECT_NE(t.find(l + "\n"), std::string::npos) << t;
    igru[c.pos] = antes;
  }
  ArchivoErrores err;
  const int* ies[2] = {ie.data(), nullptr};
  EXPECT_EQ(MTTNKH(err.unidad(), igru, 2, nudi.data(), nu, te.data(), 10, npt, ne, tn.data(), nu,
                   sinPlanos, {ies, filas}, prom.data(), 2, proe.data(), 1, lon.data()),
            1);
  EXPECT_NE(err.texto().find("    Falta informacion de elementos\n    (Para el grupo           2)"),
            std::string::npos);
}

// The square element of side 2, and its matrices softened by the isoline factors.
struct Suavizado {
  std::vector<double> rig, dbst, dbne;
};
Suavizado matricesCuadrado() {
  Malla m = prueba::cuadrado();
  ArchivoErrores err;
  Analisis a(m, err.unidad());
  EXPECT_EQ(a.matrices(), 0) << err.texto();
  return {a.rig, a.dbst, a.dbne};
}

TEST(IsolineasPlano, FactoresDeModuloEnLaRigidez) {
  const Suavizado base = matricesCuadrado();
  Isolineas.activo = 1;
  Isolineas.filas = 1;
  Isolineas.factores = {0.2, 0.4, 0.6, 0.8};
  // EGAUSS 0: the element's mean factor 0.5 scales the stiffness and both stress matrices.
  const Suavizado medio = matricesCuadrado();
  for (std::size_t i = 0; i < base.rig.size(); ++i)
    EXPECT_NEAR(medio.rig[i], 0.5 * base.rig[i], 1e-15);
  for (std::size_t i = 0; i < base.dbst.size(); ++i)
    EXPECT_NEAR(medio.dbst[i], 0.5 * base.dbst[i], 1e-15);
  for (std::size_t i = 0; i < base.dbne.size(); ++i)
    EXPECT_NEAR(medio.dbne[i], 0.5 * base.dbne[i], 1e-15);
  // Otherwise each point its own factor; the node matrices keep the unscaled modulus.
  Isolineas.EGAUSS = 1;
  const Suavizado puntos = matricesCuadrado();
  const std::size_t porPunto = base.dbst.size() / 4;
  for (std::size_t i = 0; i < base.dbst.size(); ++i)
    EXPECT_NEAR(puntos.dbst[i], Isolineas.factores[i / porPunto] * base.dbst[i], 1e-15);
  for (std::size_t i = 0; i < base.dbne.size(); ++i)
    EXPECT_NEAR(puntos.dbne[i], base.dbne[i], 1e-15);
  // The stiffness is the sum of the points' parts, each weighed by its own factor.
  const std::vector<double> f = Isolineas.factores;
  std::vector<double> suma(base.rig.size(), 0.0), pesada(base.rig.size(), 0.0);
  for (int q = 0; q < 4; ++q) {
    Isolineas.factores = {0, 0, 0, 0};
    Isolineas.factores[q] = 1;
    const Suavizado parte = matricesCuadrado();
    for (std::size_t i = 0; i < suma.size(); ++i) {
      suma[i] += parte.rig[i];
      pesada[i] += f[q] * parte.rig[i];
    }
  }
  for (std::size_t i = 0; i < suma.size(); ++i) {
    EXPECT_NEAR(suma[i], base.rig[i], 1e-14);
    EXPECT_NEAR(pesada[i], puntos.rig[i], 1e-14);
  }
  // Negative factors turn the stiffness over: refused on its first diagonal term, -0.48889
  // (E t/(1 - Nu^2) (1/3 + (1 - Nu)/6) of the square).
  Isolineas.factores = {-1, -1, -1, -1};
  Malla m = prueba::cuadrado();
  ArchivoErrores err;
  Analisis a(m, err.unidad());
  EXPECT_EQ(a.matrices(), 1);
  EXPECT_NE(err.texto().find(" ** ERROR ** en datos para analisis\n"
                             "    Diagonal principal negativa ( -4.8888889E-01)\n"
                             "    para el elemento          1 (Componente           1)\n"),
            std::string::npos)
      << err.texto();
  Isolineas = EstadoIsolineas{};
}

}  // namespace
}  // namespace korvane
