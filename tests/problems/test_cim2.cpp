// The stepped foundation CIM2: its block read and sized, the cost, the design constraints and
// the load-case checks of a design against values derived by hand, and its drawing.
#include <algorithm>
#include <cmath>

#include "problems/entorno_problemas.h"

namespace korvane::prueba {
namespace {

// The initial design of the cim2.kvz fixture, which the first test checks against VDIS, so the
// driver tests meet the same numbers. The overhangs of the lower step come first (0.3, 0.3), then
// its height 0.5, the half widths of the upper step (1.0, 1.0) and its height 1.2. Hence a1 = 2 x
// 1.0 + 2 x 0.3 = 2.6 and HTOT = 0.5 + 1.2 = 1.7.
const std::vector<double> kD8 = {0.3, 0.3, 0.5, 1.0, 1.0, 1.2, 0.01};

// Works on the globals comunCIM and cargasCIM that a load fills, so a test that edits comunCIM
// must do so after cargaDiseno and before evalua.
class Cim2 : public ConProblema {
 protected:
  std::string base() { return fixtureProblema("cim2.kvz"); }
  // The cargas section with these load lines.
  std::string conCargas(const std::vector<std::string>& lineas, const std::string& agrup = "NO") {
    // Everything from >CARGAS up to >FUNCION OBJETIVO is replaced, so the fixture must keep these
    // two sections in this order. An empty list of lines gives NHIPOT 0.
    std::string t = base();
    const std::size_t a = t.find(">CARGAS"), b = t.find(">FUNCION OBJETIVO");
    std::string s = ">CARGAS\nNHIPOT " + std::to_string(lineas.size()) + "\n";
    for (const std::string& l : lineas) s += l + "\n";
    s += "REDUC NO\n";
    t = t.substr(0, a) + s + t.substr(b);
    return cambia(t, "AGRUP NO", "AGRUP " + agrup);
  }
  // Needs a loaded problem, since the number of entries comes from ICPD. The filling value 7.0
  // marks entries the evaluator did not write; an empty ires requests all of them.
  std::vector<double> evalua(const std::vector<double>& x, int impresion = 0, std::vector<int> ires = {},
                             double previo = 7.0) {
    return evaluaCon(Efda_CIM2, x, dE("ICPD")[0], impresion, std::move(ires), previo);
  }
  // Constraints are numbered from 1, as in the listing, while the vector starts at 0.
  static double R(const std::vector<double>& r, int i) { return r[static_cast<std::size_t>(i - 1)]; }
};

TEST_F(Cim2, TheBlockIsReadAndSized) {
  ASSERT_EQ(cargaDiseno(base()), 0) << errores();
  const ComunCIM& c = comunCIM;
  EXPECT_EQ(c.NPATAS, 4);
  EXPECT_DOUBLE_EQ(c.LADOB0, 1.5);
  EXPECT_DOUBLE_EQ(c.RECSUPYZ, 0.15);
  EXPECT_DOUBLE_EQ(c.RMINBASE, 0.10);
  EXPECT_EQ(c.TIPTER, "NOCOHE  ");
  EXPECT_EQ(c.FORMAC, "LINEAL  ");
  EXPECT_DOUBLE_EQ(c.CCOMPC, 2.0e6);
  EXPECT_DOUBLE_EQ(c.CUENC, 30);
  EXPECT_DOUBLE_EQ(c.TMIN, 1.0);
  EXPECT_EQ(cargasCIM.NCASOS, 1);
  // The order is three forces and then three moments: here Fx 1000, Fz -10000 (downwards) and My
  // 5000. Fx with My loads one vertical plane, Fy with Mx the other.
  EXPECT_EQ(cargasCIM.CARGAS[0], (std::array<double, 6>{1000, 0, -10000, 0, 5000, 0}));
  const std::vector<int> icpd = dE("ICPD");
  EXPECT_EQ(std::vector<int>(icpd.begin(), icpd.begin() + 3), (std::vector<int>{27, 0, 7}));
  EXPECT_EQ(e1("NREST"), 27);
  EXPECT_EQ(e1("NVGU"), 7);
  EXPECT_EQ(vdis(), kD8);
  const std::string r = rst();
  EXPECT_TRUE(contiene(r, "  Datos Cimentación Escalonada (CIM2)\n  " + std::string(35, '*') + "\n"));
  EXPECT_TRUE(contiene(r, "  " + rellena("   a 2 metros de profundidad", 39) + " 0.50000D+07 kp/m3.\n"));
  EXPECT_TRUE(contiene(r, "   1     1000.0        0.0   -10000.0        0.0     5000.0        0.0\n"));
}

TEST_F(Cim2, TheConstraintCountByGroupingAndCases) {
  // The count is 23 constraints of the design plus 4 for each load case: 23 + 3 x 4 = 35 with
  // three cases and 23 with none. Grouping keeps a single set of 4 whatever the number of cases,
  // hence 27 even without a case.
  const std::string tres[] = {"1000. 0. -10000. 0. 5000. 0.", "0. 800. -9000. 2000. 0. 0.", "0. 0. -5000. 0. 0. 0."};
  struct Caso {
    const char* nombre;
    std::string texto;
    int nrest;
  } casos[] = {{"three cases", conCargas({tres[0], tres[1], tres[2]}), 35},
               {"three grouped", conCargas({tres[0], tres[1], tres[2]}, "SI"), 27},
               {"no case", conCargas({}), 23},
               {"no case grouped", conCargas({}, "SI"), 27},
               {"lower-case si does not group", conCargas({tres[0], tres[1], tres[2]}, "si"), 35}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    nuevaCarga();
    ASSERT_EQ(cargaDiseno(c.texto), 0) << errores();
    EXPECT_EQ(e1("NREST"), c.nrest);
    EXPECT_EQ(dE("ICPD")[0], c.nrest);
  }
}

TEST_F(Cim2, BadDataIsRefusedAtRead) {
  struct Caso {
    const char* nombre;
    std::string texto;
    std::string linea;
  } casos[] = {
      {"a case in both planes", conCargas({"1000. 800. -1. 100. 200. 0."}), "la carga 1 actúa en los dos planos"},
      {"sixteen cases", cambia(base(), "NHIPOT 1", "NHIPOT 16"), "de hipótesis 16"},
      {"a word for a number", cambia(base(), "PESHOR 2400.", "PESHOR mucho"), "    Línea: PESHOR mucho"},
      {"a missing section", cambia(base(), ">TERRENO", ">SUELO"), "sección >TERRENO no encontrada"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    nuevaCarga();
    // comunCIM outlives each load, so it is cleared first: otherwise the NPATAS of an earlier good
    // load would hide whether the refused one left anything behind.
    comunCIM = ComunCIM{};
    EXPECT_EQ(cargaDiseno(c.texto), 1);
    EXPECT_TRUE(contiene(errores(), c.linea)) << errores();
    EXPECT_TRUE(contiene(errores(), "Datos_Cim2"));
    EXPECT_EQ(comunCIM.NPATAS, 0) << "nothing half-read is kept";
    EXPECT_FALSE(existeDiseno("ICPD"));
  }
}

TEST_F(Cim2, TheCostOfTheD8Design) {
  ASSERT_EQ(cargaDiseno(base()), 0);
  // Leaves the derived dimensions in comunCIM. LANC is the total height plus the 0.25 standing
  // above the ground, less the bottom clearance RMINBASE: 1.7 + 0.25 - 0.10 = 1.85.
  Geom_CIM2(7, kD8.data());
  const ComunCIM& c = comunCIM;
  EXPECT_NEAR(c.a1, 2.6, 1e-12);
  EXPECT_NEAR(c.b2, 2.0, 1e-12);
  EXPECT_NEAR(c.HTOT, 1.7, 1e-12);
  EXPECT_NEAR(c.LANC, 1.85, 1e-12);
  double coste = 0;
  const std::size_t antes = rst().size();
  // With 2 as the print argument the cost is computed and the listing stays as it was; the later
  // call with 1 writes the results table.
  Costes_CIM2(coste, kD8.data(), 2, IFSAL);
  EXPECT_EQ(rst().size(), antes);
  const CantidadesCIM2& q = UltimasCantidadesCIM2();
  // Concrete: lower step 2.6 x 2.6 x 0.5 = 3.38, upper step 2 x 2 x 1.2 = 4.8, the part above the
  // ground 2 x 2 x 0.25 = 1.0 and the pyramid on top 4 x 0.1 / 3 = 0.1333, in all 9.3133.
  EXPECT_NEAR(q.Vc, 9.313333, 1e-6);
  // The excavation is the full base over the whole depth, 2.6 x 2.6 x 1.7 = 11.492. The backfill
  // Vk is what the two buried steps leave of it: 11.492 - 8.18 = 3.312.
  EXPECT_NEAR(q.Ve, 11.492, 1e-9);
  EXPECT_NEAR(q.Vk, 3.312, 1e-9);
  // Four faces of the upper step, 2 wide and 1.2 + 0.25 high: 8 x 1.45 = 11.6. The lower step adds
  // nothing.
  EXPECT_NEAR(q.Af, 11.6, 1e-9);
  // The terms in order: 100 x Vc, 20 x Ve, 50 x LANC, 10 x Vk and 30 x Af.
  EXPECT_NEAR(coste, 931.3333 + 229.84 + 92.5 + 33.12 + 348, 1e-3);
  EXPECT_NEAR(coste, 1634.793, 1e-3);
  // These values follow 1 - (1 - v/0.02)^2 up to 0.02 and stay at 1 beyond: 0.01 gives 1 - 0.25 =
  // 0.75 and 0.005 gives 1 - 0.5625 = 0.4375.
  EXPECT_DOUBLE_EQ(FactorEncofradoCIM2(0.01), 0.75);
  EXPECT_DOUBLE_EQ(FactorEncofradoCIM2(0.005), 0.4375);
  EXPECT_DOUBLE_EQ(FactorEncofradoCIM2(0.02), 1.0);
  EXPECT_DOUBLE_EQ(FactorEncofradoCIM2(0.5), 1.0);
  EXPECT_DOUBLE_EQ(FactorEncofradoCIM2(0.0), 0.0);
  Costes_CIM2(coste, kD8.data(), 1, IFSAL);
  const std::string r = rst().substr(antes);
  EXPECT_TRUE(contiene(r, "  RESULTADOS CIMENTACION ESCALONADA (CIM2)\n  " + std::string(40, '=') + "\n")) << r;
  EXPECT_TRUE(contiene(r, "  " + rellena("Volumen de hormigón", 36) + "       9.313 m3\n")) << r;
  EXPECT_TRUE(contiene(r, "  " + rellena("Coste Total Ponderado", 36) + "    1634.793 uc\n")) << r;
}

TEST_F(Cim2, TheConstraintsOfTheD8Design) {
  ASSERT_EQ(cargaDiseno(base()), 0);
  const std::vector<double> r = evalua(kD8, 1);
  ASSERT_EQ(resultado_, 0);
  EXPECT_NEAR(fobj_, 1634.793, 1e-3);
  // A negative entry is a violated constraint. Most are a margin relative to the limit: entry 1 is
  // 5 a2/t2 - 1 = 5 x 2.0/1.2 - 1, and entry 21 is 2.0/1.8 - 1, where 1.8 is LADOB0 plus twice
  // RECSUPYZ. Entries 24 to 27 belong to the one load case: slenderness, vertical force, stability
  // and soil pressure.
  const struct {
    int i;
    double v;
  } esperados[] = {{1, 10 / 1.2 - 1},  {2, 1.0},       {3, 0.25 * (0.5 - 0.4 * std::pow(0.6 * 1.7 * 2.6, 0.333))},
                   {4, 1.0},           {15, 0.65},     {19, 0.7 / 1.9},
                   {21, 0.2 / 1.8},    {23, 0.35 / 1.35}, {24, -0.7},
                   {25, 1.0},          {26, 0.878219}, {27, -0.404882}};
  for (const auto& e : esperados) EXPECT_NEAR(R(r, e.i), e.v, 1e-6) << "entry " << e.i;
  // The exponent is 0.333 and not a third: with 1/3 the entry would be about -0.013417, outside
  // the tolerance.
  EXPECT_NEAR(R(r, 3), -0.013373, 1e-6);
  const std::string t = rst();
  // Ph is the weight of the concrete, 2400 x 9.31333 = 22352 kp.
  for (const std::string& f :
       {std::string("  ANALISIS CIMENTACION CIM2\n"), std::string("  Restricción  1: t2/a2 <= 5\n"),
        std::string("     Fz =-10000.000 Kp.   Ph = 22352.000 kp.\n"),
        "  " + rellena("Valor del CCOMCO", 29) + "= 3542375.000 kp/m3.\n",
        "  " + rellena("Profundidad c.d.g. presiones", 29) + "=       1.206 m.\n",
        "  " + rellena("Momento equilibrio lateral", 29) + "=   11464.752 m*kp.\n",
        "  " + rellena("Presión máxima en la base", 33) + "= 43364.011 kp/m2.\n",
        std::string("  Presión admisible a    1.700 m.  = 23150.000 kp/m2.\n")})
    EXPECT_TRUE(contiene(t, f)) << f << t;
}

// In these cases a check that does not apply yields 1, and one that cannot be met for lack of a
// downward resultant yields -1; no division by a zero force or moment may reach the result, as
// evaluaCon also expects every entry to be finite.
TEST_F(Cim2, TheEdgeCasesOfTheLoadCaseChecks) {
  struct Caso {
    const char* nombre;
    std::string carga;
    double dt, fv, estab, presion;  // NaN: not checked
  } casos[] = {
      {"a moment without a force: d/t does not apply", "0. 0. -10000. 0. 5000. 0.", 1.0, 1.0, NAN, NAN},
      {"a vertical force alone: no overturning", "0. 0. -10000. 0. 0. 0.", 1.0, 1.0, 1.0, 1.0},
      {"an uplift above every weight", "1000. 0. 100000. 0. 5000. 0.", -0.7, -1.0, -1.0, -1.0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    nuevaCarga();
    ASSERT_EQ(cargaDiseno(conCargas({c.carga})), 0) << errores();
    const std::vector<double> r = evalua(kD8);
    EXPECT_EQ(resultado_, 0);
    EXPECT_DOUBLE_EQ(R(r, 24), c.dt);
    EXPECT_DOUBLE_EQ(R(r, 25), c.fv);
    if (!std::isnan(c.estab)) {
      EXPECT_DOUBLE_EQ(R(r, 26), c.estab);
    }
    if (!std::isnan(c.presion)) {
      EXPECT_DOUBLE_EQ(R(r, 27), c.presion);
    }
  }
  // A case with actions in both planes would leave its slenderness, stability and soil checks
  // unmade: it is refused at the load, whichever two components load the planes.
  for (const char* carga : {"1000. 800. -10000. 0. 0. 0.", "1000. 500. -10000. 0. 5000. 0.", "0. 0. -10000. 300. 5000. 0.",
                            "1000. 0. -10000. 300. 0. 0."}) {
    SCOPED_TRACE(carga);
    nuevaCarga();
    // The good first case shows that the cases are examined one by one and that the message names
    // the offending one.
    EXPECT_NE(cargaDiseno(conCargas({"0. 0. -10000. 0. 5000. 0.", carga})), 0);
    EXPECT_TRUE(contiene(errores(), "la carga 2 actúa en los dos planos")) << errores();
  }
  // No weight and no vertical force: Fv is 0 and so is its entry.
  nuevaCarga();
  ASSERT_EQ(cargaDiseno(conCargas({"1000. 0. 0. 0. 5000. 0."})), 0);
  // Cleared after the load, so that the evaluation sees soil and concrete without weight. With no
  // resultant, stability and pressure count as wholly violated.
  comunCIM.PESHOR = comunCIM.PESTER = 0;
  const std::vector<double> r = evalua(kD8);
  EXPECT_EQ(R(r, 25), 0.0);
  EXPECT_EQ(R(r, 26), -1.0);
  EXPECT_EQ(R(r, 27), -1.0);
  // An overhang of 2 m: the upper step meets the backfill alone, Cc = 2e6 T/2 at T 1.7.
  nuevaCarga();
  ASSERT_EQ(cargaDiseno(base()), 0);
  std::vector<double> x = kD8;
  x[0] = 2.0;
  evalua(x, 1);
  EXPECT_TRUE(contiene(rst(), "  " + rellena("Valor del CCOMCO", 29) + "= 1700000.000 kp/m3.\n")) << rst();
}

TEST_F(Cim2, AdmissiblePressureByTheKindOfSoil) {
  ASSERT_EQ(cargaDiseno(base()), 0);
  // T = 0.75 in non-cohesive soil: the mean of SADM05 and SADM1, in the listing.
  std::vector<double> x = kD8;
  // The two step heights make T = 0.25 + 0.5 = 0.75, midway between the depths 0.5 and 1 of the
  // two tabulated pressures.
  x[2] = 0.25, x[5] = 0.5;
  evalua(x, 1);
  EXPECT_TRUE(contiene(rst(), "  Presión admisible a    0.750 m.  = 17500.000 kp/m2.\n")) << rst();
  comunCIM.TIPTER = "COHESI  ";
  evalua(kD8, 1);
  EXPECT_TRUE(contiene(rst(), "  Presión admisible a    1.700 m.  = 20360.000 kp/m2.\n"));
  // A word the evaluation does not know stops it, naming the word; the program goes on.
  comunCIM.TIPTER = "ROCA    ";
  evalua(kD8, 0);
  EXPECT_NE(resultado_, 0);
  EXPECT_TRUE(contiene(rst(), " Tipo de terreno = ROCA   = no válido")) << rst();
  // The refused evaluation leaves the process state set; it is cleared so that the next evaluation
  // starts without an error.
  EstadoProceso = 0;
  comunCIM.TIPTER = "NOCOHE  ";
  // The word is compared with its case: the same word in lower case is refused.
  comunCIM.FORMAC = "lineal  ";
  evalua(kD8, 0);
  EXPECT_NE(resultado_, 0);
  EXPECT_TRUE(contiene(rst(), " Forma de variación = lineal = no válida"));
  EstadoProceso = 0;
}

TEST_F(Cim2, GroupedCasesAndRequestFlags) {
  const std::string tres[] = {"1000. 0. -10000. 0. 5000. 0.", "0. 800. -9000. 2000. 0. 0.", "2000. 0. -5000. 0. 1000. 0."};
  ASSERT_EQ(cargaDiseno(conCargas({tres[0], tres[1], tres[2]})), 0);
  const std::vector<double> s = evalua(kD8);
  ASSERT_EQ(s.size(), 35u);
  nuevaCarga();
  ASSERT_EQ(cargaDiseno(conCargas({tres[0], tres[1], tres[2]}, "SI")), 0);
  std::vector<double> r = evalua(kD8, 0, {}, 7.0);
  ASSERT_EQ(r.size(), 27u);
  // Ungrouped, case k holds its four entries from 24 + 4(k - 1): 24, 28 and 32. Each grouped entry
  // is the smallest, that is the worst, of its three, and different cases may govern different
  // entries.
  for (int j = 0; j < 4; ++j)
    EXPECT_DOUBLE_EQ(R(r, 24 + j), std::min({R(s, 24 + j), R(s, 28 + j), R(s, 32 + j)})) << j;
  // Only the flag of entry 6 set: entry 6 alone is written.
  std::vector<int> ires(27, 0);
  ires[5] = 1;
  r = evalua(kD8, 1, ires, 7.0);
  for (int i = 1; i <= 27; ++i) {
    if (i == 6) {
      // The total depth against a limit of 3: 1 - 1.7/3.0 = 0.4333.
      EXPECT_NEAR(R(r, 6), 1 - 1.7 / 3.0, 1e-12);
    } else {
      EXPECT_EQ(R(r, i), 7.0) << i;
    }
  }
}

TEST_F(Cim2, TheDrawingOfADesign) {
  ASSERT_EQ(cargaDiseno(base()), 0);
  DibujoProblema d;
  ASSERT_EQ(D_Graficos_CIM2(kD8.data(), 7, d), 0);
  ASSERT_EQ(d.puntos.size(), 49u);
  ASSERT_EQ(d.lineas.size(), 24u);
  ASSERT_EQ(d.solidos.size(), 4u);
  for (const auto& s : d.solidos) EXPECT_LE(s.caras.size(), 6u);
  // The points are numbered from 1.
  auto P = [&](int i) { return d.puntos[static_cast<std::size_t>(i - 1)]; };
  EXPECT_FLOAT_EQ(P(21).z, 0.0f);                  // the apex
  EXPECT_FLOAT_EQ(P(22).z, -0.35f);                // the ground
  EXPECT_FLOAT_EQ(P(5).z, -0.35f - 1.7f);          // the bottom of the block
  EXPECT_FLOAT_EQ(P(8).x, 1.3f);
  // Vertical stubs 1.85 long from the anchor points at (±0.75, ±0.75, HSOBRE).
  EXPECT_FLOAT_EQ(P(26).x, -0.75f);
  // z is measured from the apex, 0.35 above the ground, so the foot of the stub is at -1.95, which
  // is 0.10 above the bottom of the block at -2.05.
  EXPECT_FLOAT_EQ(P(26).z, 0.25f - 1.85f - 0.35f);
  EXPECT_FLOAT_EQ(P(38).z, 0.25f - 0.35f);         // j = 3: the anchor point
  // Points 26 to 49 are six levels of four, one per stub, spaced LANC/3: level j lies at 0.25 + (j
  // - 3) x 1.85/3 - 0.35. The last level, j = 5, is thus two spacings above the anchor points.
  EXPECT_FLOAT_EQ(P(49).z, 0.25f + 2 * 1.85f / 3 - 0.35f);
  EXPECT_EQ(d.lineas[0].tipo, 11);
  EXPECT_FLOAT_EQ(d.lineas[23].atributo, 0.07f);
  EXPECT_EQ(d.solidos[3].colores[0], 26);
  EXPECT_EQ(d.solidos[2].caras[0][3], 0);
  // The largest block fills the box exactly.
  std::vector<double> x = {0.5, 0.5, 1.0, 1.5, 1.5, 2.0, 0.01};
  // Base 2 x 1.5 + 2 x 0.5 = 4 and depth 1.0 + 2.0 = 3: the bottom corners of the box, points 1 to
  // 4, coincide with those of the block, 5 to 8.
  ASSERT_EQ(D_Graficos_CIM2(x.data(), 7, d), 0);
  for (int k = 0; k < 4; ++k) {
    EXPECT_FLOAT_EQ(P(1 + k).x, P(5 + k).x);
    EXPECT_FLOAT_EQ(P(1 + k).y, P(5 + k).y);
    EXPECT_FLOAT_EQ(P(1 + k).z, P(5 + k).z);
    EXPECT_FLOAT_EQ(P(22 + k).z, P(9 + k).z + 2.0f);
  }
}

TEST_F(Cim2, ThePlainEvaluationOfTheDriversListsTheDesign) {
  ASSERT_EQ(cargaParaLosDrivers(base()), 0) << errores();
  int estado = 0;
  MP_OPTIM("EVAL_FUNC", estado);
  ASSERT_EQ(estado, 0) << errores();
  EXPECT_NEAR(d1("FOBJ"), 1634.793, 1e-3);
  const std::vector<double> r = dD("REST");
  ASSERT_EQ(r.size(), 27u);
  EXPECT_NEAR(R(r, 1), 10 / 1.2 - 1, 1e-9);
  EXPECT_NEAR(R(r, 26), 0.878219, 1e-6);
  EXPECT_NEAR(R(r, 27), -0.404882, 1e-6);
  // The print order with the analysis and optimisation listings asked for in the data file,
  // every constraint requested.
  evaluacionImpresa(27);
  const std::string t = rst();
  EXPECT_TRUE(contiene(t, "  Datos Cimentación Escalonada (CIM2)\n"));
  EXPECT_TRUE(contiene(t, "  RESULTADOS CIMENTACION ESCALONADA (CIM2)\n"));
  EXPECT_TRUE(contiene(t, "  " + rellena("Volumen de hormigón", 36) + "       9.313 m3\n")) << t;
  const std::size_t a = t.find("  ANALISIS CIMENTACION CIM2\n");
  ASSERT_NE(a, std::string::npos) << t;
  for (int i = 1; i <= 27; ++i) {
    const std::string n = std::to_string(i);
    const std::string dos = (i < 10 ? " " : "") + n, cuatro = std::string(4 - n.size(), ' ') + n;
    // A constraint may be listed in either of two forms, its number two or four characters wide.
    // The search starts at the analysis heading, so that nothing printed earlier can satisfy it.
    EXPECT_TRUE(t.find("  Restricción " + dos, a) != std::string::npos || t.find("  R - " + cuatro + ".", a) != std::string::npos)
        << "entry " << i;
  }
}

// The reduction of the evaluated design hands the solver every constraint at or below VMAXRO
// (1.0), the violated 3, 24 and 27 among them; the three left out (1, 7 and 9, of 7.33, 1.6 and
// 1.6) keep the request marks of the set-up's evaluation, which the transfer consumes only for
// constraints handed to the solver, so that every later evaluation keeps their values current
// for the revision at the end of a solve.
TEST_F(Cim2, TheReducedSetHoldsTheViolatedConstraintsAndTheOthersStayCurrent) {
  ASSERT_EQ(cargaParaLosDrivers(base()), 0) << errores();
  int estado = 0;
  MP_OPTIM("EVAL_FUNC", estado);
  ASSERT_EQ(estado, 0) << errores();
  const std::vector<double> r = dD("REST");
  for (int i : {3, 24, 27}) EXPECT_LT(R(r, i), 0.0) << i;
  ASSERT_EQ(dE("ICON")[0], 24);
  std::vector<int> indr = dE("INDR");
  // Only the first ICON entries of INDR are meaningful here: 27 constraints less the three left
  // out.
  indr.resize(24);
  std::vector<int> fuera;
  for (int i = 1; i <= 27; ++i)
    if (std::find(indr.begin(), indr.end(), i) == indr.end()) fuera.push_back(i);
  EXPECT_EQ(fuera, (std::vector<int>{1, 7, 9}));
  for (int i : fuera) EXPECT_GT(R(r, i), 1.0) << i;
  const std::vector<int> ires = dE("IRES");
  for (int i = 1; i <= 27; ++i) EXPECT_EQ(ires[static_cast<std::size_t>(i - 1)], i == 1 || i == 7 || i == 9 ? 1 : 0) << i;
  // A solver evaluation at another design (every optimisation variable 10 % up) computes the
  // left-out constraints too: the vector is the problem's own evaluation of that design.
  std::vector<double> vopt = dD("VOPT");
  for (double& v : vopt) v *= 1.1;
  parDiseno();
  // Only VOPT is written; FUNC_OPT has to carry the change to VDIS before it evaluates, which the
  // comparison with kD8 confirms.
  ASSERT_EQ(ESCMDD("VOPT", vopt), 0);
  double f = 0;
  std::vector<double> g(24);
  FUNC_OPT(24, f, g.data());
  ASSERT_EQ(EstadoProceso, 0) << errores();
  const std::vector<double> x = dD("VDIS"), nuevas = dD("REST");
  ASSERT_NE(x, kD8);
  // This evaluation writes to a vector of its own, so the REST already read is compared with an
  // independent result.
  const std::vector<double> propias = evalua(x);
  for (int i = 1; i <= 27; ++i) EXPECT_NEAR(R(nuevas, i), R(propias, i), 1e-12) << i;
  // Proves that 7 and 9 were recomputed and not left from the first design. Entry 1 cannot show
  // it: it depends on the ratio a2/t2, which a common 10 % growth leaves unchanged.
  EXPECT_NE(R(nuevas, 7), R(r, 7));
  EXPECT_NE(R(nuevas, 9), R(r, 9));
}

TEST(ProgramaCim2, LoadedHeadlessItsEchoInTheListing) { CargaSinVentana("cim2", "  Datos Cimentación Escalonada (CIM2)"); }

}  // namespace
}  // namespace korvane::prueba
