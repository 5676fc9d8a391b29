// A special design problem loaded as the load command does it, with its reader among the design
// steps, and the fixtures of the problems edited case by case.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "frame/frame_interno.h"
#include "memory/memory.h"
#include "optdata/diseno_prueba.h"
#include "problems/problems.h"

namespace korvane::prueba {

inline std::string fixtureProblema(const std::string& nombre) {
  return utf8ACp1252(bytesDe(std::string(KORVANE_TEST_DATA) + "/problems/" + nombre));
}

// The text with every `de` replaced by `a` (each must be there).
inline std::string cambia(std::string t, const std::string& de, const std::string& a) {
  const std::size_t p = t.find(de);
  EXPECT_NE(p, std::string::npos) << de;
  if (p != std::string::npos) t.replace(p, de.size(), a);
  return t;
}

// A fixture loaded by the program itself, headless: its listing holds `eco` and its errors file
// no error.
inline void CargaSinVentana(const std::string& nombre, const std::string& eco) {
  CarpetaTemporal dir;
  std::filesystem::copy_file(std::string(KORVANE_TEST_DATA) + "/problems/" + nombre + ".kvz", dir.archivo(nombre + ".kvz"));
  ASSERT_EQ(ejecutaKorvane(dir, nombre + ".kvz", "40124\n"), 0);
  const std::string rst = utf8ACp1252(bytesDe(dir.archivo(nombre + ".rst")));
  const std::string err = utf8ACp1252(bytesDe(dir.archivo(nombre + ".err")));
  EXPECT_NE(rst.find(eco), std::string::npos) << rst;
  EXPECT_EQ(err.find("ERROR"), std::string::npos) << err;
}

class ConProblema : public ConDiseno {
 protected:
  void SetUp() override {
    ConDiseno::SetUp();
    RegistraProblemas();
  }
  // The constraint vector of n entries (all requested unless `ires` says otherwise, REST filled
  // with `previo` beforehand) and the objective of a design, through the problem's evaluator.
  std::vector<double> evaluaCon(int (*evaluador)(const ArgumentosEvaluacion&), const std::vector<double>& x,
                                int n, int impresion, std::vector<int> ires, double previo) {
    std::vector<double> rest(static_cast<std::size_t>(n), previo);
    if (ires.empty()) ires.assign(rest.size(), 1);
    double fobj = 0;
    ArgumentosEvaluacion a;
    a.nvdis = static_cast<int>(x.size());
    a.VDIS = x.data();
    a.nrest = n;
    a.FOBJ = &fobj;
    a.REST = rest.data();
    a.IRES = ires.data();
    a.impresion = impresion;
    a.unidad = IFSAL;
    resultado_ = evaluador(a);
    fobj_ = fobj;
    for (double v : rest) EXPECT_TRUE(std::isfinite(v));
    return rest;
  }
  // The load as the program makes it for the drivers: the frame's order arrays first.
  int cargaParaLosDrivers(const std::string& texto) {
    ReiniciaEjecucion();
    if (frame::PasoPropio("OpcionesOptimizacion", "") != 0) return 1;
    return cargaDiseno(texto);
  }
  // The drivers' print order on an evaluation of every constraint.
  static void evaluacionImpresa(int nrest) {
    parDiseno();
    ASSERT_EQ(ESCMDE("IRES", std::vector<int>(static_cast<std::size_t>(nrest), 1)), 0);
    for (const char* o : {"FOBJ", "REST", "IMPR", "BORR"}) ORDPRO("MPEFDA", o, "PO");
    MPEFDA();
    ASSERT_EQ(EstadoProceso, 0);
  }
  int resultado_ = 0;
  double fobj_ = 0;
  // The design vector VDIS of the loaded problem.
  static std::vector<double> vdis() { return dD("VDIS"); }
};

}  // namespace korvane::prueba
