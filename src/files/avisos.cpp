// The message routines, their limits and the unrecoverable-error report.
#include <algorithm>
#include <cstdio>
#include <deque>
#include <set>

#include "files/files.h"
#include "platform/kit/kit.h"
#include "platform/rt/estado_salida.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"
#include "platform/rt/unidades.h"

namespace korvane {

std::array<std::string, kLineasAviso> LINAVS;
std::string TEXAVS;

namespace {

constexpr int kLineasCaja = 24;
constexpr int kColumnasCaja = 79;
constexpr int kCajasMaximas = 10;
constexpr int kMensajesArchivados = 1000;
constexpr int kInformesFatales = 6;
constexpr std::size_t kLineasVentanaGuardadas = kLineasVentanaAvisos;

enum class Destino { Avisos, Errores, Evolucion };

struct Modo {
  const char* palabra;
  const char* titulo;  // nullptr: no box
  kit::Icono icono;
  Destino destino;
  bool ventana;
  bool contado;
};

constexpr Modo kModos[] = {
    {"SEGUIR", nullptr, kit::Icono::Ninguno, Destino::Avisos, true, false},
    {"SEGUIR_NoA", nullptr, kit::Icono::Ninguno, Destino::Avisos, false, false},
    {"INFORMACION", "Información", kit::Icono::Informacion, Destino::Avisos, true, true},
    {"INFORMACION_NoA", "Información", kit::Icono::Informacion, Destino::Avisos, false, true},
    {"ATENCION", "Atención", kit::Icono::Atencion, Destino::Avisos, true, true},
    {"ATENCION_NoA", "Atención", kit::Icono::Atencion, Destino::Avisos, false, true},
    {"ERROR", "Error", kit::Icono::Error, Destino::Errores, true, true},
    {"ERROR_NoA", "Error", kit::Icono::Error, Destino::Errores, false, true},
    {"IFAVS", nullptr, kit::Icono::Ninguno, Destino::Avisos, false, false},
    {"IFERR", nullptr, kit::Icono::Ninguno, Destino::Errores, false, false},
    {"IFEVD", nullptr, kit::Icono::Ninguno, Destino::Evolucion, false, false},
};

struct EstadoAvisos {
  int contados = 0;
  int informesFatales = 0;
  bool limiteDicho = false;
  bool escribiendoFallo = false;
  bool archivando = false;  // the message files are being written: they report themselves
  std::set<std::string> archivosFallidos;  // message files whose failed write was told (this command)
  SumideroVentanaAvisos sumidero;
  std::vector<std::string> ventana;
  std::vector<std::string> prefacio;
  std::set<std::string, std::less<>> dichos;
  int erroresDatos = 0;              // data errors of this load
  int unaVez = 0;                    // AvisosUnaVez alive
  std::set<std::string> yaMostrados;  // their messages so far
};

EstadoAvisos& estado() {
  static EstadoAvisos e;
  return e;
}

const Modo* buscaModo(std::string_view palabra) {
  for (const Modo& m : kModos)
    if (mismaPalabra(palabra, m.palabra)) return &m;
  return nullptr;
}

int unidadDe(Destino d) {
  switch (d) {
    case Destino::Avisos: return IFAVS;
    case Destino::Errores: return IFERR;
    case Destino::Evolucion: return IFEVD;
  }
  return 0;
}

bool esUnidadDeMensajes(int u) { return u > 0 && (u == IFAVS || u == IFERR || u == IFEVD); }

// A message file itself cannot be written: say so once a file, in a box that needs no file (a
// full disk would otherwise repeat it for every message that follows), whether the line or
// the flush at the end of a command met it.
void falloArchivoDeMensajes(int u, const std::string& texto) {
  EstadoAvisos& e = estado();
  if (!e.escribiendoFallo && e.archivosFallidos.insert(rt::archivoDeUnidad(u)).second) {
    e.escribiendoFallo = true;
    kit::cajaMensaje("Error", "** ERROR ** En la escritura de los mensajes\n" + texto, kit::Icono::Error);
    e.escribiendoFallo = false;
  }
  if (EstadoProceso <= 0) EstadoProceso = 1;
  AnotaFallo(Fallo::Irrecuperable);
}

// The message's lines in one write (standard error has no buffer of its own).
void aConsola(const std::vector<std::string>& lineas) {
  std::string texto;
  for (const std::string& l : lineas) texto.append(cp1252AUtf8(l)).push_back('\n');
  std::fwrite(texto.data(), 1, texto.size(), stderr);
}

// The lines go to their file; before the files are open they go to standard error so that
// nothing is lost (unless they reach it already, `enConsola`). The file keeps them in its
// buffer: the end of every command, a box and a crash report make them the files'
// (ConfirmaArchivos, ConfirmaMensajes), and a write that fails there is reported then.
int archiva(Destino d, const std::vector<std::string>& lineas, bool enConsola = false) {
  int u = unidadDe(d);
  if (u <= 0 || !rt::unidadConectada(u)) {
    if (!enConsola) aConsola(lineas);
    return 0;
  }
  EstadoAvisos& e = estado();
  int r = 0;
  e.archivando = true;
  for (const std::string& l : lineas)
    if (rt::escribeLinea(u, l) != 0) {
      r = 1;
      break;
    }
  e.archivando = false;
  if (r == 0) return 0;
  falloArchivoDeMensajes(u, rt::ultimoError());
  return 1;
}

// Any other file that cannot be written: the error message, and the operation fails, whatever
// the writer does with the result (a listing or a report that lost its lines is no success).
void avisoDeEscritura(int unidad, const std::string& texto) {
  // A file that cannot be written stops the run that writes it: its status is that of an
  // unrecoverable error, whatever the writer does with the result.
  AnotaFallo(Fallo::Irrecuperable);
  if (estado().archivando) return;
  if (esUnidadDeMensajes(unidad)) return falloArchivoDeMensajes(unidad, texto);
  AVISOT("ERROR", "** ERROR ** " + texto);
  if (EstadoProceso == 0) EstadoProceso = 1;
}

const bool kAvisoEscrituraPuesto = [] {
  rt::PonAvisoEscritura(avisoDeEscritura);
  return true;
}();

void aVentana(const std::vector<std::string>& lineas) {
  EstadoAvisos& e = estado();
  for (const std::string& l : lineas) e.ventana.push_back(l);
  if (e.ventana.size() > kLineasVentanaGuardadas)
    e.ventana.erase(e.ventana.begin(),
                    e.ventana.begin() +
                        static_cast<std::ptrdiff_t>(e.ventana.size() - kLineasVentanaGuardadas));
  if (e.sumidero) e.sumidero(lineas);
}

// Shows and files lines already cut. The counts are those of the current load or command.
// Counted messages beyond the tenth show no box. Beyond the thousandth, the information and
// warnings are no longer filed (one line says so), so that a runaway loop cannot fill the disk;
// errors still are, since they tell why the operation failed. Nothing of it ends the program:
// a data file with many long lines loads, and a script of many commands runs to its end.
// A line that reports an error, whatever mode its message was given in: "** ERROR **",
// " **ERROR**", "** ERROR (150)" ...
bool lineaDeError(std::string_view l) {
  const std::size_t p = l.find_first_not_of(' ');
  if (p == std::string_view::npos) return false;
  l.remove_prefix(p);
  return l.starts_with("** ERROR") || l.starts_with("**ERROR");
}

int muestra(const Modo& m, const std::vector<std::string>& lineas) {
  EstadoAvisos& e = estado();
  // The errors file is where a user looks after a failure: a message that reports an error goes
  // there too, whatever file its mode names, and reaches standard error once without windows.
  const bool error = std::any_of(lineas.begin(), lineas.end(), lineaDeError);
  if (!e.prefacio.empty()) {
    const std::vector<std::string> p = std::move(e.prefacio);
    e.prefacio.clear();
    if (error) muestra(*buscaModo("SEGUIR"), p);
  }
  if (m.contado) ++e.contados;
  if (m.contado && e.contados > kMensajesArchivados && m.destino != Destino::Errores && !error) {
    if (e.limiteDicho) return 0;
    e.limiteDicho = true;
    const std::vector<std::string> aviso = {
        "* ATENCION * Más de " + std::to_string(kMensajesArchivados) +
        " mensajes en esta operación: los avisos que siguen no se escriben"};
    aVentana(aviso);
    if (kit::sinVentanas()) aConsola(aviso);
    return archiva(Destino::Avisos, aviso, kit::sinVentanas());
  }
  const bool caja = m.titulo && e.contados <= kCajasMaximas;
  // Without windows, what the warnings window would show reaches standard error; a box says it
  // there already.
  const bool consola = m.ventana && kit::sinVentanas();
  const bool enConsola = consola || (caja && kit::sinVentanas());
  int r = archiva(m.destino, lineas, enConsola);
  // Before the files are open the lines reached standard error already.
  if (error && r == 0 && rt::unidadConectada(unidadDe(m.destino))) {
    if (m.destino != Destino::Errores) r = archiva(Destino::Errores, lineas, true);
    if (kit::sinVentanas() && !enConsola) aConsola(lineas);
  }
  if (m.ventana) aVentana(lineas);
  if (consola && !caja) aConsola(lineas);
  if (caja) {
    std::string texto;
    for (std::size_t i = 0; i < lineas.size(); ++i) {
      if (i) texto += '\n';
      texto += lineas[i];
    }
    // The user may open the files while the box waits: the messages so far are theirs. A
    // failure is told and recorded by the files themselves.
    static_cast<void>(ConfirmaMensajes());
    kit::cajaMensaje(m.titulo, texto, m.icono);
  }
  return r;
}

std::vector<std::string> corta(std::span<const std::string> lineas, int ancho, int cuenta) {
  std::size_t n = std::min<std::size_t>(
      {static_cast<std::size_t>(std::max(cuenta, 0)), lineas.size(), kLineasCaja});
  std::size_t w = static_cast<std::size_t>(std::clamp(ancho, 0, kColumnasCaja));
  std::vector<std::string> v;
  v.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    std::string_view l = lineas[i];
    v.emplace_back(recorta(l.substr(0, std::min(w, l.size()))));
  }
  return v;
}

int modoDesconocido(std::string_view modo, std::vector<std::string> lineas) {
  // The text is not lost: it follows the complaint.
  lineas.insert(lineas.begin(),
                "** ERROR ** En AVISOS: modo de aviso desconocido (" + std::string(recorta(modo)) + ")");
  if (lineas.size() > kLineasCaja) lineas.resize(kLineasCaja);
  muestra(*buscaModo("ERROR"), lineas);
  return 1;
}

}  // namespace

