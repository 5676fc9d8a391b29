// The graphics command editor's language, the genetic algorithm's trace and series files, the
// surface window, and the replay of stored designs.
#include <filesystem>

#include "genetic/genetic.h"
#include "graficas_prueba.h"

namespace korvane::prueba {
namespace {

// Fixture for the editor, trace and series tests. It starts from fresh drawing settings and points
// the global results folder into the test's own directory, so a test can write, spoil or remove
// files there. These globals outlive a test, so TearDown has to put them back.
class Editor : public ConFunciones {
 protected:
  void SetUp() override {
    ConFunciones::SetUp();
    IniOpcionesDibujo();
    PaletaModelo();
    IniGraficos();
    carpeta_ = CarpetaResultados;
    // The closing slash matters: file names are appended straight to this string, as in
    // CarpetaResultados + "datosxyz.grf".
    CarpetaResultados = dir_.archivo("res") + "/";
    std::filesystem::create_directories(CarpetaResultados);
    NombreFVOpt.clear();
    EditorGraficosEstado = EstadoEditorGraficos{};
  }
  void TearDown() override {
    // Handles of zero mean nothing was opened and are skipped. The surface's drawing and the
    // command pane go first, while the state that holds their handles is still there; the base
    // fixture is torn down last.
    if (Mp_Ventanas.hSuperficie > 0) OlvidaGraficoVentana(Mp_Ventanas.hSuperficie);
    if (EditorGraficosEstado.comandos > 0) kit::cierraVentana(EditorGraficosEstado.comandos);
    EditorGraficosEstado = EstadoEditorGraficos{};
    CarpetaResultados = carpeta_;
    NombreFVOpt.clear();
    IniGraficos();
    ConFunciones::TearDown();
  }
  // A trace of 2 generations of 3 individuals with 3 variables: variable j of record t is
  // 10 t + j, F is 100 + t.
  void trazaDePrueba(bool corta = false) {
    // The header gives generations, individuals and variables, so 2 x 3 = 6 records are announced.
    // With corta 4 are written under the same header, which makes the file end too early.
    std::ostringstream t;
    t << " 2 3 3\n";
    for (int r = 1; r <= (corta ? 4 : 6); ++r) {
      t << ' ' << r;
      // The appended ".5" makes record 2 read 21.5 22.5 23.5, with its F of 102.0 on the following
      // line.
      for (int j = 1; j <= 3; ++j) t << ' ' << 10 * r + j << ".5";
      // A record may run on to the next line.
      t << (r == 2 ? "\n " : " ") << 100 + r << ".0\n";
    }
    escribeBytes(CarpetaResultados + "datosxyz.grf", t.str());
  }
  // A text of the warnings, whose lines a long file name may have cut.
  bool enAvisos(const std::string& t) {
    // Joining the lines again lets a file name that was split between two of them be found whole.
    std::string a = avisos();
    std::erase(a, '\n');
    return a.find(t) != std::string::npos;
  }
  static std::string serie() { return std::string(KORVANE_TEST_DATA) + "/plots/serie.grf"; }
  std::string carpeta_;
};

TEST_F(Editor, CommandsChangeTheSettingsAsTheirTableSays) {
  struct Caso {
    // One command line, the action it must be recognised as, and a check of the settings it
    // leaves.
    const char* linea;
    AccionEditor accion;
    std::function<bool()> efecto;
  };
  // A reference, so that the checks below read the settings as they stand after their command and
  // not a copy from before the first one.
  const auto& c = ConfGraficos;
  // The rows share one set of settings and depend on their order: "incangrot 15" gives 45 because
  // the row before left 30, "facz" without a value must keep the 2 of "FACZ 2", and the rejected
  // "g2d 1" must leave the 1 set by "g3d". A row added or moved can change what later rows should
  // expect.
  const Caso casos[] = {
      {"vars,1,3", AccionEditor::Ajuste, [&] { return c.VarX == 1 && c.VarY == 3; }},
      {"vx 7 8", AccionEditor::Ajuste, [&] { return c.VarX == 7 && c.VarY == 8; }},
      {"gvpx 2", AccionEditor::Ajuste, [&] { return c.GvpX == 2 && c.GvpY == 0; }},
      {"gvpy,3", AccionEditor::Ajuste, [&] { return c.GvpY == 3; }},
      {"gvp 1.5", AccionEditor::Ajuste, [&] { return c.GvpX == 1.5f && c.GvpY == 1.5f; }},
      {"g2d", AccionEditor::Ajuste, [&] { return c.G3D == 0; }},
      {"g3d", AccionEditor::Ajuste, [&] { return c.G3D == 1; }},
      {"escz 0 100", AccionEditor::Ajuste, [&] { return c.EscZ == 1 && c.EscZMin == 0 && c.EscZMax == 100; }},
      {"escx,1,2", AccionEditor::Ajuste, [&] { return c.EscX == 1 && c.EscXMax == 2; }},
      {"esc0 1 2 3", AccionEditor::Ajuste, [&] { return c.EscX == 0 && c.EscY == 0 && c.EscZ == 0; }},
      {"filx 1 5", AccionEditor::Ajuste, [&] { return c.FilX == 1 && c.FilXMin == 1 && c.FilXMax == 5; }},
      {"filminz", AccionEditor::Ajuste, [&] { return c.FilMinZ == 1; }},
      {"filmaxz", AccionEditor::Ajuste, [&] { return c.FilMaxZ == 1; }},
      {"filz 0 9", AccionEditor::Ajuste, [&] { return c.FilZ == 1 && c.FilZMax == 9; }},
      {"fil0", AccionEditor::Ajuste, [&] { return !c.FilX && !c.FilZ && !c.FilMinZ && !c.FilMaxZ; }},
      {"FACZ 2", AccionEditor::Ajuste, [&] { return c.FacZ == 2; }},
      {"facz", AccionEditor::Desconocido, [&] { return c.FacZ == 2; }},
      {"angrotxyz 30", AccionEditor::Ajuste, [&] { return c.AngRot == 30; }},
      {"incangrot 15", AccionEditor::Ajuste, [&] { return c.AngRot == 45; }},
      {"angele 10", AccionEditor::Ajuste, [&] { return c.AngEle == 10; }},
      {"incangele,5", AccionEditor::Ajuste, [&] { return c.AngEle == 15; }},
      {"ang0", AccionEditor::Ajuste, [&] { return c.AngRot == 90 && c.AngEle == 22.5f; }},
      {"g2d 1", AccionEditor::Desconocido, [&] { return c.G3D == 1; }},
      {"zz", AccionEditor::Desconocido, [] { return true; }},
      {"a", AccionEditor::Dibujar, [] { return true; }},
      {" B ", AccionEditor::Borrar, [] { return true; }},
      {"?", AccionEditor::Ayuda, [] { return true; }},
      {"ay", AccionEditor::Ayuda, [] { return true; }},
      {"salir", AccionEditor::Salir, [] { return true; }},
      {"s", AccionEditor::Salir, [] { return true; }},
      {"", AccionEditor::Nada, [] { return true; }},
  };
  for (const Caso& k : casos) {
    // The command runs inside this check, so it has to come before the check of its effect.
    EXPECT_EQ(OrdenGraficos(k.linea), k.accion) << k.linea;
    EXPECT_TRUE(k.efecto()) << k.linea;
  }
  EXPECT_EQ(EstadoProceso, 0);
}

TEST_F(Editor, ThePaneEchoesAnswersAndShowsTheHelpOnce) {
  auto& e = EditorGraficosEstado;
  e.comandos = kit::abreEditor("Comandos", "Comando: ");
  for (const char* l : {"vars,1,2", "zz", "?", "g2d"}) LineaEditorGraficos(l);
  const std::string t = kit::textoDeEditor(e.comandos);
  for (const char* l : {"vars,1,2\n", "zz\nComando desconocido\n", "?\nComandos:", "g2d\n"})
    EXPECT_NE(t.find(l), std::string::npos) << l << "\n" << t;
  // Equal first and last positions mean a single occurrence. Two failed searches would be equal as
  // well, but the loop above has already required "?\nComandos:" to be present.
  EXPECT_EQ(t.find("Comandos:"), t.rfind("Comandos:")) << "the help shows once";
  EXPECT_NE(t.find("\tfil0\t\tTodos los valores"), std::string::npos);
  EXPECT_NE(t.find("\tsalir/s\tSalir del editor de comandos"), std::string::npos);
  // Clearing takes the echo of the "b" itself away too, so the pane ends up empty.
  LineaEditorGraficos("b");
  EXPECT_EQ(kit::textoDeEditor(e.comandos), "");
}

TEST_F(Editor, TheTraceGivesThePlaneOfTwoVariablesOrOfGenerationAndIndividual) {
  trazaDePrueba();
  TrazaAG t;
  ASSERT_TRUE(LeeTrazaAG(CarpetaResultados + "datosxyz.grf", t)) << avisos();
  ASSERT_EQ(t.G * t.P, 6);
  std::vector<float> X, Y, Z;
  // With both flags off the plane is generation against individual, both negated, and Z is F as
  // stored. Record 4 is generation 2, individual 1, and gives (-2, -1, 104).
  PlanoTrazaAG(t, false, false, 1, 2, X, Y, Z);
  EXPECT_EQ(X, (std::vector<float>{-1, -1, -1, -2, -2, -2}));
  EXPECT_EQ(Y, (std::vector<float>{-1, -2, -3, -1, -2, -3}));
  EXPECT_EQ(Z, (std::vector<float>{101, 102, 103, 104, 105, 106}));
  // VarX 5 with 3 variables plots the third; the fitness is the largest F less F.
  PlanoTrazaAG(t, true, true, 5, 2, X, Y, Z);
  // Index 1 is record 2: its third variable is 23.5 and its second 22.5. The largest F is 106, so
  // Z runs from 106 - 101 = 5 in the first record to 0 in the last.
  EXPECT_FLOAT_EQ(X[1], 23.5f);
  EXPECT_FLOAT_EQ(Y[1], 22.5f);
  EXPECT_FLOAT_EQ(Z[0], 5.0f);
  EXPECT_FLOAT_EQ(Z[5], 0.0f);
  // Drawn into the current window with its title.
  ASSERT_EQ(gl::WglSelect(1, ventana, 2), 0);
  const Retro r = Retro::de([] { SuperficiesAG("SPGP", 1, 2); });
  EXPECT_TRUE(r.tieneTexto("Superficie de penalización"));
}

TEST_F(Editor, AShortOrMissingTraceIsReportedAndNothingIsDrawn) {
  trazaDePrueba(true);
  TrazaAG t;
  EXPECT_FALSE(LeeTrazaAG(CarpetaResultados + "datosxyz.grf", t));
  // The header counts as a record: 1 + 6 are expected, 1 + 4 are there, and the first one missing
  // is number 6 of 7.
  EXPECT_TRUE(hayAviso("Registro 6 de 7 incompleto o erróneo en el archivo")) << avisos();
  EXPECT_TRUE(enAvisos("datosxyz.grf"));
  // With the file gone the drawing call itself must give the warning and leave no primitives
  // behind.
  std::filesystem::remove(CarpetaResultados + "datosxyz.grf");
  ASSERT_EQ(gl::WglSelect(1, ventana, 2), 0);
  const Retro r = Retro::de([] { SuperficiesAG("SAXY", 1, 2); });
  EXPECT_TRUE(r.primitivas.empty());
  EXPECT_TRUE(hayAviso("No existe el archivo")) << avisos();
}

TEST_F(Editor, TheSeriesFileGivesItsColumnsAndTheirRanges) {
  SerieAG s;
  ASSERT_TRUE(LeeSerieAG(serie(), s)) << avisos();
  ASSERT_EQ(s.A.size(), 6u);
  EXPECT_EQ(s.titulo, "PCPM de prueba");
  EXPECT_EQ(recorta(s.tituloX), "Prob. cruce");
  EXPECT_FLOAT_EQ(s.A[2], 0.1f);
  EXPECT_FLOAT_EQ(s.B[3], 0.002f);
  EXPECT_FLOAT_EQ(s.FVOpt[4], 1250.0f);
  EXPECT_FLOAT_EQ(s.NIterDV[5], 18.0f);
  float a = 0, b = 0;
  RangoSerie(s.NIterDV, false, a, b);
  EXPECT_FLOAT_EQ(a, 3);
  EXPECT_FLOAT_EQ(b, 18);
  const std::vector<float> siete(5, 7.0f);
  // A column holding the single value 7 gets the range 7 to 8, so its axis does not have zero
  // length.
  RangoSerie(siete, true, a, b);
  EXPECT_FLOAT_EQ(a, 7);
  EXPECT_FLOAT_EQ(b, 8);
  // A bad record is reported with its line.
  escribeBytes(CarpetaResultados + "mala.grf", "  2 1 2 'x' 'y' 'T'\n 1 1 1 0.1 0.2 5.0 3 1.0 1.0 0\n 2 1 1 0.1 dos 5.0\n");
  EXPECT_FALSE(LeeSerieAG(CarpetaResultados + "mala.grf", s));
  EXPECT_TRUE(hayAviso("Registro 3 de 3 incompleto o erróneo en el archivo")) << avisos();
  EXPECT_TRUE(enAvisos("mala.grf"));
}

TEST_F(Editor, TheSeriesIsChosenWhenItsFileIsMissingAndDrawnInTheSurfaceWindow) {
  // The name was cleared in SetUp, so GraficosFVOpt asks for a file; the answer has to be queued
  // before the call.
  kit::fijaEntrada(serie() + "\n");
  GraficosFVOpt("FVOpt");
  EXPECT_EQ(EstadoProceso, 0);
  EXPECT_EQ(NombreFVOpt, serie());
  ASSERT_EQ(Mp_Ventanas.superficieAbierta, 1);
  const int v = Mp_Ventanas.hSuperficie;
  ASSERT_GT(v, 0);
  EXPECT_EQ(kit::tituloDeVentana(v), "Ventana de la superficie del problema");
  // Its repaint draws the chart again without asking for the file.
  ASSERT_EQ(gl::WglSelect(1, v, 2), 0);
  const Retro r = Retro::de([v] { gl::dibujaVentana(v, false); });
  EXPECT_TRUE(r.tieneTexto("PCPM de prueba"));
  EXPECT_TRUE(r.tieneTexto("Prob. cruce"));
  // "SelFich" asks again even with the file there, and draws nothing; a cancel leaves the name.
  kit::fijaEntrada("\n");
  GraficosFVOpt("SelFich");
  EXPECT_EQ(EstadoProceso, 0);
  EXPECT_EQ(NombreFVOpt, serie());
}

// Fixture with a hand-made history of 30 generations of 2 individuals with 2 variables. The
// evaluation hook is replaced by a recorder, so a test can see which designs were replayed and in
// what order.
class Replay : public Editor {
 protected:
  void SetUp() override {
    Editor::SetUp();
    guardado_ = comunAG;
    comunAG.MAXGEN = 30;
    comunAG.NPOPSIZ = 2;
    comunAG.NPARAM = 2;
    comunAG.NGENACT = 31;
    // The sizes are set before this call, and the history is filled after it.
    MemResultadosAG("CREA");
    for (int g = 1; g <= 30; ++g)
      for (int i = 1; i <= 2; ++i) {
        // Variable 1 holds the generation number, so a recorded call tells which generation it
        // came from. Variable 2 is zero except for the -0.5 of generation 3.
        resultadosAG.varpob(g, i, 1) = static_cast<float>(g);
        resultadosAG.varpob(g, i, 2) = g == 3 ? -0.5f : 0.0f;
      }
    // Marker values that occur nowhere in the history: finding them again after a replay shows
    // that the current design was given back.
    poblacionAG.PARACT(1) = 77.0;
    poblacionAG.PARACT(2) = 88.0;
    enganchesAG.evaluacion = [this](int J, double* X, int NX, double& Fp, double& Fo, double& PT, double& PE,
                                    double& PD, double& PU, int& IVALIDO) {
      vistos_.push_back({X[0], NX > 1 ? X[1] : 0.0, static_cast<double>(J)});
      Fo = 1234.5678;
      Fp = 0.05;
      PT = PE = PD = PU = 0;
      IVALIDO = 1;
      // The interruption is signalled through EstadoProceso alone; the evaluation still returns
      // true, so the replay has to look at the state after the call.
      if (interrumpeEn_ > 0 && static_cast<int>(vistos_.size()) == interrumpeEn_) EstadoProceso = 10;
      return true;
    };
  }
  void TearDown() override {
    // The hook's lambda holds a pointer to this fixture and must not outlive it. The results are
    // released while comunAG still has the sizes they were made with, and the saved block comes
    // back afterwards.
    enganchesAG = EnganchesAG{};
    MemResultadosAG("BORRA");
    comunAG = guardado_;
    EstadoProceso = 0;
    Editor::TearDown();
  }
  ComunAG guardado_;
  // One entry per evaluation: the first variable, the second (0 if there is none) and the
  // individual's number.
  std::vector<std::array<double, 3>> vistos_;
  // Number of the evaluation, counted from 1, at which the interruption comes; 0 means no
  // interruption.
  int interrumpeEn_ = 0;
};

TEST_F(Replay, TheStoredGenerationsAreReplayedWithTheirValuesAsStored) {
  EXPECT_EQ(GeneracionesGuardadasAG(), 30);
  // Limits outside the history are cut to it: 0 to 999 becomes 1 to 30, and one individual of each
  // generation makes 30 evaluations.
  EXPECT_EQ(RepModelosAG(0, 999, 1, 1, 0.0f), 30);
  ASSERT_EQ(vistos_.size(), 30u);
  EXPECT_DOUBLE_EQ(vistos_[0][0], 1.0);
  EXPECT_DOUBLE_EQ(vistos_[29][0], 30.0);
  EXPECT_DOUBLE_EQ(vistos_[2][1], -0.5) << "a negative value is evaluated as stored";
  EXPECT_DOUBLE_EQ(vistos_[0][1], 0.0) << "and a zero as zero";
  // The design and the generation counter are given back.
  EXPECT_DOUBLE_EQ(poblacionAG.PARACT(1), 77.0);
  EXPECT_EQ(comunAG.NGENACT, 31);
  const std::string a = avisos();
  EXPECT_NE(a.find("g=  30 i=   1 Fo=  1235.     Fp= 0.5000E-01"), std::string::npos) << a;
  EXPECT_NE(a.find(" PT="), std::string::npos) << "a structural problem reports PT, PE and PD";
  // With this IDPU the line has PU straight after Fp, in the place where PT stood.
  paramsControl.IDPU = "VA10";
  EXPECT_EQ(RepModelosAG(1, 1, 2, 2, 0.0f), 1);
  EXPECT_NE(avisos().find("g=   1 i=   2 Fo=  1235.     Fp= 0.5000E-01 PU="), std::string::npos) << avisos();
}

TEST_F(Replay, AnInterruptionOrAnErrorStopsTheReplay) {
  interrumpeEn_ = 5;
  // The fifth evaluation is made but not counted, hence 4 returned against 5 recorded. The design
  // must be given back on this path too.
  EXPECT_EQ(RepModelosAG(1, 30, 1, 2, 0.0f), 4);
  EXPECT_EQ(vistos_.size(), 5u);
  EXPECT_EQ(EstadoProceso, 10);
  EXPECT_DOUBLE_EQ(poblacionAG.PARACT(2), 88.0);
  // A start above the end replays nothing.
  EstadoProceso = 0;
  vistos_.clear();
  interrumpeEn_ = 0;
  EXPECT_EQ(RepModelosAG(10, 5, 1, 2, 0.0f), 0);
  EXPECT_TRUE(vistos_.empty());
}

TEST(Replay_, ReportValuesHaveFourSignificantDigits) {
  // The three results are 11 characters wide, as in Fortran's G11.4: 0.05 lies below 0.1 and takes
  // an exponent, while the others have four blanks in its place.
  EXPECT_EQ(ValorReplay(1234.5678), "  1235.    ");
  EXPECT_EQ(ValorReplay(0.05), " 0.5000E-01");
  EXPECT_EQ(ValorReplay(12.5), "  12.50    ");
  const std::string l = LineaReplay(true, 3, 12, 1.0, 2.0, 3.0, 4.0, 5.0, 6.0);
  EXPECT_EQ(l.substr(0, 13), "g=   3 i=  12");
  EXPECT_NE(l.find(" PT="), std::string::npos);
  EXPECT_NE(l.find(" PD="), std::string::npos);
  EXPECT_EQ(l.find(" PU="), std::string::npos);
  EXPECT_LE(l.size(), 80u);
}

}  // namespace
}  // namespace korvane::prueba

