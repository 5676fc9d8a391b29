// The numerical workers on plain arrays, against values worked by hand.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "analysis/analysis.h"

using namespace korvane;

namespace {

double rigEn(const double* rig, int i, int j) { return rig[posicionTriangulo(i, j, 6) - 1]; }

}  // namespace

// Bar (0,0,0)-(3,4,0) with EA/L = 10: c = (-0.6, -0.8, 0); K = k c c^T in each block.
TEST(BarraArticulada, MatricesDeUnaBarraInclinada) {
  const double x1[3] = {0, 0, 0}, x2[3] = {3, 4, 0};
  double st[6], stri[6], ril[21], rig[21];
  EXPECT_DOUBLE_EQ(filaDireccionBarra(x1, x2, st), 5.0);
  const double stEsperada[6] = {-0.6, -0.8, 0, 0.6, 0.8, 0};
  for (int i = 0; i < 6; ++i) EXPECT_DOUBLE_EQ(st[i], stEsperada[i]);
  matricesBarraArticulada(st, 10.0, 5.0, 0.0, stri, ril, rig);
  const double striEsperada[6] = {-6, -8, 0, 6, 8, 0};
  for (int i = 0; i < 6; ++i) EXPECT_DOUBLE_EQ(stri[i], striEsperada[i]);
  EXPECT_DOUBLE_EQ(rigEn(rig, 1, 1), 3.6);
  EXPECT_DOUBLE_EQ(rigEn(rig, 1, 2), 4.8);
  EXPECT_DOUBLE_EQ(rigEn(rig, 1, 4), -3.6);
  EXPECT_DOUBLE_EQ(rigEn(rig, 2, 2), 6.4);
  EXPECT_DOUBLE_EQ(rigEn(rig, 2, 5), -6.4);
  // The local stiffness holds k at (1,1), (4,4) and -k at (1,4), nothing else.
  int noNulos = 0;
  for (double v : ril) noNulos += v != 0.0;
  EXPECT_EQ(noNulos, 3);
  EXPECT_DOUBLE_EQ(ril[posicionTriangulo(1, 4, 6) - 1], -10.0);
  // The second node moved 1 along X stretches the bar: N = 10 * 0.6 = 6.
  const int ml[6] = {1, 2, 3, 4, 5, 6};
  const double de[6] = {0, 0, 0, 1, 0, 0};
  double es[4];
  esfuerzosBarraArticulada(ml, stri, de, 0.0, 0.0, 1.0, 1.0, es, 2);
  EXPECT_DOUBLE_EQ(es[2], 6.0);
  EXPECT_DOUBLE_EQ(es[0], -6.0);
  EXPECT_DOUBLE_EQ(es[1], 18.0);  // N^2 / (2 E A^2) with E = A = 1
}

// A bar along X under tension N = 5, L = 2: the geometric terms +-N/L go to Y and Z only.
TEST(BarraArticulada, RigidezGeometricaSoloTransversal) {
  const double x1[3] = {0, 0, 0}, x2[3] = {2, 0, 0};
  double st[6], stri[6], ril[21], rig[21];
  filaDireccionBarra(x1, x2, st);
  matricesBarraArticulada(st, 100.0, 2.0, 5.0, stri, ril, rig);
  EXPECT_DOUBLE_EQ(rigEn(rig, 1, 1), 100.0);
  EXPECT_DOUBLE_EQ(rigEn(rig, 1, 4), -100.0);
  EXPECT_DOUBLE_EQ(rigEn(rig, 2, 2), 2.5);
  EXPECT_DOUBLE_EQ(rigEn(rig, 3, 3), 2.5);
  EXPECT_DOUBLE_EQ(rigEn(rig, 2, 5), -2.5);
  EXPECT_DOUBLE_EQ(rigEn(rig, 5, 5), 2.5);
  EXPECT_DOUBLE_EQ(rigEn(rig, 2, 3), 0.0);
  EXPECT_DOUBLE_EQ(rigEn(rig, 1, 2), 0.0);
}

