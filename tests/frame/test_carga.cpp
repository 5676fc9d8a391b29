// The steps of the load (40145) as stubs, their failures, and the steps of the analysis.
#include <algorithm>

#include "frame_prueba.h"

namespace {

using prueba::Frame;
namespace fs = std::filesystem;
namespace kv = korvane;
namespace kit = korvane::kit;

class Carga : public Frame {
 protected:
  std::vector<std::string> registro;  // steps reached through their hooks, with the file
  int leerModeloEnLECDAT = -1;

  void graba(const char* nombre) {
    kv::FijaPaso(nombre, [this, nombre](const std::string& archivo) {
      registro.push_back(std::string(nombre) + ":" + fs::path(archivo).filename().string());
      if (std::string(nombre) == "LECDAT") leerModeloEnLECDAT = kv::LeerModeloAnalisis;
      return 0;
    });
  }

  void grabaTodos() {
    for (const auto& n : kv::PasosCarga()) graba(n.c_str());
  }
};

TEST_F(Carga, AnAnalysisModelGoesThroughTheLoadStepsInOrder) {
  grabaTodos();
  const fs::path modelo = dir / "celosia.kvz";
  prueba::escribe(modelo, "datos\n");
  kit::fijaEntrada(modelo.string() + "\n");
  kv::LeerModeloAnalisis = 0;
  // Windows of the model loaded before.
  kv::Mp_Ventanas.hModelo[0] = kit::abreVentana("Modelo");
  kv::Mp_Ventanas.iMCount = 1;
  kv::Mp_Ventanas.hFuncion[0] = kit::abreVentana("Funciones");
  kv::Mp_Ventanas.iFCount = 1;
  const kit::Ventana editor = kit::abreEditor("Editor de comandos", "Comando: ");
  int inicio = 0;
  ASSERT_EQ(kv::INICMD(kv::PalabrasAlmacen), 0);
  ASSERT_EQ(kv::CREA("VIEJO", "E4", 10, 1, 1, inicio), 0);  // of the model loaded before
  orden(40145);
  ASSERT_EQ(kv::EstadoProceso, 0) << ultimaCaja();
  const std::vector<std::string> esperado = {
      "CierraVentanas:celosia.kvz", "INICMD:celosia.kvz",    "IniEstadoModelo:celosia.kvz",
      "TablaArchivos:celosia.kvz",  "OpcionesOptimizacion:celosia.kvz", "Ventanas:celosia.kvz",
      "ASIGES:celosia.kvz",         "CONFOPT:celosia.kvz",   "LecParamsCP:celosia.kvz",
      "LECDAT:celosia.kvz",
      "LeeDatosOptimIso:celosia.kvz", "NumeraEcuaciones:celosia.kvz", "PemoEscDatos:celosia.kvz",
      "ECARDI:celosia.kvz",         "RefrescoFunciones:celosia.kvz", "MenusProblema:celosia.kvz",
      "RedibujaModelo:celosia.kvz"};
  EXPECT_EQ(registro, esperado);
  EXPECT_EQ(leerModeloEnLECDAT, 1);
  EXPECT_NE(kv::BUSCA("VIEJO", inicio), 0) << "the store is initialised again";
  // The model's files beside it under its base name: the messages written anew by the load;
  // the listings only once a command writes them, which these steps do not.
  for (const char* ext : {".err", ".avs"}) EXPECT_TRUE(fs::exists(dir / (std::string("celosia") + ext))) << ext;
  for (const char* ext : {".rst", ".evd"}) EXPECT_FALSE(fs::exists(dir / (std::string("celosia") + ext))) << ext;
  EXPECT_EQ(kv::NombreArchivoGlobal("NFENT"), modelo.string());
  EXPECT_EQ(kv::NombreArchivoGlobal("NFSAL"), (dir / "celosia.rst").string());
  // The model's windows are closed, the command editor stays, and the layout opens its pane.
  ASSERT_EQ(kv::Mp_Ventanas.iMCount, 1);
  EXPECT_EQ(kv::Mp_Ventanas.disposicion, "M");
  EXPECT_EQ(kit::ventanasAbiertas(),
            (std::vector<kit::Ventana>{editor, kv::Mp_Ventanas.hModelo[0]}));
  EXPECT_EQ(kv::Mp_Ventanas.iFCount, 0);
  EXPECT_EQ(kit::menuActual(), kv::MenuCompleto);
  EXPECT_EQ(kv::ModeloDibujable, 1);
  EXPECT_EQ(kv::Configuracion.recientes[0], modelo.string());
  EXPECT_EQ(kv::Configuracion.carpetaTrabajo, dir.string());
  EXPECT_EQ(kit::cursorActual(), kit::Cursor::Flecha);
  EXPECT_FALSE(kit::botonPulsado(40145));
  EXPECT_TRUE(kit::cajasRegistradas().empty()) << ultimaCaja();
}

TEST_F(Carga, ADesignProblemIsReadByItsOwnReaderInsteadOfTheAnalysisReader) {
  grabaTodos();
  kv::FijaPaso("LecParamsCP", [this](const std::string&) {
    registro.push_back("LecParamsCP");
    kv::ModoPrograma = "DISE";
    return 0;
  });
  const fs::path modelo = dir / "torre.kvz";
  prueba::escribe(modelo, "datos\n");
  kv::ArchivoDatos = modelo.string();
  kv::EstadoProceso = -5;  // name known: no chooser
  kit::fijaEntrada("no debe leerse\n");
  orden(40145);
  ASSERT_EQ(kv::EstadoProceso, 0) << ultimaCaja();
  auto tiene = [this](const std::string& s) {
    return std::find(registro.begin(), registro.end(), s) != registro.end();
  };
  EXPECT_TRUE(tiene("datos_kv:torre.kvz"));
  EXPECT_FALSE(tiene("LECDAT:torre.kvz"));
  EXPECT_FALSE(tiene("NumeraEcuaciones:torre.kvz"));
  EXPECT_EQ(kit::esperaMensaje().texto, "no debe leerse");
}

TEST_F(Carga, AFailingStepStopsTheRoadAndTheFileDoesNotJoinTheRecentOnes) {
  grabaTodos();
  kv::FijaPaso("LECDAT", [](const std::string&) {
    kv::EstadoProceso = 1;  // the reader reported its error
    return 1;
  });
  const fs::path modelo = dir / "malo.kvz";
  prueba::escribe(modelo, "datos\n");
  kit::fijaEntrada(modelo.string() + "\n");
  orden(40145);
  EXPECT_EQ(kv::EstadoProceso, 1);
  EXPECT_EQ(registro.back(), "LecParamsCP:malo.kvz");
  EXPECT_EQ(kv::Configuracion.recientes[0], "");
  EXPECT_EQ(kv::ModeloDibujable, 0);
  EXPECT_FALSE(kit::botonPulsado(40145));
  EXPECT_EQ(kit::cursorActual(), kit::Cursor::Flecha);
}

TEST_F(Carga, ChooserCancelMissingFileAndMissingReaderAreReportedCleanly) {
  // The end of the input cancels the chooser.
  kit::fijaEntrada("");
  orden(40145);
  EXPECT_EQ(kv::EstadoProceso, 2);
  EXPECT_NE(ultimaCaja().find("No se ha elegido"), std::string::npos);

  // A file that does not exist.
  limpia();
  grabaTodos();
  kit::fijaEntrada("no existe.kvz\n");
  orden(40145);
  EXPECT_EQ(kv::EstadoProceso, 1);
  EXPECT_NE(ultimaCaja().find("** ERROR **"), std::string::npos);
  EXPECT_NE(ultimaCajaSeguida().find(fs::absolute("no existe.kvz").string()), std::string::npos);
  EXPECT_TRUE(registro.empty()) << "no step runs for a missing file";

  // No reader of the analysis model built: said, and the load stops before it.
  limpia();
  const fs::path modelo = dir / "m.kvz";
  prueba::escribe(modelo, "datos\n");
  kit::fijaEntrada(modelo.string() + "\n");
  orden(40145);
  EXPECT_EQ(kv::EstadoProceso, 2);
  EXPECT_NE(ultimaCaja().find("LECDAT"), std::string::npos);
  EXPECT_NE(ultimaCaja().find("no está disponible"), std::string::npos);
  EXPECT_EQ(kv::Configuracion.recientes[0], "");
}

// A recent file that is no longer there: the box names the menu entry and the file, not a
// routine, and the entry leaves the list.
TEST_F(Carga, AMissingRecentFileIsNamedAndLeavesTheList) {
  const fs::path perdido = dir / "perdido.kvz";
  kv::Configuracion.recientes[0] = perdido.string();
  orden(kv::PrimeraOrdenReciente);
  EXPECT_EQ(ultimaCaja().find("* ATENCION * En Archivos recientes\nNo existe el archivo\n"), 0u) << ultimaCaja();
  EXPECT_NE(ultimaCajaSeguida().find(perdido.string()), std::string::npos);
  EXPECT_EQ(ultimaCaja().find("ProcesaMensajesMenu"), std::string::npos);
  EXPECT_EQ(kv::Configuracion.recientes[0], "");
}

TEST_F(Carga, AnalysisNeedsAModelAndItsSolver) {
  orden(40120);
  EXPECT_EQ(kv::EstadoProceso, 2);
  EXPECT_NE(ultimaCaja().find("No hay ning"), std::string::npos);

  limpia();
  kv::ModeloDibujable = 1;
  orden(40120);
  EXPECT_NE(ultimaCaja().find("PEMOAN"), std::string::npos);

  limpia();
  kv::ModeloDibujable = 1;
  std::vector<std::string> pasos;
  for (const char* n : {"OrdenAnalisis", "PEMOAN", "PemoEscDatos", "PEMORE", "RedibujaModelo"})
    kv::FijaPaso(n, [&pasos, n](const std::string&) {
      pasos.push_back(n);
      EXPECT_TRUE(kit::botonPulsado(40120));
      return 0;
    });
  orden(40120);
  EXPECT_EQ(kv::EstadoProceso, 0);
  EXPECT_EQ(pasos, (std::vector<std::string>{"OrdenAnalisis", "PEMOAN", "PemoEscDatos",
                                             "PEMORE", "RedibujaModelo"}));
}

// A picture that fails (a model too large for the drawing's arrays) at the end of a load or of
// an analysis: the drawer says so, and the load is complete and the analysis a success all
// the same; the next analysis runs.
TEST_F(Carga, AFailedRedrawFailsNeitherTheLoadNorTheAnalysis) {
  grabaTodos();
  int dibujos = 0;
  kv::FijaPaso("RedibujaModelo", [&dibujos](const std::string&) {
    ++dibujos;
    kv::EstadoProceso = 1;  // "Demasiados elementos (lineas)", said by the drawer
    return 1;
  });
  const fs::path modelo = dir / "grande.kvz";
  prueba::escribe(modelo, "datos\n");
  kit::fijaEntrada(modelo.string() + "\n");
  kv::ReiniciaEstadoSalida();
  orden(40145);
  EXPECT_EQ(kv::EstadoProceso, 0) << ultimaCaja();
  EXPECT_EQ(kv::ModeloDibujable, 1);
  EXPECT_EQ(kv::Configuracion.recientes[0], modelo.string()) << "a complete load joins the recent files";
  for (const char* n : {"OrdenAnalisis", "PEMOAN", "PemoEscDatos", "PEMORE"}) graba(n);
  orden(40120);
  orden(40120);
  EXPECT_EQ(kv::EstadoProceso, 0);
  EXPECT_EQ(dibujos, 3);
  EXPECT_EQ(kv::EstadoSalida(), 0);
  EXPECT_EQ(std::count(registro.begin(), registro.end(), "PEMORE:grande.kvz"), 2);
}

}  // namespace


