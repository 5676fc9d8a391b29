// The linear analysis with the stiffness matrix in several blocks on scratch files: the same
// displacements as with one block, against closed forms (a chain of bars, an X-braced girder
// pulled along its axis, the triangle truss), and the failures of the blocked steps.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cmath>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "analysis/modelo_prueba.h"
#include "analysis/solver/bloques.h"
#include "files/entorno.h"
#include "files/files.h"
#include "frame/frame.h"
#include "memory/memory.h"
#include "platform/kit/kit.h"
#include "platform/rt/globals.h"

using namespace korvane;
using namespace korvane::prueba;

namespace {

constexpr std::array<double, 8> kAcero{2.1e8, 0, 0.3, 78.5, 1.2e-5, 2.75e5, 0, 0};
constexpr double kA = 1e-3;
constexpr double kEA = 2.1e8 * kA;

// A chain of n unit bars along X, fixed at node 1, only DX free, pulled by p at its far end:
// every bar carries p, node i moves p (i - 1) / EA.
Modelo cadena(int n, double p) {
  Modelo m;
  for (int i = 0; i <= n; ++i) m.nudos.push_back({double(i), 0, 0});
  m.restricciones = {{1, kFijo}};
  for (int i = 2; i <= n + 1; ++i) m.restricciones.push_back({i, traslaciones(0, 1, 1)});
  m.materiales = {kAcero};
  m.areas = {kA};
  m.grupos.resize(1);
  for (int i = 1; i <= n; ++i) m.grupos[0].push_back({i, i + 1});
  m.estados = {EstadoCarga{{{n + 1, {p, 0, 0, 0, 0, 0}}}}};
  return m;
}

// A girder of n square bays of side 1, two chords (bottom node 2i - 1, top node 2i at x = i - 1),
// a vertical and two diagonals in every bay, its first two nodes fixed, only DX free, and p at
// both nodes of its far end. By symmetry both chords move alike, verticals carry nothing and a
// bay stiffens by two chords, EA each, and two diagonals, (EA / sqrt 2) cos^2 45 each: the nodes
// of column i move 2 p i / (EA (2 + 1 / sqrt 2)).
Modelo viga(int n, double p) {
  Modelo m;
  for (int i = 0; i <= n; ++i) {
    m.nudos.push_back({double(i), 0, 0});
    m.nudos.push_back({double(i), 1, 0});
  }
  m.restricciones = {{1, kFijo}, {2, kFijo}};
  for (int k = 3; k <= 2 * n + 2; ++k) m.restricciones.push_back({k, traslaciones(0, 1, 1)});
  m.materiales = {kAcero};
  m.areas = {kA};
  m.grupos.resize(1);
  auto& g = m.grupos[0];
  for (int i = 0; i < n; ++i) {
    const int b = 2 * i + 1, t = b + 1;
    g.push_back({b, b + 2});
    g.push_back({t, t + 2});
    g.push_back({b, t + 2});
    g.push_back({t, b + 2});
    g.push_back({b + 2, t + 2});
  }
  m.estados = {EstadoCarga{{{2 * n + 1, {p, 0, 0, 0, 0, 0}}, {2 * n + 2, {p, 0, 0, 0, 0, 0}}}}};
  return m;
}
// An integer right-aligned in w columns, as the messages write them.
std::string derecha(long long v, int w) {
  std::string t = std::to_string(v);
  return std::string(t.size() < static_cast<std::size_t>(w) ? w - t.size() : 0, ' ') + t;
}

double desplazamientoViga(int columna, double p) {
  return 2.0 * p * columna / (kEA * (2.0 + 1.0 / std::sqrt(2.0)));
}

// Triangle truss: nodes (0,0), (4,0), (4,3); node 1 pinned, node 2 on a roller in Y; load
// (10, -20) at node 3: u2x = 0, u3 = (1/1500, -11/28000).
Modelo celosia() { return celosiaTriangular(); }

class Bloques : public ConAnalisis {
 protected:
  static void pasos(std::initializer_list<int> lista) {
    PasosAnalisis.fill(0);
    for (int k : lista) PasosAnalisis[k - 1] = 1;
  }
  void analiza() {
    EstadoProceso = 0;
    ASSERT_EQ(OrdenAnalisis("ANALISIS"), 0);
    PEMOAN(1);
  }
  // Numbering, plan, element matrices and load vectors; then blocks of neqb equations instead of
  // the plan's, and the assembly, factorisation, solution and element forces.
  void analizaConBloques(int neqb) {
    EstadoProceso = 0;
    pasos({1, 2, 3, 4});
    PEMOAN(1);
    ASSERT_EQ(EstadoProceso, 0) << avisos();
    Contadores.NEQB = neqb;
    Contadores.NBLOQS = (Contadores.NEQ - 1) / neqb + 1;
    pasos({5, 6, 7, 8, 10});
    PEMOAN(1);
  }
  static bool registrado(const char* nombre) {
    int x = 0;
    EXPECT_EQ(EXISTF(nombre, x), 0) << nombre;
    return x == 1;
  }
  static int ecuacion(int n, int j) {
    return valorEntero("NECU", valorEntero("NUDI", n) + Contadores.NU * (j - 1));
  }
  static double desplazamiento(int n, int j) { return valorDoble("DE01", ecuacion(n, j)); }
  static double axil(int elemento) { return valorDoble("ES01", 4 * (elemento - 1) + 3); }
  static std::vector<double> todos(const char* a) {
    std::vector<double> v;
    for (int i = 1; i <= elementos(a); ++i) v.push_back(valorDoble(a, i));
    return v;
  }
  static int elementos(const char* a) {
    int n1 = 0, n2 = 0, n3 = 0, palabras = 0;
    std::string tipo;
    EXPECT_EQ(TAMANO(a, n1, n2, n3, tipo, palabras), 0) << a;
    return n1 * n2 * n3;
  }
  std::string avisos() { return contenido(".avs").substr(desde_); }
  // A model of its own in a loop of cases: the warnings from here on are its own.
  void nuevoModelo(const Modelo& m) {
    desde_ = contenido(".avs").size();
    EstadoProceso = 0;
    colocaModelo(m);
  }
  std::size_t desde_ = 0;
  static std::string temporal(const char* nombre) {
    return CarpetaTemporalesRun() + "/" + nombre + ".tmp";
  }
  static void interrumpe() {
    kit::Mensaje m;
    m.tipo = kit::MsjMenu;
    m.valor = 4001;
    kit::publicaMensaje(m);
  }
};

// A budget of a few kilobytes splits the chain's matrix: the plan gives blocks of 0.4 Mb / (8 x
// band) equations once the whole matrix passes 0.8 Mb; every node moves p x / EA and every bar
// carries p, as with one block. No scratch file of the factorisation stays but the factor.
TEST_F(Bloques, CadenaEnTresYEnMuchosBloquesDelPlan) {
  const double p = 3.0;
  const struct {
    int n;
    double presupuesto;
    int neqb, nbloqs;
  } casos[] = {{400, 6000, 150, 3}, {400, 3200, 80, 5}, {2000, 3160, 79, 26}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.presupuesto);
    const int n = caso.n;
    colocaModelo(cadena(n, p));
    PonPresupuestoMemoriaAnalisis(caso.presupuesto);
    analiza();
    ASSERT_EQ(EstadoProceso, 0) << avisos();
    EXPECT_EQ(Contadores.ANCHOBANDA, 2);
    EXPECT_EQ(Contadores.NEQB, caso.neqb);
    EXPECT_EQ(Contadores.NBLOQS, caso.nbloqs);
    EXPECT_EQ(Resultados.desplazamientos, 1);
    for (int i : {2, caso.neqb, caso.neqb + 1, caso.neqb + 2, 2 * caso.neqb + 1, n + 1})
      EXPECT_NEAR(desplazamiento(i, 1), p * (i - 1) / kEA, 1e-12) << i;
    for (int b : {1, caso.neqb, caso.neqb + 1, n}) EXPECT_NEAR(axil(b), p, 1e-8) << b;
    EXPECT_TRUE(registrado("RITB"));
    for (const char* f : {"RIBL", "AUX1", "AUX2"}) EXPECT_FALSE(registrado(f)) << f;
    EXPECT_FALSE(existeArreglo("Kred"));
  }
  // Without the budget the plan is one block, with the same answer.
  colocaModelo(cadena(400, p));
  PonPresupuestoMemoriaAnalisis(-1);
  analiza();
  ASSERT_EQ(EstadoProceso, 0);
  EXPECT_EQ(Contadores.NBLOQS, 1);
  EXPECT_NEAR(desplazamiento(401, 1), p * 400 / kEA, 1e-12);
}

