// Members drawn with their section shape: the entry that checks a line of the drawable model
// and chooses the body by the element's type and section family, the drawers of the families
// (I and H, sloped-flange and double, tubes and hollow rectangles, rectangles), the round bar,
// and the extrusion of an outline over one segment of a member.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "files/files.h"
#include "frame/frame.h"
#include "info/info.h"
#include "info/resultados.h"
#include "info/seleccion.h"
#include "platform/rt/numeros.h"
#include "platform/rt/tipos_elemento.h"
#include "view/layers/capas.h"

namespace korvane {

namespace {

constexpr int NPerfil = 36;  // leading dimension of the outlines of profiles
constexpr int NTubo = 32;    // of tubes and rectangles
constexpr double Pi = kPi11;

std::string recorta(std::string t) {
  while (!t.empty() && (t.back() == ' ' || t.back() == '\0')) t.pop_back();
  return t;
}

// The section values of the element's property set (columns of "PROE": b 13, h 14, De 15,
// et 16, h1 17, e1 18, e 19, e2 20, ez 21, Beta 22), asked once for the member.
struct Dimensiones {
  double v[24] = {};
  double b() const { return v[12]; }
  double h() const { return v[13]; }
  double De() const { return v[14]; }
  double et() const { return v[15]; }
  double h1() const { return v[16]; }
  double e1() const { return v[17]; }
  double e() const { return v[18]; }
  double e2() const { return v[19]; }
  double ez() const { return v[20]; }
  double Beta() const { return v[21]; }
  bool lee(int elemento) { return capas::seccionElemento(elemento, v); }
};

bool cady(int elemento, float K[3]) { return capas::ejeKElemento(elemento, K); }

// The section's turn about the member's axis ("Beta").
bool beta(int elemento, double& b) {
  Dimensiones d;
  if (!d.lee(elemento)) return false;
  b = d.Beta();
  return true;
}

float longitud(const float p1[3], const float p2[3]) {
  const double d[3] = {static_cast<double>(p2[0]) - p1[0], static_cast<double>(p2[1]) - p1[1],
                       static_cast<double>(p2[2]) - p1[2]};
  return static_cast<float>(std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]));
}

bool enModoSolido() { return EstadoInterfaz.modeloSolido || EstadoInterfaz.solidoConAristas; }

