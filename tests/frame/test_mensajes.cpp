// The idle loop, the dispatch of commands, the interruption of long work, the status bar.
#include "frame_prueba.h"

namespace {

using prueba::Frame;
namespace fs = std::filesystem;
namespace kv = korvane;
namespace kit = korvane::kit;

// Each case needs three calls of PasoBucle. The first only turns the preset state back to 0 and
// leaves the waiting line unread, the second reads 40124 and sets the state to -1, and the third
// finds -1 and returns false.
TEST_F(Frame, IdleLoopActsOnEachProcessState) {
  struct Caso {
    int estado;
    bool leeMensaje;
    bool flecha;  // the arrow cursor is restored
  };
  // States 1, 2 and -5 bring the arrow back; -2, 3 and 10 are cleared to 0 just the same but leave
  // the cursor as it was.
  const Caso casos[] = {{1, false, true},  {2, false, true},  {-5, false, true},
                        {-2, false, false}, {3, false, false}, {10, false, false}};
  for (const auto& c : casos) {
    limpia();
    kit::fijaEntrada("40124\n");
    // The busy cursor is set before the call so that an arrow afterwards can only come from
    // PasoBucle.
    kit::fijaCursor(kit::Cursor::Ocupado);
    kv::EstadoProceso = c.estado;
    EXPECT_TRUE(kv::PasoBucle());
    EXPECT_EQ(kv::EstadoProceso, 0) << c.estado;
    EXPECT_EQ(kit::cursorActual() == kit::Cursor::Flecha, c.flecha) << c.estado;
    // The message is still waiting: read now, it asks to leave.
    EXPECT_TRUE(kv::PasoBucle());
    EXPECT_EQ(kv::EstadoProceso, -1) << c.estado;
    // The call that sets -1 still returns true; false comes only from a call that starts with -1.
    EXPECT_FALSE(kv::PasoBucle());
  }
}

TEST_F(Frame, AScriptOfCommandsAndLinesReachesTheHandlersInOrderThenTheEndOfInputLeaves) {
  std::vector<std::string> recibido;
  // One command from each of the three number ranges that the dispatcher test below probes at
  // their edges.
  for (int n : {4003, 20022, 40243})
    kv::RegistraOrden(n, [&recibido](kv::RegistroMensaje& r) {
      recibido.push_back(std::to_string(r.comando));
    });
  // A line that is no command number, here "X = 3", comes to this handler with its text in
  // r.texto. Both kinds of handler append to the same vector, so the order between commands and
  // lines is checked too.
  kv::FijaManejadorLineaComando([&recibido](kv::RegistroMensaje& r, int tipo) {
    EXPECT_EQ(tipo, kit::MsjLineaComando);
    recibido.push_back(r.texto);
  });
  kit::fijaEntrada("40243\nX = 3\n4003\n20022\n");
  kv::BucleMensajes();
  EXPECT_EQ(recibido, (std::vector<std::string>{"40243", "X = 3", "4003", "20022"}));
  // No leave command is in the script: the end of the input alone sets -1 and lets BucleMensajes
  // return.
  EXPECT_EQ(kv::EstadoProceso, -1);
  EXPECT_TRUE(kit::cajasRegistradas().empty());
}

TEST_F(Frame, DispatcherRoutesRangesResultMapsSurfacesAndRecentFiles) {
  // In a range without a handler: said not available, never silent.
  orden(4003);
  EXPECT_NE(ultimaCaja().find("4003"), std::string::npos);
  EXPECT_NE(ultimaCaja().find("no está disponible"), std::string::npos);
  orden(40240);  // inside 40003..40336 but no command of the table
  EXPECT_NE(ultimaCaja().find("40240"), std::string::npos);

  // Outside the ranges: the result-map dispatcher, or not available while there is none.
  orden(45000);
  EXPECT_NE(ultimaCaja().find("45000"), std::string::npos);
  std::vector<int> mapas;
  kv::FijaDespachadorMapas([&mapas](kv::RegistroMensaje& r) { mapas.push_back(r.comando); });
  // Counted after the "not available" boxes above, so that an equal count later shows that the map
  // dispatcher took the numbers without a box.
  const size_t cajas = kit::cajasRegistradas().size();
  // Numbers just outside the ranges: 3999 and 4028 around that of 4003, 19999 and 20029 around
  // that of 20022, 40002 and 40337 around 40003..40336.
  for (int n : {3999, 4028, 19999, 20029, 40002, 40337, 45000}) orden(n);
  EXPECT_EQ(mapas, (std::vector<int>{3999, 4028, 19999, 20029, 40002, 40337, 45000}));
  EXPECT_EQ(kit::cajasRegistradas().size(), cajas);

  // 1355 lies outside the ranges and is routed to its own handler.
  int superficies = 0;
  EXPECT_TRUE(kv::RegistraOrden(1355, [&superficies](kv::RegistroMensaje&) { ++superficies; }));
  orden(1355);
  EXPECT_EQ(superficies, 1);
  // Still the seven of the loop above: 1355 did not reach the map dispatcher as well.
  EXPECT_EQ(mapas.size(), 7u);
  // Registration is refused for a number that belongs to the result maps, while 1355 was accepted
  // above.
  EXPECT_FALSE(kv::RegistraOrden(45000, [](kv::RegistroMensaje&) {}));

  // A recent-file entry loads its file without the chooser; an empty one does nothing.
  pasosMinimosDeCarga();
  const fs::path modelo = dir / "reciente.kvz";
  prueba::escribe(modelo, "x\n");
  // The command number minus PrimeraOrdenReciente is the index in this list, so + 3 below picks
  // the last, empty entry.
  kv::Configuracion.recientes = {modelo.string(), "", "", ""};
  orden(kv::PrimeraOrdenReciente);
  EXPECT_EQ(kv::ArchivoDatos, modelo.string());
  EXPECT_EQ(kv::ModeloDibujable, 1);
  EXPECT_EQ(mapas.size(), 7u) << "recent entries never reach the result maps";
  // Cleared first, or the name left by the load above would hide whether the empty entry loaded
  // anything.
  kv::ArchivoDatos.clear();
  orden(kv::PrimeraOrdenReciente + 3);
  EXPECT_TRUE(kv::ArchivoDatos.empty());
}

TEST_F(Frame, ARecentFileThatIsGoneIsReportedAndLeavesTheList) {
  const std::string falta = (dir / "falta.kvz").string();
  const std::string otro = (dir / "otro.kvz").string();
  // The missing file stands second, so the checks show that the chosen entry goes and the one
  // before it stays.
  kv::Configuracion.recientes = {otro, falta, "", ""};
  orden(kv::PrimeraOrdenReciente + 1);
  EXPECT_NE(ultimaCaja().find("* ATENCION *"), std::string::npos);
  EXPECT_NE(ultimaCajaSeguida().find(falta), std::string::npos);
  EXPECT_EQ(kv::Configuracion.recientes[0], otro);
  EXPECT_EQ(kv::Configuracion.recientes[1], "");
}

TEST_F(Frame, InterruptStopsALongCommandAtItsNextCheckpointAndTheProgramGoesOn) {
  int vueltas = 0;
  bool pulsadoDurante = false, banderaDurante = false;
  kv::RegistraOrden(40118, [&](kv::RegistroMensaje&) {
    // Read inside the handler, because the button is released again by the time PasoBucle returns.
    pulsadoDurante = kit::botonPulsado(40118);
    banderaDurante = kv::BanderasEjecucion[0] == 1;
    for (int i = 1; i <= 10; ++i) {
      ++vueltas;
      if (i == 3) {
        kit::Mensaje m;
        m.tipo = kit::MsjMenu;
        m.valor = 4001;  // the user asks to stop while the work goes on
        kit::publicaMensaje(m);
      }
      kv::ProcesarMensaje();
      // ProcesarMensaje cannot end the handler that calls it. It handles 4001 and leaves the state
      // at 10; the handler must look at the state and return, here in turn 3 of 10.
      if (kv::EstadoProceso != 0) return;
    }
  });
  int despues = 0;
  kv::RegistraOrden(4003, [&despues](kv::RegistroMensaje&) { ++despues; });
  kit::fijaEntrada("40118\n4003\n");

  ASSERT_TRUE(kv::PasoBucle());
  EXPECT_EQ(vueltas, 3);
  EXPECT_EQ(kv::EstadoProceso, 10);
  EXPECT_EQ(kit::textoDeBarraEstado(6), "Proceso interrumpido");
  EXPECT_TRUE(pulsadoDurante);
  EXPECT_TRUE(banderaDurante);
  EXPECT_FALSE(kit::botonPulsado(40118));
  EXPECT_EQ(kit::cursorActual(), kit::Cursor::Flecha);
  EXPECT_EQ(kv::OperacionEnCurso, 0);

  // This pass does not read 4003, which is why one more is needed before its handler runs.
  ASSERT_TRUE(kv::PasoBucle());  // the idle loop clears the flag
  EXPECT_EQ(kv::EstadoProceso, 0);
  ASSERT_TRUE(kv::PasoBucle());
  EXPECT_EQ(despues, 1);
}

TEST_F(Frame, ASecondLongCommandIsRefusedWhileOneRuns) {
  int cargas = 0;
  kv::FijaPaso("LECDAT", [&cargas](const std::string&) {
    ++cargas;
    return 0;
  });
  const fs::path modelo = dir / "r.kvz";
  // The file exists, so a load count of 0 means that the command was refused and not that its file
  // was missing.
  prueba::escribe(modelo, "datos\n");
  kv::Configuracion.recientes[0] = modelo.string();
  std::vector<int> estados;
  kv::RegistraOrden(40121, [&estados](kv::RegistroMensaje&) {
    // A load from the menu and one from the recent files while the run goes on.
    for (int n : {40145, kv::PrimeraOrdenReciente}) {
      kit::Mensaje m;
      m.tipo = kit::MsjMenu;
      m.valor = n;
      kit::publicaMensaje(m);
      kv::ProcesarMensaje();
      // A refused command leaves the state at 0, unlike 4001, so the running handler would carry
      // on.
      estados.push_back(kv::EstadoProceso);
    }
  });
  kit::fijaEntrada("");
  orden(40121);
  EXPECT_EQ(cargas, 0);
  EXPECT_EQ(estados, (std::vector<int>{0, 0})) << "the running work is not stopped";
  ASSERT_EQ(kit::cajasRegistradas().size(), 2u);
  // The recent entry was posted last, yet its refusal names 40145, the load command, together with
  // 40121, the one that is running.
  EXPECT_NE(ultimaCaja().find("40145"), std::string::npos);
  EXPECT_NE(ultimaCaja().find("40121"), std::string::npos);
}

TEST_F(Frame, MessagesOfWindowsGoToTheirHandlersAndClosingTheFrameLeaves) {
  std::vector<int> modelo, ventanas;
  kv::FijaManejadorVentanaModelo([&modelo](kv::RegistroMensaje&, int t) { modelo.push_back(t); });
  kv::FijaMensajePorVentana([&ventanas](kv::RegistroMensaje&, int t) { ventanas.push_back(t); });
  kit::Ventana v = kit::abreVentana("Modelo");
  for (int t : {kit::MsjTecla, kit::MsjBotonAbajo, kit::MsjBotonArriba, kit::MsjRaton,
                kit::MsjRedimension, kit::MsjExposicion, kit::MsjCierre}) {
    kit::Mensaje m;
    m.tipo = t;
    m.ventana = v;
    kit::publicaMensaje(m);
  }
  kit::Mensaje tecla;  // keys of the frame itself are no model window's
  tecla.tipo = kit::MsjTecla;
  kit::publicaMensaje(tecla);
  // One call handles the whole queue: all seven messages of the window have reached their handlers
  // when it returns, each list in posting order.
  kv::ProcesarMensaje();
  EXPECT_EQ(modelo, (std::vector<int>{1, 4, 5, 6}));
  EXPECT_EQ(ventanas, (std::vector<int>{3, 11, 9}));
  EXPECT_EQ(kv::EstadoProceso, 0);
  EXPECT_TRUE(kit::existeVentana(v)) << "the handler decides";

  // Without a handler a close request closes the window; the surface window's flag follows.
  kv::FijaMensajePorVentana({});
  kit::Ventana s = kit::abreVentana("Ventana de la superficie del problema");
  kv::Mp_Ventanas.hSuperficie = s;
  // Set by hand to 1 so that the 0 below can only come from closing the window held in
  // hSuperficie.
  kv::Mp_Ventanas.superficieAbierta = 1;
  for (kit::Ventana w : {v, s}) {
    kit::Mensaje m;
    m.tipo = kit::MsjCierre;
    m.ventana = w;
    kit::publicaMensaje(m);
  }
  kv::ProcesarMensaje();
  EXPECT_FALSE(kit::existeVentana(v));
  EXPECT_FALSE(kit::existeVentana(s));
  EXPECT_EQ(kv::Mp_Ventanas.superficieAbierta, 0);
  EXPECT_EQ(kv::EstadoProceso, 0);

  // A message with no window set belongs to the frame. Closing the frame sets -1, whereas closing
  // the two windows above left the state at 0.
  kit::Mensaje cierre;
  cierre.tipo = kit::MsjCierre;
  kit::publicaMensaje(cierre);
  kv::ProcesarMensaje();
  EXPECT_EQ(kv::EstadoProceso, -1);
}

TEST_F(Frame, StatusBarCutsCombinesClearsAndKeepsTheCurrentWindow) {
  kv::FormatoBarraEstado(1);
  kit::Ventana v = kit::abreVentana("Modelo");
  kit::seleccionaVentana(v);
  const std::string largo(100, 'x');
  // Text is cut at 80 characters, so 20 of these 100 are lost.
  kv::BarraEstado(6, "TEXTO", largo);
  EXPECT_EQ(kit::textoDeBarraEstado(6), std::string(80, 'x'));
  kv::BarraEstado(2, "TEXNUM", "SN: ", 12);
  EXPECT_EQ(kit::textoDeBarraEstado(2), "SN: 12");
  kv::BarraEstado(3, "NUMERO", "", -4);
  EXPECT_EQ(kit::textoDeBarraEstado(3), "-4");
  // The field number does not matter to LIMPIA: given 1, it also empties fields 2, 3 and 6 filled
  // above.
  kv::BarraEstado(1, "LIMPIA");
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(kit::textoDeBarraEstado(i), "") << i;
  EXPECT_EQ(kit::ventanaActual(), v);
  kv::BarraEstado(1, "OTRO", "t");
  EXPECT_NE(ultimaCaja().find("Modo incorrecto (OTRO) en BarraEstado"), std::string::npos);
  kv::FormatoBarraEstado(2);
  EXPECT_EQ(kit::camposBarraEstado(), 6);
}

}  // namespace
