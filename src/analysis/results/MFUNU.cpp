// Nodal forces and reactions of every simple load state.
#include <algorithm>
#include <cmath>
#include <vector>

#include "analysis/almacen.h"
#include "analysis/analysis.h"
#include "analysis/elements/archivo_elementos.h"
#include "analysis/elements/frame/barras.h"
#include "analysis/elements/plane/planos.h"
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

// Heads the error reports of the nodal forces step and the notice of missing data in MFUNU. A
// change of this text shows in each of those messages.
const std::string kCab = " ** ERROR ** En fuerzas en nudos";

// Adds one end force by its equation number into FU and RE.
void suma(int q, double f, double* fu, double* re, int neq) {
  // A positive q is a free degree of freedom, counted from 1, and goes to the first neq places of
  // FU. A negative q is reaction number -q and is written twice. Zero adds nothing, so callers
  // that hold zero to be an error must test for it first.
  if (q > 0) {
    fu[q - 1] += f;
  } else if (q < 0) {
    re[-q - 1] += f;
    // The reactions are repeated in FU behind the neq equations. With neq = 10 and q = -3 the
    // force goes to re[2] and to fu[12].
    fu[neq - q - 1] += f;
  }
}

// Truss bars of one group; 0 done, 1 failed.
int BNAEF(int unidad, int archivo, int primero, int ultimo, int s) {
  const int nblox = Contadores.NBLOX, neq = Contadores.NEQ;
  const std::string es = nombre("ES", s), fu = nombre("FU", s), re = nombre("RE", s);
  // ES is stored element after element, so nv values at npt points give the stride nv * npt from
  // one bar to the next.
  const int nv = extension1(es), npt = extension2(es);
  CursorBloques bloque = cursorBarras(unidad, archivo, ultimo - primero + 1);
  // Reading the records moves no array of the store: the three are looked up once.
  const double* esfuerzos = D(busca(es));
  double* f = D(busca(fu));
  double* r = D(busca(re));
  for (int e = primero; e <= ultimo; ++e) {
    // The cursor moves on once per bar, in element order. Leaving a bar out would pair the next
    // one with another bar's equation numbers.
    if (const int st = bloque.siguiente(); st != 0) {
      // The range named is the block that starts at e, cut at the end of the group: with e = 11,
      // nblox = 10 and ultimo = 15 it reads 11 to 15.
      errores({kCab,
               "    Fallo en lectura del archivo IERI (unidad=" + ent(unidad) + ", iostat=" +
                   ent(st) + ")",
               "    Para los elementos " + ent(e) + " a " + ent(std::min(e + nblox - 1, ultimo))});
      return 1;
    }
    const int* ml = bloque.ml();
    const double* st = bloque.cola(1);
    // The end forces along the bar at I and at J, each the bar's own: with loads along the bar
    // the two need not balance.
    const double* columna = esfuerzos + static_cast<std::size_t>(e - 1) * nv * npt;
    const double extremoI = columna[0], extremoJ = npt > 1 ? -columna[nv] : -columna[0];
    for (int j = 0; j < 6; ++j) {
      // A zero is neither an equation nor a reaction, and suma would drop the force without a
      // word, so the bar is reported with its degree of freedom, 1 to 6, and its end, 1 or 2.
      if (ml[j] == 0) {
        errores({" **ERROR**", " Numero de ecuacion no valido",
                 " Elemento " + std::to_string(e) + " gdl= " + std::to_string(j + 1) +
                     " ext=" + std::to_string(j < 3 ? 1 : 2)});
        ErrorIrrecuperable("BNAEF");
        return 1;
      }
      suma(ml[j], -(j < 3 ? extremoI : extremoJ) * st[j], f, r, neq);
    }
  }
  return 0;
}

// Element end forces of every group of state s; 0 done, 1 failed.
int MFUNKH(int unidad, int archivo, int s) {
  // With archivo at 0 the element matrices come from the store and ML must be there. In file mode
  // MFUNU has already opened IERI.
  if (!archivo && !existe("ML")) {
    errores({kCab, "    Falta informacion de matrices de los elementos"});
    return 1;
  }
  // Groups are taken in order because the records of the file are read one after another from the
  // start: each group routine has to use up those of its own elements.
  for (const TramoGrupo& t : tramosGrupos()) {
    const int g = t.g, tipo = t.tipo, primero = t.primero, ultimo = t.ultimo;
    if (grupoDeBarras(tipo)) {
      const std::string es = nombre("ES", s);
      if (!existe(es) || elementos(es) < 2 * std::max(ultimo, 1)) {
        errores({kCab, "    Falta informacion de esfuerzos en elementos", "    Para el estado" + ent(s)});
        return 1;
      }
      if ((grupoArticulado(tipo) ? BNAEF(unidad, archivo, primero, ultimo, s)
                     : BNREF(unidad, archivo, primero, ultimo, s)) != 0)
        return 1;
    } else if (grupoPlano(tipo)) {
      if (EPTDF(unidad, archivo, primero, ultimo, t.nudos, s) != 0) return 1;
    } else {
      errores({kCab, "    La informacion de grupos",
               "    contiene un identificador desconocido (" + ent(tipo) + ")",
               "    Para el grupo " + ent(g)});
      return 1;
    }
  }
  return 0;
}