// One segment of a member from x0 to x1 of its frame: the lateral faces between the two rings
// of the outline, the caps on request, the middle ring in the point model.
void extruye(const capas::Marco& marco, float x0, float x1, const float* y, const float* z, int n,
             const int* colores, const float* valores, bool tapaInicio, bool tapaFin, bool porValor,
             bool cerrado) {
  if (n < 1) return;
  const int contorno = OpcionesDibujo.BordesSolidos ? 1 : 0;
  thread_local std::vector<float> anillos, c;
  thread_local std::vector<int> ci;
  thread_local std::vector<float> cv;
  anillos.resize(6 * static_cast<size_t>(n));
  float* r1 = anillos.data();
  float* r2 = anillos.data() + 3 * n;
  for (int i = 0; i < n; ++i) {
    const float a[3] = {x0, y[i], z[i]}, b[3] = {x1, y[i], z[i]};
    marco.aplica(a, r1 + 3 * i);
    marco.aplica(b, r2 + 3 * i);
  }
  // A polygon of m vertices as three rows of leading dimension m.
  auto poligono = [&](int m, auto&& vertice) {
    c.resize(3 * static_cast<size_t>(m));
    ci.resize(m);
    cv.resize(m);
    for (int k = 0; k < m; ++k) {
      const float* p;
      int col;
      float val;
      vertice(k, p, col, val);
      c[k] = p[0], c[m + k] = p[1], c[2 * m + k] = p[2];
      ci[k] = col, cv[k] = val;
    }
  };
  auto dibuja = [&](int m, std::string_view tipo) {
    if (porValor)
      kvM_PoligonoValores(cv.data(), c.data(), m, m, contorno, tipo);
    else
      kvM_Poligono(ci.data(), c.data(), m, m, contorno, tipo);
  };
  if (tapaInicio) {
    poligono(n, [&](int k, const float*& p, int& col, float& val) {
      p = r1 + 3 * k, col = colores[k], val = valores[k];
    });
    dibuja(n, "peri");
  }
  const int caras = cerrado ? n : n - 1;
  for (int i = 0; i < caras && n >= 2; ++i) {
    const int j = (i + 1) % n;
    const int idx[4] = {i, j, j, i};
    const float* q[4] = {r1 + 3 * i, r1 + 3 * j, r2 + 3 * j, r2 + 3 * i};
    float normal[3] = {0, 0, 1};
    ProdVec(q[0], q[1], q[3], normal, i + 1);
    gl::NormalLote(normal);
    poligono(4, [&](int k, const float*& p, int& col, float& val) {
      p = q[k];
      const int s = k < 2 ? 0 : n;
      col = colores[s + idx[k]], val = valores[s + idx[k]];
    });
    dibuja(4, "long");
  }
  if (tapaFin) {
    poligono(n, [&](int k, const float*& p, int& col, float& val) {
      p = r2 + 3 * k, col = colores[n + k], val = valores[n + k];
    });
    dibuja(n, "peri");
  }
  if (EstadoInterfaz.modeloPuntos) {
    thread_local std::vector<float> medio;
    medio.resize(3 * static_cast<size_t>(n));
    for (int k = 0; k < 3 * n; ++k) medio[k] = 0.5f * (r1[k] + r2[k]);
    poligono(n, [&](int k, const float*& p, int& col, float& val) {
      p = medio.data() + 3 * k, col = (colores[k] + colores[n + k]) / 2, val = 0.5f * (valores[k] + valores[n + k]);
    });
    dibuja(n, "long");
  }
}

// The frame of a member with its section turned by Beta about the axis.
capas::Marco marcoMiembro(const float p1[3], const float p2[3], const float K[3], int elemento, double beta) {
  float g = 0, e = 0, a = 0;
  kvM_Orientacion(p1, p2, K, elemento, g, e, a);
  return capas::Marco(p1, a, e, static_cast<float>(g + beta));
}

// What the map means for the member (FactoresDiagramas): its function and component words. A
// map the diagrams do not know keeps the member in the colours of its ends, and an element
// type they refuse does not end the drawing.
void funcionMapa(int elemento, std::string& funcion, std::string& componente) {
  componente = "    ";
  char eje = 'y';
  int uniforme = 1;
  const int antes = EstadoProceso;
  FactoresDiagramas(elemento, funcion, componente, eje, uniforme);
  EstadoProceso = antes;
}

// What the map gives a member: the values of the four corners of its section's box at each
// station (2 stations for maps uniform along the bar, else the 21 points of the laws) and how
// its faces are coloured.
struct ValoresMiembro {
  int estaciones = 2;
  float esquinas[4 * kPuntosLey] = {};
  bool porValor = true;
  std::string componente;
  void lee(int elemento, const float* valores) {
    std::string funcion, comp;
    funcionMapa(elemento, funcion, comp);
    componente = comp;
    porValor = !(funcion == "GEOM" || funcion == "SELE");
    const int estado = OpcionesDibujo.EstadoCarga;
    if (funcion == "ESFU" || funcion == "DESP") {
      estaciones = kPuntosLey;
      DatosLeyes(funcion, comp, elemento, estado, kPuntosLey, esquinas, 1);
      for (int k = 1; k < 4; ++k) std::copy(esquinas, esquinas + kPuntosLey, esquinas + k * kPuntosLey);
    } else if (funcion == "TENS") {
      estaciones = kPuntosLey;
      const std::string c = comp.substr(0, 4) == "TEVM" ? "SxE " : comp;
      for (int k = 0; k < 4; ++k) DatosLeyes(funcion, c, elemento, estado, kPuntosLey, esquinas + k * kPuntosLey, k + 1);
    } else {
      estaciones = 2;
      for (int k = 0; k < 4; ++k) esquinas[k * 2] = valores[0], esquinas[k * 2 + 1] = valores[1];
    }
  }
};

