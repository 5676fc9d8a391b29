// D_RGIRO: the derivative of a bar's radius of gyration in a buckling plane along its area,
// through the fit of the profile family that maps the area into the other section values.
#include <cmath>
#include <string>

#include "checks/checks.h"
#include "files/files.h"
#include "info/info.h"
#include "optimisation/interno.h"
#include "optimisation/optimisation.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"
#include "sections/sections.h"

namespace korvane {

bool D_RGIRO(int e, double A, double r, std::string_view tipp, std::string_view tipv, std::string_view sisuni,
             int plano, double dA, double& dr) {
  dr = 0.0;
  auto falla = [] { return ErrorIrrecuperable("D_RGIRO"), false; };
  const std::string kind = rellena(tipv, 4);
  if (kind != "AREA") {
    optim::errores({" **ERROR**", " Tipo de variable *" + kind + "* no valida"});
    return falla();
  }
  int ival = 0;
  double d = 0.0;
  std::string eje;
  if (Inf_Pandeo(e, plano == 1 ? "EPP1" : "EPP2", ival, d, eje) != 0) return falla();
  eje = rellena(eje, 4);
  // The buckling data take the inertia about the axis perpendicular to the plane.
  std::string inercia;
  if (eje == "Y   ") inercia = "Iy";
  else if (eje == "Z   ") inercia = "Iz";
  else if (eje == "M   ") inercia = "Im";
  else if (eje == "N   ") inercia = "In";
  else {
    optim::errores({" **ERROR**", " Eje perp. plano pand. *" + eje + "* no valido. Elemento " + std::to_string(e)});
    return falla();
  }
  // A section turned 90 degrees holds the fit of Iz where Iy goes and the other way round.
  int k[2] = {};
  double giro[2] = {};
  std::string t;
  if (Inf_elems(e, "Beta", k, giro, t) != 0) return falla();
  if (std::fabs(giro[0]) == 90.0 && (inercia == "Iy" || inercia == "Iz")) inercia = inercia == "Iy" ? "Iz" : "Iy";
  double a0 = 0.0, a1 = 0.0, n = 0.0;
  COEFSA(tipp, kind, sisuni, A, inercia, a0, a1, n);
  if (EstadoProceso != 0) return falla();
  if (!(A > 0.0) || !(r > 0.0)) return true;
  // r^2 = I / A with the fitted area equal to the link value: 2 r dr = (dI/dA - I / A) dA / A.
  const double dI = n == 0.0 ? 0.0 : a1 * n * std::pow(A, n - 1.0);
  dr = (dI - r * r) / (2.0 * r * A) * dA;
  return true;
}

}  // namespace korvane
