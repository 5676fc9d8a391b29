// The print switches of PMSQL2 and its listings on the results and evolution files.
#include <gtest/gtest.h>

#include <string>

#include "solvers/entorno_solvers.h"

namespace korvane::prueba {
namespace {


class Informes : public ConAlmacen {};

TEST_F(Informes, IterationZeroOfTheCircleWithEverySwitch) {
  ponInterruptores({"VARS", "FOBJ", "REST", "MULT", "DFOB", "DRES", "PARP", "INFA", "RESF", "IEVO"});
  resuelve(circulo(), true);
  const std::string rst = contenido(".rst");
  // X (0.5, 0.5), F 1, G 1.5, DF (1, 1), DG (-1, -1), no multiplier estimates yet.
  const std::string esperado =
      "\n\n Resultados algoritmo de optimizacion\n"
      " ====================================\n"
      "\n Iteracion     0\n\n"
      "\n Variables de Optimizacion:\n ==========================\n"
      "    1  0.500000D+00    2  0.500000D+00\n"
      "\n Funcion objetivo:  0.10000000D+01\n =================\n"
      "\n Restricciones:\n ==============\n"
      "     1  0.150000D+01\n"
      "\n Derivadas funcion objetivo:\n ===========================\n"
      "      0.100000D+01    0.100000D+01\n"
      "\n Derivadas restricciones:\n ========================\n"
      "  Rest.:   1\n"
      "     -0.100000D+01   -0.100000D+01\n"
      "\n Multiplicadores:\n ================\n"
      "      0.000000D+00    0.000000D+00    0.000000D+00    0.000000D+00\n"
      "      0.000000D+00\n";
  EXPECT_NE(rst.find(esperado), std::string::npos) << rst.substr(0, 1500);
  EXPECT_NE(rst.find("\n Iteracion     1\n"), std::string::npos);
  EXPECT_NE(rst.find(" ANALISIS DE LA CONVERGENCIA"), std::string::npos);
  // The listing holds the step line's Greek letter, so it is read back as the UTF-8 it is.
  EXPECT_NE(bytes(".rst").find(" Numero de subproblemas cuadra\xC3\xA1ticos    ."), std::string::npos);
  // The Greek letters have no CP1252 byte: they reach the files as UTF-8.
  const std::string evd = bytes(".evd");
  EXPECT_NE(evd.find("    0  F =  0.10000D+01  R(    0) =  0.00000D+00  \xCE\xA3(  0) Rv =  0.00000D+00"),
            std::string::npos)
      << evd;
  EXPECT_NE(evd.find("       \xCF\x86 = "), std::string::npos);
}

TEST_F(Informes, ItniSilencesAndItinListsTheStartOnly) {
  ponInterruptores({"VARS", "IEVO", "ITNI", "RESF"});
  resuelve(circulo(), true);
  EXPECT_EQ(contenido(".rst"), "");
  EXPECT_EQ(contenido(".evd"), "");
  ponInterruptores({"VARS", "ITIN"});
  resuelve(circulo(), true);
  const std::string rst = contenido(".rst");
  EXPECT_NE(rst.find("\n Iteracion     0\n"), std::string::npos);
  EXPECT_EQ(rst.find("\n Iteracion     1\n"), std::string::npos);
}

TEST_F(Informes, MissingSwitchArrayIsAnUnrecoverableErrorAndTheSolverGoesOn) {
  ASSERT_EQ(BORRA("DAT_IRO"), 0);
  Corrida r = resuelve(circulo(), true);
  EXPECT_EQ(EstadoProceso, 1);
  EXPECT_NE(contenido(".err").find("PARINL"), std::string::npos);
  EXPECT_EQ(r.ifail, 0);
  EXPECT_EQ(contenido(".rst"), "");
}

}  // namespace
}  // namespace korvane::prueba
