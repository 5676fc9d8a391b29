// The model reader on whole data files: the sections read into the store in the layouts the
// rest of the program reads, and the faults of the input each stopping the load with its
// message.
#include <cmath>

#include "reader/entorno.h"

namespace korvane::prueba {
namespace {

class Lectura : public ConModelo {};

TEST_F(Lectura, TheTriangleTruss) {
  ASSERT_EQ(cargaFixture("truss2d.kvz"), 0) << avisos();
  std::string p1, p2;
  ASSERT_EQ(COGPREF(p1, p2), 0);
  EXPECT_EQ(p1 + p2, "########");  // the caller's pair is back
  const ContadoresModelo& c = Contadores;
  EXPECT_EQ(c.NU, 3);
  EXPECT_EQ(c.NUMAX, 3);
  EXPECT_EQ(c.NNR, 3);
  EXPECT_EQ(c.NPM, 1);
  EXPECT_EQ(c.NIM, 8);
  EXPECT_EQ(c.NPG, 1);
  EXPECT_EQ(c.NIP, 22);
  EXPECT_EQ(Params.TIPAN, "LINE");
  EXPECT_EQ(paramsControl.SISUNI, "mkN ");

  EXPECT_EQ(forma("COOR"), "D 3x3x1");
  EXPECT_EQ(dobles("COOR"), (std::vector<double>{0, 4, 4, 0, 0, 3, 0, 0, 0}));  // by columns
  EXPECT_EQ(enteros("NUDI"), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(enteros("NUDR"), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(forma("IGDR"), "E 6x3x1");
  // TODO DZ GX GY GZ, then 1 DX DY and 2 DY: codes add up per node
  EXPECT_EQ(enteros("IGDR"), (std::vector<int>{1, 1, 1, 1, 1, 1,  //
                                               0, 1, 1, 1, 1, 1,  //
                                               0, 0, 1, 1, 1, 1}));
  EXPECT_EQ(forma("PROM"), "D 1x8x1");
  const std::vector<double> m = dobles("PROM");
  const double E = 2.1e8, nu = 0.3;
  EXPECT_NEAR(m[0], E, 1e-6 * E);
  EXPECT_NEAR(m[1], E / (2.0 * (1.0 + nu)), 1e-6 * E);  // G completed from E and Nu
  EXPECT_NEAR(m[2], nu, 1e-6);
  EXPECT_NEAR(m[3], 78.5, 1e-5);
  EXPECT_NEAR(m[5], 2.75e5, 1e-1);
  EXPECT_NEAR(m[6], m[5], 1e-9);  // SigC and SigP default to SigE
  EXPECT_NEAR(m[7], m[5], 1e-9);
  EXPECT_EQ(textos("MATS"), (std::vector<std::string>{rellena("-", 12), rellena("-", 12)}));
  EXPECT_EQ(forma("PROE"), "D 1x22x1");
  const std::vector<double> p = dobles("PROE");
  EXPECT_NEAR(p[0], 1.0e-3, 1e-12);
  for (int k = 1; k < 22; ++k) EXPECT_EQ(p[k], 0.0) << k;
  EXPECT_EQ(textos("EPRE"), (std::vector<std::string>{"-       ", "-       "}));
  EXPECT_EQ(EscrituraDatos, 1);
  EXPECT_EQ(EscrituraResultados, 1);
  EXPECT_EQ(LeerModeloAnalisis, 0);
}

TEST_F(Lectura, GeneratedNodesAndRestraints) {
  ASSERT_EQ(cargaFixture("generacion.kvz"), 0) << avisos();
  EXPECT_EQ(Contadores.NU, 12);
  EXPECT_EQ(Contadores.NUMAX, 24);
  const std::vector<int> nudi = enteros("NUDI");
  const std::vector<double> coor = dobles("COOR");
  int fila = 0;
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 4; ++i) {
      const int nudo = 1 + i + 10 * j;
      ++fila;
      SCOPED_TRACE(nudo);
      ASSERT_EQ(nudi[nudo - 1], fila);
      EXPECT_DOUBLE_EQ(coor[fila - 1], 1.5 * i);
      EXPECT_DOUBLE_EQ(coor[12 + fila - 1], 2.0 * j);
      EXPECT_DOUBLE_EQ(coor[24 + fila - 1], 0.0);
    }
  for (int n : {5, 6, 10, 15, 20}) EXPECT_EQ(nudi[n - 1], 0) << n;
  // 1 DX DY DZ L 3 10 with P 2 1: nodes 1, 2, 11, 12, 21, 22
  EXPECT_EQ(enteros("NUDR"), (std::vector<int>{1, 2, 11, 12, 21, 22}));
  const std::vector<int> igdr = enteros("IGDR");
  for (int r = 0; r < 6; ++r)
    EXPECT_EQ(std::vector<int>(igdr.begin() + 6 * r, igdr.begin() + 6 * r + 6),
              (std::vector<int>{1, 1, 1, 0, 0, 0}));
}

TEST_F(Lectura, PropertiesAndMaterialsFromTheShippedCatalogues) {
  ASSERT_EQ(cargaFixture("catalogo.kvz"), 0) << avisos();
  EXPECT_EQ(Contadores.NPM, 2);
  EXPECT_EQ(Contadores.NPG, 4);
  const std::vector<double> m = dobles("PROM");  // (2, 8) by columns
  EXPECT_NEAR(m[0], 2.1e8, 1.0);                 // 210000 N/mm2 in kN/m2
  EXPECT_NEAR(m[1], 2.1e8, 1.0);
  EXPECT_NEAR(m[2], 8.1e7, 1.0);  // G
  EXPECT_NEAR(m[2 * 5 + 0], 235e3, 1e-6);        // SigE of S235
  EXPECT_NEAR(m[2 * 5 + 1], 275e3, 1e-6);        // SigE of S275, joined name
  EXPECT_EQ(textos("MATS"), (std::vector<std::string>{rellena("ACERO", 12), rellena("ACERO", 12),
                                                      rellena("S235", 12), rellena("S275", 12)}));
  const std::vector<double> p = dobles("PROE");  // (4, 22) by columns
  auto v = [&](int set, int col) { return p[(set - 1) + 4 * (col - 1)]; };
  // IPE 200: A 28.48 cm2, Iy 1943 cm4, Iz 142.4 cm4, It 6.98 cm4, h 20 cm
  EXPECT_NEAR(v(1, 1), 28.48e-4, 1e-12);
  EXPECT_NEAR(v(1, 5), 1943e-8, 1e-14);
  EXPECT_NEAR(v(1, 6), 142.4e-8, 1e-14);
  EXPECT_NEAR(v(1, 4), 6.98e-8, 1e-15);
  EXPECT_NEAR(v(1, 14), 0.20, 1e-12);
  EXPECT_EQ(v(1, 2), 0.0);   // no shear area in the catalogue: relation to 0
  EXPECT_EQ(v(1, 22), 0.0);  // Beta
  EXPECT_NEAR(v(2, 1), 53.81e-4, 1e-12);  // IPE_300
  EXPECT_NEAR(v(3, 15), 0.0603, 1e-12);  // TUBV 60.3x4: De
  EXPECT_NEAR(v(3, 16), 0.004, 1e-12);   // et
  // HEB 200 turned 90 degrees: Iy and Iz, Wy and Wz, Im and In exchanged
  EXPECT_NEAR(v(4, 5), 2003e-8, 1e-14);
  EXPECT_NEAR(v(4, 6), 5696e-8, 1e-14);
  EXPECT_NEAR(v(4, 9), 200.3e-6, 1e-14);
  EXPECT_NEAR(v(4, 10), 569.6e-6, 1e-14);
  EXPECT_NEAR(v(4, 11), 2003e-8, 1e-14);
  EXPECT_NEAR(v(4, 12), 5696e-8, 1e-14);
  EXPECT_EQ(v(4, 22), 90.0);
  EXPECT_EQ(textos("EPRE"), (std::vector<std::string>{"IPE     ", "IPE     ", "TUBV    ", "HEB     ",
                                                      "200     ", "300     ", "60.3x4  ", "200     "}));
}

TEST_F(Lectura, AProfileMissingFromItsCatalogueFailsTheLoad) {
  EXPECT_EQ(cargaFixture("perfil_inexistente.kvz"), 1);
  const std::string a = avisos();
  EXPECT_NE(a.find("No existe el perfil     :IPE 250"), std::string::npos) << a;
  EXPECT_NE(a.find("Último perfil de la gama:IPE 600"), std::string::npos);
  EXPECT_NE(a.find("** ERROR ** En la lectura de datos de análisis"), std::string::npos);
  // the section is read to its end first
  EXPECT_EQ(Contadores.NPG, 2);
}

TEST_F(Lectura, BadInputNamesItsLineAndFailsTheLoad) {
  struct Caso {
    const char* fixture;
    const char* mensaje;
    const char* linea;  // where the data line is said to stand
  };
  const Caso casos[] = {
      {"noli_minusculas.kvz", "Tipo de análisis:noli* no válido", nullptr},
      {"nudo_repetido.kvz", "El nudo 2 ya está definido", "Línea 6 del archivo "},
      {"restriccion_sin_nudo.kvz", "Restricción en el nudo 7, que no está definido", "Línea 8 del archivo "},
      {"coordenada_no_numerica.kvz", "La coordenada 2 del nudo 2 debe ser un número * abc", "Línea 5 del archivo "},
      {"sin_control.kvz", "No hay instrucción *CONTROL DEL PROBLEMA", nullptr},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.fixture);
    nuevaCarga();
    EXPECT_EQ(cargaFixture(k.fixture), 1);
    const std::string a = avisos();
    EXPECT_NE(a.find(k.mensaje), std::string::npos) << a;
    if (k.linea) {
      EXPECT_NE(a.find(k.linea), std::string::npos) << a;
    }
    if (std::string(k.fixture) != "sin_control.kvz") {
      EXPECT_NE(a.find("** ERROR ** En la lectura de datos de análisis"), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace korvane::prueba
