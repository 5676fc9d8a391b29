// Nonlinear incremental analysis: one load state applied in increments of the load factor, the
// element matrices re-formed on the current state after every increment (geometric stiffness
// from the accumulated axial forces, node coordinates that follow the displacements), and the
// load factor at which the tangent stiffness stops being positive definite: the critical load
// factor (FactorCargaCritica).
//
// The parameters come from the model's analysis parameters (TIPAN "NOLI", METAN, NEC, NINC, GD,
// GFA, FACM, TOLC). At the end the load state holds the accumulated displacements, element
// forces and stresses under its usual names, its load vector is the one at factor 1 and the
// model's coordinates are those from before the analysis.
#pragma once
#include <string_view>

namespace korvane {

// The nonlinear analysis of PEMOAN: numbering, matrix parameters and load vectors by the step
// flags, then the method METAN ("INCR", "INC1", "INC2"). informe 1: a failure is left in
// EstadoProceso; informe 0: a failure is the unrecoverable error "PemoNL". An interruption
// leaves EstadoProceso 10 and no result of the load state current.
void PemoNL(int informe);
// "INCR": increments of the load of state NEC, step back and halving on a loss of stability
// down to TOLC times the first increment. Result 0 or 1.
[[nodiscard]] int PemoNLInc();
// "INC1", "INC2": increments of the load of state 1 with bisection ("INC2" re-forms the element
// matrices at the middle of each increment). Result 0 or 1.
[[nodiscard]] int PemoNLIncV();
// COOR += factor x DEnn on the free translations. Result 0, or 1 with an "ATENCION_NoA" message.
[[nodiscard]] int MCOOR_A(int estado, double factor);
// DESP_A += DEnn, ESF_A += ESnn. Result 0, or 1 when the state's array is missing.
[[nodiscard]] int MDESP_A(int estado);
[[nodiscard]] int MESF_A(int estado);

}  // namespace korvane
