// Surface and filled-contour charts of a cloud of points: the settings (ConfGraficos), the
// filters, the gridding of the scattered points by inverse-distance weights inside the search
// rectangle, the 3-D surface drawn back to front or the flat filled contours, each in 31 bands
// of 30 levels, and the colour key.
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "files/files.h"
#include "frame/frame.h"
#include "platform/gl/gl.h"
#include "platform/rt/formato.h"
#include "platform/rt/numeros.h"
#include "platform/rt/texto.h"
#include "plots/graficos_interno.h"
#include "plots/plots.h"
#include "view/view.h"

namespace korvane {

// The chart settings are shared state: FiltraPuntos reads the filters from here, and
// GraficoSuperficie reads the factor, fixed scales, search widths and viewing angles, so they must
// be set before those calls.
ConfGraficosKorvane ConfGraficos;

void IniGraficos() { ConfGraficos = ConfGraficosKorvane{}; }

namespace {

using graficos::Rgb;
// Marks a grid node that found no point within its search rectangle. It propagates no value into
// the drawing, because dibujaCelda skips a triangle with a non-finite corner.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// A filter that is switched off lets the value through whatever its limits; one that is on keeps
// both end values.
bool dentro(bool activo, float v, float a, float b) { return !activo || (v >= a && v <= b); }

// The colour of a band's set, from the 31 colours the palette gives (a ramp of our own when it
// gives fewer).
Rgb colorBanda(int k) {
  const int c = ColorBanda(k);
  const std::vector<int>& p = PaletaKit();
  // The palette is read only if it reaches the wanted entry. The entry number counts from 1, hence
  // the c - 1 below.
  if (static_cast<int>(p.size()) >= c && c >= 1) {
    const int v = p[static_cast<size_t>(c - 1)];
    // Each entry packs its channels with red in the lowest byte, then green, then blue.
    return {static_cast<float>(v & 255) / 255.0f, static_cast<float>((v >> 8) & 255) / 255.0f,
            static_cast<float>((v >> 16) & 255) / 255.0f};
  }
  // The fallback index runs backwards: entry 1 gives 192 + 16 = 208 and entry 31 gives 16.
  return graficos::paleta(static_cast<int>(192.0f * static_cast<float>(31 - c) / 30.0f) + 16);
}

// A point of a cell's triangle: plane coordinates and value.
struct Vertice {
  float x, y, z;
};

// The part of a triangle (z linear on it) whose value lies within lo .. hi, a convex polygon.
std::vector<Vertice> recortaBanda(const std::vector<Vertice>& p, float lo, float hi) {
  // Cuts the polygon along one level, keeping the side above or below it. Walking the edges in
  // order keeps the outline's order, so the result can go straight into a second cut or to the
  // drawing. A vertex exactly on the level counts as inside.
  auto recorta = [](const std::vector<Vertice>& in, float nivel, bool arriba) {
    std::vector<Vertice> out;
    const size_t n = in.size();
    for (size_t i = 0; i < n; ++i) {
      const Vertice& a = in[i];
      const Vertice& b = in[(i + 1) % n];
      const bool ia = arriba ? a.z >= nivel : a.z <= nivel;
      const bool ib = arriba ? b.z >= nivel : b.z <= nivel;
      if (ia) out.push_back(a);
      if (ia != ib) {
        // The two ends lie on different sides, so their z differ and the division is sound. With
        // a.z = 10, b.z = 30 and a level of 15, t is 0.25, a quarter of the way from a to b.
        const float t = (nivel - a.z) / (b.z - a.z);
        // The new vertex takes the level itself as z, not an interpolated value, so rounding
        // cannot put it on the wrong side of its own cut.
        out.push_back({a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), nivel});
      }
    }
    return out;
  };
  std::vector<Vertice> r = recorta(p, lo, true);
  // What is left after the lower cut may be a point or an edge; it is returned as it is, and the
  // caller drops pieces with fewer than three vertices.
  if (r.size() >= 3) r = recorta(r, hi, false);
  return r;
}

// The band of a value: 1 below the first level, 31 from the thirtieth on.
int bandaDe(float z, float zmin, float paso) {
  // Written as a negation so that a NaN step also falls into band 1.
  if (!(paso > 0)) return 1;
  // With zmin = 0 and paso = 10, a value of 25 gives band 3, while -5 and 400 are held at bands 1
  // and 31.
  return std::clamp(static_cast<int>(std::floor((z - zmin) / paso)) + 1, 1, 31);
}

// A parallel projection: a turn about the vertical axis (ca, sa), then a tilt by the elevation
// (ce, se). The default scale of 1 and centre of 0 matter, because GraficoSuperficie first
// projects the box with them to measure it and then sets the final ones.
struct Proyeccion3D {
  double ca = 1, sa = 0, ce = 1, se = 0;
  double escala = 1, cx = 0, cy = 0;
  // The unit box: x and y to -0.5 .. 0.5, z to 0 .. 0.6.
  void pantalla(double x, double y, double z, float& sx, float& sy) const {
    const double u = x * sa + y * ca;
    // The distance away from the viewer, the same expression as in profundidad. The two must stay
    // equal, or the drawing order of the cells would no longer match the picture.
    const double d = -x * ca + y * sa;
    sx = static_cast<float>(cx + escala * u);
    sy = static_cast<float>(cy + escala * (z * ce + d * se));
  }
  // Height does not enter, so cells can be ordered by their position on the base alone.
  double profundidad(double x, double y) const { return -x * ca + y * sa; }
};

}  // namespace

