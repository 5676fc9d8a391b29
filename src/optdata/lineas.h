// The data lines of the design blocks as their readers see them: items by position, keywords
// compared on their first four characters ("DE" on two, "Y" on one), numbers of either real
// kind, ranges "i A j", and the search of a block title.
#pragma once
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace korvane::diseno {

[[nodiscard]] int items();
bool esPalabraItem(int i);  // a word ("ALFA")
bool esEnteroItem(int i);   // an integer ("ENTE")
bool esRealItem(int i);     // a real, single or double precision ("REAL", "DOBL")
bool esNumeroItem(int i);
[[nodiscard]] int enteroItem(int i);
double dobleItem(int i);
// The item's text as written (trimmed) and its first characters in capitals.
std::string textoItem(int i);
std::string claveItem(int i, std::size_t n = 4);
std::string lineaActual();
// "Línea: " and the text of the current line.
std::string lineaMensaje();

// The words of the current line from item `desde` begin with the keywords, each compared on
// its first four characters ("DE" on two, "Y" on one), items "=" skipped.
bool palabrasSon(std::initializer_list<const char*> claves, int desde = 1);
// The item after an optional "=" that follows item i.
[[nodiscard]] int trasIgual(int i);

// Reads the next data line; false at the end of the file or on an error of the line reader.
bool siguienteLinea();
// Locates the title in the input data file and positions the reading after it ("TEXTO": the
// text anywhere in a line before a comment). 0 found, 1 absent, 2 a failure of the search.
[[nodiscard]] int buscaTitulo(std::string_view titulo);

// A number or a range "i A j" from item i: the first and last values and the item after it;
// false when item i is not an integer or the range has no integer end.
bool rangoItem(int i, int& desde, int& hasta, int& siguiente);

// The line reader delivers "key = value" lines as items for the life of the object (the
// design blocks read such lines as data, never as assignments of user variables).
class SinAsignaciones {
 public:
  SinAsignaciones();
  ~SinAsignaciones();

 private:
  int antes_;
};

// Lines of a message shown with AVISOS.
void avisa(std::string_view modo, std::initializer_list<std::string> lineas);

}  // namespace korvane::diseno