TEST(BarraArticulada, CasosLimite) {
  // Coincident nodes: zero rows and zero matrices, never a division by zero.
  const double x[3] = {1, 2, 3};
  double st[6], stri[6], ril[21], rig[21];
  EXPECT_EQ(filaDireccionBarra(x, x, st), 0.0);
  matricesBarraArticulada(st, 10.0, 0.0, 3.0, stri, ril, rig);
  for (double v : rig) EXPECT_EQ(v, 0.0);
  // Fixed-end forces F and -F at the ends (n = 0.25 here): N = n - F at both ends; area 0 takes
  // 1e-12; the energy is rounded to single precision and never below the smallest normal single
  // value.
  const int ml[6] = {1, 0, -1, 2, -2, 0};
  const double s[6] = {1, 5, 5, -1, 5, 5};
  const double de[2] = {0.5, 0.25};
  double es[4];
  esfuerzosBarraArticulada(ml, s, de, 0.5, -0.5, 0.0, 1.0, es, 2);
  EXPECT_EQ(es[2], -0.25);
  EXPECT_EQ(es[0], 0.25);
  EXPECT_NEAR(es[1], 0.0625 * 0.5 / 1e-24, 3.125e22 * 1e-7);
  EXPECT_EQ(es[1], static_cast<double>(static_cast<float>(es[1])));
  esfuerzosBarraArticulada(ml, s, de, 0.25, -0.25, 1.0, 1.0, es, 2);
  EXPECT_EQ(es[1], static_cast<double>(FLT_MIN));
  // Fixed-end forces that do not balance (0.5 at I, 0.125 at J: the loads push the bar by
  // -0.625): each end takes its own, -(n - 0.5) = 0.25 at I and n + 0.125 = 0.375 at J.
  esfuerzosBarraArticulada(ml, s, de, 0.5, 0.125, 1.0, 1.0, es, 2);
  EXPECT_EQ(es[0], 0.25);
  EXPECT_EQ(es[2], 0.375);
}

// The nodes of the triangle truss: node 1 fixed, node 2 on a roller in Y, node 3 free in the
// plane; DZ and the rotations restrained everywhere.
TEST(Numeracion, CelosiaTriangular) {
  const int nudr[3] = {1, 2, 3};
  const int igdr[18] = {1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1, 0, 0, 1, 1, 1, 1};
  const int nudi[3] = {1, 2, 3};
  std::vector<int> necu(18);
  const auto r = numeraEcuaciones(3, 3, nudr, igdr, nudi, 3, necu.data());
  ASSERT_EQ(r.fallo, FalloNumeracion::Ninguno);
  EXPECT_EQ(r.neq, 3);
  EXPECT_EQ(r.nr, 15);
  // Column-major (3 rows x 6): row 2 DX = 1, row 3 DX = 2, DY = 3; restrained by rows.
  const std::vector<int> esperado = {-1, 1, 2, -2, -7, 3, -3, -8, -12,
                                     -4, -9, -13, -5, -10, -14, -6, -11, -15};
  EXPECT_EQ(necu, esperado);
  // Band of each bar: 1-2 spans equation 1; 2-3 equations 1..3; 1-3 equations 2..3.
  int filaMala = 0;
  const int b12[2] = {1, 2}, b23[2] = {2, 3}, b13[2] = {1, 3};
  EXPECT_EQ(bandaElemento(b12, 2, nudi, 3, necu.data(), 3, 3, filaMala), 1);
  EXPECT_EQ(bandaElemento(b23, 2, nudi, 3, necu.data(), 3, 3, filaMala), 3);
  EXPECT_EQ(bandaElemento(b13, 2, nudi, 3, necu.data(), 3, 3, filaMala), 2);
  const int fuera[2] = {1, 7};
  EXPECT_EQ(bandaElemento(fuera, 2, nudi, 3, necu.data(), 3, 3, filaMala), -1);
  EXPECT_EQ(filaMala, 0);
}

