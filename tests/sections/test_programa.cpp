// The program itself, headless, on models whose sections come from the shipped catalogues: the
// example frame keeps its IPE 300 and its S275, and a frame of angles 60 x 6 lists the angle's
// area and second moments in metres (6.91 cm2, Iy 22.8 cm4) in its data listing.
#include <gtest/gtest.h>

#include <string>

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
  // IPE 300: 53.8 cm2; S275: E 2.1e8 kN/m2, yield 2.75e5 kN/m2.
  EXPECT_NE(rst.find(" IPE     \n 300         1 5.3800E-03"), std::string::npos) << rst;
  EXPECT_NE(rst.find("      1  2.1000E+08  8.1000E+07  3.0000E-01  7.8500E+01  1.2000E-05  2.7500E+05"),
            std::string::npos);
}

TEST(ProgramaConCatalogos, AngleOfTheCatalogueWithItsBoltColumn) {
  const std::string rst = listado(std::string(KORVANE_TEST_DATA) + "/sections/angulo.kvz", "angulo.kvz");
  // A 6.91 cm2, Im 36.1, In 9.43, It 0.864, Iy = Iz 22.8 cm4.
  EXPECT_NE(rst.find(" L       \n 60.6        1 6.9100E-04 3.6100E-07 9.4300E-08 8.6400E-09 2.2800E-07 2.2800E-07"),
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

}  // namespace
}  // namespace korvane::prueba
