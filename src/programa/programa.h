// The state of the program that every subsystem may read or set: the switches and limits that
// the start-up and every load reset, the flags of the run that the windows follow, and the
// services a long computation asks of whatever hosts it (the checkpoint, the status bar, the
// nonlinear run's dialog). It is not the frame's: the analysis and the other computations
// include this header and no header of the frame, so that they build and run without the
// frame's menus and windows in view. The frame defines the services and resets the state.
#pragma once
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rt/globals.h"

namespace korvane {

// Solver failures are shown in boxes only while one of them is 1 (the genetic algorithm
// clears them around its runs).
extern int AvisosAnalisis;
extern int AvisosPivote;
// In-memory copies of the assembled matrix only while NEQ x band is not above this.
extern int LimiteMatrizMemoria;          // 60000
extern int LimiteEstadosSimples;         // 99
extern int LimiteVariablesDiseno;        // 1000
extern int LimiteFactoresEscala;         // 5000
// "ANAL" while a plain analysis model is loaded, "DISE" for a design problem.
extern std::string ModoPrograma;
// Set to 1 by the load just before the analysis model is read.
extern int LeerModeloAnalisis;
// Set when a model has been loaded and read.
extern int ModeloDibujable;
// Envelope member lists held on logical files (Korvane.par "SI").
extern int ListasEnvolventesEnArchivo;
// Detailed genetic-algorithm output.
extern int EscrituraAG;
// 1 while the genetic-algorithm graphs go to the printer.
extern int ImprimiendoGraficos;
// Run flags of the commands 40118, 40156, 40039, 40040 and 40041, in this order; the function
// windows are drawn only while one is set.
extern std::array<int, 5> BanderasEjecucion;
// State of the function windows that the start-up and every load reset (the plots and the
// SQP solver own its meaning): the current history row (0 none), the solver's repeat of an
// iteration (a recording refresh then rewrites the current row), the reset of the graph
// attributes at the next drawing, function windows drawn once, and the first-time flags of the
// history graphs (the y range of the sensitivities fixed, the property, geometry and user
// variable graphs drawn).
extern int NITFUN, RepiteIteracion, IniciarAtributos, FuncionesDibujadas;
struct PrimerasGraficasKorvane {
  int rangoSensibilidades = 0, propiedades = 0, geometria = 0, usuario = 0;
};
extern PrimerasGraficasKorvane PrimerasGraficas;
// Number of the command whose long operation runs now (0 when none).
extern int OperacionEnCurso;
// ---- Services of the host ------------------------------------------------------------------

// The checkpoint of a long computation: handles every pending message without waiting, then
// refreshes the time field.
void ProcesarMensaje();
// The status bar. Modes "TEXTO" (text cut to 80), "NUMERO", "TEXNUM" (text then number),
// "LIMPIA" (all fields blank). The current window is restored afterwards.
void BarraEstado(int campo, std::string_view modo, std::string_view texto = {}, int numero = 0);

// ---- The nonlinear run's dialog -------------------------------------------------------------

// What the analysis shows (set before each call) and the two stop thresholds the dialog sets:
// the analysis waits for the user at a step past the step threshold or after an increment past
// the increment threshold. INT_MAX: no more stops.
struct EstadoDialogoANL {
  int paso = 0, aceptados = 0;
  double lambda = 0.0, dlambda = 0.0;
  int umbralPasos = 1, umbralIncrementos = 1;
  bool abierto = false;
};
extern EstadoDialogoANL DialogoANL;
// Modes "ABRIR" (the title, the evolution window), "ESPERAR" (the counts, and the user's
// choice: "Seguir" EstadoProceso 0 with the thresholds read back, "Seguir sin paradas" -2,
// "Parar" 3; headless -2 unless a button is queued), "SEGUIR" (the counts; "Parar" pressed
// meanwhile answers 3), "CERRAR-C". Only while ModoPrograma is "ANAL".
void dia_AnalisisNoLineal(std::string_view modo, std::string_view titulo);
// The title of a nonlinear run by TIPAN, GD and the axial-force option.
std::string TituloAnalisisNoLineal(std::string_view tipan, std::string_view gd, bool axil);

// ---- What the host carries out for the subsystems ------------------------------------------
// The frame defines these: a subsystem fills its steps and commands, reads the messages of its
// own modal loops and asks for the dialogs below through this header, never through the
// frame's, so that the frame sits above every subsystem it runs.

// ---- The message record ---------------------------------------------------------------------

struct RegistroMensaje {
  int ventana = 1;    // handle of the window the message belongs to
  int valor = 0;      // key code or mouse button
  int estado = -1;    // key-and-button state word, -1 when absent
  int x = 0, y = 0;   // pointer in kit units 0..10000
  int comando = 0;    // menu-item identifier (command number)
  std::string texto;  // a line entered in a text-editor window
};
// The record of the current message.
extern RegistroMensaje Registro;

namespace kit {
struct Mensaje;
}
// The record of a message of the kit, for the modal loops that wait for messages themselves.
RegistroMensaje RegistroDeMensaje(const kit::Mensaje& m);

// ---- Steps and commands --------------------------------------------------------------------

// A step of the start-up, a load, an analysis or the shut-down, filled by the subsystem that
// owns it. The argument is the data file's name where the step needs it (load), else empty.
// 0 done, not 0 failed (message already written).
using Paso = std::function<int(const std::string& archivo)>;
// Fills (or, with an empty function, empties) a named step; false when no step has that name.
bool FijaPaso(std::string_view nombre, Paso paso);
bool PasoFijado(std::string_view nombre);

// Waits for the next message and hands it on by type; with the mode "ProcesarMensaje"
// handles the message already in the record.
void LeerMensaje(RegistroMensaje& registro, int& tipo, std::string_view modo = {});

// Handlers that later subsystems give for the messages of their windows.
using ManejadorMensaje = std::function<void(RegistroMensaje& registro, int tipo)>;
// A line entered in the command editor (type 14).
void FijaManejadorLineaComando(ManejadorMensaje m);

using Orden = std::function<void(RegistroMensaje& registro)>;
// Carries out the command in registro.comando.
void ProcesaMensajesMenu(RegistroMensaje& registro);
// Gives a command its handler (the subsystem that owns it); false when the number is none of
// the commands the frame dispatches.
bool RegistraOrden(int numero, Orden orden);
// True when a model is loaded; otherwise the notice "No hay ningún modelo cargado." naming the
// command, EstadoProceso 2 and false.
bool HayModeloCargado(std::string_view donde);

// ---- Dialogs and windows that the host shows -----------------------------------------------

// Joins the lines, each cut to the width, into a Yes/No box; respuesta 1 for Yes, else 0.
void PreguntaSiNo(const std::vector<std::string>& lineas, int ancho, int cuenta, int& respuesta);

// Progress dialog of long runs: i = 0 opens it (modeless) with the label (8 characters; blank
// keeps the usual one); 0 < i <= n shows i of n, the two values and the bar at 1000 i / n;
// i > n closes it; i < 0 does nothing. It does not process pending messages.
void dia_Progreso(int i, int n, float v1, float v2, std::string_view etiqueta);
struct EstadoProgreso {
  bool abierto = false;
  int i = 0, n = 0;
  float v1 = 0.0f, v2 = 0.0f;
  std::string etiqueta;
  int barra = 0;  // 0..1000
};
const EstadoProgreso& ProgresoActual();

// The wait dialog: "ABRIR" with two lines and a word ("ESPERE" / "WAIT"), "ESPERAR",
// "CERRAR"; any other mode is an error naming it.
void DiaTexto(std::string_view modo, std::string_view linea1 = {}, std::string_view linea2 = {},
              std::string_view palabra = {});

// Trace "Pasa por: " + text, a "SEGUIR" message and an empty line, when the level is below 2.
void PasaPor(std::string_view texto, int nivel);

// Layout 1 the usual bar, 2 the bar of the isoline run; every field is cleared.
void FormatoBarraEstado(int formato);

// The program's parameter and configuration files (Korvane.par, Vodidide.par) as read.
constexpr int NumRecientes = 4;
struct ConfiguracionKorvane {
  std::string configuracionPorDefecto = "SI";
  std::string configuracionUsuario = "NO";
  std::string archivoConfiguracion = "nulo";
  int idioma = 1;
  std::string carpetaTrabajo;
  std::string ultimoArchivo;
  std::array<std::string, NumRecientes> recientes;
};
extern ConfiguracionKorvane Configuracion;

// The window set.
struct VentanasKorvane {
  int modeloAbierto = 0;                 // a model window is open
  int iMCount = 0;                       // model panes 1..4
  std::array<int, 4> hModelo{-1, -1, -1, -1};
  int funcionesDefinidas = 0;            // function windows defined
  int iFCount = 0;                       // function windows 1..11
  std::array<int, 11> hFuncion{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  int nTextos = 8;                       // text windows
  int nTextosAbiertos = 0;               // the text windows of the layout
  std::array<int, 8> hTexto{-1, -1, -1, -1, -1, -1, -1, -1};
  int hAvisos = -1;                      // the warnings window
  int superficieAbierta = 0;             // the surface window
  int hSuperficie = -1;
  std::string disposicion = "M";         // layout code
  int W = 800, H = 600;                  // size of the set, pixels
  int b = 4, t = 20;                     // border width and title height of a child window
};
extern VentanasKorvane Mp_Ventanas;
// Shows a file in the first text window of the layout (or in a window of its own).
void MuestraArchivoEnTexto(const std::string& archivo);

// The interface state of the model windows.
struct EstadoInterfazKorvane {
  int modeloSolido = 0, solidoConAristas = 0, modeloAlambre = 0, modeloPuntos = 0,
      modeloLineas = 1;
  int LadosSolidos = 24;
  float opacidad = 1.0f;
  int transparencia = 0, iluminacion = 0, ocultas = 1, sombreadoPlano = 0;
  float alfaTransparencia = 0.8f;
  int cursorOcupado = 0;                 // busy-cursor shape
  std::array<int, 4> modosRaton{};       // rotation, 3-D zoom, pan, fourth drag mode
  std::string ventanaSeleccion = "Rectangular";
  std::string TipoMapa = "GEOM";
  int numerarNudos = 0, numerarElementos = 0, etiquetarNudos = 0, etiquetarElementos = 0;
  int recalculaCaja = 1;
  int seleccionMostrada = 0;
  std::array<int, 5> guardados{};        // the drawing-mode flags saved by ActMenusDibujo
};
extern EstadoInterfazKorvane EstadoInterfaz;

}  // namespace korvane
