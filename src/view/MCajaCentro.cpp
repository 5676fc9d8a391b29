// The extents of the drawable model: box, centre, extents, model size, diagonal and the symbol
// size that arrows, symbols and texts are scaled by.
#include <cmath>
#include <limits>

#include "files/files.h"
#include "memory/memory.h"
#include "platform/rt/globals.h"
#include "view/vista_interno.h"

namespace korvane {

void MCajaCentro() {
  const vista::ArregloMD cpun = vista::mira("CPUN");
  if (!cpun.hay) {
    int existe = 0;
    if (EXISTE("CPUN", existe) != 0) ErrorIrrecuperable("MCajaCentro");
    return;
  }
  CajaCentroPuntos(&realMD(cpun.p), cpun.n1, std::min(3, cpun.n2));
}

void CajaCentroPuntos(const float* xyz, int n, int columnas) {
  const float grande = std::numeric_limits<float>::max();
  float mn[3] = {grande, grande, grande}, mx[3] = {-grande, -grande, -grande};
  for (int k = 0; k < 3; ++k)
    for (int i = 0; i < n; ++i) {
      const float v = k < columnas ? xyz[i + n * k] : 0.0f;
      mn[k] = std::min(mn[k], v);
      mx[k] = std::max(mx[k], v);
    }
  auto& x = ExtensionModelo;
  x.xmin = mn[0], x.xmax = mx[0];
  x.ymin = mn[1], x.ymax = mx[1];
  x.zmin = mn[2], x.zmax = mx[2];
  x.xc = (x.xmin + x.xmax) / 2;
  x.yc = (x.ymin + x.ymax) / 2;
  x.zc = (x.zmin + x.zmax) / 2;
  x.dx = x.xmax - x.xmin;
  x.dy = x.ymax - x.ymin;
  x.dz = x.zmax - x.zmin;
  double M = x.dy >= x.dz ? x.dy : x.dz;
  if (x.dx >= M) M = x.dx;
  x.tamanoModelo = M;
  // The pan step and the view need a size: a model without extent counts as one unit.
  x.tamano = M > 0.0 && std::isfinite(M) ? M : 1.0;
  x.diagonal = std::sqrt(x.dx * x.dx + x.dy * x.dy + x.dz * x.dz);
  double media = 0;
  if (x.dx > 0 && x.dy > 0 && x.dz > 0)
    media = (x.dx + x.dy + x.dz) / 3;
  else if (x.dx > 0 && x.dy > 0)
    media = 0.5 * (x.dx + x.dy);
  else if (x.dy == 0)
    media = x.dx;
  else
    media = x.dy;
  // A model along one axis alone takes its size from that extent.
  if (media <= 0 && M > 0 && std::isfinite(M)) media = M;
  if (!std::isfinite(media) || media < 0) media = 0;
  x.tamSimbolo = 0.4 * media;
  OpcionesDibujo.LongitudReferencia = x.tamSimbolo;
}

}  // namespace korvane
