// The program itself, headless, fed on its standard input.
#include <sys/wait.h>

#include "frame_prueba.h"
#include "platform/rt/texto.h"

namespace {

using prueba::Frame;
namespace fs = std::filesystem;

struct Ejecucion {
  int estado = -1;
  std::string salida;
  std::string errores;
  std::string seguidos;  // standard error without its line ends (long names span lines)
};

class Programa : public Frame {
 protected:
  // Runs korvane in the test's folder with the given input and arguments.
  Ejecucion ejecuta(const std::string& entrada, const std::string& argumentos = "") {
    Ejecucion e;
    e.estado = ejecutaPrograma(entrada, argumentos);
    e.salida = prueba::lee(dir / "salida.txt");
    e.errores = prueba::lee(dir / "errores.txt");
    e.seguidos = e.errores;
    std::erase(e.seguidos, '\n');
    return e;
  }

  static void compruebaBanner(const std::string& salida) {
    const std::string a(55, '*');
    std::istringstream s(salida);
    std::string l1, l2, l3, l4;
    std::getline(s, l1);
    std::getline(s, l2);
    std::getline(s, l3);
    std::getline(s, l4);
    EXPECT_EQ(l1, a);
    EXPECT_EQ(l2, " Korvane   Versi\xC3\xB3n " KORVANE_VERSION);
    EXPECT_EQ(l3, a);
    EXPECT_EQ(l4.rfind(" Hora: ", 0), 0u) << l4;
    EXPECT_NE(l4.find("   Fecha: "), std::string::npos) << l4;
  }
};

TEST_F(Programa, MenuCommandThenALineThenTheEndOfInput) {
  Ejecucion e = ejecuta("40145\nX = 3\n");
  EXPECT_EQ(e.estado, 5) << e.errores;
  compruebaBanner(e.salida);
  // 40145 asks for the data file, and the next line is the file's name.
  auto pide = e.errores.find("[Cargar datos]");
  auto falta = e.errores.find("No existe el archivo de datos\n");
  EXPECT_NE(e.seguidos.find("No existe el archivo de datos" + (dir / "X = 3").string()),
            std::string::npos)
      << e.errores;
  EXPECT_NE(pide, std::string::npos) << e.errores;
  EXPECT_NE(falta, std::string::npos) << e.errores;
  EXPECT_LT(pide, falta);
  EXPECT_TRUE(fs::exists(conf / "korvane" / "Vodidide.par"));
  EXPECT_TRUE(fs::exists(conf / "korvane" / "Korvane.par"));
}

TEST_F(Programa, LoadWithoutAnyFileAsksTheChooserAndSaysNoFileWasChosen) {
  Ejecucion e = ejecuta("40145\n");
  EXPECT_EQ(e.estado, 0);
  compruebaBanner(e.salida);
  EXPECT_NE(e.errores.find("[Cargar datos]"), std::string::npos) << e.errores;
  EXPECT_NE(e.errores.find("No se ha elegido ning\xC3\xBAn archivo de datos"), std::string::npos)
      << e.errores;
}

TEST_F(Programa, ACommandLineFileIsLoadedWithoutTheChooserAndErrorStartsIdle) {
  Ejecucion e = ejecuta("", "Mi modelo x.kvz");
  EXPECT_EQ(e.estado, 5);
  EXPECT_EQ(e.errores.find("[Cargar datos]"), std::string::npos) << e.errores;
  EXPECT_NE(e.seguidos.find("No existe el archivo de datos" + (dir / "Mi modelo x.kvz").string()),
            std::string::npos)
      << e.errores;

  e = ejecuta("4001\n", "ErrorX");
  EXPECT_EQ(e.estado, 0);
  EXPECT_EQ(e.errores.find("No existe"), std::string::npos) << e.errores;
}

// Three runs of the program: each one reads the recent files that the one before wrote at its
// shut-down, so that the third loads the second recent entry without the chooser.
TEST_F(Programa, TheRecentFilesCarryOverFromOneRunToTheNext) {
  const std::string modelo = prueba::lee(fs::path(KORVANE_SOURCE_DIR) / "examples" / "celosia.kvz");
  ASSERT_FALSE(modelo.empty());
  const fs::path a = dir / "a.kvz", b = dir / "b.kvz";
  prueba::escribe(a, modelo);
  prueba::escribe(b, modelo);
  const fs::path vodidide = conf / "korvane" / "Vodidide.par";
  auto tiene = [&](const std::string& linea) {
    return prueba::lee(vodidide).find(linea + "\n") != std::string::npos;
  };

  Ejecucion e = ejecuta("", "'" + a.string() + "'");
  ASSERT_EQ(e.estado, 0) << e.errores;
  EXPECT_TRUE(tiene("UltimoArchivo = " + a.string())) << prueba::lee(vodidide);
  EXPECT_TRUE(tiene("Reciente1 = " + a.string()));

  e = ejecuta("40145\n" + b.string() + "\n");
  ASSERT_EQ(e.estado, 0) << e.errores;
  EXPECT_TRUE(tiene("UltimoArchivo = " + b.string())) << prueba::lee(vodidide);
  EXPECT_TRUE(tiene("Reciente1 = " + b.string()));
  EXPECT_TRUE(tiene("Reciente2 = " + a.string()));

  fs::remove(dir / "a.rst");
  e = ejecuta("40502\n");  // the second entry of the recent-files menu
  ASSERT_EQ(e.estado, 0) << e.errores;
  EXPECT_EQ(e.errores.find("[Cargar datos]"), std::string::npos) << e.errores;
  EXPECT_TRUE(fs::exists(dir / "a.rst")) << "a.kvz was loaded again";
  EXPECT_TRUE(tiene("UltimoArchivo = " + a.string())) << prueba::lee(vodidide);
  EXPECT_TRUE(tiene("Reciente1 = " + a.string()));
  EXPECT_TRUE(tiene("Reciente2 = " + b.string()));
  EXPECT_TRUE(tiene("Reciente3 = "));
}

// Archivo > Abrir archivo como texto: a file is shown and the command succeeds; a name that is
// no file, or a folder (which opens as a stream and reads as nothing), is refused naming it.
TEST_F(Programa, OpenAsTextShowsAFileAndRefusesWhatIsNone) {
  prueba::escribe(dir / "notas.txt", "una nota\n");
  fs::create_directories(dir / "carpeta");
  struct Caso {
    const char* nombre;
    int estado;
  };
  for (const Caso c : {Caso{"notas.txt", 0}, Caso{"falta.txt", 1}, Caso{"carpeta", 1}}) {
    SCOPED_TRACE(c.nombre);
    const Ejecucion e = ejecuta("40601\n" + std::string(c.nombre) + "\n");
    EXPECT_EQ(e.estado, c.estado) << e.errores;
    const std::string rechazo = "** ERROR ** En Abrir archivo como texto\nNo se puede leer el archivo\n" +
                                (dir / c.nombre).string() + "\n";
    EXPECT_EQ(e.errores.find(rechazo) != std::string::npos, c.estado != 0) << e.errores;
  }
}

TEST_F(Programa, SalirEndsTheProgramBeforeTheRestOfTheInput) {
  Ejecucion e = ejecuta("40124\n40145\n");
  EXPECT_EQ(e.estado, 0);
  EXPECT_EQ(e.errores.find("[Cargar datos]"), std::string::npos) << e.errores;
}

// The message limits hold per command: every one of 1,005 commands gets its box, and the
// script runs to its end.
TEST_F(Programa, TheMessageLimitsHoldPerCommand) {
  std::string entrada;
  for (int i = 0; i < 1005; ++i) entrada += "45000\n";  // each one "not available"
  entrada += "45001\n";
  Ejecucion e = ejecuta(entrada);
  EXPECT_EQ(e.estado, 1) << "commands that are not available fail";
  EXPECT_EQ(e.errores.find("Fin del programa"), std::string::npos);
  std::size_t cajas = 0;
  for (std::size_t p = e.errores.find("[Informaci"); p != std::string::npos;
       p = e.errores.find("[Informaci", p + 1))
    ++cajas;
  EXPECT_EQ(cajas, 1006u);
  EXPECT_NE(e.errores.find("La orden 45001"), std::string::npos);
  EXPECT_TRUE(fs::exists(conf / "korvane" / "Vodidide.par")) << "the configuration is written";
}

}  // namespace

