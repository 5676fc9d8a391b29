// The window backend of the kit on FLTK 1.3: what its source files share. Only the kit's
// fltk/ folder includes this (and the toolkit's headers).
#pragma once
#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Gl_Window.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Menu_Bar.H>
#include <FL/Fl_Menu_Item.H>
#include <FL/Fl_Paged_Device.H>
#include <FL/Fl_Text_Buffer.H>
#include <FL/Fl_Text_Editor.H>

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/kit/kit.h"
#include "platform/kit/kit_headless_estado.h"
#include "platform/kit/kit_motor.h"

namespace korvane::kit::fltk {

// Text of the program (CP1252) for the toolkit (UTF-8), and back.
std::string aUtf8(std::string_view s);
std::string deUtf8(std::string_view s);

// Queues a message of the window system (coalescing what only the last one matters of).
void publica(const Mensaje& m);

// Brings a child window in front of the others: when the user clicks on it. The program's own
// selection of a window (to draw into it, or to make it the current one) leaves the stacking
// as the user made it: a run that draws its overlapping windows one after the other would
// otherwise bring each to the front in turn, over the one the user is reading.
void alFrente(Ventana v);

// ---- Panes -----------------------------------------------------------------------------------

// The rubber band while the user draws it (pixels of the pane's client).
struct Banda {
  bool activa = false;
  bool terminada = false;
  bool cancelada = false;
  Ventana ventana = NingunaVentana;
  bool elipse = false;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
Banda& banda();

// The toolkit's own file chooser (never the desktop's) with its texts in Spanish, for every
// chooser of the program and of the printer's dialog.
void textosSelector();

// Turns an event of a pane's client widget into the kit's messages; true when taken.
bool eventoPanel(Ventana v, Fl_Widget* w, int evento);
// The pane the pointer is over, which the keys act on (NingunaVentana when none).
Ventana panelBajoPuntero();
// Draws the rubber band over a pane's client (toolkit drawing; in a GL pane GL drawing).
void dibujaBanda(Fl_Widget* w, bool gl);

// The client of a plain pane: it shows the background and feeds the kit's messages.
class Lienzo : public Fl_Box {
 public:
  Lienzo(Ventana v, int x, int y, int w, int h);
  int handle(int evento) override;
  void draw() override;

 private:
  Ventana v_;
};

// The client of a drawing pane: a thin GL window that makes its context current, calls the
// program's drawing routine and feeds the kit's messages. It keeps nothing of the drawing.
class PanelGL : public Fl_Gl_Window {
 public:
  PanelGL(Ventana v, int x, int y, int w, int h);
  ~PanelGL() override;
  int handle(int evento) override;
  void draw() override;
  void flush() override;
  // Called before FLTK makes the context current (and creates it when the pane has none): a
  // context made while no other pane has one starts a new share group.
  void antesDeContexto();
  // The number of the share group of the panes' contexts.
  static int grupo();

 private:
  Ventana v_;
};

// The client of a text-editor window: the text and, with a prompt, the command line with its
// history.
class EntradaComando;
class Editor : public Fl_Group {
 public:
  Editor(Ventana v, int x, int y, int w, int h, const std::string& indicador);
  ~Editor() override;
  Fl_Text_Buffer* buffer() { return buffer_; }
  Fl_Text_Editor* texto() { return texto_; }
  Fl_Input* comando();
  void anade(std::string_view utf8);
  // What was added goes into the shown text (before it is read or drawn).
  void vuelca();
  // The text keeps its last lines only (0: all of them); recorta drops the oldest lines beyond
  // the bound (after the text was put whole).
  void limita(int lineas);
  void recorta();
  void resize(int x, int y, int w, int h) override;
  void draw() override;

 private:
  Ventana v_;
  Fl_Text_Buffer* buffer_;
  Fl_Text_Editor* texto_;
  Fl_Box* indicador_ = nullptr;
  EntradaComando* comando_ = nullptr;
  std::string textoIndicador_;
  std::string pendiente_;
  int limite_ = 0;
};

// A child window of the client area: border, title strip with its close box, and a client.
// It is a window of the window system's own (inside the frame's), so that when child windows
// overlap their stacking holds for the whole of each, strip and border too: the strip drawn on
// the frame's window lay under every pane that has a window of its own (the GL panes), and an
// overlapping window lost its title and border to the panes behind it.
class Hija : public Fl_Double_Window {
 public:
  Hija(Ventana v, int x, int y, int w, int h);
  void draw() override;
  int handle(int evento) override;
  void resize(int x, int y, int w, int h) override;
  Ventana ventana() const { return v_; }
  Fl_Widget* cliente() { return cliente_; }
  void ponCliente(Fl_Widget* c);
  void titulo(const std::string& utf8) { titulo_ = utf8; redraw(); }
  void activa(bool a) { activa_ = a; redraw(); }
  bool activa() const { return activa_; }
  void clienteEn(int& x, int& y, int& w, int& h) const;
  // From now on a change of size is the program's news (not the first placement).
  void colocada() { colocada_ = true; }

