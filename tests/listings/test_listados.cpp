// The listings on model and result arrays placed in the store: page breaks, the selection of
// the parts by their flags, missing arrays, the lines left out, and the mended cases (the
// selection lists taken in ascending order, a null resultant, states without averaged nodal
// stresses).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <regex>

#include "analysis/analysis.h"
#include "entorno.h"
#include "nudos_listado.h"

using namespace korvane;
using namespace korvane::prueba;

namespace {

// Name of a numbered array ("DE", 3 -> "DE03").
std::string nombre(const char* raiz, int n) {
  std::string x;
  EXPECT_EQ(NOMBRE(raiz, n, x), 0);
  return x;
}

class Resultados : public Listados {
 public:
  void SetUp() override {
    Listados::SetUp();
    ASSERT_EQ(INICMD(2'000'000), 0);
    IniEstadoModelo();
    IniEstadoResultados();
    ASSERT_EQ(PONPREF("Pemo", "90"), 0);
  }
  // n nodes numbered 1..n; DX free (equation = row), the other five restrained; one state
  // of each kind as asked, every result array present with the values v(state, index).
  void nudos(int n, int estados = 1) {
    nudosConDXLibre(n, [](const char* a, const char* t, int n1, int n2) { return crea(a, t, n1, n2); });
    Contadores.NECS = estados;
    const int p = crea("COOR", "D", n, 3);
    for (int r = 0; r < n; ++r) dobleMD(p + r) = r;
    std::vector<std::string> t;
    for (int s = 1; s <= estados; ++s) t.push_back("Estado " + std::to_string(s));
    titulos(t);
    for (int s = 1; s <= estados; ++s) {
      const int d = crea(nombre("DE", s).c_str(), "D", n);
      for (int i = 0; i < n; ++i) dobleMD(d + i) = 1e-3 * (i + 1);
      const int f = crea(nombre("FU", s).c_str(), "D", 6 * n);
      for (int i = 0; i < 6 * n; ++i) dobleMD(f + i) = i + 1;
      const int r = crea(nombre("RE", s).c_str(), "D", 5 * n);
      for (int i = 0; i < 5 * n; ++i) dobleMD(r + i) = i + 1;
    }
  }
  // One element group: type 1 truss bars, 2 frame bars, 3 four-node plane elements.
  void grupo(int tipo, int elementos, int estado = 1, bool medias = true) {
    auto& c = Contadores;
    c.NGE = 1;
    c.NE = elementos;
    const int nn = tipo == 3 ? 4 : 2;
    int p = crea("IGRU", "E", 4, 1);
    enteroMD(p) = tipo;
    enteroMD(p + 1) = elementos;
    enteroMD(p + 2) = tipo == 3 ? 1 : 0;
    enteroMD(p + 3) = nn;
    p = crea("IE01", "E", elementos, tipo == 2 ? 6 : nn + 4);
    for (int e = 0; e < elementos; ++e)
      for (int j = 0; j < nn; ++j) enteroMD(p + e + elementos * j) = 1 + (e + j) % c.NU;
    const int nv = tipo == 2 ? 12 : 2;
    p = crea(nombre("ES", estado).c_str(), "D", nv, 2, elementos);
    for (int i = 0; i < nv * 2 * elementos; ++i) dobleMD(p + i) = i + 1;
    p = crea(nombre("TE", estado).c_str(), "D", 10, 5 + nn, elementos);
    for (int i = 0; i < 10 * (5 + nn) * elementos; ++i) dobleMD(p + i) = i + 1;
    if (medias) {
      p = crea(nombre("TN", estado).c_str(), "D", 10, c.NU);
      for (int i = 0; i < 10 * c.NU; ++i) dobleMD(p + i) = -(i + 1);
    }
  }
  // Lines per page that match the pattern.
  std::vector<int> porPagina(const std::string& patron) {
    const std::regex re(patron);
    std::vector<int> paginas;
    for (const std::string& l : lineas()) {
      if (l.find(" Página") != std::string::npos) paginas.push_back(0);
      else if (!paginas.empty() && std::regex_match(l, re)) ++paginas.back();
    }
    return paginas;
  }
  std::string errores() { return contenido(".err"); }
};

constexpr char kLineaNudo[] = R"(^ {1,6}\d+( +-?\d\.\d{4}E[+-]\d\d){6}$)";

// Items per page as the count of lines restarts after each page header.
TEST_F(Resultados, SaltosDePagina) {
  struct Caso {
    const char* nombre;
    std::function<void(Resultados&)> modelo;
    std::function<void()> listado;
    const char* patron;
    std::vector<int> paginas;
  };
  int todo = 1;
  const Caso casos[] = {
      {"desplazamientos", [](Resultados& t) { t.nudos(100); }, [&] { MESDE(todo, 60); },
       kLineaNudo, {47, 47, 6}},
      {"reacciones", [](Resultados& t) { t.nudos(100); }, [&] { MESFU(todo, 60, "REAC"); },
       kLineaNudo, {47, 47, 6}},
      {"fuerzas en nudos", [](Resultados& t) { t.nudos(50); }, [&] { MESFU(todo, 60, "FUER"); },
       kLineaNudo, {47, 3}},
      {"barras articuladas", [](Resultados& t) { t.nudos(10); t.grupo(1, 100); },
       [&] { MEESTE("ESFU", todo, 60); }, R"(^  +\d+ +\d+ +\d+ +-?\d\.\d{3}E[+-]\d\d$)",
       {46, 46, 8}},
      {"barras rígidas, esfuerzos (dos líneas)", [](Resultados& t) { t.nudos(10); t.grupo(2, 50); },
       [&] { MEESTE("ESFU", todo, 60); }, R"(^ +\d+ +\d+ +-?\d\.\d{3}E.*$)", {22, 22, 6}},
      {"barras rígidas, tensiones", [](Resultados& t) { t.nudos(10); t.grupo(2, 50); },
       [&] { MEESTE("TENS", todo, 60); }, R"(^ +\d+ +\d+ +\d+ +N/A( +N/A){3}$)", {44, 6}},
      {"elementos planos de cuatro nudos", [](Resultados& t) { t.nudos(10); t.grupo(3, 7); },
       [&] { MEESTE("TENS", todo, 60); }, R"(^ +\d+ M\..*$)", {3, 3, 1}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    TearDown();
    SetUp();
    c.modelo(*this);
    c.listado();
    EXPECT_EQ(porPagina(c.patron), c.paginas);
  }
}

// A state without its displacements: the three-line error, the listing stops there, and the
// other listings of the dispatcher still run.
TEST_F(Resultados, FaltanDesplazamientosDeUnEstado) {
  nudos(3, 2);
  ASSERT_EQ(BORRA("DE02"), 0);
  EscrituraResultados = 1;
  PEMORE();
  EXPECT_EQ(EstadoProceso, 1);
  const std::string err = errores();
  EXPECT_NE(err.find(" ** ERROR ** en mEsDeH\n    Falta la información de desplazamientos\n"
                     "    del estado de carga:   2\n"),
            std::string::npos)
      << err;
  const std::string rst = contenido(".rst");
  EXPECT_EQ(cuenta(rst, "D E S P L A Z A M I E N T O S"), 1);
  EXPECT_EQ(cuenta(rst, "R E A C C I O N E S"), 2);
  EXPECT_EQ(cuenta(rst, "F U E R Z A S   E N   N U D O S"), 2);
  // The pair of the caller is back.
  std::string p1, p2;
  ASSERT_EQ(COGPREF(p1, p2), 0);
  EXPECT_EQ(p1 + p2, "Pemo90  ");
}

// Reactions: no line for a support whose restrained values are all 0.0; a value that is not
// a number is written.
TEST_F(Resultados, ReaccionesNulasSinLinea) {
  nudos(3);
  int p = 0;
  ASSERT_EQ(BUSCA("RE01", p), 0);
  for (int i = 0; i < 15; ++i) dobleMD(p + i) = 0.0;
  dobleMD(p + 10) = std::numeric_limits<double>::quiet_NaN();  // node 3, DY
  int todo = 1;
  MESFU(todo, 60, "REAC");
  const std::vector<std::string> l = lineas();
  int nudosListados = 0;
  for (const std::string& x : l)
    if (std::regex_match(x, std::regex(R"(^ {6}\d .*)"))) {
      ++nudosListados;
      EXPECT_EQ(x.substr(0, 7), "      3");
    }
  EXPECT_EQ(nudosListados, 1);
}

// Only the flags asked for: no flag writes nothing; the force components only on their own
// flag, never under the all flag.
TEST_F(Resultados, SeleccionPorBanderas) {
  nudos(3);
  PemoEscDatos();
  PEMORE();
  EXPECT_EQ(contenido(".rst"), "");
  OrdenesEscDat.coordenadas = 1;
  PemoEscDatos();
  std::string rst = contenido(".rst");
  EXPECT_EQ(cuenta(rst, " Página"), 1);
  EXPECT_EQ(cuenta(rst, "C O O R D E N A D A S"), 1);
  EXPECT_EQ(OrdenesEscDat.coordenadas, 0);
  // The components of the forces at the nodes: node 1 with one applied load only, node 2
  // with two components that cancel.
  int p = crea("NN01", "E", 3, 2);
  const int q = crea("EN01", "D", 3, 4);
  const int filas[3][2] = {{1, 0}, {2, 4}, {2, 5}};
  const double valores[3][4] = {{2.0, 0.6, 0.8, 0.0}, {3.0, 1.0, 0.0, 0.0}, {3.0, -1.0, 0.0, 0.0}};
  for (int k = 0; k < 3; ++k) {
    for (int j = 0; j < 2; ++j) enteroMD(p + k + 3 * j) = filas[k][j];
    for (int j = 0; j < 4; ++j) dobleMD(q + k + 3 * j) = valores[k][j];
  }
  EscrituraResultados = 1;
  PEMORE();
  rst = contenido(".rst");
  EXPECT_EQ(cuenta(rst, "C O M P O N E N T E S"), 0);
  OrdenesEscRes.componentes = 1;
  PEMORE();
  rst = contenido(".rst");
  EXPECT_EQ(cuenta(rst, "C O M P O N E N T E S"), 1);
  EXPECT_EQ(cuenta(rst, "D E S P L A Z A M I E N T O S"), 1);  // from the first run only
  // cos = (0.6, 0.8, 0): angles 53.13, 36.87, 90 degrees.
  EXPECT_NE(rst.find("    1     CARGA  2.000E+00  0.6000  0.8000  0.0000   53.13   36.87   90.00\n"
                     "         GLOBAL  2.000E+00  0.6000  0.8000  0.0000   53.13   36.87   90.00\n\n"),
            std::string::npos)
      << rst;
  // Two components that cancel: a null resultant with zeros for its cosines and angles.
  EXPECT_NE(rst.find("    2         4  3.000E+00  1.0000  0.0000  0.0000    0.00   90.00   90.00\n"
                     "              5  3.000E+00 -1.0000  0.0000  0.0000  180.00   90.00   90.00\n"
                     "         GLOBAL  0.000E+00  0.0000  0.0000  0.0000    0.00    0.00    0.00\n"),
            std::string::npos)
      << rst;
}

// The selection lists are taken in ascending order without repeats, whatever their order.
TEST_F(Resultados, ListasDeSeleccionDesordenadas) {
  nudos(6, 3);
  const int n = crea("NUDS", "E", 4);
  const int ns[4] = {5, 2, 5, 3};
  for (int i = 0; i < 4; ++i) enteroMD(n + i) = ns[i];
  const int e = crea("NEST", "E", 2);
  enteroMD(e) = 3;
  enteroMD(e + 1) = 1;
  int todo = 0;
  MESDE(todo, 60);
  std::vector<std::string> listados;
  for (const std::string& l : lineas()) {
    if (l.rfind(" Estado de cargas", 0) == 0) listados.push_back(l.substr(0, 21));
    else if (std::regex_match(l, std::regex(kLineaNudo))) listados.push_back(l.substr(0, 7));
  }
  const std::vector<std::string> esperado = {" Estado de cargas  1:", "      2", "      3", "      5",
                                             " Estado de cargas  3:", "      2", "      3", "      5"};
  EXPECT_EQ(listados, esperado);
}

// A plane element of a state without averaged nodal stresses (a combined or envelope state)
// ends after its own points; with them, its averaged values follow.
TEST_F(Resultados, ElementosPlanosSinMediasEnNudos) {
  nudos(10, 2);
  grupo(3, 1, 1, true);
  int p = crea("TE02", "D", 10, 9, 1);
  for (int i = 0; i < 90; ++i) dobleMD(p + i) = 1.0;
  int todo = 1;
  MEESTE("TENS", todo, 60);
  const std::vector<std::string> l = lineas();
  std::vector<int> lineasElemento;
  for (std::size_t i = 0; i < l.size(); ++i)
    if (std::regex_match(l[i], std::regex(R"(^ +1 M\..*)"))) {
      int k = 0;
      while (i + k < l.size() && !l[i + k].empty()) ++k;
      lineasElemento.push_back(k);
    }
  // State 1: M., G1..G4, four nodes, four averaged lines; state 2: no averaged lines.
  EXPECT_EQ(lineasElemento, (std::vector<int>{13, 9}));
}

// The averaged stresses at the nodes: one line per node with a row (1X, I4, 1X, five 1PE11.3,
// the angle in 0PF6.1, the von Mises value in 1PE11.3), values 1 to 5, 8 and 9 of its row; a
// gap in the numbering leaves no line; a state without them stops the listing with its warning.
// A page holds 60 - (5 header lines + 9) = 46 nodes.
constexpr char kLineaTensionNudo[] =
    R"(^ +\d+( +-?\d\.\d{3}E[+-]\d\d){5} +-?\d+\.\d +-?\d\.\d{3}E[+-]\d\d$)";

TEST_F(Resultados, TensionesEnNudos) {
  nudos(3, 2);
  int p = 0;
  ASSERT_EQ(BUSCA("NUDI", p), 0);
  enteroMD(p + 1) = 0;  // node 2 has no row
  const int tn = crea("TN01", "D", 10, 3);
  const double fila3[10] = {1.5, -2.25, 1000, 0.001, -7, 99, 99, 45.5, 12345.678, 99};
  for (int i = 0; i < 10; ++i) dobleMD(tn + i + 20) = fila3[i];
  int todo = 1;
  METEN(todo, 60);
  const std::string rst = contenido(".rst");
  EXPECT_NE(rst.find(" Estado de cargas  1: Estado 1"), std::string::npos) << rst;
  EXPECT_NE(rst.find("T E N S I O N E S   E N   N O D O S (Tracción +)"), std::string::npos);
  EXPECT_NE(rst.find("\n    3   1.500E+00 -2.250E+00  1.000E+03  1.000E-03 -7.000E+00  45.5  1.235E+04\n"),
            std::string::npos)
      << rst;
  const std::regex linea(kLineaTensionNudo);
  std::vector<std::string> nudosListados;
  for (const std::string& l : lineas())
    if (std::regex_match(l, linea)) nudosListados.push_back(l.substr(0, 5));
  EXPECT_EQ(nudosListados, (std::vector<std::string>{"    1", "    3"}));
  EXPECT_NE(errores().find(" * ATENCION * Falta informacion de tensiones en nudos\n   para el estado    2"),
            std::string::npos)
      << errores();
  TearDown();
  SetUp();
  nudos(100);
  crea("TN01", "D", 10, 100);
  METEN(todo, 60);
  EXPECT_EQ(porPagina(kLineaTensionNudo),
            (std::vector<int>{46, 46, 8}));
}

// Envelope members ten to a line; exactly ten leave a line of 18 blanks; the criteria follow.
TEST_F(Resultados, MiembrosDeEnvolventes) {
  auto& c = Contadores;
  c.NECS = 1;
  c.NECE = 3;
  titulos({"S", "E1", "E2", "E3"});
  int p = crea("CRIT", "A4", 3, 12);
  for (int i = 0; i < 36; ++i) std::memcpy(textoMD(p + i, 4), i % 3 == 1 ? "MINI" : "MAXI", 4);
  const int miembros[3] = {23, 10, 0};
  for (int e = 0; e < 3; ++e) {
    if (miembros[e] == 0) continue;
    const int q = crea(nombre("LE", 2 + e).c_str(), "E", miembros[e]);
    for (int k = 0; k < miembros[e]; ++k) enteroMD(q + k) = 1;
  }
  MEENVO();
  const std::string rst = contenido(".rst");
  const std::string diez = "    1    1    1    1    1    1    1    1    1    1";
  EXPECT_NE(rst.find(" Estados incluidos" + diez + "\n" + std::string(18, ' ') + diez + "\n" +
                     std::string(18, ' ') + "    1    1    1\n\n\n Criterios: MAXI MAXI MAXI"),
            std::string::npos)
      << rst;
  EXPECT_NE(rst.find(" Estados incluidos" + diez + "\n" + std::string(18, ' ') + "\n\n\n Criterios: MINI"),
            std::string::npos);
  EXPECT_NE(rst.find(" Estados incluidos\n\n\n Criterios:"), std::string::npos);
}

}  // namespace

namespace {

// The loads of the simple states in the data listing: a state without loads gives the warning
// and no page; a nodal load of six zeros has no line; self weight, element loads (twelve
// values for fixed-end forces, eight for the others) and thermal loads each on their page.
TEST_F(Resultados, CargasDeLosEstadosSimples) {
  auto& c = Contadores;
  c.NECS = 2;
  ASSERT_EQ(PONPREF("####", "####"), 0);
  titulos({"Cargas", "Vacio"});
  int p = crea("TICA", "E", 6, 2);
  enteroMD(p) = 2;      // two loaded nodes
  enteroMD(p + 1) = 1;  // self weight
  enteroMD(p + 2) = 2;  // two bar loads
  enteroMD(p + 3) = 1;  // one thermal load
  ASSERT_EQ(PONPREF("Pemo", "90"), 0);
  p = crea("VGRA", "D", 2, 3);
  dobleMD(p + 4) = -9.81;  // state 1, Z
  p = crea("NC01", "E", 2);
  enteroMD(p) = 4;
  enteroMD(p + 1) = 7;
  p = crea("FN01", "D", 6, 2);
  dobleMD(p + 6 + 5) = 2.5;  // node 7, MZ; node 4 has six zeros
  p = crea("NB01", "E", 2, 2);
  const int nb[4] = {3, 6, 5, 2};
  for (int i = 0; i < 4; ++i) enteroMD(p + i) = nb[i];
  p = crea("FB01", "D", 12, 2);
  for (int i = 0; i < 24; ++i) dobleMD(p + i) = i + 1;
  p = crea("NT01", "E", 1);
  enteroMD(p) = 9;
  p = crea("FT01", "D", 1, 1);
  dobleMD(p) = 30.0;
  MECARG();
  const std::string rst = contenido(".rst");
  EXPECT_EQ(cuenta(rst, " Página"), 4);
  EXPECT_EQ(rst.find("      4 "), std::string::npos);
  EXPECT_NE(rst.find("\n      7  0.0000E+00  0.0000E+00  0.0000E+00  0.0000E+00  0.0000E+00  2.5000E+00\n"),
            std::string::npos);
  EXPECT_NE(rst.find(" Elem.   Temperatura\n " + std::string(19, '-') + "\n"), std::string::npos) << rst;
  EXPECT_NE(rst.find("    Componente según el eje X:  0.0000000E+00\n"
                     "    Componente según el eje Y:  0.0000000E+00\n"
                     "    Componente según el eje Z: -9.8100000E+00\n"),
            std::string::npos);
  EXPECT_NE(rst.find("\n     3  FEMP  1.000E+00  2.000E+00  3.000E+00  4.000E+00  5.000E+00  6.000E+00\n"
                     "              7.000E+00  8.000E+00  9.000E+00  1.000E+01  1.100E+01  1.200E+01\n"),
            std::string::npos)
      << rst;
  EXPECT_NE(rst.find("\n     5  UNIF  1.300E+01  1.400E+01  1.500E+01  1.600E+01  1.700E+01  1.800E+01\n"
                     "              1.900E+01  2.000E+01\n"),
            std::string::npos);
  EXPECT_NE(rst.find("\n      9    3.000E+01\n"), std::string::npos);
  EXPECT_NE(errores().find(" * ATENCION * El estado   2 no tiene ningun tipo de cargas"),
            std::string::npos);
}

// Element groups in the data listing: an element on a node without a row ends its group with
// the error; an unknown group type ends the section; the other sections still run.
TEST_F(Resultados, GruposDeElementosConErrores) {
  nudos(3);
  grupo(1, 2);
  int p = 0;
  ASSERT_EQ(BUSCA("IE01", p), 0);
  enteroMD(p + 1) = 9;  // element 2, first node: no such node
  ASSERT_EQ(BUSCA("NUDI", p), 0);
  EscrituraDatos = 1;
  PemoEscDatos();
  EXPECT_EQ(EstadoProceso, 1);
  std::string err = errores();
  EXPECT_NE(err.find(" ** ERROR ** en escritura de datos\n    Existe un elemento (          2)\n"
                     "    conectado a un nudo no definido:           9\n"),
            std::string::npos)
      << err;
  const std::string rst = contenido(".rst");
  EXPECT_NE(rst.find("    1     0     0     0     0   0.1000E+01    1    2\n"), std::string::npos) << rst;
  EXPECT_EQ(cuenta(rst, "C O O R D E N A D A S"), 1);
  // A group of an unknown type.
  ASSERT_EQ(BUSCA("IGRU", p), 0);
  enteroMD(p) = 7;
  EstadoProceso = 0;
  MEELEM();
  EXPECT_EQ(EstadoProceso, 1);
  err = errores();
  EXPECT_NE(err.find("    contiene un identificador desconocido (          7)\n    para el grupo           1\n"),
            std::string::npos);
}

}  // namespace
