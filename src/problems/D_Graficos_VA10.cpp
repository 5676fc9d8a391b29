// D_Graficos_VA10: a plate-girder design drawn in three dimensions: flanges, web and the
// longitudinal stiffener as boxes, a pair of transverse stiffeners at every station, the two
// supports and the braced points as symbols, the point loads and the uniform load as arrows.
// The section (not the span) is enlarged by the deformed-shape factor of the model view, which
// the caller gives in the drawing; the drawing stands on the Y axis.
#include <cmath>
#include <string>

#include "files/files.h"
#include "problems/problemas_interno.h"

namespace korvane {

namespace {

// Colours of the colour table.
constexpr int GrisM = 4, GrisO = 5, RojoM = 7, VerdeM = 13, AzulO = 20;

// The six faces of a box of eight points r+1 … r+8.
std::vector<std::array<int, 4>> caras(int r) {
  return {{r + 1, r + 2, r + 4, r + 3}, {r + 2, r + 6, r + 8, r + 4}, {r + 4, r + 8, r + 7, r + 3},
          {r + 3, r + 7, r + 5, r + 1}, {r + 1, r + 5, r + 6, r + 2}, {r + 5, r + 7, r + 8, r + 6}};
}

}  // namespace

int D_Graficos_VA10(const double* X, int nvdis, DibujoProblema& d) {
  if (!VariablesVA10("D_Graficos_VA10", nvdis)) return 1;
  Props_VA10(nvdis, X);
  Peso_VA10();
  const ComunVA10& c = comunVA10;
  d.ejeVertical = "EjeY";
  const double factor = d.factor;
  // A factor not set (or not positive) draws the section at its true size.
  double f = factor;
  if (!(f > 0)) f = 1.0;
  const double H = f * c.h, E = f * c.e, Bi = f * c.bi, Bs = f * c.bs, Ti = f * c.e1i, Ts = f * c.e1s;
  const double Hl = f * c.hl, Bl = f * c.bsl, Bt = f * c.bst;
  const double tl = c.esl * f * 8 / std::sqrt(f), tt = c.est * f * 8 / std::sqrt(f);
  const double yL = H / 2 + Ts / 2 - Hl;
  const double L = c.L;

  // The counts first: a drawing larger than the model view's arrays is refused, naming it.
  const long long n = c.Lb > 0 ? static_cast<long long>(std::trunc(std::fmin(L / c.Lb, 1e9))) : 0;
  const long long ns = c.srt > 0 ? std::llround(std::fmin((L - tt) / c.srt, 1e9)) : 0;
  const long long m = static_cast<long long>(std::trunc(std::fmin(L / 100, 1e9)));
  const long long braced = n > 0 ? n + 1 : 0, estaciones = ns > 0 ? ns + 1 : 0, flechas = m > 0 ? m + 1 : 0;
  const long long puntos = 34 + braced + 16 * estaciones + 4 + 2 * flechas;
  const long long solidos = 4 + 2 * estaciones;
  if (puntos > CapacidadDibujoProblema || solidos > CapacidadDibujoProblema) {
    const bool p = puntos > CapacidadDibujoProblema;
    AVISOT("IFERR", " **ERROR** en D_Graficos_VA10: " + std::to_string(p ? puntos : solidos) +
                        (p ? " puntos" : " sólidos") + ", más de " + std::to_string(CapacidadDibujoProblema));
    return 1;
  }

  d = DibujoProblema{};
  d.factor = factor;
  d.ejeVertical = "EjeY";
  d.coordenadas = 3;
  auto punto = [&](double x, double y, double z, int tipo = 0, int color = 1) {
    DibujoProblema::Punto q;
    q.x = static_cast<float>(x);
    q.y = static_cast<float>(y);
    q.z = static_cast<float>(z);
    q.numero = static_cast<int>(d.puntos.size()) + 1;
    q.tipo = tipo;
    q.color = color;
    d.puntos.push_back(q);
  };
  // The section's sixteen points at one end, x0 for the plates and xl for the stiffener.
  auto seccion = [&](double x0, double xl) {
    punto(x0, -H / 2 - Ti, -Bi / 2);
    punto(x0, -H / 2 - Ti, Bi / 2);
    punto(x0, -H / 2, -Bi / 2);
    punto(x0, -H / 2, -E / 2);
    punto(x0, -H / 2, E / 2);
    punto(x0, -H / 2, Bi / 2);
    punto(xl, yL - tl / 2, E / 2);
    punto(xl, yL - tl / 2, E / 2 + Bl);
    punto(xl, yL + tl / 2, E / 2);
    punto(xl, yL + tl / 2, E / 2 + Bl);
    punto(x0, H / 2, -Bs / 2);
    punto(x0, H / 2, -E / 2);
    punto(x0, H / 2, E / 2);
    punto(x0, H / 2, Bs / 2);
    punto(x0, H / 2 + Ts, -Bs / 2);
    punto(x0, H / 2 + Ts, Bs / 2);
  };
  seccion(0, (L - c.Ll) / 2);
  seccion(L, (L + c.Ll) / 2);
  punto(0, 0, 0, 1111, 0);
  punto(L, 0, 0, 1011, 0);
  auto solido = [&](std::vector<std::array<int, 4>> cs, int color) {
    DibujoProblema::Solido s;
    s.caras = std::move(cs);
    s.colores.assign(s.caras.size(), color);
    d.solidos.push_back(std::move(s));
  };
  solido({{1, 2, 6, 3}, {2, 18, 22, 6}, {6, 22, 19, 3}, {1, 3, 19, 17}, {1, 17, 18, 2}, {17, 19, 22, 18}}, AzulO);
  solido({{4, 5, 13, 12}, {5, 21, 29, 13}, {13, 29, 28, 12}, {4, 12, 28, 20}, {4, 20, 21, 5}, {21, 20, 28, 29}}, AzulO);
  solido({{11, 14, 16, 15}, {11, 27, 30, 14}, {14, 30, 32, 16}, {15, 16, 32, 31}, {15, 31, 27, 11}, {27, 31, 32, 30}}, AzulO);
  d.solidos[0].etiqueta = "PE 00001";
  solido({{7, 8, 10, 9}, {7, 23, 24, 8}, {8, 24, 26, 10}, {9, 10, 26, 25}, {9, 25, 23, 7}, {23, 25, 26, 24}}, GrisO);

  // Braced points of the compression flange.
  for (long long j = 0; j < braced; ++j) punto(j * (L / n), H / 2 + Ts / 2, -Bs / 2, 1001, GrisM);
  // A pair of transverse stiffeners at every station.
  for (long long i = 1; i <= estaciones; ++i) {
    const double xs = (i - 1) * (L - tt) / ns;
    const int b = static_cast<int>(d.puntos.size());
    for (double dx : {0.0, tt}) {
      punto(xs + dx, -H / 2 + 2 * c.est, E / 2);
      punto(xs + dx, -H / 2 + 2 * c.est, E / 2 + Bt);
      punto(xs + dx, H / 2, E / 2);
      punto(xs + dx, H / 2, E / 2 + Bt);
    }
    for (double dx : {tt / 2, tt / 2 + tt}) {
      punto(xs + dx, -H / 2 + tt, -E / 2 - Bt);
      punto(xs + dx, -H / 2 + tt, -E / 2);
      punto(xs + dx, H / 2, -E / 2 - Bt);
      punto(xs + dx, H / 2, -E / 2);
    }
    solido(caras(b), GrisO);
    solido(caras(b + 8), GrisO);
  }
  // The point loads at a and a + g, and the uniform load.
  auto flecha = [&](double x, double alto, float atributo, int color) {
    punto(x, H / 2 + alto, 0);
    punto(x, H / 2, 0);
    DibujoProblema::Linea l;
    l.p1 = static_cast<int>(d.puntos.size()) - 1;
    l.p2 = static_cast<int>(d.puntos.size());
    l.tipo = 10;
    l.atributo = atributo;
    l.color1 = l.color2 = color;
    d.lineas.push_back(l);
  };
  flecha(c.a, 250 * f, 20.0f, RojoM);
  flecha(c.a + c.g, 250 * f, 20.0f, RojoM);
  if (flechas > 0) {
    const float s = static_cast<float>(L / m);
    const double alto = static_cast<float>(250 * f) * 4.0f * c.q * s / c.P;
    for (long long k = 0; k < flechas; ++k)
      flecha(k * static_cast<double>(s), std::isfinite(alto) ? alto : 0.0,
             static_cast<float>(c.P != 0 ? 100 * c.q * s / c.P : 0.0), VerdeM);
  }
  return 0;
}

}  // namespace korvane
