// The services on a model read from its data file as a load reads it (the reader, the
// conversion, the node types after the read and the equation numbering): two frame bars and
// a truss bar, the second frame bar released in GY GZ at its first end and in DX GZ at its
// second, node 1 fixed and node 3 restrained in DZ and GX.
#include <gtest/gtest.h>

#include <string>

#include "analysis/analysis.h"
#include "info/info.h"
#include "info/seleccion.h"
#include "input/modelo2.h"
#include "reader/entorno.h"

namespace korvane::prueba {
namespace {

class ModeloLeido : public ConModelo {
 protected:
  void SetUp() override {
    ConModelo::SetUp();
    RegistraLectorModelo2();
    FijaLectorBNRE(MLBNRE);
  }
  void TearDown() override {
    FijaLectorBNRE(nullptr);
    ConModelo::TearDown();
  }
};

TEST_F(ModeloLeido, PorticoConTirante) {
  ASSERT_EQ(carga(bytesDe(std::string(KORVANE_TEST_DATA) + "/info/portico.kvz")), 0)
      << avisos() << errores();
  PasosAnalisis.fill(0);
  PasosAnalisis[0] = 1;
  PEMOAN(0);
  ASSERT_EQ(EstadoProceso, 0) << errores();
  ASSERT_EQ(PONPREF("Abcd", "efgh"), 0);

  int n = 0;
  double d = 0;
  std::string t;
  ASSERT_EQ(inf_pc_a(0, "NMES", n, d, t), 0);
  EXPECT_EQ(n, 12);
  ASSERT_EQ(inf_pc_a(3, "T_EL", n, d, t), 0);
  EXPECT_EQ(t, "BNAE");

  int e[8] = {0};
  double v[32] = {0};
  t.clear();
  ASSERT_EQ(Inf_elems(2, "LIBI", e, v, t), 0);
  EXPECT_EQ(t, "56      ");
  ASSERT_EQ(Inf_elems(2, "LIBJ", e, v, t), 0);
  EXPECT_EQ(t, "16      ");
  ASSERT_EQ(Inf_elems(3, "NUDS", e, v, t), 0);
  EXPECT_EQ(e[0], 3);
  EXPECT_EQ(e[1], 4);
  ASSERT_EQ(Inf_elems(2, "LONG", e, v, t), 0);
  EXPECT_DOUBLE_EQ(v[0], 3.0);
  ASSERT_EQ(Inf_elems(1, "ry", e, v, t), 0);
  EXPECT_DOUBLE_EQ(v[0], 0.1);  // sqrt(1e-4 / 1e-2)
  ASSERT_EQ(Inf_elems(3, "A", e, v, t), 0);
  EXPECT_DOUBLE_EQ(v[0], 1.0e-3);

  t.clear();
  ASSERT_EQ(InfNudos(3, "RESC", e, v, t), 0) << errores();
  EXPECT_EQ(t, "DZGX        ");
  ASSERT_EQ(InfNudos(4, "COOR", e, v, t), 0);
  EXPECT_DOUBLE_EQ(v[0], 8.0);
  EXPECT_DOUBLE_EQ(v[1], 3.0);
  const int tipos[] = {2, 2, 12, 1};
  for (int nudo = 1; nudo <= 4; ++nudo) {
    ASSERT_EQ(InfNudos(nudo, "TIPN", e, v, t), 0);
    EXPECT_EQ(e[0], tipos[nudo - 1]) << nudo;
  }
  EXPECT_EQ(EstadoProceso, 0);
}

// The same frame with node numbers 10, 20, 30, 40 given in reverse order: the services answer by
// node number past the node count, refuse a number that no node has, and the selection sets
// reach the highest number.
TEST_F(ModeloLeido, NumerosDeNudosConHuecos) {
  std::string m = bytesDe(std::string(KORVANE_TEST_DATA) + "/info/portico.kvz");
  auto cambia = [&](const std::string& de, const std::string& a) {
    const size_t p = m.find(de);
    ASSERT_NE(p, std::string::npos) << de;
    m.replace(p, de.size(), a);
  };
  cambia("1  0.0  0.0  0.0\n2  4.0  0.0  0.0\n3  4.0  3.0  0.0\n4  8.0  3.0  0.0\n",
         "40  8.0  3.0  0.0\n30  4.0  3.0  0.0\n20  4.0  0.0  0.0\n10  0.0  0.0  0.0\n");
  cambia("1 DX DY DZ GX GY GZ\n3 DZ GX\n", "10 DX DY DZ GX GY GZ\n30 DZ GX\n");
  cambia("1 1 2 1 1\n2 2 3 1 1 0 0", "1 10 20 1 1\n2 20 30 1 1 0 0");
  cambia("3 3 4 1 2\n", "3 30 40 1 2\n");
  cambia("4 0.0 -20.0", "40 0.0 -20.0");
  ASSERT_EQ(carga(m), 0) << avisos() << errores();
  PasosAnalisis.fill(0);
  PasosAnalisis[0] = 1;
  PEMOAN(0);
  ASSERT_EQ(EstadoProceso, 0) << errores();

  int e[8] = {0};
  double v[32] = {0};
  std::string t;
  ASSERT_EQ(InfNudos(30, "RESC", e, v, t), 0) << errores();
  EXPECT_EQ(t, "DZGX        ");
  ASSERT_EQ(InfNudos(40, "COOR", e, v, t), 0);
  EXPECT_DOUBLE_EQ(v[0], 8.0);
  EXPECT_DOUBLE_EQ(v[1], 3.0);
  ASSERT_EQ(InfNudos(10, "REST", e, v, t), 0);
  for (int k = 0; k < 6; ++k) EXPECT_EQ(e[k], 1) << k;
  const int tipos[] = {2, 2, 12, 1};
  for (int k = 1; k <= 4; ++k) {
    ASSERT_EQ(InfNudos(10 * k, "TIPN", e, v, t), 0);
    EXPECT_EQ(e[0], tipos[k - 1]) << 10 * k;
  }
  EXPECT_EQ(InfNudos(15, "COOR", e, v, t), 1) << "no node has the number 15";
  EstadoProceso = 0;
  actSelecNudos("Sel0", nullptr, 0);
  int dibujado = 0;
  EstadoNudo("Dibujo", 40, dibujado);
  EXPECT_EQ(dibujado, 1);
  actSelecNudos("LiberaMemoria", nullptr, 0);
}

// Node types after a read: a node that no element reaches is of type 0, and a second model read
// into the same process has the types of its own elements only (its truss bar moved from node 4
// to node 5). By hand: the frame bars 1-2 and 2-3 make 1, 2, 3 type 2; the truss bar adds 1 to
// its ends, 3 becoming 12 (both kinds).
TEST_F(ModeloLeido, TiposDeNudosDeUnNudoSueltoYDeUnaSegundaLectura) {
  const std::string base = bytesDe(std::string(KORVANE_TEST_DATA) + "/info/portico.kvz");
  auto con = [&](std::initializer_list<std::pair<std::string, std::string>> cambios) {
    std::string m = base;
    for (const auto& [de, a] : cambios) {
      const size_t p = m.find(de);
      EXPECT_NE(p, std::string::npos) << de;
      if (p != std::string::npos) m.replace(p, de.size(), a);
    }
    return m;
  };
  const std::pair<std::string, std::string> nudo5 = {"4  8.0  3.0  0.0\n",
                                                     "4  8.0  3.0  0.0\n5  8.0  6.0  0.0\n"};
  struct Caso {
    std::string modelo;
    int tipos[5];
  } const casos[] = {
      {con({nudo5}), {2, 2, 12, 1, 0}},
      {con({nudo5, {"3 3 4 1 2\n", "3 3 5 1 2\n"}}), {2, 2, 12, 0, 1}},
  };
  for (const Caso& c : casos) {
    if (&c != casos) {  // a fresh store and readers, as every load of the program begins
      nuevaCarga();
      RegistraLectorModelo2();
      FijaLectorBNRE(MLBNRE);
    }
    ASSERT_EQ(carga(c.modelo), 0) << avisos() << errores();
    int e[8] = {0};
    double v[32] = {0};
    std::string t;
    for (int nudo = 1; nudo <= 5; ++nudo) {
      ASSERT_EQ(InfNudos(nudo, "TIPN", e, v, t), 0) << nudo << avisos() << errores();
      EXPECT_EQ(e[0], c.tipos[nudo - 1]) << nudo;
    }
  }
}

}  // namespace
}  // namespace korvane::prueba
