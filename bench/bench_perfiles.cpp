// Speed of the members drawn with their section shape: 10,000 IPE 300 bars of a plane grid of
// beams in an internal-force map (20 segments of 16 faces each) compiled into the model list in
// the solid model, and the list replayed, in a 1000 x 800 off-screen EGL buffer. The program
// runs in this process on a data file written here.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "files/files.h"
#include "frame/frame.h"
#include "platform/gl/gl.h"
#include "platform/kit/kit.h"
#include "platform/rt/globals.h"
#include "view/view.h"

#include "programa_en_proceso.h"

using namespace korvane;
using korvane::banco::orden;

namespace {

namespace fs = std::filesystem;

// 100 continuous beams of 100 bars side by side, 1 m apart, each held at every tenth node
// under a uniform load on every bar.
constexpr int Vigas = 100, Tramos = 100, Barras = Vigas * Tramos;

bool preparado() {
  static const bool listo = [] {
    const bool analizado = banco::escribeCargaYAnaliza("perfiles", "vigas.kvz", 30'000'000, [](std::ostream& f) {
      f << banco::cabeceraPorticoPlano("Vigas");
      auto nudo = [](int v, int i) { return v * (Tramos + 1) + i + 1; };
      for (int v = 0; v < Vigas; ++v)
        for (int i = 0; i <= Tramos; ++i) f << nudo(v, i) << ' ' << i << ' ' << v << "\n";
      f << ">RESTRICCIONES\nTODO DZ GX GY\n";
      for (int v = 0; v < Vigas; ++v)
        for (int i = 0; i <= Tramos; i += 10) f << nudo(v, i) << (i == 0 ? " DX DY\n" : " DY\n");
      f << ">MATERIALES\n1 ACERO S275\n>PROPIEDADES\n1 IPE 300\n>ELEMENTOS\nGRUPO 1 BNR\n";
      int e = 0;
      for (int v = 0; v < Vigas; ++v)
        for (int i = 0; i < Tramos; ++i) f << ++e << ' ' << nudo(v, i) << ' ' << nudo(v, i + 1) << " 1 1\n";
      f << ">CARGAS\nESTADO 1 \"Cargas\"\nCARGAS EN BARRAS\nUNIF 0 0\n";
      for (int b = 1; b <= Barras; ++b) f << b << " 0 -2.0 0\n";
      f << ">FIN\n";
    });
    if (!analizado) return false;
    OpcionesDibujo.EstadoCarga = 1;
    OpcionesDibujo.VerCargas = 0;
    orden(40209);                     // the solid model
    orden(OrdenMapaEsfuerzos + 6);    // bending moments
    return EstadoProceso == 0;
  }();
  return listo;
}

unsigned lista() {
  static unsigned l = 0;
  if (l == 0) l = gl::GenLists(1);
  return l;
}

void BM_PerfilesCompilar(benchmark::State& state) {
  if (!preparado()) {
    state.SkipWithError("el modelo no se pudo preparar");
    return;
  }
  gl::WglSelect(1, Mp_Ventanas.hModelo[0], 2);
  for (auto _ : state) {
    gl::NewList(lista(), gl::COMPILE);
    mDiModel();
    gl::EndList();
    gl::Finish();
    if (EstadoProceso != 0) state.SkipWithError("fallo del dibujo");
  }
  state.counters["barras"] = Barras;
}
BENCHMARK(BM_PerfilesCompilar)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PerfilesRepetir(benchmark::State& state) {
  if (!preparado()) {
    state.SkipWithError("el modelo no se pudo preparar");
    return;
  }
  gl::WglSelect(1, Mp_Ventanas.hModelo[0], 2);
  gl::NewList(lista(), gl::COMPILE);
  mDiModel();
  gl::EndList();
  gl::Viewport(0, 0, 1000, 800);
  gl::MatrixMode(gl::PROJECTION);
  gl::LoadIdentity();
  gl::Ortho(-5, Tramos + 5, -5, Vigas + 5, -50, 50);
  gl::MatrixMode(gl::MODELVIEW);
  gl::LoadIdentity();
  for (auto _ : state) {
    gl::Clear(gl::COLOR_BUFFER_BIT | gl::DEPTH_BUFFER_BIT);
    gl::CallList(lista());
    gl::Finish();
  }
  state.counters["barras"] = Barras;
}
BENCHMARK(BM_PerfilesRepetir)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
