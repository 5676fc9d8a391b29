#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "entorno.h"
#include "memory/memory.h"

using namespace korvane;
using korvane::prueba::ConArchivos;

namespace {

const std::string kFixture = std::string(KORVANE_TEST_DATA) + "/files/bloques.kvz";

// A message's lines joined again (a long line runs on to the next).
std::string junto(std::string s) {
  std::erase(s, '\n');
  return s;
}

class ConAlmacen : public ConArchivos {
 protected:
  void SetUp() override {
    ConArchivos::SetUp();
    ASSERT_EQ(INICMD(200000), 0);
  }
  void TearDown() override {
    static_cast<void>(CierraArchivosLogicos());
    ConArchivos::TearDown();
  }
  std::vector<std::string> bloque() {
    std::vector<std::string> l;
    int existe = 0;
    EXPECT_EQ(EXISTE("BLOQUE", existe), 0);
    if (existe) {
      EXPECT_EQ(LECMDA("BLOQUE", l, 80), 0);
    }
    for (std::string& s : l) s = std::string(recorta(s));
    return l;
  }
};

class Bloques : public ConAlmacen {};

// Start text and mode -> the lines copied (up to, not including, the closing line).
TEST_F(Bloques, CopiaDeBloques) {
  struct Caso {
    const char* inicio;
    const char* finales;
    const char* modo;
    std::vector<std::string> lineas;  // empty: not found
  };
  const Caso casos[] = {
      // Closed by ".*.>.EOF.", a "*" and a ">" inside quotes and after "!" do not close it.
      {".>TIPO DE ANALISIS.", ".*.>.EOF.", "LINEA",
       {".>TIPO DE ANALISIS.", "TIPAN = NOLI  METAN=INCR   ! comentario * NINC=99", "NINC=3",
        "TOLC = 1.0E-3, FACM 2.5D0", "TITULO 'Viga *continua*'", "NOMBRE \"Puente >norte\""}},
      // A list of start texts, a title followed by text, closed by a ">" line.
      {".*PARAMETROS_CONTROL_PROBLEMA.*CONTROL DEL PROBLEMA.", ".*.>.EOF.", "TEXTO",
       {"*CONTROL DEL PROBLEMA  con texto detrás", "NPD 4", "MAXVSR -1", "A=1 B=2.5", "NPD 7"}},
      // The last block of the file ends at its end.
      {".>STRESS RATIO.", ".*.>.EOF.", "LINEA", {".>STRESS RATIO.", "NITSR0 = 5", "EXPRT=0.5"}},
      // "LINEA": the title must stand alone on its line.
      {"*CONTROL DEL PROBLEMA", ".*.>.EOF.", "LINEA", {}},
      {".>NO ESTA.", ".*.>.EOF.", "LINEA", {}},
      // Without "EOF" a block that reaches the end of the file has no end.
      {".>STRESS RATIO.", "/>NADA/", "LINEA", {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.inicio);
    int no = -1;
    ASSERT_EQ(COPBLQ(kFixture, "BLOQUE  ", c.inicio, c.finales, c.modo, 0, no), 0);
    EXPECT_EQ(no, c.lineas.empty() ? 1 : 0);
    EXPECT_EQ(bloque(), c.lineas);
  }
  EXPECT_EQ(contenido(".avs"), "");
  int no = 0;
  EXPECT_EQ(COPBLQ(kFixture, "BLOQUE  ", ".>STRESS RATIO.", "/>NADA/", "LINEA", 1, no), 0);
  EXPECT_EQ(junto(contenido(".avs")),
            " * ATENCION * Textos finales no encontrados  en el archivo " + kFixture);
  EXPECT_EQ(COPBLQ(kFixture + ".falta", "BLOQUE", ".>STRESS RATIO.", ".*.>.EOF.", "LINEA", 0, no), 1);
}

TEST_F(Bloques, ValoresPorIdentificador) {
  int no = 0;
  ASSERT_EQ(COPBLQ(kFixture, "BLOQUE", ".>TIPO DE ANALISIS.", ".*.>.EOF.", "LINEA", 0, no), 0);
  std::string tipan, metan, titulo, nombre;
  int ninc = 0;
  double tolc = 0, facm = 0;
  EXPECT_EQ(VARBLQA("TIPAN", tipan, 0, no), 0);
  EXPECT_EQ(no, 0);
  EXPECT_EQ(VARBLQA("METAN", metan, 0, no), 0);
  EXPECT_EQ(VARBLQE("NINC", ninc, 0, no), 0);
  EXPECT_EQ(VARBLQR("TOLC", tolc, 0, no), 0);
  EXPECT_EQ(VARBLQR("FACM", facm, 0, no), 0);
  EXPECT_EQ(VARBLQA("TITULO", titulo, 0, no), 0);
  EXPECT_EQ(VARBLQA("NOMBRE", nombre, 0, no), 0);
  EXPECT_EQ(tipan, "NOLI");
  EXPECT_EQ(metan, "INCR");
  EXPECT_EQ(ninc, 3);  // not the 99 of the comment
  EXPECT_DOUBLE_EQ(tolc, 1.0e-3);
  EXPECT_DOUBLE_EQ(facm, 2.5);
  EXPECT_EQ(titulo, "Viga *continua*");
  EXPECT_EQ(nombre, "Puente >norte");

  ASSERT_EQ(COPBLQ(kFixture, "BLOQUE", ".*CONTROL DEL PROBLEMA.", ".*.>.EOF.", "TEXTO", 0, no), 0);
  struct Caso {
    const char* clave;
    char clase;           // the reader used
    bool hallado;
    double valor;         // what the variable holds afterwards (it starts at -77)
  };
  const Caso casos[] = {
      {"NPD", 'E', true, 4},        // "NPD 4": no "=", and the first of two
      {"MAXVSR", 'R', false, -77},  // -1 is an integer: a real is left unchanged
      {"MAXVSR", 'E', true, -1},
      {"A", 'E', true, 1},          // several pairs on a line
      {"B", 'R', true, 2.5},
      {"B", 'E', false, -77},
      {"NINC", 'E', false, -77},    // not in this block
      {"NPDXXXXX9", 'E', false, -77},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.clave) + " " + c.clase);
    no = -1;
    double v = -77;
    if (c.clase == 'E') {
      int e = -77;
      EXPECT_EQ(VARBLQE(c.clave, e, 0, no), 0);
      v = e;
    } else {
      float r = -77;
      EXPECT_EQ(VARBLQR(c.clave, r, 0, no), 0);
      v = r;
    }
    EXPECT_EQ(no, c.hallado ? 0 : 1);
    EXPECT_DOUBLE_EQ(v, c.valor);
  }
  EXPECT_EQ(contenido(".err"), "");
  // The notices, and the listing of what is found.
  double maxvsr = 0;
  int ninc2 = 0, npd = 0;
  EXPECT_EQ(VARBLQR("MAXVSR", maxvsr, 1, no), 0);
  EXPECT_EQ(VARBLQE("NINC", ninc2, 1, no), 0);
  EXPECT_EQ(VARBLQE("NPD", npd, 0, no, 1), 0);
  EXPECT_EQ(junto(contenido(".err")),
            "* ATENCION * Variable asociada al identificador MAXVSR de tipo incorrecto (R)"
            "* ATENCION * Identificador de variable NINC no encontrado en el bloque alfanumerico");
  EXPECT_EQ(contenido(".evd"), "   NPD      = 4\n");

