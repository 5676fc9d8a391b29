// Texts a person can read: the heights in pixels of the node and element numbers, the load
// values, the legend's labels and the title of a pane as the program saves it headless, each
// placed beside its symbol.
#include <algorithm>

#include "corridas.h"
#include "modelo_prueba.h"
#include "platform/fonts/fonts.h"
#include "vista_prueba.h"

namespace korvane::prueba {
namespace {

// The box of the pixels of one colour within a rectangle of the picture (rows from the top).
struct Caja {
  int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1, n = 0;
  int alto() const { return n ? y1 - y0 + 1 : 0; }
};
Caja cajaDe(const Decodificada& p, int x0, int y0, int x1, int y1, std::array<int, 3> c, int tol = 40) {
  Caja k;
  for (int y = std::max(0, y0); y <= std::min(p.alto - 1, y1); ++y)
    for (int x = std::max(0, x0); x <= std::min(p.ancho - 1, x1); ++x) {
      const auto q = p.en(x, y);
      if (std::abs(q[0] - c[0]) > tol || std::abs(q[1] - c[1]) > tol || std::abs(q[2] - c[2]) > tol) continue;
      k.x0 = std::min(k.x0, x), k.x1 = std::max(k.x1, x), k.y0 = std::min(k.y0, y), k.y1 = std::max(k.y1, y);
      ++k.n;
    }
  return k;
}

// The runs of rows holding a colour within a rectangle: the heights of the lines of text there.
std::vector<int> filasDe(const Decodificada& p, int x0, int y0, int x1, int y1, std::array<int, 3> c) {
  return alturasDeCorridas(y0, y1, [&](int y) { return cajaDe(p, x0, y, x1, y, c, 60).n > 0; });
}

std::array<int, 3> deTabla(int c) {
  return {static_cast<int>(std::lround(TablaColores.R[c] * 255)), static_cast<int>(std::lround(TablaColores.G[c] * 255)),
          static_cast<int>(std::lround(TablaColores.B[c] * 255))};
}

class Legibilidad : public ProgramaSinVentanas {
 protected:
  void SetUp() override {
    ProgramaSinVentanas::SetUp();
    usa(fs::path(KORVANE_SOURCE_DIR) / "examples/portico.kvz");
  }
};

// The portal frame of portico.kvz in the headless pane of 800 x 600: the box 6 x 4 centred at
// (3, 2) fills the part of the pane left of the legend; node 2 (0, 4) lies 3 m left of the
// box's centre and, from the top, at row 599 - (299 + 2 u).
TEST_F(Legibilidad, NumbersLoadValuesLegendAndTitleAreElevenPixelsHighBesideTheirSymbols) {
  // The analysis, node and element numbers, the gravity state's loads; then its axial forces,
  // whose map shows the legend (a geometry view has none).
  ASSERT_EQ(ejecuta("40120\n4005\n4003\n40206\n40505\nrotulos.png\n41141\n40505\nmapa.png\n"), 0);
  const Decodificada p = leePNG((dir / "rotulos.png").string());
  ASSERT_EQ(p.ancho, 800);
  ColoresIniciales();
  IniOpcionesDibujo();
  const auto& o = OpcionesDibujo;
  const Encuadre e{6, 4, 3, 2, 0};
  const double u = e.u();
  const int xn = static_cast<int>(e.px(0)), yn = static_cast<int>(599 - e.py(4));
  const int legible = fuentes::AltoLegible;
  // Node 2's number, right of and above the node, clear of its symbols (some 9 px about it).
  const Caja nudo = cajaDe(p, xn, yn - 50, xn + 50, yn, deTabla(o.ColorNumerosPuntos));
  ASSERT_GT(nudo.n, 0);
  EXPECT_GE(nudo.alto(), legible);
  EXPECT_GE(nudo.x0, xn + 9);
  EXPECT_LE(nudo.y1, yn - 9);
  // Bar 2's number (the beam from node 2 to node 3, at 0.6 of the way from node 3): above the
  // beam's line.
  const int xb = static_cast<int>(e.px(6 - 0.6 * 6));
  const Caja barra = cajaDe(p, xb - 20, yn - 50, xb + 30, yn + 20, deTabla(o.ColorNumerosElementos));
  ASSERT_GT(barra.n, 0);
  EXPECT_GE(barra.alto(), legible);
  EXPECT_LE(barra.y1, yn - 2) << "above the beam";
  // The load at node 2: -50 kN down, its arrow 0.5 m long (a quarter of D = 0.4 x (6 + 4) / 2),
  // its tail 44 px over the node. The value stands above the tail, right of the shaft: its
  // digits are legible and nothing of the value lies on the shaft's column.
  const int cola = static_cast<int>(yn - 0.5 * u);
  const Caja valor = cajaDe(p, xn + 3, cola - 40, xn + 90, cola - 1, deTabla(o.ColorCargas));
  ASSERT_GT(valor.n, 0);
  EXPECT_GE(valor.alto(), legible);
  EXPECT_EQ(cajaDe(p, xn - 2, valor.y0, xn + 2, valor.y1, deTabla(o.ColorCargas)).n, 0) << "struck through";
  // The legend's labels at the right edge: each line of numbers legible, five of them.
  const Decodificada mapa = leePNG((dir / "mapa.png").string());
  ASSERT_EQ(mapa.ancho, 800);
  const std::vector<int> etiquetas = filasDe(mapa, 700, 60, 799, 560, deTabla(o.ColorRango));
  ASSERT_GE(etiquetas.size(), 5u);
  for (int h : etiquetas) EXPECT_GE(h, legible);
  // The title's first line ("Geometría (m)") at the top left.
  const std::vector<int> titulo = filasDe(p, 0, 0, 300, 60, deTabla(o.ColorTitulo));
  ASSERT_GE(titulo.size(), 1u);
  EXPECT_GE(titulo[0], legible);
}

}  // namespace
}  // namespace korvane::prueba
