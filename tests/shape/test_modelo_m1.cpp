// A shape problem loaded as the load command does it, its analysis mesh model m1's at the start
// design: the first shape update finds the same mesh and carries the coordinates into the
// analysis model; a file whose mesh differs is refused at that first update.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "analysis/analysis.h"
#include "optdata/diseno_prueba.h"
#include "shape/malla.h"
#include "shape/shape.h"

namespace korvane::prueba {
namespace {

const std::string kFixture = std::string(KORVANE_TEST_DATA) + "/shape/m1.kvz";

class ModeloM1 : public ConDiseno {
 protected:
  void SetUp() override {
    ConDiseno::SetUp();
    RegistraForma();
  }
  void TearDown() override {
    // The run's scratch folder (the superelement file's) goes, as at the program's shut-down.
    CierraArchivosLogicos();
    ConDiseno::TearDown();
  }
};

TEST_F(ModeloM1, TheFirstUpdateFindsTheAnalysisMeshAndMovesIt) {
  ASSERT_EQ(cargaDiseno(bytesDe(kFixture)), 0) << avisos();
  parDiseno();
  ActModeloForma();
  ASSERT_EQ(EstadoProceso, 0) << errores();
  MCI_KVQZ();
  ASSERT_EQ(EstadoProceso, 0);
  EXPECT_EQ(malla::comunMalla.NNOD, 175);
  EXPECT_EQ(malla::comunMalla.NELE, 288);
  const std::string rst = utf8ACp1252(bytesDe(malla::ArchivoListadoMalla()));
  EXPECT_EQ(rst.find(" TITULO \"   Modelo"), 0u) << malla::ArchivoListadoMalla();
  EXPECT_EQ(malla::ArchivoListadoMalla(), dir_.archivo("fichgen.rst"));
  // Another design moves the analysis model's nodes: control point 1 at VDIS(2) = 25.
  parDiseno();
  int p = 0;
  BUSCA("VDIS", p);
  dobleMD(p + 1) = 25;
  ActModeloForma();
  ASSERT_EQ(EstadoProceso, 0);
  MCI_KVQZ();
  ASSERT_EQ(EstadoProceso, 0);
  parDiseno();
  int pc = 0;
  BUSCA("COOR_PC", pc);
  EXPECT_DOUBLE_EQ(dobleMD(pc), 115);
}

TEST_F(ModeloM1, AnAnalysisMeshOtherThanTheModelsIsRefused) {
  std::string datos = bytesDe(kFixture);
  const std::size_t p = datos.find("\n1 ", datos.find("GRUPO 1 EPTP 4"));
  ASSERT_NE(p, std::string::npos);
  const std::size_t fin = datos.find('\n', p + 1);
  const std::string fila = datos.substr(p + 1, fin - p - 1);
  // Element 1 with its nodes taken from its second: the same triangle, another node list.
  std::istringstream in(fila);
  int e, a, b, c, d, m, g;
  in >> e >> a >> b >> c >> d >> m >> g;
  datos.replace(p + 1, fin - p - 1,
                std::to_string(e) + " " + std::to_string(b) + " " + std::to_string(c) + " " + std::to_string(a) +
                    " " + std::to_string(b) + " " + std::to_string(m) + " " + std::to_string(g));
  (void)d;
  ASSERT_EQ(cargaDiseno(datos), 0) << avisos();
  parDiseno();
  ActModeloForma();
  EXPECT_EQ(EstadoProceso, 1);
  const std::string err = errores();
  EXPECT_NE(err.find("La malla generada no coincide con la del modelo de análisis"), std::string::npos) << err;
  EXPECT_NE(err.find("elemento 1: nudos generados"), std::string::npos) << err;
}

}  // namespace
}  // namespace korvane::prueba
