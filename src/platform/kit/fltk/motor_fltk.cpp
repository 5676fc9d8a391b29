// The window backend: the display, the frame, the event loop and the timer, and the backend
// object that the kit's functions tell what to show.
#include <X11/Xlib.h>
#include <FL/x.H>

#include <algorithm>
#include <chrono>

#include "platform/kit/fltk/fltk_interno.h"
#include "platform/kit/fltk/ventanas.h"
#include "platform/rt/texto.h"

// FLTK's own release of the current GL context (it also forgets the context it had made
// current, so that the pane's next make_current makes it current again).
void fl_no_gl_context();

namespace korvane::kit::fltk {

using headless::estado;

std::string aUtf8(std::string_view s) { return cp1252AUtf8(s); }
std::string deUtf8(std::string_view s) { return utf8ACp1252(s); }

EstadoFltk& fl() {
  static EstadoFltk e;
  return e;
}

void publica(const Mensaje& m) {
  auto& q = estado().pendientes;
  // Only the last size, exposure and tick matter: a long command that checks for messages
  // seldom must not find a queue of them.
  if (m.tipo == MsjRedimension || m.tipo == MsjExposicion || m.tipo == MsjTemporizador) {
    auto igual = [&](const Mensaje& o) { return o.tipo == m.tipo && o.ventana == m.ventana; };
    q.erase(std::remove_if(q.begin(), q.end(), igual), q.end());
  }
  q.push_back(m);
}

void alFrente(Ventana v) {
  auto& f = fl();
  auto it = f.hijas.find(v);
  if (it == f.hijas.end() || !f.marco) return;
  AreaCliente* a = f.marco->area;
  if (a->find(it->second) != a->children() - 1) {
    a->remove(it->second);
    a->add(it->second);
    a->redraw();
  }
  // Child windows stack as the window system's windows, in the order they were made.
  if (it->second->shown()) XRaiseWindow(fl_display, fl_xid(it->second));
}

// ---- The frame ----------------------------------------------------------------------------

namespace {

constexpr int AltoMenu = 25;
constexpr int AltoHerramientas = 30;
constexpr int AltoBarra = 22;

void cierreMarco(Fl_Widget*, void*) {
  // The window manager's close, and Escape, which the toolkit takes for a close of a window:
  // only the first is a close request of the frame.
  if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape) return;
  Mensaje m;
  m.tipo = MsjCierre;
  m.ventana = VentanaPrincipal;
  publica(m);
}

void tic(void*) {
  auto& f = fl();
  if (!f.temporizador) return;
  if (f.esperas > 0 && estado().ticEnEspera) estado().ticEnEspera();
  Mensaje m;
  m.tipo = MsjTemporizador;
  m.ventana = VentanaPrincipal;
  publica(m);
  Fl::repeat_timeout(f.periodo, tic);
}

}  // namespace

Marco::Marco(int x, int y, int w, int h) : Fl_Double_Window(x, y, w, h) {
  begin();
  menu = new Fl_Menu_Bar(0, 0, w, AltoMenu);
  herramientas = new Fl_Group(0, AltoMenu, w, AltoHerramientas);
  herramientas->box(FL_FLAT_BOX);
  herramientas->end();
  area = new AreaCliente(0, AltoMenu + AltoHerramientas, w,
                         h - AltoMenu - AltoHerramientas - AltoBarra);
  barra = new Fl_Group(0, h - AltoBarra, w, AltoBarra);
  barra->end();
  end();
  resizable(area);
  callback(cierreMarco);
}

int Marco::handle(int evento) { return Fl_Double_Window::handle(evento); }

void Marco::resize(int x, int y, int w, int h) {
  const bool cambia = w != this->w() || h != this->h();
  Fl_Double_Window::resize(x, y, w, h);
  if (!cambia) return;
  construyeBarra();
  Mensaje m;
  m.tipo = MsjRedimension;
  m.ventana = VentanaPrincipal;
  publica(m);
}

void bucleModal(Fl_Window* w) {
  EsperaPropia espera;
  while (w->shown()) Fl::wait(0.05);
}

// ---- The backend object ----------------------------------------------------------------------

namespace {

class MotorFltk final : public MotorVentanas {
 public:
  void esperaEventos() override {
    auto& q = estado().pendientes;
    while (q.empty()) {
      if (!fl().marco || !fl().marco->shown()) {
        Mensaje m;
        m.tipo = MsjCierre;
        q.push_back(m);
        break;
      }
      // A timer callback that queues a message does not end the toolkit's wait by itself:
      // the wait is bounded, so that such a message is taken soon.
      Fl::wait(0.05);
    }
  }