TEST(Numeracion, FallosDeDatos) {
  const int nudi[3] = {1, 0, 2};  // node 2 does not exist
  std::vector<int> necu(12);
  const int uno[6] = {1, 1, 1, 1, 1, 1};
  const int dos[6] = {1, 2, 0, 0, 0, 0};
  struct Caso {
    int nnr;
    std::vector<int> nudr;
    const int* igdr;
    FalloNumeracion fallo;
  };
  std::vector<int> igdr2(uno, uno + 6);
  igdr2.insert(igdr2.end(), uno, uno + 6);
  igdr2.insert(igdr2.end(), uno, uno + 6);
  const Caso casos[] = {
      {3, {1, 3, 3}, igdr2.data(), FalloNumeracion::MasRestringidosQueNudos},
      {1, {2}, uno, FalloNumeracion::NudoFueraDeRango},
      {1, {4}, uno, FalloNumeracion::NudoFueraDeRango},
      {1, {3}, dos, FalloNumeracion::CodigoFueraDeRango},
  };
  for (const auto& c : casos) {
    const auto r = numeraEcuaciones(2, c.nnr, c.nudr.data(), c.igdr, nudi, 3, necu.data());
    EXPECT_EQ(r.fallo, c.fallo) << c.nudr[0];
  }
  // A node whose row lies outside the table of nodes.
  const int nudiMalo[1] = {5};
  const int n1[1] = {1};
  const auto r = numeraEcuaciones(2, 1, n1, uno, nudiMalo, 1, necu.data());
  EXPECT_EQ(r.fallo, FalloNumeracion::FilaFueraDeRango);
  EXPECT_EQ(r.fila, 5);
  // Every degree of freedom restrained: no equation.
  const int nudi1[1] = {1};
  const auto todo = numeraEcuaciones(1, 1, n1, uno, nudi1, 1, necu.data());
  EXPECT_EQ(todo.neq, 0);
  EXPECT_EQ(todo.nr, 6);
}

namespace {

// A whole matrix as one block (neq x band) from its upper band.
struct Bloque {
  int n, banda;
  std::vector<double> a;
  std::vector<int> loco;
  std::vector<char> malo;
  Bloque(int n_, int b_) : n(n_), banda(b_), a(n_ * b_), loco(n_ + b_ - 1), malo(n_) {}
  double& k(int i, int j) { return a[(i - 1) + n * (j - i)]; }
};

}  // namespace

// K = [4 -2 0; -2 4 -2; 0 -2 4] = L D Lt with D = (4, 3, 8/3), L21 = -1/2, L32 = -2/3;
// K (1, 1, 1) = (2, 0, 2).
TEST(Banda, FactorizaYResuelveTridiagonal) {
  Bloque b(3, 2);
  b.k(1, 1) = b.k(2, 2) = b.k(3, 3) = 4;
  b.k(1, 2) = b.k(2, 3) = -2;
  perfilBloque(b.a.data(), 3, 2, b.loco.data());
  EXPECT_EQ(b.loco, (std::vector<int>{1, 1, 2, 3}));
  double pivMin = 0;
  bool singular = false;
  ASSERT_EQ(factorizaBloque(b.a.data(), 3, 2, 3, b.loco.data(), nullptr, 1e-12, 1, pivMin, singular, b.malo.data(), {}, {}),
            kHecho);
  EXPECT_FALSE(singular);
  EXPECT_DOUBLE_EQ(b.k(1, 1), 4.0);
  EXPECT_DOUBLE_EQ(b.k(2, 2), 3.0);
  EXPECT_DOUBLE_EQ(b.k(3, 3), 8.0 / 3.0);
  EXPECT_DOUBLE_EQ(b.k(1, 2), -0.5);
  EXPECT_DOUBLE_EQ(b.k(2, 3), -2.0 / 3.0);
  EXPECT_DOUBLE_EQ(pivMin, 8.0 / 3.0);
  std::vector<double> x = {2, 0, 2};
  ASSERT_EQ(barridoAdelante(b.a.data(), 3, 2, 3, b.loco.data(), x.data(), {}), kHecho);
  ASSERT_EQ(barridoAtras(b.a.data(), 3, 2, 3, b.loco.data(), x.data(), {}), kHecho);
  for (double v : x) EXPECT_NEAR(v, 1.0, 1e-15);
}

