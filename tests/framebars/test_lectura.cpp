// Reading of frame-bar groups from data lines.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "info/info.h"
#include "input/entorno.h"
#include "input/modelo2.h"
#include "memory/memory.h"

namespace korvane {
namespace {

class LecturaBarras : public prueba::ConDatos {
 protected:
  // Nodes numbered 1..n at the given coordinates.
  void nudos(const std::vector<std::array<double, 3>>& x) {
    const int nu = static_cast<int>(x.size());
    int p = 0;
    ASSERT_EQ(CREA("COOR", "D", nu, 3, 1, p), 0);
    for (int i = 0; i < nu; ++i)
      for (int k = 0; k < 3; ++k) dobleMD(p + i + nu * k) = x[i][k];
    ASSERT_EQ(CREA("NUDI", "E", nu, 1, 1, p), 0);
    for (int i = 0; i < nu; ++i) enteroMD(p + i) = i + 1;
    Contadores.NU = Contadores.NUMAX = nu;
  }
  // Reads the group from the data text; the line that ended it stays current.
  void lee(const std::string& texto) {
    datos(texto + ">FIN\n");
    cuenta = faltas = pendiente = 0;
    MLBNRE(1, 1, cuenta, 2, faltas, pendiente);
  }
  static int ie(int r, int c) { return enteroMD(inicio("IE01") + (r - 1) + filas("IE01") * (c - 1)); }
  static double ca(int r, int c) { return dobleMD(inicio("CA01") + (r - 1) + filas("CA01") * (c - 1)); }
  static int ln(int r, int c) { return enteroMD(inicio("LN01") + (r - 1) + filas("LN01") * (c - 1)); }
  static int inicio(const char* a) {
    int p = 0;
    EXPECT_EQ(BUSCA(a, p), 0) << a;
    return p;
  }
  static int filas(const char* a) {
    int n1 = 0, n2 = 0, n3 = 0, w = 0;
    std::string t;
    EXPECT_EQ(TAMANO(a, n1, n2, n3, t, w), 0) << a;
    return n1;
  }
  std::string errores() {
    EXPECT_EQ(rt::confirma(IFERR), 0);
    return utf8ACp1252(prueba::bytesDe(base_ + ".err"));
  }
  int cuenta = 0, faltas = 0, pendiente = 0;
};

TEST_F(LecturaBarras, LineasConPuntosDeReferenciaYLiberaciones) {
  nudos({{0, 0, 0}, {6, 0, 0}, {6, 0, 3}, {1, 1, 1}});
  lee("1 1 2 1 1 0 0 LIBE 56 0\n"
      "2 2 3 1 1 0 0 LIBE 4 4\n"
      "3 4 2 1 1 0 0 CAR 0 0 1\n"
      "4 1 2 1 1 3\n"
      "TRAS 0 0 1\n"
      "5 1 2 1 1 0 0 CA 7 8 9 LIBE 123456 0\n");
  ASSERT_EQ(EstadoProceso, 0) << errores();
  EXPECT_EQ(faltas, 0);
  EXPECT_EQ(pendiente, 1);
  ASSERT_EQ(cuenta, 5);
  EXPECT_EQ(filas("IE01"), 5);
  // Masks 11 and 0; 100 and 100; 111111 at I of bar 5.
  EXPECT_EQ(ln(1, 1), 11);
  EXPECT_EQ(ln(1, 2), 0);
  EXPECT_EQ(ln(2, 1), 100);
  EXPECT_EQ(ln(2, 2), 100);
  EXPECT_EQ(ln(5, 1), 111111);
  // Bar 1 along X: the reference point 6 along +Y from node I.
  EXPECT_DOUBLE_EQ(ca(1, 1), 0.0);
  EXPECT_DOUBLE_EQ(ca(1, 2), 6.0);
  // CAR from node I at (1, 1, 1): (1, 1, 2), and 0 in column 5.
  EXPECT_DOUBLE_EQ(ca(3, 3), 2.0);
  EXPECT_DOUBLE_EQ(ca(3, 1), 1.0);
  EXPECT_EQ(ie(3, 5), 0);
  // The auxiliary node 3 gives its coordinates.
  EXPECT_EQ(ie(4, 5), 3);
  EXPECT_DOUBLE_EQ(ca(4, 1), 6.0);
  EXPECT_DOUBLE_EQ(ca(4, 3), 3.0);
  // CA after TRAS 0 0 1: the given point moved.
  EXPECT_DOUBLE_EQ(ca(5, 3), 10.0);
  const int fila1[4] = {1, 2, 1, 1};
  for (int c = 1; c <= 4; ++c) EXPECT_EQ(ie(1, c), fila1[c - 1]);
}

TEST_F(LecturaBarras, TraslacionDelPuntoPorDefecto) {
  nudos({{0, 0, 0}, {6, 0, 0}});
  lee("TRAS 0 0 1\n1 1 2 1 1\n");
  ASSERT_EQ(cuenta, 1);
  EXPECT_DOUBLE_EQ(ca(1, 1), 0.0);
  EXPECT_DOUBLE_EQ(ca(1, 2), 6.0);
  EXPECT_DOUBLE_EQ(ca(1, 3), 1.0);
}

TEST_F(LecturaBarras, CodigosDeLiberacionErroneos) {
  nudos({{0, 0, 0}, {6, 0, 0}});
  lee("1 1 2 1 1 0 0 LIBE 556 78\n");
  EXPECT_EQ(cuenta, 1);
  EXPECT_EQ(ln(1, 1), 11);
  EXPECT_EQ(ln(1, 2), 0);
  EXPECT_EQ(faltas, 3);  // one repeated digit, two digits out of range
  const std::string e = errores();
  EXPECT_NE(e.find("Codigo de liberacion repetido (          5)"), std::string::npos);
  EXPECT_NE(e.find("Codigo de liberacion fuera de rango (          8)"), std::string::npos);
}

// The keyword groups are read wherever they stand; a misspelt word, a group without its values
// or an item of no group is a fault naming the line and the word, never dropped in silence.
TEST_F(LecturaBarras, PalabrasDeLaLineaEnCualquierOrdenYMalEscritas) {
  const struct {
    const char* linea;
    int faltas, mascaraI, mascaraJ;
    double caZ;  // Z of the reference point (6 along +Y by default: Z 0)
    std::vector<std::string> mensajes;
  } casos[] = {
      {"1 1 2 1 1 0 0 LIBE 6 0 CA 0 0 1", 0, 1, 0, 1, {}},
      {"1 1 2 1 1 0 0 CA 0 0 1 LIBE 0 6", 0, 0, 1, 1, {}},
      {"1 1 2 1 1 LIBE 0 6", 0, 0, 1, 0, {}},
      {"1 1 2 1 1 3 CA 0 0 1", 0, 0, 0, 1, {}},
      {"1 1 2 1 1 0 0 LIB 0 6", 1, 0, 0, 0,
       {"   1 1 2 1 1 0 0 LIB 0 6\n   Palabra desconocida (LIB) en la línea del elemento 1"}},
      {"1 1 2 1 1 0 0 LIBE 0 GZ", 2, 0, 0, 0,
       {"Faltan los codigos de liberacion de los dos extremos tras LIBE",
        "Palabra desconocida (GZ)"}},
      {"1 1 2 1 1 0 0 CA LIBE 0 6", 1, 0, 1, 0,
       {"Faltan las coordenadas del punto de referencia tras CA"}},
      {"1 1 2 1 1 0 0 LIBE 0 6 LIBE 0 5", 1, 0, 10, 0, {"Liberaciones dadas dos veces (LIBE)"}},
      {"1 1 2 1 1 0 0 9", 1, 0, 0, 0, {"Dato sobrante en la posicion   8"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.linea);
    nudos({{0, 0, 0}, {6, 0, 0}, {0, 6, 0}});
    EstadoProceso = 0;
    lee(std::string(c.linea) + "\n");
    ASSERT_EQ(cuenta, 1);
    EXPECT_EQ(faltas, c.faltas) << errores();
    EXPECT_EQ(ln(1, 1), c.mascaraI);
    EXPECT_EQ(ln(1, 2), c.mascaraJ);
    EXPECT_DOUBLE_EQ(ca(1, 3), c.caZ);
    const std::string e = errores();
    for (const std::string& m : c.mensajes) EXPECT_NE(e.find(m), std::string::npos) << m << "\n" << e;
    ASSERT_EQ(BORRA("IE01"), 0);
    ASSERT_EQ(BORRA("CA01"), 0);
    ASSERT_EQ(BORRA("LN01"), 0);
    ASSERT_EQ(BORRA("COOR"), 0);
    ASSERT_EQ(BORRA("NUDI"), 0);
  }
}

TEST_F(LecturaBarras, GeneracionYModificadores) {
  nudos({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {0, 1, 0}, {1, 1, 0}, {2, 1, 0}, {3, 1, 0}});
  // Bars (1,2), (2,3), (3,4) and, 3 element numbers on, (5,6), (6,7), (7,8); each reference point
  // moves with its node I.
  lee("1 1 2 1 1 0 0 LIBE 0 6 L 3 1 1 1\n"
      "P 2 3 4 4\n"
      "MODI CONE 100\n");
  ASSERT_EQ(EstadoProceso, 0) << errores();
  ASSERT_EQ(cuenta, 6);
  const int esperados[6][2] = {{1, 2}, {2, 3}, {3, 4}, {5, 6}, {6, 7}, {7, 8}};
  for (int r = 1; r <= 6; ++r) {
    EXPECT_EQ(ie(r, 1), esperados[r - 1][0]) << r;
    EXPECT_EQ(ie(r, 2), esperados[r - 1][1]) << r;
    EXPECT_EQ(ln(r, 2), 1) << r;
    const double xi = r <= 3 ? r - 1 : r - 4, yi = r <= 3 ? 0 : 1;
    EXPECT_DOUBLE_EQ(ca(r, 1), xi);
    EXPECT_DOUBLE_EQ(ca(r, 2), yi + 1.0);
  }
  EXPECT_EQ(pendiente, 1);
  EXPECT_EQ(faltas, 0);
  // A generation count that is not an integer is a fault of the group.
  lee("1 1 2 1 1 0 0 L 2.5 1 1 1\n");
  EXPECT_EQ(faltas, 1);
}

// Passes with element increment 0 write one row over and over: they end at once with the rows
// they numbered, however many are asked for; more passes than the group has rows are refused at once.
TEST_F(LecturaBarras, GeneracionQueRepiteUnaFilaOSeSaleDelEspacio) {
  nudos({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}});
  lee("1 1 2 1 1 0 0 L 2000000000 0 0 0\nP 2 1 1 1\n");
  EXPECT_NE(errores().find("numerado hasta el      2"), std::string::npos) << errores();

  EstadoProceso = 0;
  lee("1 1 2 1 1 0 0 L 2147483647 1 0 0\nP 2147483647 0 1 1\n");
  EXPECT_EQ(EstadoProceso, 1);
  EXPECT_NE(errores().find("    Memoria insuficiente para almacenar  2147483647"), std::string::npos)
      << errores();
}

TEST_F(LecturaBarras, HuecosEnLaNumeracionYLineasMalas) {
  nudos({{0, 0, 0}, {6, 0, 0}, {6, 6, 0}});
  lee("1 1 2 1 1\n2 2 3 1 1\n4 1 3 1 1\n");
  EXPECT_EQ(EstadoProceso, 1);
  EXPECT_EQ(cuenta, 3);
  EXPECT_NE(errores().find("Se han definido     3 elementos, habiendose numerado hasta el      4"),
            std::string::npos);
  // A node above the highest node number ends the group.
  EstadoProceso = 0;
  lee("1 1 9 1 1\n");
  EXPECT_EQ(EstadoProceso, 1);
  // A bad value is a fault; reading goes on.
  EstadoProceso = 0;
  lee("1 1 2 1.5 1\nMODI ELEM\n2 2 3 1 1\n");
  EXPECT_EQ(EstadoProceso, 0);
  EXPECT_EQ(cuenta, 2);
  EXPECT_EQ(faltas, 2);
  const std::string e = errores();
  EXPECT_NE(e.find("El dato 4 (1.5), el número de conjunto de propiedades de material, debe ser un número entero"),
            std::string::npos) << e;
  EXPECT_NE(e.find("Faltan datos para MODIFICAR ELEMENTOS. Se ignora"), std::string::npos);
}

}  // namespace
}  // namespace korvane
