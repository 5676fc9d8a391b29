// The program itself, headless, on the strip of 50 plane elements whose nodes are numbered at
// random, with and without the renumbering request: the displacements by node number agree to
// print precision and the band of the memory report is at least ten times narrower.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "rt/carpeta.h"

using namespace korvane::prueba;

namespace {

// The displacement lines of every node in the listing (its displacement pages, up to the
// element stresses).
std::map<int, std::vector<double>> desplazamientos(const std::string& rst) {
  std::map<int, std::vector<double>> d;
  const std::regex linea(R"(^ +(\d+)((?: +-?\d\.\d{4}E[+-]\d\d){6})$)");
  const std::size_t desde = rst.find("D E S P L A Z A M I E N T O S");
  const std::size_t hasta = rst.find("T E N S I O N E S", desde);
  if (desde == std::string::npos) return d;
  std::istringstream in(rst.substr(desde, hasta == std::string::npos ? std::string::npos : hasta - desde));
  std::string l;
  while (std::getline(in, l)) {
    std::smatch m;
    if (!std::regex_match(l, m, linea)) continue;
    const int n = std::stoi(m[1]);
    if (d.count(n)) continue;
    std::istringstream v(m[2]);
    double x = 0;
    while (v >> x) d[n].push_back(x);
  }
  return d;
}

int anchoDeBanda(const std::string& evd) {
  const std::string clave = "Ancho de banda";
  const std::size_t p = evd.find(clave);
  if (p == std::string::npos) return -1;
  const std::size_t q = evd.find(':', p);
  return std::stoi(evd.substr(q + 1));
}

TEST(Programa, TiraRenumeradaDaLosMismosDesplazamientosConMenosBanda) {
  CarpetaTemporal dir;
  const std::string con = bytesDe(std::string(KORVANE_TEST_DATA) + "/plane/tira.kvz");
  std::string sin = con;
  sin.erase(sin.find(">RENUMERACION\n"), std::string(">RENUMERACION\n").size());
  escribeBytes(dir.archivo("tira.kvz"), con);
  escribeBytes(dir.archivo("sin.kvz"), sin);
  ASSERT_EQ(ejecutaKorvane(dir, "tira.kvz", "40120\n40124\n"), 0) << bytesDe(dir.archivo("errores.txt"));
  ASSERT_EQ(ejecutaKorvane(dir, "sin.kvz", "40120\n40124\n"), 0) << bytesDe(dir.archivo("errores.txt"));
  EXPECT_EQ(bytesDe(dir.archivo("tira.err")), "");
  const auto a = desplazamientos(bytesDe(dir.archivo("tira.rst")));
  const auto b = desplazamientos(bytesDe(dir.archivo("sin.rst")));
  ASSERT_EQ(a.size(), 102u);
  ASSERT_EQ(b.size(), 102u);
  for (const auto& [n, v] : a)
    for (std::size_t k = 0; k < v.size(); ++k) EXPECT_NEAR(v[k], b.at(n)[k], 1e-12) << n << " " << k;
  // The loaded end (nodes 41 and 16 of the fixture): F L / (E t H) = 2.5e-4.
  EXPECT_NEAR(a.at(41)[0], 2.5e-4, 1e-8);
  EXPECT_NEAR(a.at(16)[0], 2.5e-4, 1e-8);
  const int con_ = anchoDeBanda(bytesDe(dir.archivo("tira.evd")));
  const int sin_ = anchoDeBanda(bytesDe(dir.archivo("sin.evd")));
  ASSERT_GT(con_, 0);
  EXPECT_GE(sin_, 10 * con_) << sin_ << " " << con_;
}

}  // namespace