// A profile with a gap: K(1,3) = 0 inside a band of 3, so column 3 starts at row 2.
// K = [2 1 0; 1 3 1; 0 1 2], x = (1, -1, 2): b = (1, 0, 3).
TEST(Banda, PerfilConHuecoDaLaMismaSolucion) {
  Bloque b(3, 3);
  b.k(1, 1) = 2, b.k(2, 2) = 3, b.k(3, 3) = 2, b.k(1, 2) = 1, b.k(2, 3) = 1;
  perfilBloque(b.a.data(), 3, 3, b.loco.data());
  EXPECT_EQ(b.loco[2], 2);
  double pivMin;
  bool singular = false;
  ASSERT_EQ(factorizaBloque(b.a.data(), 3, 3, 3, b.loco.data(), nullptr, 1e-12, 1, pivMin, singular, b.malo.data(), {}, {}),
            kHecho);
  std::vector<double> x = {1, 0, 3};
  EXPECT_EQ(barridoAdelante(b.a.data(), 3, 3, 3, b.loco.data(), x.data(), {}), 0);
  EXPECT_EQ(barridoAtras(b.a.data(), 3, 3, 3, b.loco.data(), x.data(), {}), 0);
  EXPECT_NEAR(x[0], 1.0, 1e-14);
  EXPECT_NEAR(x[1], -1.0, 1e-14);
  EXPECT_NEAR(x[2], 2.0, 1e-14);
}

// A free body: [1 -1; -1 1] has the pivot 0 at its second equation, reported once.
TEST(Banda, PivoteNuloSeInformaConSuEcuacion) {
  Bloque b(2, 2);
  b.k(1, 1) = b.k(2, 2) = 1, b.k(1, 2) = -1;
  perfilBloque(b.a.data(), 2, 2, b.loco.data());
  std::vector<std::pair<double, int>> informes;
  double pivMin;
  bool singular = false;
  EXPECT_EQ(factorizaBloque(b.a.data(), 2, 2, 2, b.loco.data(), nullptr, 1e-12, 1, pivMin, singular, b.malo.data(),
                            [&](double p, int q) { informes.emplace_back(p, q); }, {}), 0);
  EXPECT_TRUE(singular);
  ASSERT_EQ(informes.size(), 1u);
  EXPECT_EQ(informes[0].first, 0.0);
  EXPECT_EQ(informes[0].second, 2);
  EXPECT_EQ(pivMin, 0.0);
}

// A pivot is judged against the diagonal its equation started from, whatever the scale of the
// matrix: [s -s; -s s (1 + e)] leaves s e of s at its second equation.
TEST(Banda, PivoteJuzgadoContraSuDiagonalOriginal) {
  const struct {
    double escala, exceso;
    bool singular;
  } casos[] = {{1.0, 0.0, true},     {1e-20, 0.0, true},   {1e8, 0.0, true},
               {1.0, 1e-15, true},   {1e12, 1e-14, true},  {1.0, 1e-10, false},
               {1e-20, 1e-10, false}, {1e-30, 0.5, false}, {1e20, 1e-11, false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.escala);
    SCOPED_TRACE(c.exceso);
    Bloque b(2, 2);
    b.k(1, 1) = c.escala, b.k(1, 2) = -c.escala, b.k(2, 2) = c.escala * (1.0 + c.exceso);
    perfilBloque(b.a.data(), 2, 2, b.loco.data());
    std::vector<int> informes;
    double pivMin = 0;
    bool singular = false;
    EXPECT_EQ(factorizaBloque(b.a.data(), 2, 2, 2, b.loco.data(), nullptr, 1e-12, 1, pivMin, singular,
                              b.malo.data(), [&](double, int q) { informes.push_back(q); }, {}), 0);
    EXPECT_EQ(singular, c.singular);
    EXPECT_EQ(b.malo[1], c.singular ? 1 : 0);
    EXPECT_EQ(informes, c.singular ? std::vector<int>{2} : std::vector<int>{});
  }
}

