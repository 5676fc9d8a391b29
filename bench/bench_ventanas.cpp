// The windows of the frame: 100,000 lines added to the warnings window, and a checkpoint of
// long work with nothing pending, headless and with windows. The window cases need a display
// (run under xvfb-run); without one they say so and are skipped.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "frame/frame.h"
#include "platform/kit/kit.h"

namespace {

namespace kit = korvane::kit;

bool conVentanas() {
  kit::reiniciaKit();
  ::unsetenv("KORVANE_KIT");
  return kit::iniciaKit() == kit::Backend::Ventanas;
}

void BM_AvisosCienMilLineas(benchmark::State& state) {
  if (!conVentanas()) {
    state.SkipWithError("no display");
    return;
  }
  for (auto _ : state) {
    kit::Ventana v = kit::abreEditor("Avisos");
    for (int i = 0; i < 100'000; ++i)
      kit::anadeTextoEditor(v, "* ATENCION * En LECDAT: línea " + std::to_string(i) + " del aviso\n");
    kit::pausa(0.0);  // shown
    benchmark::DoNotOptimize(kit::lineasEditor(v));
    kit::cierraVentana(v);
  }
  kit::reiniciaKit();
}
BENCHMARK(BM_AvisosCienMilLineas)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PuntoDeControlSinMensajes(benchmark::State& state) {
  const bool ventanas = state.range(0) == 1;
  if (ventanas && !conVentanas()) {
    state.SkipWithError("no display");
    return;
  }
  if (!ventanas) kit::reiniciaKit();
  kit::fijaEntrada("");
  for (auto _ : state) korvane::ProcesarMensaje();
  kit::reiniciaKit();
}
BENCHMARK(BM_PuntoDeControlSinMensajes)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// A 245 x 245 stiffness matrix (60,025 cells) put into a dialog's grid and saved as text and as
// HTML.
void BM_RejillaKred245(benchmark::State& state) {
  kit::reiniciaKit();
  const std::string txt = "/tmp/bench_rejilla.txt", html = "/tmp/bench_rejilla.html";
  for (auto _ : state) {
    std::string t;
    t.reserve(245 * 245 * 14);
    char c[32];
    for (int i = 0; i < 245; ++i) {
      for (int j = 0; j < 245; ++j) {
        std::snprintf(c, sizeof c, "%.6g", 1.0e5 / (1 + i + j));
        if (j) t += '\t';
        t += c;
      }
      t += '\n';
    }
    kit::ponCampo(199, 3, std::string_view(t));
    benchmark::DoNotOptimize(kit::guardaRejilla(199, 3, txt, false));
    benchmark::DoNotOptimize(kit::guardaRejilla(199, 3, html, true));
  }
  std::remove(txt.c_str());
  std::remove(html.c_str());
}
BENCHMARK(BM_RejillaKred245)->Unit(benchmark::kMillisecond);

}  // namespace
