// inf_pc_a: the model counts, the element group of an element and the sizes of its kind.
#include <string>

#include "files/files.h"
#include "info/info.h"
#include "info/services/grupos.h"
#include "info/services/protocolo.h"
#include "memory/memory.h"
#include "platform/rt/texto.h"
#include "platform/rt/tipos_elemento.h"

namespace korvane {

namespace info {

// Answers one four-character request about the model: a counter, a number that depends on which
// element kinds are present, or a property of the group that holds an element. The entry point
// clears its outputs, saves the caller's owner pair, selects its own and passes the word to
// worker. The counters are answered first, and only then is IGRU looked up. That look-up is
// repeated on each such request, so no start index is kept between calls.
bool leeGrupos(Grupos& g) {
  Arreglo igru;
  buscaOpcional("IGRU", igru);
  g.hay = igru.hay;
  g.n = igru.hay ? igru.n2 : 0;
  g.inicio = igru.inicio;
  return g.hay;
}

// With groups of 10 and 5 elements, element 10 falls in group 1, 11 in group 2, and 40 also in
// group 2.
int Grupos::de(int elemento) const {
  if (n <= 1 || elemento <= 0) return 1;
  int acumulado = 0;
  for (int k = 1; k <= n; ++k) {
    acumulado += fila(2, k);
    if (elemento <= acumulado) return k;
  }
  return n;
}

// The table is stored by columns of four rows, so fila(2, 3) reads inicio + 1 + 8. There is no
// range check: callers must know that IGRU is present and that g is within 1 to n.
int Grupos::fila(int r, int g) const { return enteroMD(inicio + (r - 1) + 4 * (g - 1)); }

}  // namespace info

namespace {

using info::ent;
using info::errores;

// A nonzero flag settles the answer without reading the groups. With IGRU absent n is 0, the loop
// does not run and the flag alone decides.
bool hayTipo(const info::Grupos& g, int tipo, int bandera) {
  if (bandera != 0) return true;
  for (int k = 1; k <= g.n; ++k)
    if (g.fila(1, k) == tipo) return true;
  return false;
}

int tipoNoValido(int item, const std::string& w, int tipo, const char* cabecera,
                 const char* sangria) {
  errores({cabecera, std::string(sangria) + "Entrada * " + ent(item) + "* Operación *" + w + " *",
           std::string(sangria) + "Elemento * " + ent(tipo) + " * no valido"});
  return 1;
}

int subtipoNoValido(int subtipo, const char* cabecera) {
  errores({cabecera, "    S-Elemento * " + ent(subtipo) + " * no valido"});
  return 1;
}

int worker(int item, const std::string& w, int& entero, std::string& texto) {
  const auto& c = Contadores;
  const struct {
    const char* palabra;
    int valor;
  } cuentas[] = {{"NU", c.NU},   {"NE", c.NE},   {"NGE", c.NGE}, {"NEQ", c.NEQ},
                 {"NR", c.NR},   {"NNR", c.NNR}, {"NDIM", NDIM}, {"NPM", c.NPM},
                 {"NIM", c.NIM}, {"NPG", c.NPG}, {"NIP", c.NIP}, {"NGDL", NGDL},
                 {"NHC", NHC()}};
  for (const auto& q : cuentas)
    if (info::es(w, q.palabra)) {
      entero = q.valor;
      return 0;
    }
  info::Grupos g;
  info::leeGrupos(g);
  if (info::es(w, "NMES") || info::es(w, "NMTE")) {
    const bool marco = hayTipo(g, 2, c.hayBNRE);
    const bool plano = hayTipo(g, 3, c.hayEPTP + c.hayEPDP);
    const bool barra = hayTipo(g, 1, c.hayBNAE);
    const bool fuerzas = info::es(w, "NMES");
    // The order matters in a mixed model: a frame outranks a plane element, and that outranks a
    // bar. Frames together with bars give 12 for NMES, not 2.
    if (marco) entero = fuerzas ? 12 : 6;
    else if (plano) entero = fuerzas ? 5 : 9;
    else if (barra) entero = fuerzas ? 2 : 6;
    return 0;
  }
  if (info::es(w, "NUDS")) {
    AVISO1("ATENCION_NoA", "Llamada obsoleta a inf_pc_a. Cambiar a inf_elems");
    return 0;
  }
  const bool deGrupo = info::es(w, "KGRU") || info::es(w, "T_EL") || info::es(w, "NNE") ||
                       info::es(w, "NESF") || info::es(w, "NTEN") || info::es(w, "NIE");
  if (!deGrupo) {
    errores({" **ERROR**", " Orden *" + w + "* no valida"});
    return 1;
  }
  // Must precede de and fila, which read the store without looking at hay.
  if (!g.hay || g.n < 1) {
    errores({" ** ERROR **", "    Orden *" + w + "* no disponible. No existe IGRU"});
    return 1;
  }
  const int k = g.de(item);
  const int tipo = g.fila(1, k), subtipo = g.fila(3, k), nudos = g.fila(4, k);
  // KGRU and NIE need no element class, so they are answered even for a group whose type code is
  // unknown.
  if (info::es(w, "KGRU")) {
    entero = k;
    return 0;
  }
  if (info::es(w, "NIE")) {
    entero = nudos + 4;
    return 0;
  }
  const TipoElemento* clase = tipoDeCodigo(tipo);
  if (!clase) {
    if (info::es(w, "NNE")) return tipoNoValido(item, w, tipo, " **ERROR**", "   ");
    return tipoNoValido(item, w, tipo, " ** ERROR **", "    ");
  }
  if (info::es(w, "NNE")) {
    // Only plane classes take the node count from the group's row 4; others have 2 whatever that
    // row says.
    entero = clase->plano() ? nudos : 2;
    return 0;
  }
  // Stops an unknown plane kind before tipoDeGrupo, whose result is dereferenced below.
  if (clase->plano() && !subtipoPlanoConocido(subtipo))
    return subtipoNoValido(subtipo, info::es(w, "NTEN") ? " ** ERROR**" : " ** ERROR **");
  if (info::es(w, "T_EL")) {
    entero = tipo;
    texto.replace(0, 4, tipoDeGrupo(tipo, subtipo)->palabra);
  } else if (info::es(w, "NESF")) {
    entero = clase->articulada() ? 2 : clase->rigida() ? 12 : 5;
  } else {  // NTEN
    entero = clase->plano() ? 9 : 6;
  }
  return 0;
}

}  // namespace

int inf_pc_a(int item, std::string_view palabra, int& entero, double& doble, std::string& texto) {
  doble = 0.0;
  if (texto.size() < 4) texto.resize(4, ' ');
  texto.replace(0, 4, "    ");
  const std::string w = info::palabra4(palabra);
  // Has to be built before PONPREF changes the pair; its destructor restores the caller's pair on
  // both returns.
  info::ParLlamador par;
  if (PONPREF("Pemo", "90") != 0) return 1;
  return worker(item, w, entero, texto);
}

}  // namespace korvane
