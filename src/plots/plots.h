// Function plots and charts: the history of an optimisation run and the function windows that
// show it in eight panes of graphs, and the plot kit behind them (graph attributes set by
// keyword, ranges, increments and margins, axes with grid, numbers and a power-of-ten factor,
// markers, patterned lines, bars, point labels and bitmap text).
//
// Colours are numbers of the view's colour table. Drawing goes to the OpenGL context of the
// current window (platform/gl): the same routines draw on screen and off screen. Every drawing
// of a function window draws its whole picture: the window is cleared and every graph kind
// shown so far is drawn again from the history, since an on-screen double-buffered window
// keeps nothing between frames.
//
// History arrays live in the work store under the design owner pair "Korv"+"ane ".
#pragma once
#include <array>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace korvane {

// ---- Graph attributes ------------------------------------------------------------------------

struct AtributosGraficaKorvane {
  std::string titulo = std::string(80, ' '), ejeX = std::string(80, ' '),
              ejeY = std::string(80, ' ');
  int largoTitulo = 0, largoEjeX = 0, largoEjeY = 0;
  float alcanceX = 1.0f, alcanceY = 1.0f;  // grid reach (fractions of the plot height / width)
  int cara = 5;                            // text face 1..4 (5: none)
  int colorTexto = 1, tipoLineaEjes = 1, colorEjes = 1, colorRejilla = 4;
  float incrementoX = -1.0f, incrementoY = -1.0f;  // > 0 at least, 0 the span, < 0 automatic
  int ejes = 1, funciones = 1, etiquetas = 0;
  float xmin = 0.0f, xmax = 20.0f, ymin = 0.0f, ymax = 10.0f;
  std::string modoX = "INIC", modoY = "AUTO";  // "AUTO", "DADO" (and the reset's "INIC")
  int tipoPunto = 0, colorPunto = -1, tipoLinea = 1, colorCurva = -1, tipoCurva = 1;
  int tipoBarra = 0, colorBarra = 13, colorContornoBarra = 16;
  float HolguraX = 0.0f, HolguraY = 0.05f, MarcoX = 0.5f, MarcoY = 0.35f;
};
extern AtributosGraficaKorvane AtributosGrafica;

// Sets one attribute by its keyword ("ROTU", "EJEX", ... "CCFU"), each taking the argument of
// its kind. 0 done; 1 an unknown keyword: its three lines on the errors file and the
// unrecoverable report naming "KvF_orden", nothing changed. The keywords are the program's
// own and an unknown one has ended the command already, so the result need not be read.
int KvF_orden(std::string_view palabra, int entero, const float reales[2], std::string_view texto);
// Short forms of the three kinds of argument.
int KvF_orden(std::string_view palabra, int entero);
int KvF_orden(std::string_view palabra, float r1, float r2 = 0.0f);
int KvF_orden(std::string_view palabra, std::string_view texto);
// "TODO", "X   " or "Y   ".
void IniAtributosGrafica(std::string_view palabra);

// ---- Plot primitives -------------------------------------------------------------------------

struct EstadoPrimitivasFunciones {
  float vx0 = 0, vx1 = 1, vy0 = 0, vy1 = 1;  // viewport, window pixels
  float izquierda = 0, derecha = 1, abajo = 0, arriba = 1;  // projection
  unsigned int baseLista = 0;                // glyph lists of the current font (0: none)
  int colorFuente = 1, alineacionH = 1, alineacionV = 1;
  int cara = 3;                              // face of the current font
  int altoPixeles = 12, anchoPixeles = 6, escapamiento = 0;  // escapement in tenths of degrees
  float proporcion = 0.5f;
};
extern EstadoPrimitivasFunciones PrimitivasFunciones;

