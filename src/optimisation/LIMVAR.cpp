// The move limits of a cycle of the approximate optimisation: the interval around the current
// design that each optimisation variable may reach in the subproblem (LIMVAR).
#include <algorithm>
#include <cmath>
#include <string>

#include "files/files.h"
#include "optimisation/optimisation.h"
#include "platform/rt/formato.h"
#include "platform/rt/texto.h"
#include "platform/rt/unidades.h"
#include "solvers/solvers.h"

namespace korvane {

namespace {

// What the limits keep for the length of one run: the fractions of the run's first cycle and
// the last cycle at which they were shrunk.
struct EstadoLimites {
  bool guardadas = false;
  double incv = 0, inci = 0, incv2 = 0, inci2 = 0;
  int ultimoCiclo = 0;
} estado;

void lineas(int unidad, std::initializer_list<std::string> ls) {
  for (const std::string& l : ls) rt::escribeLinea(unidad, l);
}

std::string libre(std::initializer_list<rt::Valor> v) { return rt::listaLibre(v); }

}  // namespace

void ReiniciaLimitesMovimiento() { estado = EstadoLimites{}; }

int LIMVAR(const OpcionesLimites& o, int N, const double* XO, const double* XLV, const double* XUV,
           double* XUMI, double* XUMA, double* XAMI, double* XAMA, double& INCV, double& INCI,
           double& INCV2, double& INCI2, const int* tipo, const std::string* texto, int IFSAL,
           int IFERR) {
  auto falla = [&](std::initializer_list<std::string> ls) {
    lineas(IFERR, ls);
    ErrorIrrecuperable("LIMVAR");
    return 1;
  };
  const bool con = mismaPalabra(o.LIMOV, "SI"), sin = mismaPalabra(o.LIMOV, "NO");
  if (!con && !sin)
    return falla({" **ERROR**", "   Opcion limites de movimiento *" + std::string(o.LIMOV) + "* no valida"});
  // The fractions of cycle k are those of the run's first cycle shrunk k - 1 times.
  const int k = NITSUB;
  if (k == 1) {
    if (!estado.guardadas) {
      estado.guardadas = true;
      estado.incv = INCV;
      estado.inci = INCI;
      estado.incv2 = INCV2;
      estado.inci2 = INCI2;
    } else {
      INCV = estado.incv;
      INCI = estado.inci;
      INCV2 = estado.incv2;
      INCI2 = estado.inci2;
    }
  } else if (k > 1 && k > estado.ultimoCiclo) {
    for (int veces = 1; veces < k; ++veces)
      for (double* f : {&INCV, &INCI, &INCV2, &INCI2}) *f = o.FACLV * std::pow(*f, o.EXPLV);
    estado.ultimoCiclo = k;
  }
  std::vector<double> paso(static_cast<std::size_t>(std::max(N, 0)), 0.0);
  for (int i = 0; i < N; ++i) {
    const double x0 = XO[i], w = XUV[i] - XLV[i];
    if (con) {
      // Coordinate variables have fractions and a rule of their own; section, material and
      // unlinked variables take those of the sections.
      const int t = tipo[i];
      if (t < 0 || t > 3)
        return falla({" **ERROR**", " Tipo de variable *" + std::to_string(t) + "* no valido"});
      const bool geo = t == 2;
      const std::string_view regla = geo ? o.TLIMS2 : o.TLIMS;
      const double a = (geo ? INCV2 : INCV) * x0, b = (geo ? INCI2 : INCI) * w;
      double s = 0;
      if (mismaPalabra(regla, "VMIN"))
        s = std::min(a, b);
      else if (mismaPalabra(regla, "VMAX"))
        s = std::max(a, b);
      else if (mismaPalabra(regla, "VMED"))
        s = (a + b) / 2;
      else
        return falla({" **ERROR**", " Tipo de limites *" + std::string(regla) + "* no validos"});
      paso[static_cast<std::size_t>(i)] = s;
      XUMI[i] = std::max(XLV[i], std::min(x0 - s, x0 - o.MINI));
      XUMA[i] = std::min(XUV[i], std::max(x0 + s, x0 + o.MINS));
    } else {
      XUMI[i] = XLV[i];
      XUMA[i] = XUV[i];
    }
    XAMI[i] = XUMI[i];
    XAMA[i] = XUMA[i];
    if (XAMI[i] - 1e-14 > x0 || XAMA[i] + 1e-14 < x0)
      return falla({" **ERROR**", libre({std::string_view(" Valores no validos para variable "),
                                         static_cast<long long>(i + 1)}),
                    libre({std::string_view(" xmin= "), XUMI[i], std::string_view("  x= "), x0,
                           std::string_view(" xmax= "), XUMA[i]})});
    if (XUMI[i] > x0) XUMI[i] = x0;
    if (XUMA[i] < x0) XUMA[i] = x0;
  }
  if (mismaPalabra(o.IMPLV, "SI") && IFSAL != 0) {
    auto e = [](double v) { return rt::formatea1("E13.6", {v}); };
    lineas(IFSAL, {"", "", " Limites de las variables de optimizacion", " " + std::string(40, '='),
                   " Incremento (tanto por uno valor variable)   " + e(INCV),
                   " Incremento (tanto por uno valor interv. )   " + e(INCI),
                   " Incremento (tanto por uno valor variable) 2 " + e(INCV2),
                   " Incremento (tanto por uno valor interv. ) 2 " + e(INCI2), "",
                   " Var. Variable        vin!        xmin        xini        xmax",
                   " " + std::string(61, '-')});
    for (int i = 0; i < N; ++i)
      rt::escribeLinea(IFSAL, rt::formatea1("1X,I4,1X,A8,4E13.6",
                                            {static_cast<long long>(i + 1), std::string_view(rellena(texto[i], 8)),
                                             paso[static_cast<std::size_t>(i)], XAMI[i], XO[i], XAMA[i]}));
  }
  return 0;
}

}  // namespace korvane
