// The general parameters block, the user variables and their listing.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "entorno.h"

using namespace korvane;

namespace {

// Most cases here load text with datos, let LecParamsG read it, and then compare the shared
// variablesUsuario table, EstadoProceso and the notices.
class Variables : public prueba::ConDatos {
 protected:
  struct Var {
    std::string nombre, tipo;
    double valor;
    // Equality is exact, with no tolerance on the double: 9.81D0 in the data has to give the very
    // value of the literal 9.81.
    bool operator==(const Var&) const = default;
  };
  static std::vector<Var> tabla() {
    std::vector<Var> r;
    const auto& vu = variablesUsuario;
    // The table counts from 1, so the loop includes NVars and skips slot 0. Names are stored
    // padded with blanks, hence recorta. A variable deleted from the middle would still appear
    // here, under the name "*".
    for (int i = 1; i <= vu.NVars; ++i)
      r.push_back({std::string(recorta(vu.NombreVar[i])), vu.TipoVar[i], vu.ValorVar[i]});
    return r;
  }
};

TEST_F(Variables, BloqueDeParametrosGenerales) {
  // The form of the value decides the type: 2.5 gives REAL, 10 gives ENTE and a D exponent gives
  // DOBL. M = N*2 relies on N being defined above it: 10*2 = 20, still ENTE. NUDOS goes to the
  // named lists, so it is absent from the table.
  datos(
      "*CONTROL DEL PROBLEMA\nTITU = \"x\"\n"
      "*PARAMETROS GENERALES\nL1 = 2.5\nN = 10\nG = 9.81D0\ngoto = 1\nM = N*2\n"
      "NUDOS = {1 a 3}\n*PARAMETROS DE ANALISIS\n");
  LecParamsG("INIP");
  EXPECT_EQ(EstadoProceso, 0) << avisos();
  EXPECT_EQ(tabla(), (std::vector<Var>{{"L1", "REAL", 2.5},
                                       {"N", "ENTE", 10},
                                       {"G", "DOBL", 9.81},
                                       {"goto", "ENTE", 1},
                                       {"M", "ENTE", 20}}));
  int f = 0, i = 0, n = 0;
  BuscaLista("NUDOS", f, i, n);
  EXPECT_EQ(f, 1);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(estadoControl.AsignacionPermitida, 1);
  // The block ends at the next title, which is left as the current line.
  EXPECT_EQ(recorta(itemsLinea.LineaDatos), "*PARAMETROS DE ANALISIS");

  // The next load starts with no variable and no named list of this one.
  datos(">COORDENADAS\nNUDOS N\n");
  LecParamsG("INIP");
  BuscaLista("NUDOS", f, i, n);
  EXPECT_EQ(f, 0);
  const auto l = lineas();
  ASSERT_EQ(l.size(), 2u);
  // With the previous load's N and NUDOS gone, both items are plain words; had either survived,
  // its type would not be ALFA.
  EXPECT_EQ(l[1].tipos, (std::vector<std::string>{"ALFA", "ALFA"}));
}

TEST_F(Variables, BloqueConGuionBajoYArchivoSinBloque) {
  // The underscore form of the title opens the block too, and a title beginning with > closes it
  // just as one beginning with * does.
  datos("*PARAMETROS_GENERALES\nK = 3\n>COORDENADAS\n");
  LecParamsG("INIP");
  EXPECT_EQ(tabla(), (std::vector<Var>{{"K", "ENTE", 3}}));
  EXPECT_EQ(EstadoProceso, 0) << avisos();

  datos(">COORDENADAS\n1 0 0\n");
  // Set to 0 first, so that the 1 expected below can only come from LecParamsG, even when the file
  // has no block.
  estadoControl.AsignacionPermitida = 0;
  LecParamsG("INIP");
  EXPECT_TRUE(tabla().empty());  // emptied at every load
  EXPECT_EQ(estadoControl.AsignacionPermitida, 1);
  EXPECT_EQ(EstadoProceso, 0);
  EXPECT_EQ(avisos(), "");
}

// The data-check switch makes the block search report a title it does not find.
TEST_F(Variables, ChequeoDeDatos) {
  datos(">COORDENADAS\n");
  LecParamsG("INIP");
  EXPECT_EQ(avisos(), "");
  controlEjecucion.CHEDAT = 1;
  LecParamsG("INIP");
  EXPECT_NE(avisos().find(" * ATENCION * Texto *PARAMETROS GENERALES no encontrado"),
            std::string::npos)
      << avisos();
  EXPECT_EQ(EstadoProceso, 0);
}

TEST_F(Variables, DefinicionesRechazadas) {
  struct Caso {
    const char* linea;
    const char* mensaje;
    int estado;  // EstadoProceso after the block
  };
  const Caso casos[] = {
      {"GOTO = 1", " Nombre de Parámetro General:GOTO reservado", 1},
      {"E = 2.1E8", " Nombre de Parámetro General:E reservado", 1},  // the generation keyword
      {"todo = 1", " Nombre de Parámetro General:todo reservado", 1},
      {"LONGITUD1 = 3", "Excedido el máximo de caracteres de Parámetro General", 1},
      {"X = abc", "Error en Parámetro General: X\n   Línea: X = abc", 1},
      {"X = 2*(3", "Error en Parámetro General: X", 1},   // a malformed expression
      {"X = Y+1", "Error en Parámetro General: X", 1},    // an undefined variable
      {"TODOS = {1 a 3}", "", 0},
      {"5 = 3", "El nombre tiene que ser alfanumérico *5   *", 0},  // warning only
  };
  for (const Caso& c : casos) {
    datos(std::string("*PARAMETROS GENERALES\n") + c.linea + "\n*FIN\n");
    // Notices and status outlast a load, so both are cleared for each row; otherwise the 1 of an
    // earlier row would spoil the rows that expect 0.
    ReiniciaAvisos();
    EstadoProceso = 0;
    LecParamsG("INIP");
    EXPECT_EQ(EstadoProceso, c.estado) << c.linea;
    EXPECT_NE(avisos().find(c.mensaje), std::string::npos) << c.linea << "\n" << avisos();
    if (c.estado == 1) {
      EXPECT_NE(avisos().find("En lectura de Parámetros Generales y Variables (LecParamsG)"),
                std::string::npos);
    }
  }
}

// The notice of a reserved name lists every name that is refused, and only those.
TEST_F(Variables, ElAvisoDeNombreReservadoNombraTodosLosRechazados) {
  datos("*PARAMETROS GENERALES\nFACT = 1\n*FIN\n");
  ReiniciaAvisos();
  EstadoProceso = 0;
  LecParamsG("INIP");
  EXPECT_EQ(EstadoProceso, 1);
  const std::string a = avisos();
  const std::size_t desde = a.find(" Nombres reservados:");
  const std::size_t hasta = a.find(" (las palabras clave");
  ASSERT_NE(desde, std::string::npos) << a;
  ASSERT_NE(hasta, std::string::npos) << a;
  // 20 is the length of " Nombres reservados:", so the text cut out starts just after the colon
  // and stops before the closing remark. Reading it by words ignores blanks and line breaks.
  std::istringstream lista(a.substr(desde + 20, hasta - desde - 20));
  std::vector<std::string> nombres;
  for (std::string n; lista >> n;) nombres.push_back(n);
  // The count is tied to the reserved names: adding or removing one in the notice means changing
  // this number.
  EXPECT_EQ(nombres.size(), 58u) << a;
  for (const std::string& n : nombres) EXPECT_TRUE(NombreReservado(n)) << n;
  for (const char* n : {"E", "TODO", "FACT", "SALTO", "ELSEIF", "atan", "acos", "DECR", "GOTO"})
    EXPECT_NE(std::find(nombres.begin(), nombres.end(), n), nombres.end()) << n;
  EXPECT_FALSE(NombreReservado("X"));
}

TEST_F(Variables, SegundaDefinicionYTablaLlena) {
  datos("*PARAMETROS GENERALES\nX = 1\nX = 2\n*FIN\n");
  LecParamsG("INIP");
  // The repeated name gets the same warning as a numeric name and is no error; the first value, 1,
  // stays.
  EXPECT_EQ(tabla(), (std::vector<Var>{{"X", "ENTE", 1}}));
  EXPECT_NE(avisos().find("El nombre tiene que ser alfanumérico *X   *"), std::string::npos);
  EXPECT_EQ(EstadoProceso, 0);

  std::string bloque = "*PARAMETROS GENERALES\n";
  // One definition more than the table holds: V1 to V100 are kept and V101 raises the error.
  for (int i = 1; i <= 101; ++i) {
    const std::string n = std::to_string(i);
    bloque += 'V';
    bloque += n;
    bloque += " = ";
    bloque += n;
    bloque += '\n';
  }
  datos(bloque + "*FIN\n");
  LecParamsG("INIP");
  EXPECT_EQ(variablesUsuario.NVars, 100);
  EXPECT_EQ(EstadoProceso, 1);
  EXPECT_NE(avisos().find("Excedido el número máximo de Parámetro General\nNúmero máximo permitido:  100"),
            std::string::npos);
}

TEST_F(Variables, FinDeArchivoDentroDelBloque) {
  datos("*PARAMETROS GENERALES\nX = 1\n");
  LecParamsG("INIP");
  EXPECT_EQ(EstadoProceso, 1);
  // The notice names the line and the block where the file ends; the error that follows says
  // first what is missing.
  EXPECT_NE(avisos().find("Fin del archivo de datos en su línea 2 (bloque *PARAMETROS GENERALES)"),
            std::string::npos)
      << avisos();
  EXPECT_NE(avisos().find("** ERROR ** El archivo de datos se acaba dentro del bloque *PARAMETROS GENERALES,"),
            std::string::npos)
      << avisos();
}

TEST_F(Variables, AsignacionesFueraDelBloque) {
  datos("*PARAMETROS GENERALES\nX = 1\n*FIN\nX = X+1\nY = 2.5\nX = abc\nDATO X Y\n");
  LecParamsG("INIP");
  // Cleared after the block, so the status checked at the end belongs to the assignment lines
  // alone.
  EstadoProceso = 0;
  ReiniciaAvisos();
  const auto l = lineas();
  ASSERT_EQ(l.size(), 1u);
  // X goes from 1 to 2, Y is created by its assignment, and the failed X = abc leaves the 2 in
  // place. The word DATO counts as 0.
  EXPECT_EQ(l[0].valores, (std::vector<double>{0, 2, 2.5}));
  EXPECT_EQ(l[0].tipos[1], "ENTE");  // an assignment keeps the type
  // A variable never silently becomes 0 from a word.
  EXPECT_EQ(EstadoProceso, 1);
  EXPECT_NE(avisos().find("Error en Variable: X\n   Línea: X = abc"), std::string::npos);
}

TEST_F(Variables, BuscaYBorra) {
  auto& vu = variablesUsuario;
  vu.NVars = 3;
  const char* nombres[] = {"", "LONGITUD", "B", "C"};
  for (int i = 1; i <= 3; ++i) {
    vu.NombreVar[i] = rellena(nombres[i], 8);
    vu.TipoVar[i] = "ENTE";
    vu.ValorVar[i] = i;
  }
  int f = 0, ind = 0;
  std::string tipo;
  double v = -1;
  // The search looks at eight characters only, so LONGITUDX finds LONGITUD.
  BuscaVariable("LONGITUDX", f, ind, tipo, v);
  EXPECT_EQ(f, 1);
  EXPECT_EQ(ind, 1);
  // Deleting from the middle only marks the slot with "*" and keeps NVars, so C stays at index 3.
  // Deleting the last one, C, lowers NVars to 2, with the marked slot still counted.
  BorraVariable("B");
  EXPECT_EQ(vu.NVars, 3);
  EXPECT_EQ(vu.NombreVar[2], "*       ");
  BuscaVariable("B", f, ind, tipo, v);
  EXPECT_EQ(f, 0);
  EXPECT_EQ(v, 0);
  BorraVariable("C");
  EXPECT_EQ(vu.NVars, 2);
  BorraVariable("NADA");
  EXPECT_EQ(vu.NVars, 2);
}

TEST_F(Variables, ListadoDeParametrosGenerales) {
  datos("*PARAMETROS GENERALES\nN = 10\nG = 9.81D0\nR = 0.5\nB = 1\n*FIN\n");
  LecParamsG("INIP");
  // A deleted variable keeps its row in the listing, with its value and type beside the "*".
  BorraVariable("G");
  EscParamsG();
  const std::string listado = utf8ACp1252(contenido(".rst"));
  const std::string esperado =
      " PARÁMETROS GENERALES DEL PROBLEMA\n"
      " =================================\n"
      " N        =           10    (ENTE)\n"
      " *        =  0.981000D+01    (DOBL)\n"
      " R        =  0.500000E+00    (REAL)\n"
      " B        =            1    (ENTE)\n"
      " \n";
  // Without this check a shorter listing would make the unsigned subtraction below wrap round and
  // substr throw. Only the end is compared because the page header comes first.
  ASSERT_GE(listado.size(), esperado.size());
  EXPECT_EQ(listado.substr(listado.size() - esperado.size()), esperado);
  EXPECT_NE(listado.find("Página"), std::string::npos);  // after a page header
}

TEST_F(Variables, SinVariablesNoHayListado) {
  datos("");
  // With no variables not even the page header is written.
  EscParamsG();
  EXPECT_EQ(contenido(".rst"), "");
}

}  // namespace
