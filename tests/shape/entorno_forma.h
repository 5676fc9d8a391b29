// A shape model built in a fresh store with its design variables, its errors file open, and
// the arrays of the design pair read back; an independent rational B-spline evaluation.
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "files/files.h"
#include "memory/memory.h"
#include "optdata/optdata.h"
#include "reader/entorno_base.h"
#include "shape/shape.h"

namespace korvane::prueba {

class ConForma : public ConArchivosModelo {
 protected:
  void SetUp() override {
    ConArchivosModelo::SetUp();
    abre("*CONTROL DEL PROBLEMA\n");
    IniParamsControl();
  }
  void TearDown() override {
    IniParamsControl();
    // The run's scratch folder (the superelement file's) goes, as at the program's shut-down.
    static_cast<void>(CierraArchivosLogicos());
    ConArchivosModelo::TearDown();
  }
  // VDIS with the values given (index 1 first) under the design pair.
  static void variables(const std::vector<double>& v) {
    ASSERT_EQ(PONPREF(kPrefDiseno1, kPrefDiseno2), 0);
    int existe = 0, p = 0;
    ASSERT_EQ(EXISTE("VDIS", existe), 0);
    if (existe) {
      ASSERT_EQ(BORRA("VDIS"), 0);
    }
    ASSERT_EQ(CREA("VDIS", "D", static_cast<int>(v.size()), 1, 1, p), 0);
    EXPECT_EQ(ESCMDD("VDIS", v), 0);
  }
  // The model of ID_MOD built with the given variables.
  static void construye(const char* id, const std::vector<double>& v) {
    paramsControl.ID_MOD = id;
    variables(v);
    DF_DMOD();
    ASSERT_EQ(EstadoProceso, 0);
  }
  static int filas(const char* n) {
    EXPECT_EQ(PONPREF(kPrefDiseno1, kPrefDiseno2), 0);
    int n1 = 0, n2 = 0, n3 = 0, palabras = 0;
    std::string tipo;
    if (TAMANO(n, n1, n2, n3, tipo, palabras) != 0) return -1;
    return n1;
  }
  // Point i (1-based) of a double array of two columns.
  static std::pair<double, double> punto(const char* n, int i) {
    EXPECT_EQ(PONPREF(kPrefDiseno1, kPrefDiseno2), 0);
    int p = 0;
    const int f = filas(n);
    EXPECT_EQ(BUSCA(n, p), 0) << n;
    return {dobleMD(p + i - 1), dobleMD(p + f + i - 1)};
  }
  template <class T, int (*lee)(std::string_view, std::span<T>)>
  static std::vector<T> todo(const char* n) {
    EXPECT_EQ(PONPREF(kPrefDiseno1, kPrefDiseno2), 0);
    int n1 = 0, n2 = 0, n3 = 0, palabras = 0;
    std::string tipo;
    if (TAMANO(n, n1, n2, n3, tipo, palabras) != 0) {
      ADD_FAILURE() << n;
      return {};
    }
    std::vector<T> v(static_cast<std::size_t>(n1) * n2 * n3);
    EXPECT_EQ(lee(n, v), 0);
    return v;
  }
  static std::vector<int> enteros(const char* n) { return todo<int, LECMDE>(n); }
  static std::vector<double> dobles(const char* n) { return todo<double, LECMDD>(n); }
  static std::vector<float> reales(const char* n) {
    EXPECT_EQ(PONPREF(kPrefDiseno1, kPrefDiseno2), 0);
    int n1 = 0, n2 = 0, n3 = 0, palabras = 0, p = 0;
    std::string tipo;
    if (TAMANO(n, n1, n2, n3, tipo, palabras) != 0 || BUSCA(n, p) != 0) {
      ADD_FAILURE() << n;
      return {};
    }
    std::vector<float> v(static_cast<std::size_t>(n1) * n2 * n3);
    for (std::size_t i = 0; i < v.size(); ++i) v[i] = realMD(p + static_cast<int>(i));
    return v;
  }
};

// de Boor's algorithm on homogeneous points (w x, w y, w) over a clamped knot vector.
struct Punto2 {
  double x, y;
};
inline Punto2 deBoor(const std::vector<Punto2>& P, const std::vector<double>& w, const std::vector<double>& U,
                     int p, double u) {
  const int n = static_cast<int>(P.size());
  int k = p;
  while (k < n - 1 && u >= U[static_cast<std::size_t>(k + 1)]) ++k;
  std::vector<std::array<double, 3>> d(static_cast<std::size_t>(p + 1));
  for (int j = 0; j <= p; ++j) {
    const auto i = static_cast<std::size_t>(j + k - p);
    d[static_cast<std::size_t>(j)] = {P[i].x * w[i], P[i].y * w[i], w[i]};
  }
  for (int r = 1; r <= p; ++r)
    for (int j = p; j >= r; --j) {
      const double a0 = U[static_cast<std::size_t>(j + k - p)], a1 = U[static_cast<std::size_t>(j + 1 + k - r)];
      const double a = (u - a0) / (a1 - a0);
      for (int c = 0; c < 3; ++c)
        d[static_cast<std::size_t>(j)][static_cast<std::size_t>(c)] =
            (1 - a) * d[static_cast<std::size_t>(j - 1)][static_cast<std::size_t>(c)] +
            a * d[static_cast<std::size_t>(j)][static_cast<std::size_t>(c)];
    }
  const auto& q = d[static_cast<std::size_t>(p)];
  return {q[0] / q[2], q[1] / q[2]};
}

}  // namespace korvane::prueba
