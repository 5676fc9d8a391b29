// End forces of frame bars from the displacements of a load state.
#include <algorithm>

#include "analysis/almacen.h"
#include "analysis/elements/archivo_elementos.h"
#include "analysis/elements/frame/barras.h"
#include "analysis/mensajes.h"
#include "info/info.h"
#include "memory/memory.h"
#include "platform/rt/texto.h"

namespace korvane {

using namespace analisis;

// Turns the displacements of a load state into end forces of frame bars, and those into nodal
// forces and reactions. BarrasRigidasCargadas counts the loaded bars; bnree walks their list with
// a 1-based cursor owned by the caller, so that successive groups go on where the last one
// stopped. BNREF reads the ESnn that bnree fills, so it runs second. It adds into FUnn and REnn
// without clearing them: a second run over the same bars would count their forces twice.
int BarrasRigidasCargadas(const std::string& nombreModo, int s, int& listadas) {
  listadas = 0;
  const std::string fr = nombre("FR", s), nr = nombre("NR", s);
  if (fr.empty() || !existe(fr)) return 0;
  if (nr.empty() || !existe(nr)) {
    errores({" ** ERROR ** En " + nombreModo + " en elementos",
             "    Falta informacion de barras rigidas cargadas", "    Para el estado" + ent(s)});
    return 1;
  }
  listadas = std::min(extension2(fr), elementos(nr));
  return 0;
}

int bnree(const std::string& nombreModo, int unidad, int archivo, int primero, int ultimo, int s,
          int nv, int npt, int& cursor, int listadas) {
  const int nblox = Contadores.NBLOX, neq = Contadores.NEQ;
  const std::string es = nombre("ES", s), de = nombre("DE", s), fr = nombre("FR", s),
                    nr = nombre("NR", s);
  const std::string cab = " ** ERROR ** En " + nombreModo + " en elementos";
  // The fixed-end forces enter the end forces of a linear analysis.
  const double factor = mismaPalabra(Params.TIPAN, "LINE") ? 1.0 : 0.0;
  CursorBloques bloque = cursorBarrasRigidas(unidad, archivo != 0, ultimo - primero + 1);
  for (int e = primero; e <= ultimo; ++e) {
    if (bloque.siguiente() != 0) return falloLecturaIERI(cab, unidad, e, std::min(e + nblox - 1, ultimo));
    double fija[12] = {};
    // Entries of the same bar add up, and a higher number waits for its turn or a later group.
    // With NR = 3, 3, 7, bar 3 sums two columns of FR and bars 4 to 6 take none. A number below e
    // can no longer be served, so the list must ascend.
    while (cursor <= listadas) {
      const int barra = E(busca(nr))[cursor - 1];
      if (barra > e) break;
      if (barra < e) {
        errores({cab, "    La informacion de cargas equivalentes esta desordenada",
                 "    Para el elemento " + ent(barra)});
        return 1;
      }
      const double* f = D(busca(fr)) + 12 * (cursor - 1);
      for (int r = 0; r < 12; ++r) fija[r] += f[r];
      ++cursor;
    }
    // Without free equations no displacements are read: the zero ml leaves the sum over ml > 0
    // empty, and just the fixed-end part remains.
    const double* u = neq > 0 ? D(busca(de)) : nullptr;
    static const int sinEcuaciones[12] = {};
    double* destino = D(busca(es)) + static_cast<std::size_t>(e - 1) * nv * npt;
    esfuerzosBarraRigida(u ? bloque.ml() : sinEcuaciones, bloque.cola(0), u, fija, factor,
                         destino);
  }
  return 0;
}

int BNREF(int unidad, int archivo, int primero, int ultimo, int s) {
  const int nblox = Contadores.NBLOX, neq = Contadores.NEQ;
  const std::string es = nombre("ES", s), fu = nombre("FU", s), re = nombre("RE", s);
  const int nv = extension1(es), npt = extension2(es);
  if (nv < 12) {
    errores({" ** ERROR ** En fuerzas en nudos", "    Falta informacion de esfuerzos en elementos",
             "    Para el estado" + ent(s)});
    return 1;
  }
  CursorBloques bloque = cursorBarrasRigidas(unidad, archivo != 0, ultimo - primero + 1);
  for (int e = primero; e <= ultimo; ++e) {
    if (const int st = bloque.siguiente(); st != 0) {
      errores({" ** ERROR ** En fuerzas en nudos",
               "    Fallo en lectura del archivo IERI (unidad=" + ent(unidad) + ", iostat=" +
                   ent(st) + ")",
               "    Para los elementos " + ent(e) + " a " + ent(std::min(e + nblox - 1, ultimo))});
      return 1;
    }
    const int* ml = bloque.ml();
    const double* r = bloque.cola(1);
    const double* local = D(busca(es)) + static_cast<std::size_t>(e - 1) * nv * npt;
    double* f = D(busca(fu));
    double* reac = D(busca(re));
    // Each triple of the local end forces turned to global axes: R' f.
    for (int t = 0; t < 4; ++t)
      for (int c = 0; c < 3; ++c) {
        double v = 0.0;
        for (int a = 0; a < 3; ++a) v += r[a + 3 * c] * local[3 * t + a];
        const int q = ml[3 * t + c];
        // The sign of q picks the target, and zero adds nothing. With neq = 100, q = -3 adds v to
        // reaction 3 and to place 103 of FU, where the restrained places follow the free ones.
        if (q > 0) {
          f[q - 1] += v;
        } else if (q < 0) {
          reac[-q - 1] += v;
          f[neq - q - 1] += v;
        }
      }
  }
  return 0;
}

}  // namespace korvane
