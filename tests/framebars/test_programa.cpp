// The program itself, headless, analysing frame and truss data files ("Analizar", 40120).
//
// The L-shaped grillage (bar 1 of 4 along X clamped at node 1, bar 2 of 3 along Y; EIy = 2.1e4,
// GIt = 8.0769e7 * 2e-4 = 1.6154e4), worked by hand:
// - state 1, P = 10 down at node 3: u3z = -(P 3^3 / 3EI + P 4^3 / 3EI + (3P) 4 / GIt * 3)
//   = -(4.2857e-3 + 1.01587e-2 + 2.22857e-2) = -3.67302e-2; node 2 turns by
//   thetax = -3P 4 / GIt = -7.4286e-3 and thetay = P 4^2 / 2EI = 3.8095e-3; the clamp carries
//   (Fz, Mx, My) = (10, 30, -40);
// - state 2, q = 5 down on bar 1: u2z = u3z = -q 4^4 / 8EI = -7.6190e-3, thetay = q 4^3 / 6EI =
//   2.5397e-3; the clamp carries Fz = 20, My = -40;
// - state 4 = 1.35 S1 + 1.5 S2: u3z = -6.10143e-2, the clamp (43.5, 40.5, -114).
#include <gtest/gtest.h>

#include <string>

#include "rt/carpeta.h"

using namespace korvane::prueba;

