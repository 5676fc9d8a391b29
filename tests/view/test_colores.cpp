// The colour table, the palettes, the levels of the range and the symbol sizes.
#include "vista_prueba.h"

namespace korvane::prueba {
namespace {

// GoogleTest builds a fresh fixture for each test, but the colour tables and options are globals
// that outlive it, so SetUp fills them again before every test. Tests that need a palette or a
// range build it themselves.
class Colores : public ConArchivos {
 protected:
  void SetUp() override {
    // Overriding replaces the base SetUp, so it has to be called explicitly.
    ConArchivos::SetUp();
    ColoresIniciales();
    IniOpcionesDibujo();
  }
};

TEST_F(Colores, RampOfFourColoursRunsFromRedToBlue) {
  ASSERT_EQ(PaletaColores(4, "Colores"), 0);
  // Entries count from 1; row 0 is filler. The red end sits at the highest index: entry 4 is (1,
  // 0.9, 0) and entry 1 is (0, 0.1, 1).
  const float esperado[5][3] = {{0, 0, 0}, {0, 0.1f, 1}, {0, 1, 0.9f}, {0.1f, 1, 0}, {1, 0.9f, 0}};
  for (int k = 1; k <= 4; ++k) {
    EXPECT_NEAR(TablaPaleta.R[k], esperado[k][0], 1e-5) << k;
    EXPECT_NEAR(TablaPaleta.G[k], esperado[k][1], 1e-5) << k;
    EXPECT_NEAR(TablaPaleta.B[k], esperado[k][2], 1e-5) << k;
  }
  // Packed from the integer parts of 255 times each component: 0.9 * 255 = 229.5.
  EXPECT_EQ(TablaPaleta.kit[4], EmpaquetaColor(255, 229, 0));
}

TEST_F(Colores, GreyRampOfFourGoesFromLightToBlack) {
  ASSERT_EQ(PaletaColores(4, "Grises"), 0);
  const float g[5] = {0, 0.75f, 0.5f, 0.25f, 0};
  for (int k = 1; k <= 4; ++k) {
    EXPECT_NEAR(TablaPaleta.R[k], g[k], 1e-6);
    EXPECT_EQ(TablaPaleta.R[k], TablaPaleta.B[k]);
  }
}

TEST_F(Colores, LongRampKeepsEveryComponentWithinZeroAndOne) {
  // With 75 colours the first step falls just below 0 (t = 4/75 - 0.1).
  ASSERT_EQ(PaletaColores(75, "Colores"), 0);
  for (int k = 1; k <= 75; ++k)
    for (float c : {TablaPaleta.R[k], TablaPaleta.G[k], TablaPaleta.B[k]}) {
      EXPECT_GE(c, 0.0f) << k;
      EXPECT_LE(c, 1.0f) << k;
    }
  // The step below 0 lands on the last entry, where green is held at 0 and leaves pure red.
  EXPECT_EQ(TablaPaleta.kit[75], EmpaquetaColor(255, 0, 0));
}

TEST_F(Colores, UnknownPaletteWordIsRefusedAndChangesNothing) {
  ASSERT_EQ(PaletaColores(4, "Colores"), 0);
  // Plain auto, not a reference: a reference would compare the table with itself.
  const auto antes = TablaPaleta.R;
  EXPECT_EQ(PaletaColores(4, "Arcoiris"), 1);
  EXPECT_EQ(TablaPaleta.R, antes);
  EXPECT_NE(contenido(".avs").find("Tipo de paleta: Arcoiris, no válida"), std::string::npos);
}

// For n levels, entry 1 is white, n-1 grey and n black; the ramp fills 2 to n-2 with consecutive
// colour numbers, here 41 to 112.
TEST_F(Colores, SeventyFiveLevelsTakeWhiteTheRampGreyAndBlack) {
  PaletaModelo();
  const auto& s = RangoColores.ColoresRango;
  EXPECT_EQ(s[1], BLANCO);
  for (int k = 2; k <= 73; ++k) EXPECT_EQ(s[k], 39 + k) << k;
  EXPECT_EQ(s[2], 41);
  EXPECT_EQ(s[73], 112);
  EXPECT_EQ(s[74], GRIS_B);
  EXPECT_EQ(s[75], NEGRO);
}

TEST_F(Colores, LevelsBeyondTheTableAreKeptToItsRangeEntries) {
  OpcionesDibujo.NivelesColor = 1000;
  // The 1000 requested levels are cut to 258, which puts grey at 257 and ends the ramp at 256,
  // with colour 39 + 256 = 295.
  EXPECT_EQ(NivelesEnUso(), 258);
  PaletaModelo();
  EXPECT_EQ(RangoColores.ColoresRango[257], GRIS_B);
  EXPECT_EQ(RangoColores.ColoresRango[256], 295);  // the ramp's last slot; entry 296 is built but not used
}

TEST_F(Colores, WindowColoursAreCopiesAndTheFrameKeepsItsKitColour) {
  EXPECT_EQ(TablaColores.kit[31], EmpaquetaColor(218, 232, 255));
  EXPECT_EQ(TablaColores.R[FondoM], TablaColores.R[AZUL_C]);
  EXPECT_EQ(TablaColores.B[FondoT], 1.0f);
  EXPECT_EQ(TablaColores.G[Elemento], 0.75f);
  EXPECT_EQ(TablaColores.nombres[36], "Nudos");
  // A background changed in a dialog comes back with the initial colours.
  TablaColores.R[FondoM] = 0.1f;
  ColoresIniciales();
  EXPECT_NEAR(TablaColores.R[FondoM], 0.85686f, 1e-6);
}

TEST_F(Colores, SymbolSizesFollowTheSizeValue) {
  // Sizes grow in proportion to the argument: 24 / 800 = 0.03 and 12 / 800 = 0.015.
  TamSimbolos(24);
  EXPECT_FLOAT_EQ(OpcionesDibujo.TamCargas, 0.03f);
  EXPECT_FLOAT_EQ(OpcionesDibujo.TamEtiquetas, 0.03f);
  EXPECT_EQ(OpcionesDibujo.TamActual, 24);
  TamSimbolos(12);
  EXPECT_FLOAT_EQ(OpcionesDibujo.TamDiagramas, 0.015f);
}

TEST_F(Colores, InitialOptionsNameNoViewAndProjectOrthogonally) {
  // Both options are set beforehand to tell them apart: Ortogonal must go back from 0 to 1, while
  // ReajustarVista must still read 1.
  OpcionesDibujo.ReajustarVista = 1;
  OpcionesDibujo.Ortogonal = 0;
  IniOpcionesDibujo();
  EXPECT_EQ(OpcionesDibujo.NombreVista, "Vista???        ");
  EXPECT_EQ(OpcionesDibujo.NombreVistaInicial, OpcionesDibujo.NombreVista);
  EXPECT_EQ(OpcionesDibujo.Ortogonal, 1);
  EXPECT_EQ(OpcionesDibujo.ReajustarVista, 1);
  EXPECT_EQ(OpcionesDibujo.ColorBordes, VERDE_O);
}

TEST_F(Colores, ValuesAreClassedAgainstTheUniformRange) {
  PaletaModelo();
  // The 75 levels leave 72 classes once white, grey and black are set aside, so over 0 to 72 each
  // is 1 wide and 10.5 falls in the 11th.
  RangoUniforme(72.0, 0.0, 0.0, "DESP");
  int color = 0, nivel = 0;
  ColorValor(10.5f, color, nivel, RangoColores.UmbralesDibujo.data(), RangoColores.ColoresRango.data(),
             75, 1);
  EXPECT_EQ(nivel, 11);
  // The colour index is one above the level because entry 1 is white.
  EXPECT_EQ(color, RangoColores.ColoresRango[12]);
  ColorValor(10.5f, color, nivel, RangoColores.UmbralesDibujo.data(), RangoColores.ColoresRango.data(),
             75, 2);
  // With 2 as last argument the same value gets level 63, that is 74 - 11.
  EXPECT_EQ(nivel, 63);
  ColorValorVista(0.0f, color, nivel);
  EXPECT_EQ(nivel, 1);
  ColorValorVista(72.0f, color, nivel);
  EXPECT_EQ(nivel, 72);
  // Equal limits give a range of zero width; a value far below it must still get level 1 and the
  // first ramp colour.
  RangoUniforme(5.0, 5.0, 0.0, "TENS");
  ColorValorVista(-100.0f, color, nivel);
  EXPECT_EQ(nivel, 1);
  EXPECT_EQ(color, RangoColores.ColoresRango[2]);
}

}  // namespace
}  // namespace korvane::prueba
