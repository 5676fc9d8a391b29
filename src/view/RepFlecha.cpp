// Arrows, cylinders and face lists of the model view.
#include <cmath>

#include "platform/rt/numeros.h"
#include "view/vista_interno.h"

namespace korvane {

namespace {

constexpr double Pi = kPi11;

gl::Estilo estiloModo() {
  const auto& e = EstadoInterfaz;
  if (vista::modeloSolido()) return gl::Estilo::Relleno;
  if (e.modeloAlambre) return gl::Estilo::Lineas;
  if (e.modeloPuntos) return gl::Estilo::Puntos;
  return gl::Estilo::Lineas;
}

// Turns the z axis from the origin towards d.
void orientaZ(double dx, double dy, double dz) {
  const double az = (dx == 0.0 && dy == 0.0) ? 0.0 : std::atan2(dy, dx) * 180.0 / Pi;
  const double h = std::sqrt(dx * dx + dy * dy);
  const double incl = (h == 0.0 && dz == 0.0) ? 0.0 : std::atan2(h, dz) * 180.0 / Pi;
  gl::Rotated(az, 0, 0, 1);
  gl::Rotated(incl, 0, 1, 0);
}

// The frame at p whose z axis points along d, as orientaZ turns it (column-major).
void marcoZ(const float p[3], double dx, double dy, double dz, double m[16]) {
  const double az = (dx == 0.0 && dy == 0.0) ? 0.0 : std::atan2(dy, dx);
  const double h = std::sqrt(dx * dx + dy * dy);
  const double incl = (h == 0.0 && dz == 0.0) ? 0.0 : std::atan2(h, dz);
  const double ca = std::cos(az), sa = std::sin(az), ci = std::cos(incl), si = std::sin(incl);
  // Rz(az) Ry(incl): the columns are the images of x, y and z.
  const double c[16] = {ca * ci, sa * ci, -si, 0, -sa, ca, 0, 0, ca * si, sa * si, ci, 0,
                        p[0], p[1], p[2], 1};
  for (int i = 0; i < 16; ++i) m[i] = c[i];
}

// The facets of an arrow's body of radius r as the pane shows it: at most one per 4 pixels of
// its circumference when filled, one per 8 drawn as lines or points (every facet is two more
// lines there; seen from the side, the 5 lines of a head 12 pixels across stand where 10
// facets put theirs), at least 3; drawn as lines or points, a body at most 1.5 pixels across
// is its axis (radius 0, one facet). A load drawing holds hundreds of thousands of arrows a
// few pixels thick: the facets beyond that change next to no pixel and cost most of the
// drawing.
int facetasVisibles(int facetas, gl::Estilo estilo, double& r) {
  const double tp = ExtensionModelo.TamPixel;
  if (!(tp > 0.0) || !std::isfinite(tp)) return facetas;
  const bool relleno = estilo == gl::Estilo::Relleno;
  if (!relleno && 2.0 * r <= 1.5 * tp) {
    r = 0.0;
    return 1;
  }
  const double n = std::ceil(2.0 * Pi * r / ((relleno ? 4.0 : 8.0) * tp));
  return n >= facetas ? facetas : std::max(3, static_cast<int>(n));
}

}  // namespace

namespace {

// The width an arrow is drawn at in the model's mode (lines draw it thinner), and how many times
// its shaft's radius its head's is.
bool anchoEnModo(float& ancho) {
  const auto& e = EstadoInterfaz;
  const bool solido = vista::modeloSolido();
  if (!solido && !e.modeloAlambre && !e.modeloPuntos && e.modeloLineas) ancho /= 3.0f;
  return solido;
}

float vecesCabeza(float factorCabeza, bool solido) {
  return factorCabeza * (solido ? 1.5f : EstadoInterfaz.modeloAlambre ? 2.0f : 4.0f);
}

}  // namespace

void RadiosFlecha(float anchoPixeles, float factorCabeza, float& asta, float& cabeza) {
  const bool solido = anchoEnModo(anchoPixeles);
  asta = 0.5f * OpcionesDibujo.FactorPerfiles * anchoPixeles;
  cabeza = vecesCabeza(factorCabeza, solido) * asta;
}

void RepFlecha(std::string_view forma, const float p1[3], const float p2[3], float& ancho,
               float fraccionCabeza, float factorCabeza, int color) {
  const auto& e = EstadoInterfaz;
  const int lados = e.LadosSolidos;
  int facetas = lados, pilas = 1;
  const bool solido = anchoEnModo(ancho);
  if (!solido && !e.modeloAlambre && e.modeloPuntos) pilas = 4;
  gl::Estilo estilo = estiloModo();
  const bool dosD = forma.substr(0, 2) == "2D";
  if (dosD) {
    facetas = lados;
    pilas = 1;
    estilo = gl::Estilo::Lineas;
  }
  const float k = vecesCabeza(factorCabeza, solido);
  const float w = OpcionesDibujo.FactorPerfiles * ancho;
  if (!dosD && forma.substr(0, 2) != "3D") {
    if (forma.substr(0, 1) != "L") return;
    vista::color(color);
    gl::LineWidth(ancho);
    gl::Begin(gl::LINES);
    gl::Vertex3f(p1[0], p1[1], p1[2]);
    gl::Vertex3f(p2[0], p2[1], p2[2]);
    gl::End();
    return;
  }
  float rgba[4];
  vista::rgba(color, e.opacidad, rgba);
  const double r = w / 2.0;
  const double dx = static_cast<double>(p2[0]) - p1[0], dy = static_cast<double>(p2[1]) - p1[1],
               dz = static_cast<double>(p2[2]) - p1[2];
  const double L = std::sqrt(dx * dx + dy * dy + dz * dz);
  // The arrow's frame is applied to its bodies on the way in: the loads of a model are
  // thousands of arrows, which then go into one batch instead of a quadric each.
  double m[16];
  marcoZ(p1, dx, dy, dz, m);
  const double hl = fraccionCabeza * L;
  double rAsta = r;
  const int facetasAsta = facetasVisibles(facetas, estilo, rAsta);
  gl::LoteCilindro(rAsta, rAsta, L - hl, facetasAsta, pilas, estilo, m, rgba);
  if (hl <= 0.0) return;
  for (int i = 0; i < 3; ++i) m[12 + i] += m[8 + i] * (L - hl);
  double rCabeza = k * r;
  const int facetasCabeza = facetasVisibles(facetas, estilo, rCabeza);
  gl::LoteCilindro(rCabeza, 0.0, hl, facetasCabeza, pilas, estilo, m, rgba);
}

void RepCilindroLocal(double r1, double r2, double largo, int facetas, int pilas, int color1,
                      int color2) {
  const auto& e = EstadoInterfaz;
  gl::Estilo estilo = gl::Estilo::Silueta;
  if (vista::modeloSolido()) {
    pilas += 1;
    estilo = gl::Estilo::Relleno;
  } else if (e.modeloAlambre) {
    facetas = 12;
    pilas += 1;
    estilo = gl::Estilo::Lineas;
  } else if (e.modeloPuntos) {
    facetas = 12;
    pilas = 4;
    estilo = gl::Estilo::Puntos;
  }
  if (color1 == color2) {
    vista::color(color1, e.opacidad);
    gl::Cilindro(r1, r2, largo, facetas, pilas, estilo);
    return;
  }
  const int n = std::clamp(facetas, 1, 40);
  std::vector<float> abajo(3 * static_cast<size_t>(n)), arriba(3 * static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    const float a =
        static_cast<float>(i) * (static_cast<float>(2 * kPi) / static_cast<float>(n)) + static_cast<float>(kPi / 4);
    abajo[3 * i] = static_cast<float>(r1) * std::cos(a);
    abajo[3 * i + 1] = static_cast<float>(r1) * std::sin(a);
    abajo[3 * i + 2] = 0.0f;
    arriba[3 * i] = static_cast<float>(r2) * std::cos(a);
    arriba[3 * i + 1] = static_cast<float>(r2) * std::sin(a);
    arriba[3 * i + 2] = static_cast<float>(largo);
  }
  float normal[3] = {0, 0, 1};
  for (int i = 0; i < n; ++i) {
    const int j = (i + 1) % n;
    const float* v[4] = {&abajo[3 * i], &abajo[3 * j], &arriba[3 * j], &arriba[3 * i]};
    float c[12];
    for (int k = 0; k < 4; ++k)
      for (int d = 0; d < 3; ++d) c[d * 4 + k] = v[k][d];
    ProdVec(v[0], v[1], v[3], normal, i + 1);
    gl::Normal3f(normal[0], normal[1], normal[2]);
    const int colores[4] = {color1, color1, color2, color2};
    kvM_Poligono(colores, c, 4, 4, 0, "long");
  }
}

void RepCilindro(const float p1[3], const float p2[3], float r1, float r2, int facetas, int pilas,
                 const int colores[2]) {
  const float dx = p2[0] - p1[0], dy = p2[1] - p1[1], dz = p2[2] - p1[2];
  gl::PushMatrix();
  gl::Translatef(p1[0], p1[1], p1[2]);
  orientaZ(dx, dy, dz);
  RepCilindroLocal(r1, r2, std::sqrt(dx * dx + dy * dy + dz * dz), facetas, pilas, colores[0],
                   colores[1]);
  gl::PopMatrix();
}

void RepCaras(int ld, int caras, int porCara, const float* puntos, const int* vertices,
              const int* colores) {
  auto& e = EstadoInterfaz;
  const float opacidad = e.opacidad;
  const int transparencia = e.transparencia;
  const float alfa = e.alfaTransparencia;
  e.opacidad = 0.75f;
  if (vista::modeloSolido())
    gl::PolygonMode(gl::BACK, gl::FILL);
  else if (e.modeloAlambre)
    gl::PolygonMode(gl::BACK, gl::LINE);
  else if (e.modeloPuntos)
    gl::PolygonMode(gl::BACK, gl::POINT);
  float normal[3] = {0, 0, 1};
  std::vector<float> c(3 * static_cast<size_t>(porCara));
  std::vector<int> col(static_cast<size_t>(porCara));
  for (int f = 0; f < caras; ++f) {
    int n = 0;
    while (n < porCara && vertices[f + n * caras] >= 1) ++n;
    if (n == 0) break;
    const bool translucida = colores[f] < 0;
    if (translucida) {
      gl::Enable(gl::BLEND);
      gl::BlendFunc(gl::SRC_ALPHA, gl::ONE_MINUS_SRC_ALPHA);
      e.transparencia = 1;
      e.alfaTransparencia = e.opacidad;
    }
    for (int k = 0; k < n; ++k) {
      const int p = vertices[f + k * caras] - 1;
      for (int d = 0; d < 3; ++d) c[d * porCara + k] = puntos[d * ld + p];
      col[k] = std::abs(colores[f + k * caras]);
    }
    const float a[3] = {c[0], c[porCara], c[2 * porCara]};
    const float b[3] = {c[1], c[porCara + 1], c[2 * porCara + 1]};
    const float z[3] = {c[n - 1], c[porCara + n - 1], c[2 * porCara + n - 1]};
    ProdVec(a, b, z, normal, 0);
    gl::Normal3f(normal[0], normal[1], normal[2]);
    kvM_Poligono(col.data(), c.data(), porCara, n, 0, "long");
    if (translucida) {
      gl::Disable(gl::BLEND);
      e.transparencia = transparencia;
      e.alfaTransparencia = alfa;
    }
  }
  e.opacidad = opacidad;
  e.transparencia = transparencia;
  e.alfaTransparencia = alfa;
}

}  // namespace korvane
