// Runs of the approximate optimisation on a programme without structure, whose optimum is known
// in closed form, with each approximation and solver; the end codes, the questions and the
// restarts.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "optimisation/entorno_aproximada.h"
#include "optimisation/entorno_optim.h"

namespace korvane::prueba {
namespace {

class Aproximada : public ConAproximada {
 protected:
  void SetUp() override {
    ConAproximada::SetUp();
    creaProblema(reciprocos());
    opcion("ACC", 1e-6);
  }
  void optimo(double tolerancia, double toleranciaF = 0) {
    const std::vector<double> v = x();
    const double esperado[] = {6, 12, 18};
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(v[i], esperado[i], tolerancia * esperado[i]) << i;
    double f = 0;
    EXPECT_EQ(LECMDD1("FOBJ", f), 0);
    EXPECT_NEAR(f, 36, (toleranciaF > 0 ? toleranciaF : tolerancia) * 36);
  }
  // Whether a box the run showed holds the text.
  static bool caja(const std::string& texto) {
    for (const auto& c : kit::cajasRegistradas())
      if (contiene(c.texto, texto)) return true;
    return false;
  }
  static int cuenta(const std::string& texto, const std::string& trozo) {
    int n = 0;
    for (std::size_t p = texto.find(trozo); p != std::string::npos; p = texto.find(trozo, p + 1)) ++n;
    return n;
  }
};

TEST_F(Aproximada, HybridIsExactHereAndEndsInTheFirstSubproblems) {
  opcion("LIMOV", "NO");
  for (const char* algo : {"PMSQ", "PMRC"}) {
    SCOPED_TRACE(algo);
    for (int i = 0; i < 3; ++i) dd("VOPT")[i] = 10;
    ASSERT_EQ(corre("DIAP", algo, "SHA "), 0) << err();
    optimo(1e-4);
    EXPECT_LE(NITSUB, 3);
  }
  EXPECT_TRUE(contiene(evdTexto(), " Subproblema    1\n"));
}

TEST_F(Aproximada, MovingAsymptotesConverge) {
  // The asymptotes bound the moves themselves; within the default limits of a tenth the first
  // subproblem (g = -0.4 at x0) would have no feasible point.
  opcion("LIMOV", "NO");
  ASSERT_EQ(corre("DIAP", "PMSQ", "MMA "), 0) << err();
  EXPECT_LE(NITSUB, 40);
  // The solver stops on the objective's accuracy: the design is near the square root of it.
  optimo(1e-3, 1e-4);
}

TEST_F(Aproximada, LinearWithShrinkingMoveLimits) {
  opcion("INCV", 0.3);
  opcion("FACLV", 0.85);
  opcionE("MAXS", 60);
  ASSERT_EQ(corre("DIAP", "PMSQ", "SLA "), 0) << err();
  optimo(5e-3);
}

TEST_F(Aproximada, TheDualOfTheHybridAndOfTheAsymptotes) {
  // The design of the multipliers holds its constraint within the run's accuracy (the dual's
  // gradient is driven below a tenth of ACC, not only its value to ACC).
  opcion("LIMOV", "NO");
  ASSERT_EQ(corre("DUAP", "PMRC", "SHA "), 0) << err();
  EXPECT_LE(NITSUB, 3);
  optimo(1e-4);
  EXPECT_GE(dd("G")[0], -1e-7);
  EXPECT_NEAR(*dd("MUL"), 36, 36e-4);
  // The asymptotes' own box (within a tenth the first subproblem has no feasible point, and
  // its dual no maximum).
  for (int i = 0; i < 3; ++i) dd("VOPT")[i] = 10;
  ASSERT_EQ(corre("DUAP", "PMRC", "MMA "), 0) << err();
  optimo(1e-3, 1e-4);
}

// Within move limits of a tenth of (10, 10, 10) the first subproblem has no feasible point
// (1/x1 + 4/x2 + 9/x3 >= 14/11 > 1 on [9, 11]^3, g0 = -0.4). Every approximation, in the primal
// by both solvers and through the dual, solves it elastic (its constraint relaxed at a price):
// the first cycle moves the design toward feasibility as far as the limits let it (a tenth more
// on every area lifts g by 0.13), and the run ends feasible. The linear approximation needs its
// limits shrinking to settle; the reciprocal one (and the power one with its exponent 2, which is
// the same) approximates the linear objective by a concave function and only ends feasible near
// the optimum; the others reach (6, 12, 18), 36.
TEST_F(Aproximada, AnInfeasibleStartMovesTowardFeasibilityAndEndsFeasible) {
  struct Caso {
    const char *meto, *algo, *apro;
    bool optimo = true;
  };
  for (const Caso& c : {Caso{"DIAP", "PMSQ", "SLA "}, Caso{"DIAP", "PMSQ", "SIA ", false}, Caso{"DIAP", "PMSQ", "SHA "},
                        Caso{"DIAP", "PMSQ", "GPA ", false}, Caso{"DIAP", "PMSQ", "GHA "}, Caso{"DIAP", "PMSQ", "MMA "},
                        Caso{"DIAP", "PMRC", "SLA "}, Caso{"DIAP", "PMRC", "SHA "}, Caso{"DIAP", "PMRC", "GHA "},
                        Caso{"DIAP", "PMRC", "MMA "}, Caso{"DUAP", "PMRC", "SHA "}, Caso{"DUAP", "PMRC", "MMA "}}) {
    SCOPED_TRACE(std::string(c.meto) + " " + c.algo + " " + c.apro);
    for (int i = 0; i < 3; ++i) dd("VOPT")[i] = 10;
    std::vector<double> g1;
    int ciclos = 0;
    pasosAproximada.objetivo = [&] {
      valores();
      if (++ciclos == 1) g1 = {dd("G")[0]};
    };
    const bool lineal = std::string(c.apro) == "SLA ";
    opcion("INCV", lineal ? 0.3 : 0.1);
    opcion("FACLV", lineal ? 0.85 : 1.0);
    opcion("PGPA", 2.0);
    opcionE("MAXS", 60);
    const int fin = corre(c.meto, c.algo, c.apro);
    if (c.optimo) {
      EXPECT_EQ(fin, 0) << err();
    }
    if (g1.size() != 1u) {
      ADD_FAILURE() << "no cycle";
      continue;
    }
    EXPECT_GT(g1[0], -0.4 + 0.1);
    valores();
    EXPECT_GE(dd("G")[0], -1e-6);
    // Near the optimum the objective is flat to the first order: 1e-3 on it is 3 % on x.
    if (c.optimo) optimo(3e-2, 1e-3);
    EXPECT_TRUE(contiene(evdTexto(), "Subproblema elástico")) << evdTexto();
  }
}

// At listing level 1 every step of the dual is listed with the negated dual function.
TEST_F(Aproximada, TheStepsOfTheDualAreListed) {
  {
    parDiseno();
    int p = 0;
    ASSERT_EQ(BUSCA("IMRO", p), 0);
    enteroMD(p) = 1;
  }
  ASSERT_EQ(corre("DUAP", "PMRC", "SHA "), 0) << err();
  EXPECT_TRUE(contiene(contenido(".rst"), "    ITERACION     1")) << contenido(".rst");
}

TEST_F(Aproximada, TheCycleLimitAsksAndEitherAnswerEndsWithCodeOne) {
  opcionE("MAXS", 1);
  opcion("INCV", 0.01);
  kit::encolaRespuesta(kit::Respuesta::No);
  EXPECT_EQ(corre("DIAP", "PMSQ", "SLA "), 1);
  EXPECT_EQ(EstadoProceso, 0);
  EXPECT_EQ(NITSUB, 1);
  EXPECT_TRUE(contiene(err(), "Numero maximo de subproblemas"));
  EXPECT_TRUE(caja("**ERROR** Numero maximo de subproblemas\nFinalizar Si / No ?"));
  // Whatever the answer, the run says that it stopped short, and what can be changed.
  EXPECT_TRUE(caja("Diseño detenido antes de converger: alcanzado el número máximo de subproblemas\n(MAXISU = 1)"));
  EXPECT_TRUE(contiene(evdTexto(), " Diseño detenido antes de converger: alcanzado el número máximo de subproblemas\n (MAXISU = 1)\n Aumente MAXISU para dejar continuar los ciclos.\n")) << evdTexto().substr(evdTexto().size() - 600);
  // Yes ends the run normally too, with no unrecoverable report.
  for (int i = 0; i < 3; ++i) dd("VOPT")[i] = 10;
  kit::encolaRespuesta(kit::Respuesta::Si);
  EXPECT_EQ(corre("DIAP", "PMSQ", "SLA "), 1);
  EXPECT_EQ(EstadoProceso, 0);
  EXPECT_FALSE(contiene(err(), "irrecuperable"));
}

TEST_F(Aproximada, AConvergenceWithAViolatedConstraintGoesOn) {
  opcion("LIMOV", "NO");
  violacionesForzadas_ = 1;
  ASSERT_EQ(corre("DIAP", "PMSQ", "SHA "), 0) << err();
  // The first convergence was not accepted: the constraints were evaluated twice, the set-up
  // (with the reduction) ran again, and more cycles followed.
  EXPECT_EQ(restricciones_, 2);
  EXPECT_GE(preparaciones_, 3);
  EXPECT_GE(NITSUB, 2);
}

TEST_F(Aproximada, AConvergenceThatNeverMeetsTheConstraintsStopsAtTheCycleLimit) {
  opcion("LIMOV", "NO");
  opcionE("MAXS", 3);
  violacionesForzadas_ = 1000;
  kit::encolaRespuesta(kit::Respuesta::No);
  EXPECT_EQ(corre("DIAP", "PMSQ", "SHA "), 1);
  EXPECT_EQ(NITSUB, 3);
  EXPECT_EQ(EstadoProceso, 0);
  EXPECT_TRUE(contiene(err(), "Numero maximo de subproblemas"));
}

TEST_F(Aproximada, ASolverFailureIsRestartedNineTimesThenAsked) {
  // With one iteration allowed every solve ends with PMSQL's code 1.
  opcionE("MAXI", 1);
  opcionE("MAXS", 1);
  kit::encolaRespuesta(kit::Respuesta::No);  // go on with the design reached
  kit::encolaRespuesta(kit::Respuesta::No);  // the cycle limit
  EXPECT_EQ(corre("DIAP", "PMSQ", "SHA "), 1);
  EXPECT_EQ(cuenta(err(), "* en algoritmo PMSQL"), 10);
  EXPECT_EQ(cuenta(evdTexto(), "Continuacion (diseño inicial el último alcanzado)"), 9);
  EXPECT_TRUE(caja("** ERROR ** En alg. de optimizacion PMSQL"));
}

// A solver that may take no iteration leaves the design where it was: its variables have not
// moved, but that says nothing of the optimum, so the run goes on to its cycle limit instead of
// ending converged after the first cycle.
TEST_F(Aproximada, ACycleWhoseSubproblemDidNotMoveIsNotConvergence) {
  for (int i = 0; i < 3; ++i) dd("VOPT")[i] = 20;
  opcion("LIMOV", "NO");
  opcionE("MAXI", 0);
  opcionE("MAXS", 2);
  for (int k = 0; k < 3; ++k) kit::encolaRespuesta(kit::Respuesta::No);  // go on, twice; the cycle limit
  EXPECT_EQ(corre("DIAP", "PMSQ", "SHA "), 1);
  EXPECT_EQ(NITSUB, 2);
  EXPECT_EQ(x(), (std::vector<double>{20, 20, 20}));
  // The test of the variables holds, and is said not to count.
  EXPECT_EQ(cuenta(evdTexto(), "Subproblema sin solución propia: no se toma como convergencia"), 2);
}

TEST_F(Aproximada, YesAtASolverFailureEndsTheRun) {
  opcionE("MAXI", 1);
  kit::encolaRespuesta(kit::Respuesta::Si);
  EXPECT_EQ(corre("DIAP", "PMSQ", "SHA "), 1);
  EXPECT_EQ(EstadoProceso, 0);
  EXPECT_EQ(NITSUB, 1);
}

TEST_F(Aproximada, AnOscillationEndsTheRun) {
  codigoOscilacion_ = 11;
  // From a feasible design the small steps of a hundredth never converge in one cycle.
  for (int i = 0; i < 3; ++i) dd("VOPT")[i] = 20;
  opcion("INCV", 0.01);
  EXPECT_EQ(corre("DIAP", "PMSQ", "SLA "), -5);
  EXPECT_EQ(NITSUB, 1);
  EXPECT_EQ(EstadoProceso, 0);
}

TEST_F(Aproximada, TheDualNeedsPMRCAD) {
  EXPECT_EQ(corre("DUAP", "PMSQ", "SHA "), -5);
  EXPECT_EQ(EstadoProceso, 1);
  EXPECT_TRUE(contiene(err(), " Algoritmo no implementado:PMSQ"));
}

TEST_F(Aproximada, AStepOfAnotherMethodNotYetThereStopsTheRun) {
  // The stress-ratio step inside the cycles (from the second), while nobody filled it.
  opcion("LIMOV", "NO");
  opcionE("NITSR1", 1);
  opcion("MAXVSR", 1.0);
  const auto antes = enganchesMetodos.StressRatio;
  enganchesMetodos.StressRatio = nullptr;
  corre("DIAP", "PMSQ", "SHA ");
  enganchesMetodos.StressRatio = antes;
  EXPECT_EQ(EstadoProceso, 2);
  EXPECT_EQ(NITSUB, 1);
}

TEST_F(Aproximada, TheWorkspaceMakesAgainAHistoryThatAModelLoadRemoved) {
  opcion("METO", "DUAP");
  opcion("APRO", "MMA ");
  ASMEAP(1);
  ASSERT_EQ(EstadoProceso, 0);
  dd("LMM")[0] = 7;
  dd("MUL")[0] = 5;
  ASMEAP(0);
  EXPECT_EQ(dd("LMM")[0], 7);
  EXPECT_EQ(dd("MUL")[0], 5);
  ASSERT_EQ(BORRA("LMM"), 0);
  ASSERT_EQ(BORRA("MUL"), 0);
  ASMEAP(0);
  ASSERT_EQ(EstadoProceso, 0);
  int e = 0;
  ASSERT_EQ(EXISTE("LMM", e), 0);
  EXPECT_EQ(e, 1);
  ASSERT_EQ(EXISTE("MUL", e), 0);
  EXPECT_EQ(e, 1);
  ASSERT_EQ(EXISTE("FA", e), 0);
  EXPECT_EQ(e, 0);
}

}  // namespace
}  // namespace korvane::prueba

