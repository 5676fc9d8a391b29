// Viewport, two-dimensional window, points, segments and polygons of the model view.
#include <cmath>
#include <string>

#include "files/files.h"
#include "view/vista_interno.h"

namespace korvane {

EstadoPrimitivas Primitivas;

namespace vista {

gl::EstiloCaras modoPoligonos() {
  const auto& e = EstadoInterfaz;
  static gl::EstiloCaras ultimo;
  gl::EstiloCaras m;
  if (e.modeloSolido || e.solidoConAristas) {
    m = {gl::FILL, false};
  } else if (e.modeloLineas || e.modeloAlambre) {
    m = {gl::LINE, true};
  } else if (e.modeloPuntos) {
    m = {gl::POINT, true};
  } else {
    AVISOT("SEGUIR", "Nada activado para polígonos");
    return ultimo;
  }
  ultimo = m;
  return m;
}

}  // namespace vista

void ViewportPixeles(float x0, float x1, float y0, float y1) {
  gl::Viewport(static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0),
               static_cast<int>(y1 - y0));
}

void Proyeccion2D(float x0, float x1, float y0, float y1) {
  gl::MatrixMode(gl::PROJECTION);
  gl::LoadIdentity();
  gl::Ortho(x0, x1, y0, y1, -1.0, 1.0);
  gl::MatrixMode(gl::MODELVIEW);
}

void kvM_Viewport(float x0, float x1, float y0, float y1) {
  auto& p = Primitivas;
  p.vx0 = x0;
  p.vx1 = x1;
  p.vy0 = y0;
  p.vy1 = y1;
  ViewportPixeles(x0, x1, y0, y1);
}

void kvM_Ventana2D(float x0, float x1, float y0, float y1) {
  auto& p = Primitivas;
  p.wx0 = x0;
  p.wx1 = x1;
  p.wy0 = y0;
  p.wy1 = y1;
  Proyeccion2D(x0, x1, y0, y1);
}

unsigned short PatronEstilo(int estilo) {
  switch (estilo) {
    case 2: return 0xF0F0;
    case 3: return 0xEBAE;
    case 4: return 0xCCCC;
    default: return 0;
  }
}

void kvM_Punto(int codigo, int color, float tamano, float x, float y, float z) {
  vista::color(color);
  gl::PointSize(tamano != 0.0f ? tamano : 0.5f);
  if (codigo >= 2000) {
    std::string t = "Tipo de punto: ";
    t += std::string(4 - std::min<size_t>(4, std::to_string(codigo).size()), ' ') +
         std::to_string(codigo) + "no definido";
    AVISOT("ATENCION", t);
    return;
  }
  if (codigo > 1000) {
    gl::Begin(gl::POINTS);
    gl::Vertex3f(x, y, z);
    gl::End();
  }
}

void kvM_Segmento(int estilo, const int colores[2], const float p1[3], const float p2[3],
                  float ancho) {
  gl::EstiloLinea e;
  e.patron = estilo == 1 ? 0 : PatronEstilo(estilo);
  e.ancho = ancho;
  float a[4], b[4];
  vista::rgba(colores[0], 1.0f, a);
  vista::rgba(colores[1], 1.0f, b);
  gl::LoteLinea(e, p1, a, p2, b);
}

namespace {

// The vertices drawn: a closing vertex that repeats the first, or the one before it, is
// dropped.
int verticesDibujados(const float* c, int ld, int n) {
  if (n < 2) return n;
  auto dif = [&](int a, int b) {
    return std::fabs(c[a] - c[b]) + std::fabs(c[ld + a] - c[ld + b]) +
           std::fabs(c[2 * ld + a] - c[2 * ld + b]);
  };
  if (dif(n - 1, 0) == 0.0f || dif(n - 1, n - 2) == 0.0f) return n - 1;
  return n;
}


void punto(const float* c, int ld, int i, float* p) {
  p[0] = c[i];
  p[1] = c[ld + i];
  p[2] = c[2 * ld + i];
}

void lado(const float* c, int ld, int i, int j, const float* color) {
  gl::EstiloLinea e;
  e.ancho = OpcionesDibujo.AnchoContorno;
  float a[3], b[3];
  punto(c, ld, i, a);
  punto(c, ld, j, b);
  gl::LoteLinea(e, a, color, b, color);
}

void contornoPoligono(const float* c, int ld, int n, int contorno, std::string_view tipo) {
  if (contorno == 0) return;
  float color[4];
  vista::rgba(OpcionesDibujo.ColorBordes, 1.0f, color);
  if (tipo == "peri") {
    for (int i = 0; i < n; ++i) lado(c, ld, i, (i + 1) % n, color);
  } else if (tipo == "long" && n >= 4) {
    lado(c, ld, 0, 3, color);
    lado(c, ld, 1, 2, color);
  }
}

// The face through the vertices kept, in the batch of faces. One is kept per thread and reused,
// so that the millions of faces of a large model cost no allocation each.
struct Cara {
  std::vector<float> xyz, rgba;
  void pon(const float* p, int color, float alfa) {
    xyz.insert(xyz.end(), p, p + 3);
    float c[4];
    vista::rgba(color, alfa, c);
    rgba.insert(rgba.end(), c, c + 4);
  }
  void dibuja(const gl::EstiloCaras& e) {
    gl::LoteCara(e, static_cast<int>(xyz.size() / 3), xyz.data(), rgba.data());
    xyz.clear();
    rgba.clear();
  }
};

Cara& caraEnUso() {
  thread_local Cara c;
  c.xyz.clear();
  c.rgba.clear();
  return c;
}

}  // namespace

