// The outputs beside a model as a batch user meets them: a run that cannot finish a listing (a
// full disk) leaves the last complete one byte for byte; an interrupted one says so at its end; a
// second run on the model is refused.

#include <cerrno>
#include <cstring>

#include "frame_prueba.h"
#include "platform/rt/texto.h"

namespace {

using prueba::Disco;
using prueba::Frame;
using korvane::cp1252AUtf8;
using korvane::utf8ACp1252;
namespace fs = std::filesystem;

class Salidas : public Frame {
 protected:
  // The example truss made a chain of n unit bars along X, loaded at every node.
  static std::string cadena(int n, bool escrituraDatos) {
    std::string m = prueba::lee(fs::path(KORVANE_SOURCE_DIR) / "examples" / "celosia.kvz");
    const std::string nm1 = std::to_string(n - 1);
    const std::pair<std::string, std::string> cambios[] = {
        {"1  0.0  0.0\n2  LX   0.0\n3  LX   HY\n", "1 0.0 0.0 0.0 L " + std::to_string(n) + " 1 1.0 0.0 0.0\n"},
        {"1 DX DY\n2 DY\n", "1 DX DY\n2 DY L " + nm1 + " 1\n"},
        {"1 1 2 1 1\n2 2 3 1 1\n3 1 3 1 1\n", "1 1 2 1 1 0 0 L " + nm1 + " 1 1 1\n"},
        {"3 10.0 -20.0\n", "2 1.0 0.0 L " + nm1 + " 1\n"},
        {">ESCRITURA DATOS\n", escrituraDatos ? ">ESCRITURA DATOS\n" : ""},
    };
    for (const auto& [de, a] : cambios) {
      const std::size_t p = m.find(de);
      if (p == std::string::npos) ADD_FAILURE() << "not in the example: " << de;
      else m.replace(p, de.size(), a);
    }
    return m;
  }
  // Runs the program in `carpeta` on `modelo` with the commands, its scratch folder outside.
  int ejecutaEn(const fs::path& carpeta, const std::string& modelo, const std::string& entrada) const {
    prueba::escribe(dir / "entrada.txt", entrada);
    fs::create_directories(dir / "tmp");
    const std::string orden = "cd '" + carpeta.string() + "' && TMPDIR='" + (dir / "tmp").string() +
                              "' XDG_CONFIG_HOME='" + conf.string() + "' KORVANE_KIT=headless '" KORVANE_EXE
                              "' " + modelo + " < '" + (dir / "entrada.txt").string() + "' > '" +
                              (dir / "salida.txt").string() + "' 2> '" + (dir / "errores.txt").string() + "'";
    const int r = std::system(orden.c_str());
    return WIFEXITED(r) ? WEXITSTATUS(r) : -1;
  }
  std::string errores() const { return prueba::lee(dir / "errores.txt"); }
  // The hidden names of a folder: a work copy left behind would be one.
  static std::vector<std::string> ocultos(const fs::path& carpeta) {
    std::vector<std::string> v;
    for (const auto& e : fs::directory_iterator(carpeta))
      if (e.path().filename().string().front() == '.') v.push_back(e.path().filename().string());
    return v;
  }
};

// A complete run of a short chain, then a run of a long one whose listing does not fit in the
// disk of 2 MB: at the load (its data listing) or at the analysis (data and results). The
// second run says which file it could not write and that the old one is kept, ends with
// status 6, and the listing of the first run is there byte for byte, with no copy beside it.
TEST_F(Salidas, AListingIsKeptByteForByteWhenARunFillsTheDisk) {
  const fs::path disco = dir / "disco";
  const Disco montado(disco, "size=2m");
  if (!montado.ok) GTEST_SKIP() << "no tmpfs may be mounted here (" << std::strerror(errno) << "): not shown";
  for (const bool alCargar : {true, false}) {
    SCOPED_TRACE(alCargar ? "the load's data listing fills the disk" : "the analysis' listing fills the disk");
    for (const char* ext : {".rst", ".evd", ".avs", ".err"}) fs::remove(disco / (std::string("cadena") + ext));
    prueba::escribe(disco / "cadena.kvz", cadena(20, true));
    ASSERT_EQ(ejecutaEn(disco, "cadena.kvz", "40120\n"), 0) << errores();
    const std::string completo = prueba::lee(disco / "cadena.rst");
    ASSERT_NE(completo.find("D E S P L A Z A M I E N T O S"), std::string::npos);
    // Some 8 MB of listing.
    prueba::escribe(disco / "cadena.kvz", cadena(20000, alCargar));
    EXPECT_EQ(ejecutaEn(disco, "cadena.kvz", "40120\n"), 6) << errores();
    std::string e = errores();
    std::erase(e, '\n');
    const std::size_t dicho = e.find("Error de escritura en el archivo " + (disco / "cadena.rst").string());
    ASSERT_NE(dicho, std::string::npos) << errores();
    EXPECT_NE(e.find("no queda espacio en el disco; se conserva el archivo anterior", dicho), std::string::npos)
        << errores();
    EXPECT_TRUE(prueba::lee(disco / "cadena.rst") == completo) << "the listing of the complete run is lost";
    EXPECT_NE(prueba::lee(disco / "cadena.err").find("se conserva el archivo anterior"), std::string::npos);
    EXPECT_EQ(ocultos(disco), std::vector<std::string>{});
  }
}

// The last line of a text that is not blank.
std::string ultimaLineaDe(std::string t) {
  while (!t.empty() && (t.back() == '\n' || t.back() == ' ')) t.pop_back();
  const std::size_t p = t.rfind('\n');
  return p == std::string::npos ? t : t.substr(p + 1);
}

const std::string kIncompleto = " *** LISTADO INCOMPLETO: proceso interrumpido por ";

// A design interrupted by the next line of its script: its listing ends with the line that says
// so, naming the command and where it was, and the run ends with status 3.
TEST_F(Salidas, AnInterruptedDesignEndsItsListingWithItsLine) {
  prueba::escribe(dir / "celosia_dimensionado.kvz",
                  prueba::lee(fs::path(KORVANE_SOURCE_DIR) / "examples" / "celosia_dimensionado.kvz"));
  EXPECT_EQ(ejecutaEn(dir, "celosia_dimensionado.kvz", "40118\n4001\n"), 3) << errores();
  const std::string linea = utf8ACp1252(ultimaLineaDe(prueba::lee(dir / "celosia_dimensionado.rst")));
  EXPECT_TRUE(linea.starts_with(kIncompleto + "la orden 4001 (Finalizar proceso actual) en Dise\xF1o autom\xE1tico ("))
      << linea;
  EXPECT_TRUE(linea.ends_with(") ***")) << linea;
  EXPECT_NE(prueba::lee(dir / "celosia_dimensionado.evd").find(cp1252AUtf8(linea)), std::string::npos);
}

// A script of analyses stopped by SIGTERM at any point: the listing is a complete one (the
// signal came before the command wrote it) or ends with the line of the interruption; nothing
// else, and no work copy is left.
TEST_F(Salidas, AListingStoppedBySigtermIsCompleteOrSaysSo) {
  prueba::escribe(dir / "celosia.kvz", prueba::lee(fs::path(KORVANE_SOURCE_DIR) / "examples" / "celosia.kvz"));
  ASSERT_EQ(ejecutaEn(dir, "celosia.kvz", "40120\n"), 0) << errores();
  const std::string completa = ultimaLineaDe(prueba::lee(dir / "celosia.rst"));
  std::string analisis;
  for (int i = 0; i < 20000; ++i) analisis += "40120\n";
  prueba::escribe(dir / "guion.txt", analisis);
  prueba::escribe(dir / "senal.sh",
                  "cd '" + dir.string() + "'\nXDG_CONFIG_HOME='" + conf.string() + "' KORVANE_KIT=headless '" KORVANE_EXE
                  "' celosia.kvz < guion.txt > salida.txt 2> errores.txt & p=$!\n"
                  // Once the analyses run (the warnings file holds a thousand lines of them).
                  "n=0; until c=$(grep -c 'tensiones normales' celosia.avs 2>/dev/null); [ \"${c:-0}\" -ge 200 ] || "
                  "[ $n -ge 600 ]; do sleep 0.1; n=$((n + 1)); done\nkill -TERM $p; wait $p\n");
  const int r = std::system(("bash '" + (dir / "senal.sh").string() + "'").c_str());
  ASSERT_TRUE(WIFEXITED(r));
  EXPECT_EQ(WEXITSTATUS(r), 3) << errores();
  const std::string linea = utf8ACp1252(ultimaLineaDe(prueba::lee(dir / "celosia.rst")));
  if (linea != completa) {
    EXPECT_TRUE(linea.starts_with(kIncompleto + "la se\xF1" "al SIGTERM en Analizar")) << linea;
  }
  EXPECT_EQ(ocultos(dir), std::vector<std::string>{});
}

// While a run works on a model (its long script of analyses), a second run on the same model is
// refused at once, naming the first by its process id, with status 5, and writes nothing of the
// model's. The first killed, its lock left behind is taken over by the next run, which removes the
// work copies the killed run may have left and its own lock at its end.
TEST_F(Salidas, ASecondRunOnAModelIsRefusedAndALockLeftBehindIsTakenOver) {
  prueba::escribe(dir / "celosia.kvz", prueba::lee(fs::path(KORVANE_SOURCE_DIR) / "examples" / "celosia.kvz"));
  std::string analisis;
  for (int i = 0; i < 2000; ++i) analisis += "40120\n";
  const std::string entorno = "XDG_CONFIG_HOME='" + conf.string() + "' KORVANE_KIT=headless '" KORVANE_EXE "' celosia.kvz";
  prueba::escribe(dir / "guion.txt", analisis);
  prueba::escribe(dir / "una.txt", "40120\n");
  // The first run reads its commands from a pipe that stays open: it holds the model until it
  // is killed, however fast its analyses go.
  prueba::escribe(dir / "dos.sh",
                  "cd '" + dir.string() + "'\nrm -f tubo; mkfifo tubo\n" + entorno +
                      " < tubo > a_salida.txt 2> a_errores.txt & a=$!\nexec 3> tubo; cat guion.txt >&3 &\n"
                      "echo $a > a.pid\n"
                      "n=0; until [ \"$(cat celosia.blq 2>/dev/null)\" = \"$a\" ] || [ $n -ge 600 ]; do sleep 0.1; n=$((n + 1)); done\n" +
                      entorno + " < /dev/null > b_salida.txt 2> b_errores.txt; echo $? > b.estado\n"
                      "kill -KILL $a; wait $a 2>/dev/null; exec 3>&-\n" +
                      entorno + " < una.txt > c_salida.txt 2> c_errores.txt; echo $? > c.estado\n");
  const int r = std::system(("bash '" + (dir / "dos.sh").string() + "'").c_str());
  ASSERT_TRUE(WIFEXITED(r));
  const std::string a = ultimaLineaDe(prueba::lee(dir / "a.pid"));
  const std::string b = prueba::lee(dir / "b_errores.txt");
  EXPECT_EQ(ultimaLineaDe(prueba::lee(dir / "b.estado")), "5") << b;
  std::string seguido = b;
  std::erase(seguido, '\n');
  EXPECT_NE(seguido.find("Otra ejecuci\xC3\xB3n del programa (proceso " + a + ") tiene cargado el modelo"),
            std::string::npos)
      << b;
  EXPECT_NE(b.find("Estado de salida 5: carga de datos fallida"), std::string::npos) << b;
  // The refused run reads no data and writes none of the model's files.
  EXPECT_EQ(b.find("AVISO"), std::string::npos) << b;
  EXPECT_EQ(ultimaLineaDe(prueba::lee(dir / "c.estado")), "0") << prueba::lee(dir / "c_errores.txt");
  EXPECT_NE(prueba::lee(dir / "celosia.rst").find("D E S P L A Z A M I E N T O S"), std::string::npos);
  EXPECT_FALSE(fs::exists(dir / "celosia.blq"));
  EXPECT_EQ(ocultos(dir), std::vector<std::string>{});
}

}  // namespace
