// The OpenGL state around a drawing of the model (blending, shading, depth test, the light),
// and the reference grid of points shown behind flat models.
#include <cmath>
#include <cstdio>

#include "files/files.h"
#include "optdata/optdata.h"
#include "platform/rt/texto.h"
#include "view/vista_interno.h"

namespace korvane {

float AlfaDibujo = 0.0f;
int MallaConstruida = 0;

void Iluminacion(int bandera) {
  if (bandera == 0) {
    gl::Disable(gl::LIGHTING);
    gl::Disable(gl::LIGHT0);
    gl::Disable(gl::COLOR_MATERIAL);
    return;
  }
  static const float ambiente[4] = {0.8f, 0.8f, 0.8f, 1.0f}, difusa[4] = {0.8f, 0.8f, 0.8f, 1.0f},
                     especular[4] = {1.0f, 1.0f, 1.0f, 1.0f}, posicion[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  gl::Enable(gl::LIGHTING);
  gl::Enable(gl::LIGHT0);
  gl::Lightfv(gl::LIGHT0, gl::AMBIENT, ambiente);
  gl::Lightfv(gl::LIGHT0, gl::DIFFUSE, difusa);
  gl::Lightfv(gl::LIGHT0, gl::SPECULAR, especular);
  gl::Lightfv(gl::LIGHT0, gl::POSITION, posicion);
  gl::ColorMaterial(gl::FRONT, gl::AMBIENT_AND_DIFFUSE);
  gl::Enable(gl::COLOR_MATERIAL);
  // The bodies are scaled with the view: their normals are made unit again.
  gl::Enable(gl::NORMALIZE);
  gl::Materialf(gl::FRONT, gl::SHININESS, 40.0f);
}

void EstadoDibujo(std::string_view modo) {
  const auto& e = EstadoInterfaz;
  if (mismaPalabra(modo, "Activar")) {
    gl::BlendFunc(gl::SRC_ALPHA, gl::ONE_MINUS_SRC_ALPHA);
    if (e.transparencia) {
      gl::Enable(gl::BLEND);
      AlfaDibujo = 0.8f;
    }
    gl::ShadeModel(e.sombreadoPlano ? gl::FLAT : gl::SMOOTH);
    if (e.ocultas) {
      gl::Enable(gl::DEPTH_TEST);
      gl::DepthFunc(gl::LESS);
      gl::ClearDepth(1.0);
      gl::DepthRange(0.0, 1.0);
    }
    Iluminacion(e.iluminacion);
  } else if (mismaPalabra(modo, "Desactivar")) {
    if (e.transparencia) {
      gl::Disable(gl::BLEND);
      AlfaDibujo = 0.0f;
    }
    if (e.ocultas) gl::Disable(gl::DEPTH_TEST);
  }
}

void MallaPuntos() {
  const auto& o = OpcionesDibujo;
  if (!o.MallaPuntos) return;
  const auto& x = ExtensionModelo;
  gl::NewList(ListaMalla, gl::COMPILE);
  const double M = x.tamanoModelo;
  // Only flat or linear models get the grid; a model of no size has no spacing for one.
  const bool plano = !(x.dx > 0 && x.dy > 0 && x.dz > 0);
  if (!plano || !(M > 0) || !std::isfinite(M)) {
    gl::EndList();
    return;
  }
  double h = std::trunc(M / 10);
  int nx = 0, ny = 0, nz = 0;
  if (h == 0) {
    h = std::trunc(M * 5 / 10) / 5;
    // Below 0.2 units the rule gives no spacing: a tenth of the model serves.
    if (h == 0) h = M / 10;
    nx = ny = 11;
    nz = 1;
  } else {
    const int i = static_cast<int>(x.dx / h), j = static_cast<int>(x.dy / h), k = static_cast<int>(x.dz / h);
    const int m = std::max({i, j, k});
    nx = i > 0 ? m : 0;
    ny = j > 0 ? m : 0;
    nz = k >= 1 ? m : 0;
  }
  auto origen = [&](double c, int n) {
    const long long q = static_cast<long long>(2 * c / h);
    return static_cast<double>(q / 2) * h - std::max(1, 2 * n) * h;
  };
  const double x0 = origen(x.xc, nx), y0 = origen(x.yc, ny), z0 = origen(x.zc, nz);
  const int na = std::max(1, 4 * nx), nb = std::max(1, 4 * ny), ne = std::max(1, 4 * nz);
  for (int a = 1; a <= na; ++a)
    for (int b = 1; b <= nb; ++b)
      for (int e = 1; e <= ne; ++e)
        kvM_Punto(1500, o.ColorMalla, o.TamMalla, static_cast<float>(x0 + a * h),
                  static_cast<float>(y0 + b * h), static_cast<float>(z0 + e * h));
  gl::EndList();
  char t[96];
  std::snprintf(t, sizeof t, "Separación puntos:%8.3f %.4s", h, rellena(etiquetasUnidad.longitud, 4).c_str());
  BarraEstado(3, "TEXTO", t);
  MallaConstruida = 1;
}

}  // namespace korvane
