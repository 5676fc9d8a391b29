// Child windows of the frame's client area: the title strip, the kit-unit placement, the
// plain and GL pane clients with their events, the text editors and the rubber band.
#include <FL/fl_draw.H>
#include <FL/gl.h>

#include <cmath>
#include <set>

#include "platform/kit/fltk/fltk_interno.h"
#include "platform/rt/numeros.h"

namespace korvane::kit::fltk {

using headless::estado;

Banda& banda() {
  static Banda b;
  return b;
}

// ---- Events of the panes ---------------------------------------------------------------------

namespace {

int palabraEstado() {
  const int s = Fl::event_state();
  int e = 0;
  if (s & FL_SHIFT) e |= EstadoMayusculas;
  if (s & FL_CTRL) e |= EstadoControl;
  if (s & FL_BUTTON1) e |= EstadoBoton1;
  if (s & FL_BUTTON2) e |= EstadoBoton2;
  if (s & FL_BUTTON3) e |= EstadoBoton3;
  return e;
}

int codigoTecla(int tecla) {
  switch (tecla) {
    case FL_Up: return TeclaArriba;
    case FL_Down: return TeclaAbajo;
    case FL_Right: return TeclaDerecha;
    case FL_Left: return TeclaIzquierda;
    case FL_Escape: return TeclaEscape;
    default: return 0;
  }
}

Mensaje mensajeRaton(Ventana v, Fl_Widget* w, int tipo, int valor) {
  Mensaje m;
  m.tipo = tipo;
  m.valor = valor;
  m.ventana = v;
  m.estado = palabraEstado();
  // A GL pane is a window of its own: its events come in its own pixels.
  const bool propia = w->as_window() != nullptr;
  const int px = Fl::event_x() - (propia ? 0 : w->x());
  const int py = Fl::event_y() - (propia ? 0 : w->y());
  m.x = unidadesKit(px, w->w());
  m.y = unidadesKit(py, w->h());
  return m;
}

// The pane the pointer is over (0 when none): the keys act on it, whichever pane was clicked
// last, as users of 3-D viewers expect.
struct BajoPuntero {
  Ventana v = NingunaVentana;
  Fl_Widget* w = nullptr;
};
BajoPuntero& bajoPuntero() {
  static BajoPuntero b;
  return b;
}

}  // namespace

Ventana panelBajoPuntero() {
  const BajoPuntero& b = bajoPuntero();
  return b.v != NingunaVentana && existeVentana(b.v) ? b.v : NingunaVentana;
}

bool eventoPanel(Ventana v, Fl_Widget* w, int evento) {
  Banda& b = banda();
  const bool enBanda = b.activa && b.ventana == v;
  if (evento == FL_ENTER || evento == FL_MOVE || evento == FL_PUSH || evento == FL_DRAG)
    bajoPuntero() = {v, w};
  if (evento == FL_LEAVE && bajoPuntero().w == w) bajoPuntero() = {};
  switch (evento) {
    case FL_PUSH: {
      if (Fl::focus() != w) Fl::focus(w);
      alFrente(v);
      seleccionaVentana(v);
      if (enBanda) return true;
      publica(mensajeRaton(v, w, MsjBotonAbajo, Fl::event_button()));
      return true;
    }
    case FL_DRAG: {
      if (enBanda) {
        const bool propia = w->as_window() != nullptr;
        b.x1 = std::clamp(Fl::event_x() - (propia ? 0 : w->x()), 0, w->w() - 1);
        b.y1 = std::clamp(Fl::event_y() - (propia ? 0 : w->y()), 0, w->h() - 1);
        w->redraw();
        return true;
      }
      publica(mensajeRaton(v, w, MsjRaton, 0));
      return true;
    }
    case FL_RELEASE: {
      if (enBanda) {
        b.terminada = true;
        return true;
      }
      publica(mensajeRaton(v, w, MsjBotonArriba, Fl::event_button()));
      return true;
    }
    case FL_MOVE:
      if (!enBanda && hayMensajesMovimiento()) publica(mensajeRaton(v, w, MsjRaton, 0));
      return true;
    case FL_FOCUS:
    case FL_UNFOCUS:
    case FL_ENTER:
    case FL_LEAVE:
      return true;
    case FL_KEYBOARD:
    case FL_SHORTCUT: {
      // A key that no widget with the focus took comes as a shortcut to the widget under the
      // pointer: a pane takes it only when it is that one.
      if (evento == FL_SHORTCUT && panelBajoPuntero() != v) return false;
      const int k = codigoTecla(Fl::event_key());
      if (k == 0) return false;  // the menus' keys go on to the frame
      if (enBanda) {
        if (k == TeclaEscape) {
          b.cancelada = b.terminada = true;
          w->redraw();
        }
        return true;
      }
      Mensaje m;
      m.tipo = MsjTecla;
      m.valor = k;
      // The pane under the pointer takes the key, not the one clicked last.
      m.ventana = panelBajoPuntero() != NingunaVentana ? panelBajoPuntero() : v;
      m.estado = palabraEstado();
      publica(m);
      return true;
    }
    default:
      return false;
  }
}

void dibujaBanda(Fl_Widget* w, bool gl) {
  const Banda& b = banda();
  const int x = std::min(b.x0, b.x1), y = std::min(b.y0, b.y1);
  const int an = std::abs(b.x1 - b.x0), al = std::abs(b.y1 - b.y0);
  if (!gl) {
    fl_color(FL_BLACK);
    fl_line_style(FL_DOT);
    if (b.elipse)
      fl_arc(w->x() + x, w->y() + y, an + 1, al + 1, 0, 360);
    else
      fl_rect(w->x() + x, w->y() + y, an + 1, al + 1);
    fl_line_style(0);
    return;
  }
  // Pixel coordinates, y down, over whatever the program drew.
  glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LINE_BIT | GL_TRANSFORM_BIT |
               GL_VIEWPORT_BIT);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  glViewport(0, 0, w->w(), w->h());
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrtho(0, w->w(), w->h(), 0, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  glColor3f(0.0f, 0.0f, 0.0f);
  glLineStipple(1, 0xAAAA);
  glEnable(GL_LINE_STIPPLE);
  glBegin(GL_LINE_LOOP);
  if (b.elipse) {
    const double cx = x + an / 2.0 + 0.5, cy = y + al / 2.0 + 0.5;
    for (int k = 0; k < 72; ++k) {
      const double t = k * kPi / 36.0;
      glVertex2d(cx + an / 2.0 * std::cos(t), cy + al / 2.0 * std::sin(t));
    }
  } else {
    glVertex2d(x + 0.5, y + 0.5);
    glVertex2d(x + an + 0.5, y + 0.5);
    glVertex2d(x + an + 0.5, y + al + 0.5);
    glVertex2d(x + 0.5, y + al + 0.5);
  }
  glEnd();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glPopAttrib();
}

// ---- Plain and GL clients ------------------------------------------------------------------

Lienzo::Lienzo(Ventana v, int x, int y, int w, int h) : Fl_Box(x, y, w, h), v_(v) {
  box(FL_FLAT_BOX);
  color(FL_WHITE);
}

int Lienzo::handle(int evento) {
  return eventoPanel(v_, this, evento) ? 1 : Fl_Box::handle(evento);
}

void Lienzo::draw() {
  Fl_Box::draw();
  if (banda().activa && banda().ventana == v_) dibujaBanda(this, false);
  if (damage() & FL_DAMAGE_EXPOSE) {
    Mensaje m;
    m.tipo = MsjExposicion;
    m.ventana = v_;
    publica(m);
  }
}

namespace {
std::set<PanelGL*>& panelesGL() {
  static std::set<PanelGL*> p;
  return p;
}
int& grupoPanelesGL() {
  static int g = 0;
  return g;
}
}  // namespace

PanelGL::PanelGL(Ventana v, int x, int y, int w, int h) : Fl_Gl_Window(x, y, w, h), v_(v) {
  mode(FL_RGB | FL_DOUBLE | FL_DEPTH | FL_ALPHA);
  end();
  panelesGL().insert(this);
}

PanelGL::~PanelGL() { panelesGL().erase(this); }

// FLTK gives a new context the lists of a context that lives (the first it made), none when
// there is none: the program's record of the lists it made must then start afresh (the panes
// of a second model come after every pane of the first has gone).
void PanelGL::antesDeContexto() {
  if (context()) return;
  for (PanelGL* p : panelesGL())
    if (p != this && p->context()) return;
  ++grupoPanelesGL();
}

int PanelGL::grupo() { return grupoPanelesGL(); }

void PanelGL::flush() {
  antesDeContexto();
  Fl_Gl_Window::flush();
}

int PanelGL::handle(int evento) {
  if (eventoPanel(v_, this, evento)) return 1;
  return Fl_Gl_Window::handle(evento);
}

void PanelGL::draw() {
  // FLTK has made the context current; the program draws, the kit swaps afterwards.
  if (!valid()) glViewport(0, 0, w(), h());
  auto& ws = estado().ventanas;
  auto it = ws.find(v_);
  if (it != ws.end() && it->second.dibujo) {
    // The program makes the pane it draws its current window; a repaint that the window system
    // asks (a chooser or a box opened over the pane) must leave the pane the user chose current,
    // which the commands on "the current window" take and whose title shows it.
    const Ventana antes = ventanaActual();
    it->second.dibujo(v_, w(), h());
    if (antes != v_ && ventanaActual() == v_ && existeVentana(antes)) seleccionaVentana(antes);
  } else {
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  if (banda().activa && banda().ventana == v_) dibujaBanda(this, true);
}

// ---- Text editors ------------------------------------------------------------------------------

// The command line: Enter sends the line to the program, the arrow keys walk its history.
class EntradaComando : public Fl_Input {
 public:
  EntradaComando(Ventana v, int x, int y, int w, int h) : Fl_Input(x, y, w, h), v_(v) {}
  int handle(int evento) override {
    if (evento == FL_KEYBOARD) {
      const int k = Fl::event_key();
      if (k == FL_Enter || k == FL_KP_Enter) {
        Mensaje m;
        m.tipo = MsjLineaComando;
        m.ventana = v_;
        m.texto = deUtf8(value());
        if (!m.texto.empty() && (historia_.empty() || historia_.back() != value()))
          historia_.emplace_back(value());
        paso_ = historia_.size();
        value("");
        publica(m);
        return 1;
      }
      if ((k == FL_Up || k == FL_Down) && !historia_.empty()) {
        if (k == FL_Up && paso_ > 0) --paso_;
        if (k == FL_Down && paso_ < historia_.size()) ++paso_;
        value(paso_ < historia_.size() ? historia_[paso_].c_str() : "");
        Fl_Input::position(size());
        return 1;
      }
    }
    if (evento == FL_PUSH) {
      alFrente(v_);
      seleccionaVentana(v_);
    }
    return Fl_Input::handle(evento);
  }

 private:
  Ventana v_;
  std::vector<std::string> historia_;
  std::size_t paso_ = 0;
};

namespace {
constexpr int AltoComando = 24;
}

Editor::Editor(Ventana v, int x, int y, int w, int h, const std::string& indicador)
    : Fl_Group(x, y, w, h), v_(v), textoIndicador_(indicador) {
  buffer_ = new Fl_Text_Buffer();
  const int alto = indicador.empty() ? h : h - AltoComando;
  texto_ = new Fl_Text_Editor(x, y, w, alto);
  texto_->buffer(buffer_);
  texto_->textfont(FL_COURIER);
  texto_->textsize(12);
  if (!indicador.empty()) {
    fl_font(FL_HELVETICA, 12);
    const int ancho = static_cast<int>(fl_width(textoIndicador_.c_str())) + 8;
    indicador_ = new Fl_Box(x, y + alto, ancho, AltoComando);
    indicador_->label(textoIndicador_.c_str());
    indicador_->labelsize(12);
    indicador_->align(FL_ALIGN_INSIDE | FL_ALIGN_RIGHT);
    comando_ = new EntradaComando(v, x + ancho, y + alto, w - ancho, AltoComando);
    comando_->textfont(FL_COURIER);
    comando_->textsize(12);
  }
  end();
  resizable(texto_);
}

Editor::~Editor() {
  texto_->buffer(nullptr);
  delete buffer_;
}

Fl_Input* Editor::comando() { return comando_; }

void Editor::anade(std::string_view utf8) {
  // Lines come by the thousand (the warnings window), and every insertion into the shown text
  // costs a walk over its lines: they are gathered and go in at once when the text is next
  // drawn or read.
  if (pendiente_.empty()) redraw();
  pendiente_.append(utf8);
}

void Editor::vuelca() {
  if (pendiente_.empty()) return;
  // The view follows the end of the text only when it showed the end already.
  const bool alFinal = texto_->insert_position() == buffer_->length();
  buffer_->append(pendiente_.c_str());
  pendiente_.clear();
  recorta();
  if (alFinal) {
    texto_->insert_position(buffer_->length());
    texto_->show_insert_position();
  }
}

void Editor::limita(int lineas) {
  limite_ = std::max(lineas, 0);
  vuelca();
  recorta();
}

void Editor::recorta() {
  if (limite_ <= 0) return;
  const int lineas = buffer_->count_lines(0, buffer_->length());
  if (lineas > limite_) buffer_->remove(0, buffer_->skip_lines(0, lineas - limite_));
}

void Editor::draw() {
  vuelca();
  Fl_Group::draw();
}

void Editor::resize(int x, int y, int w, int h) {
  Fl_Widget::resize(x, y, w, h);
  const int alto = comando_ ? std::max(h - AltoComando, 0) : h;
  texto_->resize(x, y, w, alto);
  if (comando_) {
    const int ancho = indicador_->w();
    indicador_->resize(x, y + alto, ancho, AltoComando);
    comando_->resize(x + ancho, y + alto, std::max(w - ancho, 0), AltoComando);
  }
}

// ---- Child windows -----------------------------------------------------------------------------

Hija::Hija(Ventana v, int x, int y, int w, int h) : Fl_Double_Window(x, y, w, h), v_(v) {
  box(FL_NO_BOX);
  end();
}

// The child window's own coordinates: its children and its events are placed from its corner.
void Hija::clienteEn(int& cx, int& cy, int& cw, int& ch) const {
  cx = BordeVentana;
  cy = TituloVentana;
  cw = std::max(w() - 2 * BordeVentana, 1);
  ch = std::max(h() - TituloVentana - BordeVentana, 1);
}

void Hija::ponCliente(Fl_Widget* c) {
  cliente_ = c;
  resizable(c);
}

void Hija::resize(int x, int y, int w, int h) {
  const bool cambia = w != this->w() || h != this->h();
  Fl_Window::resize(x, y, w, h);
  if (cliente_) {
    int cx, cy, cw, ch;
    clienteEn(cx, cy, cw, ch);
    cliente_->resize(cx, cy, cw, ch);
  }
  if (cambia && colocada_) {
    Mensaje m;
    m.tipo = MsjRedimension;
    m.ventana = v_;
    publica(m);
  }
}

void Hija::draw() {
  // Border and title strip; the close box at the right end of the strip.
  fl_draw_box(FL_UP_BOX, 0, 0, w(), h(), FL_BACKGROUND_COLOR);
  const Fl_Color fondo = activa_ ? FL_SELECTION_COLOR : fl_rgb_color(160, 160, 170);
  fl_rectf(2, 2, w() - 4, TituloVentana - 3, fondo);
  fl_color(FL_WHITE);
  fl_font(FL_HELVETICA_BOLD, 12);
  fl_push_clip(4, 2, w() - TituloVentana - 8, TituloVentana - 3);
  fl_draw(titulo_.c_str(), 6, 2, w() - 12, TituloVentana - 3, FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
  fl_pop_clip();
  const int cx = w() - TituloVentana, cy = 4;
  fl_draw_box(FL_THIN_UP_BOX, cx, cy, TituloVentana - 6, TituloVentana - 7, FL_BACKGROUND_COLOR);
  fl_color(FL_BLACK);
  fl_line(cx + 4, cy + 3, cx + TituloVentana - 10, cy + TituloVentana - 11);
  fl_line(cx + TituloVentana - 10, cy + 3, cx + 4, cy + TituloVentana - 11);
  if (cliente_ && !cliente_->as_window()) {
    if (damage() & ~FL_DAMAGE_CHILD)
      draw_child(*cliente_);
    else
      update_child(*cliente_);
  }
}

int Hija::handle(int evento) {
  const bool enTitulo = Fl::event_y() < TituloVentana;
  switch (evento) {
    case FL_PUSH:
      alFrente(v_);
      if (!enTitulo) break;
      seleccionaVentana(v_);
      if (Fl::event_x() >= w() - TituloVentana) {
        Mensaje m;
        m.tipo = MsjCierre;
        m.ventana = v_;
        publica(m);
        return 1;
      }
      arrastreX_ = Fl::event_x_root() - x();
      arrastreY_ = Fl::event_y_root() - y();
      return 1;
    case FL_DRAG:
      if (arrastreX_ < 0) break;
      {
        // Moving by the title strip: the new place is kept in kit units.
        Fl_Widget* a = parent();
        const int nx = std::clamp(Fl::event_x_root() - arrastreX_, a->x(), a->x() + a->w() - 20);
        const int ny = std::clamp(Fl::event_y_root() - arrastreY_, a->y(), a->y() + a->h() - 20);
        auto& w = estado().ventanas.at(v_);
        w.x = static_cast<int>(10000LL * (nx - a->x()) / std::max(a->w(), 1));
        w.y = static_cast<int>(10000LL * (ny - a->y()) / std::max(a->h(), 1));
        position(nx, ny);
        a->redraw();
      }
      return 1;
    case FL_RELEASE:
      if (arrastreX_ < 0) break;
      arrastreX_ = arrastreY_ = -1;
      return 1;
    default:
      break;
  }
  return Fl_Double_Window::handle(evento);
}

// ---- The client area ------------------------------------------------------------------------

AreaCliente::AreaCliente(int x, int y, int w, int h) : Fl_Group(x, y, w, h) {
  box(FL_FLAT_BOX);
  color(fl_rgb_color(128, 128, 140));
  end();
}

void AreaCliente::coloca(Hija* h) {
  const auto& w = estado().ventanas.at(h->ventana());
  auto px = [](int u, int tam) { return static_cast<int>((static_cast<long long>(u) * tam) / 10000); };
  const int x0 = x() + px(w.x, this->w()), y0 = y() + px(w.y, this->h());
  const int x1 = x() + px(w.x + w.anchoKit, this->w()), y1 = y() + px(w.y + w.altoKit, this->h());
  h->resize(x0, y0, std::max(x1 - x0, 2 * BordeVentana + 1),
            std::max(y1 - y0, TituloVentana + BordeVentana + 1));
  redraw();
}

void AreaCliente::resize(int x, int y, int w, int h) {
  Fl_Widget::resize(x, y, w, h);
  for (int i = 0; i < children(); ++i)
    if (auto* hija = dynamic_cast<Hija*>(child(i))) coloca(hija);
}

}  // namespace korvane::kit::fltk
