// The OpenGL 1.1 and GLU calls of the drawing code, passed straight to the system's GL.
#include <GL/gl.h>
#include <GL/glu.h>

#include <map>
#include <tuple>

#include "platform/gl/gl.h"

namespace korvane::gl {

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

void Begin(Enum modo) { glBegin(modo); }
void End() { glEnd(); }
void Vertex3f(float x, float y, float z) { glVertex3f(x, y, z); }
void Vertex2f(float x, float y) { glVertex2f(x, y); }
void Vertex3d(double x, double y, double z) { glVertex3d(x, y, z); }
void Color3f(float r, float g, float b) { glColor3f(r, g, b); }
void Color4f(float r, float g, float b, float a) { glColor4f(r, g, b, a); }
void Normal3f(float x, float y, float z) { glNormal3f(x, y, z); }
void RasterPos3f(float x, float y, float z) { glRasterPos3f(x, y, z); }
void RasterPos2f(float x, float y) { glRasterPos2f(x, y); }
void LineWidth(float w) { glLineWidth(w); }
void LineStipple(int factor, unsigned short patron) { glLineStipple(factor, patron); }
void PointSize(float s) { glPointSize(s); }
void Enable(Enum cap) { glEnable(cap); }
void Disable(Enum cap) { glDisable(cap); }
bool IsEnabled(Enum cap) { return glIsEnabled(cap) == GL_TRUE; }
void PolygonMode(Enum cara, Enum modo) { glPolygonMode(cara, modo); }
void CullFace(Enum cara) { glCullFace(cara); }
void FrontFace(Enum sentido) { glFrontFace(sentido); }
void BlendFunc(Enum src, Enum dst) { glBlendFunc(src, dst); }
void ShadeModel(Enum modo) { glShadeModel(modo); }
void PolygonOffset(float factor, float unidades) { glPolygonOffset(factor, unidades); }

void MatrixMode(Enum modo) { glMatrixMode(modo); }
void LoadIdentity() { glLoadIdentity(); }
void PushMatrix() { glPushMatrix(); }
void PopMatrix() { glPopMatrix(); }
void Translatef(float x, float y, float z) { glTranslatef(x, y, z); }
void Translated(double x, double y, double z) { glTranslated(x, y, z); }
void Rotatef(float a, float x, float y, float z) { glRotatef(a, x, y, z); }
void Rotated(double a, double x, double y, double z) { glRotated(a, x, y, z); }
void Scalef(float x, float y, float z) { glScalef(x, y, z); }
void Scaled(double x, double y, double z) { glScaled(x, y, z); }
void Ortho(double l, double r, double b, double t, double n, double f) { glOrtho(l, r, b, t, n, f); }
void Perspective(double fovy, double aspecto, double cerca, double lejos) {
  gluPerspective(fovy, aspecto, cerca, lejos);
}
void MultMatrixd(const double* m) { glMultMatrixd(m); }
void Viewport(int x, int y, int w, int h) { glViewport(x, y, w, h); }
void Scissor(int x, int y, int w, int h) { glScissor(x, y, w, h); }

void ClearColor(float r, float g, float b, float a) { glClearColor(r, g, b, a); }
void Clear(unsigned int mascara) { glClear(mascara); }
void DrawBuffer(Enum buffer) {
  // An off-screen framebuffer object has no front or back buffer: it keeps its one target.
  GLint fbo = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &fbo);
  if (fbo == 0) glDrawBuffer(buffer);
}
void Flush() { glFlush(); }
void Finish() { glFinish(); }

unsigned int GenLists(int n) { return glGenLists(n); }
void DeleteLists(unsigned int lista, int n) { glDeleteLists(lista, n); }
bool IsList(unsigned int lista) { return glIsList(lista) == GL_TRUE; }
void NewList(unsigned int lista, Enum modo) { glNewList(lista, modo); }
void EndList() { glEndList(); }
void CallList(unsigned int lista) { glCallList(lista); }
void ListBase(unsigned int base) { glListBase(base); }
void CallListsBytes(int n, const unsigned char* codigos) {
  glCallLists(n, GL_UNSIGNED_BYTE, codigos);
}
void PushAttrib(unsigned int mascara) { glPushAttrib(mascara); }
void PopAttrib() { glPopAttrib(); }
void PassThrough(float marca) { glPassThrough(marca); }
void MarcaRaster() { glBitmap(0, 0, 0, 0, 0, 0, nullptr); }

void GetDoublev(Enum que, double* v) { glGetDoublev(que, v); }
void GetFloatv(Enum que, float* v) { glGetFloatv(que, v); }
void GetIntegerv(Enum que, int* v) { glGetIntegerv(que, v); }
Enum GetError() { return glGetError(); }

void Cilindro(double base, double tope, double largo, int facetas, int pilas, Estilo estilo) {
  GLUquadric* q = gluNewQuadric();
  if (!q) return;
  GLenum e = GLU_FILL;
  switch (estilo) {
    case Estilo::Relleno: e = GLU_FILL; break;
    case Estilo::Lineas: e = GLU_LINE; break;
    case Estilo::Puntos: e = GLU_POINT; break;
    case Estilo::Silueta: e = GLU_SILHOUETTE; break;
  }
  gluQuadricDrawStyle(q, e);
  gluQuadricNormals(q, GLU_SMOOTH);
  gluCylinder(q, base, tope, largo, facetas, pilas);
  gluDeleteQuadric(q);
}

void SelectBuffer(int n, unsigned int* buffer) { glSelectBuffer(n, buffer); }
int RenderModeSelect() { return glRenderMode(GL_SELECT); }
int RenderModeRender() { return glRenderMode(GL_RENDER); }
void InitNames() { glInitNames(); }
void PushName(unsigned int nombre) { glPushName(nombre); }
void LoadName(unsigned int nombre) { glLoadName(nombre); }
void PickMatrix(double x, double y, double ancho, double alto, const int* viewport) {
  GLint vp[4] = {viewport[0], viewport[1], viewport[2], viewport[3]};
  gluPickMatrix(x, y, ancho, alto, vp);
}

std::vector<float> Retroalimentacion(const std::function<void()>& dibujo, int tamano) {
  std::vector<float> buffer(static_cast<size_t>(tamano));
  glFeedbackBuffer(tamano, GL_3D_COLOR, buffer.data());
  glRenderMode(GL_FEEDBACK);
  dibujo();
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
