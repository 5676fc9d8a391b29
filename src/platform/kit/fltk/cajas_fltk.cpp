// Message boxes, the file, folder and colour choosers and the help window of the window
// backend.
#include <FL/Fl_Color_Chooser.H>
#include <FL/Fl_File_Chooser.H>
#include <FL/Fl_File_Input.H>
#include <FL/fl_ask.H>
#include <FL/Fl_Help_View.H>
#include <FL/Fl_Native_File_Chooser.H>
#include <FL/Fl_Return_Button.H>
#include <FL/fl_draw.H>

#include <array>
#include <cstring>
#include <filesystem>

#include "platform/kit/fltk/fltk_interno.h"
#include "platform/rt/texto.h"

namespace korvane::kit::fltk {

namespace {

struct Eleccion {
  Respuesta respuesta;
  Respuesta escape;  // what Escape and the window's close answer
  Fl_Window* ventana;
};

void pulsa(Fl_Widget* w, void* dato) {
  auto* e = static_cast<Eleccion*>(w->window()->user_data());
  e->respuesta = static_cast<Respuesta>(reinterpret_cast<intptr_t>(dato));
  e->ventana->hide();
}

void cierraCaja(Fl_Widget* w, void*) {
  auto* e = static_cast<Eleccion*>(w->user_data());
  e->respuesta = e->escape;
  e->ventana->hide();
}

}  // namespace

Respuesta cajaFltk(std::string_view titulo, std::string_view texto, Icono icono, Botones botones,
                   Respuesta porDefecto) {
  const std::string t = aUtf8(texto);
  const std::string cap = aUtf8(titulo);
  // The text keeps its columns: messages line up their values in fixed width.
  fl_font(FL_COURIER, 12);
  int tw = 0, th = 0;
  fl_measure(t.c_str(), tw, th, 0);
  tw = std::clamp(tw, 200, 900);
  th = std::clamp(th, 20, 600);
  const int icon = icono == Icono::Ninguno ? 0 : 50;
  const int W = tw + icon + 30, H = th + 70;
  Fl_Double_Window w(W, H);
  w.copy_label(cap.c_str());
  Eleccion e{porDefecto, porDefecto, &w};
  w.user_data(&e);
  w.callback(cierraCaja);
  w.set_modal();
  if (icon) {
    auto* b = new Fl_Box(10, 10, 40, 40);
    b->box(FL_THIN_UP_BOX);
    b->labelfont(FL_TIMES_BOLD);
    b->labelsize(34);
    switch (icono) {
      case Icono::Informacion: b->label("i"); b->color(FL_WHITE); b->labelcolor(FL_BLUE); break;
      case Icono::Atencion: b->label("!"); b->color(FL_YELLOW); break;
      case Icono::Error: b->label("X"); b->color(FL_RED); b->labelcolor(FL_WHITE); break;
      case Icono::Pregunta: b->label("?"); b->color(FL_WHITE); b->labelcolor(FL_BLUE); break;
      case Icono::Ninguno: break;
    }
  }
  auto* caja = new Fl_Box(icon + 15, 10, tw + 5, th);
  caja->copy_label(t.c_str());
  caja->labelfont(FL_COURIER);
  caja->labelsize(12);
  caja->align(FL_ALIGN_LEFT | FL_ALIGN_TOP | FL_ALIGN_INSIDE);

  struct B {
    const char* texto;
    Respuesta r;
  };
  std::vector<B> bs;
  switch (botones) {
    case Botones::Aceptar: bs = {{"Aceptar", Respuesta::Aceptar}}; break;
    case Botones::AceptarCancelar:
      bs = {{"Aceptar", Respuesta::Aceptar}, {"Cancelar", Respuesta::Cancelar}};
      break;
    case Botones::SiNo: bs = {{"Sí", Respuesta::Si}, {"No", Respuesta::No}}; break;
    case Botones::SiNoCancelar:
      bs = {{"Sí", Respuesta::Si}, {"No", Respuesta::No}, {"Cancelar", Respuesta::Cancelar}};
      break;
  }
  e.escape = bs.back().r;
  if (botones == Botones::Aceptar) e.escape = Respuesta::Aceptar;
  int x = W - 10 - static_cast<int>(bs.size()) * 95;
  Fl_Button* inicial = nullptr;
  for (const B& b : bs) {
    Fl_Button* boton = (b.r == porDefecto) ? new Fl_Return_Button(x, H - 40, 90, 28)
                                           : new Fl_Button(x, H - 40, 90, 28);
    boton->copy_label(aUtf8(b.texto).c_str());
    boton->callback(pulsa, reinterpret_cast<void*>(static_cast<intptr_t>(b.r)));
    if (b.r == porDefecto) inicial = boton;
    x += 95;
  }
  w.end();
  // Not before the end of the window: taking the focus ends the group being built.
  if (inicial) inicial->take_focus();
  w.hotspot(&w);
  w.show();
  bucleModal(&w);
  return e.respuesta;
}

// The toolkit's own file chooser, with its texts in the program's language (the toolkit takes
// them in UTF-8 and keeps the pointers). The desktop's chooser is not used: its texts follow
// the desktop's language, and a path typed into it waits for its location button.
void textosSelector() {
  static std::array<std::string, 19> t;
  if (!t[0].empty()) return;
  const char* propios[19] = {"Añadir a favoritos", "Todos los archivos (*)", "Filtro propio",
                             "Elija un archivo que exista", "Favoritos", "Nombre:",
                             "Sistemas de archivos", "Organizar favoritos", "¿Nueva carpeta?",
                             "Crear una carpeta nueva", "Vista previa", "Guardar", "Mostrar:",
                             "Mostrar los archivos ocultos", "Aceptar", "Cancelar", "Sí", "No",
                             "Cerrar"};
  for (int i = 0; i < 19; ++i) t[i] = aUtf8(propios[i]);
  const char** destinos[19] = {
      &Fl_File_Chooser::add_favorites_label,    &Fl_File_Chooser::all_files_label,
      &Fl_File_Chooser::custom_filter_label,    &Fl_File_Chooser::existing_file_label,
      &Fl_File_Chooser::favorites_label,        &Fl_File_Chooser::filename_label,
      &Fl_File_Chooser::filesystems_label,      &Fl_File_Chooser::manage_favorites_label,
      &Fl_File_Chooser::new_directory_label,    &Fl_File_Chooser::new_directory_tooltip,
      &Fl_File_Chooser::preview_label,          &Fl_File_Chooser::save_label,
      &Fl_File_Chooser::show_label,             &Fl_File_Chooser::hidden_label,
      &fl_ok,                                   &fl_cancel,
      &fl_yes,                                  &fl_no,
      &fl_close};
  for (int i = 0; i < 19; ++i) *destinos[i] = t[i].c_str();
  Fl::option(Fl::OPTION_FNFC_USES_GTK, false);
}

namespace {

// The program's "Description (*.ext)|*.ext|" pairs as the toolkit's chooser takes them: one
// "Description (*.ext)" entry a tab, whose pattern the chooser reads between the entry's first
// opening and last closing bracket. A description that already names its pattern gives it once
// (twice, the chooser would read ")(" into the pattern and list no file). Every file at the end:
// any chosen file can be opened (as text, if nothing else).
std::string filtroSelector(std::string_view filtro) {
  std::string f;
  std::string_view resto = filtro;
  while (!resto.empty()) {
    auto a = resto.find('|');
    if (a == std::string_view::npos) break;
    auto b = resto.find('|', a + 1);
    if (b == std::string_view::npos) b = resto.size();
    std::string descripcion(resto.substr(0, a));
    const std::string patron(resto.substr(a + 1, b - a - 1));
    if (auto q = descripcion.rfind('('); q != std::string::npos && descripcion.back() == ')')
      descripcion.erase(q);
    while (!descripcion.empty() && descripcion.back() == ' ') descripcion.pop_back();
    // Brackets of the description itself would be read as the pattern's.
    for (char& c : descripcion)
      if (c == '(' || c == ')') c = c == '(' ? '[' : ']';
    f += aUtf8(descripcion) + " (" + aUtf8(patron) + ")\t";
    resto.remove_prefix(std::min(b + 1, resto.size()));
  }
  return f + "*";
}

// The chooser's name field changes folders as it is typed into: at each "/" it goes to the
// folder typed so far, and rewrites the field (a leading "/" is lost, a later one jumps). A path
// is therefore taken whole when Enter (or the chooser's button) ends it; a plain name keeps the
// chooser's completion.
struct CampoNombre {
  Fl_Callback* original = nullptr;
  void* dato = nullptr;
};

void nombreTecleado(Fl_Widget* w, void* d) {
  const auto* c = static_cast<const CampoNombre*>(d);
  const int k = Fl::event_key();
  const bool enter = k == FL_Enter || k == FL_KP_Enter;
  const char* v = static_cast<Fl_Input*>(w)->value();
  if (!enter && v && std::strchr(v, '/')) return;
  if (c->original) c->original(w, c->dato);
}

Fl_Input* campoDeNombre(Fl_Group* g) {
  for (int i = 0; i < g->children(); ++i) {
    Fl_Widget* w = g->child(i);
    if (auto* in = dynamic_cast<Fl_File_Input*>(w)) return in;
    if (auto* sub = w->as_group())
      if (Fl_Input* in = campoDeNombre(sub)) return in;
  }
  return nullptr;
}

}  // namespace

bool archivoFltk(std::string_view titulo, std::string_view filtro, std::string_view carpeta,
                 std::string& nombre, bool guardar) {
  textosSelector();
  const std::string f = filtroSelector(filtro);
  const std::string cap = aUtf8(titulo);
  std::string dir(carpeta);
  if (dir.empty()) dir = ".";
  // The chooser keeps the pointers of its title and filter, not copies.
  Fl_File_Chooser c(dir.c_str(), f.c_str(), guardar ? Fl_File_Chooser::CREATE : Fl_File_Chooser::SINGLE,
                    cap.c_str());
  c.preview(0);
  CampoNombre campo;
  if (Fl_Window* w = c.newButton->window())
    if (Fl_Input* in = campoDeNombre(w)) {
      campo.original = in->callback();
      campo.dato = in->user_data();
      in->callback(nombreTecleado, &campo);
    }
  EsperaPropia espera;
  c.show();
  while (c.shown()) Fl::wait(0.05);
  const char* elegido = c.value();
  if (!elegido || !*elegido) return false;
  std::string archivo = elegido;
  // A name typed without its folder is of the folder shown.
  if (archivo.front() != '/' && c.directory()) archivo = std::string(c.directory()) + "/" + archivo;
  if (std::error_code ec; std::filesystem::is_directory(archivo, ec)) return false;
  if (guardar && existeArchivo(archivo) &&
      cajaMensaje("Guardar", "El archivo " + textoDeNombre(archivo) + " ya existe.\n¿Desea reemplazarlo?",
                  Icono::Pregunta, Botones::SiNo, Respuesta::No) != Respuesta::Si)
    return false;
  nombre = archivo;
  return true;
}

bool carpetaFltk(std::string_view titulo, std::string& carpeta) {
  textosSelector();
  const std::string cap = aUtf8(titulo);
  Fl_Native_File_Chooser c;
  c.title(cap.c_str());
  c.type(Fl_Native_File_Chooser::BROWSE_DIRECTORY);
  EsperaPropia espera;
  const std::string dir(carpeta);
  if (!dir.empty()) c.directory(dir.c_str());
  if (c.show() != 0 || !c.filename() || !*c.filename()) return false;
  carpeta = c.filename();
  return true;
}

bool colorFltk(int& rojo, int& verde, int& azul) {
  auto u = [](int c) { return static_cast<uchar>(std::clamp(c, 0, 255)); };
  uchar r = u(rojo), g = u(verde), b = u(azul);
  EsperaPropia espera;
  if (!fl_color_chooser("Color", r, g, b, 1)) return false;
  rojo = r;
  verde = g;
  azul = b;
  return true;
}

bool ayudaFltk(const std::string& archivo) {
  auto& f = fl();
  if (!f.ayuda) {
    f.ayuda = new Fl_Double_Window(720, 560, "Ayuda de Korvane");
    auto* v = new Fl_Help_View(0, 0, 720, 560);
    v->textsize(14);
    f.ayuda->resizable(v);
    f.ayuda->end();
    // The pages' tables take 92 % of the width and wrap their cells in it: the viewer lays a
    // table out from the text's indent, so a wider one ran under the scroll bar and past the
    // edge. Down to this width a table of the pages still holds its columns' words.
    f.ayuda->size_range(AnchoMinimoAyuda, 300);
  }
  auto* v = static_cast<Fl_Help_View*>(f.ayuda->child(0));
  if (v->load(archivo.c_str()) != 0) return false;
  f.ayuda->show();
  return true;
}

}  // namespace korvane::kit::fltk
