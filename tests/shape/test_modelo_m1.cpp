// A shape problem loaded as the load command does it, its analysis mesh model m1's at the start
// design: the first shape update finds the same mesh and carries the coordinates into the
// analysis model; a file whose mesh differs is refused at that first update.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "analysis/analysis.h"
#include "frame/frame_interno.h"
#include "optimisation/optimisation.h"
#include "rt/carpeta.h"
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
    static_cast<void>(CierraArchivosLogicos());
    ConDiseno::TearDown();
  }
};

TEST_F(ModeloM1, TheFirstUpdateFindsTheAnalysisMeshAndMovesIt) {
  // The load maps the start design: its coordinate variables make the mapping update the shape
  // model, the first update of the model.
  ASSERT_EQ(cargaDiseno(bytesDe(kFixture)), 0) << avisos();
  EXPECT_TRUE(ModeloFormaConstruido());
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
  ASSERT_EQ(BUSCA("VDIS", p), 0);
  dobleMD(p + 1) = 25;
  ActModeloForma();
  ASSERT_EQ(EstadoProceso, 0);
  MCI_KVQZ();
  ASSERT_EQ(EstadoProceso, 0);
  parDiseno();
  int pc = 0;
  ASSERT_EQ(BUSCA("COOR_PC", pc), 0);
  EXPECT_DOUBLE_EQ(dobleMD(pc), 115);
}

TEST_F(ModeloM1, TheAnalysisModelTakesTheNodesOfTheNewMesh) {
  ASSERT_EQ(cargaDiseno(bytesDe(kFixture)), 0) << avisos();
  // Both control points at their lower bound 5: the cell of element 97 is then longer along its
  // other diagonal (the generator splits a cell along Q1Q3 unless it exceeds Q2Q4 by 2 %), so
  // the triangle 69 70 63 of the file becomes 69 70 62.
  parDiseno();
  int p = 0;
  ASSERT_EQ(BUSCA("VDIS", p), 0);
  dobleMD(p + 1) = dobleMD(p + 2) = 5;
  ActModeloForma();
  ASSERT_EQ(EstadoProceso, 0) << errores();
  MCI_KVQZ();
  ASSERT_EQ(EstadoProceso, 0);
  ASSERT_EQ(PONPREF("Pemo", "90"), 0);
  std::string grupo1;
  ASSERT_EQ(NOMBRE("IE", 1, grupo1), 0);
  int n1 = 0, n2 = 0, n3 = 0, palabras = 0, c1 = 0, c2 = 0;
  std::string tipo;
  ASSERT_EQ(TAMANO(grupo1, n1, n2, n3, tipo, palabras), 0);
  std::vector<int> ie(static_cast<std::size_t>(n1 * n2));
  ASSERT_EQ(LECMDE(grupo1, ie), 0);
  ASSERT_EQ(TAMANO("COOR", c1, c2, n3, tipo, palabras), 0);
  std::vector<double> coor(static_cast<std::size_t>(c1 * c2));
  ASSERT_EQ(LECMDD("COOR", coor), 0);
  auto nodo = [&](int e, int k) { return ie[static_cast<std::size_t>((e - 1) + n1 * (k - 1))]; };
  EXPECT_EQ((std::vector<int>{nodo(97, 1), nodo(97, 2), nodo(97, 3), nodo(97, 4)}), (std::vector<int>{69, 70, 62, 69}));
  // Every element of the analysis model is the generated one, counter-clockwise on the moved
  // coordinates; the material and property set stay the file's.
  const int nc = c1;
  ASSERT_EQ(nc, 175);
  for (int e = 1; e <= 288; ++e) {
    const auto& q = malla::comunMalla.el[static_cast<std::size_t>(e)];
    ASSERT_EQ(nodo(e, 1), q.n[1]) << e;
    ASSERT_EQ(nodo(e, 2), q.n[2]) << e;
    ASSERT_EQ(nodo(e, 3), q.n[3]) << e;
    ASSERT_EQ(nodo(e, 4), q.n[1]) << e;
    EXPECT_EQ(nodo(e, 5), 1) << e;
    EXPECT_EQ(nodo(e, 6), 1) << e;
    auto x = [&](int k) { return coor[static_cast<std::size_t>(nodo(e, k) - 1)]; };
    auto y = [&](int k) { return coor[static_cast<std::size_t>(nc + nodo(e, k) - 1)]; };
    EXPECT_GT((x(2) - x(1)) * (y(3) - y(1)) - (x(3) - x(1)) * (y(2) - y(1)), 0.0) << e;
  }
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
  // The first update, at the load's mapping, refuses it: the load stops.
  EXPECT_NE(cargaDiseno(datos), 0);
  EXPECT_EQ(EstadoProceso, 1);
  const std::string err = errores();
  EXPECT_NE(err.find("La malla generada no coincide con la del modelo de análisis"), std::string::npos) << err;
  EXPECT_NE(err.find("elemento 1: nudos generados"), std::string::npos) << err;
}

TEST_F(ModeloM1, ThePlainEvaluationOfTheDriversUpdatesTheShapeAndAnalyses) {
  // The frame's order arrays first, as a load makes them.
  ASSERT_EQ(frame::PasoPropio("OpcionesOptimizacion", ""), 0);
  ASSERT_EQ(cargaDiseno(bytesDe(kFixture)), 0) << avisos();
  int estado = 0;
  MP_OPTIM("EVAL_FUNC", estado);
  ASSERT_EQ(estado, 0) << errores();
  EXPECT_EQ(malla::comunMalla.NNOD, 175);
  EXPECT_EQ(malla::comunMalla.NELE, 288);
}

// The program run headless on the file: loaded (the shape update of its start design) and analysed.
TEST(ModeloM1Programa, LoadedAndAnalysedHeadless) {
  CarpetaTemporal dir;
  escribeBytes(dir.archivo("m1.kvz"), bytesDe(kFixture));
  ASSERT_EQ(ejecutaKorvane(dir, "m1.kvz", "40120\n40124\n"), 0);
  const std::string gen = utf8ACp1252(bytesDe(dir.archivo("fichgen.rst")));
  EXPECT_EQ(gen.find(" TITULO \"   Modelo"), 0u) << gen.substr(0, 200);
  const std::string rst = utf8ACp1252(bytesDe(dir.archivo("m1.rst")));
  EXPECT_NE(rst.find(" Número de nudos . . . . . . . . . . . . . . .   175\n"), std::string::npos) << rst.substr(0, 600);
  EXPECT_EQ(bytesDe(dir.archivo("m1.err")).find("ERROR"), std::string::npos) << bytesDe(dir.archivo("m1.err"));
}

}  // namespace
}  // namespace korvane::prueba