// More than 20 small pivots: only the first 20 are reported. A diagonal of -1 makes every pivot
// negative, with or without a coupling to the next equation: every pivot is judged as it is
// formed, also one with nothing above it in its column.
TEST(Banda, NoMasDeVeinteInformesPorBloque) {
  const int n = 30;
  Bloque b(n, 2);
  for (int i = 1; i <= n; ++i) b.k(i, i) = -1;
  perfilBloque(b.a.data(), n, 2, b.loco.data());
  int informes = 0;
  double pivMin;
  bool singular = false;
  EXPECT_EQ(factorizaBloque(b.a.data(), n, 2, n, b.loco.data(), nullptr, 1e-12, 1, pivMin, singular, b.malo.data(),
                            [&](double, int) { ++informes; }, {}), 0);
  EXPECT_TRUE(singular);
  EXPECT_EQ(informes, 20);
  for (int i = 0; i < n; ++i) EXPECT_EQ(b.malo[i], 1) << i;
  for (int i = 1; i < n; ++i) b.k(i, i + 1) = 1e-3;
  for (int i = 1; i <= n; ++i) b.k(i, i) = -1;
  perfilBloque(b.a.data(), n, 2, b.loco.data());
  informes = 0;
  EXPECT_EQ(factorizaBloque(b.a.data(), n, 2, n, b.loco.data(), nullptr, 1e-12, 1, pivMin, singular, b.malo.data(),
                            [&](double, int) { ++informes; }, {}), 0);
  EXPECT_EQ(informes, 20);
}

// The interruption of a long reduction stops it at the next progress point (equation 5000).
TEST(Banda, InterrupcionDetieneLaReduccion) {
  const int n = 6000;
  Bloque b(n, 2);
  for (int i = 1; i <= n; ++i) b.k(i, i) = 2;
  for (int i = 1; i < n; ++i) b.k(i, i + 1) = -1;
  perfilBloque(b.a.data(), n, 2, b.loco.data());
  int visto = 0;
  double pivMin;
  bool singular = false;
  EXPECT_EQ(factorizaBloque(b.a.data(), n, 2, n, b.loco.data(), nullptr, 1e-12, 1, pivMin, singular, b.malo.data(), {},
                                      [&](int q) { visto = q; return false; }),
                      kInterrumpido);
  EXPECT_EQ(visto, 5000);
}

