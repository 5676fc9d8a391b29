// The GUI kit in its own terms. The program's code calls only this; the backend (windows or
// headless) is chosen at start-up. Texts are the program's CP1252; the backend converts.
//
// Headless backend: no windows. Messages come from an input stream (standard input unless a
// test gives another), one a line: a number is a menu command, any other line is typed into
// the command editor; the end of the input asks to leave (a close request of the main
// window, again at every further wait). Message boxes write their caption and lines to
// standard error and answer the default (or a queued answer). Dialogs keep their fields in
// memory; the file chooser takes the next input line as the file name. Windows, status bar,
// cursor, menus and tool buttons are kept as state that tests read.
//
// Window backend (FLTK): the same state is kept, and shown: the frame at 80 % of the screen
// with its menu bar, tool bar, client area and status bar; child windows with a title strip
// placed in kit units of the client area; boxes, choosers and dialogs as modal windows.
// Messages come from the window system's events, in the same queue.
#pragma once
#include <functional>
#include <initializer_list>
#include <istream>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace korvane::kit {

// ---- Backend ---------------------------------------------------------------------------

enum class Backend { SinVentanas, Ventanas };
// Chooses the backend: headless when KORVANE_KIT is "headless" or no display can be opened
// (the display is tried before the toolkit touches it, since the toolkit ends the process on
// a display it cannot open); else the windows, with the frame shown at 80 % of the screen.
Backend iniciaKit();
// True when the program runs without windows.
bool sinVentanas();
// Back to the state of a fresh start (no windows, no messages, no boxes, standard input, the
// headless backend). For tests.
void reiniciaKit();
// A pause that keeps the windows painted and their events queued (headless: none, nothing
// is shown).
void pausa(double segundos);

// ---- Windows by handle -----------------------------------------------------------------

using Ventana = int;
constexpr Ventana VentanaPrincipal = 1;  // the frame window, always there
constexpr Ventana NingunaVentana = 0;

// Child window with its title, placed in kit units (0..10000 of the frame's client area).
Ventana abreVentana(std::string_view titulo, int x = 0, int y = 0, int ancho = 10000,
                    int alto = 10000);
void cierraVentana(Ventana v);
bool existeVentana(Ventana v);
void seleccionaVentana(Ventana v);
Ventana ventanaActual();
void tituloVentana(Ventana v, std::string_view titulo);
std::string tituloDeVentana(Ventana v);
// Client size in pixels (headless: 800 x 600 unless set by fijaTamano). A child window is
// drawn with a border of BordeVentana and a title strip of TituloVentana pixels around it.
void tamanoVentana(Ventana v, int& ancho, int& alto);
void fijaTamano(Ventana v, int ancho, int alto);
// Handles of the open windows other than the frame, in the order they were opened.
std::vector<Ventana> ventanasAbiertas();
// Place of a child window in kit units of the frame's client area (as opened or moved).
void colocaVentana(Ventana v, int x, int y, int ancho, int alto);
void lugarDeVentana(Ventana v, int& x, int& y, int& ancho, int& alto);
constexpr int BordeVentana = 4;
constexpr int TituloVentana = 20;

// ---- Drawing panes (OpenGL) ---------------------------------------------------------------

// A child window whose client area the program draws itself. With windows the callback runs
// whenever the window system wants the pane drawn (exposure, resize, redibujaVentana), with
// the pane's GL context current and its client size in pixels; the buffers are swapped
// after it. Headless the kit never calls it: the off-screen GL layer draws with it.
using DibujoVentana = std::function<void(Ventana v, int ancho, int alto)>;
// An empty callback makes the pane plain again.
void fijaDibujo(Ventana v, DibujoVentana dibujo);
// Asks for the pane to be drawn at the next turn of the event loop (headless: nothing).
void redibujaVentana(Ventana v);
// Makes the pane's on-screen GL context current, for drawing outside the callback (display
// lists, front-buffer replays); false headless or while the pane has no context.
bool contextoVentana(Ventana v);
// Shows what was drawn into the back buffer outside the callback.
void intercambiaBuffers(Ventana v);
// Leaves no on-screen GL context current (an off-screen context is about to be made current:
// a thread has one kind current at a time); the next contextoVentana makes its pane's again.
void sueltaContextoVentanas();
// The share group of the on-screen contexts: a number that changes whenever a pane is given a
// context while no other pane has one (the window system then starts a new group, and the
// display lists of the old one are gone with its last context); 0 headless.
int grupoContextosPantalla();

