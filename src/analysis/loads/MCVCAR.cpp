// Load vectors of the simple load states: nodal loads and the self weight of the bars.
#include <algorithm>
#include <cmath>
#include <functional>

#include "analysis/almacen.h"
#include "analysis/analysis.h"
#include "analysis/loads/cargas.h"
#include "analysis/mensajes.h"
#include "files/files.h"
#include "programa/programa.h"
#include "info/info.h"
#include "memory/memory.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"
#include "platform/rt/tipos_elemento.h"

namespace korvane {

using namespace analisis;

namespace {

// Heading of the errors raised for the state as a whole; the messages about one element group
// spell out their own first line.
const std::string kCab = " ** ERROR ** En datos para analisis";

// Nodal loads of state s into the vector; 0 done, 1 failed.
int MCOCP(int s, const std::string& vc) {
  const std::string nc = nombre("NC", s), fn = nombre("FN", s);
  // An unrecoverable error returns 0, not 1, so the caller has to look at EstadoProceso to tell it
  // from success.
  if (nc.empty() || fn.empty()) {
    ErrorIrrecuperable("MCOCP");
    return 0;
  }
  if (!existe(nc) || !existe(fn)) {
    errores({kCab, "    Falta informacion de fuerzas en nudos", "    Para el estado" + ent(s)});
    return 1;
  }
  // Each loaded node has six values in FN, and the shorter array sets the count: 5 nodes with 24
  // values give min(5, 4) = 4 loads.
  const int n = std::min(elementos(nc), elementos(fn) / 6);
  const int numax = elementos("NUDI"), nu = Contadores.NU;
  const int* nodos = E(busca(nc));
  const double* f = D(busca(fn));
  const int* nudi = E(busca("NUDI"));
  const int* necu = E(busca("NECU"));
  double* v = D(busca(vc));
  for (int k = 0; k < n; ++k) {
    const int nodo = nodos[k];
    // NUDI turns the node number of the data into a 1-based row of NECU. A number outside the
    // array becomes row 0, which the next test rejects, so the array is not read out of bounds.
    const int fila = nodo >= 1 && nodo <= numax ? nudi[nodo - 1] : 0;
    if (fila < 1 || fila > nu) {
      errores({kCab, "    Nudo cargado fuera de rango (" + ent(nodo) + ")",
               "    Para el estado" + ent(s)});
      return 1;
    }
    for (int d = 0; d < 6; ++d) {
      const double c = f[6 * k + d];
      // NECU is stored by columns, one row per node and one column per degree of freedom: with nu
      // = 10, row 3 and d = 2 the index is 2 + 20 = 22. Equation numbers are 1-based, and one that
      // is not positive takes no load.
      const int q = necu[(fila - 1) + nu * d];
      if (c != 0.0 && q > 0) v[q - 1] += c;
    }
  }
  return 0;
}

}  // namespace

// Passes suma one share per node and direction, restrained degrees of freedom included, so the
// callback must test the sign of q itself. It does not check COOR, PROM, PROE or VGRA: the caller
// must have made sure that they exist and that VGRA has a row s.
int PesoPropioPlano(int s, int g, const std::function<void(int q, double v)>& suma) {
  const int* igru = filaGrupo(g);
  const int m = igru[1], subtipo = igru[2], k = igru[3];
  const std::string ie = nombre("IE", g);
  if (ie.empty()) {
    ErrorIrrecuperable("MPPBAR");
    return 0;
  }
  // The limit of 8 nodes keeps the fixed arrays fila, xy and w within bounds. Each row of the
  // table needs k node columns followed by the material and the property, hence k + 2.
  if (k < 4 || k > 8 || !existe(ie) || extension1(ie) < m || extension2(ie) < k + 2) {
    errores({" ** ERROR ** en datos para analisis",
             "    Falta informacion de los elementos del grupo" + ent(g),
             "    Para el estado de cargas" + ent(s)});
    return 1;
  }
  const int nu = Contadores.NU, numax = elementos("NUDI");
  const int npm = extension1("PROM"), npg = extension1("PROE"), estados = extension1("VGRA");
  const int filas = extension1(ie);
  for (int r = 1; r <= m; ++r) {
    // The arrays are looked up again for each element, and VGRA and NECU for each share, so no
    // pointer obtained here from busca is used after a call to suma.
    const int* tabla = E(busca(ie));
    const int* nudi = E(busca("NUDI"));
    const double* coor = D(busca("COOR"));
    int fila[8];
    double xy[16];
    bool valido = true;
    // The loop ends at the first invalid node, leaving fila and xy partly filled; they are not
    // read then, because the element is skipped below.
    for (int j = 0; j < k && valido; ++j) {
      const int nodo = tabla[(r - 1) + filas * j];
      fila[j] = nodo >= 1 && nodo <= numax ? nudi[nodo - 1] : 0;
      valido = fila[j] >= 1 && fila[j] <= nu;
      if (valido) {
        xy[2 * j] = coor[fila[j] - 1];
        xy[2 * j + 1] = coor[(fila[j] - 1) + nu];
      }
    }
    const int mat = tabla[(r - 1) + filas * k], prop = tabla[(r - 1) + filas * (k + 1)];
    // Elements whose data the element matrices reject carry no weight here either.
    if (!valido || mat < 1 || mat > npm || prop < 1 || prop > npg) continue;
    // Plane strain works on a slice of unit thickness; otherwise the thickness is the first column
    // of PROE. Times the density in the fourth column of PROM it gives a value per unit area: 0.2
    // * 2500 = 500.
    const double espesor = deformacionPlana(subtipo) ? 1.0 : D(busca("PROE"))[prop - 1];
    const double peso = espesor * D(busca("PROM"))[(mat - 1) + npm * 3];
    double w[8];
    integralesFormaPlano(xy, k, w);
    for (int j = 0; j < k; ++j)
      for (int d = 0; d < 3; ++d) {
        const double v = D(busca("VGRA"))[(s - 1) + estados * d] * peso * w[j];
        const int q = E(busca("NECU"))[(fila[j] - 1) + nu * d];
        if (v != 0.0) suma(q, v);
      }
  }
  return 0;
}

namespace {

// Self weight of state s: half the weight of each truss bar at each end node (exact for them),
// the plane elements' weight by their shape functions; the frame bars carry theirs as a bar load
// (MCOPPR).
int MCPPRO(int s, const std::string& vc) {
  const struct {
    const char* nombre;
    const char* descripcion;
  } requeridos[] = {{"COOR", "coordenadas"},
                    {"PROM", "props. de materiales"},
                    {"PROE", "props. de elementos"},
                    {"IGRU", "grupos de elementos"}};
  for (const auto& q : requeridos)
    if (!existe(q.nombre)) {
      errores({kCab, "    Falta informacion de " + rellena(q.descripcion, 23)});
      return 1;
    }
  const int nu = Contadores.NU, ne = Contadores.NE, numax = elementos("NUDI");
  const int npm = extension1("PROM"), npg = extension1("PROE");
  for (int g = 1; g <= Contadores.NGE; ++g) {
    const int tipo = filaGrupo(g)[kTipoGrupo];
    const int m = filaGrupo(g)[kElementosGrupo];
    // An empty group counts as an error here, not as a group without weight.
    if (m < 1 || m > ne) {
      errores({" ** ERROR ** en datos para analisis", "    La informacion de grupos",
               "    contiene un numero de elementos fuera de rango (" + ent(m) + ")",
               "    Para el grupo " + ent(g), "    Para el estado de cargas" + ent(s)});
      return 1;
    }
    if (!grupoConocido(tipo)) {
      errores({" ** ERROR ** datos para analisis", "    La informacion de grupos",
               "    contiene un identificador desconocido (" + ent(tipo) + ")",
               "    Para el grupo " + ent(g), "    Para el estado de cargas" + ent(s)});
      return 1;
    }
    // The frame bars' weight enters through MCOPPR, called from CVCAR; adding it in this function
    // as well would count it twice.
    if (grupoRigido(tipo)) continue;
    if (grupoPlano(tipo)) {
      // The shares of restrained degrees of freedom are dropped here, since PesoPropioPlano passes
      // them on too.
      auto carga = [&](int q, double v) {
        if (q > 0) D(busca(vc))[q - 1] += v;
      };
      if (PesoPropioPlano(s, g, carga) != 0) return 1;
      continue;
    }
    const std::string ie = nombre("IE", g);
    if (ie.empty()) {
      ErrorIrrecuperable("MPPBAR");
      return 0;
    }
    if (!existe(ie) || extension1(ie) < m || extension2(ie) < 4) {
      errores({" ** ERROR ** en datos para analisis",
               "    Falta informacion de los elementos del grupo" + ent(g),
               "    Para el estado de cargas" + ent(s)});
      return 1;
    }
    const int filas = extension1(ie);
    const int* tabla = E(busca(ie));
    const int* nudi = E(busca("NUDI"));
    const int* necu = E(busca("NECU"));
    const double* coor = D(busca("COOR"));
    const double* prom = D(busca("PROM"));
    const double* proe = D(busca("PROE"));
    const double* vgra = D(busca("VGRA"));
    const int estados = extension1("VGRA");
    double* v = D(busca(vc));
    for (int r = 1; r <= m; ++r) {
      int fila[2];
      for (int a = 0; a < 2; ++a) {
        const int nodo = tabla[(r - 1) + filas * a];
        fila[a] = nodo >= 1 && nodo <= numax ? nudi[nodo - 1] : 0;
      }
      const int mat = tabla[(r - 1) + filas * 2], prop = tabla[(r - 1) + filas * 3];
      // Bars whose data the element matrices reject carry no weight here either.
      if (fila[0] < 1 || fila[0] > nu || fila[1] < 1 || fila[1] > nu || mat < 1 || mat > npm ||
          prop < 1 || prop > npg)
        continue;
      double l2 = 0.0;
      for (int j = 0; j < 3; ++j) {
        const double dx = coor[(fila[0] - 1) + nu * j] - coor[(fila[1] - 1) + nu * j];
        l2 += dx * dx;
      }
      // Half of length * area * density. A bar from (0,0,0) to (3,4,0) has l2 = 25 and length 5;
      // with area 0.01 and density 7850, w = 0.5 * 5 * 0.01 * 7850 = 196.25, which is then scaled
      // by each gravity component of the state.
      const double w = 0.5 * std::sqrt(l2) * proe[prop - 1] * prom[(mat - 1) + npm * 3];
      for (int a = 0; a < 2; ++a)
        for (int d = 0; d < 3; ++d) {
          const int q = necu[(fila[a] - 1) + nu * d];
          if (q > 0) v[q - 1] += vgra[(s - 1) + estados * d] * w;
        }
    }
  }
  return 0;
}

// Load vector of state s; 0 done, 1 failed.
int CVCAR(int s, const std::string& vc) {
  // TICA holds six integers per state, so state 3 starts at offset 12. The first four are read
  // here; CierraListasCargadas sets the other two at the end.
  const int* tica = E(busca("TICA")) + 6 * (s - 1);
  const int nodales = tica[0], peso = tica[1], barras = tica[2], termicas = tica[3];
  if (nodales > 0 && MCOCP(s, vc) != 0) return 1;
  // Catches the unrecoverable error that MCOCP reports with result 0; MCVCAR then sees
  // EstadoProceso and ends its loop over the states.
  if (EstadoProceso != 0) return 0;
  if (peso > 0) {
    // This must come before MCPPRO and MCOPPR, which take row s of VGRA for the gravity of the
    // state.
    if (!existe("VGRA") || extension1("VGRA") < s) {
      errores({kCab, "    Falta informacion de " + rellena("estados de carga", 23)});
      return 1;
    }
    if (MCPPRO(s, vc) != 0) return 1;
  }
  // The lists are shared by the three bar steps below, so their bound E is set before the first of
  // them. It adds up the possible sources: 3 bar loads, 2 thermal loads and the weight in a model
  // with NE = 10 give 15. A bar loaded in several ways is counted more than once, which only makes
  // the bound larger.
  ListasCargadas listas;
  // Every frame bar may carry its weight besides its bar and thermal loads.
  listas.E = std::max(barras, 0) + std::max(termicas, 0) +
             (peso > 0 && Contadores.hayBNRE ? Contadores.NE : 0);
  if (peso > 0 && Contadores.hayBNRE && (MCOPPR(s, vc, listas) != 0 || EstadoProceso != 0))
    return 1;
  if (barras > 0 && (MCOCB(s, vc, listas) != 0 || EstadoProceso != 0)) return 1;
  if (termicas > 0 && (MCOTE(s, vc, listas) != 0 || EstadoProceso != 0)) return 1;
  return CierraListasCargadas(s, listas);
}

}  // namespace

// Returns 1 after a message about the data and 0 otherwise, also when the run was stopped or hit
// an unrecoverable error. Callers therefore have to test EstadoProceso as well, as PemoNL does.
int MCVCAR() {
  ProcesarMensaje();
  if (EstadoProceso != 0) return 0;
  estado("Cálculo vectores de carga ...");
  const struct {
    const char* nombre;
    const char* descripcion;
  } requeridos[] = {{"TICA", "estados de carga"},
                    {"NECU", "numeros de ecuaciones"},
                    {"NUDI", "numeracion de nudos"}};
  for (const auto& q : requeridos)
    if (!existe(q.nombre)) {
      errores({kCab, "    Falta informacion de " + rellena(q.descripcion, 23)});
      return 1;
    }
  const int neq = Contadores.NEQ;
  // Only states with a complete set of six values in TICA are worked out: NECS = 4 with 18 values
  // gives 3 states.
  const int estados = std::min(Contadores.NECS, elementos("TICA") / 6);
  for (int s = 1; s <= estados; ++s) {
    const std::string vc = nombre("VC", s);
    // The length is at least 1, so a model without free equations still gets a vector.
    if (vc.empty() || !creaC(vc, "D", std::max(neq, 1), 1, 1, "MCVCAR")) {
      if (vc.empty()) ErrorIrrecuperable("MCVCAR");
      return 0;
    }
    if (CVCAR(s, vc) != 0) return 1;
    if (EstadoProceso != 0) return 0;
    // The product is formed in 64 bits because it can exceed an int: 100000 equations with a band
    // of 30000 give 3000000000.
    if (static_cast<long long>(neq) * Contadores.ANCHOBANDA <= LimiteMatrizMemoria) {
      const std::string copia = vc + "A";
      // A copy left under this name is deleted before the new one is made. The copy is taken after
      // CVCAR, so it holds the complete vector with all the loads of the state.
      if ((existe(copia) && BORRA(copia) != 0) || COPIMD(vc, copia) != 0) {
        ErrorIrrecuperable("MCVCAR");
        return 0;
      }
    }
  }
  estado("Fin cálculo vectores de carga");
  return 0;
}

}  // namespace korvane