void kvF_ventana(float x0, float x1, float y0, float y1);
void kvF_proyeccion(float izquierda, float derecha, float abajo, float arriba);
// Types 0 none, 1 dot, 2 cross, 3 and 5 square outline, 4 and 6 filled square.
void kvF_marca(int tipo, int color, float tamano, float x, float y);
// Line types 1 solid, 2 0xF0F0, 3 0xEBAE, 4 0xCCCC (repeat factor 1).
void kvF_polilinea(int tipo, int color, int n, const float* xs, const float* ys, float ancho);
void kvF_poligono(int modo, int color, int n, const float* xs, const float* ys);
// Faces 1 "Roman", 2 "Courier", 3 "Arial", 4 "Times New Roman"; height as a fraction of the
// viewport height; ratio of character width to height. The glyph lists are those reserved in
// the current context's group, kept by face and size.
namespace fuentes {
struct Fuente;
}
// The pixel sizes of the font kvF_creaFuente makes of face, height and proportion, without making
// it: to measure a text at sizes that may not be drawn.
fuentes::Fuente kvF_medidaFuente(int cara, float altura, float proporcion);
void kvF_creaFuente(int cara, int color, int alineacionH, int alineacionV, float angulo,
                    float altura, float proporcion);
// Corners of the box of n characters placed at (x, y) with the current font.
void kvF_cajaTexto(float x, float y, float xs[4], float ys[4], int n);
void kvF_texto(float x, float y, std::string_view texto, int n);
// The same text in a colour of its own (red, green, blue 0..1).
void kvF_textoColor(float x, float y, std::string_view texto, int n, float r, float g, float b);
// The colour table entry as the current GL colour (outside the table: black).
void ColorFunciones(int color);

// ---- Graph drawing ---------------------------------------------------------------------------

// The drawing state of the last graph: ranges, margins, increments, the x factor F and the
// projection window.
struct EstadoGraficaKorvane {
  float XMIN = 0, XMAX = 1, YMIN = 0, YMAX = 1, MX = 0, MY = 0, INCX = 1, INCY = 1, F = 1;
  float X0 = 0, X1 = 1, Y0 = 0, Y1 = 1;
};
extern EstadoGraficaKorvane EstadoGrafica;

// The pane table of the current function window: left, right, bottom and top in pixels.
struct PanelesGraficasKorvane {
  std::array<float, 8> x0{}, x1{}, y0{}, y1{};
  int ancho = 0, alto = 0;  // the drawing area laid out last
};
extern PanelesGraficasKorvane PanelesGraficas;
// Eight panes in two columns of four rows of a drawing area of ancho x alto pixels.
void DisposicionGraficas(int ancho, int alto);
// The panes that a refresh draws into, alone over the area laid out last, in rows of as many
// as leave each graph the most room, when the eight panes of the full layout are too small for
// a graph to be read (a pane of eight in a window of the default size is too low for a curve
// between its title and its axis); the panes left out get no room.
void DisposicionPanelesEnUso(const std::array<bool, 8>& enUso);
// The window of a nonlinear run's load path, placed at the top right of the first model pane,
// left of the strip of its legend and under its title lines, and large enough for its title,
// captions and numbers to be read (MinimoEvolucionANL pixels of drawing area at least).
void LugarEvolucionANL(int ventana);
constexpr std::array<double, 2> MinimoEvolucionANL = {360.0, 320.0};
// The smallest drawing area (width, height in pixels) of a function window opened beside the
// model: a chart of the genetic algorithm or of the isoline run reads whole in it (its title,
// up to fifty characters and a scale's suffix in the legible cell, its captions, numbers and
// curves).
constexpr std::array<double, 2> MinimoVentanaFunciones = {460.0, 260.0};
// The smallest pane (width, height in pixels) of the full layout that holds a legible graph.
constexpr std::array<float, 2> PanelGraficaLegible = {240.0f, 150.0f};

// One graph of a REAL*4 table of the store into a pane (1..8): layout "VARFUN" (rows are
// points, columns curves) or "FUNVAR"; the curve list (table indices), the point list; the x
// kind "ORDEN" (x of point j is j) or the name of a REAL*4 array giving the x of each table
// index; a scale factor of the y values; redibujo clears the pane first. estado 0, or 1 when
// the scale check fails.
void DibujaGrafica(std::string_view tabla, std::string_view disposicion,
                   std::span<const int> curvas, std::span<const int> puntos,
                   std::string_view abscisa, int panel, float escala, int redibujo, int& estado);
