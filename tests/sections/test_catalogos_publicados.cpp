// The shipped catalogues: every file reads whole through the program's reader, their values
// agree with the published section tables, and the families' fitted laws stay within the
// accuracy they are stated to have against them.
#include <cmath>
#include <filesystem>
#include <set>

#include "sections/entorno_secciones.h"

namespace korvane::prueba {
namespace {

namespace fs = std::filesystem;

class Publicados : public ConCatalogo {
 protected:
  // A property of a shipped entry in centimetre units (the system "cmkp").
  double cm(const char* gama, const char* entrada, const char* prop) {
    int estado = -1;
    double v = NAN;
    PROCAT(gama, entrada, prop, "cmkp", "SI", estado, v, ".PER");
    EXPECT_EQ(estado, 0) << gama << " " << entrada << " " << prop;
    return v;
  }
};

TEST_F(Publicados, EveryShippedCatalogueReadsWholeWithDistinctNamesAndPositiveValues) {
  int archivos = 0;
  for (const char* carpeta : {"Perfiles", "Materiales"}) {
    for (const auto& f : fs::directory_iterator(fs::path(CarpetaCatalogos()) / carpeta)) {
      SCOPED_TRACE(f.path().string());
      Catalogo c;
      int leido = 0, falta = 0;
      LEECAT(f.path().string(), c, 100, 20, 30, leido, falta, "SI");
      ASSERT_EQ(leido, 1) << errores();
      EXPECT_EQ(EstadoProceso, 0);
      EXPECT_GE(c.NE, 5);
      std::set<std::string> nombres;
      for (int i = 1; i <= c.NE; ++i) {
        EXPECT_TRUE(nombres.insert(c.IPER[i - 1]).second) << c.IPER[i - 1];
        for (int k = 1; k <= c.NP; ++k) {
          // Every value is a measure; only a material's Poisson ratio and expansion are small.
          EXPECT_GT(c.valor(i, k), 0.0) << c.IPER[i - 1] << " " << c.IPRO[k - 1];
        }
      }
      ++archivos;
    }
  }
  EXPECT_EQ(archivos, 12);
}

// Published values of the European section tables (area in cm2, second moment about the strong
// axis in cm4; for angles about the axis parallel to a leg, for unequal angles to the short one).
struct Publicado {
  const char *gama, *entrada;
  double A, Iy;
};
constexpr Publicado kPublicados[] = {
    {"IPE", "80", 7.64, 80.1},        {"IPE", "100", 10.3, 171},        {"IPE", "220", 33.4, 2772},
    {"IPE", "300", 53.8, 8356},       {"IPE", "400", 84.5, 23130},      {"IPE", "600", 156, 92080},
    {"IPN", "80", 7.57, 77.8},        {"IPN", "200", 33.4, 2140},       {"IPN", "300", 69.0, 9800},
    {"IPN", "400", 118, 29210},       {"IPN", "500", 179, 68740},       {"IPN", "600", 254, 139000},
    {"HEA", "100", 21.2, 349},        {"HEA", "200", 53.8, 3692},       {"HEA", "300", 112.5, 18260},
    {"HEA", "400", 159, 45070},       {"HEA", "600", 226.5, 141200},    {"HEA", "1000", 346.8, 553800},
    {"HEB", "100", 26.0, 450},        {"HEB", "200", 78.1, 5696},       {"HEB", "300", 149.1, 25170},
    {"HEB", "400", 197.8, 57680},     {"HEB", "600", 270, 171000},      {"HEB", "1000", 400, 644700},
    {"HEM", "100", 53.2, 1143},       {"HEM", "200", 131.3, 10640},     {"HEM", "300", 303.1, 59200},
    {"HEM", "400", 325.8, 104100},    {"HEM", "600", 363.7, 237400},    {"HEM", "1000", 444.2, 722300},
    {"UPN", "80", 11.0, 106},         {"UPN", "100", 13.5, 206},        {"UPN", "200", 32.2, 1910},
    {"UPN", "300", 58.8, 8030},       {"UPN", "320", 75.8, 10870},      {"UPN", "400", 91.5, 20350},
    {"L", "50.5", 4.80, 11.0},        {"L", "60.6", 6.91, 22.8},        {"L", "80.8", 12.3, 72.2},
    {"L", "100.10", 19.2, 177},       {"L", "120.12", 27.5, 368},       {"L", "150.15", 43.0, 898},
    {"L", "200.20", 76.3, 2850},      {"LC", "60x40.6", 5.68, 20.1},    {"LC", "100x50.8", 11.4, 116},
    {"LC", "100x65.10", 15.6, 154},   {"LC", "120x80.10", 19.1, 276},   {"LC", "150x90.10", 23.2, 533},
    {"LC", "200x100.12", 34.8, 1440}, {"TUBV", "48.3x4", 5.57, 13.8},   {"TUBV", "60.3x4", 7.07, 28.2},
    {"TUBV", "88.9x5", 13.2, 116},    {"TUBV", "114.3x6.3", 21.4, 313}, {"TUBV", "168.3x8", 40.3, 1297},
    {"TUBV", "219.1x10", 65.7, 3598}, {"SHRC", "100x5", 18.7, 279},     {"SHRC", "150x8", 44.8, 1491},
    {"SHRC", "200x8", 60.8, 3709},    {"SHRC", "200x10", 74.9, 4470},   {"SHRC", "300x10", 115, 16030},
    {"SHR", "100x50x5", 13.7, 167},   {"SHR", "150x100x8", 36.8, 1087}, {"SHR", "200x100x8", 44.8, 2234},
    {"SHR", "200x100x10", 54.9, 2664}, {"SHR", "250x150x10", 74.9, 6174}, {"SHR", "300x200x10", 94.9, 11820},
};

TEST_F(Publicados, AreaAndStrongSecondMomentAgreeWithThePublishedTables) {
  for (const Publicado& p : kPublicados) {
    SCOPED_TRACE(std::string(p.gama) + " " + p.entrada);
    EXPECT_NEAR(cm(p.gama, p.entrada, "A"), p.A, 0.005 * p.A);
    EXPECT_NEAR(cm(p.gama, p.entrada, "Iy"), p.Iy, 0.005 * p.Iy);
  }
  // What the tables give beside them, derived from those two: the radius of gyration and the
  // weight of a steel of 7850 kg/m3 (0.785 kp/m for each cm2, here in kp/cm).
  EXPECT_NEAR(cm("IPE", "300", "ry"), std::sqrt(8356 / 53.8), 0.01);
  EXPECT_NEAR(cm("HEB", "200", "p"), 0.785 * 78.1 / 100, 0.002);
  // Symmetric sections: the section modulus is the second moment over half the depth.
  EXPECT_NEAR(cm("HEA", "300", "Wy"), 18260 / 14.5, 2.0);
  EXPECT_NEAR(cm("TUBV", "168.3x8", "Wy"), 1297 / 8.415, 0.3);
}

TEST_F(Publicados, SteelGradesGiveTheirStressesInTheWorkingUnits) {
  struct Acero {
    const char* calidad;
    double fy, fu;  // N/mm2
  };
  for (const Acero& a : {Acero{"S235", 235, 360}, {"S275", 275, 430}, {"S355", 355, 490}, {"S450", 450, 550}}) {
    SCOPED_TRACE(a.calidad);
    int estado = -1;
    double v = 0;
    PROCAT("ACERO", a.calidad, "SigE", "mkN", "SI", estado, v, ".BDM");
    EXPECT_EQ(estado, 0);
    EXPECT_DOUBLE_EQ(v, a.fy * 1000);  // kN/m2
    PROCAT("ACERO", a.calidad, "E", "mkN", "SI", estado, v, ".BDM");
    EXPECT_DOUBLE_EQ(v, 2.1e8);
  }
}

// The accuracy stated for each family's fitted laws against the catalogue (in COEFSA and in the
// help), checked at published sections: the law evaluated at the catalogue's area against the
// catalogue's own value.
struct Ajuste {
  const char *tipo, *gama;
  std::vector<const char*> entradas;
  std::vector<std::pair<const char*, double>> cotas;  // property, largest relative deviation
};

TEST_F(Publicados, FittedLawsStayWithinTheirStatedAccuracy) {
  const Ajuste ajustes[] = {
      {"IPE", "IPE", {"80", "100", "220", "300", "400", "600"}, {{"Iy", 0.12}, {"Wy", 0.07}, {"Iz", 0.28}, {"Wz", 0.15}}},
      {"IPN", "IPN", {"80", "200", "300", "400", "500", "600"}, {{"Iy", 0.15}, {"Wy", 0.08}, {"Iz", 0.10}, {"Wz", 0.04}}},
      {"HEB", "HEB", {"100", "160", "200", "300", "400"}, {{"Iy", 0.18}, {"Wy", 0.07}, {"Iz", 0.33}, {"Wz", 0.18}}},
      {"LS06", "L", {"50.6", "60.6", "75.6"}, {{"Iy", 0.09}, {"Wy", 0.02}, {"Im", 0.03}, {"In", 0.04}}},
      {"LS08", "L", {"60.8", "80.8", "100.8"}, {{"Iy", 0.09}, {"Wy", 0.02}, {"Im", 0.03}, {"In", 0.04}}},
      {"LS10", "L", {"80.10", "100.10", "150.10"}, {{"Iy", 0.09}, {"Wy", 0.02}, {"Im", 0.03}, {"In", 0.04}}},
      {"LS12", "L", {"100.12", "120.12", "150.12"}, {{"Iy", 0.09}, {"Wy", 0.02}, {"Im", 0.03}, {"In", 0.04}}},
      {"TUB4", "TUBV", {"33.7x4", "48.3x4", "60.3x4", "114.3x4"}, {{"Iy", 0.01}}},
      {"TUB5", "TUBV", {"48.3x5", "88.9x5", "168.3x5"}, {{"Iy", 0.01}}},
      {"TUB8", "TUBV", {"139.7x8", "168.3x8", "244.5x8"}, {{"Iy", 0.01}}},
  };
  for (const Ajuste& f : ajustes) {
    for (const char* e : f.entradas) {
      const double A = cm(f.gama, e, "A");
      for (const auto& [prop, cota] : f.cotas) {
        SCOPED_TRACE(std::string(f.tipo) + " " + e + " " + prop);
        double a0 = 0, a1 = 0, n = 0;
        COEFSA(f.tipo, "AREA", "cmkp", A, prop, a0, a1, n);
        ASSERT_EQ(EstadoProceso, 0);
        const double catalogo = cm(f.gama, e, prop);
        EXPECT_NEAR(a0 + a1 * std::pow(A, n), catalogo, cota * catalogo);
      }
    }
  }
}

}  // namespace
}  // namespace korvane::prueba
