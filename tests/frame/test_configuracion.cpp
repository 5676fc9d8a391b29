// Korvane.par and Vodidide.par: defaults, round trip with the recent files, damaged files.
#include <cerrno>

#include "frame_prueba.h"
#include "platform/rt/unidades.h"

namespace {

using prueba::Frame;
namespace fs = std::filesystem;
namespace kv = korvane;
namespace kit = korvane::kit;

// Fixture for the two parameter files under conf: Vodidide.par carries the user's settings, the
// language and the recent files, Korvane.par the envelope-list switch. The tests write these files
// by hand or through EscribeConfiguracion, call LeeParametros, then look at the kv globals and at
// the registered boxes.
class Configuracion : public Frame {
 protected:
  fs::path vodidide() const { return conf / "korvane" / "Vodidide.par"; }
  fs::path korvanePar() const { return conf / "korvane" / "Korvane.par"; }

  std::string modelo(const char* nombre) {
    fs::path p = dir / nombre;
    prueba::escribe(p, "datos\n");
    return p.string();
  }

  // The file name is queued before the order is given, since order 40145 takes it from the input.
  // The ASSERT returns from this helper only: after a failed load the calling test still goes on
  // with its next line.
  void carga(const std::string& archivo) {
    kit::fijaEntrada(archivo + "\n");
    orden(40145);
    ASSERT_EQ(kv::EstadoProceso, 0) << ultimaCaja();
  }
};

TEST_F(Configuracion, KeysMissingOrUnknownAndTheRecentFilesSurviveTwoRuns) {
  // ConfiguracionPorDefecto is left out on purpose, so its SI below has to come from the defaults,
  // while the unknown key and the blank line must pass without a box.
  prueba::escribe(vodidide(),
                  "ConfiguracionUsuario = SI\n"
                  "ArchivoConfiguracion = mio.cfg\n"
                  "ClaveDesconocida = lo que sea\n"
                  "\n"
                  "Idioma = 2\n");
  ASSERT_EQ(kv::LeeParametros(), 0);
  EXPECT_TRUE(kit::cajasRegistradas().empty()) << ultimaCaja();
  EXPECT_EQ(kv::Configuracion.configuracionPorDefecto, "SI");
  EXPECT_EQ(kv::Configuracion.configuracionUsuario, "SI");
  EXPECT_EQ(kv::Configuracion.archivoConfiguracion, "mio.cfg");
  EXPECT_EQ(kv::Idioma, 2);

  pasosMinimosDeCarga();
  const std::string a = modelo("a.kvz"), b = modelo("b b.kvz"), c = modelo("c.kvz");
  // The list grows as a, then b a, then a b, then c a b: four loads of three different files leave
  // the fourth place empty.
  for (const auto& m : {a, b, a, c}) carga(m);
  // Most recent first, a reloaded file moved to the front, no repeats.
  const std::array<std::string, 4> esperados = {c, a, b, ""};
  EXPECT_EQ(kv::Configuracion.recientes, esperados);
  EXPECT_EQ(kv::Configuracion.ultimoArchivo, c);
  EXPECT_EQ(kit::textoDeMenu(kv::PrimeraOrdenReciente), "1 " + c);
  // The orders of the recent files are consecutive, so +3 is the fourth entry, whose place is
  // empty and whose menu item must be disabled.
  EXPECT_FALSE(kit::menuActivo(kv::PrimeraOrdenReciente + 3));
  ASSERT_EQ(kv::EscribeConfiguracion(), 0);

  // The next run reads what this one wrote.
  kv::Configuracion = kv::ConfiguracionKorvane{};
  // Idioma is a variable outside the Configuracion struct, so a fresh struct does not reset it.
  // Setting 1 here makes the 2 expected below come from the file.
  kv::Idioma = 1;
  ASSERT_EQ(kv::LeeParametros(), 0);
  EXPECT_EQ(kv::Configuracion.recientes, esperados);
  EXPECT_EQ(kv::Configuracion.ultimoArchivo, c);
  EXPECT_EQ(kv::Configuracion.configuracionUsuario, "SI");
  EXPECT_EQ(kv::Configuracion.archivoConfiguracion, "mio.cfg");
  EXPECT_EQ(kv::Configuracion.carpetaTrabajo, dir.string());
  EXPECT_EQ(kv::Idioma, 2);

  // Five different files: only the last four are kept.
  const std::string d = modelo("d.kvz"), e = modelo("e.kvz");
  // The list read back is c a b; d makes it d c a b, and e pushes b out, which leaves e d c a.
  for (const auto& m : {d, e}) carga(m);
  EXPECT_EQ(kv::Configuracion.recientes, (std::array<std::string, 4>{e, d, c, a}));
}

TEST_F(Configuracion, RepeatedOrEmptyRecentEntriesInTheFileAreDropped) {
  // Entry 2 is empty and entry 3 repeats entry 1. The survivors close up, so b moves from the
  // fourth place to the second and the blanks end up last.
  prueba::escribe(vodidide(), "Reciente1 = /x/a.kvz\nReciente2 =\nReciente3 = /x/a.kvz\n"
                              "Reciente4 = /x/b.kvz\n");
  ASSERT_EQ(kv::LeeParametros(), 0);
  EXPECT_EQ(kv::Configuracion.recientes,
            (std::array<std::string, 4>{"/x/a.kvz", "/x/b.kvz", "", ""}));
}

TEST_F(Configuracion, ADamagedFileIsReportedAndReplacedByTheDefaults) {
  struct Caso {
    const char* texto;
    const char* senal;  // what the report quotes
  };
  // Each text also has a well-formed Reciente1 line, which shows whether a reader drops the whole
  // file or just the bad line. The faults are a line without an equals sign, a language out of
  // range, a word other than SI or NO, and an empty key.
  const Caso casos[] = {
      {"Idioma = 1\nesto no es una clave\nReciente1 = /x/a.kvz\n", "esto no es una clave"},
      {"Idioma = 7\nReciente1 = /x/a.kvz\n", "Idioma = 7"},
      {"ConfiguracionPorDefecto = QUIZA\nReciente1 = /x/a.kvz\n", "QUIZA"},
      {"= SI\nReciente1 = /x/a.kvz\n", "= SI"},
  };
  for (const auto& c : casos) {
    limpia();
    prueba::escribe(vodidide(), c.texto);
    // A damaged file still returns 0; the fault shows only as a box, hence the exact count that
    // follows.
    ASSERT_EQ(kv::LeeParametros(), 0) << c.texto;
    ASSERT_EQ(kit::cajasRegistradas().size(), 1u) << c.texto;
    EXPECT_NE(ultimaCaja().find("* ATENCION *"), std::string::npos);
    EXPECT_NE(ultimaCaja().find("Vodidide.par"), std::string::npos);
    EXPECT_NE(ultimaCaja().find(c.senal), std::string::npos) << ultimaCaja();
    EXPECT_EQ(kv::Configuracion.recientes[0], "") << "nothing of a damaged file is kept";
    EXPECT_EQ(kv::Configuracion.configuracionPorDefecto, "SI");
    EXPECT_EQ(kv::Idioma, 1);
    // The file itself now holds the defaults: read again, no report.
    kit::cajasRegistradas().clear();
    // The boxes were emptied just before, so any box found now belongs to this second read.
    ASSERT_EQ(kv::LeeParametros(), 0);
    EXPECT_TRUE(kit::cajasRegistradas().empty()) << prueba::lee(vodidide());
    EXPECT_NE(prueba::lee(vodidide()).find("ConfiguracionUsuario = NO\n"), std::string::npos);
  }
}

TEST_F(Configuracion, ParameterFileSwitchesTheEnvelopeLists) {
  const struct {
    const char* texto;
    int valor;
    bool informa;
  } casos[] = {
      {"ListasEnvolventesEnArchivo = SI\n", 1, false},
      {"ListasEnvolventesEnArchivo = NO\n", 0, false},
      {"Otra = 3\n", 0, false},
      {"ListasEnvolventesEnArchivo = QUIZA\n", 0, true},
  };
  for (const auto& c : casos) {
    limpia();
    prueba::escribe(korvanePar(), c.texto);
    // 7 is a value no case expects, so a 0 afterwards proves that LeeParametros assigned the
    // default even when the key is absent.
    kv::ListasEnvolventesEnArchivo = 7;
    ASSERT_EQ(kv::LeeParametros(), 0);
    EXPECT_EQ(kv::ListasEnvolventesEnArchivo, c.valor) << c.texto;
    EXPECT_EQ(!kit::cajasRegistradas().empty(), c.informa) << c.texto;
  }
  // This looks at what the last case left on disk, so the QUIZA case must stay last: its bad value
  // has been replaced by the default NO.
  EXPECT_EQ(prueba::lee(korvanePar()), "ListasEnvolventesEnArchivo = NO\n");
}

TEST_F(Configuracion, FileNamesAreWrittenAsTheirBytesAndReadBack) {
  kv::Configuracion.recientes[0] = "/x/Cimentaci\xC3\xB3n.kvz";  // the file system's UTF-8
  ASSERT_EQ(kv::EscribeConfiguracion(), 0);
  // The bytes on disk are checked as well as the round trip, because a conversion made on writing
  // and undone on reading would pass the read-back alone.
  EXPECT_NE(prueba::lee(vodidide()).find("Reciente1 = /x/Cimentaci\xC3\xB3n.kvz\n"),
            std::string::npos);
  kv::Configuracion = kv::ConfiguracionKorvane{};
  ASSERT_EQ(kv::LeeParametros(), 0);
  EXPECT_EQ(kv::Configuracion.recientes[0], "/x/Cimentaci\xC3\xB3n.kvz");
}

// Every byte sequence a name can hold reads back: a value that a line could not carry as it
// stands is written quoted, with escapes; a plain value stays plain.
TEST_F(Configuracion, NamesThatALineCannotCarryAreQuotedAndReadBack) {
  struct Caso {
    std::string nombre, escrito;
  };
  // Control bytes, blanks at the ends or a leading quote force the quoted form, where quotes and
  // backslashes are escaped too: byte 0A becomes \x0A. A backslash or a quote further inside does
  // not force it, nor do bytes such as FF that are not valid UTF-8.
  const Caso casos[] = {
      {"/x/dos\nl\xC3\xADneas.kvz", "\"/x/dos\\x0Al\xC3\xADneas.kvz\""},
      {"/x/a\rb\tc\x7F.kvz", "\"/x/a\\x0Db\\x09c\\x7F.kvz\""},
      {" /x/blancos.kvz ", "\" /x/blancos.kvz \""},
      {"\"/x/comillas\\\".kvz", "\"\\\"/x/comillas\\\\\\\".kvz\""},
      {"/x/barra\\n.kvz", "/x/barra\\n.kvz"},
      {"/x/datos\xFF/m\xE9.kvz", "/x/datos\xFF/m\xE9.kvz"},
      {"/x/\"dentro\".kvz", "/x/\"dentro\".kvz"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.escrito);
    kv::Configuracion = kv::ConfiguracionKorvane{};
    kv::Configuracion.recientes[0] = c.nombre;
    kv::Configuracion.carpetaTrabajo = c.nombre;
    ASSERT_EQ(kv::EscribeConfiguracion(), 0);
    EXPECT_NE(prueba::lee(vodidide()).find("Reciente1 = " + c.escrito + "\n"), std::string::npos)
        << prueba::lee(vodidide());
    kv::Configuracion = kv::ConfiguracionKorvane{};
    ASSERT_EQ(kv::LeeParametros(), 0);
    EXPECT_TRUE(kit::cajasRegistradas().empty()) << ultimaCaja();
    EXPECT_EQ(kv::Configuracion.recientes[0], c.nombre);
    EXPECT_EQ(kv::Configuracion.carpetaTrabajo, c.nombre);
  }
  // A quoted value that is cut or holds an unknown escape is a damaged line.
  for (const char* malo : {"\"/x/sin cerrar", "\"/x/\\q\"", "\"/x/\\x4\"", "\"a\"b\""}) {
    SCOPED_TRACE(malo);
    kit::reiniciaKit();
    prueba::escribe(vodidide(), std::string("Reciente1 = ") + malo + "\n");
    ASSERT_EQ(kv::LeeParametros(), 0);
    EXPECT_NE(ultimaCaja().find("está dañado (línea 1"), std::string::npos) << ultimaCaja();
    EXPECT_EQ(kv::Configuracion.recientes[0], "");
  }
}

// The configuration file is replaced by a rename: when the rename fails, the old file stays
// whole, the new one is not left behind, and the user is told.
TEST_F(Configuracion, AFailedRenameKeepsTheOldFileAndIsReported) {
  kv::Configuracion.recientes[0] = "/x/antiguo.kvz";
  ASSERT_EQ(kv::EscribeConfiguracion(), 0);
  const std::string antes = prueba::lee(vodidide());
  kv::Configuracion.recientes[0] = "/x/nuevo.kvz";
  korvane::rt::InyectaFallo(korvane::rt::Operacion::Renombrado, 1, EACCES);
  // EXPECT rather than ASSERT, so that a mismatch does not leave the test before the injected
  // fault is taken off again.
  EXPECT_EQ(kv::EscribeConfiguracion(), 1);
  korvane::rt::InyectaFallo(korvane::rt::Operacion::Renombrado, 0, 0);
  EXPECT_EQ(prueba::lee(vodidide()), antes);
  EXPECT_FALSE(fs::exists(vodidide().string() + ".nuevo"));
  EXPECT_NE(ultimaCaja().find("No se puede escribir el archivo"), std::string::npos) << ultimaCaja();
}

TEST_F(Configuracion, AnUnwritableFolderIsReportedAndTheProgramStartsOnTheDefaults) {
  // A plain file where the configuration folder should be blocks the creation of anything below
  // it, even for root, whom folder permissions would not stop.
  prueba::escribe(conf, "un archivo donde debería haber una carpeta\n");
  EXPECT_EQ(kv::LeeParametros(), 0);
  EXPECT_NE(ultimaCaja().find("** ERROR **"), std::string::npos);
  EXPECT_EQ(kv::Configuracion.configuracionPorDefecto, "SI");
  EXPECT_EQ(kv::EscribeConfiguracion(), 1);
}

}  // namespace
