// The function windows of the genetic algorithm: their planning for an optimisation kind and
// the sixteen graphs of a run drawn from its history and its population.
#include <algorithm>
#include <string>
#include <vector>

#include "files/files.h"
#include "genetic/genetic.h"
#include "memory/memory.h"
#include "optdata/opciones.h"
#include "optdata/optdata.h"
#include "platform/rt/formato.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"
#include "programa/programa.h"

namespace korvane {

// Decides which of up to 11 windows shows each of the 16 graphs and draws them through the
// callbacks in graficosAG. DefVentanasFunciones reads the problem's counts and fills the ventana
// table; it has to run before DibFunsAG, which relies on that table and on the window count.
// DibFunsAG works out how many generations to show and which windows are meant, then calls dibuja
// for each graph placed in them. What the last real drawing showed is kept in IdVentanasFunciones
// for repaints.
IdVentanasFuncionesAG IdVentanasFunciones;
GraficosAG graficosAG;

namespace {

using rt::formatea1;

bool estructural() { return paramsControl.IDPU.compare(0, 4, "TOEF") == 0; }

// m is the stored length of a series in Y and n the part that is plotted: a history array goes in
// with m = NGENRES and n = nG, a working array with both equal.
void curvas(const float* Y, int m, int n, int mSeries, int nSeries, std::string_view modo,
            std::string_view titulo, std::string_view x, std::string_view y) {
  if (graficosAG.graficosEvolucion) graficosAG.graficosEvolucion(Y, m, n, mSeries, nSeries, modo, titulo, x, y);
}
void barras(const float* Y, int m, int n, int nSeries, std::string_view titulo,
            std::string_view x, std::string_view y, float tope) {
  if (graficosAG.GraficoBarras) graficosAG.GraficoBarras(Y, m, n, nSeries, nSeries, "VARS", titulo, x, y, tope);
}
void titulo(std::string_view t) {
  if (graficosAG.tituloVentana) graficosAG.tituloVentana(t);
}

// Bars of the variables first .. first + n - 1: the lower bound (or 0 below it), the value above
// it, the rest up to the upper bound.
void barrasVariables(int primera, int n, bool sinNegativos, std::string_view t) {
  const CodificacionAG& c = codificacionAG;
  std::vector<float> Y(static_cast<std::size_t>(std::max(n, 1)) * 3, 0.0f);
  for (int k = 1; k <= n; ++k) {
    const int i = primera + k - 1;
    if (i < 1 || i > kParametrosMaxAG) continue;
    // The three bars stack up to the upper bound: bounds 2 and 10 with value 5 give 2, 3 and 5.
    // With sinNegativos a lower bound of -4 becomes 0, and the second bar is the whole value.
    const double bajo = sinNegativos ? std::max(c.PARMINV(i), 0.0) : c.PARMINV(i);
    const double valor = poblacionAG.PARACT(i);
    Y[static_cast<std::size_t>(k - 1)] = static_cast<float>(bajo);
    Y[static_cast<std::size_t>(n + k - 1)] = static_cast<float>(valor - bajo);
    Y[static_cast<std::size_t>(2 * n + k - 1)] = static_cast<float>(c.PARMAXV(i) - valor);
  }
  barras(Y.data(), n, n, 3, t, "Variable", "Valor", 0.0f);
}

// Columns of a store array of the history, generations 1..nG, as a working array of nG rows.
std::vector<float> columnas(std::vector<float>& a, int nG, std::initializer_list<int> cols, double tope = 0,
                            bool conTope = false) {
  ResultadosAG& r = resultadosAG;
  // Column c (from 0) fills Y[c * nG] to Y[(c + 1) * nG - 1], so callers find its newest
  // generation at the end: with nG = 5, at 4, 9 and 14. This needs nG of at least 1, which
  // DibFunsAG ensures by returning early.
  std::vector<float> Y;
  for (int j : cols)
    for (int g = 1; g <= nG; ++g) {
      float v = r.en(a, g, j);
      if (conTope) v = std::min(v, static_cast<float>(tope));
      Y.push_back(v);
    }
  return Y;
}

std::string en12(double x) { return formatea1("EN12.3", {x}); }
std::string f51(double x) { return formatea1("F5.1", {x}); }

// Graph 10: the population in order of fitness, objective and penalised value capped.
void grafico10(bool repinta) {
  IdVentanasFuncionesAG& v = IdVentanasFunciones;
  const ComunAG& g = comunAG;
  const PoblacionAG& p = poblacionAG;
  const int N = g.NPOPSIZ;
  // A repaint skips the ranking and draws the vectors stored by the last real drawing, so it does
  // not depend on what the population arrays hold by then.
  if (!repinta) {
    std::vector<float> f(static_cast<std::size_t>(std::max(N, 1)));
    for (int j = 1; j <= N; ++j) f[static_cast<std::size_t>(j - 1)] = static_cast<float>(p.APTITUD(j));
    // The cap is set in generation 1 and kept for later ones, which keeps their bars comparable:
    // FMINGEN1 = 100 and FOMEJORVAL = 120 give 250.
    if (g.NGENACT == 1)
      v.TOPEPOBAG = static_cast<float>(std::min(2.5 * g.FMINGEN1, 2.5 * g.FOMEJORVAL));
    v.objetivos.assign(static_cast<std::size_t>(N), 0.0f);
    v.penalizados.assign(static_cast<std::size_t>(N), 0.0f);
    for (int r = 1; r <= N; ++r) {
      // Picks the largest fitness left; the strict comparison puts the lower index first among
      // equals. A chosen entry becomes -1, below the fitness of 0 or more that EvalOut leaves, so
      // it is not chosen twice.
      int j = 1;
      for (int i = 2; i <= N; ++i)
        if (f[static_cast<std::size_t>(i - 1)] > f[static_cast<std::size_t>(j - 1)]) j = i;
      const float a = std::min(static_cast<float>(p.FOBJIND(j)), v.TOPEPOBAG);
      const float b = std::min(static_cast<float>(p.FOBJIND(j) + p.FPENIND(j)), v.TOPEPOBAG);
      // The negated test also catches a NaN, which std::min passes through in this argument order.
      // The number reported is the individual's own, not its rank.
      if (!(a > 0.0f)) AVISOT("SEGUIR", formatea1("'Valor <= 0 de FObj. imax:',I4", {static_cast<long long>(j)}));
      if (!(b > 0.0f)) AVISOT("SEGUIR", formatea1("'Valor <= 0 de FObj+FPen. imax:',I4", {static_cast<long long>(j)}));
      v.objetivos[static_cast<std::size_t>(r - 1)] = a;
      v.penalizados[static_cast<std::size_t>(r - 1)] = b;
      f[static_cast<std::size_t>(j - 1)] = -1.0f;
    }
  }
  const int n = static_cast<int>(v.objetivos.size());
  std::vector<float> Y(static_cast<std::size_t>(std::max(n, 1)) * 3, 0.0f);
  // The first n floats stay 0 as the base bar. Objective 100 and penalised value 130 give bars 0,
  // 100 and 30; under a cap of 110 the last one is 10.
  for (int r = 0; r < n; ++r) {
    Y[static_cast<std::size_t>(n + r)] = v.objetivos[static_cast<std::size_t>(r)];
    Y[static_cast<std::size_t>(2 * n + r)] = v.penalizados[static_cast<std::size_t>(r)] - v.objetivos[static_cast<std::size_t>(r)];
  }
  barras(Y.data(), n, n, 3, "Funciones (FObj y FPen)", "Individuo", "Valor", v.TOPEPOBAG);
  titulo("Datos Población");
}

// Draws graph k into the window DibFunsAG has just selected. G is the number of generations the
// history has room for and nG the number shown, which is at least 1 and not above G.
void dibuja(int k, int nG, bool repinta) {
  IdVentanasFuncionesAG& v = IdVentanasFunciones;
  const ComunAG& g = comunAG;
  ResultadosAG& r = resultadosAG;
  const EstadoPenalAG& e = estadoPenalAG;
  const bool toef = estructural();
  const int G = r.NGENRES;
  switch (k) {
    case 1:
      titulo("Variables");
      if (toef && v.NVPAG > 0) barrasVariables(1, std::min(v.NVPAG, kParametrosMaxAG), true, "Variables de propiedades");
      else if (v.NVUAG > 0) barrasVariables(1, std::min(v.NVUAG, kParametrosMaxAG), false, "Variables de usuario");
      break;
    case 2:
      titulo("Evolución");
      if (toef && v.NVPAG > 0)
        curvas(r.VARPROPAG.data(), G, nG, r.parametros, std::min(v.NVPAG, 60), "VARS", "Variables de propiedades", "Generación", "Variables");
      else if (v.NVUAG > 0)
        curvas(r.VARUSUAG.data(), G, nG, r.parametros, std::min(v.NVUAG, 60), "VARS", "Variables de usuario", "Generación", "Valor");
      break;
    case 3:
      titulo("Variables");
      // Geometry variables follow the property ones in the parameter list: with NVPAG = 4 the
      // first is number 5.
      barrasVariables(v.NVPAG + 1, std::min(v.NVGAG, kParametrosMaxAG), false, "Variables de geometría");
      break;
    case 4:
      titulo("Evolución");
      if (toef) curvas(r.VARGEOMAG.data(), G, nG, r.parametros, std::min(v.NVGAG, 60), "VARS", "Variables de geometría", "Generación", "Valor");
      break;
    case 5:
      if (toef && r.NCOLT >= 1) {
        titulo("Evolución");
        curvas(r.RESTTAG.data(), G, nG, kRestriccionesMaxAG, r.NCOLT, "REST", "Restricciones de tensión", "Generación", "Valor");
      } else if (e.U.NR > 0) {
        titulo("Evolución");
        curvas(r.RESTUAG.data(), G, nG, kRestriccionesMaxAG, r.NCOLU, "REST", "Restricciones de usuario", "Generación", "Valor");
      }
      break;
    case 6:
      titulo("Evolución");
      curvas(r.RESTEAG.data(), G, nG, kRestriccionesMaxAG, r.NCOLE, "REST", "Restricciones de esbeltez", "Generación", "Valor");
      break;
    case 7:
      titulo("Evolución");
      curvas(r.RESTDAG.data(), G, nG, kRestriccionesMaxAG, r.NCOLD, "REST", "Restricciones de desplazamiento", "Generación", "Valor");
      break;
    case 8: {
      titulo("Evolución");
      // The cap is column 4 in generation 1: if that is 500, a later 800 is drawn as 500. The
      // title takes its numbers from the capped array too.
      const double tope = r.en(r.FUNSGENAG, 1, 4);
      std::vector<float> Y = columnas(r.FUNSGENAG, nG, {2, 3, 4}, tope, true);
      const std::string t = "Fo(" + en12(Y[static_cast<std::size_t>(nG - 1)]) + ") Fp(" +
                            en12(Y[static_cast<std::size_t>(2 * nG - 1)]) + ") Fv(" +
                            en12(Y[static_cast<std::size_t>(3 * nG - 1)]) + ")";
      curvas(Y.data(), nG, nG, 3, 3, "VARS", t, "Generación", "Valor");
      break;
    }
    case 9: {
      titulo("Evolución");
      const double tope = 1.5 * r.en(r.FUNSGENAG, 1, 6);
      std::vector<float> Y = columnas(r.FUNSGENAG, nG, {5, 6}, tope, true);
      const std::string t = "medFuncVal(" + en12(Y[static_cast<std::size_t>(nG - 1)]) + ") medFuncValR(" +
                            en12(Y[static_cast<std::size_t>(2 * nG - 1)]) + ")";
      curvas(Y.data(), nG, nG, 6, 2, "VARS", t, "Generación", "Valor");
      break;
    }
    case 10:
      grafico10(repinta);
      break;
    case 11: {
      if (e.T.NR <= 0 && e.E.NR <= 0 && e.D.NR <= 0) break;
      titulo("Evolución");
      std::vector<float> Y;
      std::string t;
      const struct { int nr, columna; const char* pieza; } piezas[] = {
          {e.T.NR, 3, "DVT("}, {e.E.NR, 4, " DVE("}, {e.D.NR, 5, " DVD("}};
      int n = 0;
      for (const auto& p : piezas) {
        // A kind without restrictions is left out of both array and title, so the two stay in
        // step: with only T and D present, Y holds columns 3 and 5 and n is 2.
        if (p.nr <= 0) continue;
        std::vector<float> c = columnas(r.DATPOBAG, nG, {p.columna});
        Y.insert(Y.end(), c.begin(), c.end());
        t = std::string(recorta(t)) + p.pieza + f51(c.back()) + ")";
        ++n;
      }
      t = std::string(recortaAmbos(t)) + " %";
      curvas(Y.data(), nG, nG, n, n, "FUNS", t, "Generación", "Valor");
      break;
    }
    case 12: {
      titulo("Evolución");
      std::vector<float> Y = columnas(r.DATPOBAG, nG, {1, 2, 9});
      const std::string t = "posMDV (" + f51(Y[static_cast<std::size_t>(nG - 1)]) + ") DVs(" +
                            f51(Y[static_cast<std::size_t>(2 * nG - 1)]) + ") medPR(" +
                            f51(Y[static_cast<std::size_t>(3 * nG - 1)]) + ") %";
      curvas(Y.data(), nG, nG, 3, 3, "FUNS", t, "Generación", "Valor");
      break;
    }
    case 13: {
      if (!(r.en(r.DATPOBAG, 1, 1) > 0.0f)) break;
      // The first flag set, in this order, picks the title; columns 6 to 8 are read whichever it
      // is. With none set the window is left alone.
      const char* t = g.PENCP ? "CoefCPT, CoefCPE, CoefCPD"
                      : g.PENCPP ? "CoefCPPT, CoefCPPE, CoefCPPD"
                      : g.PENDNV ? "PenCalcDNV,PenApliDNV,medPenApliDNV (% minF)"
                      : g.PENRP  ? "CoefRPP,CoefRPV,CoefRPA"
                                 : nullptr;
      if (!t) break;
      titulo("Evolución");
      std::vector<float> Y = columnas(r.DATPOBAG, nG, {6, 7, 8});
      curvas(Y.data(), nG, nG, 3, 3, "PENS", t, "Generación", "Valor");
      break;
    }
    case 14: {
      titulo("Evolución");
      std::vector<float> Y = columnas(r.DATPOBAG, nG, {10, 11});
      curvas(Y.data(), nG, nG, 2, 2, "FUNS", "nFilter, nEvalFunc", "Generación", "Valor");
      break;
    }
    case 15: {
      // A repaint shows the generation drawn last, within the history as it is now: a window
      // exposed before the run's first drawing (its generation still 0) read before the array.
      v.GENPOBDIB = std::clamp(repinta ? v.GENPOBDIB : g.NGENACT, 1, std::max(G, 1));
      const int N = r.individuos, K = r.parametros;
      std::vector<float> Y(static_cast<std::size_t>(std::max(N, 1)) * std::max(K, 1), 0.0f);
      // EvalOut stores a generation by rank, so i = 1 is its fittest individual, not the first of
      // the population.
      for (int kk = 1; kk <= K; ++kk)
        for (int i = 1; i <= N; ++i)
          Y[static_cast<std::size_t>(i - 1) + static_cast<std::size_t>(N) * (kk - 1)] = r.varpob(v.GENPOBDIB, i, kk);
      titulo("Variables Población");
      curvas(Y.data(), N, N, K, K, "DATP", "Variables", "Individuo", "Valor");
      break;
    }
    case 16: {
      const float cero = 0.0f;
      curvas(&cero, 1, 1, 1, 1, "VARS", "Libre", "Individuo", "Valor");
      break;
    }
    default:
      break;
  }
}

}  // namespace

// Sets the number of function windows and, for a genetic run, the table from graph to window. The
// ISO and single-window exits leave that table and the counts as they were. Below, m is the last
// window given to variables and restrictions, q the last one handed out so far, and ww a running
// total that decides how many of graphs 14 to 16 still fit.
void DefVentanasFunciones(std::string_view tipo) {
  VentanasKorvane& w = Mp_Ventanas;
  if (mismaPalabra(tipo, "ISO")) {
    w.iFCount = 11;
    return;
  }
  if (mismaPalabra(tipo, "PMNL") || paramsControl.TIPEJ.compare(0, 6, "OPT_AG") != 0) {
    w.iFCount = 1;
    return;
  }
  IdVentanasFuncionesAG& v = IdVentanasFunciones;
  EstadoPenalAG& e = estadoPenalAG;
  diseno::ParDiseno par;
  int nvp = 0, nvg = 0, nrt = 0, nre = 0, nrd = 0, nru = 0, nvu = 0;
  const bool toef = estructural();
  if (toef) {
    // The chain stops at the first failed reading; v and e are written only after it, so a failure
    // leaves their earlier counts in place.
    if (!par.ok() || LECMDE1("NVP", nvp) != 0 || LECMDE1("NVG", nvg) != 0 || LECMDE1("NRT", nrt) != 0 ||
        LECMDE1("NRE", nre) != 0 || LECMDE1("NRD", nrd) != 0)
      return ErrorIrrecuperable("DefVentanasFunciones");
  } else {
    int i = 0;
    if (!par.ok() || BUSCA("ICPD", i) != 0) return ErrorIrrecuperable("DefVentanasFunciones");
    nru = enteroMD(i);
    nvu = enteroMD(i + 2);
  }
  v.NVPAG = nvp, v.NVGAG = nvg, v.NVUAG = nvu;
  e.T.NR = nrt, e.E.NR = nre, e.D.NR = nrd, e.U.NR = nru;
  const int n = toef ? 3 + 2 * (nvp > 0) + 2 * (nvg > 0) + (nrt > 0) + (nre > 0) + (nrd > 0)
                     : 2 + 2 * (nvu > 0) + (nru > 0);
  std::array<int, 16>& id = v.ventana;
  // DibFunsAG passes over a graph marked -1; clearing first drops the windows of an earlier
  // layout.
  id.fill(-1);
  auto graf = [&](int k) -> int& { return id[static_cast<std::size_t>(k - 1)]; };
  int m = 0;
  if (nvp > 0 || nvu > 0) graf(1) = 1, graf(2) = 2, m = 2;
  if (nvg > 0) graf(3) = m + 1, graf(4) = m + 2, m += 2;
  if (nrt > 0 || nru > 0) graf(5) = ++m;
  if (nre > 0) graf(6) = ++m;
  if (nrd > 0) graf(7) = ++m;
  graf(8) = m + 1, graf(9) = m + 2, graf(10) = m + 3;
  int q = 0, ww = 0;
  // With many graphs some windows are shared. For n = 10 (m = 7) graphs 8 to 10 take windows 8 to
  // 10, then 11 goes to window 9 and 12 to window 10, drawn after graphs 9 and 10. For n = 7 (m =
  // 4) graphs 11 and 12 get windows 8 and 9 to themselves.
  if (n <= 8) graf(11) = m + 4, graf(12) = m + 5, q = m + 5, ww = n + 2;
  else if (n == 9) graf(11) = 9, graf(12) = m + 4, q = m + 4, ww = 10;
  else graf(11) = 9, graf(12) = 10, q = m + 3, ww = 10;
  const ComunAG& g = comunAG;
  if (g.PENCP || g.PENCPP || g.PENDNV || g.PENRP) ++ww, ++q, graf(13) = q;
  int t = q;
  if (ww < 11) {
    graf(14) = q + 1, t = q + 1;
    if (ww != 10) {
      graf(15) = q + 2, t = q + 2;
      if (ww <= 8) graf(16) = q + 3, t = q + 11 - ww;
    }
  }
  // A user problem with variables, restrictions and no penalty graph has q = 8 and ww = 7, so t
  // reaches 8 + 11 - 7 = 12 and is cut to the 11 windows DibFunsAG can address.
  int cuenta = std::min(t, 11);
  if (cuenta == 7) cuenta = 8;
  if (cuenta == 9 || cuenta == 10) cuenta = 11;
  w.iFCount = cuenta;
}

void DibFunsAG(int IW, std::string_view modo) {
  IdVentanasFuncionesAG& v = IdVentanasFunciones;
  const ComunAG& g = comunAG;
  const VentanasKorvane& w = Mp_Ventanas;
  const bool repinta = mismaPalabra(modo, "rege");
  int nG = 0;
  if (repinta) {
    // A repaint repeats the generation count of the last real drawing, even if the run has
    // advanced since.
    nG = std::min(v.NGENDIB, g.MAXGEN);
  } else {
    nG = std::min(g.NGENACT, g.MAXGEN);
    v.NGENDIB = nG;
  }
  // Reading past NGENRES would leave the history arrays.
  nG = std::min(nG, resultadosAG.NGENRES);
  // Brackets a real drawing with refresco(true) and refresco(false). The destructor makes the
  // second call on each way out, early returns included, and activo, fixed at the start, keeps the
  // two paired. A repaint makes neither call.
  struct Refresco {
    bool activo;
    explicit Refresco(bool a) : activo(a && graficosAG.refresco) {
      if (activo) graficosAG.refresco(true);
    }
    ~Refresco() {
      if (activo) graficosAG.refresco(false);
    }
  } refresco(!repinta);
  // With no history to show, the windows are just blanked, whatever IW holds.
  if (nG <= 0 || !resultadosAG.asignado) {
    for (int i = 1; i <= w.iFCount; ++i) {
      if (graficosAG.seleccionaVentana) graficosAG.seleccionaVentana(w.hFuncion[static_cast<std::size_t>(i - 1)]);
      if (graficosAG.limpiaVentana) graficosAG.limpiaVentana();
    }
    return;
  }
  // The kit's handles may pass 20: a handle of a function window names that window; 100, or any
  // other value above 20, all of them.
  bool unaVentana = false;
  for (int i = 0; i < w.iFCount && i < 11 && IW != 100; ++i)
    unaVentana = unaVentana || w.hFuncion[static_cast<std::size_t>(i)] == IW;
  // If 7 is not one of the handles, IW = 7 draws nothing; if 25 is not one, IW = 25 draws every
  // window.
  if (!unaVentana && IW <= 20) return;
  for (int k = 1; k <= 16; ++k) {
    const int ventana = v.ventana[static_cast<std::size_t>(k - 1)];
    if (ventana < 1 || ventana > w.iFCount || ventana > 11) continue;
    const int h = w.hFuncion[static_cast<std::size_t>(ventana - 1)];
    // The loop goes on after a match because one window may hold two graphs.
    if (unaVentana && IW != h) continue;
    if (graficosAG.seleccionaVentana) graficosAG.seleccionaVentana(h);
    dibuja(k, nG, repinta);
  }
}

}  // namespace korvane
