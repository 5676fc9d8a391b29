// The result and load-state services: their word tables on arrays in the store, and the
// answers after an analysis of the triangle truss with a combined state and an envelope,
// against the truss worked by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "celosia_prueba.h"
#include "checks/checks.h"
#include "info/modelo_info.h"

using namespace korvane;
using namespace korvane::prueba;

namespace {

// ---- Element forces and stresses on the model of two frame bars and a truss bar ----------

// Value of component k of element e in state s of the force and stress tables.
double v(int e, int k, int s) { return 1000.0 * s + 100.0 * e + k; }

class Servicios : public ConArchivos {
 protected:
  void SetUp() override {
    ConArchivos::SetUp();
    colocaModeloInfo({.relleno = 64});
    ASSERT_EQ(PONPREF("####", "####"), 0);
    for (const char* tabla : {"ESF", "TEN"}) {
      int p = 0;
      ASSERT_EQ(CREA(tabla, "D", 3, 12, 6, p), 0);
      for (int s = 1; s <= 6; ++s)
        for (int k = 1; k <= 12; ++k)
          for (int e = 1; e <= 3; ++e) dobleMD(p + (e - 1) + 3 * ((k - 1) + 12 * (s - 1))) = v(e, k, s);
    }
    ASSERT_EQ(PONPREF("Abcd", "efgh"), 0);
  }
  // The values of one request; 99 where nothing was written.
  static std::vector<double> esfs(int e, int s, const char* w, int cuantos, int esperado = 0) {
    std::vector<double> r(cuantos, 99.0);
    int n = 0;
    EXPECT_EQ(inf_esfs(e, s, w, n, r.data()), esperado) << w;
    return r;
  }
  static std::vector<double> tens(int e, int s, const char* w, int cuantos, int esperado = 0) {
    std::vector<double> r(cuantos, 99.0);
    int n = 0;
    EXPECT_EQ(inf_Tens(e, s, w, n, r.data()), esperado) << w;
    return r;
  }
};

TEST_F(Servicios, EsfuerzosPorPalabra) {
  using V = std::vector<double>;
  struct Caso {
    int e;
    const char* w;
    V esperado;
  };
  const int s = 4;
  std::vector<Caso> casos = {
      // Frame bar: six components per end.
      {1, "ESF1", {v(1, 1, s), v(1, 2, s), v(1, 3, s), v(1, 4, s), v(1, 5, s), v(1, 6, s), 99}},
      {1, "EsfJ", {v(1, 7, s), v(1, 8, s), v(1, 9, s), v(1, 10, s), v(1, 11, s), v(1, 12, s), 99}},
      {1, "Vyj", {v(1, 8, s), 99}},
      {1, "MZ1", {v(1, 6, s), 99}},
      {1, "Mzj", {v(1, 12, s), 99}},
      {1, "DEDN", {0.0, 99}},
      {1, "TVMG", {v(1, 2, s), v(1, 3, s), v(1, 4, s), v(1, 5, s), 99}},
      // Truss bar: the axial force, its negative at end 2, "DEDN" second.
      {3, "ESFE", {v(3, 1, s), -v(3, 1, s), 99}},
      {3, "ESF2", {-v(3, 1, s), 99}},
      {3, "Nj", {-v(3, 1, s), 99}},
      {3, "Ni ", {v(3, 1, s), 99}},
      {3, "DEDN", {v(3, 2, s), 99}},
      {3, "MZ1", {99, 99}},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(esfs(c.e, s, c.w, static_cast<int>(c.esperado.size())), c.esperado) << c.w;
    EXPECT_EQ(par(), "Abcd+efgh") << c.w;
  }
  int n = 0;
  double x = 0;
  EXPECT_EQ(inf_esfs(0, 0, "NHC", n, &x), 0);
  EXPECT_EQ(n, 6);
  EXPECT_EQ(esfs(1, 1, "ESFE", 12)[11], v(1, 12, 1));
  // Outside the element and state numbers, and a table word in lower case: refused.
  EXPECT_EQ(esfs(4, 1, "ESFE", 2, 1), V(2, 99.0));
  EXPECT_EQ(esfs(1, 7, "ESFE", 2, 1), V(2, 99.0));
  EXPECT_EQ(esfs(1, 1, "esfe", 2, 1), V(2, 99.0));
  EXPECT_EQ(par(), "Abcd+efgh");
  const std::string avs = contenido(".avs");
  EXPECT_NE(avs.find("Elemento:   4 no válido"), std::string::npos) << avs;
  EXPECT_NE(avs.find("Número de Estados de carga:   6"), std::string::npos);
  EXPECT_NE(avs.find("   Orden: esfe no válida"), std::string::npos);
}

// A word of one value with "VECT": that of every element in the state at once, as each element
// answers it alone (left as it was where it has none); a series word still answers one element,
// and a table row beyond the model's elements refuses them all.
TEST_F(Servicios, UnValorDeTodosLosElementos) {
  using V = std::vector<double>;
  const int s = 5;
  auto todos = [s](const char* w) {
    V r(3, 99.0);
    int n = 0;
    EXPECT_EQ(inf_esfs(0, s, w, n, r.data(), "VECT"), 0) << w;
    return r;
  };
  for (const char* w : {"FX1", "Vyi", "FZ1", "Ti", "MY1", "MZ1", "Nj", "FY2", "Vzj", "MX2", "Myj", "MZ2", "DEDN"}) {
    const V r = todos(w);
    for (int e = 1; e <= 3; ++e) EXPECT_EQ(r[static_cast<std::size_t>(e - 1)], esfs(e, s, w, 1)[0]) << w << " " << e;
    EXPECT_EQ(par(), "Abcd+efgh") << w;
  }
  EXPECT_EQ(todos("Nj"), (V{v(1, 7, s), v(2, 7, s), -v(3, 1, s)}));
  EXPECT_EQ(todos("MZ1"), (V{v(1, 6, s), v(2, 6, s), 99}));
  EXPECT_EQ(todos("DEDN"), (V{0.0, 0.0, v(3, 2, s)}));
  int n = 0;
  V r(12, 99.0);
  EXPECT_EQ(inf_esfs(4, s, "ESFE", n, r.data(), "VECT"), 1);
  ASSERT_EQ(PONPREF("####", "####"), 0);
  ASSERT_EQ(BORRA("ESF"), 0);
  int p = 0;
  ASSERT_EQ(CREA("ESF", "D", 4, 12, 6, p), 0);
  ASSERT_EQ(PONPREF("Abcd", "efgh"), 0);
  EXPECT_EQ(inf_esfs(0, s, "A_IM", n, r.data()), 0);
  EXPECT_EQ(inf_esfs(0, s, "FX1", n, r.data(), "VECT"), 1);
  EXPECT_EQ(par(), "Abcd+efgh");
  const std::string avs = contenido(".avs");
  EXPECT_NE(avs.find("Orden: TIPA, elemento     4 no válido (1 a 3)"), std::string::npos) << avs;
}

TEST_F(Servicios, TensionesEnElOrdenDeLasLeyes) {
  // Per end: normal stress, buckling values of planes 1 and 2, two shears, equivalent stress.
  using V = std::vector<double>;
  const int e = 2, s = 5;
  struct {
    const char* w;
    V esperado;
  } const casos[] = {
      {"SxE", {v(e, 1, s), v(e, 7, s)}},   {"Pa1E", {v(e, 2, s), v(e, 8, s)}},
      {"Pa2E", {v(e, 3, s), v(e, 9, s)}},  {"TxyE", {v(e, 4, s), v(e, 10, s)}},
      {"TxzE", {v(e, 5, s), v(e, 11, s)}}, {"TEVM", {v(e, 6, s), v(e, 12, s)}},
      {"PXY1", {v(e, 2, s), 99}},          {"PxzJ", {v(e, 9, s), 99}},
      {"TVMI", {v(e, 6, s), 99}},          {"TVM2", {v(e, 12, s), 99}},
      {"SX2", {v(e, 7, s), 99}},
  };
  for (const auto& c : casos) EXPECT_EQ(tens(e, s, c.w, 2), c.esperado) << c.w;
  EXPECT_EQ(tens(e, s, "TenJ", 6)[5], v(e, 12, s));
  EXPECT_EQ(par(), "Abcd+efgh");
  EXPECT_EQ(EstadoProceso, 0);
  // An unknown word: three messages, the process flag set.
  EXPECT_EQ(tens(e, s, "TXYE", 2, 1), V(2, 99.0));
  EXPECT_EQ(EstadoProceso, 1);
  const std::string avs = contenido(".avs");
  for (const char* linea : {"** ERROR ** en Información de tensiones", "   Orden: TXYE no válida",
                            "En eInf_Tens", "En inf_Tens"})
    EXPECT_NE(avs.find(linea), std::string::npos) << linea;
  // Nodal stresses without plane elements are missing information.
  EstadoProceso = 0;
  EXPECT_EQ(tens(e, s, "TVMN", 4, 1), V(4, 99.0));
  double f = -1;
  AvisoFccrit(3, f);
  EXPECT_EQ(f, 0.0);
  EXPECT_NE(contenido(".avs").find("Estado carga > 1. Sólo un fccrit"), std::string::npos);
}

TEST_F(Servicios, UnaCompactacionSeNotaUnaVez) {
  EXPECT_EQ(esfs(3, 2, "FX1", 1)[0], v(3, 1, 2));
  EXPECT_EQ(tens(3, 2, "SX1", 1)[0], v(3, 1, 2));
  ASSERT_EQ(PONPREF("Korv", "ane "), 0);
  ASSERT_EQ(BORRA("RELLENO"), 0);
  ASSERT_EQ(COMPAD(), 0);
  ASSERT_EQ(PONPREF("Abcd", "efgh"), 0);
  EXPECT_EQ(esfs(3, 2, "FX1", 1)[0], v(3, 1, 2));
  EXPECT_EQ(esfs(2, 6, "FX2", 1)[0], v(2, 7, 6));
  EXPECT_EQ(tens(3, 2, "SX1", 1)[0], v(3, 1, 2));
  EXPECT_EQ(tens(3, 2, "SX1", 1)[0], v(3, 1, 2));
  const std::string err = contenido(".err"), avs = contenido(".avs");
  const std::string linea = " * ATENCION * Movimiento de memoria en inf_esfs";
  ASSERT_NE(err.find(linea), std::string::npos);
  EXPECT_EQ(err.find(linea, err.find(linea) + 1), std::string::npos);
  const std::string aviso = "Movimiento de memoria en Inf_Tens. Orden:SX1 . Se actualiza";
  ASSERT_NE(avs.find(aviso), std::string::npos) << avs;
  EXPECT_EQ(avs.find(aviso, avs.find(aviso) + 1), std::string::npos);
  // Closed, the next request opens it again.
  int n = 0;
  double x = 0;
  EXPECT_EQ(inf_esfs(1, 1, "C_IM", n, &x), 0);
  EXPECT_EQ(posiciones_inf[kPosEsfs], 0);
  EXPECT_EQ(esfs(1, 1, "MX2", 1)[0], v(1, 10, 1));
  EXPECT_NE(posiciones_inf[kPosEsfs], 0);
}

TEST_F(Servicios, PandeoSinDatos) {
  int status = 0;
  double w = 7;
  // Without the design characteristics there is no buckling coefficient: a failure that
  // leaves the value as it was.
  EXPECT_EQ(Inf_Pandeo(1, "W1", status, &w), 1);
  EXPECT_NE(status, 0);
  EXPECT_EQ(w, 7);
  EXPECT_EQ(Inf_Pandeo(1, "A_IM", status, &w), 0);
  EXPECT_EQ(Inf_Pandeo(1, "W3", status, &w), 1);
}

// ---- Displacements, nodal forces and load states after the analysis of the truss --------

class ServiciosCelosia : public Combinados {
 protected:
  void SetUp() override {
    Combinados::SetUp();
    coloca();
    // Element loads of state 1 as the reader leaves them: element 2 carries three.
    ponEnteros("NB01", {2, 2, 1, 5, 2, 1, 2, 6}, 2);
    std::vector<double> fb(48, 0.0);
    for (int c = 0; c < 4; ++c)
      for (int j = 0; j < 12; ++j) fb[12 * c + j] = 10.0 * (c + 1) + j;
    ponDobles("FB01", 12, 4, 1, fb);
    analizaSinCargasDeBarra();
  }
  // The bar loads are there for the load service only: the analysis runs without them.
  void analizaSinCargasDeBarra() {
    ASSERT_EQ(CAMBIA("NB01", "XNB1"), 0);
    ASSERT_EQ(CAMBIA("FB01", "XFB1"), 0);
    analiza();
    ASSERT_EQ(CAMBIA("XNB1", "NB01"), 0);
    ASSERT_EQ(CAMBIA("XFB1", "FB01"), 0);
    ASSERT_EQ(PONPREF("Abcd", "efgh"), 0);
  }
  static std::vector<double> desp(int nudo, int s, const char* w, int cuantos = 6) {
    std::vector<double> r(cuantos, 99.0);
    int n[6] = {7, 7, 7, 7, 7, 7};
    EXPECT_EQ(inf_desp(nudo, s, w, n, r.data()), 0) << w;
    EXPECT_EQ(n[0], 0);
    return r;
  }
};

TEST_F(ServiciosCelosia, DesplazamientosDelEstadoCombinadoYDeLaEnvolvente) {
  const Mano c = mano({13, -34}), s1 = mano(kCargas[0]);
  const auto d = desp(3, 4, "DESN");
  EXPECT_NEAR(d[0], c.u3x, 1e-15);
  EXPECT_NEAR(d[1], c.u3y, 1e-15);
  for (int k = 2; k < 6; ++k) EXPECT_EQ(d[k], 0.0) << k;  // restrained
  EXPECT_NEAR(desp(3, 5, "DX", 1)[0], std::max(c.u3x, s1.u3x), 1e-15);
  EXPECT_NEAR(desp(3, 5, "DY", 1)[0], std::min(c.u3y, s1.u3y), 1e-15);
  EXPECT_NEAR(desp(2, 1, "DX", 1)[0], 0.0, 1e-15);
  EXPECT_EQ(par(), "Abcd+efgh");
  // States 0 and NHC + 1, and a node above the highest one.
  int n[6];
  double x[6];
  EXPECT_EQ(inf_desp(3, 0, "DESN", n, x), 1);
  EXPECT_EQ(inf_desp(3, 6, "DESN", n, x), 1);
  EXPECT_EQ(inf_desp(4, 1, "DESN", n, x), 1);
  EXPECT_EQ(EstadoProceso, 1);
  EXPECT_EQ(par(), "Abcd+efgh");
  const std::string avs = contenido(".avs");
  EXPECT_NE(avs.find("Estado de carga:    6 no válido"), std::string::npos) << avs;
  EXPECT_NE(avs.find("  Nudo:     4 > número del nudo más alto definido:     3"), std::string::npos);
}

// The displacements of every node at once, as node by node (every first value of the nodes,
// then every second one ...; one word of a value, one value a node), and a node without a row
// in the analysis model refuses them all as it refuses its own.
TEST_F(ServiciosCelosia, DesplazamientosDeTodosLosNudos) {
  for (const char* w : {"DESN", "DX", "DY", "GZ"}) {
    const int cuantos = std::string(w) == "DESN" ? 6 : 1;
    std::vector<double> todos(3 * static_cast<std::size_t>(cuantos), 99.0);
    int n[6] = {7};
    ASSERT_EQ(inf_desp(1, 4, w, n, todos.data(), "VECT"), 0) << w;
    EXPECT_EQ(n[0], 0);
    for (int nudo = 1; nudo <= 3; ++nudo) {
      const std::vector<double> uno = desp(nudo, 4, w, cuantos);
      for (int j = 0; j < cuantos; ++j) EXPECT_EQ(todos[static_cast<std::size_t>(nudo - 1 + 3 * j)], uno[j]) << w << nudo << j;
    }
    EXPECT_EQ(par(), "Abcd+efgh");
  }
  const Mano c = mano({13, -34});
  std::vector<double> todos(18, 99.0);
  int n[6];
  ASSERT_EQ(inf_desp(1, 4, "DESN", n, todos.data(), "VECT"), 0);
  EXPECT_NEAR(todos[2], c.u3x, 1e-15);      // node 3, DX
  EXPECT_NEAR(todos[2 + 3], c.u3y, 1e-15);  // node 3, DY
  ASSERT_EQ(PONPREF("Pemo", "90"), 0);
  int p = 0;
  ASSERT_EQ(BUSCA("NUDI", p), 0);
  enteroMD(p + 1) = 0;
  ASSERT_EQ(PONPREF("Abcd", "efgh"), 0);
  EXPECT_EQ(inf_desp(1, 4, "DESN", n, todos.data(), "VECT"), 1);
  EXPECT_EQ(inf_desp(2, 4, "DESN", n, todos.data()), 1);
  EXPECT_EQ(par(), "Abcd+efgh");
  EXPECT_NE(contenido(".avs").find("  Nudo:     2 sin fila en la numeración interna"), std::string::npos);
}

TEST_F(ServiciosCelosia, ReaccionesConSusBanderas) {
  const Mano c = mano({13, -34});
  int n[6] = {9, 9, 9, 9, 9, 9};
  double r[6];
  ASSERT_EQ(inf_funu(1, 4, "REAC", n, r), 0);
  for (int k = 0; k < 6; ++k) EXPECT_EQ(n[k], 1) << k;
  EXPECT_NEAR(r[0], c.r1x, 1e-9);
  EXPECT_NEAR(r[1], c.r1y, 1e-9);
  // Node 2 rolls in X: X free (flag 0, value 0), Y restrained with its reaction.
  ASSERT_EQ(inf_funu(2, 4, "REAC", n, r), 0);
  EXPECT_EQ(n[0], 0);
  EXPECT_EQ(r[0], 0.0);
  EXPECT_EQ(n[1], 1);
  EXPECT_NEAR(r[1], c.r2y, 1e-9);
  // "FUNU" at the loaded node of state 1: the applied load where free, the reaction elsewhere.
  ASSERT_EQ(inf_funu(3, 1, "FUNU", n, r), 0);
  EXPECT_NEAR(r[0], 10.0, 1e-9);
  EXPECT_NEAR(r[1], -20.0, 1e-9);
  EXPECT_NEAR(r[2], 0.0, 1e-9);
  ASSERT_EQ(inf_funu(2, 5, "FY", n, r), 0);
  EXPECT_NEAR(r[0], std::min(c.r2y, mano(kCargas[0]).r2y), 1e-9);
  EXPECT_EQ(inf_funu(2, 5, "RY", n, r), 1);
  EXPECT_EQ(par(), "Abcd+efgh");
}

TEST_F(ServiciosCelosia, EsfuerzosDelEstadoCombinado) {
  const Mano c = mano({13, -34});
  double x[2] = {0, 0};
  int n = 0;
  ASSERT_EQ(inf_esfs(2, 4, "ESFE", n, x), 0);
  // The stored axial component of a truss bar is -N.
  EXPECT_NEAR(x[0], -c.n23, 1e-9);
  EXPECT_NEAR(x[1], c.n23, 1e-9);
}

TEST_F(ServiciosCelosia, EstadosDeCargaPorPalabra) {
  int iv[12] = {0};
  double rv[12] = {0};
  std::string t;
  int status = 9;
  auto pide = [&](int item, int s, int k, const char* w) {
    for (int& i : iv) i = -1;
    for (double& r : rv) r = -1;
    t.clear();
    InfCargas(item, s, k, w, iv, rv, t, status);
    return status;
  };
  struct {
    const char* w;
    int s, esperado;
  } const cuentas[] = {{"NECS", 1, 3}, {"NECC", 1, 1}, {"NECE", 1, 1}, {"NHC", 1, 5},
                       {"NHCX", 1, 5}, {"NTCAN", 1, 1}, {"NTCAE", 1, 4}, {"NECEE", 2, 1},
                       {"NECEE", 5, 2}};
  for (const auto& c : cuentas) {
    EXPECT_EQ(pide(0, c.s, 0, c.w), 0) << c.w;
    EXPECT_EQ(iv[0], c.esperado) << c.w;
  }
  // The second of the three loads of element 2, in list order.
  EXPECT_EQ(pide(2, 1, 0, "NCAE"), 0);
  EXPECT_EQ(iv[0], 3);
  EXPECT_EQ(pide(2, 1, 2, "TDCAE"), 0);
  EXPECT_EQ(iv[0], 1);
  for (int j = 0; j < 12; ++j) EXPECT_EQ(rv[j], 30.0 + j) << j;
  EXPECT_EQ(pide(2, 1, 4, "TDCAE"), 1);
  // The nodal load of node 3; a node without one.
  EXPECT_EQ(pide(3, 1, 0, "DCAN"), 0);
  EXPECT_EQ(iv[0], 1);
  EXPECT_EQ(rv[0], 10.0);
  EXPECT_EQ(rv[1], -20.0);
  EXPECT_EQ(pide(2, 1, 0, "DCAN"), 0);
  EXPECT_EQ(iv[0], 0);
  EXPECT_EQ(rv[0], 0.0);
  // Coefficients of the combined state, members and criteria of the envelope.
  EXPECT_EQ(pide(0, 4, 0, "Combinaciones"), 0);
  EXPECT_EQ(std::vector<double>(rv, rv + 4), (std::vector<double>{1.5, 0.0, -1.0, -1}));
  EXPECT_EQ(pide(0, 5, 0, "ECEE"), 0);
  EXPECT_EQ(iv[0], 4);
  EXPECT_EQ(iv[1], 1);
  EXPECT_EQ(pide(0, 5, 0, "CRIT"), 0);
  EXPECT_EQ(t.substr(0, 12), "MAXIMINI    ");
  // A combined state has no element loads; a five-letter word beginning with a count is none.
  EXPECT_EQ(pide(0, 4, 0, "NTCAE"), 0);
  EXPECT_EQ(iv[0], 0);
  EXPECT_NE(contenido(".avs").find("No hay NTCAE para Estados combinados o envolventes"),
            std::string::npos);
  EXPECT_EQ(pide(0, 1, 0, "NECSX"), 1);
  EXPECT_EQ(pide(0, 1, 0, "A_IM"), 1);
  EXPECT_NE(contenido(".avs").find("Orden: NECSX"), std::string::npos);
  EXPECT_EQ(par(), "Abcd+efgh");
}

}  // namespace

