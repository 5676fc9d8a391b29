// The catalogue files: their grammar, the in-memory catalogue, the look-up of one property in
// the working units, and the catalogue name that may only name a file of its folder.
#include <cmath>
#include <filesystem>

#include "reader/entorno.h"

namespace korvane::prueba {
namespace {

class Catalogos : public ConModelo {
 protected:
  void SetUp() override {
    ConModelo::SetUp();
    std::filesystem::create_directories(dir_.archivo("cat/Perfiles"));
    std::filesystem::create_directories(dir_.archivo("cat/Materiales"));
    PonCarpetaCatalogos(dir_.archivo("cat"));
    abre(kControl);  // messages go to the model's files
    ReiniciaNivelCatalogo();
    ASSERT_EQ(PERFIL("ABRE"), 0);
  }
  void perfiles(const std::string& nombre, const std::string& texto) {
    escribeBytes(dir_.archivo("cat/Perfiles/" + nombre + ".PER"), texto);
  }
  Catalogo lee(const std::string& nombre, int& leido) {
    Catalogo c;
    int falta = 0;
    leido = 0;
    LEECAT(dir_.archivo("cat/Perfiles/" + nombre + ".PER"), c, 100, 20, 30, leido, falta, "SI");
    return c;
  }
  double valor(const std::string& cat, const std::string& entrada, const std::string& prop,
               int& estado, const char* sistema = "mkN", const char* modo = "SI",
               const char* tipo = ".PER") {
    double v = -1.0;
    PROCAT(cat, entrada, prop, sistema, modo, estado, v, tipo);
    return v;
  }
};

TEST_F(Catalogos, HeaderWithContinuationAndNameColumnInSecondPlace) {
  perfiles("CONT", "! continued header\n"
                   "A  PERF  Iy  &\n"
                   "cm2      cm4\n"
                   "Iz  Wy\n"
                   "cm4 cm3\n"
                   "1.5  N1  2.5  3.5\n"
                   "  4.5\n"  // the entry goes on on the next record
                   "11 N2 12 13 14\n");
  int leido = 0;
  const Catalogo c = lee("CONT", leido);
  ASSERT_EQ(leido, 1) << avisos();
  EXPECT_EQ(c.NP, 4);
  EXPECT_EQ(c.NE, 2);
  EXPECT_EQ(c.NREL, 0);
  const std::vector<std::string> ids(c.IPRO.begin(), c.IPRO.begin() + 4);
  EXPECT_EQ(ids, (std::vector<std::string>{"A   ", "Iy  ", "Iz  ", "Wy  "}));
  EXPECT_EQ(c.IDUN[3], "cm3     ");
  EXPECT_EQ(c.IPER[0], rellena("N1", 12));
  EXPECT_EQ(c.IPER[1], rellena("N2", 12));
  EXPECT_DOUBLE_EQ(c.valor(1, 1), 1.5);
  EXPECT_DOUBLE_EQ(c.valor(1, 4), 4.5);
  EXPECT_DOUBLE_EQ(c.valor(2, 3), 13.0);
}

TEST_F(Catalogos, MalformedFilesAreReportedWithTheirErrorNumber) {
  std::string veinte = "PERF";
  std::string unidades;
  for (int i = 1; i <= 20; ++i) {
    veinte += " P" + std::to_string(i);
    unidades += " cm";
  }
  std::string entradas;
  for (int i = 1; i <= 101; ++i) entradas.append("E").append(std::to_string(i)).append(" 1\n");
  struct Caso {
    const char* nombre;
    std::string texto;
    const char* registro;  // in the errors file
    int nError;            // 0: unchanged
  };
  const Caso casos[] = {
      {"SINID", "! only a comment\n", "Faltan identificadores", 920},
      {"SINUNI", "PERF A Iy\n", "Faltan unidades", 930},
      {"SINENT", "PERF A\ncm2\nRELA Iy = A\n", "Faltan identificadores", 920},
      {"CORTA", "PERF A Iy\ncm2 cm4\nX 1\n", "Faltan propiedades", 940},
      {"LARGA", "PERF A Iy\ncm2 cm4\nX 1 2 3\n", "Hay mas propiedades que", 870},
      // A value that is no number is said on its own line of the catalogue,
      // not later as a wrong area of the element that takes it.
      {"NAN", "PERF A Iy\ncm2 cm4\nX 1 2\nY NaN 3\n",
       "Valor no num\xE9rico o no finito en la l\xEDnea:\n    Y NaN 3\n", 880},
      {"VEINTE", veinte + " &\n" + unidades + "\n", "Demasiadas propiedades", 0},
      {"CIENTO", "PERF A\ncm2\n" + entradas, "Demasiados perfiles", 0},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.nombre);
    perfiles(k.nombre, k.texto);
    nError = -1;
    EstadoProceso = 0;
    int leido = 0;
    lee(k.nombre, leido);
    EXPECT_EQ(leido, 0);
    EXPECT_EQ(EstadoProceso, 1);
    EXPECT_NE(errores().find(k.registro), std::string::npos) << errores();
    EXPECT_EQ(nError, k.nError ? k.nError : -1);
  }
  EXPECT_TRUE(hayAviso("** ERROR ** En Carga de propiedades geométricas"));
}

TEST_F(Catalogos, ExactlyAHundredEntriesAndThirtyRelations) {
  std::string texto = "PERF A\ncm2\n";
  for (int r = 0; r < 10; ++r) texto += "RELA Iy = A  Iz = A  Wy = A\n";
  for (int i = 1; i <= 100; ++i)
    texto.append("E").append(std::to_string(i)).append(" ").append(std::to_string(i)).append(".0\n");
  perfiles("CIEN", texto);
  int leido = 0;
  const Catalogo c = lee("CIEN", leido);
  ASSERT_EQ(leido, 1);
  EXPECT_EQ(c.NE, 100);
  EXPECT_EQ(c.NREL, 30);
  EXPECT_DOUBLE_EQ(c.valor(100, 1), 100.0);
  perfiles("REL31", "PERF A\ncm2\n" + std::string("RELA Iy = A Iz = A Wy = A\n") + texto.substr(11));
  EstadoProceso = 0;
  lee("REL31", leido);
  EXPECT_EQ(leido, 0);
  EXPECT_NE(errores().find("Demasiadas relaciones en la gama de perfiles: "), std::string::npos);
}

TEST_F(Catalogos, RelationsToZeroAndToAnotherColumn) {
  perfiles("RELS", "PERF A Wy\ncm2 cm3\nRELA Iyz = 0  Wx = Wy\nX 10 200\n");
  int estado = -1;
  EXPECT_DOUBLE_EQ(valor("RELS", "X", "Iyz", estado), 0.0);
  EXPECT_EQ(estado, 0);
  // 200 cm3 = 200e-6 m3
  EXPECT_NEAR(valor("RELS", "X", "Wx", estado), 200e-6, 1e-18);
  EXPECT_EQ(estado, 0);
  // A file without relations has none, whatever the previous file had.
  perfiles("SINREL", "PERF A Wy\ncm2 cm3\nX 10 200\n");
  EXPECT_DOUBLE_EQ(valor("SINREL", "X", "Wx", estado), 0.0);
  EXPECT_EQ(estado, 3);
}

TEST_F(Catalogos, ShippedCatalogueValuesInTheWorkingUnits) {
  PonCarpetaCatalogos("");  // the catalogues shipped with the program
  struct Caso {
    const char *cat, *entrada, *prop, *sistema, *tipo;
    double esperado;  // converted by hand from the file's units
  };
  const Caso casos[] = {
      {"IPE", "200", "A", "mkN", ".PER", 28.48e-4},      // 28.48 cm2
      {"IPE", "200", "Iy", "mkN", ".PER", 1943e-8},      // 1943 cm4
      {"IPE", "200", "Im", "mkN", ".PER", 1943e-8},      // relation Im = Iy
      {"IPE", "200", "Wz", "cmkp", ".PER", 28.47},       // cm3 in cm
      {"IPE", "200", "h", "mmkN", ".PER", 200.0},        // 20 cm
      {"TUBV", "60.3x4", "De", "mkN", ".PER", 0.0603},   // 6.03 cm
      {"TUBV", "60.3x4", "b", "mkN", ".PER", 0.0603},    // relation b = De
      {"L", "50.5", "In", "mkN", ".PER", 4.547e-8},      // 4.547 cm4
      {"ACERO", "S235", "E", "mkN", ".BDM", 2.1e8},      // 210000 N/mm2 = 2.1e8 kN/m2
      {"ACERO", "S235", "E", "SI", ".BDM", 2.1e11},
      {"ACERO", "S275", "SigE", "mkp", ".BDM", 275e6 / 9.80665},  // N/mm2 to kp/m2
      {"ACERO", "S235", "Rho", "SI", ".BDM", 78500.0},   // 78.5 kN/m3
      {"ACERO", "S235", "Nu", "US-B", ".BDM", 0.3},      // dimensionless
      {"ACERO", "S355", "SigT", "mkN", ".BDM", 490e3},   // 490 N/mm2
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(std::string(k.cat) + " " + k.entrada + " " + k.prop + " " + k.sistema);
    int estado = -1;
    const double v = valor(k.cat, k.entrada, k.prop, estado, k.sistema, "SI", k.tipo);
    EXPECT_EQ(estado, 0);
    EXPECT_NEAR(v, k.esperado, 1e-9 * std::fabs(k.esperado));
  }
}

TEST_F(Catalogos, MissingFileEntryAndPropertyGiveTheirStatus) {
  perfiles("GAMA", "PERF A Beta\ncm2 Adim\nP1 1 0\nP2 2 0\n");
  int estado = -1;
  valor("NOHAY", "X", "A", estado);
  EXPECT_EQ(estado, 1);
  EXPECT_EQ(EstadoProceso, 0);
  EXPECT_TRUE(hayAviso("No existe el archivo de perfiles o materiales"));

  valor("GAMA", "P9", "A", estado, "mkN", "NO");
  EXPECT_EQ(estado, 2);
  EXPECT_EQ(EstadoProceso, 0);  // silent without "SI"
  valor("GAMA", "P9", "A", estado);
  EXPECT_EQ(estado, 2);
  EXPECT_EQ(EstadoProceso, 1);
  // What is wrong and what to do come first, as an error (so in the errors file too).
  EXPECT_TRUE(hayAviso("** ERROR ** El catálogo GAMA no tiene el perfil P9.\nNo existe el perfil     :GAMA P9"));
  EXPECT_NE(errores().find("** ERROR ** El catálogo GAMA no tiene el perfil P9.\n"), std::string::npos) << errores();
  EXPECT_TRUE(hayAviso("   Dé un nombre del catálogo, o añada esa entrada a su archivo."));
  EXPECT_TRUE(hayAviso("No existe el perfil     :GAMA P9"));
  EXPECT_TRUE(hayAviso("Último perfil de la gama:GAMA P2"));
  EstadoProceso = 0;

  EXPECT_DOUBLE_EQ(valor("GAMA", "P1", "Iy", estado), 0.0);
  EXPECT_EQ(estado, 3);
  valor("GAMA", "P1", "Beta", estado);  // in the file but with no magnitude
  EXPECT_EQ(EstadoProceso, 1);
  EXPECT_NE(estado, 0);
  EXPECT_TRUE(hayAviso(" Propiedad de entrada Beta no válida"));
}

TEST_F(Catalogos, ACatalogueNameNamesOnlyAFileOfItsFolder) {
  // A valid catalogue one folder up: a name that climbs out must not reach it.
  escribeBytes(dir_.archivo("cat/x.PER"), "PERF A\ncm2\nP1 5\n");
  perfiles("ok_-9", "PERF A\ncm2\nP1 5\n");
  for (const char* nombre : {"../x", "..", "/tmp", "a b", "x;y"}) {
    SCOPED_TRACE(nombre);
    int estado = -1;
    valor(nombre, "P1", "A", estado);
    EXPECT_EQ(estado, 1);
    EXPECT_EQ(ArchivoCatalogo(nombre, ".PER"), "");
  }
  int estado = -1;
  EXPECT_NEAR(valor("ok_-9", "P1", "A", estado), 5e-4, 1e-15);
  EXPECT_EQ(ArchivoCatalogo("IPE", ".PER"), CarpetaCatalogos() + "/Perfiles/IPE.PER");
  EXPECT_EQ(ArchivoCatalogo("ACERO", ".BDM"), CarpetaCatalogos() + "/Materiales/ACERO.BDM");
  EXPECT_EQ(ArchivoCatalogo("IPE", ".XYZ"), "");
}

TEST_F(Catalogos, NestingLevelOfTheInMemoryCatalogue) {
  EXPECT_EQ(NivelCatalogo(), 1);
  ASSERT_EQ(PERFIL("ABRE"), 0);
  ASSERT_EQ(PERFIL("CIER"), 0);
  int e = 0;
  ASSERT_EQ(EXISTE("PRPE", e), 0);
  EXPECT_EQ(e, 1);  // still open once
  ASSERT_EQ(PERFIL("CIER"), 0);
  ASSERT_EQ(EXISTE("PRPE", e), 0);
  EXPECT_EQ(e, 0);
  ASSERT_EQ(PERFIL("CIER"), 0);  // one close too many
  EXPECT_EQ(NivelCatalogo(), -1);
  EXPECT_NE(errores().find(" Nivel -1"), std::string::npos);
  ASSERT_EQ(PERFIL("ABRE"), 0);
  ASSERT_EQ(EXISTE("PRPE", e), 0);
  EXPECT_EQ(e, 0);  // back to level 0: nothing created
}

TEST_F(Catalogos, TheLookUpLeavesTheFileReadLastInTheStore) {
  perfiles("GAMA", "PERF A Iy\ncm2 cm4\nP1 1 2\nP2 3 4\n");
  int estado = -1;
  valor("GAMA", "P2", "Iy", estado);
  ASSERT_EQ(estado, 0);
  IndicesCatalogo ind;
  int a = 0, b = 0, c = 0;
  ASSERT_EQ(PERMEM("BUSC", ind, a, b, c), 0);
  EXPECT_EQ(a, 100);
  EXPECT_DOUBLE_EQ(dobleMD(ind.PRPE + 1 + 100 * 1), 4.0);  // (2, 2)
  EXPECT_EQ(std::string(textoMD(ind.IPER + 1, 12), 12), rellena("P2", 12));
  EXPECT_EQ(std::string(textoMD(ind.IPRO + 1, 4), 4), "Iy  ");
}

}  // namespace
}  // namespace korvane::prueba
