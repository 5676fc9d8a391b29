// The expression evaluator: values by hand, the kind each text takes, and the texts refused.
#include <gtest/gtest.h>

#include <cmath>

#include "entorno.h"

using namespace korvane;

namespace {

struct Variable {
  const char* nombre;
  const char* tipo;
  double valor;
};

void defineVariables(std::initializer_list<Variable> vars) {
  auto& vu = variablesUsuario;
  vu = VariablesUsuario{};
  for (const auto& v : vars) {
    ++vu.NVars;
    vu.NombreVar[vu.NVars] = rellena(v.nombre, 8);
    vu.TipoVar[vu.NVars] = v.tipo;
    vu.ValorVar[vu.NVars] = v.valor;
  }
}

class Expresiones : public prueba::ConDatos {};

TEST_F(Expresiones, ValoresYTipos) {
  defineVariables({{"x", "REAL", 2.5}, {"N", "ENTE", 4}, {"G", "DOBL", 9.81}, {"L", "ENTE", 3},
                   {"X1", "ENTE", 3}, {"X2", "ENTE", 4}});
  struct Caso {
    const char* texto;
    double valor;
    const char* tipo;
  };
  const Caso casos[] = {
      {"2+3*4", 14, "ENTE"},
      {"2*(3+4)", 14, "ENTE"},
      {"-2**2", -4, "ENTE"},
      {"7/2", 3.5, "REAL"},
      {"6/2", 3, "ENTE"},
      {"6.0/2", 3, "REAL"},
      {"2-3-4", -5, "ENTE"},
      {"8/2/2", 2, "ENTE"},
      {"2**3**2", 64, "ENTE"},
      {"2^3", 8, "ENTE"},
      {"nint(x)", 3, "ENTE"},  // 2.5 rounds away from zero
      {"nint(-2.5)", -3, "ENTE"},
      {"int(-2.7)", -2, "ENTE"},
      {"x+1", 3.5, "REAL"},
      {"N+1", 5, "ENTE"},
      {"G*2", 19.62, "DOBL"},
      {"SIN(0)", 0, "ENTE"},
      {"Sqrt(16)", 4, "ENTE"},
      {"log10(1000)", 3, "ENTE"},
      {"exp(0)+log(1)", 1, "ENTE"},
      {"abs(-3)", 3, "ENTE"},
      {"2*L+sqrt(X1**2+X2**2)", 11, "ENTE"},
      {"1E10", 1e10, "REAL"},      // beyond the integer range
      {"1E39", 1e39, "DOBL"},      // beyond single precision
      {"1.0E39", 1e39, "REAL"},    // a point makes it REAL
      {"2 * 3", 6, "ENTE"},        // blanks are removed
      {"1.5d-3*2", 0.003, "REAL"},
      {"2*-3", -6, "ENTE"},        // a sign after an operator belongs to its operand
      {"2*-3**2", -18, "ENTE"},
      {"int(7/2)", 3, "ENTE"},
      {"int(2.5)*1.5", 3, "REAL"},
  };
  for (const Caso& c : casos) {
    int es = 0;
    std::string tipo;
    double v = 0;
    InterpretaFuncs(c.texto, es, tipo, v, 0);
    EXPECT_EQ(es, 1) << c.texto << " " << DiagnosticoInterpretaFuncs();
    EXPECT_NEAR(v, c.valor, 1e-12 * std::max(1.0, std::fabs(c.valor))) << c.texto;
    EXPECT_EQ(tipo, c.tipo) << c.texto;
  }
}

TEST_F(Expresiones, TextosQueNoSonExpresiones) {
  defineVariables({{"x", "REAL", 2.5}});
  struct Caso {
    std::string texto;
    const char* diagnostico;  // start of the evaluator's own text
  };
  const Caso casos[] = {
      {"2+", "Premature end of function"},
      {"(2+3", "Unbalanced brackets: "},
      {"()", "Empty brackets encountered: "},
      {"2#", "Unknown input: "},
      {"2#3", ""},  // a character outside the language
      {"2)", "Unknown input: "},
      {"abc+1", "Unknown command or variable: "},
      {"x(2)", "Unknown command or variable: "},
      {".true.", "Logical value"},
      {".false.", "Logical value"},
      {std::string(101, '1'), "Not an expression"},
      {"", "Not an expression"},
      {"1.2.3", "Bad number: "},
      {"2(3+4)", "Missing operator: "},  // would otherwise give 7
      {"2*/3", "Missing operand: "},      // would otherwise give 0
      {"*3", "Missing operand: "},
      {"sqrt(-1)", "Result is not a finite number"},
      {"1/0", "Result is not a finite number"},
      {"yyyy", "Unknown command or variable: "},  // no padding names in the variable table
  };
  for (const Caso& c : casos) {
    int es = 1;
    std::string tipo;
    double v = 0;
    InterpretaFuncs(c.texto, es, tipo, v, 0);
    EXPECT_EQ(es, 0) << c.texto;
    EXPECT_EQ(tipo, "ALFA") << c.texto;
    EXPECT_EQ(DiagnosticoInterpretaFuncs().rfind(c.diagnostico, 0), 0u)
        << c.texto << ": " << DiagnosticoInterpretaFuncs();
  }
  // A text of exactly 100 characters is still evaluated.
  int es = 0;
  std::string tipo;
  double v = 0;
  InterpretaFuncs("1" + std::string(98, '0') + "+1", es, tipo, v, 0);
  EXPECT_EQ(es, 0);  // 99 characters of digits and "+1": 101 in all
  InterpretaFuncs("1+" + std::string(97, '0') + "1", es, tipo, v, 0);
  EXPECT_EQ(es, 1);
  EXPECT_EQ(v, 2);
}

TEST_F(Expresiones, UnFalloSeInformaSoloSiSePide) {
  int es = 0;
  std::string tipo;
  double v = 0;
  InterpretaFuncs("2+", es, tipo, v, 0);
  EXPECT_EQ(avisos(), "");
  InterpretaFuncs("2+", es, tipo, v, 1);
  EXPECT_EQ(avisos(), "En la evaluación de la expresión 2+\n");
}

}  // namespace
