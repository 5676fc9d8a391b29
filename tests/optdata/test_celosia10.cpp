// The ten-bar truss of the examples loaded headless through the program: the options, the
// design variables, the data listing and the design data to the end.
#include <filesystem>

#include "optdata/diseno_prueba.h"

namespace korvane::prueba {
namespace {

// Runs the ten-bar truss example through `ejecutaKorvane` in a temporary folder and checks the
// files the run leaves there: the parameter echoes in the .evd, the data listing and design data
// in the .rst, and the warnings in the .avs. The second test edits one line of the example's text
// first, so that one design variable has no link, and expects the run to end with status 0 all the
// same. Each test has its own folder, so neither reads the other's output.
TEST(Celosia10, LoadedHeadlessThroughTheProgram) {
  CarpetaTemporal dir;
  const std::string ejemplo = std::string(KORVANE_TEST_DATA) + "/../../examples/celosia10.kvz";
  std::filesystem::copy_file(ejemplo, dir.archivo("celosia10.kvz"));
  ASSERT_EQ(ejecutaKorvane(dir, "celosia10.kvz", "40124\n"), 0);
  const std::string evd = utf8ACp1252(bytesDe(dir.archivo("celosia10.evd")));
  const std::string rst = utf8ACp1252(bytesDe(dir.archivo("celosia10.rst")));
  const std::string avs = utf8ACp1252(bytesDe(dir.archivo("celosia10.avs")));
  auto tiene = [](const std::string& t, const std::string& f) { return t.find(f) != std::string::npos; };
  // Position 0 is required, not mere presence: the .evd must open with the reading of the
  // defaults.
  EXPECT_EQ(evd.find(" ===============================================\n"
                     " Lectura PARAMETROS DE CONFIGURACION POR DEFECTO\n"),
            0u);
  // The echo after the file's own blocks.
  const auto segundo = evd.rfind(" PARAMETROS DE CONFIGURACION\n");
  // `find` and `rfind` give the same position when the title occurs once, and both give npos when
  // it is absent, so this one assertion rules out both cases before `substr` uses the position.
  ASSERT_NE(segundo, evd.find(" PARAMETROS DE CONFIGURACION\n")) << "two echoes";
  const std::string eco = evd.substr(segundo);
  EXPECT_TRUE(tiene(eco, rellena(" Metodo de optimizacion", 48) + "  DIEX\n"));
  EXPECT_TRUE(tiene(eco, rellena(" Numero maximo de iteraciones (o subproblemas)", 50) + "   100\n"));
  EXPECT_TRUE(tiene(eco, rellena(" Tolerancia (precision final deseada)", 50) + "   0.1000D-03\n"));
  EXPECT_TRUE(tiene(eco, " Unidades                :     US-B\n"));
  // The variable number is right-aligned in four columns: variable 10 gives "  10  AREA-10",
  // variable 1 three leading spaces.
  for (int i = 1; i <= 10; ++i) {
    const std::string n = std::to_string(i);
    EXPECT_TRUE(tiene(rst, rellena(std::string(4 - n.size(), ' ') + n + "  AREA-" + n, 16) +
                               "0.10000000D+00   0.10000000D+02   0.10000000D+03     ACTIVA\n"))
        << i;
  }
  EXPECT_TRUE(tiene(rst, " Datos para Reduccion Problema de Diseno\n"));
  EXPECT_TRUE(tiene(rst, " Numero maximo de restricciones de optimizacion:     100\n"));
  EXPECT_TRUE(tiene(rst, " Tipo de transformacion (Escalado)            OM1T  \n"));
  EXPECT_TRUE(tiene(rst, " Escalado de Funcion Objetivo            " + std::string(8, ' ') + "SI  \n"));
  EXPECT_TRUE(tiene(rst, "C O O R D E N A D A S   D E   L O S   N U D O S")) << "the data listing";
  // The example links all its variables, so the "sin enlace" warning that the next test provokes
  // must not appear here.
  EXPECT_FALSE(tiene(avs, "no está disponible")) << avs;
  EXPECT_FALSE(tiene(avs, "sin enlace")) << avs;
  EXPECT_TRUE(tiene(rst, "      1   25.00000000E+03 25.00000000E+03 25.00000000E+03\n"));
  EXPECT_TRUE(tiene(rst, "  Numero de propiedades de diseno         10\n"));
  EXPECT_TRUE(tiene(rst, "   10    10  RECT  AREA  0.00000E+00     1\n"));
  EXPECT_TRUE(tiene(rst, " Tipo de Funcion Objetivo              PESO\n"));
  // The total is the sum of the two counts below it: 10 + 8 = 18.
  EXPECT_TRUE(tiene(rst, " Numero total de restricciones          18\n"));
  EXPECT_TRUE(tiene(rst, "    de tension                          10\n"));
  EXPECT_TRUE(tiene(rst, "    de desplazamiento                    8\n"));
}

// Eleven variables for the ten links: the eleventh changes nothing, and a warning says so (in
// the warnings file, and on standard error without windows); the design loads.
TEST(Celosia10, AVariableThatNoLinkUsesIsNamed) {
  CarpetaTemporal dir;
  std::string t = bytesDe(std::string(KORVANE_TEST_DATA) + "/../../examples/celosia10.kvz");
  const std::string v = " 1 - 10  AREA";
  // If the example's variables line were worded otherwise, `find` would give npos and `replace`
  // would throw, so the test cannot pass on an unchanged file.
  t.replace(t.find(v), v.size(), " 1 - 11  AREA");
  escribeBytes(dir.archivo("celosia10.kvz"), t);
  ASSERT_EQ(ejecutaKorvane(dir, "celosia10.kvz", "40124\n"), 0);
  const std::string aviso = "* ATENCION * Variables de diseño sin enlace: 11\n"
                            "Ningún enlace de >PROPIEDADES, >COORDENADAS o >MATERIALES DE DISEÑO las usa,\n";
  EXPECT_NE(utf8ACp1252(bytesDe(dir.archivo("celosia10.avs"))).find(aviso), std::string::npos);
  EXPECT_NE(utf8ACp1252(bytesDe(dir.archivo("errores.txt"))).find(aviso), std::string::npos);
  // The extra variable adds no property: the count stays at 10 with 11 variables.
  EXPECT_NE(utf8ACp1252(bytesDe(dir.archivo("celosia10.rst"))).find("  Numero de propiedades de diseno         10\n"),
            std::string::npos);
}

}  // namespace
}  // namespace korvane::prueba
