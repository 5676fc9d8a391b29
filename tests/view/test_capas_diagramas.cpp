// Result diagrams along the bars, fed back through GL under a known orthographic projection
// (0.01 model units a pixel).
#include "capas_prueba.h"

namespace korvane::prueba {
namespace {

constexpr double Tol = 0.02;

class DiagramasBarras : public ConCapas {
 protected:
  void analiza(const char* nombre) {
    cargaModelo(nombre);
    orden(40120);
    ASSERT_EQ(EstadoProceso, 0);
  }
  // The map's component drawn in one style.
  Capa diagrama(int ordenMapa, int estilo, int estado = 1) {
    OpcionesDibujo.EstadoCarga = estado;
    orden(estilo);
    orden(ordenMapa);
    EstadoInterfaz.modeloSolido = 0;
    EstadoInterfaz.modeloLineas = 1;
    return compila([] { DiagramasModelo("Activos"); }, ListaDiagramas);
  }
  // The diagram's height for a value at the top of the range.
  static double altura() {
    return EscalasCargas.MultDiagramas * std::max(OpcionesDibujo.LongitudReferencia / 5, 50 * Proyeccion::Pixel);
  }
};

// The simply supported beam of 6 m under 10 kN/m: M(x) = 5 x (6 - x), 45 at mid-span, drawn
// on the -y side (the tension side of a sagging moment). Line diagram: 21 stations; the
// diagram line's points follow the parabola, the largest value of the range drawn
// max(D / 5, 50 pixels) away from the bar.
TEST_F(DiagramasBarras, SimplySupportedBeamMomentIsAParabolaOnItsTensionSide) {
  analiza("capas/viga.kvz");
  const Capa c = diagrama(OrdenMapaEsfuerzos + 6, 40299);
  ASSERT_EQ(EstadoProceso, 0);
  ASSERT_FALSE(c.puntos.empty());
  EXPECT_NEAR(mayor(c.puntos, &P3::y), 0.0, Tol) << "nothing above the beam";
  const double h = -menor(c.puntos, &P3::y);
  ASSERT_GT(h, 0.1);
  // Every point below the bar lies on the parabola scaled to h at mid-span.
  int sobre = 0;
  for (const auto& q : c.puntos) {
    if (q.tipo != gl::FB_LINE && q.tipo != gl::FB_LINE_RESET) continue;
    if (q.p.y > -0.01) continue;
    const double x = q.p.x, esperado = -h * (x * (6 - x)) / 9.0;
    // Ordinates run straight down from the bar: their lower end is on the curve.
    if (std::fabs(q.p.y - esperado) <= Tol) ++sobre;
  }
  EXPECT_GT(sobre, 20);
  // The station at x = 1.5 (station 6): 5 x 1.5 x 4.5 = 33.75, 0.75 of the mid-span value.
  const auto e6 = c.en({1.49, -2, -0.1}, {1.51, -0.01, 0.1});
  ASSERT_FALSE(e6.empty());
  EXPECT_NEAR(menor(e6, &P3::y), -0.75 * h, Tol);
  // The ends of the beam carry no moment, so the range of the map (its end values) is 0 to 0:
  // the law's largest value, 45, sets the scale instead, drawn max(D / 5, 50 px) away.
  EXPECT_NEAR(h, altura(), Tol);
}

// The same beam's shear V = 30 - 10 x in the filled style: 20 trapezia between the bar and the
// line of the law, and three values (the ends' moved inside the bar).
TEST_F(DiagramasBarras, FilledShearDiagramIsTwentyTrapeziaWithThreeValues) {
  analiza("capas/viga.kvz");
  OpcionesDibujo.ValoresResultados = 1;
  const Capa c = diagrama(OrdenMapaEsfuerzos + 2, 40297);
  ASSERT_EQ(EstadoProceso, 0);
  int caras = 0;
  for (const auto& f : c.figuras) caras += f.size() >= 3;
  // Each trapezium as the kit fills it (one or two faces); 20 at the least.
  EXPECT_GE(caras, 20);
  EXPECT_EQ(c.textos.size(), 3u);
  // Both signs: the shear changes sign at mid-span, so the diagram stands on both sides.
  EXPECT_LT(menor(c.puntos, &P3::y), -0.1);
  EXPECT_GT(mayor(c.puntos, &P3::y), 0.1);
  EXPECT_NEAR(std::max(-menor(c.puntos, &P3::y), mayor(c.puntos, &P3::y)), altura(), Tol);
}

// A property map in the filled style: uniform along the bar, so one trapezium and one value at
// mid-bar (the area of IPE 300, 53.8 cm2).
TEST_F(DiagramasBarras, PropertyFilledDiagramIsOneTrapeziumWithOneValue) {
  analiza("capas/viga.kvz");
  OpcionesDibujo.ValoresResultados = 1;
  OpcionesDibujo.IndicePropiedad = 0;
  OpcionesDibujo.EstadoCarga = 1;
  orden(40297);
  orden(40155);
  ASSERT_EQ(EstadoInterfaz.TipoMapa, "PROP");
  EstadoInterfaz.modeloSolido = 0;
  const Capa c = compila([] { DiagramasModelo("Activos"); }, ListaDiagramas);
  ASSERT_EQ(EstadoProceso, 0);
  int caras = 0;
  for (const auto& f : c.figuras) caras += f.size() >= 3;
  EXPECT_GE(caras, 1);
  EXPECT_LE(caras, 2);
  ASSERT_EQ(c.textos.size(), 1u);
  ASSERT_EQ(c.lugares.size(), 1u);
  EXPECT_NEAR(c.lugares[0].x, 3.0, Tol);
  EXPECT_NEAR(c.lugares[0].y, 0.0, Tol);
}

// Graded lines carry the colours of the law along the bar; in the solid model the members
// carry them, so this layer draws nothing.
TEST_F(DiagramasBarras, GradedLinesLieOnTheBarAndNotInTheSolidModel) {
  analiza("capas/viga.kvz");
  const Capa c = diagrama(OrdenMapaEsfuerzos + 6, 40263);
  ASSERT_EQ(EstadoProceso, 0);
  ASSERT_FALSE(c.puntos.empty());
  EXPECT_NEAR(menor(c.puntos, &P3::y), 0.0, Tol);
  EXPECT_NEAR(mayor(c.puntos, &P3::y), 0.0, Tol);
  EXPECT_NEAR(menor(c.puntos, &P3::x), 0.0, Tol);
  EXPECT_NEAR(mayor(c.puntos, &P3::x), 6.0, Tol);
  EstadoInterfaz.modeloSolido = 1;
  const Capa s = compila([] { DiagramasModelo("Activos"); }, ListaDiagramas);
  EXPECT_EQ(s.primitivas, 0);
}

// Stresses as line diagrams: two passes, the largest and the smallest corner values; the
// normal stress of a bent IPE is tension on one face and compression on the other, so the two
// diagrams stand on opposite sides of the bar.
TEST_F(DiagramasBarras, StressLineDiagramsDrawTheLargestAndSmallestCornerValues) {
  analiza("capas/viga.kvz");
  const Capa c = diagrama(OrdenMapaTensiones + 1, 40299);
  ASSERT_EQ(EstadoProceso, 0);
  EXPECT_LT(menor(c.puntos, &P3::y), -0.1);
  EXPECT_GT(mayor(c.puntos, &P3::y), 0.1);
  // Mid-span: both diagrams as far from the bar (equal and opposite extreme fibre stresses).
  const auto m = c.en({2.99, -2, -0.1}, {3.01, 2, 0.1});
  ASSERT_FALSE(m.empty());
  EXPECT_NEAR(-menor(m, &P3::y), mayor(m, &P3::y), Tol);
}

// A frame's columns carry their axial forces beside them: the portal's state 1 (wind) pulls the
// windward column and pushes the other, each diagram within max(D / 5, 50 px) of its bar.
TEST_F(DiagramasBarras, AxialDiagramsOfTheFrameStandBesideTheirColumns) {
  cargaModelo("../../examples/portico.kvz");
  orden(40120);
  ASSERT_EQ(EstadoProceso, 0);
  const Capa c = diagrama(40131, 40299);
  ASSERT_EQ(EstadoProceso, 0);
  const double h = altura();
  for (double x : {0.0, 6.0}) {
    const auto col = c.en({x - 1, 0.5, -0.1}, {x + 1, 3.5, 0.1});
    ASSERT_FALSE(col.empty()) << x;
    EXPECT_LE(mayor(col, &P3::x), x + h + Tol) << x;
    EXPECT_GE(menor(col, &P3::x), x - h - Tol) << x;
    EXPECT_GT(mayor(col, &P3::x) - menor(col, &P3::x), 0.1) << x;
  }
}

}  // namespace
}  // namespace korvane::prueba
