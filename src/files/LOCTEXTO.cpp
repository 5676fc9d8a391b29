// The title finder of data files and the small scanner of marked text blocks.
#include <sys/stat.h>

#include <cctype>
#include <fstream>

#include "files/bloques_internos.h"
#include "files/files.h"
#include "platform/rt/texto.h"
#include "platform/rt/unidades.h"

namespace korvane {

namespace bloques {

namespace {

bool esSeparador(char c) { return c == ' ' || c == ',' || c == '\t'; }

}  // namespace

std::string_view buscable(std::string_view linea) {
  std::size_t p = linea.find_first_of("!'\"");
  return p == std::string_view::npos ? linea : linea.substr(0, p);
}

bool coincide(std::string_view linea, std::string_view texto, Modo modo) {
  if (texto.empty()) return false;
  if (modo == Modo::Texto) {
    // The first place of the text in the line is in its searched part when no comment or
    // quote comes before its end (a later place would begin later still).
    const std::size_t p = linea.find(texto);
    return p != std::string_view::npos &&
           linea.substr(0, p + texto.size()).find_first_of("!'\"") == std::string_view::npos;
  }
  std::string_view parte = buscable(linea);
  switch (modo) {
    case Modo::Texto:
      return parte.find(texto) != std::string_view::npos;
    case Modo::TextoC:
      for (std::size_t p = parte.find(texto); p != std::string_view::npos;
           p = parte.find(texto, p + 1)) {
        std::size_t fin = p + texto.size();
        if (fin == parte.size() || parte[fin] == ' ' || parte[fin] == '\t') return true;
      }
      return false;
    case Modo::Linea: {
      std::size_t a = 0, b = parte.size();
      while (a < b && esSeparador(parte[a])) ++a;
      while (b > a && esSeparador(parte[b - 1])) --b;
      return parte.substr(a, b - a) == texto;
    }
  }
  return false;
}

bool modoDe(std::string_view palabra, Modo& modo) {
  if (mismaPalabra(palabra, "TEXTO")) modo = Modo::Texto;
  else if (mismaPalabra(palabra, "TEXTOC")) modo = Modo::TextoC;
  else if (mismaPalabra(palabra, "LINEA")) modo = Modo::Linea;
  else return false;
  return true;
}

// Read as the unit layer reads a data file: UTF-8, or CP1252 where a line is not UTF-8; a CR
// before the line end and a byte-order mark at the start dropped.
int leeArchivo(std::string_view archivo, std::vector<std::string>& lineas, std::string& fallo,
               const std::function<bool(const std::string&)>& basta) {
  lineas.clear();
  std::ifstream f(std::string(archivo), std::ios::binary);
  if (!f) {
    fallo = "No se puede abrir el archivo " + textoDeNombre(archivo);
    return 1;
  }
  std::string l;
  while (std::getline(f, l)) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    if (lineas.empty() && l.compare(0, 3, "\xEF\xBB\xBF") == 0) l.erase(0, 3);
    lineas.push_back(utf8ACp1252(l));
    if (basta && basta(lineas.back())) break;
  }
  if (f.bad()) {
    fallo = "Error de lectura en el archivo " + textoDeNombre(archivo);
    return 1;
  }
  return 0;
}

std::vector<std::string> lista(std::string_view texto) {
  std::vector<std::string> v;
  std::string_view t = recortaAmbos(texto);
  if (t.size() < 2) return v;
  char sep = t[0];
  std::size_t p = 1;
  while (p < t.size()) {
    std::size_t q = t.find(sep, p);
    if (q == std::string_view::npos) q = t.size();
    if (q > p) v.emplace_back(t.substr(p, q - p));
    p = q + 1;
  }
  return v;
}

std::vector<Item> items(std::string_view linea) {
  std::vector<Item> v;
  std::size_t i = 0, n = linea.size();
  while (i < n) {
    char c = linea[i];
    if (esSeparador(c)) {
      ++i;
    } else if (c == '=') {
      if (!v.empty()) v.back().igual = true;
      ++i;
    } else if (c == '!') {
      break;
    } else if (c == '\'' || c == '"') {
      std::size_t fin = linea.find(c, i + 1);
      if (fin == std::string_view::npos) fin = n;
      v.push_back({std::string(linea.substr(i + 1, fin - i - 1)), true, false});
      i = fin + 1;
    } else {
      std::size_t fin = linea.find_first_of(" ,\t=!'\"", i);
      if (fin == std::string_view::npos) fin = n;
      v.push_back({std::string(linea.substr(i, fin - i)), false, false});
      i = fin;
    }
  }
  return v;
}

Clase claseDe(const Item& item) {
  if (item.citado) return Clase::Texto;
  const std::string& t = item.texto;
  std::size_t i = (!t.empty() && (t[0] == '+' || t[0] == '-')) ? 1 : 0;
  std::size_t cifras = 0, punto = 0;
  for (; i < t.size() && (std::isdigit(static_cast<unsigned char>(t[i])) || t[i] == '.'); ++i) {
    if (t[i] == '.') ++punto;
    else ++cifras;
  }
  if (cifras == 0 || punto > 1) return Clase::Texto;
  if (i == t.size()) return punto ? Clase::Real : Clase::Entero;
  if (std::string("EeDd").find(t[i]) == std::string::npos) return Clase::Texto;
  ++i;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  std::size_t exp = 0;
  for (; i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])); ++i) ++exp;
  return (exp > 0 && i == t.size()) ? Clase::Real : Clase::Texto;
}

}  // namespace bloques