// Ranges, margins and increments of the curve work arrays: "TODO", "X   ", "Y   " or blank.
void MPARFU(std::string_view modo);
// The automatic grid increment of an axis span, and the increment after the request.
float IncrementoAutomatico(float tramo);
float IncrementoPedido(float pedido, float automatico, float tramo);

// ---- Axes ------------------------------------------------------------------------------------

// Captions, grid, frame and zero lines, numbers of the x and of the y axis.
void EjesGrafica();
// The numbers of an axis ("X" or "Y").
void ETEJE(std::string_view eje);
// The power-of-ten factor of an axis.
void EXPEJE(std::string_view eje, int exponente);
// The layout of the numbers of an axis: width, decimals and exponent (0 none), and the numbers
// k·INC for k = kmin .. kmax; NC characters are available.
struct FormatoEje {
  int W = 0, D = 0, E = 0;
  bool enteros = true;
  int kmin = 0, kmax = -1;
};
FormatoEje FormatoNumerosEje(float minimo, float maximo, float incremento, int NC);
// The cell and character width in pixels of the axes' texts of a relative height in a pane of
// that many pixels high, as drawn (never below the legible cell).
int CeldaTextoGrafica(float altura, float altoPanel);
// Widens the margins MY and MX of the graph in a pane of ancho x alto pixels by what its texts
// gain when they are raised to the legible cell: the x numbers and caption under the plot, the
// title over it; the characters of the y numbers that MX holds at the asked size.
void MargenesLegibles(float ancho, float alto);
// The text of a number of the axis in W characters ("" when it cannot be written).
std::string TextoNumeroEje(const FormatoEje& f, int k, float incremento);
// The first and last k with minimo <= k·incremento <= maximo.
void LimitesRejilla(float minimo, float maximo, float incremento, int& kmin, int& kmax);

// ---- History of an optimisation run ----------------------------------------------------------

// The current row NITFUN, RepiteIteracion and the first-time flags are the frame's (frame.h),
// which resets them at start-up and at every load.
constexpr int MAXITF = 100;
// The upper end of the x range common to every history graph.
extern int XMAXF;

// Records the current design in the history (when registrar and REFU asks) and draws the
// history graphs into the current function window.
void MFUNS(bool registrar = true);
// Reads REFU into the switches of the refresh (redibujo: as "REDI"); the first call of the run
// also sets the scale of the variable graphs.
void ORG_FUNS(bool redibujo = false);
struct SeleccionRefresco {
  int GrabarHistoria = 0, DibujarGraficas = 0;
  bool redibujo = false;  // "REDI" (or a redraw): nothing is recorded
  int VerVariables = 0, VerFuncion = 0, VerRestricciones = 0, VerSensibilidades = 0;
  bool VistoVariables = false, VistoFuncion = false, VistoRestricciones = false,
       VistoSensibilidades = false;
  std::string EtiquetaEscala = "      ";
  float FactorEscala = 1.0f;
  bool escalaDecidida = false;
};
extern SeleccionRefresco Refresco;
// Every switch and saved flag of the refresh as at the start of a run of the program.
void IniRefresco();
// A constraint value as the history keeps it: single precision, within -1 .. 1.
float RestriccionHistoria(double valor);
// The columns of a history array of the current problem: NCOLG, NCOLF, whether EVREST is kept.
struct DimensionesHistoria {
  int NVD = 0, NVO = 0, NREST = 0, NCOLG = 0, NCOLF = 0, NRD = 0, NREG = 0, NRGU = 0;
  double VMAXRC = 1.0;
  bool hayEVREST = false;
  bool TOEF = true;
};
int DimensionaHistoria(DimensionesHistoria& d);
// Whether a history stands whole to be drawn: the design's arrays of its sizes and the history
// arrays that a run's refresh makes (asked without a word: a repaint between the steps of a run
// finds them while the run is still making them).
bool HistoriaDibujable();