  void miraEventos() override {
    // A checkpoint of long work comes often: the window system is asked at most every few
    // milliseconds, which keeps a checkpoint with nothing pending cheap and the windows live.
    using reloj = std::chrono::steady_clock;
    static reloj::time_point ultima{};
    const auto ahora = reloj::now();
    if (ahora - ultima < std::chrono::milliseconds(5)) return;
    ultima = ahora;
    Fl::check();
  }

  void pausa(double segundos) override {
    using reloj = std::chrono::steady_clock;
    const auto fin = reloj::now() + std::chrono::duration<double>(segundos);
    Fl::flush();
    for (;;) {
      const double queda = std::chrono::duration<double>(fin - reloj::now()).count();
      if (queda <= 0) break;
      Fl::wait(queda);
    }
  }

  void temporizador(int ms) override {
    auto& f = fl();
    Fl::remove_timeout(tic);
    f.temporizador = ms > 0;
    f.periodo = ms / 1000.0;
    if (f.temporizador) Fl::add_timeout(f.periodo, tic);
  }

  void ventanaAbierta(Ventana v) override {
    auto& f = fl();
    const auto& w = estado().ventanas.at(v);
    f.marco->area->begin();
    Hija* h = new Hija(v, 0, 0, 100, 100);
    f.marco->area->end();
    h->titulo(aUtf8(w.titulo));
    int cx, cy, cw, ch;
    h->clienteEn(cx, cy, cw, ch);
    h->begin();
    Fl_Widget* cliente;
    if (w.editor)
      cliente = new Editor(v, cx, cy, cw, ch, aUtf8(w.indicador));
    else
      cliente = new Lienzo(v, cx, cy, cw, ch);
    h->end();
    h->ponCliente(cliente);
    f.hijas[v] = h;
    f.marco->area->coloca(h);
    h->colocada();
    ventanaSeleccionada(v);
    h->show();
    if (auto* g = dynamic_cast<Fl_Window*>(cliente)) g->show();
  }

  void ventanaCerrada(Ventana v) override {
    auto& f = fl();
    auto it = f.hijas.find(v);
    if (it == f.hijas.end()) return;
    Hija* h = it->second;
    f.hijas.erase(it);
    if (fltk::banda().ventana == v) fltk::banda() = Banda{};
    // A pane's own window goes while the frame's holds it: deleted later, out of the frame,
    // it would destroy a window that the frame's end may have destroyed already.
    if (auto* g = dynamic_cast<Fl_Window*>(h->cliente())) g->hide();
    h->hide();
    f.marco->area->remove(h);
    Fl::delete_widget(h);
    f.marco->area->redraw();
  }

  void ventanaSeleccionada(Ventana v) override {
    auto& f = fl();
    for (auto& [n, h] : f.hijas) h->activa(n == v);
  }

  void tituloCambiado(Ventana v) override {
    auto& f = fl();
    if (v == VentanaPrincipal) {
      f.marco->copy_label(aUtf8(estado().ventanas[VentanaPrincipal].titulo).c_str());
      return;
    }
    if (auto it = f.hijas.find(v); it != f.hijas.end())
      it->second->titulo(aUtf8(estado().ventanas.at(v).titulo));
  }

  void ventanaColocada(Ventana v) override {
    auto& f = fl();
    if (auto it = f.hijas.find(v); it != f.hijas.end()) f.marco->area->coloca(it->second);
  }

  bool tamano(Ventana v, int& ancho, int& alto) override {
    auto& f = fl();
    if (v == VentanaPrincipal) {
      ancho = f.marco->area->w();
      alto = f.marco->area->h();
      return true;
    }
    auto it = f.hijas.find(v);
    if (it == f.hijas.end()) return false;
    int x, y;
    it->second->clienteEn(x, y, ancho, alto);
    return true;
  }

  void dibujoCambiado(Ventana v) override {
    auto& f = fl();
    auto it = f.hijas.find(v);
    if (it == f.hijas.end()) return;
    Hija* h = it->second;
    const bool conDibujo = static_cast<bool>(estado().ventanas.at(v).dibujo);
    const bool esGL = dynamic_cast<PanelGL*>(h->cliente()) != nullptr;
    if (dynamic_cast<Editor*>(h->cliente()) || conDibujo == esGL) {
      h->cliente()->redraw();
      return;
    }
    int cx, cy, cw, ch;
    h->clienteEn(cx, cy, cw, ch);
    Fl_Widget* viejo = h->cliente();
    if (auto* g = dynamic_cast<Fl_Window*>(viejo)) g->hide();
    h->remove(viejo);
    Fl::delete_widget(viejo);
    h->begin();
    Fl_Widget* nuevo;
    if (conDibujo)
      nuevo = new PanelGL(v, cx, cy, cw, ch);
    else
      nuevo = new Lienzo(v, cx, cy, cw, ch);
    h->end();
    h->ponCliente(nuevo);
    if (h->visible_r())
      if (auto* g = dynamic_cast<Fl_Window*>(nuevo)) g->show();
    aplicaCursor();
  }

