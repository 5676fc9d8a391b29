// The program's resources: the menus and the tool bar, read from text files of the resource
// folder, and the help folder. Both backends read them, so that a damaged file fails the
// start-up the same way with windows or without.
//
// menus.txt:  MENU n ... FIN;  SUBMENU "text" ... FIN;  ORDEN n "text" [MARCA] [key];
//             SEPARADOR;  RECIENTES (the recent-files entries).  '#' starts a comment.
// barra.txt:  BOTON n icon.xpm "tip";  HUECO (a gap between groups).
// dialogos.txt: the dialog templates (below).
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/kit/kit.h"
#include "platform/kit/kit_headless_estado.h"
#include "platform/kit/kit_motor.h"
#include "platform/rt/texto.h"

namespace korvane::kit {

using headless::estado;

namespace {

namespace fs = std::filesystem;

// The words of a line: blank-separated, a double-quoted text is one word (without quotes).
bool palabras(const std::string& linea, std::vector<std::string>& p, std::string& fallo) {
  p.clear();
  std::size_t i = 0;
  while (i < linea.size()) {
    char c = linea[i];
    if (c == ' ' || c == '\t') {
      ++i;
      continue;
    }
    // A '#' counts only where a word could start: a#b stays one word.
    if (c == '#') break;
    if (c == '"') {
      std::size_t fin = linea.find('"', i + 1);
      if (fin == std::string::npos) {
        fallo = "falta la comilla de cierre";
        return false;
      }
      p.push_back(linea.substr(i + 1, fin - i - 1));
      // No blank is needed after the closing quote: "ab"cd gives ab and cd. An empty "" still
      // counts as a word.
      i = fin + 1;
      continue;
    }
    std::size_t fin = linea.find_first_of(" \t", i);
    if (fin == std::string::npos) fin = linea.size();
    p.push_back(linea.substr(i, fin - i));
    i = fin;
  }
  return true;
}

// Takes plain digits only, for a value from 1 to 999999999: nine digits at most keep n within a
// 32-bit int. 0 is refused, so a caller that admits it compares the word with "0" itself. On
// failure n may be half read ("12a" leaves 12).
bool numero(const std::string& s, int& n) {
  if (s.empty() || s.size() > 9) return false;
  n = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    n = n * 10 + (c - '0');
  }
  return n > 0;
}

// One file being read. siguiente returns false both at the end and on a damaged line, and only
// error tells them apart: it is empty at a plain end, so the readers test it before they report
// anything of their own.
struct Lector {
  std::string archivo;  // as the messages name it
  std::ifstream in;
  int linea = 0;
  std::string error;

