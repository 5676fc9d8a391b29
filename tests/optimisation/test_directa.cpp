// The direct optimisation on exact evaluations: the finite-difference steps and drivers with
// their transfer back to the design variables, the reactions to the solver's codes (a scripted
// solver), the arrays handed to the reverse-communication solver, and optimal designs of
// trusses whose optimum has a closed form.
#include <cmath>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <sstream>

#include "analysis/analysis.h"
#include "optimisation/entorno_optim.h"
#include "rt/carpeta.h"
#include "platform/kit/kit.h"
#include "sections/sections.h"
#include "solvers/solvers.h"

namespace korvane::prueba {
namespace {

const char* kDesplazamientoMensula = ">RESTRICCIONES DE DESPLAZAMIENTO\nESTADOS 1\n 3  2  1.0  1.0\nFIN\n";

// The bracket's minimum weight for a tip deflection of 1 in (determinate truss, virtual work):
// A_i = |N_i| S / (d P E), W = rho S^2 / (d P E) with S = sum |N_j| L_j.
constexpr double kS = 13333.333333 * 400 + 16666.666667 * 500, kDPE = 1.0 * 10000 * 1e7;
constexpr double kA1 = 13333.333333 * kS / kDPE, kA2 = 16666.666667 * kS / kDPE, kW = 0.1 * kS * kS / kDPE;

TEST(Diferencias, TheStepsOfTheThreeOrders) {
  using D = Diferencias;
  struct Caso {
    D d;
    double epsd, x, xl, xu;
    double h, hu, hl;
    bool omitida;
    double minimo = 0.0;  // the least step the evaluation resolves
  };
  const Caso casos[] = {
      {D::Adelante, 0.0, 0.5, 0.1, 10, 1e-7, 0, 0, false},     // EPSD 0: the forward default
      {D::Centrada, -1.0, 0.5, 0.1, 10, 1e-4, 1e-4, 1e-4, false},
      {D::Cuarto, 0.0, 3.0, 0.1, 10, 3e-5, 0, 0, false},       // |x| above 1 scales the step
      {D::Adelante, 1e-3, 10.0, 0.1, 10, -1e-2, 0, 0, false},  // at the upper bound: backward
      {D::Adelante, 1e-3, 9.995, 0.1, 10, 0.005, 0, 0, false}, // within h of it: cut to the bound
      {D::Centrada, 1e-3, 10.0, 0.1, 10, 1e-2, 0, 1e-2, false},
      {D::Centrada, 1e-3, 0.1005, 0.1, 10, 1e-3, 1e-3, 0.0005, false},
      {D::Adelante, 1e-3, 2.0, 2.0, 2.0, 2e-3, 0, 0, true},    // zero range: skipped
      // A least step above the relative one replaces it, and is cut at the bounds as it is.
      {D::Adelante, 0.0, 20.0, 5, 40, 0.069, 0, 0, false, 0.069},
      {D::Adelante, 1e-3, 20.0, 5, 40, 0.02, 0, 0, false, 0.01},
      {D::Adelante, 0.0, 39.96875, 5, 40, 0.03125, 0, 0, false, 0.069},
      {D::Centrada, 0.0, 5.03125, 5, 40, 0.069, 0.069, 0.03125, false, 0.069},
  };
  for (const Caso& c : casos) {
    const PasosDiferencias p = PasosDeDiferencias(c.d, c.epsd, c.x, c.xl, c.xu, c.minimo);
    EXPECT_NEAR(p.h, c.h, 1e-15);
    EXPECT_NEAR(p.hu, c.hu, 1e-15);
    EXPECT_NEAR(p.hl, c.hl, 1e-15);
    EXPECT_EQ(p.omitida, c.omitida);
  }
}

// A step so small that no perturbed design differs from the design: every derivative is zero,
// which a solver would take for an optimum. The run stops saying so, with the status of a design
// stopped before it converged, and lists no final design as its result.
TEST(Diferencias, AStepThatChangesNothingStopsTheRunUnconverged) {
  std::string t = datos("celosia.kvz");
  const std::size_t p = t.find(" EPSD = 1.0E-6");
  ASSERT_NE(p, std::string::npos);
  t.replace(p, 14, " EPSD = 1.0E-300");
  const CorridaKorvane c = corridaKorvane("c", t, "40118\n40124\n");
  EXPECT_EQ(c.estado, 7);
  const std::string motivo = "** ERROR ** Todas las derivadas del diseño son nulas";
  for (const std::string* f : {&c.errores, &c.evd, &c.err, &c.avs, &c.rst}) EXPECT_NE(f->find(motivo), std::string::npos) << *f;
  EXPECT_EQ(c.salida.find("Diseño terminado"), std::string::npos) << c.salida;
}

TEST(Diferencias, TheTransferBackDividesByTheTransformationAndUndoesTheScaling) {
  // Two design variables on one optimisation variable (MTRS 2 and 4), one constraint of scale 0.5.
  const double mtrs[2] = {2.0, 4.0}, df[1] = {8.0}, dg[1] = {6.0}, scre[3] = {0, 0, 0.5};
  const int indr[1] = {3};
  double dfob[2], dres[2];
  ETRSDER(2, dfob, dres, 1, mtrs, 2, 1, 1, df, dg, 1, indr, 10.0, scre);
  EXPECT_DOUBLE_EQ(dfob[0], 40.0);
  EXPECT_DOUBLE_EQ(dfob[1], 20.0);
  EXPECT_DOUBLE_EQ(dres[0], 1.5);
  EXPECT_DOUBLE_EQ(dres[1], 0.75);
}

TEST(InterfazPMRCAD, TheBoundsBecomeConstraints) {
  EXPECT_EQ(LongitudWPMRCAD(1, 0 + 2 * 1), 50);
  // One constraint, two variables: bounds above 1 scaled, at or below 1 plain.
  const int n = 2, m = 1, mv = m + 2 * n, np1 = n + 1;
  const double x[2] = {4.0, 0.5}, df[2] = {1.0, 2.0}, g[1] = {0.25}, dg[2] = {3.0, 5.0};
  const double lo[2] = {2.0, 0.1}, hi[2] = {8.0, 1.0}, lo2[2] = {1.0, 0.2}, hi2[2] = {10.0, 0.9};
  // The normals' workspace is made zero-filled; the copy writes the entries that are not zero
  // and the last row.
  double fvf = 0, dfvf[3] = {}, gvf[5] = {}, dgvf[15] = {};
  dgvf[2] = dgvf[14] = 7.0;
  COPIVF(np1, n, m, mv, x, 9.0, df, g, dg, 1, true, &fvf, dfvf, gvf, dgvf, lo, hi, lo2, hi2);
  EXPECT_EQ(fvf, 9.0);
  EXPECT_EQ(dfvf[1], 2.0);
  const double gEsperado[5] = {0.25, 4.0 / 2.0 - 1.0, 1.0 - 4.0 / 8.0, 0.5 - 0.2, 0.9 - 0.5};
  for (int i = 0; i < 5; ++i) EXPECT_DOUBLE_EQ(gvf[i], gEsperado[i]) << i;
  auto CN = [&](int r, int c) { return dgvf[(r - 1) + np1 * (c - 1)]; };
  EXPECT_EQ(CN(1, 1), 3.0);
  EXPECT_EQ(CN(2, 1), 5.0);
  EXPECT_EQ(CN(1, 2), 0.5);
  EXPECT_EQ(CN(2, 2), 0.0);
  EXPECT_EQ(CN(1, 3), -0.125);
  EXPECT_EQ(CN(2, 4), 1.0);
  EXPECT_EQ(CN(2, 5), -1.0);
  for (int c = 1; c <= mv; ++c) EXPECT_EQ(CN(3, c), 0.0);
}

class Directa : public ConOptimizacion {
 protected:
  void SetUp() override {
    ConOptimizacion::SetUp();
    EnganchesMetodos& m = enganchesMetodos;
    m.MP_OPTIM_DIRE = [] { MP_OPTIM_DIRE(); };
    m.M_ESCD = [](int p, int& e) { M_ESCD(p, e); };
    m.StressRatio = [](int a, int d, int n, double c) { StressRatio(a, d, n, c); };
    PonEvaluacionesQL([](int M, int, int, int, double& F, double* G, double*) { FUNC_OPT(M, F, G); },
                      [](int M, int, int, int N, double&, double*, double* DF, double* DG, double*,
                         const std::int32_t* A) { GRAD_OPT(M, N, DF, DG, A); });
  }
  void TearDown() override {
    enganchesDirecta = EnganchesDirecta{};
    ConOptimizacion::TearDown();
  }
  int corre(const char* palabra) {
    int estado = 0;
    MP_OPTIM(palabra, estado);
    return estado;
  }
  // A solver that writes the given codes into ICON(5) (and INF), one per call, recording the
  // iteration limit ICON(6) it was given.
  void guion(std::deque<int> codigos, bool inf = false) {
    codigos_ = std::move(codigos);
    enganchesDirecta.paso = [this, inf](const std::string&) {
      ++llamadas_;
      parDiseno();
      limites_.push_back(dE("ICON")[5]);
      const int c = codigos_.empty() ? 0 : codigos_.front();
      if (!codigos_.empty()) codigos_.pop_front();
      std::vector<int> icon = dE("ICON");
      if (!inf) icon[4] = c;
      parDiseno();
      EXPECT_EQ(ESCMDE("ICON", icon), 0);
      if (inf) {
        EXPECT_EQ(ESCMDE1("INF", c), 0);
      }
    };
  }
  void opcion(const char* n, int v) {
    parDiseno();
    EXPECT_EQ(ESCMDE1(n, v), 0);
  }
  std::deque<int> codigos_;
  std::vector<int> limites_;
  int llamadas_ = 0;
};

TEST_F(Directa, ForwardDifferencesOfTheBracketGoBackToTheAreas) {
  ASSERT_EQ(carga(datos("mensula.kvz")), 0) << errores();
  vectores();
  M_FUNCS(1);
  ASSERT_EQ(EstadoProceso, 0) << errores();
  const std::vector<double> vopt = dD("VOPT"), vdis = dD("VDIS");
  const long long analisis = ContadorAnalisis;
  intDER();
  ASSERT_EQ(EstadoProceso, 0) << errores();
  // One analysis per variable, for the constraints; the weight needs none.
  EXPECT_EQ(ContadorAnalisis - analisis, 2);
  // dW/dA = rho L; the stress constraint 1 - |N| / (25,000 A) has the derivative |N| / (25,000 A^2).
  const std::vector<double> dfob = dD("DFOB"), dres = dD("DRES");
  EXPECT_NEAR(dfob[0], 40.0, 1e-4);
  EXPECT_NEAR(dfob[1], 50.0, 1e-4);
  ASSERT_EQ(dres.size(), 4u);
  EXPECT_NEAR(dres[0], 13333.3333 / 25000, 1e-4);
  EXPECT_NEAR(dres[1], 0.0, 1e-9);
  EXPECT_NEAR(dres[3], 16666.6667 / 25000, 1e-4);
  // The design is given back.
  EXPECT_EQ(dD("VOPT"), vopt);
  EXPECT_EQ(dD("VDIS"), vdis);
  // Central and fourth-order differences agree with the forward ones on the linear objective.
  auto oder = [](const char* a, const char* b) {
    std::vector<std::string> w = dA("ODER", 4);
    w[0] = a, w[1] = b;
    parDiseno();
    ASSERT_EQ(ESCMDA("ODER", w, 4), 0);
  };
  for (auto [k, puntos] : {std::pair{"DFC ", 2}, std::pair{"DFX ", 4}}) {
    oder(k, k);
    const long long antes = ContadorAnalisis;
    intDER();
    ASSERT_EQ(EstadoProceso, 0) << errores();
    EXPECT_EQ(ContadorAnalisis - antes, 2 * puntos) << k;
    EXPECT_NEAR(dD("DFOB")[1], 50.0, 1e-6) << k;
    EXPECT_NEAR(dD("DRES")[0], 13333.3333 / 25000, 1e-5) << k;
  }
  // A pair of different families is refused with both words.
  oder("DFF ", "DFC ");
  intDER();
  EXPECT_NE(EstadoProceso, 0);
  EXPECT_TRUE(contiene(errores(), "    Combinación de derivadas de Función objetivo *DFF *"));
  EXPECT_TRUE(contiene(errores(), "    y de restricciones *DFC * no válida."));
  EXPECT_TRUE(contiene(errores(), "    Combinaciones válidas: DFF - DFF, DFC - DFC, DFX - DFX"));
  EstadoProceso = 0;
}

// The bracket's tip under 10 kip at areas of 1 in2 (virtual work): u3x = N1 L1 / (E A1) and
// u3y = -sum N_i^2 L_i / (E A_i P), so du3x/dA1 = 13,333.3 x 400 / 1e7 = 0.53333, du3x/dA2 = 0,
// du3y/dA1 = 13,333.3^2 x 400 / 1e11 = 0.71111 and du3y/dA2 = 16,666.7^2 x 500 / 1e11 = 1.38889;
// the supports do not move.
TEST_F(Directa, TheDisplacementDerivativesAreListedAfterTheLastVariable) {
  // The tip numbered 7: the nodes are listed by their numbers.
  std::string t0 = cambia(datos("mensula.kvz"), " EPSD = 1.0E-6", " EPSD = 1.0E-6\n DDESP = SI");
  for (auto [de, a] : {std::pair{" 3  400.0", " 7  400.0"}, std::pair{" 1  1  3  1  1", " 1  1  7  1  1"},
                       std::pair{" 2  2  3  1  2", " 2  2  7  1  2"}, std::pair{" 3  0.0  -10000.0", " 7  0.0  -10000.0"}})
    t0 = cambia(t0, de, a);
  const int numeros[3] = {1, 2, 7};
  ASSERT_EQ(carga(t0), 0) << errores();
  vectores();
  M_FUNCS(1);
  ASSERT_EQ(EstadoProceso, 0) << errores();
  const std::vector<double> mtrs = dD("MTRS");
  ASSERT_EQ(mtrs.size(), 4u);
  const double porArea[2][3][2] = {{{0, 0}, {0, 0}, {0.533333, 0.711111}}, {{0, 0}, {0, 0}, {0.0, 1.388889}}};
  auto oder = [](const char* k) {
    std::vector<std::string> w = dA("ODER", 4);
    w[0] = w[1] = k;
    parDiseno();
    ASSERT_EQ(ESCMDA("ODER", w, 4), 0);
  };
  for (const char* k : {"DFF ", "DFC ", "DFX "}) {
    SCOPED_TRACE(k);
    oder(k);
    const std::size_t antes = rst().size();
    intDER();
    ASSERT_EQ(EstadoProceso, 0) << errores();
    const std::string t = rst().substr(antes);
    const std::size_t i = t.find(" Derivadas de los desplazamientos\n " + std::string(32, '=') + "\n");
    if (std::string(k) == "DFX ") {
      EXPECT_EQ(i, std::string::npos) << "the fourth-order driver takes none";
      continue;
    }
    ASSERT_NE(i, std::string::npos) << t;
    for (int v = 1; v <= 2; ++v) {
      char cabecera[64];
      std::snprintf(cabecera, sizeof cabecera, " Estado de carga     1 Variable %5d\n", v);
      const std::size_t c = t.find(cabecera, i);
      ASSERT_NE(c, std::string::npos) << t;
      std::istringstream f(t.substr(t.find('\n', t.find('\n', c) + 1) + 1));
      for (int nudo = 1; nudo <= 3; ++nudo) {
        int numero = 0;
        double u[6] = {};
        ASSERT_TRUE(f >> numero >> u[0] >> u[1] >> u[2] >> u[3] >> u[4] >> u[5]);
        EXPECT_EQ(numero, numeros[nudo - 1]);
        // d u / d VOPT(v) = sum over the areas of d u / d A_k MTRS(k, v).
        for (int g = 0; g < 2; ++g) {
          double esperada = 0;
          for (int a = 0; a < 2; ++a) esperada += porArea[a][nudo - 1][g] * mtrs[static_cast<std::size_t>(a + 2 * (v - 1))];
          EXPECT_NEAR(u[g], esperada, 1e-4) << "node " << nudo << " dof " << g + 1 << " variable " << v;
        }
        for (int g = 2; g < 6; ++g) EXPECT_EQ(u[g], 0.0);
      }
    }
  }
}

TEST_F(Directa, AFailedEvaluationGivesNoDerivative) {
  ASSERT_EQ(carga(datos("mensula.kvz")), 0) << errores();
  vectores();
  M_FUNCS(1);
  ASSERT_EQ(EstadoProceso, 0) << errores();
  const std::vector<double> df = dD("DF"), vopt = dD("VOPT");
  // The evaluation processor finds no order vector at the first perturbed design.
  parDiseno();
  ASSERT_EQ(BORRA("OFDA"), 0);
  intDER();
  EXPECT_NE(EstadoProceso, 0);
  EXPECT_EQ(dD("DF"), df);
  EXPECT_EQ(dD("VOPT"), vopt);
  EstadoProceso = 0;
}

TEST_F(Directa, RepeatedFailuresRestartWithinTheIterationBudget) {
  ASSERT_EQ(carga(datos("mensula.kvz")), 0) << errores();
  opcion("MAXI", 40);
  guion({3, 3, 3, 3, 3});
  kit::encolaRespuesta(kit::Respuesta::Si);
  ASSERT_EQ(corre("VARS_CONT"), 0) << errores();
  // MODE 12, MAXI 40, NRIT 10.
  EXPECT_EQ(limites_, (std::vector<int>{40, 30, 20, 10}));
  EXPECT_EQ(cuentaEn(evd(), " Índice de Error    3"), 3);
  EXPECT_TRUE(contiene(errores(), "    Realizado el número máximo de iteraciones"));
}

TEST_F(Directa, TheReactionsToTheCodes) {
  ASSERT_EQ(carga(datos("mensula.kvz")), 0) << errores();
  // MODE 0: a failure ends the run at once.
  opcion("MODE", 0);
  guion({2});
  ASSERT_EQ(corre("VARS_CONT"), 0) << errores();
  EXPECT_EQ(llamadas_, 1);
  EXPECT_EQ(banderasOptimizacion.IEVPEN, 1);
  // Code 9 calls the solver again; code 0 ends the solve (every constraint handed to it).
  opcion("MODE", 12);
  llamadas_ = 0;
  guion({9, 0});
  ASSERT_EQ(corre("VARS_CONT"), 0) << errores();
  EXPECT_EQ(llamadas_, 2);
  // MAXI 0: no solver call.
  opcion("MAXI", 0);
  llamadas_ = 0;
  guion({0});
  ASSERT_EQ(corre("VARS_CONT"), 0) << errores();
  EXPECT_EQ(llamadas_, 0);
  EXPECT_EQ(a1("REFU"), " VFS");
}

TEST_F(Directa, AViolatedConstraintLeftOutStartsTheSolveAgain) {
  ASSERT_EQ(carga(datos("mensula.kvz")), 0) << errores();
  // The first solve ends with one of the two constraints handed to it (as a reduced set) and
  // the other violated; the new start reduces the set again at the design reached.
  enganchesDirecta.paso = [this](const std::string&) {
    ++llamadas_;
    std::vector<int> icon = dE("ICON");
    limites_.push_back(icon[5]);
    icon[4] = 0;
    if (llamadas_ == 1) {
      icon[0] = 1;
      std::vector<double> r = dD("REST");
      r[1] = -0.5;
      parDiseno();
      EXPECT_EQ(ESCMDD("REST", r), 0);
    }
    parDiseno();
    EXPECT_EQ(ESCMDE("ICON", icon), 0);
  };
  ASSERT_EQ(corre("VARS_CONT"), 0) << errores();
  EXPECT_TRUE(contiene(evd(), " * ATENCION * Existe alguna restriccion violada"));
  EXPECT_TRUE(contiene(rst(), " Se empieza de nuevo con el diseño último alcanzado"));
  EXPECT_EQ(llamadas_, 2);
  EXPECT_EQ(limites_, (std::vector<int>{100, 100})) << "MAXI again at the new start";
  EXPECT_EQ(dE("ICON")[0], 2);
}

TEST_F(Directa, ASecondSolveOfTheModelStartsFromItsEvaluatedDesign) {
  ASSERT_EQ(carga(datos("mensula.kvz")), 0) << errores();
  opcion("NITSR0", 0);
  // The solver ends at once; it records the constraints and the objective it was handed.
  std::vector<std::vector<double>> rest;
  std::vector<double> fobj;
  enganchesDirecta.paso = [&](const std::string&) {
    rest.push_back(dD("REST"));
    fobj.push_back(d1("FOBJ"));
    std::vector<int> icon = dE("ICON");
    icon[4] = 0;
    parDiseno();
    EXPECT_EQ(ESCMDE("ICON", icon), 0);
  };
  // Areas 1 in2: the stress constraints 1 - 13,333.3 / 25,000 and 1 - 16,666.7 / 25,000, the
  // weight 0.1 (400 + 500) lb.
  for (int corrida = 1; corrida <= 2; ++corrida) {
    SCOPED_TRACE(corrida);
    ASSERT_EQ(corre("VARS_CONT"), 0) << errores();
    ASSERT_EQ(rest.size(), static_cast<std::size_t>(corrida));
    EXPECT_NEAR(rest.back()[0], 1.0 - 13333.3333 / 25000, 1e-6);
    ASSERT_EQ(rest.back().size(), 2u);
    EXPECT_NEAR(rest.back()[1], 1.0 - 16666.6667 / 25000, 1e-6);
    EXPECT_NEAR(fobj.back(), 90.0, 1e-9);
  }
  // The listing of the second run's first design holds the same values.
  const std::string t = evd();
  const std::size_t i = t.rfind(" Funcion Objetivo:");
  ASSERT_NE(i, std::string::npos);
  EXPECT_NEAR(std::stod(t.substr(i + 18, 20)), 90.0, 1e-6);
}

TEST_F(Directa, TheBracketOfLeastWeightForItsDeflection) {
  for (const char* algo : {"PMSQ", "PMRC"}) {
    SCOPED_TRACE(algo);
    ASSERT_EQ(carga(cambia(cambia(datos("mensula.kvz"), " ALGO = PMSQ", std::string(" ALGO = ") + algo),
                           " ACC = 1.0E-4", " ACC = 1.0E-6") +
                    kDesplazamientoMensula),
              0)
        << errores();
    ASSERT_EQ(corre("AUTO     "), 0) << errores();
    const std::vector<double> a = dD("VDIS");
    EXPECT_NEAR(a[0], kA1, 2e-3 * kA1);
    EXPECT_NEAR(a[1], kA2, 2e-3 * kA2);
    EXPECT_NEAR(d1("FOBJ"), kW, 1e-3 * kW);
    EXPECT_NEAR(kW, 186.78, 0.01);
    TearDown();
    SetUp();
  }
}

TEST_F(Directa, TheTenBarTrussIsLighterThanItsScaledDesign) {
  ASSERT_EQ(carga(cambia(celosia10(), " ACC = 1.0E-4", " ACC = 1.0E-6")), 0) << errores();
  ASSERT_EQ(corre("AUTO     "), 0) << errores();
  double acc = 0;
  parDiseno();
  EXPECT_EQ(LECMDD1("ACC", acc), 0);
  for (double g : dD("REST")) EXPECT_GE(g, -acc);
  EXPECT_LT(d1("FOBJ"), 8266.15);
  // The known optimum of the case is about 5,061 lb.
  EXPECT_LT(d1("FOBJ"), 5100.0);
  // Kuhn-Tucker: the weight's gradient (rho L of every bar) is a non-negative combination of the
  // gradients of the active constraints (by central differences) and of the active lower bounds.
  std::vector<std::string> oder = dA("ODER", 4);
  oder[0] = oder[1] = "DFC ";
  parDiseno();
  ASSERT_EQ(ESCMDA("ODER", oder, 4), 0);
  // Every constraint handed to the solver is differentiated, whatever the solver last marked.
  int pa = 0;
  ASSERT_EQ(BUSCA("ACTI", pa), 0);
  for (int i = 0; i < dE("ICON")[0]; ++i) logicoMD(pa + i) = 1;
  parDiseno();
  intDER();
  ASSERT_EQ(EstadoProceso, 0) << errores();
  const std::vector<double> a = dD("VDIS"), rest = dD("REST"), dres = dD("DRES");
  const std::vector<int> indr = dE("INDR"), icon = dE("ICON");
  const int m = icon[0], ld = static_cast<int>(dres.size()) / 10;
  std::vector<double> columnas;
  for (int i = 1; i <= m; ++i) {
    if (rest[static_cast<std::size_t>(indr[static_cast<std::size_t>(i - 1)] - 1)] > 1e-3) continue;
    for (int k = 0; k < 10; ++k) columnas.push_back(dres[static_cast<std::size_t>((i - 1) + ld * k)]);
  }
  for (int k = 0; k < 10; ++k) {
    if (a[static_cast<std::size_t>(k)] > 0.1 + 1e-6) continue;
    for (int q = 0; q < 10; ++q) columnas.push_back(q == k ? 1.0 : 0.0);
  }
  const double largos[10] = {360, 360, 360, 360, 360, 360, 509.1169, 509.1169, 509.1169, 509.1169};
  std::vector<double> b(10), x(columnas.size() / 10 + 1), w(x.size()), zz(10);
  std::vector<int> index(x.size());
  double norma = 0;
  for (int k = 0; k < 10; ++k) norma += std::pow(b[static_cast<std::size_t>(k)] = 0.1 * largos[k], 2);
  double rnorm = 0;
  int modo = 0;
  NNLS(columnas.data(), 10, 10, static_cast<int>(columnas.size() / 10), b.data(), x.data(), rnorm, w.data(),
       zz.data(), index.data(), modo, 0);
  EXPECT_EQ(modo, 1);
  EXPECT_LE(rnorm / std::sqrt(norma), 1e-3);
}

// Headless through the program: the automatic design of the bracket with DIEX, PMSQ and DFF.
TEST(DisenoDirecto, TheBracketThroughTheProgram) {
  EXPECT_NEAR(DisenoMensulaSinVentanas(datos("mensula.kvz") + kDesplazamientoMensula), kW, 1e-3 * kW);
}

TEST(Redondeo, TheOrderOfIncreasingEstimatedCost) {
  // Property 3 was fixed first; a negative cost is rounded up before the others, ties by number.
  const std::vector<double> vinc = {3.0, -1.0, 0.5, 2.0, 2.0};
  std::vector<int> indpd = {0, 0, 1, 0, 0};
  int cuenta = 1;
  OrdenRedondeo(vinc, indpd, cuenta);
  EXPECT_EQ(indpd, (std::vector<int>{5, 2, 1, 3, 4}));
  EXPECT_EQ(cuenta, 5);
}

// The discretisation of the stress-only bracket on the test catalogue (areas 0.1 ... 2.0 in2):
// its continuous optimum (0.53333, 0.66667) in2 goes up to (0.6, 0.7) in2, W = 0.1 (400 x 0.6 +
// 500 x 0.7) = 59.0 lb.
class Discretizacion : public Directa {
 protected:
  void SetUp() override {
    Directa::SetUp();
    EnganchesMetodos& m = enganchesMetodos;
    m.MVDISC = [](int modo) { MVDISC(modo); };
    m.MREDIM = [](int a, int b, int c) { MREDIM(a, b, c); };
    PonCarpetaCatalogos(std::string(KORVANE_TEST_DATA) + "/optimisation");
  }
  void TearDown() override {
    PonCarpetaCatalogos("");
    Directa::TearDown();
  }
  // The design results listed last are the discrete design's: its weight 59.0 lb and the stress
  // constraints of its areas, 1 - A_cont / A = 1 - 0.53333 / 0.6 = 0.111111 and
  // 1 - 0.66667 / 0.7 = 0.047619 (the determinate bars' stresses go as 1 / A).
  void resultadosDiscretos() {
    const std::string e = evd();
    const auto f = e.rfind(" Funcion Objetivo: ");
    ASSERT_NE(f, std::string::npos);
    EXPECT_NEAR(std::stod(e.substr(f + 19, 16)), 59.0, 1e-6);
    const auto r = e.rfind(" Restricciones:");
    ASSERT_NE(r, std::string::npos);
    ASSERT_GT(r, f);
    std::istringstream valores(e.substr(e.find('\n', e.find('\n', r) + 1) + 1));
    int k1 = 0, k2 = 0;
    double g1 = 0, g2 = 0;
    ASSERT_TRUE(valores >> k1 >> g1 >> k2 >> g2) << e.substr(r, 300);
    EXPECT_EQ(k1, 1);
    EXPECT_NEAR(g1, 1 - 0.533333333 / 0.6, 1e-5);
    EXPECT_NEAR(g2, 1 - 0.666666667 / 0.7, 1e-5);
  }
  static std::string mensula(const std::string& tipej) {
    std::string t = cambia(datos("mensula.kvz"), "TIPEJ = OPTIM", "TIPEJ = " + tipej);
    t = cambia(t, " 1  1  RECT  AREA", " 1  1  IPE   AREA");
    return cambia(t, " 2  2  RECT  AREA", " 2  2  IPE   AREA");
  }
};

TEST_F(Discretizacion, TheOptimumRoundedUp) {
  ASSERT_EQ(carga(mensula("VDISC_RU")), 0) << errores();
  ASSERT_EQ(corre("AUTO     "), 0) << errores();
  const std::vector<double> a = dD("VDIS");
  EXPECT_NEAR(a[0], 0.6, 1e-9);
  EXPECT_NEAR(a[1], 0.7, 1e-9);
  EXPECT_NEAR(d1("FOBJ"), 59.0, 1e-6);
  EXPECT_TRUE(contiene(evd(), " Discretización de Perfiles (RoundUp)"));
  // The property sets with their profiles, a set a line in the user's words (no dump of the
  // array that holds them).
  EXPECT_TRUE(contiene(evd(), " Perfiles de las propiedades geométricas del diseño redondeado:\n   Propiedad 1: ")) << evd();
  EXPECT_TRUE(contiene(evd(), "P06")) << evd();
  EXPECT_FALSE(contiene(evd(), "Variable EPRE")) << evd();
  EXPECT_FALSE(existeDiseno("FCONT"));
  resultadosDiscretos();
}

TEST_F(Discretizacion, TheIterationsEndAtTheSameDesign) {
  ASSERT_EQ(carga(mensula("VDISC")), 0) << errores();
  ASSERT_EQ(corre("AUTO     "), 0) << errores();
  const std::vector<double> a = dD("VDIS");
  EXPECT_NEAR(a[0], 0.6, 1e-9);
  EXPECT_NEAR(a[1], 0.7, 1e-9);
  EXPECT_TRUE(contiene(evd(), " Obtenida una posible solucion discreta"));
  EXPECT_TRUE(contiene(rst(), " Discretización:    1"));
  resultadosDiscretos();
  // The run's arrays are gone and the stress-ratio options are back.
  for (const char* n : {"FCONT", "VCONT", "INDPD", "NUMDIS", "DATSC", "SOLDI", "SOLDS", "VINC", "NVDISC"})
    EXPECT_FALSE(existeDiseno(n)) << n;
  EXPECT_EQ(e1("NITSR0"), 1);
}

// 11,250.005625 lb: the continuous optimum (0.6000003, 0.7500004) in2 has its first area within
// 1e-6 of a catalogue section, where it is fixed (not rounded up to 0.7); the second is rounded
// up to 0.8: W = 0.1 (400 x 0.6 + 500 x 0.8) = 64 lb.
TEST_F(Discretizacion, AnAreaWithinAMillionthOfACatalogueSectionIsFixedOnIt) {
  const char* carga11250 = " 3  0.0  -11250.005625";
  ASSERT_EQ(carga(cambia(mensula("OPTIM"), " 3  0.0  -10000.0", carga11250)), 0) << errores();
  ASSERT_EQ(corre("AUTO     "), 0) << errores();
  const double continua = dD("VDIS")[0];
  EXPECT_GT(continua, 0.6);
  EXPECT_LT(continua, 0.6 * (1 + 1e-6));
  TearDown();
  SetUp();
  ASSERT_EQ(carga(cambia(mensula("VDISC"), " 3  0.0  -10000.0", carga11250)), 0) << errores();
  ASSERT_EQ(corre("AUTO     "), 0) << errores();
  const std::vector<double> a = dD("VDIS");
  EXPECT_NEAR(a[0], 0.6, 1e-9);
  EXPECT_NEAR(a[1], 0.8, 1e-9);
  EXPECT_NEAR(d1("FOBJ"), 64.0, 1e-6);
}

// Ten times the load: the optimum (5.3333, 6.6667) in2 lies above the largest section of the
// catalogue (2.0 in2). The run says so, fails, and keeps the continuous design and its weight
// 0.1 (400 x 5.3333 + 500 x 6.6667) = 546.67 lb, which can still be evaluated.
TEST_F(Discretizacion, ACatalogueWithoutALargeEnoughSectionKeepsTheLastDesign) {
  for (const char* tipej : {"VDISC_RU", "VDISC"}) {
    SCOPED_TRACE(tipej);
    ASSERT_EQ(carga(cambia(mensula(tipej), " 3  0.0  -10000.0", " 3  0.0  -100000.0")), 0) << errores();
    EXPECT_EQ(corre("AUTO     "), 1);
    EXPECT_TRUE(contiene(errores(), " No hay perfil con propiedad *A   * y condicion de diseno *IPE         *"));
    EXPECT_TRUE(contiene(errores(), " superior  al valor ( 5.333333 )"));
    std::vector<double> a = dD("VDIS");
    EXPECT_NEAR(a[0], 10 * 0.533333, 1e-4);
    EXPECT_NEAR(a[1], 10 * 0.666667, 1e-4);
    EXPECT_NEAR(d1("FOBJ"), 546.667, 1e-2);
    EstadoProceso = 0;
    ASSERT_EQ(corre("EVAL_FUNC"), 0) << errores();
    EXPECT_NEAR(d1("FOBJ"), 546.667, 1e-2);
    EXPECT_EQ(dD("VDIS"), a);
    for (double g : dD("REST")) EXPECT_NEAR(g, 0.0, 1e-4);
    TearDown();
    SetUp();
  }
}

}  // namespace
}  // namespace korvane::prueba
