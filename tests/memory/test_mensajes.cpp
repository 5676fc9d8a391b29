// The store's messages on the warnings file and its dumps on a unit.
#include <cstring>
#include <functional>

#include "almacen_prueba.h"
#include "files/entorno.h"

namespace korvane::prueba {
namespace {

bool contiene(const std::string& texto, const std::string& parte) {
  return texto.find(parte) != std::string::npos;
}

// Fixture for the tests that compare the text written to the warnings file (.avs) and the dump
// file (.evd). It starts with a store of kPequeno words, 20,000 as the dumps print it, and the
// owner pair Pemo 90 that the expected lines spell out.
class MensajesMD : public ConArchivos {
 protected:
  void SetUp() override {
    ConArchivos::SetUp();
    ASSERT_EQ(INICMD(kPequeno), 0);
    ASSERT_EQ(PONPREF("Pemo", "90"), 0);
  }
};

TEST_F(MensajesMD, LookUpsReportOnlyWhereTheyFail) {
  int p = 0, existe = 0, n1, n2, n3, w;
  std::string tipo;
  EXPECT_EQ(BUSCA("COOR", p), 1);
  // A missing array is a normal answer for EXISTE, which returns 0, while BUSCA and TAMANO return
  // 1 for the same name.
  EXPECT_EQ(EXISTE("COOR", existe), 0);
  EXPECT_EQ(TAMANO("COOR", n1, n2, n3, tipo, w), 1);
  std::string avs = contenido(".avs");
  // The whole file is compared, so the three calls together may leave this one line and no more.
  EXPECT_EQ(avs, "** ERROR (150). No existe COOR     Pemo90\n");
  EXPECT_EQ(MensajesContados(), 0);
  EXPECT_TRUE(kit::cajasRegistradas().empty());

  creaE("COOR", 2);
  // The name alone causes the refusal: the type asked for is D, and the message gives the type E
  // and the shape of the array already there.
  EXPECT_EQ(CREA("COOR", "D", 2, 1, 1, p), 1);
  EXPECT_EQ(REDUCE("COOR", 2, 0, 0), 1);
  EXPECT_EQ(PONPREF("Pemo", "90000"), 1);
  avs = contenido(".avs");
  EXPECT_TRUE(contiene(avs, "** ERROR ** En CREA. Ya existe COOR Pemo90   de tipo E (2, 1, 1)\n")) << avs;
  EXPECT_TRUE(contiene(avs, "** ERROR ** En REDUCE. No se puede reducir COOR")) << avs;
  EXPECT_TRUE(contiene(avs, "** ERROR ** En PONPREF. Prefijo no válido (Pemo, 90000)\n")) << avs;
}

// Each refusal of bad input writes one line that names the routine and what was wrong.
TEST_F(MensajesMD, EveryRefusalNamesTheRoutineAndTheBadItem) {
  int p = 0;
  creaE("X", 10);
  struct Caso {
    const char* caso;
    std::function<int()> llamada;
    const char* linea;
  };
  const Caso casos[] = {
      {"nombre", [&] { return CREA("*AB", "E", 1, 1, 1, p); },
       "** ERROR ** En CREA. Nombre de variable no válido (*AB)"},
      {"tipo", [&] { return CREA("N", "E3", 1, 1, 1, p); },
       "** ERROR ** En CREA. Tipo de variable no válido (E3) para N"},
      {"dimension", [&] { return CREA_C("N", "D", 2, -1, 1, p); },
       "** ERROR ** En CREA_C. Dimensiones no válidas (2, -1, 1) para N"},
      // 10,000 doubles are 20,000 words: more than the store of 20,000 less its table.
      {"sin sitio", [&] { return CREA("N", "D", 10000, 1, 1, p); },
       "** ERROR ** En CREA. No hay memoria dinámica para N: se piden 20000 palabras"},
      {"reservado", [&] { return CREA("TCM", "E", 1, 1, 1, p); },
       "** ERROR ** En CREA. Nombre reservado (TCM)"},
      {"ampliar", [&] { return AMPLIA("X", 0, -1, 0); },
       "** ERROR ** En AMPLIA. Incrementos negativos (0, -1, 0) para X"},
      {"borrar", [&] { return BORRA("NADA"); }, "** ERROR ** En BORRA. No existe NADA     Pemo90"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.caso);
    // The file grows through the loop, so its size before the call marks where this case's text
    // starts; comparing that whole tail also catches a second line.
    const std::size_t antes = contenido(".avs").size();
    EXPECT_EQ(c.llamada(), 1);
    EXPECT_EQ(contenido(".avs").substr(antes), std::string(c.linea) + "\n");
  }
  // The table of contents cannot grow once the data reach it.
  int n = 0, ini = 0;
  // HUECO gives the largest n that still leaves room for the new array's own table entry, so LLENO
  // fits and then no words are left for the entry of OTRO.
  ASSERT_EQ(HUECO("E", n, ini), 0);
  ASSERT_EQ(CREA("LLENO", "E", n, 1, 1, p), 0);
  const std::size_t antes = contenido(".avs").size();
  EXPECT_EQ(CREA("OTRO", "E", 1, 1, 1, p), 1);
  // Longer than the 79 columns of a message line, and written whole.
  EXPECT_EQ(contenido(".avs").substr(antes),
            "** ERROR ** En CREA. Tabla de contenidos de la memoria dinámica llena al crear OTRO\n");
  EXPECT_EQ(MensajesContados(), 0) << "the store's lines go to the warnings file only";
}

TEST_F(MensajesMD, MemdispReportsWhenAsked) {
  PonMemoriaDisponibleMD(4096);
  std::int64_t n = 0;
  ASSERT_EQ(MEMDISP(n, "D", 0), 0);
  EXPECT_EQ(contenido(".avs"), "");
  ASSERT_EQ(MEMDISP(n, "B", 1), 0);
  EXPECT_EQ(contenido(".avs"), " * AVISO * Memoria disponible: 4096 bytes\n");
  // The setting outlives the test, so it is withdrawn here; left at 4096 it would change the
  // figure for later tests in the same process.
  PonMemoriaDisponibleMD(-1);
}

// DD (D, 3) words 1-6, E7 (E, 7) words 7-13, T8 (A8, 2) words 15-18 after the alignment gap
// 14; E7 deleted: the free block 7-14 and the entry "*7".
void creaTres() {
  int p = 0;
  ASSERT_EQ(CREA("DD", "D", 3, 1, 1, p), 0);
  const double dd[3] = {1.5, -2.0, 0.25};
  ASSERT_EQ(ESCMDD("DD", dd), 0);
  ASSERT_EQ(CREA("E7", "E", 7, 1, 1, p), 0);
  ASSERT_EQ(CREA("T8", "A8", 2, 1, 1, p), 0);
  const std::string t8[2] = {"EA95", "CTE"};
  ASSERT_EQ(ESCMDA("T8", t8), 0);
  // Deleted last, when T8 already lies beyond it, so that the freed words sit between two live
  // arrays and not at the end of the data.
  ASSERT_EQ(BORRA("E7"), 0);
}

// Free words: the end area, 19,973 - 18 (three entries of 9 words), and the block of 8.
const char* const kResumen =
    " Memoria dinámica (palabras): 20000\n"
    " Variables: 2 Entradas borradas: 1\n"
    " Palabras en variables: 10 Fin de datos: 18\n"
    " Palabras libres: 19963 Mayor bloque libre: 19955\n";

TEST_F(MensajesMD, DumpOfTheTableOfContents) {
  creaTres();
  ASSERT_EQ(VUELCA("TCM", IFEVD), 0);
  std::string evd = contenido(".evd");
  // Inicio counts in items of the array's own type and Palabra in words of the store: T8 has items
  // of 2 words, so its start 8 is word 2 (8 - 1) + 1 = 15. The deleted entry still shows its own 7
  // words, though the free block has 8 with the gap.
  EXPECT_EQ(evd, std::string(" Tabla de contenidos de la memoria dinámica\n"
                             " Entrada Nombre Prefijo Tipo N1 N2 N3 Inicio Palabra Palabras\n"
                             " 1 DD Pemo90   D 3 1 1 1 1 6\n"
                             " 2 *7 Pemo90   E 7 1 1 7 7 7\n"
                             " 3 T8 Pemo90   A8 2 1 1 8 15 4\n") +
                     kResumen);
  ASSERT_EQ(VUELCA("RTCM", IFEVD), 0);
  EXPECT_EQ(contenido(".evd").substr(evd.size()),
            std::string(" Resumen de la tabla de contenidos de la memoria dinámica\n") + kResumen);
}

TEST_F(MensajesMD, DumpOfArraysAndOfAMissingOne) {
  creaTres();
  int p = 0;
  ASSERT_EQ(CREA("N7", "E", 7, 1, 1, p), 0);
  for (int i = 0; i < 7; ++i) enteroMD(p + i) = i + 1;
  ASSERT_EQ(VUELCA("DD", IFEVD), 0);
  ASSERT_EQ(VUELCA("N7", IFEVD), 0);
  ASSERT_EQ(VUELCA("T8", IFEVD), 0);
  ASSERT_EQ(VUELCA("E7", IFEVD), 0);  // deleted: the notice, and no failure
  // Reals come out with seven significant digits, integers six to a line, so the seventh value of
  // N7 wraps, and text items keep their blanks up to eight characters.
  EXPECT_EQ(contenido(".evd"),
            " Variable DD Pemo90   D 3 1 1\n"
            " 1.500000 -2.000000 0.2500000\n"
            " Variable N7 Pemo90   E 7 1 1\n"
            " 1 2 3 4 5 6\n"
            " 7\n"
            " Variable T8 Pemo90   A8 2 1 1\n"
            " EA95     CTE     \n"
            " * ATENCION * No se ha encontrado la informacion pedida (E7)\n");
  EXPECT_EQ(contenido(".avs"), "");
}

TEST_F(MensajesMD, DumpOfEverything) {
  creaTres();
  ASSERT_EQ(VUELCA("TODO", IFEVD), 0);
  std::string evd = contenido(".evd");
  // Joining the summary and the first heading in one search also checks that the arrays follow the
  // table directly.
  EXPECT_TRUE(contiene(evd, std::string(kResumen) + " Variable DD Pemo90   D 3 1 1\n")) << evd;
  EXPECT_TRUE(contiene(evd, " Variable T8 Pemo90   A8 2 1 1\n EA95     CTE     \n")) << evd;
  // E7 still has its entry *7 in the table, but a deleted array gets no listing of its own.
  EXPECT_FALSE(contiene(evd, "Variable E7"));
}

TEST_F(MensajesMD, AWriteFailureOfTheDumpIsReported) {
  creaTres();
  EXPECT_EQ(VUELCA("TCM", 44), 1);  // a unit that is not connected
  EXPECT_TRUE(contiene(contenido(".avs"), "** ERROR ** En VUELCA. "));
}

}  // namespace
}  // namespace korvane::prueba
