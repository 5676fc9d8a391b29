// The command dispatcher: one table of command numbers to handlers. Menus, tool buttons, the
// command editor and the start-up all come through here.
#include <algorithm>
#include <map>

#include "files/files.h"
#include "frame/frame.h"
#include "frame/frame_interno.h"
#include "platform/kit/kit.h"
#include "platform/rt/estado_salida.h"
#include "platform/rt/globals.h"
#include "platform/rt/reloj.h"
#include "platform/rt/texto.h"
#include "platform/rt/texto.h"

#ifndef KORVANE_VERSION
#define KORVANE_VERSION "0.0.0"
#endif

namespace korvane {

namespace {

struct EntradaOrden {
  int numero;
  const char* nombre;
  bool larga;  // a long operation: refused while another runs
};

// Every command the program's menus name. The frame carries out its own (4001, 40120, 40124,
// 40145, the recent files); the others get their handler from their subsystem.
constexpr EntradaOrden TablaOrdenes[] = {
    {1355, "Representación de superficies", false},
    {4001, "Finalizar proceso actual", false},
    {4003, "Numeración de elementos lineales", false},
    {4005, "Numeración de nudos", false},
    {4006, "Numeración de elementos poligonales", false},
    {4009, "Etiquetas de elementos lineales", false},
    {4010, "Etiquetas de nudos", false},
    {4011, "Etiquetas de elementos poligonales", false},
    {4012, "Etiquetas de restricciones", false},
    {4013, "Listas de numeración", false},
    {4024, "Estados de carga iniciales", false},
    {4025, "Limpiar modelo", false},
    {4027, "Nudos sólidos", false},
    {20010, "Seleccionar todo", false},
    {20011, "Anular selección", false},
    {20012, "Invertir selección", false},
    {20013, "Selección precedente", false},
    {20014, "Mostrar lo seleccionado", false},
    {20015, "Selección de partes de un modelo", false},
    {20016, "Girar el modelo", false},
    {20017, "Desplazar el modelo", false},
    {20018, "Ampliar el modelo", false},
    {20019, "Seleccionar con una ventana", false},
    {20020, "Ampliar una ventana", false},
    {20021, "Ventana elíptica", false},
    {20022, "Vista XYZ 2", false},
    {20023, "Vista XYZ 3", false},
    {20024, "Vista XYZ 4", false},
    {20025, "Ampliar símbolos", false},
    {20026, "Reducir símbolos", false},
    {20027, "Símbolos a escala inicial", false},
    {20028, "Triedro de ejes globales", false},
    {40023, "Malla de puntos", false},
    {40039, "Optimización", true},
    {40040, "Optimización", true},
    {40041, "Optimización", true},
    {40058, "Vista inicial del modelo", false},
    {40072, "Escritura de datos del análisis", false},
    {40099, "Proyección", false},
    {40100, "Escritura de resultados del análisis", false},
    {40110, "Color de la leyenda", false},
    {40116, "Deformada", false},
    {40118, "Diseño automático", true},
    {40120, "Analizar", true},
    {40121, "Algoritmos genéticos", true},
    {40127, "Optimizar con isolíneas", true},
    {40123, "Ver no deformada", false},
    {40124, "Salir", false},
    {40125, "Ver restricciones", false},
    {40131, "Esfuerzos axiales (N)", false},
    {40141, "Malla de elementos", false},
    {40145, "Cargar datos", true},
    {40155, "Mapa de propiedades", false},
    {40156, "Criterio de optimalidad", true},
    {40160, "Proyección", false},
    {40168, "Mapa de materiales", false},
    {40180, "Estado de carga anterior", false},
    {40206, "Estado de carga siguiente", false},
    {40209, "Modelo sólido", false},
    {40223, "Gráfico de la función objetivo", false},
    {40237, "Modelo sólido con aristas", false},
    {40243, "Editor de comandos", false},
    {40245, "Ejes del modelo", false},
    {40250, "Ver rango", false},
    {40252, "Ejes de elementos", false},
    {40260, "Colores", false},
    {40263, "Líneas graduadas", false},
    {40290, "Puntero de nudos y elementos", false},
    {40297, "Diagramas sólidos", false},
    {40299, "Diagramas lineales", false},
    {40300, "Ver cargas", false},
    {40305, "Colores iniciales", false},
    {40311, "Vista XYZ 1", false},
    {40312, "Reducir perfiles", false},
    {40315, "Ampliar perfiles", false},
    {40316, "Gráfico de superficie", false},
    {40322, "Gráfico de superficie", false},
    {40324, "Gráfico de superficie", false},
    {40325, "Gráfico de superficie", false},
    {40326, "Gráfico de superficie", false},
    {40328, "Gama de grises", false},
    {40331, "Colores suavizados", false},
    {40335, "Representación de modelos AG", false},
    {40332, "Malla implosionada", false},
    {40334, "Perfiles a escala 1", false},
    {40336, "Valores de cargas", false},
    {40505, "Guardar imagen de la ventana", false},
    {40506, "Imprimir ventana", false},
    // The result maps of the model view, outside the ranges (the result-map dispatcher).
    {41100, "Mapa de geometría", false},
    {41110, "Mapa de desplazamientos", false},
    {41111, "Mapa de desplazamientos", false},
    {41112, "Mapa de desplazamientos", false},
    {41113, "Mapa de desplazamientos", false},
    {41114, "Mapa de desplazamientos", false},
    {41115, "Mapa de desplazamientos", false},
    {41116, "Mapa de desplazamientos", false},
    {41121, "Mapa de fuerzas en nudos", false},
    {41122, "Mapa de fuerzas en nudos", false},
    {41123, "Mapa de fuerzas en nudos", false},
    {41124, "Mapa de fuerzas en nudos", false},
    {41125, "Mapa de fuerzas en nudos", false},
    {41126, "Mapa de fuerzas en nudos", false},
    {41131, "Mapa de reacciones", false},
    {41132, "Mapa de reacciones", false},
    {41133, "Mapa de reacciones", false},
    {41134, "Mapa de reacciones", false},
    {41135, "Mapa de reacciones", false},
    {41136, "Mapa de reacciones", false},
    {41141, "Mapa de esfuerzos", false},
    {41142, "Mapa de esfuerzos", false},
    {41143, "Mapa de esfuerzos", false},
    {41144, "Mapa de esfuerzos", false},
    {41145, "Mapa de esfuerzos", false},
    {41146, "Mapa de esfuerzos", false},
    {41151, "Mapa de tensiones", false},
    {41152, "Mapa de tensiones", false},
    {41153, "Mapa de tensiones", false},
    {41154, "Mapa de tensiones", false},
    {41155, "Mapa de tensiones", false},
    {41156, "Mapa de tensiones", false},
    {41157, "Mapa de tensiones", false},
    {41158, "Mapa de tensiones", false},
    {41159, "Mapa de tensiones", false},
    {41160, "Mapa de tensiones", false},
    {41170, "Mapa de restricciones", false},
    {41171, "Mapa del diseño", false},
};

bool enRangos(int n) {
  return (n >= 4000 && n <= 4027) || (n >= 20000 && n <= 20028) || (n >= 40003 && n <= 40336);
}

bool esReciente(int n) { return n >= PrimeraOrdenReciente && n < PrimeraOrdenReciente + NumRecientes; }

// Any file, chosen in the file chooser, shown as text.
void abreComoTexto() {
  std::string archivo;
  if (!kit::eligeArchivo("Abrir archivo como texto",
                         "Datos del modelo (*.kvz)|*.kvz|Datos PEMO (*.pqf)|*.pqf|"
                         "Datos gráficos (*.grf)|*.grf|",
                         Configuracion.carpetaTrabajo, archivo)) {
    EstadoProceso = 2;
    return;
  }
  archivo = frame::RutaAbsoluta(archivo);
  kit::Ventana v = kit::abreEditor(textoDeNombre(archivo));
  kit::colocaVentana(v, 1000, 500, 8000, 7000);
  if (!kit::abreArchivoEnEditor(v, archivo)) {
    kit::cierraVentana(v);
    frame::Aviso("ERROR", "** ERROR ** En Abrir archivo como texto\nNo se puede leer el archivo\n" +
                              textoDeNombre(archivo));
    EstadoProceso = 1;
  }
}

// The frame's own commands: true when the number is one of them.
bool ordenPropia(int n) {
  if (n == OrdenAbrirTexto) {
    abreComoTexto();
  } else if (n == OrdenAyuda) {
    // Without windows the user is told the help's file, which any browser opens.
    if (!kit::muestraAyuda("indice.html")) {
      const std::string archivo = kit::archivoAyuda("indice.html");
      if (archivo.empty()) {
        frame::Aviso("INFORMACION", "* AVISO * En Ayuda\nNo se encuentra el archivo de la ayuda (indice.html) en la\n"
                                    "carpeta de la instalación: instale de nuevo el programa.");
        // No help shown: the command failed.
        AnotaFallo(Fallo::Orden);
      } else kit::cajaMensaje("Ayuda de Korvane", "La ayuda está en el archivo " + textoDeNombre(archivo),
                            kit::Icono::Informacion);
    }
  } else if (n == OrdenAcercaDe) {
    kit::cajaMensaje("Acerca de Korvane",
                     "Korvane   Versión " KORVANE_VERSION
                     "\nAnálisis y optimización de estructuras",
                     kit::Icono::Informacion);
  } else if (n == OrdenMatrices) {
    dia_Matrices();
  } else if (n == OrdenTablaPerfiles) {
    dia_BasePerfiles();
  } else if (n == OrdenBaseMateriales) {
    dia_BaseMateriales();
  } else if (n >= PrimeraOrdenDisposicion && n < PrimeraOrdenDisposicion + NumDisposiciones) {
    if (DisposicionVentanas(DisposicionDeOrden(n), true) != 0)
      EstadoProceso = 1;
    else
      RedibujaVentanas();
  } else {
    return false;
  }
  return true;
}

const EntradaOrden* entrada(int n) {
  for (const auto& e : TablaOrdenes)
    if (e.numero == n) return &e;
  return nullptr;
}

// What asked the long command that runs to stop; empty while nothing did. And what the command
// was doing then (its progress text in the status bar), to say where it stopped.
std::string& interrupcionPedida() {
  static std::string por;
  return por;
}
std::string& lugarInterrupcion() {
  static std::string donde;
  return donde;
}

std::map<int, Orden>& manejadores() {
  static std::map<int, Orden> m;
  return m;
}

Orden& despachadorMapas() {
  static Orden d;
  return d;
}

std::string descripcion(int n) {
  std::string nombre = NombreOrden(n);
  return "La orden " + std::to_string(n) + (nombre.empty() ? "" : " (" + nombre + ")");
}

// A recent-files entry: the file whose name is known is loaded without the file chooser.
void ordenReciente(int n) {
  const std::string archivo = Configuracion.recientes[n - PrimeraOrdenReciente];
  if (archivo.empty()) return;
  if (!kit::existeArchivo(archivo)) {
    frame::Aviso("ATENCION", "* ATENCION * En Archivos recientes\nNo existe el archivo\n" +
                                 textoDeNombre(archivo) +
                                 "\nSe quita de la lista de archivos recientes.");
    QuitaReciente(archivo);
    return;
  }
  // While a long operation runs the load is refused before the process state changes, so
  // that the running work does not take the request for a stop.
  if (OperacionEnCurso != 0) {
    EmpiezaOperacionLarga(40145);
    return;
  }
  ArchivoDatos = archivo;
  EstadoProceso = -5;
  CargarDatos();
}

// The image of the current window (or of the first model pane) into a file chosen by the
// user; the format is the extension's.
void ordenImagen() {
  kit::Ventana v = kit::ventanaActual();
  if (!kit::ventanaDeDibujo(v) && Mp_Ventanas.iMCount > 0) v = Mp_Ventanas.hModelo[0];
  std::string archivo;
  if (!kit::eligeArchivo("Guardar imagen de la ventana", FiltroImagenes, Configuracion.carpetaTrabajo,
                         archivo, true))
    return;
  if (!kit::dibuja()) {
    frame::Aviso("ATENCION", std::string("* ATENCION * En Guardar imagen\n") + kit::SinDibujo);
    return;
  }
  // A picture asked of a program that draws and not written (no pane, a kind of file it does
  // not write, a folder that cannot take it) fails the command.
  if (!kit::ventanaDeDibujo(v)) {
    frame::Aviso("ATENCION", "* ATENCION * En Guardar imagen\nNo hay ninguna ventana gráfica para " + archivo);
    EstadoProceso = 1;
    return;
  }
  if (kit::guardaImagen(v, archivo) != 0) {
    frame::Aviso("ATENCION", "* ATENCION * En Guardar imagen\n" + kit::motivoImagen());
    EstadoProceso = 1;
  }
}

// The current window (or the first model pane) printed through the printer's dialog; a
// cancelled dialog prints nothing and says nothing.
void ordenImprimir() {
  kit::Ventana v = kit::ventanaActual();
  if (!kit::ventanaDeDibujo(v) && Mp_Ventanas.iMCount > 0) v = Mp_Ventanas.hModelo[0];
  if (!kit::dibuja()) {
    frame::Aviso("ATENCION", std::string("* ATENCION * En Imprimir ventana\n") + kit::SinDibujo);
    return;
  }
  if (!kit::ventanaDeDibujo(v)) {
    frame::Aviso("ATENCION", "* ATENCION * En Imprimir ventana\nNo hay ninguna ventana gráfica que imprimir");
    return;
  }
  std::string motivo;
  if (kit::imprimeVentana(v, motivo) == 2)
    frame::Aviso("ATENCION", "* ATENCION * En Imprimir ventana\n" + motivo);
}

}  // namespace

std::string NombreOrden(int numero) {
  const EntradaOrden* e = entrada(numero);
  return e ? e->nombre : "";
}

bool RegistraOrden(int numero, Orden orden) {
  if (!(enRangos(numero) || numero == 1355)) return false;
  if (orden)
    manejadores()[numero] = std::move(orden);
  else
    manejadores().erase(numero);
  return true;
}

void FijaDespachadorMapas(Orden orden) { despachadorMapas() = std::move(orden); }

void OrdenNoDisponible(int numero) {
  frame::NoDisponible(descripcion(numero));
  AnotaFallo(Fallo::Orden);
}

void frame::PideInterrupcion(std::string_view por) {
  if (OperacionEnCurso != 0 && interrupcionPedida().empty()) {
    interrupcionPedida() = por;
    lugarInterrupcion() = std::string(recortaAmbos(kit::textoDeBarraEstado(6)));
  }
}

bool EmpiezaOperacionLarga(int orden) {
  if (OperacionEnCurso != 0) {
    frame::Aviso("ATENCION", "* ATENCION * " + descripcion(orden) +
                                 " no puede empezar mientras sigue " + descripcion(OperacionEnCurso) +
                                 ".\nUse \"Finalizar proceso actual\" para detenerla.");
    AnotaFallo(Fallo::Orden);
    return false;
  }
  OperacionEnCurso = orden;
  kit::pulsaBoton(orden, true);
  CursorOcupado();
  // A short pause lets the window repaint before the work starts (nothing to repaint
  // without windows).
  kit::pausa(0.1);
  return true;
}

void TerminaOperacionLarga(int orden) {
  // An interrupted command says so, whatever state its work left (a run that stops at its
  // checkpoint may end quietly, as if it had finished). Without a box: the user who stopped it
  // needs no answer to give; the warnings (standard error without windows) keep the line.
  if (OperacionEnCurso == orden && !interrupcionPedida().empty()) {
    frame::Aviso("SEGUIR", "* ATENCION * En " + NombreOrden(orden) + "\nProceso interrumpido por " +
                                 interrupcionPedida() + ".");
    // The listings it was writing end where it stopped: a later reader learns that they are
    // not complete, and where the command was.
    const std::string& donde = lugarInterrupcion();
    MarcaListadosIncompletos("proceso interrumpido por " + interrupcionPedida() + " en " + NombreOrden(orden) +
                             (donde.empty() ? std::string() : " (" + donde + ")"));
    interrupcionPedida().clear();
    AnotaFallo(Fallo::Interrupcion);
  }
  // What the command's cycles owed to a pane nobody saw is drawn once, now.
  for (const char* paso : {"DibujosDebidos", "FuncionesDebidas"})
    if (OperacionEnCurso == orden && PasoFijado(paso)) frame::EjecutaPasoDibujo(paso);
  if (OperacionEnCurso == orden) frame::TerminaSalidasOrden();
  kit::pulsaBoton(orden, false);
  if (OperacionEnCurso == orden) OperacionEnCurso = 0;
  CursorFlecha();
  if (OperacionEnCurso == 0) MensajesVentanasPendientes();
}

namespace {

void despachaOrden(RegistroMensaje& registro) {
  const int n = registro.comando;
  if (esReciente(n)) {
    ordenReciente(n);
    return;
  }
  if (ordenPropia(n)) return;
  if (n == OrdenGuardarImagen) {
    ordenImagen();
    return;
  }
  if (n == OrdenImprimirVentana) {
    ordenImprimir();
    return;
  }
  if (!(enRangos(n) || n == 1355)) {
    // Outside the menus' ranges: the result-map commands.
    if (despachadorMapas())
      despachadorMapas()(registro);
    else
      OrdenNoDisponible(n);
    return;
  }
  switch (n) {
    case 4001:
      frame::PideInterrupcion("la orden 4001 (Finalizar proceso actual)");
      EstadoProceso = 10;
      BarraEstado(6, "TEXTO", "Proceso interrumpido");
      return;
    case 40124:
      EstadoProceso = -1;
      return;
    case 40145:
      CargarDatos();
      return;
    case 40120:
      Analizar();
      return;
    default:
      break;
  }
  auto it = manejadores().find(n);
  if (it == manejadores().end()) {
    OrdenNoDisponible(n);
    return;
  }
  const EntradaOrden* e = entrada(n);
  if (e && e->larga) {
    if (!EmpiezaOperacionLarga(n)) return;
    // The run flags that the function windows read: set while the run starts; the stress
    // ratio and the commands 40039 and 40040 clear theirs after the run.
    int bandera = -1;
    bool seBorra = false;
    switch (n) {
      case 40118: bandera = 0; break;
      case 40156: bandera = 1; seBorra = true; break;
      case 40039: bandera = 2; seBorra = true; break;
      case 40040: bandera = 3; seBorra = true; break;
      case 40041: bandera = 4; break;
      default: break;
    }
    if (bandera >= 0) BanderasEjecucion[bandera] = 1;
    Orden orden = it->second;  // a copy: the handler may register commands itself
    orden(registro);
    if (bandera >= 0 && seBorra) BanderasEjecucion[bandera] = 0;
    TerminaOperacionLarga(n);
    // A design run lists its results: the layout's first text window shows the listing, as
    // after an analysis.
    if (bandera >= 0 && Mp_Ventanas.nTextosAbiertos > 0 && IFSAL != 0) MuestraArchivoEnTexto(NombreArchivoGlobal("NFSAL"));
    return;
  }
  Orden orden = it->second;
  orden(registro);
}

}  // namespace

void ProcesaMensajesMenu(RegistroMensaje& registro) {
  // The message limits hold per load and per command; a command that arrives while a long one
  // runs (the interrupt, at a checkpoint) belongs to the running one.
  const bool propia = OperacionEnCurso == 0;
  if (propia) ReiniciaContadoresAvisos();
  despachaOrden(registro);
  if (propia && OperacionEnCurso == 0) frame::TerminaSalidasOrden();
}

namespace frame {

void TerminaSalidasOrden() {
  if (ConfirmaArchivos() != 0 && EstadoProceso == 0) EstadoProceso = 1;
}

}  // namespace frame

}  // namespace korvane
