// The profile search on the shipped catalogues and on small catalogues of the test's own: the
// three modes with their relative tolerance, ties, conditions, unit conversion and failures;
// the range and condition of each profile type.
#include <cmath>

#include "platform/rt/formato.h"
#include "sections/entorno_secciones.h"

namespace korvane::prueba {
namespace {

class Busqueda : public ConCatalogo {};

TEST_F(Busqueda, NextAreaUpAndTheInertiaOfTheProfileWithThatArea) {
  double out = 0.0;
  std::string label;
  // IPE 180 has 23.95 cm2, IPE 200 28.48 cm2 and 1943 cm4.
  ASSERT_EQ(busca("IPE", "IPE", "PSUP", "A", 25.0, "cmkp", "A", out, label), 0) << errores();
  EXPECT_EQ(label, "200");
  EXPECT_DOUBLE_EQ(out, 28.48);
  ASSERT_EQ(busca("IPE", "IPE", "PACT", "A", 28.48, "cmkp", "Iy", out, label), 0);
  EXPECT_EQ(label, "200");
  EXPECT_DOUBLE_EQ(out, 1943.0);
  // In metres: 28.48 cm2 = 2.848e-3 m2 in, 1943 cm4 = 1.943e-5 m4 out.
  ASSERT_EQ(busca("IPE", "IPE", "PACT", "A", 2.848e-3, "mkN", "Iy", out, label), 0);
  EXPECT_NEAR(out, 1.943e-5, 1e-15);
  // A relation: Im is read in the Iy column.
  ASSERT_EQ(busca("IPE", "IPE", "PACT", "A", 28.48, "cmkp", "Im", out, label), 0);
  EXPECT_DOUBLE_EQ(out, 1943.0);
}

TEST_F(Busqueda, RelativeToleranceAtTheCatalogueValue) {
  double out = 0.0;
  std::string label;
  struct Caso {
    const char* modo;
    double in;
    const char* label;
  } const casos[] = {
      {"PSUP", 28.48 * (1 + 1e-8), "200"},  // just above, still the 200
      {"PINF", 28.48 * (1 - 1e-8), "200"},  // just below, still the 200
      {"PSUP", 28.48 * (1 + 1e-6), "220"},  // beyond the tolerance
      {"PINF", 28.48 * (1 - 1e-6), "180"},
      {"PSUP", 28.48, "200"},
      {"PSUP", 1.0, "80"},  // below every value: the smallest
      {"PINF", 1000.0, "600"},
  };
  for (const Caso& c : casos) {
    label.clear();
    ASSERT_EQ(busca("IPE", "IPE", c.modo, "A", c.in, "cmkp", "A", out, label), 0) << c.modo << c.in;
    EXPECT_EQ(label, c.label) << c.modo << " " << c.in;
  }
}

TEST_F(Busqueda, NoProfileAboveOrBelowFailsWithTheModesWord) {
  double out = -1.0;
  std::string label;
  EXPECT_EQ(busca("IPE", "IPE", "PSUP", "A", 160.0, "cmkp", "A", out, label), 1);  // IPE 600: 156 cm2
  EXPECT_EQ(out, -1.0);
  EXPECT_NE(errores().find(" No hay perfil con propiedad *A   * y condicion de diseno *IPE"),
            std::string::npos);
  EXPECT_NE(errores().find(" superior  al valor ("), std::string::npos) << errores();
  EXPECT_EQ(busca("IPE", "IPE", "PINF", "A", 5.0, "cmkp", "A", out, label), 1);
  EXPECT_NE(errores().find(" inferior  al valor ("), std::string::npos);
  EXPECT_EQ(busca("IPE", "IPE", "PACT", "A", 29.0, "cmkp", "A", out, label), 1);
  EXPECT_NE(errores().find(" igual     al valor ("), std::string::npos);
  EXPECT_EQ(busca("IPE", "IPE", "PXXX", "A", 29.0, "cmkp", "A", out, label), 1);
}

// The value of the message is the one asked for, in the problem's unit with its label, though
// the catalogue holds cm2: 0.05 m2 (500 cm2, more than any IPE) and 30.3 in2 (195.5 cm2).
TEST_F(Busqueda, NoProfileNamesTheValueInTheProblemsUnit) {
  double out = -1.0;
  std::string label;
  struct Caso {
    double in;
    const char* sistema;
    const char* unidad;
  } const casos[] = {{0.05, "mkN", "m2"}, {30.3, "US-B", "in2"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.sistema);
    EXPECT_EQ(busca("IPE", "IPE", "PSUP", "A", c.in, c.sistema, "A", out, label), 1);
    const std::string e = errores();
    EXPECT_NE(e.find(rt::listaLibre({"superior", " al valor (", c.in, ")"}) + " " + c.unidad + "\n"), std::string::npos) << e;
    EXPECT_NE(e.find(" Ningún perfil de esa condición lo cumple"), std::string::npos) << e;
  }
}

TEST_F(Busqueda, EveryFailureOfTheCatalogueOrUnitsIsAFailure) {
  double out = -1.0;
  std::string label;
  // A missing file: the reader's box, and the search fails.
  EXPECT_EQ(busca("NOHAY", "NOHAY", "PSUP", "A", 20.0, "cmkp", "A", out, label), 1);
  EXPECT_NE(avisos().find("  para la gama o material: "), std::string::npos);
  // No file can bear the name.
  EXPECT_EQ(busca("../IPE", "IPE", "PSUP", "A", 20.0, "cmkp", "A", out, label), 1);
  // An unknown unit system.
  EstadoProceso = 0;
  EXPECT_EQ(busca("IPE", "IPE", "PSUP", "A", 20.0, "XYZ", "A", out, label), 1);
  EXPECT_EQ(EstadoProceso, 1);
  // An identifier without magnitude, and one the catalogue does not hold.
  EstadoProceso = 0;
  EXPECT_EQ(busca("IPE", "IPE", "PSUP", "A", 20.0, "cmkp", "QQ", out, label), 1);
  EstadoProceso = 0;
  EXPECT_EQ(busca("IPE", "IPE", "PSUP", "A", 20.0, "cmkp", "rm", out, label), 1);
  EXPECT_NE(errores().find(" Propiedad de salida *rm  * no incluida en archivo *"), std::string::npos);
  EXPECT_EQ(out, -1.0);
  // The same on the input side, the output property named with it.
  EstadoProceso = 0;
  EXPECT_EQ(busca("IPE", "IPE", "PSUP", "rm", 20.0, "cmkp", "A", out, label), 1);
  EXPECT_NE(errores().find("***ERROR**\n"), std::string::npos);
  EXPECT_NE(errores().find(" Propiedad de entrada *rm  * no incluida en archivo *"), std::string::npos);
  EXPECT_NE(errores().find(" Propiedad de salida *A   *"), std::string::npos);
  EXPECT_EQ(out, -1.0);
  // A catalogue read only in part.
  catalogoPropio("ROTO", "PERF A\n     cm2\nP1 1.0\nP2\n");
  EstadoProceso = 0;
  EXPECT_EQ(busca("ROTO", "ROTO", "PSUP", "A", 0.5, "cmkp", "A", out, label), 1);
  EXPECT_EQ(out, -1.0);
}

TEST_F(Busqueda, EqualValuesFirstWinsAboveAndBelowLastWinsForEqual) {
  catalogoPropio("DOBLE", "PERF A    Iy\n     cm2  cm4\n"
                          "P1   1.0  10\nP2   2.0  20\nP3   2.0  30\nP4   3.0  40\n");
  double out = 0.0;
  std::string label;
  ASSERT_EQ(busca("DOBLE", "DOBLE", "PSUP", "A", 1.5, "cmkp", "Iy", out, label), 0);
  EXPECT_EQ(label, "P2");
  EXPECT_DOUBLE_EQ(out, 20.0);
  ASSERT_EQ(busca("DOBLE", "DOBLE", "PINF", "A", 2.5, "cmkp", "Iy", out, label), 0);
  EXPECT_EQ(label, "P2");
  ASSERT_EQ(busca("DOBLE", "DOBLE", "PACT", "A", 2.0, "cmkp", "Iy", out, label), 0);
  EXPECT_EQ(label, "P3");
  EXPECT_DOUBLE_EQ(out, 30.0);
}

TEST_F(Busqueda, ConditionsAdmitTheLabelsThatHoldThem) {
  double out = 0.0;
  std::string label;
  // ".5" admits only the angles 5 mm thick (40.5 to 60.5): the largest area below 100 is then
  // the 60.5's, 5.819 cm2.
  ASSERT_EQ(busca("L", ".5", "PINF", "A", 100.0, "cmkp", "A", out, label), 0) << errores();
  EXPECT_EQ(label, "60.5");
  EXPECT_DOUBLE_EQ(out, 5.819);
  // "L" admits every angle: below 100 cm2 the 200.24 (90.59 cm2; the 250 angles are larger).
  ASSERT_EQ(busca("L", "L", "PINF", "A", 100.0, "cmkp", "A", out, label), 0);
  EXPECT_EQ(label, "200.24");
  // A condition that no label holds: no angle is 11 mm thick.
  EXPECT_EQ(busca("L", ".11", "PINF", "A", 100.0, "cmkp", "A", out, label), 1);
  EXPECT_NE(errores().find("    No hay perfiles con condicion *.11         *"), std::string::npos);
  // The condition is searched in the first 12 characters of range and name.
  catalogoPropio("LARGO", "PERF A\n     cm2\nABCDEFGHIJK 1.0\nXYZ 2.0\n");
  ASSERT_EQ(busca("LARGO", "G", "PSUP", "A", 0.5, "cmkp", "A", out, label), 0);
  EXPECT_EQ(label, "ABCDEFGHIJK");  // "LARGOABCDEFG" ends in G
  EXPECT_EQ(busca("LARGO", "H", "PSUP", "A", 0.5, "cmkp", "A", out, label), 1);
}

TEST_F(Busqueda, SeveralDesignPropertiesStopAtTheFirstWithoutAProfile) {
  const std::vector<std::string> g(3, rellena("IPE", 8)), c(3, rellena("IPE", 12));
  std::vector<std::string> id(3, std::string(12, ' '));
  const double in[3] = {20.0, 1000.0, 20.0};
  double out[3] = {-1.0, -1.0, -1.0};
  EXPECT_EQ(BUSPER(g, c, 3, "PSUP", "A", in, "cmkp", "A", out, "cmkp", id), 1);
  EXPECT_DOUBLE_EQ(out[0], 20.09);
  EXPECT_EQ(id[0], rellena("160", 12));
  EXPECT_EQ(out[1], -1.0);
  EXPECT_EQ(out[2], -1.0);
  EXPECT_EQ(id[2], std::string(12, ' '));
}

// ---- Ranges and conditions ------------------------------------------------------------

TEST_F(Busqueda, RangeAndConditionOfEachProfileType) {
  struct Caso {
    const char* tipo;
    const char* gama;
    const char* cond;
  } const casos[] = {
      {"IPE", "IPE", "IPE"},   {"HEB", "HEB", "HEB"},   {"UPN", "UPN", "UPN"},
      {"IPN", "IPN", "IPN"},   {"IPNC", "IPNC", "IPNC"}, {"MIPE", "MIPE", "MIPE"},
      {"LS00", "L", "L"},      {"LS05", "L", ".5"},     {"LS10", "L", ".10"},
      {"LS12", "L", ".12"},    {"LS", "L", "."},        {"LC00", "LC", "LC"},
      {"LC08", "LC", ".8"},    {"LC16", "LC", ".16"},   {"TUBV", "TUBV", "T"},
      {"TUB", "TUBV", ".B"},
  };
  for (const Caso& c : casos) {
    const std::vector<std::string> tipp = {c.tipo};
    std::vector<std::string> g(1), k(1);
    ASSERT_EQ(ECONDIS(1, tipp, g, k), 0) << c.tipo;
    EXPECT_EQ(g[0], rellena(c.gama, 8)) << c.tipo;
    EXPECT_EQ(k[0], rellena(c.cond, 12)) << c.tipo;
  }
}

TEST_F(Busqueda, ConditionsMadeFromTheDesignAndAnUnknownTypeNamesItsDesignProperty) {
  int p = 0;
  ASSERT_EQ(CREA("TIPP", "A", 3, 1, 1, p), 0);
  ASSERT_EQ(ESCMDA("TIPP", std::vector<std::string>{"IPE", "LS05", "TUBV"}, 4), 0);
  ASSERT_EQ(CONDIS(), 0) << errores();
  std::vector<std::string> g, c, id;
  ASSERT_EQ(LECMDA("GAMAD", g, 8), 0);
  ASSERT_EQ(LECMDA("COND", c, 12), 0);
  ASSERT_EQ(LECMDA("IDPERF", id, 12), 0);
  EXPECT_EQ(g, (std::vector<std::string>{"IPE     ", "L       ", "TUBV    "}));
  EXPECT_EQ(c, (std::vector<std::string>{rellena("IPE", 12), rellena(".5", 12), rellena("T", 12)}));
  EXPECT_EQ(id.size(), 3u);
  // The arrays made once per store lifetime.
  EXPECT_EQ(CONDIS(), 1);
  EXPECT_EQ(EstadoProceso, 1);

  const std::vector<std::string> tipp = {"IPE", "HEB", "IPNX"};
  std::vector<std::string> gg(3), cc(3);
  EstadoProceso = 0;
  EXPECT_EQ(ECONDIS(3, tipp, gg, cc), 1);
  EXPECT_EQ(EstadoProceso, 1);
  EXPECT_NE(errores().find("    Tipo de perfil *IPNX* no valido"), std::string::npos);
  EXPECT_NE(errores().find("    Propiedad de diseño = 3"), std::string::npos);
  EXPECT_EQ(gg[1], rellena("HEB", 8));  // filled before the failure
}

TEST_F(Busqueda, ConditionsAndSearchTogetherOnTheDesign) {
  // What the discretisation does: the ranges from the design, then one search per property.
  int p = 0;
  ASSERT_EQ(CREA("TIPP", "A", 2, 1, 1, p), 0);
  ASSERT_EQ(ESCMDA("TIPP", std::vector<std::string>{"LS06", "IPE"}, 4), 0);
  ASSERT_EQ(CONDIS(), 0);
  std::vector<std::string> g, c, id;
  EXPECT_EQ(LECMDA("GAMAD", g, 8), 0);
  EXPECT_EQ(LECMDA("COND", c, 12), 0);
  EXPECT_EQ(LECMDA("IDPERF", id, 12), 0);
  const double in[2] = {5.0, 11.0};
  double out[2] = {0, 0};
  ASSERT_EQ(BUSPER(g, c, 2, "PSUP", "A", in, "cmkp", "Iy", out, "cmkp", id), 0) << errores();
  // The angles 6 mm thick from 5 cm2 up: the 50.6 (5.693 cm2); the IPE from 11 cm2: the 120.
  EXPECT_EQ(id[0], rellena("50.6", 12));
  EXPECT_DOUBLE_EQ(out[0], 12.84);
  EXPECT_EQ(id[1], rellena("120", 12));
  EXPECT_DOUBLE_EQ(out[1], 317.8);
}

}  // namespace
}  // namespace korvane::prueba
