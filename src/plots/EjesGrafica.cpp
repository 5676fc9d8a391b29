// Axes of a graph: title and captions, grid, frame and zero lines, the numbers of each axis
// (ETEJE) and the power-of-ten factor beside an axis whose numbers do not fit (EXPEJE).
#include <algorithm>
#include <cmath>
#include <string>

#include "files/files.h"
#include "platform/fonts/fonts.h"
#include "platform/rt/globals.h"
#include "platform/rt/unidades.h"
#include "platform/rt/texto.h"
#include "plots/plots.h"
#include "view/view.h"

namespace korvane {

namespace {

void linea(int tipo, int color, float xa, float ya, float xb, float yb, float ancho) {
  const float xs[2] = {xa, xb}, ys[2] = {ya, yb};
  kvF_polilinea(tipo, color, 2, xs, ys, ancho);
}

void rejilla() {
  const auto& a = AtributosGrafica;
  const auto& g = EstadoGrafica;
  int kmin = 0, kmax = -1;
  LimitesRejilla(g.XMIN, g.XMAX, g.INCX, kmin, kmax);
  const float dx = (g.YMAX - g.YMIN) * a.alcanceX;
  for (int k = kmin; k <= kmax; ++k) {
    const float x = static_cast<float>(k) * g.INCX * g.F;
    linea(a.tipoLineaEjes, a.colorRejilla, x, g.YMIN, x, g.YMIN + dx, 1.0f);
  }
  if (g.YMIN < 0 && g.YMAX > 0)
    for (int k = kmin; k <= kmax; ++k) {
      const float x = static_cast<float>(k) * g.INCX * g.F;
      linea(a.tipoLineaEjes, a.colorRejilla, x, std::max(-dx, g.YMIN), x, std::min(dx, g.YMAX), 1.0f);
    }
  LimitesRejilla(g.YMIN, g.YMAX, g.INCY, kmin, kmax);
  const float dy = (g.XMAX - g.XMIN) * a.alcanceY;
  for (int k = kmin; k <= kmax; ++k) {
    const float y = static_cast<float>(k) * g.INCY;
    linea(a.tipoLineaEjes, a.colorRejilla, g.XMIN * g.F, y, (g.XMIN + dy) * g.F, y, 1.0f);
  }
  if (g.XMIN < 0 && g.XMAX > 0)
    for (int k = kmin; k <= kmax; ++k) {
      const float y = static_cast<float>(k) * g.INCY;
      linea(a.tipoLineaEjes, a.colorRejilla, std::max(-dy, g.XMIN) * g.F, y,
            std::min(dy, g.XMAX) * g.F, y, 1.0f);
    }
}

void marco() {
  const auto& a = AtributosGrafica;
  const auto& g = EstadoGrafica;
  const float x0 = g.XMIN * g.F, x1 = g.XMAX * g.F;
  const float xs[5] = {x0, x1, x1, x0, x0}, ys[5] = {g.YMIN, g.YMIN, g.YMAX, g.YMAX, g.YMIN};
  kvF_polilinea(a.tipoLineaEjes, a.colorEjes, 5, xs, ys, 1.0f);
  if (g.YMIN < 0 && g.YMAX > 0) linea(a.tipoLineaEjes, a.colorEjes, x0, 0.0f, x1, 0.0f, 2.0f);
  if (g.XMIN < 0 && g.XMAX > 0) linea(a.tipoLineaEjes, a.colorEjes, 0.0f, g.YMIN, 0.0f, g.YMAX, 2.0f);
}

bool entero(float v) { return std::fabs(v) <= 2147483648.0f && std::fabs(v - std::trunc(v)) <= 1.0e-5f; }

int digitos(float v) {
  const double a = std::fabs(static_cast<double>(v));
  int i = 0;
  while (i < 40 && !(a < std::pow(10.0, i))) ++i;
  return i;
}

// Units of the drawing a pixel of the current pane, across and up.
float unidadX() {
  const auto& p = PrimitivasFunciones;
  const float w = p.vx1 - p.vx0;
  return w > 0 ? (p.derecha - p.izquierda) / w : 0.0f;
}
float unidadY() {
  const auto& p = PrimitivasFunciones;
  const float h = p.vy1 - p.vy0;
  return h > 0 ? (p.arriba - p.abajo) / h : 0.0f;
}

void rotulos() {
  const auto& a = AtributosGrafica;
  const auto& g = EstadoGrafica;
  const float H = g.Y1 - g.Y0;
  const float xc = (g.XMIN + g.XMAX) * g.F / 2;
  kvF_creaFuente(a.cara, NEGRO, 2, 1, 0.0f, 0.068f, 0.5f);
  kvF_texto(xc, g.YMAX + g.MY - 0.4f * 0.068f * H, a.titulo, a.largoTitulo);
  kvF_creaFuente(a.cara, a.colorTexto, 2, 0, 0.0f, 0.06f, 0.5f);
  kvF_texto(xc, g.YMIN - g.MY + 0.0042f * H, a.ejeX, a.largoEjeX);
  if (a.largoEjeY >= 1) {
    kvF_creaFuente(a.cara, a.colorTexto, 2, 1, 90.0f, 0.06f, 0.5f);
    // Centred along the frame, unless that runs it out of the pane: a caption longer than the
    // frame's side ("Variables *10E+4") then ends two pixels inside the pane's top (or starts
    // two inside its bottom).
    const auto& p = PrimitivasFunciones;
    const int n = std::clamp(a.largoEjeY, 0, static_cast<int>(a.ejeY.size()));
    fuentes::Fuente f;
    f.cara = p.cara;
    f.alto = p.altoPixeles;
    f.ancho = p.anchoPixeles;
    const float u = unidadY();
    const float caja = static_cast<float>(n) * static_cast<float>(p.anchoPixeles) * u;
    const float largo = std::max(caja, fuentes::anchoTexto(f, std::string_view(a.ejeY).substr(0, static_cast<size_t>(n))) * u);
    float inicio = (g.YMIN + g.YMAX) / 2 - caja / 2;
    inicio = std::max(std::min(inicio, g.Y1 - 2 * u - largo), g.Y0 + 2 * u);
    kvF_texto((g.XMIN - g.MX) * g.F + 0.018f * H, inicio + caja / 2, a.ejeY, a.largoEjeY);
  }
}

// Every how many grid steps a number is written, so that numbers `largo` apart keep clear of
// each other where the steps are `paso` apart.
int cadaCuantos(float largo, float paso) {
  if (!(paso > 0) || !(largo > 0)) return 1;
  return std::max(1, static_cast<int>(std::ceil(largo / paso - 1e-3f)));
}

}  // namespace

int CeldaTextoGrafica(float altura, float altoPanel) {
  return std::max(static_cast<int>(altoPanel * altura + 0.5f), fuentes::celdaLegible(AtributosGrafica.cara, false));
}

void MargenesLegibles(float ancho, float alto) {
  auto& g = EstadoGrafica;
  if (!(alto > 0) || !(ancho > 0)) return;
  // A margin m of a span s takes m / (s + 2 m) of the pane: p pixels of n are m = p s / (n - 2 p).
  auto pixelesDe = [](float m, float span, float n) { return m / (span + 2 * m) * n; };
  auto margenDe = [](float actual, float pixeles, float span, float n) {
    return n > 2 * pixeles + 4 ? pixeles * span / (n - 2 * pixeles) : actual;
  };
  // The y numbers keep the characters their margin gives at the asked size, up to six (the
  // drawing's units are as wide as they are high, so a character is 0.03 of the pane's height).
  const float anchoPedido = 0.03f * alto, anchoDibujado = std::trunc(0.5f * static_cast<float>(CeldaTextoGrafica(0.06f, alto)));
  const float spanX = g.XMAX - g.XMIN;
  if (anchoDibujado > anchoPedido && spanX > 0) {
    const float px = pixelesDe(g.MX, spanX, ancho);
    // At most six: a number of the axis rarely needs more, the rest take the exponent's form.
    const float caracteres = std::clamp(std::trunc(px / anchoPedido), 2.0f, 6.0f);
    if (px < caracteres * anchoDibujado) g.MX = margenDe(g.MX, caracteres * anchoDibujado, spanX, ancho);
  }
  // What the texts under the plot (the numbers and the caption) and over it (the title) gain
  // when they are raised to the legible cell, added to the margin (the same above and below).
  auto crece = [&](float altura) {
    return static_cast<float>(CeldaTextoGrafica(altura, alto) - static_cast<int>(alto * altura + 0.5f));
  };
  const float extra = std::max(2 * crece(0.06f), crece(0.068f));
  const float span = g.YMAX - g.YMIN;
  if (!(extra > 0) || !(span > 0)) return;
  g.MY = margenDe(g.MY, pixelesDe(g.MY, span, alto) + extra, span, alto);
}

void LimitesRejilla(float minimo, float maximo, float incremento, int& kmin, int& kmax) {
  kmin = 0;
  kmax = -1;
  if (!(incremento > 0.0f) || !std::isfinite(minimo) || !std::isfinite(maximo) ||
      std::fabs(maximo - minimo) / incremento > 10000.0f ||
      std::fabs(minimo) / incremento > 1.0e9f || std::fabs(maximo) / incremento > 1.0e9f)
    return;
  kmin = static_cast<int>(minimo / incremento);
  if (static_cast<float>(kmin) * incremento < minimo) ++kmin;
  kmax = static_cast<int>(maximo / incremento);
  if (static_cast<float>(kmax) * incremento > maximo) --kmax;
}

FormatoEje FormatoNumerosEje(float minimo, float maximo, float incremento, int NC) {
  FormatoEje f;
  LimitesRejilla(minimo, maximo, incremento, f.kmin, f.kmax);
  float vmax = static_cast<float>(f.kmin) * incremento, vmin = vmax;
  for (int k = f.kmin; k <= f.kmax; ++k) {
    const float v = static_cast<float>(k) * incremento;
    if (!entero(v)) f.enteros = false;
    vmax = std::max(vmax, v);
    vmin = std::min(vmin, v);
  }
  const int dmax = digitos(vmax), dmin = digitos(vmin) + (vmin < 0 ? 1 : 0);
  const int nd = std::max(dmax, dmin);
  if (f.enteros) {
    f.W = nd;
    if (NC < nd) {
      f.E = nd;
      f.D = NC - 2;
    }
  } else {
    const int s = NC - nd;
    f.W = NC;
    f.D = s - 2;
    if (s < 3) {
      f.E = nd;
      f.D = NC - 2;
    } else if (f.D > 2) {
      if (std::fabs(static_cast<float>(f.kmax - f.kmin) * incremento) >= 1.0f) {
        f.D = 2;
        f.W = nd + 4;
      } else if (s > 8) {
        f.D = 6;
        f.W = nd + 8;
      }
    }
  }
  return f;
}

std::string TextoNumeroEje(const FormatoEje& f, int k, float incremento) {
  if (f.W < 1) return {};
  float v = static_cast<float>(k) * incremento;
  if (f.E != 0) v = static_cast<float>(v / std::pow(10.0, f.E));
  std::string t(static_cast<size_t>(f.W), ' ');
  const int r = entero(v) ? eslii(static_cast<int>(std::lround(v)), 1, f.W, t)
                          : eslir(v, 1, f.W, std::max(0, f.D), t);
  if (r != 0) return {};
  return t;
}

void ETEJE(std::string_view eje) {
  const bool x = mismaPalabra(eje, "X");
  if (!x && !mismaPalabra(eje, "Y")) {
    if (IFERR != 0) {
      rt::escribeLinea(IFERR, " **ERROR**");
      rt::escribeLinea(IFERR, " Eje " + std::string(eje) + "* no definido");
    }
    ErrorIrrecuperable("ETEJE");
    return;
  }
  const auto& a = AtributosGrafica;
  const auto& g = EstadoGrafica;
  const float H = g.Y1 - g.Y0;
  const float h = 0.06f * H;
  // The characters as drawn, raised to the legible cell: their width in the drawing's units.
  const auto& p = PrimitivasFunciones;
  const float celda = static_cast<float>(CeldaTextoGrafica(0.06f, p.vy1 - p.vy0));
  const float w = std::trunc(0.5f * celda) * unidadX();
  const float inc = x ? g.INCX : g.INCY;
  int NC = w != 0.0f ? static_cast<int>(x ? g.INCX * g.F / w - 0.05f * w : g.MX * g.F / w) : 2;
  if (NC < 3) NC = 2;
  if (NC > 9) NC = 9;
  const FormatoEje f = x ? FormatoNumerosEje(g.XMIN, g.XMAX, inc, NC)
                         : FormatoNumerosEje(g.YMIN, g.YMAX, inc, NC);
  if (f.E != 0) EXPEJE(eje, f.E);
  if (x)
    kvF_creaFuente(a.cara, a.colorTexto, 2, 1, 0.0f, 0.06f, 0.5f);
  else
    kvF_creaFuente(a.cara, a.colorTexto, 3, 3, 0.0f, 0.06f, 0.5f);
  // Numbers closer than they are long (x) or high (y) are written at every few grid lines.
  const int cada = x ? cadaCuantos((static_cast<float>(f.W) + 1) * w, g.INCX * g.F)
                     : cadaCuantos(1.1f * celda * unidadY(), g.INCY);
  for (int k = f.kmin; k <= f.kmax; ++k) {
    if (k % cada != 0) continue;
    const std::string t = TextoNumeroEje(f, k, inc);
    if (t.empty()) continue;
    const float v = static_cast<float>(k) * inc;
    if (x)
      kvF_texto(v * g.F, g.YMIN - 0.2f * h, t, f.W);
    else
      kvF_texto((g.XMAX + g.MX) * g.F - 0.4f * h, v, t, f.W);
  }
}

void EXPEJE(std::string_view eje, int exponente) {
  const auto& a = AtributosGrafica;
  const auto& g = EstadoGrafica;
  const bool x = mismaPalabra(eje, "X");
  const float H = g.Y1 - g.Y0;
  const float h = 0.05625f * H, w = 0.5f * h;
  const float px = x ? g.XMAX * g.F - w : g.XMAX * g.F + 0.01f * h;
  const float py = x ? g.YMIN - g.MY + 2.01f * h : g.YMAX + h;
  kvF_creaFuente(a.cara, a.colorTexto, x ? 2 : 1, 1, 0.0f, 0.05625f, 0.5f);
  kvF_texto(px, py, "*10", 3);
  const int ancho = exponente < 10 ? 2 : exponente < 100 ? 3 : 4;
  std::string t(static_cast<size_t>(ancho), ' ');
  if (eslii(exponente, 1, ancho, t) != 0) {
    ErrorIrrecuperable("EXPEJE");
    return;
  }
  if (exponente >= 0) t[0] = '+';
  kvF_texto(px + (x ? 2 : 3) * w, py, t, ancho);
}

void EjesGrafica() {
  rotulos();
  rejilla();
  marco();
  ETEJE("X");
  ETEJE("Y");
}

}  // namespace korvane
