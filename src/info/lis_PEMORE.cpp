// The result listings: their dispatcher and the displacements of the nodes.
#include <algorithm>

#include "files/files.h"
#include "info/info.h"
#include "info/lis_interno.h"
#include "info/listados.h"
#include "memory/memory.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"

namespace korvane {

// The listings that have been ordered, one flag for each. PEMORE reads them and clears them all at
// the end, so an order holds for one run.
OrdenesEscResultados OrdenesEscRes;

using namespace listados;

namespace {

// Writes one line per selected node and state. Displacements are stored by equation, so each is
// reached in two steps: NUDI gives the node's row and NECU the equation of each direction.
void MESDEH(int todo, int lineasPagina, const Seleccion& estados) {
  const Seleccion nudos("NUDS", todo != 0);
  std::vector<std::string> l(6);
  for (int k = 0; k < 6; ++k) l[k] = etiqueta(etiquetasUnidad.desplazamientos[k]);
  for (int i = 1; i <= NHC(); ++i) {
    if (!estados.toma(i)) continue;
    const std::string de = nombre("DE", i);
    if (!hay(de)) {
      std::string numero = rt::formatea1("(I3)", {v(i)});
      const std::string lineas[3] = {" ** ERROR ** en mEsDeH",
                                     "    Falta la información de desplazamientos",
                                     "    del estado de carga: " + std::string(recorta(numero))};
      AVISOS("ERROR", lineas, 60, 3);
      // A missing displacement array is an error of the process, not just a warning, and the
      // remaining states are not listed.
      EstadoProceso = 1;
      return;
    }
    const Arreglo d = mira(de), necu = mira("NECU"), nudi = mira("NUDI");
    Cuenta cuenta;
    for (int n = 1; n <= nudi.n1; ++n) {
      const int r = enteroMD(nudi.p + n - 1);
      if (r < 1 || r > necu.n1 || !nudos.toma(n)) continue;
      if (cuenta.nuevaPagina(cuenta.lineas >= lineasPagina, 8))
        escribe("(" + std::string(kEstadoResultados) +
                    "/22X,'D E S P L A Z A M I E N T O S (SCG)'/1X,78('-')/"
                    "1X,'  Nudo',14X,'Traslaciones',27X,'Giros'/"
                    "13X,'DX',10X,'DY',10X,'DZ',10X,'GX',10X,'GY',10X,'GZ'/"
                    "11X,'(',A3,')',5(7X,'(',A3,')')/1X,78('-'))",
                {v(i), v(titulo(i, 16)), v(l[0]), v(l[1]), v(l[2]), v(l[3]), v(l[4]), v(l[5])});
      std::vector<rt::Valor> valores = {v(n)};
      for (int j = 1; j <= NGDL; ++j) {
        // Only positive equations have a stored displacement. A restrained direction (negative) or
        // one without an equation (0) is listed as 0.0.
        const int ecuacion = j <= necu.n2 ? enteroMD(necu.p + (r - 1) + necu.n1 * (j - 1)) : 0;
        valores.push_back(ecuacion > 0 && ecuacion <= d.elementos() ? dobleMD(d.p + ecuacion - 1)
                                                                     : 0.0);
      }
      cuenta.lineas += escribe("(1X,I6,6(1PE12.4))", valores);
    }
  }
}

}  // namespace

void MESDE(int& todo, int lineasPagina) {
  // With no equations there are no displacements, and the listing is left out without a message.
  if (Contadores.NEQ == 0) return;
  if (!existen({{"TIHC", "títulos de los estados de carga"},
                {"NECU", "números de ecuaciones"},
                {"NUDI", "numeración de nudos"}}))
    return;
  const Seleccion estados("NEST", todo != 0);
  MESDEH(todo, lineasPagina, estados);
}

void PEMORE() {
  // Has to come before any array is read, since the listings work on the model it sets up; if that
  // fails, nothing is listed and the orders stay as they were.
  ParModelo par;
  if (!par.ok()) {
    ErrorIrrecuperable("PEMORE");
    return;
  }
  const std::string archivo = NombreArchivoGlobal("NFSAL");
  OrdenesEscResultados& o = OrdenesEscRes;
  int todo = EscrituraResultados;
  if (todo || o.desplazamientos) MESDE(todo, kLineasPagina);
  if (todo || o.esfuerzos) MEESTE("ESFU", todo, kLineasPagina);
  if (todo || o.tensiones) MEESTE("TENS", todo, kLineasPagina);
  if (todo || o.reacciones) MESFU(todo, kLineasPagina, "REAC");
  if (todo || o.fuerzas) MESFU(todo, kLineasPagina, "FUER");
  if (o.componentes) MCOFU(todo, kLineasPagina);
  o = OrdenesEscResultados{};
  EscrituraResultados = 0;
  // An error already set by a listing is kept: a failure to renew the file sets EstadoProceso only
  // while it is still 0.
  int estado = 0;
  // A listing file that a failed write broke is made anew for the next command; when it
  // cannot be (the file layer has said why), the command fails.
  if (!archivo.empty() && ASIGES("NFSAL", archivo, estado) != 0 && EstadoProceso == 0) EstadoProceso = 1;
  // The caller's owner pair comes back on every return, a failed listing included.
}

}  // namespace korvane