// The listing shown after every analysis, with no text window in the layout: one window of its
// own shows each new file in turn (a session of thousands of analyses gathered a window and
// its listing per analysis); closed by the user, the next file opens one again.
TEST_F(Carga, FilesShownWithoutATextWindowShareOneWindow) {
  kv::Mp_Ventanas.nTextosAbiertos = 0;
  const auto editores = [] {
    int n = 0;
    for (kit::Ventana v : kit::ventanasAbiertas()) n += kit::ventanaDeDibujo(v) ? 0 : 1;
    return n;
  };
  const int antes = editores();
  for (const char* nombre : {"uno.rst", "dos.rst", "tres.rst"}) {
    prueba::escribe(dir / nombre, std::string("listado ") + nombre + "\n");
    kv::MuestraArchivoEnTexto((dir / nombre).string());
  }
  EXPECT_EQ(editores(), antes + 1);
  const std::vector<kit::Ventana> abiertas = kit::ventanasAbiertas();
  ASSERT_FALSE(abiertas.empty());
  const kit::Ventana propia = abiertas.back();
  EXPECT_EQ(kit::textoDeEditor(propia), "listado tres.rst\n");
  EXPECT_NE(kit::tituloDeVentana(propia).find("tres.rst"), std::string::npos);

  kit::cierraVentana(propia);
  kv::MuestraArchivoEnTexto((dir / "uno.rst").string());
  EXPECT_EQ(editores(), antes + 1);
  EXPECT_EQ(kit::textoDeEditor(kit::ventanasAbiertas().back()), "listado uno.rst\n");
}
