// The order vector and the evaluation processor: the orders as they are put and read, the
// evaluation of the ten-bar truss with its completion, transfer and print, and the scaling of the
// values and derivatives handed to the solver.
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "optdata/opciones.h"
#include "optimisation/entorno_optim.h"

namespace korvane::prueba {
namespace {

class Procesador : public ConOptimizacion {
 protected:
  void SetUp() override {
    ConOptimizacion::SetUp();
    ASSERT_EQ(carga(celosia10()), 0) << avisos() << errores();
  }
};

// The position of a value among the first count entries of a list, counted from 1: the first of
// repeated entries, 0 when it is absent, beyond the count or the count is below 1; a count past
// the list's end looks at the list only.
TEST(Posicion, FirstEntryEqualToTheValueAmongTheFirstCount) {
  const std::vector<int> v = {4, 7, 4, 9};
  const struct {
    int n, valor, posicion;
  } casos[] = {{4, 4, 1}, {4, 7, 2}, {4, 9, 4}, {3, 9, 0},
               {4, 5, 0}, {0, 4, 0}, {-1, 4, 0}, {10, 9, 4}};
  for (const auto& c : casos) EXPECT_EQ(IPOSVE(c.n, v, c.valor), c.posicion) << c.n << " " << c.valor;
}

// The tower-code switch: with LASCE on, an evaluation sets LTOR; with it off LTOR is left as it
// is; without LASCE nothing is done.
TEST_F(Procesador, TowerCodeChecksSetTheirSwitch) {
  diseno::ParDiseno par;
  auto ltor = [] {
    bool v = true;
    EXPECT_TRUE(diseno::leeL("LTOR", v));
    return v;
  };
  ASSERT_TRUE(diseno::escL("LTOR", false));
  ASSERT_TRUE(diseno::escL("LASCE", false));
  EXPECT_EQ(OPER_SUB(), 0);
  EXPECT_FALSE(ltor());
  ASSERT_TRUE(diseno::escL("LASCE", true));
  EXPECT_EQ(OPER_SUB(), 0);
  EXPECT_TRUE(ltor());
  ASSERT_TRUE(diseno::escL("LTOR", false));
  ASSERT_EQ(BORRA("LASCE"), 0);
  EXPECT_EQ(OPER_SUB(), 0);
  EXPECT_FALSE(ltor());
  EXPECT_EQ(EstadoProceso, 0);
}

// The sorted listing: ascending values, ties in their first order, each value's index before the
// sort carried along; one line per position (position, index, value) in the evolution file.
TEST_F(Procesador, SortedListingKeepsTiesInOrder) {
  std::vector<double> v = {3.0, 1.0, 2.0, 1.0};
  std::vector<int> p(4, 0);
  ORDLIS(v, p);
  EXPECT_EQ(v, (std::vector<double>{1, 1, 2, 3}));
  EXPECT_EQ(p, (std::vector<int>{2, 4, 3, 1}));
  std::istringstream texto(evd());
  std::vector<std::vector<double>> filas;
  for (std::string l; std::getline(texto, l);) {
    std::istringstream campos(l);
    std::vector<double> f;
    for (double x; campos >> x;) f.push_back(x);
    if (f.size() == 3 && campos.eof()) filas.push_back(f);
  }
  ASSERT_GE(filas.size(), 4u);
  const std::vector<std::vector<double>> esperado = {{1, 2, 1}, {2, 4, 1}, {3, 3, 2}, {4, 1, 3}};
  EXPECT_EQ(std::vector<std::vector<double>>(filas.end() - 4, filas.end()), esperado);
  std::vector<double> vacio;
  std::vector<int> ninguna;
  ORDLIS(vacio, ninguna);  // nothing to sort, nothing written
}

TEST_F(Procesador, OrdersAreQueuedFromTheFirstFreeSlot) {
  ordenes({"FOBJ", "FOBJ"});
  EXPECT_TRUE(contiene(errores(), "    Orden *FOBJ* a insertar ya existe"));
  ordenes({"BORR", "BORR"});
  std::vector<std::string> o = ofda();
  EXPECT_EQ(std::vector<std::string>(o.begin(), o.begin() + 4), (std::vector<std::string>{"FOBJ", "BORR", "BORR", "****"}));
  // A cancelled order leaves a hole that the next order fills.
  ORDPRO("MPEFDA", "FOBJ", "AO");
  ordenes({"REST"});
  EXPECT_EQ(ofda()[0], "REST");
  ORDPRO("MPEFDA", "XXXX", "AO");
  EXPECT_TRUE(contiene(errores(), "    Orden *XXXX* a anular no existe"));
  EXPECT_EQ(EstadoProceso, 0);
  ORDPRO("MPEFDA", "", "IO");
  EXPECT_EQ(ofda(), std::vector<std::string>(25, "****"));
  // 25 slots: the 26th order fills nothing and ends the run.
  for (int k = 1; k <= 25; ++k) ORDPRO("MPEFDA", "BORR", "PO");
  EXPECT_EQ(EstadoProceso, 0);
  ORDPRO("MPEFDA", "BORR", "PO");
  EXPECT_EQ(EstadoProceso, 1);
  EXPECT_TRUE(contiene(errores(), "    Vector de ordenes lleno"));
  EstadoProceso = 0;
  ORDPRO("MPEFDB", "BORR", "PO");
  EXPECT_TRUE(contiene(errores(), "    Procesador *MPEFDB* no válido"));
  EstadoProceso = 0;
  ORDPRO("MPEFDA", "BORR", "XX");
  EXPECT_TRUE(contiene(errores(), "    Accion *XX* no válida"));
  EstadoProceso = 0;
}

TEST_F(Procesador, TheReadingOfTheOrders) {
  BanderasOrdenes b{};
  int primera = -1, nivel = -1;
  // "MDIN" stops the reading: what comes after it is not read and nothing is cleared.
  ordenes({"FOBJ", "MDIN", "REST", "BORR"});
  OPEFDA(b, primera, nivel);
  EXPECT_EQ(b[kOrdenCrea], 1);
  EXPECT_EQ(b[kOrdenObjetivo], 1);
  EXPECT_EQ(b[kOrdenTransfiere], 1);
  EXPECT_EQ(b[kOrdenRestricciones], 0);
  EXPECT_EQ(ofda()[3], "BORR");
  ORDPRO("MPEFDA", "", "IO");
  // With DIEX and PMSQ the constraints are not completed.
  ordenes({"RESD", "BORR"});
  OPEFDA(b, primera, nivel);
  EXPECT_EQ(b[kOrdenRestricciones], 1);
  EXPECT_EQ(b[kOrdenCompleta], 0);
  EXPECT_EQ(ofda()[0], "****") << "BORR clears the vector";
  // "ITIN" prints only in a reading that finds ILLA at 1, and that reading clears it.
  parDiseno();
  std::vector<std::string> ird(15, "    ");
  ird[0] = "ITIN";
  ird[1] = "OPTI";
  EXPECT_EQ(ESCMDA("DAT_IRD", ird, 4), 0);
  EXPECT_EQ(ESCMDE1("ILLA", 1), 0);
  ordenes({"IMPR"});
  OPEFDA(b, primera, nivel);
  EXPECT_EQ(b[kOrdenImprime], 1);
  EXPECT_EQ(primera, 1);
  EXPECT_EQ(nivel, 2);
  EXPECT_EQ(e1("ILLA"), 0);
  OPEFDA(b, primera, nivel);
  EXPECT_EQ(b[kOrdenImprime], 0);
  EXPECT_EQ(primera, 0);
  ORDPRO("MPEFDA", "", "IO");
  OPEFDA(b, primera, nivel);
  EXPECT_EQ(EstadoProceso, 1);
  EXPECT_TRUE(contiene(errores(), "    No hay ninguna orden"));
  EstadoProceso = 0;
  ordenes({"XYZW"});
  OPEFDA(b, primera, nivel);
  EXPECT_EQ(EstadoProceso, 1);
  EXPECT_TRUE(contiene(errores(), " Operacion *XYZW* no definida"));
  EstadoProceso = 0;
}

TEST_F(Procesador, TheTenBarTrussEvaluatedTransferredAndPrinted) {
  int estado = 0;
  MP_OPTIM("EVAL_FUNC", estado);
  ASSERT_EQ(estado, 0) << errores();
  EXPECT_NEAR(d1("FOBJ"), kPesoCelosia10, 1e-3);
  const std::vector<double> r = dD("REST");
  ASSERT_EQ(r.size(), kRestCelosia10.size());
  for (std::size_t k = 0; k < r.size(); ++k) EXPECT_NEAR(r[k], kRestCelosia10[k], 1e-4) << k + 1;
  EXPECT_TRUE(contiene(evd(), "   Consideradas    18 restricciones, del total de    18.\n"));
  // The objective scaled by itself (ESCF SI), the constraints unscaled.
  EXPECT_NEAR(d1("F"), 1.0, 1e-12);
  const std::vector<double> g = dD("G");
  ASSERT_EQ(g.size(), 18u);
  EXPECT_NEAR(g[13], -0.9698, 1e-4);
  EXPECT_EQ(dE("ICON")[0], 18);
  // The print orders of DAT_IRD (ITTO, VDIS, FOBJ, REST).
  ordenes({"IMPR", "BORR"});
  MPEFDA();
  ASSERT_EQ(EstadoProceso, 0) << errores();
  const std::string t = evd();
  EXPECT_TRUE(contiene(t, " Resultados de diseño. Problema TOEF\n"));
  EXPECT_TRUE(contiene(t, " Funcion Objetivo:  0.41964675E+04\n =================\n"));
  EXPECT_TRUE(contiene(t, "\n   1 AREA-1    0.100000E+02   2 AREA-2    0.100000E+02   3 AREA-3    0.100000E+02\n"));
  EXPECT_TRUE(contiene(t, "  Restricción más violada -0.969787E+00\n"));
  EXPECT_TRUE(contiene(t, "\n     1  0.218540E+00     2  0.839501E+00     3  0.181460E+00     4  0.760499E+00\n"));
  EXPECT_EQ(dA("ORDA", 4), std::vector<std::string>(15, "****")) << "the listing clears its orders";
}

TEST_F(Procesador, TheOrdersOfTheDesignResultsListing) {
  int estado = 0;
  MP_OPTIM("EVAL_FUNC", estado);
  ASSERT_EQ(estado, 0) << errores();
  auto orda = [](std::vector<std::string> o) {
    o.resize(15, "****");
    parDiseno();
    EXPECT_EQ(ESCMDA("ORDA", o, 4), 0);
  };
  const std::size_t antes = evd().size();
  // "BORR" alone is a list: nothing is written and the list is cleared; the interactive choice
  // is the answer 0.
  for (const char* w : {"BORR", "Oint"}) {
    orda({w});
    MP_RESD();
    EXPECT_EQ(EstadoProceso, 0) << w;
    EXPECT_EQ(dA("ORDA", 4), std::vector<std::string>(15, "****")) << w;
  }
  EXPECT_EQ(evd().size(), antes);
  // The sections in their fixed order, whatever the order of the words.
  orda({"REST", "FOBJ"});
  MP_RESD();
  std::string t = evd().substr(antes);
  EXPECT_LT(t.find(" Funcion Objetivo:"), t.find(" Restricciones:"));
  EXPECT_EQ(dA("ORDA", 4)[0], "REST") << "kept without BORR";
  orda({"FOBJ", "XYZW"});
  MP_RESD();
  EXPECT_EQ(EstadoProceso, 1);
  EXPECT_TRUE(contiene(errores(), " Oper. 2 *XYZW* no definida"));
  EstadoProceso = 0;
  orda({"VCOS"});
  MP_RESD();
  EXPECT_EQ(EstadoProceso, 1);
  EstadoProceso = 0;
  // Equality constraints stop the listing after the objective.
  parDiseno();
  std::vector<int> icpd = dE("ICPD");
  icpd[1] = 2;
  EXPECT_EQ(ESCMDE("ICPD", icpd), 0);
  orda({"FOBJ", "REST"});
  MP_RESD();
  EXPECT_EQ(EstadoProceso, 1);
  EXPECT_TRUE(contiene(errores(), "    Existen 2 restricciones de igualdad."));
  EstadoProceso = 0;
}

TEST_F(Procesador, ComputedZerosStayAndOnlyEntriesLeftOutTake999) {
  // Entries 2 and 3 computed as 0.0 and 5.0, entry 4 left out; entry 1 an equality.
  std::vector<double> r = {0.0, 0.0, 5.0, 0.0};
  const std::vector<int> evaluada = {1, 1, 1, 0};
  EPCOMR(r.data(), evaluada.data(), 4, 1);
  EXPECT_EQ(r, (std::vector<double>{0.0, 0.0, 5.0, 999.0}));
  EXPECT_TRUE(contiene(evd(), " * ATENCION * Restriccion 4 sin valor\n   Se pone a valor 999.0\n"));
  EXPECT_EQ(EstadoProceso, 0);
  // Nothing computed at all: every inequality gets 999.0 and the run stops.
  r = {0.0, 0.0, 0.0};
  const std::vector<int> nada = {0, 0, 0};
  EPCOMR(r.data(), nada.data(), 3, 2);
  EXPECT_EQ(r[2], 999.0);
  EXPECT_EQ(EstadoProceso, 1);
  EXPECT_TRUE(contiene(errores(), "    Todas las restricciones estan a cero\n    nri= 2   nrest=3\n"));
  EstadoProceso = 0;
}

TEST_F(Procesador, TheMarksOfTheConstraintsToCompute) {
  std::vector<int> ires(6, 0);
  ERESTI(6, 1, {}, false, ires, {}, 0, "RESD");
  EXPECT_EQ(ires, std::vector<int>(6, 1)) << "without IRDC every design constraint";
  ires.assign(6, 0);
  const std::vector<int> irdc = {2, 5, 6};
  ERESTI(6, 1, irdc, true, ires, {}, 0, "RESD");
  EXPECT_EQ(ires, (std::vector<int>{1, 1, 0, 0, 1, 1}));
  ires.assign(6, 0);
  const std::vector<int> indr = {4, 2};
  ERESTI(6, 1, {}, false, ires, indr, 0, "RESO");
  EXPECT_EQ(ires, std::vector<int>(6, 0)) << "no constraint handed to the solver";
  ERESTI(6, 1, {}, false, ires, indr, 2, "RESO");
  EXPECT_EQ(ires, (std::vector<int>{0, 1, 0, 1, 0, 0}));
  ERESTI(6, 1, {}, false, ires, indr, 2, "REST");
  EXPECT_EQ(EstadoProceso, 1);
  EXPECT_TRUE(contiene(errores(), " Operacion *REST* no valida"));
  EstadoProceso = 0;
}

// The scaling block of the truss changed: the objective scaling switch and its given factor.
class Escalado : public ConOptimizacion {
 protected:
  void prepara(const std::string& bloque) {
    std::string t = celosia10();
    const auto a = t.find(".>ESCALADO DE FUNCIONES."), b = t.find(".*.>.EOF.", a);
    t.replace(a, b - a, bloque);
    t.replace(t.find("TRSV = OM1T"), 11, "TRSV = NULA");
    ASSERT_EQ(carga(t), 0) << avisos() << errores();
    vectores();
    M_FUNCS(1);
    ASSERT_EQ(EstadoProceso, 0) << errores();
  }
  static void objetivo(double f) {
    parDiseno();
    EXPECT_EQ(ESCMDD1("FOBJ", f), 0);
    EXPECT_EQ(ESCMDE1("IFOB", 1), 0);
  }
};

TEST_F(Escalado, ObjectiveFactorsAndTheTransfer) {
  prepara(".>ESCALADO DE FUNCIONES.\n ESCF = SI\n FE_FO = 0.0\n ESCR = NO\n");
  objetivo(-0.00003);
  MESFDA(1, 1);
  EXPECT_DOUBLE_EQ(d1("SCFO"), 1.0e-4);
  EXPECT_NEAR(d1("F"), -0.3, 1e-12);
  EXPECT_EQ(e1("IFOB"), 0) << "a value is transferred once";
  EXPECT_EQ(ESCMDD1("FOBJ", 7.0), 0);
  MESFDA(0, 1);
  EXPECT_NEAR(d1("F"), -0.3, 1e-12) << "no new evaluation, no new value";
  // The identity transformation: DF is DFOB over SCFO.
  std::vector<double> dfob(10);
  for (int i = 0; i < 10; ++i) dfob[static_cast<std::size_t>(i)] = 36.0 + i;
  EXPECT_EQ(ESCMDD("DFOB", dfob), 0);
  EXPECT_EQ(ESCMDE("IDFO", std::vector<int>(10, -1)), 0);
  MTRSDA();
  MESFDA(0, 1);
  const std::vector<double> df = dD("DF");
  for (int i = 0; i < 10; ++i) EXPECT_NEAR(df[static_cast<std::size_t>(i)], (36.0 + i) / 1.0e-4, 1e-6) << i;
  EXPECT_EQ(dE("IDFO"), std::vector<int>(10, 0));
}

TEST_F(Escalado, AGivenObjectiveFactor) {
  prepara(".>ESCALADO DE FUNCIONES.\n ESCF = SI\n FE_FO = 2.0\n ESCR = NO\n");
  EXPECT_DOUBLE_EQ(d1("SCFO"), 0.5);
  EXPECT_NEAR(d1("F"), kPesoCelosia10 / 0.5, 1e-3);
}

TEST_F(Escalado, ConstraintGradientsTakeTheScaleOfTheirValues) {
  prepara(".>ESCALADO DE FUNCIONES.\n ESCF = NO\n FE_FO = 0.0\n ESCR = SI\n");
  // The factors are the values of the first evaluation: G = 1 or -1, kept for the run.
  const std::vector<double> scre = dD("SCRE"), g = dD("G");
  EXPECT_NEAR(scre[13], 0.9698, 1e-4);
  EXPECT_NEAR(g[13], -1.0, 1e-12);
  EXPECT_NEAR(g[0], 1.0, 1e-12);
  // d g14 / d A_i = 0.5 for every i: the gradient in the solver's scale.
  const int m = 18;
  std::vector<double> dres(static_cast<std::size_t>(m) * 10, 0.0);
  std::vector<int> idres(static_cast<std::size_t>(m) * 10, 0);
  for (int i = 0; i < 10; ++i) {
    dres[static_cast<std::size_t>(13 + m * i)] = 0.5;
    idres[static_cast<std::size_t>(13 + m * i)] = -1;
  }
  EXPECT_EQ(ESCMDD("DRES", dres), 0);
  EXPECT_EQ(ESCMDE("IDRES", idres), 0);
  MTRSDA();
  const std::vector<double> dg = dD("DG");
  for (int i = 0; i < 10; ++i) EXPECT_NEAR(dg[static_cast<std::size_t>(13 + m * i)], 0.5 / scre[13], 1e-12);
  // A second "MDIN" of the run (the mathematical-programming step) keeps the factors.
  ordenes({"MDIN"});
  MPEFDA();
  ORDPRO("MPEFDA", "MDIN", "AO");
  EXPECT_EQ(dD("SCRE"), scre);
}

}  // namespace
}  // namespace korvane::prueba