// ---- Function windows -------------------------------------------------------------------------

// The refresh of the optimisation drivers after each cycle: records the design (REFU) and draws
// every function window.
void RefrescoFunciones();
// The refresh of the frame's window handlers: draws again what was shown, records nothing.
void RedibujaFunciones();
// Draws every function window; registrar: a driver's refresh.
void DIBFUNSG(bool registrar);
// The whole picture of one function window, its context current: cleared, its panes laid
// out, the history graphs (registrar: a driver's refresh, which records first).
void DibujaVentanaFunciones(bool registrar);
// The current function window cleared to its background and its panes laid out.
void PreparaVentanaFunciones();
// Whether the window's picture is owed: refreshed without windows (or faster than a screen
// shows pictures) and not drawn since.
bool FuncionDebida(int ventana);
// The pictures of function windows drawn since the program started.
long CuadrosFunciones();
// The genetic algorithm's graphs drawn since the program started.
long GraficosAGDibujados();
// While one lives, the graphs keep their ranges and lists as drawn and draw nothing.
struct SinDibujoGraficas {
  SinDibujoGraficas();
  ~SinDibujoGraficas();
  SinDibujoGraficas(const SinDibujoGraficas&) = delete;
  SinDibujoGraficas& operator=(const SinDibujoGraficas&) = delete;
  static bool activo();
};
// Opens the function windows of the window set (iFCount of them, at least 1) beside the model
// and gives each its drawing routine; the function-window flag becomes 1.
void ActivaVentanasFunciones();
void CierraVentanasFunciones();


// ---- History graphs -----------------------------------------------------------------------

// Saved state of the graph members: their y ranges, last drawn ranges and first-time flags.
void IniGraficasHistoria();
void ERG_FUNS(int fila, const DimensionesHistoria& d);
void REP_FOBJ(int fila, int panel);
void REP_VPR(int fila, int panel);
void REP_VGE(int fila, int panel);
void REP_VGU(int fila, int panelValores, int panelRango);
void REP_RET(int fila, int panel, const DimensionesHistoria& d);
void REP_REE(int fila, int panel, const DimensionesHistoria& d);
void REP_RED(int fila, int panel);
void REP_REEG(int fila, int panel);
void REP_REGU(int fila, int panel);
void REP_DFOB(int fila, int panel, int panelBarras, const DimensionesHistoria& d);
// The constraint-sensitivity graph: the derivatives (DRES) of the retained constraint of the
// smallest value along the design variables, as bars in the pane, through VALFUN. Its number
// comes back (0 with none: its lines on the errors file and the report naming REP_SER).
int REP_SER(int panel, const DimensionesHistoria& d);
// The y range of an adaptive graph at the current row: at row 1 from the values, later widened
// to hold them; the ends ordered, an empty range widened by 1 on each side.
void RangoAdaptativo(int fila, std::span<const float> valores, float& inicio, float& fin);

// ---- Charts: lines, bars and surfaces --------------------------------------------------------

// Palette numbers of the curves and bars of the charts (0, 16, ..., 240).
extern std::array<int, 16> ColoresCurvas;
// The hardcopy pages written while the graphs are printed (ImprimiendoGraficos), in order.
std::vector<std::string>& PaginasImpresas();

// The value range of a chart and the power of ten its values are shown divided by.
struct RangoGrafico {
  float abajo = 0, arriba = 1, escala = 1;
  std::string sufijo;  // "/1.0E+03" and the like, or empty
};
// The line chart: Y(1..nValores, 1..nSeries) of leading dimension mValores.
RangoGrafico RangoEvolucion(const float* Y, int mValores, int nValores, int nSeries);
void graficosEvolucion(const float* Y, int mValores, int nValores, int mSeries, int nSeries,
                       std::string_view modo, std::string_view titulo, std::string_view tituloX,
                       std::string_view tituloY);
// The stacked bar chart; topeY, when not 0, the top of the value axis.
RangoGrafico RangoBarras(const float* Y, int mValores, int nValores, int nSeries, float topeY);
void GraficoBarras(const float* Y, int mValores, int nValores, int mSeries, int nSeries,
                   std::string_view modo, std::string_view titulo, std::string_view tituloX,
                   std::string_view tituloY, float topeY);
