// Result arrays of load states placed directly in the store, as the analysis and the model
// reader leave them: one node with three free degrees of freedom (equations 1..3) and three
// restrained ones (restraints 1..3), element forces of 10 components at 2 points of 2 elements,
// the combination coefficients, the envelope criteria and member lists.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "files/entorno.h"
#include "info/info.h"
#include "memory/memory.h"

namespace korvane::prueba {

inline std::string nombreDe(const char* raiz, int n) {
  std::string s;
  EXPECT_EQ(NOMBRE(raiz, n, s), 0);
  return s;
}

inline void ponDobles(const std::string& nombre, int n1, int n2, int n3,
                      const std::vector<double>& v) {
  int p = 0;
  ASSERT_EQ(CREA(nombre, "D", n1, n2, n3, p), 0) << nombre;
  for (std::size_t i = 0; i < v.size(); ++i) dobleMD(p + static_cast<int>(i)) = v[i];
}

inline void ponEnteros(const std::string& nombre, const std::vector<int>& v, int n1 = 0) {
  int p = 0;
  const int n = static_cast<int>(v.size());
  ASSERT_EQ(CREA(nombre, "E", n1 ? n1 : n, n1 ? n / n1 : 1, 1, p), 0) << nombre;
  for (std::size_t i = 0; i < v.size(); ++i) enteroMD(p + static_cast<int>(i)) = v[i];
}

inline std::vector<double> dobles(const std::string& nombre) {
  int n1 = 0, n2 = 0, n3 = 0, palabras = 0, p = 0;
  std::string tipo;
  if (TAMANO(nombre, n1, n2, n3, tipo, palabras) != 0 || BUSCA(nombre, p) != 0) return {};
  std::vector<double> v(static_cast<std::size_t>(n1) * n2 * n3);
  for (std::size_t i = 0; i < v.size(); ++i) v[i] = dobleMD(p + static_cast<int>(i));
  return v;
}

inline bool hayArreglo(const std::string& nombre) {
  int x = 0;
  EXPECT_EQ(EXISTE(nombre, x), 0) << nombre;
  return x != 0;
}

// Criteria rows of the envelopes: CRIT (rows, 12), each word blank-padded to 4.
inline void ponCriterios(const std::vector<std::vector<std::string>>& filas) {
  const int n = static_cast<int>(filas.size());
  std::vector<std::string> t(static_cast<std::size_t>(n) * 12, "    ");
  for (int k = 0; k < n; ++k)
    for (std::size_t i = 0; i < filas[k].size(); ++i) t[k + n * i] = filas[k][i];
  int p = 0;
  ASSERT_EQ(CREA("CRIT", "A4", n, 12, 1, p), 0);
  ASSERT_EQ(ESCMDA("CRIT", t, 4), 0);
}

// Three equations and three restraints on one node; element forces (10, 2, 2).
struct UnNudo {
  static constexpr int kNeq = 3, kNr = 3, kComp = 10, kPuntos = 2, kElems = 2;
  // The value of simple or combined state s at position a of a family: the state's value v
  // times a positive scale of the position, so that every criterion keeps its order.
  static double escala(int a) { return 1.0 + a; }

  void coloca(int ns, int nc, int nenv, int palabras = 400'000) {
    ASSERT_EQ(INICMD(palabras), 0);
    IniEstadoModelo();
    IniEstadoResultados();
    ASSERT_EQ(PONPREF("Pemo", "90"), 0);
    auto& c = Contadores;
    c.NU = 1;
    c.NUMAX = 1;
    c.NE = kElems;
    c.NECS = ns;
    c.NECC = nc;
    c.NECE = nenv;
    c.NEQ = kNeq;
    c.NR = kNr;
    c.hayBNRE = 1;
    ponEnteros("NUDI", {1});
    ponEnteros("NECU", {1, 2, 3, -1, -2, -3}, 1);
  }
  // The results of state s, every value v times the scale of its position.
  void estado(int s, double v) {
    auto lleno = [v](int n) {
      std::vector<double> r(n);
      for (int a = 0; a < n; ++a) r[a] = v * escala(a);
      return r;
    };
    ponDobles(nombreDe("DE", s), kNeq, 1, 1, lleno(kNeq));
    ponDobles(nombreDe("ES", s), kComp, kPuntos, kElems, lleno(kComp * kPuntos * kElems));
    ponDobles(nombreDe("FU", s), kNeq + kNr, 1, 1, lleno(kNeq + kNr));
    ponDobles(nombreDe("RE", s), kNr, 1, 1, lleno(kNr));
  }
};

}  // namespace korvane::prueba
