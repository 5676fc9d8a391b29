// The shared pieces of the layers drawn on the model.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <algorithm>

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

void escribeRotulos() {
  for (const Rotulo& r : rotulos())
    kvM_Valor3D(r.p[0], r.p[1], r.p[2], r.valor, SeparacionValor, SeparacionValor);
  rotulos().clear();
}

void descartaRotulos() { rotulos().clear(); }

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
