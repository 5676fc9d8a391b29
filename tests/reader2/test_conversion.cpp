// The whole second half of the model read on example files, and the conversion of the model
// into the program-side arrays.
#include <cmath>

#include "entorno.h"

namespace korvane::prueba {
namespace {

using V = std::vector<int>;
using D = std::vector<double>;

class Conversion : public Lector2 {
 protected:
  void leeTodo() {
    MLELEM();
    ASSERT_EQ(EstadoProceso, 0) << avisosArchivo() << errores();
    MLCARG();
    ASSERT_EQ(EstadoProceso, 0) << avisosArchivo() << errores();
    MLCOMB();
    MLENVO();
    ASSERT_EQ(EstadoProceso, 0) << avisosArchivo() << errores();
    MCI_QZKV();
    ASSERT_EQ(EstadoProceso, 0) << avisosArchivo() << errores();
  }
  static D compartidoD(const char* n) { return enCompartido([n] { return dobles(n); }); }
  static V compartidoE(const char* n) { return enCompartido([n] { return enteros(n); }); }
  static bool compartidoHay(const char* n) { return enCompartido([n] { return hay(n); }); }
};

TEST_F(Conversion, CelosiaTriangular) {
  // The node table in another order than the numbers: 3, 1, 2.
  nudos({{3, {4, 3, 0}}, {1, {0, 0, 0}}, {2, {4, 0, 0}}});
  datosDe("truss2d.kvz");
  leeTodo();
  EXPECT_EQ(compartidoD("COOR"), (D{0, 4, 4, 0, 0, 3, 0, 0, 0}));
  EXPECT_EQ(enCompartido([] { return forma("INFE"); }), (std::array<int, 3>{3, 6, 1}));
  EXPECT_EQ(compartidoE("INFE"), (V{1, 2, 1, 2, 3, 3, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(compartidoD("CADY"), (D{0, 1, 0, 4, 0, 7, 0, 0, 0}));
  EXPECT_FALSE(compartidoHay("LIBE"));
  // A second conversion (as after a nonlinear increment) overwrites the same arrays.
  int antes = 0, despues = 0;
  enCompartido([&] { return BUSCA("INFE", antes); });
  MCI_QZKV();
  enCompartido([&] { return BUSCA("INFE", despues); });
  EXPECT_EQ(antes, despues);
  EXPECT_EQ(EstadoProceso, 0);
}

TEST_F(Conversion, Placa) {
  nudos({{1, {0, 0, 0}}, {2, {1, 0, 0}}, {3, {2, 0, 0}},
         {4, {0, 1, 0}}, {5, {1, 1, 0}}, {6, {2, 1, 0}}});
  datosDe("plate.kvz");
  leeTodo();
  EXPECT_EQ(Contadores.NECS, 1);
  EXPECT_EQ(enteros("TICA"), (V{2, 0, 0, 0, 0, 0}));
  EXPECT_EQ(enteros("NC01"), (V{3, 6}));
  EXPECT_EQ(dobles("FN01"), (D{5, 0, 0, 0, 0, 0, 5, 0, 0, 0, 0, 0}));
  EXPECT_EQ(compartidoE("INFE"), (V{1, 2, 2, 3, 5, 6, 4, 5, 1, 1, 1, 1, 0, 0, 0, 0}));
  EXPECT_FALSE(compartidoHay("CADY"));
  EXPECT_FALSE(compartidoHay("LIBE"));
  EXPECT_EQ(compartidoD("COOR"), (D{0, 1, 2, 0, 1, 2, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0}));
}

// Node numbers with gaps: the program-side rows run up to the highest number, every node
// in the row of its number.
TEST_F(Conversion, NudosNumerados10_20_30) {
  nudos({{30, {3, 0, 1}}, {10, {1, 0, 0}}, {20, {2, 5, 0}}});
  datos(">ELEMENTOS\nGRUPO BNA\n1 10 20 1 1\n2 20 30 1 1\n>CARGAS\nESTADO\nCARGAS EN NUDOS\n"
        "20 0 -1\n>FIN\n");
  leeTodo();
  const D c = compartidoD("COOR");
  ASSERT_EQ(enCompartido([] { return forma("COOR"); }), (std::array<int, 3>{30, 3, 1}));
  for (int n = 1; n <= 30; ++n) {
    const std::array<double, 3> esperado = n == 10   ? std::array<double, 3>{1, 0, 0}
                                           : n == 20 ? std::array<double, 3>{2, 5, 0}
                                           : n == 30 ? std::array<double, 3>{3, 0, 1}
                                                     : std::array<double, 3>{0, 0, 0};
    for (int k = 0; k < 3; ++k) EXPECT_EQ(c[n - 1 + 30 * k], esperado[k]) << n << " " << k;
  }
  EXPECT_EQ(compartidoE("INFE"), (V{10, 20, 20, 30, 1, 1, 1, 1, 0, 0, 0, 0}));
  EXPECT_EQ(enteros("NC01"), (V{20}));
  // sqrt(1 + 25) and sqrt(1 + 25 + 1).
  const D l = dobles("LONG");
  EXPECT_DOUBLE_EQ(l[0], std::sqrt(26.0));
  EXPECT_DOUBLE_EQ(l[1], std::sqrt(27.0));
}

// A model of bars and plane elements: the element table is as wide as the widest group, and
// each row holds its own group's record.
TEST_F(Conversion, BarrasYElementosPlanos) {
  nudos({{1, {0, 0, 0}}, {2, {1, 0, 0}}, {3, {1, 1, 0}}, {4, {0, 1, 0}}});
  datos(">ELEMENTOS\nGRUPO BNA\n1 1 3 2 1\nGRUPO EPTP\n2 1 2 3 4 1 2\n>FIN\n");
  leeTodo();
  EXPECT_EQ(enCompartido([] { return forma("INFE"); }), (std::array<int, 3>{2, 8, 1}));
  // Columns of bar 1: 1 3 2 1 0 0 (then zeros); of plane element 2: 1 2 3 4 1 2 0 0.
  EXPECT_EQ(compartidoE("INFE"), (V{1, 1, 3, 2, 2, 3, 1, 4, 0, 1, 0, 2, 0, 0, 0, 0}));
  const D cady = compartidoD("CADY");
  ASSERT_EQ(cady.size(), 6u);
  EXPECT_EQ(cady[0], 0);  // (0,0,0)-(1,1,0): d = 2 along Y
  EXPECT_EQ(cady[2], 2);
}

TEST_F(Conversion, SinModelo) {
  datos(">FIN\n");
  MCI_QZKV();
  EXPECT_EQ(EstadoProceso, 1);
  const std::string a = avisosArchivo();
  EXPECT_TRUE(en(a, "El modelo no tiene nudos que convertir\nEn la conversión del modelo")) << a;
  EXPECT_TRUE(en(a, "El modelo no tiene elementos que convertir")) << a;
}

TEST_F(Conversion, GrupoSinConectividad) {
  datos(">FIN\n");
  nudosEnLinea(2);
  int p = 0;
  ASSERT_EQ(CREA("IGRU", "E", 4, 1, 1, p), 0);
  enteroMD(p) = 1, enteroMD(p + 1) = 1, enteroMD(p + 3) = 2;
  Contadores.NGE = 1;
  Contadores.NE = 1;
  MCI_QZKV();
  EXPECT_EQ(EstadoProceso, 1);
  EXPECT_TRUE(en(errores(), "Faltan datos de PEMO, para convertir")) << errores();
  EXPECT_TRUE(en(avisosArchivo(), "En la conversión del modelo")) << avisosArchivo();
}

}  // namespace
}  // namespace korvane::prueba
