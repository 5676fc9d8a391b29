// Result diagrams along the bars, fed back through GL under a known orthographic projection
// (0.01 model units a pixel).
#include "capas_prueba.h"
#include "info/resultados.h"
#include "info/seleccion.h"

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
  // A positive moment: the law gives +45 at mid-span (sagging), drawn on the -y side.
  float w[kPuntosLey];
  DatosLeyes("ESFU", "Mz  ", 1, 1, kPuntosLey, w, 0);
  EXPECT_NEAR(w[10], 45.0f, 1e-3f);
  EXPECT_NEAR(w[5], 33.75f, 1e-3f);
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
  EXPECT_TRUE(distancia(c.lugares[0], alLado({3.0, 0.0, c.lugares[0].z})) <= Tol);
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
  // The extreme fibres at mid-span carry the largest stress, M / Wz, of the whole drawing.
  EXPECT_NEAR(mayor(m, &P3::y), altura(), Tol);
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

// The range from -200 to 100 (kept for the map and restored by the drawing) with the symbols
// enlarged once (x 1.25): M = 200 and the base scale 1.25 x max(D / 5, 50 px) / 200. D is
// 0.4 x 6 = 2.4 (a beam along x alone), so 50 px = 0.5 rules: a value of -200 would stand
// 0.625 from the bar, and the mid-span moment of 45 stands 0.625 x 45 / 200 = 0.140625 below it.
TEST_F(DiagramasBarras, TheRangesLargestValueSetsTheHeightTimesTheMultiplier) {
  analiza("capas/viga.kvz");
  orden(OrdenAmpliarSimbolos);
  ASSERT_FLOAT_EQ(EscalasCargas.MultDiagramas, 1.25f);
  OpcionesDibujo.EstadoCarga = 1;
  orden(40299);
  orden(OrdenMapaEsfuerzos + 6);
  RangoUniforme(100.0, -200.0, 0.0, "ESFU");
  EstadoInterfaz.modeloSolido = 0;
  EstadoInterfaz.modeloLineas = 1;
  const Capa c = compila([] { DiagramasModelo("Activos"); }, ListaDiagramas);
  ASSERT_EQ(EstadoProceso, 0);
  ASSERT_NEAR(OpcionesDibujo.LongitudReferencia, 2.4, 1e-9);
  EXPECT_NEAR(Diagramas.EscalaBaseDiagramas, 1.25 * 0.5 / 200, 1e-9);
  orden(OrdenSimbolosIniciales);
  EXPECT_NEAR(menor(c.puntos, &P3::y), -0.140625, Tol);
  const auto m = c.en({2.99, -2, -0.1}, {3.01, -0.01, 0.1});
  ASSERT_FALSE(m.empty());
  EXPECT_NEAR(menor(m, &P3::y), -0.140625, Tol);
  // A model loaded afresh starts with the multiplier at 1.
  orden(OrdenAmpliarSimbolos);
  cargaModelo("capas/viga.kvz");
  EXPECT_FLOAT_EQ(EscalasCargas.MultDiagramas, 1.0f);
  EXPECT_FLOAT_EQ(EscalasCargas.MultDiagramasInicial, 1.0f);
}

// What a map means for a bar. The maps without a component of their own get one and the local
// x-y plane (whatever the caller held before); a map outside the table is said to be not
// implemented; the element shown by the last pick is "SELE" in the x axis, which draws no
// diagram and says nothing however often the drawing is made.
TEST_F(DiagramasBarras, EveryMapGivesAPlaneAndAComponentAndTheShownElementSaysNothing) {
  analiza("capas/viga.kvz");
  ExtensionModelo.componenteDesp = 2;
  struct Caso {
    const char* mapa;
    const char* funcion;
    const char* componente;
    int uniforme;
  };
  // The design map of a model without the design's constraints is its property map (the
  // first property, the area).
  for (const Caso& k : {Caso{"DESP", "DESP", "2", 0}, Caso{"REST", "REST", "REST", 0}, Caso{"DISE", "PROP", "1", 1}}) {
    EstadoInterfaz.TipoMapa = k.mapa;
    std::string funcion, componente = "????";
    char eje = '?';
    int uniforme = -1;
    FactoresDiagramas(1, funcion, componente, eje, uniforme);
    EXPECT_EQ(funcion, k.funcion) << k.mapa;
    EXPECT_EQ(componente, k.componente) << k.mapa;
    EXPECT_EQ(eje, 'y') << k.mapa;
    EXPECT_EQ(uniforme, k.uniforme) << k.mapa;
  }
  EstadoInterfaz.TipoMapa = "CARG";
  std::string funcion, componente = "    ";
  char eje = 'y';
  int uniforme = 1;
  FactoresDiagramas(1, funcion, componente, eje, uniforme);
  EXPECT_NE(avisos("viga").find(" Función: CARG no implementada"), std::string::npos);
  // The shown element on the bending-moment map, drawn twice.
  OpcionesDibujo.EstadoCarga = 1;
  orden(40299);
  orden(OrdenMapaEsfuerzos + 6);
  ElemMostrado = 1;
  FactoresDiagramas(1, funcion, componente, eje, uniforme);
  EXPECT_EQ(funcion, "SELE");
  EXPECT_EQ(componente, "SELE");
  EXPECT_EQ(eje, 'x');
  EXPECT_EQ(uniforme, 1);
  EstadoInterfaz.modeloSolido = 0;
  for (int vez = 0; vez < 2; ++vez) {
    const Capa c = compila([] { DiagramasModelo("Activos"); }, ListaDiagramas);
    EXPECT_EQ(c.primitivas, 0) << vez;
  }
  float w[kPuntosLey];
  DatosLeyes("SELE", "SELE", 1, 1, kPuntosLey, w, 0);
  ElemMostrado = 0;
  EXPECT_EQ(EstadoProceso, 0);
  for (float v : w) EXPECT_EQ(v, 0.0f);
  EXPECT_EQ(avisos("viga").find("no implementadas"), std::string::npos);
}

}  // namespace
}  // namespace korvane::prueba
