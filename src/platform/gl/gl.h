// OpenGL for the program's drawing windows: one context per window, current by WglSelect, and
// the OpenGL 1.1 and GLU calls that the drawing code makes, in the program's own terms, so that
// no GL header appears outside the platform layer.
//
// Off screen (headless, tests, window images) a window's context is an EGL context on the
// surfaceless platform (else the default display), compatibility profile, drawing into a
// framebuffer object of the window's size; every off-screen context shares its display lists
// with the first one. With windows, a window that draws is the backend's pane, whose
// contexts share lists among themselves. Everything goes through glvnd's libGL.
//
// The layer lists of the model window have fixed numbers (2302 to 2312): every new share group
// takes them first, so that glGenLists never hands them out.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace korvane::gl {

// ---- Hosts and contexts ------------------------------------------------------------------

// Where a window's context lives.
class Anfitrion {
 public:
  virtual ~Anfitrion() = default;
  // Makes the context current (and its drawing buffer the target); false when it cannot.
  virtual bool haceActual() = 0;
  // Ends the frame: swap the buffers when double-buffered, else flush.
  virtual void terminaCuadro(bool dobleBuffer) = 0;
  // Size of the drawing buffer in pixels (at least 1 x 1).
  virtual void redimensiona(int ancho, int alto) = 0;
  virtual int ancho() const = 0;
  virtual int alto() const = 0;
  // Contexts of one group share their display lists (and so the glyph lists).
  virtual int grupo() const = 0;
  // True when the host draws on screen (the front buffer then holds the last frame).
  virtual bool enPantalla() const { return false; }
};

// An off-screen host of the given size (0 px counts as 1); null when no EGL context can be had
// (the reason in ultimoError()).
std::unique_ptr<Anfitrion> creaAnfitrionFueraPantalla(int ancho, int alto);
// The host of a window, made at its first selection (null when none could be made).
Anfitrion* anfitrionDe(int ventana);
bool tieneContexto(int ventana);
// Gives a window the host of the backend's making (replacing any it had).
void ponAnfitrion(int ventana, std::unique_ptr<Anfitrion> anfitrion);
// Forgets a window's context (window closed).
void liberaVentana(int ventana);
// Every context released (shut-down); the lists of every group are gone with them.
void LiberaGL();
// Counts the releases, so that what was built in the lists of an earlier run of contexts is
// known to be gone.
int generacion();
// The last failure of the layer, for the callers' messages.
const std::string& ultimoError();

// What the drawing code sets up once in every new context (run at its first selection, with
// the context current), such as the base matrix that the view transform pops and pushes.
void fijaInicioContexto(std::function<void()> inicio);

// Window type 1 (OpenGL); opcion 2 double-buffered, 0 single. Selects the kit window and makes
// its context current, sized to the window's client area. 0 done, 1 failed (no context).
int WglSelect(int tipo, int ventana, int opcion);
// The window whose context is current (0 none) and whether it was selected double-buffered.
int ventanaActualGL();
bool dobleBufferActual();
// Ends the current window's frame: swap when double-buffered, else flush.
void terminaCuadro();
// Whether a context is current at all.
bool hayContextoActual();

// The drawing routine of a window: what an on-screen host calls when it must repaint and what
// the window images replay. terminar: end the frame (swap or flush) when true.
using Dibujo = std::function<void(bool terminar)>;
void fijaDibujo(int ventana, Dibujo dibujo);
bool tieneDibujo(int ventana);
// Runs the window's drawing routine with its context current; false without routine or context.
bool dibujaVentana(int ventana, bool terminar);
// A window whose picture is owed: nobody has seen it since its contents changed, and its
// routine draws them at its next run. The direct drawing (PostScript, feedback), which draws
// the contents again in a pass of its own, runs the owed routines before it starts.
void fijaDebido(int ventana, bool debido);
bool debido(int ventana);
void dibujaDebidos();
// Nothing being drawn in a pass of its own now (no list being compiled, no feedback or
// selection pass, no direct drawing): an owed picture may be drawn.
bool pasadaOrdinaria();

