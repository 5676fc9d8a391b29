// The program headless: a loaded model's pane drawn off screen and saved by the image command.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <algorithm>

#include <sys/wait.h>
#include <unistd.h>

#include "vista_prueba.h"

namespace korvane::prueba {
namespace {

namespace fs = std::filesystem;

class Programa : public ProgramaSinVentanas {
 protected:
  void SetUp() override {
    ProgramaSinVentanas::SetUp();
    usa(fs::path(KORVANE_SOURCE_DIR) / "examples/portico.kvz");
  }
};

// The colour of a table entry as the picture holds it.
std::array<int, 3> color(float r, float g, float b) {
  return {static_cast<int>(std::lround(r * 255)), static_cast<int>(std::lround(g * 255)),
          static_cast<int>(std::lround(b * 255))};
}

bool igual(std::array<int, 3> a, std::array<int, 3> b, int tol = 2) {
  return std::abs(a[0] - b[0]) <= tol && std::abs(a[1] - b[1]) <= tol && std::abs(a[2] - b[2]) <= tol;
}

TEST_F(Programa, ImageCommandWritesThePaneWithItsBackground) {
  ASSERT_EQ(ejecuta("40505\nportico.png\n"), 0);
  const Decodificada p = leePNG(dir / "portico.png");
  ASSERT_EQ(p.ancho, 800);  // the headless pane
  ASSERT_EQ(p.alto, 600);
  const auto fondo = color(0.85686f, 0.90980f, 1.0f);
  EXPECT_TRUE(igual(p.en(0, 0), fondo));
  EXPECT_TRUE(igual(p.en(799, 599), fondo));
  EXPECT_TRUE(igual(fondo, {218, 232, 255}));
}

// A geometry view colours no result and shows no legend; a result map shows one. The column of
// euler.kvz lies along the pane's middle row, clear of the rows of the legend's upper boxes:
// columns that the map's boxes fill from 20 % to 40 % of the pane's height are background in
// the geometry view.
TEST_F(Programa, AGeometryViewHasNoLegendAndAResultMapHasOne) {
  usa(fs::path(KORVANE_SOURCE_DIR) / "examples/euler.kvz");
  ASSERT_EQ(ejecuta("40505\ngeometria.png\n40120\n41141\n40505\nmapa.png\n"), 0);
  const Decodificada g = leePNG(dir / "geometria.png");
  const Decodificada m = leePNG(dir / "mapa.png");
  ASSERT_EQ(g.ancho, 800);
  ASSERT_EQ(m.ancho, 800);
  const auto fondo = color(0.85686f, 0.90980f, 1.0f);
  std::vector<int> cajas;
  for (int x = 600; x < 800; ++x) {
    bool llena = true;
    for (int y = 120; y <= 240 && llena; ++y) llena = !igual(m.en(x, y), fondo, 6);
    if (llena) cajas.push_back(x);
  }
  ASSERT_GE(cajas.size(), 5u) << "the map's legend";
  for (int x : cajas) {
    int tinta = 0;
    for (int y = 120; y <= 240; ++y) tinta += !igual(g.en(x, y), fondo, 6);
    EXPECT_EQ(tinta, 0) << "column " << x;
  }
}

// A picture that is not written, of a kind the program does not write or into a folder that does
// not exist, is refused naming the file, and the command fails; the picture asked after it is
// written all the same.
TEST_F(Programa, ImageOfAnUnknownKindIsRefusedNamingTheFile) {
  for (const char* nombre : {"portico.gif", "falta/portico.png"}) {
    SCOPED_TRACE(nombre);
    EXPECT_EQ(ejecuta("40505\n" + std::string(nombre) + "\n40505\nbien.png\n"), 1);
    EXPECT_FALSE(fs::exists(dir / nombre));
    std::ifstream e(dir / "errores.txt");
    const std::string t((std::istreambuf_iterator<char>(e)), {});
    EXPECT_NE(t.find("* ATENCION * En Guardar imagen\n"), std::string::npos) << t;
    EXPECT_NE(t.find(nombre), std::string::npos) << t;
    EXPECT_NE(t.find("Estado de salida 1: orden fallida"), std::string::npos) << t;
    EXPECT_EQ(leePNG(dir / "bien.png").ancho, 800);
  }
  // Without a model there is no pane to take.
  modelo.clear();
  EXPECT_EQ(ejecuta("40505\nsola.png\n"), 1);
  std::ifstream e(dir / "errores.txt");
  const std::string t((std::istreambuf_iterator<char>(e)), {});
  EXPECT_NE(t.find("No hay ninguna ventana gr\xC3\xA1" "fica para sola.png"), std::string::npos) << t;
  EXPECT_FALSE(fs::exists(dir / "sola.png"));
}

// Headless there is no printer: the print command says so and the program goes on (the image
// command after it still writes the pane).
TEST_F(Programa, PrintCommandHeadlessSaysThereIsNoPrinterAndGoesOn) {
  ASSERT_EQ(ejecuta("40506\n40505\nportico.png\n"), 0);
  std::ifstream e(dir / "errores.txt");
  const std::string t((std::istreambuf_iterator<char>(e)), {});
  EXPECT_NE(t.find("En Imprimir ventana"), std::string::npos) << t;
  EXPECT_NE(t.find("no hay impresora"), std::string::npos) << t;
  EXPECT_EQ(leePNG(dir / "portico.png").ancho, 800);
}

TEST_F(Programa, TheCornerMarkStandsInTheTopRightCornerOfThePane) {
  ASSERT_EQ(ejecuta("40120\n40206\n40206\n40505\nportico.png\n"), 0);
  const Decodificada p = leePNG(dir / "portico.png");
  ASSERT_EQ(p.ancho, 800);
  ColoresIniciales();
  auto de = [](int c) { return color(TablaColores.R[c], TablaColores.G[c], TablaColores.B[c]); };
  int verde = 0, ciano = 0;
  for (int y = 0; y < 60; ++y)
    for (int x = p.ancho - 60; x < p.ancho; ++x) {
      verde += igual(p.en(x, y), de(VERDE_M), 6);
      ciano += igual(p.en(x, y), de(CIANO_M), 6);
    }
  EXPECT_GT(verde, 10);
  EXPECT_GT(ciano, 10);
}

// The drawing of a separate-leg foundation shows its three views as lines, its points as the
// nodes of a model are drawn: no block of 7 x 7 pixels off the background anywhere under the
// band of the title and the mark (each of the 63 points was a support of z, a filled square
// of some 17 pixels that hid the outline).
TEST_F(Programa, TheFoundationsDrawingShowsItsPointsAtTheSizeOfNodes) {
  usa(fs::path(KORVANE_TEST_DATA) / "problems/cim5.kvz");
  ASSERT_EQ(ejecuta("40505\ncim5.png\n"), 0);
  const Decodificada p = leePNG(dir / "cim5.png");
  ASSERT_EQ(p.ancho, 800);
  const auto fondo = color(0.85686f, 0.90980f, 1.0f);
  // Pixels off the background, summed over the 7 x 7 blocks ending at each pixel.
  std::vector<int> s(static_cast<size_t>(p.ancho + 1) * (p.alto + 1), 0);
  auto S = [&](int x, int y) -> int& { return s[static_cast<size_t>(y) * (p.ancho + 1) + x]; };
  for (int y = 0; y < p.alto; ++y)
    for (int x = 0; x < p.ancho; ++x)
      S(x + 1, y + 1) = !igual(p.en(x, y), fondo, 6) + S(x, y + 1) + S(x + 1, y) - S(x, y);
  const int banda = 60, lado = 7;
  int llenos = 0, tinta = 0;
  for (int y = banda + lado; y <= p.alto; ++y)
    for (int x = lado; x <= p.ancho; ++x) {
      llenos += S(x, y) - S(x - lado, y) - S(x, y - lado) + S(x - lado, y - lado) == lado * lado;
      tinta += S(x, y) - S(x - 1, y) - S(x, y - 1) + S(x - 1, y - 1);
    }
  EXPECT_GT(tinta, 1000) << "the outline is drawn";
  EXPECT_EQ(llenos, 0);
}

// The axial forces of state 1 (10 kN along +X at the top of the left column, no vertical
// load): the columns carry equal and opposite forces. Graded lines (on at start) take the
// bars' place: each column is one colour of the range along its length, the two differ, and
// no pixel of the element colour is left along them.
TEST_F(Programa, AResultMapDrawsItsBarsAsGradedLinesInPlaceOfTheirLines) {
  ASSERT_EQ(ejecuta("40300\n40120\n41141\n40505\nesfu.png\n"), 0);
  const Decodificada p = leePNG(dir / "esfu.png");
  ASSERT_EQ(p.ancho, 800);
  ColoresIniciales();
  const auto barra = color(TablaColores.R[Elemento], TablaColores.G[Elemento], TablaColores.B[Elemento]);
  const auto fondo = color(0.85686f, 0.90980f, 1.0f);
  // The box 6 x 4 about (3, 2) fills the part of the pane left of the legend.
  const Encuadre e{6, 4, 3, 2, franjaLeyenda()};
  const double tam = 1 / e.u();
  std::array<std::array<int, 3>, 2> colores{};
  for (int k = 0; k < 2; ++k) {
    const double xc = (798 - e.franja) / 2.0 + (6.0 * k - 3) / tam;
    std::map<std::array<int, 3>, int> vistos;
    int deBarra = 0;
    for (int y = 250; y < 350; y += 10)
      for (int x = static_cast<int>(xc) - 6; x <= static_cast<int>(xc) + 6; ++x) {
        const auto c = p.en(x, y);
        deBarra += igual(c, barra, 6);
        if (!igual(c, fondo, 6)) ++vistos[c];
      }
    EXPECT_EQ(deBarra, 0) << "column " << k;
    ASSERT_FALSE(vistos.empty()) << "column " << k;
    auto mas = std::max_element(vistos.begin(), vistos.end(),
                                [](const auto& a, const auto& b) { return a.second < b.second; });
    EXPECT_GE(mas->second, 10) << "one colour along the column " << k;
    colores[k] = mas->first;
  }
  EXPECT_FALSE(igual(colores[0], colores[1], 20)) << "opposite axial forces, different colours";
}

// Solid with edges (40237): the IPE 300 columns, turned 90 degrees so that their height lies in
// the frame's plane, are bodies 0.3 m wide across the view, centred on the column lines; the
// beam likewise across its axis.
TEST_F(Programa, SolidModelShowsTheColumnsAsBodiesOfTheirSectionsDepth) {
  ASSERT_EQ(ejecuta("40300\n40120\n40237\n40505\nsolido.png\n"), 0);
  const Decodificada p = leePNG(dir / "solido.png");
  ASSERT_EQ(p.ancho, 800);
  const auto fondo = color(0.85686f, 0.90980f, 1.0f);
  // The box 6 x 4 about (3, 2) fills the model area (a geometry view has no legend) below the
  // title's line (the geometry, its loads hidden).
  const Encuadre e{6, 4, 3, 2, 0, 1};
  const double tam = 1 / e.u();
  const int y = p.alto - 1 - static_cast<int>(e.py(2));  // mid-height of the columns
  for (double xm : {0.0, 6.0}) {
    const double xc = (798 - e.franja) / 2.0 + (xm - 3) / tam;
    int izquierda = 0, derecha = 0;
    while (izquierda < 40 && !igual(p.en(static_cast<int>(xc) - izquierda - 1, y), fondo, 6)) ++izquierda;
    while (derecha < 40 && !igual(p.en(static_cast<int>(xc) + derecha + 1, y), fondo, 6)) ++derecha;
    const double ancho = (izquierda + derecha + 1) * tam;
    EXPECT_GE(ancho, 0.15) << xm;
    EXPECT_NEAR(ancho, 0.3, 3 * tam) << xm;
    EXPECT_LE(std::abs(izquierda - derecha), 2) << "centred on the column line " << xm;
  }
  const int yv = p.alto - 1 - static_cast<int>(e.py(4));  // the beam's axis
  // The beam, as deep: 0.3 m across its axis.
  const int xv = static_cast<int>((798 - e.franja) / 2.0);
  int arriba = 0, abajo = 0;
  while (arriba < 40 && !igual(p.en(xv, yv - arriba - 1), fondo, 6)) ++arriba;
  while (abajo < 40 && !igual(p.en(xv, yv + abajo + 1), fondo, 6)) ++abajo;
  EXPECT_NEAR((arriba + abajo + 1) * tam, 0.3, 3 * tam);
}

TEST_F(Programa, ModelAxesStandAtTheOriginAndTheInitialViewDrawsThemAgain) {
  // The loads hidden (40300), so that the axes are all that stands out of the background.
  ASSERT_EQ(ejecuta("40300\n40505\nsin.png\n40245\n40505\nejes.png\n40058\n40505\nejes2.png\n"), 0);
  const Decodificada p = leePNG(dir / "ejes.png");
  const Decodificada sin = leePNG(dir / "sin.png");
  ASSERT_EQ(p.ancho, 800);
  ASSERT_EQ(sin.ancho, 800);
  // The frame of 6 by 4 fills the 798.6 px wide model area with a margin factor of 1.5: a
  // pixel is 9 / 798.6, the centre of the box (3, 2) at the centre of the viewport (798 x 598
  // whole pixels from (0, 0)): node 1 at (0, 0) lies 3 and 2 model units left and below.
  const double tam = 9.0 / 798.6;
  const double x1 = 798 / 2.0 - 3 / tam, y1 = 598 / 2.0 - 2 / tam;  // from the bottom
  const std::array<std::array<int, 3>, 3> ejes = {color(0.8f, 0, 0), color(0, 0.75f, 0), color(0, 0, 0.8f)};
  std::array<int, 3> vistos{};
  int lejos = 0;
  // What the axes add to the picture of the model: their colours near node 1, the dark grey
  // letters just past the arrow heads, nothing anywhere else.
  for (int y = 0; y < p.alto; ++y)
    for (int x = 0; x < p.ancho; ++x) {
      const auto c = p.en(x, y);
      if (igual(c, sin.en(x, y), 0)) continue;
      const double d = std::hypot(x + 0.5 - x1, (p.alto - 1 - y) + 0.5 - y1);
      for (int k = 0; k < 3; ++k)
        if (igual(c, ejes[k], 40)) ++vistos[k];
      if (d > 105) ++lejos;
    }
  EXPECT_GT(vistos[0], 50) << "red x axis";
  EXPECT_GT(vistos[1], 50) << "green y axis";
  EXPECT_GT(vistos[2], 10) << "blue z axis, seen end-on";
  EXPECT_EQ(lejos, 0) << "the axes change nothing far from node 1";
  const Decodificada q = leePNG(dir / "ejes2.png");
  ASSERT_EQ(q.ancho, p.ancho);
  EXPECT_EQ(q.rgb, p.rgb) << "the initial view draws the same picture";
}

// State 1's 10 kN along +X at node 2 (0, 4): an arrow of 0.25 D = 0.5 (D = 0.4 x (6 + 4) / 2)
// ending at the node from the -X side; hidden by 40300, it leaves the background.
TEST_F(Programa, LoadArrowEndsAtItsNodeAndGoesWhenTheLoadsAreHidden) {
  ASSERT_EQ(ejecuta("40505\ncargas.png\n40300\n40505\nsincargas.png\n"), 0);
  const Decodificada p = leePNG(dir / "cargas.png");
  const Decodificada q = leePNG(dir / "sincargas.png");
  ASSERT_EQ(p.ancho, 800);
  ASSERT_EQ(q.ancho, 800);
  // Node 2 three units left of and two above the centre (3, 2) of the box 6 x 4, which fills
  // the model area (a geometry view has no legend, with its loads or without).
  const Encuadre e{6, 4, 3, 2, 0}, sin{6, 4, 3, 2, 0};
  const double tam = 1 / e.u();
  const double xn = e.px(0), yn = e.py(4);  // from the bottom
  const auto fondo = color(0.85686f, 0.90980f, 1.0f);
  int dibujados = 0, tramos = 0;
  // Beyond the node's own symbol (some 6 pixels around it).
  for (double s = 0.3; s <= 0.95; s += 0.1, ++tramos) {
    const int x = static_cast<int>(xn - s * 0.5 / tam), y = p.alto - 1 - static_cast<int>(yn);
    bool visto = false;
    for (int dy = -1; dy <= 1; ++dy) visto = visto || !igual(p.en(x, y + dy), fondo);
    dibujados += visto;
    const int xq = static_cast<int>(sin.px(0) - s * 0.5 * sin.u()), yq = q.alto - 1 - static_cast<int>(sin.py(4));
    for (int dy = -1; dy <= 1; ++dy) EXPECT_TRUE(igual(q.en(xq, yq + dy), fondo)) << xq << " " << yq + dy;
  }
  EXPECT_EQ(dibujados, tramos);
  // Nothing of it on the +X side of the node: there the picture shows the beam alone, in the
  // element colour or the background (its value begins above its tail, SeparacionValor pixels
  // over the arrow, and may run on above).
  ColoresIniciales();
  IniOpcionesDibujo();
  const auto& t = TablaColores;
  const int cc = OpcionesDibujo.ColorCargas;
  const auto carga = color(t.R[cc], t.G[cc], t.B[cc]);
  const int y = p.alto - 1 - static_cast<int>(yn);
  for (int x = static_cast<int>(xn) + 12; x < static_cast<int>(xn) + 60; ++x)
    for (int dy = 1 - static_cast<int>(SeparacionValor); dy <= 4; ++dy)
      EXPECT_FALSE(igual(p.en(x, y + dy), carga, 40)) << x;
}

// The axial forces of state 1 as line diagrams (40120 analysis, 40131 axial map, 40299 line
// diagrams): beside each column the diagram's pixels lie within max(D / 5, 50 pixels) = 50
// pixels of the column's projected line, and some stand clear of it. Compared with the same map
// before the diagrams (graded lines), so that the range's legend is in both pictures and the
// whole row is searched.
TEST_F(Programa, AxialDiagramsStandWithinFiftyPixelsOfTheirColumns) {
  ASSERT_EQ(ejecuta("40300\n40120\n40131\n40505\nsin.png\n40299\n40505\naxiles.png\n40237\n40505\nsolido.png\n"), 0);
  const Decodificada g = leePNG(dir / "sin.png");
  const Decodificada p = leePNG(dir / "axiles.png");
  ASSERT_EQ(p.ancho, 800);
  ASSERT_EQ(g.ancho, 800);
  // The box 6 x 4 about (3, 2) fills the part of the pane left of the legend and below the
  // title's line (the axial forces).
  const Encuadre e{6, 4, 3, 2, franjaLeyenda(), 1};
  const double tam = 1 / e.u();
  const double pixel = std::max(0.4 * 5 / 5, 50 * tam) / tam;  // D = 2: 50 px rule
  EXPECT_NEAR(pixel, 50, 1e-9);
  for (double xm : {0.0, 6.0}) {
    const double xc = (798 - e.franja) / 2.0 + (xm - 3) / tam;
    int fuera = 0, cerca = 0;
    // Rows along the middle of the column, off its ends and their symbols.
    for (double ym = 1.0; ym <= 3.0; ym += 0.05) {
      const int y = p.alto - 1 - static_cast<int>(e.py(ym));
      for (int x = 0; x < p.ancho; ++x) {
        // The other column's side.
        if (std::abs(x - xc) > 300) continue;
        const bool nuevo = !igual(p.en(x, y), g.en(x, y), 8);
        if (!nuevo) continue;
        const double d = std::fabs(x + 0.5 - xc);
        if (d > 52) ++fuera;
        if (d > 5 && d <= 52) ++cerca;
      }
    }
    EXPECT_EQ(fuera, 0) << xm;
    EXPECT_GT(cerca, 20) << xm;
  }
  // Then in the solid model with edges (40237): the IPE 300 columns (Beta 90, 0.3 deep in the
  // frame's plane) are bodies in the colour of their axial force, at least 0.15 m across, the
  // two columns' opposite forces in different colours.
  const Decodificada s = leePNG(dir / "solido.png");
  ASSERT_EQ(s.ancho, 800);
  const int y = s.alto - 1 - static_cast<int>(e.py(2));
  std::array<std::array<int, 3>, 2> centro{};
  for (int k = 0; k < 2; ++k) {
    const int xc = static_cast<int>((798 - e.franja) / 2.0 + (6.0 * k - 3) / tam);
    centro[k] = s.en(xc, y);
    int ancho = 1;
    for (int d = 1; d < 40 && igual(s.en(xc - d, y), centro[k], 6); ++d) ++ancho;
    for (int d = 1; d < 40 && igual(s.en(xc + d, y), centro[k], 6); ++d) ++ancho;
    EXPECT_GE(ancho * tam, 0.15) << "column " << k;
    EXPECT_LE(ancho * tam, 0.3 + 2 * tam) << "column " << k;
  }
  EXPECT_FALSE(igual(centro[0], centro[1], 20)) << "opposite axial forces, different colours";
}

// The picture saved as EPS and PS (the window's drawing fed back through gl2ps): the portico in
// the line model with its supports and load, then its axial force map in the solid model with
// edges (members as bodies whose faces switch between quads and triangles). Each file is
// whole and holds the drawing: filled triangles, lines, the title of the map and the legend's
// or the load's values, as text.
TEST_F(Programa, PostScriptPicturesHoldTheDrawingOfTheLineAndTheSolidModel) {
  ASSERT_EQ(ejecuta("40505\nportico.eps\n40300\n40120\n41141\n40237\n40505\nsolido.eps\n40505\nsolido.ps\n"), 0);
  struct Caso {
    const char* archivo;
    const char* cabecera;
    std::vector<std::string> textos;
    int triangulos;  // at least
  };
  // The solid model: each member's 20 segments show at least the face towards the viewer
  // (two triangles each).
  const Caso casos[] = {
      {"portico.eps", "%!PS-Adobe-3.0 EPSF-3.0", {"(Geometr\\355a (m))", "(Cargas aplicadas (kN, m, kN*m))", "(10.000)"}, 8},
      {"solido.eps", "%!PS-Adobe-3.0 EPSF-3.0", {"(Esfuerzos axiales (kN, tracci\\363n +))", "(  -4.981)"}, 3 * 20 * 2},
      {"solido.ps", "%!PS-Adobe-3.0\n", {"(Esfuerzos axiales (kN, tracci\\363n +))", "(  -4.981)"}, 3 * 20 * 2},
  };
  for (const Caso& c : casos) {
    std::ifstream f(dir / c.archivo, std::ios::binary);
    const std::string t((std::istreambuf_iterator<char>(f)), {});
    ASSERT_EQ(t.rfind(c.cabecera, 0), 0u) << c.archivo;
    EXPECT_NE(t.find("%%EOF"), std::string::npos) << c.archivo;
    int triangulos = 0, lineas = 0;
    for (size_t i = 0, j; i < t.size(); i = j + 1) {
      j = t.find('\n', i);
      if (j == std::string::npos) j = t.size();
      const std::string_view l(t.data() + i, j - i);
      triangulos += l.ends_with(" T") || l.ends_with(" ST");
      lineas += l.ends_with(" LS");
    }
    EXPECT_GE(triangulos, c.triangulos) << c.archivo;
    EXPECT_GT(lineas, 0) << c.archivo;
    for (const std::string& x : c.textos) EXPECT_NE(t.find(x), std::string::npos) << c.archivo << " " << x;
  }
}

// The pane saved as PNG and as JPEG (quality 95): the same picture, the thin coloured lines of
// the loads included, every colour at full resolution. What the compression itself leaves is the
// ringing at the edges of the black bitmap texts, some hundredths of one per cent of the values;
// a slip of a component, of the order of the rows or of the resolution of the colour (which
// smears a one-pixel red line into the blue background) moves tens of thousands of them.
TEST_F(Programa, JpegOfThePaneIsThePngWithinEightPerChannel) {
  ASSERT_EQ(ejecuta("40505\nportico.png\n40505\nportico.jpg\n"), 0);
  const Decodificada p = leePNG(dir / "portico.png"), j = leeJPEG(dir / "portico.jpg");
  ASSERT_EQ(p.ancho, 800);
  ASSERT_EQ(j.ancho, p.ancho);
  ASSERT_EQ(j.alto, p.alto);
  int peor = 0, fuera = 0;
  for (size_t i = 0; i < p.rgb.size(); ++i) {
    const int d = std::abs(p.rgb[i] - j.rgb[i]);
    peor = std::max(peor, d);
    fuera += d > 8;
  }
  EXPECT_LE(fuera, static_cast<int>(p.rgb.size() / 1000)) << "values over 8 (the largest " << peor << ")";
  EXPECT_LE(peor, 32);
}

// The pane as EPS: its bounding box is the whole pane, and "Geometría (m)" is written with a
// font re-encoded for the program's letters (rendered, the í shows).
TEST_F(Programa, EpsOfThePaneSpansItAndKeepsTheAccentedLetters) {
  ASSERT_EQ(ejecuta("40505\nportico.eps\n"), 0);
  std::ifstream f(dir / "portico.eps", std::ios::binary);
  const std::string t((std::istreambuf_iterator<char>(f)), {});
  EXPECT_NE(t.find("%%BoundingBox: 0 0 800 600\n"), std::string::npos) << t.substr(0, 400);
  // The copy's encoding: Latin-1 (237 is "iacute" there), with CP1252's own glyphs from 128.
  EXPECT_NE(t.find("/KvCP1252 ISOLatin1Encoding 256 array copy def"), std::string::npos);
  EXPECT_NE(t.find("/Helvetica-CP1252 /Helvetica KvRecodifica"), std::string::npos);
  EXPECT_NE(t.find("(Geometr\\355a (m)) "), std::string::npos) << "the heading, í as code 237";
  const size_t titulo = t.find("(Geometr\\355a");
  ASSERT_NE(titulo, std::string::npos);
  EXPECT_NE(t.substr(titulo, t.find('\n', titulo) - titulo).find("/Helvetica-CP1252 "), std::string::npos);
}

}  // namespace
}  // namespace korvane::prueba
