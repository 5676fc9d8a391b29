// Dialogs of the window backend, built from the templates of the resources: one window per
// dialog, one widget per field. The kit keeps every field's value; a widget shows it and gives
// back what the user typed.
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Float_Input.H>
#include <FL/Fl_Hor_Value_Slider.H>
#include <FL/Fl_Int_Input.H>
#include <FL/Fl_Output.H>
#include <FL/Fl_Progress.H>
#include <FL/Fl_Table.H>
#include <FL/Fl_Tree.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <cstdlib>
#include <sstream>

#include "platform/kit/fltk/fltk_interno.h"

namespace korvane::kit::fltk {

using headless::estado;

namespace {

// A grid of text cells: rows are the lines of the field's text, columns its tabs. The text's
// first line and first column are its headers (the matrices number their rows and columns, the
// catalogues name their properties and entries): they are drawn as the grid's headers, which
// stay in view while it scrolls. Only the cells in view are drawn, so a large matrix costs what
// shows of it.
class Rejilla : public Fl_Table {
 public:
  Rejilla(int x, int y, int w, int h) : Fl_Table(x, y, w, h) {
    col_header(1);
    row_header(1);
    col_width_all(90);
    row_height_all(20);
    end();
  }
  // The cells as the field's text (rows by lines, columns by tabs), headers included.
  std::string texto() const {
    std::string t;
    for (std::size_t f = 0; f < celdas_.size(); ++f) {
      if (f) t += '\n';
      for (std::size_t k = 0; k < celdas_[f].size(); ++k) {
        if (k) t += '\t';
        t += celdas_[f][k];
      }
    }
    return t;
  }
  void ponTexto(const std::string& utf8) {
    celdas_.clear();
    std::istringstream in(utf8);
    std::string linea;
    std::size_t columnas = 0;
    while (std::getline(in, linea)) {
      std::vector<std::string> fila;
      std::size_t p = 0;
      for (;;) {
        auto q = linea.find('\t', p);
        fila.push_back(linea.substr(p, q == std::string::npos ? q : q - p));
        if (q == std::string::npos) break;
        p = q + 1;
      }
      columnas = std::max(columnas, fila.size());
      celdas_.push_back(std::move(fila));
    }
    fl_font(FL_HELVETICA, 12);
    int ancho = 40;
    for (std::size_t f = 1; f < celdas_.size(); ++f)
      ancho = std::max(ancho, static_cast<int>(fl_width(celdas_[f][0].c_str())) + 12);
    row_header_width(std::min(ancho, 200));
    rows(celdas_.size() > 1 ? static_cast<int>(celdas_.size()) - 1 : 0);
    cols(columnas > 1 ? static_cast<int>(columnas) - 1 : 0);
    redraw();
  }
  // What the grid shows at a row and column of its own (-1: the header of the column or row).
  std::string mostrado(int fila, int columna) const { return celda(fila + 1, columna + 1); }

 protected:
  void draw_cell(TableContext c, int f, int k, int x, int y, int w, int h) override {
    switch (c) {
      case CONTEXT_STARTPAGE:
        fl_font(FL_HELVETICA, 12);
        return;
      case CONTEXT_ROW_HEADER:
      case CONTEXT_COL_HEADER: {
        fl_push_clip(x, y, w, h);
        fl_draw_box(FL_THIN_UP_BOX, x, y, w, h, row_header_color());
        fl_color(FL_BLACK);
        const std::string t = c == CONTEXT_ROW_HEADER ? mostrado(f, -1) : mostrado(-1, k);
        fl_draw(t.c_str(), x + 3, y, w - 6, h, FL_ALIGN_CENTER);
        fl_pop_clip();
        return;
      }
      case CONTEXT_CELL: {
        fl_push_clip(x, y, w, h);
        fl_color(FL_WHITE);
        fl_rectf(x, y, w, h);
        fl_color(FL_BLACK);
        const std::string t = mostrado(f, k);
        fl_draw(t.c_str(), x + 3, y, w - 6, h, FL_ALIGN_RIGHT);
        fl_color(FL_LIGHT2);
        fl_rect(x, y, w, h);
        fl_pop_clip();
        return;
      }
      default:
        return;
    }
  }

