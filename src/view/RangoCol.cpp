// The colour-range legend of a model pane: a column of boxes at the right edge, one per class
// of the range, with the thresholds written beside every few of them and the scale of those
// numbers above.
#include <cmath>
#include <vector>

#include "files/files.h"
#include "platform/rt/formato.h"
#include "platform/rt/texto.h"
#include "view/vista_interno.h"

namespace korvane {

namespace {

struct Escala {
  double limite, factor;
  const char* texto;
};
constexpr Escala Escalas[] = {
    {1e-5, 1e-8, "*1.0E-8 "},  {1e-3, 1e-6, "*1.0E-6 "},  {0.1, 1e-3, "*1.0E-3 "},
    {1000, 1.0, "*1.0E+0 "},   {1e6, 1e3, "*1.0E+3 "},    {1e9, 1e6, "*1.0E+6 "},
    {1e12, 1e9, "*1.0E+9 "},   {1e15, 1e12, "*1.0E+12"},  {1e18, 1e15, "*1.0E+15"},
    {1e21, 1e18, "*1.0E+18"},
};

// A threshold of a thousandth itself takes five decimals.
int decimales(double v) {
  return rt::decimalesPorMagnitud(std::fabs(v), {std::nextafter(0.001, 1.0), 1, 10, 100, 1000});
}

// The legend's strip across: the width of its boxes and of its numbers as drawn, with the font
// of its texts made current as the legend writes them (the model's part of the pane is what it
// leaves, so the projection asks for it before the legend is drawn).
struct Franja {
  float ancho, anchoCaja, numeros, wc;
};
Franja franja(float H) {
  const auto& o = OpcionesDibujo;
  const auto& v = VentanaModelo;
  const float w = (v.x1 - v.x0) * o.AnchoRango;
  float ancho = w >= 90 ? std::trunc(w) : 90.0f;
  kvM_creaFuente(o.FuenteRango, o.ColorRango, 1, 3, 0.0f, 14.0f / H, 0.45f);
  // The strip holds the boxes and the widest number of the font as drawn (which never shrinks
  // below what can be read), a character from the boxes and half of one from either edge; it
  // grows by what the numbers need, the boxes keep their width.
  const float wc = static_cast<float>(Primitivas.anchoCaracter);
  const float numeros = vista::anchoTextoActual("-0.00000");
  const float anchoCaja = 0.22f * ancho;
  ancho = std::max(ancho, std::ceil(anchoCaja + numeros + 2 * wc));
  return {ancho, anchoCaja, numeros, wc};
}

// A geometry view colours no result: a legend there would give a range of nothing (0 to 1, or one
// red box at 0), so it has none, whatever the loads drawn over it (their values are written
// beside them). The drawing of a pane decides this after its projection, as the fit asks.
bool hayLeyenda() {
  return OpcionesDibujo.VerRango && TipoMapaDibujo() != "GEOM";
}

// The part of the pane's width that the recorded strip takes over the strip itself.
constexpr float HolguraFranja = 1.005f;

}  // namespace

float AnchoFranjaRango() {
  const auto& v = VentanaModelo;
  const float H = std::trunc(v.y1 - v.y0);
  if (!hayLeyenda() || H <= 0) return 0.0f;
  vista::PixelesPanel pixeles;
  return franja(H).ancho * HolguraFranja;
}

void RangoCol() {
  auto& o = OpcionesDibujo;
  auto& v = VentanaModelo;
  v.anchoLeyenda = 0;
  if (!hayLeyenda()) return;
  vista::PixelesPanel pixeles;
  // The boxes are filled whatever the drawing mode of the model.
  auto& e = EstadoInterfaz;
  const int modos[4] = {e.modeloLineas, e.modeloAlambre, e.modeloSolido, e.modeloPuntos};
  e.modeloLineas = e.modeloAlambre = e.modeloPuntos = 0;
  e.modeloSolido = 1;
  struct Restaura {
    const int* m;
    ~Restaura() {
      auto& e = EstadoInterfaz;
      e.modeloLineas = m[0], e.modeloAlambre = m[1], e.modeloSolido = m[2], e.modeloPuntos = m[3];
    }
  } restaura{modos};

  TipoRangoCol(TipoMapaDibujo());
  const auto& r = RangoColores;
  const int N = NivelesEnUso();
  const float H = std::trunc(v.y1 - v.y0);
  if (H <= 0) return;
  const int k = std::max(1, (N - 2) / 5 + 1);
  const float b = N > 3 ? 0.75f * H / static_cast<float>(N - 3) : 0.0f;
  const auto [ancho, anchoCaja, numeros, wc] = franja(H);
  const float xt = v.x1 - numeros - 0.5f * wc;
  const float xr = xt - wc, xl = xr - anchoCaja;
  const float y0 = v.y1 - 0.15f * H;

  // Each box takes the colour that the drawing gives the values of its class, so that the
  // legend matches the model in either order of the range.
  const float* T = r.UmbralesDibujo.data();
  auto colorCaja = [&](int j) {
    if (r.RangoUnico) return r.ColoresRango[2];
    int c = 0, nivel = 0;
    ColorValor(0.5f * (T[j] + T[j + 1]), c, nivel, T, r.ColoresRango.data(), N, o.OrdenRango);
    return c;
  };
  for (int j = 1; j <= N - 3; ++j) {
    const float yb = y0 - static_cast<float>(j) * b, yt = y0 - static_cast<float>(j - 1) * b;
    const int arriba = colorCaja(j);
    const int abajo = (o.ColoresSuavizados && j < N - 3 && !r.RangoUnico) ? colorCaja(j + 1) : arriba;
    const float xyz[12] = {xl, xr, xr, xl, yb, yb, yt, yt, 0, 0, 0, 0};
    const int colores[4] = {abajo, abajo, arriba, arriba};
    kvM_Poligono(colores, xyz, 4, 4, 0, "long");
  }

  // The labelled thresholds: every k-th from the first, and the last, at the bottom edge of the
  // bar (it takes the place of the one before when the two would run into each other). A range
  // without width (every value the same) has one value: one label, the value itself, not the
  // offsets that make its thresholds ascend.
  const int m = std::max(1, N - 2);
  const bool sinAncho = m >= 3 && T[2] == T[m - 1] &&
                        static_cast<double>(T[m]) - T[1] <= 4e-12 + 1e-5 * std::fabs(T[2]);
  std::vector<int> indices;
  for (int i = 1; i <= m && !(sinAncho && i > 1); i += k) indices.push_back(i);
  if (!sinAncho && indices.back() != m) {
    if (2 * (m - indices.back()) < k && indices.size() > 1) indices.back() = m;
    else indices.push_back(m);
  }
  auto valor = [&](int i) { return static_cast<double>(sinAncho ? T[2] : T[i]); };
  double MX = 0;
  for (int i : indices) MX = std::max(MX, std::fabs(valor(i)));
  // A range of zeros keeps its numbers as they are.
  double s = MX == 0 ? 1.0 : 1e30;
  const char* textoEscala = "*1.0E+30";
  for (const Escala& x : Escalas)
    if (MX > 0 && MX < x.limite) {
      s = x.factor;
      textoEscala = x.texto;
      break;
    }
  if (s != 1.0) kvM_Texto2D(xl + 0.5f * anchoCaja, v.y1 - 0.12f * H, textoEscala, 8);

  // One format for every label, the one the largest of them needs.
  const int d = decimales(MX / s);
  for (int i : indices) {
    std::string t(8, ' ');
    if (eslir(static_cast<float>(valor(i) / s), 1, 8, d, t) != 0) {
      ErrorIrrecuperable("RangoCol");
      return;
    }
    kvM_Texto2D(xt, y0 - static_cast<float>(i - 1) * b, t, 8);
  }
  v.anchoLeyenda = ancho * HolguraFranja;
}

}  // namespace korvane
