// Nonlinear models written as data text and read by the model reader: the analysis
// parameters, a pinned column of frame bars, the two-bar shallow truss with its closed-form
// equilibrium path, and the fixture that reads and analyses them.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "files/files.h"
#include "info/resultados.h"
#include "input/modelo2.h"
#include "reader/entorno.h"

namespace korvane::prueba {

struct Parametros {
  std::string tipan = "NOLI", metan = "INCR", gd = "NO", gfa = "FEST";
  int nec = 1, ninc = 10;
  double facm = 10.0, tolc = 1e-4;
};

inline std::string bloqueAnalisis(const Parametros& p) {
  std::ostringstream o;
  // Real values with their decimal point.
  o << std::showpoint << std::setprecision(12) << "*PARAMETROS DE ANALISIS\n.>TIPO DE ANALISIS.\nTIPAN = " << p.tipan << "\nMETAN = " << p.metan
    << "\nNEC = " << p.nec << "\nNINC = " << p.ninc << "\nGD = " << p.gd << "\nGFA = " << p.gfa
    << "\nFACM = " << p.facm << "\nTOLC = " << p.tolc << "\n.*.>.EOF.\n";
  return o.str();
}

constexpr double kE = 2.1e8, kIz = 5e-5, kL = 4.0, kP = 1000.0;

// A column of n frame bars along X, L = 4, E Iz = 10500, pinned at both ends in the XY plane
// (out-of-plane motions and twist held), compressed by P = 1000 at node n + 1.
inline std::string columna(int n, const Parametros& p) {
  std::ostringstream o;
  o << prueba::kControl << bloqueAnalisis(p) << ">COORDENADAS\n";
  for (int i = 0; i <= n; ++i) o << i + 1 << " " << kL * i / n << " 0.0 0.0\n";
  o << ">RESTRICCIONES\nTODO DZ GX GY\n1 DX DY\n" << n + 1 << " DY\n";
  o << ">MATERIALES\n1 2.1E8 8.0769E7 0.3 78.5 1.2E-5 2.75E5\n";
  o << ">PROPIEDADES\n1 0.01 0 0 2.0E-4 1.0E-4 5.0E-5\n>ELEMENTOS\nGRUPO 1 BNR\n";
  for (int i = 1; i <= n; ++i) o << i << " " << i << " " << i + 1 << " 1 1\n";
  o << ">CARGAS\nESTADO 1 \"Axil\"\nCARGAS EN NUDOS\n" << n + 1 << " " << -kP << " 0.0\n";
  return o.str();
}

// Two truss bars from (-a, 0) and (a, 0) to the apex (0, h), EA = 2.1e5, the apex pushed down
// by 10; a load of 5 on the left support goes to the support alone.
constexpr double kA = 1.0, kH = 0.1, kEA = 2.1e5, kF = 10.0, kFApoyo = 5.0;
struct CelosiaRebajada {
  double a = kA, h = kH;
  std::string modelo(const Parametros& p) const {
    std::ostringstream o;
    o << std::showpoint << prueba::kControl << bloqueAnalisis(p) << ">COORDENADAS\n1 " << -a
      << " 0.0\n2 0.0 " << h << "\n3 " << a << " 0.0\n>RESTRICCIONES\nTODO DZ GX GY GZ\n"
      << "1 DX DY\n3 DX DY\n>MATERIALES\n1 2.1E8 0 0.3 78.5 1.2E-5 2.75E5\n>PROPIEDADES\n"
      << "1 1.0E-3\n>ELEMENTOS\nGRUPO 1 BNA\n1 1 2 1 1\n2 3 2 1 1\n>CARGAS\nESTADO 1 \"Apice\"\n"
      << "CARGAS EN NUDOS\n2 0.0 " << -kF << "\n1 0.0 " << -kFApoyo << "\n";
    return o.str();
  }
  // Equilibrium of the apex lowered by w: each bar shortens from L0 to L with the axial force
  // EA (L0 - L) / L0, whose vertical components carry P = 2 EA (L0 - L)/L0 (h - w)/L.
  double carga(double w) const {
    const double l0 = std::hypot(a, h), l = std::hypot(a, h - w);
    return 2.0 * kEA * (l0 - l) / l0 * (h - w) / l;
  }
  // The limit point in closed form. With y = h - w the apex's height and L^2 = a^2 + y^2,
  // P(y) = 2 EA y (1/L - 1/L0); dP/dy = 2 EA (a^2 / L^3 - 1 / L0) vanishes at L^3 = a^2 L0, so
  // L = (a^2 L0)^(1/3), y = sqrt(L^2 - a^2) and the limit load is 2 EA y (1/L - 1/L0): 80.0283
  // for a = 1, h = 0.1, EA = 2.1e5, the load factor 8.00283 under the apex load 10.
  double limiteCerrado(double& wLimite) const {
    const double l0 = std::hypot(a, h), l = std::cbrt(a * a * l0);
    const double y = std::sqrt(l * l - a * a);
    wLimite = h - y;
    return 2.0 * kEA * y * (1.0 / l - 1.0 / l0);
  }
  // The limit point: the largest load of the path, by golden search on (0, h).
  double limite(double& wLimite) const {
    double x = 0.0, y = h;
    const double r = (std::sqrt(5.0) - 1.0) / 2.0;
    for (int k = 0; k < 300; ++k) {
      const double c = y - r * (y - x), d = x + r * (y - x);
      if (carga(c) > carga(d)) y = d;
      else x = c;
    }
    wLimite = 0.5 * (x + y);
    return carga(wLimite);
  }
  // The apex displacement under P on the rising branch (bisection up to the limit point).
  double descenso(double p, double wLimite) const {
    double x = 0.0, y = wLimite;
    for (int k = 0; k < 200; ++k) {
      const double m = 0.5 * (x + y);
      (carga(m) < p ? x : y) = m;
    }
    return 0.5 * (x + y);
  }
};

class NoLineal : public prueba::ConModelo {
 protected:
  void SetUp() override {
    ConModelo::SetUp();
    ASSERT_EQ(IniArchivosLogicos(), 0);
    PonPresupuestoMemoriaAnalisis(-1);
    FactorCargaCritica = -1.0;
  }
  void TearDown() override {
    FijaPasoResultados("LeyesEsfuerzos", {});
    FijaPasoResultados("LeyesTensiones", {});
    static_cast<void>(CierraArchivosLogicos());
    ConModelo::TearDown();
  }
  // The model read with its element and load readers (a new load clears them). The end of the
  // file inside a model section is an error: a request closes the loads.
  int lee(const std::string& texto) {
    RegistraLectorModelo2();
    RegistraLectoresBarras();
    return carga(texto + ">ESCRITURA RESULTADOS\n");
  }
  void analiza(const std::string& texto) {
    ASSERT_EQ(lee(texto), 0) << avisos() << errores();
    EstadoProceso = 0;
    ASSERT_EQ(OrdenAnalisis("ANALISIS"), 0);
    PEMOAN(1);
  }
  static int ecuacion(int nudo, int gdl) {
    const auto necu = enteros("NECU");
    const auto nudi = enteros("NUDI");
    return necu[(nudi[nudo - 1] - 1) + Contadores.NU * (gdl - 1)];
  }
  static double u(int nudo, int gdl, const char* de = "DE01") {
    return dobles(de)[ecuacion(nudo, gdl) - 1];
  }
};

}  // namespace korvane::prueba
