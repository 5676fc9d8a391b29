// Buckling data of a steel bar for the NBE-MV member checks: effective-length factors, radii of
// gyration, slenderness, buckling lengths and the buckling coefficients of both planes.
#include <cmath>
#include <string>

#include "checks/checks.h"
#include "files/files.h"
#include "platform/rt/formato.h"
#include "platform/rt/globals.h"
#include "platform/rt/unidades.h"
#include "info/info.h"
#include "memory/memory.h"
#include "platform/rt/texto.h"

namespace korvane {

namespace {
// Answers one request word about bar NE with a single number. Inf_Pandeo_MV has DatosPandeoMV read
// the bar's data through Inf_elems, choose the two beta factors from the structural type and pass
// each plane through Esbeltez and then CoefPandeoOmega, which needs the slenderness. In the arrays
// filled here, index 0 serves the words ending in 1 and index 1 those ending in 2. Nothing is kept
// between calls, so each request works out the whole set again.
constexpr double kPi2 = 9.869604401090658;
}  // namespace

double CoefPandeoOmega(double lambda, double sigma, double E) {
  if (lambda == 0) return 1.0;
  const double scr = kPi2 * E / (lambda * lambda);
  // The negated test also catches a NaN, which a plain scr <= 0 would let through to the root.
  if (!(scr > 0)) {
    AVISOT("ATENCION_NoA", "SigmaCri <= 0.0 en CoefPandeoOmega");
    return 1.0e30;
  }
  // With x = sigma / scr the root's argument is 0.4225x² - 0.35x + 0.25, positive for every real
  // x. For x = 0 the result is 0.5 + 0.5 = 1; for x = 1, k is 1.15 and the result about 1.72.
  const double k = 0.65 * sigma / scr + 0.5;
  return k + std::sqrt(k * k - sigma / scr);
}

void Esbeltez(double L, double A, double I, double beta, double& i, double& Lp, double& lambda) {
  if (A > 0) {
    i = std::sqrt(I / A);
  } else {
    AVISOT("ATENCION_NoA", "Area <= cero en sub. Esbeltez");
    // A tiny radius instead of zero keeps the division below defined; a 3.0 buckling length then
    // gives a slenderness of 3e30.
    i = 1.0e-30;
  }
  Lp = beta * L;
  lambda = Lp / i;
}

int DatosPandeoMV(int NE, int NC, DatosPandeo& r) {
  int k[32] = {};
  double d[32] = {};
  std::string t;
  // Each request reuses k, d and t, so a text or integer answer must be taken before the next
  // call. The int thrown on failure is caught below and becomes falla().
  auto pide = [&](const char* w) {
    if (Inf_elems(NE, w, k, d, t) != 0) throw 1;
    return d[0];
  };
  auto falla = [] {
    EstadoProceso = 1;
    AVISOT("ATENCION_NoA", "En Inf_Pandeo");
    return 1;
  };
  double E = 0, I1 = 0, I2 = 0, sP = 0, A = 0, L = 0;
  int TIPE = 0;
  try {
    E = pide("E");
    pide("TIPP");
    const bool angulo = t.compare(0, 2, "LS") == 0;
    I1 = pide(angulo ? "In" : "Iz");
    I2 = pide(angulo ? "Im" : "Iy");
    sP = pide("SigP");
    A = pide("A");
    L = pide("LONG");
    // A design without structural types has the code 0 for every bar.
    int tipos = 0;
    if (EXISTE("I_CARD", tipos) != 0) throw 1;
    if (tipos) {
      pide("TIPE");
      TIPE = k[0];
    }
  } catch (int) {
    return falla();
  }
  double b1 = 1.0, b2 = 1.0;
  if (TIPE != 0) {
    // codi5e works on the copy c, so TIPE reaches the beta functions unchanged.
    int dg[5], c = TIPE;
    if (codi5e(dg[0], dg[1], dg[2], dg[3], dg[4], c, "DECO") != 0) return falla();
    // An invalid code is said and leaves EstadoProceso 1; the factors follow its digits all the
    // same, as for every element of the run, and the run ends failed.
    static_cast<void>(ChequeoTipoEstructural(dg[0], dg[1], dg[2], dg[3], dg[4]));
    switch (dg[0]) {
      case 1:
        if (dg[1] != 1) {
          const std::string l[2] = {"Beta piezas seccion constante sometidas", "a  compresion variable no implementado"};
          AVISOS("SEGUIR", l, 50, 2);
          return falla();
        }
        if (beta_psc_ccu(TIPE, b1) != 0) return falla();
        b2 = b1;
        break;
      case 2:
        if (beta_bet(NE, NC, TIPE, b1, b2) != 0) return falla();
        break;
      case 3: {
        const std::string l[2] = {"Beta estructuras de soportes porticados ", "de una altura no implementado"};
        AVISOS("SEGUIR", l, 50, 2);
        return falla();
      }
      case 4:
        if (beta_pil(NE, TIPE, b1, b2) != 0) return falla();
        break;
      // Both factors stay at 1.0, as they do for code 0.
      case 5:
        break;
      default:
        AVISOT("SEGUIR", rt::formatea1("'Tipo estructural: ',I2,' no válido'", {static_cast<long long>(dg[0])}));
        return falla();
    }
  }
  r.beta[0] = b1, r.beta[1] = b2;
  Esbeltez(L, A, I1, b1, r.radio[0], r.Lp[0], r.lambda[0]);
  Esbeltez(L, A, I2, b2, r.radio[1], r.Lp[1], r.lambda[1]);
  r.omega[0] = CoefPandeoOmega(r.lambda[0], sP, E);
  r.omega[1] = CoefPandeoOmega(r.lambda[1], sP, E);
  return 0;
}

int Inf_Pandeo_MV(int NE, int NC, std::string_view ORDEN, int& /*IVAL*/, double& DVAL,
                  std::string& /*CVAL*/) {
  const std::string w = rellena(ORDEN, 4);
  DatosPandeo r;
  if (DatosPandeoMV(NE, NC, r) != 0) return 1;
  // WMAX has no '2' and leaves p at 0, which its branch doesn't use.
  const int p = w.find('2') != std::string::npos ? 1 : 0;
  if (w == "BE1 " || w == "BE2 ") DVAL = r.beta[p];
  else if (w == "RG1 " || w == "RG2 ") DVAL = r.radio[p];
  else if (w == "ESB1" || w == "ESB2") DVAL = r.lambda[p];
  else if (w == "LP1 " || w == "LP2 ") DVAL = r.Lp[p];
  else if (w == "W1  " || w == "W2  ") DVAL = r.omega[p];
  else if (w == "WMAX") DVAL = r.omega[1] > r.omega[0] ? r.omega[1] : r.omega[0];
  else {
    AVISOT("ATENCION_NoA", rt::formatea1("'Argumento orden0 ',A4,' no válido'", {std::string_view(w)}));
    EstadoProceso = 1;
    AVISOT("ATENCION_NoA", "En Inf_Pandeo");
    return 1;
  }
  return 0;
}

}  // namespace korvane
