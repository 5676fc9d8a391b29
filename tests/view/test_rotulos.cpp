// What the model pane writes around and over the model: the colour legend, the title and the
// information lines, the corner mark, the numbers and labels of points and elements, and the
// restraint labels. Pictures are probed at places worked out from the pane; texts are read
// back with their places from OpenGL's feedback.
#include <cstring>

#include "modelo_prueba.h"
#include "platform/fonts/fonts.h"
#include "retroalimentacion.h"
#include "vista_prueba.h"

namespace korvane::prueba {
namespace {

class Rotulos : public Dibujo {
 protected:
  Rotulos() { ancho = 1000, alto = 800; }
  void SetUp() override {
    Dibujo::SetUp();
    IniAtributosModelo();
    ModeloDibujable = 0;
    // The model area is the whole window.
    auto& v = VentanaModelo;
    v = VentanaModeloKorvane{};
    v.ancho = v.x1 = static_cast<float>(ancho);
    v.alto = v.y1 = static_cast<float>(alto);
  }
  void TearDown() override {
    OpcionesDibujo = OpcionesDibujoKorvane{};
    RangoColores.RangoUnico = 0;
    Params = ParamsAnalisis{};
    DialogoANL = EstadoDialogoANL{};
    ExtensionModelo.FactorDeformada = 0;
    Contadores = ContadoresModelo{};
    Dibujo::TearDown();
  }
  // Model units over the window: x0 .. x1 across its width, as many per pixel upwards.
  void unidades(float x0, float x1, float y0) {
    kvM_Viewport(0, static_cast<float>(ancho), 0, static_cast<float>(alto));
    const float u = (x1 - x0) / static_cast<float>(ancho);
    gl::MatrixMode(gl::PROJECTION);
    gl::LoadIdentity();
    gl::Ortho(x0, x1, y0, y0 + u * static_cast<float>(alto), -100, 100);
    gl::MatrixMode(gl::MODELVIEW);
    gl::LoadIdentity();
  }
  // The legend's geometry for N levels in this window (as a user of the pane would measure it):
  // its texts 14 pixels of 800 asked, raised to the legible cell; the strip at least 90 wide,
  // its boxes 0.22 of that, widened to hold the boxes and the widest number "-0.00000" of that
  // font, a character from the boxes and half of one from either edge.
  struct Leyenda {
    float H, b, xl, xr, xt, y0, ancho;
  };
  Leyenda geometria(int N) const {
    Leyenda g;
    g.H = static_cast<float>(alto);
    g.b = 0.75f * g.H / static_cast<float>(N - 3);
    fuentes::Fuente f;
    f.cara = 3;
    f.alto = std::max(14, fuentes::celdaLegible(3, false));
    f.ancho = static_cast<int>(static_cast<float>(f.alto) * 0.45f + 0.5f);
    const float w = static_cast<float>(f.ancho);
    const float numeros = fuentes::anchoTexto(f, "-0.00000");
    g.ancho = std::max(90.0f, std::ceil(0.22f * 90.0f + numeros + 2 * w));
    g.xt = static_cast<float>(ancho) - numeros - 0.5f * w;
    g.xr = g.xt - w;
    g.xl = g.xr - 0.22f * 90.0f;
    g.y0 = g.H - 0.15f * g.H;
    return g;
  }
  std::array<int, 3> caja(const gl::Imagen& im, const Leyenda& g, int j) const {
    return pixel(im, static_cast<int>((g.xl + g.xr) / 2), static_cast<int>(g.y0 - (static_cast<float>(j) - 0.5f) * g.b));
  }
};

TEST_F(Rotulos, LegendOfSeventyFiveLevelsHasItsBoxesLabelsAndWidth) {
  RangoUniforme(72, 0, 0, "DESP");
  EstadoInterfaz.TipoMapa = "DESP";
  OpcionesDibujo.VerRango = 1;
  Retro r = Retro::de([] { RangoCol(); });
  // 1000 pixels wide: 0.055 of it is 55, below 90 and below what the numbers need; the strip it
  // leaves is that width x 1.005.
  const Leyenda g = geometria(75);
  EXPECT_GT(g.ancho, 90.0f);
  EXPECT_FLOAT_EQ(VentanaModelo.anchoLeyenda, g.ancho * 1.005f);
  // Labels every 15 boxes from the top and the last threshold at the bottom edge, all in the
  // format the largest needs (two decimals below 100); no scale (the values lie below 1000).
  EXPECT_EQ(r.textos, (std::vector<std::string>{"    0.00", "   15.00", "   30.00", "   45.00", "   60.00", "   72.00"}));
  ASSERT_EQ(r.lugares.size(), 6u);
  for (int L = 0; L < 6; ++L) EXPECT_NEAR(r.lugares[L].x, g.xt, 0.6) << L;
  // Each label stands at the top edge of the box it opens, the maximum at the foot of the last
  // box, 72 boxes below the first label.
  EXPECT_NEAR(r.lugares[1].y - r.lugares[0].y, -15 * g.b, 0.6);
  EXPECT_NEAR(r.lugares[5].y - r.lugares[0].y, -72 * g.b, 0.6);
  RangoCol();
  const gl::Imagen im = gl::leePixeles();
  // 72 boxes of 0.75 x 800 / 72 = 8.33 pixels: the first at the top in K(2), the last in K(73).
  EXPECT_NEAR(g.b, 8.333f, 1e-3);
  EXPECT_TRUE(cerca(caja(im, g, 1), rgb(K(2))));
  EXPECT_TRUE(cerca(caja(im, g, 40), rgb(K(41))));
  EXPECT_TRUE(cerca(caja(im, g, 72), rgb(K(73))));
  EXPECT_TRUE(cerca(pixel(im, static_cast<int>(g.xl + 10), static_cast<int>(g.y0 - 72 * g.b - 3)), rgb(FondoM)));
  EXPECT_TRUE(cerca(pixel(im, static_cast<int>(g.xl + 10), static_cast<int>(g.y0 + 3)), rgb(FondoM)));
}

TEST_F(Rotulos, DescendingLegendBoxesShowTheColoursOfTheirValues) {
  RangoUniforme(72, 0, 0, "REST");
  EstadoInterfaz.TipoMapa = "REST";
  OpcionesDibujo.VerCargas = 0;  // the range descends for the constraints
  OpcionesDibujo.VerRango = 1;
  RangoCol();
  const gl::Imagen im = gl::leePixeles();
  const Leyenda g = geometria(75);
  for (int j : {1, 10, 72}) {
    int c = 0, nivel = 0;
    ColorValorVista(static_cast<float>(j) - 0.5f, c, nivel);  // a value inside box j
    EXPECT_EQ(c, K(74 - j)) << j;
    EXPECT_TRUE(cerca(caja(im, g, j), rgb(c))) << j;
  }
}

TEST_F(Rotulos, LegendScaleSingleRangeFewLevelsAndOff) {
  OpcionesDibujo.VerRango = 1;
  EstadoInterfaz.TipoMapa = "ESFU";
  RangoUniforme(2.5e5, 0, 0, "ESFU");
  Retro r = Retro::de([] { RangoCol(); });
  EXPECT_TRUE(r.tieneTexto("*1.0E+3 "));
  // Label 2 shows threshold 16: 15 / 72 of 250000, in thousands, with the one decimal that
  // the largest label (250.0) has.
  EXPECT_TRUE(r.tieneTexto("    52.1"));
  EXPECT_TRUE(r.tieneTexto("   250.0"));
  // One value: every box in the first colour of the range, and one label, the value (not the
  // offsets of a millionth of a millionth that order its thresholds).
  RangoUniforme(5, 5, 0, "ESFU");
  ASSERT_EQ(RangoColores.RangoUnico, 1);
  r = Retro::de([] { RangoCol(); });
  EXPECT_EQ(r.textos, std::vector<std::string>{"   5.000"});
  RangoUniforme(0, 0, 0, "ESFU");
  r = Retro::de([] { RangoCol(); });
  EXPECT_EQ(r.textos, std::vector<std::string>{" 0.00000"}) << "a map of zeros: no scale, no -0.00010";
  RangoUniforme(5, 5, 0, "ESFU");
  limpia(FondoM);
  RangoCol();
  {
    const gl::Imagen im = gl::leePixeles();
    const Leyenda g = geometria(75);
    for (int j : {1, 36, 72}) EXPECT_TRUE(cerca(caja(im, g, j), rgb(K(2)))) << j;
  }
  // Three levels: one label and no box.
  OpcionesDibujo.NivelesColor = 3;
  RangoUniforme(1, 0, 0, "ESFU");
  limpia(FondoM);
  r = Retro::de([] { RangoCol(); });
  EXPECT_EQ(r.textos.size(), 1u);
  for (const auto& p : r.primitivas) EXPECT_NE(p.tipo, gl::FB_POLYGON);
  // Switched off: no strip and nothing drawn.
  OpcionesDibujo.VerRango = 0;
  r = Retro::de([] { RangoCol(); });
  EXPECT_EQ(VentanaModelo.anchoLeyenda, 0.0f);
  EXPECT_TRUE(r.primitivas.empty());
  EXPECT_TRUE(r.textos.empty());
}

TEST_F(Rotulos, InformationLinesOfMapsNonlinearRunsAndDeformation) {
  paramsControl.SISUNI = "SI  ";
  EtiquetasUnidades();
  auto& c = Contadores;
  c.NECS = 2, c.NECC = 4;
  auto& o = OpcionesDibujo;
  o.EstadoCarga = 3;
  ExtensionModelo.componenteDesp = 0;
  TextoInfoModel("DESP");
  EXPECT_EQ(TextosModelo[0], "EC Combinado   3");
  EXPECT_EQ(TextosModelo[1], "Desplazamientos |D| (m)");
  EXPECT_TRUE(TextosModelo[2].empty());
  o.EstadoCarga = 2;
  ExtensionModelo.componenteDesp = 5;
  TextoInfoModel("DESP");
  EXPECT_EQ(TextosModelo[0], "EC Simple   2");
  EXPECT_EQ(TextosModelo[1], "Giros eje Y (rad)");
  // A nonlinear run at increment 4 of 10, iteration 2, load factor 0.4, drawn deformed x 50.
  Params.TIPAN = "NOLI";
  Params.NINC = 10;
  DialogoANL.aceptados = 4;
  DialogoANL.paso = 2;
  DialogoANL.lambda = 0.4;
  ExtensionModelo.FactorDeformada = 50.7;
  c.hayBNAE = 1;
  ExtensionModelo.componenteEsfu = 1;
  TextoInfoModel("ESFU");
  EXPECT_EQ(TextosModelo[1], "Análisis No Lineal, incremento de carga:   4/  10, iteración:   2, factor de carga "
                             "acumulado:  0.400000");
  EXPECT_EQ(TextosModelo[2], "Esfuerzos axiales (N, tracción +)");
  // The factor is written whole, as typed or computed, however wide.
  const std::pair<double, const char*> factores[] = {
      {50.7, "50.7"}, {244.923, "244.923"}, {12345.0, "12345"}, {2048.4567, "2048.46"}, {1e300, "1e+300"}};
  for (const auto& [factor, texto] : factores) {
    ExtensionModelo.FactorDeformada = factor;
    TextoInfoModel("ESFU");
    EXPECT_EQ(TextosModelo[3], std::string("Factor de amplificación de desplazamientos: ") + texto) << factor;
  }
  ExtensionModelo.FactorDeformada = 50.7;
  // Increment 13 of a run of 10 (the increments halved near the critical load): no "13/ 10".
  DialogoANL.aceptados = 13;
  TextoInfoModel("ESFU");
  EXPECT_EQ(TextosModelo[1], "Análisis No Lineal, incremento de carga:  13 (10 previstos), iteración:   2, factor de "
                             "carga acumulado:  0.400000");
  DialogoANL.aceptados = 4;
  // A truss alone shows its energy density as its second component.
  ExtensionModelo.componenteEsfu = 2;
  TextoInfoModel("ESFU");
  EXPECT_EQ(TextosModelo[2], "Densidad de energía de deformación (N/m2)");
}

TEST_F(Rotulos, TitleLinesAndTheCornerMarkTakeTheirStrips) {
  paramsControl.SISUNI = "mkN ";
  EtiquetasUnidades();
  Contadores.NECS = 1;
  OpcionesDibujo.EstadoCarga = 1;
  EstadoInterfaz.TipoMapa = "GEOM";
  ExtensionModelo.FactorDeformada = 2;
  Retro r = Retro::de([] { TituloModelo(); });
  // Geometry, the loads shown, the deformation: three lines 18 pixels apart from 15 below the top.
  EXPECT_EQ(r.textos, (std::vector<std::string>{"Geometría (m)", "Cargas aplicadas (kN, m, kN*m)",
                                                "Factor de amplificación de desplazamientos: 2"}));
  ASSERT_EQ(r.lugares.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(r.lugares[i].x, 15 * 0.45, 0.6);
    // The base line sits 0.2 of the 15-pixel height below the place, the raster a third up.
    EXPECT_NEAR(r.lugares[i].y, 800 - 15 - 18 * i - 0.2 * 15 + 15.0 / 3, 1.0) << i;
  }
  EXPECT_FLOAT_EQ(VentanaModelo.altoTitulo, 15 + 3 * 18 + 7.5f);
  MarcaModelo();
  EXPECT_FLOAT_EQ(VentanaModelo.altoMarca, 57.75f);
  const gl::Imagen im = gl::leePixeles();
  int verde = 0, ciano = 0;
  for (int y = 0; y < alto; ++y)
    for (int x = 0; x < ancho; ++x) {
      const auto p = pixel(im, x, y);
      const bool esquina = x >= ancho - 60 && y >= alto - 60;
      if (cerca(p, rgb(VERDE_M), 8)) verde += esquina ? 1 : -1000;
      if (cerca(p, rgb(CIANO_M), 8)) ciano += esquina ? 1 : -1000;
    }
  EXPECT_GT(verde, 10);
  EXPECT_GT(ciano, 10);
}

// ---- Numbers and labels ------------------------------------------------------------------------

class Numeros : public Rotulos {
 protected:
  Numeros() { ancho = 800, alto = 600; }
  void SetUp() override {
    Rotulos::SetUp();
    unidades(-1, 9, -1);  // 80 pixels a unit
  }
  void modelo(const ModeloSintetico& m, const char* mapa = "GEOM") {
    colocaYConstruye(m, mapa);
    unidades(-1, 9, -1);
  }
  static float px(float x) { return (x + 1) * 80; }
  static float py(float y) { return (y + 1) * 80; }
  static Retro lista(unsigned id) {
    return Retro::de([id] { gl::CallList(id); });
  }
  static void creaLista(const char* nombre, std::vector<int> items) {
    ParPropietarioMD par("####", "####");
    const int p = creaArreglo(nombre, "E", static_cast<int>(items.size()));
    for (size_t i = 0; i < items.size(); ++i) enteroMD(p + static_cast<int>(i)) = items[i];
  }
};

ModeloSintetico tresBarras() {
  ModeloSintetico m;
  // A horizontal bar, a vertical one (drawn downwards) and a plate beside them.
  m.nudos = {{0, 0, 0}, {5, 0, 0}, {5, 3, 0}, {6, 0, 0}, {7, 0, 0}, {7, 1, 0}, {6, 1, 0}};
  m.grupos = {GrupoSintetico{2, 2, {{1, 2, 1, 1}, {3, 2, 1, 1}}}, GrupoSintetico{3, 4, {{4, 5, 6, 7, 1, 1}}}};
  return m;
}

TEST_F(Numeros, PositionCodesGiveTheirAlignmentPairs) {
  const int esperados[7][2] = {{1, 1}, {2, 1}, {3, 1}, {2, 3}, {3, 5}, {2, 5}, {1, 5}};
  for (int c = -3; c <= 3; ++c) {
    int h = 0, v = 0;
    AlineacionPosicion(c, h, v);
    EXPECT_EQ(h, esperados[c + 3][0]) << c;
    EXPECT_EQ(v, esperados[c + 3][1]) << c;
  }
}

TEST_F(Numeros, WithoutListsEveryVisiblePointIsNumberedAndTheLastListModeLeavesTheListAlone) {
  modelo(tresBarras());
  MNUMPU("TODO", "NUME");
  Retro r = lista(ListaNumerosPuntos);
  EXPECT_EQ(r.textos, (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7"}));
  ASSERT_EQ(r.lugares.size(), 7u);
  // Beside the point, right of it and above it, clear of its node and support symbols.
  EXPECT_NEAR(r.lugares[2].x, px(5) + SeparacionTextoPunto, 0.6);
  EXPECT_NEAR(r.lugares[2].y, py(3) + SeparacionTextoPunto, 0.6);
  // "ULTI" without lists: nothing, the list keeps what it held.
  MNUMPU("ULTI", "NUME");
  EXPECT_EQ(lista(ListaNumerosPuntos).textos.size(), 7u);
}

TEST_F(Numeros, EveryListOfAKindIsShownInItsOwnColour) {
  modelo(tresBarras());
  creaLista("LIPUNU01", {1, 2});
  creaLista("LIPUNU02", {5});
  ListasNumeracion.cuantas[ClasePuntosNumeros] = 2;
  ListasNumeracion.tablas[ClasePuntosNumeros].color[2] = VERDE_O;
  MNUMPU("TODO", "NUME");
  Retro r = lista(ListaNumerosPuntos);
  EXPECT_EQ(r.textos, (std::vector<std::string>{"1", "2", "5"}));
  MNUMPU("ULTI", "NUME");
  EXPECT_EQ(lista(ListaNumerosPuntos).textos, std::vector<std::string>{"5"});
}

TEST_F(Numeros, LineAndPolygonNumbersAndLabelsStandWhereTheirElementsAre) {
  modelo(tresBarras());
  MNUMEL("TODO", "NUME");
  Retro r = lista(ListaNumerosLineas);
  ASSERT_EQ(r.textos, (std::vector<std::string>{"1", "2"}));
  // Bar 1 from (0, 0) to (5, 0): 0.6 of the way from its second end, x = 2. Bar 2 is vertical
  // (5, 3) to (5, 0): 1.2 up from its lower end, written at 90 degrees. Each stands off its
  // line on the side its letters rise to: above the horizontal bar, left of the vertical one.
  EXPECT_NEAR(r.lugares[0].x, px(2), 0.6);
  EXPECT_NEAR(r.lugares[0].y, py(0) + SeparacionTextoLinea, 0.6);
  EXPECT_NEAR(r.lugares[1].x, px(5) - SeparacionTextoLinea, 0.6);
  EXPECT_NEAR(r.lugares[1].y, py(1.8f), 0.6);
  r = lista(ListaNumerosPoligonos);
  ASSERT_EQ(r.textos, std::vector<std::string>{"3"});
  EXPECT_NEAR(r.lugares[0].x, px(6.5f), 0.6);
  EXPECT_NEAR(r.lugares[0].y, py(0.5f), 0.6);
  // Labels: the end values at 0.4 and 0.6 of the way; one beginning with "*" is left out.
  {
    const int p = inicio("ELIN");
    const int nl = forma("ELIN").n1;
    std::memcpy(textoMD(p + nl, 8), "*       ", 8);
    std::memcpy(textoMD(p + 2 * nl, 8), "  -7.500", 8);
  }
  MNUMEL("TODO", "ETIQ");
  r = lista(ListaEtiquetasLineas);
  ASSERT_GE(r.textos.size(), 1u);
  EXPECT_EQ(r.textos[0], "-7.500");
  EXPECT_NEAR(r.lugares[0].x, px(2), 0.6);
  for (size_t i = 1; i < r.textos.size(); ++i) EXPECT_NE(r.textos[i][0], '*');
  // The vertical bar alone: its number is written at 90 degrees.
  ModeloSintetico m;
  m.nudos = {{5, 3, 0}, {5, 0, 0}};
  m.grupos = {GrupoSintetico{2, 2, {{1, 2, 1, 1}}}};
  modelo(m);
  MNUMEL("TODO", "NUME");
  EXPECT_EQ(lista(ListaNumerosLineas).textos, std::vector<std::string>{"1"});
  EXPECT_EQ(Primitivas.angulo, 900);
}

TEST_F(Numeros, MissingArraysAndUnknownModesAreReported) {
  modelo(tresBarras());
  MNUMPU("TODO", "XXXX");
  EXPECT_EQ(EstadoProceso, 1);
  EXPECT_NE(contenido(".err").find("MNUMPU"), std::string::npos);
  EstadoProceso = 0;
  MNUMEL("OTRO", "NUME");
  EXPECT_EQ(EstadoProceso, 1);
  EXPECT_NE(contenido(".err").find("Modo 1 *OTRO"), std::string::npos);
  EstadoProceso = 0;
  {
    ParPropietarioMD par("####", "####");
    ASSERT_EQ(BORRA("EPUN"), 0);
  }
  MNUMPU("TODO", "ETIQ");
  EXPECT_NE(contenido(".avs").find("Falta información de dibujo (EPUN), para etiquetar."), std::string::npos);
  EXPECT_TRUE(lista(ListaEtiquetasPuntos).textos.empty());
}

TEST_F(Numeros, TheDialogAddsAListOfNodesWithItsColourAndShowsIt) {
  modelo(tresBarras());
  kit::ponCampo(DialogoNumeracion, 1, 1);  // numbers of nodes
  kit::ponCampo(DialogoNumeracion, 2, "6, 2, 99");
  kit::ponCampo(DialogoNumeracion, 3, 5);  // green
  kit::ponCampo(DialogoNumeracion, 4, "");
  kit::ponCampo(DialogoNumeracion, 5, 0.03);
  kit::ponCampo(DialogoNumeracion, 6, "");
  kit::encolaBotonDialogo(10);
  dia_NumerarModelos();
  EXPECT_EQ(ListasNumeracion.cuantas[ClasePuntosNumeros], 1);
  EXPECT_EQ(EstadoInterfaz.numerarNudos, 1);
  const auto& t = ListasNumeracion.tablas[ClasePuntosNumeros];
  EXPECT_EQ(t.color[1], VERDE_M);
  EXPECT_FLOAT_EQ(t.tamano[1], 0.03f);
  EXPECT_EQ(t.posicion[1], OpcionesDibujo.PosicionTextos);
  unidades(-1, 9, -1);
  MNUMPU("TODO", "NUME");
  EXPECT_EQ(lista(ListaNumerosPuntos).textos, (std::vector<std::string>{"2", "6"}));
  // "Borrar listas": every point shows its number again.
  kit::encolaBotonDialogo(12);
  dia_NumerarModelos();
  EXPECT_EQ(ListasNumeracion.cuantas[ClasePuntosNumeros], 0);
  unidades(-1, 9, -1);
  MNUMPU("TODO", "NUME");
  EXPECT_EQ(lista(ListaNumerosPuntos).textos.size(), 7u);
}

// ---- Restraint labels --------------------------------------------------------------------------

class Restricciones : public Numeros {
 protected:
  // Restraints of nodes by number: six codes each.
  static void restringe(const std::vector<std::pair<int, std::array<int, 6>>>& nudos) {
    ParPropietarioMD par("Pemo", "90");
    const int n = static_cast<int>(nudos.size());
    const int p = creaArreglo("NUDR", "E", n);
    const int q = creaArreglo("IGDR", "E", 6, n);
    for (int r = 0; r < n; ++r) {
      enteroMD(p + r) = nudos[r].first;
      for (int k = 0; k < 6; ++k) enteroMD(q + k + 6 * r) = nudos[r].second[k];
    }
    Contadores.NNR = n;
  }
};

TEST_F(Restricciones, LabelsOfTheRestrainedDirectionsStandSideBySide) {
  ModeloSintetico m;
  m.nudos = {{0, 0, 0}, {4, 0, 0}, {8, 2, 0}};
  m.grupos = {GrupoSintetico{2, 2, {{1, 2, 1, 1}, {2, 3, 1, 1}}}};
  colocaSintetico(m);
  // A node list that leaves node 2 out: node 3 is the second point, its labels stay on it.
  {
    ParPropietarioMD par("Pemo", "90");
    const int p = creaArreglo("LINU", "E", 2);
    enteroMD(p) = 1, enteroMD(p + 1) = 3;
  }
  EstadoInterfaz.TipoMapa = "GEOM";
  CreaModeloDibujo();
  ASSERT_EQ(ModeloDibujo.NPUN, 2);
  unidades(-1, 9, -1);
  restringe({{3, {1, 0, 1, 0, 1, 0}}, {1, {0, 1, 0, 0, 0, 0}}});
  OpcionesDibujo.EtiquetasRestricciones = 1;
  RepRestriccionesNudos();
  Retro r = lista(ListaRestricciones);
  ASSERT_EQ(r.textos, (std::vector<std::string>{"Dy", "Dx", "Dz", "Gy"}));
  // Right of the node beyond its supports' base plates (13 pixels) and below it, where its
  // number is not; a node's labels side by side, each after the one before with a small gap.
  const float celda = static_cast<float>(Primitivas.altoCaracter);
  fuentes::Fuente f;
  f.cara = 3;
  f.alto = Primitivas.altoCaracter;
  f.ancho = Primitivas.anchoCaracter;
  auto alLado = [&](const Retro& q, std::initializer_list<int> k, float x) {
    for (int i : k) {
      EXPECT_GE(q.lugares[i].x - x, 13.0f) << i;
      EXPECT_LE(q.lugares[i].x - x, 16.0f) << i;
    }
  };
  auto seguidas = [&](const Retro& q, size_t de, size_t a) {
    for (size_t i = de; i < a; ++i) {
      const float hueco = q.lugares[i + 1].x - q.lugares[i].x - fuentes::anchoTexto(f, q.textos[i]);
      EXPECT_GE(hueco, 0.0f) << i;
      EXPECT_LE(hueco, 0.5f * celda) << i;
      EXPECT_NEAR(q.lugares[i + 1].y, q.lugares[i].y, 0.1) << i;
    }
  };
  alLado(r, {0}, px(0));
  alLado(r, {1}, px(8));
  EXPECT_LE(r.lugares[1].y + 0.63f * celda, py(2) - SeparacionTextoPunto + 1);
  seguidas(r, 1, 3);
  // Without the x translation shown the others move up.
  ModeloDibujo.VerGDL[1] = 0;
  RepRestriccionesNudos();
  r = lista(ListaRestricciones);
  ASSERT_EQ(r.textos, (std::vector<std::string>{"Dy", "Dz", "Gy"}));
  alLado(r, {1}, px(8));
  seguidas(r, 1, 2);
  // Switched off: an empty list.
  OpcionesDibujo.EtiquetasRestricciones = 0;
  RepRestriccionesNudos();
  EXPECT_TRUE(lista(ListaRestricciones).textos.empty());
}

TEST_F(Restricciones, WithoutTheRestraintsTheWarningAndTheReportAndNothingDrawn) {
  modelo(tresBarras());
  OpcionesDibujo.EtiquetasRestricciones = 1;
  RepRestriccionesNudos();
  EXPECT_EQ(EstadoProceso, 1);
  EXPECT_NE(contenido(".avs").find("No existe NUDR/IGDR"), std::string::npos);
  EXPECT_NE(contenido(".err").find("RepRestriccionesNudos"), std::string::npos);
  EXPECT_TRUE(lista(ListaRestricciones).textos.empty());
  EstadoProceso = 0;
}

// ---- The program -------------------------------------------------------------------------------

TEST_F(EnProceso, TheWindowTitleNamesTheLoadStateShown) {
  carga(ejemplo("portico.kvz"));
  orden(40120);
  ASSERT_EQ(EstadoProceso, 0);
  orden(40206);
  orden(40206);
  EXPECT_EQ(kit::tituloDeVentana(Mp_Ventanas.hModelo[0]),
            "Modelo (v 1) - EC Combinado   3: 1.5 viento + 1.35 gravitatoria");
}

}  // namespace
}  // namespace korvane::prueba
