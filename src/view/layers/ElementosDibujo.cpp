// The elements of the model as the layers draw them, read once per drawing.
#include <algorithm>

#include "info/info.h"
#include "platform/rt/tipos_elemento.h"
#include "view/layers/capas.h"

namespace korvane::capas {

namespace {

// Reads element data from the service in bulk, keeps it while a drawing lasts and answers the
// layers from it. The outermost DibujoElementos opens the period of use; within it the table is
// read at the first request, and nested guards only move a depth count. Types and nodes are loaded
// at once, lengths, K axes and property sets when first wanted, and section answers once per set.
// The free functions at the end use the table when it holds the element and otherwise ask the
// service directly. Loops over elements belong inside a guard, since outside one each request
// reads the table again.
struct EnDibujo {
  int profundidad = 0;
  bool leida = false, bien = false;
  Elementos tabla;
};
EnDibujo& enDibujo() {
  static EnDibujo d;
  return d;
}

// L is written only when the query succeeds, so a caller's value survives a refusal.
bool largoDelServicio(int e, double& L) {
  int n[32] = {};
  double d[24] = {};
  std::string t;
  if (Inf_elems(e, "LONG", n, d, t) != 0) return false;
  L = d[0];
  return true;
}

bool ejeKDelServicio(int e, float K[3]) {
  int n[32] = {};
  double d[24] = {};
  std::string t;
  if (Inf_elems(e, "CADY", n, d, t) != 0) return false;
  for (int i = 0; i < 3; ++i) K[i] = static_cast<float>(d[i]);
  return true;
}

}  // namespace

// Starting from an empty object also forgets which bulk queries were made, so lengths, axes and
// sets are asked again for the new model. NE is assigned after the last query, and a false return
// means the table must not be used.
bool Elementos::lee() {
  *this = Elementos{};
  int n[32] = {};
  double d[24] = {};
  std::string t;
  if (Inf_elems(1, "NE", n, d, t) != 0) return false;
  const int ne = std::max(0, n[0]);
  if (Inf_elems(0, "NNE", n, d, t) != 0) return false;
  // At least two columns are reserved, so that the copy of the first two nodes below stays inside
  // the buffer even if the service reports fewer nodes per element.
  const int nne = std::max(2, n[0]);
  const size_t cuenta = static_cast<size_t>(ne);
  if (ne > 0) {
    std::vector<int> v(cuenta * static_cast<size_t>(nne) + 32, 0);
    std::vector<double> dv(32, 0.0);
    std::string texto = "VECT";
    if (Inf_elems(1, "TIPA", v.data(), dv.data(), texto) != 0) return false;
    tipos.assign(cuenta + 1, 0);
    std::copy(v.begin(), v.begin() + ne, tipos.begin() + 1);
    texto.resize(4 * cuenta, ' ');
    // Four blanks stand for element 0, which lets names be found by element number: the name of
    // element 2 starts at offset 8.
    nombres.assign(4, ' ');
    nombres += texto;
    texto = "VECT";
    std::fill(v.begin(), v.end(), 0);
    if (Inf_elems(1, "NUDS", v.data(), dv.data(), texto) != 0) return false;
    // Every element's nodes, column j after column j - 1 (as many columns as the service
    // gives its elements): the first two are kept.
    nudos.assign(2 * (cuenta + 1), 0);
    // The answer is stored by columns and the table by elements. With ne = 3, the second node of
    // element 2 comes from v[1 + 3 * 1] = v[4] and goes to nudos[2 * 2 + 1] = nudos[5].
    for (size_t e = 1; e <= cuenta; ++e)
      for (size_t j = 0; j < 2 && j < static_cast<size_t>(nne); ++j) nudos[2 * e + j] = v[(e - 1) + cuenta * j];
  } else {
    tipos.assign(1, 0);
    nombres.assign(4, ' ');
    nudos.assign(2, 0);
  }
  NE = ne;
  leidos.assign(cuenta + 1, 0);
  largos.assign(cuenta + 1, 0.0);
  ks.assign(3 * (cuenta + 1), 0.0f);
  kpgs.assign(cuenta + 1, 0);
  return true;
}

// A type missing from the type table counts as not being a bar, so callers need no separate check.
bool Elementos::barra(int e) const {
  const TipoElemento* t = tipoDeElemento(nombre(e));
  return t != nullptr && t->barraEspacial();
}

// A field of the element asked of the service the first time (leer: false when the query
// failed), then given from the table.
template <class Leer>
bool Elementos::campo(int e, unsigned char leido, unsigned char fallo, Leer&& leer) {
  if (!hay(e)) return false;
  unsigned char& f = leidos[static_cast<size_t>(e)];
  if (!(f & leido)) {
    // The field is marked as read before the query, so a refused query is not repeated. Later
    // requests find the failure bit and raise the status again themselves, which makes a
    // remembered failure look like a fresh one to the caller.
    f |= leido;
    if (!leer()) f |= fallo;
  } else if (f & fallo) {
    EstadoProceso = 1;
  }
  return !(f & fallo);
}

// Fills one field for every element with a single query. A refusal is not an error here: the
// status is put back and no element is marked, so campo later asks for each element separately.
void Elementos::todos(const char* palabra, unsigned char leido) {
  if (NE <= 0) return;
  const size_t n = static_cast<size_t>(NE);
  std::vector<int> enteros(n + 32, 0);
  std::vector<double> v(3 * n + 32, 0.0);
  std::string t = "VECT";
  const int antes = EstadoProceso;
  if (Inf_elems(1, palabra, enteros.data(), v.data(), t) != 0) {
    EstadoProceso = antes;
    return;
  }
  for (size_t e = 1; e <= n; ++e) {
    if (leido == Largo) {
      largos[e] = v[e - 1];
    } else if (leido == Prop) {
      kpgs[e] = enteros[e - 1];
    } else {
      // The axes also come by columns: with n = 3, element 2 takes v[1], v[4] and v[7] into ks[6]
      // to ks[8].
      for (size_t j = 0; j < 3; ++j) ks[3 * e + j] = static_cast<float>(v[(e - 1) + n * j]);
    }
    leidos[e] |= leido;
  }
}

bool Elementos::largo(int e, double& L) {
  // The flag is raised before the bulk query, so a refused one is tried once per table and not
  // once per element.
  if (!largosPedidos) {
    largosPedidos = true;
    todos("LONG", Largo);
  }
  // This reference is formed before campo checks the element number. Clamping keeps it inside the
  // array, with slot 0 taking numbers below 1.
  double& v = largos[static_cast<size_t>(std::clamp(e, 0, NE))];
  if (!campo(e, Largo, FalloLargo, [&] { return largoDelServicio(e, v); })) return false;
  L = v;
  return true;
}

bool Elementos::ejeK(int e, float k[3]) {
  if (!ksPedidos) {
    ksPedidos = true;
    todos("CADY", K);
  }
  float* q = ks.data() + 3 * static_cast<size_t>(std::clamp(e, 0, NE));
  if (!campo(e, K, FalloK, [&] { return ejeKDelServicio(e, q); })) return false;
  std::copy(q, q + 3, k);
  return true;
}

bool Elementos::propiedad(int e, int& kpg) {
  if (!kpgsPedidos) {
    kpgsPedidos = true;
    todos("KPG", Prop);
  }
  int& v = kpgs[static_cast<size_t>(std::clamp(e, 0, NE))];
  if (!campo(e, Prop, FalloProp, [&] {
        int n[32] = {};
        double d[24] = {};
        std::string t;
        if (Inf_elems(e, "KPG", n, d, t) != 0) return false;
        v = n[0];
        return true;
      }))
    return false;
  kpg = v;
  return true;
}

// The answers of a property set are the same for each of its elements: they are asked for the
// first element of the set that needs them. A set number out of any sensible range (a model
// the service refuses) is not kept: each element asks for itself.
Elementos::Conjunto* Elementos::conjunto(int e) {
  int kpg = 0;
  // Failing to learn the set is no failure of the caller's question, so the status is restored and
  // the caller asks for the element without sharing.
  const int antes = EstadoProceso;
  if (!propiedad(e, kpg)) {
    EstadoProceso = antes;
    return nullptr;
  }
  if (kpg < 1 || kpg > 1'000'000) return nullptr;
  // Set numbers index the table directly, so set 7 in an empty table makes it eight entries long.
  // Growing may move the entries: do not keep a returned pointer across another call.
  if (conjuntos.size() <= static_cast<size_t>(kpg)) conjuntos.resize(static_cast<size_t>(kpg) + 1);
  return &conjuntos[static_cast<size_t>(kpg)];
}

// The first element of a set stores the answer, good or bad, for the rest. A stored refusal raises
// the status again, and texto is left alone on failure.
bool Elementos::gama(int e, std::string& texto) {
  if (!hay(e)) return false;
  Conjunto* c = conjunto(e);
  if (c && c->gamaLeida) {
    if (!c->gamaBien) EstadoProceso = 1;
    else texto = c->gama;
    return c->gamaBien;
  }
  int n[32] = {};
  double d[24] = {};
  std::string t;
  const bool bien = Inf_elems(e, "GAMA", n, d, t) == 0;
  if (bien) texto = t;
  if (c) {
    c->gamaLeida = true;
    c->gamaBien = bien;
    c->gama = t;
  }
  return bien;
}

bool Elementos::seccion(int e, double v[24]) {
  if (!hay(e)) return false;
  Conjunto* c = conjunto(e);
  if (c && c->proeLeida) {
    if (!c->proeBien) EstadoProceso = 1;
    else std::copy(c->proe, c->proe + 24, v);
    return c->proeBien;
  }
  int n[32] = {};
  double d[24] = {};
  std::string t;
  const bool bien = Inf_elems(e, "PROE", n, d, t) == 0;
  if (bien) std::copy(d, d + 24, v);
  if (c) {
    c->proeLeida = true;
    c->proeBien = bien;
    std::copy(d, d + 24, c->proe);
  }
  return bien;
}

// The result is null when the table could not be read, and inside a drawing that outcome is kept
// without a new attempt. The pointer must not outlive the outermost guard, whose end empties the
// table.
Elementos* ElementosDibujo() {
  EnDibujo& d = enDibujo();
  if (d.profundidad == 0 || !d.leida) {
    // A table that cannot be read leaves the status as it was: the callers then ask the
    // service element by element, as they would without a table, and meet its refusals there.
    const int antes = EstadoProceso;
    d.bien = d.tabla.lee();
    d.leida = true;
    if (!d.bien) EstadoProceso = antes;
  }
  return d.bien ? &d.tabla : nullptr;
}

DibujoElementos::DibujoElementos() {
  EnDibujo& d = enDibujo();
  if (d.profundidad++ == 0) d.leida = false;
}

DibujoElementos::~DibujoElementos() {
  EnDibujo& d = enDibujo();
  if (--d.profundidad == 0) {
    d.leida = false;
    d.tabla = Elementos{};
  }
}

}  // namespace korvane::capas

