// The rules of each model section, on small data files.
#include <cmath>
#include <filesystem>
#include <sstream>

#include "reader/entorno.h"

namespace korvane::prueba {
namespace {

class Secciones : public ConModelo {
 protected:
  // A model of the control block and the given sections.
  int modelo(const std::string& secciones) { return carga(kControl + secciones); }
  // Row r (1-based) of a (n, m) array stored by columns.
  static std::vector<double> fila(const std::vector<double>& a, int n, int m, int r) {
    std::vector<double> f;
    for (int k = 0; k < m; ++k) f.push_back(a[(r - 1) + static_cast<std::size_t>(n) * k]);
    return f;
  }
};

TEST_F(Secciones, CoordinatesOrderScaleOffsetAndNumbering) {
  ASSERT_EQ(modelo(">COORDENADAS\n"
                   "30 3 0 0\n10 1 0 0\n20 2 0 0\n"
                   "FACT 1000\nSUMA 0 0 5\n"
                   "40 1 2\n"                 // X scaled; Z not given: 0, not SUMA
                   "FACT 1 1 1\nSUMA 0 0 0\n"
                   "XYZ 1 2 3\n"              // not a line of the section
                   "MODI NUDO 100\n5 7 8 9\n" // node 105
                   "MODI NUDO\n"              // no value: the offset stays
                   "1 4 5 6 L 4\n"            // no increment: all four on node 101
                   ">FIN\n"),
            0)
      << avisos();
  EXPECT_EQ(Contadores.NU, 6);
  EXPECT_EQ(Contadores.NUMAX, 105);
  const std::vector<double> coor = dobles("COOR");
  const double esperado[6][3] = {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {1000, 2, 0}, {4, 5, 6}, {7, 8, 9}};
  for (int r = 1; r <= 6; ++r)
    EXPECT_EQ(fila(coor, 6, 3, r), std::vector<double>(esperado[r - 1], esperado[r - 1] + 3)) << r;
  const std::vector<int> nudi = enteros("NUDI");
  EXPECT_EQ(nudi[9], 1);
  EXPECT_EQ(nudi[19], 2);
  EXPECT_EQ(nudi[29], 3);
  EXPECT_EQ(nudi[39], 4);
  EXPECT_EQ(nudi[100], 5);
  EXPECT_EQ(nudi[104], 6);
  EXPECT_EQ(std::count(nudi.begin(), nudi.end(), 0), 105 - 6);
  EXPECT_TRUE(hayAviso("Faltan datos para MODIFICAR NUDOS. Se ignora"));
  EXPECT_TRUE(hayAviso("Línea no reconocida en >COORDENADAS. Se ignora"));
  EXPECT_TRUE(hayAviso(" del archivo " + archivoModelo() + ": XYZ 1 2 3"));
}

TEST_F(Secciones, CoordinateLineFaults) {
  struct Caso {
    const char* linea;
    const char* mensaje;
  };
  const Caso casos[] = {
      {"1.5 0 0 0", "El número de nudo debe ser entero * 1.5"},
      {"-3 0 0 0", "El número de nudo debe ser positivo * -3"},
      {"1 0 0 0 X", "Después de las coordenadas, sólo se puede incluir"},
      {"1 0 0 0 L 0 1", "El número de nudos a generar debe ser positivo"},
      {"1 0 0 0 L 2 1 A", "El incremento de X debe ser un número"},
      {"2000000 0 0 0", "Memoria insuficiente para almacenar la numeracion del nudo"},
      // Numbers that leave the integers or fall to 0 are refused, naming the node line.
      {"10 0 0 0 L 5 -5 1 0 0", "El nudo generado 0 no tiene número positivo"},
      {"1 0 0 0 L 3 2147483647", "numeracion del nudo 2147483648"},
      {"MODI NUDO 2147483647\n5 0 0 0", "numeracion del nudo 2147483652"},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.linea);
    nuevaCarga();
    EXPECT_EQ(modelo(std::string(">COORDENADAS\n") + k.linea + "\n>FIN\n"), 1);
    EXPECT_TRUE(hayAviso(k.mensaje)) << avisos();
  }
}

// A direction with the number increment 0 names one node in every pass, each pass writing over
// the one before: the last pass stands, however many there are.
TEST_F(Secciones, AGenerationThatRepeatsItsNodesKeepsTheLastPass) {
  ASSERT_EQ(modelo(">COORDENADAS\n1 0 0 0 L 2000000000 0 1 0 0\nP 3 10 0 2 0\n"
                   ">RESTRICCIONES\n1 DX L 2000000000 0\nP 2000000000 0\nE 2000000000 0\n>FIN\n"),
            0)
      << avisos();
  EXPECT_EQ(Contadores.NU, 3);
  // X of the last pass: (2000000000 - 1) x 1; then Y 0, 2 and 4 for the nodes 1, 11 and 21.
  EXPECT_EQ(dobles("COOR"), (std::vector<double>{1999999999, 1999999999, 1999999999, 0, 2, 4, 0, 0, 0}));
  EXPECT_EQ(enteros("NUDR"), std::vector<int>{1});
  EXPECT_EQ(enteros("IGDR"), (std::vector<int>{1, 0, 0, 0, 0, 0}));
}

TEST_F(Secciones, RestraintsAddUpAndGenerate) {
  ASSERT_EQ(modelo(">COORDENADAS\n1 0 0 0 L 6 1 1 0 0\n"
                   ">RESTRICCIONES\n"
                   "5 DX\n5 gz\n"       // two lines, one row; lower case
                   "1 DX DY L 3 2\n"    // nodes 1, 3, 5
                   "4\n"                // nothing
                   "{2, 6} DZ\n"        // a list of nodes
                   ">FIN\n"),
            0)
      << avisos();
  EXPECT_EQ(enteros("NUDR"), (std::vector<int>{5, 1, 3, 2, 6}));
  EXPECT_EQ(enteros("IGDR"), (std::vector<int>{1, 1, 0, 0, 0, 1,  // 5
                                               1, 1, 0, 0, 0, 0,  // 1
                                               1, 1, 0, 0, 0, 0,  // 3
                                               0, 0, 1, 0, 0, 0,  // 2
                                               0, 0, 1, 0, 0, 0}));
  // A word that is no restraint, or an item that is no word, would leave the node free where
  // the user meant to hold it: a data error of its line, and the load fails.
  for (const char* linea : {"3 XX", "3 DX 2", "3 DX DYY"}) {
    SCOPED_TRACE(linea);
    nuevaCarga();
    EXPECT_EQ(modelo(std::string(">COORDENADAS\n1 0 0 0 L 6 1 1 0 0\n>RESTRICCIONES\n") + linea + "\n>FIN\n"), 1);
    EXPECT_TRUE(hayAviso("   " + std::string(linea) + "\n   El dato ")) << avisos();
    EXPECT_TRUE(hayAviso("debe ser una de las restricciones DX DY DZ GX GY GZ")) << avisos();
  }
}

TEST_F(Secciones, RestraintsOnAllNodesAndBeforeAnyNode) {
  ASSERT_EQ(modelo(">COORDENADAS\n3 0 0 0\n1 1 0 0\n>RESTRICCIONES\nTODO DX DY DZ\n>FIN\n"), 0);
  EXPECT_EQ(enteros("NUDR"), (std::vector<int>{1, 3}));
  nuevaCarga();
  EXPECT_EQ(modelo(">RESTRICCIONES\nTODO DX\n>FIN\n"), 1);
  EXPECT_TRUE(hayAviso("Opcion TODO no valida antes de definir nudos"));
  EXPECT_TRUE(hayAviso("** ERROR ** En lectura de restricciones de Puntos Nodales"));
  // A node alone restrains nothing, and a line of an unknown word is named as it is passed over:
  // no restraint at all, so no arrays and the completeness warning.
  nuevaCarga();
  EXPECT_EQ(modelo(">COORDENADAS\n1 0 0 0\n>RESTRICCIONES\n1\nAPOYO DX\n>FIN\n"), 0);
  EXPECT_EQ(Contadores.NNR, 0);
  EXPECT_FALSE(existe("NUDR"));
  EXPECT_FALSE(existe("IGDR"));
  EXPECT_TRUE(hayAviso("Línea no reconocida en >RESTRICCIONES. Se ignora\n   Línea ")) << avisos();
  EXPECT_TRUE(hayAviso(" del archivo " + archivoModelo() + ": APOYO DX")) << avisos();
  EXPECT_TRUE(hayAviso("No se han definido restricciones de gdl de Puntos Nodales"));
  // Node numbers beyond the integers name no node of the model.
  for (const char* lineas : {"1 DX L 3 2147483647\n", "MODI NUDO 2147483647\n1 DX\n"}) {
    SCOPED_TRACE(lineas);
    nuevaCarga();
    EXPECT_EQ(modelo(std::string(">COORDENADAS\n1 0 0 0\n>RESTRICCIONES\n") + lineas + ">FIN\n"), 1);
    EXPECT_TRUE(hayAviso("Restricción en el nudo 2147483648, que no está definido")) << avisos();
  }
}

TEST_F(Secciones, MaterialsByValues) {
  ASSERT_EQ(modelo(">MATERIALES\n"
                   "1 2.1E8 0 0.3\n"                          // G from E and Nu
                   "2 2.1E8 8.0E7 0 78.5 1.2E-5 2.75E5\n"     // Nu from E and G
                   "3 1.0E8 0 0 1 1 1 2 3\n"                  // both 0 stay 0
                   "FOO 1 2\n"                                // ignored, with a warning
                   "MODI MATE 3\n"
                   "{1, 2} 5.0E7 0 0.25\n"                    // materials 4 and 5
                   ">FIN\n"),
            0)
      << avisos();
  ASSERT_EQ(Contadores.NPM, 5);
  const std::vector<double> m = dobles("PROM");
  const double E = 2.1e8, nu = 0.3;
  const std::vector<double> m1 = fila(m, 5, 8, 1), m2 = fila(m, 5, 8, 2), m3 = fila(m, 5, 8, 3);
  EXPECT_NEAR(m1[1], E * 0.5 / (1 + nu), 1e-6 * E);
  for (int k = 3; k < 8; ++k) EXPECT_EQ(m1[k], 0.0) << k;
  EXPECT_NEAR(m2[2], E * 0.5 / 8.0e7 - 1.0, 1e-6);  // 0.3125
  EXPECT_NEAR(m2[6], 2.75e5, 1e-1);
  EXPECT_NEAR(m2[7], 2.75e5, 1e-1);
  EXPECT_EQ(m3[1], 0.0);
  EXPECT_EQ(m3[2], 0.0);
  EXPECT_NEAR(m3[6], 2.0, 1e-6);
  EXPECT_NEAR(m3[7], 3.0, 1e-6);
  for (int r : {4, 5}) EXPECT_NEAR(fila(m, 5, 8, r)[1], 5.0e7 * 0.5 / 1.25, 1.0) << r;
  EXPECT_TRUE(hayAviso("Línea no reconocida en >MATERIALES. Se ignora"));
}

TEST_F(Secciones, MaterialFaultsStopTheLoad) {
  struct Caso {
    const char* lineas;
    const char* mensaje;
  };
  const Caso casos[] = {
      {"1 2.1E8 0 0.3\n3 2.1E8 0 0.3\n", "Numeración no válida: falta el material 2"},
      {"1001 2.1E8 0 0.3\n", "Disponible: 1000, necesaria: 1001"},
      {"1 -2.1E8 0 0.3\n", "El módulo de elasticidad longitudinal debe ser >= 0.0"},
      {"1 2.1E8 0 0.3 1 1 -5\n", "El límite elástico para pandeo debe ser >= 0.0"},
      {"0 2.1E8 0 0.3\n", "El número de materiales debe ser > 0"},
      {"1 2.1E8 x 0.3\n", "El dato 3 (x), el valor 2 del material, debe ser un número"},
      {"1 NOHAY S235\n", "No existe el archivo del material: NOHAY"},
      {"1 ACERO S999\n", "No existe el material   :ACERO S999"},
      {"MODI MATE 2147483647\n5 2.1E8 0 0.3\n", "Disponible: 1000, necesaria: 2147483652"},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.lineas);
    nuevaCarga();
    EXPECT_EQ(modelo(std::string(">MATERIALES\n") + k.lineas + ">FIN\n"), 1);
    EXPECT_TRUE(hayAviso(k.mensaje)) << avisos();
    EXPECT_TRUE(hayAviso("** ERROR ** En la lectura de datos de análisis"));
  }
}

