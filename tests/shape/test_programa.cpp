// A shape problem loaded headless through the program: a model whose switches its references do
// not fit is refused at the load, with its reason in the errors file; the right one loads.
#include <gtest/gtest.h>

#include <string>

#include "platform/rt/texto.h"
#include "rt/carpeta.h"

namespace korvane::prueba {
namespace {

const std::string kFixture = std::string(KORVANE_TEST_DATA) + "/shape/m3_grado2.kvz";

std::string cambia(std::string t, const std::string& de, const std::string& a) {
  const std::size_t p = t.find(de);
  EXPECT_NE(p, std::string::npos) << de;
  if (p != std::string::npos) t.replace(p, de.size(), a);
  return t;
}

TEST(ProgramaForma, AModelOfTheWrongDegreeIsRefusedAtTheLoad) {
  struct Caso {
    std::string de, a;
    bool carga;
    std::vector<std::string> errores;
  };
  const Caso casos[] = {
      {"", "", false, {"   Modelo m3 2000  no valido", "El modelo m3 necesita curva abierta"}},
      {"\"m3 2000 \"", "\"m3 3000 \"", true, {}},
      {" 18 ESPESOR", " 16 ESPESOR", false, {"necesita al menos 17 variables de diseño; hay 16"}},
  };
  for (const Caso& c : casos) {
    CarpetaTemporal dir;
    std::string datos = bytesDe(kFixture);
    if (!c.de.empty()) datos = cambia(datos, c.de, c.a);
    if (c.de == " 18 ESPESOR") datos = cambia(cambia(datos, "1 - 17", "1 - 15"), "1  18  1.0", "1  16  1.0");
    escribeBytes(dir.archivo("forma.kvz"), datos);
    // A refused model is a data error of the file: a failed load, status 5, no unrecoverable error.
    ASSERT_EQ(ejecutaKorvane(dir, "forma.kvz", "40120\n40124\n"), c.carga ? 0 : 5 << 8);
    const std::string avs = utf8ACp1252(bytesDe(dir.archivo("forma.avs")));
    const std::string err = utf8ACp1252(bytesDe(dir.archivo("forma.err")));
    EXPECT_EQ(avs.find("No hay ningún modelo cargado.") == std::string::npos, c.carga) << c.a << "\n" << avs;
    EXPECT_EQ(err.find("no valido") == std::string::npos, c.carga) << err;
    for (const std::string& e : c.errores) EXPECT_NE(err.find(e), std::string::npos) << e << "\n" << err;
    EXPECT_EQ(err.find("irrecuperable"), std::string::npos) << err;
    const std::string errores = utf8ACp1252(bytesDe(dir.archivo("errores.txt")));
    for (const std::string& e : c.errores) EXPECT_NE(errores.find(e), std::string::npos) << e << "\n" << errores;
    EXPECT_EQ(bytesDe(dir.archivo("forma.kvz")), datos);
  }
}

}  // namespace
}  // namespace korvane::prueba
