// Large models against their yardsticks, in one run:
// - a space grid of a million equations analysed in the process as the program plans it with no
//   setting (the store and the heap budget of the machine's memory: in memory where it holds the
//   band), again by blocks on scratch files, and by an independent assembly of the same grid's
//   stiffness solved by LAPACK's band Cholesky (dpbsv): the displacements of each against those
//   with no setting, the times and the process's peak memory;
// - the whole headless program on that grid with no setting: its exit status, times, peak memory;
// - the whole headless program on the grid of 142,128 equations (load, listings, analysis) against
//   dpbtrf alone on a band matrix of its size, and against CalculiX on the same grid (axial springs
//   of the bars' stiffness: the same nodes, stiffness matrix and loads; asked for what it can give
//   of what the program lists: the displacements, the reactions and each spring's energy, as it
//   gives no force of a spring; with SPOOLES, the fastest of its solvers here: PARDISO and PaStiX
//   are not linked into it and its iterative Cholesky took 3.5 times as long on this grid;
//   skipped where ccx is not installed); and the program in core against the same run by blocks
//   on disk (a budget of 128 MB), by their processor times, with the lines where their listings differ.
#include <benchmark/benchmark.h>
#include <cblas.h>
#include <lapacke.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../tests/rt/reticula.h"
#include "analysis/analysis.h"
#include "calculix.h"
#include "info/resultados.h"
#include "files/files.h"
#include "memory/memory.h"
#include "modelo_malla.h"
#include "platform/rt/globals.h"
#include "estado_banco.h"

using namespace korvane;
namespace fs = std::filesystem;

namespace {

double segundos(std::chrono::steady_clock::time_point desde) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - desde).count();
}

// The peak resident memory of this process, in megabytes.
double picoMB() {
  rusage r{};
  getrusage(RUSAGE_SELF, &r);
  return static_cast<double>(r.ru_maxrss) / 1024.0;
}

// The grid's stiffness assembled here, in LAPACK's lower band storage, with the program's
// numbering (nodes in order, DX DY DZ of each node above the fixed bottom layer): the bars of
// every edge and of one diagonal of every face, EA / L c c' between their two nodes.
struct BandaPropia {
  int n = 0, kd = 0;
  std::vector<double> ab, f;
};
// Every bar of the grid: its two nodes (0-based) and its direction.
template <typename F>
void barrasMalla(int nx, int ny, int nz, F&& barra) {
  auto id = [&](int i, int j, int k) { return i + nx * (j + ny * k); };
  for (int k = 0; k < nz; ++k)
    for (int j = 0; j < ny; ++j)
      for (int i = 0; i < nx; ++i) {
        const int n = id(i, j, k);
        if (i + 1 < nx) barra(n, id(i + 1, j, k), 1, 0, 0);
        if (j + 1 < ny) barra(n, id(i, j + 1, k), 0, 1, 0);
        if (k + 1 < nz) barra(n, id(i, j, k + 1), 0, 0, 1);
        if (i + 1 < nx && j + 1 < ny) barra(n, id(i + 1, j + 1, k), 1, 1, 0);
        if (i + 1 < nx && k + 1 < nz) barra(n, id(i + 1, j, k + 1), 1, 0, 1);
        if (j + 1 < ny && k + 1 < nz) barra(n, id(i, j + 1, k + 1), 0, 1, 1);
      }
}

