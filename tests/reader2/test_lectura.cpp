// The whole model read by the model reader, with the managers of this half in the driver.
#include <cmath>

#include "analysis/analysis.h"
#include "input/modelo2.h"
#include "reader/entorno.h"

namespace korvane::prueba {
namespace {

using V = std::vector<int>;
using D = std::vector<double>;

// Fixture for whole-model tests: cargaDe or carga reads a model and returns its status, analiza
// optionally solves it, and the array helpers then expose the stored results for comparison with
// literal values.
class Lectura : public ConModelo {
 protected:
  void SetUp() override {
    ConModelo::SetUp();
    RegistraLectorModelo2();
  }
  int cargaDe(const char* fixture) {
    return carga(bytesDe(std::string(KORVANE_TEST_DATA) + "/reader2/" + fixture));
  }
  void TearDown() override {
    // Runs after every test, including those that never call analiza, so the closing status is
    // discarded instead of being asserted.
    static_cast<void>(CierraArchivosLogicos());
    ConModelo::TearDown();
  }
  // The menu's analysis of the model read.
  void analiza() {
    ASSERT_EQ(IniArchivosLogicos(), 0);
    AvisosAnalisis = AvisosPivote = 1;
    LimiteMatrizMemoria = 60000;
    PonPresupuestoMemoriaAnalisis(-1);
    // Cleared here so that the check after PEMOAN reports on the analysis alone and not on a state
    // left by earlier steps.
    EstadoProceso = 0;
    ASSERT_EQ(OrdenAnalisis("ANALISIS"), 0);
    PEMOAN(1);
    ASSERT_EQ(EstadoProceso, 0) << avisos() << errores();
    parModelo();
  }
  // A program-side array, seen under the shared pair.
  template <class T, int (*lee)(std::string_view, std::span<T>)>
  static std::vector<T> compartidos(const char* nombre) {
    // The #### pair stays selected on return, because nothing here puts the earlier one back. A
    // test that needs arrays of another pair reads them before its first call.
    EXPECT_EQ(PONPREF("####", "####"), 0);
    int n1 = 0, n2 = 0, n3 = 0, w = 0;
    std::string t;
    // An array that cannot be sized gives an empty vector, so the caller's comparison fails
    // instead of reading storage that does not exist.
    if (TAMANO(nombre, n1, n2, n3, t, w) != 0) return {};
    std::vector<T> v(n1 * n2 * n3);
    EXPECT_EQ(lee(nombre, v), 0);
    return v;
  }
  static D compartido(const char* nombre) { return compartidos<double, LECMDD>(nombre); }
  static V compartidoE(const char* nombre) { return compartidos<int, LECMDE>(nombre); }
};

TEST_F(Lectura, CelosiaTriangular) {
  ASSERT_EQ(cargaDe("truss2d.kvz"), 0) << avisos() << errores();
  const auto& c = Contadores;
  EXPECT_EQ(c.NU, 3);
  EXPECT_EQ(c.NE, 3);
  EXPECT_EQ(c.NECS, 1);
  EXPECT_EQ(enteros("IGRU"), (V{1, 3, 0, 2}));
  EXPECT_EQ(dobles("LONG"), (D{4, 3, 5}));
  EXPECT_EQ(enteros("NC01"), (V{3}));
  EXPECT_EQ(dobles("FN01"), (D{10, -20, 0, 0, 0, 0}));
  // Arrays come out flat with the first index running fastest: the x of the three nodes (0, 4, 4),
  // then their y (0, 0, 3), then their z.
  EXPECT_EQ(compartido("COOR"), (D{0, 4, 4, 0, 0, 3, 0, 0, 0}));
  EXPECT_EQ(compartidoE("INFE"), (V{1, 2, 1, 2, 3, 3, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(flagsModelo.SinElementos, 1);
}

// The triangle truss read from its file and analysed: the statically determinate values
// u3 = (1/1500, -11/28000), N12 = 0, N23 = -27.5, N13 = 12.5 (hand calculation, EA = 2.1e5).
TEST_F(Lectura, CelosiaTriangularAnalizada) {
  ASSERT_EQ(cargaDe("truss2d.kvz"), 0) << avisos() << errores();
  analiza();
  const V necu = enteros("NECU"), nudi = enteros("NUDI");
  const D de = dobles("DE01"), es = dobles("ES01");
  // NUDI turns the node number into a row of NECU, and each degree of freedom j skips NU entries.
  // With NU = 3 and node 3 in row 3, j = 2 reads index 3 - 1 + 3 = 5. The equation returned counts
  // from 1, hence the further - 1 when indexing DE01.
  auto ecuacion = [&](int n, int j) { return necu[nudi[n - 1] - 1 + Contadores.NU * (j - 1)]; };
  EXPECT_NEAR(de[ecuacion(3, 1) - 1], 1.0 / 1500, 1e-12);
  EXPECT_NEAR(de[ecuacion(3, 2) - 1], -11.0 / 28000, 1e-12);
  // One value is taken per bar, four entries apart starting at index 2: bar 2 is at 2 + 4 = 6.
  const double axil[3] = {es[2], es[6], es[10]};
  EXPECT_NEAR(axil[0], 0.0, 1e-9);
  EXPECT_NEAR(axil[1], -27.5, 1e-9);
  EXPECT_NEAR(axil[2], 12.5, 1e-9);
}

// The plane-stress patch of two squares under a traction of 1000 (E = 2e8, nu = 0.3,
// t = 0.01): ux = sigma L / E = 1e-5 at x = 2, uy = -nu sigma h / E = -1.5e-6 at y = 1.
TEST_F(Lectura, PlacaAnalizada) {
  ASSERT_EQ(cargaDe("plate.kvz"), 0) << avisos() << errores();
  analiza();
  const V necu = enteros("NECU"), nudi = enteros("NUDI");
  const D de = dobles("DE01");
  auto u = [&](int n, int j) {
    const int q = necu[nudi[n - 1] - 1 + Contadores.NU * (j - 1)];
    // Only a positive entry is an equation with a place in DE01; any other counts as zero
    // displacement, and indexing with it would fall outside the vector.
    return q > 0 ? de[q - 1] : 0.0;
  };
  // Uniform stress gives displacements linear in x and y, so only rounding error is expected:
  // 1e-15 is about 1e-10 of the 1e-5 compared.
  for (int n : {3, 6}) EXPECT_NEAR(u(n, 1), 1.0e-5, 1e-15) << n;
  for (int n : {4, 5, 6}) EXPECT_NEAR(u(n, 2), -1.5e-6, 1e-15) << n;
}

TEST_F(Lectura, PlacaGeneradaEnDosDirecciones) {
  ASSERT_EQ(cargaDe("plate.kvz"), 0) << avisos() << errores();
  EXPECT_EQ(enteros("IGRU"), (V{3, 2, 1, 4}));
  EXPECT_EQ(dobles("LONG"), (D{1, 1}));
  EXPECT_EQ(enteros("NC01"), (V{3, 6}));
  EXPECT_EQ(compartido("COOR"), (D{0, 1, 2, 0, 1, 2, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0}));
}

TEST_F(Lectura, NudosNumerados10_20_30) {
  // The nodes are given out of order and with gaps, so the test shows that rows follow the node
  // number and not the order of reading.
  ASSERT_EQ(carga(kControl + ">COORDENADAS\n30 3 0 1\n10 1 0 0\n20 2 5 0\n"
                             ">RESTRICCIONES\nTODO GX GY GZ\n10 DX DY DZ\n30 DX DY DZ\n"
                             ">MATERIALES\n1 2.1E8 0 0.3\n>PROPIEDADES\n1 1.0E-3\n"
                             ">ELEMENTOS\nGRUPO BNA\n1 10 20 1 1\n2 20 30 1 1\n"
                             ">CARGAS\nESTADO\nCARGAS EN NUDOS\n20 0 -1\n>FIN\n"),
            0)
      << avisos() << errores();
  const D c = compartido("COOR");
  // The highest number sets the size, 30 rows by 3 coordinates, although only three nodes exist.
  // Asserted first because the loop indexes up to 89.
  ASSERT_EQ(c.size(), 90u);
  for (int n = 1; n <= 30; ++n) {
    const std::array<double, 3> e = n == 10   ? std::array<double, 3>{1, 0, 0}
                                    : n == 20 ? std::array<double, 3>{2, 5, 0}
                                    : n == 30 ? std::array<double, 3>{3, 0, 1}
                                              : std::array<double, 3>{0, 0, 0};
    // Node 20 has its y (k = 1) at 19 + 30 = 49, which must hold 5; numbers never defined must
    // hold zeros.
    for (int k = 0; k < 3; ++k) EXPECT_EQ(c[n - 1 + 30 * k], e[k]) << n;
  }
  // Connectivity keeps the node numbers of the data, 10, 20 and 30, without renumbering them 1 to
  // 3.
  EXPECT_EQ(compartidoE("INFE"), (V{10, 20, 20, 30, 1, 1, 1, 1, 0, 0, 0, 0}));
  // Bar 2 runs from (2,5,0) to (3,0,1), so its squared length is 1 + 25 + 1 = 27.
  EXPECT_DOUBLE_EQ(dobles("LONG")[1], std::sqrt(27.0));
}

TEST_F(Lectura, SeccionesAusentesNoDesplazanLaLectura) {
  // No element section between the properties and the loads: the load section is still read
  // from its own title.
  ASSERT_EQ(carga(kControl + ">COORDENADAS\n1 0 0 0\n2 1 0 0\n>CARGAS\nESTADO\nCARGAS EN NUDOS\n"
                             "2 5\n>FIN\n"),
            0)
      << avisos();
  EXPECT_EQ(enteros("NC01"), (V{2}));
  // The missing section only warns: the status above is still 0.
  EXPECT_TRUE(hayAviso("No se ha encontrado la instrucción >ELEMENTOS"));
}

TEST_F(Lectura, ErroresParanLaLectura) {
  EXPECT_EQ(carga(kControl + ">COORDENADAS\n1 0 0 0\n2 1 0 0\n>ELEMENTOS\nGRUPO BNA\n"
                             "1 1 3 1 1\n>FIN\n"),
            1);
  // Both messages are required: the specific one naming node 3, beyond the two defined, and the
  // general one that closes the failed reading.
  EXPECT_TRUE(hayAviso("El nudo 3 del elemento no está definido"));
  EXPECT_TRUE(hayAviso("** ERROR ** En la lectura de datos de análisis"));
}

}  // namespace
}  // namespace korvane::prueba
