// What a user does, done on the real widgets of the window backend (for the window tests).
#include "platform/kit/fltk/usuario.h"

#include <X11/Xlib.h>

#include <FL/Fl_Check_Button.H>
#include <FL/fl_draw.H>
#include <FL/Fl_Light_Button.H>
#include <FL/Fl_Browser.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Help_View.H>
#include <FL/Fl_Image_Surface.H>
#include <FL/Fl_Output.H>
#include <FL/Fl_Progress.H>
#include <FL/Fl_Table.H>
#include <FL/Fl_Valuator.H>
#include <FL/x.H>

#include <array>
#include <functional>

#include "platform/kit/fltk/fltk_interno.h"

namespace korvane::kit::usuario {

using namespace fltk;

namespace {

// Timer callback behind despues. The void pointer owns a heap copy of the function, which is
// deleted once it has run. A toolkit timeout fires once, so nothing else reaches the pointer
// afterwards.
void llama(void* dato) {
  auto* f = static_cast<std::function<void()>*>(dato);
  (*f)();
  delete f;
}

// The pointer leads into the menu's own items, so it holds only as long as that storage does. The
// callers below look it up anew each time instead of keeping it. An unknown order gives null.
Fl_Menu_Item* item(int orden) {
  auto& f = fl();
  auto it = f.indiceItem.find(orden);
  return it == f.indiceItem.end() ? nullptr : &f.items[it->second];
}

Fl_Button* boton(int orden) {
  for (auto& b : fl().botones)
    if (b.orden == orden) return b.boton;
  return nullptr;
}

// Null for a window that is not open. ventanaCerrada takes a window out of this map before it
// queues the deletion, so a pointer found here is not one awaiting deletion.
Hija* hija(Ventana v) {
  auto& h = fl().hijas;
  auto it = h.find(v);
  return it == h.end() ? nullptr : it->second;
}

// The pointer at pixels of the client, in the coordinates its events come in.
// The buttons the simulated user holds down. Kept here, not in the toolkit's state word: any
// real event of the display that the toolkit reads between two steps (an exposure, the pointer
// entering, late on a loaded machine) sets that word from the display's own pointer, on which
// no button is down.
int botonesPulsados = 0;

// Sets the toolkit's event fields before an event is handed to a widget. A client that is a window
// of its own takes coordinates from its own corner; another takes those of the window around it.
// With a client at x 4 and px 10, e_x is 10 for the first and 14 for the second.
void ponPuntero(Fl_Widget* c, int px, int py, int modificadores) {
  const bool propia = c->as_window() != nullptr;
  Fl::e_x = (propia ? 0 : c->x()) + px;
  Fl::e_y = (propia ? 0 : c->y()) + py;
  Fl::e_x_root = Fl::e_x;
  Fl::e_y_root = Fl::e_y;
  // The state word is built afresh from the held buttons and the modifiers given, so no Shift or
  // Control is left over from an earlier event.
  int s = botonesPulsados;
  if (modificadores & EstadoMayusculas) s |= FL_SHIFT;
  if (modificadores & EstadoControl) s |= FL_CTRL;
  Fl::e_state = s;
}

// Depth first, and the first match wins. The whole label must be equal, in UTF-8 and with any
// shortcut mark it holds. A null label is tested first, because a std::string must not be compared
// with a null pointer.
Fl_Button* botonConTexto(Fl_Group* g, const std::string& texto) {
  for (int i = 0; i < g->children(); ++i) {
    Fl_Widget* w = g->child(i);
    if (auto* b = dynamic_cast<Fl_Button*>(w); b && b->label() && texto == b->label()) return b;
    if (auto* sub = w->as_group())
      if (Fl_Button* b = botonConTexto(sub, texto)) return b;
  }
  return nullptr;
}

}  // namespace

// Runs f once from the event loop, after the delay. Timeouts also fire inside a modal loop such as
// bucleModal, so a step queued beforehand can act on a dialog while the code that opened it is
// still waiting.
void despues(double segundos, std::function<void()> f) {
  Fl::add_timeout(segundos, llama, new std::function<void()>(std::move(f)));
}

// Polls every 20 ms. The first look comes after one delay, even if the condition holds already,
// and f then runs in that same callback. There is no limit on the tries: a condition that stays
// false is asked for as long as the loop runs.
void cuando(std::function<bool()> listo, std::function<void()> f) {
  // The lambda is mutable so that both functions can be moved on into the next try. The old holder
  // is then left empty, and llama deletes it.
  despues(0.02, [listo = std::move(listo), f = std::move(f)]() mutable {
    if (listo())
      f();
    else
      cuando(std::move(listo), std::move(f));
  });
}

// Tries a connection of its own and closes it again, leaving the toolkit's display alone. It can
// therefore be asked before the backend is created.
bool pantallaDisponible() {
  Display* d = XOpenDisplay(nullptr);
  if (!d) return false;
  XCloseDisplay(d);
  return true;
}

bool marcoVisible() { return fl().marco && fl().marco->shown() && fl().marco->visible(); }

void lugarDelMarco(int& x, int& y, int& ancho, int& alto) {
  Marco* m = fl().marco;
  x = m->x();
  y = m->y();
  ancho = m->w();
  alto = m->h();
}

void pantalla(int& ancho, int& alto) {
  int x, y;
  Fl::screen_work_area(x, y, ancho, alto);
}

void cierraMarco() {
  // cierreMarco ignores a close whose event is an Escape shortcut. Setting FL_CLOSE keeps an
  // earlier key from being taken for one. The callback only queues MsjCierre; the frame stays open
  // until the program acts on it.
  Fl::e_number = FL_CLOSE;
  fl().marco->do_callback();
}

void redimensionaMarco(int ancho, int alto) {
  Marco* m = fl().marco;
  // Goes through Marco::resize, which rebuilds the status bar and queues MsjRedimension only when
  // the width or height differs. Asking for the present size queues nothing.
  m->resize(m->x(), m->y(), ancho, alto);
  Fl::check();
}

bool eligeMenu(int orden) {
  Fl_Menu_Item* it = item(orden);
  // An item that is hidden or greyed is refused, since a user could not choose it either.
  if (!it || !it->visible() || !it->active()) return false;
  // picked does what a choice with the mouse does: it flips a toggle item and runs the callback,
  // where setting the value alone would run nothing.
  fl().marco->menu->picked(it);
  return true;
}

bool itemVisible(int orden) {
  Fl_Menu_Item* it = item(orden);
  return it && it->visible();
}
bool itemMarcado(int orden) {
  Fl_Menu_Item* it = item(orden);
  // The value bit counts only on a toggle item; a plain item is reported as unmarked.
  return it && (it->flags & FL_MENU_TOGGLE) && it->value();
}
bool itemActivo(int orden) {
  Fl_Menu_Item* it = item(orden);
  return it && it->active();
}
std::string textoItem(int orden) {
  Fl_Menu_Item* it = item(orden);
  return it && it->label() ? deUtf8(it->label()) : std::string();
}

bool pulsaHerramienta(int orden) {
  Fl_Button* b = boton(orden);
  if (!b || !b->active()) return false;
  b->do_callback();
  return true;
}

bool herramientaAbajo(int orden) {
  Fl_Button* b = boton(orden);
  return b && b->value() != 0;
}

int herramientas() { return static_cast<int>(fl().botones.size()); }

int camposBarra() { return static_cast<int>(fl().campos.size()); }

// Fields count from 1, so field 1 is c[0]. A number out of range, or a field with no label, gives
// an empty string.
std::string textoCampo(int campo) {
  auto& c = fl().campos;
  if (campo < 1 || campo > static_cast<int>(c.size()) || !c[campo - 1]->label()) return {};
  return deUtf8(c[campo - 1]->label());
}

bool campoCabe(int campo) {
  auto& c = fl().campos;
  if (campo < 1 || campo > static_cast<int>(c.size())) return false;
  // A width of 0 on entry makes the toolkit measure the label without wrapping it.
  int w = 0, h = 0;
  c[campo - 1]->measure_label(w, h);
  // box_dw is the width both borders take together. In a field 100 wide with a box_dw of 4, a
  // label of 96 fits and one of 97 does not.
  return w <= c[campo - 1]->w() - Fl::box_dw(c[campo - 1]->box());
}

bool lugarDelCliente(Ventana v, int& x, int& y, int& ancho, int& alto) {
  Hija* h = hija(v);
  if (!h || !h->cliente()) return false;
  Fl_Widget* c = h->cliente();
  // The client lies in its child window's coordinates; the child window in the frame's.
  x = h->x() + c->x();
  y = h->y() + c->y();
  ancho = c->w();
  alto = c->h();
  return true;
}

// Tells which widget dibujoCambiado or ventanaAbierta has put in the window. Whatever is neither a
// GL pane nor an editor counts as "lienzo"; an empty string means there is no such window or no
// client.
std::string claseDelCliente(Ventana v) {
  Hija* h = hija(v);
  if (!h || !h->cliente()) return {};
  if (dynamic_cast<PanelGL*>(h->cliente())) return "gl";
  if (dynamic_cast<Editor*>(h->cliente())) return "editor";
  return "lienzo";
}

std::string tituloMostrado(Ventana v) {
  if (v == VentanaPrincipal) return fl().marco->label() ? deUtf8(fl().marco->label()) : "";
  Hija* h = hija(v);
  if (!h) return {};
  // The strip draws the title kept by the child window.
  return tituloDeVentana(v);
}

bool pulsaCierre(Ventana v) {
  Hija* h = hija(v);
  if (!h) return false;
  // The middle of a square as high as the title strip, at its right end. For a strip 20 high in a
  // window 100 wide, the press lands at 90, 10.
  Fl::e_x = h->w() - TituloVentana / 2;
  Fl::e_y = TituloVentana / 2;
  Fl::e_keysym = FL_Button + 1;
  return h->handle(FL_PUSH) != 0;
}

bool pulsaTitulo(Ventana v) {
  Hija* h = hija(v);
  if (!h) return false;
  // A third of the way across, to stay off the right end of the strip where pulsaCierre presses.
  Fl::e_x = h->w() / 3;
  Fl::e_y = TituloVentana / 2;
  Fl::e_keysym = FL_Button + 1;
  const bool tomado = h->handle(FL_PUSH) != 0;
  // The release follows at once so that the press is not left open. The result is that of the
  // press alone.
  h->handle(FL_RELEASE);
  return tomado;
}

// Asks the X server, not the toolkit, for the stacking. XQueryTree lists children from bottom to
// top, so the last entry is the window in front. The result is empty while the frame is not shown
// or if the query fails.
std::vector<Ventana> apiladoEnPantalla() {
  std::vector<Ventana> r;
  auto& f = fl();
  if (!f.marco || !f.marco->shown()) return r;
  ::Window raiz = 0, padre = 0, *hijos = nullptr;
  unsigned n = 0;
  if (!XQueryTree(fl_display, fl_xid(f.marco), &raiz, &padre, &hijos, &n)) return r;
  // Children of the frame that belong to no entry of hijas are passed over. shown() is tested
  // first because fl_xid needs a window that exists on the display.
  for (unsigned i = 0; i < n; ++i)
    for (const auto& [v, h] : f.hijas)
      if (h->shown() && fl_xid(h) == hijos[i]) r.push_back(v);
  // The list was allocated by Xlib and has to go back through XFree.
  if (hijos) XFree(hijos);
  return r;
}

bool tituloActivo(Ventana v) {
  Hija* h = hija(v);
  return h && h->activa();
}

void repinta(Ventana v) {
  Hija* h = hija(v);
  if (!h) return;
  Fl_Widget* c = h->cliente();
  (c ? c : h)->redraw();
  // Draws at once, without reading events, so the drawing is done when the call returns.
  Fl::flush();
}

// Looks at the toolkit's order, where the last child is drawn on top; alFrente moves a window
// there. apiladoEnPantalla gives the window system's order, which alFrente changes separately. The
// frame must exist.
bool enPrimerPlano(Ventana v) {
  Hija* h = hija(v);
  AreaCliente* a = fl().marco->area;
  return h && a->children() > 0 && a->child(a->children() - 1) == h;
}

void raton(Ventana v, const std::string& tipo, int b, int px, int py, int modificadores) {
  Hija* h = hija(v);
  if (!h || !h->cliente()) return;
  Fl_Widget* c = h->cliente();
  // Any button other than 1 and 2 is treated as the third.
  const int bit = b == 1 ? FL_BUTTON1 : b == 2 ? FL_BUTTON2 : FL_BUTTON3;
  if (tipo == "abajo") {
    // The button is noted before ponPuntero, so the press and the drags after it carry it in their
    // state.
    botonesPulsados |= bit;
    ponPuntero(c, px, py, modificadores);
    Fl::e_keysym = FL_Button + b;
    Fl::e_number = FL_PUSH;
    c->handle(FL_PUSH);
  } else if (tipo == "arrastra") {
    ponPuntero(c, px, py, modificadores);
    Fl::e_number = FL_DRAG;
    c->handle(FL_DRAG);
  } else if (tipo == "arriba") {
    ponPuntero(c, px, py, modificadores);
    Fl::e_keysym = FL_Button + b;
    // The button leaves both the kept set and the state word already written, so the client sees
    // it as up while it handles the release. Other held buttons stay.
    botonesPulsados &= ~bit;
    Fl::e_state &= ~bit;
    Fl::e_number = FL_RELEASE;
    c->handle(FL_RELEASE);
  } else if (tipo == "mueve") {
    // FL_MOVE is motion with no button down, so the held buttons are forgotten here, even if no
    // release was sent.
    botonesPulsados = 0;
    ponPuntero(c, px, py, modificadores);
    Fl::e_number = FL_MOVE;
    c->handle(FL_MOVE);
    // Makes the client the widget under the pointer, as real motion over it would.
    Fl::belowmouse(c);
  }
}

namespace {
// The toolkit's event of a key by its name ("arriba", "abajo", "derecha", "izquierda",
// "escape", or one character).
void ponTecla(const std::string& cual) {
  // Static because the toolkit keeps only the pointer, which is read after this function has
  // returned.
  static char texto[2];
  int k;
  if (cual == "arriba") k = FL_Up;
  else if (cual == "abajo") k = FL_Down;
  else if (cual == "derecha") k = FL_Right;
  else if (cual == "izquierda") k = FL_Left;
  else if (cual == "escape") k = FL_Escape;
  else k = static_cast<unsigned char>(cual.empty() ? ' ' : cual[0]);
  // Named keys lie above 255 and carry no text: "arriba" gives length 0, while "a" gives key 97,
  // text "a" and length 1. An empty name counts as a space, and of a longer unknown name only the
  // first character is used.
  texto[0] = static_cast<char>(k < 256 ? k : 0);
  texto[1] = 0;
  Fl::e_keysym = k;
  Fl::e_text = texto;
  Fl::e_length = k < 256 ? 1 : 0;
}
}  // namespace

void teclaAlMarco(const std::string& cual) {
  if (!fl().marco) return;
  ponTecla(cual);
  Fl::e_state = 0;
  Fl::e_number = FL_KEYBOARD;
  // Uses the toolkit's own dispatch, focus and shortcuts included, where tecla hands the key
  // straight to the client. Escape can thus come round as a shortcut to cierreMarco, which ignores
  // it.
  Fl::handle(FL_KEYBOARD, fl().marco);
}

void sueltaFoco() { Fl::focus(nullptr); }

void tecla(Ventana v, const std::string& cual, int modificadores) {
  Hija* h = hija(v);
  if (!h || !h->cliente()) return;
  ponTecla(cual);
  // Also writes the modifiers into the state word. The position, one pixel inside the client, is
  // merely a valid place for the pointer.
  ponPuntero(h->cliente(), 1, 1, modificadores);
  Fl::e_number = FL_KEYBOARD;
  h->cliente()->handle(FL_KEYBOARD);
}

// Replaces the command line with the text and sends Enter. The two words "historia+" and
// "historia-" are not typed: they send Down and Up to the field, leaving its text for the field to
// change.
void escribeComando(Ventana v, const std::string& linea) {
  Hija* h = hija(v);
  auto* e = h ? dynamic_cast<Editor*>(h->cliente()) : nullptr;
  if (!e || !e->comando()) return;
  Fl_Input* in = e->comando();
  int k = FL_Enter;
  if (linea == "historia+") {
    k = FL_Down;
  } else if (linea == "historia-") {
    k = FL_Up;
  } else {
    in->value(aUtf8(linea).c_str());
  }
  Fl::e_keysym = k;
  // Empty text with length 0, so the key itself inserts nothing into the field.
  Fl::e_text = const_cast<char*>("");
  Fl::e_length = 0;
  Fl::e_state = 0;
  Fl::e_number = FL_KEYBOARD;
  in->handle(FL_KEYBOARD);
}

std::string comandoMostrado(Ventana v) {
  Hija* h = hija(v);
  auto* e = h ? dynamic_cast<Editor*>(h->cliente()) : nullptr;
  return e && e->comando() ? deUtf8(e->comando()->value()) : std::string();
}

namespace {
// The modal window shown, or else the last window shown over the frame (the toolkit's file
// chooser is a window of its own that runs its own loop).
Fl_Window* modal() {
  // A modal window comes first; the search below passes over the frame and the help window, which
  // may be open without being a dialog.
  if (Fl_Window* m = Fl::modal()) return m;
  for (Fl_Window* w = Fl::first_window(); w; w = Fl::next_window(w))
    if (w != fl().marco && w != fl().ayuda && w->shown() && w->visible()) return w;
  return nullptr;
}
}  // namespace

bool dialogoVisible(int dialogo) {
  Fl_Window* w = ventanaDialogoFltk(dialogo);
  return w && w->shown() && w->visible();
}

bool campoMostrado(int dialogo, int campo, std::string& texto) {
  Fl_Widget* w = widgetCampoFltk(dialogo, campo);
  if (!w) return false;
  // Each kind of widget is turned into text in its own way: a check mark is "1" or "0", a choice
  // counts from 1 (so "0" when nothing is chosen), and a progress bar or valuator loses its
  // fraction, 3.7 becoming "3". Widgets of no listed kind give their label.
  if (auto* in = dynamic_cast<Fl_Input_*>(w)) texto = deUtf8(in->value());
  else if (auto* m = dynamic_cast<Fl_Check_Button*>(w)) texto.assign(1, m->value() ? '1' : '0');
  else if (auto* c = dynamic_cast<Fl_Choice*>(w)) texto = std::to_string(c->value() + 1);
  else if (auto* p = dynamic_cast<Fl_Progress*>(w)) texto = std::to_string(static_cast<int>(p->value()));
  else if (auto* v = dynamic_cast<Fl_Valuator*>(w)) texto = std::to_string(static_cast<int>(v->value()));
  else if (dynamic_cast<Fl_Table*>(w)) texto = deUtf8(textoRejillaFltk(w));
  else texto = w->label() ? deUtf8(w->label()) : "";
  return true;
}

bool escribeCampo(int dialogo, int campo, const std::string& texto) {
  Fl_Widget* w = widgetCampoFltk(dialogo, campo);
  auto* in = dynamic_cast<Fl_Input*>(w);
  // Fl_Output derives from Fl_Input, so the first cast accepts it too; the second test keeps
  // read-only fields from being written.
  if (!in || dynamic_cast<Fl_Output*>(w)) return false;
  in->value(aUtf8(texto).c_str());
  return true;
}

bool pulsaBotonDialogo(int dialogo, int boton) {
  // A null widget passes through the cast as null, so an unknown field and one that is no button
  // both give false.
  auto* b = dynamic_cast<Fl_Button*>(widgetCampoFltk(dialogo, boton));
  if (!b) return false;
  b->do_callback();
  return true;
}

bool celdaMostrada(int dialogo, int campo, int fila, int columna, std::string& texto) {
  std::string t;
  // On failure the caller's texto is left as it was.
  if (!celdaRejillaFltk(widgetCampoFltk(dialogo, campo), fila, columna, t)) return false;
  texto = deUtf8(t);
  return true;
}

bool dialogoDelMarco(int dialogo) {
  Fl_Window* w = ventanaDialogoFltk(dialogo);
  if (!w || !w->shown() || !fl().marco || !fl().marco->shown()) return false;
  ::Window padre = 0;
  // Reads the owner the window system has recorded for the dialog, which is what keeps it above
  // the frame, rather than any state of the toolkit.
  return XGetTransientForHint(fl_display, fl_xid(w), &padre) != 0 && padre == fl_xid(fl().marco);
}

// With the option off the toolkit opens its own file chooser, made of its own widgets. The modal
// functions below can search only those. It has to be called before the chooser is created.
void selectorDelToolkit() { Fl::option(Fl::OPTION_FNFC_USES_GTK, false); }

std::string modalMostrada() {
  Fl_Window* m = modal();
  return m && m->label() ? deUtf8(m->label()) : std::string();
}

bool modalPintada() {
  Fl_Window* m = modal();
  // Damage is cleared by drawing, so zero on a shown window means that no redraw is pending.
  return m && m->shown() && m->damage() == 0;
}

bool pulsaEnModal(const std::string& texto) {
  Fl_Window* m = modal();
  if (!m) return false;
  // Labels are held in UTF-8, so the text is converted before it is compared.
  Fl_Button* b = botonConTexto(m, aUtf8(texto));
  if (!b) return false;
  b->do_callback();
  return true;
}

namespace {
Fl_Input* primeraEntrada(Fl_Group* g) {
  for (int i = 0; i < g->children(); ++i) {
    Fl_Widget* w = g->child(i);
    // visible_r asks the parents too, so a field on a hidden page is passed over.
    if (auto* in = dynamic_cast<Fl_Input*>(w); in && in->visible_r()) return in;
    if (auto* sub = w->as_group())
      if (Fl_Input* in = primeraEntrada(sub)) return in;
  }
  return nullptr;
}
}  // namespace

bool escribeEnModal(const std::string& texto) {
  Fl_Window* m = modal();
  Fl_Input* in = m ? primeraEntrada(m) : nullptr;
  if (!in) return false;
  in->value(texto.c_str());
  // Typing is no Enter, whatever key came last.
  Fl::e_keysym = 0;
  // Setting a value from code runs no callback, so it is run here for the field's owner to notice
  // the change.
  in->do_callback();
  return true;
}

bool tecleaEnModal(const std::string& texto) {
  Fl_Window* m = modal();
  Fl_Input* in = m ? primeraEntrada(m) : nullptr;
  if (!in) return false;
  in->take_focus();
  const std::string utf8 = aUtf8(texto);
  for (char c : utf8) {
    static char tecla[2] = {0, 0};
    tecla[0] = c;
    Fl::e_keysym = static_cast<unsigned char>(c);
    Fl::e_text = tecla;
    Fl::e_length = 1;
    Fl::e_state = 0;
    Fl::e_number = FL_KEYBOARD;
    // The key goes where the window system sends it: the widget with the focus, which may
    // have moved (the chooser's field keeps it).
    Fl_Widget* f = Fl::focus() ? Fl::focus() : in;
    f->handle(FL_KEYBOARD);
    // Lets the dialog react between two keys, for instance by completing a name or moving the
    // focus, before the next key is sent.
    Fl::check();
  }
  return true;
}

bool enterEnModal() {
  Fl_Window* m = modal();
  Fl_Input* in = m ? primeraEntrada(m) : nullptr;
  if (!in) return false;
  static char retorno[] = "\r";
  Fl::e_keysym = FL_Enter;
  Fl::e_text = retorno;
  Fl::e_length = 1;
  Fl::e_state = 0;
  Fl::e_number = FL_KEYBOARD;
  in->take_focus();
  // The field may pass the key on once it has acted on it (the chooser closes): what it returns
  // says nothing of that.
  in->handle(FL_KEYBOARD);
  return true;
}

std::vector<std::string> listaDeModal() {
  std::vector<std::string> lineas;
  // A std::function, because the lambda has to call itself by name. Browser lines count from 1,
  // and the search does not go down into a browser, whose children are its scroll bars.
  std::function<void(Fl_Widget*)> busca = [&](Fl_Widget* w) {
    if (auto* b = dynamic_cast<Fl_Browser*>(w)) {
      for (int i = 1; i <= b->size(); ++i)
        if (const char* t = b->text(i)) lineas.push_back(deUtf8(t));
      return;
    }
    if (auto* g = w->as_group())
      for (int i = 0; i < g->children(); ++i) busca(g->child(i));
  };
  if (Fl_Window* m = modal()) busca(m);
  return lineas;
}

namespace {
// Where a widget's label is drawn: inside the widget (a button's, after its mark for a round
// or check button) or beside it, as its alignment says.
bool cajaRotulo(Fl_Widget* w, int& x, int& y, int& ancho, int& alto) {
  // A symbol ("@->") is drawn to the widget's box, whatever its text.
  if (!w->label() || !*w->label() || w->label()[0] == '@' || !w->visible()) return false;
  // fl_measure uses the current font, so the label's own must be set first.
  fl_font(w->labelfont(), w->labelsize());
  ancho = 0, alto = 0;
  fl_measure(w->label(), ancho, alto, 0);
  const Fl_Align a = w->align();
  y = w->y() + (w->h() - alto) / 2;
  // A label outside on the left ends 2 pixels before the widget: at x 100 with a label 40 wide, it
  // starts at 58. Left combined with top or bottom is no label at the side and is left to the
  // later cases.
  if (!(a & FL_ALIGN_INSIDE) && (a & FL_ALIGN_LEFT) && !(a & (FL_ALIGN_TOP | FL_ALIGN_BOTTOM))) {
    x = w->x() - ancho - 2;
  } else if (!(a & FL_ALIGN_INSIDE) && (a & FL_ALIGN_TOP)) {
    // Above the widget the label follows the left or right edge, or else the middle: over a widget
    // at 100, 80 wide, a label of 40 starts at 120.
    x = (a & FL_ALIGN_LEFT) ? w->x() : (a & FL_ALIGN_RIGHT) ? w->x() + w->w() - ancho : w->x() + (w->w() - ancho) / 2;
    y = w->y() - alto;
  } else if (dynamic_cast<Fl_Light_Button*>(w)) {
    x = w->x() + w->labelsize() + Fl::box_dx(w->box()) + 4;
  } else if (!(a & FL_ALIGN_INSIDE) && (a & FL_ALIGN_RIGHT)) {
    x = w->x() + w->w() + 2;
  } else {
    x = w->x() + (w->w() - ancho) / 2;
  }
  return true;
}

void rotulos(Fl_Widget* w, std::vector<std::pair<Fl_Widget*, std::array<int, 4>>>& r) {
  std::array<int, 4> c{};
  // A window's label is its title, not drawn among the widgets, so it is left out. Its children
  // are still visited.
  if (w->as_window() == nullptr && cajaRotulo(w, c[0], c[1], c[2], c[3])) r.push_back({w, c});
  if (auto* g = w->as_group())
    for (int i = 0; i < g->children(); ++i) rotulos(g->child(i), r);
}
}  // namespace

std::vector<std::string> rotulosSolapados() {
  std::vector<std::string> solapados;
  Fl_Window* m = modal();
  if (!m) return solapados;
  std::vector<std::pair<Fl_Widget*, std::array<int, 4>>> r;
  rotulos(m, r);
  // A label past the edge of the frame that holds it.
  for (const auto& [w, c] : r) {
    Fl_Group* g = w->parent();
    // Only a group with a box has an edge to cross; labels directly in the dialog are not tested
    // here.
    if (!g || g == m || g->box() == FL_NO_BOX) continue;
    // The inner right edge is the width less both borders plus the left one. For a group at 0, 100
    // wide, with a box_dx of 2 and a box_dw of 4, labels must stay between 2 and 98.
    if (c[0] < g->x() + Fl::box_dx(g->box()) || c[0] + c[2] > g->x() + g->w() - Fl::box_dw(g->box()) + Fl::box_dx(g->box()))
      solapados.push_back(deUtf8(w->label()) + " / " + (g->label() ? deUtf8(g->label()) : std::string("su marco")));
  }
  for (std::size_t i = 0; i < r.size(); ++i)
    for (std::size_t j = i + 1; j < r.size(); ++j) {
      const auto& a = r[i].second;
      const auto& b = r[j].second;
      Fl_Widget* u = r[i].first;
      Fl_Widget* v = r[j].first;
      // Coordinates count from each widget's own window, so labels of different windows cannot be
      // compared.
      if (u->window() != v->window()) continue;
      // Widgets laid over one another (the pictures of the stacked pages) are one drawing.
      if (u->x() < v->x() + v->w() && v->x() < u->x() + u->w() && u->y() < v->y() + v->h() && v->y() < u->y() + u->h())
        continue;
      // Strict comparisons: labels that only touch do not overlap. One at 10 that is 20 wide and
      // one starting at 30 are accepted.
      if (a[0] < b[0] + b[2] && b[0] < a[0] + a[2] && a[1] < b[1] + b[3] && b[1] < a[1] + a[3])
        solapados.push_back(deUtf8(r[i].first->label()) + " / " + deUtf8(r[j].first->label()));
    }
  return solapados;
}

namespace {
void textosDe(Fl_Widget* w, std::vector<std::string>& t) {
  if (w->label() && *w->label()) t.push_back(deUtf8(w->label()));
  if (w->tooltip() && *w->tooltip()) t.push_back(deUtf8(w->tooltip()));
  // Menu entries are not child widgets, so they are read from the menu itself. Entries without
  // text, such as the end of a submenu, are skipped.
  if (auto* c = dynamic_cast<Fl_Menu_*>(w))
    for (int i = 0; i < c->size(); ++i)
      if (const char* l = c->text(i)) t.push_back(deUtf8(l));
  if (auto* g = w->as_group())
    for (int i = 0; i < g->children(); ++i) textosDe(g->child(i), t);
}
}  // namespace

std::vector<std::string> textosDeModal() {
  std::vector<std::string> t;
  if (Fl_Window* m = modal()) textosDe(m, t);
  return t;
}

bool ayudaMostrada(std::string& titulo) {
  Fl_Window* a = fl().ayuda;
  if (!a || !a->shown()) return false;
  // The static cast relies on the help view being the first child of the help window; another
  // widget put before it would break this function and imagenAyuda.
  auto* v = static_cast<Fl_Help_View*>(a->child(0));
  titulo = v->title() ? deUtf8(v->title()) : "";
  return true;
}

bool imagenAyuda(int ancho, int desde, std::vector<unsigned char>& rgb, int& anchoImagen, int& alto, int& texto,
                 int& largo, bool& aLoAncho) {
  Fl_Window* a = fl().ayuda;
  if (!a || !a->shown()) return false;
  auto* v = static_cast<Fl_Help_View*>(a->child(0));
  if (ancho != a->w()) {
    // The window may end up wider than asked, since the minimum applies; anchoImagen reports the
    // width of the image itself.
    a->size(std::max(ancho, AnchoMinimoAyuda), a->h());
    // Waits until the server has handled the resize, so that the check after it can read the
    // resulting events.
    XSync(fl_display, False);
    Fl::check();
  }
  v->topline(desde);
  // Drawn off screen as it is on it, whether or not the window system has shown it yet.
  Fl_Image_Surface superficie(a->w(), a->h());
  superficie.set_current();
  superficie.draw(a);
  Fl_RGB_Image* imagen = superficie.image();
  // Drawing goes back to the display before the image is tested, so that the failure return does
  // not leave the toolkit drawing off screen.
  Fl_Display_Device::display_device()->set_current();
  if (!imagen) return false;
  anchoImagen = imagen->w();
  alto = imagen->h();
  const auto* p = static_cast<const unsigned char*>(static_cast<const void*>(imagen->data()[0]));
  const int d = imagen->d();
  // Packed to three bytes a pixel, whatever the depth d of the image. With d 4, pixel 1 is read
  // from p[4] to p[6] and written to rgb[3] to rgb[5]; with d 1 the single value fills all three.
  rgb.resize(static_cast<size_t>(anchoImagen) * alto * 3);
  for (size_t i = 0; i < static_cast<size_t>(anchoImagen) * alto; ++i)
    for (int c = 0; c < 3; ++c) rgb[3 * i + c] = p[d * i + static_cast<size_t>(std::min(c, d - 1))];
  delete imagen;
  // The vertical scroll bar is the view's first child, the horizontal one its second.
  Fl_Widget* barra = v->children() > 0 ? v->child(0) : nullptr;
  // The width left for text: up to the scroll bar when it is visible, otherwise the whole view.
  texto = barra && barra->visible() ? barra->x() : v->w();
  aLoAncho = v->children() > 1 && v->child(1)->visible();
  largo = v->size();
  return true;
}

bool cierraModal() {
  Fl_Window* m = modal();
  if (!m) return false;
  // A callback that looks at the current event must find a close there, not the last key or click.
  Fl::e_number = FL_CLOSE;
  m->do_callback();
  return true;
}

}  // namespace korvane::kit::usuario
