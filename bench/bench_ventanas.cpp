// The windows of the frame: 100,000 lines added to the warnings window, and a checkpoint of
// long work with nothing pending, headless and with windows. The window cases need a display
// (run under xvfb-run); without one they say so and are skipped.
#include <benchmark/benchmark.h>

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
