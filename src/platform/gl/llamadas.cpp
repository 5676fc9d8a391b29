// The OpenGL 1.1 and GLU calls of the drawing code, passed straight to the system's GL.
#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include "platform/gl/gl.h"
#include "platform/rt/numeros.h"

namespace korvane::gl {

namespace {

enum class Lote { Ninguno, Lineas, Caras, Cuerpos, Puntos };
struct EstadoLote {
  Lote tipo = Lote::Ninguno;
  EstiloLinea linea;
  EstiloCaras caras;
  GLenum cuerpos = GL_TRIANGLES;  // the primitive of the bodies' batch
  long vertices = 0;               // in the bodies' batch so far
  GLenum caras_ = GL_TRIANGLES;    // the primitive of the faces' batch
  float tamano = 1.0f;
};
EstadoLote lote;
constexpr long MaxVerticesLote = 4096;
bool directo = false;  // NewList and EndList do nothing (DibujoDirecto)

void cierraAbierto() {
  if (lote.tipo == Lote::Lineas) {
    glEnd();
    glDisable(GL_LINE_SMOOTH);
    if (lote.linea.patron != 0) glDisable(GL_LINE_STIPPLE);
  } else if (lote.tipo == Lote::Caras || lote.tipo == Lote::Cuerpos || lote.tipo == Lote::Puntos) {
    glEnd();
  }
  lote.tipo = Lote::Ninguno;
}

inline void cierra() {
  if (lote.tipo != Lote::Ninguno) cierraAbierto();
}

// The colour of a vertex of a batch: an opaque one as three components (alpha 1 implied), so
// that the display list being compiled keeps a smaller vertex, which it copies, hashes and
// compares once for every vertex given.
inline void colorVertice(const float* c) {
  if (c[3] == 1.0f)
    glColor3fv(c);
  else
    glColor4fv(c);
}

}  // namespace

void CierraLote() { cierra(); }

void LoteLinea(const EstiloLinea& e, const float a[3], const float ca[4], const float b[3],
               const float cb[4]) {
  if (lote.tipo != Lote::Lineas || lote.linea.patron != e.patron || lote.linea.ancho != e.ancho) {
    cierra();
    if (e.patron != 0) {
      glLineStipple(1, e.patron);
      glEnable(GL_LINE_STIPPLE);
    }
    glLineWidth(e.ancho);
    glEnable(GL_LINE_SMOOTH);
    glBegin(GL_LINES);
    lote.tipo = Lote::Lineas;
    lote.linea = e;
    lote.vertices = 0;
  } else if (lote.vertices >= 512) {
    // The display list being compiled keeps every distinct vertex of a block of its own once,
    // at a cost that grows with the block: a long batch of lines goes in blocks of some
    // hundreds of vertices, each begun by restating the width in force (nothing changes).
    glEnd();
    glLineWidth(e.ancho);
    glBegin(GL_LINES);
    lote.vertices = 0;
  }
  lote.vertices += 2;
  colorVertice(ca);
  glVertex3fv(a);
  colorVertice(cb);
  glVertex3fv(b);
}

void NormalLote(const float n[3]) {
  // glNormal is allowed between Begin and End: the open batch stays open.
  glNormal3fv(n);
}

void LotePunto(float tamano, const float p[3], const float rgba[4]) {
  if (lote.tipo != Lote::Puntos || lote.tamano != tamano) {
    cierra();
    glPointSize(tamano);
    glBegin(GL_POINTS);
    lote.tipo = Lote::Puntos;
    lote.tamano = tamano;
  }
  glColor4fv(rgba);
  glVertex3fv(p);
}

namespace {

// The faces' batch of the style open with the primitive: a change of primitive alone ends one
// Begin and starts another, with no change of state.
void abreCaras(const EstiloCaras& e, GLenum primitiva) {
  if (lote.tipo != Lote::Caras || lote.caras.modo != e.modo || lote.caras.culling != e.culling) {
    cierra();
    glPolygonMode(GL_FRONT, e.modo);
    if (e.culling) glEnable(GL_CULL_FACE);
    glBegin(primitiva);
    lote.tipo = Lote::Caras;
    lote.caras = e;
    lote.caras_ = primitiva;
  } else if (lote.caras_ != primitiva) {
    glEnd();
    glBegin(primitiva);
    lote.caras_ = primitiva;
  }
}

}  // namespace

void LoteCuadro(const EstiloCaras& e, const float* xyz, const float* rgba) {
  abreCaras(e, GL_QUADS);
  for (int k = 0; k < 4; ++k) {
    colorVertice(rgba + 4 * k);
    glVertex3fv(xyz + 3 * k);
  }
}

void LoteCara(const EstiloCaras& e, int n, const float* xyz, const float* rgba) {
  if (n < 3) {
    // A face of fewer vertices draws as a polygon of its own would (nothing to fill).
    cierra();
    glBegin(GL_POLYGON);
    for (int i = 0; i < n; ++i) {
      glColor4fv(rgba + 4 * i);
      glVertex3fv(xyz + 3 * i);
    }
    glEnd();
    return;
  }
  abreCaras(e, GL_TRIANGLES);
  for (int i = 1; i + 1 < n; ++i)
    for (int k : {0, i, i + 1}) {
      colorVertice(rgba + 4 * k);
      glVertex3fv(xyz + 3 * k);
    }
}

namespace {

// The sines and cosines of the slices of a quadric, as GLU takes them (angle 2 pi i / n from
// the y axis towards x), kept for the last few slice counts.
const std::vector<double>& senosCosenos(int n) {
  static std::map<int, std::vector<double>> tablas;
  auto it = tablas.find(n);
  if (it != tablas.end()) return it->second;
  if (tablas.size() > 64) tablas.clear();
  std::vector<double> t(2 * static_cast<size_t>(n) + 2);
  for (int i = 0; i <= n; ++i) {
    const double a = 2.0 * kPi * (i == n ? 0 : i) / n;
    t[2 * i] = std::sin(a);
    t[2 * i + 1] = std::cos(a);
  }
  return tablas.emplace(n, std::move(t)).first->second;
}

// A point and a direction of the quadric's own frame placed by m (column-major).
inline void coloca(const double m[16], double x, double y, double z, float* p) {
  p[0] = static_cast<float>(m[0] * x + m[4] * y + m[8] * z + m[12]);
  p[1] = static_cast<float>(m[1] * x + m[5] * y + m[9] * z + m[13]);
  p[2] = static_cast<float>(m[2] * x + m[6] * y + m[10] * z + m[14]);
}
inline void gira(const double m[16], double x, double y, double z, float* n) {
  n[0] = static_cast<float>(m[0] * x + m[4] * y + m[8] * z);
  n[1] = static_cast<float>(m[1] * x + m[5] * y + m[9] * z);
  n[2] = static_cast<float>(m[2] * x + m[6] * y + m[10] * z);
}

}  // namespace

void LoteCilindro(double base, double tope, double largo, int facetas, int pilas, Estilo estilo,
                  const double m[16], const float rgba[4]) {
  if (facetas < 1 || pilas < 1) return;
  // A body of no radius or no length fills nothing.
  if (estilo == Estilo::Relleno && ((base == 0.0 && tope == 0.0) || largo == 0.0)) return;
  const GLenum primitiva = estilo == Estilo::Relleno ? GL_TRIANGLES
                           : estilo == Estilo::Puntos ? GL_POINTS
                                                      : GL_LINES;
  // A batch is closed after some thousands of vertices: a display list being compiled copies
  // an open primitive again each time its vertex store fills, which made one huge batch cost
  // time quadratic in its size.
  if (lote.tipo != Lote::Cuerpos || lote.cuerpos != primitiva || lote.vertices > MaxVerticesLote) {
    cierra();
    glBegin(primitiva);
    lote.tipo = Lote::Cuerpos;
    lote.cuerpos = primitiva;
    lote.vertices = 0;
  }
  lote.vertices += 6L * facetas * pilas;  // at most
  glColor4fv(rgba);
  const std::vector<double>& sc = senosCosenos(facetas);
  const double dr = base - tope;
  const double h = std::sqrt(dr * dr + largo * largo);
  const double nz = h > 0 ? dr / h : 0.0, nxy = h > 0 ? largo / h : 1.0;
  auto radio = [&](int j) { return base - dr * j / pilas; };
  auto cota = [&](int j) { return largo * j / pilas; };
  float p[3], n[3];
  auto vertice = [&](int i, int j) {
    const double r = radio(j);
    gira(m, sc[2 * i] * nxy, sc[2 * i + 1] * nxy, nz, n);
    if (primitiva == GL_TRIANGLES) glNormal3fv(n);
    coloca(m, r * sc[2 * i], r * sc[2 * i + 1], cota(j), p);
    glVertex3fv(p);
  };
  if (estilo == Estilo::Relleno) {
    // Each quadrilateral of the strips of GLU as two triangles of the same turn; next to an end
    // of no radius (a cone's tip) one of them has no area and is left out.
    for (int j = 0; j < pilas; ++j) {
      const bool abajo = radio(j) != 0.0, arriba = radio(j + 1) != 0.0;
      for (int i = 0; i < facetas; ++i) {
        if (arriba) vertice(i, j), vertice(i, j + 1), vertice(i + 1, j + 1);
        if (abajo) vertice(i, j), vertice(i + 1, j + 1), vertice(i + 1, j);
      }
    }
  } else if (estilo == Estilo::Puntos) {
    for (int i = 0; i < facetas; ++i)
      for (int j = 0; j <= pilas; ++j) vertice(i, j);
  } else {
    // The rings (every stack's, or the two ends' of a silhouette; one of no radius draws
    // nothing), then the lines along the body.
    for (int j = 0; j <= pilas; ++j) {
      if (radio(j) == 0.0 || (estilo == Estilo::Silueta && j != 0 && j != pilas)) continue;
      for (int i = 0; i < facetas; ++i) vertice(i, j), vertice(i + 1, j);
    }
    if (largo != 0.0)
      for (int i = 0; i < facetas; ++i)
        for (int j = 0; j < pilas; ++j) vertice(i, j), vertice(i, j + 1);
  }
}

static_assert(POLYGON == GL_POLYGON && COMPILE == GL_COMPILE && LINE_STIPPLE == GL_LINE_STIPPLE &&
              BLEND == GL_BLEND && SCISSOR_TEST == GL_SCISSOR_TEST && LIST_BIT == GL_LIST_BIT &&
              COLOR_BUFFER_BIT == GL_COLOR_BUFFER_BIT && MODELVIEW_MATRIX == GL_MODELVIEW_MATRIX &&
              POLYGON_MODE == GL_POLYGON_MODE && FB_POLYGON == GL_POLYGON_TOKEN &&
              FB_PASS_THROUGH == GL_PASS_THROUGH_TOKEN && FB_LINE_RESET == GL_LINE_RESET_TOKEN &&
              POLYGON_OFFSET_FILL == GL_POLYGON_OFFSET_FILL && LIST_BASE == GL_LIST_BASE &&
              CURRENT_RASTER_POSITION == GL_CURRENT_RASTER_POSITION &&
              MODELVIEW_STACK_DEPTH == GL_MODELVIEW_STACK_DEPTH && LIGHT0 == GL_LIGHT0 &&
              COLOR_MATERIAL == GL_COLOR_MATERIAL && NORMALIZE == GL_NORMALIZE,
              "the program's GL enumerants are those of the GL headers");

void Begin(Enum modo) {
  cierra();
  glBegin(modo);
}
void End() {
  cierra();
  glEnd();
}
void Vertex3f(float x, float y, float z) {
  cierra();
  glVertex3f(x, y, z);
}
void Vertex2f(float x, float y) {
  cierra();
  glVertex2f(x, y);
}
void Color3f(float r, float g, float b) {
  cierra();
  glColor3f(r, g, b);
}
void Color4f(float r, float g, float b, float a) {
  cierra();
  glColor4f(r, g, b, a);
}
void Normal3f(float x, float y, float z) {
  cierra();
  glNormal3f(x, y, z);
}
void RasterPos3f(float x, float y, float z) {
  cierra();
  glRasterPos3f(x, y, z);
}
void RasterPos2f(float x, float y) {
  cierra();
  glRasterPos2f(x, y);
}
void LineWidth(float w) {
  cierra();
  glLineWidth(w);
}
void LineStipple(int factor, unsigned short patron) {
  cierra();
  glLineStipple(factor, patron);
}
void PointSize(float s) {
  cierra();
  glPointSize(s);
}
void Enable(Enum cap) {
  cierra();
  glEnable(cap);
}
void Disable(Enum cap) {
  cierra();
  glDisable(cap);
}
bool IsEnabled(Enum cap) {
  cierra();
  return glIsEnabled(cap) == GL_TRUE;
}
void PolygonMode(Enum cara, Enum modo) {
  cierra();
  glPolygonMode(cara, modo);
}
void BlendFunc(Enum src, Enum dst) {
  cierra();
  glBlendFunc(src, dst);
}
void ShadeModel(Enum modo) {
  cierra();
  glShadeModel(modo);
}

void MatrixMode(Enum modo) {
  cierra();
  glMatrixMode(modo);
}
void LoadIdentity() {
  cierra();
  glLoadIdentity();
}
void PushMatrix() {
  cierra();
  glPushMatrix();
}
void PopMatrix() {
  cierra();
  glPopMatrix();
}
void Translatef(float x, float y, float z) {
  cierra();
  glTranslatef(x, y, z);
}
void Translated(double x, double y, double z) {
  cierra();
  glTranslated(x, y, z);
}
void Rotatef(float a, float x, float y, float z) {
  cierra();
  glRotatef(a, x, y, z);
}
void Rotated(double a, double x, double y, double z) {
  cierra();
  glRotated(a, x, y, z);
}
void Scalef(float x, float y, float z) {
  cierra();
  glScalef(x, y, z);
}
void Scaled(double x, double y, double z) {
  cierra();
  glScaled(x, y, z);
}
void Ortho(double l, double r, double b, double t, double n, double f) {
  cierra();
  glOrtho(l, r, b, t, n, f);
}
void Perspective(double fovy, double aspecto, double cerca, double lejos) {
  cierra();
  gluPerspective(fovy, aspecto, cerca, lejos);
}
void MultMatrixd(const double* m) {
  cierra();
  glMultMatrixd(m);
}
void Viewport(int x, int y, int w, int h) {
  cierra();
  glViewport(x, y, w, h);
}
void Scissor(int x, int y, int w, int h) {
  cierra();
  glScissor(x, y, w, h);
}
void ClipPlane(Enum plano, const double ecuacion[4]) {
  cierra();
  glClipPlane(plano, ecuacion);
}

void ClearColor(float r, float g, float b, float a) {
  cierra();
  glClearColor(r, g, b, a);
}
void Clear(unsigned int mascara) {
  cierra();
  glClear(mascara);
}
void Flush() {
  cierra();
  glFlush();
}
void Finish() {
  cierra();
  glFinish();
}

void FijaModoDirecto(bool activo) {
  cierra();
  directo = activo;
}
bool EnDibujoDirecto() { return directo; }

unsigned int GenLists(int n) {
  cierra();
  return glGenLists(n);
}
void DeleteLists(unsigned int lista, int n) {
  cierra();
  glDeleteLists(lista, n);
}
bool IsList(unsigned int lista) {
  cierra();
  return glIsList(lista) == GL_TRUE;
}
void NewList(unsigned int lista, Enum modo) {
  cierra();
  if (!directo) glNewList(lista, modo);
}
namespace {
void (*alCerrarLista)() = nullptr;
}  // namespace
void FijaAlCerrarLista(void (*alCerrar)()) { alCerrarLista = alCerrar; }
void EndList() {
  cierra();
  if (!directo) glEndList();
  // The glyph lists that the closed list calls exist before it is first drawn.
  if (alCerrarLista) alCerrarLista();
}
void CallList(unsigned int lista) {
  cierra();
  glCallList(lista);
}
void ListBase(unsigned int base) {
  cierra();
  glListBase(base);
}
void CallListsBytes(int n, const unsigned char* codigos) {
  cierra();
  glCallLists(n, GL_UNSIGNED_BYTE, codigos);
}
void PushAttrib(unsigned int mascara) {
  cierra();
  glPushAttrib(mascara);
}
void PopAttrib() {
  cierra();
  glPopAttrib();
}

void MueveRaster(float dx, float dy) {
  cierra();
  // A bitmap of one clear pixel: compiled into a display list, a bitmap of no size loses its move.
  static const GLubyte nada[4] = {0, 0, 0, 0};
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
  glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
  glBitmap(1, 1, 0, 0, dx, dy, nada);
  glPopClientAttrib();
}

void GetDoublev(Enum que, double* v) {
  cierra();
  glGetDoublev(que, v);
}
void GetIntegerv(Enum que, int* v) {
  cierra();
  glGetIntegerv(que, v);
}
Enum GetError() {
  cierra();
  return glGetError();
}

namespace {

GLenum estiloGLU(Estilo estilo) {
  switch (estilo) {
    case Estilo::Lineas: return GLU_LINE;
    case Estilo::Puntos: return GLU_POINT;
    case Estilo::Silueta: return GLU_SILHOUETTE;
    default: return GLU_FILL;
  }
}

}  // namespace

void Cilindro(double base, double tope, double largo, int facetas, int pilas, Estilo estilo) {
  cierra();
  GLUquadric* q = gluNewQuadric();
  if (!q) return;
  gluQuadricDrawStyle(q, estiloGLU(estilo));
  gluQuadricNormals(q, GLU_SMOOTH);
  gluCylinder(q, base, tope, largo, facetas, pilas);
  gluDeleteQuadric(q);
}

void Esfera(double radio, int facetas, int pilas, Estilo estilo) {
  cierra();
  GLUquadric* q = gluNewQuadric();
  if (!q) return;
  gluQuadricDrawStyle(q, estiloGLU(estilo));
  gluQuadricNormals(q, GLU_SMOOTH);
  gluSphere(q, radio, facetas, pilas);
  gluDeleteQuadric(q);
}

void Disco(double interior, double exterior, int facetas, int anillos, Estilo estilo, bool haciaAbajo) {
  cierra();
  GLUquadric* q = gluNewQuadric();
  if (!q) return;
  gluQuadricDrawStyle(q, estiloGLU(estilo));
  gluQuadricNormals(q, GLU_SMOOTH);
  gluQuadricOrientation(q, haciaAbajo ? GLU_INSIDE : GLU_OUTSIDE);
  gluDisk(q, interior, exterior, facetas, anillos);
  gluDeleteQuadric(q);
}

void MiraA(double ox, double oy, double oz, double cx, double cy, double cz, double ux, double uy,
           double uz) {
  cierra();
  gluLookAt(ox, oy, oz, cx, cy, cz, ux, uy, uz);
}

void Lightfv(Enum luz, Enum parametro, const float* valores) {
  cierra();
  glLightfv(luz, parametro, valores);
}
void GetLightfv(Enum luz, Enum parametro, float* valores) {
  cierra();
  glGetLightfv(luz, parametro, valores);
}
void GetMaterialfv(Enum cara, Enum parametro, float* valores) {
  cierra();
  glGetMaterialfv(cara, parametro, valores);
}
void Materialf(Enum cara, Enum parametro, float valor) {
  cierra();
  glMaterialf(cara, parametro, valor);
}
void ColorMaterial(Enum cara, Enum modo) {
  cierra();
  glColorMaterial(cara, modo);
}
void DepthFunc(Enum funcion) {
  cierra();
  glDepthFunc(funcion);
}
void ClearDepth(double d) {
  cierra();
  glClearDepth(d);
}
void DepthRange(double cerca, double lejos) {
  cierra();
  glDepthRange(cerca, lejos);
}

void SelectBuffer(int n, unsigned int* buffer) {
  cierra();
  glSelectBuffer(n, buffer);
}
int RenderModeSelect() {
  cierra();
  return glRenderMode(GL_SELECT);
}
int RenderModeRender() {
  cierra();
  return glRenderMode(GL_RENDER);
}
void InitNames() {
  cierra();
  glInitNames();
}
void PushName(unsigned int nombre) {
  cierra();
  glPushName(nombre);
}
void LoadName(unsigned int nombre) {
  cierra();
  glLoadName(nombre);
}
void PickMatrix(double x, double y, double ancho, double alto, const int* viewport) {
  cierra();
  GLint vp[4] = {viewport[0], viewport[1], viewport[2], viewport[3]};
  gluPickMatrix(x, y, ancho, alto, vp);
}

std::vector<float> Retroalimentacion(const std::function<void()>& dibujo, int tamano) {
  cierra();
  std::vector<float> buffer(static_cast<size_t>(tamano));
  glFeedbackBuffer(tamano, GL_3D_COLOR, buffer.data());
  glRenderMode(GL_FEEDBACK);
  dibujo();
  cierra();
  const int n = glRenderMode(GL_RENDER);
  buffer.resize(n < 0 ? static_cast<size_t>(tamano) : static_cast<size_t>(n));
  return buffer;
}

// ---- Marked texts --------------------------------------------------------------------------

namespace {

// Marks are small whole numbers above this base: pass-through tokens are floats, exact up to
// 2^24, and the PostScript writer's own tokens are far below.
constexpr float BaseMarcas = 1000000.0f;
constexpr size_t MaxMarcas = 8000000;

struct TablaTextos {
  std::vector<TextoMarcado> textos;
  std::map<std::tuple<std::string, int, bool, int, float, float, float>, size_t> indice;
};

TablaTextos& tabla() {
  static TablaTextos t;
  return t;
}

}  // namespace

void MarcaTexto(const TextoMarcado& t) {
  cierra();
  auto& tb = tabla();
  // The same text is kept once, so that redrawing the same labels does not grow the table.
  auto clave = std::make_tuple(t.texto, t.cara, t.negrita, t.alto, t.r, t.g, t.b);
  auto it = tb.indice.find(clave);
  size_t i;
  if (it != tb.indice.end()) {
    i = it->second;
  } else {
    if (tb.textos.size() >= MaxMarcas) return;
    i = tb.textos.size();
    tb.textos.push_back(t);
    tb.indice.emplace(std::move(clave), i);
  }
  glPassThrough(BaseMarcas + static_cast<float>(i));
  glBitmap(0, 0, 0, 0, 0, 0, nullptr);
}

const TextoMarcado* textoDeMarca(float marca) {
  if (marca < BaseMarcas) return nullptr;
  const size_t i = static_cast<size_t>(marca - BaseMarcas);
  auto& tb = tabla();
  return i < tb.textos.size() ? &tb.textos[i] : nullptr;
}

}  // namespace korvane::gl
