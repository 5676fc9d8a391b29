// The command editor: its help, its own commands, the lines of the data language typed in it,
// the messages it drops or hands to the frame, and the program run with it.
#include <sys/wait.h>

#include <functional>

#include "frame/frame_prueba.h"
#include "input/editor.h"
#include "input/input.h"
#include "platform/rt/texto.h"

namespace {

namespace fs = std::filesystem;
namespace kv = korvane;
namespace kit = korvane::kit;

const std::string kAyuda =
    "Comandos:\r\n"
    "\tVars _iX1 _iX2\r\n"
    "\tayuda/?/a\tMostrar esta ayuda \r\n"
    "\tb\t\tBorrar historia de comandos.\r\n"
    "\tsalir/s\tSalir del editor de comandos.\r\n";

class Editor : public prueba::Frame {
 protected:
  // What a probe saw of the editor while it ran.
  struct Vista {
    std::string texto;
    std::string comando;
  };
  std::vector<Vista> vistas;
  std::vector<std::function<void()>> accionesSonda;

  void SetUp() override {
    Frame::SetUp();
    prepara();
  }

  // A fresh frame and kit with the editor registered, the probe in place and no input.
  void prepara() {
    limpia();
    vistas.clear();
    accionesSonda.clear();
    kv::RegistraEditorComandos();
    kv::variablesUsuario = kv::VariablesUsuario{};
    kv::estadoControl = kv::EstadoControl{};
    // A key of a model window reaches the frame only through the editor's hand-over: it is
    // the probe that looks at the editor while it runs.
    kv::FijaManejadorVentanaModelo([this](kv::RegistroMensaje& r, int tipo) {
      if (tipo != kit::MsjTecla || r.valor != kSonda) return;
      const kit::Ventana e = editor();
      vistas.push_back({kit::textoDeEditor(e), kit::comandoDeEditor(e)});
      if (!accionesSonda.empty()) {
        auto a = accionesSonda.front();
        accionesSonda.erase(accionesSonda.begin());
        if (a) a();
      }
    });
    kit::fijaEntrada("");
  }

  void TearDown() override {
    kv::variablesUsuario = kv::VariablesUsuario{};
    kv::estadoControl = kv::EstadoControl{};
    Frame::TearDown();
  }

  static constexpr int kSonda = 7777;
  static constexpr kit::Ventana kVentanaModelo = 90;

  static kit::Ventana editor() {
    for (kit::Ventana v : kit::ventanasAbiertas())
      if (kit::tituloDeVentana(v) == "Editor de comandos") return v;
    return kit::NingunaVentana;
  }

  static void publica(int tipo, int valor = 0, kit::Ventana v = kVentanaModelo,
                      const std::string& texto = {}) {
    kit::Mensaje m;
    m.tipo = tipo;
    m.valor = valor;
    m.ventana = v;
    m.texto = texto;
    kit::publicaMensaje(m);
  }
  // Lines entered in the editor's command line, then a probe.
  static void lineas(const std::vector<std::string>& ls) {
    for (const auto& l : ls) publica(kit::MsjLineaComando, 0, kit::VentanaPrincipal, l);
    sonda();
  }
  static void sonda() { publica(kit::MsjTecla, kSonda); }

  // Runs the editor on what was posted; the end of the input then asks it to close.
  void corre() {
    kv::EditorComandos();
    EXPECT_EQ(editor(), kit::NingunaVentana);
  }