TEST_F(Secciones, PropertiesByValuesAndTheirNames) {
  ASSERT_EQ(modelo(">PROPIEDADES\n"
                   "1 0.01\n"
                   "2 0.02 0.001 0.002 1E-6 2E-6 3E-6 0.1 0.2 0.3 0.01 VIGA TIPO\n"
                   "3 0.03 IPE_200\n"
                   "4 0.04 \"Pilar principal\"\n"
                   ">FIN\n"),
            0)
      << avisos();
  ASSERT_EQ(Contadores.NPG, 4);
  const std::vector<double> p = dobles("PROE");
  std::vector<double> uno(22, 0.0);
  uno[0] = 0.01;
  EXPECT_EQ(fila(p, 4, 22, 1), uno);
  const std::vector<double> dos = fila(p, 4, 22, 2);
  const double valores[10] = {0.02, 0.001, 0.002, 1E-6, 2E-6, 3E-6, 0.1, 0.2, 0.3, 0.01};
  const int columnas[10] = {1, 2, 3, 4, 5, 6, 13, 14, 15, 16};
  for (int i = 0; i < 10; ++i) EXPECT_NEAR(dos[columnas[i] - 1], valores[i], 1e-9 * valores[i]) << i;
  for (int c : {7, 8, 9, 10, 11, 12, 17, 18, 19, 20, 21, 22}) EXPECT_EQ(dos[c - 1], 0.0) << c;
  EXPECT_EQ(textos("EPRE"), (std::vector<std::string>{"-       ", "VIGA    ", "IPE     ", "-       ",
                                                      "-       ", "TIPO    ", "200     ", "Pilar pr"}));
}

