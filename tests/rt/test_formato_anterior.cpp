// The formatter gives the bytes of the one it replaced (every field through snprintf, the
// format parsed on every call), over a large table of values and edit items: rounding ties,
// huge and tiny values, subnormals, negative zero, infinities, fields too narrow, groups,
// repeat counts and records that start again.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/rt/formato.h"
#include "rt/formato_anterior.h"

using namespace korvane::rt;

namespace {

// Values chosen where digits are hard: exact ties of binary fractions, decimal halves that
// are not exact, carries into a new digit, the ends of the double range.
std::vector<double> valoresDificiles() {
  std::vector<double> v = {0.0,     -0.0,     0.5,      1.5,      2.5,      -2.5,     0.125,
                           0.0625,  0.375,    1.005,    0.15,     0.25,     0.35,     0.45,
                           9.9995,  99.995,   999.5,    9.5,      0.95,     0.995,    0.9995,
                           9.99996, 1.0,      10.0,     100.0,    1.0e5,    2.1e5,    1.0e10,
                           1.0e15,  1.0e16,   1.0e17,   1.0e22,   1.0e100,  1.0e120,  1.0e300,
                           1.0e-5,  1.0e-10,  1.0e-99,  1.0e-100, 1.0e-300, 1.0e-310, 4.9e-324,
                           1.0 / 3, 2.0 / 3,  3.14159,  2.718281828459045,   1234.5,   1234.567,
                           0.1,     0.2,      0.3,      0.7,      -0.004,   -0.005,   0.0049999};
  const double extremos[] = {std::numeric_limits<double>::max(), std::numeric_limits<double>::min(),
                             std::numeric_limits<double>::denorm_min(),
                             std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN(),
                             std::nextafter(0.5, 0.0), std::nextafter(0.5, 1.0),
                             std::nextafter(2.5, 0.0), std::nextafter(2.5, 3.0)};
  for (double x : extremos) {
    v.push_back(x);
    v.push_back(-x);
  }
  // Halves at every decimal place that a field keeps: n + 0.5 scaled, and its neighbours.
  for (int p = -12; p <= 12; ++p)
    for (double m : {1.5, 2.5, 12.5, 0.5, 4.5, 9.5, 99.5}) {
      const double x = m * std::pow(10.0, p);
      v.push_back(x);
      v.push_back(std::nextafter(x, 0.0));
      v.push_back(std::nextafter(x, 1e308));
      v.push_back(-x);
    }
  return v;
}

// The edit items and the listing layouts that the program uses, with the edge forms.
const char* const kFormatos[] = {
    "(F6.2)",     "(F8.3)",     "(F5.0)",     "(F4.2)",     "(F3.2)",      "(F3.1)",
    "(F24.20)",   "(F12.4)",    "(0PF7.4)",   "(0PF7.2)",   "(1PF10.3)",   "(-1PF10.3)",
    "(2PF12.3)",  "(E12.4)",    "(E10.4)",    "(E9.4)",     "(E8.4)",      "(E6.1)",
    "(E12.4E3)",  "(E10.3E1)",  "(E13.5E4)",  "(1PE11.3)",  "(1PE12.4)",   "(1PE10.3)",
    "(1PE13.6)",  "(1PE15.7)",  "(2PE12.4)",  "(-1PE12.4)", "(5PE12.4)",   "(-4PE12.4)",
    "(D12.4)",    "(1PD14.6)",  "(ES12.4)",   "(ES9.2E1)",  "(EN12.4)",    "(EN14.3E3)",
    "(G12.4)",    "(G10.3)",    "(G8.2)",     "(G12.4E3)",  "(G15.7)",     "(G6.1)",
    "(1PG12.4)",  "(G12.0)",    "(F40.30)",   "(E50.40)",
};

const char* const kListados[] = {
    "(1X,I6,6(1PE12.4))",
    "(I5,1X,I5,1X,I5,1X,I5,1X,I5,1X,E12.4,2(I5))",
    "(9X,A6,1X,1PE10.3,3(1X,0PF7.4),3(1X,0PF7.2)/)",
    "(7X,I5,10X,1PE15.7)",
    "(6(1X,I4),1(1X,I6),1X,4(1PE10.3))",
    "(4X,I5,3X,3(1PE13.6,' '))",
    "(2X,I5,2I5,1(1X,1PE11.3))",
    "(1X,I5,I5,1X,3(1PE11.3),1X,3(1PE11.3)/6X,I5,1X,3(1PE11.3),1X,3(1PE11.3))",
    "(1X,A8/1X,A8,1X,I4,6(1PE11.4))",
    "(1X,I6,3F12.4,2(1PE13.5))",
    "(2X,I5.3,T20,F8.2,2X,L3,1X,A)",
    "(I3,2(F6.1,E9.2))",
};

void comparaUno(const std::string& f, const std::vector<Valor>& v) {
  ASSERT_EQ(formatea(f, v), anterior::formatea(f, v)) << f;
}

}  // namespace

