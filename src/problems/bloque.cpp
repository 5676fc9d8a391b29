// The "*PARAMETROS DE DISEÑO" block of a special problem: its lines, sections, sub-block and
// list-directed reads with label words.
#include "problems/bloque.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "files/files.h"
#include "input/control_ejecucion.h"
#include "platform/rt/formato.h"
#include "platform/rt/texto.h"
#include "platform/rt/unidades.h"

namespace korvane::problemas {

namespace {

// Finds the parameter block in the data file, copies its lines into memory and lets readers take
// typed values from that copy. BloqueDatos::abre must succeed first; seccion or inicio then places
// actual_, the index of the next line to read, and each lee moves it forward. lee splits lines
// with itemsDeLinea, converts items with leeReal and leeEntero, and leaves an offending line in
// fallo_ for informaFallo. LecturaLinea wraps one lee and hands out its values in order. The
// remaining functions format and write the echo lines.
constexpr std::string_view kTitulo = "*PARAMETROS DE DISEÑO";
// The same title as files written without the letter Ñ spell it.
constexpr std::string_view kTituloSinEnie = "*PARAMETROS DE DISENO";

std::string_view sinComentario(std::string_view l) {
  const std::size_t p = l.find('!');
  return p == std::string_view::npos ? l : l.substr(0, p);
}

// The first non-blank character must be '!'; an empty or blank line gives false because the search
// then returns npos.
bool esComentario(std::string_view l) {
  const std::size_t p = l.find_first_not_of(" \t");
  return p != std::string_view::npos && l[p] == '!';
}

// A line that opens another top-level block of the data file.
bool esTituloBloque(std::string_view l) {
  const std::size_t p = l.find_first_not_of(" \t");
  return p != std::string_view::npos && l[p] == '*';
}

// lee stops at such a line, so a read that still lacks items cannot run on into the next section.
bool esTituloSeccion(std::string_view l) {
  const std::size_t p = l.find_first_not_of(" \t");
  return p != std::string_view::npos && l[p] == '>';
}

}  // namespace

bool esSeparador(char c) { return c == ' ' || c == ',' || c == '\t'; }

// A run of separators counts as one, so "A, 2,,3" gives "A", "2" and "3": an empty place between
// two commas yields no item.
std::vector<std::string> itemsDeLinea(std::string_view linea) {
  std::vector<std::string> v;
  std::size_t i = 0;
  while (i < linea.size()) {
    while (i < linea.size() && esSeparador(linea[i])) ++i;
    std::size_t j = i;
    while (j < linea.size() && !esSeparador(linea[j])) ++j;
    if (j > i) v.emplace_back(linea.substr(i, j - i));
    i = j;
  }
  return v;
}

// The whole item must be one finite number: "1.5D3" is turned into "1.5E3" and gives 1500, while
// "12kp" fails because strtod stops before its end. v is written only on success.
bool leeReal(std::string_view t, double& v) {
  std::string s(t);
  for (char& c : s)
    if (c == 'D' || c == 'd') c = 'E';
  if (s.empty()) return false;
  // strtod sets errno for a value out of range but never clears it, so an older ERANGE would
  // reject a good number.
  errno = 0;
  char* fin = nullptr;
  const double x = std::strtod(s.c_str(), &fin);
  if (fin != s.c_str() + s.size() || errno == ERANGE || !std::isfinite(x)) return false;
  // strtod takes words a data line never means as numbers.
  for (char c : s)
    if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '+' || c == '-' ||
          c == 'E' || c == 'e'))
      return false;
  v = x;
  return true;
}

// Takes an optional sign and decimal digits with nothing after them: "4" gives 4, "4.0" fails at
// the point.
bool leeEntero(std::string_view t, int& v) {
  std::string s(t);
  if (s.empty()) return false;
  errno = 0;
  char* fin = nullptr;
  const long n = std::strtol(s.c_str(), &fin, 10);
  // Where long is wider than int, ERANGE alone would let 3000000000 through; the two limits keep
  // the cast below exact.
  if (fin != s.c_str() + s.size() || errno == ERANGE || n > INT_MAX || n < INT_MIN) return false;
  v = static_cast<int>(n);
  return true;
}

bool BloqueDatos::abre(std::string_view rutina, std::size_t largo, std::string& motivo) {
  (void)rutina;
  lineas_.clear();
  actual_ = 0;
  seccion_.clear();
  const std::string archivo = NombreArchivoGlobal("NFENT");
  int no = 1;
  const std::string titulo(largo == 0 ? kTitulo : kTitulo.substr(0, largo));
  if (LOCTEXTO(archivo, titulo, "//", "//", "TEXTO", IFENT, controlEjecucion.CHEDAT, no) != 0) {
    motivo = "No se puede leer el archivo de datos";
    return false;
  }
  // The second spelling is tried only for the full title; a caller that passes `largo` chooses its
  // own cut of the title.
  if (no != 0 && largo == 0 &&
      LOCTEXTO(archivo, kTituloSinEnie, "//", "//", "TEXTO", IFENT, controlEjecucion.CHEDAT, no) != 0) {
    motivo = "No se puede leer el archivo de datos";
    return false;
  }
  if (no != 0) {
    motivo = "No hay instrucción *PARAMETROS DE DISEÑO";
    return false;
  }
  std::string l;
  for (;;) {
    const int r = rt::leeLinea(IFENT, l);
    // The end of the file closes the block just as a new '*' title does, and is not an error.
    if (r == -1) break;
    if (r != 0) {
      motivo = "Error de lectura en el archivo de datos";
      return false;
    }
    if (esTituloBloque(l)) break;
    lineas_.push_back(l);
  }
  return true;
}

