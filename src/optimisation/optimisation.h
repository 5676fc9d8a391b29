// Optimisation drivers: the variable transformation between design variables and optimisation
// variables (VDIS = VCD0 + MTRS x VOPT) and the small helpers the drivers share.
#pragma once
#include <functional>
#include <span>
#include <string_view>

namespace korvane {

// The kind of transformation named by TRSVAR, recognised on the keyword's own length.
enum class TipoTransformacion { Om1t, Om1d0t, Int01, Nula, Dato, Desconocida };
TipoTransformacion ClaseTransformacion(std::string_view trsvar);

// Builds VCD0 and MTRS from the design variables and the kind, gives the optimisation variables
// their start values and bounds (XLV <= XUV always), clips design values into their bounds with
// a warning, lists the transformation when IMPTRSV is "SI" and cuts MTRS to the optimisation
// variables. Failures: ErrorIrrecuperable naming "MTRSVO" or "ETRSVO".
void MTRSVO();
// VDIS from VOPT, for every design variable.
void MTRSXD();
// The optimisation variables (array `optimizacion`) from the design variables (array `diseno`).
void MTRSDX(std::string_view diseno, std::string_view optimizacion);
// A new problem is loaded: the "DATO" offsets are folded again at its first build.
void ReiniciaTransformacion();

// The mapping of the current design into the analysis model: VDIS from VOPT, the section
// properties of the property links into PROE (continuous, on catalogue profiles, or interpolated
// between them), coordinates, element lengths and materials. EstadoProceso tells the result.
void intOA();
// Which updates the problem needs (each 0 or 1).
void OintOA(int& variables, int& propiedades, int& coordenadas, int& forma, int& materiales);
// The section properties of every property link.
void MAPROE();
// A new problem: the element lengths are computed again at its first mapping and its
// interpolated properties listed.
void ReiniciaMapeo();
// The interpolated properties are listed at the next mapping (once per iteration of a driver).
void ListaInterpoladosEnLaProximaAplicacion();
// The parts of the mapping that later subsystems fill; empty, the mapping stops saying so.
struct EnganchesMapeo {
  std::function<void()> MACOOR, ActModeloForma, MAPROM;
};
extern EnganchesMapeo enganchesMapeo;

// Position (from 1) of the first entry equal to the value, 0 when none.
int IPOSVE(int n, std::span<const int> v, int valor);

}  // namespace korvane
