// What the charts share: the plot area of a window and its units, lines, boxes and texts in
// pixels with palette colours, axis scales, the clipping to the plot area and the end of a
// chart (its hardcopy page while the graphs are printed).
#pragma once
#include <array>
#include <string>
#include <string_view>

namespace korvane::graficos {

using Rgb = std::array<float, 3>;
// A colour of the charts' 256-entry palette.
Rgb paleta(int numero);

// The window drawn into, its plot area as fractions of it and the units of the area.
struct Area {
  float ancho = 1, alto = 1;           // window, pixels
  float fx0 = 0, fy0 = 0, fx1 = 1, fy1 = 1;  // plot area, fractions of the window
  double ux0 = 0, ux1 = 1, uy0 = 0, uy1 = 1; // units of the plot area
  float px(double x) const;
  float py(double y) const;
  float izquierda() const { return fx0 * ancho; }
  float derecha() const { return fx1 * ancho; }
  float abajo() const { return fy0 * alto; }
  float arriba() const { return fy1 * alto; }
};

// The current window set up for drawing in its pixels, cleared to a colour of the table when
// limpiar (the background of the function windows unless the caller says otherwise).
Area empieza(bool limpiar, int colorFondo = -1);
void linea(float xa, float ya, float xb, float yb, const Rgb& c, float ancho = 1.0f);
void marco(const Area& a, const Rgb& c, float ancho);
void rectangulo(float x0, float y0, float x1, float y1, const Rgb& c);
// A text of the given height and width (fractions of the window's height and width).
void texto(const Area& a, float x, float y, std::string_view t, float altoFraccion,
           float anchoFraccion, int alineacionH, int alineacionV, float angulo, const Rgb& c);
// The cell height in pixels of a text of that height fraction as drawn (never below the
// legible cell), and the width of one of its characters.
float celda(const Area& a, float altoFraccion);
float anchoCaracter(const Area& a, float altoFraccion, float anchoFraccion);
// The most characters a number of the scale of min .. max takes (decimals as the increment
// needs, or fixed).
int cifrasEscala(double min, double max, int decimales = -1);
// Widens the area's margins (fractions of the window) to what its texts take as drawn: the
// title over it, the x numbers and caption under it, the y caption and numbers (of up to
// cifrasY characters) at its left, half the last x number (of up to cifrasX) at its right.
void reservaTextos(Area& a, float altoTitulo, float altoRotulo, float altoNumero, float anchoNumero,
                   int cifrasY, int cifrasX);
// Clipping to the plot area ("P") or none ("G").
void recorte(const Area& a, bool enPlano);
// The scale of the x axis under the plot area and of the y axis at its left: ticks and numbers
// from the range min .. max of the area's units (decimals as the increment needs, or fixed).
void escalaX(const Area& a, double min, double max, const Rgb& lineas, const Rgb& numeros,
             float altoFraccion, float anchoFraccion, int decimales = -1);
// Numbers of the y scale that would pass the pixel limiteIzquierdo are written smaller.
void escalaY(const Area& a, double min, double max, const Rgb& lineas, const Rgb& numeros,
             float altoFraccion, float anchoFraccion, int decimales = -1, float limiteIzquierdo = 0);
// A number as the scales write it.
std::string numero(double v, int decimales);
// The chart is drawn: its page while the graphs are printed; the frame ended unless the window
// is being repainted (the kit ends it then).
void termina();
// The repaints of the chart windows: while one runs, the charts do not end the frame.
struct Repintado {
  Repintado();
  ~Repintado();
};
bool repintando();

}  // namespace korvane::graficos
