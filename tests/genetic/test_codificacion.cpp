// The GA's random numbers, the binary encoding of its parameters and the discrete values.
#include <cmath>

#include "genetic/aleatorio.h"
#include "genetic/entorno_ag.h"
#include "platform/kit/kit.h"

namespace korvane::prueba {
namespace {

using Codificacion = ConAG;

// The integers a of the first draws after a start (r = a / 4,000,000), derived by hand from the
// generator's definition.
TEST(AleatorioAG, ReferenceDrawsOfThreeSeeds) {
  struct Caso {
    int semilla;
    std::vector<long long> a;
  };
  const Caso casos[] = {
      {-10000, {2810620, 467028, 3011063, 3338452, 3901088, 1519399, 189743, 3967683}},
      {-1, {134118, 927393, 3638192, 1542545, 3565914, 397567, 823850, 3372683}},
      {-5, {1348110, 1368853, 3306708, 2078917, 3265218, 2630239, 3640278, 992683}},
  };
  for (const Caso& c : casos) {
    int s = c.semilla;
    for (std::size_t i = 0; i < c.a.size(); ++i) {
      double r = 0;
      AleatorioAG(s, r);
      EXPECT_EQ(std::llround(r * 4e6), c.a[i]) << c.semilla << " draw " << i + 1;
      EXPECT_DOUBLE_EQ(r, c.a[i] * 2.5e-7);
      EXPECT_EQ(s, 1);
    }
  }
}

TEST(AleatorioAG, ANegativeSeedStartsAgainAndLargeSeedsStayInRange) {
  int s = -1;
  double r1 = 0, r2 = 0, r = 0;
  AleatorioAG(s, r1);
  AleatorioAG(s, r);
  s = -1;
  AleatorioAG(s, r2);
  EXPECT_EQ(r1, r2);
  EXPECT_EQ(s, 1);
  // A seed beyond the generator's offset: every number in [0, 1), a multiple of 1/4,000,000.
  for (int semilla : {-2147483647, -1618034, -400000000, std::numeric_limits<int>::min()}) {
    s = semilla;
    bool dentro = true, multiplo = true;
    for (int i = 0; i < 1000000; ++i) {
      AleatorioAG(s, r);
      dentro = dentro && r >= 0.0 && r < 1.0;
      multiplo = multiplo && std::fabs(r * 4e6 - std::round(r * 4e6)) < 1e-6;
    }
    EXPECT_TRUE(dentro) << semilla;
    EXPECT_TRUE(multiplo) << semilla;
  }
}

// The inner loops compare the generator's integer with a threshold: the same answer as the
// comparison of its number, for every integer.
TEST(AleatorioAG, IntegerThresholdsAnswerAsTheNumbers) {
  for (double p : {0.0, 1e-9, 0.001, 0.02, 0.05, 0.3, 0.5, 0.6, 0.7, 0.999999875, 1.0}) {
    const int h = ag::hasta(p), d = ag::desde(p);
    bool igual = true;
    for (int a = 0; a < 4000000 && igual; ++a)
      igual = ((a * 2.5e-7 <= p) == (a <= h)) && ((a * 2.5e-7 >= p) == (a >= d));
    EXPECT_TRUE(igual) << p;
  }
}

TEST_F(Codificacion, BitsDecodeMostSignificantFirstAndEncodeBack) {
  parametros({{0.0, 7.0, 8}, {10.0, 20.0, 5}, {-1.0, 1.0, 1024}});
  codifica();
  EXPECT_EQ(codificacionAG.NBITSPAR(1), 3);
  EXPECT_EQ(codificacionAG.NBITSPAR(2), 3);  // 5 values: 3 bits
  EXPECT_EQ(codificacionAG.NBITSPAR(3), 10);
  EXPECT_EQ(comunAG.LONCROM, 16);
  EXPECT_DOUBLE_EQ(codificacionAG.PARINCR(2), 2.5);
  std::int32_t* c = poblacionAG.CROMPAD.columna(1);
  c[0] = 1, c[1] = 0, c[2] = 1;
  EXPECT_EQ(EnteroParametroAG(c, 1), 5);
  DecodificaAG(1, poblacionAG.PARPAD, poblacionAG.CROMPAD);
  EXPECT_DOUBLE_EQ(poblacionAG.PARPAD(1, 1), 5.0);
  // encode(decode(n)) = n for every integer of the continuous parameter of 1024 values.
  for (long long n = 0; n < 1024; ++n) {
    PonEnteroParametroAG(c, 3, n);
    DecodificaAG(1, poblacionAG.PARPAD, poblacionAG.CROMPAD);
    PonEnteroParametroAG(c, 3, 0);
    CodificaAG(1, 3, poblacionAG.PARPAD, poblacionAG.CROMPAD);
    ASSERT_EQ(EnteroParametroAG(c, 3), n);
  }
  // Below the base: all zeros; above the largest pattern: all ones.
  poblacionAG.PARPAD(1, 1) = -3.0;
  CodificaAG(1, 1, poblacionAG.PARPAD, poblacionAG.CROMPAD);
  EXPECT_EQ(EnteroParametroAG(c, 1), 0);
  poblacionAG.PARPAD(1, 1) = 99.0;
  CodificaAG(1, 1, poblacionAG.PARPAD, poblacionAG.CROMPAD);
  EXPECT_EQ(EnteroParametroAG(c, 1), 7);
}

TEST_F(Codificacion, PatternsBeyondTheAllowedValuesAreReplacedAmongThem) {
  parametros({{0.0, 4.0, 5}});
  comunAG.NPOPSIZ = 400;
  comunAG.NOWRITE = 0;
  codifica();
  std::array<int, 8> vistos{};
  for (int j = 1; j <= comunAG.NPOPSIZ; ++j) {
    const long long n = EnteroParametroAG(poblacionAG.CROMPAD.columna(j), 1);
    ASSERT_LE(n, 4) << j;
    ++vistos[static_cast<std::size_t>(n)];
    EXPECT_DOUBLE_EQ(poblacionAG.PARPAD(1, j), static_cast<double>(n));
  }
  for (int n = 0; n < 5; ++n) EXPECT_GT(vistos[static_cast<std::size_t>(n)], 40) << n;
  EXPECT_NE(evolucion().find("*** Parameter adjustment to individual "), std::string::npos);
}

TEST_F(Codificacion, DiscreteValues) {
  struct Caso {
    int n, nposibl;
    const char* tipo;
    double valcont;
    const char* modo;
    double valor;
    int fuera;
  };
  const Caso casos[] = {
      {4, 8, "ESP1", 0.0, "ENT ", 1.5, 0},    {4, 5, "ESP1", 0.0, "ENT ", 3.0, 0},
      {0, 8, "ESP1", 0.0, "ENT ", 0.6, 0},    {0, 0, "SRIG", 260.0, "ENT ", 250.0, 0},
      {0, 0, "SRIG", 1200.0, "ENT ", 1000.0, 0}, {0, 0, "SRIG", 100.0, "ENT ", 100.0, 0},
      {0, 0, "SRIG", 145.0, "ENT ", 142.0, 0}, {0, 0, "NENT", 7.9, "ENT ", 7.0, 0},
      {0, 0, "Camp", 33.5, "REAL", 33.5, 0},  {0, 0, "Camp", 2.0, "REAL", 2.13, 0},
      {0, 0, "AISC", 3.4, "REAL", 3.4, 0},    {63, 64, "Camp", 0.0, "ENT ", 33.5, 0},
  };
  for (const Caso& c : casos) {
    double v = -1, vmax = -1;
    int fuera = -1;
    EXPECT_EQ(ConvVB_VD(c.n, c.nposibl, c.tipo, c.valcont, v, fuera, vmax, c.modo), 0) << c.tipo;
    EXPECT_DOUBLE_EQ(v, c.valor) << c.tipo << " " << c.n << " " << c.valcont;
    EXPECT_EQ(fuera, c.fuera);
  }
  double v = -7, vmax = 0;
  int fuera = 0;
  EXPECT_EQ(ConvVB_VD(0, 0, "Camp", 40.0, v, fuera, vmax, "REAL"), 0);
  EXPECT_EQ(fuera, 1);
  EXPECT_DOUBLE_EQ(vmax, 33.5);
  EXPECT_DOUBLE_EQ(v, -7);
  // An index beyond the table, int(41 x 0.9999 x 8 / 20) = 16: the largest value and the four
  // lines, which name entry 17.
  EXPECT_EQ(ConvVB_VD(40, 20, "ESP1", 0.0, v, fuera, vmax, "ENT "), 0);
  EXPECT_EQ(fuera, 1);
  EXPECT_DOUBLE_EQ(vmax, 3.0);
  EXPECT_TRUE(hayAviso("   No hay valor discreto == kVD=   17"));
  EXPECT_TRUE(hayAviso("   Valor discreto máximo=    3.0000"));
  // An unknown kind or mode sets nothing and says so.
  v = -7;
  EXPECT_EQ(ConvVB_VD(1, 8, "XXXX", 1.0, v, fuera, vmax, "ENT "), 1);
  EXPECT_EQ(ConvVB_VD(1, 8, "ESP1", 1.0, v, fuera, vmax, "OTRO"), 1);
  EXPECT_DOUBLE_EQ(v, -7);
  EXPECT_TRUE(hayAviso("   Tipo de discretización no válida: XXXX"));
}

TEST_F(Codificacion, CatalogueParametersDecodeToTheirTableAndRefuseUnknownKinds) {
  parametros({{0.0, 7.0, 8, "ESP1"}, {0.0, 1.0, 2, "No"}});
  codifica();
  std::int32_t* c = poblacionAG.CROMPAD.columna(1);
  PonEnteroParametroAG(c, 1, 4);
  DecodificaAG(1, poblacionAG.PARPAD, poblacionAG.CROMPAD);
  EXPECT_DOUBLE_EQ(poblacionAG.PARPAD(1, 1), 1.5);
  EXPECT_EQ(CompruebaTiposAG(), 0);
  codificacionAG.tipo(2).pon("CUAL");
  EXPECT_EQ(CompruebaTiposAG(), 1);
  EXPECT_EQ(EstadoProceso, 1);
  EstadoProceso = 0;
  codificacionAG.tipo(2).pon("CONT");
  comunAG.TIPODISC.pon("MIXT");
  EXPECT_EQ(CompruebaTiposAG(), 1);
}

// Sixty parameters of 2^30 values are the longest chromosome there can be: 1800 bits.
TEST_F(Codificacion, TheLongestChromosomeIsAccepted) {
  parametros(std::vector<Parametro>(60, Parametro{0.0, 1.0, 1 << 30}));
  comunAG.NPOPSIZ = 2;
  codifica();
  EXPECT_EQ(comunAG.LONCROM, 1800);
  EXPECT_EQ(codificacionAG.BITINICIAL(60), 1771);
}

}  // namespace
}  // namespace korvane::prueba
