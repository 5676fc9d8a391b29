// The block plan of the band solver: how the heap budget and the free words of the store are
// shared by the band blocks, the element matrices and the result arrays.
#include <algorithm>

#include "analysis/nucleo.h"
#include "platform/rt/tipos_elemento.h"

namespace korvane {

namespace {

struct Necesidades {
  long long memEl = 1, r3 = 1, r4 = 1, r5 = 1;
  int gdl = 0, empaquetada = 0, tensiones = 0, mayorNudosPlano = 0;
};

}  // namespace

ResultadoPlan planMemoria(const DatosPlan& d) {
  ResultadoPlan r;
  const long long neq = d.neq, nr = d.nr, ne = d.ne, nu = d.nu, ncas = d.ncas;
  const long long banda = d.banda;
  const float bandaDiv = static_cast<float>(banda < 1 ? 1 : banda);

  // 1. Heap budget: small systems plan with a fixed budget unless one was set; larger ones
  // take the budget as it is, a setting or a share of the machine's memory (no probe of a heap
  // that might answer anything stands behind it, so no cap either: a matrix the machine holds is
  // factorised in memory).
  float mb = 10001000.0f;
  if (neq * banda >= 1000001 || d.presupuestoFijado) mb = static_cast<float>(d.memoriaDinamica);

  // 2. Equations per block that the heap holds: the whole matrix, or two blocks in 80 %.
  long long neqb0;
  if (static_cast<float>(neq) <= 0.8f * mb / (8.0f * bandaDiv)) neqb0 = neq;
  else neqb0 = static_cast<long long>(0.4f * mb / (8.0f * bandaDiv));
  r.neqb0 = neqb0;

  // 3. Element-count bounds.
  const int k = d.planos ? 834 : 630;
  const int nblox1 =
      static_cast<int>(std::min<long long>(static_cast<long long>(0.2f * mb / k), d.mayorGrupo));
  int nbmi = static_cast<int>(std::min<long long>(ne, std::max<long long>(100, ne / 10)));

  // 5. Per-type needs.
  Necesidades n;
  for (int g = 0; g < d.grupos; ++g) {
    const int tipo = d.tipos[g];
    long long memEl, r3, r4, r5;
    int gdl, emp, ten;
    if (grupoArticulado(tipo)) {
      memEl = 126, r3 = 24, r4 = 12, r5 = 12, gdl = 6, emp = 21, ten = 4;
    } else if (grupoRigido(tipo)) {
      memEl = 630, r3 = 288, r4 = 0, r5 = 18, gdl = 12, emp = 78, ten = 12;
    } else if (grupoPlano(tipo)) {
      const long long nn = d.nudosPorElemento[g];
      const long long nd = 3 * nn, tri = nd * (nd + 1) / 2;
      memEl = 36 * nn * (nn + 1) + 2 * (nd + 72 * nn + 18 + 2 * tri);
      r3 = 72 * nn + 18, r4 = 0, r5 = 2 * tri;
      gdl = static_cast<int>(nd), emp = static_cast<int>(tri), ten = 9;
      n.mayorNudosPlano = std::max(n.mayorNudosPlano, static_cast<int>(nn) + 5);
    } else {
      r.fallo = FalloPlan::TipoDesconocido;
      r.tipoMalo = tipo;
      r.grupoMalo = g + 1;
      return r;
    }
    n.memEl = std::max(n.memEl, memEl);
    n.r3 = std::max(n.r3, r3);
    n.r4 = std::max(n.r4, r4);
    n.r5 = std::max(n.r5, r5);
    n.gdl = std::max(n.gdl, gdl);
    n.empaquetada = std::max(n.empaquetada, emp);
    n.tensiones = std::max(n.tensiones, ten);
  }
  const long long s = static_cast<long long>(n.tensiones) * std::max(1, n.mayorNudosPlano);
  r.ngdlemax = n.gdl;
  r.nrigemax = n.empaquetada;
  r.memEl = n.memEl;
  const long long e1 = d.grupos == 1 ? n.memEl : 0;
  const long long ngdl = n.gdl;

  // 6. Result arrays, in words.
  const long long minNeq = std::min(neq, neqb0);
  const long long wde = 2 * neq * ncas;
  const long long wte1 = 2 * s * ne;
  const long long wte = wte1 * ncas;
  const long long wtn = d.planos ? 18 * nu * ncas : 0;
  const long long wfu = (2 * neq + 4 * nr) * ncas;
  const long long wvc = ncas * (2 * neq + 5LL * d.t5 + 25LL * d.t6);
  const long long wb = 2 * banda * minNeq;
  const long long wb1 = (2 * banda + 1) * minNeq;
  const long long libres = d.libres;

  // 7. Capacity of each module.
  const long long nblox2 =
      std::min(static_cast<long long>(0.2f * mb / static_cast<float>(n.memEl)), libres / n.memEl);
  if (nblox2 < 1) {
    r.fallo = FalloPlan::SinMemoriaMatrices;
    r.disponible = libres;
    r.necesaria = n.memEl;
    // A fifth of the budget holds the matrices of a block of elements.
    if (libres >= n.memEl) {
      r.porPresupuesto = true;
      r.presupuesto = mb;
      r.presupuestoNecesario = 5.0 * static_cast<double>(n.memEl);
    }
    return r;
  }
  const long long base0 = wvc + banda - 1 + wb + wb1;
  const long long cargas = 10 * (d.maxT1 + 2 * ne);
  const long long base3 = base0 + wde - 2 * neq + wte - wte1;
  const long long base4 = base0 + wde + wte - wte1 + cargas * (ncas - 1) + wtn;
  const long long base5 = base0 + wde + wte - wte1 + (2 * neq + 4 * nr) * (ncas - 1) +
                          cargas * ncas + wtn;
  auto capacidad = [&](long long base, long long divisor, bool& sin, long long& disp,
                       long long& nec) {
    long long c = (libres - base) / divisor;
    if (c < 1) {
      sin = true;
      disp = std::max<long long>(libres - base - e1, 0);
      nec = divisor - e1;
      c = nblox1;
    }
    return c;
  };
  const long long nblox3 = capacidad(base3, e1 + ngdl + n.r3, r.sinMemoria3, r.disp3, r.nec3);
  const long long nblox4 = capacidad(base4, e1 + n.r4, r.sinMemoria4, r.disp4, r.nec4);
  const long long nblox5 = capacidad(base5, e1 + ngdl + n.r5, r.sinMemoria5, r.disp5, r.nec5);
  r.nblox1 = nblox1;
  r.nblox2 = static_cast<int>(std::min<long long>(nblox2, 2000000000));
  r.nblox3 = static_cast<int>(std::min<long long>(nblox3, 2000000000));
  r.nblox4 = static_cast<int>(std::min<long long>(nblox4, 2000000000));
  r.nblox5 = static_cast<int>(std::min<long long>(nblox5, 2000000000));

  // 8. Elements per block.
  const int nbloxMax = std::min({r.nblox1, r.nblox2, r.nblox3, r.nblox4, r.nblox5});
  r.nbloxMax = nbloxMax;

  // 10. Fitting loop.
  const long long wdis = libres - (2 * neq + banda - 1 + wde);
  int nbloqs = d.nbloqsPrevio, neqb = d.neqbPrevio, nblox = nbloxMax;
  const int paso = static_cast<int>(std::max<long long>(10, ne / 100));
  bool primera = true;
  int pNbloqs = 0, pNeqb = 0, pNblox = 0;
  long long wtri = 0;
  auto reduce = [&](int v) { return std::max({nbmi, (4 * v + 4) / 5, std::min(v - paso, nbloxMax)}); };
  // A reduction that leaves NBLOX unchanged halves nbmi; false when nbmi is already below 2.
  auto reduceNblox = [&]() {
    for (;;) {
      const int nuevo = reduce(nblox);
      if (nuevo != nblox) {
        nblox = nuevo;
        return true;
      }
      if (nbmi < 2) return false;
      nbmi /= 2;
    }
  };
  auto noAjusta = [&]() {
    r.fallo = FalloPlan::NoAjusta;
    r.nbmi = nbmi;
    r.nbloqs = nbloqs;
    r.neqb = neqb;
    r.nblox = nblox;
    return r;
  };
  for (;;) {
    // (pNbloqs, pNeqb, pNblox) are the values of the pass before the one just ended.
    if (!primera) {
      if (nbloqs == pNbloqs && neqb == pNeqb && nblox == pNblox) {
        if (nbmi < 2) return noAjusta();
        nbmi /= 2;
      }
    }
    pNbloqs = nbloqs, pNeqb = neqb, pNblox = nblox;
    if (!primera) nblox = reduce(nblox);
    primera = false;
    if (neqb0 < 1 && neq >= 1) {
      for (;;) {
        if (nblox <= 1) {
          r.fallo = FalloPlan::SinMemoriaEnsamblar;
          r.disponible = std::max<long long>(libres - wvc - (d.hayDE ? 0 : wde), 0);
          r.necesaria = ne / 2 + 4 * banda + (nblox < ne ? ngdl + 2LL * n.empaquetada : 0);
          // Two blocks of one equation each (8 bytes a band column) in 80 % of the budget.
          r.porPresupuesto = true;
          r.presupuesto = mb;
          r.presupuestoNecesario = 20.0 * static_cast<double>(banda);
          return r;
        }
        if (!reduceNblox()) return noAjusta();
      }
    }
    for (;;) {
      wtri = libres - wvc + 1 - banda - (nblox >= ne ? nblox * e1 : 0);
      if (wtri >= 1) break;
      if (nblox < ne) {
        r.fallo = FalloPlan::SinMemoriaTriangularizar;
        r.disponible = std::max<long long>(libres - wvc, 0);
        r.necesaria = 5 * banda;
        return r;
      }
      if (!reduceNblox()) return noAjusta();
    }
    if (wdis < 1) {
      r.fallo = FalloPlan::SinMemoriaDesplazamientos;
      r.disponible = libres;
      r.necesaria = 2 * neq + wde + 3 * banda;
      return r;
    }
    neqb = static_cast<int>(std::min({wtri, wdis, neqb0, std::max<long long>(1, neq)}));
    const long long cociente = (neq - 1) / std::max(1, neqb);
    if (cociente < -1) {
      r.fallo = FalloPlan::NbloqsFueraDeRango;
      r.nbloqs = static_cast<int>(cociente);
      return r;
    }
    nbloqs = static_cast<int>(cociente + 1);
    if (!(neqb0 < std::min(wtri, wdis) && neqb0 < neq && nblox > nbmi)) break;
  }
  if (nblox < 1 && ne >= 1) {
    // A budget below 5 k bytes holds no element in a block of the element-matrix file.
    r.fallo = FalloPlan::SinMemoriaBloqueElementos;
    r.disponible = static_cast<long long>(mb);
    r.necesaria = 5LL * k;
    r.porPresupuesto = true;
    r.presupuesto = mb;
    r.presupuestoNecesario = 5.0 * k;
    return r;
  }
  r.nbloqs = nbloqs;
  r.neqb = neqb;
  r.nblox = nblox;
  r.wtri = wtri;
  r.wdis = wdis;

  // 11. Occupancy report.
  const bool variosBloquesElem = nblox < ne;
  r.ocMatrices = nblox * e1;
  r.ocEnsamblar = ne / 2 + (variosBloquesElem && !d.hayML ? nblox * (ngdl + 2LL * n.empaquetada) : 0);
  // Narrower panels would save next to nothing of the work arrays (their band^2 values stay)
  // and make every product a thin one: the panels keep their width whatever the budget.
  r.anchoPanel = kAnchoPanel;
  r.ocTriangularizar = (nbloqs <= 1 ? banda - 1 + neqb * (2 * banda + 1) : neqb * (4 * banda + 1)) +
                       (bytesTrabajoFactor(d.banda, neqb, nbloqs, r.anchoPanel) + 3) / 4;
  r.ocDesplazamientos = d.hayDE ? 0 : wde;
  r.ocEsfuerzos = (!d.hayES && !d.hayTE ? wte : 0) + (variosBloquesElem ? nblox * (n.r3 + ngdl) : 0);
  r.ocNudos = cargas * ncas + (variosBloquesElem ? nblox * n.r4 : 0);
  r.ocFuerzas = (d.hayFU ? 0 : wfu) + (variosBloquesElem ? nblox * (n.r5 + ngdl) : 0);
  return r;
}

PalabrasAnalisis palabrasAnalisis(const DatosAlmacenAnalisis& d) {
  PalabrasAnalisis p;
  const long long ne = std::max(d.ne, 1LL), ncas = d.ncas, nhc = std::max(d.nhc, d.ncas);
  // The element matrices when they stay in memory; a block of them on their file is made and
  // given back by each step that reads them, and the plan has sized it to the words left.
  if (!d.hayML && d.nblox >= ne) p.matrices = ne * d.memEl;
  if (!d.hayVC) p.vectores += d.wvc;
  if (!d.hayDE) p.vectores += 2 * std::max(d.neq, 1LL) * ncas;
  // Forces of the bars (ES: 2 values at 2 ends of a truss bar, 12 of a frame bar), stresses at
  // both ends of every bar (TE, 6 x 2) or at the points of a plane element (TE, 10 x points).
  const long long nvES = d.marcos ? 12 : d.barras ? 2 : 0;
  if (!d.hayES) p.elementos += 2 * nvES * 2 * ne * ncas;
  if (!d.hayTE) {
    const long long puntos = d.planos ? d.mayorNudosPlano + 5 : 0;
    p.elementos += 2 * std::max(d.barras || d.marcos ? 12LL : 0LL, 10 * puntos) * ne * ncas;
  }
  // The program's copies of the forces and stresses of every state (ESF: NE x NMES, TEN:
  // NE x 2 NMTE doubles).
  const long long nmes = d.marcos ? 12 : d.planos ? 5 : d.barras ? 2 : 0;
  const long long nmte = d.marcos ? 6 : d.planos ? 9 : d.barras ? 6 : 0;
  if (!d.hayESF) p.elementos += 2 * ne * nmes * nhc;
  if (!d.hayTEN) p.elementos += 2 * ne * 2 * nmte * nhc;
  // Nodal forces and reactions (FU, RE); the force components of the bars at their nodes (EN:
  // 4 doubles, NN: 2 integers for each end); the nodal stresses of plane models (TN: 10 x NU).
  if (!d.hayFU) p.nudos += (2 * (d.neq + d.nr) + 2 * d.nr) * ncas;
  if (!d.hayEN && (d.barras || d.marcos)) p.nudos += 2 * ne * (8 + 2) * ncas;
  if (!d.hayTN && d.planos) p.nudos += 20 * std::max(d.nu, 1LL) * ncas;
  return p;
}

long long bytesTrabajoFactor(int banda, int neqb, int nbloqs, int anchoPanel) {
  const long long b = std::max(banda, 1), kd = b - 1, nb = std::max(anchoPanel, 1);
  const long long bloques = std::max(nbloqs, 1);
  // The diagonals: the block's own, or one per block the band spans at once.
  const long long nbb = bloques > 1 && b > 1 ? (b - 2) / std::max(neqb, 1) + 1 : 0;
  long long bytes = 8LL * neqb * (nbb + 1) + neqb;
  if (reduccionPorPaneles(banda)) {
    // The window (whose storage holds the multipliers that couple the next blocks, at most
    // kd x kd), the panel, its pivots and roots, and with several blocks a strip of the coupling.
    bytes += 8 * (b * (kd + 1 + 4 * nb) + (nb + kd) * nb + 2 * nb);
    if (bloques > 1) bytes += 8 * (kd + kTiraAcople) * kTiraAcople;
  }
  return bytes;
}

}  // namespace korvane
