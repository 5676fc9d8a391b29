// Element and node numbers in the listings: a number too long for its column takes the room it
// needs instead of asterisks, and one that fills its column is kept apart from the number before
// it; where the numbers fit the layout is the one it always was.
#include <gtest/gtest.h>

#include <string>

#include "info/lis_interno.h"
#include "rt/carpeta.h"

namespace korvane::prueba {
namespace {

using listados::columnas;

TEST(Columnas, ANumberTakesTheRoomItNeedsAndStaysApartFromTheOneBefore) {
  struct Caso {
    std::string esperado;
    std::string dado;
  };
  const Caso casos[] = {
      // (2X,I5,2I5): the layout wherever the numbers fit.
      {"      1    1    2", columnas({{2, 1, 5}, {0, 1, 5}, {0, 2, 5}})},
      {"  99999 9999 9999", columnas({{2, 99999, 5}, {0, 9999, 5}, {0, 9999, 5}})},
      // Five-digit nodes fill their I5 and ran together ("4647846590"): a blank each.
      {"  12345 46478 46590", columnas({{2, 12345, 5}, {0, 46478, 5}, {0, 46590, 5}})},
      // Element 100000 printed "*****": after its two blanks it needs no more.
      {"  100000 46478 123456", columnas({{2, 100000, 5}, {0, 46478, 5}, {0, 123456, 5}})},
      // At the head of a line (I5,1X,...) there is nothing to keep apart from.
      {"123456 7", columnas({{0, 123456, 5}, {1, 7, 1}})},
      // After other text of the line (E12.4,2(I5)) the first number needs its blank too.
      {" 46478 46590", columnas({{0, 46478, 5}, {0, 46590, 5}}, true)},
      {"    1    2", columnas({{0, 1, 5}, {0, 2, 5}}, true)},
  };
  for (const Caso& c : casos) EXPECT_EQ(c.dado, c.esperado);
}

// The program's own listing of a triangle truss whose nodes bear the numbers 46478, 46590 and
// 123456: every column of numbers stays readable.
TEST(Columnas, TheListingsOfAModelWithLargeNodeNumbersKeepTheirNumbersApart) {
  std::string modelo = bytesDe(std::string(KORVANE_SOURCE_DIR) + "/examples/celosia.kvz");
  const auto cambia = [&](const std::string& de, const std::string& a) {
    const std::size_t p = modelo.find(de);
    ASSERT_NE(p, std::string::npos) << de;
    modelo.replace(p, de.size(), a);
  };
  cambia("1  0.0  0.0\n2  LX   0.0\n3  LX   HY\n", "46478  0.0  0.0\n46590  LX   0.0\n123456  LX   HY\n");
  cambia("1 DX DY\n2 DY\n", "46478 DX DY\n46590 DY\n");
  cambia("1 1 2 1 1\n2 2 3 1 1\n3 1 3 1 1\n", "1 46478 46590 1 1\n2 46590 123456 1 1\n3 46478 123456 1 1\n");
  cambia("3 10.0 -20.0\n", "123456 10.0 -20.0\n");
  CarpetaTemporal dir;
  escribeBytes(dir.archivo("grande.kvz"), modelo);
  ASSERT_EQ(ejecutaKorvane(dir, "grande.kvz", "40120\n"), 0) << bytesDe(dir.archivo("errores.txt"));
  const std::string rst = bytesDe(dir.archivo("grande.rst"));
  // Bar 2 runs from (4, 0) to (4, 3), length 3. The load (10, -20) at node 123456 is carried by
  // bar 3 (horizontally: N3 x 4/5 = 10, N3 = 12.5 in tension) and bar 2 (vertically: N2 = -20 -
  // 12.5 x 3/5 = -27.5); bar 1 carries nothing (the roller at node 46590 takes no horizontal
  // force). Stresses N / A with A = 1e-3 (tension +); the force listed is the one at the bar's
  // first end, -N.
  for (const char* linea : {
           // Counts (1X,A,I5), coordinates and restraints (4X,I5): after their blanks.
           " Nudo m\xC3\xA1s alto definido  . . . . . . . . . . . 123456\n",
           "\n    123456    4.000000E+00  3.000000E+00",
           "\n    46478           DX   DY",
           // Elements (I5,4(1X,I5),1X,E12.4,2(I5)): the nodes after the length.
           "\n    2     1     1     0     0   0.3000E+01 46590 123456\n",
           // Axial forces (2X,I5,2I5,1X,1PE11.3) and stresses (2X,I5,2I5,4(1X,1PE11.3)).
           "\n      1 46478 46590   0.000E+00\n",
           "\n      2 46590 123456   2.750E+01\n",
           "\n      3 46478 123456  -1.250E+01\n",
           "\n      2 46590 123456  -2.750E+04",
           "\n      3 46478 123456   1.250E+04",
       })
    EXPECT_NE(rst.find(linea), std::string::npos) << linea;
  EXPECT_EQ(rst.find("*****"), std::string::npos);
}

}  // namespace
}  // namespace korvane::prueba
