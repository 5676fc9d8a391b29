/*
 * Drives the store through its calls and checks both the codes they return and the words they
 * leave behind. Names, registry sequences and refusals are tables of rows, each run by one loop,
 * so a new case is a new row; the other tests go step by step. The registry loop starts the store
 * afresh for each sequence, while the refusal loop relies on its rows leaving the store unchanged.
 * The memory budget and its environment variable belong to the whole process and are cleared when
 * their test ends.
 */
#include <unistd.h>

// NOMBRE, the move registry, named scalars and whole-array copies, array arithmetic, and the
// refusals of bad input.
#include <cstdlib>
#include <functional>

#include "almacen_prueba.h"

namespace korvane::prueba {
namespace {

struct Nombre {
  const char* raiz;
  int numero;
  const char* nombre;  // nullptr: a failure
};
// The number takes two digits, with a zero in front below 10, and must lie from 1 to 99. The root
// is cut at its first blank, so "VC A" with 5 gives VC05, and it needs at least one character. A
// name holds eight characters: LIPUNU with 10 fills them exactly, while the seven of LIPUNUX leave
// no room for two digits.
const Nombre kNombres[] = {
    {"DE", 3, "DE03"},       {"TN  ", 1, "TN01"},  {"IE", 12, "IE12"},     {"ES", 99, "ES99"},
    {"LIPUNU", 10, "LIPUNU10"}, {"VC A", 5, "VC05"}, {"DE", 100, nullptr}, {"DE", 0, nullptr},
    {"DE", -1, nullptr},     {"LIPUNUX", 1, nullptr}, {"", 1, nullptr},    {"  ", 1, nullptr},
};

TEST(NombreFamilia, Table) {
  for (const Nombre& c : kNombres) {
    SCOPED_TRACE(std::string("'") + c.raiz + "' " + std::to_string(c.numero));
    std::string n = "sin tocar";
    EXPECT_EQ(NOMBRE(c.raiz, c.numero, n), c.nombre ? 0 : 1);
    if (c.nombre) {
      EXPECT_EQ(n, c.nombre);
    }
  }
}

// Registry sequences on A (words 1-100), B (101-200) and C (201-300): deleting A and compacting
// moves B and C, whose lowest old start word is 101; deleting C leaves nothing to move.
struct Paso {
  const char* orden;  // a MOVIMD order, or "BORRA A", "BORRA C", "COMPAD", "INICMD", "CREA A2"
  int palabra;
  int flag;  // expected flag of a MOVIMD order; -1 not checked
};
struct Secuencia {
  const char* caso;
  std::vector<Paso> pasos;
};

// PPMD registers a word, IMMD asks about it, EMMD clears its mark and QPMD takes it out. IMMD
// answers 1 when the word has to be looked up again, because a compaction marked it or because it
// is not registered. Marks start at the lowest moved start word: with A deleted that is 101, so
// 101 and 150 are marked while 50 and 100 are not. With C deleted no array moves, and 250 stays
// unmarked though it lay in C. Valid words run from 1 to kPequeno.
const Secuencia kSecuencias[] = {
    {"registrada", {{"PPMD", 150, 0}, {"IMMD", 150, 0}}},
    {"movida", {{"PPMD", 150, 0}, {"BORRA A", 0, -1}, {"COMPAD", 0, -1}, {"IMMD", 150, 1}}},
    {"por debajo", {{"PPMD", 50, 0}, {"BORRA A", 0, -1}, {"COMPAD", 0, -1}, {"IMMD", 50, 0}}},
    {"en el bloque", {{"PPMD", 101, 0}, {"BORRA A", 0, -1}, {"COMPAD", 0, -1}, {"IMMD", 101, 1}}},
    {"justo debajo", {{"PPMD", 100, 0}, {"BORRA A", 0, -1}, {"COMPAD", 0, -1}, {"IMMD", 100, 0}}},
    {"nada movido", {{"PPMD", 250, 0}, {"BORRA C", 0, -1}, {"COMPAD", 0, -1}, {"IMMD", 250, 0}}},
    {"marcada de nuevo",
     {{"PPMD", 150, 0}, {"BORRA A", 0, -1}, {"COMPAD", 0, -1}, {"EMMD", 150, 0}, {"IMMD", 150, 0}}},
    {"duplicada",
     {{"PPMD", 150, 0}, {"PPMD", 150, 0}, {"BORRA A", 0, -1}, {"COMPAD", 0, -1}, {"EMMD", 150, 0},
      {"IMMD", 150, 0}, {"QPMD", 150, 0}, {"IMMD", 150, 1}, {"QPMD", 150, 0}, {"IMMD", 150, 1}}},
    {"quitada", {{"PPMD", 150, 0}, {"QPMD", 150, 0}, {"IMMD", 150, 1}}},
    {"sin registrar", {{"IMMD", 150, 1}, {"EMMD", 150, 0}, {"QPMD", 150, 0}}},
    {"sin límite",
     {{"PPMD", 1, 0}, {"PPMD", 2, 0}, {"PPMD", 3, 0}, {"PPMD", 4, 0}, {"PPMD", 5, 0}, {"PPMD", 6, 0},
      {"PPMD", 7, 0}, {"PPMD", 8, 0}, {"PPMD", 9, 0}, {"PPMD", 10, 0}, {"PPMD", 11, 0},
      {"PPMD", 12, 0}, {"PPMD", 13, 0}, {"IMMD", 13, 0}, {"QPMD", 1, 0}, {"IMMD", 1, 1}}},
    {"fuera", {{"PPMD", 0, 1}, {"IMMD", 0, 1}, {"PPMD", kPequeno + 1, 1}, {"PPMD", kPequeno, 0}}},
    {"orden desconocida", {{"PPMD", 150, 0}, {"XXMD", 150, 1}, {"IMMD", 150, 0}}},
    {"iniciada", {{"PPMD", 150, 0}, {"INICMD", 0, -1}, {"IMMD", 150, 1}}},
    // Only a compaction marks: a block taken again by a new array is no move.
    {"sin compactar", {{"PPMD", 150, 0}, {"BORRA A", 0, -1}, {"CREA A2", 0, -1}, {"IMMD", 150, 0}}},
};

TEST_F(AlmacenPequeno, MoveRegistrySequences) {
  for (const Secuencia& s : kSecuencias) {
    SCOPED_TRACE(s.caso);
    // A fresh store for each sequence puts A, B and C back at words 1, 101 and 201 and drops the
    // registrations of the sequence before.
    ASSERT_EQ(INICMD(kPequeno), 0);
    creaE("A", 100);
    creaE("B", 100);
    creaE("C", 100);
    for (const Paso& p : s.pasos) {
      std::string o = p.orden;
      SCOPED_TRACE(o + " " + std::to_string(p.palabra));
      if (o == "BORRA A") ASSERT_EQ(BORRA("A"), 0);
      else if (o == "BORRA C") ASSERT_EQ(BORRA("C"), 0);
      else if (o == "COMPAD") ASSERT_EQ(COMPAD(), 0);
      else if (o == "INICMD") ASSERT_EQ(INICMD(kPequeno), 0);
      else if (o == "CREA A2") creaE("A2", 100);
      else {
        // Neither 0 nor 1, so a call that left the flag alone would fail the comparison.
        int flag = -7;
        // MOVIMD returns 0 even for an unknown order or a word out of range; the refusal shows in
        // the flag alone.
        EXPECT_EQ(MOVIMD("EH", o, p.palabra, flag), 0);
        if (p.flag >= 0) {
          EXPECT_EQ(flag, p.flag);
        }
      }
    }
  }
}

TEST_F(AlmacenPequeno, NamedScalarsAndWholeArrays) {
  int p = 0;
  ASSERT_EQ(CREA("NPD", "E", 1, 1, 1, p), 0);
  ASSERT_EQ(ESCMDE1("NPD", 42), 0);
  int e = 0;
  ASSERT_EQ(LECMDE1("NPD", e), 0);
  EXPECT_EQ(e, 42);
  // The position from CREA and the name lead to the same word, so a write by name shows in direct
  // access.
  EXPECT_EQ(enteroMD(p), 42);

  ASSERT_EQ(CREA("DIRPM", "D", 3, 1, 1, p), 0);
  const double dir[3] = {0.0, -1.0, 0.5};
  ASSERT_EQ(ESCMDD("DIRPM", dir), 0);
  double v[3] = {9, 9, 9};
  ASSERT_EQ(LECMDD1("DIRPM", v), 0);  // all three values of the direction
  EXPECT_EQ(v[1], -1.0);
  EXPECT_EQ(v[2], 0.5);
  double uno = 0;
  ASSERT_EQ(ESCMDD1("DIRPM", 2.5), 0);
  ASSERT_EQ(LECMDD1("DIRPM", uno), 0);
  EXPECT_EQ(uno, 2.5);

  ASSERT_EQ(CREA("LPESOM", "L", 1, 1, 1, p), 0);
  bool l = true;
  // l starts as true, so the false read back comes from the store: a new logical array begins
  // cleared.
  ASSERT_EQ(LECMDL1("LPESOM", l), 0);
  EXPECT_FALSE(l);
  ASSERT_EQ(ESCMDL1("LPESOM", true), 0);
  ASSERT_EQ(LECMDL1("LPESOM", l), 0);
  EXPECT_TRUE(l);
  EXPECT_EQ(logicoMD(p), 1);

  // Text: "NORMA" of 8 characters; the order list of 4-character words read as 8 at a time.
  ASSERT_EQ(CREA("NORMA", "A8", 1, 1, 1, p), 0);
  const std::string norma[] = {"EA95"};
  ASSERT_EQ(ESCMDA("NORMA", norma), 0);
  std::string t;
  ASSERT_EQ(LECMDA1("NORMA", t), 0);
  EXPECT_EQ(t, "EA95    ");
  ASSERT_EQ(CREA("OIAO", "A", 4, 1, 1, p), 0);
  const std::string ordenes[] = {"FUNV", "RESV", "BORR", "****"};
  ASSERT_EQ(ESCMDA("OIAO", ordenes), 0);
  std::vector<std::string> leidas;
  ASSERT_EQ(LECMDA("OIAO", leidas, 8), 0);
  EXPECT_EQ(leidas, (std::vector<std::string>{"FUNVRESV", "BORR****"}));
  // With no width given the read follows type A, 4 characters an item, and the vector grows from
  // two texts to four.
  ASSERT_EQ(LECMDA("OIAO", leidas), 0);
  EXPECT_EQ(leidas.size(), 4u);
  EXPECT_EQ(leidas[2], "BORR");

  int lista[5] = {};
  ASSERT_EQ(CREA("NUDS", "E", 2, 2, 1, p), 0);
  const int nudos[4] = {3, 1, 4, 1};
  ASSERT_EQ(ESCMDE("NUDS", nudos), 0);
  // lista has five places for four values: a longer destination is accepted, while one too short
  // is refused, as the row "LECMDE corto" checks.
  ASSERT_EQ(LECMDE("NUDS", lista), 0);
  EXPECT_EQ(lista[2], 4);
  EXPECT_EQ(enteroMD(p + 3), 1);
}

TEST_F(AlmacenPequeno, DeletingEverythingEmptiesStoreAndRegistry) {
  int a = creaE("A", 100);
  enteroMD(a) = 5;
  int flag = 0;
  MOVIMD("EH", "PPMD", 50, flag);
  ASSERT_EQ(PONPREF("Korv", "ane"), 0);
  ASSERT_EQ(BORRA("TODO"), 0);
  std::string p1, p2;
  ASSERT_EQ(COGPREF(p1, p2), 0);
  EXPECT_EQ(p1 + p2, "Korvane ");
  int existe = 1, n = 0, ini = 0;
  ASSERT_EQ(PONPREF("Pemo", "90"), 0);
  ASSERT_EQ(EXISTE("A", existe), 0);
  EXPECT_EQ(existe, 0);
  // A began at word 1 and held 5 there, so deleting clears the words as well as the table.
  EXPECT_EQ(enteroMD(1), 0);
  ASSERT_EQ(HUECO("E", n, ini), 0);
  // The 9 words missing are the table entry that the next array will need.
  EXPECT_EQ(n, kPequeno - 9);
  MOVIMD("EH", "IMMD", 50, flag);
  EXPECT_EQ(flag, 1);  // the registration went with the arrays: the service looks again
}

TEST_F(AlmacenPequeno, CopiesSumsScalingsAndRenames) {
  int p = 0;
  ASSERT_EQ(CREA("A1", "D", 3, 1, 1, p), 0);
  const double a1[3] = {1, 2, 3};
  ASSERT_EQ(ESCMDD("A1", a1), 0);
  ASSERT_EQ(CREA("A2", "D", 3, 1, 1, p), 0);
  const double a2[3] = {10, 20, 30};
  ASSERT_EQ(ESCMDD("A2", a2), 0);

  // 2 (1, 2, 3) + 0.5 (10, 20, 30) = (7, 14, 21), into a target made for it.
  ASSERT_EQ(SUMAMD(2.0, "A1", 0.5, "A2", "T"), 0);
  double t[3];
  ASSERT_EQ(LECMDD("T", t), 0);
  EXPECT_EQ(t[0], 7.0);
  EXPECT_EQ(t[1], 14.0);
  EXPECT_EQ(t[2], 21.0);
  // VC_A := VC_A + VC01: the target may be one of the terms.
  ASSERT_EQ(SUMAMD(1.0, "T", 1.0, "A1", "T"), 0);
  ASSERT_EQ(LECMDD("T", t), 0);
  EXPECT_EQ(t[2], 24.0);
  ASSERT_EQ(MULFAMD(-1.0, "A1", "A1"), 0);
  ASSERT_EQ(LECMDD("A1", t), 0);
  EXPECT_EQ(t[1], -2.0);

  ASSERT_EQ(COPIMD("A2", "COPIA"), 0);
  int n1, n2, n3, palabras;
  std::string tipo;
  // COPIA did not exist, so COPIMD made it with the type and shape of A2: three doubles of 2 words
  // are 6. The type comes back filled to four characters.
  ASSERT_EQ(TAMANO("COPIA", n1, n2, n3, tipo, palabras), 0);
  EXPECT_EQ(tipo, "D   ");
  EXPECT_EQ(palabras, 6);
  ASSERT_EQ(LECMDD("COPIA", t), 0);
  EXPECT_EQ(t[2], 30.0);

  // The array that bears the new name goes first.
  ASSERT_EQ(CAMBIA("COPIA", "A1"), 0);
  int existe = 1;
  ASSERT_EQ(EXISTE("COPIA", existe), 0);
  EXPECT_EQ(existe, 0);
  ASSERT_EQ(LECMDD("A1", t), 0);
  EXPECT_EQ(t[0], 10.0);
}

TEST(MemoriaDisponible, BudgetComesFromTheSetting) {
  std::int64_t n = 0;
  // -1 withdraws the program's setting, and the variable is removed too, so that neither an
  // earlier test nor the user's environment hides the default.
  PonMemoriaDisponibleMD(-1);
  unsetenv("KORVANE_MEMORIA_ANALISIS");
  // By default a quarter of the physical memory, never a probe of what is free.
  const std::int64_t cuarto =
      static_cast<std::int64_t>(sysconf(_SC_PHYS_PAGES)) * sysconf(_SC_PAGE_SIZE) / 4;
  EXPECT_FALSE(MemoriaDisponibleFijadaMD());
  ASSERT_EQ(MEMDISP(n, "B", 0), 0);
  EXPECT_EQ(n, cuarto);
  // The answer counts items of the type asked for, 8 bytes for D and 4 for E and R4: below, 4.0e6
  // bytes are 1,000,000 integers and 4096 bytes are 1024 reals.
  ASSERT_EQ(MEMDISP(n, "D", 0), 0);
  EXPECT_EQ(n, cuarto / 8);
  setenv("KORVANE_MEMORIA_ANALISIS", "4.0e6", 1);
  EXPECT_TRUE(MemoriaDisponibleFijadaMD());
  ASSERT_EQ(MEMDISP(n, "E", 0), 0);
  EXPECT_EQ(n, 1'000'000);
  PonMemoriaDisponibleMD(4096);  // the program's setting wins over the environment
  ASSERT_EQ(MEMDISP(n, "R4", 0), 0);
  EXPECT_EQ(n, 1024);
  EXPECT_EQ(MEMDISP(n, "A", 0), 1);
  PonMemoriaDisponibleMD(-1);
  unsetenv("KORVANE_MEMORIA_ANALISIS");
}

// Every refusal leaves the whole store, its table and the owner pair as they were.
struct Rechazo {
  const char* caso;
  // 1 for most refusals; BUSCA and TAMANO return 2 for a malformed name, which keeps it apart from
  // a missing array.
  int resultado;
  std::function<int()> llamada;
};

TEST_F(AlmacenPequeno, BadInputChangesNothing) {
  int p = 0;
  ASSERT_EQ(CREA("X", "E", 10, 1, 1, p), 0);
  for (int i = 0; i < 10; ++i) enteroMD(p + i) = i + 1;
  ASSERT_EQ(CREA("D", "D", 2, 2, 1, p), 0);
  dobleMD(p) = 1.5;
  // Live data after X and D, so a refused call that spilled past either of them would change the
  // fingerprint.
  ASSERT_EQ(CREA("DESPUES", "E", 3, 1, 1, p), 0);
  enteroMD(p) = 8;
  int i = 0, n1, n2, n3, w;
  std::string s;
  double d = 0, d3[3];
  int cuatro[4] = {};
  bool l;
  std::int64_t m;
  // Several rows sit at a limit. REDUCE by 10 would bring X to 0. CREA_0 with 5 x 2 asks for the
  // same ten items as X in another shape. CREA_C with 19,990 words cannot fit beside the table and
  // must leave the old X whole. 100,000 cubed is 10^15, beyond 32 bits, where a wrapped product
  // could pass for a size that fits. cuatro and d3 are shorter than X (10 items) and D (4).
  const std::vector<Rechazo> rechazos = {
      {"nombre vacio", 1, [&] { return CREA("", "E", 1, 1, 1, i); }},
      {"nombre con asterisco", 1, [&] { return CREA("*AB", "E", 1, 1, 1, i); }},
      {"nombre con blanco delante", 1, [&] { return CREA(" AB", "E", 1, 1, 1, i); }},
      {"nombre de 9", 1, [&] { return CREA("NUEVENOMB", "E", 1, 1, 1, i); }},
      {"nombre reservado", 1, [&] { return CREA("TODO", "E", 1, 1, 1, i); }},
      {"tipo desconocido", 1, [&] { return CREA("N", "E3", 1, 1, 1, i); }},
      {"tipo vacio", 1, [&] { return CREA("N", "", 1, 1, 1, i); }},
      {"dimension cero", 1, [&] { return CREA("N", "E", 1, 0, 1, i); }},
      {"dimension negativa", 1, [&] { return CREA("N", "D", -4, 1, 1, i); }},
      {"ya existe", 1, [&] { return CREA("X", "E", 10, 1, 1, i); }},
      {"sin sitio", 1, [&] { return CREA("N", "D", 10000, 1, 1, i); }},
      {"dimensiones enormes", 1, [&] { return CREA("N", "D", 100000, 100000, 100000, i); }},
      {"CREA_C sin sitio conserva", 1, [&] { return CREA_C("X", "E", 19990, 1, 1, i); }},
      {"CREA_0 otra forma", 1, [&] { return CREA_0("X", "E", 5, 2, 1, i); }},
      {"BUSCA inexistente", 1, [&] { return BUSCA("NADA", i); }},
      {"BUSCA nombre malo", 2, [&] { return BUSCA("*", i); }},
      {"TAMANO inexistente", 1, [&] { return TAMANO("NADA", n1, n2, n3, s, w); }},
      {"TAMANO nombre malo", 2, [&] { return TAMANO("", n1, n2, n3, s, w); }},
      {"EXISTE nombre malo", 1, [&] { return EXISTE("DEMASIADO", i); }},
      {"BORRA inexistente", 1, [&] { return BORRA("NADA"); }},
      {"LIMPIA inexistente", 1, [&] { return LIMPIA("NADA"); }},
      {"REDUCE bajo 1", 1, [&] { return REDUCE("X", 10, 0, 0); }},
      {"REDUCE negativo", 1, [&] { return REDUCE("X", -1, 0, 0); }},
      {"REDUCE inexistente", 1, [&] { return REDUCE("NADA", 1, 0, 0); }},
      {"AMPLIA negativo", 1, [&] { return AMPLIA("X", 1, -1, 0); }},
      {"AMPLIA inexistente", 1, [&] { return AMPLIA("NADA", 1, 0, 0); }},
      {"AMPLIA sin sitio", 1, [&] { return AMPLIA("X", 19990, 0, 0); }},
      {"HUECO tipo malo", 1, [&] { return HUECO("Q", i, w); }},
      {"COPIMD origen inexistente", 1, [&] { return COPIMD("NADA", "N"); }},
      {"COPIMD destino de otra forma", 1, [&] { return COPIMD("X", "DESPUES"); }},
      {"SUMAMD de enteros", 1, [&] { return SUMAMD(1, "X", 1, "X", "N"); }},
      {"SUMAMD formas distintas", 1, [&] { return SUMAMD(1, "D", 1, "X", "N"); }},
      {"MULFAMD destino de otra forma", 1, [&] { return MULFAMD(2, "D", "X"); }},
      {"LECMDE1 de un real", 1, [&] { return LECMDE1("D", i); }},
      {"LECMDD1 inexistente", 1, [&] { return LECMDD1("NADA", d); }},
      {"LECMDD1 de enteros", 1, [&] { return LECMDD1("X", d3); }},
      {"LECMDL1 de un real", 1, [&] { return LECMDL1("D", l); }},
      {"LECMDA1 de enteros", 1, [&] { return LECMDA1("X", s); }},
      {"ESCMDE1 inexistente", 1, [&] { return ESCMDE1("NADA", 1); }},
      {"ESCMDD corto", 1, [&] { return ESCMDD("D", std::span<const double>(d3, 3)); }},
      {"LECMDE corto", 1, [&] { return LECMDE("X", cuatro); }},
      {"PONPREF vacio", 1, [&] { return PONPREF("", "90"); }},
      {"PONPREF largo", 1, [&] { return PONPREF("Pemo", "90000"); }},
      {"CAMBIA inexistente", 1, [&] { return CAMBIA("NADA", "N"); }},
      {"CAMBIA a reservado", 1, [&] { return CAMBIA("X", "TCM"); }},
      {"MEMDISP tipo malo", 1, [&] { return MEMDISP(m, "Q", 0); }},
  };
  for (const Rechazo& r : rechazos) {
    SCOPED_TRACE(r.caso);
    Huella antes = huella();
    EXPECT_EQ(r.llamada(), r.resultado);
    EXPECT_TRUE(huella() == antes);
  }
  // A last look at X by its name, apart from the fingerprints: its size and its tenth value are
  // still those set at the start.
  int n = 0;
  ASSERT_EQ(TAMANO("X", n1, n2, n3, s, n), 0);
  EXPECT_EQ(n1, 10);
  EXPECT_EQ(enteroMD(busca("X") + 9), 10);
}

}  // namespace
}  // namespace korvane::prueba
