// The end of a design run as the user meets it, headless through the program: the final design
// judged with all its constraints, a design that violates one beyond ACC said to be infeasible,
// and the ten-bar truss of the second load case designed from its usual start.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <filesystem>
#include <string>

#include "optimisation/entorno_optim.h"
#include "rt/carpeta.h"

namespace korvane::prueba {
namespace {

struct Corrida {
  int estado = -1;  // the exit status of the program
  std::string evd, rst, avs, err, salida, errores;
};

// The automatic design (40118) of the model text, then the end of the session.
Corrida disena(const std::string& modelo, const std::string& entrada = "40118\n40124\n") {
  CarpetaTemporal dir;
  escribeBytes(dir.archivo("m.kvz"), modelo);
  Corrida c;
  const int r = ejecutaKorvane(dir, "m.kvz", entrada);
  c.estado = WIFEXITED(r) ? WEXITSTATUS(r) : -1;
  c.evd = utf8ACp1252(bytesDe(dir.archivo("m.evd")));
  c.rst = utf8ACp1252(bytesDe(dir.archivo("m.rst")));
  c.avs = utf8ACp1252(bytesDe(dir.archivo("m.avs")));
  c.err = utf8ACp1252(bytesDe(dir.archivo("m.err")));
  c.salida = bytesDe(dir.archivo("salida.txt"));
  c.errores = utf8ACp1252(bytesDe(dir.archivo("errores.txt")));
  return c;
}

// The last objective listed in the evolution file.
double ultimoObjetivo(const std::string& evd) {
  const std::string clave = " Funcion Objetivo:  ";
  const auto p = evd.rfind(clave);
  return p == std::string::npos ? std::nan("") : std::stod(evd.substr(p + clave.size(), 16));
}

// The ten-bar truss of the second load case (150 kip down at nodes 2 and 4, 50 kip up at nodes 1
// and 3) by the method, solver and approximation, from all areas 10 in2.
std::string caso2(const std::string& metodo, const std::string& algoritmo, const std::string& opciones = "") {
  std::string t = datos("celosia10_caso2.kvz");
  t = cambia(t, " METODO = DIEX", " METODO = " + metodo);
  t = cambia(t, " ALGO = PMSQ", " ALGO = " + algoritmo);
  if (!opciones.empty())
    t = cambia(t, ">COORDENADAS", ".>CONTROL DE LA OPTIMIZACION.\n" + opciones + ".*.>.EOF.\n>COORDENADAS");
  return t;
}

// The quadratic programming of the reverse-communication solver stops on its own accuracy with
// the stress of bar 6 over its limit by a thousandth (ACC is 1e-4): the run says so in the
// evolution file, the results listing and the warnings, and on standard error.
TEST(DisenoFinal, AnInfeasibleFinalDesignIsSaidToBeSo) {
  const Corrida c = disena(caso2("DIEX", "PMRC"));
  const std::string linea = "Diseño final no factible: restricción 6 = -0.";
  EXPECT_NE(c.evd.find(" " + linea), std::string::npos) << c.evd.substr(c.evd.size() - 2000);
  EXPECT_NE(c.rst.find(" " + linea), std::string::npos);
  EXPECT_NE(c.avs.find(linea), std::string::npos) << c.avs;
  EXPECT_NE(c.errores.find("Diseño final no factible: restricción 6 = -0."), std::string::npos) << c.errores;
}

// The same problem by the direct method and PMSQL ends feasible, near the published optimum
// 4676.9 lb, without the line.
TEST(DisenoFinal, AFeasibleFinalDesignSaysNothing) {
  const Corrida c = disena(caso2("DIEX", "PMSQ"));
  EXPECT_EQ(c.estado, 0) << c.errores;
  EXPECT_NEAR(ultimoObjetivo(c.evd), 4676.9, 0.001 * 4676.9);
  EXPECT_EQ(c.avs.find("no factible"), std::string::npos) << c.avs;
  EXPECT_EQ(c.errores.find("no factible"), std::string::npos) << c.errores;
}

}  // namespace
}  // namespace korvane::prueba
