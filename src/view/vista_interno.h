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

// The polygon mode of the drawing mode of the frame (the message when none is on, and then
// the mode in force).
gl::EstiloCaras modoPoligonos();

// The red, green, blue and alpha of a table entry.
inline void rgba(int indice, float alfa, float* c) {
  if (indice < 1 || indice > EntradasColor) {
    c[0] = c[1] = c[2] = 0;
  } else {
    c[0] = TablaColores.R[indice];
    c[1] = TablaColores.G[indice];
    c[2] = TablaColores.B[indice];
  }
  c[3] = alfa;
}

}  // namespace korvane::vista
