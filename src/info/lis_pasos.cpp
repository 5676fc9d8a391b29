// Where the listings join the frame: the steps of the load and the analysis and the commands
// of the "Escritura" menus.
#include "files/files.h"
#include "info/info.h"
#include "info/listados.h"
#include "info/resultados.h"
#include "platform/kit/kit.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"
#include "platform/rt/unidades.h"
#include "programa/programa.h"

namespace korvane {

namespace {

constexpr int kOrdenAnalizar = 40120;
constexpr int kOrdenEscrituraDatos = 40072;
constexpr int kOrdenEscrituraResultados = 40100;

// The listing file starts again from its first page; 1 when it cannot be rewound (the listing
// would follow what the file held), and the command fails.
[[nodiscard]] int reiniciaListado() {
  if (IFSAL == 0) return 0;
  if (rt::rebobina(IFSAL) != 0) {
    // A write that failed was told by the unit; a read or a positioning that failed was not.
    if (!rt::unidadRota(IFSAL)) AVISOT("ERROR", "** ERROR ** " + rt::ultimoError());
    if (EstadoProceso == 0) EstadoProceso = 1;
    return 1;
  }
  int lineas = 0;
  CabeceraPagina(IFSAL, lineas, 1);
  return 0;
}

}  // namespace

void RegistraListados() {
  // A load writes the data listing that the data file asks for; an analysis writes the whole
  // file again, data and results.
  FijaPaso("PemoEscDatos", [](const std::string&) {
    if (reiniciaListado() != 0) return 1;
    if (OperacionEnCurso == kOrdenAnalizar) EscrituraDatos = 1;
    PemoEscDatos();
    return EstadoProceso != 0 ? 1 : 0;
  });
  FijaPaso("PEMORE", [](const std::string&) {
    const bool analisis = OperacionEnCurso == kOrdenAnalizar;
    if (analisis) EscrituraResultados = 1;
    PEMORE();
    if (EstadoProceso != 0) return 1;
    if (analisis && Mp_Ventanas.nTextos > 1 && IFSAL != 0) {
      rt::vacia(IFSAL);
      MuestraArchivoEnTexto(NombreArchivoGlobal("NFSAL"));
    }
    return 0;
  });
  RegistraOrden(kOrdenEscrituraDatos, [](RegistroMensaje&) {
    if (!HayModeloCargado("Escritura de datos")) return;
    EscrituraDatos = 1;
    PemoEscDatos();
    if (IFSAL != 0) rt::vacia(IFSAL);
  });
  RegistraOrden(kOrdenEscrituraResultados, [](RegistroMensaje&) {
    if (!HayModeloCargado("Escritura de resultados")) return;
    // A model loaded but not analysed has no results to list, and that is no fault.
    if (!HayResultados) return;
    EscrituraResultados = 1;
    PEMORE();
    if (IFSAL != 0) rt::vacia(IFSAL);
  });
}

}  // namespace korvane
