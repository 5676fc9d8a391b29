// The fitted laws of the profile families evaluated at given areas against the laws worked by
// hand from their coefficients, in centimetres and converted to other length units, and the
// failures of unknown types, kinds, names and units.
#include <cmath>

#include "sections/entorno_secciones.h"

namespace korvane::prueba {
namespace {

class Leyes : public ConCatalogo {
 protected:
  // p(x) of one property; NaN when COEFSA failed.
  double ley(const char* tipo, const char* nombre, double x, const char* sistema = "cmkp",
             const char* clase = "AREA") {
    double a0 = -7, a1 = -7, n = -7;
    EstadoProceso = 0;
    COEFSA(tipo, clase, sistema, x, nombre, a0, a1, n);
    if (EstadoProceso != 0) return std::nan("");
    return a0 + a1 * std::pow(x, n);
  }
};

TEST_F(Leyes, FamiliesAtGivenAreasInCentimetres) {
  struct Caso {
    const char* tipo;
    const char* nombre;
    double x, valor, tol;
  } const casos[] = {
      // IPE at 28.5 cm2: Iy = 1 + 0.7882422 x^2.3214445 and the others as fitted.
      {"IPE", "Iy", 28.5, 1880.32, 0.01},  {"IPE", "Im", 28.5, 1880.32, 0.01},
      {"IPE", "Iz", 28.5, 138.95, 0.01},   {"IPE", "In", 28.5, 138.95, 0.01},
      {"IPE", "Wy", 28.5, 190.30, 0.01},   {"IPE", "Wz", 28.5, 28.17, 0.01},
      {"IPE", "h", 28.5, 19.751, 0.001},   {"IPE", "b", 28.5, 9.864, 0.001},
      {"IPE", "e", 28.5, 0.5788, 0.0001},  {"IPE", "e1", 28.5, 0.8645, 0.0001},
      {"IPE", "A", 28.5, 28.5, 1e-12},     {"IPE", "De", 28.5, 0.0, 0.0},
      // The torsion constant of the thin-walled IPE form with the family's b, h, e, e1 at
      // 28.5 cm2: (2 b e1^3 + (h - 2 e1) e^3)/3 = 5.414 cm4.
      {"IPE", "It", 28.5, 5.414, 0.01},
      {"HEB", "Iy", 26.0, 401.82, 0.01},   {"HEB", "Iz", 26.0, 0.4108058 * std::pow(26.0, 1.9299967), 1e-9},
      {"HEBX", "Iy", 26.0, 401.82, 0.01},  // only the first three characters are tested
      {"IPN", "Iy", 33.4, 2037.1, 0.1},    {"IPN", "Iz", 33.4, 110.99, 0.01},
      {"TUBV", "Iy", 4.9001, 37.309, 0.001}, {"TUBV", "De", 4.9001, 7.7988, 0.0001},
      {"TUBV", "Wy", 4.9001, 9.5679, 0.0001}, {"TUBV", "Iy", 4.9002, 0.13999 * std::pow(4.9002, 3.00429), 1e-9},
      {"TUBV", "Iy", 10.0, 77.653, 0.001}, {"TUBV", "It", 10.0, 155.31, 0.01},
      {"TUBV", "De", 10.0, 7.9577, 0.0001}, {"TUBV", "Im", 10.0, 0.0, 0.0},
      {"TUB3", "Iy", 10.0, 0.1425 * std::pow(10.0, 2.9944), 1e-9},
      {"LS05", "Iy", 4.8, 11.968, 0.001},  {"LS05", "Iz", 4.8, 11.968, 0.001},
      {"LS05", "Im", 4.8, 0.1660174429 * std::pow(4.8, 2.96424364), 1e-9},
      // The 9 mm angles at the 90 x 9 (15.5 cm2): 116 cm4 and 18.0 cm3 in the tables.
      {"LS09", "Iy", 15.5, 116.0, 1.0},    {"LS09", "Wy", 15.5, 18.0, 0.2},
      {"LC10", "Iy", 20.0, 0.011472715 * std::pow(20.0, 2.9617911), 1e-9},
      {"RECT", "Iy", 20.0, 666.67, 0.01},  {"RECT", "Wy", 20.0, 66.667, 0.001},
      {"RECT", "Iz", 20.0, 1.6667, 0.0001}, {"RECT", "Wz", 20.0, 3.3333, 0.0001},
      {"RECT", "It", 20.0, 6.6667, 0.0001}, {"RECT", "b", 20.0, 1.0, 1e-12},
      {"RECT", "h", 20.0, 20.0, 1e-12},   {"I4A2", "Iy", 3.0, 36.0, 1e-12},
      {"HEB", "Az", 26.0, 0.0, 0.0},       {"LS05", "Ay", 4.8, 0.0, 0.0},
      {"HEB", "h1", 26.0, 0.0, 0.0},       {"IPE", "Beta", 28.5, 28.5, 1e-12},
  };
  for (const Caso& c : casos) {
    const double v = ley(c.tipo, c.nombre, c.x);
    EXPECT_NEAR(v, c.valor, c.tol) << c.tipo << " " << c.nombre << " " << c.x;
  }
  double a0, a1, n;
  COEFSA("HEB", "AREA", "cmkp", 26.0, "Beta", a0, a1, n);
  EXPECT_EQ(a0, 0.0);
  EXPECT_EQ(a1, 1.0);
  EXPECT_EQ(n, 1.0);
}

TEST_F(Leyes, OtherLengthUnitsScaleEveryPropertyByItsPower) {
  // HEB at 26 cm2: Iy 401.82 cm4, Wy = 0.3003569 x^1.7372977 cm3.
  const double iy = 1 + 0.1317619 * std::pow(26.0, 2.4616458);
  const double wy = 0.3003569 * std::pow(26.0, 1.7372977);
  EXPECT_NEAR(ley("HEB", "Iy", 0.0026, "mkN"), 4.01823e-6, 1e-11);
  EXPECT_NEAR(ley("HEB", "Iy", 0.0026, "SI"), iy * 1e-8, 1e-14);
  EXPECT_NEAR(ley("HEB", "Wy", 0.0026, "mkp"), wy * 1e-6, 1e-12);
  EXPECT_NEAR(ley("HEB", "Iy", 2600.0, "mmkN"), iy * 1e4, 1e-3 * iy);
  const double in2 = 2.54 * 2.54;
  EXPECT_NEAR(ley("HEB", "Iy", 26.0 / in2, "US-B"), iy / (in2 * in2), 1e-9 * iy);
  EXPECT_NEAR(ley("IPE", "h", 2850.0, "mmkN"), 197.51, 0.01);
  // The tube of variable wall picks its row from the area in cm2.
  EXPECT_NEAR(ley("TUBV", "Iy", 490.01, "mmkN"), 37.309e4, 0.001e4);
  EXPECT_NEAR(ley("TUBV", "De", 4.9001e-4, "mkN"), 7.7988e-2, 1e-6);
  EXPECT_NEAR(ley("TUBV", "Iy", 10.0 / in2, "US-B"), 77.653 / (in2 * in2), 1e-3);
  // A second moment as the variable: A = (x/4)^(1/2).
  EXPECT_NEAR(ley("I4A2", "A", 100.0, "cmkp", "INER"), 5.0, 1e-12);
  EXPECT_NEAR(ley("I4A2", "A", 1e-6, "mkN", "INER"), 5e-4, 1e-15);  // 100 cm4, 5 cm2
  EXPECT_NEAR(ley("RECT", "Iy", 1e-6, "mkN", "INER"), 1e-6, 1e-18);
}

TEST_F(Leyes, FailuresAreReported) {
  struct Caso {
    const char* tipo;
    const char* clase;
    const char* nombre;
    double x;
    const char* sistema;
    const char* mensaje;  // in the warnings or errors file
  } const casos[] = {
      {"UPN", "AREA", "Iy", 10, "cmkp", "    Tipo de perfil: UPN , no válido"},
      {"    ", "AREA", "Iy", 10, "cmkp", "    Tipo de perfil: -, no válido"},
      {"IPE", "INER", "Iy", 10, "cmkp", "En PERFIL_IPE"},
      {"IPNC", "INER", "Iy", 10, "cmkp", "En perfil_IPNC"},
      {"HEB", "INER", "Iy", 10, "cmkp", " ** ERROR ** en ajustes perfiles (perfil_HEB)"},
      {"LS05", "INER", "Iy", 10, "cmkp", " Variable *INER* no implementada"},
      {"LS", "AREA", "Iy", 10, "cmkp", " Tipo de perfil *LS  * no valido"},
      {"LSEP", "AREA", "Iy", 10, "cmkp", " Tipo de perfil *LSEP* no valido"},
      {"LC07", "AREA", "Iy", 10, "cmkp", " Tipo de perfil *LC07* no valido"},
      {"SHC1", "AREA", "Iy", 10, "cmkp", "    Tipo de perfil *SHC1* no válido"},
      {"TUBV", "AREA", "Iy", 0.0, "cmkp", "Area de tubo no positiva"},
      {"TUBV", "AREA", "Iy", -2.0, "cmkp", "Area de tubo no positiva"},
      {"IPE", "AREA", "XY", 10, "cmkp", " Propiedad *XY   * sin ajuste"},
      {"IPE", "AREA", "Iy", 10, "XYZ", "En COEFSA"},
  };
  for (const Caso& c : casos) {
    double a0, a1, n;
    EstadoProceso = 0;
    COEFSA(c.tipo, c.clase, c.sistema, c.x, c.nombre, a0, a1, n);
    EXPECT_EQ(EstadoProceso, 1) << c.tipo << " " << c.clase;
    const std::string todo = avisos() + errores();
    EXPECT_NE(todo.find(c.mensaje), std::string::npos) << c.tipo << " " << c.clase << "\n" << todo;
  }
}

}  // namespace
}  // namespace korvane::prueba