// The pixels of the current context's drawing buffer, rows from the top, 8-bit RGB.
struct Imagen {
  int ancho = 0, alto = 0;
  std::vector<std::uint8_t> rgb;
  std::uint8_t* pixel(int x, int y) { return &rgb[(static_cast<size_t>(y) * ancho + x) * 3]; }
  const std::uint8_t* pixel(int x, int y) const {
    return &rgb[(static_cast<size_t>(y) * ancho + x) * 3];
  }
};
Imagen leePixeles();
// The window's picture: its drawing routine replayed without ending the frame (or, without
// one, what its buffer holds), read back. False without a context.
[[nodiscard]] bool imagenVentana(int ventana, Imagen& imagen);

// ---- OpenGL enumerants used by the drawing code (values of the GL 1.1 headers) -------------

using Enum = unsigned int;
enum : Enum {
  POINTS = 0x0000, LINES = 0x0001, LINE_LOOP = 0x0002, LINE_STRIP = 0x0003, TRIANGLES = 0x0004,
  TRIANGLE_STRIP = 0x0005, TRIANGLE_FAN = 0x0006, QUADS = 0x0007, QUAD_STRIP = 0x0008,
  POLYGON = 0x0009,
  COMPILE = 0x1300, COMPILE_AND_EXECUTE = 0x1301,
  MODELVIEW = 0x1700, PROJECTION = 0x1701,
  FRONT = 0x0404, BACK = 0x0405, FRONT_AND_BACK = 0x0408,
  POINT = 0x1B00, LINE = 0x1B01, FILL = 0x1B02,
  LINE_SMOOTH = 0x0B20, LINE_STIPPLE = 0x0B24, CULL_FACE = 0x0B44, LIGHTING = 0x0B50,
  LIGHT0 = 0x4000, COLOR_MATERIAL = 0x0B57, DEPTH_TEST = 0x0B71, NORMALIZE = 0x0BA1,
  BLEND = 0x0BE2, SCISSOR_TEST = 0x0C11, CLIP_PLANE0 = 0x3000, POLYGON_OFFSET_FILL = 0x8037,
  SRC_ALPHA = 0x0302, ONE_MINUS_SRC_ALPHA = 0x0303,
  FLAT = 0x1D00, SMOOTH = 0x1D01,
  COLOR_BUFFER_BIT = 0x00004000, DEPTH_BUFFER_BIT = 0x00000100,
  LIST_BIT = 0x00020000, ENABLE_BIT = 0x00002000, CURRENT_BIT = 0x00000001,
  ALL_ATTRIB_BITS = 0x000FFFFF,
  UNSIGNED_BYTE = 0x1401,
  MODELVIEW_MATRIX = 0x0BA6, PROJECTION_MATRIX = 0x0BA7, VIEWPORT = 0x0BA2,
  MODELVIEW_STACK_DEPTH = 0x0BA3, LINE_WIDTH = 0x0B21, LINE_STIPPLE_PATTERN = 0x0B25,
  POINT_SIZE = 0x0B11, CURRENT_COLOR = 0x0B00, POLYGON_MODE = 0x0B40, CURRENT_RASTER_POSITION = 0x0B07,
  LIST_BASE = 0x0B32,
  CW = 0x0900, CCW = 0x0901,
  LESS = 0x0201,
  AMBIENT = 0x1200, DIFFUSE = 0x1201, SPECULAR = 0x1202, POSITION = 0x1203, SHININESS = 0x1601,
  AMBIENT_AND_DIFFUSE = 0x1602,
  DEPTH_FUNC = 0x0B74, DEPTH_CLEAR_VALUE = 0x0B73, SHADE_MODEL = 0x0B54,
  NO_ERROR = 0,
};

// ---- OpenGL 1.1 calls ----------------------------------------------------------------------

