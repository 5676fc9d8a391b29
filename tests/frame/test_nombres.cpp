// File names that CP1252 cannot show: the program keeps them as the file system's bytes from
// the command line, the chooser and the configuration file to the open call.
#include "frame_prueba.h"
#include "platform/rt/texto.h"

namespace {

using prueba::Frame;
namespace fs = std::filesystem;
namespace kv = korvane;

class Nombres : public Frame {
 protected:
  std::string modelo() const {
    return prueba::lee(fs::path(KORVANE_SOURCE_DIR) / "examples" / "celosia.kvz");
  }
  // Runs the program with the lines on its input and the name, quoted, as its argument.
  int ejecuta(const std::string& entrada, const std::string& nombre = "") const {
    return ejecutaPrograma(entrada, nombre.empty() ? "" : "'" + nombre + "'");
  }
  std::string errores() const { return prueba::lee(dir / "errores.txt"); }
};

// A folder and a file name of the kinds the code page cannot show; one test each, so that each
// runs the program only three times.
struct NombreRaro {
  const char* que;
  std::string carpeta, archivo;
};

class NombresRaros : public Nombres, public ::testing::WithParamInterface<NombreRaro> {};

TEST_P(NombresRaros, ModelsInFoldersAndFilesOfAnyNameLoadAnalyseAndListAndComeBackAsRecentFiles) {
  const NombreRaro& c = GetParam();
  const fs::path carpeta = c.carpeta.empty() ? dir : dir / c.carpeta;
  const fs::path datos = carpeta / c.archivo;
  prueba::escribe(datos, modelo());
  fs::path base = datos;
  base.replace_extension();
  auto listado = [&] { return prueba::lee(fs::path(base.string() + ".rst")); };

  ASSERT_EQ(ejecuta("40120\n", datos.string()), 0) << errores();
  EXPECT_EQ(errores().find("No existe"), std::string::npos) << errores();
  EXPECT_NE(listado().find("D E S P L A Z A M I E N T O S"), std::string::npos);
  EXPECT_EQ(prueba::lee(datos), modelo()) << "the data file is never written";
  // Vodidide.par gives back every byte of the names.
  kv::Configuracion = kv::ConfiguracionKorvane{};
  ASSERT_EQ(kv::LeeParametros(), 0);
  EXPECT_EQ(kv::Configuracion.recientes[0], datos.string());
  EXPECT_EQ(kv::Configuracion.ultimoArchivo, datos.string());
  EXPECT_EQ(kv::Configuracion.carpetaTrabajo, carpeta.string());
  EXPECT_TRUE(kv::kit::cajasRegistradas().empty()) << "no damaged configuration file";

  // The next run loads it from the recent files, and through the chooser too.
  fs::remove(base.string() + ".rst");
  ASSERT_EQ(ejecuta("40501\n"), 0) << errores();
  EXPECT_NE(listado().find("PAR\xC3\x81METROS GENERALES DEL PROBLEMA"), std::string::npos) << errores();
  fs::remove(base.string() + ".rst");
  if (c.archivo.find('\r') == std::string::npos && c.carpeta.find('\n') == std::string::npos) {
    ASSERT_EQ(ejecuta("40145\n" + datos.string() + "\n40120\n"), 0) << errores();
    EXPECT_NE(listado().find("D E S P L A Z A M I E N T O S"), std::string::npos) << errores();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Nombres, NombresRaros,
    ::testing::Values(
        NombreRaro{"CyrillicFolder", "\xD0\x9F\xD1\x80\xD0\xBE\xD0\xB5\xD0\xBA\xD1\x82", "celosia.kvz"},
        NombreRaro{"CjkFile", "", "\xE6\xA8\xA1\xE5\x9E\x8B.kvz"},
        NombreRaro{"NotUtf8", "datos\xFF", "m\xE9todo.kvz"},
        NombreRaro{"ALineEndInTheName", "dos\nl\xC3\xADneas", "a\rb.kvz"}),
    [](const ::testing::TestParamInfo<NombreRaro>& i) { return std::string(i.param.que); });

// What the messages show of such a name: its CP1252 characters and "?" for the others.
TEST_F(Nombres, AMissingFileIsNamedWithWhatTheCodePageCanShow) {
  ASSERT_EQ(ejecuta("", (dir / "\xD0\x9F\xD1\x80\xD0\xBE" / "Cimentaci\xC3\xB3n.kvz").string()), 5);
  std::string seguidos = errores();  // long lines carry on to the next
  std::erase(seguidos, '\n');
  EXPECT_NE(seguidos.find("No existe el archivo de datos" + (dir / "???").string() +
                          "/Cimentaci\xC3\xB3n.kvz"),
            std::string::npos)
      << errores();
}

}  // namespace