TEST(FormatoComoElAnterior, CadaCampoSobreValoresDificilesYAleatorios) {
  std::vector<double> valores = valoresDificiles();
  // Random values over the whole range of magnitudes, and random mantissas at the magnitudes
  // of a structure's results.
  std::mt19937_64 g(20261228);
  std::uniform_real_distribution<double> expo(-320.0, 308.0), mant(-10.0, 10.0), cerca(-8.0, 8.0);
  for (int i = 0; i < 4000; ++i) valores.push_back((i % 2 ? -1 : 1) * std::pow(10.0, expo(g)));
  for (int i = 0; i < 6000; ++i) valores.push_back(mant(g) * std::pow(10.0, std::round(cerca(g))));
  // Bit patterns: every kind of double, subnormals and the ends of the exponent included.
  for (int i = 0; i < 2000; ++i) {
    const std::uint64_t b = g();
    double x;
    std::memcpy(&x, &b, sizeof x);
    valores.push_back(x);
  }
  for (const char* f : kFormatos)
    for (double x : valores) comparaUno(f, {x});
  // Integers through the real items, and the integer items.
  for (const char* f : {"(I5)", "(I3)", "(I1)", "(I5.3)", "(I3.0)", "(I12)", "(F8.2)", "(E12.4)", "(G10.3)"})
    for (long long n : {0LL, 1LL, -1LL, 7LL, -7LL, 999LL, 1000LL, -1234LL, 99999LL, 100000LL,
                        123456789012LL, std::numeric_limits<long long>::max(),
                        std::numeric_limits<long long>::min()})
      comparaUno(f, {n});
}

TEST(FormatoComoElAnterior, LineasDeLosListadosYFormatosMalos) {
  std::mt19937_64 g(73);
  std::uniform_real_distribution<double> mant(-1.0, 1.0), cerca(-9.0, 9.0);
  std::uniform_int_distribution<long long> ent(-200000, 200000);
  const std::string_view textos[] = {"NUDO", "BARRA12", "", "ABCDEFGHIJ"};
  for (const char* f : kListados) {
    // Values as the items ask for them, and as many again so that the records start again.
    for (int caso = 0; caso < 300; ++caso) {
      std::vector<Valor> v;
      const int n = 1 + caso % 40;
      for (int k = 0; k < n; ++k) {
        switch ((k + caso) % 5) {
          case 0: v.emplace_back(ent(g)); break;
          case 1: v.emplace_back(textos[k % 4]); break;
          case 2: v.emplace_back(k % 2 == 0); break;
          default: v.emplace_back(mant(g) * std::pow(10.0, std::round(cerca(g))));
        }
      }
      comparaUno(f, v);
    }
  }
  // Malformed formats give the same record saying what is wrong, and so do formats without
  // fields for the values.
  for (const char* f : {"(I5", "I5)", "(Q5)", "(F5)", "(E12.4E0)", "('abc)", "(0X)", "(-I5)",
                        "(3P)", "(T0)", "('sin campos')", "()", ""})
    comparaUno(f, {1LL, 2.5});
}

// The parsed formats are kept: many different formats, more than are kept at once, each
// asked for again after the others, give what they gave the first time.
TEST(FormatoComoElAnterior, FormatosGuardadosNoSeConfunden) {
  for (int vuelta = 0; vuelta < 2; ++vuelta)
    for (int w = 1; w <= 5000; ++w) {
      const std::string f = "(I" + std::to_string(w % 60 + 1) + ",F" + std::to_string(w / 60 + 4) + ".2)";
      const std::vector<Valor> v = {static_cast<long long>(w), w * 0.125};
      ASSERT_EQ(formatea(f, v), anterior::formatea(f, v)) << f;
    }
}
