// The store of 40,000,000 words used the way the model reader uses it: an array as large as
// the free store allows, filled, shrunk to the count read, a temporary deleted, the store
// compacted, and a service that keeps start indices told of the move.
#include "almacen_prueba.h"

namespace korvane::prueba {
namespace {

// A service that keeps the start indices of its arrays between calls.
struct Servicio {
  int coor = 0;
  int ie = 0;
  int palabra = 0;

  int indexa() {
    if (BUSCA("COOR", coor) != 0 || BUSCA("IE01", ie) != 0) return 1;
    int flag = 0;
    if (palabra != 0) MOVIMD("IN", "QPMD", palabra, flag);
    palabra = std::max(2 * coor, ie);  // the highest start word: a double's index counts twice
    MOVIMD("IN", "PPMD", palabra, flag);
    MOVIMD("IN", "EMMD", palabra, flag);
    return flag;
  }
  // Before every answer: look again when the store has moved.
  bool movido() {
    int flag = 0;
    MOVIMD("IN", "IMMD", palabra, flag);
    return flag == 1;
  }
};

TEST(AlmacenCompleto, ModelReaderScenario) {
  ASSERT_EQ(INICMD(), 0);
  ASSERT_EQ(capacidadMD(), 40'000'000);
  ASSERT_EQ(PONPREF("Pemo", "90"), 0);
  int p = 0;
  // A temporary list, then the coordinates of 500 nodes.
  ASSERT_EQ(CREA("TMPL", "E", 2000, 1, 1, p), 0);
  for (int i = 0; i < 2000; ++i) enteroMD(p + i) = 77;
  ASSERT_EQ(CREA("COOR", "D", 500, 3, 1, p), 0);
  EXPECT_EQ(p, 1001);  // words 2001-5000
  for (int j = 1; j <= 3; ++j)
    for (int i = 1; i <= 500; ++i) dobleMD(p + (i - 1) + 500 * (j - 1)) = i + 0.1 * j;

  // The connectivity of a group of 2-node elements: 2 + 4 columns, as many rows as fit.
  int libres = 0, ini = 0;
  ASSERT_EQ(HUECO("E", libres, ini), 0);
  EXPECT_EQ(libres, 40'000'000 - 3 * 9 - 5000);
  int filas = libres / 6;
  ASSERT_EQ(CREA_C("IE01", "E", filas, 6, 1, p), 0);
  EXPECT_EQ(p, 5001);
  const int leidos = 5000;
  for (int j = 1; j <= 6; ++j)
    for (int i = 1; i <= leidos; ++i) enteroMD(p + (i - 1) + filas * (j - 1)) = 10 * i + j;
  ASSERT_EQ(REDUCE("IE01", filas - leidos, 0, 0), 0);

  Servicio s;
  ASSERT_EQ(s.indexa(), 0);
  EXPECT_FALSE(s.movido());
  ASSERT_EQ(BORRA("TMPL"), 0);
  EXPECT_FALSE(s.movido());  // only the compaction moves arrays
  ASSERT_EQ(COMPAD(), 0);
  ASSERT_TRUE(s.movido());
  ASSERT_EQ(s.indexa(), 0);
  EXPECT_FALSE(s.movido());

  // Both arrays slid down by the 2,000 words of the temporary.
  EXPECT_EQ(s.coor, 1);
  EXPECT_EQ(s.ie, 3001);
  for (int j = 1; j <= 3; ++j)
    for (int i = 1; i <= 500; ++i) ASSERT_EQ(dobleMD(s.coor + (i - 1) + 500 * (j - 1)), i + 0.1 * j);
  for (int j = 1; j <= 6; ++j)
    for (int i = 1; i <= leidos; ++i) ASSERT_EQ(enteroMD(s.ie + (i - 1) + leidos * (j - 1)), 10 * i + j);

  // Data end at word 33,000; two entries and one reserved at the top.
  ASSERT_EQ(HUECO("E", libres, ini), 0);
  EXPECT_EQ(libres, 40'000'000 - 3 * 9 - 33'000);
  EXPECT_EQ(ini, 33'001);
  // Every word that the big array's columns and the temporary held is free and zero again.
  for (int j = 1; j <= 6; ++j) {
    int w0 = 5001 + filas * (j - 1);
    for (int w = std::max(w0, 33'001); w < w0 + leidos; ++w) ASSERT_EQ(enteroMD(w), 0) << w;
  }
  for (int w = 33'001; w <= 40'000'000 - 2 * 9; w += 4093) ASSERT_EQ(enteroMD(w), 0) << w;
}

}  // namespace
}  // namespace korvane::prueba