// The demonstration chart: four sets of ten fixed values stacked as three-dimensional bars, the
// positions labelled "Set 1" .. "Set 10", titled "3D Stacked Bar-chart", into the current window.
struct DatosGraficoDemo {
  std::array<std::array<float, 10>, 4> series{};
  std::array<std::string, 10> rotulos;
  std::string titulo = "3D Stacked Bar-chart";
};
const DatosGraficoDemo& DatosGraficoBarrasDemo();
void GraficoBarrasDemo();

// The settings of the surface charts, defaults at start-up, changed by the graphics editor.
struct ConfGraficosKorvane {
  float AngRot = 90.0f, AngEle = 22.5f;
  int G3D = 1;  // 1 a three-dimensional surface, 0 flat filled contours
  float GvpX = 0.0f, GvpY = 0.0f, FacZ = 1.0f;
  int FilX = 0, FilY = 0, FilZ = 0;
  float FilXMin = 0, FilXMax = 0, FilYMin = 0, FilYMax = 0, FilZMin = 0, FilZMax = 0;
  int FilMinZ = 0, FilMaxZ = 0;
  int EscX = 0, EscY = 0, EscZ = 0;
  float EscXMin = 0, EscXMax = 0, EscYMin = 0, EscYMax = 0, EscZMin = 0, EscZMax = 0;
  int VarX = 1, VarY = 2;
};
extern ConfGraficosKorvane ConfGraficos;
void IniGraficos();
// The chart of the points (X, Y, Z) into the current window: Z is multiplied by FacZ in place;
// ZMin and ZMax, the z range, come back as drawn (cut, or the fixed range).
void GraficoSuperficie(int N, float* X, float* Y, float* Z, std::string_view titulo,
                       std::string_view tituloX, std::string_view tituloY, std::string_view tituloZ,
                       float& ZMin, float& ZMax);
// Its rules: the colour of band k (1..31), the start of the z range cut downwards to a round
// value, the format of the key's labels, the value and group filters (the points that remain),
// and the gridding of the points onto gx x gy nodes by inverse-distance weights within the
// search rectangle of full widths wx, wy (NaN where no point is near; node (i, j) at i gy + j).
int ColorBanda(int k);
float CortaZMin(float zmin, float zmax);
std::string FormatoClave(float zmax);
int FiltraPuntos(std::vector<float>& x, std::vector<float>& y, std::vector<float>& z);
std::vector<float> RejillaSuperficie(const std::vector<float>& x, const std::vector<float>& y,
                                     const std::vector<float>& z, int gx, int gy, float x0, float x1,
                                     float y0, float y1, float wx, float wy);

// ---- Charts of the genetic algorithm's files ------------------------------------------------

// A chart window: the chart drawn into it now and kept, so that a repaint (on screen, or the
// window's image) draws it again without reading its data again.
void DibujaEnVentana(int ventana, std::function<void()> grafico);
void OlvidaGraficoVentana(int ventana);
// The items of a list-directed record (blanks or commas between items, quoted texts with their
// doubled quotes); false for an unclosed quote.
[[nodiscard]] bool LeeListaLibre(std::string_view linea, std::vector<std::string>& items);
// The trace of a run: G generations of P individuals, V variables per record.
struct TrazaAG {
  int G = 0, P = 0, V = 0;
  std::vector<float> variables;  // record t's variable j at t V + j (from 0)
  std::vector<float> F;
};
// false, with the file's name and the record reached reported, when it is missing or short.
[[nodiscard]] bool LeeTrazaAG(const std::string& archivo, TrazaAG& t);
// The points of a surface of the trace: over the plane of variables VarX and VarY (each within
// 1 .. V) or over generation and individual (-g, -p); z the penalised value or, for the fitness,
// its largest less it.
void PlanoTrazaAG(const TrazaAG& t, bool variables, bool ajuste, int VarX, int VarY, std::vector<float>& X,
                  std::vector<float>& Y, std::vector<float>& Z);