// A new model gives back the band storage of the last one's analysis: the two blocks of a plan
// in several blocks, or the one-block factor, are hundreds of megabytes the new model's own plan
// counts as free.
TEST_F(Bloques, UnModeloNuevoDevuelveLosBloquesDelAnterior) {
  for (const double presupuesto : {6000.0, -1.0}) {
    SCOPED_TRACE(presupuesto);
    colocaModelo(cadena(400, 3.0));
    PonPresupuestoMemoriaAnalisis(presupuesto);
    analiza();
    ASSERT_EQ(EstadoProceso, 0) << avisos();
    EXPECT_EQ(Contadores.NBLOQS > 1, presupuesto > 0);
    EXPECT_GT(analisis::bloques().rga.capacity(), 0u);
    IniEstadoModelo();
    IniEstadoResultados();
    EXPECT_EQ(analisis::bloques().rga.capacity(), 0u);
    EXPECT_EQ(analisis::bloques().rgb.capacity(), 0u);
  }
  PonPresupuestoMemoriaAnalisis(-1);
}

// The girder's band (4) reaches one, two or three blocks ahead as the blocks shrink to 3, 2 and
// 1 equations, so the partly reduced blocks pass through the work files; every block count gives
// the closed form, and the one-block run's values to 1e-12.
TEST_F(Bloques, VigaEnBloquesDeMuyPocasEcuaciones) {
  const int bahias = 12;
  const double p = 5.0;
  colocaModelo(viga(bahias, p));
  analiza();
  ASSERT_EQ(EstadoProceso, 0) << avisos();
  ASSERT_EQ(Contadores.NBLOQS, 1);
  ASSERT_EQ(Contadores.ANCHOBANDA, 4);
  ASSERT_EQ(Contadores.NEQ, 2 * bahias);
  const std::vector<double> uno = todos("DE01"), fuerzas = todos("ES01"), nudos = todos("FU01");
  for (int i = 1; i <= bahias; ++i) {
    EXPECT_NEAR(desplazamiento(2 * i + 1, 1), desplazamientoViga(i, p), 1e-12) << i;
    EXPECT_NEAR(desplazamiento(2 * i + 2, 1), desplazamientoViga(i, p), 1e-12) << i;
  }
  for (int neqb : {23, 12, 8, 5, 3, 2, 1}) {
    SCOPED_TRACE(neqb);
    colocaModelo(viga(bahias, p));
    analizaConBloques(neqb);
    ASSERT_EQ(EstadoProceso, 0) << avisos();
    EXPECT_EQ(Contadores.NBLOQS, (2 * bahias - 1) / neqb + 1);
    EXPECT_EQ(Resultados.desplazamientos, 1);
    const std::vector<double> u = todos("DE01");
    ASSERT_EQ(u.size(), uno.size());
    for (std::size_t i = 0; i < u.size(); ++i) EXPECT_NEAR(u[i], uno[i], 1e-12) << i;
    const std::vector<double> f = todos("ES01"), fu = todos("FU01");
    for (std::size_t i = 0; i < f.size(); ++i) EXPECT_NEAR(f[i], fuerzas[i], 1e-9) << i;
    for (std::size_t i = 0; i < fu.size(); ++i) EXPECT_NEAR(fu[i], nudos[i], 1e-9) << i;
    EXPECT_NEAR(desplazamiento(2 * bahias + 2, 1), desplazamientoViga(bahias, p), 1e-12);
  }
}

