// The line reader: preparation of records, comments, assignments, IF blocks, jumps, the end
// of the file and the echo.
#include <gtest/gtest.h>

#include <cstring>

#include "entorno.h"
#include "input/modelo.h"

using namespace korvane;
using prueba::estadoLenguajeNuevo;

namespace {

using Textos = std::vector<std::string>;

class Lector : public prueba::ConDatos {};

TEST_F(Lector, PreparaLinea) {
  struct Caso {
    const char* registro;
    const char* linea;
  };
  const Caso casos[] = {
      {"A=B!C=D", "A = B"},
      {"A<=B", "A<= B"},
      {"A>=B A/=B", "A>= B A/= B"},
      {"A==B", "A == B"},  // one operator, so that IF A == B THEN is a statement
      {"X = 5", "X = 5"},
      {"=5", "= 5"},
      {"   ", ""},
      {"sin igual ! y comentario", "sin igual"},
  };
  for (const Caso& c : casos) {
    std::string linea;
    // The result is the length of the line's text, which the splitting stops at.
    EXPECT_EQ(PreparaLinea(c.registro, linea, kLongLinea), static_cast<int>(std::strlen(c.linea))) << c.registro;
    EXPECT_EQ(linea, rellena(c.linea, kLongLinea)) << c.registro;
  }
}

TEST_F(Lector, LineaLogicaDeMasDeCienCaracteres) {
  datos("");
  // 98 characters with two "=" become 102 after the blanks are put around them.
  const std::string registro = std::string(47, 'a') + "=" + std::string(48, 'b') + "=" + "c";
  std::string linea;
  EXPECT_EQ(PreparaLinea(registro, linea, kLongLinea), 100);
  ASSERT_EQ(linea.size(), 100u);
  EXPECT_EQ(linea, std::string(47, 'a') + " = " + std::string(48, 'b') + " =");
  // Message lines show at most 79 columns.
  EXPECT_EQ(contenido(".avs"), cp1252AUtf8("Linea de más de 100 caracteres\nSe utilizan los 100 primeros:\n" +
                                           linea.substr(0, 79) + "\n c\n"));
  EXPECT_EQ(EstadoProceso, 0);
}

// A line longer than 100 characters whose cut falls inside an item would give another value
// (a number cut to its first digits): a data error of its line, the whole record shown. A cut
// between items, or in a comment, stays a warning and the line is read as cut.
TEST_F(Lector, UnCorteQueParteUnDatoEsUnErrorDeLaLinea) {
  const std::string parte = std::string(95, ' ').replace(0, 5, "DATO ") + "1.2345678";
  const std::string entre = std::string(99, ' ').replace(0, 5, "DATO ") + " 2";
  const std::string nota = "DATO 3" + std::string(90, ' ') + "! " + std::string(30, 'c');
  datos(parte + "\n" + entre + "\n" + nota + "\n");
  const int antes = ErroresDatos();
  const auto l = lineas();
  ASSERT_EQ(l.size(), 3u);
  EXPECT_EQ(ErroresDatos(), antes + 1);
  const std::string a = avisos();
  EXPECT_NE(a.find("línea 1 del archivo "), std::string::npos) << a;
  EXPECT_NE(a.find("el corte cae dentro del dato 1.2345678"), std::string::npos) << a;
  EXPECT_EQ(a.find("línea 2 del archivo "), std::string::npos) << a;
  EXPECT_NE(utf8ACp1252(contenido(".avs")).find("Linea de más de 100 caracteres"), std::string::npos);
  EXPECT_EQ(l[1].texto, "DATO");
  EXPECT_EQ(l[2].texto, "DATO 3");
}

// A number too large for the program is read as 0: a data error of a line that is used (an
// assignment too), none of a line that is skipped.
TEST_F(Lector, UnNumeroFueraDeRangoEsUnErrorDeLaLinea) {
  datos("A 1E308\nIF 1 > 2 THEN\nB 1E999\nENDIF\nX = 1D400\nC -2E307\nD 9.9E306\n");
  const int antes = ErroresDatos();
  const auto l = lineas();
  ASSERT_EQ(l.size(), 3u);
  EXPECT_EQ(ErroresDatos(), antes + 3);
  const std::string a = avisos();
  for (const char* m : {"línea 1 del archivo ", "línea 5 del archivo ", "línea 6 del archivo "})
    EXPECT_NE(a.find(m), std::string::npos) << m << a;
  EXPECT_NE(a.find("El dato 2 (1E308) debe ser un número de valor absoluto menor que 1E307"), std::string::npos) << a;
  EXPECT_EQ(a.find("línea 3 del archivo "), std::string::npos) << a;
  EXPECT_EQ(a.find("línea 7 del archivo "), std::string::npos) << a;
  EXPECT_EQ(l[2].valores[1], 9.9E306);
}

TEST_F(Lector, ComentariosYAsignaciones) {
  datos("\n   \n! solo comentario\n\"a\" no cuenta\nX = 5\nDATO X\n");
  const auto l = lineas();
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(l[0].texto, "DATO X");
  EXPECT_EQ(l[0].tipos[1], "ENTE");
  EXPECT_EQ(l[0].valores[1], 5);

  datos("X = 5\n");
  estadoLenguajeNuevo();
  estadoControl.SinAsignaciones = 1;
  const auto d = lineas();
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0].tipos, (std::vector<std::string>{"ALFA", "ALFA", "ENTE"}));
  EXPECT_EQ(variablesUsuario.NVars, 0);
}