// f - K u, with K applied bar by bar (nothing stored), f the grid's loads.
std::vector<double> residuoMalla(int nx, int ny, int nz, double ea, const std::vector<double>& u) {
  const int capa = nx * ny;
  auto ecuacion = [&](int nudo, int d) { return nudo < capa ? -1 : 3 * (nudo - capa) + d; };
  std::vector<double> r(u.size(), 0.0);
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i) r[ecuacion(i + nx * (j + ny * (nz - 1)), 0)] = 1.0;
  barrasMalla(nx, ny, nz, [&](int a, int c, double dx, double dy, double dz) {
    const double l = std::sqrt(dx * dx + dy * dy + dz * dz), k = ea / l;
    const double e[3] = {dx / l, dy / l, dz / l};
    double alarga = 0;
    for (int d = 0; d < 3; ++d) {
      const int qa = ecuacion(a, d), qc = ecuacion(c, d);
      alarga += e[d] * ((qc >= 0 ? u[qc] : 0.0) - (qa >= 0 ? u[qa] : 0.0));
    }
    for (int d = 0; d < 3; ++d) {
      const int qa = ecuacion(a, d), qc = ecuacion(c, d);
      if (qa >= 0) r[qa] += k * alarga * e[d];
      if (qc >= 0) r[qc] -= k * alarga * e[d];
    }
  });
  return r;
}

double mayorAbs(const std::vector<double>& v) {
  double m = 0;
  for (double x : v) m = std::max(m, std::fabs(x));
  return m;
}

BandaPropia ensamblaMalla(int nx, int ny, int nz, double ea) {
  BandaPropia b;
  const int capa = nx * ny;
  auto id = [&](int i, int j, int k) { return i + nx * (j + ny * k); };  // 0-based node
  auto ecuacion = [&](int nudo, int d) { return nudo < capa ? -1 : 3 * (nudo - capa) + d; };
  b.n = 3 * capa * (nz - 1);
  b.kd = 3 * (id(0, 1, 1) - id(0, 0, 0)) + 2;
  const std::size_t ld = static_cast<std::size_t>(b.kd) + 1;
  b.ab.assign(ld * b.n, 0.0);
  b.f.assign(b.n, 0.0);
  auto suma = [&](int fila, int col, double v) {
    if (fila < 0 || col < 0) return;
    if (fila < col) std::swap(fila, col);
    b.ab[static_cast<std::size_t>(fila - col) + ld * col] += v;
  };
  auto barra = [&](int a, int c, double dx, double dy, double dz) {
    const double l = std::sqrt(dx * dx + dy * dy + dz * dz), k = ea / l;
    const double u[3] = {dx / l, dy / l, dz / l};
    for (int p = 0; p < 3; ++p)
      for (int q = 0; q < 3; ++q) {
        const double v = k * u[p] * u[q];
        if (p >= q) {
          suma(ecuacion(a, p), ecuacion(a, q), v);
          suma(ecuacion(c, p), ecuacion(c, q), v);
        }
        suma(ecuacion(c, p), ecuacion(a, q), -v);
      }
  };
  barrasMalla(nx, ny, nz, barra);
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i) b.f[ecuacion(id(i, j, nz - 1), 0)] = 1.0;
  return b;
}

// The grid's displacements of the analysis in this process as the program plans it with no
// setting (a store of KORVANE_PALABRAS words, else of the default size; the heap budget of the
// default), and as it plans it by blocks on scratch files with a budget of `bloquesMB` megabytes;
// each run's processor time and the process's peak memory after it.
struct AnalisisMalla {
  std::vector<double> u;
  double segundos = 0, picoMB = 0;
  int bloques = 0, ecuaciones = 0;
  double palabrasM = 0;
  bool ok = false;
};
AnalisisMalla analizaMalla(int nx, int ny, int nz, const std::string& carpeta, double presupuesto) {
  AnalisisMalla a;
  int estado = 0;
  banco::exige(AbreArchivosGlobales(carpeta + "/malla", "", estado), "AbreArchivosGlobales");
  banco::exige(IniArchivosLogicos(), "IniArchivosLogicos");
  PonHilosSolver(1);
  PonPresupuestoMemoriaAnalisis(presupuesto);
  const auto t0 = std::chrono::steady_clock::now();
  banco::colocaMalla(nx, ny, nz, PalabrasAlmacenMD(PalabrasPorDefectoMD()));
  EstadoProceso = 0;
  banco::exige(OrdenAnalisis("ANALISIS"), "OrdenAnalisis");
  PEMOAN(0);
  a.segundos = segundos(t0);
  a.picoMB = picoMB();
  a.ok = EstadoProceso == 0;
  const auto& c = Contadores;
  a.bloques = c.NBLOQS;
  a.ecuaciones = c.NEQ;
  int n = 0, q = 0;
  banco::exige(HUECO("E", n, q), "HUECO");
  a.palabrasM = (capacidadMD() - n) / 1e6;
  int p = 0;
  if (a.ok && BUSCA("DE01", p) != 0) a.ok = false;
  if (a.ok) {
    a.u.resize(static_cast<std::size_t>(c.NEQ));
    for (int i = 0; i < c.NEQ; ++i) a.u[i] = dobleMD(p + i);
  }
  static_cast<void>(CierraArchivosLogicos());
  static_cast<void>(CierraArchivosGlobales());
  PonPresupuestoMemoriaAnalisis(-1);
  PonHilosSolver(0);
  // The store's pages and the kept factor back to the system before what follows.
  banco::exige(INICMD(1'000'000), "INICMD");
  IniEstadoResultados();
  LiberaLeyes();
  return a;
}

