// What the frame-bar and bar-load managers share: one bar of a group read from the store, its
// equation numbers, local axes and section, and the lists of loaded bars of a load state.
#pragma once
#include <string>

#include "analysis/elements/frame/barras.h"

namespace korvane::barras {

// A group of bars: its number, element range and per-group arrays (CA and LN only for frame
// groups).
struct GrupoBarras {
  int numero = 0, primero = 0, ultimo = 0;
  std::string ie, ca, ln;
};

// One bar of a group as its row of IE (and LN) gives it, with the rows of its nodes.
struct DatosBarra {
  int elemento = 0, fila = 0;  // element number and its row in the group's arrays
  int nudoI = 0, nudoJ = 0, material = 0, propiedad = 0, auxiliar = 0;
  int filaI = 0, filaJ = 0;    // rows of the nodes in COOR and NECU
  int mascaraI = 0, mascaraJ = 0;
};

// The group's arrays named and present; false after the message naming what is missing
// (CA and LN are asked for only when `rigidas`).
bool nombraGrupo(int numero, int primero, int ultimo, bool rigidas, GrupoBarras& g,
                 const char* cabecera);

// Reads bar e of the group; false after the message of a node without a row.
bool leeBarra(const GrupoBarras& g, int e, DatosBarra& b);

// The bar's twelve equation numbers from NECU (restrained ones keep their non-positive value).
void ecuacionesBarra(const DatosBarra& b, int* ml);

// Local axes and length of a frame bar from its reference node or its reference point;
// a failure is reported on the errors file (and r is zero).
FalloEjes ejesBarra(const GrupoBarras& g, const DatosBarra& b, double* r, double& longitud);

// Node-to-node direction cosines (3) of a truss bar and its length; false after the message of
// coincident nodes.
bool direccionBarra(const DatosBarra& b, double* dc, double& longitud);

// Material and section values of the bar (and Alfa); false after the message of a material or
// property number out of range.
bool seccionBarra(const DatosBarra& b, SeccionBarraRigida& s, double* alfa = nullptr);

}  // namespace korvane::barras