struct Contorno {
  float c[4 * 2 * NPerfil] = {};
  int N = NPerfil, polilineas = 0, puntos[4] = {};
  const float* y(int k) const { return c + 2 * N * k; }
  const float* z(int k) const { return c + 2 * N * k + N; }
};

// The lateral faces of a polyline over all the segments of a member at once, face by face
// along the member: the ring points are placed and coloured once for the two segments that
// share them, and the faces of one side go under one normal, so that the display list keeps
// a ring point shared by two segments as one vertex (it keeps every distinct vertex once).
// The triangles are those of the faces drawn one by one. A face of a segment whose colours
// are banded by level, or that fills nothing, is drawn alone as extruye would. Only for
// filled faces without edges, in colours by value or of one colour.
struct Tiras {
  int S = 0, n = 0;
  std::vector<float> anillos;  // 3 n a station
  std::vector<int> colores, niveles;
  std::vector<float> rgba;     // 4 n a station

  void dibuja(const capas::Marco& marco, float L, const float* y, const float* z, int puntos, int estaciones,
              const float* v, bool porValor, int color) {
    S = estaciones, n = puntos;
    const size_t m = static_cast<size_t>(S) * n;
    anillos.resize(3 * m);
    colores.resize(m);
    niveles.assign(m, 0);
    rgba.resize(4 * m);
    const float alfa = vista::alfaCaras();
    // Neighbouring points often have one value (a force map gives the whole ring one): the
    // colour, its level and its components are looked up again only where the value changes.
    float previo = std::numeric_limits<float>::quiet_NaN();
    int cPrevio = color, nPrevio = 0;
    float rgbaPrevio[4];
    vista::rgba(cPrevio, alfa, rgbaPrevio);
    for (int s = 0; s < S; ++s) {
      const float x = L * static_cast<float>(s) / static_cast<float>(S - 1);
      for (int p = 0; p < n; ++p) {
        const size_t k = static_cast<size_t>(s) * n + p;
        const float l[3] = {x, y[p], z[p]};
        marco.aplica(l, &anillos[3 * k]);
        if (porValor && !(v[k] == previo)) {
          const int antes = cPrevio;
          ColorValorVista(v[k], cPrevio, nPrevio);
          previo = v[k];
          if (cPrevio != antes) vista::rgba(cPrevio, alfa, rgbaPrevio);
        }
        colores[k] = cPrevio;
        niveles[k] = nPrevio;
        std::copy(rgbaPrevio, rgbaPrevio + 4, &rgba[4 * k]);
      }
    }
    const gl::EstiloCaras modo = vista::modoPoligonos();
    const int N = NivelesEnUso();
    const bool bandas = porValor && OpcionesDibujo.OrdenRango != 2 && N >= 3;
    for (int i = 0; i < n; ++i) {
      const int j = (i + 1) % n;
      int desde = 0;  // first segment of the strip being gathered
      auto cierra = [&](int hasta) {  // segments desde .. hasta - 1 under one normal
        if (hasta <= desde) return;
        float normal[3] = {0, 0, 1};
        ProdVec(punto(desde, i), punto(desde, j), punto(desde + 1, i), normal, i + 1);
        gl::NormalLote(normal);
        for (int t = desde; t < hasta; ++t) {
          const size_t q[4] = {indice(t, i), indice(t, j), indice(t + 1, j), indice(t + 1, i)};
          float xyz[12], c[16];
          for (int k = 0; k < 4; ++k) {
            std::copy(&anillos[3 * q[k]], &anillos[3 * q[k]] + 3, xyz + 3 * k);
            std::copy(&rgba[4 * q[k]], &rgba[4 * q[k]] + 4, c + 4 * k);
          }
          gl::LoteCuadro(modo, xyz, c);
        }
      };
      for (int s = 0; s + 1 < S; ++s) {
        const size_t q[4] = {indice(s, i), indice(s, j), indice(s + 1, j), indice(s + 1, i)};
        bool llena = false;
        int bajo = niveles[q[0]], alto = bajo;
        for (size_t k : q) {
          llena = llena || colores[k] != 0;
          bajo = std::min(bajo, niveles[k]);
          alto = std::max(alto, niveles[k]);
        }
        if (llena && !(bandas && alto - bajo > N / 3)) continue;
        cierra(s);
        desde = s + 1;
        sola(s, i, j, q, porValor, v);
      }
      cierra(S - 1);
    }
  }
  const float* punto(int s, int p) const { return &anillos[3 * indice(s, p)]; }
  size_t indice(int s, int p) const { return static_cast<size_t>(s) * n + p; }
  // The face of segment s between points i and j drawn alone, as extruye draws it.
  void sola(int s, int i, int j, const size_t q[4], bool porValor, const float* v) {
    float normal[3] = {0, 0, 1};
    ProdVec(punto(s, i), punto(s, j), punto(s + 1, i), normal, i + 1);
    gl::NormalLote(normal);
    float c[12], cv[4];
    int ci[4];
    for (int k = 0; k < 4; ++k) {
      for (int d = 0; d < 3; ++d) c[4 * d + k] = anillos[3 * q[k] + d];
      cv[k] = porValor ? v[q[k]] : 0.0f;
      ci[k] = colores[q[k]];
    }
    if (porValor)
      kvM_PoligonoValores(cv, c, 4, 4, 0, "long");
    else
      kvM_Poligono(ci, c, 4, 4, 0, "long");
  }
};