// ---- Messages ----------------------------------------------------------------------------

// Message types. The numbered ones are fixed by the program's callers; the others have
// numbers of the kit's own. Keys, buttons and moves come from the child windows; a move only
// while a button is held.
enum TipoMensaje : int {
  MsjNinguno = 0,
  MsjTecla = 1,          // valor: key code (cursor keys 258..261, Escape 27)
  MsjMenu = 2,           // valor: command number of the menu item or tool button
  MsjRedimension = 3,
  MsjBotonAbajo = 4,     // valor: mouse button
  MsjBotonArriba = 5,
  MsjRaton = 6,          // mouse move (while a button is held, or see mensajesMovimiento)
  MsjCierre = 9,         // close request of the window
  MsjExposicion = 11,
  MsjBotonDialogo = 13,  // valor: push button of a dialog
  MsjLineaComando = 14,  // texto: the line entered in a text-editor window
  MsjTemporizador = 15,
};

// Key codes of MsjTecla.
constexpr int TeclaArriba = 258, TeclaAbajo = 259, TeclaDerecha = 260, TeclaIzquierda = 261;
constexpr int TeclaEscape = 27;
// Mouse buttons of MsjBotonAbajo and MsjBotonArriba: 1 left, 2 middle, 3 right.
// Bits of the key-and-button state word.
constexpr int EstadoMayusculas = 1, EstadoControl = 2, EstadoBoton1 = 4, EstadoBoton2 = 8,
              EstadoBoton3 = 16;
// A pointer place in pixels of a client area of the given width (or height) in kit units
// 0..10000, and back: 0 at the first pixel, 10000 at the last.
int unidadesKit(int pixel, int tamano);
int pixelDeUnidades(int unidades, int tamano);

struct Mensaje {
  int tipo = MsjNinguno;
  int valor = 0;
  int estado = -1;  // key-and-button state word, -1 when absent
  Ventana ventana = VentanaPrincipal;
  int x = 0, y = 0;  // pointer in kit units 0..10000
  std::string texto;
};

// Waits for the next message (headless: the next posted message, else the next input line).
Mensaje esperaMensaje();
// Takes the next pending message without waiting; false when none is pending. Headless: the
// posted messages (timer ticks, tests), and the interrupt command 4001 among the input lines
// that have arrived so far; every other input line stays in its order for the waits, so that a
// script runs its commands one after another.
bool miraMensaje(Mensaje& m);
// The interrupt command: it stops the long command that runs.
constexpr int kOrdenInterrupcion = 4001;
// Posts a message to the pending queue.
void publicaMensaje(const Mensaje& m);

// The headless input: lines of the given stream (owned by the kit) or of standard input.
void fijaEntrada(std::unique_ptr<std::istream> entrada);
void fijaEntrada(std::string_view guion);
// Next input line as CP1252 text, false at the end of the input.
[[nodiscard]] bool leeLineaEntrada(std::string& linea);

// The timer: a tick message every period while started (headless: ticks only when posted).
void iniciaTemporizador(int milisegundos);
void paraTemporizador();
int periodoTemporizador();  // 0 while stopped
// While a window holds the user in a wait of its own (a box, a chooser, a dialog waiting for
// its button), the program takes no messages, its ticks among them: the window backend calls
// this at every tick instead, so that what the program keeps up to date by them goes on.
void fijaTicEnEspera(std::function<void()> f);

