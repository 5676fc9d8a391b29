// The share of each node of a plane element in a load spread evenly over its area.
#include <cmath>

#include "analysis/elements/plane/plano_interno.h"
#include "analysis/elements/plane/planos.h"

namespace korvane {

void integralesFormaPlano(const double* xy, int k, double* w) {
  for (int j = 0; j < k; ++j) w[j] = 0.0;
  const double xg[4] = {-kGaussPlano, kGaussPlano, kGaussPlano, -kGaussPlano};
  const double yg[4] = {-kGaussPlano, -kGaussPlano, kGaussPlano, kGaussPlano};
  double n[8], dn[16];
  for (int q = 0; q < 4; ++q) {
    FORMEPTD(xg[q], yg[q], k, n, dn);
    double jac[4];
    plano::jacobiano(dn, xy, k, jac);
    // The Gauss weights are 1; an element numbered clockwise has the same area.
    const double det = std::fabs(jac[0] * jac[3] - jac[1] * jac[2]);
    for (int j = 0; j < k; ++j) w[j] += n[j] * det;
  }
}

}  // namespace korvane