// The grid analysed in this process as the program plans it with no setting (in memory where the
// machine's memory holds its band), then by blocks on scratch files (a budget of 1e9 bytes), then
// by an independent band solve: the largest differences of the displacements over the largest
// displacement, each run's time and the peak memory.
void BM_MallaDeUnMillon(benchmark::State& st) {
  const int nx = static_cast<int>(st.range(0)), ny = static_cast<int>(st.range(1)), nz = static_cast<int>(st.range(2));
  const std::string carpeta = (fs::temp_directory_path() / ("korvane_bench_millon_" + std::to_string(getpid()))).string();
  fs::create_directories(carpeta);
  for (auto _ : st) {
    const AnalisisMalla m = analizaMalla(nx, ny, nz, carpeta, -1.0);
    if (!m.ok) {
      st.SkipWithError("el análisis sin ajustes falla (véase el .avs de la carpeta del banco)");
      break;
    }
    const AnalisisMalla b = analizaMalla(nx, ny, nz, carpeta, 1e9);
    if (!b.ok || b.u.size() != m.u.size()) {
      st.SkipWithError("el análisis por bloques falla (véase el .avs de la carpeta del banco)");
      break;
    }
    const std::vector<double>& u = m.u;
    st.counters["ecuaciones"] = m.ecuaciones;
    st.counters["bloques_sin_ajustes"] = m.bloques;
    st.counters["bloques_con_1e9"] = b.bloques;
    st.counters["palabras_usadas_M"] = m.palabrasM;
    st.counters["analisis_s"] = m.segundos;
    st.counters["pico_MB_analisis"] = m.picoMB;
    st.counters["bloques_s"] = b.segundos;
    st.counters["bloques_sobre_sin_ajustes"] = b.segundos / m.segundos;

    const auto t1 = std::chrono::steady_clock::now();
    BandaPropia bp = ensamblaMalla(nx, ny, nz, 2.1e8 * 1e-3);
    openblas_set_num_threads(1);
    const int r = LAPACKE_dpbsv(LAPACK_COL_MAJOR, 'L', bp.n, bp.kd, 1, bp.ab.data(), bp.kd + 1, bp.f.data(), bp.n);
    const double tiempoLapack = segundos(t1);
    if (r != 0 || bp.n != static_cast<int>(u.size())) {
      st.SkipWithError("dpbsv falla o el número de ecuaciones no es el mismo");
      break;
    }
    // Both solutions' residuals f - K u (K applied bar by bar) over the loads' sum say how well
    // each satisfies the equations; the difference of the two is bounded by the grid's condition
    // number times those: a tower 425 times as tall as it is wide (7 x 16 x 2977) has one of
    // some 1e10, and its two solutions differ in their sixth digit; one of 12 x 12 x 2315 nodes,
    // as many equations, much less.
    const double fuerza = 1.0 * nx * ny;
    st.counters["residuo_programa"] = mayorAbs(residuoMalla(nx, ny, nz, 2.1e8 * 1e-3, u)) / fuerza;
    st.counters["residuo_dpbsv"] = mayorAbs(residuoMalla(nx, ny, nz, 2.1e8 * 1e-3, bp.f)) / fuerza;
    double dif = 0, difBloques = 0;
    for (int i = 0; i < bp.n; ++i) {
      dif = std::max(dif, std::fabs(u[i] - bp.f[i]));
      difBloques = std::max(difBloques, std::fabs(u[i] - b.u[i]));
    }
    const double mayor = mayorAbs(u);
    st.counters["dpbsv_s"] = tiempoLapack;
    st.counters["pico_MB_total"] = picoMB();
    st.counters["dif_relativa_dpbsv"] = dif / mayor;
    st.counters["dif_relativa_bloques"] = difBloques / mayor;
    std::printf("ecuaciones %d: sin ajustes %.1f s en %d bloque(s), pico %.0f MB; por bloques (1e9 bytes) %.1f s en %d "
                "bloques; dpbsv %.1f s; diferencia con bloques %.3e, con dpbsv %.3e (relativas)\n",
                bp.n, m.segundos, m.bloques, m.picoMB, b.segundos, b.bloques, tiempoLapack, difBloques / mayor,
                dif / mayor);
    // Within 1e-6 relative (1) or not (0): the slender tower's conditioning is beyond it for the
    // independent solve; in memory and by blocks are the same arithmetic.
    st.counters["dpbsv_dentro_de_1e-6"] = dif <= 1e-6 * mayor ? 1 : 0;
    st.counters["bloques_dentro_de_1e-6"] = difBloques <= 1e-6 * mayor ? 1 : 0;
  }
  fs::remove_all(carpeta);
}
// The grid of 142,128 equations; two of a million: 7 x 16 x 2977 nodes (999,936 equations, half
// band 360) and 12 x 12 x 2315 (999,648 equations, half band 471).
BENCHMARK(BM_MallaDeUnMillon)->Args({7, 16, 424})->Args({12, 12, 2315})->Args({7, 16, 2977})->Unit(benchmark::kSecond)->Iterations(1);