  bool abre(const fs::path& ruta) {
    archivo = textoDeNombre(ruta.string());
    in.open(ruta, std::ios::binary);
    if (!in) error = "No se puede leer el archivo de recursos " + archivo;
    return static_cast<bool>(in);
  }
  // The next line with words; false at the end or on a damaged line.
  bool siguiente(std::vector<std::string>& p) {
    std::string crudo;
    while (std::getline(in, crudo)) {
      // Blank and comment lines count too, so that messages give the line as an editor shows it.
      ++linea;
      // The file is opened in binary, so the '\r' of a CRLF ending can arrive here and would stick
      // to the last word.
      if (!crudo.empty() && crudo.back() == '\r') crudo.pop_back();
      std::string fallo;
      if (!palabras(utf8ACp1252(crudo), p, fallo)) return falla(fallo);
      if (!p.empty()) return true;
    }
    p.clear();
    return false;
  }
  // Always false, so that a reader can return it directly. It overwrites any earlier error.
  bool falla(const std::string& que) {
    error = "Archivo de recursos " + archivo + ", línea " + std::to_string(linea) + ": " + que;
    return false;
  }
};

// The items up to the FIN of the enclosing block.
bool leeItems(Lector& l, std::vector<ItemMenu>& items) {
  std::vector<std::string> p;
  while (l.siguiente(p)) {
    const std::string& w = p[0];
    ItemMenu it;
    if (w == "FIN") {
      if (p.size() != 1) return l.falla("FIN no lleva más palabras");
      return true;
    } else if (w == "SUBMENU") {
      if (p.size() != 2) return l.falla("SUBMENU lleva su texto entre comillas");
      it.tipo = ItemMenu::Submenu;
      it.texto = p[1];
      // The nested call consumes the submenu's own FIN, and this loop goes on with the line after
      // it.
      if (!leeItems(l, it.hijos)) return false;
    } else if (w == "ORDEN") {
      if (p.size() < 3 || !numero(p[1], it.orden))
        return l.falla("ORDEN lleva su número y su texto");
      it.texto = p[2];
      // MARCA and the key come in either order; a second word that is not MARCA is refused. ORDEN
      // 12 "Abrir" Ctrl+A MARCA gives orden 12, atajo Ctrl+A and marcable true.
      for (std::size_t k = 3; k < p.size(); ++k) {
        if (p[k] == "MARCA")
          it.marcable = true;
        else if (it.atajo.empty())
          it.atajo = p[k];
        else
          return l.falla("palabra de más (" + p[k] + ")");
      }
    } else if (w == "SEPARADOR" && p.size() == 1) {
      it.tipo = ItemMenu::Separador;
    } else if (w == "RECIENTES" && p.size() == 1) {
      it.tipo = ItemMenu::Recientes;
    } else {
      return l.falla("no se entiende (" + w + ")");
    }
    items.push_back(std::move(it));
  }
  // An error already set comes from a damaged line and is kept; otherwise the file ended inside
  // the block.
  if (l.error.empty()) l.falla("falta FIN");
  return false;
}

bool leeMenus(Lector& l, std::map<int, MenuRecurso>& menus) {
  std::vector<std::string> p;
  while (l.siguiente(p)) {
    MenuRecurso m;
    if (p[0] != "MENU" || p.size() != 2 || !numero(p[1], m.numero)) {
      l.falla("se espera MENU y su número");
      break;
    }
    if (menus.contains(m.numero)) {
      l.falla("el menú " + p[1] + " ya está definido");
      break;
    }
    if (!leeItems(l, m.items)) break;
    menus[m.numero] = std::move(m);
  }
  // A file with nothing but comments is refused here, while leeBarra and leeDialogos accept one.
  if (l.error.empty() && menus.empty()) l.falla("no hay ningún menú");
  return l.error.empty();
}

bool leeBarra(Lector& l, const fs::path& ruta, std::vector<BotonHerramienta>& botones) {
  std::vector<std::string> p;
  while (l.siguiente(p)) {
    BotonHerramienta b;
    if (p[0] == "HUECO" && p.size() == 1) {
      // A gap is a button left at its initial values.
      botones.push_back(b);
      continue;
    }
    if (p[0] != "BOTON" || p.size() != 4 || !numero(p[1], b.orden)) {
      l.falla("se espera BOTON, su número, su icono y su texto");
      break;
    }
    const fs::path icono = ruta.parent_path() / "iconos" / p[2];
    std::error_code ec;
    if (!fs::is_regular_file(icono, ec)) {
      l.falla("no existe el icono " + textoDeNombre(icono.string()));
      break;
    }
    b.icono = icono.string();
    b.ayuda = p[3];
    botones.push_back(std::move(b));
  }
  return l.error.empty();
}

// dialogos.txt:  DIALOGO n "title" width height ... FIN;  KIND id x y width height ["text"].
bool leeDialogos(Lector& l, std::map<int, DialogoRecurso>& dialogos) {
  static const std::map<std::string, CampoDialogo::Tipo> tipos = {
      {"ETIQUETA", CampoDialogo::Etiqueta}, {"TEXTO", CampoDialogo::Texto},
      {"SALIDA", CampoDialogo::Salida},     {"ENTERO", CampoDialogo::Entero},
      {"REAL", CampoDialogo::Real},         {"MARCA", CampoDialogo::Marca},
      {"ELECCION", CampoDialogo::Eleccion}, {"DESLIZADOR", CampoDialogo::Deslizador},
      {"PROGRESO", CampoDialogo::Progreso}, {"ARBOL", CampoDialogo::Arbol},
      {"REJILLA", CampoDialogo::Rejilla},   {"BOTON", CampoDialogo::Boton}};
  std::vector<std::string> p;
  while (l.siguiente(p)) {
    DialogoRecurso d;
    if (p[0] != "DIALOGO" || p.size() != 5 || !numero(p[1], d.numero) ||
        !numero(p[3], d.ancho) || !numero(p[4], d.alto))
      return l.falla("se espera DIALOGO, su número, su título, su ancho y su alto");
    if (dialogos.contains(d.numero)) return l.falla("el diálogo " + p[1] + " ya está definido");
    // Copied before the inner loop, which reuses p for the lines of the fields.
    d.titulo = p[2];
    bool cerrado = false;
    while (l.siguiente(p)) {
      if (p[0] == "FIN" && p.size() == 1) {
        cerrado = true;
        break;
      }
      auto t = tipos.find(p[0]);
      CampoDialogo c;
      if (t == tipos.end()) return l.falla("campo de tipo desconocido (" + p[0] + ")");
      c.tipo = t->second;
      // Only a label may have the identifier 0, which numero would refuse; several labels of one
      // dialog can share it. The size is tested here because the check of the word count comes
      // later.
      const bool sinId = c.tipo == CampoDialogo::Etiqueta && p.size() > 1 && p[1] == "0";
      // The word count goes first, since the other terms index up to p[5]. x and y may be 0 but
      // not negative. BOTON 1 10 20 80 25 "Aceptar" has seven words: id 1, x 10, y 20, ancho 80,
      // alto 25 and the text.
      if (p.size() < 6 || p.size() > 7 || (!sinId && !numero(p[1], c.id)) ||
          !numero(p[4], c.ancho) || !numero(p[5], c.alto) ||
          (p[2] != "0" && !numero(p[2], c.x)) || (p[3] != "0" && !numero(p[3], c.y)))
        return l.falla("un campo lleva su identificador, x, y, ancho, alto y su texto");
      if (p.size() == 7) c.texto = p[6];
      // Identifiers are unique within their dialog only; two dialogs may use the same one.
      for (const auto& o : d.campos)
        if (c.id != 0 && o.id == c.id) return l.falla("el campo " + p[1] + " ya existe");
      d.campos.push_back(std::move(c));
    }
    if (!cerrado) return l.error.empty() ? l.falla("falta FIN") : false;
    dialogos[d.numero] = std::move(d);
  }
  return l.error.empty();
}

}  // namespace

