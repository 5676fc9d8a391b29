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
  // The messages of the run are a few lines, not some per bar; no dump of the store follows
  // them (it is for an unrecoverable error only).
  EXPECT_LT(lineasDe(avs).size(), 10u) << avs;
  EXPECT_EQ(avs.find("Tabla de contenidos"), std::string::npos) << avs;
  // The results are listed: the analysis succeeded.
  EXPECT_NE(bytesDe(dir.archivo("reticula.rst")).find("E S F U E R Z O S"), std::string::npos);
  EXPECT_EQ(bytesDe(dir.archivo("reticula.err")), "");
}

// A two-bar truss through the program: node 3 at (4, 3) hangs on bar 1 from node 1 at the origin
// and on bar 2 from node 2 at (4, 0), pushed by Fx = 8. Its equilibrium gives N1 = 10 and N2 = -6,
// so sigma = N / A = 1000 and -600 with A = 0.01. The area alone gives no buckling coefficient:
// the compressed bar's buckling stresses are 0, the one in tension keeps its stress; TEVM is the
// magnitude.
TEST(Reticula, TheStressesOfATwoBarTrussAreThoseOfTheEquilibriumOfItsNode) {
  CarpetaTemporal dir;
  escribeBytes(dir.archivo("dos.kvz"),
               "*CONTROL DEL PROBLEMA\nTITU = \"Dos barras\"\nTIPEJ = AMEF\nPAEF = PEMO\nSISUNI = mkN\n"
               "TIPEST = EE_NA\n*PARAMETROS DE ANALISIS\n.>TIPO DE ANALISIS.\nTIPAN = LINE\n.*.>.EOF.\n"
               ">COORDENADAS\n1 0 0 0\n2 4 0 0\n3 4 3 0\n>RESTRICCIONES\nTODO GX GY GZ\n1 DX DY DZ\n"
               "2 DX DY DZ\n3 DZ\n>MATERIALES\n1 2.1E8 0 0.3 78.5 1.2E-5 2.75E5\n>PROPIEDADES\n1 1.0E-2\n"
               ">ELEMENTOS\nGRUPO 1 BNA\n1 1 3 1 1\n2 2 3 1 1\n>CARGAS\nESTADO 1 \"Horizontal\"\n"
               "CARGAS EN NUDOS\n3 8.0 0.0 0.0\n>FIN\n");
  ASSERT_EQ(ejecutaKorvane(dir, "dos.kvz", "40120\n"), 0) << bytesDe(dir.archivo("errores.txt"));
  const std::string rst = bytesDe(dir.archivo("dos.rst"));
  const std::size_t p = rst.find("T E N S I O N E S   E N   E L E M E N T O S");
  ASSERT_NE(p, std::string::npos) << rst;
  EXPECT_NE(rst.find("\n      1    1    3   1.000E+03   1.000E+03   1.000E+03   1.000E+03\n"
                     "      2    2    3  -6.000E+02   0.000E+00   0.000E+00   6.000E+02\n",
                     p),
            std::string::npos)
      << rst.substr(p, 800);
  EXPECT_EQ(bytesDe(dir.archivo("dos.err")), "");
}

}  // namespace
}  // namespace korvane::prueba
