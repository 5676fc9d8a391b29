// Reinforced-concrete members in the evaluation: the element data, the combination of values,
// the cost and the bending, shear and torsion constraints of beams and columns on a small model,
// against the values worked by hand from the end forces.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "checks/checks.h"
#include "files/entorno.h"
#include "info/info.h"
#include "info/modelo_info.h"
#include "memory/memory.h"
#include "optdata/optdata.h"

namespace korvane::prueba {
namespace {

// The model of the information tests: e1 a frame bar of property set 1 (design property 2, a
// rectangular beam H 0.5, B 0.3, AS 0, AI 10 cm2, AT 5 cm2/m), e2 a frame bar and e3 a truss bar of
// property set 2 (design property 1, a rectangular column 0.4 x 0.4, AL 16 cm2); "mkp", fck 2.5e6,
// fyk = fykt = 4.1e7; two load states.
class Miembros : public ConArchivos {
 protected:
  void SetUp() override {
    ConArchivos::SetUp();
    colocaModeloInfo();
    Contadores.NECS = 2, Contadores.NECC = 0, Contadores.NECE = 0;
    paramsControl.SISUNI = "mkp ";
    ASSERT_EQ(PONPREF("Korv", "ane "), 0);
    for (const char* a : {"INVP", "VDIS", "TIPP"}) ASSERT_EQ(BORRA(a), 0);
    creaE("INVP", "E", 2, 7, {1, 5, 2, 6, 3, 7, 4, 8, 1, 9, 1, 1, 1, 1});
    creaR("FACP", 2, 7, std::initializer_list<float>({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
    creaR("EXVP", 2, 7, std::initializer_list<float>({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
    creaD("VDIS", 9, 1, {0.4, 0.4, 16e-4, 5e-4, 0.5, 0.3, 0.0, 10e-4, 5e-4});
    creaA("TIPP", 4, 2, 1, {"PHSR", "VHSR"});
    creaA("TIPV", 4, 2, 1, {"VARS", "VARS"});
    creaR("COSH", 2, 5, {0, 1, 1, 1, 1, 1, 0, 0, 0, 0});
    creaD("FOBJ", 1, 1, {-1});
    ASSERT_EQ(PONPREF("####", "####"), 0);
    creaR("SIGM", 2, 3, {2.5e6f, 2.5e6f, 4.1e7f, 4.1e7f, 4.1e7f, 4.1e7f});
    int p = 0;
    ASSERT_EQ(CREA("ESF", "D", 3, 12, 2, p), 0);
    esf_ = p;
    ASSERT_EQ(PONPREF("Korv", "ane "), 0);
  }
  void TearDown() override {
    paramsControl = ParamsControl{};
    ConArchivos::TearDown();
  }
  // End force c (1..12: FX1 FY1 FZ1 MX1 MY1 MZ1, FX2 .. MZ2) of element e in state s.
  double& esf(int e, int c, int s = 1) { return dobleMD(esf_ + (e - 1) + 3 * (c - 1) + 36 * (s - 1)); }
  double pide(int e, const char* w) {
    int n = -1;
    double v = -7;
    std::string t;
    EXPECT_EQ(INF_E_H(e, w, n, v, t), 0) << w;
    return v;
  }
  // The beam e1 of length L with the area 0.15 of its property set.
  void viga(double L) {
    ASSERT_EQ(PONPREF("####", "####"), 0);
    int p = 0;
    ASSERT_EQ(BUSCA("LONG", p), 0);
    dobleMD(p) = L;
    ASSERT_EQ(BUSCA("PROE", p), 0);
    dobleMD(p) = 0.15;
    ASSERT_EQ(PONPREF("Korv", "ane "), 0);
  }
  void vdis(int i, double x) {
    int p = 0;
    ASSERT_EQ(BUSCA("VDIS", p), 0);
    dobleMD(p + i - 1) = x;
  }
  std::string errores() { return contenido(".err"); }
  int esf_ = 0;
  const double ks4 = 1 - std::log(4.0) / 10;  // four values 1.0
};

TEST_F(Miembros, ElementDataByWord) {
  EXPECT_EQ(pide(1, "fyk "), 4.1e7);
  EXPECT_EQ(pide(1, "FYK "), 4.1e7);
  EXPECT_EQ(pide(0, "CMA"), 1.15);
  EXPECT_EQ(pide(5, "CMH "), 1.5);
  EXPECT_EQ(pide(0, "H   "), -7);  // no element: nothing answered
  EXPECT_EQ(pide(1, "H   "), 0.5);
  EXPECT_EQ(pide(1, "B   "), 0.3);
  EXPECT_NEAR(pide(1, "REC "), 0.025, 1e-15);
  EXPECT_EQ(pide(2, "AL  "), 16e-4);
  std::string t;
  int n = 0;
  double v = 0;
  ASSERT_EQ(INF_E_H(2, "TIPP", n, v, t), 0);
  EXPECT_EQ(t, "PHSR");
  // A design property asked directly reads no element table.
  ASSERT_EQ(PONPREF("####", "####"), 0);
  int p = 0;
  ASSERT_EQ(BUSCA("INFE", p), 0);
  enteroMD(p + 6) = 0;  // the material of e1
  ASSERT_EQ(PONPREF("Korv", "ane "), 0);
  EXPECT_EQ(pide(-1, "H   "), 0.4);
  EXPECT_EQ(INF_E_H(1, "H   ", n, v, t), 1);
  EXPECT_NE(errores().find("Identificadores del elemento  1  no validos"), std::string::npos);
  EXPECT_EQ(INF_E_H(2, "XXXX", n, v, t), 1);
  EXPECT_NE(errores().find("Orden *XXXX* no valida"), std::string::npos);
  // Covers of a T (web 0.3) and of a circle (0.6).
  EXPECT_EQ(ESCMDA("TIPP", std::vector<std::string>{"PHSC", "VHST"}, 4), 0);
  vdis(1, 0.6), vdis(8, 0.3);
  EXPECT_NEAR(pide(-2, "REC "), 0.025, 1e-15);
  EXPECT_NEAR(pide(-1, "REC "), 0.05, 1e-15);
  EXPECT_EQ(pide(-1, "D   "), 0.6);
}

TEST_F(Miembros, DensitiesInEveryUnitSystem) {
  EXPECT_NEAR(pide(0, "ROH "), 2350, 1e-9);
  EXPECT_NEAR(pide(0, "ROA "), 7820, 1e-9);
  paramsControl.SISUNI = "mt  ";
  EXPECT_NEAR(pide(0, "ROH "), 2.35, 1e-12);
  paramsControl.SISUNI = "cmkp";
  EXPECT_NEAR(pide(0, "ROA "), 0.00782, 1e-15);
  paramsControl.SISUNI = "SI  ";
  EXPECT_NEAR(pide(0, "ROH "), 23045.6, 0.05);
  EXPECT_NEAR(pide(0, "ROA "), 76688.0, 0.05);
  paramsControl.SISUNI = "mkN ";
  EXPECT_NEAR(pide(0, "ROH "), 23.0456, 1e-4);
}

TEST(Combinacion, SmallestValueAndTheAggregate) {
  double rho = 10, r = 0;
  const double a[3] = {0.4, -0.2, 0.7}, unos[4] = {1, 1, 1, 1}, b[1] = {-25};
  ASSERT_EQ(C_REST("CRES", rho, 3, a, r), 0);
  EXPECT_EQ(r, -0.2);
  ASSERT_EQ(C_REST("KRST", rho, 4, unos, r), 0);
  EXPECT_NEAR(r, 0.86137, 1e-5);
  rho = 0;
  ASSERT_EQ(C_REST("KRST", rho, 4, unos, r), 0);
  EXPECT_EQ(rho, 10.0);
  ASSERT_EQ(C_REST("KRST", rho, 1, b, r), 0);
  EXPECT_NEAR(r, -20.0, 1e-12);
}

TEST_F(Miembros, CostOfTheConcreteMembers) {
  // e1 the beam: L 1, A 0.15, F = CH = CE = 1: 0.15 + (0.3 + 2 x 0.5) = 1.45; the column's F is 0.
  viga(1);
  int p = 0;
  ASSERT_EQ(BUSCA("COSH", p), 0);
  realMD(p + 1 + 6) = 0, realMD(p + 1 + 8) = 0;  // CAL = CAT = 0 for the beam
  ASSERT_EQ(FOBJ_H(), 0) << errores();
  std::vector<double> f(1);
  EXPECT_EQ(LECMDD("FOBJ", f), 0);
  EXPECT_NEAR(f[0], 1.45, 1e-12);
  vdis(5, 0.3), vdis(6, 0.5);  // H, B swapped
  ASSERT_EQ(FOBJ_H(), 0);
  EXPECT_EQ(LECMDD("FOBJ", f), 0);
  EXPECT_NEAR(f[0], 1.45, 1e-12);
  // The column as a circle of D 0.4: pi D^2/4 over its two bars (3 + 4), never the set's area.
  EXPECT_EQ(ESCMDA("TIPP", std::vector<std::string>{"PHSC", "VHSR"}, 4), 0);
  realMD(p) = 1, realMD(p + 2) = 1;  // F, CH of the column; its CE 1 too
  realMD(p + 4) = 0, realMD(p + 6) = 0, realMD(p + 8) = 0;
  ASSERT_EQ(FOBJ_H(), 0);
  EXPECT_EQ(LECMDD("FOBJ", f), 0);
  EXPECT_NEAR(f[0], 1.45 + 3.14159265359 * 0.16 / 4 * 7, 1e-9);
  // No concrete family: nothing.
  EXPECT_EQ(ESCMDA("TIPP", std::vector<std::string>{"IPE ", "IPE "}, 4), 0);
  ASSERT_EQ(FOBJ_H(), 0);
  EXPECT_EQ(LECMDD("FOBJ", f), 0);
  EXPECT_EQ(f[0], 0.0);
}

TEST_F(Miembros, CostOfACantileverWithEveryFactor) {
  // 0.3 x 0.5, L 6, AS = AI = 10 cm2, AT 5 cm2/m; F 1, CH 60, CE 20, CAL = CAT = 1; steel 7820:
  // 60 x 0.9 + 20 x 7.8 + 7820 x 20e-4 x 6 + 7820 x 5e-4 x (0.8 - 0.05) x 6 = 321.435.
  viga(6);
  int p = 0;
  vdis(7, 10e-4);
  ASSERT_EQ(BUSCA("COSH", p), 0);
  const float f2[5] = {1, 60, 20, 1, 1};
  for (int c = 0; c < 5; ++c) realMD(p + 1 + 2 * c) = f2[c];
  ASSERT_EQ(FOBJ_H(), 0);
  std::vector<double> f(1);
  EXPECT_EQ(LECMDD("FOBJ", f), 0);
  EXPECT_NEAR(f[0], 321.435, 1e-6);
}

TEST_F(Miembros, BeamBendingWithItsMinimumReinforcement) {
  esf(1, 6) = -10000, esf(1, 12) = 5000;
  double v = -9;
  ASSERT_EQ(DTENN_H(1, 1, v), 0) << errores();
  // Mu = 15,375.9 with AI in tension at both ends; A0 = 0.04 fcd b h/fyd = 2.805 cm2 below AI.
  const double g1 = 1 - 10000 / 15375.9, g2 = 1 - 5000 / 15375.9, gm = 1 - 0.04 * (2.5e6 / 1.5) * 0.15 / (4.1e7 / 1.15) / 10e-4;
  EXPECT_NEAR(gm, 0.71951, 1e-5);
  const double S = std::exp(-10 * g1) + std::exp(-10 * g2) + 2 * std::exp(-10 * gm);
  EXPECT_NEAR(v, -std::log(S) / 10, 1e-5);
  EXPECT_NEAR(v, 0.34118, 5e-5);
  // MY within 2000 kp m and MZ within 1: the beam does not work.
  esf(1, 6) = 0.5, esf(1, 12) = 0, esf(1, 5) = 1500;
  ASSERT_EQ(DTENN_H(1, 1, v), 0);
  EXPECT_NEAR(v, ks4, 1e-12);
  EXPECT_NE(contenido(".rst").find("El elemento  1  no trabaja"), std::string::npos);
  // MY1 2500 with MZ1 5: bending about both axes is refused.
  esf(1, 5) = 2500, esf(1, 6) = 5;
  EXPECT_EQ(DTENN_H(1, 1, v), 1);
  EXPECT_NE(errores().find("Flexion esviada simple no implementada"), std::string::npos);
  // A truss bar has no bending constraint: its value is left.
  v = -9;
  ASSERT_EQ(DTENN_H(3, 1, v), 0);
  EXPECT_EQ(v, -9);
}

// A design at the lower bound of its reinforcement: the beam e1 has no top steel (AS 0). An end
// whose moment puts AS in tension carries none of it: both of its values are the floor -20 of
// the combination (exponents stop at 200 = 10 x 20), and the run goes on with a warning; an end
// without moment has nothing to carry (both values 1).
TEST_F(Miembros, AnEndWithoutTensionSteelIsAViolatedConstraint) {
  struct Caso {
    double mz1, mz2;
    int violados;  // ends whose tension steel is AS
  };
  const Caso casos[] = {{10000, 0, 1}, {10000, -5000, 2}};
  EtiquetasUnidades();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.mz2);
    esf(1, 6) = c.mz1, esf(1, 12) = c.mz2;
    double v = -9;
    ASSERT_EQ(DTENN_H(1, 1, v), 0) << errores();
    EXPECT_EQ(EstadoProceso, 0);
    const int n = c.violados;
    const double esperado = -(200 + std::log(2.0 * n + (4 - 2 * n) * std::exp(-210.0))) / 10;
    EXPECT_NEAR(v, esperado, 1e-9);
  }
  EXPECT_EQ(errores().find("irrecuperable"), std::string::npos) << errores();
  const std::string avs = contenido(".avs");
  const std::string aviso = "* ATENCION * Flexión del elemento 1, extremo 1: sin armadura de tracción\n"
                            "   (área 0), la sección no resiste su momento de 1.0000E+04 kp*m:\n";
  EXPECT_NE(avs.find(aviso), std::string::npos) << avs;
  EXPECT_EQ(avs.find(aviso), avs.rfind(aviso)) << "once per element and command";
}

TEST_F(Miembros, MinimumReinforcementTakesTheMomentBySize) {
  const double fcd = 2.5e6 / 1.5, fyd = 4.1e7 / 1.15, Ac = 0.15, U = fcd * Ac;
  // Little steel: Areq from the moment; a hogging moment is the same as a sagging one.
  const double M = 2e4, Areq = (1 - std::sqrt(1 - 2 * M / (0.475 * U))) * U / fyd;
  const double Amin = (1.5 - 12.5 * Areq * fyd / U) * Areq;
  EXPECT_NEAR(AMIN_H_VHSR(M, 1e-4, fcd, 0.5, 0.025, Ac, fyd), 1 - Amin / 1e-4, 1e-12);
  EXPECT_NEAR(AMIN_H_VHSR(-M, 1e-4, fcd, 0.5, 0.025, Ac, fyd), 1 - Amin / 1e-4, 1e-12);
  // A moment beyond the block keeps A0, never the root of a negative number.
  const double A0 = 0.04 * fcd * Ac / fyd;
  EXPECT_NEAR(AMIN_H_VHSR(1e6, 1e-4, fcd, 0.5, 0.025, Ac, fyd), 1 - A0 / 1e-4, 1e-12);
}

TEST_F(Miembros, ShearAndTorsionOfTheBeam) {
  esf(1, 2) = 6000, esf(1, 8) = 3000;
  double v = 0;
  ASSERT_EQ(DTENT_H(1, 1, v), 0) << errores();
  // Vu = 18,585.6; stirrups 5 cm2/m against 0.02 fcd b/fyd: m = 0.43902.
  const double m = 1 - 0.02 * 0.3 * (2.5e6 / 1.5) / (4.1e7 / 1.15) / 5e-4;
  EXPECT_NEAR(m, 0.43902, 1e-5);
  const double g1 = 1 - 6000 / 18585.6, g2 = 1 - 3000 / 18585.6;
  EXPECT_NEAR(v, -std::log(std::exp(-10 * g1) + std::exp(-10 * g2) + 2 * std::exp(-10 * m)) / 10, 1e-5);
  EXPECT_NEAR(v, 0.36432, 5e-5);
  // Torsion 1000 at both ends: the struts govern, Tu1 = 2100.
  esf(1, 4) = 1000, esf(1, 10) = -1000;
  ASSERT_EQ(DTENTO_H(1, 1, v), 0) << errores();
  EXPECT_NEAR(v, 1 - 1000 / 2100.0, 1e-5);
  esf(1, 4) = 0, esf(1, 10) = 0;
  ASSERT_EQ(DTENTO_H(1, 1, v), 0);
  EXPECT_EQ(v, 1.0);
  // A truss bar has no shear or torsion check.
  EXPECT_EQ(DTENT_H(3, 1, v), 1);
  EXPECT_NE(errores().find("Tipo de Elemento  BNAE  no implementado"), std::string::npos);
  EXPECT_EQ(DTENTO_H(3, 1, v), 1);
}

TEST_F(Miembros, ColumnInCompressionWithAndWithoutMoments) {
  esf(2, 1) = 100000, esf(2, 7) = -100000;
  esf(2, 6) = 10000, esf(2, 12) = -5000;
  double v = 0;
  ASSERT_EQ(DTENN_H(2, 1, v), 0) << errores();
  const double g1 = 1 - 100000 / 163323.9, g2 = 1 - 100000 / 212982.2;
  EXPECT_NEAR(v, -std::log(std::exp(-10 * g1) + std::exp(-10 * g2)) / 10, 1e-5);
  EXPECT_NEAR(v, 0.36622, 5e-5);
  // No moment: the section at its minimum eccentricity 0.02, Nu 250,902.1 at both ends.
  esf(2, 6) = 0, esf(2, 12) = 0;
  ASSERT_EQ(DTENN_H(2, 1, v), 0);
  const double g = 1 - 100000 / 250902.1;
  EXPECT_NEAR(v, g - std::log(2.0) / 10, 1e-5);
  EXPECT_NEAR(v, 0.53212, 5e-5);
  // Any tension stops the check.
  esf(2, 1) = -0.001;
  EXPECT_EQ(DTENN_H(2, 1, v), 1);
  EXPECT_NE(errores().find("El pilar  2  trabaja a traccion"), std::string::npos);
  EXPECT_EQ(EstadoProceso, 1);
}

TEST_F(Miembros, TheServiceKeptOpenAnswersAsWhenClosed) {
  esf(1, 6) = -10000, esf(1, 12) = 5000, esf(1, 2) = 6000, esf(1, 4) = 1000;
  esf(2, 1) = 100000, esf(2, 7) = -100000, esf(2, 6) = 10000;
  double cerrado[4], abierto[4];
  ASSERT_EQ(DTENN_H(1, 1, cerrado[0]), 0);
  ASSERT_EQ(DTENT_H(1, 1, cerrado[1]), 0);
  ASSERT_EQ(DTENTO_H(1, 1, cerrado[2]), 0);
  ASSERT_EQ(DTENN_H(2, 1, cerrado[3]), 0);
  int n = 0;
  double x = 0;
  std::string t;
  ASSERT_EQ(INF_E_H(0, "A_IM", n, x, t), 0);
  for (int vez = 0; vez < 2; ++vez) {
    ASSERT_EQ(DTENN_H(1, 1, abierto[0]), 0);
    ASSERT_EQ(DTENT_H(1, 1, abierto[1]), 0);
    ASSERT_EQ(DTENTO_H(1, 1, abierto[2]), 0);
    ASSERT_EQ(DTENN_H(2, 1, abierto[3]), 0);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(abierto[i], cerrado[i]) << i;
  }
  EXPECT_EQ(pide(1, "h   "), 0.5);
  EXPECT_EQ(pide(0, "ROA "), 7820);
  ASSERT_EQ(INF_E_H(0, "C_IM", n, x, t), 0);
  // Closed again, a change of the design is seen at once.
  vdis(5, 0.6);
  EXPECT_EQ(pide(1, "H   "), 0.6);
}

}  // namespace
}  // namespace korvane::prueba

// ---- A concrete design read, analysed and evaluated ---------------------------------------

#include "analysis/analysis.h"
#include "optdata/diseno_prueba.h"

namespace korvane::prueba {
namespace {

class Voladizo : public ConDiseno {
 protected:
  void SetUp() override {
    ConDiseno::SetUp();
    RegistraLectoresBarras();
    RegistraComprobaciones();
  }
  void TearDown() override {
    enganchesComprobaciones = EnganchesComprobaciones{};
    ConDiseno::TearDown();
  }
};

// The cantilever's three constraints by hand from its end forces: the tip load of 1000 kp gives
// a moment of 6000 at the fixed end, none at the tip, and a shear of 1000; a plane frame carries
// no torque.
std::vector<double> restriccionesVoladizo() {
  double Mu = 0;
  if (CMFSSR(0.3, 0.5, 0.025, 4.1e7, 1.15, 2.5e6, 1.5, 10e-4, 10e-4, Mu) != 0) return {};
  const double gm = 1 - 0.04 * (2.5e6 / 1.5) * 0.15 / (4.1e7 / 1.15) / 10e-4;
  const double g1 = 1 - 6000 / Mu;
  const double v = 1 - 1000 / 18585.6, m = 1 - 0.02 * 0.3 * (2.5e6 / 1.5) / (4.1e7 / 1.15) / 5e-4;
  return {-std::log(std::exp(-10 * g1) + std::exp(-10.0) + 2 * std::exp(-10 * gm)) / 10,
          -std::log(2 * std::exp(-10 * v) + 2 * std::exp(-10 * m)) / 10, 1.0};
}

TEST_F(Voladizo, TheFirstEvaluationGivesTheCostAndTheChecksOfItsEndForces) {
  cargaMapeaYAnaliza(bytesDe(std::string(KORVANE_TEST_DATA) + "/hormigon/voladizo_diseno.kvz"));
  if (HasFatalFailure()) return;
  const int nrest = e1("NREST");
  ASSERT_EQ(nrest, 3);
  arreglosEvaluacion(nrest);
  ordenesEvaluacion({"FUNV", "RESV", "BORR"});
  IntAO();
  ASSERT_EQ(EstadoProceso, 0) << errores();
  // The cost by hand: 60 x 0.9 + 20 x 7.8 + 7820 x 20e-4 x 6 + 7820 x 5e-4 x 0.75 x 6.
  EXPECT_NEAR(dD("FOBJ")[0], 321.435, 1e-6);
  const std::vector<double> r = dD("REST"), esperadas = restriccionesVoladizo();
  ASSERT_EQ(esperadas.size(), 3u);
  EXPECT_NEAR(r[0], esperadas[0], 1e-6);
  EXPECT_NEAR(r[1], esperadas[1], 1e-5);
  EXPECT_EQ(r[2], 1.0);
  const std::vector<int> ir = dE("I_REST");
  EXPECT_EQ(std::vector<int>(ir.begin(), ir.begin() + 3), (std::vector<int>{6, 7, 8}));
}

// A design run that reached its end: converged, on a final design that still violates a constraint (2), or
// stopped at its iteration limit short of the optimum (7), which it says.
bool terminaElDiseno(int r) {
  return WIFEXITED(r) && (WEXITSTATUS(r) == 0 || WEXITSTATUS(r) == 2 || WEXITSTATUS(r) == 7);
}

// The automatic design (40118) run headless through the program on the cantilever: its first
// evaluation, listed by the constraint reduction on the .evd, holds the values worked by hand.
TEST_F(Voladizo, TheAutomaticDesignRunThroughTheProgramEvaluatesIt) {
  // The design in this process too, for the units of the section check worked by hand.
  cargaMapeaYAnaliza(bytesDe(std::string(KORVANE_TEST_DATA) + "/hormigon/voladizo_diseno.kvz"));
  if (HasFatalFailure()) return;
  CarpetaTemporal dir;
  std::string t = bytesDe(std::string(KORVANE_TEST_DATA) + "/hormigon/voladizo_diseno.kvz");
  const std::string fin = ".*.>.EOF.\n>COORDENADAS";
  ASSERT_NE(t.find(fin), std::string::npos);
  t.replace(t.find(fin), fin.size(),
            ".*.>.EOF.\n.>REDUCCION DEL PROBLEMA DE DISENO.\n VMAXRO = 1.0\n IMPRED = SI\n.*.>.EOF.\n>COORDENADAS");
  escribeBytes(dir.archivo("voladizo.kvz"), t);
  // The later trial designs without tension steel are violated constraints: the run reaches its
  // end (its final design may still violate one, which it says with the exit status 2).
  ASSERT_TRUE(terminaElDiseno(ejecutaKorvane(dir, "voladizo.kvz", "40118\n40124\n")));
  const std::string evd = utf8ACp1252(bytesDe(dir.archivo("voladizo.evd")));
  const std::size_t a = evd.find("  ira irestd       restd\n");
  ASSERT_NE(a, std::string::npos) << evd;
  const std::size_t l = evd.find("    1    1 ", a);
  ASSERT_NE(l, std::string::npos);
  std::istringstream f(evd.substr(l, evd.find('\n', l) - l));
  const std::vector<double> esperadas = restriccionesVoladizo();
  ASSERT_EQ(esperadas.size(), 3u);
  for (int k = 1; k <= 3; ++k) {
    int ira = 0, irestd = 0;
    double restd = 0;
    ASSERT_TRUE(f >> ira >> irestd >> restd) << k;
    EXPECT_EQ(ira, k);
    EXPECT_EQ(irestd, k);
    EXPECT_NEAR(restd, esperadas[static_cast<std::size_t>(k - 1)], 1e-5) << k;
  }
  EXPECT_NE(evd.find("   Consideradas     3 restricciones, del total de     3."), std::string::npos);
  // The design results of the first iteration: the cost by hand, as in process.
  const std::string fo = " Funcion Objetivo: ";
  const std::size_t q = evd.find(fo);
  ASSERT_NE(q, std::string::npos) << evd;
  EXPECT_NEAR(std::stod(evd.substr(q + fo.size(), 16)), 321.435, 1e-4);
}


// The automatic design of the cantilever drives its reinforcement to the lower bound 0: the
// bending check of that trial design is a violated constraint with a warning, and the run goes
// on to its end instead of stopping with an unrecoverable error.
TEST_F(Voladizo, ADesignAtTheBoundWithoutTensionSteelRunsOn) {
  CarpetaTemporal dir;
  escribeBytes(dir.archivo("voladizo.kvz"), bytesDe(std::string(KORVANE_TEST_DATA) + "/hormigon/voladizo_diseno.kvz"));
  ASSERT_TRUE(terminaElDiseno(ejecutaKorvane(dir, "voladizo.kvz", "40118\n40124\n")));
  const std::string err = bytesDe(dir.archivo("voladizo.err"));
  EXPECT_EQ(err.find("irrecuperable"), std::string::npos) << err;
  const std::string avs = utf8ACp1252(bytesDe(dir.archivo("voladizo.avs")));
  const std::string aviso = "* ATENCION * Flexión del elemento 1, extremo 1: sin armadura de tracción\n";
  EXPECT_NE(avs.find(aviso), std::string::npos) << avs;
  // Design results written after the first trial design at the bound.
  const std::string evd = utf8ACp1252(bytesDe(dir.archivo("voladizo.evd")));
  const std::size_t acotado = evd.find("  Restricción más violada -0.2000");
  ASSERT_NE(acotado, std::string::npos) << evd;
  EXPECT_NE(evd.find(" Funcion Objetivo: ", acotado), std::string::npos);
}

}  // namespace
}  // namespace korvane::prueba
