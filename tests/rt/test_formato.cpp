#include <gtest/gtest.h>

#include <vector>

#include "carpeta.h"
#include "platform/rt/formato.h"
#include "platform/rt/unidades.h"

using namespace korvane::rt;

namespace {

struct Caso {
  const char* formato;
  std::vector<Valor> valores;
  std::vector<std::string> registros;
};

}  // namespace

// Every expected string is worked out by hand from the rules of the edit items: the value
// rounded to the digits the item keeps (halves away from zero on the exact binary value),
// right-justified in the width, w asterisks when it does not fit.
TEST(Formato, TablaDeCampos) {
  const Caso casos[] = {
      // I: sign, minimum digits, overflow.
      {"(I5)", {42LL}, {"   42"}},
      {"(I5)", {-42LL}, {"  -42"}},
      {"(I3)", {1234LL}, {"***"}},
      {"(I4)", {-1234LL}, {"****"}},
      {"(I5.3)", {7LL}, {"  007"}},
      {"(I5.3)", {-7LL}, {" -007"}},
      {"(I3.0)", {0LL}, {"   "}},
      {"(I1)", {0LL}, {"0"}},
      {"(I3)", {2.5}, {"***"}},  // a real is no integer
      // F: rounding, the minus of a negative value that rounds to zero, the optional zero.
      {"(F6.2)", {-0.004}, {" -0.00"}},
      {"(F8.3)", {3.14159}, {"   3.142"}},
      {"(F6.2)", {1234.567}, {"******"}},
      {"(F7.2)", {1234.567}, {"1234.57"}},
      {"(F4.2)", {0.5}, {"0.50"}},
      {"(F3.2)", {0.5}, {".50"}},
      {"(F5.0)", {2.5}, {"   3."}},
      {"(F8.2)", {0.125}, {"    0.13"}},
      {"(F8.2)", {-0.125}, {"   -0.13"}},
      {"(F6.2)", {3LL}, {"  3.00"}},
      {"(F6.3)", {0.0}, {" 0.000"}},
      {"(F10.3)", {1.0e10}, {"**********"}},
      // The double nearest 0.1 is 0.1000000000000000055511151231257827...
      {"(F24.20)", {0.1}, {"  0.10000000000000000555"}},
      // E and D: mantissa 0.dddd, exponent of two digits, of three without the letter.
      {"(E12.4)", {1234.5}, {"  0.1235E+04"}},
      {"(E12.4)", {-1234.5}, {" -0.1235E+04"}},
      {"(E10.4)", {-1234.5}, {"-.1235E+04"}},
      {"(E9.4)", {1234.5}, {".1235E+04"}},
      {"(E8.4)", {1234.5}, {"********"}},
      {"(E12.4)", {0.0}, {"  0.0000E+00"}},
      {"(E12.4)", {1.0e-5}, {"  0.1000E-04"}},
      {"(E12.4)", {9.99996}, {"  0.1000E+02"}},
      {"(E12.4)", {1.0e120}, {"  0.1000+121"}},
      {"(E12.4E3)", {1.0e120}, {" 0.1000E+121"}},
      {"(E12.4)", {-1.0e-300}, {" -0.1000-299"}},
      {"(E10.3E1)", {1.0e12}, {"**********"}},
      {"(D12.4)", {1234.5}, {"  0.1235D+04"}},
      // Carries into a new digit and a new exponent, an exact binary tie (away from zero, where
      // the printf family gives the even 2.2), values a hair either side of a half (1.0005 is
      // 1.000499999..., 0.0005 is 0.000500000...01), and the ends of the range.
      {"(1PE12.4)", {9.99996}, {"  1.0000E+01"}},
      {"(1PE11.3)", {9.9996e-10}, {"  1.000E-09"}},
      {"(F7.2)", {9.9951}, {"  10.00"}},
      {"(F7.2)", {-9.9951}, {" -10.00"}},
      {"(1PE10.1)", {2.25}, {"   2.3E+00"}},
      {"(1PE10.1)", {-2.25}, {"  -2.3E+00"}},
      {"(F8.3)", {1.0005}, {"   1.000"}},
      {"(F8.3)", {0.0005}, {"   0.001"}},
      {"(F8.3)", {-0.0005}, {"  -0.001"}},
      {"(1PE12.4)", {-0.0}, {"  0.0000E+00"}},
      {"(1PE12.4)", {1.7976931348623157e308}, {"  1.7977+308"}},
      {"(1PE12.4)", {4.9406564584124654e-324}, {"  4.9407-324"}},
      // kP: with E the mantissa moves, with F the value is scaled; it holds until changed.
      {"(1PE12.4)", {1234.5}, {"  1.2345E+03"}},
      {"(2PE12.4)", {1234.5}, {"  12.345E+02"}},
      {"(-1PE12.4)", {1234.5}, {"  0.0123E+05"}},
      {"(1PE12.4,E12.4)", {1234.5, 1234.5}, {"  1.2345E+03  1.2345E+03"}},
      {"(1P,E12.4,0P,E12.4)", {1234.5, 1234.5}, {"  1.2345E+03  0.1235E+04"}},
      {"(1PF8.2)", {1.5}, {"   15.00"}},
      // ES and EN.
      {"(ES12.4)", {1234.5}, {"  1.2345E+03"}},
      {"(ES10.2)", {0.000999}, {"  9.99E-04"}},
      {"(ES10.2)", {9.999}, {"  1.00E+01"}},
      {"(ES10.2)", {0.0}, {"  0.00E+00"}},
      {"(EN12.3)", {1234.5}, {"   1.235E+03"}},
      {"(EN12.3)", {0.0123}, {"  12.300E-03"}},
      {"(EN12.3)", {999.9996}, {"   1.000E+03"}},
      {"(EN12.3)", {123456.0}, {" 123.456E+03"}},
      // G: fixed form and four blanks while 0.1 <= rounded value < 10**d, else E.
      {"(G12.4)", {1234.5}, {"   1235.    "}},
      {"(G12.4)", {0.5}, {"  0.5000    "}},
      {"(G10.3)", {99.96}, {"  100.    "}},
      {"(G12.4)", {12345.0}, {"  0.1235E+05"}},
      {"(G12.4)", {0.01}, {"  0.1000E-01"}},
      {"(G12.4)", {0.0}, {"   0.000    "}},
      {"(G12.4E3)", {1.0e5}, {" 0.1000E+006"}},
      {"(G12.4)", {7LL}, {"           7"}},
      // A, L, X, T and literals.
      {"(A5)", {"ab"}, {"   ab"}},
      {"(A3)", {"abcdef"}, {"abc"}},
      {"(A)", {"Página"}, {"Página"}},
      {"(L3)", {true}, {"  T"}},
      {"(L1)", {0LL}, {"F"}},
      {"(1X,I3,2X,A)", {5LL, "kN"}, {"   5  kN"}},
      {"(T5,'x',T2,'y')", {}, {" y  x"}},
      {"('Nudo ',I4,' de ',I4)", {3LL, 10LL}, {"Nudo    3 de   10"}},
      {"('It''s',\"a\"\"b\")", {}, {"It'sa\"b"}},
      {"(I2,3X)", {1LL}, {" 1"}},
      {"1X,I5,F10.3", {1LL, 2.0}, {"     1     2.000"}},
      // "/", repeat counts and groups.
      {"(I3/I3)", {1LL, 2LL}, {"  1", "  2"}},
      {"(I2,/)", {1LL}, {" 1", ""}},
      {"(2I3)", {1LL, 2LL}, {"  1  2"}},
      {"(2(I2,'|'))", {1LL, 2LL}, {" 1| 2|"}},
      {"(I2,2/I2)", {1LL, 2LL}, {" 1", "", " 2"}},
      // The output ends at the first data item without a value; literals before it are written.
      {"(I3,' a',I3,' b')", {1LL}, {"  1 a"}},
      {"('Título')", {}, {"Título"}},
      {"(I5)", {}, {""}},
      // Reuse of the items while values remain: from the last outer group, or from the start.
      {"(I3)", {1LL, 2LL, 3LL}, {"  1", "  2", "  3"}},
      {"(2I3)", {1LL, 2LL, 3LL}, {"  1  2", "  3"}},
      {"('Cab',2(I2),' fin')", {1LL, 2LL, 3LL, 4LL, 5LL}, {"Cab 1 2 fin", " 3 4 fin", " 5"}},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(formatea(c.formato, c.valores), c.registros) << c.formato;
  }
}