 private:
  std::string celda(int f, int k) const {
    if (f < 0 || k < 0 || f >= static_cast<int>(celdas_.size()) ||
        k >= static_cast<int>(celdas_[static_cast<std::size_t>(f)].size()))
      return {};
    return celdas_[static_cast<std::size_t>(f)][static_cast<std::size_t>(k)];
  }
  std::vector<std::vector<std::string>> celdas_;
};

struct DialogoFltk {
  std::unique_ptr<Fl_Double_Window> ventana;
  std::map<int, std::pair<CampoDialogo::Tipo, Fl_Widget*>> campos;
  std::deque<std::string> textos;  // captions and items, kept while the widgets live
  int pulsado = 0;                 // the button pressed, 0 while none
  int porDefecto = 0;              // what a close of the window answers
};

std::map<int, DialogoFltk>& dialogos() {
  static std::map<int, DialogoFltk> d;
  return d;
}

DialogoFltk* busca(int n) {
  auto& d = dialogos();
  auto it = d.find(n);
  return it == d.end() || !it->second.ventana ? nullptr : &it->second;
}

void pulsaBoton(Fl_Widget* w, void* dato) {
  const int boton = static_cast<int>(reinterpret_cast<intptr_t>(dato));
  for (auto& [n, d] : dialogos())
    if (d.ventana && w->window() == d.ventana.get()) d.pulsado = boton;
}

void eligeEnArbol(Fl_Widget* w, void* dato) {
  auto* t = static_cast<Fl_Tree*>(w);
  if (t->callback_reason() == FL_TREE_REASON_SELECTED && t->callback_item() &&
      !t->callback_item()->has_children())
    pulsaBoton(w, dato);
}

void cierraVentanaDialogo(Fl_Widget* w, void*) {
  // The window manager's close (or Escape) answers what the caller gave as the default.
  for (auto& [n, d] : dialogos())
    if (d.ventana.get() == w) d.pulsado = d.porDefecto != 0 ? d.porDefecto : -1;
}

// Caption|a|b: the caption and the rest.
std::vector<std::string> partes(const std::string& t) {
  std::vector<std::string> p;
  std::size_t a = 0;
  for (;;) {
    auto b = t.find('|', a);
    p.push_back(t.substr(a, b == std::string::npos ? b : b - a));
    if (b == std::string::npos) return p;
    a = b + 1;
  }
}

Fl_Widget* construye(DialogoFltk& d, const CampoDialogo& c) {
  const auto p = partes(aUtf8(c.texto));
  d.textos.push_back(p[0]);
  const char* rotulo = d.textos.back().c_str();
  const int x = c.x, y = c.y, w = c.ancho, h = c.alto;
  switch (c.tipo) {
    case CampoDialogo::Etiqueta: {
      auto* b = new Fl_Box(x, y, w, h, rotulo);
      b->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_WRAP);
      if (h >= 40) {  // a heading
        b->labelsize(28);
        b->labelfont(FL_HELVETICA_BOLD);
      }
      return b;
    }
    case CampoDialogo::Texto: return new Fl_Input(x, y, w, h, rotulo);
    case CampoDialogo::Salida: return new Fl_Output(x, y, w, h, rotulo);
    case CampoDialogo::Entero: return new Fl_Int_Input(x, y, w, h, rotulo);
    case CampoDialogo::Real: return new Fl_Float_Input(x, y, w, h, rotulo);
    case CampoDialogo::Marca: return new Fl_Check_Button(x, y, w, h, rotulo);
    case CampoDialogo::Eleccion: {
      auto* ch = new Fl_Choice(x, y, w, h, rotulo);
      for (std::size_t k = 1; k < p.size(); ++k) {
        d.textos.push_back(p[k]);
        ch->add(d.textos.back().c_str(), 0, nullptr, nullptr, 0);
      }
      return ch;
    }
    case CampoDialogo::Deslizador: {
      auto* s = new Fl_Hor_Value_Slider(x, y, w, h, rotulo);
      s->align(FL_ALIGN_LEFT);
      s->bounds(p.size() > 1 ? std::atof(p[1].c_str()) : 0.0,
                p.size() > 2 ? std::atof(p[2].c_str()) : 100.0);
      s->step(1.0);
      return s;
    }
    case CampoDialogo::Progreso: {
      auto* pr = new Fl_Progress(x, y, w, h, rotulo);
      pr->minimum(0);
      pr->maximum(1000);
      pr->selection_color(FL_BLUE);
      return pr;
    }
    case CampoDialogo::Arbol: {
      auto* t = new Fl_Tree(x, y, w, h, rotulo);
      t->showroot(0);
      // Choosing an item is a notice of the dialog, as a push button of the tree's number.
      t->callback(eligeEnArbol, reinterpret_cast<void*>(static_cast<intptr_t>(c.id)));
      return t;
    }
    case CampoDialogo::Rejilla: return new Rejilla(x, y, w, h);
    case CampoDialogo::Boton: {
      auto* b = new Fl_Button(x, y, w, h, rotulo);
      b->callback(pulsaBoton, reinterpret_cast<void*>(static_cast<intptr_t>(c.id)));
      return b;
    }
  }
  return nullptr;
}

// The widget shows the kit's value of the field.
void muestraValor(int n, DialogoFltk& d, int campo) {
  auto it = d.campos.find(campo);
  if (it == d.campos.end()) return;
  const auto& campos = estado().dialogos[n].campos;
  const auto c = campos.find(campo);
  const std::string u = aUtf8(c == campos.end() ? std::string() : c->second);
  Fl_Widget* w = it->second.second;
  switch (it->second.first) {
    case CampoDialogo::Etiqueta:
      w->copy_label(u.c_str());
      break;
    case CampoDialogo::Texto:
    case CampoDialogo::Salida:
    case CampoDialogo::Entero:
    case CampoDialogo::Real:
      static_cast<Fl_Input_*>(w)->value(u.c_str());
      break;
    case CampoDialogo::Marca:
      static_cast<Fl_Check_Button*>(w)->value(std::atoi(u.c_str()) != 0);
      break;
    case CampoDialogo::Eleccion:
      static_cast<Fl_Choice*>(w)->value(std::max(std::atoi(u.c_str()) - 1, -1));
      break;
    case CampoDialogo::Deslizador:
      static_cast<Fl_Valuator*>(w)->value(std::atof(u.c_str()));
      break;
    case CampoDialogo::Progreso:
      static_cast<Fl_Progress*>(w)->value(static_cast<float>(std::atof(u.c_str())));
      break;
    case CampoDialogo::Arbol: {
      auto* t = static_cast<Fl_Tree*>(w);
      t->clear();
      std::istringstream in(u);
      for (std::string l; std::getline(in, l);)
        if (!l.empty()) t->add(l.c_str());
      break;
    }
    case CampoDialogo::Rejilla:
      static_cast<Rejilla*>(w)->ponTexto(u);
      break;
    case CampoDialogo::Boton:
      break;
  }
  w->redraw();
}

std::string numeroDe(double v) {
  std::ostringstream s;
  s.precision(17);
  s << v;
  return s.str();
}

}  // namespace