  void redibuja(Ventana v) override {
    auto& f = fl();
    if (v == VentanaPrincipal) {
      f.marco->redraw();
      return;
    }
    if (auto it = f.hijas.find(v); it != f.hijas.end()) it->second->cliente()->redraw();
  }

  bool contexto(Ventana v) override {
    auto& f = fl();
    auto it = f.hijas.find(v);
    if (it == f.hijas.end()) return false;
    auto* gl = dynamic_cast<PanelGL*>(it->second->cliente());
    if (!gl || !gl->shown()) return false;
    gl->antesDeContexto();
    gl->make_current();
    return true;
  }

  void sueltaContexto() override { fl_no_gl_context(); }
  int grupoContextos() override { return PanelGL::grupo(); }

  void intercambia(Ventana v) override {
    auto& f = fl();
    auto it = f.hijas.find(v);
    if (it == f.hijas.end()) return;
    if (auto* gl = dynamic_cast<PanelGL*>(it->second->cliente()); gl && gl->shown())
      gl->swap_buffers();
  }

  Editor* editor(Ventana v) {
    auto& f = fl();
    auto it = f.hijas.find(v);
    return it == f.hijas.end() ? nullptr : dynamic_cast<Editor*>(it->second->cliente());
  }

  void textoPuesto(Ventana v) override {
    if (Editor* e = editor(v)) {
      e->vuelca();
      e->buffer()->text(aUtf8(estado().ventanas.at(v).texto).c_str());
      e->recorta();
      estado().ventanas.at(v).texto.clear();  // the window holds it from now on
    }
  }

  void textoAnadido(Ventana v, std::string_view texto) override {
    if (Editor* e = editor(v))
      e->anade(aUtf8(texto));
    else if (auto* w = v == VentanaPrincipal ? nullptr : &estado().ventanas.at(v))
      w->texto += texto;
  }

  bool textoDe(Ventana v, std::string& texto) override {
    Editor* e = editor(v);
    if (!e) return false;
    e->vuelca();
    char* t = e->buffer()->text();
    texto = deUtf8(t);
    std::free(t);
    return true;
  }

  void lineasLimitadas(Ventana v, int lineas) override {
    if (Editor* e = editor(v)) e->limita(lineas);
  }

  void comandoPuesto(Ventana v) override {
    if (Editor* e = editor(v); e && e->comando())
      e->comando()->value(aUtf8(estado().ventanas.at(v).comando).c_str());
  }

  Respuesta caja(std::string_view titulo, std::string_view texto, Icono icono, Botones botones,
                 Respuesta porDefecto) override {
    return cajaFltk(titulo, texto, icono, botones, porDefecto);
  }
  bool eligeArchivo(std::string_view titulo, std::string_view filtro, std::string_view carpeta,
                    std::string& nombre, bool guardar) override {
    return archivoFltk(titulo, filtro, carpeta, nombre, guardar);
  }
  bool eligeCarpeta(std::string_view titulo, std::string& carpeta) override {
    return carpetaFltk(titulo, carpeta);
  }
  bool eligeColor(int& rojo, int& verde, int& azul) override {
    return colorFltk(rojo, verde, azul);
  }
  bool ayuda(const std::string& archivo) override { return ayudaFltk(archivo); }
  int imprime(int ancho, int alto, const unsigned char* rgb, std::string& motivo) override {
    return imprimeFltk(ancho, alto, rgb, motivo);
  }

  void barraFormateada() override { construyeBarra(); }
  void barraCambiada(int campo) override { campoBarraCambiado(campo); }
  void cursorCambiado() override { aplicaCursor(); }
  void menuCargado() override {
    // The tool bar comes with the resources, read after the frame opened.
    if (fl().botones.empty() && !botonesDeRecursos().empty()) {
      construyeHerramientas(fl().marco);
      fl().marco->herramientas->redraw();
    }
    construyeMenu();
  }
  void itemCambiado(int item) override { aplicaItem(item); }
  void botonCambiado(int boton) override { aplicaBoton(boton); }
  void emergente(Ventana v) override { muestraEmergente(v); }

  bool banda(Ventana v, bool elipse, int x0, int y0, int& x1, int& y1) override;

