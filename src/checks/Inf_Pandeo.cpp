// Inf_Pandeo: the buckling data of a bar element (effective-length factor, buckling length,
// radius of gyration, slenderness, Euler critical stress and buckling coefficient in its two
// planes, the planes' names, the slenderness limits and the buckling piece).
#include <cmath>
#include <string>

#include "checks/checks.h"
#include "files/files.h"
#include "info/info.h"
#include "info/services/protocolo.h"
#include "memory/memory.h"
#include "platform/rt/formato.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"

namespace korvane {

namespace {

using info::Arreglo;
using info::es;

// Where the model's arrays stand in memory and how many property sets, materials and
// macro-elements there are. indexa fills it and evalua only reads it, so evalua relies on indexa
// having succeeded first.
struct Indices {
  Arreglo PROE, PROM, LONG, INFE, BETA, ESBM, PLANOSP, IMEP, LMEP;
  int npg = 0, npm = 0, nmep = 0;
  int registro = 0;
};
Indices ix;

// Indexed by plane code minus one, in step with kPlanos and kInercia: code 1 gives axis Z, plane
// PPXY and inertia column 6. Reordering one table means reordering the other two.
constexpr const char* kEjes[4] = {"Z   ", "Y   ", "N   ", "M   "};
constexpr const char* kPlanos[4] = {"PPXY", "PPXZ", "PPXM", "PPXN"};
// PROE column of the inertia of each plane code (Iz, Iy, In, Im).
constexpr int kInercia[4] = {6, 5, 12, 11};

// Stops with false at the first required array or count that fails. BETA, ESBM and PLANOSP are
// optional here; evalua decides which words can be answered without them.
bool indexa() {
  // The words per element are set before the search: 2 for the arrays read with dobleMD, 1 for the
  // integers of INFE.
  auto req = [](const char* n, Arreglo& a, int palabras) {
    a.palabrasElemento = palabras;
    return info::buscaRequerido(n, a);
  };
  int i = 0;
  double d = 0;
  std::string t;
  if (!req("PROE", ix.PROE, 2) || inf_pc_a(0, "NPG", ix.npg, d, t) != 0 || !req("PROM", ix.PROM, 2) ||
      inf_pc_a(0, "NPM", ix.npm, d, t) != 0 || inf_pc_a(0, "NIM", i, d, t) != 0 ||
      !req("LONG", ix.LONG, 2) || !req("INFE", ix.INFE, 1))
    return false;
  info::buscaOpcional("ESBM", ix.ESBM);
  info::buscaOpcional("BETA", ix.BETA);
  info::buscaOpcional("PLANOSP", ix.PLANOSP);
  // A model without NMEP keeps this zero, and evalua then treats the element as its own buckling
  // piece.
  ix.nmep = 0;
  int existe = 0;
  if (EXISTE("NMEP", existe) != 0 || (existe && LECMDE1("NMEP", ix.nmep) != 0)) return false;
  // Cleared so that a new indexing with no macro-elements does not keep positions from an earlier
  // one.
  ix.IMEP = Arreglo{};
  ix.LMEP = Arreglo{};
  if (ix.nmep >= 1) {
    ix.LMEP.palabrasElemento = 2;
    if (!info::buscaRequerido("IMEP", ix.IMEP) || !info::buscaRequerido("LMEP", ix.LMEP)) return false;
  }
  info::registra(ix.registro, {&ix.PROE, &ix.PROM, &ix.LONG, &ix.INFE, &ix.BETA, &ix.ESBM, &ix.PLANOSP,
                               &ix.IMEP, &ix.LMEP});
  return true;
}

// One element, one word. false after the evaluation report (nothing answered).
bool evalua(const std::string& w, int ke, int& ival, double& dval, std::string& cval) {
  // Reports the word and element, sets the status to 1 and returns false, so a failing branch can
  // end with a single return.
  auto informe = [&] {
    const std::vector<std::string> l = {"En cálculos de pandeo (ev_Pandeo)",
                                        "   Orden: " + std::string(recorta(w)) + ", elemento: " + info::ent(ke)};
    AVISOS("IFAVS", l, 50, 2);
    ival = 1;
    return false;
  };
  const int ne = ix.INFE.n1;
  // INFE is stored by columns, ne rows each: material in the third, property set in the fourth.
  // With ne = 100, element 7 has its material at offset 6 + 200. An element out of range gives 0,
  // which the check below rejects.
  const int km = (ke >= 1 && ke <= ne && ix.INFE.n2 >= 4) ? enteroMD(ix.INFE.inicio + (ke - 1) + ne * 2) : 0;
  const int kpg = (ke >= 1 && ke <= ne && ix.INFE.n2 >= 4) ? enteroMD(ix.INFE.inicio + (ke - 1) + ne * 3) : 0;
  // The buckling piece: the macro-element, or the element itself when it belongs to none.
  int kpp = ke;
  if (ix.nmep > 0 && ke >= 1 && ke <= ix.IMEP.n1) {
    const int m = enteroMD(ix.IMEP.inicio + ke - 1);
    if (m >= 1) kpp = m;
  }
  const bool piezas = ix.BETA.hay && ix.ESBM.hay && ix.PLANOSP.hay;
  if (ke < 1 || ke > ne || km < 1 || km > ix.npm || kpg < 1 || kpg > ix.npg || kpp < 1 ||
      (piezas && (kpp > ix.BETA.n1 || kpp > ix.ESBM.n1 || kpp > ix.PLANOSP.n1))) {
    info::errores({"**ERROR**", "  Datos no validos. Orden =" + w + "*",
                   "  ke= " + info::ent(ke) + " km= " + info::ent(km) + " kpg= " + info::ent(kpg) +
                       " kpp= " + info::ent(kpp),
                   "  ne= " + info::ent(ne) + " npm=" + info::ent(ix.npm) + " npg= " + info::ent(ix.npg) +
                       " nmep=" + info::ent(ix.nmep)});
    return informe();
  }
  // Answered before the test on the design characteristics, since the piece number needs only
  // IMEP.
  if (es(w, "KMEP")) {
    ival = kpp;
    return true;
  }
  // The design characteristics give the pieces' factors, planes and limits; a model read
  // without them has no buckling data, which the report on the warnings file says.
  if (!piezas) {
    AVISOT("IFAVS", "Sin características de diseño (BETA, ESBM, PLANOSP) para el pandeo");
    return informe();
  }
  if (es(w, "ESBT") || es(w, "ESBC")) {
    dval = realMD(ix.ESBM.inicio + (kpp - 1) + ix.ESBM.n1 * (es(w, "ESBT") ? 0 : 1));
    return true;
  }
  // Chooses the column of BETA and PLANOSP: 0 for the first buckling plane, 1 for the second.
  const bool uno = es(w, "BE1") || es(w, "PP1") || es(w, "EPP1") || es(w, "LP1") || es(w, "RG1") ||
                   es(w, "ESB1") || es(w, "SCR1") || es(w, "W1");
  const int p = uno ? 0 : 1;
  // Factors and lengths do not depend on the plane code, so a bad code in PLANOSP does not stop
  // them.
  const bool plano = !(es(w, "BE1") || es(w, "BE2") || es(w, "LMEP") || es(w, "LP1") || es(w, "LP2"));
  int q = 0;
  if (plano) {
    q = enteroMD(ix.PLANOSP.inicio + (kpp - 1) + ix.PLANOSP.n1 * p);
    if (q < 1 || q > 4) {
      const std::vector<std::string> l = {"Indice de plano de pandeo no válido",
                                          rt::formatea1("'Índice: ',I4,', plano de pandeo: ',I4",
                                                        {static_cast<long long>(kpp), static_cast<long long>(q)})};
      AVISOS("SEGUIR", l, 50, 2);
      return informe();
    }
    if (es(w, "EPP1") || es(w, "EPP2")) {
      cval = kEjes[q - 1];
      return true;
    }
    if (es(w, "PP1") || es(w, "PP2")) {
      cval = kPlanos[q - 1];
      return true;
    }
  }
  const double beta = realMD(ix.BETA.inicio + (kpp - 1) + ix.BETA.n1 * p);
  if (es(w, "BE1") || es(w, "BE2")) {
    dval = beta;
    return true;
  }
  // The macro-element's length replaces the element's own when IMEP gives a valid one; otherwise
  // LONG is used.
  const int lm = ix.nmep > 0 && ke <= ix.IMEP.n1 ? enteroMD(ix.IMEP.inicio + ke - 1) : 0;
  const double L = (lm >= 1 && lm <= ix.LMEP.n1) ? dobleMD(ix.LMEP.inicio + lm - 1) : dobleMD(ix.LONG.inicio + ke - 1);
  if (es(w, "LMEP")) {
    dval = L;
    return true;
  }
  if (es(w, "LP1") || es(w, "LP2")) {
    dval = beta * L;
    return true;
  }
  const int npg = ix.PROE.n1;
  const double A = dobleMD(ix.PROE.inicio + (kpg - 1));
  // kInercia counts columns from 1, hence the second subtraction: code 1 reads column 6, at offset
  // 5 * npg from the row of kpg.
  const double I = dobleMD(ix.PROE.inicio + (kpg - 1) + npg * (kInercia[q - 1] - 1));
  // Without a positive area the radius is 0. RG1 and RG2 return that value, while the words that
  // divide by it stop at the next check.
  const double r = A > 0.0 && I >= 0.0 ? std::sqrt(I / A) : 0.0;
  if (es(w, "RG1") || es(w, "RG2")) {
    dval = r;
    return true;
  }
  if (r < 1.0e-15) {
    AVISOT("IFAVS", rt::formatea1("'Radio de giro elemento ',I6,' < 1.0d-15'", {static_cast<long long>(ke)}));
    return informe();
  }
  const double lambda = beta * L / r;
  if (es(w, "ESB1") || es(w, "ESB2")) {
    dval = lambda;
    return true;
  }
  const int npm = ix.PROM.n1;
  const double E = dobleMD(ix.PROM.inicio + (km - 1));
  if (es(w, "SCR1") || es(w, "SCR2")) {
    dval = TensionCriticaEuler(lambda, E);
    return true;
  }
  // Only W1 and W2 reach this point, because conocida has already rejected unknown words.
  dval = CoeficienteOmega(lambda, E, dobleMD(ix.PROM.inicio + (km - 1) + npm * 5));
  return true;
}

// Must match the branches of evalua: a word added here without its own branch there would be
// answered as a buckling coefficient.
bool conocida(const std::string& w) {
  for (const char* k : {"KMEP", "ESBT", "ESBC", "BE1", "BE2", "EPP1", "EPP2", "PP1", "PP2", "LP1", "LP2",
                        "ESB1", "ESB2", "RG1", "RG2", "LMEP", "SCR1", "SCR2", "W1", "W2"})
    if (es(w, k)) return true;
  return false;
}

}  // namespace

// Euler's formula. A slenderness that is zero, negative or NaN gives the very large 1.0e12 instead
// of a division by zero.
double TensionCriticaEuler(double lambda, double E) {
  return lambda > 0.0 ? 9.8696097 * E / (lambda * lambda) : 1.0e12;
}

// Returns k + sqrt(k^2 - a), and through d, if given, its derivative with respect to lambda. For a
// = 1, k = 1.15 and the result is about 1.718. As a tends to 0 it tends to 0.5 + 0.5 = 1, which
// joins the early return for lambda not positive.
double CoeficienteOmega(double lambda, double E, double fy, double* d) {
  if (d) *d = 0.0;
  if (!(lambda > 0.0)) return 1.0;
  // a = fy / scr grows as lambda^2: da/dlambda = 2 a / lambda; k^2 - a = 0.4225 a^2 - 0.35 a + 0.25
  // is never below 0.177, so the root is smooth.
  const double a = fy / TensionCriticaEuler(lambda, E), k = 0.65 * a + 0.5, raiz = std::sqrt(k * k - a);
  // Chain rule through a: 0.65 is dk/da, and 1.3 k - 1 is the derivative of k^2 - a.
  if (d) *d = 2.0 * a / lambda * (0.65 + (1.3 * k - 1.0) / (2.0 * raiz));
  return k + raiz;
}

// Here ne is the element number, not a count. The answer comes back in ival, dval or cval
// according to the word, and the other outputs keep what they had, except ival, which is reset to
// 0.
int Inf_Pandeo(int ne, std::string_view orden, int& ival, double& dval, std::string& cval) {
  ival = 0;
  const std::string w = mayusculas(info::palabra4(orden));
  // Marks the whole process as failed through EstadoProceso; a failed evalua returns 1 without
  // passing through here.
  auto general = [&] {
    EstadoProceso = 1;
    AVISOT("SEGUIR", "** ERROR ** En Inf_Pandeo");
    ival = 1;
    return 1;
  };
  if (!conocida(w) && !es(w, "A_IM") && !es(w, "C_IM")) {
    AVISOT("SEGUIR", "Orden: " + w + " no válida");
    info::errores({" Orden *" + w + "* no valida"});
    return general();
  }
  info::ParLlamador par;
  if (PONPREF("Korv", "ane ") != 0) return general();
  // indexa is handed over as the callback that locates the arrays. kRespondida means the word is
  // already dealt with, and only kSigue goes on to evalua.
  switch (info::abre(w, ix.registro, true, false,
                     // The data are looked up again where they now stand: nothing a user needs to know.
                     [] {},
                     indexa)) {
    case info::kFallida: return general();
    case info::kRespondida: return 0;
    case info::kSigue: break;
  }
  // A failed evaluation answers nothing: the caller must not take a stale value.
  return evalua(w, ne, ival, dval, cval) ? 0 : 1;
}

// Variant for callers that want a number: text answers are dropped, and KMEP returns its piece
// number in status, leaving valores untouched.
int Inf_Pandeo(int elemento, std::string_view palabra, int& status, double* valores) {
  std::string c;
  // Starting from the caller's value means a word that sets no real writes the same number back.
  double d = valores ? valores[0] : 0.0;
  const int r = Inf_Pandeo(elemento, palabra, status, d, c);
  if (r == 0 && status == 0 && valores) valores[0] = d;
  if (r != 0) status = 1;
  return r;
}

}  // namespace korvane
