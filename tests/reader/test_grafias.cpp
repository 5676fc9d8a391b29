// The same model written in other forms that the data language takes, loaded and analysed
// headless through the program as a user does: the listing is the same, byte for byte.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "rt/carpeta.h"

namespace korvane::prueba {
namespace {

// The example truss as it stands, or with its data lines written otherwise: commas and tabs
// between the items, D and E exponents, signs and leading zeros, a list of one range, blank
// and comment lines, single quotes, Windows line ends and no line end after the last line.
std::string otraGrafia(std::string t) {
  auto cambia = [&t](const std::string& de, const std::string& a) {
    const std::size_t p = t.find(de);
    if (p != std::string::npos) t.replace(p, de.size(), a);
    return p != std::string::npos;
  };
  const std::pair<const char*, const char*> cambios[] = {
      {"1  0.0  0.0\n", "01,0.0D0,\t0\n\n   ! el primer nudo\n"},
      {"3  LX   HY\n", "+3\tLX, HY\n"},
      {"1 DX DY\n", "{1 a 1} DX,DY\n"},
      {"1 2.1E8 0 0.3 78.5 1.2E-5 2.75E5\n", "1,2.1D8,0,.3,78.5E0 12.0E-6 2.75d5\n"},
      {"1 1.0E-3\n", "1 1.0D-3\n"},
      {"2 2 3 1 1\n", "2,2,3,1,1\n"},
      {"ESTADO 1 \"Carga en el nudo 3\"", "ESTADO 1 'Carga en el nudo 3'"},
      {"3 10.0 -20.0\n", "3 1.0E1, -2.0E+01\n"},
  };
  for (const auto& [de, a] : cambios) EXPECT_TRUE(cambia(de, a)) << de;
  std::string crlf;
  for (const char c : t) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  while (!crlf.empty() && (crlf.back() == '\n' || crlf.back() == '\r')) crlf.pop_back();
  return crlf;
}

// The model with thousands of comment and blank lines after every section title, so that its
// sections are longer than the pieces the file layer reads ahead, Windows line ends and no
// line end after the last line.
std::string conRelleno(const std::string& t) {
  std::string r;
  for (std::size_t p = 0; p < t.size();) {
    const std::size_t q = std::min(t.find('\n', p), t.size());
    const std::string linea = t.substr(p, q - p);
    r += linea + "\r\n";
    if (!linea.empty() && linea[0] == '>')
      for (int i = 0; i < 3000; ++i) r += i % 2 ? "\r\n" : "   ! una linea de comentario que no cuenta\r\n";
    p = q + 1;
  }
  while (!r.empty() && (r.back() == '\n' || r.back() == '\r')) r.pop_back();
  return r;
}

// A headless analysis of the model; its listing without the clock of its run.
CorridaKorvane analiza(const std::string& modelo) {
  static const std::regex hora(R"(\d\d/\d\d/\d{4}  \d\d:\d\d:\d\d)");
  CorridaKorvane c = corridaKorvane("celosia", modelo, "40120\n40124\n");
  c.rst = std::regex_replace(c.rst, hora, "dd/mm/aaaa  hh:mm:ss");
  return c;
}

TEST(Grafias, TheSameModelWrittenAnotherWayListsTheSameDataAndResults) {
  const std::string llano = bytesDe(std::string(KORVANE_SOURCE_DIR) + "/examples/celosia.kvz");
  const CorridaKorvane a = analiza(llano), b = analiza(otraGrafia(llano));
  EXPECT_EQ(a.estado, 0) << a.err;
  EXPECT_EQ(b.estado, 0) << b.err;
  EXPECT_EQ(b.err, "");
  EXPECT_EQ(a.rst, b.rst);
  // The loaded node of the triangle (4, 3) under (10, -20) kN, EA = 2.1e5 kN: the diagonal
  // carries 12.5 and the vertical -27.5, the bottom bar nothing, so DY = -27.5 * 3 / EA and
  // 4 DX + 3 DY = 5 * (12.5 * 5 / EA), DX = 6.6667E-04.
  EXPECT_NE(b.rst.find("      3  6.6667E-04 -3.9286E-04  0.0000E+00"), std::string::npos) << b.rst;
  const std::string relleno = conRelleno(llano);
  ASSERT_GT(relleno.size(), std::size_t{1} << 18);
  const CorridaKorvane c = analiza(relleno);
  EXPECT_EQ(c.estado, 0) << c.err;
  EXPECT_EQ(c.err, "");
  EXPECT_EQ(a.rst, c.rst);
}

}  // namespace
}  // namespace korvane::prueba