  int esperaBoton(int dialogo, int porDefecto) override {
    return esperaBotonFltk(dialogo, porDefecto);
  }
  int botonPendiente(int dialogo) override { return botonPendienteFltk(dialogo); }
  void dialogoCargado(int dialogo) override { cargaDialogoFltk(dialogo); }
  int dialogoModal(int dialogo, int porDefecto) override {
    return modalFltk(dialogo, porDefecto);
  }
  void dialogoMostrado(int dialogo) override { muestraDialogoFltk(dialogo); }
  void dialogoCerrado(int dialogo) override { cierraDialogoFltk(dialogo); }
  void campoPuesto(int dialogo, int campo) override { ponCampoFltk(dialogo, campo); }
  bool campoDe(int dialogo, int campo, std::string& texto) override {
    return campoFltk(dialogo, campo, texto);
  }
};

// A release of the pane already queued ends the band at once, where the button went up.
bool releaseEnCola(Ventana v, int& x1, int& y1) {
  auto& q = estado().pendientes;
  for (auto it = q.begin(); it != q.end(); ++it) {
    if (it->ventana == v && it->tipo == MsjBotonArriba) {
      x1 = it->x;
      y1 = it->y;
      auto fin = std::next(it);
      q.erase(std::remove_if(q.begin(), fin,
                             [&](const Mensaje& m) {
                               return m.ventana == v &&
                                      (m.tipo == MsjRaton || m.tipo == MsjBotonArriba);
                             }),
              fin);
      return true;
    }
  }
  return false;
}

bool MotorFltk::banda(Ventana v, bool elipse, int x0, int y0, int& x1, int& y1) {
  if (releaseEnCola(v, x1, y1)) return true;
  auto& f = fl();
  auto it = f.hijas.find(v);
  if (it == f.hijas.end()) return false;
  Fl_Widget* c = it->second->cliente();
  Banda& b = fltk::banda();
  b = Banda{};
  b.activa = true;
  b.ventana = v;
  b.elipse = elipse;
  b.x0 = b.x1 = pixelDeUnidades(x0, c->w());
  b.y0 = b.y1 = pixelDeUnidades(y0, c->h());
  // The window system sends the release to the window that had the press (it holds the
  // pointer while a button is down), so the band ends there, or by Escape.
  while (!b.terminada && f.hijas.contains(v)) Fl::wait(0.02);
  const bool hecho = f.hijas.contains(v) && !b.cancelada;
  x1 = unidadesKit(b.x1, c->w());
  y1 = unidadesKit(b.y1, c->h());
  b = Banda{};
  if (f.hijas.contains(v)) c->redraw();
  return hecho;
}

std::unique_ptr<MotorFltk>& elMotor() {
  static std::unique_ptr<MotorFltk> m;
  return m;
}

}  // namespace

}  // namespace korvane::kit::fltk

namespace korvane::kit {

using namespace fltk;

MotorVentanas* motorFltk() { return elMotor().get(); }

MotorVentanas* creaMotorVentanas() {
  // The toolkit ends the process when it cannot open its display: it is opened here first,
  // and handed over.
  static Display* pantalla = nullptr;
  if (!pantalla) {
    pantalla = XOpenDisplay(nullptr);
    if (!pantalla) return nullptr;
    fl_open_display(pantalla);
    Fl::scheme("gtk+");
  }
  auto& f = fl();
  int sx, sy, sw, sh;
  Fl::screen_work_area(sx, sy, sw, sh);
  const int w = sw * 8 / 10, h = sh * 8 / 10;
  f.marco = new Marco(sx + (sw - w) / 2, sy + (sh - h) / 2, w, h);
  f.marco->copy_label("Korvane");
  construyeHerramientas(f.marco);
  construyeBarra();
  construyeMenu();
  elMotor() = std::make_unique<MotorFltk>();
  f.marco->show();
  Fl::flush();
  return elMotor().get();
}

void destruyeMotorVentanas() {
  if (!elMotor()) return;
  auto& f = fl();
  Fl::remove_timeout(tic);
  destruyeDialogosFltk();
  if (f.ayuda) {
    f.ayuda->hide();
    delete f.ayuda;
  }
  // The windows already closed are deleted first (nothing drawn: the program's drawing is no
  // longer there to answer), then the frame's children, each pane's window while the frame's
  // still holds it.
  Fl::do_widget_deletion();
  if (f.marco) {
    for (auto& [v, h] : f.hijas) {
      if (auto* g = dynamic_cast<Fl_Window*>(h->cliente())) g->hide();
      f.marco->area->remove(h);
      delete h;
    }
    f.hijas.clear();
    f.marco->hide();
    delete f.marco;
  }
  f = EstadoFltk{};
  elMotor().reset();
  Fl::check();
}

}  // namespace korvane::kit
