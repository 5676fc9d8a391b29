// The contexts of the drawing windows: the off-screen EGL hosts with their framebuffer objects,
// the table of window hosts, WglSelect and the read-back.
#define EGL_EGLEXT_PROTOTYPES
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <map>
#include <set>

#include "platform/gl/gl.h"
#include "platform/kit/kit.h"

namespace korvane::gl {

namespace {

std::string& error() {
  static std::string e;
  return e;
}

// The framebuffer-object entry points, looked up once (they are not GL 1.1).
struct FuncionesFBO {
  PFNGLGENFRAMEBUFFERSPROC genFramebuffers = nullptr;
  PFNGLDELETEFRAMEBUFFERSPROC deleteFramebuffers = nullptr;
  PFNGLBINDFRAMEBUFFERPROC bindFramebuffer = nullptr;
  PFNGLGENRENDERBUFFERSPROC genRenderbuffers = nullptr;
  PFNGLDELETERENDERBUFFERSPROC deleteRenderbuffers = nullptr;
  PFNGLBINDRENDERBUFFERPROC bindRenderbuffer = nullptr;
  PFNGLRENDERBUFFERSTORAGEPROC renderbufferStorage = nullptr;
  PFNGLFRAMEBUFFERRENDERBUFFERPROC framebufferRenderbuffer = nullptr;
  PFNGLCHECKFRAMEBUFFERSTATUSPROC checkFramebufferStatus = nullptr;
  bool cargadas = false;
};

// The EGL display and the root context: every off-screen context shares its lists with it, so
// that lists outlive the windows that compiled them. Made at the first off-screen host.
struct RaizEGL {
  bool intentado = false;
  EGLDisplay pantalla = EGL_NO_DISPLAY;
  EGLConfig config = nullptr;
  EGLContext raiz = EGL_NO_CONTEXT;
  FuncionesFBO fbo;
};

RaizEGL& raizEGL() {
  static RaizEGL r;
  return r;
}

template <typename F>
bool carga(F& f, const char* nombre) {
  f = reinterpret_cast<F>(eglGetProcAddress(nombre));
  return f != nullptr;
}

EGLContext creaContextoEGL(RaizEGL& r, EGLContext compartido) {
  const EGLint atributos[] = {EGL_CONTEXT_OPENGL_PROFILE_MASK,
                              EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT, EGL_NONE};
  return eglCreateContext(r.pantalla, r.config, compartido, atributos);
}

bool iniciaEGL() {
  RaizEGL& r = raizEGL();
  if (r.intentado) return r.raiz != EGL_NO_CONTEXT;
  r.intentado = true;
  if (r.pantalla != EGL_NO_DISPLAY && r.fbo.cargadas) {
    // Initialised in an earlier run of contexts: only the root is made again.
    r.raiz = creaContextoEGL(r, EGL_NO_CONTEXT);
    if (r.raiz == EGL_NO_CONTEXT) error() = "No se puede crear el contexto OpenGL de EGL";
    return r.raiz != EGL_NO_CONTEXT;
  }
  // The surfaceless platform needs no display server; the default display is the fallback.
  auto getPlatformDisplay =
      reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
  const char* extensiones = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
  if (getPlatformDisplay && extensiones &&
      std::string_view(extensiones).find("EGL_MESA_platform_surfaceless") != std::string_view::npos)
    r.pantalla = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  EGLint mayor = 0, menor = 0;
  if (r.pantalla == EGL_NO_DISPLAY || !eglInitialize(r.pantalla, &mayor, &menor)) {
    r.pantalla = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (r.pantalla == EGL_NO_DISPLAY || !eglInitialize(r.pantalla, &mayor, &menor)) {
      error() = "No se puede iniciar EGL";
      return false;
    }
  }
  if (!eglBindAPI(EGL_OPENGL_API)) {
    error() = "EGL no ofrece OpenGL";
    return false;
  }
  const EGLint pide[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_SURFACE_TYPE, EGL_DONT_CARE,
                         EGL_NONE};
  EGLint n = 0;
  if (!eglChooseConfig(r.pantalla, pide, &r.config, 1, &n) || n < 1) {
    error() = "EGL no tiene configuración para OpenGL";
    return false;
  }
  r.raiz = creaContextoEGL(r, EGL_NO_CONTEXT);
  if (r.raiz == EGL_NO_CONTEXT) {
    error() = "No se puede crear el contexto OpenGL de EGL";
    return false;
  }
  FuncionesFBO& f = r.fbo;
  f.cargadas = carga(f.genFramebuffers, "glGenFramebuffers") &&
               carga(f.deleteFramebuffers, "glDeleteFramebuffers") &&
               carga(f.bindFramebuffer, "glBindFramebuffer") &&
               carga(f.genRenderbuffers, "glGenRenderbuffers") &&
               carga(f.deleteRenderbuffers, "glDeleteRenderbuffers") &&
               carga(f.bindRenderbuffer, "glBindRenderbuffer") &&
               carga(f.renderbufferStorage, "glRenderbufferStorage") &&
               carga(f.framebufferRenderbuffer, "glFramebufferRenderbuffer") &&
               carga(f.checkFramebufferStatus, "glCheckFramebufferStatus");
  if (!f.cargadas) {
    eglDestroyContext(r.pantalla, r.raiz);
    r.raiz = EGL_NO_CONTEXT;
    error() = "OpenGL sin objetos de framebuffer";
    return false;
  }
  return true;
}

// An off-screen host: its own context (sharing the root's lists) drawing into a framebuffer
// object with colour and depth. Its "swap" is a flush: the picture stays in the colour buffer.
class AnfitrionEGL final : public Anfitrion {
 public:
  AnfitrionEGL(EGLContext c, int w, int h) : contexto_(c), ancho_(w), alto_(h) {}
  ~AnfitrionEGL() override {
    RaizEGL& r = raizEGL();
    if (contexto_ == EGL_NO_CONTEXT) return;
    if (fbo_ && eglMakeCurrent(r.pantalla, EGL_NO_SURFACE, EGL_NO_SURFACE, contexto_)) {
      r.fbo.deleteFramebuffers(1, &fbo_);
      GLuint rb[2] = {color_, profundidad_};
      r.fbo.deleteRenderbuffers(2, rb);
    }
    eglMakeCurrent(r.pantalla, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(r.pantalla, contexto_);
  }
  bool haceActual() override {
    RaizEGL& r = raizEGL();
    if (!kit::sinVentanas()) kit::sueltaContextoVentanas();
    if (!eglMakeCurrent(r.pantalla, EGL_NO_SURFACE, EGL_NO_SURFACE, contexto_)) {
      error() = "No se puede activar el contexto OpenGL de EGL";
      return false;
    }
    if (!fbo_ || cambiado_) return preparaFBO();
    r.fbo.bindFramebuffer(GL_FRAMEBUFFER, fbo_);
    return true;
  }
  // Nobody shows the picture: it is finished before the frame ends, so that the renderer's
  // threads never fall behind the next frames (on a busy machine the software renderer then
  // keeps a queue of frames, and their memory, that grows by every frame drawn in a session).
  void terminaCuadro(bool) override { glFinish(); }
  void redimensiona(int w, int h) override {
    w = std::max(1, w);
    h = std::max(1, h);
    if (w != ancho_ || h != alto_) cambiado_ = true;
    ancho_ = w;
    alto_ = h;
  }
  int ancho() const override { return ancho_; }
  int alto() const override { return alto_; }
  int grupo() const override { return 1; }

 private:
  bool preparaFBO() {
    FuncionesFBO& f = raizEGL().fbo;
    if (!fbo_) {
      f.genFramebuffers(1, &fbo_);
      f.genRenderbuffers(1, &color_);
      f.genRenderbuffers(1, &profundidad_);
    }
    f.bindFramebuffer(GL_FRAMEBUFFER, fbo_);
    f.bindRenderbuffer(GL_RENDERBUFFER, color_);
    f.renderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, ancho_, alto_);
    f.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    f.bindRenderbuffer(GL_RENDERBUFFER, profundidad_);
    f.renderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, ancho_, alto_);
    f.framebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              profundidad_);
    cambiado_ = false;
    if (f.checkFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      error() = "El framebuffer fuera de pantalla no está completo";
      return false;
    }
    glDrawBuffer(GL_COLOR_ATTACHMENT0);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    return true;
  }

