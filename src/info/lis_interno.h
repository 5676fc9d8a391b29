// What the listings share: the owner pair of the model, look-ups of the store, the writing of
// edit-item layouts on the listing, pages, load-state titles, the selection lists of states,
// nodes and elements, and the warnings of the errors file.
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rt/formato.h"

namespace korvane::listados {

// Sets "Pemo"+"90  " for the life of the object and gives the caller's pair back.
class ParModelo {
 public:
  ParModelo();
  ~ParModelo();
  ParModelo(const ParModelo&) = delete;
  ParModelo& operator=(const ParModelo&) = delete;
  bool ok() const { return ok_; }

 private:
  std::string p1_, p2_;
  bool ok_ = false;
};

// The array is seen under the current pair.
bool hay(std::string_view nombre);
// Start index (0 when missing) and extents of an array.
struct Arreglo {
  int p = 0, n1 = 0, n2 = 0, n3 = 0;
  explicit operator bool() const { return p != 0; }
  int elementos() const { return n1 * n2 * n3; }
};
Arreglo mira(std::string_view nombre);
// Root and a state or group number in two digits ("DE", 3 -> "DE03"); "" when out of range.
std::string nombre(std::string_view raiz, int numero);

// Writes the layout with its values on the listing; the number of lines written.
int escribe(std::string_view formato, std::initializer_list<rt::Valor> valores = {});
int escribe(std::string_view formato, const std::vector<rt::Valor>& valores);
// The same on the errors file and on the evolution file.
void errores(std::string_view formato, std::initializer_list<rt::Valor> valores = {});
void evolucion(std::string_view formato, std::initializer_list<rt::Valor> valores = {});
// One line, or several, on the errors file.
void errores(std::initializer_list<std::string> lineas);

// The four values of group g in IGRU (type, elements, plane kind, nodes per element); false
// when the group has no column there.
bool datosGrupo(int g, int (&dato)[4]);

// Space dimensions of the model (the model counts query), 1 to 3.
int dimensiones();

// A new page of the listing: the page header; its lines.
int pagina();

// The first `palabras` words of four characters of the title of a load state (TIHC).
std::string titulo(int estado, int palabras);
// A unit label without its trailing blanks.
std::string etiqueta(const std::string& texto);

// One of the selection lists NEST, NUDS or NELS, taken in ascending order without repeats.
// Without the list (or with the all flag set) every number is taken.
class Seleccion {
 public:
  Seleccion(std::string_view lista, bool todo);
  bool toma(int numero) const;
  bool todos() const { return todos_; }

 private:
  bool todos_ = true;
  std::vector<int> numeros_;
};

// Integer columns of a listing line (element and node numbers), each after its blanks and
// right-justified in its width, for an A item of the line's layout. A number too long for its
// width takes the width it needs instead of asterisks, and one that would touch the text before
// it (a number that fills its width, with no blank before) gets a blank: the line keeps its
// layout wherever the numbers fit. `tras` says that the columns follow other text of the line.
struct Columna {
  int blancos = 0, valor = 0, ancho = 5;
};
std::string columnas(std::initializer_list<Columna> lista, bool tras = false);

// " * ATENCION * Falta informacion de " with the text in 31 columns, on the errors file.
void falta(std::string_view que);
// The arrays exist, in the order given; at the first one missing its text goes to falta and
// the result is false.
struct Requisito {
  const char* arreglo;
  const char* texto;
};
bool existen(std::initializer_list<Requisito> requisitos);

// The first heading line of a load state in the result listings (64 characters of its title).
inline constexpr char kEstadoResultados[] = "' Estado de cargas',I3,':',1X,A64";

// The line count of a result listing: a new page at the first line of a state (or group) and
// whenever the test of the listing says so; the count restarts at the page header's lines
// plus the listing's fixed lines.
struct Cuenta {
  int lineas = 0;
  bool primera = true;
  // Starts a page when `llena` or at the first line: the header, then the headings written by
  // the caller (true returned).
  bool nuevaPagina(bool llena, int fijas) {
    if (!primera && !llena) return false;
    primera = false;
    lineas = pagina() + fijas;
    return true;
  }
};

// Words of a rt::Valor list.
inline rt::Valor v(int n) { return static_cast<long long>(n); }
inline rt::Valor v(double x) { return x; }
inline rt::Valor v(std::string_view s) { return s; }

}  // namespace korvane::listados
