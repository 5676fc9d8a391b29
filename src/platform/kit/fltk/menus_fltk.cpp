// The frame's menu bar, pop-up menu, tool bar, status bar and cursor, built from the
// resources and kept in step with the kit's state.
#include <FL/Fl_XPM_Image.H>
#include <FL/Fl_PNG_Image.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/kit/fltk/fltk_interno.h"

namespace korvane::kit::fltk {

using headless::estado;

namespace {

// Shared callback of the menu bar and the tool buttons, also called by hand for the pop-up menu.
// The command number travels in the user data pointer, so no per-item object is needed. The
// command is not run here: a message for the main window is published.
void eligeOrden(Fl_Widget* w, void* dato) {
  const int orden = static_cast<int>(reinterpret_cast<intptr_t>(dato));
  // The toolkit flips a check mark itself: the mark shows the program's state, which the
  // command sets when it runs.
  if (auto* menu = dynamic_cast<Fl_Menu_*>(w)) {
    // Only a toggle item has had its mark flipped by the pick; aplicaItem puts it back from the
    // kit's state before the command is published.
    if (const Fl_Menu_Item* it = menu->mvalue(); it && (it->flags & FL_MENU_TOGGLE))
      aplicaItem(orden);
  }
  Mensaje m;
  m.tipo = MsjMenu;
  m.valor = orden;
  m.ventana = VentanaPrincipal;
  publica(m);
}

// Turns a resource's shortcut text into the toolkit's key code by peeling off modifiers in any
// order: "Ctrl+Alt+F5" gives FL_CTRL | FL_ALT | (FL_F + 5). Empty text, or a key it does not
// recognise, gives 0, which means no shortcut.
int atajo(const std::string& a) {
  if (a.empty()) return 0;
  int mod = 0;
  std::string resto = a;
  for (;;) {
    if (resto.rfind("Ctrl+", 0) == 0) {
      mod |= FL_CTRL;
      resto = resto.substr(5);
    } else if (resto.rfind("Mayús+", 0) == 0) {
      mod |= FL_SHIFT;
      // Cut at the plus sign rather than at a fixed count, since the accented letter's length in
      // bytes depends on the encoding.
      resto = resto.substr(resto.find('+') + 1);
    } else if (resto.rfind("Alt+", 0) == 0) {
      mod |= FL_ALT;
      resto = resto.substr(4);
    } else {
      break;
    }
  }
  // Lower case matters: the toolkit reads a capital letter in a shortcut as if Shift were also
  // required, so "Ctrl+S" must become FL_CTRL | 's'.
  if (resto.size() == 1) return mod | std::tolower(static_cast<unsigned char>(resto[0]));
  if (resto.size() >= 2 && resto[0] == 'F') return mod | (FL_F + std::atoi(resto.c_str() + 1));
  if (resto == "Esc") return mod | FL_Escape;
  return 0;
}

// Menu items keep bare pointers to their text, so the converted string is stored here to outlive
// them. The container must not move its strings as it grows, or pointers given out earlier would
// dangle.
const char* guarda(const std::string& utf8) {
  auto& e = fl().etiquetas;
  e.push_back(utf8);
  return e.back().c_str();
}

// All fields are zero. An item with null text ends a menu level, so this serves both as terminator
// and as a clean start for a real item.
Fl_Menu_Item itemVacio() {
  Fl_Menu_Item it{};
  return it;
}

// The items of a resource level into the array, each submenu closed by an empty item.
void anadeItems(const std::vector<ItemMenu>& items, std::vector<Fl_Menu_Item>& a, bool indexar) {
  for (const ItemMenu& i : items) {
    switch (i.tipo) {
      case ItemMenu::Separador:
        // The toolkit has no separator item; the line is a flag on the item before it. With
        // nothing before it, the separator is dropped.
        if (!a.empty()) a.back().flags |= FL_MENU_DIVIDER;
        break;
      case ItemMenu::Submenu: {
        Fl_Menu_Item s = itemVacio();
        s.text = guarda(aUtf8(i.texto));
        s.flags = FL_SUBMENU;
        a.push_back(s);
        anadeItems(i.hijos, a, indexar);
        a.push_back(itemVacio());
        break;
      }
      case ItemMenu::Recientes:
        for (int k = 0; k < NumRecientesKit; ++k) {
          Fl_Menu_Item r = itemVacio();
          // Empty but not null, because a null text would end the menu at this slot.
          r.text = "";
          r.callback_ = eligeOrden;
          r.user_data_ = reinterpret_cast<void*>(static_cast<intptr_t>(PrimerRecienteKit + k));
          // The size before the push is the position the item is about to take. Positions are kept
          // instead of pointers because the array may move while it grows.
          if (indexar) fl().indiceItem.emplace(PrimerRecienteKit + k, a.size());
          a.push_back(r);
        }
        break;
      case ItemMenu::Orden: {
        Fl_Menu_Item o = itemVacio();
        o.text = guarda(aUtf8(i.texto));
        o.shortcut_ = atajo(i.atajo);
        o.callback_ = eligeOrden;
        o.user_data_ = reinterpret_cast<void*>(static_cast<intptr_t>(i.orden));
        if (i.marcable) o.flags |= FL_MENU_TOGGLE;
        if (indexar) fl().indiceItem.emplace(i.orden, a.size());
        a.push_back(o);
        break;
      }
    }
  }
}

// The item's state from the kit's: text (the recent files), enabled, checked.
void refleja(Fl_Menu_Item& it, int orden) {
  auto& e = estado();
  if (auto t = e.textosMenu.find(orden); t != e.textosMenu.end()) {
    it.text = guarda(aUtf8(t->second));
    if (orden >= PrimerRecienteKit && orden < PrimerRecienteKit + NumRecientesKit) {
      if (t->second.empty())
        it.flags |= FL_MENU_INVISIBLE;
      else
        it.flags &= ~FL_MENU_INVISIBLE;
    }
  } else if (orden >= PrimerRecienteKit && orden < PrimerRecienteKit + NumRecientesKit) {
    // A recent file slot with no text in the state stays hidden.
    it.flags |= FL_MENU_INVISIBLE;
  }
  if (e.menusInactivos.contains(orden))
    it.flags |= FL_MENU_INACTIVE;
  else
    it.flags &= ~FL_MENU_INACTIVE;
  // The toolkit draws a mark only on toggle items, so a marked command becomes one even if the
  // resource did not declare it markable.
  if (e.menusMarcados.contains(orden)) it.flags |= FL_MENU_TOGGLE;
  if (e.menusMarcados.contains(orden))
    it.flags |= FL_MENU_VALUE;
  else
    it.flags &= ~FL_MENU_VALUE;
}

}  // namespace

void construyeMenu() {
  auto& f = fl();
  f.items.clear();
  f.indiceItem.clear();
  // The bar's items are indexed so that aplicaItem can find them; the pop-up menu's are not, as
  // muestraEmergente refreshes them all each time it opens.
  if (const MenuRecurso* m = menuDeRecursos(estado().menu)) anadeItems(m->items, f.items, true);
  f.items.push_back(itemVacio());
  for (auto& [orden, i] : f.indiceItem) refleja(f.items[i], orden);
  // The bar keeps this pointer without copying the array, so it is handed over only once the array
  // is complete.
  f.marco->menu->menu(f.items.data());
  f.marco->menu->redraw();
  f.emergente.clear();
  if (const MenuRecurso* m = menuDeRecursos(MenuEmergente)) anadeItems(m->items, f.emergente, false);
  f.emergente.push_back(itemVacio());
}

void aplicaItem(int orden) {
  auto& f = fl();
  auto [a, b] = f.indiceItem.equal_range(orden);
  // A command absent from the menu bar has nothing to refresh; one that appears several times has
  // every copy refreshed.
  if (a == b) return;
  for (auto it = a; it != b; ++it) refleja(f.items[it->second], orden);
  f.marco->menu->redraw();
}

void muestraEmergente(Ventana) {
  auto& f = fl();
  // Only the terminator is there, so there is nothing to show.
  if (f.emergente.size() <= 1) return;
  for (auto& it : f.emergente) {
    // Submenu titles and terminators carry no command.
    if (!it.callback_) continue;
    const int orden = static_cast<int>(reinterpret_cast<intptr_t>(it.user_data_));
    refleja(it, orden);
  }
  const Fl_Menu_Item* m = f.emergente.data()->popup(Fl::event_x_root() - f.marco->x_root(),
                                                    Fl::event_y_root() - f.marco->y_root());
  // popup returns the picked item without calling its callback, or null if the menu is dismissed.
  if (m && m->callback_) eligeOrden(f.marco, m->user_data_);
}

// ---- Tool bar --------------------------------------------------------------------------------

void construyeHerramientas(Marco* marco) {
  auto& f = fl();
  Fl_Group* g = marco->herramientas;
  g->clear();
  // Clearing the group has deleted the buttons, so the pointers to them must go too.
  f.botones.clear();
  g->begin();
  int x = 4;
  constexpr int lado = 26;
  for (const BotonHerramienta& b : botonesDeRecursos()) {
    // Command 0 marks a gap. After a button at 4 the next stands at 32, or at 42 with a gap
    // between.
    if (b.orden == 0) {
      x += 10;
      continue;
    }
    auto* boton = new Fl_Button(x, g->y() + 2, lado, lado);
    boton->box(FL_FLAT_BOX);
    boton->down_box(FL_DOWN_BOX);
    boton->visible_focus(0);
    const std::string& icono = b.icono;
    std::unique_ptr<Fl_Image> img;
    if (icono.size() > 4 && icono.compare(icono.size() - 4, 4, ".png") == 0)
      img = std::make_unique<Fl_PNG_Image>(icono.c_str());
    else
      img = std::make_unique<Fl_XPM_Image>(icono.c_str());
    if (img->w() > 0) boton->image(img.get());
    // The button holds only a bare pointer to its image; the list keeps the image alive.
    f.iconos.push_back(std::move(img));
    boton->copy_tooltip(aUtf8(b.ayuda).c_str());
    boton->callback(eligeOrden, reinterpret_cast<void*>(static_cast<intptr_t>(b.orden)));
    f.botones.push_back({b.orden, boton});
    x += lado + 2;
  }
  // An empty box after the last button takes up the stretching when the bar is resized, so the
  // buttons keep their size.
  auto* resto = new Fl_Box(x, g->y(), 1, g->h());
  g->resizable(resto);
  g->end();
  for (auto& b : f.botones) aplicaBoton(b.orden);
}

void aplicaBoton(int orden) {
  for (auto& b : fl().botones) {
    if (b.orden != orden) continue;
    // A pressed button stays down while its command runs; the box shows it.
    const bool pulsado = estado().botonesPulsados.contains(orden);
    b.boton->value(pulsado ? 1 : 0);
    b.boton->box(pulsado ? FL_DOWN_BOX : FL_FLAT_BOX);
    b.boton->redraw();
  }
  // Drawn at once, without waiting for the event loop to come round again.
  Fl::flush();
}

// ---- Status bar ------------------------------------------------------------------------------

namespace {

// Used both for the labels and for measuring them; the two must agree for the widths to fit.
constexpr int LetraBarra = 12;

// The fields share the bar in the proportions of the format; a field whose text is wider than
// its share takes what the fields with shorter texts leave over (in proportion to what each
// lacks), so that a node's or an element's information is read whole while the other fields
// are short. The last field reaches the bar's right edge.
void colocaCampos() {
  auto& f = fl();
  Fl_Group* g = f.marco->barra;
  const auto& anchos = estado().anchosBarra;
  const std::size_t n = std::min(anchos.size(), f.campos.size());
  if (n == 0) return;
  int total = 0;
  for (std::size_t i = 0; i < n; ++i) total += anchos[i];
  std::vector<double> base(n), falta(n);
  fl_font(FL_HELVETICA, LetraBarra);
  double sobra = 0, faltan = 0;
  int acumulado = 0, x = 0;
  for (std::size_t i = 0; i < n; ++i) {
    acumulado += anchos[i];
    // Edges come from the running total, so rounding never accumulates: three equal shares of 100
    // end at 33, 66 and 100.
    const int x1 = (i + 1 == n) ? g->w() : g->w() * acumulado / std::max(total, 1);
    base[i] = x1 - x;
    x = x1;
    // The text, the box's frame and a space either side.
    const double necesita = fl_width(f.textosCampos[i].c_str()) + 2 * Fl::box_dx(FL_THIN_DOWN_BOX) + 6;
    if (necesita > base[i]) {
      falta[i] = necesita - base[i];
      faltan += falta[i];
    } else {
      sobra += base[i] - necesita;
      // Negative means room to spare.
      falta[i] = -(base[i] - necesita);
    }
  }
  // With bases of 100 each and needs of 160, 40 and 80, 60 is lacking and 80 is spare. All 60 is
  // given: the fields become 160, 55 and 85, still 300 in all. If less is spare than lacking, each
  // wide field gets only part of what it lacks.
  const double dado = std::min(sobra, faltan);
  double xa = 0;
  for (std::size_t i = 0; i < n; ++i) {
    double w = base[i];
    if (falta[i] > 0) w += dado * falta[i] / faltan;
    else if (sobra > 0) w -= dado * (-falta[i]) / sobra;
    // Rounding the edges rather than the widths makes each field start exactly where the previous
    // one ends.
    const int x0 = static_cast<int>(std::lround(xa));
    xa += w;
    const int x1 = (i + 1 == n) ? g->w() : static_cast<int>(std::lround(xa));
    f.campos[i]->resize(g->x() + x0, g->y(), x1 - x0, g->h());
  }
  g->redraw();
}

}  // namespace

void construyeBarra() {
  auto& f = fl();
  Fl_Group* g = f.marco->barra;
  g->clear();
  f.campos.clear();
  const auto& anchos = estado().anchosBarra;
  // Sized in full before any label is set, since the labels point into these strings.
  f.textosCampos.assign(anchos.size(), std::string());
  g->begin();
  for (std::size_t i = 0; i < anchos.size(); ++i) {
    auto* c = new Fl_Box(g->x(), g->y(), 1, g->h());
    c->box(FL_THIN_DOWN_BOX);
    c->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_CLIP);
    c->labelsize(LetraBarra);
    if (i < estado().barra.size()) f.textosCampos[i] = aUtf8(estado().barra[i]);
    c->label(f.textosCampos[i].c_str());
    f.campos.push_back(c);
  }
  g->end();
  colocaCampos();
}

