// The automatic design (40118) run headless through the program on the triangle truss design:
// its first evaluation checks each bar by the rule its design asks and lists the constraint
// values on the .evd (the reduction's listing of the retained constraints).
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/rt/texto.h"
#include "rt/carpeta.h"

namespace korvane::prueba {
namespace {

struct Corrida {
  std::string evd, avs;
};

// The fixture with the reduction's listing asked for, changed by `cambio`, run with `entrada`.
Corrida corre(const std::string& entrada, const std::string& de = "", const std::string& a = "") {
  CarpetaTemporal dir;
  std::string t = bytesDe(std::string(KORVANE_TEST_DATA) + "/checks/celosia_diseno.kvz");
  const std::string fin = ".*.>.EOF.\n>COORDENADAS";
  t.replace(t.find(fin), fin.size(),
            ".*.>.EOF.\n.>REDUCCION DEL PROBLEMA DE DISENO.\n VMAXRO = 1.0\n IMPRED = SI\n.*.>.EOF.\n>COORDENADAS");
  if (!de.empty()) t.replace(t.find(de), de.size(), a);
  escribeBytes(dir.archivo("celosia.kvz"), t);
  if (ejecutaKorvane(dir, "celosia.kvz", entrada) != 0) return {};
  return {utf8ACp1252(bytesDe(dir.archivo("celosia.evd"))), utf8ACp1252(bytesDe(dir.archivo("celosia.avs")))};
}

// The values of the retained constraints, in order, as the reduction lists them.
std::vector<double> restriccionesListadas(const std::string& evd) {
  std::vector<double> v;
  std::size_t p = evd.find("  ira irestd       restd\n");
  if (p == std::string::npos) return v;
  p = evd.find("\n\n", p) + 2;
  for (std::size_t q = evd.find('\n', p); q != std::string::npos && q > p; p = q + 1, q = evd.find('\n', p)) {
    std::istringstream f(evd.substr(p, q - p));
    int ira = 0, irestd = 0;
    double restd = 0;
    while (f >> ira >> irestd >> restd) {
      if (ira != static_cast<int>(v.size()) + 1) return {};
      v.push_back(restd);
    }
  }
  return v;
}

// Bars of 1e-3 m2 with N = 0, -27.5, 12.5 kN against 1.5e5: 1, 1 - 27.5/150, 1 - 12.5/150; node 3
// moves -11/28000 m along y against 1e-3: 1 - 11/28.
TEST(DisenoAutomatico, LoadedAnalysedThenEvaluatedTheTrussHasItsConstraintsByHand) {
  // Loaded again by the load command (its file chooser reads the name headless), analysed, run.
  const Corrida c = corre("40145\ncelosia.kvz\n40120\n40118\n40124\n");
  const std::vector<double> r = restriccionesListadas(c.evd);
  ASSERT_EQ(r.size(), 4u) << c.evd;
  const double esperadas[] = {1.0, 1.0 - 27.5 / 150, 1.0 - 12.5 / 150, 1.0 - 11.0 / 28};
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(r[static_cast<std::size_t>(i)], esperadas[i], 1e-7) << i;
  EXPECT_NE(c.evd.find("   Consideradas     4 restricciones, del total de     4."), std::string::npos);
  // The design results of the first iteration: the weight 78.5 x 1e-3 x (4 + 3 + 5).
  const std::string fo = " Funcion Objetivo: ";
  const std::size_t p = c.evd.find(fo);
  ASSERT_NE(p, std::string::npos) << c.evd;
  EXPECT_NEAR(std::stod(c.evd.substr(p + fo.size(), 16)), 78.5 * 1e-3 * 12, 1e-6);
  // Its constraints are the same four values, and the least of them is the most violated.
  const std::string rs = " Restricciones:\n ==============\n";
  const std::size_t q = c.evd.find(rs, p);
  ASSERT_NE(q, std::string::npos) << c.evd;
  std::istringstream f(c.evd.substr(q + rs.size(), c.evd.find("\n\n", q + rs.size()) - q - rs.size()));
  for (int k = 1; k <= 4; ++k) {
    int n = 0;
    double v = 0;
    ASSERT_TRUE(f >> n >> v) << k;
    EXPECT_EQ(n, k);
    EXPECT_NEAR(v, esperadas[k - 1], 5e-7) << k;
  }
  const std::string mv = "  Restricción más violada ";
  const std::size_t m = c.evd.find(utf8ACp1252(mv), q);
  ASSERT_NE(m, std::string::npos);
  EXPECT_NEAR(std::stod(c.evd.substr(m + utf8ACp1252(mv).size(), 13)), 1.0 - 11.0 / 28, 5e-7);
}

// Under NBE-MV the first evaluation writes each bar's trace record: bar 3 in tension 12.5 on its
// net area 1e-3 (12,500 kN/m2), bar 2 compressed by 27.5 by the centred rule (27,500 kN/m2).
TEST(DisenoAutomatico, UnderNbeMvEachBarWritesItsTraceRecord) {
  const Corrida c = corre("40118\n40124\n", "ELEMENTOS RESTRINGIDOS\n", "ELEMENTOS RESTRINGIDOS\nNORMA = NBE-MV\n");
  const std::string& evd = c.evd;
  const std::size_t t3 = evd.find(" T: ke=    3 khc=    1 area_neta=  0.10000E-02");
  ASSERT_NE(t3, std::string::npos) << evd;
  EXPECT_NE(evd.find("    tencom1=  0.12500E+05 tencom2=  0.00000E+00 vres=  0.91667E+00", t3), std::string::npos);
  const std::size_t c2 = evd.find(" CC: ke=    2 khc=    1 axial=  0.27500E+02");
  ASSERT_NE(c2, std::string::npos) << evd;
  EXPECT_NE(evd.find("     tencom=  0.27500E+05 vres=  0.81667E+00", c2), std::string::npos);
  const std::vector<double> r = restriccionesListadas(evd);
  ASSERT_EQ(r.size(), 4u);
  EXPECT_NEAR(r[1], 1.0 - 27.5 / 150, 1e-7);
  EXPECT_NEAR(r[2], 1.0 - 12.5 / 150, 1e-7);
}

}  // namespace
}  // namespace korvane::prueba
