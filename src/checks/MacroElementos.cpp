// The data of the buckling macro-elements for one evaluation, their averaged section values,
// their forces and their end elements; and the axial force of a bar, tension positive.
#include <cmath>
#include <string>
#include <vector>

#include "checks/checks.h"
#include "checks/comun.h"
#include "checks/evaluacion.h"
#include "checks/macro.h"
#include "info/info.h"
#include "info/resultados.h"
#include "memory/memory.h"
#include "optdata/optdata.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"
#include "platform/rt/tipos_elemento.h"

namespace korvane {

// For rigid bars v needs at least seven values, because the forces at both ends are averaged: -100
// at end 1 and 120 at end 2 give a tension of 110. Other types use end 1 alone with its sign
// changed.
double AxialDeEsfuerzos(std::string_view tipo, const double* v) {
  // The force at end 1 along the bar pushes on the bar when it is compressed.
  const TipoElemento* clase = tipoDeElemento(tipo);
  if (clase != nullptr && clase->rigida()) return (v[6] - v[0]) / 2;
  return -v[0];
}

// A force already saved for this element and state is used first; otherwise it is derived from the
// member forces. Returns 1 for a type that is neither pin-jointed nor rigid, and tipo may already
// be filled in by then.
int AxialBarra(int elemento, int estado, double& N, std::string& tipo) {
  if (evaluacion::AxialGuardado(elemento, estado, N, tipo)) return 0;
  int n = 0, k[2] = {};
  double v[12] = {};
  std::string t;
  if (Inf_elems(elemento, "TIPA", k, v, t) != 0) return 1;
  // The type is cut or padded to exactly four characters.
  tipo = rellena(t.substr(0, std::min<std::size_t>(4, t.size())), 4);
  const TipoElemento* clase = tipoDeElemento(tipo);
  const bool armadura = clase != nullptr && clase->articulada();
  const bool marco = clase != nullptr && clase->rigida();
  // Rigid bars need the forces at both ends, so they ask for a different result than pin-jointed
  // ones.
  if ((!armadura && !marco) || inf_esfs(elemento, estado, marco ? "ESFE" : "ESF1", n, v) != 0) return 1;
  N = AxialDeEsfuerzos(tipo, v);
  return 0;
}

namespace macro {

using comprobacion::falla;
using comprobacion::registro;

namespace {

// A REAL*4 array of the store into a vector, with its first dimension.
bool leeReales(const char* nombre, std::vector<float>& v, int& n1) {
  int n2 = 0, n3 = 0, w = 0, p = 0;
  std::string tipo;
  if (TAMANO(nombre, n1, n2, n3, tipo, w) != 0 || BUSCA(nombre, p) != 0) return false;
  v.assign(static_cast<std::size_t>(n1) * n2 * n3, 0.0f);
  // Values are fetched one at a time from consecutive positions starting at the address BUSCA
  // gave.
  for (std::size_t i = 0; i < v.size(); ++i) v[i] = realMD(p + static_cast<int>(i));
  return true;
}
bool leeDobles(const char* nombre, std::vector<double>& v, int& n1) {
  int n2 = 0, n3 = 0, w = 0;
  std::string tipo;
  if (TAMANO(nombre, n1, n2, n3, tipo, w) != 0) return false;
  v.assign(static_cast<std::size_t>(n1) * n2 * n3, 0.0);
  return LECMDD(nombre, v) == 0;
}

}  // namespace

// Fills d completely or returns a failure, in which case d may be partly filled and must not be
// used. The other functions here rely on the ranges checked in this one and do not test them
// again.
int carga(const char* rutina, Datos& d) {
  int n1 = 0, ncd = 0, existe = 0, x = 0;
  double dv = 0;
  std::string t;
  if (LECMDE1("NMEP", d.NMEP) != 0 || inf_pc_a(0, "NE", d.NE, dv, t) != 0 || d.NMEP < 1)
    return falla(rutina);
  d.NHC = NHC();
  std::vector<int> imep(d.NE);
  std::vector<double> lon;
  // Each first dimension is compared with the element or macro-element count before the loops
  // index by it. n1 is scratch and is overwritten by every read.
  if (TAMANO("IMEP", n1, x, x, t, x) != 0 || n1 < d.NE || LECMDE("IMEP", imep) != 0 ||
      !leeDobles("LMEP", d.LMEP, n1) || n1 < d.NMEP || !leeDobles("LONG", lon, n1) ||
      n1 < d.NE || !leeReales("BETA", d.BETA, d.ldBeta) || d.ldBeta < d.NMEP ||
      !leeDobles("PROPEP", d.PROPEP, d.npd) || !leeDobles("PROM", d.PROM, d.nmat) ||
      !leeReales("SIGM", d.SIGM, d.npg) || EXISTE("NCD", existe) != 0 ||
      (existe && LECMDE1("NCD", ncd) != 0))
    return falla(rutina);
  // Resetting the lists lets the same Datos be loaded again without piling up elements.
  d.elementos.assign(d.NMEP, {});
  for (int e = 1; e <= d.NE; ++e) {
    const int m = imep[e - 1];
    // A number below 1 marks an element that belongs to no macro-element.
    if (m < 1) continue;
    if (m > d.NMEP) {
      registro({" ** ERROR ** Macroelemento", static_cast<long long>(m), "del elemento",
                static_cast<long long>(e), "fuera de rango"});
      return falla(rutina);
    }
    Elemento el;
    el.e = e;
    el.L = lon[e - 1];
    int k[32] = {};
    double v[32] = {};
    std::string tx;
    if (Inf_elems(e, "TIPA", k, v, tx) != 0) return falla(rutina);
    el.tipo = rellena(tx.substr(0, std::min<std::size_t>(4, tx.size())), 4);
    if (Inf_elems(e, "NUDS", k, v, tx) != 0) return falla(rutina);
    el.a = k[0], el.b = k[1];
    if (Inf_elems(e, "KMAT", k, v, tx) != 0) return falla(rutina);
    el.kmat = k[0];
    if (Inf_elems(e, "KPG", k, v, tx) != 0) return falla(rutina);
    el.kpg = k[0];
    if (Inf_elems(e, "KPD", k, v, tx) != 0) return falla(rutina);
    el.kpd = k[0];
    // These three indices address the property, stress and material tables in promedia, which does
    // no checking of its own.
    if (el.kmat < 1 || el.kmat > d.nmat || el.kpg < 1 || el.kpg > d.npg || el.kpd < 1 ||
        el.kpd > d.npd) {
      registro({" ** ERROR ** Elemento", static_cast<long long>(e), "del macroelemento",
                static_cast<long long>(m), ": material", static_cast<long long>(el.kmat),
                "propiedad", static_cast<long long>(el.kpg), "propiedad de diseño",
                static_cast<long long>(el.kpd), "no validos"});
      return falla(rutina);
    }
    // Elements enter in ascending number, and extremos depends on that order.
    d.elementos[m - 1].push_back(el);
  }
  // The lengths follow the coordinates while those are design variables.
  if (ncd > 0 || d.LMEP[0] == 0.0) {
    // The macro-element lengths are recomputed in the store, so the copy read earlier has to be
    // loaded again.
    mLongsMacroElementosPandeo();
    if (EstadoProceso != 0 || !leeDobles("LMEP", d.LMEP, n1)) return falla(rutina);
  }
  return 0;
}

// Averages the section and material values weighted by length: elements of length 2 and 3 in a
// macro-element of 5, with areas 10 and 20, give 16. The weights add up to 1 only if LMEP equals
// the sum of the lengths.
Promedios promedia(const Datos& d, int m) {
  Promedios r;
  const double Lm = d.LMEP[m - 1];
  for (const Elemento& el : d.elementos[m - 1]) {
    // A zero total length gives zero weights, so every average is 0 rather than a division by
    // zero.
    const double w = Lm != 0 ? el.L / Lm : 0.0;
    r.A += w * d.propep(el.kpd, 1);
    r.WYPOS += w * d.propep(el.kpd, 9);
    r.WYNEG += w * d.propep(el.kpd, 10);
    r.WZPOS += w * d.propep(el.kpd, 11);
    r.WZNEG += w * d.propep(el.kpd, 12);
    r.iy += w * d.propep(el.kpd, 14);
    r.iz += w * d.propep(el.kpd, 15);
    r.E += w * d.PROM[el.kmat - 1];
    r.sadm += w * d.sigm(el.kpg, 2);
    r.se += w * d.sigm(el.kpg, 3);
  }
  return r;
}

// Grows a chain from the first element, moving a free end whenever the next element touches it.
// For 1-2, 2-3, 5-1 the ends become 5 and 3, with ea = 2 and eb = 1. These are positions in the
// list counted from 0, not element numbers. Each element must touch the chain built so far: 1-2,
// 3-4, 2-3 is refused although it is connected.
bool extremos(const Datos& d, int m, int& ea, int& eb) {
  const std::vector<Elemento>& els = d.elementos[m - 1];
  ea = eb = 0;
  if (els.empty()) return true;
  int a = els[0].a, b = els[0].b;
  for (std::size_t i = 1; i < els.size(); ++i) {
    const Elemento& el = els[i];
    if (el.a == a || el.b == a) {
      a = el.a == a ? el.b : el.a;
      ea = static_cast<int>(i);
    } else if (el.a == b || el.b == b) {
      b = el.a == b ? el.b : el.a;
      eb = static_cast<int>(i);
    } else {
      registro({"**ERROR** en detección de los"});
      registro({"extremos del macroelemento ", static_cast<long long>(m)});
      return false;
    }
  }
  return true;
}

// N is the plain mean over the bars, not weighted by length. Each moment is the one of largest
// magnitude at any bar end, with its sign kept.
int ESFMEP(const Datos& d, int j, int m, double& N, double& Mz, double& My) {
  N = Mz = My = 0.0;
  int cuenta = 0;
  double suma = 0;
  for (const Elemento& el : d.elementos[m - 1]) {
    const TipoElemento* clase = tipoDeElemento(el.tipo);
    // Types that are not space bars are left out of both the sum and the count.
    if (clase == nullptr || !clase->barraEspacial()) continue;
    const bool marco = clase->rigida();
    int nv = 0;
    double v[12] = {};
    if (inf_esfs(el.e, j, marco ? "ESFE" : "ESF1", nv, v) != 0) return falla("ESFMEP");
    suma += AxialDeEsfuerzos(el.tipo, v), ++cuenta;
    if (!marco) continue;
    auto mayor = [](double x, double y) { return std::fabs(x) >= std::fabs(y) ? x : y; };
    // The two ends carry opposite sign conventions, so one of them is negated before comparing;
    // the negated end differs between the two axes.
    const double my = mayor(-v[4], v[10]), mz = mayor(v[5], -v[11]);
    if (std::fabs(my) > std::fabs(My)) My = my;
    if (std::fabs(mz) > std::fabs(Mz)) Mz = mz;
  }
  // This also protects the mean below from a zero divisor.
  if (cuenta == 0) {
    registro({" ** ERROR ** "});
    registro({"    Macroelemento de pandeo ", static_cast<long long>(m)});
    registro({"    no contiene ningun elemento"});
    return falla("ESFMEP");
  }
  N = suma / cuenta;
  int ea = 0, eb = 0;
  // Called only for its verdict: the positions are not used, but elements that do not form a chain
  // make the forces a failure.
  if (!extremos(d, m, ea, eb)) return falla("ESFMEP");
  return 0;
}

// Appends one constraint; K is both the count so far and the index, from 0, of the next free
// place. With K = 2 and NREST = 10 it fills REST[2] and I_REST[2], [12] and [22], so I_REST must
// hold 3 * NREST values. When the vector is full nothing is written and K stays put.
bool anota(double* REST, int* I_REST, int NREST, int& K, double valor, int fila, int estado,
           const char* rutina) {
  if (K >= NREST) {
    registro({" ** ERROR **"});
    registro({"    Numero de restricciones calculadas (", static_cast<long long>(K + 1),
              ") distinto del numero", " definido (", static_cast<long long>(NREST), ")"});
    falla(rutina);
    return false;
  }
  REST[K] = valor;
  I_REST[K] = 5;
  I_REST[K + NREST] = fila;
  I_REST[K + 2 * NREST] = estado;
  ++K;
  return true;
}

}  // namespace macro
}  // namespace korvane
