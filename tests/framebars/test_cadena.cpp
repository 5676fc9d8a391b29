// Frame models through the analysis sequence (element matrices, load vectors with bar and
// thermal loads, solution, element forces), placed in the store as the model reader leaves
// them, against values worked by hand.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "analysis/modelo_prueba.h"
#include "files/files.h"
#include "frame/frame.h"
#include "framebars/portico.h"
#include "framebars/resultados.h"
#include "info/info.h"
#include "memory/memory.h"
#include "platform/rt/globals.h"

using namespace korvane;
using namespace korvane::prueba;
using namespace korvane::prueba::resultados;

namespace {

// Two bars of length l in a line along X, its ends clamped and its middle node restrained by
// `medio`; one load state, empty.
Portico dosBarras(double l, const std::array<int, 6>& medio) {
  Portico p;
  p.m.nudos = {{0, 0, 0}, {l, 0, 0}, {2 * l, 0, 0}};
  p.m.restricciones = {{1, kFijo}, {2, medio}, {3, kFijo}};
  p.m.materiales = {kAcero};
  p.m.grupos = {{{1, 2}, {2, 3}}};
  p.m.estados = {EstadoCarga{}};
  return p;
}

// A frame bar of length l along X clamped at node 1, placed for the element matrices of a
// nonlinear run with the geometric stiffness.
void colocaMensulaGeometrica(double l) {
  Portico p;
  p.m.nudos = {{0, 0, 0}, {l, 0, 0}};
  p.m.restricciones = {{1, kFijo}};
  p.m.materiales = {kAcero};
  p.m.grupos = {{{1, 2}}};
  p.m.estados = {EstadoCarga{}};
  coloca(p, {2});
  Params.TIPAN = "NOLI";
  Params.GFA = "FEST";
  Contadores.NBLOX = 10;
}

class Cadena : public ConAnalisis {
 protected:
  void analiza() {
    EstadoProceso = 0;
    ASSERT_EQ(OrdenAnalisis("ANALISIS"), 0);
    PEMOAN(1);
  }
  static bool hay(const std::string& nombre) {
    int x = 0;
    EXPECT_EQ(EXISTE(nombre, x), 0) << nombre;
    return x == 1;
  }
  static void sinNaN(const char* nombre) {
    int n1 = 0, n2 = 0, n3 = 0, palabras = 0;
    std::string tipo;
    if (TAMANO(nombre, n1, n2, n3, tipo, palabras) != 0) return;
    for (int i = 1; i <= n1 * n2 * n3; ++i) EXPECT_TRUE(std::isfinite(d(nombre, i))) << nombre << i;
  }
};

// The L-shaped grillage: bars of 4 along X and 3 along Y, clamped at node 1.
Portico emparrillado() {
  Portico p;
  p.m.nudos = {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}};
  p.m.restricciones = {{1, kFijo}};
  p.m.materiales = {kAcero};
  p.m.grupos = {{{1, 2}, {2, 3}}};
  p.m.estados = {EstadoCarga{{{3, {0, 0, -10, 0, 0, 0}}}}, EstadoCarga{}};
  p.cargasBarra = {{}, {{1, kCargaUniforme, {0, 0, -5}}}};
  return p;
}

TEST_F(Cadena, EmparrilladoEnL) {
  coloca(emparrillado(), {2});
  analiza();
  ASSERT_EQ(EstadoProceso, 0) << contenido(".err");
  EXPECT_NEAR(u(3, 3), -0.0367302, 1e-7);
  EXPECT_NEAR(u(2, 4), -0.0074286, 1e-7);
  EXPECT_NEAR(es(1, 3), 10.0, 1e-9);
  EXPECT_NEAR(es(1, 4), 30.0, 1e-9);
  EXPECT_NEAR(es(1, 5), -40.0, 1e-9);
  // The uniform load on bar 1: u3z = -q a^4 / (8 E Iy), and its fixed-end forces listed.
  EXPECT_NEAR(u(3, 3, 2), -0.0076190, 1e-7);
  EXPECT_NEAR(es(1, 3, 2), 20.0, 1e-9);
  EXPECT_NEAR(es(1, 5, 2), -40.0, 1e-9);
  EXPECT_EQ(e("NR02", 1), 1);
  EXPECT_NEAR(d("FR02", 3), 10.0, 1e-12);   // -qL/2 with q = -5
  EXPECT_NEAR(d("FR02", 5), -20.0 / 3, 1e-12);  // qL^2/12 about local y
  EXPECT_EQ(e("TICA", 6 + 6), 1);
  EXPECT_FALSE(hay("NR01"));
  EXPECT_EQ(contenido(".err"), "");
  // The support of node 1 balances P = 10 down at (4, 3, 0): Fz = 10, Mx = 30, My = -40; at
  // the loaded equation the element end forces sum to the load.
  const double reaccion[6] = {0, 0, 10, 30, -40, 0};
  for (int j = 1; j <= 6; ++j) EXPECT_NEAR(d("RE01", j), reaccion[j - 1], 1e-9) << j;
  EXPECT_NEAR(d("FU01", e("NECU", e("NUDI", 3) + Contadores.NU * 2)), -10.0, 1e-9);
}