namespace {

// The lines as they are shown and filed, in the mode's manner; a message that a live
// AvisosUnaVez has seen already is dropped.
int entrega(std::string_view modo, std::vector<std::string> v) {
  const Modo* m = buscaModo(modo);
  if (!m) return modoDesconocido(modo, std::move(v));
  if (v.empty()) return 0;
  if (EstadoAvisos& e = estado(); e.unaVez > 0 && std::none_of(v.begin(), v.end(), lineaDeError)) {
    std::string clave = m->palabra;
    for (const std::string& l : v) clave += '\n' + l;
    if (!e.yaMostrados.insert(std::move(clave)).second) return 0;
  }
  return muestra(*m, v);
}

}  // namespace

int AVISOS(std::string_view modo, std::span<const std::string> lineas, int ancho, int cuenta) {
  return entrega(modo, corta(lineas, ancho, cuenta));
}

AvisosUnaVez::AvisosUnaVez() { ++estado().unaVez; }
AvisosUnaVez::~AvisosUnaVez() {
  if (--estado().unaVez == 0) estado().yaMostrados.clear();
}

// The lines of one text: those its line ends mark, and those of a caller that composed it as
// segments of 80 characters padded with blanks. A segment that ends in two blanks or more is
// padded, and its line ends there; a line that runs on past 80 characters (a long file name, a
// sentence) is kept whole, neither cut in a word nor cut short at 79 columns.
int AVISOT(std::string_view modo, std::string_view texto) {
  std::string_view t = recorta(texto.substr(0, std::min<std::size_t>(texto.size(),
                                                                     kLineasAviso * kAnchoAviso)));
  std::vector<std::string> lineas;
  for (std::size_t p = 0; lineas.size() < kLineasCaja;) {
    const std::size_t salto = std::min(t.find('\n', p), t.size());
    std::size_t fin = salto;
    for (std::size_t b = p + kAnchoAviso; b < salto; b += kAnchoAviso)
      if (t[b - 1] == ' ' && t[b - 2] == ' ') {
        fin = b;
        break;
      }
    lineas.emplace_back(recorta(t.substr(p, fin - p)));
    if (fin >= t.size()) break;
    p = fin == salto ? fin + 1 : fin;
    if (p >= t.size()) break;
  }
  return entrega(modo, std::move(lineas));
}

