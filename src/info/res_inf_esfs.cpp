// inf_esfs: the element-force service, and its executor eInfEsfs.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "files/files.h"
#include "info/info.h"
#include "info/res_interno.h"
#include "info/resultados.h"
#include "info/services/protocolo.h"
#include "memory/memory.h"
#include "platform/rt/tipos_elemento.h"

namespace korvane {

namespace {

using info::Arreglo, info::ent, info::es;

// ESF (NE, NMES, NHC), found under any pair.
struct Modulo {
  Arreglo ESF;
} m;

int& registro() { return posiciones_inf[kPosEsfs]; }

bool buscaTodo() {
  Modulo n;
  if (!info::buscaRequerido("ESF", n.ESF)) return false;
  m = n;
  info::registra(registro(), {&m.ESF});
  return true;
}

using resultados::una;

// The words of one value: the six of end 1, the six of end 2, "DEDN" (1 .. 13, 0 another word).
int unValorDe(const std::string& w) {
  static const char* const palabras[13][2] = {{"FX1", "Ni"},  {"FY1", "Vyi"}, {"FZ1", "Vzi"}, {"MX1", "Ti"},
                                              {"MY1", "Myi"}, {"MZ1", "Mzi"}, {"FX2", "Nj"},  {"FY2", "Vyj"},
                                              {"FZ2", "Vzj"}, {"MX2", "Tj"},  {"MY2", "Myj"}, {"MZ2", "Mzj"},
                                              {"DEDN", "DEDN"}};
  for (int i = 0; i < 13; ++i)
    if (una(w, {palabras[i][0], palabras[i][1]})) return i + 1;
  return 0;
}

// How an element of the kind answers: its components in all and per end.
struct Forma {
  bool articulada = false;
  int cuenta = 0, mitad = 0;
};

Forma formaDe(const TipoElemento* clase, int nmes) {
  Forma f;
  f.articulada = clase != nullptr && clase->barraEspacial() && clase->articulada();
  const bool rigida = clase != nullptr && clase->barraEspacial() && clase->rigida();
  f.cuenta = f.articulada ? 1 : rigida ? 12 : nmes;
  f.mitad = f.articulada ? 1 : rigida ? 6 : (nmes + 1) / 2;
  return f;
}

// The component of the table that word p of one value (unValorDe) answers for an element of
// form f, negated when `negativa`: 0 when there is none and the answer is left as it was, -1
// when the answer is 0.
int componente(int p, const Forma& f, bool& negativa) {
  negativa = false;
  const int mitad = f.mitad;
  switch (p) {
    case 6: return f.cuenta == 6 ? 3 : f.cuenta == 12 ? 6 : 0;
    case 7:
      negativa = f.articulada;
      return f.articulada ? 1 : mitad >= 2 ? mitad + 1 : 0;
    case 12: return f.cuenta == 6 ? mitad + 3 : f.cuenta == 12 ? mitad + 6 : 0;
    case 13: return f.articulada ? 2 : -1;
    default: return p <= 5 ? p : mitad + (p - 6);
  }
}

// Component k of element e in the state; a component the table does not hold is 0.
double componenteDe(int e, int estado, int k) {
  const int nmes = m.ESF.n2;
  if (k < 1 || k > nmes) return 0.0;
  return dobleMD(m.ESF.inicio + (e - 1) + m.ESF.n1 * ((k - 1) + nmes * (estado - 1)));
}

// Word p of one value of element e of form f into v (left as it was when it has none).
void unValor(int p, int e, int estado, const Forma& f, double& v) {
  bool negativa = false;
  const int k = componente(p, f, negativa);
  if (k == 0) return;
  const double x = componenteDe(e, estado, k);
  v = negativa ? -x : x;
}

// Word p of one value of every element of the table in the state: v[e - 1] as each element
// answers it alone, refused at the first element whose kind is not known.
int unValorDeTodos(int p, int estado, double* v) {
  const int ne = m.ESF.n1;
  std::vector<int> tipos(static_cast<std::size_t>(std::max(ne, 1)));
  double d[1] = {0.0};
  std::string texto = "VECT";
  if (ne >= 1 && Inf_elems(1, "TIPA", tipos.data(), d, texto) != 0) {
    AVISO1("ATENCION_NoA", "En eInfEsfs");
    return 1;
  }
  std::string_view anterior;
  Forma f;
  for (int e = 1; e <= ne; ++e) {
    if (texto.size() < 4 * static_cast<std::size_t>(e)) {
      // An element beyond the model's: its own question says why.
      std::string t;
      static_cast<void>(Inf_elems(e, "TIPA", tipos.data(), d, t));
      AVISO1("ATENCION_NoA", "En eInfEsfs");
      return 1;
    }
    const std::string_view tipo = std::string_view(texto).substr(4 * static_cast<std::size_t>(e - 1), 4);
    if (e == 1 || tipo != anterior) f = formaDe(tipoDeElemento(tipo), m.ESF.n2), anterior = tipo;
    unValor(p, e, estado, f, v[e - 1]);
  }
  return 0;
}

// Word w of element `elemento` in the state; p its number among the words of one value, and
// with `todos` that word of every element.
int eInfEsfs(int elemento, int estado, const std::string& w, int p, bool todos, int& n, double* v) {
  // The count of states needs no element.
  if (es(w, "NHC")) {
    n = m.ESF.n3;
    return 0;
  }
  if (todos) return unValorDeTodos(p, estado, v);
  int tipo[1] = {0};
  double d[1] = {0.0};
  std::string texto;
  if (Inf_elems(elemento, "TIPA", tipo, d, texto) != 0) {
    AVISO1("ATENCION_NoA", "En eInfEsfs");
    return 1;
  }
  const std::string t = texto.substr(0, 4);
  const int nmes = m.ESF.n2;
  const Forma forma = formaDe(tipoDeElemento(t), nmes);
  const bool articulada = forma.articulada;
  const int cuenta = forma.cuenta, mitad = forma.mitad;
  auto f = [&](int k) { return componenteDe(elemento, estado, k); };
  auto serie = [&](int desde, int cuantos) {
    for (int i = 0; i < cuantos; ++i) v[i] = f(desde + i);
  };
  if (p) {
    unValor(p, elemento, estado, forma, v[0]);
  } else if (es(w, "ESFE")) {
    if (articulada) v[0] = f(1), v[1] = -f(1);
    else serie(1, cuenta);
  } else if (una(w, {"ESF1", "EsfI"})) {
    serie(1, mitad);
  } else if (una(w, {"ESF2", "EsfJ"})) {
    if (articulada) v[0] = -f(1);
    else if (mitad >= 2) serie(mitad + 1, mitad);
  } else if (es(w, "TEVM")) {
    serie(1, 5);
  } else if (es(w, "TVMG")) {
    serie(2, 4);
  } else {
    AVISO1("SEGUIR", "   Orden: " + w + " no válida");
    AVISO1("ATENCION_NoA", "En eInfEsfs");
    return 1;
  }
  return 0;
}

}  // namespace

int inf_esfs(int elemento, int estado, std::string_view palabra, int& n, double* valores,
             std::string_view clase) {
  const std::string w = info::palabra4(palabra);
  const std::string ctx = resultados::contexto("En información de esfuerzos. Orden: ", w);
  info::ParLlamador par;
  if (PONPREF("Korv", "ane ") != 0) return 1;
  const auto apertura = info::abreServicio(w, registro(), "inf_esfs", buscaTodo);
  if (apertura != info::kSigue) return apertura == info::kRespondida ? 0 : 1;
  // The words of the end's series are the most asked: they are not looked for among the others.
  const bool serie = es(w, "ESFE") || una(w, {"ESF1", "EsfI"}) || una(w, {"ESF2", "EsfJ"});
  const int p = serie ? 0 : unValorDe(w);
  const bool todos = p && clase.substr(0, 4) == "VECT";
  if (!es(w, "NHC")) {
    const int ne = m.ESF.n1, nhc = m.ESF.n3;
    if (!todos && (elemento < 1 || elemento > ne)) {
      resultados::aviso("ATENCION_NoA",
                        {ctx, "Elemento:" + ent(elemento, 4) + " no válido",
                         "Número máximo:" + ent(ne, 4)},
                        50);
      return 1;
    }
    if (estado < 1 || estado > nhc) {
      resultados::aviso("ATENCION_NoA",
                        {ctx, "Estado de carga:" + ent(estado, 4) + " no válido",
                         "Número de Estados de carga:" + ent(nhc, 4)},
                        50);
      return 1;
    }
  }
  return eInfEsfs(elemento, estado, w, p, todos, n, valores);
}

}  // namespace korvane