TEST(Formato, FormatoMalFormado) {
  const char* malos[] = {"(I3,Q5)", "(I3", "I3)", "(F8)", "(E12)", "('abc)", "(0I3)", "(I)"};
  for (const char* f : malos) {
    auto r = formatea(f, {1LL});
    ASSERT_EQ(r.size(), 1u) << f;
    EXPECT_NE(r[0].find("Formato no válido"), std::string::npos) << f << ": " << r[0];
  }
  // Values left over and no field to take them: an error, not an endless record.
  auto r = formatea("(I3,('x'))", {1LL, 2LL});
  ASSERT_EQ(r.size(), 1u);
  EXPECT_NE(r[0].find("Formato no válido"), std::string::npos);
}

TEST(Formato, UnRegistroYEscrituraEnUnidad) {
  EXPECT_EQ(formatea1("(I2/I2)", {1LL, 2LL}), " 1\n 2");
  EXPECT_EQ(formatea1("(F5.1)", {1.25}), "  1.3");

  korvane::prueba::CarpetaTemporal dir;
  const std::string a = dir.archivo("listado.rst");
  ASSERT_EQ(abreUnidad(40, a, Forma::Formateado, Estado::Nuevo), 0);
  EXPECT_EQ(escribeFormato(40, "(' Página',I4/1X,A)", {7LL, "Cimentación"}), 0);
  ASSERT_EQ(cierraUnidad(40), 0);
  EXPECT_EQ(korvane::prueba::bytesDe(a), " P\xC3\xA1gina   7\n Cimentaci\xC3\xB3n\n");
  EXPECT_EQ(escribeFormato(40, "(I3)", {1LL}), 1);  // unit closed
}

TEST(Formato, ListaLibre) {
  EXPECT_EQ(listaLibre({1LL, 2.5, "ab", true, -3LL}), " 1 2.500000 ab T -3");
  EXPECT_EQ(listaLibre({1.0e10, 0.0}), " 0.1000000E+11 0.000000");
  EXPECT_EQ(listaLibre({}), "");
}
