// Speed of a refresh of the function windows: a 1000 x 800 off-screen window with 100 history
// rows of a problem of 50 design variables and 70 constraints (75 constraint columns), every
// graph kind shown; the glyph lists are kept by face and size.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "frame/frame.h"
#include "memory/memory.h"
#include "optdata/optdata.h"
#include "platform/gl/gl.h"
#include "platform/kit/kit.h"
#include "plots/plots.h"
#include "view/view.h"
#include "estado_banco.h"

using namespace korvane;

namespace {

constexpr int NVD = 50, NREST = 70;

void ponD(const char* n, const std::vector<double>& v) {
  int e = 0, p = 0;
  banco::exige(EXISTE(n, e), "EXISTE");
  if (!e) banco::exige(CREA(n, "D", static_cast<int>(v.size()), 1, 1, p), "CREA");
  banco::exige(ESCMDD(n, v), "ESCMDD");
}
void ponE(const char* n, int v) {
  int e = 0, p = 0;
  banco::exige(EXISTE(n, e), "EXISTE");
  if (!e) banco::exige(CREA(n, "E", 1, 1, 1, p), "CREA");
  banco::exige(ESCMDE1(n, v), "ESCMDE1");
}
void ponA(const char* n, const std::string& v) {
  int e = 0, p = 0;
  banco::exige(EXISTE(n, e), "EXISTE");
  if (!e) banco::exige(CREA(n, "A", 1, 1, 1, p), "CREA");
  const std::string t[1] = {v};
  banco::exige(ESCMDA(n, t, 4), "ESCMDA");
}

// The design of cycle i: variables, objective, derivatives and constraints that change.
void diseno(int i) {
  std::vector<double> v(NVD), d(NVD), r(NREST);
  for (int j = 0; j < NVD; ++j) {
    v[static_cast<size_t>(j)] = 1.0 + 0.5 * std::sin(0.1 * i + j);
    d[static_cast<size_t>(j)] = 3.0 + std::cos(0.2 * i + j);
  }
  for (int j = 0; j < NREST; ++j) r[static_cast<size_t>(j)] = std::sin(0.05 * i + 0.3 * j);
  ponD("VDIS", v);
  ponD("DFOB", d);
  ponD("REST", r);
  ponD("FOBJ", {1000.0 / (1 + 0.01 * i)});
}

void preparaHistoria() {
  static bool hecho = false;
  if (hecho) return;
  hecho = true;
  banco::exige(INICMD(4'000'000), "INICMD");
  banco::exige(PONPREF(kPrefDiseno1, kPrefDiseno2), "PONPREF");
  ColoresIniciales();
  IniEstadoFrame();
  IniRefresco();
  IniGraficasHistoria();
  IniAtributosGrafica("TODO");
  paramsControl.IDPU = "VA10";
  ponD("DMIN", std::vector<double>(NVD, 0.1));
  ponD("DMAX", std::vector<double>(NVD, 3.0));
  ponD("DF", std::vector<double>(NVD, 0.0));
  ponD("VOPT", std::vector<double>(NVD, 1.0));
  int p = 0;
  banco::exige(CREA("DRES", "D", NREST, NVD, 1, p), "CREA");
  banco::exige(CREA("DG", "D", NREST, NVD, 1, p), "CREA");
  ponE("NREST", NREST);
  ponE("NVGU", NVD);
  ponE("NRGU", NREST);
  for (const char* c : {"NVP", "NVG", "NVM", "NRT", "NRE", "NRD", "NREG", "NPD"}) ponE(c, 0);
  ponA("METO", "DIEX");
  BanderasEjecucion[1] = 1;
  Mp_Ventanas.iFCount = 1;
  ActivaVentanasFunciones();
  kit::fijaTamano(Mp_Ventanas.hFuncion[0], 1000, 800);
  for (int i = 1; i <= 100; ++i) {
    diseno(i);
    ponA("REFU", "IVFS");
    RefrescoFunciones();
  }
}

void BM_RefrescoFunciones(benchmark::State& state) {
  preparaHistoria();
  int i = 100;
  for (auto _ : state) {
    diseno(++i);
    ponA("REFU", "IVFS");
    RefrescoFunciones();
    gl::Finish();
  }
  state.counters["filas"] = NITFUN;
}
BENCHMARK(BM_RefrescoFunciones)->Unit(benchmark::kMillisecond);

// The repaint of the window (exposure, window image): the whole picture from the history.
void BM_RepintadoFunciones(benchmark::State& state) {
  preparaHistoria();
  for (auto _ : state) {
    gl::dibujaVentana(Mp_Ventanas.hFuncion[0], false);
    gl::Finish();
  }
}
BENCHMARK(BM_RepintadoFunciones)->Unit(benchmark::kMillisecond);

}  // namespace
