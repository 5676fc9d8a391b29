// FreeType faces found by fontconfig, and the bitmap and outline glyph lists built from them.
#include <GL/gl.h>
#include <GL/glu.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <array>
#include <cmath>
#include <deque>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "platform/fonts/fonts.h"
#include "platform/gl/gl.h"
#include "platform/rt/numeros.h"

namespace korvane::fuentes {

namespace {

constexpr int Primero = 32;
constexpr int Cuantos = 224;

// Unicode of the CP1252 codes 128..159 (0 where the code page has none).
constexpr unsigned CP1252Alto[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

unsigned unicode(int codigo) {
  if (codigo >= 128 && codigo < 160) return CP1252Alto[codigo - 128];
  return static_cast<unsigned>(codigo);
}

std::string& error() {
  static std::string e;
  return e;
}

std::string& aviso() {
  static std::string a;
  return a;
}

const char* familia(int cara) {
  switch (cara) {
    case 1: return "DejaVu Serif";
    case 2: return "DejaVu Sans Mono";
    case 3: return "DejaVu Sans";
    case 4: return "DejaVu Serif";
    default: return nullptr;
  }
}

// One face file at one weight, loaded once per run.
struct Cara {
  FT_Face face = nullptr;
  float celda = 1.0f;     // (ascender - descender) / units per em
  float anchoMedio = 0.5f;  // average advance / units per em
};

struct Biblioteca {
  FT_Library ft = nullptr;
  bool intentado = false;
  bool avisado = false;
  std::map<std::pair<int, bool>, Cara> caras;
  std::map<std::pair<int, bool>, std::string> archivos;
};

Biblioteca& bib() {
  static Biblioteca b;
  return b;
}

std::string buscaArchivo(FcConfig* cfg, const char* fam, bool negrita, std::string* familiaHallada) {
  FcPattern* p = FcPatternCreate();
  FcPatternAddString(p, FC_FAMILY, reinterpret_cast<const FcChar8*>(fam));
  FcPatternAddInteger(p, FC_WEIGHT, negrita ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(p, FC_SLANT, FC_SLANT_ROMAN);
  FcPatternAddBool(p, FC_OUTLINE, FcTrue);
  FcConfigSubstitute(cfg, p, FcMatchPattern);
  FcDefaultSubstitute(p);
  FcResult r;
  FcPattern* m = FcFontMatch(cfg, p, &r);
  std::string archivo;
  if (m) {
    FcChar8* f = nullptr;
    FcChar8* fa = nullptr;
    if (FcPatternGetString(m, FC_FILE, 0, &f) == FcResultMatch) archivo = reinterpret_cast<char*>(f);
    if (familiaHallada && FcPatternGetString(m, FC_FAMILY, 0, &fa) == FcResultMatch)
      *familiaHallada = reinterpret_cast<char*>(fa);
    FcPatternDestroy(m);
  }
  FcPatternDestroy(p);
  return archivo;
}

// Every face and weight is looked up once, in a configuration of our own (the window
// backend's toolkit keeps the process-wide one), released afterwards.
void buscaCaras() {
  Biblioteca& b = bib();
  if (!b.archivos.empty()) return;
  FcConfig* cfg = FcInitLoadConfigAndFonts();
  for (int cara = 1; cara <= 4; ++cara)
    for (bool negrita : {false, true}) {
      std::string archivo;
      if (cfg) {
        std::string hallada;
        archivo = buscaArchivo(cfg, familia(cara), negrita, &hallada);
        if (archivo.empty() || hallada != familia(cara)) {
          // Not installed: DejaVu Sans serves, and the user is told once in the run.
          if (!b.avisado) {
            b.avisado = true;
            aviso() = std::string("Fuente ") + familia(cara) + " no disponible; se usa DejaVu Sans";
          }
          std::string otra = buscaArchivo(cfg, "DejaVu Sans", negrita, nullptr);
          if (!otra.empty()) archivo = otra;
        }
      }
      b.archivos.emplace(std::make_pair(cara, negrita), archivo);
    }
  if (cfg) FcConfigDestroy(cfg);
}

const std::string& archivoDe(int cara, bool negrita) {
  buscaCaras();
  return bib().archivos[std::make_pair(cara, negrita)];
}

Cara* caraDe(int cara, bool negrita) {
  Biblioteca& b = bib();
  auto clave = std::make_pair(cara, negrita);
  auto it = b.caras.find(clave);
  if (it != b.caras.end()) return &it->second;
  if (!b.ft) {
    if (b.intentado) return nullptr;
    b.intentado = true;
    if (FT_Init_FreeType(&b.ft) != 0) {
      b.ft = nullptr;
      error() = "No se puede iniciar FreeType";
      return nullptr;
    }
  }
  const std::string& archivo = archivoDe(cara, negrita);
  Cara c;
  if (archivo.empty() || FT_New_Face(b.ft, archivo.c_str(), 0, &c.face) != 0) {
    error() = "No hay archivo de fuente para " + std::string(familia(cara));
    return nullptr;
  }
  const float upem = c.face->units_per_EM > 0 ? c.face->units_per_EM : 2048.0f;
  const float celda = static_cast<float>(c.face->ascender - c.face->descender) / upem;
  c.celda = celda > 0.0f ? celda : 1.0f;
  if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(c.face, FT_SFNT_OS2));
      os2 && os2->xAvgCharWidth > 0)
    c.anchoMedio = os2->xAvgCharWidth / upem;
  return &b.caras.emplace(clave, c).first->second;
}

// ---- Bitmap glyphs ------------------------------------------------------------------------

struct GlifoBitmap {
  int ancho = 0, filas = 0;
  float xorig = 0, yorig = 0, xmove = 0, ymove = 0;
  std::vector<GLubyte> bits;  // rows from the bottom, one byte aligned
};

using ClaveBitmap = std::tuple<int, bool, int, int, int>;

std::map<ClaveBitmap, std::vector<GlifoBitmap>>& cacheBitmaps() {
  static std::map<ClaveBitmap, std::vector<GlifoBitmap>> c;
  return c;
}

// Horizontal factor that gives the face's average advance the requested width.
float factorAncho(const Cara& c, int alto, int ancho) {
  if (ancho <= 0 || alto <= 0) return 1.0f;
  const float medio = c.anchoMedio / c.celda * static_cast<float>(alto);
  return medio > 0.0f ? static_cast<float>(ancho) / medio : 1.0f;
}

const std::vector<GlifoBitmap>* bitmaps(const Fuente& f) {
  ClaveBitmap clave{f.cara, f.negrita, f.alto, f.ancho, f.decimas};
  auto& cache = cacheBitmaps();
  auto it = cache.find(clave);
  if (it != cache.end()) return &it->second;
  Cara* c = caraDe(f.cara, f.negrita);
  if (!c) return nullptr;
  const int alto = std::abs(f.alto);
  const FT_UInt em = static_cast<FT_UInt>(std::max(1.0f, std::round(alto / c->celda)));
  if (FT_Set_Pixel_Sizes(c->face, 0, em) != 0) {
    error() = "FreeType no acepta el tamaño de la fuente";
    return nullptr;
  }
  const double ang = f.decimas / 10.0 * kPi / 180.0;
  const double sx = factorAncho(*c, alto, f.ancho);
  FT_Matrix m;
  m.xx = static_cast<FT_Fixed>(std::lround(sx * std::cos(ang) * 65536.0));
  m.xy = static_cast<FT_Fixed>(std::lround(-std::sin(ang) * 65536.0));
  m.yx = static_cast<FT_Fixed>(std::lround(sx * std::sin(ang) * 65536.0));
  m.yy = static_cast<FT_Fixed>(std::lround(std::cos(ang) * 65536.0));
  FT_Set_Transform(c->face, &m, nullptr);
  std::vector<GlifoBitmap> glifos(Cuantos);
  for (int i = 0; i < Cuantos; ++i) {
    const unsigned u = unicode(Primero + i);
    GlifoBitmap& g = glifos[i];
    if (u == 0) continue;
    if (FT_Load_Char(c->face, u, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) continue;
    FT_GlyphSlot s = c->face->glyph;
    const FT_Bitmap& bm = s->bitmap;
    g.ancho = static_cast<int>(bm.width);
    g.filas = static_cast<int>(bm.rows);
    g.xorig = static_cast<float>(-s->bitmap_left);
    g.yorig = static_cast<float>(g.filas - s->bitmap_top);
    g.xmove = static_cast<float>(s->advance.x) / 64.0f;
    g.ymove = static_cast<float>(s->advance.y) / 64.0f;
    const int bytes = (g.ancho + 7) / 8;
    g.bits.assign(static_cast<size_t>(bytes) * g.filas, 0);
    for (int y = 0; y < g.filas; ++y) {
      const unsigned char* fila = bm.buffer + static_cast<ptrdiff_t>(y) * bm.pitch;
      if (bm.pixel_mode == FT_PIXEL_MODE_MONO) {
        std::copy_n(fila, bytes, &g.bits[static_cast<size_t>(g.filas - 1 - y) * bytes]);
      } else {
        for (int x = 0; x < g.ancho; ++x)
          if (fila[x] >= 128) g.bits[static_cast<size_t>(g.filas - 1 - y) * bytes + x / 8] |= 0x80 >> (x % 8);
      }
    }
  }
  FT_Set_Transform(c->face, nullptr, nullptr);
  return &cache.emplace(clave, std::move(glifos)).first->second;
}

// ---- Outline glyphs -----------------------------------------------------------------------

struct GlifoContorno {
  std::vector<std::vector<GLdouble>> contornos;  // x, y, z triples in cell units
  float avance = 0;                             // in cell units
};

struct Trazador {
  std::vector<std::vector<GLdouble>>* contornos;
  double escala;
  double x = 0, y = 0;
  void punto(double px, double py) {
    contornos->back().push_back(px * escala);
    contornos->back().push_back(py * escala);
    contornos->back().push_back(0.0);
    x = px;
    y = py;
  }
};

int mueve(const FT_Vector* p, void* u) {
  auto* t = static_cast<Trazador*>(u);
  t->contornos->emplace_back();
  t->punto(p->x, p->y);
  return 0;
}
int linea(const FT_Vector* p, void* u) {
  static_cast<Trazador*>(u)->punto(p->x, p->y);
  return 0;
}
int conica(const FT_Vector* c, const FT_Vector* p, void* u) {
  auto* t = static_cast<Trazador*>(u);
  const double x0 = t->x, y0 = t->y;
  constexpr int n = 6;
  for (int i = 1; i <= n; ++i) {
    const double s = static_cast<double>(i) / n, r = 1.0 - s;
    t->punto(r * r * x0 + 2 * r * s * c->x + s * s * p->x, r * r * y0 + 2 * r * s * c->y + s * s * p->y);
  }
  return 0;
}
int cubica(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* p, void* u) {
  auto* t = static_cast<Trazador*>(u);
  const double x0 = t->x, y0 = t->y;
  constexpr int n = 8;
  for (int i = 1; i <= n; ++i) {
    const double s = static_cast<double>(i) / n, r = 1.0 - s;
    t->punto(r * r * r * x0 + 3 * r * r * s * c1->x + 3 * r * s * s * c2->x + s * s * s * p->x,
             r * r * r * y0 + 3 * r * r * s * c1->y + 3 * r * s * s * c2->y + s * s * s * p->y);
  }
  return 0;
}

const std::vector<GlifoContorno>* contornos(int caraIndice, bool negrita) {
  static std::map<std::pair<int, bool>, std::vector<GlifoContorno>> cache;
  auto clave = std::make_pair(caraIndice, negrita);
  auto it = cache.find(clave);
  if (it != cache.end()) return &it->second;
  Cara* c = caraDe(caraIndice, negrita);
  if (!c) return nullptr;
  const double upem = c->face->units_per_EM > 0 ? c->face->units_per_EM : 2048.0;
  const double escala = 1.0 / (upem * c->celda);
  FT_Outline_Funcs fun{mueve, linea, conica, cubica, 0, 0};
  std::vector<GlifoContorno> glifos(Cuantos);
  for (int i = 0; i < Cuantos; ++i) {
    const unsigned u = unicode(Primero + i);
    if (u == 0) continue;
    if (FT_Load_Char(c->face, u, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP) != 0) continue;
    FT_GlyphSlot s = c->face->glyph;
    Trazador t{&glifos[i].contornos, escala};
    if (s->format == FT_GLYPH_FORMAT_OUTLINE) FT_Outline_Decompose(&s->outline, &fun, &t);
    glifos[i].avance = static_cast<float>(s->advance.x * escala);
  }
  return &cache.emplace(clave, std::move(glifos)).first->second;
}

// The tessellator's new vertices live until the glyph is done.
std::deque<std::array<GLdouble, 3>>& combinados() {
  static std::deque<std::array<GLdouble, 3>> d;
  return d;
}

void GLAPIENTRY tessBegin(GLenum t) { glBegin(t); }
void GLAPIENTRY tessEnd() { glEnd(); }
void GLAPIENTRY tessVertex(void* v) { glVertex3dv(static_cast<const GLdouble*>(v)); }
void GLAPIENTRY tessCombine(GLdouble c[3], void*[4], GLfloat[4], void** salida) {
  combinados().push_back({c[0], c[1], c[2]});
  *salida = combinados().back().data();
}

// One face of the glyph at depth z (its vertices are rewritten in place to that depth).
void cara(GLUtesselator* tess, std::vector<std::vector<GLdouble>>& cs, double z, double nz) {
  gluTessNormal(tess, 0, 0, nz);
  glNormal3d(0, 0, nz);
  gluTessBeginPolygon(tess, nullptr);
  for (auto& c : cs) {
    gluTessBeginContour(tess);
    for (size_t k = 0; k + 2 < c.size(); k += 3) {
      c[k + 2] = z;
      gluTessVertex(tess, &c[k], &c[k]);
    }
    gluTessEndContour(tess);
  }
  gluTessEndPolygon(tess);
}

void listaContorno(const GlifoContorno& g, double sx, double ang, GLUtesselator* tess) {
  const double co = std::cos(ang), si = std::sin(ang);
  std::vector<std::vector<GLdouble>> cs = g.contornos;
  for (auto& c : cs)
    for (size_t k = 0; k + 2 < c.size(); k += 3) {
      const double x = c[k] * sx, y = c[k + 1];
      c[k] = x * co - y * si;
      c[k + 1] = x * si + y * co;
    }
  if (!cs.empty()) {
    cara(tess, cs, 0.0, 1.0);
    cara(tess, cs, -ProfundidadContorno, -1.0);
    for (const auto& c : cs) {
      const size_t n = c.size() / 3;
      if (n < 2) continue;
      glBegin(GL_QUAD_STRIP);
      for (size_t k = 0; k <= n; ++k) {
        const size_t j = (k % n) * 3, sig = ((k + 1) % n) * 3;
        glNormal3d(c[sig + 1] - c[j + 1], -(c[sig] - c[j]), 0.0);
        glVertex3d(c[j], c[j + 1], 0.0);
        glVertex3d(c[j], c[j + 1], -ProfundidadContorno);
      }
      glEnd();
    }
  }
  combinados().clear();
  const double av = g.avance * sx;
  glTranslated(av * co, av * si, 0.0);
}

// The tessellator of the outline glyphs (nonzero rule); null, with the error, when GLU has none.
GLUtesselator* teselador() {
  GLUtesselator* tess = gluNewTess();
  if (!tess) {
    error() = "No hay teselador GLU";
    return nullptr;
  }
  gluTessProperty(tess, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_NONZERO);
  gluTessCallback(tess, GLU_TESS_BEGIN, reinterpret_cast<void(GLAPIENTRY*)()>(tessBegin));
  gluTessCallback(tess, GLU_TESS_END, reinterpret_cast<void(GLAPIENTRY*)()>(tessEnd));
  gluTessCallback(tess, GLU_TESS_VERTEX, reinterpret_cast<void(GLAPIENTRY*)()>(tessVertex));
  gluTessCallback(tess, GLU_TESS_COMBINE, reinterpret_cast<void(GLAPIENTRY*)()>(tessCombine));
  return tess;
}

// The font last built into each list base of each share of contexts: building the same font
// again is then free.
std::map<std::pair<int, unsigned>, std::tuple<int, bool, int, int, int, bool>>& hechas() {
  static std::map<std::pair<int, unsigned>, std::tuple<int, bool, int, int, int, bool>> h;
  return h;
}

}  // namespace

std::string nombreCara(int cara) {
  switch (cara) {
    case 1: return "Roman";
    case 2: return "Courier";
    case 3: return "Arial";
    case 4: return "Times New Roman";
    default: return "";
  }
}

int altoDigitos(const Fuente& f) {
  const auto* gs = bitmaps(f);
  if (!gs) return 0;
  int alto = 0;
  for (int c = '0'; c <= '9'; ++c) alto = std::max(alto, (*gs)[c - Primero].filas);
  return alto;
}

int celdaLegible(int cara, bool negrita, int pixeles) {
  static std::map<std::tuple<int, bool, int>, int> hechas;
  const auto clave = std::make_tuple(cara, negrita, pixeles);
  if (auto it = hechas.find(clave); it != hechas.end()) return it->second;
  // A cell is never lower than its digits: the search starts there.
  int celda = std::max(1, pixeles);
  Fuente f;
  f.cara = cara >= 1 && cara <= 4 ? cara : 3;
  f.negrita = negrita;
  for (; celda < 4 * pixeles + 8; ++celda) {
    f.alto = celda;
    const int h = altoDigitos(f);
    if (h == 0 || h >= pixeles) break;
  }
  hechas.emplace(clave, celda);
  return celda;
}

const std::string& ultimoError() { return error(); }

std::string tomaAviso() {
  std::string a;
  a.swap(aviso());
  return a;
}

namespace {

// A display list is being compiled: the glyph lists cannot be built now (lists do not nest).
bool compilando() {
  GLint lista = 0;
  glGetIntegerv(GL_LIST_INDEX, &lista);
  return lista != 0;
}

}  // namespace

namespace {

// Lists live in the share group of the current context; the context tells it apart, and a new
// generation of contexts starts afresh.
int grupoActual() {
  gl::Anfitrion* a = gl::hayContextoActual() ? gl::anfitrionDe(gl::ventanaActualGL()) : nullptr;
  return (a ? a->grupo() : 0) + 100000 * gl::generacion();
}

// The glyph bitmaps are read one byte aligned, most significant bit first.
template <class F>
void conBytesSueltos(F&& dibuja) {
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_LSB_FIRST, GL_FALSE);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  dibuja();
  glPopClientAttrib();
}

void bitmap(const GlifoBitmap& g) {
  glBitmap(g.ancho, g.filas, g.xorig, g.yorig, g.xmove, g.ymove, g.bits.empty() ? nullptr : g.bits.data());
}

// Calls dibuja with a function that draws the outline glyph i of the font (and moves on by its
// advance). 0 done, 1 failed.
template <class F>
int conContornos(const Fuente& f, F&& dibuja) {
  const auto* gs = contornos(f.cara, f.negrita);
  if (!gs) return 1;
  Cara* c = caraDe(f.cara, f.negrita);
  const double sx = factorAncho(*c, std::abs(f.alto), f.ancho);
  const double ang = f.decimas / 10.0 * kPi / 180.0;
  GLUtesselator* tess = teselador();
  if (!tess) return 1;
  dibuja([&](int i) { listaContorno((*gs)[i], sx, ang, tess); });
  gluDeleteTess(tess);
  return 0;
}

// The 224 glyphs of the font into the lists base .. base + 223 (no list is being compiled).
int compilaGlifos(const Fuente& f, unsigned int base) {
  if (!f.contorno) {
    const auto* gs = bitmaps(f);
    if (!gs) return 1;
    conBytesSueltos([&] {
      for (int i = 0; i < Cuantos; ++i) {
        glNewList(base + i, GL_COMPILE);
        bitmap((*gs)[i]);
        glEndList();
      }
    });
    return 0;
  }
  return conContornos(f, [&](auto&& glifo) {
    for (int i = 0; i < Cuantos; ++i) {
      glNewList(base + i, GL_COMPILE);
      glifo(i);
      glEndList();
    }
  });
}

// Glyph lists of their own for every font that a compiled list writes in: a compiled text is
// then one call of its font's lists, which no later font replaces. They are reserved while the
// list that first uses them is compiled (lists do not nest) and built as soon as that list is
// closed.
using ClaveFuente = std::tuple<int, int, bool, int, int, int, bool>;  // group, font
struct GlifosPropios {
  unsigned base = 0;
  bool hechos = false;
  Fuente fuente;
};

std::map<ClaveFuente, GlifosPropios>& propios() {
  static std::map<ClaveFuente, GlifosPropios> p;
  return p;
}

std::vector<ClaveFuente>& pendientes() {
  static std::vector<ClaveFuente> p;
  return p;
}

// The base of the font's own lists in the current share group (reserved now when new); 0 when
// no lists can be had.
unsigned basePropia(const Fuente& f) {
  ClaveFuente clave{grupoActual(), f.cara, f.negrita, f.alto, f.ancho, f.decimas, f.contorno};
  auto it = propios().find(clave);
  if (it != propios().end()) return it->second.base;
  // The glyphs must be renderable before lists are spent on them.
  if (f.contorno ? !contornos(f.cara, f.negrita) : !bitmaps(f)) return 0;
  const unsigned base = glGenLists(Cuantos);
  if (base == 0) return 0;
  propios().emplace(clave, GlifosPropios{base, false, f});
  pendientes().push_back(clave);
  gl::FijaAlCerrarLista(construyePendientes);
  return base;
}

}  // namespace

void construyePendientes() {
  if (pendientes().empty() || compilando()) return;
  const int grupo = grupoActual();
  auto& ps = pendientes();
  for (size_t i = 0; i < ps.size();) {
    if (std::get<0>(ps[i]) != grupo) {
      ++i;
      continue;
    }
    auto it = propios().find(ps[i]);
    if (it != propios().end() && !it->second.hechos) {
      // Renderable when reserved, so this does not fail short of the system running out.
      it->second.hechos = true;
      compilaGlifos(it->second.fuente, it->second.base);
    }
    ps.erase(ps.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

int construyeGlifos(const Fuente& f, unsigned int base) {
  gl::CierraLote();
  // Built when first drawn outside a compilation.
  if (compilando()) return 0;
  construyePendientes();
  if (!familia(f.cara)) {
    error() = "Cara de fuente no válida";
    return 1;
  }
  if (base == 0) {
    error() = "Sin listas para los glifos";
    return 1;
  }
  auto clave = std::make_pair(grupoActual(), base);
  auto quiere = std::make_tuple(f.cara, f.negrita, f.alto, f.ancho, f.decimas, f.contorno);
  auto it = hechas().find(clave);
  if (it != hechas().end() && it->second == quiere && glIsList(base)) return 0;
  if (compilaGlifos(f, base) != 0) return 1;
  hechas()[clave] = quiere;
  return 0;
}

int dibujaGlifos(const Fuente& f, unsigned int base, std::string_view codigos) {
  gl::CierraLote();
  if (!compilando()) {
    if (base == 0) return 1;
    if (construyeGlifos(f, base) != 0) return 1;
    glListBase(base - Primero);
    glCallLists(static_cast<GLsizei>(codigos.size()), GL_UNSIGNED_BYTE, codigos.data());
    return 0;
  }
  // In a list being compiled the text calls its font's own lists: a list that called the
  // shared glyph lists would show whatever font was built into them last.
  if (!familia(f.cara)) {
    error() = "Cara de fuente no válida";
    return 1;
  }
  GLint modo = 0;
  glGetIntegerv(GL_LIST_MODE, &modo);
  if (modo == GL_COMPILE) {
    if (const unsigned propia = basePropia(f); propia != 0) {
      glListBase(propia - Primero);
      glCallLists(static_cast<GLsizei>(codigos.size()), GL_UNSIGNED_BYTE, codigos.data());
      return 0;
    }
  }
  // Compiled and executed at once (the font's lists would not exist yet when executed), or no
  // lists left: the glyphs go into the list themselves.
  if (!f.contorno) {
    const auto* gs = bitmaps(f);
    if (!gs) return 1;
    conBytesSueltos([&] {
      for (unsigned char ch : codigos)
        if (ch >= Primero) bitmap((*gs)[ch - Primero]);
    });
    return 0;
  }
  return conContornos(f, [&](auto&& glifo) {
    for (unsigned char ch : codigos)
      if (ch >= Primero) glifo(ch - Primero);
  });
}

float anchoTexto(const Fuente& f, std::string_view texto) {
  Fuente b = f;
  b.contorno = false;
  const auto* gs = bitmaps(b);
  if (!gs) return 0.0f;
  float w = 0.0f;
  for (unsigned char ch : texto)
    if (ch >= Primero) w += (*gs)[ch - Primero].xmove;
  return w;
}

}  // namespace korvane::fuentes
