// The reduction of the constraint set handed to the solver and the revision of the violated
// constraints.
#include <algorithm>

#include "optimisation/entorno_optim.h"
#include "platform/rt/globals.h"

namespace korvane::prueba {
namespace {

class Reduccion : public ConOptimizacion {
 protected:
  // A problem of another kind than the structural one has no mandatory constraints.
  int reduce(const std::vector<double>& rest, int me, const DatosReduccion& d, std::vector<int>& retenidas) {
    const int n = static_cast<int>(rest.size());
    std::vector<int> indr(static_cast<std::size_t>(n), 0);
    std::vector<char> rep(static_cast<std::size_t>(n)), obl(static_cast<std::size_t>(n));
    int cuenta = 0;
    double vact = 0;
    const int r = REDRES(n, me, rest, d, indr, rep, obl, cuenta, vact);
    retenidas.assign(indr.begin(), indr.begin() + cuenta);
    return r;
  }
  void SetUp() override {
    ConOptimizacion::SetUp();
    paramsControl.IDPU = "CIM5";
  }
  void TearDown() override {
    paramsControl = ParamsControl{};
    ConOptimizacion::TearDown();
  }
};

TEST_F(Reduccion, TheThresholdKeepsTheCountWithinItsBounds) {
  // Two equalities first; every inequality above VMAXRO 0.5.
  const std::vector<double> r = {0.0, 0.0, 0.9, 0.8, 0.7, 0.6, 0.95, 0.85, 0.75, 0.65, 0.99, 0.55};
  DatosReduccion d;
  d.VMAXRO = 0.5;
  d.NMINRO = 3;
  d.NMAXRO = 100;
  std::vector<int> k;
  ASSERT_EQ(reduce(r, 2, d, k), 0);
  // Fewer than NMINRO: the NMINRO + 4 = 7 smallest (0.55 .. 0.85) with the equalities.
  EXPECT_EQ(k, (std::vector<int>{1, 2, 4, 5, 6, 8, 9, 10, 12}));
  // Ties go in while they fit: 0.55, 0.6, 0.6, 0.65, 0.7, 0.7, 0.7 are 7, the next tie does not fit.
  const std::vector<double> t = {0.0, 0.0, 0.7, 0.6, 0.7, 0.6, 0.95, 0.8, 0.7, 0.65, 0.99, 0.55, 0.8};
  ASSERT_EQ(reduce(t, 2, d, k), 0);
  EXPECT_EQ(k.size(), 9u);
  // Too many below VMAXRO: NMAXRO counts the equalities too, so 2 inequalities join them.
  d.VMAXRO = 1.0;
  d.NMINRO = 1;
  d.NMAXRO = 4;
  ASSERT_EQ(reduce(r, 2, d, k), 0);
  EXPECT_EQ(k, (std::vector<int>{1, 2, 6, 12}));
}

TEST_F(Reduccion, RepeatedValuesCountOnce) {
  const std::vector<double> r = {0.3, 0.30005, 0.5, 0.29996};
  DatosReduccion d;
  d.VMAXRO = 1.0;
  d.NMAXRO = 100;
  d.REDRI = true;
  d.MAXDRI = 1e-4;
  std::vector<int> k;
  ASSERT_EQ(reduce(r, 0, d, k), 0);
  EXPECT_EQ(k, (std::vector<int>{1, 3}));
  std::vector<char> marcas(4);
  EXPECT_EQ(RESTRE(r, 1e-4, marcas, false), 2);
  EXPECT_EQ(marcas, (std::vector<char>{0, 1, 0, 1}));
}

// The structural problem: one design property per bar of the ten-bar truss.
class ReduccionTruss : public ConOptimizacion {
 protected:
  void SetUp() override {
    ConOptimizacion::SetUp();
    ASSERT_EQ(carga(celosia10()), 0) << avisos() << errores();
    int estado = 0;
    MP_OPTIM("EVAL_FUNC", estado);
    ASSERT_EQ(estado, 0) << errores();
  }
};

TEST_F(ReduccionTruss, EachDesignPropertyKeepsItsSmallestConstraints) {
  std::vector<double> r = dD("REST");
  const int n = static_cast<int>(r.size());
  std::vector<int> indr(static_cast<std::size_t>(n));
  std::vector<char> rep(static_cast<std::size_t>(n)), obl(static_cast<std::size_t>(n));
  DatosReduccion d;
  d.VMAXRO = -2.0;  // nothing below it but the mandatory constraints
  d.NMINRO = 0;
  d.NMAXRO = 20;
  d.NMINRP = 1;
  // Bar 1's stress constraint at 10 or more is never mandatory.
  r[0] = 12.0;
  int cuenta = 0;
  double vact = 0;
  ASSERT_EQ(REDRES(n, 0, r, d, indr, rep, obl, cuenta, vact), 0) << errores();
  // Two slots for each property (20 / 10): its only stress constraint.
  EXPECT_EQ(std::vector<int>(indr.begin(), indr.begin() + cuenta), (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_TRUE(hayAviso(" asociada a la propiedad 1"));
  EXPECT_TRUE(contiene(rst(), " Restricciones obligatorias\n ==========================\n"));
  // More mandatory constraints than NMAXRO: no threshold can do, the search gives up.
  d.NMAXRO = 5;
  ASSERT_EQ(REDRES(n, 0, r, d, indr, rep, obl, cuenta, vact), 1);
  EXPECT_EQ(EstadoProceso, 1);
  EXPECT_TRUE(contiene(errores(), "    Alcanzado el número máximo de iteraciones permitido\n"));
  EstadoProceso = 0;
}

TEST_F(ReduccionTruss, TheRevisionReportsViolationsBeyondTheAccuracy) {
  // ACC 1e-4: exactly -ACC holds, a little more is violated.
  parDiseno();
  std::vector<double> r(18, 0.5);
  r[4] = -1.0e-4;
  EXPECT_EQ(ESCMDD("REST", r), 0);
  int violada = -1, segunda = -1;
  double maxima = 0;
  MREVRE(violada, segunda, maxima);
  EXPECT_EQ(violada, 0);
  EXPECT_EQ(segunda, 0);
  EXPECT_DOUBLE_EQ(maxima, -1.0e-4);
  EXPECT_TRUE(contiene(evd(), " No hay restricciones de diseño excesivamente violadas\n"));
  r[6] = -0.25;
  EXPECT_EQ(ESCMDD("REST", r), 0);
  MREVRE(violada, segunda, maxima);
  EXPECT_EQ(violada, 1);
  EXPECT_EQ(segunda, 1);
  EXPECT_DOUBLE_EQ(maxima, -0.25);
  const std::string t = rst();
  EXPECT_TRUE(contiene(t, " Maxima violación -250.000000E-03 en restricción     7\n"));
  EXPECT_TRUE(contiene(t, "       7 -250.00000E-03\n"));
}

}  // namespace
}  // namespace korvane::prueba
