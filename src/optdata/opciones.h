// What the readers of the design input share: the design owner pair held for the time of a
// routine, the options read and written by name, the search of option blocks, the lines written
// to the listings.
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "memory/memory.h"
#include "optdata/optdata.h"
#include "platform/rt/formato.h"

namespace korvane::diseno {

// Sets the design pair and gives the caller's pair back when it goes out of scope.
class ParDiseno : public ParPropietarioMD {
 public:
  ParDiseno() : ParPropietarioMD(kPrefDiseno1, kPrefDiseno2) {}
};

// One option value by name (the first element of its array); false when it is not in the store.
bool leeE(std::string_view nombre, int& v);
bool leeD(std::string_view nombre, double& v);
bool leeL(std::string_view nombre, bool& v);
bool leeA(std::string_view nombre, std::string& v);  // 4 characters (or the array's width)
bool escE(std::string_view nombre, int v);
bool escD(std::string_view nombre, double v);
bool escL(std::string_view nombre, bool v);
bool escA(std::string_view nombre, std::string_view v);
// A list of 15 words of 4 characters.
bool leePalabras(std::string_view nombre, std::vector<std::string>& v);
bool escPalabras(std::string_view nombre, const std::vector<std::string>& v);

// Copies an option block into BLOQUE. "LINEA": the title alone on its line, written with its
// dots (".>STRESS RATIO.") or without them (">STRESS RATIO"); "TEXTO": anywhere in a line, the
// dots optional. "DISEÑO" in a title also matches "DISENO". The warning switch reports a block
// that is in no form in the file. Result 0, or 1 on a failure of the file or the store.
[[nodiscard]] int CopiaBloque(std::string_view titulo, std::string_view modo, int aviso, int& noBloque);

// Lines of the listings: on the unit when it is open.
void escribe(int unidad, std::string_view linea);
void escribeFormato(int unidad, std::string_view formato, std::initializer_list<rt::Valor> v);
// An exact word comparison on the first n characters of the field.
bool empieza(std::string_view campo, std::string_view palabra);

// "* AVISO * En <donde>" and "<que>: no está disponible en esta versión del programa.", and
// EstadoProceso 2 so that the command stops.
void NoDisponible(std::string_view que, std::string_view donde);

}  // namespace korvane::diseno
