// The shared pieces of the layers drawn on the model.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <algorithm>
#include <unordered_map>

#include "info/info.h"
#include "info/resultados.h"
#include "memory/memory.h"
#include "platform/rt/numeros.h"
#include "view/layers/capas.h"

namespace korvane::capas {

namespace {

constexpr double Grado = kPi / 180.0;

// c = a b, 4 x 4 column-major.
void producto(const double a[16], const double b[16], double c[16]) {
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i) {
      double s = 0;
      for (int k = 0; k < 4; ++k) s += a[i + 4 * k] * b[k + 4 * j];
      c[i + 4 * j] = s;
    }
}

void giro(double m[16], int eje, double grados) {
  const double c = std::cos(grados * Grado), s = std::sin(grados * Grado);
  double r[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  const int a = (eje + 1) % 3, b = (eje + 2) % 3;
  r[a + 4 * a] = c;
  r[b + 4 * a] = s;
  r[a + 4 * b] = -s;
  r[b + 4 * b] = c;
  double t[16];
  producto(m, r, t);
  for (int i = 0; i < 16; ++i) m[i] = t[i];
}

struct Rotulo {
  float p[3];
  float valor;
};

std::vector<Rotulo>& rotulos() {
  static std::vector<Rotulo> r;
  return r;
}

// The lines a layer's values must keep clear of (its arrows, the members they load), global
// points, and half the width in pixels they take on the screen.
struct Trazo {
  float a[3], b[3];
  float medioAncho;
};

std::vector<Trazo>& trazos() {
  static std::vector<Trazo> t;
  return t;
}

// A layer that never writes its values must not let its lines pile up.
constexpr size_t MaximoTrazos = 400000;

void anotaTrazo(const float a[3], const float b[3], float medioAncho) {
  auto& t = trazos();
  if (t.size() >= MaximoTrazos) return;
  Trazo x{};
  for (int d = 0; d < 3; ++d) x.a[d] = a[d], x.b[d] = b[d];
  x.medioAncho = medioAncho;
  t.push_back(x);
}

// Window pixels of global points under the matrices and viewport in force.
struct Proyeccion {
  double m[16];
  int vp[4] = {0, 0, 1, 1};
  // The layers are compiled under the matrices they are replayed with.
  Proyeccion() {
    double pr[16], mv[16];
    gl::GetDoublev(gl::PROJECTION_MATRIX, pr);
    gl::GetDoublev(gl::MODELVIEW_MATRIX, mv);
    gl::GetIntegerv(gl::VIEWPORT, vp);
    producto(pr, mv, m);
  }
  bool ventana(const float p[3], float& x, float& y) const {
    const double cx = m[0] * p[0] + m[4] * p[1] + m[8] * p[2] + m[12];
    const double cy = m[1] * p[0] + m[5] * p[1] + m[9] * p[2] + m[13];
    const double cw = m[3] * p[0] + m[7] * p[1] + m[11] * p[2] + m[15];
    if (!(cw > 1e-12)) return false;
    x = static_cast<float>(vp[0] + (cx / cw + 1.0) * 0.5 * vp[2]);
    y = static_cast<float>(vp[1] + (cy / cw + 1.0) * 0.5 * vp[3]);
    return std::isfinite(x) && std::isfinite(y);
  }
};

struct Caja {
  float x0, y0, x1, y1;
  bool corta(const Caja& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

// Whether the segment from (ax, ay) to (bx, by), widened by h, passes through the box.
bool atraviesa(const Caja& c, float ax, float ay, float bx, float by, float h) {
  const Caja g{c.x0 - h, c.y0 - h, c.x1 + h, c.y1 + h};
  float t0 = 0.0f, t1 = 1.0f;
  const float dx = bx - ax, dy = by - ay;
  const float p[4] = {-dx, dx, -dy, dy}, q[4] = {ax - g.x0, g.x1 - ax, ay - g.y0, g.y1 - ay};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0.0f) {
      if (q[i] < 0.0f) return false;
      continue;
    }
    const float r = q[i] / p[i];
    if (p[i] < 0.0f)
      t0 = std::max(t0, r);
    else
      t1 = std::min(t1, r);
    if (t0 > t1) return false;
  }
  return true;
}

// The lines on the screen in cells of a grid, so that a value looks only at those near it.
class Rejilla {
 public:
  static constexpr float Lado = 48.0f;
  struct Linea {
    float ax, ay, bx, by, h;
  };
  void pon(const Linea& l) {
    const int n = static_cast<int>(lineas_.size());
    lineas_.push_back(l);
    recorre(Caja{std::min(l.ax, l.bx) - l.h, std::min(l.ay, l.by) - l.h, std::max(l.ax, l.bx) + l.h,
                 std::max(l.ay, l.by) + l.h},
            [&](long long k) { celdas_[k].push_back(n); });
  }
  // The lines through the box (each once).
  int cruces(const Caja& c) {
    ++vuelta_;
    int n = 0;
    recorre(c, [&](long long k) {
      auto it = celdas_.find(k);
      if (it == celdas_.end()) return;
      for (int i : it->second) {
        if (vista_[static_cast<size_t>(i)] == vuelta_) continue;
        vista_[static_cast<size_t>(i)] = vuelta_;
        const Linea& l = lineas_[static_cast<size_t>(i)];
        if (atraviesa(c, l.ax, l.ay, l.bx, l.by, l.h)) ++n;
      }
    });
    return n;
  }
  void cierra() { vista_.assign(lineas_.size(), 0); }

 private:
  template <class F>
  void recorre(const Caja& c, F f) {
    // A line far longer than the screen is cut to its cells near the screen's size.
    const long long i0 = static_cast<long long>(std::floor(std::max(c.x0, -1.0e5f) / Lado));
    const long long i1 = static_cast<long long>(std::floor(std::min(c.x1, 1.0e5f) / Lado));
    const long long j0 = static_cast<long long>(std::floor(std::max(c.y0, -1.0e5f) / Lado));
    const long long j1 = static_cast<long long>(std::floor(std::min(c.y1, 1.0e5f) / Lado));
    if (i1 < i0 || j1 < j0 || (i1 - i0 + 1) * (j1 - j0 + 1) > 4096) return;
    for (long long i = i0; i <= i1; ++i)
      for (long long j = j0; j <= j1; ++j) f(i * 100003LL + j);
  }
  std::vector<Linea> lineas_;
  std::unordered_map<long long, std::vector<int>> celdas_;
  std::vector<int> vista_;
  int vuelta_ = 0;
};

// The arrows of a drawing that leaves out repeated ones, by their rounded ends, colour, width
// and head (hundreds of thousands of arrows a drawing): the keys in the order they came, found
// through a table of open addressing that holds a key's number and part of its hash, so that
// the table stays small and a probe seldom reads a key that is not the one sought.
struct Repetidas {
  bool activa = false;
  double paso = 0;  // the rounding of the ends, model units
  struct Clave {
    std::int64_t v[6];
    std::uint32_t forma[3];
    std::int32_t color;
    bool operator==(const Clave& o) const { return std::memcmp(this, &o, sizeof(Clave)) == 0; }
  };
  std::vector<Clave> claves;
  std::vector<std::uint64_t> ranuras;  // 0 free; the high half of the hash, then key number + 1

  static std::uint64_t mezcla(std::uint64_t h, std::uint64_t x) {
    h ^= x + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h * 0xff51afd7ed558ccdull;
  }
  static std::uint64_t hash(const Clave& c) {
    std::uint64_t h = 0;
    for (std::int64_t v : c.v) h = mezcla(h, static_cast<std::uint64_t>(v));
    h = mezcla(h, (static_cast<std::uint64_t>(c.forma[0]) << 32) | c.forma[1]);
    h = mezcla(h, (static_cast<std::uint64_t>(c.forma[2]) << 32) | static_cast<std::uint32_t>(c.color));
    return h ^ (h >> 29);
  }
  // Key number k (0-based) into the table.
  void coloca(std::uint64_t h, size_t k) {
    const size_t m = ranuras.size() - 1;
    size_t i = static_cast<size_t>(h) & m;
    while (ranuras[i] != 0) i = (i + 1) & m;
    ranuras[i] = (h & 0xffffffff00000000ull) | static_cast<std::uint64_t>(k + 1);
  }
  // True when the key was there already; put in otherwise.
  bool pon(const Clave& c) {
    if (2 * (claves.size() + 1) > ranuras.size()) crece();
    const std::uint64_t h = hash(c), alta = h & 0xffffffff00000000ull;
    const size_t m = ranuras.size() - 1;
    size_t i = static_cast<size_t>(h) & m;
    for (; ranuras[i] != 0; i = (i + 1) & m)
      if ((ranuras[i] & 0xffffffff00000000ull) == alta && claves[(ranuras[i] & 0xffffffffull) - 1] == c)
        return true;
    ranuras[i] = alta | static_cast<std::uint64_t>(claves.size() + 1);
    claves.push_back(c);
    return false;
  }
  void crece() {
    ranuras.assign(std::max<size_t>(4096, 2 * ranuras.size()), 0);
    for (size_t k = 0; k < claves.size(); ++k) coloca(hash(claves[k]), k);
  }
  void vacia() {
    claves = {};
    ranuras = {};
  }
};

Repetidas& repetidas() {
  static Repetidas r;
  return r;
}

std::uint32_t bits(float f) {
  std::uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}

// True when the same arrow was drawn already in this drawing (it is then not drawn again).
bool repetida(const float a[3], const float b[3], float ancho, float fraccion, float factor, int color) {
  Repetidas& r = repetidas();
  if (!r.activa) return false;
  Repetidas::Clave c{};
  for (int d = 0; d < 3; ++d) {
    c.v[d] = std::llround(a[d] / r.paso);
    c.v[3 + d] = std::llround(b[d] / r.paso);
  }
  c.forma[0] = bits(ancho);
  c.forma[1] = bits(fraccion);
  c.forma[2] = bits(factor);
  c.color = color;
  return r.pon(c);
}

}  // namespace

SinRepetidas::SinRepetidas(double paso) {
  Repetidas& r = repetidas();
  r.vacia();
  r.paso = paso;
  r.activa = paso > 0 && std::isfinite(paso);
}

SinRepetidas::~SinRepetidas() {
  Repetidas& r = repetidas();
  r.activa = false;
  r.vacia();
}

Marco::Marco(const float p[3], float azimut, float elevacion, float giroX) {
  m[12] = p[0];
  m[13] = p[1];
  m[14] = p[2];
  giro(m, 2, azimut);
  giro(m, 1, elevacion);
  giro(m, 0, giroX);
}

Marco Marco::Elemento(const float p1[3], const float p2[3], const float K[3], int elemento) {
  float g = 0, e = 0, a = 0;
  kvM_Orientacion(p1, p2, K, elemento, g, e, a);
  return Marco(p1, a, e, g);
}

void Marco::giraX(double grados) { giro(m, 0, grados); }

void flecha(const Marco* marco, const float a[3], const float b[3], float anchoPixeles,
            float fraccionCabeza, float factorCabeza, int color) {
  float ga[3], gb[3];
  if (marco) {
    marco->aplica(a, ga);
    marco->aplica(b, gb);
    a = ga;
    b = gb;
  }
  if (repetida(a, b, anchoPixeles, fraccionCabeza, factorCabeza, color)) return;
  // The shaft, and the head at the end of it, as wide as they are drawn.
  float asta = 0, cabeza = 0;
  RadiosFlecha(anchoPixeles, factorCabeza, asta, cabeza);
  anotaTrazo(a, b, asta + 1.0f);
  if (fraccionCabeza > 0 && cabeza > asta) {
    float c[3];
    for (int d = 0; d < 3; ++d) c[d] = b[d] - fraccionCabeza * (b[d] - a[d]);
    anotaTrazo(c, b, cabeza + 1.0f);
  }
  float ancho = pixeles(anchoPixeles);
  RepFlecha("3D", a, b, ancho, fraccionCabeza, factorCabeza, color);
}

void ArcoMomento(const Marco* marco, const float c[3], int eje, float radio, double paso,
                 float anchoPixeles, int color, float medio[3]) {
  // About x the angle runs the other way, so that every positive moment turns by the
  // right-hand rule about its axis.
  const double s = eje == 1 ? -paso : paso;
  auto punto = [&](double t, float p[3]) {
    p[0] = c[0];
    p[1] = c[1];
    p[2] = c[2];
    const float u = static_cast<float>(radio * std::cos(t)), v = static_cast<float>(radio * std::sin(t));
    if (eje == 1) {
      p[1] += u;
      p[2] += v;
    } else if (eje == 2) {
      p[0] += u;
      p[2] += v;
    } else {
      p[0] += u;
      p[1] += v;
    }
  };
  for (int k = 0; k < 15; ++k) {
    float a[3], b[3];
    punto(k * s, a);
    punto((k + 1) * s, b);
    const bool cabeza = k == 14;
    flecha(marco, a, b, anchoPixeles, cabeza ? 1.0f : 0.0f, cabeza ? 3.0f : 1.0f, color);
    if (cabeza && medio)
      for (int d = 0; d < 3; ++d) medio[d] = 0.5f * (a[d] + b[d]);
  }
}

void rotula(const float p[3], float valor) { rotulos().push_back({{p[0], p[1], p[2]}, valor}); }

void rotula(const Marco* marco, const float local[3], float valor) {
  float g[3] = {local[0], local[1], local[2]};
  if (marco) marco->aplica(local, g);
  rotula(g, valor);
}

void evitaTrazo(const float a[3], const float b[3], float medioAncho) { anotaTrazo(a, b, medioAncho); }

void escribeRotulos() {
  auto& lista = rotulos();
  if (lista.empty()) {
    trazos().clear();
    return;
  }
  // Each value beside the place it names where it crosses no line of the layer and no value
  // written before it: right of and above the place first, then the other sides, then 3 pixels
  // further out at a time. Where no place is clear, a value that an equal one written near it
  // already says is left out; any other takes the place it crosses least at.
  const Proyeccion pr;
  Rejilla rejilla;
  for (const Trazo& t : trazos()) {
    Rejilla::Linea l{};
    if (pr.ventana(t.a, l.ax, l.ay) && pr.ventana(t.b, l.bx, l.by)) {
      l.h = t.medioAncho;
      rejilla.pon(l);
    }
  }
  rejilla.cierra();
  trazos().clear();
  struct Escrito {
    Caja caja;
    std::string texto;
  };
  std::vector<Escrito> escritos;
  // The values written, by the grid's cells their boxes touch (each counted once a place tried).
  std::unordered_map<long long, std::vector<int>> celdas;
  std::vector<int> marcas;
  int vuelta = 0;
  auto cadaCelda = [](const Caja& c, auto f) {
    const long long i0 = static_cast<long long>(std::floor(c.x0 / Rejilla::Lado));
    const long long i1 = static_cast<long long>(std::floor(c.x1 / Rejilla::Lado));
    const long long j0 = static_cast<long long>(std::floor(c.y0 / Rejilla::Lado));
    const long long j1 = static_cast<long long>(std::floor(c.y1 / Rejilla::Lado));
    for (long long i = i0; i <= i1; ++i)
      for (long long j = j0; j <= j1; ++j) f(i * 100003LL + j);
  };
  const float alto = std::max(1.0f, 0.75f * static_cast<float>(std::abs(Primitivas.altoCaracter)));
  const Caja pantalla{static_cast<float>(pr.vp[0]), static_cast<float>(pr.vp[1]), static_cast<float>(pr.vp[0] + pr.vp[2]),
                      static_cast<float>(pr.vp[1] + pr.vp[3])};
  // The values in the order of their places on the screen, top to bottom and left to right,
  // so that the same picture does not depend on how the model is numbered.
  struct EnPantalla {
    const Rotulo* r;
    float x, y;
  };
  std::vector<EnPantalla> orden;
  orden.reserve(lista.size());
  for (const Rotulo& r : lista) {
    // A place far off the screen (a point near the eye's plane) is written as it comes.
    float ax = 0, ay = 0;
    if (pr.ventana(r.p, ax, ay) && std::fabs(ax) < 1.0e6f && std::fabs(ay) < 1.0e6f)
      orden.push_back({&r, ax, ay});
    else
      kvM_Valor3D(r.p[0], r.p[1], r.p[2], r.valor, SeparacionValor, SeparacionValor);
  }
  std::stable_sort(orden.begin(), orden.end(), [](const EnPantalla& a, const EnPantalla& b) {
    if (a.y != b.y) return a.y > b.y;
    if (a.x != b.x) return a.x < b.x;
    return a.r->valor < b.r->valor;
  });
  for (const EnPantalla& q : orden) {
    const Rotulo& r = *q.r;
    const std::string& texto = kvM_TextoValor(r.valor);
    const float ax = q.x, ay = q.y;
    const float w = std::max(1.0f, vista::anchoTextoActual(texto));
    const float g0 = SeparacionValor;
    float mejorX = g0, mejorY = g0;
    int mejor = -1;
    bool repetido = false;
    for (int anillo = 0; anillo < 8 && mejor != 0; ++anillo) {
      const float g = g0 + 3.0f * static_cast<float>(anillo);
      // The text's lower left corner from the place, its glyphs on that line.
      const float lugares[8][2] = {{g, g},           {g, -g - alto},         {-g - w, g},    {-g - w, -g - alto},
                                   {-w / 2, g},      {-w / 2, -g - alto},    {g, -alto / 2}, {-g - w, -alto / 2}};
      for (const auto& l : lugares) {
        const Caja c{ax + l[0], ay + l[1] - 1.0f, ax + l[0] + w, ay + l[1] + alto + 1.0f};
        int cruces = 2 * rejilla.cruces(c);
        ++vuelta;
        cadaCelda(c, [&](long long k) {
          auto it = celdas.find(k);
          if (it == celdas.end()) return;
          for (int i : it->second) {
            const Escrito& e = escritos[static_cast<size_t>(i)];
            if (marcas[static_cast<size_t>(i)] == vuelta || !e.caja.corta(c)) continue;
            marcas[static_cast<size_t>(i)] = vuelta;
            cruces += 8;
          }
        });
        if (!(c.x0 >= pantalla.x0 && c.x1 <= pantalla.x1 && c.y0 >= pantalla.y0 && c.y1 <= pantalla.y1)) cruces += 1;
        if (mejor < 0 || cruces < mejor) {
          mejor = cruces;
          mejorX = l[0];
          mejorY = l[1];
        }
        if (cruces == 0) break;
      }
    }
    if (mejor != 0) {
      // A value alike already written within a few of its widths says it.
      const float cerca = 2.0f * w + alto;
      const Caja zona{ax - cerca, ay - cerca, ax + cerca, ay + cerca};
      cadaCelda(zona, [&](long long k) {
        auto it = celdas.find(k);
        if (it == celdas.end()) return;
        for (int i : it->second) repetido = repetido || (escritos[static_cast<size_t>(i)].texto == texto &&
                                                         escritos[static_cast<size_t>(i)].caja.corta(zona));
      });
    }
    if (mejor != 0 && repetido) continue;
    const Caja c{ax + mejorX, ay + mejorY - 1.0f, ax + mejorX + w, ay + mejorY + alto + 1.0f};
    cadaCelda(c, [&](long long k) { celdas[k].push_back(static_cast<int>(escritos.size())); });
    escritos.push_back({c, texto});
    marcas.push_back(0);
    kvM_Texto3DAlLado(r.p[0], r.p[1], r.p[2], mejorX, mejorY, texto, static_cast<int>(texto.size()));
  }
  lista.clear();
}

void descartaRotulos() {
  rotulos().clear();
  trazos().clear();
}

bool Nudos::lee() {
  fila.clear();
  coor.clear();
  nu = Contadores.NU;
  ParPropietarioMD par("Pemo", "90");
  if (!par.ok()) return false;
  const vista::ArregloMD nudi = vista::mira("NUDI");
  if (!nudi.hay) return false;
  const int n = nudi.n1 * std::max(1, nudi.n2);
  fila.assign(static_cast<size_t>(n) + 1, 0);
  for (int i = 1; i <= n; ++i) {
    const int r = enteroMD(nudi.p + i - 1);
    fila[static_cast<size_t>(i)] = r >= 1 && r <= nu ? r : 0;
  }
  if (nu < 1) return true;
  // The analysis model's coordinates, by row as NUDI gives them: the program's copy is by node
  // number, which a renumbered model no longer shares with the rows.
  const vista::ArregloMD c = vista::mira("COOR");
  if (!c.hay || c.n1 < nu) return false;
  coor.assign(3 * static_cast<size_t>(nu), 0.0);
  for (int k = 0; k < std::min(3, c.n2); ++k)
    for (int r = 0; r < nu; ++r)
      coor[static_cast<size_t>(r) + static_cast<size_t>(nu) * k] = dobleMD(c.p + r + c.n1 * k);
  return true;
}

bool Nudos::punto(int nudo, int estado, double factor, float p[3]) const {
  if (!hay(nudo)) return false;
  const int r = fila[static_cast<size_t>(nudo)];
  double d[6] = {0, 0, 0, 0, 0, 0};
  if (factor > 0) {
    int n = 0;
    if (inf_desp(nudo, estado, "DESN", &n, d) != 0) return false;
  }
  for (int k = 0; k < 3; ++k)
    p[k] = static_cast<float>(coor[static_cast<size_t>(r - 1) + static_cast<size_t>(nu) * k] + factor * d[k]);
  return true;
}

}  // namespace korvane::capas