// The triangle truss in two blocks (2 + 1 equations) and in three of one equation, whose band
// of 3 reaches two blocks ahead.
TEST_F(Bloques, CelosiaTriangularEnDosYTresBloques) {
  for (int neqb : {2, 1}) {
    SCOPED_TRACE(neqb);
    colocaModelo(celosia());
    analizaConBloques(neqb);
    ASSERT_EQ(EstadoProceso, 0) << avisos();
    EXPECT_EQ(Contadores.NBLOQS, neqb == 2 ? 2 : 3);
    EXPECT_NEAR(desplazamiento(2, 1), 0.0, 1e-15);
    EXPECT_NEAR(desplazamiento(3, 1), 1.0 / 1500.0, 1e-15);
    EXPECT_NEAR(desplazamiento(3, 2), -11.0 / 28000.0, 1e-15);
    EXPECT_NEAR(axil(1), 0.0, 1e-10);
    EXPECT_NEAR(axil(2), -27.5, 1e-10);
    EXPECT_NEAR(axil(3), 12.5, 1e-10);
  }
}

// Bars that each tie one free node to a support of its own: a band of 1, so no block reaches
// the next and every block comes from RIBL; bar i of length i pulled by p i moves p i^2 / EA.
TEST_F(Bloques, BandaDeUnaEcuacionSinBloquesAcoplados) {
  const int n = 7;
  Modelo m;
  m.materiales = {kAcero};
  m.areas = {kA};
  m.grupos.resize(1);
  EstadoCarga estado;
  for (int i = 1; i <= n; ++i) {
    m.nudos.push_back({0, double(10 * i), 0});
    m.nudos.push_back({double(i), double(10 * i), 0});
    m.restricciones.push_back({2 * i - 1, kFijo});
    m.restricciones.push_back({2 * i, traslaciones(0, 1, 1)});
    m.grupos[0].push_back({2 * i - 1, 2 * i});
    estado.cargas.push_back({2 * i, {1.5 * i, 0, 0, 0, 0, 0}});
  }
  m.estados = {estado};
  for (int neqb : {7, 3, 1}) {
    SCOPED_TRACE(neqb);
    colocaModelo(m);
    analizaConBloques(neqb);
    ASSERT_EQ(EstadoProceso, 0) << avisos();
    ASSERT_EQ(Contadores.ANCHOBANDA, 1);
    for (int i = 1; i <= n; ++i)
      EXPECT_NEAR(desplazamiento(2 * i, 1), 1.5 * i * i / kEA, 1e-15) << i;
  }
}