  EGLContext contexto_;
  int ancho_, alto_;
  GLuint fbo_ = 0, color_ = 0, profundidad_ = 0;
  bool cambiado_ = false;
};

// An on-screen host: the window backend's GL pane of the window, whose context the kit makes
// current; its contexts share their lists among themselves (one group).
class AnfitrionPantalla final : public Anfitrion {
 public:
  explicit AnfitrionPantalla(int ventana) : ventana_(ventana) {}
  bool haceActual() override {
    RaizEGL& r = raizEGL();
    if (r.pantalla != EGL_NO_DISPLAY && eglGetCurrentContext() != EGL_NO_CONTEXT)
      eglMakeCurrent(r.pantalla, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (kit::contextoVentana(ventana_)) return true;
    error() = "La ventana no tiene aún contexto OpenGL";
    return false;
  }
  void terminaCuadro(bool dobleBuffer) override {
    if (dobleBuffer)
      kit::intercambiaBuffers(ventana_);
    else
      glFlush();
  }
  void redimensiona(int, int) override {}
  int ancho() const override {
    int w = 1, h = 1;
    kit::tamanoVentana(ventana_, w, h);
    return std::max(1, w);
  }
  int alto() const override {
    int w = 1, h = 1;
    kit::tamanoVentana(ventana_, w, h);
    return std::max(1, h);
  }
  // Even numbers from 2, one for each share group the window system starts (the off-screen
  // contexts are group 1).
  int grupo() const override { return 2 + 2 * kit::grupoContextosPantalla(); }
  bool enPantalla() const override { return true; }

 private:
  int ventana_;
};

struct EntradaVentana {
  std::unique_ptr<Anfitrion> anfitrion;
  Dibujo dibujo;
  bool iniciado = false;
  bool debido = false;
};

struct EstadoContextos {
  std::map<int, EntradaVentana> ventanas;
  std::function<void()> inicio;
  std::set<int> gruposPreparados;
  int actual = 0;
  bool dobleBuffer = true;
};

EstadoContextos& estado() {
  static EstadoContextos e;
  return e;
}

// The layer lists of the model window have fixed numbers; compiling them empty in a new share
// group makes them used, so that glGenLists (the glyph lists) never returns them.
void reservaListasFijas(int grupo) {
  if (!estado().gruposPreparados.insert(grupo).second) return;
  for (GLuint id = 2302; id <= 2313; ++id) {
    if (glIsList(id)) continue;
    glNewList(id, GL_COMPILE);
    glEndList();
  }
}

}  // namespace