// Each branch of an IF / ELSEIF / ELSE block alone is delivered, also when the IF branch ran.
TEST_F(Lector, UnaSolaRamaDelBloqueIf) {
  struct Caso {
    int a;
    Textos esperadas;
  };
  const Caso casos[] = {
      {1, {"UNO", "FIN"}},
      {2, {"DOS", "FIN"}},
      {3, {"OTRO", "FIN"}},
  };
  for (const Caso& c : casos) {
    datos("V = " + std::to_string(c.a) +
          "\nIF V < 2 THEN\nUNO\nELSEIF V = 2 THEN\nDOS\nELSE\nOTRO\nENDIF\nFIN\n");
    estadoLenguajeNuevo();
    EXPECT_EQ(textos(), c.esperadas) << c.a;
    EXPECT_EQ(EstadoProceso, 0);
  }
}

// Nothing of a skipped branch runs: neither its assignments nor its named lists.
TEST_F(Lector, UnaRamaSaltadaNoEjecutaNada) {
  datos("V = 1\nIF V > 5 THEN\nV = 9\nLISTA = {1 2}\nW = 3\nENDIF\nDATO V\n");
  const auto l = lineas();
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(l[0].valores[1], 1);
  int f = 0, i = 0, n = 0;
  BuscaLista("LISTA", f, i, n);
  EXPECT_EQ(f, 0);
  EXPECT_EQ(variablesUsuario.NVars, 1);
  EXPECT_EQ(EstadoProceso, 0);
}

TEST_F(Lector, BloquesIfAnidados) {
  datos(
      "V = 1\nW = 5\n"
      "IF V = 1 THEN\n"
      "  IF W > 9 THEN\n  B_GRANDE\n  ELSE\n  B_PEQUENO\n  ENDIF\n"
      "  TRAS\n"
      "ELSE\n"
      "  IF W > 0 THEN\n  NO_1\n  ELSE\n  NO_2\n  ENDIF\n"
      "ENDIF\nFIN\n");
  EXPECT_EQ(textos(), (Textos{"B_PEQUENO", "TRAS", "FIN"}));
  EXPECT_EQ(EstadoProceso, 0);
}

TEST_F(Lector, Comparaciones) {
  struct Caso {
    const char* op;
    int a, b;
    bool pasa;
  };
  const Caso casos[] = {
      {"<", 1, 2, true},   {"<", 2, 2, false}, {"<=", 2, 2, true}, {">", 3, 2, true},
      {">=", 2, 3, false}, {"=", 2, 2, true},  {"==", 2, 2, true}, {"/=", 2, 2, false},
      {"/=", 1, 2, true},
  };
  for (const Caso& c : casos) {
    datos(std::string("V = ") + std::to_string(c.a) + "\nW = " + std::to_string(c.b) + "\nIF V " +
          c.op + " W THEN\nSI\nENDIF\nFIN\n");
    estadoLenguajeNuevo();
    const Textos esperadas = c.pasa ? Textos{"SI", "FIN"} : Textos{"FIN"};
    EXPECT_EQ(textos(), esperadas) << c.op << c.a << c.b;
    EXPECT_EQ(EstadoProceso, 0);
  }
}