// ---- Message boxes ------------------------------------------------------------------------

enum class Icono { Ninguno, Informacion, Atencion, Error, Pregunta };
enum class Botones { Aceptar, AceptarCancelar, SiNo, SiNoCancelar };
enum class Respuesta { Aceptar = 1, Cancelar, Si, No };

// A message box with its caption and lines (separated by '\n'). Headless: caption and lines
// go to standard error, and the answer is the next queued one or else the default.
Respuesta cajaMensaje(std::string_view titulo, std::string_view texto, Icono icono = Icono::Ninguno,
                      Botones botones = Botones::Aceptar,
                      Respuesta porDefecto = Respuesta::Aceptar);

// What the headless backend keeps of every box, so that tests can read it.
struct CajaRegistrada {
  std::string titulo;
  std::string texto;
  Icono icono;
  Botones botones;
  Respuesta respuesta;
};
std::vector<CajaRegistrada>& cajasRegistradas();
// Queues the answer of the next box (headless).
void encolaRespuesta(Respuesta r);

// ---- Dialogs and their fields, by identifier ---------------------------------------------

// Loads a dialog (fields keep the values set before or while it is loaded).
void cargaDialogo(int dialogo);
// Shows it modal and returns the identifier of the push button that ended it (headless: the
// next queued button, else the default).
int muestraDialogo(int dialogo, int botonPorDefecto = 1);
// The same for a dialog whose fields a user types: headless, unless a button is queued (a test
// that set the fields itself), the fields given take the next input lines in turn, as the file
// chooser takes its name; an empty line leaves a field as it is, the end of the input leaves the
// rest. With windows the user types them in the dialog.
int muestraDialogoTecleado(int dialogo, std::initializer_list<int> campos, int botonPorDefecto = 1);
// Shows it modeless.
void muestraDialogoNoModal(int dialogo);
void cierraDialogo(int dialogo);
bool dialogoAbierto(int dialogo);
void encolaBotonDialogo(int boton);
// A modeless dialog that stays open: waits until one of its push buttons is pressed and
// returns it (headless: the next queued button, else the default).
int esperaBotonDialogo(int dialogo, int botonPorDefecto);
// The push button of a modeless dialog pressed since the last call, 0 when none (headless: 0,
// nobody presses it while the program runs).
int botonDialogoPendiente(int dialogo);

void ponCampo(int dialogo, int campo, std::string_view texto);
void ponCampo(int dialogo, int campo, int valor);
void ponCampo(int dialogo, int campo, double valor);
std::string campoTexto(int dialogo, int campo);
int campoEntero(int dialogo, int campo);   // 0 when empty or not a number
double campoReal(int dialogo, int campo);  // 0 when empty or not a number

// Grids: a field of kind Rejilla holds its cells as text, rows by lines and columns by tabs.
// Saves the grid's cells as text (the same rows and tabs) or as an HTML table; false when the
// file cannot be written.
[[nodiscard]] bool guardaRejilla(int dialogo, int campo, const std::string& archivo, bool html);

// ---- Status bar ----------------------------------------------------------------------------

// Fields by their widths (per cent of the bar); every field is cleared.
void formatoBarraEstado(const std::vector<int>& anchos);
int camposBarraEstado();
// Field 1..n; a field outside the bar is ignored.
void textoBarraEstado(int campo, std::string_view texto);
std::string textoDeBarraEstado(int campo);

// ---- Cursor --------------------------------------------------------------------------------

enum class Cursor { Flecha, Ocupado, Cruz, Mano, Mover, Zoom };
void fijaCursor(Cursor c);
Cursor cursorActual();

// ---- Menus and tool buttons -----------------------------------------------------------------

