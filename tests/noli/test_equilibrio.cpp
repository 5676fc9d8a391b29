// Every increment of the nonlinear analysis ends in equilibrium with a stable tangent at its end
// state, against closed forms: the critical factor of a pinned column for each method and a few
// or many increments, the deflection and base moment of a cantilever beam-column, the
// equilibrium path and limit point of the two-bar shallow truss, and plane elements that with
// neither effect give the linear answer in every result.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "noli/noli_prueba.h"
#include "platform/kit/kit.h"

namespace korvane {
namespace {

using namespace prueba;

constexpr double kEI = kE * kIz;  // 10,500
constexpr double kEAColumna = kE * 0.01;

// The Euler factor of the pinned column of length l under P = 1000.
double euler(double l) { return std::numbers::pi * std::numbers::pi * kEI / (l * l) / kP; }

TEST_F(NoLineal, FactorCriticoDeLaColumnaConCadaMetodoYNumeroDeIncrementos) {
  // Moving coordinates turn the bars but measure their strains on the length before the
  // analysis: the column of n bars buckles at the Euler load of its length L = 4 whatever the
  // method (INC1 and INC2 used to give the Euler load of the column shortened by N L / E A,
  // 0.62 % high).
  const struct {
    const char* metodo;
    const char* gd;
    int ninc;
    double facm;
    int barras;
  } casos[] = {
      // Two increments of 5 used to pass the buckling load unseen and report FACM.
      {"INCR", "NO", 2, 10.0, 2},  {"INCR", "NO", 10, 10.0, 2}, {"INCR", "NO", 3, 20.0, 2},
      {"INCR", "SI", 10, 10.0, 2}, {"INCR", "SI", 2, 10.0, 1},
      // A step back used to turn the geometric stiffness off for good ("10.000" for 6.48).
      {"INC1", "NO", 10, 100.0, 2}, {"INC1", "NO", 2, 10.0, 2}, {"INC1", "NO", 10, 10.0, 1},
      {"INC1", "NO", 2, 10.0, 1},   {"INC2", "NO", 10, 10.0, 2}, {"INC2", "NO", 2, 10.0, 2},
      {"INC2", "NO", 10, 10.0, 1},  {"INC2", "NO", 2, 10.0, 1},
  };
  const double cerrado = euler(kL);
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.metodo) + " GD " + c.gd + " NINC " + std::to_string(c.ninc) +
                 " FACM " + std::to_string(c.facm) + " barras " + std::to_string(c.barras));
    nuevaCarga();
    Parametros p;
    p.metan = c.metodo;
    p.gd = c.gd;
    p.ninc = c.ninc;
    p.facm = c.facm;
    kit::textoBarraEstado(6, "");
    analiza(columna(c.barras, p));
    ASSERT_EQ(EstadoProceso, 0) << avisos() << errores();
    // Said by the run once, at its end (the linear sequences of its increments leave it).
    EXPECT_EQ(kit::textoDeBarraEstado(6), "Fin del an\xE1lisis");
    const double dl0 = c.facm / c.ninc;
    // The factor is the last one whose tangent is still positive definite: below the closed
    // form by less than the smallest increment tried (TOLC dl0 stepping back, 1e-6 dl0
    // bisecting), and above it by no more than the tolerance of the equilibrium iterations.
    const double resolucion = (std::string(c.metodo) == "INCR" ? p.tolc : 2e-6) * dl0;
    EXPECT_LE(FactorCargaCritica, cerrado * (1.0 + p.tolc * p.tolc));
    EXPECT_GT(FactorCargaCritica, cerrado - resolucion);
    EXPECT_NEAR(FactorCargaCritica, cerrado, p.tolc * cerrado);
    // The straight column only shortens, by N L / (E A).
    const double n = FactorCargaCritica * kP;
    EXPECT_NEAR(-u(c.barras + 1, 1), n * kL / kEAColumna, 1e-9);
    // No bending, but for the rounding that a tangent close to singular magnifies.
    if (c.barras > 1) {
      EXPECT_NEAR(u(2, 2), 0.0, 1e-8);
    }
  }
}

// A cantilever column of two frame bars along X, E I = 10,500, L = 4, fixed at node 1, with the
// axial load P and the lateral load Q at its top node 3.
std::string voladizo(double p, double q, const Parametros& par) {
  std::ostringstream o;
  o << std::showpoint << kControl << bloqueAnalisis(par)
    << ">COORDENADAS\n1 0.0 0.0 0.0\n2 2.0 0.0 0.0\n3 4.0 0.0 0.0\n>RESTRICCIONES\n"
       "TODO DZ GX GY\n1 DX DY GZ\n>MATERIALES\n1 2.1E8 8.0769E7 0.3 78.5 1.2E-5 2.75E5\n"
       ">PROPIEDADES\n1 0.01 0 0 2.0E-4 1.0E-4 5.0E-5\n>ELEMENTOS\nGRUPO 1 BNR\n1 1 2 1 1\n"
       "2 2 3 1 1\n>CARGAS\nESTADO 1 \"Viga columna\"\nCARGAS EN NUDOS\n3 "
    << -p << " " << q << "\n";
  return o.str();
}