  // The general reader gives each value in the output of its kind.
  int e = 0;
  float r = 0;
  double d = 0;
  std::string t, tipo;
  EXPECT_EQ(VARBLQ("B", e, r, d, t, tipo, 0, no), 0);
  EXPECT_EQ(tipo, "R");
  EXPECT_FLOAT_EQ(r, 2.5f);
  EXPECT_DOUBLE_EQ(d, 2.5);
  EXPECT_EQ(VARBLQ("NPD", e, r, d, t, tipo, 0, no), 0);
  EXPECT_EQ(tipo, "E");
  EXPECT_EQ(e, 4);
  ASSERT_EQ(COPBLQ(kFixture, "BLOQUE", ".>TIPO DE ANALISIS.", ".*.>.EOF.", "LINEA", 0, no), 0);
  EXPECT_EQ(VARBLQ("TIPAN", e, r, d, t, tipo, 0, no), 0);
  EXPECT_EQ(tipo, "A");
  EXPECT_EQ(t, "NOLI    ");
  t = "sin tocar";
  EXPECT_EQ(VARBLQ("NADA", e, r, d, t, tipo, 1, no), 0);
  EXPECT_EQ(no, 1);
  EXPECT_EQ(t, "sin tocar");

  int estado = 1;
  EXPECT_EQ(BORBLQ(0, estado), 0);
  EXPECT_EQ(estado, 0);
  EXPECT_TRUE(bloque().empty());
  tipan = "igual";
  EXPECT_EQ(VARBLQA("TIPAN", tipan, 0, no), 0);
  EXPECT_EQ(no, 1);
  EXPECT_EQ(tipan, "igual");
}

