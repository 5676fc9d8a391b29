// The penalty reference of a generation: the adaptive rescaling of the penalties of the
// invalid individuals (RP scheme), their shift towards a reference of the valid values (DNV
// scheme), and the individuals that could not be evaluated placed last.
#include <algorithm>
#include <cfloat>
#include <string>
#include <vector>

#include "files/files.h"
#include "genetic/genetic.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"

namespace korvane {

// Rewrites the penalised values of a whole generation in place, in an order that matters:
// statistics of the valid individuals, RP rescaling, DNV shift, and last the marks of unusable
// designs. RP and DNV touch only usable invalid individuals and keep APTITUD equal to FPENIND plus
// FOBJIND for them. The RP coefficients stay in comunAG and feed the next call.
void FunRefAG() {
  ComunAG& g = comunAG;
  PoblacionAG& p = poblacionAG;
  EstadoPenalAG& e = estadoPenalAG;
  const int N = g.NPOPSIZ;
  auto F = [&](int k) -> double& { return p.APTITUD(k); };
  // EvalPenalAG marks an unusable design with -1, so the sign is enough to keep it out of the
  // statistics.
  auto usable = [&](int k) { return F(k) >= 0.0; };
  auto invalidoUsable = [&](int k) { return usable(k) && g.VALIDO(k) != 1; };

  double fmax = -DBL_MAX, fumin = 1e32, foDeFumin = 0.0, fvmin = 0.0, fvmax = 0.0, sumaV = 0.0;
  int nv = 0;
  for (int k = 1; k <= N; ++k)
    if (F(k) > fmax) fmax = F(k);
  fvmin = fmax;
  for (int k = 1; k <= N; ++k) {
    if (!usable(k)) continue;
    if (F(k) < fumin) {
      fumin = F(k);
      foDeFumin = p.FOBJIND(k);
    }
    if (g.VALIDO(k) == 1) {
      ++nv;
      sumaV += F(k);
      if (F(k) < fvmin) fvmin = F(k);
      if (F(k) > fvmax) fvmax = F(k);
    }
  }
  double fvmed = 0.0;
  if (nv == 0) {
    // Without valid individuals the range is built from the best valid value: 100 gives 100 to
    // 120, with mean 110.
    fvmin = g.FOMEJORVAL;
    fvmax = 1.2 * g.FOMEJORVAL;
    fvmed = (fvmax + fvmin) * 0.5;
  } else {
    fvmed = sumaV / nv;
  }
  const double G = g.MAXGEN > 0 ? g.MAXGEN : 1;
  const float progreso = static_cast<float>(g.NGENACT) / static_cast<float>(G);

  if (g.PENRP)
    for (int k = 1; k <= N; ++k)
      if (invalidoUsable(k)) {
        p.FPENIND(k) *= g.COEFRP;
        F(k) = p.FPENIND(k) + p.FOBJIND(k);
      }

  int n = 0;
  double sumaF = 0.0, sumaRel = 0.0;
  for (int k = 1; k <= N; ++k)
    if (usable(k) && F(k) <= fvmed) {
      // A value of 100 with objective 80 contributes a penalty share of 0.2; a zero value is
      // counted without a share, to avoid the division.
      ++n;
      sumaF += F(k);
      if (F(k) != 0.0) sumaRel += (F(k) - p.FOBJIND(k)) / F(k);
    }
  if (n > 0) {
    e.FREFMEDIA = sumaF / n;
    e.PRPMEDIO = 100.0 * sumaRel / n;
  } else {
    e.PRPMEDIO = 0.0;
    e.FREFMEDIA = fvmed;
  }

  if (g.PENRP) {
    if (g.ALPHARP0 > 0.0) {
      const float p2 = progreso * progreso;
      const double alfa = g.ALPHARP0 / (static_cast<double>(p2) * g.LANDARP + 1.0);
      const double q = e.PRPMEDIO / 100.0;
      // A mean penalty share above alfa raises the coefficient: q = 0.3, alfa = 0.1 and WRP = 0.5
      // multiply it by 1.25.
      if (q + alfa != 0.0) g.COEFRP1 = ((q - alfa) * g.WRP / (q + alfa) + 1.0) * g.COEFRP1;
    }
    double f = 1.0;
    if (g.PORDVALRP > 0.0 && N > 0) {
      const float v = 100.0f * static_cast<float>(nv) / static_cast<float>(N);
      f = (1.0 - (v - g.PORDVALRP) * g.WRP / (v + g.PORDVALRP)) * g.COEFRP2;
      // The lower limit of 1 holds only once the valid share reaches its target.
      if (v >= g.PORDVALRP && f <= 1.0) f = 1.0;
    }
    g.COEFRP2 = f;
    for (int k = 1; k <= N; ++k)
      if (invalidoUsable(k)) {
        p.FPENIND(k) = g.COEFRP1 * g.COEFRP2 * p.FPENIND(k);
        F(k) = p.FPENIND(k) + p.FOBJIND(k);
      }
    g.COEFRP = g.COEFRP2 * g.COEFRP1;
  }

  if (g.PENDNV) {
    const std::string_view ref = g.TIPOFUNREF.sv();
    double R = 0.0;
    if (ref.substr(0, 8) == "LiMiMaFV") {
      R = g.ALPHADNV * fvmax + (1.0 - g.ALPHADNV) * fvmin;
    } else if (ref.substr(0, 8) == "LiMiMeFV") {
      R = g.ALPHADNV * fvmed + (1.0 - g.ALPHADNV) * fvmin;
    } else {
      const std::vector<std::string> l = {
          "Tipo de función de referencia: " + std::string(ref) + ", no válida",
          "Típos válidos: (1:8) LiMiMa LiMiMe, (9:12) FObj y FMin"};
      AVISOS("ATENCION", l, 60, 2);
      EstadoProceso = 1;
      return;
    }
    // Base "FObj": the objective of the usable individual of least penalised value, the design
    // whose penalised value is the base "FMin".
    const double B = ref.substr(8, 4) == "FObj" ? foDeFumin : fumin;
    // The clamp at zero means that a reference below the base shifts nothing, instead of improving
    // invalid individuals.
    double s = g.COEFDNV * std::max(R - B, 0.0);
    if (g.PENDDNV) s *= progreso;
    for (int k = 1; k <= N; ++k)
      if (invalidoUsable(k)) {
        F(k) += s;
        p.FPENIND(k) = F(k) - p.FOBJIND(k);
      }
    e.DESPDNV = fumin > 0.0 ? 100.0 * s / fumin : 0.0;
  }

  // The maximum is taken again because RP and DNV may have raised values since the first scan.
  double fmax2 = -DBL_MAX;
  for (int k = 1; k <= N; ++k)
    if (F(k) > fmax2) fmax2 = F(k);
  for (int k = 1; k <= N; ++k)
    if (F(k) == -1.0) {
      F(k) = 1.01 * fmax2;
      p.FOBJIND(k) = 0.0;
      p.FPENIND(k) = 1.01 * fmax2;
    }
}

}  // namespace korvane
