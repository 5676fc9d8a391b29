// The exit status of a headless run, as a batch script reads it: 0 only when every command
// succeeded, one code per kind of failure, the largest one when there are several, and the last
// line of standard error naming it.
#include <sys/stat.h>
#include <unistd.h>

#include "frame_prueba.h"
#include "platform/rt/estado_salida.h"

namespace {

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
  const Caso casos[] = {
      {"a load and an analysis that succeed", "40120\n40072\n", "celosia.kvz", 0, nullptr},
      {"a command without a model", "40072\n", "", 1, "Estado de salida 1: orden fallida"},
      {"a command that is not available", "45000\n", "", 1, "Estado de salida 1: orden fallida"},
      {"the analysis interrupted by the next line", "40120\n4001\n", "celosia.kvz", 3,
       "Estado de salida 3: proceso interrumpido"},
      {"a mechanism", "40120\n", "mecanismo.kvz", 4, "Estado de salida 4: an\xC3\xA1lisis fallido"},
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
    if (c.linea)
      EXPECT_EQ(ultimaLinea(), c.linea) << errores();
    else
      EXPECT_EQ(errores().find("Estado de salida"), std::string::npos) << errores();
    if (c.codigo == 0)
      EXPECT_NE(prueba::lee(dir / "celosia.rst").find("D E S P L A Z A M I E N T O S"), std::string::npos);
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

// A file that cannot be read is named as such; root reads every file, so the case needs
// another user.
TEST_F(EstadoSalida, AnUnreadableDataFileSaysWhy) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads a file without read permission";
  ASSERT_EQ(::chmod((dir / "celosia.kvz").c_str(), 0), 0);
  EXPECT_EQ(ejecutaPrograma("", "celosia.kvz"), 5);
  EXPECT_NE(errores().find("No se puede leer el archivo de datos: Permission denied"), std::string::npos)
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
    // one analysis written to the pipe is done. A bound of a minute on the wait.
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
            (c.esperando ? "sleep 0.5\n" : "") + "ls tmp > antes.txt\n"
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