using banco::corre;
using banco::Corrida;
using banco::hayOrden;

// The same grid for CalculiX: each bar an axial spring of stiffness EA / L between its nodes (a
// truss element there is expanded into solid elements, 6.5 million equations for this grid: not
// the same model), the bottom nodes fixed, the same loads, the displacements to its result file.
void mazoCalculix(const std::string& archivo, int nx, int ny, int nz) {
  auto id = [&](int i, int j, int k) { return 1 + i + nx * (j + ny * k); };
  std::ofstream f(archivo);
  f << "*NODE\n";
  for (int k = 0; k < nz; ++k)
    for (int j = 0; j < ny; ++j)
      for (int i = 0; i < nx; ++i) f << id(i, j, k) << ',' << i << ',' << j << ',' << k << '\n';
  std::string rectas, diagonales;
  int e = 0;
  for (int k = 0; k < nz; ++k)
    for (int j = 0; j < ny; ++j)
      for (int i = 0; i < nx; ++i) {
        const int d[6][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}, {1, 0, 1}, {0, 1, 1}};
        for (const auto& v : d)
          if (i + v[0] < nx && j + v[1] < ny && k + v[2] < nz)
            (v[0] + v[1] + v[2] == 1 ? rectas : diagonales) +=
                std::to_string(++e) + ',' + std::to_string(id(i, j, k)) + ',' +
                std::to_string(id(i + v[0], j + v[1], k + v[2])) + '\n';
      }
  const double ea = 2.1e8 * 1e-3;
  f << "*ELEMENT,TYPE=SPRINGA,ELSET=E1\n" << rectas << "*ELEMENT,TYPE=SPRINGA,ELSET=E2\n" << diagonales;
  char linea[200];
  std::snprintf(linea, sizeof linea, "*SPRING,ELSET=E1\n\n%.10E\n*SPRING,ELSET=E2\n\n%.10E\n", ea, ea / std::sqrt(2.0));
  f << linea << "*BOUNDARY\n";
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i) f << id(i, j, 0) << ",1,3\n";
  f << "*STEP\n*STATIC,SOLVER=SPOOLES\n*CLOAD\n";
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i) f << id(i, j, nz - 1) << ",1,1.0\n";
  f << "*NODE FILE\nU,RF\n*EL PRINT,ELSET=E1\nELSE\n*EL PRINT,ELSET=E2\nELSE\n*END STEP\n";
}