 private:
  Ventana v_;
  bool colocada_ = false;
  Fl_Widget* cliente_ = nullptr;
  std::string titulo_;
  bool activa_ = false;
  int arrastreX_ = -1, arrastreY_ = -1;
};

// The client area of the frame: it places its child windows by their kit units.
class AreaCliente : public Fl_Group {
 public:
  AreaCliente(int x, int y, int w, int h);
  void resize(int x, int y, int w, int h) override;
  void coloca(Hija* h);
};

// ---- The frame ----------------------------------------------------------------------------

class Marco : public Fl_Double_Window {
 public:
  Marco(int x, int y, int w, int h);
  int handle(int evento) override;
  void resize(int x, int y, int w, int h) override;
  Fl_Menu_Bar* menu;
  Fl_Group* herramientas;
  AreaCliente* area;
  Fl_Group* barra;
};

// The tool bar's buttons by command.
struct BotonFltk {
  int orden;
  Fl_Button* boton;
};

struct EstadoFltk {
  Marco* marco = nullptr;
  std::map<Ventana, Hija*> hijas;
  // menus: the items of the loaded menu and of the pop-up, with their labels kept here
  std::vector<Fl_Menu_Item> items;
  std::vector<Fl_Menu_Item> emergente;
  std::deque<std::string> etiquetas;
  std::multimap<int, std::size_t> indiceItem;  // command -> place in items
  std::vector<BotonFltk> botones;
  std::vector<Fl_Box*> campos;  // status bar
  std::vector<std::string> textosCampos;
  std::vector<std::unique_ptr<Fl_Image>> iconos;
  bool temporizador = false;
  double periodo = 0.0;
  int esperas = 0;  // waits of the backend's own under way (boxes, choosers, dialogs)
  Fl_Double_Window* ayuda = nullptr;
};
EstadoFltk& fl();

// A wait of the backend's own, while the program takes no messages (its ticks go to the
// program's function for them).
struct EsperaPropia {
  EsperaPropia() { ++fl().esperas; }
  ~EsperaPropia() { --fl().esperas; }
  EsperaPropia(const EsperaPropia&) = delete;
  EsperaPropia& operator=(const EsperaPropia&) = delete;
};

// Builds the menu bar, the tool bar and the status bar of the frame (menus_fltk.cpp).
void construyeMenu();
void construyeHerramientas(Marco* m);
void construyeBarra();
// A field's text changed: the fields placed again for their texts.
void campoBarraCambiado(int campo);
void aplicaItem(int orden);
void aplicaBoton(int orden);
void aplicaCursor();
void muestraEmergente(Ventana v);

// Boxes, choosers and help (cajas_fltk.cpp).
Respuesta cajaFltk(std::string_view titulo, std::string_view texto, Icono icono, Botones botones,
                   Respuesta porDefecto);
bool archivoFltk(std::string_view titulo, std::string_view filtro, std::string_view carpeta,
                 std::string& nombre, bool guardar);
[[nodiscard]] bool carpetaFltk(std::string_view titulo, std::string& carpeta);
[[nodiscard]] bool colorFltk(int& rojo, int& verde, int& azul);
[[nodiscard]] bool ayudaFltk(const std::string& archivo);
// The narrowest the help window can be made, in pixels.
constexpr int AnchoMinimoAyuda = 420;

// Printing (impresion_fltk.cpp): the picture of ancho x alto RGB pixels through the printer's
// dialog, one page; 0 printed, 1 cancelled, 2 failed (motivo). dibujaPaginaImagen puts the
// picture on a page of any paged device (the printer, a PostScript file), centred across it
// and fitted to it.
int imprimeFltk(int ancho, int alto, const unsigned char* rgb, std::string& motivo);
void dibujaPaginaImagen(Fl_Paged_Device& pagina, int ancho, int alto, const unsigned char* rgb);

// Dialogs from the templates (dialogos_fltk.cpp).
int esperaBotonFltk(int dialogo, int porDefecto);
int botonPendienteFltk(int dialogo);
void cargaDialogoFltk(int dialogo);
int modalFltk(int dialogo, int porDefecto);
void muestraDialogoFltk(int dialogo);
void cierraDialogoFltk(int dialogo);
void ponCampoFltk(int dialogo, int campo);
[[nodiscard]] bool campoFltk(int dialogo, int campo, std::string& texto);
void destruyeDialogosFltk();
// The window and the widget of a field (null when none), for the tests' user.
Fl_Window* ventanaDialogoFltk(int dialogo);
Fl_Widget* widgetCampoFltk(int dialogo, int campo);
// The cells a grid widget shows (UTF-8), "" for another widget.
std::string textoRejillaFltk(Fl_Widget* w);
[[nodiscard]] bool celdaRejillaFltk(Fl_Widget* w, int fila, int columna, std::string& texto);

// A modal loop of the kit's own windows (boxes, dialogs): runs until the window is hidden.
void bucleModal(Fl_Window* w);

}  // namespace korvane::kit::fltk
