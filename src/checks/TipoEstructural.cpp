// Structural-type code of a bar and its effective-length factors: members of uniform section,
// lattice bars (by their aligned and bracing neighbours), columns (by the fixity of their ends).
#include <algorithm>
#include <cmath>
#include <string>

#include "checks/checks.h"
#include "checks/comun.h"
#include "files/files.h"
#include "platform/rt/formato.h"
#include "platform/rt/globals.h"
#include "platform/rt/unidades.h"
#include "info/info.h"
#include "platform/rt/formato.h"

namespace korvane {

using comprobacion::falla;
using comprobacion::registro;

namespace {

using L_ = long long;

// Splits a packed type code into its five digits through codi5e, working on a copy so the caller's
// TIPE cannot change.
int digitos(int TIPE, int d[5]) {
  int c = TIPE;
  return codi5e(d[0], d[1], d[2], d[3], d[4], c, "DECO");
}

// The digits are judged together: the first picks the family, which decides the ranges of the
// second and third. For example 1,1,5 passes but 1,3,5 does not, whatever the last two digits are.
bool valido(const int d[5]) {
  const int d1 = d[0], d2 = d[1], d3 = d[2];
  if (d[3] < 1 || d[3] > 4 || (d[4] != 1 && d[4] != 2)) return false;
  switch (d1) {
    case 1: return (d2 == 1 && d3 >= 1 && d3 <= 5) || d2 == 2 || (d2 == 3 && d3 >= 1 && d3 <= 4);
    case 2: return d2 >= 1 && d2 <= 5 && d3 >= 1 && d3 <= 6;
    case 3: return (d2 == 1 && d3 >= 1 && d3 <= 7) || d2 == 2 || (d2 == 3 && d3 >= 1 && d3 <= 3);
    // Every column bracing type has its factors.
    case 4: return d2 >= 1 && d2 <= 4;
    case 5: return true;
  }
  return false;
}

// ok is only ever cleared here, so one flag can gather several queries; the caller sets it to true
// first and tests it once at the end.
double dato(int e, const char* w, bool& ok) {
  int k[32] = {};
  double d[32] = {};
  std::string t;
  if (Inf_elems(e, w, k, d, t) != 0) ok = false;
  return d[0];
}

int fallaPilar() {
  registro({"Llega a la sub beta_pil un tipoes no valido"});
  falla("beta_pil");
  AVISOT("SEGUIR", "** ERROR ** en cálculo de pandeo");
  return 1;
}

}  // namespace

int ChequeoTipoEstructural(int d1, int d2, int d3, int d4, int d5) {
  const int d[5] = {d1, d2, d3, d4, d5};
  if (valido(d)) return 0;
  AVISOT("ERROR_NoA", "** ERROR ** en el chequeo del Tipo estructural");
  if (IFERR)
    rt::escribeFormato(IFERR, "1X,'Tipo estructural NO VALIDO '/1X,'Tipo introducido: '/1X,' int1= ',I3,' int2= ',I3,' int3= ',I3,' int4= ',I3,' int5= ',I3",
                       {static_cast<L_>(d1), static_cast<L_>(d2), static_cast<L_>(d3), static_cast<L_>(d4), static_cast<L_>(d5)});
  // The process state is set even when no errors file is open, so the caller can detect the
  // invalid code without the record.
  EstadoProceso = 1;
  return 1;
}

int beta_psc_ccu(int TIPE, double& beta) {
  int d[5];
  digitos(TIPE, d);
  // Narrower than the general check: a code starting 1,2 or 1,3 passes ChequeoTipoEstructural but
  // is refused here.
  if (d[0] != 1 || d[1] != 1) {
    registro({"Tipo estructuralno valido "});
    return falla("beta_psc_ccu");
  }
  switch (d[2]) {
    case 1: case 4: beta = 1.0; return 0;
    case 2: beta = 0.5; return 0;
    case 3: beta = 0.7; return 0;
    case 5: beta = 2.0; return 0;
  }
  registro({"Tipo estructural no valido "});
  return falla("beta_psc_ccu");
}

double BetaAlineada(double c1, double c2) {
  const double mx = std::max(c1, c2);
  // With neither bar compressed the rule has nothing to share.
  if (mx <= 1e-8) return 1.0;
  // Equal compressions give 1.0, and an unloaded second bar gives 0.75. A second bar in tension
  // enters as a negative minimum and lowers the factor further: 100 and -100 give 0.5.
  return 0.75 + 0.25 * std::min(c1, c2) / mx;
}

int BetaArriostrada(double N, double Nb, double L, double Lb, double& beta) {
  // N the compression of the bar, Nb the tension of the bracing bar.
  if (N <= 1e-8 || Lb <= 0) {
    beta = 1.0;
    return 0;
  }
  // Tension in the bracing bar lowers the root and compression (negative Nb) raises it. With equal
  // lengths and N = 100, Nb = 48 gives r = 0.64 and beta 0.8, while Nb = -75 gives 1.5625 and
  // 1.25.
  const double r = 1.0 - 0.75 * (Nb * L) / (N * Lb);
  if (r < 1.0e-8) {
    registro({"Raiz negativa: ", r});
    return 1;
  }
  // The floor governs once r drops below 0.25: Nb = 120 in the same case gives r = 0.1, whose root
  // of about 0.32 becomes 0.5.
  beta = std::max(std::sqrt(r), 0.5);
  return 0;
}

// The second digit fixes b1 from constants. The third either fixes b2 or makes it depend on the
// axial forces of load state NC, so b2 can differ between load states for the same bar.
int beta_bet(int NE, int NC, int TIPE, double& b1, double& b2) {
  int d[5];
  digitos(TIPE, d);
  if (d[0] != 2) {
    registro({"Llega a la sub beta_bet un tipoes no valido"});
    return falla("beta_bet");
  }
  switch (d[1]) {
    case 1: case 2: b1 = 1.0; break;
    case 3: case 4: b1 = 0.8; break;
    case 5: b1 = 1.6; break;
  }
  const int d3 = d[2];
  if (d3 == 1 || d3 == 3) b2 = 1.0;
  if (d3 == 6) b2 = 2.0;
  if (d3 == 2 || d3 == 5 || d3 == 4) {
    double N = 0, Na = 0;
    std::string tipo;
    int nali = 0, ierr = 1;
    if (d3 != 4) {
      // The aligned bar at the first end, else at the second.
      std::string aviso = "NO";
      if (BARRAS_ALI(NE, "I", nali, ierr, aviso) != 0) return falla("beta_bet");
      // Only "none found" (1) moves the search to the second end; several aligned bars (2) at the
      // first end go straight to the failure below.
      if (ierr == 1) {
        aviso = "SI";
        if (BARRAS_ALI(NE, "f", nali, ierr, aviso) != 0) return falla("beta_bet");
      }
      if (ierr != 0) return falla("beta_bet");
      if (AxialBarra(NE, NC, N, tipo) != 0 || AxialBarra(nali, NC, Na, tipo) != 0) return falla("beta_bet");
      // The compressions of both bars.
      b2 = BetaAlineada(-N, -Na);
      // Strong tension in the aligned bar would take the factor below one half: compressions 100
      // and -200 give 0.25, raised here to 0.5.
      if (d3 == 5) b2 = std::max(b2, 0.5);
    } else {
      int narr[2] = {0, 0};
      if (BARRAS_CR(NE, nali, narr, "SI", ierr) != 0) return falla("beta_bet");
      if (ierr != 0) return falla("beta_bet");
      bool ok = true;
      const double L = dato(NE, "LONG", ok), Lb = dato(narr[0], "LONG", ok);
      if (!ok || AxialBarra(NE, NC, N, tipo) != 0 || AxialBarra(narr[0], NC, Na, tipo) != 0)
        return falla("beta_bet");
      // AxialBarra counts tension as positive, so only the bar's own force changes sign; Na is
      // already the tension that the rule expects.
      if (BetaArriostrada(-N, Na, L, Lb, b2) != 0) return falla("beta_bet");
    }
  }
  return 0;
}

int BetaColumna(int d2, double e1, double e2, double& beta) {
  const double s = e1 + e2, p = e1 * e2;
  // Non-sway check values: both ends pinned (0, 0) give 1.0, one fixed 1.4/2 = 0.7, both fixed
  // 0.64/1.28 = 0.5.
  if (d2 == 2) {
    beta = (3 - 1.6 * s + 0.84 * p) / (3 - s + 0.28 * p);
    return 0;
  }
  if (s + 5.5 * p <= 0) return 1;  // a sway column pinned at both ends is a mechanism
  // Sway check values: both ends fixed give sqrt(7.5/7.5) = 1.0, one fixed and one pinned
  // sqrt(4/1) = 2.0.
  beta = std::sqrt((1.6 + 2.4 * s + 1.1 * p) / (s + 5.5 * p));
  return 0;
}

int GradoEmpotramiento(int NE, int nudo, double& G1, double& G2) {
  int nali = 0, vigas[2] = {0, 0};
  bool ok = true;
  if (BarrasEnNudo(NE, nudo, nali, vigas) != 0) return falla("GradoEmpotramiento");
  // K = I/L of each bar; an absent bar has I 0 and L 1.
  auto K = [&](int e, const char* inercia) { return e > 0 ? dato(e, inercia, ok) / dato(e, "LONG", ok) : 0.0; };
  for (int plano = 1; plano <= 2; ++plano) {
    const char* I = plano == 1 ? "Iz" : "Iy";
    // The fixity runs from 0 with no beams towards 1 as the beams outweigh the columns: beams
    // totalling 200 against two columns of 100 each give 0.5.
    const double kb = K(vigas[0], I) + K(vigas[1], I), kt = K(nali, I) + K(NE, I) + kb;
    (plano == 1 ? G1 : G2) = kt > 0 ? kb / kt : 0.0;
  }
  if (!ok) return falla("GradoEmpotramiento");
  return 0;
}

int beta_pil(int NE, int TIPE, double& b1, double& b2) {
  int d[5];
  digitos(TIPE, d);
  if (d[0] != 4) return fallaPilar();
  const int d2 = d[1], d3 = d[2];
  // These two bracing types return before the third digit is looked at, so its value does not
  // matter for them.
  if (d2 == 1 || d2 == 4) {
    b1 = b2 = 1.0;
    return 0;
  }
  if ((d2 != 2 && d2 != 3) || d3 < 1 || d3 > 8) return fallaPilar();
  // The fixities at the first (I) and second (J) end of the column.
  double gI[2] = {0, 0}, gJ[2] = {0, 0};
  // Only these layouts use computed fixities; 1, 2 and 8 consist of fully fixed or pinned ends and
  // need no search of the neighbouring bars.
  if (d3 >= 3 && d3 <= 7) {
    int k[32] = {};
    double dd[32] = {};
    std::string t;
    if (Inf_elems(NE, "NUDS", k, dd, t) != 0) return falla("beta_pil");
    if (GradoEmpotramiento(NE, k[0], gI[0], gI[1]) != 0 || GradoEmpotramiento(NE, k[1], gJ[0], gJ[1]) != 0)
      return 1;
  }
  // Rows are the planes and columns the ends (I, J). Entries that a case does not set stay 0, a
  // pinned end: case 3 leaves plane 1 pinned at J and plane 2 pinned at I.
  double e[2][2] = {};
  switch (d3) {
    case 1: e[0][0] = 1, e[0][1] = 0, e[1][0] = 0, e[1][1] = 1; break;
    case 2: e[0][0] = 0, e[0][1] = 1, e[1][0] = 1, e[1][1] = 0; break;
    case 3: e[0][0] = gI[0], e[1][1] = gJ[1]; break;
    case 4: e[0][1] = gJ[0], e[1][0] = gI[1]; break;
    case 5: e[0][0] = gI[0], e[0][1] = 1, e[1][0] = 1, e[1][1] = gJ[1]; break;
    case 6: e[0][0] = 1, e[0][1] = gJ[0], e[1][0] = gI[1], e[1][1] = 1; break;
    case 7: e[0][0] = gI[0], e[0][1] = gJ[0], e[1][0] = gI[1], e[1][1] = gJ[1]; break;
    case 8: e[0][0] = e[0][1] = e[1][0] = e[1][1] = 1; break;
  }
  double* b[2] = {&b1, &b2};
  // Each plane writes straight to its output, so b1 may already hold a new value when plane 2
  // fails.
  for (int p = 0; p < 2; ++p)
    if (BetaColumna(d2, e[p][0], e[p][1], *b[p]) != 0) {
      registro({" **ERROR** Pilar traslacional articulado en ambos extremos (mecanismo). Elemento", static_cast<L_>(NE)});
      return falla("beta_pil");
    }
  return 0;
}

}  // namespace korvane
