// The PostScript picture of a model pane: its drawing fed back with no display list replayed
// (the pane draws its layers again), the same picture as its lists paint, every bar, support
// and edge in the feedback.
#include <map>

#include "modelo_prueba.h"
#include "vista_prueba.h"
#include "platform/images/images.h"
#include "view/retroalimentacion.h"

namespace korvane::prueba {
namespace {

class PanelPostScript : public EnProceso {
 protected:
  int panel() const { return Mp_Ventanas.hModelo[0]; }
  // The pane's picture, painted as a repaint does (from its lists) or drawn directly.
  gl::Imagen imagen(bool directo) {
    gl::DibujoDirecto(directo);
    gl::Imagen im;
    EXPECT_TRUE(gl::imagenVentana(panel(), im));
    gl::DibujoDirecto(false);
    return im;
  }
  // The pane fed back as the PostScript writer draws it.
  Retro retro() {
    gl::DibujoDirecto(true);
    const int h = panel();
    Retro r = Retro::de([h] { gl::dibujaVentana(h, false); });
    gl::DibujoDirecto(false);
    return r;
  }
  static int distintos(const gl::Imagen& a, const gl::Imagen& b) {
    if (a.ancho != b.ancho || a.alto != b.alto) return -1;
    int n = 0;
    for (size_t i = 0; i < a.rgb.size(); i += 3)
      n += a.rgb[i] != b.rgb[i] || a.rgb[i + 1] != b.rgb[i + 1] || a.rgb[i + 2] != b.rgb[i + 2];
    return n;
  }
  static void guarda(const gl::Imagen& im, const std::string& nombre) {
    imagenes::escribeImagen(im, nombre);
    std::cerr << "Imagen: " << nombre << "\n";
  }
  static std::vector<Primitiva> lineas(const Retro& r, int color) { return r.lineasDeColor(color); }
};

// The pane drawn directly paints the very picture its lists paint, layer for layer: the
// portico with its loads and supports, then with node and element numbers, the model axes and
// the axial diagrams, then the force map in the solid model with edges, then with the grid of
// points, the restraint and node labels and the loads hidden. Afterwards the lists still paint
// it (they were not compiled again).
TEST_F(PanelPostScript, DrawnDirectlyThePanePaintsThePictureOfItsLists) {
  carga(ejemplo("portico.kvz"));
  const std::vector<std::pair<const char*, std::vector<int>>> casos = {
      {"lineas", {}},
      {"numeros_ejes_diagramas", {40120, 41141, 40299, 4005, 4003, 40245}},
      {"solido_esfuerzos", {40237}},
      {"malla_rotulos", {40023, OrdenEtiquetasRestricciones, 4010, 40300}},
  };
  for (const auto& [nombre, ordenes] : casos) {
    for (int o : ordenes) orden(o);
    const gl::Imagen listas = imagen(false), directa = imagen(true), despues = imagen(false);
    ASSERT_GT(listas.ancho, 0) << nombre;
    EXPECT_EQ(distintos(listas, directa), 0) << nombre;
    EXPECT_EQ(distintos(listas, despues), 0) << nombre;
    if (HasFailure()) {
      guarda(listas, std::string("fallo_ps_listas_") + nombre + ".png");
      guarda(directa, std::string("fallo_ps_directa_") + nombre + ".png");
      return;
    }
  }
}

// The portico in the line model fed back (the pane 800 x 600, the model's 6 m across 1.5 x 6 m
// of view over the part of the model area left of the legend): its three bars from node to node in the
// element colour, two columns of 4 m and a beam of 6 m joining their tops; its four nodes as
// points; the body of each support in lines, a four-sided quadric of one stack (two rings of 4
// and 4 sides: 12 segments) at each of the 4 restrained nodes (fixed at 1 and 4, rollers under
// the rotation slabs at 2 and 3, whose spheres are fed back as well); the wind load's arrow
// ending at node 2; the texts of the title, the legend and the load.
TEST_F(PanelPostScript, FeedbackHoldsEveryBarSupportNodeAndText) {
  carga(ejemplo("portico.kvz"));
  const Retro r = retro();
  const double m = Encuadre{6, 4, 3, 2, 0}.u();  // pixels a metre (no legend on a geometry view)
  std::vector<Primitiva> barras;
  for (const auto& l : lineas(r, Elemento))
    if (std::hypot(l.v[1].x - l.v[0].x, l.v[1].y - l.v[0].y) > 2 * m) barras.push_back(l);
  ASSERT_EQ(barras.size(), 3u);
  EXPECT_EQ(lineas(r, Elemento).size(), 3u + 4 * 12) << "the bars and the supports' edges";
  auto largo = [](const Primitiva& l) { return std::hypot(l.v[1].x - l.v[0].x, l.v[1].y - l.v[0].y); };
  int columnas = 0;
  float cimaY = 0;
  for (const auto& b : barras) {
    if (std::fabs(b.v[0].x - b.v[1].x) < 0.5f) {
      ++columnas;
      EXPECT_NEAR(largo(b), 4 * m, 1.5) << "a column";
      cimaY = std::max(b.v[0].y, b.v[1].y);
    } else {
      EXPECT_NEAR(std::fabs(b.v[0].y - b.v[1].y), 0.0, 0.5) << "the beam is level";
      EXPECT_NEAR(largo(b), 6 * m, 1.5) << "the beam";
    }
  }
  EXPECT_EQ(columnas, 2);
  for (const auto& b : barras) {
    if (std::fabs(b.v[0].x - b.v[1].x) >= 0.5f) {
      EXPECT_NEAR(b.v[0].y, cimaY, 0.5) << "the beam on the columns";
    }
  }
  int puntos = 0, esferas = 0;
  for (const auto& p : r.primitivas) {
    puntos += p.tipo == gl::FB_POINT;
    esferas += p.tipo == gl::FB_POLYGON && Retro::esColor(p.v[0], VERDE_B);
  }
  EXPECT_EQ(puntos, 4) << "the nodes";
  EXPECT_GT(esferas, 0) << "the supports' faces and the rollers' spheres";
  // The arrow of 10 kN along +X at node 2 (the top of the column at x = 0) ends there.
  float nudo2[2] = {1e9f, 0};
  for (const auto& b : barras)
    for (const auto& v : b.v)
      if (v.x < nudo2[0] || (v.x == nudo2[0] && v.y > nudo2[1])) nudo2[0] = v.x, nudo2[1] = v.y;
  bool flecha = false;
  for (const auto& p : r.primitivas)
    if (p.tipo == gl::FB_LINE && p.v[0].r > 0.9f && p.v[0].g < 0.1f && p.v[0].b < 0.1f)
      for (const auto& v : p.v) flecha = flecha || std::hypot(v.x - nudo2[0], v.y - nudo2[1]) < 0.5;
  EXPECT_TRUE(flecha) << "the load's red arrow at node 2";
  for (const char* t : {"Geometr", "Cargas aplicadas (kN, m, kN*m)", "10.000"})
    EXPECT_TRUE(r.tieneTexto(t)) << t;
  EXPECT_FALSE(r.tieneTexto("8.33")) << "a geometry view has no legend";
}

// The force map in the solid model with edges: every member a body of IPE 300 in 20 segments,
// each segment's 16 edges along it and the 16 of its ring in lines (3 x 20 x 32 = 1920), the
// supports' 4 x 12, no bar left as a line; each member's faces in its force's colour reach
// from end to end of it, quads of the sides and triangles of the ends alike.
TEST_F(PanelPostScript, SolidForceMapFeedsBackEveryMembersFacesAndEdges) {
  carga(ejemplo("portico.kvz"));
  for (int o : {40300, 40120, 41141, 40237}) orden(o);
  const Retro r = retro();
  std::map<std::array<int, 3>, int> lineasPorColor;
  for (const auto& p : r.primitivas)
    if (p.tipo == gl::FB_LINE || p.tipo == gl::FB_LINE_RESET)
      ++lineasPorColor[{static_cast<int>(std::lround(p.v[0].r * 255)), static_cast<int>(std::lround(p.v[0].g * 255)),
                        static_cast<int>(std::lround(p.v[0].b * 255))}];
  EXPECT_EQ(lineas(r, Elemento).size(), 4u * 12) << "the supports' edges only";
  int aristas = 0;
  for (const auto& [c, n] : lineasPorColor) aristas = std::max(aristas, n);
  EXPECT_EQ(aristas, 3 * 20 * 32) << "the members' edges";
  // The faces along each member (the view's centre, (3, 2) m, mid-part left of the legend):
  // lit, they vary in colour, so they are found by place, a face's centre within 0.3 m of the
  // member's axis, in each of its 20 segments.
  const Encuadre e{6, 4, 3, 2, franjaLeyenda()};
  const double m = e.u();
  auto x = [&](double xm) { return e.px(xm); };
  auto y = [&](double ym) { return e.py(ym); };
  struct Barra {
    double x0, y0, x1, y1;
  };
  for (const Barra& b : {Barra{0, 0, 0, 4}, Barra{0, 4, 6, 4}, Barra{6, 4, 6, 0}}) {
    std::vector<int> tramos(20, 0);
    const double L = std::hypot(b.x1 - b.x0, b.y1 - b.y0), ux = (b.x1 - b.x0) / L, uy = (b.y1 - b.y0) / L;
    for (const auto& p : r.primitivas) {
      if (p.tipo != gl::FB_POLYGON) continue;
      double cx = 0, cy = 0;
      for (const auto& v : p.v) cx += v.x, cy += v.y;
      cx = cx / p.v.size(), cy = cy / p.v.size();
      const double dx = (cx - x(b.x0)) / m, dy = (cy - y(b.y0)) / m;
      const double a = dx * ux + dy * uy, d = std::fabs(-dx * uy + dy * ux);
      if (d < 0.3 && a > 0 && a < L) ++tramos[std::min(19, static_cast<int>(a / L * 20))];
    }
    for (int k = 0; k < 20; ++k) EXPECT_GT(tramos[k], 0) << "member from (" << b.x0 << ", " << b.y0 << "), segment " << k;
  }
}

// Feedback knows no scissor: the axial force map panned 160 pixels to the right puts its right
// column under the legend, where the pane cuts it away; the feedback is cut at the same edge:
// the beam's line ends there, and nothing of the element colour lies beyond it.
TEST_F(PanelPostScript, TheModelStopsAtTheLegendsEdgeAsInThePane) {
  carga(ejemplo("portico.kvz"));
  for (int o : {40300, 40120, 41141}) orden(o);
  const Encuadre e{6, 4, 3, 2, franjaLeyenda()};
  const double m = e.u();
  TransformacionVista.pan[0] += 160 / m;
  const Retro r = retro();
  const auto& v = VentanaModelo;
  const double borde = static_cast<int>(v.x1 - v.anchoLeyenda);
  ASSERT_LT(borde, e.px(6) + 160) << "the right column under the legend";
  ASSERT_GT(borde, e.px(0) + 160) << "the left column in the model's part";
  double mas = 0, viga = 0;
  // The map draws its bars in the colours of their forces: every line of the drawing.
  for (const auto& l : r.primitivas) {
    if (l.tipo != gl::FB_LINE && l.tipo != gl::FB_LINE_RESET) continue;
    for (const auto& p : l.v) {
      mas = std::max(mas, static_cast<double>(p.x));
      if (std::fabs(l.v[0].y - l.v[1].y) < 0.5f && std::fabs(l.v[0].x - l.v[1].x) > 0.5f) viga = std::max(viga, static_cast<double>(p.x));
    }
  }
  EXPECT_LE(mas, borde + 0.5);
  EXPECT_NEAR(viga, borde, 0.5) << "the beam runs to the edge";
}

}  // namespace
}  // namespace korvane::prueba
