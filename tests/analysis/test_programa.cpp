// The program itself, headless, on the triangle truss data file: the analysis command (40120)
// writes the listing, the evolution, the errors and the warnings files beside the model, and the
// displacements stay in the store, so that the results command (40100) lists them again.
//
// Worked by hand (EA = 2.1e5, load (10, -20) at node 3, node 1 pinned, node 2 on a roller):
// equilibrium of node 3 gives N13 = 10 / 0.8 = 12.5 and N23 = -20 - 0.6 N13 = -27.5, node 2
// gives N12 = 0; so R1 = -N13 (0.8, 0.6) = (-10, -7.5) and R2y = -N23 = 27.5. Elongations:
// u3y = 3 N23 / EA = -3.9286e-4, u3x = (5 N13 / EA - 0.6 u3y) / 0.8 = 6.6667e-4.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "rt/carpeta.h"

using namespace korvane::prueba;

namespace {

std::size_t cuenta(const std::string& texto, const std::string& trozo) {
  std::size_t n = 0;
  for (std::size_t p = texto.find(trozo); p != std::string::npos; p = texto.find(trozo, p + 1)) ++n;
  return n;
}

TEST(Programa, AnalizarCelosiaEscribeLosCuatroArchivosYDejaLosDesplazamientos) {
  CarpetaTemporal dir;
  escribeBytes(dir.archivo("truss2d.kvz"),
               bytesDe(std::string(KORVANE_TEST_DATA) + "/reader2/truss2d.kvz"));
  // The analysis (the data file asks for the data and results listings), then the results again.
  ASSERT_EQ(ejecutaKorvane(dir, "truss2d.kvz", "40120\n40100\n"), 0)
      << bytesDe(dir.archivo("errores.txt"));
  for (const char* ext : {".rst", ".evd", ".err", ".avs"})
    EXPECT_TRUE(std::filesystem::exists(dir.archivo(std::string("truss2d") + ext))) << ext;
  EXPECT_EQ(bytesDe(dir.archivo("truss2d.err")), "");
  const std::string cero = "  0.0000E+00";
  const std::string rst = bytesDe(dir.archivo("truss2d.rst"));
  // Once written by the analysis, once more by the results command from the store.
  EXPECT_EQ(cuenta(rst, "D E S P L A Z A M I E N T O S"), 2u) << rst;
  EXPECT_EQ(cuenta(rst, "      3  6.6667E-04 -3.9286E-04" + cero + cero + cero + cero + "\n"), 2u);
  EXPECT_EQ(cuenta(rst, "      2" + cero + cero + cero + cero + cero + cero + "\n"), 2u);
  // Reactions of nodes 1 and 2, twice in each copy: in the reactions and in the forces at the
  // nodes, where the bars of a support node sum to its reaction.
  EXPECT_EQ(cuenta(rst, "      1 -1.0000E+01 -7.5000E+00" + cero + cero + cero + cero + "\n"), 4u);
  EXPECT_EQ(cuenta(rst, "      2  0.0000E+00  2.7500E+01" + cero + cero + cero + cero + "\n"), 4u);
  // The element forces (the listing gives the end-i force, -N).
  EXPECT_EQ(cuenta(rst, "      1    1    2   0.000E+00\n"), 2u);
  EXPECT_EQ(cuenta(rst, "      2    2    3   2.750E+01\n"), 2u);
  EXPECT_EQ(cuenta(rst, "      3    1    3  -1.250E+01\n"), 2u);
  // The evolution file holds the memory plan of the analysis.
  EXPECT_NE(bytesDe(dir.archivo("truss2d.evd")).find("MEMORIA PARA EL PROCESADOR DE ANALISIS"),
            std::string::npos);
  // A run that succeeded leaves no dump of the store in its warnings file.
  const std::string avs = bytesDe(dir.archivo("truss2d.avs"));
  EXPECT_EQ(avs.find("Tabla de contenidos"), std::string::npos) << avs;
  EXPECT_EQ(avs.find("Pemo90"), std::string::npos) << avs;
}

}  // namespace
