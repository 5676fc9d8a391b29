// The bending, shear and torsion constraints and the cost of a 1,000-member reinforced-concrete
// frame (500 rectangular beams, 500 rectangular columns) in 4 load states, with the element-data
// service open for the evaluation. Target: no more than one linear analysis of a frame that size:
// BM_AnalisisPortico, a plane frame of 500 bays (501 columns, 500 beams) in 4 load states.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "info/listados.h"
#include "input/modelo2.h"
#include "lectura_modelo.h"

#include "checks/checks.h"
#include "checks/evaluacion.h"
#include "files/files.h"
#include "info/info.h"
#include "memory/memory.h"
#include "modelo_barras.h"
#include "optdata/optdata.h"
#include "estado_banco.h"

namespace {

using namespace korvane;
using banco::crea;

constexpr int kMiembros = 1000, kEstados = 4;

void colocaPortico() {
  const int ne = kMiembros, nu = ne + 1;
  banco::colocaBarras(100 * ne + 400'000, ne, nu, 2, 2, kEstados, "mkp ");
  int p = crea("INFE", "E", ne, 6);
  // Even elements beams (property set 1), odd ones columns (property set 2).
  for (int e = 0; e < ne; ++e) {
    enteroMD(p + e) = e + 1, enteroMD(p + ne + e) = e + 2;
    enteroMD(p + 2 * ne + e) = 1, enteroMD(p + 3 * ne + e) = e % 2 + 1;
  }
  p = crea("LONG", "D", ne, 1);
  for (int e = 0; e < ne; ++e) dobleMD(p + e) = 3.0 + e % 3;
  crea("COOR", "D", nu, 3);
  p = crea("PROE", "D", 2, 22);
  dobleMD(p) = 0.15, dobleMD(p + 1) = 0.16;
  p = crea("PROM", "D", 1, 8);
  dobleMD(p) = 2.7e9;
  p = crea("SIGM", "R", 2, 3);
  for (int g = 0; g < 2; ++g) realMD(p + g) = 2.5e6f, realMD(p + 2 + g) = 4.1e7f, realMD(p + 4 + g) = 4.1e7f;
  p = crea("ESF", "D", ne, 12, kEstados);
  for (int s = 0; s < kEstados; ++s)
    for (int e = 0; e < ne; ++e) {
      auto v = [&](int k) -> double& { return dobleMD(p + e + ne * (k - 1) + 12 * ne * s); };
      const double f = 1.0 + 0.1 * s + 0.01 * (e % 7);
      if (e % 2 == 0) {
        v(2) = 6000 * f, v(8) = -3000 * f, v(4) = 800 * f, v(10) = -800 * f;
        v(6) = -10000 * f, v(12) = 5000 * f;
      } else {
        v(1) = 1e5 * f, v(7) = -1e5 * f, v(6) = 1e4 * f, v(12) = -5e3 * f, v(2) = 2000 * f;
      }
    }
  banco::exige(PONPREF("Korv", "ane "), "PONPREF");
  p = crea("NPD", "E", 1, 1);
  enteroMD(p) = 2;
  p = crea("INPD", "E", 2, 1);
  enteroMD(p) = 1, enteroMD(p + 1) = 2;
  crea("TIPP", "A4", 2, 1);
  banco::exige(ESCMDA("TIPP", std::vector<std::string>{"VHSR", "PHSR"}, 4), "ESCMDA");
  // Beam H B AS AI AT = v1..v5, column H B AL AT = v6..v9.
  const int pi = crea("INVP", "E", 2, 7), pf = crea("FACP", "R", 2, 7), pe = crea("EXVP", "R", 2, 7);
  const int invp[2][7] = {{1, 2, 3, 4, 5, 1, 1}, {6, 7, 8, 9, 1, 1, 1}};
  for (int k = 0; k < 2; ++k)
    for (int j = 0; j < 7; ++j) enteroMD(pi + k + 2 * j) = invp[k][j], realMD(pf + k + 2 * j) = 1, realMD(pe + k + 2 * j) = 1;
  p = crea("VDIS", "D", 9, 1);
  const double vd[9] = {0.5, 0.3, 5e-4, 10e-4, 5e-4, 0.4, 0.4, 16e-4, 5e-4};
  for (int i = 0; i < 9; ++i) dobleMD(p + i) = vd[i];
  p = crea("COSH", "R", 2, 5);
  for (int i = 0; i < 10; ++i) realMD(p + i) = 1.0f;
  crea("FOBJ", "D", 1, 1);
}

void BM_MiembrosHormigon(benchmark::State& st) {
  colocaPortico();
  for (auto _ : st) {
    // As the evaluation holds it: the services' answers and the end forces kept for its time.
    evaluacion::MemoriaEvaluacion memoria;
    double suma = 0;
    int n = 0;
    double x = 0;
    std::string t;
    if (INF_E_H(0, "A_IM", n, x, t) != 0) {
      st.SkipWithError("the members' index cannot be opened");
      return;
    }
    if (FOBJ_H() != 0) st.SkipWithError("cost");
    for (int j = 1; j <= kEstados; ++j)
      for (int e = 1; e <= kMiembros; ++e) {
        double a = 0, b = 0, c = 0;
        if (DTENN_H(e, j, a) != 0 || DTENT_H(e, j, b) != 0 || DTENTO_H(e, j, c) != 0) {
          st.SkipWithError("a check failed");
          return;
        }
        suma += a + b + c;
      }
    if (INF_E_H(0, "C_IM", n, x, t) != 0) {
      st.SkipWithError("the members' index cannot be released");
      return;
    }
    benchmark::DoNotOptimize(suma);
  }
}
BENCHMARK(BM_MiembrosHormigon)->Unit(benchmark::kMillisecond);

// The yardstick: a one-storey plane frame of 500 bays, columns 3 m and beams 5 m of concrete,
// read from its data file and analysed linearly in 4 load states (horizontal and vertical loads
// on the beam line).
std::string portico() {
  const int vanos = 500, nb = vanos + 1;
  std::string t =
      "*CONTROL DEL PROBLEMA\nTITU = \"Portico\"\nIDPU = TOEF\nPAEF = PEMO\nSISUNI = mkp\n"
      "TIPEST = EP_NR_XY\n*PARAMETROS DE ANALISIS\n.>TIPO DE ANALISIS.\nTIPAN = LINE\n.*.>.EOF.\n>COORDENADAS\n";
  for (int i = 0; i < nb; ++i) {
    t += std::to_string(i + 1) + " " + std::to_string(5.0 * i) + " 0.0\n";
    t += std::to_string(nb + i + 1) + " " + std::to_string(5.0 * i) + " 3.0\n";
  }
  t += ">RESTRICCIONES\nTODO DZ GX GY\n";
  for (int i = 1; i <= nb; ++i) t += std::to_string(i) + " DX DY GZ\n";
  t += ">MATERIALES\n1 2.7E9 0 0.2 2350.0 1.0E-5 2.5E6\n"
       // A Ay Az It Iy Iz Iyz Wx Wy Wz Im In b h: columns 0.4 x 0.4, beams 0.3 x 0.5.
       ">PROPIEDADES\n1 0.16 0 0 3.6E-3 2.133E-3 2.133E-3 0 0 0 0 0 0 0.4 0.4\n"
       "2 0.15 0 0 2.8E-3 1.125E-3 3.125E-3 0 0 0 0 0 0 0.3 0.5\n>ELEMENTOS\nGRUPO 1 BNR\n";
  int e = 0;
  for (int i = 1; i <= nb; ++i) t += std::to_string(++e) + " " + std::to_string(i) + " " + std::to_string(nb + i) + " 1 1\n";
  for (int i = 1; i <= vanos; ++i)
    t += std::to_string(++e) + " " + std::to_string(nb + i) + " " + std::to_string(nb + i + 1) + " 1 2\n";
  t += ">CARGAS\n";
  for (int h = 1; h <= kEstados; ++h) {
    t += "ESTADO " + std::to_string(h) + " \"S\"\nCARGAS EN NUDOS\n";
    for (int i = 1; i <= nb; ++i)
      t += std::to_string(nb + i) + " " + std::to_string(100.0 * h) + " -" + std::to_string(1000.0 * (1 + i % h)) + " 0.0\n";
  }
  return t + ">FIN\n";
}

void BM_AnalisisPortico(benchmark::State& st) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "korvane_bench_portico";
  std::filesystem::create_directories(dir);
  const std::string archivo = (dir / "portico.kvz").string();
  std::ofstream(archivo) << portico();
  RegistraLectorModelo2();
  RegistraLectoresBarras();
  for (auto _ : st) {
    st.PauseTiming();
    leeModelo(archivo, 20'000'000);
    banco::exige(IniArchivosLogicos(), "IniArchivosLogicos");
    // The rest of the load of an analysis model: the equations numbered, the analysis data.
    PasosAnalisis.fill(0);
    PasosAnalisis[0] = 1;
    PEMOAN(0);
    PemoEscDatos();
    EstadoProceso = 0;
    st.ResumeTiming();
    banco::exige(OrdenAnalisis("ANALISIS"), "OrdenAnalisis");
    PEMOAN(1);
    st.PauseTiming();
    static_cast<void>(CierraArchivosLogicos());
    static_cast<void>(CierraArchivosGlobales());
    st.ResumeTiming();
    if (EstadoProceso != 0) {
      st.SkipWithError("el análisis falla");
      break;
    }
  }
}
BENCHMARK(BM_AnalisisPortico)->Unit(benchmark::kMillisecond);

}  // namespace
