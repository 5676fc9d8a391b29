// The history of a run as the refreshes of the drivers record it: rows opened by the letter I,
// rewritten by the other refreshes and by the solver's repeat, at most 100, constraint values
// kept within -1 .. 1; the redraws of the window handlers record nothing.
#include "graficas_prueba.h"

namespace korvane::prueba {
namespace {

using Historia_ = ConFunciones;

TEST_F(Historia_, TheFirstRecordingRefreshCreatesTheArraysAndRowOne) {
  problemaUsuario(3, 2);
  EXPECT_FALSE(existe("EVFOBJ"));
  refresco("IVF ", 100.0, {0.3, -0.4}, {1.0, 2.0, 3.0});
  ASSERT_EQ(EstadoProceso, 0);
  EXPECT_EQ(NITFUN, 1);
  for (const char* n : {"EVVARS", "EVFOBJ", "EVDFOB", "EVRESGU", "VALFUN", "LIFUN", "LITER", "EV_RTP",
                        "EV_REP", "LIVARS"})
    EXPECT_TRUE(existe(n)) << n;
  EXPECT_FALSE(existe("EVRESD")) << "a user problem has no displacement constraints";
  EXPECT_FLOAT_EQ(historia("EVFOBJ", 1), 100.0f);
  EXPECT_FLOAT_EQ(historia("EVVARS", 1, 3), 3.0f);
  EXPECT_FLOAT_EQ(historia("EVRESGU", 1, 2), -0.4f);
  EXPECT_TRUE(FuncionesDibujadas);
}

TEST_F(Historia_, OnlyTheLetterIOpensARowTheOtherRefreshesRewriteTheCurrentOne) {
  problemaUsuario(2, 1);
  refresco("   S", 50.0);
  EXPECT_EQ(NITFUN, 0) << "no row before the first I: nothing recorded";
  refresco("IVF ", 100.0);
  refresco("IVF ", 120.0);
  ASSERT_EQ(NITFUN, 2);
  ponD("DFOB", {4.0, 5.0});
  refresco("   S", 110.0);
  EXPECT_EQ(NITFUN, 2);
  EXPECT_FLOAT_EQ(historia("EVFOBJ", 2), 110.0f) << "the current row takes the current values";
  EXPECT_FLOAT_EQ(historia("EVDFOB", 2, 2), 5.0f);
  EXPECT_FLOAT_EQ(historia("EVFOBJ", 1), 100.0f);
  EXPECT_TRUE(Refresco.VistoSensibilidades);
  // While the solver repeats an iteration the letter I rewrites the row too.
  RepiteIteracion = 1;
  refresco("IVF ", 90.0);
  EXPECT_EQ(NITFUN, 2);
  EXPECT_FLOAT_EQ(historia("EVFOBJ", 2), 90.0f);
  RepiteIteracion = 0;
  // "REDI" draws again and records nothing.
  refresco("REDI", 70.0);
  EXPECT_EQ(NITFUN, 2);
  EXPECT_FLOAT_EQ(historia("EVFOBJ", 2), 90.0f);
}

TEST_F(Historia_, TheWindowHandlersRefreshOnlyRedraws) {
  problemaUsuario(2, 1);
  refresco("IVF ", 100.0);
  ponD("FOBJ", {40.0});
  // The frame's refresh (resize, exposure) acts on the drivers' last word "IVF ".
  RegistraGraficas();
  BorraPasosEjecutados();
  RegistroMensaje r;
  r.ventana = ventana;
  MensajePorVentana(r, kit::MsjExposicion);
  MensajePorVentana(r, kit::MsjRedimension);
  const auto& pasos = PasosEjecutados();
  EXPECT_EQ(std::count(pasos.begin(), pasos.end(), "RefrescoFunciones"), 2);
  EXPECT_EQ(std::count(pasos.begin(), pasos.end(), "DisposicionGraficas"), 1);
  EXPECT_EQ(NITFUN, 1);
  EXPECT_FLOAT_EQ(historia("EVFOBJ", 1), 100.0f);
}

TEST_F(Historia_, AfterOneHundredRowsEveryCycleRewritesTheLast) {
  problemaUsuario(1, 1);
  for (int i = 1; i <= 101; ++i) refresco("IVF ", i);
  EXPECT_EQ(NITFUN, MAXITF);
  EXPECT_FLOAT_EQ(historia("EVFOBJ", 99), 99.0f);
  EXPECT_FLOAT_EQ(historia("EVFOBJ", 100), 101.0f);
  refresco("IVF ", 500.0);
  EXPECT_FLOAT_EQ(historia("EVFOBJ", 100), 500.0f);
  EXPECT_EQ(XMAXF, 105) << "raised by 5 each time the row reaches it";
}

TEST_F(Historia_, ConstraintValuesAreStoredWithinMinusOneAndOne) {
  problemaUsuario(1, 3);
  refresco("IVF ", 1.0, {5.0, -3.0, 0.5});
  EXPECT_FLOAT_EQ(historia("EVRESGU", 1, 1), 1.0f);
  EXPECT_FLOAT_EQ(historia("EVRESGU", 1, 2), -1.0f);
  EXPECT_FLOAT_EQ(historia("EVRESGU", 1, 3), 0.5f);
}

TEST_F(Historia_, TheConstraintColumnsAreKeptWhileTheyFit) {
  struct Caso {
    int nvd, nrest;
    bool hay;
    int ncolf;
  };
  // 60 constraints: 65 columns; 80 with few variables: 75 columns, no room for 85.
  for (const Caso c : {Caso{3, 60, true, 65}, Caso{3, 80, false, 75}}) {
    ASSERT_EQ(INICMD(4'000'000), 0);
    NITFUN = 0;
    problemaUsuario(c.nvd, c.nrest);
    refresco("IVF ", 1.0);
    refresco("IVF ", 2.0);
    EXPECT_EQ(existe("EVREST"), c.hay) << c.nrest;
    EXPECT_EQ(NITFUN, 2) << "found again on the second refresh";
    int n1 = 0, n2 = 0, n3 = 0, palabras = 0;
    std::string tipo;
    parDiseno();
    if (c.hay) {
      ASSERT_EQ(TAMANO("EVREST", n1, n2, n3, tipo, palabras), 0);
      EXPECT_EQ(n2, c.ncolf);
    }
    // The column list holds the widest graph: every user constraint here.
    ASSERT_EQ(TAMANO("LIFUN", n1, n2, n3, tipo, palabras), 0);
    EXPECT_GE(n1, std::max(c.ncolf, c.nrest));
  }
}

TEST_F(Historia_, ASmallFirstVariableScalesTheVariableGraphsForTheRun) {
  problemaUsuario(2, 1);
  refresco("IVF ", 1.0, {}, {0.005, 0.004});
  EXPECT_EQ(Refresco.EtiquetaEscala, "*10E+4");
  EXPECT_FLOAT_EQ(Refresco.FactorEscala, 10000.0f);
  // Made once per run of the program: a later design does not change it.
  refresco("IVF ", 1.0, {}, {5.0, 4.0});
  EXPECT_EQ(Refresco.EtiquetaEscala, "*10E+4");
}

TEST_F(Historia_, WithoutWindowsOrRunFlagsARefreshDoesNothing) {
  problemaUsuario(1, 1);
  BanderasEjecucion.fill(0);
  refresco("IVF ", 1.0);
  EXPECT_EQ(NITFUN, 0);
  BanderasEjecucion[0] = 1;
  Mp_Ventanas.funcionesDefinidas = 0;
  refresco("IVF ", 1.0);
  EXPECT_EQ(NITFUN, 0);
  // A genetic-algorithm run shows its own best design instead (none before its first
  // generation): nothing is recorded.
  Mp_Ventanas.funcionesDefinidas = 1;
  paramsControl.TIPEJ = "OPT_AG  ";
  refresco("IVF ", 1.0);
  EXPECT_EQ(NITFUN, 0);
  EXPECT_EQ(EstadoProceso, 0);
}

TEST_F(Historia_, AMissingArrayEndsTheRefreshWithItsReport) {
  problemaUsuario(1, 1);
  parDiseno();
  ASSERT_EQ(BORRA("DG"), 0);
  refresco("IVF ", 1.0);
  EXPECT_EQ(EstadoProceso, 1);
  EXPECT_EQ(NITFUN, 0);
  EXPECT_NE(errores().find("MFUNS"), std::string::npos) << errores();
  // Without FOBJ (no design evaluated yet) nothing is drawn and nothing is wrong.
  EstadoProceso = 0;
  ASSERT_EQ(BORRA("FOBJ"), 0);
  ponA("REFU", "IVF ");
  RefrescoFunciones();
  EXPECT_EQ(EstadoProceso, 0);
}


// The window system repaints a function window when it likes, also between the steps of a run
// that is still making the design's arrays (its checkpoint lets the exposures through): such a
// repaint shows the background, says nothing and makes no history; it would otherwise end the
// run with an unrecoverable error of a history that the run was about to make.
TEST_F(Historia_, ARepaintBeforeTheRunsFirstRefreshShowsTheBackgroundAndSaysNothing) {
  problemaUsuario(1, 1);
  parDiseno();
  ASSERT_EQ(BORRA("DG"), 0);  // the run has not made it yet
  ASSERT_EQ(gl::WglSelect(1, ventana, 2), 0);  // the window's context, as the display gives it
  const auto fondo = rgb(FondoF);
  for (bool disenoCompleto : {false, true}) {
    SCOPED_TRACE(disenoCompleto ? "every design array, no refresh yet" : "a design array missing");
    if (disenoCompleto) creaD("DG", 1, 1);
    const gl::Imagen im = imagen();
    EXPECT_EQ(EstadoProceso, 0);
    EXPECT_EQ(errores(), "");
    EXPECT_FALSE(existe("EVFOBJ")) << "a repaint makes no history";
    EXPECT_TRUE(cerca(pixel(im, ancho / 4, alto / 2), fondo));
  }
  // Once a refresh of the run has recorded, a repaint draws the history.
  refresco("IVF ", 1.0);
  ASSERT_EQ(EstadoProceso, 0);
  ASSERT_TRUE(existe("EVFOBJ"));
  imagen();
  EXPECT_EQ(EstadoProceso, 0);
  EXPECT_EQ(errores(), "");
}

}  // namespace
}  // namespace korvane::prueba