TEST_F(NoLineal, VigaColumnaEnVoladizoDaLaFlechaYElMomentoDeLaFormaCerrada) {
  // Second-order theory of the beam-column: mu = L sqrt(P / E I), the tip deflection
  // Q L^3 / (3 E I) 3 (tan mu - mu) / mu^3 and the base moment Q L + P delta.
  const struct {
    double p, q;
  } cargas[] = {{1000, 10}, {1200, 8}, {600, 20}};
  const struct {
    const char* metodo;
    const char* gd;
    double tolerancia;  // relative
  } metodos[] = {{"INCR", "NO", 1e-3}, {"INCR", "SI", 1e-2}, {"INC1", "NO", 1e-2},
                 {"INC2", "NO", 1e-2}};
  for (const auto& c : cargas) {
    const double mu = kL * std::sqrt(c.p / kEI);
    const double flecha =
        c.q * kL * kL * kL / (3.0 * kEI) * 3.0 * (std::tan(mu) - mu) / (mu * mu * mu);
    const double momento = c.q * kL + c.p * flecha;
    for (const auto& m : metodos) {
      SCOPED_TRACE(std::string(m.metodo) + " GD " + m.gd + " P " + std::to_string(c.p));
      nuevaCarga();
      Parametros par;
      par.metan = m.metodo;
      par.gd = m.gd;
      par.ninc = 10;
      par.facm = 1.0;
      analiza(voladizo(c.p, c.q, par));
      ASSERT_EQ(EstadoProceso, 0) << avisos() << errores();
      EXPECT_DOUBLE_EQ(FactorCargaCritica, 1.0);
      EXPECT_NEAR(u(3, 2), flecha, m.tolerancia * flecha);
      // The support's moment about Z holds the loads' moment about the base.
      const int r = -ecuacion(1, 6);
      ASSERT_GT(r, 0);
      EXPECT_NEAR(-dobles("RE01")[r - 1], momento, m.tolerancia * momento);
      // The axial force is P, or with moving coordinates that along the bar turned by about
      // 1.5 delta / L: P cos - Q sin.
      const bool mueve = std::string(m.gd) == "SI" || std::string(m.metodo) != "INCR";
      EXPECT_NEAR(dobles("ES01")[0], c.p,
                  mueve ? 2.0 * c.q * 1.5 * flecha / kL + 1e-3 * c.p : 1e-9 * c.p);
    }
  }
}

TEST_F(NoLineal, CelosiaRebajadaSigueSuTrayectoriaYSeDetieneEnElPuntoLimite) {
  for (const CelosiaRebajada celosia : {CelosiaRebajada{}, CelosiaRebajada{1.2, 0.15}}) {
    SCOPED_TRACE(celosia.h);
    double wLimite = 0.0;
    const double limite = celosia.limite(wLimite) / kF;  // 8.0028 for the first one
    // Ten increments up to points of the rising branch: the apex on the closed-form curve.
    for (double fraccion : {0.25, 0.5, 0.75, 0.95}) {
      SCOPED_TRACE(fraccion);
      nuevaCarga();
      Parametros p;
      p.gd = "SI";
      p.facm = fraccion * limite;
      p.ninc = 10;
      analiza(celosia.modelo(p));
      ASSERT_EQ(EstadoProceso, 0) << avisos() << errores();
      EXPECT_NEAR(FactorCargaCritica, p.facm, 1e-9);
      const double w = celosia.descenso(p.facm * kF, wLimite);
      EXPECT_NEAR(-u(2, 2), w, 1e-3 * w);
      EXPECT_NEAR(u(2, 1), 0.0, 1e-12);
      // Each bar carries the force of its shortening, and the supports the loads at this factor.
      const double l0 = std::hypot(celosia.a, celosia.h), l = std::hypot(celosia.a, celosia.h - w);
      EXPECT_NEAR(dobles("ES01")[2], -kEA * (l0 - l) / l0, 1e-3 * kEA * (l0 - l) / l0);
      const auto re = dobles("RE01");
      EXPECT_NEAR(re[-ecuacion(1, 2) - 1] + re[-ecuacion(3, 2) - 1], p.facm * (kF + kFApoyo),
                  1e-3 * p.facm * kF);
      EXPECT_DOUBLE_EQ(dobles("COOR")[1], 0.0);
    }
    // Beyond the limit point there is no equilibrium: ten increments stop at it.
    nuevaCarga();
    Parametros p;
    p.gd = "SI";
    p.facm = 1.5 * limite;
    p.ninc = 10;
    analiza(celosia.modelo(p));
    ASSERT_EQ(EstadoProceso, 0) << avisos() << errores();
    std::printf("  h %.2f: factor crítico %.5f, punto límite %.5f\n", celosia.h, FactorCargaCritica,
                limite);
    EXPECT_LE(FactorCargaCritica, limite + 1e-6);
    EXPECT_GT(FactorCargaCritica, limite - 0.01 * limite);
  }
}

