// Force components at the nodes of truss bars: each bar end and each loaded node, sorted by
// node number.
#include <algorithm>
#include <cmath>
#include <vector>

#include "analysis/almacen.h"
#include "analysis/analysis.h"
#include "analysis/elements/archivo_elementos.h"
#include "analysis/mensajes.h"
#include "files/files.h"
#include "info/info.h"
#include "memory/memory.h"
#include "platform/rt/globals.h"
#include "platform/rt/unidades.h"
#include "platform/rt/tipos_elemento.h"

namespace korvane {

using namespace analisis;

namespace {

const std::string kCab = " ** ERROR ** En componentes de fuerzas en nudos";

struct Fila {
  int nudo = 0, elemento = 0;
  double v[4] = {0, 0, 0, 0};
};
// Two rows a bar: tens of megabytes on a large model, on huge pages.
using Filas = std::vector<Fila, AsignadorBloques<Fila>>;

// The rows of the truss groups (two per bar, in element order); 0 done, 1 failed. sinBarras
// stays 1 when no group is of truss bars.
int MCONKH(int unidad, int archivo, int s, Filas& filas, int& sinBarras) {
  const int nblox = Contadores.NBLOX;
  const std::string es = nombre("ES", s);
  const int nv = extension1(es), npt = extension2(es);
  for (const TramoGrupo& t : tramosGrupos()) {
    const int g = t.g, tipo = t.tipo, cuenta = t.cuenta, primero = t.primero, ultimo = t.ultimo;
    const std::string ie = nombre("IE", g);
    if (ie.empty() || !existe(ie)) {
      errores({kCab, "    Falta informacion de los elementos del grupo " + ent(g)});
      return 1;
    }
    if (grupoRigido(tipo) || grupoPlano(tipo)) {
      // Frame bars and plane elements give no entries; their records are passed over.
      if (archivo && saltaRegistros(unidad, cuenta) != 0)
        return falloLecturaIERI(kCab, unidad, primero, ultimo);
      continue;
    }
    if (!grupoArticulado(tipo)) {
      errores({kCab, "    La informacion de grupos",
               "    contiene un identificador desconocido (" + ent(tipo) + ")",
               "    para el grupo " + ent(g)});
      return 1;
    }
    if (!archivo && !existe("ST")) {
      errores({" ** ERROR ** En componentes de fuerzas en elementos",
               "    Falta informacion de matrices de los elementos"});
      return 1;
    }
    sinBarras = 0;
    const int filasIE = extension1(ie);
    CursorBloques bloque = cursorBarras(unidad, archivo, cuenta);
    // Reading the records moves no array of the store: both are looked up once.
    const double* esfuerzos = D(busca(es));
    const int* tabla = E(busca(ie));
    for (int e = primero; e <= ultimo; ++e) {
      if (bloque.siguiente() != 0) return falloLecturaIERI(kCab, unidad, e, std::min(e + nblox - 1, ultimo));
      const double* st = bloque.cola(1);
      // Each end's own force, positive in compression: the axial force at J differs from the
      // one at I when loads along the bar push it one way.
      const double* columna = esfuerzos + static_cast<std::size_t>(e - 1) * nv * npt;
      const double axial[2] = {columna[0], npt > 1 ? -columna[nv] : columna[0]};
      const int r = e - primero + 1;
      for (int extremo = 0; extremo < 2; ++extremo) {
        Fila f;
        f.nudo = tabla[(r - 1) + filasIE * extremo];
        f.elemento = e;
        f.v[0] = axial[extremo];
        for (int j = 0; j < 3; ++j) f.v[1 + j] = -st[3 * extremo + j];
        filas.push_back(f);
      }
    }
  }
  return 0;
}

// Rows of the loaded nodes; 0 done, 1 failed.
int CONCNUD(int s, const std::string& nc, const std::string& fn, Filas& filas) {
  const int numax = elementos("NUDI");
  const int n = std::min(elementos(nc), elementos(fn) / 6);
  for (int i = 0; i < n; ++i) {
    const int nodo = E(busca(nc))[i];
    if (nodo < 1 || nodo > numax) {
      errores({kCab, "    Existe informacion sobre una carga",
               "    (del estado de cargas " + ent(s) + ")",
               "    en un nudo fuera de rango (" + ent(nodo) + ")"});
      return 1;
    }
    const double* f = D(busca(fn)) + 6 * i;
    const double modulo = std::sqrt(f[0] * f[0] + f[1] * f[1] + f[2] * f[2]);
    Fila fila;
    fila.nudo = nodo;
    fila.v[0] = modulo;
    // A load of moments only has no force and no direction.
    for (int j = 0; j < 3; ++j) fila.v[1 + j] = modulo > 0.0 ? f[j] / modulo : 0.0;
    filas.push_back(fila);
  }
  return 0;
}

// The rows sorted by node, those of one node kept in their order. The node numbers of a model
// lie in a short range: the rows are counted into it; numbers spread wider are merge-sorted.
void ordenaPorNudo(Filas& filas) {
  if (filas.empty()) return;
  const auto [menor, mayor] = std::minmax_element(
      filas.begin(), filas.end(), [](const Fila& a, const Fila& b) { return a.nudo < b.nudo; });
  const long long desde = menor->nudo, rango = static_cast<long long>(mayor->nudo) - desde + 1;
  if (rango > 4 * static_cast<long long>(filas.size()) + 1024) {
    std::stable_sort(filas.begin(), filas.end(),
                     [](const Fila& a, const Fila& b) { return a.nudo < b.nudo; });
    return;
  }
  std::vector<std::size_t> inicio(static_cast<std::size_t>(rango) + 1, 0);
  for (const Fila& f : filas) ++inicio[static_cast<std::size_t>(f.nudo - desde) + 1];
  for (std::size_t k = 1; k < inicio.size(); ++k) inicio[k] += inicio[k - 1];
  Filas ordenadas(filas.size());
  for (const Fila& f : filas) ordenadas[inicio[static_cast<std::size_t>(f.nudo - desde)]++] = f;
  filas.swap(ordenadas);
}

}  // namespace

void MCONU(int& ok, int informe) {
  estado("Componentes de las fuerzas en los nudos ...");
  const bool enMemoria = matricesEnMemoria();
  int unidad = 0;
  auto fallo = [&] {
    // The failure is reported already; the file was only read.
    if (!enMemoria && unidad) static_cast<void>(CIERRA("IERI"));
    ok = 0;
    if (!informe) ErrorIrrecuperable("MCONU");
  };
  if (!existe("IGRU")) {
    errores({kCab, "    Falta informacion de parametros de los grupos de elementos"});
    return fallo();
  }
  // Only truss bars give node force components: a model without them has nothing to list, and
  // needs none of the element forces the bars' rows are made of.
  bool hayBarras = false;
  for (int g = 1; g <= Contadores.NGE && !hayBarras; ++g) hayBarras = grupoArticulado(filaGrupo(g)[kTipoGrupo]);
  if (!hayBarras) return;
  if (!enMemoria) {
    int hay = 0;
    if (EXISTF("IERI", hay) != 0 || !hay) {
      errores({kCab, "    Falta informacion de matrices de rigidez de los elementos"});
      return fallo();
    }
    if (ABRE("IERI", "U", unidad) != 0) {
      ErrorIrrecuperable("MCONU");
      return;
    }
  }
  int sinBarras = 1;
  for (int s = 1; s <= Contadores.NECS; ++s) {
    if (!enMemoria && rt::rebobina(unidad) != 0) {
      errores({kCab, "    " + rt::ultimoError()});
      return fallo();
    }
    const std::string fn = nombre("FN", s), nc = nombre("NC", s), en = nombre("EN", s),
                      nn = nombre("NN", s), es = nombre("ES", s);
    if (!existe(es)) {
      errores({kCab, "    Falta informacion de esfuerzos en elementos",
               "    Para el estado de cargas " + ent(s)});
      return fallo();
    }
    const bool cargas = existe(fn) && existe(nc);
    const int cargados = cargas ? extension2(fn) : 0;
    const int filasTotal = 2 * Contadores.NE + cargados;
    Filas filas;
    filas.reserve(static_cast<std::size_t>(filasTotal));
    if (MCONKH(unidad, enMemoria ? 0 : 1, s, filas, sinBarras) != 0) return fallo();
    if (sinBarras) break;
    if (cargas && CONCNUD(s, nc, fn, filas) != 0) return fallo();
    filas.resize(static_cast<std::size_t>(filasTotal));
    ordenaPorNudo(filas);
    const int pEn = creaC(en, "D", filasTotal, 4, 1, "MCONU");
    const int pNn = pEn ? creaC(nn, "E", filasTotal, 2, 1, "MCONU") : 0;
    if (!pNn) return fallo();
    double* v = D(busca(en));
    int* m = E(busca(nn));
    for (int i = 0; i < filasTotal; ++i) {
      m[i] = filas[i].nudo;
      m[i + filasTotal] = filas[i].elemento;
      for (int j = 0; j < 4; ++j) v[i + filasTotal * j] = filas[i].v[j];
    }
  }
  if (!enMemoria && CIERRA("IERI") != 0) {
    unidad = 0;
    return fallo();
  }
}

}  // namespace korvane
