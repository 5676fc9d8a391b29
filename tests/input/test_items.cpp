// Items of a line: splitting, kinds and values, quoted texts, lists, the save slot and the
// phrase comparison.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>

#include "entorno.h"
#include "input/language/interno.h"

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

// The shortcuts of the number reader (a plain integer, a decimal converted from the item's own
// text) give what the reading by the gathered digits gives, form by form: the kind, the three
// values to the bit (the sign of a zero included) and the refusal of what is no number.
TEST_F(Items, LosAtajosDeLosNumerosDanLoMismoQueLaLecturaCompleta) {
  datos("");
  const char* formas[] = {
      "0", "-0", "+0", "7", "-7", "+7", "007", "123456789", "-123456789", "999999999",
      "1234567890", "2147483647", "2147483648", "-2147483648", "-2147483649", "99999999999",
      "00000000000012", "0.0", "-0.0", "+0.0", ".0", "-.0", "0.", "1.", "-2.", ".5", "-.5",
      "+.5", "0.1", "0.2", "0.3", "-0.1", "3.14159", "2.5e-1", "2.5E-1", "1E5", "1e+5", "1E-5",
      "-1.5E+3", "+1.5e3", "1E", "1E+", "1E-", "1.5E", ".5E2", "5.E2", "1.0E38", "1.0E37",
      "1.0E-37", "1.0E-38", "1.50000000", "1.5000000", "12345678.9", "1234567.89",
      "0.000000000000000000001", "123456789012345678901234567890",
      "0.1234567890123456789012345678901234567890", "1.7976931348623157E308", "1E307",
      "9.9E307", "1E308", "1E999", "-1E999", "1E-307", "1E-308", "1.0E-320", "1E-400",
      "1E0000000000000000000005", "1E99999999999", "4D0", "-7.9D0", "1.0D400", "1D-5", "2.5d2",
      "1D", "1E5x", "1.5.2", "12abc", "-", "+", ".", "--3", "+-3", "1e5.5", "1E5E5", "0x1A",
      "0X10", "-0x1", "1,5", "1e", "nan", "NaN", "inf", "-inf", "+Inf", "-nan", "1#INF",
      "0.5f", "1_000", "1 ", "1\xB2"};
  for (const char* f : formas) {
    const std::string linea = std::string(f) + " ";
    const int fin = static_cast<int>(std::strlen(f));
    std::string t1(4, ' '), t2(4, ' ');
    int e1 = -11, e2 = -11;
    float r1 = -11, r2 = -11;
    double d1 = -11, d2 = -11;
    const int a = LeeNumero(0, linea, 1, fin, t1, e1, r1, d1);
    const int b = lenguaje::leeNumeroSinAtajos(0, linea, 1, fin, t2, e2, r2, d2);
    EXPECT_EQ(a, b) << f;
    EXPECT_EQ(t1, t2) << f;
    EXPECT_EQ(e1, e2) << f;
    EXPECT_EQ(std::bit_cast<std::uint32_t>(r1), std::bit_cast<std::uint32_t>(r2)) << f;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(d1), std::bit_cast<std::uint64_t>(d2)) << f;
  }
  // Values that the conversion must give exactly (the nearest double of the decimal, by hand:
  // 0.1 + 0.2 is not 0.3 in doubles, 2^-1074 is the smallest one), and refusals.
  struct Caso {
    const char* texto;
    const char* tipo;
    double doble;
  };
  const Caso casos[] = {
      {"0.30000000000000004", "DOBL", 0.1 + 0.2},
      {"0.3", "REAL", 0.3},
      {"-.5E2", "REAL", -50.0},
      {"4.9406564584124654E-324", "DOBL", 0.0},  // beyond the range of the exponent: 0
      {"1.7976931348623157E308", "DOBL", 0.0},  // 0.17... x 10^309
      {"9.99E306", "DOBL", 9.99E306},  // 0.999 x 10^307: the largest exponent taken
      {"2.2250738585072014E-308", "DOBL", 2.2250738585072014E-308},
      {"1E999", "DOBL", 0.0},
  };
  for (const Caso& c : casos) {
    std::string t(4, ' ');
    int e = 0;
    float r = 0;
    double d = -1;
    ASSERT_EQ(LeeNumero(0, c.texto, 1, static_cast<int>(std::strlen(c.texto)), t, e, r, d), 0)
        << c.texto;
    EXPECT_EQ(t, c.tipo) << c.texto;
    EXPECT_EQ(d, c.doble) << c.texto;
  }
  for (const char* t : {"nan", "-inf", "0x1A", "1e5.5", "1E5E5", "1,5"}) {
    std::string tipo(4, ' ');
    int e = 0;
    float r = 0;
    double d = 0;
    EXPECT_EQ(LeeNumero(0, t, 1, static_cast<int>(std::strlen(t)), tipo, e, r, d), 1) << t;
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

// Each line's items at each width hold their own text and blanks only, whatever the lines
// before them held there (also after the save slot put an earlier line back).
TEST_F(Items, UnaLineaNoConservaNadaDeLasAnteriores) {
  const std::string largo = std::string(30, 'L') + "ARGA" + std::string(40, 'Z');
  auto comprueba = [&](int i, const std::string& texto) {
    const auto& il = itemsLinea;
    EXPECT_EQ(il.Texto4Item[i], rellena(texto, 4)) << i << " " << texto;
    EXPECT_EQ(il.Texto8Item[i], rellena(texto, 8)) << i << " " << texto;
    EXPECT_EQ(il.Texto12Item[i], rellena(texto, 12)) << i << " " << texto;
    EXPECT_EQ(il.Texto24Item[i], rellena(texto, 24)) << i << " " << texto;
    EXPECT_EQ(il.Texto48Item[i], rellena(texto, 48)) << i << " " << texto;
    EXPECT_EQ(il.Texto80Item[i], rellena(texto, 80)) << i << " " << texto;
  };
  interpreta(largo + " 12345678901234567 " + largo.substr(0, 20));
  comprueba(1, largo);
  comprueba(2, "12345678901234567");
  GuardaRecuperaLinea("GUARDAR");
  interpreta("7 AB");
  comprueba(1, "7");
  comprueba(2, "AB");
  comprueba(3, "");
  EXPECT_EQ(itemsLinea.TipoItem[3], "    ");
  GuardaRecuperaLinea("RECUPERAR");
  comprueba(1, largo);
  interpreta("1");
  comprueba(1, "1");
  comprueba(2, "");
  comprueba(3, "");
  interpreta("123456789 ABCDEFGHIJKLMNOPQRSTUVWXY");
  comprueba(1, "123456789");
  comprueba(2, "ABCDEFGHIJKLMNOPQRSTUVWXY");
}

// The items are the parts of the line between its separators (blanks, commas, tabs, zero
// bytes), a quoted text from its quote to the one that closes it, a list from its brace to the
// closing one, each read at its widths: the kinds and the texts of forms where the splitting
// could go wrong, written out by hand.
TEST_F(Items, LasPartesDeLaLinea) {
  struct Caso {
    std::string linea;
    std::vector<std::pair<std::string, const char*>> items;  // the text (cut at 80), its kind
  };
  const std::string largo = std::string(26, 'W') + "0123456789" + std::string(50, 'K');  // 86
  const Caso casos[] = {
      {"12,AB\t-3.5D2 ,x", {{"12", "ENTE"}, {"AB", "ALFA"}, {"-3.5D2", "DOBL"}, {"x", "ALFA"}}},
      {std::string("7") + '\0' + "8", {{"7", "ENTE"}, {"8", "ENTE"}}},
      {"12abc 1E5x -x .5.5 +", {{"12abc", "ALFA"}, {"1E5x", "ALFA"}, {"-x", "ALFA"}, {".5.5", "ALFA"}, {"+", "ALFA"}}},
      {"\"Viento, X\" 'a b',3 \"\" {1 2,3}4",
       {{"\"Viento, X", "TIRA"}, {"'a b", "TIRA"}, {"3", "ENTE"}, {"\"", "COMN"}, {"{1 2,3", "LISA"}, {"4", "ENTE"}}},
      {largo + " 5", {{largo.substr(0, 80), "    "}, {"5", "ENTE"}}},
      {std::string(97, ' ') + "123", {{"123", "ENTE"}}},  // the last item ends at the line's end
      {std::string(96, ' ') + "{1 2", {{"{1 2", "LISA"}}},  // an open list runs to the end
  };
  const auto& il = itemsLinea;
  for (const Caso& c : casos) {
    interpreta(c.linea);
    ASSERT_EQ(il.NItems, static_cast<int>(c.items.size())) << c.linea;
    for (int i = 1; i <= il.NItems; ++i) {
      const std::string& texto = c.items[i - 1].first;
      EXPECT_EQ(il.TipoItem[i], c.items[i - 1].second) << c.linea << " " << i;
      EXPECT_EQ(il.Texto4Item[i], rellena(texto, 4)) << c.linea << " " << i;
      EXPECT_EQ(il.Texto8Item[i], rellena(texto, 8)) << c.linea << " " << i;
      EXPECT_EQ(il.Texto12Item[i], rellena(texto, 12)) << c.linea << " " << i;
      EXPECT_EQ(il.Texto24Item[i], rellena(texto, 24)) << c.linea << " " << i;
      EXPECT_EQ(il.Texto80Item[i], rellena(texto, 80)) << c.linea << " " << i;
    }
    // Past the line's items, and at index 0, every text is blank.
    for (int i : {0, il.NItems + 1, kMaxItems}) EXPECT_EQ(il.Texto12Item[i], std::string(12, ' ')) << c.linea;
  }
  EXPECT_EQ(il.DoblItem[1], 0);  // the open list is no number
  interpreta("12,AB\t-3.5D2 ,x");
  EXPECT_EQ(il.DoblItem[3], -350.0);
  EXPECT_EQ(il.EntItem[1], 12);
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
  EXPECT_EQ(antes.Texto4Item[1], "A   ");  // a copy keeps its own line's texts
  GuardaRecuperaLinea("RECUPERAR");
  const auto& il = itemsLinea;
  EXPECT_EQ(il.LineaDatos, antes.LineaDatos);
  EXPECT_EQ(il.TipoItem, antes.TipoItem);
  EXPECT_EQ(il.EntItem, antes.EntItem);
  EXPECT_EQ(il.RealItem, antes.RealItem);
  EXPECT_EQ(il.DoblItem, antes.DoblItem);
  for (int i = 0; i <= kMaxItems; ++i) {
    EXPECT_EQ(il.Texto4Item[i], antes.Texto4Item[i]) << i;
    EXPECT_EQ(il.Texto8Item[i], antes.Texto8Item[i]) << i;
    EXPECT_EQ(il.Texto12Item[i], antes.Texto12Item[i]) << i;
    EXPECT_EQ(il.Texto80Item[i], antes.Texto80Item[i]) << i;
  }
  EXPECT_EQ(il.Texto8Item[4], "\"texto  ");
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
  // The line holds a number: it is not compared (result 1), and it is not run either.
  EXPECT_EQ(ComparaTextos("NUEVA", linea, coincide), 1);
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
