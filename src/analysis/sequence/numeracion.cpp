// Equation numbering and the band of one element, on plain arrays.
#include "analysis/nucleo.h"

namespace korvane {

// Turns restraint codes into a table of nu rows by 6 freedoms, stored column by column, and
// measures an element's band from it. Codes are copied in first, then replaced row by row with
// positive equation numbers or negative restraint numbers. The band counts only the positive ones.
ResultadoNumeracion numeraEcuaciones(int nu, int nnr, const int* nudr, const int* igdr,
                                     const int* nudi, int numax, int* necu) {
  ResultadoNumeracion r;
  for (int i = 0; i < nu * 6; ++i) necu[i] = 0;
  if (nnr > nu) {
    r.fallo = FalloNumeracion::MasRestringidosQueNudos;
    return r;
  }
  for (int k = 0; k < nnr; ++k) {
    const int n = nudr[k];
    r.nudo = n;
    r.restriccion = k;
    if (n < 1 || n > numax || nudi[n - 1] == 0) {
      r.fallo = FalloNumeracion::NudoFueraDeRango;
      return r;
    }
    const int fila = nudi[n - 1];
    if (fila < 1 || fila > nu) {
      r.fallo = FalloNumeracion::FilaFueraDeRango;
      r.fila = fila;
      return r;
    }
    for (int j = 0; j < 6; ++j) {
      const int c = igdr[j + 6 * k];
      if (c != 0 && c != 1) {
        r.fallo = FalloNumeracion::CodigoFueraDeRango;
        return r;
      }
    }
    // Reached only when all six codes are 0 or 1; a row given twice keeps the later codes.
    for (int j = 0; j < 6; ++j) necu[(fila - 1) + nu * j] = igdr[j + 6 * k];
  }
  r.nudo = 0;
  for (int fila = 0; fila < nu; ++fila)
    for (int j = 0; j < 6; ++j) {
      int& v = necu[fila + nu * j];
      v = v == 0 ? ++r.neq : -(++r.nr);
    }
  return r;
}

int bandaElemento(const int* nodos, int nn, const int* nudi, int numax, const int* necu, int nu,
                  int neq, int& filaMala) {
  int menor = neq, mayor = 1;
  bool libre = false;
  for (int a = 0; a < nn; ++a) {
    const int n = nodos[a];
    // A node number out of range gets row 0, which the next check rejects, so nudi is not read
    // outside its bounds.
    const int fila = n >= 1 && n <= numax ? nudi[n - 1] : 0;
    if (fila < 1 || fila > nu) {
      filaMala = fila;
      return -1;
    }
    for (int j = 0; j < 6; ++j) {
      const int q = necu[(fila - 1) + nu * j];
      if (q <= 0) continue;
      libre = true;
      if (q < menor) menor = q;
      if (q > mayor) mayor = q;
    }
  }
  // Equations 4 to 9 give 6; an element with no free equation gives 0, distinct from the -1 of a
  // bad row.
  return libre ? mayor - menor + 1 : 0;
}

}  // namespace korvane
