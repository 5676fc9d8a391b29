// The constraint-set reduction (MREDRE, REDRES with the mandatory constraints of RESTMIN and the
// repeated ones of RESTRE), the sorted listing ORDLIS and the constraint revision MREVRE.
#include <algorithm>
#include <cmath>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "files/files.h"
#include "info/info.h"
#include "memory/memory.h"
#include "optdata/opciones.h"
#include "optdata/optdata.h"
#include "optimisation/interno.h"
#include "optimisation/optimisation.h"
#include "platform/rt/formato.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"

namespace korvane {

namespace {

using diseno::escribe;

// Engineering notation with room for a mantissa of three digits and its sign: the listings'
// widths of 12 and 13 columns would fill most values with asterisks.
std::string en(double v, int w, int d) { return rt::formatea1("EN" + std::to_string(w) + "." + std::to_string(d), {v}); }
std::string i5(long long v) { return rt::formatea1("I5", {v}); }
std::string f105(double v) { return rt::formatea1("F10.5", {v}); }

void lineaEvdRst(const std::string& l) {
  escribe(IFEVD, l);
  escribe(IFSAL, l);
}

// PRPD holds, in this order, VMAXRO, NMINRO, NMAXRO and NMINRP. The counts are stored as reals and
// cut towards zero, so 12.9 gives 12.
bool leeDatos(DatosReduccion& d, int nrest) {
  std::vector<double> prpd;
  if (!optim::leeD("PRPD", prpd) || prpd.size() < 4) return false;
  d.VMAXRO = prpd[0];
  d.NMINRO = static_cast<int>(prpd[1]);
  d.NMAXRO = static_cast<int>(prpd[2]);
  // A maximum not given is every constraint of the problem.
  if (d.NMAXRO < 0) d.NMAXRO = nrest;
  d.NMINRP = static_cast<int>(prpd[3]);
  std::string redri, imprd, imprin;
  diseno::leeA("REDRI", redri);
  diseno::leeA("IMPRED", imprd);
  diseno::leeA("IMPRIN", imprin);
  // Only the first two characters count, so trailing blanks do no harm, and an empty text means
  // no.
  d.REDRI = redri.compare(0, 2, "SI") == 0;
  d.IMPRED = imprd.compare(0, 2, "SI") == 0;
  d.IMPRIN = imprin.compare(0, 2, "SI") == 0;
  d.MAXDRI = 0.0;
  diseno::leeD("MAXDRI", d.MAXDRI);
  return true;
}

}  // namespace

// Compares values only, whatever element or kind of constraint they come from, and returns the
// number marked. repetida needs room for as many entries as rest has.
int RESTRE(std::span<const double> rest, double tol, std::span<char> repetida, bool lista) {
  const int n = static_cast<int>(rest.size());
  std::fill(repetida.begin(), repetida.end(), 0);
  // A constraint is repeated when an earlier constraint that is not repeated lies within tol.
  std::multiset<double> libres;
  int marcadas = 0;
  for (int i = 0; i < n; ++i) {
    const double v = rest[static_cast<std::size_t>(i)];
    // The first independent value not below v - tol is the only one to test: if it is above v +
    // tol, so are the rest. With tol = 0.01 and values 0.500, 0.508, 0.516, the second repeats the
    // first, but the third is independent, because 0.508 was not kept in libres. The result thus
    // depends on the order of the constraints.
    auto it = libres.lower_bound(v - tol);
    if (it != libres.end() && *it <= v + tol) {
      repetida[static_cast<std::size_t>(i)] = 1;
      ++marcadas;
    } else {
      libres.insert(v);
    }
  }
  if (lista) {
    // The independent constraints that have a later one within tol.
    std::multiset<double> posteriores;
    int conRepeticion = 0;
    // Walking backwards, posteriores holds just the later values, repeated ones included. The
    // insertion comes after the search so that a value does not find itself. In the example of
    // 0.500, 0.508 and 0.516 this gives 3 in total, 2 independent, 1 with repetition and 1
    // repetition.
    for (int i = n - 1; i >= 0; --i) {
      const double v = rest[static_cast<std::size_t>(i)];
      if (!repetida[static_cast<std::size_t>(i)]) {
        auto it = posteriores.lower_bound(v - tol);
        if (it != posteriores.end() && *it <= v + tol) ++conRepeticion;
      }
      posteriores.insert(v);
    }
    auto i4 = [](long long x) { return rt::formatea1("I4", {x}); };
    escribe(IFSAL, "");
    escribe(IFSAL, "");
    escribe(IFSAL, " Restricciones independientes");
    escribe(IFSAL, " ============================");
    escribe(IFSAL, " Numero total de restricciones            " + i4(n));
    escribe(IFSAL, " Numero de restricciones independientes   " + i4(n - marcadas));
    escribe(IFSAL, " Numero de restricciones con repeticion   " + i4(conRepeticion));
    escribe(IFSAL, " Numero total de repeticiones             " + i4(marcadas));
  }
  return marcadas;
}

// Marks as mandatory, for each design property, the nper smallest constraint values among its
// elements, and returns how many were marked. This is done only when IDPU is TOEF; otherwise the
// single list stays empty and the result is 0.
int RESTMIN(std::span<const double> rest, const DatosReduccion& d, std::span<const char> repetida,
            std::span<char> obligatoria) {
  const int nrest = static_cast<int>(rest.size());
  std::fill(obligatoria.begin(), obligatoria.end(), 0);
  const bool toef = rellena(paramsControl.IDPU, 4) == "TOEF";
  int npd = 1;
  if (toef) {
    npd = 0;
    diseno::leeE("NPD", npd);
    // Besides warning the user, this return keeps the division by npd below from dividing by zero.
    if (npd < 1) {
      AVISOT("IFAVS", "No hay propiedades de diseño. npd = " + std::to_string(npd));
      return 0;
    }
  }
  // The share is an integer division, raised to NMINRP if lower. With NMAXRO = 20 and npd = 6 it
  // is 3; with NMINRP = 4 it becomes 4, and up to 24 constraints can be mandatory, more than
  // NMAXRO. A share below 1 selects nothing.
  int nper = d.NMAXRO / npd;
  if (nper < d.NMINRP) nper = d.NMINRP;
  // restriccion 0 means an empty slot. Since a value enters only where it is smaller than the
  // slot's, the initial 10.0 also keeps out constraints of 10 or more.
  struct Ranura {
    int restriccion = 0;
    double valor = 10.0;
  };
  std::vector<Ranura> listas(static_cast<std::size_t>(npd) * std::max(nper, 0));
  // The lists lie one after another in a single vector: that of property p starts at (p - 1) *
  // nper and has nper slots.
  auto lista = [&](int p) { return listas.begin() + static_cast<std::ptrdiff_t>(p - 1) * nper; };
  if (toef && nper >= 1) {
    optim::TablasRestricciones t;
    if (!t.lee()) {
      AVISOT("ATENCION_NoA", "En RESTMIN");
    } else {
      // The design property of each element, asked once.
      std::vector<int> kpd;
      bool ok = true;
      for (int k = 1; k <= nrest && k <= t.nrest && ok; ++k) {
        // Repeated constraints are left out so that near-equal values do not use up the slots of a
        // property.
        if (repetida[static_cast<std::size_t>(k - 1)]) continue;
        const int e = t.elemento(k);
        if (e <= 0) continue;
        if (static_cast<std::size_t>(e) >= kpd.size()) kpd.resize(static_cast<std::size_t>(e) + 1, -1);
        // The reference is taken after the resize, which may move the vector. -1 means not asked
        // yet; an answer of 0 or above npd is cached as well and drops the element's constraints
        // at the range test below.
        int& p = kpd[static_cast<std::size_t>(e)];
        if (p == -1) {
          int n[8] = {};
          double v[8] = {};
          std::string tx;
          if (Inf_elems(e, "KPD", n, v, tx) != 0) {
            AVISOT("ATENCION_NoA", "En RESTMIN");
            // The slots filled so far are kept, so after the warning the selection goes on with a
            // partial set.
            ok = false;
            break;
          }
          p = n[0];
        }
        if (p < 1 || p > npd) continue;
        const double valor = rest[static_cast<std::size_t>(k - 1)];
        auto l = lista(p);
        // Insertion into an ascending list whose last slot drops out. With nper = 3 and slots
        // -0.2, 0.1, 10.0, a value of 0.05 stops at the second slot and leaves -0.2, 0.05, 0.1.
        // The strict comparison puts the earlier constraint first when values are equal.
        for (int s = 0; s < nper; ++s) {
          if (l[s].valor > valor) {
            for (int r = nper - 1; r > s; --r) l[r] = l[r - 1];
            l[s] = {k, valor};
            break;
          }
        }
      }
    }
  }
  int cuenta = 0;
  for (int p = 1; p <= npd && nper >= 1; ++p) {
    bool vacia = true;
    auto l = lista(p);
    for (int s = 0; s < nper; ++s) {
      const int k = l[s].restriccion;
      if (k < 1) continue;
      vacia = false;
      if (!obligatoria[static_cast<std::size_t>(k - 1)]) ++cuenta;
      obligatoria[static_cast<std::size_t>(k - 1)] = 1;
    }
    // Without TOEF the single list is empty by construction, so the warning would mean nothing
    // there.
    if (vacia && toef) {
      AVISOT("IFAVS", " No hay ninguna restricción");
      AVISOT("IFAVS", " asociada a la propiedad " + std::to_string(p));
    }
  }
  if (nper >= 1) {
    escribe(IFSAL, "");
    escribe(IFSAL, "");
    escribe(IFSAL, " Restricciones obligatorias");
    escribe(IFSAL, " ==========================");
    for (int p = 1; p <= npd; ++p) {
      auto l = lista(p);
      std::string linea = std::string(1, ' ').append(rt::formatea1("I4", {static_cast<long long>(p)}));
      // Three pairs go on a line, and continuation lines are indented by 5, the width of the blank
      // and the I4 number. Unused slots are printed too, as constraint 0 with value 10.
      for (int s = 0; s < nper; ++s) {
        if (s > 0 && s % 3 == 0) {
          escribe(IFSAL, linea);
          linea.assign(5, ' ');
        }
        linea += rt::formatea1("I7,E15.8", {static_cast<long long>(l[s].restriccion), l[s].valor});
      }
      escribe(IFSAL, linea);
    }
  }
  return cuenta;
}

// Sorts valores in place, ascending, and gives in posiciones the original place of each value,
// counted from 1: 0.3, -0.1, 0.3 becomes -0.1, 0.3, 0.3 with positions 2, 1, 3. posiciones needs
// at least as many entries as valores; with no values it is left untouched.
void ORDLIS(std::span<double> valores, std::span<int> posiciones) {
  const int n = static_cast<int>(valores.size());
  if (n < 1) return;
  std::iota(posiciones.begin(), posiciones.begin() + n, 1);
  // Exchanges of neighbours only when the first is larger: equal values keep their order.
  std::vector<std::pair<double, int>> v(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) v[static_cast<std::size_t>(i)] = {valores[static_cast<std::size_t>(i)], i + 1};
  std::stable_sort(v.begin(), v.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (int i = 0; i < n; ++i) {
    valores[static_cast<std::size_t>(i)] = v[static_cast<std::size_t>(i)].first;
    posiciones[static_cast<std::size_t>(i)] = v[static_cast<std::size_t>(i)].second;
    escribe(IFEVD, rt::listaLibre({static_cast<long long>(i + 1), static_cast<long long>(v[static_cast<std::size_t>(i)].second),
                                   v[static_cast<std::size_t>(i)].first}));
  }
}

// Chooses the constraints the optimiser will see: the first me, which are the equalities, the
// mandatory ones of RESTMIN, and the candidates not above vact. It then moves vact until the count
// lies between the minimum and the maximum. Returns 0 on success and 1, with the error already
// raised, when ten searches do not get there.
int REDRES(int nrest, int me, std::span<const double> rest, const DatosReduccion& d, std::span<int> indr,
           std::span<char> repetida, std::span<char> obligatoria, int& retenidas, double& vact) {
  auto r = [&](int i) { return rest[static_cast<std::size_t>(i - 1)]; };
  double vmax = -1e10, vmin = 1e10;
  int imax = 1, imin = 1, violadas = 0;
  // The extremes cover the inequalities only. If there are none, vmin and vmax keep their starting
  // values and are printed as such.
  for (int i = me + 1; i <= nrest; ++i) {
    if (r(i) > vmax) vmax = r(i), imax = i;
    if (r(i) < vmin) vmin = r(i), imin = i;
    if (r(i) < 0.0) ++violadas;
  }
  // This only warns; the selection below still runs and may have to leave violated constraints
  // out.
  if (violadas > d.NMAXRO) {
    for (const std::string& l : {std::string(), std::string(" * ATENCION *"),
                                 " Existen " + i5(violadas) + " restricciones violadas.",
                                 std::string(" Valor superior al numero máximo"),
                                 " de restricciones a considerar (NMAXRO= " + i5(d.NMAXRO) + ")."})
      lineaEvdRst(l);
  }
  // The threshold starts at the smaller of VMAXRO and the largest value present.
  vact = d.VMAXRO <= vmax ? d.VMAXRO : vmax;
  lineaEvdRst("   vmin(" + i5(imin) + ") = " + en(vmin, 14, 5) + "   vact = " + en(vact, 14, 5) + "   vmax(" +
              i5(imax) + ") = " + en(vmax, 14, 5));
  // Cleared here because RESTRE runs only with REDRI, while RESTMIN reads the marks in both cases.
  std::fill(repetida.begin(), repetida.end(), 0);
  if (d.REDRI) RESTRE(rest.subspan(0, static_cast<std::size_t>(nrest)), d.MAXDRI, repetida, d.IMPRIN);
  const int nc = RESTMIN(rest.subspan(0, static_cast<std::size_t>(nrest)), d, repetida, obligatoria);
  auto candidata = [&](int i) {
    return !obligatoria[static_cast<std::size_t>(i - 1)] && !(d.REDRI && repetida[static_cast<std::size_t>(i - 1)]);
  };
  // Rebuilds the whole selection for the present vact, in ascending constraint number. indr holds
  // numbers counted from 1, and only its first retenidas entries are valid: those after them may
  // remain from a larger selection.
  auto selecciona = [&] {
    retenidas = 0;
    for (int i = 1; i <= me; ++i) indr[static_cast<std::size_t>(retenidas++)] = i;
    for (int i = me + 1; i <= nrest; ++i)
      if (obligatoria[static_cast<std::size_t>(i - 1)] || (candidata(i) && r(i) <= vact))
        indr[static_cast<std::size_t>(retenidas++)] = i;
  };
  // The candidates' values in ascending order: the count of candidates at or below a value is
  // its upper bound in this list.
  std::vector<double> ordenados;
  for (int i = me + 1; i <= nrest; ++i)
    if (candidata(i)) ordenados.push_back(r(i));
  std::sort(ordenados.begin(), ordenados.end());
  int busquedas = 0;
  selecciona();
  // Both bounds are cut to nrest, since a minimum above the number of constraints could not be
  // met.
  const int tope = std::min(d.NMAXRO, nrest), minimo = std::min(d.NMINRO, nrest);
  // When there are too few, the search aims at NMINRO - nc + 4 candidates: with NMINRO = 10 and nc
  // = 6 that is at most 8, or 14 with the mandatory ones, plus the equalities. Should this
  // overshoot the maximum, the next round searches with the other limit.
  while (retenidas > tope || retenidas < minimo) {
    if (busquedas == 10) {
      optim::errores({" ** ERROR **", "    Alcanzado el número máximo de iteraciones permitido",
                      "    para encontrar el numero de restricciones a considerar.",
                      "       * Restricciones consideradas " + std::to_string(retenidas + nc),
                      "       * nmaxra      " + std::to_string(d.NMAXRO),
                      "       * nminra      " + std::to_string(d.NMINRO), "       * Rests. c.o. " + std::to_string(nc)});
      ErrorIrrecuperable("REDRES");
      return 1;
    }
    // The maximum counts the equality constraints, which are always retained: the threshold
    // leaves room for them.
    const int limite = retenidas > tope ? d.NMAXRO - nc - me : d.NMINRO - nc + 4;
    // The largest count not above the limit belongs to the value at that position (ties share
    // their count).
    int mejor = 0;
    // Equal values are taken or left together. With -0.3, -0.1, -0.1, 0.2 and a limit of 2, the
    // counts are 1, then 3, so mejor stays at 1 and vact becomes -0.3.
    for (std::size_t k = 0; k < ordenados.size();) {
      std::size_t fin = k;
      while (fin < ordenados.size() && ordenados[fin] == ordenados[k]) ++fin;
      const int cuenta = static_cast<int>(fin);
      if (cuenta <= limite) mejor = cuenta;
      else break;
      k = fin;
    }
    // If not even the smallest value fits the limit, the first search sets vact just under vmin,
    // which drops the candidates and leaves the equalities and mandatory constraints. In a later
    // search 1e300 admits all the candidates.
    if (mejor >= 1) vact = ordenados[static_cast<std::size_t>(mejor - 1)];
    else vact = (busquedas == 0 ? vmin : 1e300) - 1e-8;
    ++busquedas;
    selecciona();
  }
  return 0;
}

// Runs REDRES on the stored REST and publishes the outcome for the optimiser: positions in I_REST,
// values in RESTA, numbers in INDR, counts in ICON, and DRES and IDRES sized to match.
void MREDRE() {
  diseno::ParDiseno par;
  auto falla = [] { ErrorIrrecuperable("MREDRE"); };
  std::vector<int> icpd, icon;
  std::vector<double> rest;
  if (!par.ok() || !optim::icpd(icpd) || !optim::icon(icon) || !optim::leeD("REST", rest)) return falla();
  const int nrest = icpd[0], me = icpd[1], nvdis = std::max(icpd[2], 1);
  if (static_cast<int>(rest.size()) < nrest) return falla();
  DatosReduccion d;
  if (!leeDatos(d, nrest)) return falla();
  int p = 0;
  // At least one entry, so that the arrays can be created for a problem without constraints.
  const int n = std::max(nrest, 1);
  if (!optim::existe("RESTA") && (CREA("RESTA", "D", n, 1, 1, p) != 0 || CREA_0("VMAXRC", "D", 1, 1, 1, p) != 0))
    return falla();
  if (!optim::existe("INDR") && CREA("INDR", "E", n, 1, 1, p) != 0) return falla();
  std::vector<int> indr(static_cast<std::size_t>(n), 0);
  std::vector<char> repetida(static_cast<std::size_t>(n), 0), obligatoria(static_cast<std::size_t>(n), 0);
  int retenidas = 0;
  double vact = 0.0;
  // REDRES has already raised its error; returning here leaves I_REST, ICON and the values of
  // RESTA as they were.
  if (REDRES(nrest, me, rest, d, indr, repetida, obligatoria, retenidas, vact) != 0) return;
  // The retained constraints: their position in column 4 of I_REST, their values in RESTA.
  std::vector<int> irest;
  if (!optim::leeE("I_REST", irest) || static_cast<int>(irest.size()) < 4 * nrest) return falla();
  const int fi = optim::filas("I_REST");
  // I_REST is stored by columns with fi rows, so column 4 starts at 3 * fi: with fi = 5,
  // constraint 2 is at index 16. It is cleared first because 0 there means not retained.
  for (int k = 0; k < nrest; ++k) irest[static_cast<std::size_t>(k + 3 * fi)] = 0;
  std::vector<double> resta(static_cast<std::size_t>(n), 0.0);
  for (int k = 1; k <= retenidas; ++k) {
    const int i = indr[static_cast<std::size_t>(k - 1)];
    irest[static_cast<std::size_t>((i - 1) + 3 * fi)] = k;
    resta[static_cast<std::size_t>(k - 1)] = rest[static_cast<std::size_t>(i - 1)];
  }
  if (ESCMDE("I_REST", irest) != 0) return falla();
  // With constraints present but none retained, both arrays are deleted instead of written. A
  // problem with no constraints at all takes the other branch and stores one zero entry.
  if (retenidas == 0 && nrest > 0) {
    if (BORRA("RESTA") != 0 || BORRA("INDR") != 0) return falla();
  } else if (ESCMDD("RESTA", resta) != 0 || ESCMDE("INDR", indr) != 0) {
    return falla();
  }
  icon[0] = retenidas;
  icon[1] = me;
  if (ESCMDE("ICON", icon) != 0) return falla();
  // One row per retained constraint and one column per design variable, with at least one of each.
  const int filas = std::max(retenidas, 1);
  if (CREA_C("DRES", "D", filas, nvdis, 1, p) != 0 || CREA_C("IDRES", "E", filas, nvdis, 1, p) != 0) return falla();
  lineaEvdRst("   Consideradas " + i5(retenidas) + " restricciones, del total de " + i5(nrest) + ".");
  lineaEvdRst("   Valor máximo de las restricciones consideradas = " + f105(vact) + ".");
  lineaEvdRst("");
  // IMPRED governs only the detailed listing; the results are already stored at this point.
  if (!d.IMPRED) return;
  int lineas = 0;
  CabeceraPagina(IFEVD, lineas, 0);
  auto e = [](const std::string& l) { escribe(IFEVD, l); };
  auto campo = [](const char* etiqueta, long long v) { return std::string(1, ' ').append(rellena(etiqueta, 44)).append(i5(v)); };
  e("");
  e(" Reducción de restricciones");
  e(std::string(1, ' ').append(26, '='));
  e(" Problema de diseño");
  e(std::string(1, ' ').append(18, '-'));
  e(campo("Número total de restricciones", nrest));
  e(campo("Número de restricciones de igualdad", me));
  e("");
  e(" Algoritmo de optimización");
  e(std::string(1, ' ').append(25, '-'));
  e(campo("Número total de restricciones", retenidas));
  e(campo("Número de restricciones de igualdad", me));
  e("");
  e("");
  e(" Datos para reducción del problema de diseño");
  e(std::string(1, ' ').append(43, '='));
  e(" Valor máximo (dato) para considerar la restricción " + f105(d.VMAXRO));
  e(" Número máximo de restricciones activas      " + i5(d.NMAXRO));
  e(" Valor máximo (utilizado) para considerar la restricción " + f105(vact));
  e("");
  e("");
  e("");
  e(" Restricciones activas");
  e(std::string(1, ' ').append(21, '-'));
  e("  ira irestd       restd");
  e(std::string(1, ' ').append(23, '.'));
  e("");
  std::string linea(1, ' ');
  for (int k = 1; k <= retenidas; ++k) {
    const int i = indr[static_cast<std::size_t>(k - 1)];
    linea += rt::formatea1("I4,1X,I4,1X", {static_cast<long long>(k), static_cast<long long>(i)}) +
             en(rest[static_cast<std::size_t>(i - 1)], 14, 5) + "   ";
    // A line takes three constraints; the second condition writes out the last, incomplete one.
    if (k % 3 == 0 || k == retenidas) {
      e(linea);
      linea.assign(1, ' ');
    }
  }
}

// Checks the inequalities in REST against the precision ACC and reports to both listings. violada
// tells whether any lies below -acc and maxima gives the most negative value, or 0 if none is
// negative.
void MREVRE(int& violada, int& segunda, double& maxima) {
  // The results are set before anything can fail, so after an error they read as no violation; the
  // caller has to look at EstadoProceso first, as MREDIM does.
  violada = segunda = 0;
  maxima = 0.0;
  diseno::ParDiseno par;
  auto falla = [] { ErrorIrrecuperable("MREVRE"); };
  std::vector<int> icpd;
  std::vector<double> rest;
  double acc = 0.0;
  if (!par.ok() || !optim::icpd(icpd) || !optim::leeD("REST", rest) || !diseno::leeD("ACC", acc)) return falla();
  DatosReduccion d;
  const int nrest = std::min(icpd[0], static_cast<int>(rest.size())), me = icpd[1];
  if (!leeDatos(d, nrest)) return falla();
  std::vector<int> lista;
  int kmax = 0;
  for (int i = me + 1; i <= nrest; ++i) {
    const double v = rest[static_cast<std::size_t>(i - 1)];
    // The two tests differ on purpose of tolerance: with acc = 0.001 a value of -0.0005 goes into
    // maxima but does not set violada. kmax is printed only when the list has entries, and then
    // some value was negative, so it is a real constraint number.
    if (v < -acc) {
      violada = segunda = 1;
      lista.push_back(i);
    }
    if (v < maxima) maxima = v, kmax = i;
  }
  // segunda follows violada except when the minimum number of retained constraints is below 1;
  // then it is 0 whatever was found.
  if (d.NMINRO < 1) segunda = 0;
  auto e13 = [](double v) { return en(v, 15, 6); };
  for (int u : {IFEVD, IFSAL}) {
    auto w = [u](const std::string& l) { escribe(u, l); };
    w("");
    w("");
    w(" Modulo de comprobacion de restricciones");
    w(std::string(1, ' ').append(40, '='));
    w(" Precisión en algoritmo de optimización   " + e13(acc));
    w(" Valor máximo admisible de violación      " + e13(-acc));
    w("");
    w("");
    if (lista.empty()) {
      w(" No hay restricciones de diseño excesivamente violadas");
      // Goes on to the next listing unit, so both receive the message.
      continue;
    }
    w(" Restricciones de diseño excesivamente violadas");
    w(std::string(1, ' ').append(46, '-'));
    w(" Maxima violación " + e13(maxima) + " en restricción " + i5(kmax));
    std::string linea(1, ' ');
    for (std::size_t k = 0; k < lista.size(); ++k) {
      linea += "   " + rt::formatea1("I4", {static_cast<long long>(lista[k])}) + " " +
               en(rest[static_cast<std::size_t>(lista[k] - 1)], 14, 5);
      if ((k + 1) % 3 == 0 || k + 1 == lista.size()) {
        w(linea);
        linea.assign(1, ' ');
      }
    }
  }
}

}  // namespace korvane
