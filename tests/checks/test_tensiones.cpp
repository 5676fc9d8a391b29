// Stresses at points of a thin-walled section against the elementary beam formulas: the normal
// stress of N and the moments, the shear stress Vz S/(I t) of the part cut off, and T t/It.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "checks/checks.h"
#include "files/entorno.h"
#include "info/modelo_info.h"
#include "memory/memory.h"
#include "sections/sections.h"

namespace korvane::prueba {
namespace {

// The doubly symmetric I 300 x 150, flanges 10, web 6 (mm, N): A 4740, Iy 75,294,500,
// Iz 5,630,220, It 120,880, G at (75, 145) of the reference axes.
constexpr double A = 4740, Iy = 75'294'500, Iz = 5'630'220, It = 120'880;

class Tensiones : public ConArchivos {
 protected:
  void SetUp() override {
    ConArchivos::SetUp();
    ASSERT_EQ(INICMD(400'000), 0);
    const double D[4] = {300, 150, 10, 6};
    ASSERT_EQ(ConstruyePerfil("DTDS", D, g), 0);
    std::vector<std::string> orden = {"TODO"};
    ASSERT_EQ(EPPROP(g, orden, f), 0);
  }
  // The four stresses of one point of the reference axes under forces in principal axes.
  std::vector<double> punto(std::vector<double> esf, double y, double z, const char* control = "PUNT",
                            const char* sejpun = "SEJREF") {
    std::vector<double> ten(4, -1.0);
    std::vector<std::string> orden = {"TODO"};
    EXPECT_EQ(EPTENS(g, f, orden, esf.data(), "SEJPRI", ten.data(), 4, control, y, z, sejpun), 0);
    return ten;
  }
  std::string errores() { return contenido(".err"); }
  GeoPer g;
  PropiedadesPerfil f;
};

TEST_F(Tensiones, ShearOfTheWebAtTheCentroidIsVzSOverIt) {
  // Cut off below G: the lower flange 1500 x (-145) and half the web 6 x 145 x (-72.5):
  // S = 280,575; tau = 100,000 x 280,575/(75,294,500 x 6) = 62.11 N/mm2.
  const auto t = punto({0, 0, 100'000, 0, 0, 0}, 75, 145);
  EXPECT_NEAR(std::fabs(t[1]), 100'000.0 * 280'575 / (Iy * 6), 1e-9);
  EXPECT_NEAR(std::fabs(t[1]), 62.11, 5e-3);
  EXPECT_NEAR(t[0], 0, 1e-12);
  EXPECT_NEAR(t[2], 0, 1e-12);
  EXPECT_NEAR(t[3], std::sqrt(3.0) * std::fabs(t[1]), 1e-9);
  // Halfway up the web the cut-off moment is the flange's and a quarter of the web's.
  const auto h = punto({0, 0, 100'000, 0, 0, 0}, 75, 145 - 72.5);
  EXPECT_NEAR(std::fabs(h[1]), 100'000 * (217'500 + 6 * 72.5 * (145 - 72.5 / 2)) / (Iy * 6), 1e-9);
}

TEST_F(Tensiones, TorsionAloneIsTtOverItOnThePlateThatHoldsThePoint) {
  const double T = 1e6;
  EXPECT_NEAR(std::fabs(punto({0, 0, 0, T, 0, 0}, 30, 0)[2]), T * 10 / It, 1e-9);  // flange
  EXPECT_NEAR(std::fabs(punto({0, 0, 0, T, 0, 0}, 75, 100)[2]), T * 6 / It, 1e-9);  // web
  // At the web-flange junction the thinner plate, the web, holds the point.
  EXPECT_NEAR(std::fabs(punto({0, 0, 0, T, 0, 0}, 75, 0)[2]), T * 6 / It, 1e-9);
  // Within half the thickness of the flange, not beyond it.
  EXPECT_NEAR(std::fabs(punto({0, 0, 0, T, 0, 0}, 30, 4.999)[2]), T * 10 / It, 1e-9);
  EXPECT_EQ(punto({0, 0, 0, T, 0, 0}, 30, 5.01), std::vector<double>(4, 0.0));
}

TEST_F(Tensiones, NormalStressOfTheAxialForceAndBothMoments) {
  // (y, z) from G: the flange tip (0, 290) is at (-75, 145).
  const double N = 47'400, My = 2e6, Mz = 3e5;
  const auto t = punto({N, 0, 0, 0, My, Mz}, 0, 290);
  EXPECT_NEAR(t[0], N / A + 145 * My / Iy + 75 * Mz / Iz, 1e-9);
  // The same point given in centroidal axes.
  const auto c = punto({N, 0, 0, 0, My, Mz}, -75, 145, "PUNT", "SEJCDG");
  EXPECT_NEAR(c[0], t[0], 1e-12);
  // Over the section's stress points, the largest in magnitude with its sign: the lower
  // outer face at 150 below G.
  const auto s = punto({0, 0, 0, 0, My, 0}, 0, 0, "SECC");
  EXPECT_NEAR(s[0], -150 * My / Iy, 1e-9);
}

TEST_F(Tensiones, PointsOutsideAndWrongAxesOrOrders) {
  EXPECT_EQ(punto({1, 2, 3, 4, 5, 6}, 40, 100), std::vector<double>(4, 0.0));
  std::vector<double> ten(4);
  const double esf[6] = {1, 0, 0, 0, 0, 0};
  std::vector<std::string> orden = {"TODO"};
  EXPECT_EQ(EPTENS(g, f, orden, esf, "SEJPRI", ten.data(), 4, "PUNT", 0, 0, "SEJXXX"), 1);
  EXPECT_NE(errores().find("cálculo (SEJPUN)."), std::string::npos);
  EXPECT_EQ(EPTENS(g, f, orden, esf, "SEJREF", ten.data(), 4, "PUNT", 30, 0, "SEJREF"), 1);
  orden = {"NORM", "XXXX"};
  EXPECT_EQ(EPTENS(g, f, orden, esf, "SEJPRI", ten.data(), 4, "PUNT", 30, 0, "SEJREF"), 1);
  EXPECT_NE(errores().find("Orden *XXXX * no definida"), std::string::npos);
  // Only the stresses asked for.
  orden = {"NORM"};
  const double esf2[6] = {4740, 0, 0, 1e6, 0, 0};
  ASSERT_EQ(EPTENS(g, f, orden, esf2, "SEJPRI", ten.data(), 4, "PUNT", 30, 0, "SEJREF"), 0);
  EXPECT_NEAR(ten[0], 1.0, 1e-12);
  EXPECT_EQ(ten[2], 0.0);
}

TEST_F(Tensiones, TheManagerReadsTheDesignPropertyFromTheStore) {
  // One design property: D_k = v_k.
  creaE("NPD", "E", 1, 1, {1});
  creaE("INPD", "E", 1, 1, {1});
  creaA("TIPP", 4, 1, 1, {"DTDS"});
  creaA("TIPV", 4, 1, 1, {"VL_M"});
  creaE("INVP", "E", 1, 8, {1, 1, 2, 2, 3, 3, 4, 4});
  creaR("FACP", 1, 8, {1, 0, 1, 0, 1, 0, 1, 0});
  creaR("EXVP", 1, 8, {1, 1, 1, 1, 1, 1, 1, 1});
  creaD("VDIS", 4, 1, {300, 150, 10, 6});
  creaD("PROE", 1, 22, {});
  ASSERT_EQ(MPROEV(), 0);
  double ten[4];
  const double esf[6] = {0, 0, 100'000, 0, 0, 0};
  ASSERT_EQ(MPTENS(1, 6, esf, "SEJPRI  ", ten, 4, "PUNT", 75, 145, "SEJREF  "), 0);
  EXPECT_NEAR(std::fabs(ten[1]), 62.11, 5e-3);
  int existe = 1;
  EXPECT_EQ(EXISTE("ORDTEN", existe), 0);
  EXPECT_EQ(existe, 0);
  EXPECT_EQ(MPTENS(2, 6, esf, "SEJPRI  ", ten, 4, "PUNT", 75, 145, "SEJREF  "), 1);
}

}  // namespace
}  // namespace korvane::prueba
