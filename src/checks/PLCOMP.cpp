// Local buckling of the plates of a thin-walled macro-element: width-to-thickness limits when the
// member is compressed, critical plate stresses under the governing end section otherwise.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "checks/checks.h"
#include "checks/comun.h"
#include "checks/macro.h"
#include "files/files.h"
#include "info/resultados.h"
#include "memory/memory.h"
#include "optdata/optdata.h"
#include "platform/rt/numeros.h"
#include "platform/rt/texto.h"

namespace korvane {

using comprobacion::falla;
using comprobacion::registro;

namespace {

constexpr int NPL = GeoPer::NPL;
// Serves both as a stress tolerance, for telling compression from zero and comparing end sections,
// and as a tolerance on the dimensionless ratio psi.
constexpr double kTolS = 1.0e-4;

// INCI numbers its points from 1, hence the -1 before indexing COOR.
double ancho(const GeoPer& g, int k) {
  const double* p1 = g.COOR[g.INCI[k][0] - 1];
  const double* p2 = g.COOR[g.INCI[k][1] - 1];
  return std::hypot(p2[0] - p1[0], p2[1] - p1[1]);
}

// The restraint of plate k at its point n (0-based): sum over the other plates meeting there of
// |l sin(theta)|/t; false when no other plate meets there (a free edge).
bool rigidez(const GeoPer& g, int k, int n, double& phi) {
  phi = 0;
  bool rigido = false;
  // Takes the end of plate k opposite to n. Both direction vectors start at n, so the angle is the
  // one between the plates as they leave the shared point.
  const int o = g.INCI[k][0] - 1 == n ? g.INCI[k][1] - 1 : g.INCI[k][0] - 1;
  const double dy = g.COOR[o][0] - g.COOR[n][0], dz = g.COOR[o][1] - g.COOR[n][1];
  const double lk = std::hypot(dy, dz);
  double previo = 0.0;
  for (int q = 0; q < NPL; ++q) {
    if (q == k) continue;
    const int a = g.INCI[q][0] - 1, b = g.INCI[q][1] - 1;
    if (a != n && b != n) continue;
    // Set before the degenerate plates are skipped: the return value tells whether another plate
    // meets here, phi only how much it restrains.
    rigido = true;
    const int f = a == n ? b : a;
    const double ey = g.COOR[f][0] - g.COOR[n][0], ez = g.COOR[f][1] - g.COOR[n][1];
    const double lq = std::hypot(ey, ez), tq = g.ESPE[q];
    if (lq <= 0 || lk <= 0 || tq <= 0) continue;
    double c = (dy * ey + dz * ez) / (lk * lq), th = previo;
    if (std::fabs(c) <= 1.0) {
      th = std::acos(c);
    } else if (std::fabs(c) - 1.0 <= 1.0e-10) {
      // Rounding can push the cosine of collinear plates slightly past 1 in magnitude, where acos
      // would give NaN.
      th = c > 0 ? 0.0 : kPi;
    } else {
      registro({" Se tiene un COS(ALFA)= ", c});
      registro({"   No se puede sacar su ACOS"});
    }
    previo = th;
    // A perpendicular neighbour 60 long and 6 thick adds 60 / 6 = 10; a collinear one adds
    // practically nothing.
    phi += std::fabs(lq * std::sin(th)) / tq;
  }
  return rigido;
}

// One free edge is accepted and left to the caller's formulas; only two free edges are an error.
// The failure is already recorded here under the caller's name, so callers just return 1.
bool bordes(const GeoPer& g, int k, const char* rutina, bool& r1, bool& r2, double& p1,
            double& p2) {
  r1 = rigidez(g, k, g.INCI[k][0] - 1, p1);
  r2 = rigidez(g, k, g.INCI[k][1] - 1, p2);
  if (r1 || r2) return true;
  registro({" **ERROR** Ambos nudos del elemento plano"});
  registro({"           ", static_cast<long long>(k + 1), " no rigidizados"});
  falla(rutina);
  return false;
}

}  // namespace

// The reference stress is fixed at 2400 kp/cm2 and converted to the stress unit of the given
// system, so that the ratios f0 / s1 and f0 / s2 are dimensionless.
int TensionReferenciaChapas(std::string_view sistema, double& f0) {
  double f = 0;
  std::string etiqueta;
  if (UNISIS(sistema, "TENSION", etiqueta) != 0 || FACUNI("kp/cm2", etiqueta, f) != 0) return 1;
  f0 = 2400.0 * f;
  return 0;
}

// Keeps the smallest margin over the plates in valor and the number of its plate, counted from 1,
// in chapa. The huge starting value lets the first plate replace it.
int PLCOMP(const GeoPer& g, double L, double s1, double lambda, double f0, double& valor, int& chapa) {
  valor = 1.0e10, chapa = 0;
  for (int k = 0; k < NPL; ++k) {
    const double b = ancho(g, k), t = g.ESPE[k];
    if (b < 1.0e-8) {
      registro({" **ERROR** Elemento ", static_cast<long long>(k + 1), " con"});
      registro({"   ancho= ", b, " demasiado pequeño"});
      return falla("PLCOMP");
    }
    bool r1 = false, r2 = false;
    double p1 = 0, p2 = 0;
    if (!bordes(g, k, "PLCOMP", r1, r2, p1, p2)) return 1;
    const double a = L / b, esb = b / t;
    double kl = 0;
    // Both branches agree at lambda = 75, since 0.7 * 75 = 52.5 and 0.1 * 75 = 7.5. With b/t = 20,
    // p1 + p2 = 20 and lambda = 60, r = 1 and kl = 45; if s1 equals f0 the margin is 1 - 20 / 45 =
    // 0.56.
    if (r1 && r2) {
      const double r = esb / (p1 + p2);
      kl = lambda <= 75 ? 52.5 - 7.5 * r * r : (0.7 - 0.1 * r * r) * lambda;
    } else {
      // Only the supported edge has a restraint to divide by; bordes has made sure that there is
      // one.
      const double r = esb / (r1 ? p1 : p2);
      kl = lambda <= 75 ? 25.5 - (10.5 - 15 / (a * a)) * r * r
                        : (0.34 - (0.14 - 0.21 / (a * a)) * r * r) * lambda;
    }
    const double v = 1.0 - esb / (kl * std::sqrt(f0 / s1));
    if (v < valor) valor = v, chapa = k + 1;
  }
  return 0;
}

// The tables are indexed [edge][end section], the edges in the order of INCI. Tension is positive,
// so compression shows as negative stress.
int PLFLEXP(const GeoPer& g, const TensionesChapa t[GeoPer::NPL], double L, double s1, double s2,
            double E, double s3, double f0, double& valor, int& chapa) {
  valor = 1.0e10, chapa = 0;
  // The plate buckling factor pi^2 E / (12 (1 - nu^2)) with nu = 0.3; it is multiplied by (e /
  // b)^2 for each plate.
  const double sE = E * 9.869604401090658 / (0.91 * 12.0);
  for (int k = 0; k < NPL; ++k) {
    const double b = ancho(g, k), e = g.ESPE[k];
    if (b < 1.0e-4) {
      registro({" **ERROR** Ancho ", b, " demasiado"});
      registro({"           pequeño"});
      return falla("PLFLEXP");
    }
    bool r1 = false, r2 = false;
    double p1 = 0, p2 = 0;
    if (!bordes(g, k, "PLFLEXP", r1, r2, p1, p2)) return 1;
    // The governing end section: the more compressed on average, else the more stressed.
    const TensionesChapa& x = t[k];
    const double m0 = (x.s[0][0] + x.s[1][0]) / 2, m1 = (x.s[0][1] + x.s[1][1]) / 2;
    int c = 0;
    // The lower mean is the more compressed one: means of -50 and -80 select the second end. The
    // sum of absolute values decides only when the means agree within the tolerance.
    if (m1 < m0 - kTolS) c = 1;
    else if (std::fabs(m1 - m0) <= kTolS &&
             std::fabs(x.s[0][1]) + std::fabs(x.s[1][1]) > std::fabs(x.s[0][0]) + std::fabs(x.s[1][0]))
      c = 1;
    const double sa = x.s[0][c], sb = x.s[1][c], ta = x.t[0][c], tb = x.t[1][c];
    // A plate with neither edge compressed beyond the tolerance keeps this full margin.
    double v = 1.0;
    const double a = L / b;
    if (sa < -kTolS || sb < -kTolS) {
      if (r1 && r2) {
        const double sig = std::fabs(sa) >= std::fabs(sb) ? sa : sb;
        const double tau = std::max(std::fabs(ta), std::fabs(tb));
        // The stress ratio with compression positive, the more compressed edge as reference.
        const double ca = -sa, cb = -sb, ref = std::max(ca, cb);
        // At least one edge is compressed here, so ref is positive and psi cannot exceed 1.
        // Stresses of -100 and 50 give psi = -50 / 100 = -0.5.
        const double psi = (ca >= cb ? cb : ca) / ref;
        const double K0 = a >= 1 ? 10.5 : 2.63 * std::pow(a + 1 / a, 2);
        const double k1 = a >= static_cast<double>(2.0f / 3.0f) ? 29.9 : 10.75 * a * a + 2.34 / (a * a) + 19.82;
        double kp = 0;
        if (psi >= -kTolS && psi <= 1 + kTolS) {
          kp = K0 / (psi + 1.1);
        } else if (psi > -1 + kTolS && psi < -kTolS) {
          const double k0 = a >= 1 ? static_cast<double>(10.5f / 1.1f) : K0 / static_cast<double>(1.1f);
          // Joins the neighbouring ranges: psi = 0 leaves k0 and psi = -1 leaves k1. For a >= 1
          // and psi = -0.5 it gives 4.77 + 14.95 - 3.75 = 15.97.
          kp = (1 + psi) * k0 - psi * k1 + 15 * psi * (1 + psi);
        } else if (psi <= -1 + kTolS) {
          kp = k1;
        } else {
          // The ranges above cover every number up to 1, so what arrives here is a NaN.
          registro({" **ERROR** Valor incorrecto de PHI"});
          registro({"           PHI= ", psi});
          return falla("PLFLEXP");
        }
        const double kt = a >= 1 ? 6.66 + 5 / (a * a) : 5 + 6.66 / (a * a);
        const double sp = sE * (e / b) * (e / b), scr = kp * sp, tcr = kt * sp;
        const double sv = std::sqrt(sig * sig + 3 * tau * tau);
        const double q = std::fabs(sig) / scr;
        // Without shear the denominator reduces to (3 - psi) / 4 * q + (1 + psi) / 4 * q = q, and
        // svi becomes scr, the critical stress for direct stress alone.
        const double svi = sv / (std::sqrt(std::pow(tau / tcr, 2) + std::pow((3 - psi) / 4 * q, 2)) +
                                 (1 + psi) / 4 * q);
        // Above 0.8 * s3 the ideal stress is reduced, and it approaches s1 as svi grows: s1 = 2600
        // and svi = 5200 give about 2516.
        const double svk = svi <= 0.8 * s3 ? svi : s1 * (1 - 0.046 * s1 / (svi - 0.57 * s1));
        v = (svk - sv) / s1;
      } else {
        const double phi = r1 ? p1 : p2, r = (b / e) / phi;
        double f = 15 / (a * a);
        if (!(sa < -kTolS && sb < -kTolS)) {
          // bc is the compressed part of the width under a linear stress distribution. Stresses of
          // -60 and 40 over b = 100 give bc = 60 and f = 15 * 0.36 = 5.4.
          const double sc = std::min(sa, sb), bc = std::fabs(sc) * b / (std::fabs(sa) + std::fabs(sb));
          f = 15 * (bc / b) * (bc / b);
        }
        // The thickness is already included in kl, so the next line divides the width b by it and
        // not b / e.
        const double kl = (25.5 - r * r * (10.5 - f)) * e;
        v = 1 - b / (kl * std::sqrt(f0 / s2));
      }
    }
    if (v < valor) valor = v, chapa = k + 1;
  }
  return 0;
}

int mrestpl_v(double* REST, int* I_REST, int NREST, int NRPL, int& K) {
  int existe = 0, nmep = 0;
  if (EXISTE("NMEP", existe) != 0 || !existe) {
    registro({" **ERROR** No existe NMEP."});
    return falla("mrestpl_v");
  }
  if (LECMDE1("NMEP", nmep) != 0) return falla("mrestpl_v");
  if (nmep <= 0) {
    AVISO1("ERROR", "Núm. macroelementos pandeo cero");
    return falla("mrestpl_v");
  }
  macro::Datos d;
  if (macro::carga("mrestpl_v", d) != 0) return 1;
  if (NRPL <= 0) {
    registro({" **ERROR** El número de restricciones de"});
    registro({"           pandeo local es  <=  cero"});
    return falla("ERESPL");
  }
  int n1 = 0, n2 = 0, n3 = 0, w = 0;
  std::string tipo;
  // The size check guarantees that irpl[r - 1] exists for every restriction up to NRPL.
  if (TAMANO("I_RPL", n1, n2, n3, tipo, w) != 0 || n1 < NRPL) return falla("mrestpl_v");
  std::vector<int> irpl(static_cast<std::size_t>(n1) * n2);
  if (LECMDE("I_RPL", irpl) != 0) return falla("mrestpl_v");
  double f0 = 0;
  if (TensionReferenciaChapas(paramsControl.SISUNI, f0) != 0) return falla("ERESPL");
  // The design does not change within the block: each profile is built once.
  std::vector<GeoPer> perfiles(d.npd + 1);
  std::vector<PropiedadesPerfil> filas(d.npd + 1);
  // Indexed by the profile number itself, which is why the three vectors have npd + 1 places.
  std::vector<char> hecho(d.npd + 1, 0);
  for (int j = 1; j <= d.NHC; ++j)
    for (int r = 1; r <= NRPL; ++r) {
      const int m = irpl[r - 1];
      // The macro-element number comes from the stored table, so it is checked before it indexes
      // anything; front() also needs a non-empty chain.
      if (m < 1 || m > d.NMEP || d.elementos[m - 1].empty()) {
        registro({" ** ERROR ** Macroelemento", static_cast<long long>(m), "de la restriccion de pandeo local",
                  static_cast<long long>(r), "no valido"});
        return falla("ERESPL");
      }
      const macro::Elemento& e1 = d.elementos[m - 1].front();
      const int p = e1.kpd;
      const double L = d.LMEP[m - 1], iz = d.propep(p, 15), iy = d.propep(p, 14);
      const double lambda = std::max(iz > 0 ? d.beta(m, 1) * L / iz : 0.0, iy > 0 ? d.beta(m, 2) * L / iy : 0.0);
      const double s1 = d.sigm(e1.kpg, 1), s2 = d.sigm(e1.kpg, 2), s3 = d.sigm(e1.kpg, 3);
      const double E = d.PROM[e1.kmat - 1];
      double N = 0, Mz = 0, My = 0, valor = 0;
      int chapa = 0;
      if (macro::ESFMEP(d, j, m, N, Mz, My) != 0) return 1;
      if (!hecho[p]) {
        // GEOPER() receives no profile number, so it has to stay after DATPER(p) for the same
        // profile. The flag is set last, once geometry, row and axes are complete.
        if (DATPER(p) != 0) return 1;
        if (FilaPerfil(p, filas[p]) != 0) return falla("ERESPL");
        perfiles[p] = GEOPER();
        GeoPer& g = perfiles[p];
        g.EJES[3] = filas[p].AUX[0], g.EJES[4] = filas[p].AUX[1], g.EJES[5] = filas[p].AUX[6];
        hecho[p] = 1;
      }
      const GeoPer& g = perfiles[p];
      const PropiedadesPerfil& f = filas[p];
      // Zero axial force goes to the stress-based check, so pure bending is still examined plate
      // by plate.
      if (N < 0) {
        if (PLCOMP(g, L, s1, lambda, f0, valor, chapa) != 0) return 1;
      } else {
        int ea = 0, eb = 0;
        if (!macro::extremos(d, m, ea, eb)) return falla("PLFLEXP");
        // The section forces at both ends of the member: opposite to the end forces at the
        // first end of the chain, equal to them at its last.
        double esf[2][6] = {};
        const macro::Elemento* fin[2] = {&d.elementos[m - 1][ea], &d.elementos[m - 1][eb]};
        for (int s = 0; s < 2; ++s) {
          int n = 0;
          double v[6] = {};
          if (inf_esfs(fin[s]->e, j, s == 0 ? "ESF1" : "ESF2", n, v) != 0) return falla("PLFLEXP");
          // Components beyond the n delivered stay 0.
          for (int c = 0; c < 6 && c < n; ++c) esf[s][c] = s == 0 ? -v[c] : v[c];
        }
        TensionesChapa t[NPL];
        for (int k = 0; k < NPL; ++k)
          for (int q = 0; q < 2; ++q) {
            const double* P = g.COOR[g.INCI[k][q] - 1];
            for (int s = 0; s < 2; ++s) {
              double ten[4];
              if (TensionPunto(g, f, esf[s], "SEJPRI  ", P[0], P[1], "SEJREF  ", ten) != 0) return 1;
              t[k].s[q][s] = ten[0], t[k].t[q][s] = ten[1] + ten[2];
            }
          }
        if (PLFLEXP(g, t, L, s1, s2, E, s3, f0, valor, chapa) != 0) return 1;
      }
      // Records the restriction number r, where MRESTPG_V records the macro-element number.
      if (!macro::anota(REST, I_REST, NREST, K, valor, r, j, "ERESPL")) return 1;
    }
  return 0;
}

}  // namespace korvane
