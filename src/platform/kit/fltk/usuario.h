// What a user does in the windows, done by the program itself: the window tests act through
// these on the real widgets (their events go through the same handlers as the user's), and
// read back what the widgets show. Window backend only; no toolkit type appears here.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/kit/kit.h"

namespace korvane::kit::usuario {

// Runs the function from the event loop after the given seconds (while the program waits,
// pauses or shows a modal window).
void despues(double segundos, std::function<void()> f);
// Runs the function from the event loop as soon as the condition holds (asked every 20 ms):
// what a user does once the window shows what they wait for.
void cuando(std::function<bool()> listo, std::function<void()> f);

// Whether the display of the environment opens (asked of the window system directly).
bool pantallaDisponible();

// The frame.
bool marcoVisible();
void lugarDelMarco(int& x, int& y, int& ancho, int& alto);
void pantalla(int& ancho, int& alto);
void cierraMarco();  // the window manager's close
void redimensionaMarco(int ancho, int alto);

// Menus and the tool bar: picks an item as a click would (false when the item is not shown
// or is disabled); what the item shows.
bool eligeMenu(int orden);
bool itemVisible(int orden);
bool itemMarcado(int orden);
bool itemActivo(int orden);
std::string textoItem(int orden);
bool pulsaHerramienta(int orden);
bool herramientaAbajo(int orden);
int herramientas();  // buttons of the tool bar

// The status bar as shown.
int camposBarra();
std::string textoCampo(int campo);
// Whether the field's text is shown whole in its box.
bool campoCabe(int campo);

// Child windows: the client's place in pixels of the frame, its kind ("lienzo", "gl",
// "editor"), the title as shown.
bool lugarDelCliente(Ventana v, int& x, int& y, int& ancho, int& alto);
std::string claseDelCliente(Ventana v);
std::string tituloMostrado(Ventana v);
bool pulsaCierre(Ventana v);  // the close box of the title strip
bool pulsaTitulo(Ventana v);  // a click on the title strip, left of the close box
bool enPrimerPlano(Ventana v);
// The child windows, from the back to the front, as the window system stacks them (their
// windows of its own inside the frame's): the order the user sees where they overlap.
std::vector<Ventana> apiladoEnPantalla();
// Whether the window's title strip shows it as the active one.
bool tituloActivo(Ventana v);
// The window system asks the window to paint itself again, now (as when a window over it goes).
void repinta(Ventana v);

// Pointer and keys in a pane's client, at pixels of the client. tipo: "abajo", "arriba",
// "arrastra", "mueve"; boton 1..3; modificadores: kit state bits of Shift and Control.
void raton(Ventana v, const std::string& tipo, int boton, int px, int py, int modificadores = 0);
// Keys: "arriba", "abajo", "derecha", "izquierda", "escape", or one character.
void tecla(Ventana v, const std::string& cual, int modificadores = 0);
// A key pressed as the window system delivers it to the frame: to the widget with the focus,
// else to the one under the pointer (where raton "mueve" left it).
void teclaAlMarco(const std::string& cual);
// No widget keeps the keyboard's focus (as after a click on the frame's empty area).
void sueltaFoco();
// A line typed into the command line of an editor and entered; "historia+" / "historia-" walk
// the history instead.
void escribeComando(Ventana v, const std::string& linea);
std::string comandoMostrado(Ventana v);

// Dialogs: whether the dialog's window shows, what a field's widget shows (a caption, a text,
// "1"/"0" for a mark, a choice's item number, a bar's value), a field typed into, a push
// button pressed.
bool dialogoVisible(int dialogo);
bool campoMostrado(int dialogo, int campo, std::string& texto);
bool escribeCampo(int dialogo, int campo, const std::string& texto);
bool pulsaBotonDialogo(int dialogo, int boton);
// What a grid shows at one of its rows and columns (-1: the header of the column or of the row).
bool celdaMostrada(int dialogo, int campo, int fila, int columna, std::string& texto);
// Whether the window system keeps the dialog's window over the frame (a window of the frame's).
bool dialogoDelMarco(int dialogo);

// The file chooser of the toolkit itself instead of the desktop's (which runs a loop of its
// own that these functions cannot reach).
void selectorDelToolkit();

// Modal windows (boxes, choosers, dialogs): the title of the one shown ("" when none), a
// click on its button with the given text, its close.
std::string modalMostrada();
// Whether the modal window has been painted as it stands (what the user sees of it).
bool modalPintada();
bool pulsaEnModal(const std::string& boton);
// Types the text into the first input field of the modal window (a chooser's file name).
bool escribeEnModal(const std::string& texto);
// The text typed key by key into that field, each key as the window system delivers it.
bool tecleaEnModal(const std::string& texto);
// Enter pressed in that field (false when the modal window has none).
bool enterEnModal();
// The lines of the modal window's list (a chooser's files and folders).
std::vector<std::string> listaDeModal();
// The labels of the modal window that overlap another one, as "a / b".
std::vector<std::string> rotulosSolapados();
// Every text the modal window shows: its widgets' labels, tooltips and menu items.
std::vector<std::string> textosDeModal();
// Whether the help window shows, and the title of its page.
bool ayudaMostrada(std::string& titulo);
// The help window made the given width (never below what the window allows), its page scrolled
// to the document's row `desde`, and its picture as the window system shows it (rows from the
// top, RGB); `texto`: the width the vertical scroll bar leaves to the page; `largo`: the page's
// height; `aLoAncho`: whether the horizontal scroll bar is shown (the page is wider than the
// window). False without a help window shown.
bool imagenAyuda(int ancho, int desde, std::vector<unsigned char>& rgb, int& anchoImagen, int& alto, int& texto,
                 int& largo, bool& aLoAncho);
bool cierraModal();

}  // namespace korvane::kit::usuario
