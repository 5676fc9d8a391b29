// TIPEJ = TEST run headless: the design of the data file, evaluated and listed with nothing
// optimised, for each special problem and for a structural design. Its listing is the one the
// first evaluation of an optimisation of the same file lists as iteration 0, and its objective and
// first constraint are the reference design's values worked out by hand.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/rt/texto.h"
#include "rt/carpeta.h"

namespace korvane::prueba {
namespace {

std::string fixture(const std::string& ruta) { return bytesDe(std::string(KORVANE_TEST_DATA) + "/" + ruta); }

std::string cambia(std::string t, const std::string& de, const std::string& a) {
  const std::size_t p = t.find(de);
  EXPECT_NE(p, std::string::npos) << de;
  if (p != std::string::npos) t.replace(p, de.size(), a);
  return t;
}

// The first design-results listing of an evolution file, from its variables to the line of the
// most violated constraint.
std::string primerListado(const std::string& evd) {
  const std::size_t a = evd.find(" Variables de Diseño:");
  if (a == std::string::npos) return "";
  const std::size_t b = evd.find('\n', evd.find("Restricción más violada", a));
  return evd.substr(a, b - a);
}

double valorTras(const std::string& t, const std::string& clave, std::size_t ancho) {
  const std::size_t p = t.find(clave);
  EXPECT_NE(p, std::string::npos) << clave << "\n" << t;
  return p == std::string::npos ? 0.0 : std::stod(t.substr(p + clave.size(), ancho));
}

struct Corrida {
  std::string evd, rst, err;
};
Corrida corre(const std::string& modelo, const std::string& tipej) {
  CarpetaTemporal dir;
  escribeBytes(dir.archivo("p.kvz"), cambia(modelo, "TIPEJ = OPTIM", "TIPEJ = " + tipej));
  const int r = ejecutaKorvane(dir, "p.kvz", "40118\n40124\n");
  Corrida c{utf8ACp1252(bytesDe(dir.archivo("p.evd"))), utf8ACp1252(bytesDe(dir.archivo("p.rst"))),
            utf8ACp1252(bytesDe(dir.archivo("p.err")))};
  // An optimisation cut short by its iteration limit says so, with the exit status 7 (its design
  // may also be infeasible, which it says too); one that ends on an infeasible design says so,
  // with the exit status 2.
  if (tipej == "OPTIM" && WIFEXITED(r) && WEXITSTATUS(r) == 7)
    EXPECT_NE(c.evd.find("Diseño detenido antes de converger: "), std::string::npos);
  else if (tipej == "OPTIM" && WIFEXITED(r) && WEXITSTATUS(r) == 2)
    EXPECT_NE(c.evd.find("Diseño final no factible: restricción "), std::string::npos);
  else
    EXPECT_EQ(r, 0);
  return c;
}

TEST(PruebaPrograma, TestListsTheReferenceDesignAsIterationZeroOfAnOptimisation) {
  // An optimisation of one iteration is enough for its iteration 0.
  const std::string unaIteracion = "*PARAMETROS DE ANALISIS\n.>PROGRAMACION MATEMATICA.\n MAXIT = 1\n.*.>.EOF.\n";
  struct Caso {
    const char* archivo;
    const char* control;  // the line the option block follows
    double objetivo, r1;
    const char* listado;  // the problem's own listing in the data-and-results file
    std::string palabras;  // print words the file lacks
  } casos[] = {
      // D.7: costs by quantities; the pad's width against the base: 1 - 2.4 / 6.2.
      {"problems/cim5.kvz", " SISUNI = mkp\n", 6697.470667, 1 - 2.4 / 6.2, "ANALISIS CIMENTACION CIM5",
       "*CONTROL DE LA EJECUCION\n.>SALIDA DE RESULTADOS DE DISEÑO.\n ITERACIONES = TODAS ANALISIS = SI\n.*.>.EOF.\n"},
      // D.8: costs by quantities; 10 / 1.2 - 1.
      {"problems/cim2.kvz", " SISUNI = mkp\n", 1634.793, 10 / 1.2 - 1, "ANALISIS CIMENTACION CIM2", ""},
      // D.9: weighted weight; the strength check of the girder.
      {"problems/va10.kvz", " SISUNI = cmkp\n", 1780.212, 0.867494, "Propiedades viga VA10", ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.archivo);
    const std::string modelo = cambia(fixture(c.archivo), c.control, c.control + c.palabras + unaIteracion);
    const Corrida prueba = corre(modelo, "TEST"), optim = corre(modelo, "OPTIM");
    EXPECT_EQ(prueba.err.find("ERROR"), std::string::npos) << prueba.err;
    const std::string listado = primerListado(prueba.evd);
    ASSERT_FALSE(listado.empty()) << prueba.evd;
    EXPECT_EQ(listado, primerListado(optim.evd));
    EXPECT_NE(prueba.evd.find(" Iteracion:   0\n"), std::string::npos);
    EXPECT_NEAR(valorTras(listado, " Funcion Objetivo:", 16), c.objetivo, 1e-6 * c.objetivo);
    EXPECT_NEAR(valorTras(listado.substr(listado.find(" Restricciones:")), "     1 ", 14), c.r1, 1e-6 * std::max(1.0, c.r1));
    // Listed once: its own evaluation is the final results of a test.
    EXPECT_EQ(prueba.evd.find(" Variables de Diseño:", prueba.evd.find(" Variables de Diseño:") + 1), std::string::npos);
    EXPECT_NE(prueba.rst.find(c.listado), std::string::npos);
  }
}

// The ten-bar truss with every area 10 in2 (its values by an independent truss solution in the
// optimisation tests): weight 0.1 x 10 x (6 x 360 + 4 x 360 sqrt 2) lb, the stress of bar 1
// 1 - |N1| / (A 25000) = 0.2185, the most violated constraint the y displacement of node 2,
// 1 - 3.9396 / 2.
TEST(PruebaPrograma, TestListsAStructuralDesignWithItsAnalysis) {
  const std::string modelo = cambia(fixture("optimisation/celosia10_test.kvz"), "TIPEJ = TEST", "TIPEJ = OPTIM");
  const Corrida prueba = corre(modelo, "TEST"), optim = corre(modelo, "OPTIM");
  EXPECT_EQ(prueba.err.find("ERROR"), std::string::npos) << prueba.err;
  const std::string listado = primerListado(prueba.evd);
  ASSERT_FALSE(listado.empty()) << prueba.evd;
  EXPECT_EQ(listado, primerListado(optim.evd));
  EXPECT_NEAR(valorTras(listado, " Funcion Objetivo:", 16), 4196.4675, 1e-4);
  EXPECT_NEAR(valorTras(listado.substr(listado.find(" Restricciones:")), "     1 ", 14), 0.2185, 1e-4);
  EXPECT_NEAR(valorTras(listado, "Restricción más violada", 14), 1 - 3.9396 / 2, 1e-4);
  // By its print words, the analysis listings of the design.
  EXPECT_NE(prueba.rst.find("\n      2 -9.5224E-01 -3.9396E+00"), std::string::npos);
}

// The approximate methods on the special problems: the oscillation check of the cycles asks the
// constraint service, which took the reduction flags of a structural design for granted and ended
// the run as an unrecoverable error. Each run ends as a design run does, its final design judged.
TEST(PruebaPrograma, TheApproximateMethodsRunOnTheSpecialProblems) {
  const std::string metodo =
      "*PARAMETROS DE ANALISIS\n.>METODO DE OPTIMIZACION.\n METODO = DIAP\n.*.>.EOF.\n"
      ".>PROGRAMACION MATEMATICA.\n MAXIT = 5\n.*.>.EOF.\n.>OPTIMIZACION APROXIMADA.\n APRO = MMA\n.*.>.EOF.\n";
  for (const char* archivo : {"problems/cim5.kvz", "problems/cim2.kvz", "problems/va10.kvz"}) {
    SCOPED_TRACE(archivo);
    std::string modelo = fixture(archivo);
    const std::size_t p = modelo.find("*PARAMETROS DE DIS");
    ASSERT_NE(p, std::string::npos);
    modelo.insert(p, metodo);
    CarpetaTemporal dir;
    escribeBytes(dir.archivo("p.kvz"), modelo);
    const int r = ejecutaKorvane(dir, "p.kvz", "40118\n40124\n");
    const std::string err = utf8ACp1252(bytesDe(dir.archivo("p.err")));
    EXPECT_EQ(err.find("irrecuperable"), std::string::npos) << err;
    ASSERT_TRUE(WIFEXITED(r));
    // Five iterations a subproblem and the default cycle limit: converged, infeasible (2), or
    // stopped short, which the run says (7).
    EXPECT_TRUE(WEXITSTATUS(r) == 0 || WEXITSTATUS(r) == 2 || WEXITSTATUS(r) == 7) << WEXITSTATUS(r) << "\n" << err;
  }
}

// The analysis command on a special problem: there is no finite-element model to number or
// solve, so the command is refused saying why (exit status 1), where the analysis failed in the
// numbering of equations of a model without restraints. The design run after it is not hindered.
TEST(PruebaPrograma, TheAnalysisOfASpecialProblemIsRefusedSayingWhy) {
  for (const char* problema : {"cim5", "cim2", "va10"}) {
    SCOPED_TRACE(problema);
    CarpetaTemporal dir;
    escribeBytes(dir.archivo("p.kvz"), fixture(std::string("problems/") + problema + ".kvz"));
    const int r = ejecutaKorvane(dir, "p.kvz", "40120\n40124\n");
    const std::string errores = utf8ACp1252(bytesDe(dir.archivo("errores.txt")));
    ASSERT_TRUE(WIFEXITED(r));
    EXPECT_EQ(WEXITSTATUS(r), 1) << errores;
    std::string id = problema;
    std::transform(id.begin(), id.end(), id.begin(), [](unsigned char c) { return std::toupper(c); });
    EXPECT_NE(errores.find("* ATENCION * En Analizar\nEl problema cargado (IDPU = " + id +
                           ") no tiene modelo de elementos finitos:\n"),
              std::string::npos)
        << errores;
    EXPECT_EQ(errores.find("NUDR"), std::string::npos) << errores;
    EXPECT_EQ(errores.find("ERROR"), std::string::npos) << errores;
  }
}

}  // namespace
}  // namespace korvane::prueba
