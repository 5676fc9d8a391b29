// Axes of a graph: title and captions, grid, frame and zero lines, the numbers of each axis
// (ETEJE) and the power-of-ten factor beside an axis whose numbers do not fit (EXPEJE).
#include <cmath>
#include <string>

#include "files/files.h"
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
    kvF_texto((g.XMIN - g.MX) * g.F + 0.018f * H, (g.YMIN + g.YMAX) / 2, a.ejeY, a.largoEjeY);
  }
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

}  // namespace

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
  const float h = 0.06f * H, w = 0.5f * h;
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
  for (int k = f.kmin; k <= f.kmax; ++k) {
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