// The image command before an analysis, on a frame: the full program writes the model pane's
// picture; a program built without the windows and drawing says so among the warnings and writes
// none. Either way the command fails alone: the analysis after it lists its results and the run
// ends well.
TEST_F(Programa, TheImageCommandWritesThePictureOrSaysTheProgramDrawsNothing) {
  prueba::escribe(dir / "portico.kvz", prueba::lee(fs::path(KORVANE_SOURCE_DIR) / "examples" / "portico.kvz"));
  const Ejecucion e = ejecuta("40505\nportico.png\n40120\n", "portico.kvz");
  EXPECT_EQ(e.estado, 0) << e.errores;
  EXPECT_NE(prueba::lee(dir / "portico.rst").find("D E S P L A Z A M I E N T O S"), std::string::npos);
  const std::string avisos = prueba::lee(dir / "portico.avs");
  const std::string sinDibujo =
      "* ATENCION * En Guardar imagen\n" + korvane::cp1252AUtf8(korvane::kit::SinDibujo) + "\n";
  const std::string png = prueba::lee(dir / "portico.png");
  if (KORVANE_CON_VENTANAS) {
    EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
    EXPECT_EQ(avisos.find("En Guardar imagen"), std::string::npos) << avisos;
  } else {
    EXPECT_FALSE(fs::exists(dir / "portico.png"));
    EXPECT_EQ(avisos.substr(0, sinDibujo.size()), sinDibujo) << avisos;
  }
}