void cargaDialogoFltk(int n) {
  const DialogoRecurso* r = dialogoDeRecursos(n);
  if (!r) return;  // a dialog without a template keeps its fields in the kit only
  auto& d = dialogos()[n];
  if (!d.ventana) {
    Fl_Group::current(nullptr);
    d.ventana = std::make_unique<Fl_Double_Window>(r->ancho, r->alto);
    d.textos.push_back(aUtf8(r->titulo));
    d.ventana->label(d.textos.back().c_str());
    d.ventana->callback(cierraVentanaDialogo);
    for (const CampoDialogo& c : r->campos) {
      Fl_Widget* w = construye(d, c);
      if (c.id != 0 && w) d.campos[c.id] = {c.tipo, w};
    }
    d.ventana->end();
    // Over the middle of the frame.
    if (Marco* m = fl().marco)
      d.ventana->position(m->x() + (m->w() - r->ancho) / 2, m->y() + (m->h() - r->alto) / 3);
  }
  for (auto& [id, w] : d.campos) muestraValor(n, d, id);
}

void ponCampoFltk(int n, int campo) {
  DialogoFltk* d = busca(n);
  if (!d) return;
  muestraValor(n, *d, campo);
  // A progress dialog is written while no events are handled: it is shown at once.
  if (d->ventana->shown()) Fl::flush();
}

