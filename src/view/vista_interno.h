// Helpers shared by the drawing routines of the model view.
#pragma once
#include <algorithm>

#include "frame/frame.h"
#include "platform/gl/gl.h"
#include "view/view.h"

namespace korvane::vista {

// The colour of a table entry (entries outside the table give black).
inline void color(int indice, float alfa = 1.0f) {
  if (indice < 1 || indice > EntradasColor) {
    gl::Color4f(0, 0, 0, alfa);
    return;
  }
  const auto& t = TablaColores;
  gl::Color4f(t.R[indice], t.G[indice], t.B[indice], alfa);
}

// The alpha of faces: that of the transparency setting while it is on.
inline float alfaCaras() {
  return EstadoInterfaz.transparencia ? EstadoInterfaz.alfaTransparencia : 1.0f;
}

inline bool modeloSolido() { return EstadoInterfaz.modeloSolido || EstadoInterfaz.solidoConAristas; }

// The polygon mode of the drawing mode of the frame; false when none is on.
bool modoPoligonos();

}  // namespace korvane::vista
