// A load that fails, run headless through the program as a user does: what is wrong comes
// first, in words, in the errors file and on standard error; the routines' chain follows.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/rt/texto.h"
#include "rt/carpeta.h"

namespace korvane::prueba {
namespace {

struct Carga {
  int estado = -1;
  std::string err, avs, salida;
};

// An example (the truss unless named) with `de` replaced by `a`, loaded and then analysed.
Carga cargaEjemplo(const std::string& de, const std::string& a, const std::string& ejemplo = "celosia") {
  CarpetaTemporal dir;
  std::string t = bytesDe(std::string(KORVANE_SOURCE_DIR) + "/examples/" + ejemplo + ".kvz");
  const std::size_t p = t.find(de);
  if (p == std::string::npos) return {};
  t.replace(p, de.size(), a);
  escribeBytes(dir.archivo(ejemplo + ".kvz"), t);
  Carga c;
  c.estado = ejecutaKorvane(dir, ejemplo + ".kvz", "40120\n40124\n");
  c.err = utf8ACp1252(bytesDe(dir.archivo(ejemplo + ".err")));
  c.avs = utf8ACp1252(bytesDe(dir.archivo(ejemplo + ".avs")));
  c.salida = utf8ACp1252(bytesDe(dir.archivo("errores.txt")));
  return c;
}

int veces(const std::string& t, const std::string& parte) {
  int n = 0;
  for (std::size_t p = t.find(parte); p != std::string::npos; p = t.find(parte, p + 1)) ++n;
  return n;
}

TEST(CargaFallida, TheErrorsFileSaysFirstWhatIsWrongAndWhatToDo) {
  struct Caso {
    const char* que;
    std::string de, a;
    std::string primera;  // the errors file begins with it
  };
  const Caso casos[] = {
      // The file ends inside the loads, without the title line that closes them (its 36th and
      // last line is the load of node 3).
      {"fin de archivo", "3 10.0 -20.0\n>ESCRITURA DATOS\n>ESCRITURA RESULTADOS\n", "3 10.0 -20.0\n",
       "** ERROR ** El archivo de datos se acaba dentro del bloque >CARGAS,\n"
       "   en su línea 36: 3 10.0 -20.0\n"
       "   Un bloque termina en la línea de título del siguiente: complete el bloque\n"
       "   y termine el archivo con una línea de título (por ejemplo >FIN).\n"
       "** ERROR ** En Lectura de Cargas Puntuales\n"},
      // A mistyped block title: the state would carry no load at all.
      {"título de bloque", "CARGAS EN NUDOS", "CARGAS REPARTIDAS",
       "** ERROR ** En >CARGAS el estado de carga 1 no tiene ninguna carga:\n"
       "   ninguna de sus líneas se ha reconocido (la primera: CARGAS REPARTIDAS).\n"
       "   Las cargas de un estado van en bloques que empiezan por CARGAS EN NUDOS,\n"
       "   CARGAS EN BARRAS, CARGAS TERMICAS o PESO: corrija el título del bloque.\n"
       "** ERROR ** En lectura de cargas\n"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    const Carga r = cargaEjemplo(c.de, c.a);
    ASSERT_NE(r.estado, -1) << "the fixture changes";
    EXPECT_EQ(r.estado, 5 << 8) << "a failed load";
    EXPECT_EQ(r.err.find(c.primera), 0u) << r.err;
    // The warnings file keeps the whole story; standard error shows the report once.
    EXPECT_NE(r.avs.find(c.primera), std::string::npos) << r.avs;
    EXPECT_EQ(veces(r.salida, c.primera), 1) << r.salida;
    EXPECT_NE(r.err.find("** ERROR ** En la lectura de datos de análisis\n"), std::string::npos) << r.err;
  }
}

// The analysis of the example as it stands: no error is written anywhere.
TEST(CargaFallida, AGoodLoadLeavesTheErrorsFileEmpty) {
  const Carga r = cargaEjemplo("TIPEJ = AMEF", "TIPEJ = AMEF");
  EXPECT_EQ(r.estado, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.salida.find("ERROR"), std::string::npos) << r.salida;
}

// The ten-bar design ends inside its displacement constraints, without the FIN of the block on
// its last line: the end of the file names the block whole, on a line of its own where the two
// would pass the message's 79 columns (the title was cut to ">RESTRICCIONES DE DESPLAZAMIEN").
TEST(CargaFallida, TheEndOfTheFileNamesItsBlockWhole) {
  const std::string modelo = bytesDe(std::string(KORVANE_SOURCE_DIR) + "/examples/celosia10.kvz");
  const std::string fin = " 4  2  2.0  2.0\nFIN\n";
  ASSERT_EQ(modelo.rfind(fin), modelo.size() - fin.size());
  // Its lines without the FIN.
  const long lineas = std::count(modelo.begin(), modelo.end(), '\n') - 1;
  const Carga r = cargaEjemplo(fin, " 4  2  2.0  2.0\n", "celosia10");
  EXPECT_EQ(r.estado, 5 << 8);
  const std::string dicho = "Fin del archivo de datos en su l\xEDnea " + std::to_string(lineas) +
                            "\n(bloque >RESTRICCIONES DE DESPLAZAMIENTO)\narchivo: ";
  EXPECT_NE(r.avs.find(dicho), std::string::npos) << r.avs;
  EXPECT_NE(r.salida.find(dicho), std::string::npos) << r.salida;
}

}  // namespace
}  // namespace korvane::prueba
