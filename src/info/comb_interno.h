// What the combination and envelope steps share: the arrays of a load state, their shapes, and
// the lines they write.
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

namespace korvane::estados {

// Extents of an array and its number of elements.
struct Forma {
  int n1 = 0, n2 = 0, n3 = 0;
  long long total() const { return static_cast<long long>(n1) * n2 * n3; }
};

// The outcome of a store operation inside a step: a failure of the store itself is reported
// (the unrecoverable-error report naming the routine) and fails the step.
enum Resultado { kSinFallo = 0, kConFallo = 1 };

// Name of the array of load state n in a family ("DE", 4 -> "DE04"); empty, with the
// unrecoverable-error report naming the routine, when it cannot be built.
std::string nombreEstado(std::string_view raiz, int n, std::string_view rutina);
// Whether the array is seen under the current pair (false, with the report naming the routine,
// when the name is bad: `roto` is then set).
bool hay(std::string_view nombre, std::string_view rutina, bool& roto);
// The extents of an existing array; false when it is missing.
bool forma(std::string_view nombre, Forma& f);
// An array of doubles made anew: one of that name is deleted first, then it is created (zeros).
// The start index, or 0 with the report naming the routine.
[[nodiscard]] int rehace(std::string_view nombre, const Forma& f, std::string_view rutina);
// Start index of an existing array, or 0 with the report naming the routine.
[[nodiscard]] int inicio(std::string_view nombre, std::string_view rutina);

// Lines on the errors file, and one on the evolution file.
void errores(std::initializer_list<std::string> lineas);
void evolucion(std::string_view linea);
// An integer right-justified in 11 columns.
std::string ent11(long long v);

}  // namespace korvane::estados
