// Line charts of several curves against a step (iteration, generation, individual), and the
// stacked bar charts: a whole chart into the current window each time.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "files/files.h"
#include "frame/frame.h"
#include "platform/gl/gl.h"
#include "platform/rt/formato.h"
#include "platform/rt/texto.h"
#include "plots/graficos_interno.h"
#include "plots/plots.h"

namespace korvane {

namespace {

using graficos::Rgb;
const Rgb kNegro{0, 0, 0};

// The limit's name is built by swapping the first letter of nombre for m, so "nSets" is reported
// against "mSets". nombre must therefore hold at least one character, or substr(1) throws.
void avisoDimension(std::string_view nombre, int n, int m) {
  std::vector<std::string> l = {
      "¡ ATENCION ! En graficosEvolucion",
      "  " + std::string(nombre) + " = " + rt::formatea1("I4", {static_cast<long long>(n)}) + " > m" +
          std::string(nombre.substr(1)) + " = " + rt::formatea1("I4", {static_cast<long long>(m)}),
      "  Se continua con " + std::string(nombre) + " = m" + std::string(nombre.substr(1)) + " = " +
          rt::formatea1("I4", {static_cast<long long>(m)})};
  AVISOS("SEGUIR", l, 50, 3);
}

float corta(float v, float escala) {
  return std::trunc(v * 1000.0f / escala) / 1000.0f;
}

// Title, captions, frame and both scales of a chart of the given area and ranges.
void ejes(const graficos::Area& a, std::string_view titulo, std::string_view tx, std::string_view ty,
          float anchoTitulo, float altoTitulo, float anchoRotulo, float altoRotulo, const Rgb& colorMarco,
          float grosorMarco, double x0, double x1, float anchoNumero, float altoNumero, bool numerosX = true) {
  // The title hangs from a gap above the area as high as its cell is drawn.
  graficos::texto(a, (a.izquierda() + a.derecha()) / 2, a.arriba() + 0.02f * a.alto + graficos::celda(a, altoTitulo),
                  titulo, altoTitulo, anchoTitulo, 2, 1, 0.0f, kNegro);
  graficos::texto(a, (a.izquierda() + a.derecha()) / 2, 0.02f * a.alto, recortaAmbos(tx), altoRotulo,
                  anchoRotulo, 2, 0, 0.0f, kNegro);
  graficos::texto(a, 0.015f * a.ancho + 0.0f, (a.abajo() + a.arriba()) / 2, recortaAmbos(ty), altoRotulo,
                  anchoRotulo, 2, 1, 90.0f, kNegro);
  graficos::marco(a, colorMarco, grosorMarco);
  // The last argument is the right edge of the turned y caption plus a little air. Numbers that
  // would reach further left are written smaller instead of running into it.
  graficos::escalaY(a, a.uy0, a.uy1, kNegro, kNegro, altoNumero, anchoNumero, -1,
                    0.015f * a.ancho + 1.1f * graficos::celda(a, altoRotulo));
  if (numerosX) graficos::escalaX(a, x0, x1, kNegro, kNegro, altoNumero, anchoNumero);
}

}  // namespace

// Y holds one series after another, each mValores apart, of which the first nValores are read. The
// limits come back already divided by escala, so whoever draws must divide the values by it too.
RangoGrafico RangoEvolucion(const float* Y, int mValores, int nValores, int nSeries) {
  RangoGrafico r;
  float abajo = std::numeric_limits<float>::max(), arriba = -std::numeric_limits<float>::max();
  for (int k = 0; k < nSeries; ++k)
    for (int i = 0; i < nValores; ++i) {
      // A NaN fails both comparisons below and so leaves the limits alone.
      const float v = Y[i + static_cast<size_t>(k) * mValores];
      if (v < abajo) abajo = v;
      if (v > arriba) arriba = v;
    }
  // No value at all: a range of -1 .. 1, as for values that are all zero.
  if (arriba < abajo || (abajo == 0.0f && arriba == 0.0f)) {
    abajo = -1.0f;
    arriba = 1.0f;
  }
  // The bottom limit stays between -2 and -0.2 whatever the data: a lowest value of 5 still gives
  // -0.2, so the zero line shows, and one of -30 gives -2, so deeper parts of a curve are clipped.
  abajo = std::clamp(abajo, -2.0f, -0.2f);
  const double a = std::max(std::fabs(static_cast<double>(arriba)), std::fabs(static_cast<double>(abajo)));
  if (a > 100.0) {
    // The exponent is the whole part of the logarithm: a top of 25000 gives e = 4, the suffix
    // "/1.0E+04" and a scaled top of 2.5.
    const int e = static_cast<int>(std::log10(a));
    r.escala = static_cast<float>(std::pow(10.0, e));
    r.sufijo = "/1.0E+" + rt::formatea1("I2.2", {static_cast<long long>(e)});
  }
  r.abajo = corta(abajo, r.escala);
  r.arriba = corta(arriba, r.escala);
  // Every value below -2: the range would run down to a lower top; a unit range instead.
  if (!(r.arriba > r.abajo)) r.arriba = r.abajo + 1.0f;
  return r;
}

void graficosEvolucion(const float* Y, int mValores, int nValores, int mSeries, int nSeries,
                       std::string_view modo, std::string_view titulo, std::string_view tituloX,
                       std::string_view tituloY) {
  (void)modo;  // every family word draws alike
  // Both counts are cut to their declared limits before Y is read, because RangoEvolucion and the
  // drawing loop trust them. The caller gets a warning and a chart of what fits.
  if (nSeries > mSeries) {
    avisoDimension("nSets", nSeries, mSeries);
    nSeries = mSeries;
  }
  if (nValores > mValores) {
    avisoDimension("nValues", nValores, mValores);
    nValores = mValores;
  }
  nSeries = std::max(0, nSeries);
  nValores = std::max(0, nValores);
  // A chart nobody sees still says what it had to cut.
  if (SinDibujoGraficas::activo()) return;
  graficos::Area a = graficos::empieza(!ImprimiendoGraficos);
  const RangoGrafico r = RangoEvolucion(Y, mValores, nValores, nSeries);
  a.fx0 = 0.14f;
  a.fy0 = 0.2f;
  a.fx1 = 0.975f;
  a.fy1 = 0.85f;
  a.ux0 = 1;
  // With a single value the area would run from 1 to 1 and have no width, so it spans at least two
  // steps.
  a.ux1 = std::max(nValores, 2);
  a.uy0 = r.abajo;
  a.uy1 = r.arriba;
  // This needs the fractions and the y units set above, and must come before anything is drawn,
  // since it moves the margins that every later position is computed from.
  graficos::reservaTextos(a, 0.06f, 0.045f, 0.045f, 0.025f, graficos::cifrasEscala(a.uy0, a.uy1),
                          graficos::cifrasEscala(0, nValores));
  std::string t(recortaAmbos(titulo));
  t += recorta(r.sufijo);
  ejes(a, t.substr(0, 100), tituloX, tituloY, 0.03f, 0.06f, 0.025f, 0.045f, kNegro, 2.0f, 0,
       nValores, 0.025f, 0.045f);
  // A line needs two points; with fewer, the chart keeps just its frame, captions and scales.
  if (nValores >= 2) {
    graficos::recorte(a, true);
    for (int k = 0; k < nSeries; ++k) {
      // The index runs from 1 to 12, so the thirteenth curve takes the colour of the first again.
      const Rgb c = graficos::paleta(ColoresCurvas[static_cast<size_t>(2 + k % 12 - 1)]);
      gl::LineWidth(1.0f);
      gl::Color3f(c[0], c[1], c[2]);
      gl::Begin(gl::LINE_STRIP);
      for (int i = 0; i < nValores; ++i) {
        // The same scaling and cutting as the limits got, so that curve and y scale agree.
        const float v = corta(Y[i + static_cast<size_t>(k) * mValores], r.escala);
        // A value that is not finite adds no vertex, and the strip joins its neighbours with a
        // straight line.
        if (std::isfinite(v)) gl::Vertex2f(a.px(i + 1), a.py(v));
      }
      gl::End();
    }
    graficos::recorte(a, false);
  }
  graficos::termina();
}

// The bottom comes from the smallest single segment, the top from the highest whole stack. In the
// demo data these are 1 and 14, which the margins below turn into 0.9 and 15.4.
RangoGrafico RangoBarras(const float* Y, int mValores, int nValores, int nSeries, float topeY) {
  RangoGrafico r;
  float abajo = 1.0e12f, arriba = -1.0e12f;
  for (int i = 0; i < nValores; ++i) {
    float total = 0;
    for (int k = 0; k < nSeries; ++k) {
      const float v = Y[i + static_cast<size_t>(k) * mValores];
      if (!(abajo < v)) abajo = v;
      total += v;
    }
    if (!(arriba > total)) arriba = total;
  }
  abajo *= 0.9f;
  arriba *= 1.1f;
  // A topeY of zero means the top is taken from the data; any other value replaces it, margin
  // included.
  if (topeY != 0.0f) arriba = topeY;
  const double t = arriba;
  int e = 0;
  if (t > 1000.0) {
    // Exponents go in steps of three: a top of 25000 gives e = 3 and is shown as 25, and one of
    // 0.0005 gives e = -3 and is shown as 0.5.
    e = 3 * static_cast<int>(std::log10(t) / 3.0);
    r.sufijo = "/1.0E+" + rt::formatea1("I1", {static_cast<long long>(e)});
  } else if (t > 0.0 && t < 0.001) {
    e = 3 * static_cast<int>(std::log10(t) / 3.0);
    r.sufijo = "/1.0E" + rt::formatea1("I2", {static_cast<long long>(e)});
  }
  r.escala = static_cast<float>(std::pow(10.0, e));
  r.abajo = abajo / r.escala;
  r.arriba = arriba / r.escala;
  // An inverted range (no steps, values all negative) is ordered; an empty one widened.
  if (r.abajo > r.arriba) std::swap(r.abajo, r.arriba);
  if (!(r.arriba > r.abajo)) r.arriba = r.abajo + 1.0f;
  return r;
}

namespace {

// Factors above 1 lighten the colour, hence the cap at 1 for each component.
Rgb sombra(const Rgb& c, float f) { return {std::min(1.0f, c[0] * f), std::min(1.0f, c[1] * f), std::min(1.0f, c[2] * f)}; }

// The corners must be given in order around the outline, as the polygon joins them in sequence.
void cuadrilatero(float xa, float ya, float xb, float yb, float xc, float yc, float xd, float yd, const Rgb& c) {
  gl::Color3f(c[0], c[1], c[2]);
  gl::Begin(gl::POLYGON);
  gl::Vertex2f(xa, ya);
  gl::Vertex2f(xb, yb);
  gl::Vertex2f(xc, yc);
  gl::Vertex2f(xd, yd);
  gl::End();
}

// The stacked bars; with labels, each bar is named under it instead of the numbers of the x
// scale, and with depth each bar shows its right side and its top, receding up and to the right.
void barras(const float* Y, int mValores, int nValores, int nSeries, std::string_view titulo, std::string_view tituloX,
            std::string_view tituloY, float topeY, const std::vector<std::string>* rotulos, bool profundidad) {
  nSeries = std::max(0, nSeries);
  nValores = std::max(0, nValores);
  const RangoGrafico r = RangoBarras(Y, mValores, nValores, nSeries, topeY);
  graficos::Area a = graficos::empieza(true);
  a.fx0 = 0.125f;
  a.fy0 = 0.2f;
  a.fx1 = 0.975f;
  a.fy1 = 0.85f;
  // Bar i is centred on unit i + 1, so half a unit is left free before the first centre and after
  // the last.
  a.ux0 = 0.5;
  a.ux1 = nValores + 0.5;
  a.uy0 = r.abajo;
  a.uy1 = r.arriba;
  graficos::reservaTextos(a, 0.06f, 0.075f, 0.055f, 0.02f, graficos::cifrasEscala(a.uy0, a.uy1),
                          graficos::cifrasEscala(1, nValores));
  std::string t(recortaAmbos(titulo));
  if (r.escala != 1.0f) t += " " + r.sufijo;
  // The bars first, clipped to the plot area, then frame, captions and scales over them.
  graficos::recorte(a, true);
  for (int i = 0; i < nValores; ++i) {
    // Height already stacked in this bar, in scaled units; each segment starts where the previous
    // one ended.
    float base = 0;
    const float x0 = a.px(i + 0.6), x1 = a.px(i + 1.4);
    // The bar is 0.8 units wide, so a quarter of it is 0.2 units, exactly the gap to the next bar:
    // the receding side fills the gap without covering the neighbour.
    const float dx = 0.25f * (x1 - x0), dy = 0.5f * dx;
    for (int k = 0; k < nSeries; ++k) {
      const float v = Y[i + static_cast<size_t>(k) * mValores] / r.escala;
      // A segment that is not finite is left out and does not raise the base, so those above it
      // still stack properly.
      if (!std::isfinite(v)) continue;
      // The odd entries 1 to 11 are used, so colours repeat from the seventh series on.
      const Rgb c = graficos::paleta(ColoresCurvas[static_cast<size_t>(2 * (k % 6) + 1)]);
      const float y0 = a.py(base), y1 = a.py(base + v);
      graficos::rectangulo(x0, y0, x1, y1, c);
      if (profundidad) {
        cuadrilatero(x1, y0, x1 + dx, y0 + dy, x1 + dx, y1 + dy, x1, y1, sombra(c, 0.6f));
        // Only the last series gets a top face, because the others would have theirs covered by
        // the segment above.
        if (k == nSeries - 1) cuadrilatero(x0, y1, x1, y1, x1 + dx, y1 + dy, x0 + dx, y1 + dy, sombra(c, 1.3f));
      }
      base += v;
    }
  }
  // Captions, numbers and bar names lie outside the plot area and would be cut off if clipping
  // were still on.
  graficos::recorte(a, false);
  ejes(a, t, tituloX, tituloY, 0.03f, 0.06f, 0.025f, 0.075f, graficos::paleta(ColoresCurvas[14]), 1.0f, 1,
       nValores, 0.02f, 0.055f, rotulos == nullptr);
  if (rotulos)
    for (int i = 0; i < nValores && i < static_cast<int>(rotulos->size()); ++i)
      graficos::texto(a, a.px(i + 1), a.abajo() - 0.018f * a.alto, (*rotulos)[static_cast<size_t>(i)], 0.04f, 0.016f,
                      2, 1, 0.0f, kNegro);
  graficos::termina();
}

}  // namespace

void GraficoBarras(const float* Y, int mValores, int nValores, int mSeries, int nSeries,
                   std::string_view modo, std::string_view titulo, std::string_view tituloX,
                   std::string_view tituloY, float topeY) {
  (void)modo;
  (void)mSeries;
  barras(Y, mValores, nValores, nSeries, titulo, tituloX, tituloY, topeY, nullptr, false);
}

// Built on the first call and kept for the whole run, so the returned reference stays valid.
const DatosGraficoDemo& DatosGraficoBarrasDemo() {
  static const DatosGraficoDemo d = [] {
    DatosGraficoDemo x;
    x.series = {{{3, 5, 2, 6, 4, 7, 5, 3, 6, 4},
                 {2, 1, 3, 2, 4, 1, 2, 3, 1, 2},
                 {1, 2, 1, 3, 1, 2, 3, 1, 2, 1},
                 {4, 3, 5, 2, 3, 4, 2, 5, 3, 4}}};
    for (int i = 0; i < 10; ++i) x.rotulos[static_cast<size_t>(i)] = "Set " + std::to_string(i + 1);
    return x;
  }();
  return d;
}

void GraficoBarrasDemo() {
  const DatosGraficoDemo& d = DatosGraficoBarrasDemo();
  std::vector<float> y;
  // Appending the series one after another gives the layout barras reads, with a stride of 10
  // values per series.
  for (const auto& s : d.series) y.insert(y.end(), s.begin(), s.end());
  const std::vector<std::string> rotulos(d.rotulos.begin(), d.rotulos.end());
  barras(y.data(), 10, 10, 4, d.titulo, "", "", 0.0f, &rotulos, true);
}

}  // namespace korvane
