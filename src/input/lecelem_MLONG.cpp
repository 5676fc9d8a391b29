// Element lengths and areas: the length of every bar and the area of every plane element into
// LONG, with the orientation check of plane elements.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "files/files.h"
#include "info/info.h"
#include "input/lecelem_interno.h"
#include "input/modelo2.h"
#include "memory/memory.h"
#include "platform/rt/formato.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"
#include "platform/rt/unidades.h"

namespace korvane {

namespace {

using namespace modelo2;

// Where the node tables lie in the work store, held as offsets and not as pointers, with the
// limits that keep reads inside them. MLONG fills it once all three arrays are in place, and ELONG
// and AREA then read through it.
struct Malla {
  int coor = 0, nu = 0, nudi = 0, numax = 0, ndim = 3;
  // Turns a user node number into its COOR row through NUDI. Result 0 covers a number outside
  // 1..numax, an unused number and a row beyond nu, so a caller has one value to test before using
  // the row.
  int fila(int nudo) const {
    if (nudo < 1 || nudo > numax) return 0;
    const int f = enteroMD(nudi + nudo - 1);
    return f >= 1 && f <= nu ? f : 0;
  }
  // Columns lie one after the other, nu words each, with f counted from 1 and k from 0. With nu =
  // 5, row 2 of the Y column (k = 1) is at coor + 6.
  double x(int f, int k) const { return dobleMD(coor + f - 1 + nu * k); }
};

// Bars of one group: rows of IE (n rows), elements primero..ultimo.
void ELONG(const Malla& m, int ie, int n, int primero, int ultimo, int lon) {
  // A group whose count is zero gives ultimo = primero - 1.
  if (ultimo < primero) return;
  // The store's words where they lie: nothing here moves them.
  const std::int32_t* ni = &enteroMD(ie);
  const std::int32_t* nj = &enteroMD(ie + n);
  const std::int32_t* nudi = &enteroMD(m.nudi);
  const double* x = &dobleMD(m.coor);
  double* longitud = &dobleMD(lon);
  auto fila = [&](int nudo) {
    if (nudo < 1 || nudo > m.numax) return 0;
    const int f = nudi[nudo - 1];
    return f >= 1 && f <= m.nu ? f : 0;
  };
  for (int e = primero; e <= ultimo; ++e) {
    // IE is numbered within its group, LONG across the whole model. In a group starting at element
    // 4, element 6 reads row 3 of IE and writes longitud[5].
    const int r = e - primero + 1;
    const int i = ni[r - 1], j = nj[r - 1];
    const int fi = fila(i), fj = fila(j);
    if (fi == 0 || fj == 0) {
      avisa({"Existe un elemento conectado a un nudo no definido",
             "   elemento " + std::to_string(e) + ", nudos " + std::to_string(i) + " y " + std::to_string(j)});
      AVISO1("SEGUIR", "En cálculo de longitudes y áreas");
      EstadoProceso = 1;
      // Ends this group only: lengths already written stay, and ELONKG goes on to the next group
      // without looking at EstadoProceso.
      return;
    }
    double s = 0;
    for (int k = 0; k < m.ndim; ++k) {
      const double d = x[fi - 1 + m.nu * k] - x[fj - 1 + m.nu * k];
      s += d * d;
    }
    longitud[e - 1] = std::sqrt(s);
  }
}

// Splits the quadrilateral 1-2-3-4 along its diagonal 1-3 and adds the areas of both triangles,
// using X and Y only. IE must have at least four node columns, which ELONKG checks before the
// call.
void AREA(const Malla& m, int ie, int n, int primero, int ultimo, int lon) {
  for (int e = primero; e <= ultimo; ++e) {
    const int r = e - primero + 1;
    int nd[4], f[4];
    for (int k = 0; k < 4; ++k) nd[k] = enteroMD(ie + r - 1 + n * k);
    // Position of the first unusable vertex. A zero node number is looked for in all four places
    // first, so it is reported ahead of an undefined node; f is complete only when malo is still
    // -1.
    int malo = -1;
    for (int k = 0; k < 4 && malo < 0; ++k)
      if (nd[k] == 0) malo = k;
    for (int k = 0; k < 4 && malo < 0; ++k)
      if ((f[k] = m.fila(nd[k])) == 0) malo = k;
    if (malo >= 0) {
      aErrores(" ** ERROR ** en calculo de areas");
      aErrores("    Existe un elemento (" + campo(e, 11) + ")");
      aErrores("    conectado a un nudo no definido: " + campo(nd[malo], 11));
      ErrorIrrecuperable("AREA");
      return;
    }
    double x[4], y[4];
    for (int k = 0; k < 4; ++k) x[k] = m.x(f[k], 0), y[k] = m.x(f[k], 1);
    // Each determinant is twice the signed area of a triangle, positive when its vertices run
    // anticlockwise. For the unit square (0,0), (1,0), (1,1), (0,1) both are 1 and the area stored
    // is 0.5 + 0.5 = 1.
    const double det1 = (x[1] - x[0]) * (y[2] - y[1]) - (y[1] - y[0]) * (x[2] - x[1]);
    const double det2 = (x[3] - x[2]) * (y[0] - y[3]) - (y[3] - y[2]) * (x[0] - x[3]);
    dobleMD(lon + e - 1) = std::fabs(det1 / 2) + std::fabs(det2 / 2);
    // One determinant alone may be zero: repeating vertex 3 as vertex 4 makes det2 zero, and the
    // triangle left passes if det1 is positive.
    if (det1 < 0 || det2 < 0 || det1 + det2 == 0) {
      // A fault of the model's data, never one of the program: the load fails, saying what to
      // mend.
      std::string texto = "** ERROR ** El elemento " + std::to_string(e) +
                          " tiene área negativa o nula: dé sus cuatro vértices en sentido antihorario,\n"
                          "   sin tres en línea. Sus vértices:";
      for (int k = 0; k < 4; ++k)
        texto += "\n   nudo " + std::to_string(nd[k]) + " (" + rt::listaLibre({x[k]}).substr(1) + ", " +
                 rt::listaLibre({y[k]}).substr(1) + ")";
      AVISOT("SEGUIR", texto);
      AnotaErrorDatos();
      EstadoProceso = 1;
      return;
    }
  }
}

// Walks the groups in order and rebuilds each one's range of element numbers from the counts in
// IGRU. The IE arrays are looked up by name, so the pair that owns them must be in force at the
// call.
void ELONKG(const Malla& m, int igru, int nge, int lon) {
  int total = 0;
  for (int g = 1; g <= nge; ++g) {
    const int tipo = enteroMD(igru + 4 * (g - 1)), cuenta = enteroMD(igru + 4 * (g - 1) + 1);
    // Numbering runs on from group to group: counts 5, 0 and 3 give the ranges 1..5, 6..5 (empty)
    // and 6..8. The total must advance before an empty group is skipped.
    const int primero = total + 1, ultimo = total + cuenta;
    total = ultimo;
    // A group without elements has no array and nothing to compute; the groups after it
    // still get their sizes.
    if (cuenta == 0 && (tipo >= 1 && tipo <= 3)) continue;
    std::string nombre;
    int existe = 0, ie = 0;
    if (NOMBRE("IE", g, nombre) != 0 || EXISTE(nombre, existe) != 0) {
      ErrorIrrecuperable("ELONKG");
      return;
    }
    if (existe == 0) {
      aErrores(" ** ERROR ** en calculo de longitudes");
      aErrores("    Falta informacion de elementos del grupo" + campo(g, 11));
      return;
    }
    int n1 = 0, n2 = 0, n3 = 0, palabras = 0;
    std::string t;
    if (BUSCA(nombre, ie) != 0 || TAMANO(nombre, n1, n2, n3, t, palabras) != 0) {
      ErrorIrrecuperable("ELONKG");
      return;
    }
    // Fewer rows than elements would make the reads run into the next column, and an element above
    // NE would be written past the end of LONG.
    if (n1 < cuenta || ultimo > Contadores.NE) {
      aErrores(" ** ERROR ** en calculo de longitudes");
      aErrores("    Falta informacion de elementos del grupo" + campo(g, 11));
      return;
    }
    if (tipo == 1 || tipo == 2) {
      // The stride between columns is n1, the rows the array really has, which may exceed the
      // group's count.
      ELONG(m, ie, n1, primero, ultimo, lon);
    } else if (tipo == 3) {
      if (n2 < 4) {
        ErrorIrrecuperable("ELONKG");
        return;
      }
      AREA(m, ie, n1, primero, ultimo, lon);
    } else {
      aErrores(" ** ERROR ** en calculo de longitudes");
      aErrores("    La informacion de grupos");
      aErrores("    contiene un identificador desconocido (" + campo(tipo, 11) + ")");
      aErrores("    para el grupo " + campo(g, 11));
      ErrorIrrecuperable("ELONKG");
      return;
    }
  }
}

}  // namespace

// Works under two owner pairs: the model arrays belong to "Pemo"+"90", LONG to "####"+"####". The
// guard puts the caller's pair back on every return, so each PONPREF here lasts only for this
// call.
void MLONG() {
  GuardaPar guarda;
  const auto& c = Contadores;
  if (PONPREF("Pemo", "90") != 0) return ErrorIrrecuperable("MLONG ");
  static const char* const kFaltan[3][2] = {
      {"COOR", "coordenadas"}, {"NUDI", "numeracion de nudos"}, {"IGRU", "grupos de elementos"}};
  for (const auto& f : kFaltan) {
    int existe = 0;
    if (EXISTE(f[0], existe) != 0) return ErrorIrrecuperable("MLONG ");
    if (existe == 0) {
      aErrores(" ** ERROR ** en calculo de longitudes");
      aErrores("    Falta informacion de " + rellena(f[1], 19));
      return;
    }
  }
  if (c.NE < 1) return;
  Malla m;
  m.nu = c.NU;
  m.numax = c.NUMAX;
  {
    // Only the counts that the arrays really hold are read.
    int n1 = 0, n2 = 0, n3 = 0, palabras = 0;
    std::string t;
    if (TAMANO("NUDI", n1, n2, n3, t, palabras) != 0) return ErrorIrrecuperable("MLONG ");
    // Malla::fila indexes NUDI up to numax, so the limit may not exceed the words the array holds.
    m.numax = std::min(m.numax, n1 * n2 * n3);
    if (TAMANO("COOR", n1, n2, n3, t, palabras) != 0 || n1 < m.nu || n2 < 3)
      return ErrorIrrecuperable("MLONG ");
  }
  if (PONPREF("####", "####") != 0) return ErrorIrrecuperable("MLONG ");
  int existe = 0, lon = 0;
  if (EXISTE("LONG", existe) != 0) return ErrorIrrecuperable("MLONG ");
  if (existe == 1) {
    int n1 = 0, n2 = 0, n3 = 0, palabras = 0;
    std::string t;
    if (TAMANO("LONG", n1, n2, n3, t, palabras) != 0) return ErrorIrrecuperable("MLONG ");
    // LONG is kept and cleared only if it still has one double per element; after a change in the
    // element count it is deleted and made again below.
    if (n1 * n2 * n3 != c.NE || !mismaPalabra(t, "D")) {
      if (BORRA("LONG") != 0) return ErrorIrrecuperable("MLONG ");
      existe = 0;
    } else if (LIMPIA("LONG") != 0) {
      return ErrorIrrecuperable("MLONG ");
    }
  }
  if (existe == 0 && CREA("LONG", "D", c.NE, 1, 1, lon) != 0) return ErrorIrrecuperable("MLONG ");
  // When the old array was kept, CREA did not run and lon is still 0.
  if (BUSCA("LONG", lon) != 0) return ErrorIrrecuperable("MLONG ");
  int ndim = 3;
  double d = 0;
  std::string texto;
  if (inf_pc_a(0, "NDIM", ndim, d, texto) != 0) return ErrorIrrecuperable("MLONG ");
  // With NDIM 2 the bar lengths leave Z out. The cap at 3 matches the three COOR columns checked
  // above.
  m.ndim = std::min(ndim, 3);
  if (PONPREF("Pemo", "90") != 0) return ErrorIrrecuperable("MLONG ");
  int nge = c.NGE;
  {
    int n1 = 0, n2 = 0, n3 = 0, palabras = 0;
    std::string t;
    // ELONKG steps through IGRU four words at a time, so any other row count would misplace every
    // group after the first.
    if (TAMANO("IGRU", n1, n2, n3, t, palabras) != 0 || n1 != 4) return ErrorIrrecuperable("MLONG ");
    nge = std::min(nge, n2);
  }
  // Looked up after LONG is made, which may move arrays.
  int igru = 0;
  if (BUSCA("COOR", m.coor) != 0 || BUSCA("NUDI", m.nudi) != 0 || BUSCA("IGRU", igru) != 0)
    return ErrorIrrecuperable("MLONG ");
  {
    // The inner guard ends with this block and brings "Pemo"+"90" back, which ELONKG needs to find
    // the IE arrays.
    GuardaPar compartido;
    if (PONPREF("####", "####") != 0 || BUSCA("LONG", lon) != 0) return ErrorIrrecuperable("MLONG ");
  }
  ELONKG(m, igru, nge, lon);
}

}  // namespace korvane
