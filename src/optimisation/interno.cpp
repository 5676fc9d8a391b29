// The small helpers the drivers' files share.
#include "optimisation/interno.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "analysis/analysis.h"
#include "files/files.h"
#include "memory/memory.h"
#include "optdata/opciones.h"
#include "platform/rt/globals.h"
#include "platform/rt/hilos.h"

namespace korvane::optim {

void errores(std::initializer_list<std::string> lineas) {
  for (const std::string& l : lineas) AVISO1("IFERR", l);
}

void evdYrst(std::initializer_list<std::string> lineas) {
  for (int u : {IFEVD, IFSAL})
    for (const std::string& l : lineas) diseno::escribe(u, l);
}

int filas(std::string_view nombre) {
  int n1 = 0, n2 = 0, n3 = 0, w = 0, e = 0;
  std::string tipo;
  // EXISTE answers twice: its return value must be 0 and e must be non-zero. Only then is TAMANO
  // asked for the extents, and a failure at either step counts as no rows.
  if (EXISTE(nombre, e) != 0 || !e || TAMANO(nombre, n1, n2, n3, tipo, w) != 0) return 0;
  return n1;
}

namespace {

template <class T>
bool lee(std::string_view nombre, std::vector<T>& v, int (*f)(std::string_view, std::span<T>)) {
  int n1 = 0, n2 = 0, n3 = 0, w = 0, e = 0;
  std::string tipo;
  if (EXISTE(nombre, e) != 0 || !e || TAMANO(nombre, n1, n2, n3, tipo, w) != 0) return false;
  // The vector takes the product of the three extents before f fills it. When the array is missing
  // the function has already returned, so v keeps its former contents.
  v.assign(static_cast<std::size_t>(n1) * n2 * n3, T{});
  return f(nombre, v) == 0;
}

}  // namespace

bool leeE(std::string_view nombre, std::vector<int>& v) { return lee<int>(nombre, v, LECMDE); }
bool leeD(std::string_view nombre, std::vector<double>& v) { return lee<double>(nombre, v, LECMDD); }

bool existe(std::string_view nombre) {
  int e = 0;
  return EXISTE(nombre, e) == 0 && e != 0;
}

// The size test lets a caller index words 0 to 5 once this returns true.
bool icon(std::vector<int>& v) { return leeE("ICON", v) && v.size() >= 6; }
bool icpd(std::vector<int>& v) { return leeE("ICPD", v) && v.size() >= 6; }

bool TablasRestricciones::lee() {
  nrest = filas("I_REST");
  if (!leeE("I_REST", irest)) return false;
  // A table without rows counts as success and its vector is left untouched, so the row count f,
  // not the vector's size, tells whether there is anything to read.
  auto tabla = [](const char* n, std::vector<int>& v, int& f) {
    f = filas(n);
    return f == 0 || leeE(n, v);
  };
  if (!tabla("I_RT", irt, nrt) || !tabla("I_RE", ire, nre) || !tabla("I_RPL", irpl, nrpl)) return false;
  diseno::leeL("LRED", lred);
  diseno::leeL("LREDE", lrede);
  diseno::leeL("LREDPL", lredpl);
  // A grouped table is read only when its flag is set; elemento tests the same flag to choose
  // between the grouped and the plain table.
  return (!lred || tabla("IRED", ired, n1Red)) && (!lrede || tabla("IREDE", irede, n1Rede)) &&
         (!lredpl || tabla("IREDPL", iredpl, n1Redpl));
}

// Needs a successful lee() and k in [1, nrest], since col does not check its indices.
int TablasRestricciones::elemento(int k) const {
  const int codigo = col(k, 1), fila = col(k, 2), estado = col(k, 3);
  auto porGrupo = [&](const std::vector<int>& red, int n1) {
    // The last test compares the position counted from 1 with the size: with n1 = 4, row 2 and
    // state 3 give position 10, read below at index 9.
    if (fila < 1 || fila > n1 || estado < 1 || static_cast<std::size_t>(fila + n1 * (estado - 1)) > red.size())
      return 0;
    return red[static_cast<std::size_t>((fila - 1) + n1 * (estado - 1))];
  };
  auto porFila = [&](const std::vector<int>& t, int f) {
    return fila >= 1 && fila <= f ? t[static_cast<std::size_t>(fila - 1)] : 0;
  };
  if (DeTension(codigo)) return lred ? porGrupo(ired, n1Red) : porFila(irt, nrt);
  if (DeEsbeltez(codigo)) return lrede ? porGrupo(irede, n1Rede) : porFila(ire, nre);
  if (codigo == 5) return lredpl ? porGrupo(iredpl, n1Redpl) : porFila(irpl, nrpl);
  return 0;
}

void NoDisponible(std::string_view que, std::string_view donde) { diseno::NoDisponible(que, donde); }

SubproblemaElastico elastico;
bool derivadasComparadas = false;
bool marcasPorEscribir = false;

// With F = -3 and products 2 and -5 the sum 7 exceeds 3, so the price is 70. A zero or non-finite
// scale gives 10.
double PrecioElastico(int N, double F, const double* DF, const double* XO) {
  double escala = std::fabs(F), suma = 0;
  for (int i = 0; i < N; ++i) suma += std::fabs(DF[i] * XO[i]);
  escala = std::max(escala, suma);
  return 10 * (escala > 0 && std::isfinite(escala) ? escala : 1.0);
}

// Values of a table below which one thread does the work (a column of 1,500 constraints of the
// transfer takes about a microsecond, a fill of 1,500 marks less; starting a thread a few tens).
constexpr double kValoresParaHilos = 2.5e5;

void porColumnas(int n, double valores, const std::function<void(int)>& f) {
  porTrozos(n, valores < kValoresParaHilos ? 1 : HilosDerivadas(), [&f](int desde, int hasta, int) {
    for (int j = desde; j <= hasta; ++j) f(j);
  });
}

void porTrozos(int n, int trozos, const std::function<void(int desde, int hasta, int trozo)>& f) {
  // With n = 0 one piece remains, and f is still called once with the empty range [1, 0].
  const int hilos = std::min(std::max(trozos, 1), std::max(n, 1));
  auto trozo = [&](int h) {
    // Each piece starts one past the end of the previous one: n = 10 on 3 threads gives 1-3, 4-6
    // and 7-10. The product is taken in long long so that n * h cannot overflow an int.
    const int desde = 1 + static_cast<int>(static_cast<long long>(n) * h / hilos);
    const int hasta = static_cast<int>(static_cast<long long>(n) * (h + 1) / hilos);
    f(desde, hasta, h);
  };
  EnHilos(hilos, trozo);
}

}  // namespace korvane::optim
