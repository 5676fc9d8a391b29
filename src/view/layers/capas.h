// What the layers drawn on the model (loads, nodal forces and reactions, result diagrams,
// members with their section shape) share: the frame of an element applied to its symbols on
// the way in, the values written after the symbols, the nodes' places, the moment arc.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/rt/globals.h"
#include "platform/rt/texto.h"
#include "view/vista_interno.h"

namespace korvane::capas {

// The world size of n pixels of the pane being drawn.
inline float pixeles(float n) { return n * static_cast<float>(ExtensionModelo.TamPixel); }

// A placement: translate to p, turn by the azimuth about z, the elevation about y and the roll
// about x (degrees), as the element frames of the drawing are built on the matrix stack. The
// symbols of an element are placed with it on the CPU instead, so that the arrows and lines of
// thousands of elements stay in one batch of the drawing kit.
struct Marco {
  double m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  Marco() = default;
  Marco(const float p[3], float azimut, float elevacion, float giro);
  // The frame of an element from p1 to p2 with its auxiliary point K (kvM_Orientacion).
  static Marco Elemento(const float p1[3], const float p2[3], const float K[3], int elemento);
  void aplica(const float l[3], float g[3]) const {
    for (int i = 0; i < 3; ++i)
      g[i] = static_cast<float>(m[i] * l[0] + m[4 + i] * l[1] + m[8 + i] * l[2] + m[12 + i]);
  }
  // A further turn of `grados` about the frame's own x axis.
  void giraX(double grados);
};

// RepFlecha between two points of a frame (none: the points are global); the width in pixels,
// given afresh to every arrow.
void flecha(const Marco* marco, const float a[3], const float b[3], float anchoPixeles,
            float fraccionCabeza, float factorCabeza, int color);

// While one lives, an arrow of `flecha` whose two ends lie where an earlier one's did (within
// `paso` model units), of the same colour, width and head, is not drawn again: the loads of
// bars that meet at a node put their end arrows on one another. The pixels do not change.
struct SinRepetidas {
  explicit SinRepetidas(double paso);
  ~SinRepetidas();
  SinRepetidas(const SinRepetidas&) = delete;
  SinRepetidas& operator=(const SinRepetidas&) = delete;
};

// The moment arc: fifteen chords around the centre c, each spanning `paso` radians from the
// start angle 0, about the axis (1 x, 2 y, 3 z) of the frame: about x the points
// (y + R cos t, z + R sin t) with t decreasing, about y (x + R cos t, z + R sin t) and about z
// (x + R cos t, y + R sin t) with t increasing; the first fourteen plain cylinders, the last with
// the head. medio: the middle of the last chord.
void ArcoMomento(const Marco* marco, const float c[3], int eje, float radio, double paso,
                 float anchoPixeles, int color, float medio[3] = nullptr);
// The step of the arcs of nodal loads, nodal forces and reactions (1.5 pi / 14), and that of
// element loads (4.7124 / 14).
constexpr double PasoArcoNudos = 4.7123889803850005 / 14;
constexpr double PasoArcoElementos = 4.7124 / 14;

// The values of a layer, written after its symbols (a text call breaks the batch of symbols):
// each as kvM_Valor3D with the font in force.
void rotula(const float p[3], float valor);
void rotula(const Marco* marco, const float local[3], float valor);
void escribeRotulos();
void descartaRotulos();
// A line of the drawing the values must keep clear of besides the layer's arrows (a member
// under its loads), global points; half its width on the screen in pixels.
void evitaTrazo(const float a[3], const float b[3], float medioAncho);

// The place of every node of the analysis model by number (rows through NUDI, coordinates
// asked once), moved by the scaled displacements of a load state when the factor is above 0.
struct Nudos {
  std::vector<int> fila;      // node number -> row, 0 none
  std::vector<double> coor;   // x of every row, then y, then z
  int nu = 0;
  // false when a query failed (no message of its own).
  bool lee();
  bool hay(int nudo) const { return nudo >= 1 && nudo < static_cast<int>(fila.size()) && fila[nudo] > 0; }
  // P of node `nudo`, plus factor times its displacement in the state; false on a failed query.
  bool punto(int nudo, int estado, double factor, float p[3]) const;
  int mayor() const { return static_cast<int>(fila.size()) - 1; }
};


// The elements of the model as the layers draw them, read once per drawing through the element
// service: the kind of every element and its nodes at once ("TIPA" and "NUDS" for the whole
// model), the length, the auxiliary point K and the property set asked the first time a layer
// wants them, and the family and section values once per property set. A layer asking the
// service for each element it draws asked it the same things several times an element (the
// kind three times a bar of a diagram), and the element service looks its arrays up at every
// call.
//
// The answers are those of the service; a query that fails gives the service's lines and
// EstadoProceso = 1 the first time, and false with EstadoProceso = 1 every time after.
class Elementos {
 public:
  // The kind and nodes of every element; false when the service failed (its lines given).
  bool lee();
  int cuantos() const { return NE; }
  bool hay(int e) const { return e >= 1 && e <= NE; }
  // TIPA's number (1 truss or frame bar ...) and name ("BNAE", "BNRE" ...: four characters).
  int tipo(int e) const { return tipos[static_cast<size_t>(e)]; }
  std::string_view nombre(int e) const { return std::string_view(nombres.data() + 4 * static_cast<size_t>(e), 4); }
  // A bar of a truss ("BNAE") or of a frame ("BNRE").
  bool barra(int e) const;
  // The first (j = 1) or second (j = 2) node of the element (the two ends of a bar).
  int nudo(int e, int j) const { return nudos[2 * static_cast<size_t>(e) + static_cast<size_t>(j - 1)]; }
  // "LONG", "CADY", "KPG" of the element.
  bool largo(int e, double& L);
  bool ejeK(int e, float K[3]);
  bool propiedad(int e, int& kpg);
  // "GAMA" (its text as the service gives it, 8 characters and more) and "PROE" (the 22
  // section values) of the element's property set.
  bool gama(int e, std::string& texto);
  bool seccion(int e, double v[24]);

