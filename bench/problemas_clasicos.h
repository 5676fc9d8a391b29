// The classic truss-sizing problems of the benchmarks (lb, in): their data files, from their usual
// starts, and the optima published for them.
#pragma once
#include <fstream>
#include <sstream>
#include <string>

namespace korvane::banco {

inline std::string leeArchivo(const std::string& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  std::ostringstream o;
  o << f.rdbuf();
  return o.str();
}

struct ProblemaClasico {
  const char* nombre;
  std::string archivo;
  double optimo;
  double local;  // another local optimum that methods may reach, 0 when none is known
};

// The ten-bar cantilever truss under load cases I and II, the 25-bar transmission tower and the
// 72-bar space tower. Case I has a neighbouring Kuhn-Tucker point of 5076.7 lb (bars 2, 5, 6 and
// 10 at their bound), which SLSQP started there does not leave (bench_referencias).
inline const ProblemaClasico (&problemasClasicos())[4] {
  static const std::string fuentes = KORVANE_FUENTES;
  static const ProblemaClasico p[4] = {
      {"celosia10_I", fuentes + "/examples/celosia10.kvz", 5060.8, 5076.7},
      {"celosia10_II", fuentes + "/tests/data/optimisation/celosia10_caso2.kvz", 4676.9, 0},
      {"torre25", fuentes + "/bench/datos/torre25.kvz", 545.2, 0},
      {"torre72", fuentes + "/bench/datos/torre72.kvz", 379.6, 0},
  };
  return p;
}

}  // namespace korvane::banco
