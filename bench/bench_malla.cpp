// The shape-model update of model m1 (175 nodes, 288 triangles): control points, curves,
// dependent points, superelement file, mesh and transfer; and the meshing with the band-width
// renumbering of 1,000 nodes (quadrilaterals of 39 x 24 cells: 936 elements, within the 1,000).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "files/files.h"
#include "memory/memory.h"
#include "optdata/optdata.h"
#include "platform/rt/globals.h"
#include "shape/malla.h"
#include "shape/shape.h"
#include "estado_banco.h"

namespace {

using namespace korvane;

void variables(const std::vector<double>& v) {
  banco::exige(PONPREF(kPrefDiseno1, kPrefDiseno2), "PONPREF");
  int existe = 0, p = 0;
  banco::exige(EXISTE("VDIS", existe), "EXISTE");
  if (!existe) banco::exige(CREA("VDIS", "D", static_cast<int>(v.size()), 1, 1, p), "CREA");
  banco::exige(ESCMDD("VDIS", v), "ESCMDD");
}

void BM_ActualizacionFormaM1(benchmark::State& state) {
  banco::exige(INICMD(4'000'000), "INICMD");
  paramsControl.ID_MOD = "m1 2000 ";
  variables({0, 20, 30});
  ActModeloForma();
  double d = 0;
  for (auto _ : state) {
    d = d > 5 ? 0 : d + 0.5;
    variables({0, 20 + d, 30 - d});
    ActModeloForma();
    if (EstadoProceso != 0) state.SkipWithError("la actualización falló");
  }
  state.counters["nudos"] = malla::comunMalla.NNOD;
}
BENCHMARK(BM_ActualizacionFormaM1)->Unit(benchmark::kMillisecond);

void BM_MallaRenumerada1000(benchmark::State& state) {
  banco::exige(INICMD(4'000'000), "INICMD");
  // 40 x 25 = 1,000 nodes; the grid lines are at most 21, so the plate is made of 2 x 2
  // superelements (rows along x: 20 and 19 cells, columns along y: 12 cells each).
  const double W = 390, H = 240;
  const double xs[5] = {0, 100, 200, 295, W}, ys[5] = {0, H / 4, H / 2, 3 * H / 4, H};
  std::string coor;
  char l[96];
  int n = 0;
  int id[5][5];
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < 5; ++j) {
      id[i][j] = ++n;
      std::snprintf(l, sizeof l, " 0 %4d %14.6f %14.6f\n", n, xs[j], ys[i]);
      coor += l;
    }
  // Superelement (bi, bj): corners at grid (2bi, 2bj) .. (2bi+2, 2bj+2), anticlockwise.
  std::string se;
  int s = 0;
  for (int bi = 0; bi < 2; ++bi)
    for (int bj = 0; bj < 2; ++bj) {
      const int i = 2 * bi, j = 2 * bj;
      const int nodos[8] = {id[i][j], id[i][j + 1], id[i][j + 2], id[i + 1][j + 2],
                            id[i + 2][j + 2], id[i + 2][j + 1], id[i + 2][j], id[i + 1][j]};
      std::snprintf(l, sizeof l, "%4d%4d%4d%4d", ++s, 12, bj == 0 ? 20 : 19, 1);
      se += l;
      for (int k : nodos) {
        std::snprintf(l, sizeof l, "%4d", k);
        se += l;
      }
      se += "   1   1   2\n";
    }
  const std::string texto = std::string(">TITULO\n   Modelo\n>DATOS DE CONTROL\n") +
                            "   NSUP=    4   NNUD=   25  NSIST=    0\n   TIMP=    0   OREN=    1  TSAL= PEMO\n" +
                            ">SISTEMAS DE COORDENADAS\n>COORDENADAS\n" + coor + ">DATOS DE SUPERELEMENTOS\n" + se;
  std::ofstream(malla::ArchivoSuperelementos()) << texto;
  for (auto _ : state) {
    // The file read, the mesh and the renumbering; quadrilaterals are not transferred.
    if (!malla::LeeDatosMalla("inter   ") || !malla::EDMALLA()) state.SkipWithError("la malla falló");
  }
  state.counters["nudos"] = malla::comunMalla.NNOD;
  state.counters["banda"] = malla::comunMalla.NBAND;
}
BENCHMARK(BM_MallaRenumerada1000)->Unit(benchmark::kMillisecond);

}  // namespace
