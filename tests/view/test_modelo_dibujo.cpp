// The drawable model: points, lines and polygons built for each map, their values, texts and
// colours in the automatic range, the model's extents and the special problems' model. Values
// are worked by hand in the comments.
#include "modelo_prueba.h"

namespace korvane::prueba {
namespace {

// ---- The program on its examples ------------------------------------------------------------

// The truss of three bars under (10, -20) kN at node 3 (EA = 2.1e5 kN): u3y = 3 N23 / EA with
// N23 = Py - 0.75 Px = -27.5, so u3y = -3.9286e-4 m; nodes 1 and 2 are held in y. The range of
// the map runs from u3y to 0: node 3 takes the first level (K(2)) and the others the value of
// the top, which stays below the last threshold (level 72 of 73, K(73)).
TEST_F(EnProceso, TrussDisplacementMapColoursTheLoadedNodeAtTheBottomOfTheRange) {
  carga(ejemplo("celosia.kvz"));
  orden(40120);
  ASSERT_EQ(EstadoProceso, 0);
  orden(OrdenMapaDesplazamientos + 2);
  ASSERT_EQ(EstadoProceso, 0);
  ASSERT_EQ(EstadoInterfaz.TipoMapa, "DESP");
  ASSERT_EQ(forma("CPUN").n1, 3);
  ASSERT_EQ(forma("LINS").n1, 3);
  for (int p = 1; p <= 3; ++p) EXPECT_EQ(ent("NUPU", p), p);
  EXPECT_EQ(ent("ICPU", 3), K(2));
  EXPECT_EQ(ent("ICPU", 1), K(73));
  EXPECT_EQ(ent("ICPU", 2), K(73));
  EXPECT_EQ(texto("EPUN", 3, 2), "-0.00039");
  EXPECT_EQ(texto("EPUN", 3, 1), "       3");
  // Pin-jointed bars (T = 2); every node held in z and in the three rotations, node 1 in x and
  // y, node 2 in y: digits x, y, z of 1 (translation) + 2 (rotation).
  EXPECT_EQ(ent("ITPU", 1), 2333);
  EXPECT_EQ(ent("ITPU", 2), 2233);
  EXPECT_EQ(ent("ITPU", 3), 2223);
  // The bars keep the property set's name, in the element colour of the builder.
  EXPECT_EQ(ent("LINS", 2, 1), 2);
  EXPECT_EQ(ent("LINS", 2, 2), 3);
  EXPECT_EQ(ent("LINS", 2, 3), 2);
  EXPECT_FALSE(forma("VALI").hay);
  EXPECT_FALSE(forma("IPOL").hay);
}

// The frame: both feet fixed (DX DY GZ besides the DZ GX GY of every node), rigid-jointed bars
// (T = 3). Every node is restrained, so every point of the geometry map has colour 0; each
// point carries the area of IPE 300, 53.81 cm2.
TEST_F(EnProceso, FrameGeometryAndForceMapsCarryCodesAreasAndSignedEndForces) {
  carga(ejemplo("portico.kvz"));
  ASSERT_EQ(forma("CPUN").n1, 4);
  const int codigos[4] = {3333, 3221, 3221, 3333};
  for (int p = 1; p <= 4; ++p) {
    EXPECT_EQ(ent("ITPU", p), codigos[p - 1]) << p;
    EXPECT_EQ(ent("ICPU", p), 0) << p;
    EXPECT_NEAR(real("IEPU", p), 53.81e-4f, 1e-8f) << p;
    EXPECT_EQ(texto("EPUN", p, 2), "-       ");
  }
  EXPECT_FALSE(forma("VALI").hay);
  orden(40120);
  ASSERT_EQ(EstadoProceso, 0);
  // The element forces of state 1 as the analysis left them (12 per bar: end I, then end J).
  ASSERT_EQ(PONPREF("Pemo", "90"), 0);
  const Forma es = forma("ES01");
  ASSERT_TRUE(es.hay);
  const int tam = es.n1 * es.n2, pes = inicio("ES01");
  auto f = [&](int e, int k) { return static_cast<float>(dobleMD(pes + (e - 1) * tam + k - 1)); };
  orden(OrdenMapaEsfuerzos + 1);
  ASSERT_EQ(EstadoProceso, 0);
  ASSERT_EQ(forma("LINS").n1, 3);
  for (int l = 1; l <= 3; ++l) {
    const int e = ent("LINS", l, 3);
    EXPECT_FLOAT_EQ(real("VALI", l, 1), -f(e, 1)) << e;
    EXPECT_FLOAT_EQ(real("VALI", l, 2), f(e, 7)) << e;
    EXPECT_EQ(texto("ELIN", l, 2), TextoValorDibujo(-f(e, 1)));
  }
  orden(OrdenMapaEsfuerzos + 2);
  for (int l = 1; l <= 3; ++l) {
    const int e = ent("LINS", l, 3);
    EXPECT_FLOAT_EQ(real("VALI", l, 1), f(e, 2)) << e;
    EXPECT_FLOAT_EQ(real("VALI", l, 2), -f(e, 8)) << e;
  }
  // The 10 kN of state 1 is carried by the two columns: their shears add up to it.
  EXPECT_NEAR(std::fabs(real("VALI", 1, 1)) + std::fabs(real("VALI", 3, 1)), 10.0f, 1e-3f);
}

// Three parts that share no node: a truss bar pulled by 10 kN (N = +10 at both ends, tension
// positive), a cantilever of length 3 with 6 kN down at its tip (shear 6 along it, moment -18 at
// the root and 0 at the tip), and a plate, which has no internal forces.
TEST_F(EnProceso, ForceMapOfAMixedModelGivesTensionPositiveTrussForcesAndSaysPlatesOnce) {
  carga(fixture("listings/mixto.kvz"));
  orden(40120);
  ASSERT_EQ(EstadoProceso, 0);
  orden(OrdenMapaEsfuerzos + 1);
  ASSERT_EQ(EstadoProceso, 0);
  ASSERT_EQ(forma("LINS").n1, 2);
  EXPECT_NEAR(real("VALI", 1, 1), 10.0f, 1e-4f);
  EXPECT_NEAR(real("VALI", 1, 2), 10.0f, 1e-4f);
  EXPECT_EQ(texto("ELIN", 1, 2), "  10.000");
  orden(OrdenMapaEsfuerzos + 2);
  EXPECT_NEAR(real("VALI", 2, 1), 6.0f, 1e-4f);
  EXPECT_NEAR(real("VALI", 2, 2), 6.0f, 1e-4f);
  orden(OrdenMapaEsfuerzos + 6);
  EXPECT_NEAR(real("VALI", 2, 1), -18.0f, 1e-4f);
  EXPECT_NEAR(real("VALI", 2, 2), 0.0f, 1e-4f);
  ASSERT_EQ(forma("INPO").n1, 1);
  for (int j = 1; j <= 5; ++j) EXPECT_EQ(real("VAPO", 1, j), 0.0f);
  int veces = 0;
  for (const std::string& l : LineasVentanaAvisos())
    veces += l.find("No hay esfuerzos para Elementos EPTP.") != std::string::npos;
  EXPECT_EQ(veces, 3) << "once per build, each of the three maps";
}

TEST_F(EnProceso, ResultMapBeforeTheAnalysisIsRefusedAndTheGeometryStays) {
  carga(ejemplo("celosia.kvz"));
  orden(OrdenMapaDesplazamientos + 2);
  EXPECT_NE(avisos("celosia").find("No hay resultados del análisis"), std::string::npos);
  EXPECT_EQ(EstadoInterfaz.TipoMapa, "GEOM");
  EXPECT_EQ(forma("CPUN").n1, 3);
  EXPECT_EQ(texto("EPUN", 1, 2), "-       ");
}

// ---- Small models in the store --------------------------------------------------------------

class Modelo : public ConModelo {};

// A unit plate of one 4-node element and, beside it, one of 8 nodes (corners 5..8 then
// mid-sides 9..12 counterclockwise), stresses by nodes: component 1 at each node is 10 times
// its number plus 1; the element's centre value (point 1 of its record) 100 + element.
ModeloSintetico placas() {
  ModeloSintetico m;
  m.nudos = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},   // element 1
             {2, 0, 0}, {4, 0, 0}, {4, 2, 0}, {2, 2, 0},   // corners of element 2
             {3, 0, 0}, {4, 1, 0}, {3, 2, 0}, {2, 1, 0}};  // its mid-sides
  GrupoSintetico g4{3, 4, {{1, 2, 3, 4, 1, 1}}};
  GrupoSintetico g8{3, 8, {{5, 6, 7, 8, 9, 10, 11, 12, 1, 1}}};
  m.grupos = {g4, g8};
  m.estados = 1;
  return m;
}