// The triangle truss (EA = 2.1e5; nodes (0,0), (4,0), (4,3); load (10, -20) at node 3),
// assembled from its bar matrices and solved: u3 = (1/1500, -11/28000), N = (0, -27.5, 12.5).
TEST(Banda, CelosiaTriangularCompleta) {
  const double coor[3][3] = {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}};
  const int barras[3][2] = {{1, 2}, {2, 3}, {1, 3}};
  // Equation numbers of X, Y, Z per node (from the numbering test above).
  const int ecu[3][3] = {{-1, -2, -3}, {1, -7, -8}, {2, 3, -12}};
  const double ea = 2.1e8 * 1e-3;
  Bloque b(3, 3);
  double stri[3][6], rig[3][21], ril[21], st[6];
  int ml[3][6];
  for (int e = 0; e < 3; ++e) {
    const int i = barras[e][0] - 1, j = barras[e][1] - 1;
    const double l = filaDireccionBarra(coor[i], coor[j], st);
    matricesBarraArticulada(st, ea / l, l, 0.0, stri[e], ril, rig[e]);
    for (int d = 0; d < 3; ++d) ml[e][d] = ecu[i][d], ml[e][d + 3] = ecu[j][d];
    EXPECT_EQ(sumaElementoBloques(1, b.a.data(), nullptr, 3, 3, ml[e], 6, rig[e]), 1);
  }
  perfilBloque(b.a.data(), 3, 3, b.loco.data());
  double pivMin;
  bool singular = false;
  EXPECT_EQ(factorizaBloque(b.a.data(), 3, 3, 3, b.loco.data(), nullptr, 1e-12, 1, pivMin, singular, b.malo.data(), {}, {}), 0);
  ASSERT_FALSE(singular);
  std::vector<double> u = {0, 10, -20};
  EXPECT_EQ(barridoAdelante(b.a.data(), 3, 3, 3, b.loco.data(), u.data(), {}), 0);
  EXPECT_EQ(barridoAtras(b.a.data(), 3, 3, 3, b.loco.data(), u.data(), {}), 0);
  EXPECT_NEAR(u[0], 0.0, 1e-15);
  EXPECT_NEAR(u[1], 1.0 / 1500.0, 1e-15);
  EXPECT_NEAR(u[2], -11.0 / 28000.0, 1e-15);
  const double n[3] = {0, -27.5, 12.5};
  for (int e = 0; e < 3; ++e) {
    double es[4];
    esfuerzosBarraArticulada(ml[e], stri[e], u.data(), 0.0, 0.0, 1e-3, 2.1e8, es, 2);
    EXPECT_NEAR(es[2], n[e], 1e-10) << "barra " << e + 1;
  }
}

