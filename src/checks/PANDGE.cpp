// Global buckling of macro-elements: the compressive stress amplified by the buckling
// coefficient, with the bending of frame members, against the averaged allowable stress.
#include <algorithm>
#include <cmath>
#include <string>

#include "checks/checks.h"
#include "checks/comun.h"
#include "checks/macro.h"
#include "files/files.h"
#include "memory/memory.h"
#include "platform/rt/texto.h"
#include "platform/rt/tipos_elemento.h"

namespace korvane {

using comprobacion::falla;
using comprobacion::registro;

namespace {
constexpr double kTolMomento = 1e-8;
}  // namespace

// Plane 1 pairs b1 with iz and Mz, plane 2 pairs b2 with iy and My, and w1 and w2 keep that
// pairing in the formulas below. A radius of zero gives slenderness 0 instead of a division by
// zero.
int PANDGE(std::string_view tipo, double L, double b1, double b2, double A, double WZPOS,
           double WZNEG, double WYNEG, double WYPOS, double iy, double iz, double N, double Mz,
           double My, double E, double se, double& sigma) {
  const double l1 = iz > 0 ? b1 * L / iz : 0.0, l2 = iy > 0 ? b2 * L / iy : 0.0;
  const double w1 = CoefPandeoOmega(l1, se, E), w2 = CoefPandeoOmega(l2, se, E);
  const double Wz = Mz > 0 ? WZNEG : WZPOS, Wy = My > 0 ? WYNEG : WYPOS;
  const std::string t = rellena(tipo, 4);
  const TipoElemento* clase = tipoDeElemento(t);
  sigma = 0.0;
  // The type is tested before the sign of N, so an unsuitable element fails in tension too.
  if (clase == nullptr || !clase->barraEspacial()) {
    registro({" Tipo de elemento ", std::string_view(t), " no va lido"});
    registro({" Tipos posibles: BNAE, BNRE"});
    return falla("PANDGE");
  }
  // Without compression sigma stays 0, and the margin 1 - s / sadm in MRESTPG_V becomes 1.
  if (N >= 0) return 0;
  const double w = std::max(w1, w2), sN = std::fabs(N) / A;
  const bool hayMz = std::fabs(Mz) > kTolMomento, hayMy = std::fabs(My) > kTolMomento;
  if (!clase->flexion || (!hayMz && !hayMy)) {
    sigma = w * sN;
  } else if (hayMy && !hayMz) {
    // Bending about y goes with buckling in plane 2, about z with plane 1.
    sigma = std::max(0.9 * std::fabs(My / Wy) + w2 * sN, w * sN);
  } else if (hayMz && !hayMy) {
    // With sN = 100, w1 = 1.2, w2 = 1.5 and a bending stress of 50 this gives max(45 + 120, 150) =
    // 165. With a bending stress of 10 the pure buckling term governs: max(9 + 120, 150) = 150.
    sigma = std::max(0.9 * std::fabs(Mz / Wz) + w1 * sN, w * sN);
  } else {
    sigma = std::fabs(Mz / Wz) + std::fabs(My / Wy) + w * sN;
  }
  sigma = std::max(sigma, 0.0);
  return 0;
}

int MRESTPG_V(double* REST, int* I_REST, int NREST, int NRPG, int& K) {
  int nmep = 0;
  if (LECMDE1("NMEP", nmep) != 0 || nmep <= 0) {
    AVISO1("ERROR", "Num. macroelementos pandeo <= 0");
    return falla("MRESTPG_V");
  }
  macro::Datos d;
  if (macro::carga("MRESTPG_V", d) != 0) return 1;
  if (NRPG <= 0) {
    registro({" **ERROR** El número de restricciones de"});
    registro({"           pandeo global es  <=  cero"});
    return falla("ERESPG");
  }
  for (int j = 1; j <= d.NHC; ++j)
    for (int m = 1; m <= d.NMEP; ++m) {
      const macro::Promedios p = macro::promedia(d, m);
      double N = 0, Mz = 0, My = 0, s = 0;
      if (macro::ESFMEP(d, j, m, N, Mz, My) != 0) return 1;
      const macro::Elemento& e1 = d.elementos[m - 1].front();
      if (PANDGE(e1.tipo, d.LMEP[m - 1], d.beta(m, 1), d.beta(m, 2), p.A, p.WZPOS, p.WZNEG, p.WYNEG,
                 p.WYPOS, p.iy, p.iz, N, Mz, My, p.E, p.se, s) != 0)
        return 1;
      // The allowable stress divides the margin below, so it has to be positive by this point.
      if (p.sadm <= 0) {
        registro({" ** ERROR ** Tension admisible no positiva. Macroelemento", static_cast<long long>(m)});
        return falla("ERESPG");
      }
      // The margin is 0 at the limit and negative beyond it: s = 1500 against sadm = 1200 gives
      // -0.25.
      if (!macro::anota(REST, I_REST, NREST, K, 1.0 - s / p.sadm, m, j, "ERESPG")) return 1;
    }
  return 0;
}

}  // namespace korvane
