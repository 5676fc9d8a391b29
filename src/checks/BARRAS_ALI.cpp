// Aligned and bracing bars of lattice structures, found from the model geometry through an index
// of the bars at each node.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

#include "checks/checks.h"
#include "checks/comun.h"
#include "files/files.h"
#include "platform/rt/formato.h"
#include "platform/rt/globals.h"
#include "platform/rt/unidades.h"
#include "info/info.h"
#include "memory/memory.h"
#include "platform/rt/texto.h"

namespace korvane {

using comprobacion::falla;
using comprobacion::registro;

namespace {

constexpr double kTolDir = 0.001;

// Snapshot of the bars of the model. The vectors are indexed by element number from 1, with entry
// 0 unused; the maps are keyed by node number. It does not follow later changes of the model.
struct Indice {
  bool abierto = false;
  int NE = 0, ndim = 3;
  std::vector<std::array<int, 2>> nudos;  // 0 for an element that is no bar
  std::vector<std::array<int, 2>> familia;
  std::vector<double> L;
  std::unordered_map<int, std::array<double, 3>> X;
  std::unordered_map<int, std::vector<int>> porNudo;
};

// The one kept index, shared by all the searches while abierto is true.
Indice& indice() {
  static Indice i;
  return i;
}

// Starts from an empty index. On failure x may be half filled, so callers must discard it, as usa
// and IndiceBarras do.
bool construye(Indice& x) {
  x = Indice{};
  int k[32] = {};
  double d[32] = {}, dv = 0;
  std::string t;
  if (inf_pc_a(0, "NE", x.NE, dv, t) != 0 || inf_pc_a(0, "NDIM", x.ndim, dv, t) != 0) return false;
  // The direction loops run to ndim over arrays of three components, so it must stay within 1 to
  // 3.
  x.ndim = std::clamp(x.ndim, 1, 3);
  int tipos = 0;
  if (EXISTE("I_CARD", tipos) != 0) return false;
  x.nudos.assign(x.NE + 1, {0, 0});
  x.familia.assign(x.NE + 1, {0, 0});
  x.L.assign(x.NE + 1, 0.0);
  for (int e = 1; e <= x.NE; ++e) {
    if (Inf_elems(e, "TIPA", k, d, t) != 0) return false;
    // Elements of other types keep nodes {0, 0}, which is how esBarra tells them from bars.
    if (t.compare(0, 2, "BN") != 0) continue;
    if (Inf_elems(e, "NUDS", k, d, t) != 0) return false;
    // Copied now because the requests below reuse k.
    const int a = k[0], b = k[1];
    // Without structural types every bar has the code 0.
    k[0] = 0;
    if (tipos && Inf_elems(e, "TIPE", k, d, t) != 0) return false;
    int i1 = 0, i2 = 0, i3 = 0, i4 = 0, c = k[0];
    if (CODI4E(i1, i2, i3, i4, c, "DEC_1") != 0) return false;
    if (Inf_elems(e, "LONG", k, d, t) != 0) return false;
    x.nudos[e] = {a, b};
    // Only the first two indices form the family, so bars that differ in the third or fourth can
    // still be matched.
    x.familia[e] = {i1, i2};
    x.L[e] = d[0];
    for (int n : {a, b}) {
      x.porNudo[n].push_back(e);
      if (!x.X.count(n)) {
        double c3[3] = {};
        if (InfNudos(n, "COOR", k, c3, t) != 0) return false;
        x.X[n] = {c3[0], c3[1], c3[2]};
      }
    }
  }
  return true;
}

// The index in force: the one kept open, or one made for this search.
const Indice* usa(Indice& temporal) {
  if (indice().abierto) return &indice();
  return construye(temporal) ? &temporal : nullptr;
}

// Unit direction of bar e from node `desde` to its other node.
std::array<double, 3> direccion(const Indice& x, int e, int desde) {
  const auto& n = x.nudos[e];
  const int otro = n[0] == desde ? n[1] : n[0];
  const auto &p = x.X.at(desde), &q = x.X.at(otro);
  std::array<double, 3> d = {0, 0, 0};
  const double L = x.L[e] > 0 ? x.L[e] : 1.0;
  for (int j = 0; j < x.ndim; ++j) d[j] = (q[j] - p[j]) / L;
  return d;
}

bool iguales(const Indice& x, const std::array<double, 3>& a, const std::array<double, 3>& b) {
  for (int j = 0; j < x.ndim; ++j)
    if (std::fabs(a[j] - b[j]) > kTolDir) return false;
  return true;
}

// The candidates of bar e at node n, in ascending number.
std::vector<int> candidatos(const Indice& x, int e, int n) {
  std::vector<int> c;
  auto it = x.porNudo.find(n);
  if (it == x.porNudo.end()) return c;
  for (int k : it->second)
    if (k != e && x.familia[k] == x.familia[e]) c.push_back(k);
  std::sort(c.begin(), c.end());
  // A bar with the same node at both ends enters porNudo twice.
  c.erase(std::unique(c.begin(), c.end()), c.end());
  return c;
}

// What one node of bar e gives: the aligned bars and the bracing ones.
struct Busqueda {
  // In these fields 0 means not found; segunda is filled only when a second aligned bar stops the
  // search.
  int alineada = 0, segunda = 0;
  int arr[2] = {0, 0};
  bool arrAlineadas = false;
};

// The search at node n, stopping at success or at a second aligned bar (status 2).
int buscaEnNudo(const Indice& x, int e, int n, Busqueda& b) {
  b = Busqueda{};
  // The outward direction of e at n is the reverse of its direction from n.
  auto d = direccion(x, e, n);
  for (double& v : d) v = -v;
  std::array<double, 3> r1 = {0, 0, 0};
  for (int k : candidatos(x, e, n)) {
    const auto ek = direccion(x, k, n);
    // Aligned means that k continues e beyond n. If e runs from (0,0) to n at (2,0), its outward
    // direction is (1,0), and a bar from n to (5,0) has the same one.
    if (iguales(x, d, ek)) {
      if (b.alineada) {
        b.segunda = k;
        return 2;
      }
      b.alineada = k;
    } else if (!b.arr[0]) {
      b.arr[0] = k;
      // Kept reversed, so that the second bracing bar matches when it leaves the node on the
      // opposite side.
      for (int j = 0; j < 3; ++j) r1[j] = -ek[j];
    } else {
      // Each further bar that is not aligned with e replaces this one, so arr[0] is tried against
      // them in turn until one continues it.
      b.arr[1] = k;
      b.arrAlineadas = iguales(x, r1, ek);
    }
    if (b.alineada && b.arr[1] && b.arrAlineadas) return 0;
  }
  // Something is missing at this node; buscaCruce then tries the other one.
  return -1;
}

using L_ = long long;

// Covers statuses 1, 3, 4 and 5; buscaCruce writes the message of status 2 itself.
void mensajesCR(int NE, const Busqueda& b, int estado) {
  const std::string barra = rt::listaLibre({"  Barra ", static_cast<L_>(b.alineada), " alineada con la ", static_cast<L_>(NE)});
  switch (estado) {
    case 1:
      registro({"*ERROR*"}), registro({"No hay barra alineada con la barra ", static_cast<L_>(NE)});
      break;
    case 3:
      registro({"**ERROR**"}), registro({"  No hay barras arriostrantes de la ", static_cast<L_>(NE)});
      if (IFERR) rt::escribeLinea(IFERR, barra);
      break;
    case 4:
      registro({"**ERROR**"});
      registro({"  Solo hay una barra arriostrante", "de la barra ", static_cast<L_>(NE), " (", static_cast<L_>(b.arr[0]), ")"});
      if (IFERR) rt::escribeLinea(IFERR, barra);
      break;
    case 5:
      registro({"**ERROR**"});
      registro({"  Las barras arriostrantes de la ", "barra ", static_cast<L_>(NE), " no estan alineadas"});
      registro({"  Barra arriost. 1= ", static_cast<L_>(b.arr[0])});
      registro({"  Barra arriost. 2= ", static_cast<L_>(b.arr[1])});
      if (IFERR) rt::escribeLinea(IFERR, barra);
      break;
  }
}

// Both nodes of NE, a fresh search at each; the status of the table.
int buscaCruce(const Indice& x, int NE, Busqueda& b, bool avisa, bool textoL) {
  for (int q = 0; q < 2; ++q) {
    const int r = buscaEnNudo(x, NE, x.nudos[NE][q], b);
    if (r == 0) return 0;
    if (r == 2) {
      if (avisa) {
        registro({" **ERROR**"});
        if (textoL) registro({" Mas de una barra alineada", " con la barra ", static_cast<L_>(NE)});
        else registro({" Mas de una barra ", "alineada con la barra ", static_cast<L_>(NE)});
        registro({" Primera barra:", static_cast<L_>(b.alineada), ", Ultima: barra ", static_cast<L_>(b.segunda)});
      }
      return 2;
    }
  }
  // Each search clears b, so after two failures these statuses describe the second node only. They
  // are tested in order: an aligned bar 7 with arr = {9, 0} gives 4, one bracing bar; two that are
  // not aligned give 5.
  const int estado = !b.alineada ? 1 : !b.arr[0] ? 3 : !b.arr[1] ? 4 : 5;
  if (avisa) mensajesCR(NE, b, estado);
  return estado;
}

// The null test has to come first, since usa returns null when the index cannot be built, and the
// range test must precede the access to nudos.
bool esBarra(const Indice* x, int NE) { return x && NE >= 1 && NE <= x->NE && x->nudos[NE][0] > 0; }

}  // namespace

// "C_IM" drops the kept index; any other order rebuilds it from the current model. While none is
// kept, each search builds its own and discards it at the end, which means reading every element
// again. After a change of the model, a kept index must be rebuilt or dropped.
int IndiceBarras(std::string_view orden) {
  Indice& x = indice();
  if (rellena(orden, 4) == "C_IM") {
    x = Indice{};
    return 0;
  }
  if (!construye(x)) {
    x = Indice{};
    return 1;
  }
  // Set only after a complete build, so usa never hands out a partial index.
  x.abierto = true;
  return 0;
}

// The return value reports invalid arguments or an index that could not be built; the outcome goes
// in IERR: 0 for one aligned bar at that end, 1 for none, 2 for several. NALI is written only with
// 0.
int BARRAS_ALI(int NE, std::string_view EXTREMO, int& NALI, int& IERR, std::string& AVISO) {
  Indice t;
  const Indice* x = usa(t);
  if (!esBarra(x, NE)) return falla("BARRAS_ALI");
  if (EXTREMO != "I" && EXTREMO != "f") {
    registro({"*ERROR*"}), registro({"extremo ", EXTREMO, " no valido"});
    return falla("BARRAS_ALI");
  }
  const int n = x->nudos[NE][EXTREMO == "I" ? 0 : 1];
  auto d = direccion(*x, NE, n);
  for (double& v : d) v = -v;
  IERR = 1;
  int primera = 0;
  for (int k : candidatos(*x, NE, n)) {
    if (!iguales(*x, d, direccion(*x, k, n))) continue;
    if (!primera) {
      primera = k;
      continue;
    }
    IERR = 2;
    if (AVISO == "SI") {
      registro({"*ERROR*"}), registro({"Hay mas de una barra ", "alineada con la barra ", static_cast<L_>(NE)});
      registro({"(Barras alineadas:", static_cast<L_>(primera), static_cast<L_>(k), ")"});
    }
  }
  if (IERR == 2) {
    // AVISO is also an output: "NO" after a multiple match silences that message in the next call
    // with the same string, and any other outcome sets it back to "SI".
    AVISO = "NO";
    return 0;
  }
  AVISO = "SI";
  if (primera) {
    IERR = 0, NALI = primera;
  } else {
    registro({"*ERROR*"}), registro({" No hay barra alineada con la barra ", static_cast<L_>(NE)});
    registro({" (Por su extremo ", EXTREMO, ")"});
  }
  return 0;
}

// Returns 0 even when the search finds nothing valid. Callers must read IERR, the status from
// buscaCruce, where 0 is the only success.
int BARRAS_CR(int NE, int& NALI, int NARR[2], std::string_view AVISO, int& IERR) {
  Indice t;
  const Indice* x = usa(t);
  if (!esBarra(x, NE)) return falla("BARRAS_CR");
  Busqueda b;
  IERR = buscaCruce(*x, NE, b, AVISO == "SI", false);
  NALI = b.alineada, NARR[0] = b.arr[0], NARR[1] = b.arr[1];
  return 0;
}

// Here any status but 0 is a failure, and both outputs then stay 0. Messages are always written,
// but falla is left to the caller.
int BARRAS_CR_L(int NE, double& LALI, int& NARR1) {
  LALI = 0, NARR1 = 0;
  Indice t;
  const Indice* x = usa(t);
  if (!esBarra(x, NE)) return 1;
  Busqueda b;
  const int r = buscaCruce(*x, NE, b, true, true);
  if (r != 0) return 1;
  LALI = x->L[b.alineada], NARR1 = b.arr[0];
  return 0;
}

// Takes the longest aligned bar over both ends, so several matches are no error: lengths 2.0 and
// 3.5 give 3.5. It fails only when neither end has one.
int BARRAS_ALI_OLD(int NE, double& LMAX) {
  LMAX = 0;
  Indice t;
  const Indice* x = usa(t);
  if (!esBarra(x, NE)) return falla("BARRAS_ALI_OLD");
  bool hay = false;
  for (int q = 0; q < 2; ++q) {
    const int n = x->nudos[NE][q];
    auto d = direccion(*x, NE, n);
    for (double& v : d) v = -v;
    for (int k : candidatos(*x, NE, n))
      if (iguales(*x, d, direccion(*x, k, n))) hay = true, LMAX = std::max(LMAX, x->L[k]);
  }
  if (!hay) {
    registro({"*ERROR*"}), registro({"No hay barra alineada con la barra ", static_cast<L_>(NE)});
    return falla("BARRAS_ALI_OLD");
  }
  return 0;
}

// Unlike the other searches, this one ignores families and looks at every bar of the node. With NE
// = 3 and bars 5 (aligned), 8, 9 and 12, it gives NALI = 5 and NOTRAS = {8, 9}; 12 is dropped.
// Finding none still returns 0, with zeros.
int BarrasEnNudo(int NE, int nudo, int& NALI, int NOTRAS[2]) {
  NALI = 0, NOTRAS[0] = NOTRAS[1] = 0;
  Indice t;
  const Indice* x = usa(t);
  if (!esBarra(x, NE) || (x->nudos[NE][0] != nudo && x->nudos[NE][1] != nudo)) return 1;
  auto d = direccion(*x, NE, nudo);
  for (double& v : d) v = -v;
  auto it = x->porNudo.find(nudo);
  // The iterator is valid because NE was just checked to end at this node, so the node has an
  // entry.
  std::vector<int> todas(it->second);
  std::sort(todas.begin(), todas.end());
  for (int k : todas) {
    if (k == NE) continue;
    // Only the first aligned bar goes to NALI; a second one is listed among the others.
    if (!NALI && iguales(*x, d, direccion(*x, k, nudo))) NALI = k;
    else if (!NOTRAS[0]) NOTRAS[0] = k;
    else if (!NOTRAS[1]) NOTRAS[1] = k;
  }
  return 0;
}

}  // namespace korvane
