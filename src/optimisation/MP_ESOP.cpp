// The sensitivities of the optimum to the parameters of the problem, by differences of whole
// automatic optimisations. No problem of the program hands a parameter to its evaluation: the
// differences would be those of identical runs, zeros listed as results, so the service refuses
// every problem (after checking the kind of differences) until one takes a parameter.
#include <cmath>
#include <string>
#include <vector>

#include "files/files.h"
#include "memory/memory.h"
#include "optdata/opciones.h"
#include "optimisation/interno.h"
#include "optimisation/optimisation.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"

namespace korvane {

double PasoSensibilidadOptimo(bool central, double epso, double acc, double q) {
  const double s = epso > 0.0 ? epso : central ? std::cbrt(acc) : std::sqrt(acc);
  return s * std::max(1.0, std::fabs(q));
}

void MP_ESOP() {
  diseno::ParDiseno par;
  std::vector<std::string> osop;
  if (!par.ok() || !diseno::leePalabras("OSOP", osop) || osop.size() < 2) return ErrorIrrecuperable("MP_ESOP");
  const std::string tipo = rellena(osop[1], 4);
  if (tipo != "DFF " && tipo != "DFC ") {
    optim::errores({" Tipo de sensibilidades del óptimo *" + tipo + "* no válido", " Tipos válidos: DFF y DFC"});
    return ErrorIrrecuperable("MP_ESOP");
  }
  // INSOPD: the parameter service of the problem.
  optim::errores({" **ERROR**", " Problema " + paramsControl.IDPU + " sin parámetros para las sensibilidades del óptimo"});
  ErrorIrrecuperable("INSOPD");
}

}  // namespace korvane
