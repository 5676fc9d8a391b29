// The numerical rules of the optimisation with isolines: the area of a quarter above the
// isoline, the value histograms, the modified von Mises value, the reference value of an
// iteration and one pass of the modulus change.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "files/files.h"
#include "shape/shape.h"

namespace korvane {

// Turns nodal values into a modulus factor per element quarter, according to how much of the
// quarter lies above a reference isoline. ValorReferencia moves that reference between iterations,
// keeping its state in ReferenciaIso and the caller's ValRefIso. CambiaModulos then measures the
// quarters with the recursive AreaSobreIso, rewrites facMod and takes the new volume from
// VolumenIso. ValsExtsIso and VonMisesModificado stand beside that path: a histogram with a
// percentile limit, and a stress that weights low principal stresses threefold. Quarter values are
// stored by columns, element e and quarter j at e + ne * j.
double AreaSobreIso(int IC, double A, double B, const double V[4], double VISO, double AMIN) {
  double vmin = std::numeric_limits<double>::infinity(), vmax = -vmin;
  for (int k = 0; k < 4; ++k) {
    if (std::isnan(V[k])) continue;
    vmin = std::min(vmin, V[k]);
    vmax = std::max(vmax, V[k]);
  }
  if (vmin > VISO) return A * B;
  if (vmax < VISO) return 0.0;
  // This bound ends the recursion on a cell cut by the isoline. Such a cell counts as zero, so the
  // area is approached from below.
  if (A <= AMIN || B <= AMIN) return 0.0;
  const double m12 = (V[0] + V[1]) / 2, m23 = (V[1] + V[2]) / 2, m34 = (V[2] + V[3]) / 2, m41 = (V[3] + V[0]) / 2;
  const double vc = (V[0] + V[1] + V[2] + V[3]) * 0.25;
  double U[4];
  switch (IC) {
    case 1: U[0] = V[0]; U[1] = m12; U[2] = vc; U[3] = m41; break;
    case 2: U[0] = m12; U[1] = V[1]; U[2] = m23; U[3] = vc; break;
    case 3: U[0] = vc; U[1] = m23; U[2] = V[2]; U[3] = m34; break;
    case 4: U[0] = m41; U[1] = vc; U[2] = m34; U[3] = V[3]; break;
    default: return 0.0;
  }
  double suma = 0.0;
  for (int k = 1; k <= 4; ++k) suma += AreaSobreIso(k, A / 2, B / 2, U, VISO, AMIN);
  return suma;
}

void ValsExtsIso(int ne, const int* FLAGS, const double* VALS, const double* facMod, double PORC, double& VOUT,
                 float* HIST) {
  const ParamsOptimIso& p = OPTIMISO;
  auto incluido = [&](int e, int j) {
    return FLAGS[e] == 1 && (p.REPFICT != 0 || facMod == nullptr || facMod[e + ne * j] > p.FACEMIN);
  };
  double vmin = 0.0, vmax = 0.0;
  for (int e = 0; e < ne; ++e)
    for (int j = 0; j < 4; ++j)
      if (incluido(e, j) && !std::isnan(VALS[e + ne * j])) {
        vmin = std::min(vmin, VALS[e + ne * j]);
        vmax = std::max(vmax, VALS[e + ne * j]);
      }
  const int n = p.NDIVH;
  const double d = (vmax - vmin) / (n - 1);
  std::vector<double> b(static_cast<std::size_t>(n) + 1);
  // The limits are b[k] = (k - 0.5) d: with 11 classes and values from 0 to 100, d is 10 and they
  // run 5, 15, ... 105. The extremes start at 0, so negative values fall into the first class.
  // NDIVH must be at least 2 for the division above.
  b[1] = 0.5 * d;
  for (int k = 2; k <= n; ++k) b[static_cast<std::size_t>(k)] = b[static_cast<std::size_t>(k - 1)] + d;
  for (int k = 0; k < n; ++k) HIST[k] = 0.0f;
  int cuenta = 0;
  for (int e = 0; e < ne; ++e)
    for (int j = 0; j < 4; ++j) {
      if (!incluido(e, j)) continue;
      const double v = VALS[e + ne * j];
      for (int k = 1; k <= n; ++k)
        if (v <= b[static_cast<std::size_t>(k)]) {
          HIST[k - 1] += 1.0f;
          ++cuenta;
          break;
        }
    }
  for (int k = 0; k < n; ++k) HIST[k] = HIST[k] * 100.0f / static_cast<float>(std::max(cuenta, 1));
  double suma = 0.0;
  for (int k = 1; k <= n; ++k) {
    suma += HIST[k - 1];
    if (suma >= PORC) {
      // The upper limit of the class where the running percentage reaches PORC. If it is not
      // reached, VOUT keeps the caller's value.
      VOUT = b[static_cast<std::size_t>(k)];
      return;
    }
  }
}

// With umbral 0, s1 = 10 and s2 = -5, s2 becomes -15 and the result is sqrt(475), about 21.8,
// instead of 13.2. With neither stress below the threshold, valor comes back untouched.
double VonMisesModificado(double valor, double s1, double s2, double umbral) {
  if (!(s1 < umbral) && !(s2 < umbral)) return valor;
  if (s1 < umbral) s1 *= 3.0;
  if (s2 < umbral) s2 *= 3.0;
  return std::sqrt(s1 * s1 + s2 * s2 - s1 * s2);
}

int ValorReferencia(int iter, double minR, double maxR, double meanR, ReferenciaIso& r, double& ValRefIso) {
  const ParamsOptimIso& p = OPTIMISO;
  if (iter == 1) {
    const std::string f = texto8(p.FUNREF).substr(0, 7);
    if (f == "medVRef") r.VRef0 = meanR;
    else if (f == "maxVRef") r.VRef0 = maxR;
    else if (f == "medmaxN") r.VRef0 = (meanR + maxR) / 2;
    else {
      AVISOT("SEGUIR", "En OptIsolineas. funref no válida");
      return 1;
    }
    r.ValMaxRef = maxR >= p.FACMAXREF * r.VRef0 ? maxR : p.FACMAXREF * r.VRef0;
    r.ValMinRef = minR >= p.FACMINREF * r.VRef0 ? minR : p.FACMINREF * r.VRef0;
    r.IncValRef = p.FACINCVALREF * r.VRef0;
    if (p.CRECER == 0) {
      ValRefIso = r.ValMinRef + r.IncValRef;
      r.cambioNeto = r.IncValRef;
    } else {
      ValRefIso = r.ValMaxRef - r.IncValRef;
      r.cambioNeto = 0;
    }
    r.ValRefAnt = ValRefIso;
    return 0;
  }
  // Every NUMITERR iterations part of the advance is taken back. With steps of 2 from 10, NUMITERR
  // 5 and FRACR 0.5, iteration 4 reaches 16 and iteration 5 returns to 13, the base of the next
  // retreat.
  if (p.NUMITERR > 0 && iter % p.NUMITERR == 0) {
    ValRefIso -= (ValRefIso - r.ValRefAnt) * p.FRACR;
    r.ValRefAnt = ValRefIso;
    r.cambioNeto = p.CRECER == 0 ? r.IncValRef : 0.0;
  } else if (p.CRECER == 0) {
    ValRefIso += r.IncValRef;
    r.cambioNeto = r.IncValRef;
  } else {
    ValRefIso -= r.IncValRef;
    r.cambioNeto = 0;
  }
  return 0;
}

double VolumenIso(int ne, const int* INFD, const double* AREA, const double* ESPB, const std::vector<double>& facMod) {
  double v = 0.0;
  for (int e = 0; e < ne; ++e) {
    if (INFD[e] != 1) continue;
    double m = 0.0;
    for (int j = 0; j < 4; ++j) m += facMod[static_cast<std::size_t>(e + ne * j)];
    v += ESPB[e] * AREA[e] * (m / 4.0);
  }
  return v;
}

PasoModulos CambiaModulos(int ne, const int* INFD, const double* VN, const double* AREA, const double* ESPB,
                          double ValRefIso, std::vector<double>& facMod) {
  const double femin = OPTIMISO.FACEMIN;
  PasoModulos r;
  for (int e = 0; e < ne; ++e) {
    if (INFD[e] != 1) continue;
    const double V[4] = {VN[e], VN[e + ne], VN[e + 2 * ne], VN[e + 3 * ne]};
    for (int j = 0; j < 4; ++j) {
      double& f = facMod[static_cast<std::size_t>(e + ne * j)];
      const bool activo = f > femin;
      if (activo) ++r.activos;
      if (V[j] < ValRefIso) {
        if (activo) {
          ++r.cambiados;
          ++r.quitados;
        }
      } else if (V[j] >= ValRefIso && !activo) {
        ++r.cambiados;
      }
      // The counters above use the old factor and the corner value; the new factor is the area
      // fraction, no lower than FACEMIN. Corners 10, 10, 0, 0 with reference 5 give quarters 1 and
      // 2 an area of 0.875, because the lowest strip of 0.125 touches the isoline.
      const double a = AreaSobreIso(j + 1, 1.0, 1.0, V, ValRefIso, 0.1);
      f = femin >= a ? femin : a / (1.0 * 1.0);
    }
  }
  r.V = VolumenIso(ne, INFD, AREA, ESPB, facMod);
  return r;
}

}  // namespace korvane
