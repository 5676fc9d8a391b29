// Plane models through the whole linear analysis in the store: element matrices (kept in the
// store, or on the element file with two groups), solution, element and nodal stresses and the
// reactions, against the hand values of the plate pulled by sigma = 1000.
#include <gtest/gtest.h>

#include <string>

#include "analysis/analysis.h"
#include "files/entorno.h"
#include "files/files.h"
#include "frame/frame.h"
#include "info/info.h"
#include "memory/memory.h"
#include "plane/modelo_plano.h"
#include "platform/kit/kit.h"
#include "platform/rt/globals.h"

namespace korvane {
namespace {

using prueba::GrupoPlano;
using prueba::ModeloPlano;

// Nodes 1, 2, 3 at y = 0 and 4, 5, 6 at y = 1 (x = 0, 1, 2); node 1 fixed, node 4 held in X;
// E = 2e8, Nu = 0.3, t = 0.01; sigma t h / 2 at nodes 3 and 6 (t = 1 in plane strain).
ModeloPlano placa(int subtipo, bool dosGrupos = false) {
  ModeloPlano m;
  m.nudos = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}};
  m.apoyos = {{1, 1, 1}, {4, 1, 0}};
  m.materiales = {{2e8, 0.3, 0}};
  m.espesor = 0.01;
  if (dosGrupos)
    m.grupos = {{subtipo, {{1, 2, 5, 4}}}, {subtipo, {{2, 3, 6, 5}}}};
  else
    m.grupos = {{subtipo, {{1, 2, 5, 4}, {2, 3, 6, 5}}}};
  const double f = subtipo == 2 ? 500 : 5;
  m.cargas = {{3, f, 0}, {6, f, 0}};
  return m;
}

class AnalisisPlano : public prueba::ConArchivos {
 protected:
  void SetUp() override {
    ConArchivos::SetUp();
    ASSERT_EQ(IniArchivosLogicos(), 0);
    PonPresupuestoMemoriaAnalisis(-1);
  }
  void TearDown() override {
    static_cast<void>(CierraArchivosLogicos());
    ConArchivos::TearDown();
  }
  void analiza() {
    EstadoProceso = 0;
    ASSERT_EQ(OrdenAnalisis("ANALISIS"), 0);
    PEMOAN(1);
  }
  static double d(const char* nombre, int i) {
    int p = 0;
    EXPECT_EQ(BUSCA(nombre, p), 0) << nombre;
    return p ? dobleMD(p + i - 1) : 0.0;
  }
  static int ecuacion(int n, int j) {
    int p = 0;
    EXPECT_EQ(BUSCA("NECU", p), 0);
    return p ? enteroMD(p + (n - 1) + Contadores.NU * (j - 1)) : 0;
  }
  static double u(int n, int j) { return d("DE01", ecuacion(n, j)); }
  // Value v of element e at point q of TE01 (points per element npt).
  static double te(int e, int q, int v, int npt = 9) {
    return d("TE01", v + 10 * ((q - 1) + npt * (e - 1)));
  }
  static double tn(int n, int v) { return d("TN01", v + 10 * (n - 1)); }
  std::string errores() { return contenido(".err") + contenido(".avs"); }
};

TEST_F(AnalisisPlano, PlacaATraccion) {
  struct Caso {
    int subtipo;
    bool dosGrupos;
    double ux, uy, sz;
  } casos[] = {{1, false, 1.0e-5, -1.5e-6, 0},
               {1, true, 1.0e-5, -1.5e-6, 0},
               {2, false, 9.1e-6, -1.95e-6, 300},
               {2, true, 9.1e-6, -1.95e-6, 300}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.subtipo) + (c.dosGrupos ? " two groups" : " one group"));
    prueba::colocaModeloPlano(placa(c.subtipo, c.dosGrupos));
    analiza();
    ASSERT_EQ(EstadoProceso, 0) << errores();
    int hay = 0;
    ASSERT_EQ(EXISTF("IERI", hay), 0);
    EXPECT_EQ(hay, c.dosGrupos ? 1 : 0);
    EXPECT_NEAR(u(3, 1), c.ux, 1e-17);
    EXPECT_NEAR(u(6, 1), c.ux, 1e-17);
    for (int n : {4, 5, 6}) EXPECT_NEAR(u(n, 2), c.uy, 1e-18) << n;
    // Reactions: -5 (or -500) in X at nodes 1 and 4, none in Y at node 1.
    const double f = c.subtipo == 2 ? 500 : 5;
    EXPECT_NEAR(d("RE01", -ecuacion(1, 1)), -f, 1e-9);
    EXPECT_NEAR(d("RE01", -ecuacion(4, 1)), -f, 1e-9);
    EXPECT_NEAR(d("RE01", -ecuacion(1, 2)), 0.0, 1e-9);
    // Von Mises of (1000, 0, sz).
    const double vm = std::sqrt(1e6 + c.sz * c.sz - 1000 * c.sz);
    for (int e = 1; e <= 2; ++e)
      for (int q = 1; q <= 9; ++q) {
        EXPECT_NEAR(te(e, q, 1), 1000, 1e-7) << e << " " << q;
        EXPECT_NEAR(te(e, q, 2), 0, 1e-7);
        EXPECT_NEAR(te(e, q, 6), c.sz, 1e-7);
        EXPECT_NEAR(te(e, q, 9), vm, 1e-7);
      }
    for (int n = 1; n <= 6; ++n) {
      EXPECT_NEAR(tn(n, 1), 1000, 1e-7) << n;
      EXPECT_NEAR(tn(n, 6), c.sz, 1e-7) << n;
      EXPECT_NEAR(tn(n, 9), vm, 1e-7) << n;
    }
    if (c.subtipo == 1) {
      EXPECT_NEAR(te(1, 1, 10), 6.25e-6, 1e-15);
      EXPECT_NEAR(tn(2, 10), 1.25e-5, 1e-15);
    }
    // Plane elements have no element forces.
    int es = 1;
    ASSERT_EQ(EXISTE("ES01", es), 0);
    EXPECT_EQ(es, 0);
  }
}

