// The program itself, headless: the triangle truss with two simple states, the combined state
// 1.5 S1 - S2 and the envelope of states (3, 1) by "MINA MINI" is loaded from its data file and
// analysed ("Analizar", 40120); then the command editor is opened (40243), used and left, and
// the results are written again (40100). The displacements of the combined state and of the
// envelope in the data-and-results file, both times, are those of the truss worked by hand.
//
// Node 3 under (Px, Py): u3y = 3 N23 / EA and u3x = (5 N13 / EA - 0.6 u3y) / 0.8 with
// N13 = 1.25 Px, N23 = Py - 0.75 Px, EA = 2.1e5. S1 (10, -20): u3 = (6.6667E-04, -3.9286E-04);
// 1.5 S1 - S2 = (13, -34): u3 = (9.5238E-04, -6.2500E-04). Envelope: DX the value of smaller
// magnitude, S1's 6.6667E-04; DY the smaller value, the combined state's -6.2500E-04.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "rt/carpeta.h"

using namespace korvane::prueba;

namespace {

TEST(Programa, AnalizarCombinacionYEnvolvente) {
  CarpetaTemporal dir;
  escribeBytes(dir.archivo("celosia.kvz"),
               bytesDe(std::string(KORVANE_TEST_DATA) + "/results/celosia_envolvente.kvz"));
  ASSERT_EQ(ejecutaKorvane(dir, "celosia.kvz", "40120\n40243\nvars 3 4\nsalir\n40100\n"), 0)
      << bytesDe(dir.archivo("errores.txt"));
  EXPECT_NE(bytesDe(dir.archivo("errores.txt")).find("iX1 =     3 iX2 =     4"), std::string::npos);
  const std::string rst = bytesDe(dir.archivo("celosia.rst"));
  const std::string cero = "  0.0000E+00";
  // The displacement page of a state: its heading (the title in 64 columns) and the title of
  // the listing on the next line; vez 1 the one written by the analysis, 2 by the command.
  auto pagina = [&](const std::string& cabecera, int vez = 1) {
    const std::string linea = cabecera + std::string(64 - (cabecera.size() - 22), ' ') + "\n" +
                              "                      D E S P L A Z A M I E N T O S";
    std::size_t p = rst.find(linea);
    if (vez == 2 && p != std::string::npos) p = rst.find(linea, p + 1);
    return p == std::string::npos ? std::string() : rst.substr(p, 900);
  };
  const std::string combinado = pagina(" Estado de cargas  3: Combinado");
  ASSERT_FALSE(combinado.empty()) << rst;
  EXPECT_NE(combinado.find("      3  9.5238E-04 -6.2500E-04" + cero + cero + cero + cero),
            std::string::npos)
      << combinado;
  for (int vez : {1, 2}) {
    const std::string envolvente = pagina(" Estado de cargas  4: Envolvente", vez);
    ASSERT_FALSE(envolvente.empty()) << vez << rst;
    EXPECT_NE(envolvente.find("      3  6.6667E-04 -6.2500E-04" + cero + cero + cero + cero),
              std::string::npos)
        << envolvente;
    EXPECT_NE(envolvente.find("      2" + cero + cero + cero + cero + cero + cero),
              std::string::npos);
  }
  EXPECT_NE(pagina(" Estado de cargas  3: Combinado", 2)
                .find("      3  9.5238E-04 -6.2500E-04" + cero + cero + cero + cero),
            std::string::npos);
  // The simple state it envelops, for comparison.
  EXPECT_NE(pagina(" Estado de cargas  1: S1").find("      3  6.6667E-04 -3.9286E-04"),
            std::string::npos);
}

}  // namespace
