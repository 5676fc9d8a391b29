// What the routines of PMSQL2 share among themselves and nobody else uses.
#pragma once
#include "solvers/solvers.h"

namespace korvane {

// The line search: trial steps along DEL and VMU -> U, evaluated by FUNC in direct mode, handed
// to the caller (IFAIL -1) in reverse communication. The state is in the arrays (IFLI, ILIN,
// ALF0, PROD, PHI, WA from kWABusqueda) and in ComunQL.VLOG(3).
void BUSLIN(ArreglosQL& a, ComunQLDatos& c, double MU, double AMIN, int IPRINT);

// True when the values (F and G) or the gradients (DF and the rows of DG with ACTI) are finite.
// Otherwise the first value that is not is named on the errors file and ComunQL.IFAIL becomes
// kFalloDatosQL.
bool ValoresFinitosQL(const ArreglosQL& a, bool gradientes);

}  // namespace korvane