// A bar 3-4 tied to nothing beside the chain 1-2: the pivot of node 4 comes out 0 in the third
// block of one equation, after the coupling of the second; the report names the global
// equation, its place in its block and the node, and no displacement is computed.
TEST_F(Bloques, PivoteNuloEnUnBloqueSeInformaConSuBloque) {
  Modelo m;
  m.nudos = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
  m.restricciones = {{1, kFijo}, {2, traslaciones(0, 1, 1)}, {3, traslaciones(0, 1, 1)},
                     {4, traslaciones(0, 1, 1)}};
  m.materiales = {kAcero};
  m.areas = {kA};
  m.grupos = {{{1, 2}, {3, 4}}};
  m.estados = {EstadoCarga{{{2, {1, 0, 0, 0, 0, 0}}}}};
  colocaModelo(m);
  analizaConBloques(1);
  EXPECT_EQ(EstadoProceso, 1);
  const std::string a = avisos();
  EXPECT_NE(a.find("   Pivote <= 0 ("), std::string::npos) << a;
  EXPECT_NE(a.find("   Ecuación     3 global. Ecuación     1 del bloque   3"), std::string::npos)
      << a;
  EXPECT_NE(a.find("   Corresponde al GDL DX del nudo      4"), std::string::npos) << a;
  EXPECT_NE(a.find("   Matriz singular\n"), std::string::npos) << a;
  EXPECT_FALSE(existeArreglo("DE01"));
  EXPECT_FALSE(registrado("RITB"));
}

// The sensitivity solves read the blocked factor too: the right-hand side of the load gives
// the displacements again.
TEST_F(Bloques, SensibilidadesConElFactorEnBloques) {
  colocaModelo(celosia());
  analizaConBloques(1);
  ASSERT_EQ(EstadoProceso, 0);
  int entrada = 0, salida = 0;
  ASSERT_EQ(CREAF("SEN1", "U", entrada, 0), 0);
  ASSERT_EQ(CREAF("SEN2", "U", salida, 0), 0);
  for (int k = 0; k < 2; ++k) ASSERT_EQ(escribeRegistroSensibilidad(entrada, {4, 5, 6}, {0, 10, -20}), 0);
  MSENSI(entrada, salida, 2);
  EXPECT_EQ(EstadoProceso, 0) << contenido(".err");
  ASSERT_EQ(rt::rebobina(salida), 0);
  for (int k = 0; k < 2; ++k) {
    std::array<std::int32_t, 3> cab;
    std::array<double, 3> x;
    ASSERT_EQ(leeRegistroSensibilidad(salida, cab, x), 0);
    EXPECT_NEAR(x[1], 1.0 / 1500.0, 1e-15);
    EXPECT_NEAR(x[2], -11.0 / 28000.0, 1e-15);
  }
}

// The interrupt command, posted before the blocked factorisation and before the blocked
// solution, stops each at its first message check (the end of the first block; equation 5000 of
// the forward sweep): EstadoProceso 10, no displacement, no result flag, and no half factor left
// to solve with.
TEST_F(Bloques, InterrupcionDeLaFactorizacionYDeLaSolucionPorBloques) {
  colocaModelo(cadena(5001, 1.0));
  PonPresupuestoMemoriaAnalisis(40000);
  EstadoProceso = 0;
  pasos({1, 2, 3, 4, 5});
  PEMOAN(1);
  ASSERT_EQ(EstadoProceso, 0) << avisos();
  ASSERT_EQ(Contadores.NBLOQS, 6);
  interrumpe();
  pasos({6, 7, 8});
  PEMOAN(1);
  EXPECT_EQ(EstadoProceso, 10);
  EXPECT_EQ(Resultados.desplazamientos, 0);
  EXPECT_EQ(HayResultados, 0);
  EXPECT_FALSE(existeArreglo("DE01"));
  EXPECT_FALSE(registrado("RITB"));
  EXPECT_EQ(avisos().find("Matriz singular"), std::string::npos);
  // A solution asked for now finds no factor.
  EstadoProceso = 0;
  pasos({7});
  PEMOAN(1);
  EXPECT_NE(avisos().find("Falta inf. matriz triang. RITB"), std::string::npos);
  EXPECT_EQ(Resultados.desplazamientos, 0);
  // Assembled and factorised again, then interrupted in the forward sweep.
  EstadoProceso = 0;
  pasos({5, 6});
  PEMOAN(1);
  ASSERT_EQ(EstadoProceso, 0) << avisos();
  interrumpe();
  pasos({7, 8});
  PEMOAN(1);
  EXPECT_EQ(EstadoProceso, 10);
  EXPECT_EQ(Resultados.desplazamientos, 0);
  EXPECT_EQ(HayResultados, 0);
  EXPECT_FALSE(existeArreglo("ES01"));
}

