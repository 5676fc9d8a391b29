// Speed of the drawing: building a bitmap font, compiling and replaying many segments and
// banded polygons, and the model window's full redraw and camera replay, all in a 1000 x 800
// off-screen EGL buffer.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "frame/frame.h"
#include "memory/memory.h"
#include "platform/gl/gl.h"
#include "platform/kit/kit.h"
#include "view/view.h"
#include "modelo_dibujo.h"

using namespace korvane;

namespace {

constexpr int Ancho = 1000, Alto = 800;

// One off-screen window of the program's drawing, current, with a pixel projection.
int ventanaDeDibujo() {
  static int v = 0;
  if (v == 0) {
    ColoresIniciales();
    IniOpcionesDibujo();
    IniEstadoInteraccion();
    PaletaModelo();
    RegistraVista();
    v = kit::abreVentana("Banco");
    kit::fijaTamano(v, Ancho, Alto);
  }
  gl::WglSelect(1, v, 2);
  kvM_Viewport(0, Ancho, 0, Alto);
  kvM_Ventana2D(0, Ancho, 0, Alto);
  gl::MatrixMode(gl::MODELVIEW);
  gl::LoadIdentity();
  return v;
}

void BM_FuenteBitmap(benchmark::State& state) {
  ventanaDeDibujo();
  OpcionesDibujo.FuenteContorno = 0;
  // Two sizes in turn: every call builds its 224 lists again from the kept glyphs.
  kvM_creaFuente(3, NEGRO, 1, 1, 0.0f, 0.015f, 0.5f);
  kvM_creaFuente(3, NEGRO, 1, 1, 0.0f, 0.02f, 0.5f);
  bool otra = false;
  for (auto _ : state) {
    kvM_creaFuente(3, NEGRO, 1, 1, 0.0f, otra ? 0.015f : 0.02f, 0.5f);
    otra = !otra;
  }
  gl::Finish();
}
BENCHMARK(BM_FuenteBitmap)->Unit(benchmark::kMillisecond);

// The first build of a size: FreeType renders the 224 glyphs.
void BM_FuenteBitmapNueva(benchmark::State& state) {
  ventanaDeDibujo();
  float tam = 0.01f;
  for (auto _ : state) {
    tam += 0.0001f;
    kvM_creaFuente(2, NEGRO, 1, 1, 0.0f, tam, 0.5f);
  }
}
BENCHMARK(BM_FuenteBitmapNueva)->Unit(benchmark::kMillisecond);

// n segments in four groups of one line style each, as the elements of a model drawn normally,
// highlighted, shown and undeformed.
void segmentos(int n, int estilos = 4) {
  const int colores[2] = {NEGRO, ROJO_M};
  for (int i = 0; i < n; ++i) {
    const float a = static_cast<float>(i) * 0.001f;
    const float p1[3] = {500 + 300 * std::cos(a), 400 + 300 * std::sin(a), 0};
    const float p2[3] = {500 + 350 * std::cos(a + 0.3f), 400 + 350 * std::sin(a + 0.3f), 0};
    kvM_Segmento(1 + (i * estilos / n), colores, p1, p2, 1.4f);
  }
}

void poligonosConBandas(int n) {
  EstadoInterfaz.modeloSolido = 1;
  EstadoInterfaz.modeloLineas = 0;
  RangoUniforme(72.0, 0.0, 0.0, "TENS");
  const int lado = static_cast<int>(std::sqrt(static_cast<double>(n)));
  for (int i = 0; i < n; ++i) {
    const float x = static_cast<float>(i % lado) * 10, y = static_cast<float>(i / lado) * 8;
    const float c[12] = {x, x + 10, x + 10, x, y, y, y + 8, y + 8, 0, 0, 0, 0};
    const float v[4] = {0.5f, 20.5f, 30.5f, 10.5f};  // 30 of 75 levels: drawn in 31 bands
    kvM_PoligonoValores(v, c, 4, 4, 0, "peri");
  }
}

void BM_SegmentosYBandas(benchmark::State& state) {
  ventanaDeDibujo();
  for (auto _ : state) {
    gl::NewList(ListaCargas, gl::COMPILE);
    if (state.range(0) & 1) segmentos(100000, state.range(0) & 4 ? 1 : 4);
    if (state.range(0) & 2) poligonosConBandas(10000);
    gl::EndList();
    gl::Clear(gl::COLOR_BUFFER_BIT | gl::DEPTH_BUFFER_BIT);
    gl::CallList(ListaCargas);
    gl::Finish();
  }
}
// 1 the segments in four line styles (three of them stippled), 5 in one, 2 the banded
// polygons, 3 both.
BENCHMARK(BM_SegmentosYBandas)->Arg(1)->Arg(2)->Arg(3)->Arg(5)->Unit(benchmark::kMillisecond);

// The model window over a frame of 100,000 bars: the full redraw compiles the model list, a
// camera move replays it, a pick by the pointer draws the model in selection mode.
void modelo(int ventana) {
  static bool hecho = false;
  if (hecho) return;
  hecho = true;
  banco::colocaModeloDibujo(100000, false);
  RegistraVista();
  Mp_Ventanas.hModelo[0] = ventana;
  Mp_Ventanas.iMCount = 1;
  Mp_Ventanas.modeloAbierto = 1;
  ModeloDibujable = 1;
  EstadoInterfaz.TipoMapa = "GEOM";
  CreaModeloDibujo();
  CamaraPendiente = 1;
}

void BM_RedibujoCompleto(benchmark::State& state) {
  modelo(ventanaDeDibujo());
  for (auto _ : state) {
    DibujoModelo();
    gl::Finish();
  }
}
BENCHMARK(BM_RedibujoCompleto)->Unit(benchmark::kMillisecond);

void BM_MovimientoDeCamara(benchmark::State& state) {
  modelo(ventanaDeDibujo());
  DibujoModelo();
  for (auto _ : state) {
    TransformacionVista.azimut += 1.0;
    RedibujaVista(1, -1, 1);
    gl::Finish();
  }
}
BENCHMARK(BM_MovimientoDeCamara)->Unit(benchmark::kMillisecond);

// A hover pick on the middle of the frame, nodes and elements.
void BM_SeleccionPuntero(benchmark::State& state) {
  const int v = ventanaDeDibujo();
  modelo(v);
  DibujoModelo();
  PreparaPanel(v);
  std::vector<int> lista(10);
  int hits = 0;
  for (auto _ : state) {
    SeleccionGL(16, 16, Ancho / 2, Alto / 2, "NUEL", lista.data(), 10, hits);
    gl::Finish();
  }
  state.counters["hits"] = hits;
}
BENCHMARK(BM_SeleccionPuntero)->Unit(benchmark::kMillisecond);

// The numbers of the 100,000 nodes (0) or of the 100,000 bars (1) compiled into their list;
// 2 the node numbers compiled and drawn.
void BM_NumerosCompilados(benchmark::State& state) {
  const int v = ventanaDeDibujo();
  modelo(v);
  DibujoModelo();
  PreparaPanel(v);
  for (auto _ : state) {
    if (state.range(0) == 1)
      MNUMEL("TODO", "NUME");
    else
      MNUMPU("TODO", "NUME");
    if (state.range(0) == 2) gl::CallList(ListaNumerosPuntos);
    gl::Finish();
  }
}
BENCHMARK(BM_NumerosCompilados)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
