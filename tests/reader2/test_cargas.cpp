// Load states, their titles, kinds and self weight, and nodal loads with their generation.
#include "analysis/analysis.h"
#include "entorno.h"

namespace korvane::prueba {
namespace {

using V = std::vector<int>;
using D = std::vector<double>;

// Tests of the load reader MLCARG. A test places its nodes first, because a load on a node that
// the node table lacks is refused, then gives the data text, runs MLCARG and reads back the arrays
// it left in the store.
class Cargas : public Lector2 {
 protected:
  // The six components of every loaded node of state nn, node by node.
  std::vector<std::pair<int, std::array<double, 6>>> cargas(int estado) {
    // NOMBRE joins the two letters and the state number, so state 1 is kept in NC01 and FN01.
    std::string nc, fn;
    EXPECT_EQ(NOMBRE("NC", estado, nc), 0) << estado;
    EXPECT_EQ(NOMBRE("FN", estado, fn), 0) << estado;
    const V n = enteros(nc.c_str());
    const D f = dobles(fn.c_str());
    std::vector<std::pair<int, std::array<double, 6>>> r;
    // NC sets the number of rows, and FN holds six values in a row for each of them: component j
    // of the k-th loaded node is at 6k + j, so Y of the second node is f[7]. With NC absent the
    // result is an empty list.
    for (std::size_t k = 0; k < n.size(); ++k) {
      std::array<double, 6> c{};
      for (int j = 0; j < 6; ++j) c[j] = f[6 * k + j];
      r.push_back({n[k], c});
    }
    return r;
  }
  // Here x equals the node number, unlike nudosEnLinea, and node i is in row i of COOR.
  void nudos1a(int n) {
    std::vector<Nudo> l;
    for (int i = 1; i <= n; ++i) l.push_back({i, {double(i), 0, 0}});
    nudos(l);
  }
};

using C6 = std::array<double, 6>;

TEST_F(Cargas, CelosiaTriangular) {
  nudos({{1, {0, 0, 0}}, {2, {4, 0, 0}}, {3, {4, 3, 0}}});
  datosDe("truss2d.kvz");
  MLCARG();
  ASSERT_EQ(EstadoProceso, 0) << avisosArchivo();
  EXPECT_EQ(Contadores.NECS, 1);
  EXPECT_EQ(forma("TICA"), (std::array<int, 3>{6, 1, 1}));
  EXPECT_EQ(enteros("TICA"), (V{1, 0, 0, 0, 0, 0}));
  // Twenty words of 4 characters make the 80 characters of a title.
  EXPECT_EQ(forma("TIHC"), (std::array<int, 3>{1, 20, 1}));
  EXPECT_EQ(filaTexto("TIHC", 1), rellena("Carga en el nudo 3", 80));
  // The fixture gives no self weight, yet the gravity vector exists and is zero.
  EXPECT_EQ(dobles("VGRA"), (D{0, 0, 0}));
  EXPECT_EQ(forma("NC01"), (std::array<int, 3>{1, 1, 1}));
  EXPECT_EQ(cargas(1), (std::vector<std::pair<int, C6>>{{3, {10, -20, 0, 0, 0, 0}}}));
  // The shared arrays lie under the shared pair; the gravity vectors under the model's.
  EXPECT_TRUE(enCompartido([] { return hay("TICA") && hay("TIHC") && !hay("VGRA"); }));
}

TEST_F(Cargas, GeneracionEnDosDirecciones) {
  nudos1a(30);
  // L 4 2 0 -1 makes four loads in all, the written one included, with the node number rising by 2
  // and the components by (0, -1): nodes 1, 3, 5, 7 with Y from -10 down to -13.
  datos(">CARGAS\nESTADO\nCARGAS EN NUDOS\n1 0 -10 L 4 2 0 -1\n>FIN\n");
  MLCARG();
  ASSERT_EQ(EstadoProceso, 0) << avisosArchivo() << errores();
  EXPECT_EQ(cargas(1), (std::vector<std::pair<int, C6>>{{1, {0, -10, 0, 0, 0, 0}},
                                                         {3, {0, -11, 0, 0, 0, 0}},
                                                         {5, {0, -12, 0, 0, 0, 0}},
                                                         {7, {0, -13, 0, 0, 0, 0}}}));
  reinicia();
  nudos1a(30);
  datos(">CARGAS\nESTADO\nCARGAS EN NUDOS\n1 0 -10 L 4 2 0 -1\nP 3 10 0 0\n>FIN\n");
  MLCARG();
  ASSERT_EQ(EstadoProceso, 0) << avisosArchivo() << errores();
  const auto c = cargas(1);
  V orden;
  for (const auto& k : c) orden.push_back(k.first);
  EXPECT_EQ(orden, (V{1, 11, 21, 3, 13, 23, 5, 15, 25, 7, 17, 27}));
  // The P copies run fastest, so the integer division k / 3 is the step along L: k = 4 is node 13,
  // step 1, with Y = -11.
  for (std::size_t k = 0; k < c.size(); ++k) EXPECT_EQ(c[k].second[1], -10.0 - double(k / 3));
  EXPECT_EQ(enteros("TICA")[0], 12);
}

TEST_F(Cargas, GeneracionEnTresDireccionesYSusAvisos) {
  nudos1a(120);
  datos(">CARGAS\nESTADO\nCARGAS EN NUDOS\n1 1 L 2 1\nP 2 10\nE 2 100\n"
        "3 1 L 1\n>FIN\n");
  MLCARG();
  ASSERT_EQ(EstadoProceso, 0) << avisosArchivo() << errores();
  V orden;
  for (const auto& k : cargas(1)) orden.push_back(k.first);
  EXPECT_EQ(orden, (V{1, 101, 11, 111, 2, 102, 12, 112, 3}));
  // An increment written as a word would generate other loads than those meant: each such item
  // is a data error of its line, which the load then fails by.
  reinicia();
  nudos1a(120);
  // The count is compared with its value before the load, so the check holds whatever it started
  // from.
  const int antes = ErroresDatos();
  // The items are counted from the start of the line: X is the fifth, in the place of the node
  // step, and Y the seventh, in the place of the Y increment. The 0 between them is valid, hence
  // two errors.
  datos(">CARGAS\nESTADO\nCARGAS EN NUDOS\n3 1 L 1 X 0 Y\n>FIN\n");
  MLCARG();
  EXPECT_EQ(ErroresDatos(), antes + 2);
  const std::string e = errores();
  EXPECT_TRUE(en(e, "   El dato 5 (X), el incremento de la numeración (generación lineal), debe ser un número entero")) << e;
  EXPECT_TRUE(en(e, "   El dato 7 (Y), el incremento de la componente Y (generación lineal), debe ser un número")) << e;
}

TEST_F(Cargas, FactoresSumandosDesplazamientoYSumas) {
  nudos1a(120);
  // Two loads on node 12 add up in one row, -10 - 5 = -15. FACT 2 doubles X of node 5 and leaves Y
  // as written, and a bare FACT ends it. SUMA 0 0 3 leaves Z at 0 on node 6, whose line gives X
  // alone. MODI NUDO 100 moves 7, 8 and 9 to 107, 108 and 109.
  datos(">CARGAS\nESTADO\nCARGAS EN NUDOS\n12 0 -10\n12 0 -5\nFACT 2\n5 1 1\nFACT\n"
        "SUMA 0 0 3\n6 1\nSUMA\nMODI NUDO 100\n7 1\n8 1 2 3 4 5 6 7\n9\n>FIN\n");
  MLCARG();
  ASSERT_EQ(EstadoProceso, 0) << avisosArchivo() << errores();
  EXPECT_EQ(cargas(1), (std::vector<std::pair<int, C6>>{{12, {0, -15, 0, 0, 0, 0}},
                                                         {5, {2, 1, 0, 0, 0, 0}},
                                                         {6, {1, 0, 0, 0, 0, 0}},
                                                         {107, {1, 0, 0, 0, 0, 0}},
                                                         {108, {1, 2, 3, 4, 5, 6}},
                                                         {109, {0, 0, 0, 0, 0, 0}}}));
  // Neither notice stops the load: the seventh value of node 8 is dropped, and node 9, written
  // with no component, keeps a row of zeros.
  EXPECT_TRUE(en(avisosArchivo(), "Se han introducido mas componentes de carga que GDL tiene el nudo."));
  EXPECT_TRUE(en(errores(), "No se ha introducido ninguna componente de  la carga"));
}

TEST_F(Cargas, ListasDeNudos) {
  nudos1a(10);
  datos("*PARAMETROS GENERALES\nAPOYOS = {2 a 4}\n>CARGAS\nESTADO\nCARGAS EN NUDOS\n"
        "{7, 9} 0 0 -1\nAPOYOS 1\n>FIN\n");
  // The parameters are read before the loads because the load line uses the list APOYOS by its
  // name; 2 a 4 includes both ends.
  LecParamsG("INIP");
  ASSERT_EQ(EstadoProceso, 0) << avisosArchivo();
  MLCARG();
  ASSERT_EQ(EstadoProceso, 0) << avisosArchivo() << errores();
  V orden;
  for (const auto& k : cargas(1)) orden.push_back(k.first);
  EXPECT_EQ(orden, (V{7, 9, 2, 3, 4}));
}

TEST_F(Cargas, EstadosTitulosPesoYBloques) {
  nudos1a(3);
  // States are numbered by their order, so the first one, written as 3, becomes 1. The gravity
  // vector is taken from the line after PESO: state 2 gets 0 0 0, not the -9.8 on the PESO line
  // itself.
  datos(">CARGAS\nestado 3 \"Viento X\"\nPESO\n0 0 -1\nESTADO 2 \"Viento X\"\n"
        "Cargas en nudos\n1 1\nPESO 0 0 -9.8\n0 0 0\nESTADO 3 7\n>FIN\n");
  MLCARG();
  ASSERT_EQ(EstadoProceso, 0) << avisosArchivo();
  EXPECT_EQ(Contadores.NECS, 3);
  EXPECT_EQ(filaTexto("TIHC", 1), rellena("Viento X", 80));
  EXPECT_EQ(filaTexto("TIHC", 2), rellena("Viento X", 80));
  // The 7 after the state number is not in quotes and does not become a title.
  EXPECT_EQ(filaTexto("TIHC", 3), std::string(80, ' '));
  // TICA columns: loaded nodes and self weight of each state.
  EXPECT_EQ(enteros("TICA"), (V{0, 1, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  // VGRA (3, 3) column by column: X, Y, Z of the three states.
  EXPECT_EQ(dobles("VGRA"), (D{0, 0, 0, 0, 0, 0, -1, 0, 0}));
  const std::string a = avisosArchivo();
  EXPECT_TRUE(en(a, "** ATENCION: La numeracion del estado es incorrecta (  3)")) << a;
  EXPECT_TRUE(en(a, "  Se cambia al número correcto (  1)")) << a;
  EXPECT_TRUE(en(a, "Se ha introducido un vector gravedad nulo\npara el estado de carga   2")) << a;
  EXPECT_TRUE(en(a, "Los valores de la línea PESO no se leen")) << a;
}

TEST_F(Cargas, TituloDeMasDeOchentaCaracteres) {
  nudos1a(1);
  const std::string largo(90, 'x');
  datos(">CARGAS\nESTADO \"" + largo + "\"\n>FIN\n");
  MLCARG();
  ASSERT_EQ(EstadoProceso, 0);
  EXPECT_EQ(filaTexto("TIHC", 1), std::string(80, 'x'));
}

TEST_F(Cargas, LineasQueNoSeLeenSeAvisan) {
  nudos1a(3);
  datos(">CARGAS\nsuelta\nESTADO\nCARGAS EN NUDOS\n1 1\nPESO\n0 0 -1\nOTRA COSA\n"
        "CARGAS EN NUDOS\n2 5\nESTADO\nCARGAS EN NUDOS\nNADA\n3 7\n>FIN\n");
  MLCARG();
  ASSERT_EQ(EstadoProceso, 0);
  // The second block of state 1 follows an unknown line and is not read, but every line
  // that was passed over is named; an unknown word inside a block is passed over too.
  EXPECT_EQ(cargas(1), (std::vector<std::pair<int, C6>>{{1, {1, 0, 0, 0, 0, 0}}}));
  EXPECT_EQ(cargas(2), (std::vector<std::pair<int, C6>>{{3, {7, 0, 0, 0, 0, 0}}}));
  const std::string a = avisosArchivo();
  // The file name before the text and the line break after it tie the match to the whole line, so
  // a short one such as 2 5 cannot match inside another message.
  for (const char* l : {"suelta", "OTRA COSA", "CARGAS EN NUDOS", "2 5", "NADA"})
    EXPECT_TRUE(en(a, std::string(".kvz: ") + l + "\n")) << l << "\n" << a;
}

TEST_F(Cargas, SeccionAusenteYVacia) {
  nudos1a(1);
  datos(">COMBINACIONES\n>FIN\n");
  MLCARG();
  EXPECT_EQ(EstadoProceso, 0);
  EXPECT_TRUE(en(avisosArchivo(), "No se ha encontrado la instrucción >CARGAS"));
  EXPECT_FALSE(hay("TIHC"));
  // The store is not restarted here: the earlier load without a section made no arrays, so the
  // absences below still tell something.
  datos(">CARGAS\n>FIN\n");
  MLCARG();
  EXPECT_EQ(EstadoProceso, 0);
  EXPECT_EQ(Contadores.NECS, 0);
  EXPECT_FALSE(hay("TIHC"));
  EXPECT_FALSE(hay("TICA"));
  EXPECT_FALSE(hay("VGRA"));
  // A block with no load: no arrays and the notice naming the state.
  datos(">CARGAS\nESTADO\nCARGAS EN NUDOS\nFACT 2\n>FIN\n");
  MLCARG();
  EXPECT_EQ(EstadoProceso, 0);
  EXPECT_FALSE(hay("NC01"));
  // The state itself counts, so TICA exists with zero loaded nodes even though NC01 was not made.
  EXPECT_EQ(enteros("TICA")[0], 0);
  EXPECT_TRUE(en(errores(), " * ATENCION * El estado    1 no incluye cargas en nudos"));
}

TEST_F(Cargas, Errores) {
  struct Caso {
    const char* lineas;
    const char* mensaje;
  } casos[] = {
      {"4 1 0 0", "   Nodo cargado:     4, superior al nodo máximo:     3"},
      {"2 1 0 0", "   Nodo cargado:     2, no definido en las coordenadas"},
      {"1 0 -10 L 3 1", "   Nodo cargado:     2, no definido en las coordenadas"},
      {"1 0 -10 L 2 -1", "   Nodo cargado:     0, no definido en las coordenadas"},
      {"MODI NUDO -1\n1 5", "   El número del nudo debe ser positivo"},
      {"1.5 5", "El dato 1 (1.5), el número de los nudos cargados, debe ser un número entero o una lista"},
      {"1 5 X", "El dato 3 (X), la componente 2 del vector de cargas, debe ser un número"},
      {"BARRA", ""},  // skipped with its warning: no error
  };
  // Nodes 1 and 3 exist and 2 is a gap, so 4 is above the highest number while 2 is below it but
  // undefined. Generated numbers are checked as well: L 3 1 from node 1 fails at 2, and L 2 -1
  // reaches 0.
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.lineas);
    reinicia();
    nudos({{1, {0, 0, 0}}, {3, {1, 0, 0}}});
    // The valid load 3 1 after the case shows that a good line does not rescue a block with an
    // error, and gives the BARRA case something to load.
    datos(std::string(">CARGAS\nESTADO\nCARGAS EN NUDOS\n") + k.lineas + "\n3 1\n>FIN\n");
    MLCARG();
    const std::string todo = avisosArchivo() + errores();
    // An empty message marks the case that must load without error.
    if (*k.mensaje == 0) {
      EXPECT_EQ(EstadoProceso, 0) << todo;
      continue;
    }
    EXPECT_EQ(EstadoProceso, 1) << todo;
    EXPECT_TRUE(en(todo, k.mensaje)) << todo;
    EXPECT_TRUE(en(todo, "** ERROR ** En lectura de cargas")) << todo;
    EXPECT_FALSE(hay("NC01"));
    EXPECT_FALSE(hay("FN01"));
  }
  // The load on a missing node names the line.
  reinicia();
  nudos({{1, {0, 0, 0}}, {3, {1, 0, 0}}});
  datos(">CARGAS\nESTADO\nCARGAS EN NUDOS\n2 1 0 0\n>FIN\n");
  MLCARG();
  EXPECT_TRUE(en(avisosArchivo(), "   Línea: 2 1 0 0")) << avisosArchivo();
}

// The loaded nodes of a block end in the store, whose free words bound them whatever the heap
// budget of the analysis; past the bound each further load is refused, and the refusal is
// said once.
TEST_F(Cargas, LaCapacidadVieneDelAlmacenYSuRechazoSeDiceUnaVez) {
  PonMemoriaDisponibleMD(100'000);  // a budget of 250 loaded nodes by the heap's measure
  nudos1a(400);
  std::string lineas;
  for (int n = 1; n <= 400; ++n) lineas += std::to_string(n) + " 1\n";
  datos(">CARGAS\nESTADO\nCARGAS EN NUDOS\n" + lineas + ">FIN\n");
  MLCARG();
  EXPECT_EQ(EstadoProceso, 0) << errores();
  EXPECT_EQ(cargas(1).size(), 400u);

  // The store is opened by hand because reinicia would make it large again; the counters,
  // EstadoProceso and the prefix must then be set as reinicia does.
  ASSERT_EQ(INICMD(60'000), 0);  // about 500 loaded nodes fit in this store
  IniEstadoModelo();
  IniEstadoResultados();
  EstadoProceso = 0;
  ASSERT_EQ(PONPREF("Pemo", "90"), 0);
  nudos1a(1000);
  lineas.clear();
  for (int n = 1; n <= 1000; ++n) lineas += std::to_string(n) + " 1\n";
  datos(">CARGAS\nESTADO\nCARGAS EN NUDOS\n" + lineas + ">FIN\n");
  MLCARG();
  // The budget is changed back here because TearDown does not touch it.
  PonMemoriaDisponibleMD(-1);
  EXPECT_EQ(EstadoProceso, 1);
  const std::string e = errores();
  std::size_t veces = 0;
  // Hundreds of the 1000 loads are past the bound, so a message for each refusal would show up as
  // a large count.
  for (std::size_t q = e.find("nudos cargados\n"); q != std::string::npos;
       q = e.find("nudos cargados\n", q + 1))
    ++veces;
  EXPECT_EQ(veces, 1u) << e;
  EXPECT_TRUE(en(avisosArchivo() + e, "** ERROR ** En lectura de cargas"));
  EXPECT_FALSE(hay("NC01"));
}

// A second block of one kind in a state replaces the first, and the user is told which.
TEST_F(Cargas, UnSegundoBloqueSustituyeAlPrimeroYSeAvisa) {
  nudos1a(3);
  datos(">CARGAS\nESTADO\nCARGAS EN NUDOS\n1 5\nPESO\n0 0 -1\nCARGAS EN NUDOS\n2 7\n"
        "PESO\n0 0 -2\nESTADO\nCARGAS EN NUDOS\n3 1\n>FIN\n");
  MLCARG();
  ASSERT_EQ(EstadoProceso, 0) << avisosArchivo();
  EXPECT_EQ(cargas(1), (std::vector<std::pair<int, C6>>{{2, C6{7, 0, 0, 0, 0, 0}}}));
  // VGRA has a row per state, so with two states Z of state 1 is the fifth value: the -2 of the
  // second block, not the sum -3.
  EXPECT_EQ(dobles("VGRA"), (D{0, 0, 0, 0, -2, 0}));
  const std::string a = avisosArchivo();
  EXPECT_TRUE(en(a, "* ATENCION * El estado de carga  1 tiene otro bloque de cargas en nudos,\n"
                    "  que sustituye al anterior. Línea: CARGAS EN NUDOS\n"))
      << a;
  EXPECT_TRUE(en(a, "* ATENCION * El estado de carga  1 tiene otro bloque de peso propio,\n"
                    "  que sustituye al anterior. Línea: PESO\n"))
      << a;
  // A first block in state 2 is no repetition, though state 1 already had blocks of that kind.
  EXPECT_FALSE(en(a, "El estado de carga  2 tiene otro")) << a;
}

TEST_F(Cargas, MasDeNoventaYNueveEstados) {
  nudos1a(1);
  std::string t = ">CARGAS\n";
  // Each state loads node 1 with its own number, so the value 99 in state 99 shows that the
  // omitted state 100 did not overwrite it.
  for (int s = 1; s <= 100; ++s) t += "ESTADO " + std::to_string(s) + "\nCARGAS EN NUDOS\n1 " + std::to_string(s) + "\n";
  datos(t + ">FIN\n");
  MLCARG();
  ASSERT_EQ(EstadoProceso, 0) << avisosArchivo();
  EXPECT_EQ(Contadores.NECS, 99);
  EXPECT_EQ(forma("TIHC")[0], 99);
  EXPECT_EQ(forma("TICA")[1], 99);
  EXPECT_EQ(cargas(99), (std::vector<std::pair<int, C6>>{{1, {99, 0, 0, 0, 0, 0}}}));
  const std::string e = errores();
  EXPECT_TRUE(en(e, "Se ha sobrepasado el maximo numero de estados admisibles (  99)")) << e;
  EXPECT_TRUE(en(e, "   Se omite el estado 100 y los siguientes")) << e;
  EXPECT_TRUE(en(e, "   Línea: ESTADO 100")) << e;
}

TEST_F(Cargas, BloquesDeOtrosLectores) {
  // Bar and thermal blocks go to their readers; without one the block is refused.
  nudos1a(1);
  datos(">CARGAS\nESTADO\nCARGAS EN BARRAS\n1 1\n>FIN\n");
  MLCARG();
  EXPECT_EQ(EstadoProceso, 1);
  EXPECT_TRUE(en(avisosArchivo(), "La lectura de cargas en barras no está disponible"));
  reinicia();
  nudos1a(1);
  // A static variable can be used in the lambda without a capture; it is set to zero apart because
  // its initialiser runs once per process, even if the test is repeated.
  static int llamadas = 0;
  llamadas = 0;
  FijaLectorCargasTermicas([](int estado, int componentes, int& pendiente, int& error) {
    ++llamadas;
    EXPECT_EQ(estado, llamadas);
    EXPECT_EQ(componentes, 6);
    // The reader takes lines until one opens a section or a state. That line is already read, so
    // pendiente = 1 hands it back to MLCARG; otherwise the second ESTADO would be lost and NECS
    // would not reach 2.
    while (LeeLineaDatos() == 0 && !(itemsLinea.Texto4Item[1][0] == '>' ||
                                     modelo2::palabra4(1) == "ESTA")) {
    }
    pendiente = 1;
    error = 0;
  });
  // Both headings, TERMICAS and CARGAS TERMICAS, lead to the same reader, which is called once for
  // each state.
  datos(">CARGAS\nESTADO\nTERMICAS\n1 50.0\nESTADO\nCARGAS TERMICAS\n2 5\n>FIN\n");
  MLCARG();
  EXPECT_EQ(EstadoProceso, 0) << avisosArchivo();
  EXPECT_EQ(llamadas, 2);
  EXPECT_EQ(Contadores.NECS, 2);
}

}  // namespace
}  // namespace korvane::prueba