void colocaTensionesPlacas() {
  HayResultados = 1;
  const int comp = 10, puntos = 13;
  int p = colocaResultado("TE", 1, comp, puntos, 2);
  for (int e = 1; e <= 2; ++e) dobleMD(p + (e - 1) * comp * puntos) = 100 + e;
  p = colocaResultado("TN", 1, comp, 12);
  for (int n = 1; n <= 12; ++n) dobleMD(p + comp * (n - 1)) = 10 * n + 1;
}

TEST_F(Modelo, PlaneElementsGiveTheirVerticesInPerimeterOrderWithNodeAndCentreValues) {
  colocaSintetico(placas());
  colocaTensionesPlacas();
  ExtensionModelo.componenteTens = 1;
  ASSERT_EQ(construye("TENS"), 0);
  ASSERT_EQ(ModeloDibujo.NPOL, 2);
  ASSERT_EQ(forma("INPO").n1, 2);
  EXPECT_FALSE(forma("LINS").hay) << "plates only: no line arrays";
  EXPECT_EQ(ent("INPO", 1, 1), 4);
  EXPECT_EQ(ent("INPO", 1, 2), 1);
  EXPECT_EQ(ent("INPO", 2, 1), 8);
  EXPECT_EQ(ent("INPO", 2, 2), 5);
  ASSERT_EQ(forma("IPOL").n1, 12);
  const int ipol[12] = {1, 2, 3, 4, 5, 9, 6, 10, 7, 11, 8, 12};
  for (int j = 1; j <= 12; ++j) EXPECT_EQ(ent("IPOL", j), ipol[j - 1]) << j;
  for (int j = 1; j <= 4; ++j) EXPECT_FLOAT_EQ(real("VAPO", 1, j), 10.0f * j + 1);
  EXPECT_FLOAT_EQ(real("VAPO", 1, 5), 101.0f);
  for (int j = 1; j <= 8; ++j) EXPECT_FLOAT_EQ(real("VAPO", 2, j), 10.0f * ipol[3 + j] + 1) << j;
  EXPECT_FLOAT_EQ(real("VAPO", 2, 9), 102.0f);
  // The stress range starts at 0 and ends at the largest value, 121 (node 12), in 72 steps of
  // 1.6806: 11 passes 6 steps past the first threshold (10.08), level 7, colour K(8).
  EXPECT_EQ(ent("ICPO", 1, 1), K(8));
  EXPECT_EQ(texto("EPOL", 2, 1), "       2");
  EXPECT_EQ(texto("EPOL", 1, 2), "  11.000");
  EXPECT_EQ(ent("NUPO", 2), 2);
}