namespace korvane::prueba {
namespace {

// The two-bar bracket with |u3y| <= 1.0 in only, run headless through the program: the minimum
// weight of a determinate truss under one displacement limit, W = rho (sum |N_j| L_j)^2 / (delta P
// E) = 0.1 x (13,333.3 x 400 + 16,666.7 x 500)^2 / (1.0 x 1e4 x 1e7) = 186.78 lb. SHA is exact
// here (the displacement is a sum of c_j / A_j).
TEST(AproximadaPrograma, TheBracketUnderItsDisplacementLimit) {
  for (auto [metodo, algoritmo, ciclos] : {std::tuple{"DIAP", "PMSQ", 3}, std::tuple{"DUAP", "PMRC", 3}}) {
    SCOPED_TRACE(metodo);
    CarpetaTemporal dir;
    std::string t = bytesDe(std::string(KORVANE_TEST_DATA) + "/optimisation/mensula.kvz");
    auto cambia = [&t](const std::string& a, const std::string& b) {
      ASSERT_NE(t.find(a), std::string::npos) << a;
      t.replace(t.find(a), a.size(), b);
    };
    cambia(" METODO = DIEX", std::string(" METODO = ") + metodo);
    cambia(" ALGO = PMSQ", std::string(" ALGO = ") + algoritmo);
    cambia(" NITSR0 = 1", " NITSR0 = 0");
    cambia(">COORDENADAS", ".>CONTROL DE LA OPTIMIZACION.\n APRO = SHA\n LIMOV = NO\n.*.>.EOF.\n>COORDENADAS");
    cambia(">RESTRICCIONES DE TENSION\nELEMENTOS RESTRINGIDOS\nESTADOS 1\nTIPO = TENSION ELEMENTOS = 1 A 2\n",
           ">RESTRICCIONES DE DESPLAZAMIENTO\nESTADOS 1\n 3  2  1.0  1.0\n");
    escribeBytes(dir.archivo("m.kvz"), t);
    ASSERT_EQ(ejecutaKorvane(dir, "m.kvz", "40118\n40124\n"), 0);
    const std::string evd = utf8ACp1252(bytesDe(dir.archivo("m.evd")));
    const std::string clave = " Funcion Objetivo:  ";
    const auto p = evd.rfind(clave);
    ASSERT_NE(p, std::string::npos) << evd;
    EXPECT_NEAR(std::stod(evd.substr(p + clave.size(), 16)), 186.78, 0.1868);
    EXPECT_NE(evd.find("Satisfecho el criterio de convergencia"), std::string::npos);
    EXPECT_EQ(evd.find(" Subproblema    " + std::to_string(ciclos + 1) + "\n"), std::string::npos);
  }
}

}  // namespace
}  // namespace korvane::prueba

