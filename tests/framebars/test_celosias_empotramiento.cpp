// Truss bars loaded by fixed-end forces whose axial values do not balance: the loads push the
// bar one way, and each end takes its own force. Over random space trusses, a state of such
// loads must give the displacements and reactions of the same loads put at the nodes (minus the
// fixed-end forces along the bar), and every free node must stay in equilibrium.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "analysis/modelo_prueba.h"
#include "framebars/portico.h"
#include "framebars/resultados.h"

using namespace korvane;
using namespace korvane::prueba;
using namespace korvane::prueba::resultados;

namespace {

using V3 = std::array<double, 3>;

V3 resta(const V3& a, const V3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
double norma(const V3& a) { return std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]); }
double det(const V3& a, const V3& b, const V3& c) {
  return a[0] * (b[1] * c[2] - b[2] * c[1]) - a[1] * (b[0] * c[2] - b[2] * c[0]) +
         a[2] * (b[0] * c[1] - b[1] * c[0]);
}

struct Celosia {
  Portico p;
  // The fixed-end forces along the bar given to each loaded bar: element, F1, F7.
  std::vector<std::array<double, 3>> cargadas;
};

// Three supports holding their translations, then nodes each hung on three earlier nodes by bars
// of independent directions (a stable truss), a few bars more; about half the bars carry
// fixed-end forces with random axial values at each end (and lateral values, which a truss bar
// does not take). State 1 holds those loads; state 2 the same loads at the nodes.
Celosia celosiaAlAzar(unsigned semilla) {
  std::mt19937 g(semilla);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  Celosia c;
  Modelo& m = c.p.m;
  m.nudos = {{0, 0, 0}, {3, 0, 0}, {0, 3, 0}};
  m.restricciones = {{1, kFijo}, {2, kFijo}, {3, kFijo}};
  m.materiales = {kAcero};
  std::vector<Barra> barras;
  const int libres = 4 + static_cast<int>(g() % 6);
  for (int k = 0; k < libres; ++k) {
    const int n = static_cast<int>(m.nudos.size());
    for (;;) {
      const V3 x = {1.5 + 2 * u(g), 1.5 + 2 * u(g), 1.0 + k + u(g)};
      int a = static_cast<int>(g() % n), b = static_cast<int>(g() % n), d = static_cast<int>(g() % n);
      if (a == b || b == d || a == d) continue;
      const V3 da = resta(x, m.nudos[a]), db = resta(x, m.nudos[b]), dd = resta(x, m.nudos[d]);
      if (std::fabs(det(da, db, dd)) < 0.2 * norma(da) * norma(db) * norma(dd)) continue;
      m.nudos.push_back(x);
      m.restricciones.push_back({n + 1, traslaciones(0, 0, 0)});
      for (int e : {a, b, d}) barras.push_back({e + 1, n + 1});
      break;
    }
  }
  const int total = static_cast<int>(m.nudos.size());
  for (int k = 0; k < 3; ++k) {
    const int a = static_cast<int>(g() % total), b = static_cast<int>(g() % total);
    if (a != b && !(a < 3 && b < 3)) barras.push_back({a + 1, b + 1});
  }
  m.grupos = {barras};
  c.p.secciones = {{1e-3, 0, 0, 0, 0, 0}};
  std::vector<CargaBarra> femp;
  EstadoCarga nudos;
  for (int e = 1; e <= static_cast<int>(barras.size()); ++e) {
    if (g() % 2) continue;
    std::array<double, 12> f{};
    for (double& v : f) v = 10 * u(g);
    femp.push_back({e, kFuerzasEmpotramiento, f});
    c.cargadas.push_back({static_cast<double>(e), f[0], f[6]});
    // The nodes take minus the fixed-end forces along the bar, from I towards J.
    const Barra& b = barras[e - 1];
    const V3 d = resta(m.nudos[b.j - 1], m.nudos[b.i - 1]);
    const double l = norma(d);
    for (const auto& [nudo, fuerza] : {std::pair{b.i, f[0]}, std::pair{b.j, f[6]}}) {
      std::array<double, 6> carga{};
      for (int k = 0; k < 3; ++k) carga[k] = -fuerza * d[k] / l;
      nudos.cargas.push_back({nudo, carga});
    }
  }
  m.estados = {EstadoCarga{}, nudos};
  c.p.cargasBarra = {femp, {}};
  return c;
}

class CelosiasEmpotramiento : public ConAnalisis {};

// The end forces along bar e at I and at J in state s.
double extremo(int e, int punto, int s) {
  return d(familia("ES", s), 4 * (e - 1) + 1 + 2 * (punto - 1));
}