const std::string& ultimoError() { return error(); }

std::unique_ptr<Anfitrion> creaAnfitrionFueraPantalla(int ancho, int alto) {
  if (!iniciaEGL()) return nullptr;
  RaizEGL& r = raizEGL();
  EGLContext c = creaContextoEGL(r, r.raiz);
  if (c == EGL_NO_CONTEXT) {
    error() = "No se puede crear el contexto OpenGL de EGL";
    return nullptr;
  }
  return std::make_unique<AnfitrionEGL>(c, std::max(1, ancho), std::max(1, alto));
}

void fijaInicioContexto(std::function<void()> inicio) { estado().inicio = std::move(inicio); }

Anfitrion* anfitrionDe(int ventana) {
  auto& e = estado();
  auto it = e.ventanas.find(ventana);
  if (it != e.ventanas.end() && it->second.anfitrion) return it->second.anfitrion.get();
  int w = 1, h = 1;
  kit::tamanoVentana(ventana, w, h);
  std::unique_ptr<Anfitrion> a;
  // With windows, a window that draws with OpenGL is the backend's pane.
  if (!kit::sinVentanas() && e.ventanas.count(ventana) && e.ventanas[ventana].dibujo)
    a = std::make_unique<AnfitrionPantalla>(ventana);
  if (!a) a = creaAnfitrionFueraPantalla(w, h);
  if (!a) return nullptr;
  auto& entrada = e.ventanas[ventana];
  entrada.anfitrion = std::move(a);
  entrada.iniciado = false;
  return entrada.anfitrion.get();
}

