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
// The constraint tables read once (the information service would be asked once per
// constraint): the kind, number within its set and load state of every constraint (I_REST) and
// the element behind it.
struct TablasRestricciones {
  std::vector<int> irest, irt, ire, irpl, ired, irede, iredpl;
  int nrest = 0, nrt = 0, nre = 0, nrpl = 0, n1Red = 0, n1Rede = 0, n1Redpl = 0;
  bool lred = false, lrede = false, lredpl = false;
  bool lee();
  // Column c (1 the kind code, 2 the number within its set, 3 the load state) of constraint k.
  int col(int k, int c) const { return irest[static_cast<std::size_t>((k - 1) + nrest * (c - 1))]; }
  // The element of constraint k: stresses and buckling by their row of I_RT, slenderness by
  // I_RE, local buckling by I_RPL (or by the grouped tables, by group and load state); 0 for
  // the other kinds.
  int elemento(int k) const;
};
// Kind families of the constraint codes.
inline bool DeTension(int codigo) { return codigo == 1 || (codigo >= 21 && codigo <= 23); }
inline bool DeEsbeltez(int codigo) { return codigo == 31 || codigo == 32; }
constexpr int kCodigoDesplazamiento = 4, kCodigoEstabilidad = 9;

// "<que> no está disponible" (the method is not built yet) naming the caller; EstadoProceso 2.
void NoDisponible(std::string_view que, std::string_view donde);

}  // namespace korvane::optim