TEST_F(CelosiasEmpotramiento, LasFuerzasDeEmpotramientoEquivalenALasCargasEnLosNudos) {
  int conDesequilibrio = 0;
  for (unsigned semilla = 1; semilla <= 40; ++semilla) {
    SCOPED_TRACE("semilla " + std::to_string(semilla));
    const Celosia c = celosiaAlAzar(semilla);
    coloca(c.p, {1});
    EstadoProceso = 0;
    ASSERT_EQ(OrdenAnalisis("ANALISIS"), 0);
    PEMOAN(1);
    ASSERT_EQ(EstadoProceso, 0) << contenido(".err") << contenido(".avs");
    const Modelo& m = c.p.m;
    const int nu = static_cast<int>(m.nudos.size());
    double escala = 1.0;
    for (const auto& f : c.cargadas) {
      escala = std::max({escala, std::fabs(f[1]), std::fabs(f[2])});
      conDesequilibrio += std::fabs(f[1] + f[2]) > 1.0;
    }
    const double tol = 1e-9 * escala;
    // The sums of the loads at the nodes of state 2.
    std::vector<std::array<double, 3>> carga(static_cast<std::size_t>(nu), {0, 0, 0});
    for (const Carga& k : m.estados[1].cargas)
      for (int j = 0; j < 3; ++j) carga[k.nudo - 1][j] += k.f[j];
    V3 fuerza{0, 0, 0}, momento{0, 0, 0};
    for (int n = 1; n <= nu; ++n) {
      for (int j = 1; j <= 3; ++j) {
        const int q = e("NECU", e("NUDI", n) + nu * (j - 1));
        if (q > 0) {
          // Both states move alike; a free node holds its load: the end forces sum to 0 with the
          // loads along the bars, and to the node's load with the loads at the nodes.
          EXPECT_NEAR(d("DE01", q), d("DE02", q), 1e-12) << "nudo " << n << " gdl " << j;
          EXPECT_NEAR(d("FU01", q), 0.0, tol) << "nudo " << n << " gdl " << j;
          EXPECT_NEAR(d("FU02", q), carga[n - 1][j - 1], tol) << "nudo " << n << " gdl " << j;
        } else {
          EXPECT_NEAR(d("RE01", -q), d("RE02", -q), tol) << "nudo " << n << " gdl " << j;
        }
      }
      // The reactions balance the loads at the nodes: forces, and moments about the origin.
      V3 f{0, 0, 0};
      for (int j = 1; j <= 3; ++j) {
        const int q = e("NECU", e("NUDI", n) + nu * (j - 1));
        f[j - 1] = carga[n - 1][j - 1] + (q < 0 ? d("RE02", -q) : 0.0);
      }
      for (int j = 0; j < 3; ++j) fuerza[j] += f[j];
      const V3& x = m.nudos[n - 1];
      momento[0] += x[1] * f[2] - x[2] * f[1];
      momento[1] += x[2] * f[0] - x[0] * f[2];
      momento[2] += x[0] * f[1] - x[1] * f[0];
    }
    for (int j = 0; j < 3; ++j) {
      EXPECT_NEAR(fuerza[j], 0.0, tol) << j;
      EXPECT_NEAR(momento[j], 0.0, 20 * tol) << j;
    }
    // Each end of a loaded bar takes its own fixed-end force on top of what the same bar
    // carries under the loads at the nodes.
    for (const auto& f : c.cargadas) {
      const int el = static_cast<int>(f[0]);
      EXPECT_NEAR(extremo(el, 1, 1) - extremo(el, 1, 2), f[1], tol) << "barra " << el;
      EXPECT_NEAR(extremo(el, 2, 1) - extremo(el, 2, 2), f[2], tol) << "barra " << el;
    }
    // The force components: at a free node the bars' ends take from the node what the node's
    // own load gives it (nothing in state 1).
    for (int s = 1; s <= 2; ++s) {
      const std::string en = familia("EN", s), nn = familia("NN", s);
      int n1 = 0, n2 = 0, n3 = 0, palabras = 0;
      std::string tipo;
      ASSERT_EQ(TAMANO(en, n1, n2, n3, tipo, palabras), 0);
      std::vector<V3> suma(static_cast<std::size_t>(nu), {0, 0, 0});
      for (int i = 1; i <= n1; ++i) {
        if (e(nn, i + n1) == 0) continue;  // a load row
        const int n = e(nn, i);
        for (int j = 0; j < 3; ++j) suma[n - 1][j] += d(en, i) * d(en, i + n1 * (j + 1));
      }
      for (int n = 4; n <= nu; ++n)
        for (int j = 0; j < 3; ++j)
          EXPECT_NEAR(suma[n - 1][j], s == 1 ? 0.0 : carga[n - 1][j], tol)
              << "estado " << s << " nudo " << n << " componente " << j;
    }
  }
  // The trusses carry loads that push their bars one way.
  EXPECT_GT(conDesequilibrio, 40);
}

}  // namespace
