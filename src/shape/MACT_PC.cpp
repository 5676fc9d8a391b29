// The control points of the shape model from the design variables.
#include <cmath>
#include <string>

#include "files/files.h"
#include "memory/memory.h"
#include "optdata/opciones.h"
#include "shape/shape.h"

namespace korvane {

// Puts each control point at its base point in coor_pf plus a displacement along one direction.
// Tables are stored by columns and their references count from 1: for row i, inf_pc gives the base
// point, the direction, the first design variable and an optional second one. With npc = 3, row i
// = 1 reads entries 1, 4, 7 and 10. No reference is checked here; MACT_PC does that before the
// call.
void EACT_PC(double* coor_pc, int npc, const int* inf_pc, const double* coor_pf, int npf, const double* dir_pc,
             const double* vdis) {
  for (int i = 0; i < npc; ++i) {
    const int j = inf_pc[i] - 1;
    const double a = dir_pc[inf_pc[i + npc] - 1];
    const double s1 = vdis[inf_pc[i + 2 * npc] - 1];
    double x = coor_pf[j] + s1 * std::cos(a);
    double y = coor_pf[npf + j] + s1 * std::sin(a);
    // Zero means no second variable; otherwise both displacements add along the same angle, so 2
    // and 0.5 move the point 2.5.
    const int k2 = inf_pc[i + 3 * npc];
    if (k2 > 0) {
      x += vdis[k2 - 1] * std::cos(a);
      y += vdis[k2 - 1] * std::sin(a);
    }
    coor_pc[i] = x;
    coor_pc[npc + i] = y;
  }
}

void MACT_PC() {
  diseno::ParDiseno par;
  int n1 = 0, n2 = 0, n3 = 0, palabras = 0, npc = 0, npf = 0, ndir = 0, nvdis = 0;
  int pinf = 0, ppf = 0, ppc = 0, pdir = 0, pv = 0;
  std::string tipo;
  // Both tables are strided by npc, hence the demand that INF_PC has as many rows as COOR_PC.
  if (!par.ok() || TAMANO("COOR_PC", npc, n2, n3, tipo, palabras) != 0 ||
      TAMANO("COOR_PF", npf, n2, n3, tipo, palabras) != 0 || TAMANO("DIR_PC", ndir, n2, n3, tipo, palabras) != 0 ||
      TAMANO("VDIS", nvdis, n2, n3, tipo, palabras) != 0 || TAMANO("INF_PC", n1, n2, n3, tipo, palabras) != 0 ||
      n1 != npc || BUSCA("INF_PC", pinf) != 0 || BUSCA("COOR_PF", ppf) != 0 || BUSCA("COOR_PC", ppc) != 0 ||
      BUSCA("DIR_PC", pdir) != 0 || BUSCA("VDIS", pv) != 0)
    return ErrorIrrecuperable("MACT_PC");
  // The references are the model's own; a problem with too few design variables is refused at
  // its load, and nothing here reads outside the arrays.
  for (int i = 0; i < npc; ++i) {
    const int j = enteroMD(pinf + i), d = enteroMD(pinf + npc + i), v1 = enteroMD(pinf + 2 * npc + i),
              v2 = enteroMD(pinf + 3 * npc + i);
    // Only v2 may be 0, the mark EACT_PC takes for an absent second variable.
    if (j < 1 || j > npf || d < 1 || d > ndir || v1 < 1 || v1 > nvdis || v2 < 0 || v2 > nvdis) {
      AVISO1("IFERR", " **ERROR**");
      AVISO1("IFERR", "   Punto de control " + std::to_string(i + 1) + ": referencia fuera de los datos (" +
                          std::to_string(nvdis) + " variables de diseño)");
      return ErrorIrrecuperable("MACT_PC");
    }
  }
  // With no control points there is no first element to take an address of.
  if (npc < 1) return;
  EACT_PC(&dobleMD(ppc), npc, &enteroMD(pinf), &dobleMD(ppf), npf, &dobleMD(pdir), &dobleMD(pv));
}

}  // namespace korvane
