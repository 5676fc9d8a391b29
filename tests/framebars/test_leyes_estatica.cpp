// The laws of internal forces along the bars against statics: at every law point a law must
// be the resultant of what acts on the part of the bar before that point (the end forces at I
// and the loads between I and the point), and at end J the end forces at J. Over random space
// frames with truss bars, released ends, shear areas, every kind of bar load (torques and
// distributed moments included), self weight, thermal and nodal loads.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "analysis/modelo_prueba.h"
#include "framebars/portico.h"
#include "framebars/resultados.h"
#include "info/info.h"
#include "info/resultados.h"
#include "input/modelo2.h"
#include "memory/memory.h"

using namespace korvane;
using namespace korvane::prueba;

namespace {

using V3 = std::array<double, 3>;
using Ley = std::array<double, 6>;  // N, Vy, Vz, T, My, Mz

V3 resta(const V3& a, const V3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
double punto(const V3& a, const V3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
V3 vectorial(const V3& a, const V3& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
V3 unitario(const V3& a) {
  const double n = std::sqrt(punto(a, a));
  return {a[0] / n, a[1] / n, a[2] / n};
}

// What acts on the part of a bar before the cut at x, reduced to the cut, in the bar's axes:
// the laws read N = -F x, Vy = F y, Vz = F z, T = M x, My = M y and Mz = -M z from it.
struct Resultante {
  V3 F{0, 0, 0}, M{0, 0, 0};
  double x = 0.0;
  // A force f at p along the bar (its moment about the cut is (p - x) times x by f) and a couple.
  void fuerza(double p, const V3& f) {
    for (int k = 0; k < 3; ++k) F[k] += f[k];
    M[1] -= (p - x) * f[2];
    M[2] += (p - x) * f[1];
  }
  void par(const V3& c) {
    for (int k = 0; k < 3; ++k) M[k] += c[k];
  }
  // A distributed force q(s) and couple m(s) over [s1, s2] cut at x: three Gauss points take
  // the linear intensities times the lever exactly.
  template <class Q>
  void repartida(double s1, double s2, Q q) {
    s2 = std::min(s2, x);
    if (!(s2 > s1)) return;
    static const double xi[3] = {-0.774596669241483377, 0.0, 0.774596669241483377};
    static const double w[3] = {5.0 / 9.0, 8.0 / 9.0, 5.0 / 9.0};
    const double c = (s1 + s2) / 2, h = (s2 - s1) / 2;
    for (int i = 0; i < 3; ++i) {
      const double s = c + h * xi[i];
      V3 f, m;
      q(s, f, m);
      for (int k = 0; k < 3; ++k) f[k] *= w[i] * h, m[k] *= w[i] * h;
      fuerza(s, f);
      par(m);
    }
  }
  Ley ley() const { return {-F[0], F[1], F[2], M[0], M[1], -M[2]}; }
};

// The resultant at x of one bar load of kind `tipo` with its 12 values on a bar of length L.
void sumaCarga(Resultante& r, int tipo, const std::array<double, 12>& d, double L) {
  const double a = d[6], c = L - d[7], w = c - a;
  const V3 p1{d[0], d[1], d[2]}, p2{d[3], d[4], d[5]};
  switch (tipo) {
    case kCargaPuntual:
      if (r.x >= a) r.fuerza(a, p1), r.par(p2);
      break;
    case kCargaUniforme:
      r.repartida(a, c, [&](double, V3& f, V3& m) { f = p1, m = p2; });
      break;
    default:
      // Triangles and trapezoids: intensities from q1 at a to q2 at c, no couples.
      r.repartida(a, c, [&](double s, V3& f, V3& m) {
        const double t = (s - a) / w;
        for (int k = 0; k < 3; ++k) {
          const double q1 = tipo == kCargaTriangularCreciente ? 0.0 : p1[k];
          const double q2 = tipo == kCargaTriangularCreciente ? p1[k]
                            : tipo == kCargaTriangularDecreciente ? 0.0
                                                                    : p2[k];
          f[k] = q1 + (q2 - q1) * t;
        }
        m = {0, 0, 0};
      });
  }
}

struct Bar {
  int i, j;
  bool articulada;
};

struct Caso {
  Portico p;
  std::vector<Bar> barras;  // frame bars first, then truss bars, as the groups number them
  int rigidas = 0;
};

// A random frame: a tree of frame bars from a clamped node 1 (so that it is stable), frame bars
// more with released ends, two truss bars; two property sets, the second with shear areas. State
// 1: bar loads of kinds 1 to 5; state 2: fixed-end forces on frame and truss bars and a few span
// loads; state 3: self weight, nodal loads, a thermal load and span loads.
Caso porticoAlAzar(unsigned semilla) {
  std::mt19937 g(semilla);
  std::uniform_real_distribution<double> u(-1.0, 1.0), u01(0.0, 1.0);
  Caso c;
  Modelo& m = c.p.m;
  const int n = 4 + static_cast<int>(g() % 4);
  while (static_cast<int>(m.nudos.size()) < n) {
    const V3 x{3 + 3 * u(g), 3 + 3 * u(g), 3 + 3 * u(g)};
    bool lejos = true;
    for (const V3& y : m.nudos) lejos = lejos && std::sqrt(punto(resta(x, y), resta(x, y))) > 1.5;
    if (lejos) m.nudos.push_back(x);
  }
  m.restricciones = {{1, kFijo}};
  m.materiales = {kAcero};
  std::vector<Barra> rigidas, articuladas;
  std::vector<std::array<int, 2>> mascaras;
  auto nueva = [&](int a, int b) {
    for (const Bar& x : c.barras)
      if ((x.i == a && x.j == b) || (x.i == b && x.j == a)) return false;
    return a != b;
  };
  for (int k = 2; k <= n; ++k) {
    const int a = 1 + static_cast<int>(g() % (k - 1));
    rigidas.push_back({a, k, 1, 1 + static_cast<int>(g() % 2)});
    mascaras.push_back({0, 0});
    c.barras.push_back({a, k, false});
  }
  static const int kLiberaciones[] = {1, 10, 11, 100, 111};
  for (int k = 0; k < 2; ++k) {
    const int a = 1 + static_cast<int>(g() % n), b = 1 + static_cast<int>(g() % n);
    if (!nueva(a, b)) continue;
    rigidas.push_back({a, b, 1, 1 + static_cast<int>(g() % 2)});
    const int libera = kLiberaciones[g() % 5];
    mascaras.push_back(g() % 2 ? std::array<int, 2>{libera, 0} : std::array<int, 2>{0, libera});
    c.barras.push_back({a, b, false});
  }
  c.rigidas = static_cast<int>(c.barras.size());
  for (int k = 0; k < 2; ++k) {
    const int a = 1 + static_cast<int>(g() % n), b = 1 + static_cast<int>(g() % n);
    if (!nueva(a, b)) continue;
    articuladas.push_back({a, b, 1, 1});
    c.barras.push_back({a, b, true});
  }
  m.grupos = {rigidas};
  c.p.mascaras = {mascaras};
  if (!articuladas.empty()) m.grupos.push_back(articuladas);
  c.p.secciones = {{0.01, 0, 0, 2e-4, 1e-4, 5e-5}, {0.02, 0.012, 0.008, 3e-4, 2e-4, 8e-5}};

  auto largo = [&](int e) {
    const Bar& b = c.barras[e - 1];
    const V3 d = resta(m.nudos[b.j - 1], m.nudos[b.i - 1]);
    return std::sqrt(punto(d, d));
  };
  // A span load of kind 1 to 5 on frame bar e: a point load off the law points, stretches that
  // start and end anywhere along the bar.
  auto tramo = [&](int e, int tipo) {
    const double L = largo(e);
    std::array<double, 12> v{};
    for (int k = 0; k < 6; ++k) v[k] = 10 * u(g);
    if (tipo == kCargaPuntual) {
      v[6] = L * (static_cast<double>(g() % 20) + 0.37) / 20;
      v[7] = L - v[6];
    } else {
      v[6] = 0.3 * L * u01(g) * (g() % 2);
      v[7] = 0.3 * L * u01(g) * (g() % 2);
    }
    return CargaBarra{e, tipo, v};
  };
  std::vector<CargaBarra> s1, s2, s3;
  for (int tipo = kCargaPuntual; tipo <= kCargaTrapecial; ++tipo)
    for (int k = 0; k < 2; ++k) s1.push_back(tramo(1 + static_cast<int>(g() % c.rigidas), tipo));
  for (int e = 1; e <= static_cast<int>(c.barras.size()); ++e) {
    if (g() % 2 && e <= c.rigidas) continue;
    std::array<double, 12> f{};
    for (double& v : f) v = 10 * u(g);
    s2.push_back({e, kFuerzasEmpotramiento, f});
  }
  s2.push_back(tramo(1 + static_cast<int>(g() % c.rigidas), kCargaUniforme));
  for (int k = 0; k < 3; ++k)
    s3.push_back(tramo(1 + static_cast<int>(g() % c.rigidas), kCargaPuntual + static_cast<int>(g() % 5)));
  EstadoCarga peso;
  peso.peso = true;
  peso.gravedad = {0.3, -0.2, -1.0};
  for (int k = 2; k <= n; ++k)
    if (g() % 2) peso.cargas.push_back({k, {10 * u(g), 10 * u(g), 10 * u(g), 5 * u(g), 5 * u(g), 5 * u(g)}});
  m.estados = {EstadoCarga{}, EstadoCarga{}, peso};
  // Sorted by element, as the reader stores them.
  for (auto* l : {&s1, &s2, &s3})
    std::stable_sort(l->begin(), l->end(), [](const CargaBarra& a, const CargaBarra& b) { return a.elemento < b.elemento; });
  c.p.cargasBarra = {s1, s2, s3};
  c.p.termicas = {{}, {}, {{1 + static_cast<int>(g() % c.rigidas), 30 * u(g)}}};
  return c;
}

class LeyesEstatica : public ConAnalisis {
 protected:
  void TearDown() override {
    LiberaLeyes();
    ConAnalisis::TearDown();
  }
};

TEST_F(LeyesEstatica, CadaLeyEsLaResultanteDeLoQueActuaAntesDelPunto) {
  for (unsigned semilla = 1; semilla <= 25; ++semilla) {
    SCOPED_TRACE("semilla " + std::to_string(semilla));
    const Caso c = porticoAlAzar(semilla);
    std::vector<int> tipos = {2};
    if (c.p.m.grupos.size() > 1) tipos.push_back(1);
    coloca(c.p, tipos);
    // The truss bars' reference points, which the reader keeps for every bar, and the
    // program-side model (reference points among it), as a load converts it.
    if (tipos.size() > 1) {
      const auto& grupo = c.p.m.grupos[1];
      const int n = static_cast<int>(grupo.size());
      const int ca = crea(resultados::familia("CA", 2), "D", n, 3);
      for (int r = 0; r < n; ++r) {
        double ref[3];
        const double t[3] = {0, 0, 0};
        puntoReferenciaPorDefecto(c.p.m.nudos[grupo[r].i - 1].data(), c.p.m.nudos[grupo[r].j - 1].data(), t, ref);
        for (int k = 0; k < 3; ++k) dobleMD(ca + r + n * k) = ref[k];
      }
    }
    MCI_QZKV();
    ASSERT_EQ(EstadoProceso, 0);
    ASSERT_EQ(OrdenAnalisis("ANALISIS"), 0);
    PEMOAN(1);
    ASSERT_EQ(EstadoProceso, 0) << contenido(".err") << contenido(".avs");
    CalculoLeyesEsfuerzos("Todos");
    ASSERT_EQ(EstadoProceso, 0) << contenido(".avs");
    const Modelo& m = c.p.m;
    for (int s = 1; s <= 3; ++s)
      for (int e = 1; e <= static_cast<int>(c.barras.size()); ++e) {
        SCOPED_TRACE("estado " + std::to_string(s) + " barra " + std::to_string(e));
        const Bar& b = c.barras[e - 1];
        const V3 xi = m.nudos[b.i - 1], xj = m.nudos[b.j - 1];
        const V3 ex = unitario(resta(xj, xi));
        const double L = std::sqrt(punto(resta(xj, xi), resta(xj, xi)));
        const int fila = b.articulada ? e - c.rigidas : e;
        // The end forces at I and J in the bar's axes (a truss bar's along the bar only).
        Ley fi{}, fj{};
        for (int k = 0; k < 6; ++k) {
          fi[k] = resultados::es(e, 1 + k, s);
          fj[k] = resultados::es(e, 7 + k, s);
        }
        if (b.articulada) fi = {resultados::es(e, 1, s)}, fj = {resultados::es(e, 13, s)};
        // The bar's loads of this state, and its self weight along its axes.
        std::vector<CargaBarra> suyas;
        bool empotramiento = false;
        for (const CargaBarra& k : c.p.cargasBarra[s - 1])
          if (k.elemento == e) suyas.push_back(k), empotramiento |= k.codigo == kFuerzasEmpotramiento;
        V3 peso{0, 0, 0};
        if (m.estados[s - 1].peso && !b.articulada) {
          // y towards the bar's reference point, z = x by y.
          double ref[3];
          const double t[3] = {0, 0, 0};
          puntoReferenciaPorDefecto(xi.data(), xj.data(), t, ref);
          const V3 r = resta({ref[0], ref[1], ref[2]}, xi);
          const double rx = punto(r, ex);
          const V3 ey = unitario({r[0] - rx * ex[0], r[1] - rx * ex[1], r[2] - rx * ex[2]});
          const V3 ez = vectorial(ex, ey);
          const std::array<double, 6>& sec = c.p.secciones[c.p.m.grupos[0][fila - 1].propiedad - 1];
          const double w = sec[0] * kAcero[3];
          const V3& gv = m.estados[s - 1].gravedad;
          peso = {w * punto(gv, ex), w * punto(gv, ey), w * punto(gv, ez)};
        }
        std::vector<Ley> esperada(kPuntosLey);
        double escala = 1.0;
        for (int p = 1; p <= kPuntosLey; ++p) {
          Resultante r;
          r.x = L * (p - 1) / (kPuntosLey - 1);
          r.fuerza(0.0, {fi[0], fi[1], fi[2]});
          r.par({fi[3], fi[4], fi[5]});
          if (!b.articulada) {
            for (const CargaBarra& k : suyas)
              if (k.codigo != kFuerzasEmpotramiento) sumaCarga(r, k.codigo, k.valores, L);
            r.repartida(0.0, L, [&](double, V3& f, V3& mm) { f = peso, mm = {0, 0, 0}; });
          }
          esperada[p - 1] = r.ley();
          // A truss bar has no shear, torque or moments.
          if (b.articulada) esperada[p - 1] = {esperada[p - 1][0], 0, 0, 0, 0, 0};
          for (double v : esperada[p - 1]) escala = std::max(escala, std::fabs(v));
        }
        // At end J the end forces there, whatever the loads (fixed-end forces included).
        const Ley fin = b.articulada ? Ley{fj[0], 0, 0, 0, 0, 0} : Ley{fj[0], -fj[1], -fj[2], -fj[3], -fj[4], fj[5]};
        for (double v : fin) escala = std::max(escala, std::fabs(v));
        const double tol = 2e-5 * escala;
        for (int p = 1; p <= kPuntosLey; ++p) {
          Ley ley{};
          double x = 0;
          ValorLeyEsfs(e, s, p, kPuntosLey, ley.data(), x);
          for (int k = 0; k < 6; ++k) {
            // The span of given fixed-end forces is not known: their laws are checked at the
            // ends (and a truss bar's shear and moments everywhere).
            const bool comprobable = !empotramiento || p == 1 || (b.articulada && k > 0);
            if (comprobable) {
              EXPECT_NEAR(ley[k], esperada[p - 1][k], tol) << "punto " << p << " componente " << k;
            }
            if (p == kPuntosLey) {
              EXPECT_NEAR(ley[k], fin[k], tol) << "extremo J, componente " << k;
            }
          }
        }
      }
  }
}

}  // namespace
