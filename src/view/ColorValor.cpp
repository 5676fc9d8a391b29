// The colour range of the model window: the colour and level of a value, and the uniform range
// of a map type.
#include <algorithm>
#include <cmath>

#include "files/files.h"
#include "platform/rt/globals.h"
#include "platform/rt/texto.h"
#include "view/view.h"

namespace korvane {

RangoColoresKorvane RangoColores;

void ColorValor(float valor, int& color, int& nivel, const float* umbrales, const int* colores,
                int n, int orden) {
  const auto& r = RangoColores;
  if (r.RangoUnico) {
    nivel = 1;
    color = colores[2];
    return;
  }
  color = colores[1];
  nivel = 0;
  if (orden != 1 && orden != 2) orden = OpcionesDibujo.OrdenRango;
  if (n < 3) return;
  const int m = n - 2;
  const float eps = r.TolRango;
  // The thresholds ascend: the highest one passed is found by halving (every colour of a
  // drawing asks for it).
  auto umbral = [&](int k) {
    if (k == 1) return umbrales[1] - eps;
    if (k == m) return umbrales[m] + eps;
    return umbrales[k];
  };
  int p = 0, alto = m;
  while (p < alto) {
    const int medio = (p + alto + 1) / 2;
    if (valor >= umbral(medio))
      p = medio;
    else
      alto = medio - 1;
  }
  if (p == 0) return;
  if (orden == 2) {
    nivel = m + 1 - p;
    color = colores[m + 1 - p];
  } else {
    nivel = p;
    color = colores[p + 1];
  }
}

void ColorValorVista(float valor, int& color, int& nivel) {
  ColorValor(valor, color, nivel, RangoColores.UmbralesDibujo.data(),
             RangoColores.ColoresRango.data(), NivelesEnUso(), 0);
}

void RangoUniforme(double vmax, double vmin, double factor, std::string_view modo) {
  static constexpr const char* Tipos[11] = {"GEOM", "PROP", "MATE", "DESP", "ESFU", "FUNU",
                                            "REAC", "TENS", "CARG", "CATE", "REST"};
  auto& r = RangoColores;
  const int N = NivelesEnUso();
  const int m = N - 2;
  double hi = vmax, lo = vmin;
  int slot = -1;
  if (!mismaPalabra(modo.substr(0, std::min<size_t>(4, modo.size())), "Recu")) {
    if (factor != 0.0 && m >= 1) {
      lo = r.UmbralesRango[1];
      hi = r.UmbralesRango[m] * factor;
    }
    for (int i = 0; i < 11; ++i)
      if (mismaPalabra(modo.substr(0, std::min<size_t>(4, modo.size())), Tipos[i])) slot = i;
    if (slot < 0) {
      AVISOT("SEGUIR", "Modo (" + std::string(modo) + ") no válido para Rango Uniforme");
      slot = 0;
    }
    r.VMaxRango[slot] = hi;
    r.VMinRango[slot] = lo;
  } else {
    for (int i = 0; i < 11; ++i)
      if (mismaPalabra(modo, std::string("Recu") + Tipos[i])) slot = i;
    if (slot < 0) {
      AVISOT("SEGUIR", "Modo (" + std::string(modo) + ") no válido para Rango Uniforme");
      slot = 0;
    }
    hi = r.VMaxRango[slot];
    lo = r.VMinRango[slot];
  }
  const double s = (hi != 0.0 || lo != 0.0) ? std::fabs(hi) + std::fabs(lo) : 1e-12;
  const bool degenerado = std::fabs(hi - lo) / s <= 1e-5;
  if (m >= 1) {
    if (degenerado) {
      for (int k = 1; k <= m; ++k) r.UmbralesRango[k] = static_cast<float>(hi);
      r.UmbralesRango[1] = static_cast<float>(lo - 1e-12);
      r.UmbralesRango[m] = static_cast<float>(hi + 1e-12);
    } else if (N >= 4) {
      const double paso = (hi - lo) / (N - 3);
      for (int i = 0; i <= N - 3; ++i) r.UmbralesRango[i + 1] = static_cast<float>(lo + i * paso);
    } else {
      r.UmbralesRango[1] = static_cast<float>(lo);
    }
    for (int k = 1; k <= m; ++k) r.UmbralesDibujo[k] = r.UmbralesRango[k];
  }
  // The tolerance is relative to the range, so that a map whose values all lie below 1e-6
  // (rotations, small displacements in metres) is still coloured by value; ends that are equal
  // give the single colour.
  const double eps = 1e-6 * std::max({std::fabs(hi - lo), std::fabs(hi), std::fabs(lo)});
  r.TolRango = static_cast<float>(eps);
  r.RangoUnico = (hi == lo || std::fabs(hi - lo) < eps) ? 1 : 0;
}

void TipoRangoCol(std::string_view tipo) {
  auto& o = OpcionesDibujo;
  o.OrdenRango = 1;
  static constexpr const char* Ascendentes[] = {"GEOM", "MATE", "PROP", "DESP", "FUNU",
                                                "REAC", "ESFU", "TENS"};
  for (const char* t : Ascendentes)
    if (mismaPalabra(tipo, t)) return;
  if (mismaPalabra(tipo, "REST")) {
    // While the loads are shown the range serves them.
    if (!o.VerCargas) o.OrdenRango = 2;
    return;
  }
  if (o.VerCargas) return;
  std::string t(tipo.substr(0, std::min<size_t>(4, tipo.size())));
  AVISOT("ERROR", "En MGTOEF. Modo: " + rellena(t, 4) + " no válido");
  AVISOT("ATENCION_NoA", "En TipoRangoCol");
  EstadoProceso = 1;
}

}  // namespace korvane
