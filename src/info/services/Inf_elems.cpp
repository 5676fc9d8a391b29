// Inf_elems: the element service, and its worker eInf_elems that holds the word table.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "files/files.h"
#include "info/info.h"
#include "info/services/grupos.h"
#include "info/services/protocolo.h"
#include "memory/memory.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"
#include "platform/rt/tipos_elemento.h"
#include "platform/rt/unidades.h"

namespace korvane {

namespace {

using info::Arreglo;
using info::ent;
using info::es;

// An element group of the analysis model: its elements, kind, nodes per element and arrays.
struct Grupo {
  int primero = 1, ultimo = 0, tipo = 0, subtipo = 0, nudos = 2;
  Arreglo IE, LN, CA;
};

// Module data: the arrays held between calls and the values that decide a new look-up.
struct Modulo {
  Arreglo INFE, LONG, CADY, LIBE, EPRE, PROE, MATS, PROM, SIGM, INPD, TIPP, I_CARD, NTOR, DTOR,
      EPER, BPER, IGRU;
  std::vector<Grupo> grupos;
  // Before the model has been converted (no INFE) the element rows, releases and reference
  // vectors are read from the analysis model's group arrays, which hold the same columns.
  bool desdeGrupos = false;
  int NNE = 0, NE = 0, NPD = 0;
  bool hayNPD = false;
  int tipoPrevio = INT_MIN;
} m;

int& registro() { return posiciones_inf[kPosElems]; }

// Element (i, j) of a held integer, double or text array.
int& E(const Arreglo& a, int i, int j = 1) { return enteroMD(a.inicio + (i - 1) + a.n1 * (j - 1)); }
double& D(const Arreglo& a, int i, int j = 1) {
  return dobleMD(a.inicio + (i - 1) + a.n1 * (j - 1));
}
std::string T(const Arreglo& a, int ancho, int i, int j) {
  return std::string(textoMD(a.inicio + (i - 1) + a.n1 * (j - 1), ancho), ancho);
}

// Writes s into texto from character `desde` (0-based), growing texto with blanks.
void ponTexto(std::string& texto, std::size_t desde, std::string_view s) {
  if (texto.size() < desde + s.size()) texto.resize(desde + s.size(), ' ');
  texto.replace(desde, s.size(), s);
}

const Grupo& grupoDe(int e) {
  std::size_t a = 0, b = m.grupos.size();
  while (b - a > 1) {
    const std::size_t c = (a + b) / 2;
    if (m.grupos[c].primero <= e) a = c;
    else b = c;
  }
  return m.grupos[a];
}

// Column `columna` of the element's row: the program's table or its group's array.
int& IE(int e, int columna) {
  if (!m.desdeGrupos) return E(m.INFE, e, columna);
  const Grupo& g = grupoDe(e);
  return E(g.IE, e - g.primero + 1, columna);
}
// Nodes of the element, from its own group (a model may mix bars and plane elements).
int nudosDe(int e) { return grupoDe(e).nudos; }
// Columns of the element's row.
int anchoDe(int e) { return m.desdeGrupos ? grupoDe(e).IE.n2 : m.INFE.n2; }

bool hayLibe() {
  if (!m.desdeGrupos) return m.LIBE.hay;
  for (const Grupo& g : m.grupos)
    if (g.LN.hay) return true;
  return false;
}
int libe(int e, int extremo) {
  if (!m.desdeGrupos) return E(m.LIBE, e, extremo);
  const Grupo& g = grupoDe(e);
  return g.LN.hay ? E(g.LN, e - g.primero + 1, extremo) : 0;
}
bool hayCady() {
  if (!m.desdeGrupos) return m.CADY.hay;
  for (const Grupo& g : m.grupos)
    if (g.CA.hay) return true;
  return false;
}
double cady(int e, int j) {
  if (!m.desdeGrupos) return D(m.CADY, e, j);
  const Grupo& g = grupoDe(e);
  return g.CA.hay ? D(g.CA, e - g.primero + 1, j) : 0.0;
}

// A request word of four characters, blank-padded, as one number: the word table is walked for
// every element of every evaluation of a design, comparing numbers instead of texts.
struct Clave {
  std::uint32_t c = 0;
};
constexpr std::uint32_t claveDe(std::string_view k) {
  std::uint32_t c = 0;
  for (std::size_t i = 0; i < 4; ++i) c = (c << 8) | static_cast<unsigned char>(i < k.size() ? k[i] : ' ');
  return c;
}
// The same answer as info::es for a request word of four characters.
template <std::size_t N>
bool es(Clave w, const char (&k)[N]) {
  return w.c == claveDe(std::string_view(k, N - 1));
}

bool esVect(const std::string& texto) { return texto.size() >= 4 && texto.compare(0, 4, "VECT") == 0; }

int buscaTodo() {
  Modulo n;
  n.tipoPrevio = m.tipoPrevio;
  if (PONPREF("Pemo", "90") != 0) return 1;
  info::buscaOpcional("EPRE", n.EPRE);
  info::buscaOpcional("MATS", n.MATS);
  if (!info::buscaRequerido("IGRU", n.IGRU)) return 1;
  for (int g = 1, primero = 1; g <= n.IGRU.n2; ++g) {
    Grupo q;
    q.primero = primero;
    q.tipo = E(n.IGRU, 1, g);
    q.ultimo = primero + E(n.IGRU, 2, g) - 1;
    q.subtipo = E(n.IGRU, 3, g);
    q.nudos = q.tipo == 3 ? E(n.IGRU, 4, g) : 2;
    primero = q.ultimo + 1;
    std::string nombre;
    for (auto [raiz, a] : {std::pair{"IE", &q.IE}, {"LN", &q.LN}, {"CA", &q.CA}})
      if (NOMBRE(raiz, g, nombre) == 0) info::buscaOpcional(nombre, *a);
    n.grupos.push_back(q);
  }
  if (n.grupos.empty()) n.grupos.emplace_back();
  if (PONPREF("Korv", "ane ") != 0) return 1;
  int nne = 0;
  double d = 0.0;
  std::string t;
  if (inf_pc_a(0, "NNE ", nne, d, t) != 0) return 1;
  n.NNE = nne;
  info::buscaOpcional("INFE", n.INFE);
  n.desdeGrupos = !n.INFE.hay;
  if (n.desdeGrupos) {
    for (const Grupo& g : n.grupos)
      if (!g.IE.hay && g.ultimo >= g.primero) {
        std::string nombre;
        if (NOMBRE("IE", static_cast<int>(&g - n.grupos.data()) + 1, nombre) != 0 ||
            PONPREF("Pemo", "90") != 0)
          return 1;
        Arreglo falta;
        info::buscaRequerido(nombre, falta);  // the store names the missing array
        return 1;
      }
    n.NE = n.grupos.back().ultimo;
  } else {
    n.NE = n.INFE.n1;
  }
  info::buscaOpcional("LIBE", n.LIBE);
  info::buscaOpcional("CADY", n.CADY);
  info::buscaOpcional("PROM", n.PROM);
  info::buscaOpcional("PROE", n.PROE);
  int existe = 0;
  if (EXISTE("NPD", existe) != 0) return 1;
  if (existe) {
    if (LECMDE1("NPD", n.NPD) != 0) return 1;
    n.hayNPD = true;
    info::buscaOpcional("INPD", n.INPD);
  }
  info::buscaOpcional("SIGM", n.SIGM);
  info::buscaOpcional("I_CARD", n.I_CARD);
  if (!info::buscaRequerido("LONG", n.LONG)) return 1;
  info::buscaOpcional("TIPP", n.TIPP);
  info::buscaOpcional("NTOR", n.NTOR);
  if (n.NTOR.hay) {
    info::buscaOpcional("DTOR", n.DTOR);
    info::buscaOpcional("EPER", n.EPER);
    info::buscaOpcional("BPER", n.BPER);
  }
  m = n;
  std::vector<const Arreglo*> held = {&m.INFE, &m.LONG, &m.CADY, &m.LIBE, &m.EPRE, &m.PROE,
                                      &m.MATS, &m.PROM, &m.SIGM, &m.INPD, &m.TIPP, &m.I_CARD,
                                      &m.NTOR, &m.DTOR, &m.EPER, &m.BPER, &m.IGRU};
  for (const Grupo& g : m.grupos) held.insert(held.end(), {&g.IE, &g.LN, &g.CA});
  info::registra(registro(), held);
  return 0;
}

// ---- The worker ---------------------------------------------------------------------------

void seguir(std::initializer_list<std::string> l) { info::aviso("SEGUIR", l); }

int noValido(const std::string& w) {
  seguir({"En Informacion de elementos", "Orden: " + w + " no válida"});
  return 1;
}
int noDisponible(const std::string& w, std::string_view arreglo) {
  seguir({"En Informacion de elementos",
          "Orden: " + w + " no disponible. No existe " + std::string(arreglo)});
  return 1;
}
int fueraDeRango(const std::string& w, const char* que, int valor, int maximo) {
  seguir({"En Informacion de elementos", "Orden: " + w + ", " + que + " " + ent(valor, 5) +
                                             " no válido (1 a " + ent(maximo) + ")"});
  return 1;
}

// Section values: word and column of PROE.
struct Columna {
  const char* palabra;
  int columna;
  std::uint32_t clave;
  constexpr Columna(const char* p, int c) : palabra(p), columna(c), clave(claveDe(p)) {}
};
constexpr Columna kSecciones[] = {
    {"A", 1},   {"ESPB", 1}, {"Ay", 2},  {"Az", 3},  {"Ix", 4},  {"J", 4},   {"Iy", 5},
    {"Iz", 6},  {"Iyz", 7},  {"Wx", 8},  {"Wy", 9},  {"Wz", 10}, {"Im", 11}, {"In", 12},
    {"b", 13},  {"h", 14},   {"De", 15}, {"et", 16}, {"h1", 17}, {"e1", 18}, {"e", 19},
    {"e2", 20}, {"ez", 21},  {"Beta", 22}};
constexpr Columna kRadios[] = {{"ry", 5}, {"rz", 6}, {"rm", 11}, {"rn", 12}};
constexpr Columna kMateriales[] = {{"E", 1},    {"G", 2},    {"Nu", 3},  {"Rho", 4},
                                   {"Alfa", 5}, {"SigE", 6}, {"SigU", 6}};

const Columna* columnaDe(Clave w, const Columna* desde, const Columna* hasta) {
  for (const Columna* c = desde; c != hasta; ++c)
    if (w.c == c->clave) return c;
  return nullptr;
}

template <std::size_t... N>
bool enLista(Clave w, const char (&... k)[N]) {
  return (es(w, k) || ...);
}

// A word whose answer is one value of the element's property set or material: a section value,
// a radius of gyration, a material value or a stress limit (the same for every element of the
// set or material).
struct UnValor {
  const Columna* seccion = nullptr;
  const Columna* radio = nullptr;
  const Columna* material = nullptr;
  int limite = 0;  // 1 "SIGT", 2 "SIGC", 3 "SigP"
  bool hay() const { return seccion || radio || material || limite; }
};

UnValor unValorDe(Clave cw) {
  UnValor u;
  if ((u.seccion = columnaDe(cw, std::begin(kSecciones), std::end(kSecciones)))) return u;
  if ((u.radio = columnaDe(cw, std::begin(kRadios), std::end(kRadios)))) return u;
  if ((u.material = columnaDe(cw, std::begin(kMateriales), std::end(kMateriales)))) return u;
  u.limite = es(cw, "SIGT") ? 1 : es(cw, "SIGC") ? 2 : es(cw, "SigP") ? 3 : 0;
  return u;
}

// Whether row k (of a material or property set, `que`) of array a answers word w: 1 after the
// message when the array is missing or has no such row.
int revisaFila(const Arreglo& a, const char* nombre, const std::string& w, const char* que, int k) {
  if (!a.hay) return noDisponible(w, nombre);
  if (k < 1 || k > a.n1) return fueraDeRango(w, que, k, a.n1);
  return 0;
}

// The value of word u for material km and property set kpg into v; 1 after the message.
int unValor(const UnValor& u, const std::string& w, int km, int kpg, double& v) {
  auto material = [&](const Arreglo& a, const char* nombre) { return revisaFila(a, nombre, w, "material", km); };
  auto propiedad = [&](const Arreglo& a, const char* nombre) { return revisaFila(a, nombre, w, "propiedad", kpg); };
  if (u.seccion) {
    if (int r = propiedad(m.PROE, "PROE"); r) return r;
    v = D(m.PROE, kpg, u.seccion->columna);
    return 0;
  }
  if (u.radio) {
    if (int r = propiedad(m.PROE, "PROE"); r) return r;
    v = std::sqrt(D(m.PROE, kpg, u.radio->columna) / D(m.PROE, kpg, 1));
    return 0;
  }
  if (u.material) {
    if (int r = material(m.PROM, "PROM"); r) return r;
    v = D(m.PROM, km, u.material->columna);
    return 0;
  }
  if (m.SIGM.hay) {
    if (int r = propiedad(m.SIGM, "SIGM"); r) return r;
    v = realMD(m.SIGM.inicio + (kpg - 1) + m.SIGM.n1 * (u.limite - 1));
    return 0;
  }
  if (int r = material(m.PROM, "PROM"); r) return r;
  // Without stress limits: tension SigE, compression SigC, the third SigP.
  v = D(m.PROM, km, u.limite == 1 ? 6 : u.limite == 2 ? 7 : 8);
  return 0;
}

// Word u for every element 1..NE into v[e - 1], refused at the first element that refuses it
// alone (a row too narrow, a set or material out of range).
int unValorDeTodos(const UnValor& u, const std::string& w, double* v) {
  for (int e = 1; e <= m.NE; ++e) {
    const int nudos = nudosDe(e);
    if (anchoDe(e) < nudos + 4) return fueraDeRango(w, "columnas de INFE", anchoDe(e), nudos + 4);
    if (int r = unValor(u, w, IE(e, nudos + 1), IE(e, nudos + 2), v[e - 1]); r) return r;
  }
  return 0;
}

int eInf_elems(int item, const std::string& w, Clave cw, bool vect, int* enteros, double* dobles,
               std::string& texto) {
  const int NE = m.NE, NNE = m.NNE;
  if (vect)
    if (const UnValor u = unValorDe(cw); u.hay()) return unValorDeTodos(u, w, dobles);
  // Words of one element of the model.
  const bool porElemento =
      (!vect && enLista(cw, "TIPA", "NUDS", "INFD")) ||
      enLista(cw, "CADY", "LONG", "AREA", "LIBE", "LIBI", "LIBJ", "KMES", "KGRU", "KMAT", "KPG",
                  "IDSL", "TIPE", "NTOR", "EMAT");
  if (porElemento && (item < 1 || item > NE)) return fueraDeRango(w, "elemento", item, NE);
  // Material, property set and design property of the request (the lowest integer has no
  // opposite: it names no set either).
  const int opuesto = item == INT_MIN ? INT_MAX : -item;
  int km = opuesto, kpg = opuesto, kpd = opuesto;
  if (item >= 1) {
    if (item > NE) {
      if (!enLista(cw, "TIPA", "NNE", "NE")) return fueraDeRango(w, "elemento", item, NE);
    } else {
      const int nudos = nudosDe(item);
      // A row narrower than its group's elements need (a table laid out for other groups).
      if (anchoDe(item) < nudos + 4)
        return fueraDeRango(w, "columnas de INFE", anchoDe(item), nudos + 4);
      km = IE(item, nudos + 1);
      kpg = IE(item, nudos + 2);
      kpd = kpg;
      // Without design properties every property set stands for itself. The design property is
      // searched only for the words that answer with it (a search per element would make a
      // pass over the elements quadratic).
      const bool diseno = enLista(cw, "KPD", "KDKG", "KGKD", "TIPP", "DTOR", "EPER", "BPER");
      if (diseno && m.hayNPD && m.NPD > 0 && m.INPD.hay) {
        kpd = 0;
        for (int k = 1; k <= m.NPD && k <= m.INPD.n1; ++k)
          if (E(m.INPD, k) == kpg) {
            kpd = k;
            break;
          }
      }
    }
  }
  auto material = [&](const Arreglo& a, const char* nombre) { return revisaFila(a, nombre, w, "material", km); };
  auto propiedad = [&](const Arreglo& a, const char* nombre) { return revisaFila(a, nombre, w, "propiedad", kpg); };
  auto disenoEnRango = [&](const Arreglo& a) { return kpd >= 1 && kpd <= a.n1 && (!m.hayNPD || kpd <= m.NPD); };

  if (es(cw, "TIPA")) {
    // The group table held since the look-up (the service is registered and nothing moved).
    info::Grupos g;
    g.hay = m.IGRU.hay;
    g.n = g.hay ? m.IGRU.n2 : 0;
    g.inicio = m.IGRU.inicio;
    if (!g.hay) return noDisponible(w, "IGRU");
    const int desde = vect ? 1 : item, hasta = vect ? NE : item;
    int k = g.de(desde), ultimo = 0;
    for (int j = 1; j < k; ++j) ultimo += g.fila(2, j);
    for (int e = desde; e <= hasta; ++e) {
      while (k < g.n && e > ultimo + g.fila(2, k)) ultimo += g.fila(2, k++);
      const TipoElemento* clase = tipoDeGrupo(g.fila(1, k), g.fila(3, k));
      if (clase == nullptr) {
        int tipo = 0;
        double d = 0.0;
        std::string t;
        static_cast<void>(inf_pc_a(e, "T_EL", tipo, d, t));  // its lines name the group
        return 1;
      }
      enteros[e - desde] = g.fila(1, k);
      ponTexto(texto, 4 * static_cast<std::size_t>(e - desde), clase->palabra);
    }
    return 0;
  }
  if (es(cw, "CADY")) {
    if (!hayCady()) return noDisponible(w, "CADY");
    if (vect) {
      for (int j = 1; j <= 3; ++j)
        for (int e = 1; e <= NE; ++e) dobles[(e - 1) + static_cast<size_t>(NE) * (j - 1)] = cady(e, j);
    } else {
      for (int j = 1; j <= 3; ++j) dobles[j - 1] = cady(item, j);
    }
    return 0;
  }
  if (w.compare(0, 3, "NNE") == 0) {
    enteros[0] = NNE;
    return 0;
  }
  if (es(cw, "NUDS")) {
    if (vect) {
      for (int e = 1; e <= NE; ++e) {
        const int nudos = nudosDe(e);
        for (int j = 1; j <= NNE; ++j)
          enteros[(e - 1) + NE * (j - 1)] = j <= nudos && j <= anchoDe(e) ? IE(e, j) : 0;
      }
    } else {
      const int nudos = nudosDe(item);
      for (int j = 1; j <= nudos; ++j) enteros[j - 1] = IE(item, j);
    }
    return 0;
  }
  if (es(cw, "LONG") || es(cw, "AREA")) {
    const int hasta = vect ? NE : item;
    if (hasta > m.LONG.n1) return fueraDeRango(w, "elemento", hasta, m.LONG.n1);
    for (int e = vect ? 1 : item; e <= hasta; ++e) dobles[e - (vect ? 1 : item)] = D(m.LONG, e);
    return 0;
  }
  if (es(cw, "LIBE") || es(cw, "LIBI") || es(cw, "LIBJ")) {
    if (!hayLibe()) return noDisponible(w, "LIBE");
    if (es(cw, "LIBE")) {
      enteros[0] = libe(item, 1);
      enteros[1] = libe(item, 2);
      return 0;
    }
    const int codigo = libe(item, es(cw, "LIBI") ? 1 : 2);
    std::string s;
    int peso = 100000;
    for (int d = 1; d <= 6; ++d, peso /= 10)
      if ((codigo / peso) % 10 != 0) s += static_cast<char>('0' + d);
    ponTexto(texto, 0, rellena(s, 8));
    return 0;
  }
  if (es(cw, "NE")) {
    enteros[0] = NE;
    return 0;
  }
  if (es(cw, "KMES")) {
    IE(item, nudosDe(item) + 1) = enteros[0];
    return 0;
  }
  if (es(cw, "KGRU")) {
    double d = 0.0;
    std::string t;
    return inf_pc_a(item, "KGRU", enteros[0], d, t);
  }
  if (es(cw, "KMAT") || es(cw, "KPG")) {
    const int columna = es(cw, "KMAT") ? 1 : 2;
    if (!vect) {
      enteros[0] = columna == 1 ? km : kpg;
      return 0;
    }
    for (int e = 1; e <= NE; ++e) {
      const int nudos = nudosDe(e);
      if (anchoDe(e) < nudos + 4) return fueraDeRango(w, "columnas de INFE", anchoDe(e), nudos + 4);
      enteros[e - 1] = IE(e, nudos + columna);
    }
    return 0;
  }
  if (es(cw, "KPD") || es(cw, "KDKG")) {
    enteros[0] = kpd;
    if (m.hayNPD && (kpd < 1 || kpd > m.NPD))
      info::aviso("IFAVS", {"Relación prop.geom/prop.dis. no válida",
                            "  kpg= " + ent(kpg) + "   kpd=" + ent(kpd) + "   npd=" + ent(m.NPD)});
    return 0;
  }
  if (es(cw, "KGKD")) {
    if (!m.INPD.hay) return noDisponible(w, "INPD");
    const int kg = disenoEnRango(m.INPD) ? E(m.INPD, kpd) : 0;
    if (kg < 1 || kg > Contadores.NPG) {
      seguir({"Relacion prop.dis./prop.geom. no valida",
              "  kpd= " + ent(kpd) + "   kpg=" + ent(kg) + "   npg=" + ent(Contadores.NPG)});
      return 1;
    }
    enteros[0] = kg;
    return 0;
  }
  if (es(cw, "IDSL")) {
    enteros[0] = IE(item, nudosDe(item) + 3);
    return 0;
  }
  if (es(cw, "INFD")) {
    if (vect) {
      for (int e = 1; e <= NE; ++e)
        enteros[e - 1] = anchoDe(e) >= nudosDe(e) + 4 ? IE(e, nudosDe(e) + 4) : 0;
    } else {
      enteros[0] = IE(item, nudosDe(item) + 4);
    }
    return 0;
  }
  if (es(cw, "TIPE")) {
    const int t = IE(item, nudosDe(item) + 4);
    enteros[0] = (t >= 1 && t <= m.I_CARD.n1) ? E(m.I_CARD, t) : 0;
    return 0;
  }
  if (es(cw, "TIPP")) {
    if (!disenoEnRango(m.TIPP)) return fueraDeRango(w, "propiedad de diseño", kpd, m.TIPP.n1);
    ponTexto(texto, 0, std::string(textoMD(m.TIPP.inicio + kpd - 1, 4), 4));
    return 0;
  }
  if (es(cw, "GAMA") || es(cw, "PERF")) {
    if (int r = propiedad(m.EPRE, "EPRE"); r) return r;
    ponTexto(texto, 0, T(m.EPRE, 8, kpg, es(cw, "GAMA") ? 1 : 2) + "    ");
    return 0;
  }
  if (es(cw, "PROE")) {
    if (int r = propiedad(m.PROE, "PROE"); r) return r;
    enteros[0] = m.PROE.n2;
    for (int j = 1; j <= m.PROE.n2; ++j) dobles[j - 1] = D(m.PROE, kpg, j);
    return 0;
  }
  // The section values and radii, the material values and the stress limits.
  if (const UnValor u = unValorDe(cw); u.hay()) return unValor(u, w, km, kpg, dobles[0]);
  if (es(cw, "PROM")) {
    if (int r = material(m.PROM, "PROM"); r) return r;
    enteros[0] = m.PROM.n2;
    for (int j = 1; j <= m.PROM.n2; ++j) dobles[j - 1] = D(m.PROM, km, j);
    return 0;
  }
  if (es(cw, "TIPM") || es(cw, "CALM")) {
    if (int r = material(m.MATS, "MATS"); r) return r;
    ponTexto(texto, 0, T(m.MATS, 12, km, es(cw, "TIPM") ? 1 : 2));
    return 0;
  }
  if (es(cw, "NTOR")) {
    if (item > m.NTOR.n1 || item > NE) {
      seguir({"Numero de elemento *" + ent(item) + "* superior",
              "al numero de componentes de NTOR *" + ent(NE) + " *"});
      return 1;
    }
    enteros[0] = E(m.NTOR, item);
    return 0;
  }
  if (es(cw, "DTOR") || es(cw, "EPER") || es(cw, "BPER")) {
    const Arreglo& a = es(cw, "DTOR") ? m.DTOR : es(cw, "EPER") ? m.EPER : m.BPER;
    if (!m.NTOR.hay) return noDisponible(w, "NTOR");
    if (!a.hay) return noDisponible(w, w);
    if (!disenoEnRango(a)) {
      info::errores({"**ERROR**", "  Relacion prop.geom/prop.dis no valida",
                     "  kpg= " + ent(kpg) + "   kpd=" + ent(kpd) + "   npd=" + ent(m.hayNPD ? m.NPD : a.n1)});
      return 1;
    }
    dobles[0] = D(a, kpd);
    return 0;
  }
  if (es(cw, "EMAT")) {
    // The program's table and the element's row in the array of its own group.
    if (PONPREF("Pemo", "90") != 0) return 1;
    info::Grupos g;
    info::leeGrupos(g);
    int k = g.hay ? g.de(item) : 0, fila = item;
    for (int j = 1; j < k; ++j) fila -= g.fila(2, j);
    std::string ie;
    info::Arreglo grupo;
    if (!g.hay || NOMBRE("IE", k, ie) != 0 || !info::buscaRequerido(ie, grupo)) {
      // The request fails whatever the switch back gives, and says why below.
      static_cast<void>(PONPREF("Korv", "ane "));
      return noDisponible(w, g.hay ? ie : "IGRU");
    }
    const int nudos = g.fila(1, k) == 3 ? g.fila(4, k) : 2;
    if (PONPREF("Korv", "ane ") != 0) return 1;
    if (fila < 1 || fila > grupo.n1 || nudos + 1 > grupo.n2)
      return fueraDeRango(w, "elemento", item, NE);
    if (!m.desdeGrupos) E(m.INFE, item, nudos + 1) = enteros[0];
    E(grupo, fila, nudos + 1) = enteros[0];
    return 0;
  }
  return noValido(w);
}

// The element's type from the group table held since the arrays were looked up (the group of
// the element as the model counts find it), when that table is held and the type is one the
// counts answer; false sends the request to the counts.
bool tipoRetenido(int item, int& tipo) {
  if (registro() == 0 || !m.IGRU.hay || m.IGRU.n2 < 1) return false;
  auto fila = [](int r, int g) { return enteroMD(m.IGRU.inicio + (r - 1) + 4 * (g - 1)); };
  const int n = m.IGRU.n2;
  int k = 1;
  if (n > 1 && item > 0) {
    k = n;
    for (int g = 1, acumulado = 0; g <= n; ++g) {
      acumulado += fila(2, g);
      if (item <= acumulado) {
        k = g;
        break;
      }
    }
  }
  const int t = fila(1, k), subtipo = fila(3, k);
  if (t < 1 || t > 3 || (t == 3 && subtipo != 1 && subtipo != 2)) return false;
  tipo = t;
  return true;
}

int fallaBusqueda() {
  EstadoProceso = 1;
  AVISO1("SEGUIR", "En Información de elementos (Inf_elems)");
  return 1;
}

}  // namespace

int Inf_elems(int item, std::string_view palabra, int* enteros, double* dobles,
              std::string& texto) {
  const std::string w = info::palabra4(palabra);
  const Clave cw{claveDe(w)};
  const bool vect = esVect(texto);
  info::ParLlamador par;
  if (es(cw, "C_IM")) {
    info::libera(registro());
    return 0;
  }
  const bool movido = info::movido(registro());
  // The element type of every call: a change of type looks the arrays up again. While the
  // group table held stands where it was, the type is read there, as the model counts would.
  int tipo = 0;
  if (movido || !tipoRetenido(item, tipo)) {
    double d = 0.0;
    std::string t;
    if (inf_pc_a(item, "T_EL", tipo, d, t) != 0) return fallaBusqueda();
  }
  bool buscar = false;
  if (tipo != m.tipoPrevio) {
    m.tipoPrevio = tipo;
    buscar = true;
  }
  if (movido) buscar = true;
  if (es(cw, "A_IM") || registro() == 0) buscar = true;
  if (!m.NTOR.hay && enLista(cw, "NTOR", "DTOR", "EPER", "BPER")) buscar = true;
  if (buscar && buscaTodo() != 0) return fallaBusqueda();
  if (es(cw, "A_IM")) return 0;
  if (PONPREF("Korv", "ane ") != 0) return fallaBusqueda();
  if (es(cw, "NTOR") && !m.NTOR.hay) {
    enteros[0] = 0;
    return 0;
  }
  if ((es(cw, "GAMA") || es(cw, "PERF")) && !m.EPRE.hay) {
    ponTexto(texto, 0, std::string(16, '*'));
    return 0;
  }
  if (es(cw, "TIPP") && !m.TIPP.hay) {
    ponTexto(texto, 0, "****");
    return 0;
  }
  if (es(cw, "TIPE") && !m.I_CARD.hay) {
    if (IFAVS != 0) {
      rt::escribeLinea(IFAVS, "** ERROR **");
      rt::escribeLinea(IFAVS, "   No existe I_CARD. No se puede  obtener el tipo estructural TIPE");
    }
    return fallaBusqueda();
  }
  if (eInf_elems(item, w, cw, vect, enteros, dobles, texto) != 0) {
    EstadoProceso = 1;
    info::aviso("SEGUIR", {"En Información de elementos (eInf_elems)",
                           "Orden: " + w + " kent: " + ent(item)});
    return 1;
  }
  return 0;
}

namespace info {

bool extremosDeElementos(std::vector<const TipoElemento*>& clases, std::vector<int>& extremos) {
  if (registro() == 0 || info::movido(registro()) || !m.IGRU.hay) return false;
  Grupos g;
  g.hay = true;
  g.n = m.IGRU.n2;
  g.inicio = m.IGRU.inicio;
  const int NE = m.NE;
  // The same walk over the groups as "TIPA": an element beyond the groups' counts takes the
  // last group's kind.
  std::vector<const TipoElemento*> c(NE > 0 ? NE : 0);
  int k = g.de(1), ultimo = 0;
  for (int e = 1; e <= NE; ++e) {
    while (k < g.n && e > ultimo + g.fila(2, k)) ultimo += g.fila(2, k++);
    c[e - 1] = tipoDeGrupo(g.fila(1, k), g.fila(3, k));
    if (c[e - 1] == nullptr) return false;
  }
  // The nodes as "NUDS" gives them, two columns of NE.
  extremos.assign(2 * static_cast<std::size_t>(c.size()), 0);
  for (int e = 1; e <= NE; ++e) {
    const int nudos = nudosDe(e), ancho = anchoDe(e);
    for (int j = 1; j <= 2 && j <= m.NNE; ++j)
      if (j <= nudos && j <= ancho) extremos[(e - 1) + static_cast<std::size_t>(NE) * (j - 1)] = IE(e, j);
  }
  clases = std::move(c);
  return true;
}

}  // namespace info

int Inf_elems(int elemento, std::string_view palabra, int* enteros, int& cuenta, double& doble,
              std::string& texto) {
  // Room for the largest answer of one element, or for every element with "VECT".
  const std::size_t n = esVect(texto) ? 64 + 8 * static_cast<std::size_t>(Contadores.NE) : 64;
  std::vector<int> e(n, 0);
  std::vector<double> d(n, 0.0);
  for (int k = 0; k < 8; ++k) e[k] = enteros[k];
  d[0] = doble;
  std::string t = texto;
  if (Inf_elems(elemento, palabra, e.data(), d.data(), t) != 0) return 1;
  if (info::es(info::palabra4(palabra), "NUDS")) cuenta = std::min(nudosDe(elemento), 8);
  for (int k = 0; k < 8; ++k) enteros[k] = e[k];
  doble = d[0];
  texto = t;
  return 0;
}

}  // namespace korvane
