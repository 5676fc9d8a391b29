// The member checks of this folder in the evaluation's hooks: NBE-MV and ASCE steel members, the
// erector's weight, reinforced-concrete members and their cost.
#include "checks/checks.h"

namespace korvane {

void RegistraComprobaciones() {
  EnganchesComprobaciones& h = enganchesComprobaciones;
  h.REST_PM_TP = [](int e, int j, const std::string& ttp, double& v) { return REST_PM_TP(e, j, ttp, v); };
  h.RESTT_ASCE = [](int e, int j, double& v) { return RESTT_ASCE(e, j, v); };
  h.RESTE_ASCE = [](int e, int j, float esbt, float esbc, double& v) { return RESTE_ASCE(e, j, esbt, esbc, v); };
  h.REST_PM = [](int e, double& p) { return REST_PM(e, p); };
  h.DTENN_H = [](int e, int j, double& v) { return DTENN_H(e, j, v); };
  h.DTENT_H = [](int e, int j, double& v) { return DTENT_H(e, j, v); };
  h.DTENTO_H = [](int e, int j, double& v) { return DTENTO_H(e, j, v); };
  h.FOBJ_H = [] { return FOBJ_H(); };
}

}  // namespace korvane