void Begin(Enum modo);
void End();
void Vertex3f(float x, float y, float z);
void Vertex2f(float x, float y);
void Color3f(float r, float g, float b);
void Color4f(float r, float g, float b, float a);
void Normal3f(float x, float y, float z);
void RasterPos3f(float x, float y, float z);
void RasterPos2f(float x, float y);
void LineWidth(float w);
void LineStipple(int factor, unsigned short patron);
void PointSize(float s);
void Enable(Enum cap);
void Disable(Enum cap);
bool IsEnabled(Enum cap);
void PolygonMode(Enum cara, Enum modo);
void BlendFunc(Enum src, Enum dst);
void ShadeModel(Enum modo);

void MatrixMode(Enum modo);
void LoadIdentity();
void PushMatrix();
void PopMatrix();
void Translatef(float x, float y, float z);
void Translated(double x, double y, double z);
void Rotatef(float angulo, float x, float y, float z);
void Rotated(double angulo, double x, double y, double z);
void Scalef(float x, float y, float z);
void Scaled(double x, double y, double z);
void Ortho(double l, double r, double b, double t, double n, double f);
void Perspective(double fovy, double aspecto, double cerca, double lejos);  // gluPerspective
void MultMatrixd(const double* m);
void Viewport(int x, int y, int w, int h);
void Scissor(int x, int y, int w, int h);
// A user clip plane (a x + b y + c z + d >= 0 kept), given in the model view in force.
void ClipPlane(Enum plano, const double ecuacion[4]);

void ClearColor(float r, float g, float b, float a);
void Clear(unsigned int mascara);
void Flush();
void Finish();

unsigned int GenLists(int n);
void DeleteLists(unsigned int lista, int n);
bool IsList(unsigned int lista);
void NewList(unsigned int lista, Enum modo);
void EndList();
// What runs when a list is closed: the fonts build there the glyph lists that the closed list
// calls (they give it when they first owe one), so that GL knows nothing of them.
void FijaAlCerrarLista(void (*alCerrar)());
void CallList(unsigned int lista);
void ListBase(unsigned int base);
void CallListsBytes(int n, const unsigned char* codigos);
// Direct drawing: while on, NewList and EndList do nothing, so that a routine that compiles its
// drawing into a list draws it at once instead, and the lists keep what they held. The windows
// are drawn so in feedback mode (the PostScript pictures): this driver cannot replay there a
// list whose primitives change type. A window's drawing routine that replays lists asks for
// EnDibujoDirecto and draws its content again in its place.
void DibujoDirecto(bool activo);
bool EnDibujoDirecto();
// The flag of direct drawing alone; DibujoDirecto first draws the windows owed.
void FijaModoDirecto(bool activo);
void PushAttrib(unsigned int mascara);
void PopAttrib();
// Moves the current raster position by (dx, dy) pixels (a position outside the window stays
// valid, so that a text may begin there and run into it).
void MueveRaster(float dx, float dy);

void GetDoublev(Enum que, double* v);
void GetIntegerv(Enum que, int* v);
Enum GetError();

// Quadric bodies along z from 0 to the length (gluCylinder, a cone with radius 0).
enum class Estilo { Relleno, Lineas, Puntos, Silueta };
void Cilindro(double base, double tope, double largo, int facetas, int pilas, Estilo estilo);
// The same body, batched: placed by m (a rotation and a translation, column-major, applied to
// the body's frame on the way in, so that no matrix call breaks the batch) in the colour rgba,
// with GLU's slices, stacks and normals. Consecutive bodies of one primitive (triangles for
// filled, lines for lines and silhouettes, points) share one Begin/End; the line width and
// point size are those in force, as for a quadric. A body of no radius draws, in lines or
// points, its axis once per slice (one slice: one line).
void LoteCilindro(double base, double tope, double largo, int facetas, int pilas, Estilo estilo,
                  const double m[16], const float rgba[4]);

// A sphere about the origin (gluSphere) and a disk in the plane z = 0 (gluDisk) facing +z, or
// -z when `haciaAbajo`.
void Esfera(double radio, int facetas, int pilas, Estilo estilo);
void Disco(double interior, double exterior, int facetas, int anillos, Estilo estilo, bool haciaAbajo);
// gluLookAt.
void MiraA(double ox, double oy, double oz, double cx, double cy, double cz, double ux, double uy,
           double uz);
