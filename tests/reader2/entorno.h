// A data file opened as the input of the line reader on a fresh work store, with the nodes of
// the model placed in the store as the coordinate section leaves them (COOR in the order of
// the node table, NUDI the row of each node number), and readers of the arrays made.
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "analysis/analysis.h"
#include "info/info.h"
#include "input/entorno.h"
#include "input/lecelem_interno.h"
#include "input/modelo.h"
#include "input/modelo2.h"
#include "memory/memory.h"

namespace korvane::prueba {

using Nudo = std::pair<int, std::array<double, 3>>;

class Lector2 : public ConDatos {
 protected:
  void SetUp() override {
    ConDatos::SetUp();
    ASSERT_EQ(INICMD(4'000'000), 0);
    IniEstadoModelo();
    IniEstadoResultados();
    flagsModelo.SinElementos = 0;
    ASSERT_EQ(PONPREF("Pemo", "90"), 0);
  }
  void TearDown() override {
    FijaLectorBNRE(nullptr);
    FijaLectorCargasBarras(nullptr);
    FijaLectorCargasTermicas(nullptr);
    ConDatos::TearDown();
  }

  // A new model in a cleared store, as a new load starts it.
  void reinicia() {
    ASSERT_EQ(INICMD(4'000'000), 0);
    IniEstadoModelo();
    IniEstadoResultados();
    flagsModelo.SinElementos = 0;
    EstadoProceso = 0;
    ASSERT_EQ(PONPREF("Pemo", "90"), 0);
  }
  // The nodes in the order given (the rows of COOR).
  void nudos(const std::vector<Nudo>& lista) {
    auto& c = Contadores;
    c.NU = static_cast<int>(lista.size());
    c.NUMAX = 0;
    for (const Nudo& n : lista) c.NUMAX = std::max(c.NUMAX, n.first);
    int p = 0, q = 0;
    ASSERT_EQ(CREA("COOR", "D", c.NU, 3, 1, p), 0);
    for (int i = 0; i < c.NU; ++i)
      for (int k = 0; k < 3; ++k) dobleMD(p + i + c.NU * k) = lista[i].second[k];
    ASSERT_EQ(CREA("NUDI", "E", c.NUMAX, 1, 1, q), 0);
    for (int i = 0; i < c.NU; ++i) enteroMD(q + lista[i].first - 1) = i + 1;
  }
  // Nodes 1..n on the X axis at x = number - 1, or at the given coordinates.
  void nudosEnLinea(int n) {
    std::vector<Nudo> l;
    for (int i = 1; i <= n; ++i) l.push_back({i, {double(i - 1), 0, 0}});
    nudos(l);
  }
  void datosDe(const std::string& fixture) {
    datos(bytesDe(std::string(KORVANE_TEST_DATA) + "/reader2/" + fixture));
  }

  // Whole arrays, column by column, as the owner pair in force sees them; empty when absent.
  static bool hay(const char* nombre) {
    int e = 0;
    return EXISTE(nombre, e) == 0 && e == 1;
  }
  static std::array<int, 3> forma(const char* nombre) {
    int n1 = 0, n2 = 0, n3 = 0, w = 0;
    std::string t;
    if (TAMANO(nombre, n1, n2, n3, t, w) != 0) return {0, 0, 0};
    return {n1, n2, n3};
  }
  static std::vector<int> enteros(const char* nombre) {
    if (!hay(nombre)) return {};
    auto f = forma(nombre);
    std::vector<int> v(f[0] * f[1] * f[2]);
    EXPECT_EQ(LECMDE(nombre, v), 0);
    return v;
  }
  static std::vector<double> dobles(const char* nombre) {
    if (!hay(nombre)) return {};
    auto f = forma(nombre);
    std::vector<double> v(f[0] * f[1] * f[2]);
    EXPECT_EQ(LECMDD(nombre, v), 0);
    return v;
  }
  // Row r (1-based) of a text array of 4-character words, the words joined.
  static std::string filaTexto(const char* nombre, int r) {
    auto f = forma(nombre);
    int p = 0;
    if (BUSCA(nombre, p) != 0) return {};
    std::string t;
    for (int w = 0; w < f[1]; ++w) t += std::string(textoMD(p + r - 1 + f[0] * w, 4), 4);
    return t;
  }
  template <class F>
  static auto enCompartido(F f) {
    std::string p1, p2;
    EXPECT_EQ(COGPREF(p1, p2), 0);
    EXPECT_EQ(PONPREF("####", "####"), 0);
    auto r = f();
    EXPECT_EQ(PONPREF(p1, p2), 0);
    return r;
  }

  // The errors and warnings files of the model so far, in the program's text.
  std::string errores() { return utf8ACp1252(contenido(".err")); }
  std::string avisosArchivo() { return utf8ACp1252(contenido(".avs")); }
  bool en(const std::string& texto, const std::string& fragmento) {
    return texto.find(fragmento) != std::string::npos;
  }
};

}  // namespace korvane::prueba
