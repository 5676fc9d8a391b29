// Lists of integers: ranges, steps, continuation lines, the named-list table and the list
// between braces.
#include <gtest/gtest.h>

#include <climits>

#include "entorno.h"
#include "frame/frame.h"

using namespace korvane;

namespace {

using Valores = std::vector<int>;

class Listas : public prueba::ConDatos {
 protected:
  struct Leida {
    Valores valores;
    int estado;
  };
  // The list written from item 1 of the line, read with the given limits.
  Leida lee(const std::string& linea, int menor = INT_MIN, int mayor = INT_MAX, int hueco = 100) {
    itemsLinea.LineaDatos = rellena(linea, kLongLinea);
    InterpretaLinea();
    std::vector<int> v(hueco);
    int n = 0, estado = -1;
    LLISTA(1, v, n, menor, mayor, "SI", estado);
    v.resize(n);
    return {v, estado};
  }
};

TEST_F(Listas, RangosYPasos) {
  struct Caso {
    const char* linea;
    Valores valores;
    int estado;
  };
  const Caso casos[] = {
      {"1 a 5, 9", {1, 2, 3, 4, 5, 9}, 0},
      {"9 1 5", {1, 5, 9}, 0},                 // sorted
      {"10 a 1 SALTO -3", {1, 4, 7, 10}, 0},
      {"1 a 10 SALTO 4", {1, 5, 9}, 0},
      {"1 A 3 salto 2", {1, 3}, 0},            // any case of the words
      {"1 a 10 SALTOS 5", {1, 6}, 0},          // any word beginning SALT
      {"10 a 1", {}, 3},                        // wrong direction: the 10 is dropped
      {"1 a 10 SALTO 0", {}, 3},                // a step of 0 is refused the same way
      {"5 a 5", {5}, 0},
      {"a 5", {5}, 4},                          // range word first: 5 alone
      {"3 a", {}, 4},                           // range word last: the 3 is taken out
      {"1 a 5 SALTO", {1, 2, 3, 4, 5}, 5},      // step 1, then SALTO as an item of its own
      {"1 X 2", {1, 2}, 5},
      {"2, 2, 1", {1, 2, 2}, 0},
  };
  for (const Caso& c : casos) {
    const Leida l = lee(c.linea);
    EXPECT_EQ(l.valores, c.valores) << c.linea;
    EXPECT_EQ(l.estado, c.estado) << c.linea;
  }
}

TEST_F(Listas, AvisosDeLaLista) {
  lee("10 a 1");
  EXPECT_NE(avisos().find("* ATENCION * Datos contiguos del   2mal"), std::string::npos) << avisos();
  lee("a 5");
  EXPECT_NE(avisos().find("* ATENCION * Dato   1no es entero\n"), std::string::npos);
  lee("3 a");
  EXPECT_NE(avisos().find("* ATENCION * Dato   2no es entero.\n"), std::string::npos);
  lee("1 a 5 SALTO");
  EXPECT_NE(avisos().find("* ATENCION * Se asigna Salto = 1\n"), std::string::npos);
  lee("1 X 2");
  EXPECT_NE(avisos().find("* ATENCION * Dato  2 (ALFA) no válido. Se omite.\nLínea: 1 X 2\n"),
            std::string::npos);
  ReiniciaAvisos();
  itemsLinea.LineaDatos = rellena("1 X", kLongLinea);
  InterpretaLinea();
  std::vector<int> v(4);
  int n = 0, estado = 0;
  LLISTA(1, v, n, 0, 9, "NO", estado);  // silent
  EXPECT_EQ(estado, 5);
  EXPECT_EQ(avisos(), "");
}

TEST_F(Listas, LimitesYTodas) {
  EXPECT_EQ(lee("0 50 3", 1, 12).valores, (Valores{1, 3, 12}));
  EXPECT_EQ(lee("Todas", 1, 12).valores, (Valores{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
  EXPECT_EQ(lee("T", 3, 2).valores, Valores{});
  const Leida l = lee("1 a 20", INT_MIN, INT_MAX, 8);
  EXPECT_EQ(l.valores, (Valores{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(l.estado, 6);
  EXPECT_NE(avisos().find("* ATENCION * Lista demasiado larga\n  Solo caben      8numeros"),
            std::string::npos);
  // "Todas" over the whole integer range stops at the room there is.
  EXPECT_EQ(lee("Todas", INT_MIN, INT_MAX, 3).estado, 6);
}

TEST_F(Listas, LineasDeContinuacion) {
  datos("4 5 & esto se ignora\n: \n9\nSIGUIENTE\n");
  ASSERT_EQ(LeeLineaDatos(), 0);
  std::vector<int> v(10);
  int n = 0, estado = 0;
  LLISTA(1, v, n, INT_MIN, INT_MAX, "SI", estado);
  v.resize(n);
  EXPECT_EQ(v, (Valores{4, 5, 9}));
  EXPECT_EQ(estado, 0);
  ASSERT_EQ(LeeLineaDatos(), 0);
  EXPECT_EQ(recorta(itemsLinea.LineaDatos), "SIGUIENTE");

  // A list that starts on the next line, and one cut by the end of the file.
  datos("\n7 &\n");
  itemsLinea.LineaDatos = rellena("", kLongLinea);
  InterpretaLinea();
  LLISTA(1, v, n, INT_MIN, INT_MAX, "SI", estado);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(v[0], 7);
  EXPECT_EQ(EstadoProceso, 0);
}

TEST_F(Listas, ListasNombradas) {
  datos(
      "LISTNUD = 1 a 4\nAPOYOS = {10 a 1 SALTO -3}\nOTRA = APOYOS\nAPOYOS = {2}\n"
      "USO LISTNUD APOYOS OTRA\n");
  const auto l = lineas();
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(l[0].tipos, (std::vector<std::string>{"ALFA", "LIST", "LIST", "LIST"}));
  EXPECT_EQ(listasNombradas.NListas, 3);
  std::vector<int> v(10);
  int n = 0;
  ASSERT_EQ(RecuperaLista("LISTNUD", v, n), 0);
  EXPECT_EQ(Valores(v.begin(), v.begin() + n), (Valores{1, 2, 3, 4}));
  ASSERT_EQ(RecuperaLista("OTRA", v, n), 0);
  EXPECT_EQ(Valores(v.begin(), v.begin() + n), (Valores{1, 4, 7, 10}));
  ASSERT_EQ(RecuperaLista("APOYOS", v, n), 0);  // defined again: the new values
  EXPECT_EQ(Valores(v.begin(), v.begin() + n), Valores{2});
  int f = 0, i = 0, tam = 0;
  BuscaLista("APOYOS", f, i, tam);
  EXPECT_EQ(f, 1);
  EXPECT_EQ(i, 2);
  EXPECT_EQ(tam, 1);
  EXPECT_EQ(EstadoProceso, 0);

  std::vector<int> corto(2);
  EXPECT_EQ(RecuperaLista("OTRA", corto, n), 1);
  EXPECT_NE(avisos().find("Tamaño insuficiente para la lista:OTRA"), std::string::npos);
  EXPECT_EQ(RecuperaLista("NADA", v, n), 1);
  EXPECT_NE(avisos().find("No existe la lista:NADA\n** ERROR ** En recuperación de listas"),
            std::string::npos);
  EXPECT_EQ(EstadoProceso, 1);
}

TEST_F(Listas, ListasRechazadas) {
  struct Caso {
    const char* linea;
    const char* mensaje;
  };
  const Caso casos[] = {
      {"TODO = {1 2}", "Nombre de lista reservado: TODO"},
      {"VACIA = {}", "Lista vacía: VACIA"},
      {"MAL = {1 a 3", "Lista sin llave de cierre"},
      {"MAL = {10 a 1}", "Datos contiguos"},
  };
  for (const Caso& c : casos) {
    datos(std::string(c.linea) + "\nDESPUES\n");
    ReiniciaAvisos();
    EstadoProceso = 0;
    EXPECT_EQ(lineas().size(), 1u) << c.linea;  // the list is not read from the next line
    EXPECT_EQ(EstadoProceso, 1) << c.linea;
    EXPECT_NE(avisos().find(c.mensaje), std::string::npos) << c.linea << "\n" << avisos();
  }
}

// The values of a list live under the shared pair: an array of the caller's pair of the
// same name is left alone, and a shared array of the program is not taken over.
TEST_F(Listas, ListasEnElAlmacen) {
  datos("");
  ASSERT_EQ(PONPREF("Pemo", "90"), 0);
  int inicio = 0;
  ASSERT_EQ(CREA("NUDOS", "E", 3, 1, 1, inicio), 0);
  enteroMD(inicio) = 77;
  itemsLinea.LineaDatos = rellena("NUDOS = {4 5}", kLongLinea);
  InterpretaLinea();
  EXPECT_EQ(EstadoProceso, 0) << avisos();
  ASSERT_EQ(BUSCA("NUDOS", inicio), 0);
  EXPECT_EQ(enteroMD(inicio), 77);
  std::vector<int> v(4);
  int n = 0;
  ASSERT_EQ(RecuperaLista("NUDOS", v, n), 0);
  EXPECT_EQ(std::vector<int>(v.begin(), v.begin() + n), (std::vector<int>{4, 5}));
  std::string p1, p2;
  ASSERT_EQ(COGPREF(p1, p2), 0);
  EXPECT_EQ(p1, "Pemo");  // the caller's pair is back

  ASSERT_EQ(PONPREF("####", "####"), 0);
  ASSERT_EQ(CREA("LONG", "D", 2, 1, 1, inicio), 0);
  ASSERT_EQ(PONPREF("Pemo", "90"), 0);
  itemsLinea.LineaDatos = rellena("LONG = {1}", kLongLinea);
  InterpretaLinea();
  EXPECT_EQ(EstadoProceso, 1);
  EXPECT_NE(avisos().find("Nombre de lista ocupado por un dato del programa: LONG"), std::string::npos);
  int f = 0, i = 0, tam = 0;
  BuscaLista("LONG", f, i, tam);
  EXPECT_EQ(f, 0);
  ASSERT_EQ(PONPREF("####", "####"), 0);
}

TEST_F(Listas, CientoUnaListas) {
  datos("");
  for (int k = 1; k <= 101; ++k) {
    std::string linea = "LISTA";
    linea += std::to_string(k);
    linea += " = 1";
    itemsLinea.LineaDatos = rellena(linea, kLongLinea);
    InterpretaLinea();
  }
  EXPECT_EQ(listasNombradas.NListas, 100);
  EXPECT_EQ(EstadoProceso, 1);
  EXPECT_NE(avisos().find("** ERROR ** Número excesivo de listas"), std::string::npos);
  int f = 0, i = 0, n = 0;
  BuscaLista("LISTA100", f, i, n);
  EXPECT_EQ(f, 1);
  IniListas();
  BuscaLista("LISTA1", f, i, n);
  EXPECT_EQ(f, 0);
}

TEST_F(Listas, PasoDeArranque) {
  FijaPaso("IniListas", {});
  RegistraPasosLenguaje();
  EXPECT_TRUE(PasoFijado("IniListas"));
  FijaPaso("IniListas", {});
}

TEST_F(Listas, ListaDeMasDeCincoMilValores) {
  datos("");
  itemsLinea.LineaDatos = rellena("GRANDE = {1 a 6000}", kLongLinea);
  InterpretaLinea();
  int f = 0, i = 0, n = 0;
  BuscaLista("GRANDE", f, i, n);
  EXPECT_EQ(n, 5000);
  EXPECT_EQ(EstadoProceso, 1);  // status 6 of the reading
}

TEST_F(Listas, ListaEntreLlavesEnElBuffer) {
  itemsLinea.LineaDatos = rellena("3 {1 a 4, 8} 5 \"x\"", kLongLinea);
  InterpretaLinea();
  const std::string linea = itemsLinea.LineaDatos;
  int estado = -1;
  LeeListaLlaves(1, "SI", estado);
  EXPECT_EQ(estado, 0);
  EXPECT_EQ(Valores(itemsLinea.ListaItem.begin(), itemsLinea.ListaItem.begin() + itemsLinea.NListaItem),
            (Valores{1, 2, 3, 4, 8}));
  EXPECT_EQ(itemsLinea.LineaDatos, linea);  // the line and its items are back
  EXPECT_EQ(itemsLinea.NItems, 4);
  EXPECT_EQ(itemsLinea.TipoItem[2], "LISA");
}

}  // namespace
