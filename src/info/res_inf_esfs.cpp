// inf_esfs: the element-force service, and its executor eInfEsfs.
#include <string>

#include "files/files.h"
#include "info/info.h"
#include "info/res_interno.h"
#include "info/resultados.h"
#include "info/services/protocolo.h"
#include "memory/memory.h"
#include "platform/rt/tipos_elemento.h"

namespace korvane {

namespace {

using info::Arreglo;
using info::ent;
using info::es;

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

int eInfEsfs(int elemento, int estado, const std::string& w, int& n, double* v) {
  // The count of states needs no element.
  if (es(w, "NHC")) {
    n = m.ESF.n3;
    return 0;
  }
  int tipo[1] = {0};
  double d[1] = {0.0};
  std::string texto;
  if (Inf_elems(elemento, "TIPA", tipo, d, texto) != 0) {
    AVISO1("ATENCION_NoA", "En eInfEsfs");
    return 1;
  }
  const std::string t = texto.substr(0, 4);
  const int nmes = m.ESF.n2;
  const TipoElemento* clase = tipoDeElemento(t);
  const bool articulada = clase != nullptr && clase->barraEspacial() && clase->articulada();
  const bool rigida = clase != nullptr && clase->barraEspacial() && clase->rigida();
  const int cuenta = articulada ? 1 : rigida ? 12 : nmes;
  const int mitad = articulada ? 1 : rigida ? 6 : (nmes + 1) / 2;
  // Component k of the element in the state; a component the table does not hold is 0.
  auto f = [&](int k) {
    if (k < 1 || k > nmes) return 0.0;
    return dobleMD(m.ESF.inicio + (elemento - 1) + m.ESF.n1 * ((k - 1) + nmes * (estado - 1)));
  };
  auto serie = [&](int desde, int cuantos) {
    for (int i = 0; i < cuantos; ++i) v[i] = f(desde + i);
  };
  if (es(w, "ESFE")) {
    if (articulada) v[0] = f(1), v[1] = -f(1);
    else serie(1, cuenta);
  } else if (una(w, {"ESF1", "EsfI"})) {
    serie(1, mitad);
  } else if (una(w, {"ESF2", "EsfJ"})) {
    if (articulada) v[0] = -f(1);
    else if (mitad >= 2) serie(mitad + 1, mitad);
  } else if (una(w, {"FX1", "Ni"})) {
    v[0] = f(1);
  } else if (una(w, {"FY1", "Vyi"})) {
    v[0] = f(2);
  } else if (una(w, {"FZ1", "Vzi"})) {
    v[0] = f(3);
  } else if (una(w, {"MX1", "Ti"})) {
    v[0] = f(4);
  } else if (una(w, {"MY1", "Myi"})) {
    v[0] = f(5);
  } else if (una(w, {"MZ1", "Mzi"})) {
    if (cuenta == 6) v[0] = f(3);
    else if (cuenta == 12) v[0] = f(6);
  } else if (una(w, {"FX2", "Nj"})) {
    if (articulada) v[0] = -f(1);
    else if (mitad >= 2) v[0] = f(mitad + 1);
  } else if (una(w, {"FY2", "Vyj"})) {
    v[0] = f(mitad + 2);
  } else if (una(w, {"FZ2", "Vzj"})) {
    v[0] = f(mitad + 3);
  } else if (una(w, {"MX2", "Tj"})) {
    v[0] = f(mitad + 4);
  } else if (una(w, {"MY2", "Myj"})) {
    v[0] = f(mitad + 5);
  } else if (una(w, {"MZ2", "Mzj"})) {
    if (cuenta == 6) v[0] = f(mitad + 3);
    else if (cuenta == 12) v[0] = f(mitad + 6);
  } else if (es(w, "DEDN")) {
    v[0] = articulada ? f(2) : 0.0;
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
             std::string_view /*clase*/) {
  const std::string w = info::palabra4(palabra);
  const std::string ctx = resultados::contexto("En información de esfuerzos. Orden: ", w);
  info::ParLlamador par;
  PONPREF("Korv", "ane ");
  const auto apertura = info::abre(
      w, registro(), true, false,
      [] { info::errores({" * ATENCION * Movimiento de memoria en inf_esfs"}); }, buscaTodo);
  if (apertura != info::kSigue) return apertura == info::kRespondida ? 0 : 1;
  if (!es(w, "NHC")) {
    const int ne = m.ESF.n1, nhc = m.ESF.n3;
    if (elemento < 1 || elemento > ne) {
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
  return eInfEsfs(elemento, estado, w, n, valores);
}

}  // namespace korvane
