// The band reduction by panels against the former one, column by column: factors and solutions
// of a table of band matrices (band 1 to 200, panels that do not divide the block, profiles with
// leading zeros), in core and through the blocked factorisation in 2, 3 and 17 blocks, and the
// pivot reports of a zero pivot inside a panel and of a negative one that the next block meets.
#include <gtest/gtest.h>

#include <array>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "analysis/modelo_prueba.h"
#include "analysis/solver/bloques.h"
#include "files/files.h"
#include "memory/memory.h"
#include "platform/rt/globals.h"
#include "platform/rt/unidades.h"

using namespace korvane;
using namespace korvane::prueba;

// The thread count of the linked OpenBLAS, as the library gives it.
extern "C" int openblas_get_num_threads(void);

namespace {

// A symmetric band matrix of n equations in the storage of the blocks: row i of the upper band,
// a[(i - 1) + n (j - 1)] = K(i, i + j - 1).
struct Matriz {
  int n, b;
  std::vector<double> a;
  Matriz(int n_, int b_) : n(n_), b(b_), a(static_cast<std::size_t>(n_) * b_, 0.0) {}
  double& k(int i, int j) { return a[(i - 1) + static_cast<std::size_t>(n) * (j - i)]; }
};

// Entries in [-1, 1] within the band and, with `ceros`, only from a first column of each row
// drawn at random (the profile's leading zeros); the diagonal above the sums of its row and
// column, so that the matrix is positive definite.
Matriz aleatoria(int n, int b, unsigned semilla, bool ceros) {
  Matriz m(n, b);
  std::uint64_t x = semilla * 2654435761u + 1;
  auto azar = [&x] {
    x = x * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(x >> 11) / 9007199254740992.0;
  };
  std::vector<double> suma(n + 1, 0.0);
  for (int i = 2; i <= n; ++i) {
    int primera = std::max(1, i - b + 1);
    if (ceros) primera += static_cast<int>(azar() * (i - primera + 1));
    for (int r = primera; r < i; ++r) {
      const double v = 2.0 * azar() - 1.0;
      m.k(r, i) = v;
      suma[r] += std::fabs(v);
      suma[i] += std::fabs(v);
    }
  }
  for (int i = 1; i <= n; ++i) m.k(i, i) = suma[i] + 1.0 + azar();
  return m;
}

std::vector<double> segundoMiembro(int n) {
  std::vector<double> x(n);
  for (int i = 0; i < n; ++i) x[i] = std::sin(0.7 * i) + 0.5;
  return x;
}

double mayor(const std::vector<double>& v) {
  double m = 0.0;
  for (double x : v) m = std::max(m, std::fabs(x));
  return m;
}

// The former reduction in core, and its solution of the right-hand side.
void columnas(Matriz& m, std::vector<double>& x) {
  std::vector<int> loco(m.n + m.b - 1);
  std::vector<char> malo(m.n);
  perfilBloque(m.a.data(), m.n, m.b, loco.data());
  double pivMin = 0;
  bool singular = false;
  ASSERT_EQ(factorizaBloqueColumnas(m.a.data(), m.n, m.b, m.n, loco.data(), nullptr, 1e-12, 1,
                                    pivMin, singular, malo.data(), {}, {}),
            kHecho);
  ASSERT_FALSE(singular);
  EXPECT_EQ(barridoAdelante(m.a.data(), m.n, m.b, m.n, loco.data(), x.data(), {}), 0);
  EXPECT_EQ(barridoAtras(m.a.data(), m.n, m.b, m.n, loco.data(), x.data(), {}), 0);
}

TEST(Paneles, IgualAlNucleoDeColumnasEnMemoria) {
  analisis::fijaHilosBLAS(1);
  for (int b : {1, 2, 7, 24, 64, 200}) {
    for (bool ceros : {false, true}) {
      for (int ancho : {32, 5}) {
        SCOPED_TRACE("banda " + std::to_string(b) + (ceros ? " con ceros" : "") + " panel " +
                     std::to_string(ancho));
        const int n = 3 * b + 37;  // panels that do not divide the block
        Matriz referencia = aleatoria(n, b, b + (ceros ? 7 : 0), ceros);
        Matriz m = referencia;
        std::vector<double> xr = segundoMiembro(n), x = xr;
        columnas(referencia, xr);
        std::vector<int> loco(n + b - 1);
        std::vector<char> malo(n);
        perfilBloque(m.a.data(), n, b, loco.data());
        double pivMin = 0;
        bool singular = false;
        ASSERT_EQ(factorizaBloquePaneles(m.a.data(), n, b, n, loco.data(), nullptr, 1e-12, 1, pivMin,
                                         singular, malo.data(), {}, {}, 0, ancho),
                  kHecho);
        ASSERT_FALSE(singular);
        const double escala = mayor(referencia.a);
        for (std::size_t i = 0; i < m.a.size(); ++i)
          ASSERT_NEAR(m.a[i], referencia.a[i], 1e-12 * escala) << i;
        EXPECT_EQ(barridoAdelante(m.a.data(), n, b, n, loco.data(), x.data(), {}), 0);
        EXPECT_EQ(barridoAtras(m.a.data(), n, b, n, loco.data(), x.data(), {}), 0);
        const double ex = mayor(xr);
        for (int i = 0; i < n; ++i) ASSERT_NEAR(x[i], xr[i], 1e-12 * ex) << i;
      }
    }
  }
}

// One thread and several give the same factor to rounding.
TEST(Paneles, UnHiloYVariosDanElMismoFactor) {
  const int n = 2000, b = 200;
  const Matriz original = aleatoria(n, b, 17, true);
  std::vector<int> loco(n + b - 1);
  std::vector<char> malo(n);
  perfilBloque(original.a.data(), n, b, loco.data());
  std::vector<std::vector<double>> factores;
  for (int hilos : {1, 4}) {
    analisis::fijaHilosBLAS(hilos);
    Matriz m = original;
    double pivMin = 0;
    bool singular = false;
    ASSERT_EQ(factorizaBloque(m.a.data(), n, b, n, loco.data(), nullptr, 1e-12, 1, pivMin,
                              singular, malo.data(), {}, {}),
              kHecho);
    factores.push_back(m.a);
  }
  analisis::fijaHilosBLAS(1);
  const double escala = mayor(factores[0]);
  for (std::size_t i = 0; i < factores[0].size(); ++i)
    ASSERT_NEAR(factores[1][i], factores[0][i], 1e-12 * escala) << i;
}

// The threads set reach the library's products only for a large matrix of a wide band: a narrow
// band, or a small matrix, is factorised on one thread.
TEST(Paneles, HilosSoloParaUnaBandaAnchaYGrande) {
  PonHilosSolver(4);
  const struct {
    double trabajo;
    int banda, hilos;
  } casos[] = {{142128.0 * 360 * 360, 360, 1}, {20000.0 * 1000 * 1000, 1000, 4},
               {100.0 * 1000 * 1000, 1000, 1}, {1e12, analisis::kBandaConHilos, 4},
               {1e12, analisis::kBandaConHilos - 1, 1}};
  for (const auto& c : casos) {
    analisis::aplicaHilosSolver(c.trabajo, c.banda);
    EXPECT_EQ(openblas_get_num_threads(), c.hilos) << c.banda << " " << c.trabajo;
  }
  PonHilosSolver(0);
  analisis::fijaHilosBLAS(1);
}

// The default: at most four threads (every core was several times slower than one thread on a
// busy machine), and no more than the cores the load of the last minute leaves idle; the
// environment's KORVANE_HILOS before it, the program's own count before both.
TEST(Paneles, LosHilosPorDefectoSonLosNucleosOciososHastaCuatro) {
  const struct {
    unsigned nucleos;
    double carga;
    int hilos;
  } casos[] = {{15, 0.0, 4}, {15, 10.0, 4}, {15, 12.2, 2}, {15, 13.5, 1}, {15, 40.0, 1},
               {2, 0.0, 2}, {1, 0.0, 1}, {0, 0.0, 1}, {8, -1.0, 4}};
  for (const auto& c : casos)
    EXPECT_EQ(HilosPorDefecto(c.nucleos, c.carga), c.hilos) << c.nucleos << " " << c.carga;
  // The derivatives' groups up to eight, by the same rule.
  for (const auto& c : {std::array{15.0, 0.0, 8.0}, {15.0, 10.0, 5.0}, {15.0, 13.5, 1.0}, {6.0, 0.0, 6.0}})
    EXPECT_EQ(HilosPorDefecto(static_cast<unsigned>(c[0]), c[1], kHilosDerivadasPorDefecto), c[2]) << c[0] << " " << c[1];
  const int porDefecto = HilosSolver();
  EXPECT_GE(porDefecto, 1);
  EXPECT_LE(porDefecto, kHilosPorDefecto);
  EXPECT_GE(HilosDerivadas(), 1);
  EXPECT_LE(HilosDerivadas(), kHilosDerivadasPorDefecto);
  ::setenv("KORVANE_HILOS", "7", 1);
  EXPECT_EQ(HilosSolver(), 7);
  EXPECT_EQ(HilosDerivadas(), 7);
  PonHilosSolver(3);
  EXPECT_EQ(HilosSolver(), 3);
  EXPECT_EQ(HilosDerivadas(), 3);
  PonHilosSolver(0);
  ::unsetenv("KORVANE_HILOS");
}

// The blocked factorisation of a matrix written to the scratch file of the assembly: the model
// counts of n equations (six per node, so that every equation names a node and a DOF), the
// blocks, the factorisation and the solution of a right-hand side with the factor.
class EnBloques : public ConAnalisis {
 protected:
  struct Salida {
    int error = 0;
    std::vector<double> x;
  };
  Salida factoriza(const Matriz& m, int bloques, std::vector<double> x) {
    Salida s;
    desde_ = contenido(".avs").size();
    EXPECT_EQ(INICMD(1'000'000), 0);
    IniEstadoModelo();
    IniEstadoResultados();
    EXPECT_EQ(PONPREF("Pemo", "90"), 0);
    auto& c = Contadores;
    c.NU = c.NUMAX = m.n / 6;
    c.NEQ = m.n;
    c.ANCHOBANDA = m.b;
    c.NEQB = (m.n + bloques - 1) / bloques;
    c.NBLOQS = (m.n - 1) / c.NEQB + 1;
    EXPECT_EQ(c.NBLOQS, bloques);
    const int nudi = crea("NUDI", "E", c.NU), necu = crea("NECU", "E", c.NU, 6);
    for (int r = 0; r < c.NU; ++r) {
      enteroMD(nudi + r) = r + 1;
      for (int j = 0; j < 6; ++j) enteroMD(necu + r + c.NU * j) = 6 * r + j + 1;
    }
    auto& bq = analisis::bloques();
    const std::size_t tam = static_cast<std::size_t>(c.NEQB) * m.b;
    if (bloques == 1) {
      bq.rga.assign(m.a.begin(), m.a.end());
      bq.rgb.assign(1, 0.0);
    } else {
      int u = 0;
      EXPECT_EQ(CREAF("RIBL", "U", u, static_cast<int>(2 * tam)), 0);
      std::vector<double> bloque(tam);
      for (int k = 0; k < c.NBLOQS; ++k) {
        std::fill(bloque.begin(), bloque.end(), 0.0);
        for (int j = 0; j < m.b; ++j)
          for (int i = 0; i < c.NEQB && k * c.NEQB + i < m.n; ++i)
            bloque[i + static_cast<std::size_t>(c.NEQB) * j] =
                m.a[(k * c.NEQB + i) + static_cast<std::size_t>(m.n) * j];
        EXPECT_EQ(rt::escribeRegistro(u, bloque.data(), tam * sizeof(double)), 0);
      }
      EXPECT_EQ(CIERRA("RIBL"), 0);
    }
    double pivMin = 0;
    int ok = 1;
    MTRIAN(pivMin, ok, 1, s.error, 1);
    if (s.error == 0) {
      EXPECT_EQ(analisis::resuelveConFactor(x.data()), kHecho);
      s.x = x;
    }
    return s;
  }
  std::string avisos() { return contenido(".avs").substr(desde_); }
  std::size_t desde_ = 0;
};

TEST_F(EnBloques, IgualAlNucleoDeColumnasEnMemoriaEnCualquierPlan) {
  for (int b : {1, 2, 7, 64, 200}) {
    const int n = 600;
    Matriz referencia = aleatoria(n, b, 3 * b, true);
    const Matriz m = referencia;
    std::vector<double> xr = segundoMiembro(n);
    columnas(referencia, xr);
    const double ex = mayor(xr);
    for (int bloques : {1, 2, 3, 17}) {
      SCOPED_TRACE("banda " + std::to_string(b) + " en " + std::to_string(bloques) + " bloques");
      const Salida s = factoriza(m, bloques, segundoMiembro(n));
      ASSERT_EQ(s.error, 0) << avisos();
      for (int i = 0; i < n; ++i) ASSERT_NEAR(s.x[i], xr[i], 1e-12 * ex) << i;
    }
  }
}

// The solves of the sensitivities, many right-hand sides at once, on a factor in core and in
// blocks: each block of the factor is read once for all of them, and every vector comes out as
// the solve of it alone leaves it (45 vectors: a whole pass and a ragged last one).
TEST_F(EnBloques, VariosSegundosMiembrosComoUnoAUnoEnCualquierPlan) {
  const int n = 600, b = 64, nv = 45;
  const Matriz m = aleatoria(n, b, 5, true);
  auto vector = [&](int v) {
    std::vector<double> y(n, 0.0);
    for (int q = (37 * v) % n; q < n; ++q) y[q] = std::cos(0.11 * q + v);
    return y;
  };
  for (int bloques : {1, 2, 3, 17}) {
    SCOPED_TRACE(std::to_string(bloques) + " bloques");
    ASSERT_EQ(factoriza(m, bloques, segundoMiembro(n)).error, 0) << avisos();
    std::vector<double> x(static_cast<std::size_t>(n) * nv);
    for (int v = 0; v < nv; ++v) {
      const std::vector<double> y = vector(v);
      for (int q = 0; q < n; ++q) x[static_cast<std::size_t>(q) * nv + v] = y[q];
    }
    ASSERT_TRUE(MSENSI(x.data(), nv, nv)) << avisos();
    for (int v = 0; v < nv; ++v) {
      std::vector<double> uno = vector(v);
      ASSERT_EQ(analisis::resuelveConFactor(uno.data()), kHecho);
      for (int q = 0; q < n; ++q) ASSERT_EQ(x[static_cast<std::size_t>(q) * nv + v], uno[q]) << v << " " << q;
    }
  }
}

// The solves of groups of right-hand sides on one thread and on several: every group is solved
// once, whatever thread takes it, and comes out to the bit as the solve of each vector alone
// leaves it; in blocks the groups are solved on the calling thread. Groups of 32, 13 and 1 (the
// single vector takes the sweeps of one vector).
TEST_F(EnBloques, GruposDeSegundosMiembrosEnUnHiloYEnVarios) {
  const int n = 600, b = 64;
  const Matriz m = aleatoria(n, b, 7, true);
  const std::vector<int> tamanos = {32, 13, 1, 32, 5, 32, 32, 2};
  auto valor = [&](int g, int v, int q) { return q < (41 * g + 7 * v) % n ? 0.0 : std::cos(0.13 * q + v - g); };
  for (int bloques : {1, 3}) {
    ASSERT_EQ(factoriza(m, bloques, segundoMiembro(n)).error, 0) << avisos();
    std::vector<std::vector<double>> solos(tamanos.size());
    for (std::size_t g = 0; g < tamanos.size(); ++g)
      for (int v = 0; v < tamanos[g]; ++v) {
        std::vector<double> uno(n);
        for (int q = 0; q < n; ++q) uno[q] = valor(static_cast<int>(g), v, q);
        ASSERT_EQ(analisis::resuelveConFactor(uno.data()), kHecho);
        solos[g].insert(solos[g].end(), uno.begin(), uno.end());
      }
    for (int hilos : {1, 4}) {
      SCOPED_TRACE(std::to_string(bloques) + " bloques, " + std::to_string(hilos) + " hilos");
      std::vector<std::vector<double>> x(tamanos.size());
      std::vector<int> veces(tamanos.size(), 0);
      const bool ok = MSENSIGrupos(tamanos.size(), hilos, [&](std::size_t g, int hilo, const ResuelveGrupo& resuelve) {
        if (hilo < 0 || hilo >= hilos) return false;
        const int nv = tamanos[g];
        ++veces[g];
        x[g].assign(static_cast<std::size_t>(n) * nv, 0.0);
        for (int q = 0; q < n; ++q)
          for (int v = 0; v < nv; ++v) x[g][static_cast<std::size_t>(q) * nv + v] = valor(static_cast<int>(g), v, q);
        return resuelve(x[g].data(), nv, static_cast<std::size_t>(nv));
      });
      ASSERT_TRUE(ok) << avisos();
      for (std::size_t g = 0; g < tamanos.size(); ++g) {
        ASSERT_EQ(veces[g], 1) << g;
        const int nv = tamanos[g];
        for (int v = 0; v < nv; ++v)
          for (int q = 0; q < n; ++q)
            ASSERT_EQ(std::bit_cast<std::uint64_t>(x[g][static_cast<std::size_t>(q) * nv + v]),
                      std::bit_cast<std::uint64_t>(solos[g][static_cast<std::size_t>(v) * n + q]))
                << g << " " << v << " " << q;
      }
    }
    // A group that stops ends the work, reported as not done.
    EXPECT_FALSE(MSENSIGrupos(tamanos.size(), 4, [](std::size_t g, int, const ResuelveGrupo&) { return g != 2; }));
  }
}

// The lines of the pivot reports: global equation, its block row and block, node and DOF.
std::vector<std::string> informes(const std::string& a) {
  std::vector<std::string> v;
  for (std::size_t p = a.find("   Ecuación"); p != std::string::npos; p = a.find("   Ecuación", p + 1)) {
    const std::size_t fin = a.find('\n', a.find('\n', p) + 1);
    v.push_back(a.substr(p, fin - p));
  }
  return v;
}
std::string informe(int global, int fila, int bloque, const char* gdl, int nudo) {
  auto d = [](int v, int w) {
    std::string t = std::to_string(v);
    return std::string(w - std::min<int>(w, t.size()), ' ') + t;
  };
  return "   Ecuación" + d(global, 6) + " global. Ecuación" + d(fila, 6) + " del bloque" + d(bloque, 4) +
         "\n   Corresponde al GDL " + gdl + " del nudo " + d(nudo, 6);
}

// Rows 47 and 48 tied to each other only, as a free body: the pivot of 48 is zero, inside the
// second panel of 32. Every plan reports it once, with its place in its own block.
TEST_F(EnBloques, PivoteNuloEnMedioDeUnPanel) {
  const int n = 300, b = 64;
  Matriz m = aleatoria(n, b, 11, true);
  for (int i = 1; i <= n; ++i)
    for (int j = std::max(1, i - b + 1); j <= std::min(n, i + b - 1); ++j)
      if ((i == 47 || i == 48 || j == 47 || j == 48) && i <= j && !(i >= 47 && j <= 48)) m.k(i, j) = 0.0;
  m.k(47, 47) = m.k(48, 48) = 3.0;
  m.k(47, 48) = -3.0;
  // The former reduction names it too.
  {
    Matriz r = m;
    std::vector<int> loco(n + b - 1), reportados;
    std::vector<char> malo(n);
    perfilBloque(r.a.data(), n, b, loco.data());
    double pivMin = 0;
    bool singular = false;
    EXPECT_EQ(factorizaBloqueColumnas(r.a.data(), n, b, n, loco.data(), nullptr, 1e-12, 1, pivMin, singular,
                                      malo.data(), [&](double, int q) { reportados.push_back(q); }, {}), 0);
    EXPECT_EQ(reportados, std::vector<int>{48});
  }
  for (int bloques : {1, 2, 3, 17}) {
    SCOPED_TRACE(bloques);
    const Salida s = factoriza(m, bloques, segundoMiembro(n));
    EXPECT_EQ(s.error, 2);
    const int neqb = (n + bloques - 1) / bloques, bloque = (48 - 1) / neqb + 1;
    EXPECT_EQ(informes(avisos()),
                        std::vector<std::string>{informe(48, 48 - (bloque - 1) * neqb, bloque, "GZ", 8)})
                  << avisos();
  }
}

// Rows 300 and 301, the last of the first block of two and the first of the second, tied by 2
// with diagonals of 1: the pivot of 301 is 1 - 4 = -3, found only once the coupling has
// reached the second block. In core, in 2 and in 3 blocks it is reported with its own place.
TEST_F(EnBloques, PivoteNegativoEnLaVentanaDelBloqueSiguiente) {
  const int n = 600, b = 64;
  Matriz m = aleatoria(n, b, 5, false);
  for (int i = 1; i <= n; ++i)
    for (int j = std::max(1, i - b + 1); j <= std::min(n, i + b - 1); ++j)
      if ((i == 300 || i == 301 || j == 300 || j == 301) && i <= j && !(i >= 300 && j <= 301))
        m.k(i, j) = 0.0;
  m.k(300, 300) = m.k(301, 301) = 1.0;
  m.k(300, 301) = 2.0;
  for (int bloques : {1, 2, 3}) {
    SCOPED_TRACE(bloques);
    const Salida s = factoriza(m, bloques, segundoMiembro(n));
    EXPECT_EQ(s.error, 2);
    const int neqb = (n + bloques - 1) / bloques, bloque = (301 - 1) / neqb + 1;
    EXPECT_EQ(informes(avisos()),
                        std::vector<std::string>{informe(301, 301 - (bloque - 1) * neqb, bloque, "DX", 51)})
                  << avisos();
    EXPECT_NE(avisos().find("   Pivote <= 0 (  -3.000E+00)"), std::string::npos) << avisos();
  }
}

}  // namespace

