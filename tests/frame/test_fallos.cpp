// Write faults of the file system met anywhere in a run: the program's own commands (load,
// analysis, listing) on a truss, a frame and a plate, with the nth record write of the unit
// layer failing as the system call would, for every n the run makes.
#include <cerrno>
#include <tuple>

#include "analysis/analysis.h"
#include "frame_prueba.h"
#include "platform/rt/reloj.h"
#include "platform/rt/unidades.h"

namespace {

using prueba::Frame;
namespace fs = std::filesystem;
namespace kv = korvane;
namespace rt = korvane::rt;

// The release build walks every operation; a sanitizer build, some five times slower, every
// fourth, which still meets every writer of the run, so that the suite stays fast there too.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_UNDEFINED__)
constexpr long kPaso = 4;
#else
constexpr long kPaso = 1;
#endif
// The walk of the writes, the longest, is shared out among this many tests, part k taking the
// operations k, k + parts, ... of its stride, so that no one test runs long and the parts run
// side by side.
constexpr long kPartesEscritura = 8;

struct Resultado {
  int estadoCarga = 0, estadoAnalisis = 0;
  bool analizado = false;
  long escrituras = 0;  // operations of the kind from the start of the load to the end
  std::string rst, datos, cajas, avisos;  // avisos: the warnings window and the errors file
};

// The program started once in this process; each run is a load and an analysis (which writes
// the listing of data and results), as a user's commands are.
// The model, the part of the walk and the number of parts.
using ParteDeModelo = std::tuple<const char*, long, long>;

class Fallos : public Frame, public ::testing::WithParamInterface<ParteDeModelo> {
 protected:
  // Some two thousand runs create, write and delete their files: in memory where the system
  // has a memory file system, so that the walk takes CPU time only. The run's scratch folder
  // goes there too.
  fs::path carpeta;
  std::string tmpdir;
  void SetUp() override {
    Frame::SetUp();
    if (const char* t = std::getenv("TMPDIR")) tmpdir = t;
    std::error_code ec;
    const fs::path memoria = "/dev/shm";
    carpeta = (fs::is_directory(memoria, ec) ? memoria : dir) /
              ("korvane_fallos_" + std::to_string(::getpid()) + "_" +
               fs::path(modeloParam()).stem().string() + "_" + std::to_string(parte()));
    fs::create_directories(carpeta);
    ::setenv("TMPDIR", carpeta.c_str(), 1);
    rt::fijaRelojPrueba(kv::rt::FechaHora{2026, 12, 27, 10, 30, 0, 0});
    kv::EnlazaSubsistemas();
    kv::PalabrasAlmacen = 400000;
    ASSERT_EQ(kv::IniKorvane(), 0);
  }
  void TearDown() override {
    rt::InyectaFallo(rt::Operacion::Escritura, 0, 0);
    rt::fijaRelojPrueba(std::nullopt);
    if (tmpdir.empty())
      ::unsetenv("TMPDIR");
    else
      ::setenv("TMPDIR", tmpdir.c_str(), 1);
    std::error_code ec;
    fs::remove_all(carpeta, ec);
    Frame::TearDown();
  }

  static const char* modeloParam() { return std::get<0>(GetParam()); }
  static long parte() { return std::get<1>(GetParam()); }
  // The operations of this part of a walk over `total`: from the first of the part, by the
  // stride of all the parts.
  static long primera() { return 1 + parte() * kPaso; }
  static long salto() { return std::get<2>(GetParam()) * kPaso; }

