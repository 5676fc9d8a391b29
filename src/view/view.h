// The model view: drawing options, the colour table and palettes, the colour range, the drawing
// primitives and fonts, element local axes, arrows, cylinders and face lists; the model window
// (driver, camera and named views, interaction, axes glyphs).
//
// All colours are indices into the colour table; sizes in single precision, the camera and
// the view transform in double precision. Drawing routines draw with the current OpenGL
// context (platform/gl), normally while a display list is being compiled.
#pragma once
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rt/numeros.h"

namespace korvane {

// ---- Colour table and palettes -------------------------------------------------------------

constexpr int EntradasColor = 296;
constexpr int PrimeraEntradaRango = 41;

struct TablaColoresKorvane {
  std::array<float, EntradasColor + 1> R{}, G{}, B{};  // 1-based
  std::array<std::string, 38> nombres;                  // entries 1..37
  std::array<int, 38> kit{};                            // packed kit colours of 31..37
  std::array<int, 16 + 256> grises{};                   // 0, 16 ... 240, then 256 kit greys
  int nGrises = 256;
};
extern TablaColoresKorvane TablaColores;

// Index variables of the named entries (the drawing code names colours through them).
extern int NEGRO, BLANCO, GRIS_B, GRIS_M, GRIS_O, ROJO_B, ROJO_M, ROJO_O, OCRE_B, OCRE_M, OCRE_O,
    VERDE_B, VERDE_M, VERDE_O, CIANO_B, CIANO_M, CIANO_O, AZUL_B, AZUL_M, AZUL_O, MAGEN_B,
    MAGEN_M, MAGEN_O, MARRON_B, MARRON_M, MARRON_O, NARANJA, AZUL_C, VERDE_OO, CIANO_OO,
    FondoVM, FondoM, FondoF, FondoT, TextoM, Nudos, Elemento;

// A kit colour packed from 0..255 red, green and blue.
constexpr int EmpaquetaColor(int r, int g, int b) { return r + 256 * g + 65536 * b; }

void ColoresIniciales();

struct TablaPaletaKorvane {
  std::array<int, 257> kit{};
  std::array<float, 257> R{}, G{}, B{};
};
extern TablaPaletaKorvane TablaPaleta;
// n at most 256; "Colores", "Grises" or "ColoresW". 0 done, 1 unknown word (message given).
int PaletaColores(int n, std::string_view palabra);
// The palette "ColoresW" hands to the kit: the packed colours registered by index.
const std::vector<int>& PaletaKit();
void PaletaModelo();

// ---- Colour range --------------------------------------------------------------------------

constexpr int MaxNiveles = 258;  // 256 range colours of the table and the two ends
struct RangoColoresKorvane {
  std::array<int, MaxNiveles + 1> ColoresRango{};  // 1-based colour of each level
  std::array<float, MaxNiveles + 1> UmbralesRango{}, UmbralesDibujo{};  // 1-based
  float TolRango = 1e-6f;
  int RangoUnico = 0;
  std::array<double, 11> VMaxRango{}, VMinRango{};
  std::string modo = "AUTO";
};
extern RangoColoresKorvane RangoColores;
// Colour and level of a value against thresholds (1-based, n − 2 of them) and level colours
// (1-based, n); orden 1 ascending, 2 descending, else the options' OrdenRango.
void ColorValor(float valor, int& color, int& nivel, const float* umbrales, const int* colores,
                int n, int orden);
// The same against the view's range (UmbralesDibujo, ColoresRango, NivelesColor).
void ColorValorVista(float valor, int& color, int& nivel);
void RangoUniforme(double vmax, double vmin, double factor, std::string_view modo);
// The map type as the drawing shows it: TipoMapa, except the design map "DISE", which is the
// constraint map "REST" when the design model has its constraint vector and else the property
// map "PROP", for the drawable model, the diagrams, the members and the legend alike.
std::string TipoMapaDibujo();

// Sets the order of the range for a map type: 2 for "REST" while the loads are hidden, else 1;
// an unknown type is an error (EstadoProceso 1).
void TipoRangoCol(std::string_view tipo);

// ---- Drawing options -----------------------------------------------------------------------

struct OpcionesDibujoKorvane {
  int VerCargas = 1, ValoresCargas = 1, ValoresResultados = 0;
  int DiagramasLineales = 0, DiagramasSolidos = 0, LineasGraduadas = 0;
  int MallaPuntos = 0, EjesModelo = 0, VerEjesElementos = 0, VerRestricciones = 1;
  int NudosSolidos = 0, MallaImplosionada = 0;
  float FactorImplosion = 0.1f;
  int MallaElementos = 0, BordesSolidos = 0, VerNoDeformada = 0, VerRango = 0;
  int NumerosPuntos = 0, NumerosLineas = 0, NumerosPoligonos = 0;
  int EtiquetasPuntos = 0, EtiquetasLineas = 0, EtiquetasPoligonos = 0;
  int PunteroNudos = 0, PunteroElementos = 0, DialogoDeformada = 0, VerPie = 1;
  int DobleBuffer = 1, Ortogonal = 1;
  double FactorMargen = 1.5, FactorMargenInicial = 1.5;
  int ReajustarVista = 0;  // not reset by IniOpcionesDibujo
  std::string NombreVista, NombreVistaInicial;  // 16 characters
  int ColorElementos = 0;
  float AnchoElementos = 1.4f;
  int EstiloElementos = 1;
  int ColorNoDeformada = 0;
  float AnchoNoDeformada = 1.4f;
  int EstiloNoDeformada = 2;
  int ColorMarcado = 0, ColorMarcadoPuntos = 0, ColorMostrado = 0, ColorMostradoPuntos = 0;
  float AnchoMarcado = 1.75f, AnchoMarcadoPuntos = 1.75f;
  int EstiloMarcado = 1, EstiloMarcadoPuntos = 1;
  int ColorBordes = 0;
  float AnchoContorno = 0.42f;
  int ColorElementosModelo = 0;
  float FactorPerfiles = 1.0f;
  int ColorDiagramas = 0, ColorCargas = 0;
  float GrosorCargas = 3.0f, GrosorCargasElementos = 3.0f;
  int ColorTitulo = 0, ColorRango = 0, ColorMalla = 0;
  float TamMalla = 1.5f;
  double PasoMalla = 0.0;
  float AlturaDiagramas = 2.8f;
  double LongitudReferencia = 0.0;
  int FuenteValores = 3;
  int TamReferencia = 12, TamActual = 12;
  float TamDiagramas = 0.015f, TamCargas = 0.015f, TamNumerosPuntos = 0.015f,
        TamNumerosElementos = 0.015f, TamEtiquetas = 0.015f;
  int FuenteContorno = 0;
  int ColorNumerosPuntos = 0, ColorNumerosElementos = 0, ColorEtiquetasPuntos = 0,
      ColorEtiquetasElementos = 0;
  int EstiloTextos = 3, PosicionTextos = -2;
  float DesplazamientoTextos = -1.0f;
  std::array<int, 2> ColoresTextosDialogo{};
  int NivelesColor = 75, GamaGrises = 0, ColoresSuavizados = 0, OrdenRango = 1, FuenteRango = 3;
  float AnchoRango = 0.055f;
  std::string MapaAtributos = "GEOM";
  int EstadoCarga = 0, EstadoCargaEsfuerzos = 0, EstadoCargaTensiones = 0;
  int IndicePropiedad = 0, IndiceMaterial = 0;
  std::array<int, 4> CodigosConstructores{1, 2, 1, 2};
  std::array<int, 4> InterruptoresArchivoElementos{0, 1, 0, 0};
  std::array<std::string, 10> TextoModelo;  // 200 characters each
  int InterruptorMensajes = 0, InterruptorPuntos = 1;
  // Support symbols only for the restraints the structure type can have; the triad of the
  // global axes in the pane's corner; the drawing being a picking pass.
  int ApoyosSegunTipo = 1, TriedroEsquina = 0, PasadaSeleccion = 0;
  // The restraint labels of the nodes.
  int EtiquetasRestricciones = 0;
};
extern OpcionesDibujoKorvane OpcionesDibujo;
void IniOpcionesDibujo();
void TamSimbolos(int valor);
// The number of colour levels in use: NivelesColor kept to the table's 256 range entries.
int NivelesEnUso();

// ---- Drawing primitives and fonts ----------------------------------------------------------

struct EstadoPrimitivas {
  float vx0 = 0, vx1 = 1, vy0 = 0, vy1 = 1;  // viewport, pixels
  float wx0 = 0, wx1 = 1, wy0 = 0, wy1 = 1;  // two-dimensional window
  unsigned int baseFuente = 0;               // 224 glyph lists, 0 until reserved
  bool baseIntentada = false;
  int colorFuente = 1, codigoH = 1, codigoV = 1;
  std::string cara;       // face name
  int caraIndice = 3;     // face index 1..4
  bool negrita = false;
  int altoCaracter = 12, anchoCaracter = 6;  // pixels
  int angulo = 0;         // tenths of degrees
  bool contorno = false;  // the glyphs in the lists are outlines
};
extern EstadoPrimitivas Primitivas;

// The viewport of a pixel rectangle (the integer parts) and a two-dimensional orthographic
// window (the projection matrix, then back to the model-view one), as the view and the plots
// set them; and the box of a text w wide and t high placed at (x, y) by its alignment codes
// (horizontal 2 centred, 3 right, else left; vertical 1 hanging from the top, 2, 3 centred, 4,
// else on the base line).
void ViewportPixeles(float x0, float x1, float y0, float y1);
void Proyeccion2D(float x0, float x1, float y0, float y1);
void CajaAlineada(float x, float y, float w, float t, int codigoH, int codigoV, float xs[4],
                  float ys[4]);
void kvM_Viewport(float x0, float x1, float y0, float y1);
void kvM_Ventana2D(float x0, float x1, float y0, float y1);
void kvM_creaFuente(int codigo, int color, int codigoH, int codigoV, float angulo, float tamano,
                    float proporcion);
void kvM_Texto2D(float x, float y, std::string_view texto, int n);
void kvM_Texto3D(float x, float y, float z, std::string_view texto, int n);
// The same text begun (dx, dy) pixels from where the model point lands, beside the symbol drawn
// there instead of on it.
void kvM_Texto3DAlLado(float x, float y, float z, float dx, float dy, std::string_view texto, int n);
void kvM_Valor3D(float x, float y, float z, float valor, float dx = 0, float dy = 0);
// The text kvM_Valor3D writes for a value (kept until some thousands of others were edited).
const std::string& kvM_TextoValor(float valor);
// How far beside its symbol a text begins, in pixels: a point's numbers and labels right of and
// above the point, clear of its node and support symbols (whose faces reach 12.6 px / sqrt 2
// from it); a value right of and above the place it names (the tail of a load's arrow, the end
// of a diagram), clear of the arrow's shaft; an element's number off its line.
constexpr float SeparacionTextoPunto = 10.0f, SeparacionValor = 4.0f, SeparacionTextoLinea = 4.0f;
void kvM_CajaTexto(float x, float y, int n, float xs[4], float ys[4]);
void kvM_Punto(int codigo, int color, float tamano, float x, float y, float z);
void kvM_Segmento(int estilo, const int colores[2], const float p1[3], const float p2[3],
                  float ancho);
// Coordinates as three rows (x, y, z) of leading dimension ld: vertex i at c[i], c[ld + i],
// c[2 ld + i].
void kvM_Poligono(const int* colores, const float* coordenadas, int ld, int n, int contorno,
                  std::string_view tipoContorno);
void kvM_PoligonoValores(const float* valores, const float* coordenadas, int ld, int n,
                         int contorno, std::string_view tipoContorno);
void kvM_Orientacion(const float p1[3], const float p2[3], const float K[3], int elemento,
                     float& giro, float& elevacion, float& azimut);
void kvM_TextoGL(float x, float y, float z, float escala, int color, float altura,
                 std::string_view texto, std::string_view alineacion);
void kvM_Isolinea(std::string_view modo, float valor, int color, float ancho);
// Line style codes: stipple pattern of a style (0 for solid).
unsigned short PatronEstilo(int estilo);

// The selection window clear: selects the window for OpenGL and clears it with that colour.
void LimpiaVentanaGL(int ventana, int color);

// ---- Element local axes --------------------------------------------------------------------

// T by columns: T[0..2] the x components of the local x, y, z axes, T[3..5] the y, T[6..8] z.
void RepElementos3D(const float p1[3], const float p2[3], const float K[3], float T[9],
                    int elemento);
void AnguloGiro(const float p1[3], const float p2[3], const float K[3], const float v[3],
                int elemento, float& giro);
void AnguloVectores(const float a[3], const float b[3], float& angulo);
void ProdVec(const float p0[3], const float p1[3], const float p2[3], float n[3], int numero);
// The message counter of the auxiliary point on the bar's axis (kept for the run).
int& ContadorAvisosEjes();

// ---- Arrows, cylinders and face lists ------------------------------------------------------

// The radii in pixels of the shaft and of the head of an arrow RepFlecha draws "3D" at that width
// and head factor, in the model's mode.
void RadiosFlecha(float anchoPixeles, float factorCabeza, float& asta, float& cabeza);
void RepFlecha(std::string_view forma, const float p1[3], const float p2[3], float& ancho,
               float fraccionCabeza, float factorCabeza, int color);
void RepCilindroLocal(double r1, double r2, double largo, int facetas, int pilas, int color1,
                      int color2);
void RepCilindro(const float p1[3], const float p2[3], float r1, float r2, int facetas, int pilas,
                 const int colores[2]);
// Points as three rows of leading dimension ld; vertex k of face f is point
// vertices[f + (k − 1) caras] (1-based, below 1 ends the face), colours alike (signed).
void RepCaras(int ld, int caras, int porCara, const float* puntos, const int* vertices,
              const int* colores);

// ---- Drawable model ------------------------------------------------------------------------
//
// The points, lines and polygons the model window draws, as arrays of the store under the pair
// "####"+"####" (single precision coordinates; colours are entries of the colour table):
//   points    CPUN (n,3) COPC (n,3) NUPU ICPU ITPU (n) IEPU (n, R) PUVI (n, L) EPUN (n,2, A8)
//   lines     LINS (nl,3: point 1, point 2, element) ELIN (nl,3, A8) ITLI (nl) ICLI (nl,2)
//             IELI (nl, R) VALI (nl,2, R, value maps only); NULI (NE): element -> line, 0 none
//   polygons  IPOL (vertices) INPO (np,6: count, first vertex, four nodes) EPOL (np,2, A8)
//             ICPO (np,9) VAPO (np,9, R, value maps only); NUPO (NE): element -> polygon
//   special   INPE ICPE (items, faces, corners) ETPE (items, A8), of the special problems
// Every array holds exactly its counter's entries after a build, except IEPU, NULI and NUPO.

// The model-size limits of the drawing: nodes, bar elements (lines: twice as many), plane
// elements (polygons: twice as many), and the largest element number, which offsets the GL
// names of the nodes from those of the elements.
constexpr int LimiteNudosDibujo = 4'000'000;
constexpr int LimiteBarrasDibujo = 4'000'000;
constexpr int LimitePlanosDibujo = 4'000'000;
constexpr int MaxElementosModelo = 10'000'000;

struct ModeloDibujoKorvane {
  int NPUN = 0, NLIN = 0, NPOL = 0, NVPO = 0;            // entries in use
  int NPE = 0, carasPE = 0, esquinasPE = 0;              // special items and their sizes
  int rangoPuntosPendiente = 1, rangoElementosPendiente = 1;
  // What the builders read besides the drawing options and the frame's map type.
  int TipoNudo = 0;                                // node symbol kind T of the codes
  int ColorNudos = 0, ColorPoligonos = 0;          // default node and polygon colours
  int TipoLinea = 1, TipoPoligono = 1;             // line and polygon kinds
  int FiltroGrupo = 0, FiltroMaterial = 0, FiltroPropiedad = 0;  // 0 none
  int ValoresDeLeyes = 0;                          // bar end values from the laws
  int ModoTensionesPlanas = 2;                     // 1 interior points, 2 nodes, 3 element points
  int ComponenteReac = 1;                          // reaction component of "REAC"
  std::array<int, 7> VerGDL{0, 1, 1, 1, 1, 1, 1};  // restraint labels shown per dof 1..6
  std::string mensaje;                             // the builders' message buffer
  int avisosPoligonos = 0;                         // progress texts of the last polygon loop
};
extern ModeloDibujoKorvane ModeloDibujo;

// Rebuilds the drawable model for the frame's map type (EstadoProceso 1 with every drawable
// array deleted on failure); BorraModelo deletes them all and zeroes the counters.
void CreaModeloDibujo();
void BorraModelo();
// The box, centre, extents, model size, diagonal and symbol size of the drawable points.
void MCajaCentro();
// Its worker: n points as columns x, y, z (the first `columnas` of them, the rest 0).
void CajaCentroPuntos(const float* xyz, int n, int columnas);
// The drawable model of a special design problem ("CIM2", "CIM5", "VA10").
void mg_PU();
// The drawing routine of a special problem: it fills the arrays of the store (points 1000, lines
// 1000, polygons 1000 with 4000 vertices, items 1000 of 6 faces of 4 corners) from the design
// variables and sets the counters (and the coordinates used per point, 3 unless it says less).
// 0 done. Empty until the special problems exist: they are then not available.
struct ContadoresGraficos {
  int NPUN = 0, NLIN = 0, NPOL = 0, NVPO = 0, NPE = 0, caras = 6, esquinas = 4, coordenadas = 3;
};
using GraficosProblema = std::function<int(const double* VDIS, int nVDIS, int icpd3, ContadoresGraficos&)>;
void FijaGraficosProblema(std::string_view problema, GraficosProblema rutina);
// The value text of a drawable item: 8 characters, 6 decimals below 1, 3 below `limite`, else 1,
// fewer when the value would not fit.
std::string TextoValorDibujo(float valor, float limite = 1000.0f);
// The map commands of the result maps (numbers outside the menus' ranges, handled through the
// result-map dispatcher): geometry, the displacement components 0 (|D|) to 6, nodal forces and
// reactions 1 to 6, internal forces 1 to 6, stresses 1 to 10, constraints and the design.
constexpr int OrdenMapaGeometria = 41100, OrdenMapaDesplazamientos = 41110,
              OrdenMapaFuerzasNudos = 41120, OrdenMapaReacciones = 41130,
              OrdenMapaEsfuerzos = 41140, OrdenMapaTensiones = 41150,
              OrdenMapaRestricciones = 41170, OrdenMapaDiseno = 41171;

// ---- Drawing of the drawable model ---------------------------------------------------------

// Draws the drawable model into the list being compiled (or the picking pass): polygons, points
// and their symbols, lines or members, special items; GL names on nodes (number + the largest
// element number) and elements while picking is on. EstadoProceso 1 when nothing can be drawn.
void mDiModel();
// A line of the drawable model drawn as a body (kind 1: a bar with the shape of its section;
// 10 an arrow, 11 a cylinder): bandera 0 when drawn or nothing is to be drawn, 1 when it was not
// drawn (bad coordinates, zero length, a failed query: EstadoProceso 1, with its messages).
// An error raised before the call stays in EstadoProceso.
void RepElems3D(int elemento, const float* p1, const float* p2, int tipo, float atributo,
                const int* colores, const float* valores, int& bandera);
// Set by the diagram layer when it is registered, as it draws the results along the bars
// (graduated lines, linear and solid diagrams) in place of their lines: without it the bars of a
// result map stay drawn as lines under a diagram style.
extern bool DiagramasEnBarras;
// One point's symbol (code T = 1000 E + 100 u + 10 v + w; 2500 a highlighted node) with its
// supports, and one support symbol ("DX", "DY", "DZ", "DXYZ", "DGXYZ") of size tamano.
void EP_EF_XY(int n, int T, int color, float a, float x, float y, float z);
void DGXYZ(std::string_view palabra, float x, float y, float z, float tamano);
// The support symbols of a point code for a structure type, in drawing order: "DGXYZ", "DXYZ",
// or each of "DX", "GX", "DY", "GY", "DZ", "GZ" (G: the slab of a restrained rotation).
std::vector<std::string> ApoyosNudo(int codigo, std::string_view tipest);
// The triad of the global axes in the corner of the pane, turned with the camera.
void EjesGlobales();
// The render state around a drawing ("Activar", "Desactivar"), the light (0 off), and the
// reference grid of points of flat models (list 2310).
void EstadoDibujo(std::string_view modo);
void Iluminacion(int bandera);
void MallaPuntos();
extern float AlfaDibujo;
extern int MallaConstruida;

// ---- Legend, title, information lines, numbers and restraint labels -------------------------

// The colour-range legend at the pane's right edge, straight into the pane (not a list); the
// strip it takes in VentanaModelo.anchoLeyenda (0 when the legend is off).
void RangoCol();
// The strip that the legend will take at the right of the current pane (0 when the pane's
// drawing will not show it), as RangoCol records it: the model is fitted to what it leaves.
float AnchoFranjaRango();
// The texts of a map type into TextosModelo (line 0 the title, 1..9 the information lines);
// TituloModelo sets the window title and draws the lines (VentanaModelo.altoTitulo);
// MarcaModelo the two-letter mark of the top right corner (VentanaModelo.altoMarca).
void TextoInfoModel(std::string_view tipo);
void TituloModelo();
// The height of the band that TituloModelo will take for the map shown: the model is fitted
// below it.
float AltoTituloPrevisto();
void MarcaModelo();
extern std::array<std::string, 10> TextosModelo;
// The optimisation title line of a model window: the step word CABG of the run, then its
// iteration (NITOPT) and the objective FOBJ of the store, in Spanish or, with the language
// setting 2, in English ("" without CABG; the objective left out without FOBJ).
std::string LINFODIO();
// The numbers or labels of points ("MNUMPU") and elements ("MNUMEL": lines through MNUMLI,
// polygons through MNUMPO) of the numbering lists, each kind and mode into its display list:
// modo1 "TODO" every list of the kind (at least list 1), "ULTI" the last one; modo2 "NUME" or
// "ETIQ". A missing list draws every item of the kind.
void MNUMPU(std::string_view modo1, std::string_view modo2);
void MNUMEL(std::string_view modo1, std::string_view modo2);
// The attributes of the numbering lists, one table per kind (points numbers, points labels,
// elements numbers, elements labels), entries 1..10; how many lists of each kind exist.
struct AtributosListas {
  std::array<int, 11> fuente{}, color{}, posicion{};
  std::array<float, 11> tamano{}, angulo{};
};
struct ListasNumeracionKorvane {
  std::array<AtributosListas, 4> tablas;
  std::array<int, 4> cuantas{};
};
extern ListasNumeracionKorvane ListasNumeracion;
constexpr int ClasePuntosNumeros = 0, ClasePuntosEtiquetas = 1, ClaseElementosNumeros = 2,
              ClaseElementosEtiquetas = 3;
// Every entry of the four tables back to the options' defaults.
void AtributosDibujo();
// The alignment pair of a position code -3..3 (1, 1 for codes outside).
void AlineacionPosicion(int codigo, int& h, int& v);
// The restraint labels "Dx" ... "Gz" beside the restrained nodes (list 2313), while
// OpcionesDibujo.EtiquetasRestricciones is on.
void RepRestriccionesNudos();

// ---- The model window ----------------------------------------------------------------------

// The layer lists, one per layer (model, model axes, numbers and labels of points, lines and
// polygons, screen grid, loads, diagrams).
constexpr int ListaModelo = 2302, ListaEjesModelo = 2303, ListaNumerosPuntos = 2304,
              ListaNumerosLineas = 2305, ListaNumerosPoligonos = 2306,
              ListaEtiquetasPuntos = 2307, ListaEtiquetasLineas = 2308,
              ListaEtiquetasPoligonos = 2309, ListaMalla = 2310, ListaCargas = 2311,
              ListaDiagramas = 2312, ListaRestricciones = 2313;

struct VentanaModeloKorvane {
  float ancho = 1, alto = 1, margen = 0;
  float x0 = 0, x1 = 1, y0 = 0, y1 = 1;  // model area (and text area), pixels
  int factorH = 0, factorV = 0;          // pixels to the kit's 0..9999
  float pie = 0;                         // 0.0025 (W + H), for the footer
  // Offsets written by the legend, footer, title and mark.
  float anchoLeyenda = 0, altoPie = 0, altoTitulo = 0, altoMarca = 0;
};
extern VentanaModeloKorvane VentanaModelo;

struct ExtensionModeloKorvane {
  double xmin = 0, xmax = 0, ymin = 0, ymax = 0, zmin = 0, zmax = 0;
  double xc = 0, yc = 0, zc = 0;
  double tamano = 1;    // model size (the pan step is 1 % of it; 1 for a model without extent)
  double dx = 0, dy = 0, dz = 0, diagonal = 0, tamanoModelo = 0, tamSimbolo = 0;
  double Ex = 0, Ey = 0, E = 0;
  double S = 0, izquierda = 0, abajo = 0, cerca = 0;  // orthographic projection
  double fov = 0, aspecto = 1, pcerca = 0, plejos = 0; // perspective projection
  double TamPixel = 0;
  int componenteDesp = 3, componenteFunu = 1, componenteEsfu = 1, componenteTens = 1;
  double FactorDeformada = 0;
  // The factor as a multiple of the automatic one of the state it was set in, and the factor
  // that multiple stands for (a factor set since then starts a new multiple).
  double multiploDeformada = 0, factorDelMultiplo = 0;
  double factorMapa1 = 1, factorMapa2 = 1;
};
extern ExtensionModeloKorvane ExtensionModelo;

// State of the driver.
extern int VistaInicialPendiente, CamaraPendiente, ModeloDibujado;
extern std::string EjeVertical;  // "EjeX", "EjeY", "EjeZ" or "????"

void RedibujaModelo();
// Without windows nobody sees the model pane while a design runs: the redraws of its cycles
// are owed (true), and the pane is drawn once when the command ends (the frame's step
// "DibujosDebidos").
bool& RedibujoDebido();
// The redraw that ends a load, an analysis or a design command. With windows, RedibujaModelo.
// Without them nobody sees the panes until a picture of them is asked: the drawable model, its
// ranges and the view are made now, and each pane is rasterised (its layers compiled into
// their lists) when its picture is taken (40505, the images of a run) or when
// DibujaPanelesDebidos is called by whoever reads its lists.
void RedibujaModeloAlVerlo();
void DibujaPanelesDebidos();
// Full redraws of a pane (its layers compiled) since the program started.
int DibujosPanel();
void PreprocesoModelo();
void DibujoModelo();
void VISTASMODEL();
// Clear mode 0 none, 1 the pane repainted in the back buffer and swapped, 2 colour and depth
// cleared; list < 0 every enabled layer, 0 the last replayed singly, > 0 that list; target 1
// ends the frame.
void RedibujaVista(int modoBorrado, int lista, int destino);
void DimVentanaModelo(int panel);
void IniVistaModelo();
void IniAtributosModelo();
// The pane being drawn (its index 1..4) and the pane of a window handle (0 none).
int PanelActual();
int PanelDeVentana(int ventana);

// The parts of the drawable model and its companions that other routines fill; each is empty
// until its owner registers it:
// "AtributosDibujo", "MarcaModelo", "TituloModelo", "RangoCol",
// "MNUMPU", "MNUMEL", "RepRestriccionesNudos", "RepCargas", "DiagramasModelo". The routines
// with a mode word and a kind word get them as arguments.
using PasoDibujo = std::function<void(std::string_view modo, std::string_view palabra)>;
bool FijaPasoDibujo(std::string_view nombre, PasoDibujo paso);
void PasoDibujoModelo(std::string_view nombre, std::string_view modo = {},
                      std::string_view palabra = {});
// A drawing routine that some other part registers is there.
bool PasoDibujoFijado(std::string_view nombre);
// The pane of a window made current with the projection of its last full drawing (false when
// it has none yet), and the eye units of one of its pixels.
bool PreparaPanel(int ventana);
double PixelVista();
// The pixels that the legend's strip takes at the right of the pane's model area, and the
// bands of the title and of the footer at its top and bottom, in its last projection (the
// model is centred in what is left).
std::array<double, 3> BandasVista();

// ---- Camera and named views ----------------------------------------------------------------

struct CamaraModeloKorvane {
  double camara[3] = {0, 0, 1}, motivo[3] = {0, 0, 0}, arriba[3] = {0, 1, 0};
  double angulo = kPi11 / 180;  // one degree
};
extern CamaraModeloKorvane CamaraModelo;
struct TransformacionVistaKorvane {
  std::array<double, 3> pan{0, 0, 0}, zoom{1, 1, 1};
  double azimut = 0, elevacion = 0, D = 0;
};
extern TransformacionVistaKorvane TransformacionVista;

void KVM_CAMARA(std::string_view modo, double& x, double& y, double& z);
void KVM_MOTIVO(std::string_view modo, double& x, double& y, double& z);
void KVM_ANGULO(std::string_view modo, double& angulo);
void KVM_UP(std::string_view modo, double& x, double& y, double& z);
void CartEsfericas(double r[3], const double v[3]);
void VistaModelo();
void CamaraVista();
void TransformaVista();

// ---- Keyboard and mouse ----------------------------------------------------------------------

struct ModosRatonKorvane {
  int teclas = 0;
  int ventana = 0;  // what button 1 drags in the pane: 1 a selection window, 2 a zoom window
  std::array<int, 4> botones{};  // actions of buttons 1..3 (index 0 unused)
};
extern ModosRatonKorvane ModosRaton;
struct EstadoRatonKorvane {
  std::array<int, 4> pulsado{};
  std::array<double, 4> xPulsado{}, yPulsado{}, xUltimo{}, yUltimo{};
  int arrastrando = 0;
  std::array<int, 5> banderas{};  // bits 1, 2, 4, 8 and 16 of the state word
};
extern EstadoRatonKorvane EstadoRaton;
// At start-up and at every load the cursor keys and a drag with the left button turn the
// model, as users of 3-D viewers expect; the menus of "Ratón y teclas" choose otherwise.
void IniModosRaton();
// Degrees a drag that turns the model turns it by a pixel: a drag of 100 x 50 pixels turns it
// 25 degrees about the vertical and 12.5 about the horizontal (a degree a pixel spins a model
// out of sight with a short flick).
constexpr double GradosPorPixel = 0.25;
struct RegistroMensaje;
void EstadoTeclasRaton(int tipo, const RegistroMensaje& registro);
void TeclaModelo(int tipo, const RegistroMensaje& registro);
void BotonRatonModelo(int tipo, const RegistroMensaje& registro);
void MueveRatonModelo(int tipo, const RegistroMensaje& registro);

// ---- Loads, nodal forces and reactions drawn on the model ---------------------------------
//
// The loads layer (list 2311) draws the loads of the current load state to scale: each kind of
// load has its own factor (model length per unit of load) that gives its largest value a fixed
// share of LongitudReferencia, times the user's multiplier; symbols are so many pixels thick and
// coloured by value against the load colour range ("CARG", "CATE" for thermal loads).

struct EscalasCargasKorvane {
  // The user's multipliers of load, nodal-force and diagram symbols, and their reset values.
  float MultCargas = 1.0f, MultCargasInicial = 1.0f;
  float MultFuerzas = 1.0f, MultFuerzasInicial = 1.0f;
  float MultDiagramas = 1.0f, MultDiagramasInicial = 1.0f;
  // Load factors of the last drawing: nodal forces and moments, element point forces and
  // moments, distributed forces and moments, self weight.
  float fuerzaNudos = 1e20f, momentoNudos = 1e20f, fuerzaElementos = 1e20f,
        momentoElementos = 1e20f, repartida = 1e20f, momentoRepartido = 1e20f, pesoPropio = 0.0f;
  float FactorCarga = 0.0f;        // the factor of the symbol being drawn, times the coefficient
  float MaxCargaRepartida = 0.0f;  // largest distributed force of the last state examined
  // The nodal-force and reaction factors of the "FUNU" and "REAC" maps.
  float fuerzaResultados = 1.0f, momentoResultados = 1.0f;
};
extern EscalasCargasKorvane EscalasCargas;
// MultCargas (and the nodal-force multiplier) back to 1; the diagram multiplier back to 1.
void IniEscalasCargas();
void IniEscalasDiagramas();

void RepCargas();
void RepCargasPesoPropio(int estado, double coef, int rango);
void RepCargasNudos(int nudo, int estado, double coef);
void RepCargasElementos(int elemento, int estado, double coef);
void RepCargasTermicas(int elemento, int estado, double coef);
// coefs indexed by state (coefs[i - 1] for state i).
void CalcFactoresRepCargas(int primero, int ultimo, const double* coefs);
// The factor and axis letter of a word "FX" ... "mz" or "VGRA"; correcto is always 1. A word
// outside the table leaves factor and eje and says so.
void FactoresRepCargas(float& factor, std::string_view palabra, char& eje, int& correcto);
void ValsExtsCN(int estado, double& fmin, double& fmax, double& mmin, double& mmax);
void ValsExtsCE(int estado, double& pfmin, double& pfmax, double& pmmin, double& pmmax,
                double& qmin, double& qmax, double& mqmin, double& mqmax);
void ValsExtsCT(int estado, double& tmin, double& tmax);

// The map's component of the nodal forces ("FUNU") or reactions ("REAC") of a state at the
// drawn, unselected nodes, inside the diagram list.
void RepFuerzasNudos(int estado);
void CalcFactoresRepFuerzas(int estado);
void FactoresRepFuerzas(float& factor, std::string_view palabra, char& eje, int& correcto,
                        int estado);
void ValsExtsFN(int estado, double& fmin, double& fmax, double& mmin, double& mmax,
                std::string_view palabra, int componente, double& vmax);

// The diagram layer (list 2312) of the map: "Activos" the styles switched on, or one style
// ("LineasGraduadas", "DiagramasLineales", "DiagramasSolidos") while it is on.
void DiagramasModelo(std::string_view modo);

// Diagrams along the bars: the scale of the drawing (the largest value of the range drawn
// max(D / 5, 50 pixels) high, times MultDiagramas) and that of the element being drawn.
struct DiagramasKorvane {
  float EscalaBaseDiagramas = 1.0f, EscalaDiagrama = 1.0f;
};
extern DiagramasKorvane Diagramas;
void CalcFactoresDiagramas();
// What the map means for an element: the function and component words (4 characters), the
// local plane ('y' x-y, 'z' x-z) and 1 for a function uniform along it; sets EscalaDiagrama.
void FactoresDiagramas(int elemento, std::string& funcion, std::string& componente, char& eje,
                       int& uniforme);
// The function's values at n stations of the element (the law points for forces and stresses;
// equally spaced for displacements); punto the stress corner 1 to 4, -1 the largest of the
// four, -2 the smallest, 0 the one of larger magnitude.
void DatosLeyes(std::string_view funcion, std::string_view componente, int elemento, int estado,
                int n, float* valores, int punto);
void DiagramaElemento(std::string_view modo, int estado, int elemento);
// A diagram drawing begins or ends: the nodes' places are read once in between.
void EmpiezaDibujoDiagramas();
void TerminaDibujoDiagramas();

// The symbol-size commands: every load, nodal-force and diagram symbol 1.25 times longer,
// shorter, or back to its reset length (numbers of the view's own).
constexpr int OrdenAmpliarSimbolos = 20025, OrdenReducirSimbolos = 20026,
              OrdenSimbolosIniciales = 20027;
// The layers' steps of the model window and their commands.
void RegistraCapasModelo();

// ---- Picking -------------------------------------------------------------------------------

// Picks in a region of w x h pixels (4 x 4 when either is 0) centred on pixel (x, y) of the
// current pane (y up), mode "NUDO", "ELEM", "NUEL" or "TODO": the names (element numbers, node
// numbers plus MaxElementosModelo) into lista (n entries, zeroed first), the hit count in hits.
void SeleccionGL(int w, int h, int x, int y, std::string_view modo, int* lista, int n, int& hits);
// Window selection (a rubber band from a button-down event, type 4), pointing ("Seleccionar" a
// click: tipo 1 node, 2 element, 0 nothing; anything else a move that updates the highlight),
// and the zoom to a dragged rectangle.
void SeleccionVentana(int evento, const RegistroMensaje& registro);
void SeleccionPunto(std::string_view modo, const RegistroMensaje& registro, int& tipo, int& numero);
// Nothing pointed at any more: no node or element shown, their status-bar fields emptied.
void OlvidaMostrados();
void ZoomVentana(int evento, const RegistroMensaje& registro);
// The zoom of a rectangle (x0, y0)-(x1, y1) of a pane of W x H pixels (y up): the zoom factors
// times min(W/a, H/b) and the pan that brings its centre to the pane's; nothing when a or b is 0.
void ZoomRectangulo(int W, int H, int x0, int y0, int x1, int y1);

// ---- Axes glyphs ---------------------------------------------------------------------------

void EjesElementos(int elemento);
void DibujaTriedro(std::string_view clase);

// Commands of the selection and of the mouse modes (numbers of the view's own: no menu of the
// system names them), and the dialog "Selección de partes de un modelo" with its four fields
// of numbers (nodes, elements, property sets, materials; -1 every one) and its buttons
// "Aceptar" (10) and "Cancelar" (11).
constexpr int OrdenSeleccionarTodo = 20010, OrdenAnularSeleccion = 20011,
              OrdenInvertirSeleccion = 20012, OrdenSeleccionPrecedente = 20013,
              OrdenMostrarSeleccionado = 20014, OrdenSeleccionPartes = 20015,
              OrdenGirarModelo = 20016, OrdenDesplazarModelo = 20017, OrdenAmpliarModelo = 20018,
              OrdenVentanaSeleccion = 20019, OrdenVentanaZoom = 20020, OrdenVentanaEliptica = 20021,
              OrdenTriedroEsquina = 20028, OrdenEtiquetasRestricciones = 4012;
constexpr int DialogoSeleccionPartes = 150, DialogoNumeracion = 151;
// The numbering dialog (command 4013): a list of nodes or elements to number or label, with
// its colour, position, size and angle; or every list of a kind removed.
constexpr int OrdenListasNumeracion = 4013;
void dia_NumerarModelos();

// The deformed shape (command 40116): the dialog of the factor that multiplies the displacements
// drawn (field 1; "Aceptar" 10, "Cancelar" 11, "Automático" 12). The automatic factor makes the
// largest translation of the load state drawn this fraction of the model's size (the largest
// side of the box of its nodes); 0 when there are no results or nothing moves.
constexpr int DialogoFactorDeformada = 117, CampoFactorDeformada = 1, BotonFactorAutomatico = 12;
constexpr double FraccionDeformadaAutomatica = 0.1;
double FactorDeformadaAutomatico(int estado);
// The deformation factor carried from one load state to another as the same multiple of each
// state's automatic factor: a factor right for one state may throw the next one off the pane.
void SigueFactorDeformada(int antes, int despues);
// The factor as the pane's text writes it, whole (six significant digits).
std::string TextoFactorDeformada(double factor);
void dia_Deformada();
// The colour of the legend's texts (40110, one choice) and the colours of the undeformed shape,
// the title, the legend and the grid of points (40260, four choices), among the colours of the
// numbering dialog; a choice left empty keeps its colour.
constexpr int DialogoColorLeyenda = 118, DialogoColoresVista = 119;
void dia_ColoresVista(bool soloLeyenda);
// The colour-table entry of item k (1..9) of the dialogs' colour choices; 0 outside them.
int ColorDeEleccion(int k);
// The item of a colour-table entry among them (by its colour), 0 when none has it.
int EleccionDeColor(int color);

// The check marks of the drawing options in the menus.
void MarcasMenusDibujo();

// The view's steps, commands and window messages in the frame, with the drawings the engine
// asks of it (RegistraDibujosMotor).
void RegistraVista();
// The model redrawn for the optimisation methods, the genetic algorithm and the shape design,
// the special problems' drawings in the model view, the isolines run's maps and view options.
void RegistraDibujosMotor();
// The windows and drawing library given to the program, before it starts: the kit's window
// backend with its drawing contexts and images, and the view and the plots filled last when the
// subsystems are linked.
void RegistraVentanas();

}  // namespace korvane