TEST_F(AnalisisPlano, PlacaTiradaPorUnaBarra) {
  // The load of node 3 applied instead at node 7 (3, 0), joined to node 3 by a truss bar of
  // E A = 2e8 x 0.01 held in Y: the plate is loaded as before, the bar carries N = 5 and
  // stretches 5 x 1 / 2e6.
  ModeloPlano m = placa(1);
  m.nudos.push_back({3, 0});
  m.apoyos.push_back({7, 0, 1});
  m.grupos.push_back({0, {{3, 7}}, 1});
  m.cargas[0][0] = 7;
  prueba::colocaModeloPlano(m);
  analiza();
  ASSERT_EQ(EstadoProceso, 0) << errores();
  EXPECT_NEAR(u(3, 1), 1.0e-5, 1e-17);
  EXPECT_NEAR(u(7, 1), 1.25e-5, 1e-17);
  EXPECT_NEAR(d("RE01", -ecuacion(1, 1)), -5, 1e-9);
  EXPECT_NEAR(d("RE01", -ecuacion(4, 1)), -5, 1e-9);
  EXPECT_NEAR(d("RE01", -ecuacion(7, 2)), 0, 1e-9);
  EXPECT_NEAR(d("ES01", 1 + 2 + 4 * 2), 5, 1e-9);  // N: ES (1, 2, 3), the bar is element 3
  for (int q = 1; q <= 9; ++q) EXPECT_NEAR(te(2, q, 1), 1000, 1e-7);
  for (int n = 1; n <= 6; ++n) EXPECT_NEAR(tn(n, 1), 1000, 1e-7);
  // The bar's node keeps no nodal stresses; the plane group has stresses, not end forces, and
  // the forces step passes it without an error line.
  for (int v = 1; v <= 10; ++v) EXPECT_EQ(tn(7, v), 0.0);
  EXPECT_EQ(contenido(".err").find("ERROR"), std::string::npos) << errores();
}

// The plate under its own weight (density 78.5, thickness 0.01, gravity -1 along Y) and no other
// load: each element weighs 0.785, a quarter at each of its corners; the two middle nodes take
// two quarters. Node 1, the only support in Y, carries the whole 1.57.
TEST_F(AnalisisPlano, PesoPropioDeLaPlaca) {
  ModeloPlano m = placa(1);
  m.materiales = {{2e8, 0.3, 78.5}};
  m.cargas = {{3, 0, 0}};
  prueba::colocaModeloPlano(m);
  int p = 0;
  ASSERT_EQ(BUSCA("TICA", p), 0);
  enteroMD(p + 1) = 1;
  ASSERT_EQ(BUSCA("VGRA", p), 0);
  dobleMD(p + 1) = -1;
  analiza();
  ASSERT_EQ(EstadoProceso, 0) << errores();
  const double cuarto = 78.5 * 0.01 / 4;
  EXPECT_NEAR(d("VC01", ecuacion(2, 2)), -2 * cuarto, 1e-12);
  EXPECT_NEAR(d("VC01", ecuacion(5, 2)), -2 * cuarto, 1e-12);
  for (int n : {3, 4, 6}) EXPECT_NEAR(d("VC01", ecuacion(n, 2)), -cuarto, 1e-12) << n;
  EXPECT_NEAR(d("RE01", -ecuacion(1, 2)), 8 * cuarto, 1e-9);
  EXPECT_EQ(contenido(".err"), "");
}

