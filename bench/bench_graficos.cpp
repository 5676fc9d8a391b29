// Speed of the surface charts: 10,000 points on an 800 x 600 off-screen window, as the design
// space gives them (a 100 x 100 lattice) and scattered at random, in 3-D and flat; and a line
// chart of 60 curves of 1,500 generations.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "frame/frame.h"
#include "platform/gl/gl.h"
#include "platform/kit/kit.h"
#include "plots/plots.h"
#include "view/view.h"

using namespace korvane;

namespace {

int ventana() {
  static int v = 0;
  if (v == 0) {
    ColoresIniciales();
    IniOpcionesDibujo();
    PaletaModelo();
    v = kit::abreVentana("Banco");
    kit::fijaTamano(v, 800, 600);
  }
  gl::WglSelect(1, v, 2);
  return v;
}

struct Nube {
  std::vector<float> x, y, z;
};

Nube red() {
  Nube n;
  for (int i = 1; i <= 100; ++i)
    for (int j = 1; j <= 100; ++j) {
      n.x.push_back(0.35f * i);
      n.y.push_back(0.35f * j);
      n.z.push_back(1000.0f + 300.0f * std::sin(0.1f * i) * std::cos(0.07f * j));
    }
  return n;
}

Nube dispersa() {
  Nube n;
  std::mt19937 g(7);
  std::uniform_real_distribution<float> u(0.0f, 35.0f);
  for (int k = 0; k < 10000; ++k) {
    // Values of a discretised search: 60 per variable, so that the grid stays of that size.
    const float x = std::round(u(g) * 60.0f / 35.0f) * 35.0f / 60.0f, y = std::round(u(g) * 60.0f / 35.0f) * 35.0f / 60.0f;
    n.x.push_back(x);
    n.y.push_back(y);
    n.z.push_back(1000.0f + 10.0f * x * y);
  }
  return n;
}

void superficie(benchmark::State& state, const Nube& base, int tresD) {
  ventana();
  IniGraficos();
  ConfGraficos.G3D = tresD;
  for (auto _ : state) {
    Nube n = base;
    float zmin = *std::min_element(n.z.begin(), n.z.end()), zmax = *std::max_element(n.z.begin(), n.z.end());
    GraficoSuperficie(static_cast<int>(n.x.size()), n.x.data(), n.y.data(), n.z.data(), "Banco", "X", "Y", "Z",
                      zmin, zmax);
    gl::Finish();
  }
}

void BM_SuperficieRed3D(benchmark::State& s) { superficie(s, red(), 1); }
void BM_SuperficieRed2D(benchmark::State& s) { superficie(s, red(), 0); }
void BM_SuperficieDispersa3D(benchmark::State& s) { superficie(s, dispersa(), 1); }
BENCHMARK(BM_SuperficieRed3D)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SuperficieRed2D)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SuperficieDispersa3D)->Unit(benchmark::kMillisecond);

void BM_EvolucionGrande(benchmark::State& state) {
  ventana();
  std::vector<float> v(1500 * 60);
  for (size_t i = 0; i < v.size(); ++i) v[i] = static_cast<float>(std::sin(0.001 * static_cast<double>(i)));
  for (auto _ : state) {
    graficosEvolucion(v.data(), 1500, 1500, 60, 60, "VARS", "Banco", "Generación", "Valor");
    gl::Finish();
  }
}
BENCHMARK(BM_EvolucionGrande)->Unit(benchmark::kMillisecond);

}  // namespace
