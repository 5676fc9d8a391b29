// The stress checks of frame bars and the buckling data of a bar, against hand values. One frame
// bar 1-2 of length 1 is loaded as a design problem and analysed; its end forces and its section
// are then written into the model, so that each case has round stresses: A = 1, W = 1, and the
// allowable stresses 200 in tension and in compression.
#include <array>
#include <cmath>

#include "analysis/analysis.h"
#include "checks/checks.h"
#include "optdata/diseno_prueba.h"

namespace korvane::prueba {
namespace {

std::string barraMarco(const std::string& tipest, const std::string& material, const std::string& planos) {
  const bool plano = tipest.rfind("EP", 0) == 0;
  return "*CONTROL DEL PROBLEMA\nTITU = \"Barra\"\nIDPU = TOEF\nTIPEJ = OPTIM\nPAEF = PEMO\nSISUNI = mkN\n"
         "TIPEST = " + tipest + "\n*PARAMETROS DE ANALISIS\n.>TIPO DE ANALISIS.\nTIPAN = LINE\n.*.>.EOF.\n"
         ">COORDENADAS\n1 0 0 0\n2 1 0 0\n>RESTRICCIONES\n" +
         std::string(plano ? "TODO DZ GX GY\n1 DX DY GZ\n" : "1 DX DY DZ GX GY GZ\n") +
         ">MATERIALES\n1 " + material + "\n>PROPIEDADES\n1 1.0E-3 0 0 1E-8 1E-8 1E-8\n>ELEMENTOS\nGRUPO 1 BNR\n"
         "1 1 2 1 1\n>CARGAS\nESTADO 1 \"S\"\nCARGAS EN NUDOS\n2 1 0 0\n>FIN\n"
         "*VARIABLES DE DISENO\n 1 AREA 1.0E-4 1.0E-3 1.0E-2\nFIN\n>CARACTERISTICAS DE DISENO\n"
         "TENSIONES MAXIMAS\n 1 200.0 200.0 200.0\n" + planos + "FIN\n"
         ">PROPIEDADES DE DISENO\n 1 1 RECT AREA 0.0 1\n 1.0 1 1 1.0\nFIN\n>FUNCION OBJETIVO\nTIPF = PESO\nFIN\n"
         ">RESTRICCIONES DE TENSION\nELEMENTOS RESTRINGIDOS\nTIPO = TENSION ELEMENTOS = 1\nFIN\n";
}

// omega = k + sqrt(k^2 - se/scr), k = 0.65 se/scr + 0.5, scr = 9.8696097 E / lambda^2.
double omega(double lambda, double E, double se) {
  const double s = se / (9.8696097 * E / (lambda * lambda)), k = 0.65 * s + 0.5;
  return k + std::sqrt(k * k - s);
}

class BarraDeMarco : public ConDiseno {
 protected:
  void SetUp() override {
    ConDiseno::SetUp();
    RegistraLectoresBarras();
  }
  void prepara(const std::string& tipest, const std::string& material = "2.1E8 8.1E7 0.3 78.5 1.2E-5 2.75E5",
               const std::string& planos = "") {
    ASSERT_EQ(cargaDiseno(barraMarco(tipest, material, planos)), 0) << avisos() << errores();
    ASSERT_EQ(OrdenAnalisis("ANALISIS"), 0);
    PEMOAN(1);
    ASSERT_EQ(EstadoProceso, 0) << errores();
    // A = 1, Iy = 4e-4 and Iz = 1e-4 (slenderness 50 and 100 over the length 1), Wy = Wz = 1.
    seccion({{1, 1.0}, {5, 4.0e-4}, {6, 1.0e-4}, {9, 1.0}, {10, 1.0}});
  }
  // Columns of PROE for the bar's property set.
  static void seccion(std::initializer_list<std::pair<int, double>> columnas) {
    ParPropietarioMD par("####", "####");
    int p = 0;
    ASSERT_EQ(BUSCA("PROE", p), 0);
    for (auto [c, v] : columnas) dobleMD(p + (c - 1)) = v;
  }
  // The twelve end forces of the bar in state 1 as the results keep them.
  static void fuerzas(const std::array<double, 12>& f) {
    parDiseno();
    int p = 0;
    ASSERT_EQ(BUSCA("ESF", p), 0);
    for (int k = 0; k < 12; ++k) dobleMD(p + k) = f[static_cast<std::size_t>(k)];
  }
  static void familia(const char* tipp) {
    parDiseno();
    ASSERT_EQ(ESCMDA("TIPP", std::vector<std::string>{tipp}, 4), 0);
  }
  static double valor(int codigo, const char* ttp, bool ok = true) {
    double v = -99;
    EXPECT_EQ(TENSIO(codigo, 1, 1, ttp, v, 0, false, "NO      "), ok);
    return v;
  }
};

TEST_F(BarraDeMarco, PlaneFrameBarsAddTheAxialAndTheBendingStress) {
  prepara("EP_NR_XY");
  // Tension 40 and the moment 60 at end 1: 40 + 60 = 100 against 200.
  fuerzas({-40, 0, 0, 0, 0, 60, 40, 0, 0, 0, 0, 0});
  EXPECT_NEAR(valor(1, "TENS"), 0.5, 1e-12);
  EXPECT_NEAR(valor(22, "PAND"), 0.5, 1e-12) << "a bar in tension takes no buckling coefficient";
  // Compression 40: the buckling coefficient of plane 1 (slenderness 100) on the axial stress.
  fuerzas({40, 0, 0, 0, 0, 60, -40, 0, 0, 0, 0, 0});
  const double w1 = omega(100, 2.1e8, 2.75e5), w2 = omega(50, 2.1e8, 2.75e5);
  EXPECT_NEAR(valor(22, "PAND"), 1.0 - std::max({100.0, w1 * 40 + 0.9 * 60, w2 * 40}) / 200, 1e-9);
  EXPECT_NEAR(valor(1, "TENS"), 0.5, 1e-12);
  valor(21, "PAND", false);
  EXPECT_TRUE(contiene(errores(), "    Pandeo PANE (EULER) no implementado"));
  EstadoProceso = 0;
}

TEST_F(BarraDeMarco, SpaceFrameBarsBendByTheirProfileShape) {
  prepara("EE_NR");
  // Bending stresses 30 about y and 40 about z: round tubes 50, open profiles 70.
  fuerzas({0, 0, 0, 0, 30, 40, 0, 0, 0, 0, 0, 0});
  for (auto [tipp, m] : {std::pair{"TUBV", 50.0}, std::pair{"IPE ", 70.0}}) {
    SCOPED_TRACE(tipp);
    familia(tipp);
    EXPECT_NEAR(valor(1, "TENS"), 1.0 - m / 200, 1e-12);
  }
  // Compressed by 40: the larger buckling coefficient on the axial stress, plus the bending.
  fuerzas({40, 0, 0, 0, 30, 40, -40, 0, 0, 0, 0, 0});
  EXPECT_NEAR(valor(22, "PAND"), 1.0 - (omega(100, 2.1e8, 2.75e5) * 40 + 70) / 200, 1e-9);
  familia("RECT");
  valor(1, "TENS", false);
  EXPECT_TRUE(contiene(errores(), "   Tipo de perfil RECT no implementado"));
  EstadoProceso = 0;
}

TEST_F(BarraDeMarco, BucklingDataOfTheTwoPlanes) {
  // E 2.1e6 and the elastic limit 2600 (kp/cm2): slenderness 100 in plane 1.
  prepara("EE_NR", "2.1E6 8.1E5 0.3 78.5 1.2E-5 2600.0");
  int ival = 0;
  double d = 0;
  std::string c;
  ASSERT_EQ(Inf_Pandeo(1, "ESB1", ival, d, c), 0);
  EXPECT_NEAR(d, 100.0, 1e-9);
  ASSERT_EQ(Inf_Pandeo(1, "scr1", ival, d, c), 0) << "the word is taken in capitals";
  EXPECT_NEAR(d, 2072.62, 0.005);
  ASSERT_EQ(Inf_Pandeo(1, "W1", ival, d, c), 0);
  EXPECT_NEAR(d, 2.00518, 5e-6);
  ASSERT_EQ(Inf_Pandeo(1, "ESB2", ival, d, c), 0);
  EXPECT_NEAR(d, 50.0, 1e-9);
  // No macro-elements: the bar is its own buckling piece.
  ASSERT_EQ(Inf_Pandeo(1, "KMEP", ival, d, c), 0);
  EXPECT_EQ(ival, 1);
}

TEST_F(BarraDeMarco, PlanesThreeAndFourUseTheInertiasNAndM) {
  prepara("EE_NR", "2.1E6 8.1E5 0.3 78.5 1.2E-5 2600.0", "PLANOS Y COEFICIENTES DE PANDEO\n 1 PPXM 1.0 PPXN 1.0\n");
  // In = 1/400 and Im = 1/2500: radii 0.05 and 0.02, slendernesses 20 and 50.
  seccion({{12, 1.0 / 400}, {11, 1.0 / 2500}});
  int ival = 0;
  double d = 0;
  std::string c;
  ASSERT_EQ(Inf_Pandeo(1, "ESB1", ival, d, c), 0);
  EXPECT_NEAR(d, 20.0, 1e-9);
  ASSERT_EQ(Inf_Pandeo(1, "EPP1", ival, d, c), 0);
  EXPECT_EQ(c, "N   ");
  ASSERT_EQ(Inf_Pandeo(1, "ESB2", ival, d, c), 0);
  EXPECT_NEAR(d, 50.0, 1e-9);
  ASSERT_EQ(Inf_Pandeo(1, "EPP2", ival, d, c), 0);
  EXPECT_EQ(c, "M   ");
}

}  // namespace
}  // namespace korvane::prueba
