// PMSQL2 on the work store, driven as the optimisation drivers drive it: the exact run and the
// approximated subproblem one after the other on one model, the work arrays, the explicit
// scale factors and the refusal of bad sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "solvers/entorno_solvers.h"

namespace korvane::prueba {
namespace {

void creaD(const char* nombre, int n1, int n2 = 1) {
  int p = 0;
  ASSERT_EQ(CREA(nombre, "D", n1, n2, 1, p), 0) << nombre;
}
void creaE(const char* nombre, int valor) {
  int p = 0;
  ASSERT_EQ(CREA(nombre, "E", 1, 1, 1, p), 0) << nombre;
  enteroMD(p) = valor;
}
void creaDV(const char* nombre, double valor) {
  int p = 0;
  ASSERT_EQ(CREA(nombre, "D", 1, 1, 1, p), 0) << nombre;
  dobleMD(p) = valor;
}
double* d(const char* nombre) {
  int p = 0;
  EXPECT_EQ(BUSCA(nombre, p), 0) << nombre;
  return &dobleMD(p);
}
int& icon(int k) {
  int p = 0;
  EXPECT_EQ(BUSCA("ICON", p), 0);
  return enteroMD(p + k - 1);
}

// The design problem's arrays and options in the store, as the design input and the drivers
// create them.
void creaProblema(const Programa& p, double scbo = 1000, int maxi = 100) {
  const int mmax = std::max(1, p.M), nmax = p.N + 1;
  int q = 0;
  ASSERT_EQ(CREA("ICON", "E", 6, 1, 1, q), 0);
  icon(1) = p.M;
  icon(2) = p.ME;
  icon(3) = p.N;
  icon(6) = maxi;
  creaD("VOPT", p.N);
  creaD("F", 1);
  creaD("G", mmax);
  creaD("DF", nmax);
  creaD("DG", mmax, nmax);
  ASSERT_EQ(CREA("ACTI", "L", mmax + 5, 1, 1, q), 0);
  creaD("XLV", p.N);
  creaD("XUV", p.N);
  creaD("FA", 1);
  creaD("GA", mmax);
  creaD("DFA", p.N);
  creaD("DGA", p.N * mmax);
  for (const char* n : {"XUMI", "XUMA", "XAMI", "XAMA"}) creaD(n, p.N);
  creaE("MAXF", 10);
  creaE("MAXI", maxi);
  creaE("IMRO", 0);
  creaE("MODE", 12);
  creaDV("ACC", 1e-6);
  creaDV("SCBO", scbo);
  for (int i = 0; i < p.N; ++i) {
    d("XLV")[i] = p.xl[i];
    d("XUV")[i] = p.xu[i];
    // Move limits wider than the bounds on one side, tighter on none.
    d("XUMI")[i] = p.xl[i] - 1;
    d("XUMA")[i] = p.xu[i];
    d("XAMI")[i] = p.xl[i];
    d("XAMA")[i] = p.xu[i] + 1;
  }
}

// The drivers' loop: ICON(5) -5 and the start evaluated, then the values on -1, the gradients
// on -2, on at 9. The approximated run is handed the exact functions as its approximation.
int corre(const Programa& p, bool aproximado, int llamadasMax = 5000) {
  const int mmax = std::max(1, p.M);
  auto evalua = [&](bool valores, bool gradientes) {
    double* x = d("VOPT");
    std::vector<double> g(mmax), df(p.N), dg(static_cast<std::size_t>(mmax) * p.N);
    double f = 0;
    p.valores(x, f, g.data());
    p.gradientes(x, df.data(), dg.data(), mmax);
    int pa = 0;
    ASSERT_EQ(BUSCA("ACTI", pa), 0);
    if (valores) {
      *d(aproximado ? "FA" : "F") = f;
      for (int j = 0; j < p.M; ++j) d(aproximado ? "GA" : "G")[j] = g[j];
    }
    if (gradientes) {
      for (int i = 0; i < p.N; ++i) d(aproximado ? "DFA" : "DF")[i] = df[i];
      for (int j = 0; j < p.M; ++j) {
        if (!logicoMD(pa + j)) continue;
        for (int i = 0; i < p.N; ++i) {
          if (aproximado)
            d("DGA")[j * p.N + i] = dg[j + i * mmax];
          else
            d("DG")[j + i * mmax] = dg[j + i * mmax];
        }
      }
    }
  };
  for (int i = 0; i < p.N; ++i) d("VOPT")[i] = p.x0[i];
  int pa = 0;
  if (BUSCA("ACTI", pa) != 0) {
    ADD_FAILURE() << "ACTI";
    return -100;
  }
  for (int j = 0; j < mmax; ++j) logicoMD(pa + j) = 1;
  NITOPT = 0;
  icon(5) = -5;
  evalua(true, true);
  for (int k = 0; k < llamadasMax; ++k) {
    if (aproximado)
      DIREQL();
    else
      PMSQL();
    if (EstadoProceso != 0) return -100;
    const int c = icon(5);
    if (c == -1)
      evalua(true, false);
    else if (c == -2)
      evalua(false, true);
    else if (c != 9)
      return c;
  }
  return -99;
}


class Controladores : public ConAlmacen {
 protected:
  int palabrasAlmacen() const override { return 12'000'000; }
};

TEST_F(Controladores, ExactApproximatedAndExactAgainOnOneModel) {
  const Programa p = tresVariables();
  creaProblema(p);
  for (bool aproximado : {false, true, false}) {
    SCOPED_TRACE(aproximado ? "APROXI" : "EXACTOS");
    ASSERT_EQ(corre(p, aproximado), 0);
    EXPECT_NEAR(d("VOPT")[0], 1.2, 1e-5);
    EXPECT_NEAR(d("VOPT")[1], 0.8, 1e-5);
    EXPECT_NEAR(d("VOPT")[2], 0, 1e-5);
    EXPECT_NEAR(*d(aproximado ? "FQL" : "F"), 0.68, 1e-5);
    EXPECT_NEAR(d("U")[0], -0.4, 1e-3);
    int existe = 0;
    ASSERT_EQ(EXISTE("XOMA", existe), 0);
    EXPECT_EQ(existe, aproximado ? 1 : 0);
    int nfun = 0;
    EXPECT_EQ(LECMDE1("NFUN", nfun), 0);
    EXPECT_GT(nfun, 1);
  }
}

TEST_F(Controladores, EffectiveBoundsAreTheTighterOfMoveLimitsAndBounds) {
  const Programa p = tresVariables();
  creaProblema(p);
  ASSERT_EQ(corre(p, true), 0);
  for (int i = 0; i < p.N; ++i) {
    EXPECT_EQ(d("XOMI")[i], p.xl[i]);
    EXPECT_EQ(d("XOMA")[i], p.xu[i]);
  }
}

TEST_F(Controladores, ExplicitFactorsAreTakenBesideTheSolversOwn) {
  // The option arrays SCG and SCF of the user's explicit factors exist under the same owner
  // pair: the solver's own arrays are named apart, so creating and deleting its set leaves them.
  const Programa p = tresVariables();
  creaProblema(p, -1.0);
  creaD("SCG", 1);
  d("SCG")[0] = 0.5;
  creaDV("SCF", 0.25);
  ASSERT_EQ(corre(p, false), 0);
  EXPECT_EQ(*d("SCFQL"), 0.25);
  EXPECT_EQ(d("SCGQL")[0], 0.5);
  EXPECT_NEAR(d("VOPT")[0], 1.2, 1e-5);
  EXPECT_NEAR(d("U")[0], -0.4, 1e-3);
  ASDIQL("BORRAR", "EXACTOS");
  EXPECT_EQ(EstadoProceso, 0);
  EXPECT_EQ(d("SCG")[0], 0.5);
  int existe = 1;
  ASSERT_EQ(EXISTE("WA", existe), 0);
  EXPECT_EQ(existe, 0);
}

TEST_F(Controladores, DeletingASetOfTheOtherKindOrNoneNeverFails) {
  const Programa p = tresVariables();
  creaProblema(p);
  ASDIQL("BORRAR", "APROXI");  // nothing there
  EXPECT_EQ(EstadoProceso, 0);
  ASDIQL("CREAR", "EXACTOS");
  ASDIQL("BORRAR", "APROXI");
  EXPECT_EQ(EstadoProceso, 0);
  ASDIQL("CREAR", "APROXI");
  ASDIQL("BORRAR", "EXACTOS");
  EXPECT_EQ(EstadoProceso, 0);
  int existe = 1;
  ASSERT_EQ(EXISTE("FQL", existe), 0);
  EXPECT_EQ(existe, 0);
}

TEST_F(Controladores, BadSizesInIconAreRefused) {
  struct Caso {
    int m, me, n;
  };
  for (Caso c : {Caso{1, 0, 0}, Caso{1, 2, 2}}) {
    reiniciaMensajes();
    ASSERT_EQ(INICMD(200'000), 0);
    int q = 0;
    ASSERT_EQ(CREA("ICON", "E", 6, 1, 1, q), 0);
    icon(1) = c.m;
    icon(2) = c.me;
    icon(3) = c.n;
    icon(5) = -5;
    NITOPT = 0;
    PMSQL();
    EXPECT_EQ(EstadoProceso, 1);
    int existe = 1;
    ASSERT_EQ(EXISTE("WA", existe), 0);
    EXPECT_EQ(existe, 0);
    const std::string err = contenido(".err");
    EXPECT_NE(err.find("ICON no valido"), std::string::npos);
    EXPECT_NE(err.find("irrecuperable: ASDIQL"), std::string::npos);
  }
}

TEST_F(Controladores, EightHundredVariablesWithoutConstraints) {
  // Past 762 variables the subproblem with the inconsistency variable needs more than the
  // classic work size; the run must stay inside its arrays (checked under AddressSanitizer).
  Programa p;
  p.N = 800;
  p.M = 0;
  p.x0.resize(p.N);
  p.xl.assign(p.N, 0);
  p.xu.assign(p.N, 1);
  for (int i = 0; i < p.N; ++i) p.x0[i] = (i + 1.0) / p.N + 0.004 * std::sin(i + 1.0);
  p.x0[p.N - 1] = 0.99;
  p.valores = [n = p.N](const double* x, double& f, double*) {
    f = 0;
    for (int i = 0; i < n; ++i) f += std::pow(x[i] - (i + 1.0) / n, 2);
  };
  p.gradientes = [n = p.N](const double* x, double* df, double*, int) {
    for (int i = 0; i < n; ++i) df[i] = 2 * (x[i] - (i + 1.0) / n);
  };
  creaProblema(p);
  EXPECT_GT(LongitudWAQL(0, 0, 800) - 40, 0);
  ASSERT_EQ(corre(p, false), 0);
  double peor = 0;
  for (int i = 0; i < p.N; ++i) peor = std::max(peor, std::fabs(d("VOPT")[i] - (i + 1.0) / p.N));
  EXPECT_LT(peor, 1e-4);
}

TEST(EspacioTrabajoQL, SizesAndLayout) {
  // LWA = N + 2ME + (N+4)(M-ME+2N+2) + (M-ME+2N+4)(N-ME+2) + 806, plus the MMAX words of G at
  // the end; LKWA = M - ME + 2N + 110. Worked by hand:
  //   M 0, ME 0, N 2:  2 + 0 + 6*6 + 8*4 + 806 = 876, + 1 = 877;   LKWA 0 + 4 + 110 = 114
  //   M 3, ME 1, N 2:  2 + 2 + 6*8 + 10*3 + 806 = 888, + 3 = 891;  LKWA 2 + 4 + 110 = 116
  //   M 5, ME 0, N 10: 10 + 0 + 14*27 + 29*12 + 806 = 1542, + 5 = 1547; LKWA 5 + 20 + 110 = 135
  const struct {
    int M, ME, N, lwa, lkwa;
  } casos[] = {{0, 0, 2, 877, 114}, {3, 1, 2, 891, 116}, {5, 0, 10, 1547, 135}};
  for (const auto& c : casos) {
    EXPECT_EQ(LongitudWAQL(c.M, c.ME, c.N), c.lwa) << c.M << " " << c.ME << " " << c.N;
    EXPECT_EQ(LongitudKWAQL(c.M, c.ME, c.N), c.lkwa) << c.M << " " << c.ME << " " << c.N;
  }
  // The places near the front of WA lie apart and before the subproblem's space, and that space
  // (for N + 1 unknowns) ends before the values of G kept at the end, also past 762 variables
  // and with equality constraints, where the classic size falls short.
  const int delante[] = {kWACurvatura, kWAPasoDescartado, kWATopePenalizacion, kWAIteraciones,
                         kWABusqueda, kWABusqueda + 1, kWAFInicio, kWAPhiInicio};
  for (std::size_t i = 0; i < std::size(delante); ++i) {
    EXPECT_LT(delante[i], kWASubproblema);
    for (std::size_t j = 0; j < i; ++j) EXPECT_NE(delante[i], delante[j]);
  }
  const struct {
    int M, ME, N;
  } grandes[] = {{0, 0, 2}, {3, 1, 2}, {40, 10, 30}, {0, 0, 800}, {10, 10, 50}};
  for (const auto& c : grandes) {
    const int mmax = std::max(1, c.M);
    EXPECT_LE(kWASubproblema + LongitudMCSUBQ(c.M, c.ME, c.N + 1), LongitudWAQL(c.M, c.ME, c.N) - mmax)
        << c.M << " " << c.ME << " " << c.N;
  }
}

}  // namespace
}  // namespace korvane::prueba
