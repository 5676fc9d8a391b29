// The exit status of a headless run, as a batch script reads it: 0 only when every command
// succeeded, one code per kind of failure, the largest one when there are several, and the last
// line of standard error naming it.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "frame_prueba.h"
#include "rt/carpeta.h"
#include "platform/rt/estado_salida.h"

namespace {

using prueba::Disco;
using prueba::Frame;
namespace fs = std::filesystem;

class EstadoSalida : public Frame {
 protected:
  void SetUp() override {
    Frame::SetUp();
    std::string modelo = prueba::lee(fs::path(KORVANE_SOURCE_DIR) / "examples" / "celosia.kvz");
    prueba::escribe(dir / "celosia.kvz", modelo);
    // Without the vertical support of node 2 the truss is a mechanism.
    const std::string apoyo = "2 DY\n";
    ASSERT_NE(modelo.find(apoyo), std::string::npos);
    modelo.erase(modelo.find(apoyo), apoyo.size());
    prueba::escribe(dir / "mecanismo.kvz", modelo);
    // The same mechanism as a design problem, and as a genetic-algorithm problem.
    for (const char* nombre : {"celosia_dimensionado", "celosia_ag"}) {
      std::string diseno = prueba::lee(fs::path(KORVANE_SOURCE_DIR) / "examples" / (std::string(nombre) + ".kvz"));
      ASSERT_NE(diseno.find(apoyo), std::string::npos);
      diseno.erase(diseno.find(apoyo), apoyo.size());
      prueba::escribe(dir / ("mecanismo_" + std::string(nombre) + ".kvz"), diseno);
    }
    // An element on a node that does not exist: a data error of the load.
    modelo = prueba::lee(dir / "celosia.kvz");
    modelo.replace(modelo.find("1 1 2 1 1\n"), 10, "1 1 99 1 1\n");
    prueba::escribe(dir / "nudo.kvz", modelo);
  }
  std::string errores() const { return prueba::lee(dir / "errores.txt"); }
  std::string ultimaLinea() const {
    std::string e = errores();
    // Under the sanitisers the leak checker lists the suppressions it used after the program's
    // own last line.
    if (const std::size_t p = e.find("Suppressions used:"); p != std::string::npos) {
      const std::size_t q = e.rfind("\n-", p);
      e.erase(q == std::string::npos ? p : q + 1);
    }
    while (!e.empty() && e.back() == '\n') e.pop_back();
    const std::size_t p = e.rfind('\n');
    return p == std::string::npos ? e : e.substr(p + 1);
  }
};

TEST_F(EstadoSalida, EachKindOfFailureHasItsCodeAndItsLastLine) {
  fs::create_directories(dir / "carpeta.kvz");
  struct Caso {
    const char* que;
    const char* entrada;
    const char* argumentos;
    int codigo;
    const char* linea;  // the last line of standard error ("" for none)
  };
  const char* const disenoMecanismo = "mecanismo_celosia_dimensionado.kvz";
  const char* const analisisFallido = "Estado de salida 4: an\xC3\xA1lisis fallido";
  const char* const ordenFallida = "Estado de salida 1: orden fallida";
  const Caso casos[] = {
      {"a load and an analysis that succeed", "40120\n40072\n", "celosia.kvz", 0, nullptr},
      {"a command without a model", "40072\n", "", 1, "Estado de salida 1: orden fallida"},
      {"a command that is not available", "45000\n", "", 1, "Estado de salida 1: orden fallida"},
      {"the analysis interrupted by the next line", "40120\n4001\n", "celosia.kvz", 3,
       "Estado de salida 3: proceso interrumpido"},
      {"a mechanism", "40120\n", "mecanismo.kvz", 4, "Estado de salida 4: an\xC3\xA1lisis fallido"},
      // A design run stopped by the analysis of its design fails as the analysis does: by
      // mathematical programming, by stress ratio, and a genetic algorithm whose every design
      // (its final one too) is a mechanism.
      {"a design run on a mechanism", "40118\n", disenoMecanismo, 4, analisisFallido},
      {"a stress-ratio run on a mechanism", "40156\n", disenoMecanismo, 4, analisisFallido},
      {"a genetic algorithm on a mechanism", "40121\n", "mecanismo_celosia_ag.kvz", 4, analisisFallido},
      // A method asked of a model of another kind is refused.
      {"a genetic algorithm asked of a design problem", "40121\n", disenoMecanismo, 1, ordenFallida},
      {"isolines asked of a design problem", "40127\n", disenoMecanismo, 1, ordenFallida},
      {"the analysis of a model whose load was interrupted", "4001\n40120\n", "celosia.kvz", 4,
       "Estado de salida 4: an\xC3\xA1lisis fallido"},
      {"a missing data file", "", "falta.kvz", 5, "Estado de salida 5: carga de datos fallida"},
      {"a folder as the data file", "", "carpeta.kvz", 5, "Estado de salida 5: carga de datos fallida"},
      {"a device as the data file", "", "/dev/zero", 5, "Estado de salida 5: carga de datos fallida"},
      {"a data error, then the analysis", "40120\n", "nudo.kvz", 5,
       "Estado de salida 5: carga de datos fallida"},
      // The largest code wins, whatever the order.
      {"a failed load after a failed analysis", "40120\n40145\nfalta.kvz\n", "mecanismo.kvz", 5,
       "Estado de salida 5: carga de datos fallida"},
      {"a refused command after a failed analysis", "40120\n45000\n", "mecanismo.kvz", 4,
       "Estado de salida 4: an\xC3\xA1lisis fallido"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    EXPECT_EQ(ejecutaPrograma(c.entrada, c.argumentos), c.codigo) << errores();
    // An interrupted command says so; the commands after an interrupted load say why there is
    // no model.
    if (std::string(c.entrada).find("4001") != std::string::npos) {
      const std::string donde = c.codigo == 3 ? "Analizar" : "Cargar datos";
      EXPECT_NE(errores().find("* ATENCION * En " + donde + "\nProceso interrumpido por la orden 4001 "
                               "(Finalizar proceso actual).\n"),
                std::string::npos)
          << errores();
    }
    if (c.linea)
      EXPECT_EQ(ultimaLinea(), c.linea) << errores();
    else
      EXPECT_EQ(errores().find("Estado de salida"), std::string::npos) << errores();
    if (c.codigo == 0) {
      EXPECT_NE(prueba::lee(dir / "celosia.rst").find("D E S P L A Z A M I E N T O S"), std::string::npos);
    }
  }
}

TEST_F(EstadoSalida, AnUnrecoverableErrorAtTheStartUpIsCode6) {
  prueba::escribe(dir / "recursos" / "menus.txt", "MENU 30001\nORDEN\nFIN\n");
  ::setenv("KORVANE_RECURSOS", (dir / "recursos").c_str(), 1);
  const int r = ejecutaPrograma("40124\n", "celosia.kvz");
  ::unsetenv("KORVANE_RECURSOS");
  EXPECT_EQ(r, 6);
  EXPECT_EQ(ultimaLinea(), "Estado de salida 6: error irrecuperable") << errores();
}

// An installation whose help is missing: the help command says so and fails; the program
// goes on.
TEST_F(EstadoSalida, TheHelpCommandFailsWithoutItsFiles) {
  const fs::path propios = fs::path(KORVANE_EXE).parent_path() / "recursos";
  fs::create_directories(dir / "recursos");
  for (const fs::directory_entry& e : fs::directory_iterator(propios))
    if (e.path().filename() != "ayuda") fs::create_symlink(e.path(), dir / "recursos" / e.path().filename());
  ::setenv("KORVANE_RECURSOS", (dir / "recursos").c_str(), 1);
  const int r = ejecutaPrograma("40602\n40120\n", "celosia.kvz");
  ::unsetenv("KORVANE_RECURSOS");
  EXPECT_EQ(r, 1) << errores();
  EXPECT_NE(errores().find("No se encuentra el archivo de la ayuda (indice.html)"), std::string::npos) << errores();
  EXPECT_NE(prueba::lee(dir / "celosia.rst").find("D E S P L A Z A M I E N T O S"), std::string::npos);
  EXPECT_EQ(ultimaLinea(), "Estado de salida 1: orden fallida") << errores();
}

// A file that cannot be read is named as such, with the reason in the program's words. Root
// reads every file by its capability to pass over permissions: as root the program runs
// without it.
TEST_F(EstadoSalida, AnUnreadableDataFileSaysWhy) {
  ASSERT_EQ(::chmod((dir / "celosia.kvz").c_str(), 0), 0);
  const std::string sinPermisos = ::geteuid() == 0 ? "setpriv --bounding-set=-dac_override,-dac_read_search" : "";
  EXPECT_EQ(ejecutaPrograma("", "celosia.kvz", sinPermisos), 5);
  EXPECT_NE(errores().find("No se puede leer el archivo de datos: permiso denegado"), std::string::npos)
      << errores();
}

// The same faults say what the data file is, not that it is missing.
TEST_F(EstadoSalida, TheMessageNamesWhatTheDataFileIs) {
  fs::create_directories(dir / "carpeta.kvz");
  const std::pair<const char*, const char*> casos[] = {
      {"falta.kvz", "No existe el archivo de datos\n"},
      {"carpeta.kvz", "No es un archivo de datos sino una carpeta\n"},
      {"/dev/zero", "No es un archivo de datos ordinario (es un dispositivo o una tuber\xC3\xAD" "a)\n"},
  };
  for (const auto& [archivo, mensaje] : casos) {
    SCOPED_TRACE(archivo);
    EXPECT_EQ(ejecutaPrograma("", archivo), 5);
    EXPECT_NE(errores().find(std::string("** ERROR ** En Cargar datos\n") + mensaje), std::string::npos)
        << errores();
  }
}

// A disk that fills during an analysis (a file system of 2 MB mounted for the test, where the
// system lets it mount one; the file layer's own fault injection covers the rest): each file
// that cannot be written is said once with the system's reason, the run ends as an
// unrecoverable error, the console holds a few lines, and the data file is intact.
// A folder where the listings cannot be made (a read-only disk; for root, whom permissions do
// not stop, the same refusal): the load stops at the first of them, saying so once with the
// system's reason, and the run ends as a file that cannot be written does.
TEST_F(EstadoSalida, AListingThatCannotBeMadeIsSaidOnceAndIsCode6) {
  const fs::path disco = dir / "disco";
  const Disco montado(disco, "size=1m");
  if (!montado.ok) GTEST_SKIP() << "no tmpfs may be mounted here: " << std::strerror(errno);
  prueba::escribe(disco / "celosia.kvz", prueba::lee(dir / "celosia.kvz"));
  ASSERT_EQ(::mount("tmpfs", disco.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=1m"), 0) << std::strerror(errno);
  prueba::escribe(dir / "entrada.txt", "40120\n");
  const std::string orden = "cd '" + disco.string() + "' && XDG_CONFIG_HOME='" + conf.string() +
                            "' KORVANE_KIT=headless '" KORVANE_EXE
                            "' celosia.kvz < ../entrada.txt > ../salida.txt 2> ../errores.txt";
  const int r = std::system(orden.c_str());
  ASSERT_TRUE(WIFEXITED(r));
  EXPECT_EQ(WEXITSTATUS(r), 6) << errores();
  const std::string e = errores();
  const std::string dicho = "No se puede abrir el archivo " + disco.string() + "/celosia.";
  ASSERT_NE(e.find(dicho), std::string::npos) << e;
  EXPECT_EQ(e.find(dicho, e.find(dicho) + 1), std::string::npos) << e;
  EXPECT_NE(e.find("solo lectura"), std::string::npos) << e;
  EXPECT_EQ(ultimaLinea(), "Estado de salida 6: error irrecuperable");
}

TEST_F(EstadoSalida, AFullDiskIsSaidOnceAFileWithItsReason) {
  const fs::path disco = dir / "disco";
  const Disco montado(disco, "size=2m");
  if (!montado.ok) GTEST_SKIP() << "no tmpfs may be mounted here: " << std::strerror(errno);
  // A chain of 20,000 unit bars loaded at every node: its listing holds some 8 MB.
  std::string modelo = prueba::lee(dir / "celosia.kvz");
  auto cambia = [&](const std::string& de, const std::string& a) {
    const std::size_t p = modelo.find(de);
    ASSERT_NE(p, std::string::npos) << de;
    modelo.replace(p, de.size(), a);
  };
  cambia("1  0.0  0.0\n2  LX   0.0\n3  LX   HY\n", "1 0.0 0.0 0.0 L 20000 1 1.0 0.0 0.0\n");
  cambia("1 DX DY\n2 DY\n", "1 DX DY\n2 DY L 19999 1\n");
  cambia("1 1 2 1 1\n2 2 3 1 1\n3 1 3 1 1\n", "1 1 2 1 1 0 0 L 19999 1 1 1\n");
  cambia("3 10.0 -20.0\n", "2 1.0 0.0 L 19999 1\n");
  prueba::escribe(disco / "cadena.kvz", modelo);
  fs::create_directories(disco / "tmp");
  prueba::escribe(dir / "entrada.txt", "40120\n");
  const std::string orden = "cd '" + disco.string() + "' && TMPDIR='" + (disco / "tmp").string() +
                            "' XDG_CONFIG_HOME='" + conf.string() + "' KORVANE_KIT=headless '" KORVANE_EXE
                            "' cadena.kvz < ../entrada.txt > ../salida.txt 2> ../errores.txt";
  const int r = std::system(orden.c_str());
  ASSERT_TRUE(WIFEXITED(r));
  EXPECT_EQ(WEXITSTATUS(r), 6) << errores().substr(0, 3000);
  const std::string e = errores();
  EXPECT_NE(e.find("no queda espacio en el disco"), std::string::npos) << e.substr(0, 3000);
  EXPECT_LE(std::count(e.begin(), e.end(), '\n'), 40) << e.substr(0, 3000);
  // The analysis asked after the failed load is refused, quoting the load's reason (its first
  // error): that is no second report of the failure.
  const std::string informe = e.substr(0, e.find("* ATENCION * En Analizar"));
  for (const char* archivo : {"cadena.rst", "cadena.err", "cadena.avs", "cadena.evd"}) {
    std::size_t veces = 0;
    const std::string nombre = (disco / archivo).string();
    std::string seguidos = informe;
    std::erase(seguidos, '\n');
    for (std::size_t p = seguidos.find("Error de escritura en el archivo " + nombre); p != std::string::npos;
         p = seguidos.find("Error de escritura en el archivo " + nombre, p + 1))
      ++veces;
    EXPECT_LE(veces, 1u) << archivo << "\n" << e.substr(0, 3000);
  }
  EXPECT_EQ(prueba::lee(disco / "cadena.kvz"), modelo);
  EXPECT_EQ(ultimaLinea(), "Estado de salida 6: error irrecuperable");
}

// The heap budget of the analysis named in the environment is a number of bytes; anything else
// fails the analysis naming it, instead of planning with another budget without a word.
TEST_F(EstadoSalida, ABudgetOfTheEnvironmentThatIsNoNumberOfBytesFailsTheAnalysis) {
  for (const char* valor : {"abc", "-5", "1e30", "NaN", "100 000"}) {
    SCOPED_TRACE(valor);
    ::setenv("KORVANE_MEMORIA_ANALISIS", valor, 1);
    const int r = ejecutaPrograma("40120\n", "celosia.kvz");
    ::unsetenv("KORVANE_MEMORIA_ANALISIS");
    EXPECT_EQ(r, 4) << errores();
    EXPECT_NE(errores().find(std::string("KORVANE_MEMORIA_ANALISIS = ") + valor + " fuera de 0 a 9E18 bytes\n"),
              std::string::npos)
        << errores();
  }
  ::setenv("KORVANE_MEMORIA_ANALISIS", "2.0e6", 1);
  EXPECT_EQ(ejecutaPrograma("40120\n", "celosia.kvz"), 0) << errores();
  ::unsetenv("KORVANE_MEMORIA_ANALISIS");
}

TEST(EstadoSalidaApi, TheLargestCodeIsKeptAndEachHasItsName) {
  using korvane::Fallo;
  korvane::ReiniciaEstadoSalida();
  EXPECT_EQ(korvane::EstadoSalida(), 0);
  EXPECT_EQ(korvane::LineaEstadoSalida(0), "");
  korvane::AnotaFallo(Fallo::Analisis);
  korvane::AnotaFallo(Fallo::DisenoNoFactible);
  korvane::AnotaFallo(Fallo::Orden);
  EXPECT_EQ(korvane::EstadoSalida(), 4);
  korvane::AnotaFallo(Fallo::Irrecuperable);
  EXPECT_EQ(korvane::EstadoSalida(), 6);
  korvane::ReiniciaEstadoSalida();
  // The names of the codes (CP1252 in the program).
  const std::pair<int, const char*> nombres[] = {
      {1, "orden fallida"},          {2, "dise\xF1o final no factible"}, {3, "proceso interrumpido"},
      {4, "an\xE1lisis fallido"},    {5, "carga de datos fallida"},      {6, "error irrecuperable"}};
  for (const auto& [codigo, nombre] : nombres)
    EXPECT_EQ(korvane::LineaEstadoSalida(codigo),
              "Estado de salida " + std::to_string(codigo) + ": " + nombre);
}

// A stop signal, while a script of analyses runs or while the program waits for its next
// command: the run ends at once with its files closed, code 3, and its scratch folder removed.
TEST_F(EstadoSalida, AStopSignalEndsTheRunAndRemovesTheScratchFolder) {
  std::string analisis;
  for (int i = 0; i < 20000; ++i) analisis += "40120\n";
  prueba::escribe(dir / "guion.txt", analisis);
  struct Caso {
    const char* que;
    const char* senal;
    bool esperando;  // the program waits for a command on a pipe that stays open
  };
  const Caso casos[] = {
      {"SIGTERM during the analyses", "TERM", false},
      {"SIGINT during the analyses", "INT", false},
      {"SIGTERM while waiting for a command", "TERM", true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    fs::remove_all(dir / "tmp");
    fs::create_directories(dir / "tmp");
    fs::remove(dir / "celosia.rst");
    // The signal goes once an analysis has listed its results and the scratch folder is there
    // (a heap budget this low factorises out of core, through scratch files); waiting, once the
    // one analysis written to the pipe is done and the program reads the pipe again. A bound of a
    // minute on each wait.
    const std::string programa = "TMPDIR='" + (dir / "tmp").string() +
                                 "' KORVANE_MEMORIA_ANALISIS=5000 XDG_CONFIG_HOME='" + conf.string() +
                                 "' KORVANE_KIT=headless '" KORVANE_EXE "' celosia.kvz";
    prueba::escribe(
        dir / "senal.sh",
        "cd '" + dir.string() + "'\n" +
            (c.esperando ? "rm -f tubo; mkfifo tubo\n" + programa +
                               " < tubo > salida.txt 2> errores.txt & p=$!\nexec 3> tubo; echo 40120 >&3\n"
                         : programa + " < guion.txt > salida.txt 2> errores.txt & p=$!\n") +
            "n=0; until grep -q 'D E S P L A Z A M I E N T O S' celosia.rst 2>/dev/null && "
            "ls tmp | grep -q korvane_ || [ $n -ge 600 ]; do sleep 0.1; n=$((n + 1)); done\n" +
            (c.esperando ? korvane::prueba::kEsperaSiguienteOrden : "") + "ls tmp > antes.txt\n"
            "kill -" + c.senal + " $p; wait $p; r=$?\nexec 3>&-\nexit $r\n");
    const int r = std::system(("bash '" + (dir / "senal.sh").string() + "'").c_str());
    ASSERT_TRUE(WIFEXITED(r));
    EXPECT_EQ(WEXITSTATUS(r), 3) << errores();
    EXPECT_EQ(ultimaLinea(), "Estado de salida 3: proceso interrumpido") << errores();
    EXPECT_NE(errores().find(std::string("* ATENCION * Se\xC3\xB1" "al SIG") + c.senal +
                             " recibida: fin del programa"),
              std::string::npos)
        << errores();
    EXPECT_NE(prueba::lee(dir / "antes.txt").find("korvane_"), std::string::npos) << "no scratch folder";
    EXPECT_TRUE(fs::is_empty(dir / "tmp")) << "the scratch folder is removed";
  }
}

}  // namespace
