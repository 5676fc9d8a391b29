// The genetic operators on small populations whose draws are known.
#include <numeric>

#include "genetic/entorno_ag.h"

namespace korvane::prueba {
namespace {

// Runs the genetic operators on populations small or regular enough for the outcome to be worked
// out by hand. Each test writes the shared settings in comunAG and the parents (CROMPAD) or
// children (CROMHIJ) in poblacionAG, calls an operator, and reads the result back from the same
// globals or from the notices and the evolution text. Tests that depend on exact draws first
// restart the generator, whose state lives outside the operators, so an operator that draws one
// number more or less changes what follows. Fitness and chromosome both carry the individual's
// number, which shows whether they moved together.
class Operadores : public ConAG {
 protected:
  // Individual j's chromosome: the bits of the number j (4 bits), its fitness j.
  void poblacionNumerada(int n) {
    comunAG.NPOPSIZ = n;
    comunAG.LONCROM = 4;
    for (int j = 1; j <= n; ++j) {
      // Most significant bit first, the order numero() reads back: j = 6 gives 0110. Four bits
      // hold numbers up to 15, so n must not exceed that.
      for (int b = 0; b < 4; ++b) poblacionAG.CROMPAD(b + 1, j) = (j >> (3 - b)) & 1;
      poblacionAG.APTITUD(j) = j;
    }
  }
  static int numero(const std::int32_t* c) { return 8 * c[0] + 4 * c[1] + 2 * c[2] + c[3]; }
  // The generator started at seed -1 (its first number, 134118 / 4e6, used up).
  static void empiezaEnMenosUno() {
    // The negative seed restarts the sequence. The local s can be dropped afterwards because the
    // position in the sequence is not kept in it; a later call with s = 1 simply continues.
    int s = -1;
    double r = 0;
    AleatorioAG(s, r);
  }
};

// After the start at -1 the next numbers are 927393, 3638192, 1542545 (/ 4e6): the shuffle
// exchanges 1 with 2 + int(3 x 0.2318) = 2, 2 with 3 + int(2 x 0.9095) = 4, 3 with 4. The
// fitness order becomes 2, 4, 1, 3: the first tournament takes position 2, the second 4.
TEST_F(Operadores, TournamentsOverAShuffledPopulation) {
  poblacionNumerada(4);
  empiezaEnMenosUno();
  // With 4 individuals, a counter of 4 leaves no whole pair ahead, so the first call has to
  // shuffle. It then plays positions 1 and 2 and leaves the counter at 3, the start of the next
  // pair.
  int elecciones = 4, mate = 0;
  TorneoAG(mate, elecciones);
  EXPECT_EQ(mate, 2);
  EXPECT_EQ(elecciones, 3);
  std::vector<int> orden;
  for (int j = 1; j <= 4; ++j) orden.push_back(static_cast<int>(poblacionAG.APTITUD(j)));
  EXPECT_EQ(orden, (std::vector<int>{2, 4, 1, 3}));
  for (int j = 1; j <= 4; ++j)  // the chromosomes moved with their fitness
    EXPECT_EQ(numero(poblacionAG.CROMPAD.columna(j)), orden[static_cast<std::size_t>(j - 1)]);
  TorneoAG(mate, elecciones);
  EXPECT_EQ(mate, 4);
  EXPECT_EQ(elecciones, 5);
  // The pairs are used up: the third tournament shuffles again with the three next draws
  // (3565914, 397567, 823850), so that the next number of the sequence is its eighth.
  int s = 1;
  double r = 0;
  // The counter comes in as 5, past the population. One draw went to the start and three to each
  // shuffle, seven in all, so a tournament that drew numbers of its own would make the check on
  // the eighth fail.
  TorneoAG(mate, elecciones);
  EXPECT_EQ(elecciones, 3);
  AleatorioAG(s, r);
  EXPECT_DOUBLE_EQ(r, 3372683 * 2.5e-7);
  // A tie goes to the second of the pair.
  poblacionAG.APTITUD(1) = poblacionAG.APTITUD(2) = 7.0;
  // A counter of 1 plays positions 1 and 2 as they stand; a shuffle here would move the tied pair
  // set just above.
  elecciones = 1;
  TorneoAG(mate, elecciones);
  EXPECT_EQ(mate, 2);
}

TEST_F(Operadores, SelectionCopiesTheWinnersAndRefusesOtherKinds) {
  poblacionNumerada(4);
  comunAG.NCHILD = 2;
  empiezaEnMenosUno();
  // The same start and counter as in the tournament test, hence the same winners, 2 and 4. These
  // are positions after the shuffle: the children receive the numbers 4 and 3, and must be
  // compared with the parents as they now stand.
  int elecciones = 4, m1 = 0, m2 = 0;
  SeleccionAG(elecciones, 1, m1, m2);
  EXPECT_EQ(m1, 2);
  EXPECT_EQ(m2, 4);
  EXPECT_EQ(numero(poblacionAG.CROMHIJ.columna(1)), numero(poblacionAG.CROMPAD.columna(2)));
  EXPECT_EQ(numero(poblacionAG.CROMHIJ.columna(2)), numero(poblacionAG.CROMPAD.columna(4)));
  comunAG.ISELECT = 2;
  SeleccionAG(elecciones, 1, m1, m2);
  EXPECT_EQ(EstadoProceso, 1);
  EXPECT_TRUE(hayAviso(" ERROR: type of selection =     2 not valid"));
}

TEST_F(Operadores, SinglePointCrossoverNeverCutsAtTheFirstBit) {
  comunAG.NPOPSIZ = 2;
  comunAG.LONCROM = 10;
  comunAG.PCROSS = 1.0;
  comunAG.IUNIFRM = 0;
  comunAG.NCHILD = 2;
  // Parents of all zeros and all ones make the origin of every child bit visible.
  for (int b = 1; b <= 10; ++b) poblacionAG.CROMPAD(b, 1) = 0, poblacionAG.CROMPAD(b, 2) = 1;
  empiezaEnMenosUno();
  std::array<int, 11> cortes{};
  for (int vez = 0; vez < 500; ++vez) {
    // The crossover changes the children in place, so both are set back to their parents before
    // each round; otherwise the cuts of earlier rounds would pile up.
    std::copy_n(poblacionAG.CROMPAD.columna(1), 10, poblacionAG.CROMHIJ.columna(1));
    std::copy_n(poblacionAG.CROMPAD.columna(2), 10, poblacionAG.CROMHIJ.columna(2));
    int cruces = 0, aceptado = 0;
    crosovr(cruces, 1, 1, 2, aceptado);
    ASSERT_EQ(cruces, 1);
    EXPECT_EQ(aceptado, 1);
    const std::int32_t* h1 = poblacionAG.CROMHIJ.columna(1);
    const std::int32_t* h2 = poblacionAG.CROMHIJ.columna(2);
    ASSERT_EQ(h1[0], 0);
    ASSERT_EQ(h2[0], 1);
    int corte = 1;
    while (corte < 10 && h1[corte] == 0) ++corte;
    for (int b = corte; b < 10; ++b) ASSERT_EQ(h1[b], 1);
    for (int b = 0; b < 10; ++b) ASSERT_EQ(h2[b], 1 - h1[b]);
    // corte is the zero-based index of the first exchanged bit, and the tally uses positions from
    // 1: a child 0001111111 gives corte 3 and counts under 4.
    ++cortes[static_cast<std::size_t>(corte + 1)];
  }
  // 500 rounds over nine cut positions give about 55 each if they are equally likely; 20 is a wide
  // margin.
  for (int c = 2; c <= 10; ++c) EXPECT_GT(cortes[static_cast<std::size_t>(c)], 20) << c;
}

TEST_F(Operadores, UniformCrossoverExchangesEachBitWithItsProbability) {
  comunAG.NPOPSIZ = 2;
  comunAG.LONCROM = 1000;
  comunAG.PCROSS = 0.3;
  comunAG.IUNIFRM = 1;
  for (int b = 1; b <= 1000; ++b) poblacionAG.CROMPAD(b, 1) = 0, poblacionAG.CROMPAD(b, 2) = 1;
  std::copy_n(poblacionAG.CROMPAD.columna(1), 1000, poblacionAG.CROMHIJ.columna(1));
  empiezaEnMenosUno();
  int cruces = 0, aceptado = 0;
  crosovr(cruces, 1, 1, 2, aceptado);
  const int unos = std::accumulate(poblacionAG.CROMHIJ.columna(1), poblacionAG.CROMHIJ.columna(1) + 1000, 0);
  // Child 1 began as all zeros, so each exchanged bit leaves a one and the sum must equal the
  // reported count. Here cruces counts bits, whereas in the single-point case it counted one per
  // crossover.
  EXPECT_EQ(unos, cruces);
  // The standard deviation is sqrt(1000 x 0.3 x 0.7), about 14.5, so 60 allows some four of them.
  EXPECT_NEAR(cruces, 300, 60);
}

TEST_F(Operadores, CreepMovesOneAllowedValue) {
  parametros({{0.0, 7.0, 8}, {0.0, 7.0, 8, "ESP1"}});
  comunAG.NPOPSIZ = 200;
  comunAG.ICREEP = 1;
  // Certain creep and no jump mutation: every parameter moves exactly one step, and only the
  // direction is left to chance.
  comunAG.PCREEP = 1.0;
  comunAG.PMUTATE = 0.0;
  comunAG.MITERFILTERM = 0;
  codifica();
  for (int j = 1; j <= 200; ++j) {
    PonEnteroParametroAG(poblacionAG.CROMHIJ.columna(j), 1, 7);  // at PARMAX
    PonEnteroParametroAG(poblacionAG.CROMHIJ.columna(j), 2, 3);  // catalogue entry 4 (1.2)
  }
  mutate();
  int arriba = 0;
  for (int j = 1; j <= 200; ++j) {
    const std::int32_t* h = poblacionAG.CROMHIJ.columna(j);
    EXPECT_EQ(EnteroParametroAG(h, 1), 6);  // PARMAX - PARINCR either way
    // The test never decodes the children, so mutate() itself must keep PARHIJ in step with the
    // changed bits.
    EXPECT_DOUBLE_EQ(poblacionAG.PARHIJ(1, j), 6.0);
    const long long n = EnteroParametroAG(h, 2);
    ASSERT_TRUE(n == 2 || n == 4) << n;
    EXPECT_DOUBLE_EQ(poblacionAG.PARHIJ(2, j), n == 2 ? 1.0 : 1.5);
    arriba += n == 4;
  }
  // About 100 of the 200 should go up, with a standard deviation near 7; the limits catch a
  // direction that is fixed or strongly biased.
  EXPECT_GT(arriba, 60);
  EXPECT_LT(arriba, 140);
  // At the lower end it turns back up.
  PonEnteroParametroAG(poblacionAG.CROMHIJ.columna(1), 1, 0);
  comunAG.NPOPSIZ = 1;
  mutate();
  EXPECT_EQ(EnteroParametroAG(poblacionAG.CROMHIJ.columna(1), 1), 1);
}

TEST_F(Operadores, JumpMutationAndItsLines) {
  comunAG.NPOPSIZ = 1;
  comunAG.LONCROM = 20;
  comunAG.PMUTATE = 1.0;
  comunAG.NOWRITE = 0;
  comunAG.MITERFILTERM = 3;  // the filter is off: one round only
  mutate();
  for (int b = 1; b <= 20; ++b) EXPECT_EQ(poblacionAG.CROMHIJ(b, 1), 1);
  const std::string evd = evolucion();
  EXPECT_NE(evd.find("*** Jump mutation performed on individual     1, chromosome  20 ***"),
            std::string::npos);
  EXPECT_NE(evd.find("  Number of Jump Mutations  =   20"), std::string::npos);
  EXPECT_NE(evd.find("  Number of Creep Mutations =    0"), std::string::npos);
}

// Two individuals 5 % of the range apart: separation 0.05, sharing 0.5, each share 0.75.
TEST_F(Operadores, SharingDividesByTheCrowding) {
  parametros({{0.0, 2.0, 1024}});
  comunAG.NPOPSIZ = 2;
  codifica();
  // The parameters are overwritten without touching the bits, since the sharing measures distance
  // on PARPAD. The range is 2, so 0.1 apart is 0.05 of it; the share is (1 + 0.5) / 2 = 0.75, and
  // 3 / 0.75 = 4.
  poblacionAG.PARPAD(1, 1) = 0.5;
  poblacionAG.PARPAD(1, 2) = 0.6;
  poblacionAG.APTITUD(1) = 3.0;
  poblacionAG.APTITUD(2) = 1.5;
  NichoAG();
  EXPECT_DOUBLE_EQ(poblacionAG.APTITUD(1), 4.0);
  EXPECT_DOUBLE_EQ(poblacionAG.APTITUD(2), 2.0);
  // Far apart, each is alone: its fitness times NPOPSIZ.
  poblacionAG.PARPAD(1, 2) = 1.9;
  NichoAG();
  // NichoAG works on the fitness in place, so this call starts from the 4.0 left by the first one:
  // alone, the share is 1/2 and 4 / 0.5 = 8.
  EXPECT_DOUBLE_EQ(poblacionAG.APTITUD(1), 8.0);
  // The only parameter is taken out of the distance, which leaves nothing to measure crowding by,
  // and the call is refused.
  comunAG.NICHFLG(1) = 0;
  NichoAG();
  EXPECT_EQ(EstadoProceso, 1);
  EXPECT_TRUE(hayAviso(" iniche= 1 y nichflag(:) = 0"));
}

TEST_F(Operadores, ElitismPutsTheBestBack) {
  comunAG.NPOPSIZ = 6;
  comunAG.LONCROM = 3;
  std::array<std::int32_t, kBitsMaxAG> mejor{}, valido{};
  // The best is 111, the best valid 100 and every child 010, so a copy found among the parents can
  // only have come from the elitism.
  mejor[0] = mejor[1] = mejor[2] = 1;
  valido[0] = 1;
  for (int j = 1; j <= 6; ++j) poblacionAG.CROMHIJ(2, j) = 1;  // 010 in every child
  auto copias = [&](const std::array<std::int32_t, kBitsMaxAG>& x) {
    int n = 0;
    for (int j = 1; j <= 6; ++j) n += std::equal(x.begin(), x.begin() + 3, poblacionAG.CROMPAD.columna(j));
    return n;
  };
  struct Caso {
    int ielite, imejor, imejorvg, copiasMejor, copiasValido;
    const char* linea;
  };
  // Kind 1 restores the best, 2 the best valid and 3 both, in different places, since each is
  // still found once. When IMEJOR equals IMEJORVG they are the same individual and only one copy
  // is made.
  const Caso casos[] = {
      {0, 1, 2, 0, 0, nullptr},
      {1, 1, 2, 1, 0, " Elitist reproduction (best) to individual: "},
      {2, 1, 2, 0, 1, " Elitist reproduction (best valid) to individual: "},
      {3, 1, 2, 1, 1, " Elitist reproduction (best valid) to individual: "},
      {3, 4, 4, 1, 0, " Elitist reproduction (best = best valid) to individual: "},
  };
  empiezaEnMenosUno();
  for (const Caso& c : casos) {
    comunAG.IMEJOR = c.imejor;
    comunAG.IMEJORVG = c.imejorvg;
    NuevaGenAG(c.ielite, 1, 1, mejor.data(), valido.data());
    EXPECT_EQ(copias(mejor), c.copiasMejor) << c.ielite;
    EXPECT_EQ(copias(valido), c.copiasValido) << c.ielite;
    if (c.linea) {
      EXPECT_NE(evolucion().find(c.linea), std::string::npos) << c.ielite;
    }
  }
  // Best present among the children: no copy.
  poblacionAG.CROMHIJ(1, 3) = poblacionAG.CROMHIJ(3, 3) = 1;
  NuevaGenAG(1, 1, 1, mejor.data(), valido.data());
  EXPECT_EQ(copias(mejor), 1);
}

TEST_F(Operadores, MicroGARestartsAPopulationWithoutDiversity) {
  comunAG.NPOPSIZ = 5;
  comunAG.LONCROM = 40;
  comunAG.IELITE = 1;
  comunAG.MINDIFFRAC = 0.05;
  std::array<std::int32_t, kBitsMaxAG> mejor{};
  for (int b = 0; b < 40; b += 3) mejor[static_cast<std::size_t>(b)] = 1;
  // Every parent equals the best, so the differing fraction is 0, below MINDIFFRAC, and the
  // restart must follow.
  for (int j = 1; j <= 5; ++j) std::copy_n(mejor.begin(), 40, poblacionAG.CROMPAD.columna(j));
  empiezaEnMenosUno();
  MicroAG(7, 1, 1, mejor.data(), mejor.data());
  EXPECT_TRUE(hayAviso("difFrac=    0.000%"));
  EXPECT_TRUE(hayAviso("¡¡¡ Restart micro-population at generation    7 !!!"));
  EXPECT_NE(evolucion().find("¡¡¡ Restart micro-population at generation    7 !!!"), std::string::npos);
  // The restart keeps the best in column 1, which makes it the reference for counting differences
  // in the other four.
  EXPECT_TRUE(std::equal(mejor.begin(), mejor.begin() + 40, poblacionAG.CROMPAD.columna(1)));
  int distintos = 0;
  for (int j = 2; j <= 5; ++j)
    for (int b = 1; b <= 40; ++b) distintos += poblacionAG.CROMPAD(b, j) != mejor[static_cast<std::size_t>(b - 1)];
  // Four redrawn chromosomes of 40 bits should differ in about 80 of 160. More than 40 also means
  // a fraction above 0.25, well over the 0.05 limit, which the next call relies on.
  EXPECT_GT(distintos, 40);
  // Diverse enough now: no restart. frac = distintos / (4 x 40).
  MicroAG(8, 1, 1, mejor.data(), mejor.data());
  EXPECT_EQ(evolucion().find("generation    8"), std::string::npos);
  EXPECT_TRUE(hayAviso(rt::formatea1("'difFrac= ',F8.3,'%'", {100.0 * distintos / 160.0})));
}

}  // namespace
}  // namespace korvane::prueba
