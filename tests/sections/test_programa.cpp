// The program itself, headless, on models whose sections come from the shipped catalogues: the
// example frame keeps its IPE 300 and its S275, and a frame of angles 60 x 6 lists the angle's
// area and second moments in metres (6.909 cm2, Iy 22.79 cm4) in its data listing; a concrete
// portal frame designed by its dimensions lists the rectangles' values worked by hand.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "rt/carpeta.h"

namespace korvane::prueba {
namespace {

std::string listado(const std::string& origen, const std::string& nombre, const std::string& entrada = "") {
  CarpetaTemporal dir;
  escribeBytes(dir.archivo(nombre), bytesDe(origen));
  EXPECT_EQ(ejecutaKorvane(dir, nombre, entrada), 0) << bytesDe(dir.archivo("errores.txt"));
  return bytesDe(dir.archivo(nombre.substr(0, nombre.rfind('.')) + ".rst"));
}

TEST(ProgramaConCatalogos, ExampleFrameKeepsItsProfileAndSteel) {
  const std::string rst = listado(std::string(KORVANE_SOURCE_DIR) + "/examples/portico.kvz", "portico.kvz");
  // IPE 300: 53.81 cm2; S275: E 2.1e8 kN/m2, yield 2.75e5 kN/m2.
  EXPECT_NE(rst.find(" IPE     \n 300         1 5.3810E-03"), std::string::npos) << rst;
  EXPECT_NE(rst.find("      1  2.1000E+08  8.1000E+07  3.0000E-01  7.8500E+01  1.2000E-05  2.7500E+05"),
            std::string::npos);
}

TEST(ProgramaConCatalogos, AngleOfTheCatalogueWithItsBoltColumn) {
  const std::string rst = listado(std::string(KORVANE_TEST_DATA) + "/sections/angulo.kvz", "angulo.kvz");
  // A 6.909 cm2, Im 36.14, In 9.441, It 0.864, Iy = Iz 22.79 cm4.
  EXPECT_NE(rst.find(" L       \n 60.6        1 6.9090E-04 3.6140E-07 9.4410E-08 8.6400E-09 2.2790E-07 2.2790E-07"),
            std::string::npos)
      << rst;
}

TEST(ProgramaConCatalogos, ThinWalledDesignSectionInTheDataListing) {
  // The load maps the design into its property set: the midline model of the I, A 4740 mm2,
  // Iy 75,294,500 mm4, Iz 5,630,220 mm4; the torsion constant of the data stays.
  const std::string rst =
      listado(std::string(KORVANE_TEST_DATA) + "/sections/pilar_diseno.kvz", "pilar.kvz", "40072\n");
  EXPECT_NE(rst.find(" -           1 4.7400E-03 0.0000E+00 0.0000E+00 2.0000E-04 7.5294E-05 5.6302E-06"),
            std::string::npos)
      << rst;
}

// The six values (A, Am, An, It, Iy, Iz) of property set k in the listing's property table.
std::vector<double> valoresDelConjunto(const std::string& rst, int k) {
  const std::string n = std::to_string(k);
  const std::string cabeza = "\n -" + std::string(12 - n.size(), ' ') + n + " ";
  const std::size_t i = rst.find(cabeza);
  std::vector<double> v;
  if (i == std::string::npos) return v;
  const std::size_t a = i + cabeza.size();
  std::istringstream f(rst.substr(a, rst.find('\n', a) - a));
  for (double x = 0; f >> x;) v.push_back(x);
  return v;
}

TEST(ProgramaConCatalogos, ConcreteDesignSectionsInTheDataListing) {
  // Columns "PHSR" H 0.4 by B 0.3, beam "VHSR" H 0.5 by B 0.3. A rectangle: A = HB, torsion
  // 2t(HB)^2/(H + B) with t = min(H, B)/6; the beam Iy = HB^3/12, Iz = H^3B/12, the column the
  // two exchanged. The data's placeholders (0.01, 1e-4) are overwritten.
  const std::string rst =
      listado(std::string(KORVANE_TEST_DATA) + "/sections/portico_hormigon.kvz", "portico.kvz", "40072\n");
  const double t = 0.3 / 6;
  struct Caso {
    int conjunto;
    double H, B;
    bool pilar;
  };
  for (const Caso& c : {Caso{1, 0.4, 0.3, true}, Caso{2, 0.5, 0.3, false}}) {
    const double A = c.H * c.B, It = 2 * t * A * A / (c.H + c.B);
    double Iy = c.H * c.B * c.B * c.B / 12, Iz = c.H * c.H * c.H * c.B / 12;
    if (c.pilar) std::swap(Iy, Iz);
    const std::vector<double> v = valoresDelConjunto(rst, c.conjunto);
    ASSERT_EQ(v.size(), 6u) << c.conjunto << "\n" << rst;
    const double esperados[6] = {A, 0.0, 0.0, It, Iy, Iz};
    for (int j = 0; j < 6; ++j) EXPECT_NEAR(v[j], esperados[j], 1e-4 * esperados[j]) << c.conjunto << " " << j;
  }
  // The beam's values as they stand: A 0.15, It 0.0028125, Iy 0.001125, Iz 0.003125.
  EXPECT_NE(rst.find(" -           2 1.5000E-01 0.0000E+00 0.0000E+00 2.8125E-03 1.1250E-03 3.1250E-03"),
            std::string::npos);
}

}  // namespace
}  // namespace korvane::prueba
