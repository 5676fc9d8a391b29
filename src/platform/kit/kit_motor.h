// What the window backend does beyond the state that the kit keeps for both backends. The
// kit's functions keep the state first (so that the program and the tests read the same in
// both), then tell the window backend, which shows it. No toolkit type appears here.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/kit/kit.h"

namespace korvane::kit {

class MotorVentanas {
 public:
  virtual ~MotorVentanas() = default;

  // messages
  virtual void esperaEventos() = 0;  // until a message is queued
  virtual void miraEventos() = 0;    // what the window system has, without waiting
  virtual void pausa(double segundos) = 0;
  virtual void temporizador(int milisegundos) = 0;  // 0 stops it

  // windows
  virtual void ventanaAbierta(Ventana v) = 0;
  virtual void ventanaCerrada(Ventana v) = 0;
  virtual void ventanaSeleccionada(Ventana v) = 0;
  virtual void tituloCambiado(Ventana v) = 0;
  virtual void ventanaColocada(Ventana v) = 0;
  virtual bool tamano(Ventana v, int& ancho, int& alto) = 0;
  virtual void dibujoCambiado(Ventana v) = 0;
  virtual void redibuja(Ventana v) = 0;
  virtual bool contexto(Ventana v) = 0;
  virtual void intercambia(Ventana v) = 0;
  // No on-screen context left current: an off-screen one is about to be (a thread has one
  // kind of context current at a time).
  virtual void sueltaContexto() {}
  // The share group of the on-screen contexts (see grupoContextosPantalla).
  virtual int grupoContextos() { return 0; }

  // editors: the text shown is the window's; the kit reads it back from there
  virtual void textoPuesto(Ventana v) = 0;
  virtual void textoAnadido(Ventana v, std::string_view texto) = 0;
  virtual bool textoDe(Ventana v, std::string& texto) = 0;
  virtual void comandoPuesto(Ventana v) = 0;
  // The editor keeps its last lines only (0: all of them).
  virtual void lineasLimitadas(Ventana /*v*/, int /*lineas*/) {}

  // boxes, choosers, help
  virtual Respuesta caja(std::string_view titulo, std::string_view texto, Icono icono,
                         Botones botones, Respuesta porDefecto) = 0;
  virtual bool eligeArchivo(std::string_view titulo, std::string_view filtro,
                            std::string_view carpeta, std::string& nombre, bool guardar) = 0;
  virtual bool eligeCarpeta(std::string_view titulo, std::string& carpeta) = 0;
  virtual bool eligeColor(int& rojo, int& verde, int& azul) = 0;
  virtual bool ayuda(const std::string& archivo) = 0;
  // The picture (ancho x alto RGB pixels, top row first) through the printer's dialog: 0
  // printed, 1 cancelled, 2 failed (motivo).
  virtual int imprime(int ancho, int alto, const unsigned char* rgb, std::string& motivo) = 0;

  // status bar, cursor, menus, tool buttons
  virtual void barraFormateada() = 0;
  virtual void barraCambiada(int campo) = 0;
  virtual void cursorCambiado() = 0;
  virtual void menuCargado() = 0;
  virtual void itemCambiado(int item) = 0;
  virtual void botonCambiado(int boton) = 0;
  virtual void emergente(Ventana v) = 0;
  virtual bool banda(Ventana v, bool elipse, int x0, int y0, int& x1, int& y1) = 0;

  // dialogs (the fields' values are the kit's until the dialog's window reads them back)
  virtual int esperaBoton(int dialogo, int porDefecto) = 0;
  virtual int botonPendiente(int dialogo) = 0;
  virtual void dialogoCargado(int dialogo) = 0;
  virtual int dialogoModal(int dialogo, int porDefecto) = 0;
  virtual void dialogoMostrado(int dialogo) = 0;
  virtual void dialogoCerrado(int dialogo) = 0;
  virtual void campoPuesto(int dialogo, int campo) = 0;
  virtual bool campoDe(int dialogo, int campo, std::string& texto) = 0;
};

// What the windows and drawing library gives the kit, which is built without it: the window
// backend, and the drawing contexts of the windows with their pictures. Left empty (a build
// without that library) the program runs without windows and draws nothing.
struct EnganchesVentanas {
  MotorVentanas* (*motor)() = nullptr;      // the backend while it runs, else null
  MotorVentanas* (*creaMotor)() = nullptr;  // opens the display and the frame; null when none
  void (*destruyeMotor)() = nullptr;        // closes every window of the backend and the frame
  void (*liberaContextos)() = nullptr;      // every drawing context
  void (*liberaVentana)(Ventana v) = nullptr;
  bool (*tieneDibujo)(Ventana v) = nullptr;  // the window has a drawing context
  // The picture in the file (format by its extension): 0 done, 1 failed (motivo).
  int (*guardaImagen)(Ventana v, const std::string& archivo, std::string& motivo) = nullptr;
  // The picture (ancho x alto RGB pixels, top row first); false and motivo when it has none.
  bool (*imagen)(Ventana v, int& ancho, int& alto, std::vector<unsigned char>& rgb,
                 std::string& motivo) = nullptr;
};
// Given once, before the kit starts (main, or a test program's set-up).
void fijaVentanas(const EnganchesVentanas& e);
const EnganchesVentanas& ventanas();

// The window backend while it runs, else null.
MotorVentanas* motor();

}  // namespace korvane::kit