// Lines of listing b that differ from those of a, but for the lines that carry the clock (the
// factorisation by blocks sums in another order: its numbers may differ in the last digit, never
// in the lines or the sections listed); -1 when the two have not as many lines.
long long lineasDistintas(const fs::path& a, const fs::path& b) {
  std::ifstream fa(a), fb(b);
  std::string la, lb;
  auto conHora = [](const std::string& l) { return l.find("Korvane ") == 0 || l.find("Hora:") != std::string::npos; };
  long long distintas = 0;
  while (true) {
    const bool ha = static_cast<bool>(std::getline(fa, la)), hb = static_cast<bool>(std::getline(fb, lb));
    if (ha != hb) return -1;
    if (!ha) return distintas;
    if (la != lb && !(conHora(la) && conHora(lb))) ++distintas;
  }
}

// dpbtrf alone on a band matrix of the grid's size (142,128 equations, half band 360), one thread.
double dpbtrfMalla(int n, int b) {
  std::vector<double> ab(static_cast<std::size_t>(n) * b, 0.0);
  for (int j = 0; j < n; ++j) {
    ab[static_cast<std::size_t>(b) * j] = 2.0 * b + 1.0;
    for (int d = 1; d < b && j + d < n; ++d) ab[d + static_cast<std::size_t>(b) * j] = -1.0;
  }
  openblas_set_num_threads(1);
  const auto t0 = std::chrono::steady_clock::now();
  if (LAPACKE_dpbtrf(LAPACK_COL_MAJOR, 'L', n, b - 1, ab.data(), b) != 0) return -1;
  return segundos(t0);
}