// Lights, materials and the depth test.
void Lightfv(Enum luz, Enum parametro, const float* valores);
void GetLightfv(Enum luz, Enum parametro, float* valores);
void GetMaterialfv(Enum cara, Enum parametro, float* valores);
void Materialf(Enum cara, Enum parametro, float valor);
void ColorMaterial(Enum cara, Enum modo);
void DepthFunc(Enum funcion);
void ClearDepth(double d);
void DepthRange(double cerca, double lejos);

// Selection mode picking (gluPickMatrix and the name stack).
void SelectBuffer(int n, unsigned int* buffer);
int RenderModeSelect();   // enters GL_SELECT
int RenderModeRender();   // back to GL_RENDER; the number of hits
void InitNames();
void PushName(unsigned int nombre);
void LoadName(unsigned int nombre);
void PickMatrix(double x, double y, double ancho, double alto, const int* viewport);

// Feedback mode, for checking geometry: the call runs in GL_FEEDBACK with 3-D colour vertices
// (GL_3D_COLOR); the buffer comes back as floats.
std::vector<float> Retroalimentacion(const std::function<void()>& dibujo, int tamano = 1 << 20);
// Token values of the feedback buffer.
enum : int {
  FB_PASS_THROUGH = 0x0700, FB_POINT = 0x0701, FB_LINE = 0x0702, FB_POLYGON = 0x0703,
  FB_BITMAP = 0x0704, FB_DRAW_PIXEL = 0x0705, FB_COPY_PIXEL = 0x0706, FB_LINE_RESET = 0x0707,
};

// ---- Batches of lines and faces ------------------------------------------------------------

// Many small primitives of the same style cost one Begin/End: a segment or a convex face is
// added to the open batch while its style is that of the batch, else the batch is closed and
// another opened with the style set. Any other call of this layer closes the batch first, so
// that the picture and the GL state after it are those of drawing each primitive alone with
// its own state changes (line smoothing and stippling off again after lines).
struct EstiloLinea {
  unsigned short patron = 0;  // 0: solid
  float ancho = 1.0f;
};
void LoteLinea(const EstiloLinea& estilo, const float a[3], const float ca[4], const float b[3],
               const float cb[4]);
struct EstiloCaras {
  Enum modo = FILL;     // polygon mode of front faces
  bool culling = false; // back faces culled (switched on, never off, as each face would)
};
// A point of a size with its colour.
void LotePunto(float tamano, const float p[3], const float rgba[4]);
// A convex face of n vertices (x, y, z each) with a colour (r, g, b, a) at each, as a fan of
// triangles.
void LoteCara(const EstiloCaras& estilo, int n, const float* xyz, const float* rgba);
// A quadrilateral face (4 vertices, as GL_QUADS takes them) with a colour at each, in the
// batch of faces of the style: 4 vertices for the 6 of its two triangles, which the display
// lists of the software renderer compile and replay at some two thirds of the cost. Its two
// triangles are the renderer's choice: the colours inside may differ from those of LoteCara
// by a level or so, never at the vertices.
void LoteCuadro(const EstiloCaras& estilo, const float* xyz, const float* rgba);
// The normal of the faces that follow, set without closing the open batch.
void NormalLote(const float n[3]);
void CierraLote();

// ---- Texts marked in the drawing for the vector images -------------------------------------

// A text drawn by the glyph lists, kept so that a PostScript image can write it as text: the
// text calls mark their place in the drawing (a pass-through token and the raster position)
// and the PostScript writer finds them in the feedback of the replay.
struct TextoMarcado {
  std::string texto;  // CP1252
  int cara = 3;       // face index 1..4
  bool negrita = false;
  int alto = 12;      // pixels
  float r = 0, g = 0, b = 0;
};
// Marks a text at the current raster position in the drawing (or the list being compiled).
void MarcaTexto(const TextoMarcado& t);
// The marked text of a pass-through token value (null when it is no text mark).
const TextoMarcado* textoDeMarca(float marca);

}  // namespace korvane::gl
