// Design and optimisation input: the problem control block of the data file, which says what
// kind of problem the file holds and how it is run, the program mode that chooses the road of
// the load, and the unit labels printed beside values.
#pragma once
#include <array>
#include <string>

namespace korvane {

// Control parameters of the problem: fixed-width, blank-padded texts.
struct ParamsControl {
  std::string TITU = std::string(80, ' ');  // title of the problem
  std::string IDPU = "TOEF";      // problem identifier ("TOEF", "CIM2", "CIM5", "VA10")
  std::string TIPP_OPT = "PROP";  // kind of design problem ("PROP", "DOF...")
  std::string ID_MOD = "********";  // model identifier (built-in shape models, plate girder)
  std::string TIPEJ = "AMEF    ";   // execution type ("AMEF" analysis only, "OPTIM", ...)
  std::string PAEF = "PEMO";      // analysis program whose data layout the model follows
  std::string SISUNI = "SI  ";    // unit system ("SI", "mkN", "mmkN", "mkp", "cmkp", "mt", "US-B")
  std::string TIPEST = "EE_NR   ";  // structure type
};
extern ParamsControl paramsControl;
// The program word (8 characters) from which output names and window titles are built.
extern std::string PalabraPrograma;

// Unit labels, each a 6-character blank-padded text.
struct EtiquetasUnidad {
  std::string angulo, temperatura, dilatacion, longitud, fuerza, momento, tension, area, inercia,
      modulo, pesoEspecifico, momento2;
  std::array<std::string, 6> esfuerzos;      // element-force components
  std::array<std::string, 6> fuerzasNodales;  // nodal forces and reactions
  std::array<std::string, 6> desplazamientos;
  std::array<std::string, 16> propiedades;    // section properties
  std::array<std::string, 6> materiales;      // E, G, Nu (blank), Rho, Alfa, SigE
};
extern EtiquetasUnidad etiquetasUnidad;

// The defaults of the control parameters and of the program word (the built-in configuration
// sets them at start-up and at every load).
void IniParamsControl();

// Reads the control block of the input data file into paramsControl and PalabraPrograma, checks
// its words (every wrong one is reported, EstadoProceso 1), sets the unit labels for an accepted
// unit system and the program mode ModoPrograma ("ANAL" or "DISE").
void LecParamsCP();
// The unit labels of paramsControl.SISUNI.
void EtiquetasUnidades();

}  // namespace korvane
