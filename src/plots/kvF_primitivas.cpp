// Plot primitives of the function windows: viewport, projection, markers, polylines, filled
// polygons, fonts of bitmap glyphs and texts with their boxes.
#include <algorithm>
#include <cmath>
#include <deque>
#include <string>
#include <tuple>

#include "files/files.h"
#include "frame/frame.h"
#include "platform/fonts/fonts.h"
#include "platform/gl/gl.h"
#include "platform/rt/globals.h"
#include "platform/rt/numeros.h"
#include "plots/plots.h"
#include "view/view.h"

namespace korvane {

EstadoPrimitivasFunciones PrimitivasFunciones;

void ColorFunciones(int color) {
  if (color < 1 || color > EntradasColor) {
    gl::Color3f(0, 0, 0);
    return;
  }
  gl::Color3f(TablaColores.R[color], TablaColores.G[color], TablaColores.B[color]);
}

void kvF_ventana(float x0, float x1, float y0, float y1) {
  auto& p = PrimitivasFunciones;
  std::tie(p.vx0, p.vx1, p.vy0, p.vy1) = std::tie(x0, x1, y0, y1);
  ViewportPixeles(x0, x1, y0, y1);
}

void kvF_proyeccion(float izquierda, float derecha, float abajo, float arriba) {
  auto& p = PrimitivasFunciones;
  std::tie(p.izquierda, p.derecha, p.abajo, p.arriba) = std::tie(izquierda, derecha, abajo, arriba);
  Proyeccion2D(izquierda, derecha, abajo, arriba);
}

void kvF_marca(int tipo, int color, float tamano, float x, float y) {
  const float h = tamano / 2;
  ColorFunciones(color);
  switch (tipo) {
    case 0: break;
    case 1:
      gl::Begin(gl::POINTS);
      gl::Vertex2f(x, y);
      gl::End();
      break;
    case 2:
      gl::Begin(gl::LINES);
      gl::Vertex2f(x - h, y);
      gl::Vertex2f(x + h, y);
      gl::Vertex2f(x, y - h);
      gl::Vertex2f(x, y + h);
      gl::End();
      break;
    case 3:
    case 5:
    case 4:
    case 6:
      gl::Begin(tipo == 3 || tipo == 5 ? gl::LINE_LOOP : gl::QUADS);
      gl::Vertex2f(x - h, y - h);
      gl::Vertex2f(x + h, y - h);
      gl::Vertex2f(x + h, y + h);
      gl::Vertex2f(x - h, y + h);
      gl::End();
      break;
    default: {
      std::string t = "* ATENCION * Tipo de punto ";
      eslii(tipo, static_cast<int>(t.size()) + 1, 2, t);
      AVISOT("ATENCION", t + " no definido");
    }
  }
}

void kvF_polilinea(int tipo, int color, int n, const float* xs, const float* ys, float ancho) {
  // Types without a pattern of their own are drawn solid.
  const unsigned short patron = PatronEstilo(tipo);
  if (tipo != 1 && patron != 0) {
    gl::LineStipple(1, patron);
    gl::Enable(gl::LINE_STIPPLE);
  }
  gl::LineWidth(ancho);
  ColorFunciones(color);
  gl::Begin(gl::LINE_STRIP);
  for (int i = 0; i < n; ++i) gl::Vertex2f(xs[i], ys[i]);
  gl::End();
  if (tipo != 1 && patron != 0) gl::Disable(gl::LINE_STIPPLE);
}

void kvF_poligono(int modo, int color, int n, const float* xs, const float* ys) {
  // No polygon pattern is ever set, so any mode fills solid; the rectangle from point 1 to
  // point 3 covers the same area for the rectangles the kit passes.
  (void)modo;
  ColorFunciones(color);
  gl::Begin(gl::POLYGON);
  for (int i = 0; i < n; ++i) gl::Vertex2f(xs[i], ys[i]);
  gl::End();
}

namespace {

// The glyph lists of one font in one group of contexts that share lists. Kept by face and
// size, so that the fonts of a refresh cost their lists only once; the oldest are released
// when a group holds many (resizes make new sizes).
struct ListasFuente {
  int grupo, generacion, cara, alto, ancho, decimas;
  unsigned int base;
};
std::deque<ListasFuente>& listasFuentes() {
  static std::deque<ListasFuente> l;
  return l;
}
constexpr std::size_t MaxFuentesGrupo = 48;

int grupoActual() {
  gl::Anfitrion* a = gl::hayContextoActual() ? gl::anfitrionDe(gl::ventanaActualGL()) : nullptr;
  return a ? a->grupo() : 0;
}

// 0: no list could be reserved.
unsigned int listasDe(int cara, int alto, int ancho, int decimas) {
  auto& l = listasFuentes();
  const int grupo = grupoActual(), generacion = gl::generacion();
  std::erase_if(l, [&](const ListasFuente& f) { return f.generacion != generacion; });
  for (const ListasFuente& f : l)
    if (f.grupo == grupo && f.cara == cara && f.alto == alto && f.ancho == ancho &&
        f.decimas == decimas)
      return f.base;
  if (std::count_if(l.begin(), l.end(), [&](const ListasFuente& f) { return f.grupo == grupo; }) >=
      static_cast<long>(MaxFuentesGrupo)) {
    auto it = std::find_if(l.begin(), l.end(), [&](const ListasFuente& f) { return f.grupo == grupo; });
    gl::DeleteLists(it->base, 224);
    l.erase(it);
  }
  const unsigned int base = gl::GenLists(224);
  if (base == 0) return 0;
  fuentes::Fuente f;
  f.cara = cara;
  f.alto = std::max(1, alto);
  f.ancho = std::max(1, ancho);
  f.decimas = decimas;
  if (fuentes::construyeGlifos(f, base) != 0) {
    AVISOT("SEGUIR", "Fallo en KvF_creaFuente: " + fuentes::ultimoError());
    gl::DeleteLists(base, 224);
    return 0;
  }
  if (std::string aviso = fuentes::tomaAviso(); !aviso.empty()) AVISOT("SEGUIR", aviso);
  l.push_back({grupo, generacion, cara, alto, ancho, decimas, base});
  return base;
}

}  // namespace

fuentes::Fuente kvF_medidaFuente(int cara, float altura, float proporcion) {
  const auto& p = PrimitivasFunciones;
  fuentes::Fuente f;
  f.cara = cara;
  f.alto = static_cast<int>((p.vy1 - p.vy0) * altura + 0.5f);
  // Texts grow with the pane, and never shrink below what can be read.
  f.alto = std::max(f.alto, fuentes::celdaLegible(cara, false));
  f.ancho = static_cast<int>(static_cast<float>(f.alto) * proporcion);
  return f;
}

void kvF_creaFuente(int cara, int color, int alineacionH, int alineacionV, float angulo,
                    float altura, float proporcion) {
  auto& p = PrimitivasFunciones;
  if (cara >= 1 && cara <= 4) {
    p.cara = cara;
  } else {
    std::string t = "Fuente de texto no definido (    )";
    eslii(cara, 30, 4, t);
    AVISOT("ATENCION", t);
  }
  p.colorFuente = color;
  p.alineacionH = alineacionH;
  p.alineacionV = alineacionV;
  p.proporcion = proporcion;
  const fuentes::Fuente medida = kvF_medidaFuente(p.cara, altura, proporcion);
  p.altoPixeles = medida.alto;
  p.anchoPixeles = medida.ancho;
  p.escapamiento = static_cast<int>(10.0f * angulo);
  p.baseLista = 0;
  if (!gl::hayContextoActual()) return;
  p.baseLista = listasDe(p.cara, p.altoPixeles, p.anchoPixeles, p.escapamiento);
  if (p.baseLista == 0) {
    AVISOT("ATENCION", "Fallo en KvF_creaFuente. No hay BASE");
    ErrorIrrecuperable("kvF_creaFuente");
  }
}

void kvF_cajaTexto(float x, float y, float xs[4], float ys[4], int n) {
  const auto& p = PrimitivasFunciones;
  const float pixeles = p.vy1 - p.vy0;
  const float P = pixeles != 0.0f ? (p.arriba - p.abajo) / pixeles : 0.0f;
  CajaAlineada(x, y, static_cast<float>(n) * static_cast<float>(p.anchoPixeles) * P,
               static_cast<float>(p.altoPixeles) * P, p.alineacionH, p.alineacionV, xs, ys);
}

void kvF_texto(float x, float y, std::string_view texto, int n) {
  const int c = PrimitivasFunciones.colorFuente;
  if (c < 1 || c > EntradasColor)
    kvF_textoColor(x, y, texto, n, 0, 0, 0);
  else
    kvF_textoColor(x, y, texto, n, TablaColores.R[c], TablaColores.G[c], TablaColores.B[c]);
}

void kvF_textoColor(float x, float y, std::string_view texto, int n, float r, float g, float b) {
  const auto& p = PrimitivasFunciones;
  n = std::clamp(n, 0, static_cast<int>(texto.size()));
  gl::Color3f(r, g, b);
  float xs[4], ys[4];
  kvF_cajaTexto(x, y, xs, ys, n);
  // The box of the glyphs as they are drawn: letters wider than the font's cell (and digits of
  // a wide face) would run past a right or centred anchor.
  if (p.alineacionH == 2 || p.alineacionH == 3) {
    fuentes::Fuente f;
    f.cara = p.cara;
    f.alto = p.altoPixeles;
    f.ancho = p.anchoPixeles;
    const float pixeles = p.vy1 - p.vy0;
    const float P = pixeles != 0.0f ? (p.arriba - p.abajo) / pixeles : 0.0f;
    const float real = fuentes::anchoTexto(f, texto.substr(0, static_cast<size_t>(n))) * P;
    const float caja = xs[1] - xs[0];
    if (real > caja) {
      const float d = (real - caja) * (p.alineacionH == 2 ? 0.5f : 1.0f);
      for (float& v : xs) v -= d;
    }
  }
  float u = xs[0] - x, v = ys[0] + (ys[2] - ys[0]) / 3 - y;
  if (p.escapamiento != 0) {
    // A turned text: its box is laid out along the text's own direction about the anchor.
    const double a = p.escapamiento * kPi / 1800.0;
    const float c = static_cast<float>(std::cos(a)), s = static_cast<float>(std::sin(a));
    const float ur = u * c - v * s, vr = u * s + v * c;
    u = ur;
    v = vr;
  }
  // A position outside the window would make the raster position invalid and the whole text
  // vanish: the raster starts inside the pane and is moved there in pixels.
  const float X = x + u, Y = y + v;
  const float ancho = p.derecha - p.izquierda, alto = p.arriba - p.abajo;
  const bool dentro = X >= std::min(p.izquierda, p.derecha) && X <= std::max(p.izquierda, p.derecha) &&
                      Y >= std::min(p.abajo, p.arriba) && Y <= std::max(p.abajo, p.arriba);
  if (dentro || ancho == 0.0f || alto == 0.0f) {
    gl::RasterPos2f(X, Y);
  } else {
    const float cx = p.izquierda + 0.5f * ancho, cy = p.abajo + 0.5f * alto;
    gl::RasterPos2f(cx, cy);
    gl::MueveRaster((X - cx) / ancho * (p.vx1 - p.vx0), (Y - cy) / alto * (p.vy1 - p.vy0));
  }
  if (p.baseLista == 0 || n == 0) return;
  gl::TextoMarcado marca;
  marca.texto = std::string(texto.substr(0, static_cast<size_t>(n)));
  marca.cara = p.cara;
  marca.alto = p.altoPixeles;
  marca.r = r;
  marca.g = g;
  marca.b = b;
  gl::MarcaTexto(marca);
  std::string codigos;
  codigos.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    const unsigned char ch = static_cast<unsigned char>(texto[static_cast<size_t>(i)]);
    codigos.push_back(static_cast<char>(ch < 32 ? ' ' : ch));
  }
  gl::PushAttrib(gl::LIST_BIT);
  gl::ListBase(p.baseLista - 32);
  gl::CallListsBytes(n, reinterpret_cast<const unsigned char*>(codigos.data()));
  gl::PopAttrib();
}

}  // namespace korvane
