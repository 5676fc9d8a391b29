// The loads on one element in one simple state, drawn in the element's local frame: point
// forces and moments, uniform, triangular and trapezoidal loads over a stretch, end loads.
#include <algorithm>
#include <cmath>

#include "files/files.h"
#include "info/info.h"
#include "optdata/optdata.h"
#include "view/layers/capas.h"

namespace korvane::capas {

namespace {

constexpr const char* PalabrasPuntuales[6] = {"Fx", "Fy", "Fz", "Mx", "My", "Mz"};
constexpr const char* PalabrasRepartidas[6] = {"qx", "qy", "qz", "mx", "my", "mz"};

int colorDe(double v) {
  int c = 0, nivel = 0;
  ColorValorVista(static_cast<float>(v), c, nivel);
  return c;
}

// The factor of the word times the coefficient (kept as the factor in use) and its axis, 0 x,
// 1 y, 2 z.
float factor(std::string_view palabra, double coef, int& eje) {
  auto& e = EscalasCargas;
  float f = e.FactorCarga;
  char letra = 'x';
  int ok = 0;
  FactoresRepCargas(f, palabra, letra, ok);
  eje = letra == 'y' ? 1 : letra == 'z' ? 2 : 0;
  e.FactorCarga = static_cast<float>(f * coef);
  return e.FactorCarga;
}

void medio(const float a[3], const float b[3], float m[3]) {
  for (int d = 0; d < 3; ++d) m[d] = 0.5f * (a[d] + b[d]);
}

// One metre in the working units of the problem (asked again only when they change: it is
// needed for every element drawn).
double metro() {
  static std::string sistema;
  static double u = 0.0;
  if (u > 0.0 && sistema == paramsControl.SISUNI) return u;
  double v = 1.0;
  if (FACSIS("m", paramsControl.SISUNI, v) != 0 || !(v > 0)) v = 1.0;
  sistema = paramsControl.SISUNI;
  u = v;
  return u;
}

}  // namespace

void cargasElemento(const Nudos& nudos, const CargasEstado& cargas, int elemento, int estado, double coef) {
  const auto& o = OpcionesDibujo;
  if (!o.VerCargas) return;
  const int n = cargas.cuantasElemento(elemento);
  if (n <= 0) return;
  // No matrix is pushed: the symbols are placed by the element's frame on the way in, so no way
  // out of here leaves the stack changed.
  int n1 = 0, n2 = 0;
  float P1[3], P2[3];
  const double factorDef = ExtensionModelo.FactorDeformada;
  if (!nudosElemento(elemento, n1, n2) || !nudos.punto(n1, estado, factorDef, P1) ||
      !nudos.punto(n2, estado, factorDef, P2)) {
    ErrorIrrecuperable("RepCargasElementos");
    return;
  }
  double L = 0;
  if (factorDef > 0) {
    L = std::sqrt(std::pow(double(P2[0]) - P1[0], 2) + std::pow(double(P2[1]) - P1[1], 2) +
                  std::pow(double(P2[2]) - P1[2], 2));
  } else if (!largoElemento(elemento, L)) {
    ErrorIrrecuperable("RepCargasElementos");
    return;
  }
  float K[3];
  if (!ejeKElemento(elemento, K)) {
    ErrorIrrecuperable("RepCargasElementos");
    return;
  }
  const Marco M = Marco::Elemento(P1, P2, K, elemento);
  const float ancho = o.GrosorCargasElementos;
  const float dEnd = static_cast<float>(0.05 * L);
  const bool valores = o.ValoresCargas != 0;
  const double u = metro();
  for (int j = 1; j <= n; ++j) {
    int tipo = 0;
    double w[12];
    cargas.cargaElemento(elemento, j, tipo, w);
    if (tipo < 1 || tipo > 6) {
      std::string c = std::to_string(tipo);
      if (c.size() < 4) c.insert(0, 4 - c.size(), ' ');
      for (int k = 0; k < 6; ++k) AVISOT("SEGUIR", "Cargas de tipo: " + c + " no implementadas");
      continue;
    }
    for (int k = 0; k < 6; ++k) {
      if (tipo == 1) {
        const double wk = w[k];
        if (wk == 0.0) continue;
        int eje = 0;
        const float f = factor(PalabrasPuntuales[k], coef, eje);
        const int color = colorDe(wk);
        const float a = static_cast<float>(w[6]);
        const float punto[3] = {a, 0, 0};
        if (k < 3) {
          float cola[3] = {a, 0, 0};
          cola[k] -= static_cast<float>(f * wk);
          flecha(&M, cola, punto, ancho, 0.25f, 3.0f, color);
          if (valores) {
            float m[3];
            medio(cola, punto, m);
            rotula(&M, m, static_cast<float>(wk * coef));
          }
        } else {
          ArcoMomento(&M, punto, k - 2, std::fabs(static_cast<float>(f * wk)),
                      wk > 0 ? PasoArcoElementos : -PasoArcoElementos, ancho, color);
          if (valores) rotula(&M, punto, static_cast<float>(wk * coef));
        }
        continue;
      }
      if (k >= 3 && tipo >= 3 && tipo <= 5) continue;
      // Start and end values, stretch, colour value and factor word of the kind.
      double q1 = w[k], q2 = w[k];
      double xs = w[6], xe = L - w[7];
      if (tipo == 3) q1 = 0.0;
      if (tipo == 4) q2 = 0.0;
      if (tipo == 5) q2 = w[k + 3];
      if (tipo == 6) {
        q2 = w[k + 6];
        xs = 0.0;
        xe = L;
      }
      // A load given at one end only (a trapezium from 0, an end load at the second end) is
      // still a load.
      if (q1 == 0.0 && q2 == 0.0) continue;
      const double valorColor = (tipo == 5 || tipo == 6) ? (std::fabs(q2) > std::fabs(q1) ? q2 : q1) : w[k];
      int eje = 0;
      const float f = factor(tipo == 6 ? PalabrasPuntuales[k] : PalabrasRepartidas[k], coef, eje);
      const int color = colorDe(valorColor);
      // Stations: at most one a metre, at least at both ends of the stretch. The spacing takes
      // the size of the symbols: a negative coefficient or a factor of 0 must not leave a
      // spacing of 0 or below.
      const double ell = xe - xs;
      const double s = std::min(u, (std::fabs(q1) + std::fabs(q2)) * std::fabs(static_cast<double>(f)));
      long long nc = 0;
      if (s > 0 && std::isfinite(ell / s)) nc = static_cast<long long>(std::min(ell / s, 1e9));
      int N = static_cast<int>(std::min<long long>(nc, 14)) + 1;
      if (nc < 2 || tipo == 6) N = 2;
      auto estacion = [&](int m, float& x, double& q) {
        const double fr = static_cast<double>(m - 1) / (N - 1);
        x = static_cast<float>(xs + fr * ell);
        q = q1 + fr * (q2 - q1);
      };
      if (tipo == 6) {
        for (int m = 1; m <= 2; ++m) {
          float x = 0;
          double q = 0;
          estacion(m, x, q);
          if (q == 0.0) continue;
          const float xp = m == 1 ? dEnd : static_cast<float>(L) - dEnd;
          const float fq = static_cast<float>(f * q);
          if (k >= 3) {
            float centro[3] = {xp, 0, 0}, mitad[3];
            ArcoMomento(&M, centro, k - 2, std::fabs(fq), q > 0 ? PasoArcoElementos : -PasoArcoElementos, ancho,
                        color, mitad);
            if (valores) rotula(&M, mitad, static_cast<float>(q * coef));
            continue;
          }
          float a[3] = {xp, 0, 0}, b[3] = {xp, 0, 0};
          if (k == 0) {
            b[0] = xp + fq;
          } else {
            a[k] = -fq / 2;
            b[k] = fq / 2;
          }
          flecha(&M, a, b, ancho, 0.25f, 3.0f, color);
          if (valores) {
            float mm[3];
            medio(a, b, mm);
            rotula(&M, mm, static_cast<float>(q * coef));
          }
        }
        continue;
      }
      const float hLado = static_cast<float>(0.075 * f * EscalasCargas.MaxCargaRepartida);
      for (int m = 1; m <= N; ++m) {
        if (eje != 0 && ((tipo == 3 && m == 1) || (tipo == 4 && m == N))) continue;
        float x = 0;
        double q = 0;
        estacion(m, x, q);
        const float fq = static_cast<float>(f * q);
        float a[3] = {x, 0, 0}, b[3] = {x, 0, 0};
        if (eje != 0) {
          a[eje] -= fq;
        } else {
          if (m == N) continue;
          const float h = q >= 0 ? hLado : -hLado;
          a[1] = b[1] = h;
          if (q > 0)
            b[0] = x + fq;
          else
            a[0] = x - fq;
        }
        flecha(&M, a, b, ancho, 0.25f, 3.0f, color);
        const bool rotular = tipo == 2 ? m == N / 2 : (m == 1 || m == N);
        if (valores && rotular) {
          float mm[3];
          medio(a, b, mm);
          rotula(&M, mm, static_cast<float>(q * coef));
        }
      }
      if (eje != 0) {
        float a[3] = {static_cast<float>(xs), 0, 0}, b[3] = {static_cast<float>(xe), 0, 0};
        a[eje] = static_cast<float>(-f * q1);
        b[eje] = static_cast<float>(-f * q2);
        flecha(&M, a, b, ancho, 0.0f, 1.0f, color);
      }
    }
  }
}

}  // namespace korvane::capas