TEST_F(Cadena, DosGruposPorArchivoDeMatrices) {
  // The same grillage with one bar per group: the element file, and identical results.
  Portico p = emparrillado();
  p.m.grupos = {{{1, 2}}, {{2, 3}}};
  coloca(p, {2, 2});
  analiza();
  ASSERT_EQ(EstadoProceso, 0) << contenido(".err");
  EXPECT_NEAR(u(3, 3), -0.0367302, 1e-7);
  EXPECT_NEAR(es(1, 4), 30.0, 1e-9);
  EXPECT_NEAR(u(3, 3, 2), -0.0076190, 1e-7);
}

TEST_F(Cadena, VigaBiempotradaYVoladizoApoyado) {
  // L = 6 in two bars under q = 5 along -Y; with the hinge of a release the propped cantilever.
  for (int liberada : {0, 1}) {
    SCOPED_TRACE(liberada);
    Portico p = dosBarras(3, {0, 0, 1, 1, 1, 0});
    p.cargasBarra = {{{1, kCargaUniforme, {0, -5}}, {2, kCargaUniforme, {0, -5}}}};
    if (liberada) p.mascaras = {{{0, 0}, {0, 1}}};
    coloca(p, {2});
    analiza();
    ASSERT_EQ(EstadoProceso, 0) << contenido(".err");
    if (!liberada) {
      EXPECT_NEAR(u(2, 2), -1.60714e-3, 1e-8);
      EXPECT_NEAR(es(1, 6), 15.0, 1e-9);
      EXPECT_NEAR(es(2, 12), -15.0, 1e-9);
    } else {
      // Reaction 3qL/8 at the hinge, qL^2/8 at the clamp.
      EXPECT_NEAR(es(2, 8), 3 * 5 * 6 / 8.0, 1e-9);
      EXPECT_NEAR(es(1, 6), 5 * 36 / 8.0, 1e-9);
      EXPECT_NEAR(es(2, 12), 0.0, 1e-9);
    }
  }
}

// A propped cantilever of one bar (L = 2, E 3e7, G 1.25e7, Iz 0.0054) clamped at node 1 and
// held in Y at node 2, under a point load of 100 down at 0.5 from the clamp and under a rising
// triangular load of 50 at the prop. The hand values come from the flexibility of the cantilever
// (unit-load method with the shear term a / (G Ay)): prop reaction R = tip deflection of the
// load over tip flexibility L^3 / 3EI + L / (G Ay), clamp moment by statics, rotation at the
// prop (P a^2 - R L^2) / 2EI for the point load. With Ay 0.15 (phi = 12 E I / (G Ay L^2) =
// 0.2592) the fixed-end forces must carry the shear deformation the stiffness has; with Ay 0
// the cubic values (R = a^2 (3L - a) P / 2L^3 = 8.59375, and 11 q L / 40 = 27.5).
TEST_F(Cadena, VoladizoApoyadoConDeformacionPorCortante) {
  const struct {
    double ay;
    int codigo;
    std::array<double, 12> carga;
    double reaccion, momento, giro;
  } casos[] = {
      {0.15, kCargaPuntual, {0, -100, 0, 0, 0, 0, 0.5}, 9.592177, 30.815646, 4.1261444e-5},
      {0.0, kCargaPuntual, {0, -100, 0, 0, 0, 0, 0.5}, 8.59375, 32.8125, 2.8935185e-5},
      {0.15, kCargaTriangularCreciente, {0, -50}, 27.854996, 10.956674, 0},
      {0.0, kCargaTriangularCreciente, {0, -50}, 27.5, 11.666667, 0},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.ay);
    SCOPED_TRACE(c.codigo);
    Portico p;
    p.m.nudos = {{0, 0, 0}, {2, 0, 0}};
    p.m.restricciones = {{1, kFijo}, {2, {0, 1, 1, 1, 1, 0}}};
    p.m.materiales = {{3e7, 1.25e7, 0.2, 0, 0, 0, 0, 0}};
    p.secciones = {{0.01, c.ay, c.ay, 1e-3, 0.0054, 0.0054}};
    p.m.grupos = {{{1, 2}}};
    p.m.estados = {EstadoCarga{}};
    p.cargasBarra = {{{1, c.codigo, c.carga}}};
    coloca(p, {2});
    analiza();
    ASSERT_EQ(EstadoProceso, 0) << contenido(".err");
    // Restraints 1..6 at node 1, 7 the prop's DY.
    EXPECT_NEAR(d("RE01", 7), c.reaccion, 1e-5);
    EXPECT_NEAR(d("RE01", 6), c.momento, 1e-5);
    if (c.giro != 0) {
      EXPECT_NEAR(u(2, 6), c.giro, 1e-11);
    }
  }
}

// A beam of 6 clamped at both ends under its own weight w = rho A = 450 x 0.01 = 4.5 (gravity -1
// along Y), in 1, 2 and 4 bars: the weight is a uniform load along each bar, so the clamps take
// w L^2 / 12 = 13.5 and w L / 2 = 13.5 whatever the subdivision, mid-span has w L^2 / 24 = 6.75
// and the quarter point w (6 L x - 6 x^2 - L^2) / 12 = 1.6875 at x = 1.5.
TEST_F(Cadena, PesoPropioDeBarrasRigidasComoCargaRepartida) {
  for (int n : {1, 2, 4}) {
    SCOPED_TRACE(n);
    Portico p;
    const double h = 6.0 / n;
    p.m.restricciones = {{1, kFijo}};
    for (int i = 0; i <= n; ++i) {
      p.m.nudos.push_back({h * i, 0, 0});
      if (i > 0) p.m.restricciones.push_back({i + 1, i == n ? kFijo : std::array<int, 6>{0, 0, 1, 1, 1, 0}});
    }
    p.m.materiales = {{2.1e8, 8.1e7, 0.3, 450, 0, 0, 0, 0}};
    p.m.grupos.resize(1);
    for (int i = 1; i <= n; ++i) p.m.grupos[0].push_back({i, i + 1});
    EstadoCarga peso;
    peso.peso = true;
    peso.gravedad = {0, -1, 0};
    p.m.estados = {peso};
    coloca(p, {2});
    analiza();
    ASSERT_EQ(EstadoProceso, 0) << contenido(".err");
    EXPECT_NEAR(es(1, 6), 13.5, 1e-9);
    EXPECT_NEAR(es(1, 2), 13.5, 1e-9);
    EXPECT_NEAR(es(n, 12), -13.5, 1e-9);
    EXPECT_NEAR(d("RE01", 2), 13.5, 1e-9);
    EXPECT_NEAR(d("RE01", 6), 13.5, 1e-9);
    if (n >= 2) {
      EXPECT_NEAR(es(n / 2, 12), 6.75, 1e-9);
    }
    if (n == 4) {
      EXPECT_NEAR(es(1, 12), 1.6875, 1e-9);
    }
    EXPECT_EQ(contenido(".err"), "");
  }
}

// Every degree of freedom restrained: no equation to solve, and the run succeeds with the loads
// in the reactions. Two frame bars of 3 along X, every node clamped: a nodal load (5, -8) at
// node 2 is its own reaction (-5, 8); a rise of 10 degrees in bar 1 (E A Alfa dT = 2.1e8 x 0.01
// x 1.2e-5 x 10 = 252) pushes its clamps apart, which push back with 252, and bar 1 keeps a
// compression of 252.
TEST_F(Cadena, TodoRestringidoLlevaLasCargasALasReacciones) {
  Portico p = dosBarras(3, kFijo);
  p.m.estados = {EstadoCarga{{{2, {5, -8, 0, 0, 0, 0}}}}, EstadoCarga{}};
  p.termicas = {{}, {{1, 10.0}}};
  coloca(p, {2});
  analiza();
  ASSERT_EQ(EstadoProceso, 0) << contenido(".err");
  EXPECT_EQ(Contadores.NEQ, 0);
  // Restraints 7 and 8: DX and DY of node 2.
  EXPECT_NEAR(d("RE01", 7), -5, 1e-9);
  EXPECT_NEAR(d("RE01", 8), 8, 1e-9);
  for (int j : {1, 2, 3, 4, 5, 6, 9, 13, 14}) EXPECT_NEAR(d("RE01", j), 0, 1e-9) << j;
  const double n = 2.1e8 * 0.01 * 1.2e-5 * 10;
  EXPECT_NEAR(d("RE02", 1), n, 1e-6);  // the clamp pushes back along +X
  EXPECT_NEAR(d("RE02", 7), -n, 1e-6);
  EXPECT_NEAR(d("RE02", 13), 0, 1e-9);
  EXPECT_NEAR(es(1, 1, 2), n, 1e-6);
  EXPECT_NEAR(es(1, 7, 2), -n, 1e-6);
  EXPECT_EQ(contenido(".err"), "");
}

TEST_F(Cadena, ParTermicoEnBarrasArticuladasYRigidas) {
  // Two bars of L = 2 in series, outer nodes fixed, bar 1 heated by 50: u2 = 6e-4, N = -63.
  for (int tipo : {1, 2}) {
    SCOPED_TRACE(tipo);
    Portico p = dosBarras(2, {0, 1, 1, 1, 1, 1});
    p.secciones = {{1e-3, 0, 0, 1e-6, 1e-6, 1e-6}};
    p.termicas = {{{1, 50.0}}};
    coloca(p, {tipo});
    if (tipo == 1) {
      int q = 0;
      ASSERT_EQ(BUSCA("PROE", q), 0);
      dobleMD(q) = 1e-3;
    }
    analiza();
    ASSERT_EQ(EstadoProceso, 0) << contenido(".err");
    EXPECT_NEAR(u(2, 1), 6.0e-4, 1e-12);
    if (tipo == 1) {
      EXPECT_NEAR(d("ES01", 3), -63.0, 1e-9);  // (1, 2, e) = N
      EXPECT_NEAR(d("ES01", 7), -63.0, 1e-9);
      EXPECT_NEAR(d("FA01", 1), 126.0, 1e-9);
      EXPECT_NEAR(d("FA01", 2), -126.0, 1e-9);
    } else {
      EXPECT_NEAR(es(1, 7), -63.0, 1e-9);
      EXPECT_NEAR(es(2, 7), -63.0, 1e-9);
    }
  }
}

TEST_F(Cadena, CargasEnBarrasArticuladas) {
  // Fixed-end forces are the one shape a truss bar takes; a point load is refused.
  Portico p;
  p.m.nudos = {{0, 0, 0}, {2, 0, 0}};
  p.m.restricciones = {{1, kFijo}, {2, {0, 1, 1, 1, 1, 1}}};
  p.m.materiales = {kAcero};
  p.m.grupos = {{{1, 2}}};
  p.m.estados = {EstadoCarga{}};
  p.secciones = {{1e-3, 0, 0, 0, 0, 0}};
  std::array<double, 12> femp{};
  femp[0] = -3;
  femp[6] = -7;
  p.cargasBarra = {{{1, kFuerzasEmpotramiento, femp}}};
  coloca(p, {1});
  analiza();
  ASSERT_EQ(EstadoProceso, 0) << contenido(".err");
  // Node loads -F1 and -F7 along the bar; node 2 free along X: k u2 = 7, and the axial force
  // N = k u2 - F1 = 10 at end I leaves no force at the free end (k u2 + F7 = 0): the end
  // forces along the bar are -10 at I and 0 at J.
  EXPECT_NEAR(d("VC01", 1), 7.0, 1e-12);
  EXPECT_NEAR(d("ES01", 1), -10.0, 1e-9);
  EXPECT_NEAR(d("ES01", 3), 0.0, 1e-9);
  EXPECT_NEAR(d("FA01", 1), -3.0, 1e-12);
  EXPECT_NEAR(d("FA01", 2), -7.0, 1e-12);

  p.cargasBarra = {{{1, kCargaPuntual, {0, 1, 0, 0, 0, 0, 1, 0}}}};
  coloca(p, {1});
  analiza();
  EXPECT_NE(EstadoProceso, 0);
  EXPECT_NE(contenido(".err").find("Tipo de carga en barra fuera de rango (          1)"),
            std::string::npos);
}

TEST_F(Cadena, BarrasMalasDanSuMensajeYNingunNaN) {
  struct Caso {
    const char* nombre;
    std::array<double, 3> nudo2;
    std::array<int, 2> mascaras;
    bool auxiliarEnEje;
    const char* mensaje;
  } const casos[] = {
      {"punto auxiliar en el eje", {4, 0, 0}, {0, 0}, true, "con problemas con el punto auxiliar"},
      {"longitud nula", {0, 0, 0}, {0, 0}, false, "que son coincidentes o muy proximos"},
      {"todo liberado", {4, 0, 0}, {111111, 111111}, false, "Movimiento de sólido rígido"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    Portico p;
    p.m.nudos = {{0, 0, 0}, c.nudo2};
    p.m.restricciones = {{1, kFijo}};
    p.m.materiales = {kAcero};
    p.m.grupos = {{{1, 2}}};
    p.m.estados = {EstadoCarga{{{2, {0, 0, -10, 0, 0, 0}}}}};
    p.cargasBarra = {{{1, kCargaUniforme, {0, 0, -5}}}};
    p.mascaras = {{c.mascaras}};
    coloca(p, {2});
    if (c.auxiliarEnEje) {
      int q = 0;
      ASSERT_EQ(BUSCA("CA01", q), 0);
      dobleMD(q) = 9.0;  // (9, 0, 0): on the bar's line
      dobleMD(q + 1) = 0.0;
    }
    analiza();
    EXPECT_NE(EstadoProceso, 0);
    EXPECT_NE(contenido(".err").find(c.mensaje), std::string::npos) << contenido(".err");
    for (const char* a : {"RIG", "STRI", "RIL", "VC01", "DE01", "ES01"}) sinNaN(a);
  }
}

TEST_F(Cadena, FuerzaAxilAcumuladaEnLaRigidez) {
  // A bar of L = 4 with the accumulated axial force of the pinned column (mu = pi in the x-y
  // plane): K(6,6) = K(6,12) = (pi^2/4) E Iz / L. A tension gives the hyperbolic functions.
  const double L = 4, eiz = 2.1e8 * 5e-5, pi = 3.14159265358979323846;
  for (double signo : {1.0, -1.0}) {
    colocaMensulaGeometrica(L);
    const double P = signo * pi * pi * eiz / (L * L);
    int q = 0;
    ASSERT_EQ(CREA("ESF_A", "D", 12, 2, 1, q), 0);
    dobleMD(q) = P;       // end i pushed towards j in compression
    dobleMD(q + 6) = -P;  // end j likewise
    EstadoProceso = 0;
    MCN();
    ASSERT_EQ(mrELEMS(), 0) << contenido(".err");
    CoeficientesFlexion c;
    funcionesEstabilidad(pi, signo > 0, c);
    if (signo > 0) {
      EXPECT_NEAR(c.c4, pi * pi / 4, 1e-12);
    } else {
      EXPECT_GT(c.c4, 4.0);
    }
    // Row 6 of the packed local stiffness: K(6,6) and K(6,12).
    const int p66 = 5 * 12 - 5 * 4 / 2 + 1, p612 = p66 + 6;
    EXPECT_NEAR(d("RIL", p66), c.c4 * eiz / L, 1e-9 * eiz);
    EXPECT_NEAR(d("RIL", p612), c.c2 * eiz / L, 1e-9 * eiz);
    Params = ParamsAnalisis{};
  }
}

TEST_F(Cadena, SinEsfuerzosAcumuladosLaRigidezGeometricaAvisaYNoSigue) {
  // A geometric stiffness asked without the accumulated forces: a warning of three lines and
  // no element matrices, the run not failed.
  colocaMensulaGeometrica(4);
  EstadoProceso = 0;
  MCN();
  EXPECT_EQ(mrELEMS(), 0);
  EXPECT_EQ(EstadoProceso, 0);
  EXPECT_FALSE(hay("RIL"));
  EXPECT_NE(contenido(".avs").find(" *** ATENCION en análisis\n"
                                   "    Falta información de esfuerzos acumulados\n"
                                   "    para cálculo de matrices de rigidez geométricas\n"),
            std::string::npos)
      << contenido(".avs");
  Params = ParamsAnalisis{};
}

}  // namespace
