// The L D Lt reduction of a band block by panels of columns with its updates as matrix products,
// and the coupling of the following blocks through the product of the block's last multipliers.
//
// The block's storage keeps the rows of the upper band (entry (i, j) of row i is K(i, i + j - 1)),
// whose columns are strided by the block's length: no matrix product can run on it. The reduction
// therefore works in a window of a few panels that slides down the block, holding the columns of
// the lower band as LAPACK's band storage does (column j: K(j, j), K(j + 1, j), ...): seen with a
// leading dimension one less than the band, every part of the band inside the window is a plain
// column-major matrix that the products can work on. Each column is copied into the window once
// and written back once, when its panel is done.
//
// A panel of columns is copied to a dense buffer padded with zeros beyond the band, reduced there
// (in the Cholesky form G = L sqrt(D), a pivot judged as every pivot is before its square root is
// taken; a bad one leaves its column at zero, so that it takes no part in any later update), and
// the columns to its right are then updated with one symmetric rank-k product and one general
// product. Only columns of this block are updated: the following blocks receive their part
// through the coupling.
#include <cblas.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "analysis/nucleo.h"
#include "analysis/solver/pivotes.h"

namespace korvane {

namespace {

// Codiagonals moved together between the block and the window or the panel.
constexpr int kTira = 8;

// Every 5000th equation and the last one report progress; false stops the work.
bool avanzaPanel(const Progreso& progreso, int desde, int hasta, int ultima) {
  if (!progreso) return true;
  for (int q = std::max(desde, 5000); q <= hasta; ++q)
    if ((q % 5000 == 0 || q == ultima) && !progreso(q)) return false;
  return true;
}

// Columns of the lower band, `banda` values each, for the block columns base .. base + capacity.
struct Ventana {
  int banda = 0, capacidad = 0, base = 1, cargadas = 0;
  double* w = nullptr;
  double* columna(int j) { return w + static_cast<std::size_t>(j - base) * banda; }
  // Entry (i, j), i >= j, of the band through the dense view of leading dimension banda - 1.
  double* en(int i, int j) {
    return w + (i - base) + static_cast<std::ptrdiff_t>(banda - 1) * (j - base);
  }
};

}  // namespace

int factorizaBloquePaneles(double* a, int neqb, int banda, int neq, const int* loco,
                           const double* diag0, double tol, int informarTodos, double& pivMin,
                           bool& singular, char* malo, const InformePivote& informe,
                           const Progreso& progreso, int inicio, int anchoPanel,
                           TrabajoPaneles* trabajo) {
  const int n = std::min(neqb, neq - inicio);
  if (n < 1) return kHecho;
  const int columnas = std::min(neqb + banda - 1, neq - inicio);
  const int kd = banda - 1;
  const int nb = std::max(1, std::min(anchoPanel, n));
  auto entrada = [&](int i, int d) -> double& {
    return a[static_cast<std::size_t>(i - 1) + static_cast<std::size_t>(neqb) * d];
  };
  analisis::JuezPivotes prueba(a, n, diag0, tol, informarTodos, pivMin, singular, malo, informe);
  if (kd == 0) {
    // A diagonal matrix: every pivot is its diagonal.
    for (int j = 1; j <= n; ++j) prueba(j, entrada(j, 0));
    return avanzaPanel(progreso, 1, n, n) ? kHecho : kInterrumpido;
  }

  // The work arrays of the caller, kept from block to block, or this call's own.
  TrabajoPaneles propio;
  TrabajoPaneles& t = trabajo ? *trabajo : propio;
  Ventana v;
  v.banda = banda;
  v.capacidad = kd + 1 + 4 * nb;
  t.ventana.assign(static_cast<std::size_t>(v.capacidad) * banda, 0.0);
  v.w = t.ventana.data();
  // Copies block columns cargadas + 1 .. hasta into the window: block row j holds column j.
  // A transposition: kTira codiagonals at a time, so that each column of the window is written
  // a whole cache line at once while the codiagonals are read along.
  auto carga = [&](int hasta) {
    const int desde = v.cargadas + 1;
    if (hasta < desde) return;
    for (int d0 = 0; d0 < banda; d0 += kTira) {
      const int ancho = std::min(kTira, banda - d0);
      const double* origen[kTira];
      for (int t = 0; t < ancho; ++t) origen[t] = &entrada(1, d0 + t);
      for (int j = desde; j <= hasta; ++j) {
        double* destino = v.columna(j) + d0;
        for (int t = 0; t < ancho; ++t) destino[t] = origen[t][j - 1];
      }
    }
    v.cargadas = hasta;
  };

  t.panel.resize(static_cast<std::size_t>(nb + kd) * nb);
  std::vector<double>& pb = t.panel;
  std::vector<double> pivotes(nb), raices(nb);
  for (int p = 1; p <= n; p += nb) {
    const int ib = std::min(nb, n - p + 1);
    const int ultimaPanel = p + ib - 1;
    // The rows the panel reaches: up to the band, and no further than the last row whose
    // profile starts within the panel (rows past it have only zeros in these columns).
    int fin = ultimaPanel;
    for (int i = std::min(columnas, ultimaPanel + kd); i > ultimaPanel; --i)
      if (loco[i - 1] <= ultimaPanel) {
        fin = i;
        break;
      }
    const int m = fin - p + 1;
    const int propias = std::min(n, fin);  // the columns of this block the panel updates
    if (propias - v.base >= v.capacidad) {
      // Slide the window down to the panel.
      if (v.cargadas >= p)
        std::memmove(v.w, v.columna(p),
                     sizeof(double) * static_cast<std::size_t>(v.cargadas - p + 1) * banda);
      v.base = p;
      if (v.cargadas < p - 1) v.cargadas = p - 1;
    }
    carga(propias);

    // The panel, dense and padded with zeros beyond the band.
    std::fill(pb.begin(), pb.begin() + static_cast<std::size_t>(m) * ib, 0.0);
    for (int c = 0; c < ib; ++c) {
      const double* col = v.columna(p + c);
      for (int r = c; r < m && r - c <= kd; ++r) pb[r + static_cast<std::size_t>(m) * c] = col[r - c];
    }
    // Its reduction, by halves: the left half reduced, the right half updated by it, and so on
    // down to a few columns reduced one by one.
    double* P = pb.data();
    auto reduce = [&](auto&& self, int c0, int w) -> void {
      if (w <= 8) {
        for (int c = c0; c < c0 + w; ++c) {
          double* col = P + c + static_cast<std::size_t>(m) * c;
          if (c > c0)
            cblas_dgemv(CblasColMajor, CblasNoTrans, m - c, c - c0, -1.0,
                        P + c + static_cast<std::size_t>(m) * c0, m,
                        P + c + static_cast<std::size_t>(m) * c0, m, 1.0, col, 1);
          const double d = col[0];
          pivotes[c] = d;
          if (!prueba(p + c, d)) {
            std::fill(col, col + (m - c), 0.0);
            raices[c] = 0.0;
            continue;
          }
          const double g = std::sqrt(d);
          raices[c] = g;
          col[0] = g;
          if (m - c > 1) cblas_dscal(m - c - 1, 1.0 / g, col + 1, 1);
        }
        return;
      }
      const int w1 = w / 2;
      self(self, c0, w1);
      const int c1 = c0 + w1;
      cblas_dgemm(CblasColMajor, CblasNoTrans, CblasTrans, m - c1, w - w1, w1, -1.0,
                  P + c1 + static_cast<std::size_t>(m) * c0, m,
                  P + c1 + static_cast<std::size_t>(m) * c0, m, 1.0,
                  P + c1 + static_cast<std::size_t>(m) * c1, m);
      self(self, c1, w - w1);
    };
    reduce(reduce, 0, ib);

    // The columns of the block to the right of the panel, in the window.
    const int t0 = ultimaPanel + 1;
    if (t0 <= propias) {
      const int nt = propias - t0 + 1;
      cblas_dsyrk(CblasColMajor, CblasLower, CblasNoTrans, nt, ib, -1.0, P + (t0 - p), m, 1.0,
                  v.en(t0, t0), kd);
      if (fin > propias)
        cblas_dgemm(CblasColMajor, CblasNoTrans, CblasTrans, fin - propias, nt, ib, -1.0,
                    P + (propias + 1 - p), m, P + (t0 - p), m, 1.0, v.en(propias + 1, t0), kd);
    }

    // The panel's pivots and multipliers back into the block's rows.
    for (int c = 0; c < ib; ++c) {
      entrada(p + c, 0) = pivotes[c];
      raices[c] = raices[c] != 0.0 ? 1.0 / raices[c] : 0.0;
    }
    // The transposition back, kTira codiagonals at a time: each column of the panel is read
    // along a cache line while the codiagonals are written along.
    for (int d0 = 1; d0 <= kd; d0 += kTira) {
      const int ancho = std::min(kTira, kd - d0 + 1);
      double* fila[kTira];
      for (int t = 0; t < ancho; ++t) fila[t] = &entrada(p, d0 + t);
      for (int c = 0; c < ib; ++c) {
        const double* col = P + static_cast<std::size_t>(m) * c;
        const double raiz = raices[c];
        for (int t = 0; t < ancho; ++t) {
          const int r = c + d0 + t;
          fila[t][c] = r < m ? col[r] * raiz : 0.0;
        }
      }
    }
    if (!avanzaPanel(progreso, p, ultimaPanel, n)) return kInterrumpido;
  }
  return kHecho;
}

int factorizaBloque(double* a, int neqb, int banda, int neq, const int* loco, const double* diag0,
                    double tol, int informarTodos, double& pivMin, bool& singular, char* malo,
                    const InformePivote& informe, const Progreso& progreso, int inicio,
                    int anchoPanel, TrabajoPaneles* trabajo) {
  if (!reduccionPorPaneles(banda))
    return factorizaBloqueColumnas(a, neqb, banda, neq, loco, diag0, tol, informarTodos, pivMin,
                                   singular, malo, informe, progreso, inicio);
  return factorizaBloquePaneles(a, neqb, banda, neq, loco, diag0, tol, informarTodos, pivMin,
                                singular, malo, informe, progreso, inicio, anchoPanel, trabajo);
}

void multiplicadoresVentana(const double* a, int neqb, int banda, int neq, int inicio,
                            const char* malo, TrabajoPaneles& t) {
  const int n = std::min(neqb, neq - inicio);
  const int columnas = std::min(neqb + banda - 1, neq - inicio);
  const int kd = banda - 1;
  const int nw = columnas - n;  // window rows beyond the block
  t.nw = std::max(nw, 0);
  t.nr = 0;
  if (nw <= 0 || n < 1) return;
  const int nr = std::min(n, kd);  // the block's last rows, the only ones that reach past it
  t.nr = nr;
  const int r0 = n - nr + 1;
  // G(i, r) = L(r, i) sqrt(D(r)) for the window rows i and those block rows r; a bad row none.
  // The window of the reduction is done with: G takes its storage.
  t.ventana.assign(static_cast<std::size_t>(nw) * nr, 0.0);
  double* g = t.ventana.data();
  for (int c = 0; c < nr; ++c) {
    const int r = r0 + c;
    const double d = a[r - 1];
    if (malo[r - 1] || !(d > 0.0)) continue;
    const double raiz = std::sqrt(d);
    for (int i = n + 1; i <= columnas && i - r <= kd; ++i)
      g[(i - n - 1) + static_cast<std::size_t>(nw) * c] =
          a[static_cast<std::size_t>(r - 1) + static_cast<std::size_t>(neqb) * (i - r)] * raiz;
  }
}

int acoplaBloque(TrabajoPaneles& t, double* rgb, int neqb, int banda, int neq, int inicio,
                 int distancia, const Progreso& progreso) {
  const int n = std::min(neqb, neq - inicio);
  const int columnas = std::min(neqb + banda - 1, neq - inicio);
  const int kd = banda - 1;
  const int nw = t.nw, nr = t.nr;
  const int desde = distancia * neqb + 1;
  const int hasta = std::min(columnas, (distancia + 1) * neqb);
  if (nw < 1 || nr < 1 || desde > hasta) return kHecho;
  // Row x of G (window row n + 1 + x) has no term in the columns c < x - desfase: each block
  // row reaches no further than the band. So S = G G' is formed strip by strip of its columns,
  // each from the columns of G that reach the strip, and only down to the band below it: a third
  // of the products of the whole square.
  const int desfase = kd - nr;
  const double* g = t.ventana.data();
  for (int p0 = desde; p0 <= hasta; p0 += kTiraAcople) {
    const int p1 = std::min(hasta, p0 + kTiraAcople - 1);
    const int a0 = p0 - n - 1, a1 = p1 - n;  // the strip's rows of G, [a0, a1)
    const int w = a1 - a0;
    const int hastaFila = std::min(nw, a1 + kd);
    const int c0 = std::max(0, a0 - desfase);
    const int m = hastaFila - a0;
    t.tira.resize(static_cast<std::size_t>(m) * w);
    double* s = t.tira.data();
    const double* ga = g + a0 + static_cast<std::size_t>(nw) * c0;
    cblas_dgemm(CblasColMajor, CblasNoTrans, CblasTrans, m, w, nr - c0, 1.0, ga, nw, ga, nw, 0.0,
                s, m);
    for (int p = p0; p <= p1; ++p) {
      const int fila = p - distancia * neqb;
      const double* sp = s + static_cast<std::size_t>(m) * (p - p0) + (p - p0);
      double* fp = rgb + (fila - 1);
      const int ultima = std::min(columnas, p + kd);
      for (int q = p; q <= ultima; ++q) fp[static_cast<std::size_t>(neqb) * (q - p)] -= sp[q - p];
      if (progreso && fila >= 5000 && (fila % 5000 == 0 || p == hasta) && !progreso(fila))
        return kInterrumpido;
    }
  }
  return kHecho;
}

}  // namespace korvane
