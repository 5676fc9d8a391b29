// Truss models placed in the work store as the model reader leaves them: the arrays, their
// shapes and owner pairs, and the model counters. Lengths are computed from the coordinates.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "files/entorno.h"
#include "files/files.h"
#include "frame/frame.h"
#include "info/info.h"
#include "memory/memory.h"
#include "memory/modelo_almacen.h"
#include "platform/rt/unidades.h"

namespace korvane::prueba {

struct Barra {
  int i, j, material = 1, propiedad = 1;
};
struct Carga {
  int nudo;
  std::array<double, 6> f;
};
struct EstadoCarga {
  std::vector<Carga> cargas;
  std::array<double, 3> gravedad{0, 0, 0};
  bool peso = false;
};
struct Modelo {
  std::vector<int> numeros;  // node numbers, ascending (empty: 1..n)
  std::vector<std::array<double, 3>> nudos;
  std::vector<std::pair<int, std::array<int, 6>>> restricciones;
  std::vector<std::array<double, 8>> materiales;  // E, G, Nu, Rho, Alfa, SigE, SigC, SigP
  std::vector<double> areas;
  std::vector<std::vector<Barra>> grupos;
  std::vector<EstadoCarga> estados;
  bool sinRestricciones = false;
};

constexpr std::array<int, 6> kFijo{1, 1, 1, 1, 1, 1};

// Restraints of a truss node: the three translations as given, rotations always restrained.
inline std::array<int, 6> traslaciones(int dx, int dy, int dz) { return {dx, dy, dz, 1, 1, 1}; }

// The steel of the truss tests (kN, m): E, G (no bar uses it), Nu, Rho, Alfa, SigE.
constexpr std::array<double, 8> kAceroCelosia{2.1e8, 0, 0.3, 78.5, 1.2e-5, 2.75e5, 0, 0};

// Triangle truss: nodes (0,0), (4,0), (4,3); node 1 pinned, node 2 on a roller in Y, node 3
// held in Z; bars 1-2, 2-3 and 1-3 of area 1e-3 in one group; one state, the load (10, -20) at
// node 3.
inline Modelo celosiaTriangular() {
  Modelo m;
  m.nudos = {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}};
  m.restricciones = {{1, traslaciones(1, 1, 1)}, {2, traslaciones(0, 1, 1)},
                     {3, traslaciones(0, 0, 1)}};
  m.materiales = {kAceroCelosia};
  m.areas = {1e-3};
  m.grupos = {{{1, 2}, {2, 3}, {1, 3}}};
  m.estados = {EstadoCarga{{{3, {10, -20, 0, 0, 0, 0}}}}};
  return m;
}

// Row of a node number, 1-based.
inline int fila(const std::vector<int>& numeros, int nudo) {
  for (std::size_t i = 0; i < numeros.size(); ++i)
    if (numeros[i] == nudo) return static_cast<int>(i) + 1;
  return 0;
}

// A record of the sensitivity solves' files for the three equations of the triangle truss:
// three integers, then a value an equation. The status of the unit's write or read.
inline int escribeRegistroSensibilidad(int unidad, const std::array<std::int32_t, 3>& cabecera,
                                       const std::array<double, 3>& valores) {
  unsigned char r[12 + 24];
  std::memcpy(r, cabecera.data(), 12);
  std::memcpy(r + 12, valores.data(), 24);
  return rt::escribeRegistro(unidad, r, sizeof r);
}
inline int leeRegistroSensibilidad(int unidad, std::array<std::int32_t, 3>& cabecera,
                                   std::array<double, 3>& valores) {
  unsigned char r[12 + 24];
  const int e = rt::leeRegistro(unidad, r, sizeof r);
  std::memcpy(cabecera.data(), r, 12);
  std::memcpy(valores.data(), r + 12, 24);
  return e;
}