// Spreads 31 bands over entries 1 to 31 by truncation. Bands 1 and 2 both give entry 1, band 3
// gives 2, band 30 gives 29 and band 31 gives 31, so entry 30 is not used.
int ColorBanda(int k) { return std::max(1, static_cast<int>(static_cast<float>(k - 1) * 31.0f / 30.0f)); }

// Rounds the start of the value scale down to a multiple of a step chosen from the range. For 137
// to 500 the range is 363, the step 20 and the start 120; a start of -137 with the same step goes
// to -140. Ranges up to 50 leave zmin as it came.
float CortaZMin(float zmin, float zmax) {
  const float d = zmax - zmin;
  float s = 0;
  if (d > 5000) s = 5000;
  else if (d > 1000) s = 100;
  else if (d > 500) s = 50;
  else if (d > 250) s = 20;
  else if (d > 50) s = 10;
  // Cut downwards: the start never lies above the data.
  return s > 0 ? std::floor(zmin / s) * s : zmin;
}

// The digit in the format is the label width; GraficoSuperficie picks it out by its position, so
// the "(iN)" shape with a single digit must be kept.
std::string FormatoClave(float zmax) {
  if (zmax > 99999) return "(i6)";
  if (zmax > 9999) return "(i5)";
  return "(i4)";
}

// Works in place on three vectors of equal length and returns how many points remain. The range
// filters run first, so a point they reject has no part in the least or largest z of its group.
int FiltraPuntos(std::vector<float>& x, std::vector<float>& y, std::vector<float>& z) {
  const auto& c = ConfGraficos;
  if (c.FilX || c.FilY || c.FilZ) {
    size_t n = 0;
    for (size_t i = 0; i < x.size(); ++i)
      if (dentro(c.FilX, x[i], c.FilXMin, c.FilXMax) && dentro(c.FilY, y[i], c.FilYMin, c.FilYMax) &&
          dentro(c.FilZ, z[i], c.FilZMin, c.FilZMax)) {
        // Kept points are moved down over rejected ones. Since n does not pass i, nothing still to
        // be read is overwritten, and the order is preserved.
        x[n] = x[i];
        y[n] = y[i];
        z[n] = z[i];
        ++n;
      }
    x.resize(n);
    y.resize(n);
    z.resize(n);
  }
  // Repeated points stay in the list, so the count does not change here. If both settings are on,
  // the least z wins.
  if ((c.FilMinZ || c.FilMaxZ) && x.size() > 1) {
    // Every point of a group of equal x and y takes the least (or largest) z of the group.
    std::map<std::pair<float, float>, float> grupo;
    for (size_t i = 0; i < x.size(); ++i) {
      // try_emplace leaves an existing entry alone, so nuevo tells the first point of a group from
      // the later ones that must be compared with it.
      auto [it, nuevo] = grupo.try_emplace({x[i], y[i]}, z[i]);
      if (!nuevo) it->second = c.FilMinZ ? std::min(it->second, z[i]) : std::max(it->second, z[i]);
    }
    for (size_t i = 0; i < x.size(); ++i) z[i] = grupo[{x[i], y[i]}];
  }
  return static_cast<int>(x.size());
}

