// The model services on the fixture of two frame bars and one truss bar: every word against
// the fixture's values (worked by hand from the arrays: release masks to digits, radii of
// gyration, the node types from the bars that meet at each node), the protocol of opening,
// closing and re-indexing after a compaction, and the failures.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "files/entorno.h"
#include "files/files.h"
#include "info/info.h"
#include "memory/memory.h"
#include "modelo_info.h"
#include "platform/rt/globals.h"

using namespace korvane;
using namespace korvane::prueba;

namespace {

// Counts occurrences of a piece of text, not whole lines: the search resumes one character after
// the last hit, so a message found twice in one line counts twice. Callers rely on the partial
// match, as when "Movimiento de memoria" picks up the messages of several services at once.
int cuentaLineas(const std::string& texto, const std::string& linea) {
  int n = 0;
  for (std::size_t p = texto.find(linea); p != std::string::npos; p = texto.find(linea, p + 1)) ++n;
  return n;
}

// Registrations held by the store's registry (by filling it up to its limit).
// The registry has no limit: the "free" slots are counted down from an arbitrary number, so
// that every registration a service holds shows as one less.
int registrosLibres() { return 1000 - RegistrosMD(); }

class Servicios : public ConArchivos {
 protected:
  // The base fixture is set up first, then the model is placed in a newly initialised store.
  // colocaModeloInfo ends with the owner pair "Abcd", "efgh" current, which is why the tests
  // compare par() with "Abcd+efgh": a service has to put back the pair it found. If an ASSERT
  // inside the helper fails, gtest does not run the test body.
  void SetUp() override {
    ConArchivos::SetUp();
    colocaModeloInfo();
  }
};

// ---- Model counts ------------------------------------------------------------------------

TEST_F(Servicios, CuentasYGrupos) {
  // For words about one element, item is the element number; the plain counts use 0. KGRU does not
  // refuse numbers outside 1 to 3: element 40 answers the last group, 2, and element 0 answers
  // group 1. NMES is 12 here, the larger of the NESF values 12 (frame bar) and 2 (truss bar).
  struct Caso {
    int item;
    const char* palabra;
    int entero;
    const char* texto;
  } const casos[] = {
      {0, "NU", 4, "    "},   {0, "NE", 3, "    "},    {0, "NGE", 2, "    "},
      {0, "NEQ", 16, "    "}, {0, "NR", 8, "    "},    {0, "NNR", 2, "    "},
      {0, "NDIM", 3, "    "}, {0, "NPM", 2, "    "},   {0, "NIM", 8, "    "},
      {0, "NPG", 2, "    "},  {0, "NIP", 22, "    "},  {0, "NGDL", 6, "    "},
      {0, "NHC", 6, "    "},  {1, "KGRU", 1, "    "},  {2, "KGRU", 1, "    "},
      {3, "KGRU", 2, "    "}, {40, "KGRU", 2, "    "}, {0, "KGRU", 1, "    "},
      {1, "T_EL", 2, "BNRE"}, {3, "T_EL", 1, "BNAE"},  {3, "NNE", 2, "    "},
      {0, "NMES", 12, "    "}, {0, "NMTE", 6, "    "}, {1, "NESF", 12, "    "},
      {3, "NESF", 2, "    "}, {3, "NTEN", 6, "    "},  {0, "NIE", 6, "    "}};
  for (const Caso& c : casos) {
    // The starting values differ from what the cases expect, so an output that the service does
    // not write shows up. The integer is set, the double becomes 0, and just the first four
    // characters of the text are replaced: "xxxxyy" turns into "BNREyy" or into four blanks and
    // "yy".
    int entero = -99;
    double doble = 7.0;
    std::string texto = "xxxxyy";
    ASSERT_EQ(inf_pc_a(c.item, c.palabra, entero, doble, texto), 0) << c.palabra << " " << c.item;
    EXPECT_EQ(entero, c.entero) << c.palabra << " " << c.item;
    EXPECT_EQ(doble, 0.0);
    EXPECT_EQ(texto, std::string(c.texto) + "yy") << c.palabra;
    EXPECT_EQ(par(), "Abcd+efgh");
  }
}

// A_IM and C_IM open and close the other services, but inf_pc_a has no such protocol and refuses
// them like an unknown word. "nu" shows that the case of a word counts, since "NU" is answered. A
// refusal leaves the integer at 5 and the caller's pair in place.
TEST_F(Servicios, CuentasRefusanPalabrasDelProtocoloYLasDesconocidas) {
  for (const char* w : {"A_IM", "C_IM", "nu", "XXXX"}) {
    int entero = 5;
    double d = 0;
    std::string t;
    EXPECT_EQ(inf_pc_a(0, w, entero, d, t), 1) << w;
    EXPECT_EQ(entero, 5);
    EXPECT_EQ(par(), "Abcd+efgh");
  }
  EXPECT_EQ(cuentaLineas(contenido(".err"), " Orden *A_IM* no valida"), 1);
  // The obsolete word warns and answers nothing.
  int entero = 5;
  double d = 0;
  std::string t;
  EXPECT_EQ(inf_pc_a(1, "NUDS", entero, d, t), 0);
  EXPECT_EQ(entero, 5);
  EXPECT_NE(contenido(".avs").find("Llamada obsoleta a inf_pc_a. Cambiar a inf_elems"),
            std::string::npos);
}

TEST_F(Servicios, NmesSoloConBarrasArticuladas) {
  Contadores.hayBNRE = 0;
  // Arrays are looked up under the current owner pair, and IGRU was created under "Pemo", "90".
  // The pair matters: COOR exists twice in this model, once under this pair in analysis row order
  // and once under "####", "####" in node order.
  ASSERT_EQ(PONPREF("Pemo", "90"), 0);
  int p = 0;
  // IGRU has four rows and a column per group, stored by columns, so p holds the type of group 1
  // and p + 4 that of group 2. With the first type changed from 2 to 1 and hayBNRE cleared, no
  // frame bar is left and NMES falls from 12 to 2, while NMTE stays 6.
  ASSERT_EQ(BUSCA("IGRU", p), 0);
  enteroMD(p) = 1;  // the frame group becomes a truss group
  int n = 0;
  double d;
  std::string t;
  ASSERT_EQ(inf_pc_a(0, "NMES", n, d, t), 0);
  EXPECT_EQ(n, 2);
  ASSERT_EQ(inf_pc_a(0, "NMTE", n, d, t), 0);
  EXPECT_EQ(n, 6);
  enteroMD(p) = 7;  // a group of no known type
  EXPECT_EQ(inf_pc_a(1, "T_EL", n, d, t), 1);
  EXPECT_NE(contenido(".err").find("    Elemento * 7 * no valido"), std::string::npos);
}

// ---- Elements ----------------------------------------------------------------------------

struct Respuesta {
  // A positive item is an element number. A negative one names a property set or a material
  // directly, depending on the word: -2 with "A" is set 2, and -2 with "E" is material 2.
  int item;
  const char* palabra;
  // Just the values listed here are compared, in order from the first; an empty list means that
  // this output is not checked. The text, in contrast, is compared whole in each case, so a
  // numeric word must leave it empty.
  std::vector<int> enteros;
  std::vector<double> dobles;
  std::string texto;
};

// Asks for each word in turn and compares the answer. An ASSERT that fails here leaves this
// function only: the remaining cases are skipped but the calling test goes on.
void compruebaElementos(const std::vector<Respuesta>& casos) {
  for (const Respuesta& c : casos) {
    int e[32] = {0};
    double d[32] = {0};
    // The text is also an input: "VECT" in it asks for the values of all elements, so it has to
    // start empty for a single answer.
    std::string t;
    // Cleared for each case because the state keeps the 1 of an earlier failure, and some tests
    // provoke failures before they call this function.
    EstadoProceso = 0;
    ASSERT_EQ(Inf_elems(c.item, c.palabra, e, d, t), 0) << c.palabra << " " << c.item;
    EXPECT_EQ(EstadoProceso, 0) << c.palabra;
    for (std::size_t k = 0; k < c.enteros.size(); ++k)
      EXPECT_EQ(e[k], c.enteros[k]) << c.palabra << " " << c.item << " [" << k << "]";
    for (std::size_t k = 0; k < c.dobles.size(); ++k)
      EXPECT_DOUBLE_EQ(d[k], c.dobles[k]) << c.palabra << " " << c.item << " [" << k << "]";
    EXPECT_EQ(t, c.texto) << c.palabra << " " << c.item;
    EXPECT_EQ(par(), "Abcd+efgh") << c.palabra;
  }
}

// The table is shared by three tests: on the model as placed, after a compaction, and after a
// compaction with many other registrations in the store. The same answers are expected in all
// three, so a new word added here is checked in each of them.
const std::vector<Respuesta>& palabrasElemento() {
  // Release masks become the positions of their ones: 000011 gives "56" and 100001 gives "16",
  // padded to 8 characters. Case separates words: "E" is the material's first value, "e" is column
  // 19 of the property set, 19.5. Element 2 goes through set 2 and INPD to design property 1,
  // hence "IPE ", while element 1 goes through set 1 to design property 2, "TUBO". On the truss
  // bar "AREA" answers the same 4.0 as its length.
  static const std::vector<Respuesta> casos = {
      {1, "TIPA", {2}, {}, "BNRE"},
      {3, "TIPA", {1}, {}, "BNAE"},
      {2, "CADY", {}, {0, 0, 1}, ""},
      {2, "NNE", {2}, {}, ""},
      {2, "NNEX", {2}, {}, ""},
      {2, "NUDS", {2, 3}, {}, ""},
      {3, "NUDS", {3, 4}, {}, ""},
      {2, "LONG", {}, {3.0}, ""},
      {3, "AREA", {}, {4.0}, ""},
      {2, "LIBE", {11, 100001}, {}, ""},
      {2, "LIBI", {}, {}, "56      "},
      {2, "LIBJ", {}, {}, "16      "},
      {1, "LIBI", {}, {}, "        "},
      {1, "NE", {3}, {}, ""},
      {3, "KGRU", {2}, {}, ""},
      {2, "KMAT", {2}, {}, ""},
      {2, "KPG", {2}, {}, ""},
      {2, "KPD", {1}, {}, ""},   // set 2 is design property 1
      {1, "KDKG", {2}, {}, ""},  // set 1 is design property 2
      {2, "KGKD", {2}, {}, ""},
      {-2, "KGKD", {1}, {}, ""},
      {2, "IDSL", {0}, {}, ""},
      {3, "INFD", {2}, {}, ""},
      {2, "TIPE", {10}, {}, ""},
      {1, "TIPE", {0}, {}, ""},  // entry 0 lies outside the table
      {2, "TIPP", {}, {}, "IPE "},
      {1, "TIPP", {}, {}, "TUBO"},
      {1, "GAMA", {}, {}, "IPE         "},
      {1, "PERF", {}, {}, "IPE200      "},
      {1, "A", {}, {1e-2}, ""},
      {1, "ESPB", {}, {1e-2}, ""},
      {1, "Iy", {}, {1e-4}, ""},
      {1, "Iz", {}, {4e-6}, ""},
      {1, "Az", {}, {0.7e-2}, ""},
      {1, "Ix", {}, {2e-6}, ""},
      {1, "J", {}, {2e-6}, ""},
      {1, "Iyz", {}, {7.5}, ""},
      {1, "Wx", {}, {8.5}, ""},
      {1, "Wy", {}, {9.5}, ""},
      {1, "Wz", {}, {10.5}, ""},
      {1, "Im", {}, {11.5}, ""},
      {1, "In", {}, {12.5}, ""},
      {1, "b", {}, {13.5}, ""},
      {1, "h", {}, {14.5}, ""},
      {1, "De", {}, {15.5}, ""},
      {1, "et", {}, {16.5}, ""},
      {1, "h1", {}, {17.5}, ""},
      {1, "e1", {}, {18.5}, ""},
      {1, "e", {}, {19.5}, ""},
      {1, "e2", {}, {20.5}, ""},
      {1, "ez", {}, {21.5}, ""},
      {1, "Beta", {}, {22.5}, ""},
      {1, "rm", {}, {std::sqrt(1150.0)}, ""},  // sqrt(Im / A) = sqrt(11.5 / 1e-2)
      {1, "rn", {}, {std::sqrt(1250.0)}, ""},
      {3, "Alfa", {}, {1.2e-5}, ""},
      {2, "Alfa", {}, {2.3e-5}, ""},
      {1, "ry", {}, {0.1}, ""},   // sqrt(1e-4 / 1e-2)
      {1, "rz", {}, {0.02}, ""},  // sqrt(4e-6 / 1e-2)
      {-2, "A", {}, {1e-3}, ""},
      {2, "Ay", {}, {0.6e-3}, ""},
      {1, "E", {}, {2.1e8}, ""},
      {2, "E", {}, {7.0e7}, ""},
      {-2, "E", {}, {7.0e7}, ""},
      {1, "G", {}, {8.1e7}, ""},
      {1, "Nu", {}, {0.3}, ""},
      {1, "Rho", {}, {78.5}, ""},
      {1, "SigE", {}, {2.75e5}, ""},
      {1, "SigU", {}, {2.75e5}, ""},
      {1, "SIGT", {}, {2.75e5}, ""},
      {1, "SIGC", {}, {2.5e5}, ""},
      {1, "SigP", {}, {2.0e5}, ""},  // the eighth material value
      {1, "TIPM", {}, {}, "ACERO       "},
      {2, "CALM", {}, {}, "6061        "},
      {2, "NTOR", {0}, {}, ""},  // no bolt sizing yet
  };
  return casos;
}

TEST_F(Servicios, PalabrasDeElementos) { compruebaElementos(palabrasElemento()); }

TEST_F(Servicios, VectoresDeTodosLosElementosYValoresDeUnConjunto) {
  int e[32] = {0};
  double d[32] = {0};
  // "VECT" on entry asks for the whole model at once and must be set again before each such call,
  // because the service may write its answer over it, as TIPA does below with "BNREBNREBNAE".
  std::string t = "VECT";
  ASSERT_EQ(Inf_elems(1, "NUDS", e, d, t), 0);
  // The table comes back by columns: the first nodes of the three elements (1, 2, 3), then their
  // second nodes (2, 3, 4).
  EXPECT_EQ(std::vector<int>(e, e + 6), (std::vector<int>{1, 2, 3, 2, 3, 4}));
  t = "VECT";
  ASSERT_EQ(Inf_elems(1, "TIPA", e, d, t), 0);
  EXPECT_EQ(std::vector<int>(e, e + 3), (std::vector<int>{2, 2, 1}));
  EXPECT_EQ(t, "BNREBNREBNAE");
  t = "VECT";
  ASSERT_EQ(Inf_elems(1, "INFD", e, d, t), 0);
  EXPECT_EQ(std::vector<int>(e, e + 3), (std::vector<int>{0, 1, 2}));
  // The material and the property set of every element, from the rows of the element table.
  t = "VECT";
  ASSERT_EQ(Inf_elems(1, "KMAT", e, d, t), 0);
  EXPECT_EQ(std::vector<int>(e, e + 3), (std::vector<int>{1, 2, 1}));
  t = "VECT";
  ASSERT_EQ(Inf_elems(1, "KPG", e, d, t), 0);
  EXPECT_EQ(std::vector<int>(e, e + 3), (std::vector<int>{1, 2, 2}));
  // The lengths, and the auxiliary points as every x, then every y, then every z: the two frame
  // bars have theirs up the z axis, the truss bar none.
  t = "VECT";
  ASSERT_EQ(Inf_elems(1, "LONG", e, d, t), 0);
  EXPECT_EQ(std::vector<double>(d, d + 3), (std::vector<double>{4, 3, 4}));
  t = "VECT";
  ASSERT_EQ(Inf_elems(1, "CADY", e, d, t), 0);
  EXPECT_EQ(std::vector<double>(d, d + 9), (std::vector<double>{0, 0, 0, 0, 0, 0, 1, 1, 0}));
  t.clear();
  // The whole row of a property set: the first integer returns how many values were written, 22,
  // which is why the buffers hold 32. d[4] is Iy of set 2, and d[21] is column 22, 22 + 0.5.
  ASSERT_EQ(Inf_elems(2, "PROE", e, d, t), 0);
  EXPECT_EQ(e[0], 22);
  EXPECT_DOUBLE_EQ(d[0], 1e-3);
  EXPECT_DOUBLE_EQ(d[4], 9e-8);
  EXPECT_DOUBLE_EQ(d[21], 22.5);
  // A negative item takes material 1 without going through an element. PROM is stored by columns
  // with two materials, so the row of material 1 is every other value of the fixture's list:
  // 2.1e8, 8.1e7, 0.3 and so on.
  ASSERT_EQ(Inf_elems(-1, "PROM", e, d, t), 0);
  EXPECT_EQ(e[0], 8);
  EXPECT_EQ(std::vector<double>(d, d + 8),
            (std::vector<double>{2.1e8, 8.1e7, 0.3, 78.5, 1.2e-5, 2.75e5, 2.5e5, 2.0e5}));
}

// Stress limits of the sets (rows of SIGM: tension, compression, the third), the element service
// opened anew to find them.
void limitesDeConjuntos(int filas, std::initializer_list<float> v) {
  // SIGM belongs to the pair "Korv", "ane ", so the pair is changed to create it and put back
  // before the service is called. Values are given by columns: with two rows, {100, 200, 110, 210,
  // 120, 220} gives set 2 the limits 200, 210 and 220. They are stored as floats; whole numbers of
  // this size convert to double exactly, so the tests can compare them for equality.
  ASSERT_EQ(PONPREF("Korv", "ane "), 0);
  creaR("SIGM", filas, 3, v);
  ASSERT_EQ(PONPREF("Abcd", "efgh"), 0);
  int e[8];
  double d[8];
  std::string t;
  ASSERT_EQ(Inf_elems(0, "A_IM", e, d, t), 0);
}

TEST_F(Servicios, LimitesDeTensionDelConjuntoCuandoExisten) {
  // Element 2 has property set 2, so its limits come from the second row of SIGM. Without SIGM the
  // same words answer from material 2, where SIGT would be 2.4e5 rather than 200.
  limitesDeConjuntos(2, {100.f, 200.f, 110.f, 210.f, 120.f, 220.f});
  compruebaElementos({{2, "SIGT", {}, {200.0}, ""}, {2, "SIGC", {}, {210.0}, ""},
                      {2, "SigP", {}, {220.0}, ""}});
}

// A value of the property set or material with "VECT": that of every element at once, as each
// element answers it alone (elements 1, 2, 3 of sets 1, 2, 2 and materials 1, 2, 1), from the
// material's limits and then from the set's own; a set beyond the limits' rows refuses them all.
TEST_F(Servicios, ValoresDeConjuntoDeTodosLosElementos) {
  // Returns the status instead of asserting it, because the last call of this test expects a
  // refusal. The values start at -1, which no word tried here answers, so an element that is left
  // out is noticed.
  auto todos = [](const char* w, std::vector<double>& v) {
    std::vector<int> e(8, 0);
    v.assign(3, -1.0);
    std::string t = "VECT";
    return Inf_elems(1, w, e.data(), v.data(), t);
  };
  auto compara = [&](const char* w) {
    std::vector<double> v;
    ASSERT_EQ(todos(w, v), 0) << w;
    for (int e = 1; e <= 3; ++e) {
      int k[8] = {0};
      double d[8] = {0};
      std::string t;
      ASSERT_EQ(Inf_elems(e, w, k, d, t), 0) << w << " " << e;
      // Exact equality on purpose, even for the square roots of "ry" and "rn": the answer for all
      // elements must be the very number that the single request gives, not one close to it.
      EXPECT_EQ(v[static_cast<std::size_t>(e - 1)], d[0]) << w << " " << e;
    }
    EXPECT_EQ(par(), "Abcd+efgh");
  };
  for (const char* w : {"A", "Iy", "Beta", "ry", "rn", "E", "Rho", "SigU", "SIGT", "SIGC", "SigP"}) compara(w);
  std::vector<double> v;
  ASSERT_EQ(todos("A", v), 0);
  EXPECT_EQ(v, (std::vector<double>{1e-2, 1e-3, 1e-3}));
  ASSERT_EQ(todos("SIGC", v), 0);  // the seventh value of materials 1, 2, 1
  EXPECT_EQ(v, (std::vector<double>{2.5e5, 2.2e5, 2.5e5}));
  limitesDeConjuntos(2, {100.f, 200.f, 110.f, 210.f, 120.f, 220.f});
  for (const char* w : {"SIGT", "SIGC", "SigP"}) compara(w);
  ASSERT_EQ(todos("SigP", v), 0);  // the third limit of sets 1, 2, 2
  EXPECT_EQ(v, (std::vector<double>{120.0, 220.0, 220.0}));
  ASSERT_EQ(PONPREF("Korv", "ane "), 0);
  // The two-row table has to go before the helper creates one with a single row. After that,
  // elements 2 and 3 ask for row 2 of a table with one row, and the whole request fails although
  // element 1 could be answered.
  ASSERT_EQ(BORRA("SIGM"), 0);
  limitesDeConjuntos(1, {100.f, 110.f, 120.f});
  EXPECT_EQ(todos("SIGT", v), 1);
  EXPECT_EQ(EstadoProceso, 1);
  EXPECT_EQ(par(), "Abcd+efgh");
}

TEST_F(Servicios, TornillosSeEncuentranSinAbrirDeNuevo) {
  // This first request opens the service while no bolt array exists, and the answer is 0. The
  // arrays are created afterwards and must be found without another A_IM, unlike SIGM, for which
  // the helper above opens the service again.
  compruebaElementos({{3, "NTOR", {0}, {}, ""}});
  ASSERT_EQ(PONPREF("Korv", "ane "), 0);
  // NTOR has a row per element, so element 3 answers 8 directly. The other three arrays have a row
  // per design property: element 1 has set 1, which is design property 2, so EPER answers its
  // second value, 0.010.
  creaE("NTOR", "E", 3, 1, {4, 6, 8});
  creaD("DTOR", 2, 1, {0.016, 0.020});
  creaD("EPER", 2, 1, {0.008, 0.010});
  creaD("BPER", 2, 1, {0.060, 0.080});
  ASSERT_EQ(PONPREF("Abcd", "efgh"), 0);
  // Element 3 has property set 2, which is design property 1.
  compruebaElementos({{3, "NTOR", {8}, {}, ""},
                      {3, "DTOR", {}, {0.016}, ""},
                      {1, "EPER", {}, {0.010}, ""},
                      {2, "BPER", {}, {0.060}, ""}});
}

TEST_F(Servicios, ArreglosOpcionalesAusentes) {
  // Each array is deleted under the pair that owns it: EPRE under "Pemo", "90" and TIPP under
  // "Korv", "ane ". Their absence is not an error: the words still return 0, with asterisks in
  // place of the name, 16 for GAMA and 4 for TIPP.
  ASSERT_EQ(PONPREF("Pemo", "90"), 0);
  ASSERT_EQ(BORRA("EPRE"), 0);
  ASSERT_EQ(PONPREF("Korv", "ane "), 0);
  ASSERT_EQ(BORRA("TIPP"), 0);
  ASSERT_EQ(PONPREF("Abcd", "efgh"), 0);
  compruebaElementos({{1, "GAMA", {}, {}, std::string(16, '*')}, {1, "TIPP", {}, {}, "****"}});
  // The words of an absent array that the service does not answer itself are not available.
  int e[8] = {0};
  double d[8] = {0};
  std::string t;
  EstadoProceso = 0;
  ASSERT_EQ(PONPREF("####", "####"), 0);
  ASSERT_EQ(BORRA("CADY"), 0);
  ASSERT_EQ(PONPREF("Abcd", "efgh"), 0);
  // The service was opened by the checks above while CADY still existed, so it is opened again
  // after the deletion. The request that follows must then fail and set EstadoProceso.
  ASSERT_EQ(Inf_elems(0, "A_IM", e, d, t), 0);
  EXPECT_EQ(Inf_elems(2, "CADY", e, d, t), 1);
  EXPECT_EQ(EstadoProceso, 1);
  EXPECT_NE(contenido(".avs").find("Orden: CADY no disponible. No existe CADY"), std::string::npos);
  // Without the table of structural types "TIPE" fails.
  EstadoProceso = 0;
  ASSERT_EQ(PONPREF("Korv", "ane "), 0);
  ASSERT_EQ(BORRA("I_CARD"), 0);
  ASSERT_EQ(PONPREF("Abcd", "efgh"), 0);
  ASSERT_EQ(Inf_elems(0, "A_IM", e, d, t), 0);
  EXPECT_EQ(Inf_elems(2, "TIPE", e, d, t), 1);
  EXPECT_EQ(EstadoProceso, 1);
  const std::string avs = contenido(".avs");
  EXPECT_NE(avs.find("   No existe I_CARD. No se puede  obtener el tipo estructural TIPE"),
            std::string::npos);
  EXPECT_NE(avs.find("En Información de elementos (Inf_elems)"), std::string::npos);
  EXPECT_EQ(par(), "Abcd+efgh");
}

TEST_F(Servicios, AntesDeLaConversionLeeLosGruposDelModelo) {
  ASSERT_EQ(PONPREF("####", "####"), 0);
  // With these three arrays gone the answers come from the group tables under "Pemo", "90".
  // Element 3 is row 1 of group 2, so its nodes 3 and 4, material 1 and set 2 are read from IE02.
  // The releases of element 2 come from LN01; the truss group has no such table, and its LIBE
  // answers 0, 0.
  for (const char* a : {"INFE", "LIBE", "CADY"}) ASSERT_EQ(BORRA(a), 0);
  ASSERT_EQ(PONPREF("Abcd", "efgh"), 0);
  compruebaElementos({{2, "NUDS", {2, 3}, {}, ""},
                      {3, "NUDS", {3, 4}, {}, ""},
                      {3, "KMAT", {1}, {}, ""},
                      {3, "KPG", {2}, {}, ""},
                      {2, "LIBI", {}, {}, "56      "},
                      {3, "LIBE", {0, 0}, {}, ""},
                      {2, "INFD", {1}, {}, ""},
                      {3, "E", {}, {2.1e8}, ""},
                      {0, "NE", {3}, {}, ""}});
  // EMAT takes the new material number from the first integer, here 2. Since INFE is deleted, the
  // change can only be seen through the group table.
  int e[8] = {2};
  double d[8];
  std::string t;
  ASSERT_EQ(Inf_elems(3, "EMAT", e, d, t), 0);
  compruebaElementos({{3, "KMAT", {2}, {}, ""}});
}

TEST_F(Servicios, EmatEscribeElGrupoDelElemento) {
  int e[8] = {2};
  double d[8];
  std::string t;
  ASSERT_EQ(Inf_elems(3, "EMAT", e, d, t), 0);  // the truss bar, row 1 of group 2
  // KMAT reads INFE again at this point, so EMAT has written the program's table as well as the
  // group's. "E" follows the new number at once: 7.0e7 is the first value of material 2.
  compruebaElementos({{3, "KMAT", {2}, {}, ""}, {3, "E", {}, {7.0e7}, ""}});
  ASSERT_EQ(PONPREF("Pemo", "90"), 0);
  int p = 0;
  ASSERT_EQ(BUSCA("IE02", p), 0);
  EXPECT_EQ(enteroMD(p + 2), 2);  // IE02(1, 3)
  ASSERT_EQ(BUSCA("IE01", p), 0);
  // Tables are stored by columns, so the offset of (i, 3) is (i - 1) + 2 x rows. IE02 has one row,
  // which puts its material at p + 2; IE01 has two, which puts them at p + 4 and p + 5.
  EXPECT_EQ(enteroMD(p + 4), 1);  // IE01(1, 3), element 1, untouched
  EXPECT_EQ(enteroMD(p + 5), 2);  // IE01(2, 3), element 2, untouched
  // KMES writes the program's table only.
  e[0] = 1;
  ASSERT_EQ(PONPREF("Abcd", "efgh"), 0);
  ASSERT_EQ(Inf_elems(2, "KMES", e, d, t), 0);
  compruebaElementos({{2, "KMAT", {1}, {}, ""}});
  ASSERT_EQ(PONPREF("Pemo", "90"), 0);
  ASSERT_EQ(BUSCA("IE01", p), 0);
  // Still 2 although KMAT now answers 1 for this element: after KMES the two tables differ,
  // whereas EMAT changed both.
  EXPECT_EQ(enteroMD(p + 5), 2);
}

TEST_F(Servicios, FormaCortaDeLaAnalisis) {
  int nodos[8] = {0};
  // This overload returns the number of integers in cuenta and a single double by reference, in
  // place of the array of doubles. A refused element, such as 4 in a model of three, leaves the
  // caller's double as it was.
  int cuenta = 0;
  double v = 0;
  std::string t;
  ASSERT_EQ(Inf_elems(3, "NUDS", nodos, cuenta, v, t), 0);
  EXPECT_EQ(cuenta, 2);
  EXPECT_EQ(nodos[0], 3);
  EXPECT_EQ(nodos[1], 4);
  ASSERT_EQ(Inf_elems(-2, "Nu", nodos, cuenta, v, t), 0);
  EXPECT_DOUBLE_EQ(v, 0.33);
  v = 9.0;
  EXPECT_EQ(Inf_elems(4, "LONG", nodos, cuenta, v, t), 1);
  EXPECT_EQ(v, 9.0);
}

// ---- Nodes -------------------------------------------------------------------------------

TEST_F(Servicios, PalabrasDeNudos) {
  // Builds the table of node types that TIPN reads; without it TIPN answers 1 for any valid node.
  // Node 3 gets 12 because a frame bar and the truss bar meet there, and node 4 gets 1 because
  // just the truss bar reaches it.
  eDefTipoNudo();
  ASSERT_EQ(EstadoProceso, 0);
  // NECU has a row per node and is stored by columns, so node 3 takes the third value of each
  // group of four: 7, 8, -7, -8, 9, 10. A negative number marks a restrained direction, so REST is
  // 0, 0, 1, 1, 0, 0 and RESC names the third and fourth, "DZGX", padded to 12 characters.
  struct Caso {
    int item;
    const char* palabra;
    std::vector<int> enteros;
    std::vector<double> dobles;
    std::string texto;
  } const casos[] = {
      {0, "NU", {4}, {}, ""},
      {0, "NDIM", {3}, {}, ""},
      {1, "TIPN", {2}, {}, ""},
      {2, "TIPN", {2}, {}, ""},
      {3, "TIPN", {12}, {}, ""},
      {4, "TIPN", {1}, {}, ""},
      {1, "NUDI", {2}, {}, ""},
      {2, "NUDI", {1}, {}, ""},
      {3, "COOR", {}, {4, 3, 0}, ""},
      {4, "CX", {}, {8}, ""},
      {4, "CY", {}, {3}, ""},
      {2, "CZ", {}, {0}, ""},
      {3, "GDLN", {7, 8, -7, -8, 9, 10}, {}, ""},
      {3, "REST", {0, 0, 1, 1, 0, 0}, {}, ""},
      {3, "RESC", {}, {}, "DZGX        "},
      {1, "RESC", {}, {}, "DXDYDZGXGYGZ"},
      {2, "RESC", {}, {}, "            "},
      {2, "A_IM", {}, {}, ""},
      {2, "C_IM", {}, {}, ""},
  };
  for (const Caso& c : casos) {
    int e[8] = {0};
    double d[8] = {0};
    std::string t;
    ASSERT_EQ(InfNudos(c.item, c.palabra, e, d, t), 0) << c.palabra << " " << c.item;
    for (std::size_t k = 0; k < c.enteros.size(); ++k)
      EXPECT_EQ(e[k], c.enteros[k]) << c.palabra << " " << c.item << " [" << k << "]";
    for (std::size_t k = 0; k < c.dobles.size(); ++k)
      EXPECT_DOUBLE_EQ(d[k], c.dobles[k]) << c.palabra << " " << c.item;
    EXPECT_EQ(t, c.texto) << c.palabra << " " << c.item;
    EXPECT_EQ(par(), "Abcd+efgh");
  }
  int e[8];
  double d[12];
  std::string t = "VECT";
  ASSERT_EQ(InfNudos(1, "COOR", e, d, t), 0);
  EXPECT_EQ(std::vector<double>(d, d + 12), (std::vector<double>{0, 4, 4, 8, 0, 0, 3, 3, 0, 0, 0, 0}));
  // The equation numbers of every node at once, as node by node (every first one, then every
  // second one ...); a node without a row in the analysis model refuses them all, as it refuses
  // its own.
  int todos[24] = {0};
  t = "VECT";
  ASSERT_EQ(InfNudos(1, "GDLN", todos, d, t), 0);
  for (int n = 1; n <= 4; ++n) {
    std::string u;
    ASSERT_EQ(InfNudos(n, "GDLN", e, d, u), 0);
    // The value for node n and direction j lies at (n - 1) + 4 x j, the four being the number of
    // nodes. The single request returns the same six numbers side by side.
    for (int j = 0; j < 6; ++j) EXPECT_EQ(todos[(n - 1) + 4 * j], e[j]) << n << " " << j;
  }
  EXPECT_EQ(todos[2 + 4 * 2], -7);  // node 3, DZ
  ASSERT_EQ(PONPREF("Pemo", "90"), 0);
  int p = 0;
  ASSERT_EQ(BUSCA("NUDI", p), 0);
  // NUDI gives the analysis row of each node, so this leaves node 2 without one. The request for
  // all nodes then fails as a whole, although the other three still have their rows.
  enteroMD(p + 1) = 0;
  t = "VECT";
  EXPECT_EQ(InfNudos(1, "GDLN", todos, d, t), 1);
  EXPECT_EQ(InfNudos(2, "GDLN", e, d, t), 1);
}

// The parameter chooses the order of the groups. Node 3 is reached by the frame bars first in one
// run and by the truss bar first in the other, and must come out as 12 both times, so the type may
// not depend on which group is read last.
class TiposDeNudos : public ConArchivos, public ::testing::WithParamInterface<bool> {};

TEST_P(TiposDeNudos, NudoCompartidoPorAmbasClasesDeBarras) {
  colocaModeloInfo({.barraPrimero = GetParam()});
  int e[1];
  double d[1];
  std::string t;
  // No table yet: every node answers 1.
  ASSERT_EQ(InfNudos(3, "TIPN", e, d, t), 0);
  EXPECT_EQ(e[0], 1);
  eDefTipoNudo();
  const int esperado[] = {2, 2, 12, 1};
  for (int n = 1; n <= 4; ++n) {
    ASSERT_EQ(InfNudos(n, "TIPN", e, d, t), 0);
    EXPECT_EQ(e[0], esperado[n - 1]) << n;
  }
}
INSTANTIATE_TEST_SUITE_P(Orden, TiposDeNudos, ::testing::Bool());

TEST_F(Servicios, TiposDeNudosDeUnModeloPlanoYDeUnSegundoModelo) {
  eDefTipoNudo();
  // A plane-strain model of the same size: every node 4, nothing left of the bars.
  ASSERT_EQ(PONPREF("Pemo", "90"), 0);
  int p = 0;
  ASSERT_EQ(BUSCA("IGRU", p), 0);
  // Offsets into IGRU, four values per group: p and p + 4 are the types of groups 1 and 2, p + 2
  // and p + 6 the third value of each. The second call of eDefTipoNudo has to replace the whole
  // table, or a 2 or 12 from the bars would remain.
  enteroMD(p) = 3;
  enteroMD(p + 2) = 2;
  enteroMD(p + 4) = 3;
  enteroMD(p + 6) = 2;
  eDefTipoNudo();
  int e[1];
  double d[1];
  std::string t;
  for (int n = 1; n <= 4; ++n) {
    ASSERT_EQ(InfNudos(n, "TIPN", e, d, t), 0);
    EXPECT_EQ(e[0], 4) << n;
  }
  IniEstadoModelo();
  IniEstadoResultados();
  // The node count is set again after the reset because InfNudos refuses a node above NU. Node 3
  // then answers 1, as when no table exists, and not the 4 of the model before.
  Contadores.NU = 4;
  ASSERT_EQ(InfNudos(3, "TIPN", e, d, t), 0);
  EXPECT_EQ(e[0], 1);
}

TEST_F(Servicios, NudosFueraDeRangoYSinNumeracion) {
  int e[8] = {-5};
  double d[8];
  std::string t;
  EXPECT_EQ(InfNudos(5, "COOR", e, d, t), 1);
  EXPECT_EQ(InfNudos(0, "TIPN", e, d, t), 1);
  EXPECT_EQ(InfNudos(1, "XYZW", e, d, t), 1);
  EXPECT_EQ(e[0], -5);
  const std::string avs = contenido(".avs");
  EXPECT_NE(avs.find("Orden: COOR, nudo     5 no válido"), std::string::npos);
  EXPECT_NE(avs.find("Orden: XYZW no válida"), std::string::npos);
  // One heading for each of the three refused requests above: a node past the last, node 0 and an
  // unknown word.
  EXPECT_EQ(cuentaLineas(avs, "En Información de nudos (einf_nudos)"), 3);
  ASSERT_EQ(PONPREF("Korv", "ane "), 0);
  ASSERT_EQ(BORRA("NECU"), 0);
  ASSERT_EQ(PONPREF("Abcd", "efgh"), 0);
  EXPECT_EQ(InfNudos(3, "REST", e, d, t), 1);
  EXPECT_NE(contenido(".err").find("    Orden *REST* no válida. No existe NECU"), std::string::npos);
  // After the failure for want of NECU the service still answers words that do not need that
  // array, and the caller's pair is intact.
  EXPECT_EQ(InfNudos(3, "CX", e, d, t), 0);
  EXPECT_EQ(par(), "Abcd+efgh");
}

// ---- Design variables --------------------------------------------------------------------

TEST_F(Servicios, PalabrasDeVariablesDeDiseno) {
  // Unlike the element and node services, this one is called here under the pair that owns the
  // design arrays, and it must still be current after each request.
  ASSERT_EQ(PONPREF("Korv", "ane "), 0);
  struct Caso {
    int item;
    const char* palabra;
    int entero;
    double doble;
    const char* texto;
  } const casos[] = {
      {1, "TIPV", -1, -1, "VPRO"}, {2, "TIPV", -1, -1, "VGEO"}, {3, "TIPV", -1, -1, "VMAT"},
      {0, "NVD", 3, -1, ""},       {2, "IVL", 12, -1, ""},      {3, "ESTV", 1, -1, ""},
      {0, "NVPA", 2, -1, ""},      {1, "IVA", 101, -1, ""},     {2, "IVO", 102, -1, ""},
      {1, "IVD", 2, -1, ""},       {3, "IVD", 1, -1, ""},       {2, "IVD", 0, -1, ""},
      {2, "VDIS", -1, 2.5, ""},    {2, "DMIN", -1, 0.6, ""},    {3, "DMAX", -1, 7.5, ""},
      {1, "VARO", -1, 20.0, ""},   {3, "VARO", -1, 10.0, ""},   {2, "VDPD", 3, -1, ""}};
  for (const Caso& c : casos) {
    int e = -1;
    double d = -1;
    std::string t;
    ASSERT_EQ(INF_VARS(c.item, c.palabra, e, d, t), 0) << c.palabra << " " << c.item;
    EXPECT_EQ(e, c.entero) << c.palabra << " " << c.item;
    EXPECT_DOUBLE_EQ(d, c.doble) << c.palabra << " " << c.item;
    EXPECT_EQ(t, c.texto) << c.palabra;
    EXPECT_EQ(par(), "Korv+ane ");
  }
  EXPECT_EQ(EstadoProceso, 0);
}

TEST_F(Servicios, VariablesFallanConElInformeIrrecuperable) {
  ASSERT_EQ(PONPREF("Korv", "ane "), 0);
  int e = 0;
  double d = 0;
  std::string t;
  // Three ways to fail: an unknown word, variable 4 of 3, and the optimisation value of variable
  // 2, which no optimisation variable carries. IVD answers 0 for that last variable without an
  // error; VARO does not.
  for (auto [item, w] : {std::pair{1, "XXXX"}, {4, "VDIS"}, {2, "VARO"}}) {
    EstadoProceso = 0;
    EXPECT_EQ(INF_VARS(item, w, e, d, t), 1) << w;
    EXPECT_EQ(EstadoProceso, 1) << w;
    EXPECT_EQ(par(), "Korv+ane ");
  }
  EXPECT_NE(contenido(".avs").find(" Orden *XXXX* no valida"), std::string::npos);
  EXPECT_EQ(cuentaLineas(contenido(".err"), "** ERROR ** irrecuperable: INF_VARS"), 3);
}

// ---- Constraints -------------------------------------------------------------------------

TEST_F(Servicios, PalabrasDeRestricciones) {
  // MRTE answers the smallest value among an element's stress constraints and its entry: element 2
  // has entries 1 and 3 with 0.3 and 0.002, so the answer is 3 and 0.002. Element 1 has none and
  // gives 0 and 1.0e20. RTPG does the same over property set 2. The ESTA cases fit a band of ACC =
  // 0.001 about zero: 0.0005 and the edge -0.001 answer 1, -0.002 answers -1 and 0.002 answers 0.
  struct Caso {
    int k;
    const char* palabra;
    int ival;
    double rval;
    const char* texto;
  } const casos[] = {
      {0, "NRD", 5, -1, ""},     {0, "NRO", 3, -1, ""},      {3, "EVRD", 0, -1, ""},
      {1, "ESTR", 0, -1, ""},    {2, "ESTR", 1, -1, ""},     {4, "ESTR", 0, -1, ""},
      {5, "ESTR", 1, -1, ""},    {1, "TIPR", -1, -1, "DESP"}, {5, "TIPR", -1, -1, "PAND"},
      {5, "TIPP", -1, -1, "PANE"}, {4, "TIPE", -1, -1, "NORM"}, {3, "T_TP", -1, -1, "PAND"},
      {1, "T_RP", -1, -1, "PANO"}, {1, "T_RE", -1, -1, "NORM"}, {2, "NERT", 3, -1, ""},
      {1, "NERE", 3, -1, ""},    {2, "NRTE", 1, -1, ""},     {3, "NRTE", 2, -1, ""},
      {0, "NRTE", 0, -1, ""},    {3, "NREE", 1, -1, ""},     {2, "NREE", 0, -1, ""},
      {2, "MRTE", 3, 0.002, ""}, {3, "MRTE", 2, 0.0005, ""}, {1, "MRTE", 0, 1.0e20, ""},
      {3, "MREE", 1, -0.002, ""}, {2, "RTPG", 2, 0.0005, ""}, {5, "KHC", 1, -1, ""},
      {5, "IRL", 3, -1, ""},     {4, "IRA", 2, -1, ""},      {3, "IRD", 1, -1, ""},
      {3, "RDRT", 5, -1, ""},    {1, "RDRE", 4, -1, ""},     {2, "RESD", -1, 0.3, ""},
      {2, "RESO", -1, 0.2, ""},  {3, "ESTA", 1, 0.0005, ""}, {5, "ESTA", 0, 0.002, ""},
      {4, "ESTA", -1, -0.002, ""}, {1, "ESTA", 1, -0.001, ""}};
  for (const Caso& c : casos) {
    int i = -1;
    double r = -1;
    std::string t;
    ASSERT_EQ(inf_rests(c.k, 1, c.palabra, i, r, t), 0) << c.palabra << " " << c.k;
    EXPECT_EQ(i, c.ival) << c.palabra << " " << c.k;
    EXPECT_DOUBLE_EQ(r, c.rval) << c.palabra << " " << c.k;
    EXPECT_EQ(t, c.texto) << c.palabra << " " << c.k;
    EXPECT_EQ(par(), "Abcd+efgh");
  }
}

TEST_F(Servicios, RestriccionesQueFallan) {
  int i = 0;
  double r = 0;
  std::string t;
  // An empty linea means that only the status and the pair are checked for that case. TIPE is
  // refused for constraint 2, a stress one, while the test above has it answered for constraint 4,
  // a slenderness one.
  struct Caso {
    int k;
    const char* palabra;
    const char* linea;
  } const casos[] = {{0, "RESD", ""},
                     {6, "RESD", "fuera de rango (1 a 5). Orden: RESD"},
                     {2, "TIPE", " Indice reste *1* no valido"},
                     {9, "RDRT", "   Valor de salida ent4 =0 no valido. Orden: RDRT"},
                     {1, "ZZZZ", "    Orden *ZZZZ* no válida"}};
  for (const Caso& c : casos) {
    EXPECT_EQ(inf_rests(c.k, 1, c.palabra, i, r, t), 1) << c.palabra;
    EXPECT_EQ(par(), "Abcd+efgh");
    if (*c.linea) {
      EXPECT_NE(contenido(".err").find(c.linea), std::string::npos) << c.linea;
    }
  }
  EXPECT_EQ(cuentaLineas(contenido(".err"), " Fallo en peticion de informacion (INF_R)"), 5);
}

// ---- Protocol ----------------------------------------------------------------------------

TEST_F(Servicios, AbrirCerrarYCerrarUnServicioCerrado) {
  // The number at the start is the reference, since the store may already hold registrations. What
  // counts is the difference: an open service holds one registration and a non-zero entry in
  // posiciones_inf, and closing it gives both back.
  const int libres = registrosLibres();
  int e = 0;
  double d = 0;
  std::string t;
  ASSERT_EQ(PONPREF("Korv", "ane "), 0);
  ASSERT_EQ(INF_VARS(2, "VDIS", e, d, t), 0);  // the first request opens it
  EXPECT_EQ(registrosLibres(), libres - 1);
  EXPECT_NE(posiciones_inf[kPosVars], 0);
  ASSERT_EQ(INF_VARS(0, "C_IM", e, d, t), 0);
  EXPECT_EQ(registrosLibres(), libres);
  EXPECT_EQ(posiciones_inf[kPosVars], 0);
  ASSERT_EQ(INF_VARS(0, "C_IM", e, d, t), 0);  // closed: nothing happens
  EXPECT_EQ(registrosLibres(), libres);
  EXPECT_EQ(posiciones_inf[kPosVars], 0);
  EXPECT_EQ(par(), "Korv+ane ");
  ASSERT_EQ(INF_VARS(0, "A_IM", e, d, t), 0);
  EXPECT_EQ(registrosLibres(), libres - 1);
  ASSERT_EQ(INF_VARS(0, "A_IM", e, d, t), 0);  // opened again: one registration still
  EXPECT_EQ(registrosLibres(), libres - 1);
  int ie[8];
  double de[8];
  ASSERT_EQ(PONPREF("Abcd", "efgh"), 0);
  // Neither of these two services was opened in this test. Closing them must leave the single
  // registration of INF_VARS alone, which IniPosicionesInf then releases.
  ASSERT_EQ(Inf_elems(0, "C_IM", ie, de, t), 0);
  EXPECT_EQ(posiciones_inf[kPosElems], 0);
  ASSERT_EQ(inf_rests(0, 0, "C_IM", e, d, t), 0);
  EXPECT_EQ(registrosLibres(), libres - 1);
  IniPosicionesInf();
  EXPECT_EQ(registrosLibres(), libres);
  // Opening a service for the first time or again after closing is not a move of the store, so no
  // such message may appear.
  EXPECT_EQ(contenido(".err").find("Movimiento"), std::string::npos);
}

// The model placed after an array that is then deleted: a compaction moves every array.
class Compactacion : public ConArchivos {
 protected:
  void SetUp() override {
    ConArchivos::SetUp();
    // The filler of 5000 integers is created before the model's arrays. Deleting it leaves a gap
    // that the compaction closes by moving them.
    colocaModeloInfo({.relleno = 5000});
  }
  // Deletes the filler under its own pair, compacts the store and returns to the pair that the
  // element service is checked with. Positions obtained from BUSCA before this call no longer hold
  // and have to be looked up again.
  void compacta() {
    ASSERT_EQ(PONPREF("Korv", "ane "), 0);
    ASSERT_EQ(BORRA("RELLENO"), 0);
    ASSERT_EQ(COMPAD(), 0);
    ASSERT_EQ(PONPREF("Abcd", "efgh"), 0);
  }
};

TEST_F(Compactacion, LasMismasRespuestasYUnMensajeDeMovimiento) {
  int e = 0;
  double d = 0;
  std::string t;
  int ie[32];
  double de[32];
  ASSERT_EQ(PONPREF("Korv", "ane "), 0);
  // All three services are opened before the compaction, so the positions they hold are out of
  // date after it. The requests below must notice this without a new A_IM.
  ASSERT_EQ(INF_VARS(0, "A_IM", e, d, t), 0);
  ASSERT_EQ(inf_rests(0, 0, "A_IM", e, d, t), 0);
  ASSERT_EQ(PONPREF("Abcd", "efgh"), 0);
  ASSERT_EQ(Inf_elems(0, "A_IM", ie, de, t), 0);
  int vdis = 0;
  ASSERT_EQ(PONPREF("Korv", "ane "), 0);
  ASSERT_EQ(BUSCA("VDIS", vdis), 0);
  ASSERT_EQ(PONPREF("Abcd", "efgh"), 0);
  compacta();
  int vdis2 = 0;
  ASSERT_EQ(PONPREF("Korv", "ane "), 0);
  ASSERT_EQ(BUSCA("VDIS", vdis2), 0);
  ASSERT_LT(vdis2, vdis);  // the arrays did move
  // Two rounds: the first request after the move finds the arrays again and writes the message,
  // and the second round must add none. The counts of 1 further down depend on it.
  for (int vez = 0; vez < 2; ++vez) {
    ASSERT_EQ(INF_VARS(3, "DMAX", e, d, t), 0);
    EXPECT_DOUBLE_EQ(d, 7.5);
    ASSERT_EQ(INF_VARS(1, "VARO", e, d, t), 0);
    EXPECT_DOUBLE_EQ(d, 20.0);
    ASSERT_EQ(inf_rests(2, 1, "MRTE", e, d, t), 0);
    EXPECT_DOUBLE_EQ(d, 0.002);
  }
  ASSERT_EQ(PONPREF("Abcd", "efgh"), 0);
  compruebaElementos(palabrasElemento());
  const std::string err = contenido(".err");
  EXPECT_EQ(cuentaLineas(err, " * ATENCION * Movimiento de memoria en inf_vars"), 1);
  EXPECT_EQ(cuentaLineas(err, " * ATENCION * Movimiento de memoria en inf_rests"), 1);
  EXPECT_EQ(cuentaLineas(err, "Movimiento de memoria"), 2);  // the element service writes none
  int n[8];
  ASSERT_EQ(InfNudos(3, "RESC", n, de, t), 0);
  EXPECT_EQ(t, "DZGX        ");
}

TEST_F(Compactacion, ManyRegistrationsLeaveRoomForTheServices) {
  int flag = 0;
  // Twenty registrations that belong to no service. Whatever the services do with their own must
  // work among these, both before and after the compaction.
  for (int w = 1; w <= 20; ++w) MOVIMD("T", "PPMD", 100 + w, flag);
  ASSERT_EQ(flag, 0);
  ASSERT_EQ(PONPREF("Korv", "ane "), 0);
  int e = 0;
  double d = 0;
  std::string t;
  for (int vez = 0; vez < 3; ++vez) {
    ASSERT_EQ(INF_VARS(2, "DMIN", e, d, t), 0);
    EXPECT_DOUBLE_EQ(d, 0.6);
  }
  compacta();
  ASSERT_EQ(PONPREF("Korv", "ane "), 0);
  ASSERT_EQ(INF_VARS(3, "VDIS", e, d, t), 0);
  EXPECT_DOUBLE_EQ(d, 3.5);
  // The service registers at its first call; only the compaction is a move.
  EXPECT_EQ(cuentaLineas(contenido(".err"), " * ATENCION * Movimiento de memoria en inf_vars"), 1);
  ASSERT_EQ(PONPREF("Abcd", "efgh"), 0);
  compruebaElementos(palabrasElemento());
}

TEST_F(Servicios, FallosDejanElParDelLlamador) {
  // The 7 must survive each refusal: a failed request returns 1 and writes nothing into the
  // caller's integers.
  int e[8] = {7};
  double d[8] = {0};
  std::string t;
  struct Caso {
    int item;
    const char* palabra;
    const char* linea;
  } const casos[] = {{1, "XXXX", "Orden: XXXX no válida"},
                     {1, "RY", "Orden: RY   no válida"},
                     {4, "LONG", "Orden: LONG, elemento     4 no válido (1 a 3)"},
                     {0, "NUDS", "Orden: NUDS, elemento     0 no válido (1 a 3)"},
                     {-3, "A", "Orden: A   , propiedad     3 no válido (1 a 2)"},
                     {-5, "E", "Orden: E   , material     5 no válido (1 a 2)"}};
  // The sign and the word decide which range is checked: -3 with "A" is a property set out of 2,
  // -5 with "E" a material out of 2, and 4 with "LONG" an element out of 3. "RY" fails where "ry"
  // is a valid word, and 0 is refused for NUDS though NE accepts it.
  for (const Caso& c : casos) {
    EstadoProceso = 0;
    EXPECT_EQ(Inf_elems(c.item, c.palabra, e, d, t), 1) << c.palabra;
    EXPECT_EQ(EstadoProceso, 1) << c.palabra;
    EXPECT_EQ(e[0], 7);
    EXPECT_EQ(par(), "Abcd+efgh");
    const std::string avs = contenido(".avs");
    EXPECT_NE(avs.find(c.linea), std::string::npos) << c.linea;
  }
  EXPECT_EQ(cuentaLineas(contenido(".avs"), "En Información de elementos (eInf_elems)"), 6);
  EXPECT_NE(contenido(".avs").find("Orden: XXXX kent: 1"), std::string::npos);
}

TEST_F(Servicios, PropiedadDeDisenoFueraDeLasDeDisenoEsUnAviso) {
  // Set 3 has no design property: the value is answered as it is, with a warning.
  compruebaElementos({{-3, "KPD", {3}, {}, ""}});
  EXPECT_NE(contenido(".avs").find("  kpg= 3   kpd=3   npd=2"), std::string::npos);
  int e[8] = {0};
  double d[8];
  std::string t;
  // The way back is strict: no property set corresponds to design property 3, so this request
  // fails where KPD just warned.
  EXPECT_EQ(Inf_elems(-3, "KGKD", e, d, t), 1);
  EXPECT_NE(contenido(".avs").find("Relacion prop.dis./prop.geom. no valida"), std::string::npos);
}

TEST_F(Servicios, VariableDeClaseDesconocida) {
  ASSERT_EQ(PONPREF("Korv", "ane "), 0);
  int p = 0;
  ASSERT_EQ(BUSCA("I_VDIS", p), 0);
  enteroMD(p + 1) = 7;  // the kind of variable 2
  int e = 0;
  double d = 0;
  std::string t = "xxxx";
  // The text keeps its "xxxx": a kind outside those known is refused before anything is written to
  // the caller.
  EXPECT_EQ(INF_VARS(2, "TIPV", e, d, t), 1);
  EXPECT_EQ(t, "xxxx");
  EXPECT_EQ(EstadoProceso, 1);
  const std::string err = contenido(".err");
  EXPECT_NE(err.find("    Variable *2* no valida"), std::string::npos);
  EXPECT_NE(err.find("    Orden solicitada TIPV"), std::string::npos);
}

// ---- Matrices ----------------------------------------------------------------------------

TEST_F(Servicios, MatricesDeLaEstructura) {
  ASSERT_EQ(PONPREF("Pemo", "90"), 0);
  // Band rows of a 3-equation matrix of band 2: K11 K12 / K22 K23 / K33 -.
  creaD("Kred", 3, 2, {4, 5, 6, -1, -2, 0});
  // Each of these arrays becomes one column of "Pred" below, in the order of their numbers.
  creaD("VC01A", 3, 1, {1, 2, 3});
  creaD("VC02A", 3, 1, {-1, 0, 1});
  ASSERT_EQ(PONPREF("Abcd", "efgh"), 0);
  double A[9];
  InfMatrices(0, "Kred", A, 3, 3);
  // The band is unfolded into the full symmetric matrix: the first column of Kred gives the
  // diagonal 4, 5, 6, the second gives -1 and -2 on both sides of it, and K13, outside the band,
  // is 0. The last value of the second column has no place in the matrix.
  EXPECT_EQ(std::vector<double>(A, A + 9), (std::vector<double>{4, -1, 0, -1, 5, -2, 0, -2, 6}));
  double P[6];
  InfMatrices(0, "Pred", P, 3, 2);
  EXPECT_EQ(std::vector<double>(P, P + 6), (std::vector<double>{1, 2, 3, -1, 0, 1}));
  // No array was created for this word, and that is not an error: the result is all zeros. P still
  // holds the values of "Pred", so the zeros show that the call wrote them.
  InfMatrices(0, "Xred", P, 3, 2);
  EXPECT_EQ(std::vector<double>(P, P + 6), std::vector<double>(6, 0.0));
  EXPECT_EQ(EstadoProceso, 0);
  // Element matrices with two groups are not available.
  double K[36];
  // The function returns no status, so the failure is read from EstadoProceso. K has no starting
  // value, and the zeros checked below must therefore come from the call even though it fails.
  InfMatrices(1, "Kij", K, 6, 6);
  EXPECT_EQ(EstadoProceso, 1);
  EXPECT_EQ(std::vector<double>(K, K + 36), std::vector<double>(36, 0.0));
  EXPECT_NE(contenido(".avs").find("Matrices (Kij) no disponibles cuando hay grupos de elementos"),
            std::string::npos);
  EXPECT_EQ(par(), "Abcd+efgh");
}

TEST_F(Servicios, MatrizDeUnElementoDesdeSuTrianguloSuperior) {
  // The fixture has two groups, for which element matrices are refused, so the count is set to one
  // first.
  Contadores.NGE = 1;
  ASSERT_EQ(PONPREF("Pemo", "90"), 0);
  // Order 3 packed by rows: (1,1) (1,2) (1,3) (2,2) (2,3) (3,3), two elements (6 values each).
  creaD("RIG", 6, 2, {0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6});
  ASSERT_EQ(PONPREF("Abcd", "efgh"), 0);
  double K[9];
  InfMatrices(2, "Kij", K, 3, 3);
  // Element 2 is the second column of RIG, six values for order 3, since 3 x 4 / 2 = 6. Unpacked
  // by rows they are 1 2 3, then 4 5, then 6, and are mirrored below the diagonal. Element 1 holds
  // zeros, so reading the wrong column would show.
  EXPECT_EQ(std::vector<double>(K, K + 9), (std::vector<double>{1, 2, 3, 2, 4, 5, 3, 5, 6}));
  EXPECT_EQ(EstadoProceso, 0);
}

}  // namespace
