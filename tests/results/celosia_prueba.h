// A triangle truss analysed with three simple states, one combined state and one envelope,
// and its results worked by hand.
//
// The truss: nodes 1 (0,0), 2 (4,0), 3 (4,3); node 1 pinned, node 2 on a roller in Y; bars
// 1-2, 2-3 and 1-3 of EA = 2.1e5. A load (Px, Py) at node 3 gives N13 = 1.25 Px,
// N23 = Py - 0.75 Px, N12 = 0; u3y = 3 N23 / EA, u3x = (5 N13 / EA - 0.6 u3y) / 0.8, u2x = 0;
// reactions R1x = -Px, R2y = (3 Px - 4 Py) / 4, R1y = -Py - R2y.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "analysis/modelo_prueba.h"
#include "estados_prueba.h"
#include "files/files.h"
#include "frame/frame.h"
#include "info/resultados.h"
#include "platform/rt/globals.h"

namespace korvane::prueba {

constexpr double kEA = 2.1e8 * 1e-3;

struct Carga3 {
  double px, py;
};

// Three simple states loading node 3; combined state 4 = 1.5 S1 + 0 S2 - 1 S3; envelope 5 of
// states (4, 1) with the criteria "MAXI MINI" (the other columns blank).
inline Modelo celosia(const std::vector<Carga3>& cargas) {
  Modelo m = celosiaTriangular();
  m.estados.clear();
  for (const Carga3& c : cargas) m.estados.push_back(EstadoCarga{{{3, {c.px, c.py, 0, 0, 0, 0}}}});
  return m;
}

inline const std::vector<Carga3> kCargas = {{10, -20}, {7, 3}, {2, 4}};

class Combinados : public ConAnalisis {
 protected:
  void SetUp() override {
    ConAnalisis::SetUp();
    RegistraPasosEstados();
  }
  // The truss with the combination and the envelope as the model reader leaves them.
  void coloca() {
    colocaModelo(celosia(kCargas));
    Contadores.NECC = 1;
    Contadores.NECE = 1;
    ponDobles("ESCO", 1, 3, 1, {1.5, 0.0, -1.0});
    ponCriterios({{"MAXI", "MINI"}});
    ponEnteros("LE05", {4, 1});
  }
  void analiza() {
    EstadoProceso = 0;
    ASSERT_EQ(OrdenAnalisis("ANALISIS"), 0);
    PEMOAN(1);
    ASSERT_EQ(EstadoProceso, 0) << contenido(".avs") << contenido(".err");
  }
  static int ent(const char* nombre, int i) {
    int p = 0;
    EXPECT_EQ(BUSCA(nombre, p), 0) << nombre;
    return p ? enteroMD(p + i - 1) : 0;
  }
  static int ecuacion(int n, int j) { return ent("NECU", ent("NUDI", n) + Contadores.NU * (j - 1)); }
  static double en(const std::string& a, int i) { return dobles(a).at(i - 1); }
};

// The hand results of the truss under (Px, Py) at node 3.
struct Mano {
  double u3x, u3y, n23, n13, r1x, r1y, r2y;
};
inline Mano mano(Carga3 c) {
  Mano m;
  m.n13 = 1.25 * c.px;
  m.n23 = c.py - 0.75 * c.px;
  m.u3y = 3 * m.n23 / kEA;
  m.u3x = (5 * m.n13 / kEA - 0.6 * m.u3y) / 0.8;
  m.r1x = -c.px;
  m.r2y = (3 * c.px - 4 * c.py) / 4;
  m.r1y = -c.py - m.r2y;
  return m;
}

}  // namespace korvane::prueba