// A block file that cannot be read back fails its step with the file's message: RIBL cut
// short before the factorisation, RITB before the solution. Nothing is flagged as computed.
TEST_F(Bloques, FalloDeLecturaDeLosArchivosDeBloques) {
  colocaModelo(cadena(400, 1.0));
  PonPresupuestoMemoriaAnalisis(6000);
  EstadoProceso = 0;
  pasos({1, 2, 3, 4, 5});
  PEMOAN(1);
  ASSERT_EQ(EstadoProceso, 0) << avisos();
  ASSERT_TRUE(std::filesystem::exists(temporal("RIBL")));
  std::filesystem::resize_file(temporal("RIBL"), 100);
  pasos({6, 7});
  PEMOAN(1);
  EXPECT_EQ(EstadoProceso, 1);
  EXPECT_NE(avisos().find("   Error en lectura del archivo RIBL (IOSTAT ="), std::string::npos)
      << avisos();
  EXPECT_EQ(avisos().find("Matriz singular"), std::string::npos);
  EXPECT_FALSE(existeArreglo("DE01"));
  EXPECT_FALSE(registrado("RITB"));

  EstadoProceso = 0;
  pasos({5, 6});
  PEMOAN(1);
  ASSERT_EQ(EstadoProceso, 0) << avisos();
  // The last record of the factor is lost: the forward sweep fails at block 3.
  const auto largo = std::filesystem::file_size(temporal("RITB"));
  std::filesystem::resize_file(temporal("RITB"), largo - 16);
  pasos({7, 8});
  PEMOAN(1);
  EXPECT_EQ(Resultados.desplazamientos, 0);
  EXPECT_EQ(HayResultados, 0);
  EXPECT_FALSE(existeArreglo("ES01"));
  const std::string err = contenido(".err");
  EXPECT_NE(err.find("    Fallo en lectura del archivo RITB"), std::string::npos) << err;
  EXPECT_NE(err.find("    Para el bloque          3"), std::string::npos) << err;
}

// A block file that cannot grow (a limit on the size of written files) fails its step with
// the file's message: RIBL in the assembly, the work file and RITB in the factorisation. A chain
// with one long bar has a band of 65: blocks of 40 equations, records of 20,800 bytes, the band
// reaching two blocks ahead, so the work files hold two records at a time.
TEST_F(Bloques, FalloDeEscrituraDeLosArchivosDeBloques) {
  const struct {
    int paso;
    rlim_t limite;
    const char* mensaje;
  } casos[] = {{5, 30000, "   Fallo en escritura de rga o rgb en el archivo RIBL"},
               {6, 30000, "   Error en lectura archivos AUX1 y AUX2 (IOSTAT ="},
               {6, 100000, "   Fallo en escritura del archivo RITB, para el bloque:"}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.mensaje);
    Modelo m = cadena(400, 1.0);
    m.grupos[0].push_back({2, 66});
    colocaModelo(m);
    EstadoProceso = 0;
    pasos({1, 2, 3, 4});
    PEMOAN(1);
    ASSERT_EQ(EstadoProceso, 0) << avisos();
    ASSERT_EQ(Contadores.ANCHOBANDA, 65);
    Contadores.NEQB = 40;
    Contadores.NBLOQS = 10;
    if (caso.paso == 6) {
      pasos({5});
      PEMOAN(1);
      ASSERT_EQ(EstadoProceso, 0) << avisos();
    }
    // The model's own files stay well below the limit, so that their messages are written.
    for (const char* x : {".avs", ".err", ".evd", ".rst"})
      ASSERT_LT(bytes(x).size() + 10000, caso.limite) << x;
    rlimit antes{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &antes), 0);
    const auto senal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limite = antes;
    limite.rlim_cur = caso.limite;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limite), 0);
    pasos({caso.paso, 7});
    PEMOAN(1);
    setrlimit(RLIMIT_FSIZE, &antes);
    std::signal(SIGXFSZ, senal);
    EXPECT_EQ(EstadoProceso, 1);
    EXPECT_NE(avisos().find(caso.mensaje), std::string::npos) << avisos();
    EXPECT_EQ(avisos().find("Matriz singular"), std::string::npos);
    EXPECT_FALSE(existeArreglo("DE01"));
    EXPECT_EQ(Resultados.desplazamientos, 0);
    for (const char* f : {"RIBL", "AUX1", "AUX2", "RITB"}) EXPECT_FALSE(registrado(f)) << f;
  }
}

