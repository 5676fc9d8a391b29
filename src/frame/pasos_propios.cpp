// The parts of the start-up, load and shut-down steps that the frame and the files of
// subsystem 2 do themselves; what the other subsystems add comes after, through the steps
// they fill.
#include <sys/utsname.h>

#include <filesystem>
#include <utility>

#include "files/files.h"
#include "memory/memory.h"
#include "frame/frame.h"
#include "frame/frame_interno.h"
#include "platform/kit/kit.h"
#include "platform/rt/estado_salida.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"
#include "platform/rt/unidades.h"

namespace korvane::frame {

namespace {

std::string TextoSistemaOperativo;
kit::Ventana VentanaAvisos = kit::NingunaVentana;

// The base name of the model's output files: the data file without its extension.
std::string baseDe(const std::string& archivo) {
  std::filesystem::path p(archivo);
  p.replace_extension();
  return p.string();
}

// The option tables and the order arrays of the optimisation, under the design pair, every
// order slot "****".
int iniOrdenes() {
  std::string p1, p2;
  if (COGPREF(p1, p2) != 0 || PONPREF("Korv", "ane ") != 0) return 1;
  int r = 0;
  int inicio = 0;
  for (const char* tabla : {"ODER", "OSOP"})
    if (CREA(tabla, "A4", 15, 1, 1, inicio) != 0) r = 1;
  const struct {
    const char* nombre;
    int n;
  } ordenes[] = {{"OFDA", 25}, {"OSIS", 25}, {"OIAO", 15}, {"ORDA", 15}};
  for (const auto& o : ordenes) {
    if (r == 0 && CREA(o.nombre, "A4", o.n, 1, 1, inicio) != 0) r = 1;
    if (r == 0) r = ESCMDA(o.nombre, std::vector<std::string>(o.n, "****"), 4);
  }
  for (const char* escalar : {"KRES", "ILLA"})
    if (r == 0 && CREA(escalar, "E4", 1, 1, 1, inicio) != 0) r = 1;
  if (r == 0) r = ESCMDE1("ILLA", 1);
  if (PONPREF(p1, p2) != 0) r = 1;
  return r;
}

}  // namespace

int PasoPropio(std::string_view nombre, const std::string& archivo) {
  if (nombre == "TextoSistema") {
    utsname u{};
    TextoSistemaOperativo = (uname(&u) == 0) ? std::string(u.sysname) + " " + u.release : "";
  } else if (nombre == "TiemposFases") {
    IniTiemposFases();
  } else if (nombre == "ASIGES") {
    // Start-up: the folders of the installation. A load: the model's files (before a model
    // is loaded none is open, and messages go to the boxes and the warnings window alone).
    if (archivo.empty()) {
      IniCarpetas();
    } else {
      // Every load writes the model's output files anew, a load of the model in memory too:
      // a listing or a report that went on from the load before would mix the two. A file of
      // the model before that cannot be written was told, and the run marked, as it failed:
      // this load needs nothing of it.
      static_cast<void>(CierraArchivosGlobales());
      // Another run that writes this model's outputs keeps them: this one does not start on
      // them (nor on the model).
      long otro = 0;
      if (TomaBloqueoModelo(baseDe(archivo), otro) != 0) {
        Aviso("ERROR", "** ERROR ** En Cargar datos\nOtra ejecución del programa" +
                           (otro > 0 ? " (proceso " + std::to_string(otro) + ")" : std::string()) +
                           " tiene cargado el modelo\n" + textoDeNombre(archivo) +
                           "\ny escribe sus archivos de resultados: no se carga aquí.");
        AnotaFallo(Fallo::Carga);
        return 1;
      }
      // The pages of the new files are headed without the title of the model before, whose
      // control block is no longer this one's; this model's control block gives its own.
      PonTituloPaginas("");
      int estado = 0;
      if (AbreArchivosGlobales(baseDe(archivo), archivo, estado) != 0) return 1;
    }
  } else if (nombre == "INICMD") {
    const int palabras = PalabrasAlmacenMD(PalabrasAlmacen);
    return palabras < 0 ? 1 : INICMD(palabras);
  } else if (nombre == "TablaArchivos") {
    return IniArchivosLogicos();
  } else if (nombre == "OpcionesOptimizacion") {
    BanderasEjecucion.fill(0);
    return iniOrdenes();
  } else if (nombre == "LeeParametros") {
    return LeeParametros();
  } else if (nombre == "IniEstadoModelo") {
    IniEstadoFrame();
    if (archivo.empty()) {  // start-up only
      BanderasEjecucion.fill(0);
      ImprimiendoGraficos = 0;
      EscrituraAG = 1;
    }
  } else if (nombre == "CierraVentanas") {
    // The warnings of a new model start in an empty window: what it showed was the model's
    // before.
    ReiniciaAvisos();
    if (Mp_Ventanas.hAvisos > 0) kit::ponTextoEditor(Mp_Ventanas.hAvisos, "");
    // The model's windows: model panes, function windows and the surface window.
    for (int& h : Mp_Ventanas.hModelo) kit::cierraVentana(std::exchange(h, -1));
    for (int& h : Mp_Ventanas.hFuncion) kit::cierraVentana(std::exchange(h, -1));
    kit::cierraVentana(std::exchange(Mp_Ventanas.hSuperficie, -1));
    Mp_Ventanas.modeloAbierto = Mp_Ventanas.iMCount = 0;
    Mp_Ventanas.funcionesDefinidas = Mp_Ventanas.iFCount = 0;
    Mp_Ventanas.superficieAbierta = 0;
  } else if (nombre == "Ventanas") {
    // At start-up the menus and the tool bar of the resources, which the frame shows next.
    std::string error;
    if (archivo.empty() && !kit::cargaRecursos(error)) {
      Aviso("ERROR", "** ERROR ** En IniKorvane\n" + error);
      return 1;
    }
    IniVentanas();
    FormatoBarraEstado(1);
    // The clock of the status bar goes on while a box or a dialog waits for the user.
    if (archivo.empty()) kit::fijaTicEnEspera(RefrescaTiempo);
  } else if (nombre == "MenusProblema") {
    ActMenusDibujo("Actualizar");
    return DisposicionVentanas(mismaPalabra(ModoPrograma, "DISE") ? DisposicionOptimizacion
                                                                  : Mp_Ventanas.disposicion);
  } else if (nombre == "VentanaAvisos") {
    VentanaAvisos = kit::abreEditor("Avisos");
    kit::limitaLineasEditor(VentanaAvisos, kLineasVentanaAvisos);
    kit::colocaVentana(VentanaAvisos, 0, 8000, 10000, 2000);
    Mp_Ventanas.hAvisos = VentanaAvisos;
    kit::seleccionaVentana(kit::VentanaPrincipal);
    PonSumideroVentanaAvisos([](const std::vector<std::string>& lineas) {
      for (const std::string& l : lineas) kit::anadeTextoEditor(VentanaAvisos, l + "\n");
    });
  } else if (nombre == "ListaTiemposFases") {
    if (IFEVD != 0) return TiemposFases("TODO");
  } else if (nombre == "VuelcaMemoria") {
    // The store's table of contents helps a developer after an unrecoverable error, beside its
    // report in the errors file; a user never needs it.
    if (IFERR != 0 && capacidadMD() > 0 && EstadoSalida() == static_cast<int>(Fallo::Irrecuperable))
      return VUELCA("TCM", IFERR);
  } else if (nombre == "VuelcaTablaArchivos") {
    if (IFERR != 0 && EstadoSalida() == static_cast<int>(Fallo::Irrecuperable)) return VuelcaArchivosLogicos(IFERR);
  } else if (nombre == "EscribeConfiguracion") {
    return EscribeConfiguracion();
  } else if (nombre == "BorraMemoria") {
    if (capacidadMD() > 0) return BORRA("TODO");
  } else if (nombre == "CierraArchivos") {
    PonSumideroVentanaAvisos({});
    int r = CierraArchivosGlobales();
    if (rt::cierraTodasLasUnidades() != 0) r = 1;
    SueltaBloqueoModelo();
    return r;
  } else if (nombre == "BorraCarpetaTemporal") {
    return CierraArchivosLogicos();
  }
  return 0;
}

}  // namespace korvane::frame