// A plate group first, bars after it: the bars are elements 2 and 3, and their lines are found
// by element number.
TEST_F(Modelo, BarsNumberedAfterAPlateGroupAreIndexedByElementNumber) {
  ModeloSintetico m;
  m.nudos = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {2, 0, 0}};
  m.grupos = {GrupoSintetico{3, 4, {{1, 2, 3, 4, 1, 1}}}, GrupoSintetico{1, 2, {{2, 5, 1, 1}, {3, 5, 1, 1}}}};
  colocaSintetico(m);
  ASSERT_EQ(construye("GEOM"), 0);
  ASSERT_EQ(forma("NULI").n1, 3);
  ASSERT_EQ(forma("NUPO").n1, 3);
  EXPECT_EQ(ent("NULI", 2), 1);
  EXPECT_EQ(ent("NULI", 3), 2);
  EXPECT_EQ(ent("NUPO", 1), 1);
  EXPECT_EQ(ent("LINS", 2, 3), 3);
  EXPECT_EQ(ent("LINS", 2, 1), 3);
  EXPECT_EQ(ent("LINS", 2, 2), 5);
}

// Bars 1-2, 2-3, 1-3 with the node list (1, 3): bars that lose node 2 are left out; the list
// is spent.
TEST_F(Modelo, NodeListWithAGapSkipsTheBarsThatLoseAnEnd) {
  ModeloSintetico m;
  m.nudos = {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}};
  m.grupos = {GrupoSintetico{1, 2, {{1, 2, 1, 1}, {2, 3, 1, 1}, {1, 3, 1, 1}}}};
  colocaSintetico(m);
  const int p = creaArreglo("LINU", "E", 2);
  enteroMD(p) = 1;
  enteroMD(p + 1) = 3;
  ASSERT_EQ(construye("GEOM"), 0);
  ASSERT_EQ(forma("CPUN").n1, 2);
  EXPECT_EQ(ent("NUPU", 2), 3);
  ASSERT_EQ(forma("LINS").n1, 1);
  EXPECT_EQ(ent("LINS", 1, 3), 3);
  EXPECT_EQ(ent("LINS", 1, 1), 1);
  EXPECT_EQ(ent("LINS", 1, 2), 2);
  EXPECT_EQ(ent("NULI", 1), 0);
  EXPECT_FALSE(forma("LINU").hay);
  EXPECT_FALSE(forma("IPOL").hay) << "bars only: no polygon arrays";
  EXPECT_FALSE(forma("NUPO").hay);
}

