// Results of every load state: the combined load states and the envelopes formed after the
// analysis, the rule of each envelope criterion word, and (later in this header) the services
// that answer element forces, stresses, displacements, nodal forces and the loads of a state.
//
// Load states are numbered simple 1..NS, combined NS+1..NS+NC, envelopes NS+NC+1..NHC. Every
// state nn has the double arrays DEnn (displacements by equation), ESnn (element forces:
// components x points x elements), TEnn (element stresses, same arrangement), FUnn (nodal
// forces: free degrees of freedom by equation, then the restrained ones by restraint number)
// and REnn (reactions), under the owner pair current during the analysis.
#pragma once
#include <string_view>

namespace korvane {

// ---- Envelope criteria --------------------------------------------------------------------
//
// One rule per criterion word, shared by the envelope states, the envelopes of the laws along
// the bars and the listings. E is the envelope's value at one position (0 before any member),
// v the value of the member being applied, `primero` true for the first member applied:
//   "MAXI", "MAXP"  the largest value             "MINI", "MINN"  the smallest value
//   "MAXA"  the value of largest magnitude, with its sign (on a tie the earlier member stays)
//   "MINA"  the value of smallest magnitude, with its sign (on a tie the earlier member stays)
//   "ABMA"  the largest magnitude                 "ABMI"  the smallest magnitude
//   "MAXN"  the largest negative value (nearest zero); 0 when no member value is negative
//   "MINP"  the smallest positive value; 0 when no member value is positive
// A comparison with a value that is not a number is false. A blank word asks for nothing: the
// component is not enveloped and keeps 0.
enum class Criterio { Nada, MAXI, MINI, MAXA, MINA, ABMA, ABMI, MAXP, MINP, MAXN, MINN, Desconocido };
// The criterion of a word (its first four characters, blank-padded; upper case as the reader
// stores them): Nada for a blank word, Desconocido for any word that is not one of the ten.
Criterio CodigoCriterio(std::string_view palabra);
// Applies member value v to the envelope value E by the criterion's rule; Nada and Desconocido
// leave E unchanged.
void AplicaCriterio(Criterio c, bool primero, double& E, double v);

// ---- Combined load states -----------------------------------------------------------------

// The combination step: every combined state's DE, ES, TE, FU and RE arrays made anew as the
// weighted sum of the simple states by ESCO (NC, NS); a simple state whose coefficient is 0 is
// neither read nor required. flag 1 when the analysis runs through its order, 0 when a caller
// runs the sequence directly. A failure of any family (its message already on the errors file)
// stops the step, sets EstadoProceso to 1 and, with flag 0, gives the unrecoverable-error
// report naming "COMBI". Result 0 done (or nothing to do), 1 failed.
int COMBI(int flag);
// The four families, in the step's order; 0 done or nothing to do, 1 failed.
int MSDESE();  // displacements DEnn (when NEQ is not 0)
int MSESFE();  // element forces ESnn (when ES01 exists)
int MSTENE();  // element stresses TEnn (when the model has plane elements and TE01 exists)
int MSFNUE();  // nodal forces FUnn and reactions REnn

// ---- Envelope load states -----------------------------------------------------------------

// The envelope step: every envelope state's DE, ES, TE, FU and RE arrays made anew from the
// member states of its list LEnn (simple or combined states, applied in the order of the list,
// each once; entries outside 1..NS+NC are passed over) by the criteria CRIT (NEnv, 12): the
// degree of freedom d of a node takes column d, the element-force or stress component i takes
// column i. With the switch ListasEnvolventesEnArchivo on, an input that is not in the store
// is read from the logical file of its name when there is one. Failures as for COMBI, naming
// "ENVOL". After a successful step the evolution file receives the note that nodal-force
// component envelopes are not implemented.
int ENVOL(int flag);
int MendE();  // displacements
int MENES();  // element forces (when ES01 exists)
int MENTE();  // element stresses (when the model has plane elements and TE01 exists)
int MENFU();  // nodal forces and reactions

// Fills the analysis steps "COMBI" and "ENVOL" (done once at the start of the program).
void RegistraPasosEstados();

}  // namespace korvane
