// Reinforced-concrete members in the stress block: bending of beams (with the minimum
// reinforcement of rectangular beams), bending with axial force of columns, shear and torsion,
// each end's values combined into the member's one constraint value.
#include <algorithm>
#include <cmath>
#include <string>

#include "checks/checks.h"
#include "checks/comun.h"
#include "files/files.h"
#include "info/info.h"
#include "memory/memory.h"
#include "optdata/optdata.h"
#include "platform/rt/formato.h"
#include "platform/rt/numeros.h"
#include "platform/rt/texto.h"
#include "platform/rt/tipos_elemento.h"
#include "platform/rt/unidades.h"

namespace korvane {

using comprobacion::falla;
using comprobacion::registro;

namespace {

using L_ = long long;

// The concrete data of an element and its twelve end forces.
struct Miembro {
  // Fields that a profile family does not read stay at zero. The forces come six per end, so end k
  // starts at v[6 k]: MZ(1) is v[11].
  int e = 0;
  double fyk = 0, cma = 0, fck = 0, cmh = 0, fykt = 0, rec = 0;
  double h = 0, b = 0, hf = 0, bw = 0, as = 0, ai = 0, al = 0, d = 0, at = 0;
  double v[12] = {};
  double FX(int k) const { return v[6 * k]; }
  double FY(int k) const { return v[1 + 6 * k]; }
  double FZ(int k) const { return v[2 + 6 * k]; }
  double MX(int k) const { return v[3 + 6 * k]; }
  double MY(int k) const { return v[4 + 6 * k]; }
  double MZ(int k) const { return v[5 + 6 * k]; }
};

// Each keyword is paired with a pointer to the field it fills, so a caller lists just the data its
// family has. The reading stops at the first failure, and the forces of j are read last; on false,
// m may be partly filled.
bool lee(int e, int j, std::initializer_list<std::pair<const char*, double Miembro::*>> palabras, Miembro& m) {
  m.e = e;
  int n = 0;
  std::string t;
  for (const auto& [w, campo] : palabras)
    if (INF_E_H(e, w, n, m.*campo, t) != 0) return false;
  return EsfuerzosH(e, j, m.v) == 0;
}

using M = Miembro;
// A macro, since these entries must expand inside a caller's braced list. It relies on M naming
// Miembro at the point of use, so a local variable called M there would break it.
#define COMUNES {"fyk ", &M::fyk}, {"cma ", &M::cma}, {"fck ", &M::fck}, {"cmh ", &M::cmh}, {"rec ", &M::rec}

// The check's value: the Kreisselmeier-Steinhauser aggregate of its constraints; its status.
int ks(std::initializer_list<double> g, double& valor) {
  // kSinCapacidad depends on this value: -200 / 10 = -20. Changing rho means changing that
  // constant with it.
  double rho = 10.0;
  return C_REST("KRST", rho, static_cast<int>(g.size()), g.begin(), valor);
}

// A zero IFSAL means no listing, and the line is dropped.
void listado(const std::string& linea) {
  if (IFSAL) rt::escribeLinea(IFSAL, linea);
}

void noTrabaja(int e) { listado(rt::listaLibre({"El elemento ", static_cast<L_>(e), " no trabaja"})); }

// The moment tolerances of the rectangular beam: (about z, about y).
void tolerancias(double& tz, double& ty) {
  // The limits follow the unit system so that they stand for about the same moment in each: 10 in
  // SI is 0.01 in mkN. The limit about y is some 2000 times the one about z, so a much larger MY
  // is still taken as no bending.
  const std::string s = rellena(paramsControl.SISUNI, 4);
  if (s == "mt  ") tz = 0.001, ty = 2.0;
  else if (s == "SI  ") tz = 10.0, ty = 20000.0;
  else if (s == "cmkp") tz = 102.0, ty = 200000.0;
  else if (s == "mkN " || s == "mmkN") tz = 0.01, ty = 20.0;
  else tz = 1.0, ty = 2000.0;
}

// Only a frame bar in space has a profile family checked here.
bool porticoEspacial(const std::string& tipa) {
  // An unknown type gives a null pointer and counts as not being such a bar.
  const TipoElemento* t = tipoDeElemento(tipa);
  return t != nullptr && t->barraEspacial() && t->rigida();
}

// A return of 0 does not mean that tipp was read: for an element other than a space frame bar it
// is left untouched. Callers must test tipa with porticoEspacial before they use tipp, which comes
// padded to four characters for the comparisons.
int tipoDe(int e, const char* rutina, std::string& tipa, std::string& tipp) {
  int n = 0;
  double x = 0;
  if (TipoBarraH(e, tipa) != 0) return falla(rutina);
  if (!porticoEspacial(tipa)) return 0;
  if (INF_E_H(e, "TIPP", n, x, tipp) != 0) return falla(rutina);
  tipp = rellena(tipp, 4);
  return 0;
}

int familiaNoValida(const std::string& tipp, const char* rutina) {
  registro({" **ERROR**"});
  registro({" Tipo de perfil ", std::string_view(tipp), " no valido"});
  return falla(rutina);
}
int elementoNoValido(const std::string& tipa, const char* rutina) {
  registro({" **ERROR**"});
  registro({" Tipo de Elemento ", std::string_view(tipa), " no implementado"});
  return falla(rutina);
}

// An end whose section has no tension steel, as a design at the lower bound of a reinforcement
// may have: the section check has no ultimate moment for it (the concrete takes no tension).
// Without a moment there is nothing to carry; with one, the end carries none of it, which is no
// reason to end the run: its two values are the most violated that the combination tells apart
// (its exponents stop at 200, i.e. at -200/rho), so that the optimiser sees a violated
// constraint and goes on. The user is told once per element and command.
constexpr double kSinCapacidad = -20.0;

std::string recortaAmbosTexto(const std::string& t) { return std::string(recortaAmbos(t)); }

// Stands in for the section check and the minimum reinforcement of one end, since both need a
// positive steel area. An end without moment gets 1, the value of an unloaded constraint.
void sinTraccion(int e, int extremo, double M, bool sinMomento, double& g, double& gm) {
  if (sinMomento) {
    g = gm = 1.0;
    return;
  }
  g = gm = kSinCapacidad;
  // The key holds the element but not the end, so if both ends lack steel, the message names just
  // the first one found.
  if (!PrimeraVezEnOrden("TENN_H " + std::to_string(e))) return;
  const std::string unidad(recorta(etiquetasUnidad.momento));
  const std::vector<std::string> l = {
      "* ATENCION * Flexión del elemento " + std::to_string(e) + ", extremo " + std::to_string(extremo) +
          ": sin armadura de tracción",
      "   (área 0), la sección no resiste su momento de " + recortaAmbosTexto(rt::formatea1("1PE11.4", {M})) +
          (unidad.empty() ? "" : " " + unidad) + ":",
      "   la restricción se da por incumplida (" + recortaAmbosTexto(rt::formatea1("F6.1", {kSinCapacidad})) +
          ").",
      "   Si el diseño se detiene ahí, suba el límite inferior de esa armadura en",
      "   *VARIABLES DE DISENO."};
  AVISOS("SEGUIR", l, 80, static_cast<int>(l.size()));
}

}  // namespace

// Gives 1 - Amin / Ast, negative when the steel is below the minimum. Ast must not be zero;
// TENN_H_VHSR sends that case to sinTraccion first.
double AMIN_H_VHSR(double M, double Ast, double fcd, double h, double rec, double Ac, double fyd) {
  const double A0 = 0.04 * fcd * Ac / fyd;
  double Amin = A0;
  // The moment by its size; a moment beyond the rectangle's block keeps the basic minimum.
  const double U = fcd * Ac, q = 2 * std::fabs(M) / ((h - rec) * U);
  // Below the basic minimum, the steel that the moment needs is found from the rectangular block,
  // and q < 1 keeps the root real. For q = 0.0396 the root is 0.98, so Areq = 0.02 U / fyd and
  // Amin = 1.25 x 0.02 = 0.025 U / fyd instead of 0.04. At a needed 0.04 the factor is 1 and Amin
  // equals A0, so the two rules join.
  if (Ast < A0 && q < 1) {
    const double Areq = (1 - std::sqrt(1 - q)) * U / fyd;
    Amin = (1.5 - 12.5 * Areq * fyd / U) * Areq;
  }
  return 1 - Amin / Ast;
}

int TENN_H_VHSR(int e, int j, double& valor) {
  Miembro m;
  if (!lee(e, j, {COMUNES, {"h   ", &M::h}, {"b   ", &M::b}, {"as  ", &M::as}, {"ai  ", &M::ai}}, m))
    return falla("TENN_H_VHSR");
  double tz = 0, ty = 0;
  tolerancias(tz, ty);
  // An axis counts as free of bending just when both ends are within its limit; the choice of axis
  // therefore holds for the whole beam.
  const bool sinY = std::fabs(m.MY(0)) <= ty && std::fabs(m.MY(1)) <= ty;
  const bool sinZ = std::fabs(m.MZ(0)) <= tz && std::fabs(m.MZ(1)) <= tz;
  if (sinY && sinZ) {
    noTrabaja(e);
    // Four values, as for a loaded beam, so that the aggregate is formed from the same number of
    // constraints in either case.
    return ks({1.0, 1.0, 1.0, 1.0}, valor);
  }
  if (!sinY && !sinZ) {
    registro({"Flexion esviada simple no implementada"});
    registro({"ke,mz1,mz2,my1,my2", static_cast<L_>(e), m.MZ(0), m.MZ(1), m.MY(0), m.MY(1)});
    return falla("TENN_H_VHSR");
  }
  const double M1 = sinY ? m.MZ(0) : m.MY(0), M2 = sinY ? m.MZ(1) : m.MY(1);
  const double fcd = m.fck / m.cmh, fyd = m.fyk / m.cma, tol = sinY ? tz : ty;
  double g[2], gm[2];
  for (int k = 0; k < 2; ++k) {
    const double Mk = k == 0 ? M1 : M2;
    // End moments of opposite sign bend the beam the same way, hence the reversed test at the
    // second end: M1 = -50 and M2 = 50 both put the tension in ai. With the opposite signs, as is
    // the tension steel and ai the compression one.
    const bool inferior = k == 0 ? M1 <= 0 : M2 > 0;
    const double Ast = inferior ? m.ai : m.as, Asc = inferior ? m.as : m.ai;
    // CMFSSR rejects a section without tension steel as an input error, which would stop the
    // evaluation, so this case must be taken out before the call.
    if (Ast <= 0.0) {
      sinTraccion(e, k + 1, Mk, std::fabs(Mk) <= tol, g[k], gm[k]);
      continue;
    }
    double Mu = 0;
    if (CMFSSR(m.b, m.h, m.rec, m.fyk, m.cma, m.fck, m.cmh, Ast, Asc, Mu) != 0) return falla("TENN_H_VHSR");
    // The unused share of the capacity: a moment of 80 against 100 gives 0.2, and 120 gives -0.2.
    // Zero is the limit.
    g[k] = 1 - std::fabs(Mk) / Mu;
    gm[k] = AMIN_H_VHSR(Mk, Ast, fcd, m.h, m.rec, m.b * m.h, fyd);
  }
  return ks({g[0], g[1], gm[0], gm[1]}, valor);
}

int TENN_H_VHST(int e, int j, double& valor) {
  Miembro m;
  if (!lee(e, j, {COMUNES, {"h   ", &M::h}, {"b   ", &M::b}, {"as  ", &M::as}, {"ai  ", &M::ai},
                  {"hf  ", &M::hf}, {"bw  ", &M::bw}}, m))
    return falla("TENN_H_VHST");
  // A fixed threshold, the same in every unit system, unlike the limits of the rectangular beam.
  const double t = 1.0e-5;
  const bool sinY = std::fabs(m.MY(0)) <= t && std::fabs(m.MY(1)) <= t;
  const bool sinZ = std::fabs(m.MZ(0)) <= t && std::fabs(m.MZ(1)) <= t;
  if (sinY && sinZ) {
    noTrabaja(e);
    return ks({1.0, 1.0}, valor);
  }
  // Bending of a T about its web axis has no check: the evaluation cannot go on with no value.
  if (!sinY) {
    listado(sinZ ? "Flexion simple alrededor del eje y local no implementada para secciones en T"
                 : "Flexion esviada simple no implementada para secciones en T");
    registro({sinZ ? "Flexion simple alrededor del eje y local no implementada para secciones en T"
                   : "Flexion esviada simple no implementada para secciones en T"});
    registro({"ke,mz1,mz2,my1,my2", static_cast<L_>(e), m.MZ(0), m.MZ(1), m.MY(0), m.MY(1)});
    return falla("TENN_H_VHST");
  }
  double g[2];
  for (int k = 0; k < 2; ++k) {
    const double Mk = m.MZ(k);
    // As in the rectangular beam, the sign test is reversed at the second end. A normal T has its
    // flange compressed and ai in tension; otherwise the section is checked as an inverted T, with
    // as and ai exchanging their roles. A zero moment takes the normal T.
    const bool normal = k == 0 ? Mk <= 0 : Mk >= 0;
    double Mu = 0;
    const int r = normal ? CMFSST(m.b, m.h, m.bw, m.hf, m.rec, m.fyk, m.cma, m.fck, m.cmh, m.ai, m.as, Mu)
                         : CMFSTI(m.b, m.h, m.bw, m.hf, m.rec, m.fyk, m.cma, m.fck, m.cmh, m.as, m.ai, Mu);
    if (r != 0) return falla("TENN_H_VHST");
    g[k] = 1 - std::fabs(Mk) / Mu;
  }
  return ks({g[0], g[1]}, valor);
}

namespace {

int pilar(int e, int j, bool circular, double& valor) {
  const char* rutina = circular ? "TENN_H_PHSC" : "TENN_H_PHSR";
  Miembro m;
  const bool ok = circular ? lee(e, j, {COMUNES, {"d   ", &M::d}, {"al  ", &M::al}}, m)
                           : lee(e, j, {COMUNES, {"h   ", &M::h}, {"b   ", &M::b}, {"al  ", &M::al}}, m);
  if (!ok) return falla(rutina);
  // End forces in equilibrium have opposite signs, so the second is negated and compression is
  // positive at both ends: FX of 500 and -500 give 500 twice.
  const double N[2] = {m.FX(0), -m.FX(1)};
  if (N[0] < 0 || N[1] < 0) {
    registro({"ERROR En TENT_H"});
    registro({"El pilar ", static_cast<L_>(e), " trabaja a traccion"});
    if (!circular) registro({"fx1= ", m.FX(0), "   fx2=", m.FX(1)});
    return falla(rutina);
  }
  const double t = 1.0e-5;
  // Each axis is judged on both ends together, so the two ends go through the same kind of check
  // even if one of them has no moment.
  const bool sinZ = std::fabs(m.MZ(0)) <= t && std::fabs(m.MZ(1)) <= t;
  const bool sinY = std::fabs(m.MY(0)) <= t && std::fabs(m.MY(1)) <= t;
  double g[2], x = 0;
  for (int k = 0; k < 2; ++k) {
    // With no moment the section's check at moment 0: the rectangle's minimum eccentricity,
    // the circle's search.
    const double Mk = sinZ && sinY ? 0.0 : !sinZ && sinY ? m.MZ(k) : sinZ ? m.MY(k) : 0.0;
    double Nu = 0;
    int r = 0;
    if (circular) {
      // Bending about both axes is reduced to its resultant, and the circle is checked in a single
      // plane.
      const double Mc = !sinZ && !sinY ? std::hypot(m.MY(k), m.MZ(k)) : Mk;
      // CMFRSC starts from half the diameter when x is not positive. With bending about both axes,
      // the second end starts instead from the depth found for the first, which shortens its
      // search.
      if (k == 0 || sinZ || sinY) x = 0;
      r = CMFRSC(m.d, m.rec, m.fyk, m.cma, m.fck, m.cmh, 8, m.al, N[k], Mc, Nu, x);
    } else if (!sinZ && !sinY) {
      // Three rows with three bars in the outer ones make eight bars, each with al / 8. The
      // uniaxial call below uses two rows of two, four corner bars with al / 4 each.
      r = CMFESR(m.b, m.h, m.rec, m.fyk, m.cma, m.fck, m.cmh, 3, 3, m.al, N[k], m.MY(k), m.MZ(k), Nu);
    } else {
      r = CMFRSR(m.b, m.h, m.rec, m.fyk, m.cma, m.fck, m.cmh, 2, 2, m.al, N[k], Mk, Nu);
    }
    if (r != 0) return falla(rutina);
    // Nu is the ultimate force at the eccentricity used by the section check, so the ratio
    // measures how far force and moment can grow together: N = 600 against Nu = 800 gives 0.25.
    g[k] = 1 - N[k] / Nu;
  }
  return ks({g[0], g[1]}, valor);
}

}  // namespace

int TENN_H_PHSR(int e, int j, double& valor) { return pilar(e, j, false, valor); }
int TENN_H_PHSC(int e, int j, double& valor) { return pilar(e, j, true, valor); }

int DTENN_H(int e, int j, double& valor) {
  std::string tipa, tipp;
  if (tipoDe(e, "DTENN_H", tipa, tipp) != 0) return 1;
  // The other bars carry no such stress: nothing to check.
  const TipoElemento* t = tipoDeElemento(tipa);
  // Success is returned here without writing valor, so the caller's previous value remains.
  if (t != nullptr && t->barra() && !porticoEspacial(tipa)) return 0;
  if (!porticoEspacial(tipa)) return elementoNoValido(tipa, "DTENN_H");
  if (tipp == "VHSR") return TENN_H_VHSR(e, j, valor);
  if (tipp == "VHST") return TENN_H_VHST(e, j, valor);
  if (tipp == "PHSR") return TENN_H_PHSR(e, j, valor);
  if (tipp == "PHSC") return TENN_H_PHSC(e, j, valor);
  return familiaNoValida(tipp, "DTENN_H");
}

// ---- Shear --------------------------------------------------------------------------------

namespace {

// The last branch of the reading serves VHSR and PHSR, which share their dimensions; despacho has
// already turned away other families. The shear at each end is the resultant of its two
// components, compared with the sum of the concrete's and the stirrups' resistances.
int cortante(int e, int j, const std::string& tipp, double& valor) {
  const std::string rutina = "TENT_H_" + tipp;
  Miembro m;
  bool ok = false;
  if (tipp == "VHST")
    ok = lee(e, j, {COMUNES, {"h   ", &M::h}, {"hf  ", &M::hf}, {"b   ", &M::b}, {"bw  ", &M::bw}, {"at  ", &M::at}}, m);
  else if (tipp == "PHSC")
    ok = lee(e, j, {COMUNES, {"d   ", &M::d}, {"at  ", &M::at}}, m);
  else
    ok = lee(e, j, {COMUNES, {"h   ", &M::h}, {"b   ", &M::b}, {"at  ", &M::at}}, m);
  if (!ok) return falla(rutina.c_str());
  const double V[2] = {std::hypot(m.FY(0), m.FZ(0)), std::hypot(m.FY(1), m.FZ(1))};
  double Vcu = 0, Vsu = 0;
  if (tipp == "PHSC") {
    // The cover as the fraction of the diameter that the circular check reads.
    if (CCSC(m.d, m.rec / m.d, m.fck, m.cmh, m.fyk, m.cma, m.at, Vcu, Vsu) != 0) return falla(rutina.c_str());
    const double g1 = 1 - V[0] / (Vcu + Vsu), g2 = 1 - V[1] / (Vcu + Vsu);
    // The circular column takes the plain minimum of its two ends, with no aggregate and no
    // minimum stirrup constraint.
    valor = g2 < g1 ? g2 : g1;
    return 0;
  }
  // The web width replaces the flange width in a T. r is the ratio of the design strengths of
  // concrete and steel, used below for the minimum stirrups.
  const double w = tipp == "VHST" ? m.bw : m.b, r = (m.fck / m.cmh) / (m.fyk / m.cma);
  if (CCSR(w, m.h, m.rec, m.fyk, m.cma, m.fck, m.cmh, m.at, Vcu, Vsu) != 0) return falla(rutina.c_str());
  // mm is negative when at is below 0.02 w r. With w = 0.3 and r = 0.04 that minimum is 0.00024,
  // and at = 0.0003 gives 1 - 0.8 = 0.2. at is a divisor and must not be zero. mm does not depend
  // on the end, yet enters once for each, next to that end's shear.
  const double Vu = Vcu + Vsu, mm = 1 - 0.02 * w * r / m.at;
  return ks({1 - V[0] / Vu, mm, 1 - V[1] / Vu, mm}, valor);
}

// The fields read must match the arguments of the family's TORU_ routine below, because one that
// is not listed would reach it as zero. The final branch of both chains is PHSC.
int torsion(int e, int j, const std::string& tipp, double& valor) {
  const std::string rutina = "TENTO_H_" + tipp;
  Miembro m;
  bool ok = false;
  if (tipp == "VHSR")
    ok = lee(e, j, {COMUNES, {"fykt", &M::fykt}, {"h   ", &M::h}, {"b   ", &M::b}, {"as  ", &M::as}, {"ai  ", &M::ai}, {"at  ", &M::at}}, m);
  else if (tipp == "VHST")
    ok = lee(e, j, {COMUNES, {"fykt", &M::fykt}, {"h   ", &M::h}, {"hf  ", &M::hf}, {"b   ", &M::b}, {"bw  ", &M::bw},
                    {"as  ", &M::as}, {"ai  ", &M::ai}, {"at  ", &M::at}}, m);
  else if (tipp == "PHSR")
    ok = lee(e, j, {COMUNES, {"fykt", &M::fykt}, {"h   ", &M::h}, {"b   ", &M::b}, {"al  ", &M::al}, {"at  ", &M::at}}, m);
  else
    ok = lee(e, j, {COMUNES, {"fykt", &M::fykt}, {"d   ", &M::d}, {"al  ", &M::al}, {"at  ", &M::at}}, m);
  if (!ok) return falla(rutina.c_str());
  // The stirrups are given per unit length: the divisor of their strength is 1.
  const double s = 1.0;
  double he = 0, he2 = 0, Tu[3] = {};
  int r = 0;
  if (tipp == "VHSR")
    r = TORU_VHSR(m.h, m.b, m.as, m.ai, m.at, he, s, m.fyk, m.cma, m.fck, m.cmh, m.fykt, Tu[0], Tu[1], Tu[2]);
  else if (tipp == "VHST")
    r = TORU_VHST(m.h, m.hf, m.b, m.bw, m.as, m.ai, m.at, he, he2, s, m.fyk, m.cma, m.fck, m.cmh, m.fykt, Tu[0],
                  Tu[1], Tu[2]);
  else if (tipp == "PHSR")
    r = TORU_PHSR(m.h, m.b, m.al, m.at, he, s, m.fyk, m.cma, m.fck, m.cmh, m.fykt, Tu[0], Tu[1], Tu[2]);
  else
    r = TORU_PHSC(m.d, m.al, m.at, he, s, m.fyk, m.cma, m.fck, m.cmh, m.fykt, Tu[0], Tu[1], Tu[2]);
  if (r != 0) return falla(rutina.c_str());
  // The result is the smallest margin over the three ultimate torques and the two ends, not an
  // aggregate. With torques of 50, 40 and 60 and end moments of 30 and -20, it is 1 - 30/40 =
  // 0.25. primero makes the first margin the starting value.
  double v = 0;
  bool primero = true;
  for (int i = 0; i < 3; ++i)
    for (int k = 0; k < 2; ++k) {
      const double g = 1 - std::fabs(m.MX(k)) / Tu[i];
      if (primero || g < v) v = g, primero = false;
    }
  valor = v;
  return 0;
}

// Common entry for shear and torsion: it settles type and family once, so that comprueba can rely
// on one of the four names. Here a bar that is not a rigid space bar is an error, whereas DTENN_H
// passes it over.
int despacho(int e, int j, double& valor, const char* rutina, int (*comprueba)(int, int, const std::string&, double&)) {
  std::string tipa, tipp;
  if (tipoDe(e, rutina, tipa, tipp) != 0) return 1;
  if (!porticoEspacial(tipa)) return elementoNoValido(tipa, rutina);
  if (tipp != "VHSR" && tipp != "VHST" && tipp != "PHSR" && tipp != "PHSC") return familiaNoValida(tipp, rutina);
  return comprueba(e, j, tipp, valor);
}

}  // namespace

int DTENT_H(int e, int j, double& valor) { return despacho(e, j, valor, "DTENT_H", cortante); }
int DTENTO_H(int e, int j, double& valor) { return despacho(e, j, valor, "DTENTO_H", torsion); }

// ---- Cost ---------------------------------------------------------------------------------

int EFOBJ_H(double& FOBJ, const std::vector<std::string>& TIPP, int NPD, const std::vector<float>& COSH) {
  int ne = 0, n = 0;
  double dv = 0, roa = 0;
  std::string t;
  // Element 0 stands for data of the whole model: the number of elements and the factor roa
  // applied to the steel volumes.
  if (inf_pc_a(0, "NE", ne, dv, t) != 0 || INF_E_H(0, "ROA ", n, roa, t) != 0) return falla("EFOBJ_H");
  std::vector<std::vector<double>> dims;
  FOBJ = 0;
  for (int e = 1; e <= ne; ++e) {
    int k[32] = {};
    double d[32] = {};
    if (Inf_elems(e, "KPD", k, d, t) != 0) return falla("EFOBJ_H");
    // The buffers k and d are reused by the next queries, so each result is copied out before the
    // following call.
    const int kpd = k[0];
    // An element outside the design properties (a steel bar of the same model) costs nothing.
    if (kpd < 1 || kpd > NPD) continue;
    const std::string f = rellena(TIPP[kpd - 1], 4);
    if (f != "VHSR" && f != "VHST" && f != "PHSR" && f != "PHSC") continue;
    if (Inf_elems(e, "LONG", k, d, t) != 0) return falla("EFOBJ_H");
    const double L = d[0];
    if (Inf_elems(e, "A", k, d, t) != 0) return falla("EFOBJ_H");
    const double A = d[0];
    double c[5];
    // COSH is stored by columns, one row per design property: with NPD = 3 and kpd = 2 the five
    // factors are at positions 1, 4, 7, 10 and 13.
    for (int i = 0; i < 5; ++i) c[i] = COSH[(kpd - 1) + NPD * i];
    // The dimensions of each design property, read once.
    if (dims.size() < static_cast<std::size_t>(NPD)) dims.assign(NPD, {});
    std::vector<double>& D = dims[kpd - 1];
    // An empty vector marks a property not read yet. Seven places are enough for the longest
    // layout, the T's, whose last index is 6.
    if (D.empty()) {
      D.assign(7, 0.0);
      if (EDATSEC_H(kpd, D.data(), 7) != 0) return falla("EFOBJ_H");
    }
    // V is the concrete volume, S the face area, As the longitudinal steel area and p the length
    // that multiplies the stirrup area AT.
    double V = A * L, S = 0, As = 0, p = 0;
    if (f == "VHSR") {
      const double H = D[0], B = D[1];
      // Three faces are counted: the two larger sides and one smaller. H = 0.5 and B = 0.3 give
      // 1.3 L. The cover is taken as a twelfth of the width, not as the member's own rec, so p =
      // 0.8 - 0.05 = 0.75.
      S = (std::min(H, B) + 2 * std::max(H, B)) * L, As = D[2] + D[3], p = H + B - 2 * (B / 12);
    } else if (f == "VHST") {
      const double H = D[0], B = D[2], BW = D[3];
      // The T counts both sides and one flange width as faces, while p follows the web, BW,
      // instead of the flange.
      S = (2 * H + B) * L, As = D[4] + D[5], p = H + BW - 4 * (BW / 12);
    } else if (f == "PHSR") {
      const double H = D[0], B = D[1];
      // A column counts its four faces, unlike the beams.
      S = 2 * (H + B) * L, As = D[2], p = H + B - 2 * (B / 12);
    } else {
      const double Dd = D[0];
      // The volume is recomputed from the diameter and replaces A L.
      V = kPi11 * Dd * Dd / 4 * L, S = kPi11 * Dd * L, As = D[1], p = kPi11 * (Dd - 2 * (Dd / 12));
    }
    // The stirrup area follows the longitudinal steel in each family's layout, so its index
    // changes with the family.
    const double AT = f == "VHSR" ? D[4] : f == "VHST" ? D[6] : f == "PHSR" ? D[3] : D[2];
    // Both steel terms are volumes times roa: As L for the bars, and AT p L for the stirrups, AT
    // being an area per unit length. c[0] scales the whole sum of the element.
    FOBJ += c[0] * (c[1] * V + c[2] * S + c[3] * roa * As * L + c[4] * roa * AT * p * L);
  }
  return 0;
}

int FOBJ_H() {
  int npd = 0, n1 = 0, n2 = 0, x = 0, p = 0;
  std::string t;
  std::vector<std::string> tipp;
  // FOBJ is looked up already here so that a missing result block fails before any cost is
  // computed. At least five columns are required, one per factor.
  if (LECMDE1("NPD", npd) != 0 || LECMDA("TIPP", tipp, 4) != 0 || TAMANO("COSH", n1, n2, x, t, x) != 0 ||
      BUSCA("COSH", p) != 0 || n2 < 5 || BUSCA("FOBJ", x) != 0)
    return falla("FOBJ_H");
  // The factors are given per design property; a table of one row per property set (as the
  // design input reads the block) is taken at each design property's own set.
  std::vector<int> inpd(static_cast<std::size_t>(std::max(npd, 0)));
  // By default design property i takes row i of the table. INPD replaces this just when the
  // table's row count differs from the number of properties.
  for (int i = 0; i < npd; ++i) inpd[i] = i + 1;
  if (n1 != npd && LECMDE("INPD", inpd) != 0) return falla("FOBJ_H");
  std::vector<float> cosh(static_cast<std::size_t>(npd) * 5);
  for (int i = 0; i < npd; ++i) {
    const int fila = inpd[i];
    if (fila < 1 || fila > n1) return falla("FOBJ_H");
    // Both tables go by columns but with different row counts, n1 in memory and npd in the copy.
    // With n1 = 2, npd = 3 and INPD = 1, 1, 2, the second factor of the third property goes from p
    // + 3 to cosh[5].
    for (int c = 0; c < 5; ++c) cosh[i + npd * c] = realMD(p + (fila - 1) + n1 * c);
  }
  double f = 0;
  const int r = EFOBJ_H(f, tipp, npd, cosh);
  // The position is looked up again so that the write does not rest on the one found before the
  // calls in EFOBJ_H. The value is stored even if r reports a failure, and is then the sum up to
  // the failing element, so callers must look at the status first.
  if (BUSCA("FOBJ", x) != 0) return falla("FOBJ_H");
  dobleMD(x) = f;
  return r;
}

}  // namespace korvane