ModeloSintetico celosia(int materiales = 1, std::vector<double> areas = {1e-3}) {
  ModeloSintetico m;
  m.nudos = {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}};
  m.grupos = {GrupoSintetico{1, 2, {{1, 2, 1, 1}, {2, 3, 1, 1}, {1, 3, 1, 1}}}};
  m.materiales = materiales;
  m.areas = std::move(areas);
  m.estados = 1;
  return m;
}

// Every failure leaves no drawable array, EstadoProceso 1 and the caller's owner pair.
TEST_F(Modelo, BadInputFailsWithItsMessageAndLeavesNoDrawableArray) {
  struct Caso {
    const char* que;
    std::function<void()> prepara;
    const char* tipo;
    const char* mensaje;
  };
  const Caso casos[] = {
      {"material beyond the model",
       [] {
         const int q = inicio("IE01");
         enteroMD(q + 1 + 3 * 2) = 2;  // element 2's material
       },
       "GEOM", "   Número del material: 2"},
      {"property beyond the model",
       [] { enteroMD(inicio("IE01") + 2 + 3 * 3) = 5; }, "GEOM",
       "   Número de las propiedades geométricas: 5"},
      {"a missing group",
       [] {
         // A second group of one bar, without its table.
         ASSERT_EQ(BORRA("IGRU"), 0);
         const int p = creaArreglo("IGRU", "E", 4, 2);
         const int g[8] = {1, 3, 0, 2, 1, 1, 0, 2};
         for (int k = 0; k < 8; ++k) enteroMD(p + k) = g[k];
         Contadores.NGE = 2;
         Contadores.NE = 4;
       },
       "GEOM", "*ERROR* No hay grupo  2 de elementos"},
      {"an undefined load state", [] { OpcionesDibujo.EstadoCarga = 4; }, "REST",
       "Estado de cargas (   4) no definido."},
      {"a component beyond 6", [] { ExtensionModelo.componenteDesp = 7; }, "GEOM",
       "Grado de Libertad (  7) no valido."},
      {"too many nodes", [] { Contadores.NU = -8; }, "GEOM", "* ATENCION * Demasiandos nudos (     2)"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    colocaSintetico(celosia());
    ReiniciaAvisos();
    c.prepara();
    ASSERT_EQ(PONPREF("Abcd", "efgh"), 0);
    EXPECT_EQ(construye(c.tipo), 1);
    std::string p1, p2;
    ASSERT_EQ(COGPREF(p1, p2), 0);
    EXPECT_EQ(p1 + p2, "Abcdefgh");
    EXPECT_TRUE(ningunArregloDibujo());
    EXPECT_NE(contenido(".avs").find(c.mensaje), std::string::npos) << contenido(".avs");
    EXPECT_EQ(ModeloDibujo.NPUN, 0);
  }
}

// The constraint map: element 1's stress constraint is active with value 0.25, element 2's
// is not active, element 3 has none.
TEST_F(Modelo, ConstraintMapColoursActiveConstraintsAndMarksTheOthers) {
  colocaSintetico(celosia());
  {
    ParPropietarioMD par("Korv", "ane ");
    int p = creaArreglo("I_REST", "E", 2, 4);
    const int irest[2][4] = {{1, 1, 1, 1}, {1, 2, 1, 0}};
    for (int r = 0; r < 2; ++r)
      for (int k = 0; k < 4; ++k) enteroMD(p + r + 2 * k) = irest[r][k];
    p = creaArreglo("REST", "D", 2);
    dobleMD(p) = 0.25;
    dobleMD(p + 1) = 0.5;
    creaArreglo("IRES", "E", 2);
    p = creaArreglo("I_RT", "E", 2, 6);
    enteroMD(p) = 1;
    enteroMD(p + 1) = 2;
    for (const char* l : {"LRED", "LREDE", "LREDPL"}) creaArreglo(l, "L", 1);
  }
  OpcionesDibujo.VerCargas = 0;
  ASSERT_EQ(construye("DISE"), 0);
  ASSERT_EQ(ModeloDibujo.NLIN, 3);
  EXPECT_EQ(ent("ITLI", 1), 1);
  EXPECT_FLOAT_EQ(real("VALI", 1, 1), 0.25f);
  EXPECT_EQ(texto("ELIN", 1, 2), "0.250000");
  for (int l : {2, 3}) {
    EXPECT_EQ(ent("ITLI", l), 3) << l;
    EXPECT_EQ(texto("ELIN", l, 2), "no act. ") << l;
    EXPECT_EQ(ent("ICLI", l, 1), OCRE_B) << l;
    EXPECT_EQ(ent("ICLI", l, 2), OCRE_B) << l;
  }
  EXPECT_EQ(OpcionesDibujo.OrdenRango, 2) << "constraint maps descend";
  EXPECT_EQ(ExtensionModelo.componenteTens, 1) << "a bar model";
}

TEST_F(Modelo, DesignMapWithoutConstraintsIsThePropertyMapOfTheFirstValue) {
  colocaSintetico(celosia(1, {1e-3, 2e-3}));
  enteroMD(inicio("IE01") + 1 + 3 * 3) = 2;  // element 2 takes property set 2
  OpcionesDibujo.IndicePropiedad = 5;
  ASSERT_EQ(construye("DISE"), 0);
  EXPECT_EQ(OpcionesDibujo.IndicePropiedad, 1);
  EXPECT_FLOAT_EQ(real("VALI", 2, 1), 2e-3f);
  EXPECT_FLOAT_EQ(real("VALI", 1, 2), 1e-3f);
  EXPECT_EQ(texto("ELIN", 2, 3), "*       ");
  EXPECT_EQ(texto("ELIN", 2, 2), "0.002000");
}

TEST_F(Modelo, PropertyTextsKeepThreeDecimalsBelowTenThousandAndMaterialsBelowAThousand) {
  colocaSintetico(celosia());
  dobleMD(inicio("PROE") + 0) = 5000.0;
  dobleMD(inicio("PROM") + 0) = 5000.0;
  ASSERT_EQ(construye("PROP"), 0);
  EXPECT_EQ(texto("ELIN", 1, 2), "5000.000");
  OpcionesDibujo.IndiceMaterial = 1;
  ASSERT_EQ(construye("MATE"), 0);
  EXPECT_EQ(texto("ELIN", 1, 2), "  5000.0");
  EXPECT_TRUE(RangoColores.RangoUnico) << "one value";
}

TEST(TextoValor, DecimalsFollowTheMagnitudeAndTheTextAlwaysFits) {
  const std::pair<float, const char*> casos[] = {
      {1.0f, "   1.000"},     {1000.0f, "  1000.0"},  {0.5f, "0.500000"},   {-0.000393f, "-0.00039"},
      {-0.5f, "-0.50000"},   {-999.5f, "-999.500"},  {-12345.6f, "-12345.6"}, {123456.7f, "123456.7"},
      {-1234567.0f, "-1234567"}, {0.0f, "0.000000"}};
  for (const auto& [v, t] : casos) EXPECT_EQ(TextoValorDibujo(v), t) << v;
  EXPECT_EQ(TextoValorDibujo(5000.0f, 10000.0f), "5000.000");
  for (float v : {-123456789.0f, 1e20f, -3e-30f}) {
    const std::string t = TextoValorDibujo(v);
    EXPECT_EQ(t.size(), 8u) << v;
    EXPECT_EQ(t.find('*'), std::string::npos) << v;
  }
}

// ---- The colour range -----------------------------------------------------------------------

class Rango : public ConModelo {};

TEST_F(Rango, UniformRangeCases) {
  auto& r = RangoColores;
  int color = 0, nivel = 0;
  // 0 ... 0: the degenerate range keeps a width of 2e-12 about 0.
  RangoUniforme(0.0, 0.0, 0.0, "DESP");
  EXPECT_FLOAT_EQ(r.UmbralesRango[1], -1e-12f);
  EXPECT_FLOAT_EQ(r.UmbralesRango[73], 1e-12f);
  EXPECT_EQ(r.RangoUnico, 1);
  // 0 ... 5e-7: below 1e-6 the values still fall in levels of their own.
  RangoUniforme(5e-7, 0.0, 0.0, "DESP");
  EXPECT_EQ(r.RangoUnico, 0);
  ColorValorVista(1e-7f, color, nivel);
  const int bajo = nivel;
  ColorValorVista(4e-7f, color, nivel);
  EXPECT_EQ(bajo, 15);  // 1e-7 / 5e-7 * 72 = 14.4 steps past the first threshold
  EXPECT_EQ(nivel, 58);
  // The range of another map, then "RecuTENS" gives the TENS thresholds back.
  RangoUniforme(10.0, -2.0, 0.0, "TENS");
  const auto tens = r.UmbralesRango;
  RangoUniforme(3.0, 1.0, 0.0, "DESP");
  RangoUniforme(0.0, 0.0, 0.0, "RecuTENS");
  EXPECT_EQ(r.UmbralesRango, tens);
  // A factor keeps the bottom of the range in force and doubles its top.
  RangoUniforme(99.0, 98.0, 2.0, "ESFU");
  EXPECT_FLOAT_EQ(r.UmbralesRango[1], -2.0f);
  EXPECT_FLOAT_EQ(r.UmbralesRango[73], 20.0f);
  EXPECT_EQ(r.VMaxRango[4], 20.0);
  // An unknown word is said and the geometry slot is used.
  RangoUniforme(1.0, 0.0, 0.0, "XXXX");
  EXPECT_NE(contenido(".avs").find("Modo (XXXX) no válido para Rango Uniforme"), std::string::npos);
  EXPECT_EQ(r.VMaxRango[0], 1.0);
}

TEST_F(Rango, ConstraintMapsDescendUnlessTheLoadsAreShown) {
  auto& o = OpcionesDibujo;
  o.VerCargas = 0;
  for (const char* t : {"GEOM", "MATE", "PROP", "DESP", "FUNU", "REAC", "ESFU", "TENS"}) {
    TipoRangoCol(t);
    EXPECT_EQ(o.OrdenRango, 1) << t;
  }
  TipoRangoCol("REST");
  EXPECT_EQ(o.OrdenRango, 2);
  o.VerCargas = 1;
  TipoRangoCol("REST");
  EXPECT_EQ(o.OrdenRango, 1);
  o.VerCargas = 0;
  EstadoProceso = 0;
  TipoRangoCol("CARG");
  EXPECT_EQ(EstadoProceso, 1);
  EXPECT_NE(contenido(".avs").find("En TipoRangoCol"), std::string::npos);
  EstadoProceso = 0;
}

// ---- Extents --------------------------------------------------------------------------------

TEST(Extension, SymbolSizeFromTheExtentsThatThePointsHave) {
  struct Caso {
    std::vector<std::array<float, 3>> p;
    double simbolo, tamano;
  };
  const Caso casos[] = {
      {{{0, 0, 0}, {10, 0, 4}}, 4.0, 10},       // X-Z plane: 0.4 dx
      {{{0, 0, 0}, {0, 5, 20}}, 2.0, 20},       // Y-Z plane: 0.4 dy
      {{{1, 2, 3}}, 0.0, 0},                    // one point
      {{{0, 0, 0}, {0, 0, 7}}, 2.8, 7},         // a line along z: its own extent
      {{{0, 0, 0}, {3, 6, 9}}, 2.4, 9},         // space: 0.4 of the mean 6
      {{{0, 0, 0}, {2, 4, 0}}, 1.2, 4},         // X-Y plane: 0.4 of 3
  };
  for (const Caso& c : casos) {
    const int n = static_cast<int>(c.p.size());
    std::vector<float> xyz(3 * n);
    for (int i = 0; i < n; ++i)
      for (int k = 0; k < 3; ++k) xyz[i + n * k] = c.p[i][k];
    CajaCentroPuntos(xyz.data(), n, 3);
    EXPECT_NEAR(ExtensionModelo.tamSimbolo, c.simbolo, 1e-6) << n;
    EXPECT_NEAR(OpcionesDibujo.LongitudReferencia, c.simbolo, 1e-6);
    EXPECT_NEAR(ExtensionModelo.tamanoModelo, c.tamano, 1e-6);
  }
  CajaCentroPuntos(nullptr, 0, 3);
  const auto& x = ExtensionModelo;
  EXPECT_EQ(x.xmin, 3.4028234663852886e38);
  EXPECT_EQ(x.zmax, -3.4028234663852886e38);
  EXPECT_EQ(x.tamSimbolo, 0.0);
  EXPECT_EQ(x.tamano, 1.0) << "the view of a model without extent";
}

// ---- Special problems -----------------------------------------------------------------------

class Especial : public ConModelo {
 protected:
  void SetUp() override {
    ConModelo::SetUp();
    ASSERT_EQ(INICMD(2'000'000), 0);
    ASSERT_EQ(PONPREF("Korv", "ane "), 0);
    creaArreglo("ICPD", "E", 3);
    creaArreglo("VDIS", "D", 2);
  }
  void TearDown() override {
    FijaGraficosProblema("CIM2", {});
    FijaGraficosProblema("VA10", {});
    ConModelo::TearDown();
  }
};

TEST_F(Especial, FullDrawingKeepsItsThousandPointsAndDropsWhatItDidNotFill) {
  paramsControl.IDPU = "CIM2";
  FijaGraficosProblema("CIM2", [](const double*, int, int, ContadoresGraficos& c) {
    const int p = inicio("CPUN");
    for (int i = 0; i < 1000; ++i) realMD(p + i) = static_cast<float>(i);
    c.NPUN = 1000;
    c.NLIN = 10;
    return 0;
  });
  OpcionesDibujo.VerRango = 1;
  EstadoProceso = 0;
  mg_PU();
  ASSERT_EQ(EstadoProceso, 0);
  EXPECT_EQ(forma("CPUN").n1, 1000);
  EXPECT_EQ(forma("CPUN").n2, 3);
  EXPECT_EQ(forma("LINS").n1, 10);
  for (const char* a : {"IPOL", "INPO", "NUPO", "ICPO", "EPOL", "INPE", "ICPE", "ETPE"})
    EXPECT_FALSE(forma(a).hay) << a;
  EXPECT_EQ(OpcionesDibujo.VerRango, 0);
  EXPECT_DOUBLE_EQ(ExtensionModelo.xmax, 999.0);
  std::string p1, p2;
  ASSERT_EQ(COGPREF(p1, p2), 0);
  EXPECT_EQ(p1 + p2, "Korvane ");
}

TEST_F(Especial, UnknownFoundationIsReportedAndNothingIsBuilt) {
  paramsControl.IDPU = "CIM7";
  EstadoProceso = 0;
  mg_PU();
  EXPECT_EQ(EstadoProceso, 1);
  EXPECT_NE(contenido(".err").find(" Tipo de cimentación *CIM7* no válido"), std::string::npos)
      << contenido(".err");
  EXPECT_NE(contenido(".err").find("D_Graficos_Cims"), std::string::npos);
  // A known problem whose drawing routine is not registered (whatever an earlier test of the
  // same process registered) is said not to be available, and nothing is drawn.
  FijaGraficosProblema("VA10", {});
  paramsControl.IDPU = "VA10";
  EstadoProceso = 0;
  mg_PU();
  EXPECT_EQ(EstadoProceso, 1);
  EXPECT_NE(contenido(".avs").find("D_Graficos_VA10: no está disponible"), std::string::npos)
      << contenido(".avs");
  EstadoProceso = 0;
}

}  // namespace
}  // namespace korvane::prueba
