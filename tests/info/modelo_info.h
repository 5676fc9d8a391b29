// A small model placed in the work store as the model reader, the conversion, the analysis and
// the design input leave it: two frame bars and one truss bar, with materials, property sets,
// design properties, design variables and constraints.
//
//   node 1 (0,0,0) --e1 BNRE-- node 2 (4,0,0) --e2 BNRE-- node 3 (4,3,0) --e3 BNAE-- node 4 (8,3,0)
//
// e2 has the release masks 000011 at end I and 100001 at end J. Node 1 is fixed, node 3 has DZ
// and GX restrained. The analysis rows of the nodes (NUDI) are 2, 1, 3, 4.
#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "files/entorno.h"
#include "info/info.h"
#include "memory/memory.h"
#include "optdata/optdata.h"

namespace korvane::prueba {

inline int creaE(const char* nombre, const char* tipo, int n1, int n2, std::initializer_list<int> v) {
  int p = 0;
  EXPECT_EQ(CREA(nombre, tipo, n1, n2, 1, p), 0) << nombre;
  int k = 0;
  for (int x : v) (tipo[0] == 'L' ? logicoMD(p + k++) : enteroMD(p + k++)) = x;
  return p;
}
inline int creaD(const char* nombre, int n1, int n2, std::initializer_list<double> v) {
  int p = 0;
  EXPECT_EQ(CREA(nombre, "D", n1, n2, 1, p), 0) << nombre;
  int k = 0;
  for (double x : v) dobleMD(p + k++) = x;
  return p;
}
inline int creaR(const char* nombre, int n1, int n2, std::initializer_list<float> v) {
  int p = 0;
  EXPECT_EQ(CREA(nombre, "R", n1, n2, 1, p), 0) << nombre;
  int k = 0;
  for (float x : v) realMD(p + k++) = x;
  return p;
}
// Texts of `ancho` characters, element after element (column-major).
inline void creaA(const char* nombre, int ancho, int n1, int n2, std::vector<std::string> v) {
  int p = 0;
  std::string tipo(1, 'A');
  tipo += std::to_string(ancho);
  EXPECT_EQ(CREA(nombre, tipo, n1, n2, 1, p), 0) << nombre;
  EXPECT_EQ(ESCMDA(nombre, v, ancho), 0) << nombre;
}

// Section values of a property set: A, Ay, Az, Ix, Iy, Iz, then columns 7..22 as k + 0.5.
inline std::vector<double> seccion(double a, double iy, double iz) {
  std::vector<double> s = {a, 0.6 * a, 0.7 * a, 2e-6, iy, iz};
  for (int k = 7; k <= 22; ++k) s.push_back(k + 0.5);
  return s;
}

struct ModeloInfo {
  bool barraPrimero = false;  // the truss group before the frame group
  int relleno = 0;            // words of an array placed before the model (to be deleted)
};

inline void colocaModeloInfo(const ModeloInfo& o = {}) {
  ASSERT_EQ(INICMD(400'000), 0);
  IniEstadoModelo();
  IniEstadoResultados();
  paramsControl.IDPU = "TOEF";
  if (o.relleno > 0) {
    ASSERT_EQ(PONPREF("Korv", "ane "), 0);
    int p = 0;
    ASSERT_EQ(CREA("RELLENO", "E", o.relleno, 1, 1, p), 0);
  }
  auto& c = Contadores;
  c.NU = 4;
  c.NUMAX = 4;
  c.NNR = 2;
  c.NE = 3;
  c.NGE = 2;
  c.NPM = 2;
  c.NIM = 8;
  c.NPG = 2;
  c.NIP = 22;
  c.NECS = 3;
  c.NECC = 2;
  c.NECE = 1;
  c.NEQ = 16;
  c.NR = 8;
  c.hayBNAE = 1;
  c.hayBNRE = 1;
  c.NBLOX = 3;
  // Analysis model.
  ASSERT_EQ(PONPREF("Pemo", "90"), 0);
  creaD("COOR", 4, 3, {4, 0, 4, 8, 0, 0, 3, 3, 0, 0, 0, 0});
  creaE("NUDI", "E", 4, 1, {2, 1, 3, 4});
  // Rows of the frame bars and of the truss bar: nodes, material, property set, axes, design.
  const std::initializer_list<int> marcos = {1, 2, 2, 3, 1, 2, 1, 2, 0, 0, 0, 1};
  if (!o.barraPrimero) {
    c.tipoGrupo[0] = 2;
    c.tipoGrupo[1] = 1;
    creaE("IGRU", "E", 4, 2, {2, 2, 0, 2, 1, 1, 0, 2});
    creaE("IE01", "E", 2, 6, marcos);
    creaE("IE02", "E", 1, 6, {3, 4, 1, 2, 0, 2});
    creaE("LN01", "E", 2, 2, {0, 11, 0, 100001});
  } else {
    c.tipoGrupo[0] = 1;
    c.tipoGrupo[1] = 2;
    creaE("IGRU", "E", 4, 2, {1, 1, 0, 2, 2, 2, 0, 2});
    creaE("IE01", "E", 1, 6, {3, 4, 1, 2, 0, 2});
    creaE("IE02", "E", 2, 6, marcos);
  }
  creaA("EPRE", 8, 2, 2, {"IPE", "-", "IPE200", "-"});
  // Shared arrays of the model.
  ASSERT_EQ(PONPREF("####", "####"), 0);
  creaA("MATS", 12, 2, 2, {"ACERO", "ALUMINIO", "S275", "6061"});
  creaD("PROM", 2, 8, {2.1e8, 7.0e7, 8.1e7, 2.6e7, 0.3, 0.33, 78.5, 27.0, 1.2e-5, 2.3e-5,
                       2.75e5, 2.4e5, 2.5e5, 2.2e5, 2.0e5, 1.8e5});
  {
    const auto s1 = seccion(1e-2, 1e-4, 4e-6), s2 = seccion(1e-3, 9e-8, 1e-7);
    int p = 0;
    ASSERT_EQ(CREA("PROE", "D", 2, 22, 1, p), 0);
    for (int k = 0; k < 22; ++k) {
      dobleMD(p + 2 * k) = s1[k];
      dobleMD(p + 2 * k + 1) = s2[k];
    }
  }
  creaD("LONG", 3, 1, {4, 3, 4});
  // The program's side of the model, element rows in model order.
  creaD("COOR", 4, 3, {0, 4, 4, 8, 0, 0, 3, 3, 0, 0, 0, 0});
  if (!o.barraPrimero) {
    creaE("INFE", "E", 3, 6, {1, 2, 3, 2, 3, 4, 1, 2, 1, 1, 2, 2, 0, 0, 0, 0, 1, 2});
    creaE("LIBE", "E", 3, 2, {0, 11, 0, 0, 100001, 0});
  } else {
    creaE("INFE", "E", 3, 6, {3, 1, 2, 4, 2, 3, 1, 1, 2, 2, 1, 2, 0, 0, 0, 2, 0, 1});
  }
  creaD("CADY", 3, 3, {0, 0, 0, 0, 0, 0, 1, 1, 0});
  // Equation numbers by node number: node 1 fixed, node 3 restrained in DZ and GX.
  ASSERT_EQ(PONPREF("Korv", "ane "), 0);
  creaE("NECU", "E", 4, 6,
        {-1, 1, 7, 11, -2, 2, 8, 12, -3, 3, -7, 13, -4, 4, -8, 14, -5, 5, 9, 15, -6, 6, 10, 16});
  // Design properties, structural types.
  creaE("NPD", "E", 1, 1, {2});
  creaE("INPD", "E", 2, 1, {2, 1});
  creaA("TIPP", 4, 2, 1, {"IPE", "TUBO"});
  creaE("I_CARD", "E", 3, 1, {10, 20, 30});
  // Design variables: kinds 1, 2, 3; states 1, 0, 1; variable 3 carried by optimisation
  // variable 1, variable 1 by 2, variable 2 by none.
  creaE("I_VDIS", "E", 3, 4, {1, 2, 3, 11, 12, 13, 1, 0, 1, 101, 102, 103});
  creaD("VDIS", 3, 1, {1.5, 2.5, 3.5});
  creaD("DMIN", 3, 1, {0.5, 0.6, 0.7});
  creaD("DMAX", 3, 1, {5.5, 6.5, 7.5});
  creaD("VOPT", 2, 1, {10.0, 20.0});
  creaE("INDV", "E", 2, 1, {3, 1});
  creaE("INVP", "E", 2, 1, {1, 3});
  // Constraints: positions 1 DESP, 2 and 3 stress entries 1 and 2, 4 slenderness entry 1,
  // 5 stress entry 3 (buckling).
  creaE("I_REST", "E", 5, 4,
        {4, 1, 1, 31, 21, 1, 1, 2, 1, 3, 1, 1, 1, 2, 1, 0, 1, 0, 2, 3});
  creaD("REST", 5, 1, {-0.001, 0.3, 0.0005, -0.002, 0.002});
  creaE("IRES", "E", 5, 1, {1, 1, 0, 1, 1});
  creaE("I_RT", "E", 3, 6, {2, 3, 2, 0, 0, 0, 1, 1, 21, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  creaE("I_RE", "E", 1, 3, {3, 0, 31});
  creaE("ACTI", "L", 3, 1, {1, 0, 1});
  creaD("G", 3, 1, {0.1, 0.2, 0.3});
  creaE("INDR", "E", 3, 1, {3, 1, 0});
  creaE("LRED", "L", 1, 1, {0});
  creaE("LREDE", "L", 1, 1, {0});
  creaE("LREDPL", "L", 1, 1, {0});
  creaD("ACC", 1, 1, {0.001});
  ASSERT_EQ(PONPREF("Abcd", "efgh"), 0);
}

// The current owner pair as one text.
inline std::string par() {
  std::string a, b;
  EXPECT_EQ(COGPREF(a, b), 0);
  return a + "+" + b;
}

}  // namespace korvane::prueba