// An unknown operator is refused with the line named; none of the block's branches runs.
TEST_F(Lector, OperadorDesconocido) {
  datos("V = 1\nW = 2\nIF V <> W THEN\nSI\nELSE\nNO\nENDIF\nFIN\n");
  EXPECT_EQ(textos(), Textos{"FIN"});
  EXPECT_EQ(EstadoProceso, 1);
  // The line is named with its place in the file.
  EXPECT_NE(avisos().find("** ERROR ** Operador de comparación no válido: <>\n   Línea 3 del archivo " + base_ +
                          ".kvz: IF V <> W THEN"),
            std::string::npos)
      << avisos();

  // "!" starts a comment, so "IF A != B THEN" is an incomplete IF.
  datos("V = 1\nW = 2\nIF V != W THEN\nSI\n");
  estadoLenguajeNuevo();
  EstadoProceso = 0;
  EXPECT_EQ(textos(), Textos{"SI"});
  EXPECT_EQ(EstadoProceso, 1);
  EXPECT_NE(avisos().find("IF incompleta"), std::string::npos);
}

TEST_F(Lector, IfGotoSaltaHastaLaEtiqueta) {
  datos(
      "V = 2\nW = 2\n"
      "IF V <= W GOTO 10\n"
      "SALTADA\nIF V = 2 THEN\nDENTRO\nENDIF\nELSE\nTAMBIEN\n"
      "-1 CONTINUE\nDESPUES\n"
      "IF V > W GOTO 20\nNO_SALTA\n-1 CONTINUE\nFIN\n");
  EXPECT_EQ(textos(), (Textos{"DESPUES", "NO_SALTA", "FIN"}));
  EXPECT_EQ(EstadoProceso, 0);
}

TEST_F(Lector, SaltoFueraDeUnBloque) {
  datos("V = 1\nIF V = 1 THEN\nUNO\nIF V = 1 GOTO 5\nNO\nENDIF\nNO_TAMPOCO\n-1 CONTINUE\nFIN\nIF V = 1 THEN\nOTRO\nENDIF\n");
  EXPECT_EQ(textos(), (Textos{"UNO", "FIN", "OTRO"}));
  EXPECT_EQ(EstadoProceso, 0);
}

TEST_F(Lector, ElseConMasItemsEsUnaLineaDeDatos) {
  datos("ELSE X 1\n");
  EXPECT_EQ(textos(), Textos{"ELSE X 1"});
  EXPECT_EQ(EstadoProceso, 0);
}

TEST_F(Lector, InstruccionesSueltas) {
  for (const char* suelta : {"ENDIF", "ELSE", "ELSEIF 1 = 1 THEN", "ENDDO"}) {
    datos(std::string("A\n") + suelta + "\nB\n");
    estadoLenguajeNuevo();
    EstadoProceso = 0;
    EXPECT_EQ(textos(), (Textos{"A", "B"})) << suelta;
    EXPECT_EQ(EstadoProceso, 1) << suelta;
    EXPECT_NE(avisos().find("   Línea 2 del archivo " + base_ + ".kvz: " + std::string(suelta)), std::string::npos)
        << suelta << avisos();
  }
}

TEST_F(Lector, FinDeArchivo) {
  datos("UNO\nULTIMA LINEA\n");
  EXPECT_EQ(LeeLineaDatos(), 0);
  EXPECT_EQ(LeeLineaDatos(), 0);
  EXPECT_EQ(LeeLineaDatos(), 1);
  EXPECT_EQ(EstadoProceso, 0);
  const std::string archivo = base_ + ".kvz";
  // Where the file ends, by its line (not by the unit's number); the caller decides whether it
  // is an error, so nothing more is written.
  EXPECT_EQ(avisos(), "Fin del archivo de datos en su línea 2\narchivo: " + archivo.substr(0, 71) +
                          "\nLinea:   ULTIMA LINEA\n");
  EXPECT_EQ(recorta(itemsLinea.LineaDatos), "ULTIMA LINEA");
}

