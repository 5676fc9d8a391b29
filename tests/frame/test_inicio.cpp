// Start-up in its order, the command line, the banner and the shut-down.
#include "frame_prueba.h"
#include "platform/rt/reloj.h"

namespace {

using prueba::Frame;
namespace fs = std::filesystem;
namespace kv = korvane;
namespace kit = korvane::kit;

TEST_F(Frame, StartUpRunsItsStepsInTheOrderOfTheProgram) {
  // The order of the initialisations: operating-system text, phase timer, colour table,
  // folders and global files, parameter files, store, model state, logical file table,
  // command table, optimisation options, window set, view, plot defaults, warnings window,
  // named lists.
  const std::vector<std::string> orden = {
      "TextoSistema",  "TiemposFases",  "ColoresIniciales",     "ASIGES",
      "LeeParametros", "INICMD",        "IniEstadoModelo",      "TablaArchivos",
      "TablaOrdenes",  "OpcionesOptimizacion", "Ventanas",      "IniVistaModelo",
      "IniGraficos",   "VentanaAvisos", "IniListas"};
  std::vector<std::string> porGancho;
  for (const auto& n : orden)
    ASSERT_TRUE(kv::FijaPaso(n, [&porGancho, n](const std::string&) {
      porGancho.push_back(n);
      return 0;
    }));
  EXPECT_EQ(kv::IniKorvane(), 0);
  EXPECT_EQ(kv::PasosEjecutados(), orden);
  EXPECT_EQ(porGancho, orden);
  EXPECT_EQ(kv::EstadoProceso, 0);
  EXPECT_TRUE(kv::kit::cajasRegistradas().empty());
  EXPECT_TRUE(fs::exists(conf / "korvane" / "Vodidide.par")) << "created with the defaults";
  EXPECT_TRUE(fs::exists(conf / "korvane" / "Korvane.par"));
  EXPECT_FALSE(kv::FijaPaso("NoEsUnPaso", [](const std::string&) { return 0; }));

  // The store is there, with the option tables and the order arrays of the optimisation
  // under the design pair, every order slot empty ("****") and ILLA 1.
  EXPECT_EQ(kv::capacidadMD(), kv::PalabrasAlmacen);
  EXPECT_FALSE(kv::CarpetaPerfiles.empty()) << "the folders are set";
  ASSERT_EQ(kv::PONPREF("Korv", "ane "), 0);
  const struct {
    const char* nombre;
    size_t n;
  } ordenes[] = {{"OFDA", 25}, {"OSIS", 25}, {"OIAO", 15}, {"ORDA", 15}};
  for (const auto& o : ordenes) {
    std::vector<std::string> t;
    ASSERT_EQ(kv::LECMDA(o.nombre, t, 4), 0) << o.nombre;
    EXPECT_EQ(t, std::vector<std::string>(o.n, "****")) << o.nombre;
  }
  int illa = 0, kres = -1;
  for (const char* n : {"ODER", "OSOP"}) {
    std::vector<std::string> t;
    ASSERT_EQ(kv::LECMDA(n, t, 4), 0) << n;
    EXPECT_EQ(t.size(), 15u) << n;
  }
  ASSERT_EQ(kv::LECMDE1("ILLA", illa), 0);
  ASSERT_EQ(kv::LECMDE1("KRES", kres), 0);
  EXPECT_EQ(illa, 1);
  EXPECT_EQ(kres, 0);
  EXPECT_EQ(kv::PONPREF("####", "####"), 0);
}

TEST_F(Frame, TheSubsystemsThatExistFillTheirSteps) {
  kv::EnlazaSubsistemas();
  for (const char* n : {"IniListas", "IniEstadoModelo", "LecParamsCP", "LECDAT",
                        "NumeraEcuaciones", "OrdenAnalisis", "PEMOAN"})
    EXPECT_TRUE(kv::PasoFijado(n)) << n;
}

TEST_F(Frame, AFailingStartUpStepGivesTheUnrecoverableReportNamingIniKorvane) {
  kv::FijaPaso("INICMD", [](const std::string&) { return 1; });
  EXPECT_EQ(kv::IniKorvane(), 1);
  EXPECT_EQ(kv::EstadoProceso, 1);
  EXPECT_EQ(kv::PasosEjecutados().back(), "INICMD") << "nothing after the failing step runs";
  ASSERT_FALSE(kv::kit::cajasRegistradas().empty());
  EXPECT_NE(ultimaCaja().find("irrecuperable"), std::string::npos);
  EXPECT_NE(ultimaCaja().find("IniKorvane"), std::string::npos);

  // A step that sets the error flag without returning a failure stops the start-up too.
  limpia();
  kv::FijaPaso("IniVistaModelo", [](const std::string&) {
    kv::EstadoProceso = 1;
    return 0;
  });
  EXPECT_EQ(kv::IniKorvane(), 1);
  EXPECT_EQ(kv::PasosEjecutados().back(), "IniVistaModelo");
}

TEST_F(Frame, CommandLineJoinsUpToFourArgumentsAndErrorStartsIdle) {
  struct Caso {
    std::vector<const char*> args;
    const char* archivo;
    bool inactivo;
  };
  const Caso casos[] = {
      {{"korvane"}, "", false},
      {{"korvane", "m.kvz"}, "m.kvz", false},
      {{"korvane", "Mi", "modelo", "x.kvz"}, "Mi modelo x.kvz", false},
      {{"korvane", "a", "b", "c", "d", "e"}, "a b c d", false},
      {{"korvane", "ErrorX"}, "", true},
      {{"korvane", "Error", "m.kvz"}, "", true},
      {{"korvane", "error.kvz"}, "error.kvz", false},
  };
  for (const auto& c : casos) {
    bool inactivo = !c.inactivo;
    std::string a = kv::LineaDeOrdenes(static_cast<int>(c.args.size()), c.args.data(), inactivo);
    EXPECT_EQ(a, c.archivo) << c.args.size();
    EXPECT_EQ(inactivo, c.inactivo) << c.archivo;
  }
}

TEST_F(Frame, BannerHasTheAsterisksTheVersionAndTheStartTime) {
  kv::rt::FechaHora f;
  f.anio = 2024;
  f.mes = 3;
  f.dia = 7;
  f.hora = 9;
  f.minuto = 5;
  f.segundo = 1;
  kv::rt::fijaRelojPrueba(f);
  std::FILE* t = std::tmpfile();
  kv::Banner(t);
  kv::rt::fijaRelojPrueba(std::nullopt);
  std::rewind(t);
  std::string texto;
  char buf[256];
  while (std::fgets(buf, sizeof buf, t)) texto += buf;
  std::fclose(t);
  const std::string a(55, '*');
  EXPECT_EQ(texto, a + "\n Korvane   Versi\xC3\xB3n " KORVANE_VERSION "\n" + a +
                       "\n Hora: 09:05:01   Fecha: 07/03/2024\n");
}

// The whole program in this process: the short menu, the recent files and the timer after the
// start-up, the full menu once a model is loaded.
TEST_F(Frame, TheProgramStartsOnTheShortMenuAndLoadsTheFullOneWithAModel) {
  const fs::path modelo = dir / "celosia.kvz";
  prueba::escribe(modelo, prueba::lee(fs::path(KORVANE_SOURCE_DIR) / "examples" / "celosia.kvz"));
  prueba::escribe(conf / "korvane" / "Vodidide.par", "Reciente1 = " + modelo.string() + "\n");
  struct Visto {
    int menu;
    int temporizador;
    std::string reciente;
  };
  std::vector<Visto> vistos;
  // Two numbers of the menus' range that no subsystem owns: the program's own registrations
  // at start-up leave them to the test.
  for (int n : {4020, 4021})
    kv::RegistraOrden(n, [&vistos](kv::RegistroMensaje&) {
      vistos.push_back({kit::menuActual(), kit::periodoTemporizador(),
                        kit::textoDeMenu(kv::PrimeraOrdenReciente)});
    });
  kit::fijaEntrada("4020\n40145\n" + modelo.string() + "\n4021\n");
  const char* argv[] = {"korvane"};
  ::testing::internal::CaptureStdout();
  const int salida = kv::Korvane(1, argv);
  ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(salida, 0);
  ASSERT_EQ(vistos.size(), 2u) << ultimaCaja();
  EXPECT_EQ(vistos[0].menu, kv::MenuInicio);
  EXPECT_EQ(vistos[0].temporizador, 100);
  EXPECT_EQ(vistos[0].reciente, "1 " + modelo.string());
  EXPECT_EQ(vistos[1].menu, kv::MenuCompleto);
  EXPECT_EQ(kv::ModeloDibujable, 1);
}

TEST_F(Frame, ShutDownRunsItsStepsAndWritesTheConfiguration) {
  ASSERT_EQ(kv::IniKorvane(), 0);
  // A model loaded, with a scratch file of the run.
  pasosMinimosDeCarga();
  const fs::path modelo = dir / "m.kvz";
  prueba::escribe(modelo, "datos\n");
  kv::ArchivoDatos = modelo.string();
  kv::EstadoProceso = -5;
  orden(40145);
  ASSERT_EQ(kv::EstadoProceso, 0) << ultimaCaja();
  int unidad = 0, inicio = 0;
  ASSERT_EQ(kv::CREAF("RIGIDEZ", "U", unidad, 0), 0);
  const std::string temporales = kv::CarpetaTemporalesRun();
  ASSERT_TRUE(fs::exists(temporales));
  ASSERT_EQ(kv::CREA("COOR", "D8", 3, 4, 1, inicio), 0);
  fs::remove(conf / "korvane" / "Vodidide.par");
  kv::BorraPasosEjecutados();
  // A run that ended with an unrecoverable error: the dumps join its report.
  kv::AnotaFallo(kv::Fallo::Irrecuperable);
  kv::CierreKorvane();
  const std::vector<std::string> orden = {
      "ListaTiemposFases", "VuelcaMemoria",  "VuelcaTablaArchivos",  "EscribeConfiguracion",
      "BorraMemoria",      "BorraCarpetaTemporal", "CierraArchivos", "LiberaGL"};
  EXPECT_EQ(kv::PasosEjecutados(), orden);
  EXPECT_TRUE(fs::exists(conf / "korvane" / "Vodidide.par"));
  EXPECT_FALSE(fs::exists(temporales)) << "the scratch folder is removed";
  int existe = 1;
  EXPECT_EQ(kv::EXISTF("RIGIDEZ", existe), 0);
  EXPECT_EQ(existe, 0);
  EXPECT_NE(kv::BUSCA("COOR", inicio), 0) << "the store is cleared";
  EXPECT_EQ(kv::IFAVS, 0);
  EXPECT_EQ(kv::IFSAL, 0);
  // The store's table of contents and the logical file table were dumped to the errors file,
  // where the unrecoverable error's report is; the warnings file holds no dump.
  const std::string errores = prueba::lee(dir / "m.err");
  EXPECT_NE(errores.find("COOR"), std::string::npos) << errores;
  EXPECT_NE(errores.find("RIGIDEZ"), std::string::npos) << errores;
  EXPECT_EQ(prueba::lee(dir / "m.avs").find("COOR"), std::string::npos);
  EXPECT_EQ(kv::EstadoProceso, -1);
  EXPECT_EQ(kv::kit::periodoTemporizador(), 0);
}

}  // namespace
