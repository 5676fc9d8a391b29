// The loads layer and the nodal forces and reactions of the model window, fed back through GL
// under a known orthographic projection (0.01 model units a pixel). The model of the fixture
// has a box of 6 x 4, so the reference length is D = 0.4 x (6 + 4) / 2 = 2: the largest nodal
// force is drawn 0.25 D = 0.5 long, the largest nodal moment as an arc of radius D / 12, the
// largest element force 0.125 D = 0.25 long, self weight D / 5 = 0.4 long.
#include "capas_prueba.h"
#include "view/vista_interno.h"

namespace korvane::prueba {
namespace {

constexpr double Tol = 0.02;  // two pixels

bool cerca(const P3& a, const P3& b, double tol = Tol) { return distancia(a, b) <= tol; }

class Cargas : public ConCapas {
 protected:
  void SetUp() override {
    ConCapas::SetUp();
    cargaModelo("capas/cargas.kvz");
    ASSERT_NEAR(OpcionesDibujo.LongitudReferencia, 2.0, 1e-12);
  }
  // The tips near a point.
  std::vector<P3> puntasCerca(const Capa& c, P3 p, double r = Tol) {
    return c.puntasEn({p.x - r, p.y - r, p.z - r}, {p.x + r, p.y + r, p.z + r});
  }
};

// State 1: FY = -10 and FZ = -4 at node 3 (6, 4); FZ = -6 and MZ = 2 at node 2 (6, 0).
// Force factor (1.5 D / 6) / 10 = 0.05: the FY arrow runs from (6, 4.5) down to the node, the
// FZ arrow 0.2 long. Moment factor (1.5 D / 18) / 2: radius 1 / 6.
TEST_F(Cargas, NodalForcesEndAtTheirNodesScaledByTheLargest) {
  const Capa c = cargas(1);
  ASSERT_EQ(EstadoProceso, 0);
  // FY: tip at the node, the body between 4 and 4.5 along x = 6.
  ASSERT_EQ(puntasCerca(c, {6, 4, 0}).size(), 1u) << "the tips of FY and FZ meet at node 3";
  const auto fy = c.en({5.9, 4.001, -0.001}, {6.1, 5, 0.001});
  ASSERT_FALSE(fy.empty());
  EXPECT_NEAR(mayor(fy, &P3::y), 4.5, Tol);
  // FZ = -4: from z = 0.2 down to the node.
  const auto fz = c.en({5.9, 3.9, 0.001}, {6.1, 4.1, 1});
  ASSERT_FALSE(fz.empty());
  EXPECT_NEAR(mayor(fz, &P3::z), 0.2, Tol);
  // The values at the tails.
  const P3* v = c.lugar("-10");
  ASSERT_NE(v, nullptr);
  EXPECT_TRUE(cerca(*v, alLado({6, 4.5, 0}))) << v->x << " " << v->y;
  // The colour of the largest force is the top or bottom of the load range.
  const int col = colorDe(-10);
  bool visto = false;
  for (const auto& q : fy) visto = visto || Retro::esColor(q.v, col);
  EXPECT_TRUE(visto);
}

// MZ = 2 > 0 at node 2: fifteen chords of 1.5 pi / 14 from +X turning towards +Y, about
// 289 degrees; the head on the fifteenth ends at angle 15 x 1.5 pi / 14.
TEST_F(Cargas, NodalMomentIsAnArcOfFifteenChordsWithItsHeadOnTheLast) {
  const Capa c = cargas(1);
  const double R = 1.0 / 6.0, t = 15 * 1.5 * 3.14159265358979 / 14;
  EXPECT_NEAR(t * 180 / 3.14159265358979, 289.3, 0.1);
  const P3 cabeza{6 + R * std::cos(t), R * std::sin(t), 0};
  EXPECT_EQ(puntasCerca(c, cabeza).size(), 1u) << cabeza.x << " " << cabeza.y;
  // Every point of the arc (outside the node's own FZ arrow) lies about R from the node.
  const auto arco = c.en({5.6, -0.4, -0.05}, {6.4, 0.4, 0.05});
  int fuera = 0, sobre = 0;
  for (const auto& q : arco) {
    if (q.tipo != gl::FB_POLYGON) continue;  // the value's glyphs
    const double r = std::hypot(q.p.x - 6, q.p.y);
    if (r < 0.05) continue;  // the FZ arrow seen end on
    if (std::fabs(r - R) > 0.07) {  // the head's base is about 6.5 pixels across
      ++fuera;
      ADD_FAILURE() << q.p.x << " " << q.p.y << " " << q.p.z;
    } else {
      ++sobre;
    }
  }
  EXPECT_GT(sobre, 30);
  EXPECT_EQ(fuera, 0);
  // Nothing of the arc past its end: the start (angle 0) is drawn, the gap before it is not.
  EXPECT_FALSE(c.en({6 + R - 0.03, -0.03, -0.05}, {6 + R + 0.03, 0.0, 0.05}).empty());
  const double g = -10 * 3.14159265358979 / 180;  // 10 degrees below +X: in the gap
  EXPECT_TRUE(c.en({6 + R * std::cos(g) - 0.005, R * std::sin(g) - 0.005, -0.05},
                   {6 + R * std::cos(g) + 0.005, R * std::sin(g) + 0.005, 0.05})
                  .empty());
}

// The enlarge command once: every symbol 1.25 times longer; reduce and reset bring it back.
TEST_F(Cargas, SymbolCommandsScaleTheLengthsByAQuarterAndReset) {
  auto cola = [&] {
    const Capa c = cargas(1);
    return mayor(c.en({5.9, 4.001, -0.001}, {6.1, 6, 0.001}), &P3::y) - 4;
  };
  EXPECT_NEAR(cola(), 0.5, Tol);
  orden(OrdenAmpliarSimbolos);
  EXPECT_NEAR(EscalasCargas.MultCargas, 1.25f, 1e-6);
  EXPECT_NEAR(cola(), 0.625, Tol);
  orden(OrdenAmpliarSimbolos);
  EXPECT_NEAR(cola(), 0.78125, Tol);
  orden(OrdenReducirSimbolos);
  EXPECT_NEAR(cola(), 0.625, Tol);
  orden(OrdenSimbolosIniciales);
  EXPECT_NEAR(cola(), 0.5, Tol);
  EXPECT_FLOAT_EQ(EscalasCargas.MultDiagramas, 1.0f);
}

// State 2, self weight (0, 0, -1): one arrow D / 5 = 0.4 long ending at the box centre (3, 2, 0),
// pointing down z, its value -1 written beside its middle (seen end on, clear of its head).
TEST_F(Cargas, SelfWeightIsOneArrowEndingAtTheBoxCentre) {
  const Capa c = cargas(2);
  ASSERT_EQ(EstadoProceso, 0);
  ASSERT_EQ(c.puntas.size(), 1u);
  EXPECT_TRUE(cerca(c.puntas[0], {3, 2, 0})) << c.puntas[0].x << " " << c.puntas[0].y << " " << c.puntas[0].z;
  EXPECT_NEAR(mayor(c.puntos, &P3::z), 0.4, Tol);
  EXPECT_NEAR(menor(c.puntos, &P3::z), 0.0, Tol);
  const P3* v = c.lugar("-1");
  ASSERT_NE(v, nullptr);
  EXPECT_TRUE(alLadoFuera(*v, {3, 2, 0.2})) << v->x << " " << v->y;
}

// State 8 = 1.5 x state 1 - 1 x state 6. The nodal factor is (1.5 D / 6) / 15 times 1.5: the
// same 0.5 for FY = -10. State 6's point force Fy = -5 at 2 m on bar 1 (factor (0.75 D / 6) / 5
// = 0.05) times -1: reversed, from (2, -0.25) up to the bar, coloured by its stored value.
TEST_F(Cargas, CombinedStateDrawsItsStatesTimesTheirCoefficients) {
  const Capa sola = cargas(6);
  auto puntual = [](const Capa& c) { return c.en({1.9, -0.5, -0.05}, {2.1, 0.5, 0.05}); };
  const auto p6 = puntual(sola);
  ASSERT_FALSE(p6.empty());
  EXPECT_NEAR(mayor(p6, &P3::y), 0.25, Tol);
  EXPECT_NEAR(menor(p6, &P3::y), 0.0, Tol);

  const Capa c = cargas(8);
  ASSERT_EQ(EstadoProceso, 0);
  const auto p8 = puntual(c);
  ASSERT_FALSE(p8.empty());
  EXPECT_NEAR(menor(p8, &P3::y), -0.25, Tol);
  EXPECT_NEAR(mayor(p8, &P3::y), 0.0, Tol);
  EXPECT_EQ(puntasCerca(c, {2, 0, 0}).size(), 1u);
  const int col = colorDe(-5);
  bool visto = false;
  for (const auto& q : p8) visto = visto || Retro::esColor(q.v, col);
  EXPECT_TRUE(visto);
  EXPECT_NEAR(mayor(c.en({5.9, 4.001, -0.001}, {6.1, 6, 0.001}), &P3::y), 4.5, Tol);
  // The value written is the stored one times its coefficient.
  EXPECT_NE(c.lugar("-15"), nullptr);
  EXPECT_NE(c.lugar("5"), nullptr);
}

// State 9 = state 1 + 1e-7 x state 6: state 6 is not drawn; an envelope draws an empty list,
// whatever was shown before.
TEST_F(Cargas, NegligibleCoefficientsAndEnvelopesDrawNothingOfTheirStates) {
  const Capa c = cargas(9);
  ASSERT_EQ(EstadoProceso, 0);
  EXPECT_TRUE(c.en({0.5, -1, -1}, {5.5, 1, 1}).empty());
  EXPECT_FALSE(c.en({5.9, 4.001, -0.001}, {6.1, 6, 0.001}).empty());
  const Capa e = cargas(10);
  EXPECT_EQ(EstadoProceso, 0);
  EXPECT_EQ(e.primitivas, 0);
  EXPECT_TRUE(e.textos.empty());
}

// State 3, qz = -5 over bar 1 (L = 6 m, mkN). With the multiplier 2.5 the factor is
// (0.75 x 2.5 x 2 / 6) / 5 = 0.125, (|q1| + |q2|) f = 1.25 >= 1 m: a station a metre, 7 arrows
// from z = 0.625 down to the bar, one load line along their tails, the value at station 3.
TEST_F(Cargas, UniformLoadHasAStationAMetreJoinedByItsLoadLine) {
  EscalasCargas.MultCargas = 2.5f;
  const Capa c = cargas(3);
  ASSERT_EQ(EstadoProceso, 0);
  for (int x = 0; x <= 6; ++x) EXPECT_EQ(puntasCerca(c, {double(x), 0, 0}).size(), 1u) << x;
  EXPECT_EQ(c.puntas.size(), 7u);
  EXPECT_NEAR(mayor(c.puntos, &P3::z), 0.625, Tol);
  // The load line: one body along the tails from one end of the bar to the other.
  EXPECT_TRUE(c.une({0, 0, 0.625}, {6, 0, 0.625}, 0.03));
  ASSERT_EQ(c.textos.size(), 1u);
  const P3* v = c.lugar("-5");
  ASSERT_NE(v, nullptr);
  EXPECT_TRUE(alLadoFuera(*v, {2, 0, 0.3125})) << v->x << " " << v->y << " " << v->z;
}

// State 4, a triangle rising to qy = 4 over bar 1: factor 0.25 / 4, spacing
// min(1, 4 x 0.0625) = 0.25, so 15 stations; the first (value 0) has no arrow. The last arrow
// runs from (6, -0.25) up to the bar.
TEST_F(Cargas, RisingTriangleHasNoArrowAtItsZeroEnd) {
  const Capa c = cargas(4);
  ASSERT_EQ(EstadoProceso, 0);
  EXPECT_EQ(c.puntas.size(), 14u);
  EXPECT_TRUE(puntasCerca(c, {0, 0, 0}).empty());
  EXPECT_EQ(puntasCerca(c, {6, 0, 0}).size(), 1u);
  EXPECT_NEAR(menor(c.en({5.95, -1, -1}, {6.05, 1, 1}), &P3::y), -0.25, Tol);
  ASSERT_EQ(c.textos.size(), 1u);
  EXPECT_NE(c.lugar("4"), nullptr);
}

// State 5, end loads Fy = 3 at both ends of bar 3 (6, 4) -> (0, 4): inset 0.05 L = 0.3, each
// arrow centred on the bar's axis, f q = 0.25 long (factor (0.75 D / 6) / 3).
TEST_F(Cargas, EndLoadsStandInsetAndCentredOnTheAxis) {
  const Capa c = cargas(5);
  ASSERT_EQ(EstadoProceso, 0);
  EXPECT_EQ(c.puntas.size(), 2u);
  for (double x : {5.7, 0.3}) {
    const auto a = c.en({x - 0.06, 3.5, -0.1}, {x + 0.06, 4.5, 0.1});
    ASSERT_FALSE(a.empty()) << x;
    EXPECT_NEAR(menor(a, &P3::y), 3.875, Tol) << x;
    EXPECT_NEAR(mayor(a, &P3::y), 4.125, Tol) << x;
  }
  EXPECT_EQ(c.textos.size(), 2u);
}

// State 7, 50 degrees on bar 2: one thick bar from node 2 to node 3 in the thermal range.
TEST_F(Cargas, ThermalLoadIsAThickBarAlongItsElement) {
  const Capa c = cargas(7);
  ASSERT_EQ(EstadoProceso, 0);
  ASSERT_FALSE(c.puntos.empty());
  EXPECT_TRUE(c.puntas.empty());
  EXPECT_NEAR(menor(c.puntos, &P3::y), 0.0, Tol);
  EXPECT_NEAR(mayor(c.puntos, &P3::y), 4.0, Tol);
  EXPECT_NEAR(menor(c.puntos, &P3::x), 6.0 - 0.045, 0.01);
  EXPECT_NE(c.lugar("50"), nullptr);
  // The thermal range (its slot follows "CARG"): 0 to the largest positive value.
  EXPECT_DOUBLE_EQ(RangoColores.VMaxRango[9], 50.0);
  EXPECT_DOUBLE_EQ(RangoColores.VMinRango[9], 0.0);
}

// The loads of one node or one element of one state drawn alone, with the factors of the last
// drawing of the layer, times the state's coefficient: node 3 of state 1 (FY = -10 at a factor
// of 0.05) by 1.5 is an arrow from y = 4 + 1.5 x 0.5 = 4.75 with the value -15, and nothing of
// node 2; bar 1 of state 3 (qz = -5, a station a metre with the multiplier 2.5) its 7 arrows up
// to z = 0.625, bar 2 nothing; bar 2 of state 7 (50 degrees) by 2 its thick bar from y = 0 to 4
// with the value 100, bar 1 nothing.
TEST_F(Cargas, OneNodeOrOneElementDrawnAlone) {
  auto solo = [&](const std::function<void()>& dibujo) {
    const unsigned lista = gl::GenLists(1);
    Capa c = compila(
        [&] {
          gl::NewList(lista, gl::COMPILE);
          dibujo();
          gl::EndList();
        },
        lista);
    gl::DeleteLists(lista, 1);
    EXPECT_EQ(EstadoProceso, 0);
    return c;
  };
  cargas(1);
  const Capa n3 = solo([] { RepCargasNudos(3, 1, 1.5); });
  EXPECT_EQ(puntasCerca(n3, {6, 4, 0}).size(), 1u);
  EXPECT_NEAR(mayor(n3.en({5.9, 4.001, -0.001}, {6.1, 6, 0.001}), &P3::y), 4.75, Tol);
  EXPECT_NE(n3.lugar("-15"), nullptr);
  EXPECT_TRUE(n3.en({5.5, -0.5, -1}, {6.5, 0.5, 1}).empty()) << "nothing of node 2";

  EscalasCargas.MultCargas = 2.5f;
  cargas(3);
  const Capa b1 = solo([] { RepCargasElementos(1, 3, 1.0); });
  EXPECT_EQ(b1.puntas.size(), 7u);
  EXPECT_NEAR(mayor(b1.puntos, &P3::z), 0.625, Tol);
  EXPECT_EQ(solo([] { RepCargasElementos(2, 3, 1.0); }).primitivas, 0);
  EscalasCargas.MultCargas = 1.0f;

  cargas(7);
  const Capa t2 = solo([] { RepCargasTermicas(2, 7, 2.0); });
  ASSERT_FALSE(t2.puntos.empty());
  EXPECT_NEAR(menor(t2.puntos, &P3::y), 0.0, Tol);
  EXPECT_NEAR(mayor(t2.puntos, &P3::y), 4.0, Tol);
  EXPECT_NE(t2.lugar("100"), nullptr);
  EXPECT_EQ(solo([] { RepCargasTermicas(1, 7, 1.0); }).primitivas, 0);
}

TEST_F(Cargas, LoadsHiddenCompileNothingNewAndUnknownWordsAreReported) {
  float f = 7.0f;
  char eje = '?';
  int ok = 0;
  FactoresRepCargas(f, "QQ", eje, ok);
  EXPECT_EQ(ok, 1);
  EXPECT_EQ(f, 7.0f);
  EXPECT_EQ(eje, '?');
  EXPECT_NE(avisos("cargas").find(" Función: QQ   no implementada"), std::string::npos);
  FactoresRepCargas(f, "VGRA", eje, ok);
  EXPECT_EQ(eje, 'A');
  EXPECT_FLOAT_EQ(f, 0.4f);
}

// ---- Nodal forces and reactions of the analysis ---------------------------------------------

// The frame of the examples (box 6 x 4, D = 2) after its analysis. Gravity (state 2, 50 kN
// down at both top nodes) is carried by the two feet, FY = +50 each: factor (1.5 D / 6) / 50,
// arrows from 0.5 below each foot up to it, the value at the node. The wind of state 1 (10 kN
// along +X at the top) is shared by the two equal columns: FX = -5 at each foot.
class Reacciones : public ConCapas {
 protected:
  void SetUp() override {
    ConCapas::SetUp();
    carga(ejemplo("portico.kvz"));
    ASSERT_EQ(gl::WglSelect(1, Mp_Ventanas.hModelo[0], 2), 0);
    EstadoInterfaz.modeloSolido = 1;
    EstadoInterfaz.modeloLineas = 0;
    orden(40120);
    ASSERT_EQ(EstadoProceso, 0);
    OpcionesDibujo.ValoresResultados = 1;
  }
  Capa reacciones(int componente, int estado) {
    OpcionesDibujo.EstadoCarga = estado;
    orden(OrdenMapaReacciones + componente);
    EXPECT_EQ(EstadoInterfaz.TipoMapa, "REAC");
    EstadoInterfaz.modeloSolido = 1;
    EstadoInterfaz.modeloLineas = 0;
    return compila([] { DiagramasModelo("Activos"); }, ListaDiagramas);
  }
};

TEST_F(Reacciones, VerticalReactionsPointUpIntoTheFeetScaledByTheLargest) {
  const Capa c = reacciones(2, 2);
  ASSERT_EQ(EstadoProceso, 0);
  for (double x : {0.0, 6.0}) {
    const auto a = c.en({x - 0.1, -1, -1}, {x + 0.1, -0.001, 1});
    ASSERT_FALSE(a.empty()) << x;
    EXPECT_NEAR(menor(a, &P3::y), -0.5, Tol) << x;
    EXPECT_EQ(c.puntasEn({x - Tol, -Tol, -Tol}, {x + Tol, Tol, Tol}).size(), 1u) << x;
  }
  EXPECT_EQ(c.puntas.size(), 2u);
  const P3* v = c.lugar("50");
  ASSERT_NE(v, nullptr);
  EXPECT_TRUE(alLadoFuera(*v, {0, 0, v->z}) || alLadoFuera(*v, {6, 0, v->z})) << v->x << " " << v->y;
  // The range of the map is the component's: both values equal.
  EXPECT_NEAR(RangoColores.VMaxRango[6], 50.0, 1e-6);
  // Enlarged once: 1.25 times as long.
  orden(OrdenAmpliarSimbolos);
  const Capa g = reacciones(2, 2);
  EXPECT_NEAR(menor(g.en({-0.1, -1, -1}, {0.1, -0.001, 1}), &P3::y), -0.625, Tol);
}

// The factor of one nodal-force word for a state, the map's factors computed again: the feet's
// FY = 50 of the symmetric gravity (state 2) give the force words (1.5 D / 6) / 50 = 0.01, each
// with its axis; a word outside the six keeps the factor and the axis and says so.
TEST_F(Reacciones, TheFactorOfAWordForAState) {
  const struct {
    int componente, estado;
    const char* palabra;
    float factor;
    char eje;
  } casos[] = {{2, 2, "FY", 0.01f, 'Y'}, {2, 2, "FX", 0.01f, 'X'}, {2, 2, "FZ", 0.01f, 'Z'}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.palabra);
    orden(OrdenMapaReacciones + c.componente);
    float f = -1;
    char eje = '?';
    int correcto = 0;
    FactoresRepFuerzas(f, c.palabra, eje, correcto, c.estado);
    EXPECT_EQ(correcto, 1);
    EXPECT_NEAR(f, c.factor, 1e-6);
    EXPECT_EQ(eje, c.eje);
  }
  float f = 7;
  char eje = '?';
  int correcto = 0;
  FactoresRepFuerzas(f, "QQ", eje, correcto, 1);
  EXPECT_EQ(correcto, 1);
  EXPECT_EQ(f, 7.0f);
  EXPECT_EQ(eje, '?');
  EXPECT_NE(avisos("portico").find(" Función: QQ no implementada"), std::string::npos);
}

TEST_F(Reacciones, OnlyTheChosenComponentIsDrawnAndNothingOfZeroValues) {
  const Capa x = reacciones(1, 1);
  ASSERT_EQ(EstadoProceso, 0);
  EXPECT_EQ(x.puntas.size(), 2u);
  for (double p : {0.0, 6.0}) {
    const auto a = x.en({p - 0.01, -0.1, -0.1}, {p + 1, 0.1, 0.1});
    ASSERT_FALSE(a.empty()) << p;
    EXPECT_NEAR(mayor(a, &P3::x), p + 0.5, Tol) << "FX = -5 from +X towards the foot";
  }
  // FZ of a plane frame: no reaction worth drawing at any node.
  const Capa z = reacciones(3, 2);
  EXPECT_EQ(EstadoProceso, 0);
  EXPECT_EQ(z.primitivas, 0);
}

// A moment arc of radius D / 18 (the largest moment) turns by the sign of its value: from +X
// towards +Y for a positive MZ, its head ending at +289 degrees, towards -Y for a negative one.
// The wind (state 1) turns the frame clockwise: the feet resist it counterclockwise, MZ > 0
// at both. A cantilever of 4 m pushed up by 10 kN at its tip is held at its root by
// FY = -10 and MZ = -40 (D = 0.4 x 4 = 1.6).
void sentido(const Capa& c, double x, double R, double signo) {
  const double t = signo * 15 * 1.5 * 3.14159265358979 / 14;
  const P3 cabeza{x + R * std::cos(t), R * std::sin(t), 0};
  EXPECT_EQ(c.puntasEn({cabeza.x - Tol, cabeza.y - Tol, -Tol}, {cabeza.x + Tol, cabeza.y + Tol, Tol}).size(), 1u)
      << x;
  // The first chord leaves +X on the side of the sign; the other side stays empty.
  const double y0 = signo > 0 ? 0.01 : -0.04, y1 = signo > 0 ? 0.04 : -0.01;
  EXPECT_FALSE(c.en({x + R - 0.02, y0, -0.05}, {x + R + 0.02, y1, 0.05}).empty()) << x;
  EXPECT_TRUE(c.en({x + R - 0.005, -y1, -0.05}, {x + R + 0.005, -y0, 0.05}).empty()) << x;
}

TEST_F(Reacciones, MomentArcsTurnBySignFromX) {
  const Capa v = reacciones(6, 1);
  ASSERT_EQ(EstadoProceso, 0);
  sentido(v, 0, 2.0 / 18, 1);
  sentido(v, 6, 2.0 / 18, 1);
}

// Two spans of 3 m under the same qy = -2: the end arrows of both spans stand on node 2, and it
// is drawn once; each span keeps its stations, and the node's one arrow still ends at it.
TEST_F(ConCapas, ArrowsOfSpansMeetingAtANodeAreDrawnOnce) {
  cargaModelo("capas/continua.kvz");
  ASSERT_EQ(EstadoProceso, 0);
  OpcionesDibujo.EstadoCarga = 1;
  const Capa c = compila(RepCargas, ListaCargas);
  ASSERT_EQ(EstadoProceso, 0);
  auto en = [&](double x) { return c.puntasEn({x - 0.02, -0.02, -0.02}, {x + 0.02, 0.02, 0.02}).size(); };
  EXPECT_EQ(en(0.0), 1u);
  EXPECT_EQ(en(3.0), 1u);
  EXPECT_EQ(en(6.0), 1u);
  for (const P3& p : c.puntas) EXPECT_NEAR(p.y, 0.0, 0.02) << p.x;
  // The facets of the heads with their tip on a node: as many on the shared node as on an end.
  auto facetas = [&](double x) {
    int n = 0;
    for (const auto& f : c.figuras)
      n += std::any_of(f.begin(), f.end(), [&](const P3& p) { return cerca(p, {x, 0, 0}, 0.005); });
    return n;
  };
  EXPECT_GT(facetas(0.0), 0);
  EXPECT_EQ(facetas(3.0), facetas(0.0));
  EXPECT_EQ(facetas(6.0), facetas(0.0));
}

class Mensula : public Reacciones {
 protected:
  void SetUp() override {
    ConCapas::SetUp();
    cargaModelo("capas/mensula.kvz");
    orden(40120);
    ASSERT_EQ(EstadoProceso, 0);
    OpcionesDibujo.ValoresResultados = 1;
  }
};

TEST_F(Mensula, NegativeRootMomentTurnsTowardsMinusYAndTheForceHangsBelowIt) {
  ASSERT_NEAR(OpcionesDibujo.LongitudReferencia, 1.6, 1e-12);
  const Capa m = reacciones(6, 1);
  ASSERT_EQ(EstadoProceso, 0);
  sentido(m, 0, 1.6 / 18, -1);
  EXPECT_NE(m.lugar("-40"), nullptr);
  // FY = -10: from 0.25 D = 0.4 above the root down to it.
  const Capa f = reacciones(2, 1);
  EXPECT_NEAR(mayor(f.en({-0.1, 0.001, -1}, {0.1, 1, 1}), &P3::y), 0.4, Tol);
  EXPECT_EQ(f.puntas.size(), 1u);
}

// The values of the loads beside their arrows: each value's box (its glyphs' width, and the
// height of its digits, from the place it is written at) holds no point of any arrow, load line
// or member, and no other value's box.
class ValoresDeCargas : public ConCapas {
 protected:
  struct Caja {
    double x0, y0, x1, y1;
    bool corta(const Caja& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    bool tiene(const P3& p) const { return p.x > x0 && p.x < x1 && p.y > y0 && p.y < y1; }
  };
  // The layer as drawn (feedback: window places in model units of the known projection),
  // the values' boxes, and the points along every edge of what was drawn.
  struct Dibujo {
    std::vector<std::string> textos;
    std::vector<Caja> cajas;
    std::vector<P3> trazo;
  };
  Dibujo dibuja(const std::function<void()>& vista) {
    EXPECT_EQ(gl::WglSelect(1, Mp_Ventanas.hModelo[0], 2), 0);
    OpcionesDibujo.EstadoCarga = 1;
    OpcionesDibujo.ValoresCargas = 1;
    pr.aplica();
    vista();
    RepCargas();
    pr.aplica();
    vista();
    const Capa c = Capa::de(pr, [] { gl::CallList(ListaCargas); });
    Dibujo d;
    // Digits are some three quarters of their cell high; a pixel is kept as the glyphs' margin.
    const double alto = 0.75 * Primitivas.altoCaracter * Proyeccion::Pixel, pixel = Proyeccion::Pixel;
    for (size_t i = 0; i < c.textos.size() && i < c.lugares.size(); ++i) {
      const P3& l = c.lugares[i];
      const double ancho = vista::anchoTextoActual(c.textos[i]) * pixel;
      d.textos.push_back(c.textos[i]);
      d.cajas.push_back({l.x + pixel, l.y + pixel, l.x + ancho - pixel, l.y + alto - pixel});
    }
    for (const auto& f : c.figuras)
      for (size_t k = 0; k < f.size(); ++k) {
        const P3& a = f[k];
        const P3& b = f[(k + 1) % f.size()];
        for (int t = 0; t <= 20; ++t)
          d.trazo.push_back({a.x + (b.x - a.x) * t / 20.0, a.y + (b.y - a.y) * t / 20.0, 0});
      }
    return d;
  }
  static void claros(const Dibujo& d) {
    for (size_t i = 0; i < d.cajas.size(); ++i) {
      int dentro = 0;
      for (const P3& p : d.trazo) dentro += d.cajas[i].tiene(p);
      EXPECT_EQ(dentro, 0) << "value " << d.textos[i] << " over the drawing";
      for (size_t j = 0; j < i; ++j)
        EXPECT_FALSE(d.cajas[i].corta(d.cajas[j])) << "values " << d.textos[i] << " and " << d.textos[j];
    }
  }
};

// The three-bar truss: FX = 10 and FY = -20 at node 3 (4, 3), seen in plan. The FX arrow's tail
// lies left of the node, and a value right of and above it was struck through by the FY arrow.
TEST_F(ValoresDeCargas, TwoForcesAtANodeWriteTheirValuesBesideTheirArrowsClearOfEachOther) {
  carga(fs::path(KORVANE_SOURCE_DIR) / "examples/celosia.kvz");
  ASSERT_GE(Mp_Ventanas.iMCount, 1);
  const Dibujo d = dibuja([] {});
  ASSERT_EQ(EstadoProceso, 0);
  ASSERT_EQ(d.textos.size(), 2u);
  claros(d);
}

// A floor of a space frame seen from above and aside: twelve beams under -12.5 and three nodes
// under 8, whose values crowded into a strip of text. Every value written is clear of the
// drawing and of the others; equal values may be left out where there is no room, but each
// value is written somewhere.
TEST_F(ValoresDeCargas, ManyEqualValuesOfASpaceFrameAreWrittenClearOfEachOther) {
  cargaModelo("capas/portico_espacial.kvz");
  pr.x0 = -4;
  pr.y0 = -3;
  const Dibujo d = dibuja([] {
    gl::Scaled(0.8, 0.8, 0.8);
    gl::Rotated(-60, 1, 0, 0);
    gl::Rotated(-35, 0, 0, 1);
    gl::Translated(-2.5, -2.5, -1.5);
  });
  ASSERT_EQ(EstadoProceso, 0);
  int q = 0, f = 0;
  for (const auto& t : d.textos) {
    q += t.find("-12.5") != std::string::npos;
    f += t.find("8.0") != std::string::npos;
  }
  EXPECT_GE(q, 1);
  EXPECT_GE(f, 1);
  claros(d);
}

}  // namespace
}  // namespace korvane::prueba
