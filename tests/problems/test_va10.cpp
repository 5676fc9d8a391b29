// The welded plate girder VA10: its data read and sized, the plates, stiffeners, section and
// weight of a design, the force laws, the 35 constraints and the listing against values derived
// by hand and by beam theory, and the drawing.
#include <cmath>
#include <regex>
#include <tuple>

#include "problems/entorno_problemas.h"

namespace korvane::prueba {
namespace {

const std::vector<double> kD9 = {100, 1, 30, 30, 2, 2, 100, 20};

class Va10 : public ConProblema {
 protected:
  std::string base() { return fixtureProblema("va10.kvz"); }
  std::vector<double> evalua(const std::vector<double>& x, int impresion = 0, std::vector<int> ires = {},
                             double previo = 7.0) {
    return evaluaCon(Efda_VA10, x, 35, impresion, std::move(ires), previo);
  }
  static double R(const std::vector<double>& r, int i) { return r[static_cast<std::size_t>(i - 1)]; }
  // The data with the span, the load positions and the braced length given.
  std::string conVano(const std::string& linea) { return cambia(base(), "L 1000.  a 300.  g 400.  Lb 250.", linea); }
};

TEST_F(Va10, TheDataAreReadAndSized) {
  ASSERT_EQ(cargaDiseno(base()), 0) << errores();
  const ComunVA10& c = comunVA10;
  EXPECT_DOUBLE_EQ(c.L, 1000);
  EXPECT_DOUBLE_EQ(c.Lb, 250);
  EXPECT_DOUBLE_EQ(c.gq, 1.5);
  EXPECT_DOUBLE_EQ(c.rho, 0.00785);
  EXPECT_DOUBLE_EQ(c.flecha, 0.0033333);
  EXPECT_DOUBLE_EQ(c.Ll, 500);
  EXPECT_EQ(c.variable, (std::array<int, 9>{1, 2, 3, 4, 5, 6, 7, 8, 0}));
  const std::vector<int> icpd = dE("ICPD");
  EXPECT_EQ(std::vector<int>(icpd.begin(), icpd.begin() + 3), (std::vector<int>{35, 0, 8}));
  EXPECT_EQ(e1("NREST"), 35);
  EXPECT_EQ(e1("NVGU"), 8);
  EXPECT_EQ(paramsControl.TIPP_OPT, "hbel");
  EXPECT_EQ(paramsControl.ID_MOD, "    VA10");
  EXPECT_EQ(paramsControl.PAEF, "VIGA");
  EXPECT_EQ(vdis(), kD9);
  const std::string r = rst();
  EXPECT_TRUE(contiene(r, "\n    Datos del problema de Vigas Armadas VA10\n    " + std::string(40, '*') + "\n\n")) << r;
  EXPECT_TRUE(contiene(r, "    " + rellena("Longitud de la viga", 36) + "     1000. cm\n"));
  EXPECT_TRUE(contiene(r, "    " + rellena("Módulo de elasticidad longitudinal", 36) + " 0.2100E+07 kp/cm2\n"));
  EXPECT_TRUE(contiene(r, "    " + rellena("Peso específico del acero", 36) + "   0.00785 kp/cm3\n"));
  EXPECT_TRUE(contiene(r, "    " + rellena("Coef. de coste rig. longitudinal", 36) + "     1.000\n"));
  // The count of design variables is the largest number given (the design-variables block
  // then sets ICPD's own count), and a file that gives fewer variables than that is refused at
  // the load, naming both counts.
  for (auto [numeros, nvar] : {std::pair{"nh 1  ne 2  nbs 3  nbi 4\nne1s 5  ne1i 6  nsrt 7  nhl 0  nLl 8", 8},
                               std::pair{"nh 1  ne 2  nbs 3  nbi 3\nne1s 4  ne1i 4  nsrt 5  nhl 0  nLl 0", 5},
                               std::pair{"nh 1  ne 2  nbs 3  nbi 4\nne1s 5  ne1i 6  nsrt 7  nhl 8  nLl 9", 9}}) {
    SCOPED_TRACE(numeros);
    nuevaCarga();
    const int r = cargaDiseno(cambia(base(), "nh 1  ne 2  nbs 3  nbi 4\nne1s 5  ne1i 6  nsrt 7  nhl 8  nLl 0", numeros));
    if (nvar > 8) {
      EXPECT_NE(r, 0);
      EXPECT_TRUE(contiene(errores(), "** ERROR ** El problema VA10 necesita 9 variables de diseño y el archivo da 8"))
          << errores();
      continue;
    }
    ASSERT_EQ(r, 0) << errores();
    EXPECT_EQ(e1("NVGU"), nvar);
  }
  // The evaluation and the drawing still refuse a design that holds fewer variables than the
  // girder reads, naming the variable.
  nuevaCarga();
  ASSERT_EQ(cargaDiseno(base()), 0) << errores();
  comunVA10.variable[8] = 9;
  evalua(kD9);
  EXPECT_NE(resultado_, 0);
  DibujoProblema d;
  EXPECT_NE(D_Graficos_VA10(kD9.data(), 8, d), 0);
  EXPECT_TRUE(contiene(errores(), " **ERROR** en Efda_VA10: variable 9 de Ll inexistente (hay 8)")) << errores();
}

TEST_F(Va10, BadDataIsRefusedAtRead) {
  struct Caso {
    const char* nombre;
    std::string texto;
    std::string linea;
  } casos[] = {
      {"a title with another code page's letter", cambia(base(), "*PARAMETROS DE DISEÑO", "*PARAMETROS DE DISE\xA5O"),
       "No hay instrucción *PARAMETROS DE DISEÑO"},
      {"loads that are not symmetric", conVano("L 1000.  a 300.  g 300.  Lb 250."),
       "    L = 1000.000   a = 300.000   g = 300.000"},
      {"a word for a number", cambia(base(), "fyd 2400.", "fyd mucho"), "    Línea: E 2.1E6  nu 0.3  fyd mucho  rho 0.00785"},
      {"a missing data line", cambia(base(), "ne1s 5  ne1i 6  nsrt 7  nhl 8  nLl 0\n", ""), "    Línea: (fin del bloque)"},
      {"the web height without a variable", cambia(base(), "nh 1", "nh 0"), "número de variable de h = 0 no válido"},
      {"a negative variable number", cambia(base(), "nhl 8", "nhl -1"), "número de variable de hl = -1 no válido"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    nuevaCarga();
    comunVA10 = ComunVA10{};
    EXPECT_EQ(cargaDiseno(c.texto), 1);
    EXPECT_TRUE(contiene(errores() + avisos(), c.linea)) << errores() << avisos();
    EXPECT_TRUE(contiene(errores() + avisos(), "Datos_VA10"));
    EXPECT_EQ(comunVA10.L, 0.0) << "nothing half-read is kept";
    EXPECT_FALSE(existeDiseno("ICPD"));
  }
}

TEST_F(Va10, ThePlatesStiffenersAndSectionOfTheD9Design) {
  ASSERT_EQ(cargaDiseno(base()), 0);
  Props_VA10(8, kD9.data());
  PropSec_VA10();
  const ComunVA10& c = comunVA10;
  EXPECT_NEAR(c.nt, 11, 1e-12);
  EXPECT_NEAR(c.bst, 100 / 20.74, 1e-12);
  EXPECT_NEAR(c.est, 100 / 20.74 / 15, 1e-12);
  EXPECT_NEAR(c.Ast, 3.099711, 1e-6);
  // 45 h e^3 (2.4 (srt/h)^2 - 0.13) = 10215, to the power 1/4.
  EXPECT_NEAR(c.bsl, std::pow(10215.0, 0.25), 1e-9);
  EXPECT_NEAR(c.Asl, std::pow(10215.0, 0.5) / 15, 1e-9);
  EXPECT_DOUBLE_EQ(c.hl, 20);
  // Both flanges 51 from the centroid, the web centred on it.
  EXPECT_NEAR(c.Ax, 220, 1e-12);
  EXPECT_NEAR(c.ycg, 52, 1e-12);
  EXPECT_NEAR(c.ys, 52, 1e-12);
  EXPECT_NEAR(c.Iz, 2 * 60 * 51.0 * 51 + 2 * 30 * 8 / 12.0 + 1e6 / 12, 1e-6);
  EXPECT_NEAR(c.Wzs, 7605.641, 1e-3);
  EXPECT_NEAR(c.Wzi, 7605.641, 1e-3);
  EXPECT_NEAR(c.It, 580 / 3.0, 1e-9);
  EXPECT_NEAR(c.Iy, 108100 / 12.0, 1e-9);
  EXPECT_NEAR(c.Ia, 1e4 * 108100 / 12.0 / 4, 1e-3);
  EXPECT_NEAR(c.Qz, 4310, 1e-9);
  EXPECT_NEAR(c.Qze1s, 3060, 1e-9);
  EXPECT_NEAR(c.Qze1i, 3060, 1e-9);
  EXPECT_NEAR(c.Clt, 62.9171, 1e-4);
  // rho (L h e + L (bs e1s + bi e1i) + nt h Ast + Ll Asl), every cost factor 1.
  EXPECT_NEAR(Peso_VA10(), 0.00785 * (1e5 + 1.2e5 + 1100 * c.Ast + 500 * c.Asl), 1e-9);
  EXPECT_NEAR(Peso_VA10(), 1780.212, 1e-3);
  EXPECT_NEAR(c.pesoTotal, 1780.212, 1e-3);
  // hl above half the web is brought down; below a thousandth it removes the stiffener.
  std::vector<double> x = kD9;
  x[7] = 70;
  Props_VA10(8, x.data());
  EXPECT_DOUBLE_EQ(c.hl, 49.9999);
  x[7] = 0.05;
  Props_VA10(8, x.data());
  EXPECT_EQ(c.Asl, 0.0);
  EXPECT_EQ(c.hl, 1e-08);
  // srt / h = 0.2: the power term is negative and the width is that of the flange.
  x = kD9;
  x[6] = 20;
  Props_VA10(8, x.data());
  EXPECT_DOUBLE_EQ(c.bsl, 29.5);
}

TEST_F(Va10, AnUnsymmetricSectionByBeamTheory) {
  ComunVA10& c = comunVA10;
  c = ComunVA10{};
  c.h = 100, c.e = 1, c.bs = 20, c.e1s = 1.5, c.bi = 30, c.e1i = 2, c.Lb = 250;
  PropSec_VA10();
  // Flanges 30 and 60 cm2, web 100 cm2; centroid from the bottom face.
  const double ycg = (30 * 102.75 + 100 * 52 + 60 * 1) / 190.0;
  EXPECT_NEAR(c.Ax, 190, 1e-12);
  EXPECT_NEAR(c.ycg, ycg, 1e-12);
  EXPECT_NEAR(c.ycg, 43.9079, 1e-4);
  EXPECT_NEAR(c.ys, 103.5 - ycg, 1e-12);
  const double Iz = 30 * std::pow(102.75 - ycg, 2) + 20 * 3.375 / 12 + 60 * std::pow(ycg - 1, 2) + 30 * 8 / 12.0 +
                    100 * std::pow(ycg - 52, 2) + 1e6 / 12;
  EXPECT_NEAR(c.Iz, Iz, 1e-6);
  EXPECT_NEAR(c.Iz, 304244.2, 0.1);
  EXPECT_NEAR(c.Wzs, 5105.445, 1e-3);
  EXPECT_NEAR(c.Wzi, 6929.146, 1e-3);
}

TEST(LeyesVa10, TheLawsOfTheSpan) {
  double M = 0, V = 0;
  // Two loads of 10 at 300 and 700 on a span of 1000: the moment is 3000 between them.
  Leyes_VA10(10, 0, 300, 400, 1000, 0, 0, M, V);
  EXPECT_DOUBLE_EQ(M, 3000);
  EXPECT_DOUBLE_EQ(V, 10);
  for (double x : {375.0, 500.0, 625.0}) {
    Leyes_VA10(10, 0, 300, 400, 1000, x, 2, M, V);
    EXPECT_DOUBLE_EQ(M, 3000);
    EXPECT_DOUBLE_EQ(V, 0);
  }
  Leyes_VA10(10, 0, 300, 400, 1000, 750, 2, M, V);
  EXPECT_DOUBLE_EQ(V, -10);
  // The D9 loads: 7500 at each point, 1.35 per cm; R = 1.35 x 500 + 7500.
  Leyes_VA10(7500, 1.35, 300, 400, 1000, 0, 0, M, V);
  EXPECT_DOUBLE_EQ(M, 8175 * 500 - 1.35 * 500 * 500 / 2 - 7500 * 200);
  EXPECT_DOUBLE_EQ(V, 8175);
}

TEST_F(Va10, TheConstraintsOfTheD9Design) {
  ASSERT_EQ(cargaDiseno(base()), 0);
  const std::vector<double> r = evalua(kD9, 1);
  ASSERT_EQ(resultado_, 0) << errores();
  EXPECT_NEAR(fobj_, 1780.212, 1e-3);
  const double Iz = 395493.0 + 1 / 3.0;
  // Deflection (3 L^2 - 4 a^2) P a / (24 E Iz) against L / 300.
  const double delta = (3e6 - 4 * 9e4) * 5000 * 300 / (24 * 2.1e6 * Iz);
  const struct {
    int i;
    double v, tol;
  } esperados[] = {{1, 0.867494, 1e-6},
                   {2, 1 - delta / 3.3333, 1e-12},
                   {2, 0.940400, 1e-6},
                   {3, 0.982522, 1e-6},
                   {4, 1 - 30.0 / 60, 1e-12},
                   {5, 1 - 227 / (27000 * 2 * 0.0833333358168602), 1e-9},
                   {5, 0.949556, 1e-6},
                   {6, 0.916015, 1e-5}};
  for (const auto& e : esperados) EXPECT_NEAR(R(r, e.i), e.v, e.tol) << "entry " << e.i;
  // Ten panels, both slots of each checked; the entries past them are 1.
  for (int i = 6; i <= 25; ++i) EXPECT_NE(R(r, i), 7.0) << i;
  for (int i = 26; i <= 35; ++i) EXPECT_EQ(R(r, i), 1.0) << i;
  // Symmetric loads and panels: panel p and panel 11 - p give the same values (the panels that
  // end under a point load differ, the laws taking the shear on one side of it).
  for (int p = 1; p <= 3; ++p) EXPECT_NEAR(R(r, 4 + 2 * p), R(r, 4 + 2 * (11 - p)), 1e-9) << p;
  const std::string t = rst();
  for (const std::string& f :
       {"\n\n    Propiedades viga VA10\n    " + std::string(21, '=') + "\n",
        "    " + rellena("Momento de inercia (Iz)", 43) + "   395493. cm4\n",
        "    " + rellena("Módulo resistente superior (Wzs)", 43) + "     7606. cm3\n",
        "    " + rellena("Peso total viga armada", 36) + "  1780.212 kg\n",
        "    " + rellena("Momento flector máximo", 36) + "  2418750. kg.cm \n",
        "    " + rellena("Esfuerzo cortante máximo", 36) + "     8175. kg    \n",
        std::string("   rest(  1) =  0.86749\n"), std::string("    rest(  2)=  0.94040\n"),
        std::string("    Recuadro     1-Tot.     Tipo = FSIM\n"), std::string("    Recuadro     4-Inf.     Tipo = FSPT\n"),
        std::string("    Recuadro     4-Sup.     Tipo = COMP\n"), std::string("    xit =      200.0          xft =      300.0\n")})
    EXPECT_TRUE(contiene(t, f)) << f << t;
  EXPECT_FALSE(contiene(t, "Recuadro    11-"));
}

TEST_F(Va10, TheMomentGradientFactorOfLateralBuckling) {
  // No uniform load: with the second section at x = 500 - Lb between the support and the first
  // load, psi = (500 - Lb) / 300.
  struct Caso {
    const char* lb;
    const char* zeta;
  } casos[] = {{"200.", " 1.000000E+00"}, {"275.", " 1.141000E+00"}, {"320.", " 1.250200E+00"}, {"350.", " 1.000000E+00"},
               {"600.", " 1.000000E+00"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.lb);
    nuevaCarga();
    ASSERT_EQ(cargaDiseno(cambia(conVano(std::string("L 1000.  a 300.  g 400.  Lb ") + c.lb), "q 1.0", "q 0.0")), 0);
    const std::vector<double> r = evalua(kD9, 1);
    EXPECT_TRUE(contiene(rst(), std::string("zeta = ") + c.zeta)) << rst();
  }
}

// The slot values of the panels in the listing, in order: (panel, value).
std::vector<std::pair<int, double>> ranuras(const std::string& t) {
  std::vector<std::pair<int, double>> v;
  const std::regex cab("Recuadro +([0-9]+)-"), val("rest = +([-0-9.]+)");
  std::smatch m;
  std::size_t p = 0;
  while ((p = t.find("Recuadro ", p)) != std::string::npos) {
    std::string resto = t.substr(p, 600);
    int n = 0;
    if (std::regex_search(resto, m, cab)) n = std::stoi(m[1]);
    if (std::regex_search(resto, m, val)) v.emplace_back(n, std::stod(m[1]));
    p += 9;
  }
  return v;
}

TEST_F(Va10, EveryWebPanelIsChecked) {
  // srt 120: eight panels to x 960 and the short one to 1000.
  ASSERT_EQ(cargaDiseno(base()), 0);
  std::vector<double> x = kD9;
  x[6] = 120;
  std::vector<double> r = evalua(x, 1);
  for (int i = 6; i <= 23; ++i) EXPECT_NE(R(r, i), 7.0) << i;
  for (int i = 24; i <= 35; ++i) EXPECT_EQ(R(r, i), 1.0) << i;
  EXPECT_TRUE(contiene(rst(), "    xit =      960.0          xft =     1000.0\n    Drec =      40.0")) << rst();
  // A span of 4000: 40 panels, those past the 15th folded into the last pair, its smallest value.
  nuevaCarga();
  ASSERT_EQ(cargaDiseno(conVano("L 4000.  a 1500.  g 1000.  Lb 250.")), 0) << errores();
  const std::size_t antes = rst().size();
  r = evalua(kD9, 1);
  const auto v = ranuras(rst().substr(antes));
  ASSERT_EQ(v.size(), 80u);
  EXPECT_EQ(v.back().first, 40);
  double menor[2] = {1e9, 1e9};
  for (std::size_t k = 28; k < v.size(); ++k) menor[k % 2] = std::min(menor[k % 2], v[k].second);
  EXPECT_NEAR(R(r, 34), menor[0], 1e-5);
  EXPECT_NEAR(R(r, 35), menor[1], 1e-5);
  EXPECT_NEAR(R(r, 6), v[0].second, 1e-5);
  EXPECT_LT(R(r, 34), v[28].second) << "the panels at midspan govern the folded pair";
  // A stiffener spacing beyond the span: the whole web between the end stiffeners is one
  // panel, checked; the other panel entries are 1.
  nuevaCarga();
  ASSERT_EQ(cargaDiseno(base()), 0);
  x = kD9;
  x[6] = 2000;
  r = evalua(x);
  EXPECT_NE(R(r, 6), 7.0);
  EXPECT_LT(R(r, 7), 1.0);
  for (int i = 8; i <= 35; ++i) EXPECT_EQ(R(r, i), 1.0) << i;
}

TEST_F(Va10, PrintModesRequestsAndZeroDenominators) {
  ASSERT_EQ(cargaDiseno(base()), 0);
  // Print modes 0 and 2 write nothing, also on later evaluations.
  std::size_t antes = rst().size();
  evalua(kD9, 0);
  evalua(kD9, 2);
  evalua(kD9, 0);
  EXPECT_EQ(rst().size(), antes);
  evalua(kD9, 3);
  EXPECT_GT(rst().size(), antes);
  // Entry 1 is always written; the others keep their value when not requested.
  std::vector<int> ires(35, 0);
  ires[2] = 1;
  std::vector<double> r = evalua(kD9, 0, ires);
  EXPECT_EQ(R(r, 1), 1.0);
  EXPECT_EQ(R(r, 2), 7.0);
  EXPECT_NEAR(R(r, 3), 0.982522, 1e-6);
  EXPECT_EQ(R(r, 6), 7.0);
  EXPECT_EQ(R(r, 26), 1.0);
  // A web of no height: finite, violated values and a line in the errors file.
  std::vector<double> x = kD9;
  x[0] = 0;
  r = evalua(x);
  EXPECT_EQ(resultado_, 0);
  for (int i = 1; i <= 35; ++i) EXPECT_EQ(R(r, i), -1.0) << i;
  EXPECT_TRUE(std::isfinite(fobj_));
  EXPECT_TRUE(contiene(errores(), " **ERROR** en RS_VA10: diseño no válido, valores nulos de h")) << errores();
  x = kD9;
  x[6] = 0;
  r = evalua(x);
  EXPECT_EQ(R(r, 5), -1.0);
  EXPECT_TRUE(contiene(errores(), "valores nulos de srt"));
  EXPECT_EQ(EstadoProceso, 0);
}

TEST_F(Va10, TheDrawingOfADesign) {
  ASSERT_EQ(cargaDiseno(base()), 0);
  DibujoProblema d;
  d.factor = 0;
  ASSERT_EQ(D_Graficos_VA10(kD9.data(), 8, d), 0);
  EXPECT_EQ(d.puntos.size(), 241u);
  EXPECT_EQ(d.lineas.size(), 13u);
  EXPECT_EQ(d.solidos.size(), 26u);
  EXPECT_EQ(d.ejeVertical, "EjeY");
  auto P = [&](int i) { return d.puntos[static_cast<std::size_t>(i - 1)]; };
  EXPECT_FLOAT_EQ(P(1).y, -52.0f);
  EXPECT_FLOAT_EQ(P(16).y, 52.0f);
  EXPECT_FLOAT_EQ(P(23).x, 750.0f);
  EXPECT_EQ(d.solidos[0].etiqueta, "PE 00001");
  EXPECT_EQ(d.solidos[0].colores[0], 20);
  EXPECT_EQ(d.solidos[3].colores[5], 5);
  EXPECT_EQ(P(33).tipo, 1111);
  EXPECT_EQ(P(34).tipo, 1011);
  for (int j = 0; j <= 4; ++j) {
    EXPECT_FLOAT_EQ(P(35 + j).x, 250.0f * static_cast<float>(j));
    EXPECT_EQ(P(35 + j).tipo, 1001);
  }
  // The arrows of the point loads at a and a + g.
  EXPECT_FLOAT_EQ(P(d.lineas[0].p1).x, 300.0f);
  EXPECT_FLOAT_EQ(P(d.lineas[1].p1).x, 700.0f);
  EXPECT_FLOAT_EQ(P(d.lineas[0].p1).y, 50.0f + 250.0f);
  EXPECT_EQ(d.lineas[2].tipo, 10);
  // Four times larger: the section grows, the span does not, the state keeps its sizes.
  d.factor = 4;
  ASSERT_EQ(D_Graficos_VA10(kD9.data(), 8, d), 0);
  EXPECT_FLOAT_EQ(P(16).y, 4 * 52.0f);
  EXPECT_FLOAT_EQ(P(17).x, 1000.0f);
  EXPECT_FLOAT_EQ(P(d.lineas[1].p1).x, 700.0f);
  EXPECT_DOUBLE_EQ(comunVA10.h, 100);
  EXPECT_DOUBLE_EQ(comunVA10.hl, 20);
  EXPECT_DOUBLE_EQ(comunVA10.e1s, 2);
  d.factor = 0;
  // est 0.3 (h = 93.33): stiffeners 2.4 thick, eleven stations at 0, 99.76 … 997.6.
  std::vector<double> x = kD9;
  x[0] = 4.5 * 20.74;
  ASSERT_EQ(D_Graficos_VA10(x.data(), 8, d), 0);
  for (int i = 1; i <= 11; ++i) EXPECT_NEAR(P(39 + 16 * (i - 1) + 1).x, 99.76f * static_cast<float>(i - 1), 1e-3) << i;
  // A spacing that needs more points than the drawing holds is refused, naming the count.
  x = kD9;
  x[6] = 10;
  EXPECT_NE(D_Graficos_VA10(x.data(), 8, d), 0);
  EXPECT_TRUE(contiene(errores(), "1681 puntos, más de 1000")) << errores();
  // Into the model view's arrays: the faces, their colours and the label of the first solid.
  ASSERT_EQ(D_Graficos_VA10(kD9.data(), 8, d), 0);
  ParPropietarioMD par("####", "####");
  const int n = CapacidadDibujoProblema;
  int p = 0;
  for (auto [nombre, tipo, n2, n3] : {std::tuple{"CPUN", "R", 3, 1}, std::tuple{"NUPU", "E", 1, 1},
                                      std::tuple{"ITPU", "E", 1, 1}, std::tuple{"ICPU", "E", 1, 1},
                                      std::tuple{"IEPU", "R", 1, 1}, std::tuple{"LINS", "E", 3, 1},
                                      std::tuple{"ITLI", "E", 1, 1}, std::tuple{"ICLI", "E", 2, 1},
                                      std::tuple{"IELI", "R", 1, 1}, std::tuple{"INPE", "E", 6, 4},
                                      std::tuple{"ICPE", "E", 6, 4}, std::tuple{"ETPE", "A8", 1, 1}})
    ASSERT_EQ(CREA_C(nombre, tipo, n, n2, n3, p), 0);
  ASSERT_EQ(EscribeDibujoProblema(d), 0) << errores();
  ASSERT_EQ(BUSCA("ETPE", p), 0);
  EXPECT_EQ(std::string(textoMD(p, 8), 8), "PE 00001");
  EXPECT_EQ(std::string(textoMD(p + 1, 8), 8), "        ");
  ASSERT_EQ(BUSCA("INPE", p), 0);
  // Solid 5, the first transverse stiffener: its second face (b+2, b+6, b+8, b+4) with b = 39.
  EXPECT_EQ(enteroMD(p + 4 + n), 41);
  EXPECT_EQ(enteroMD(p + 4 + n + 6 * n * 3), 43);
  ASSERT_EQ(BUSCA("ICPE", p), 0);
  EXPECT_EQ(enteroMD(p + 4 + n), 5);
}

TEST_F(Va10, ThePlainEvaluationOfTheDriversListsTheGirder) {
  ASSERT_EQ(cargaParaLosDrivers(base()), 0) << errores();
  int estado = 0;
  MP_OPTIM("EVAL_FUNC", estado);
  ASSERT_EQ(estado, 0) << errores();
  EXPECT_NEAR(d1("FOBJ"), 1780.212, 1e-3);
  EXPECT_NEAR(dD("REST")[0], 0.867494, 1e-6);
  // Without the print order the print mode is 0: a second evaluation adds nothing.
  const std::size_t antes = rst().size();
  MP_OPTIM("EVAL_FUNC", estado);
  ASSERT_EQ(estado, 0);
  EXPECT_EQ(rst().size(), antes);
  evaluacionImpresa(35);
  const std::string t = rst();
  EXPECT_TRUE(contiene(t, "    Datos del problema de Vigas Armadas VA10\n"));
  EXPECT_TRUE(contiene(t, "    Propiedades viga VA10\n"));
  EXPECT_TRUE(contiene(t, "    " + rellena("Momento de inercia (Iz)", 43) + "   395493. cm4\n"));
  EXPECT_TRUE(contiene(t, "    " + rellena("Módulo resistente superior (Wzs)", 43) + "     7606. cm3\n"));
}

TEST(ProgramaVa10, LoadedHeadlessItsEchoInTheListing) { CargaSinVentana("va10", "    Datos del problema de Vigas Armadas VA10"); }


TEST(ProgramaVa10, TheGeneticAlgorithmReportsTheGirderWeight) {
  CarpetaTemporal dir;
  std::string t = bytesDe(std::string(KORVANE_TEST_DATA) + "/problems/va10.kvz");
  t.replace(t.find("TIPEJ = OPTIM"), 13, "TIPEJ = OPT_AG");
  t += "&GA NPOSIBL = 8*8, NPOPSIZ = 10, MAXGEN = 3, IDUM = -10000, PCROSS = 0.8, IUNIFRM = 1,\n"
       "    PMUTATE = 0.03, IELITE = 3, TIPOFT = 'Fobj', FACT = 10.0 /\n";
  escribeBytes(dir.archivo("va10ag.kvz"), t);
  ASSERT_EQ(ejecutaKorvane(dir, "va10ag.kvz", "40121\n"), 0);
  const std::string avs = utf8ACp1252(bytesDe(dir.archivo("va10ag.avs")));
  // Every cost factor 1: the plain weight is the objective of the best design.
  const std::size_t f = avs.find("Función objetivo= "), p = avs.find("\nPeso =");
  ASSERT_NE(f, std::string::npos) << avs;
  ASSERT_NE(p, std::string::npos) << avs;
  EXPECT_NEAR(std::stod(avs.substr(p + 7, 12)), std::stod(avs.substr(f + 18, 10)), 1e-3);
  EXPECT_LT(p, avs.find("Variables de usuario"));
}
}  // namespace
}  // namespace korvane::prueba