  static std::string ultimaCajaRecortada() {
    return std::string(korvane::recorta(ultimaCaja()));
  }
};

TEST_F(Editor, TheFirstEnterShowsTheHelpAndTheOtherHelpWordsShowItToo) {
  lineas({""});  // Enter on the command line as the editor opened it
  lineas({"?"});
  lineas({"  A  ", "AYUDA"});
  lineas({"", "   "});  // blank command lines do nothing
  corre();
  ASSERT_EQ(vistas.size(), 4u);
  EXPECT_EQ(vistas[0].texto, "ayuda\r\n" + kAyuda);
  EXPECT_EQ(vistas[0].comando, "");
  EXPECT_EQ(vistas[1].texto, "ayuda\r\n" + kAyuda + "?\r\n" + kAyuda);
  EXPECT_EQ(vistas[2].texto, vistas[1].texto + "  A  \r\n" + kAyuda + "AYUDA\r\n" + kAyuda);
  EXPECT_EQ(vistas[3].texto, vistas[2].texto);
  EXPECT_TRUE(kit::cajasRegistradas().empty());
}

TEST_F(Editor, BClearsTheHistoryAndOtherLinesAreCommandsToProcess) {
  lineas({"ayuda", "B"});
  lineas({"b2 = 1", "bb"});
  corre();
  ASSERT_EQ(vistas.size(), 2u);
  EXPECT_EQ(vistas[0].texto, "");
  // Before any data file has been read an assignment is only a command to process.
  EXPECT_EQ(vistas[1].texto, "b2 = 1\r\nComando a procesar\r\nbb\r\nComando a procesar\r\n");
  EXPECT_EQ(kv::variablesUsuario.NVars, 0);
}

TEST_F(Editor, AnAssignmentDefinesALowerCaseVariableThatTheDataLanguageSees) {
  kv::estadoControl.AsignacionPermitida = 1;  // as after a data file has been read
  lineas({"X = 3"});
  lineas({"x = 2*x+1", "Vars X 7"});
  corre();
  ASSERT_EQ(vistas.size(), 2u);
  EXPECT_EQ(vistas[0].texto, "X = 3\r\nComando a procesar\r\n");
  int encontrada = 0, indice = 0;
  std::string tipo;
  double valor = 0;
  kv::BuscaVariable("X", encontrada, indice, tipo, valor);
  EXPECT_EQ(encontrada, 0);
  kv::BuscaVariable("x", encontrada, indice, tipo, valor);
  ASSERT_EQ(encontrada, 1);
  EXPECT_EQ(tipo, "ENTE");
  EXPECT_EQ(valor, 7.0);  // 2*3+1
  EXPECT_EQ(ultimaCajaRecortada(), "iX1 =     7 iX2 =     7");

  // A line of a data file reads the variable as a number.
  kv::itemsLinea.LineaDatos = kv::rellena("1 x", kv::kLongLinea);
  kv::InterpretaLinea();
  EXPECT_EQ(kv::itemsLinea.TipoItem[2], "ENTE");
  EXPECT_EQ(kv::itemsLinea.EntItem[2], 7);
}

TEST_F(Editor, VarsShowsTwoIntegersInFiveColumnsOnlyWithExactlyThreeItems) {
  std::vector<std::string> avisos;
  struct Caso {
    const char* linea;
    const char* caja;  // nullptr: no box
  };
  const Caso casos[] = {
      {"Vars 5 7", "iX1 =     5 iX2 =     7"},
      {"VARS -42,0", "iX1 =   -42 iX2 =     0"},
      {"vars 12345 3", "iX1 = 12345 iX2 =     3"},
      {"vars 5", nullptr},
      {"vars 5 7 9", nullptr},
      {"varsx 5 7", nullptr},
  };
  for (const auto& c : casos) {
    prepara();
    kv::PonSumideroVentanaAvisos([&avisos](const std::vector<std::string>& l) {
      avisos.insert(avisos.end(), l.begin(), l.end());
    });
    lineas({c.linea});
    corre();
    ASSERT_EQ(vistas.size(), 1u) << c.linea;
    EXPECT_EQ(vistas[0].texto, std::string(c.linea) + "\r\nComando a procesar\r\n");
    if (c.caja) {
      ASSERT_EQ(kit::cajasRegistradas().size(), 1u) << c.linea;
      EXPECT_EQ(ultimaCajaRecortada(), c.caja);
      EXPECT_EQ(kit::cajasRegistradas().back().icono, kit::Icono::Atencion);
    } else {
      EXPECT_TRUE(kit::cajasRegistradas().empty()) << c.linea;
    }
  }
  // The line is not copied to the warnings window.
  EXPECT_TRUE(avisos.empty());
}

TEST_F(Editor, NAndAxilesIssueTheAxialForceMapThroughTheDispatcher) {
  std::vector<int> ordenes;
  std::vector<bool> delRegistro;
  kv::RegistraOrden(40131, [&](kv::RegistroMensaje& r) {
    ordenes.push_back(r.comando);
    delRegistro.push_back(&r == &kv::Registro);
  });
  // Only the first 100 characters of a command are a line of the data language.
  lineas({"n", "AXILES", "N 2", "axiles,1,2", "nn", "axil", "na 1", std::string(100, ' ') + "n"});
  corre();
  EXPECT_EQ(ordenes, (std::vector<int>{40131, 40131, 40131, 40131}));
  EXPECT_EQ(delRegistro, (std::vector<bool>(4, true)));
  // Without a handler the dispatcher says that the map is not available.
  prepara();
  lineas({"n"});
  corre();
  EXPECT_NE(ultimaCaja().find("40131"), std::string::npos) << ultimaCaja();
  EXPECT_NE(ultimaCaja().find("no está disponible"), std::string::npos) << ultimaCaja();
}

TEST_F(Editor, MenusAndMouseMovesAreDroppedAndOtherMessagesGoToTheFrame) {
  int menus = 0;
  kv::RegistraOrden(4003, [&menus](kv::RegistroMensaje&) { ++menus; });
  std::vector<int> modelo;  // what reached the model-window handler, apart from the probes
  std::vector<int> porVentana;
  kv::FijaManejadorVentanaModelo([&](kv::RegistroMensaje& r, int tipo) {
    if (!(tipo == kit::MsjTecla && r.valor == kSonda)) modelo.push_back(tipo);
  });
  kv::FijaMensajePorVentana([&](kv::RegistroMensaje& r, int tipo) {
    EXPECT_EQ(r.ventana, kVentanaModelo);
    porVentana.push_back(tipo);
  });
  publica(kit::MsjMenu, 4003, kit::VentanaPrincipal);
  publica(kit::MsjRaton);
  publica(kit::MsjBotonAbajo, 1);
  publica(kit::MsjTecla, 27);
  publica(kit::MsjRedimension);
  publica(kit::MsjExposicion);
  corre();
  EXPECT_EQ(menus, 0);
  EXPECT_EQ(modelo, (std::vector<int>{kit::MsjBotonAbajo, kit::MsjTecla}));
  EXPECT_EQ(porVentana, (std::vector<int>{kit::MsjRedimension, kit::MsjExposicion}));
  EXPECT_EQ(kv::EstadoProceso, 0);
}

TEST_F(Editor, LeavingOrACloseRequestClosesTheEditorAndReadsNoFurtherInput) {
  for (const char* salida : {"salir", "S", " s "}) {
    prepara();
    kit::fijaEntrada(std::string(salida) + "\nX = 3\n");
    kv::EditorComandos();
    EXPECT_EQ(editor(), kit::NingunaVentana) << salida;
    std::string resto;
    ASSERT_TRUE(kit::leeLineaEntrada(resto)) << salida;
    EXPECT_EQ(resto, "X = 3");
  }
  // The close request of the editor's window, sent while it runs.
  prepara();
  kit::fijaEntrada("ayuda\n");
  sonda();
  accionesSonda.push_back([] { publica(kit::MsjCierre, 0, editor()); });
  kv::EditorComandos();
  EXPECT_EQ(vistas.size(), 1u);
  EXPECT_TRUE(kit::ventanasAbiertas().empty());
  std::string resto;
  ASSERT_TRUE(kit::leeLineaEntrada(resto));
  EXPECT_EQ(resto, "ayuda");
  EXPECT_EQ(kv::EstadoProceso, 0);
}

TEST_F(Editor, FromTheIdleLoopTheMenusComeBackOnceTheEditorIsLeft) {
  std::vector<int> ordenes;
  kv::RegistraOrden(4003, [&ordenes](kv::RegistroMensaje& r) { ordenes.push_back(r.comando); });
  kv::estadoControl.AsignacionPermitida = 1;
  kit::fijaEntrada("40243\n4003\nX = 3\nsalir\n4003\n");
  kv::BucleMensajes();
  EXPECT_EQ(ordenes, (std::vector<int>{4003}));  // the one after the editor
  EXPECT_EQ(kv::EstadoProceso, -1);
  EXPECT_EQ(kv::variablesUsuario.NVars, 1);
  EXPECT_EQ(kv::variablesUsuario.ValorVar[1], 3.0);
  EXPECT_TRUE(kit::cajasRegistradas().empty()) << ultimaCaja();
}

// The program itself, headless, fed on its standard input.
class ProgramaEditor : public prueba::Frame {
 protected:
  int ejecuta(const std::string& entrada, const std::string& argumentos, std::string& errores) {
    const int r = ejecutaPrograma(entrada, argumentos);
    errores = prueba::lee(dir / "errores.txt");
    return r;
  }
};

TEST_F(ProgramaEditor, TheEditorOpensTakesALineAndIsLeft) {
  std::string errores;
  EXPECT_EQ(ejecuta("40243\nX = 3\nsalir\n", "", errores), 0) << errores;
  EXPECT_EQ(errores.find("no est"), std::string::npos) << errores;
  EXPECT_EQ(errores.find("ERROR"), std::string::npos) << errores;
}

TEST_F(ProgramaEditor, AfterAModelIsReadAnAssignmentInTheEditorIsSeenByTheDataLanguage) {
  fs::copy_file(fs::path(KORVANE_TEST_DATA) / "editor" / "celosia.kvz", dir / "celosia.kvz");
  std::string errores;
  EXPECT_EQ(ejecuta("40243\nX = 3\nvars x 7\nsalir\n", "celosia.kvz", errores), 0) << errores;
  EXPECT_NE(errores.find("iX1 =     3 iX2 =     7"), std::string::npos) << errores;
  EXPECT_TRUE(fs::exists(dir / "celosia.rst"));
}

TEST_F(ProgramaEditor, ALineTypedOutsideTheEditorGoesToItAndTheCommandsAfterItRun) {
  fs::copy_file(fs::path(KORVANE_TEST_DATA) / "editor" / "celosia.kvz", dir / "celosia.kvz");
  std::string errores;
  // No 40243: the lines go to the command editor, and the analysis command after them runs.
  EXPECT_EQ(ejecuta("X = 3\nvars x 7\n40120\n", "celosia.kvz", errores), 0) << errores;
  EXPECT_NE(errores.find("iX1 =     3 iX2 =     7"), std::string::npos) << errores;
  EXPECT_EQ(errores.find("no est"), std::string::npos) << errores;
  EXPECT_NE(prueba::lee(dir / "celosia.rst").find("Desplazamientos"), std::string::npos);
}

}  // namespace
