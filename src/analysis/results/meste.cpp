// Element forces of the truss bars for every simple load state.
#include <algorithm>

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
#include "platform/rt/texto.h"
#include "platform/rt/unidades.h"
#include "platform/rt/tipos_elemento.h"

namespace korvane {

using namespace analisis;

namespace {

// Shape of one element's part of ES: values per point and points. Both stay 0 when the step stores
// no end forces.
struct Tamanos {
  int nvES = 0, nptES = 0;
};

// Builds the heading of the error reports from the name of the step, so that the forces and the
// stresses share the same code.
std::string cab(const std::string& nombreModo) { return " ** ERROR ** En " + nombreModo + " en elementos"; }

// Truss bars of one group; 0 done, 1 failed.
int bnaee(const std::string& modo, int unidad, int archivo, int grupo, int primero, int ultimo,
          int s, const Tamanos& t, int& cursor, int listadas) {
  const int nblox = Contadores.NBLOX, neq = Contadores.NEQ;
  const std::string es = nombre("ES", s), de = nombre("DE", s), fa = nombre("FA", s),
                    na = nombre("NA", s);
  CursorBloques bloque = cursorBarras(unidad, archivo, ultimo - primero + 1);
  // The values of FA are read and added only in an analysis of type LINE. In the others fijaI and
  // fijaJ stay 0.
  const bool lineal = mismaPalabra(Params.TIPAN, "LINE");
  const std::string ieGrupo = nombre("IE", grupo);
  // The rows of the group's IE table, which are the distance between two columns of the same
  // element.
  const int filasIE = extension1(ieGrupo);
  int materialPrevio = 0, propiedadPrevia = 0;
  double area = 0.0, modulo = 0.0;
  // Reading the records moves no array of the store; the information services may, so the
  // arrays are looked up again after them.
  const int *cargadas = nullptr, *tablaIE = nullptr;
  const double *fijas = nullptr, *u = nullptr;
  double* esfuerzos = nullptr;
  // Renews every pointer into the store, the cursor's included. Those with nothing behind them
  // stay null: the load lists when no bar is listed, the displacements when there are no
  // equations.
  auto buscaArreglos = [&] {
    cargadas = listadas > 0 ? E(busca(na)) : nullptr;
    fijas = listadas > 0 && lineal ? D(busca(fa)) : nullptr;
    tablaIE = E(busca(ieGrupo));
    u = neq > 0 ? D(busca(de)) : nullptr;
    esfuerzos = D(busca(es));
    bloque.rebusca();
  };
  buscaArreglos();
  for (int e = primero; e <= ultimo; ++e) {
    if (bloque.siguiente() != 0)
      return falloLecturaIERI(cab(modo), unidad, e, std::min(e + nblox - 1, ultimo));
    const int* ml = bloque.ml();
    const double* stri = bloque.cola(0);
    double fijaI = 0.0, fijaJ = 0.0;
    // The list runs in element order and may name a bar more than once. With entries 3, 3, 7, bar
    // 3 adds up the first two, bars 4 to 6 stop at once, and bar 7 takes the third. The cursor
    // belongs to the caller and carries on into the next group.
    while (cursor <= listadas) {
      const int bar = cargadas[cursor - 1];
      if (bar > e) break;
      // An entry below e was not met when its bar was due, so its load would be lost. The step
      // stops instead.
      if (bar < e) {
        errores({cab(modo), "    La informacion de cargas equivalentes esta desordenada",
                 "    Para el elemento " + ent(bar)});
        return 1;
      }
      // Each entry holds two values, one per end: cursor 3 reads places 4 and 5. Outside a linear
      // analysis the entry is still passed, to keep the cursor in step.
      if (lineal) fijaI += fijas[2 * (cursor - 1)], fijaJ += fijas[2 * (cursor - 1) + 1];
      ++cursor;
    }
    // The section and the material of a bar are those of its property set and material: a bar
    // with the numbers of the one before takes its values without asking again.
    const int* ie = tablaIE + (e - primero);
    // Material and property set are the third and fourth columns. For the fifth bar of a group
    // with 20 rows they lie at places 44 and 64 of the table.
    const int material = ie[2 * filasIE], propiedad = ie[3 * filasIE];
    // The first bar of a group always asks, so the zeros the previous numbers start with are never
    // relied on.
    if (e == primero || material != materialPrevio || propiedad != propiedadPrevia) {
      int nodos[8], cuenta = 0;
      std::string texto;
      if (Inf_elems(e, "A   ", nodos, cuenta, area, texto) != 0 ||
          Inf_elems(e, "E   ", nodos, cuenta, modulo, texto) != 0) {
        AVISO1("ATENCION_NoA", "En bnaee");
        // The return value is 0 here; the failure travels in EstadoProceso, which MESEKH tests
        // right after the call.
        EstadoProceso = 1;
        return 0;
      }
      materialPrevio = material, propiedadPrevia = propiedad;
      // The queries above may have moved the store, and destino and u are used next.
      buscaArreglos();
    }
    // The stride follows the shape of the whole model, not that of a truss bar: with 12 values at
    // 2 points, bar 3 starts at place 48.
    double* destino = esfuerzos + static_cast<std::size_t>(e - 1) * t.nvES * t.nptES;
    esfuerzosBarraArticulada(ml, stri, u, fijaI, fijaJ, area, modulo, destino, t.nvES);
  }
  return 0;
}

// One load state over the groups; 0 done, 1 failed.
int MESEKH(const std::string& modo, int unidad, int archivo, int s, const Tamanos& t) {
  const std::string fa = nombre("FA", s), na = nombre("NA", s);
  int listadas = 0;
  if (existe(fa)) {
    // Loads without the list of the bars they belong to cannot be assigned, so this is an error. A
    // state without FA just has no loaded truss bars.
    if (!existe(na)) {
      errores({" ** ERROR ** En " + modo + " en elementos",
               "    Falta informacion de barras articuladas cargadas", "    Para el estado" + ent(s)});
      return 1;
    }
    listadas = std::min(extension2(fa), elementos(na));
  }
  // Frame bars have their own list and cursor, apart from those of the truss bars, because each
  // list is consumed by its own kind of group.
  int listadasR = 0, cursorR = 1;
  if (BarrasRigidasCargadas(modo, s, listadasR) != 0) return 1;
  int cursor = 1, ultimo = 0;
  for (int g = 1; g <= Contadores.NGE; ++g) {
    const int* igru = filaGrupo(g);
    const int tipo = igru[0], cuenta = igru[1];
    // Checked before the element range is derived from it, as a bad count would shift the range of
    // every later group.
    if (cuenta < 1 || cuenta > Contadores.NE) {
      errores({cab(modo), "    La informacion de grupos",
               "    contiene un numero de elementos fuera de rango (" + ent(cuenta) + ")",
               "    Para el grupo " + ent(g)});
      return 1;
    }
    const int primero = ultimo + 1;
    // Groups of 4 and 6 elements give the ranges 1 to 4 and 5 to 10.
    ultimo += cuenta;
    // A group whose records cannot be passed over leaves the next group reading the wrong ones.
    auto salta = [&] {
      // Matrices in memory have no reading position, so there is nothing to pass over.
      if (!archivo || saltaRegistros(unidad, cuenta) == 0) return 0;
      return falloLecturaIERI(cab(modo), unidad, primero, ultimo);
    };
    // The branches depend on their order: each kind of bar is tested for the stresses step first,
    // so that its plain test below means the forces step.
    if (grupoArticulado(tipo) && modo == "Tensiones") {
      // The forces step has stored their forces; their records are passed over.
      if (salta() != 0) return 1;
    } else if (grupoArticulado(tipo)) {
      if (!archivo && !existe("STRI")) {
        errores({cab(modo), "    Falta informacion de matrices de los elementos"});
        return 1;
      }
      if (bnaee(modo, unidad, archivo, g, primero, ultimo, s, t, cursor, listadas) != 0) return 1;
      // Catches the failures that bnaee reports through EstadoProceso while returning 0.
      if (EstadoProceso != 0) return 1;
    } else if (grupoPlano(tipo) && modo == "Tensiones") {
      if (tensionesGrupoPlano(modo, unidad, archivo, g, primero, ultimo, s) != 0) return 1;
      if (EstadoProceso != 0) return 1;
    } else if (grupoRigido(tipo) && modo == "Tensiones") {
      if (salta() != 0) return 1;
    } else if (grupoRigido(tipo)) {
      if (!archivo && !existe("STRI")) {
        errores({cab(modo), "    Falta informacion de matrices de los elementos"});
        return 1;
      }
      if (bnree(modo, unidad, archivo, primero, ultimo, s, t.nvES, t.nptES, cursorR, listadasR) != 0)
        return 1;
    } else if (grupoPlano(tipo)) {
      // Plane elements have stresses (the stresses step), not end forces: nothing to report.
      // Their records are passed over so that the next group reads its own.
      if (salta() != 0) return 1;
    } else {
      errores({cab(modo), "    La informacion de grupos",
               "    contiene un identificador desconocido (" + ent(tipo) + ")",
               "    Para el grupo " + ent(g)});
      return 1;
    }
  }
  return 0;
}

}  // namespace

// Runs one of two steps, forces or stresses, chosen by modo. It checks that groups and element
// matrices are present, then for each load state prepares the result arrays and passes through the
// groups with MESEKH. The forces step must come first, since the stresses step skips the bars. On
// failure ok becomes 0, and with informe at 0 the process is also stopped with a notice.
void meste(std::string_view modo, int& ok, int informe) {
  const bool planos = Contadores.hayEPTP || Contadores.hayEPDP;
  auto falla = [&] {
    ok = 0;
    if (!informe) {
      EstadoProceso = 1;
      AVISO1("SEGUIR", "En Cálculo de Esfuerzos y Tensiones");
    }
  };
  // A model without plane elements has no stresses to work out. This is no failure, so ok is left
  // as it came.
  if (mismaPalabra(modo, "TENS") && !planos) return;
  if (mismaPalabra(modo, "ESFU")) estado("Esfuerzos en los elementos ...");
  std::string nombreModo;
  // The mode is reduced to one of two exact names, because the code further on compares the whole
  // word.
  if (mismaPalabra(modo, "ESFU")) nombreModo = "Esfuerzos";
  else if (mismaPalabra(modo, "TENS")) nombreModo = "Tensiones";
  else {
    errores({"** ERROR ** En esfuerzos/tensiones en elementos",
             "   Modo " + std::string(modo) + " no valido"});
    return falla();
  }
  if (!existe("IGRU")) {
    errores({"** ERROR ** En " + nombreModo + " en elementos",
             "   Falta informacion de grupos de elementos"});
    return falla();
  }
  const bool enMemoria = matricesEnMemoria();
  int unidad = 0;
  // The source that will be used is the one tested: ML when the matrices are in memory, the file
  // IERI otherwise.
  if (enMemoria ? !existe("ML") : [] {
        int hay = 0;
        return EXISTF("IERI", hay) != 0 || hay == 0;
      }()) {
    errores({"** ERROR ** En " + nombreModo + " en elementos",
             "   Falta informacion de matrices de los elementos"});
    return falla();
  }
  if (!enMemoria && ABRE("IERI", "U", unidad) != 0) {
    ErrorIrrecuperable("meste");
    return falla();
  }
  // Sizes of the element forces: 2 values at 2 points of each truss bar, 12 at point 1 of
  // each frame bar.
  Tamanos t;
  // One shape serves all elements, so a single frame group gives truss bars 12 values too. With 10
  // elements ES has 240 values when there are frame bars and 40 when there are only truss bars.
  t.nvES = nombreModo != "Esfuerzos" ? 0 : Contadores.hayBNRE ? 12 : Contadores.hayBNAE ? 2 : 0;
  t.nptES = t.nvES > 0 ? 2 : 0;
  bool bien = true;
  for (int s = 1; s <= Contadores.NECS && bien; ++s) {
    if (!enMemoria && rt::rebobina(unidad) != 0) {
      errores({cab(nombreModo), "    " + rt::ultimoError()});
      bien = false;
      break;
    }
    const std::string de = nombre("DE", s), es = nombre("ES", s);
    if (de.empty() || es.empty()) {
      ErrorIrrecuperable("ESTE");
      bien = false;
      break;
    }
    // With no equations every displacement is zero, and DE is not needed.
    if (Contadores.NEQ > 0 && !existe(de)) {
      avisos("SEGUIR",
             {"No hay informacion de desplazamientos. Modo: " + nombreModo,
              "Para el estado de carga" + ent(s)},
             80);
      AVISO1("ATENCION_NoA", "En ESTE");
      EstadoProceso = 1;
      bien = false;
      break;
    }
    // An ES of the right size is kept and overwritten. One left by a model of another size or with
    // other bar types is created anew.
    if (t.nvES > 0 && t.nptES > 0 &&
        (!existe(es) || elementos(es) != t.nvES * t.nptES * std::max(Contadores.NE, 1))) {
      int inicio = 0;
      if (CREA_C(es, "D", t.nvES, t.nptES, std::max(Contadores.NE, 1), inicio) != 0) {
        AVISO1("ATENCION_NoA", "En ESTE");
        EstadoProceso = 1;
        bien = false;
        break;
      }
    }
    if (nombreModo == "Tensiones" && !creaTensionesPlanas(s)) {
      bien = false;
      break;
    }
    if (MESEKH(nombreModo, unidad, enMemoria ? 0 : 1, s, t) != 0) bien = false;
  }
  // The loop leaves through bien instead of returning, so the file is closed after a failure as
  // well. A failed close makes the whole step fail.
  if (!enMemoria && CIERRA("IERI") != 0) bien = false;
  if (!bien) return falla();
  // The nodal stresses need the element stresses of every state, so they come last and only after
  // full success.
  if (nombreModo == "Tensiones") MTENU(ok, informe);
}

}  // namespace korvane
