// Arbitrary bytes as a model data file, through the program's own roads: the load command
// (control block, general parameters, every section of the model, the catalogues of a small
// folder of the run's own), then, when the model loads, the analysis and the results listing;
// or, for a design problem (structures, shape designs, the special problems CIM5, CIM2, VA10),
// its design command: the automatic design (40118, which also runs TEST and the discretisations)
// or the genetic algorithm (40121), with the iteration limits cut so that every input is a short
// run whatever its options ask.
// An input that begins with the line "!CATALOGO" is a catalogue file instead: it is read as a
// profile and as a material catalogue, and a small frame model takes its section and its
// material from it. Built by the KORVANE_FUZZ option (clang, libFuzzer).
//
// Whatever the bytes, the program must end each command normally, never write the data file,
// and leave nothing but its output files (and its lock on the model) beside it.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include <algorithm>

#include "analysis/analysis.h"
#include "files/files.h"
#include "frame/frame.h"
#include "genetic/genetic.h"
#include "info/info.h"
#include "memory/memory.h"
#include "optdata/opciones.h"
#include "platform/kit/kit.h"
#include "platform/rt/globals.h"
#include "sections/sections.h"

using namespace korvane;
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kMarcaCatalogo = "!CATALOGO\n";

// A frame of two bars whose section and material come from the fuzzed catalogue "FZ".
constexpr const char* kModeloCatalogo =
    "*CONTROL DEL PROBLEMA\nTIPEJ = AMEF\nSISUNI = mkN\nTIPEST = EE_NR\n"
    "*PARAMETROS GENERALES\n*PARAMETROS DE ANALISIS\n.>TIPO DE ANALISIS.\nTIPAN = LINE\n"
    ".*.>.EOF.\n>COORDENADAS\n1 0 0 0\n2 0 3 0\n3 4 3 0\n>RESTRICCIONES\nTODO DZ GX GY\n"
    "1 DX DY GZ\n3 DX DY GZ\n>MATERIALES\n1 FZ S235\n2 FZ_S275\n>PROPIEDADES\n1 FZ 200\n"
    "2 FZ_300 90\n>ELEMENTOS\nGRUPO 1 BNR\n1 1 2 1 1\n2 2 3 2 2\n>CARGAS\nESTADO 1\n"
    "CARGAS EN NUDOS\n2 10 -5 0 0 0 3\n>ESCRITURA DATOS\n>ESCRITURA RESULTADOS\n";

fs::path gCarpeta, gDatos, gCatalogos;

std::string lee(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

void escribe(const fs::path& p, std::string_view bytes) {
  std::ofstream f(p, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void orden(int numero) {
  RegistroMensaje r;
  r.comando = numero;
  ProcesaMensajesMenu(r);
}

bool prepara() {
  // The program's own messages (boxes, the warnings window's copy) would only slow the run:
  // they go nowhere. libFuzzer and the sanitizers write to the descriptor, which stays.
  stderr = std::fopen("/dev/null", "w");
  gCarpeta = fs::temp_directory_path() / ("korvane_fuzz_modelo_" + std::to_string(getpid()));
  fs::remove_all(gCarpeta);
  fs::create_directories(gCarpeta / "modelo");
  gDatos = gCarpeta / "modelo" / "m.kvz";
  gCatalogos = gCarpeta / "catalogos";
  fs::copy(fs::path(KORVANE_SOURCE_DIR) / "catalogues", gCatalogos, fs::copy_options::recursive);
  std::atexit([] {
    std::error_code ec;
    fs::remove_all(gCarpeta, ec);
  });
  setenv("XDG_CONFIG_HOME", (gCarpeta / "conf").c_str(), 1);
  setenv("KORVANE_KIT", "headless", 1);
  kit::iniciaKit();
  EnlazaSubsistemas();
  // A small store, so that hostile sizes meet its limits soon, yet one that a design problem's
  // load fits in (its variable arrays take room for 1000 variables: the transformation matrix
  // alone is two million words).
  PalabrasAlmacen = 6'000'000;
  PonCarpetaCatalogos(gCatalogos.string());
  PonPresupuestoMemoriaAnalisis(32.0e6);
  if (IniKorvane() != 0) std::abort();
  // The headless warnings window would keep every line of the run.
  PonSumideroVentanaAvisos({});
  kit::fijaEntrada("");
  EstadoProceso = 0;
  return true;
}

// The design run of a loaded problem kept short: a few iterations, cycles and restarts of the
// methods, a few increments of a nonlinear analysis, two small generations of a single genetic
// run. What the options ask beyond that is the same code run longer.
void acorta() {
  Params.NINC = std::min(Params.NINC, 3);
  {
    diseno::ParDiseno par;
    for (auto [nombre, maximo] : {std::pair{"MAXI", 3}, std::pair{"MAXS", 3}, std::pair{"NRIT", 1},
                                  std::pair{"MAXF", 4}, std::pair{"NITSR0", 2}, std::pair{"NITSR1", 1}}) {
      int v = 0;
      if (diseno::leeE(nombre, v) && v > maximo) diseno::escE(nombre, maximo);
    }
  }
  ComunAG& g = comunAG;
  g.MAXGEN = std::min(g.MAXGEN, 2);
  g.NPOPSIZ = std::min(g.NPOPSIZ, 6);
  if (g.ISKIP > g.NPOPSIZ || g.IEND > g.NPOPSIZ) g.ISKIP = g.IEND = 0;
  g.TOPTIMAG = 0;
  g.NREPE = g.NREPI = 1;
}

// Load, then analyse and list, or design; a fault of the program is an abort, which libFuzzer
// reports.
void ejecuta(const std::string& datos) {
  escribe(gDatos, datos);
  try {
    ArchivoDatos = gDatos.string();
    EstadoProceso = -5;
    orden(40145);
    if (ModeloDibujable && ModoPrograma == "DISE") {
      acorta();
      EstadoProceso = 0;
      orden(paramsControl.TIPEJ.compare(0, 6, "OPT_AG") == 0 ? 40121 : 40118);
    } else if (ModeloDibujable) {
      EstadoProceso = 0;
      orden(40120);
      EstadoProceso = 0;
      orden(40100);
    }
  } catch (const ProgramStop&) {
    // The message limits of one command end "the program": the next input starts again.
  }
  OperacionEnCurso = 0;
  EstadoProceso = 0;
  kit::cajasRegistradas().clear();
  if (lee(gDatos) != datos) std::abort();  // the data file is never written
  // Nothing but the output files beside the model, and its lock while the run has it loaded.
  for (const auto& e : fs::directory_iterator(gDatos.parent_path())) {
    const std::string ext = e.path().extension().string();
    if (e.path() != gDatos && ext != ".rst" && ext != ".evd" && ext != ".err" && ext != ".avs" && ext != ".blq")
      std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool listo = prepara();
  (void)listo;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  if (bytes.rfind(kMarcaCatalogo, 0) == 0) {
    escribe(gCatalogos / "Perfiles" / "FZ.PER", bytes);
    escribe(gCatalogos / "Materiales" / "FZ.BDM", bytes);
    try {
      Catalogo cat;
      int leido = 0, falta = 0;
      LEECAT((gCatalogos / "Perfiles" / "FZ.PER").string(), cat, kMaxEntradasCatalogo,
             kMaxPropiedadesCatalogo, kMaxRelacionesCatalogo, leido, falta, "SI");
    } catch (const ProgramStop&) {
    }
    EstadoProceso = 0;
    ejecuta(kModeloCatalogo);
  } else {
    ejecuta(bytes);
  }
  return 0;
}
