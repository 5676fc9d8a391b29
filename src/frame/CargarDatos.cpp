// Loading a model (40145) and analysing it (40120): the frame runs their steps in order.
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <optional>
#include <utility>

#include "files/files.h"
#include "frame/frame.h"
#include "frame/frame_interno.h"
#include "platform/kit/kit.h"
#include "platform/rt/estado_salida.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"
#include "platform/rt/unidades.h"

namespace korvane {

namespace {

namespace fs = std::filesystem;

constexpr char FiltroCarga[] =
    "Datos del modelo (*.kvz)|*.kvz|Datos PEMO (*.pqf)|*.pqf|Datos gráficos (*.grf)|*.grf|";

// A step that the command cannot do without: while no subsystem fills it the command stops,
// saying so, with EstadoProceso 2.
bool pasoImprescindible(std::string_view nombre, std::string_view que, std::string_view donde) {
  if (PasoFijado(nombre)) return true;
  frame::NoDisponible(std::string(que) + " (" + std::string(nombre) + ")", donde);
  EstadoProceso = 2;
  return false;
}

// Runs a step; false when the command must stop (the step failed or EstadoProceso is not 0).
bool paso(std::string_view nombre, const std::string& archivo) {
  // The reading and the listings are phases of the CPU-time table of the evolution file.
  std::optional<FaseTiempos> fase;
  if (nombre == "LECDAT" || nombre == "datos_kv") fase.emplace("LECTURA");
  else if (nombre == "PemoEscDatos" || nombre == "PEMORE") fase.emplace("LISTADOS");
  int r = frame::EjecutaPaso(nombre, archivo);
  // A data error said by a reader fails the load, whatever the reader made of it.
  if ((r != 0 || ErroresDatos() > 0) && EstadoProceso == 0) EstadoProceso = 1;
  return EstadoProceso == 0;
}

// A redraw that ends a load or an analysis: the picture of a model may fail (a model too large
// for the drawing's arrays says so) while what the command made stands; the command goes on
// and does not fail by it. An interruption still stops the command.
bool pasoDibujo(std::string_view nombre, const std::string& archivo) {
  static_cast<void>(frame::EjecutaPaso(nombre, archivo));
  if (EstadoProceso == 10) return false;
  EstadoProceso = 0;
  return true;
}

// The data file of the last load when that load did not complete (empty after a complete one
// and before any), and the reason its errors file gives: the commands that need a model then
// say why there is none.
std::string& cargaIncompleta() {
  static std::string archivo;
  return archivo;
}
std::string& motivoCargaIncompleta() {
  static std::string motivo;
  return motivo;
}

// The first error of the errors file of this load, the one that stopped it (the lines after it
// name the routines it went through): from its "** ERROR **" line up to the next message.
std::string primerError() {
  const std::string err = NombreArchivoGlobal("NFERR");
  if (err.empty()) return {};
  // The file is read by its name: the messages so far are made its own first. Messages that
  // could not be written leave the file as an earlier run left it: no reason is read there.
  if (ConfirmaMensajes() != 0) return {};
  std::ifstream f{fs::path(err)};
  std::string linea, motivo;
  bool dentro = false;
  while (std::getline(f, linea)) {
    if (!linea.empty() && linea.back() == '\r') linea.pop_back();
    const std::size_t p = linea.find_first_not_of(' ');
    const bool cabeza = p != std::string::npos && linea.compare(p, 2, "**") == 0;
    if (dentro && cabeza) break;
    if (cabeza && linea.find("ERROR") != std::string::npos) dentro = true;
    if (dentro) (motivo.empty() ? motivo : motivo += '\n') += utf8ACp1252(linea);
  }
  return motivo;
}

// A load that did not complete, said in the window where the user looks: a box with its reason
// and the file it was reading, the same lines in the warnings window, the status bar back to
// its idle text, and no pane of a model that is not there (the panes of the load before are
// gone with it). Without windows the errors reached standard error already.
void diceCargaFallida(const std::string& archivo) {
  for (int& h : Mp_Ventanas.hModelo) kit::cierraVentana(std::exchange(h, -1));
  Mp_Ventanas.iMCount = Mp_Ventanas.modeloAbierto = 0;
  BarraEstado(6, "TEXTO", "");
  if (kit::sinVentanas()) return;
  std::string texto = "** ERROR ** En Cargar datos\nNo se ha completado la carga de datos de\n" + textoDeNombre(archivo);
  if (!motivoCargaIncompleta().empty()) texto += "\n\n" + motivoCargaIncompleta();
  const std::string err = NombreArchivoGlobal("NFERR");
  if (!err.empty()) texto += "\n\nEl informe completo está en " + textoDeNombre(err);
  if (Mp_Ventanas.hAvisos > 0) kit::anadeTextoEditor(Mp_Ventanas.hAvisos, texto + "\n");
  kit::cajaMensaje("Error", texto, kit::Icono::Error);
}

// Why a data file cannot be read, in the program's words; empty when it can. A folder or a
// device (/dev/zero) is no data file, however it answers.
std::string motivoArchivoIlegible(const std::string& archivo) {
  std::error_code ec;
  const fs::file_status st = fs::status(fs::path(archivo), ec);
  if (!fs::exists(st)) return "No existe el archivo de datos";
  if (fs::is_directory(st)) return "No es un archivo de datos sino una carpeta";
  if (!fs::is_regular_file(st)) return "No es un archivo de datos ordinario (es un dispositivo o una tubería)";
  std::ifstream f(fs::path(archivo), std::ios::binary);
  if (!f) {
    const int e = errno;
    return "No se puede leer el archivo de datos: " + rt::motivoSistema(e);
  }
  return {};
}

std::string carpetaDe(const std::string& archivo) {
  return fs::path(archivo).parent_path().string();
}

// The load steps once the file is known to exist.
void cargaModelo(const std::string& archivo) {
  ModeloDibujable = 0;
  for (const char* nombre : {"CierraVentanas", "INICMD", "IniEstadoModelo", "TablaArchivos",
                             "OpcionesOptimizacion", "Ventanas"}) {
    if (!paso(nombre, archivo)) return;
  }
  kit::cargaMenu(MenuCompleto);
  ActualizaMenuRecientes();
  if (!paso("ASIGES", archivo)) return;
  if (!paso("CONFOPT", archivo)) return;  // the options, echoed to this model's files
  if (!paso("LecParamsCP", archivo)) return;  // decides ModoPrograma
  if (mismaPalabra(ModoPrograma, "DISE")) {
    if (!pasoImprescindible("datos_kv", "La lectura del problema de diseño", "Cargar datos")) return;
    if (!paso("datos_kv", archivo)) return;
  } else {
    if (!pasoImprescindible("LECDAT", "La lectura del modelo de análisis", "Cargar datos")) return;
    LeerModeloAnalisis = 1;
    if (!paso("LECDAT", archivo)) return;
    // The isoline data: the step's owner reads them only when the execution type is
    // "OPT_ISO"; the status it returns is not used.
    int estado = EstadoProceso;
    static_cast<void>(frame::EjecutaPaso("LeeDatosOptimIso", archivo));
    EstadoProceso = estado;
    for (const char* nombre : {"NumeraEcuaciones", "PemoEscDatos", "ECARDI", "RefrescoFunciones"})
      if (!paso(nombre, archivo)) return;
  }
  ModeloDibujable = 1;
  if (!paso("MenusProblema", archivo)) return;
  AnadeReciente(archivo);
  Configuracion.carpetaTrabajo = carpetaDe(archivo);
  if (!pasoDibujo("RedibujaModelo", archivo)) return;
  BarraEstado(6, "TEXTO", "Fin de la entrada de datos");
}

// A failed load tells a user without windows where its report is (the warnings window of the
// windowed program shows it in place). The output files are not written to.
void avisaInforme() {
  const std::string avs = NombreArchivoGlobal("NFAVS"), err = NombreArchivoGlobal("NFERR");
  if (avs.empty()) return;
  std::error_code ec;
  const bool conErrores = !err.empty() && fs::file_size(fs::path(err), ec) > 0 && !ec;
  AvisoConsola("** ERROR ** La carga de datos no se ha completado. Ver el informe en " +
               textoDeNombre(avs) + (conErrores ? " y en " + textoDeNombre(err) : ""));
}

}  // namespace

namespace frame {
std::string RutaAbsoluta(const std::string& archivo) {
  std::error_code ec;
  fs::path p = fs::absolute(fs::path(archivo), ec);
  return ec ? archivo : p.lexically_normal().string();
}
}  // namespace frame

void CargarDatos() {
  const bool nombreConocido = (EstadoProceso == -5);
  if (!EmpiezaOperacionLarga(40145)) return;
  EstadoProceso = 0;
  std::string archivo = nombreConocido ? ArchivoDatos : std::string();
  if (!nombreConocido) {
    if (!kit::eligeArchivo("Cargar datos", FiltroCarga, Configuracion.carpetaTrabajo, archivo)) {
      frame::Aviso("INFORMACION", "* AVISO * En Cargar datos\nNo se ha elegido ningún archivo de datos.");
      EstadoProceso = 2;
      TerminaOperacionLarga(40145);
      return;
    }
  }
  archivo = frame::RutaAbsoluta(archivo);
  const std::string motivo = motivoArchivoIlegible(archivo);
  if (!motivo.empty()) {
    frame::Aviso("ERROR", "** ERROR ** En Cargar datos\n" + motivo + "\n" + textoDeNombre(archivo));
    EstadoProceso = 1;
    AnotaFallo(Fallo::Carga);
    TerminaOperacionLarga(40145);
    return;
  }
  ArchivoDatos = archivo;
  cargaModelo(archivo);
  if (ModeloDibujable) {
    cargaIncompleta().clear();
    motivoCargaIncompleta().clear();
  } else {
    cargaIncompleta() = archivo;
    motivoCargaIncompleta() = primerError();
    // An interrupted load is noted as such when the command ends, and one left by the user's
    // quit (the frame closed while it read) is no failure; any other stop is a failed load.
    if (EstadoProceso != 10 && EstadoProceso != -1) {
      AnotaFallo(Fallo::Carga);
      diceCargaFallida(archivo);
    }
  }
  if (EstadoProceso == 1) avisaInforme();
  TerminaOperacionLarga(40145);
}

bool HayModeloCargado(std::string_view donde) {
  if (ModeloDibujable) return true;
  const std::string& incompleta = cargaIncompleta();
  frame::Aviso("ATENCION", "* ATENCION * En " + std::string(donde) + "\nNo hay ningún modelo cargado." +
                               (incompleta.empty() ? std::string()
                                                   : "\nNo se ha completado la carga de datos de\n" +
                                                         textoDeNombre(incompleta) +
                                                         (motivoCargaIncompleta().empty()
                                                              ? std::string()
                                                              : "\n" + motivoCargaIncompleta())));
  EstadoProceso = 2;
  AnotaFallo(Fallo::Orden);
  return false;
}

void Analizar() {
  if (!HayModeloCargado("Analizar")) {
    // The analysis of a model whose load failed is a failed analysis, not only a refused
    // command: a script that loads and analyses learns that it has no results.
    if (!cargaIncompleta().empty()) AnotaFallo(Fallo::Analisis);
    return;
  }
  if (!pasoImprescindible("PEMOAN", "El análisis", "Analizar")) {
    AnotaFallo(Fallo::Orden);
    return;
  }
  if (!EmpiezaOperacionLarga(40120)) return;
  bool sigue = true;
  for (const char* nombre : {"OrdenAnalisis", "PEMOAN", "PemoEscDatos", "PEMORE"})
    if (!(sigue = paso(nombre, ArchivoDatos))) break;
  if (sigue) pasoDibujo("RedibujaModelo", ArchivoDatos);
  if (EstadoProceso == 1) AnotaFallo(Fallo::Analisis);
  TerminaOperacionLarga(40120);
}

}  // namespace korvane
