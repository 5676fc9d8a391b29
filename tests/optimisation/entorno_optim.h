// A design problem loaded in the process as the load command does it, with the order arrays of
// the optimisation that the frame's start-up makes, the drivers' run state fresh, and the ten-bar
// truss of the examples at hand.
#pragma once
#include <cmath>
#include <string>
#include <vector>

#include "frame/frame_interno.h"
#include "optdata/diseno_prueba.h"
#include "optimisation/optimisation.h"

namespace korvane::prueba {

class ConOptimizacion : public ConDiseno {
 protected:
  void SetUp() override {
    ConDiseno::SetUp();
    ReiniciaEjecucion();
    metodos_ = enganchesMetodos;
    enganchesMetodos = EnganchesMetodos{};
  }
  void TearDown() override {
    enganchesMetodos = metodos_;
    ReiniciaEjecucion();
    ConDiseno::TearDown();
  }
  // The frame's order arrays first (a load makes them on the new store), then the file.
  int carga(const std::string& texto) {
    if (frame::PasoPropio("OpcionesOptimizacion", "") != 0) return 1;
    return cargaDiseno(texto);
  }
  static std::string celosia10(const std::string& tipej = "OPTIM") {
    std::string t = bytesDe(std::string(KORVANE_TEST_DATA) + "/../../examples/celosia10.kvz");
    t.replace(t.find("TIPEJ = OPTIM"), 13, "TIPEJ = " + tipej);
    return t;
  }
  static void ordenes(std::vector<std::string> o) {
    for (const std::string& x : o) ORDPRO("MPEFDA", x, "PO");
  }
  static std::vector<std::string> ofda() { return dA("OFDA", 4); }
  // The result vectors of the problem, as every optimisation command makes them first.
  static void vectores() {
    ORDPRO("MPEFDA", "MDIN", "PO");
    MPEFDA();
    ORDPRO("MPEFDA", "MDIN", "AO");
  }

  EnganchesMetodos metodos_;
};

// A fixture of tests/data/optimisation; a text replaced once; the count of a text.
inline std::string datos(const std::string& nombre) {
  return bytesDe(std::string(KORVANE_TEST_DATA) + "/optimisation/" + nombre);
}
inline std::string cambia(std::string t, const std::string& de, const std::string& a) {
  const std::size_t i = t.find(de);
  EXPECT_NE(i, std::string::npos) << de;
  if (i != std::string::npos) t.replace(i, de.size(), a);
  return t;
}
inline int cuentaEn(const std::string& t, const std::string& que) {
  int n = 0;
  for (std::size_t i = t.find(que); i != std::string::npos; i = t.find(que, i + 1)) ++n;
  return n;
}

// The two-bar bracket (nodes 1 (0, 0), 2 (0, 300), 3 (400, 0), 10 kip down at node 3) with the
// height h of node 2 as design variable 3.
inline std::string MensulaConAltura(const std::string& enlaces, const std::string& altura = "100.0  300.0  1000.0") {
  std::string t = datos("mensula.kvz");
  const std::string vars = " 1 - 2  AREA  0.1  1.0  100.0  ACTIVA  CONT\n";
  t = cambia(t, vars, vars + " 3 - 3  ALTU  " + altura + "  ACTIVA  CONT\n");
  return cambia(t, ">FUNCION OBJETIVO", enlaces + ">FUNCION OBJETIVO");
}
inline const std::string kAlturaDirecta =
    ">COORDENADAS DE DISENO\n 1  0.0  1\n 1.0  1  3  1.0\nCOORDENADAS DIRECTAS\n 2  Y  1\nFIN\n";

// The automatic design of the bracket run headless (commands 40118, 40124) on the model text:
// the last objective on its evolution file, the optimum (NaN, with a failure, when none is
// listed or the run reported an error).
inline double DisenoMensulaSinVentanas(const std::string& modelo) {
  CarpetaTemporal dir;
  escribeBytes(dir.archivo("mensula.kvz"), modelo);
  EXPECT_EQ(ejecutaKorvane(dir, "mensula.kvz", "40118\n40124\n"), 0);
  const std::string avs = utf8ACp1252(bytesDe(dir.archivo("mensula.avs")));
  EXPECT_EQ(avs.find("ERROR"), std::string::npos) << avs;
  const std::string evd = utf8ACp1252(bytesDe(dir.archivo("mensula.evd")));
  const std::size_t i = evd.rfind("Funcion Objetivo:");
  EXPECT_NE(i, std::string::npos) << evd;
  return i == std::string::npos ? std::nan("") : std::stod(evd.substr(i + 17, 20));
}

// The ten-bar truss with all areas 10 in2, by an independent truss solution (E 1e7 psi, 100 kip at
// nodes 2 and 4): the stress constraints 1 - |N|/(A 25000) of bars 1..10 and the displacement
// constraints 1 - |u|/2 of nodes 1..4 (x, y).
inline const std::vector<double> kRestCelosia10 = {0.2185, 0.8395, 0.1815, 0.7605, 0.8580,  0.8395,
                                                   0.4081, 0.4605, 0.6613, 0.7730, 0.5761,  -0.8976,
                                                   0.5239, -0.9698, 0.6483, 0.1628, 0.6317, 0.0989};
// Its weight 0.1 x 10 x (6 x 360 + 4 x 360 sqrt 2) lb.
inline const double kPesoCelosia10 = 4196.4675;

}  // namespace korvane::prueba
