// The parts of the start-up, load and shut-down steps that the frame and the files of
// subsystem 2 do themselves; what the other subsystems add comes after, through the steps
// they fill.
#include <sys/utsname.h>

#include <filesystem>

#include "files/files.h"
#include "frame/frame.h"
#include "frame/frame_interno.h"
#include "platform/kit/kit.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"

namespace korvane::frame {

namespace {

std::string TextoSistemaOperativo;
kit::Ventana VentanaAvisos = kit::NingunaVentana;

// The base name of the model's output files: the data file without its extension.
std::string baseDe(const std::string& archivo) {
  std::filesystem::path p(cp1252AUtf8(archivo));
  p.replace_extension();
  return utf8ACp1252(p.string());
}

}  // namespace

int PasoPropio(std::string_view nombre, const std::string& archivo) {
  if (nombre == "TextoSistema") {
    utsname u{};
    TextoSistemaOperativo = (uname(&u) == 0) ? std::string(u.sysname) + " " + u.release : "";
  } else if (nombre == "TiemposFases") {
    IniTiemposFases();
  } else if (nombre == "ASIGES") {
    // The model's files; before a model is loaded none is open (messages go to the boxes
    // and the warnings window alone).
    if (!archivo.empty()) {
      int estado = 0;
      if (AbreArchivosGlobales(baseDe(archivo), archivo, estado) != 0) return 1;
    }
  } else if (nombre == "LeeParametros") {
    return LeeParametros();
  } else if (nombre == "IniEstadoModelo") {
    IniEstadoFrame();
    if (archivo.empty()) {  // start-up only
      BanderasEjecucion.fill(0);
      ImprimiendoGraficos = 0;
      EscrituraAG = 1;
    }
  } else if (nombre == "Ventanas") {
    IniVentanas();
    FormatoBarraEstado(1);
  } else if (nombre == "VentanaAvisos") {
    VentanaAvisos = kit::abreEditor("Avisos");
    Mp_Ventanas.hAvisos = VentanaAvisos;
    kit::seleccionaVentana(kit::VentanaPrincipal);
    PonSumideroVentanaAvisos([](const std::vector<std::string>& lineas) {
      for (const std::string& l : lineas) kit::anadeTextoEditor(VentanaAvisos, l + "\n");
    });
  } else if (nombre == "ListaTiemposFases") {
    if (IFEVD != 0) return TiemposFases("TODO");
  } else if (nombre == "EscribeConfiguracion") {
    return EscribeConfiguracion();
  } else if (nombre == "CierraArchivos") {
    PonSumideroVentanaAvisos({});
    return CierraArchivosGlobales();
  }
  return 0;
}

}  // namespace korvane::frame
