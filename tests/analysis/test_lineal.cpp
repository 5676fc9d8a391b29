// The linear analysis of truss models in the store, against values worked by hand: the triangle
// truss and the tripod (statically determinate, so forces follow from equilibrium and
// displacements from the bar elongations), a bar under its own weight, and the failures.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "files/entorno.h"
#include "files/files.h"
#include "frame/frame.h"
#include "info/info.h"
#include "memory/memory.h"
#include "modelo_prueba.h"
#include "platform/kit/kit.h"
#include "platform/rt/globals.h"
#include "platform/rt/unidades.h"

using namespace korvane;
using namespace korvane::prueba;

namespace {

constexpr std::array<double, 8> kAcero{2.1e8, 0, 0.3, 78.5, 1.2e-5, 2.75e5, 0, 0};
constexpr double kEA = 2.1e8 * 1e-3;

// Triangle truss: nodes (0,0), (4,0), (4,3); node 1 pinned, node 2 on a roller in Y; load
// (10, -20) at node 3.
Modelo celosia(int grupos = 1) {
  Modelo m = celosiaTriangular();
  if (grupos != 1) m.grupos = {{{1, 2}}, {{2, 3}, {1, 3}}};
  return m;
}

// Tripod: supports (0,0,0), (4,0,0), (0,4,0); apex (0,0,3) loaded with (10, 0, -20).
Modelo tripode() {
  Modelo m;
  m.nudos = {{0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {0, 0, 3}};
  m.restricciones = {{1, kFijo}, {2, kFijo}, {3, kFijo}, {4, traslaciones(0, 0, 0)}};
  m.materiales = {kAcero};
  m.areas = {1e-3};
  m.grupos = {{{1, 4}, {2, 4}, {3, 4}}};
  m.estados = {EstadoCarga{{{4, {10, 0, -20, 0, 0, 0}}}}};
  return m;
}

class Analisis : public ConAnalisis {
 protected:
  // The menu's analysis: the order and the driver with the report flag on.
  void analiza(std::string_view orden = "ANALISIS") {
    EstadoProceso = 0;
    ASSERT_EQ(OrdenAnalisis(orden), 0);
    PEMOAN(1);
  }
  static double d(const std::string& nombre, int i) { return valorDoble(nombre, i); }
  static int e(const std::string& nombre, int i) { return valorEntero(nombre, i); }
  static bool hay(const std::string& nombre) { return existeArreglo(nombre); }
  // Equation number of degree of freedom j (1..6) of node n.
  static int ecuacion(int n, int j) { return e("NECU", e("NUDI", n) + Contadores.NU * (j - 1)); }
  static double desplazamiento(int n, int j, int estado = 1) {
    return d("DE0" + std::to_string(estado), ecuacion(n, j));
  }
  static double reaccion(int n, int j) { return d("RE01", -ecuacion(n, j)); }
  static double axil(int elemento) { return d("ES01", 4 * (elemento - 1) + 3); }
  std::string avisos() { return contenido(".avs"); }
  // Every value of the result arrays of state 1, in one row.
  static std::vector<double> resultados() {
    std::vector<double> v;
    for (const char* a : {"DE01", "ES01", "FU01", "RE01", "EN01", "VC01"}) {
      int n1 = 0, n2 = 0, n3 = 0, palabras = 0;
      std::string tipo;
      EXPECT_EQ(TAMANO(a, n1, n2, n3, tipo, palabras), 0) << a;
      for (int i = 1; i <= n1 * n2 * n3; ++i) v.push_back(d(a, i));
    }
    return v;
  }
};

TEST_F(Analisis, CelosiaTriangular) {
  colocaModelo(celosia());
  analiza();
  ASSERT_EQ(EstadoProceso, 0) << avisos() << contenido(".err");
  EXPECT_EQ(Contadores.NEQ, 3);
  EXPECT_EQ(Contadores.NR, 15);
  EXPECT_EQ(Contadores.ANCHOBANDA, 3);
  EXPECT_EQ(Contadores.NBLOQS, 1);
  EXPECT_EQ(Contadores.NBLOX, 3);
  // u2x = 0, u3 = (1/1500, -11/28000).
  EXPECT_NEAR(desplazamiento(2, 1), 0.0, 1e-15);
  EXPECT_NEAR(desplazamiento(3, 1), 1.0 / 1500.0, 1e-15);
  EXPECT_NEAR(desplazamiento(3, 2), -11.0 / 28000.0, 1e-15);
  // N = (0, -27.5, 12.5); ES(1,1) = -N, ES(2,1) = N^2 / (2 E A^2).
  const double n[3] = {0, -27.5, 12.5};
  for (int b = 1; b <= 3; ++b) {
    EXPECT_NEAR(axil(b), n[b - 1], 1e-9) << b;
    EXPECT_NEAR(d("ES01", 4 * (b - 1) + 1), -n[b - 1], 1e-9);
    const double u = n[b - 1] * n[b - 1] / (2 * 2.1e8 * 1e-6);
    EXPECT_NEAR(d("ES01", 4 * (b - 1) + 2), std::max(u, 1.1754943508222875e-38), 1e-6 * u + 1e-30);
  }
  // Reactions: R1 = (-10, -7.5), R2y = 27.5; nothing at the restrained rotations.
  EXPECT_NEAR(reaccion(1, 1), -10.0, 1e-9);
  EXPECT_NEAR(reaccion(1, 2), -7.5, 1e-9);
  EXPECT_NEAR(reaccion(2, 2), 27.5, 1e-9);
  EXPECT_NEAR(reaccion(3, 3), 0.0, 1e-9);
  // FU holds the applied loads at free equations and the reactions after them.
  EXPECT_NEAR(d("FU01", ecuacion(3, 1)), 10.0, 1e-9);
  EXPECT_NEAR(d("FU01", ecuacion(3, 2)), -20.0, 1e-9);
  EXPECT_NEAR(d("FU01", ecuacion(2, 1)), 0.0, 1e-9);
  for (int r = 1; r <= Contadores.NR; ++r)
    EXPECT_EQ(d("FU01", Contadores.NEQ + r), d("RE01", r));
  // One group in one block: the element matrices stay in the store, no element file.
  int ieri = 1;
  ASSERT_EQ(EXISTF("IERI", ieri), 0);
  EXPECT_EQ(ieri, 0);
  EXPECT_TRUE(hay("RIG") && hay("STRI") && hay("Kred") && hay("VC01A"));
  EXPECT_EQ(Resultados.desplazamientos, 1);
  EXPECT_EQ(Resultados.esfuerzos, 1);
  EXPECT_EQ(Resultados.fuerzasNudos, 1);
  EXPECT_EQ(HayResultados, 1);
  // Program side: ESF (NE, 2, states) and the design-side numbering by node number.
  EXPECT_NEAR(d("ESF", 2), 27.5, 1e-9);          // ESF(2, 1, 1) = -N of bar 2
  const double energia3 = 12.5 * 12.5 / (2 * 2.1e8 * 1e-6);
  EXPECT_NEAR(d("ESF", 3 + 3), energia3, 1e-7 * energia3);  // ESF(3, 2, 1)
  ASSERT_EQ(PONPREF("Korv", "ane"), 0);
  EXPECT_EQ(e("NECU", 3 + 3 * 1), 3);  // node 3, DY
            EXPECT_EQ(e("NECU", 2), 1);          // node 2, DX
            ASSERT_EQ(PONPREF("Pemo", "90"), 0);
  const std::string evd = contenido(".evd");
  EXPECT_NE(evd.find("MEMORIA PARA EL PROCESADOR DE ANALISIS"), std::string::npos);
}

// The same truss in two groups goes through the element-matrix file and gives the same numbers.
TEST_F(Analisis, DosGruposPorArchivoDeMatrices) {
  colocaModelo(celosia(1));
  analiza();
  ASSERT_EQ(EstadoProceso, 0);
  const std::vector<double> uno = resultados();
  colocaModelo(celosia(2));
  analiza();
  ASSERT_EQ(EstadoProceso, 0) << avisos() << contenido(".err");
  int ieri = 0;
  ASSERT_EQ(EXISTF("IERI", ieri), 0);
  EXPECT_EQ(ieri, 1);
  EXPECT_FALSE(hay("RIG"));
  const std::vector<double> dos = resultados();
  ASSERT_EQ(uno.size(), dos.size());
  for (std::size_t i = 0; i < uno.size(); ++i) EXPECT_NEAR(uno[i], dos[i], 1e-12) << i;
}

// Node numbers 10, 20, 30: the same truss, the same results; the design-side numbering is
// indexed by node number, so no node is lost and unused numbers hold zeros.
TEST_F(Analisis, NumeracionDeNudosConHuecos) {
  Modelo m = celosia();
  m.numeros = {10, 20, 30};
  m.restricciones = {{10, traslaciones(1, 1, 1)}, {20, traslaciones(0, 1, 1)},
                     {30, traslaciones(0, 0, 1)}};
  m.grupos = {{{10, 20}, {20, 30}, {10, 30}}};
  m.estados = {EstadoCarga{{{30, {10, -20, 0, 0, 0, 0}}}}};
  colocaModelo(m);
  analiza();
  ASSERT_EQ(EstadoProceso, 0) << avisos() << contenido(".err");
  EXPECT_NEAR(desplazamiento(30, 1), 1.0 / 1500.0, 1e-15);
  EXPECT_NEAR(desplazamiento(30, 2), -11.0 / 28000.0, 1e-15);
  EXPECT_NEAR(axil(2), -27.5, 1e-9);
  ASSERT_EQ(PONPREF("Korv", "ane"), 0);
  EXPECT_EQ(e("NECU", 30 + 30 * 1), 3);  // node 30, DY
            EXPECT_EQ(e("NECU", 20), 1);           // node 20, DX
            EXPECT_EQ(e("NECU", 15), 0);           // no node 15
            ASSERT_EQ(PONPREF("Pemo", "90"), 0);
}

// A design move of node 3 in the program-side coordinates reaches the analysis model.
TEST_F(Analisis, CoordenadasDelDisenoVuelvenAlModelo) {
  colocaModelo(celosia());
  ASSERT_EQ(PONPREF("####", "####"), 0);
  const int p = crea("COOR", "D", 3, 3);
  const double x[3][3] = {{0, 0, 0}, {4, 0, 0}, {4, 3.5, 0}};
  for (int i = 0; i < 3; ++i)
    for (int k = 0; k < 3; ++k) dobleMD(p + i + 3 * k) = x[i][k];
  ASSERT_EQ(PONPREF("Pemo", "90"), 0);
  MCI_KVQZ();
  ASSERT_EQ(EstadoProceso, 0);
  EXPECT_EQ(d("COOR", 3 + 3 * 1), 3.5);
  EXPECT_EQ(d("COOR", 2), 4.0);
  std::string p1, p2;
  ASSERT_EQ(COGPREF(p1, p2), 0);
  EXPECT_EQ(p1 + p2, "Pemo90  ");
}

TEST_F(Analisis, Tripode) {
  colocaModelo(tripode());
  analiza();
  ASSERT_EQ(EstadoProceso, 0) << avisos() << contenido(".err");
  EXPECT_NEAR(axil(1), -12.5, 1e-9);
  EXPECT_NEAR(axil(2), -12.5, 1e-9);
  EXPECT_NEAR(axil(3), 0.0, 1e-9);
  // u4z = N14 L14 / EA; u4y from bar 3-4 not stretching; u4x from bar 2-4.
  const double uz = -12.5 * 3 / kEA, uy = 0.75 * uz, ux = (-12.5 * 5 / kEA * 5 - 3 * uz) / -4;
  EXPECT_NEAR(desplazamiento(4, 1), ux, 1e-15);
  EXPECT_NEAR(desplazamiento(4, 2), uy, 1e-15);
  EXPECT_NEAR(desplazamiento(4, 3), uz, 1e-15);
  EXPECT_NEAR(ux, 2.38095e-4, 1e-9);
  // The supports balance the load.
  double suma[3] = {0, 0, 0};
  for (int n = 1; n <= 3; ++n)
    for (int j = 1; j <= 3; ++j) suma[j - 1] += reaccion(n, j);
  EXPECT_NEAR(suma[0], -10, 1e-9);
  EXPECT_NEAR(suma[1], 0, 1e-9);
  EXPECT_NEAR(suma[2], 20, 1e-9);
  // Force components: two rows per bar and one for the loaded node, sorted by node. The
  // load (10, 0, -20) has magnitude sqrt(500).
  const int nc = 2 * 3 + 1;
  ASSERT_TRUE(hay("EN01") && hay("NN01"));
  std::vector<int> nudos;
  for (int i = 1; i <= nc; ++i) nudos.push_back(e("NN01", i));
  EXPECT_EQ(nudos, (std::vector<int>{1, 2, 3, 4, 4, 4, 4}));
  EXPECT_EQ(e("NN01", nc + 7), 0);  // the load row has no element
            EXPECT_NEAR(d("EN01", 7), std::sqrt(500.0), 1e-12);
  EXPECT_NEAR(d("EN01", 7 + nc), 10 / std::sqrt(500.0), 1e-12);
  // Bar 2 at node 2: value -N (compression positive), direction from node 2 towards node 4.
  EXPECT_NEAR(d("EN01", 2), 12.5, 1e-9);
  EXPECT_NEAR(d("EN01", 2 + nc), -0.8, 1e-12);
  EXPECT_NEAR(d("EN01", 2 + 3 * nc), 0.6, 1e-12);
}

// A vertical bar of length L standing on a fixed base under its own weight (gravity -1 along
// Z): the base carries the whole weight rho A L, the top sinks by rho L^2 / (2 E).
TEST_F(Analisis, PesoPropioDeUnaBarraVertical) {
  Modelo m;
  const double l = 4.0;
  m.nudos = {{0, 0, 0}, {0, 0, l}};
  m.restricciones = {{1, kFijo}, {2, traslaciones(1, 1, 0)}};
  m.materiales = {kAcero};
  m.areas = {1e-3};
  m.grupos = {{{1, 2}}};
  EstadoCarga s;
  s.peso = true;
  s.gravedad = {0, 0, -1};
  m.estados = {s};
  colocaModelo(m);
  analiza();
  ASSERT_EQ(EstadoProceso, 0) << avisos() << contenido(".err");
  const double peso = 78.5 * 1e-3 * l;
  EXPECT_NEAR(reaccion(1, 3), peso, 1e-12);
  EXPECT_NEAR(desplazamiento(2, 3), -78.5 * l * l / (2 * 2.1e8), 1e-18);
  EXPECT_NEAR(axil(1), -peso / 2, 1e-12);
}

// Loads of moments only on a truss node: magnitude 0 and no direction, never a division by 0.
TEST_F(Analisis, CargaDeMomentosSinDireccion) {
  Modelo m = celosia();
  m.estados[0].cargas.push_back({2, {0, 0, 0, 0, 0, 5}});
  colocaModelo(m);
  analiza();
  ASSERT_EQ(EstadoProceso, 0);
  const int nc = 2 * 3 + 2;
  for (int i = 1; i <= nc; ++i) {
    if (e("NN01", i) != 2 || e("NN01", i + nc) != 0) continue;
    EXPECT_EQ(d("EN01", i), 0.0);
    for (int j = 1; j <= 3; ++j) EXPECT_EQ(d("EN01", i + j * nc), 0.0);
  }
}

TEST_F(Analisis, SinRestriccionesFalla) {
  Modelo m = celosia();
  m.sinRestricciones = true;
  colocaModelo(m);
  analiza();
  EXPECT_EQ(EstadoProceso, 1);
  EXPECT_NE(avisos().find("** ERROR ** La estructura no tiene ningún nudo con restricciones:\n"
                          "   defina sus apoyos en >RESTRICCIONES"), std::string::npos) << avisos();
  EXPECT_FALSE(hay("DE01"));
  EXPECT_EQ(HayResultados, 0);
}

// A square of four bars without a diagonal: the sway of its top is a mechanism. Every diagonal
// term is positive, but the pivot of node 4 DX is exactly 0.
Modelo mecanismo() {
  Modelo m;
  m.nudos = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  m.restricciones = {{1, traslaciones(1, 1, 1)}, {2, traslaciones(0, 1, 1)},
                     {3, traslaciones(0, 0, 1)}, {4, traslaciones(0, 0, 1)}};
  m.materiales = {kAcero};
  m.areas = {1e-3};
  m.grupos = {{{1, 2}, {2, 3}, {3, 4}, {4, 1}}};
  m.estados = {EstadoCarga{{{3, {1, 0, 0, 0, 0, 0}}}}};
  return m;
}

TEST_F(Analisis, MecanismoDaPivoteNuloYNingunResultado) {
  // A good analysis first: its results must not pass for those of the failed one.
  colocaModelo(celosia());
  analiza();
  ASSERT_EQ(HayResultados, 1);
  colocaModelo(mecanismo());
  const int antes = ContadorMatrizSingular;
  analiza();
  EXPECT_EQ(EstadoProceso, 1);
  const std::string a = avisos();
  EXPECT_NE(a.find("   Pivote <= 0 ("), std::string::npos) << a;
  EXPECT_NE(a.find("   Corresponde al GDL DX del nudo      4"), std::string::npos) << a;
  EXPECT_NE(a.find("   Matriz singular\n"), std::string::npos);
  EXPECT_EQ(ContadorMatrizSingular, antes + 1);
  EXPECT_EQ(Resultados.desplazamientos, 0);
  EXPECT_EQ(Resultados.esfuerzos, 0);
  EXPECT_EQ(HayResultados, 0);
  EXPECT_FALSE(hay("DE01"));
}

// The fixed-end forces of a loaded bar come back into its force: N - F. A list of loaded bars
// without its forces fails the element forces alone: the displacements stay current, the
// element forces do not, and the sequence says which module failed.
TEST_F(Analisis, FuerzasDeEmpotramientoYFalloDeEsfuerzos) {
  colocaModelo(celosia());
  crea("NA01", "E", 1);
  enteroMD(crea("FA01", "D", 2, 1)) = 0;
  int p = 0;
  ASSERT_EQ(BUSCA("NA01", p), 0);
  enteroMD(p) = 2;
  ASSERT_EQ(BUSCA("FA01", p), 0);
  dobleMD(p) = 5.0;
  dobleMD(p + 1) = -5.0;
  analiza();
  ASSERT_EQ(EstadoProceso, 0) << avisos();
  EXPECT_NEAR(axil(2), -27.5 - 5.0, 1e-9);
  EXPECT_NEAR(d("ES01", 4 + 1), 5.0 + 27.5, 1e-9);
  EXPECT_NEAR(axil(3), 12.5, 1e-9);
  ASSERT_EQ(BORRA("NA01"), 0);
  analiza();
  EXPECT_EQ(EstadoProceso, 0);
  EXPECT_EQ(Resultados.desplazamientos, 1);
  EXPECT_EQ(Resultados.esfuerzos, 0);
  EXPECT_EQ(HayResultados, 1);
  EXPECT_NE(avisos().find("***ERROR en análisis, en el cálculo de los esfuerzos en los elementos"), std::string::npos);
  EXPECT_NE(contenido(".err").find("    Falta informacion de barras articuladas cargadas"),
            std::string::npos);
}

// A rotation that no bar stiffens: a zero diagonal, reported, and the condition test stops the
// analysis before the factorisation.
TEST_F(Analisis, DiagonalNulaDetieneElAnalisis) {
  Modelo m = celosia();
  m.restricciones[2].second[5] = 0;  // node 3 GZ free
  colocaModelo(m);
  analiza();
  EXPECT_EQ(EstadoProceso, 1);
  const std::string a = avisos();
  EXPECT_NE(a.find("Rigidez =   0.0000E+00, ecuación =      4, bloque =    1"), std::string::npos) << a;
  EXPECT_NE(a.find("** ERROR ** En el ensamblaje de la Matriz de rigidez"), std::string::npos);
  EXPECT_NE(a.find("> máximo admitido =   14.000"), std::string::npos) << a;
  // The structure is said to be a mechanism first, with its free node and direction.
  EXPECT_EQ(a.find("** ERROR ** La estructura es un mecanismo o está mal sustentada: el nudo 3 gira libremente (GZ)\n"), 0u) << a;
  EXPECT_EQ(a.find("Pivote <= 0"), std::string::npos);
  EXPECT_EQ(HayResultados, 0);
}

// Bad material and property numbers fail the analysis with their messages; however many bars
// carry them, the program goes on.
TEST_F(Analisis, MaterialFueraDeRangoFallaSinTerminarElPrograma) {
  Modelo m;
  for (int i = 0; i <= 8; ++i) m.nudos.push_back({double(i), 0, 0});
  m.restricciones = {{1, kFijo}};
  for (int i = 2; i <= 9; ++i) m.restricciones.push_back({i, traslaciones(0, 1, 1)});
  m.materiales = {kAcero};
  m.areas = {1e-3};
  m.grupos.resize(1);
  for (int i = 1; i <= 8; ++i) m.grupos[0].push_back({i, i + 1, i == 3 ? 1 : 0, 1});
  m.grupos[0][2].propiedad = 5;
  m.estados = {EstadoCarga{{{9, {1, 0, 0, 0, 0, 0}}}}};
  colocaModelo(m);
  EXPECT_NO_THROW(analiza());
  EXPECT_EQ(EstadoProceso, 1);
  const std::string err = contenido(".err");
  EXPECT_NE(err.find("    Material fuera de rango (     0 )"), std::string::npos) << err;
  EXPECT_NE(err.find("    Propiedades fuera de rango (     5 )"), std::string::npos) << err;
  EXPECT_EQ(HayResultados, 0);
}

// An element file that cannot be read back fails the assembly: no partial matrix is factorised.
TEST_F(Analisis, FalloDeLecturaDelArchivoDeMatricesFallaElEnsamblaje) {
  colocaModelo(celosia(2));
  EstadoProceso = 0;
  ASSERT_EQ(OrdenAnalisis("ANALISIS"), 0);
  PasosAnalisis.fill(0);
  for (int k : {1, 2, 3, 4}) PasosAnalisis[k - 1] = 1;
  PEMOAN(1);
  ASSERT_EQ(EstadoProceso, 0);
  // The file loses its records.
  std::ofstream(CarpetaTemporalesRun() + "/IERI.tmp", std::ios::trunc).close();
  PasosAnalisis.fill(0);
  for (int k : {5, 6, 7}) PasosAnalisis[k - 1] = 1;
  PEMOAN(1);
  EXPECT_EQ(EstadoProceso, 1);
  EXPECT_NE(avisos().find("   Fallo en lectura del archivo IERI"), std::string::npos);
  EXPECT_FALSE(hay("DE01"));
}

// Too small a work store for one bar's matrices: the plan fails and the analysis with it.
TEST_F(Analisis, PlanSinMemoriaFalla) {
  colocaModelo(celosia());
  // The store keeps only 150 free words: 70 % of them is below the 126 of one bar's matrices.
  int libres = 0, inicio = 0;
  ASSERT_EQ(HUECO("E", libres, inicio), 0);
  ASSERT_EQ(CREA("RELLENO", "E", libres - 150, 1, 1, inicio), 0);
  // Numbering first, so that NECU takes its words before the plan measures the store.
  EstadoProceso = 0;
  EXPECT_EQ(OrdenAnalisis("NADA"), 0);
  PasosAnalisis[0] = 1;
  PEMOAN(0);
  ASSERT_EQ(EstadoProceso, 0);
  analiza("OPT_");
  EXPECT_EQ(EstadoProceso, 1);
  EXPECT_NE(avisos().find("   No hay memoria suficiente para calcular matrices de elementos"),
            std::string::npos)
      << avisos();
  EXPECT_FALSE(hay("DE01"));
}

// The one-block factor stays after the solution: the sensitivity solves use it.
TEST_F(Analisis, FactorQuedaParaLasSensibilidades) {
  colocaModelo(celosia());
  analiza();
  ASSERT_EQ(EstadoProceso, 0);
  int entrada = 0, salida = 0;
  ASSERT_EQ(CREAF("SEN1", "U", entrada, 0), 0);
  ASSERT_EQ(CREAF("SEN2", "U", salida, 0), 0);
  // A record of three integers and the NEQ values of the right-hand side.
  ASSERT_EQ(escribeRegistroSensibilidad(entrada, {7, 8, 9}, {0, 10, -20}), 0);
  MSENSI(entrada, salida, 1);
  EXPECT_EQ(EstadoProceso, 0) << contenido(".err");
  ASSERT_EQ(rt::rebobina(salida), 0);
  std::array<std::int32_t, 3> cabS;
  std::array<double, 3> x;
  ASSERT_EQ(leeRegistroSensibilidad(salida, cabS, x), 0);
  EXPECT_EQ(cabS[0], 7);
  EXPECT_EQ(cabS[2], 9);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(x[i], d("DE01", i + 1), 1e-15);
}

// A chain of n nodes one unit apart along X: node 1 fixed, the others free along X only, a bar
// between each two, and the load p along X at the last node.
Modelo cadena(int n, double p) {
  Modelo m;
  for (int i = 0; i < n; ++i) m.nudos.push_back({double(i), 0, 0});
  m.restricciones = {{1, kFijo}};
  for (int i = 2; i <= n; ++i) m.restricciones.push_back({i, traslaciones(0, 1, 1)});
  m.materiales = {kAcero};
  m.areas = {1e-3};
  m.grupos.resize(1);
  for (int i = 1; i < n; ++i) m.grupos[0].push_back({i, i + 1});
  m.estados = {EstadoCarga{{{n, {p, 0, 0, 0, 0, 0}}}}};
  return m;
}

// A chain of 4000 unit bars pulled by P = 3 at its free end: more bars than one block of element
// matrices holds, so they go through the element file in two records; N = P in every bar, the
// end moves P L / EA and the support pulls back with -P.
TEST_F(Analisis, CadenaLargaEnVariosBloquesDeElementos) {
  const int n = 4001;
  colocaModelo(cadena(n, 3));
  analiza();
  ASSERT_EQ(EstadoProceso, 0) << avisos();
  EXPECT_LT(Contadores.NBLOX, Contadores.NE);
  int ieri = 0;
  ASSERT_EQ(EXISTF("IERI", ieri), 0);
  EXPECT_EQ(ieri, 1);
  EXPECT_NEAR(desplazamiento(n, 1), 3.0 * (n - 1) / kEA, 1e-12);
  for (int b : {1, 2000, 3174, 3175, n - 1}) EXPECT_NEAR(axil(b), 3.0, 1e-8) << b;
  EXPECT_NEAR(reaccion(1, 1), -3.0, 1e-8);
}

// The interrupt command during the factorisation of a long chain stops the analysis with
// EstadoProceso 10 and no result.
TEST_F(Analisis, InterrupcionDeLaFactorizacionNoDejaResultados) {
  const int n = 5002;
  colocaModelo(cadena(n, 1));
  EstadoProceso = 0;
  PasosAnalisis.fill(0);
  for (int k : {1, 2, 3, 4, 5}) PasosAnalisis[k - 1] = 1;
  // The assembly passes element 5000: a message posted now would stop it; post it after.
  PEMOAN(1);
  ASSERT_EQ(EstadoProceso, 0) << avisos();
  kit::Mensaje interrumpe;
  interrumpe.tipo = kit::MsjMenu;
  interrumpe.valor = 4001;
  kit::publicaMensaje(interrumpe);
  PasosAnalisis.fill(0);
  for (int k : {6, 7, 8}) PasosAnalisis[k - 1] = 1;
  PEMOAN(1);
  EXPECT_EQ(EstadoProceso, 10);
  EXPECT_EQ(Resultados.desplazamientos, 0);
  EXPECT_EQ(HayResultados, 0);
  EXPECT_FALSE(hay("DE01"));
  EXPECT_EQ(avisos().find("Matriz singular"), std::string::npos);
  // The same during the solution: factorised, then interrupted in the forward sweep.
  EstadoProceso = 0;
  PasosAnalisis.fill(0);
  PasosAnalisis[5] = 1;
  PEMOAN(1);
  ASSERT_EQ(EstadoProceso, 0);
  kit::publicaMensaje(interrumpe);
  PasosAnalisis.fill(0);
  for (int k : {7, 8}) PasosAnalisis[k - 1] = 1;
  PEMOAN(1);
  EXPECT_EQ(EstadoProceso, 10);
  EXPECT_EQ(Resultados.desplazamientos, 0);
  EXPECT_EQ(HayResultados, 0);
  EXPECT_FALSE(hay("ES01"));
}

TEST_F(Analisis, OrdenesDeAnalisis) {
  colocaModelo(celosia());
  EXPECT_EQ(OrdenAnalisis("ANALISIS"), 0);
  EXPECT_EQ(PasosAnalisis[7], 1);   // a truss model has element forces
            EXPECT_EQ(PasosAnalisis[15], 0);
  EXPECT_EQ(OrdenAnalisis("opt_"), 0);
  EXPECT_EQ(PasosAnalisis[0], 0);
  EXPECT_EQ(PasosAnalisis[1], 1);
  EXPECT_EQ(OrdenAnalisis("OPT_AGX"), 1);
  for (int f : PasosAnalisis) EXPECT_EQ(f, 0);
  EXPECT_NE(avisos().find("Orden de análisis no válida: OPT_AGX"), std::string::npos);
  EXPECT_EQ(OrdenAnalisis("TODO"), 0);
  EXPECT_EQ(PasosAnalisis[15], 1);
  // Numbering alone, as the load does: equations and nothing else.
  EstadoProceso = 0;
  EXPECT_EQ(OrdenAnalisis("NADA"), 0);
  PasosAnalisis[0] = 1;
  PEMOAN(0);
  EXPECT_EQ(EstadoProceso, 0);
  EXPECT_EQ(Contadores.NEQ, 3);
  EXPECT_FALSE(hay("VC01"));
  for (int f : PasosAnalisis) EXPECT_EQ(f, 0);  // cleared at the end of the sequence
            RegistraPasosAnalisis();
  EXPECT_TRUE(PasoFijado("NumeraEcuaciones") && PasoFijado("OrdenAnalisis") && PasoFijado("PEMOAN"));
}

}  // namespace
