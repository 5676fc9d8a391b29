// The design examples run as a user runs them, headless: the three-bar truss sized by the
// stress ratio to its fully stressed design, the ten-bar truss optimised to its known optimum,
// and the ten-bar truss of catalogue tubes rounded up to the catalogue.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/rt/texto.h"
#include "rt/carpeta.h"

namespace korvane::prueba {
namespace {

namespace fs = std::filesystem;

struct Corrida {
  int estado = -1;
  std::string evd;
};

Corrida corre(const std::string& ejemplo, const std::string& ordenes) {
  CarpetaTemporal dir;
  fs::copy_file(fs::path(KORVANE_SOURCE_DIR) / "examples" / ejemplo, dir.archivo(ejemplo));
  Corrida c;
  c.estado = ejecutaKorvane(dir, ejemplo, ordenes);
  c.evd = utf8ACp1252(bytesDe(dir.archivo(ejemplo.substr(0, ejemplo.rfind('.')) + ".evd")));
  return c;
}

// The design variables of the last design listed in the evolution file before `hasta` (its end
// when empty): the values after each "AREA-k".
std::vector<double> areas(const std::string& evd, const std::string& hasta = "") {
  const std::size_t fin = hasta.empty() ? evd.size() : evd.find(hasta);
  const std::size_t p = evd.rfind("Variables de Dise", fin);
  std::vector<double> v;
  if (p == std::string::npos) return v;
  const std::string bloque = evd.substr(p, evd.find("Funcion Objetivo", p) - p);
  const std::regex valor("AREA-\\d+\\s+(\\S+)");
  for (std::sregex_iterator i(bloque.begin(), bloque.end(), valor), f; i != f; ++i) v.push_back(std::stod((*i)[1]));
  return v;
}

// The last value listed after a label ("Funcion Objetivo:", "Restricción más violada").
double ultimo(const std::string& evd, const std::string& etiqueta) {
  const std::size_t p = evd.rfind(etiqueta);
  return p == std::string::npos ? NAN : std::stod(evd.substr(p + etiqueta.size()));
}

// Nodes 1 (0, 0), 2 (4, 0), 3 (4, 3) m, (10, -20) kN at node 3: node 3's equilibrium gives the
// diagonal 1-3 12.5 kN and the vertical 2-3 -27.5 kN, and node 2's the bottom bar 0. The fully
// stressed design: A = |N| / 2.75e5 kN/m2, the unloaded bar at its lower bound 1e-5 m2.
TEST(EjemplosDeDiseno, TheThreeBarTrussIsSizedToItsFullyStressedDesign) {
  const Corrida c = corre("celosia_dimensionado.kvz", "40156\n40124\n");
  ASSERT_EQ(c.estado, 0) << c.evd;
  const std::vector<double> a = areas(c.evd);
  ASSERT_EQ(a.size(), 3u) << c.evd;
  EXPECT_NEAR(a[0], 1.0e-5, 1e-11);
  EXPECT_NEAR(a[1], 27.5 / 2.75e5, 1e-9);
  EXPECT_NEAR(a[2], 12.5 / 2.75e5, 1e-9);
}

// The ten-bar cantilever truss of the literature (25 ksi, 2 in, 100 kip at nodes 2 and 4): its
// minimum weight is 5060.8 lb, with bars 2, 5 and 10 at their lower bound of 0.1 in2.
TEST(EjemplosDeDiseno, TheTenBarTrussReachesItsKnownOptimum) {
  const Corrida c = corre("celosia10.kvz", "40118\n40124\n");
  ASSERT_EQ(c.estado, 0) << c.evd;
  EXPECT_NEAR(ultimo(c.evd, "Funcion Objetivo:"), 5060.8, 0.005 * 5060.8);
  const std::vector<double> a = areas(c.evd);
  ASSERT_EQ(a.size(), 10u);
  for (int k : {1, 4, 9}) EXPECT_NEAR(a[static_cast<std::size_t>(k)], 0.1, 1e-3) << k + 1;
  EXPECT_GT(ultimo(c.evd, "Restricción más violada"), -1e-3) << "feasible";
}

// The areas of the shipped circular hollow sections, in m2 (the file gives cm2).
std::vector<double> areasDeTubos() {
  std::istringstream f(bytesDe(std::string(KORVANE_SOURCE_DIR) + "/catalogues/Perfiles/TUBV.PER"));
  std::vector<double> v;
  for (std::string l; std::getline(f, l);) {
    if (l.empty() || l[0] == '!' || l[0] == ' ' || l.rfind("PERF", 0) == 0 || l.rfind("RELA", 0) == 0) continue;
    std::istringstream w(l);
    std::string nombre;
    double A = 0;
    if (w >> nombre >> A) v.push_back(A * 1e-4);
  }
  return v;
}

// VDISC_RU: every bar's continuous optimum goes up to the smallest tube of the catalogue not
// below it, and the weight is that of those tubes: 78.5 kN/m3 times their areas times the
// lengths, 3 m for the chords and verticals (bars 1 to 6), 3 sqrt 2 m for the diagonals.
TEST(EjemplosDeDiseno, TheTenBarTrussOfCatalogueTubesIsRoundedUpToTheCatalogue) {
  const Corrida c = corre("celosia10_tubos.kvz", "40118\n40124\n");
  ASSERT_EQ(c.estado, 0) << c.evd;
  const std::vector<double> continuas = areas(c.evd, "Discretizaci"), finales = areas(c.evd);
  ASSERT_EQ(continuas.size(), 10u) << c.evd;
  ASSERT_EQ(finales.size(), 10u);
  const std::vector<double> tubos = areasDeTubos();
  ASSERT_GT(tubos.size(), 40u);
  double peso = 0;
  for (std::size_t k = 0; k < 10; ++k) {
    double siguiente = 1e30;
    for (double t : tubos)
      if (t >= continuas[k] * (1 - 1e-7) && t < siguiente) siguiente = t;
    EXPECT_NEAR(finales[k], siguiente, 1e-9) << "bar " << k + 1;
    peso += 78.5 * finales[k] * (k < 6 ? 3.0 : 3.0 * std::sqrt(2.0));
  }
  EXPECT_NEAR(ultimo(c.evd, "Funcion Objetivo:"), peso, 1e-6 * peso);
  EXPECT_GE(ultimo(c.evd, "Restricción más violada"), 0.0) << "the tubes carry the loads";
}

}  // namespace
}  // namespace korvane::prueba
