// The optimisation with isolines: its parameter group, its numerical rules and its run.
// Included through shape.h.
#pragma once
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace korvane {

// The thirty members of the group OPTIMISO, with their defaults. Logicals are 0 (F) or 1 (T);
// texts are 8 characters, blank-padded.
struct ParamsOptimIso {
  double FACEMIN = 1e-6;
  int EGAUSS = 0;
  std::array<char, 8> PROMREF{'M', 'P', 'S', ' ', ' ', ' ', ' ', ' '};
  int DIBISO = 0, DIBMATERIAL = 0;
  int CRECER = 0, IMAGENESOPTIMISO = 1;
  int INCREPVALS = 1, INCREPMATE = 10, INCREPREDV = 10;
  std::array<char, 8> FUNREF{'m', 'e', 'd', 'V', 'R', 'e', 'f', ' '};
  std::array<char, 8> REFISO{'T', 'E', 'V', 'M', '-', 'V', 'M', 'N'};
  double FACMINREF = 0.1, FACMAXREF = 10.0, FACINCVALREF = 0.01;
  int MITER = 500;
  double MAXCAMBIO = 2.5, MAXREDV = 99.9, FRACR = 0.75;
  int NUMITERR = 501;
  double MAXINCREDV = 1.0;
  int MITERREDV = 10, MITERC = 10, INCREDVA = 1;
  double FACITERREDV = 1.0, PORFILT = 99.0;
  int NDIVH = 100, NUTEER = 9, REPFICT = 0;
  std::array<char, 8> PGNUDOREF{'N', 'u', 'd', 'o', 'R', 'e', 'f', ' '};
};
extern ParamsOptimIso OPTIMISO;
// An 8-character member as text.
inline std::string texto8(const std::array<char, 8>& t) { return std::string(t.data(), 8); }

// Every member but DIBISO and DIBMATERIAL to its default, the group read from the data file
// (anywhere in it) and echoed whole to the evolution file. IERR 0 read, -1 not found (warning
// when aviso is "SI"), 1 a read error (the lines of the message). A value out of its range is
// refused too (IERR 1). The run is refused while the group's last reading failed.
void LeeDatosOptimIso(int& IERR, std::string_view aviso);
// The reason the last reading refuses a run ("" when none).
const std::string& RechazoOptimIso();
// The range rules of the members: "" when every value is valid, else the member and its rule.
std::string ValidaOptimIso(const ParamsOptimIso& p);

// The area of quadrant IC (1..4) of sides A x B of the cell of corner values V on which the
// bilinear field exceeds VISO, cut down to pieces of side AMIN.
double AreaSobreIso(int IC, double A, double B, const double V[4], double VISO, double AMIN);
// Histogram in percent (HIST, NDIVH classes of the group) of the values VALS (elements x 4)
// of the design elements (FLAGS 1) whose quarter is active (or every quarter with REPFICT);
// VOUT the class bound where the cumulative percentage reaches PORC (unchanged if never).
// facMod: the quarter factors (elements x 4, column-major).
void ValsExtsIso(int ne, const int* FLAGS, const double* VALS, const double* facMod, double PORC,
                 double& VOUT, float* HIST);
// The modified von Mises value of two principal stresses: a stress below `umbral` counts
// three times; when either is below it, sqrt(s1² + s2² - s1 s2) of the tripled values,
// otherwise `valor` as it is.
double VonMisesModificado(double valor, double s1, double s2, double umbral);

// The reference value of an iteration (the first fixes the base value and the bounds).
struct ReferenciaIso {
  double VRef0 = 0, ValMinRef = 0, ValMaxRef = 0, IncValRef = 0, ValRefAnt = 0, cambioNeto = 0;
};
// 0, or 1 for a FUNREF that is none of the three ("En OptIsolineas. funref no válida").
[[nodiscard]] int ValorReferencia(int iter, double minR, double maxR, double meanR, ReferenciaIso& r, double& ValRefIso);

// One pass of the modulus change: every quarter of the design elements gets the area above
// ValRefIso of its quarter; the counts of active, changed and removed quarters; the volume.
struct PasoModulos {
  int activos = 0, cambiados = 0, quitados = 0;
  double V = 0;
};
PasoModulos CambiaModulos(int ne, const int* INFD, const double* VN, const double* AREA, const double* ESPB,
                          double ValRefIso, std::vector<double>& facMod);
// The volume of a step: initial, before the step, after it; the reductions in percent.
struct VolumenPasoIso {
  double V0 = 0, Vprev = 0, V = 0, RedV = 0, incRedV = 0, relativa = 0, absoluta = 0;
  int reintentos = 0;
  PasoModulos paso;
};
// The passes of one step: a pass that changes the removed volume by more than MAXINCREDV is
// undone (facMod = facAnt) and tried again with ValRefIso corrected by FACITERREDV x IncValRef,
// at most MITERREDV times; the last pass is accepted. trasPaso runs after every pass (the
// display and the progress); false from it ends the step unaccepted (false).
bool CambioConReintentos(int ne, const int* INFD, const double* VN, const double* AREA, const double* ESPB,
                         ReferenciaIso& ref, double& ValRefIso, std::vector<double>& facMod,
                         const std::vector<double>& facAnt, VolumenPasoIso& v, const std::function<bool()>& trasPaso);
// V0 or V: the sum over the design elements of thickness x area x mean factor.
double VolumenIso(int ne, const int* INFD, const double* AREA, const double* ESPB, const std::vector<double>& facMod);

// History of the last run (Iter rows of 15 columns) and its two histograms.
struct HistoriaIso {
  int Iter = 0, filas = 0;
  int analisis = 0;  // the analyses the run made
  std::vector<float> EvolIso;   // filas x 15, column-major
  std::array<float, 200> HistIso{};  // 100 x 2
  double ValRefIso = 0;
  // The quantity the run displays (its modified von Mises values or "EDN"), at the four corner
  // nodes of every element (elements x 4, column-major), and the "TENS" component that shows it
  // while the run draws its maps (9 or 10; 0 and empty outside a run).
  std::vector<double> mostrado;
  int componenteMostrado = 0;
  float& evol(int fila, int col) { return EvolIso[static_cast<std::size_t>((fila - 1) + filas * (col - 1))]; }
};
extern HistoriaIso historiaIso;

// The drawings of the run that other parts of the program give; a step left empty is passed
// over (said once per run on the warnings file).
struct EnganchesIsolineas {
  // The stress map "TENS" of component NUTEER, range from vmin to vtop, drawn.
  std::function<void(int componente, double vmin, double vtop)> mapaTensiones;
  // The model redrawn with the material map.
  std::function<void()> mapaMaterial;
  // The main window saved as a PNG file; 0 saved.
  std::function<int(const std::string& archivo)> guardaImagen;
  // The function windows of the run laid out.
  std::function<void()> ventanas;
  // The view's options of the run's maps set (true: the range's legend, no loads layer, the
  // user's options kept) or the user's given back (false).
  std::function<void(bool corrida)> opcionesVista;
};
extern EnganchesIsolineas enganchesIsolineas;

// The eleven graphs of the run into function windows 1 to 11 (modo "TODO" or "GLOBAL"; any other
// word draws nothing); before the first iteration the windows are cleared. soloVentana, when
// not 0, the handle of the one window repainted. Nothing for a model that is not "OPT_ISO".
void DibFunsOptimIso(std::string_view modo, int soloVentana = 0);

// The run (command "Optimizar con isolíneas"); EstadoProceso tells.
void OptIsolineas();
// The command: refuses a model that is not "OPT_ISO" or whose group was refused.
void OrdenOptimizarIsolineas();
constexpr int OrdenIsolineas = 40127;

}  // namespace korvane
