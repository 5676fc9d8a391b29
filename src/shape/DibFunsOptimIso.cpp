// The graphs of the optimisation with isolines: nine evolution charts of the history and the two
// histograms, one per function window, drawn with the charts the genetic algorithm draws with.
#include <algorithm>
#include <string>
#include <vector>

#include "genetic/genetic.h"
#include "optdata/optdata.h"
#include "platform/rt/formato.h"
#include "platform/rt/texto.h"
#include "programa/programa.h"
#include "shape/shape.h"

namespace korvane {

namespace {

// Both helpers take a double, so the single-precision history values are widened before they are
// formatted for the chart titles.
std::string f62(double v) { return rt::formatea1("F6.2", {v}); }
std::string en(double v) { return rt::formatea1("EN12.3", {v}); }

// A cut value replaces every value above it (a not-a-number value stays).
void corta(std::vector<float>& W, int n, int col, float tope) {
  // Column col (from 1) of the table starts at n * (col - 1): with n = 50, column 2 fills entries
  // 50 to 99.
  for (int i = 0; i < n; ++i) {
    float& x = W[static_cast<std::size_t>(i + n * (col - 1))];
    if (x > tope) x = tope;
  }
}

}  // namespace

// Draws the windows from the history as it stands. A soloVentana above zero limits the work to the
// window with that handle, as for a repaint; zero goes through them all.
void DibFunsOptimIso(std::string_view modo, int soloVentana) {
  if (paramsControl.TIPEJ.compare(0, 7, "OPT_ISO") != 0) return;
  const ParamsOptimIso& p = OPTIMISO;
  HistoriaIso& h = historiaIso;
  const VentanasKorvane& w = Mp_Ventanas;
  const GraficosAG& g = graficosAG;
  // Bounded by the vector as well as by the count, so that index k - 1 below stays inside
  // hFuncion.
  const int nVentanas = std::min(w.iFCount, static_cast<int>(w.hFuncion.size()));
  // Row n is the last iteration drawn and the one the titles quote. With Iter 120, MITER 100 and
  // 80 rows stored, n is 80.
  const int n = std::min({h.Iter, p.MITER, h.filas});
  // Without history the windows are emptied, whatever modo says, so no chart of an earlier run
  // stays on screen.
  if (n <= 0) {
    for (int k = 1; k <= nVentanas; ++k) {
      const int v = w.hFuncion[static_cast<std::size_t>(k - 1)];
      if (v <= 0 || (soloVentana > 0 && v != soloVentana)) continue;
      if (g.seleccionaVentana) g.seleccionaVentana(v);
      if (g.limpiaVentana) g.limpiaVentana();
    }
    return;
  }
  if (!mismaPalabra(modo, "TODO") && !mismaPalabra(modo, "GLOBAL")) return;
  // One work table of four columns of n rows, shared by the evolution charts. Each chart must
  // refill the columns it uses just before drawing, since the previous chart's values, cut or not,
  // are still there.
  std::vector<float> W(static_cast<std::size_t>(n) * 4, 0.0f);
  auto E = [&](int fila, int col) { return h.evol(fila, col); };
  auto copia = [&](int colW, int colE) {
    for (int i = 1; i <= n; ++i) W[static_cast<std::size_t>((i - 1) + n * (colW - 1))] = E(i, colE);
  };
  const std::string refiso = texto8(p.REFISO);
  // Chart k goes to function window k: made current and named; a window the user closed (or
  // another window than the one repainted) is passed over.
  auto ventana = [&](int k, std::string_view titulo) {
    if (k > nVentanas) return false;
    const int v = w.hFuncion[static_cast<std::size_t>(k - 1)];
    if (v <= 0 || (soloVentana > 0 && v != soloVentana)) return false;
    if (g.seleccionaVentana) g.seleccionaVentana(v);
    if (g.tituloVentana) g.tituloVentana(titulo);
    return true;
  };
  // n is the leading dimension of W and pasos the number of points drawn; they are separate
  // arguments because the columns stay n apart even if fewer points are wanted.
  auto curvas = [&](int pasos, int nCurvas, std::string_view familia, const std::string& titulo,
                    std::string_view eje) {
    if (g.graficosEvolucion) g.graficosEvolucion(W.data(), n, pasos, 4, nCurvas, familia, titulo, "Iteración", eje);
  };
  auto barras = [&](int col, const std::string& titulo) {
    // The axis text is padded or cut to exactly 18 characters; the fixed part takes 10, which
    // leaves 8 for the reference name.
    std::string eje = refiso + " (% de Ma)";
    eje.resize(18, ' ');
    if (g.GraficoBarras)
      g.GraficoBarras(h.HistIso.data() + 100 * (col - 1), 100, p.NDIVH, 4, 1, "FM02", titulo, eje, "Valor %", 0.0f);
  };

  if (ventana(1, "Evolución")) {
    const std::string t = "FracVol (" + f62(E(n, 1)) + "/" + f62(100 - p.MAXREDV) + " % i)";
    copia(1, 1);
    curvas(n, 1, "FM02", t, "Valor %");
  }
  if (ventana(2, "Evolución")) {
    // INCREDVA decides which of the two values the limit MAXINCREDV is printed beside: column 3 (%
    // i) when it is zero, column 2 (% a) otherwise.
    const std::string t = p.INCREDVA == 0
                              ? "RedFracVol (" + f62(E(n, 2)) + " % a" + f62(E(n, 3)) + "/" + f62(p.MAXINCREDV) + " % i)"
                              : "RedFracVol (" + f62(E(n, 2)) + "/" + f62(p.MAXINCREDV) + " % a" + f62(E(n, 3)) + " % i)";
    copia(1, 2);
    copia(2, 3);
    curvas(n, 2, "FM02", t, "Valor");
  }
  if (ventana(3, "Evolución")) {
    const std::string t = refiso + "(VR:" + en(E(n, 4)) + ", VMd:" + en(E(n, 5)) + ") ";
    copia(1, 4);
    copia(2, 5);
    // High early values would flatten the rest of the chart. With final values 2 and 5 the cut is
    // max(3, 5) = 5, so an early 40 is drawn as 5 while both final points keep their height. The
    // title quotes the uncut values.
    const float tope = std::max(1.5f * E(n, 4), E(n, 5));
    corta(W, n, 1, tope);
    corta(W, n, 2, tope);
    curvas(n, 2, "FM02", t, "Valor %");
  }
  if (ventana(4, "Evolución")) {
    const std::string t = "Inc" + refiso + " (" + en(E(n, 6)) + ") ";
    copia(1, 6);
    curvas(std::min(h.Iter, n), 1, "FM02", t, "Valor");
  }
  if (ventana(5, "Evolución")) {
    const std::string t = "cRF+FR (" + f62(E(n, 7)) + " % a," + f62(E(n, 8)) + " % i)";
    copia(1, 7);
    copia(2, 8);
    curvas(n, 2, "VARS", t, "Valor %");
  }
  if (ventana(6, "Evolución")) {
    const std::string t = "cRF (" + f62(E(n, 9)) + " % a), cFR (" + f62(E(n, 10)) + " % a)";
    copia(1, 9);
    copia(2, 10);
    curvas(n, 2, "VARS", t, "Valor %");
  }
  if (ventana(7, "Histograma TEVM en nodos"))
    barras(1, std::string(recortaAmbos("TEVM (" + f62(p.PORFILT) + " % nodos activos)")));
  if (ventana(8, "Histograma ED en nodos"))
    barras(2, std::string(recortaAmbos("EDN (" + f62(p.PORFILT) + " % nodos activos)")));
  if (ventana(9, "Evolución")) {
    const std::string t = "TEVMMd*Vol (" + en(E(n, 11)) + ")";
    copia(1, 11);
    // Here the cut comes from the first value: starting at 100 and ending at 60 it is 110; ending
    // at 130 it is 130, so the last point is not lowered.
    corta(W, n, 1, std::max(1.1f * E(1, 11), E(n, 11)));
    curvas(n, 1, "FM02", t, "Valor");
  }
  if (ventana(10, "Evolución")) {
    const std::string t = "DespR*Vol (" + en(E(n, 12)) + ")";
    copia(1, 12);
    corta(W, n, 1, std::max(1.1f * E(1, 12), E(n, 12)));
    curvas(n, 1, "FM02", t, "Valor");
  }
  if (ventana(11, "Evolución")) {
    const std::string t = "TEVMMd*DespR*Vol (" + en(static_cast<double>(E(n, 11)) * E(n, 12)) + ")";
    // The product is formed from the history, not from W, whose column was cut for the two charts
    // before; this curve is drawn uncut.
    for (int i = 1; i <= n; ++i) W[static_cast<std::size_t>(i - 1)] = E(i, 11) * E(i, 12);
    curvas(n, 1, "FM02", t, "Valor");
  }
}

}  // namespace korvane
