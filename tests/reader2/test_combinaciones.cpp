// Combined load states and envelopes.
#include "entorno.h"

namespace korvane::prueba {
namespace {

using V = std::vector<int>;
using D = std::vector<double>;

class Combinaciones : public Lector2 {
 protected:
  // Simple states read from the file, before the sections under test.
  void simples(const std::string& resto, int estados = 2) {
    nudos({{1, {0, 0, 0}}});
    std::string t = ">CARGAS\n";
    for (int s = 1; s <= estados; ++s) t += "ESTADO \"S" + std::to_string(s) + "\"\n";
    datos(t + resto);
    MLCARG();
    ASSERT_EQ(EstadoProceso, 0) << avisosArchivo();
  }
};

TEST_F(Combinaciones, CoeficientesCriteriosYListas) {
  simples(">COMBINACIONES\nESTA 'Peso propio + viento'\n1 1.35 2 1.5\n1 0.2\n"
          "esta 7\n1 2\n2 1.5 1\n3 0.5 1 1.0\n2 0D0\n"
          ">ENVOLVENTES\nESTADO \"Envolvente\"\n1 a 4\nmaxi mini\n"
          "ESTADO\nTodas\nABMA MAXA MINA MINP MAXN ABMI MAXP MINN MAXI MINI MAXI MINI MAXI\n"
          ">FIN\n");
  MLCOMB();
  ASSERT_EQ(EstadoProceso, 0) << avisosArchivo() << errores();
  MLENVO();
  ASSERT_EQ(EstadoProceso, 0) << avisosArchivo() << errores();
  const auto& c = Contadores;
  EXPECT_EQ(c.NECC, 2);
  EXPECT_EQ(c.NECE, 2);
  EXPECT_EQ(NHC(), 6);
  // ESCO (2, 2), column by column: 1.35 + 0.2 and 1.5 for the first combination; the integer
  // coefficient 2 still counts, the missing coefficient adds 0, state 3 is not simple.
  EXPECT_EQ(forma("ESCO"), (std::array<int, 3>{2, 2, 1}));
  const D esco = dobles("ESCO");
  EXPECT_DOUBLE_EQ(esco[0], 1.35 + 0.2);
  EXPECT_EQ(esco[1], 2 + 1.0);
  EXPECT_EQ(esco[2], 1.5);
  EXPECT_EQ(esco[3], 1.5);
  const std::string e = errores(), a = avisosArchivo();
  // The integer coefficient and the missing one are warned; the double 0D0 is a real.
  std::size_t avisosReal = 0;
  for (std::size_t p = e.find("debe ser REAL"); p != std::string::npos; p = e.find("debe ser REAL", p + 1))
    ++avisosReal;
  EXPECT_EQ(avisosReal, 2u) << e;
  // A pair of a state that is not simple is left out, and the line is a data error: the load
  // then fails, the section being read to its end.
  EXPECT_TRUE(en(a, "   3 0.5 1 1.0\n   El estado simple 3 no está definido. Se ignora su coeficiente")) << a;
  EXPECT_TRUE(en(a, "** ATENCION: La numeracion del estado es incorrecta (  7)\n"
                    "  Se cambia al número correcto (  4)")) << a;
  // Titles of all six states.
  EXPECT_EQ(forma("TIHC")[0], 6);
  EXPECT_EQ(filaTexto("TIHC", 2), rellena("S2", 80));
  EXPECT_EQ(filaTexto("TIHC", 3), rellena("Peso propio + viento", 80));
  EXPECT_EQ(filaTexto("TIHC", 4), std::string(80, ' '));
  EXPECT_EQ(filaTexto("TIHC", 5), rellena("Envolvente", 80));
  // Envelope members: states 1 to 4 for state 5, every simple and combined state for state 6.
  EXPECT_EQ(enteros("LE05"), (V{1, 2, 3, 4}));
  EXPECT_EQ(enteros("LE06"), (V{1, 2, 3, 4}));
  EXPECT_EQ(forma("CRIT"), (std::array<int, 3>{2, 12, 1}));
  // A line of two words: the ten components it does not name take its last word.
  std::string minis;
  for (int i = 0; i < 11; ++i) minis += "MINI";
  EXPECT_EQ(filaTexto("CRIT", 1), "MAXI" + minis);
  EXPECT_EQ(filaTexto("CRIT", 2), "ABMAMAXAMINAMINPMAXNABMIMAXPMINNMAXIMINIMAXIMINI");
}

TEST_F(Combinaciones, SinEstadosSimplesOSinSeccion) {
  nudos({{1, {0, 0, 0}}});
  datos(">COMBINACIONES\nESTADO\n1 1.0\n>ENV\nESTADO\n1\nMAXI\n>FIN\n");
  MLCOMB();
  MLENVO();
  EXPECT_EQ(EstadoProceso, 0);
  EXPECT_EQ(Contadores.NECC + Contadores.NECE, 0);
  const std::string a = avisosArchivo();
  EXPECT_TRUE(en(a, "No se pueden definir Estados de Carga Combinados. No se consideran")) << a;
  EXPECT_TRUE(en(a, "No se pueden definir Estados de Carga Envolventes. No se consideran")) << a;

  reinicia();
  simples(">FIN\n");
  MLCOMB();
  MLENVO();
  EXPECT_EQ(EstadoProceso, 0);
  EXPECT_FALSE(hay("ESCO"));
  EXPECT_FALSE(hay("CRIT"));
  EXPECT_EQ(forma("TIHC")[0], 2);
}

TEST_F(Combinaciones, Errores) {
  struct Caso {
    const char* seccion;
    const char* mensaje;
  } casos[] = {
      {">COMBINACIONES\nESTADO\n1.5 1.0\n>FIN\n", "El dato 1 (1.5), el número del estado simple, debe ser un número entero"},
      {">COMBINACIONES\nESTADO\n0 1.0\n>FIN\n", "El numero de estado simple debe ser positivo"},
      {">ENVOLVENTES\nESTADO\n1 2\nMAXI XXXX\n>FIN\n",
       "El dato 2 (XXXX), el criterio 2, debe ser uno de los criterios MAXI MAXP MINI MINN MAXA MINA MINP MAXN ABMA ABMI"},
      {">COMBINACIONES\nESTADO\n1 1.0\n", "** ERROR ** En la lectura de combinaciones\n   Línea "},  // the file ends inside
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.seccion);
    reinicia();
    simples(k.seccion);
    MLCOMB();
    if (EstadoProceso == 0) MLENVO();
    EXPECT_EQ(EstadoProceso, 1);
    EXPECT_TRUE(en(avisosArchivo(), k.mensaje)) << avisosArchivo();
  }
}

// A coefficient that is no number, and a simple state that is not defined, are data errors of
// their line: the combination would be another one; the section is read to its end.
TEST_F(Combinaciones, UnCoeficienteQueNoEsUnNumeroOUnEstadoQueNoExisteSonErroresDeLaLinea) {
  for (const char* linea : {"1 l.5", "7 1.0"}) {
    SCOPED_TRACE(linea);
    reinicia();
    const int antes = ErroresDatos();
    simples(std::string(">COMBINACIONES\nESTADO\n") + linea + "\n>FIN\n");
    MLCOMB();
    EXPECT_EQ(ErroresDatos(), antes + 1);
    EXPECT_TRUE(en(avisosArchivo(), "   " + std::string(linea) + "\n   ")) << avisosArchivo();
  }
  EXPECT_TRUE(en(avisosArchivo(), "El estado simple 7 no está definido. Se ignora su coeficiente")) << avisosArchivo();
}

TEST_F(Combinaciones, MasDeNoventaYNueveEstadosEnTotal) {
  std::string t = ">COMBINACIONES\n";
  for (int k = 1; k <= 5; ++k) t += "ESTADO\n1 1.0\n";
  simples(t + ">FIN\n", 96);
  MLCOMB();
  ASSERT_EQ(EstadoProceso, 0);
  EXPECT_EQ(Contadores.NECC, 3);
  EXPECT_EQ(forma("ESCO"), (std::array<int, 3>{3, 96, 1}));
  EXPECT_EQ(forma("TIHC")[0], 99);
  EXPECT_TRUE(en(errores(), "   Se omite el estado 100 y los siguientes"));
}

TEST_F(Combinaciones, LineaFueraDeSeccionSeAvisa) {
  simples(">COMBINACIONES\nESTADO\n1 1.0\nCRITERIO\n>FIN\n");
  MLCOMB();
  ASSERT_EQ(EstadoProceso, 0);
  EXPECT_TRUE(en(avisosArchivo(), "Línea no reconocida en COMBINACIONES. Se ignora\n   Línea "));
  EXPECT_TRUE(en(avisosArchivo(), ".kvz: CRITERIO\n"));
}

}  // namespace
}  // namespace korvane::prueba
