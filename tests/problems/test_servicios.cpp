// The routines of the stepped foundation and the plate girder that the optimum sensitivities and
// the drawings use besides their evaluation: the parameter exchanges in both modes and the bad
// one, the fixed derivative answers of the foundation, and the symbols drawn on a segment.
#include <cmath>
#include <cstdio>

#include "platform/rt/texto.h"
#include "problems/entorno_problemas.h"

namespace korvane::prueba {
namespace {

const std::vector<double> kD8 = {0.3, 0.3, 0.5, 1.0, 1.0, 1.2, 0.01};

using Servicios = ConProblema;

TEST_F(Servicios, TheFoundationHandsTheSidesOfItsLegs) {
  ASSERT_EQ(cargaDiseno(fixtureProblema("cim2.kvz")), 0) << errores();
  comunCIM.LADOB0 = 1.2;
  int n = 0;
  double v = -1;
  SO_CIM2(n, v, "INIP");
  EXPECT_EQ(n, 2);
  struct Caso {
    int indice;
    double esperado;
  };
  for (const Caso c : {Caso{1, 1.5}, Caso{2, 1.2}, Caso{3, -1.0}, Caso{0, -1.0}}) {
    int i = c.indice;
    v = -1;
    SO_CIM2(i, v, "VP=P");
    EXPECT_EQ(v, c.esperado) << c.indice;
  }
  for (int i : {0, 3}) {
    v = 9;
    SO_CIM2(i, v, "P=VP");
  }
  EXPECT_EQ(comunCIM.LADOA0, 1.5);
  EXPECT_EQ(comunCIM.LADOB0, 1.2);
  int i = 1;
  v = 2.0;
  SO_CIM2(i, v, "P=VP");
  EXPECT_EQ(comunCIM.LADOA0, 2.0);
  EXPECT_EQ(EstadoProceso, 0);
  // The evaluation reads it: the lower step of the design (a1 = 2 (0.3 + 1.0) = 2.6) must cover
  // the stubs, a1min = LADOA0 + 2 x 0.20, so constraint 19 is (2.6 - 2.4) / 2.4 instead of
  // (2.6 - 1.9) / 1.9.
  const std::vector<double> r = evaluaCon(Efda_CIM2, kD8, dE("ICPD")[0], 0, {}, 7.0);
  EXPECT_NEAR(r[18], 0.2 / 2.4, 1e-12);
  // Another mode on the screen unit.
  ::testing::internal::CaptureStdout();
  i = 1;
  SO_CIM2(i, v, "XX");
  std::fflush(stdout);
  const std::string salida = utf8ACp1252(::testing::internal::GetCapturedStdout());
  EXPECT_NE(salida.find("\n\n ** ERROR ** \n Tipo de función = XX   = no válida\n"), std::string::npos) << salida;
  EXPECT_NE(EstadoProceso, 0);
  EXPECT_TRUE(contiene(errores(), "SO_CIM2")) << errores();
  EstadoProceso = 0;
}

TEST_F(Servicios, TheGirderHandsItsStrengthAndDeflectionRatio) {
  ASSERT_EQ(cargaDiseno(fixtureProblema("va10.kvz")), 0) << errores();
  comunVA10.flecha = 1.0 / 300;
  double p[2] = {0, 0};
  SOVA10(7, p, "VP=P", IFSAL);
  EXPECT_EQ(p[0], 2400);
  EXPECT_EQ(p[1], 1.0 / 300);
  p[0] = 2600;
  p[1] = 0.004;
  SOVA10(7, p, "P=VP", IFSAL);
  EXPECT_EQ(comunVA10.fyd, 2600);
  EXPECT_EQ(comunVA10.flecha, 0.004);
  EXPECT_EQ(EstadoProceso, 0);
  SOVA10(7, p, "ABCD", IFSAL);
  EXPECT_TRUE(contiene(rst(), "\n\n ** ERROR ** \n Tipo de funcion = ABCD = no válida\n")) << rst();
  EXPECT_NE(EstadoProceso, 0);
  EXPECT_EQ(comunVA10.fyd, 2600) << "nothing exchanged";
  EstadoProceso = 0;
}

TEST_F(Servicios, TheFoundationAnswersItsDerivativesWithFixedValues) {
  ASSERT_EQ(cargaDiseno(fixtureProblema("cim2.kvz")), 0) << errores();
  comunCIM.FCOSTE = 2.5;
  const int nrest = dE("ICPD")[0], nv = 7;
  std::vector<double> rest(static_cast<std::size_t>(nrest)), dfob(nv, 0.0), dres(static_cast<std::size_t>(nrest * nv), 0.0);
  std::vector<int> ires(static_cast<std::size_t>(nrest), 1), idfo(nv, 1), idres(static_cast<std::size_t>(nrest * nv), 1);
  // The first constraint along the second variable is not asked for.
  idres[static_cast<std::size_t>(nrest)] = 0;
  double fobj = 0;
  ArgumentosEvaluacion a;
  a.nvdis = nv;
  a.VDIS = kD8.data();
  a.nrest = nrest;
  a.FOBJ = &fobj;
  a.REST = rest.data();
  a.IRES = ires.data();
  a.DFOB = dfob.data();
  a.IDFO = idfo.data();
  a.DRES = dres.data();
  a.IDRES = idres.data();
  a.pideDF = a.pideDR = 1;
  ASSERT_EQ(Efda_CIM2(a), 0);
  EXPECT_EQ(dfob[0], 2.5);
  EXPECT_EQ(idfo[0], -1);
  for (int k = 1; k < nv; ++k) {
    EXPECT_EQ(dfob[static_cast<std::size_t>(k)], 0.0);
    EXPECT_EQ(idfo[static_cast<std::size_t>(k)], 1);
  }
  for (int p = 0; p < nrest * nv; ++p) {
    const bool fija = p == 0 || p == 2 * nrest;
    EXPECT_EQ(dres[static_cast<std::size_t>(p)], fija ? 1.0 : 0.0) << p;
    EXPECT_EQ(idres[static_cast<std::size_t>(p)], fija ? -1 : p == nrest ? 0 : 1) << p;
  }
  // Asked for nothing, nothing changes; a flag already answered stays.
  std::fill(dfob.begin(), dfob.end(), 0.0);
  a.pideDF = a.pideDR = 0;
  ASSERT_EQ(Efda_CIM2(a), 0);
  EXPECT_EQ(dfob[0], 0.0);
  a.pideDF = 1;
  ASSERT_EQ(Efda_CIM2(a), 0);
  EXPECT_EQ(dfob[0], 0.0) << "IDFO(1) is -1 already";
}

// A segment along x from (0, 0, 0) to (4, 0, 0): right of it, seen from above, is -y; its
// vertical plane rises along z. The step of size 2 and ratio 0.5 spans x 1 to 3 about the middle
// and 1 across; the ends of the segment are carried out by the same 1.
TEST(SimboloEje, SymbolCountsAndGeometryOfEachKind) {
  struct Caso {
    const char* tipo;
    std::array<float, 3> lado;
  } casos[] = {{"EADO", {0, -1, 0}}, {"EAIO", {0, 1, 0}}, {"EADV", {0, 0, 1}}, {"EAIV", {0, 0, -1}}};
  auto segmento = [] {
    DibujoProblema d;
    d.puntos.resize(2);
    d.puntos[0].numero = 1;
    d.puntos[1].numero = 2;
    d.puntos[1].x = 4;
    return d;
  };
  auto en = [](const DibujoProblema& d, int n, std::array<float, 3> e) {
    const auto& p = d.puntos[static_cast<std::size_t>(n - 1)];
    EXPECT_NEAR(p.x, e[0], 1e-6) << n;
    EXPECT_NEAR(p.y, e[1], 1e-6) << n;
    EXPECT_NEAR(p.z, e[2], 1e-6) << n;
  };
  {
    DibujoProblema d = segmento();
    std::vector<std::array<int, 4>> pol;
    ASSERT_TRUE(SimboloEje(d, pol, "SEJE", 1, 2, 2.0f, 0.5f, 7));
    ASSERT_EQ(d.puntos.size(), 4u);
    ASSERT_EQ(d.lineas.size(), 1u);
    EXPECT_TRUE(pol.empty());
    en(d, 3, {0, 0, 0});
    en(d, 4, {4, 0, 0});
    EXPECT_EQ(d.lineas[0].p1, 3);
    EXPECT_EQ(d.lineas[0].p2, 4);
    EXPECT_EQ(d.lineas[0].color1, 7);
    EXPECT_EQ(d.puntos[3].numero, 4);
  }
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tipo);
    DibujoProblema d = segmento();
    std::vector<std::array<int, 4>> pol;
    ASSERT_TRUE(SimboloEje(d, pol, c.tipo, 1, 2, 2.0f, 0.5f, 7));
    ASSERT_EQ(d.puntos.size(), 10u);
    ASSERT_EQ(d.lineas.size(), 6u);
    ASSERT_EQ(pol.size(), 1u);
    EXPECT_EQ(pol[0], (std::array<int, 4>{3, 4, 5, 6}));
    const auto& s = c.lado;
    en(d, 3, {1, 0, 0});
    en(d, 4, {3, 0, 0});
    en(d, 5, {3 + s[0], s[1], s[2]});
    en(d, 6, {1 + s[0], s[1], s[2]});
    en(d, 7, {0, 0, 0});
    en(d, 8, {s[0], s[1], s[2]});
    en(d, 9, {4, 0, 0});
    en(d, 10, {4 + s[0], s[1], s[2]});
    const std::array<std::array<int, 2>, 6> lineas = {{{3, 4}, {4, 5}, {5, 6}, {6, 3}, {7, 8}, {9, 10}}};
    for (std::size_t k = 0; k < 6; ++k) {
      EXPECT_EQ(d.lineas[k].p1, lineas[k][0]) << k;
      EXPECT_EQ(d.lineas[k].p2, lineas[k][1]) << k;
    }
    for (std::size_t k = 2; k < 10; ++k) EXPECT_EQ(d.puntos[k].tipo, 0);
  }
  // A vertical segment has no horizontal normal of its own: the flat step lies along x.
  {
    DibujoProblema d = segmento();
    d.puntos[1].x = 0;
    d.puntos[1].z = 4;
    std::vector<std::array<int, 4>> pol;
    ASSERT_TRUE(SimboloEje(d, pol, "EADO", 1, 2, 2.0f, 0.5f, 7));
    en(d, 5, {1, 0, 3});
  }
  // Another kind, or an end that is not a point, adds nothing.
  for (auto [tipo, p2] : {std::pair{"EAXO", 2}, std::pair{"SEJE", 3}}) {
    DibujoProblema d = segmento();
    std::vector<std::array<int, 4>> pol;
    EXPECT_FALSE(SimboloEje(d, pol, tipo, 1, p2, 2.0f, 0.5f, 7));
    EXPECT_EQ(d.puntos.size(), 2u);
    EXPECT_TRUE(d.lineas.empty());
    EXPECT_TRUE(pol.empty());
  }
}

}  // namespace
}  // namespace korvane::prueba
