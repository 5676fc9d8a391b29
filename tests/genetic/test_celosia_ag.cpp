// Whole runs of the genetic algorithm on the three-bar truss through the command, with the
// stand-in of the drivers' evaluation, and the best-design report.
#include <filesystem>

#include "genetic/problema_ag.h"

namespace korvane::prueba {
namespace {

class CelosiaAG : public ConCelosiaAG {
 protected:
  void corre() {
    ModeloDibujable = 1;
    OrdenAlgoritmosGeneticos();
  }
};

TEST_F(CelosiaAG, TheRunFindsTheBestOfTheGridDesigns) {
  ASSERT_EQ(cargaEjemplo(), 0) << avisos();
  // The 512 designs of the grid: 8 areas 3e-5 .. 2.4e-4 per bar, stresses |N| / A.
  double mejor = 1e30;
  std::array<double, 3> A{};
  for (int i = 0; i < 8; ++i)
    for (int j = 0; j < 8; ++j)
      for (int k = 0; k < 8; ++k) {
        const double a[3] = {3e-5 * (i + 1), 3e-5 * (j + 1), 3e-5 * (k + 1)};
        bool valido = true;
        for (int b = 0; b < 3; ++b) valido = valido && std::fabs(kN[b]) / a[b] <= kSigma * (1 + 1e-9);
        if (valido && peso(a[0], a[1], a[2]) < mejor) mejor = peso(a[0], a[1], a[2]), A = {a[0], a[1], a[2]};
      }
  EXPECT_NEAR(mejor, 0.06123, 1e-12);
  EXPECT_NEAR(A[0], 3e-5, 1e-15);
  EXPECT_NEAR(A[1], 1.2e-4, 1e-15);
  EXPECT_NEAR(A[2], 6e-5, 1e-15);
  corre();
  EXPECT_EQ(EstadoProceso, 0) << avisos();
  EXPECT_NEAR(comunAG.FOMEJORVAL, mejor, 1e-12);
  for (int k = 1; k <= 3; ++k) EXPECT_NEAR(poblacionAG.PARACT(k), A[static_cast<std::size_t>(k - 1)], 1e-15);
  // The report of the best valid design on the warnings file.
  const std::string a = avisos();
  EXPECT_NE(a.find(std::string(35, '=') + "\n"), std::string::npos);
  EXPECT_NE(a.find("Resultados del diseño óptimo válido"), std::string::npos);
  // Values below 0.1 would show no figure in F8.3 ("0.000"): exponent form of the same width.
  EXPECT_NE(a.find("Función objetivo= 6.1230E-02"), std::string::npos) << a;
  EXPECT_NE(a.find("Variables de propiedades\n" + std::string(24, '=') + "\n   AREA= 3.00E-05   AREA= 1.20E-04   AREA= 6.00E-05"),
            std::string::npos)
      << a;
  EXPECT_EQ(resultadosFinales_, 1);
  // The trace file: its header, then one record per evaluation of the generations.
  const auto traza = lineasDe(bytesDe(ArchivoTrazaAG()));
  ASSERT_EQ(traza.size(), 1u + 40 * 30);
  EXPECT_EQ(traza[0], " 40 30 3");
  // A repaint after the run only redraws: no analysis, no report again.
  const std::size_t informes = a.size();
  VerResOptimoAG();
  EXPECT_EQ(resultadosFinales_, 1);
  EXPECT_EQ(avisos().size(), informes);
}

TEST_F(CelosiaAG, ARunOfOneGenerationReportsItsOwnBest) {
  ASSERT_EQ(cargaEjemplo("&GA NPOPSIZ=30, MAXGEN=1, NPOSIBL=3*8, FACT=10 /"), 0) << avisos();
  corre();
  EXPECT_EQ(EstadoProceso, 0);
  ASSERT_EQ(comunAG.GENMEJORVAL, 1);
  EXPECT_GE(comunAG.IMEJORVAL, 1);
  EXPECT_TRUE(hayAviso(rt::formatea1("'Generación: ',I4,', individuo: ',I4",
                                     {1LL, static_cast<long long>(comunAG.IMEJORVAL)})))
      << avisos();
}

TEST_F(CelosiaAG, ARunWithoutAValidDesignSaysSo) {
  ASSERT_EQ(cargaEjemplo("&GA NPOPSIZ=10, MAXGEN=3, NPOSIBL=3*8 /"), 0) << avisos();
  sigma_ = 1.0;  // no area of the grid is enough
  corre();
  EXPECT_EQ(EstadoProceso, 0);
  EXPECT_EQ(comunAG.GENMEJORVAL, 0);
  EXPECT_TRUE(hayAviso(std::string(27, '=') + "\nNo hay ningún diseño válido\n" + std::string(27, '=') + "\n"))
      << avisos();
  EXPECT_FALSE(hayAviso("Resultados del diseño óptimo válido"));
}

// A user problem's variables: items of 22 characters, the fourth cut at the 80th column.
class InformeUsuario : public ConAG {};

TEST_F(InformeUsuario, VariableItemsFourToALineOfEighty) {
  paramsControl.IDPU = "VA10";
  ValoresPorDefectoAG();
  {
    ParPropietarioMD par(kPrefDiseno1, kPrefDiseno2);
    int i = 0;
    EXPECT_EQ(CREA("ICPD", "E4", 6, 1, 1, i), 0);
    EXPECT_EQ(ESCMDE("ICPD", std::vector<int>{0, 0, 5, 0, 0, 0}), 0);
    for (const char* n : {"NVP", "NVG"}) EXPECT_EQ(CREA(n, "E4", 1, 1, 1, i), 0);
    EXPECT_EQ(CREA("TXVD", "A8", 5, 1, 1, i), 0);
    EXPECT_EQ(ESCMDA("TXVD", std::vector<std::string>{"LONGITUD", "ESPESOR1", "ESPESOR2", "ALTURA01", "B"}, 8), 0);
    EXPECT_EQ(CREA("VDIS", "D8", 5, 1, 1, i), 0);
    EXPECT_EQ(ESCMDD("VDIS", std::vector<double>{1.5, 2.0, 3.0, 4.25, 7.0}), 0);
    EXPECT_EQ(CREA("I_VDIS", "E4", 5, 4, 1, i), 0);
  }
  comunAG.NPARAM = 0;
  comunAG.NPOPSIZ = 2;
  comunAG.MAXGEN = comunAG.NGENACT = 1;
  comunAG.GENMEJORVAL = comunAG.IMEJORVAL = 1;
  MemResultadosAG("CREA");
  enganchesAG.evaluacion = [](int, double*, int, double& Fp, double& Fo, double&, double&, double&,
                              double& PU, int&) {
    Fo = 12.5, PU = 0.0, Fp = 12.5;
    return true;
  };
  ResOptimoAG();
  const std::string a = avisos();
  EXPECT_NE(a.find("\nVariables de usuario\n" + std::string(20, '=') + "\n"
                   "   LONGITUD=     1.500   ESPESOR1=     2.000   ESPESOR2=     3.000   ALTURA01=\n"
                   "   B=     7.000\n"),
            std::string::npos)
      << a;
  EXPECT_NE(a.find("     RMVU =  0.000000 SRVU =  0.000000 PU =       0.000"), std::string::npos) << a;
  IniParamsControl();
}

}  // namespace
}  // namespace korvane::prueba
