// A tower costed with its foundations (objective kind COSC), run headless by 40118: the central
// differences record the actions on its two foundations and list their derivatives with respect
// to the optimisation variables, against statics by hand; then the hand-over stops the run after
// the objective tables, without ending the program.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/rt/texto.h"
#include "problems/entorno_problemas.h"
#include "rt/carpeta.h"

namespace korvane::prueba {
namespace {

using Corrida = CorridaKorvane;
Corrida corre(const std::string& texto) { return corridaKorvane("torre", texto, "40118\n40124\n"); }

// The records of the table after `titulo`: the values of each line (D exponents read as E).
std::vector<std::vector<double>> tablaTras(const std::string& evd, const std::string& titulo) {
  std::vector<std::vector<double>> t;
  std::size_t p = evd.find(titulo);
  if (p == std::string::npos) return t;
  p = evd.find("\n\n", p);
  if (p == std::string::npos) return t;
  for (std::size_t a = p + 2, b = evd.find('\n', a); b != std::string::npos && b > a; a = b + 1, b = evd.find('\n', a)) {
    std::string l = evd.substr(a, b - a);
    if (l.compare(0, 5, "     ") != 0) break;
    for (char& ch : l)
      if (ch == 'D') ch = 'E';
    std::istringstream f(l);
    std::vector<double> v;
    for (double x = 0; f >> x;) v.push_back(x);
    t.push_back(v);
  }
  return t;
}

// The tower: legs from (-b, 0) and (b, 0) to the apex (0, h), b 3, h 4, length L 5, specific
// weight rho 78.5; each bar's weight W = rho A L lumped half at each end. The apex load W is
// carried by the compression N = W L/(2h) of both legs: each support takes W vertically and the
// thrust W b/(2h). The actions on the foundations are the reactions reversed, so that
// dFz/dA = -rho L and dFx/dA = +-rho L b/(2h) (outwards).
constexpr double kRho = 78.5, kL = 5.0, kB = 3.0, kH = 4.0;

TEST(AcoplamientoCimentacion, TheActionsOnBothFoundationsFollowTheBarArea) {
  const Corrida c = corre(fixtureProblema("torre_cimentacion.kvz"));
  // The hand-over to the foundation design stops the run with the unrecoverable report of
  // ESTFOB: its exit status.
  ASSERT_EQ(c.estado, 6);
  // The forward point A + h (h = 1e-3 x max(1, A)): W = rho 2e-3 L.
  const double W = kRho * 2e-3 * kL;
  const std::size_t a = c.evd.find(utf8ACp1252(" Acciones sobre la cimentación (N)"));
  ASSERT_NE(a, std::string::npos) << c.evd << c.err;
  std::istringstream f(c.evd.substr(c.evd.find(" Cim. 1 (2): Fx= ", a)));
  std::string w;
  double fx1 = 0, fz1 = 0, fx2 = 0, fz2 = 0;
  f >> w >> w >> w >> w >> fx1 >> w >> fz1 >> w >> w >> w >> w >> fx2 >> w >> fz2;
  EXPECT_NEAR(fx1, W * kB / (2 * kH), 1e-6);
  EXPECT_NEAR(fz1, -W, 1e-6);
  EXPECT_NEAR(fx2, -W * kB / (2 * kH), 1e-6);
  EXPECT_NEAR(fz2, -W, 1e-6);
  // Four records of one value: Fx, Fz of foundation 1, then of foundation 2.
  const std::vector<std::vector<double>> d = tablaTras(c.evd, "Sensib. (X) Acciones sobre cim. (N) ( 0)");
  ASSERT_EQ(d.size(), 4u) << c.evd;
  const double esperadas[] = {kRho * kL * kB / (2 * kH), -kRho * kL, -kRho * kL * kB / (2 * kH), -kRho * kL};
  for (int i = 0; i < 4; ++i) {
    ASSERT_EQ(d[static_cast<std::size_t>(i)].size(), 1u);
    EXPECT_NEAR(d[static_cast<std::size_t>(i)][0], esperadas[i], 1e-6 * std::fabs(esperadas[i])) << i;
  }
  // The hand-over warns and stops the run through the unrecoverable-error report; the tables of
  // the objective follow: the tower's cost rho A 2L has the derivative 2 rho L, the foundation
  // cost no sensitivity yet, so the combined gradient is the tower's.
  const std::size_t h = c.evd.find(" **AVISO**, Hacen falta sensibilidades");
  ASSERT_NE(h, std::string::npos);
  EXPECT_GT(h, a);
  EXPECT_NE(c.err.find("ESTFOB"), std::string::npos) << c.err;
  const auto torre = tablaTras(c.evd, "Sensibilidades (D) F. Obj. Torre  ( 0)");
  const auto cim = tablaTras(c.evd, "Sensibilidades (P, en N) F. Obj. Cim. ( 0)");
  const auto conj = tablaTras(c.evd, "Sensibilidades (D) F. Obj. Conj. ( 0)");
  ASSERT_EQ(torre.size(), 1u);
  ASSERT_EQ(cim.size(), 1u);
  ASSERT_EQ(conj.size(), 1u);
  EXPECT_NEAR(torre[0][0], 2 * kRho * kL, 1e-6 * 2 * kRho * kL);
  EXPECT_EQ(cim[0], (std::vector<double>{0, 0, 0, 0}));
  EXPECT_EQ(conj[0], torre[0]);
}

// Two bars of their own areas A1 (left) and A2: the apex takes (W1 + W2)/2, each leg the
// compression (W1 + W2) L/(4h); the left support carries W1/2 + (W1 + W2)/4, the thrust
// (W1 + W2) b/(4h). Four records of two values, one per variable.
TEST(AcoplamientoCimentacion, EachVariableHasItsColumnOfDerivatives) {
  std::string t = fixtureProblema("torre_cimentacion.kvz");
  t = cambia(t, ">PROPIEDADES\n1 1.0E-3\n", ">PROPIEDADES\n1 1.0E-3\n2 1.0E-3\n");
  t = cambia(t, "2 2 3 1 1\n", "2 2 3 1 2\n");
  t = cambia(t, " 1 A 1.0E-4 1.0E-3 1.0E-2\n", " 1 - 2 A 1.0E-4 1.0E-3 1.0E-2\n");
  t = cambia(t, " 1 1.5E5 1.5E5 1.5E5\n", " 1 A 2 1.5E5 1.5E5 1.5E5\n");
  t = cambia(t, " 1.0 1 1 1.0\n", " 1.0 1 1 1.0\n 2 2 RECT AREA 0.0 1\n 1.0 1 2 1.0\n");
  t = cambia(t, " 1 CPUP 1.0\n", " 1 A 2 CPUP 1.0\n");
  const Corrida c = corre(t);
  const std::vector<std::vector<double>> d = tablaTras(c.evd, "Sensib. (X) Acciones sobre cim. (N) ( 0)");
  ASSERT_EQ(d.size(), 4u) << c.evd << c.err;
  const double rl = kRho * kL, x = rl * kB / (4 * kH);
  // Foundation 1 is the right support (node 2), foundation 2 the left (node 1).
  const double esperadas[4][2] = {{x, x}, {-0.25 * rl, -0.75 * rl}, {-x, -x}, {-0.75 * rl, -0.25 * rl}};
  for (int i = 0; i < 4; ++i) {
    ASSERT_EQ(d[static_cast<std::size_t>(i)].size(), 2u) << i;
    for (int j = 0; j < 2; ++j)
      EXPECT_NEAR(d[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)], esperadas[i][j],
                  1e-6 * std::fabs(esperadas[i][j]))
          << i << " " << j;
  }
}

TEST(AcoplamientoCimentacion, ATowerOnThreeSupportsIsRefused) {
  const Corrida c = corre(cambia(fixtureProblema("torre_cimentacion.kvz"), "2 DX DY\n", "2 DX DY\n3 DX\n"));
  EXPECT_EQ(c.estado, 6);
  EXPECT_NE(c.err.find("la torre tiene 3 nudos apoyados; se necesitan 2"), std::string::npos) << c.err;
  EXPECT_NE(c.err.find("DREACS"), std::string::npos);
  EXPECT_EQ(c.evd.find("Sensib. (X) Acciones"), std::string::npos);
}

class Acoplamiento : public ConProblema {};

// In the analysed tower (A 1e-3, W = rho A L = 0.3925): CR holds the loads of the free equations
// (the apex, 0 and -W) and then the reactions of nodes 1 and 2 (+-W b/(2h), W). More than 17
// optimisation variables are refused before anything is recorded; the combined objective is the
// tower's plus the foundations' after the hand-over.
TEST_F(Acoplamiento, TheSupportValuesTheVariableLimitAndTheCombinedObjective) {
  cargaMapeaYAnaliza(fixtureProblema("torre_cimentacion.kvz"));
  ASSERT_EQ(ReaccionesCimentacion(), 0) << errores();
  ASSERT_EQ(PONPREF("Pemo", "90"), 0);
  std::vector<double> cr(6, -1.0);
  int n1 = 0, n2 = 0, n3 = 0, w = 0;
  std::string tipo;
  ASSERT_EQ(TAMANO("CR", n1, n2, n3, tipo, w), 0);
  ASSERT_EQ(n1, 6);
  ASSERT_EQ(LECMDD("CR", cr), 0);
  const double W = kRho * 1e-3 * kL, H = W * kB / (2 * kH);
  const double esperado[] = {0, -W, H, W, -H, W};
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(cr[static_cast<std::size_t>(i)], esperado[i], 1e-9) << i;

  acoplamientoCim.DACCIM[0][0] = 7.0;
  DREACS(1, 0.5, 1, 18);
  EXPECT_EQ(EstadoProceso, 1);
  EXPECT_NE(errores().find("18 variables de optimización; el máximo es 17"), std::string::npos) << errores();
  EXPECT_EQ(acoplamientoCim.DACCIM[0][0], 7.0);

  EstadoProceso = 0;
  arreglosEvaluacion(1);
  ASSERT_EQ(ESCMDD1("FOBJ", 12.5), 0);
  acoplamientoCim.Fcimen = 2.5;
  FOBCON();
  EXPECT_EQ(EstadoProceso, 1) << "the hand-over stops the run";
  EXPECT_EQ(acoplamientoCim.Ftorre, 12.5);
  EXPECT_EQ(d1("FOBJ"), 15.0);
  EXPECT_TRUE(contiene(evd(), " **AVISO**, Hacen falta sensibilidades"));
  acoplamientoCim = AcoplamientoCim{};
}

}  // namespace
}  // namespace korvane::prueba
