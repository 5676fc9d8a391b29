// The optimisation dispatcher: the method words, the automatic mode's decisions and its
// failures, the von Mises constraint of the evaluation, and the automatic design run headless
// through the program.
#include <filesystem>

#include "checks/checks.h"
#include "optimisation/entorno_optim.h"

namespace korvane::prueba {
namespace {

class Despachador : public ConOptimizacion {
 protected:
  // Counts the calls of the methods the dispatcher reaches.
  void cuenta() {
    EnganchesMetodos& m = enganchesMetodos;
    m.MP_StressRatio = [this] { ++llamadas_["StressRatio"]; };
    m.MP_OPTIM_DIRE = [this] { ++llamadas_["DIRE"]; };
    m.mp_EscalV = [this] { ++llamadas_["EscalV"]; };
    m.MVDISC = [this](int modo) { ++llamadas_["MVDISC" + std::to_string(modo)]; };
    m.RedibujaModelo = [this] { ++llamadas_["Redibuja"]; };
    m.RefrescoFunciones = [this] { ++llamadas_["Refresco"]; };
  }
  int llamadas(const std::string& k) { return llamadas_[k]; }
  std::map<std::string, int> llamadas_;
};

TEST_F(Despachador, TheMethodWords) {
  abre(celosia10());
  std::array<int, 11> m{};
  for (auto [palabra, metodo] : {std::pair{"autoXY-Z1", kAutomatico}, std::pair{"CRIT_OPTI", kStressRatio},
                                 std::pair{"CRIT-OPTI", kStressRatio}, std::pair{"crit opti", kStressRatio},
                                 std::pair{"REDI     ", kRedimensionado}, std::pair{"ESCA_DISE", kEscalado},
                                 std::pair{"VARS_CONT", kProgramacionMatematica}, std::pair{"VARS_DISC", kDiscretizacion},
                                 std::pair{"CONTINUAS", kContinuas}, std::pair{"DISC     ", kCatalogo},
                                 std::pair{"EVAL_FUNC", kEvaluacion}, std::pair{"REPR_GRAF", kRedibujo},
                                 std::pair{"SUPE_RESP", kSuperficieRespuesta}}) {
    SCOPED_TRACE(palabra);
    oopti(palabra, m);
    EXPECT_EQ(m[metodo], 1);
    EXPECT_EQ(std::count(m.begin(), m.end(), 1), 1);
  }
  EXPECT_EQ(EstadoProceso, 0);
  oopti("CRIT_XXXX", m);
  EXPECT_EQ(EstadoProceso, 1);
  EXPECT_TRUE(contiene(errores(), " **ERROR** Orden *CRIT_XXXX* no valida"));
  EstadoProceso = 0;
}

TEST_F(Despachador, TheAutomaticSequenceAndTheSingleMethods) {
  ASSERT_EQ(carga(celosia10()), 0) << avisos() << errores();
  cuenta();
  const std::vector<double> vdis = dD("VDIS");
  int estado = 0;
  // The automatic mode of OPTIM: the first evaluation with its set-up, then the mathematical
  // programming (NITSR0 0, no resizing or scaling asked); DAT_IRD asks for the final listing.
  MP_OPTIM("autoXY-Z1", estado);
  ASSERT_EQ(estado, 0) << errores();
  EXPECT_EQ(llamadas("DIRE"), 1);
  EXPECT_EQ(llamadas("StressRatio"), 0);
  EXPECT_EQ(banderasOptimizacion.IPREPA, 1);
  EXPECT_EQ(banderasOptimizacion.IEVPEN, 0);
  EXPECT_TRUE(contiene(rst(), "D E S P L A Z A M I E N T O S")) << "the final results listing";
  MP_OPTIM("CRIT-OPTI", estado);
  EXPECT_EQ(llamadas("StressRatio"), 1);
  // A redraw neither evaluates nor changes the design.
  llamadas_.clear();
  parDiseno();
  EXPECT_EQ(ESCMDD1("FOBJ", -1.0), 0);
  MP_OPTIM("REPR_GRAF", estado);
  EXPECT_EQ(llamadas("Redibuja"), 1);
  EXPECT_EQ(llamadas("Refresco"), 1);
  EXPECT_EQ(a1("CABG"), "RGEN");
  EXPECT_EQ(a1("REFU"), "IVF ");
  EXPECT_EQ(dD("VDIS"), vdis);
  // Discretisation under OPTIM does nothing after the result vectors are made.
  MP_OPTIM("VARS_DISC", estado);
  EXPECT_EQ(estado, 0);
  EXPECT_EQ(llamadas("MVDISC0") + llamadas("MVDISC1"), 0);
  MP_OPTIM("XXXX_YYYY", estado);
  EXPECT_EQ(estado, 1);
  EXPECT_EQ(dD("VDIS"), vdis);
  EstadoProceso = 0;
}

TEST_F(Despachador, ExecutionTypesOfTheAutomaticMode) {
  // A type the data reader takes but the automatic mode does not.
  ASSERT_EQ(carga(celosia10()), 0) << avisos() << errores();
  paramsControl.TIPEJ = "OPTIMI  ";
  cuenta();
  int estado = 0;
  MP_OPTIM("AUTO     ", estado);
  EXPECT_EQ(estado, 1);
  EXPECT_TRUE(contiene(errores(), " ** ERROR ** Tipo de ejecucion *OPTIMI   * no valido"));
  EXPECT_EQ(llamadas("DIRE"), 0);
  EXPECT_FALSE(banderasOptimizacion.preparado) << "no step ran";
  EstadoProceso = 0;
  for (auto [tipej, modo] : {std::pair{"VDISC_RU", "MVDISC1"}, std::pair{"VDISC", "MVDISC0"}}) {
    SCOPED_TRACE(tipej);
    nuevaCarga();
    ASSERT_EQ(carga(celosia10()), 0) << avisos() << errores();
    paramsControl.TIPEJ = rellena(tipej, 8);
    MP_OPTIM("AUTO     ", estado);
    EXPECT_EQ(estado, 0) << errores();
    EXPECT_EQ(llamadas(modo), 1);
    MP_OPTIM("VARS_DISC", estado);
    EXPECT_EQ(llamadas(modo), 2);
  }
}

TEST_F(Despachador, AMethodOutsideTheTableIsRefused) {
  std::string t = celosia10();
  t.replace(t.find("METODO = DIEX"), 13, "METODO = DUEX");
  ASSERT_EQ(carga(t), 0) << avisos() << errores();
  cuenta();
  int estado = 0;
  MP_OPTIM("EVAL_FUNC", estado);
  EXPECT_EQ(estado, 1);
  EXPECT_TRUE(contiene(errores(), "Método de optimización: DUEX no válido"));
  EstadoProceso = 0;
}

TEST_F(Despachador, ALoadForgetsTheSetUp) {
  ASSERT_EQ(carga(celosia10()), 0) << avisos() << errores();
  vectores();
  M_FUNCS(1);
  ASSERT_EQ(EstadoProceso, 0) << errores();
  EXPECT_TRUE(banderasOptimizacion.preparado);
  RegistraPasosDiseno();
  ASSERT_EQ(INICMD(4'000'000), 0);
  ASSERT_EQ(frame::EjecutaPaso("OpcionesOptimizacion", base_ + ".kvz"), 0);
  EXPECT_FALSE(banderasOptimizacion.preparado);
  EXPECT_EQ(banderasOptimizacion.IEVPEN, 1);
}

TEST_F(Despachador, VonMisesConstraintOfAnElement) {
  ASSERT_EQ(carga(celosia10()), 0) << avisos() << errores();
  vectores();
  M_FUNCS(1);
  ASSERT_EQ(EstadoProceso, 0) << errores();
  // The stress measure of bar 1 in state 1 (the second force word of a bar) at its allowable
  // stress 25,000 and at twice it.
  parDiseno();
  int p = 0;
  ASSERT_EQ(BUSCA("ESF", p), 0);
  double v = 7;
  dobleMD(p + 10) = 25000.0;
  ASSERT_EQ(dten_eb(1, 1, v), 0);
  EXPECT_DOUBLE_EQ(v, 0.0);
  dobleMD(p + 10) = 50000.0;
  ASSERT_EQ(dten_eb(1, 1, v), 0);
  EXPECT_DOUBLE_EQ(v, -1.0);
}

// Headless through the program: TEST runs no method and lists the initial design (its
// evaluation and listing of iteration 0: tests/problems/test_prueba_programa.cpp).
TEST(DisenoAutomatico, TheTestTypeListsTheInitialDesign) {
  CarpetaTemporal dir;
  std::filesystem::copy_file(std::string(KORVANE_TEST_DATA) + "/optimisation/celosia10_test.kvz",
                             dir.archivo("celosia10.kvz"));
  ASSERT_EQ(ejecutaKorvane(dir, "celosia10.kvz", "40118\n40124\n"), 0);
  const std::string rst = utf8ACp1252(bytesDe(dir.archivo("celosia10.rst")));
  const std::string avs = utf8ACp1252(bytesDe(dir.archivo("celosia10.avs")));
  EXPECT_EQ(avs.find("ERROR"), std::string::npos) << avs;
  // Node 2 moves down 3.9396 in; bar 3 carries 204,635 lb in compression.
  EXPECT_NE(rst.find("\n      2 -9.5224E-01 -3.9396E+00"), std::string::npos) << rst;
  EXPECT_NE(rst.find("\n      3    4    6   2.046E+05\n"), std::string::npos);
  EXPECT_EQ(utf8ACp1252(bytesDe(dir.archivo("celosia10.evd"))).find("Consideradas"), std::string::npos)
      << "no constraint set was reduced: nothing was optimised";
}

TEST(DisenoAutomatico, AnAnalysisModelHasNoDesign) {
  CarpetaTemporal dir;
  std::filesystem::copy_file(std::string(KORVANE_TEST_DATA) + "/../../examples/celosia.kvz",
                             dir.archivo("celosia.kvz"));
  // A refused command (exit status 1).
  ASSERT_EQ(ejecutaKorvane(dir, "celosia.kvz", "40118\n40124\n"), 1 << 8);
  // It says why, in the warnings file and on standard error, naming the model's TIPEJ; nothing
  // is reported as an unrecoverable error.
  const std::string avs = utf8ACp1252(bytesDe(dir.archivo("celosia.avs")));
  const std::string salida = utf8ACp1252(bytesDe(dir.archivo("errores.txt")));
  for (const std::string* t : {&avs, &salida}) {
    EXPECT_NE(t->find("El modelo cargado no es un problema de diseño: su tipo de ejecución es\nTIPEJ = AMEF."),
              std::string::npos)
        << *t;
  }
  const std::string err = bytesDe(dir.archivo("celosia.err"));
  EXPECT_EQ(err.find("irrecuperable"), std::string::npos) << err;
}

}  // namespace
}  // namespace korvane::prueba
