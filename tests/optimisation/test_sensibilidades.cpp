// The analytic derivatives of pinned-bar designs: the bracket against its closed forms (virtual
// work), the direct and the adjoint methods against each other, the ten-bar truss against
// central differences, the method chosen by "AUTO", the mixed kinds and the refusals.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "checks/checks.h"
#include "files/files.h"
#include "input/modelo2.h"
#include "optimisation/entorno_optim.h"
#include "optimisation/interno.h"

namespace korvane::prueba {
namespace {

const char* kDesplazamiento = ">RESTRICCIONES DE DESPLAZAMIENTO\nESTADOS 1\n 3  2  1.0  1.0\nFIN\n";

// The bracket: bar 1 from node 1 (0, 0) to node 3 (400, 0), bar 2 from node 2 (0, 300) to node 3,
// P = 10,000 lb down at node 3, E = 1e7 psi, rho = 0.1 lb/in3, A = (1, 1) in2.
// Equilibrium of node 3: vertically N2 (300 / 500) = P, N2 = 16,666.67 lb (tension);
// horizontally N1 = -0.8 N2 = -13,333.33 lb (compression).
constexpr double kN1 = 13333.333333333333, kN2 = 16666.666666666667, kP = 10000, kE = 1e7;
constexpr double kL1 = 400, kL2 = 500;

class Sensibilidades : public ConOptimizacion {
 protected:
  // The design evaluated (constraints and all), every constraint handed to the solver active.
  void evalua() {
    vectores();
    M_FUNCS(1);
    ASSERT_EQ(EstadoProceso, 0) << errores();
    parDiseno();
    int pa = 0;
    ASSERT_EQ(BUSCA("ACTI", pa), 0);
    for (int i = 0; i < dE("ICON")[0]; ++i) logicoMD(pa + i) = 1;
  }
  static void oder(const char* a, const char* b, const char* forma = nullptr) {
    std::vector<std::string> w = dA("ODER", 4);
    w[0] = a, w[1] = b;
    if (forma) w[2] = forma;
    parDiseno();
    ASSERT_EQ(ESCMDA("ODER", w, 4), 0);
  }
  // DRES of the solver's constraints, by entry of the constraint vector (INDR) and variable.
  static double dres(int k, int i) {
    const std::vector<int> indr = dE("INDR");
    const std::vector<double> d = dD("DRES");
    const int m = dE("ICON")[0], ld = static_cast<int>(d.size()) / dE("ICPD")[2];
    for (int r = 1; r <= m; ++r)
      if (indr[static_cast<std::size_t>(r - 1)] == k) return d[static_cast<std::size_t>((r - 1) + ld * (i - 1))];
    ADD_FAILURE() << "constraint " << k << " not handed to the solver";
    return 0;
  }
  // The model's analytic derivatives (DFOB, then DRES) after checking them, by the direct and
  // by the adjoint method, against central differences within 1e-5 relative.
  std::vector<double> contraDiferencias(const std::string& modelo);
  void cambianConLaAltura();
  // The entry of the constraint vector of kind `codigo` for element row `fila` of its set.
  static int entrada(int codigo, int fila) {
    const std::vector<int> ir = dE("I_REST");
    const int n = static_cast<int>(ir.size()) / 4;
    for (int k = 1; k <= n; ++k)
      if (ir[static_cast<std::size_t>(k - 1)] == codigo && ir[static_cast<std::size_t>(k - 1 + n)] == fila) return k;
    ADD_FAILURE() << "no constraint " << codigo << " of row " << fila;
    return 1;
  }
  std::vector<double> derivadas(const char* a, const char* b, const char* forma = "NORM") {
    oder(a, b, forma);
    intDER();
    EXPECT_EQ(EstadoProceso, 0) << errores();
    std::vector<double> r = dD("DFOB");
    for (double x : dD("DRES")) r.push_back(x);
    return r;
  }
};

TEST_F(Sensibilidades, TheBracketsStressesByTheirClosedForms) {
  ASSERT_EQ(carga(datos("mensula.kvz")), 0) << errores();
  evalua();
  const std::vector<double> directo = derivadas("ANA ", "ANA ", "NORM");
  // W = rho (A1 L1 + A2 L2): dW/dA = rho L.
  EXPECT_NEAR(directo[0], 0.1 * kL1, 1e-10);
  EXPECT_NEAR(directo[1], 0.1 * kL2, 1e-10);
  // A determinate truss: N does not change with the areas, g_i = 1 - |N_i| / (25,000 A_i), so
  // dg_i/dA_i = |N_i| / (25,000 A_i^2) and the cross terms are 0.
  EXPECT_NEAR(dres(1, 1), kN1 / 25000, 1e-9);
  EXPECT_NEAR(dres(2, 2), kN2 / 25000, 1e-9);
  EXPECT_NEAR(dres(1, 2), 0.0, 1e-9);
  EXPECT_NEAR(dres(2, 1), 0.0, 1e-9);
  // The adjoint method gives the same numbers.
  const std::vector<double> adjunto = derivadas("ANA ", "ANA ", "ADJU");
  ASSERT_EQ(adjunto.size(), directo.size());
  for (std::size_t i = 0; i < directo.size(); ++i) EXPECT_NEAR(adjunto[i], directo[i], 1e-12) << i;
  // The solver's derivatives follow through the transformation (OM1T: x = A / A0, A0 = 1) and
  // the objective's scale.
  const std::vector<double> df = dD("DF");
  EXPECT_NEAR(df[0] / df[1], 40.0 / 50.0, 1e-12);
}

TEST_F(Sensibilidades, TheBracketsDeflectionByVirtualWork) {
  ASSERT_EQ(carga(datos("mensula.kvz") + kDesplazamiento), 0) << errores();
  evalua();
  // Virtual work with the unit load at node 3: |u3y| = sum N_i^2 L_i / (P E A_i) = 2.1 in;
  // g = 1 - |u3y| / 1.0 gives dg/dA_i = N_i^2 L_i / (P E A_i^2) = (0.71111, 1.38889).
  const double d1 = kN1 * kN1 * kL1 / (kP * kE), d2 = kN2 * kN2 * kL2 / (kP * kE);
  ASSERT_NEAR(d1, 0.711111, 1e-6);
  ASSERT_NEAR(d2, 1.388889, 1e-6);
  const int k = dE("ICPD")[0];  // the displacement constraint comes after the two stresses
  for (const char* forma : {"NORM", "ADJU", "AUTO"}) {
    derivadas("ANA ", "ANA ", forma);
    EXPECT_NEAR(dres(k, 1), d1, 1e-9) << forma;
    EXPECT_NEAR(dres(k, 2), d2, 1e-9) << forma;
    EXPECT_NEAR(dres(1, 1), kN1 / 25000, 1e-9) << forma;
  }
}

// The bracket with a third bar between the two supports (no equation at either end: it carries
// nothing), of its own property set and area variable 3, and the deflection of node 3 besides one
// of node 1, which is restrained: the column of variable 3 takes 0 (its pseudo-load is empty) but
// in the weight, rho L3 = 30, and the restrained deflection's row takes 0; the rest their closed
// forms (above). Then design property set 2 is linked to variable 3 as well: variable 2 is left
// on no bar, its former entries cleared, and variable 3 takes them.
TEST_F(Sensibilidades, AVariableOnNoBarAndAConstraintOnNoDisplacementTakeZero) {
  std::string t = cambia(cambia(datos("mensula.kvz"), " 1 - 2  AREA", " 1 - 3  AREA"), " 2 1.0\n>ELEMENTOS",
                         " 2 1.0\n 3 1.0\n>ELEMENTOS");
  t = cambia(cambia(t, " 2  2  3  1  2\n", " 2  2  3  1  2\n 3  1  2  1  3\n"), " 1 A 2  25000.0", " 1 A 3  25000.0");
  t = cambia(t, " 1.0  1  2  1.0\nFIN", " 1.0  1  2  1.0\n 3  3  RECT  AREA  0.0  1\n 1.0  1  3  1.0\nFIN");
  t += ">RESTRICCIONES DE DESPLAZAMIENTO\nESTADOS 1\n 3  2  1.0  1.0\n 1  1  1.0  1.0\nFIN\n";
  ASSERT_EQ(carga(t), 0) << errores();
  ASSERT_EQ(dE("ICPD")[2], 3);
  const double d1 = kN1 * kN1 * kL1 / (kP * kE), d2 = kN2 * kN2 * kL2 / (kP * kE);
  const int k = dE("ICPD")[0] - 1;  // the deflection of node 3; the restrained one follows
  // Bar 1 on variable a, bar 2 on variable b, variable c on no loaded bar (dW/dc = pc); design
  // property set q on variable de[q - 1].
  auto comprueba = [&](int a, int b, int c, double pb, double pc, const std::vector<int>& de, const char* forma) {
    const std::vector<double> dfob = dD("DFOB");
    EXPECT_NEAR(dfob[static_cast<std::size_t>(a - 1)], 0.1 * kL1, 1e-10) << forma;
    EXPECT_NEAR(dfob[static_cast<std::size_t>(b - 1)], pb, 1e-10) << forma;
    EXPECT_NEAR(dfob[static_cast<std::size_t>(c - 1)], pc, 1e-10) << forma;
    EXPECT_NEAR(dres(1, a), kN1 / 25000, 1e-9) << forma;
    EXPECT_NEAR(dres(2, b), kN2 / 25000, 1e-9) << forma;
    EXPECT_NEAR(dres(k, a), d1, 1e-9) << forma;
    EXPECT_NEAR(dres(k, b), d2, 1e-9) << forma;
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(dres(k + 1, i), 0.0) << forma << " " << i;
    for (int r = 1; r <= k + 1; ++r) EXPECT_EQ(dres(r, c), 0.0) << forma << " " << r;
    // The area of each design property set by its own variable is 1, by the others 0.
    const std::vector<double> da = dD("D_AREA");
    ASSERT_EQ(da.size(), 9u);
    for (int q = 1; q <= 3; ++q)
      for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(da[static_cast<std::size_t>((q - 1) + 3 * (i - 1))], i == de[static_cast<std::size_t>(q - 1)] ? 1.0 : 0.0)
            << forma << " " << q << " " << i;
  };
  evalua();
  for (const char* forma : {"NORM", "ADJU"}) {
    derivadas("ANA ", "ANA ", forma);
    comprueba(1, 2, 3, 0.1 * kL2, 0.1 * 300, {1, 2, 3}, forma);
  }
  parDiseno();
  std::vector<int> invp = dE("INVP");
  ASSERT_GE(invp.size(), 3u);
  ASSERT_EQ(invp[1], 2);
  invp[1] = 3;
  ASSERT_EQ(ESCMDE("INVP", invp), 0);
  evalua();
  for (const char* forma : {"NORM", "ADJU"}) {
    derivadas("ANA ", "ANA ", forma);
    comprueba(1, 3, 2, 0.1 * (kL2 + 300), 0.0, {1, 3, 3}, forma);
  }
}

// The bracket with the height h of node 2 as a coordinate variable (node 2 at (0, h)): with
// a = 400, L23 = sqrt(a^2 + h^2), N13 = -P a / h and N23 = P L23 / h, at h = 300 and A = (1, 1):
// W = rho (a A13 + L23 A23) gives dW/dh = rho A23 h / L23 = 0.06;
// g13 = 1 - P a / (h s A13) gives dg13/dh = P a / (h^2 s A13) = 1.7778e-3;
// g23 = 1 - P L23 / (h s A23), d(L23 / h)/dh = -a^2 / (L23 h^2), so dg23/dh = P a^2 / (L23 h^2 s A23)
// = 1.4222e-3;
// |u3y| = P (a^3 + L23^3) / (h^2 E A) (virtual work, A = 1), so
// dg/dh = -d|u3y|/dh = -P (3 L23 h^2 - 2 (a^3 + L23^3)) / (E A h^3) = 0.0090.
TEST_F(Sensibilidades, TheBracketsHeightByItsClosedForms) {
  ASSERT_EQ(carga(MensulaConAltura(kAlturaDirecta) + kDesplazamiento), 0) << errores();
  evalua();
  const double a = 400, h = 300, L = 500, s = 25000;
  const double dgu = -kP * (3 * L * h * h - 2 * (a * a * a + L * L * L)) / (kE * h * h * h);
  ASSERT_NEAR(dgu, 0.0090, 1e-6);
  const int k = dE("ICPD")[0];
  for (const char* forma : {"NORM", "ADJU"}) {
    const std::vector<double> d = derivadas("ANA ", "ANA ", forma);
    EXPECT_NEAR(d[2], 0.1 * h / L, 1e-12) << forma;
    EXPECT_NEAR(dres(1, 3), kP * a / (h * h * s), 1e-10) << forma;
    EXPECT_NEAR(dres(2, 3), kP * a * a / (L * h * h * s), 1e-10) << forma;
    EXPECT_NEAR(dres(k, 3), dgu, 1e-10) << forma;
    // The areas as before.
    EXPECT_NEAR(dres(k, 1), kN1 * kN1 * kL1 / (kP * kE), 1e-9) << forma;
  }
  // Central differences agree (the height's step 1e-4 x 300).
  const std::vector<double> analiticas = derivadas("ANA ", "ANA ");
  const std::vector<double> numericas = derivadas("DFC ", "DFC ");
  for (std::size_t i = 0; i < analiticas.size(); ++i)
    EXPECT_NEAR(analiticas[i], numericas[i], 1e-5 * std::max(1.0, std::fabs(numericas[i]))) << i;
}

// The values of the listing lines that follow a heading of the derivative check (and its rule,
// when it has one), line by line.
std::vector<std::vector<double>> valoresTras(const std::string& rst, const std::string& titulo, int lineas,
                                             bool regla = true) {
  std::vector<std::vector<double>> r;
  std::size_t i = rst.find(titulo);
  if (i == std::string::npos) return r;
  i = rst.find('\n', i) + 1;
  if (regla) i = rst.find('\n', i) + 1;
  for (int k = 0; k < lineas; ++k) {
    const std::size_t f = rst.find('\n', i);
    std::istringstream l(rst.substr(i, f - i));
    std::vector<double> v;
    for (double x; l >> x;) v.push_back(x);
    r.push_back(v);
    i = f + 1;
  }
  return r;
}

TEST_F(Sensibilidades, TheDerivativeCheckOfTheBracket) {
  ASSERT_EQ(carga(datos("mensula.kvz")), 0) << errores();
  evalua();
  derivadas("DFF ", "DFF ");
  const std::vector<double> dres0 = dD("DRES");
  MP_COMPDER();
  ASSERT_EQ(EstadoProceso, 0) << errores();
  const std::string r = rst();
  EXPECT_TRUE(contiene(r, " Comparacion Derivadas Funcion Objetivo (%):\n " + std::string(44, '=') + "\n")) << r;
  EXPECT_TRUE(contiene(r, " Comparacion Derivadas Restricciones (%):\n " + std::string(38, '=') + "\n")) << r;
  // The weight is linear: its forward differences are exact to rounding, 0 %.
  const auto f = valoresTras(r, "Comparacion Derivadas Funcion Objetivo", 1);
  ASSERT_EQ(f.size(), 1u);
  ASSERT_EQ(f[0].size(), 2u);
  for (double e : f[0]) EXPECT_LT(std::fabs(e), 1e-5);
  EXPECT_TRUE(contiene(r, "  Rest.:    1\n")) << r;
  // Stress 1 by area 1: the forward step of 1e-6 leaves a relative error of about 1e-6 (1e-4 %);
  // by area 2 both are 0 and listed as equal.
  const auto g = valoresTras(r, "  Rest.:    1", 1, false);
  ASSERT_EQ(g.size(), 1u);
  ASSERT_EQ(g[0].size(), 2u);
  EXPECT_LT(std::fabs(g[0][0]), 1e-3);
  EXPECT_EQ(g[0][1], 0.0);
  // The user's kind stands afterwards, with its derivatives.
  EXPECT_EQ(dA("ODER", 4)[0], "DFF ");
  EXPECT_EQ(dD("DRES"), dres0);
  for (const char* n : {"DFOA", "DREA", "DFON", "DREN"}) EXPECT_FALSE(optim::existe(n)) << n;
}

TEST_F(Sensibilidades, TheDerivativeCheckFromAnotherKindSaysSoAndGoesOn) {
  ASSERT_EQ(carga(celosia10()), 0) << errores();
  evalua();
  derivadas("ANAF", "ANAF");
  MP_COMPDER();
  ASSERT_EQ(EstadoProceso, 0) << errores();
  EXPECT_TRUE(contiene(errores(), "   Comprobacion de derivadas analiticas no valida")) << errores();
  // Ten variables: lines of four, four and two.
  const auto f = valoresTras(rst(), "Comparacion Derivadas Funcion Objetivo", 3);
  ASSERT_EQ(f.size(), 3u);
  EXPECT_EQ(f[0].size(), 4u);
  EXPECT_EQ(f[1].size(), 4u);
  EXPECT_EQ(f[2].size(), 2u);
  for (const auto& l : f)
    for (double e : l) EXPECT_LT(std::fabs(e), 1e-4);
  EXPECT_EQ(dA("ODER", 4)[0], "ANAF");
}

TEST(SensibilidadOptimo, TheStepsOfTheParameter) {
  // sqrt(0.001) = 0.031623 and 0.001^(1/3) = 0.1, times |q| (1 for q = 0): a parameter of
  // 0.0033 moves by a fraction of itself, and stays above 0 going back.
  EXPECT_NEAR(PasoSensibilidadOptimo(false, 0.0, 0.001, 0.5), 0.0158114, 1e-7);
  EXPECT_NEAR(PasoSensibilidadOptimo(true, 0.0, 0.001, -3.0), 0.3, 1e-12);
  EXPECT_NEAR(PasoSensibilidadOptimo(true, 0.02, 0.001, 10.0), 0.2, 1e-12);
  EXPECT_NEAR(PasoSensibilidadOptimo(true, 0.0, 0.001, 0.0033), 0.00033, 1e-12);
  EXPECT_NEAR(PasoSensibilidadOptimo(false, 0.0, 0.001, 0.0), 0.0316228, 1e-7);
}

TEST(MetodoDerivadas, AutoTakesTheMethodOfFewerSolves) {
  // Direct: one solve per variable and load state (3 x 2 = 6); adjoint: one per constraint.
  EXPECT_FALSE(AdjuntoMasBarato(3, 2, 6));
  EXPECT_TRUE(AdjuntoMasBarato(3, 2, 5));
  EXPECT_FALSE(AdjuntoMasBarato(1, 1, 4));
}

TEST_F(Sensibilidades, TheTenBarTrussAgreesWithCentralDifferences) {
  const std::vector<double> analiticas = contraDiferencias(celosia10());
  ASSERT_EQ(analiticas.size(), 10u + 10u * dE("ICON")[0]);
  // dW/dA_i = rho L_i: 0.1 x 360 for chords and verticals, 0.1 x 360 sqrt 2 for diagonals.
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(analiticas[static_cast<std::size_t>(i)], 36.0, 1e-9);
  for (int i = 6; i < 10; ++i) EXPECT_NEAR(analiticas[static_cast<std::size_t>(i)], 36.0 * std::sqrt(2.0), 1e-9);
  // The indeterminate truss has cross terms: the stress of bar 1 changes with the area of bar 2.
  EXPECT_GT(std::fabs(dres(1, 2)), 1e-4);
}

// A plane girder of `vanos` square bays of 100 in (chords, verticals and both diagonals of every
// bay: indeterminate), pinned at its left bottom node and on rollers at the right one, each bar
// its own area variable, in two load states (down at the bottom nodes, sideways at the top ones),
// with the stresses of every bar in both states and the midspan deflection in both constrained.
std::string Viga(int vanos) {
  const auto n = [](int v) { return std::to_string(v); };
  const auto abajo = [](int i) { return i + 1; };
  const auto arriba = [vanos](int i) { return vanos + 2 + i; };
  std::string t = datos("mensula.kvz");
  t = t.substr(0, t.find(">COORDENADAS")) + ">COORDENADAS\n";
  t = cambia(cambia(t, "TITU = \"Mensula de dos barras\"", "TITU = \"Viga de celosia\""), "NMAXRO = 100", "NMAXRO = 200");
  for (int i = 0; i <= vanos; ++i) t += " " + n(abajo(i)) + " " + n(100 * i) + ".0 0.0 0.0\n";
  for (int i = 0; i <= vanos; ++i) t += " " + n(arriba(i)) + " " + n(100 * i) + ".0 100.0 0.0\n";
  t += ">RESTRICCIONES\n TODO DZ GX GY GZ\n " + n(abajo(0)) + " DX DY\n " + n(abajo(vanos)) + " DY\n";
  std::vector<std::pair<int, int>> barras;
  for (int i = 0; i < vanos; ++i) {
    barras.emplace_back(abajo(i), abajo(i + 1));
    barras.emplace_back(arriba(i), arriba(i + 1));
    barras.emplace_back(abajo(i), arriba(i + 1));
    barras.emplace_back(arriba(i), abajo(i + 1));
  }
  for (int i = 0; i <= vanos; ++i) barras.emplace_back(abajo(i), arriba(i));
  const int nb = static_cast<int>(barras.size());
  t += ">MATERIALES\n 1  1.0E7  0.0  0.3  0.1  0.0  25000.0\n>PROPIEDADES\n";
  for (int e = 1; e <= nb; ++e) t += " " + n(e) + " " + (e % 3 == 0 ? "1.5" : "1.0") + "\n";
  t += ">ELEMENTOS\nGRUPO 1 BNA\n";
  for (int e = 1; e <= nb; ++e)
    t += " " + n(e) + " " + n(barras[e - 1].first) + " " + n(barras[e - 1].second) + " 1 " + n(e) + "\n";
  t += ">CARGAS\nESTADO 1 \"Vertical\"\nCARGAS EN NUDOS\n";
  for (int i = 1; i < vanos; ++i) t += " " + n(abajo(i)) + "  0.0  -2000.0\n";
  t += "ESTADO 2 \"Lateral\"\nCARGAS EN NUDOS\n";
  for (int i = 0; i <= vanos; ++i) t += " " + n(arriba(i)) + "  1000.0  " + n(-100 * i) + ".0\n";
  t += ">ESCRITURA DATOS\n>ESCRITURA RESULTADOS\n*VARIABLES DE DISENO\n 1 - " + n(nb) +
       "  AREA  0.1  1.0  100.0  ACTIVA  CONT\nFIN\n>CARACTERISTICAS DE DISENO\nTENSIONES MAXIMAS\n 1 A " + n(nb) +
       "  25000.0  25000.0  25000.0\nFIN\n>PROPIEDADES DE DISENO\n";
  for (int e = 1; e <= nb; ++e) t += " " + n(e) + "  " + n(e) + "  RECT  AREA  0.0  1\n 1.0  1  " + n(e) + "  1.0\n";
  t += "FIN\n>FUNCION OBJETIVO\nTIPF = PESO\nFIN\n>RESTRICCIONES DE TENSION\nELEMENTOS RESTRINGIDOS\nESTADOS 1 2\n"
       "TIPO = TENSION ELEMENTOS = 1 A " + n(nb) + "\nFIN\n>RESTRICCIONES DE DESPLAZAMIENTO\nESTADOS 1 2\n " +
       n(abajo(vanos / 2)) + "  2  1.0  1.0\nFIN\n";
  return t;
}

// More constraints and more pseudo-loads than the solves take at a time (here 104 of them in
// two load states, and 51 variables by 2 states): the solutions made in several groups, one of
// them across the change of load state, still agree with central differences.
TEST_F(Sensibilidades, AGirderOfMoreSolvesThanAGroupAgreesWithCentralDifferences) {
  contraDiferencias(Viga(10));
  EXPECT_EQ(dE("ICON")[0], 2 * 51 + 2);
  // Indeterminate: the stress of a chord changes with the area of a diagonal.
  EXPECT_GT(std::fabs(dres(1, 3)), 1e-6);
}

// A girder of 401 bars (804 constraints, 802 pseudo-loads): solves, pseudo-loads and a transfer
// to the solver large enough to be shared by threads. The derivatives (DFOB and DRES) and the solver's
// gradients (DF and DG) on one thread and on four are the same to the bit, by either method,
// and the two methods (other sums in another order) agree.
TEST_F(Sensibilidades, TheGroupsOnThreadsGiveTheDerivativesOfOneThread) {
  ASSERT_EQ(carga(cambia(Viga(80), "NMAXRO = 200", "NMAXRO = 2000")), 0) << errores();
  evalua();
  ASSERT_EQ(dE("ICON")[0], 2 * 401 + 2);
  std::vector<std::vector<double>> por;
  for (const char* forma : {"NORM", "ADJU"}) {
    std::vector<double> uno;
    for (int hilos : {1, 4}) {
      PonHilosSolver(hilos);
      std::vector<double> d = derivadas("ANA ", "ANA ", forma);
      PonHilosSolver(0);
      for (const char* nombre : {"DF", "DG"})
        for (double x : dD(nombre)) d.push_back(x);
      if (hilos == 1) {
        uno = d;
        continue;
      }
      ASSERT_EQ(d.size(), uno.size());
      for (std::size_t k = 0; k < d.size(); ++k)
        ASSERT_EQ(std::bit_cast<std::uint64_t>(d[k]), std::bit_cast<std::uint64_t>(uno[k])) << forma << " " << k;
    }
    por.push_back(uno);
  }
  double mayor = 0;
  for (double x : por[0]) mayor = std::max(mayor, std::fabs(x));
  ASSERT_GT(mayor, 0.0);
  for (std::size_t k = 0; k < por[0].size(); ++k) EXPECT_NEAR(por[1][k], por[0][k], 1e-10 * mayor) << k;
  // Indeterminate: the stress of a chord changes with the area of a diagonal.
  EXPECT_GT(std::fabs(dres(1, 3)), 1e-9 * mayor);
}

// The marks of the constraint derivatives (IDRES), set for the active constraints and then
// marked done over the whole table, a column at a time shared by threads when the table is
// large (804 constraints of 401 variables). Two derivative runs in a row on four threads, all
// constraints active and then every other one, leave the marks, the derivatives and the
// solver's gradients of a single run of the second set on one thread, to the bit. A run of
// differenced constraints reads the marks: they ask for the active constraints of every
// variable (1) and for no other (still 0 from the reduction's new table).
TEST_F(Sensibilidades, TwoActiveSetsInARowOnThreadsMarkAsOneRunOnOneThread) {
  ASSERT_EQ(carga(cambia(Viga(80), "NMAXRO = 200", "NMAXRO = 2000")), 0) << errores();
  evalua();
  const int m = dE("ICON")[0];
  ASSERT_EQ(m, 2 * 401 + 2);
  auto activas = [m](bool todas) {
    parDiseno();
    int pa = 0;
    ASSERT_EQ(BUSCA("ACTI", pa), 0);
    for (int i = 0; i < m; ++i) logicoMD(pa + i) = todas || i % 2 == 0;
  };
  auto estado = [this] {
    std::vector<double> d = derivadas("ANA ", "ANA ", "ADJU");
    for (const char* nombre : {"DF", "DG"})
      for (double x : dD(nombre)) d.push_back(x);
    for (int x : dE("IDRES")) d.push_back(x);
    return d;
  };
  activas(false);
  PonHilosSolver(1);
  const std::vector<double> solo = estado();
  // What the first run left is overwritten, so that no part of the runs on threads can lean on it.
  parDiseno();
  ASSERT_EQ(ESCMDE("IDRES", std::vector<int>(dE("IDRES").size(), 7)), 0);
  ASSERT_EQ(ESCMDD("DRES", std::vector<double>(dD("DRES").size(), 99.0)), 0);
  std::vector<double> dg = dD("DG");  // the gradients of the constraints (the rest is no run's)
  const int ldg = optim::filas("DG");
  for (int j = 0; j < dE("ICON")[2]; ++j)
    std::fill_n(dg.begin() + static_cast<std::ptrdiff_t>(ldg) * j, m, 99.0);
  ASSERT_EQ(ESCMDD("DG", dg), 0);
  PonHilosSolver(4);
  activas(true);
  estado();
  activas(false);
  const std::vector<double> seguidas = estado();
  PonHilosSolver(0);
  ASSERT_EQ(seguidas.size(), solo.size());
  for (std::size_t k = 0; k < solo.size(); ++k)
    ASSERT_EQ(std::bit_cast<std::uint64_t>(seguidas[k]), std::bit_cast<std::uint64_t>(solo[k])) << k;
  // Every derivative was computed: the marks all say so.
  const std::vector<int> hechas = dE("IDRES");
  EXPECT_TRUE(std::all_of(hechas.begin(), hechas.end(), [](int x) { return x == -1; }));
}

TEST_F(Sensibilidades, DifferencedConstraintsAreAskedOfTheActiveOnesOnThreads) {
  ASSERT_EQ(carga(cambia(Viga(80), "NMAXRO = 200", "NMAXRO = 2000")), 0) << errores();
  evalua();
  const int m = dE("ICON")[0];
  parDiseno();
  int pa = 0;
  ASSERT_EQ(BUSCA("ACTI", pa), 0);
  for (int i = 0; i < m; ++i) logicoMD(pa + i) = i % 2 == 0;
  PonHilosSolver(4);
  derivadas("ANA ", "DFF ");
  PonHilosSolver(0);
  const std::vector<int> pedidas = dE("IDRES");
  const int ld = optim::filas("IDRES"), nvdis = dE("ICPD")[2];
  ASSERT_EQ(pedidas.size(), static_cast<std::size_t>(ld) * nvdis);
  for (int i = 1; i <= nvdis; ++i)
    for (int r = 1; r <= ld; ++r)
      ASSERT_EQ(pedidas[static_cast<std::size_t>((r - 1) + ld * (i - 1))], r <= m && (r - 1) % 2 == 0 ? 1 : 0)
          << r << " " << i;
}

// The solver's gradients (DF, and DG in the scale of G) of the girder's 51 variables, through the
// variable transformation, from the analytic derivatives agree with those from finite
// differences (within their truncation error), which reach the solver by the differencing
// driver's own transfer: the columns of the transformation longer than the blocks they are
// passed over in.
TEST_F(Sensibilidades, TheGirdersSolverGradientsAgreeWithDifferences) {
  ASSERT_EQ(carga(Viga(10)), 0) << errores();
  evalua();
  derivadas("DFC ", "DFC ");
  const std::vector<double> df = dD("DF"), dg = dD("DG");
  const int n = dE("ICON")[2], m = dE("ICON")[0], ld = static_cast<int>(dg.size()) / std::max(dE("ICON")[2], 1);
  ASSERT_EQ(n, 51);
  double mayor = 0;
  for (double x : dg) mayor = std::max(mayor, std::fabs(x));
  for (const char* forma : {"NORM", "ADJU"}) {
    derivadas("ANA ", "ANA ", forma);
    const std::vector<double> adf = dD("DF"), adg = dD("DG");
    ASSERT_EQ(adf.size(), df.size());
    ASSERT_EQ(adg.size(), dg.size());
    for (int j = 0; j < n; ++j) {
      EXPECT_NEAR(adf[static_cast<std::size_t>(j)], df[static_cast<std::size_t>(j)],
                  1e-2 * std::fabs(df[static_cast<std::size_t>(j)]))
          << forma << " " << j;
      for (int r = 0; r < m; ++r) {
        const std::size_t k = static_cast<std::size_t>(r) + static_cast<std::size_t>(ld) * static_cast<std::size_t>(j);
        EXPECT_NEAR(adg[k], dg[k], 1e-2 * std::max(std::fabs(dg[k]), 1e-3 * mayor)) << forma << " " << r << " " << j;
      }
    }
  }
}

TEST_F(Sensibilidades, AnAnalyticObjectiveWithDifferencedConstraints) {
  ASSERT_EQ(carga(datos("mensula.kvz")), 0) << errores();
  evalua();
  // Stale values in DRES must not survive: the constraints are differenced.
  parDiseno();
  ASSERT_EQ(ESCMDD("DRES", std::vector<double>(dD("DRES").size(), 99.0)), 0);
  derivadas("ANA ", "DFC ");
  EXPECT_NEAR(dD("DFOB")[0], 40.0, 1e-10);
  EXPECT_NEAR(dres(1, 1), kN1 / 25000, 1e-6);
  EXPECT_NEAR(dres(2, 1), 0.0, 1e-6);
}

TEST_F(Sensibilidades, ObjectivesWithoutAnalyticFactorsAreRefused) {
  ASSERT_EQ(carga(cambia(datos("mensula.kvz"), "TIPF = PESO", "TIPF = LONG")), 0) << errores();
  evalua();
  oder("ANA ", "ANA ");
  intDER();
  EXPECT_NE(EstadoProceso, 0);
  EXPECT_TRUE(contiene(errores(), "Derivadas analiticas de Funcion Objetivo *LONG* no implementadas")) << errores();
  EstadoProceso = 0;
}

TEST_F(Sensibilidades, AStaleAnalysisIsRepeatedFirst) {
  ASSERT_EQ(carga(datos("mensula.kvz") + kDesplazamiento), 0) << errores();
  evalua();
  // A new design whose objective alone was evaluated: the model holds the new areas but the
  // displacements of the old ones.
  parDiseno();
  std::vector<double> vopt = dD("VOPT");
  for (double& x : vopt) x *= 2.0;
  ASSERT_EQ(ESCMDD("VOPT", vopt), 0);
  ORDPRO("MPEFDA", "FOBJ", "PO");
  MPEFDA();
  ORDPRO("MPEFDA", "FOBJ", "AO");
  ASSERT_EQ(EstadoProceso, 0) << errores();
  derivadas("ANA ", "ANA ");
  const std::vector<double> a = dD("VDIS");
  const int k = dE("ICPD")[0];
  EXPECT_NEAR(dres(k, 1), kN1 * kN1 * kL1 / (kP * kE * a[0] * a[0]), 1e-9);
  EXPECT_NEAR(dres(1, 1), kN1 / (25000 * a[0] * a[0]), 1e-9);
}

// The bracket with buckling: sections of the family I = A^2 (any length unit: r = sqrt(A)),
// A = (16, 16) in2, both bars' stresses with the buckling coefficient ("PANW") and slenderness
// constraints (limits 300 in tension, 200 in compression, effective-length factors 1).
std::string MensulaConPandeo(std::string t) {
  t = cambia(t, " 1 - 2  AREA  0.1  1.0  100.0", " 1 - 2  AREA  0.1  16.0  100.0");
  t = cambia(cambia(t, " 1  1  RECT  AREA", " 1  1  I/A2  AREA"), " 2  2  RECT  AREA", " 2  2  I/A2  AREA");
  t = cambia(t, "TIPO = TENSION ELEMENTOS = 1 A 2", "TIPO = PANDEO_W ELEMENTOS = 1 A 2");
  return t + ">RESTRICCIONES DE ESBELTEZ\nELEMENTOS RESTRINGIDOS\nESTADOS 1\nTIPO = NORM ELEMENTOS = 1 A 2\nFIN\n";
}

// The buckling coefficient of the checks by its formula: a = fy lambda^2 / (pi^2 E),
// k = 0.65 a + 0.5, w = k + sqrt(k^2 - a); dw/dlambda = (2 a / lambda) (0.65 + (1.3 k - 1) /
// (2 sqrt(k^2 - a))).
void omega(double lambda, double& w, double& dw) {
  const double a = 25000 * lambda * lambda / (9.8696097 * kE), k = 0.65 * a + 0.5, q = std::sqrt(k * k - a);
  w = k + q;
  dw = 2 * a / lambda * (0.65 + (1.3 * k - 1) / (2 * q));
}

// A = 16, r = 4: lambda1 = 400 / 4 = 100 (compression), lambda2 = 500 / 4 = 125 (tension).
// Slenderness g = 1 - lambda / lim with dlambda/dA = -lambda / (2 A): dg1/dA1 = 100 / 32 / 200,
// dg2/dA2 = 125 / 32 / 300. Stress of the compressed bar 1 (N fixed: determinate)
// g1 = 1 - w(lambda1) |N1| / (sc A1): dg1/dA1 = |N1| / sc (w / A1^2 + (dw/dlambda) lambda1 /
// (2 A1^2)); bar 2 in tension, g2 = 1 - N2 / (st A2): dg2/dA2 = N2 / (st A2^2).
TEST_F(Sensibilidades, BucklingAndSlendernessOfTheBracketByTheirClosedForms) {
  ASSERT_EQ(carga(MensulaConPandeo(datos("mensula.kvz"))), 0) << errores();
  evalua();
  const double A = 16, s = 25000;
  double w = 0, dw = 0;
  omega(100, w, dw);
  ASSERT_NEAR(w, 3.5867, 1e-4);  // a = 2.53303, k = 2.14647
  const int t1 = entrada(22, 1), t2 = entrada(22, 2), e1 = entrada(31, 1), e2 = entrada(31, 2);
  for (const char* forma : {"NORM", "ADJU"}) {
    derivadas("ANA ", "ANA ", forma);
    EXPECT_NEAR(dres(e1, 1), 100.0 / 32 / 200, 1e-12) << forma;
    EXPECT_NEAR(dres(e2, 2), 125.0 / 32 / 300, 1e-12) << forma;
    EXPECT_NEAR(dres(e1, 2), 0.0, 1e-12) << forma;
    EXPECT_NEAR(dres(t1, 1), kN1 / s * (w / (A * A) + dw * 100 / (2 * A * A)), 1e-10) << forma;
    EXPECT_NEAR(dres(t2, 2), kN2 / (s * A * A), 1e-10) << forma;
    EXPECT_NEAR(dres(t1, 2), 0.0, 1e-12) << forma;
  }
  ASSERT_NEAR(dres(t1, 1), 0.014183, 1e-6);
  // The radius of a link of another kind is refused.
  double dr = 0;
  EXPECT_FALSE(D_RGIRO(1, 16, 4, "I/A2", "INER", "US-B", 1, 1.0, dr));
  EXPECT_TRUE(contiene(errores(), " Tipo de variable *INER* no valida")) << errores();
  EstadoProceso = 0;
}

// Derivative runs by the adjoint method with new designs between them, the design evaluated
// again each time, on the bracket with buckling, whose derivatives read the bars' areas (the
// stress N / A, the radius of gyration): from A = 16 (the closed forms above) the areas halved
// take the closed forms at A = 8 (r = sqrt A, lambda = L / r: the slenderness's
// lambda / (2 A lim), the stresses' |N1| / sc (w / A^2 + (dw/dlambda) lambda1 / (2 A^2)) and
// N2 / (st A^2)), and doubled back the first run's derivatives, to the bit.
TEST_F(Sensibilidades, RunsAfterNewDesignsTakeTheAreasTheyFind) {
  ASSERT_EQ(carga(MensulaConPandeo(datos("mensula.kvz"))), 0) << errores();
  evalua();
  const std::vector<double> primera = derivadas("ANA ", "ANA ", "ADJU");
  auto nuevoDiseno = [this](double factor) {
    parDiseno();
    std::vector<double> vopt = dD("VOPT");
    for (double& x : vopt) x *= factor;
    ASSERT_EQ(ESCMDD("VOPT", vopt), 0);
    M_FUNCS(0);  // the solver's evaluation of a new point
    ASSERT_EQ(EstadoProceso, 0) << errores();
    parDiseno();
    int pa = 0;
    ASSERT_EQ(BUSCA("ACTI", pa), 0);
    for (int i = 0; i < dE("ICON")[0]; ++i) logicoMD(pa + i) = 1;
  };
  nuevoDiseno(0.5);
  derivadas("ANA ", "ANA ", "ADJU");
  const double A = 8, l1 = 400 / std::sqrt(A), l2 = 500 / std::sqrt(A), s = 25000;
  double w = 0, dw = 0;
  omega(l1, w, dw);
  const int t1 = entrada(22, 1), t2 = entrada(22, 2), e1 = entrada(31, 1), e2 = entrada(31, 2);
  EXPECT_NEAR(dres(e1, 1), l1 / (2 * A) / 200, 1e-12);
  EXPECT_NEAR(dres(e2, 2), l2 / (2 * A) / 300, 1e-12);
  EXPECT_NEAR(dres(t1, 1), kN1 / s * (w / (A * A) + dw * l1 / (2 * A * A)), 1e-10);
  EXPECT_NEAR(dres(t2, 2), kN2 / (s * A * A), 1e-10);
  nuevoDiseno(2.0);
  const std::vector<double> otra = derivadas("ANA ", "ANA ", "ADJU");
  ASSERT_EQ(otra.size(), primera.size());
  for (std::size_t k = 0; k < primera.size(); ++k)
    EXPECT_EQ(std::bit_cast<std::uint64_t>(otra[k]), std::bit_cast<std::uint64_t>(primera[k])) << k;
}

// The same bracket under a load of 5e-7: the forces 1.33 P and 1.67 P lie within the noise of the
// analysis (|N| <= 1e-6), so both slenderness derivatives take the tension limit 300, the
// compressed bar 1 too: dg1/dA1 = 100 / 32 / 300, dg2/dA2 = 125 / 32 / 300.
TEST_F(Sensibilidades, TheSlendernessOfABarelyLoadedBarIsDerivedAgainstTheTensionLimit) {
  ASSERT_EQ(carga(cambia(MensulaConPandeo(datos("mensula.kvz")), " 3  0.0  -10000.0", " 3  0.0  -5.0E-7")), 0)
      << errores();
  evalua();
  const int e1 = entrada(31, 1), e2 = entrada(31, 2);
  for (const char* forma : {"NORM", "ADJU"}) {
    derivadas("ANA ", "ANA ", forma);
    EXPECT_NEAR(dres(e1, 1), 100.0 / 32 / 300, 1e-12) << forma;
    EXPECT_NEAR(dres(e2, 2), 125.0 / 32 / 300, 1e-12) << forma;
  }
}

// Central differences with the height h of node 2 as a third variable and the load upwards, so
// that the moving bar 2 is the compressed one: its buckling length and its stress change with h.
const std::string& MensulaPandeoArriba() {
  static const std::string t =
      cambia(MensulaConPandeo(MensulaConAltura(kAlturaDirecta)), " 3  0.0  -10000.0", " 3  0.0  10000.0");
  return t;
}

std::vector<double> Sensibilidades::contraDiferencias(const std::string& modelo) {
  if (carga(modelo) != 0) return ADD_FAILURE() << errores(), std::vector<double>{};
  evalua();
  const std::vector<double> numericas = derivadas("DFC ", "DFC ");
  double mayor = 0;
  for (double x : numericas) mayor = std::max(mayor, std::fabs(x));
  // The direct and the adjoint method each, and the one of fewer solves.
  std::vector<double> analiticas;
  for (const char* forma : {"NORM", "ADJU", "AUTO"}) {
    analiticas = derivadas("ANA ", "ANA ", forma);
    EXPECT_EQ(numericas.size(), analiticas.size()) << forma;
    for (std::size_t i = 0; i < numericas.size() && i < analiticas.size(); ++i)
      EXPECT_NEAR(analiticas[i], numericas[i], 1e-5 * std::max(std::fabs(numericas[i]), 1e-3 * mayor)) << forma << " " << i;
  }
  return analiticas;
}

// The compressed bar's buckling stress and slenderness change with the height.
void Sensibilidades::cambianConLaAltura() {
  EXPECT_GT(std::fabs(dres(entrada(22, 2), 3)), 1e-5);
  EXPECT_GT(std::fabs(dres(entrada(31, 2), 3)), 1e-5);
}

TEST_F(Sensibilidades, BucklingAndSlendernessAgreeWithCentralDifferences) {
  contraDiferencias(MensulaPandeoArriba());
  cambianConLaAltura();
}

// Rectangles of width 1 (Iy = h^3 / 12 and Iz = h / 12, h = A): the two planes differ and the
// weak one governs.
TEST_F(Sensibilidades, BucklingOfRectanglesAgreesWithCentralDifferences) {
  contraDiferencias(cambia(cambia(MensulaPandeoArriba(), " 1  1  I/A2  AREA", " 1  1  RECT  AREA"),
                           " 2  2  I/A2  AREA", " 2  2  RECT  AREA"));
  cambianConLaAltura();
}

// The same rectangles on sections turned 90 degrees (the angle of the property lines): the fits
// of the two planes change places and the weak axis now lies in plane 2.
TEST_F(Sensibilidades, BucklingOfTurnedRectanglesAgreesWithCentralDifferences) {
  const std::string t = cambia(cambia(cambia(MensulaPandeoArriba(), " 1  1  I/A2  AREA", " 1  1  RECT  AREA"),
                                      " 2  2  I/A2  AREA", " 2  2  RECT  AREA"),
                               ">PROPIEDADES\n 1 1.0\n 2 1.0\n", ">PROPIEDADES\n 1 IPE 100 90\n 2 IPE 100 90\n");
  contraDiferencias(t);
  cambianConLaAltura();
  int iv = 0;
  double l1 = 0, l2 = 0;
  std::string c;
  ASSERT_EQ(Inf_Pandeo(2, "ESB1", iv, l1, c), 0);
  ASSERT_EQ(Inf_Pandeo(2, "ESB2", iv, l2, c), 0);
  EXPECT_GT(l2, 10 * l1);
}

// The bracket of frame bars: analytic constraint derivatives are refused with the element kind
// before any of their scratch files is made. The refused run leaves its requests in the marks (1
// for the active constraints of every variable, the rest as it was), as a run that wrote them
// before its driver did.
TEST_F(Sensibilidades, FrameBarsAreRefusedBeforeAnyFileIsMade) {
  RegistraLectoresBarras();
  ASSERT_EQ(carga(cambia(cambia(datos("mensula.kvz"), "TIPEST = EP_NA_XY", "TIPEST = EP_NR_XY"), "GRUPO 1 BNA",
                         "GRUPO 1 BNR")),
            0)
      << errores();
  evalua();
  oder("ANA ", "ANA ");
  const int m = dE("ICON")[0];
  ASSERT_GE(m, 2);
  parDiseno();
  int pa = 0;
  ASSERT_EQ(BUSCA("ACTI", pa), 0);
  for (int i = 0; i < m; ++i) logicoMD(pa + i) = i % 2 == 0;
  ASSERT_EQ(ESCMDE("IDRES", std::vector<int>(dE("IDRES").size(), 7)), 0);
  // (A program run alone has no scratch file yet; one that ran other derivatives keeps its own.)
  int antes = 1, despues = 1;
  ASSERT_EQ(EXISTF("DGDU", antes), 0);
  intDER();
  EXPECT_NE(EstadoProceso, 0);
  EXPECT_TRUE(contiene(errores(), "   Derivadas analiticas no implementadas\n   para elementos del tipo *BNR"))
      << errores();
  EXPECT_EQ(EXISTF("DGDU", despues), 0);
  EXPECT_EQ(despues, antes);
  EstadoProceso = 0;
  // The bracket's two areas are its two optimisation variables: both columns asked for.
  const std::vector<int> marcas = dE("IDRES");
  const int ld = optim::filas("IDRES"), nvdis = dE("ICPD")[2];
  ASSERT_EQ(nvdis, 2);
  ASSERT_EQ(marcas.size(), static_cast<std::size_t>(ld) * nvdis);
  for (int i = 1; i <= nvdis; ++i)
    for (int r = 1; r <= ld; ++r)
      EXPECT_EQ(marcas[static_cast<std::size_t>((r - 1) + ld * (i - 1))], r <= m && (r - 1) % 2 == 0 ? 1 : 7)
          << r << " " << i;
}

// Headless through the program: the automatic design of the bracket with analytic derivatives,
// by the method of fewer solves (here the direct one) and by the adjoint one.
// A listing without what the clock writes: the page headings' date and time, and the table of
// the phases' CPU times that ends the evolution file.
std::string SinReloj(const std::string& texto) {
  std::istringstream f(texto.substr(0, texto.find(" Tiempos de CPU por fases")));
  std::string l, r;
  while (std::getline(f, l))
    if (l.rfind("Korvane ", 0) != 0) r += l + "\n";
  return r;
}

// The girder of 251 bars designed headless by the user's commands (analysis and three cycles of
// the automatic design) with analytic derivatives by the adjoint method, on one thread and on
// four: the runs end alike, without errors (stopped at their iteration limit, short of the
// optimum, which they say), and their evolution files and listings are the same but for the
// clock's stamps.
TEST(DisenoAnalitico, TheGirderDesignedOnOneThreadAndOnFour) {
  std::string t = cambia(cambia(Viga(50), "NMAXRO = 200", "NMAXRO = 2000"), " TIPDFO = DFF", " TIPDFO = ANA");
  t = cambia(cambia(t, " TIPDRE = DFF", " TIPDRE = ANA\n TIPDANA = ADJU"), " MAXIT = 100", " MAXIT = 3");
  t = cambia(t, "  2  1.0  1.0\nFIN", "  2  50.0  50.0\nFIN");
  std::vector<CorridaKorvane> corridas;
  for (const char* hilos : {"1", "4"}) {
    CarpetaTemporal dir;
    escribeBytes(dir.archivo("viga.kvz"), t);
    const int r = ejecutaKorvane(dir, "viga.kvz", "40118\n40124\n", std::string("KORVANE_HILOS=") + hilos + " ");
    CorridaKorvane c;
    c.estado = WIFEXITED(r) ? WEXITSTATUS(r) : -1;
    c.rst = utf8ACp1252(bytesDe(dir.archivo("viga.rst")));
    c.evd = utf8ACp1252(bytesDe(dir.archivo("viga.evd")));
    c.avs = utf8ACp1252(bytesDe(dir.archivo("viga.avs")));
    EXPECT_EQ(c.estado, 7) << hilos;
    EXPECT_EQ(c.avs.find("ERROR"), std::string::npos) << c.avs;
    EXPECT_NE(c.evd.find("Funcion Objetivo:"), std::string::npos);
    corridas.push_back(c);
  }
  EXPECT_EQ(corridas[1].estado, corridas[0].estado);
  EXPECT_TRUE(SinReloj(corridas[1].evd) == SinReloj(corridas[0].evd));
  EXPECT_TRUE(SinReloj(corridas[1].rst) == SinReloj(corridas[0].rst));
  EXPECT_EQ(corridas[1].avs, corridas[0].avs);
}

// The threads that shared the design's work stay for the next one, without the stop signals: a
// SIGINT while the program waits for its next command after a design on four threads ends the
// run at once; its status is the larger of the interruption's (3) and the design's, stopped at
// its iteration limit (7).
TEST(DisenoAnalitico, AStopSignalAfterADesignOnThreadsEndsTheWaitForTheNextCommand) {
  std::string t = cambia(cambia(Viga(50), "NMAXRO = 200", "NMAXRO = 2000"), " TIPDFO = DFF", " TIPDFO = ANA");
  t = cambia(cambia(t, " TIPDRE = DFF", " TIPDRE = ANA\n TIPDANA = ADJU"), " MAXIT = 100", " MAXIT = 3");
  t = cambia(t, "  2  1.0  1.0\nFIN", "  2  50.0  50.0\nFIN");
  CarpetaTemporal dir;
  escribeBytes(dir.archivo("viga.kvz"), t);
  enlazaRaiz(dir.archivo(""));
  // The design; the signal once it has said its end on the standard output and waits for the
  // next command, with the program's threads counted. A bound of a minute on each wait.
  const std::string d = dir.archivo("");
  escribeBytes(dir.archivo("senal.sh"),
               "cd '" + d + "'\nrm -f tubo; mkfifo tubo\nKORVANE_HILOS=4 KORVANE_RAIZ='" + d + "' XDG_CONFIG_HOME='" + d +
                   "conf' KORVANE_KIT=headless '" KORVANE_EXE "' viga.kvz < tubo > salida.txt 2> errores.txt & p=$!\n"
                   "exec 3> tubo; echo 40118 >&3\n"
                   "n=0; until grep -q 'Iteraciones:' salida.txt 2>/dev/null || [ $n -ge 600 ]; do sleep 0.1; n=$((n + 1)); done\n"
                   + kEsperaSiguienteOrden +
                   "ls /proc/$p/task | wc -l > hilos.txt\nkill -INT $p; wait $p; r=$?\nexec 3>&-\nexit $r\n");
  const int r = std::system(("bash '" + dir.archivo("senal.sh") + "'").c_str());
  ASSERT_TRUE(WIFEXITED(r));
  EXPECT_GE(std::stoi("0" + bytesDe(dir.archivo("hilos.txt"))), 4);
  const std::string errores = utf8ACp1252(bytesDe(dir.archivo("errores.txt")));
  EXPECT_EQ(WEXITSTATUS(r), 7) << errores;
  EXPECT_NE(errores.find("recibida: fin del programa"), std::string::npos) << errores;
  EXPECT_NE(utf8ACp1252(bytesDe(dir.archivo("viga.evd"))).find("Funcion Objetivo:"), std::string::npos);
}

TEST(DisenoAnalitico, TheBracketThroughTheProgram) {
  // The closed form rho (sum |N_j| L_j)^2 / (d P E) with d = 1 in.
  const double s = kN1 * kL1 + kN2 * kL2, w = 0.1 * s * s / (1.0 * kP * kE);
  EXPECT_NEAR(w, 186.78, 0.01);
  for (const char* forma : {"", "\n TIPDANA = ADJU"}) {
    std::string t = datos("mensula.kvz") + kDesplazamiento;
    t = cambia(cambia(t, " TIPDFO = DFF", " TIPDFO = ANA"), " TIPDRE = DFF", std::string(" TIPDRE = ANA") + forma);
    EXPECT_NEAR(DisenoMensulaSinVentanas(t), w, 1e-3 * w) << forma;
  }
}

}  // namespace
}  // namespace korvane::prueba
