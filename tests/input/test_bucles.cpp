// Counted loops: the body delivered once per value, EXIT, CYCLE, assignments in the body,
// and the loops refused with a message.
#include <gtest/gtest.h>

#include "entorno.h"

using namespace korvane;

namespace {

using Textos = std::vector<std::string>;

class Bucles : public prueba::ConDatos {
 protected:
  // The delivered lines of a file, each as its first item and the values of the others.
  Textos valores(const std::string& texto) {
    datos(texto);
    Textos r;
    for (const auto& l : lineas()) {
      std::string t = l.tipos.empty() ? "" : std::string(recorta(l.texto.substr(0, l.texto.find(' '))));
      for (std::size_t i = 1; i < l.valores.size(); ++i) {
        t += ' ';
        t += std::to_string(static_cast<long long>(l.valores[i]));
      }
      r.push_back(t);
    }
    return r;
  }
  bool existe(const char* nombre) {
    int f = 0, i = 0;
    std::string t;
    double v;
    BuscaVariable(nombre, f, i, t, v);
    return f == 1;
  }
};

TEST_F(Bucles, CuerpoPorCadaValor) {
  struct Caso {
    const char* archivo;
    Textos esperadas;
  };
  const Caso casos[] = {
      {"DO I 1 3\nX I\nENDDO\nFIN\n", {"X 1", "X 2", "X 3", "FIN"}},
      {"DO I 5 1\nX I\nENDDO\n", {"X 5"}},  // once, with the start value
      {"DO I 5 1 -2\nX I\nENDDO\n", {"X 5", "X 3", "X 1"}},
      {"DO I, 1, 10, 4\nX I 2*I\nENDDO\n", {"X 1 2", "X 5 10", "X 9 18"}},
      {"N = 2\nDO K 1 N+1\nX K\nENDDO\n", {"X 1", "X 2", "X 3"}},
      {"DO I 1 3\nA I\nEXIT\nB I\nENDDO\nFIN\n", {"A 1", "FIN"}},
      {"DO I 1 3\nA I\nCYCLE\nB I\nENDDO\n", {"A 1", "A 2", "A 3"}},
      {"DO I 1 3\nENDDO\nFIN\n", {"FIN"}},  // an empty body repeats nothing
      {"DO I 1 2\n! comentario\nIF 1 < 2 THEN\nSI I\nELSE\nNO I\nENDIF\nENDDO\n", {"SI 1", "SI 2"}},
  };
  for (const Caso& c : casos) {
    prueba::estadoLenguajeNuevo();
    EstadoProceso = 0;
    EXPECT_EQ(valores(c.archivo), c.esperadas) << c.archivo;
    EXPECT_EQ(EstadoProceso, 0) << c.archivo;
    EXPECT_FALSE(existe("I")) << c.archivo;  // the loop variable is gone afterwards
  }
}

TEST_F(Bucles, LaCondicionDentroDelCuerpoSeDecideAlLeerlo) {
  EXPECT_EQ(valores("N = 3\nDO I 1 2\nIF N > 2 THEN\nGRANDE I\nENDIF\nN = 0\nENDDO\n"),
            (Textos{"GRANDE 1", "GRANDE 2"}));
}

TEST_F(Bucles, AsignacionEnElCuerpo) {
  // S = S+I runs when the body is read (I = 1) and in each pass: 0+1, then +1 +2 +3.
  EXPECT_EQ(valores("S = 0\nDO I 1 3\nS = S+I\nENDDO\nTOTAL S\n"), Textos{"TOTAL 7"});
}

TEST_F(Bucles, ListaEnElCuerpo) {
  EXPECT_EQ(valores("DO I 1 2\nLISTA = I a 3\nL LISTA\nENDDO\n"), (Textos{"L 0", "L 0"}));
  int f = 0, i = 0, n = 0;
  BuscaLista("LISTA", f, i, n);
  EXPECT_EQ(f, 1);
  EXPECT_EQ(n, 2);  // the last pass: 2 a 3
}

// Loops that would loop for ever, shadow a variable, overflow the body or nest are refused
// with a message naming the line; their body is dropped.
TEST_F(Bucles, BuclesRechazados) {
  struct Caso {
    std::string archivo;
    const char* mensaje;
  };
  std::string largo = "DO I 1 2\n";
  for (int k = 0; k < 101; ++k) largo += "X I\n";
  largo += "ENDDO\nFIN\n";
  const Caso casos[] = {
      {"DO I = 1, 3\nX I\nENDDO\nFIN\n", "no se admite \"=\""},
      {"DO I 1 3 0\nX I\nENDDO\nFIN\n", "Paso 0"},
      {"DO I 1\nX I\nENDDO\nFIN\n", "Faltan datos"},
      {"DO I 1 FIN3\nX I\nENDDO\nFIN\n", "Valor no numérico"},
      {"N = 1\nDO N 1 3\nX N\nENDDO\nFIN\n", "ya existe: N"},
      {"DO TODO 1 3\nX\nENDDO\nFIN\n", "reservado: TODO"},
      {"DO LARGONOMBRE 1 3\nX\nENDDO\nFIN\n", "de más de 8"},
      {"DO I 1 2\nDO J 1 2\nX J\nENDDO\nX I\nENDDO\nFIN\n", "anidados"},
      {largo, "de más de 100 líneas"},
  };
  for (const Caso& c : casos) {
    prueba::estadoLenguajeNuevo();
    ReiniciaAvisos();
    EstadoProceso = 0;
    EXPECT_EQ(valores(c.archivo), Textos{"FIN"}) << c.archivo;
    EXPECT_EQ(EstadoProceso, 1) << c.archivo;
    EXPECT_NE(avisos().find(c.mensaje), std::string::npos) << c.archivo << avisos();
    EXPECT_NE(avisos().find(".kvz: DO "), std::string::npos) << c.archivo << avisos();
    EXPECT_EQ(avisos().find("ENDDO sin DO"), std::string::npos) << c.archivo;
  }
}

TEST_F(Bucles, TablaDeVariablesLlena) {
  datos("DO I 1 2\nX I\nENDDO\nFIN\n");
  variablesUsuario.NVars = kMaxVariables;
  for (int i = 1; i <= kMaxVariables; ++i) {
    std::string nombre = "V";
    nombre += std::to_string(i);
    variablesUsuario.NombreVar[i] = rellena(nombre, 8);
  }
  EXPECT_EQ(textos(), Textos{"FIN"});
  EXPECT_EQ(EstadoProceso, 1);
  EXPECT_EQ(variablesUsuario.NVars, kMaxVariables);
}

TEST_F(Bucles, ExitYCycleFueraDeUnBucleSonDatos) {
  datos("EXIT 1\nCYCLE\n");
  EXPECT_EQ(textos(), (Textos{"EXIT 1", "CYCLE"}));
  EXPECT_EQ(EstadoProceso, 0);
}

TEST_F(Bucles, ValoresExtremosSinDesbordar) {
  EXPECT_EQ(valores("DO I 2147483646 2147483647 5\nX I\nENDDO\n"), Textos{"X 2147483646"});
  EXPECT_EQ(valores("DO I -2147483647 -2147483648 -5\nX I\nENDDO\n"), Textos{"X -2147483647"});
}

}  // namespace