// A budget in which not even one equation of a band of 39 fits (0.4 x 700 / (8 x 39) < 1) fails
// the plan with its message, and nothing is built on it.
TEST_F(Bloques, PlanSinSitioParaUnaEcuacionPorBloque) {
  Modelo m = cadena(39, 1.0);
  m.grupos[0].push_back({2, 40});
  colocaModelo(m);
  PonPresupuestoMemoriaAnalisis(700);
  analiza();
  EXPECT_EQ(EstadoProceso, 1);
  EXPECT_EQ(Contadores.ANCHOBANDA, 39);
  const std::string a = avisos();
  EXPECT_NE(a.find("   No hay memoria para ensamblar la matriz de rigidez"), std::string::npos) << a;
  // The budget refused, not the store: the message names the budget, its setting and the least
  // budget that holds two blocks of one equation (20 bytes a band column: 780).
  EXPECT_NE(a.find("   Presupuesto de memoria del análisis:           700 bytes"), std::string::npos)
      << a;
  EXPECT_NE(a.find("   (fijado por el programa)"), std::string::npos) << a;
  EXPECT_NE(a.find("   Presupuesto mínimo necesario:                  780 bytes"), std::string::npos)
      << a;
  EXPECT_EQ(a.find("Memoria disponible:"), std::string::npos) << a;
  EXPECT_FALSE(existeArreglo("DE01"));
  EXPECT_FALSE(registrado("IERI"));
}

// A plane Pratt truss of n square panels (bottom node 2i + 1 at (i, 0), top node 2i + 2 at
// (i, 1)), pinned at its left end, on a roller at its right end, loaded downwards at the inner
// bottom nodes; its diagonals fall towards the middle. The truss is statically determinate:
// without the diagonal of one panel it is a mechanism, two rigid parts turning about the pin
// and the roller. Taken in order, the equations complete it with the last node's DX (equation
// NEQ - 1): the right part turns about the roller below that node, which then moves sideways.
Modelo pratt(int n, int sinDiagonal) {
  Modelo m;
  for (int i = 0; i <= n; ++i) {
    m.nudos.push_back({double(i), 0, 0});
    m.nudos.push_back({double(i), 1, 0});
  }
  for (int k = 1; k <= 2 * n + 2; ++k) m.restricciones.push_back({k, traslaciones(0, 0, 1)});
  m.restricciones[0].second = traslaciones(1, 1, 1);
  m.restricciones[2 * n].second = traslaciones(0, 1, 1);
  m.materiales = {kAcero};
  m.areas = {kA};
  m.grupos.resize(1);
  auto& g = m.grupos[0];
  for (int i = 0; i <= n; ++i) g.push_back({2 * i + 1, 2 * i + 2});
  for (int i = 0; i < n; ++i) {
    const int b = 2 * i + 1, t = b + 1;
    g.push_back({b, b + 2});
    g.push_back({t, t + 2});
    if (i == sinDiagonal) continue;
    if (2 * i < n) g.push_back({t, b + 2});
    else g.push_back({b, t + 2});
  }
  EstadoCarga e;
  for (int i = 1; i < n; ++i) e.cargas.push_back({2 * i + 1, {0, -10, 0, 0, 0, 0}});
  m.estados = {e};
  return m;
}

