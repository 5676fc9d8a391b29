// Bolt sizing: the count of one end against shear and bearing capacities worked by hand, and
// the sizing of a small model (bolt data from the shipped angle catalogue, forces of two load
// states) with its failures.
#include <cmath>

#include "info/info.h"
#include "info/modelo_info.h"
#include "optdata/optdata.h"
#include "sections/entorno_secciones.h"

namespace korvane::prueba {
namespace {

TEST(TornillosDeUnExtremo, CountsAgainstShearAndBearing) {
  // "ORD" 4t in cmkp: ks 0.65, kb 2, sigma_b 2400; d 1.6, t 0.6, sigma_t 1733.
  // Vs = 0.65 * 1.6^2 * 0.785398 * 2400 = 3136.57; Vb = 2 * 1.6 * 0.6 * 1733 = 3327.36.
  double Vs = 0, Vb = 0;
  EXPECT_EQ(TornillosExtremo(10000.0, 1.6, 0.6, 1733, 0.65, 2.0, 2400, 1, false, Vs, Vb), 4);
  EXPECT_NEAR(Vs, 3136.57, 0.01);
  EXPECT_NEAR(Vb, 3327.36, 0.01);
  const double Vc = 3136.5654912;  // 0.65 * 2.56 * 0.785398 * 2400
  struct Caso {
    double N;
    bool par;
    int planos;
    int n;
  } const casos[] = {
      {0.0, false, 1, 1},       {0.0, true, 1, 2},       {-10000.0, false, 1, 4},
      {2.5 * Vc, true, 1, 4},   {2.5 * Vc, false, 1, 3}, {2.0 * Vc, false, 1, 3},
      {2.0 * Vc, true, 1, 4},   {0.5 * Vc, true, 1, 2},  {4.2 * Vc, true, 1, 6},
      // Double shear: Vs 6273.13, bearing 3327.36 governs.
      {10000.0, false, 2, 4},   {3327.0, false, 2, 1},   {3328.0, false, 2, 2},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(TornillosExtremo(c.N, 1.6, 0.6, 1733, 0.65, 2.0, 2400, c.planos, c.par, Vs, Vb), c.n)
                  << c.N << " " << c.par << " " << c.planos;
  }
  // No force: the one bolt an end has at least.
  EXPECT_EQ(TornillosExtremo(0.0, 1.6, 0.6, 1733, 0.65, 2.0, 2400, 2, false, Vs, Vb), 1);
  EXPECT_NEAR(Vs, 2 * 3136.57, 0.02);
  EXPECT_NEAR(Vb, 3327.36, 0.01);
  // A tensile stress above the bolt stress: bearing with the bolt stress.
  EXPECT_EQ(TornillosExtremo(0.0, 1.6, 0.6, 3000, 0.65, 2.0, 2400, 1, false, Vs, Vb), 1);
  EXPECT_NEAR(Vb, 2 * 1.6 * 0.6 * 2400, 1e-9);
  // No leg thickness or no diameter: no capacity.
  EXPECT_EQ(TornillosExtremo(100.0, 1.6, 0.0, 1733, 0.65, 2.0, 2400, 1, false, Vs, Vb), -1);
  EXPECT_EQ(TornillosExtremo(100.0, 0.0, 0.6, 1733, 0.65, 2.0, 2400, 1, false, Vs, Vb), -1);
}

// The model of the element services (three bars; design property 1 is property set 2, of
// elements 2 and 3, with area 1e-3 m2; design property 2 is set 1, of element 1, 1e-2 m2) in
// "mkN", with bolted angles of the range "L" and the forces of two load states.
class Tornillos : public ConCatalogo {
 protected:
  void SetUp() override {
    ConCatalogo::SetUp();
    colocaModeloInfo();
    ReiniciaNivelCatalogo();
    ASSERT_EQ(PERFIL("ABRE"), 0);
    paramsControl.SISUNI = "mkN ";
    // The design's arrays lie under the program's pair.
    ASSERT_EQ(PONPREF("Korv", "ane "), 0);
    // Element 1 without bolts, element 2 an even count in single shear, element 3 in double
    // shear (structural types 0, 1001, 2).
    int p = 0;
    ASSERT_EQ(BUSCA("I_CARD", p), 0);
    enteroMD(p) = 1001;
    enteroMD(p + 1) = 2;
    creaA("GAMAD", 8, 2, 1, {"L", "L"});
    creaA("COND", 12, 2, 1, {"L", "L"});
    creaA("IDPERF", 12, 2, 1, {"P1", "P2"});
    creaA("TIPTOR", 8, 1, 1, {"ORD 4t"});
    // Axial end forces FX1 of elements 1..3 in states 1 and 2.
    ASSERT_EQ(PONPREF("####", "####"), 0);
    ASSERT_EQ(CREA("ESF", "D", 3, 12, 2, p), 0);
    const double fx1[2][3] = {{500.0, 100.0, 100.0}, {-900.0, -150.0, 0.0}};
    for (int s = 0; s < 2; ++s)
      for (int e = 0; e < 3; ++e) dobleMD(p + e + 3 * 12 * s) = fx1[s][e];
    ASSERT_EQ(PONPREF("Korv", "ane "), 0);
  }
  void TearDown() override {
    paramsControl = ParamsControl{};
    ConCatalogo::TearDown();
  }
};

TEST_F(Tornillos, BoltDataFromTheCatalogueAndTheLargestCountOverStates) {
  ASSERT_EQ(MTORNIL(), 0) << errores() << avisos();
  std::vector<double> d(2), e(2), b(2);
  std::vector<int> n(3);
  ASSERT_EQ(LECMDD("DTOR", d), 0);
  ASSERT_EQ(LECMDD("EPER", e), 0);
  ASSERT_EQ(LECMDD("BPER", b), 0);
  ASSERT_EQ(LECMDE("NTOR", n), 0);
  // 1e-3 m2 = 10 cm2: the largest angle not above is the 70.7 (9.40 cm2: an M16 bolt); 100 cm2:
  // the 200.24 (90.59 cm2: an M27).
  EXPECT_NEAR(d[0], 0.016, 1e-15);
  EXPECT_NEAR(e[0], 0.007, 1e-15);
  EXPECT_NEAR(b[0], 0.070, 1e-15);
  EXPECT_NEAR(d[1], 0.027, 1e-15);
  EXPECT_NEAR(e[1], 0.024, 1e-15);
  EXPECT_NEAR(b[1], 0.200, 1e-15);
  // sigma_b = 2400 kp/cm2 = 2400 * 9.80665e-3 kN / 1e-4 m2 = 235359.6 kN/m2, below both
  // materials' stresses. Element 2: Vs = 0.65 * 0.016^2 * 0.785398 * 235359.6 = 30.759 kN
  // (Vb = 2 * 0.016 * 0.007 * 235359.6 = 52.721): 100 kN gives 4, 150 kN gives 5, raised to 6.
  // Element 3 in double shear: bearing 52.721 kN governs, 100 kN gives 2, 0 gives 1.
  EXPECT_EQ(n, (std::vector<int>{0, 6, 2}));
  // The design's chosen profiles are left as they were.
  std::vector<std::string> id;
  ASSERT_EQ(LECMDA("IDPERF", id, 12), 0);
  EXPECT_EQ(id[0], rellena("P1", 12));
  EXPECT_EQ(id[1], rellena("P2", 12));
  // A second sizing overwrites the counts.
  int p = 0;
  ASSERT_EQ(BUSCA("I_CARD", p), 0);
  enteroMD(p) = 1;
  ASSERT_EQ(MTORNIL(), 0);
  ASSERT_EQ(LECMDE("NTOR", n), 0);
  EXPECT_EQ(n, (std::vector<int>{0, 5, 2}));
}

TEST_F(Tornillos, UnknownBoltsOrShearPlanesAndMissingDataFail) {
  ASSERT_EQ(ESCMDA("TIPTOR", std::vector<std::string>{"ORD 6t"}, 8), 0);
  EXPECT_EQ(MTORNIL(), 1);
  EXPECT_NE(errores().find(" Tipo de tornillo *ORD 6t  * no valido"), std::string::npos);
  EXPECT_EQ(EstadoProceso, 1);

  EstadoProceso = 0;
  ASSERT_EQ(ESCMDA("TIPTOR", std::vector<std::string>{"CAL 5t"}, 8), 0);
  int p = 0;
  ASSERT_EQ(BUSCA("I_CARD", p), 0);
  enteroMD(p + 1) = 3;
  EXPECT_EQ(MTORNIL(), 1);
  EXPECT_NE(errores().find(" Tipo estructural: ind4= 3 * no valido"), std::string::npos) << errores();

  // A range without the bolt data.
  EstadoProceso = 0;
  enteroMD(p + 1) = 2;
  ASSERT_EQ(ESCMDA("GAMAD", std::vector<std::string>{"IPE", "L"}, 8), 0);
  ASSERT_EQ(ESCMDA("COND", std::vector<std::string>{"IPE", "L"}, 12), 0);
  EXPECT_EQ(MTORNIL(), 1);
  EXPECT_NE(errores().find(" Propiedad de salida *d   * no incluida"), std::string::npos);

  EstadoProceso = 0;
  ASSERT_EQ(BORRA("TIPTOR"), 0);
  EXPECT_EQ(MTORNIL(), 1);
  EstadoProceso = 0;
  ASSERT_EQ(BORRA("GAMAD"), 0);
  EXPECT_EQ(MTORNIL(), 1);
  EXPECT_NE(contenido(".err").find("MTORNIL"), std::string::npos);
}

}  // namespace
}  // namespace korvane::prueba
