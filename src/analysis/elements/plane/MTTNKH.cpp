// Stresses of the plane elements averaged at the nodes of the model.
#include <string>

#include "analysis/elements/plane/plano_interno.h"
#include "analysis/elements/plane/planos.h"
#include "platform/rt/texto.h"
#include "platform/rt/tipos_elemento.h"

namespace korvane {

using plano::en;
using plano::escribe;
using plano::ent;

namespace {

const char* const kCabecera = " ** ERROR ** En tensiones en nudos";

// Weights of a node of an element during an optimisation with isolines: ws for its stresses and
// wc for the weight sum.
void pesosIsolineas(double f, double& ws, double& wc) {
  const std::string& modo = Isolineas.PROMREF;
  // The comparison is strict: a factor equal to FACEMIN does not count in the modes that filter by
  // it.
  const bool vale = f > Isolineas.FACEMIN;
  if (mismaPalabra(modo, "M", 8)) {
    ws = wc = 1;
  } else if (mismaPalabra(modo, "MS", 8)) {
    ws = wc = vale ? 1 : 0;
  } else if (mismaPalabra(modo, "MP", 8)) {
    ws = wc = f;
  } else if (mismaPalabra(modo, "MPS", 8)) {
    ws = wc = vale ? f : 0;
  } else if (mismaPalabra(modo, "MVP", 8)) {
    // The factor lowers the stress but not the weight. Two elements with stress 100 and factors 1
    // and 0.5 give 150 / 2 = 75 here, while MP gives 150 / 1.5 = 100.
    ws = f;
    wc = 1;
  } else if (mismaPalabra(modo, "MVPS", 8)) {
    ws = vale ? f : 0;
    wc = vale ? 1 : 0;
  } else {
    // An unknown mode gives no weight, so the element adds no stress to the node.
    ws = wc = 0;
  }
}

}  // namespace

// Adds the nodal stresses of one group to tn and its weights to sumas. Both are shared by all the
// groups, so MTTNKH clears them once and divides only after the last group.
void EPTDEN(int subtipo, const double* te, int npt, int primero, int ultimo, const int* nudi,
            int numax, const int* ie, int filas, int k, const double* prom, int npm,
            const double* proe, int npg, const double* lon, double* tn, int nu,
            SumasNudos& sumas) {
  double area = 0, espesor = 1, modulo = 1;
  for (int e = primero; e <= ultimo; ++e) {
    const int r = e - primero + 1;
    // Each element weighs its own volume and modulus; data outside the model keep the values of
    // the element before.
    area = lon[e - 1];
    const int p = en(ie, filas, r, k + 2), m = en(ie, filas, r, k + 1);
    if (deformacionPlana(subtipo))
      espesor = 1.0;
    else if (p >= 1 && p <= npg)
      espesor = en(proe, npg, p, 1);
    if (m >= 1 && m <= npm && en(prom, npm, m, 1) > 0) modulo = en(prom, npm, m, 1);
    int filasVistas[8];
    for (int j = 1; j <= k; ++j) {
      const int fila = plano::filaNudo(en(ie, filas, r, j), nudi, numax, nu);
      if (fila < 1) continue;
      bool repetido = false;
      for (int o = 0; o < j - 1; ++o) repetido = repetido || filasVistas[o] == fila;
      filasVistas[j - 1] = fila;
      // In a collapsed element two nodes share a row, and adding both would give that element
      // double weight at the node.
      if (repetido) continue;
      double ws = 1, wc = 1;
      if (Isolineas.activo == 1) pesosIsolineas(factorIsolinea(e, j), ws, wc);
      // The nodal points come after the first five of each element, with 10 values per point. With
      // npt = 13, node 1 of element 2 starts at 10 * (13 + 5) = 180.
      const double* v = te + 10 * (static_cast<std::ptrdiff_t>(npt) * (e - 1) + 5 + j - 1);
      double* t = tn + 10 * static_cast<std::ptrdiff_t>(fila - 1);
      for (int c = 0; c < 3; ++c) t[c] += ws * v[c];
      t[5] += ws * v[5];
      sumas.peso[fila - 1] += wc;
      // A quarter of the element's volume over twice its modulus: area 4, thickness 0.5 and
      // modulus 200 add 0.00125. The isoline weights do not enter here.
      sumas.energia[fila - 1] += area * espesor * 0.25 / (2 * modulo);
    }
  }
}

int MTTNKH(int unidad, const int* igru, int nge, const int* nudi, int numax, const double* te,
           int /*nv*/, int npt, int ne, double* tn, int nu, int& sinPlanos,
           const ElementosGrupos& grupos, const double* prom, int npm, const double* proe,
           int npg, const double* lon) {
  for (std::ptrdiff_t i = 0; i < static_cast<std::ptrdiff_t>(10) * nu; ++i) tn[i] = 0.0;
  SumasNudos sumas;
  sumas.peso.assign(nu, 0.0);
  sumas.energia.assign(nu, 0.0);
  int total = 0;
  for (int g = 1; g <= nge; ++g) {
    const int* col = igru + 4 * (g - 1);
    const int cuenta = col[1];
    // Elements are numbered through the groups in order, so the running total must stay within ne
    // or the reads of te and lon would pass their end. Testing cuenta against ne first also keeps
    // the sum from overflowing.
    if (cuenta < 1 || cuenta > ne || total + cuenta > ne) {
      escribe(unidad, {kCabecera, "    La informacion de grupos",
                       "    contiene un numero de elementos fuera de rango (" + ent(cuenta) + ")",
                       "    Para el grupo " + ent(g)});
      return 1;
    }
    // Groups of 30 and 20 elements take 1 to 30 and 31 to 50. Bar groups advance the total too,
    // although they add no stresses.
    const int primero = total + 1;
    total += cuenta;
    const int* ie = grupos.ie ? grupos.ie[g - 1] : nullptr;
    // A node array without a row for every element of the group is as good as missing.
    if (ie == nullptr || grupos.filas[g - 1] < cuenta) {
      escribe(unidad, {kCabecera, "    Falta informacion de elementos",
                       "    (Para el grupo " + ent(g) + ")"});
      return 1;
    }
    if (grupoPlano(col[0])) {
      // Only ever cleared here, so the caller must pass it in as 1 for the test after the loop to
      // work.
      sinPlanos = 0;
      const int k = col[3];
      // A group whose nodes do not fit the stress points has no nodal values to give.
      if (k < 4 || k > 8 || k + 5 > npt) {
        escribe(unidad, {kCabecera, "    La informacion de grupos",
                         "    contiene un numero de nudos por elemento fuera de rango (" +
                             ent(k) + ")",
                         "    Para el grupo " + ent(g)});
        return 1;
      }
      EPTDEN(col[2], te, npt, primero, total, nudi, numax, ie, grupos.filas[g - 1], k, prom,
             npm, proe, npg, lon, tn, nu, sumas);
    } else if (!grupoDeBarras(col[0])) {
      escribe(unidad, {kCabecera, "    La informacion de grupos",
                       "    contiene un identificador desconocido (" + ent(col[0]) + ")",
                       "    Para el grupo " + ent(g)});
      return 1;
    }
  }
  if (sinPlanos != 0) return 0;
  const double facemin = Isolineas.FACEMIN;
  // Goes by node number and skips those without a row. Each row must belong to a single number, or
  // its sums would be divided twice.
  for (int n = 1; n <= numax; ++n) {
    const int fila = plano::filaNudo(n, nudi, numax, nu);
    if (fila < 1) continue;
    double* t = tn + 10 * static_cast<std::ptrdiff_t>(fila - 1);
    const double w = sumas.peso[fila - 1];
    // FACEMIN is a floor for the divisor, so a node with very little weight fades instead of
    // regaining its full stress. With FACEMIN = 0.01, a weight of 0.002 and a sum of 0.2 give 20,
    // not 100.
    const double divisor = w >= facemin ? w : facemin;
    if (divisor != 0) {
      for (int c = 0; c < 3; ++c) t[c] /= divisor;
      t[5] /= divisor;
    }
    // A node with no weight, such as one joined only to bars, has no average to derive values
    // from.
    if (w != 0)
      valoresTension(t, t[5], sumas.energia[fila - 1]);
    else
      t[5] = 0.0;
  }
  return 0;
}

}  // namespace korvane
