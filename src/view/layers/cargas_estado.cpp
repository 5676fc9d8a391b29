// The loads of a state read once for a drawing of loads.
#include <map>

#include "info/info.h"
#include "memory/memory.h"
#include "view/layers/capas.h"

namespace korvane::capas {

namespace {

// Turns the nodal, element and thermal load lists of one state into tables that answer by node or
// element number without a search. Cargas has lee build the table when a state is first asked for
// and returns a pointer into the cache. Between EmpiezaDibujoCargas and TerminaDibujoCargas tables
// and failures are both remembered, so a state is read at most once. Outside a drawing Cargas
// empties the cache first, so the pointer from one call is dead after the next. cargaElemento
// checks no bounds: j must lie between 1 and what cuantasElemento gives.
struct Cache {
  bool enDibujo = false;
  // Map nodes do not move when another state is added, so pointers already handed out by Cargas
  // stay good until the map is cleared.
  std::map<int, CargasEstado> estados;
  // Only the presence of a state counts here; the bool is not read.
  std::map<int, bool> fallidos;
};

Cache& cache() {
  static Cache c;
  return c;
}

long long total(const vista::ArregloMD& a) {
  // An extent of 0 in the second or third place counts as 1: a plain list with n1 = 5 and n2 = 0
  // gives 5.
  return a.hay ? static_cast<long long>(a.n1) * std::max(a.n2, 1) * std::max(a.n3, 1) : 0;
}

// A list of the state and its values: both, or neither (false: the values are missing).
bool pareja(const char* raizLista, const char* raizValores, int estado, vista::ArregloMD& lista,
            vista::ArregloMD& valores) {
  std::string l, v;
  if (NOMBRE(raizLista, estado, l) != 0 || NOMBRE(raizValores, estado, v) != 0) return false;
  lista = vista::mira(l);
  // No list means no loads of this kind, which is a success; total then gives 0 entries.
  if (!lista.hay) return true;
  valores = vista::mira(v);
  return valores.hay;
}

}  // namespace

bool CargasEstado::lee(int s) {
  *this = CargasEstado{};
  estado = s;
  ParPropietarioMD par("Pemo", "90");
  if (!par.ok()) return false;
  vista::ArregloMD nc, fnA, nb, fbA, nt, ftA;
  if (!pareja("NC", "FN", s, nc, fnA) || !pareja("NB", "FB", s, nb, fbA) || !pareja("NT", "FT", s, nt, ftA))
    return false;
  const int NE = std::max(Contadores.NE, 0);
  // Nodal loads: the first entry of a node is its load, as a search of the list finds it.
  nNudos = static_cast<int>(total(nc));
  const long long nfn = total(fnA);
  fn.assign(6 * static_cast<size_t>(nNudos), 0.0);
  int mayor = 0;
  for (int e = 0; e < nNudos; ++e) {
    mayor = std::max(mayor, static_cast<int>(enteroMD(nc.p + e)));
    // When there are fewer values than the entries need, the rest keep the zeros of the assign.
    for (int j = 0; j < 6 && 6LL * e + j < nfn; ++j) fn[6 * static_cast<size_t>(e) + j] = dobleMD(fnA.p + 6 * e + j);
  }
  entradaNudo.assign(static_cast<size_t>(mayor) + 1, 0);
  // Backwards, so that the first entry of a repeated node is written last and stays: entries 0 and
  // 4 on one node leave 1.
  for (int e = nNudos - 1; e >= 0; --e) {
    const int n = enteroMD(nc.p + e);
    if (n >= 1) entradaNudo[static_cast<size_t>(n)] = e + 1;
  }
  // Element loads by element, in the order of the list.
  nElementos = static_cast<int>(total(nb) / 2);
  const long long nfb = total(fbA);
  tipo.assign(static_cast<size_t>(nElementos), 0);
  fb.assign(12 * static_cast<size_t>(nElementos), 0.0);
  desdeElemento.assign(static_cast<size_t>(NE) + 2, 0);
  for (int e = 0; e < nElementos; ++e) {
    const int el = enteroMD(nb.p + 2 * e);
    tipo[static_cast<size_t>(e)] = enteroMD(nb.p + 2 * e + 1);
    for (int j = 0; j < 12 && 12LL * e + j < nfb; ++j) fb[12 * static_cast<size_t>(e) + j] = dobleMD(fbA.p + 12 * e + j);
    // Counted one place further on, so that the running sum turns counts into starts. With NE = 3
    // and loads on elements 2, 3, 2 the sums are 0 0 0 2 3: element 2 owns places 0 and 1, element
    // 3 place 2.
    if (el >= 1 && el <= NE) ++desdeElemento[static_cast<size_t>(el) + 1];
  }
  for (int el = 1; el <= NE + 1; ++el) desdeElemento[static_cast<size_t>(el)] += desdeElemento[static_cast<size_t>(el) - 1];
  cargas.assign(static_cast<size_t>(desdeElemento[static_cast<size_t>(NE) + 1]), 0);
  {
    // A copy of the starts serves as write cursors, since desdeElemento itself must stay as it is
    // for the lookups.
    std::vector<int> siguiente(desdeElemento.begin(), desdeElemento.end());
    for (int e = 0; e < nElementos; ++e) {
      const int el = enteroMD(nb.p + 2 * e);
      if (el >= 1 && el <= NE) cargas[static_cast<size_t>(siguiente[static_cast<size_t>(el)]++)] = e;
    }
  }
  // Thermal loads: the first entry of an element.
  nTermicas = static_cast<int>(total(nt));
  const long long nft = total(ftA);
  entradaTermica.assign(static_cast<size_t>(NE) + 1, 0);
  ft.assign(static_cast<size_t>(nTermicas), 0.0);
  for (int e = nTermicas - 1; e >= 0; --e) {
    if (e < nft) ft[static_cast<size_t>(e)] = dobleMD(ftA.p + e);
    const int el = enteroMD(nt.p + e);
    if (el >= 1 && el <= NE) entradaTermica[static_cast<size_t>(el)] = e + 1;
  }
  return true;
}

bool CargasEstado::nudo(int n, double v[6]) const {
  for (int j = 0; j < 6; ++j) v[j] = 0.0;
  if (n < 1 || n >= static_cast<int>(entradaNudo.size()) || entradaNudo[static_cast<size_t>(n)] == 0) return false;
  const size_t e = static_cast<size_t>(entradaNudo[static_cast<size_t>(n)] - 1);
  for (int j = 0; j < 6; ++j) v[j] = fn[6 * e + j];
  return true;
}

int CargasEstado::cuantasElemento(int el) const {
  if (el < 1 || el + 1 >= static_cast<int>(desdeElemento.size())) return 0;
  return desdeElemento[static_cast<size_t>(el) + 1] - desdeElemento[static_cast<size_t>(el)];
}

void CargasEstado::cargaElemento(int el, int j, int& t, double w[12]) const {
  const size_t e = static_cast<size_t>(cargas[static_cast<size_t>(desdeElemento[static_cast<size_t>(el)] + j - 1)]);
  t = tipo[e];
  for (int k = 0; k < 12; ++k) w[k] = fb[12 * e + k];
}

double CargasEstado::termica(int el) const {
  if (el < 1 || el >= static_cast<int>(entradaTermica.size()) || entradaTermica[static_cast<size_t>(el)] == 0) return 0.0;
  return ft[static_cast<size_t>(entradaTermica[static_cast<size_t>(el)] - 1)];
}

const CargasEstado* Cargas(int estado) {
  Cache& c = cache();
  if (!c.enDibujo) {
    c.estados.clear();
    c.fallidos.clear();
  }
  if (auto it = c.estados.find(estado); it != c.estados.end()) return &it->second;
  if (c.fallidos.count(estado)) return nullptr;
  CargasEstado t;
  if (!t.lee(estado)) {
    c.fallidos[estado] = true;
    return nullptr;
  }
  return &(c.estados[estado] = std::move(t));
}

void EmpiezaDibujoCargas() {
  Cache& c = cache();
  c.estados.clear();
  c.fallidos.clear();
  c.enDibujo = true;
}

void TerminaDibujoCargas() {
  Cache& c = cache();
  c.estados.clear();
  c.fallidos.clear();
  c.enDibujo = false;
}

}  // namespace korvane::capas
