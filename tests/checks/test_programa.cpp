// The automatic design (40118) run headless through the program on the triangle truss design:
// its first evaluation checks each bar by the rule its design asks and lists the constraint
// values on the .evd (the reduction's listing of the retained constraints).
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "platform/rt/texto.h"
#include "rt/carpeta.h"

namespace korvane::prueba {
namespace {

struct Corrida {
  std::string evd, avs, rst;
};

// The fixture with the reduction's listing asked for, changed by `cambio`, run with `entrada`.
Corrida corre(const std::string& entrada, const std::vector<std::pair<std::string, std::string>>& cambios) {
  CarpetaTemporal dir;
  std::string t = bytesDe(std::string(KORVANE_TEST_DATA) + "/checks/celosia_diseno.kvz");
  const std::string fin = ".*.>.EOF.\n>COORDENADAS";
  t.replace(t.find(fin), fin.size(),
            ".*.>.EOF.\n.>REDUCCION DEL PROBLEMA DE DISENO.\n VMAXRO = 1.0\n IMPRED = SI\n.*.>.EOF.\n>COORDENADAS");
  for (const auto& [de, a] : cambios) t.replace(t.find(de), de.size(), a);
  escribeBytes(dir.archivo("celosia.kvz"), t);
  // The design by the default options stops with the displacement of node 3 beyond its limit by
  // more than ACC (1.7e-3): a run that says so ends with the infeasible design's status, 2; with
  // slenderness limits that the bars cannot all meet it stops at its iteration limit and says
  // that, 7.
  const int r = ejecutaKorvane(dir, "celosia.kvz", entrada);
  if (r != 0 && !(WIFEXITED(r) && (WEXITSTATUS(r) == 2 || WEXITSTATUS(r) == 7))) return {};
  return {utf8ACp1252(bytesDe(dir.archivo("celosia.evd"))), utf8ACp1252(bytesDe(dir.archivo("celosia.avs"))),
          utf8ACp1252(bytesDe(dir.archivo("celosia.rst")))};
}

Corrida corre(const std::string& entrada, const std::string& de = "", const std::string& a = "") {
  if (de.empty()) return corre(entrada, std::vector<std::pair<std::string, std::string>>{});
  return corre(entrada, {{de, a}});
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

// Slenderness limits per bar (1 and 2: 1000 in tension, 200 in compression; 3: 300 and 250),
// listed in full, and the slenderness constraints of the first evaluation: lambda = L sqrt(12) /
// 0.01 for the 0.1 x 0.01 rectangles. Bar 1 carries no force and takes its tension limit:
// 1 - 400 sqrt(12) / 1000 = -0.3856; bar 2 is compressed (limit 200), bar 3 stretched (300).
TEST(DisenoAutomatico, TheSlendernessLimitsAreListedAndAnUnloadedBarTakesItsTensionLimit) {
  const std::string tm = " 1 A 3 1.5E5 1.5E5 1.5E5\n", rd = ">RESTRICCIONES DE DESPLAZAMIENTO";
  const Corrida c =
      corre("40118\n40124\n", {{tm, tm + "ESBELTECES MAXIMAS\n 1 A 2 1000.0 200.0\n 3 300 250\n"},
                               {rd, ">RESTRICCIONES DE ESBELTEZ\nELEMENTOS RESTRINGIDOS\nTIPO = NORM ELEMENTOS = 1 A 3\n"
                                    "FIN\n" + rd}});
  for (const char* fila : {"\n     1   1.00000000E+03 200.00000000E+00\n", "\n     2   1.00000000E+03 200.00000000E+00\n",
                           "\n     3 300.00000000E+00 250.00000000E+00\n"})
    EXPECT_NE(c.rst.find(fila), std::string::npos) << fila << c.rst;
  // Stresses of bars 1 to 3, their slenderness, the displacement.
  const std::vector<double> r = restriccionesListadas(c.evd);
  ASSERT_EQ(r.size(), 7u) << c.evd;
  const double k = std::sqrt(12.0) / 0.01;
  // The listing keeps six figures.
  EXPECT_NEAR(r[3], 1.0 - 4.0 * k / 1000, 1e-5);
  EXPECT_NEAR(r[4], 1.0 - 3.0 * k / 200, 1e-5);
  EXPECT_NEAR(r[5], 1.0 - 5.0 * k / 300, 1e-5);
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

// The numbers of a row of the member-capacity table after its member letter and bolt name.
std::vector<double> filaCapacidades(const std::string& rst, const std::string& inicio) {
  std::vector<double> v;
  const std::size_t p = rst.find(inicio);
  if (p == std::string::npos) return v;
  std::istringstream f(rst.substr(p + inicio.size(), rst.find('\n', p) - p - inicio.size()));
  std::string w;
  while (f >> w)
    if (w != "M16") v.push_back(std::stod(w));
  return v;
}

// The bolted L 60.6 panel (cm, kp; statically determinate: leg 2 compressed by 3600, the
// diagonal in tension 300 sqrt 5) discretised twice by 40118: the first run sizes the bolts, the
// second finds them and lists the capacity of every member on the .rst.
TEST(DisenoAutomatico, TheBoltedTowerListsTheCapacityOfItsMembers) {
  CarpetaTemporal dir;
  escribeBytes(dir.archivo("torre.kvz"), bytesDe(std::string(KORVANE_TEST_DATA) + "/checks/torre_atornillada.kvz"));
  ASSERT_EQ(ejecutaKorvane(dir, "torre.kvz", "40118\n40118\n40124\n"), 0);
  const std::string rst = utf8ACp1252(bytesDe(dir.archivo("torre.rst")));
  const std::size_t t = rst.find("**********TRACCION***********");
  ASSERT_NE(t, std::string::npos) << rst << bytesDe(dir.archivo("torre.err"));
  EXPECT_EQ(rst.find("**********TRACCION***********", t + 1), std::string::npos) << "listed by the second run only";
  EXPECT_NE(rst.find(utf8ACp1252("Propiedad de Diseño   1. Propiedad geometrica   1. Perfil 60.6")), std::string::npos);
  // One bolt M16, ORD 4t, one shear plane: shear 1.6^2 pi/4 0.65 2400 below bearing
  // 1.6 x 0.6 x 2 x 1733 = 3327.36.
  const double Fv = 1.6 * 1.6 * 0.785398 * 0.65 * 2400, Fbr = 1.6 * 0.6 * 2.0 * 1733;
  ASSERT_LT(Fv, Fbr);
  EXPECT_NEAR(Fv, 3136.6, 0.05);
  // The diagonal: tension 670.8 on the net area 6.909 - 1.6 x 0.6, one bolt (670.8 < Fv).
  const double N4 = 300 * std::sqrt(5.0), An = 6.909 - 1.6 * 0.6;
  const std::vector<double> d = filaCapacidades(rst, "         4     1     4     D");
  ASSERT_EQ(d.size(), 12u) << rst;
  const double esperada4[] = {1, An, N4, An * 1733, 0, 223.6, 0, 0, 0, 1, Fv, std::min(An * 1733 / N4, Fv / N4)};
  const double tol4[] = {0, 5e-3, 0.5, 0.5, 0, 0.05, 0, 0, 0, 0, 0.05, 5e-3};
  for (int k = 0; k < 12; ++k) EXPECT_NEAR(d[static_cast<std::size_t>(k)], esperada4[k], tol4[k]) << k;
  // Leg 2: compressed by 3600, never in tension; lambda = L/rn with rn = sqrt(In/A) beyond
  // Cc = pi sqrt(2E/Fy), so Fa = pi^2 E/lambda^2; two bolts (3600/Fv = 1.15, an even count on a leg).
  // L 60.6 of the catalogue: A 6.909 cm2, In 9.441 cm4.
  const double E = 2.1e6, Fy = 1733, l = 200 / std::sqrt(9.441 / 6.909), Cc = M_PI * std::sqrt(2 * E / Fy);
  ASSERT_GT(l, Cc);
  const double Fa = M_PI * M_PI * E / (l * l), Cap = 6.909 * Fa;
  const std::vector<double> c = filaCapacidades(rst, "         2     2     4     M");
  ASSERT_EQ(c.size(), 12u) << rst;
  const double esperada2[] = {0, 0, 0, 0, 1, 200, l, 3600, Cap, 2, 2 * Fv, std::min(Cap / 3600, 2 * Fv / 3600)};
  const double tol2[] = {0, 0, 0, 0, 0, 0.05, 0.05, 0.5, 0.5, 0, 0.05, 5e-3};
  for (int k = 0; k < 12; ++k) EXPECT_NEAR(c[static_cast<std::size_t>(k)], esperada2[k], tol2[k]) << k;
}

// The same panel of continuous sections (OPTIM: no catalogue, so no bolts are sized): it is
// evaluated and kept at its lowest area 6.909, the diagonal in tension checked on its whole
// section, the weight 0.00785 x 6.909 x (2 x 200 + 100 + 100 sqrt 5).
TEST(DisenoAutomatico, TheTowerOfContinuousSectionsIsCheckedWithoutHoles) {
  CarpetaTemporal dir;
  std::string t = bytesDe(std::string(KORVANE_TEST_DATA) + "/checks/torre_atornillada.kvz");
  t.replace(t.find("TIPEJ = VDISC"), 13, "TIPEJ = OPTIM");
  escribeBytes(dir.archivo("torre.kvz"), t);
  ASSERT_EQ(ejecutaKorvane(dir, "torre.kvz", "40118\n40124\n"), 0);
  const std::string evd = utf8ACp1252(bytesDe(dir.archivo("torre.evd")));
  const std::string err = bytesDe(dir.archivo("torre.err"));
  EXPECT_EQ(err.find("ERROR"), std::string::npos) << err;
  const std::string fo = " Funcion Objetivo: ", rs = " Restricciones:\n ==============\n";
  const std::size_t p = evd.rfind(fo);
  ASSERT_NE(p, std::string::npos) << evd;
  EXPECT_NEAR(std::stod(evd.substr(p + fo.size(), 16)), 0.00785 * 6.909 * (500 + 100 * std::sqrt(5.0)), 1e-5);
  std::istringstream f(evd.substr(evd.find(rs, p) + rs.size()));
  int n = 0;
  double v = 0;
  for (int k = 1; k <= 4; ++k) ASSERT_TRUE(f >> n >> v) << evd;
  EXPECT_EQ(n, 4);
  EXPECT_NEAR(v, 1 - 300 * std::sqrt(5.0) / (6.909 * 1733), 5e-7);
}

}  // namespace
}  // namespace korvane::prueba
