// The data-and-results listing (".rst", unit IFSAL): the data listing of the analysis model
// (control information, node numbering, coordinates, restraints, materials, property sets,
// element groups, the loads of every simple state, combined states and envelopes) and the
// result listings (displacements, element forces and stresses, nodal forces, reactions and
// the components of the forces at the nodes), written through the fixed-width formatter with
// the page header of the listings.
//
// Every listing reads the model and result arrays under the owner pair "Pemo"+"90  " and gives
// the caller's pair back on every return. Missing arrays are reported in the errors file and
// leave their section out; the other sections still run.
#pragma once
#include <functional>

namespace korvane {

// Request flags of the data listing besides its all flag, which is the reader's
// EscrituraDatos (info/info.h). 0 off; all are cleared by every run of PemoEscDatos.
struct OrdenesEscDatos {
  int control = 0, numeracion = 0, coordenadas = 0, restricciones = 0, materiales = 0,
      propiedades = 0, elementos = 0, cargas = 0, combinados = 0, envolventes = 0;
};
extern OrdenesEscDatos OrdenesEscDat;

// Request flags of the result listings besides their all flag, the reader's
// EscrituraResultados. The all flag selects every listing but the force components. All are
// cleared by every run of PEMORE.
struct OrdenesEscResultados {
  int desplazamientos = 0, esfuerzos = 0, tensiones = 0, reacciones = 0, fuerzas = 0,
      componentes = 0;
};
extern OrdenesEscResultados OrdenesEscRes;

// Lines per page of the result listings.
inline constexpr int kLineasPagina = 60;

// ---- Data listing ----------------------------------------------------------------------------

// What the data listing writes of the data language: its user variables, given by the language
// when it registers its steps. Left empty, the listing has no such part.
struct EnganchesListados {
  std::function<void()> parametrosGenerales;  // EscParamsG
};
extern EnganchesListados enganchesListados;

// The sections that the flags ask for, each on a new page, in the order of the model.
void PemoEscDatos();
void MENUME();  // internal node numbering
void MECOOR();  // node coordinates
void MEREST();  // restraints
void MEPROM();  // materials
void MEPROE();  // geometric properties
void MEELEM();  // element groups
void MECARG();  // loads of the simple load states
void MECOMB();  // combined load states
void MEENVO();  // envelopes

// ---- Result listings -------------------------------------------------------------------------

// The listings that the flags ask for, each over the load states in their numbering order.
// The optional integer arrays NEST, NUDS and NELS choose the load states, nodes and elements
// to list when the all flag is off; their entries are taken in ascending order whatever order
// they are given in.
void PEMORE();
// Displacements.
void MESDE(int& todo, int lineasPagina);
// Element forces ("ESFU") or stresses ("TENS").
void MEESTE(const char* tipo, int& todo, int lineasPagina);
// Averaged stresses at the nodes of plane elements (no flag asks for them).
void METEN(int& todo, int lineasPagina);
// Reactions ("REAC") or nodal forces ("FUER").
void MESFU(int& todo, int lineasPagina, const char* tipo);
// Components of the forces that meet at each node, with their resultant.
void MCOFU(int& todo, int lineasPagina);

// Fills the frame's steps "PemoEscDatos" and "PEMORE" (the load writes the data listing
// with the reader's flags; "Analizar" rewrites the whole file: data and results) and the
// commands 40072 (data listing) and 40100 (result listings).
void RegistraListados();

}  // namespace korvane