// Whether the faces of the member can go as strips (see Tiras).
bool enTiras(int estaciones, bool tapas, bool porValor, const int* colores) {
  const auto& e = EstadoInterfaz;
  if (estaciones < 3 || tapas || OpcionesDibujo.BordesSolidos || e.modeloPuntos) return false;
  if (!porValor && colores[0] != colores[1]) return false;
  const gl::EstiloCaras m = vista::modoPoligonos();
  return m.modo == gl::FILL && !m.culling;
}

// The common scheme of the family drawers: the member segment by segment, every polyline of
// its outline extruded with its points' values (spread from the corners over the b x h box)
// or its ends' colours.
enum class Resultado { Dibujado, SinEjes, FalloSegmento };
Resultado dibujaMiembro(int elemento, const float p1[3], const float p2[3], const Contorno& s, double b,
                   double h, double beta, const int* colores, const float* valores, bool tapas,
                   const char* rutina) {
  float K[3];
  if (!cady(elemento, K)) {
    ErrorIrrecuperable(rutina);
    return Resultado::SinEjes;
  }
  ValoresMiembro v;
  v.lee(elemento, valores);
  const capas::Marco marco = marcoMiembro(p1, p2, K, elemento, beta);
  const float L = longitud(p1, p2);
  const int S = v.estaciones;
  thread_local std::vector<int> ci;
  thread_local std::vector<float> cv;
  const bool tiras = enTiras(S, tapas, v.porValor, colores);
  thread_local Tiras tira;
  thread_local std::vector<float> estaciones;
  for (int k = 0; k < s.polilineas; ++k) {
    const int n = s.puntos[k];
    // Two neighbouring points of the outline that meet make a face of no area: such an
    // outline goes segment by segment, as extruye drops the repeated vertex.
    bool repetidos = n < 2;
    for (int i = 0; i < n; ++i) {
      const int j = (i + 1) % n;
      repetidos = repetidos || (s.y(k)[i] == s.y(k)[j] && s.z(k)[i] == s.z(k)[j]);
    }
    cv.assign(2 * static_cast<size_t>(n), 0.0f);
    if (tiras && !repetidos) {
      estaciones.resize(static_cast<size_t>(S) * n);
      InterpolaEstaciones(b, h, s.y(k), s.z(k), n, v.esquinas, S, estaciones.data(), v.componente);
      tira.dibuja(marco, L, s.y(k), s.z(k), n, S, estaciones.data(), v.porValor, colores[0]);
      if (EstadoProceso != 0) return Resultado::FalloSegmento;
      continue;
    }
    ci.assign(2 * static_cast<size_t>(n), 0);
    for (int i = 0; i < n; ++i) ci[i] = colores[0], ci[n + i] = colores[1];
    for (int i = 1; i < S; ++i) {
      const float x0 = L * static_cast<float>(i - 1) / static_cast<float>(S - 1);
      const float x1 = L * static_cast<float>(i) / static_cast<float>(S - 1);
      if (S == 2) {
        for (int j = 0; j < n; ++j) cv[j] = v.esquinas[0], cv[n + j] = v.esquinas[1];
      } else {
        InterpolaEsquinas(b, h, s.y(k), s.z(k), n, v.esquinas, S, i, cv.data(), v.componente);
      }
      extruye(marco, x0, x1, s.y(k), s.z(k), n, ci.data(), cv.data(), tapas && i == 1, tapas && i == S - 1,
              v.porValor, true);
      if (EstadoProceso != 0) return Resultado::FalloSegmento;
    }
  }
  return Resultado::Dibujado;
}

