// The idle loop on EstadoProceso, the wait for messages and their hand-over by type, and the
// draining of pending messages at the checkpoints of long work.
#include <algorithm>
#include <csignal>
#include <cstdio>

#include "files/files.h"
#include "frame/frame.h"
#include "frame/frame_interno.h"
#include "platform/kit/kit.h"
#include "platform/rt/estado_salida.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"

namespace korvane {

namespace {
ManejadorMensaje& manejadorModelo() {
  static ManejadorMensaje m;
  return m;
}
ManejadorMensaje& manejadorVentanas() {
  static ManejadorMensaje m;
  return m;
}
ManejadorMensaje& manejadorLinea() {
  static ManejadorMensaje m;
  return m;
}

}  // namespace

RegistroMensaje RegistroDeMensaje(const kit::Mensaje& m) {
  RegistroMensaje r;
  r.ventana = m.ventana;
  r.valor = m.valor;
  r.estado = m.estado;
  r.x = m.x;
  r.y = m.y;
  r.comando = (m.tipo == kit::MsjMenu) ? m.valor : 0;
  r.texto = m.texto;
  return r;
}

void FijaManejadorVentanaModelo(ManejadorMensaje m) { manejadorModelo() = std::move(m); }
void FijaMensajePorVentana(ManejadorMensaje m) { manejadorVentanas() = std::move(m); }
void FijaManejadorLineaComando(ManejadorMensaje m) { manejadorLinea() = std::move(m); }

void MensajePorVentana(RegistroMensaje& registro, int tipo) {
  if (tipo == kit::MsjCierre && registro.ventana == Mp_Ventanas.hSuperficie) {
    kit::cierraVentana(registro.ventana);
    Mp_Ventanas.superficieAbierta = 0;
    Mp_Ventanas.hSuperficie = -1;
    return;
  }
  if (registro.ventana == kit::VentanaPrincipal) {
    frame::MensajeVentanaPropio(registro, tipo);
    if (manejadorVentanas()) manejadorVentanas()(registro, tipo);
    return;
  }
  if (manejadorVentanas())
    manejadorVentanas()(registro, tipo);
  else
    frame::MensajeVentanaPropio(registro, tipo);
}

namespace frame {

// The wall time since the start of the program, on the stopwatch.
void RefrescaTiempo() {
  int h = 0, m = 0, s = 0, ms = 0;
  if (Cronometro("TIEMPO", h, m, s, ms) != 0) return;
  char t[48];
  std::snprintf(t, sizeof t, "T: %d:%02d:%02d", h, m, s);
  // The field alone, without the window selection that BarraEstado keeps: this runs at the
  // ticks of a box or dialog too, inside the window system's wait.
  kit::textoBarraEstado(1, t);
}

}  // namespace frame

void LeerMensaje(RegistroMensaje& registro, int& tipo, std::string_view modo) {
  if (!mismaPalabra(modo, "ProcesarMensaje")) {
    kit::Mensaje m = kit::esperaMensaje();
    registro = RegistroDeMensaje(m);
    tipo = m.tipo;
  }
  switch (tipo) {
    case kit::MsjMenu:
      ProcesaMensajesMenu(registro);
      break;
    case kit::MsjBotonAbajo:
      // Button 3 opens the pop-up menu unless a drag mode gives it to the model view.
      if (registro.valor == 3 && registro.ventana != kit::VentanaPrincipal &&
          std::all_of(EstadoInterfaz.modosRaton.begin(), EstadoInterfaz.modosRaton.end(),
                      [](int m) { return m == 0; })) {
        kit::menuEmergente(registro.ventana);
        break;
      }
      [[fallthrough]];
    case kit::MsjTecla:
    case kit::MsjBotonArriba:
    case kit::MsjRaton:
      if (registro.ventana != kit::VentanaPrincipal && manejadorModelo())
        manejadorModelo()(registro, tipo);
      break;
    case kit::MsjRedimension:
    case kit::MsjExposicion:
      MensajePorVentana(registro, tipo);
      break;
    case kit::MsjCierre:
      if (registro.ventana == kit::VentanaPrincipal)
        EstadoProceso = -1;  // closing the main window ends the program
      else
        MensajePorVentana(registro, tipo);
      break;
    case kit::MsjLineaComando:
      if (manejadorLinea())
        manejadorLinea()(registro, tipo);
      else
        frame::NoDisponible("El editor de comandos", "LeerMensaje");
      break;
    case kit::MsjTemporizador:
      frame::RefrescaTiempo();
      break;
    default:
      break;
  }
}

void ProcesarMensaje() {
  // A stop signal interrupts the command that runs; the idle loop then ends the program.
  if (SenalParada() != 0 && EstadoProceso == 0) {
    frame::PideInterrupcion(SenalParada() == SIGINT ? "la señal SIGINT" : "la señal SIGTERM");
    EstadoProceso = 10;
  }
  kit::Mensaje m;
  while (kit::miraMensaje(m)) {
    RegistroMensaje r = RegistroDeMensaje(m);
    int tipo = m.tipo;
    LeerMensaje(r, tipo, "ProcesarMensaje");
  }
  frame::RefrescaTiempo();
}

bool PasoBucle() {
  if (SenalParada() != 0) {
    AnotaFallo(Fallo::Interrupcion);
    AvisoConsola(std::string("* ATENCION * Señal ") +
                 (SenalParada() == SIGINT ? "SIGINT" : "SIGTERM") +
                 " recibida: fin del programa");
    EstadoProceso = -1;
    return false;
  }
  switch (EstadoProceso) {
    case 0: {
      int tipo = 0;
      AnotaAnalisisFallido(false);
      LeerMensaje(Registro, tipo);
      // The messages and listings of the command are the files' when it ends.
      frame::TerminaSalidasOrden();
      return true;
    }
    case -1:
      return false;
    case 1:
      // A command that ended in an error: a failure of the run unless its kind is noted
      // already, with a larger code; one stopped by the failed analysis of its model or design
      // is a failed analysis.
      AnotaFallo(AnalisisFallido() ? Fallo::Analisis : Fallo::Orden);
      EstadoProceso = 0;
      CursorFlecha();
      return true;
    case 2:
    case -5:
      EstadoProceso = 0;
      CursorFlecha();
      return true;
    default:  // -2, 3, 10 and any other value
      EstadoProceso = 0;
      return true;
  }
}

void BucleMensajes() {
  while (PasoBucle()) {
  }
}

}  // namespace korvane