// Every entry of the shipped catalogues is reached in both forms a line may name it in: the
// family and the entry as two words, and, where the two fit in one word of 12 characters,
// joined by "_" (TUBV_60.3x4); a longer name (LC 200x100.15) has the two-word form alone.
TEST_F(Secciones, EveryShippedCatalogueEntryIsReachedInBothForms) {
  namespace fs = std::filesystem;
  PonCarpetaCatalogos("");
  for (const char* seccion : {"Perfiles", "Materiales"}) {
    for (const auto& f : fs::directory_iterator(CarpetaCatalogos() + "/" + seccion)) {
      const std::string familia = f.path().stem().string();
      SCOPED_TRACE(familia);
      std::istringstream in(bytesDe(f.path().string()));
      std::vector<std::string> entradas;
      for (std::string l; std::getline(in, l);) {
        if (l.empty() || l[0] == '!' || l[0] == ' ') continue;
        const std::string w = l.substr(0, l.find(' '));
        if (w != "PERF" && w != "CALI" && w != "RELA") entradas.push_back(w);
      }
      ASSERT_FALSE(entradas.empty());
      const bool perfiles = std::string(seccion) == "Perfiles";
      std::string lineas = perfiles ? ">PROPIEDADES\n" : ">MATERIALES\n";
      int k = 0;
      for (const std::string& e : entradas) {
        EXPECT_LE(e.size(), 12u) << e;
        lineas += std::to_string(++k) + " " + familia + " " + e + "\n";
        lineas += std::to_string(++k) + " " + (familia.size() + 1 + e.size() <= 12 ? familia + "_" : familia + " ") + e + "\n";
      }
      nuevaCarga();
      ASSERT_EQ(modelo(lineas + ">FIN\n"), 0) << avisos();
      const std::vector<double> v = dobles(perfiles ? "PROE" : "PROM");
      const int columnas = static_cast<int>(v.size()) / k;
      for (int r = 1; r <= k; r += 2)
        EXPECT_EQ(fila(v, k, columnas, r), fila(v, k, columnas, r + 1)) << entradas[r / 2];
    }
  }
}