namespace korvane::prueba {
namespace {

// The three-bar truss of the examples as a design problem: nodes 1 (0, 0) and 2 (4, 0) supported,
// node 3 (4, 3) loaded by (10, -20) kN; bars 1-2 (L 4), 2-3 (L 3), 1-3 (L 5); E 2.1e8, rho 78.5,
// areas in [1e-5, 0.1]. Determinate: node 3 gives N3 = 10 / 0.8 = 12.5 and N2 = -20 - 0.6 N3 =
// -27.5, node 2 (held in y only) N1 = 0. Under the stresses alone every bar is fully stressed or at
// its bound: A = max(1e-5, |N| / 2.75e5) = (1e-5, 1e-4, 4.54545e-5), W = 78.5 (4e-5 + 3e-4 +
// 2.27273e-4) = 0.0445309. Under u_x(3) <= 1e-3 alone, the unit load (1, 0) at node 3 gives n =
// (0, -0.75, 1.25), u_x = 61.875 / (E A2) + 78.125 / (E A3) = a2 / A2 + a3 / A3 with a_i those over
// E 1e-3; the least weight of rho (3 A2 + 5 A3) on it is A_i = sqrt(a_i / L_i) (sqrt(3 a2) +
// sqrt(5 a3)), A = (1e-5, 7.2207e-4, 6.2848e-4), W = rho (sqrt(3 a2) + sqrt(5 a3))^2 + 4 rho 1e-5
// = 0.419864; the stresses there are far below the limit (27.5 / 7.2207e-4 = 3.8e4).
struct Celosia {
  std::string algoritmo = "PMSQ", metodo = "DIEX", maxit = "100", apro = "SHA";
  bool desplazamiento = false;
};
struct DisenoCelosia {
  double peso = 0;
  std::vector<double> areas;
  bool convergido = false;
  int subproblemas = 0;
};
DisenoCelosia disenaCelosia(const Celosia& c) {
  CarpetaTemporal dir;
  std::string t = datos("celosia.kvz");
  t = cambia(t, " ALGO = PMSQ", " ALGO = " + c.algoritmo);
  t = cambia(t, " METODO = DIEX", " METODO = " + c.metodo);
  t = cambia(t, " MAXIT = 100", " MAXIT = " + c.maxit);
  t = cambia(t, " APRO = SHA", " APRO = " + c.apro);
  if (c.desplazamiento)
    t = cambia(t, ">RESTRICCIONES DE TENSION",
               ">RESTRICCIONES DE DESPLAZAMIENTO\nESTADOS 1\n 3  1  1.0E-3  1.0E-3\nFIN\n>RESTRICCIONES DE TENSION");
  escribeBytes(dir.archivo("m.kvz"), t);
  DisenoCelosia d;
  EXPECT_EQ(ejecutaKorvane(dir, "m.kvz", "40118\n40124\n"), 0);
  const std::string evd = utf8ACp1252(bytesDe(dir.archivo("m.evd")));
  const std::string clave = " Funcion Objetivo:  ";
  const auto p = evd.rfind(clave);
  EXPECT_NE(p, std::string::npos) << evd;
  if (p == std::string::npos) return d;
  d.peso = std::stod(evd.substr(p + clave.size(), 16));
  // The last design listed before that objective: "   1 AREA-1    0.100000E-04   2 AREA-2 ...".
  const auto v = evd.rfind("AREA-1", p);
  EXPECT_NE(v, std::string::npos) << evd;
  if (v == std::string::npos) return d;
  std::istringstream linea(evd.substr(v, evd.find('\n', v) - v));
  std::string nombre;
  double a = 0;
  int k = 0;
  while (linea >> nombre >> a) {
    d.areas.push_back(a);
    linea >> k;
  }
  d.convergido = evd.find("Satisfecho el criterio de convergencia") != std::string::npos;
  d.subproblemas = cuentaEn(evd, " Subproblema ");
  return d;
}

// One run a case, each a program run of its own.
class CelosiaTensiones : public ::testing::TestWithParam<Celosia> {};

TEST_P(CelosiaTensiones, EveryBarIsFullyStressedOrAtItsBound) {
  const Celosia c = GetParam();
  const double A[3] = {1e-5, 27.5 / 2.75e5, 12.5 / 2.75e5}, W = 78.5 * (4 * A[0] + 3 * A[1] + 5 * A[2]);
  const DisenoCelosia d = disenaCelosia(c);
  EXPECT_NEAR(d.peso, W, 1e-5 * W);
  ASSERT_EQ(d.areas.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(d.areas[static_cast<std::size_t>(i)], A[i], 1e-4 * A[i]) << i;
  if (c.metodo == "DIAP") {
    EXPECT_TRUE(d.convergido);
  }
}

INSTANTIATE_TEST_SUITE_P(CelosiaPrograma, CelosiaTensiones,
                         ::testing::Values(Celosia{"PMSQ", "DIEX"}, Celosia{"PMRC", "DIEX"}, Celosia{"PMSQ", "DIAP"}),
                         [](const ::testing::TestParamInfo<Celosia>& i) { return i.param.metodo + i.param.algoritmo; });

// The approximation, the solver and how close: SHA is exact on a sum of c_i / A_i, so the primal
// subproblem and the dual (its multipliers driven until the displacement holds) land on the
// optimum; the moving asymptotes reach it within the solver's accuracy (the objective settled in
// two cycles in a row).
struct DesplazamientoCelosia {
  Celosia c;
  double tolW, tolA;
  int subproblemas;
};
class CelosiaDesplazamiento : public ::testing::TestWithParam<DesplazamientoCelosia> {};

TEST_P(CelosiaDesplazamiento, UnderItsDisplacementLimitTheStiffestWeight) {
  const DesplazamientoCelosia caso = GetParam();
  // u_x = a2 / A2 + a3 / A3 <= 1 with a_i = c_i / (E 1e-3); least rho (3 A2 + 5 A3) + 4 rho 1e-5.
  const double a2 = 61.875 / 2.1e5, a3 = 78.125 / 2.1e5, s = std::sqrt(3 * a2) + std::sqrt(5 * a3);
  const double A[3] = {1e-5, std::sqrt(a2 / 3) * s, std::sqrt(a3 / 5) * s}, W = 78.5 * (s * s + 4e-5);
  const DisenoCelosia d = disenaCelosia(caso.c);
  EXPECT_NEAR(d.peso, W, caso.tolW * W);
  ASSERT_EQ(d.areas.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(d.areas[static_cast<std::size_t>(i)], A[i], caso.tolA * A[i]) << i;
  EXPECT_TRUE(d.convergido);
  EXPECT_LE(d.subproblemas, caso.subproblemas);
}

INSTANTIATE_TEST_SUITE_P(
    CelosiaPrograma, CelosiaDesplazamiento,
    ::testing::Values(DesplazamientoCelosia{{"PMSQ", "DIAP", "100", "SHA", true}, 1e-6, 1e-4, 3},
                      DesplazamientoCelosia{{"PMRC", "DUAP", "100", "SHA", true}, 1e-6, 1e-4, 3},
                      DesplazamientoCelosia{{"PMRC", "DUAP", "100", "MMA", true}, 1e-6, 1e-3, 9}),
    [](const ::testing::TestParamInfo<DesplazamientoCelosia>& i) {
      return i.param.c.metodo + i.param.c.apro;
    });

}  // namespace
}  // namespace korvane::prueba
