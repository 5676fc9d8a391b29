// Thin-walled profiles from the design variables: the points-and-plates models, their section
// properties against closed forms of the midline model, and the copy into the property sets.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "files/entorno.h"
#include "info/modelo_info.h"
#include "memory/memory.h"
#include "sections/sections.h"

namespace korvane::prueba {
namespace {

class ParedDelgada : public ConArchivos {
 protected:
  void SetUp() override {
    ConArchivos::SetUp();
    ASSERT_EQ(INICMD(400'000), 0);
  }
  std::string errores() { return contenido(".err"); }
  // Two design properties whose dimensions are one design variable each (D_k = 1 v^1 + 0 v):
  // design property 1 on property set `s1`, design property 2 on `s2`; four property sets whose
  // 22 values are 1000 + 100 row + column.
  void diseno(const std::string& t1, const std::vector<double>& d1, const std::string& t2,
              const std::vector<double>& d2, int s1 = 3, int s2 = 1) {
    const int m = 20;
    std::vector<double> vdis(d1);
    vdis.insert(vdis.end(), d2.begin(), d2.end());
    int p = 0;
    ASSERT_EQ(CREA("INVP", "E", 2, m, 1, p), 0);
    int pf = 0, pe = 0;
    ASSERT_EQ(CREA("FACP", "R", 2, m, 1, pf), 0);
    ASSERT_EQ(CREA("EXVP", "R", 2, m, 1, pe), 0);
    const std::vector<double>* d[2] = {&d1, &d2};
    for (int k = 0; k < 2; ++k)
      for (int j = 0; j < m; ++j) {
        const int dim = j / 2;
        const bool hay = dim < static_cast<int>(d[k]->size());
        enteroMD(p + k + 2 * j) = hay ? 1 + dim + (k ? static_cast<int>(d1.size()) : 0) : 1;
        realMD(pf + k + 2 * j) = (hay && j % 2 == 0) ? 1.0f : 0.0f;
        realMD(pe + k + 2 * j) = 1.0f;
      }
    ASSERT_EQ(CREA("VDIS", "D", static_cast<int>(vdis.size()), 1, 1, p), 0);
    for (std::size_t i = 0; i < vdis.size(); ++i) dobleMD(p + i) = vdis[i];
    creaE("NPD", "E", 1, 1, {2});
    creaE("INPD", "E", 2, 1, {s1, s2});
    creaA("TIPP", 4, 2, 1, {t1, t2});
    creaA("TIPV", 4, 2, 1, {"VL_M", "VL_M"});
    ASSERT_EQ(CREA("PROE", "D", 4, 22, 1, p), 0);
    for (int i = 1; i <= 4; ++i)
      for (int c = 1; c <= 22; ++c) dobleMD(p + (i - 1) + 4 * (c - 1)) = 1000 + 100 * i + c;
  }
  double leer(const char* nombre, int fila, int col) {
    int n1 = 0, n2 = 0, n3 = 0, w = 0, p = 0;
    std::string tipo;
    EXPECT_EQ(TAMANO(nombre, n1, n2, n3, tipo, w), 0) << nombre;
    EXPECT_EQ(BUSCA(nombre, p), 0);
    return dobleMD(p + (fila - 1) + n1 * (col - 1));
  }
  int calcula(GeoPer& g, PropiedadesPerfil& r, std::vector<std::string> orden = {"TODO"}) {
    return EPPROP(g, orden, r);
  }
};

// The doubly symmetric I 300 x 150, flanges 10, web 6 (mm): midline model, flanges at z 0, 290.
GeoPer perfilDTDS() {
  GeoPer g;
  const double D[4] = {300, 150, 10, 6};
  EXPECT_EQ(ConstruyePerfil("DTDS", D, g), 0);
  return g;
}

TEST_F(ParedDelgada, CoordinateChangeBothWaysAndAWrongDirection) {
  // Origin (1, 2), a quarter turn: local (1, 0) is global (1, 3).
  double Y = 0, Z = 0, yl = 1, zl = 0;
  TRACOR(Y, Z, M_PI / 2, 1, 2, yl, zl, "D");
  EXPECT_NEAR(Y, 1, 1e-12);
  EXPECT_NEAR(Z, 3, 1e-12);
  double a = 0, b = 0;
  TRACOR(Y, Z, M_PI / 2, 1, 2, a, b, "I");
  EXPECT_NEAR(a, 1, 1e-12);
  EXPECT_NEAR(b, 0, 1e-12);
  a = 7, b = 8;
  TRACOR(Y, Z, 0.3, 1, 2, a, b, "X");
  EXPECT_EQ(a, 7);
  EXPECT_EQ(b, 8);
  EXPECT_NE(errores().find("Dirección de transformación incorrecta."), std::string::npos);
}

TEST_F(ParedDelgada, ProfileModelsPlacePointsPlatesAndStressPoints) {
  GeoPer g = perfilDTDS();
  EXPECT_EQ(g.COOR[4][0], 75);
  EXPECT_EQ(g.COOR[4][1], 290);
  EXPECT_EQ(g.INCI[4][0], 2);
  EXPECT_EQ(g.INCI[4][1], 5);
  EXPECT_EQ(g.ESPE[4], 6);
  EXPECT_EQ(g.PTEN[0][1], -5);   // the outer face below
  EXPECT_EQ(g.PTEN[2][1], 295);  // and above
  EXPECT_EQ(g.PTEN[5][1], 285);
  EXPECT_EQ(g.SEJPTE, "SEJREF  ");
  // A Z with lips: lower flange 60, lip 15, web 200, upper flange 50, lip 12, thicknesses 2..6.
  const double Z[10] = {60, 15, 200, 50, 12, 2, 3, 4, 5, 6};
  ASSERT_EQ(ConstruyePerfil("ZETA", Z, g), 0);
  EXPECT_EQ(g.COOR[5][0], -50);
  EXPECT_EQ(g.COOR[5][1], 188);
  EXPECT_EQ(g.INCI[2][1], 4);
  EXPECT_EQ(g.ESPE[4], 6);
  EXPECT_EQ(g.PTEN[9][0], -53);
  EXPECT_EQ(ConstruyePerfil("UPN ", Z, g), 1);
  const std::string e = errores();
  EXPECT_NE(e.find("subrutina DATPER con un tipo de perfil"), std::string::npos);
  EXPECT_NE(e.find("(UPN ) no implementado ó incorrecto"), std::string::npos);
}

TEST_F(ParedDelgada, DoublySymmetricIHasTheClosedFormsOfItsMidlineModel) {
  GeoPer g = perfilDTDS();
  PropiedadesPerfil r;
  ASSERT_EQ(calcula(g, r), 0);
  // A = 2 (150 x 10) + 290 x 6; Iy = 2 x 1500 x 145^2 + 4 (75 x 10^3/12) + 6 x 290^3/12;
  // Iz = 2 x 10 x 150^3/12 + 290 x 6^3/12; It = (4 x 75 x 10^3 + 290 x 6^3)/3;
  // Iw = tf b^3 h^2/24 with h = 290.
  EXPECT_DOUBLE_EQ(r.G[0], 4740);
  EXPECT_NEAR(r.AUX[0], 75, 1e-9);
  EXPECT_NEAR(r.AUX[1], 145, 1e-9);
  EXPECT_NEAR(r.G[4], 75'294'500, 1e-3);
  EXPECT_NEAR(r.G[5], 5'630'220, 1e-3);
  EXPECT_NEAR(r.G[6], 0, 1e-3);
  EXPECT_EQ(r.AUX[6], 0.0);
  EXPECT_NEAR(r.P[4], 75'294'500, 1e-3);  // I1 = IyG
  EXPECT_NEAR(r.P[5], 5'630'220, 1e-3);
  EXPECT_NEAR(r.P[3], 120'880, 1e-6);
  EXPECT_NEAR(r.AUX[9], 1.18265625e11, 1e2);
  EXPECT_NEAR(r.P[15], 0, 1e-9);
  EXPECT_NEAR(r.P[16], 0, 1e-9);
  // Outer faces at 150 from G, flange tips at 75.
  EXPECT_NEAR(r.P[8], 75'294'500 / 150.0, 1e-4);
  EXPECT_NEAR(r.P[9], -75'294'500 / 150.0, 1e-4);
  EXPECT_NEAR(r.P[10], 5'630'220 / 75.0, 1e-4);
  EXPECT_NEAR(r.P[11], -5'630'220 / 75.0, 1e-4);
  EXPECT_NEAR(r.P[13], std::sqrt(75'294'500 / 4740.0), 1e-9);  // 126.035
  EXPECT_NEAR(r.P[14], 34.465, 1e-3);
  // Reference axes: the moments about the axes through point 1.
  EXPECT_NEAR(r.R[4], 75'294'500 + 4740 * 145.0 * 145, 1e-2);
  EXPECT_NEAR(r.R[15], 75, 1e-9);
  EXPECT_NEAR(r.R[16], 145, 1e-9);
  // The centroid and the principal angle go to the model's axis data.
  EXPECT_NEAR(g.EJES[3], 75, 1e-9);
  EXPECT_NEAR(g.EJES[4], 145, 1e-9);
}

TEST_F(ParedDelgada, MonoSymmetricIHasItsShearCentreTowardsTheWideFlange) {
  // Height 300, upper flange 100 x 10, lower 200 x 10, web 6: flange mid-planes 290 apart.
  GeoPer g;
  const double D[6] = {300, 100, 200, 10, 10, 6};
  ASSERT_EQ(ConstruyePerfil("DTSS", D, g), 0);
  PropiedadesPerfil r;
  ASSERT_EQ(calcula(g, r), 0);
  // zG = (1000 x 290 + 1740 x 145)/4740 above the lower mid-plane.
  const double zG = (1000 * 290.0 + 1740 * 145.0) / 4740;
  EXPECT_DOUBLE_EQ(r.G[0], 4740);
  EXPECT_NEAR(r.AUX[1], zG, 1e-9);
  const double Iy = 1000 * std::pow(290 - zG, 2) + 2000 * zG * zG + 2 * (50 * 1000 / 12.0) +
                    2 * (100 * 1000 / 12.0) + 6 * std::pow(290.0, 3) / 12 + 1740 * std::pow(145 - zG, 2);
  EXPECT_NEAR(r.G[4], Iy, 1e-3);  // 70,858,846
  const double I1f = 10 * 1e6 / 12, I2f = 10 * 8e6 / 12, Iz = I1f + I2f + 290 * 216 / 12.0;
  EXPECT_NEAR(r.G[5], Iz, 1e-3);  // 7,505,220
  EXPECT_NEAR(r.G[6], 0, 1e-3);
  // Shear centre from the flange moments about the web line: (zt I1f - zb I2f)/Iz, both flanges
  // measured from G; the closed form of the flanges alone (Iz without the web) gives -82.19.
  const double vS = ((290 - zG) * I1f - zG * I2f) / Iz;
  EXPECT_NEAR(r.P[16], vS, 1e-6);
  EXPECT_NEAR(r.P[16], -82.13, 5e-3);
  EXPECT_NEAR(r.P[15], 0, 1e-9);
  EXPECT_NEAR(r.R[16], zG + vS, 1e-6);
  EXPECT_NEAR(r.AUX[9], 290.0 * 290 * I1f * I2f / (I1f + I2f), 6.2296e10 * 1e-5);
}

TEST_F(ParedDelgada, LippedZHasPrincipalAxesByTheProductOfInertia) {
  const double Z[10] = {60, 15, 200, 50, 12, 2, 3, 4, 5, 6};
  GeoPer g;
  ASSERT_EQ(ConstruyePerfil("ZETA", Z, g), 0);
  PropiedadesPerfil r;
  ASSERT_EQ(calcula(g, r), 0);
  const double IyG = r.G[4], IzG = r.G[5], IyzG = r.G[6];
  ASSERT_GT(std::fabs(IyzG), 1e3);
  const double th = 0.5 * std::atan(2 * IyzG / (IzG - IyG));
  EXPECT_NEAR(r.AUX[6], th, 1e-12);
  EXPECT_NEAR(r.P[4] + r.P[5], IyG + IzG, 1e-6 * (IyG + IzG));
  // I1 is the moment about u, at theta from y.
  const double c = std::cos(th), s = std::sin(th);
  EXPECT_NEAR(r.P[4], IyG * c * c + IzG * s * s - IyzG * 2 * s * c, 1e-6 * (IyG + IzG));
  // The principal product vanishes: the moduli are on the principal fibres.
  EXPECT_GT(r.P[8], 0);
  EXPECT_LT(r.P[9], 0);
}

TEST_F(ParedDelgada, OrdersAndBadModelsAreReported) {
  GeoPer g = perfilDTDS();
  PropiedadesPerfil r;
  EXPECT_EQ(calcula(g, r, {"****", "****"}), 1);
  EXPECT_NE(errores().find("No se ha dado ninguna orden"), std::string::npos);
  EXPECT_EQ(calcula(g, r, {"PROF", "XYZW"}), 1);
  EXPECT_NE(errores().find("   Orden *XYZW * no definida"), std::string::npos);
  // "BORR" clears the orders after the scan; "PROT" alone gives the torsion constant only.
  std::vector<std::string> orden = {"PROT", "BORR"};
  PropiedadesPerfil t;
  ASSERT_EQ(EPPROP(g, orden, t), 0);
  EXPECT_NEAR(t.P[3], 120'880, 1e-6);
  EXPECT_EQ(t.P[0], 0.0);
  EXPECT_EQ(orden[0], "****");

  GeoPer m = g;
  m.INCI[2][1] = m.INCI[2][0];
  EXPECT_EQ(calcula(m, r), 1);
  EXPECT_NE(errores().find("Incidencias cero o iguales"), std::string::npos);
  m = g;
  m.INCI[0][0] = 0;
  EXPECT_EQ(calcula(m, r), 1);

  m = g;
  for (double& t : m.ESPE) t = 0;
  for (auto& p : m.COOR) p[0] = 0;
  EXPECT_EQ(calcula(m, r), 1);
  std::string e = errores();
  EXPECT_NE(e.find("Todos los espesores son cero"), std::string::npos);
  EXPECT_NE(e.find("Todos las coordenadas y cero"), std::string::npos);
  EXPECT_EQ(e.find("Todos las coordenadas z cero"), std::string::npos);
  m = g;
  for (auto& p : m.COOR) p[1] = 0;
  EXPECT_EQ(calcula(m, r), 1);
  EXPECT_NE(errores().find("Todos las coordenadas z cero"), std::string::npos);
  EXPECT_EQ(EstadoProceso, 1);
}

TEST_F(ParedDelgada, AZeroLengthPlateAddsNothing) {
  // A flange of width 0: its points coincide, and the section is the web alone.
  GeoPer g;
  const double D[4] = {300, 0, 10, 6};
  ASSERT_EQ(ConstruyePerfil("DTDS", D, g), 0);
  g.COOR[0][0] = 1, g.COOR[1][0] = 1, g.COOR[2][0] = 1, g.COOR[3][0] = 1, g.COOR[4][0] = 1,
  g.COOR[5][0] = 1;
  PropiedadesPerfil r;
  ASSERT_EQ(calcula(g, r), 0);
  EXPECT_NEAR(r.G[0], 290 * 6, 1e-9);
  EXPECT_NEAR(r.G[4], 6 * std::pow(290.0, 3) / 12, 1e-3);
}

TEST_F(ParedDelgada, DesignPropertiesWriteTheRowOfTheirOwnPropertySet) {
  diseno("DTDS", {300, 150, 10, 6}, "DTSS", {300, 100, 200, 10, 10, 6});
  ASSERT_EQ(MPROEV(), 0);
  // Design property 1 is property set 3, design property 2 property set 1.
  EXPECT_DOUBLE_EQ(leer("PROE", 3, 1), 4740);
  EXPECT_NEAR(leer("PROE", 3, 5), 75'294'500, 1e-3);
  EXPECT_NEAR(leer("PROE", 3, 6), 5'630'220, 1e-3);
  EXPECT_EQ(leer("PROE", 3, 2), 0.0);
  EXPECT_EQ(leer("PROE", 3, 3), 0.0);
  EXPECT_NEAR(leer("PROE", 3, 9), 501'963.333, 1e-3);  // Wy: the smaller of both fibres
  EXPECT_NEAR(leer("PROE", 3, 10), 75'069.6, 1e-3);    // Wz
  EXPECT_NEAR(leer("PROE", 1, 5), 70'858'846, 1.0);
  // The torsion constant, the product and the other columns keep the data's values.
  for (int c : {4, 7, 8, 11, 12, 22}) {
    EXPECT_EQ(leer("PROE", 3, c), 1300 + c) << c;
    EXPECT_EQ(leer("PROE", 1, c), 1100 + c) << c;
  }
  for (int c = 1; c <= 22; ++c) {
    EXPECT_EQ(leer("PROE", 2, c), 1200 + c);
    EXPECT_EQ(leer("PROE", 4, c), 1400 + c);
  }
  // The properties stay by design property.
  EXPECT_NEAR(leer("PROPEP", 1, 4), 120'880, 1e-6);
  EXPECT_NEAR(leer("PROPEG", 2, 5), 70'858'846, 1.0);
  EXPECT_NEAR(leer("PROAUX", 1, 10), 1.18265625e11, 1e2);
  int existe = 1;
  EXPECT_EQ(EXISTE("ORDPRO", existe), 0);
  EXPECT_EQ(existe, 0);
  // A second run recomputes from the current design variables.
  int p = 0;
  ASSERT_EQ(BUSCA("VDIS", p), 0);
  dobleMD(p + 3) = 8;  // web 8
  ASSERT_EQ(MPROEV(), 0);
  EXPECT_DOUBLE_EQ(leer("PROE", 3, 1), 3000 + 290 * 8);
}

TEST_F(ParedDelgada, ADesignPropertyOfAnotherKindOrOutsideThePropertySetsIsNotWritten) {
  diseno("DTDS", {300, 150, 10, 6}, "UPN ", {1, 1, 1, 1});
  EXPECT_EQ(ESCMDA("TIPV", std::vector<std::string>{"VL_M", "AREA"}, 4), 0);
  ASSERT_EQ(MPROEV(), 0);
  EXPECT_EQ(leer("PROE", 1, 1), 1101);
  // Its profile key is refused once it is of this kind.
  EXPECT_EQ(ESCMDA("TIPV", std::vector<std::string>{"VL_M", "VL_M"}, 4), 0);
  EXPECT_EQ(MPROEV(), 1);
  EXPECT_NE(errores().find("(UPN ) no implementado ó incorrecto"), std::string::npos);
  EXPECT_EQ(EstadoProceso, 1);
  EstadoProceso = 0;
  EXPECT_EQ(ESCMDE("INPD", std::vector<int>{5, 1}), 0);
  EXPECT_EQ(MPROEV(), 1);
  EXPECT_NE(errores().find("fuera de PROE"), std::string::npos);
}

}  // namespace
}  // namespace korvane::prueba

// ---- A design problem read to the end ---------------------------------------------------

#include "analysis/analysis.h"
#include "checks/checks.h"
#include "optdata/diseno_prueba.h"

namespace korvane::prueba {
namespace {

class PilarDiseno : public ConDiseno {
 protected:
  void SetUp() override {
    ConDiseno::SetUp();
    RegistraLectoresBarras();
  }
};

// A column of one frame bar whose section is a doubly symmetric I of the design variables, in
// metres: height 0.3, flanges 0.15 x 0.01, web 0.006.
const char* const kPilar =
    "*CONTROL DEL PROBLEMA\nTITU = \"Pilar\"\nIDPU = TOEF\nTIPEJ = OPTIM\nPAEF = PEMO\nSISUNI = mkN\n"
    "TIPEST = EP_NR_XY\n>COORDENADAS\n1 0.0 0.0\n2 0.0 3.0\n>RESTRICCIONES\nTODO DZ GX GY\n1 DX DY GZ\n"
    ">MATERIALES\n1 2.1E8 0 0.3 78.5 1.2E-5 2.75E5\n>PROPIEDADES\n1 0.01 0 0 2.0E-4 1.0E-4 5.0E-5\n"
    ">ELEMENTOS\nGRUPO 1 BNR\n1 1 2 1 1\n>CARGAS\nESTADO 1 \"S\"\nCARGAS EN NUDOS\n2 0 -100 0\n>FIN\n"
    "*VARIABLES DE DISENO\n 1 - 1 H 0.1 0.3 1.0\n 2 - 2 B 0.05 0.15 1.0\n 3 - 3 TF 0.001 0.01 0.1\n"
    " 4 - 4 TW 0.001 0.006 0.1\nFIN\n>PROPIEDADES DE DISENO\n 1 1 DTDS VL_M 0.0 8\n"
    " 1.0 1 1 1.0\n 0.0 1 1 1.0\n 1.0 1 2 1.0\n 0.0 1 2 1.0\n 1.0 1 3 1.0\n 0.0 1 3 1.0\n"
    " 1.0 1 4 1.0\n 0.0 1 4 1.0\nFIN\n>FUNCION OBJETIVO\nTIPF = PESO\nFIN\n";

TEST_F(PilarDiseno, TheMappingRebuildsTheThinWalledSection) {
  ASSERT_EQ(cargaDiseno(kPilar), 0) << avisos() << errores();
  parDiseno();
  intOA();
  ASSERT_EQ(EstadoProceso, 0) << avisos() << errores();
  const std::vector<double> proe = dD("PROE");
  ASSERT_GE(proe.size(), 22u);
  // The midline model: A 4740 mm2, Iy 75,294,500 mm4, Iz 5,630,220 mm4, moduli I/0.15, I/0.075.
  EXPECT_NEAR(proe[0], 4.74e-3, 1e-15);
  EXPECT_NEAR(proe[4], 7.52945e-5, 1e-13);
  EXPECT_NEAR(proe[5], 5.63022e-6, 1e-14);
  EXPECT_NEAR(proe[8], 7.52945e-5 / 0.15, 1e-12);
  EXPECT_NEAR(proe[9], 5.63022e-6 / 0.075, 1e-12);
  EXPECT_EQ(proe[3], 2.0e-4);  // the torsion constant of the data stays
}

TEST_F(PilarDiseno, GlobalBucklingOfTheColumnThroughTheEvaluation) {
  // The column pushed by 100 kN at its top (its load), checked against global buckling.
  std::string t = kPilar;
  t.replace(t.find(">PROPIEDADES DE DISENO"), 0,
            ">CARACTERISTICAS DE DISENO\nTENSIONES MAXIMAS\n 1 A 1 2.75E5 1.6E5 2.75E5\nFIN\n");
  t += ">RESTRICCIONES DE PANDEO DE ELEMENTOS\nELEMENTOS RESTRINGIDOS\nTIPO = N_MV_103 ELEMENTOS = 1\nFIN\n";
  cargaMapeaYAnaliza(t);
  if (HasFatalFailure()) return;
  ASSERT_EQ(e1("NRPG"), 1);
  const int nrest = e1("NREST");
  ASSERT_EQ(nrest, 1);
  arreglosEvaluacion(nrest);
  ordenesEvaluacion({"RESV", "BORR"});
  IntAO();
  ASSERT_EQ(EstadoProceso, 0) << errores();
  // lambda1 = 3/iz with iz = sqrt(5,630,220/4740) mm, lambda2 = 3/iy; omega of the larger on the
  // curve of 2.75e5 with E 2.1e8; sigma = omega 100/A against 1.6e5.
  const double iz = std::sqrt(5.63022e-6 / 4.74e-3), l1 = 3 / iz;
  const double scr = 9.869604401090658 * 2.1e8 / (l1 * l1), k = 0.65 * 2.75e5 / scr + 0.5;
  const double w = k + std::sqrt(k * k - 2.75e5 / scr);
  EXPECT_NEAR(dD("REST")[0], 1 - w * 100 / 4.74e-3 / 1.6e5, 1e-6);
  EXPECT_EQ(dE("I_REST")[0], 5);
}

}  // namespace
}  // namespace korvane::prueba