// Loads the menu bar of the given menu resource; items keep no state across a load.
void cargaMenu(int menu);
constexpr int MenuEmergente = 30003;  // the pop-up menu of the panes
// The RECIENTES entry of a menu resource stands for these items (the recent files).
constexpr int PrimerRecienteKit = 40501;
constexpr int NumRecientesKit = 4;
// Shows the pop-up menu at the pointer over the window; the item chosen posts its command
// (headless: nothing).
void menuEmergente(Ventana v);
int menuActual();  // 0 before the first load
void textoMenu(int item, std::string_view texto);
std::string textoDeMenu(int item);
void activaMenu(int item, bool activo);
bool menuActivo(int item);  // true unless disabled since the last load
void marcaMenu(int item, bool marcado);
bool menuMarcado(int item);
// Tool buttons carry the command number of their menu item.
void pulsaBoton(int boton, bool pulsado);
bool botonPulsado(int boton);

// ---- Rubber band ---------------------------------------------------------------------------

// From the press place (x0, y0, kit units of the pane) a rectangle or an ellipse follows the
// pointer until the button goes up (that release is taken by it). True with the far corner;
// false when Escape cancels it. Headless: the next queued corner, else false.
bool bandaElastica(Ventana v, bool elipse, int x0, int y0, int& x1, int& y1);
void encolaBanda(int x, int y);
// Mouse moves over a pane are posted without a button held too (type 6, state word without
// button bits) while this is on: the model view points at nodes and elements. Off at start.
void mensajesMovimiento(bool si);
bool hayMensajesMovimiento();

// ---- Resources ---------------------------------------------------------------------------

// The folder of the program's resources (menus, tool bar, help): KORVANE_RECURSOS, else
// "recursos" under the installation root (a file system name, as every name of the kit).
std::string carpetaRecursos();
struct ItemMenu {
  enum Tipo { Orden, Submenu, Separador, Recientes } tipo = Orden;
  int orden = 0;          // command number of an item
  std::string texto;      // '&' marks the key letter
  bool marcable = false;  // an item with a check mark
  std::string atajo;      // "Ctrl+O" and the like, or empty
  std::vector<ItemMenu> hijos;
};
struct MenuRecurso {
  int numero = 0;
  std::vector<ItemMenu> items;
};
struct BotonHerramienta {
  int orden = 0;  // 0: a gap between groups of buttons
  std::string icono;
  std::string ayuda;
};
// A dialog template: its fields by identifier with their kind, place and size in pixels and
// their text (a caption; "Caption|a|b" gives a choice its items or a slider its bounds).
struct CampoDialogo {
  enum Tipo { Etiqueta, Texto, Salida, Entero, Real, Marca, Eleccion, Deslizador, Progreso,
              Arbol, Rejilla, Boton } tipo = Etiqueta;
  int id = 0;
  int x = 0, y = 0, ancho = 0, alto = 0;
  std::string texto;
};
struct DialogoRecurso {
  int numero = 0;
  std::string titulo;
  int ancho = 0, alto = 0;
  std::vector<CampoDialogo> campos;
};
const DialogoRecurso* dialogoDeRecursos(int dialogo);

// Reads the menus, the tool bar and the dialog templates of the resource folder; false with a message naming the
// file and the line when one is missing or damaged. Loaded once; again after reiniciaKit.
[[nodiscard]] bool cargaRecursos(std::string& error);
const MenuRecurso* menuDeRecursos(int menu);
const std::vector<BotonHerramienta>& botonesDeRecursos();
// The file of a page of the help folder of the resources ("indice.html" when the page is empty),
// or empty when there is none (a name that climbs out of the folder names none).
std::string archivoAyuda(std::string_view pagina);
// The help window on a page of the help folder of the resources (headless: false).
bool muestraAyuda(std::string_view pagina);

// ---- Choosers ------------------------------------------------------------------------------

// File chooser (to open or, with guardar, to save). filtro: "Descripción|*.ext|..." pairs.
// True with the full name; false when cancelled (headless: the next input line is the name;
// an empty line or the end of the input cancels). File and folder names, here and in every
// call of the kit, are the bytes of the file system, never converted (textoDeNombre gives
// the text to show).
bool eligeArchivo(std::string_view titulo, std::string_view filtro, std::string_view carpeta,
                  std::string& nombre, bool guardar = false);