// Places the model in a freshly initialised store under the analysis pair, as a load leaves it.
inline void colocaModelo(const Modelo& m, int palabras = 4'000'000) {
  almacenNuevo(palabras);
  if (::testing::Test::HasFatalFailure()) return;
  auto& c = Contadores;
  const std::vector<int> numeros = colocaNudos(m.nudos, m.numeros);
  int p = 0;
  if (!m.sinRestricciones) {
    c.NNR = static_cast<int>(m.restricciones.size());
    p = crea("NUDR", "E", c.NNR);
    const int q = crea("IGDR", "E", 6, c.NNR);
    for (int r = 0; r < c.NNR; ++r) {
      enteroMD(p + r) = m.restricciones[r].first;
      for (int k = 0; k < 6; ++k) enteroMD(q + k + 6 * r) = m.restricciones[r].second[k];
    }
  }
  c.NGE = static_cast<int>(m.grupos.size());
  p = crea("IGRU", "E", 4, c.NGE);
  int ne = 0;
  for (int g = 0; g < c.NGE; ++g) {
    const int n = static_cast<int>(m.grupos[g].size());
    enteroMD(p + 4 * g) = 1;
    enteroMD(p + 4 * g + 1) = n;
    enteroMD(p + 4 * g + 2) = 0;
    enteroMD(p + 4 * g + 3) = 2;
    c.tipoGrupo[g] = 1;
    c.mayorGrupo = std::max(c.mayorGrupo, n);
    ne += n;
  }
  c.NE = ne;
  c.hayBNAE = c.NGE > 0;
  for (int g = 0; g < c.NGE; ++g) {
    std::string ie;
    ASSERT_EQ(NOMBRE("IE", g + 1, ie), 0);
    const int n = static_cast<int>(m.grupos[g].size());
    const int q = crea(ie.c_str(), "E", n, 6);
    for (int r = 0; r < n; ++r) {
      const Barra& b = m.grupos[g][r];
      const int v[6] = {b.i, b.j, b.material, b.propiedad, 0, 0};
      for (int k = 0; k < 6; ++k) enteroMD(q + r + n * k) = v[k];
    }
  }
  c.NECS = static_cast<int>(m.estados.size());
  if (c.NECS > 0) {
    p = crea("VGRA", "D", c.NECS, 3);
    for (int s = 0; s < c.NECS; ++s)
      for (int k = 0; k < 3; ++k) dobleMD(p + s + c.NECS * k) = m.estados[s].gravedad[k];
    for (int s = 0; s < c.NECS; ++s) {
      const auto& e = m.estados[s];
      if (e.cargas.empty()) continue;
      std::string nc, fn;
      ASSERT_EQ(NOMBRE("NC", s + 1, nc), 0);
      ASSERT_EQ(NOMBRE("FN", s + 1, fn), 0);
      const int n = static_cast<int>(e.cargas.size());
      const int a = crea(nc.c_str(), "E", 1, n);
      const int b = crea(fn.c_str(), "D", 6, n);
      for (int k = 0; k < n; ++k) {
        enteroMD(a + k) = e.cargas[k].nudo;
        for (int d = 0; d < 6; ++d) dobleMD(b + d + 6 * k) = e.cargas[k].f[d];
      }
    }
  }
  c.NPG = static_cast<int>(m.areas.size());
  c.NIP = 22;
  crea("EPRE", "A8", std::max(c.NPG, 1), 2);
  // Shared arrays: materials, properties, load types and titles, lengths.
  ASSERT_EQ(PONPREF("####", "####"), 0);
  c.NPM = static_cast<int>(m.materiales.size());
  c.NIM = 8;
  crea("MATS", "A12", std::max(c.NPM, 1), 2);
  p = crea("PROM", "D", std::max(c.NPM, 1), 8);
  for (int i = 0; i < c.NPM; ++i)
    for (int k = 0; k < 8; ++k) dobleMD(p + i + c.NPM * k) = m.materiales[i][k];
  p = crea("PROE", "D", std::max(c.NPG, 1), 22);
  for (int i = 0; i < c.NPG; ++i) dobleMD(p + i) = m.areas[i];
  if (c.NECS > 0) {
    p = crea("TICA", "E", 6, c.NECS);
    for (int s = 0; s < c.NECS; ++s) {
      enteroMD(p + 6 * s) = static_cast<int>(m.estados[s].cargas.size());
      enteroMD(p + 6 * s + 1) = m.estados[s].peso ? 1 : 0;
    }
    crea("TIHC", "A4", c.NECS, 20);
  }
  p = crea("LONG", "D", std::max(ne, 1));
  int e = 0;
  for (const auto& g : m.grupos)
    for (const auto& b : g) {
      const int fi = fila(numeros, b.i), fj = fila(numeros, b.j);
      double l2 = 0;
      for (int k = 0; k < 3; ++k) {
        const double d = m.nudos[fi - 1][k] - m.nudos[fj - 1][k];
        l2 += d * d;
      }
      dobleMD(p + e++) = std::sqrt(l2);
    }
  // The program's element table, as the conversion of the model leaves it.
  p = crea("INFE", "E", std::max(ne, 1), 6);
  e = 0;
  for (const auto& g : m.grupos)
    for (const auto& b : g) {
      const int v[6] = {b.i, b.j, b.material, b.propiedad, 0, 0};
      for (int k = 0; k < 6; ++k) enteroMD(p + e + std::max(ne, 1) * k) = v[k];
      ++e;
    }
  crea("CADY", "D", std::max(ne, 1), 3);
  ASSERT_EQ(PONPREF("Pemo", "90"), 0);
}

// Values of the store under the current pair (0 when the array is missing, with a failure).
inline double valorDoble(const std::string& nombre, int i) {
  int p = 0;
  EXPECT_EQ(BUSCA(nombre, p), 0) << nombre;
  return p ? dobleMD(p + i - 1) : 0.0;
}
inline int valorEntero(const std::string& nombre, int i) {
  int p = 0;
  EXPECT_EQ(BUSCA(nombre, p), 0) << nombre;
  return p ? enteroMD(p + i - 1) : 0;
}
inline bool existeArreglo(const std::string& nombre) {
  int x = 0;
  EXPECT_EQ(EXISTE(nombre, x), 0) << nombre;
  return x == 1;
}

// The model's files, the logical file table, both message switches on, the matrix copy limit
// and the default heap budget, as at start-up.
class ConAnalisis : public ConArchivos {
 protected:
  void SetUp() override {
    ConArchivos::SetUp();
    ASSERT_EQ(IniArchivosLogicos(), 0);
    AvisosAnalisis = AvisosPivote = 1;
    LimiteMatrizMemoria = 60000;
    PonPresupuestoMemoriaAnalisis(-1);
  }
  void TearDown() override {
    PonPresupuestoMemoriaAnalisis(-1);
    static_cast<void>(CierraArchivosLogicos());
    ConArchivos::TearDown();
  }
};

}  // namespace korvane::prueba
