// Lattice members by the ASCE rules: tension on the net section, compression by the column curve
// of the effective slenderness, and the slenderness limits.
#include <cmath>
#include <string>

#include "checks/checks.h"
#include "checks/comun.h"
#include "files/files.h"
#include "platform/rt/formato.h"
#include "platform/rt/globals.h"
#include "platform/rt/numeros.h"
#include "platform/rt/tipos_elemento.h"
#include "platform/rt/unidades.h"
#include "info/info.h"
#include "memory/memory.h"
#include "platform/rt/formato.h"
#include "platform/rt/texto.h"

namespace korvane {

using comprobacion::falla;
using comprobacion::registro;

namespace {

using L_ = long long;

// Reads named data of one element and gathers failures in ok, which never goes back to true, so a
// caller can make several requests and test once before using the values. All requests share k, d
// and t: each one overwrites what the one before left there, so keep the returned value, not the
// buffers.
struct Pide {
  explicit Pide(int elemento) : e(elemento) {}
  int e;
  bool ok = true;
  int k[32] = {};
  double d[32] = {};
  std::string t;
  double operator()(const char* w) {
    if (Inf_elems(e, w, k, d, t) != 0) ok = false;
    return d[0];
  }
  int entero(const char* w) {
    if (Inf_elems(e, w, k, d, t) != 0) ok = false;
    return k[0];
  }
};

}  // namespace

// Returns 0 for a valid code and 1 for a refused one, after writing the message, so callers just
// return. The ranges depend on the first index: (2, 5, 1, 1) passes, while (3, 3, 1, 1) is refused
// because 3 and 4 take only 1, 2 or 4 as second index.
int CHECKTIPO(int TIPE) {
  int i1 = 0, i2 = 0, i3 = 0, i4 = 0, c = TIPE;
  if (CODI4E(i1, i2, i3, i4, c, "DEC_1") != 0) return falla("CHECKTIPO");
  const bool ok = ((i1 == 1 && i2 >= 1 && i2 <= 4) || (i1 == 2 && i2 >= 1 && i2 <= 5) ||
                   ((i1 == 3 || i1 == 4) && (i2 == 1 || i2 == 2 || i2 == 4))) &&
                  i3 >= 1 && i3 <= 4 && (i4 == 1 || i4 == 2);
  if (ok) return 0;
  if (IFERR)
    rt::escribeFormato(IFERR, "1X,'Tipo estructural ASCE no valido'/1X,'Tipo introducido: ',I4/1X,'Tipos decodificados:'/1X,' ind1= ',I1,' ind2= ',I1,' ind3=',I1,' ind4= ',I1",
                       {static_cast<L_>(TIPE), static_cast<L_>(i1), static_cast<L_>(i2), static_cast<L_>(i3), static_cast<L_>(i4)});
  // A code of the design data: a fault of the model, said as such.
  AVISOT("SEGUIR", "** ERROR ** Tipo estructural ASCE no válido: " + std::to_string(TIPE));
  // Raised only from 0, so a state set earlier is not overwritten.
  if (EstadoProceso == 0) EstadoProceso = 1;
  return 1;
}

// The straight lines meet at lambda = 120, where 60 + 0.5 * 120 and 46.2 + 0.615 * 120 both give
// 120 and the line for menor gives 120.04, so there is no real jump there. Below 120 the value
// rises (80 becomes 100); above it falls (200 becomes 169.2), unless NTOR is 1, which leaves it as
// it is. With ind1 = 4 only the part below 120 is exempt.
double EsbeltezEfectivaASCE(int ind1, double lambda, int NTOR, bool menor) {
  if (ind1 == 1) return lambda;
  if (lambda < 120) return ind1 == 4 ? lambda : 60 + 0.5 * lambda;
  if (NTOR == 1) return lambda;
  if (ind1 == 2 && menor) return 28.6 + 0.762 * lambda;
  return 46.2 + 0.615 * lambda;
}

// Parabola up to Cc, Euler's hyperbola (pi squared times E over klr squared) beyond it; both give
// Fy / 2 at Cc. E and Fy must share a unit, which is also that of the result. With E = 200000 and
// Fy = 250, Cc is about 125.7: klr = 200 gives 49.3.
double TensionAdmisibleASCE(double E, double Fy, double klr) {
  const double Cc = kPi10 * std::sqrt(2 * E / Fy);
  if (klr <= Cc) return Fy * (1 - klr * klr / (2 * Cc * Cc));
  return 9.86960440115349 * E / (klr * klr);
}

// Sets lambda to the larger of L / rn and a term over ry that depends on the layout i2, and menor
// when the minimum radius governs in a layout with a crossing bar. Both are meaningful only when
// it returns 0.
int EsbeltezASCE(int NE, int NC, int TIPE, const char* rutina, double& lambda, bool& menor) {
  int i1 = 0, i2 = 0, i3 = 0, i4 = 0, c = TIPE;
  if (CODI4E(i1, i2, i3, i4, c, "DEC_1") != 0) return falla(rutina);
  Pide p(NE);
  const double L = p("LONG"), ry = p("ry"), rn = p("rn");
  if (!p.ok) return falla(rutina);
  if (ry <= 0 || rn <= 0) {
    // A section by values gives no principal radii: the rules of lattice members cannot be
    // applied to it. A fault of the model, said as such.
    AVISOT("SEGUIR", "** ERROR ** La comprobación ASCE del elemento " + std::to_string(NE) +
                         " necesita los radios de giro de su sección (ry y el mínimo, rn),\n"
                         "   que su sección no tiene: use un perfil del catálogo (angulares) o otra comprobación");
    if (EstadoProceso == 0) EstadoProceso = 1;
    return 1;
  }
  const double a = L / rn;
  menor = false;
  double otro = -1;  // the term of the geometric axis, -1 when there is none
  bool menorPosible = false;
  // L2 is the length of the bar aligned with NE, and nb the first of the two bars that brace it at
  // the shared node.
  auto cruce = [&](double& L2, int& nb) { return BARRAS_CR_L(NE, L2, nb) == 0; };
  switch (i2) {
    case 1: break;
    case 2:
      if (i1 == 2) {
        double L2 = 0, N = 0, Nb = 0;
        int nb = 0;
        std::string tipo;
        if (!cruce(L2, nb) || AxialBarra(NE, NC, N, tipo) != 0 || AxialBarra(nb, NC, Nb, tipo) != 0)
          return falla(rutina);
        // A crossing member in tension of at least 0.6 of the force of the bar braces it.
        otro = (L + (Nb > 0 && Nb >= 0.6 * std::fabs(N) ? 0.5 : 1.0) * L2) / ry;
        // Only the layouts with a crossing bar and i1 = 2 can turn menor on, which later selects
        // the 28.6 + 0.762 line.
        menorPosible = true;
      } else {
        otro = 2 * L / ry;
      }
      break;
    case 3:
      // The other values of i1 leave otro at -1, and the test after the switch refuses them.
      if (i1 == 1) otro = 2.4 * L / ry;
      else if (i1 == 2) otro = 2 * L / ry;
      break;
    case 4: {
      double Lali = 0;
      // BARRAS_ALI_OLD has already called falla, unlike BARRAS_CR_L, whose failures are passed to
      // falla here.
      if (BARRAS_ALI_OLD(NE, Lali) != 0) return 1;
      otro = (L + Lali) / ry;
      break;
    }
    case 5:
      if (i1 == 2) {
        double L2 = 0;
        int nb = 0;
        if (!cruce(L2, nb)) return falla(rutina);
        otro = (L + 0.5 * L2) / ry;
        menorPosible = true;
      }
      break;
  }
  const bool valido = i2 == 1 || otro >= 0;
  if (!valido || i1 < 1 || i1 > 4) {
    registro({"**ERROR** en ind1= " + std::to_string(i1)});
    registro({"  Indice ind2= ", static_cast<L_>(i2), " no valido"});
    return falla(rutina);
  }
  lambda = otro > a ? otro : a;
  // The margin also counts near ties as governed by rn: with a = 150 and otro = 150.0005, menor is
  // still true.
  menor = menorPosible && std::fabs(lambda - a) < 0.001;
  return 0;
}

// REST is the spare fraction of the capacity: a force of 60 against 100 gives 0.4, and an
// overloaded bar gives a negative value. The sign of N is dropped, so choosing tension or
// compression is up to the caller.
int TENSIO_ASCE(int NE, int NC, double& REST) {
  double N = 0;
  std::string tipo;
  Pide p(NE);
  // A design whose bolts were never sized (continuous sections) has no holes.
  int hayNtor = 0;
  if (EXISTE("NTOR", hayNtor) != 0) return falla("TENSIO_ASCE");
  const double A = p("A"), D = hayNtor ? p("DTOR") : 0.0, t = hayNtor ? p("EPER") : 0.0, s = p("SIGT");
  if (!p.ok || AxialBarra(NE, NC, N, tipo) != 0) return falla("TENSIO_ASCE");
  // One hole deducted; no net area is no capacity.
  const double An = A - D * t;
  if (An <= 0 || s <= 0) {
    registro({" **ERROR** Area neta no positiva, elemento: ", static_cast<L_>(NE), " area neta: ", An});
    AVISOT("SEGUIR", "** ERROR ** El elemento " + std::to_string(NE) + " no tiene área neta a tracción (" +
                         rt::listaLibre({An}).substr(1) + "): los agujeros de sus tornillos ocupan su sección");
    if (EstadoProceso == 0) EstadoProceso = 1;
    return 1;
  }
  REST = 1 - std::fabs(N) / (An * s);
  return 0;
}

int TENCR_ASCE(int NE, int NC, double& REST) {
  Pide p(NE);
  const int TIPE = p.entero("TIPE");
  if (!p.ok) return falla("TENCR_ASCE");
  // Type 0 means no check and gives the full margin. It must be handled before CHECKTIPO, which
  // would refuse it.
  if (TIPE == 0) {
    REST = 1.0;
    return 0;
  }
  if (CHECKTIPO(TIPE) != 0) return 1;
  double N = 0, lambda = 0;
  bool menor = false;
  std::string tipo;
  const double A = p("A"), E = p("E"), Fy = p("SIGC");
  const int NTOR = p.entero("NTOR");
  if (!p.ok || AxialBarra(NE, NC, N, tipo) != 0) return falla("TENCR_ASCE");
  if (EsbeltezASCE(NE, NC, TIPE, "TENCR_ASCE", lambda, menor) != 0) return 1;
  // The thousands digit of TIPE is the first index: 2311 / 1000 is 2.
  const double klr = EsbeltezEfectivaASCE(TIPE / 1000, lambda, NTOR, menor);
  // Compression is negative, so a bar in tension counts as force 0 and keeps REST = 1.
  REST = 1 - std::max(-N, 0.0) / (A * TensionAdmisibleASCE(E, Fy, klr));
  return 0;
}

// AxialBarra supplies both the force and the element type that choose the check. A pin-jointed bar
// with N = 0 goes to the tension check; a type that is not a spatial bar is an error.
int RESTT_ASCE(int NE, int NC, double& REST) {
  double N = 0;
  std::string tipo;
  const int r = AxialBarra(NE, NC, N, tipo);
  const TipoElemento* clase = tipoDeElemento(tipo);
  const bool espacial = r == 0 && clase != nullptr && clase->barraEspacial();
  if (espacial && clase->rigida()) return TENSIO_F_ASCE(NE, NC, REST);
  if (espacial && clase->articulada()) return N < 0 ? TENCR_ASCE(NE, NC, REST) : TENSIO_ASCE(NE, NC, REST);
  if (!tipo.empty()) {
    registro({"**ERROR**"});
    registro({" Tipo de Elemento " + tipo + " no implementado"});
  }
  return falla("RESTT_ASCE");
}

int RESTE_ASCE(int NE, int NC, double ESBT, double ESBC, double& REST) {
  Pide p(NE);
  const int TIPE = p.entero("TIPE");
  if (!p.ok) return falla("RESTE_ASCE");
  if (TIPE == 0) {
    REST = 1.0;
    return 0;
  }
  const double L = p("LONG"), rn = p("rn");
  const int NTOR = p.entero("NTOR");
  double N = 0;
  std::string tipo;
  if (!p.ok || rn <= 0 || AxialBarra(NE, NC, N, tipo) != 0) return falla("RESTE_ASCE");
  // Tension, and compression of up to 1.0e-8, is held to ESBT with the plain L / rn; only real
  // compression goes through the layout rules and ESBC.
  if (-N <= 1.0e-8) {
    REST = 1 - (L / rn) / ESBT;
    return 0;
  }
  double lambda = 0;
  bool menor = false;
  if (EsbeltezASCE(NE, NC, TIPE, "RESTE_ASCE", lambda, menor) != 0) return 1;
  REST = 1 - EsbeltezEfectivaASCE(TIPE / 1000, lambda, NTOR, menor) / ESBC;
  return 0;
}

}  // namespace korvane
