// The end of a design run as the user meets it, headless through the program: the final design
// judged with all its constraints, a design that violates one beyond ACC said to be infeasible, a
// run that stopped before it converged said to have stopped, with why and what can be changed,
// and the classic trusses designed from their usual starts.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "optimisation/entorno_optim.h"
#include "rt/carpeta.h"

namespace korvane::prueba {
namespace {

using Corrida = CorridaKorvane;

// The automatic design (40118) of the model text, then the end of the session.
Corrida disena(const std::string& modelo, const std::string& entrada = "40118\n40124\n") {
  return corridaKorvane("m", modelo, entrada);
}

// The last objective listed in the evolution file.
double ultimoObjetivo(const std::string& evd) {
  const std::string clave = " Funcion Objetivo:  ";
  const auto p = evd.rfind(clave);
  return p == std::string::npos ? std::nan("") : std::stod(evd.substr(p + clave.size(), 16));
}

// The ten-bar truss of the model text by the method, solver and approximation, from all areas
// 10 in2.
std::string celosia(std::string t, const std::string& metodo, const std::string& algoritmo,
                    const std::string& opciones = "") {
  t = cambia(t, " METODO = DIEX", " METODO = " + metodo);
  t = cambia(t, " ALGO = PMSQ", " ALGO = " + algoritmo);
  if (!opciones.empty())
    t = cambia(t, ">COORDENADAS", ".>CONTROL DE LA OPTIMIZACION.\n" + opciones + ".*.>.EOF.\n>COORDENADAS");
  return t;
}

// The second load case (150 kip down at nodes 2 and 4, 50 kip up at nodes 1 and 3).
std::string caso2(const std::string& metodo, const std::string& algoritmo, const std::string& opciones = "") {
  return celosia(datos("celosia10_caso2.kvz"), metodo, algoritmo, opciones);
}

// The first load case (100 kip down at nodes 2 and 4), the shipped example.
std::string caso1(const std::string& metodo, const std::string& algoritmo, const std::string& opciones = "") {
  return celosia(bytesDe(std::string(KORVANE_TEST_DATA) + "/../../examples/celosia10.kvz"), metodo, algoritmo,
                 opciones);
}

// The summary of a run on standard output: final objective, worst constraint, and the cycles
// (or the solver's iterations) and analyses.
struct Resumen {
  double objetivo = std::nan(""), peor = std::nan("");
  int ciclos = -1, analisis = -1;
  bool detenido = false;  // the run said that it stopped before it converged
};
Resumen resumen(const std::string& salida) {
  Resumen r;
  auto s = salida.find(" Diseño terminado\n");
  if (s == std::string::npos) {
    s = salida.find(" Diseño detenido antes de converger: ");
    r.detenido = s != std::string::npos;
  }
  EXPECT_NE(s, std::string::npos) << salida;
  if (s == std::string::npos) return r;
  // The reason and the advice of a run that stopped take the lines before the objective's.
  s = salida.find(" Función objetivo final:", s);
  EXPECT_NE(s, std::string::npos) << salida;
  if (s == std::string::npos) return r;
  std::istringstream lineas(salida.substr(s));
  std::string objetivo, peor, cuentas;
  std::getline(lineas, objetivo);
  std::getline(lineas, peor);
  std::getline(lineas, cuentas);
  EXPECT_EQ(objetivo.rfind(" Función objetivo final:", 0), 0u) << objetivo;
  EXPECT_EQ(peor.rfind(" Restricción más violada: ", 0), 0u) << peor;
  if (objetivo.find(':') != std::string::npos) r.objetivo = std::stod(objetivo.substr(objetivo.find(':') + 1));
  if (peor.find('=') != std::string::npos) r.peor = std::stod(peor.substr(peor.find('=') + 1));
  if (std::sscanf(cuentas.c_str(), " Subproblemas: %d   Análisis: %d", &r.ciclos, &r.analisis) != 2 &&
      std::sscanf(cuentas.c_str(), " Iteraciones: %d   Análisis: %d", &r.ciclos, &r.analisis) != 2)
    ADD_FAILURE() << cuentas;
  return r;
}

// With every area bounded by 4 in2 no design holds the tip displacement of the second load case
// (at 4 in2 everywhere it is five times its limit of 2 in): the reverse-communication solver
// ends on such a design, and the run says so in the evolution file, the results listing and the
// warnings, and on standard error, and its exit status is the infeasible design's, 2.
TEST(DisenoFinal, AnInfeasibleFinalDesignIsSaidToBeSo) {
  const Corrida c = disena(cambia(caso2("DIEX", "PMRC"), " 1 - 10  AREA  0.1  10.0  100.0", " 1 - 10  AREA  0.1  4.0  4.0"));
  const std::string linea = "Diseño final no factible: restricción ";
  EXPECT_NE(c.evd.find(" " + linea), std::string::npos) << c.evd.substr(c.evd.size() - 2000);
  EXPECT_NE(c.rst.find(" " + linea), std::string::npos);
  EXPECT_NE(c.avs.find(linea), std::string::npos) << c.avs;
  const auto e = c.errores.find(linea);
  ASSERT_NE(e, std::string::npos) << c.errores;
  const auto igual = c.errores.find(" = ", e);
  ASSERT_NE(igual, std::string::npos) << c.errores;
  EXPECT_LT(std::stod(c.errores.substr(igual + 3, 14)), -1.0) << c.errores;
  EXPECT_EQ(c.estado, 2) << c.errores;
}

// The ten-bar truss of the second load case by the direct method and the reverse-communication
// solver reaches the published optimum 4676.9 lb feasible within ACC (1e-4). It once stopped with
// the stress of bar 6 over its limit by a thousandth: its test of the complementarity weighs a
// violation by its multiplier, and it now asks every constraint to hold within ACC too.
TEST(DisenoFinal, TheReverseCommunicationSolverEndsFeasible) {
  const Corrida c = disena(caso2("DIEX", "PMRC"));
  EXPECT_EQ(c.estado, 0) << c.errores;
  const Resumen r = resumen(c.salida);
  EXPECT_NEAR(r.objetivo, 4676.9, 0.001 * 4676.9);
  EXPECT_GE(r.peor, -1e-4);
  EXPECT_EQ(c.avs.find("no factible"), std::string::npos) << c.avs;
}

// The same problem by the direct method and PMSQL ends feasible, near the published optimum
// 4676.9 lb, without the line.
TEST(DisenoFinal, AFeasibleFinalDesignSaysNothing) {
  const Corrida c = disena(caso2("DIEX", "PMSQ"));
  EXPECT_EQ(c.estado, 0) << c.errores;
  EXPECT_NEAR(ultimoObjetivo(c.evd), 4676.9, 0.001 * 4676.9);
  EXPECT_EQ(c.avs.find("no factible"), std::string::npos) << c.avs;
  EXPECT_EQ(c.errores.find("no factible"), std::string::npos) << c.errores;
}

// The listing that ends the run shows the final design's sections: the weight of the areas it
// lists, 0.1 (360 (A1 + ... + A6) + 509.117 (A7 + ... + A10)), is the final objective, and they
// are no longer the starting 10 in2.
TEST(DisenoFinal, TheFinalListingShowsTheFinalDesignsSections) {
  const Corrida c = disena(caso2("DIEX", "PMSQ"));
  const std::string titulo = "P R O P I E D A D E S   G E O M E T R I C A S";
  const auto p = c.rst.rfind(titulo);
  ASSERT_NE(p, std::string::npos);
  ASSERT_NE(c.rst.find(titulo), p) << "the load's listing and the final one";
  std::istringstream lineas(c.rst.substr(p));
  std::string l;
  std::vector<double> areas;
  while (std::getline(lineas, l) && areas.size() < 10) {
    std::istringstream w(l);
    std::string guion;
    int k = 0;
    double a = 0;
    if (w >> guion >> k >> a && guion == "-" && k == static_cast<int>(areas.size()) + 1) areas.push_back(a);
  }
  ASSERT_EQ(areas.size(), 10u) << c.rst.substr(p, 1500);
  double w = 0;
  for (int i = 0; i < 10; ++i) w += 0.1 * (i < 6 ? 360.0 : 360.0 * std::sqrt(2.0)) * areas[static_cast<std::size_t>(i)];
  EXPECT_NEAR(w, ultimoObjetivo(c.evd), 1e-4 * w);
  EXPECT_NE(areas[0], 10.0);
}

// COMPDER = SI compares the analytic derivatives of the starting design with forward differences
// of step 1e-6 on the results file: the weight is linear in the areas and the responses smooth, so
// they agree within a hundredth of a percent; the solver goes on with its own (analytic) ones and
// reaches the same design as without the check. So with the method of fewer solves (the
// default), the adjoint and the direct method.
TEST(DisenoFinal, TheDerivativeCheckIsListed) {
  for (const char* forma : {"", "\n TIPDANA = ADJU", "\n TIPDANA = NORM"}) {
    SCOPED_TRACE(forma);
    std::string t = cambia(caso2("DIEX", "PMSQ"), " EPSD = 1.0E-6", std::string(" EPSD = 1.0E-6\n COMPDER = SI") + forma);
    const Corrida c = disena(t);
    EXPECT_EQ(c.estado, 0) << c.errores;
    const auto o = c.rst.find("Comparacion Derivadas Funcion Objetivo (%):");
    const auto r = c.rst.find("Comparacion Derivadas Restricciones (%):");
    ASSERT_NE(o, std::string::npos) << c.rst.substr(0, 3000);
    ASSERT_NE(r, std::string::npos);
    EXPECT_EQ(c.rst.find("Comparacion Derivadas Funcion Objetivo (%):", o + 1), std::string::npos) << "once a run";
    std::istringstream valores(c.rst.substr(o));
    std::string l;
    int n = 0;
    while (std::getline(valores, l)) {
      if (l.find("Rest.") != std::string::npos || l.find("Comparacion") != std::string::npos) continue;
      // The listing ends at the first line that is not of numbers.
      if (l.find_first_not_of(" 0123456789.-=") != std::string::npos) break;
      std::istringstream w(l);
      double e = 0;
      while (w >> e) {
        ++n;
        EXPECT_LT(std::fabs(e), 0.01) << l;
      }
    }
    // Ten objective derivatives and ten for each of the 18 constraints.
    EXPECT_EQ(n, 10 + 18 * 10);
    EXPECT_NEAR(ultimoObjetivo(c.evd), 4676.9, 0.001 * 4676.9);
  }
}

// A design without constraints has no most violated one: the design results say so.
TEST(DisenoFinal, ADesignWithoutConstraintsSaysSo) {
  std::string t = datos("celosia10_test.kvz");
  t = t.substr(0, t.find(">RESTRICCIONES DE TENSION"));
  const Corrida c = disena(t);
  EXPECT_NE(c.evd.find("\n  Sin restricciones de diseño\n"), std::string::npos) << c.evd;
  EXPECT_EQ(c.evd.find("Restricción más violada"), std::string::npos);
  EXPECT_EQ(c.evd.find("+309"), std::string::npos);
}

// The ten-bar truss of the second load case by the dual of the moving-asymptote approximation,
// from all areas 10 in2 (its displacement constraints violated by 97 %): the published optimum
// 4676.9 lb within a thousandth, feasible, in at most 15 cycles, and the summary of the run on
// standard output.
TEST(DisenoFinal, TheTenBarTrussCaseTwoByTheDualOfTheMovingAsymptotes) {
  const Corrida c = disena(caso2("DUAP", "PMRC", " APRO = MMA\n LIMOV = NO\n"));
  EXPECT_EQ(c.estado, 0) << c.errores;
  EXPECT_NE(c.evd.find("Subproblema elástico"), std::string::npos) << "the start violates its constraints";
  EXPECT_NEAR(ultimoObjetivo(c.evd), 4676.9, 0.001 * 4676.9);
  EXPECT_EQ(c.avs.find("no factible"), std::string::npos) << c.avs;
  const Resumen r = resumen(c.salida);
  EXPECT_NEAR(r.objetivo, 4676.9, 0.001 * 4676.9);
  EXPECT_GE(r.peor, -1e-4);
  EXPECT_LE(r.ciclos, 15);
  EXPECT_GE(r.analisis, r.ciclos);
}

// The classic trusses from their usual starts by the design methods: the optimum
// published for the problem within a thousandth, feasible within ACC (1e-4), an approximate method in at
// most 15 cycles. The direct method with forward differences on case I (5060.8 lb) once stopped
// 0.13 % above, its quasi-Newton curvature holding back the step while the Lagrangian still fell
// (bar 6 at 0.32 in2 of the optimum's 0.55); the primal subproblems of the asymptotes and of the
// hybrid, solved only to ACC, stopped where their first quasi-Newton steps predicted less than
// ACC, and the cycles settled above the optimum: 0.15 % on case II (4676.9 lb), 0.3 % on the
// 25-bar tower of the benchmarks (545.2 lb, two load cases, displacements of 0.35 in, from areas
// of 2 in2). The asymptotes on case I end in 15 cycles, the run ending at the first solved cycle
// whose objective settled (waiting for a second one took a 16th).
TEST(DisenoFinal, TheClassicTrussesReachTheirPublishedOptimaByEachMethod) {
  struct Caso {
    const char* nombre;
    std::string modelo;
    double optimo;
    bool aproximado;
  } casos[] = {
      {"I DIEX PMSQ DFF", caso1("DIEX", "PMSQ"), 5060.8, false},
      {"I DIAP PMSQ MMA", caso1("DIAP", "PMSQ", " APRO = MMA\n LIMOV = NO\n"), 5060.8, true},
      {"II DIAP PMSQ MMA", caso2("DIAP", "PMSQ", " APRO = MMA\n LIMOV = NO\n"), 4676.9, true},
      {"25 DIAP PMSQ SHA",
       celosia(bytesDe(std::string(KORVANE_TEST_DATA) + "/../../bench/datos/torre25.kvz"), "DIAP", "PMSQ",
               " APRO = SHA\n LIMOV = NO\n"),
       545.2, true},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nombre);
    const Corrida c = disena(k.modelo);
    EXPECT_EQ(c.estado, 0) << c.errores;
    const Resumen r = resumen(c.salida);
    EXPECT_NEAR(r.objetivo, k.optimo, 0.001 * k.optimo);
    EXPECT_GE(r.peor, -1e-4);
    if (k.aproximado) {
      EXPECT_LE(r.ciclos, 15);
    }
    EXPECT_EQ(c.err.find("ERROR"), std::string::npos) << c.err;
  }
}


// The 25-bar tower of the benchmarks (545.2 lb) from its usual start.
std::string torre25(const std::string& metodo, const std::string& algoritmo, const std::string& opciones) {
  return celosia(bytesDe(std::string(KORVANE_TEST_DATA) + "/../../bench/datos/torre25.kvz"), metodo, algoritmo,
                 opciones);
}

// Whether the text says, in lines of the box's width, that the run stopped before it converged
// for the reason given (its start) and with the advice given (its start).
bool diceDetenido(const std::string& texto, const std::string& motivo, const std::string& consejo) {
  std::string unido;
  for (char ch : texto) unido += ch == '\n' ? ' ' : ch;
  for (std::size_t p = 0; (p = unido.find("Diseño detenido antes de converger: ", p)) != std::string::npos; ++p) {
    const std::string resto = unido.substr(p + 36, 400);
    std::string plano;
    for (std::size_t i = 0; i < resto.size(); ++i)
      if (!(resto[i] == ' ' && i + 1 < resto.size() && resto[i + 1] == ' ')) plano += resto[i];
    if (plano.rfind(motivo, 0) == 0 && plano.find(consejo, motivo.size()) != std::string::npos) return true;
  }
  return false;
}

// The tower by the hybrid approximation solved by PMRCAD. With the built-in move limits (a tenth
// of each area a cycle) its bars 1, 4 and 5, which must shrink from 2 in2 to about 0.01, need
// some fifty cycles: the run once stopped "converged" at cycle 23, 1.4 % above the optimum, where
// the solver's first step from the unit matrix (the gradient, small on those light bars) predicted
// a gain below ACC at once, while the weight still fell 0.15 % a cycle. It now makes its 40 cycles
// and says that it stopped there, and what can be changed, in every place the user looks; without
// move limits the same run reaches the published optimum.
TEST(DisenoFinal, TheTowerStopsAtItsCycleLimitAndSaysSo) {
  const Corrida c = disena(torre25("DIAP", "PMRC", " APRO = SHA\n"));
  EXPECT_EQ(c.estado, 7) << c.errores;
  EXPECT_EQ(c.evd.find("Satisfecho el criterio de convergencia"), std::string::npos);
  const std::string motivo = "alcanzado el número máximo de subproblemas (MAXISU = 40)";
  const std::string consejo = "Aumente MAXISU, o quite los límites de movimiento (LIMOV = NO), que la aproximación SHA no necesita.";
  for (const std::string* t : {&c.evd, &c.rst, &c.avs, &c.errores, &c.salida})
    EXPECT_TRUE(diceDetenido(*t, motivo, consejo)) << *t;
  EXPECT_NE(c.errores.find("Estado de salida 7: diseño detenido antes de converger"), std::string::npos) << c.errores;
  EXPECT_EQ(c.salida.find(" Diseño terminado"), std::string::npos);
  const Resumen r = resumen(c.salida);
  EXPECT_TRUE(r.detenido);
  EXPECT_EQ(r.ciclos, 40);
  // Its last design is listed: feasible, lighter than where it once stopped, short of the optimum.
  EXPECT_GE(r.peor, -1e-4);
  EXPECT_LT(r.objetivo, 552.0);
  EXPECT_GT(r.objetivo, 545.2);

  const Corrida libre = disena(torre25("DIAP", "PMRC", " APRO = SHA\n LIMOV = NO\n"));
  EXPECT_EQ(libre.estado, 0) << libre.errores;
  const Resumen q = resumen(libre.salida);
  EXPECT_FALSE(q.detenido);
  EXPECT_NEAR(q.objetivo, 545.2, 0.001 * 545.2);
  EXPECT_GE(q.peor, -1e-4);
}

// The dual of the moving asymptotes on case II from every area at 100 in2 without move limits,
// and from the usual start within the built-in limits in up to 100 cycles: it once stopped at
// its fifth and 45th cycles with an unrecoverable error (the maximiser out of evaluations far from
// the maximum, and out of rising steps at its rounding near it), where the primal solutions of the
// same approximation and the dual of the hybrid went on. Both reach the published optimum.
TEST(DisenoFinal, TheDualOfTheAsymptotesSolvesItsSubproblemsFromEveryStart) {
  const std::string cien = cambia(caso2("DUAP", "PMRC", " APRO = MMA\n LIMOV = NO\n"), " 1 - 10  AREA  0.1  10.0  100.0",
                                  " 1 - 10  AREA  0.1  100.0  100.0");
  for (const std::string& modelo : {cien, caso2("DUAP", "PMRC", " APRO = MMA\n MAXISU = 100\n")}) {
    const Corrida c = disena(modelo);
    EXPECT_EQ(c.estado, 0) << c.errores;
    EXPECT_EQ(c.err.find("irrecuperable"), std::string::npos) << c.err;
    const Resumen r = resumen(c.salida);
    EXPECT_FALSE(r.detenido);
    EXPECT_NEAR(r.objetivo, 4676.9, 0.001 * 4676.9);
    EXPECT_GE(r.peor, -1e-4);
  }
}

// A dual that cannot reach its maximum (two evaluations allowed) is started again from the
// multipliers it reached, nine times, then asks; headless the answer is to finish: the run ends on
// the last design it evaluated, evaluated and listed again with all its constraints, and says that
// it stopped, with the status 7 instead of an unrecoverable error.
TEST(DisenoFinal, ADualThatCannotSolveItsSubproblemEndsOnItsLastDesign) {
  const Corrida c = disena(cambia(caso2("DUAP", "PMRC", " APRO = MMA\n LIMOV = NO\n"), " MAXIT = 100", " MAXIT = 2"));
  EXPECT_EQ(c.estado, 7) << c.errores;
  EXPECT_EQ(c.err.find("irrecuperable"), std::string::npos) << c.err;
  int intentos = 0;
  for (std::size_t p = c.evd.find("Continuacion (multiplicadores"); p != std::string::npos;
       p = c.evd.find("Continuacion (multiplicadores", p + 1))
    ++intentos;
  EXPECT_EQ(intentos, 9);
  const std::string consejo = "Revise el archivo de errores (.err); MAXIT limita las iteraciones de cada subproblema.";
  for (const std::string* t : {&c.evd, &c.avs, &c.salida})
    EXPECT_TRUE(diceDetenido(*t, "el subproblema del ciclo 1 no se resolvió", consejo)) << *t;
  // The first cycle's design is the start: all areas 10 in2, 0.1 x 10 x (6 x 360 + 4 x 509.117)
  // lb, listed as the final design.
  const Resumen r = resumen(c.salida);
  EXPECT_NEAR(r.objetivo, 0.1 * 10 * (6 * 360 + 4 * 360 * std::sqrt(2.0)), 1e-2);
  EXPECT_NEAR(ultimoObjetivo(c.evd), r.objetivo, 1e-2);
}

// The direct method on case I with 20 iterations a start: its first start ends at that limit
// (the solver's code 1) and the second, from the design reached, converges. The summary counts the
// iterations of both starts (it once counted the last start's only).
TEST(DisenoFinal, TheSummaryCountsTheIterationsOfEveryStart) {
  const Corrida c = disena(cambia(caso1("DIEX", "PMSQ"), " MAXIT = 100", " MAXIT = 20"));
  EXPECT_EQ(c.estado, 0) << c.errores;
  // The iterations listed: 0 to 19 of the first start, then 0 to n of the second.
  std::vector<int> listadas;
  for (std::size_t p = c.evd.find(" Iteracion: "); p != std::string::npos; p = c.evd.find(" Iteracion: ", p + 1))
    listadas.push_back(std::stoi(c.evd.substr(p + 12, 4)));
  ASSERT_GE(listadas.size(), 22u);
  EXPECT_EQ(listadas[19], 19);
  EXPECT_EQ(listadas[20], 0);
  const Resumen r = resumen(c.salida);
  EXPECT_EQ(r.ciclos, 20 + listadas.back());
  EXPECT_NEAR(r.objetivo, 5060.8, 0.001 * 5060.8);
}

}  // namespace
}  // namespace korvane::prueba