// Many right-hand sides swept together against one factor: every vector must come out as its
// own sweeps leave it, and as an independent dense elimination of the whole matrix gives it. The
// matrix has band 6 with holes in its profile; the groups are of 1, of 32 (one whole pass) and
// of 45 (a pass and a ragged last one), held with and without spare columns, and the vectors
// are zero down to a first entry that moves from one to the next, or full.
TEST(Banda, VariosSegundosMiembrosComoUnoAUno) {
  const int n = 50, banda = 6;
  Bloque b(n, banda);
  std::vector<std::vector<double>> K(n + 1, std::vector<double>(n + 1, 0.0));
  for (int i = 1; i <= n; ++i)
    for (int j = i + 1; j < i + banda && j <= n; ++j)
      if ((i * 7 + j * 3) % 5 != 0) K[i][j] = K[j][i] = std::sin(1.0 + i + 0.3 * j);
  for (int i = 1; i <= n; ++i) {
    K[i][i] = 12.0 + std::cos(static_cast<double>(i));  // above the sum of its row: positive definite
    for (int j = i; j < i + banda && j <= n; ++j) b.k(i, j) = K[i][j];
  }
  perfilBloque(b.a.data(), n, banda, b.loco.data());
  double pivMin = 0;
  bool singular = false;
  ASSERT_EQ(factorizaBloque(b.a.data(), n, banda, n, b.loco.data(), nullptr, 1e-12, 1, pivMin, singular,
                            b.malo.data(), {}, {}),
            kHecho);
  ASSERT_FALSE(singular);
  // Gaussian elimination with partial pivoting on the dense matrix.
  auto denso = [&](std::vector<double> y) {
    std::vector<std::vector<double>> A = K;
    for (int c = 1; c <= n; ++c) {
      int p = c;
      for (int r = c + 1; r <= n; ++r)
        if (std::fabs(A[r][c]) > std::fabs(A[p][c])) p = r;
      std::swap(A[c], A[p]);
      std::swap(y[c - 1], y[p - 1]);
      for (int r = c + 1; r <= n; ++r) {
        const double f = A[r][c] / A[c][c];
        for (int j = c; j <= n; ++j) A[r][j] -= f * A[c][j];
        y[r - 1] -= f * y[c - 1];
      }
    }
    for (int c = n; c >= 1; --c) {
      for (int j = c + 1; j <= n; ++j) y[c - 1] -= A[c][j] * y[j - 1];
      y[c - 1] /= A[c][c];
    }
    return y;
  };
  auto vector = [&](int v) {
    std::vector<double> y(n, 0.0);
    const int primera = v % 3 == 2 ? 0 : (7 * v) % n;
    for (int q = primera; q < n; ++q) y[q] = std::cos(0.37 * q + v);
    return y;
  };
  for (const auto& [nv, ld] : {std::pair{1, 1}, {1, 4}, {32, 32}, {45, 45}, {45, 48}}) {
    SCOPED_TRACE(std::to_string(nv) + " vectores en filas de " + std::to_string(ld));
    std::vector<double> x(static_cast<std::size_t>(n) * ld, -7.0);
    for (int v = 0; v < nv; ++v) {
      const std::vector<double> y = vector(v);
      for (int q = 0; q < n; ++q) x[static_cast<std::size_t>(q) * ld + v] = y[q];
    }
    ASSERT_EQ(barridoAdelanteVarios(b.a.data(), n, banda, n, x.data(), nv, ld, {}), kHecho);
    ASSERT_EQ(barridoAtrasVarios(b.a.data(), n, banda, n, x.data(), nv, ld, {}), kHecho);
    for (int v = 0; v < nv; ++v) {
      std::vector<double> uno = vector(v);
      EXPECT_EQ(barridoAdelante(b.a.data(), n, banda, n, b.loco.data(), uno.data(), {}), 0);
      EXPECT_EQ(barridoAtras(b.a.data(), n, banda, n, b.loco.data(), uno.data(), {}), 0);
      const std::vector<double> ref = denso(vector(v));
      for (int q = 0; q < n; ++q) {
        const double xv = x[static_cast<std::size_t>(q) * ld + v];
        ASSERT_EQ(xv, uno[q]) << "vector " << v << " ecuacion " << q + 1;
        ASSERT_NEAR(xv, ref[q], 1e-12) << "vector " << v << " ecuacion " << q + 1;
      }
    }
    // The spare columns of the rows are not touched.
    for (int q = 0; q < n; ++q)
      for (int v = nv; v < ld; ++v) ASSERT_EQ(x[static_cast<std::size_t>(q) * ld + v], -7.0);
  }
}

TEST(PlanMemoria, UnBloqueYVariosBloques) {
  const int tipos[1] = {1}, nudos[1] = {2};
  DatosPlan d;
  d.neq = 3, d.nr = 15, d.banda = 3, d.ne = 3, d.nu = 3, d.ncas = 1, d.mayorGrupo = 3;
  d.grupos = 1, d.tipos = tipos, d.nudosPorElemento = nudos, d.maxT1 = 1;
  d.libres = 700000, d.memoriaDinamica = 1e9;
  auto r = planMemoria(d);
  ASSERT_EQ(r.fallo, FalloPlan::Ninguno);
  EXPECT_EQ(r.nbloqs, 1);
  EXPECT_EQ(r.neqb, 3);
  EXPECT_EQ(r.nblox, 3);  // nblox1 = min(0.2 Mb / 630, largest group)
            EXPECT_EQ(r.ngdlemax, 6);
  EXPECT_EQ(r.nrigemax, 21);
  // A large system takes the heap budget: 0.8 x 1e8 / (8 x 1000) = 10,000 < 200,000
  // equations, so blocks of 0.4 x 1e8 / 8000 = 5000 equations, 40 blocks.
  d.neq = 200000, d.banda = 1000, d.ne = 100000, d.mayorGrupo = 100000, d.nu = 70000;
  d.libres = 2000000000LL, d.memoriaDinamica = 1e8;
  r = planMemoria(d);
  ASSERT_EQ(r.fallo, FalloPlan::Ninguno);
  EXPECT_EQ(r.neqb, 5000);
  EXPECT_EQ(r.nbloqs, 40);
  // Up to 1,000,000 (NEQ x band) the budget is the fixed 10,001,000 bytes, whatever is set.
  d.neq = 1000, d.banda = 1000, d.memoriaDinamica = 1e3;
  r = planMemoria(d);
  EXPECT_EQ(r.nbloqs, 1);
}

