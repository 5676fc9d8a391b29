// What the drivers' files share: the errors-file lines, the extents of a named array, whole
// arrays of the store read into vectors and written back, and the message that a method is not
// available.
#pragma once
#include <functional>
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
[[nodiscard]] int filas(std::string_view nombre);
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

// f(j) for every j in [1, n], the range cut into consecutive pieces shared by the band solver's
// threads when the work of `valores` values of a table pays for them (each j done whole by one
// thread, with the operations of one thread, so every value is that of one thread).
void porColumnas(int n, double valores, const std::function<void(int)>& f);
// The same with the pieces given whole: f(desde, hasta, trozo) for the consecutive pieces
// [desde, hasta] of [1, n], trozo 0 .. trozos - 1 in their order, on `trozos` threads (at least
// one, at most n).
void porTrozos(int n, int trozos, const std::function<void(int desde, int hasta, int trozo)>& f);

// "<que> no está disponible" (the method is not built yet) naming the caller; EstadoProceso 2.
void NoDisponible(std::string_view que, std::string_view donde);

// The elastic subproblem of a cycle that starts from a design violating its constraints: the
// approximate constraints of such a design may have no common point within the move limits, so
// the subproblem gets one more variable s in [0, 1] (the last one of the solver's arrays while
// it is solved) that relaxes every violated constraint in proportion to its violation,
// g~_j(x) + w_j s >= 0 with w_j = -g_j(x0), at the price c s in the objective. (x0, 1) is always
// feasible, and with c above the multipliers' sum times the largest w_j the solution has s = 0
// wherever the subproblem has a feasible point, so that only an inconsistent subproblem is
// relaxed, by the least that its move limits allow.
struct SubproblemaElastico {
  bool activo = false;
  int N = 0;           // the design's optimisation variables, without s
  double c = 0;        // the price of s
  std::vector<double> w;
  double s = 0;        // the value s ended at
  // Whether the subproblem's solution violates some approximate constraint by more than ACC: its
  // constraints had no common point (primal: s w_j, dual: a multiplier at its price).
  bool relajado = false;
};
extern SubproblemaElastico elastico;
// Whether the derivative check that COMPDER = SI asks for has run in the current command (it runs
// once, at the first derivatives of the run's starting design).
extern bool derivadasComparadas;
// Whether the derivative marks of the active constraints that a gradient request asked for (1 in
// IDRES) are still to be written. On the route where the analytic driver computes objective and
// constraints it marks the whole table computed (-1) before anything reads the marks, so the
// request leaves them unwritten and the driver clears this; any other way out of the request
// writes them, so that every reader finds the table as if they had been written first.
extern bool marcasPorEscribir;
// The price of a unit violation in the elastic subproblems: ten times the size of the objective
// at the expansion point (its value, or the sum of |df/dx_i x_i| when larger). The multipliers of
// normalised constraints (1 - r/r_adm) add up to about that size, since scaling the whole design
// by a factor scales objective and responses together; a larger price buys nothing and makes the
// quadratic programming's merit function stiff.
double PrecioElastico(int N, double F, const double* DF, const double* XO);

}  // namespace korvane::optim
