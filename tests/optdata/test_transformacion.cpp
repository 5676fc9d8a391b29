// The transformation between design and optimisation variables: its build for every kind,
// the start values and bounds, and the mappings both ways.
#include <cmath>

#include "optdata/diseno_prueba.h"

namespace korvane::prueba {
namespace {

// The problem's arrays are written by hand, so MTRSVO, MTRSXD and MTRSDX can be tested without
// reading a design problem. The relation under test is VDIS = VCD0 + MTRS * VOPT. MTRSVO builds it
// with the start values and bounds, MTRSXD goes from VOPT to VDIS, and MTRSDX goes back.
class Transformacion : public ConDiseno {
 protected:
  // The arrays of a problem of n design variables as a design problem's load leaves them, written
  // directly: values, bounds, states (1 active, 0 inactive), the kind.
  void problemaDe(const std::vector<double>& x, const std::vector<double>& lo,
                  const std::vector<double>& hi, const std::vector<int>& estado,
                  const std::string& tipo) {
    abre("datos\n");
    // A failed assertion in this helper returns from the helper only, and the calling test goes
    // on.
    ASSERT_EQ(INICMD(4'000'000), 0);
    parDiseno();
    const int n = static_cast<int>(x.size());
    std::vector<int> indv;
    // The table has n rows and 4 columns, stored by columns. The third column holds the states and
    // the fourth the optimisation variable's number, counted from 1, or 0 if inactive. With states
    // 1, 0, 1 the fourth column is 1, 0, 2 and INDV is 1, 3.
    std::vector<int> ivdis(static_cast<std::size_t>(n) * 4, 0);
    for (int i = 0; i < n; ++i) {
      ivdis[static_cast<std::size_t>(2 * n + i)] = estado[static_cast<std::size_t>(i)];
      if (estado[static_cast<std::size_t>(i)] == 1) {
        indv.push_back(i + 1);
        ivdis[static_cast<std::size_t>(3 * n + i)] = static_cast<int>(indv.size());
      }
    }
    const int m = static_cast<int>(indv.size());
    int p = 0;
    auto crea = [&](const char* nombre, const char* t, int n1, int n2) {
      ASSERT_EQ(CREA(nombre, t, n1, n2, 1, p), 0) << nombre;
    };
    crea("ICPD", "E4", 6, 1);
    crea("ICON", "E4", 6, 1);
    EXPECT_EQ(ESCMDE("ICPD", std::vector<int>{0, 0, n, 0, 0, 0}), 0);
    EXPECT_EQ(ESCMDE("ICON", std::vector<int>{0, 0, m, 0, 0, 0}), 0);
    for (const char* a : {"VDIS", "DMIN", "DMAX", "VCD0"}) crea(a, "D8", n, 1);
    // MTRS starts square because the number of columns is cut to the active variables only when
    // MTRSVO builds it.
    crea("MTRS", "D8", n, n);
    crea("I_VDIS", "E4", n, 4);
    // At least one entry is created, so the arrays exist even when no variable is active.
    crea("INDV", "E4", std::max(m, 1), 1);
    for (const char* a : {"VOPT", "XLV", "XUV"}) crea(a, "D8", std::max(m, 1), 1);
    crea("TRSVAR", "A8", 1, 1);
    crea("IMPTRSV", "A4", 1, 1);
    EXPECT_EQ(ESCMDD("VDIS", x), 0);
    EXPECT_EQ(ESCMDD("DMIN", lo), 0);
    EXPECT_EQ(ESCMDD("DMAX", hi), 0);
    EXPECT_EQ(ESCMDE("I_VDIS", ivdis), 0);
    if (m > 0) {
      EXPECT_EQ(ESCMDE("INDV", indv), 0);
    }
    EXPECT_EQ(ESCMDA("TRSVAR", std::vector<std::string>{rellena(tipo, 8)}, 8), 0);
    EXPECT_EQ(ESCMDA("IMPTRSV", std::vector<std::string>{"NO  "}, 4), 0);
    // Fixed variables are folded into the offset once per load. This marks a new load, so a test
    // can set up several problems in turn.
    ReiniciaTransformacion();
  }
};

TEST_F(Transformacion, TheMatrixAndOffsetOfEveryKind) {
  struct Caso {
    const char* tipo;
    double x, lo, hi;
    double mtrs, vcd0;
  };
  // OM1T uses the size of x, so -2 gives 2. For x = 0 it uses the middle of the bounds, (0 + 6) /
  // 2 = 3, and 1 if that is zero too. int01 uses the range as factor and the lower bound as
  // offset: bounds 1 and 5 give 4 and 1, so x = 3 becomes 0.5. Equal bounds give 1, which avoids a
  // division by zero.
  const Caso casos[] = {
      {"OM1T", -2.0, -5.0, 5.0, 2.0, 0.0},    {"OM1T", 4.0, 1.0, 5.0, 4.0, 0.0},
      {"OM1T", 0.0, -1.0, 3.0, 1.0, 0.0},     {"OM1T", 0.0, 0.0, 0.0, 1.0, 0.0},
      {"OM1T", 0.0, 0.0, 6.0, 3.0, 0.0},      {"OM1D0T", 3.0, 1.0, 5.0, 2.0, 3.0},
      {"OM1D0T", 2.0, 2.0, 2.0, 1.0, 2.0},    {"int01", 3.0, 1.0, 5.0, 4.0, 1.0},
      {"int01", 2.0, 2.0, 2.0, 1.0, 2.0},     {"INT01", 3.0, 1.0, 5.0, 4.0, 1.0},
      {"NULA", 3.0, 1.0, 5.0, 1.0, 0.0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.tipo) + " " + std::to_string(c.x));
    problemaDe({c.x}, {c.lo}, {c.hi}, {1}, c.tipo);
    MTRSVO();
    ASSERT_EQ(EstadoProceso, 0);
    EXPECT_EQ(dD("MTRS")[0], c.mtrs);
    EXPECT_EQ(dD("VCD0")[0], c.vcd0);
    EXPECT_DOUBLE_EQ(dD("VOPT")[0], (c.x - c.vcd0) / c.mtrs);
    EXPECT_LE(dD("XLV")[0], dD("XUV")[0]);
  }
}

TEST_F(Transformacion, ANegativeEntryGivesBoundsInOrder) {
  // x = 0 with a negative mid-point of the bounds: the entry is negative.
  problemaDe({0.0}, {-4.0}, {2.0}, {1}, "OM1T");
  MTRSVO();
  // The middle of -4 and 2 is -1. Dividing the bounds by it gives 4 and -2, so they must change
  // places to keep the lower one first.
  EXPECT_EQ(dD("MTRS")[0], -1.0);
  EXPECT_EQ(dD("XLV")[0], -2.0);
  EXPECT_EQ(dD("XUV")[0], 4.0);
  EXPECT_EQ(dD("VOPT")[0], 0.0);
}

TEST_F(Transformacion, StartValuesOutOfBoundsAreClippedWithBothWarnings) {
  problemaDe({7.0, 1.0}, {1.0, 2.0}, {5.0, 3.0}, {1, 1}, "NULA");
  MTRSVO();
  // Clipping changes the design values themselves, not only the optimisation variables: 7 drops to
  // 5 and 1 rises to 2.
  EXPECT_EQ(dD("VDIS"), (std::vector<double>{5.0, 2.0}));
  EXPECT_EQ(dD("VOPT"), (std::vector<double>{5.0, 2.0}));
  const std::string e = errores();
  EXPECT_EQ(e.find("* ATENCION * Error en limites de variables\n  vdis= 1\n"), 0u) << e;
  EXPECT_TRUE(contiene(e, "* ATENCION * Error en limites de variables\n  vdis= 2\n"));
  // With OM1T the matrix takes the value before the clipping, so the normalised start value
  // lies outside its bounds too and is moved onto them.
  problemaDe({7.0}, {1.0}, {5.0}, {1}, "OM1T");
  MTRSVO();
  EXPECT_EQ(dD("MTRS")[0], 7.0);
  // The entry is 7, so the unclipped start value would be 1, above the upper bound 5/7.
  EXPECT_DOUBLE_EQ(dD("VOPT")[0], 5.0 / 7.0);
  // Crossed bounds: the opposite bound follows.
  problemaDe({0.5}, {1.0}, {0.8}, {1}, "NULA");
  MTRSVO();
  // The value 0.5 is first raised to the lower bound 1. That lies above the upper bound 0.8, which
  // is then moved up to 1.
  EXPECT_EQ(dD("VDIS")[0], 1.0);
  EXPECT_EQ(dD("DMAX")[0], 1.0);
}

TEST_F(Transformacion, FixedAndInactiveVariablesKeepTheirValueInTheOffset) {
  problemaDe({2.0, 3.0, 4.0}, {1.0, 3.0, 1.0}, {5.0, 3.0, 5.0}, {1, 0, 1}, "OM1T");
  MTRSVO();
  EXPECT_EQ(dD("VCD0"), (std::vector<double>{0.0, 3.0, 0.0}));
  // MTRS cut to 3 x 2, by columns.
  EXPECT_EQ(dD("MTRS"), (std::vector<double>{2.0, 0.0, 0.0, 0.0, 0.0, 4.0}));
  parDiseno();
  EXPECT_EQ(ESCMDD("VOPT", std::vector<double>{1.5, 0.5}), 0);
  MTRSXD();
  // The active variables give 2 * 1.5 = 3 and 4 * 0.5 = 2.
  EXPECT_EQ(dD("VDIS"), (std::vector<double>{3.0, 3.0, 2.0}));
  EXPECT_EQ(ESCMDD("VDIS", std::vector<double>{4.0, 3.0, 1.0}), 0);
  MTRSDX("VDIS", "VOPT");
  EXPECT_EQ(dD("VOPT"), (std::vector<double>{2.0, 0.25}));
  // There and back is the identity.
  const std::vector<double> vopt = {0.3, 1.7};
  EXPECT_EQ(ESCMDD("VOPT", vopt), 0);
  MTRSXD();
  MTRSDX("VDIS", "VOPT");
  // Exact equality holds because the factors 2 and 4 are powers of two and the offsets of the
  // active variables are zero, so no step rounds.
  EXPECT_EQ(dD("VOPT"), vopt);
}

TEST_F(Transformacion, TheDataKindFoldsFixedVariablesOncePerLoad) {
  problemaDe({2.0, 3.0, 4.0}, {1.0, 3.0, 1.0}, {5.0, 3.0, 5.0}, {1, 0, 1}, "DATO");
  parDiseno();
  EXPECT_EQ(ESCMDD("VCD0", std::vector<double>{0.5, 0.25, 0.0}), 0);
  EXPECT_EQ(ESCMDD("MTRS", std::vector<double>{10, 0, 0, 0, 20, 0, 0, 0, 30}), 0);
  MTRSVO();
  ASSERT_EQ(EstadoProceso, 0);
  // The fixed value is added to the offset already given, 0.25 + 3 = 3.25. The matrix entry 20 of
  // that variable plays no part.
  EXPECT_EQ(dD("VCD0"), (std::vector<double>{0.5, 3.25, 0.0}));
  // Variable 3 is optimisation variable 2: its entry moves to column 2; column 3 is cut.
  EXPECT_EQ(dD("MTRS"), (std::vector<double>{10, 0, 0, 0, 0, 30}));
  EXPECT_DOUBLE_EQ(dD("VOPT")[1], 4.0 / 30.0);
  MTRSVO();
  // A second fold would add 3 again and give 6.25.
  EXPECT_EQ(dD("VCD0")[1], 3.25) << "a second build of the same problem folds nothing again";
  // A new load folds again.
  problemaDe({2.0, 3.0}, {1.0, 3.0}, {5.0, 3.0}, {1, 0}, "DATO");
  parDiseno();
  EXPECT_EQ(ESCMDD("VCD0", std::vector<double>{0.0, 1.0}), 0);
  EXPECT_EQ(ESCMDD("MTRS", std::vector<double>{2, 0, 0, 7}), 0);
  MTRSVO();
  // The offset is 1 + 3 = 4, which shows that the fold is done again for the new problem.
  EXPECT_EQ(dD("VCD0"), (std::vector<double>{0.0, 4.0}));
}

TEST_F(Transformacion, AnActiveVariableWithoutAnEntryIsUnrecoverable) {
  problemaDe({2.0}, {1.0}, {5.0}, {1}, "DATO");
  // With DATO the matrix must come from the data, and this test writes none, so the active
  // variable has no entry.
  MTRSVO();
  EXPECT_EQ(EstadoProceso, 1);
  EXPECT_TRUE(contiene(errores(), " Transformacion de vars. no completa\n ivdis= 1 ivo=2\n"));
  EstadoProceso = 0;
  problemaDe({2.0}, {1.0}, {5.0}, {1}, "NULA");
  MTRSVO();
  parDiseno();
  // The entry is set to zero after a valid build, so the failure has to be found by MTRSDX, which
  // would divide by it.
  EXPECT_EQ(ESCMDD("MTRS", std::vector<double>{0.0}), 0);
  MTRSDX("VDIS", "VOPT");
  EXPECT_EQ(EstadoProceso, 1);
  EXPECT_TRUE(contiene(errores(), " Volcada MTRS en archivo *.evd"));
  // The state is cleared between the parts, so the 1 expected next can only come from the
  // following call.
  EstadoProceso = 0;
  problemaDe({2.0}, {1.0}, {5.0}, {1}, "RARA");
  MTRSVO();
  EXPECT_EQ(EstadoProceso, 1);
  EXPECT_TRUE(contiene(errores(), " Transformacion *RARA* no válida"));
  EstadoProceso = 0;
}

}  // namespace
}  // namespace korvane::prueba