 private:
  int NE = 0;
  std::vector<int> tipos;       // by element (index 0 unused)
  std::string nombres;          // four characters an element
  std::vector<int> nudos;       // two an element
  enum : unsigned char { Largo = 1, K = 2, Prop = 4, FalloLargo = 8, FalloK = 16, FalloProp = 32 };
  std::vector<unsigned char> leidos;
  std::vector<double> largos;
  std::vector<float> ks;        // three an element
  std::vector<int> kpgs;
  struct Conjunto {
    bool gamaLeida = false, gamaBien = false, proeLeida = false, proeBien = false;
    std::string gama;
    double proe[24] = {};
  };
  std::vector<Conjunto> conjuntos;  // by property set
  Conjunto* conjunto(int e);
  // Every element's length, auxiliary point or property set asked at once, at the first that
  // a layer wants (a layer wants them of most elements, and a query of one element costs as
  // much as a query of all); when the service refuses that, each element is asked for itself.
  bool largosPedidos = false, ksPedidos = false, kpgsPedidos = false;
  void todos(const char* palabra, unsigned char leido);
  template <class Leer>
  bool campo(int e, unsigned char leido, unsigned char fallo, Leer&& leer);
};
// The table of the drawing in progress (read at its first use in the drawing); outside a
// drawing read anew at every call. Null when it could not be read (the service's lines given).
Elementos* ElementosDibujo();
// While one lives, a drawing is in progress: the table read in it is kept until the outermost
// one ends (the model cannot change in between).
struct DibujoElementos {
  DibujoElementos();
  ~DibujoElementos();
  DibujoElementos(const DibujoElementos&) = delete;
  DibujoElementos& operator=(const DibujoElementos&) = delete;
};

// The answers for one element through the drawing's table, or from the service itself when no
// table could be read or the element is not in it: what a layer calls for each element it
// draws. False when the query failed (the service's lines given, EstadoProceso = 1).
bool tipoElemento(int e, int& numero, std::string& nombre);  // nombre: four characters
bool nudosElemento(int e, int& nudo1, int& nudo2);
bool largoElemento(int e, double& L);
bool ejeKElemento(int e, float K[3]);
bool gamaElemento(int e, std::string& texto);
bool seccionElemento(int e, double v[24]);

// The loads of a simple load state as the model holds them (NCnn/FNnn at nodes, NBnn/FBnn on
// elements, NTnn/FTnn thermal), read once per drawing and found by node and element: the load
// service walks every load of the state for each node or element it is asked about, which made
// the loads of a large model quadratic.
struct CargasEstado {
  int estado = 0;
  int nNudos = 0, nElementos = 0, nTermicas = 0;  // the three counts of the state
  std::vector<int> entradaNudo;   // node number -> first entry + 1, 0 none
  std::vector<double> fn;         // six per entry
  std::vector<int> desdeElemento; // element -> its first load in `cargas` (NE + 2 entries)
  std::vector<int> cargas;        // the element loads by element, in list order
  std::vector<int> tipo;          // kind of every element load entry
  std::vector<double> fb;         // twelve per entry
  std::vector<int> entradaTermica;  // element -> first entry + 1, 0 none
  std::vector<double> ft;
  // false when a list of the state is held without its values (message given by the caller).
  bool lee(int estado);
  // The six values of a node (zeros without load); false when it has none.
  bool nudo(int nudo, double v[6]) const;
  int cuantasElemento(int elemento) const;
  // Load j (1-based) of the element: its kind and twelve values.
  void cargaElemento(int elemento, int j, int& tipo, double w[12]) const;
  double termica(int elemento) const;
};
// The table of a state for the drawing in progress (read at its first use in the drawing; read
// anew outside a drawing); null when it could not be read.
const CargasEstado* Cargas(int estado);
// A drawing of loads begins or ends: the tables of the states are kept in between.
void EmpiezaDibujoCargas();
void TerminaDibujoCargas();

// The symbols of one node, element or thermal load of a state drawn with the nodes' places and
// the state's loads read beforehand (RepCargasNudos, RepCargasElementos and RepCargasTermicas
// read them for their one call).
void cargasNudo(const Nudos& nudos, const CargasEstado& cargas, int nudo, int estado, double coef);
void cargasElemento(const Nudos& nudos, const CargasEstado& cargas, int elemento, int estado,
                    double coef);
void cargaTermica(const Nudos& nudos, const CargasEstado& cargas, int elemento, int estado,
                  double coef);

}  // namespace korvane::capas

