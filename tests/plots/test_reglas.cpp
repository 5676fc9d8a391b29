// The pure rules of the plot kit: panes, increments, the layout of the axis numbers, adaptive
// ranges, the stored constraint values, the attribute keywords and the text boxes.
#include "graficas_prueba.h"
#include "platform/fonts/fonts.h"

namespace korvane::prueba {
namespace {

TEST(Paneles, EightPanesInTwoColumnsOfFourRows) {
  DisposicionGraficas(1000, 800);
  // p refers to the shared table, so after the second DisposicionGraficas call it reads the new
  // layout. Indices 0 to 3 run down the left column and 4 to 7 down the right, with y counted up
  // from the window's bottom.
  const auto& p = PanelesGraficas;
  // q 200, XD 980, XM 490.
  EXPECT_FLOAT_EQ(p.x0[0], 0);
  EXPECT_FLOAT_EQ(p.x1[0], 490);
  EXPECT_FLOAT_EQ(p.y0[0], 600);
  EXPECT_FLOAT_EQ(p.y1[0], 800);
  EXPECT_FLOAT_EQ(p.x0[7], 490);
  EXPECT_FLOAT_EQ(p.x1[7], 980);
  EXPECT_FLOAT_EQ(p.y0[7], 0);
  EXPECT_FLOAT_EQ(p.y1[7], 200);
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(p.x1[i], p.x0[i + 4]) << "the columns meet at XM";
    EXPECT_FLOAT_EQ(p.y0[i], p.y0[i + 4]);
  }
  // A height of 803: q is still 200 and the fourth row takes the remainder.
  DisposicionGraficas(1000, 803);
  EXPECT_FLOAT_EQ(p.y1[0], 803);
  // The top row stays 803 - 603 = 200 high; the 3 pixels left over from 803 = 4 x 200 + 3 go to
  // the bottom row, hence 203 below.
  EXPECT_FLOAT_EQ(p.y0[0], 603);
  EXPECT_FLOAT_EQ(p.y0[3], 0);
  EXPECT_FLOAT_EQ(p.y1[3], 203);
}

// In these cases the expected increment is the smallest 1-2-5 step that cuts the span into at most
// ten parts: 2.02 / 0.2 = 10.1 is too many, so 0.5, while 200000 / 20000 is exactly 10 and stays.
TEST(Incrementos, TheSpanGivesOneTwoOrFiveTimesAPowerOfTen) {
  const struct {
    float tramo, incremento;
  } casos[] = {{7.3f, 1.0f}, {2.3f, 0.5f}, {1.5f, 0.2f}, {36.0f, 5.0f}, {2.02f, 0.5f},
               {9.0f, 1.0f}, {200000.0f, 20000.0f}, {0.0003f, 0.00005f}};
  for (const auto& c : casos) EXPECT_FLOAT_EQ(IncrementoAutomatico(c.tramo), c.incremento) << c.tramo;
  // A request above 0 is taken unless the automatic one is larger; 0 is the whole span.
  EXPECT_FLOAT_EQ(IncrementoPedido(2.0f, 1.0f, 7.3f), 2.0f);
  EXPECT_FLOAT_EQ(IncrementoPedido(0.5f, 1.0f, 7.3f), 1.0f);
  EXPECT_FLOAT_EQ(IncrementoPedido(0.0f, 1.0f, 7.3f), 7.3f);
  // A negative request falls back to the automatic increment; -1 is the value IniAtributosGrafica
  // leaves in both increments.
  EXPECT_FLOAT_EQ(IncrementoPedido(-1.0f, 1.0f, 7.3f), 1.0f);
}

TEST(NumerosEje, NumbersThatDoNotFitGetAPowerOfTen) {
  // 0 .. 200000 by 50000 with 4 characters: integral, 6 digits, so E 6 and 2 decimals.
  const FormatoEje f = FormatoNumerosEje(0.0f, 200000.0f, 50000.0f, 4);
  EXPECT_TRUE(f.enteros);
  EXPECT_EQ(f.E, 6);
  EXPECT_EQ(f.W, 6);
  EXPECT_EQ(f.D, 2);
  ASSERT_EQ(f.kmin, 0);
  ASSERT_EQ(f.kmax, 4);
  // Each text is k x 50000 / 10^E, so k = 4 gives 200000 / 1000000 = 0.20, right-aligned in W
  // characters. Zero is written without decimals.
  const char* textos[] = {"     0", "  0.05", "  0.10", "  0.15", "  0.20"};
  for (int k = 0; k <= 4; ++k) EXPECT_EQ(TextoNumeroEje(f, k, 50000.0f), textos[k]) << k;
}

TEST(NumerosEje, ConstraintAxisWritesItsWholeNumbersAsIntegers) {
  // -1.01 .. 1.01 by 0.5: -1, -0.5, 0, 0.5, 1; nd 2 (the sign), s 7: 2 decimals in nd + 4.
  const FormatoEje f = FormatoNumerosEje(-1.01f, 1.01f, 0.5f, 9);
  EXPECT_FALSE(f.enteros);
  EXPECT_EQ(f.E, 0);
  EXPECT_EQ(f.D, 2);
  EXPECT_EQ(f.W, 6);
  // k counts multiples of the increment inside the range: 2 x 0.5 = 1 fits within 1.01 and 3 x 0.5
  // = 1.5 does not. It starts at -2, so the texts below are indexed by k + 2.
  ASSERT_EQ(f.kmin, -2);
  ASSERT_EQ(f.kmax, 2);
  const char* textos[] = {"    -1", " -0.50", "     0", "  0.50", "     1"};
  for (int k = -2; k <= 2; ++k) EXPECT_EQ(TextoNumeroEje(f, k, 0.5f), textos[k + 2]) << k;
  // An x range 1 .. 15 by 1: every number an integer, two digits.
  const FormatoEje g = FormatoNumerosEje(1.0f, 15.0f, 1.0f, 5);
  EXPECT_TRUE(g.enteros);
  EXPECT_EQ(g.kmin, 1);
  EXPECT_EQ(g.kmax, 15);
  EXPECT_EQ(TextoNumeroEje(g, 15, 1.0f), "15");
}

TEST(Rangos, AdaptiveRangesGrowToHoldEveryValue) {
  float a = 0, b = 0;
  const float f1[] = {100}, f2[] = {130}, f3[] = {90};
  // The first argument is the row of the history, not the length of the array, which holds one
  // value here. Row 1 starts a new range of 0.8 and 1.2 times the value, whatever a and b held.
  RangoAdaptativo(1, f1, a, b);
  EXPECT_FLOAT_EQ(a, 80);
  EXPECT_FLOAT_EQ(b, 120);
  RangoAdaptativo(2, f2, a, b);
  EXPECT_FLOAT_EQ(a, 80);
  // 130 lies over 120, so the top becomes 1.2 x 130 = 156; the bottom keeps 80, since ranges do
  // not shrink.
  EXPECT_FLOAT_EQ(b, 156);
  RangoAdaptativo(3, f3, a, b);
  // 90 is already inside 80 .. 156, so the bottom does not move to 0.8 x 90 = 72.
  EXPECT_FLOAT_EQ(a, 80);
  EXPECT_FLOAT_EQ(b, 156);
  // A negative objective is drawn inside its range; a zero one gets -1 .. 1.
  const float n1[] = {-10}, n2[] = {-20}, cero[] = {0};
  RangoAdaptativo(1, n1, a, b);
  // For a negative value the factors change ends: 1.2 x -10 is the lower limit and 0.8 x -10 the
  // upper one.
  EXPECT_FLOAT_EQ(a, -12);
  EXPECT_FLOAT_EQ(b, -8);
  RangoAdaptativo(2, n2, a, b);
  EXPECT_LE(a, -20);
  EXPECT_GE(b, -8);
  RangoAdaptativo(1, cero, a, b);
  EXPECT_FLOAT_EQ(a, -1);
  EXPECT_FLOAT_EQ(b, 1);
}

TEST(Historia, ConstraintValuesAreKeptWithinMinusOneAndOne) {
  EXPECT_FLOAT_EQ(RestriccionHistoria(5.0), 1.0f);
  EXPECT_FLOAT_EQ(RestriccionHistoria(-3.0), -1.0f);
  // A value inside the limits passes unchanged: the history is clipped, not scaled.
  EXPECT_FLOAT_EQ(RestriccionHistoria(0.25), 0.25f);
}

using Atributos = ConFunciones;

TEST_F(Atributos, KeywordsSetTheirFieldsAndTextsAreKeptToEightyCharacters) {
  auto& a = AtributosGrafica;
  // Giving a range also switches the axis to the given mode; no separate TR_X is needed.
  KvF_orden("RANX", 1.0f, 15.0f);
  EXPECT_FLOAT_EQ(a.xmin, 1);
  EXPECT_FLOAT_EQ(a.xmax, 15);
  EXPECT_EQ(a.modoX, "DADO");
  KvF_orden("TR_X", "AUTO");
  EXPECT_EQ(a.modoX, "AUTO");
  EXPECT_FLOAT_EQ(a.xmax, 15) << "the range stays until a drawing computes it";
  const struct {
    const char* texto;
    int ejes;
  } ejes[] = {{"SI", 1}, {"NO", 0}, {"", 0}, {"SIEMPRE", 1}, {"S", 0}};
  // The order matters: NO follows SI and S follows SIEMPRE, so their 0 shows that the field was
  // written, not merely left as it was.
  for (const auto& c : ejes) {
    KvF_orden("EJES", c.texto);
    EXPECT_EQ(a.ejes, c.ejes) << c.texto;
  }
  const std::string largo(90, 'x');
  KvF_orden("ROTU", largo);
  EXPECT_EQ(a.titulo, std::string(80, 'x'));
  EXPECT_EQ(a.largoTitulo, 80);
  KvF_orden("ROTU", "Funcion Objetivo");
  // A shorter title is padded with blanks to 80, and largoTitulo keeps the length without them.
  // The 17th character checked next would still be an x if the earlier title showed through.
  EXPECT_EQ(a.titulo.size(), 80u);
  EXPECT_EQ(a.titulo.substr(0, 17), "Funcion Objetivo ");
  EXPECT_EQ(a.largoTitulo, 16);
  KvF_orden("INGY", 0.0f);
  EXPECT_FLOAT_EQ(a.incrementoY, 0.0f);

  IniAtributosGrafica("X   ");
  EXPECT_FLOAT_EQ(a.xmin, 0);
  EXPECT_FLOAT_EQ(a.xmax, 20);
  EXPECT_EQ(a.modoX, "AUTO") << "the modes stay";
  EXPECT_FLOAT_EQ(a.incrementoX, -1.0f);
  EXPECT_FLOAT_EQ(a.incrementoY, -1.0f);
  EXPECT_EQ(a.cara, 5);
  IniAtributosGrafica("TODO");
  EXPECT_EQ(a.modoX, "INIC");
  EXPECT_EQ(a.modoY, "AUTO");
  EXPECT_FLOAT_EQ(a.ymax, 10);
}

TEST_F(Atributos, AnUnknownKeywordIsReportedAndChangesNothing) {
  const AtributosGraficaKorvane antes = AtributosGrafica;
  // "ROT " differs from the valid ROTU in its last letter only, so a near miss must not set the
  // title. The fields compared below are the ones ROTU would have changed.
  EXPECT_EQ(KvF_orden("ROT ", "titulo"), 1);
  EXPECT_EQ(EstadoProceso, 1);
  const std::string e = errores();
  EXPECT_NE(e.find("*** Error ***"), std::string::npos) << e;
  EXPECT_NE(e.find("Orden ROT"), std::string::npos) << e;
  EXPECT_NE(e.find("* no definida"), std::string::npos) << e;
  EXPECT_NE(e.find("KvF_orden"), std::string::npos) << e;
  EXPECT_EQ(AtributosGrafica.titulo, antes.titulo);
  EXPECT_EQ(AtributosGrafica.largoTitulo, antes.largoTitulo);
}

using Primitivas_ = ConFunciones;

TEST_F(Primitivas_, FontSizeFollowsTheViewportAndTextBoxesUseTheCellWidth) {
  // The window's context has to be current before a font is made, because its glyph lists are
  // reserved there.
  ASSERT_EQ(gl::WglSelect(1, ventana, 2), 0);
  // 500 pixels high and 0.06: 30 pixels, with the ratio 0.5 a width of 15.
  kvF_ventana(0, 490, 0, 500);
  kvF_proyeccion(0, 200, 0, 200);
  kvF_creaFuente(3, NEGRO, 2, 1, 0.0f, 0.06f, 0.5f);
  EXPECT_EQ(PrimitivasFunciones.altoPixeles, 30);
  EXPECT_EQ(PrimitivasFunciones.anchoPixeles, 15);
  // 200 pixels would give 12: raised to the legible cell of the face (its digits 11 pixels).
  const int c = fuentes::celdaLegible(3, false);
  // Guards the premise: with a legible cell of 12 or less the raise from 0.06 x 200 = 12 could not
  // be seen.
  ASSERT_GT(c, 12);
  kvF_ventana(0, 490, 0, 200);
  kvF_creaFuente(3, NEGRO, 2, 1, 0.0f, 0.06f, 0.5f);
  EXPECT_EQ(PrimitivasFunciones.altoPixeles, c);
  EXPECT_EQ(PrimitivasFunciones.anchoPixeles, c / 2);
  // 200 units over 200 pixels: 5 centred characters span 5 widths, half of it left of the
  // anchor.
  kvF_ventana(0, 200, 0, 200);
  kvF_creaFuente(3, NEGRO, 2, 1, 0.0f, 0.06f, 0.5f);
  float xs[4], ys[4];
  // The box comes from the character count and the cell size, no text being passed. The projection
  // of 200 units set earlier still holds, so a unit is a pixel here. Corners 0 and 1 are the
  // bottom left and right, and corner 2 is at the top.
  kvF_cajaTexto(100, 50, xs, ys, 5);
  EXPECT_FLOAT_EQ(xs[1] - xs[0], 5.0f * static_cast<float>(c / 2));
  EXPECT_FLOAT_EQ(xs[0], 100 - 2.5f * static_cast<float>(c / 2));
  EXPECT_FLOAT_EQ(ys[2], 50) << "hanging from its top";
  EXPECT_FLOAT_EQ(ys[2] - ys[0], static_cast<float>(c));
}

TEST_F(Primitivas_, GlyphListsAreNamesReservedInTheWindowsContextKeptBySize) {
  ASSERT_EQ(gl::WglSelect(1, ventana, 2), 0);
  kvF_ventana(0, 490, 0, 200);
  kvF_creaFuente(1, NEGRO, 1, 1, 0.0f, 0.06f, 0.5f);
  const unsigned base = PrimitivasFunciones.baseLista;
  ASSERT_NE(base, 0u);
  EXPECT_TRUE(gl::IsList(base));
  // Both ends of the block of 224 names are checked.
  EXPECT_TRUE(gl::IsList(base + 223));
  // The colour and the other arguments differ, but the face and the pixel size are those of the
  // first call, so nothing is reserved again.
  kvF_creaFuente(1, ROJO_M, 2, 3, 0.0f, 0.06f, 0.5f);
  EXPECT_EQ(PrimitivasFunciones.baseLista, base) << "the same face and size keep their lists";
  kvF_creaFuente(2, NEGRO, 1, 1, 0.0f, 0.06f, 0.5f);
  EXPECT_NE(PrimitivasFunciones.baseLista, base);
  EXPECT_TRUE(gl::IsList(PrimitivasFunciones.baseLista));
  // Another run of contexts reserves its own names.
  CierraVentanasFunciones();
  gl::LiberaGL();
  ActivaVentanasFunciones();
  // The windows were closed and opened again, so the handle has to be read anew before it is
  // selected.
  ventana = Mp_Ventanas.hFuncion[0];
  ASSERT_EQ(gl::WglSelect(1, ventana, 2), 0);
  kvF_ventana(0, 490, 0, 200);
  kvF_creaFuente(1, NEGRO, 1, 1, 0.0f, 0.06f, 0.5f);
  // Asks whether the name is a list instead of comparing it with base, since a new context may
  // hand out the same number. A base remembered from the released contexts would fail here.
  EXPECT_TRUE(gl::IsList(PrimitivasFunciones.baseLista));
}

TEST_F(Primitivas_, UnknownMarkersAndFacesWarnAndDrawingGoesOn) {
  ASSERT_EQ(gl::WglSelect(1, ventana, 2), 0);
  kvF_ventana(0, 200, 0, 200);
  kvF_proyeccion(0, 200, 0, 200);
  // A valid face comes first, so that the unknown face 7 has a previous one to fall back on.
  kvF_creaFuente(2, NEGRO, 1, 1, 0.0f, 0.06f, 0.5f);
  kvF_marca(9, NEGRO, 4, 10, 10);
  kvF_creaFuente(7, NEGRO, 1, 1, 0.0f, 0.06f, 0.5f);
  EXPECT_EQ(PrimitivasFunciones.cara, 2) << "the previous face";
  EXPECT_TRUE(hayAviso("Tipo de punto  9 no definido")) << avisos();
  EXPECT_TRUE(hayAviso("Fuente de texto no definido (   7)")) << avisos();
  // Unlike an unknown keyword, which sets EstadoProceso to 1, these cases only leave a warning.
  EXPECT_EQ(EstadoProceso, 0);
  // Type 3 is drawn dash-dotted and leaves stippling off; type 1 never touches it.
  const float xs[2] = {0, 100}, ys[2] = {10, 10};
  kvF_polilinea(3, NEGRO, 2, xs, ys, 1.0f);
  EXPECT_FALSE(gl::IsEnabled(gl::LINE_STIPPLE));
  int patron = 0;
  gl::GetIntegerv(gl::LINE_STIPPLE_PATTERN, &patron);
  // GL keeps the pattern after stippling is disabled, so it can still be read here, and reading it
  // again after the type 1 line shows that the line set no pattern of its own.
  EXPECT_EQ(patron, 0xEBAE);
  kvF_polilinea(1, NEGRO, 2, xs, ys, 1.0f);
  gl::GetIntegerv(gl::LINE_STIPPLE_PATTERN, &patron);
  EXPECT_EQ(patron, 0xEBAE);
}

}  // namespace
}  // namespace korvane::prueba
