// A design problem of the genetic algorithm loaded headless through the program: its group
// echoed whole in order, its flagged variables the parameters; a bad group stops the load.
#include <array>
#include <filesystem>
#include <sstream>

#include "genetic/entorno_ag.h"
#include "optdata/diseno_prueba.h"

namespace korvane::prueba {
namespace {

const std::string kFixture = std::string(KORVANE_TEST_DATA) + "/genetic/ag_celosia.kvz";

std::string texto(const CarpetaTemporal& dir, const char* archivo) {
  return utf8ACp1252(bytesDe(dir.archivo(archivo)));
}

// The names of the group's echo in a file, in order, and the value of one of them.
std::vector<std::string> nombresDelEco(const std::string& t, std::string& kountmx) {
  std::vector<std::string> v;
  std::size_t a = t.find("\n &GA\n");
  if (a == std::string::npos) return v;
  a += 6;
  for (std::size_t b = t.find('\n', a); b != std::string::npos && t.compare(a, 3, " /\n") != 0;
       a = b + 1, b = t.find('\n', a)) {
    const std::string l = t.substr(a, b - a);
    const std::string n = l.substr(1, l.find(" =") - 1);
    if (n == "KOUNTMX") kountmx = l.substr(l.find("= ") + 2);
    v.push_back(n);
  }
  return v;
}

TEST(ProgramaAG, TheGroupIsEchoedWholeToTheListingAndTheEvolutionFile) {
  CarpetaTemporal dir;
  std::filesystem::copy_file(kFixture, dir.archivo("ag.kvz"));
  const std::string datos = bytesDe(dir.archivo("ag.kvz"));
  ASSERT_EQ(ejecutaKorvane(dir, "ag.kvz", "40124\n"), 0);
  std::vector<std::string> esperados;
  for (const rt::VariableGrupo& v : GrupoGA()) esperados.emplace_back(v.nombre);
  ASSERT_EQ(esperados.size(), 122u);
  std::string k1, k2;
  EXPECT_EQ(nombresDelEco(texto(dir, "ag.rst"), k1), esperados);
  EXPECT_EQ(nombresDelEco(texto(dir, "ag.evd"), k2), esperados);
  EXPECT_EQ(k1, "7");   // as read
  EXPECT_EQ(k2, "25");  // MAXGEN
  const std::string rst = texto(dir, "ag.rst");
  EXPECT_NE(rst.find(" NPOSIBL = 16, 2*8, 57*32\n"), std::string::npos);
  EXPECT_NE(rst.find(" TIPOFE = 'Coef'\n"), std::string::npos);
  const std::string avs = texto(dir, "ag.avs");
  EXPECT_EQ(avs.find("ERROR"), std::string::npos) << avs;
  EXPECT_EQ(avs.find("no está disponible"), std::string::npos) << avs;
  EXPECT_EQ(bytesDe(dir.archivo("ag.kvz")), datos);
}

TEST(ProgramaAG, ABadGroupStopsTheLoad) {
  struct Caso {
    const char* de;
    const char* a;
    std::vector<std::string> avisos;
  };
  const Caso casos[] = {
      {" NPOPSIZ = 30,", " NPOPSIZ = 0,", {" ERROR datos AG: NPOPSIZ= 0 fuera de 1 a 500"}},
      {" MAXGEN = 25,", " MAXGEN = 25, NADA = 1,",
       {"En lectura de datos del Algoritmo Genético", "   En lectura de NML: iostat =    19",
        "NADA"}},
      // Reals that are not finite would make every fitness infinite or undefined; rates,
      // shares and penalty factors outside their ranges make the operators or the penalties
      // meaningless (a negative factor rewards a violation).
      {" FACT = 10.0,", " FACT = 1E999,", {" ERROR datos AG: FACT= Inf fuera de los valores finitos\n"}},
      {" FACT = 10.0,", " FACT = Inf,", {" ERROR datos AG: FACT= Inf fuera de los valores finitos\n"}},
      {" FACT = 10.0,", " FACT = NaN,", {" ERROR datos AG: FACT= NaN fuera de los valores finitos\n"}},
      {" FACT = 10.0,", " FACT = -1.0,", {" ERROR datos AG: FACT= -1.000000 fuera de los valores finitos >= 0\n"}},
      {" FACE = 2.0,", " FACE = -2.0,", {" ERROR datos AG: FACE= -2.000000 fuera de los valores finitos >= 0\n"}},
      {" PCROSS = 0.7,", " PCROSS = 7.5,", {" ERROR datos AG: PCROSS= 7.500000 fuera de 0 a 1\n"}},
      {" PCROSS = 0.7,", " PCROSS = NaN,", {" ERROR datos AG: PCROSS= NaN fuera de los valores finitos\n"}},
      {" PMUTATE = 0.03,", " PMUTATE = -3,", {" ERROR datos AG: PMUTATE= -3.000000 fuera de 0 a 1\n"}},
      {" PCREEP = 0.05,", " PCREEP = 1.5,", {" ERROR datos AG: PCREEP= 1.500000 fuera de 0 a 1\n"}},
      {" EXPT = 1.0,", " EXPT = -Inf,", {" ERROR datos AG: EXPT= -Inf fuera de los valores finitos\n"}},
      {" PARMIN = 3*0.0,", " PARMIN = 0.0, NaN, 0.0,", {" ERROR datos AG: PARMIN(2)= NaN fuera de los valores finitos\n"}},
      {" IELITE = 3,", " IELITE = 1000,", {" ERROR datos AG: IELITE= 1000 fuera de 0 a 3\n"}},
      {" IELITE = 3,", " IELITE = -1,", {" ERROR datos AG: IELITE= -1 fuera de 0 a 3\n"}},
      {" IEND = 0,", " IEND = 31,", {" ERROR datos AG: IEND= 31 fuera de 0 a 30\n"}},
      {" ISKIP = 0,", " ISKIP = -1,", {" ERROR datos AG: ISKIP= -1 fuera de 0 a 30\n"}},
      {" PORINFVAL = 0.4,", " PORINFVAL = 40,", {" ERROR datos AG: PORINFVAL= 40.00000 fuera de 0 a 1\n"}},
      {" PORDVALRP = 5.0", " PORDVALRP = 500.0", {" ERROR datos AG: PORDVALRP= 500.0000 fuera de 0 a 100\n"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.a);
    CarpetaTemporal dir;
    std::string datos = bytesDe(kFixture);
    const std::size_t p = datos.find(c.de);
    ASSERT_NE(p, std::string::npos);
    datos.replace(p, std::string(c.de).size(), c.a);
    escribeBytes(dir.archivo("ag.kvz"), datos);
    ASSERT_EQ(ejecutaKorvane(dir, "ag.kvz", "40120\n40124\n"), 5 << 8) << "a failed load";
    const std::string avs = texto(dir, "ag.avs");
    for (const std::string& a : c.avisos) EXPECT_NE(avs.find(a), std::string::npos) << a << "\n" << avs;
    EXPECT_NE(avs.find("No hay ningún modelo cargado."), std::string::npos) << avs;
    EXPECT_EQ(bytesDe(dir.archivo("ag.kvz")), datos);
  }
}

// The example of the genetic algorithm run headless through the drivers' evaluation: the least
// weight of the catalogue of areas. The truss is determinate (N = 0, -27.5, 12.5 kN): the
// smallest areas of the list 3e-5 .. 2.4e-4 that hold 2.75e5 are 3e-5, 1.2e-4 and 6e-5, and
// 78.5 (4 x 3e-5 + 3 x 1.2e-4 + 5 x 6e-5) = 0.06123. The run of the example's seed holds it from
// its seventh generation on: ten of its forty are run (the same generations, in a quarter of the
// time). The trace file holds one record a member (10 generations of 30) after its header, the
// lightest of them that design.
TEST(ProgramaAG, TheExampleRunsThroughTheDriversEvaluation) {
  CarpetaTemporal dir;
  std::string datos = bytesDe(std::string(KORVANE_TEST_DATA) + "/../../examples/celosia_ag.kvz");
  const std::size_t p = datos.find("MAXGEN = 40,");
  ASSERT_NE(p, std::string::npos);
  datos.replace(p, 12, "MAXGEN = 10,");
  escribeBytes(dir.archivo("celosia_ag.kvz"), datos);
  ASSERT_EQ(ejecutaKorvane(dir, "celosia_ag.kvz", "40121\n40124\n"), 0);
  const std::string avs = texto(dir, "celosia_ag.avs");
  EXPECT_EQ(avs.find("no está disponible"), std::string::npos) << avs;
  EXPECT_EQ(avs.find("No hay ningún modelo cargado"), std::string::npos) << avs;
  const std::string raya(35, '=');
  const std::size_t r = avs.find(raya + "\nResultados del diseño óptimo válido\n" + raya + "\n");
  ASSERT_NE(r, std::string::npos) << avs;
  const std::string informe = avs.substr(r);
  // Values below 0.1 (the weight, the areas in m2) in exponent form of their field's width.
  EXPECT_NE(informe.find("\nFunción objetivo= 6.1230E-02\n"), std::string::npos) << informe;
  EXPECT_NE(informe.find("\nFv =  6.123000E-02\n"), std::string::npos) << informe;
  EXPECT_NE(informe.find("\nVariables de propiedades\n" + std::string(24, '=') +
                         "\n   AREA= 3.00E-05   AREA= 1.20E-04   AREA= 6.00E-05\n"),
            std::string::npos)
      << informe;
  EXPECT_NE(texto(dir, "celosia_ag.evd").find(" Valor mínimo Función objetivo            6.1230000000E-002"),
            std::string::npos);
  const std::vector<std::string> traza = lineasDe(bytesDe(dir.archivo("Resultados/datosxyz.grf")));
  ASSERT_EQ(traza.size(), 1u + 10 * 30);
  EXPECT_EQ(traza[0], " 10 30 3");
  double mejor = 1e30;
  std::array<double, 3> areas{};
  for (std::size_t i = 1; i < traza.size(); ++i) {
    std::istringstream f(traza[i]);
    int n = 0;
    std::array<double, 3> a{};
    double fp = 0;
    ASSERT_TRUE(f >> n >> a[0] >> a[1] >> a[2] >> fp) << traza[i];
    EXPECT_EQ(n, static_cast<int>(i));
    if (fp < mejor) mejor = fp, areas = a;
  }
  EXPECT_NEAR(mejor, 78.5 * (4 * 3e-5 + 3 * 1.2e-4 + 5 * 6e-5), 1e-9);
  EXPECT_NEAR(areas[0], 3e-5, 1e-15);
  EXPECT_NEAR(areas[1], 1.2e-4, 1e-15);
  EXPECT_NEAR(areas[2], 6e-5, 1e-15);
  EXPECT_EQ(bytesDe(dir.archivo("celosia_ag.kvz")), datos);
}

// The run stopped by the user (4001, read at the first checkpoint, in the evaluation of the
// initial design) says it was interrupted and nothing against the design, whose evaluation it
// broke off; the next run of the same problem goes to its end.
TEST(ProgramaAG, AnInterruptedRunSaysSoAndTheNextRunEnds) {
  CarpetaTemporal dir;
  std::string datos = bytesDe(std::string(KORVANE_TEST_DATA) + "/../../examples/celosia_ag.kvz");
  const std::size_t p = datos.find("MAXGEN = 40,");
  ASSERT_NE(p, std::string::npos);
  escribeBytes(dir.archivo("celosia_ag.kvz"), datos.replace(p, 12, "MAXGEN = 3, "));
  EXPECT_EQ(ejecutaKorvane(dir, "celosia_ag.kvz", "40121\n4001\n40121\n40124\n"), 3 << 8);
  const std::string avs = texto(dir, "celosia_ag.avs");
  const std::size_t parada =
      avs.find("* ATENCION * En Algoritmos genéticos\nProceso interrumpido por la orden 4001");
  ASSERT_NE(parada, std::string::npos) << avs;
  EXPECT_EQ(avs.find("Estructura inicial no válida"), std::string::npos) << avs;
  EXPECT_NE(avs.find("Resultados del diseño óptimo válido", parada), std::string::npos) << avs;
}

// The same problem loaded in the process: the flagged variables 1 and 3 are the parameters.
class CargaAG : public ConDiseno {};

TEST_F(CargaAG, FlaggedVariablesOfALoadedProblemAreTheParameters) {
  RegistraPasosAG();
  ASSERT_EQ(cargaDiseno(bytesDe(kFixture)), 0) << avisos();
  EXPECT_EQ(comunAG.NPARAM, 2);
  EXPECT_DOUBLE_EQ(comunAG.PARMIN(1), 3.0e-5);
  EXPECT_DOUBLE_EQ(comunAG.PARMAX(1), 2.4e-4);
  EXPECT_DOUBLE_EQ(comunAG.PARMIN(2), 0.6);
  EXPECT_DOUBLE_EQ(comunAG.PARMAX(2), 3.0);
  EXPECT_EQ(codificacionAG.tipo(1).sv(), "CONT");
  EXPECT_EQ(codificacionAG.tipo(2).sv(), "ESP1");
  EXPECT_EQ(comunAG.NPOPSIZ, 30);
  EXPECT_EQ(comunAG.NCHILD, 2);
}

}  // namespace
}  // namespace korvane::prueba