// The mechanism is found whatever the block plan: in core and in 2, 3 and 7 blocks the same
// pivot is reported once, naming the same equation and node, and nothing is solved. With every
// diagonal the same truss is regular and gives the same answer in every plan.
TEST_F(Bloques, CelosiaPrattSinUnaDiagonalEsUnMecanismoEnCualquierPlan) {
  for (int n : {6, 8}) {
    SCOPED_TRACE(n);
    const int neq = 4 * (n + 1) - 3;
    const std::string global = "   Ecuación" + derecha(neq - 1, 6) + " global.";
    const std::string nudo = "   Corresponde al GDL DX del nudo " + derecha(2 * n + 2, 6);
    for (int bloques : {1, 2, 3, 7}) {
      SCOPED_TRACE(bloques);
      nuevoModelo(pratt(n, n / 2));
      const int neqb = (neq + bloques - 1) / bloques;
      if (bloques == 1) analiza();
      else analizaConBloques(neqb);
      EXPECT_EQ(Contadores.NEQ, neq);
      EXPECT_EQ(Contadores.NBLOQS, bloques);
      EXPECT_EQ(EstadoProceso, 1);
      const std::string a = avisos();
      EXPECT_NE(a.find("   Matriz singular\n"), std::string::npos) << a;
      const std::size_t p = a.find("   Pivote <= 0 (");
      ASSERT_NE(p, std::string::npos) << a;
      EXPECT_EQ(a.find("   Pivote <= 0 (", p + 1), std::string::npos) << "reported once: " << a;
      EXPECT_NE(a.find(global), std::string::npos) << a;
      EXPECT_NE(a.find(nudo), std::string::npos) << a;
      const int bloque = (neq - 2) / neqb + 1;
      EXPECT_NE(a.find(" global. Ecuación" + derecha(neq - 1 - (bloque - 1) * neqb, 6) + " del bloque" +
                       derecha(bloque, 4)),
                std::string::npos)
          << a;
      EXPECT_FALSE(existeArreglo("DE01"));
    }
    std::vector<double> uno;
    for (int bloques : {1, 2, 3, 7}) {
      SCOPED_TRACE(bloques);
      nuevoModelo(pratt(n, -1));
      if (bloques == 1) analiza();
      else analizaConBloques((neq + bloques - 1) / bloques);
      ASSERT_EQ(EstadoProceso, 0) << avisos();
      EXPECT_EQ(avisos().find("Pivote"), std::string::npos);
      // Symmetric loads: each support carries half of the n - 1 loads of 10.
      EXPECT_NEAR(valorDoble("RE01", 2), 5.0 * (n - 1), 1e-9);
      const std::vector<double> u = todos("DE01");
      if (uno.empty()) uno = u;
      for (std::size_t i = 0; i < u.size(); ++i) EXPECT_NEAR(u[i], uno[i], 1e-12) << i;
      // Every node moves down under the downward loads.
      for (int k = 2; k <= 2 * n + 2; ++k) {
        if (ecuacion(k, 2) > 0) {
          EXPECT_LT(desplazamiento(k, 2), 0.0) << k;
        }
      }
    }
  }
}

// Bars of two materials 1e8 apart in stiffness, at the scale of ordinary steel and at a scale
// where every stiffness lies far below 1e-14: the pivots are judged against their own diagonals,
// so neither chain is taken for a mechanism, in core or in blocks, and node i moves by the sum of
// P L / (E A) of the bars before it (to the rounding that a ratio of 1e8 allows).
TEST_F(Bloques, RigidoYBlandoNoEsUnMecanismo) {
  for (double escala : {1.0, 1e-20}) {
    SCOPED_TRACE(escala);
    const int n = 8;
    const double p = 2.0 * escala;
    Modelo m = cadena(n, p);
    auto blando = kAcero;
    blando[0] = kAcero[0] * 1e-8 * escala;
    auto rigido = kAcero;
    rigido[0] = kAcero[0] * escala;
    m.materiales = {rigido, blando};
    for (int i = 1; i < n; i += 2) m.grupos[0][i].material = 2;
    for (int bloques : {1, 2, 3}) {
      SCOPED_TRACE(bloques);
      nuevoModelo(m);
      if (bloques == 1) analiza();
      else analizaConBloques((n + bloques - 1) / bloques);
      ASSERT_EQ(EstadoProceso, 0) << avisos();
      EXPECT_EQ(avisos().find("Pivote"), std::string::npos) << avisos();
      double u = 0.0;
      for (int i = 1; i <= n; ++i) {
        u += p / (m.materiales[m.grupos[0][i - 1].material - 1][0] * kA);
        // The soft bars' stiffness is 1e-8 of the sums it enters: 1e-8 of it is rounding.
        EXPECT_NEAR(desplazamiento(i + 1, 1), u, 1e-7 * u) << i;
      }
    }
  }
}

// A budget of 630 to 3,149 bytes leaves room for the band blocks but for no element in a block
// of the element-matrix file (0.2 Mb / 630 < 1): the plan is refused with the budget and the
// least that would do, and nothing is built on it; 3,150 bytes plan one element per block.
TEST_F(Bloques, PresupuestoSinSitioParaUnElementoPorBloque) {
  for (double presupuesto : {630.0, 1000.0, 3149.0}) {
    SCOPED_TRACE(presupuesto);
    nuevoModelo(cadena(20, 1.0));
    PonPresupuestoMemoriaAnalisis(presupuesto);
    analiza();
    EXPECT_EQ(EstadoProceso, 1);
    const std::string a = avisos();
    EXPECT_NE(a.find("   No hay memoria para un bloque de elementos\n"
                     "   Presupuesto de memoria del análisis:" +
                     derecha(static_cast<long long>(presupuesto), 14) + " bytes\n"
                     "   (fijado por el programa)\n"
                     "   Presupuesto mínimo necesario:       " + derecha(3150, 14) + " bytes"),
              std::string::npos)
        << a;
    EXPECT_EQ(a.find("IERI"), std::string::npos) << a;
    EXPECT_FALSE(registrado("IERI"));
    EXPECT_FALSE(existeArreglo("DE01"));
  }
  nuevoModelo(cadena(20, 1.0));
  PonPresupuestoMemoriaAnalisis(3150);
  analiza();
  ASSERT_EQ(EstadoProceso, 0) << avisos();
  EXPECT_EQ(Contadores.NBLOX, 1);
  EXPECT_NEAR(desplazamiento(21, 1), 20.0 / kEA, 1e-12);
}

