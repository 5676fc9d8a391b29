// Reading of bar loads and thermal loads of a load state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "input/entorno.h"
#include "input/modelo2.h"
#include "memory/memory.h"

namespace korvane {
namespace {

// Feeds small blocks of input text to the readers of bar loads and thermal loads and checks what
// they leave in the store. The fixture creates the table TICA, writes the text as the data file
// and runs a reader for load state 1; the tests then look up tables by name. Bar loads are checked
// in NB01 (element and kind) and FB01 (values), thermal loads in NT01 and FT01, with the counts in
// TICA. Messages are read back from the .err and .avs files, and EstadoProceso carries failure
// from one reading to the next unless a test resets it.
class LecturaCargas : public prueba::ConDatos {
 protected:
  void SetUp() override {
    ConDatos::SetUp();
    int p = 0;
    ASSERT_EQ(CREA("TICA", "E", 6, 2, 1, p), 0);
  }
  // The closing ">FIN" line ends the block, so callers pass the load lines alone; after a complete
  // block the tests expect pendiente to be 1.
  void barras(const std::string& texto) {
    datos(texto + ">FIN\n");
    pendiente = 0;
    MLCARB(1, pendiente);
  }
  void termicas(const std::string& texto) {
    datos(texto + ">FIN\n");
    pendiente = 0;
    MLTERM(1, pendiente, error);
  }
  // Gives the second dimension of a table, which is the number of loads stored, or -1 when TAMANO
  // fails, as the tests expect when a block leaves no loads.
  static int n2(const char* a) {
    int n1 = 0, n2 = 0, n3 = 0, w = 0;
    std::string t;
    if (TAMANO(a, n1, n2, n3, t, w) != 0) return -1;
    return n2;
  }
  // Position i is 1-based and runs straight through the table, so load k of NB01 has its element
  // at 2k - 1 and its kind at 2k.
  static int e(const char* a, int i) {
    int p = 0;
    EXPECT_EQ(BUSCA(a, p), 0) << a;
    return enteroMD(p + i - 1);
  }
  static double d(const char* a, int i) {
    int p = 0;
    EXPECT_EQ(BUSCA(a, p), 0) << a;
    return dobleMD(p + i - 1);
  }
  // Value v (1..12) of bar load k (1-based).
  static double fb(int k, int v) { return d("FB01", 12 * (k - 1) + v); }
  std::string errores() {
    EXPECT_EQ(rt::confirma(IFERR), 0);
    return utf8ACp1252(prueba::bytesDe(base_ + ".err"));
  }
  std::string avisos() {
    EXPECT_EQ(rt::confirma(IFAVS), 0);
    return utf8ACp1252(prueba::bytesDe(base_ + ".avs"));
  }
  int pendiente = 0, error = 0;
};

TEST_F(LecturaCargas, FormasPosicionesYSumas) {
  // Seven load lines give six loads: only the two on element 7 with equal kind and lengths merge.
  // The third, starting at 1, stays apart.
  barras("UNIF 0 0\n7 0 -2\n7 0 -2\n"
         "UNIF 1 0\n7 0 -2\n"
         "PUNT 1.5\n9 0 0 3\n3 0 1\n"
         "TRIA CREC 1 2\n5 0 4\n"
         "TRD 0.5\n5 0 4\n");
  ASSERT_EQ(EstadoProceso, 0) << errores();
  EXPECT_EQ(pendiente, 1);
  ASSERT_EQ(n2("FB01"), 6);
  EXPECT_EQ(e("TICA", 3), 6);
  // Sorted by element, loads of one element in the order given.
  const int elementos[6] = {3, 5, 5, 7, 7, 9};
  const int formas[6] = {1, 3, 4, 2, 2, 1};
  for (int k = 1; k <= 6; ++k) {
    EXPECT_EQ(e("NB01", 2 * k - 1), elementos[k - 1]) << k;
    EXPECT_EQ(e("NB01", 2 * k), formas[k - 1]) << k;
  }
  EXPECT_DOUBLE_EQ(fb(4, 2), -4.0);  // the two equal loads added
  EXPECT_DOUBLE_EQ(fb(4, 7), 0.0);
  EXPECT_DOUBLE_EQ(fb(5, 2), -2.0);  // a = 1: a load of its own
  EXPECT_DOUBLE_EQ(fb(5, 7), 1.0);
  // "TRIA CREC 1 2": the lengths after the two words, without a warning.
  EXPECT_DOUBLE_EQ(fb(2, 7), 1.0);
  EXPECT_DOUBLE_EQ(fb(2, 8), 2.0);
  EXPECT_DOUBLE_EQ(fb(3, 7), 0.5);
  EXPECT_DOUBLE_EQ(fb(6, 3), 3.0);
  EXPECT_DOUBLE_EQ(fb(6, 7), 1.5);
  EXPECT_EQ(errores().find("debe ser un numero"), std::string::npos);
}

TEST_F(LecturaCargas, FuerzasDeEmpotramientoYValoresDeMas) {
  // A uniform load keeps six values of its line; positions 7 and 8 come from the UNIF header and
  // the rest stay 0. Fixed-end forces use all twelve.
  barras("FUERZAS DE EMPOTRAMIENTO\n2 1 2 3 4 5 6 7 8 9 10 11 12\n"
         "UNIF 0.25 0.5\n2 1 2 3 4 5 6 7 8 9 10 11 12\n4 1 2 3 4 5 6 7 8 9 10 11 12 13\n"
         "FUER DE EMPO\n6 1\n");
  ASSERT_EQ(EstadoProceso, 0) << errores();
  ASSERT_EQ(n2("FB01"), 4);
  for (int v = 1; v <= 12; ++v) EXPECT_DOUBLE_EQ(fb(1, v), v);
  for (int v = 1; v <= 6; ++v) EXPECT_DOUBLE_EQ(fb(2, v), v);
  EXPECT_DOUBLE_EQ(fb(2, 7), 0.25);
  EXPECT_DOUBLE_EQ(fb(2, 8), 0.5);
  for (int v = 9; v <= 12; ++v) EXPECT_DOUBLE_EQ(fb(2, v), 0.0);
  EXPECT_EQ(e("NB01", 2), kFuerzasEmpotramiento);
  // Inside another sub-block the "FUER" line is skipped: element 6 takes a uniform load.
  EXPECT_EQ(e("NB01", 7), 6);
  EXPECT_EQ(e("NB01", 8), kCargaUniforme);
  EXPECT_NE(errores().find("   Se ignoran las sobrantes en la barra     4"), std::string::npos);
}

TEST_F(LecturaCargas, ModificadoresYGeneracion) {
  // The factor scales both value and increment, but the sum enters only the first value: component
  // 2 runs -1, -3, -5. MODI shifts element 1 to 11 before the step of 2 is applied.
  barras("UNIF\nFACT 1 2\nSUMA 0 1\nMODI ELEM 10\n1 0 -1 L 3 2 0 -1\n");
  ASSERT_EQ(EstadoProceso, 0) << errores();
  ASSERT_EQ(n2("FB01"), 3);
  // Elements 11, 13, 15; values -1*2+1 = -1, then increments -1*2 each.
  for (int k = 1; k <= 3; ++k) {
    EXPECT_EQ(e("NB01", 2 * k - 1), 9 + 2 * k);
    EXPECT_DOUBLE_EQ(fb(k, 2), -1.0 - 2.0 * (k - 1));
  }
}

// A generation of more bar or thermal loads than the free store holds stops at the capacity
// with its message;
// element numbers stepped past the largest integer name no element and do not overflow.
TEST_F(LecturaCargas, GeneracionMasAllaDeLaCapacidad) {
  barras("UNIF\n1 0 -1 L 2147483647 1 0 0\n");
  EXPECT_EQ(EstadoProceso, 1);
  const std::string t = errores();
  EXPECT_NE(t.find(" ** ERROR ** En lectura de datos\n    Memoria insuficiente para almacenar "),
            std::string::npos)
      << t;
  EXPECT_NE(t.find(" cargas en barras\n Maximo numero de cargas en barras admisible= "),
            std::string::npos)
      << t;

  // The failed reading left the state at 1, which would spoil the next check.
  EstadoProceso = 0;
  // The third element would be 1 + 2 x 1073741824 = 2147483649, beyond the int range, so it is
  // held at 2147483647.
  barras("UNIF\n1 0 -1 L 3 1073741824 0 0\n");
  ASSERT_EQ(EstadoProceso, 0) << errores();
  ASSERT_EQ(n2("FB01"), 3);
  EXPECT_EQ(e("NB01", 1), 1);
  EXPECT_EQ(e("NB01", 3), 1073741825);
  EXPECT_EQ(e("NB01", 5), 2147483647);

  EstadoProceso = 0;
  termicas("1 5 L 2147483647 1 0\n");
  EXPECT_EQ(error, 1);
  EXPECT_NE(avisos().find("   Memoria insuficiente para almacenar las cargas térmicas"),
            std::string::npos)
      << avisos();
}

TEST_F(LecturaCargas, LongitudNegativaYBloqueVacio) {
  barras("UNIF -1 0\n7 0 -2\n");
  EXPECT_EQ(EstadoProceso, 1);
  EXPECT_NE(errores().find("   no puede ser negativa"), std::string::npos);
  EstadoProceso = 0;
  // An empty block is no error: it leaves no FB01, a count of 0 and a notice in .avs.
  barras("");
  EXPECT_EQ(EstadoProceso, 0);
  EXPECT_EQ(n2("FB01"), -1);
  EXPECT_EQ(e("TICA", 3), 0);
  EXPECT_NE(avisos().find("El estado    1 no tiene cargas en barras"), std::string::npos);
}

TEST_F(LecturaCargas, Termicas) {
  // Element 4 adds up to 25 + 5 = 30. The shift of 10 still holds after FACT, so element 5 becomes
  // 15, with value 1 x 2 and increments 5 x 2.
  termicas("4 25\n4 5\n8 1\n2 3\nMODI ELEM 10\n3 20\nFACT 2\n5 1 L 3 1 5\n");
  ASSERT_EQ(error, 0) << errores();
  EXPECT_EQ(pendiente, 1);
  // 2, 4, 8, 13 and the generated 15, 16, 17 with 2, 12, 22.
  const int elementos[7] = {2, 4, 8, 13, 15, 16, 17};
  const double valores[7] = {3, 30, 1, 20, 2, 12, 22};
  ASSERT_EQ(n2("FT01"), 7);
  EXPECT_EQ(e("TICA", 4), 7);
  for (int k = 1; k <= 7; ++k) {
    EXPECT_EQ(e("NT01", k), elementos[k - 1]) << k;
    EXPECT_DOUBLE_EQ(d("FT01", k), valores[k - 1]) << k;
  }
  // The earlier factor of 2 does not carry over to a new block: 25 + 10 = 35, and the extra 30 is
  // dropped with a message.
  termicas("SUMA 10\n4 25 30\n");
  EXPECT_DOUBLE_EQ(d("FT01", 1), 35.0);
  EXPECT_NE(errores().find("\tSe ignoran las sobrantes en la barra     4"), std::string::npos);
  // Modifiers without any load line count as an empty block, and the FT01 of the previous reading
  // must be gone.
  termicas("FACT 2\n");
  EXPECT_EQ(n2("FT01"), -1);
  EXPECT_EQ(e("TICA", 4), 0);
  EXPECT_NE(avisos().find(" * ATENCION * El estado    1 no incluye ninguna carga térmica"),
            std::string::npos);
  // Element numbers start at 1, so 0 stops the reading with both error and EstadoProceso set.
  termicas("0 25\n");
  EXPECT_EQ(error, 1);
  EXPECT_EQ(EstadoProceso, 1);
}

}  // namespace
}  // namespace korvane
