// Printing of a window's picture through the toolkit's printer: its dialog chooses the printer
// (or a PostScript file) and the picture goes on one page, fitted to the printable area.
#include <FL/Fl_PostScript.H>
#include <FL/Fl_Printer.H>
#include <FL/Fl_Input_.H>
#include <FL/Fl_Light_Button.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <string>

#include "platform/kit/fltk/fltk_interno.h"

namespace korvane::kit::fltk {

namespace {

// The texts of the toolkit's printer dialog in the program's language (the toolkit takes them
// in UTF-8 and keeps the pointers).
void textosImpresora() {
  textosSelector();  // printing into a file chooses it
  static std::array<std::string, 20> t;
  if (!t[0].empty()) return;
  const char* propios[19] = {"Imprimir",      "Impresora:",        "Páginas",
                             "Copias",        "Todas",             "Páginas",
                             "Desde:",        "Hasta:",            "Propiedades...",
                             "Copias:",       "Imprimir",          "Cancelar",
                             "Imprimir en archivo",                "Propiedades de la impresora",
                             "Tamaño del papel:",                  "Modo de salida:",
                             "Usar",          "Guardar",           "Cancelar"};
  for (int i = 0; i < 19; ++i) t[i] = aUtf8(propios[i]);
  const char** destinos[19] = {
      &Fl_Printer::dialog_title,         &Fl_Printer::dialog_printer,
      &Fl_Printer::dialog_range,         &Fl_Printer::dialog_copies,
      &Fl_Printer::dialog_all,           &Fl_Printer::dialog_pages,
      &Fl_Printer::dialog_from,          &Fl_Printer::dialog_to,
      &Fl_Printer::dialog_properties,    &Fl_Printer::dialog_copyNo,
      &Fl_Printer::dialog_print_button,  &Fl_Printer::dialog_cancel_button,
      &Fl_Printer::dialog_print_to_file, &Fl_Printer::property_title,
      &Fl_Printer::property_pagesize,    &Fl_Printer::property_mode,
      &Fl_Printer::property_use,         &Fl_Printer::property_save,
      &Fl_Printer::property_cancel};
  for (int i = 0; i < 19; ++i) *destinos[i] = t[i].c_str();
  t[19] = aUtf8("Imprimir en un archivo PostScript");
  Fl_PostScript_File_Device::file_chooser_title = t[19].c_str();
}

// The toolkit's printer dialog names two of its buttons in English, which no text of its own
// reaches, and its "Desde:" and "Hasta:" fields stand where the longer "Páginas" before them
// runs into their labels: the texts are mended in the dialog's widgets as soon as it shows,
// the two labels go above their fields, and a button whose text has grown gets the room.
void recorreWidgets(Fl_Widget* w, const std::function<void(Fl_Widget*)>& f) {
  f(w);
  if (auto* g = w->as_group())
    for (int i = 0; i < g->children(); ++i) recorreWidgets(g->child(i), f);
}

int anchoRotulo(Fl_Widget* w) {
  fl_font(w->labelfont(), w->labelsize());
  return w->label() ? static_cast<int>(fl_width(w->label())) : 0;
}

void arreglaDialogoImpresora(void*) {
  static const std::string seleccion = aUtf8("Selección"), intercalar = aUtf8("Intercalar");
  for (Fl_Window* v = Fl::first_window(); v; v = Fl::next_window(v)) {
    if (!v->label() || std::strcmp(v->label(), Fl_Printer::dialog_title) != 0 || v->user_data() == &seleccion)
      continue;
    v->user_data(const_cast<std::string*>(&seleccion));  // mended once
    Fl_Widget *paginas = nullptr, *desde = nullptr, *hasta = nullptr;
    recorreWidgets(v, [&](Fl_Widget* w) {
      if (!w->label()) return;
      if (std::strcmp(w->label(), "Selection") == 0) w->label(seleccion.c_str());
      if (std::strcmp(w->label(), "Collate") == 0) w->label(intercalar.c_str());
      if (dynamic_cast<Fl_Light_Button*>(w) && std::strcmp(w->label(), Fl_Printer::dialog_pages) == 0) paginas = w;
      if (dynamic_cast<Fl_Input_*>(w) && std::strcmp(w->label(), Fl_Printer::dialog_from) == 0) desde = w;
      if (dynamic_cast<Fl_Input_*>(w) && std::strcmp(w->label(), Fl_Printer::dialog_to) == 0) hasta = w;
    });
    if (paginas && desde) {
      const int fin = paginas->x() + paginas->labelsize() + Fl::box_dx(paginas->box()) + 4 + anchoRotulo(paginas) + 6;
      if (fin > desde->x() - anchoRotulo(desde) - 4)
        for (Fl_Widget* w : {desde, hasta})
          if (w) w->align(FL_ALIGN_TOP);
    }
    // A light button's text that has grown past its frame's edge: the frame widened by what it
    // lacks, whatever stands right of it in the same place moved along, the dialog widened to
    // hold it all. A group that draws nothing only grows.
    recorreWidgets(v, [&](Fl_Widget* w) {
      auto* b = dynamic_cast<Fl_Light_Button*>(w);
      if (!b || !b->label()) return;
      const int fin = b->x() + b->labelsize() + Fl::box_dx(b->box()) + 4 + anchoRotulo(b) + 8;
      for (Fl_Group* g = b->parent(); g && g != v; g = g->parent()) {
        const int borde = g->x() + g->w() - Fl::box_dw(g->box());
        if (fin <= borde) continue;
        const int d = fin - borde, derecha = g->x() + g->w();
        g->size(g->w() + d, g->h());
        if (g->box() == FL_NO_BOX || !g->parent()) continue;
        Fl_Group* p = g->parent();
        for (int i = 0; i < p->children(); ++i)
          if (p->child(i) != g && p->child(i)->x() >= derecha)
            recorreWidgets(p->child(i), [d](Fl_Widget* o) { o->position(o->x() + d, o->y()); });
      }
    });
    int derecha = 0;
    recorreWidgets(v, [&](Fl_Widget* w) {
      if (w != v) derecha = std::max(derecha, w->x() + w->w());
    });
    if (derecha + 10 > v->w()) v->size(derecha + 10, v->h());
    v->redraw();
  }
}

}  // namespace

void dibujaPaginaImagen(Fl_Paged_Device& pagina, int ancho, int alto,
                        const unsigned char* rgb) {
  int w = 0, h = 0;
  pagina.printable_rect(&w, &h);
  // Never enlarged: a pixel takes at most a point of the page.
  const float escala = std::min({1.0f, static_cast<float>(w) / static_cast<float>(ancho),
                                 static_cast<float>(h) / static_cast<float>(alto)});
  pagina.scale(escala, escala);
  const int x = std::max(0, static_cast<int>((static_cast<float>(w) / escala - ancho) / 2));
  fl_draw_image(rgb, x, 0, ancho, alto, 3);
}

int imprimeFltk(int ancho, int alto, const unsigned char* rgb, std::string& motivo) {
  if (ancho < 1 || alto < 1) {
    motivo = "La ventana no tiene imagen que imprimir";
    return 2;
  }
  textosImpresora();
  Fl_Printer impresora;
  EsperaPropia espera;
  Fl::add_check(arreglaDialogoImpresora);
  const int inicio = impresora.start_job(1);
  Fl::remove_check(arreglaDialogoImpresora);
  // The dialog's cancel, and a printer that cannot be reached, end the job here.
  if (inicio != 0) {
    motivo = "Impresión cancelada";
    return 1;
  }
  if (impresora.start_page() != 0) {
    impresora.end_job();
    motivo = "La impresora no admite la página";
    return 2;
  }
  dibujaPaginaImagen(impresora, ancho, alto, rgb);
  impresora.end_page();
  impresora.end_job();
  return 0;
}

}  // namespace korvane::kit::fltk