// The plan's data of one group of truss bars: n equations, a band, ne bars of nu nodes, one load
// state, `libres` free words and a heap budget (set by the user when `fijado`).
const int kTiposBarras[1] = {1}, kNudosBarras[1] = {2};
DatosPlan planBarras(int neq, int nr, int banda, int ne, int nu, int maxT1, long long libres,
                     double presupuesto, bool fijado) {
  DatosPlan d;
  d.neq = neq, d.nr = nr, d.banda = banda, d.ne = ne, d.nu = nu, d.ncas = 1, d.mayorGrupo = ne;
  d.grupos = 1, d.tipos = kTiposBarras, d.nudosPorElemento = kNudosBarras, d.maxT1 = maxT1;
  d.libres = libres, d.memoriaDinamica = presupuesto, d.presupuestoFijado = fijado;
  return d;
}

// The plan on its own: a set budget holds for a small system too, and the blocks come out of
// 0.4 Mb / (8 x band); the default keeps small systems in one block.
TEST(PlanEnBloques, PresupuestoFijadoParaSistemasPequenos) {
  DatosPlan d = planBarras(400, 2000, 2, 400, 401, 1, 2000000, 6000, false);
  EXPECT_EQ(planMemoria(d).nbloqs, 1);
  d.presupuestoFijado = true;
  const ResultadoPlan r = planMemoria(d);
  ASSERT_EQ(r.fallo, FalloPlan::Ninguno);
  EXPECT_EQ(r.neqb, 150);  // 0.4 x 6000 / 16
  EXPECT_EQ(r.nbloqs, 3);
  EXPECT_EQ(r.nblox, 1);   // 0.2 x 6000 / 630
  d.banda = 40, d.memoriaDinamica = 700;
  EXPECT_EQ(planMemoria(d).fallo, FalloPlan::SinMemoriaEnsamblar);
}

// A budget is taken as it is, however large: 4e9 bytes hold a band matrix of 300,000 equations and
// a band of 1,000 (2.4e9 bytes, within 0.8 x 4e9) in one block; 2e9 bytes cut it into blocks of
// 0.4 x 2e9 / 8000 = 100,000 equations.
TEST(PlanEnBloques, UnPresupuestoGrandeValeLoQueDice) {
  DatosPlan d = planBarras(300000, 0, 1000, 500000, 100000, 100, 1900000000, 4e9, false);
  ResultadoPlan r = planMemoria(d);
  ASSERT_EQ(r.fallo, FalloPlan::Ninguno);
  EXPECT_EQ(r.nbloqs, 1);
  EXPECT_EQ(r.neqb, 300000);
  d.memoriaDinamica = 2e9;
  r = planMemoria(d);
  ASSERT_EQ(r.fallo, FalloPlan::Ninguno);
  EXPECT_EQ(r.neqb, 100000);
  EXPECT_EQ(r.nbloqs, 3);
}

// A budget small against the band: the panels keep their width, whatever the budget (narrower
// ones would make every product a thin one and save next to nothing of the work arrays, whose
// band^2 values stay), and the blocks are 0.4 Mb / (8 band) equations.
TEST(PlanEnBloques, LosPanelesConservanSuAnchoConCualquierPresupuesto) {
  for (const auto& [banda, presupuesto] : {std::pair{2076, 2e8}, {1266, 1.2e8}, {1000, 2e7}, {400, 4e6}}) {
    SCOPED_TRACE(banda);
    const ResultadoPlan r = planMemoria(planBarras(22800, 0, banda, 100000, 8000, 400, 400000000, presupuesto, true));
    ASSERT_EQ(r.fallo, FalloPlan::Ninguno);
    EXPECT_EQ(r.anchoPanel, kAnchoPanel);
    EXPECT_EQ(r.neqb, static_cast<int>(0.4 * presupuesto / (8.0 * banda)));
    EXPECT_EQ(r.nbloqs, (22800 - 1) / r.neqb + 1);
  }
}

}  // namespace