namespace {

// The bytes of a file read whole, kept while the file stays the same: a load searches the data
// file for several titles, and a large model's file read line by line for each is most of
// the time of a search.
struct Contenido {
  std::string nombre;
  struct stat estado {};
  std::string bytes;
};

const std::string* contenidoDe(const std::string& nombre) {
  static Contenido c;
  struct stat st {};
  if (::stat(nombre.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return nullptr;
  if (c.nombre == nombre && c.estado.st_dev == st.st_dev && c.estado.st_ino == st.st_ino &&
      c.estado.st_size == st.st_size && c.estado.st_mtim.tv_sec == st.st_mtim.tv_sec &&
      c.estado.st_mtim.tv_nsec == st.st_mtim.tv_nsec)
    return &c.bytes;
  c = Contenido{};
  std::ifstream f(nombre, std::ios::binary);
  if (!f) return nullptr;
  std::string bytes(static_cast<std::size_t>(st.st_size), '\0');
  f.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (f.gcount() != static_cast<std::streamsize>(bytes.size())) return nullptr;
  c.nombre = nombre;
  c.estado = st;
  c.bytes = std::move(bytes);
  return &c.bytes;
}

// Where a plain ASCII text is in the file in "TEXTO" mode: the byte after the end of the first
// line that holds it before any comment or quote, npos when none does; false when the file
// cannot be searched so (the lines are then read one by one). ASCII characters are the same
// bytes in the file as in the lines the unit layer gives, which only converts the others.
bool buscaEnContenido(const std::string& nombre, std::string_view texto, std::size_t& despues) {
  for (char c : texto)
    if (static_cast<unsigned char>(c) >= 0x80 || c == '\n' || c == '\r') return false;
  const std::string* contenido = contenidoDe(nombre);
  if (!contenido) return false;
  const std::string_view b = *contenido;
  despues = std::string_view::npos;
  for (std::size_t desde = 0;;) {
    const std::size_t p = b.find(texto, desde);
    if (p == std::string_view::npos) return true;
    const std::size_t ini = p == 0 ? 0 : b.rfind('\n', p - 1) + 1;  // npos + 1 is 0
    const std::size_t nl = b.find('\n', p);
    const std::size_t fin = nl == std::string_view::npos ? b.size() : nl + 1;
    if (b.substr(ini, p + texto.size() - ini).find_first_of("!'\"") == std::string_view::npos) {
      despues = fin;
      return true;
    }
    desde = fin;  // a later place on the same line has the comment or quote before it too
  }
}

int falloUnidades(int numero, const std::string& detalle) {
  std::string n;
  eslii(numero, 1, 4, n);
  AVISOT("ERROR", "** ERROR ** En unidades lógicas " + n + ": " + detalle);
  return 1;
}

}  // namespace

int LOCTEXTO(std::string_view archivo, std::string_view marcador, std::string_view previos,
             std::string_view finales, std::string_view modo, int unidad, int chedat,
             int& noEncontrado) {
  noEncontrado = 1;
  std::string_view m = recorta(marcador);
  bloques::Modo md;
  if (!bloques::modoDe(modo, md))
    return falloUnidades(1001, "modo de búsqueda desconocido (" + std::string(recorta(modo)) + ")");
  auto vacia = [](std::string_view l) { return recorta(l).empty() || recorta(l) == "//"; };
  if (!vacia(previos) || !vacia(finales))
    return falloUnidades(1002, "solo se admiten listas vacías (//) en la búsqueda de " + std::string(m));
  if (m.empty()) return falloUnidades(1003, "falta el texto que buscar en " + textoDeNombre(archivo));
  std::string nombre(recortaAmbos(archivo));
  if (rt::unidadConectada(unidad)) {
    if (rt::unidadDeArchivo(nombre) != unidad)
      return falloUnidades(1004, "la unidad " + std::to_string(unidad) +
                                     " está conectada a otro archivo que " + textoDeNombre(nombre));
  } else if (rt::abreUnidad(unidad, nombre, rt::Forma::Formateado, rt::Estado::Viejo) != 0) {
    return falloUnidades(1005, rt::ultimoError());
  }
  if (rt::rebobina(unidad) != 0) return falloUnidades(1006, rt::ultimoError());
  std::size_t despues = 0;
  if (md == bloques::Modo::Texto && buscaEnContenido(nombre, m, despues)) {
    if (despues != std::string_view::npos) {
      if (rt::posicionaEn(unidad, static_cast<long long>(despues)) != 0)
        return falloUnidades(1006, rt::ultimoError());
      noEncontrado = 0;
      return 0;
    }
  } else {
    std::string linea;
    int r;
    while ((r = rt::leeLinea(unidad, linea)) == 0)
      if (bloques::coincide(linea, m, md)) {
        noEncontrado = 0;
        return 0;
      }
    if (r > 0) return falloUnidades(1006, rt::ultimoError());
  }
  // Not there: the model simply has no such section; the file is left at its start.
  if (rt::rebobina(unidad) != 0) return falloUnidades(1006, rt::ultimoError());
  if (chedat) {
    AVISOT("SEGUIR", " * ATENCION * Texto " + std::string(m) + " no encontrado en el archivo:");
    AVISOT("SEGUIR", textoDeNombre(nombre));
  }
  return 0;
}

}  // namespace korvane