void kvM_Poligono(const int* colores, const float* coordenadas, int ld, int n, int contorno,
                  std::string_view tipoContorno) {
  bool relleno = false;
  for (int i = 0; i < n; ++i) relleno = relleno || colores[i] != 0;
  if (relleno) {
    const gl::EstiloCaras modo = vista::modoPoligonos();
    const int m = verticesDibujados(coordenadas, ld, n);
    const float alfa = vista::alfaCaras();
    Cara& cara = caraEnUso();
    for (int i = 0; i < m; ++i) {
      float p[3];
      punto(coordenadas, ld, i, p);
      cara.pon(p, colores[i], alfa);
    }
    cara.dibuja(modo);
  }
  contornoPoligono(coordenadas, ld, n, contorno, tipoContorno);
}

void kvM_PoligonoValores(const float* valores, const float* coordenadas, int ld, int n,
                         int contorno, std::string_view tipoContorno) {
  if (n < 1) return;
  const int N = NivelesEnUso();
  const auto& r = RangoColores;
  // The bands are cut at the thresholds, which ascend: a descending range is walked by the
  // ascending levels and each level given the colour the range gives it.
  const bool descendente = OpcionesDibujo.OrdenRango == 2;
  const int umbrales = N - 2;
  auto colorNivel = [&](int L) {
    if (descendente && L >= 1 && !r.RangoUnico) return r.ColoresRango[std::clamp(umbrales + 1 - L, 1, N)];
    return r.ColoresRango[std::clamp(L + 1, 1, N)];
  };
  thread_local std::vector<int> nivel, color;
  nivel.resize(n);
  color.resize(n);
  int bajo = 0, alto = 0;
  for (int i = 0; i < n; ++i) {
    ColorValor(valores[i], color[i], nivel[i], r.UmbralesDibujo.data(), r.ColoresRango.data(), N, 1);
    color[i] = colorNivel(nivel[i]);
    if (i == 0 || nivel[i] < bajo) bajo = nivel[i];
    if (i == 0 || nivel[i] > alto) alto = nivel[i];
  }
  // A face is blended from its vertices' colours only where they are neighbours in the palette:
  // a blend across more levels runs straight from one colour to the other, off the palette's
  // path through the colours between, and the face then shows other colours than the bands of
  // its neighbour across a shared edge.
  if (alto - bajo <= 1 || N < 3) {
    kvM_Poligono(color.data(), coordenadas, ld, n, contorno, tipoContorno);
    return;
  }
  const gl::EstiloCaras modo = vista::modoPoligonos();
  const int m = verticesDibujados(coordenadas, ld, n);
  const float alfa = vista::alfaCaras();
  const bool suaves = OpcionesDibujo.ColoresSuavizados != 0;
  Cara& cara = caraEnUso();
  for (int L = bajo; L <= alto; ++L) {
    for (int i = 0; i < m; ++i) {
      const int j = (i + 1) % m;
      if (nivel[i] == L || nivel[i] == L + 1) {
        float p[3];
        punto(coordenadas, ld, i, p);
        cara.pon(p, suaves ? color[i] : colorNivel(L), alfa);
      }
      if (nivel[i] == nivel[j]) continue;
      // The thresholds between the two ends, from the first end's level towards the second's.
      const int paso = nivel[j] > nivel[i] ? 1 : -1;
      const int desde = paso > 0 ? nivel[i] + 1 : nivel[i];
      const int hasta = paso > 0 ? nivel[j] : nivel[j] + 1;
      for (int k = desde; paso > 0 ? k <= hasta : k >= hasta; k += paso) {
        if (k < 1 || k > umbrales || (k != L && k != L + 1)) continue;
        const float dv = valores[j] - valores[i];
        if (dv == 0.0f) continue;
        const float t = (r.UmbralesDibujo[k] - valores[i]) / dv;
        float p[3];
        for (int d = 0; d < 3; ++d) {
          const float a = coordenadas[d * ld + i], b = coordenadas[d * ld + j];
          p[d] = a + t * (b - a);
          if (d < 2) p[d] = std::clamp(p[d], std::min(a, b), std::max(a, b));
        }
        cara.pon(p, colorNivel(suaves ? k : L), alfa);
      }
    }
    cara.dibuja(modo);
  }
  contornoPoligono(coordenadas, ld, n, contorno, tipoContorno);
}

void LimpiaVentanaGL(int ventana, int color) {
  if (gl::WglSelect(1, ventana, OpcionesDibujo.DobleBuffer ? 2 : 0) != 0) return;
  const auto& t = TablaColores;
  const int c = std::clamp(color, 1, EntradasColor);
  gl::ClearColor(t.R[c], t.G[c], t.B[c], 1.0f);
  gl::Clear(gl::COLOR_BUFFER_BIT | gl::DEPTH_BUFFER_BIT);
  gl::terminaCuadro();
}

}  // namespace korvane
