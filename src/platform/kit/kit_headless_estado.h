// State of the headless backend, shared by its source files.
#pragma once
#include <cstdint>
#include <deque>
#include <istream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/kit/kit.h"

namespace korvane::kit::headless {

struct VentanaHeadless {
  std::string titulo;
  int ancho = 800, alto = 600;
  int x = 0, y = 0, anchoKit = 10000, altoKit = 10000;  // place in the client area
  DibujoVentana dibujo;
  bool editor = false;
  bool conComando = false;  // the editor has a command line
  std::string indicador;
  std::string texto;
  // A file shown in the editor is read when its text is first asked for (nobody looks at a
  // headless window, and a listing can be large): its name and the bytes it had when shown.
  std::string archivoPendiente;
  std::uintmax_t bytesPendientes = 0;
  std::string comando;
  // An editor that keeps its last lines only (0: all); the line ends its text holds while it
  // has a bound.
  int limiteLineas = 0;
  std::size_t saltos = 0;
};

struct DialogoHeadless {
  bool abierto = false;
  std::map<int, std::string> campos;
};

struct EstadoKit {
  Backend backend = Backend::SinVentanas;
  // windows
  std::map<Ventana, VentanaHeadless> ventanas;
  std::vector<Ventana> orden;
  Ventana siguiente = VentanaPrincipal + 1;
  Ventana actual = VentanaPrincipal;
  Ventana editorComandos = NingunaVentana;
  // messages
  std::deque<Mensaje> pendientes;
  std::unique_ptr<std::istream> entrada;  // null: standard input
  bool finEntrada = false;
  // Input lines taken at a checkpoint that were not an interrupt, in their order: the waits
  // take them before reading further.
  std::deque<std::string> lineasEnEspera;
  // Standard input is read from its descriptor through this buffer, so that a checkpoint can
  // take what has arrived without waiting.
  std::string bufferEntrada;
  bool finDescriptor = false;
  int periodo = 0;
  std::function<void()> ticEnEspera;
  // boxes and dialogs
  std::deque<Respuesta> respuestas;
  std::vector<CajaRegistrada> cajas;
  std::map<int, DialogoHeadless> dialogos;
  std::deque<int> botonesDialogo;
  // status bar, cursor, menus
  std::vector<std::string> barra = std::vector<std::string>(6);
  std::vector<int> anchosBarra = {15, 10, 15, 20, 20, 20};
  Cursor cursor = Cursor::Flecha;
  int menu = 0;
  std::map<int, std::string> textosMenu;
  std::set<int> menusInactivos, menusMarcados, botonesPulsados;
  std::vector<std::string> imagenes;
  std::deque<std::pair<int, int>> bandas;
  bool movimientos = false;
  // resources
  bool recursosCargados = false;
  std::map<int, MenuRecurso> menus;
  std::vector<BotonHerramienta> botones;
  std::map<int, DialogoRecurso> plantillas;
};

EstadoKit& estado();

}  // namespace korvane::kit::headless
