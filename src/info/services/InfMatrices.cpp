// InfMatrices: the analysis matrices copied into a caller's array for display.
#include <cmath>
#include <string>

#include "files/files.h"
#include "info/info.h"
#include "info/services/protocolo.h"
#include "memory/memory.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"

namespace korvane {

namespace {

using info::Arreglo;

// The order of a matrix kept as its upper triangle in s values, and of a square one.
int ordenTriangulo(int s) {
  int q = 0;
  while ((q + 1) * (q + 2) / 2 <= s) ++q;
  return q;
}
int ordenCuadrado(int s) { return static_cast<int>(std::lround(std::sqrt(static_cast<double>(s)))); }

// The array of a request; a missing one (Kred past the in-memory limit, a load vector or the
// element matrices not kept) is reported by the store's look-up, and the query stops.
bool requerido(const std::string& nombre, Arreglo& a) {
  if (info::buscaRequerido(nombre, a)) return true;
  int inicio = 0;
  // Only for the look-up's own message, which names the missing array.
  static_cast<void>(BUSCA(nombre, inicio));
  return false;
}

// The block array of an element word.
const char* arregloElemento(const std::string& w) {
  return w.compare(0, 3, "kij") == 0 ? "RIL" : w.compare(0, 3, "Kij") == 0 ? "RIG" : "ST";
}
bool esPalabraElemento(const std::string& w) {
  return w.compare(0, 3, "kij") == 0 || w.compare(0, 3, "Kij") == 0 || w.compare(0, 3, "Rij") == 0;
}

// Element matrices of one element: the column `item` of the block array. The stiffness
// matrices are kept as their upper triangle by rows (order q, q(q+1)/2 values); the
// transformation as a square matrix by columns.
void matrizElemento(int item, const std::string& w, double* A, int m, int n) {
  const char* nombre = arregloElemento(w);
  const char* motivo = nullptr;
  if (Contadores.NGE > 1) motivo = "grupos de elementos";
  else if (Contadores.NBLOX < Contadores.NE) motivo = "bloques de elementos";
  if (motivo) {
    AVISO1("ATENCION_NoA", "Matrices (" + w.substr(0, 3) + ") no disponibles cuando hay " + motivo);
    EstadoProceso = 1;
    return;
  }
  Arreglo a;
  if (!requerido(nombre, a)) return;
  if (item < 1 || item > a.n2) {
    AVISO1("ATENCION_NoA", "Matrices (" + w.substr(0, 3) + "): elemento " + info::ent(item) +
                               " no válido");
    return;
  }
  const int s = a.n1;
  const double* col = &dobleMD(a.inicio + static_cast<std::size_t>(s) * (item - 1));
  auto pon = [&](int i, int j, double v) {
    if (i >= 1 && i <= m && j >= 1 && j <= n) A[(i - 1) + static_cast<std::size_t>(m) * (j - 1)] = v;
  };
  if (nombre[0] == 'R') {
    const int q = ordenTriangulo(s);
    int k = 0;
    for (int i = 1; i <= q; ++i)
      for (int j = i; j <= q; ++j, ++k) {
        pon(i, j, col[k]);
        pon(j, i, col[k]);
      }
  } else {
    const int q = ordenCuadrado(s);
    if (q * q == s) {
      for (int j = 1; j <= q; ++j)
        for (int i = 1; i <= q; ++i) pon(i, j, col[(i - 1) + q * (j - 1)]);
    } else {
      for (int i = 1; i <= s; ++i) pon(i, 1, col[i - 1]);
    }
  }
}

}  // namespace

void InfMatrices(int item, std::string_view palabra, double* A, int m, int n) {
  if (m > 0 && n > 0)
    for (std::size_t i = 0; i < static_cast<std::size_t>(m) * n; ++i) A[i] = 0.0;
  if (m < 1 || n < 1) return;
  const std::string w = info::palabra4(palabra);
  info::ParLlamador par;
  if (PONPREF("Pemo", "90") != 0) return;
  if (esPalabraElemento(w)) {
    matrizElemento(item, w, A, m, n);
  } else if (w == "Kred") {
    Arreglo k;
    if (!requerido("Kred", k)) return;
    const int neq = k.n1, banda = k.n2;
    for (int r = 1; r <= neq && r <= m; ++r)
      for (int b = 1; b <= banda; ++b) {
        const int c = r + b - 1;
        if (c > neq || c > n) break;
        const double v = dobleMD(k.inicio + (r - 1) + static_cast<std::size_t>(neq) * (b - 1));
        A[(r - 1) + static_cast<std::size_t>(m) * (c - 1)] = v;
        if (c <= m && r <= n) A[(c - 1) + static_cast<std::size_t>(m) * (r - 1)] = v;
      }
  } else if (w == "Pred") {
    // The copies of the load vectors that the load step keeps for display.
    for (int j = 1; j <= n; ++j) {
      std::string vc;
      if (NOMBRE("VC", j, vc) != 0) return;
      Arreglo v;
      if (!requerido(vc + "A", v)) return;
      for (int i = 1; i <= v.n1 && i <= m; ++i)
        A[(i - 1) + static_cast<std::size_t>(m) * (j - 1)] = dobleMD(v.inicio + i - 1);
    }
  }
}

void DimensionesMatriz(std::string_view palabra, int& m, int& n) {
  m = n = 0;
  const std::string w = info::palabra4(palabra);
  info::ParLlamador par;
  if (PONPREF("Pemo", "90") != 0) return;
  Arreglo a;
  if (esPalabraElemento(w)) {
    info::buscaOpcional(arregloElemento(w), a);
    if (!a.hay || a.n1 < 1) return;
    if (w[0] == 'R') {
      const int q = ordenCuadrado(a.n1);
      m = q * q == a.n1 ? q : a.n1;
      n = q * q == a.n1 ? q : 1;
    } else {
      m = n = ordenTriangulo(a.n1);
    }
  } else if (w == "Kred") {
    info::buscaOpcional("Kred", a);
    if (a.hay) m = n = a.n1;
  } else if (w == "Pred") {
    info::buscaOpcional("VC01A", a);
    if (a.hay && Contadores.NECS > 0) m = a.n1, n = Contadores.NECS;
  }
}

}  // namespace korvane
