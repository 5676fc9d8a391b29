// Speed of the layers drawn on the model: the loads of a continuous beam of 100,000 nodes with
// a nodal load on every node and a uniform load on every bar, compiled into the loads list,
// the reactions of its 100,000 nodes and the moment diagrams of its bars compiled into the
// diagram list, in a 1000 x 800
// off-screen EGL buffer. The program runs in this process on a data file written here.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "files/files.h"
#include "frame/frame.h"
#include "input/modelo.h"
#include "platform/gl/gl.h"
#include "platform/kit/kit.h"
#include "platform/rt/globals.h"
#include "view/view.h"

#include "programa_en_proceso.h"

using namespace korvane;
using korvane::banco::orden;

namespace {

namespace fs = std::filesystem;

constexpr int Nudos = 100'000;

// The beam along x, held in y at every tenth node, FY = -1 at every node, qy = -2 on every
// bar; loaded and analysed once for all the cases.
bool preparado() {
  static const bool listo = banco::escribeCargaYAnaliza("capas", "viga.kvz", 60'000'000, [](std::ostream& f) {
    f << banco::cabeceraPorticoPlano("Viga continua");
    for (int i = 1; i <= Nudos; ++i) f << i << ' ' << (i - 1) << " 0.0\n";
    f << ">RESTRICCIONES\nTODO DZ GX GY\n1 DX DY\n";
    for (int i = 11; i <= Nudos; i += 10) f << i << " DY\n";
    f << ">MATERIALES\n1 ACERO S275\n>PROPIEDADES\n1 IPE 300\n>ELEMENTOS\nGRUPO 1 BNR\n";
    for (int e = 1; e < Nudos; ++e) f << e << ' ' << e << ' ' << e + 1 << " 1 1\n";
    f << ">CARGAS\nESTADO 1 \"Cargas\"\nCARGAS EN NUDOS\n";
    for (int i = 1; i <= Nudos; ++i) f << i << " 0 -1.0\n";
    f << "CARGAS EN BARRAS\nUNIF 0 0\n";
    for (int e = 1; e < Nudos; ++e) f << e << " 0 -2.0 0\n";
    f << ">FIN\n";
  });
  return listo;
}

// The model ready and its pane's context current; the case skipped otherwise.
bool listo(benchmark::State& state) {
  if (!preparado()) {
    state.SkipWithError("el modelo no se pudo preparar");
    return false;
  }
  gl::WglSelect(1, Mp_Ventanas.hModelo[0], 2);
  return true;
}

// range(0): the values written (1) or not (0).
void BM_CargasViga(benchmark::State& state) {
  if (!listo(state)) return;
  EstadoInterfaz.TipoMapa = "GEOM";
  OpcionesDibujo.VerCargas = 1;
  OpcionesDibujo.EstadoCarga = 1;
  OpcionesDibujo.ValoresCargas = static_cast<int>(state.range(0));
  for (auto _ : state) {
    RepCargas();
    gl::Finish();
    if (EstadoProceso != 0) state.SkipWithError("fallo del dibujo");
  }
  state.counters["nudos"] = Nudos;
}
BENCHMARK(BM_CargasViga)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// The pane repainted from its lists after a camera move: range(0) 1 the loads with their values
// shown, 2 the loads without values, 0 an empty loads list (the model alone).
void BM_CargasVigaMovimiento(benchmark::State& state) {
  if (!listo(state)) return;
  EstadoInterfaz.TipoMapa = "GEOM";
  OpcionesDibujo.VerCargas = 1;
  OpcionesDibujo.EstadoCarga = state.range(0) == 0 ? 0 : 1;
  OpcionesDibujo.ValoresCargas = state.range(0) == 1 ? 1 : 0;
  RepCargas();
  for (auto _ : state) {
    TransformacionVista.azimut += 1.0;
    RedibujaVista(1, -1, 1);
    gl::Finish();
    if (EstadoProceso != 0) state.SkipWithError("fallo del dibujo");
  }
}
BENCHMARK(BM_CargasVigaMovimiento)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ReaccionesViga(benchmark::State& state) {
  if (!listo(state)) return;
  OpcionesDibujo.EstadoCarga = 1;
  OpcionesDibujo.VerCargas = 0;
  orden(OrdenMapaReacciones + 2);
  for (auto _ : state) {
    DiagramasModelo("Activos");
    gl::Finish();
    if (EstadoProceso != 0) state.SkipWithError("fallo del dibujo");
  }
  state.counters["nudos"] = Nudos;
}
BENCHMARK(BM_ReaccionesViga)->Unit(benchmark::kMillisecond)->Iterations(3);

// Line diagrams of the bending moment of the 99,999 bars at 21 stations each.
void BM_DiagramasViga(benchmark::State& state) {
  if (!listo(state)) return;
  OpcionesDibujo.EstadoCarga = 1;
  OpcionesDibujo.VerCargas = 0;
  orden(40299);
  orden(OrdenMapaEsfuerzos + 6);
  for (auto _ : state) {
    DiagramasModelo("Activos");
    gl::Finish();
    if (EstadoProceso != 0) state.SkipWithError("fallo del dibujo");
  }
  state.counters["barras"] = Nudos - 1;
}
BENCHMARK(BM_DiagramasViga)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