// The set number takes the offset; a profile turned -90 degrees exchanges its axes as +90 does.
TEST_F(Secciones, PropertyOffsetAndAProfileTurnedBack) {
  ASSERT_EQ(modelo(">PROPIEDADES\nMODI PROP 1\n0 IPE 200 -90\n>FIN\n"), 0) << avisos();
  ASSERT_EQ(Contadores.NPG, 1);
  const std::vector<double> p = dobles("PROE");
  // IPE 200: Iy 1943 cm4, Iz 142.4 cm4, Wy 194.3 cm3, Wz 28.47 cm3, exchanged.
  EXPECT_NEAR(p[4], 142.4e-8, 1e-14);
  EXPECT_NEAR(p[5], 1943e-8, 1e-14);
  EXPECT_NEAR(p[8], 28.47e-6, 1e-14);
  EXPECT_NEAR(p[9], 194.3e-6, 1e-14);
  EXPECT_EQ(p[21], -90.0);
}

TEST_F(Secciones, PropertyFaultsStopTheLoad) {
  struct Caso {
    const char* lineas;
    const char* mensaje;
  };
  const Caso casos[] = {
      {"", "No se han definido Propiedades Geométricas de elementos"},
      {"1 0.01\n2 0.01\n4 0.01\n", "falta el conjunto 3"},
      {"1 IPE 200 45\n", "Beta debe ser 0 o +90º o -90º"},
      {"1 -0.01\n", "El area de la seccion recta (o el espesor) debe ser positiva"},
      {"1 0.01 0 0 0 0 0 -1\n", "La dimensión b no puede ser negativa"},
      {"1 0.01 0 0 0 0 0 0 0 -1\n", "La dimensión D no puede ser negativa"},
      {"1.5 0.01\n", "El número del elemento debe ser entero"},
      {"1001 0.01\n", "máximo número de propiedades admisible 1000"},
      {"1 NOHAY 200\n", "No existe el archivo de la gama de perfiles: NOHAY"},
      {"1 DEMASIADOLARGO_200\n", "Especificación de gama incorrecta"},
      {"MODI PROP 2147483647\n5 0.01\n", "para almacenar 2147483652 propiedades"},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.lineas);
    nuevaCarga();
    EXPECT_EQ(modelo(std::string(">PROPIEDADES\n") + k.lineas + ">FIN\n"), 1);
    EXPECT_TRUE(hayAviso(k.mensaje)) << avisos();
  }
}

