// A plain analysis of a space truss read from its data file, headless through the program: bars
// given by their area alone have no radius of gyration, so no buckling coefficient; one notice
// says so for all of them, instead of a warning per compressed bar and plane.
#include <gtest/gtest.h>

#include <string>

#include "platform/rt/texto.h"
#include "rt/carpeta.h"

namespace korvane::prueba {
namespace {

// nx x ny x nz nodes 1 m apart; the bars of every edge and one diagonal of every face; the bottom
// layer pinned, a lateral load of 1 kN at every top node (its windward columns are compressed).
std::string reticula(int nx, int ny, int nz) {
  auto id = [&](int i, int j, int k) { return 1 + i + nx * (j + ny * k); };
  std::string t = "*CONTROL DEL PROBLEMA\nTITU = \"Reticula espacial\"\nTIPEJ = AMEF\nPAEF = PEMO\nSISUNI = mkN\n"
                  "TIPEST = EE_NA\n*PARAMETROS DE ANALISIS\n.>TIPO DE ANALISIS.\nTIPAN = LINE\n.*.>.EOF.\n>COORDENADAS\n";
  for (int k = 0; k < nz; ++k)
    for (int j = 0; j < ny; ++j)
      for (int i = 0; i < nx; ++i)
        t += std::to_string(id(i, j, k)) + " " + std::to_string(i) + " " + std::to_string(j) + " " +
             std::to_string(k) + "\n";
  t += ">RESTRICCIONES\nTODO GX GY GZ\n";
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i) t += std::to_string(id(i, j, 0)) + " DX DY DZ\n";
  t += ">MATERIALES\n1 2.1E8 0 0.3 78.5 1.2E-5 2.75E5\n>PROPIEDADES\n1 1.0E-3\n>ELEMENTOS\nGRUPO 1 BNA\n";
  int e = 0;
  auto barra = [&](int a, int b) { t += std::to_string(++e) + " " + std::to_string(a) + " " + std::to_string(b) + " 1 1\n"; };
  for (int k = 0; k < nz; ++k)
    for (int j = 0; j < ny; ++j)
      for (int i = 0; i < nx; ++i) {
        const int n = id(i, j, k);
        if (i + 1 < nx) barra(n, id(i + 1, j, k));
        if (j + 1 < ny) barra(n, id(i, j + 1, k));
        if (k + 1 < nz) barra(n, id(i, j, k + 1));
        if (i + 1 < nx && j + 1 < ny) barra(n, id(i + 1, j + 1, k));
        if (i + 1 < nx && k + 1 < nz) barra(n, id(i + 1, j, k + 1));
        if (j + 1 < ny && k + 1 < nz) barra(n, id(i, j + 1, k + 1));
      }
  t += ">CARGAS\nESTADO 1 \"Lateral\"\nCARGAS EN NUDOS\n";
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i) t += std::to_string(id(i, j, nz - 1)) + " 1.0 0.0 0.0\n";
  return t + ">FIN\n";
}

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