int AVISO1(std::string_view modo, std::string_view texto) {
  std::string l(texto.substr(0, std::min<std::size_t>(texto.size(), kAnchoAviso)));
  return AVISOS(modo, std::span<const std::string>(&l, 1), kAnchoAviso, 1);
}

int AVISOSF(std::string_view modo, std::span<const std::string> lineas, int ancho, int cuenta) {
  int r = AVISOS(modo, lineas, ancho, cuenta);
  if (!mismaPalabra(modo, "ERROR")) return r;
  AVISO1("ERROR", "ERROR FATAL. Fin del programa");
  if (EstadoProceso <= 0) EstadoProceso = 1;
  if (++estado().informesFatales >= kInformesFatales) {
    std::string fin[2] = {"Demasiados avisos de INFORMACIÓN o ATENCIÓN", "Fin del programa"};
    AVISOS("ERROR", fin, kAnchoAviso, 2);
    FinPrograma("Fin del programa");
  }
  return r;
}

void ErrorIrrecuperable(std::string_view rutina) {
  std::string r(recorta(rutina));
  AVISO1("IFERR", "** ERROR ** irrecuperable: " + r + " nError: " + std::to_string(nError));
  // The errors file's name is shown whole, however long its folder's path, so that the user
  // can find it.
  std::vector<std::string> caja = {"** ERROR ** irrecuperable", "   Detectado en: " + r,
                                   "   Ver archivo: " + textoDeNombre(NombreArchivoGlobal("NFERR")),
                                   "Fin del proceso"};
  nError = -1;
  EstadoProceso = 1;
  AnotaFallo(Fallo::Irrecuperable);
  // The report and everything before it are in the files before anything else happens (its
  // box sends the user to the errors file). A failure is told and recorded by the files
  // themselves, and the run has failed already.
  static_cast<void>(ConfirmaMensajes());
  muestra(*buscaModo("ERROR_NoA"), caja);
  static_cast<void>(ConfirmaMensajes());
}

