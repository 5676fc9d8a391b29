// Model and results information: the model-size counters and analysis parameters that the
// readers, the analysis and the services share, the reset of the model state, and the coded
// queries on model counts, elements and load states (the forms the analysis asks for).
//
// A query returns 0 with its answer and 1 when it fails (after writing to the errors file); a
// failed query leaves the caller's variables as they were. Every query saves and restores the
// caller's owner pair.
#pragma once
#include <array>
#include <string>
#include <string_view>

namespace korvane {

// Degrees of freedom and coordinates per node, fixed for every model.
constexpr int NGDL = 6;
constexpr int NDIM = 3;
// Element groups a model may hold.
constexpr int kMaxGrupos = 99;

// Model-size counters, one record shared by the readers, the conversion, the analysis, the
// information services and the drawing.
struct ContadoresModelo {
  int NU = 0;      // nodes (rows of COOR)
  int NUMAX = 0;   // highest node number (length of NUDI)
  int NNR = 0;     // restrained nodes (rows of NUDR)
  int NE = 0;      // elements
  int NPM = 0;     // materials
  int NIM = 0;     // values per material (8)
  int NPG = 0;     // property sets
  int NIP = 0;     // values per property set (22)
  int NGE = 0;     // element groups
  std::array<int, kMaxGrupos> tipoGrupo{};     // 1 BNAE, 2 BNRE, 3 EPTD
  std::array<int, kMaxGrupos> subtipoGrupo{};  // 0 bars, 1 EPTP, 2 EPDP
  int NECS = 0;    // simple load states
  int NECC = 0;    // combined load states
  int NECE = 0;    // envelopes
  int hayBNAE = 0, hayBNRE = 0, hayEPTP = 0, hayEPDP = 0;  // presence flags
  int NEQ = 0;        // free equations
  int NR = 0;         // restrained degrees of freedom
  int ANCHOBANDA = 0; // half band width, diagonal included
  int NEQB = 0;       // equations per block
  int NBLOQS = 0;     // blocks
  int NBLOX = 0;      // elements per block
  int mayorGrupo = 0; // elements of the largest group
  int NGDLEMAX = 0;   // largest degrees of freedom of one element
  int NRIGEMAX = 0;   // largest packed element matrix
};
extern ContadoresModelo Contadores;

// Load states of the whole system: simple, then combined, then envelopes.
inline int NHC() { return Contadores.NECS + Contadores.NECC + Contadores.NECE; }

// Analysis parameters of the model file, with their defaults.
struct ParamsAnalisis {
  std::string TIPAN = "LINE";  // "LINE" linear, "NOLI" nonlinear
  std::string METAN = "INCR";  // nonlinear method
  int NEC = 1;                 // load state of the nonlinear analysis
  int NINC = 1;                // load increments
  int pasosMax = 0;            // work field of the nonlinear analysis
  std::string GD = "NO";       // large displacements
  std::string GFA = "NO";      // axial-force option
  double FACM = 1.0;           // final load factor
  double TOLC = 0.001;         // tolerance of the nonlinear analysis
};
extern ParamsAnalisis Params;

// Every counter to 0, the analysis parameters to their defaults and the result state of the
// analysis reset, before a model is loaded.
void IniEstadoModelo();

// Model counts by word (item 0): "NDIM", "NIE " (nodes per element of group 1 plus 4),
// "NMES" (element-force values per element: 12 with a frame group, else 5 with a plane group,
// else 2 with a truss group), "NMTE" (stress components per element end: 6, 9, 6), and the
// counters "NU", "NE", "NGE", "NEQ", "NR", "NNR", "NPM", "NIM", "NPG", "NIP", "NGDL", "NHC".
int inf_pc_a(int item, std::string_view palabra, int& entero, double& doble, std::string& texto);

// Element data by word: "NUDS" the node numbers (into enteros, room for 8, their count in
// `cuenta`), "LONG" the length, "A   " the area, "E   " the elastic
// modulus, "Rho " the density, "Nu" Poisson's ratio. An element number below 1 answers "E   "
// and "Nu" for the material set whose number is its absolute value.
int Inf_elems(int elemento, std::string_view palabra, int* enteros, int& cuenta, double& doble,
              std::string& texto);

// Load-state data by word: "VGRA" the self-weight factors X, Y, Z of a simple load state.
int InfCargas(int estado, std::string_view palabra, double* dobles);

}  // namespace korvane
