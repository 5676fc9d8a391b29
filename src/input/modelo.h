// The reader of the analysis model: the driver LECDAT and its section managers (analysis
// parameters, node coordinates, restraints, materials, element properties), the model-size
// counters they fill, the analysis parameters, and the model state that a load resets.
//
// The model is read under the owner pair "Pemo"+"90  " into these arrays of the work store:
//   COOR  D  (NU, 3)      coordinates X Y Z, one row per node in ascending node number
//   NUDI  E  (NUMAX)      row of node number n in COOR, 0 when n is not used
//   NUDR  E  (NNR)        user numbers of the restrained nodes, in the order first named
//   IGDR  E  (6, NNR)     1 where degree of freedom DX DY DZ GX GY GZ of that node is restrained
//   EPRE  A8 (NPG, 2)     profile family and profile of each property set ("-" when by values)
// and, under "####"+"####" (seen under every pair):
//   MATS  A12 (NPM, 2)    material family and entry of each material ("-" when by values)
//   PROM  D   (NPM, 8)    E G Nu Rho Alfa SigE SigC SigP of each material
//   PROE  D   (NPG, 22)   A Ay Az It Iy Iz Iyz Wx Wy Wz Im In b h De et h1 e1 e e2 ez Beta
// Materials and property sets are numbered 1..NPM and 1..NPG without gaps: the number is the row.
#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "info/info.h"

namespace korvane {

// The owner pair kPrefModelo1/2 is that of info/info.h.

inline constexpr int kMaxMateriales = 1000;
inline constexpr int kMaxPropiedades = 1000;
inline constexpr int kNIM = 8;   // values per material
inline constexpr int kNIP = 22;  // values per property set

// The readers fill the model-size counters Contadores and the analysis parameters Params of
// info/info.h; the model state is reset by IniEstadoModelo there.

// The reader's listing flags EscrituraDatos and EscrituraResultados are declared in
// info/info.h, beside the listings that follow them.

// Model-presence flags that the drawing reads, cleared by IniFlagsModelo (the flag of the
// numbered equations is the analysis's EcuacionesNumeradas).
struct FlagsModelo {
  int SinElementos = 0;  // 1 once the element section has been dealt with
  int VistaInicial = 0;  // the next redraw builds the drawable model and its first view
};
extern FlagsModelo flagsModelo;
void IniFlagsModelo();

// What LECDAT runs of the subsystems that come after the reader, each filled by its owner.
// A hook left empty is skipped (a later section manager then simply does not read its section;
// the completeness warnings name what the model lacks). The managers report failure through
// EstadoProceso; the others return 0 done or 1 failed (their messages already written).
struct EnganchesLECDAT {
  std::function<void()> elementos, cargas, combinaciones, envolventes;
  std::function<int()> renumeracion;  // RENUME
  std::function<int()> conversion;    // MCI_QZKV
  std::function<void()> tiposNudo = korvane::eDefTipoNudo;  // the node types of the services
  // The profile and material catalogues, which materials and property sets may name (the
  // catalogues read their files with the line reader, above it). Left empty, no catalogue file
  // is found (estado 1) and opening the in-memory catalogue does nothing.
  std::function<void(std::string_view cat, std::string_view entrada, std::string_view prop,
                     std::string_view sistema, std::string_view modo, int& estado,
                     double& valor, std::string_view tipo)>
      catalogo;                                    // PROCAT
  std::function<int(std::string_view op)> perfil;  // PERFIL
};
extern EnganchesLECDAT enganchesLECDAT;

// Reads the analysis model of the open data file (see above); success or failure in
// EstadoProceso (0 or 1).
void LECDAT();
// The warnings about missing model parts; never stops the read.
void AvisosCompletitud();

// Section managers, each leaving EstadoProceso at 1 on failure.
void MLTIPO();  // analysis parameters
// The one reader of the analysis section ("*PARAMETROS DE ANALISIS", block ".>TIPO DE
// ANALISIS.") into Params, shared by the model reader and the option readers: a file without
// it keeps the values in force. 0 read and valid, 1 a failure of the file or block routines,
// 2 a wrong value (reported).
[[nodiscard]] int LeeParametrosAnalisis();
void MLCOOR();  // node coordinates
void MLREST();  // restraints
void MLMATE();  // materials
void MLPROP();  // element properties

// Splits "family_entry" (at most 12 characters) into a family of 1 to 8 characters and an entry
// of 1 to 12; false (both blank, a warning written) when either part is out of range.
bool SeparaEspecificacion(std::string_view texto, std::string& familia, std::string& entrada);

// The search of a model section or request title: positions the input data file just after
// the first line (from the top) whose first item begins with the title, outside comments and
// quotes; with `palabraCompleta` the title must be followed by a blank or end the line.
// encontrado 1 when found. Result 0, or 1 when the file cannot be read (reported).
// With sinDe a line whose second word begins "DE" is not the title (a design block).
[[nodiscard]] int BuscaTituloSeccion(std::string_view titulo, bool palabraCompleta, int& encontrado,
                       bool sinDe = false);

// Fills the frame's load steps that belong to the reader and to the control block:
// "IniEstadoModelo" (the model state, the analysis's results, the presence flags, the catalogue
// level), "LecParamsCP" (the control block, then the general parameters of the file) and
// "LECDAT". Defined beside EnlazaSubsistemas, above the analysis, the catalogues and the design
// input that the first two reset and read. The defaults of
// the control block and the listing flags are set by the design input's "OpcionesOptimizacion".
void RegistraPasosLectura();

}  // namespace korvane