// ---------------------------------------------------------------------------------------------

class GuardaCopia : public ConAlmacen {};

TEST_F(GuardaCopia, IdaYVueltaDeArreglos) {
  int p = 0, q = 0;
  ASSERT_EQ(CREA("MATD", "D", 3, 2, 1, p), 0);
  for (int i = 0; i < 6; ++i) dobleMD(p + i) = 1.5 * i - 2.0 + 1e-300 * i;
  ASSERT_EQ(CREA("NOMS", "A12", 4, 1, 1, q), 0);
  const std::vector<std::string> nombres = {"IPE 200", "HEB 100", "Perfil ñ", "UPN 80"};
  ASSERT_EQ(ESCMDA("NOMS", nombres, 12), 0);
  std::vector<unsigned char> bytesD(reinterpret_cast<unsigned char*>(&dobleMD(p)),
                                    reinterpret_cast<unsigned char*>(&dobleMD(p)) + 48);
  ASSERT_EQ(GUARDA("MATD", "GUARDAR"), 0);
  ASSERT_EQ(GUARDA("NOMS", "GUARDAR"), 0);
  ASSERT_EQ(GUARDA("NOMS", "GUARDAR"), 0);  // an earlier file is replaced
  int existe = 0;
  EXPECT_EQ(EXISTF("MATD", existe), 0);
  EXPECT_EQ(existe, 1);
  ASSERT_EQ(BORRA("MATD"), 0);
  ASSERT_EQ(BORRA("NOMS"), 0);
  // Something else now where the arrays were, so that they come back elsewhere.
  int r = 0;
  ASSERT_EQ(CREA("OTRO", "E", 7, 1, 1, r), 0);

  ASSERT_EQ(COPIAM("MATD", p), 0);
  int n1, n2, n3, palabras;
  std::string tipo;
  ASSERT_EQ(TAMANO("MATD", n1, n2, n3, tipo, palabras), 0);
  EXPECT_EQ((std::vector<int>{n1, n2, n3, palabras}), (std::vector<int>{3, 2, 1, 12}));
  EXPECT_EQ(recorta(tipo), "D");
  EXPECT_EQ(std::memcmp(&dobleMD(p), bytesD.data(), 48), 0);
  int p2 = 0;
  EXPECT_EQ(BUSCA("MATD", p2), 0);
  EXPECT_EQ(p2, p);

  ASSERT_EQ(COPIAM("NOMS", q), 0);
  ASSERT_EQ(TAMANO("NOMS", n1, n2, n3, tipo, palabras), 0);
  EXPECT_EQ((std::vector<int>{n1, n2, n3, palabras}), (std::vector<int>{4, 1, 1, 12}));
  EXPECT_EQ(recorta(tipo), "A12");
  std::vector<std::string> leidos;
  EXPECT_EQ(LECMDA("NOMS", leidos, 12), 0);
  for (std::string& s : leidos) s = std::string(recorta(s));
  EXPECT_EQ(leidos, nombres);

  // Over an array of the same shape: its values are replaced.
  for (int i = 0; i < 6; ++i) dobleMD(p + i) = 99.0;
  ASSERT_EQ(COPIAM("MATD", p), 0);
  EXPECT_EQ(std::memcmp(&dobleMD(p), bytesD.data(), 48), 0);

  EXPECT_EQ(GUARDA("NOEXISTE", "GUARDAR"), 1);
  EXPECT_EQ(COPIAM("NINGUNO", p), 1);
}

}  // namespace
