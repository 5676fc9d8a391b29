// Helpers of the section managers of the model reader's second half, on top of those of the
// whole reader (lecdat_comun.h): items that may be absent, pending lines, errors-file lines,
// owner pairs and load-state titles.
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

#include "input/lecdat_comun.h"

namespace korvane::modelo2 {

// The first four characters of item i in upper case (blanks when the line has no item i).
std::string palabra4(int i);
// The line has an item i.
inline bool hayItem(int i) { return i >= 1 && i <= lecdat::nItems(); }
// Item i is a word (kind "ALFA").
inline bool esPalabra(int i) { return hayItem(i) && lecdat::esPalabra(i); }
// Item i is a number ("ENTE", "REAL", "DOBL").
inline bool esNumero(int i) { return hayItem(i) && lecdat::esNumero(i); }
inline bool esEntero(int i) { return hayItem(i) && lecdat::esEntero(i); }
// The line's first item begins with "*" or ">": the line belongs to the next section.
bool esTituloSeccion();
// The current data line without its trailing blanks.
std::string lineaActual();
// The next data line unless one is pending (the pending flag is cleared); 0 read, 1 end of
// the file or a read error.
[[nodiscard]] int tomaLinea(int& pendiente);

// Finds a section: the current line when its first item begins with `prefijo`, else the
// title searched in the data file (an absent title leaves the reading where it was). When
// `ausente` is not empty it is the warning of an absent section. Result 1 when the search
// fails; noEncontrado 1 when the section is not in the file.
[[nodiscard]] int localizaSeccion(std::string_view prefijo, std::string_view titulo, std::string_view ausente,
                    int& noEncontrado);

// Messages: lines in the mode "SEGUIR" (warnings file and window) as one message; a line on
// the errors file.
void avisa(std::initializer_list<std::string> lineas);
void aErrores(std::string_view linea);
// A line that no reader takes: its warning, so that nothing is dropped unnoticed.
void avisaLineaIgnorada(std::string_view seccion);
// An integer right-justified in w columns (asterisks when it does not fit).
std::string campo(long long valor, int w);

// The node (external number) is within the numbering and has a row of its own (through NUDI,
// looked up at every use).
bool nudoDefinido(long long nudo);

// The caller's owner pair, kept while one of these lives and put back at its end.
class GuardaPar {
 public:
  GuardaPar();
  ~GuardaPar();
  GuardaPar(const GuardaPar&) = delete;
  GuardaPar& operator=(const GuardaPar&) = delete;

 private:
  std::string p1_, p2_;
};

// Row `estado` of TIHC := the quoted text of item `item` (its first 80 characters), or blanks
// when that item is no quoted text or the line has no such item. 1 when TIHC is not there.
[[nodiscard]] int ponTitulo(int estado, int item);

}  // namespace korvane::modelo2
