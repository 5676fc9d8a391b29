// The response surface (MOPT_SR): the first variable after the property variables searched with
// parabolas through designs resized at each of its values.
#include <cmath>
#include <string>
#include <vector>

#include "files/files.h"
#include "memory/memory.h"
#include "optdata/opciones.h"
#include "optimisation/interno.h"
#include "optimisation/optimisation.h"
#include "platform/rt/formato.h"
#include "platform/rt/globals.h"

namespace korvane {

namespace {

// Minimises the objective over one design variable with successive parabolas, where each trial
// value costs a resizing of the design through MREDIM. The start value and the two bounds give the
// first three points; each turn of the loop then fits a parabola, resizes at its vertex and
// narrows the interval around it. Every trial passes through one lambda that also remembers the
// best point, and a closing lambda takes the design back to that point and restores NITOPT, the
// shared counter the loop borrows. A nonzero EstadoProceso ends the search.
constexpr int kIteraciones = 4;

void ventanas() {
  TituloVentanas("SUPR", "IVF ");
  if (EstadoProceso == 0) RepMF();
}

std::string libre(std::initializer_list<rt::Valor> v) { return rt::listaLibre(v); }

void rst(const std::string& l) { diseno::escribe(IFSAL, l); }

}  // namespace

void MOPT_SR() {
  auto falla = [] { ErrorIrrecuperable("MOPT_SR"); };
  int nvp = 0;
  std::vector<double> dmin, dmax;
  {
    diseno::ParDiseno par;
    if (!par.ok() || LECMDE1("NVP", nvp) != 0 || !optim::leeD("DMIN", dmin) || !optim::leeD("DMAX", dmax))
      return falla();
  }
  // Design variables count from 1, hence the j - 1 in every index: with NVP = 3, j is 4 and its
  // bounds are dmin[3] and dmax[3].
  const int j = nvp + 1;
  // The searched variable must exist and have room between its bounds for three points.
  if (j > static_cast<int>(dmin.size())) {
    optim::errores({" ** ERROR ** en MOPT_SR", " No hay variable de diseño " + std::to_string(j) +
                                                   " (la siguiente a las de propiedades) que buscar"});
    EstadoProceso = 1;
    return;
  }
  auto vdis = [](std::vector<double>& v) {
    diseno::ParDiseno par;
    return par.ok() && optim::leeD("VDIS", v);
  };
  auto ponVariable = [j](double x) {
    diseno::ParDiseno par;
    int p = 0;
    if (!par.ok() || BUSCA("VDIS", p) != 0) return false;
    dobleMD(p + j - 1) = x;
    return true;
  };
  auto fobj = [](double& f) {
    diseno::ParDiseno par;
    return par.ok() && LECMDD1("FOBJ", f) == 0;
  };
  M_FUNCS(1);
  if (EstadoProceso != 0) return;
  // IMPR asks for the listing and BORR makes OPEFDA empty the order vector once read, so neither
  // order is still queued when the search starts.
  ORDPRO("MPEFDA", "IMPR", "PO");
  if (EstadoProceso == 0) ORDPRO("MPEFDA", "BORR", "PO");
  if (EstadoProceso == 0) MPEFDA();
  if (EstadoProceso != 0) return;
  ventanas();
  const int guardado = NITOPT;
  NITOPT = 0;
  std::vector<double> inicio;
  if (!vdis(inicio)) return falla();
  {
    diseno::ParDiseno par;
    if (!par.ok() || COPIMD("VDIS", "VDIS1") != 0) return NITOPT = guardado, falla();
  }
  double xmin = dmin[static_cast<std::size_t>(j - 1)], xint = inicio[static_cast<std::size_t>(j - 1)],
         xmax = dmax[static_cast<std::size_t>(j - 1)];
  double fmin = 0, fint = 0, fmax = 0;
  // The best design resized so far: the method ends on it.
  double xmejor = xint, fmejor = 0;
  bool hayMejor = false;
  // The strict comparison keeps the earlier point on a tie. On false, either EstadoProceso is
  // nonzero or falla has run, so callers just leave through termina(false).
  auto redimensiona = [&](double x, int primera, double& f) {
    if (!ponVariable(x)) return falla(), false;
    MREDIM(0, 0, primera);
    if (EstadoProceso != 0) return false;
    if (!fobj(f)) return falla(), false;
    if (!hayMejor || f < fmejor) xmejor = x, fmejor = f, hayMejor = true;
    return true;
  };
  auto termina = [&](bool enElMejor) {
    if (enElMejor && EstadoProceso == 0 && hayMejor) {
      // The last point resized may be heavier than one before it.
      double ultimo = 0;
      std::vector<double> v;
      if (vdis(v) && v[static_cast<std::size_t>(j - 1)] != xmejor) {
        redimensiona(xmejor, 0, ultimo);
        if (EstadoProceso == 0) ventanas();
      }
    }
    if (EstadoProceso == 0 || EstadoProceso == 10) {
      rst(" " + std::string(45, '*'));
      rst(" Fin optimizacion con superficies de respuesta");
      rst(" " + std::string(45, '*'));
    }
    NITOPT = guardado;
  };
  if (!redimensiona(xint, 1, fint)) return termina(false);
  ventanas();
  if (EstadoProceso != 0) return termina(false);
  if (!redimensiona(xmin, 1, fmin) || !redimensiona(xmax, 1, fmax)) return termina(false);
  for (;;) {
    ++NITOPT;
    const double x1 = xmin, x2 = xint, x3 = xmax, f1 = fmin, f2 = fint, f3 = fmax;
    // Zero when two abscissas coincide, for instance a start value lying on a bound; it must be
    // tested before P and Q divide by it.
    const double det = (x1 - x2) * (x2 - x3) * (x1 - x3);
    if (det == 0.0) {
      optim::errores({" ** AVISO ** en MOPT_SR", libre({std::string_view(" Puntos coincidentes: xmin="), x1,
                                                        std::string_view(" xint="), x2, std::string_view(" xmax="), x3})});
      return termina(true);
    }
    // P and Q are the coefficients of x² and x in the parabola through the three points. For (0,
    // 4), (1, 1) and (4, 4), det = -12, P = 1 and Q = -4, so the vertex is 4 / 2 = 2.
    const double P = (x2 * f1 + x1 * f3 + x3 * f2 - x3 * f1 - x1 * f2 - x2 * f3) / det;
    const double Q = (x1 * x1 * f2 + x2 * x2 * f3 + x3 * x3 * f1 - x1 * x1 * f3 - x2 * x2 * f1 - x3 * x3 * f2) / det;
    const double xoptc = -Q / (2.0 * P);
    double xopt = xoptc;
    if (xopt >= xmax) xopt = xmax;
    if (xopt <= xmin) xopt = xmin;
    rst(libre({std::string_view(" Iter="), static_cast<long long>(NITOPT), std::string_view(" xoptc="), xoptc,
               std::string_view(" xopt="), xopt, std::string_view(" xmin="), xmin, std::string_view(" xmax="), xmax}));
    rst(libre({std::string_view(" Iter="), static_cast<long long>(NITOPT), std::string_view(" fint="), fint,
               std::string_view(" fmin="), fmin, std::string_view(" fmax="), fmax}));
    // A parabola without a minimum (P <= 0): its vertex is no place to move to; the best point stands.
    if (!(P > 0.0)) {
      rst(libre({std::string_view(" Iter="), static_cast<long long>(NITOPT), std::string_view(" P="), P,
                 std::string_view(" sin minimo")}));
      return termina(true);
    }
    double fopt = 0;
    if (!redimensiona(xopt, 0, fopt)) return termina(false);
    ventanas();
    if (EstadoProceso != 0) return termina(false);
    // A trial equal to one of the three points brings nothing new and would make det zero on the
    // next turn.
    if (xopt == xmin || xopt == xmax || xopt == xint) return termina(true);
    // The old middle point becomes the bound on its side and the vertex the new middle, which
    // keeps the three in order: from 0, 1, 4 with vertex 2, the next trio is 1, 2, 4.
    if (xopt < xint) {
      xmax = xint, fmax = fint;
    } else {
      xmin = xint, fmin = fint;
    }
    xint = xopt, fint = fopt;
    // Four parabolas at most: seven resizings with the three starting points, plus one if termina
    // has to go back to the best.
    if (NITOPT >= kIteraciones) return termina(true);
  }
}

}  // namespace korvane
