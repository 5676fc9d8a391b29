// Node renumbering: the rows of the nodes (COOR, through NUDI) reordered by a level-by-level
// numbering tried from every node as start, and by one from far nodes and far levels, when one
// gives a strictly narrower band than the order as read. Node numbers, restraints, connectivity and loads refer to node numbers and do
// not change.
#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "analysis/almacen.h"
#include "analysis/analysis.h"
#include "analysis/mensajes.h"
#include "files/files.h"
#include "programa/programa.h"
#include "info/info.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"

namespace korvane {

using namespace analisis;

namespace {

constexpr const char* kCab = " ** ERROR ** en renumeracion";
// The search from every start costs up to the rows times the neighbour entries; beyond this
// (some tenths of a second) it is left out, as its squared cost would outgrow the load itself.
constexpr double kTrabajoDesdeTodos = 5e7;

// The rows of every element's nodes, element after element, and where each element starts.
struct Elementos {
  std::vector<int> filas, inicio;
};

// The element slots from NUDI, IGRU and the groups' node arrays; false after the message.
bool MFOCON(Elementos& el) {
  for (const auto& [a, texto] : {std::pair{"NUDI", "numeracion de nudos"}, {"IGRU", "grupos de elementos"}})
    if (!existe(a)) {
      errores({kCab, "    Falta información de " + rellena(texto, 23)});
      return false;
    }
  const int nu = Contadores.NU, ne = Contadores.NE, numax = elementos("NUDI");
  const int grupos = std::min(Contadores.NGE, extension2("IGRU"));
  el.filas.clear();
  el.inicio.assign(1, 0);
  int e = 0;
  for (int g = 1; g <= grupos; ++g) {
    const int n = filaGrupo(g)[kElementosGrupo], k = filaGrupo(g)[kNudosGrupo];
    if (n < 1 || n > ne) {
      errores({kCab, "    La informacion de grupos    contiene un numero de elementos fuera de rango (" +
                         ent(n) + ")",
               "    para el grupo " + ent(g)});
      return false;
    }
    if (k < 1) {
      errores({kCab, "    La informacion de grupos    contiene un numero de nudos fuera de rango (" +
                         ent(k) + ")",
               "    para el grupo " + ent(g)});
      return false;
    }
    // MCONKG: the nodes of the group's elements into their slots.
    const std::string ie = nombre("IE", g);
    if (ie.empty()) {
      ErrorIrrecuperable("MCONKG");
      return false;
    }
    if (!existe(ie) || extension1(ie) < n || extension2(ie) < k) {
      errores({" ** ERROR ** en renumeración", "    Falta información de los elementos del grupo" + ent(g)});
      return false;
    }
    const int filasIe = extension1(ie);
    // Nothing is created or moved in the store while the group is read: its arrays stay put.
    const int* nudos = E(busca(ie));
    const int* nudi = E(busca("NUDI"));
    for (int r = 1; r <= n; ++r) {
      ++e;
      for (int j = 1; j <= k; ++j) {
        const int nudo = nudos[(r - 1) + filasIe * (j - 1)];
        const int fila = nudo >= 1 && nudo <= numax ? nudi[nudo - 1] : 0;
        if (fila < 1 || fila > nu) {
          errores({kCab, "    El elemento " + ent(e), "    esta conectado a un nudo no definido " + ent(nudo)});
          return false;
        }
        el.filas.push_back(fila);
      }
      el.inicio.push_back(static_cast<int>(el.filas.size()));
    }
  }
  return true;
}

// The neighbours of every row, each once, in the order of first appearance (elements in
// ascending number, their nodes in order); false after the messages of rows in no element. The
// list grows as it needs.
bool adyacencia(const Elementos& el, const std::vector<int>& nudoDeFila, std::vector<int>& puntero,
                std::vector<int>& vecinos) {
  const int nu = Contadores.NU;
  const int ne = static_cast<int>(el.inicio.size()) - 1;
  // Elements of each row, in ascending number: one pass instead of a walk over all elements per row.
  std::vector<int> cuenta(static_cast<std::size_t>(nu) + 2, 0);
  std::vector<int> visto(static_cast<std::size_t>(nu) + 1, 0);
  for (int e = 0; e < ne; ++e)
    for (int q = el.inicio[e]; q < el.inicio[e + 1]; ++q)
      if (visto[el.filas[q]] != e + 1) {
        visto[el.filas[q]] = e + 1;
        ++cuenta[el.filas[q] + 1];
      }
  for (int r = 1; r <= nu + 1; ++r) cuenta[r] += cuenta[r - 1];
  std::vector<int> deFila(static_cast<std::size_t>(cuenta[nu + 1]));
  std::vector<int> lugar(cuenta.begin(), cuenta.end());
  std::fill(visto.begin(), visto.end(), 0);
  for (int e = 0; e < ne; ++e)
    for (int q = el.inicio[e]; q < el.inicio[e + 1]; ++q)
      if (visto[el.filas[q]] != e + 1) {
        visto[el.filas[q]] = e + 1;
        deFila[lugar[el.filas[q]]++] = e;
      }
  puntero.assign(static_cast<std::size_t>(nu) + 2, 0);
  vecinos.clear();
  std::fill(visto.begin(), visto.end(), 0);
  bool aislados = false;
  for (int r = 1; r <= nu; ++r) {
    puntero[r] = static_cast<int>(vecinos.size());
    visto[r] = r;
    for (int i = cuenta[r]; i < cuenta[r + 1]; ++i) {
      const int e = deFila[i];
      for (int q = el.inicio[e]; q < el.inicio[e + 1]; ++q) {
        const int m = el.filas[q];
        if (visto[m] == r) continue;
        visto[m] = r;
        vecinos.push_back(m);
      }
    }
    if (static_cast<int>(vecinos.size()) == puntero[r]) {
      aislados = true;
      AVISO1("SEGUIR", "Nudo " + ent(nudoDeFila[r], 6) + " no conectado a elementos");
    }
  }
  puntero[nu + 1] = static_cast<int>(vecinos.size());
  if (aislados) AVISO1("SEGUIR", "No se renumeran los nudos de la estructura");
  return !aislados;
}

// Whether every row is reached by levels from row 1; if not, the last row reached.
bool conectados(const std::vector<int>& puntero, const std::vector<int>& vecinos, int nu, int& ultimo) {
  std::vector<char> visto(static_cast<std::size_t>(nu) + 1, 0);
  std::vector<int> orden{1};
  visto[1] = 1;
  for (std::size_t p = 0; p < orden.size(); ++p)
    for (int i = puntero[orden[p]]; i < puntero[orden[p] + 1]; ++i)
      if (!visto[vecinos[i]]) {
        visto[vecinos[i]] = 1;
        orden.push_back(vecinos[i]);
      }
  ultimo = orden.back();
  return static_cast<int>(orden.size()) == nu;
}

}  // namespace

int MedidaBanda(const std::vector<int>& filas, const std::vector<int>& inicio,
                const std::vector<int>& numero) {
  int medida = 0;
  for (std::size_t e = 0; e + 1 < inicio.size(); ++e) {
    int mayor = 0, menor = 0;
    bool primero = true;
    for (int q = inicio[e]; q < inicio[e + 1]; ++q) {
      const int v = numero.empty() ? filas[q] : numero[filas[q]];
      if (primero) mayor = menor = v, primero = false;
      mayor = std::max(mayor, v);
      menor = std::min(menor, v);
    }
    medida = std::max(medida, mayor - menor);
  }
  return medida;
}

int NumeracionPorNiveles(const std::vector<int>& puntero, const std::vector<int>& vecinos, int nu,
                         int inicial, std::vector<int>& resultado, int& ultimo) {
  // The result starts as the identity; a start replaces it only when strictly better.
  resultado.resize(static_cast<std::size_t>(nu) + 1);
  for (int r = 0; r <= nu; ++r) resultado[r] = r;
  int mejor = inicial;
  std::vector<int> nuevo(static_cast<std::size_t>(nu) + 1, 0), orden(static_cast<std::size_t>(nu) + 1, 0);
  ultimo = 0;
  for (int s = 1; s <= nu; ++s) {
    nuevo[s] = 1;
    orden[1] = s;
    int cuenta = 1, ancho = 1;
    bool abandonado = false, incompleto = false;
    for (int p = 1; cuenta < nu; ++p) {
      if (p > cuenta) {
        incompleto = true;
        break;
      }
      const int r = orden[p];
      for (int i = puntero[r]; i < puntero[r + 1]; ++i) {
        const int m = vecinos[i];
        if (nuevo[m] == 0) {
          nuevo[m] = ++cuenta;
          orden[cuenta] = m;
        }
      }
      ancho = std::max(ancho, cuenta - p);
      if (ancho >= mejor) {
        abandonado = true;
        break;
      }
    }
    if (incompleto) {
      ultimo = orden[cuenta];
      for (int q = 1; q <= cuenta; ++q) nuevo[orden[q]] = 0;
      return 1;
    }
    if (!abandonado && ancho < mejor) {
      mejor = ancho;
      for (int q = 1; q <= cuenta; ++q) resultado[orden[q]] = q;
    }
    // Cleared only over the rows this start reached.
    for (int q = 1; q <= cuenta; ++q) nuevo[orden[q]] = 0;
  }
  return 0;
}

void RENUME() {
  BarraEstado(6, "TEXTO", "Renumeración ...");
  auto fin = [] { BarraEstado(6, "TEXTO", "Fin Renumeración"); };
  Elementos el;
  if (!MFOCON(el) || EstadoProceso != 0) return fin();
  const int nu = Contadores.NU, numax = elementos("NUDI");
  // The node number of each row, for the messages; and the check that NUDI holds NU rows.
  std::vector<int> nudoDeFila(static_cast<std::size_t>(nu) + 1, 0);
  int usados = 0;
  const int* nudiLeido = E(busca("NUDI"));
  for (int n = 1; n <= numax; ++n) {
    const int r = nudiLeido[n - 1];
    if (r == 0) continue;
    ++usados;
    if (r >= 1 && r <= nu) nudoDeFila[r] = n;
  }
  std::vector<int> puntero, vecinos;
  if (!adyacencia(el, nudoDeFila, puntero, vecinos)) return fin();
  if (usados != nu) {
    errores({kCab, "    Incoherencia en la numeracion de nudos:", "    Nudos existentes (NUMPN) =" + ent(nu),
             "    Nudos encontrados (NUDI) =" + ent(usados)});
    return fin();
  }
  // MRENU: the order as read against every start's level numbering where that search is cheap,
  // then against the numbering from far nodes and far levels, which costs about as the
  // neighbour lists; the narrowest band wins, the earlier of two equal ones.
  const int actual = MedidaBanda(el.filas, el.inicio, {});
  std::vector<int> resultado(static_cast<std::size_t>(nu) + 1);
  std::iota(resultado.begin(), resultado.end(), 0);
  int ultimo = 0, vigente = actual;
  const bool desdeTodos = static_cast<double>(nu) * static_cast<double>(vecinos.size()) <= kTrabajoDesdeTodos;
  if (desdeTodos ? NumeracionPorNiveles(puntero, vecinos, nu, std::max(actual, 1), resultado, ultimo) != 0
                 : !conectados(puntero, vecinos, nu, ultimo)) {
    errores({kCab, "    Incoherencia en la conexion de nudos:",
             "    Ultimo nudo renumerado =" + ent(nudoDeFila[ultimo])});
    return fin();
  }
  if (desdeTodos) vigente = MedidaBanda(el.filas, el.inicio, resultado);
  std::vector<int> estrecha;
  const int banda = numeracionEstrecha(puntero, vecinos, nu, estrecha);
  if (banda >= 0 && banda < vigente) resultado.swap(estrecha);
  // MCAMNU: NUDI and the rows of COOR follow the new order.
  for (const auto& [a, texto] : {std::pair{"NUDI", "numeracion de nudos"}, {"COOR", "coordenadas de nudos"}})
    if (!existe(a)) {
      errores({kCab, "    Falta información de " + rellena(texto, 23)});
      return fin();
    }
  const int n1 = extension1("COOR"), n2 = extension2("COOR");
  std::vector<double> copia(D(busca("COOR")), D(busca("COOR")) + static_cast<std::size_t>(n1) * n2);
  int* nudi = E(busca("NUDI"));
  double* coor = D(busca("COOR"));
  for (int n = 1; n <= numax; ++n) {
    const int r = nudi[n - 1];
    if (r < 1 || r > nu) continue;
    const int nuevo = resultado[r];
    nudi[n - 1] = nuevo;
    for (int j = 0; j < n2; ++j) coor[(nuevo - 1) + static_cast<std::size_t>(n1) * j] =
        copia[(r - 1) + static_cast<std::size_t>(n1) * j];
  }
  fin();
}

}  // namespace korvane