// "SPXY", "SAXY", "SPGP", "SAGP" or "Todo" of the trace in the results folder, into the current
// window.
void SuperficiesAG(std::string_view modo, int VarX, int VarY);
// The result file of a parametric series.
struct SerieAG {
  std::string tituloX, tituloY, titulo;
  std::vector<float> A, B, FVOpt, NIterDV, FPMedia, MedFVOpt;
};
[[nodiscard]] bool LeeSerieAG(const std::string& archivo, SerieAG& s);
// The z range of a column: its least .. its largest (at least one more with almenosUno).
void RangoSerie(const std::vector<float>& v, bool almenosUno, float& zmin, float& zmax);
// The name of the series' result file (the chooser of kind "GRAF" changes it).
extern std::string NombreFVOpt;
// "SelFich", "FVOpt", "NIterDV", "FPMedia", "MedFVOpt" or "Todo", into the surface window.
void GraficosFVOpt(std::string_view modo);
// The surface window opened (when it is not) and its handle kept.
void AbreVentanaSuperficie(int& ventana);

// ---- The graphics command editor -----------------------------------------------------------

constexpr int DialogoEditorGraficos = 116, CampoArbolGraficos = 1355, BotonActualizarGraficos = 1353,
              BotonSalirGraficos = 1354;
struct EstadoEditorGraficos {
  int tipo = 40324;           // the current plot kind (a menu item)
  int ultimoDibujado = 0;     // what a repaint of the graph pane draws again
  std::string comando;        // the last command line, 80 characters
  std::string mensaje;        // the message to show once in the command pane
  int panel = 0, comandos = 0;  // the graph pane and the command pane
  std::string textoComandos;    // what the command pane showed when the editor closed
  bool abierto = false, salir = false;
};
extern EstadoEditorGraficos EditorGraficosEstado;
// Command 1355: the editor until it is closed.
void EditorGraficos();
// What a command line asks; a settings command changes ConfGraficos and draws nothing.
enum class AccionEditor { Nada, Dibujar, Borrar, Ayuda, Salir, Ajuste, Desconocido };
AccionEditor OrdenGraficos(std::string_view linea);
// A line entered in the command pane: its echo, its effect, its answer.
void LineaEditorGraficos(std::string_view texto);
void AyudaGraficos();
// The plot kind of a menu item (40239 .. 40242 the trace's surfaces, 40316 the choice of a
// series file, 40322 .. 40326 its surfaces; the others only their word in the status bar).
void DibujaTipoGrafico(int item);

// ---- Replay of stored designs, design space ---------------------------------------------------

constexpr int DialogoModelosAG = 113, BotonRepresentarModelosAG = 10, BotonPararModelosAG = 11,
              BotonSalirModelosAG = 12;
// Command of the replay dialog (a number of the plots' own).
constexpr int OrdenModelosAG = 40335;
// The generations a run stored (0 without a run).
int GeneracionesGuardadasAG();
// Replays generations GenIni .. GenFin and individuals IndIni .. IndFin of the stored designs
// with a pause after each; stops at an error or an interruption. The designs replayed.
int RepModelosAG(int GenIni, int GenFin, int IndIni, int IndFin, float Pausa);
// The report line of a replayed design, and one of its values (11 columns, 4 digits).
std::string LineaReplay(bool estructural, int g, int i, double Fo, double Fp, double PT, double PE,
                        double PD, double PU);
std::string ValorReplay(double v);
// Dialog 113 "Representación de modelos de Algoritmos Genéticos".
void dia_ModelosAG();
// The penalised value on a 100 x 100 grid of two values, and its surface.
void EspacioDiseno();
void DibujaEspacioDiseno(const float* Z, float XMin, float XMax, float YMin, float YMax, float ZMin,
                         float ZMax, int NX, int NY);

// The steps of the plots in the frame: the start-up defaults, the window set's layout and
// refresh of the function windows.
void RegistraGraficas();

}  // namespace korvane
