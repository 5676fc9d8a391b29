// inf_Tens: the stress service, and its executor eInf_Tens; AvisoFccrit, the critical load
// factor for the global-stability constraints.
#include <string>
#include <vector>

#include "files/files.h"
#include "info/info.h"
#include "info/res_interno.h"
#include "info/resultados.h"
#include "info/services/protocolo.h"
#include "memory/memory.h"
#include "platform/rt/globals.h"

namespace korvane {

// Answers stress questions about one element in one load state, taking values from the table TEN
// or, for nodal words, from the state's own nodal array. inf_Tens reduces the word to four
// characters, opens the service, checks element and state against the table, and only then lets
// eInf_Tens choose the values by word. The table's location is kept in m between requests, so the
// opening must come before any read of it. Failures pass through falla, which also marks the
// process state. AvisoFccrit stands apart and just hands out the stored critical factor.
double FactorCargaCritica = 0.0;

namespace {

using info::Arreglo;
using info::ent;
using info::es;

// TEN (NE, 2 NMTE, NHC), found under the caller's pair.
struct Modulo {
  Arreglo TEN;
} m;

int& registro() { return posiciones_inf[kPosTens]; }

bool buscaTodo() {
  // Looked up into a local first, so a failed search leaves m as it was. The registration follows
  // the copy because it takes the address of m.TEN, which must outlive this call.
  Modulo n;
  if (!info::buscaRequerido("TEN", n.TEN)) return false;
  m = n;
  info::registra(registro(), {&m.TEN});
  return true;
}

using resultados::una;

// Returns 1 so that callers can report and leave in one statement; a null `donde` drops the first
// line when the reason has already been written.
int falla(const char* donde) {
  if (donde) AVISO1("ATENCION_NoA", donde);
  EstadoProceso = 1;
  AVISO1("ATENCION_NoA", "En inf_Tens");
  return 1;
}

// Column j of the nodal stresses of the state at every node (TNnn (10, NU) under the analysis
// pair); false when the model holds none for the state.
bool tensionesNudos(int estado, Arreglo& tn) {
  std::string nombre;
  // PONPREF changes the current pair; the ParLlamador held by inf_Tens puts the caller's back.
  if (NOMBRE("TN", estado, nombre) != 0 || PONPREF("Pemo", "90") != 0) return false;
  info::buscaOpcional(nombre, tn);
  return tn.hay;
}

// The four nodal values (component j) of element e: the nodes beyond the element's own give 0.
bool nodales(int e, int j, const Arreglo& tn, double* v, int paso) {
  // Writes four values, `paso` places apart, unless a query fails midway.
  int nudos[8] = {0};
  int cuenta = 0;
  double d = 0.0;
  std::string texto;
  if (Inf_elems(e, "NUDS", nudos, cuenta, d, texto) != 0) return false;
  for (int k = 0; k < 4; ++k) {
    double valor = 0.0;
    if (k < cuenta) {
      int fila[1] = {0};
      double dd[3] = {0, 0, 0};
      std::string t;
      if (InfNudos(nudos[k], "NUDI", fila, dd, t) != 0) return false;
      // The internal number picks the column of tn; a number or component outside the array leaves
      // 0 instead of reading past it.
      if (fila[0] >= 1 && fila[0] <= tn.n2 && j <= tn.n1)
        valor = dobleMD(tn.inicio + (j - 1) + tn.n1 * (fila[0] - 1));
    }
    v[k * paso] = valor;
  }
  return true;
}

int eInf_Tens(int elemento, int estado, const std::string& w, double* v, bool vect) {
  int tipo[1] = {0};
  double d[1] = {0.0};
  std::string texto;
  // Only the status matters here: an element that Inf_elems refuses ends the request before any
  // value is written.
  if (Inf_elems(elemento, "TIPA", tipo, d, texto) != 0) return falla("En eInf_Tens");
  // End 2 starts after the first half, rounded up: 12 components give mitad 6, so its normal
  // stress is component 7.
  const int componentes = m.TEN.n2, mitad = (componentes + 1) / 2, ne = m.TEN.n1;
  auto t = [&](int k) {
    if (k < 1 || k > componentes) return 0.0;
    // Element runs fastest, then component, then state: with ne 10 and 12 components, element 3,
    // component 8, state 2 lies at 2 + 10 * (7 + 12) = 192.
    return dobleMD(m.TEN.inicio + (elemento - 1) + ne * ((k - 1) + componentes * (estado - 1)));
  };
  auto par = [&](int k) {
    v[0] = t(k);
    v[1] = t(mitad + k);
  };
  // The components of a bar end in the order of the stress laws.
  constexpr int sx = kSxE, pa1 = kPa1E, pa2 = kPa2E, txy = kTxyE, txz = kTxzE, tvm = kTEVM;
  if (una(w, {"TENE", "TenE"})) {
    for (int k = 1; k <= componentes; ++k) v[k - 1] = t(k);
  } else if (una(w, {"TEN1", "TenI"})) {
    for (int k = 1; k <= mitad; ++k) v[k - 1] = t(k);
  } else if (una(w, {"TEN2", "TenJ"})) {
    for (int k = 1; k <= mitad; ++k) v[k - 1] = t(mitad + k);
  } else if (una(w, {"SX1", "SxI"})) {
    v[0] = t(sx);
  } else if (una(w, {"PXZ1", "PxzI"})) {
    v[0] = t(pa2);
  } else if (una(w, {"PXY1", "PxyI"})) {
    v[0] = t(pa1);
  } else if (una(w, {"TVM1", "TVMI"})) {
    v[0] = t(tvm);
  } else if (una(w, {"SX2", "SxJ"})) {
    v[0] = t(mitad + sx);
  } else if (una(w, {"PXZ2", "PxzJ"})) {
    v[0] = t(mitad + pa2);
  } else if (una(w, {"PXY2", "PxyJ"})) {
    v[0] = t(mitad + pa1);
  } else if (una(w, {"TVM2", "TVMJ"})) {
    v[0] = t(mitad + tvm);
  } else if (una(w, {"SXE", "SxE"})) {
    par(sx);
  } else if (es(w, "Pa1E")) {
    par(pa1);
  } else if (es(w, "Pa2E")) {
    par(pa2);
  } else if (es(w, "TEVM")) {
    par(tvm);
  } else if (es(w, "TxyE")) {
    par(txy);
  } else if (es(w, "TxzE")) {
    par(txz);
  } else if (una(w, {"TVMN", "SIG1", "SIG2", "EDN"})) {
    // Rows follow the order of valoresTension, where s1 is 4 and s2 is 5, hence SIG1 reads row 5.
    const int j = es(w, "TVMN") ? 9 : es(w, "SIG1") ? 5 : es(w, "SIG2") ? 4 : 10;
    Arreglo tn;
    if (!tensionesNudos(estado, tn)) {
      AVISO1("SEGUIR", "   No hay tensiones en nudos del estado de carga" + ent(estado, 4));
      return falla("En eInf_Tens");
    }
    // The whole-model answer needs room for 4 * ne values; SIG1 and SIG2 answer the single element
    // even with "VECT".
    if (vect && (es(w, "TVMN") || es(w, "EDN"))) {
      for (int e = 1; e <= ne; ++e)
        if (!nodales(e, j, tn, v + (e - 1), ne)) return falla("En eInf_Tens");
    } else if (!nodales(elemento, j, tn, v, 1)) {
      return falla("En eInf_Tens");
    }
  } else {
    resultados::aviso("ATENCION_NoA",
                      {"** ERROR ** en Información de tensiones", "   Orden: " + w + " no válida"},
                      50);
    return falla("En eInf_Tens");
  }
  return 0;
}

}  // namespace

int inf_Tens(int elemento, int estado, std::string_view palabra, int& /*n*/, double* valores,
             std::string_view clase) {
  const std::string w = info::palabra4(palabra);
  info::ParLlamador par;
  const auto apertura = info::abre(
      w, registro(), true, false,
      [&] { AVISO1("SEGUIR", "Movimiento de memoria en Inf_Tens. Orden:" + w + ". Se actualiza"); },
      buscaTodo);
  if (apertura == info::kFallida) return falla(nullptr);
  if (apertura == info::kRespondida) return 0;
  const int ne = m.TEN.n1, nhc = m.TEN.n3;
  // t checks only the component, so this test is what keeps element and state inside the table. It
  // applies to "VECT" requests too.
  if (elemento < 1 || elemento > ne || estado < 1 || estado > nhc) {
    resultados::aviso("SEGUIR",
                      {"   Num. elemento:        " + ent(elemento) + ". Max.:" + ent(ne),
                       "   Num. estado de carga: " + ent(estado) + ". Max.:" + ent(nhc)},
                      50);
    return falla(nullptr);
  }
  return eInf_Tens(elemento, estado, w, valores, clase.substr(0, 4) == "VECT");
}

void AvisoFccrit(int estado, double& factor) {
  if (estado != 1) AVISO1("ATENCION_NoA", "Estado carga > 1. Sólo un fccrit");
  factor = FactorCargaCritica;
}

}  // namespace korvane
