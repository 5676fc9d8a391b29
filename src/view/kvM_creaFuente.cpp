// Fonts and texts of the model view: the glyph lists, two- and three-dimensional text, the box
// a text occupies and the three-dimensional text of the kit.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <unordered_map>

#include "files/files.h"
#include "platform/fonts/fonts.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"
#include "view/vista_interno.h"

namespace korvane {

namespace {

// The glyph lists are reserved once for each group of contexts that share lists (one off
// screen, one on screen), and not tried again when none could be had.
struct Reserva {
  unsigned base = 0;
  bool intentada = false;
};

Reserva& reservaActual() {
  static std::map<std::pair<int, int>, Reserva> reservas;
  gl::Anfitrion* a = gl::hayContextoActual() ? gl::anfitrionDe(gl::ventanaActualGL()) : nullptr;
  return reservas[{a ? a->grupo() : 0, gl::generacion()}];
}

fuentes::Fuente fuenteActual() {
  const auto& p = Primitivas;
  fuentes::Fuente f;
  f.cara = p.caraIndice;
  f.negrita = p.negrita;
  f.alto = p.altoCaracter;
  f.ancho = p.anchoCaracter;
  f.decimas = p.angulo;
  f.contorno = p.contorno;
  return f;
}

void marca(std::string_view texto, int n) {
  const auto& p = Primitivas;
  gl::TextoMarcado t;
  t.texto = std::string(texto.substr(0, static_cast<size_t>(n)));
  t.cara = p.caraIndice;
  t.negrita = p.negrita;
  t.alto = std::abs(p.altoCaracter);
  const int c = std::clamp(p.colorFuente, 1, EntradasColor);
  t.r = TablaColores.R[c];
  t.g = TablaColores.G[c];
  t.b = TablaColores.B[c];
  gl::MarcaTexto(t);
}

void llamaGlifos(std::string_view texto, int n) {
  const auto& p = Primitivas;
  if (p.baseFuente == 0) return;
  std::string codigos;
  for (int i = 0; i < n && i < static_cast<int>(texto.size()); ++i) {
    const unsigned char c = static_cast<unsigned char>(texto[i]);
    if (c >= 32) codigos.push_back(static_cast<char>(c));
  }
  fuentes::dibujaGlifos(fuenteActual(), p.baseFuente, codigos);
}

}  // namespace

namespace vista {

float anchoTextoActual(std::string_view texto) { return fuentes::anchoTexto(fuenteActual(), texto); }

}  // namespace vista

void kvM_creaFuente(int codigo, int color, int codigoH, int codigoV, float angulo, float tamano,
                    float proporcion) {
  auto& p = Primitivas;
  Reserva& r = reservaActual();
  if (!r.intentada) {
    r.intentada = true;
    r.base = gl::GenLists(224);
    if (r.base == 0) AVISOT("ATENCION_NoA", "Fallo en KvM_creaFuente. No hay BASE");
  }
  p.baseFuente = r.base;
  p.colorFuente = color;
  p.codigoH = codigoH;
  p.codigoV = codigoV;
  int k = codigo < 5 ? codigo : codigo / 10;
  bool negrita = codigo >= 5;
  if (k <= 0 || k > 4) {
    std::string t = "Fuente de texto no definida (    )";
    if (eslii(k, 30, 4, t) == 0) AVISOT("ATENCION_NoA", t);
    AVISOT("SEGUIR", "kvM_creaFuente");
    // An undefined code must not end the redraw that asked for it: the text is written in
    // the usual face.
    k = 3;
    negrita = codigo >= 10;
  }
  const float altoVista = p.vy1 - p.vy0;
  p.altoCaracter = static_cast<int>(altoVista * tamano + 0.5f);
  // Texts grow with the pane, and never shrink below what can be read.
  p.altoCaracter = std::max(p.altoCaracter, fuentes::celdaLegible(k, negrita));
  p.anchoCaracter = static_cast<int>(std::fabs(static_cast<float>(p.altoCaracter)) * proporcion + 0.5f);
  p.angulo = static_cast<int>(angulo * 10.0f);
  p.caraIndice = k;
  p.negrita = negrita;
  p.cara = fuentes::nombreCara(k);
  p.cara.resize(16, ' ');
  p.contorno = OpcionesDibujo.FuenteContorno != 0;
  if (p.baseFuente == 0) return;
  const int res = fuentes::construyeGlifos(fuenteActual(), p.baseFuente);
  if (std::string aviso = fuentes::tomaAviso(); !aviso.empty()) AVISOT("SEGUIR", aviso);
  if (res != 0) {
    std::string t = p.contorno ? "Fallo en fwglUseFontOutLines. hdc,base,ios:"
                               : "Fallo en fwglUseFontBitMaps. hdc,base,ios:";
    const size_t n = t.size();
    t.resize(n + 29, ' ');
    eslii(gl::ventanaActualGL(), static_cast<int>(n) + 1, 15, t);
    eslii(static_cast<int>(p.baseFuente), static_cast<int>(n) + 16, 10, t);
    eslii(res, static_cast<int>(n) + 26, 4, t);
    AVISOT("IFAVS", t);
  }
}

void CajaAlineada(float x, float y, float w, float t, int codigoH, int codigoV, float xs[4],
                  float ys[4]) {
  float xl = x;
  if (codigoH == 2)
    xl = x - w / 2;
  else if (codigoH == 3)
    xl = x - w;
  float yb = y;
  switch (codigoV) {
    case 1: yb = y - t; break;
    case 2: yb = y - 0.8f * t; break;
    case 3: yb = y - 0.5f * t; break;
    case 4: yb = y - 0.2f * t; break;
    default: break;
  }
  xs[0] = xl;
  ys[0] = yb;
  xs[1] = xl + w;
  ys[1] = yb;
  xs[2] = xl + w;
  ys[2] = yb + t;
  xs[3] = xl;
  ys[3] = yb + t;
}

void kvM_CajaTexto(float x, float y, int n, float xs[4], float ys[4]) {
  const auto& p = Primitivas;
  const float pix = p.vy1 - p.vy0;
  const float H = pix != 0.0f ? (p.wy1 - p.wy0) / pix : 0.0f;
  const float W = static_cast<float>(n) * static_cast<float>(p.anchoCaracter) * H;
  const float T = static_cast<float>(p.altoCaracter) * H;
  CajaAlineada(x, y, W, T, p.codigoH, p.codigoV, xs, ys);
}

void kvM_Texto2D(float x, float y, std::string_view texto, int n) {
  auto& p = Primitivas;
  n = std::clamp(n, 0, static_cast<int>(texto.size()));
  vista::color(p.colorFuente);
  float xs[4], ys[4];
  kvM_CajaTexto(x, y, n, xs, ys);
  const float T = ys[2] - ys[0];
  const float xr = xs[0], yr = ys[0] + T / 3.0f;
  gl::RasterPos3f(xr, yr, 0.0f);
  marca(texto, n);
  gl::PushAttrib(gl::LIST_BIT);
  gl::PushMatrix();
  if (p.contorno) {
    // Outline glyphs are one cell high: they take the height of the text's box.
    gl::Translatef(xr, yr, 0.0f);
    gl::Scalef(T, T, T);
  }
  llamaGlifos(texto, n);
  gl::PopMatrix();
  gl::PopAttrib();
}

void kvM_Texto3D(float x, float y, float z, std::string_view texto, int n) {
  kvM_Texto3DAlLado(x, y, z, 0, 0, texto, n);
}

void kvM_Texto3DAlLado(float x, float y, float z, float dx, float dy, std::string_view texto, int n) {
  auto& p = Primitivas;
  n = std::clamp(n, 0, static_cast<int>(texto.size()));
  vista::color(p.colorFuente);
  gl::RasterPos3f(x, y, z);
  // Marked where the glyphs begin, so that a picture written from the marks matches the screen.
  if ((dx != 0 || dy != 0) && !p.contorno) gl::MueveRaster(dx, dy);
  marca(texto, n);
  gl::PushAttrib(gl::LIST_BIT);
  gl::PushMatrix();
  if (p.contorno) {
    // Outline glyphs are one cell high in model units: a cell of the font's pixels at the
    // pane's scale, so that they are as legible as the bitmap glyphs, and moved by the same
    // pixels beside the point they name (in the model's x-y plane, the screen's in a plane view).
    const float pixel = ExtensionModelo.TamPixel > 0 ? static_cast<float>(ExtensionModelo.TamPixel) : 1.0f;
    const float T = static_cast<float>(p.altoCaracter) * pixel;
    gl::Translatef(x + dx * pixel, y + dy * pixel, z);
    gl::Scalef(T, T, T);
  }
  llamaGlifos(texto, n);
  gl::PopMatrix();
  gl::PopAttrib();
}

const std::string& kvM_TextoValor(float valor) {
  // The values of a drawing repeat (a load on every node): each is edited once, in a table
  // emptied when it grows large.
  static std::unordered_map<std::uint32_t, std::string> editados;
  std::uint32_t clave;
  std::memcpy(&clave, &valor, sizeof clave);
  auto it = editados.find(clave);
  if (it == editados.end()) {
    if (editados.size() >= 4096) editados.clear();
    std::string t;
    FMTREAL(t, valor);
    t.resize(12, ' ');
    it = editados.emplace(clave, std::string(recortaAmbos(t))).first;
  }
  return it->second;
}

void kvM_Valor3D(float x, float y, float z, float valor, float dx, float dy) {
  const std::string v = kvM_TextoValor(valor);
  kvM_Texto3DAlLado(x, y, z, dx, dy, v, static_cast<int>(v.size()));
}

void kvM_TextoGL(float x, float y, float z, float escala, int color, float altura,
                 std::string_view texto, std::string_view alineacion) {
  // The kit's three-dimensional text is written with outline glyphs of the usual face, the
  // height given in model units, scaled as asked.
  gl::MatrixMode(gl::MODELVIEW);
  gl::PushMatrix();
  gl::LoadIdentity();
  gl::Translatef(x, y, z);
  vista::color(color, 1.0f);
  static unsigned base = 0;
  static int generacion = -1;
  if (base == 0 || generacion != gl::generacion() || !gl::IsList(base)) {
    base = gl::GenLists(224);
    generacion = gl::generacion();
  }
  fuentes::Fuente f;
  f.cara = 3;
  f.alto = 64;
  f.contorno = true;
  if (base != 0) {
    const float ancho = fuentes::anchoTexto(f, texto) / 64.0f;
    float dx = -ancho / 2;  // centre
    if (alineacion == "Derecha")
      dx = -ancho;
    else if (alineacion == "Izquierda")
      dx = 0.0f;
    gl::Scalef(escala, escala, escala);
    gl::Scalef(altura, altura, altura);
    gl::Translatef(dx, 0.0f, 0.0f);
    gl::RasterPos3f(0, 0, 0);
    marca(texto, static_cast<int>(texto.size()));
    gl::PushAttrib(gl::LIST_BIT);
    std::string codigos;
    for (unsigned char c : texto)
      if (c >= 32) codigos.push_back(static_cast<char>(c));
    fuentes::dibujaGlifos(f, base, codigos);
    gl::PopAttrib();
  }
  gl::PopMatrix();
}

}  // namespace korvane