// Nodal loads on restrained degrees of freedom leave the reactions; 0 done, 1 failed.
int fucocnud(int s, const std::string& nc, const std::string& fn) {
  // NUDI is indexed by the user's node number and gives the node's internal row. numax is its
  // length and so the highest node number that can be looked up.
  const int neq = Contadores.NEQ, nu = Contadores.NU, numax = elementos("NUDI");
  // The shorter of the two lists rules: one node in nc goes with six values in fn, one per degree
  // of freedom.
  const int n = std::min(elementos(nc), elementos(fn) / 6);
  for (int i = 0; i < n; ++i) {
    const int nodo = E(busca(nc))[i];
    // A node number outside NUDI becomes row 0, so the test below catches both a bad node and a
    // bad row.
    const int fila = nodo >= 1 && nodo <= numax ? E(busca("NUDI"))[nodo - 1] : 0;
    if (fila < 1 || fila > nu) {
      errores({kCab, "    Carga en nudo fuera de rango (" + ent(nodo) + ")",
               "    Para el estado " + ent(s)});
      return 1;
    }
    for (int j = 0; j < 6; ++j) {
      const double c = D(busca(fn))[6 * i + j];
      // NECU is stored by columns of nu rows, one column per degree of freedom: row 3 and j = 2
      // with nu = 10 is place 22.
      const int q = E(busca("NECU"))[(fila - 1) + nu * j];
      if (c != 0.0 && q < 0) {
        // The end forces summed at a support equal the reaction plus the load put on it. With end
        // forces of 12 and a load of 5, the reaction left is 7. The copy in FU must change with
        // it.
        D(busca(nombre("RE", s)))[-q - 1] -= c;
        D(busca(nombre("FU", s)))[neq - q - 1] -= c;
      }
    }
  }
  return 0;
}

// The self weight lumped at restrained translations leaves the reactions.
void fucoppro(int s) {
  double g[3] = {0, 0, 0};
  if (InfCargas(s, "VGRA", g) != 0) {
    AVISO1("ATENCION_NoA", "En fucoppro");
    return;
  }
  // Without gravity in this state there is nothing to take off, and the walk over the elements is
  // spared.
  if (std::max({std::fabs(g[0]), std::fabs(g[1]), std::fabs(g[2])}) == 0.0) return;
  const int neq = Contadores.NEQ, nu = Contadores.NU, numax = elementos("NUDI");
  // Shared by the truss bars below and by PesoPropioPlano. Shares at free degrees of freedom are
  // ignored here, so callers may pass any equation number.
  auto reaccion = [&](int q, double w) {
    if (q >= 0) return;
    D(busca(nombre("RE", s)))[-q - 1] -= w;
    D(busca(nombre("FU", s)))[neq - q - 1] -= w;
  };
  // Truss bars carry their weight lumped at their nodes, plane elements by their shape functions:
  // the shares at restrained degrees of freedom leave the reactions. Frame bars carry it as a bar
  // load, already within their end forces.
  std::vector<char> articulada(static_cast<std::size_t>(Contadores.NE) + 1, 0);
  // Element numbers run on from group to group; this holds the last one of the groups already
  // passed.
  int ultimo = 0;
  for (int grupo = 1; grupo <= Contadores.NGE; ++grupo) {
    const int tipo = filaGrupo(grupo)[kTipoGrupo], cuenta = filaGrupo(grupo)[kElementosGrupo];
    for (int e = ultimo + 1; e <= std::min(ultimo + cuenta, Contadores.NE); ++e)
      articulada[e] = grupoArticulado(tipo);
    ultimo += std::max(cuenta, 0);
    if (grupoPlano(tipo) && PesoPropioPlano(s, grupo, reaccion) != 0) {
      AVISO1("ATENCION_NoA", "En fucoppro");
      return;
    }
  }
  for (int e = 1; e <= Contadores.NE; ++e) {
    if (!articulada[e]) continue;
    int nodos[8], cuenta = 0;
    double v = 0.0;
    std::string texto;
    if (Inf_elems(e, "NUDS", nodos, cuenta, v, texto) != 0) {
      AVISO1("ATENCION_NoA", "En fucoppro");
      return;
    }
    for (int a = 0; a < 2 && a < cuenta; ++a) {
      const int fila = nodos[a] >= 1 && nodos[a] <= numax ? E(busca("NUDI"))[nodos[a] - 1] : 0;
      // A node without a valid row is passed over here, whereas fucocnud ends with an error for
      // one.
      if (fila < 1 || fila > nu) continue;
      for (int j = 0; j < 3; ++j) {
        const int q = E(busca("NECU"))[(fila - 1) + nu * j];
        // The length, area and density are asked for only at a restrained translation, so a bar
        // away from the supports costs no such queries.
        if (q >= 0) continue;
        double l = 0.0, area = 0.0, rho = 0.0;
        int nada[8], n = 0;
        if (Inf_elems(e, "LONG", nada, n, l, texto) != 0 ||
            Inf_elems(e, "A   ", nada, n, area, texto) != 0 ||
            Inf_elems(e, "Rho ", nada, n, rho, texto) != 0) {
          AVISO1("ATENCION_NoA", "En fucoppro");
          return;
        }
        // Each end takes half the weight of the bar. With l = 4, area = 0.01, rho = 78 and g[j] =
        // -1 the share is -1.56, and subtracting it raises the reaction by 1.56.
        reaccion(q, l * area * rho * 0.5 * g[j]);
      }
    }
  }
}

}  // namespace