namespace {

// The page of the listing whose heading names the state and whose title is the given one.
std::string pagina(const std::string& rst, int estado, const std::string& titulo) {
  const std::string cabecera = " Estado de cargas  " + std::to_string(estado) + ":";
  for (std::size_t p = rst.find(cabecera); p != std::string::npos; p = rst.find(cabecera, p + 1)) {
    const std::size_t fin = rst.find("P\xC3\xA1gina", p);
    const std::string trozo = rst.substr(p, fin == std::string::npos ? std::string::npos : fin - p);
    if (trozo.find(titulo) != std::string::npos) return trozo;
  }
  return {};
}

const std::string kCero = "  0.0000E+00";

TEST(Programa, EmparrilladoEnLConCombinacion) {
  CarpetaTemporal dir;
  escribeBytes(dir.archivo("frame3d.kvz"),
               bytesDe(std::string(KORVANE_TEST_DATA) + "/framebars/frame3d.kvz"));
  ASSERT_EQ(ejecutaKorvane(dir, "frame3d.kvz", "40120\n"), 0) << bytesDe(dir.archivo("errores.txt"));
  EXPECT_EQ(bytesDe(dir.archivo("frame3d.err")), "");
  const std::string rst = bytesDe(dir.archivo("frame3d.rst"));
  const char* kDesp = "D E S P L A Z A M I E N T O S";
  const char* kReac = "R E A C C I O N E S";
  const std::string d1 = pagina(rst, 1, kDesp);
  ASSERT_FALSE(d1.empty()) << rst;
  EXPECT_NE(d1.find("      2" + kCero + kCero + " -1.0159E-02 -7.4286E-03  3.8095E-03" + kCero),
            std::string::npos)
      << d1;
  EXPECT_NE(d1.find("      3" + kCero + kCero + " -3.6730E-02"), std::string::npos) << d1;
  EXPECT_NE(pagina(rst, 2, kDesp).find("      3" + kCero + kCero + " -7.6190E-03"),
            std::string::npos)
      << pagina(rst, 2, kDesp);
  // The combined state, built from the two simple states after their analysis.
  const std::string d4 = pagina(rst, 4, kDesp);
  EXPECT_NE(d4.find("1.35 E1 + 1.5 E2"), std::string::npos) << d4;
  EXPECT_NE(d4.find("      3" + kCero + kCero + " -6.1014E-02"), std::string::npos) << d4;
  EXPECT_NE(pagina(rst, 1, kReac).find("      1" + kCero + kCero +
                                       "  1.0000E+01  3.0000E+01 -4.0000E+01" + kCero),
            std::string::npos);
  EXPECT_NE(pagina(rst, 4, kReac).find("      1" + kCero + kCero +
                                       "  4.3500E+01  4.0500E+01 -1.1400E+02" + kCero),
            std::string::npos)
      << pagina(rst, 4, kReac);
}

// A truss bar of L = 2 (EA = 2.1e5) fixed at node 1, free along X at node 2, with fixed-end
// forces F1 = -3, F7 = -7 read from the data file: the nodes take -F, so k u2 = 7 with
// k = EA / L = 1.05e5, u2 = 6.6667e-5, and the support holds the whole -10. A point load on the
// same bar is refused with its message and leaves no results.
TEST(Programa, CargasEnBarraArticuladaDesdeElArchivo) {
  CarpetaTemporal dir;
  const std::string femp = bytesDe(std::string(KORVANE_TEST_DATA) + "/framebars/barra_femp.kvz");
  escribeBytes(dir.archivo("femp.kvz"), femp);
  ASSERT_EQ(ejecutaKorvane(dir, "femp.kvz", "40120\n"), 0) << bytesDe(dir.archivo("errores.txt"));
  EXPECT_EQ(bytesDe(dir.archivo("femp.err")), "");
  std::string rst = bytesDe(dir.archivo("femp.rst"));
  EXPECT_NE(pagina(rst, 1, "D E S P L A Z A M I E N T O S")
                .find("      2  6.6667E-05" + kCero + kCero + kCero + kCero + kCero),
            std::string::npos)
      << rst;
  EXPECT_NE(pagina(rst, 1, "R E A C C I O N E S")
                .find("      1 -1.0000E+01" + kCero + kCero + kCero + kCero + kCero),
            std::string::npos)
      << rst;

  std::string punt = femp;
  const std::string bloque = "FUERZAS DE EMPOTRAMIENTO\n1 -3 0 0 0 0 0 -7 0 0 0 0 0\n";
  ASSERT_NE(punt.find(bloque), std::string::npos);
  punt.replace(punt.find(bloque), bloque.size(), "PUNT 1.0\n1 0 -5\n");
  escribeBytes(dir.archivo("punt.kvz"), punt);
  // The analysis refuses the load type: a failed analysis (exit status 4).
  ASSERT_EQ(ejecutaKorvane(dir, "punt.kvz", "40120\n"), 4 << 8) << bytesDe(dir.archivo("errores.txt"));
  EXPECT_NE(bytesDe(dir.archivo("punt.err")).find("    Tipo de carga en barra fuera de rango (          1)"),
            std::string::npos)
      << bytesDe(dir.archivo("punt.err"));
  rst = bytesDe(dir.archivo("punt.rst"));
  EXPECT_EQ(rst.find("D E S P L A Z A M I E N T O S"), std::string::npos) << rst;
}

// Two truss bars on a line (nodes 1, 2, 3 at x = 0, 2, 4; nodes 1 and 3 held along X), with
// fixed-end forces on bar 2 of -4 at node 2 and -6 at node 3 (state 1), and the same loads given
// at the nodes (state 2: minus the fixed-end forces, 4 at node 2 and 6 at node 3). The two bars
// are alike, so node 2's load of 4 goes half to each support, and node 3's 6 straight into its
// own: both states list the reactions -2 at node 1 and -8 at node 3, the same displacement
// u2 = 2 / (EA / L) = 1.9048e-5, and the free node 2 holds its load (0 with the loads along the
// bar, 4 with the loads at the nodes).
TEST(Programa, FuerzasDeEmpotramientoQueEmpujanLaBarra) {
  CarpetaTemporal dir;
  escribeBytes(dir.archivo("dos.kvz"),
               bytesDe(std::string(KORVANE_TEST_DATA) + "/framebars/dos_barras_femp.kvz"));
  ASSERT_EQ(ejecutaKorvane(dir, "dos.kvz", "40120\n"), 0) << bytesDe(dir.archivo("errores.txt"));
  EXPECT_EQ(bytesDe(dir.archivo("dos.err")), "");
  const std::string rst = bytesDe(dir.archivo("dos.rst"));
  for (int estado : {1, 2}) {
    SCOPED_TRACE(estado);
    const std::string reacciones = pagina(rst, estado, "R E A C C I O N E S");
    EXPECT_NE(reacciones.find("      1 -2.0000E+00" + kCero + kCero + kCero + kCero + kCero), std::string::npos)
        << reacciones;
    EXPECT_NE(reacciones.find("      3 -8.0000E+00" + kCero + kCero + kCero + kCero + kCero), std::string::npos)
        << reacciones;
    EXPECT_NE(pagina(rst, estado, "D E S P L A Z A M I E N T O S")
                  .find("      2  1.9048E-05" + kCero + kCero + kCero + kCero + kCero),
              std::string::npos);
    const std::string fuerzas = pagina(rst, estado, "F U E R Z A S   E N   N U D O S");
    const std::size_t nudo2 = fuerzas.find("\n      2 ");
    ASSERT_NE(nudo2, std::string::npos) << fuerzas;
    EXPECT_NEAR(std::stod(fuerzas.substr(nudo2 + 8, 12)), estado == 1 ? 0.0 : 4.0, 1e-12) << fuerzas;
  }
}

// The cantilever of one frame bar along X (L = 2, clamped at node 1, 10 kN along Z at its tip;
// rectangle b = 0.1, h = 0.2, Iy = b h^3 / 12): the stress laws give at end I the bending stress
// 6 P L / (b h^2) = 30,000 at the four corners with both signs; the listing shows the governing
// corner (on equal magnitudes the smaller value), the buckling values equal to it as the bar
// carries no axial force, and TEVM its magnitude.
TEST(Programa, TensionesDeLaMensulaPorLasLeyes) {
  CarpetaTemporal dir;
  escribeBytes(dir.archivo("mensula.kvz"),
               bytesDe(std::string(KORVANE_TEST_DATA) + "/framebars/mensula.kvz"));
  ASSERT_EQ(ejecutaKorvane(dir, "mensula.kvz", "40120\n40124\n"), 0)
      << bytesDe(dir.archivo("errores.txt"));
  EXPECT_EQ(bytesDe(dir.archivo("mensula.err")), "");
  const std::string rst = bytesDe(dir.archivo("mensula.rst"));
  const std::string tensiones = pagina(rst, 1, "T E N S I O N E S");
  ASSERT_FALSE(tensiones.empty()) << rst;
  EXPECT_NE(tensiones.find("     1    1    2  -3.000E+04  -3.000E+04  -3.000E+04   3.000E+04\n"),
            std::string::npos)
      << tensiones;
}

}  // namespace