std::string elemento4(int e) {
  char t[16];
  std::snprintf(t, sizeof t, "%4d", e);
  return t;
}

}  // namespace

void RepPerfilExtruido(const float p1[3], const float p2[3], const float K[3], const float* contorno,
                       int N, int n, const int* colores, const float* valores, int elemento,
                       bool tapaInicio, bool tapaFin, bool porValor, bool cerrado) {
  double b = 0;
  if (!beta(elemento, b)) {
    ErrorIrrecuperable("RepPerfilExtruido");
    return;
  }
  const capas::Marco marco = marcoMiembro(p1, p2, K, elemento, b);
  extruye(marco, 0.0f, longitud(p1, p2), contorno, contorno + N, n, colores, valores, tapaInicio, tapaFin,
          porValor, cerrado);
}

void RepPerfilesE(int elemento, const float* p1, const float* p2, int, const int* colores,
                  const float* valores, std::string_view familia) {
  Dimensiones d;
  if (!d.lee(elemento)) return ErrorIrrecuperable("RepPerfilesE");
  const double F = OpcionesDibujo.FactorPerfiles;
  const double b = d.b() * F, h = d.h() * F, h1 = d.h1() * F, e = d.e() * F, e1 = d.e1() * F;
  const bool medio = !familia.empty() && familia[0] == 'M';
  const double r = medio ? h - (h1 + e1) : (h - (h1 + 2 * e1)) / 2;
  const double ez = medio ? d.ez() * F : h / 2;
  Contorno s;
  ContornoPerfilI(b, h, h1, e, e1, r, ez, s.c, s.N, medio ? "MPer" : "PerC", familia, 4, s.polilineas, s.puntos);
  if (dibujaMiembro(elemento, p1, p2, s, b, h, d.Beta(), colores, valores, false, "RepPerfilesE") ==
      Resultado::FalloSegmento)
    AVISOT("SEGUIR", "Elemento" + elemento4(elemento) + " con longitud cero");
}

void RepPerfilIPN(int elemento, const float* p1, const float* p2, int, const int* colores,
                  const float* valores, std::string_view familia) {
  Dimensiones d;
  if (!d.lee(elemento)) return ErrorIrrecuperable("RepPerfilIPN");
  const double F = OpcionesDibujo.FactorPerfiles;
  const double b = d.b() * F, h = d.h() * F, h1 = d.h1() * F, e = d.e() * F, e1 = d.e1() * F, e2 = d.e2() * F;
  const bool medio = !familia.empty() && familia[0] == 'M';
  const double r = medio ? h - (h1 + e1) : (h - (h1 + 2 * e1)) / 2;
  const double ez = medio ? d.ez() * F : h / 2;
  Contorno s;
  ContornoPerfilIPN(b, h, h1, e, e2, r, 0.6 * r, ez, s.c, s.N, medio ? "MPer" : "PerC", familia, 4, s.polilineas,
                    s.puntos);
  if (dibujaMiembro(elemento, p1, p2, s, b, h, d.Beta(), colores, valores, false, "RepPerfilIPN") ==
      Resultado::FalloSegmento)
    AVISOT("SEGUIR", "Elemento con longitud cero");
}

