// The vertical margin of a graph as its texts leave it: for the tests that place a graph's
// points by hand.
#pragma once
#include <algorithm>
#include <cmath>

#include "platform/fonts/fonts.h"

namespace korvane::prueba {

// The margin of a graph's span in a pane of `alto` pixels: the reset's fraction of the span,
// widened by what the texts under the plot (numbers and caption, 0.06 of the pane) and over it
// (the title, 0.068) gain when raised to the legible cell.
inline float margenGrafica(float fraccion, float span, float alto) {
  const float m = fraccion * span;
  const int c = fuentes::celdaLegible(3, false);
  const float extra = static_cast<float>(std::max(2 * std::max(0, c - static_cast<int>(alto * 0.06f + 0.5f)),
                                                  std::max(0, c - static_cast<int>(alto * 0.068f + 0.5f))));
  const float pixeles = m / (span + 2 * m) * alto + extra;
  return extra > 0 && alto > 2 * pixeles + 4 ? pixeles * span / (alto - 2 * pixeles) : m;
}

// The horizontal margin likewise: wide enough for the characters of the y numbers that the
// reset's margin holds at the asked size (0.03 of the pane's height each, from 2 to 6), in
// characters of the legible cell (half its height).
inline float margenGraficaX(float fraccion, float span, float ancho, float alto) {
  const float m = fraccion * span;
  const float pedido = 0.03f * alto;
  const float dibujado = std::trunc(0.5f * static_cast<float>(std::max(static_cast<int>(alto * 0.06f + 0.5f),
                                                                        fuentes::celdaLegible(3, false))));
  const float px = m / (span + 2 * m) * ancho;
  const float caracteres = std::clamp(std::trunc(px / pedido), 2.0f, 6.0f);
  const float p = caracteres * dibujado;
  if (dibujado > pedido && px < p && ancho > 2 * p + 4) return p * span / (ancho - 2 * p);
  return m;
}

}  // namespace korvane::prueba