// The words an analysis keeps in the store, counted by hand from the arrays it makes. A truss
// of 10 bars, 12 equations, 6 restrained degrees of freedom, one load state: forces ES 2 x 2
// doubles a bar (80 words), stresses TE 6 x 2 doubles (240), the program's copies ESF 2 and TEN
// 12 doubles (40 + 240); load vector VC and displacements DE 2 x 12 each (48); FU 12 + 6 and RE 6
// doubles (48); EN 4 doubles and NN 2 integers at each end of a bar (160 + 40). A frame bar has
// 12 forces at each end (ES 480 words), 12 copies of forces and 12 of stresses (ESF 240, TEN 240).
TEST(PlanMemoria, PalabrasQueGuardaElAnalisis) {
  DatosAlmacenAnalisis d;
  d.neq = 12, d.nr = 6, d.ne = 10, d.nu = 6, d.ncas = 1, d.nhc = 1, d.barras = true;
  d.nblox = 10, d.memEl = 126, d.wvc = 24;
  PalabrasAnalisis p = palabrasAnalisis(d);
  EXPECT_EQ(p.matrices, 1260);
  EXPECT_EQ(p.vectores, 48);
  EXPECT_EQ(p.elementos, 80 + 240 + 40 + 240);
  EXPECT_EQ(p.nudos, 48 + 200);
  // Blocks of 4 element matrices on their file (each step makes and frees its block); the arrays
  // of an analysis before are reused.
  d.nblox = 4, d.hayDE = d.hayES = d.hayTEN = d.hayEN = true;
  p = palabrasAnalisis(d);
  EXPECT_EQ(p.matrices, 0);
  EXPECT_EQ(p.vectores, 24);
  EXPECT_EQ(p.elementos, 240 + 40);
  EXPECT_EQ(p.nudos, 48);
  DatosAlmacenAnalisis m;
  m.neq = 12, m.nr = 6, m.ne = 10, m.ncas = 1, m.nhc = 1, m.marcos = true;
  p = palabrasAnalisis(m);
  EXPECT_EQ(p.elementos, 480 + 240 + 240 + 240);
  // Every state of the program's copies: three states (one of them combined) and two simple ones.
  d = {}, d.ne = 10, d.ncas = 2, d.nhc = 3, d.barras = true, d.hayES = d.hayTE = true;
  EXPECT_EQ(palabrasAnalisis(d).elementos, 3 * (40 + 240));
}

TEST(PlanMemoria, Fallos) {
  const int tipos[1] = {4}, nudos[1] = {2};
  DatosPlan d;
  d.neq = 3, d.banda = 3, d.ne = 3, d.nu = 3, d.ncas = 1, d.mayorGrupo = 3, d.grupos = 1;
  d.tipos = tipos, d.nudosPorElemento = nudos, d.libres = 700000;
  auto r = planMemoria(d);
  EXPECT_EQ(r.fallo, FalloPlan::TipoDesconocido);
  EXPECT_EQ(r.tipoMalo, 4);
  const int truss[1] = {1};
  d.tipos = truss;
  d.libres = 100;  // fewer words than one bar's matrices
  r = planMemoria(d);
  EXPECT_EQ(r.fallo, FalloPlan::SinMemoriaMatrices);
  EXPECT_EQ(r.necesaria, 126);
}
