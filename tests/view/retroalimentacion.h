// A drawing as OpenGL feeds it back (GL_3D_COLOR): its primitives in window pixels with the
// colour of each vertex, and the texts marked in it.
#pragma once
#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gl/gl.h"
#include "view/view.h"

namespace korvane::prueba {

// Colour is kept as r, g, b alone; the alpha that GL_3D_COLOR also returns is dropped on reading.
struct Vertice {
  float x = 0, y = 0, z = 0;
  float r = 0, g = 0, b = 0;
};
// `tipo` is the feedback token, which fixes the size of `v`: one vertex for points, bitmaps and
// pixel blocks, two for lines, n for polygons.
struct Primitiva {
  int tipo;
  std::vector<Vertice> v;
};

struct Retro {
  std::vector<Primitiva> primitivas;
  // Can be longer than `lugares`: a text whose mark is not followed at once by a bitmap adds no
  // place.
  std::vector<std::string> textos;
  std::vector<Vertice> lugares;  // where each text stands (its raster position)

  static Retro de(const std::function<void()>& dibujo) {
    Retro r;
    const std::vector<float> fb = gl::Retroalimentacion(dibujo);
    // Takes seven floats, x y z r g b a, and moves `i` past them.
    auto lee = [&](size_t& i) {
      Vertice v{fb[i], fb[i + 1], fb[i + 2], fb[i + 3], fb[i + 4], fb[i + 5]};
      i += 7;
      return v;
    };
    bool lugar = false;
    for (size_t i = 0; i < fb.size();) {
      const int t = static_cast<int>(fb[i++]);
      Primitiva p{t, {}};
      // Only peeks at the position; `lee` below still consumes the vertex.
      if (lugar && t == gl::FB_BITMAP) r.lugares.push_back(Vertice{fb[i], fb[i + 1], fb[i + 2]});
      lugar = false;
      switch (t) {
        case gl::FB_PASS_THROUGH:
          if (const gl::TextoMarcado* m = gl::textoDeMarca(fb[i])) {
            r.textos.push_back(m->texto);
            lugar = true;
          }
          ++i;
          // Skips the push, since a mark is no primitive, and leaves `lugar` set for the next
          // token.
          continue;
        case gl::FB_POINT:
        case gl::FB_BITMAP:
        case gl::FB_DRAW_PIXEL:
        case gl::FB_COPY_PIXEL: p.v.push_back(lee(i)); break;
        case gl::FB_LINE:
        case gl::FB_LINE_RESET:
          p.v.push_back(lee(i));
          p.v.push_back(lee(i));
          break;
        case gl::FB_POLYGON: {
          // A triangle takes 23 floats: token, count 3, then 3 x 7.
          const int n = static_cast<int>(fb[i++]);
          for (int k = 0; k < n; ++k) p.v.push_back(lee(i));
          break;
        }
        // An unknown token has no known length, so reading stops with what was gathered.
        default: return r;
      }
      r.primitivas.push_back(std::move(p));
    }
    return r;
  }
  bool tieneTexto(std::string_view t) const {
    for (const std::string& s : textos)
      if (s.find(t) != std::string::npos) return true;
    return false;
  }
  static bool esColor(const Vertice& v, int color) {
    const auto& t = TablaColores;
    // With channels from 0 to 1, 2/255 = 0.008 still matches and 3/255 = 0.012 does not.
    return std::fabs(v.r - t.R[color]) < 0.01f && std::fabs(v.g - t.G[color]) < 0.01f &&
           std::fabs(v.b - t.B[color]) < 0.01f;
  }
  // The segments drawn in a table colour.
  std::vector<Primitiva> lineasDeColor(int color) const {
    // The first vertex alone decides the colour of a segment.
    std::vector<Primitiva> l;
    for (const auto& p : primitivas)
      if ((p.tipo == gl::FB_LINE || p.tipo == gl::FB_LINE_RESET) && esColor(p.v[0], color)) l.push_back(p);
    return l;
  }
};

}  // namespace korvane::prueba
