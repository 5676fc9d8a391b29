// The examples of the data language in one file, and bad input: each fault gives its message
// naming the line and the failed status, never a crash.
#include <gtest/gtest.h>

#include "entorno.h"

using namespace korvane;

namespace {

std::string fixture(const char* nombre) {
  return prueba::bytesDe(std::string(KORVANE_TEST_DATA) + "/input/" + nombre);
}

class Ejemplos : public prueba::ConDatos {};

TEST_F(Ejemplos, ArchivoDeEjemplos) {
  datos(fixture("ejemplos.kvz"));
  estadoControl.AsignacionPermitida = 0;  // as at the start of a load
  LecParamsG("INIP");
  ASSERT_EQ(EstadoProceso, 0) << avisos();
  const auto l = lineas();
  ASSERT_EQ(l.size(), 7u);

  // The six-item number line.
  EXPECT_EQ(l[0].tipos, (std::vector<std::string>{"ENTE", "REAL", "REAL", "DOBL", "DOBL", "DOBL"}));
  EXPECT_EQ(l[0].valores, (std::vector<double>{12, -3.5, 1200, 4, 1234567.89, 2147483648.0}));
  // DO I 5 1 -2 delivers its body with 5, 3 and 1.
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(l[1 + k].texto, "CUERPO I");
    EXPECT_EQ(l[1 + k].valores[1], 5 - 2 * k);
  }
  // {10 a 1 SALTO -3} gives 1 4 7 10.
  EXPECT_EQ(l[4].texto, "USO LISTA");
  EXPECT_EQ(l[4].tipos[1], "LIST");
  std::vector<int> v(10);
  int n = 0;
  ASSERT_EQ(RecuperaLista("LISTA", v, n), 0);
  EXPECT_EQ(std::vector<int>(v.begin(), v.begin() + n), (std::vector<int>{1, 4, 7, 10}));
  // 2*(3+4) is the integer 14 and 7/2 the real 3.5.
  EXPECT_EQ(l[5].tipos, (std::vector<std::string>{"ENTE", "REAL"}));
  EXPECT_EQ(l[5].valores, (std::vector<double>{14, 3.5}));
  // IF A1 <= B1 GOTO skips to its label.
  EXPECT_EQ(l[6].texto, "ULTIMA");
  EXPECT_EQ(EstadoProceso, 0);

  // The variables of the general parameters in the listing.
  EscParamsG();
  const std::string listado = utf8ACp1252(contenido(".rst"));
  EXPECT_NE(listado.find(" PARÁMETROS GENERALES DEL PROBLEMA\n"
                         " =================================\n"
                         " N        =           10    (ENTE)\n"
                         " G        =  0.981000D+01    (DOBL)\n"
                         " A1       =            2    (ENTE)\n"
                         " B1       =            2    (ENTE)\n"
                         " \n"),
            std::string::npos)
      << listado;
}

// An error recorded before a line of word items stays visible to the caller.
TEST_F(Ejemplos, ErrorAntesDeUnaPalabra) {
  datos(fixture("error_antes_de_palabra.kvz"));
  const auto l = lineas();
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(l[0].tipos, (std::vector<std::string>{"ALFA", "ALFA", "ALFA", "ENTE"}));
  EXPECT_EQ(EstadoProceso, 1);
}

TEST_F(Ejemplos, EntradaMala) {
  struct Caso {
    const char* archivo;
    const char* mensaje;
    const char* linea;  // the line the message names
  };
  const Caso casos[] = {
      {"expresion_mal.kvz", "Error en Variable: X", "X = 2*(3+4"},
      {"variable_indefinida.kvz", "Error en Variable: X", "X = Y+1"},
      {"llave_sin_cerrar.kvz", "Lista sin llave de cierre", "NUDOS = {1 a 5"},
      {"goto_sin_etiqueta.kvz", "No se ha encontrado la etiqueta \"-1 CONTINUE\" del salto:",
       "IF 1 < 2 GOTO 99"},
      {"registro_largo.kvz", "Registro de más de 150 caracteres", "DATO 1 1 1 1"},
  };
  for (const Caso& c : casos) {
    ReiniciaAvisos();
    EstadoProceso = 0;
    prueba::estadoLenguajeNuevo();
    datos(fixture(c.archivo));
    lineas();
    EXPECT_EQ(EstadoProceso, 1) << c.archivo;
    const std::string a = avisos();
    const std::size_t p = a.find(c.mensaje);
    ASSERT_NE(p, std::string::npos) << c.archivo << "\n" << a;
    // "Línea: x", or with its place "Línea 3 del archivo modelo.kvz: x".
    EXPECT_TRUE(a.find(std::string("Línea: ") + c.linea, p) != std::string::npos ||
                a.find(std::string(".kvz: ") + c.linea, p) != std::string::npos)
        << c.archivo << "\n" << a;
  }
}

}  // namespace