namespace korvane {

// ---- Members with their section shape ------------------------------------------------------
//
// Outlines in the section plane: up to 4 polylines, polyline k at contorno + 2 N k with its
// local y row, then its local z row (leading dimension N); each closed implicitly. clase "PerC"
// a whole profile, "MPer" a half profile (drawn as the upper half of the whole one it was cut
// from, the outer face of its flange at z = ez).
void ContornoPerfilI(double b, double h, double h1, double e, double e1, double r, double ez,
                     float* contorno, int N, std::string_view clase, std::string_view familia,
                     int asignadas, int& polilineas, int* puntos);
// Sloped-flange profiles; a family other than "IPN" (the double profile) is two profiles side by
// side touching at y = 0.
void ContornoPerfilIPN(double b, double h, double h1, double e, double e2, double r, double r1,
                       double ez, float* contorno, int N, std::string_view clase,
                       std::string_view familia, int asignadas, int& polilineas, int* puntos);
// nb = nh = 2: the four corners; otherwise 4 (nb/2 + nh/2) points round the sides.
void ContornoRectangulo(double b, double h, int nb, int nh, float* contorno, int N, int& puntos);
// The ring of diameter D and wall t (outer and inner circles of min(12, N/2) points), and the
// hollow rectangle b x h of wall e (corners cut at 45 degrees, inner contour scaled by
// (b - e)/b and (h - e)/h).
void ContornoAnillo(double D, double t, float* contorno, int N, int asignadas, int& polilineas,
                    int* puntos);
void ContornoCajon(double b, double h, double e, float* contorno, int N, int asignadas,
                   int& polilineas, int* puntos);
// The same with the element's "De" and "et" (or "b", "h", "e") times the factor; no outline
// when the element service does not answer.
void ContornoCircular(int elemento, double factor, float* contorno, int N, int& puntos,
                      std::string_view familia, int asignadas, int& polilineas, int* cuentas);
void ContornoRectHueco(int elemento, double factor, float* contorno, int N, int& puntos,
                       std::string_view familia, int asignadas, int& polilineas, int* cuentas);
// The values of the n outline points at stations j and j + 1 (1-based; into valores[0..n) and
// [n..2n)) spread bilinearly over the b x h box from the four corner rows (each `largo` long:
// corner 1 (-b/2, -h/2), 2 (b/2, -h/2), 3 (b/2, h/2), 4 (-b/2, h/2)); "TEVM" gives magnitudes.
void InterpolaEsquinas(double b, double h, const float* y, const float* z, int n,
                       const float* esquinas, int largo, int j, float* valores,
                       std::string_view componente);
// The same values at every station at once: station s (0-based) into valores[s n .. s n + n).
void InterpolaEstaciones(double b, double h, const float* y, const float* z, int n,
                         const float* esquinas, int largo, float* valores, std::string_view componente);
// One segment p1-p2 of a member: the outline polyline (its y row, z row at + N) of n points in
// the member's frame turned by the element's Beta; 2n colours or values (start ring, end ring).
void RepPerfilExtruido(const float p1[3], const float p2[3], const float K[3], const float* contorno,
                       int N, int n, const int* colores, const float* valores, int elemento,
                       bool tapaInicio, bool tapaFin, bool porValor, bool cerrado);
// The family drawers and the round bar (the section values times FactorPerfiles).
void RepPerfilesE(int elemento, const float* p1, const float* p2, int pilas, const int* colores,
                  const float* valores, std::string_view familia);
void RepPerfilIPN(int elemento, const float* p1, const float* p2, int pilas, const int* colores,
                  const float* valores, std::string_view familia);
void RepPerfilesTubulares(int elemento, const float* p1, const float* p2, int pilas, const int* colores,
                          const float* valores, std::string_view familia);
void RepPerfilRECT(int elemento, const float* p1, const float* p2, float tamano, double& b, double& h,
                   int pilas, const int* colores, const float* valores);
// The round bar says whether it drew a body (false: too thin to show, nothing drawn).
bool RepBarraRedonda(int elemento, int tipo, const float* p1, const float* p2, float tamano, double De,
                     double et, int facetas, int pilas, const int* colores, const float* valores);

}  // namespace korvane
