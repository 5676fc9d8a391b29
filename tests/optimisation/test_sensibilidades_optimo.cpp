// The sensitivities of the optimum: the plate girder with respect to its design strength and the
// stepped foundation with respect to the side of its legs, by forward and central differences,
// against complete optimisations run here at the parameter and at the parameter plus its step
// (and, for the foundation, the closed form of its cost); the listing's layout; the refusals.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "files/files.h"
#include "optimisation/entorno_optim.h"
#include "platform/rt/globals.h"
#include "platform/rt/unidades.h"
#include "problems/problems.h"
#include "rt/carpeta.h"

namespace korvane::prueba {
namespace {

std::string deProblemas(const std::string& nombre) {
  return bytesDe(std::string(KORVANE_TEST_DATA) + "/problems/" + nombre);
}

// Options of a tight solve, and the block of the sensitivities when asked for.
std::string conOpciones(std::string t, const std::string& sisuni, const std::string& sensibilidades) {
  std::string bloque = "*PARAMETROS DE ANALISIS\n.>PROGRAMACION MATEMATICA.\n ACC = 1.0E-6\n MAXIT = 200\n.*.>.EOF.\n";
  if (!sensibilidades.empty())
    bloque += ".>SENSIBILIDADES DEL OPTIMO.\n" + sensibilidades + "\n.*.>.EOF.\n";
  return cambia(t, sisuni, sisuni + bloque);
}

using Corrida = CorridaKorvane;
Corrida corre(const std::string& modelo) { return corridaKorvane("p", modelo, "40118\n40124\n"); }

// The optimum of a run: the last objective of its evolution file.
double optimo(const Corrida& c) {
  const std::size_t i = c.evd.rfind("Funcion Objetivo:");
  EXPECT_NE(i, std::string::npos);
  return i == std::string::npos ? std::nan("") : std::stod(c.evd.substr(i + 17, 20));
}

// The rows of a section of the listing: the lines after its heading and blank line, up to the
// next blank line, as numbers.
std::vector<std::vector<double>> seccion(const std::string& rst, const std::string& titulo) {
  std::vector<std::vector<double>> filas;
  const std::size_t i = rst.find("    " + titulo + "\n\n");
  EXPECT_NE(i, std::string::npos) << titulo << "\n" << rst.substr(rst.find("SENSIBILIDADES DEL OPTIMO") == std::string::npos ? 0 : rst.find("SENSIBILIDADES DEL OPTIMO"));
  if (i == std::string::npos) return filas;
  std::istringstream in(rst.substr(i + titulo.size() + 6));
  std::string l;
  while (std::getline(in, l) && !l.empty()) {
    std::istringstream v(l);
    std::vector<double> f;
    for (double x; v >> x;) f.push_back(x);
    filas.push_back(f);
  }
  return filas;
}

const std::string kFuncion = "Sensibilidades Funci\xA2n Objetivo";

// The girder without its longitudinal stiffener (its position is not a variable and stays 0),
// whose optimum the solver reaches cleanly; fyd 2400 kp/cm2 and the step 0.005 x 2400 = 12.
std::string viga(double fyd, const std::string& sensibilidades) {
  std::string t = deProblemas("va10.kvz");
  t = cambia(t, "nhl 8", "nhl 0");
  t = cambia(t, "   8  HL       0.      20.      60.\n", "");
  std::ostringstream f;
  f << "fyd " << fyd;
  t = cambia(t, "fyd 2400.", f.str());
  return conOpciones(t, " SISUNI = cmkp\n", sensibilidades);
}

TEST(SensibilidadesOptimo, TheGirderAgainstTwoOptimisationsByHand) {
  const double fyd = 2400, h = 0.005 * fyd;
  const Corrida a = corre(viga(fyd, "")), b = corre(viga(fyd + h, ""));
  ASSERT_EQ(a.estado, 0);
  ASSERT_EQ(b.estado, 0);
  const double aMano = (optimo(b) - optimo(a)) / h;
  // A stronger steel makes the girder lighter.
  EXPECT_LT(aMano, 0.0);
  for (const char* tipo : {"DFF", "DFC"}) {
    SCOPED_TRACE(tipo);
    const Corrida s = corre(viga(fyd, std::string(" ESOPT = SI TIPSO = ") + tipo +
                                          " IMPSFO = SI IMPSVD = SI IMPSRE = SI EPSO = 0.005"));
    EXPECT_EQ(s.estado, 0);
    EXPECT_EQ(s.err.find("ERROR"), std::string::npos) << s.err;
    EXPECT_EQ(s.err.find("NO INCLUIDAS"), std::string::npos) << s.err;
    const auto f = seccion(s.rst, kFuncion);
    ASSERT_EQ(f.size(), 1u);
    ASSERT_EQ(f[0].size(), 2u) << "fyd and the deflection ratio";
    EXPECT_NEAR(f[0][0], aMano, 0.01 * std::fabs(aMano));
    // Seven design variables and 35 constraints, a row each.
    EXPECT_EQ(seccion(s.rst, "Sensibilidades Variables").size(), 7u);
    EXPECT_EQ(seccion(s.rst, "Sensibilidades Restricciones").size(), 35u);
  }
}

// The last design summary of standard output: its final objective.
double resumenFinal(const Corrida& c) {
  const std::size_t i = c.salida.rfind("Función objetivo final:");
  EXPECT_NE(i, std::string::npos) << c.salida;
  return i == std::string::npos ? std::nan("") : std::stod(c.salida.substr(i + 24, 20));
}

// The value of constraint k in the last design listed on the evolution file.
double restriccion(const Corrida& c, int k) {
  const std::size_t i = c.evd.rfind(" Restricciones:");
  std::istringstream in(c.evd.substr(c.evd.find("\n", c.evd.find("\n", i) + 1) + 1));
  int n = 0;
  double v = 0;
  while (in >> n >> v)
    if (n == k) return v;
  ADD_FAILURE() << "no constraint " << k;
  return std::nan("");
}

// The built-in steps (no EPSO), each parameter perturbed from the optimum itself, against
// whole designs run here at parameters of our own (1 % of fyd either way; fl ten per cent up): the
// objective falls with the strength; the deflection limit does not bind, so the optimum does not
// move with fl and the deflection constraint 1 - d / (fl L) of that optimum moves as d / (fl^2 L)
// = (1 - g2) / fl. The run ends with the optimum given back, listed and summarised, status 0.
TEST(SensibilidadesOptimo, TheGirderWithItsBuiltInStepsAgainstWholeDesigns) {
  const double fyd = 2400;
  const Corrida a = corre(viga(fyd, "")), b = corre(viga(1.01 * fyd, "")), m = corre(viga(0.99 * fyd, ""));
  ASSERT_EQ(a.estado, 0);
  ASSERT_EQ(b.estado, 0);
  ASSERT_EQ(m.estado, 0);
  const double dFdfyd = (optimo(b) - optimo(m)) / (0.02 * fyd);
  const Corrida f = corre(cambia(viga(fyd, ""), "fl 0.0033333", "fl 0.00366663"));
  ASSERT_EQ(f.estado, 0);
  EXPECT_NEAR(optimo(f), optimo(a), 1e-6 * optimo(a)) << "the deflection limit does not bind";
  const double g2 = restriccion(a, 2), dg2dfl = (1 - g2) / 0.0033333;
  ASSERT_GT(g2, 0.1);
  for (const char* tipo : {"DFF", "DFC"}) {
    SCOPED_TRACE(tipo);
    const Corrida s =
        corre(viga(fyd, std::string(" ESOPT = SI TIPSO = ") + tipo + " IMPSFO = SI IMPSVD = SI IMPSRE = SI"));
    EXPECT_EQ(s.estado, 0) << s.errores;
    EXPECT_EQ(s.err.find("ERROR"), std::string::npos) << s.err;
    EXPECT_NE(s.rst.find("    Parámetro 1 (fyd) = 0.2400000E+04   paso"), std::string::npos) << s.rst;
    EXPECT_NE(s.rst.find("    Parámetro 2 (fl) = 0.3333300E-02   paso"), std::string::npos) << s.rst;
    const auto fo = seccion(s.rst, kFuncion);
    ASSERT_EQ(fo.size(), 1u);
    ASSERT_EQ(fo[0].size(), 2u);
    EXPECT_NEAR(fo[0][0], dFdfyd, 0.1 * std::fabs(dFdfyd));
    // A change of fl by all of itself moves the weight by less than a ten-thousandth.
    EXPECT_LT(std::fabs(fo[0][1]) * 0.0033333, 1e-4 * optimo(a));
    const auto r = seccion(s.rst, "Sensibilidades Restricciones");
    ASSERT_EQ(r.size(), 35u);
    EXPECT_NEAR(r[1][1], dg2dfl, 0.01 * dg2dfl);
    // The optimum is given back: the last design listed and the last summary are its own.
    EXPECT_NEAR(optimo(s), optimo(a), 1e-6 * optimo(a));
    EXPECT_NEAR(resumenFinal(s), optimo(a), 1e-3);
  }
}

// The foundation loaded in plane xz with My 10,000 kp m (its lever d = 10 m allows the depth
// T = 1.35 m that the stubs need) and no formwork cost: its optimum has the steps as small as the
// covers of the stubs allow, a1 = LADOA0 + 0.4, a2 = LADOA0 + 0.3, b1 = 1.9, b2 = 1.8, T at its
// least 1.35 and the lower step as thin as its overhang allows, t1 = 0.4 (0.1 T a1)^0.333.
std::string cimentacion(double lado, const std::string& sensibilidades) {
  std::string t = deProblemas("cim2.kvz");
  t = cambia(t, "1000. 0. -10000. 0. 5000. 0.", "1000. 0. -10000. 0. 10000. 0.");
  t = cambia(t, "CUENC 30.", "CUENC 0.");
  std::ostringstream l;
  l << "LADOA0 " << lado;
  t = cambia(t, "LADOA0 1.5", l.str());
  return conOpciones(t, " SISUNI = mkp\n", sensibilidades);
}

// The cost of that design (Vc, Ve, the anchor of HSOBRE + T - RMINBASE = 1.5 m and Vk at their
// unit costs 100, 20, 50 and 10) for the sides L (LADOA0) and Lb (LADOB0, whose steps are
// b1 = Lb + 0.4 and b2 = Lb + 0.3), and its lower depth, which follows a1 alone.
double t1Cimentacion(double L) { return 0.4 * std::pow(0.1 * 1.35 * (L + 0.4), 0.333); }
double costeCimentacion(double L, double Lb = 1.5) {
  const double a1 = L + 0.4, a2 = L + 0.3, b1 = Lb + 0.4, b2 = Lb + 0.3, T = 1.35, t1 = t1Cimentacion(L), t2 = T - t1;
  const double Vc = (0.10 / 3 + 0.25 + t2) * a2 * b2 + t1 * a1 * b1, Ve = T * a1 * b1, Vk = (a1 * b1 - a2 * b2) * t2;
  return 100 * Vc + 20 * Ve + 50 * 1.5 + 10 * Vk;
}

TEST(SensibilidadesOptimo, TheFoundationAgainstTwoOptimisationsByHand) {
  const double lado = 1.5, h = 0.005 * lado;
  const Corrida a = corre(cimentacion(lado, "")), b = corre(cimentacion(lado + h, ""));
  ASSERT_EQ(a.estado, 0);
  ASSERT_EQ(b.estado, 0);
  EXPECT_NEAR(optimo(a), costeCimentacion(lado), 1e-3);
  const double aMano = (optimo(b) - optimo(a)) / h;
  const double cerrada = (costeCimentacion(lado + 1e-6) - costeCimentacion(lado - 1e-6)) / 2e-6;
  EXPECT_NEAR(aMano, cerrada, 0.01 * cerrada);
  for (const char* tipo : {"DFF", "DFC"}) {
    SCOPED_TRACE(tipo);
    const Corrida s = corre(cimentacion(lado, std::string(" ESOPT = SI TIPSO = ") + tipo +
                                                 " IMPSFO = SI IMPSVD = SI EPSO = 0.005"));
    EXPECT_EQ(s.estado, 0);
    EXPECT_EQ(s.err.find("ERROR"), std::string::npos) << s.err;
    const auto f = seccion(s.rst, kFuncion);
    ASSERT_EQ(f.size(), 1u);
    ASSERT_EQ(f[0].size(), 2u) << "LADOA0 and LADOB0";
    EXPECT_NEAR(f[0][0], aMano, 0.01 * std::fabs(aMano));
    // Each side from the optimum itself: the other side's column has its own closed form.
    const double cerradaB = (costeCimentacion(lado, 1.5 + 1e-6) - costeCimentacion(lado, 1.5 - 1e-6)) / 2e-6;
    EXPECT_NEAR(f[0][1], cerradaB, 0.01 * cerradaB);
    EXPECT_GT(std::fabs(f[0][0] - f[0][1]), 0.5) << "two columns of their own";
    // The upper step follows the side, X4 = (LADOA0 + 0.3) / 2, and so does the lower depth.
    const auto v = seccion(s.rst, "Sensibilidades Variables");
    ASSERT_EQ(v.size(), 7u);
    EXPECT_NEAR(v[3][0], 0.5, 0.005);
    const double dt1 = (t1Cimentacion(lado + 1e-6) - t1Cimentacion(lado - 1e-6)) / 2e-6;
    EXPECT_NEAR(v[2][0], dt1, 0.01 * dt1);
    EXPECT_EQ(s.rst.find("Sensibilidades Restricciones"), std::string::npos) << "not asked for";
  }
}

// An optimum that is none has no sensitivities; a perturbed problem that has no feasible optimum,
// or a step that takes a parameter out of its range, leaves its column out with its reason, and
// the command fails (status 1) although the optimum itself is sound.
TEST(SensibilidadesOptimo, WithoutAnOptimumOrWithAFailedPerturbedRunNothingFalseIsListed) {
  // The girder stopped after two iterations ends infeasible (or said unconverged).
  {
    const Corrida c = corre(cambia(deProblemas("va10.kvz"), " SISUNI = cmkp\n",
                                   " SISUNI = cmkp\n*PARAMETROS DE ANALISIS\n.>PROGRAMACION MATEMATICA.\n MAXIT = 2\n"
                                   ".*.>.EOF.\n.>SENSIBILIDADES DEL OPTIMO.\n ESOPT = SI TIPSO = DFF IMPSFO = SI\n.*.>.EOF.\n"));
    EXPECT_TRUE(c.estado == 2 || c.estado == 7) << c.estado;
    EXPECT_NE(c.rst.find("Sensibilidades del óptimo no calculadas: el diseño final no es un óptimo"), std::string::npos);
    EXPECT_NE(c.errores.find("Sensibilidades del óptimo no calculadas"), std::string::npos) << c.errores;
    EXPECT_EQ(c.rst.find("SENSIBILIDADES DEL OPTIMO"), std::string::npos);
  }
  struct Caso {
    const char* nombre;
    std::string datos;
    std::string motivo1, motivo2;
  } casos[] = {
      {"legs three and a half times as wide", cimentacion(1.5, " ESOPT = SI TIPSO = DFF IMPSFO = SI EPSO = 1.5"),
       "no calculado: el diseño óptimo con LADOA0 = 0.3750000E+01 no es factible",
       "no calculado: el diseño óptimo con LADOB0 = 0.3750000E+01 no es factible"},
      {"a central step beyond the parameter", viga(2400, " ESOPT = SI TIPSO = DFC IMPSFO = SI EPSO = 1.5"),
       "no calculado: el paso deja fyd = -0.1200000E+04 fuera de su rango (mayor que 0)",
       "no calculado: el paso deja fl = -0.1666650E-02 fuera de su rango (mayor que 0)"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    const Corrida r = corre(c.datos);
    EXPECT_EQ(r.estado, 1);
    for (const std::string& m : {c.motivo1, c.motivo2}) {
      EXPECT_NE(r.rst.find(m), std::string::npos) << r.rst.substr(r.rst.find("SENSIBILIDADES DEL OPTIMO"));
      EXPECT_NE(r.errores.find(m.substr(14)), std::string::npos) << r.errores;
    }
    EXPECT_EQ(seccion(r.rst, kFuncion).size(), 0u) << "no column";
  }
}

class SensibilidadesOptimo_ : public ConOptimizacion {
 protected:
  void SetUp() override {
    ConOptimizacion::SetUp();
    RegistraProblemas();
    RegistraOptimizacion();
  }
};

TEST_F(SensibilidadesOptimo_, TheListingLayout) {
  ASSERT_EQ(carga(datos("mensula.kvz")), 0) << errores();
  // Five parameters: the objective's row in a line of four and a line of one; two design
  // variables, one constraint; each value in E18.10 after five blanks.
  const std::vector<double> sfop = {1.5, -0.089, 0.0, 1234.5678, 2.0e-7};
  const std::vector<double> svdp = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};  // 2 x 5, column by column
  const std::vector<double> srep = {-1, -2, -3, -4, -5};
  IMPSOP(2, 1, 5, sfop, svdp, srep, "IMPF", "IMPV", "IMPR", IFSAL);
  const std::string e = "\n\n    SENSIBILIDADES DEL OPTIMO\n    =========================\n\n"
                        "\n    Sensibilidades Funci\xA2n Objetivo\n\n"
                        "       0.1500000000E+01 -0.8900000000E-01  0.0000000000E+00  0.1234567800E+04\n"
                        "       0.2000000000E-06\n"
                        "\n    Sensibilidades Variables\n\n"
                        "       0.1000000000E+01  0.3000000000E+01  0.5000000000E+01  0.7000000000E+01\n"
                        "       0.9000000000E+01\n"
                        "       0.2000000000E+01  0.4000000000E+01  0.6000000000E+01  0.8000000000E+01\n"
                        "       0.1000000000E+02\n"
                        "\n    Sensibilidades Restricciones\n\n"
                        "      -0.1000000000E+01 -0.2000000000E+01 -0.3000000000E+01 -0.4000000000E+01\n"
                        "      -0.5000000000E+01\n";
  EXPECT_TRUE(contiene(rst(), e)) << rst();
  // Other words list the heading alone; without constraints their section has no rows.
  IMPSOP(2, 0, 5, sfop, svdp, {0, 0, 0, 0, 0}, "NO", "    ", "IMPR", IFSAL);
  EXPECT_TRUE(contiene(rst(), "    =========================\n\n\n    Sensibilidades Restricciones\n\n")) << rst();
  EXPECT_EQ(cuentaEn(rst(), "Sensibilidades Variables"), 1);
}

TEST_F(SensibilidadesOptimo_, AWrongKindIsRefusedBeforeAnyRun) {
  // The girder has parameters; a kind other than DFF and DFC is refused once its design is made.
  ASSERT_EQ(carga(viga(2400, " ESOPT = SI TIPSO = DFX")), 0) << errores();
  const int imro = dE("IMRO")[0];
  int estado = 0;
  MP_OPTIM("AUTO     ", estado);
  EXPECT_NE(estado, 0);
  EXPECT_TRUE(contiene(errores(), " Tipo de sensibilidades del óptimo *DFX * no válido\n Tipos válidos: DFF y DFC"))
      << errores();
  EXPECT_EQ(dE("IMRO")[0], imro) << "given back";
  for (const char* n : {"X0", "D0", "R0"}) EXPECT_FALSE(existeDiseno(n)) << n;
  EXPECT_FALSE(contiene(rst(), "SENSIBILIDADES DEL OPTIMO"));
  EstadoProceso = 0;
}

// The bracket is a structure: it hands no parameter to the analysis, which refuses it after
// the design is made.
TEST(SensibilidadesOptimo, AStructureAskingForThemEndsItsRunWithTheRefusal) {
  const std::string t = cambia(datos("mensula.kvz"), ".>SENSIBILIDADES DEL DISENO.",
                               ".>SENSIBILIDADES DEL OPTIMO.\n ESOPT = SI\n.*.>.EOF.\n.>SENSIBILIDADES DEL DISENO.");
  const Corrida c = corre(t);
  EXPECT_EQ(c.estado, 6) << "an unrecoverable error";
  EXPECT_NE(c.err.find(" **ERROR**\n Problema TOEF no existe\n"), std::string::npos) << c.err;
  // The design itself was made and listed before.
  EXPECT_NE(c.evd.find("Funcion Objetivo:"), std::string::npos);
  EXPECT_EQ(c.rst.find("SENSIBILIDADES DEL OPTIMO\n"), std::string::npos);
}

}  // namespace
}  // namespace korvane::prueba