// For each load state it creates FU and RE, lets MFUNKH add the end forces of the elements, and
// then takes off the nodal loads and the self weight that act on restrained degrees of freedom.
// The element forces of the state must be stored beforehand. On a failure inside the loop ok
// becomes 0.
void MFUNU(int& ok, int informe) {
  estado("Fuerzas en los nudos ...");
  const bool enMemoria = matricesEnMemoria();
  int hayIeri = 0;
  // A failed query about IERI counts the same as a missing file.
  const bool sinIeri = EXISTF("IERI", hayIeri) != 0 || hayIeri == 0;
  const char* falta = nullptr;
  if (!existe("NUDI")) falta = "    Falta informacion de numeracion de nudos";
  else if (!existe("NECU")) falta = "    Falta informacion de numeros de ecuaciones";
  else if (!existe("IGRU")) falta = "    Falta informacion de Grupo de elementos";
  else if (!enMemoria && sinIeri) falta = "    Falta informacion de matrices de elementos";
  if (falta) {
    avisos("ATENCION", {kCab, falta}, 60);
    EstadoProceso = 1;
    return;
  }
  int unidad = 0;
  if (!enMemoria && ABRE("IERI", "U", unidad) != 0) {
    ErrorIrrecuperable("MFUNU");
    return;
  }
  const int neq = Contadores.NEQ, nr = Contadores.NR;
  auto falla = [&] {
    ok = 0;
    if (!informe) ErrorIrrecuperable("MFUNU");
  };
  // Used while IERI may be open: it closes the file before falla sets the outcome.
  auto fallo = [&] {
    // The failure is reported already; the file was only read.
    if (!enMemoria) static_cast<void>(CIERRA("IERI"));
    falla();
  };
  for (int s = 1; s <= Contadores.NECS; ++s) {
    // Every state reads the same records from the first one on, so the file goes back to its start
    // each time.
    if (!enMemoria && rt::rebobina(unidad) != 0) {
      errores({kCab, "    " + rt::ultimoError()});
      return fallo();
    }
    const std::string fu = nombre("FU", s), re = nombre("RE", s);
    // FU has room for the equations and the reactions, RE for the reactions alone. The floor of 1
    // keeps an array in being when the count is zero.
    if (fu.empty() || re.empty() || !creaC(fu, "D", std::max(neq + nr, 1), 1, 1, "MFUNU") ||
        !creaC(re, "D", std::max(nr, 1), 1, 1, "MFUNU"))
      return fallo();
    if (MFUNKH(unidad, enMemoria ? 0 : 1, s) != 0) return fallo();
    const std::string nc = nombre("NC", s), fn = nombre("FN", s);
    if (existe(fn) && existe(nc) && fucocnud(s, nc, fn) != 0) return fallo();
    fucoppro(s);
  }
  // This calls falla and not fallo, which would try to close the file a second time.
  if (!enMemoria && CIERRA("IERI") != 0) falla();
}

}  // namespace korvane
