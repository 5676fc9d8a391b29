// A plain analysis of a space truss read from its data file, headless through the program: bars
// given by their area alone have no radius of gyration, so no buckling coefficient; one notice
// says so for all of them, instead of a warning per compressed bar and plane.
#include <gtest/gtest.h>

#include <string>

#include "platform/rt/texto.h"
#include "rt/carpeta.h"
#include "rt/reticula.h"

namespace korvane::prueba {
namespace {


// 3 x 3 x 20 nodes, 719 bars, hundreds of them compressed (the old warnings file held 4,386
// lines, six or so per compressed bar).
TEST(Reticula, APlainTrussAnalysisSaysOnceThatItsBucklingValuesAreNotComputed) {
  CarpetaTemporal dir;
  escribeBytes(dir.archivo("reticula.kvz"), reticula(3, 3, 20));
  ASSERT_EQ(ejecutaKorvane(dir, "reticula.kvz", "40120\n40124\n"), 0) << bytesDe(dir.archivo("errores.txt"));
  const std::string avs = utf8ACp1252(bytesDe(dir.archivo("reticula.avs")));
  const std::string aviso = "**AVISO** No hay datos suficientes (falta Iy y/o Iz, o son muy pequeños),\n"
                            "          para calcular tensiones normales de flexión y pandeo,\n";
  const std::size_t p = avs.find(aviso);
  EXPECT_NE(p, std::string::npos) << avs;
  EXPECT_EQ(p, avs.rfind(aviso)) << "once";
  for (const char* porBarra : {"No se pueden calcular los coeficientes de pandeo", "En cálculos de pandeo",
                               "Radio de giro elemento"})
    EXPECT_EQ(avs.find(porBarra), std::string::npos) << porBarra;
  // The messages of the run: what precedes the dump of the store's contents at the end (a line
  // per array, not per bar).
  const std::size_t volcado = avs.find(" Tabla de contenidos de la memoria dinámica\n");
  ASSERT_NE(volcado, std::string::npos) << avs;
  EXPECT_LT(lineasDe(avs.substr(0, volcado)).size(), 10u) << avs.substr(0, volcado);
  // The results are listed: the analysis succeeded.
  EXPECT_NE(bytesDe(dir.archivo("reticula.rst")).find("E S F U E R Z O S"), std::string::npos);
  EXPECT_EQ(bytesDe(dir.archivo("reticula.err")), "");
}

}  // namespace
}  // namespace korvane::prueba
