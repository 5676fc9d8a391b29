// Optimisation drivers: the variable transformation between design variables and optimisation
// variables (VDIS = VCD0 + MTRS x VOPT) and the small helpers the drivers share.
#pragma once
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

// Position (from 1) of the first entry equal to the value, 0 when none.
int IPOSVE(int n, std::span<const int> v, int valor);

}  // namespace korvane
