// Isolines of one value over the plane elements, from the nodal values of the current state.
#include <cmath>
#include <string>
#include <vector>

#include "files/files.h"
#include "info/info.h"
#include "info/resultados.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"
#include "view/vista_interno.h"

namespace korvane {

namespace {

struct P {
  double x, y, z, v;
};

// Where an edge crosses the value; false when it does not. An edge whose ends both equal the
// value lies on the isoline only where the triangle's other edges say so: it gives no point.
bool cruce(const P& a, const P& b, double valor, P& r) {
  const double lo = std::min(a.v, b.v), hi = std::max(a.v, b.v);
  if (valor < lo || valor > hi || a.v == b.v) return false;
  const double t = (valor - a.v) / (b.v - a.v);
  r = {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.z + t * (b.z - a.z), valor};
  return true;
}

}  // namespace

void kvM_Isolinea(std::string_view modo, float valor, int color, float ancho) {
  vista::color(color);
  gl::LineWidth(ancho);
  std::string palabra;
  if (mismaPalabra(modo, "TEVM-VMN"))
    palabra = "TVMN";
  else if (mismaPalabra(modo, "EDN-VMN"))
    palabra = "EDN ";
  else {
    AVISOT("ATENCION", "En Curvas de nivel. Valor de referencia: " + std::string(modo) + " no válido");
    return;
  }
  const int NE = Contadores.NE, NU = Contadores.NU;
  if (NE < 1 || NU < 1) return;
  // The isolines of the state the drawing shows (state 1 when none is chosen).
  const int estado = std::max(1, OpcionesDibujo.EstadoCarga);
  std::vector<double> valores(4 * static_cast<size_t>(NE));
  int n = 0;
  if (inf_Tens(1, estado, palabra, n, valores.data(), "VECT") != 0) {
    EstadoProceso = 1;
    return;
  }
  std::vector<double> coor(3 * static_cast<size_t>(NU));
  std::string texto;
  if (InfNudos(1, "COOR", nullptr, coor.data(), texto = "VECT") != 0) {
    EstadoProceso = 1;
    return;
  }
  std::vector<int> nudos(32);
  // The line lies on the faces it crosses, which were drawn first at its very depth: it is drawn
  // over them (plane elements lie in one plane, so nothing stands in front of it).
  const bool profundidad = EstadoInterfaz.ocultas != 0;
  if (profundidad) gl::Disable(gl::DEPTH_TEST);
  struct Restaura {
    bool activa;
    ~Restaura() {
      if (activa) gl::Enable(gl::DEPTH_TEST);
    }
  } restaura{profundidad};
  for (int e = 1; e <= NE; ++e) {
    int cuenta = 0;
    double d = 0;
    std::string t;
    if (Inf_elems(e, "NUDS", nudos.data(), cuenta, d, t) != 0) {
      EstadoProceso = 1;
      return;
    }
    // The corners of the element: its own node count, at most four of them.
    const int esquinas = std::min(cuenta, 4);
    if (esquinas < 3) continue;
    std::vector<P> c(esquinas);
    double vmin = 0, vmax = 0;
    for (int k = 0; k < esquinas; ++k) {
      const int nu = nudos[k];
      if (nu < 1 || nu > NU) return;
      c[k] = {coor[nu - 1], coor[NU + nu - 1], coor[2 * NU + nu - 1],
              valores[(e - 1) + static_cast<size_t>(k) * NE]};
      vmin = k == 0 ? c[k].v : std::min(vmin, c[k].v);
      vmax = k == 0 ? c[k].v : std::max(vmax, c[k].v);
    }
    if (valor < vmin || valor > vmax || vmin == vmax) continue;
    std::vector<std::array<P, 3>> triangulos;
    if (esquinas == 3) {
      triangulos.push_back({c[0], c[1], c[2]});
    } else {
      P m{0, 0, 0, 0};
      for (const P& q : c) {
        m.x += q.x / 4;
        m.y += q.y / 4;
        m.z += q.z / 4;
        m.v += q.v / 4;
      }
      for (int i = 0; i < 4; ++i) triangulos.push_back({c[i], c[(i + 1) % 4], m});
    }
    for (const auto& tr : triangulos) {
      P pts[3];
      int np = 0;
      for (int k = 0; k < 3; ++k)
        if (P r; cruce(tr[k], tr[(k + 1) % 3], valor, r)) pts[np++] = r;
      if (np < 2) continue;
      gl::Begin(gl::LINE_STRIP);
      for (int k = 0; k < np; ++k)
        gl::Vertex3f(static_cast<float>(pts[k].x), static_cast<float>(pts[k].y),
                     static_cast<float>(pts[k].z));
      gl::End();
    }
  }
}

}  // namespace korvane
