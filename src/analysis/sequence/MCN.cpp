// Equation numbering of the model: NECU from the restraints.
#include <algorithm>

#include "analysis/almacen.h"
#include "analysis/analysis.h"
#include "analysis/mensajes.h"
#include "files/files.h"
#include "info/info.h"
#include "platform/rt/globals.h"

namespace korvane {

using namespace analisis;

// Creates NECU with a row per node and a column per degree of freedom, and has numeraEcuaciones
// fill it from the restraints. The resulting counts NEQ and NR are what later steps use to size
// their arrays. Each failure shows its reason and then ends in falla, which stops the process.
void MCN() {
  estado("Cálculo números de ecuaciones ...");
  auto falla = [] {
    EstadoProceso = 1;
    AVISO1("SEGUIR", "En cálculo de números de ecuaciones");
  };
  const char* falta = nullptr;
  // Without supports the structure moves freely: no equation system can be solved.
  if (!existe("NUDR") || !existe("IGDR"))
    falta = "** ERROR ** La estructura no tiene ningún nudo con restricciones:\n"
            "   defina sus apoyos en >RESTRICCIONES";
  else if (!existe("NUDI")) falta = "No hay información de numeración de nudos";
  if (falta) {
    AVISOT("SEGUIR", falta);
    return falla();
  }
  const int nu = Contadores.NU;
  const int pNecu = creaC("NECU", "E", nu, 6, 1, "MCN");
  if (!pNecu) return falla();
  const int pNudr = busca("NUDR"), pIgdr = busca("IGDR"), pNudi = busca("NUDI");
  if (!pNudr || !pIgdr || !pNudi) {
    ErrorIrrecuperable("MCN");
    return falla();
  }
  // The counts never reach past the arrays the reader left.
  const int nnr = std::min(Contadores.NNR, std::min(elementos("NUDR"), elementos("IGDR") / 6));
  // Length of NUDI, handed over so that a restrained node numbered beyond it can be refused.
  const int numax = elementos("NUDI");
  const auto r = numeraEcuaciones(nu, nnr, E(pNudr), E(pIgdr), E(pNudi), numax, E(pNecu));
  const std::string cab = " ** ERROR ** En datos para analisis";
  // One case per kind of bad restraint data; r carries the node, the row or the restraint at fault
  // for the message.
  switch (r.fallo) {
    case FalloNumeracion::Ninguno:
      break;
    case FalloNumeracion::MasRestringidosQueNudos:
      errores({cab, "    Existen más nudos restringidos (" + ent(nnr) + ")",
               "    que nudos (" + ent(nu) + ")"});
      return falla();
    case FalloNumeracion::NudoFueraDeRango:
      errores({cab, "    Existe un nudo restringido (" + ent(r.nudo) + ")" + " fuera de rango"});
      return falla();
    case FalloNumeracion::FilaFueraDeRango:
      errores({cab, "    Existe un nudo restringido (" + ent(r.nudo) + ")",
               "    con numeracion interna fuera de rango (" + ent(r.fila) + ")"});
      return falla();
    case FalloNumeracion::CodigoFueraDeRango: {
      std::string codigos = "    ";
      // Each restraint has six codes in a row: restraint 2, counted from 0, starts at place 12.
      const int* igdr = E(pIgdr) + 6 * r.restriccion;
      for (int j = 0; j < 6; ++j) codigos += ent(igdr[j]);
      errores({cab, "    Existe un nudo restringido (" + ent(r.nudo) + ")",
               "    con restricciones fuera de rango:", codigos});
      return falla();
    }
  }
  // Reached only after a numbering without faults. The counts are set before the flag that
  // declares the equations numbered.
  Contadores.NEQ = r.neq;
  Contadores.NR = r.nr;
  EcuacionesNumeradas = 1;
}

}  // namespace korvane