// The pages asked ahead of a file's writes: zeros past the file's end only, the bytes it has left
// as they are; the records written over them and the file's cut at the close leave exactly the
// records. Without a file nothing is done.
TEST_F(EnBloques, PaginasAnticipadasSoloMasAllaDelFinYCortadasAlCerrar) {
  int u = 0;
  ASSERT_EQ(CREAF("RITB", "U", u, 0), 0);
  const std::vector<double> uno(1000, 1.5), dos(3000, -2.0);
  ASSERT_EQ(rt::escribeRegistro(u, uno.data(), uno.size() * sizeof(double)), 0);
  ASSERT_EQ(rt::vacia(u), 0);
  const std::string archivo = rt::archivoDeUnidad(u);
  const long long r1 = static_cast<long long>(uno.size() * sizeof(double)) + 8;
  const long long r2 = static_cast<long long>(dos.size() * sizeof(double)) + 8;
  {
    analisis::PaginasAnticipadas anticipo(archivo);
    // A range that starts inside the first record leaves that record as it is.
    anticipo.pide(r1 / 2, r1 + r2 + 5000);
    anticipo.espera();
    EXPECT_EQ(std::filesystem::file_size(archivo), static_cast<std::uintmax_t>(r1 + r2 + 5000));
    ASSERT_EQ(rt::escribeRegistro(u, dos.data(), dos.size() * sizeof(double)), 0);
  }
  ASSERT_EQ(CIERRA("RITB"), 0);
  EXPECT_EQ(std::filesystem::file_size(archivo), static_cast<std::uintmax_t>(r1 + r2));
  ASSERT_EQ(ABRE("RITB", "U", u), 0);
  std::vector<double> v(3000, 0.0);
  std::size_t leidos = 0;
  ASSERT_EQ(rt::leeRegistro(u, v.data(), v.size() * sizeof(double), &leidos), 0);
  EXPECT_EQ(leidos, uno.size() * sizeof(double));
  EXPECT_TRUE(std::equal(uno.begin(), uno.end(), v.begin()));
  ASSERT_EQ(rt::leeRegistro(u, v.data(), v.size() * sizeof(double), &leidos), 0);
  EXPECT_EQ(v, dos);
  EXPECT_EQ(rt::leeRegistro(u, v.data(), sizeof(double)), -1);
  ASSERT_EQ(BORRAF("RITB"), 0);

  analisis::PaginasAnticipadas nada("");
  nada.pide(0, 1 << 20);
  nada.espera();
}