// Lines as a file may hold them: empty or blank lines and lines of only a comment are passed
// over, Windows line ends and a byte-order mark are no text, an empty quoted text is an item of
// its own, and the last line counts also without a line end.
TEST_F(Lector, LineasVaciasFinalesDeLineaYUltimaLineaSinSalto) {
  datos("\xEF\xBB\xBF" "1 2\r\n\n   \r\n\t\n! nada\r\n3 \"\" 4\r\n,\n5 6");
  const auto l = lineas();
  ASSERT_EQ(l.size(), 3u);
  EXPECT_EQ(l[0].texto, "1 2");
  EXPECT_EQ(l[0].tipos, (Textos{"ENTE", "ENTE"}));
  EXPECT_EQ(l[1].texto, "3 \"\" 4");
  EXPECT_EQ(l[1].tipos, (Textos{"ENTE", "COMN", "ENTE"}));
  EXPECT_EQ(l[1].valores, (std::vector<double>{3, 0, 4}));
  EXPECT_EQ(l[2].texto, "5 6");
  EXPECT_EQ(l[2].valores, (std::vector<double>{5, 6}));
  EXPECT_EQ(EstadoProceso, 0);
}

// A section title is found whatever its line begins with (blanks, commas, a digit), and the
// reading goes on after its line; an absent one leaves the reading where it was.
TEST_F(Lector, UnTituloSeEncuentraEmpieceComoEmpiece) {
  datos("1 2\n>COORDENADAS\n12 TITULO\n ,>X\nfin\n");
  struct Caso {
    const char* titulo;
    int encontrado;
    const char* siguiente;
  };
  const Caso casos[] = {{">COORDENADAS", 1, "12 TITULO"}, {"12 TITULO", 1, ",>X"}, {">X", 1, "fin"},
                        {"1 2", 1, ">COORDENADAS"}, {">NADA", 0, "12 TITULO"}, {"13", 0, ",>X"}};
  for (const Caso& c : casos) {
    int encontrado = -1;
    ASSERT_EQ(BuscaTituloSeccion(c.titulo, false, encontrado), 0) << c.titulo;
    EXPECT_EQ(encontrado, c.encontrado) << c.titulo;
    ASSERT_EQ(LeeLineaDatos(), 0) << c.titulo;
    EXPECT_EQ(recortaAmbos(itemsLinea.LineaDatos), c.siguiente) << c.titulo;
  }
  EXPECT_EQ(EstadoProceso, 0);
}

