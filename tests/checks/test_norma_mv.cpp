// A steel design checked by the NBE-MV member rules through the evaluation: the triangle truss of
// the evaluation tests (bar forces N = 0, -27.5, 12.5) with the rules asked in its stress block.
#include <cmath>

#include "analysis/analysis.h"
#include "checks/checks.h"
#include "optdata/diseno_prueba.h"
#include "platform/rt/unidades.h"

namespace korvane::prueba {
namespace {

class NormaMV : public ConDiseno {
 protected:
  void SetUp() override {
    ConDiseno::SetUp();
    RegistraComprobaciones();
  }
  void TearDown() override {
    enganchesComprobaciones = EnganchesComprobaciones{};
    ConDiseno::TearDown();
  }
};

TEST_F(NormaMV, EachBarByItsRuleWithItsTraceRecord) {
  std::string t = bytesDe(std::string(KORVANE_TEST_DATA) + "/checks/celosia_diseno.kvz");
  const std::string bloque = "ELEMENTOS RESTRINGIDOS\n";
  t.insert(t.find(bloque) + bloque.size(), "NORMA = NBE-MV\n");
  ASSERT_EQ(cargaDiseno(t), 0) << avisos() << errores();
  ASSERT_EQ(OrdenAnalisis("ANALISIS"), 0);
  PEMOAN(1);
  ASSERT_EQ(EstadoProceso, 0) << errores();
  parDiseno();
  EXPECT_EQ(a1("NORMA"), "NBE-MV  ");
  arreglosEvaluacion(e1("NREST"));
  ordenesEvaluacion({"RESV", "BORR"});
  IntAO();
  ASSERT_EQ(EstadoProceso, 0) << errores();
  const std::vector<double> r = dD("REST");
  // Bar 1 without force, bar 2 compressed by 27.5 (centred, the stress check without buckling),
  // bar 3 in tension 12.5; areas 1e-3, allowable 1.5e5.
  EXPECT_NEAR(r[0], 1.0, 1e-12);
  EXPECT_NEAR(r[1], 1.0 - 27.5 / 1.0e-3 / 1.5e5, 1e-9);
  EXPECT_NEAR(r[2], 1.0 - 12.5 / 1.0e-3 / 1.5e5, 1e-9);
  if (IFEVD) {
    ASSERT_EQ(rt::confirma(IFEVD), 0);
  }
  const std::string evd = utf8ACp1252(bytesDe(base_ + ".evd"));
  EXPECT_NE(evd.find(" T: ke=    3 khc=    1 area_neta=  0.10000E-02"), std::string::npos) << evd;
  EXPECT_NE(evd.find("    tencom1=  0.12500E+05"), std::string::npos) << evd;
  EXPECT_NE(evd.find(" CC: ke=    2 khc=    1 axial=  0.27500E+02"), std::string::npos) << evd;
  EXPECT_NE(evd.find("     tencom=  0.27500E+05"), std::string::npos) << evd;
}

}  // namespace
}  // namespace korvane::prueba
