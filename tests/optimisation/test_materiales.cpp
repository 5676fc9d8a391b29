// Material values as design quantities: the block of material links read and listed, their
// refusals, and the values written into the model's material table at every mapping.
#include <cmath>
#include <utility>

#include "info/resultados.h"
#include "optimisation/entorno_optim.h"

namespace korvane::prueba {
namespace {

class Materiales : public ConOptimizacion {
 protected:
  // The two-bar bracket with E of material 1 as design variable 3.
  static std::string mensula(const std::string& bloque, const std::string& moduloInicial = "1.0E7") {
    std::string t = bytesDe(std::string(KORVANE_TEST_DATA) + "/optimisation/mensula.kvz");
    const std::string vars = " 1 - 2  AREA  0.1  1.0  100.0  ACTIVA  CONT\n";
    t.replace(t.find(vars), vars.size(),
              vars + " 3 - 3  MODE  1.0E6  " + moduloInicial + "  1.0E8  ACTIVA  CONT\n");
    const std::string prop = ">FUNCION OBJETIVO";
    t.insert(t.find(prop), bloque);
    return t;
  }
  static std::string enlaceE() { return ">MATERIALES DE DISENO\n 1  E  0.0  1\n 1.0  1  3  1.0\nFIN\n"; }
};

TEST_F(Materiales, TheBlockIsReadListedAndNumbersTheVariablesByKind) {
  ASSERT_EQ(carga(mensula(enlaceE())), 0) << avisos() << errores();
  EXPECT_EQ(dE("NMD"), std::vector<int>{1});
  EXPECT_EQ(dE("NVM"), std::vector<int>{1});
  EXPECT_EQ(dE("INMD"), std::vector<int>{1});
  EXPECT_EQ(dA("TIPM", 4), std::vector<std::string>{"E   "});
  const std::vector<int> ivdis = dE("I_VDIS");
  ASSERT_GE(ivdis.size(), 6u);
  // Kinds 1, 1, 3; each numbered among its kind: 1, 2, 1.
  EXPECT_EQ(std::vector<int>(ivdis.begin(), ivdis.begin() + 6), (std::vector<int>{1, 1, 3, 1, 2, 1}));
  EXPECT_TRUE(contiene(rst(), " Relaciones Vars. Optimizacion/Vars. Material\n"));
  EXPECT_TRUE(contiene(rst(), "  Numero de variables de material          1\n"));
}

TEST_F(Materiales, EveryMappingWritesTheLinkedModulusIntoTheMaterialTable) {
  ASSERT_EQ(carga(mensula(enlaceE())), 0) << avisos() << errores();
  auto moduloE = [] {
    ParPropietarioMD modelo("####", "####");
    int p = 0;
    EXPECT_EQ(BUSCA("PROM", p), 0);
    return dobleMD(p);
  };
  intOA();
  ASSERT_EQ(EstadoProceso, 0) << errores();
  EXPECT_DOUBLE_EQ(moduloE(), 1.0e7);
  {
    parDiseno();
    int p = 0;
    ASSERT_EQ(BUSCA("VDIS", p), 0);
    dobleMD(p + 2) = 2.0e7;
  }
  intOA();
  ASSERT_EQ(EstadoProceso, 0) << errores();
  EXPECT_DOUBLE_EQ(moduloE(), 2.0e7);
}

// The bracket under its displacement limit (its block after the stresses) with E linked, loaded twice
// in one run of the drivers: each plain evaluation makes its own set-up on the new store (the
// second had found the first's set-up done and no solver vectors: "No existe F"), and doubling E
// halves every displacement (u3 = (-0.53333, -2.1) in at E 1e7, A 1 in2: u3x = N13
// L13 / (E A) with N13 = -P a / h, u3y = (N13^2 L13 + N23^2 L23) / (P E A)).
TEST_F(Materiales, DoublingTheLinkedModulusHalvesEveryDisplacement) {
  auto desplazamientos = [this](const char* modulo) {
    nuevaCarga();
    std::string t = mensula(enlaceE(), modulo);
    t += ">RESTRICCIONES DE DESPLAZAMIENTO\nESTADOS 1\n 3  2  1.0  1.0\nFIN\n";
    EXPECT_EQ(carga(t), 0) << avisos() << errores();
    int estado = 0;
    MP_OPTIM("EVAL_FUNC", estado);
    EXPECT_EQ(estado, 0) << errores();
    int n[1] = {0};
    double u[6] = {};
    EXPECT_EQ(inf_desp(3, 1, "DESN", n, u), 0);
    return std::pair{u[0], u[1]};
  };
  const auto [x1, y1] = desplazamientos("1.0E7");
  EXPECT_NEAR(x1, -(4.0e4 / 3.0) * 400.0 / 1.0e7, 1e-9);
  EXPECT_NEAR(y1, -2.1, 1e-9);
  const auto [x2, y2] = desplazamientos("2.0E7");
  EXPECT_NEAR(x2, x1 / 2, 1e-9);
  EXPECT_NEAR(y2, y1 / 2, 1e-9);
}

TEST_F(Materiales, TheEvaluationOfTheLinks) {
  // Two materials; rows: E of 1 = 5 + 2 v1^2, then E of 1 again = 3 v2 (the later wins), Rho
  // of 2 with no term keeps 0.25, SigE of 2 = 1 + v3^3 with v3 = -2 (an integer power of a
  // negative value) = -7.
  ASSERT_EQ(carga(mensula(enlaceE())), 0) << avisos() << errores();
  const double vdis[3] = {3, 4, -2};
  double prom[16] = {};
  const int filas = 4, terminos = 1, factores = 1;
  const int inmd[filas] = {1, 1, 2, 2};
  const std::vector<std::string> tipm = {"E   ", "E   ", "Rho ", "SigE"};
  const float summ[filas] = {5, 0, 0.25f, 1};
  const float facm[filas] = {2, 3, 0, 1};
  const int invm[filas] = {1, 2, 0, 3};
  const float exvm[filas] = {2, 1, 0, 3};
  ASSERT_EQ(EAPROM(vdis, prom, filas, terminos, factores, inmd, tipm, summ, facm, invm, exvm, 2, IFERR), 0);
  EXPECT_DOUBLE_EQ(prom[0 + 2 * 0], 12);    // E of material 1
  EXPECT_DOUBLE_EQ(prom[1 + 2 * 3], 0.25);  // Rho of material 2
  EXPECT_DOUBLE_EQ(prom[1 + 2 * 5], -7);    // SigE of material 2
  // SigC cannot be linked; a material past the table is refused before anything is written.
  const std::vector<std::string> sigc = {"SigC"};
  EXPECT_EQ(EAPROM(vdis, prom, 1, 1, 1, inmd, sigc, summ, facm, invm, exvm, 2, IFERR), 1);
  EXPECT_TRUE(contiene(errores(), "   Tipo de Material SigC no valido"));
  EstadoProceso = 0;
  const int fuera[1] = {3};
  EXPECT_EQ(EAPROM(vdis, prom, 1, 1, 1, fuera, tipm, summ, facm, invm, exvm, 2, IFERR), 1);
  for (double v : prom) EXPECT_TRUE(std::isfinite(v));
  EstadoProceso = 0;
}

TEST_F(Materiales, BadBlocksStopTheLoad) {
  struct Caso {
    const char* bloque;
    const char* mensaje;
  };
  const Caso casos[] = {
      {">MATERIALES DE DISENO\n 1  E  0.0  1\n 1.0  1  1  1.0\nFIN\n", "  Variable  1  ya tiene  asignado tipo"},
      {">MATERIALES DE DISENO\n 1  E  0.0  5\n", "Dimensiones insuficientes"},
      {">MATERIALES DE DISENO\n 1  E  0.0  1\n 1.0  3  3  1.0  3  1.0  3  1.0\nFIN\n", " nmvam= "},
      {">MATERIALES DE DISENO\n 4  E  0.0  1\n 1.0  1  3  1.0\nFIN\n", "material 4 fuera de 1 a 1"},
      {">MATERIALES DE DISENO\n 1  E  0.0  1\n 1.0  1  9  1.0\nFIN\n", "variable de diseño o exponente no válido"},
      {">MATERIALES DE DISENO\n 1  0.5  E  1\nFIN\n", " Datos de materiales no validos"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.bloque);
    nuevaCarga();
    EXPECT_NE(carga(mensula(c.bloque)), 0);
    EXPECT_TRUE(contiene(errores(), c.mensaje)) << errores();
    EstadoProceso = 0;
  }
}

}  // namespace
}  // namespace korvane::prueba
