// Node renumbering requested by the data file: models read through the model reader, their rows
// before and after, the band measure of the element rows, and the analysis with and without the
// request; the numbering from far nodes and levels on cubes and grids against the bands of their
// numbering in layers; the program run on a cube with and without the request.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <array>
#include <numeric>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "files/files.h"
#include "info/info.h"
#include "input/modelo.h"
#include "input/modelo2.h"
#include "memory/memory.h"
#include "platform/rt/globals.h"
#include "reader/entorno.h"
#include "rt/carpeta.h"
#include "rt/cubo.h"

namespace korvane::prueba {
namespace {

const std::string kCabecera =
    "*CONTROL DEL PROBLEMA\nTITU = \"Renumeracion\"\nTIPEJ = AMEF\nPAEF = PEMO\nSISUNI = mkN\n"
    "TIPEST = EP_EF_XY\n*PARAMETROS DE ANALISIS\n.>TIPO DE ANALISIS.\nTIPAN = LINE\n.*.>.EOF.\n";

// A strip of m plane elements of 1 x 1 along X (nodes at x = 0..m, y = 0 and 1), the node at
// position k (bottom 2i, top 2i + 1) numbered numeros[k]; held at x = 0 (DX at both nodes, DY at
// the bottom one), 5 kN along X at both nodes of x = m.
std::string tira(int m, const std::vector<int>& numeros, bool renumera) {
  std::string t = kCabecera + ">COORDENADAS\n";
  for (int i = 0; i <= m; ++i)
    for (int f = 0; f < 2; ++f)
      t += std::to_string(numeros[2 * i + f]) + " " + std::to_string(i) + ".0 " + std::to_string(f) + ".0\n";
  t += ">RESTRICCIONES\nTODO DZ GX GY GZ\n" + std::to_string(numeros[0]) + " DX DY\n" +
       std::to_string(numeros[1]) + " DX\n";
  t += ">MATERIALES\n1 2.0E8 0 0.3\n>PROPIEDADES\n1 0.01\n>ELEMENTOS\nGRUPO 1 EPTP 4\n";
  for (int i = 0; i < m; ++i)
    t += std::to_string(i + 1) + " " + std::to_string(numeros[2 * i]) + " " +
         std::to_string(numeros[2 * i + 2]) + " " + std::to_string(numeros[2 * i + 3]) + " " +
         std::to_string(numeros[2 * i + 1]) + " 1 1\n";
  t += ">CARGAS\nESTADO 1 \"Traccion\"\nCARGAS EN NUDOS\n" + std::to_string(numeros[2 * m]) +
       " 5.0\n" + std::to_string(numeros[2 * m + 1]) + " 5.0\n";
  if (renumera) t += ">RENUMERACION\n";
  return t + ">FIN\n";
}

std::vector<int> permutacion(int n) {
  std::vector<int> v(n);
  std::iota(v.begin(), v.end(), 1);
  std::mt19937 g(12345);
  std::shuffle(v.begin(), v.end(), g);
  return v;
}

class Renumeracion : public ConModelo {
 protected:
  void SetUp() override {
    ConModelo::SetUp();
    RegistraLectorModelo2();
    RegistraPasosAnalisis();
    ASSERT_EQ(IniArchivosLogicos(), 0);
    PonPresupuestoMemoriaAnalisis(-1);
  }
  void TearDown() override {
    static_cast<void>(CierraArchivosLogicos());
    ConModelo::TearDown();
  }
  int lee(const std::string& texto, int palabras = 0) {
    nuevaCarga();
    if (palabras > 0) {
      EXPECT_EQ(INICMD(palabras), 0);
    }
    RegistraLectorModelo2();
    RegistraPasosAnalisis();
    const int r = carga(texto);
    EXPECT_EQ(PONPREF("Pemo", "90"), 0);
    return r;
  }
  static std::vector<int> enteros(const char* nombre) {
    int n1 = 0, n2 = 0, n3 = 0, w = 0, p = 0;
    std::string t;
    if (TAMANO(nombre, n1, n2, n3, t, w) != 0 || BUSCA(nombre, p) != 0) return {};
    std::vector<int> v(static_cast<std::size_t>(n1) * n2 * n3);
    for (std::size_t i = 0; i < v.size(); ++i) v[i] = enteroMD(p + static_cast<int>(i));
    return v;
  }
  static int fila(int nudo) { return enteros("NUDI")[nudo - 1]; }
  static std::array<double, 2> coordenadas(int nudo) {
    int p = 0, n1 = 0, n2 = 0, n3 = 0, w = 0;
    std::string t;
    if (BUSCA("COOR", p) != 0 || TAMANO("COOR", n1, n2, n3, t, w) != 0) {
      ADD_FAILURE() << "COOR";
      return {0.0, 0.0};
    }
    return {dobleMD(p + fila(nudo) - 1), dobleMD(p + fila(nudo) - 1 + n1)};
  }
  // Band measure of the rows of the elements of group 1.
  static int medida() {
    const std::vector<int> ie = enteros("IE01"), nudi = enteros("NUDI");
    int n1 = 0, n2 = 0, n3 = 0, w = 0;
    std::string t;
    if (TAMANO("IE01", n1, n2, n3, t, w) != 0) {
      ADD_FAILURE() << "IE01";
      return 0;
    }
    const int k = enteros("IGRU")[3];
    std::vector<int> filas, inicio{0};
    for (int r = 0; r < n1; ++r) {
      for (int j = 0; j < k; ++j) filas.push_back(nudi[ie[r + n1 * j] - 1]);
      inicio.push_back(static_cast<int>(filas.size()));
    }
    return MedidaBanda(filas, inicio, {});
  }
  double u(int nudo, int gdl) {
    const std::vector<int> necu = enteros("NECU");
    const int q = necu[(fila(nudo) - 1) + Contadores.NU * (gdl - 1)];
    int p = 0;
    if (BUSCA("DE01", p) != 0) {
      ADD_FAILURE() << "DE01";
      return 0.0;
    }
    return q > 0 ? dobleMD(p + q - 1) : 0.0;
  }
  void analiza() {
    EstadoProceso = 0;
    ASSERT_EQ(OrdenAnalisis("ANALISIS"), 0);
    PEMOAN(1);
    ASSERT_EQ(EstadoProceso, 0) << errores() << avisos();
  }
};

// Nodes 1, 3, 2, 4 along a chain of bars: rows in number order give the measure 2; renumbered the
// rows follow the chain (measure 1); every node keeps its coordinates.
TEST_F(Renumeracion, CadenaEnElOrdenDeLaCadena) {
  const std::string datos = kCabecera +
                            ">COORDENADAS\n1 0.0 0.0\n3 1.0 0.0\n2 2.0 0.0\n4 3.0 0.0\n"
                            ">RESTRICCIONES\nTODO DZ GX GY GZ\n1 DX DY\n>MATERIALES\n1 2.1E8 0 0.3\n"
                            ">PROPIEDADES\n1 1.0E-3\n>ELEMENTOS\nGRUPO 1 BNA\n1 1 3 1 1\n2 3 2 1 1\n"
                            "3 2 4 1 1\n>FIN\n";
  ASSERT_EQ(lee(datos), 0) << avisos() << errores();
  EXPECT_EQ(medida(), 2);
  ASSERT_EQ(lee(datos + ">RENUMERACION\n"), 0) << avisos() << errores();
  EXPECT_EQ(medida(), 1);
  const std::array<int, 4> orden = {1, 3, 2, 4};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(std::abs(fila(orden[i]) - fila(orden[(i + 1) % 4])) , i == 3 ? 3 : 1) << orden[i];
    EXPECT_DOUBLE_EQ(coordenadas(orden[i])[0], i);
  }
}

// A strip of 50 elements numbered at random has a band measure near 100; the level numbering from
// a corner goes section by section and gives 3, the least four nodes of an element can have. The
// strip numbered pair by pair across (3) and a 10 x 10 grid numbered row by row (12) keep their rows.
TEST_F(Renumeracion, BandaDeLaTiraYModelosYaOrdenados) {
  ASSERT_EQ(lee(tira(50, permutacion(102), false)), 0) << avisos() << errores();
  EXPECT_GT(medida(), 80);
  ASSERT_EQ(lee(tira(50, permutacion(102), true)), 0) << avisos() << errores();
  EXPECT_EQ(medida(), 3);
  std::vector<int> ordenados(102);
  std::iota(ordenados.begin(), ordenados.end(), 1);
  ASSERT_EQ(lee(tira(50, ordenados, true)), 0);
  EXPECT_EQ(medida(), 3);
  for (int n = 1; n <= 102; ++n) EXPECT_EQ(fila(n), n);
  std::string malla = kCabecera + ">COORDENADAS\n";
  for (int j = 0; j <= 10; ++j)
    for (int i = 0; i <= 10; ++i)
      malla += std::to_string(11 * j + i + 1) + " " + std::to_string(i) + ".0 " + std::to_string(j) + ".0\n";
  malla += ">RESTRICCIONES\nTODO DZ GX GY GZ\n1 DX DY\n2 DY\n>MATERIALES\n1 2.0E8 0 0.3\n"
           ">PROPIEDADES\n1 0.01\n>ELEMENTOS\nGRUPO 1 EPTP 4\n";
  for (int j = 0, e = 1; j < 10; ++j)
    for (int i = 0; i < 10; ++i, ++e) {
      const int a = 11 * j + i + 1;
      malla += std::to_string(e) + " " + std::to_string(a) + " " + std::to_string(a + 1) + " " +
               std::to_string(a + 12) + " " + std::to_string(a + 11) + " 1 1\n";
    }
  ASSERT_EQ(lee(malla + ">RENUMERACION\n>FIN\n"), 0) << avisos() << errores();
  EXPECT_EQ(medida(), 12);
  for (int n = 1; n <= 121; ++n) EXPECT_EQ(fila(n), n);
}

// What cannot be renumbered keeps its rows, says why, and is read as usual.
TEST_F(Renumeracion, CasosQueNoSeRenumeran) {
  const std::string nudos = ">COORDENADAS\n1 0.0 0.0\n3 1.0 0.0\n2 2.0 0.0\n4 3.0 0.0\n5 9.0 0.0\n"
                            ">RESTRICCIONES\nTODO DZ GX GY GZ\n1 DX DY\n5 DX DY\n>MATERIALES\n"
                            "1 2.1E8 0 0.3\n>PROPIEDADES\n1 1.0E-3\n>ELEMENTOS\nGRUPO 1 BNA\n";
  const struct {
    const char* nombre;
    std::string elementos;
    std::vector<std::string> avisos, errores;
  } casos[] = {
      {"nudo sin elementos", "1 1 3 1 1\n2 3 2 1 1\n3 2 4 1 1\n",
       {"Nudo      5 no conectado a elementos", "No se renumeran los nudos de la estructura"}, {}},
      {"dos estructuras", "1 1 3 1 1\n2 3 2 1 1\n3 4 5 1 1\n", {},
       {" ** ERROR ** en renumeracion", "    Incoherencia en la conexion de nudos:",
        "    Ultimo nudo renumerado ="}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    ASSERT_EQ(lee(kCabecera + nudos + c.elementos + ">RENUMERACION\n>FIN\n"), 0) << avisos() << errores();
    EXPECT_EQ(EstadoProceso, 0);
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(fila(n), n);
    const std::string a = avisos(), e = errores();
    for (const auto& l : c.avisos) EXPECT_NE(a.find(l), std::string::npos) << l << "\n" << a;
    for (const auto& l : c.errores) EXPECT_NE(e.find(l), std::string::npos) << l << "\n" << e;
  }
}

// The strip in uniform tension (E 2e8, Nu 0.3, t 0.01, 5 kN at both nodes of the free end):
// ux = F L / (E t H) = 10 x 50 / (2e8 x 0.01) = 2.5e-4 at the loaded end and uy = -Nu sigma H / E
// = -1.5e-6 at every top node, with the random numbering read as it is and renumbered.
TEST_F(Renumeracion, TiraATraccionConYSinRenumeracion) {
  const std::vector<int> numeros = permutacion(102);
  for (bool renumera : {false, true}) {
    SCOPED_TRACE(renumera);
    ASSERT_EQ(lee(tira(50, numeros, renumera)), 0) << avisos() << errores();
    analiza();
    EXPECT_NEAR(u(numeros[100], 1), 2.5e-4, 1e-12);
    EXPECT_NEAR(u(numeros[101], 1), 2.5e-4, 1e-12);
    for (int i = 1; i <= 50; ++i) EXPECT_NEAR(u(numeros[2 * i + 1], 2), -1.5e-6, 1e-13) << i;
    EXPECT_LE(Contadores.ANCHOBANDA, renumera ? 8 : 1000);
    if (renumera) {
      EXPECT_EQ(medida(), 3);
    }
  }
}

// An adjacency in the renumbering's layout (rows 1..nu) of elements given by their rows; and the
// band of a numbering over the same elements, measured here.
struct Vecindad {
  std::vector<int> puntero, vecinos;
};
Vecindad vecindad(int nu, const std::vector<std::vector<int>>& elementos) {
  std::vector<std::vector<int>> v(static_cast<std::size_t>(nu) + 1);
  for (const auto& e : elementos)
    for (int a : e)
      for (int b : e)
        if (a != b && std::find(v[a].begin(), v[a].end(), b) == v[a].end()) v[a].push_back(b);
  Vecindad r;
  r.puntero.assign(static_cast<std::size_t>(nu) + 2, 0);
  for (int f = 1; f <= nu; ++f) {
    r.puntero[f] = static_cast<int>(r.vecinos.size());
    r.vecinos.insert(r.vecinos.end(), v[f].begin(), v[f].end());
  }
  r.puntero[nu + 1] = static_cast<int>(r.vecinos.size());
  return r;
}
int banda(const std::vector<std::vector<int>>& elementos, const std::vector<int>& numero) {
  int b = 0;
  for (const auto& e : elementos)
    for (int a : e)
      for (int c : e) b = std::max(b, numero[a] - numero[c]);
  return b;
}
// The bars of a cube of n x n x n nodes, node q in row fila[q]; the quadrilaterals of a grid of
// m x k cells, node (i, j) in row fila[i + (m + 1) j].
std::vector<std::vector<int>> barras(int n, const std::vector<int>& fila) {
  std::vector<std::vector<int>> e;
  barrasCubo(n, [&](int a, int b, int) { e.push_back({fila[a], fila[b]}); });
  return e;
}
std::vector<std::vector<int>> cuadrilateros(int m, int k, const std::vector<int>& fila) {
  std::vector<std::vector<int>> e;
  for (int j = 0; j < k; ++j)
    for (int i = 0; i < m; ++i) {
      const int a = i + (m + 1) * j;
      e.push_back({fila[a], fila[a + 1], fila[a + m + 2], fila[a + m + 1]});
    }
  return e;
}

// Numbered in layers, a cube of n x n x n nodes joined to their 26 neighbours has the band
// n^2 + n + 1 (node (i, j, k) and node (i + 1, j + 1, k + 1)); a grid of cells m x k numbered
// across its shorter side, of s nodes, the band s + 1. From rows in any order the numbering
// from far nodes and levels comes within 15 % of the cube's band and to the grid's, and it
// is a numbering: every row one number of 1..nu.
TEST(NumeracionEstrecha, CubosYMallasDesdeCualquierOrden) {
  const struct {
    const char* nombre;
    int n, m, k;  // a cube of n nodes a side, or (n 0) a grid of m x k cells
    unsigned semilla;
  } casos[] = {{"cubo 5", 5, 0, 0, 3},   {"cubo 8", 8, 0, 0, 11},   {"cubo 8 en capas", 8, 0, 0, 0},
               {"cubo 10", 10, 0, 0, 5}, {"malla 30 x 6", 0, 30, 6, 7}, {"malla 6 x 30", 0, 6, 30, 8},
               {"malla 12 x 12", 0, 12, 12, 9}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    const int nu = c.n > 0 ? c.n * c.n * c.n : (c.m + 1) * (c.k + 1);
    std::vector<int> fila(static_cast<std::size_t>(nu));
    std::iota(fila.begin(), fila.end(), 1);
    if (c.semilla != 0) std::shuffle(fila.begin(), fila.end(), std::mt19937(c.semilla));
    const auto el = c.n > 0 ? barras(c.n, fila) : cuadrilateros(c.m, c.k, fila);
    const Vecindad v = vecindad(nu, el);
    std::vector<int> numero;
    const int b = numeracionEstrecha(v.puntero, v.vecinos, nu, numero);
    ASSERT_EQ(numero.size(), static_cast<std::size_t>(nu) + 1);
    std::vector<int> usados(numero.begin() + 1, numero.end());
    std::sort(usados.begin(), usados.end());
    for (int q = 0; q < nu; ++q) ASSERT_EQ(usados[q], q + 1);
    EXPECT_EQ(b, banda(el, numero));
    if (c.n > 0) {
      EXPECT_LE(b, 1.15 * (c.n * c.n + c.n + 1));
    } else {
      EXPECT_LE(b, std::min(c.m, c.k) + 2);
    }
  }
  // Rows in two separate groups have no numbering: -1, and the rows as they are.
  const Vecindad dos = vecindad(4, {{1, 2}, {3, 4}});
  std::vector<int> numero;
  EXPECT_EQ(numeracionEstrecha(dos.puntero, dos.vecinos, 4, numero), -1);
  EXPECT_EQ(numero, (std::vector<int>{0, 1, 2, 3, 4}));
}

// A cube of 12 x 12 x 12 nodes (5,184 equations, a model too large for the search from every
// start) numbered at random: renumbered, its band comes within 15 % of that of the layers,
// 3 (12^2 + 12 + 1) + 3 = 474 equations (the last equation of a node 157 numbers on less the
// first of its own, and the diagonal), against thousands as read; every node's displacements
// are those of the analysis without the renumbering. Numbered in layers it keeps that band.
TEST_F(Renumeracion, CuboAlAzarRenumeradoConLosMismosDesplazamientos) {
  constexpr int n = 12;
  const std::vector<int> numero = numerosCubo(n, 17);
  std::vector<std::array<double, 3>> sin;
  for (bool renumera : {false, true}) {
    SCOPED_TRACE(renumera);
    ASSERT_EQ(lee(cubo(n, 17, renumera), 8'000'000), 0) << avisos() << errores();
    analiza();
    if (renumera) {
      EXPECT_LE(Contadores.ANCHOBANDA, 1.15 * 474);
    } else {
      EXPECT_GT(Contadores.ANCHOBANDA, 3000);
    }
    double mayor = 0;
    for (int q = 0; q < n * n * n; ++q) {
      const std::array<double, 3> d = {u(numero[q], 1), u(numero[q], 2), u(numero[q], 3)};
      if (!renumera) {
        sin.push_back(d);
        mayor = std::max({mayor, std::fabs(d[0]), std::fabs(d[1]), std::fabs(d[2])});
        continue;
      }
      for (int g = 0; g < 3; ++g) EXPECT_NEAR(d[g], sin[q][g], 1e-9 * std::fabs(sin[n * n * n - 1][0])) << q;
    }
    if (!renumera) {
      ASSERT_GT(mayor, 0.0);
    }
  }
  ASSERT_EQ(lee(cubo(n, 0, true), 8'000'000), 0) << avisos() << errores();
  analiza();
  EXPECT_LE(Contadores.ANCHOBANDA, 474);
}

#ifdef KORVANE_EXE
// The internal number of every node number in a listing's table of the internal numbering (its
// lines of two pairs of numbers between its title and that of the coordinates), and the range of
// those lines; the band in equations that the evolution file gives.
struct TablaInterna {
  std::vector<int> interna;  // by node number; 0 when not listed
  std::size_t desde = 0, hasta = 0;
};
TablaInterna tablaInterna(const std::vector<std::string>& l, int nu) {
  TablaInterna t;
  t.interna.assign(static_cast<std::size_t>(nu) + 1, 0);
  for (std::size_t i = 0; i < l.size(); ++i)
    if (l[i].find("N U M E R A C I O N   I N T E R N A") != std::string::npos) t.desde = i;
    else if (t.desde > 0 && l[i].find("C O O R D E N A D A S   D E   L O S   N U D O S") != std::string::npos) {
      t.hasta = i;
      break;
    }
  for (std::size_t i = t.desde; i < t.hasta; ++i) {
    std::istringstream in(l[i]);
    int u = 0, r = 0;
    while (in >> u >> r)
      if (u >= 1 && u <= nu) t.interna[u] = r;
  }
  return t;
}
int bandaEvolucion(const std::string& evd) {
  const std::size_t p = evd.find("Ancho de banda");
  if (p == std::string::npos) return -1;
  return std::atoi(evd.c_str() + evd.find(':', p) + 1);
}

// The program on a cube of 6 x 6 x 6 nodes numbered at random, with and without the request:
// both runs succeed; renumbered, the internal numbers its listing gives make a band within 15 %
// of the layers' (36 + 6 + 1 = 43 numbers across a bar), and the band of the equations as well
// (3 x 43 + 3 = 132), against the 525 of the random rows; as read, the internal numbers are the
// node numbers (the coordinates come in ascending number). But for that table, the two listings
// hold the same lines, words and numbers (to the rounding of their last digit).
TEST(RenumeracionPrograma, ElListadoEsElMismoSalvoLaNumeracionInterna) {
  constexpr int n = 6, nu = n * n * n;
  const CorridaKorvane sin = corridaKorvane("cubo", cubo(n, 23, false), "40120\n");
  const CorridaKorvane con = corridaKorvane("cubo", cubo(n, 23, true), "40120\n");
  ASSERT_EQ(sin.estado, 0) << sin.errores << sin.avs;
  ASSERT_EQ(con.estado, 0) << con.errores << con.avs;
  ASSERT_NE(sin.rst.find("D E S P L A Z A M I E N T O S"), std::string::npos);
  EXPECT_GT(bandaEvolucion(sin.evd), 500);
  EXPECT_LE(bandaEvolucion(con.evd), 1.15 * 132);
  EXPECT_GT(bandaEvolucion(con.evd), 0);
  // The page headers carry the time of each run.
  const std::regex hora("[0-9]{2}/[0-9]{2}/[0-9]{4}  [0-9]{2}:[0-9]{2}:[0-9]{2}");
  const auto a = lineasDe(std::regex_replace(sin.rst, hora, "")), b = lineasDe(std::regex_replace(con.rst, hora, ""));
  ASSERT_EQ(a.size(), b.size());
  const TablaInterna ta = tablaInterna(a, nu), tb = tablaInterna(b, nu);
  ASSERT_GT(tb.hasta, tb.desde);
  EXPECT_EQ(ta.desde, tb.desde);
  EXPECT_EQ(ta.hasta, tb.hasta);
  std::vector<int> filas(tb.interna.begin() + 1, tb.interna.end());
  std::sort(filas.begin(), filas.end());
  for (int q = 0; q < nu; ++q) {
    EXPECT_EQ(ta.interna[q + 1], q + 1);
    ASSERT_EQ(filas[q], q + 1);
  }
  const std::vector<int> numero = numerosCubo(n, 23);
  int ancho = 0;
  barrasCubo(n, [&](int p, int q, int) {
    ancho = std::max(ancho, std::abs(tb.interna[numero[p]] - tb.interna[numero[q]]));
  });
  EXPECT_LE(ancho, 1.15 * 43);
  int distintas = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] == b[i] || (i > tb.desde && i < tb.hasta)) continue;
    std::istringstream pa(a[i]), pb(b[i]);
    std::vector<std::string> wa, wb;
    for (std::string w; pa >> w;) wa.push_back(w);
    for (std::string w; pb >> w;) wb.push_back(w);
    bool iguales = wa.size() == wb.size();
    for (std::size_t j = 0; iguales && j < wa.size(); ++j) {
      char* fa = nullptr;
      char* fb = nullptr;
      const double x = std::strtod(wa[j].c_str(), &fa), y = std::strtod(wb[j].c_str(), &fb);
      const bool numeros = *fa == '\0' && *fb == '\0' && fa != wa[j].c_str() && fb != wb[j].c_str();
      iguales = numeros ? std::fabs(x - y) <= 1e-9 + 2e-3 * std::fabs(x) : wa[j] == wb[j];
    }
    if (!iguales) {
      ++distintas;
      ADD_FAILURE() << "línea " << i + 1 << ":\n" << a[i] << "\n" << b[i];
    }
  }
  EXPECT_EQ(distintas, 0);
}
#endif

}  // namespace
}  // namespace korvane::prueba