void RepPerfilesTubulares(int elemento, const float* p1, const float* p2, int, const int* colores,
                          const float* valores, std::string_view familia) {
  const std::string f = recorta(std::string(familia));
  const bool circular = f == "TUBV" || f == "SHC" || f == "CIRC";
  if (!circular && f != "SHR" && f != "SHRC") {
    std::string g(familia.substr(0, std::min<size_t>(familia.size(), 8)));
    g.resize(8, ' ');
    AVISOT("SEGUIR", "** ERROR ** en RepPerfilesTubulares. Gama:" + g);
    EstadoProceso = 1;
    return;
  }
  Dimensiones d;
  if (!d.lee(elemento)) return ErrorIrrecuperable("RepPerfilesTubulares");
  const double F = OpcionesDibujo.FactorPerfiles;
  Contorno s;
  s.N = NTubo;
  double b = 0, h = 0;
  int puntos = 0;
  if (circular) {
    b = h = d.De() * F;
    ContornoCircular(elemento, F, s.c, s.N, puntos, familia, 2, s.polilineas, s.puntos);
  } else {
    b = d.b() * F, h = d.h() * F;
    ContornoRectHueco(elemento, F, s.c, s.N, puntos, familia, 2, s.polilineas, s.puntos);
  }
  // The edges of the faces of a ring would draw every facet line: none for round tubes.
  int& bordes = OpcionesDibujo.BordesSolidos;
  const int antes = bordes;
  if (circular) bordes = 0;
  const Resultado r = dibujaMiembro(elemento, p1, p2, s, b, h, d.Beta(), colores, valores, false, "RepPerfilesTubulares");
  bordes = antes;
  if (r == Resultado::FalloSegmento) {
    char t[16];
    std::snprintf(t, sizeof t, "%6d", elemento);
    AVISOT("SEGUIR", "Elemento:" + std::string(t) + " tiene longitud cero)");
  }
}

void RepPerfilRECT(int elemento, const float* p1, const float* p2, float tamano, double& b, double& h,
                   int, const int* colores, const float* valores) {
  if (b == 0 || h == 0) {
    b = std::sqrt(tamano / 2.0);
    h = 2 * std::sqrt(tamano / 2.0);
  }
  b *= OpcionesDibujo.FactorPerfiles;
  h *= OpcionesDibujo.FactorPerfiles;
  std::string funcion, comp;
  funcionMapa(elemento, funcion, comp);
  const int lados = (funcion == "GEOM" || funcion == "PROP" || funcion == "MATE") ? 2 : 5;
  Contorno s;
  s.N = NTubo;
  s.polilineas = 1;
  ContornoRectangulo(b, h, lados, lados, s.c, s.N, s.puntos[0]);
  // The auxiliary point is the drawer's own question, asked before the extrusion's "Beta".
  float K[3];
  if (!cady(elemento, K)) return ErrorIrrecuperable("RepPerfilRECT");
  double giro = 0;
  if (!beta(elemento, giro)) return ErrorIrrecuperable("RepPerfilExtruido");
  int& bordes = OpcionesDibujo.BordesSolidos;
  const int conBordes = bordes;
  const bool leyes = funcion == "ESFU" || funcion == "TENS" || funcion == "DESP";
  if (leyes) bordes = 0;
  const Resultado r = dibujaMiembro(elemento, p1, p2, s, b, h, giro, colores, valores, true, "RepPerfilRECT");
  bordes = conBordes;
  if (r != Resultado::Dibujado || !conBordes) return;
  // The edges of the whole box in one pass: colour 0 fills nothing, so only the outline is
  // drawn (in colours by value a face of value 0 would cover the segments' colours).
  Contorno caja;
  ContornoRectangulo(b, h, 2, 2, caja.c, caja.N, caja.puntos[0]);
  const int ceros[8] = {};
  const float nulos[8] = {};
  extruye(marcoMiembro(p1, p2, K, elemento, giro), 0.0f, longitud(p1, p2), caja.y(0), caja.z(0), 4, ceros, nulos,
          true, true, false, true);
}

