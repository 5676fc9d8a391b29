// The derived values of a stress point of a plane element: principal stresses, their direction,
// the von Mises stress and the energy measure.
#include <cmath>

#include "info/resultados.h"
#include "platform/rt/numeros.h"

namespace korvane {

void valoresTension(double* v, double sz, double energia) {
  const double sx = v[0], sy = v[1], txy = v[2];
  const double sm = (sx + sy) / 2;
  const double r2 = ((sx - sy) / 2) * ((sx - sy) / 2) + txy * txy;
  const double r = r2 > 0 ? std::sqrt(r2) : 0.0;
  const double s1 = sm + r, s2 = sm - r;
  v[3] = s1;
  v[4] = s2;
  v[5] = sz;
  v[6] = r;
  // The angle from X to s1, counter-clockwise, in (-90, 90]: the two-argument arc tangent keeps
  // the quadrant that the quotient loses (pure sy lies at 90, not 0). Adding 0 turns a -0 into
  // +0, and -90 (a -0 shear with sy above sx) is the same direction as 90.
  double angulo = std::atan2(2 * txy + 0.0, (sx - sy) + 0.0) * 0.5 * (180.0 / kPi);
  if (angulo <= -90.0) angulo += 180.0;
  v[7] = angulo;
  const double vm = ((s1 - s2) * (s1 - s2) + (s2 - sz) * (s2 - sz) + (sz - s1) * (sz - s1)) / 2;
  v[8] = vm > 0 ? std::sqrt(vm) : 0.0;
  v[9] = (s1 * s1 + s2 * s2 + sz * sz) * energia;
}

}  // namespace korvane
