// The services on a model read from its data file as a load reads it (the reader, the
// conversion, the node types after the read and the equation numbering): two frame bars and
// a truss bar, the second frame bar released in GY GZ at its first end and in DX GZ at its
// second, node 1 fixed and node 3 restrained in DZ and GX.
#include <gtest/gtest.h>

#include <string>

#include "analysis/analysis.h"
#include "info/info.h"
#include "input/modelo2.h"
#include "reader/entorno.h"

namespace korvane::prueba {
namespace {

class ModeloLeido : public ConModelo {
 protected:
  void SetUp() override {
    ConModelo::SetUp();
    RegistraLectorModelo2();
    RegistraServiciosInformacion();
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
  PONPREF("Abcd", "efgh");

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

}  // namespace
}  // namespace korvane::prueba