// The environment variable wins unless it is empty, and it is read again at each call. No
// separator is added before "recursos", so raizInstalacion() has to end in one.
std::string carpetaRecursos() {
  if (const char* e = std::getenv("KORVANE_RECURSOS"); e && *e) return e;
  return raizInstalacion() + "recursos";
}

// All or nothing: the three files are read into local containers and moved to the shared state
// only once all are good. A failed call leaves that state as it was and can be repeated; after a
// success further calls return at once without reading.
bool cargaRecursos(std::string& error) {
  auto& e = estado();
  if (e.recursosCargados) return true;
  const fs::path carpeta(carpetaRecursos());
  std::map<int, MenuRecurso> menus;
  std::vector<BotonHerramienta> botones;
  std::map<int, DialogoRecurso> plantillas;
  Lector m, b, d;
  const fs::path barra = carpeta / "barra.txt";
  if (!m.abre(carpeta / "menus.txt") || !leeMenus(m, menus)) {
    error = m.error;
    return false;
  }
  if (!b.abre(barra) || !leeBarra(b, barra, botones)) {
    error = b.error;
    return false;
  }
  if (!d.abre(carpeta / "dialogos.txt") || !leeDialogos(d, plantillas)) {
    error = d.error;
    return false;
  }
  e.plantillas = std::move(plantillas);
  e.menus = std::move(menus);
  e.botones = std::move(botones);
  e.recursosCargados = true;
  return true;
}

// The result points into the shared state, which keeps ownership; null for an unknown number.
const MenuRecurso* menuDeRecursos(int menu) {
  auto& m = estado().menus;
  auto it = m.find(menu);
  return it == m.end() ? nullptr : &it->second;
}

const std::vector<BotonHerramienta>& botonesDeRecursos() { return estado().botones; }

const DialogoRecurso* dialogoDeRecursos(int dialogo) {
  auto& d = estado().plantillas;
  auto it = d.find(dialogo);
  return it == d.end() ? nullptr : &it->second;
}

std::string archivoAyuda(std::string_view pagina) {
  // Only a page of the help folder: a name that climbs out of it is refused.
  const fs::path nombre(pagina.empty() ? std::string_view("indice.html") : pagina);
  // Whole components are compared: "a..b.html" passes, while "cap/../x.html" is refused although
  // it would stay inside the folder.
  for (const auto& parte : nombre)
    if (parte == ".." || nombre.is_absolute()) return {};
  const fs::path ruta = fs::path(carpetaRecursos()) / "ayuda" / nombre;
  std::error_code ec;
  if (!fs::is_regular_file(ruta, ec)) return {};
  return ruta.lexically_normal().string();
}

// Without a motor it fails before the page is looked for; an empty path from archivoAyuda, refused
// or not found, never reaches the motor.
bool muestraAyuda(std::string_view pagina) {
  auto* m = motor();
  if (!m) return false;
  const std::string ruta = archivoAyuda(pagina);
  return !ruta.empty() && m->ayuda(ruta);
}

}  // namespace korvane::kit
