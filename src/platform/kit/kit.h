// The GUI kit in its own terms. The program's code calls only this; the backend (windows or
// headless) is chosen at start-up. Texts are the program's CP1252; the backend converts.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace korvane::kit {

enum class Icono { Ninguno, Informacion, Atencion, Error, Pregunta };
enum class Botones { Aceptar, AceptarCancelar, SiNo, SiNoCancelar };
enum class Respuesta { Aceptar = 1, Cancelar, Si, No };

// A message box with its caption and lines (separated by '\n'). Headless: caption and lines
// go to standard error, and the answer is the next queued one or else the default.
Respuesta cajaMensaje(std::string_view titulo, std::string_view texto, Icono icono = Icono::Ninguno,
                      Botones botones = Botones::Aceptar,
                      Respuesta porDefecto = Respuesta::Aceptar);

// What the headless backend keeps of every box, so that tests can read it.
struct CajaRegistrada {
  std::string titulo;
  std::string texto;
  Icono icono;
  Botones botones;
  Respuesta respuesta;
};
std::vector<CajaRegistrada>& cajasRegistradas();
// Queues the answer of the next box (headless).
void encolaRespuesta(Respuesta r);

// True when the program runs without windows.
bool sinVentanas();

}  // namespace korvane::kit
