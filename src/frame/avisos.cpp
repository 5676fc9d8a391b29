// The frame's messages.
#include "frame/frame.h"
#include "frame/frame_interno.h"
#include "platform/kit/kit.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"

namespace korvane::frame {

void Aviso(std::string_view modo, std::string_view texto) {
  kit::Icono icono = kit::Icono::Informacion;
  if (mismaPalabra(modo, "ERROR")) icono = kit::Icono::Error;
  if (mismaPalabra(modo, "ATENCION")) icono = kit::Icono::Atencion;
  kit::cajaMensaje("Korvane", texto, icono);
}

void ErrorIrrecuperableFrame(std::string_view rutina) {
  std::string t = "** ERROR ** irrecuperable\nDetectado en: " + std::string(rutina) +
                  "\nFin del proceso";
  kit::cajaMensaje("Korvane", t, kit::Icono::Error);
  EstadoProceso = 1;
}

void NoDisponible(std::string_view que) {
  Aviso("INFORMACION",
        "* AVISO * En ProcesaMensajesMenu\n" + std::string(que) +
            ": no está disponible en esta versión del programa.");
}

}  // namespace korvane::frame
