// The optimisation title line of a model window: the step word of the run, its iteration and
// the objective of the store, in the language of the program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "memory/memory.h"
#include "optdata/optdata.h"
#include "platform/rt/globals.h"
#include "solvers/solvers.h"
#include "view/view.h"

namespace korvane {
namespace {

TEST(LineaOptimizacion, TheStepIterationAndObjectiveInBothLanguages) {
  ASSERT_EQ(INICMD(100'000), 0);
  ParPropietarioMD par(kPrefDiseno1, kPrefDiseno2);
  const int idioma = Idioma, iteracion = NITOPT;
  EXPECT_EQ(LINFODIO(), "") << "no run: no step word";
  int p = 0;
  ASSERT_EQ(CREA("CABG", "A", 1, 1, 1, p), 0);
  ASSERT_EQ(ESCMDA("CABG", std::vector<std::string>{"DIEX"}, 4), 0);
  NITOPT = 12;
  Idioma = 1;
  EXPECT_EQ(LINFODIO(), "DIEX  Iteración:  12") << "no objective yet";
  ASSERT_EQ(CREA("FOBJ", "D", 1, 1, 1, p), 0);
  ASSERT_EQ(ESCMDD1("FOBJ", 1780.212), 0);
  // E14.6: 0.178021E+04 after two blanks.
  EXPECT_EQ(LINFODIO(), "DIEX  Iteración:  12  Función objetivo:  0.178021E+04");
  Idioma = 2;
  EXPECT_EQ(LINFODIO(), "DIEX  Iteration:  12  Objective function:  0.178021E+04");
  ASSERT_EQ(ESCMDA("CABG", std::vector<std::string>{"SR  "}, 4), 0);
  NITOPT = 0;
  EXPECT_EQ(LINFODIO(), "SR  Iteration:   0  Objective function:  0.178021E+04");
  Idioma = idioma;
  NITOPT = iteracion;
}

}  // namespace
}  // namespace korvane