bool campoFltk(int n, int campo, std::string& texto) {
  DialogoFltk* d = busca(n);
  if (!d) return false;
  auto it = d->campos.find(campo);
  if (it == d->campos.end()) return false;
  Fl_Widget* w = it->second.second;
  switch (it->second.first) {
    case CampoDialogo::Texto:
    case CampoDialogo::Entero:
    case CampoDialogo::Real:
      texto = deUtf8(static_cast<Fl_Input_*>(w)->value());
      return true;
    case CampoDialogo::Marca:
      texto.assign(1, static_cast<Fl_Check_Button*>(w)->value() ? '1' : '0');
      return true;
    case CampoDialogo::Eleccion:
      texto = std::to_string(static_cast<Fl_Choice*>(w)->value() + 1);
      return true;
    case CampoDialogo::Deslizador:
      texto = numeroDe(static_cast<Fl_Valuator*>(w)->value());
      return true;
    case CampoDialogo::Arbol: {
      // The label of the item selected; without one, the program's own value.
      const Fl_Tree_Item* i = static_cast<Fl_Tree*>(w)->first_selected_item();
      if (!i || !i->label()) return false;
      texto = deUtf8(i->label());
      return true;
    }
    default:
      return false;  // what only the program writes: the kit's value
  }
}

void muestraDialogoFltk(int n) {
  if (DialogoFltk* d = busca(n)) {
    d->pulsado = 0;
    d->ventana->show();
    // Kept over the frame, as a window of it: a click on the frame must not hide it behind.
    // (The toolkit's own way, a non-modal window, takes for its owner the next window it
    // knows, which may be a pane being deleted.)
    if (fl().marco && fl().marco->shown() && d->ventana->shown())
      XSetTransientForHint(fl_display, fl_xid(d->ventana.get()), fl_xid(fl().marco));
    Fl::flush();
  }
}

void cierraDialogoFltk(int n) {
  if (DialogoFltk* d = busca(n)) d->ventana->hide();
}

namespace {

// The user asked to leave the program (the frame's close, Salir): a dialog that waits for its
// button gives way, as its own close would, and the request stays queued for the frame.
bool salidaPedida() {
  for (const Mensaje& m : estado().pendientes)
    if ((m.tipo == MsjCierre && m.ventana == VentanaPrincipal) || (m.tipo == MsjMenu && m.valor == 40124))
      return true;
  return false;
}

}  // namespace

int esperaBotonFltk(int n, int porDefecto) {
  DialogoFltk* d = busca(n);
  if (!d) return porDefecto;
  d->pulsado = 0;
  d->porDefecto = porDefecto;
  if (!d->ventana->shown()) d->ventana->show();
  EsperaPropia espera;
  while (d->pulsado == 0 && d->ventana->shown() && !salidaPedida()) Fl::wait(0.05);
  const int b = d->pulsado > 0 ? d->pulsado : porDefecto;
  d->pulsado = 0;
  return b;
}

int botonPendienteFltk(int n) {
  DialogoFltk* d = busca(n);
  if (!d) return 0;
  Fl::check();
  const int b = d->pulsado > 0 ? d->pulsado : 0;
  d->pulsado = 0;
  return b;
}

int modalFltk(int n, int porDefecto) {
  DialogoFltk* d = busca(n);
  if (!d) return porDefecto;
  d->pulsado = 0;
  d->porDefecto = porDefecto;
  d->ventana->set_modal();
  d->ventana->show();
  EsperaPropia espera;
  while (d->pulsado == 0 && d->ventana->shown()) Fl::wait(0.05);
  d->ventana->hide();
  d->ventana->clear_modal_states();
  const int b = d->pulsado > 0 ? d->pulsado : porDefecto;
  d->pulsado = 0;
  return b;
}

void destruyeDialogosFltk() { dialogos().clear(); }

Fl_Window* ventanaDialogoFltk(int n) {
  DialogoFltk* d = busca(n);
  return d ? d->ventana.get() : nullptr;
}

std::string textoRejillaFltk(Fl_Widget* w) {
  auto* r = dynamic_cast<Rejilla*>(w);
  return r ? r->texto() : std::string();
}

bool celdaRejillaFltk(Fl_Widget* w, int fila, int columna, std::string& texto) {
  auto* r = dynamic_cast<Rejilla*>(w);
  if (!r || fila < -1 || columna < -1 || fila >= r->rows() || columna >= r->cols()) return false;
  texto = r->mostrado(fila, columna);
  return true;
}

Fl_Widget* widgetCampoFltk(int n, int campo) {
  DialogoFltk* d = busca(n);
  if (!d) return nullptr;
  auto it = d->campos.find(campo);
  return it == d->campos.end() ? nullptr : it->second.second;
}

}  // namespace korvane::kit::fltk
