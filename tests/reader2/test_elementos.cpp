// Element groups, connectivity and generation, lengths and areas.
#include <cmath>

#include "entorno.h"

namespace korvane::prueba {
namespace {

using V = std::vector<int>;
using D = std::vector<double>;

class Elementos : public Lector2 {};

TEST_F(Elementos, CelosiaTriangular) {
  nudos({{1, {0, 0, 0}}, {2, {4, 0, 0}}, {3, {4, 3, 0}}});
  datosDe("truss2d.kvz");
  MLELEM();
  ASSERT_EQ(EstadoProceso, 0) << avisosArchivo();
  const auto& c = Contadores;
  EXPECT_EQ(c.NE, 3);
  EXPECT_EQ(c.NGE, 1);
  EXPECT_EQ(c.mayorGrupo, 3);
  EXPECT_EQ(c.hayBNAE, 1);
  EXPECT_EQ(c.tipoGrupo[0], 1);
  EXPECT_EQ(flagsModelo.SinElementos, 1);
  EXPECT_EQ(forma("IGRU"), (std::array<int, 3>{4, 1, 1}));
  EXPECT_EQ(enteros("IGRU"), (V{1, 3, 0, 2}));
  // Columns: nodes I, J, material, property set, auxiliary node, design number.
  EXPECT_EQ(forma("IE01"), (std::array<int, 3>{3, 6, 1}));
  EXPECT_EQ(enteros("IE01"), (V{1, 2, 1, 2, 3, 3, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0}));
  // Default reference points: off the bar by d = |dX|+|dY|+|dZ| along Y, or along -X for the
  // bar 2-3 that runs along +Y: (0,4,0), (4-3,0,0), (0,7,0).
  EXPECT_EQ(dobles("CA01"), (D{0, 1, 0, 4, 0, 7, 0, 0, 0}));
  // Lengths 4, 3 and 5 under the shared pair.
  EXPECT_EQ(dobles("LONG"), (D{4, 3, 5}));
  // The section ended at the load title, which stays the current line.
  EXPECT_EQ(std::string(recorta(itemsLinea.Texto8Item[1])), ">CARGAS");
}

TEST_F(Elementos, PlacaDeDosCuadrilateros) {
  nudos({{1, {0, 0, 0}}, {2, {1, 0, 0}}, {3, {2, 0, 0}},
         {4, {0, 1, 0}}, {5, {1, 1, 0}}, {6, {2, 1, 0}}});
  datosDe("plate.kvz");
  MLELEM();
  ASSERT_EQ(EstadoProceso, 0) << avisosArchivo();
  EXPECT_EQ(enteros("IGRU"), (V{3, 2, 1, 4}));
  EXPECT_EQ(Contadores.hayEPTP, 1);
  EXPECT_EQ(Contadores.subtipoGrupo[0], 1);
  EXPECT_EQ(forma("IE01"), (std::array<int, 3>{2, 8, 1}));
  EXPECT_EQ(enteros("IE01"), (V{1, 2, 2, 3, 5, 6, 4, 5, 1, 1, 1, 1, 0, 0, 0, 0}));
  EXPECT_FALSE(hay("CA01"));  // plane groups have no reference points
  EXPECT_EQ(dobles("LONG"), (D{1, 1}));  // unit squares
}

TEST_F(Elementos, PlacaEnSentidoHorarioEsNegativa) {
  // (0,0), (0,1), (2,1), (2,0) runs clockwise: det1 = det2 = -2.
  nudos({{1, {0, 0, 0}}, {2, {0, 1, 0}}, {3, {2, 1, 0}}, {4, {2, 0, 0}}});
  datos(">ELEMENTOS\nGRUPO EPTP\n1 1 2 3 4 1 1\n>FIN\n");
  MLELEM();
  EXPECT_EQ(EstadoProceso, 1);
  const std::string e = errores();
  // A fault of the data, said with its vertices and what to mend; no unrecoverable error.
  EXPECT_TRUE(en(e, "** ERROR ** El elemento 1 tiene área negativa o nula: dé sus cuatro vértices en sentido antihorario,\n"
                    "   sin tres en línea. Sus vértices:\n   nudo 1 (0.000000, 0.000000)\n   nudo 2 (0.000000, 1.000000)\n"))
      << e;
  EXPECT_FALSE(en(e, "irrecuperable")) << e;
  EXPECT_EQ(dobles("LONG"), (D{2}));  // the size is still written: |det1/2| + |det2/2|
}

TEST_F(Elementos, AreasLongitudesYDegenerados) {
  // The area of (0,0),(2,0),(2,1),(0,1) is 2; four nodes on one line have det1 + det2 = 0.
  nudos({{1, {0, 0, 0}}, {2, {2, 0, 0}}, {3, {2, 1, 0}}, {4, {0, 1, 0}},
         {5, {3, 0, 0}}, {6, {4, 0, 0}}, {7, {0, 0, 0}}, {8, {3, 4, 12}}});
  datos(">ELEMENTOS\nGRUPO EPTP\n1 1 2 3 4 1 1\n>FIN\n");
  MLELEM();
  ASSERT_EQ(EstadoProceso, 0);
  EXPECT_EQ(dobles("LONG"), (D{2}));

  reinicia();
  nudos({{1, {0, 0, 0}}, {2, {1, 0, 0}}, {3, {2, 0, 0}}, {4, {3, 0, 0}}, {5, {0, 0, 0}},
         {6, {3, 4, 12}}});
  datos(">ELEMENTOS\nGRUPO EPTP\n1 1 2 3 4 1 1\n>FIN\n");
  MLELEM();
  EXPECT_EQ(EstadoProceso, 1);
  EXPECT_TRUE(en(errores(), "El elemento 1 tiene área negativa o nula")) << errores();

  // Bars and plane elements in one model: each group keeps its own layout.
  reinicia();
  nudos({{1, {0, 0, 0}}, {2, {2, 0, 0}}, {3, {2, 1, 0}}, {4, {0, 1, 0}}, {5, {0, 0, 0}},
         {6, {3, 4, 12}}});
  datos(">ELEMENTOS\nGRUPO BNA\n1 5 6 1 1\nGRUPO EPTP\n2 1 2 3 4 1 1\n>FIN\n");
  MLELEM();
  ASSERT_EQ(EstadoProceso, 0) << avisosArchivo() << errores();
  EXPECT_EQ(enteros("IGRU"), (V{1, 1, 0, 2, 3, 1, 1, 4}));
  EXPECT_EQ(dobles("LONG"), (D{13, 2}));
}

TEST_F(Elementos, PuntoDeReferenciaDeLasBarras) {
  struct Caso {
    const char* linea;
    std::array<double, 3> punto;
    int auxiliar;
  } casos[] = {
      {"1 1 2 1 1", {-5, 0, 0}, 0},               // (0,0,0)-(0,5,0): along Y, -X side
      {"1 2 1 1 1", {5, 5, 0}, 0},                // (0,5,0)-(0,0,0): +X side
      {"1 1 3 1 1", {0, 7, 0}, 0},                // (0,0,0)-(4,0,3): d = 7 along Y
      {"1 1 2 1 1 0 0 CAR 0 0 1", {0, 0, 1}, 0},  // relative to the first node
      {"1 1 2 1 1 0 0 CA 7 8 9", {7, 8, 9}, 0},   // absolute
      {"1 1 2 1 1 3 0", {4, 0, 3}, 3},            // the auxiliary node
      {"1 1 2 1 1 3 0 CA 7 8 9", {7, 8, 9}, 0},   // CA wins and clears the auxiliary node
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.linea);
    reinicia();
    nudos({{1, {0, 0, 0}}, {2, {0, 5, 0}}, {3, {4, 0, 3}}});
    datos(std::string(">ELEMENTOS\nGRUPO 1 BNA\n") + k.linea + "\n>FIN\n");
    MLELEM();
    ASSERT_EQ(EstadoProceso, 0) << avisosArchivo();
    EXPECT_EQ(dobles("CA01"), (D{k.punto[0], k.punto[1], k.punto[2]}));
    EXPECT_EQ(enteros("IE01")[4], k.auxiliar);
  }
  // A bar from (0,0,0) to (3,4,12) is 13 long.
  reinicia();
  nudos({{1, {0, 0, 0}}, {2, {3, 4, 12}}});
  datos(">ELEMENTOS\nGRUPO BNA\n1 1 2 1 1\n>FIN\n");
  MLELEM();
  EXPECT_EQ(dobles("LONG"), (D{13}));
}

TEST_F(Elementos, GeneracionYDesplazamientos) {
  std::vector<Nudo> n;
  for (int i : {1, 2, 3, 4, 5, 11, 12, 13, 14, 15, 21, 22, 23, 24, 25})
    n.push_back({i, {double(i % 10), double(i / 10), 0}});
  nudos(n);
  datos(">ELEMENTOS\nGRUPO BNA\n1 1 2 1 1 0 0 L 4 1 1 1\n"
        "GRUPO 2 BNA\nMODI CONE 10 20\nMODI MATE 2\n5 1 2 1 1\n>FIN\n");
  MLELEM();
  ASSERT_EQ(EstadoProceso, 0) << avisosArchivo();
  // Bars (1,2), (2,3), (3,4), (4,5); the offsets make 1 2 into 11 22, material 3.
  EXPECT_EQ(enteros("IE01"), (V{1, 2, 3, 4, 2, 3, 4, 5, 1, 1, 1, 1, 1, 1, 1, 1,
                                0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(enteros("IGRU"), (V{1, 4, 0, 2, 1, 1, 0, 2}));
  EXPECT_EQ(enteros("IE02"), (V{11, 22, 3, 1, 0, 0}));
  EXPECT_EQ(Contadores.NE, 5);
  // The reference vector of the base bar (0,1,0) carried to every generated bar.
  const D ca = dobles("CA01");
  for (int r = 0; r < 4; ++r) {
    EXPECT_EQ(ca[r], r + 1);  // node r + 1 stands at x = r + 1
    EXPECT_EQ(ca[4 + r], 1);
  }
}

TEST_F(Elementos, GeneracionEnTresDirecciones) {
  std::vector<Nudo> n;
  for (int i : {1, 2, 3, 11, 12, 13, 101, 102, 103, 111, 112, 113})
    n.push_back({i, {double(i % 10), double(i / 10 % 10), double(i / 100)}});
  nudos(n);
  datos(">ELEMENTOS\nGRUPO BNA\n1 1 2 1 1 0 0 L 2 1 1 1\nP 2 2 10 10\nE 2 4 100 100\n>FIN\n");
  MLELEM();
  ASSERT_EQ(EstadoProceso, 0) << avisosArchivo() << errores();
  // Rows 1 + (k-1) + 2(m-1) + 4(l-1); nodes moved by 1, 10 and 100.
  const V ie = enteros("IE01");
  ASSERT_EQ(ie.size(), 48u);
  EXPECT_EQ(V(ie.begin(), ie.begin() + 8), (V{1, 2, 11, 12, 101, 102, 111, 112}));
  EXPECT_EQ(V(ie.begin() + 8, ie.begin() + 16), (V{2, 3, 12, 13, 102, 103, 112, 113}));
}

// Passes that write one element row again (element increment 0) leave the last pass only,
// however many are asked for; passes beyond the room are refused at once.
TEST_F(Elementos, GeneracionQueRepiteUnaFilaOSeSaleDelEspacio) {
  nudos({{1, {0, 0, 0}}, {2, {1, 0, 0}}, {3, {2, 0, 0}}});
  datos(">ELEMENTOS\nGRUPO 1 BNA\n1 1 2 1 1 0 0 L 2000000000 0 0 0\nP 2000000000 0 0 0\n>FIN\n");
  MLELEM();
  // The one row holds the base bar; the numbering past it draws the usual warning only.
  const V ie = enteros("IE01");
  ASSERT_GE(ie.size(), 2u);
  EXPECT_EQ(V(ie.begin(), ie.begin() + 2), (V{1, 2}));

  reinicia();
  nudos({{1, {0, 0, 0}}, {2, {1, 0, 0}}, {3, {2, 0, 0}}});
  datos(">ELEMENTOS\nGRUPO 1 BNA\n1 1 2 1 1 0 0 L 2000000000 1 0 0\n"
        "P 2000000000 -1 0 0\n>FIN\n");
  MLELEM();
  EXPECT_EQ(EstadoProceso, 1);
  EXPECT_NE(errores().find("Memoria insuficiente para almacenar"), std::string::npos) << errores();
}

TEST_F(Elementos, GrupoSinElementosNoDetieneLasLongitudes) {
  nudosEnLinea(3);
  datos(">ELEMENTOS\nGRUPO BNA\nGRUPO BNA\n1 1 3 1 1\n>FIN\n");
  MLELEM();
  ASSERT_EQ(EstadoProceso, 0) << avisosArchivo();
  EXPECT_EQ(enteros("IGRU"), (V{1, 0, 0, 2, 1, 1, 0, 2}));
  EXPECT_FALSE(hay("IE01"));
  EXPECT_EQ(dobles("LONG"), (D{2}));
  MCI_QZKV();
  EXPECT_EQ(EstadoProceso, 0) << avisosArchivo() << errores();
  EXPECT_EQ(enCompartido([] { return enteros("INFE"); }), (V{1, 3, 1, 1, 0, 0}));
}

TEST_F(Elementos, DosGruposNumeradosSeguidos) {
  nudosEnLinea(20);
  datos(">ELEMENTOS\nGRUPO BNA\n1 1 2 1 1 0 0 L 10 1 1 1\nGRUPO BNA\n"
        "11 12 13 1 1 0 0 L 5 1 1 1\n>FIN\n");
  MLELEM();
  ASSERT_EQ(EstadoProceso, 0) << avisosArchivo();
  EXPECT_EQ(Contadores.NE, 15);
  EXPECT_EQ(Contadores.NGE, 2);
  EXPECT_EQ(Contadores.mayorGrupo, 10);
  EXPECT_EQ(forma("IGRU"), (std::array<int, 3>{4, 2, 1}));
  EXPECT_EQ(forma("IE02")[0], 5);
  const D l = dobles("LONG");
  ASSERT_EQ(l.size(), 15u);
  for (double v : l) EXPECT_EQ(v, 1.0);
}

TEST_F(Elementos, NumerosRepetidosSoloAvisan) {
  nudosEnLinea(4);
  datos(">ELEMENTOS\nGRUPO BNA\n1 1 2 1 1\n2 2 3 1 1\n2 3 4 1 1\n>FIN\n");
  MLELEM();
  ASSERT_EQ(EstadoProceso, 0);
  EXPECT_TRUE(en(avisosArchivo(), "Se han definido       3 elementos, y se ha numerado hasta el       2"));
  EXPECT_EQ(Contadores.NE, 2);
  EXPECT_EQ(enteros("IE01"), (V{1, 3, 2, 4, 1, 1, 1, 1, 0, 0, 0, 0}));  // the later line wins
}

// Element numbers that leave rows empty would give elements without nodes; a number before
// the group's first element would be written outside the group.
TEST_F(Elementos, HuecosYFilasAnterioresSeRechazan) {
  std::vector<Nudo> n;
  for (int i = 1; i <= 30; ++i) n.push_back({i, {double(i), 0, 0}});
  nudos(n);
  datos(">ELEMENTOS\nGRUPO BNA\n1 1 2 1 1 0 0 L 4 1 1 1\nP 3 10 10 10\n>FIN\n");
  MLELEM();
  EXPECT_EQ(EstadoProceso, 1);
  const std::string a = avisosArchivo();
  EXPECT_TRUE(en(a, "Se han definido      12 elementos, y se ha numerado hasta el      24")) << a;
  EXPECT_TRUE(en(a, "Elementos sin definir en el grupo  1: del        5 al       10")) << a;
  EXPECT_TRUE(en(a, "Detectados    2 fallos")) << a;

  reinicia();
  nudos(n);
  datos(">ELEMENTOS\nGRUPO BNA\n1 1 2 1 1\n2 2 3 1 1\nGRUPO BNA\n1 3 4 1 1\n"
        "MODI ELEM -10\n15 3 4 1 1\n>FIN\n");
  MLELEM();
  EXPECT_EQ(EstadoProceso, 1);
  EXPECT_TRUE(en(avisosArchivo(), "anterior al primero del grupo")) << avisosArchivo();
  EXPECT_TRUE(en(avisosArchivo(), "Detectados    2 fallos"));
}

TEST_F(Elementos, LineasDeGrupo) {
  struct Caso {
    const char* grupo;
    int estado;
    std::vector<int> igru;  // empty: no IGRU check
    const char* mensaje;    // in the warnings or errors file
    const char* linea = "1 1 2 1 1";
  } casos[] = {
      {"GRUPO 3 BNA", 0, {1, 1, 0, 2}, "La numeracion del grupo es incorrecta (   3)"},
      {"grupo 1 epdp 8", 0, {3, 1, 2, 8}, "", "1 1 2 3 4 5 6 7 8 1 1"},
      // Plane elements have 4 nodes unless the line gives 4 to 8.
      {"GRUPO 1 EPTP", 0, {3, 1, 1, 4}, "", "1 1 2 3 4 1 1"},
      {"GRUPO 1 EPTP 3", 1, {}, "El dato 4 (3), los nudos de cada elemento del grupo 1, debe ser un número de nudos de 4 a 8"},
      {"GRUPO 1 EPTP 9", 1, {}, "El dato 4 (9), los nudos de cada elemento del grupo 1, debe ser un número de nudos de 4 a 8"},
      // A type word that is none of the kinds says which they are.
      {"GRUPO BNAE", 1, {}, "El dato 2 (BNAE), el tipo de elementos del grupo 1, debe ser una de las palabras BNA BNR EPTP EPDP"},
      {"GRUPO 1 EPXX", 1, {}, "El dato 3 (EPXX), el tipo de elementos del grupo 1, debe ser una de las palabras BNA BNR EPTP EPDP"},
      {"GRUPO 1 BNR", 1, {}, "barras de nudos rígidos (BNR) no está disponible"},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.grupo);
    reinicia();
    std::vector<Nudo> n;
    for (int i = 1; i <= 8; ++i) n.push_back({i, {std::cos(i * 0.785), std::sin(i * 0.785), 0}});
    nudos(n);
    datos(std::string(">ELEMENTOS\n") + k.grupo + "\n" + k.linea + "\n>FIN\n");
    MLELEM();
    EXPECT_EQ(EstadoProceso, k.estado) << avisosArchivo() << errores();
    if (!k.igru.empty()) {
      EXPECT_EQ(enteros("IGRU"), k.igru);
    }
    const std::string todo = avisosArchivo() + errores();
    EXPECT_TRUE(en(todo, k.mensaje)) << todo;
    // A group that is not taken is named with its line: its elements are not read.
    if (k.estado == 1 && std::string(k.grupo).find("BNR") == std::string::npos) {
      EXPECT_TRUE(en(todo, std::string(".kvz:\n   ") + k.grupo + "\n")) << todo;
      EXPECT_TRUE(en(todo, "no admitido; se omiten sus elementos")) << todo;
    }
  }
}

TEST_F(Elementos, ElementoSobreNudoInexistente) {
  nudosEnLinea(3);
  datos(">ELEMENTOS\nGRUPO BNA\n1 1 2 1 1\n2 2 7 1 1\n>FIN\n");
  MLELEM();
  EXPECT_EQ(EstadoProceso, 1);
  const std::string a = avisosArchivo();
  EXPECT_TRUE(en(a, "   2 2 7 1 1\n   El nudo 7 del elemento no está definido")) << a;  // the line is named
  EXPECT_TRUE(en(a, "** ERROR ** En lectura de elementos")) << a;
  // A generated node beyond the highest one stops the generation with its message.
  reinicia();
  nudosEnLinea(3);
  datos(">ELEMENTOS\nGRUPO BNA\n1 1 2 1 1 0 0 L 5 1 1 1\n>FIN\n");
  MLELEM();
  EXPECT_EQ(EstadoProceso, 1);
  EXPECT_TRUE(en(avisosArchivo(), "Nodo de conexión generado:      4 para elemento:      3"))
      << avisosArchivo();
}

TEST_F(Elementos, MasDeNoventaYNueveGrupos) {
  nudosEnLinea(2);
  std::string t = ">ELEMENTOS\n";
  for (int g = 1; g <= 100; ++g) t += "GRUPO BNA\n" + std::to_string(g) + " 1 2 1 1\n";
  datos(t + ">FIN\n");
  MLELEM();
  ASSERT_EQ(EstadoProceso, 0) << avisosArchivo();
  EXPECT_EQ(Contadores.NGE, 99);
  EXPECT_EQ(Contadores.NE, 99);
  EXPECT_EQ(Contadores.tipoGrupo[98], 1);
  EXPECT_EQ(forma("IGRU"), (std::array<int, 3>{4, 99, 1}));
  const std::string e = errores();
  EXPECT_TRUE(en(e, "Se ha sobrepasado el maximo numero de grupos admisibles (  99)")) << e;
  EXPECT_TRUE(en(e, "Se omite el grupo  100 y los siguientes")) << e;
}

TEST_F(Elementos, SeccionAusenteVaciaOCortada) {
  nudosEnLinea(2);
  datos(">CARGAS\n>FIN\n");
  MLELEM();
  EXPECT_EQ(EstadoProceso, 0);
  EXPECT_EQ(flagsModelo.SinElementos, 1);
  EXPECT_FALSE(hay("IGRU"));
  EXPECT_TRUE(en(avisosArchivo(), "No se ha encontrado la instrucción >ELEMENTOS"));

  flagsModelo.SinElementos = 0;
  datos(">ELEMENTOS\nGRUPO BNA\nGRUPO BNA\n>FIN\n");
  MLELEM();
  EXPECT_EQ(EstadoProceso, 1);
  EXPECT_EQ(flagsModelo.SinElementos, 0);
  EXPECT_TRUE(en(avisosArchivo(), "   No se han definido elementos"));

  EstadoProceso = 0;
  datos(">ELEMENTOS\nGRUPO BNA\n1 1 2 1 1\n");  // the file ends inside the section
  MLELEM();
  EXPECT_EQ(EstadoProceso, 1);
  EXPECT_TRUE(en(avisosArchivo(), "** ERROR ** En lectura de elementos\n   Línea ")) << avisosArchivo();
}

TEST_F(Elementos, FallosDeValoresYLineasIgnoradas) {
  nudosEnLinea(3);
  datos(">ELEMENTOS\nsuelta 1 2\nGRUPO BNA\n1 1 2 -1 1\n2 2 3 1 1 0 0 X\nMODI INFO EJES\n"
        "3 0 3 1 1\nOTRA\n4 1 3 1 1\n>FIN\n");
  MLELEM();
  EXPECT_EQ(EstadoProceso, 1);
  const std::string a = avisosArchivo(), e = errores();
  EXPECT_TRUE(en(a, "   1 1 2 -1 1\n   El número del material debe ser positivo")) << a;
  EXPECT_TRUE(en(a, "   2 2 3 1 1 0 0 X\n   El dato 8 (X), después de la información de diseño, debe ser el identificador de generación lineal (L)")) << a;
  EXPECT_TRUE(en(e, "Faltan datos para MODIFICAR INFORMACION de EJES locales. Se ignora")) << e;
  EXPECT_TRUE(en(e, "   3 0 3 1 1\n   El número de nudo 0 del elemento debe ser positivo")) << e;
  // Lines that no reader takes are named, before and after the group.
  EXPECT_TRUE(en(a, "Línea no reconocida en ELEMENTOS. Se ignora\n   Línea ")) << a;
  EXPECT_TRUE(en(a, ".kvz: suelta 1 2\n")) << a;
  EXPECT_TRUE(en(a, ".kvz: 4 1 3 1 1\n")) << a;
  EXPECT_TRUE(en(a, "Detectados    4 fallos")) << a;
}

TEST_F(Elementos, LongitudesSobreElAlmacen) {
  // Lengths computed again reuse LONG; a bar on a node the coordinates lack is reported.
  nudosEnLinea(3);
  datos(">ELEMENTOS\nGRUPO BNA\n1 1 2 1 1\n2 2 3 1 1\n>FIN\n");
  MLELEM();
  ASSERT_EQ(EstadoProceso, 0);
  int antes = 0, despues = 0;
  enCompartido([&] { return BUSCA("LONG", antes); });
  MLONG();
  enCompartido([&] { return BUSCA("LONG", despues); });
  EXPECT_EQ(antes, despues);
  EXPECT_EQ(dobles("LONG"), (D{1, 1}));
  int ie = 0;
  ASSERT_EQ(BUSCA("IE01", ie), 0);
  enteroMD(ie + 1) = 7;  // bar 2 from node 7
  MLONG();
  EXPECT_EQ(EstadoProceso, 1);
  EXPECT_TRUE(en(avisosArchivo(), "   elemento 2, nudos 7 y 3\nEn cálculo de longitudes y áreas")) << avisosArchivo();
}

}  // namespace
}  // namespace korvane::prueba
