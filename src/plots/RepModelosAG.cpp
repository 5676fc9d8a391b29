// The replay of the designs a genetic-algorithm run stored (RepModelosAG) with its dialog, and
// the design-space chart of a two-variable problem (EspacioDiseno), which no command opens.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "files/files.h"
#include "frame/frame.h"
#include "genetic/genetic.h"
#include "optdata/optdata.h"
#include "platform/kit/kit.h"
#include "platform/rt/formato.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"
#include "plots/graficos_interno.h"
#include "plots/plots.h"
#include "view/view.h"

namespace korvane {

// Replays designs stored by a genetic-algorithm run and charts a two-variable design space. The
// dialog hands RepModelosAG one design at a time; that function puts the stored variables into the
// shared current design, evaluates it, redraws the model and graphs, writes the report line and
// waits. The current design and the generation counter in comunAG are only borrowed: they are
// saved first and put back before the return. The chart is a separate path, in which a grid of
// evaluations goes through DibujaEspacioDiseno to the surface chart under a temporary chart
// configuration.
std::string ValorReplay(double v) {
  // Four significant digits in 11 columns: fixed point and four blanks from 0.1 to below
  // 10,000, else the exponent form.
  const double a = std::fabs(v);
  if (a >= 0.1 && a < 10000.0) return rt::formatea1("G11.4", {v});
  return rt::formatea1("E11.4", {v});
}

std::string LineaReplay(bool estructural, int g, int i, double Fo, double Fp, double PT, double PE,
                        double PD, double PU) {
  std::string l = "g=" + rt::formatea1("I4", {static_cast<long long>(g)}) + " i=" +
                  rt::formatea1("I4", {static_cast<long long>(i)}) + " Fo=" + ValorReplay(Fo) +
                  " Fp=" + ValorReplay(Fp);
  if (estructural)
    l += " PT=" + ValorReplay(PT) + " PE=" + ValorReplay(PE) + " PD=" + ValorReplay(PD);
  else
    l += " PU=" + ValorReplay(PU);
  return l.substr(0, 80);
}

int GeneracionesGuardadasAG() {
  const ComunAG& g = comunAG;
  const ResultadosAG& r = resultadosAG;
  if (!r.asignado) return 0;
  // The smallest of the three counts bounds the replay: with NGENACT at 40, MAXGEN at 100 and
  // NGENRES at 25 it gives 25.
  return std::max(0, std::min({g.NGENACT, g.MAXGEN, r.NGENRES}));
}

int RepModelosAG(int GenIni, int GenFin, int IndIni, int IndFin, float Pausa) {
  ComunAG& g = comunAG;
  ResultadosAG& r = resultadosAG;
  const int nparam = std::min(g.NPARAM, r.parametros);
  std::vector<double> guardado(static_cast<size_t>(std::max(0, g.NPARAM)));
  for (int k = 1; k <= g.NPARAM; ++k) guardado[static_cast<size_t>(k - 1)] = poblacionAG.PARACT(k);
  const int generacion = g.NGENACT;
  const bool estructural = mismaPalabra(paramsControl.IDPU, "TOEF");
  int replayed = 0;
  bool parar = false;
  // Only the generations the run stored are replayed.
  const int ultima = std::min(GenFin, GeneracionesGuardadasAG());
  for (int gen = std::max(1, GenIni); gen <= ultima && !parar; ++gen)
    for (int i = std::max(1, IndIni); i <= std::min(IndFin, std::min(g.NPOPSIZ, r.individuos)) && !parar; ++i) {
      // The stored values as they are, widened to double precision.
      for (int k = 1; k <= nparam; ++k) poblacionAG.PARACT(k) = static_cast<double>(r.varpob(gen, i, k));
      double Fp = 0, Fo = 0, PT = 0, PE = 0, PD = 0, PU = 0;
      int valido = 0;
      EvalPenalAG(i, &poblacionAG.PARACT(1), nparam, Fp, Fo, PT, PE, PD, PU, valido);
      // An error or the user's interruption ends the replay.
      if (EstadoProceso != 0) {
        // The break leaves only the loop over individuals; the flag also ends the one over
        // generations, and control still reaches the restoring lines below. This design is not
        // counted.
        parar = true;
        break;
      }
      if (enganchesAG.redibujoModelo) enganchesAG.redibujoModelo();
      // GeneracionesGuardadasAG reads this same field, so the limit has to be taken once before
      // the loops: with NGENACT at 20, setting it to 1 here would cut a recomputed limit to 1.
      g.NGENACT = gen;
      if (Mp_Ventanas.funcionesDefinidas) DibFunsAG(100, "actv");
      AVISOT("SEGUIR", LineaReplay(estructural, gen, i, Fo, Fp, PT, PE, PD, PU));
      ++replayed;
      Espera(Pausa);
      ProcesarMensaje();
      if (EstadoProceso != 0) parar = true;
    }
  for (int k = 1; k <= g.NPARAM; ++k) poblacionAG.PARACT(k) = guardado[static_cast<size_t>(k - 1)];
  g.NGENACT = generacion;
  return replayed;
}

void dia_ModelosAG() {
  constexpr int D = DialogoModelosAG;
  kit::cargaDialogo(D);
  // Defaults are written only while the first field is empty, so a range already in the dialog is
  // kept.
  if (kit::campoTexto(D, 1).empty()) {
    kit::ponCampo(D, 1, 1);
    kit::ponCampo(D, 2, std::max(1, GeneracionesGuardadasAG()));
    kit::ponCampo(D, 3, 1);
    kit::ponCampo(D, 4, std::max(1, comunAG.NPOPSIZ));
    kit::ponCampo(D, 5, 0.5);
  }
  for (;;) {
    const int b = kit::muestraDialogo(D, BotonSalirModelosAG);
    if (b != BotonRepresentarModelosAG) break;
    const int g0 = kit::campoEntero(D, 1), g1 = kit::campoEntero(D, 2);
    const int i0 = kit::campoEntero(D, 3), i1 = kit::campoEntero(D, 4);
    const float pausa = static_cast<float>(kit::campoReal(D, 5));
    // One design at a time, so that the user can stop between designs.
    bool parar = false;
    // The limit is recomputed on each pass, which works because RepModelosAG has restored NGENACT
    // by the time it returns.
    for (int g = std::max(1, g0); g <= std::min(g1, GeneracionesGuardadasAG()) && !parar; ++g)
      for (int i = std::max(1, i0); i <= std::min(i1, comunAG.NPOPSIZ) && !parar; ++i) {
        // A count of 0 means that nothing was replayed, for example because the individual lies
        // beyond those in the results, and it ends both loops.
        if (RepModelosAG(g, g, i, i, pausa) == 0 || EstadoProceso != 0) parar = true;
        if (kit::botonDialogoPendiente(D) == BotonPararModelosAG) parar = true;
      }
    // Left at 10, the state would stop the next replay at its first evaluation, because
    // RepModelosAG tests for anything but 0.
    if (EstadoProceso == 10) EstadoProceso = 0;
  }
  kit::cierraDialogo(D);
}

void EspacioDiseno() {
  constexpr int n = 100;
  std::vector<float> x(n * n), y(n * n), z(n * n);
  float zmin = 1.0e20f, zmax = -1.0e20f;
  for (int i = 1; i <= n && EstadoProceso == 0; ++i)
    for (int j = 1; j <= n; ++j) {
      // i and j from 1 to 100 give 0.35 to 35 in steps of 0.35, the same points that
      // DibujaEspacioDiseno rebuilds from the limits 0 and 35.
      const float xi = 35.0f * static_cast<float>(i) / 100.0f, yj = 35.0f * static_cast<float>(j) / 100.0f;
      double X[10];
      for (int k = 0; k < 5; ++k) {
        X[k] = xi;
        X[k + 5] = yj;
      }
      double Fp = 0, Fo = 0, PT = 0, PE = 0, PD = 0, PU = 0;
      int valido = 0;
      EvalPenalAG(i, X, std::min(10, std::max(1, comunAG.NPARAM)), Fp, Fo, PT, PE, PD, PU, valido);
      const size_t p = static_cast<size_t>(100 * (i - 1) + (j - 1));
      x[p] = xi;
      y[p] = yj;
      z[p] = std::min(static_cast<float>(std::fabs(Fp)), 20000.0f);
      zmin = std::min(zmin, z[p]);
      zmax = std::max(zmax, z[p]);
    }
  DibujaEspacioDiseno(z.data(), 0, 35, 0, 35, zmin, zmax, n, n);
}

void DibujaEspacioDiseno(const float* Z, float XMin, float XMax, float YMin, float YMax, float ZMin,
                         float ZMax, int NX, int NY) {
  // The surface of the grid through the surface chart, seen from the rotation 0 and the
  // elevation 22.5 of this chart.
  std::vector<float> x(static_cast<size_t>(NX) * NY), y(x.size()), z(Z, Z + x.size());
  for (int i = 0; i < NX; ++i)
    for (int j = 0; j < NY; ++j) {
      const size_t p = static_cast<size_t>(i) * NY + j;
      x[p] = XMin + (XMax - XMin) * static_cast<float>(i + 1) / static_cast<float>(NX);
      y[p] = YMin + (YMax - YMin) * static_cast<float>(j + 1) / static_cast<float>(NY);
    }
  // The chart configuration is global, so it is copied here and put back after the drawing; the
  // defaults set in between keep the current settings out of this chart.
  const ConfGraficosKorvane guardada = ConfGraficos;
  ConfGraficos = ConfGraficosKorvane{};
  ConfGraficos.AngRot = 0.0f;
  ConfGraficos.AngEle = 22.5f;
  float a = ZMin, b = ZMax;
  GraficoSuperficie(static_cast<int>(x.size()), x.data(), y.data(), z.data(), "Espacio de diseño",
                    "Variable X1", "Variable X2", "Función objetivo", a, b);
  ConfGraficos = guardada;
}

}  // namespace korvane
