// The evaluation step of a design: the orders, the objective and the constraint vector of the
// triangle truss after its analysis, against the hand values of its bar forces
// N = (0, -27.5, 12.5) and its node-3 displacement u3y = -11/28000.
#include <cmath>
#include <functional>

#include "analysis/analysis.h"
#include "checks/checks.h"
#include "optdata/diseno_prueba.h"

namespace korvane::prueba {
namespace {

class Evaluacion : public ConDiseno {
 protected:
  // The design fixture loaded and analysed, and the drivers' arrays made; `cambia` edits its
  // text first.
  void prepara(const std::string& objetivo = "PESO",
               const std::function<void(std::string&)>& cambia = {}) {
    std::string t = bytesDe(std::string(KORVANE_TEST_DATA) + "/checks/celosia_diseno.kvz");
    t.replace(t.find("TIPF = PESO"), 11, "TIPF = " + objetivo);
    if (cambia) cambia(t);
    ASSERT_EQ(cargaDiseno(t), 0) << avisos() << errores();
    ASSERT_EQ(OrdenAnalisis("ANALISIS"), 0);
    PEMOAN(1);
    ASSERT_EQ(EstadoProceso, 0) << errores();
    arreglosEvaluacion(e1("NREST"));
  }
  static void ordenes(std::vector<std::string> o) { ordenesEvaluacion(std::move(o)); }
};

TEST_F(Evaluacion, ObjectiveAndConstraintsOfTheTriangleTruss) {
  prepara();
  ordenes({"FUNV", "RESV", "BORR", "****"});
  IntAO();
  ASSERT_EQ(EstadoProceso, 0) << errores();
  EXPECT_NEAR(dD("FOBJ")[0], 1.0e-3 * 12.0 * 78.5, 1e-12);
  const std::vector<double> r = dD("REST");
  ASSERT_EQ(r.size(), 4u);
  EXPECT_NEAR(r[0], 1.0, 1e-12);
  EXPECT_NEAR(r[1], 1.0 - 27.5 / 1.0e-3 / 1.5e5, 1e-9);
  EXPECT_NEAR(r[2], 1.0 - 12.5 / 1.0e-3 / 1.5e5, 1e-9);
  // The admissible displacement is kept in single precision.
  EXPECT_NEAR(r[3], 1.0 - (11.0 / 28000.0) / 1.0e-3, 1e-7);
  const std::vector<int> ir = dE("I_REST");
  EXPECT_EQ(std::vector<int>(ir.begin(), ir.begin() + 4), (std::vector<int>{1, 1, 1, 4}));
  EXPECT_EQ(std::vector<int>(ir.begin() + 4, ir.begin() + 8), (std::vector<int>{1, 2, 3, 1}));
  EXPECT_EQ(dA("OIAO", 4)[0], "****") << "BORR clears the list";
  for (auto [tfun, valor] : {std::pair{"VOLU", 0.012}, std::pair{"LONG", 12.0}}) {
    SCOPED_TRACE(tfun);
    nuevaCarga();
    prepara(tfun);
    ordenes({"FUNV"});
    IntAO();
    EXPECT_NEAR(dD("FOBJ")[0], valor, 1e-12);
  }
}

TEST_F(Evaluacion, TheOrders) {
  prepara();
  parDiseno();
  EXPECT_EQ(ESCMDD("FOBJ", std::vector<double>{7.0}), 0);
  ordenes({"RESV"});
  IntAO();
  EXPECT_EQ(dD("FOBJ")[0], 7.0) << "constraints alone keep the objective";
  EXPECT_NEAR(dD("REST")[1], 1.0 - 27.5 / 1.0e-3 / 1.5e5, 1e-9);
  EXPECT_EQ(dA("OIAO", 4)[0], "RESV") << "without BORR the list stays";
  ordenes({});
  IntAO();
  EXPECT_EQ(EstadoProceso, 1);
  EXPECT_TRUE(contiene(errores(), "   No se ha pedido ninguna operacion"));
  EstadoProceso = 0;
  ordenes({"FUNV", "XXXX"});
  IntAO();
  EXPECT_EQ(EstadoProceso, 1);
  EXPECT_TRUE(contiene(errores(), "   Operacion *XXXX* no definida"));
  EstadoProceso = 0;
}

TEST_F(Evaluacion, AWrongCountIsReported) {
  prepara();
  parDiseno();
  EXPECT_EQ(ESCMDE1("NREST", 3), 0);
  ordenes({"RESV"});
  IntAO();
  EXPECT_EQ(EstadoProceso, 1);
  EXPECT_TRUE(contiene(errores(), "Numero de restricciones calculadas (3) distinto del numero definido (3)") ||
              contiene(errores(), "distinto del numero definido (3)"))
      << errores();
  EstadoProceso = 0;
}

TEST_F(Evaluacion, BucklingData) {
  prepara();
  // Bar 2 (L 3, A 1e-3, RECT of width 1 cm: h = 0.1 m, Iz = h b^3/12 in plane 1 (code 1, z axis)).
  int ival = 0;
  double d = 0;
  std::string c;
  EXPECT_EQ(Inf_Pandeo(2, "lmep", ival, d, c), 0);
  EXPECT_DOUBLE_EQ(d, 3.0);
  EXPECT_EQ(Inf_Pandeo(2, "PP1", ival, d, c), 0);
  EXPECT_EQ(c, "PPXY");
  EXPECT_EQ(Inf_Pandeo(2, "EPP2", ival, d, c), 0);
  EXPECT_EQ(c, "Y   ");
  EXPECT_EQ(Inf_Pandeo(2, "KMEP", ival, d, c), 0);
  EXPECT_EQ(ival, 2);
  const double b = 0.01, h = 1.0e-3 / b, iz = h * b * b * b / 12.0, r = std::sqrt(iz / 1.0e-3);
  EXPECT_EQ(Inf_Pandeo(2, "RG1", ival, d, c), 0);
  EXPECT_NEAR(d, r, 1e-12);
  EXPECT_EQ(Inf_Pandeo(2, "ESB1", ival, d, c), 0);
  EXPECT_NEAR(d, 3.0 / r, 1e-9);
  const double lambda = 3.0 / r, scr = 9.8696097 * 2.1e8 / (lambda * lambda);
  EXPECT_EQ(Inf_Pandeo(2, "scr1", ival, d, c), 0);
  EXPECT_NEAR(d, scr, 1e-6 * scr);
  const double k = 0.65 * 2.75e5 / scr + 0.5;
  EXPECT_EQ(Inf_Pandeo(2, "W1", ival, d, c), 0);
  EXPECT_NEAR(d, k + std::sqrt(k * k - 2.75e5 / scr), 1e-9);
  EXPECT_EQ(Inf_Pandeo(2, "ESBC", ival, d, c), 0);
  EXPECT_EQ(d, 200.0);
  d = 5.0;
  EXPECT_EQ(Inf_Pandeo(9, "W1", ival, d, c), 1) << "an element outside the model";
  EXPECT_EQ(ival, 1);
  EXPECT_EQ(d, 5.0);
  EXPECT_EQ(Inf_Pandeo(2, "XYZW", ival, d, c), 1);
  EXPECT_EQ(EstadoProceso, 1);
  EstadoProceso = 0;
}

TEST_F(Evaluacion, TheSteelBarChecksByHand) {
  prepara();
  // Bar 3 in tension (N = 12.5): strength check; bar 2 in compression (N = -27.5) with the
  // buckling coefficients of its planes.
  double v = 0;
  EXPECT_TRUE(TENART(3, 1, "PAND", "PANW", v, false, 0));
  EXPECT_NEAR(v, 1.0 - 12.5 / 1.0e-3 / 1.5e5, 1e-9);
  int ival = 0;
  double w1 = 0, w2 = 0, s1 = 0, s2 = 0;
  std::string c;
  EXPECT_EQ(Inf_Pandeo(2, "W1", ival, w1, c), 0);
  EXPECT_EQ(Inf_Pandeo(2, "W2", ival, w2, c), 0);
  EXPECT_EQ(Inf_Pandeo(2, "SCR1", ival, s1, c), 0);
  EXPECT_EQ(Inf_Pandeo(2, "SCR2", ival, s2, c), 0);
  EXPECT_TRUE(TENART(2, 1, "PAND", "PANW", v, false, 0));
  EXPECT_NEAR(v, 1.0 - std::max(w1, w2) * 27.5 / 1.0e-3 / 1.5e5, 1e-9);
  EXPECT_TRUE(TENART(2, 1, "PAND", "PANE", v, false, 0));
  EXPECT_NEAR(v, 1.0 - 27.5 / 1.0e-3 / std::min({s1, s2, 1.5e5}), 1e-9);
  EXPECT_FALSE(TENART(2, 1, "PAND", "PANX", v, false, 0));
  EXPECT_TRUE(contiene(errores(), " Tipo de Pandeo PANX no valido"));
  EstadoProceso = 0;
}

// A second load state with the load reversed: every force and displacement changes sign.
void dosEstados(std::string& t, const std::string& tension) {
  t.insert(t.find(">FIN\n"), "ESTADO 2 \"Inversa\"\nCARGAS EN NUDOS\n3 -10.0 20.0\n");
  const auto a = t.find(">RESTRICCIONES DE TENSION"), b = t.find("FIN\n", a);
  t.replace(a, b + 4 - a, tension);
}

TEST_F(Evaluacion, TheLayoutOfTheStressBlock) {
  // Rows of states 1, 2, 1 with only state 1 selected: two entries, rows 1 and 3.
  prepara("PESO", [](std::string& t) {
    dosEstados(t, ">RESTRICCIONES DE TENSION\nELEMENTOS RESTRINGIDOS\nESTADOS 1\nTIPO TENSION ELEMS 2\n"
                  "ELEMENTOS RESTRINGIDOS\nESTADOS 2\nTIPO TENSION ELEMS 2\nELEMENTOS RESTRINGIDOS\n"
                  "ESTADOS 1\nTIPO TENSION ELEMS 3\nFIN\n");
  });
  parDiseno();
  EXPECT_EQ(ESCMDE("ESTC_RTP", std::vector<int>{1, 0}), 0);
  // Two stress entries and the displacement of state 1.
  EXPECT_EQ(ESCMDE1("NREST", 3), 0);
  EXPECT_EQ(ESCMDE("ESTC_RD", std::vector<int>{1, 0}), 0);
  int p = 0;
  // Those the reading made give way to the sizes below; an absent one is no fault.
  for (const char* a : {"REST", "I_REST", "IRES"}) static_cast<void>(BORRA(a));
  EXPECT_EQ(CREA("REST", "D8", 3, 1, 1, p), 0);
  EXPECT_EQ(CREA("I_REST", "E4", 3, 4, 1, p), 0);
  EXPECT_EQ(CREA("IRES", "E4", 3, 1, 1, p), 0);
  EXPECT_EQ(ESCMDE("IRES", std::vector<int>{1, 1, 1}), 0);
  ordenes({"RESV"});
  IntAO();
  ASSERT_EQ(EstadoProceso, 0) << errores();
  const std::vector<int> ir = dE("I_REST");
  ASSERT_EQ(ir.size(), 3u * 4);
  EXPECT_EQ(ir[3], 1);
  EXPECT_EQ(ir[4], 3);
  EXPECT_NEAR(dD("REST")[0], 1.0 - 27.5 / 1.0e-3 / 1.5e5, 1e-9);
  EXPECT_NEAR(dD("REST")[1], 1.0 - 12.5 / 1.0e-3 / 1.5e5, 1e-9);
}

TEST_F(Evaluacion, GroupedStressesKeepTheSmallestValueOfEachPropertySet) {
  // Sets 1..3 in two states: six entries; in state 2 bar 3 is compressed and bar 2 in tension.
  prepara("PESO", [](std::string& t) {
    dosEstados(t, ">RESTRICCIONES DE TENSION\nARESTT SI\nELEMENTOS RESTRINGIDOS\nTIPO TENSION ELEMS 1 A 3\nFIN\n");
  });
  EXPECT_EQ(e1("NREST"), 3 * 2 + 2);
  ordenes({"RESV"});
  IntAO();
  ASSERT_EQ(EstadoProceso, 0) << errores();
  const std::vector<double> r = dD("REST");
  EXPECT_NEAR(r[0], 1.0, 1e-12) << "bar 1 carries no force";
  EXPECT_NEAR(r[1], 1.0 - 27.5 / 1.0e-3 / 1.5e5, 1e-9);
  EXPECT_NEAR(r[4], 1.0 - 27.5 / 1.0e-3 / 1.5e5, 1e-9) << "state 2, tension";
  const std::vector<int> ir = dE("I_REST");
  const int n = 8;
  EXPECT_EQ(ir[4 + n], 2) << "the property set in column 2";
  EXPECT_EQ(ir[4 + 2 * n], 2) << "the state in column 3";
  const std::vector<int> ired = dE("IRED");
  EXPECT_EQ(ired, (std::vector<int>{1, 2, 3, 1, 2, 3}));
}

TEST_F(Evaluacion, TheSlendernessOfTheLoadStateThatGovernsIsRecorded) {
  // Bar 3 in tension in state 1 (limit 300) and compressed in state 2 (limit 200): the entry
  // keeps state 2. Bar 3 of length 5, RECT 0.1 x 0.01 m: radius 0.01/sqrt(12).
  prepara("PESO", [](std::string& t) {
    dosEstados(t, ">RESTRICCIONES DE TENSION\nELEMENTOS RESTRINGIDOS\nESTADOS 1\nTIPO TENSION ELEMS 3\nFIN\n"
                  ">RESTRICCIONES DE ESBELTEZ\nELEMENTOS RESTRINGIDOS\nESTADOS 1 2\nTIPO = NORM ELEMENTOS = 3\nFIN\n");
  });
  ordenes({"RESV"});
  IntAO();
  ASSERT_EQ(EstadoProceso, 0) << errores();
  const std::vector<double> r = dD("REST");
  const std::vector<int> ir = dE("I_REST");
  const int n = static_cast<int>(r.size());
  int k = -1;
  for (int i = 0; i < n; ++i)
    if (ir[static_cast<std::size_t>(i)] == 31) k = i;
  ASSERT_GE(k, 0) << "a slenderness entry";
  const double lambda = 5.0 / (0.01 / std::sqrt(12.0));
  EXPECT_NEAR(r[static_cast<std::size_t>(k)], 1.0 - lambda / 200.0, 1e-9);
  EXPECT_EQ(ir[static_cast<std::size_t>(k + 2 * n)], 2) << "the load state in column 3";
}


// The slenderness limit by the sign of the axial force: only a bar compressed beyond the noise of
// the analysis (N < -1e-6) takes the compression limit. The load of node 3 scaled by 4e-8 leaves
// bar 1 without force, bar 3 in a tension of 12.5 x 4e-8 = 5e-7 and bar 2 compressed by
// 27.5 x 4e-8 = 1.1e-6. The radius of the 0.1 x 0.01 rectangles is 0.01/sqrt(12), so bar 1
// (L = 4) has lambda = 400 sqrt(12) = 1385.64: 1 - 1385.64/300 = -3.6188, 1 - 1385.64/1000 = -0.3856.
TEST_F(Evaluacion, AnUnloadedOrBarelyStretchedBarTakesTheTensionSlendernessLimit) {
  const double r = 0.01 / std::sqrt(12.0);
  for (double esbt : {300.0, 1000.0}) {
    SCOPED_TRACE(esbt);
    nuevaCarga();
    prepara("PESO", [esbt](std::string& t) {
      t.replace(t.find("3 10.0 -20.0"), 12, "3 4.0E-7 -8.0E-7");
      const std::string tm = " 1 A 3 1.5E5 1.5E5 1.5E5\n";
      t.insert(t.find(tm) + tm.size(), "ESBELTECES MAXIMAS\n 1 A 3 " + std::to_string(esbt) + " 200.0\n");
      t.insert(t.find(">RESTRICCIONES DE DESPLAZAMIENTO"),
               ">RESTRICCIONES DE ESBELTEZ\nELEMENTOS RESTRINGIDOS\nTIPO = NORM ELEMENTOS = 1 A 3\nFIN\n");
    });
    ordenes({"RESV"});
    IntAO();
    ASSERT_EQ(EstadoProceso, 0) << errores();
    const std::vector<double> v = dD("REST");
    const std::vector<int> ir = dE("I_REST");
    const std::size_t n = v.size();
    struct Caso {
      int barra;
      double L, limite;
    };
    const Caso casos[] = {{1, 4.0, esbt}, {2, 3.0, 200.0}, {3, 5.0, esbt}};
    for (const Caso& c : casos) {
      SCOPED_TRACE(c.barra);
      std::size_t k = n;
      for (std::size_t i = 0; i < n; ++i)
        if (ir[i] == 31 && ir[i + n] == c.barra) k = i;
      ASSERT_LT(k, n) << "a slenderness entry";
      EXPECT_NEAR(v[k], 1.0 - c.L / r / c.limite, 1e-9);
    }
  }
}

}  // namespace
}  // namespace korvane::prueba
