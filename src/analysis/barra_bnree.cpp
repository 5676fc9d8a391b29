// End forces of frame bars from the displacements of a load state.
#include <algorithm>

#include "analysis/barras.h"
#include "analysis/interno.h"
#include "info/info.h"
#include "memory/memory.h"
#include "platform/rt/texto.h"

namespace korvane {

using namespace analisis;

// Counts the loaded bars listed for a load state, then turns that state's displacements into end
// forces, bar by bar. The count bounds a cursor that bnree moves through the list and hands back,
// so successive calls must take elements in ascending order. Stiffness comes from file records
// read in sequence or from arrays in the store.
int BarrasRigidasCargadas(const std::string& nombreModo, int s, int& listadas) {
  listadas = 0;
  const std::string fr = nombre("FR", s), nr = nombre("NR", s);
  if (fr.empty() || !existe(fr)) return 0;
  if (nr.empty() || !existe(nr)) {
    errores({" ** ERROR ** En " + nombreModo + " en elementos",
             "    Falta informacion de barras rigidas cargadas", "    Para el estado" + ent(s)});
    return 1;
  }
  // The shorter list sets the count, so the cursor cannot index past either one.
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
  RegistroIERI reg;
  int p = 0, nb = 0;
  for (int e = primero; e <= ultimo; ++e) {
    ++p;
    // p is the place within the current block: with nb = 5, the sixth bar makes p 6, which reads
    // the next record and restarts p at 1.
    if (p > nb) {
      if (archivo) {
        if (leeRegistroIERI(unidad, nblox, 12, 78, 144, 9, 78, reg) != 0) {
          errores({cab, "    Fallo en lectura del archivo IERI (unidad " + ent(unidad) + ")",
                   "    Para los elementos " + ent(e) + " a " +
                       ent(std::min(e + nblox - 1, ultimo))});
          return 1;
        }
        nb = reg.nb;
      } else {
        nb = ultimo - primero + 1;
      }
      p = 1;
    }
    const int* ml = archivo ? reg.ml.data() + 12 * (p - 1) : E(busca("ML")) + 12 * (p - 1);
    const double* stri =
        archivo ? reg.cola1.data() + 144 * (p - 1) : D(busca("STRI")) + 144 * (p - 1);
    double fija[12] = {};
    // Consecutive entries of one bar add up; an entry for a later bar stays under the cursor for a
    // later element or call.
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
    const double* u = neq > 0 ? D(busca(de)) : nullptr;
    // With no equations u is null, and zero equation numbers keep the worker from reading it.
    static const int sinEcuaciones[12] = {};
    // Offset by element number, not place in the group: nv = 6, npt = 2 puts element 3 at 24.
    double* destino = D(busca(es)) + static_cast<std::size_t>(e - 1) * nv * npt;
    esfuerzosBarraRigida(u ? ml : sinEcuaciones, stri, u, fija, factor, destino);
  }
  return 0;
}

}  // namespace korvane