TEST_F(NoLineal, ElPuntoLimiteDelArcoRebajadoNoSeSaltaConNingunIncremento) {
  // An increment that reached the inverted arch, stable again, used to be accepted: "10.000" for
  // FACM 10, 16 or 20 with ten increments, the apex 0.2187 below. Every method stops at the
  // limit point within TOLC of the first increment FACM / NINC, whatever that increment.
  double wLimite = 0.0;
  const double limite = CelosiaRebajada{}.limiteCerrado(wLimite) / kF;
  EXPECT_NEAR(limite, 8.0028, 5e-5);  // the factor the shallow truss is known by
  for (const char* metodo : {"INCR", "INC1", "INC2"}) {
    SCOPED_TRACE(metodo);
    nuevaCarga();
    Parametros p;
    p.metan = metodo;
    p.gd = "SI";
    ASSERT_EQ(lee(CelosiaRebajada{}.modelo(p)), 0) << avisos() << errores();
    // The one model analysed again with each first increment: the analysis leaves the model as
    // it found it.
    for (int facm = 9; facm <= 40; ++facm)
      for (int ninc = 2; ninc <= 20; ++ninc) {
        SCOPED_TRACE("FACM " + std::to_string(facm) + " NINC " + std::to_string(ninc));
        Params.FACM = facm;
        Params.NINC = ninc;
        EstadoProceso = 0;
        ASSERT_EQ(OrdenAnalisis("ANALISIS"), 0);
        PEMOAN(1);
        ASSERT_EQ(EstadoProceso, 0) << avisos() << errores();
        const double resolucion = p.tolc * facm / ninc;
        EXPECT_NEAR(FactorCargaCritica, limite, resolucion);
        // The apex is still above its supports, short of the limit point's depth.
        EXPECT_GT(-u(2, 2), 0.9 * wLimite);
        EXPECT_LT(-u(2, 2), wLimite);
      }
  }
}

// A plate in plane stress, 2 x 1 in two four-node elements, held at its left edge and loaded at
// its right one across and along, so that its stresses have shear and principal directions of
// their own; with a truss bar hung from its top right corner when `barra`.
std::string placa(bool barra, const Parametros& p) {
  std::ostringstream o;
  o << std::showpoint << kControl << bloqueAnalisis(p)
    << ">COORDENADAS\n1 0.0 0.0 0.0\n2 1.0 0.0 0.0\n3 2.0 0.0 0.0\n4 0.0 1.0 0.0\n"
       "5 1.0 1.0 0.0\n6 2.0 1.0 0.0\n7 3.0 2.0 0.0\n>RESTRICCIONES\nTODO DZ GX GY GZ\n1 DX DY\n"
       "4 DX DY\n"
    << "7 DX DY\n>MATERIALES\n1 2.0E8 0 0.3\n>PROPIEDADES\n1 0.01\n"
    << ">ELEMENTOS\nGRUPO 1 EPTP 4\n1 1 2 5 4 1 1\n2 2 3 6 5 1 1\n"
    << (barra ? "GRUPO 2 BNA\n3 6 7 1 1\n" : "")
    << ">CARGAS\nESTADO 1 \"Borde derecho\"\nCARGAS EN NUDOS\n3 5.0 -3.0\n6 -2.0 -4.0\n";
  return o.str();
}

TEST_F(NoLineal, ElementosPlanosSinEfectosNoLinealesDanElAnalisisLineal) {
  for (bool barra : {false, true}) {
    SCOPED_TRACE(barra ? "placa y barra" : "placa sola");
    Parametros lineal;
    lineal.tipan = "LINE";
    nuevaCarga();
    analiza(placa(barra, lineal));
    ASSERT_EQ(EstadoProceso, 0) << avisos() << errores();
    std::vector<std::vector<double>> esperados;
    const std::vector<const char*> nombres = barra
        ? std::vector<const char*>{"DE01", "FU01", "RE01", "TE01", "TN01", "ES01"}
        : std::vector<const char*>{"DE01", "FU01", "RE01", "TE01", "TN01"};
    for (const char* n : nombres) esperados.push_back(dobles(n));
    nuevaCarga();
    Parametros p;
    p.gfa = "NO";
    p.facm = 1.0;
    p.ninc = 4;
    analiza(placa(barra, p));
    ASSERT_EQ(EstadoProceso, 0) << avisos() << errores();
    EXPECT_DOUBLE_EQ(FactorCargaCritica, 1.0);
    for (std::size_t k = 0; k < nombres.size(); ++k) {
      SCOPED_TRACE(nombres[k]);
      const std::vector<double> v = dobles(nombres[k]);
      ASSERT_EQ(v.size(), esperados[k].size());
      double escala = 0.0;
      for (double x : esperados[k]) escala = std::max(escala, std::fabs(x));
      for (std::size_t i = 0; i < v.size(); ++i)
        EXPECT_NEAR(v[i], esperados[k][i], 1e-9 * escala + 1e-9 * std::fabs(esperados[k][i])) << i;
    }
  }
}

}  // namespace
}  // namespace korvane
