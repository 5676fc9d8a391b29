// The variable transformation: its build (MTRSVO, ETRSVO) and the mappings both ways.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "files/files.h"
#include "memory/memory.h"
#include "optdata/opciones.h"
#include "optdata/optdata.h"
#include "optimisation/optimisation.h"
#include "platform/rt/formato.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"
#include "platform/rt/unidades.h"

namespace korvane {

namespace {

// The offsets of the fixed variables of a "DATO" transformation are folded into VCD0 once per
// loaded problem.
bool datoPlegado = false;

constexpr double kCasiCero = 1e-14;

// The arrays of the transformation as found in the store (start indices in their views).
struct Arrays {
  int n = 0, m = 0, filas = 0, columnas = 0;  // MTRS is filas x columnas
  int vdis = 0, dmin = 0, dmax = 0, vopt = 0, xlv = 0, xuv = 0, vcd0 = 0, mtrs = 0, indv = 0,
      ivdis = 0, ivdisFilas = 0;
  // Raw views, valid while nothing moves the arrays (no store call in between).
  double* m0 = nullptr;
  const std::int32_t* e0 = nullptr;
  void vistas() {
    m0 = &dobleMD(mtrs);
    e0 = &enteroMD(ivdis) + 2 * ivdisFilas;
  }
  double& M(int i, int k) const {
    return m0[(i - 1) + static_cast<std::ptrdiff_t>(k - 1) * filas];
  }
  double& V(int base, int i) const { return dobleMD(base + i - 1); }
  int estado(int i) const { return e0[i - 1]; }
};

bool extension(const char* nombre, int& n1, int& n2) {
  int n3 = 0, palabras = 0;
  std::string tipo;
  return TAMANO(nombre, n1, n2, n3, tipo, palabras) == 0;
}

// Every array the mappings need; false when one is missing (no message).
bool busca(Arrays& a, bool conOptimizacion) {
  std::vector<int> icpd(6), icon(6);
  int n2 = 0;
  if (LECMDE("ICPD", icpd) != 0 || LECMDE("ICON", icon) != 0) return false;
  a.n = icpd[2];
  a.m = icon[2];
  if (!extension("MTRS", a.filas, a.columnas) || !extension("I_VDIS", a.ivdisFilas, n2)) return false;
  if (BUSCA("VDIS", a.vdis) != 0 || BUSCA("VCD0", a.vcd0) != 0 || BUSCA("MTRS", a.mtrs) != 0 ||
      BUSCA("I_VDIS", a.ivdis) != 0)
    return false;
  if (conOptimizacion && (BUSCA("VOPT", a.vopt) != 0 || BUSCA("INDV", a.indv) != 0)) return false;
  if (a.filas < a.n || a.columnas < a.m) return false;
  a.vistas();
  return true;
}

void error(std::initializer_list<std::string> lineas) {
  for (const std::string& l : lineas) AVISO1("IFERR", l);
}

std::string e(double v) { return rt::formatea1("1PE14.6", {v}); }

void lista(int u, const char* titulo, const char* raya, int n, int base1, int base2, int base3) {
  auto w = [&](std::string_view l) {
    if (u != 0) rt::escribeLinea(u, l);
  };
  w("");
  w("");
  w(titulo);
  w(raya);
  w(" Variable    Val. Minimo   Val. Inicial    Val. Maximo");
  w(" --------  -------------  -------------  -------------");
  for (int i = 1; i <= n; ++i)
    w(rt::formatea1("1X,I4,4X,3E15.8", {static_cast<long long>(i), dobleMD(base1 + i - 1),
                                          dobleMD(base2 + i - 1), dobleMD(base3 + i - 1)}));
}

}  // namespace

TipoTransformacion ClaseTransformacion(std::string_view t) {
  auto es = [&](std::string_view p) { return t.substr(0, p.size()) == p; };
  if (es("OM1D0T")) return TipoTransformacion::Om1d0t;
  if (es("OM1T")) return TipoTransformacion::Om1t;
  if (es("int01") || es("INT01")) return TipoTransformacion::Int01;
  if (es("NULA")) return TipoTransformacion::Nula;
  if (es("DATO")) return TipoTransformacion::Dato;
  return TipoTransformacion::Desconocida;
}

void ReiniciaTransformacion() { datoPlegado = false; }

int IPOSVE(int n, std::span<const int> v, int valor) {
  const int hasta = std::min<int>(n, static_cast<int>(v.size()));
  for (int i = 0; i < hasta; ++i)
    if (v[static_cast<std::size_t>(i)] == valor) return i + 1;
  return 0;
}

void MTRSVO() {
  diseno::ParDiseno par;
  Arrays a;
  std::string trsvar, imptrsv;
  if (!par.ok() || !busca(a, true) || BUSCA("DMIN", a.dmin) != 0 || BUSCA("DMAX", a.dmax) != 0 ||
      BUSCA("XLV", a.xlv) != 0 || BUSCA("XUV", a.xuv) != 0 || LECMDA1("TRSVAR", trsvar) != 0 ||
      LECMDA1("IMPTRSV", imptrsv) != 0)
    return ErrorIrrecuperable("MTRSVO");
  const int n = a.n, m = a.m;
  const TipoTransformacion tipo = ClaseTransformacion(trsvar);
  if (tipo == TipoTransformacion::Desconocida) {
    error({" **ERROR**", " Transformacion *" + std::string(recorta(trsvar)) + "* no válida"});
    return ErrorIrrecuperable("ETRSVO");
  }
  // ETRSVO, step 1 and 2: the offsets and the matrix.
  // The position of each design variable among the optimisation variables (the first one, as
  // a search of INDV finds it), 0 when it has none.
  std::vector<int> posicion(static_cast<std::size_t>(n) + 1, 0);
  for (int k = m; k >= 1; --k) {
    const int j = enteroMD(a.indv + k - 1);
    if (j >= 1 && j <= n) posicion[static_cast<std::size_t>(j)] = k;
  }
  if (tipo != TipoTransformacion::Dato) {
    for (int i = 1; i <= n; ++i) a.V(a.vcd0, i) = 0.0;
    std::fill_n(&dobleMD(a.mtrs), static_cast<std::size_t>(a.filas) * a.columnas, 0.0);
  }
  for (int i = 1; i <= n; ++i) {
    const int p = posicion[static_cast<std::size_t>(i)];
    const double x = a.V(a.vdis, i), lo = a.V(a.dmin, i), hi = a.V(a.dmax, i);
    if (tipo == TipoTransformacion::Dato) {
      if (datoPlegado) continue;
      if (p == 0) {
        if (i <= a.columnas) a.M(i, i) = 0.0;
        a.V(a.vcd0, i) += x;
      } else if (p < i) {
        a.M(i, p) = a.M(i, i);
        a.M(i, i) = 0.0;
      }
      continue;
    }
    if (p == 0) {
      a.V(a.vcd0, i) = x;
      continue;
    }
    switch (tipo) {
      case TipoTransformacion::Om1t: {
        double s = std::fabs(x);
        if (x == 0.0) {
          if (std::fabs(lo + hi) > kCasiCero) s = (lo + hi) / 2.0;
          else if (hi > kCasiCero) s = hi / 2.0;
          else if (lo < -kCasiCero) s = lo / 2.0;
          else s = 1.0;
        }
        a.M(i, p) = s;
        break;
      }
      case TipoTransformacion::Om1d0t:
        a.V(a.vcd0, i) = (hi + lo) / 2.0;
        a.M(i, p) = std::fabs(hi - lo) > kCasiCero ? (hi - lo) / 2.0 : 1.0;
        break;
      case TipoTransformacion::Int01:
        a.V(a.vcd0, i) = lo;
        a.M(i, p) = std::fabs(hi - lo) > kCasiCero ? hi - lo : 1.0;
        break;
      default:
        a.M(i, p) = 1.0;
        break;
    }
  }
  if (tipo == TipoTransformacion::Dato) datoPlegado = true;

  // Step 4: start values and bounds. The columns that hold an entry of each row, found once.
  // The kinds built here have at most the one entry of each row's own column; the matrix of
  // "DATO" is searched.
  std::vector<std::vector<int>> columnasDe(static_cast<std::size_t>(n) + 1);
  if (tipo == TipoTransformacion::Dato) {
    for (int k = 1; k <= m; ++k) {
      const double* col = &a.M(1, k);
      for (int i = 1; i <= n; ++i)
        if (col[i - 1] != 0.0) columnasDe[static_cast<std::size_t>(i)].push_back(k);
    }
  } else {
    for (int i = 1; i <= n; ++i) {
      const int p = posicion[static_cast<std::size_t>(i)];
      if (p > 0 && a.M(i, p) != 0.0) columnasDe[static_cast<std::size_t>(i)].push_back(p);
    }
  }
  for (int i = 1; i <= n; ++i) {
    if (a.estado(i) != 1) continue;
    double& x = a.V(a.vdis, i);
    double& lo = a.V(a.dmin, i);
    double& hi = a.V(a.dmax, i);
    if (lo > x || hi < x) {
      error({"* ATENCION * Error en limites de variables", "  vdis=" + rt::listaLibre({static_cast<long long>(i)}),
             "  dmin= " + e(lo) + "  vdis= " + e(x) + "  dmax= " + e(hi) + "  dmax - vdis=" +
                 e(hi - x) + "  vdis - dmin=" + e(x - lo)});
    }
    if (lo > x) {
      x = lo;
      if (lo > hi) hi = lo;
    }
    if (hi < x) {
      x = hi;
      if (lo > hi) lo = hi;
    }
    const double c0 = a.V(a.vcd0, i);
    for (int k : columnasDe[static_cast<std::size_t>(i)]) {
      const double t = a.M(i, k);
      double& xl = a.V(a.xlv, k);
      double& v = a.V(a.vopt, k);
      double& xu = a.V(a.xuv, k);
      xl = (lo - c0) / t;
      v = (x - c0) / t;
      xu = (hi - c0) / t;
      // A negative entry turns the bounds round; the solvers want the lower one first.
      if (xl > xu) std::swap(xl, xu);
      if (xl > v || xu < v) {
        error({"* ATENCION * Error en norm. vars. opt.",
               "  vdis=" + rt::listaLibre({static_cast<long long>(i)}) + "   vopt=" +
                   rt::listaLibre({static_cast<long long>(k)}),
               "  xmin= " + e(xl) + "  vopt=" + e(v) + "  xmax=" + e(xu) + "  xmax - vopt=" +
                   e(xu - v) + "  vopt - xmin=" + e(v - xl)});
      }
      if (v < xl) v = xl;
      if (v > xu) v = xu;
    }
    if (columnasDe[static_cast<std::size_t>(i)].empty()) {
      error({" **ERROR**", " Transformacion de vars. no completa",
             " ivdis= " + std::to_string(i) + " ivo=" + std::to_string(m + 1)});
      return ErrorIrrecuperable("ETRSVO");
    }
  }
  if (mismaPalabra(imptrsv.substr(0, 2), "SI")) {
    int lineas = 0;
    if (IFSAL != 0) CabeceraPagina(IFSAL, lineas, 0);
    lista(IFSAL, " Variables de Diseño", " ===================", n, a.dmin, a.vdis, a.dmax);
    lista(IFSAL, " Variables de Optimizacion", " =========================", m, a.xlv, a.vopt,
          a.xuv);
  }
  if (a.columnas > m && REDUCE("MTRS", 0, a.columnas - m, 0) != 0) return ErrorIrrecuperable("MTRSVO");
}

void MTRSXD() {
  diseno::ParDiseno par;
  Arrays a;
  if (!par.ok() || !busca(a, true)) return ErrorIrrecuperable("MTRSXD");
  std::vector<double> w(static_cast<std::size_t>(a.n), 0.0);
  for (int k = 1; k <= a.m; ++k) {
    const double v = a.V(a.vopt, k);
    if (v == 0.0) continue;
    const double* col = &a.M(1, k);
    for (int i = 0; i < a.n; ++i) w[static_cast<std::size_t>(i)] += col[i] * v;
  }
  double* x = &dobleMD(a.vdis);
  const double* c0 = &dobleMD(a.vcd0);
  for (int i = 0; i < a.n; ++i) x[i] = c0[i] + w[static_cast<std::size_t>(i)];
}

void MTRSDX(std::string_view diseno, std::string_view optimizacion) {
  diseno::ParDiseno par;
  Arrays a;
  int pd = 0, po = 0;
  if (!par.ok() || !busca(a, false) || BUSCA(diseno, pd) != 0 || BUSCA(optimizacion, po) != 0)
    return ErrorIrrecuperable("MTRSDX");
  if (a.m < 1) return;
  // ETRSDX, column by column so that the matrix is read in its order; for a column shared by
  // several design variables the last of them gives the value.
  std::vector<char> conEntrada(static_cast<std::size_t>(a.n) + 1, 0);
  const double* x = &dobleMD(pd);
  const double* c0 = &dobleMD(a.vcd0);
  double* y = &dobleMD(po);
  for (int k = 1; k <= a.m; ++k) {
    const double* col = &a.M(1, k);
    for (int i = 0; i < a.n; ++i) {
      const double t = col[i];
      if (t == 0.0 || a.e0[i] != 1) continue;
      y[k - 1] = (x[i] - c0[i]) / t;
      conEntrada[static_cast<std::size_t>(i) + 1] = 1;
    }
  }
  for (int i = 1; i <= a.n; ++i) {
    if (a.estado(i) != 1 || conEntrada[static_cast<std::size_t>(i)]) continue;
    error({"***ERROR", " Transformacion de vars. no completa",
           " nvdis= " + std::to_string(a.n) + " nvopt= " + std::to_string(a.m),
           " ivdis= " + std::to_string(i) + " ivopt= " + std::to_string(a.m),
           " Volcada MTRS en archivo *.evd"});
    // What helps to find the fault: the unrecoverable error is said whatever this dump does.
    if (IFEVD != 0) static_cast<void>(VUELCA("MTRS", IFEVD));
    return ErrorIrrecuperable("ETRSDX");
  }
}

}  // namespace korvane