bool tieneContexto(int ventana) {
  auto it = estado().ventanas.find(ventana);
  return it != estado().ventanas.end() && it->second.anfitrion;
}

void ponAnfitrion(int ventana, std::unique_ptr<Anfitrion> anfitrion) {
  auto& entrada = estado().ventanas[ventana];
  entrada.anfitrion = std::move(anfitrion);
  entrada.iniciado = false;
}

void liberaVentana(int ventana) {
  CierraLote();
  auto& e = estado();
  if (e.actual == ventana) e.actual = 0;
  e.ventanas.erase(ventana);
}

namespace {
int& contadorGeneracion() {
  static int g = 0;
  return g;
}
}  // namespace

int generacion() { return contadorGeneracion(); }

void LiberaGL() {
  CierraLote();
  ++contadorGeneracion();
  auto& e = estado();
  e.ventanas.clear();
  e.actual = 0;
  e.gruposPreparados.clear();
  RaizEGL& r = raizEGL();
  if (r.raiz != EGL_NO_CONTEXT) {
    eglMakeCurrent(r.pantalla, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(r.pantalla, r.raiz);
    r.raiz = EGL_NO_CONTEXT;
  }
  // The display stays initialised (a later window takes it again): terminating it unloads
  // the driver, whose few allocations of its own then read as leaks of an unknown module.
  const EGLDisplay pantalla = r.pantalla;
  const EGLConfig config = r.config;
  const FuncionesFBO fbo = r.fbo;
  r = RaizEGL{};
  if (pantalla != EGL_NO_DISPLAY) {
    r.pantalla = pantalla;
    r.config = config;
    r.fbo = fbo;
  }
}

int WglSelect(int tipo, int ventana, int opcion) {
  CierraLote();  // the open batch belongs to the context being left
  auto& e = estado();
  if (tipo != 1) {
    error() = "Tipo de ventana OpenGL no válido";
    return 1;
  }
  Anfitrion* a = anfitrionDe(ventana);
  if (!a) return 1;
  int w = 1, h = 1;
  kit::tamanoVentana(ventana, w, h);
  a->redimensiona(w, h);
  if (!a->haceActual()) return 1;
  kit::seleccionaVentana(ventana);
  e.actual = ventana;
  e.dobleBuffer = opcion == 2;
  auto& entrada = e.ventanas[ventana];
  if (!entrada.iniciado) {
    entrada.iniciado = true;
    reservaListasFijas(a->grupo());
    if (e.inicio) e.inicio();
  }
  return 0;
}

int ventanaActualGL() { return estado().actual; }
bool dobleBufferActual() { return estado().dobleBuffer; }
bool hayContextoActual() { return estado().actual != 0; }

void terminaCuadro() {
  CierraLote();
  auto& e = estado();
  auto it = e.ventanas.find(e.actual);
  if (it == e.ventanas.end() || !it->second.anfitrion) return;
  it->second.anfitrion->terminaCuadro(e.dobleBuffer);
}

void fijaDibujo(int ventana, Dibujo dibujo) {
  const bool hay = static_cast<bool>(dibujo);
  estado().ventanas[ventana].dibujo = std::move(dibujo);
  // With windows the pane repaints itself through the same routine: FLTK has made its context
  // current and the kit swaps after it.
  if (!kit::sinVentanas()) {
    if (hay)
      kit::fijaDibujo(ventana, [ventana](kit::Ventana, int, int) { dibujaVentana(ventana, false); });
    else
      kit::fijaDibujo(ventana, {});
  }
}

void fijaDebido(int ventana, bool debido) {
  auto& e = estado();
  auto it = e.ventanas.find(ventana);
  if (it != e.ventanas.end())
    it->second.debido = debido;
  else if (debido)
    e.ventanas[ventana].debido = true;
}

bool debido(int ventana) {
  auto it = estado().ventanas.find(ventana);
  return it != estado().ventanas.end() && it->second.debido;
}

bool pasadaOrdinaria() {
  if (EnDibujoDirecto()) return false;
  if (!hayContextoActual()) return true;
  CierraLote();
  GLint lista = 0, modo = GL_RENDER;
  glGetIntegerv(GL_LIST_INDEX, &lista);
  glGetIntegerv(GL_RENDER_MODE, &modo);
  return lista == 0 && modo == GL_RENDER;
}

void DibujoDirecto(bool activo) {
  CierraLote();
  // The windows owed are drawn as usual before the lists stop being compiled.
  if (activo && !EnDibujoDirecto()) dibujaDebidos();
  FijaModoDirecto(activo);
}

void dibujaDebidos() {
  std::vector<int> debidas;
  for (const auto& [v, entrada] : estado().ventanas)
    if (entrada.debido && entrada.dibujo) debidas.push_back(v);
  for (int v : debidas) {
    dibujaVentana(v, false);
    fijaDebido(v, false);
  }
}

bool tieneDibujo(int ventana) {
  auto it = estado().ventanas.find(ventana);
  return it != estado().ventanas.end() && it->second.dibujo;
}

bool dibujaVentana(int ventana, bool terminar) {
  auto& e = estado();
  auto it = e.ventanas.find(ventana);
  if (it == e.ventanas.end() || !it->second.dibujo) return false;
  if (WglSelect(1, ventana, e.dobleBuffer ? 2 : 0) != 0) return false;
  Dibujo d = it->second.dibujo;  // the routine may replace itself
  d(terminar);
  CierraLote();
  return true;
}

Imagen leePixeles() {
  CierraLote();
  Imagen im;
  GLint vp[4] = {0, 0, 0, 0};
  auto& e = estado();
  auto it = e.ventanas.find(e.actual);
  if (it != e.ventanas.end() && it->second.anfitrion) {
    vp[2] = it->second.anfitrion->ancho();
    vp[3] = it->second.anfitrion->alto();
  } else {
    glGetIntegerv(GL_VIEWPORT, vp);
  }
  im.ancho = std::max(0, vp[2]);
  im.alto = std::max(0, vp[3]);
  std::vector<std::uint8_t> filas(static_cast<size_t>(im.ancho) * im.alto * 3);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, im.ancho, im.alto, GL_RGB, GL_UNSIGNED_BYTE, filas.data());
  // OpenGL gives the bottom row first; images are kept from the top.
  im.rgb.resize(filas.size());
  const size_t fila = static_cast<size_t>(im.ancho) * 3;
  for (int y = 0; y < im.alto; ++y)
    std::copy_n(&filas[static_cast<size_t>(im.alto - 1 - y) * fila], fila, &im.rgb[y * fila]);
  return im;
}

bool imagenVentana(int ventana, Imagen& imagen) {
  auto& e = estado();
  auto it = e.ventanas.find(ventana);
  // A window that was never drawn (its picture owed while nobody saw it) gets its context when
  // its routine draws it now.
  if (it == e.ventanas.end() || (!it->second.anfitrion && !it->second.dibujo)) {
    error() = "La ventana no tiene contexto OpenGL";
    return false;
  }
  if (it->second.dibujo) {
    if (!dibujaVentana(ventana, false)) return false;
    it = e.ventanas.find(ventana);
    // The frame was drawn into the back buffer (or the framebuffer object): read it there.
    if (it->second.anfitrion->enPantalla()) glReadBuffer(GL_BACK);
  } else {
    if (WglSelect(1, ventana, e.dobleBuffer ? 2 : 0) != 0) return false;
    if (it->second.anfitrion->enPantalla()) glReadBuffer(GL_FRONT);
  }
  glFinish();
  imagen = leePixeles();
  return true;
}

}  // namespace korvane::gl
