// Design input that the program cannot take, run as a user runs it: an option out of its range
// or none of its words, options that cannot go together, a special problem given fewer design
// variables than its evaluation reads, or data that its checks cannot take. The load fails with
// exit status 5 (a data error, not an unrecoverable one), the reason is on standard error and in
// the errors file, and no design is made.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "rt/carpeta.h"

namespace korvane::prueba {
namespace {

std::string fixture(const std::string& nombre) { return utf8ACp1252(bytesDe(std::string(KORVANE_TEST_DATA) + "/" + nombre)); }

std::string cambia(std::string t, const std::string& de, const std::string& a) {
  const std::size_t p = t.find(de);
  EXPECT_NE(p, std::string::npos) << de;
  if (p != std::string::npos) t.replace(p, de.size(), a);
  return t;
}

// The variables block of a fixture with only its first k variable lines.
std::string primerasVariables(std::string t, int k) {
  const std::size_t a = t.find("*VARIABLES DE DISE"), fin = t.find("\nFIN", a);
  std::istringstream in(t.substr(a, fin - a));
  std::string bloque, l;
  int n = 0;
  while (std::getline(in, l)) {
    std::istringstream v(l);
    int numero = 0;
    if (v >> numero && ++n > k) continue;
    bloque += l + "\n";
  }
  bloque.pop_back();
  return t.replace(a, fin - a, bloque);
}

TEST(DatosErroneosDiseno, TheLoadFailsAsADataErrorSayingWhy) {
  const std::string celosia = fixture("optimisation/celosia.kvz");
  const std::string cim5 = fixture("problems/cim5.kvz"), cim2 = fixture("problems/cim2.kvz");
  const std::string va10 = fixture("problems/va10.kvz");
  struct Caso {
    const char* nombre;
    std::string datos;
    std::string motivo;
  } casos[] = {
      {"a tolerance that is no number", cambia(celosia, " ACC = 1.0E-6", " ACC = NaN"),
       "    ACC = NaN fuera de los valores finitos >= 0"},
      {"no iterations", cambia(celosia, " MAXIT = 100", " MAXIT = 0"), "    MAXIT = 0 fuera de los enteros >= 1"},
      {"negative stress-ratio cycles", cambia(celosia, " NITSR0 = 0", " NITSR0 = -1"),
       "    NITSR0 = -1 fuera de los enteros >= 0"},
      {"a stability exponent that is no number", cambia(celosia, " EXPRT = 1.0\n", " EXPRT = 1.0\n EXPR_EG = NaN\n"),
       "    EXPR_EG = NaN fuera de los valores finitos"},
      {"an unknown method", cambia(celosia, " METODO = DIEX", " METODO = XXXX"),
       "    Método de optimización XXXX no válido"},
      {"an unknown approximation", cambia(celosia, " APRO = SHA", " APRO = QQQ"), "    Aproximación APRO = QQQ no válida"},
      {"the dual method by the primal solver", cambia(celosia, " METODO = DIEX", " METODO = DUAP"),
       "    METODO = DUAP resuelve el problema dual con ALGO = PMRC (dado ALGO = PMSQ)"},
      {"the dual method of a linear approximation",
       cambia(cambia(cambia(celosia, " METODO = DIEX", " METODO = DUAP"), " ALGO = PMSQ", " ALGO = PMRC"),
              " APRO = SHA", " APRO = SLA"),
       "    METODO = DUAP admite sólo APRO = SHA o APRO = MMA (dado APRO = SLA)"},
      {"derivatives of two orders", cambia(celosia, " TIPDFO = DFF", " TIPDFO = DFC"),
       "    TIPDFO = DFC (función objetivo) con TIPDRE = DFF (restricciones) no es una combinación válida."},
      {"CIM5 with 19 variables", primerasVariables(cim5, 19),
       "** ERROR ** El problema CIM5 necesita 20 variables de diseño y el archivo da 19"},
      {"CIM5 with one variable", primerasVariables(cim5, 1),
       "** ERROR ** El problema CIM5 necesita 20 variables de diseño y el archivo da 1"},
      {"CIM2 with 6 variables", primerasVariables(cim2, 6),
       "** ERROR ** El problema CIM2 necesita 7 variables de diseño y el archivo da 6"},
      {"CIM2 with one variable", primerasVariables(cim2, 1),
       "** ERROR ** El problema CIM2 necesita 7 variables de diseño y el archivo da 1"},
      {"CIM2 loaded in both planes", cambia(cim2, "1000. 0. -10000. 0. 5000. 0.", "1000. 500. -10000. 0. 5000. 0."),
       "la carga 1 actúa en los dos planos (Fx o My, y Fy o Mx, no nulos)"},
      {"VA10 without a variable for its height", cambia(va10, "nh 1 ", "nh 0 "),
       "número de variable de h = 0 no válido"},
      {"VA10 of no strength", cambia(va10, "fyd 2400.", "fyd 0."), "fyd = 0.000000 no válido (debe ser mayor que 0)"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    const CorridaKorvane r = corridaKorvane("d", c.datos, "40118\n40124\n");
    EXPECT_EQ(r.estado, 5);
    EXPECT_NE(r.errores.find(c.motivo), std::string::npos) << r.errores;
    EXPECT_NE(r.err.find(c.motivo), std::string::npos) << r.err;
    EXPECT_EQ(r.errores.find("irrecuperable"), std::string::npos) << r.errores;
    EXPECT_NE(r.errores.find("Estado de salida 5: carga de datos fallida"), std::string::npos) << r.errores;
    EXPECT_EQ(r.evd.find(" Variables de Diseño:"), std::string::npos) << "no design is made";
    EXPECT_EQ(r.salida.find("Diseño terminado"), std::string::npos) << r.salida;
  }
}

}  // namespace
}  // namespace korvane::prueba
