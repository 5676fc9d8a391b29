// Arrays of every type, interleaved, survive deletes and a compaction with their values, and
// every start is whole in its own view.
#include <cmath>

#include "almacen_prueba.h"

namespace korvane::prueba {
namespace {

struct Caso {
  const char* nombre;
  const char* tipo;
  int n1, n2, n3;
  int antes;    // start index in its own view, before the compaction
  int despues;  // and after it
};

// Created in this order on an empty store of 20,000 words. By hand: TMP1 takes words 1-60; DD
// 61-72 (a double starts on an odd word); TX12 73-78 (3 words an element: (w-1) % 3 == 0);
// TMP2 79-138; EE 139-146; T8 147-152; LL 153; H2 154-156 (five 16-bit integers in 3 words);
// T40 must start at (w-1) % 10 == 0: 161-170, leaving the gap 157-160; T80 at (w-1) % 20 == 0:
// 181-220, gap 171-180; AA fits best in the gap 157-160 (157-159); D2 in 171-180 (171-176);
// RR goes to the end, 221-228. Deleting TMP1 and TMP2 frees 120 words, a multiple of every
// alignment, so the compaction moves DD and TX12 down by 60 words and the rest by 120.
const Caso kCasos[] = {
    {"TMP1", "E", 60, 1, 1, 1, 0},          {"DD", "D", 2, 3, 1, 31, 1},
    {"TX12", "A12", 2, 1, 1, 25, 5},        {"TMP2", "R4", 60, 1, 1, 79, 0},
    {"EE", "E4", 4, 2, 1, 139, 19},         {"T8", "A8", 3, 1, 1, 74, 14},
    {"LL", "L", 1, 1, 1, 153, 33},          {"H2", "E2", 5, 1, 1, 307, 67},
    {"T40", "A40", 1, 1, 1, 17, 5},         {"T80", "A80", 2, 1, 1, 10, 4},
    {"AA", "A", 3, 1, 1, 157, 37},          {"D2", "D8", 3, 1, 1, 86, 26},
    {"RR", "R", 2, 2, 2, 221, 101},
};

bool temporal(const Caso& c) { return c.despues == 0; }

// A value per array and element that no other array or element has.
double valor(int a, int i) { return 1000.0 * (a + 1) + i + 0.25; }

void llena(int a, const Caso& c, int p) {
  int n = c.n1 * c.n2 * c.n3;
  std::string t = c.tipo;
  for (int i = 0; i < n; ++i) {
    if (t == "D" || t == "D8") dobleMD(p + i) = valor(a, i);
    else if (t == "R" || t == "R4") realMD(p + i) = static_cast<float>(valor(a, i));
    else if (t == "E" || t == "E4") enteroMD(p + i) = static_cast<int>(valor(a, i));
    else if (t == "E2") entero2MD(p + i) = static_cast<std::int16_t>(valor(a, i));
    else if (t == "L") logicoMD(p + i) = 1;
    else {
      int ancho = t == "A" ? 4 : std::stoi(t.substr(1));
      char* s = textoMD(p + i, ancho);
      for (int k = 0; k < ancho; ++k) s[k] = static_cast<char>('A' + (a + i + k) % 26);
    }
  }
}

void compruebaValores(int a, const Caso& c, int p) {
  int n = c.n1 * c.n2 * c.n3;
  std::string t = c.tipo;
  for (int i = 0; i < n; ++i) {
    SCOPED_TRACE(std::string(c.nombre) + " elemento " + std::to_string(i + 1));
    if (t == "D" || t == "D8") EXPECT_EQ(dobleMD(p + i), valor(a, i));
    else if (t == "R" || t == "R4") EXPECT_EQ(realMD(p + i), static_cast<float>(valor(a, i)));
    else if (t == "E" || t == "E4") EXPECT_EQ(enteroMD(p + i), static_cast<int>(valor(a, i)));
    else if (t == "E2") EXPECT_EQ(entero2MD(p + i), static_cast<std::int16_t>(valor(a, i)));
    else if (t == "L") EXPECT_EQ(logicoMD(p + i), 1);
    else {
      int ancho = t == "A" ? 4 : std::stoi(t.substr(1));
      const char* s = textoMD(p + i, ancho);
      for (int k = 0; k < ancho; ++k) EXPECT_EQ(s[k], static_cast<char>('A' + (a + i + k) % 26));
    }
  }
}

TEST_F(AlmacenPequeno, ArraysOfEveryTypeSurviveDeletesAndCompaction) {
  const int nCasos = static_cast<int>(std::size(kCasos));
  for (int a = 0; a < nCasos; ++a) {
    const Caso& c = kCasos[a];
    int p = 0;
    ASSERT_EQ(CREA(c.nombre, c.tipo, c.n1, c.n2, c.n3, p), 0) << c.nombre;
    EXPECT_EQ(p, c.antes) << c.nombre;
    llena(a, c, p);
  }
  for (const Caso& c : kCasos)
    if (temporal(c)) {
      ASSERT_EQ(BORRA(c.nombre), 0);
    }
  int antes = 0, inicio = 0;
  ASSERT_EQ(HUECO("E", antes, inicio), 0);
  // 13 entries, 2 of them deleted and reusable: the end area is words 229 to 20,000 - 13 * 9.
  EXPECT_EQ(antes, 20000 - 13 * 9 - 229 + 1);

  ASSERT_EQ(COMPAD(), 0);

  for (int a = 0; a < nCasos; ++a) {
    const Caso& c = kCasos[a];
    int existe = 1;
    ASSERT_EQ(EXISTE(c.nombre, existe), 0);
    if (temporal(c)) {
      EXPECT_EQ(existe, 0) << c.nombre;
      continue;
    }
    int p = busca(c.nombre);
    EXPECT_EQ(p, c.despues) << c.nombre;
    compruebaValores(a, c, p);
  }
  // 11 entries left and none deleted: one more entry is reserved for the next array. The data
  // end at word 108 (RR: 101-108).
  int despues = 0;
  ASSERT_EQ(HUECO("E", despues, inicio), 0);
  EXPECT_EQ(despues, 20000 - 12 * 9 - 109 + 1);
  EXPECT_EQ(inicio, 109);
  EXPECT_EQ(despues - antes, 120 + 9);
  // The alignment gaps (word 40 and words 57-60) and everything between the data and the table
  // are zero.
  for (int w : {40, 57, 58, 59, 60}) EXPECT_EQ(enteroMD(w), 0) << w;
  for (int w = 109; w <= 20000 - 11 * 9; ++w) ASSERT_EQ(enteroMD(w), 0) << w;
}

TEST_F(AlmacenPequeno, AlignmentGapLeftByCompactionIsZero) {
  // TMP word 1, X words 2-4, Y (a double) words 5-6. Without TMP, X slides to 1-3 and Y stays
  // at 5: word 4, which held X's last value, is a gap and must read zero.
  creaE("TMP", 1);
  int x = creaE("X", 3);
  int y = 0;
  ASSERT_EQ(CREA("Y", "D", 1, 1, 1, y), 0);
  EXPECT_EQ(y, 3);
  for (int i = 0; i < 3; ++i) enteroMD(x + i) = 5 + i;
  dobleMD(y) = 2.5;
  ASSERT_EQ(BORRA("TMP"), 0);
  ASSERT_EQ(COMPAD(), 0);
  EXPECT_EQ(busca("X"), 1);
  EXPECT_EQ(busca("Y"), 3);
  EXPECT_EQ(enteroMD(3), 7);
  EXPECT_EQ(enteroMD(4), 0);
  EXPECT_EQ(dobleMD(3), 2.5);
}

}  // namespace
}  // namespace korvane::prueba
