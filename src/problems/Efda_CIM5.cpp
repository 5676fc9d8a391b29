// Efda_CIM5: the evaluation of one CIM5 design, its weighted cost and its constraints.
#include "problems/problemas_interno.h"

namespace korvane {

int Efda_CIM5(const ArgumentosEvaluacion& a) {
  Geom_CIM5(a.nvdis, a.VDIS);
  if (a.pideF && a.FOBJ) Costes_CIM5(*a.FOBJ, a.VDIS, a.impresion, a.unidad);
  if (a.pideR && a.REST && a.IRES) return RS_CIM5(a.IRES, a.REST, a.nrest, a.impresion, a.unidad);
  return 0;
}

}  // namespace korvane
