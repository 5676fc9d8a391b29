// The model reader, second half: element groups and their connectivity, element lengths and
// areas, simple load states with their nodal loads and self weight, combined load states and
// envelopes, and the conversion of the analysis model into the program-side arrays.
//
// Every manager runs under the analysis owner pair "Pemo"+"90  " that the model reader sets,
// takes its lines from LeeLineaDatos and leaves the line that ends its section as the current
// data line for the next manager. Failures: EstadoProceso 1 after the manager's own message.
//
// Arrays made here (nn: group or load-state number in two digits):
//   IGRU  "E" (4, NGE)              per group: type, elements, plane subtype, nodes per element
//   IEnn  "E" (elements, m + 4)     nodes, material, property set, auxiliary node, design number
//   CAnn  "D" (elements, 3)         reference point of the local axes of each truss bar
//   LONG  "D" (NE)                  "####": bar length or plane-element area
//   TIHC  "A4" (states, 20)         "####": 80-character title of every load state
//   TICA  "E" (6, NECS)             "####": loaded nodes, self weight, bar and thermal loads
//   VGRA  "D" (NECS, 3)             gravity vector of each simple state's self weight
//   NCnn  "E" (1, loaded nodes), FNnn "D" (6, loaded nodes)   nodal loads of state nn
//   ESCO  "D" (NECC, NECS)          combination coefficients
//   CRIT  "A4" (NECE, 12)           envelope criteria per result component
//   LEnn  "E" (members)             states enveloped by the envelope of load state nn
//   program side "####": COOR "D" (NUMAX, 3) by node number (rows of numbers without a node
//   zero), INFE "E" (NE, widest group's nodes + 4) each row its own group's IE record,
//   CADY "D" (NE, 3) with bar groups, LIBE "E" (NE, 2) with frame groups.
#pragma once
#include <string_view>

namespace korvane {

// Load states of the whole system (simple + combined + envelopes): two-digit array suffixes.
inline constexpr int kMaxEstadosCarga = 99;
// Load components of a node.
inline constexpr int kComponentesNudo = 6;
// Codes of the bar loads, as the data file gives them and the analysis takes them.
constexpr int kCargaPuntual = 1, kCargaUniforme = 2, kCargaTriangularCreciente = 3,
              kCargaTriangularDecreciente = 4, kCargaTrapecial = 5, kFuerzasEmpotramiento = 6;

// ---- Element groups (section ">ELEMENTOS")
void MLELEM();
// Reads the groups one after the other into IGRU (filas x capacidad, looked up again after
// every group); returns NE, NGE and
// the element count of the largest group.
void ELELEM(int filas, int capacidad, int& ne, int& nge, int& mayorGrupo);
// One group line: found 1 with its type, subtype and nodes per element; end 1 stops the groups.
void LGRUPO(int& encontrado, int capacidad, int& contador, int& tipo, int& subtipo, int& nudos,
            int& pendiente, int& fin);
// Element lines of a truss (1) or plane (3) group; cuenta returns the element count.
void MLNOD(int tipo, int grupo, int primero, int& cuenta, int nudos, int& fallos, int& pendiente);

// Reader of the element lines of a frame-bar group (type 2), given by the frame-bar reader;
// without one a frame group is refused with a message.
using LectorGrupoBNRE = void (*)(int grupo, int primero, int& cuenta, int nudos, int& fallos,
                                 int& pendiente);
void FijaLectorBNRE(LectorGrupoBNRE lector);
// The element lines of frame-bar group `grupo`, whose first element is `primero`, from the line
// reader into IE, CA and LN of the group (one row per bar); `cuenta` gets the number of bars.
// Faults of values and codes are written to the errors file and counted in `faltas`; a full
// table, a node above the highest node number, a numbering gap or repetition and a failure of the
// line reader set EstadoProceso to 1. The word line that ends the group stays current
// (pendiente 1); with pendiente 1 at the call the current line is read first.
void MLBNRE(int grupo, int primero, int& cuenta, int nudosPorElemento, int& faltas,
            int& pendiente);
// A release code of a bar line (digits 1 to 6 naming degrees of freedom of the end) into the
// stored mask (degree of freedom d adds 10^(6 - d)). Digits above 6 and repeated digits are
// reported on the unit and counted as faults, and skipped.
[[nodiscard]] int DECLIB(int unidad, double codigo, int& mascara, int& faltas);

// Checks of a generation line of element lines (items from position p); faults counted.
void VERGEN(int p, int nudos, int& fallos);

// ---- Lengths and areas
// LONG from COOR, NUDI, IGRU and the IEnn arrays; called after the groups and after a change
// of the nodes.
void MLONG();

// ---- Load states (section ">CARGAS")
void MLCARG();
// One block of nodal loads of state `estado`: NCnn, FNnn and TICA(1, estado).
void MLCARP(int estado, int componentes, int& pendiente);
// Checks of a generation line of loads at level 1 to 3 (the keyword at item `posicion`);
// warnings only. Labels: "nudos    ", "elementos", "termicas ".
void COMGEN(int componentes, int nivel, int posicion, std::string_view etiqueta);

// Readers of the bar-load and thermal-load blocks, given by their owner; without one such a
// block is refused with a message.
using LectorBloqueCargas = void (*)(int estado, int componentes, int& pendiente, int& error);
void FijaLectorCargasBarras(LectorBloqueCargas lector);
void FijaLectorCargasTermicas(LectorBloqueCargas lector);
// One block of bar loads of load state `estado`: its sub-blocks, each headed by a shape line
// ("PUNT", "UNIF", "TRC" or "TRIA CREC", "TRD" or "TRIA DECR", "TRAP" [a [b]]; "FEMP" or
// "FUERZAS DE EMPOTRAMIENTO"), into NBnn (element, shape) and FBnn (12 values) sorted by element,
// and TICA(3, estado). Loads of one element, shape and position are added. The line that ends
// the block stays current (pendiente 1). Errors set EstadoProceso to 1.
void MLCARB(int estado, int& pendiente);
// One block of thermal loads of load state `estado` into NTnn and FTnn, and TICA(4, estado);
// `error` 1 (and EstadoProceso 1) when the block failed.
void MLTERM(int estado, int& pendiente, int& error);

// ---- Combined load states (">COMBINACIONES") and envelopes (a title beginning ">ENV")
void MLCOMB();
void MLENVO();

// ---- Conversion of the analysis model into the program-side arrays
void MCI_QZKV();
void MCID_QZKV();
void mcELEM_QZKV();

// Gives the model reader LECDAT the managers of elements, loads, combinations and envelopes
// and the conversion (its hooks of modelo.h).
void RegistraLectorModelo2();
// Gives the model reader the readers of frame-bar groups, bar loads and thermal loads.
void RegistraLectoresBarras();

}  // namespace korvane
