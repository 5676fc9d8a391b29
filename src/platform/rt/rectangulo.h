// The smallest rectangle of the plane that holds a set of points, grown a point at a time (the
// extent of a chart's curves, of a mesh's supernodes). Empty, it is the point (0, 0).
#pragma once
#include <algorithm>

namespace korvane::rt {

template <typename T>
struct Rectangulo {
  T xmin = 0, xmax = 0, ymin = 0, ymax = 0;
  bool vacio = true;

  void incluye(T x, T y) {
    if (vacio) {
      xmin = xmax = x;
      ymin = ymax = y;
      vacio = false;
      return;
    }
    xmin = std::min(xmin, x);
    xmax = std::max(xmax, x);
    ymin = std::min(ymin, y);
    ymax = std::max(ymax, y);
  }
};

}  // namespace korvane::rt
