// The share of each node of a plane element in a load spread evenly over its area.
#include <cmath>

#include "analysis/elements/plane/planos.h"

namespace korvane {

void integralesFormaPlano(const double* xy, int k, double* w) {
  for (int j = 0; j < k; ++j) w[j] = 0.0;
  const double xg[4] = {-kGaussPlano, kGaussPlano, kGaussPlano, -kGaussPlano};
  const double yg[4] = {-kGaussPlano, -kGaussPlano, kGaussPlano, kGaussPlano};
  double n[8], dn[16];
  for (int q = 0; q < 4; ++q) {
    FORMEPTD(xg[q], yg[q], k, n, dn);
    double j11 = 0, j12 = 0, j21 = 0, j22 = 0;
    for (int j = 0; j < k; ++j) {
      j11 += dn[2 * j] * xy[2 * j];
      j12 += dn[2 * j] * xy[2 * j + 1];
      j21 += dn[2 * j + 1] * xy[2 * j];
      j22 += dn[2 * j + 1] * xy[2 * j + 1];
    }
    // The Gauss weights are 1; an element numbered clockwise has the same area.
    const double det = std::fabs(j11 * j22 - j12 * j21);
    for (int j = 0; j < k; ++j) w[j] += n[j] * det;
  }
}

}  // namespace korvane