  // With `fallo` > 0 that operation of the kind (a record write unless said), counted from the
  // start of the load, fails with `error`.
  Resultado corre(const std::string& modelo, long fallo, int error,
                  rt::Operacion op = rt::Operacion::Escritura) {
    const fs::path datos = carpeta / "m.kvz";
    prueba::escribe(datos, modelo);
    kv::kit::cajasRegistradas().clear();
    kv::ReiniciaAvisos();
    Resultado r;
    rt::InyectaFallo(op, fallo, error);
    kv::ArchivoDatos = datos.string();
    kv::EstadoProceso = -5;
    orden(40145);
    r.estadoCarga = kv::EstadoProceso;
    if (kv::ModeloDibujable) {
      kv::EstadoProceso = 0;
      orden(40120);
      r.estadoAnalisis = kv::EstadoProceso;
      r.analizado = kv::HayResultados != 0;
    }
    r.escrituras = rt::OperacionesContadas(op);
    rt::InyectaFallo(op, 0, 0);
    kv::EstadoProceso = 0;
    r.rst = prueba::lee(carpeta / "m.rst");
    r.datos = prueba::lee(datos);
    for (const auto& c : kv::kit::cajasRegistradas()) r.cajas += c.texto + "\n";
    for (const std::string& l : kv::LineasVentanaAvisos()) r.avisos += l + "\n";
    r.avisos += prueba::lee(carpeta / "m.err");
    return r;
  }
};

// Every write of the run (of this part of the walk) fails in its turn, with ENOSPC, EIO or EACCES: the failure is said,
// the step it hit fails or the steps after it are not run, the listing holds what the run
// without the fault had written up to it, the data file is never written, nothing ends the
// program, and the shut-down removes the scratch folder.
class FallosEscritura : public Fallos {};

TEST_P(FallosEscritura, EveryWriteOfALoadAnalysisAndListingMayFail) {
  const std::string modelo = prueba::lee(fs::path(KORVANE_SOURCE_DIR) / modeloParam());
  ASSERT_FALSE(modelo.empty());
  const int errores[] = {ENOSPC, EIO, EACCES};
  try {
    // The first load after the start-up writes a few lines more than every later one (the
    // default configuration of the optimisation options, read once in a run, is echoed).
    corre(modelo, 0, 0);
    const Resultado limpio = corre(modelo, 0, 0);
    ASSERT_TRUE(limpio.analizado) << limpio.cajas;
    ASSERT_EQ(limpio.cajas, "");
    ASSERT_GT(limpio.escrituras, 100);
    for (long n = primera(); n <= limpio.escrituras; n += salto()) {
      SCOPED_TRACE("write " + std::to_string(n) + " of " + std::to_string(limpio.escrituras));
      const Resultado r = corre(modelo, n, errores[n % 3]);
      ASSERT_GE(r.escrituras, n) << "the run met its fault";
      EXPECT_EQ(r.datos, modelo) << "the data file is never written";
      EXPECT_NE(r.cajas.find("Error de escritura en el archivo"), std::string::npos) << r.cajas;
      // With the system's reason, and once a file: a unit whose write failed fails the later
      // writes without a word more (a full disk would repeat it for every line).
      EXPECT_NE(r.cajas.find(rt::motivoSistema(errores[n % 3])), std::string::npos) << r.cajas;
      std::size_t dichos = 0;
      for (std::size_t p = r.cajas.find("Error de escritura en el archivo"); p != std::string::npos;
           p = r.cajas.find("Error de escritura en el archivo", p + 1))
        ++dichos;
      EXPECT_LE(dichos, 2u) << r.cajas;
      EXPECT_TRUE(r.estadoCarga != 0 || r.estadoAnalisis != 0 || !r.analizado) << r.cajas;
      EXPECT_EQ(limpio.rst.compare(0, r.rst.size(), r.rst), 0) << r.rst;
      if (::testing::Test::HasFailure()) break;
    }
    // A run after them all is whole again.
    const Resultado otra = corre(modelo, 0, 0);
    EXPECT_TRUE(otra.analizado);
    EXPECT_EQ(otra.rst, limpio.rst);
  } catch (const kv::ProgramStop& fin) {
    ADD_FAILURE() << "the program ended: " << fin.motivo;
  }
  const std::string temporales = kv::CarpetaTemporalesRun();
  ASSERT_FALSE(temporales.empty());
  kv::CierreKorvane();
  EXPECT_FALSE(fs::exists(temporales));
}

// The same for every open, every record read and every rename of the run.
TEST_P(Fallos, EveryOpenAndReadOfALoadAnalysisAndListingMayFail) {
  const std::string modelo = prueba::lee(fs::path(KORVANE_SOURCE_DIR) / modeloParam());
  struct Clase {
    rt::Operacion op;
    const char* que;
    const char* mensaje;
  };
  // A rename is the end of a command that wrote a file anew: the file keeps what it held, and
  // the command that wrote it has failed.
  const Clase clases[] = {{rt::Operacion::Apertura, "open", "abrir el archivo"},
                          {rt::Operacion::Lectura, "read", "Error de lectura en el archivo"},
                          {rt::Operacion::Renombrado, "rename", "Error de escritura en el archivo"}};
  try {
    corre(modelo, 0, 0);
    for (const Clase& c : clases) {
      const Resultado limpio = corre(modelo, 0, 0, c.op);
      ASSERT_TRUE(limpio.analizado) << limpio.cajas;
      ASSERT_GT(limpio.escrituras, 3);
      for (long n = primera(); n <= limpio.escrituras; n += salto()) {
        SCOPED_TRACE(std::string(c.que) + " " + std::to_string(n) + " of " +
                     std::to_string(limpio.escrituras));
        const Resultado r = corre(modelo, n, n % 2 ? EIO : EACCES, c.op);
        ASSERT_GE(r.escrituras, n) << "the run met its fault";
        EXPECT_EQ(r.datos, modelo);
        const std::string dicho = r.cajas + r.avisos;
        // The reader and the catalogues say it in their own words.
        EXPECT_TRUE(dicho.find(c.mensaje) != std::string::npos ||
                    dicho.find("No se puede leer el archivo de datos") != std::string::npos ||
                    dicho.find("No existe el archivo de perfiles o materiales") != std::string::npos ||
                    dicho.find("Fallo en archivo de perfiles") != std::string::npos)
            << dicho;
        EXPECT_TRUE(r.estadoCarga != 0 || r.estadoAnalisis != 0 || !r.analizado) << r.cajas;
      }
    }
  } catch (const kv::ProgramStop& fin) {
    ADD_FAILURE() << "the program ended: " << fin.motivo;
  }
  const std::string temporales = kv::CarpetaTemporalesRun();
  kv::CierreKorvane();
  EXPECT_FALSE(fs::exists(temporales));
}

// The frame is the 3-D frame of the fixtures: the example portal frame takes its section and
// steel from the catalogues, whose files are read again for every property (a run four times
// as long, and no other write).
const auto kModelos = ::testing::Values("examples/celosia.kvz", "tests/data/framebars/frame3d.kvz",
                                        "examples/placa.kvz");
std::string nombreDeParte(const ::testing::TestParamInfo<ParteDeModelo>& i) {
  std::string n = fs::path(std::get<0>(i.param)).stem().string();
  if (std::get<2>(i.param) > 1) n += "_parte" + std::to_string(std::get<1>(i.param) + 1);
  return n;
}
INSTANTIATE_TEST_SUITE_P(TrussFrameAndPlate, FallosEscritura,
                         ::testing::Combine(kModelos, ::testing::Range(0L, kPartesEscritura),
                                            ::testing::Values(kPartesEscritura)),
                         nombreDeParte);
INSTANTIATE_TEST_SUITE_P(TrussFrameAndPlate, Fallos,
                         ::testing::Combine(kModelos, ::testing::Values(0L), ::testing::Values(1L)),
                         nombreDeParte);

}  // namespace