// Returns gx by gy values with y running fastest, node (i, j) at i * gy + j; the caller's index
// must follow that order. wx and wy are full sides of the search rectangle, centred on each node.
std::vector<float> RejillaSuperficie(const std::vector<float>& x, const std::vector<float>& y,
                                     const std::vector<float>& z, int gx, int gy, float x0, float x1,
                                     float y0, float y1, float wx, float wy) {
  std::vector<float> r(static_cast<size_t>(std::max(0, gx)) * std::max(0, gy), kNaN);
  // Node positions divide by gx - 1 and gy - 1, so fewer than two nodes a side leaves the grid
  // unfilled, as does an empty cloud.
  if (gx < 2 || gy < 2 || x.empty()) return r;
  // The points by x, so that each node looks only at those within its search rectangle.
  std::vector<size_t> orden(x.size());
  std::iota(orden.begin(), orden.end(), 0);
  std::sort(orden.begin(), orden.end(), [&](size_t a, size_t b) { return x[a] < x[b]; });
  // A sorted copy of the x values for the binary searches; orden leads from a place in it back to
  // the original point.
  std::vector<float> xs(orden.size());
  for (size_t i = 0; i < orden.size(); ++i) xs[i] = x[orden[i]];
  const float rx = wx / 2, ry = wy / 2;
  for (int i = 0; i < gx; ++i) {
    const float xn = x0 + (x1 - x0) * static_cast<float>(i) / static_cast<float>(gx - 1);
    // The two searches give a half-open run of points with x from xn - rx to xn + rx, both ends
    // included. It depends on the column alone, so it is found once for the whole inner loop.
    const auto desde = std::lower_bound(xs.begin(), xs.end(), xn - rx) - xs.begin();
    const auto hasta = std::upper_bound(xs.begin(), xs.end(), xn + rx) - xs.begin();
    for (int j = 0; j < gy; ++j) {
      const float yn = y0 + (y1 - y0) * static_cast<float>(j) / static_cast<float>(gy - 1);
      double suma = 0, pesos = 0, exacta = 0;
      int exactas = 0;
      for (auto q = desde; q < hasta; ++q) {
        const size_t p = orden[static_cast<size_t>(q)];
        const float dy = y[p] - yn;
        if (std::fabs(dy) > ry) continue;
        const float dx = x[p] - xn;
        const double d2 = static_cast<double>(dx) * dx + static_cast<double>(dy) * dy;
        // A point exactly on the node would have an infinite weight. Such points are averaged
        // apart, and their mean replaces the weighted one.
        if (d2 == 0.0) {
          exacta += z[p];
          ++exactas;
        } else {
          // The weight is one over the squared distance: a value of 10 at distance 1 and one of 20
          // at distance 2 give (10 + 5) / 1.25 = 12.
          suma += z[p] / d2;
          pesos += 1.0 / d2;
        }
      }
      float v = kNaN;
      if (exactas > 0)
        v = static_cast<float>(exacta / exactas);
      else if (pesos > 0)
        v = static_cast<float>(suma / pesos);
      r[static_cast<size_t>(i) * gy + j] = v;
    }
  }
  return r;
}