// The whole headless program (load, data listing, analysis, results listing) on the grid of
// 142,128 equations, one thread, against dpbtrf alone on its band and against CalculiX (one
// thread) on the same stiffness; the ratios are the counters.
void BM_ProgramaContraReferencias(benchmark::State& st) {
  const int nx = 7, ny = 16, nz = 424;
  const fs::path dir = fs::temp_directory_path() / ("korvane_bench_referencias_malla_" + std::to_string(getpid()));
  fs::create_directories(dir);
  { std::ofstream(dir / "malla.kvz") << prueba::reticula(nx, ny, nz); }
  { std::ofstream(dir / "entrada.txt") << "40120\n"; }
  const bool conCalculix = hayOrden("ccx");
  if (conCalculix) mazoCalculix((dir / "muelles.inp").string(), nx, ny, nz);
  fs::create_directories(dir / "bloques");
  fs::copy_file(dir / "malla.kvz", dir / "bloques" / "malla.kvz");
  fs::copy_file(dir / "entrada.txt", dir / "bloques" / "entrada.txt");
  auto korvane = [&](const fs::path& d, const std::string& entorno) {
    return corre("cd '" + d.string() + "' && " + entorno + "KORVANE_HILOS=1 KORVANE_KIT=headless XDG_CONFIG_HOME='" +
                 (d / "conf").string() + "' '" KORVANE_EXE "' malla.kvz < entrada.txt > salida.txt 2>&1");
  };
  for (auto _ : st) {
    const Corrida k = korvane(dir, "");
    const double d = dpbtrfMalla(3 * nx * ny * (nz - 1), 360);
    st.counters["korvane_s"] = k.segundos;
    st.counters["korvane_cpu_s"] = k.cpu;
    st.counters["korvane_MB"] = k.picoMB;
    st.counters["korvane_estado"] = k.estado;
    st.counters["dpbtrf_s"] = d;
    st.counters["korvane_sobre_dpbtrf"] = k.segundos / d;
    if (conCalculix) {
      const Corrida c = corre("cd '" + dir.string() + "' && OMP_NUM_THREADS=1 ccx -i muelles > ccx.txt 2>&1");
      st.counters["ccx_s"] = c.segundos;
      st.counters["ccx_cpu_s"] = c.cpu;
      st.counters["ccx_MB"] = c.picoMB;
      st.counters["ccx_sobre_korvane"] = c.segundos / k.segundos;
      // The processor time of each, one thread each: what the machine's load leaves out.
      st.counters["korvane_sobre_ccx_cpu"] = k.cpu / c.cpu;
    }
    // In core against by blocks: the same listing, and no more processor time in core.
    const Corrida b = korvane(dir / "bloques", "KORVANE_MEMORIA_ANALISIS=128000000 ");
    st.counters["bloques_cpu_s"] = b.cpu;
    st.counters["bloques_MB"] = b.picoMB;
    st.counters["bloques_estado"] = b.estado;
    st.counters["en_memoria_sobre_bloques_cpu"] = k.cpu / b.cpu;
    st.counters["bloques_lineas_distintas"] =
        static_cast<double>(lineasDistintas(dir / "malla.rst", dir / "bloques" / "malla.rst"));
  }
  if (!conCalculix) st.SetLabel("sin CalculiX (ccx no está instalado)");
  fs::remove_all(dir);
}
BENCHMARK(BM_ProgramaContraReferencias)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

// The whole headless program on a grid of a million equations (12 x 12 x 2315 nodes, 999,648
// equations, half band 471) with no setting: no store size, no heap budget, the threads of its
// default. Its exit status, wall and processor time, peak memory and the blocks its plan took.
void BM_ProgramaMillonSinAjustes(benchmark::State& st) {
  const fs::path dir = fs::temp_directory_path() / ("korvane_bench_millon_programa_" + std::to_string(getpid()));
  fs::create_directories(dir);
  { std::ofstream(dir / "malla.kvz") << prueba::reticula(12, 12, 2315); }
  { std::ofstream(dir / "entrada.txt") << "40120\n"; }
  for (auto _ : st) {
    const Corrida k = corre("cd '" + dir.string() + "' && env -u KORVANE_PALABRAS -u KORVANE_MEMORIA_ANALISIS -u KORVANE_HILOS " +
                            "KORVANE_KIT=headless XDG_CONFIG_HOME='" + (dir / "conf").string() + "' '" KORVANE_EXE
                            "' malla.kvz < entrada.txt > salida.txt 2>&1");
    st.counters["estado"] = k.estado;
    st.counters["segundos"] = k.segundos;
    st.counters["cpu_s"] = k.cpu;
    st.counters["pico_MB"] = k.picoMB;
    std::ifstream evd(dir / "malla.evd");
    for (std::string l; std::getline(evd, l);)
      if (l.find("mero de bloques de la matriz") != std::string::npos)
        st.counters["bloques"] = std::atof(l.substr(l.find(':') + 1).c_str());
    std::ifstream rst(dir / "malla.rst");
    bool desplazamientos = false;
    for (std::string l; !desplazamientos && std::getline(rst, l);)
      desplazamientos = l.find("D E S P L A Z A M I E N T O S") != std::string::npos;
    st.counters["lista_desplazamientos"] = desplazamientos ? 1 : 0;
    if (k.estado != 0) st.SkipWithError("el programa falla sin ajustes (véase salida.txt)");
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_ProgramaMillonSinAjustes)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace
