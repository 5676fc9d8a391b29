// Laws of internal forces and stresses along frame bars, after the analysis of models placed in
// the store, against the laws of a simply supported span and the stresses of a cantilever's
// section worked by hand.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "analysis/modelo_prueba.h"
#include "files/files.h"
#include "framebars/portico.h"
#include "framebars/resultados.h"
#include "info/resultados.h"
#include "memory/memory.h"
#include "platform/rt/globals.h"
#include "results/estados_prueba.h"

using namespace korvane;
using namespace korvane::prueba;

namespace {

// A bar of 20 along X on a pin at node 1 (translations and torsion held) and a roller at node 2
// (Y and Z held): no end moments.
Portico vano(int codigo, const std::array<double, 12>& carga) {
  Portico p;
  p.m.nudos = {{0, 0, 0}, {20, 0, 0}};
  p.m.restricciones = {{1, {1, 1, 1, 1, 0, 0}}, {2, {0, 1, 1, 0, 0, 0}}};
  p.m.materiales = {{2.1e8, 8.1e7, 0.3, 0, 0, 0, 0, 0}};
  p.m.grupos = {{{1, 2}}};
  p.m.estados = {EstadoCarga{}};
  p.cargasBarra = {{{1, codigo, carga}}};
  return p;
}

// A cantilever of 2 along X clamped at node 1, loaded at its tip; rectangle b 0.1, h 0.2.
constexpr double kA = 0.02, kIy = 0.1 * 0.2 * 0.2 * 0.2 / 12, kIz = 0.2 * 0.1 * 0.1 * 0.1 / 12;
Portico mensula(const std::vector<std::array<double, 6>>& puntas) {
  Portico p;
  p.m.nudos = {{0, 0, 0}, {2, 0, 0}};
  p.m.restricciones = {{1, kFijo}};
  p.m.materiales = {{2.1e8, 8.1e7, 0.3, 0, 0, 0, 0, 0}};
  p.secciones = {{kA, 0, 0, 1e-5, kIy, kIz}};
  p.m.grupos = {{{1, 2}}};
  for (const auto& f : puntas) p.m.estados.push_back(EstadoCarga{{{2, f}}});
  return p;
}

// A chain of three bars clamped at node 1, sets 1, 2, 1 (A 0.02, 0.05, 0.02), pulled by P 10
// along X at its tip.
Portico cadena() {
  Portico p;
  p.m.nudos = {{0, 0, 0}, {2, 0, 0}, {4, 0, 0}, {6, 0, 0}};
  p.m.restricciones = {{1, kFijo}};
  p.m.materiales = {{2.1e8, 8.1e7, 0.3, 0, 0, 0, 0, 0}};
  p.secciones = {{0.02, 0, 0, 1e-5, kIy, kIz}, {0.05, 0, 0, 1e-5, kIy, kIz}};
  p.m.grupos = {{{1, 2, 1, 1}, {2, 3, 1, 2}, {3, 4, 1, 1}}};
  p.m.estados = {EstadoCarga{{{4, {10, 0, 0, 0, 0, 0}}}}};
  return p;
}

class Leyes : public ConAnalisis {
 protected:
  void SetUp() override {
    ConAnalisis::SetUp();
    PonPresupuestoMemoriaAnalisis(-1);
  }
  void TearDown() override {
    LiberaLeyes();
    ConAnalisis::TearDown();
  }
  void analiza(const Portico& p) {
    coloca(p, {2});
    EstadoProceso = 0;
    ASSERT_EQ(OrdenAnalisis("ANALISIS"), 0);
    PEMOAN(1);
    ASSERT_EQ(EstadoProceso, 0) << contenido(".err") << contenido(".avs");
  }
  // The section's b, h, De and Beta in property set 1.
  static void seccion(double b, double h, double De, double beta) {
    int p = 0;
    ASSERT_EQ(BUSCA("PROE", p), 0);
    const int n = Contadores.NPG;
    dobleMD(p + 12 * n) = b;
    dobleMD(p + 13 * n) = h;
    dobleMD(p + 14 * n) = De;
    dobleMD(p + 21 * n) = beta;
  }
  static std::array<double, 6> fuerzas(int estado, int i, int n = kPuntosLey) {
    std::array<double, 6> v{};
    double x = 0;
    ValorLeyEsfs(1, estado, i, n, v.data(), x);
    return v;
  }
  static std::array<double, 24> esquinas(int estado, int punto) {
    std::array<double, 24> v{};
    double x = 0;
    ValorLeyTens(1, estado, punto, kPuntosLey, 4, v.data(), x);
    return v;
  }
};

// The laws of loads on a simply supported span of 20 (x = (p - 1) at point p):
// - Pz = -10 at a = 10: My = 5x up to a and 100 - 5x beyond (-5 Pz = 50 at point 11, 0 at both
//   ends); Vz = 5 before a and -5 from a on (the point at a takes the load); N stays 0;
// - uniform qz = -2: My = -qz x (L - x) / 2 = x (20 - x), Vz = qL/2 + qz x = 20 - 2x;
// - a trapezoid with q1 = q2 = -2 over the span: the same laws;
// - a uniform moment my = 3 over the first half: My = my x / 2, then my (L - x) / 2;
// - a trapezoid qx from 1 to 3 over 5..15: N = 20 before it, 20 - (1 (x - 5) + (x - 5)^2 / 10)
//   inside, continuous at c = 15 and 0 beyond (-(q1 + q2) w / 2 = -20 on the end line 20).
TEST_F(Leyes, LeyesDeEsfuerzosDeCargasEnUnVanoApoyado) {
  const struct {
    const char* nombre;
    int codigo;
    std::array<double, 12> carga;
    int componente;
    double (*ley)(double x);
  } casos[] = {
      {"puntual My", kCargaPuntual, {0, 0, -10, 0, 0, 0, 10}, 5,
       [](double x) { return x < 10 ? 5 * x : 100 - 5 * x; }},
      {"puntual Vz", kCargaPuntual, {0, 0, -10, 0, 0, 0, 10}, 3,
       [](double x) { return x < 10 ? 5.0 : -5.0; }},
      {"puntual N", kCargaPuntual, {0, 0, -10, 0, 0, 0, 10}, 1, [](double) { return 0.0; }},
      {"uniforme My", kCargaUniforme, {0, 0, -2}, 5, [](double x) { return x * (20 - x); }},
      {"uniforme Vz", kCargaUniforme, {0, 0, -2}, 3, [](double x) { return 20 - 2 * x; }},
      {"trapecio igual My", kCargaTrapecial, {0, 0, -2, 0, 0, -2}, 5,
       [](double x) { return x * (20 - x); }},
      {"trapecio igual Vz", kCargaTrapecial, {0, 0, -2, 0, 0, -2}, 3,
       [](double x) { return 20 - 2 * x; }},
      {"momento repartido", kCargaUniforme, {0, 0, 0, 0, 3, 0, 0, 10}, 5,
       [](double x) { return x <= 10 ? 1.5 * x : 1.5 * (20 - x); }},
      {"trapecio axil", kCargaTrapecial, {1, 0, 0, 3, 0, 0, 5, 5}, 1, [](double x) {
         return x < 5 ? 20.0 : x <= 15 ? 20 - ((x - 5) + (x - 5) * (x - 5) / 10) : 0.0;
       }},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    analiza(vano(c.codigo, c.carga));
    CalculoLeyesEsfuerzos("Todos");
    ASSERT_EQ(EstadoProceso, 0) << contenido(".avs");
    ASSERT_TRUE(HayLeyesEsfuerzos());
    for (int p = 1; p <= kPuntosLey; ++p)
      EXPECT_NEAR(fuerzas(1, p)[c.componente - 1], c.ley(p - 1.0), 2e-4) << p;
  }
}

// The torque along a cantilever of 4 along X clamped at node 1 (x = 0): the clamp takes the
// whole torque, so T = -8 + 2x under a uniform torque of 2 (-8, -4, 0 at x = 0, 2, 4: the free
// end carries nothing), and under a torque of 5 at x = 1.5, T = -5 up to it and 0 beyond.
TEST_F(Leyes, TorsorDeUnaMensulaConTorsoresEnElVano) {
  const struct {
    const char* nombre;
    int codigo;
    std::array<double, 12> carga;
    double (*ley)(double x);
  } casos[] = {
      {"torsor repartido", kCargaUniforme, {0, 0, 0, 2}, [](double x) { return -8 + 2 * x; }},
      {"torsor puntual", kCargaPuntual, {0, 0, 0, 5, 0, 0, 1.5, 2.5},
       [](double x) { return x < 1.5 ? -5.0 : 0.0; }},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    Portico p;
    p.m.nudos = {{0, 0, 0}, {4, 0, 0}};
    p.m.restricciones = {{1, kFijo}};
    p.m.materiales = {{2.1e8, 8.1e7, 0.3, 0, 0, 0, 0, 0}};
    p.m.grupos = {{{1, 2}}};
    p.m.estados = {EstadoCarga{}};
    p.cargasBarra = {{{1, c.codigo, c.carga}}};
    analiza(p);
    CalculoLeyesEsfuerzos("Todos");
    ASSERT_EQ(EstadoProceso, 0) << contenido(".avs");
    for (int punto = 1; punto <= kPuntosLey; ++punto)
      EXPECT_NEAR(fuerzas(1, punto)[3], c.ley(0.2 * (punto - 1)), 1e-5) << punto;
  }
}

// Between the points a law is interpolated linearly: n points over the bar, the i-th asked.
// The parabola My = x (20 - x) of the uniform load: point 7 (x 6) holds 84, point 8 (x 7) 91.
TEST_F(Leyes, InterpolacionEntreLosPuntos) {
  analiza(vano(kCargaUniforme, {0, 0, -2}));
  CalculoLeyesEsfuerzos("Todos");
  ASSERT_EQ(EstadoProceso, 0);
  const struct {
    int i, n;
    double x, my;
  } casos[] = {{1, 1, 0, 0}, {5, 1, 0, 0}, {2, 2, 20, 0}, {11, 21, 10, 100}, {4, 21, 3, 51},
               {2, 4, 20.0 / 3, 84 + 7 * 2.0 / 3}};
  for (const auto& c : casos) {
    SCOPED_TRACE(std::to_string(c.i) + "/" + std::to_string(c.n));
    std::array<double, 6> v{};
    double x = -1;
    ValorLeyEsfs(1, 1, c.i, c.n, v.data(), x);
    EXPECT_DOUBLE_EQ(x, c.x);
    EXPECT_NEAR(v[4], c.my, 1e-4);
  }
  // Beyond end J: the position is written, the values are left as they were.
  std::array<double, 6> v;
  v.fill(-1);
  double x = 0;
  ValorLeyEsfs(1, 1, 5, 4, v.data(), x);
  EXPECT_NEAR(x, 80.0 / 3, 1e-12);
  for (double w : v) EXPECT_EQ(w, -1);
}

// The corners of the cantilever's section at the clamp, where My = P L = 20 (P = 10 along Z):
// b1 = (h/2) My / Iy = 30,000 with the section as given (Beta 0), (b/2) My / Iy = 15,000 turned
// by 90 (the corners taken in another order for -90); a circular section of De 0.2 under
// Mz = -10 (P = 5 down along Y; theta = pi, y2 = -R) gives b2 = 10 R / Iz = 12,732.4. No axial
// force: the buckling values equal the normal stress; TEVM is its magnitude.
TEST_F(Leyes, TensionesEnLasEsquinasDeLaSeccion) {
  const double ic = M_PI * std::pow(0.1, 4) / 4, b2 = 10 * 0.1 / ic;
  const struct {
    const char* nombre;
    std::array<double, 6> punta;
    double b, h, De, beta, Iy, Iz;
    std::array<double, 4> sx;
  } casos[] = {
      {"Beta 0", {0, 0, 10}, 0.1, 0.2, 0, 0, kIy, kIz, {-30000, -30000, 30000, 30000}},
      {"Beta 90", {0, 0, 10}, 0.1, 0.2, 0, 90, kIy, kIz, {-15000, 15000, 15000, -15000}},
      {"Beta -90", {0, 0, 10}, 0.1, 0.2, 0, -90, kIy, kIz, {15000, -15000, -15000, 15000}},
      {"circular", {0, -5, 0}, 0, 0, 0.2, 0, ic, ic, {b2, -b2, -b2, b2}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    Portico p = mensula({c.punta});
    p.secciones = {{kA, 0, 0, 1e-5, c.Iy, c.Iz}};
    analiza(p);
    seccion(c.b, c.h, c.De, c.beta);
    CalculoLeyesTensiones("Todos");
    ASSERT_EQ(EstadoProceso, 0) << contenido(".avs");
    EXPECT_EQ(LeyesTensionesCalculadas, 1);
    const auto f = fuerzas(1, 1);
    EXPECT_NEAR(c.punta[2] != 0 ? f[4] : f[5], c.punta[2] != 0 ? 20.0 : -10.0, 1e-9);
    const auto t = esquinas(1, 1);
    for (int k = 0; k < 4; ++k) {
      EXPECT_NEAR(t[0 + 6 * k], c.sx[k], 1e-6 * 30000) << k;
      EXPECT_NEAR(t[1 + 6 * k], c.sx[k], 1e-6 * 30000) << k;
      EXPECT_NEAR(t[2 + 6 * k], c.sx[k], 1e-6 * 30000) << k;
      EXPECT_NEAR(t[5 + 6 * k], std::fabs(c.sx[k]), 1e-6 * 30000) << k;
    }
    // The tip carries no moment: zeros at end J.
    for (double v : esquinas(1, kPuntosLey)) EXPECT_NEAR(v, 0, 1e-6);
    // The end values in TE01: of the four corners the governing one (the smaller on a tie).
    EXPECT_NEAR(resultados::d("TE01", 1), std::fabs(c.sx[0]) == std::fabs(c.sx[2])
                                              ? std::min({c.sx[0], c.sx[1], c.sx[2], c.sx[3]})
                                              : c.sx[0],
                1e-6 * 30000);
  }
}

// With an axial force at the tip as well (P 10 along X, sigma0 = 10 / 0.02 = 500): in tension the
// buckling values equal the normal stress; in compression a plane whose buckling coefficient is
// not available keeps the bending part alone, and the warning of that plane is written.
TEST_F(Leyes, PandeoEnTraccionYEnCompresion) {
  for (double px : {10.0, -10.0}) {
    SCOPED_TRACE(px);
    analiza(mensula({{px, 0, 10}}));
    seccion(0.1, 0.2, 0, 0);
    CalculoLeyesTensiones("Todos");
    ASSERT_EQ(EstadoProceso, 0);
    const auto t = esquinas(1, 1);
    const double s0 = px / kA, b1[4] = {-30000, -30000, 30000, 30000};
    for (int k = 0; k < 4; ++k) {
      EXPECT_NEAR(t[0 + 6 * k], s0 + b1[k], 1e-2) << k;
      const double pandeo = px > 0 ? s0 + b1[k] : b1[k];
      EXPECT_NEAR(t[1 + 6 * k], pandeo, 1e-2) << k;
      EXPECT_NEAR(t[2 + 6 * k], pandeo, 1e-2) << k;
    }
    const std::string avs = contenido(".avs");
    EXPECT_EQ(avs.find("coeficientes de pandeo en el plano 2") != std::string::npos, px < 0) << avs;
  }
}

// Each bar's stresses come from its own property set: a chain of three bars clamped at node 1,
// sets 1, 2, 1 (A 0.02, 0.05, 0.02), pulled by P 10 along X at its tip, carries N = 10 in every
// bar, so that sigma = N / A is 500, 200 and 500 at every corner and point.
TEST_F(Leyes, CadaBarraTieneLaSeccionDeSuPropiedad) {
  analiza(cadena());
  CalculoLeyesTensiones("Todos");
  ASSERT_EQ(EstadoProceso, 0) << contenido(".avs");
  const double sigma[3] = {500, 200, 500};
  for (int e = 1; e <= 3; ++e)
    for (int punto : {1, 11, kPuntosLey}) {
      std::array<double, 24> t{};
      double x = 0;
      ValorLeyTens(e, 1, punto, kPuntosLey, 4, t.data(), x);
      for (int k = 0; k < 4; ++k) EXPECT_NEAR(t[0 + 6 * k], sigma[e - 1], 1e-6) << e << " " << punto << " " << k;
    }
}

// The end values of one load state copied into the caller's (n, 2, m) array, the governing corner
// of each end (of the largest and smallest corner value the larger in magnitude, the smaller on a
// tie). The cantilever of 2 (b 0.1, h 0.2) with P 10 along Z at its tip has My = 20 at the clamp:
// corners -30,000, -30,000, 30,000, 30,000 (a tie: -30,000), and nothing at the tip; with P 10
// along X as well sigma0 = 10 / 0.02 = 500 is added, corners -29,500 .. 30,500 (30,500), and 500
// at the tip; in tension both buckling values equal the normal stress. Only the first n
// components and the first m elements are written.
TEST_F(Leyes, CopiaDeLasTensionesDeExtremoDeUnEstado) {
  analiza(mensula({{0, 0, 10}, {10, 0, 10}}));
  seccion(0.1, 0.2, 0, 0);
  CalculoLeyesTensiones("Todos");
  ASSERT_EQ(EstadoProceso, 0) << contenido(".avs");
  const struct {
    int estado;
    double extremoI, extremoJ;
  } casos[] = {{1, -30000, 0}, {2, 30500, 500}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.estado);
    std::array<double, 7> te;
    te.fill(-7);
    CopiaTensionesEstado(te.data(), 3, 1, c.estado);
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(te[k], c.extremoI, 1e-2) << k;
      EXPECT_NEAR(te[3 + k], c.extremoJ, 1e-2) << k;
    }
    EXPECT_EQ(te[6], -7) << "nothing beyond n x 2 x m";
  }
}

// The same copy over several elements: the chain of three bars of 500, 200 and 500 (above) with
// n 2 and m 2 fills element 1's two ends, then element 2's, and leaves the third bar out.
TEST_F(Leyes, CopiaDeLasTensionesPorElementos) {
  analiza(cadena());
  CalculoLeyesTensiones("Todos");
  ASSERT_EQ(EstadoProceso, 0) << contenido(".avs");
  std::array<double, 9> te;
  te.fill(-7);
  CopiaTensionesEstado(te.data(), 2, 2, 1);
  const std::array<double, 9> esperado = {500, 500, 500, 500, 200, 200, 200, 200, -7};
  for (int i = 0; i < 9; ++i) EXPECT_NEAR(te[i], esperado[i], 1e-6) << i;
}

// The stresses of one element at one law point from its force law, before any stress law: the
// cantilever's corners at the clamp (My = 20) are -30,000, -30,000, 30,000, 30,000, halfway
// (x = 1, My = 10) half of them, at the tip nothing; TEVM is the normal stress's magnitude.
TEST_F(Leyes, TensionesDeUnElementoEnUnPuntoDeSuLey) {
  analiza(mensula({{0, 0, 10}}));
  seccion(0.1, 0.2, 0, 0);
  CalculoLeyesEsfuerzos("Todos");
  ASSERT_EQ(EstadoProceso, 0);
  const double esquinas[4] = {-30000, -30000, 30000, 30000};
  const struct {
    int punto;
    double parte;
  } casos[] = {{1, 1.0}, {11, 0.5}, {kPuntosLey, 0.0}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.punto);
    double t[24];
    std::fill(std::begin(t), std::end(t), -7.0);
    TensionesElemento(1, 1, c.punto, t);
    EXPECT_EQ(EstadoProceso, 0);
    for (int k = 0; k < 4; ++k) {
      EXPECT_NEAR(t[0 + 6 * k], c.parte * esquinas[k], 1e-2) << k;
      EXPECT_NEAR(t[5 + 6 * k], c.parte * std::fabs(esquinas[k]), 1e-2) << k;
    }
  }
}

// The extremes of a component over every element, state and point of the laws: the cantilever
// under P 10 and then -5 along Z has My from 20 (state 1 at the clamp) to -10 (state 2), 0 at
// the tip, and normal stresses at the corners from -30,000 to 30,000. "MAMI" gives the largest
// and smallest value, "ABSO" the largest and smallest magnitude; another mode writes its
// message and leaves the extremes.
TEST_F(Leyes, ExtremosDeUnaComponenteEnTodoElModelo) {
  analiza(mensula({{0, 0, 10}, {0, 0, -5}}));
  seccion(0.1, 0.2, 0, 0);
  CalculoLeyesTensiones("Todos");
  ASSERT_EQ(EstadoProceso, 0) << contenido(".avs");
  const struct {
    void (*extremos)(int, double*, std::string_view);
    int componente;
    const char* modo;
    double mayor, menor;
  } casos[] = {{&ValsMaxsEsfs, 5, "MAMI", 20, -10},        {&ValsMaxsEsfs, 5, "ABSO", 20, 0},
               {&ValsMaxsTens, 1, "MAMI", 30000, -30000}, {&ValsMaxsTens, 1, "ABSO", 30000, 0}};
  for (const auto& c : casos) {
    SCOPED_TRACE(std::to_string(c.componente) + c.modo);
    double e[2] = {-7, -7};
    c.extremos(c.componente, e, c.modo);
    EXPECT_NEAR(e[0], c.mayor, 1e-2);
    EXPECT_NEAR(e[1], c.menor, 1e-2);
  }
  double e[2] = {-7, -7};
  ValsMaxsEsfs(5, e, "XXXX");
  ValsMaxsTens(1, e, "XXXX");
  EXPECT_EQ(e[0], -7);
  EXPECT_EQ(e[1], -7);
  const std::string avs = contenido(".avs");
  for (const char* m : {"Modo: XXXX no válido", "** ERROR ** En ValsMaxsEsfs", "** ERROR **  En ValsMaxsTens"})
    EXPECT_NE(avs.find(m), std::string::npos) << m << "\n" << avs;
}

// Envelope laws by the criteria of the envelope states: members with My 3 (P 1.5) and -5
// (P -2.5) at the clamp, listed (2, 1): "MAXA" keeps -5, "ABMA" gives 5; a blank criterion asks
// for nothing (0, no notice).
TEST_F(Leyes, EnvolventesDeLasLeyes) {
  analiza(mensula({{0, 0, 1.5}, {0, 0, -2.5}}));
  Contadores.NECE = 3;
  std::vector<std::string> maxa(12, "MAXA"), abma(12, "ABMA");
  maxa[0] = "    ";
  ponCriterios({maxa, abma, {"MINI"}});
  ponEnteros("LE03", {2, 1});
  ponEnteros("LE04", {2, 1, 2});
  ponEnteros("LE05", {1});
  CalculoLeyesEsfuerzos("Todos");
  ASSERT_EQ(EstadoProceso, 0) << contenido(".avs");
  EXPECT_NEAR(fuerzas(1, 1)[4], 3, 1e-6);
  EXPECT_NEAR(fuerzas(2, 1)[4], -5, 1e-6);
  EXPECT_NEAR(fuerzas(3, 1)[4], -5, 1e-6);
  EXPECT_NEAR(fuerzas(4, 1)[4], 5, 1e-6);
  EXPECT_NEAR(fuerzas(3, 1)[0], 0, 1e-12);  // blank criterion
  EXPECT_NEAR(fuerzas(5, 1)[4], 0, 1e-12);  // blank beyond the one word given
  EXPECT_EQ(contenido(".avs").find("no implementado"), std::string::npos);
}

// Laws that do not fit the heap budget are not made: one message, and the analysis goes on.
TEST_F(Leyes, LeyesQueNoCabenEnElPresupuesto) {
  analiza(mensula({{0, 0, 10}}));
  PonPresupuestoLeyes(1000);  // 1 element x 1 state x 2520 bytes
  CalculoLeyesTensiones("Todos");
  PonPresupuestoLeyes(-1);
  EXPECT_EQ(EstadoProceso, 0);
  EXPECT_FALSE(HayLeyesEsfuerzos());
  EXPECT_FALSE(HayLeyesTensiones());
  EXPECT_EQ(LeyesTensionesCalculadas, 0);
  EXPECT_NE(contenido(".avs").find("No se calculan las leyes de esfuerzos y tensiones"),
            std::string::npos);
}

// A load of a kind the laws do not know (after the analysis its code is changed to 9): said
// once for the element, and the law stays the line between the end forces (My 0 along the span).
TEST_F(Leyes, TipoDeCargaDesconocidoDejaLaLeyLineal) {
  analiza(vano(kCargaUniforme, {0, 0, -2}));
  int p = 0;
  ASSERT_EQ(BUSCA("NB01", p), 0);
  enteroMD(p + 1) = 9;
  CalculoLeyesEsfuerzos("Todos");
  EXPECT_EQ(EstadoProceso, 0);
  for (int i = 1; i <= kPuntosLey; ++i) EXPECT_NEAR(fuerzas(1, i)[4], 0, 1e-6) << i;
  const std::string avs = contenido(".avs");
  const std::string texto = "Leyes de esfuerzos de tipo de carga:    9 no implementadas";
  const std::size_t primero = avs.find(texto);
  EXPECT_NE(primero, std::string::npos) << avs;
  EXPECT_EQ(avs.find(texto, primero + 1), std::string::npos) << avs;
}

}  // namespace

// The laws of truss bars in a two-bar truss: node 3 at (4, 3) hangs on bar 1 from node 1 at the
// origin (length 5) and on bar 2 from node 2 at (4, 0) (length 3). State 1, Fx = 8 at node 3:
// N1 = 10 and N2 = -6 by the equilibrium of the node. State 2, an axial load of 4 per unit length
// along bar 2 alone, given by its fixed-end forces (-qL/2 = -6 at both ends, the only load a truss
// bar takes): node 3 needs no bar force, N1 = 0, and bar 2 carries N2 = 12 - 4x (0 at its free
// end). State 3 = 2 S1 - S2: 20 and -24 + 4x. State 4, the envelope of the largest
// magnitude of S1 and S2: 10, and on bar 2 12 - 4x up to x = 1.5 (point 11), -6 beyond. A section
// of A 0.01 makes sigma = 100 N at every corner. The unloaded bar's law is constant and the
// loaded bar's is not; every reader sees both at every point.
TEST_F(Leyes, LasBarrasDeCelosiaConYSinCargasPropias) {
  Portico p;
  p.m.nudos = {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}};
  p.m.restricciones = {{1, kFijo}, {2, kFijo}, {3, traslaciones(0, 0, 1)}};
  p.m.materiales = {{2.1e8, 8.1e7, 0.3, 0, 0, 0, 0, 0}};
  p.secciones = {{0.01, 0, 0, 0, 0, 0}};
  p.m.grupos = {{{1, 3}, {2, 3}}};
  p.m.estados = {EstadoCarga{{{3, {8, 0, 0, 0, 0, 0}}}}, EstadoCarga{}};
  p.cargasBarra = {{}, {{2, kFuerzasEmpotramiento, {-6, 0, 0, 0, 0, 0, -6}}}};
  coloca(p, {1});
  EstadoProceso = 0;
  ASSERT_EQ(OrdenAnalisis("ANALISIS"), 0);
  PEMOAN(1);
  ASSERT_EQ(EstadoProceso, 0) << contenido(".err") << contenido(".avs");
  // The combination and the envelope as the model reader leaves them.
  Contadores.NECC = 1;
  Contadores.NECE = 1;
  ponDobles("ESCO", 1, 2, 1, {2.0, -1.0});
  ponCriterios({std::vector<std::string>(12, "MAXA")});
  ponEnteros("LE04", {1, 2});
  CalculoLeyesTensiones("Todos");
  ASSERT_EQ(EstadoProceso, 0) << contenido(".avs");
  ASSERT_TRUE(HayLeyesEsfuerzos() && HayLeyesTensiones());
  auto ley = [](int e, int s, double x) {
    if (e == 1) return s == 1 ? 10.0 : s == 2 ? 0.0 : s == 3 ? 20.0 : 10.0;
    return s == 1 ? -6.0 : s == 2 ? 12 - 4 * x : s == 3 ? -24 + 4 * x : x < 1.5 ? 12 - 4 * x : -6.0;
  };
  const double L[2] = {5, 3};
  for (int e = 1; e <= 2; ++e)
    for (int s = 1; s <= 4; ++s) {
      SCOPED_TRACE("barra " + std::to_string(e) + " estado " + std::to_string(s));
      float puntos[kPuntosLey] = {}, esquinas[4 * kPuntosLey] = {};
      LeyEsfsEnPuntos(e, s, 1, kPuntosLey, puntos);
      LeyTensEnPuntos(e, s, 1, kPuntosLey, esquinas);
      for (int q = 1; q <= kPuntosLey; ++q) {
        if (e == 2 && s == 4 && q == 11) continue;  // the tie of the envelope
        const double x = L[e - 1] * (q - 1) / (kPuntosLey - 1), n = ley(e, s, x);
        EXPECT_NEAR(puntos[q - 1], n, 1e-5 * 24) << q;
        std::array<double, 6> f{};
        double en = 0;
        ValorLeyEsfs(e, s, q, kPuntosLey, f.data(), en);
        EXPECT_NEAR(f[0], n, 1e-5 * 24) << q;
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(esquinas[4 * (q - 1) + k], 100 * n, 1e-5 * 2400) << q;
      }
      // The extremes along the bar and the ends' governing corners.
      double extremos[2] = {0, 0}, ends[2] = {0, 0};
      PuntosLeyEsfs(e, s, 1, extremos);
      const double n0 = ley(e, s, 0), nL = ley(e, s, L[e - 1]);
      const double mayor = e == 2 && s == 4 ? 12 : std::max(n0, nL), menor = e == 2 && s == 4 ? -6 : std::min(n0, nL);
      EXPECT_NEAR(extremos[0], mayor, 1e-5 * 24);
      EXPECT_NEAR(extremos[1], menor, 1e-5 * 24);
      MaxLeyTens(e, s, 1, ends);
      EXPECT_NEAR(ends[0], 100 * n0, 1e-5 * 2400);
      EXPECT_NEAR(ends[1], 100 * nL, 1e-5 * 2400);
    }
  // Over the model: the largest 20 (bar 1, state 3), the smallest -24 (bar 2, state 3, end I).
  double modelo[2] = {0, 0};
  ValsMaxsEsfs(1, modelo, "MAMI");
  EXPECT_NEAR(modelo[0], 20, 1e-4);
  EXPECT_NEAR(modelo[1], -24, 1e-4);
}