bool RepBarraRedonda(int elemento, int tipo, const float* p1, const float* p2, float tamano, double De,
                     double et, int facetas, int pilas, const int* colores, const float* valores) {
  std::string funcion, comp;
  funcionMapa(elemento, funcion, comp);
  int c1 = colores[0], c2 = colores[1];
  if (funcion == "ESFU") {
    const float v = comp.substr(0, 1) == "N" && comp.substr(1, 1) == " " ? -valores[0] : valores[0];
    int nivel = 0;
    ColorValorVista(v, c1, nivel);
    c2 = c1;
  }
  const double tamPixel = ExtensionModelo.TamPixel;
  double D = (De == 0 || et == 0) ? std::sqrt(20.0 * tamano / Pi) : De;
  if (tamPixel > 0) D = std::min(D, 30.0 * tamPixel);
  D *= OpcionesDibujo.FactorPerfiles;
  const double R = D / 2;
  if (!(tamPixel > 0) || R / tamPixel < 0.001) return false;
  float K[3];
  if (!cady(elemento, K)) {
    ErrorIrrecuperable("RepBarraRedonda");
    return true;
  }
  float g = 0, el = 0, az = 0;
  kvM_Orientacion(p1, p2, K, elemento, g, el, az);
  const double L = longitud(p1, p2);
  gl::PushMatrix();
  gl::Translatef(p1[0], p1[1], p1[2]);
  gl::Rotatef(az, 0, 0, 1);
  gl::Rotatef(el, 0, 1, 0);
  gl::Rotatef(g, 1, 0, 0);
  gl::Rotatef(90, 0, 1, 0);
  if (tipo == 1 && OpcionesDibujo.NudosSolidos) {
    // Short of each node by R, narrowing to R/2 at the ends; the middle never below 0 long.
    const double medio = std::max(0.0, L - 4 * R);
    gl::Translatef(0, 0, static_cast<float>(R));
    RepCilindroLocal(R / 2, R, R, facetas, 1, c1, c1);
    gl::Translatef(0, 0, static_cast<float>(R));
    RepCilindroLocal(R, R, medio, facetas, pilas, c1, c2);
    gl::Translatef(0, 0, static_cast<float>(medio));
    RepCilindroLocal(R, R / 2, R, facetas, 1, c2, c2);
  } else {
    RepCilindroLocal(R, R, L, facetas, pilas, c1, c2);
  }
  gl::PopMatrix();
  return true;
}

