// The axes glyphs: the global axes at the model and the local axes of an element.
#include <cmath>

#include "files/files.h"
#include "info/info.h"
#include "info/resultados.h"
#include "view/vista_interno.h"

namespace korvane {

// Draws three arrows, each a cylinder with a cone, along x, y and z in red, green and blue. For
// "Modelo" they are compiled with their letters into the list ListaEjesModelo; for another word
// they are drawn at once, at half the length and without letters, in the matrix in force.
// EjesElementos sets that matrix from the first two nodes of an element and then calls
// DibujaTriedro. Lengths are multiples of TamPixel, not of the model's size.
void DibujaTriedro(std::string_view clase) {
  const bool modelo = clase == "Modelo";
  double A = 65 * ExtensionModelo.TamPixel;
  double hl = 0.3 * A, hr = 0.4 * hl, sr = 0.35 * hr;
  if (modelo) {
    kvM_creaFuente(30, GRIS_O, 1, 4, 0.0f, 1.2f * OpcionesDibujo.TamEtiquetas, 0.5f);
    gl::NewList(ListaEjesModelo, gl::COMPILE);
  } else {
    A /= 2;
    hl = 0.4 * A;
    hr = 0.5 * hl;
    sr = 0.35 * hr;
  }
  auto eje = [&](int color, double angulo, double ex, double ey, int pilasCono) {
    vista::color(color, 1.0f);
    gl::PushMatrix();
    if (angulo != 0.0) gl::Rotated(angulo, ex, ey, 0);
    gl::Cilindro(sr, sr, A, 12, 1, gl::Estilo::Relleno);
    gl::Translated(0, 0, A);
    gl::Cilindro(hr, 0.0, hl, 12, pilasCono, gl::Estilo::Relleno);
    gl::PopMatrix();
  };
  eje(ROJO_M, 90.0, 0, 1, 1);
  eje(VERDE_M, -90.0, 1, 0, 3);
  eje(AZUL_M, 0.0, 0, 0, 1);
  if (modelo) {
    const float d = static_cast<float>(A + hl);
    kvM_Texto3D(d, 0, 0, "X", 1);
    kvM_Texto3D(0, d, 0, "Y", 1);
    kvM_Texto3D(0, 0, d, "Z", 1);
    gl::EndList();
  }
}

void EjesElementos(int elemento) {
  if (!OpcionesDibujo.VerEjesElementos) return;
  int nudos[32] = {};
  int cuenta = 0;
  double d = 0;
  std::string t;
  // Two nodes are the least that give the local x axis its direction, and only the first two are
  // used.
  if (Inf_elems(elemento, "NUDS", nudos, cuenta, d, t) != 0 || cuenta < 2) {
    ErrorIrrecuperable("EjesElementos");
    return;
  }
  float p[2][3];
  const double factor = ExtensionModelo.FactorDeformada;
  for (int k = 0; k < 2; ++k) {
    double c[3] = {};
    std::string tx;
    if (InfNudos(nudos[k], "COOR", nullptr, c, tx) != 0) {
      ErrorIrrecuperable("EjesElementos");
      return;
    }
    // The glyph follows the deformed shape: the first three displacements, times the factor, are
    // added to the coordinates.
    if (OpcionesDibujo.EstadoCarga >= 1 && factor > 0) {
      int n[2] = {};
      double u[6] = {};
      if (inf_desp(nudos[k], OpcionesDibujo.EstadoCarga, "DESN", n, u) != 0) {
        ErrorIrrecuperable("EjesElementos");
        return;
      }
      for (int i = 0; i < 3; ++i) c[i] += factor * u[i];
    }
    for (int i = 0; i < 3; ++i) p[k][i] = static_cast<float>(c[i]);
  }
  float K[3] = {0, 0, 0};
  {
    int e[4] = {};
    double k[3] = {};
    std::string tx;
    // A failure here is no error: K stays at zero and the orientation is still worked out.
    if (Inf_elems(elemento, "CADY", e, k, tx) == 0)
      for (int i = 0; i < 3; ++i) K[i] = static_cast<float>(k[i]);
  }
  float giro = 0, elevacion = 0, azimut = 0;
  kvM_Orientacion(p[0], p[1], K, elemento, giro, elevacion, azimut);
  const double L = std::sqrt((p[1][0] - p[0][0]) * (p[1][0] - p[0][0]) +
                             (p[1][1] - p[0][1]) * (p[1][1] - p[0][1]) +
                             (p[1][2] - p[0][2]) * (p[1][2] - p[0][2]));
  gl::PushMatrix();
  gl::Translatef(p[0][0], p[0][1], p[0][2]);
  // OpenGL applies the last call first: the glyph is moved 0.2 L along its own x, rolled, raised,
  // turned about z and finally carried to the first node.
  gl::Rotatef(azimut, 0, 0, 1);
  gl::Rotatef(elevacion, 0, 1, 0);
  gl::Rotatef(giro, 1, 0, 0);
  gl::Translated(0.2 * L, 0, 0);
  DibujaTriedro("Elementos");
  gl::PopMatrix();
}

}  // namespace korvane
