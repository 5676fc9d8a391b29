// InfNudos: the node service, its worker einf_nudos, and the node types that eDefTipoNudo
// works out from the elements after every model read.
#include <algorithm>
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
#include "programa/programa.h"

namespace korvane {

namespace {

using info::Arreglo;
using info::ent;
using info::es;

// The node-type table, one entry per node number 1..NU; absent until a model has been read.
struct TiposNudos {
  bool hay = false;
  std::vector<int> tipo;
} tabla;

void finNoValida() { AVISO1("ATENCION_NoA", "En Información de nudos (einf_nudos)"); }

int einf_nudos(int item, const std::string& w, bool vect, const Arreglo& nudi, const Arreglo& coor,
               const Arreglo& necu, int* enteros, double* dobles, std::string& texto) {
  const int nu = Contadores.NU;
  if (es(w, "NU")) {
    enteros[0] = nu;
    return 0;
  }
  if (es(w, "NDIM")) {
    enteros[0] = NDIM;
    return 0;
  }
  const bool conocida = es(w, "TIPN") || es(w, "NUDI") || es(w, "COOR") || es(w, "CX") ||
                        es(w, "CY") || es(w, "CZ") || es(w, "GDLN") || es(w, "REST") ||
                        es(w, "RESC");
  if (!conocida) {
    info::aviso("SEGUIR", {"En Informacion de nudos", "Orden: " + w + " no válida"});
    finNoValida();
    return 1;
  }
  // The node must lie in the rows of the array that the word reads. Those arrays, and the
  // node-type table, have a row per node number up to the highest one, which a numbering with
  // gaps puts beyond the count of nodes NU; a number that no node has is refused.
  int filas = std::max(nu, Contadores.NUMAX);
  if (es(w, "NUDI")) filas = nudi.n1;
  if (es(w, "COOR") || es(w, "CX") || es(w, "CY") || es(w, "CZ")) filas = coor.n1;
  if (es(w, "GDLN") || es(w, "REST") || es(w, "RESC")) filas = necu.n1;
  auto valido = [&](int i) { return i >= 1 && i <= filas && !(i <= nudi.n1 && enteroMD(nudi.inicio + i - 1) < 1); };
  auto noValido = [&](int i) {
    info::aviso("SEGUIR", {"En Informacion de nudos",
                           "Orden: " + w + ", nudo " + ent(i, 5) + " no válido"});
    finNoValida();
    return 1;
  };
  // The equation numbers of every node at once answer as the node-by-node questions would: the
  // first node that has none is refused.
  const bool gdlnDeTodos = vect && es(w, "GDLN");
  if (gdlnDeTodos)
    for (int i = 1; i <= nu; ++i)
      if (!valido(i)) return noValido(i);
  if (!(vect && es(w, "COOR")) && !gdlnDeTodos && !valido(item)) return noValido(item);
  auto X = [&](int i, int j) { return dobleMD(coor.inicio + (i - 1) + coor.n1 * (j - 1)); };
  auto Q = [&](int i, int j) { return enteroMD(necu.inicio + (i - 1) + necu.n1 * (j - 1)); };
  if (es(w, "TIPN")) {
    enteros[0] = tabla.hay && item <= static_cast<int>(tabla.tipo.size()) ? tabla.tipo[item - 1] : 1;
  } else if (es(w, "NUDI")) {
    enteros[0] = enteroMD(nudi.inicio + item - 1);
  } else if (es(w, "COOR")) {
    if (vect) {
      const int n = std::min(nu, coor.n1);
      for (int j = 1; j <= NDIM; ++j)
        for (int i = 1; i <= n; ++i) dobles[(i - 1) + n * (j - 1)] = X(i, j);
    } else {
      for (int j = 1; j <= NDIM; ++j) dobles[j - 1] = X(item, j);
    }
  } else if (es(w, "CX") || es(w, "CY") || es(w, "CZ")) {
    dobles[0] = X(item, es(w, "CX") ? 1 : es(w, "CY") ? 2 : 3);
  } else if (gdlnDeTodos) {
    for (int j = 1; j <= NGDL; ++j)
      for (int i = 1; i <= nu; ++i) enteros[(i - 1) + nu * (j - 1)] = Q(i, j);
  } else if (es(w, "GDLN")) {
    for (int j = 1; j <= NGDL; ++j) enteros[j - 1] = Q(item, j);
  } else if (es(w, "REST")) {
    for (int j = 1; j <= NGDL; ++j) enteros[j - 1] = Q(item, j) < 1 ? 1 : 0;
  } else {  // RESC
    static const char* const codigos[NGDL] = {"DX", "DY", "DZ", "GX", "GY", "GZ"};
    std::string s;
    for (int j = 1; j <= NGDL; ++j)
      if (Q(item, j) < 1) s += codigos[j - 1];
    s = rellena(s, 12);
    if (texto.size() < 12) texto.resize(12, ' ');
    texto.replace(0, 12, s);
  }
  return 0;
}

}  // namespace

int InfNudos(int item, std::string_view palabra, int* enteros, double* dobles,
             std::string& texto) {
  const std::string w = info::palabra4(palabra);
  const bool vect = texto.size() >= 4 && texto.compare(0, 4, "VECT") == 0;
  info::ParLlamador par;
  Arreglo nudi, coor, necu;
  if (PONPREF("Pemo", "90") != 0 || !info::buscaRequerido("NUDI", nudi)) return 1;
  if (PONPREF("Korv", "ane ") != 0 || !info::buscaRequerido("COOR", coor)) return 1;
  info::buscaOpcional("NECU", necu);
  if (!necu.hay && (es(w, "REST") || es(w, "RESC") || es(w, "GDLN"))) {
    info::errores({" ** ERROR ** en InfNudos", "    Orden *" + w + "* no válida. No existe NECU"});
    return 1;
  }
  if (es(w, "A_IM") || es(w, "C_IM")) return 0;
  return einf_nudos(item, w, vect, nudi, coor, necu, enteros, dobles, texto);
}

void BorraTiposNudos() { tabla = TiposNudos{}; }

void eDefTipoNudo() {
  BarraEstado(6, "TEXTO", "Tipos de nudos ...");
  const int nu = std::max(Contadores.NU, Contadores.NUMAX), ne = Contadores.NE;
  tabla.hay = true;
  tabla.tipo.assign(nu > 0 ? nu : 0, 0);
  if (ne < 1) return;
  auto falla = [] {
    EstadoProceso = 1;
    AVISO1("SEGUIR", "En eDefTipoNudo");
  };
  int primero[1] = {0};
  double d[1] = {0.0};
  std::string texto = "    ";
  if (Inf_elems(1, "TIPA", primero, d, texto) != 0) return falla();
  // A model of plane elements has one kind of node, of plane stress or of plane strain.
  const TipoElemento* plano = tipoDeElemento(std::string_view(texto).substr(0, 4));
  if (plano != nullptr && plano->plano()) {
    tabla.tipo.assign(tabla.tipo.size(), plano->subtipo == 1 ? 3 : 4);
    return;
  }
  int nne[1] = {0};
  if (Inf_elems(1, "NNE ", nne, d, texto) != 0) return falla();
  // The kinds and end nodes straight from the element tables the service holds; through the
  // words when those do not answer (their messages say why).
  std::vector<const TipoElemento*> clases;
  std::vector<int> nudos;
  const int columnas = nne[0] < 2 ? (nne[0] > 0 ? nne[0] : 0) : 2;
  if (!info::extremosDeElementos(clases, nudos)) {
    nudos.assign(static_cast<std::size_t>(ne) * (nne[0] > 0 ? nne[0] : 1), 0);
    std::vector<int> tipos(ne);
    std::string vect = "VECT";
    if (Inf_elems(1, "NUDS", nudos.data(), d, vect) != 0) return falla();
    vect = "VECT";
    if (Inf_elems(1, "TIPA", tipos.data(), d, vect) != 0) return falla();
    clases.resize(ne);
    for (int e = 0; e < ne; ++e) clases[e] = tipoDeElemento(std::string_view(vect.data() + 4 * e, 4));
  }
  // One walk over the elements: each end of a bar adds its kind to the node's type.
  // The node columns hold a row per element of the tables read.
  const std::size_t filas = clases.size();
  const int n = std::min(ne, static_cast<int>(filas));
  for (int e = 0; e < n; ++e) {
    const TipoElemento* clase = clases[e];
    if (clase == nullptr || !clase->barraEspacial()) continue;
    const bool articulada = clase->articulada();
    for (int extremo = 0; extremo < columnas; ++extremo) {
      const int nodo = nudos[e + filas * extremo];
      if (nodo < 1 || nodo > nu) continue;
      int& t = tabla.tipo[nodo - 1];
      if (articulada) t = (t == 0 || t == 1) ? 1 : (t == 2 || t == 12) ? 12 : t;
      else t = (t == 1 || t == 12) ? 12 : (t == 0 || t == 2) ? 2 : t;
    }
  }
}

}  // namespace korvane
