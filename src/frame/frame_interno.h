// What the frame's own files share.
#pragma once
#include <string>
#include <string_view>

namespace korvane::frame {

// Runs a named step (recorded): the frame's own part of it, if any, then what its subsystem
// filled in; 0 when done or not filled.
[[nodiscard]] int EjecutaPaso(std::string_view nombre, const std::string& archivo = {});
// A step that draws or places a window: a picture that cannot be made is said by the step, and
// what the command made stands, so its status is not the command's.
inline void EjecutaPasoDibujo(std::string_view nombre, const std::string& archivo = {}) {
  static_cast<void>(EjecutaPaso(nombre, archivo));
}
// The frame's own part of a step (0 when it has none).
[[nodiscard]] int PasoPropio(std::string_view nombre, const std::string& archivo);

// The frame's messages, with the message routines' mode words ("INFORMACION", "ATENCION",
// "ERROR").
void Aviso(std::string_view modo, std::string_view texto);
// "not available" answer of a command or step whose subsystem is not built yet.
void NoDisponible(std::string_view que, std::string_view donde = "ProcesaMensajesMenu");

// The full name of a file (relative names taken from the current folder).
std::string RutaAbsoluta(const std::string& archivo);

// A dialog's grid saved as text or HTML to the file the user chooses (an unwritable one said in
// a box).
void GuardaRejillaElegida(int dialogo, int campo, bool html);

// The end of a command: what it wrote to the outputs becomes their content (ConfirmaArchivos);
// an output that cannot be written makes the command a failed one (the file layer has said why).
void TerminaSalidasOrden();

// Time field of the status bar from the start of the program.
void RefrescaTiempo();

// The long command that runs is asked to stop (`por`: what asked, "la orden 4001 …"); it says so
// when it ends, and the run's exit status says that it was interrupted.
void PideInterrupcion(std::string_view por);

}  // namespace korvane::frame

namespace korvane {
struct RegistroMensaje;
}

namespace korvane::frame {
// The frame's own handling of a window message that no subsystem takes.
void MensajeVentanaPropio(RegistroMensaje& registro, int tipo);

}  // namespace korvane::frame
