// The program itself, headless, on models whose sections come from the shipped catalogues: the
// example frame keeps its IPE 300 and its S275, and a frame of angles 60 x 6 lists the angle's
// area and second moments in metres (6.909 cm2, Iy 22.79 cm4) in its data listing; a concrete
// portal frame designed by its dimensions lists the rectangles' values worked by hand.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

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

// The same I as a profile symmetric about its web only ("DTSS"): six dimensions of two parameters
// each, twelve in all (more than the ten a design property once held). Flanges equal, it is the
// section above: A = 2 x 0.15 x 0.01 + 0.29 x 0.006 = 4.74e-3; Iy = 2 x 0.0015 x 0.145^2
// + 0.006 x 0.29^3 / 12 + 2 x 0.15 x 0.01^3 / 12 = 7.5294e-5; Iz = 2 x 0.01 x 0.15^3 / 12
// + 0.29 x 0.006^3 / 12 = 5.6302e-6.
TEST(ProgramaConCatalogos, ThinWalledDesignSectionOfTwelveParameters) {
  std::string t = bytesDe(std::string(KORVANE_TEST_DATA) + "/sections/pilar_diseno.kvz");
  const std::size_t v = t.find("*VARIABLES DE DISENO"), f = t.find(">FUNCION OBJETIVO");
  ASSERT_NE(v, std::string::npos);
  ASSERT_NE(f, std::string::npos);
  std::string diseno =
      "*VARIABLES DE DISENO\n 1 - 1 H 0.1 0.3 1.0\n 2 - 2 BS 0.05 0.15 1.0\n 3 - 3 BI 0.05 0.15 1.0\n"
      " 4 - 4 TS 0.001 0.01 0.1\n 5 - 5 TI 0.001 0.01 0.1\n 6 - 6 TW 0.001 0.006 0.1\nFIN\n"
      ">PROPIEDADES DE DISENO\n 1 1 DTSS VL_M 0.0 12\n";
  for (int d = 1; d <= 6; ++d)
    diseno += " 1.0 1 " + std::to_string(d) + " 1.0\n 0.0 1 " + std::to_string(d) + " 1.0\n";
  t.replace(v, f - v, diseno + "FIN\n");
  CarpetaTemporal dir;
  escribeBytes(dir.archivo("pilar.kvz"), t);
  ASSERT_EQ(ejecutaKorvane(dir, "pilar.kvz", "40072\n"), 0) << bytesDe(dir.archivo("errores.txt"));
  const std::string rst = bytesDe(dir.archivo("pilar.rst"));
  EXPECT_NE(rst.find(" -           1 4.7400E-03 0.0000E+00 0.0000E+00 2.0000E-04 7.5294E-05 5.6302E-06"),
            std::string::npos)
      << rst << bytesDe(dir.archivo("pilar.err"));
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

// The plane portal of the examples (columns 1-2 and 4-3 4 m high, beam 2-3 6 m, fixed feet)
// solved here by the stiffness method of plane frame bars with their axial strain: the sway,
// beam-level rotations of the wind load 10 kN at node 2. E 2.1e8 kN/m2; A and I in m2, m4.
std::array<double, 6> porticoAMano(double Ap, double Ip, double Ad, double Id) {
  const double E = 2.1e8;
  const double nudos[4][2] = {{0, 0}, {0, 4}, {6, 4}, {6, 0}};
  const int barras[3][2] = {{0, 1}, {1, 2}, {2, 3}};
  double K[12][12] = {};
  for (int b = 0; b < 3; ++b) {
    const int i = barras[b][0], j = barras[b][1];
    const double dx = nudos[j][0] - nudos[i][0], dy = nudos[j][1] - nudos[i][1], L = std::hypot(dx, dy);
    const double c = dx / L, s = dy / L, A = b == 1 ? Ad : Ap, I = b == 1 ? Id : Ip;
    const double a = E * A / L, k12 = 12 * E * I / (L * L * L), k6 = 6 * E * I / (L * L), k4 = 4 * E * I / L,
                 k2 = 2 * E * I / L;
    const double kl[6][6] = {{a, 0, 0, -a, 0, 0},         {0, k12, k6, 0, -k12, k6}, {0, k6, k4, 0, -k6, k2},
                             {-a, 0, 0, a, 0, 0},         {0, -k12, -k6, 0, k12, -k6}, {0, k6, k2, 0, -k6, k4}};
    const double T[6][6] = {{c, s, 0, 0, 0, 0}, {-s, c, 0, 0, 0, 0}, {0, 0, 1, 0, 0, 0},
                            {0, 0, 0, c, s, 0}, {0, 0, 0, -s, c, 0}, {0, 0, 0, 0, 0, 1}};
    const int g[6] = {3 * i, 3 * i + 1, 3 * i + 2, 3 * j, 3 * j + 1, 3 * j + 2};
    for (int p = 0; p < 6; ++p)
      for (int q = 0; q < 6; ++q) {
        double v = 0;
        for (int m = 0; m < 6; ++m)
          for (int n = 0; n < 6; ++n) v += T[m][p] * kl[m][n] * T[n][q];
        K[g[p]][g[q]] += v;
      }
  }
  // Nodes 2 and 3 free (degrees 3..8): Gaussian elimination of the 6 x 6 system.
  double M[6][7] = {};
  for (int p = 0; p < 6; ++p)
    for (int q = 0; q < 6; ++q) M[p][q] = K[3 + p][3 + q];
  M[0][6] = 10.0;
  for (int p = 0; p < 6; ++p)
    for (int r = p + 1; r < 6; ++r) {
      const double f = M[r][p] / M[p][p];
      for (int q = p; q < 7; ++q) M[r][q] -= f * M[p][q];
    }
  std::array<double, 6> u{};
  for (int p = 5; p >= 0; --p) {
    double v = M[p][6];
    for (int q = p + 1; q < 6; ++q) v -= M[p][q] * u[q];
    u[p] = v / M[p][p];
  }
  return u;  // DX DY GZ of node 2, then of node 3
}

// The six values of a node in the table of a listing with that title, for the load state whose
// heading stands before it ("Estado de cargas  2").
std::vector<double> filaDeNudo(const std::string& rst, const std::string& estado, const std::string& tabla, int nudo) {
  // The heading of a state stands on the line before each of its tables.
  std::size_t t = rst.find(estado);
  while (t != std::string::npos) {
    const std::size_t a = rst.find('\n', t) + 1, b = rst.find('\n', a);
    if (rst.substr(a, b - a).find(tabla) != std::string::npos) break;
    t = rst.find(estado, t + 1);
  }
  const std::string cabeza = "\n      " + std::to_string(nudo) + " ";
  const std::size_t p = t == std::string::npos ? t : rst.find(cabeza, t);
  std::vector<double> v;
  if (p == std::string::npos) return v;
  std::istringstream f(rst.substr(p + cabeza.size(), rst.find('\n', p + 1) - p - cabeza.size()));
  for (double x = 0; f >> x;) v.push_back(x);
  return v;
}
std::vector<double> desplazamientosEstado1(const std::string& rst, int nudo) {
  return filaDeNudo(rst, "Estado de cargas  1", "D E S P L A Z A M I E N T O S", nudo);
}

// The portal with IPE 220 columns and an IPE 300 beam turned 90 degrees sways as the stiffness
// method says with their strong-axis inertias (IPE 220: 33.37 cm2, 2772 cm4; IPE 300: 53.81 cm2,
// 8356 cm4); not turned, it bends about the weak axes (204.9 cm4, 603.8 cm4) and sways many times
// more, as the help on the local axes warns. Its beam's 20 kN/m over 6 m bear on the feet as
// 60 kN each.
TEST(ProgramaConCatalogos, PortalOfIpe220ColumnsSwaysAsTheStiffnessMethodSays) {
  const std::string ejemplo = std::string(KORVANE_SOURCE_DIR) + "/examples/portico_ipe220.kvz";
  const std::string girado = listado(ejemplo, "portico.kvz", "40120\n");
  const std::array<double, 6> fuerte = porticoAMano(33.37e-4, 2772e-8, 53.81e-4, 8356e-8);
  const std::vector<double> n2 = desplazamientosEstado1(girado, 2), n3 = desplazamientosEstado1(girado, 3);
  ASSERT_EQ(n2.size(), 6u) << girado;
  ASSERT_EQ(n3.size(), 6u);
  EXPECT_NEAR(n2[0], fuerte[0], 2e-4 * fuerte[0]);
  EXPECT_NEAR(n2[1], fuerte[1], 2e-4 * std::fabs(fuerte[1]));
  EXPECT_NEAR(n2[5], fuerte[2], 2e-4 * std::fabs(fuerte[2]));
  EXPECT_NEAR(n3[0], fuerte[3], 2e-4 * fuerte[3]);
  EXPECT_NEAR(n3[5], fuerte[5], 2e-4 * std::fabs(fuerte[5]));
  for (int pie : {1, 4}) {
    const std::vector<double> r = filaDeNudo(girado, "Estado de cargas  2", "R E A C C I O N E S", pie);
    ASSERT_EQ(r.size(), 6u) << pie;
    EXPECT_NEAR(r[1], 60.0, 1e-3) << "half the beam's 120 kN on each foot " << pie;
  }

  std::string texto = bytesDe(ejemplo);
  for (const char* perfil : {"IPE 220 90", "IPE 300 90"}) {
    const std::size_t p = texto.find(perfil);
    ASSERT_NE(p, std::string::npos);
    texto.replace(p, 10, std::string(perfil, 7) + "   ");
  }
  CarpetaTemporal dir;
  escribeBytes(dir.archivo("debil.kvz"), texto);
  const std::string debil = listado(dir.archivo("debil.kvz"), "debil.kvz", "40120\n");
  const std::array<double, 6> a = porticoAMano(33.37e-4, 204.9e-8, 53.81e-4, 603.8e-8);
  const std::vector<double> d2 = desplazamientosEstado1(debil, 2);
  ASSERT_EQ(d2.size(), 6u) << debil;
  EXPECT_NEAR(d2[0], a[0], 2e-4 * a[0]);
  EXPECT_GT(d2[0], 10 * n2[0]);
}

}  // namespace
}  // namespace korvane::prueba
