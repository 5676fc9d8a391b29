// What the drivers' files share: the errors-file lines, the extents of a named array, whole
// arrays of the store read into vectors and written back, and the message that a method is not
// available.
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace korvane::optim {

// Free-format records on the errors file, one a line.
void errores(std::initializer_list<std::string> lineas);
// The same lines on the evolution file and the data-and-results listing, in this order.
void evdYrst(std::initializer_list<std::string> lineas);
// The first extent of a named array, 0 when it is not in the store.
int filas(std::string_view nombre);
// Every element of a named array into a vector; false when it is missing.
bool leeE(std::string_view nombre, std::vector<int>& v);
bool leeD(std::string_view nombre, std::vector<double>& v);
bool existe(std::string_view nombre);
// ICON and ICPD (6 words each).
bool icon(std::vector<int>& v);
bool icpd(std::vector<int>& v);
// "<que> no está disponible" (the method is not built yet) naming the caller; EstadoProceso 2.
void NoDisponible(std::string_view que, std::string_view donde);

}  // namespace korvane::optim