namespace korvane::prueba {
namespace {

TEST_F(Replay, TheDesignSpaceEvaluatesAHundredByAHundredGridAndDrawsItsSurface) {
  // A penalised value that grows with both values of the grid.
  auto registra = enganchesAG.evaluacion;
  enganchesAG.evaluacion = [registra](int J, double* X, int NX, double& Fp, double& Fo, double& PT, double& PE,
                                      double& PD, double& PU, int& IVALIDO) {
    registra(J, X, NX, Fp, Fo, PT, PE, PD, PU, IVALIDO);
    // The last variable counts double: values of 0.35 and 0.35 give -1.05.
    Fp = -(X[0] + 2 * X[NX - 1]);
    return true;
  };
  ASSERT_EQ(gl::WglSelect(1, ventana, 2), 0);
  const Retro r = Retro::de([] { EspacioDiseno(); });
  // 100 x 100 evaluations. The first variable goes from 0.35 to 35.0, which is 100 times its first
  // value.
  ASSERT_EQ(vistos_.size(), 10000u);
  EXPECT_FLOAT_EQ(static_cast<float>(vistos_.front()[0]), 0.35f);
  EXPECT_FLOAT_EQ(static_cast<float>(vistos_.back()[0]), 35.0f);
  EXPECT_DOUBLE_EQ(vistos_.front()[2], 1.0) << "the outer index is the individual";
  EXPECT_TRUE(r.tieneTexto("Espacio de diseño"));
  EXPECT_TRUE(r.tieneTexto("Variable X1"));
  EXPECT_FLOAT_EQ(ConfGraficos.AngRot, 90.0f) << "the settings of the surfaces stay";
}

}  // namespace
}  // namespace korvane::prueba