// Folder chooser: true with the folder (headless: the starting folder).
[[nodiscard]] bool eligeCarpeta(std::string_view titulo, std::string& carpeta);
// Colour chooser on red, green and blue 0..255 (headless: the colour as given).
[[nodiscard]] bool eligeColor(int& rojo, int& verde, int& azul);

// ---- Text-editor windows -------------------------------------------------------------------

// A child window holding an editable text, with a command line and its prompt when the
// prompt is not empty. Lines entered arrive as MsjLineaComando messages of the window
// (headless: every input line that is not a number, addressed to the last editor with a
// command line, else to the frame).
Ventana abreEditor(std::string_view titulo, std::string_view indicador = {});
void ponTextoEditor(Ventana v, std::string_view texto);
void anadeTextoEditor(Ventana v, std::string_view texto);
// The editor keeps its last `lineas` lines only, the older ones dropped as lines are added
// (0: every line, as an editor opens).
void limitaLineasEditor(Ventana v, int lineas);
std::string textoDeEditor(Ventana v);
int lineasEditor(Ventana v);
// Shows a file as text (a line that is not UTF-8 is taken as CP1252); false when it cannot be
// read.
[[nodiscard]] bool abreArchivoEnEditor(Ventana v, const std::string& archivo);
void ponComando(Ventana v, std::string_view comando);
std::string comandoDeEditor(Ventana v);

// ---- Window images -------------------------------------------------------------------------

// False in a build of the program without its windows and drawing: no window has a picture.
bool dibuja();
// The window has a drawing context (a model pane, a function window), so a picture.
bool ventanaDeDibujo(Ventana v);
// What a build without drawing says where a picture is asked for (one line of the warnings).
inline constexpr const char* SinDibujo = "Este programa se ha construido sin ventanas ni dibujo: no dibuja nada";
// Saves the window's image in the format of the file's extension (".bmp", ".pcx", ".jpg",
// ".jpeg", ".png", ".ps", ".eps"); 0 done, 1 failed (the reason in motivoImagen()).
// Headless: the picture of the window's off-screen context; the name is also recorded.
int guardaImagen(Ventana v, std::string_view archivo);
const std::string& motivoImagen();
const std::vector<std::string>& imagenesGuardadas();
// Prints the window's picture through the printer's dialog of the window backend, on one page:
// 0 printed, 1 cancelled by the user, 2 not printed (the reason in motivo). Headless there is
// no printer: 2.
int imprimeVentana(Ventana v, std::string& motivo);

// ---- Folders and files (the real file system in every backend) -----------------------------

bool existeArchivo(const std::string& nombre);
bool existeCarpeta(const std::string& carpeta);
// Creates the folder and the missing ones above it; true when it exists afterwards.
[[nodiscard]] bool creaCarpeta(const std::string& carpeta);
// Removes the folder with its contents; true when it is gone afterwards.
[[nodiscard]] bool borraCarpeta(const std::string& carpeta);
[[nodiscard]] bool copiaArchivo(const std::string& origen, const std::string& destino);
[[nodiscard]] bool borraArchivo(const std::string& nombre);
// The user's configuration folder of the program: $XDG_CONFIG_HOME/korvane, else
// ~/.config/korvane (not created here).
std::string carpetaConfiguracion();
// The installation root, ending with "/": the folder named by KORVANE_RAIZ; else, for an
// installed program, share/korvane beside its bin/ folder; else the program's own folder (the
// build tree). It holds "Perfiles/", "Materiales/" and "recursos/".
std::string raizInstalacion();
// The folder under which results and images are written, ending with "/": the installation root
// when it is writable, else $XDG_DATA_HOME/korvane, else ~/.local/share/korvane (not created).
std::string carpetaEscritura();

}  // namespace korvane::kit
