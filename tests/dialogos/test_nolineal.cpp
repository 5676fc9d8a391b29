// The progress dialog of the nonlinear analysis without windows: its title, the answers that
// the analysis takes from it (go on without stops, stop at a wait, the two thresholds), its
// evolution window, and the program run on the Euler column of the examples.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>

#include "frame/frame.h"
#include "noli/noli_prueba.h"
#include "platform/kit/kit.h"

namespace korvane {
namespace {

using namespace prueba;
namespace fs = std::filesystem;

// "NOLI" is tried with all four combinations of the two flags, and without either it is announced
// as linear. The "ESTG" rows change both flags together.
TEST(TituloANL, TheSixRowsOfTheTitleTable) {
  struct Caso {
    const char *tipan, *gd;
    bool axil;
    const char* titulo;
  };
  const Caso casos[] = {
      {"NOLI", "SI", false, "ANL: Grandes desplazamientos"},
      {"NOLI", "SI", true, "ANL: Grandes desplazamientos y fuerzas Axiales"},
      {"NOLI", "NO", true, "ANL: Grandes fuerzas axiales"},
      {"NOLI", "NO", false, "¡¡¡ Análisis lineal !!!"},
      {"ESTG", "SI", true, "Analisis de Estabilidad Global (No Lineal)"},
      {"ESTG", "NO", false, "Analisis de Estabilidad Global (Lineal)"},
  };
  for (const Caso& c : casos) EXPECT_EQ(TituloAnalisisNoLineal(c.tipan, c.gd, c.axil), c.titulo);
}

// Dialog state and evolution window are shared by the whole process, so each test starts from a
// fresh state with the window closed. The base SetUp runs first and the base TearDown last.
class DialogoNL : public NoLineal {
 protected:
  void SetUp() override {
    NoLineal::SetUp();
    kit::reiniciaKit();
    DialogoANL = EstadoDialogoANL{};
    VentanaEvolucionANL("CERRAR");
  }
  void TearDown() override {
    // The hooks capture local variables of the test body by reference. Those are gone by now, so
    // the hook must be removed before anything can call it again.
    FijaPaso("graficosEvolucion", {});
    NoLineal::TearDown();
  }
  // Euler load pi^2 E I / L^2 divided by the applied load kP, which gives a load factor comparable
  // with FactorCargaCritica.
  static double euler() { return std::numbers::pi * std::numbers::pi * kE * kIz / (kL * kL) / kP; }
};

TEST_F(DialogoNL, HeadlessTheDialogGoesOnWithoutStopsToTheCriticalFactor) {
  int graficos = 0;
  // The comma expression counts the call and then returns 0.
  FijaPaso("graficosEvolucion", [&](const std::string&) { return ++graficos, 0; });
  analiza(columna(1, {}));
  ASSERT_EQ(EstadoProceso, 0) << avisos() << errores();
  EXPECT_EQ(kit::campoTexto(DialogoNoLineal, CampoANLTitulo), "ANL: Grandes fuerzas axiales");
  EXPECT_EQ(DialogoANL.umbralPasos, INT_MAX) << "the first wait answered -2: no more stops";
  EXPECT_FALSE(kit::dialogoAbierto(DialogoNoLineal)) << "closed at the end";
  EXPECT_NEAR(FactorCargaCritica, euler(), 1e-3 * euler());
  // The evolution window: (0, 0), then one point per accepted increment.
  const EvolucionANL& e = DatosEvolucionANL();
  ASSERT_TRUE(e.abierta);
  EXPECT_EQ(kit::tituloDeVentana(e.ventana), "Evolución del análisis no lineal");
  int x, y, w, h;
  kit::lugarDeVentana(e.ventana, x, y, w, h);
  EXPECT_EQ(x, 7100);
  EXPECT_EQ(y, 350);
  EXPECT_EQ(w, 2250);
  EXPECT_EQ(h, 2250);
  ASSERT_EQ(static_cast<int>(e.lambda.size()), 1 + DialogoANL.aceptados);
  EXPECT_EQ(e.lambda[0], 0.0f);
  EXPECT_EQ(e.dlambda[0], 0.0f);
  EXPECT_FLOAT_EQ(e.lambda[1], 1.0f);  // FACM / NINC
  EXPECT_FLOAT_EQ(e.dlambda[1], 1.0f);
  EXPECT_NEAR(e.lambda.back(), FactorCargaCritica, 1e-5);
  // Starting from an increment of 1, falling below 1e-3 takes at least ten halvings: 1/1024 is
  // about 0.00098.
  EXPECT_LT(e.dlambda.back(), 1e-3f) << "halved down to the smallest increment";
  EXPECT_GE(graficos, static_cast<int>(e.lambda.size())) << "the graph drawn at every point";
}

TEST_F(DialogoNL, SeguirWithBothThresholdsFiveWaitsNextAtStepSixWherePararStops) {
  // The user types 5 and 5 while the dialog waits (the first graph is drawn then), presses
  // "Seguir", and at the next wait "Parar".
  std::vector<int> esperas;
  FijaPaso("graficosEvolucion", [&](const std::string&) {
    // Only at step 0, before the first wait takes its button; later graphs leave the fields alone.
    if (DialogoANL.paso == 0) {
      kit::ponCampo(DialogoNoLineal, CampoANLUmbralPaso, "5");
      kit::ponCampo(DialogoNoLineal, CampoANLUmbralIncremento, "5");
    }
    return 0;
  });
  // Each wait takes one button, in queue order: the first wait gets "Seguir" and the second
  // "Parar".
  kit::encolaBotonDialogo(BotonANLSeguir);
  kit::encolaBotonDialogo(BotonANLParar);
  analiza(columna(1, {}));
  ASSERT_EQ(EstadoProceso, 0) << avisos() << errores();
  EXPECT_EQ(DialogoANL.umbralPasos, 5);
  EXPECT_EQ(DialogoANL.umbralIncrementos, 5);
  EXPECT_EQ(DialogoANL.paso, 6) << "the wait after Seguir came at step 6";
  // Five accepted increments of 1 bring the factor to 5; step 6 had begun but was not accepted
  // when the stop came.
  EXPECT_EQ(DialogoANL.aceptados, 5);
  // Stopped there: the results of the last accepted increment (factor 5) under the usual
  // names, the model as before.
  EXPECT_DOUBLE_EQ(FactorCargaCritica, 5.0);
  // Axial shortening N L / (E A) under N = 5 kP, so the displacements belong to the last accepted
  // factor.
  EXPECT_NEAR(u(2, 1), -5.0 * kP * kL / (kE * 0.01), 1e-12);
  EXPECT_DOUBLE_EQ(dobles("COOR")[1], kL);
  // The load vector is back at the reference load -kP, not 5 kP. Equation numbers start at 1,
  // hence the -1 for the index.
  EXPECT_DOUBLE_EQ(dobles("VC01")[ecuacion(2, 1) - 1], -kP);
  EXPECT_TRUE(existe("ES01"));
  // A stop halfway must clean up as well: none of these names may remain in the store.
  for (const char* n : {"CARGA_T", "VC_A", "DESP_A", "ESF_A", "COOR_0"}) EXPECT_FALSE(existe(n)) << n;
  EXPECT_FALSE(kit::dialogoAbierto(DialogoNoLineal));
}

TEST_F(DialogoNL, AThresholdThatIsNotAPositiveIntegerKeepsThePreviousOne) {
  // Zero, a negative, text, a fraction and an empty field. The other field always gets a valid 9,
  // which shows that each threshold is judged by itself: 4 stays while 7 becomes 9.
  for (const char* malo : {"0", "-3", "x", "2.5", ""}) {
    DialogoANL = EstadoDialogoANL{};
    DialogoANL.umbralPasos = 4;
    DialogoANL.umbralIncrementos = 7;
    dia_AnalisisNoLineal("ABRIR", "T");
    kit::ponCampo(DialogoNoLineal, CampoANLUmbralPaso, malo);
    kit::ponCampo(DialogoNoLineal, CampoANLUmbralIncremento, "9");
    kit::encolaBotonDialogo(BotonANLSeguir);
    // A nonzero start, so that the 0 found after the wait must have been written by "Seguir".
    EstadoProceso = 5;
    dia_AnalisisNoLineal("ESPERAR", "T");
    EXPECT_EQ(EstadoProceso, 0) << malo;
    EXPECT_EQ(DialogoANL.umbralPasos, 4) << malo;
    EXPECT_EQ(DialogoANL.umbralIncrementos, 9) << malo;
  }
  // A wait without windows and without a queued button: go on without stops.
  dia_AnalisisNoLineal("ESPERAR", "T");
  EXPECT_EQ(EstadoProceso, -2);
  // "SEGUIR" never clears what the state holds; a design run has no dialog.
  EstadoProceso = 1;
  dia_AnalisisNoLineal("SEGUIR", "T");
  EXPECT_EQ(EstadoProceso, 1);
  EstadoProceso = 0;
  // The dialog opened in the loop has to be closed first; otherwise the check below could not tell
  // whether "ABRIR" was ignored in a design run.
  dia_AnalisisNoLineal("CERRAR-C", "");
  ModoPrograma = "DISE";
  dia_AnalisisNoLineal("ABRIR", "T");
  EXPECT_FALSE(kit::dialogoAbierto(DialogoNoLineal));
  // The mode is global, so it is put back for the tests that follow. The check above is not fatal,
  // so this line is reached even if it fails.
  ModoPrograma = "ANAL";
}

// Index 0 is the origin, so step k lands at index k up to 99. From step 100 on the last place is
// overwritten, ending with step 120 and its factor 0.1 * 120 = 12.
TEST_F(DialogoNL, TheEvolutionWindowKeepsAHundredPoints) {
  VentanaEvolucionANL("ABRIR");
  for (int k = 1; k <= 120; ++k) {
    // "PUNTO" takes its values from DialogoANL, so they must be set before the call. The count of
    // accepted steps changes once per turn, while the second call leaves it the same.
    DialogoANL.aceptados = k;
    DialogoANL.lambda = 0.1 * k;
    DialogoANL.dlambda = 0.1;
    VentanaEvolucionANL("PUNTO");
    VentanaEvolucionANL("PUNTO");  // twice in one step: one point
  }
  const EvolucionANL& e = DatosEvolucionANL();
  ASSERT_EQ(e.lambda.size(), 100u);
  EXPECT_FLOAT_EQ(e.lambda[98], 9.8f);  // point 99: step 98
  EXPECT_FLOAT_EQ(e.lambda[99], 12.0f) << "the 100th point holds the last step";
  VentanaEvolucionANL("CERRAR");
  EXPECT_FALSE(kit::existeVentana(e.ventana));
}

TEST(ProgramaNL, TheEulerColumnHeadlessReportsItsCriticalFactor) {
  const fs::path dir = fs::temp_directory_path() / ("korvane_euler_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  // The program runs on a copy, so whatever it writes beside the model goes away with the
  // directory.
  fs::copy_file(KORVANE_SOURCE_DIR "/examples/euler.kvz", dir / "euler.kvz");
  // The configuration folder is placed in the test directory, so the user's own settings stay out
  // of the run. The single quotes keep paths with spaces in one piece.
  const std::string orden = "cd '" + dir.string() + "' && printf '40120\\n40124\\n' | XDG_CONFIG_HOME='" +
                            (dir / "c").string() + "' KORVANE_KIT=headless '" KORVANE_EXE
                            "' euler.kvz > salida.txt 2> errores.txt";
  const int r = std::system(orden.c_str());
  // The exit status has a meaning only after a normal exit. It is that of the last command in the
  // pipe, the program, not of printf.
  ASSERT_TRUE(WIFEXITED(r));
  EXPECT_EQ(WEXITSTATUS(r), 0);
  std::ifstream in(dir / "errores.txt");
  std::stringstream s;
  s << in.rdbuf();
  const std::string err = s.str();
  EXPECT_NE(err.find("Finalizado el an\xC3\xA1lisis no lineal"), std::string::npos) << err;
  const auto p = err.find("Factor de carga cr\xC3\xADtico:");
  ASSERT_NE(p, std::string::npos) << err;
  // Parsing starts right after the label, whose length is counted in bytes because the accented
  // letter takes two in UTF-8. atof skips leading blanks and stops at the first character that is
  // not part of the number.
  const double f = std::atof(err.c_str() + p + std::string("Factor de carga cr\xC3\xADtico:").size());
  // 2.1e8 * 5e-5 = 10500; divided by 16 and by 1000 it is 0.65625, and times pi^2 about 6.477. The
  // relative check allows about 0.0065, the one after it only 0.001.
  const double euler = std::numbers::pi * std::numbers::pi * 2.1e8 * 5e-5 / 16.0 / 1000.0;
  EXPECT_NEAR(f, euler, 1e-3 * euler);
  EXPECT_NEAR(f, 6.477, 0.001);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace korvane
