// The main program: command line, banner, start-up in its order, the idle loop, shut-down.
#include <string>

#include "frame/frame.h"
#include "files/files.h"
#include "frame/frame_interno.h"
#include "platform/kit/kit.h"
#include "platform/rt/estado_salida.h"
#include "platform/rt/globals.h"
#include "platform/rt/reloj.h"
#include "platform/rt/texto.h"

#ifndef KORVANE_VERSION
#define KORVANE_VERSION "0.0.0"
#endif

namespace korvane {

double SegundosPresentacion = 5.0;

namespace {
constexpr int DialogoPresentacion = 100;  // the splash dialog
}  // namespace

std::string LineaDeOrdenes(int argc, const char* const* argv, bool& arranqueInactivo) {
  arranqueInactivo = false;
  if (argc < 2 || argv[1] == nullptr) return {};
  // A file name: the bytes of the file system, as they are.
  std::string primero = argv[1];
  if (primero.rfind("Error", 0) == 0) {
    arranqueInactivo = true;
    return {};
  }
  std::string nombre = primero;
  for (int i = 2; i <= 4 && i < argc; ++i) {
    nombre.push_back(' ');
    nombre.append(argv[i] ? argv[i] : "");
  }
  return std::string(recortaAmbos(nombre));
}

void Banner(std::FILE* salida) {
  const std::string asteriscos(55, '*');
  rt::FechaHora f = rt::fechaHora();
  char fecha[64];
  std::snprintf(fecha, sizeof fecha, " Hora: %02d:%02d:%02d   Fecha: %02d/%02d/%04d", f.hora,
                f.minuto, f.segundo, f.dia, f.mes, f.anio);
  std::string version = " Korvane   Versión " KORVANE_VERSION;
  std::fprintf(salida, "%s\n%s\n%s\n%s\n", asteriscos.c_str(), cp1252AUtf8(version).c_str(),
               asteriscos.c_str(), fecha);
  std::fflush(salida);
}

int IniKorvane() {
  const auto& pasos = PasosInicio();
  for (std::size_t k = 0; k < pasos.size(); ++k) {
    const std::string& nombre = pasos[k];
    kit::ponCampo(DialogoPresentacion, 2, static_cast<int>(1000 * k / pasos.size()));
    int r = frame::EjecutaPaso(nombre);
    if (r != 0 || EstadoProceso == 1) {
      ErrorIrrecuperable("IniKorvane");
      return 1;
    }
  }
  return 0;
}

void CierreKorvane() {
  EstadoProceso = -1;
  kit::paraTemporizador();
  for (const std::string& nombre : PasosCierre()) {
    // Every step runs even when one before failed: what can be saved and closed is (a step
    // that fails says so itself).
    static_cast<void>(frame::EjecutaPaso(nombre));
  }
}

int TerminaEstadoSalida() {
  const int codigo = EstadoSalida();
  if (codigo != 0) {
    std::fprintf(stderr, "%s\n", cp1252AUtf8(LineaEstadoSalida(codigo)).c_str());
    std::fflush(stderr);
  }
  return codigo;
}

int Korvane(int argc, const char* const* argv) {
  InstalaSenalesParada();
  kit::iniciaKit();
  EnlazaSubsistemas();
  int h = 0, m = 0, sg = 0, ms = 0;
  Cronometro("INICIO", h, m, sg, ms);
  bool inactivo = false;
  std::string archivo = LineaDeOrdenes(argc, argv, inactivo);
  Banner(stdout);

  // The splash comes from the resources; a damaged set is reported by the start-up step that
  // reads them, so here it only goes without a splash.
  std::string error;
  static_cast<void>(kit::cargaRecursos(error));
  kit::cargaDialogo(DialogoPresentacion);
  kit::ponCampo(DialogoPresentacion, 1, "Versión " KORVANE_VERSION);
  kit::muestraDialogoNoModal(DialogoPresentacion);
  kit::pausa(SegundosPresentacion);
  if (IniKorvane() != 0) {
    kit::cierraDialogo(DialogoPresentacion);
    CierreKorvane();
    return TerminaEstadoSalida();
  }
  kit::cierraDialogo(DialogoPresentacion);

  // The frame with the short menu, the recent files and the 100 ms timer.
  kit::cargaMenu(MenuInicio);
  ActualizaMenuRecientes();
  kit::iniciaTemporizador(100);
  EstadoProceso = 0;
  if (inactivo) {
    EstadoProceso = -2;
  } else if (!archivo.empty()) {
    ArchivoDatos = archivo;
    EstadoProceso = -5;
    Registro = RegistroMensaje{};
    Registro.comando = 40145;
    ProcesaMensajesMenu(Registro);
  }
  BucleMensajes();
  CierreKorvane();
  return TerminaEstadoSalida();
}

}  // namespace korvane