void campoBarraCambiado(int campo) {
  auto& f = fl();
  // Fields are numbered from 1; a number outside the bar is ignored.
  if (campo < 1 || campo > static_cast<int>(f.campos.size())) return;
  f.textosCampos[campo - 1] = aUtf8(estado().barra[campo - 1]);
  // Set again because the assignment may have moved the characters the label pointed to.
  f.campos[campo - 1]->label(f.textosCampos[campo - 1].c_str());
  // One text's width affects the share of the others, so the whole bar is laid out anew.
  colocaCampos();
}

// ---- Cursor ------------------------------------------------------------------------------------

void aplicaCursor() {
  auto& f = fl();
  Fl_Cursor c = FL_CURSOR_DEFAULT;
  switch (estado().cursor) {
    case Cursor::Flecha: c = FL_CURSOR_DEFAULT; break;
    case Cursor::Ocupado: c = FL_CURSOR_WAIT; break;
    case Cursor::Cruz: c = FL_CURSOR_CROSS; break;
    case Cursor::Mano: c = FL_CURSOR_HAND; break;
    case Cursor::Mover: c = FL_CURSOR_MOVE; break;
    case Cursor::Zoom: c = FL_CURSOR_NS; break;
  }
  if (!f.marco) return;
  f.marco->cursor(c);
  // A GL pane is a window of its own, with a cursor of its own.
  for (auto& [v, h] : f.hijas)
    if (auto* w = h->cliente() ? h->cliente()->as_window() : nullptr) w->cursor(c);
  Fl::flush();
}

}  // namespace korvane::kit::fltk
