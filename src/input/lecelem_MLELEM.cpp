// The element section: groups of truss bars, frame bars and plane elements, one group line
// each followed by the element lines of the group.
#include <algorithm>
#include <string>

#include "files/files.h"
#include "info/info.h"
#include "input/input.h"
#include "input/lecdat_comun.h"
#include "input/lecelem_interno.h"
#include "input/modelo.h"
#include "input/modelo2.h"
#include "memory/memory.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"
#include "platform/rt/tipos_elemento.h"
#include "programa/programa.h"

namespace korvane {

namespace {

using namespace modelo2;

// Stays null until FijaLectorBNRE installs a reader. ELELEM stops with an error if a group of type
// 2 arrives while it is null, so the reader has to be set before such a group is read.
LectorGrupoBNRE lectorBNRE = nullptr;

// Each group fills one column of IGRU with type, element count, subtype and nodes per element, in
// the order ELELEM stores them. Adding a row means changing both places.
constexpr int kFilasIGRU = 4;

}  // namespace

void FijaLectorBNRE(LectorGrupoBNRE lector) { lectorBNRE = lector; }

namespace {

// What the type word of a group line may be: "una de las palabras BNA BNR EPTP EPDP".
std::string palabrasDeGrupo() {
  std::string t = "una de las palabras";
  for (const TipoElemento& k : kTiposElemento)
    if (!k.palabraGrupo.empty()) t += " " + std::string(recorta(k.palabraGrupo));
  return t;
}

// A structure of pinned joints (a truss: "EP_NA_..", "EE_NA") has truss bars only: a frame bar
// or a plane element in it would be analysed as what the structure kind says it is not.
bool admitidoPorLaEstructura(const TipoElemento& clase, int grupo) {
  const std::string tipest(recorta(paramsControl.TIPEST));
  // The length test must come first: compare(3, ...) throws on a string shorter than 3 characters.
  // "EE_NA" has exactly 5, so it still reaches the comparison and matches at index 3.
  if (tipest.size() < 5 || tipest.compare(3, 2, "NA") != 0 || clase.articulada()) return true;
  ErrorDatosLinea("El grupo " + std::to_string(grupo) + " es de elementos " +
                  std::string(recorta(clase.palabraGrupo)) + " y el tipo de estructura " + tipest +
                  " (de nudos articulados) solo admite barras articuladas (BNA): cambie TIPEST o el tipo del grupo");
  return false;
}

}  // namespace

// Reads one line and reports it through its reference arguments. encontrado 1 is a usable group.
// With encontrado 0, a raised contador means a group that was refused and an unchanged one means
// some other line. fin 1 ends the section.
void LGRUPO(int& encontrado, int capacidad, int& contador, int& tipo, int& subtipo, int& nudos,
            int& pendiente, int& fin) {
  encontrado = 0;
  fin = 0;
  // pendiente 1 means the previous group's element reader stopped at a line it did not use. That
  // line is still in itemsLinea, and reading another would lose it.
  if (pendiente == 0 && LeeLineaDatos() != 0) {
    lecdat::falloEnLinea("** ERROR ** En lectura de parámetros de grupos de elementos");
    fin = 1;
    return;
  }
  pendiente = 0;
  const auto& il = itemsLinea;
  if (palabra4(1) != "GRUP") {
    if (esTituloSeccion()) fin = 1;
  } else {
    // Counted before the type is checked, so a refused group still takes its number and ELELEM can
    // tell it from a stray line.
    ++contador;
    const int g = contador;
    int itTipo = 2;
    // The group number is optional: in "GRUP 2 EPTP 8" the type is item 3 and the nodes item 4, in
    // "GRUP EPTP 8" they are items 2 and 3. A wrong number only gives a warning, as the running
    // count is what is used.
    if (esEntero(2)) {
      itTipo = 3;
      if (il.EntItem[2] != g)
        avisa({"* ATENCION * La numeracion del grupo es incorrecta (" + campo(il.EntItem[2], 4) + ")",
               "  Se adopta el número correcto (" + campo(g, 4) + ")"});
    }
    const std::string w = palabra4(itTipo);
    const TipoElemento* clase = tipoDePalabraGrupo(w);
    if (clase != nullptr && !admitidoPorLaEstructura(*clase, g)) {
      // encontrado and fin both stay 0, so reading goes on: the element lines of this group are
      // passed over as ignored lines until the next group line.
      tipo = subtipo = nudos = 0;
    } else if (clase != nullptr && clase->barra()) {
      tipo = clase->codigo, subtipo = clase->subtipo, nudos = clase->nudos, encontrado = 1;
    } else if (w.compare(0, 2, "EP") == 0) {
      // A plane group: its word names the subtype, and the line may give the nodes.
      tipo = 3;
      encontrado = 1;
      if (clase != nullptr) {
        subtipo = clase->subtipo;
      } else {
        ErrorDatoItem(itTipo, palabrasDeGrupo(), "el tipo de elementos del grupo " + std::to_string(g));
        subtipo = 0;
        // fin stays 0 here, so later groups are still read and checked; a word that does not begin
        // with EP ends the section instead.
        encontrado = 0;
      }
      if (encontrado == 1) {
        const int i = itTipo + 1;
        if (!esEntero(i)) {
          nudos = clase->nudos;
        } else if (il.EntItem[i] >= clase->nudosMin && il.EntItem[i] <= clase->nudosMax) {
          nudos = il.EntItem[i];
        } else {
          ErrorDatoItem(i, "un número de nudos de " + std::to_string(clase->nudosMin) + " a " +
                               std::to_string(clase->nudosMax),
                        "los nudos de cada elemento del grupo " + std::to_string(g));
          nudos = 0;
          encontrado = 0;
        }
      }
    } else {
      ErrorDatoItem(itTipo, palabrasDeGrupo(), "el tipo de elementos del grupo " + std::to_string(g));
      tipo = subtipo = nudos = 0;
      encontrado = 0;
      fin = 1;
    }
  }
  if (contador > capacidad) {
    aErrores(" * ATENCION * Se ha sobrepasado el maximo numero de grupos admisibles (" +
             campo(capacidad, 4) + ")");
    aErrores("   Se omite el grupo " + campo(contador, 4) + " y los siguientes");
    aErrores("   Línea: " + lineaActual());
    encontrado = 0;
    fin = 1;
    // Brings the count back to the last group that has a column in IGRU, since ELELEM returns it
    // as nge.
    contador = capacidad;
  }
}

// Alternates between LGRUPO for a group line and a reader for its elements, with pendiente handing
// the unused line from one to the other. Faults in element lines are added up in fallos, so one
// run can report many of them; a nonzero EstadoProceso stops the loop at once.
void ELELEM(int filas, int capacidad, int& ne, int& nge, int& mayorGrupo) {
  auto& c = Contadores;
  ne = nge = mayorGrupo = 0;
  int fallos = 0, pendiente = 0, fin = 0, contador = 0, total = 0;
  c.hayBNAE = c.hayBNRE = c.hayEPTP = c.hayEPDP = 0;
  for (;;) {
    int encontrado = 0, tipo = 0, subtipo = 0, nudos = 0;
    const int antes = contador;
    LGRUPO(encontrado, capacidad, contador, tipo, subtipo, nudos, pendiente, fin);
    if (EstadoProceso != 0) break;
    if (encontrado == 0) {
      if (contador > antes) {
        // A group whose type is not known: its elements would be lost and its number would
        // stand for an empty group.
        // Its line's error says why.
        ++fallos;
        AVISO1("SEGUIR", "* ATENCION * Grupo " + campo(contador, 4) + " no admitido; se omiten sus elementos");
      } else if (fin == 0) {
        avisaLineaIgnorada("ELEMENTOS");
      }
      // Tested after the count above, so a group whose unknown type ends the section is still a
      // fault.
      if (fin == 1) break;
      continue;
    }
    const int g = contador;
    int cuenta = 0;
    if (tipo == 2) {
      if (lectorBNRE == nullptr) {
        avisa({"** ERROR ** La lectura de barras de nudos rígidos (BNR) no está disponible",
               "   " + lineaActual()});
        EstadoProceso = 1;
        break;
      }
      // Elements are numbered on through the groups: after groups of 10 and 5 elements, the third
      // starts at 16.
      lectorBNRE(g, total + 1, cuenta, nudos, fallos, pendiente);
    } else {
      MLNOD(tipo, g, total + 1, cuenta, nudos, fallos, pendiente);
    }
    if (EstadoProceso != 0) break;
    int igru = 0;
    // Looked up again for each group, because reading elements creates arrays and may move those
    // already in the store.
    if (BUSCA("IGRU", igru) != 0) {
      EstadoProceso = 1;
      break;
    }
    // Columns lie one after another: with 4 rows, group 3 starts at igru + 8.
    const int col = igru + filas * (g - 1);
    enteroMD(col) = tipo;
    enteroMD(col + 1) = cuenta;
    enteroMD(col + 2) = subtipo;
    enteroMD(col + 3) = nudos;
    mayorGrupo = std::max(mayorGrupo, cuenta);
    total += cuenta;
    c.tipoGrupo[g - 1] = tipo;
    c.subtipoGrupo[g - 1] = subtipo;
    if (tipo == 1) c.hayBNAE = 1;
    if (tipo == 2) c.hayBNRE = 1;
    if (tipo == 3 && subtipo == 1) c.hayEPTP = 1;
    if (tipo == 3 && subtipo == 2) c.hayEPDP = 1;
    if (fin == 1) break;
  }
  ne = total;
  nge = contador;
  // Only now do the accumulated faults become a failed state, which MLELEM tests on return.
  if (fallos > 0) {
    std::vector<std::string> l = {"Detectados " + campo(fallos, 4) + " fallos",
                                  "Ver archivo de errores:",
                                  "   " + textoDeNombre(NombreArchivoGlobal("NFERR"))};
    AVISOS("SEGUIR", l, 80, 3);
    std::vector<std::string> blanco = {" "};
    AVISOS("IFERR", blanco, 80, 1);
    EstadoProceso = 1;
    AVISO1("SEGUIR", "En lectura de grupos de elementos");
  }
}

void MLELEM() {
  auto& c = Contadores;
  BarraEstado(6, "TEXTO", "Elementos ...");
  c.NGE = 0;
  c.NE = 0;
  auto error = [] {
    EstadoProceso = 1;
    AVISO1("SEGUIR", "** ERROR ** En lectura de elementos");
  };
  int noEncontrado = 0;
  if (localizaSeccion(">ELE", lecdat::titulo::kElementos, "No se ha encontrado la instrucción >ELEMENTOS",
                      noEncontrado) != 0)
    return error();
  if (noEncontrado == 1) {
    flagsModelo.SinElementos = 1;
    // A missing section is no error: NE and NGE stay 0 and IGRU is not created. A section that is
    // present but defines no elements does fail, further down.
    return;
  }
  int igru = 0;
  // The number of groups is not known yet, so IGRU is created with kMaxGrupos columns and the
  // surplus, kMaxGrupos - NGE, is given to REDUCE once the section has been read.
  if (CREA_C("IGRU", "E", kFilasIGRU, kMaxGrupos, 1, igru) != 0) return error();
  int ne = 0, nge = 0, mayor = 0;
  ELELEM(kFilasIGRU, kMaxGrupos, ne, nge, mayor);
  c.NE = ne;
  c.NGE = nge;
  c.mayorGrupo = mayor;
  if (EstadoProceso != 0) return error();
  if (c.NE == 0) {
    AVISO1("SEGUIR", "   No se han definido elementos");
    return error();
  }
  if (REDUCE("IGRU", 0, kMaxGrupos - c.NGE, 0) != 0) return error();
  MLONG();
  flagsModelo.SinElementos = 1;
}

}  // namespace korvane