namespace {

int veces(const std::string& texto, const std::string& linea) {
  int n = 0;
  for (std::size_t p = texto.find(linea); p != std::string::npos; p = texto.find(linea, p + 1)) ++n;
  return n;
}

// After the analysis the element array, placed before the loads and the results, is deleted:
// a compaction then moves the arrays of the three services.
TEST_F(Combinados, CompactacionNotadaUnaVezPorDesplazamientosFuerzasYCargas) {
  coloca();
  analiza();
  ASSERT_EQ(PONPREF("Abcd", "efgh"), 0);
  const Mano c = mano({13, -34});
  int n[6];
  double x[6];
  std::vector<int> iv(12);
  std::vector<double> rv(12);
  std::string t;
  int status = 0;
  auto pregunta = [&] {
    ASSERT_EQ(inf_desp(3, 4, "DX", n, x), 0);
    EXPECT_NEAR(x[0], c.u3x, 1e-15);
    ASSERT_EQ(inf_funu(2, 4, "FY", n, x), 0);
    EXPECT_NEAR(x[0], c.r2y, 1e-9);
    InfCargas(3, 1, 0, "DCAN", iv.data(), rv.data(), t, status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(rv[0], 10.0);
    EXPECT_EQ(rv[1], -20.0);
    EXPECT_EQ(par(), "Abcd+efgh");
  };
  pregunta();
  ASSERT_EQ(PONPREF("Pemo", "90"), 0);
  int antes[2] = {0, 0}, despues[2] = {0, 0};
  ASSERT_EQ(BUSCA("DE04", antes[0]), 0);
  ASSERT_EQ(BUSCA("NC01", antes[1]), 0);
  ASSERT_EQ(BORRA("IE01"), 0);
  ASSERT_EQ(COMPAD(), 0);
  ASSERT_EQ(BUSCA("DE04", despues[0]), 0);
  ASSERT_EQ(BUSCA("NC01", despues[1]), 0);
  ASSERT_LT(despues[0], antes[0]);
  ASSERT_LT(despues[1], antes[1]);
  ASSERT_EQ(PONPREF("Abcd", "efgh"), 0);
  pregunta();
  pregunta();
  const std::string avs = contenido(".avs");
  EXPECT_EQ(veces(avs, "Movimiento de memoria. Orden: DX\nSe recuperan los nuevos índices"), 1)
      << avs;
  EXPECT_EQ(veces(avs, "En información de fuerzas en nudos. Orden: FY\n"
                       "Movimiento de memoria. Orden: FY\nSe recuperan los nuevos índices"),
            1)
      << avs;
  EXPECT_EQ(veces(avs, "En información de cargas. Orden: DCAN\nMovimiento de memoria en InfCargas\n"
                       "Se recuperan los nuevos índices"),
            1)
      << avs;
}

}  // namespace
