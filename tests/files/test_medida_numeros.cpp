/*
 * Pins unit labels, conversion factors, fixed-width number output and digit packing to literal
 * expected values. The routines under test return 0 on success and 1 on refusal, and hand their
 * result back through an argument, so many tests preset that argument to tell a written result
 * from an untouched one. Both fixtures derive from ConArchivos, and the tests read the reported
 * messages back with contenido(".err"). Message checks come after the calls that provoke them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "entorno.h"

using namespace korvane;
using korvane::prueba::ConArchivos;

namespace {

class Medida : public ConArchivos {};

// Labels of the eight magnitudes in the eight systems: length, area, section modulus,
// inertia, force per length, force, stress, weight per volume.
TEST_F(Medida, EtiquetasDeCadaSistema) {
  // Same order as the columns of each row in tabla: index m picks both the magnitude and its
  // expected label, so reordering one list means reordering the other.
  const char* magnitudes[] = {"LONGITUD", "AREA",   "MOD_RESI", "MOM_INER",
                              "PESO_UL",  "FUERZA", "TENSION",  "PESO_ESP"};
  struct Fila {
    const char* sistema;
    const char* etiquetas[8];
  };
  const Fila tabla[] = {
      {"SI", {"m", "m2", "m3", "m4", "N/m", "N", "N/m2", "N/m3"}},
      {"mkN", {"m", "m2", "m3", "m4", "kN/m", "kN", "kN/m2", "kN/m3"}},
      {"mmkN", {"mm", "mm2", "mm3", "mm4", "kN/mm", "kN", "kN/mm2", "kN/mm3"}},
      {"mkp", {"m", "m2", "m3", "m4", "kp/m", "kp", "kp/m2", "kp/m3"}},
      {"cmkp", {"cm", "cm2", "cm3", "cm4", "kp/cm", "kp", "kp/cm2", "kp/cm3"}},
      {"mt", {"m", "m2", "m3", "m4", "t/m", "t", "t/m2", "t/m3"}},
      {"cmkN", {"cm", "cm2", "cm3", "cm4", "kN/cm", "kN", "kN/cm2", "kN/cm3"}},
      {"US-B", {"in", "in2", "in3", "in4", "lb/in", "lb", "lb/in2", "lb/in3"}},
  };
  for (const Fila& f : tabla)
    for (int m = 0; m < 8; ++m) {
      std::string e;
      ASSERT_EQ(UNISIS(f.sistema, magnitudes[m], e), 0) << f.sistema << " " << magnitudes[m];
      EXPECT_EQ(e, rellena(f.etiquetas[m], 8)) << f.sistema << " " << magnitudes[m];
    }
  // A marker text: both refused calls below must leave the label argument as it was.
  std::string e = "sin tocar";
  // One bad name at a time: an unknown system with a valid magnitude, then the reverse. Each
  // message must quote the name that was not recognised.
  EXPECT_EQ(UNISIS("CGS", "LONGITUD", e), 1);
  EXPECT_EQ(UNISIS("SI", "VELOCIDA", e), 1);
  EXPECT_EQ(e, "sin tocar");
  EXPECT_NE(contenido(".err").find("(CGS)"), std::string::npos);
  EXPECT_NE(contenido(".err").find("(VELOCIDA)"), std::string::npos);
}

// Factors from the base sizes: cm = 0.01 m, mm = 0.001 m, in = 0.0254 m, kp = 9.80665 N,
// t = 1000 kp, lb = 4.4482216152605 N.
TEST_F(Medida, FactoresEntreUnidades) {
  struct Caso {
    const char* de;
    const char* a;
    double factor;
  };
  // The factor multiplies a value in the first unit to give the second. For kN*m to kp*cm, 1000
  // N*m over 9.80665 * 0.01 N*m gives about 10197.16.
  const Caso casos[] = {
      {"cm", "m", 0.01},
      {"kp/cm2", "t/m2", 10.0},            // 9.80665e4 Pa / 9.80665e3 Pa
      {"cm4", "m4", 1e-8},
      {"kN*m", "kp*cm", 1000.0 / (9.80665 * 0.01)},
      {"KN*M", "kp*CM", 1000.0 / (9.80665 * 0.01)},  // any case
      {"in", "mm", 25.4},
      {"lb", "N", 4.4482216152605},
      {"N/mm2", "kN/m2", 1000.0},          // 1 MPa = 1000 kPa
      {"t/m3", "kN/m3", 9.80665},
      {"lb/in2", "N/m2", 4.4482216152605 / (0.0254 * 0.0254)},
      {"m", "m", 1.0},
      {"Adim", "Adim", 1.0},
  };
  for (const Caso& c : casos) {
    double f = 0;
    ASSERT_EQ(FACUNI(c.de, c.a, f), 0) << c.de << " -> " << c.a;
    // The ratio makes the tolerance relative. An absolute 1e-12 on the cm4 to m4 factor of 1e-8
    // would let through an error of one part in 10,000.
    EXPECT_NEAR(f / c.factor, 1.0, 1e-12) << c.de << " -> " << c.a;
  }
}

TEST_F(Medida, UnidadDesconocidaONoHomogeneaSeRechaza) {
  // Stays 7.0 through all five refusals, which the check after them confirms.
  double f = 7.0;
  // Both units are known here but measure different things, so the message names the pair; the
  // calls below fail on a single unknown name instead.
  EXPECT_EQ(FACUNI("m", "kp", f), 1);
  EXPECT_EQ(FACUNI("kgf", "N", f), 1);
  EXPECT_EQ(FACUNI("kN", "kN/m/m", f), 1);
  EXPECT_EQ(FACSIS("pulgada", "SI", f), 1);
  EXPECT_EQ(FACSIS("m", "CGS", f), 1);
  EXPECT_EQ(f, 7.0);
  std::string err = contenido(".err");
  EXPECT_NE(err.find("no homogéneas (m, kp)"), std::string::npos);
  EXPECT_NE(err.find("unidad de medida desconocida (kgf)"), std::string::npos);
  EXPECT_NE(err.find("unidad de medida desconocida (kN/m/m)"), std::string::npos);
  EXPECT_NE(err.find("unidad de medida desconocida (pulgada)"), std::string::npos);
  EXPECT_NE(err.find("sistema de unidades desconocido (CGS)"), std::string::npos);
}

TEST_F(Medida, FactorHaciaUnSistema) {
  struct Caso {
    const char* unidad;
    const char* sistema;
    double factor;
  };
  // The target is the system's own unit for the same magnitude: 1 m becomes 100 in cmkp, and 1 kN
  // becomes about 224.81 lb in US-B.
  const Caso casos[] = {
      {"m", "cmkp", 100.0},     {"CM", "mt", 0.01},  {"KP", "mkp", 1.0},
      {"cm4", "mkN", 1e-8},     // a metre system: the centimetre inertia scaled by 1e-8
      {"cm4", "cmkp", 1.0},     {"kp/cm2", "mkN", 98.0665},  // 9.80665e4 Pa in kN/m2
      {"kN", "US-B", 1000.0 / 4.4482216152605},
  };
  for (const Caso& c : casos) {
    double f = 0;
    ASSERT_EQ(FACSIS(c.unidad, c.sistema, f), 0) << c.unidad << " in " << c.sistema;
    EXPECT_NEAR(f / c.factor, 1.0, 1e-12) << c.unidad << " in " << c.sistema;
  }
}

class Numeros : public ConArchivos {};

TEST_F(Numeros, EnterosYRealesEnUnaLinea) {
  std::string t = "abcdefgh";
  // Arguments are value, first column counted from 1, and width. Columns 3 to 6 are overwritten,
  // right-aligned, and the text around them survives.
  EXPECT_EQ(eslii(42, 3, 4, t), 0);
  EXPECT_EQ(t, "ab  42gh");
  t.clear();
  // An empty string grows to reach the field: four blanks, then columns 5 to 7 holding the zero.
  EXPECT_EQ(eslii(0, 5, 3, t, "D"), 0);
  EXPECT_EQ(t, "      0");
  t = "x";
  EXPECT_EQ(eslii(-7, 1, 2, t), 0);
  EXPECT_EQ(t, "-7");
  t = "..........";
  // Five digits do not fit in four columns, so the field alone is filled with asterisks and the
  // call returns 1.
  EXPECT_EQ(eslii(12345, 2, 4, t), 1);
  EXPECT_EQ(t, ".****.....");

  t.clear();
  EXPECT_EQ(eslir(3.14159f, 1, 8, 3, t), 0);
  EXPECT_EQ(t, "   3.142");
  t.clear();
  EXPECT_EQ(eslir(-0.5f, 3, 6, 2, t, "D"), 0);
  EXPECT_EQ(t, "   -0.50");
  t.clear();
  // With two decimals this needs eight characters, 12345.60, against a width of six.
  EXPECT_EQ(eslir(12345.6f, 1, 6, 2, t), 1);
  EXPECT_EQ(t, "******");
  // The whole text is compared, so the calls that succeeded must have written nothing. The two
  // messages do not raise the message count either.
  EXPECT_EQ(contenido(".err"),
            "***ERROR en eslii. Formato fuera de rango\n***ERROR Al insertar el numero real\n");
  EXPECT_EQ(MensajesContados(), 0);
}

TEST_F(Numeros, RealEnDoceCaracteres) {
  struct Caso {
    float valor;
    const char* texto;
  };
  // From 0.001 up to below 1e6 the notation is fixed, losing decimals as the integer part grows:
  // 999.900, 1000.00, 12345.6, 123456. with none. Outside that range comes an exponent with a
  // mantissa starting 0.1 to 0.9, except that 1e-33 of either sign prints as plain zero.
  const Caso casos[] = {
      {1e-33f, "         0.0"}, {-1e-33f, "         0.0"}, {0.0f, "         0.0"},
      {0.000999f, " 0.99900E-03"}, {0.001f, "       0.001"}, {999.9f, "     999.900"},
      {-2.5f, "      -2.500"}, {1000.0f, "     1000.00"}, {12345.6f, "     12345.6"},
      {123456.0f, "     123456."}, {1.0e6f, " 0.10000E+07"}, {-3.0e-5f, "-0.30000E-04"},
  };
  for (const Caso& c : casos) {
    std::string t;
    FMTREAL(t, c.valor);
    EXPECT_EQ(t, c.texto) << c.valor;
  }
}

TEST_F(Numeros, CodigosDeDigitos) {
  int a = 0, b = 0, c = 0, d = 0, e = 0, codigo = 1234;
  EXPECT_EQ(CODI4E(a, b, c, d, codigo, "DEC_1"), 0);
  EXPECT_EQ((std::vector<int>{a, b, c, d}), (std::vector<int>{1, 2, 3, 4}));
  // Short codes decode with leading zeros, so the last argument receives the units digit.
  codigo = 5;
  EXPECT_EQ(CODI4E(a, b, c, d, codigo, "DEC_1"), 0);
  EXPECT_EQ((std::vector<int>{a, b, c, d}), (std::vector<int>{0, 0, 0, 5}));
  EXPECT_EQ(CODI4E(a, b, c, d, codigo, "COD_1"), 1);

  // Packs one decimal digit per argument, first one highest: 10000 + 0 + 300 + 0 + 9 = 10309.
  a = 1, b = 0, c = 3, d = 0, e = 9;
  EXPECT_EQ(codi5e(a, b, c, d, e, codigo, "CODI"), 0);
  EXPECT_EQ(codigo, 10309);
  codigo = 54321;
  EXPECT_EQ(codi5e(a, b, c, d, e, codigo, "DECO"), 0);
  EXPECT_EQ((std::vector<int>{a, b, c, d, e}), (std::vector<int>{5, 4, 3, 2, 1}));
}

TEST_F(Numeros, ParesDeEnterosYRealesCodificados) {
  const int pares[][2] = {{0, 0},     {1, 0},     {0, -5},     {-1, 9999},  {9999, 9999},
                          {-9999, -9999}, {3, -9999}, {-3, 1}, {9999, -9999}};
  for (const auto& p : pares) {
    int a = p[0], b = p[1], codigo = 0;
    ASSERT_EQ(CODI2E(a, b, codigo, "COD_4"), 0);
    // 77 appears in none of the pairs, so an output left unwritten would show.
    int a2 = 77, b2 = 77;
    ASSERT_EQ(CODI2E(a2, b2, codigo, "DEC_4"), 0);
    EXPECT_EQ(a2, p[0]) << p[0] << "," << p[1];
    EXPECT_EQ(b2, p[1]) << p[0] << "," << p[1];
  }
  // A direct coordinate (1, s) never codes as one of the kind codes 0, 2..10 stored beside it.
  for (int s = -9999; s <= 9999; ++s) {
    int a = 1, b = s, codigo = 0;
    ASSERT_EQ(CODI2E(a, b, codigo, "COD_4"), 0) << s;
    ASSERT_FALSE(codigo == 0 || (codigo >= 2 && codigo <= 10)) << s;
  }
  // One past 9999, the largest magnitude the round trips above use.
  int a = 10000, b = 0, codigo = 0;
  EXPECT_EQ(CODI2E(a, b, codigo, "COD_4"), 1);

  // The code is the value times 1e7, sign kept, so seven decimals survive and magnitudes above
  // roughly 214.7 overflow a 32-bit integer.
  double v = 0.1234567;
  EXPECT_EQ(CODIRE(v, codigo, "CODIF"), 0);
  EXPECT_EQ(codigo, 1234567);
  v = -0.5;
  EXPECT_EQ(CODIRE(v, codigo, "CODIF"), 0);
  EXPECT_EQ(codigo, -5000000);
  codigo = 2500001;
  EXPECT_EQ(CODIRE(v, codigo, "DECOD"), 0);
  EXPECT_DOUBLE_EQ(v, 0.2500001);
  v = 300.0;  // 3e9 does not fit an integer
  EXPECT_EQ(CODIRE(v, codigo, "CODIF"), 1);
}

}  // namespace