namespace korvane::capas {

namespace {

Elementos* tablaCon(int e) {
  Elementos* t = ElementosDibujo();
  return t && t->hay(e) ? t : nullptr;
}

}  // namespace

// Without a table the name is cut or padded with blanks to four characters, so that "AB" becomes
// "AB" and two blanks. Both outputs stay untouched when the query fails.
bool tipoElemento(int e, int& numero, std::string& nombre) {
  if (Elementos* t = tablaCon(e)) {
    numero = t->tipo(e);
    nombre.assign(t->nombre(e));
    return true;
  }
  int n[32] = {};
  double d[24] = {};
  std::string texto;
  if (Inf_elems(e, "TIPA", n, d, texto) != 0) return false;
  numero = n[0];
  nombre = texto.substr(0, std::min<size_t>(4, texto.size()));
  nombre.resize(4, ' ');
  return true;
}

bool nudosElemento(int e, int& nudo1, int& nudo2) {
  if (Elementos* t = tablaCon(e)) {
    nudo1 = t->nudo(e, 1);
    nudo2 = t->nudo(e, 2);
    return true;
  }
  int n[32] = {};
  double d[24] = {};
  std::string texto;
  if (Inf_elems(e, "NUDS", n, d, texto) != 0) return false;
  nudo1 = n[0];
  nudo2 = n[1];
  return true;
}

bool largoElemento(int e, double& L) {
  if (Elementos* t = tablaCon(e)) return t->largo(e, L);
  return largoDelServicio(e, L);
}

bool ejeKElemento(int e, float K[3]) {
  if (Elementos* t = tablaCon(e)) return t->ejeK(e, K);
  return ejeKDelServicio(e, K);
}

bool gamaElemento(int e, std::string& texto) {
  if (Elementos* t = tablaCon(e)) return t->gama(e, texto);
  int n[32] = {};
  double d[24] = {};
  std::string r;
  if (Inf_elems(e, "GAMA", n, d, r) != 0) return false;
  texto = r;
  return true;
}

bool seccionElemento(int e, double v[24]) {
  if (Elementos* t = tablaCon(e)) return t->seccion(e, v);
  int n[32] = {};
  double d[24] = {};
  std::string r;
  if (Inf_elems(e, "PROE", n, d, r) != 0) return false;
  std::copy(d, d + 24, v);
  return true;
}

}  // namespace korvane::capas
