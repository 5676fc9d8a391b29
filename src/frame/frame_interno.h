// What the frame's own files share.
#pragma once
#include <string>
#include <string_view>

namespace korvane::frame {

// Runs a named step (recorded); 0 when the step is not filled.
int EjecutaPaso(std::string_view nombre, const std::string& archivo = {});

// The frame's messages, with the message routines' mode words ("INFORMACION", "ATENCION",
// "ERROR").
void Aviso(std::string_view modo, std::string_view texto);
// The unrecoverable-error report naming the routine (EstadoProceso 1).
void ErrorIrrecuperableFrame(std::string_view rutina);
// "not available" answer of a command or step whose subsystem is not built yet.
void NoDisponible(std::string_view que);

// Time field of the status bar from the start of the program.
void RefrescaTiempo();
void MarcaInicioTiempo();

}  // namespace korvane::frame
