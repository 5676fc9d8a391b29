// Helpers shared by the drawing routines of the model view.
#pragma once
#include <algorithm>
#include <string>
#include <vector>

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

namespace korvane::vista {

// Width in pixels of a text in the current font of the model view (its glyphs' advances).
float anchoTextoActual(std::string_view texto);

// An array of the store: its start index in its own view and its extents (hay false when it
// does not exist under the current pair).
struct ArregloMD {
  int p = 0, n1 = 0, n2 = 0, n3 = 0;
  bool hay = false;
};
// Looks the array up without a message when it is missing.
ArregloMD mira(std::string_view nombre);
// The text of 8 characters at index i of an "A8" array, and a text written there (cut or
// padded with blanks).
std::string texto8(int i);
void ponTexto8(int i, std::string_view texto);

// The numbers of a dialog's field, separated by blanks, commas or semicolons.
std::vector<int> numerosDeTexto(const std::string& texto);

// An integer right-justified in `ancho` characters (asterisks when it does not fit).
std::string enteroDerecha(int v, int ancho);
// The same 8 characters written straight into the text at word i (ponTexto8 of enteroDerecha(v,
// 8), without a string: a large model writes hundreds of thousands).
void ponEnteroDerecha8(int i, int v);

// The pane in pixels for what is drawn around the model (legend, title, mark): the projection
// and model view saved, the viewport and an orthographic window of the pane's model area in
// pixels, lighting, depth test and outline texts off; everything put back when it ends.
class PixelesPanel {
 public:
  PixelesPanel();
  ~PixelesPanel();
  PixelesPanel(const PixelesPanel&) = delete;
  PixelesPanel& operator=(const PixelesPanel&) = delete;

 private:
  int contorno_;
  bool luz_, profundidad_;
};

// The size in pixels of the region of the picking pass being drawn.
extern int RegionSeleccion[2];

// The builders of the drawable model, run by CreaModeloDibujo under the analysis pair with the
// effective map type: 0 built, 1 failed (message given).
int ModeloPuntos(const std::string& tipo);
int MElems(const std::string& tipo);
// The map types whose lines and polygons carry values.
bool mapaDeValores(const std::string& tipo);

}  // namespace korvane::vista