TEST_F(Secciones, AnalysisParameters) {
  auto bloque = [](const std::string& claves) {
    return "*PARAMETROS DE ANALISIS\n.>TIPO DE ANALISIS.\n" + claves + "\n.*.>.EOF.\n>FIN\n";
  };
  // With one simple load state, as the loads section would leave it.
  enganchesLECDAT.cargas = [] { Contadores.NECS = 1; };
  struct Caso {
    const char* claves;
    int estado;
    const char* mensaje;
    bool enBloque = true;  // refused while the block is read, naming its line
  };
  const Caso casos[] = {
      {"TIPAN = ESTG", 1, "Tipo de análisis:ESTG* no válido"},
      {"TIPAN = NOLI METAN = INCX", 1, "Método de análisis No Lineal:INCX* no válido"},
      {"TIPAN = LINE METAN = INCX", 0, ""},
      {"NINC = -1", 1, "Número de incrementos de carga:"},
      {"NINC = 0", 1, "Número de incrementos de carga:"},
      {"NEC = 0", 1, "Estado de carga del análisis No Lineal:"},
      {"TIPAN = NOLI NEC = 2", 1, "Estado de carga del análisis No Lineal: 2, no válido", false},
      {"TOLC = 0.0", 1, "Tolerancia del análisis No Lineal:"},
      {"GD = XX", 1, "Opción de grandes desplazamientos:XX  * no válida"},
      {"GFA = MRG", 1, "Opción de esfuerzo axil:MRG * no válida (se espera NO o FEST)"},
      // A number given to a word, a word longer than the field, and a final load factor that a
      // nonlinear analysis cannot reach are refused too, naming the values expected.
      {"GD = 1E999", 1, "El valor de GD (1E999) debe ser una de las palabras SI NO"},
      {"TIPAN = NOLIX", 1, "Tipo de análisis:NOLIX* no válido (se espera LINE o NOLI)"},
      {"TIPAN = NOLI FACM = -5", 1, "Factor de carga final del análisis No Lineal: -5.000000, no válido"},
      {"TIPAN = NOLI FACM = 1E999", 1, "Factor de carga final del análisis No Lineal:"},
      {"TIPAN = LINE FACM = -5", 0, ""},
      {"TIPAN = NOLI GD = SI GFA = FEST NINC = 10 FACM = 10.0", 0, ""},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.claves);
    limpiaMensajes();
    ASSERT_EQ(INICMD(4'000'000), 0);
    EXPECT_EQ(modelo(bloque(k.claves)), k.estado);
    if (*k.mensaje) {
      EXPECT_TRUE(hayAviso(k.mensaje)) << avisos();
      if (k.enBloque) {
        EXPECT_TRUE(hayAviso("** ERROR ** En la lectura de los parámetros de análisis"));
        EXPECT_TRUE(hayAviso(" del archivo " + archivoModelo() + ":\n   " + k.claves + "\n")) << avisos();
      }
    }
  }
  EXPECT_TRUE(mismaPalabra(Params.TIPAN, "NOLI"));
  EXPECT_TRUE(mismaPalabra(Params.METAN, "INCR"));  // not in the block: the default stays
  EXPECT_EQ(Params.NINC, 10);
  EXPECT_EQ(Params.FACM, 10.0);
  EXPECT_EQ(Params.TOLC, 0.001);
  EXPECT_TRUE(mismaPalabra(Params.GFA, "FEST"));
  // A number of the other kind is taken when it converts exactly; any other value fails the
  // load, naming the parameter and its line.
  struct Numero {
    const char* claves;
    int estado;
    int ninc;
    double facm;
    const char* mensaje;
  };
  const Numero numeros[] = {
      {"TIPAN = NOLI NINC = 4.0 FACM = 2", 0, 4, 2.0, ""},
      {"TIPAN = NOLI NINC = 4.0D0 FACM = 1.5E1", 0, 4, 15.0, ""},
      {"TIPAN = NOLI NINC = 4.5", 1, 0, 0.0,
       "Valor no válido del parámetro NINC: se espera un número entero"},
      {"TIPAN = NOLI NINC = DOS", 1, 0, 0.0, "parámetro NINC: se espera un número entero"},
      {"TIPAN = NOLI NINC = 3000000000", 1, 0, 0.0, "parámetro NINC: se espera un número entero"},
      {"TIPAN = NOLI FACM = DOS", 1, 0, 0.0, "parámetro FACM: se espera un número real"},
      {"TIPAN = NOLI NEC = 1.25", 1, 0, 0.0, "parámetro NEC: se espera un número entero"},
  };
  for (const Numero& k : numeros) {
    SCOPED_TRACE(k.claves);
    limpiaMensajes();
    ASSERT_EQ(INICMD(4'000'000), 0);
    EXPECT_EQ(modelo(bloque(k.claves)), k.estado);
    if (k.estado == 0) {
      EXPECT_EQ(Params.NINC, k.ninc);
      EXPECT_EQ(Params.FACM, k.facm);
      EXPECT_EQ(errores().find("tipo incorrecto"), std::string::npos) << errores();
    } else {
      EXPECT_TRUE(hayAviso(k.mensaje)) << avisos();
      EXPECT_TRUE(hayAviso(" del archivo " + archivoModelo() + ":\n   " + k.claves + "\n")) << avisos();
      EXPECT_TRUE(hayAviso("** ERROR ** En la lectura de los parámetros de análisis")) << avisos();
    }
  }
  // Without the section the defaults stand.
  limpiaMensajes();
  ASSERT_EQ(INICMD(4'000'000), 0);
  EXPECT_EQ(modelo(">FIN\n"), 0);
  EXPECT_TRUE(mismaPalabra(Params.TIPAN, "LINE"));
}

}  // namespace
}  // namespace korvane::prueba
