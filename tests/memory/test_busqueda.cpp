// Owner pairs and the three ways of creating an array.
#include "almacen_prueba.h"

namespace korvane::prueba {
namespace {

// "SOLOP" lies under "Pemo"+"90  " only, "SOLOC" under "####"+"####" only, and "COOR" under both
// (the analysis model's coordinates and the program's), told apart by their first extent.
void creaPares() {
  ASSERT_EQ(PONPREF("Pemo", "90"), 0);
  creaE("SOLOP", 2);
  creaE("COOR", 3);
  ASSERT_EQ(PONPREF("####", "####"), 0);
  creaE("SOLOC", 4);
  creaE("COOR", 5);
}

struct Resolucion {
  const char* p1;
  const char* p2;
  const char* nombre;
  int n1;  // first extent of the array seen; 0: none
};

const Resolucion kResoluciones[] = {
    {"Pemo", "90  ", "SOLOP", 2}, {"Korv", "ane ", "SOLOP", 0}, {"####", "####", "SOLOP", 0},
    {"Pemo", "90", "SOLOC", 4},   {"Korv", "ane", "SOLOC", 4},  {"####", "####", "SOLOC", 4},
    {"Pemo", "90", "COOR", 3},    {"Korv", "ane", "COOR", 5},   {"####", "####", "COOR", 5},
};

TEST_F(AlmacenPequeno, OwnerPairResolution) {
  creaPares();
  for (const Resolucion& r : kResoluciones) {
    SCOPED_TRACE(std::string(r.p1) + r.p2 + " " + r.nombre);
    ASSERT_EQ(PONPREF(r.p1, r.p2), 0);
    int existe = -1, p = 0, n1 = 0, n2, n3, palabras;
    std::string tipo;
    ASSERT_EQ(EXISTE(r.nombre, existe), 0);
    EXPECT_EQ(existe, r.n1 > 0 ? 1 : 0);
    EXPECT_EQ(BUSCA(r.nombre, p), r.n1 > 0 ? 0 : 1);
    EXPECT_EQ(TAMANO(r.nombre, n1, n2, n3, tipo, palabras), r.n1 > 0 ? 0 : 1);
    if (r.n1 > 0) {
      EXPECT_EQ(n1, r.n1);
    }
  }
}

TEST_F(AlmacenPequeno, DeletingUnderAPairTakesItsOwnArrayFirst) {
  creaPares();
  ASSERT_EQ(PONPREF("Pemo", "90"), 0);
  ASSERT_EQ(BORRA("COOR"), 0);  // the analysis model's
  int n1, n2, n3, palabras;
  std::string tipo;
  ASSERT_EQ(TAMANO("COOR", n1, n2, n3, tipo, palabras), 0);
  EXPECT_EQ(n1, 5);  // now the shared one shows through
  ASSERT_EQ(BORRA("COOR"), 0);
  int existe = 1;
  ASSERT_EQ(EXISTE("COOR", existe), 0);
  EXPECT_EQ(existe, 0);
}

TEST_F(AlmacenPequeno, NewArraysGoUnderTheCurrentPair) {
  ASSERT_EQ(PONPREF("Korv", "ane"), 0);
  creaE("VOPT", 1);
  std::string p1, p2;
  ASSERT_EQ(COGPREF(p1, p2), 0);
  EXPECT_EQ(p1, "Korv");
  EXPECT_EQ(p2, "ane ");
  ASSERT_EQ(PONPREF("Pemo", "90"), 0);
  int existe = 1;
  ASSERT_EQ(EXISTE("VOPT", existe), 0);
  EXPECT_EQ(existe, 0);
}

// What an existing array "X" was made as before the call: nothing, the same D (4) the call
// asks for, another type, or another shape with as many elements.
enum class Previo { Ninguno, Igual, OtroTipo, OtraForma };

struct Variante {
  const char* rutina;
  Previo previo;
  int resultado;
  bool ceros;  // the array afterwards holds zeros (else the old sevens)
  int n1;      // first extent afterwards
};

const Variante kVariantes[] = {
    {"CREA", Previo::Ninguno, 0, true, 4},     {"CREA", Previo::Igual, 1, false, 4},
    {"CREA", Previo::OtroTipo, 1, false, 4},   {"CREA", Previo::OtraForma, 1, false, 2},
    {"CREA_C", Previo::Ninguno, 0, true, 4},   {"CREA_C", Previo::Igual, 0, true, 4},
    {"CREA_C", Previo::OtroTipo, 0, true, 4},  {"CREA_C", Previo::OtraForma, 0, true, 4},
    {"CREA_0", Previo::Ninguno, 0, true, 4},   {"CREA_0", Previo::Igual, 0, false, 4},
    {"CREA_0", Previo::OtroTipo, 1, false, 4}, {"CREA_0", Previo::OtraForma, 1, false, 2},
};

TEST_F(AlmacenPequeno, CreateVariants) {
  for (const Variante& v : kVariantes) {
    SCOPED_TRACE(std::string(v.rutina) + " previo " + std::to_string(static_cast<int>(v.previo)));
    ASSERT_EQ(INICMD(kPequeno), 0);
    int p = 0;
    switch (v.previo) {
      case Previo::Ninguno: break;
      case Previo::Igual: ASSERT_EQ(CREA("X", "D", 4, 1, 1, p), 0); break;
      case Previo::OtroTipo: ASSERT_EQ(CREA("X", "E", 4, 1, 1, p), 0); break;
      case Previo::OtraForma: ASSERT_EQ(CREA("X", "D", 2, 2, 1, p), 0); break;
    }
    if (v.previo == Previo::OtroTipo)
      for (int i = 0; i < 4; ++i) enteroMD(p + i) = 7;
    else if (v.previo != Previo::Ninguno)
      for (int i = 0; i < 4; ++i) dobleMD(p + i) = 7.0;
    creaE("DESPUES", 3);  // keeps X's old block from being the end of the data area

    std::string r = v.rutina;
    int q = 0;
    int res = r == "CREA" ? CREA("X", "D", 4, 1, 1, q)
              : r == "CREA_C" ? CREA_C("X", "D", 4, 1, 1, q)
                              : CREA_0("X", "D", 4, 1, 1, q);
    EXPECT_EQ(res, v.resultado);
    int n1, n2, n3, palabras;
    std::string tipo;
    ASSERT_EQ(TAMANO("X", n1, n2, n3, tipo, palabras), 0);
    EXPECT_EQ(n1, v.n1);
    EXPECT_EQ(palabras, v.previo == Previo::OtroTipo && res != 0 ? 4 : 8);
    ASSERT_EQ(BUSCA("X", q), 0);
    for (int i = 0; i < 4; ++i) {
      if (tipo[0] == 'E')
        EXPECT_EQ(enteroMD(q + i), v.ceros ? 0 : 7);
      else
        EXPECT_EQ(dobleMD(q + i), v.ceros ? 0.0 : 7.0);
    }
  }
}

TEST_F(AlmacenPequeno, ReplacedArrayKeepsItsOldBlockFreeAndZero) {
  // CREA_C of another shape gives the old block back: the store ends up as if X had been made
  // directly with the new shape after DESPUES.
  int p = 0;
  ASSERT_EQ(CREA("X", "E", 10, 1, 1, p), 0);
  for (int i = 0; i < 10; ++i) enteroMD(p + i) = 9;
  creaE("DESPUES", 3);
  ASSERT_EQ(CREA_C("X", "E", 20, 1, 1, p), 0);
  EXPECT_EQ(p, 14);  // words 1-10 free, DESPUES 11-13, X 14-33
  for (int w = 1; w <= 10; ++w) EXPECT_EQ(enteroMD(w), 0) << w;
  int n = 0, ini = 0;
  ASSERT_EQ(HUECO("E", n, ini), 0);
  EXPECT_EQ(n, kPequeno - 3 * 9 - 33);  // 2 entries and one reserved
}

}  // namespace
}  // namespace korvane::prueba
