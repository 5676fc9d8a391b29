// Fixtures of the layers drawn on the model: the program in this process with a model loaded,
// its pane's context current under a known orthographic projection, and the geometry of a
// compiled layer fed back in model units.
#pragma once
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <tuple>
#include <vector>

#include "modelo_prueba.h"
#include "view/retroalimentacion.h"

namespace korvane::prueba {

struct P3 {
  double x = 0, y = 0, z = 0;
};
inline double distancia(const P3& a, const P3& b) { return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z); }

// The pane of 800 x 600 pixels shows x0..x0 + 8 and y0..y0 + 6 (0.01 a pixel), depth -10..10,
// seen along -z: window coordinates turn back into model coordinates exactly.
struct Proyeccion {
  double x0 = -1, y0 = -1, zr = 10;
  static constexpr double Pixel = 0.01;
  void aplica() const {
    gl::Viewport(0, 0, 800, 600);
    gl::MatrixMode(gl::PROJECTION);
    gl::LoadIdentity();
    gl::Ortho(x0, x0 + 8, y0, y0 + 6, -zr, zr);
    gl::MatrixMode(gl::MODELVIEW);
    gl::LoadIdentity();
    gl::Disable(gl::CULL_FACE);
    ExtensionModelo.TamPixel = Pixel;
  }
  P3 modelo(const Vertice& v) const {
    return {x0 + v.x * Pixel, y0 + v.y * Pixel, -zr * (2.0 * v.z - 1.0)};
  }
};

// What a layer drew: its vertices in model units with their colours, the tips of its arrows
// (the apex where every facet of a filled cone meets) and its texts with their places.
struct Capa {
  struct Punto {
    P3 p;
    Vertice v;
    int tipo = 0;  // the primitive's feedback token
  };
  std::vector<Punto> puntos;
  std::vector<P3> puntas;
  std::vector<std::string> textos;
  std::vector<P3> lugares;
  std::vector<std::vector<P3>> figuras;  // the vertices of every primitive
  int primitivas = 0;

  static Capa de(const Proyeccion& pr, const std::function<void()>& dibujo) {
    Capa c;
    const Retro r = Retro::de(dibujo);
    c.primitivas = static_cast<int>(r.primitivas.size());
    std::vector<std::pair<P3, int>> vistos;
    for (const auto& p : r.primitivas) {
      // The glyphs of the texts are no part of the geometry: their places are in lugares.
      if (p.tipo == gl::FB_BITMAP) continue;
      c.figuras.emplace_back();
      for (const auto& v : p.v) {
        c.puntos.push_back({pr.modelo(v), v, p.tipo});
        c.figuras.back().push_back(pr.modelo(v));
      }
    }
    // An apex is a vertex met by at least nine triangles (three facets and more).
    std::map<std::tuple<float, float, float>, int> veces;
    for (const auto& p : r.primitivas)
      if (p.tipo == gl::FB_POLYGON)
        for (const auto& v : p.v) ++veces[{v.x, v.y, v.z}];
    for (const auto& [k, n] : veces)
      if (n >= 9) c.puntas.push_back(pr.modelo(Vertice{std::get<0>(k), std::get<1>(k), std::get<2>(k)}));
    c.textos = r.textos;
    for (const auto& v : r.lugares) c.lugares.push_back(pr.modelo(v));
    return c;
  }
  // The points within a box.
  std::vector<Punto> en(P3 lo, P3 hi) const {
    std::vector<Punto> r;
    for (const auto& q : puntos)
      if (q.p.x >= lo.x && q.p.x <= hi.x && q.p.y >= lo.y && q.p.y <= hi.y && q.p.z >= lo.z && q.p.z <= hi.z)
        r.push_back(q);
    return r;
  }
  std::vector<P3> puntasEn(P3 lo, P3 hi) const {
    std::vector<P3> r;
    for (const auto& q : puntas)
      if (q.x >= lo.x && q.x <= hi.x && q.y >= lo.y && q.y <= hi.y && q.z >= lo.z && q.z <= hi.z) r.push_back(q);
    return r;
  }
  // Whether one primitive reaches from near a to near b (a body drawn between them).
  bool une(P3 a, P3 b, double tol) const {
    for (const auto& f : figuras) {
      bool ea = false, eb = false;
      for (const auto& q : f) {
        ea = ea || distancia(q, a) <= tol;
        eb = eb || distancia(q, b) <= tol;
      }
      if (ea && eb) return true;
    }
    return false;
  }
  // The place of the first text holding t (null when there is none).
  const P3* lugar(std::string_view t) const {
    for (size_t i = 0; i < textos.size() && i < lugares.size(); ++i)
      if (textos[i].find(t) != std::string::npos) return &lugares[i];
    return nullptr;
  }
};

// Where a value written at a place begins: SeparacionValor pixels right of it and above it.
inline P3 alLado(P3 p) {
  return {p.x + SeparacionValor * Proyeccion::Pixel, p.y + SeparacionValor * Proyeccion::Pixel, p.z};
}

// Where a value written beside a place begins when the arrow's head at the place reaches past
// that corner: further out along the same diagonal, by whole steps of 3 pixels, a few at most.
inline bool alLadoFuera(P3 v, P3 p) {
  const double dx = (v.x - p.x) / Proyeccion::Pixel, dy = (v.y - p.y) / Proyeccion::Pixel;
  const double pasos = (dx - SeparacionValor) / 3.0;
  return std::fabs(dx - dy) < 0.5 && pasos > 0.5 && pasos < 7.5 && std::fabs(pasos - std::round(pasos)) < 0.2;
}

// Extremes of a coordinate over points.
inline double menor(const std::vector<Capa::Punto>& v, double P3::*c) {
  double m = 1e300;
  for (const auto& q : v) m = std::min(m, q.p.*c);
  return m;
}
inline double mayor(const std::vector<Capa::Punto>& v, double P3::*c) {
  double m = -1e300;
  for (const auto& q : v) m = std::max(m, q.p.*c);
  return m;
}

// The program with a model of the layers' fixtures loaded, its pane current.
class ConCapas : public EnProceso {
 protected:
  Proyeccion pr;
  void cargaModelo(const char* nombre) {
    carga(fixture(nombre));
    ASSERT_GE(Mp_Ventanas.iMCount, 1);
    ASSERT_EQ(gl::WglSelect(1, Mp_Ventanas.hModelo[0], 2), 0);
    // Bodies as filled faces: the tips of the arrows are then where the cones' facets meet.
    EstadoInterfaz.modeloSolido = 1;
    EstadoInterfaz.modeloLineas = 0;
  }
  // A layer compiled under the known projection, then replayed in feedback.
  Capa compila(const std::function<void()>& capa, unsigned lista) {
    EXPECT_EQ(gl::WglSelect(1, Mp_Ventanas.hModelo[0], 2), 0);
    pr.aplica();
    capa();
    pr.aplica();
    return Capa::de(pr, [lista] { gl::CallList(lista); });
  }
  Capa cargas(int estado) {
    OpcionesDibujo.EstadoCarga = estado;
    return compila(RepCargas, ListaCargas);
  }
  static int colorDe(double v) {
    int c = 0, n = 0;
    ColorValorVista(static_cast<float>(v), c, n);
    return c;
  }
};

}  // namespace korvane::prueba