TEST_F(AnalisisPlano, TensionesEnNudosSinTensionesDeElementos) {
  prueba::colocaModeloPlano(placa(1));
  analiza();
  ASSERT_EQ(EstadoProceso, 0) << errores();
  ASSERT_EQ(BORRA("TE01"), 0);
  int ok = 1;
  MTENU(ok, 1);
  EXPECT_EQ(ok, 0);
  EXPECT_EQ(EstadoProceso, 0);  // with the report flag the caller reports
  EXPECT_NE(contenido(".err").find(" ** ERROR ** En tensiones en nudos\n"
                                   "    Falta informacion de esfuerzos en los elementos\n"
                                   "    (Para el estado           1)\n"),
            std::string::npos)
      << errores();
  ok = 1;
  MTENU(ok, 0);
  EXPECT_EQ(ok, 0);
  EXPECT_EQ(EstadoProceso, 1);
}

// A strip of 20 x 250 plane elements (numbered across, so the band stays narrow), fixed at
// y = 0 and pulled at y = 250.
ModeloPlano tira() {
  const prueba::Malla malla = prueba::rectangular(4, 20, 250, 0, 0, 20, 250);
  ModeloPlano m;
  for (int n = 1; n <= malla.nudos(); ++n) {
    m.nudos.push_back({malla.x[n - 1], malla.y[n - 1]});
    if (malla.y[n - 1] == 0) m.apoyos.push_back({n, 1, 1});
    if (malla.y[n - 1] == 250) m.cargas.push_back({double(n), 0, 1});
  }
  m.materiales = {{2e8, 0.3, 0}};
  m.grupos = {{1, malla.elems}};
  return m;
}

// The interrupt command is seen at element 5000 of the element matrices and of the stresses.
TEST_F(AnalisisPlano, InterrupcionEnElElemento5000) {
  prueba::colocaModeloPlano(tira());
  kit::Mensaje interrumpe;
  interrumpe.tipo = kit::MsjMenu;
  interrumpe.valor = 4001;
  kit::publicaMensaje(interrumpe);
  EstadoProceso = 0;
  PasosAnalisis.fill(0);
  for (int k : {1, 2, 3}) PasosAnalisis[k - 1] = 1;
  PEMOAN(1);
  EXPECT_EQ(EstadoProceso, 10);
  // Now through the solution, then interrupted in the stresses.
  EstadoProceso = 0;
  for (int k : {4, 5, 6, 7}) PasosAnalisis[k - 1] = 1;
  PEMOAN(1);
  ASSERT_EQ(EstadoProceso, 0) << errores();
  kit::publicaMensaje(interrumpe);
  PasosAnalisis.fill(0);
  PasosAnalisis[8] = 1;
  PEMOAN(1);
  EXPECT_EQ(EstadoProceso, 10);
  EXPECT_EQ(Resultados.tensiones, 0);
  int tn = 1;
  ASSERT_EQ(EXISTE("TN01", tn), 0);
  EXPECT_EQ(tn, 0);
}

TEST_F(AnalisisPlano, ArreglosCortosDelModeloSeRechazan) {
  // A node array without the property column, and element sizes short of an element, would be
  // read past their ends.
  for (int caso = 0; caso < 2; ++caso) {
    SCOPED_TRACE(caso);
    prueba::colocaModeloPlano(placa(1));
    int p = 0;
    if (caso == 0) {
      ASSERT_EQ(BORRA("IE01"), 0);
      ASSERT_EQ(CREA("IE01", "E", 2, 5, 1, p), 0);
      const int v[10] = {1, 2, 2, 3, 5, 6, 4, 5, 1, 1};
      for (int i = 0; i < 10; ++i) enteroMD(p + i) = v[i];
    } else {
      ASSERT_EQ(PONPREF("####", "####"), 0);
      ASSERT_EQ(BORRA("LONG"), 0);
      ASSERT_EQ(CREA("LONG", "D", 1, 1, 1, p), 0);
      ASSERT_EQ(PONPREF("Pemo", "90"), 0);
    }
    analiza();
    EXPECT_NE(EstadoProceso, 0);
    EXPECT_NE(contenido(".err").find("    Falta informacion de los elementos del grupo          1\n"),
              std::string::npos)
        << errores();
  }
}

TEST_F(AnalisisPlano, ElementoDegeneradoDetieneElAnalisis) {
  // Node 5 moved to (1.5, 0.5), on the line from node 2 to node 6, leaves element 2 (2 3 6 5)
  // with three corners in a row; a zero thickness fails the first element.
  struct Caso {
    const char* nombre;
    double x5, y5, espesor;
    const char* linea;
  } casos[] = {
      {"three collinear corners", 1.5, 0.5, 0.01, "    Elemento          2 muy distorsionado"},
      {"zero thickness", 1, 1, 0.0, "    Hay un espesor no positivo (  0.0000000E+00)"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    ModeloPlano m = placa(1);
    m.nudos[4] = {c.x5, c.y5};
    m.espesor = c.espesor;
    prueba::colocaModeloPlano(m);
    analiza();
    EXPECT_NE(EstadoProceso, 0);
    EXPECT_NE(contenido(".err").find(std::string(c.linea) + "\n"), std::string::npos)
        << errores();
  }
}

}  // namespace
}  // namespace korvane
