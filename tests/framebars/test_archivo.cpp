// A frame model read from its data file and analysed: the L-shaped grillage with a nodal load,
// a uniform bar load and a heated bar, against values worked by hand.
#include <gtest/gtest.h>

#include <string>

#include "analysis/analysis.h"
#include "framebars/resultados.h"
#include "info/info.h"
#include "input/modelo2.h"
#include "memory/memory.h"
#include "reader/entorno.h"

namespace korvane::prueba {
namespace {

using namespace resultados;

class ArchivoPortico : public ConModelo {
 protected:
  void SetUp() override {
    ConModelo::SetUp();
    RegistraLectorModelo2();
    RegistraLectoresBarras();
    ASSERT_EQ(IniArchivosLogicos(), 0);
    AvisosAnalisis = AvisosPivote = 1;
    LimiteMatrizMemoria = 60000;
    PonPresupuestoMemoriaAnalisis(-1);
  }
  void TearDown() override {
    static_cast<void>(CierraArchivosLogicos());
    ConModelo::TearDown();
  }
};

TEST_F(ArchivoPortico, EmparrilladoEnL) {
  ASSERT_EQ(carga(bytesDe(std::string(KORVANE_TEST_DATA) + "/framebars/frame3d.kvz")), 0)
      << avisos() << errores();
  ASSERT_EQ(PONPREF("Pemo", "90"), 0);
  EXPECT_EQ(Contadores.hayBNRE, 1);
  EXPECT_EQ(e("TICA", 6 * 1 + 3), 1);  // state 2: one bar load
  EXPECT_EQ(e("TICA", 6 * 2 + 4), 1);  // state 3: one thermal load
  EstadoProceso = 0;
  ASSERT_EQ(OrdenAnalisis("ANALISIS"), 0);
  PEMOAN(1);
  ASSERT_EQ(PONPREF("Pemo", "90"), 0);
  // State 1: P = 10 down at node 3.
  EXPECT_NEAR(u(3, 3, 1), -0.0367302, 1e-7);
  EXPECT_NEAR(u(2, 4, 1), -0.0074286, 1e-7);
  EXPECT_NEAR(es(1, 3, 1), 10.0, 1e-9);
  EXPECT_NEAR(es(1, 4, 1), 30.0, 1e-9);
  EXPECT_NEAR(es(1, 5, 1), -40.0, 1e-9);
  const double reaccion[6] = {0, 0, 10, 30, -40, 0};
  for (int j = 1; j <= 6; ++j) EXPECT_NEAR(d("RE01", j), reaccion[j - 1], 1e-9) << j;
  // State 2: q = 5 down on bar 1; the support carries the 20 and its moment 40 about -Y.
  EXPECT_NEAR(d("RE02", 3), 20.0, 1e-9);
  EXPECT_NEAR(d("RE02", 5), -40.0, 1e-9);
  EXPECT_NEAR(u(3, 3, 2), -0.0076190, 1e-7);
  // The combination 1.35 S1 + 1.5 S2.
  EXPECT_NEAR(1.35 * u(3, 3, 1) + 1.5 * u(3, 3, 2), -0.0610143, 1e-7);
  // State 3: bar 1 heated by 50 expands freely: alfa dT L = 2.4e-3 at nodes 2 and 3, no force.
  EXPECT_NEAR(u(2, 1, 3), 2.4e-3, 1e-12);
  EXPECT_NEAR(u(3, 1, 3), 2.4e-3, 1e-12);
  for (int r = 1; r <= 12; ++r) EXPECT_NEAR(es(1, r, 3), 0.0, 1e-8) << r;
}

}  // namespace
}  // namespace korvane::prueba
