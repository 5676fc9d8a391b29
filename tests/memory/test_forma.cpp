// Free space stays zero; shrinking and enlarging keep every element at its indices; HUECO
// is exact.
#include "almacen_prueba.h"

namespace korvane::prueba {
namespace {

TEST_F(AlmacenPequeno, DeletedBlockIsZeroWhenReused) {
  int a = creaE("A", 100);
  for (int i = 0; i < 100; ++i) enteroMD(a + i) = -1;
  creaE("C", 5);
  ASSERT_EQ(BORRA("A"), 0);
  int b = creaE("B", 100);
  EXPECT_EQ(b, a);  // the free block is taken again
  for (int i = 0; i < 100; ++i) ASSERT_EQ(enteroMD(b + i), 0) << i;
}

TEST_F(AlmacenPequeno, ReducedTailIsZeroForTheNextArray) {
  int a = creaE("A", 100);
  for (int i = 0; i < 100; ++i) enteroMD(a + i) = i + 1;
  ASSERT_EQ(REDUCE("A", 60, 0, 0), 0);
  int n = 0, ini = 0;
  ASSERT_EQ(HUECO("E", n, ini), 0);
  EXPECT_EQ(ini, 41);
  int t = 0;
  ASSERT_EQ(CREA("T", "E", n, 1, 1, t), 0);
  for (int i = 0; i < 40; ++i) EXPECT_EQ(enteroMD(a + i), i + 1);
  for (int i = 0; i < n; ++i) ASSERT_EQ(enteroMD(t + i), 0) << i;
}

TEST_F(AlmacenPequeno, ShrinkClearsTheUnusedHalfOfTheLastWord) {
  // Five 16-bit integers take 3 words; three of them take 2, of which the second half of word 2
  // held the fourth value.
  int p = 0;
  ASSERT_EQ(CREA("H", "E2", 5, 1, 1, p), 0);
  for (int i = 0; i < 5; ++i) entero2MD(p + i) = static_cast<std::int16_t>(i + 1);
  ASSERT_EQ(REDUCE("H", 2, 0, 0), 0);
  EXPECT_EQ(entero2MD(p + 2), 3);
  EXPECT_EQ(entero2MD(p + 3), 0);
  EXPECT_EQ(enteroMD(3), 0);
  int n1, n2, n3, palabras;
  std::string tipo;
  ASSERT_EQ(TAMANO("H", n1, n2, n3, tipo, palabras), 0);
  EXPECT_EQ(palabras, 2);
}

TEST_F(AlmacenPequeno, LimpiaAndCompactionLeaveZeros) {
  int a = creaE("A", 50);
  int b = creaE("B", 50);
  for (int i = 0; i < 50; ++i) enteroMD(a + i) = enteroMD(b + i) = 3;
  ASSERT_EQ(LIMPIA("B"), 0);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(enteroMD(b + i), 0);
  for (int i = 0; i < 50; ++i) enteroMD(b + i) = 4;
  ASSERT_EQ(BORRA("A"), 0);
  ASSERT_EQ(COMPAD(), 0);
  b = busca("B");
  EXPECT_EQ(b, 1);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(enteroMD(b + i), 4);
  int n = 0, ini = 0;
  ASSERT_EQ(HUECO("E", n, ini), 0);
  int t = 0;
  ASSERT_EQ(CREA("T", "E", n, 1, 1, t), 0);
  EXPECT_EQ(t, 51);
  for (int i = 0; i < n; ++i) ASSERT_EQ(enteroMD(t + i), 0) << i;
}

// 3-D arrays filled with 100 i + 10 j + k, shrunk and enlarged, in place (the array ends the
// data) and moved (another array follows it).
// After the shrink: the array ends the data (it grows in place), another array follows it (it
// moves), or a free block of 100 words follows it (it grows in place into the block).
enum class Tras { Final, Arreglo, Hueco };
struct Forma {
  const char* tipo;
  Tras tras;
};
const Forma kFormas[] = {{"E", Tras::Final},   {"E", Tras::Arreglo},  {"E", Tras::Hueco},
                         {"D", Tras::Final},   {"D", Tras::Arreglo},  {"D", Tras::Hueco},
                         {"R", Tras::Final},   {"E2", Tras::Arreglo}, {"E2", Tras::Final},
                         {"E2", Tras::Hueco},  {"D8", Tras::Arreglo}};

double lee(const std::string& t, int p) {
  if (t[0] == 'D') return dobleMD(p);
  if (t == "E2") return entero2MD(p);
  if (t[0] == 'R') return realMD(p);
  return enteroMD(p);
}
void pon(const std::string& t, int p, int v) {
  if (t[0] == 'D') dobleMD(p) = v;
  else if (t == "E2") entero2MD(p) = static_cast<std::int16_t>(v);
  else if (t[0] == 'R') realMD(p) = static_cast<float>(v);
  else enteroMD(p) = v;
}
int en(int p, const int n[3], int i, int j, int k) {
  return p + (i - 1) + n[0] * (j - 1) + n[0] * n[1] * (k - 1);
}

TEST_F(AlmacenPequeno, ReshapeKeepsEveryElementAtItsIndices) {
  for (const Forma& f : kFormas) {
    SCOPED_TRACE(std::string(f.tipo) + " " + std::to_string(static_cast<int>(f.tras)));
    ASSERT_EQ(INICMD(kPequeno), 0);
    std::string t = f.tipo;
    int n[3] = {4, 3, 3};
    int p = 0;
    ASSERT_EQ(CREA("M", f.tipo, n[0], n[1], n[2], p), 0);
    for (int k = 1; k <= n[2]; ++k)
      for (int j = 1; j <= n[1]; ++j)
        for (int i = 1; i <= n[0]; ++i) pon(t, en(p, n, i, j, k), 100 * i + 10 * j + k);
    ASSERT_EQ(REDUCE("M", 1, 1, 2), 0);
    int r[3] = {3, 2, 1};
    p = busca("M");
    for (int j = 1; j <= r[1]; ++j)
      for (int i = 1; i <= r[0]; ++i) EXPECT_EQ(lee(t, en(p, r, i, j, 1)), 100 * i + 10 * j + 1);
    if (f.tras != Tras::Final) creaE("SIGUE", f.tras == Tras::Hueco ? 100 : 1);
    if (f.tras == Tras::Hueco) {
      creaE("TAPA", 1);
      ASSERT_EQ(BORRA("SIGUE"), 0);
    }
    ASSERT_EQ(AMPLIA("M", 2, 1, 1), 0);
    int a[3] = {5, 3, 2};
    int q = busca("M");
    if (f.tras == Tras::Arreglo) {
      EXPECT_NE(q, p);
    } else {
      EXPECT_EQ(q, p);
    }
    int n1, n2, n3, palabras;
    std::string tt;
    ASSERT_EQ(TAMANO("M", n1, n2, n3, tt, palabras), 0);
    EXPECT_EQ(n1 * 100 + n2 * 10 + n3, 532);
    for (int k = 1; k <= a[2]; ++k)
      for (int j = 1; j <= a[1]; ++j)
        for (int i = 1; i <= a[0]; ++i) {
          bool viejo = i <= r[0] && j <= r[1] && k <= r[2];
          EXPECT_EQ(lee(t, en(q, a, i, j, k)), viejo ? 100 * i + 10 * j + k : 0) << i << j << k;
        }
  }
}

// HUECO against counts derived by hand on the 20,000-word store (one 9-word entry is kept for
// the array to be made), and CREA of that count fits while one more does not.
struct Hueco {
  const char* caso;
  const char* tipo;
  int cantidad;
  int inicio;
};
const Hueco kHuecos[] = {
    {"vacio", "E", 20000 - 9, 1},
    {"vacio", "D", (20000 - 9) / 2, 1},
    // After E (1): data end at word 1, two entries; a double starts at word 3 (index 2).
    {"uno", "E", 20000 - 18 - 1, 2},
    {"uno", "D", (20000 - 18 - 2) / 2, 2},
    // A (15,000 words) deleted before B (10): the free block is larger than the end area.
    {"bloque", "E", 15000, 1},
    {"bloque", "D", 7500, 1},
    {"bloque", "A12", 5000, 1},
};

TEST_F(AlmacenPequeno, HuecoIsExact) {
  for (const Hueco& h : kHuecos) {
    SCOPED_TRACE(std::string(h.caso) + " " + h.tipo);
    ASSERT_EQ(INICMD(kPequeno), 0);
    std::string c = h.caso;
    if (c == "uno") creaE("UNO", 1);
    if (c == "bloque") {
      creaE("A", 15000);
      creaE("B", 10);
      ASSERT_EQ(BORRA("A"), 0);
    }
    int n = 0, ini = 0, p = 0;
    ASSERT_EQ(HUECO(h.tipo, n, ini), 0);
    EXPECT_EQ(n, h.cantidad);
    EXPECT_EQ(ini, h.inicio);
    Huella antes = huella();
    EXPECT_EQ(CREA("X", h.tipo, n + 1, 1, 1, p), 1);
    EXPECT_TRUE(huella() == antes);
    ASSERT_EQ(CREA("X", h.tipo, n, 1, 1, p), 0);
    EXPECT_EQ(p, ini);
  }
}

TEST_F(AlmacenPequeno, FullTableOfContentsRefusesAnotherArray) {
  int n = 0, ini = 0, p = 0;
  ASSERT_EQ(HUECO("E", n, ini), 0);
  ASSERT_EQ(CREA("TODOS", "E", n, 1, 1, p), 0);
  ASSERT_EQ(HUECO("E", n, ini), 0);
  EXPECT_EQ(n, 0);
  Huella antes = huella();
  EXPECT_EQ(CREA("OTRO", "E", 1, 1, 1, p), 1);
  EXPECT_TRUE(huella() == antes);
  // Words given back by a shrink go first to the entry of the next array.
  ASSERT_EQ(REDUCE("TODOS", 10, 0, 0), 0);
  ASSERT_EQ(HUECO("E", n, ini), 0);
  EXPECT_EQ(n, 1);  // 10 words free, 9 of them for the new entry
}

}  // namespace
}  // namespace korvane::prueba
