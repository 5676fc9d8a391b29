// The nodal words of the stress service on a strip of two plane-stress elements analysed
// under uniform tension: every node has sigma 1 = 1 (the larger principal stress), sigma 2 = 0
// and the equivalent stress 1 (the load of 1 spread over a section of height 1 and thickness
// 1); and the order of the whole-model form on nodal values set by node row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "estados_prueba.h"
#include "info/resultados.h"
#include "plane/modelo_plano.h"
#include "platform/rt/globals.h"

using namespace korvane;
using namespace korvane::prueba;

namespace {

class TensionesNudos : public ConArchivos {
 protected:
  void SetUp() override {
    ConArchivos::SetUp();
    ASSERT_EQ(IniArchivosLogicos(), 0);
    ModeloPlano m;
    m.nudos = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}};
    m.apoyos = {{1, 1, 1}, {4, 1, 0}};
    m.materiales = {{2.1e8, 0.3, 0}};
    m.grupos = {GrupoPlano{1, {{1, 2, 5, 4}, {2, 3, 6, 5}}}};
    m.cargas = {{3, 0.5, 0}, {6, 0.5, 0}};
    colocaModeloPlano(m);
    // The program's side of the coordinates, as the conversion of the model leaves it.
    ASSERT_EQ(PONPREF("Korv", "ane "), 0);
    std::vector<double> xyz(18, 0.0);
    for (int i = 0; i < 6; ++i)
      for (int k = 0; k < 2; ++k) xyz[i + 6 * k] = m.nudos[i][k];
    ponDobles("COOR", 6, 3, 1, xyz);
    ASSERT_EQ(PONPREF("Pemo", "90"), 0);
    EstadoProceso = 0;
    ASSERT_EQ(OrdenAnalisis("ANALISIS"), 0);
    PEMOAN(1);
    ASSERT_EQ(EstadoProceso, 0) << contenido(".avs") << contenido(".err");
  }
  void TearDown() override {
    static_cast<void>(CierraArchivosLogicos());
    ConArchivos::TearDown();
  }
  static std::vector<double> pide(int e, const char* w, int cuantos, const char* clase = "    ") {
    std::vector<double> v(cuantos, 99.0);
    int n = 0;
    EXPECT_EQ(inf_Tens(e, 1, w, n, v.data(), clase), 0) << w;
    return v;
  }
};

TEST_F(TensionesNudos, TraccionUniforme) {
  for (int e = 1; e <= 2; ++e)
    for (int k = 0; k < 4; ++k) {
      EXPECT_NEAR(pide(e, "SIG2", 4)[k], 1.0, 1e-9) << e << " " << k;
      EXPECT_NEAR(pide(e, "SIG1", 4)[k], 0.0, 1e-9) << e << " " << k;
      EXPECT_NEAR(pide(e, "TVMN", 4)[k], 1.0, 1e-9) << e << " " << k;
    }
}

TEST_F(TensionesNudos, ValoresDeCadaNudoEnSuOrden) {
  // s(j, row) = 100 row + j.
  int p = 0;
  ASSERT_EQ(BUSCA("TN01", p), 0);
  int n1 = 0, n2 = 0, n3 = 0, palabras = 0;
  std::string tipo;
  ASSERT_EQ(TAMANO("TN01", n1, n2, n3, tipo, palabras), 0);
  ASSERT_GE(n1, 10);
  for (int r = 1; r <= n2; ++r)
    for (int j = 1; j <= n1; ++j) dobleMD(p + (j - 1) + n1 * (r - 1)) = 100.0 * r + j;
  // Element 1 has nodes 1, 2, 5, 4 and element 2 nodes 2, 3, 6, 5 (rows = node numbers).
  EXPECT_EQ(pide(2, "SIG1", 4), (std::vector<double>{205, 305, 605, 505}));
  EXPECT_EQ(pide(2, "SIG2", 4), (std::vector<double>{204, 304, 604, 504}));
  EXPECT_EQ(pide(1, "EDN", 4), (std::vector<double>{110, 210, 510, 410}));
  // The whole model: node k of every element, then node k + 1.
  EXPECT_EQ(pide(1, "TVMN", 8, "VECT"),
            (std::vector<double>{109, 209, 209, 309, 509, 609, 409, 509}));
  // The one-element form for the words that have no whole-model form.
  EXPECT_EQ(pide(1, "SIG1", 5, "VECT"), (std::vector<double>{105, 205, 505, 405, 99}));
}

}  // namespace