// Filters and scales the points, settles the axes, grids the cloud and draws it flat or in 3-D
// with its key. ZMin and ZMax go in and out: the caller gets back the limits actually used, after
// rounding or a fixed scale.
void GraficoSuperficie(int N, float* X, float* Y, float* Z, std::string_view titulo,
                       std::string_view tituloX, std::string_view tituloY, std::string_view tituloZ,
                       float& ZMin, float& ZMax) {
  const auto& c = ConfGraficos;
  N = std::max(0, N);
  // The factor is applied in the caller's own array, so Z comes back multiplied. ZMin and ZMax are
  // used without the factor.
  for (int i = 0; i < N; ++i) Z[i] *= c.FacZ;
  // Filtering and the division by 1000 work on these copies, which leaves X and Y as the caller
  // had them.
  std::vector<float> x(X, X + N), y(Y, Y + N), z(Z, Z + N);
  const int n = FiltraPuntos(x, y, z);
  auto distintos = [](std::vector<float> v) {
    std::sort(v.begin(), v.end());
    return static_cast<int>(std::unique(v.begin(), v.end()) - v.begin());
  };
  // Distinct coordinates set both the grid size and the search widths. One distinct x still gives
  // 2 nodes, 40 give 40 and 350 are held at 200; with no points the size is 0 and the empty branch
  // below returns first.
  const int nx = distintos(x), ny = distintos(y);
  // A grid no finer than a few hundred nodes a side: the window shows no more.
  const int gx = std::min({std::max(2, nx), 5 * nx, 200}), gy = std::min({std::max(2, ny), 5 * ny, 200});
  PaletaColores(31, "ColoresW");
  double zm = 0;
  for (float v : z) zm += v;
  if (n > 0) zm /= n;
  float xmin = 0, xmax = 0, ymin = 0, ymax = 0, zbajo = 0;
  if (n > 0) {
    xmin = *std::min_element(x.begin(), x.end());
    xmax = *std::max_element(x.begin(), x.end());
    ymin = *std::min_element(y.begin(), y.end());
    ymax = *std::max_element(y.begin(), y.end());
    zbajo = *std::min_element(z.begin(), z.end());
  }
  // With a single distinct x the axis starts from 0 to gain some width: points at x = 5 get 0 to
  // 5. If they lie at 0 or below, the interval is still not positive and, unless a fixed scale
  // replaces it, the chart is treated as empty.
  if (xmin == xmax) xmin = 0;
  if (ymin == ymax) ymin = 0;
  // Rounded before the fixed scale is looked at, so configured limits are used exactly as given.
  ZMin = CortaZMin(ZMin, ZMax);
  if (c.EscX) {
    xmin = c.EscXMin;
    xmax = c.EscXMax;
  }
  if (c.EscY) {
    ymin = c.EscYMin;
    ymax = c.EscYMax;
  }
  if (c.EscZ) {
    ZMin = c.EscZMin;
    ZMax = c.EscZMax;
  }
  std::string sufijoX, sufijoY;
  // Comes after the fixed scales because their limits are in the points' own units. Limits and
  // points are divided together so that they still match in the grid: 0 to 2500 becomes 0 to 2.5,
  // and the caption carries the factor.
  if (static_cast<double>(xmax) >= 1000.0) {
    sufijoX = "/1.0E+3";
    xmin /= 1000;
    xmax /= 1000;
    for (float& v : x) v /= 1000;
  }
  if (static_cast<double>(ymax) >= 1000.0) {
    sufijoY = "/1.0E+3";
    ymin /= 1000;
    ymax /= 1000;
    for (float& v : y) v /= 1000;
  }
  graficos::Area a = graficos::empieza(true);
  a.fx0 = 0.13f;
  a.fy0 = 0.1f;
  a.fx1 = 0.83f;
  a.fy1 = 0.9f;
  a.ux0 = xmin;
  a.ux1 = xmax;
  a.uy0 = ymin;
  a.uy1 = ymax;
  // The margins hold the title, the scales' numbers and the captions raised to the legible
  // cell, as in the other charts.
  graficos::reservaTextos(a, 0.03f, 0.03f, 0.03f, 0.015f, graficos::cifrasEscala(ymin, ymax),
                          graficos::cifrasEscala(xmin, xmax));
  const bool tresD = c.G3D == 1;
  // Title and captions.
  std::string interpolacion = "gvpX/Y=" + rt::formatea1("F7.3,1X,F7.3", {c.GvpX, c.GvpY});
  std::string media = ", zm=" + rt::formatea1("F10.3", {zm});
  std::string t(recortaAmbos(titulo));
  if (tresD)
    t += " (" + std::string(recortaAmbos(interpolacion)) + std::string(recortaAmbos(media)) + ")";
  else
    t += " (" + std::string(recortaAmbos(tituloZ)) + ") " + " (" + std::string(recortaAmbos(interpolacion)) +
         std::string(recortaAmbos(media)) + ")";
  const Rgb texto = graficos::paleta(230), marco = graficos::paleta(240), escala = graficos::paleta(250);
  graficos::texto(a, (a.izquierda() + a.derecha()) / 2, 0.98f * a.alto, t, 0.03f, 0.02f, 2, 1, 0.0f, texto);
  const std::string cx = std::string(recortaAmbos(tituloX)) + sufijoX, cy = std::string(recortaAmbos(tituloY)) + sufijoY;

  const float paso = (ZMax - ZMin) / 31.0f;
  // Protects the divisions that follow: by nx and ny, by the axis widths and by the value range.
  // The negated comparisons also catch NaN limits.
  const bool vacio = n == 0 || !(ZMax > ZMin) || !(xmax > xmin) || !(ymax > ymin);
  if (vacio) {
    graficos::marco(a, marco, 1.0f);
    AVISOT("SEGUIR", std::string("GraficoSuperficie: ") +
                         (n == 0 ? "no queda ningún punto que dibujar" : "el intervalo de valores está vacío") +
                         " (" + std::string(recortaAmbos(titulo)) + ")");
    graficos::termina();
    return;
  }
  // The range over nx is the mean spacing of the points, and the rectangle reaches GvpX + 0.55
  // spacings to each side. For a width of 100, nx = 20 and GvpX = 1, the spacing is 5, wx is 15.5
  // and the reach 7.75.
  const float wx = (xmax - xmin) * (2 * c.GvpX + 1.1f) / static_cast<float>(nx);
  const float wy = (ymax - ymin) * (2 * c.GvpY + 1.1f) / static_cast<float>(ny);
  const std::vector<float> rejilla = RejillaSuperficie(x, y, z, gx, gy, xmin, xmax, ymin, ymax, wx, wy);
  auto nodoX = [&](int i) { return xmin + (xmax - xmin) * static_cast<float>(i) / static_cast<float>(gx - 1); };
  auto nodoY = [&](int j) { return ymin + (ymax - ymin) * static_cast<float>(j) / static_cast<float>(gy - 1); };
  auto valor = [&](int i, int j) { return rejilla[static_cast<size_t>(i) * gy + j]; };

  // The band pieces of a cell's two triangles, drawn through a mapping to the screen.
  auto dibujaCelda = [&](int i, int j, const auto& aPantalla) {
    const Vertice v00{nodoX(i), nodoY(j), valor(i, j)}, v10{nodoX(i + 1), nodoY(j), valor(i + 1, j)},
        v11{nodoX(i + 1), nodoY(j + 1), valor(i + 1, j + 1)}, v01{nodoX(i), nodoY(j + 1), valor(i, j + 1)};
    // Both triangles share the diagonal from v00 to v11. Values are linear on each, which is what
    // recortaBanda needs.
    const std::array<std::array<Vertice, 3>, 2> triangulos{{{v00, v10, v11}, {v00, v11, v01}}};
    for (const auto& tri : triangulos) {
      // One missing corner off the diagonal loses half the cell; a missing corner on it loses both
      // halves.
      if (!std::isfinite(tri[0].z) || !std::isfinite(tri[1].z) || !std::isfinite(tri[2].z)) continue;
      const float zlo = std::min({tri[0].z, tri[1].z, tri[2].z}), zhi = std::max({tri[0].z, tri[1].z, tri[2].z});
      const int k0 = bandaDe(zlo, ZMin, paso), k1 = bandaDe(zhi, ZMin, paso);
      for (int k = k0; k <= k1; ++k) {
        // The first and last bands are open-ended, so values outside ZMin .. ZMax are painted in
        // the end colours instead of leaving holes.
        const float lo = k == 1 ? -std::numeric_limits<float>::max() : ZMin + static_cast<float>(k - 1) * paso;
        const float hi = k == 31 ? std::numeric_limits<float>::max() : ZMin + static_cast<float>(k) * paso;
        // A triangle within one band is drawn whole, which spares the two cuts.
        const std::vector<Vertice> pieza =
            k0 == k1 ? std::vector<Vertice>(tri.begin(), tri.end())
                     : recortaBanda(std::vector<Vertice>(tri.begin(), tri.end()), lo, hi);
        if (pieza.size() < 3) continue;
        const Rgb col = colorBanda(k);
        gl::Color3f(col[0], col[1], col[2]);
        gl::Begin(gl::POLYGON);
        for (const Vertice& v : pieza) {
          float sx = 0, sy = 0;
          aPantalla(v, sx, sy);
          gl::Vertex2f(sx, sy);
        }
        gl::End();
      }
    }
  };

  if (!tresD) {
    graficos::recorte(a, false);  // clipping to the whole window ("G")
    for (int i = 0; i + 1 < gx; ++i)
      for (int j = 0; j + 1 < gy; ++j)
        dibujaCelda(i, j, [&](const Vertice& v, float& sx, float& sy) {
          sx = a.px(v.x);
          sy = a.py(v.y);
        });
    graficos::marco(a, marco, 1.0f);
    graficos::escalaX(a, xmin, xmax, escala, texto, 0.03f, 0.015f);
    graficos::escalaY(a, ymin, ymax, escala, texto, 0.03f, 0.015f, -1,
                      0.015f * a.ancho + 1.1f * graficos::celda(a, 0.03f));
    graficos::texto(a, (a.izquierda() + a.derecha()) / 2, 0.02f * a.alto, cx, 0.03f, 0.015f, 2, 0, 0.0f, texto);
    graficos::texto(a, 0.015f * a.ancho, (a.abajo() + a.arriba()) / 2, cy, 0.03f, 0.015f, 2, 1, 90.0f, texto);
  } else {
    Proyeccion3D p;
    const double ar = c.AngRot * kPi / 180.0, ae = c.AngEle * kPi / 180.0;
    p.ca = std::cos(ar);
    p.sa = std::sin(ar);
    p.ce = std::cos(ae);
    p.se = std::sin(ae);
    auto unidad = [&](float vx, float vy, float vz, double& ux, double& uy, double& uz) {
      ux = (vx - xmin) / (xmax - xmin) - 0.5;
      uy = (vy - ymin) / (ymax - ymin) - 0.5;
      // Heights are held to the box, so the surface flattens at its floor or lid when a fixed
      // scale is narrower than the data. A value halfway between the limits gives 0.3.
      uz = 0.6 * (std::clamp(vz, ZMin, ZMax) - ZMin) / (ZMax - ZMin);
    };
    // The box's corners fitted into the plot area.
    float bx0 = 1e30f, bx1 = -1e30f, by0 = 1e30f, by1 = -1e30f;
    for (double ux : {-0.5, 0.5})
      for (double uy : {-0.5, 0.5})
        for (double uz : {0.0, 0.6}) {
          float sx = 0, sy = 0;
          // Measured while p still has scale 1 and centre 0; the fit below relies on that.
          p.pantalla(ux, uy, uz, sx, sy);
          bx0 = std::min(bx0, sx);
          bx1 = std::max(bx1, sx);
          by0 = std::min(by0, sy);
          by1 = std::max(by1, sy);
        }
    const float wa = a.derecha() - a.izquierda(), ha = a.arriba() - a.abajo();
    // The smaller ratio makes the box fit both ways without distortion. The floor of 1e-6 avoids
    // dividing by zero when the box is seen with no extent in one direction.
    p.escala = std::min(wa / std::max(1e-6f, bx1 - bx0), ha / std::max(1e-6f, by1 - by0));
    // Puts the middle of the measured box on the middle of the plot area.
    p.cx = (a.izquierda() + a.derecha()) / 2 - p.escala * (bx0 + bx1) / 2;
    p.cy = (a.abajo() + a.arriba()) / 2 - p.escala * (by0 + by1) / 2;
    auto aPantalla = [&](const Vertice& v, float& sx, float& sy) {
      double ux, uy, uz;
      unidad(v.x, v.y, v.z, ux, uy, uz);
      p.pantalla(ux, uy, uz, sx, sy);
    };
    // The base of the box, then the cells from the farthest to the nearest.
    auto base = [&](float vx, float vy, float& sx, float& sy) { aPantalla({vx, vy, ZMin}, sx, sy); };
    float s[4][2];
    base(xmin, ymin, s[0][0], s[0][1]);
    base(xmax, ymin, s[1][0], s[1][1]);
    base(xmax, ymax, s[2][0], s[2][1]);
    base(xmin, ymax, s[3][0], s[3][1]);
    for (int k = 0; k < 4; ++k) graficos::linea(s[k][0], s[k][1], s[(k + 1) % 4][0], s[(k + 1) % 4][1], escala);
    std::vector<std::pair<double, int>> celdas;
    celdas.reserve(static_cast<size_t>(gx - 1) * (gy - 1));
    for (int i = 0; i + 1 < gx; ++i)
      for (int j = 0; j + 1 < gy; ++j) {
        double ux, uy, uz;
        unidad((nodoX(i) + nodoX(i + 1)) / 2, (nodoY(j) + nodoY(j + 1)) / 2, ZMin, ux, uy, uz);
        // Row and column are packed in one number, as in the grid: with gy = 50, cell (3, 7) is
        // 157, and 157 / 50 and 157 % 50 give them back.
        celdas.push_back({p.profundidad(ux, uy), i * gy + j});
      }
    // Largest depth first, so that nearer cells paint over those behind them. The scales come
    // after the cells for the same reason.
    std::sort(celdas.begin(), celdas.end(), [](const auto& u, const auto& v) { return u.first > v.first; });
    for (const auto& [d, ij] : celdas) dibujaCelda(ij / gy, ij % gy, aPantalla);
    // Scales along the two edges of the base and up the left corner.
    auto numeroEn = [&](float vx, float vy, float vz, const std::string& t, int h, int v) {
      float sx = 0, sy = 0;
      aPantalla({vx, vy, vz}, sx, sy);
      graficos::texto(a, sx, sy, t, 0.03f, 0.015f, h, v, 0.0f, texto);
    };
    for (float vx : {xmin, xmax}) numeroEn(vx, ymin, ZMin, graficos::numero(vx, 2), 2, 1);
    for (float vy : {ymin, ymax}) numeroEn(xmax, vy, ZMin, graficos::numero(vy, 2), 1, 3);
    for (float vz : {ZMin, ZMax}) numeroEn(xmin, ymin, vz, graficos::numero(vz, 0), 3, 3);
    float z0x, z0y, z1x, z1y;
    aPantalla({xmin, ymin, ZMin}, z0x, z0y);
    aPantalla({xmin, ymin, ZMax}, z1x, z1y);
    graficos::linea(z0x, z0y, z1x, z1y, escala);
    numeroEn((xmin + xmax) / 2, ymin, ZMin, cx, 2, 1);
    numeroEn(xmax, (ymin + ymax) / 2, ZMin, cy, 1, 1);
    numeroEn(xmin, ymin, (ZMin + ZMax) / 2, std::string(recortaAmbos(tituloZ)), 3, 3);
  }
  // The key: 31 boxes from the top, every third labelled.
  const float h = 0.832f / 31.0f;
  const std::string formato = FormatoClave(ZMax);
  // Takes the width digit out of the format: "(i5)" becomes "I5".
  const std::string campo = "I" + formato.substr(2, 1);
  for (int k = 31; k >= 1; --k) {
    const float y1 = (0.88f - static_cast<float>(31 - k) * h) * a.alto, y0 = y1 - h * a.alto;
    graficos::rectangulo(0.9f * a.ancho, y0, 0.93f * a.ancho, y1, colorBanda(k));
    // Leaves labels on bands 1, 4, 7 and so on to 31.
    if ((k - 1) % 3 != 0) continue;
    // The bottom label is the least value among the filtered points, not ZMin, and the top one is
    // the upper end of the scale. Those between show the lower limit of their band: with ZMin = 0
    // and paso = 10, band 4 reads 30.
    const double v = k == 1 ? zbajo : k == 31 ? ZMin + 31 * paso : ZMin + (k - 1) * paso;
    // Decimals are cut towards zero, not rounded: 30.9 is shown as 30.
    const std::string etiqueta = rt::formatea1(campo, {static_cast<long long>(std::trunc(v))});
    graficos::texto(a, 0.94f * a.ancho, (y0 + y1) / 2, etiqueta, h, h / 2, 1, 3, 0.0f, graficos::paleta(223));
  }
  graficos::termina();
}

}  // namespace korvane
