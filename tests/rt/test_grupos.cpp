/*
 * Checks that named groups of variables are written to a unit as text and read back from it. A
 * table ties each name to a type and a pointer into a Parametros object, so leeGrupo changes that
 * object directly and the tests then look at its members. The first test writes a group and reads
 * it back through one open unit; the others put hand-written text in a temporary file and read it
 * through leeDe. Besides the status, they check which members changed and what the error text
 * names.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "carpeta.h"
#include "platform/rt/grupos.h"
#include "platform/rt/unidades.h"

using namespace korvane::rt;
using korvane::prueba::bytesDe;
using korvane::prueba::CarpetaTemporal;
using korvane::prueba::escribeBytes;

namespace {

// A small group of every kind of member, as a caller keeps it.
struct Parametros {
  std::int32_t npopsiz = 50;
  double pmutate = 0.02;
  // A logical held as an integer: T reads as 1 and F as 0.
  std::int32_t recai = 1;
  // Padded with blanks and without a closing null, so comparisons must give the length 8.
  char promref[8];
  std::int32_t nichflg[5] = {1, 1, 1, 1, 1};
  double parmin[3] = {-1.5, 0.0, 2.5e-7};
  char tipopar[2][4];

  // Copied by memcpy because a literal of eight characters also carries a null and cannot
  // initialise char[8]. The second copy runs across both rows of tipopar: "BARR" and "O'K ".
  Parametros() {
    std::memcpy(promref, "MPS     ", 8);
    std::memcpy(tipopar, "BARRO'K ", 8);
  }

  // The pointers lead into this object, so it must outlive the table, and a copy of the object
  // needs a table of its own. The trailing numbers are the element count and, for texts, the
  // characters per element.
  std::vector<VariableGrupo> tabla() {
    return {{"NPOPSIZ", TipoDato::Entero, &npopsiz},
            {"PMUTATE", TipoDato::Real, &pmutate},
            {"RECAI", TipoDato::Logico, &recai},
            {"PROMREF", TipoDato::Texto, promref, 1, 8},
            {"NICHFLG", TipoDato::Entero, nichflg, 5},
            {"PARMIN", TipoDato::Real, parmin, 3},
            {"TIPOPAR", TipoDato::Texto, tipopar, 2, 4}};
  }
};

// Reads the group from a file that holds `texto`.
int leeDe(const CarpetaTemporal& dir, const std::string& texto, Parametros& p, std::string& error) {
  const std::string a = dir.archivo("datos.kvz");
  escribeBytes(a, texto);
  // EXPECT and not ASSERT, since the fatal macros return without a value and this function returns
  // int.
  EXPECT_EQ(abreUnidad(41, a, Forma::Formateado, Estado::Viejo), 0);
  auto t = p.tabla();
  int s = leeGrupo(41, "GA", t, error);
  EXPECT_EQ(cierraUnidad(41), 0);
  return s;
}

}  // namespace

TEST(Grupos, EscritoYLeidoDeNuevo) {
  CarpetaTemporal dir;
  const std::string a = dir.archivo("eco.evd");
  Parametros p;
  auto t = p.tabla();
  ASSERT_EQ(abreUnidad(42, a, Forma::Formateado, Estado::Nuevo), 0);
  ASSERT_EQ(escribeLinea(42, "* una línea antes del grupo"), 0);
  ASSERT_EQ(escribeGrupo(42, "GA", t), 0);
  // The unit is still open, so its output is flushed before the file is read by name.
  ASSERT_EQ(vacia(42), 0);
  EXPECT_EQ(bytesDe(a),
            "* una l\xC3\xADnea antes del grupo\n"
            " &GA\n"
            " NPOPSIZ = 50\n"
            " PMUTATE = 0.02\n"
            " RECAI = T\n"
            " PROMREF = 'MPS'\n"
            " NICHFLG = 5*1\n"
            " PARMIN = -1.5, 0.0, 2.5E-07\n"
            " TIPOPAR = 'BARR', 'O''K'\n"
            " /\n");

  Parametros q;
  // Every member gets a value other than the expected one, so a variable that the reading skips
  // shows up below.
  q.npopsiz = 0;
  q.pmutate = 9;
  q.recai = 0;
  std::memset(q.promref, 'x', 8);
  std::fill(q.nichflg, q.nichflg + 5, 7);
  std::fill(q.parmin, q.parmin + 3, 9.0);
  std::memset(q.tipopar, 'x', 8);
  auto tq = q.tabla();
  ASSERT_EQ(rebobina(42), 0);
  // A successful reading must also clear the text left here.
  std::string error = "sin tocar";
  ASSERT_EQ(leeGrupo(42, "GA", tq, error), kGrupoLeido) << error;
  EXPECT_EQ(error, "");
  EXPECT_EQ(q.npopsiz, 50);
  EXPECT_EQ(q.pmutate, 0.02);
  EXPECT_EQ(q.recai, 1);
  EXPECT_EQ(std::string(q.promref, 8), "MPS     ");
  for (int k = 0; k < 5; ++k) EXPECT_EQ(q.nichflg[k], 1);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(q.parmin[k], p.parmin[k]);
  EXPECT_EQ(std::string(&q.tipopar[0][0], 8), "BARRO'K ");
  // No second group in the file.
  EXPECT_EQ(leeGrupo(42, "GA", tq, error), kGrupoNoEncontrado);
  EXPECT_EQ(cierraUnidad(42), 0);
}

// The forms a user writes: other groups and lines skipped, lower case, comments, repeat
// counts, element indices, null values, D exponents, several lines, &END.
TEST(Grupos, FormasDeEscritura) {
  CarpetaTemporal dir;
  Parametros p;
  std::string error;
  // The name must match whole and open its line, which rules out the second and third lines.
  // Reading stops at $END, so npopsiz ends as 20 and not 99.
  const std::string texto =
      "*PARAMETROS GENERALES\n"
      "&GAX NPOPSIZ=1 /\n"
      "  texto &GA que no abre\n"
      "  $ga npopsiz = 20, ! población\n"
      "   pmutate=1.5D-2 recai=.FALSE.\r\n"
      "   PROMREF=\"M'P\",  NICHFLG = 2*0, , 3*  NICHFLG(5)=9\n"
      "   parmin(2)=4 -2.5E1 TIPOPAR='a!b/' 'c''d'\n"
      "$END\n"
      "&GA NPOPSIZ=99 /\n";
  ASSERT_EQ(leeDe(dir, texto, p, error), kGrupoLeido) << error;
  EXPECT_EQ(p.npopsiz, 20);
  EXPECT_EQ(p.pmutate, 0.015);
  EXPECT_EQ(p.recai, 0);
  EXPECT_EQ(std::string(p.promref, 8), "M'P     ");
  // 2*0 sets elements 1 and 2, the empty item passes over 3, and 3* passes over the rest;
  // NICHFLG(5)=9 then sets the last.
  const std::int32_t flags[5] = {0, 0, 1, 1, 9};  // a null keeps the element as it was
  for (int k = 0; k < 5; ++k) EXPECT_EQ(p.nichflg[k], flags[k]) << k;
  EXPECT_EQ(p.parmin[0], -1.5);
  // The index only sets the start: 4 goes to element 2 and -2.5E1 to element 3, while element 1
  // keeps its default.
  EXPECT_EQ(p.parmin[1], 4.0);
  EXPECT_EQ(p.parmin[2], -25.0);
  // Inside quotes "!" and "/" are plain text, and a doubled quote gives one.
  EXPECT_EQ(std::string(&p.tipopar[0][0], 8), "a!b/c'd ");

  // A group on one line; logicals as T and F.
  ASSERT_EQ(leeDe(dir, "&GA RECAI=F, NICHFLG=T /\n", p, error), kGrupoError);
  ASSERT_EQ(leeDe(dir, "&GA RECAI=T /\n", p, error), kGrupoLeido) << error;
  EXPECT_EQ(p.recai, 1);
  EXPECT_EQ(leeDe(dir, "&OTRO A=1 /\n", p, error), kGrupoNoEncontrado);
}

TEST(Grupos, GrupoMalFormado) {
  struct Caso {
    std::string texto;
    int estado;
    std::string nombrado;  // what the error text must name
  };
  // 99999999999 is over the 32-bit limit of 2147483647. The unclosed quote in 'MPS / takes in the
  // slash, so the error is the missing end.
  const Caso casos[] = {
      {"&GA NPOPSIZ=abc /", kGrupoError, "NPOPSIZ"},
      {"&GA NPOPSIZ=5, PMUTATE=0.1x /", kGrupoError, "PMUTATE"},
      {"&GA NPOPSIZ=2.5 /", kGrupoError, "NPOPSIZ"},
      {"&GA NPOPSIZ=99999999999 /", kGrupoError, "NPOPSIZ"},
      {"&GA RECAI=3 /", kGrupoError, "RECAI"},
      {"&GA PROMREF=MPS /", kGrupoError, "PROMREF"},
      {"&GA PROMREF='MPS /", kGrupoError, "falta '/'"},
      {"&GA NICHFLG=1,2,3,4,5,6 /", kGrupoError, "NICHFLG"},
      {"&GA NICHFLG(6)=1 /", kGrupoError, "NICHFLG(6)"},
      {"&GA NICHFLG(x)=1 /", kGrupoError, "NICHFLG"},
      {"&GA NPOPSIZ 5 /", kGrupoError, "NPOPSIZ"},
      {"&GA = 5 /", kGrupoError, "="},
      {"&GA NPOPSIZ=5\n PMUTATE=0.1\n", kGrupoError, "falta '/'"},
      {"&GA NPOPSIZ=7 MITERX=3 /", kGrupoNombreDesconocido, "MITERX"},
  };
  CarpetaTemporal dir;
  for (const Caso& c : casos) {
    Parametros p;
    std::string error;
    EXPECT_EQ(leeDe(dir, c.texto + "\n", p, error), c.estado) << c.texto;
    EXPECT_NE(error.find(c.nombrado), std::string::npos) << c.texto << " -> " << error;
    EXPECT_NE(error.find("GA"), std::string::npos) << error;
  }
  // Items before the bad one keep what they read; the rest keep their values.
  Parametros p;
  std::string error;
  EXPECT_EQ(leeDe(dir, "&GA NPOPSIZ=7, MITERX=3, RECAI=F /\n", p, error), kGrupoNombreDesconocido);
  EXPECT_EQ(p.npopsiz, 7);
  EXPECT_EQ(p.recai, 1);
  // The error text is at most 160 characters.
  EXPECT_EQ(leeDe(dir, "&GA NPOPSIZ=" + std::string(300, '9') + "x /\n", p, error), kGrupoError);
  // Exactly 160 shows that the text was cut; the name must come before the long value to survive.
  EXPECT_EQ(error.size(), 160u);
  EXPECT_NE(error.find("NPOPSIZ"), std::string::npos);
}
