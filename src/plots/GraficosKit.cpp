// What the charts share: the charts' palette, the plot area of a window, lines, boxes, texts,
// axis scales, clipping, and the end of a chart with its hardcopy page while printing.
#include <algorithm>
#include <cmath>
#include <string>

#include "files/files.h"
#include "frame/frame.h"
#include "platform/fonts/fonts.h"
#include "platform/gl/gl.h"
#include "platform/images/images.h"
#include "platform/kit/kit.h"
#include "platform/rt/formato.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"
#include "plots/graficos_interno.h"
#include "plots/plots.h"
#include "view/view.h"

namespace korvane {

std::array<int, 16> ColoresCurvas{0, 16, 32, 48, 64, 80, 96, 112, 128, 144, 160, 176, 192, 208, 224, 240};

std::vector<std::string>& PaginasImpresas() {
  static std::vector<std::string> p;
  return p;
}

namespace graficos {

Rgb paleta(int numero) {
  const int i = std::clamp(numero, 0, 255);
  if (i >= 208) {
    // Greys for frames, scales and texts, black at the end.
    const float g = 0.6f * static_cast<float>(255 - i) / 47.0f;
    return {g, g, g};
  }
  // Hues around the circle, 30 degrees every 16 numbers (16 orange ... 192 red again).
  const float h = static_cast<float>(i) * 30.0f / 16.0f / 60.0f;
  const int s = static_cast<int>(h) % 6;
  const float f = h - std::floor(h), v = 0.8f;
  switch (s) {
    case 0: return {v, v * f, 0};
    case 1: return {v * (1 - f), v, 0};
    case 2: return {0, v, v * f};
    case 3: return {0, v * (1 - f), v};
    case 4: return {v * f, 0, v};
    default: return {v, 0, v * (1 - f)};
  }
}

float Area::px(double x) const {
  const double d = ux1 - ux0;
  return izquierda() + static_cast<float>(d != 0 ? (x - ux0) / d : 0.0) * (derecha() - izquierda());
}

float Area::py(double y) const {
  const double d = uy1 - uy0;
  return abajo() + static_cast<float>(d != 0 ? (y - uy0) / d : 0.0) * (arriba() - abajo());
}

Area empieza(bool limpiar, int colorFondo) {
  Area a;
  int w = 1, h = 1;
  kit::tamanoVentana(gl::ventanaActualGL(), w, h);
  a.ancho = static_cast<float>(std::max(1, w));
  a.alto = static_cast<float>(std::max(1, h));
  gl::Disable(gl::SCISSOR_TEST);
  gl::Disable(gl::DEPTH_TEST);
  gl::Disable(gl::LINE_STIPPLE);
  kvF_ventana(0, a.ancho, 0, a.alto);
  kvF_proyeccion(0, a.ancho, 0, a.alto);
  gl::MatrixMode(gl::MODELVIEW);
  gl::LoadIdentity();
  if (limpiar) {
    const int c = std::clamp(colorFondo > 0 ? colorFondo : FondoF, 1, EntradasColor);
    gl::ClearColor(TablaColores.R[c], TablaColores.G[c], TablaColores.B[c], 1.0f);
    gl::Clear(gl::COLOR_BUFFER_BIT | gl::DEPTH_BUFFER_BIT);
  }
  return a;
}

void linea(float xa, float ya, float xb, float yb, const Rgb& c, float ancho) {
  gl::LineWidth(ancho);
  gl::Color3f(c[0], c[1], c[2]);
  gl::Begin(gl::LINES);
  gl::Vertex2f(xa, ya);
  gl::Vertex2f(xb, yb);
  gl::End();
}

void marco(const Area& a, const Rgb& c, float ancho) {
  gl::LineWidth(ancho);
  gl::Color3f(c[0], c[1], c[2]);
  gl::Begin(gl::LINE_LOOP);
  gl::Vertex2f(a.izquierda(), a.abajo());
  gl::Vertex2f(a.derecha(), a.abajo());
  gl::Vertex2f(a.derecha(), a.arriba());
  gl::Vertex2f(a.izquierda(), a.arriba());
  gl::End();
  gl::LineWidth(1.0f);
}

void rectangulo(float x0, float y0, float x1, float y1, const Rgb& c) {
  gl::Color3f(c[0], c[1], c[2]);
  gl::Begin(gl::QUADS);
  gl::Vertex2f(x0, y0);
  gl::Vertex2f(x1, y0);
  gl::Vertex2f(x1, y1);
  gl::Vertex2f(x0, y1);
  gl::End();
}

namespace {

// The width in pixels of a text in a font, as its glyphs are drawn.
float largoEn(const fuentes::Fuente& f, std::string_view t) {
  return std::max(static_cast<float>(t.size() * static_cast<size_t>(f.ancho)), fuentes::anchoTexto(f, t));
}

// The same in the font of a text of the asked height and width (fractions of the window).
float largoDibujado(const Area& a, std::string_view t, float altoFraccion, float anchoFraccion) {
  const float h = altoFraccion * a.alto;
  return largoEn(kvF_medidaFuente(3, altoFraccion, std::min(h > 0 ? anchoFraccion * a.ancho / h : 0.5f, 1.0f)), t);
}

}  // namespace

void texto(const Area& a, float x, float y, std::string_view t, float altoFraccion, float anchoFraccion,
           int alineacionH, int alineacionV, float angulo, const Rgb& c) {
  // A text longer than the window is written narrower, then smaller, so that it is seen whole:
  // measured as its glyphs are drawn (wider than their cell where the letters are wide); its
  // letters no narrower than a usual face's and no lower than the legible cell.
  const float sitio = 0.96f * (angulo == 0.0f ? a.ancho : a.alto);
  const float h = altoFraccion * a.alto;
  float proporcion = std::min(h > 0 ? anchoFraccion * a.ancho / h : 0.5f, 1.0f);
  constexpr float Estrecha = 0.4f;
  // The sizes tried are only measured: the font is made once, at the size found.
  fuentes::Fuente medida = kvF_medidaFuente(3, altoFraccion, proporcion);
  // Whole pixels of the glyphs round the measure: each try aims a little short.
  for (int i = 0; i < 12; ++i) {
    const float l = largoEn(medida, t);
    if (!(l > sitio)) break;
    const float f = 0.98f * sitio / l;
    if (proporcion > Estrecha) {
      proporcion = std::max(Estrecha, proporcion * f);
    } else {
      if (medida.alto <= fuentes::celdaLegible(3, false)) break;
      altoFraccion *= f;
    }
    medida = kvF_medidaFuente(3, altoFraccion, proporcion);
  }
  kvF_creaFuente(3, NEGRO, alineacionH, alineacionV, angulo, altoFraccion, proporcion);
  // A centred text keeps within the window: its centre moved in from an edge it would pass.
  if (alineacionH == 2) {
    const float l = largoEn(medida, t), lado = angulo == 0.0f ? a.ancho : a.alto;
    float& centro = angulo == 0.0f ? x : y;
    if (l < sitio) centro = std::clamp(centro, 0.02f * lado + l / 2, 0.98f * lado - l / 2);
  }
  kvF_textoColor(x, y, t, static_cast<int>(t.size()), c[0], c[1], c[2]);
}

float celda(const Area& a, float altoFraccion) {
  return std::max(std::trunc(altoFraccion * a.alto + 0.5f), static_cast<float>(fuentes::celdaLegible(3, false)));
}

float anchoCaracter(const Area& a, float altoFraccion, float anchoFraccion) {
  const float alto = altoFraccion * a.alto;
  const float proporcion = alto > 0 ? std::min(anchoFraccion * a.ancho / alto, 1.0f) : 0.5f;
  return std::trunc(celda(a, altoFraccion) * proporcion);
}

void reservaTextos(Area& a, float /*altoTitulo*/, float altoRotulo, float altoNumero, float anchoNumero,
                   int cifrasY, int cifrasX) {
  // The margins given hold the texts at the sizes they are asked at, but for texts raised to
  // the legible cell (the numbers, written smaller to fit, stop there) and for the side caption,
  // never made smaller: that room is what is reserved.
  const float legible = static_cast<float>(fuentes::celdaLegible(3, false));
  const float cT = legible, cR = celda(a, altoRotulo), cN = legible;
  // The numbers as wide as their glyphs are drawn at that cell (a wide face's digits are wider
  // than the cell's proportion).
  auto anchoNumeros = [&](int cifras) {
    const float alto = altoNumero * a.alto;
    const float proporcion = alto > 0 ? std::min(anchoNumero * a.ancho / alto, 1.0f) : 0.5f;
    const std::string ceros(static_cast<size_t>(std::max(cifras, 1)), '0');
    return std::max(static_cast<float>(cifras) * std::trunc(legible * proporcion),
                    largoDibujado(a, ceros, legible / a.alto, proporcion * legible / a.ancho));
  };
  const float ticX = 0.012f * a.alto, ticY = 0.012f * a.ancho;
  // Under the area: the ticks, the numbers hanging from them, a gap, the caption on its base
  // line 2 % up the window (its letters about 0.8 of the cell). Over it: the title hanging from
  // a gap above the area. At its left: the rotated caption (its letters again about 0.8 of the
  // cell), a gap, the numbers, the ticks.
  const float abajo = 0.02f * a.alto + 0.8f * cR + 0.25f * cN + cN + 1.5f * ticX;
  const float arriba = 0.02f * a.alto + cT + 0.1f * cT;
  const float izquierda =
      0.015f * a.ancho + 0.9f * cR + anchoNumeros(cifrasY) + 1.5f * ticY;
  a.fy0 = std::max(a.fy0, abajo / a.alto);
  a.fy1 = std::min(a.fy1, 1.0f - arriba / a.alto);
  const float derecha = 0.5f * anchoNumeros(cifrasX) + 2.0f;
  a.fx0 = std::max(a.fx0, izquierda / a.ancho);
  a.fx1 = std::min(a.fx1, 1.0f - derecha / a.ancho);
  if (a.fy1 < a.fy0) a.fy1 = a.fy0;
  if (a.fx1 < a.fx0) a.fx1 = a.fx0;
}

void recorte(const Area& a, bool enPlano) {
  if (!enPlano) {
    gl::Disable(gl::SCISSOR_TEST);
    return;
  }
  const int x0 = static_cast<int>(std::floor(a.izquierda())), y0 = static_cast<int>(std::floor(a.abajo()));
  gl::Scissor(x0, y0, static_cast<int>(std::ceil(a.derecha())) - x0 + 1,
              static_cast<int>(std::ceil(a.arriba())) - y0 + 1);
  gl::Enable(gl::SCISSOR_TEST);
}

std::string numero(double v, int decimales) {
  const int d = std::clamp(decimales, 0, 9);
  if (std::fabs(v) < 0.5 * std::pow(10.0, -d)) v = 0.0;  // no "-0.0"
  std::string f = "F30." + std::to_string(d);
  std::string t(recortaAmbos(rt::formatea1(f, {v})));
  if (d == 0 && !t.empty() && t.back() == '.') t.pop_back();
  return t;
}

namespace {

// The ticks of a scale: multiples of the automatic increment within the range; the decimals
// its numbers need.
struct Marcas {
  double inc = 0;
  long long kmin = 0, kmax = -1;
  int decimales = 0;
};

Marcas marcas(double min, double max) {
  Marcas m;
  if (!std::isfinite(min) || !std::isfinite(max) || max <= min) return m;
  m.inc = IncrementoAutomatico(static_cast<float>(max - min));
  if (!(m.inc > 0) || (max - min) / m.inc > 1000) return m;
  m.kmin = static_cast<long long>(std::ceil(min / m.inc - 1e-6));
  m.kmax = static_cast<long long>(std::floor(max / m.inc + 1e-6));
  m.decimales = std::max(0, static_cast<int>(std::ceil(-std::log10(m.inc) - 1e-9)));
  return m;
}

}  // namespace

namespace {

// Every how many ticks a number is written, so that the numbers (of up to `largo` pixels
// along the axis) keep a gap between them where the ticks stand `paso` pixels apart.
long long cadaCuantas(float largo, float paso) {
  if (!(paso > 0)) return 1;
  return std::max(1LL, static_cast<long long>(std::ceil(largo / paso - 1e-3)));
}

}  // namespace

int cifrasEscala(double min, double max, int decimales) {
  const Marcas m = marcas(min, max);
  const int d = decimales < 0 ? m.decimales : decimales;
  size_t largo = 1;
  for (long long k = m.kmin; k <= m.kmax; ++k) largo = std::max(largo, numero(static_cast<double>(k) * m.inc, d).size());
  return static_cast<int>(largo);
}

void escalaX(const Area& a, double min, double max, const Rgb& lineas, const Rgb& numeros,
             float altoFraccion, float anchoFraccion, int decimales) {
  const Marcas m = marcas(min, max);
  const float tic = 0.012f * a.alto;
  const int d = decimales < 0 ? m.decimales : decimales;
  const float largo = static_cast<float>(cifrasEscala(min, max, decimales));
  const float w = anchoCaracter(a, altoFraccion, anchoFraccion);
  // Numbers too close for their glyphs' width (and a letter's gap) are written at every few ticks.
  float ancho = largo * w;
  for (long long k = m.kmin; k <= m.kmax; ++k)
    ancho = std::max(ancho, largoDibujado(a, numero(static_cast<double>(k) * m.inc, d), altoFraccion, anchoFraccion));
  const long long cada = cadaCuantas(ancho + w, std::fabs(a.px(m.inc) - a.px(0)));
  for (long long k = m.kmin; k <= m.kmax; ++k) {
    const double v = static_cast<double>(k) * m.inc;
    const float x = a.px(v);
    if (x < a.izquierda() - 0.5f || x > a.derecha() + 0.5f) continue;
    linea(x, a.abajo(), x, a.abajo() - tic, lineas);
    if (k % cada != 0) continue;
    texto(a, x, a.abajo() - 1.5f * tic, numero(v, d), altoFraccion, anchoFraccion, 2, 1, 0.0f, numeros);
  }
}

void escalaY(const Area& a, double min, double max, const Rgb& lineas, const Rgb& numeros,
             float altoFraccion, float anchoFraccion, int decimales, float limiteIzquierdo) {
  const Marcas m = marcas(min, max);
  const float tic = 0.012f * a.ancho;
  const int d = decimales < 0 ? m.decimales : decimales;
  // Numbers that would run past the left limit (the caption beside them) are written smaller.
  size_t largo = 1;
  for (long long k = m.kmin; k <= m.kmax; ++k) largo = std::max(largo, numero(static_cast<double>(k) * m.inc, d).size());
  const float disponible = a.izquierda() - 1.5f * tic - limiteIzquierdo;
  float necesario = static_cast<float>(largo) * anchoFraccion * a.ancho;
  for (long long k = m.kmin; k <= m.kmax; ++k)
    necesario = std::max(necesario, largoDibujado(a, numero(static_cast<double>(k) * m.inc, d), altoFraccion, anchoFraccion));
  const float f = necesario > disponible && disponible > 0 ? disponible / necesario : 1.0f;
  // Never below what can be read: numbers too close for their height are written at every few
  // ticks.
  const long long cada = cadaCuantas(1.2f * celda(a, f * altoFraccion), std::fabs(a.py(m.inc) - a.py(0)));
  for (long long k = m.kmin; k <= m.kmax; ++k) {
    const double v = static_cast<double>(k) * m.inc;
    const float y = a.py(v);
    if (y < a.abajo() - 0.5f || y > a.arriba() + 0.5f) continue;
    linea(a.izquierda(), y, a.izquierda() - tic, y, lineas);
    if (k % cada != 0) continue;
    texto(a, a.izquierda() - 1.5f * tic, y, numero(v, d), f * altoFraccion, f * anchoFraccion, 3, 3, 0.0f, numeros);
  }
}

namespace {
int repintados = 0;
}

Repintado::Repintado() { ++repintados; }
Repintado::~Repintado() { --repintados; }
bool repintando() { return repintados > 0; }

void termina() {
  gl::Disable(gl::SCISSOR_TEST);
  if (ImprimiendoGraficos) {
    // Each chart a page of its own: the window's picture as a PostScript page.
    gl::Finish();
    const int n = static_cast<int>(PaginasImpresas().size()) + 1;
    // A folder that cannot be made fails the picture's write, which is told below.
    static_cast<void>(kit::creaCarpeta(std::string(recorta(CarpetaResultados))));
    std::string nombre = std::string(recorta(CarpetaResultados)) + "grafico_" +
                         rt::formatea1("I4.4", {static_cast<long long>(n)}) + ".ps";
    if (imagenes::escribeImagen(gl::leePixeles(), nombre) == 0)
      PaginasImpresas().push_back(nombre);
    else
      AVISOT("ATENCION", "No se puede imprimir el gráfico: " + imagenes::ultimoError());
  }
  if (!repintando()) gl::terminaCuadro();
}

}  // namespace graficos
}  // namespace korvane