// The same after a section longer than the file layer reads ahead at a time (Windows line
// ends, the last line without its end): a title found after it, before it, or absent, the
// reading going on from the right line.
TEST_F(Lector, UnTituloSeEncuentraTrasUnaSeccionLarga) {
  std::string texto = ">PRIMERA\r\n";
  for (int i = 1; i <= 20'000; ++i) texto += std::to_string(i) + " " + std::to_string(2 * i) + "\r\n";
  texto += ">SEGUNDA\r\n7 8\r\n>FIN";
  datos(texto);
  auto siguiente = [] {
    EXPECT_EQ(LeeLineaDatos(), 0);
    return std::string(recortaAmbos(itemsLinea.LineaDatos));
  };
  EXPECT_EQ(siguiente(), ">PRIMERA");
  for (int i = 1; i <= 123; ++i) ASSERT_EQ(siguiente(), std::to_string(i) + " " + std::to_string(2 * i));
  int encontrado = -1;
  ASSERT_EQ(BuscaTituloSeccion(">NADA", false, encontrado), 0);
  EXPECT_EQ(encontrado, 0);
  EXPECT_EQ(siguiente(), "124 248");
  ASSERT_EQ(BuscaTituloSeccion(">SEGUNDA", false, encontrado), 0);
  EXPECT_EQ(encontrado, 1);
  EXPECT_EQ(siguiente(), "7 8");
  ASSERT_EQ(BuscaTituloSeccion(">PRIMERA", false, encontrado), 0);
  EXPECT_EQ(encontrado, 1);
  for (int i = 1; i <= 20'000; ++i) ASSERT_EQ(siguiente(), std::to_string(i) + " " + std::to_string(2 * i));
  EXPECT_EQ(siguiente(), ">SEGUNDA");
  EXPECT_EQ(siguiente(), "7 8");
  EXPECT_EQ(siguiente(), ">FIN");
  EXPECT_EQ(LeeLineaDatos(), 1);
}

// A file that ends inside an IF block or a jump is reported, and the next file starts clean.
TEST_F(Lector, BloqueAbiertoAlFinalDelArchivo) {
  const char* abiertos[] = {"IF 1 > 2 THEN\nOCULTA\n", "IF 1 < 2 GOTO 7\nOCULTA\n",
                            "DO I 1 2\nCUERPO I\n"};
  const char* mensajes[] = {"Bloque IF sin ENDIF", "No se ha encontrado la etiqueta",
                            "Bucle DO sin ENDDO"};
  for (int k = 0; k < 3; ++k) {
    datos(abiertos[k]);
    estadoLenguajeNuevo();
    EstadoProceso = 0;
    EXPECT_EQ(textos(), Textos{}) << k;
    EXPECT_EQ(EstadoProceso, 1) << k;
    EXPECT_NE(avisos().find(mensajes[k]), std::string::npos) << k;
    datos("SIGUIENTE\n");  // the next model
    EstadoProceso = 0;
    EXPECT_EQ(textos(), Textos{"SIGUIENTE"}) << k;
    EXPECT_EQ(EstadoProceso, 0) << k;
  }
}

TEST_F(Lector, RegistroDeMasDeCientoCincuentaCaracteres) {
  datos(std::string(155, 'x') + "\n" + std::string(90, 'y') + std::string(70, ' ') + "\n" +
        std::string(140, 'z') + " ! " + std::string(30, 'c') + "\n");
  const auto l = lineas();
  ASSERT_EQ(l.size(), 3u);
  EXPECT_EQ(EstadoProceso, 1);
  const std::string a = avisos();
  // Only the first record loses text; blanks and comments past 150 characters are nothing.
  EXPECT_EQ(a.find("Registro de más de 150 caracteres"), a.rfind("Registro de más de 150 caracteres"));
  EXPECT_NE(a.find("   Línea 1 del archivo " + base_ + ".kvz: " + std::string(69, 'x') + "\n"), std::string::npos) << a;
}

// Each delivered line knows the line of the file it came from, past comments, skipped branches
// and a loop, whose lines come again from their own lines at every pass.
TEST_F(Lector, CadaLineaSabeDeQueLineaDelArchivoViene) {
  datos("! cabecera\n\nUNO 1\nIF 1 > 2 THEN\nNO\nELSE\nDOS 2\nENDIF\nDO K 1 2\n  TRES K\n  CUATRO K\nENDDO\r\nCINCO");
  std::vector<std::pair<std::string, int>> vistas;
  for (int n = 0; n < 20 && LeeLineaDatos() == 0; ++n)
    vistas.emplace_back(std::string(recortaAmbos(itemsLinea.LineaDatos)), NumeroLineaDatos());
  const std::vector<std::pair<std::string, int>> esperadas = {
      {"UNO 1", 3}, {"DOS 2", 7}, {"TRES K", 10}, {"CUATRO K", 11}, {"TRES K", 10}, {"CUATRO K", 11}, {"CINCO", 13}};
  EXPECT_EQ(vistas, esperadas);
  EXPECT_EQ(DondeLineaDatos().find("línea 13 del archivo "), 0u) << DondeLineaDatos();
  // The file written again under its name, with lines more at its start: the lines are
  // counted in the file as it now is.
  std::string otro;
  for (int k = 0; k < 50; ++k) otro += "!\n";
  datos(otro + "UNO 1\nDOS 2\nTRES 3\n");
  for (int n = 0; n < 3 && LeeLineaDatos() == 0;) ++n;
  EXPECT_EQ(std::string(recortaAmbos(itemsLinea.LineaDatos)), "TRES 3");
  EXPECT_EQ(NumeroLineaDatos(), 53);
  // A line put into the line buffer by a caller of its own comes from no file.
  estadoControl.OrigenLinea = -1;
  EXPECT_EQ(NumeroLineaDatos(), 0);
  EXPECT_EQ(DondeLineaDatos(), "");
}

TEST_F(Lector, EcoDeLosRegistros) {
  datos("! comentario\nX = 1\nDATO\n");
  controlEjecucion.ECO = 1;
  EXPECT_EQ(textos(), Textos{"DATO"});
  EXPECT_EQ(contenido(".evd"), " ! comentario\n X = 1\n DATO\n");
  EXPECT_EQ(avisos().rfind("! comentario\nX = 1\nDATO\n", 0), 0u);
}

}  // namespace
