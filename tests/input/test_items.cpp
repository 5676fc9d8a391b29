// Items of a line: splitting, kinds and values, quoted texts, lists, the save slot and the
// phrase comparison.
#include <gtest/gtest.h>

#include "entorno.h"

using namespace korvane;

namespace {

class Items : public prueba::ConDatos {
 protected:
  void interpreta(const std::string& linea) {
    itemsLinea.LineaDatos = rellena(linea, kLongLinea);
    InterpretaLinea();
  }
};

TEST_F(Items, LineaDeSeisNumeros) {
  interpreta("12, -3.5 ,, 1.2E3 4D0 1234567.89 2147483648");
  const auto& il = itemsLinea;
  ASSERT_EQ(il.NItems, 6);
  const char* tipos[] = {"ENTE", "REAL", "REAL", "DOBL", "DOBL", "DOBL"};
  const double valores[] = {12, -3.5, 1200, 4, 1234567.89, 2147483648.0};
  for (int i = 1; i <= 6; ++i) {
    EXPECT_EQ(il.TipoItem[i], tipos[i - 1]) << i;
    EXPECT_EQ(il.DoblItem[i], valores[i - 1]) << i;
    EXPECT_EQ(il.MarcaNumItem[i], "NUME");
  }
  EXPECT_EQ(il.EntItem[1], 12);
  EXPECT_EQ(il.ClaseNumItem[1], "ENTE");
  EXPECT_EQ(il.ClaseNumItem[2], "REAL");
  EXPECT_EQ(il.ClaseNumItem[4], "REAL");
  EXPECT_EQ(il.EntItem[5], 1234567);
  EXPECT_EQ(il.EntItem[6], 0);  // above the integer range
  EXPECT_EQ(il.RealItem[3], 1200.0f);
}

TEST_F(Items, Numeros) {
  struct Caso {
    const char* texto;
    const char* tipo;
    double doble;
    int entero;
  };
  const Caso casos[] = {
      {"123456789", "ENTE", 123456789, 123456789},  // kept exactly in double precision
      {"007", "ENTE", 7, 7},
      {"-0", "ENTE", 0, 0},
      {"+15", "ENTE", 15, 15},
      {"0.0012", "REAL", 0.0012, 0},
      {".5", "REAL", 0.5, 0},
      {"-2.", "REAL", -2, -2},
      {"1E", "REAL", 1, 1},
      {"1E+", "REAL", 1, 1},
      {"2.5e-1", "REAL", 0.25, 0},
      {"1.0E38", "DOBL", 1e38, 0},  // exponent beyond single precision
      {"1.50000000", "DOBL", 1.5, 1},  // nine significant digits
      {"0.1", "REAL", 0.1, 0},  // the double of 0.1, not its single precision value
      {"-7.9D0", "DOBL", -7.9, -7},
  };
  for (const Caso& c : casos) {
    interpreta(c.texto);
    EXPECT_EQ(itemsLinea.TipoItem[1], c.tipo) << c.texto;
    EXPECT_EQ(itemsLinea.DoblItem[1], c.doble) << c.texto;
    EXPECT_EQ(itemsLinea.EntItem[1], c.entero) << c.texto;
  }
  // Not numbers: they go on to the variable and expression steps.
  for (const char* t : {"1.5.2", "12abc", "-", ".", "+", "1E5x", "--3x"}) {
    interpreta(t);
    EXPECT_EQ(itemsLinea.TipoItem[1], "ALFA") << t;
  }
}

TEST_F(Items, FueraDeRangoSeAnotaEnErrores) {
  datos("");
  interpreta("1 1.0D400");
  EXPECT_EQ(itemsLinea.TipoItem[2], "DOBL");
  EXPECT_EQ(itemsLinea.DoblItem[2], 0);
  EXPECT_EQ(itemsLinea.EntItem[2], 0);
  EXPECT_EQ(EstadoProceso, 0);
  EXPECT_EQ(contenido(".err"), " * ATENCION * En LECTURA. Dato fuera de rango:\n  1 <1.0D400>\n");
}

TEST_F(Items, TextosEntreComillasListasYPalabras) {
  interpreta("ABCD\"ab\" 'xyz'");
  // Item 1 is the word ABCD"ab" (a quote inside a word does not start a text).
  EXPECT_EQ(itemsLinea.NItems, 2);
  interpreta("    \"ab\"  'Viento X' \"a\" \"\" {1 2, 3} = x");
  const auto& il = itemsLinea;
  ASSERT_EQ(il.NItems, 7);
  EXPECT_EQ(il.TipoItem[1], "TIRA");
  EXPECT_FLOAT_EQ(il.RealItem[1], 2.065f);  // 2 characters from position 6
  EXPECT_EQ(il.TipoItem[2], "TIRA");        // single quotes as well
  const int largo = static_cast<int>(il.RealItem[2]);
  const int desde = static_cast<int>(100 * (il.RealItem[2] - largo));
  EXPECT_EQ(il.LineaDatos.substr(desde - 1, largo), "Viento X");
  EXPECT_EQ(il.TipoItem[3], "COMN");
  EXPECT_EQ(il.TipoItem[4], "COMN");
  EXPECT_EQ(il.TipoItem[5], "LISA");
  EXPECT_EQ(il.Texto8Item[5], "{1 2, 3 ");
  EXPECT_EQ(il.TipoItem[6], "ALFA");
  EXPECT_EQ(il.TipoItem[7], "ALFA");
  EXPECT_EQ(il.MarcaNumItem[7], "    ");

  interpreta("\"sin cierre");
  EXPECT_EQ(il.TipoItem[1], "TIRA");
  EXPECT_FLOAT_EQ(il.RealItem[1], 99.025f);  // runs to position 100

  interpreta(std::string(85, 'Q'));
  EXPECT_EQ(il.TipoItem[1], "    ");  // too long to be evaluated
  EXPECT_EQ(il.Texto80Item[1], std::string(80, 'Q'));
}

TEST_F(Items, LineasVaciasYComentarios) {
  for (const char* t : {"", "   ! solo un comentario", "! x = 5", ",,,"}) {
    interpreta(t);
    EXPECT_EQ(itemsLinea.NItems, 1) << t;
    EXPECT_EQ(itemsLinea.TipoItem[1], "COMN") << t;
  }
  interpreta("1 2 ! 3 4");
  EXPECT_EQ(itemsLinea.NItems, 2);
}

TEST_F(Items, MasDeTreintaItems) {
  datos("");
  std::string linea;
  for (int i = 1; i <= 31; ++i) linea += std::to_string(i % 10) + " ";
  interpreta(linea);
  EXPECT_EQ(itemsLinea.NItems, 30);
  EXPECT_EQ(itemsLinea.EntItem[30], 0);  // the 30th item is "0" (30 % 10)
  EXPECT_EQ(itemsLinea.TipoItem[30], "ENTE");
  EXPECT_EQ(avisos(), " * ATENCION * En Lectura de línea\nDemasiados datos (núm. máximo  30\n");
  EXPECT_EQ(EstadoProceso, 0);
}

TEST_F(Items, VariablesYExpresionesComoItems) {
  auto& vu = variablesUsuario;
  vu.NVars = 2;
  vu.NombreVar[1] = "LONGITUD";
  vu.TipoVar[1] = "REAL";
  vu.ValorVar[1] = 0.1;
  vu.NombreVar[2] = "N       ";
  vu.TipoVar[2] = "ENTE";
  vu.ValorVar[2] = 3;
  interpreta("LONGITUD N 2*N LONGITUDX 7/2 N+");
  const auto& il = itemsLinea;
  EXPECT_EQ(il.TipoItem[1], "REAL");
  EXPECT_EQ(il.DoblItem[1], 0.1);  // kept in double precision
  EXPECT_EQ(il.TipoItem[2], "ENTE");
  EXPECT_EQ(il.EntItem[2], 3);
  EXPECT_EQ(il.TipoItem[3], "ENTE");
  EXPECT_EQ(il.EntItem[3], 6);
  EXPECT_EQ(il.TipoItem[4], "REAL");  // the first 8 characters name the variable
  EXPECT_EQ(il.TipoItem[5], "REAL");
  EXPECT_EQ(il.DoblItem[5], 3.5);
  EXPECT_EQ(il.EntItem[5], 3);
  EXPECT_EQ(il.TipoItem[6], "ALFA");
}

// An error that a reader has recorded survives the silent evaluation of later word items,
// and so does an interruption.
TEST_F(Items, ElEstadoDelProcesoSobreviveALasPalabras) {
  for (int antes : {1, 10}) {
    EstadoProceso = antes;
    interpreta("DX DY ESTADO 2+ (");
    EXPECT_EQ(itemsLinea.TipoItem[1], "ALFA");
    EXPECT_EQ(EstadoProceso, antes);
  }
  // A data error met while interrupted leaves the interruption as it is.
  EstadoProceso = 10;
  interpreta("NUEVA = abc");
  EXPECT_EQ(EstadoProceso, 10);
  EXPECT_NE(avisos().find("Error en Variable: NUEVA"), std::string::npos);
  EstadoProceso = 0;
}

TEST_F(Items, GuardarYRecuperarLaLinea) {
  interpreta("A 1 2.5 \"texto\" {1 a 3}");
  const ItemsLinea antes = itemsLinea;
  GuardaRecuperaLinea("GUARDAR");
  interpreta("otra linea 7 8 9");
  GuardaRecuperaLinea("RECUPERAR");
  const auto& il = itemsLinea;
  EXPECT_EQ(il.LineaDatos, antes.LineaDatos);
  EXPECT_EQ(il.TipoItem, antes.TipoItem);
  EXPECT_EQ(il.EntItem, antes.EntItem);
  EXPECT_EQ(il.RealItem, antes.RealItem);
  EXPECT_EQ(il.DoblItem, antes.DoblItem);
  EXPECT_EQ(il.Texto4Item, antes.Texto4Item);
  EXPECT_EQ(il.Texto80Item, antes.Texto80Item);
  EXPECT_EQ(il.NItems, 5);  // the count is the caller's: the new line had 5 items too
  GuardaRecuperaLinea("OTRO");  // any other mode does nothing
  EXPECT_EQ(il.LineaDatos, antes.LineaDatos);
}

TEST_F(Items, ComparaTextos) {
  datos("");
  struct Caso {
    const char* linea;
    int resultado;
    int coincide;
  };
  const Caso casos[] = {
      {"Coordenadas Simetricas", 0, 1},
      {"COORDENADAS SIMETRICAS OTRAS", 0, 1},
      {"COORDENADAS", 0, 0},
      {"coordenadas simetricas 3", 1, -1},  // 3 is not alphanumeric
  };
  for (const Caso& c : casos) {
    interpreta(c.linea);
    const std::string antes = itemsLinea.LineaDatos;
    const int nAntes = itemsLinea.NItems;
    int coincide = -1;
    EXPECT_EQ(ComparaTextos("COORDENADAS SIMETRICAS", itemsLinea.LineaDatos, coincide), c.resultado)
        << c.linea;
    EXPECT_EQ(coincide, c.coincide) << c.linea;
    if (c.resultado == 0) {
      EXPECT_EQ(itemsLinea.LineaDatos, antes);
      EXPECT_EQ(itemsLinea.NItems, nAntes);
    }
  }
  EXPECT_NE(contenido(".err").find(" **ERROR** Dato 3 no alfanumerico"), std::string::npos);
  int coincide = 0;
  EXPECT_EQ(ComparaTextos("A", std::string(101, 'x'), coincide), 1);
  EXPECT_NE(avisos().find("** ERROR ** Linea demasiado larga"), std::string::npos);
}

TEST_F(Items, ComparaTextosNoEjecutaLaLinea) {
  variablesUsuario.NVars = 0;
  const std::string linea = rellena("NUEVA = 5", kLongLinea);
  itemsLinea.LineaDatos = rellena("otra cosa", kLongLinea);
  InterpretaLinea();
  int coincide = 0;
  ComparaTextos("NUEVA", linea, coincide);
  int f = 0, i = 0;
  std::string t;
  double v;
  BuscaVariable("NUEVA", f, i, t, v);
  EXPECT_EQ(f, 0);
}

TEST_F(Items, MayusculasYMinusculas) {
  std::string t = "Año ñ abcXYZ 1";
  Mayusculas(t);
  EXPECT_EQ(t, "AñO ñ ABCXYZ 1");  // accented letters stay
  Minusculas(t);
  EXPECT_EQ(t, "año ñ abcxyz 1");
}

}  // namespace