void RepElems3D(int elemento, const float* p1, const float* p2, int tipo, float atributo,
                const int* colores, const float* valores, int& bandera) {
  // The drawing's own status: an error raised earlier in the command stays reported.
  const int antes = EstadoProceso;
  EstadoProceso = 0;
  bandera = 0;
  auto termina = [&](bool fallo) {
    if (fallo) bandera = 1;
    EstadoProceso = (fallo || EstadoProceso != 0) ? 1 : antes;
  };
  std::string familia = "XXXX", nombre;
  int numero = 0;
  if (tipo < 10) {
    std::string t;
    if (!capas::tipoElemento(elemento, numero, t)) {
      ErrorIrrecuperable("RepElems3D");
      return termina(true);
    }
    nombre = recorta(t);
    if (numero == 1 || numero == 2) {
      if (!capas::gamaElemento(elemento, t)) return termina(true);
      const std::string g = recorta(t.substr(0, std::min<size_t>(8, t.size())));
      if (g != "-" && !g.empty()) familia = g;
    }
  }
  const double suma = static_cast<double>(p1[0]) + p1[1] + p1[2] + p2[0] + p2[1] + p2[2];
  if (std::isnan(suma)) {
    AVISOT("INFORMACION_NoA", "En RepElems3D. Ver iferr");
    char b[128];
    std::snprintf(b, sizeof b, "coorI,coorJ= %12.5g%12.5g%12.5g%12.5g%12.5g%12.5g", p1[0], p1[1], p1[2], p2[0],
                  p2[1], p2[2]);
    if (IFERR != 0) AVISOT("IFERR", b);
    return termina(true);
  }
  const float L = longitud(p1, p2);
  if (static_cast<double>(L) < 1.0e-12) {
    auto tres = [](const float* p) {
      char b[48];
      std::snprintf(b, sizeof b, "%12.5g%12.5g%12.5g", p[0], p[1], p[2]);
      return std::string(b);
    };
    const std::vector<std::string> m = {"** ERROR ** Error en RepElems3D", "   Longitud de la linea cero",
                                        "   Linea = " + elemento4(elemento), "   coorI = " + tres(p1),
                                        "   coorF = " + tres(p2)};
    AVISOS("SEGUIR", m, 80, static_cast<int>(m.size()));
    return termina(true);
  }
  const auto& e = EstadoInterfaz;
  int facetas = 12, pilas = 12;
  if (enModoSolido())
    facetas = e.LadosSolidos, pilas = 1;
  else if (e.modeloAlambre)
    pilas = 1;
  else if (e.modeloPuntos)
    pilas = 4;
  if (tipo == 10) {
    float ancho = atributo;
    RepFlecha("2D", p1, p2, ancho, 0.25f, 2.0f, colores[0]);
    return termina(false);
  }
  if (tipo == 11) {
    RepCilindro(p1, p2, atributo, atributo, facetas, pilas, colores);
    return termina(false);
  }
  const TipoElemento* clase = tipoDeElemento(nombre);
  if (tipo != 1 || clase == nullptr || !clase->barraEspacial()) return termina(false);
  const bool celosia = clase->articulada();
  const std::string& f = familia;
  if (f == "IPE" || f == "HEA" || f == "HEB" || f == "HEM" || f == "MIPE" || f == "MHE") {
    RepPerfilesE(elemento, p1, p2, pilas, colores, valores, f);
  } else if (f == "IPN" || f == "MIPN" || f == "IPNC") {
    RepPerfilIPN(elemento, p1, p2, pilas, colores, valores, f);
  } else if (f == "RECT") {
    Dimensiones d;
    if (!d.lee(elemento)) return termina(true);
    double b = d.b(), h = d.h();
    RepPerfilRECT(elemento, p1, p2, atributo, b, h, pilas, colores, valores);
  } else if (f == "CIRC" || f == "SHR" || f == "SHRC" || f == "TUBV" || f == "SHC") {
    RepPerfilesTubulares(elemento, p1, p2, pilas, colores, valores, f);
  } else {
    // No family drawn of its own: by the dimensions the section has.
    Dimensiones d;
    if (!d.lee(elemento)) return termina(true);
    const bool tubo = d.De() > 0 && d.et() > 0, caja = d.b() > 0 && d.h() > 0;
    double b = d.b(), h = d.h();
    // A bar too thin to show as a body (no section data and no area) keeps the flag: the
    // caller draws it as a line rather than leave it out of the picture.
    if (celosia ? tubo : (!caja && tubo)) {
      if (!RepBarraRedonda(elemento, numero, p1, p2, atributo, d.De(), d.et(), facetas, pilas, colores, valores))
        bandera = 1;
    } else if (caja || !celosia) {
      if (!caja) b = h = 0;
      RepPerfilRECT(elemento, p1, p2, atributo, b, h, pilas, colores, valores);
    } else if (!RepBarraRedonda(elemento, numero, p1, p2, atributo, 0.0, 0.0, facetas, pilas, colores, valores)) {
      bandera = 1;
    }
  }
  termina(false);
}

}  // namespace korvane