void AvisoConsola(std::string_view linea) {
  if (kit::sinVentanas()) aConsola({std::string(linea)});
}

bool PrimeraVezEnOrden(std::string_view clave) { return estado().dichos.emplace(clave).second; }

void PonPrefacioError(std::vector<std::string> lineas) { estado().prefacio = std::move(lineas); }

void PonSumideroVentanaAvisos(SumideroVentanaAvisos sumidero) { estado().sumidero = std::move(sumidero); }

const std::vector<std::string>& LineasVentanaAvisos() { return estado().ventana; }

int MensajesContados() { return estado().contados; }

void AnotaErrorDatos() { ++estado().erroresDatos; }

int ErroresDatos() { return estado().erroresDatos; }

void ErrorDeDatos(std::string_view donde, std::string_view linea, std::string_view que) {
  // One text, so that a long file name is kept whole on its line.
  std::string texto = "** ERROR ** En la " + (donde.empty() ? std::string("línea") : std::string(donde)) + ":\n";
  texto += "   " + std::string(linea) + "\n";
  texto += "   " + std::string(que);
  AVISOT("SEGUIR", texto);
  AnotaErrorDatos();
}

void ReiniciaContadoresAvisos() {
  EstadoAvisos& e = estado();
  e.contados = 0;
  e.erroresDatos = 0;
  e.informesFatales = 0;
  e.limiteDicho = false;
  e.archivosFallidos.clear();
  e.prefacio.clear();
  e.dichos.clear();
}

void ReiniciaAvisos() {
  ReiniciaContadoresAvisos();
  estado().ventana.clear();
}

}  // namespace korvane