// The search starts at the first line of the block each time, so sections may be read in any
// order. A title that appears only after a '!' does not match.
bool BloqueDatos::seccion(std::string_view titulo) {
  seccion_ = std::string(titulo);
  for (std::size_t k = 0; k < lineas_.size(); ++k) {
    if (sinComentario(lineas_[k]).find(titulo) != std::string_view::npos) {
      actual_ = k + 1;
      return true;
    }
  }
  return false;
}

void BloqueDatos::inicio() {
  seccion_.clear();
  actual_ = 0;
}

// Leaves actual_ alone, so it can be called between reads. The lines are copied whole, comments
// included, and without the closing mark the result is false although `lineas` holds what followed
// the first.
bool BloqueDatos::subbloque(std::string_view ini, std::string_view fin,
                            std::vector<std::string>& lineas) const {
  lineas.clear();
  std::size_t k = 0;
  while (k < lineas_.size() && sinComentario(lineas_[k]).find(ini) == std::string_view::npos) ++k;
  if (k == lineas_.size()) return false;
  for (++k; k < lineas_.size(); ++k) {
    if (sinComentario(lineas_[k]).find(fin) != std::string_view::npos) return true;
    lineas.push_back(lineas_[k]);
  }
  return false;
}

bool BloqueDatos::lee(std::string_view formato, std::vector<double>& reales,
                      std::vector<int>& enteros, std::vector<std::string>& palabras) {
  reales.clear();
  enteros.clear();
  palabras.clear();
  fallo_.clear();
  std::size_t f = 0;
  while (f < formato.size()) {
    // Comment lines and empty lines hold no item.
    while (actual_ < lineas_.size() && esComentario(lineas_[actual_])) ++actual_;
    if (actual_ >= lineas_.size() || esTituloSeccion(lineas_[actual_])) {
      fallo_ = actual_ < lineas_.size() ? lineas_[actual_] : std::string("(fin del bloque)");
      return false;
    }
    // The index advances before the items are used, so the next lee starts on a new line even if
    // this one had items to spare.
    const std::string& linea = lineas_[actual_++];
    for (const std::string& it : itemsDeLinea(linea)) {
      if (f >= formato.size()) break;
      const char k = formato[f];
      if (k == 'R') {
        double v = 0;
        if (!leeReal(it, v)) {
          fallo_ = linea;
          return false;
        }
        reales.push_back(v);
      } else if (k == 'I') {
        int v = 0;
        if (!leeEntero(it, v)) {
          fallo_ = linea;
          return false;
        }
        enteros.push_back(v);
      } else if (k == 'W') {
        palabras.push_back(it);
      }
      // A label also advances f although its text is dropped. With "LRLR" and a line "A 2.5", f
      // stops at 2 and the next line must supply the other label and real.
      ++f;
    }
  }
  return true;
}

void BloqueDatos::informaFallo(std::string_view rutina) const {
  // One message, so that the section and the line reach the user with the error.
  std::string t = " **ERROR** en " + std::string(rutina) + ": datos no válidos";
  if (!seccion_.empty()) t += "\n    Sección: " + seccion_;
  AVISOT("IFERR", t + "\n    Línea: " + std::string(recorta(fallo_)));
}

// Members are initialised in the order of their declaration, so ok_ must stay declared after the
// three vectors that lee fills here.
LecturaLinea::LecturaLinea(BloqueDatos& b, std::string_view formato)
    : ok_(b.lee(formato, reales_, enteros_, palabras_)) {}

// Asking for more words than the format has W letters makes at() throw; the same holds for r and
// i.
std::string LecturaLinea::w(std::size_t n) {
  const std::string& p = palabras_.at(iw_++);
  return rellena(p.substr(0, std::min(n, p.size())), n);
}

std::string lineaEco(std::string_view etiqueta, std::string_view valor, std::string_view unidad,
                     std::size_t ancho) {
  return "  " + rellena(etiqueta, ancho) + std::string(valor) + std::string(unidad);
}

namespace {
// A negative d leaves out the decimals: 'F', 10, 3 gives "F10.3" and 'I', 5, -1 gives "I5".
std::string edicion(char letra, int w, int d) {
  std::string f(1, letra);
  f.append(std::to_string(w));
  if (d >= 0) f.append(".").append(std::to_string(d));
  return f;
}
}  // namespace

std::string F(double v, int w, int d) { return rt::formatea1(edicion('F', w, d), {v}); }
std::string I(long long v, int w) { return rt::formatea1(edicion('I', w, -1), {v}); }
std::string E(double v, int w, int d) { return rt::formatea1(edicion('E', w, d), {v}); }
std::string W10(std::string_view palabra) {
  // The min keeps the unsigned subtraction from wrapping; a word longer than 10 comes out whole,
  // without blanks.
  return std::string(10 - std::min<std::size_t>(10, palabra.size()), ' ') + std::string(palabra);
}

void escribeEco(int unidad, std::initializer_list<LineaEco> lineas) {
  for (const LineaEco& l : lineas)
    escribe(unidad, l.etiqueta.empty() && l.valor.empty() ? std::string() : lineaEco(l.etiqueta, l.valor, l.unidad));
}

// A unit of 0 or less turns the output off, so callers need no test of their own.
void escribe(int unidad, std::string_view linea) {
  if (unidad > 0) rt::escribeLinea(unidad, linea);
}

}  // namespace korvane::problemas
